// What a layout element does with model objects dropped on it from the workbench: adds new
// elements for them, or takes one as its object reference.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <vector>

class JnDragObject;
class JnObj;
class JnPEChgeCommand;
class JnPnlElem;

class JnPnlDropHandler {
public:
    enum : int {
        DR_REFUSED = 0,
        DR_ADD = 1,
        DR_REFERENCE = 2,
        DR_REFUSED_OUTRIGHT = 3,
    };
    explicit JnPnlDropHandler(JnPnlElem* pTarget = nullptr) : m_pTarget(pTarget) {}
    JnPnlDropHandler& SetTarget(JnPnlElem* pTarget)
    {
        m_pTarget = pTarget;
        return *this;
    }
    JnPnlElem* pkGetTarget() const { return m_pTarget; }
    // DR_ADD when the target adds elements for every dragged model object, DR_REFERENCE when it
    // takes them as its object reference, DR_REFUSED or DR_REFUSED_OUTRIGHT (try no other
    // target) otherwise. Model objects (kind 1) and query objects (kind 6, by the model
    // objects behind them) are taken; other kinds are refused.
    int iCanDrop(JnPEChgeCommand* pCmd, JnContainer<JnDragObject>& drags);
    // Does the drop; the elements to show go into created. Nonzero when done.
    int fDrop(JnPEChgeCommand* pCmd, JnContainer<JnDragObject>& drags, JnContainer<JnPnlElem>& created);

private:
    int iCheckObject(JnObj* pObj) const;
    int iCheckObjects(const std::vector<JnObj*>& objs) const;
    // One drag item of model or query objects: new elements for them (the query objects'
    // own addition for query objects), or each as the target's object reference.
    int fDropObjects(JnPEChgeCommand* pCmd, JnDragObject& drag, JnContainer<JnPnlElem>& created);
    JnPnlElem* m_pTarget;
};

// Every dragged object is of the kind (also when there is none).
int fAllOfKind(int iKind, JnContainer<JnDragObject>& drags);
