// The generation object: construction over a stored object or a query object, property
// targets, the large-property look-ups, and the ancestors and direct heirs of stored objects.
#include "repository/genobj/jngenobj.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"

namespace {
const char kSource[] = "Src\\Genobj\\Genobj";

// Diagrams, original names and expiry dates belong to one object and are never inherited.
bool fOwnOnly(PropType eType) { return eType == LP_DIAGRAM || eType == LP_ORIGINALNAME || eType == LP_EXPIRYDATE; }

JnLargeProperty* pkWithContent(JnObj* pObj, PropType eType)
{
    JnLargeProperty* pProp = pObj ? pObj->pkFindLargeProperty(eType, 1) : nullptr;
    return pProp && pProp->fHasContent() ? pProp : nullptr;
}

// The field an attribute stands for: its scope when that is a field, else the object.
JnObj* pobjGetFieldForAttribute(JnObj* pObj)
{
    if (!pObj || pObj->pkGetObjType() != pk_TYPE_Attribute) return pObj;
    JnObj* pScope = pObj->pobjGetScope();
    return pScope && pScope->pkGetObjType() == pk_TYPE_Field ? pScope : pObj;
}

// The real query object of a stored object in the store of a temporary client; null when the
// object is not stored or there is no store.
template <class F> int iWithRealQuery(JnObj* pObj, F f)
{
    if (!pObj || !pObj->fIsStored()) return 0;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
    return pQry ? f(pQry) : 0;
}
} // namespace

JnGenObj::JnGenObj(JnObj* pObj, JnQrySto*, int fUseField) : m_pObj(pObj), m_client(0)
{
    RY_ASSERT(pObj, return);
    m_pPropObj = fUseField ? pobjGetFieldForAttribute(pObj) : pObj;
    m_pStore = m_client.GetQueryStore();
    if (!m_pStore) return;
    m_pQryObj = m_pStore->pkQueryReal(pObj);
    m_pQryPropObj = m_pPropObj == pObj ? m_pQryObj : m_pStore->pkQueryReal(m_pPropObj);
}

JnGenObj::JnGenObj(JnQryObj* pQry, int fUseField, int fSameStore) : m_client(0)
{
    RY_ASSERT(pQry, return);
    if (fSameStore) {
        m_pStore = pQry->pkGetStore();
        m_pQryObj = pQry;
    } else {
        m_pStore = m_client.GetQueryStore();
        m_pQryObj = m_pStore ? m_pStore->pkQueryQueryObject(pQry) : nullptr;
        RY_ASSERT(m_pQryObj, return);
    }
    m_pObj = m_pQryObj->pobjMakeReal(nullptr);
    m_pPropObj = fUseField ? pobjGetFieldForAttribute(m_pObj) : m_pObj;
    // An attribute that stands for its field reads the field's properties.
    m_pQryPropObj = m_pPropObj != m_pObj && m_pQryObj->pkGetScope() ? m_pQryObj->pkGetScope() : m_pQryObj;
}

JnGenObj::~JnGenObj() = default;

int JnGenObj::HasProperty(JnVerb* pVerb) { return m_pQryPropObj ? m_pQryPropObj->HasProperty(pVerb) : 0; }

JnQryObj* JnGenObj::pkGetPropertyTarget(JnVerb* pVerb)
{
    if (!m_pQryPropObj || !pVerb) return nullptr;
    if (pVerb->TagOne()) return m_pQryPropObj->QueryProperty(pVerb);
    JnQryTrp* pFirst = m_pQryPropObj->pkQueryFirstTriple(pVerb);
    return pFirst ? pFirst->pkGetTarget() : nullptr;
}

std::vector<JnObj*> JnGenObj::InheritedObjects() const
{
    std::vector<JnObj*> out;
    JnContainer<JnQryObj> ancestors;
    m_pQryObj->iQueryInheritenceObjects(ancestors);
    for (JnQryObj* pAncestor : ancestors)
        if (JnObj* pReal = pAncestor->pobjGetReal(); pReal && pReal != m_pObj) out.push_back(pReal);
    return out;
}

JnLargeProperty* JnGenObj::pkFirstInherited(PropType eType) const
{
    if (!m_pObj || !m_pQryObj) return nullptr;
    for (JnObj* pAncestor : InheritedObjects())
        if (JnLargeProperty* pProp = pkWithContent(pAncestor, eType)) return pProp;
    return nullptr;
}

JnLargeProperty* JnGenObj::pkGetLargeProperty(PropType eType)
{
    if (!m_pObj || !m_pQryObj) return nullptr;
    if (JnLargeProperty* pOwn = pkWithContent(m_pObj, eType)) return pOwn;
    return fOwnOnly(eType) ? nullptr : pkFirstInherited(eType);
}

JnLargeProperty* JnGenObj::pkGetInheritedLargeProperty(PropType eType)
{
    return fOwnOnly(eType) ? nullptr : pkFirstInherited(eType);
}

int JnGenObj::fHasInheritedLP(PropType eType) { return pkFirstInherited(eType) ? 1 : 0; }

int RyFindAncestors(JnObj* pObj, JnContainer<JnObj>* pOut)
{
    return iWithRealQuery(pObj, [&](JnQryObj* pQry) {
        JnContainer<JnQryObj> ancestors;
        pQry->iQueryInheritenceObjects(ancestors);
        int n = 0;
        for (JnQryObj* p : ancestors) {
            if (p == pQry || p->fIsVirtual() || !p->pobjGetReal()) continue;
            if (pOut) pOut->AddToTail(p->pobjGetReal());
            ++n;
        }
        return n;
    });
}

int RyFindImplyingObjects(JnObj* pObj, JnContainer<JnObj>* pOut)
{
    return iWithRealQuery(pObj, [&](JnQryObj* pQry) {
        JnContainer<JnObj> implying;
        int n = pQry->iQueryImplyingObjects(implying);
        if (pOut) pOut->CopyContainer(implying);
        return n;
    });
}

int RyFindDirectHeirs(JnObj* pObj, JnContainer<JnObj>* pOut, RyCancelDialogCtrl* pCancel)
{
    return iWithRealQuery(pObj, [&](JnQryObj* pQry) {
        JnContainer<JnQryObj> heirs;
        pQry->iQueryHeirs(heirs, false, pCancel);
        int n = 0;
        for (JnQryObj* p : heirs) {
            if (p->fIsVirtual() || !p->pobjGetReal()) continue;
            if (pOut) pOut->AddToTail(p->pobjGetReal());
            ++n;
        }
        return n;
    });
}
