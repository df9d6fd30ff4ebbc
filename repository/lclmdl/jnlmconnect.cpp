// Connecting the objects and triples of the local model after they were read, the repair
// of triples held twice, and the optional load checks of surrogates and names.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytimelog.h"
#include "resources/ids/localmodel-files.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// The checks size their tables for one pass over a model.
constexpr size_t kSurrogateBuckets = 1023;
constexpr size_t kNameBuckets = 61;

// The callback gets the writable characters of a local copy, so the caller's text stays as it is.
void SetStatus(const std::string& strText)
{
    std::string str = strText;
    pkRepoCallbacks()->SetMDIChildStatusText(str.data());
}

// A display name kept apart from the shared buffer that the next name reuses.
std::string NameOf(JnObj* pObj)
{
    const char* psz = pObj ? pObj->pszName(nullptr, 0, nullptr) : nullptr;
    return psz ? psz : "";
}

bool SameName(const char* pszA, const char* pszB) { return RyStrCmpI(pszA, pszB) == 0; }

// A triple counts as stored for the surrogate check only with both its ends.
int StoredForCheck(JnObj* pObj)
{
    return pObj->fIsTriple() ? static_cast<JnTriple*>(pObj)->fIsAllStored() : pObj->fIsStored();
}

// The stored objects the scope scopes, each once, newest first as the chain holds them.
std::vector<JnObj*> StoredScopees(JnObj* pScope)
{
    std::vector<JnObj*> v;
    std::unordered_set<JnObj*> seen;
    // The chain can name an object more than once or one whose scope is now another, hence the
    // tests of scope and of the seen set. Unstored objects are left out.
    for (JnObjectChain* p = pScope->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* pObj = p->pkGetObj();
        if (pObj && pObj->pobjGetScope() == pScope && pObj->fIsStored() && seen.insert(pObj).second) v.push_back(pObj);
    }
    return v;
}

void LogDuplicate(JnObj* pObj, const char* pszFullName, JnObj* pOther)
{
    pkRepoCallbacks()->ErrorLog(kMsgNameDuplicated, pszFullName, static_cast<long>(pObj->surGetSurrogate()),
                                static_cast<long>(pOther->surGetSurrogate()));
}

// Library objects meet only those of their own group model, never the own model's.
bool SameGroupModel(JnObj* pA, JnObj* pB) { return pA->iGetGrpMdlId() == pB->iGetGrpMdlId(); }
bool SameType(JnObj* pA, JnObj* pB) { return pA->pkGetObjType() == pB->pkGetObjType(); }
} // namespace

// Connects the objects of every type but the triple types, then settles the triples held twice.
// The status text is set for the duration and emptied at the end.
void JnLocalMdl::Connect()
{
    RyTimeLogger timer("Connect - %s", Title());
    SetStatus(RyResText(kTxtSynchronizing));
    if (JnMetaData* pMeta = Meta()) {
        for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
            if (pType->fIsTriple()) continue;
            // Connecting may add local equivalents of library constants to a table.
            for (JnObj* pObj : pType->Objects().Elements()) pObj->Connect();
        }
    }
    FindDupTriples();
    SetStatus("");
}

// Leaves one stored triple where several share a surrogate but differ in change number: the one
// with the highest number. With changes 7 and then 9, the 7 is unstored and the 9 takes its place
// in the map; with 9 first, the 7 is unstored when it is met and never enters the map. Triples
// with equal change numbers are left alone.
void JnLocalMdl::FindDupTriples()
{
    if (!pk_TYPE_Triple) return;
    int fLog = GetDefault("Options", "Load checks", 0) != 0;
    std::unordered_map<LONG, JnTriple*> kept;
    for (JnObj* pObj : pk_TYPE_Triple->Objects().Elements()) {
        auto* pTriple = static_cast<JnTriple*>(pObj);
        LONG sur = pTriple->surGetSurrogate();
        auto it = kept.find(sur);
        if (it != kept.end() && it->second->rsurGetChangeNumber() != pTriple->rsurGetChangeNumber()) {
            JnTriple* pEarlier = it->second;
            bool fThisIsLater = pTriple->rsurGetChangeNumber() > pEarlier->rsurGetChangeNumber();
            JnTriple* pOlder = fThisIsLater ? pEarlier : pTriple;
            JnTriple* pLater = fThisIsLater ? pTriple : pEarlier;
            // The qualified call asks JnObj's own version, even if JnTriple overrides it. A later
            // triple that is itself not stored does not displace the older one.
            if (pLater->JnObj::fIsStored()) {
                // The name is taken while the triple is still stored.
                std::string strOlder = NameOf(pOlder);
                pOlder->UnStore();
                pOlder->SetSysModified();
                // emplace below does not overwrite an existing key, so the older triple must leave
                // the map for the later one to get in.
                if (pOlder == pEarlier) kept.erase(it);
                if (fLog)
                    pkRepoCallbacks()->ErrorLog(kMsgReplacedByLater, strOlder.c_str(), NameOf(pLater).c_str(),
                                                static_cast<long>(sur));
            }
        }
        if (pTriple->JnObj::fIsStored()) kept.emplace(sur, pTriple);
    }
}

