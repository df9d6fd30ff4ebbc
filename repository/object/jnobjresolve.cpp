// Resolving typed names to objects, lookups by original name, and the meaning triple of a
// triple.
#include "repository/object/jnobjresolve.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobjchain.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rytext.h"

#include <cstring>
#include <string>

namespace {
// Finds objects from text by comparing it with names built relative to a scope, and by original
// name along a type's objects or a scope's chain. The resolving functions append to the caller's
// container without clearing it, so matches from several types and scopes add up in the order
// searched. That order matters, because an import takes the first candidate without asking. The
// single-object forms narrow the container to one choice and return its local equivalent.
const char kSource[] = "Src\\Object\\Find";

// The tests of a lookup by original name, but for the scope.
bool fPassesOriginal(JnObj* pObj, const char* pszName, JnObj* pExclude, int iAlias, int fModifiedOnly)
{
    // An alias of -1 accepts objects of any model. An object no longer stored never passes, even
    // when its original name matches.
    return (iAlias == -1 || pObj->iGetGrpMdlId() == iAlias) && (!fModifiedOnly || pObj->fIsModified()) &&
           pObj != pExclude && RyStrCmpI(RyComponentManager::GetOriginalName(pObj), pszName) == 0 && pObj->fIsStored();
}

// The library form of a name: the owning model's name, "/" and the name.
bool MatchesLibraryForm(JnObj* pObj, const char* pszText, const char* pszName)
{
    JnLocalMdl* pMdl = Mdl();
    // Only objects from a library have this form. With a model "Lib" and a name "Cust" the text
    // compared is "Lib/Cust", without regard to case.
    if (!pMdl || !pObj->fIsFromLibrary() || !pszName) return false;
    char szBuf[JnObj::kNameBufLen] = "";
    fJnSafeCat(szBuf, pMdl->GetModelName(pObj->iGetGrpMdlId()), sizeof szBuf);
    fJnSafeCat(szBuf, "/", sizeof szBuf);
    fJnSafeCat(szBuf, pszName, sizeof szBuf);
    return RyStrCmpI(szBuf, pszText) == 0;
}

// Whether the object is one that the text denotes.
bool fDenotes(JnObj* pObj, JnTripleScope* pScope, const char* pszText, const char* pszLast, JnObjType* pType)
{
    if (!pObj->fIsStored()) return false;
    // A quick test on the last part of the text spares most objects the building of a full name.
    // Attributes skip it, because their record name can be a decimal surrogate instead of readable
    // text (see JnObjRecord::fHasQualifierAsName).
    if (pType != pk_TYPE_Attribute && RyStrCmpI(pszLast, pObj->pszGetName()) != 0 &&
        !MatchesLibraryForm(pObj, pszLast, pObj->pszGetName()))
        return false;
    char szName[JnObj::kNameBufLen] = "";
    // The whole text must equal the name as seen from the scope, so an object that shares only the
    // last part is turned down here.
    if (!pObj->pszName(szName, 0, pScope, sizeof szName)) return false;
    return RyStrCmpI(pszText, szName) == 0 || MatchesLibraryForm(pObj, pszText, szName);
}

bool fIsConstantObj(JnObj* pObj) { return pObj->pkGetObjType() && pObj->pkGetObjType()->fIsConstant(); }

// The first candidate during an import, else the user's choice.
JnObj* pobjChoose(JnContainer<JnObj>& candidates)
{
    // A single candidate is taken without a question. Callers make sure that the container is not
    // empty.
    if (candidates.iGetLength() == 1 || pkRepoCallbacks()->Get_f_IMPORTING()) return candidates.PeekHead();
    return pobjJNSelectObj(candidates);
}

void AddMatches(JnContainer<JnObj>& result, JnTripleScope* pScope, const char* pszText, JnObjType* pType)
{
    // Matches relative to the scope go in first, so they come before the unscoped ones when the
    // first candidate is taken.
    ResolveName(pScope, pszText, pType, result);
    if (pScope) ResolveName(nullptr, pszText, pType, result);
}
} // namespace

