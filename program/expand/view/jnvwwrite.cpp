#include "program/expand/view/jnvwwrite.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnappstate.h"

JnObj* pobjJnRealValue(JnQrySto* pStore, JnObjType* pType, const char* pszName)
{
    JnQryObj* pValue = pStore && pszName ? pStore->pkQueryWithScope(pType, nullptr, pszName, nullptr) : nullptr;
    return pValue ? pValue->pobjMakeReal(nullptr) : nullptr;
}

int fJnIsOwnTriple(JnQryTrp* pTriple) { return pTriple && !pTriple->fIsVirtual() && pTriple->pobjGetReal(); }

JnTriple* pkJnReplaceTriple(JnObj* pSource, JnVerb* pVerb, JnQryTrp* pOld, JnObj* pTarget)
{
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl || !pSource || !pTarget) return nullptr;
    JnTrpRmvBucket bucket;
    if (fJnIsOwnTriple(pOld) && !bucket.fRemoveTriple(static_cast<JnTriple*>(pOld->pobjGetReal()))) return nullptr;
    JnTriple* pNew = pMdl->CreateTriple(pSource, pVerb, pTarget, 1);
    if (!pNew) bucket.fUnRemoveTriple();
    return pNew;
}
