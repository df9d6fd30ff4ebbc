// The generation object's large-property look-ups.
#include "repository/genobj/jngenobj.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"

namespace {

// Diagrams, original names and expiry dates belong to one object and are never inherited.
bool fOwnOnly(PropType eType) { return eType == LP_DIAGRAM || eType == LP_ORIGINALNAME || eType == LP_EXPIRYDATE; }

JnLargeProperty* pkWithContent(JnObj* pObj, PropType eType)
{
    JnLargeProperty* pProp = pObj ? pObj->pkFindLargeProperty(eType, 1) : nullptr;
    return pProp && pProp->fHasContent() ? pProp : nullptr;
}

} // namespace

JnGenObj::JnGenObj(JnObj* pObj, JnQrySto* pStore, int iFlags) : m_pObj(pObj), m_pStore(pStore), m_iFlags(iFlags) {}

JnGenObj::~JnGenObj() = default;

std::vector<JnObj*> JnGenObj::InheritedObjects() const
{
    // Inheritance is resolved by the query engine, through the real query object.
    return {};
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

// Heirs are those of the object's real query object, which needs the query engine.
int RyFindDirectHeirs(JnObj*, JnContainer<JnObj>*, RyCancelDialogCtrl*) { return 0; }