int ResolveName(JnTripleScope* pScope, const char* pszName, JnObjType* pType, JnContainer<JnObj>& result)
{
    // With no name or type nothing is searched, and the result tells only whether the container
    // already held something. The last return likewise counts earlier entries.
    if (!pszName || !pType) return result.iGetLength() != 0;
    const char* pszDot = std::strrchr(pszName, '.');
    // For "A.B.C" the last part is "C"; a name without a dot is its own last part.
    const char* pszLast = pszDot ? pszDot + 1 : pszName;
    if (pk_TYPE_Triple) JNPostLoadTriples(pk_TYPE_Triple);
    for (JnObj* pObj : pType->Objects().Elements())
        if (fDenotes(pObj, pScope, pszName, pszLast, pType)) result.AddToTail(pObj);
    return result.iGetLength() != 0;
}

JnObj* ResolveName(JnTripleScope* pScope, const char* pszName, JnObjType* pType)
{
    JnContainer<JnObj> matches;
    if (!ResolveName(pScope, pszName, pType, matches)) return nullptr;
    // Systems and numbers never raise a question: the first match is taken even outside an import.
    JnObj* pChoice = pType == pk_TYPE_System || pType == pk_TYPE_Number ? matches.PeekHead() : pobjChoose(matches);
    return pChoice ? pType->FindLocalEquiv(pChoice) : nullptr;
}

void ResolveUnscopedName(JnContainer<JnObj>& result, char* pszName, JnContainer<JnObjType>&)
{
    if (!pszName || !*pszName) return;
    size_t n = 0;
    // The write position never passes the read position, so the text can be cleaned within its own
    // buffer.
    for (const char* p = pszName; *p; ++p)
        if (*p != '\t' && *p != '\f' && *p != '\r') pszName[n++] = *p;
    pszName[n] = '\0';
    size_t iOut = 0;
    for (size_t i = 0; i < n; ++i) {
        // Drops a blank at the start, before another blank or at the end, so "  A   B " becomes "A
        // B". Reading one place ahead stays in bounds because the terminator was set at n.
        if (pszName[i] == ' ' && (iOut == 0 || pszName[i + 1] == ' ' || pszName[i + 1] == '\0')) continue;
        pszName[iOut++] = pszName[i];
    }
    pszName[iOut] = '\0';
    JnContainer<JnObj> found;
    JnObj::MapLookupByName(pszName, found);
    bool fConstantTaken = false;
    for (JnObj* pObj : found) {
        if (fIsConstantObj(pObj)) {
            // Holds over the whole list, not only for neighbours: once one constant is taken,
            // later ones are passed over wherever they stand.
            if (fConstantTaken) continue;
            fConstantTaken = true;
        }
        result.AddToTail(pObj);
    }
}

void pobjJNResolveObjName(JnContainer<JnObj>& result, char* pszText, JnContainer<JnObjType>& types,
                          JnTripleScope* pScope, int, int fAllTypes, int fOne)
{
    if (!pszText || !*pszText) return;
    while (*pszText == ' ') ++pszText;
    // Trailing blanks are cut in the caller's buffer, whereas leading ones are only stepped over,
    // by moving the local pointer.
    for (size_t n = std::strlen(pszText); n > 0 && pszText[n - 1] == ' ';) pszText[--n] = '\0';
    JnMetaData* pMeta = Meta();
    if (char* pszColon = std::strchr(pszText, ':')) {
        // Steps over the colon and the one character after it: "Field: CUST" is searched as
        // "CUST". When the colon ends the text, the part is empty.
        const char* pszPart = pszColon[1] ? pszColon + 2 : pszColon + 1;
        std::string strPrefix(pszText, pszColon);
        JnObjType* pPrefix = nullptr;
        // The first type whose simple name or ID name occurs anywhere in the prefix wins, so the
        // order of the type list counts. Empty names are passed over because an empty string is
        // found in every text.
        for (JnObjType* pType = pMeta ? pMeta->Types() : nullptr; pType && !pPrefix; pType = pType->Next())
            if ((*pType->pszGetSimpleName() && strPrefix.find(pType->pszGetSimpleName()) != std::string::npos) ||
                (*pType->IDName() && strPrefix.find(pType->IDName()) != std::string::npos))
                pPrefix = pType;
        // A recognised type is searched only when the caller allows it, either by listing it or by
        // asking for all types.
        if (pPrefix && (fAllTypes || types.Has(pPrefix))) AddMatches(result, pScope, pszPart, pPrefix);
    }
    // The full text, prefix and colon included, is searched as well, so a name that itself
    // contains a colon can still be found.
    if (fAllTypes) {
        for (JnObjType* pType = pMeta ? pMeta->Types() : nullptr; pType; pType = pType->Next())
            AddMatches(result, pScope, pszText, pType);
    } else {
        for (JnObjType* pType : types) AddMatches(result, pScope, pszText, pType);
    }
    if (!fOne || result.iGetLength() < 2) return;
    JnContainer<JnObj> kept;
    bool fInRun = false;
    for (JnObj* pObj : result) {
        bool fConstant = fIsConstantObj(pObj);
        // Keeps a constant only when the entry before it was not one. Constants C1, C2, an object
        // X and then C3 leave C1, X, C3.
        if (!fConstant || !fInRun) kept.AddToTail(pObj);
        fInRun = fConstant;
    }
    result.FlushElems();
    result.CopyContainer(kept);
}

