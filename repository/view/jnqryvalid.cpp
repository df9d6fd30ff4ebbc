// The triple checks shared by the semantics: duplicates, duplicate targets with and without
// qualifiers, and cycles of a verb through its object.
#include "repository/view/jnqryvalid.h"

#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/rycallbacks.h"

#include "resources/ids/entity.h"

#include <algorithm>
#include <cstdint>

namespace {
// The run-independent order of two targets: stored ones by surrogate, then virtual ones by name.
bool fTargetBefore(JnQryObj* a, JnQryObj* b)
{
    JnObj* pa = a ? a->pobjGetReal() : nullptr;
    JnObj* pb = b ? b->pobjGetReal() : nullptr;
    // The surrogates compare as unsigned, so one with the high bit set sorts after the small ones,
    // not before them.
    if (pa && pb) return static_cast<uint32_t>(pa->surGetSurrogate()) < static_cast<uint32_t>(pb->surGetSurrogate());
    if (pa || pb) return pa != nullptr;
    // A null target sorts after a non-null one, and two null ones count as equal, as the sort
    // needs from a strict order.
    if (!a || !b) return a != nullptr;
    // The first name is copied before the second is asked for, so the comparison holds even if
    // both calls return the same buffer.
    std::string strA = a->pszGetCompUniqueName(nullptr, 0, 0);
    return strA < b->pszGetCompUniqueName(nullptr, 0, 0);
}

// The qualifier verb of a verb, or null.
JnVerb* pkQualifierVerb(JnVerb* pVerb) { return pVerb ? pVerb->Qualifier() : nullptr; }
} // namespace

void JnRemoveQueryTriplesWithErrors(JnContainer<JnQryTrp>& triples)
{
    JnIterator<JnQryTrp> it(triples);
    while (it.Walk())
        if (it.Data()->iGetFlag()) it.Remove();
}

void JnMarkQueryTripleError(JnQryTrp* pTriple, int iMsgId, int fReport)
{
    if (!iMsgId || !pTriple) return;
    // The mark is set whether or not the caller reports, because JnRemoveQueryTriplesWithErrors
    // later sorts out the triples by it.
    pTriple->SetFlag(iMsgId);
    if (fReport && pkRepoCallbacks()) pkRepoCallbacks()->ErrorLog(iMsgId, pTriple->pszGetCompUniqueName(nullptr, 0, 0));
}

void JnMarkDuplicateQueryTriples(int* pfError, JnContainer<JnQryTrp>& triples, int iMsgId, int fReport)
{
    if (triples.iGetLength() < 2) return;
    if (pfError) *pfError = 1;
    JnIterator<JnQryTrp> it(triples);
    // This step passes over the first triple, which stays unmarked as the one to keep. Of three
    // triples, the second and third are marked.
    it.Walk();
    while (it.Walk()) JnMarkQueryTripleError(it.Data(), iMsgId, fReport);
}

void JnGroupQueryTriplesByTarget(JnContainer<JnQryTrp>& triples, JnQryTrpGroups& groups)
{
    groups.clear();
    std::vector<JnQryObj*> targets;
    // Targets are told apart by pointer. targets and groups grow together, so an index found in
    // the one serves the other; triples without a target share a group.
    for (JnQryTrp* t : triples) {
        auto at = std::find(targets.begin(), targets.end(), t->pkGetTarget());
        if (at == targets.end()) {
            targets.push_back(t->pkGetTarget());
            groups.push_back(std::make_unique<JnContainer<JnQryTrp>>());
            groups.back()->AddToTail(t);
        } else {
            groups[static_cast<size_t>(at - targets.begin())]->AddToTail(t);
        }
    }
    // Indexes are sorted instead of the groups, because the comparison needs targets[i] for
    // groups[i] and moving only one of the two would break the pairing.
    std::vector<size_t> order(groups.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t i, size_t j) { return fTargetBefore(targets[i], targets[j]); });
    JnQryTrpGroups sorted;
    for (size_t i : order) sorted.push_back(std::move(groups[i]));
    groups = std::move(sorted);
}

void JnMarkDuplicateTargetTriples(int* pfError, JnContainer<JnQryTrp>& triples, int iMsgId, int fReport)
{
    if (!triples.iGetLength()) return;
    JnQryTrpGroups groups;
    JnGroupQueryTriplesByTarget(triples, groups);
    for (auto& pGroup : groups) JnMarkDuplicateQueryTriples(pfError, *pGroup, iMsgId, fReport);
}

void JnMarkDuplicateQualifiedTriples(int* pfError, JnContainer<JnQryTrp>& triples, int iMsgId, int fReport)
{
    if (!triples.iGetLength()) return;
    // The head's verb stands for the whole list, so the caller must pass triples of a single verb.
    JnVerb* pQualifier = pkQualifierVerb(triples.PeekHead()->pkGetVerb());
    JnQryTrpGroups groups;
    JnGroupQueryTriplesByTarget(triples, groups);
    for (auto& pGroup : groups) {
        if (pGroup->iGetLength() < 2) continue;
        JnContainer<JnQryTrp> qualifiers;
        // The qualifier triples of the whole group are pooled and grouped by their own target.
        // With T1 under Q1, T2 under Q1 and Q2, and T3 under Q2, the group of Q1 marks T2 and the
        // group of Q2 marks T3.
        for (JnQryTrp* t : *pGroup) {
            JnContainer<JnQryTrp> own;
            t->iQueryTriples(own, pQualifier, 0, 0);
            JnRemoveQueryTriplesWithErrors(own);
            qualifiers.CopyContainer(own);
        }
        JnQryTrpGroups byQualifier;
        JnGroupQueryTriplesByTarget(qualifiers, byQualifier);
        for (auto& pSame : byQualifier) {
            JnContainer<JnQryTrp> sources(1);
            // The pooled triples were queried from the triples of the group, so their source is
            // such a triple, and the cast leads back to the one to mark.
            for (JnQryTrp* q : *pSame) sources.AddToTail(static_cast<JnQryTrp*>(q->pkGetSource()));
            JnMarkDuplicateQueryTriples(pfError, sources, iMsgId, fReport);
        }
    }
}

