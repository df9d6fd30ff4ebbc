// Dependency analysis: the frame, the output step, and the searches several classes share.
#include "repository/genobj/jndepend.h"
#include "repository/genobj/jngenobj.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/query/ryqrydata.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/dependency.h"
#include "resources/ids/objects.h"

#include <bit>

// Answers which objects depend on a given one. A class's table of kinds supplies the valid mask,
// names and search orders; fDispatch settles a question that is empty, cancelled or about several
// kinds, asking the object again one kind at a time. A question for a single kind falls through to
// one of the searches below, which gathers sources, scoped objects or heirs. Most of them report
// through a JnDepOutput, which holds the count, the flag for appended objects and the remembered
// cancel. A noticed cancel turns the result into 0, but objects already appended stay in the
// caller's container.
DWORD JnDepClass::dwMask() const
{
    DWORD dw = 0;
    for (const JnDepKind& k : kinds) dw |= k.dwBit;
    return dw;
}

// The order of the table decides, not the value of the bit: the first listed kind found in dwKinds
// gives the text. A value with no listed bit, such as kJnDepAllKinds alone, gives the unknown
// text.
char* JnDepClass::pszDescription(DWORD dwKinds) const
{
    for (const JnDepKind& k : kinds)
        if (dwKinds & k.dwBit) return pszJnGetResStr(k.iDescId);
    return pszJnGetResStr(kTxtUnknownDependency);
}

// Unlisted kinds fall to dwDefaultNext, kJnDepLeaf unless a class sets another; fDispatch answers
// a leaf question with 0, so a descent stops there.
DWORD JnDepClass::dwNextLevel(DWORD dwKinds) const
{
    for (const JnDepKind& k : kinds)
        if (dwKinds & k.dwBit) return k.dwNext;
    return dwDefaultNext;
}

bool JnDepOutput::fCancelled()
{
    if (!m_fCancelled && fRyCancelRequested(m_pCancel)) m_fCancelled = true;
    return m_fCancelled;
}

// Counts even when the caller passed no container, so a null pResult asks for the number alone.
bool JnDepOutput::fAdd(JnObj* pObj)
{
    if (m_pResult) m_pResult->AddToTail(pObj, m_dwKind);
    ++m_n;
    return !fOneOnly();
}

int JnDepOutput::iOutput(const RySimpleContainer<JnObj>& list)
{
    for (auto* p = list.pHead(); p; p = p->pNext)
        if (!fAdd(p->pItem)) break;
    return iResult();
}

// The cancel is tested after the search, so callers drop a list that was being filled when the
// user cancelled.
bool JnDepOutput::fSources(JnObj* pObj, JnVerb* pVerb, RySimpleContainer<JnObj>& list)
{
    RyFindTripleSources(m_pCancel, pObj, pVerb, &list);
    return !fCancelled();
}

bool JnDepOutput::fSourcesInTurn(JnObj* pObj, std::initializer_list<JnVerb*> verbs, RySimpleContainer<JnObj>& list)
{
    for (JnVerb* pVerb : verbs) {
        if (!fSources(pObj, pVerb, list)) return false;
        // The whole list is tested, so entries the caller put in beforehand would also end the
        // sequence after its first verb.
        if (!fComplete() && !list.IsEmpty()) break;
    }
    return true;
}