JnObj* pobjJNResolveObjName(char* pszText, JnContainer<JnObjType>& types, JnTripleScope* pScope, int i, int fAllTypes)
{
    JnContainer<JnObj> candidates;
    pobjJNResolveObjName(candidates, pszText, types, pScope, i, fAllTypes, 1);
    if (candidates.iGetLength() == 0) return nullptr;
    JnObj* pChoice = pobjChoose(candidates);
    return pChoice ? pChoice->pkGetObjType()->FindLocalEquiv(pChoice) : nullptr;
}

JnObj* pobjJNResolveObjName(JnTripleScope* pScope, char* pszText, JnObjType* pType, int fAllTypes)
{
    // A null type ends the search even when all types are asked for.
    if (!pType) return nullptr;
    JnContainer<JnObjType> types;
    types.AddToTail(pType);
    return pobjJNResolveObjName(pszText, types, pScope, 0, fAllTypes);
}

JnObj* pobjJNSelectObj(JnContainer<JnObj>& candidates) { return pkRepoCallbacks()->iResolveObjName(&candidates); }

JnTriple* JnTriple::pkFindMeaningTriple()
{
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl || !pk_VERB_TrpMeaningNme) return nullptr;
    JnContainer<JnTriple> found;
    // The meaning hangs on the triple itself: the query uses this triple as the source. When there
    // are several, the first one found counts.
    pMdl->QueryTriple(this, pk_VERB_TrpMeaningNme, nullptr, nullptr, &found);
    return found.PeekHead();
}

JnObj* JnTriple::pobjFindMeaning()
{
    JnTriple* pMeaning = pkFindMeaningTriple();
    return pMeaning ? pMeaning->pobjGetTarget() : nullptr;
}

JnObj* JnObjType::FindObjectByOriginalName(const char* pszName, JnObj* pScope, JnObj* pExclude, int iAlias,
                                           int fModifiedOnly)
{
    RY_ASSERT(*pszGetSimpleName(), return nullptr);
    if (!pszName) return nullptr;
    // With a scope, the search follows that object's own chain instead of all objects of the type.
    if (pScope) return pScope->pFindScopeeByOriginalName(pszName, *this, pExclude, iAlias, fModifiedOnly);
    for (JnObj* pObj : Objects().Elements())
        if (!pObj->pobjGetScope() && fPassesOriginal(pObj, pszName, pExclude, iAlias, fModifiedOnly)) return pObj;
    return nullptr;
}

JnObj* JnObjType::FindObject(const char* pszName, JnObj* pScope, JnObj* pExclude, int iAlias, int fModifiedOnly,
                             int fOriginalName)
{
    return fOriginalName ? FindObjectByOriginalName(pszName, pScope, pExclude, iAlias, fModifiedOnly)
                         : FindObjectByObName(pszName, pScope, pExclude, iAlias, fModifiedOnly);
}

JnObj* JnObj::pFindScopeeByOriginalName(const char* pszName, JnObjType& type, JnObj* pExclude, int iAlias,
                                        int fModifiedOnly)
{
    if (!pszName) return nullptr;
    for (JnObjectChain* pNode = pkGetScopedChain(); pNode; pNode = pNode->pkGetNext()) {
        JnObj* pObj = pNode->pkGetObj();
        // Standing in the chain is not enough: the object's own scope must lead back here, and its
        // type must be this very type object.
        if (pObj && pObj->pkGetObjType() == &type && pObj->pobjGetScope() == this &&
            fPassesOriginal(pObj, pszName, pExclude, iAlias, fModifiedOnly))
            return pObj;
    }
    return nullptr;
}