// Looks for surrogates used by more than one object, across all types in a single table. With
// fFull zero only clashes between two stored objects are logged; otherwise those with deleted ones
// are logged as well.
void JnLocalMdl::CheckSurrogates(int fFull)
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return;
    std::unordered_map<LONG, JnObj*> table(kSurrogateBuckets);
    const std::string strActive = RyResText(kTxtActiveStatus), strDeleted = RyResText(kTxtDeletedStatus);
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
        for (JnObj* pObj : pType->Objects().Elements()) {
            auto [it, fNew] = table.emplace(pObj->surGetSurrogate(), pObj);
            if (fNew) continue;
            JnObj* pEntry = it->second;
            JnObj* pOther = pObj;
            int fEntryStored = StoredForCheck(pEntry);
            int fOtherStored = StoredForCheck(pOther);
            // The stored object takes over the table entry. Take deleted A, then stored B and C,
            // all with surrogate 12: B replaces A, so C is compared with B and reported even when
            // fFull is zero. Had A kept the entry, that clash would go unseen.
            if (!fEntryStored && fOtherStored) {
                std::swap(pEntry, pOther);
                std::swap(fEntryStored, fOtherStored);
                it->second = pEntry;
            }
            if (!fFull && !(fEntryStored && fOtherStored)) continue;
            std::string strEntry = NameOf(pEntry);
            pkRepoCallbacks()->ErrorLog(kMsgSameSurrogate, strEntry.c_str(),
                                        (fEntryStored ? strActive : strDeleted).c_str(), NameOf(pOther).c_str(),
                                        (fOtherStored ? strActive : strDeleted).c_str(),
                                        static_cast<long>(pObj->surGetSurrogate()));
        }
    }
}

// Starts from the stored objects without a scope, in types that do not demand one. Scoped objects
// are reached from there, as CheckNameClashes goes down into each object's scopees and triples.
void JnLocalMdl::CheckNames()
{
    JnMetaData* pMeta = Meta();
    if (!pMeta) return;
    for (JnObjType* pType = pMeta->Types(); pType; pType = pType->Next()) {
        if (pType->fIsTriple() || pType->MandatoryScope()) continue;
        std::vector<JnObj*> unscoped;
        for (JnObj* pObj : pType->Objects().Elements())
            if (!pObj->pobjGetScope() && pObj->fIsStored()) unscoped.push_back(pObj);
        CheckNameClashes(unscoped, SameGroupModel);
    }
}

// Within one scope, names clash only between objects of the same type.
void JnLocalMdl::CheckScopedNames(JnObj* pScope) { CheckNameClashes(StoredScopees(pScope), SameType); }

// Compares each object with the earlier ones in its hash bucket and then checks what lies beneath
// it. The table is local, so the recursion through CheckScopedNames never mixes the names of
// different scopes.
void JnLocalMdl::CheckNameClashes(const std::vector<JnObj*>& objects, bool (*pfnComparable)(JnObj*, JnObj*))
{
    std::unordered_map<LONG, std::vector<JnObj*>> table(kNameBuckets);
    for (JnObj* pObj : objects) {
        std::vector<JnObj*>& same = table[surJnGetNameHashKey(pObj->pszGetName())];
        for (JnObj* pEarlier : same) {
            // Different names can share a hash key, so the names themselves are compared too.
            if (!pfnComparable(pEarlier, pObj) || !SameName(pEarlier->pszGetName(), pObj->pszGetName())) continue;
            ReportNameClash(pObj, pEarlier);
            // One report per object is enough: three comparable objects of one name give two
            // reports, both against the first.
            break;
        }
        // A clashing object is still added and its contents are still checked.
        same.push_back(pObj);
        CheckScopedNames(pObj);
        CheckTriples(pObj);
    }
}

// Two objects of one name may also hold scopees of the same names, so the pair is compared one
// level down. That calls back here for each match, and the descent ends where no names match.
void JnLocalMdl::ReportNameClash(JnObj* pObj, JnObj* pOther)
{
    // Copied because pszGetFullName returns a buffer that its next call overwrites.
    std::string strName = pszGetFullName(pObj);
    LogDuplicate(pObj, strName.c_str(), pOther);
    CheckScopedNames(pObj, pOther);
}

