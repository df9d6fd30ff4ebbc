// The generation object: the view of a model object that generators and editors read through
// the query engine: its query object in the shared store, the targets of its property triples,
// and the large properties it has of its own or inherits.
#pragma once

#include "repository/property/jnloadprop.h"
#include "repository/query/ryquerystoremgr.h"

#include <vector>

class JnObj;
class JnQrySto;
class JnQryObj;
class JnLargeProperty;
class JnVerb;
class RyCancelDialogCtrl;
template <class T> class JnContainer;

class JnGenObj {
public:
    // A stored object, in the shared store of the object's own client (the store argument is
    // not used). With the use-field flag an attribute's properties are read from its field.
    JnGenObj(JnObj* pObj, JnQrySto* pStore, int fUseField);
    // The object behind a query object: in the query object's own store with the same-store
    // flag (the client then stays unattached), else in the shared store.
    JnGenObj(JnQryObj* pQry, int fUseField, int fSameStore);
    JnGenObj(const JnGenObj&) = delete;
    JnGenObj& operator=(const JnGenObj&) = delete;
    virtual ~JnGenObj();

    JnObj* pobjGetRealObject() const { return m_pObj; }
    // The object's query object; null when it has none.
    JnQryObj* pkGetQueryObject() const { return m_pQryObj; }
    JnQrySto* pkGetQueryStore() const { return m_pStore; }
    // The object whose properties are read, and its query object.
    JnObj* pobjGetPropObject() const { return m_pPropObj; }
    JnQryObj* pkGetQryPropObject() const { return m_pQryPropObj; }

    // Whether the property object has a visible effective triple of the verb.
    int HasProperty(JnVerb* pVerb);
    // The target of the effective triple of the verb: for a single-valued verb the one of
    // highest precedence, else the first by rank; null when none.
    JnQryObj* pkGetPropertyTarget(JnVerb* pVerb);

    // The object's own property of the type when it has content, else the first inherited
    // one with content (not for diagrams, original names and expiry dates).
    JnLargeProperty* pkGetLargeProperty(PropType eType);
    // The first inherited property of the type with content, the object's own left out.
    JnLargeProperty* pkGetInheritedLargeProperty(PropType eType);
    int fHasInheritedLP(PropType eType);

private:
    // The stored objects the object inherits from, in inheritance order, itself left out.
    std::vector<JnObj*> InheritedObjects() const;
    JnLargeProperty* pkFirstInherited(PropType eType) const;

    JnObj* m_pObj = nullptr;
    JnQryObj* m_pQryObj = nullptr;
    JnQrySto* m_pStore = nullptr;
    RyQueryStoreClient m_client;
    JnObj* m_pPropObj = nullptr;
    JnQryObj* m_pQryPropObj = nullptr;
};

// The stored objects a stored object inherits from, as the query engine resolves them (itself
// and virtual ones left out), appended to the container when one is given; how many. 0 for a
// null or unstored object.
int RyFindAncestors(JnObj* pObj, JnContainer<JnObj>* pOut);
// The stored objects that inherit directly from a stored object, as the query engine finds
// them, appended to the container when one is given; how many. 0 for a null or unstored object.
int RyFindDirectHeirs(JnObj* pObj, JnContainer<JnObj>* pOut, RyCancelDialogCtrl* pCancel);
// The stored objects that imply a stored scoped object (the namesakes under what its scope
// inherits from), appended to the container when one is given; how many.
int RyFindImplyingObjects(JnObj* pObj, JnContainer<JnObj>* pOut);
