/*
 * Finds, replaces, removes and creates the stored triples behind a view's settings, using the
 * application's local model. Query objects are made real first, because triples link stored
 * objects. Failures come back as null or 0, so callers can pass one result straight into the next
 * call.
 */
#include "program/expand/view/jnvwwrite.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnapplication.h"

JnObj* pobjJnRealValue(JnQrySto* pStore, JnObjType* pType, const char* pszName)
{
    JnQryObj* pValue = pStore && pszName ? pStore->pkQueryWithScope(pType, nullptr, pszName, nullptr) : nullptr;
    return pValue ? pValue->pobjMakeReal(nullptr) : nullptr;
}

int fJnIsOwnTriple(JnQryTrp* pTriple) { return pTriple && !pTriple->fIsVirtual() && pTriple->pobjGetReal(); }

int fJnRemoveOwnTriple(JnQryTrp* pTriple)
{
    if (!fJnIsOwnTriple(pTriple)) return 0;
    JnTrpRmvBucket bucket;
    return bucket.fRemoveTriple(static_cast<JnTriple*>(pTriple->pobjGetReal()));
}

JnTriple* pkJnReplaceTriple(JnObj* pSource, JnVerb* pVerb, JnQryTrp* pOld, JnObj* pTarget)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !pSource || !pTarget) return nullptr;
    JnTrpRmvBucket bucket;
    // A removal that fails stops here, so the old and new triples do not stand side by side. An
    // inherited old triple is left alone and the new one is simply created.
    if (fJnIsOwnTriple(pOld) && !bucket.fRemoveTriple(static_cast<JnTriple*>(pOld->pobjGetReal()))) return nullptr;
    JnTriple* pNew = pMdl->CreateTriple(pSource, pVerb, pTarget, 1);
    // The bucket must live until the creation is known to have worked, as it restores the old
    // triple.
    if (!pNew) bucket.fUnRemoveTriple();
    return pNew;
}

JnTriple* pkJnCreateQualified(JnObj* pSource, JnVerb* pVerb, JnQryObj* pTarget, JnQryObj* pQualifier)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pTargetReal = pTarget ? pTarget->pobjMakeReal(nullptr) : nullptr;
    if (!pMdl || !pSource || !pTargetReal) return nullptr;
    JnMDLTransaction transaction;
    JnTriple* pTriple = pMdl->CreateTriple(pSource, pVerb, pTargetReal, 1);
    if (!pTriple) return nullptr;
    if (pQualifier) {
        JnObj* pQlf = pQualifier->pobjMakeReal(nullptr);
        // The qualifier hangs on the new triple itself, which is its source. Returning before
        // SetOk gives up both.
        if (!pQlf || !pMdl->CreateTriple(pTriple, pVerb->Qualifier(), pQlf, 1)) return nullptr;
    }
    transaction.SetOk();
    return pTriple;
}

std::string JnQryName(JnQryObj* pObj)
{
    char szName[JnQryObj::kNameBufLen] = "";
    return pObj ? pObj->pszGetName(szName) : "";
}

std::string JnQryUniqueName(JnQryObj* pObj)
{
    char szName[JnQryObj::kNameBufLen] = "";
    return pObj ? pObj->pszGetCompUniqueName(szName, 0, 0) : "";
}