namespace JnDependency {
bool fDispatch(JnObj* pSelf, const JnDepClass& cls, JnContainer<JnObj>* pResult, DWORD dwKinds, DWORD dwMode,
               RyCancelDialogCtrl* pCancel, int& rResult)
{
    rResult = 0;
    if (fRyCancelRequested(pCancel)) return true;
    // The leaf bit wins over other bits set beside it.
    if (dwKinds & kJnDepLeaf) return true;
    if (!(dwMode & (kJnDepFirstOnly | kJnDepOnePerKind | kJnDepComplete))) return true;
    DWORD dwMask = cls.dwMask();
    // This also ends the nested calls made below for kinds that were not asked for: they arrive
    // with dwKinds 0 and get 0.
    if (!(dwKinds & (kJnDepAllKinds | dwMask))) return true;
    bool fSum = (dwMode & (kJnDepOnePerKind | kJnDepComplete)) != 0;
    std::vector<DWORD> order;
    bool fAll = (dwKinds & kJnDepAllKinds) != 0;
    if (fAll && fSum) {
        // Walks the mask downwards, so a class with bits 0x1000, 0x2 and 0x1 is asked in just that
        // order; its order lists are not used here.
        for (DWORD dwBit = 0x80000000u; dwBit; dwBit >>= 1)
            if (dwMask & dwBit) order.push_back(dwBit);
    } else if (fAll || std::popcount(dwKinds & dwMask) >= 2) {
        // With kinds 0x6 in summing mode, severalSum is walked and only its 0x4 and 0x2 entries
        // carry a bit into the nested call. A kind left out of the list is silently not searched.
        order = fSum && !fAll ? cls.severalSum : cls.firstFound;
    } else {
        return false;
    }
    for (DWORD dwKind : order) {
        // The recursion ends because each order entry is one bit: the nested call finds a single
        // kind, gets false from fDispatch and runs the search itself.
        int n = pSelf->GetDependencies(pResult, fAll ? dwKind : (dwKinds & dwKind), dwMode, pCancel);
        if (!fSum && n) {
            rResult = n;
            return true;
        }
        rResult += n;
        // A partial sum is not reported: a cancel after any kind resets the total to 0.
        if (fSum && fRyCancelRequested(pCancel)) {
            rResult = 0;
            return true;
        }
    }
    if (!fSum) rResult = 0;
    return true;
}

int iDirectHeirs(JnObj* pObj, JnDepOutput& out)
{
    if (out.fCancelled()) return 0;
    JnContainer<JnObj>* pResult = out.pkGetResult();
    // With every heir wanted, the search fills the caller's container directly and its own count
    // is the result, since nothing passes through fAdd.
    if (out.fComplete() && !out.fOneOnly()) {
        int n = RyFindDirectHeirs(pObj, pResult, out.pkGetCancel());
        return out.fCancelled() ? 0 : n;
    }
    // A local list receives the heirs so that only its head reaches the caller; without a
    // container the search merely counts.
    JnContainer<JnObj> heirs;
    int n = RyFindDirectHeirs(pObj, pResult ? &heirs : nullptr, out.pkGetCancel());
    if (out.fCancelled()) return 0;
    if (n && pResult) pResult->AddToTail(heirs.PeekHead(), kJnDepDirectHeirs);
    return n ? 1 : 0;
}

int iSources(JnObj* pObj, JnVerb* pVerb, JnDepOutput& out, JnVerb* pSecondVerb)
{
    RySimpleContainer<JnObj> list;
    if (!out.fSources(pObj, pVerb, list)) return 0;
    // Outside complete mode the second verb is a fallback, asked only when the first left the list
    // empty.
    if (pSecondVerb && (out.fComplete() || list.IsEmpty()) && !out.fSources(pObj, pSecondVerb, list)) return 0;
    return out.iOutput(list);
}

// The type is recognised by its name, compared without case to the resource texts. A missing type
// object, a missing name and any other name all give kFunctionNoType.
int iFunctionType(JnObj* pFunction)
{
    JnObj* pType = RyFindTripleTarget(pFunction, pk_VERB_FncTypeSys);
    const char* pszType = pType ? pType->pszGetName() : nullptr;
    if (!pszType) return kFunctionNoType;
    if (RyStrCmpI(pszType, pszJnGetResStr(kTxtFunctionTypeExternal)) == 0) return kFunctionExternal;
    if (RyStrCmpI(pszType, pszJnGetResStr(kTxtFunctionTypeInternal)) == 0) return kFunctionInternal;
    return kFunctionNoType;
}

// Sources of all verbs are gathered before the type test, so in a one-only mode a first verb with
// callers of the wrong type does not hide a match under a later verb.
int iCallingFunctions(JnObj* pObj, std::initializer_list<JnVerb*> verbs, int iType, JnDepOutput& out)
{
    RySimpleContainer<JnObj> list;
    for (JnVerb* pVerb : verbs)
        if (!out.fSources(pObj, pVerb, list)) return 0;
    for (auto* p = list.pHead(); p; p = p->pNext) {
        if (out.fCancelled()) return 0;
        if (iFunctionType(p->pItem) == iType && !out.fAdd(p->pItem)) break;
    }
    return out.iResult();
}

int iScope(JnObj* pObj, JnObjType* pType, int iType, bool fUntypedIsInternal, JnDepOutput& out)
{
    if (out.fCancelled()) return 0;
    JnObj* pScope = pObj->pobjGetScope();
    // A null pType matches nothing, so an object type that is not set up gives 0.
    if (!pScope || !pType || pScope->pkGetObjType() != pType) return 0;
    if (iType != kFunctionNoType) {
        int iHas = iFunctionType(pScope);
        if (iHas == kFunctionNoType && fUntypedIsInternal) iHas = kFunctionInternal;
        if (iHas != iType) return 0;
    }
    out.fAdd(pScope);
    return out.iResult();
}

int iScoped(JnObj* pObj, JnObjType* pType, bool fOwnScopeOnly, JnDepOutput& out)
{
    if (out.fCancelled()) return 0;
    for (JnObjectChain* pLink = pObj->pkGetScopedChain(); pLink; pLink = pLink->pkGetNext()) {
        JnObj* p = pLink->pkGetObj();
        // Objects not stored are passed over, as are chain members scoped by something else when
        // fOwnScopeOnly is set.
        if (!p || p->pkGetObjType() != pType || (fOwnScopeOnly && p->pobjGetScope() != pObj) || !p->fIsStored())
            continue;
        if (!out.fAdd(p)) break;
    }
    return out.iResult();
}

int iVerbSequence(JnObj* pObj, std::initializer_list<JnVerb*> quick, std::initializer_list<JnVerb*> sequence,
                  bool fScopedFunctions, JnDepOutput& out)
{
    if (out.fCancelled()) return 0;
    RySimpleContainer<JnObj> list;
    bool fFound = false;
    // Complete mode skips the quick try, because a hit there would replace the full verb sequence.
    if (!out.fComplete()) {
        RySimpleContainer<JnVerb> verbs;
        for (JnVerb* pVerb : quick) verbs.AddToTail(pVerb);
        fFound = RyFindRealTripleSource(pObj, &verbs, &list) != 0;
    }
    if (!fFound && !out.fSourcesInTurn(pObj, sequence, list)) return 0;
    if (fScopedFunctions && (list.IsEmpty() || out.fComplete())) {
        if (out.fCancelled()) return 0;
        for (JnObjectChain* pLink = pObj->pkGetScopedChain(); pLink; pLink = pLink->pkGetNext()) {
            JnObj* p = pLink->pkGetObj();
            // The Has test keeps a function already found through a verb from being counted a
            // second time.
            if (p && p->pkGetObjType() == pk_TYPE_Function && p->fIsStored() && !list.Has(p)) list.AddToTail(p);
        }
    }
    return out.iOutput(list);
}

// The result may exceed the number appended: with fAppendOnce, an object that is the source under
// two passing verbs is appended once but counted twice.
int iMetamodelVerbs(JnObj* pObj, bool fAppendOnce, JnDepOutput& out, const std::function<bool(JnVerb*)>& test)
{
    JnMetaData* pMeta = pk_APP ? pk_APP->pkMetaData : nullptr;
    if (!pMeta) return 0;
    JnContainer<JnObj>* pResult = out.pkGetResult();
    for (JnVerb* pVerb : pMeta->Verbs().Elements()) {
        if (!test(pVerb)) continue;
        RySimpleContainer<JnObj> list;
        if (!out.fSources(pObj, pVerb, list)) return 0;
        for (auto* p = list.pHead(); p; p = p->pNext) {
            if (fAppendOnce && pResult && pResult->Has(p->pItem))
                out.Count();
            else
                out.fAdd(p->pItem);
            if (out.fFull()) return out.iResult();
        }
    }
    return out.iResult();
}

int iIncomingTriples(JnObj* pObj, JnDepOutput& out, const std::function<bool(JnVerb*)>& test)
{
    if (out.fCancelled()) return 0;
    for (JnTripleChain* pLink = pObj->pkGetTripleChain(); pLink; pLink = pLink->pkGetNext()) {
        JnTriple* t = pLink->pkGetTriple();
        // The target is checked because a link in the chain need not have this object as its
        // target; the caller's test runs only on visible triples.
        if (!t || t->pobjGetTarget() != pObj || !t->fIsVisible(0, nullptr) || !test(t->pkGetVerb())) continue;
        if (!out.fAdd(t->pobjGetSource())) break;
    }
    return out.iResult();
}

// Scans the type's whole table, so the cost grows with the number of its objects, not with the
// matches. Qualifiers are compared by pointer.
int iNamedByQualifier(JnObj* pQualifier, JnObjType* pType, JnDepOutput& out)
{
    if (out.fCancelled() || !pType) return 0;
    for (JnObj* p : pType->Objects().Elements()) {
        if (!p->fIsStored() || p->pobjGetQualifierAsName() != pQualifier) continue;
        if (!out.fAdd(p)) break;
    }
    return out.iResult();
}
} // namespace JnDependency