void JnLocalMdl::CheckScopedNames(JnObj* pScope, JnObj* pOther)
{
    std::unordered_map<LONG, std::vector<JnObj*>> table(kNameBuckets);
    // The scopees of pOther are indexed by name key, and those of pScope are then looked up among
    // them.
    for (JnObj* pObj : StoredScopees(pOther)) table[surJnGetNameHashKey(pObj->pszGetName())].push_back(pObj);
    for (JnObj* pObj : StoredScopees(pScope)) {
        auto it = table.find(surJnGetNameHashKey(pObj->pszGetName()));
        if (it == table.end()) continue;
        for (JnObj* pCandidate : it->second) {
            if (pCandidate->pkGetObjType() != pObj->pkGetObjType() ||
                pCandidate->pobjGetScope() == pObj->pobjGetScope() ||
                !SameName(pCandidate->pszGetName(), pObj->pszGetName()))
                continue;
            ReportNameClash(pObj, pCandidate);
            // Each scopee is paired with the first match only.
            break;
        }
    }
}

// Looks for repeated triples of one object, verb by verb, and for verbs tagged as single that lead
// to several targets. A triple is an object with triples of its own, so the check recurses into
// each one.
void JnLocalMdl::CheckTriples(JnObj* pObj)
{
    if (!pObj || !pObj->fIsStored()) return;
    std::unordered_map<JnVerb*, std::vector<JnTriple*>> table(kNameBuckets);
    for (JnTriple* pTriple = pObj->pkGetTriples(); pTriple; pTriple = pTriple->pkNext()) {
        // An invisible triple is passed over together with the triples below it.
        if (!pTriple->fIsVisible(0, nullptr)) continue;
        JnVerb* pVerb = pTriple->pkGetVerb();
        std::vector<JnTriple*>& same = table[pVerb];
        // The target's name must be copied here, since the calls in the loop below refill the
        // shared buffer.
        std::string strTarget = pszGetFullName(pTriple->pobjGetTarget());
        JnContinGroup* pGroup = pVerb ? pVerb->ParentContGroup() : nullptr;
        bool fQualified = pGroup && pGroup->Qualifier();
        for (JnTriple* pEarlier : same) {
            bool fSameTarget = SameName(strTarget.c_str(), pszGetFullName(pEarlier->pobjGetTarget()));
            // For a TagOne verb a second target breaks the cardinality: A -> X and A -> Y is
            // logged as such, while A -> X twice goes on to be logged as a duplicate.
            if (pVerb && pVerb->TagOne() && !fSameTarget) {
                std::string strThis = pszGetFullName(pTriple);
                pkRepoCallbacks()->ErrorLog(kMsgCardinality, strThis.c_str(), pszGetFullName(pEarlier));
                break;
            }
            if (!fSameTarget) continue;
            // Where the verb's group has a qualifier, the same target may occur again under
            // another qualifier. Two triples to X qualified by P and Q are distinct, as are one
            // with and one without a qualifier; both by P, or both without, are duplicates.
            if (fQualified && !(pVerb && pVerb->TagOne())) {
                JnTriple* pQual = pTriple->pkFindQualTriple();
                JnTriple* pEarlierQual = pEarlier->pkFindQualTriple();
                if (pQual || pEarlierQual) {
                    if (!pQual || !pEarlierQual) continue;
                    std::string strQual = pszGetFullName(pQual->pobjGetTarget());
                    if (!SameName(strQual.c_str(), pszGetFullName(pEarlierQual->pobjGetTarget()))) continue;
                }
            }
            std::string strThis = pszGetFullName(pTriple);
            LogDuplicate(pTriple, strThis.c_str(), pEarlier);
            break;
        }
        // Added even after a report, so that later triples are compared with this one as well.
        same.push_back(pTriple);
        CheckTriples(pTriple);
    }
}

// Builds the name in m_strFullName, so the result holds only until the next call; keep a copy when
// two names are needed at once. Null or an unstored object gives an empty string. A library
// constant reads like "Type: Library/Name", one of the own model like "Type: Name", and any other
// object gives its pszName.
char* JnLocalMdl::pszGetFullName(JnObj* pObj)
{
    m_strFullName.Empty();
    if (pObj && pObj->fIsStored()) {
        if (pObj->fIsConstant()) {
            m_strFullName += pObj->pkGetObjType()->pszGetSimpleName();
            m_strFullName += ": ";
            if (pObj->fIsFromLibrary()) {
                m_strFullName += GetModelName(pObj->iGetGrpMdlId());
                m_strFullName += "/";
            }
            m_strFullName += pObj->pszGetName();
        } else {
            const char* psz = pObj->pszName(nullptr, 0, nullptr);
            m_strFullName += psz ? psz : "";
        }
    }
    return const_cast<char*>(m_strFullName.c_str());
}
