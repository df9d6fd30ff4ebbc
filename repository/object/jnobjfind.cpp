// Registering objects with their type, and finding them again: by surrogate within a
// type, by name within a type or within their scope, and the local equivalent of a
// library constant.
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"

namespace {
const char kSource[] = "Src\\Object\\Find";

// The tests every lookup by name applies, but for the scope.
bool Passes(JnObj* pObj, const char* pszName, LONG lKey, JnObj* pExclude, int iAlias, int fModifiedOnly)
{
    // An iAlias of -1 accepts objects of any group model. lKey must be the hash of the same
    // pszName, since MatchSimpleName gets both.
    return (iAlias == -1 || pObj->iGetGrpMdlId() == iAlias) && (!fModifiedOnly || pObj->fIsModified()) &&
           pObj != pExclude && pObj->MatchSimpleName(pszName, lKey) && pObj->fIsStored();
}
} // namespace

void JnObjType::JnLocalMdl(JnObj* pObj)
{
    if (!pObj) return;
    // The table is keyed by surrogate, so the object must have its surrogate before it is
    // registered.
    m_objects.Add(pObj, pObj->surGetSurrogate());
    if (fIsTriple() && pObj->fIsTriple()) {
        auto* pTriple = static_cast<JnTriple*>(pObj);
        // A triple also joins the list of its verb; one without a verb is in the type's table
        // only.
        if (JnVerb* pVerb = pTriple->pkGetVerb()) pVerb->GetTriples().AddToTail(pTriple);
    }
}

JnObj* JnObjType::FindObject(LONG sur) { return m_objects.Find(sur); }

JnObj* JnObjType::FindStoredObject(LONG sur)
{
    JnObj* pObj = FindObject(sur);
    if (!pObj) return nullptr;
    if (!pObj->fIsStored()) {
        LONG surBy = pObj->surGetReplacedBy();
        JnObjType* pType = pObj->pkGetObjType();
        // A replacement is followed for one step only. If 5 is replaced by 9 and 9 is not stored
        // either, the result is null even when 9 names a further replacement.
        pObj = surBy && pType ? pType->FindObject(surBy) : nullptr;
        if (!pObj || !pObj->fIsStored()) return nullptr;
    }
    return FindLocalEquiv(pObj);
}

int JnObjType::FindObject(JnObj* pScope, JnContainer<JnObj>& result)
{
    m_objects.ForEach([pScope, &result](JnObj* pObj) {
        if (pObj->pobjGetScope() == pScope && pObj->fIsStored()) result.AddToTail(pObj);
    });
    // Matches are appended to what the container already holds, so the count includes earlier
    // entries.
    return result.iGetLength();
}

JnObj* JnObjType::FindObjectByObName(const char* pszName, JnObj* pScope, JnObj* pExclude, int iAlias, int fModifiedOnly)
{
    RY_ASSERT(*pszGetSimpleName(), return nullptr);
    if (!pszName) return nullptr;
    // From here on only objects without a scope are searched, as Match requires; a scope looks
    // through its own scopees.
    if (pScope) return pScope->pFindScopeeByObName(pszName, *this, pExclude, iAlias, fModifiedOnly);
    LONG lKey = JnObj::JnHashKey(pszName);
    auto Match = [&](JnObj* pObj) {
        return !pObj->pobjGetScope() && Passes(pObj, pszName, lKey, pExclude, iAlias, fModifiedOnly);
    };
    // Objects without a name are not in the map, and without a map none is.
    if (!*pszName || !JnObj::MapHasObjects()) {
        JnObj* pFound = nullptr;
        m_objects.ForEach([&](JnObj* pObj) {
            // ForEach runs to the end, so the test of pFound keeps the first match from being
            // overwritten.
            if (!pFound && Match(pObj)) pFound = pObj;
        });
        return pFound;
    }
    // The map holds the candidates; of several, the first the table's walk would meet.
    JnObj* pFound = nullptr;
    int64_t lFoundAt = 0;
    JnObj::MapForEachUnderKey(lKey, [&](JnObj* pObj) {
        LONG sur = pObj->surGetSurrogate();
        // Objects of other types can share the key, so a candidate counts only if this type's
        // table holds that very object.
        if (!Match(pObj) || !m_objects.Has(sur, pObj)) return;
        if (!pFound) {
            pFound = pObj;
            return;
        }
        // Positions are worked out only once a second match turns up. The added 1 keeps 0 free for
        // "not yet known": a first match at position 7 is noted as 8, and a later one at 3 gives 4
        // and takes its place.
        if (!lFoundAt) lFoundAt = m_objects.WalkPosition(pFound->surGetSurrogate(), pFound) + 1;
        int64_t lAt = m_objects.WalkPosition(sur, pObj) + 1;
        if (lAt < lFoundAt) {
            pFound = pObj;
            lFoundAt = lAt;
        }
    });
    return pFound;
}

// Objects that need no local copy come back unchanged. Otherwise the local object of the same name
// is returned, or a new one is requested, so a lookup through FindStoredObject can add to the
// model.
JnObj* JnObjType::FindLocalEquiv(JnObj* pObj)
{
    if (!pObj || !fRequiresLocalCopy() || !pObj->fIsFromLibrary()) return pObj;
    // The word class is needed: inside JnObjType the plain name JnLocalMdl finds the method of
    // that name, not the type.
    class JnLocalMdl* pMdl = Mdl();
    if (!pMdl) return nullptr;
    if (JnObj* pLocal = FindObjectByObName(pObj->pszGetName(), nullptr, nullptr, pMdl->iGetGrpMdlId(), 0))
        return pLocal;
    return pMdl->NewObject(pObj->pszGetName(), this, nullptr);
}

JnObj* JnObj::pFindScopeeByObName(const char* pszName, JnObjType& type, JnObj* pExclude, int iAlias, int fModifiedOnly)
{
    if (!pszName) return nullptr;
    LONG lKey = JnHashKey(pszName);
    auto fFound = [&](JnObj* pObj) {
        return pObj && pObj->pkGetObjType() == &type && pObj->pobjGetScope() == this &&
               Passes(pObj, pszName, lKey, pExclude, iAlias, fModifiedOnly);
    };
    if (JnScopeIndex* pIndex = !fIsTriple() && m_pExtra ? m_pExtra->pScopeIndex : nullptr) {
        auto it = pIndex->byKey.find(lKey);
        // When an index exists it is trusted alone and the chain is not walked, so each scopee
        // must be entered under its name's key or it will not be found.
        if (it == pIndex->byKey.end()) return nullptr;
        // Several entries under one key may match; the last of them wins.
        for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
            if (fFound((*r)->pkGetObj())) return (*r)->pkGetObj();
        return nullptr;
    }
    // Without an index, the first match from the head of the chain wins.
    for (JnObjectChain* pNode = pkGetScopedChain(); pNode; pNode = pNode->pkGetNext()) {
        if (fFound(pNode->pkGetObj())) return pNode->pkGetObj();
    }
    return nullptr;
}