int JnQueryValidTriples(int* pfError, JnContainer<JnQryTrp>& triples, JnQryObj* pObj, JnVerb* pVerb, int fReport)
{
    // Emptying comes before the null test, so a null object leaves an empty list and not the
    // results of an earlier call; the loop below reuses its work list on this ground.
    triples.FlushElems();
    if (!pObj) return 0;
    int n = pObj->iQueryTriples(triples, pVerb, 0, 0);
    if (pVerb && pVerb->TagOne()) {
        JnMarkDuplicateQueryTriples(pfError, triples, kMsgSingularDuplication, fReport);
        return n;
    }
    JnVerb* pQualifier = pkQualifierVerb(pVerb);
    if (!pQualifier) {
        JnMarkDuplicateTargetTriples(pfError, triples, kMsgPropertyDuplication, fReport);
        return n;
    }
    // A triple counts as qualified only if a qualifier without a mark is left. Two plain triples
    // to A are duplicates, but a plain one and one under Q1 are not, since the two lists are
    // checked apart.
    JnContainer<JnQryTrp> qualified, unqualified, work;
    for (JnQryTrp* t : triples) {
        JnQueryValidTriples(pfError, work, t, pQualifier, fReport);
        JnRemoveQueryTriplesWithErrors(work);
        (work.iGetLength() ? qualified : unqualified).AddToTail(t);
    }
    JnMarkDuplicateTargetTriples(pfError, unqualified, kMsgPropertyDuplication, fReport);
    JnMarkDuplicateQualifiedTriples(pfError, qualified, kMsgPropertyDuplication, fReport);
    return n;
}

std::string JnJoinTripleNames(JnContainer<JnQryTrp>& triples)
{
    std::string str;
    for (JnQryTrp* t : triples) {
        if (!str.empty()) str += ", ";
        str += t->pszGetCompUniqueName(nullptr, 0, 0);
    }
    return str;
}

void JnValidateTripleCircularity(int* pfError, JnQryObj* pObj, JnVerb* pVerb, int fReport)
{
    // A chain can only go on if the verb leads from the object's type back to that same type.
    if (!pObj || !pVerb || pObj->pkGetType() != pVerb->pkGetSourceType() ||
        pObj->pkGetType() != pVerb->pkGetTargetType())
        return;
    JnContainer<JnQryTrp> triples;
    pObj->iQueryTriples(triples, pVerb, 0, 0);
    JnQryTrpGroups groups;
    JnGroupQueryTriplesByTarget(triples, groups);
    for (auto& pGroup : groups) {
        JnQryTrp* pHead = pGroup->PeekHead();
        if (pHead->pkGetTarget() == pObj) {
            JnMarkQueryTripleError(pHead, kMsgPropertyCircularity, fReport);
            // The head was marked and logged above; the whole group gets the mark here without
            // further log entries.
            for (JnQryTrp* t : *pGroup) t->SetFlag(kMsgPropertyCircularity);
            if (pfError) *pfError = 1;
            continue;
        }
        JnContainer<JnQryTrp> chain;
        chain.AddToTail(pHead);
        JnFindTripleCycle(pfError, *pGroup, chain, fReport);
    }
}

void JnFindTripleCycle(int* pfError, JnContainer<JnQryTrp>& group, JnContainer<JnQryTrp>& chain, int fReport)
{
    JnQryTrp* pFirst = chain.PeekHead();
    JnQryTrp* pLast = chain.PeekTail();
    if (!pFirst || !pLast) return;
    JnQryObj* pOrigin = pFirst->pkGetSource();
    JnContainer<JnQryObj> visited;
    // The origin and the targets already on the chain are not entered again, which ends the
    // recursion when the triples loop without reaching the origin, as in A to B to C to B.
    visited.AddToTail(pOrigin);
    for (JnQryTrp* t : chain) visited.AddToTail(t->pkGetTarget());
    JnQryObj* pFrom = pLast->pkGetTarget();
    if (!pFrom) return;
    JnContainer<JnQryTrp> next;
    pFrom->iQueryTriples(next, pFirst->pkGetVerb(), 0, 0);
    JnQryTrpGroups groups;
    JnGroupQueryTriplesByTarget(next, groups);
    for (auto& pGroup : groups) {
        JnQryTrp* pHead = pGroup->PeekHead();
        JnQryObj* pTarget = pHead->pkGetTarget();
        if (pTarget == pOrigin) {
            // For A to B to C to A the chain holds A to B and B to C when A turns up, so the log
            // names these two and not the closing triple.
            if (fReport && pkRepoCallbacks())
                pkRepoCallbacks()->ErrorLog(kMsgPropertyCircularity, JnJoinTripleNames(chain).c_str());
            // The marks go to the origin's triples that the search started from, not to those
            // further along the cycle.
            for (JnQryTrp* t : group) t->SetFlag(kMsgPropertyCircularity);
            if (pfError) *pfError = 1;
        } else if (!visited.Has(pTarget)) {
            chain.AddToTail(pHead);
            JnFindTripleCycle(pfError, group, chain, fReport);
            // Taking the triple off again restores the chain for the next group, which would
            // otherwise report a path it does not follow.
            chain.Remove(pHead);
        }
    }
}
