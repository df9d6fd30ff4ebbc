// The base of the component manager's wrappers: a light handle on one model object of an
// imported COM type library (package, component, interface, method, field), made under the
// component manager. Every property lives in the model, never in the wrapper.
#pragma once

#include "platform/ryutil/rystring.h"

class JnObj;
class RyComponentManager;

class RyCMObjectBase {
public:
    RyCMObjectBase(RyComponentManager* pManager, JnObj* pObj) : m_pObj(pObj), m_pManager(pManager) {}
    RyCMObjectBase(const RyCMObjectBase&) = default;
    RyCMObjectBase& operator=(const RyCMObjectBase&) = default;
    // Frees nothing: the wrapper owns neither its object nor its manager.
    virtual ~RyCMObjectBase();
    // The help context as decimal text, and the help file; empty in this class.
    virtual RyString get_HelpContext();
    virtual RyString get_HelpFile();

    JnObj* GetBaseObj() const { return m_pObj; }
    void SetBaseObj(JnObj* pObj) { m_pObj = pObj; }
    RyComponentManager* GetManager() const { return m_pManager; }

private:
    JnObj* m_pObj;
    RyComponentManager* m_pManager;
};
