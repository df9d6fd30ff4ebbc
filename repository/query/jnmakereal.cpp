// Making virtual query objects and query triples real: the stored object or triple they stand
// for is found or created in the local model, and the query object turns real in place.
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/objects.h"

#include <string>

namespace {
// Objects that may be made under a library object: a qualifier under a qualifier and an
// attribute under a field belong to the local model.
bool fMayBeMadeUnderLibrary(JnObjType* pType, JnObjType* pScopeType)
{
    return (pType == pk_TYPE_Qualifier && pScopeType == pk_TYPE_Qualifier) ||
           (pType == pk_TYPE_Attribute && pScopeType == pk_TYPE_Field);
}
} // namespace

JnObj* JnQryObj::pobjMakeReal(Window* pParent)
{
    if (!fIsVirtual()) return m_pBase;
    if (m_pScope && m_pScope->fIsVirtual()) m_pScope->pobjMakeReal(pParent);
    if ((m_pScope && m_pScope->fIsVirtual()) || fIsTriple() || !m_pType) return nullptr;
    JnObj* pScopeObj = m_pScope ? m_pScope->pobjGetReal() : nullptr;
    std::string strName = pszGetName();
    JnObj* pObj = m_pType->FindObject(strName.c_str(), pScopeObj, nullptr, -1, 0, 0);
    if (!pScopeObj && m_pType->fIsConstant() && pObj && pObj->fIsFromLibrary()) pObj = m_pType->FindLocalEquiv(pObj);
    if (!pObj) {
        if (pScopeObj && m_pScope->fIsFromLibrary() && !fMayBeMadeUnderLibrary(m_pType, m_pScope->pkGetType())) {
            std::string strWhere = Mdl() ? Mdl()->GetModelName(pScopeObj->iGetGrpMdlId()) : "";
            strWhere += "/";
            strWhere += m_pScope->pszGetCompName(nullptr, 0, 0, 0);
            if (pkRepoCallbacks()) pkRepoCallbacks()->ErrorLog(kMsgLibraryObjectReadOnly, strWhere.c_str());
            return nullptr;
        }
        // With a window the user may be asked first, as for any missing object a name refers to.
        if (pParent)
            pObj = pkJNQueryCreateObject(strName.data(), m_pType, pScopeObj, pParent);
        else
            pObj = Mdl() ? Mdl()->NewObject(strName.c_str(), m_pType, pScopeObj) : nullptr;
        if (!pObj) return nullptr;
    }
    SetRealObj(pObj);
    m_pStore->InitTables(m_pType);
    int i = m_pStore->iSlot(m_pType);
    if (i >= 0)
        (m_pScope ? m_pStore->m_apScopedObjs[i] : m_pStore->m_apUnscopedObjs[i])->Add(pObj, pObj->surGetSurrogate());
    return pObj;
}

JnObj* JnQryTrp::pobjMakeReal(Window*)
{
    if (!fIsVirtual()) return m_pBase;
    if (fHidden() || !fIsTriple() || !Mdl()) return nullptr;
    JnObj* pSource = m_pSource ? m_pSource->pobjMakeReal(nullptr) : nullptr;
    if (!pSource || !pSource->fCanEdit(0, 1)) return nullptr;
    JnObj* pTarget = m_pTarget ? m_pTarget->pobjMakeReal(nullptr) : nullptr;
    if (!pTarget) return nullptr;
    JnVerb* pVerb = pkGetVerb();
    JnTriple* pTriple = Mdl()->CreateTriple(pSource, pVerb, pTarget, 1);
    if (!pTriple) return nullptr;
    JnVerb* pQualVerb = pVerb ? pVerb->Qualifier() : nullptr;
    if (JnQryObj* pQualifier = pQualVerb ? pkGetQualifier() : nullptr)
        if (JnObj* pQualObj = pQualifier->pobjMakeReal(nullptr)) Mdl()->CreateTriple(pTriple, pQualVerb, pQualObj, 1);
    SetRealObj(pTriple);
    return pTriple;
}
