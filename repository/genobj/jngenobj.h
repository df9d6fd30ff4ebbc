// The generation object: the view of a model object that generators and editors read,
// with the large properties it has of its own or inherits through the query engine.
#pragma once

#include "repository/property/jnloadprop.h"

#include <vector>

class JnObj;
class JnQrySto;
class JnQryObj;
class JnLargeProperty;
class RyCancelDialogCtrl;
template <class T> class JnContainer;

class JnGenObj {
public:
    JnGenObj(JnObj* pObj, JnQrySto* pStore, int iFlags);
    virtual ~JnGenObj();

    JnObj* pobjGetObject() const { return m_pObj; }
    // The object's real query object; null when it has none.
    JnQryObj* pkGetQryObj() const { return m_pQryObj; }

    // The object's own property of the type when it has content, else the first inherited
    // one with content (not for diagrams, original names and expiry dates).
    JnLargeProperty* pkGetLargeProperty(PropType eType);
    // The first inherited property of the type with content, the object's own left out.
    JnLargeProperty* pkGetInheritedLargeProperty(PropType eType);
    int fHasInheritedLP(PropType eType);

private:
    // The objects the object inherits from, as its query object resolves them, itself left
    // out; none without a query object.
    std::vector<JnObj*> InheritedObjects() const;
    JnLargeProperty* pkFirstInherited(PropType eType) const;

    JnObj* m_pObj;
    JnQrySto* m_pStore;
    JnQryObj* m_pQryObj = nullptr;
    int m_iFlags;
};

// The stored objects that inherit directly from a stored object, as the query engine finds
// them, appended to the container when one is given; how many. 0 for a null or unstored
// object, and, until the query engine resolves inheritance, for every object.
int RyFindDirectHeirs(JnObj* pObj, JnContainer<JnObj>* pOut, RyCancelDialogCtrl* pCancel);
