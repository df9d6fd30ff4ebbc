// Merging the trees and overrides that inheriting functions add to an inherited diagram.
#include "actiondiagram/query/jnadmerge.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adreport.h"

#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rycp1252.h"
#include "resources/ids/adstore.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace {
// The cast is unchecked, so the block must be an edit, pre or post point.
JnADExitPoint* Point(JnADBlock* p) { return static_cast<JnADExitPoint*>(p); }

JnObj* pobjOwner(JnADBlock* p) { return p->rkParentFunc(); }

std::string strName(JnObj* pObj)
{
    char sz[JnObj::kNameBufLen] = "";
    if (pObj) pObj->pszName(sz, 0, nullptr);
    return sz;
}

// The name as a key that ignores case.
std::string strKey(const RyString& str)
{
    std::string s = str.c_str();
    for (char& c : s) c = static_cast<char>(RyCharLower(static_cast<unsigned char>(c)));
    return s;
}

// The valid edit, pre and post points under the tree, in tree order; those that cannot take
// statements (no current record, commented out themselves or in effect through their parent
// or anchor) last.
std::vector<JnADBlock*> PointsToProcess(const std::vector<JnADBlock*>& points)
{
    // A tree can be taken once, so the points handled first win it. Putting the commented-out ones
    // last lets a live point of the same name have the statements; within both groups the tree
    // order is kept.
    std::vector<JnADBlock*> front, back;
    for (JnADBlock* p : points) {
        if (!p->rfValid()) continue;
        const int fLate = !p->pkGetCurrentRecord() || p->fIsRem() ||
                          (p->rpkParent() && p->rpkParent()->fIsRemEffective()) ||
                          (p->rpkAnchor() && p->rpkAnchor()->fIsRemEffective());
        (fLate ? back : front).push_back(p);
    }
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

std::vector<JnADBlock*> PointsUnder(JnADBlock* pTree)
{
    JnContainer<JnADBlock> found;
    pTree->FindAllComponents(found, BLK_ANYPOINT, 0);
    return std::vector<JnADBlock*>(found.begin(), found.end());
}

// The children of one block put under another, ahead of the children it has.
void MoveChildrenAhead(JnADBlock* pFrom, JnADBlock* pTo)
{
    // Both child lists are copied first, because removing a child changes the list being walked.
    // With a and b in one block and x in the other, all three are removed and then inserted as a,
    // b, x.
    std::vector<JnADBlock*> order(pFrom->rkGetChildren().begin(), pFrom->rkGetChildren().end());
    const std::vector<JnADBlock*> existing(pTo->rkGetChildren().begin(), pTo->rkGetChildren().end());
    for (JnADBlock* p : order) pFrom->RemoveChild(p);
    for (JnADBlock* p : existing) pTo->RemoveChild(p);
    order.insert(order.end(), existing.begin(), existing.end());
    for (JnADBlock* p : order) pTo->InsertBlock(3, p);
}

// The added trees, indexed by kind and name and by kind and home identity.
class AddedTrees {
public:
    explicit AddedTrees(JnContainer<JnADBlock>& trees) : m_trees(trees.begin(), trees.end())
    {
        m_fLive.assign(m_trees.size(), 1);
        for (size_t i = 0; i < m_trees.size(); ++i) {
            JnADExitPoint* p = Point(m_trees[i]);
            const int iKind = p->eGetKind();
            m_byName[{iKind, strKey(p->rstrName())}].push_back(i);
            // The home identity is the origin number and function stored in the tree. Gather
            // compares it with a point's own local surrogate and owner, which finds the point even
            // after it was renamed.
            m_byHome[{iKind, p->rsurOrigin(), p->rpobjOriginFunction()}].push_back(i);
        }
        m_iLeft = static_cast<int>(m_trees.size());
    }
    int iLeft() const { return m_iLeft; }
    // The trees of the point's kind matched to it, walking from the end of the list: by
    // name, or by home identity unless a tree of that name was gathered already.
    std::vector<size_t> Gather(JnADBlock* pPoint)
    {
        const int iKind = pPoint->eGetKind();
        // Descending order makes the last tree in the list come first, and the set drops the
        // repeat when a tree matches by both name and home.
        std::set<size_t, std::greater<>> candidates;
        for (size_t i : m_byName[{iKind, strKey(Point(pPoint)->rstrName())}])
            if (m_fLive[i]) candidates.insert(i);
        for (size_t i : m_byHome[{iKind, pPoint->rsurLocalSur(), pobjOwner(pPoint)}])
            if (m_fLive[i]) candidates.insert(i);
        const std::string strPoint = strKey(Point(pPoint)->rstrName());
        std::vector<size_t> gathered;
        std::set<std::string> names;
        for (size_t i : candidates) {
            const std::string strTree = strKey(Point(m_trees[i])->rstrName());
            // Trees bearing the point's own name all pass; of those found by home under another
            // name, the first one per name passes. For a point "Init" with the candidates 7
            // "init", 4 "Old" and 2 "old", the result is 7 and 4.
            if (strTree != strPoint && names.count(strTree)) continue;
            gathered.push_back(i);
            names.insert(strTree);
        }
        return gathered;
    }
    JnADBlock* pkAt(size_t i) const { return m_trees[i]; }
    void Take(size_t i)
    {
        // The indexes still list a taken tree, and this mark is what keeps Gather from reading it
        // once the merge has deleted it.
        m_fLive[i] = 0;
        --m_iLeft;
    }
    // What was not taken, in the list's order.
    std::vector<JnADBlock*> Left() const
    {
        std::vector<JnADBlock*> out;
        for (size_t i = 0; i < m_trees.size(); ++i)
            if (m_fLive[i]) out.push_back(m_trees[i]);
        return out;
    }

private:
    std::vector<JnADBlock*> m_trees;
    std::vector<char> m_fLive;
    std::map<std::pair<int, std::string>, std::vector<size_t>> m_byName;
    std::map<std::tuple<int, LONG, JnObj*>, std::vector<size_t>> m_byHome;
    int m_iLeft = 0;
};

// Gives the slot of a point in a name group and its place in the sort: edit point, pre point, post
// point.
int iKindOrder(int iKind) { return iKind == BLK_EXITPOINT ? 0 : iKind == BLK_PREPOINT ? 1 : 2; }

// A point of the kind with the name and home of another, inherited and commented out.
JnADBlock* pkNewPointLike(int iKind, JnADBlock* pLike, JnObj* pFunction, JnADBlock* pRoot)
{
    JnADBlock* p = JnADBlock::pkNewBlock(iKind, 1, pRoot, pFunction, pLike->pkGetWindow(), 1, pobjOwner(pLike));
    Point(p)->rstrName() = Point(pLike)->rstrName();
    Point(p)->rpobjOriginFunction() = Point(pLike)->rpobjOriginFunction();
    Point(p)->rsurOrigin() = Point(pLike)->rsurOrigin();
    return p;
}

// The function's own trees that matched no point: each name group with statements becomes a
// commented-out pre point, edit point and post point at the end of the diagram.
std::vector<JnADBlock*> PlaceUnmatched(JnObj* pFunction, std::vector<JnADBlock*> own, JnADBlock* pRoot)
{
    // Sorting by name without regard to case brings each group together, which the loop below
    // relies on. Being stable, it keeps the list order among trees of the same name and kind.
    std::stable_sort(own.begin(), own.end(), [](JnADBlock* a, JnADBlock* b) {
        const int iCmp = RyStrCmpI(Point(a)->rstrName().c_str(), Point(b)->rstrName().c_str());
        return iCmp != 0 ? iCmp < 0 : iKindOrder(a->eGetKind()) < iKindOrder(b->eGetKind());
    });
    std::vector<JnADBlock*> kept;
    for (size_t i = 0; i < own.size();) {
        size_t j = i;
        JnADBlock* members[3] = {};
        int fLive = 0;
        while (j < own.size() && RyStrCmpI(Point(own[j])->rstrName().c_str(), Point(own[i])->rstrName().c_str()) == 0) {
            JnADBlock*& rSlot = members[iKindOrder(own[j]->eGetKind())];
            // The first tree of a kind represents the group; further ones are handed back as kept.
            // Their statements still count for fLive.
            if (!rSlot) rSlot = own[j];
            fLive = fLive || own[j]->fHasLiveChildren();
            ++j;
        }
        // A group without live statements is not shown in the diagram, but its trees are handed
        // back so that the caller does not lose them.
        if (!fLive) {
            kept.insert(kept.end(), own.begin() + static_cast<std::ptrdiff_t>(i),
                        own.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
            continue;
        }
        for (size_t k = i; k < j; ++k) {
            JnADBlock* p = own[k];
            if (p != members[iKindOrder(p->eGetKind())]) kept.push_back(p);
        }
        // The group has at least one tree, so this is not null; it lends its name and home to the
        // points that have to be created.
        JnADBlock* pAny = members[0] ? members[0] : members[1] ? members[1] : members[2];
        // Insertion order differs from the slot order: the pre point goes in ahead of the edit
        // point. For a group that has just a post point "Load" with statements, a new pre point
        // and edit point are inserted, then the post point, and one message is reported.
        const int aiKinds[3] = {BLK_PREPOINT, BLK_EXITPOINT, BLK_POSTPOINT};
        for (int iKind : aiKinds) {
            JnADBlock*& rMember = members[iKindOrder(iKind)];
            const int fExisted = rMember != nullptr;
            if (!rMember) rMember = pkNewPointLike(iKind, pAny, pFunction, pRoot);
            rMember->rfInherited() = 1;
            rMember->SetRem(1);
            pRoot->InsertBlock(3, rMember);
            if (fExisted && rMember->fHasLiveChildren()) {
                char szText[1024] = "";
                rMember->pszGetStatementText(szText, sizeof szText);
                // Reported for points that came with statements; the created ones are empty and
                // merely complete the group.
                fADErrorLog(pFunction, rMember, kMsgUnmatchedPoint, szText, Point(rMember)->rstrName().c_str());
            }
        }
        i = j;
    }
    return kept;
}
} // namespace

void ADMergeAddedTrees(JnObj* pFunction, JnContainer<JnADBlock>* pAdded, JnADBlock* pRoot)
{
    if (!pAdded || pAdded->iGetLength() == 0 || !pRoot) return;
    // Works on a copy of the pointers. The container itself is left alone until the end, when it
    // is emptied and refilled.
    AddedTrees added(*pAdded);
    std::vector<JnADBlock*> points = PointsToProcess(PointsUnder(pRoot));
    // Points inside trees that have just been placed. They form the next round, so a tree can land
    // in a point that another added tree brought in. A round needs newly placed trees to produce
    // further points, and a tree is placed once, so the loop ends.
    std::vector<JnADBlock*> more;
    size_t next = 0;
    while (added.iLeft() > 0) {
        if (next >= points.size()) {
            if (more.empty()) break;
            points = PointsToProcess(more);
            more.clear();
            next = 0;
            continue;
        }
        JnADBlock* pPoint = points[next++];
        const int fEditPoint = pPoint->eGetKind() == BLK_EXITPOINT;
        std::unordered_set<JnObj*> handedBy;
        JnObj* pShown = nullptr;
        for (size_t i : added.Gather(pPoint)) {
            JnADBlock* pTree = added.pkAt(i);
            JnObj* pTreeOwner = pobjOwner(pTree);
            // A pre or post point collects statements from several functions, but one tree from
            // each. A second tree of the same owner stays available for another point.
            if (!fEditPoint && !handedBy.insert(pTreeOwner).second) continue;
            // An edit point shows the statements of one function. Once a tree with live statements
            // has been placed, later ones are reported as hidden if they have any themselves, and
            // remain untaken.
            if (fEditPoint && pShown) {
                if (pTree->fHasLiveChildren())
                    fADErrorLog(pFunction, nullptr, kMsgEditPointHidden, Point(pPoint)->rstrName().c_str(),
                                strName(pTreeOwner).c_str(), strName(pShown).c_str());
                continue;
            }
            added.Take(i);
            // Must run before the children are moved, since that empties the list walked here.
            // Points owned by the function itself are left out and receive no trees.
            for (JnADBlock* pChild : pTree->rkGetChildren()) {
                if (!pChild->fIsOk()) continue;
                for (JnADBlock* p : PointsUnder(pChild))
                    if (pobjOwner(p) != pFunction) more.push_back(p);
            }
            // A tree without live statements does not claim the edit point, so the next one can
            // still be shown.
            if (fEditPoint && pTree->fHasLiveChildren()) pShown = pTreeOwner;
            // Gather runs from the end of the list and each tree goes ahead of what is there, so
            // the list order is restored. With trees 2 and 5 for one pre point, 5 is placed first
            // and 2 then goes ahead of it. The emptied tree is deleted without its former
            // children.
            MoveChildrenAhead(pTree, pPoint);
            delete pTree;
        }
    }
    std::vector<JnADBlock*> own;
    for (JnADBlock* pTree : added.Left()) {
        // Unplaced trees of ancestors are dropped from this view of the diagram. The function's
        // own are kept, because they are its own contribution.
        if (pobjOwner(pTree) == pFunction)
            own.push_back(pTree);
        else
            delete pTree;
    }
    // The list may still point to deleted trees, so it is emptied before the kept ones go back.
    // What remains in it is exactly what PlaceUnmatched did not put into the diagram.
    pAdded->FlushElems();
    for (JnADBlock* p : PlaceUnmatched(pFunction, own, pRoot)) pAdded->AddToTail(p);
}

namespace {
using OverrideKey = std::pair<LONG, JnObj*>;

// An override's block carries the number of the statement it overrides, which is unique just
// within its function; the origin function completes the key.
OverrideKey KeyOf(JnADOverride* p) { return {p->pBlock->rsurLocalSur(), p->pOrigin}; }

// A call to a stored function, or an instruction naming a stored object.
int fNamesStoredObject(JnADBlock* pBlock)
{
    if (pBlock->eGetKind() == BLK_FUNCTIONCALL) {
        auto* pCall = static_cast<JnADFunctionCall*>(pBlock);
        // The base called function stands in when the call has no called function of its own.
        JnObj* pCalled = pCall->pobjGetCalled() ? pCall->pobjGetCalled() : pCall->pobjGetBaseCalled();
        return pCalled && pCalled->fIsStored();
    }
    if (pBlock->eGetKind() != BLK_INSTRUCTION) return 0;
    JnContainer<JnObj> objects;
    pBlock->GetReferencedObjects(objects);
    // The first referenced object decides; an instruction that names none gives 0.
    JnObj* pNamed = objects.PeekHead();
    return pNamed && pNamed->fIsStored();
}

void DeleteOverride(JnADOverride* p)
{
    delete p->pBlock;
    delete p;
}

// The blocks of a kind in the structure, valid ones inside valid blocks first.
std::vector<JnADBlock*> BlocksOfKind(JnADBlock* pRoot, int iKind)
{
    JnContainer<JnADBlock> found;
    pRoot->FindAllComponents(found, static_cast<BlockType>(iKind), 0);
    std::vector<JnADBlock*> valid, other;
    for (JnADBlock* p : found) {
        // One invalid ancestor is enough to put a block among the others. Callers that take the
        // first match therefore prefer a block in a valid part of the diagram.
        int fValid = p->rfValid();
        for (JnADBlock* q = p->rpkParent(); fValid && q; q = q->rpkParent()) fValid = q->rfValid();
        (fValid ? valid : other).push_back(p);
    }
    valid.insert(valid.end(), other.begin(), other.end());
    return valid;
}

// The library functions whose statements were numbered anew, by number within the library
// model (alias 95): the old and new numbers of each list and whether an entry is marked.
struct LibraryRenumbering {
    int32_t iNumber;
    std::vector<std::vector<std::pair<LONG, int>>> lists;
};
// In the first list an override on 1486 is moved to the next number because that entry is marked,
// while those on 2973 and 3158 are copied and also stay where they are.
const LibraryRenumbering kLibraryRenumberings[] = {
    {2000, {{{1486, 1}, {2973, 0}, {3158, 0}, {5504, 0}}}},
    {1717, {{{518, 0}, {1113, 0}}}},
    {3936, {{{39, 0}, {2976, 0}}}},
    {5270, {{{84, 0}, {6785, 0}}, {{105, 0}, {6797, 0}}}},
};
constexpr int32_t kLibraryAlias = 95;
} // namespace

void ADRenumberLibraryOverrides(JnObj* pFunction, JnContainer<JnADOverride>* pOverrides, JnADBlock* pRoot)
{
    if (!pOverrides || !pRoot) return;
    std::vector<JnADBlock*> inherited;
    for (int iKind : {BLK_FUNCTIONCALL, BLK_INSTRUCTION})
        for (JnADBlock* p : BlocksOfKind(pRoot, iKind))
            if (p->fIsInherited()) inherited.push_back(p);
    for (const LibraryRenumbering& library : kLibraryRenumberings) {
        // The alias fills the top byte and the number the lower 24 bits: 95 and 2000 give
        // 0x5F0007D0, or 1593837520.
        const LONG surAncestor = (kLibraryAlias << 24) | library.iNumber;
        std::set<LONG> numbers;
        JnObj* pAncestor = nullptr;
        for (JnADBlock* p : inherited)
            if (pobjOwner(p) && pobjOwner(p)->surGetSurrogate() == surAncestor) {
                pAncestor = pobjOwner(p);
                numbers.insert(p->rsurLocalSur());
            }
        if (!pAncestor) continue;
        for (const auto& list : library.lists) {
            const int n = static_cast<int>(list.size());
            // The last number of the list that the inherited diagram really contains; later
            // entries are ignored.
            int iLast = -1;
            for (int i = 0; i < n; ++i)
                if (numbers.count(list[static_cast<size_t>(i)].first)) iLast = i;
            if (iLast < 0) continue;
            // Goes back over entries that are in the diagram or marked. With 3158 and 5504 present
            // the range is those two, as 2973 is neither. With just 2973 present the range is 1486
            // to 2973, since 1486 is marked.
            int iFirst = iLast;
            while (iFirst > 0 && (numbers.count(list[static_cast<size_t>(iFirst - 1)].first) ||
                                  list[static_cast<size_t>(iFirst - 1)].second))
                --iFirst;
            // A single entry has no following number to carry an override to.
            if (iLast - iFirst < 1) continue;
            // Per owning function, the override of each entry and flag.
            std::map<JnObj*, std::vector<std::array<JnADOverride*, 2>>> groups;
            for (JnADOverride* p : *pOverrides) {
                if (p->pOrigin != pAncestor) continue;
                for (int i = iFirst; i <= iLast; ++i)
                    if (p->pBlock->rsurLocalSur() == list[static_cast<size_t>(i)].first) {
                        auto& entries = groups[p->pFunction];
                        entries.resize(static_cast<size_t>(n));
                        // Slot 0 holds the entry with fOverride set and slot 1 the one without.
                        // Slots not filled stay null, because resize value-initialises the arrays.
                        entries[static_cast<size_t>(i)][p->fOverride ? 0 : 1] = p;
                    }
            }
            for (auto& [pOwner, entries] : groups)
                for (int i = iFirst; i < iLast; ++i) {
                    auto& here = entries[static_cast<size_t>(i)];
                    auto& there = entries[static_cast<size_t>(i + 1)];
                    // A statement that already has an override of either sort keeps it and
                    // receives nothing from the one before.
                    if (there[0] || there[1]) continue;
                    const LONG surNext = list[static_cast<size_t>(i + 1)].first;
                    for (int iFlag = 0; iFlag < 2; ++iFlag) {
                        JnADOverride* p = here[static_cast<size_t>(iFlag)];
                        if (!p) continue;
                        if (list[static_cast<size_t>(i)].second) {
                            // A marked number is given up: the same override is renumbered, and no
                            // copy is made.
                            p->pBlock->rsurLocalSur() = surNext;
                            there[static_cast<size_t>(iFlag)] = p;
                            continue;
                        }
                        JnADBlock* pCopy = p->pBlock->pkDeepCopy();
                        pCopy->rsurLocalSur() = surNext;
                        auto* pNew = new JnADOverride{pFunction, pCopy, p->pOrigin, p->lReserved, p->fOverride};
                        pOverrides->AddToTail(pNew);
                        // Filling the slot lets the next pass of the loop carry the override
                        // further. With all numbers of the first list in range, one on 2973 is
                        // copied to 3158 and from there to 5504.
                        there[static_cast<size_t>(iFlag)] = pNew;
                    }
                }
        }
    }
}

void ADMergeOverrides(JnObj* pFunction, JnContainer<JnADOverride>* pOverrides, JnADBlock* pRoot)
{
    if (!pOverrides || pOverrides->iGetLength() == 0 || !pRoot) return;
    // Has to come before the sort and the grouping, since it changes the numbers both depend on
    // and adds new entries.
    ADRenumberLibraryOverrides(pFunction, pOverrides, pRoot);
    std::vector<JnADOverride*> sorted(pOverrides->begin(), pOverrides->end());
    // Puts entries of one kind next to each other, so that the loop below can take a kind at a
    // time, and leaves those for the same statement in lReserved order.
    std::stable_sort(sorted.begin(), sorted.end(), [](JnADOverride* a, JnADOverride* b) {
        return std::make_tuple(static_cast<int>(a->pBlock->eGetKind()), a->pBlock->rsurLocalSur(), a->lReserved) <
               std::make_tuple(static_cast<int>(b->pBlock->eGetKind()), b->pBlock->rsurLocalSur(), b->lReserved);
    });
    std::vector<JnADOverride*> aside;
    for (size_t i = 0; i < sorted.size();) {
        const int iKind = sorted[i]->pBlock->eGetKind();
        std::map<OverrideKey, std::vector<JnADOverride*>> run;
        for (; i < sorted.size() && sorted[i]->pBlock->eGetKind() == iKind; ++i)
            run[KeyOf(sorted[i])].push_back(sorted[i]);
        for (JnADBlock* pBlock : BlocksOfKind(pRoot, iKind)) {
            if (!pBlock->fIsInherited()) continue;
            auto it = run.find({pBlock->rsurLocalSur(), pobjOwner(pBlock)});
            if (it == run.end()) continue;
            // The whole group goes to the first inherited block with its key. Erasing it then
            // keeps a second block with the same key from holding the same pointers; BlocksOfKind
            // lists valid blocks first, so they have precedence.
            for (JnADOverride* p : it->second) pBlock->rkGetOverrides().AddToTail(p);
            run.erase(it);
        }
        for (auto& [key, list] : run) aside.insert(aside.end(), list.begin(), list.end());
    }
    // The map grouped the entries by origin, which can break the lReserved order between origins.
    // If two origins share a number and hold 1, 3 and 2, the entries arrive as 1, 3, 2 and leave
    // as 1, 2, 3.
    std::stable_sort(aside.begin(), aside.end(), [](JnADOverride* a, JnADOverride* b) {
        return std::make_tuple(static_cast<int>(a->pBlock->eGetKind()), a->pBlock->rsurLocalSur(), a->lReserved) <
               std::make_tuple(static_cast<int>(b->pBlock->eGetKind()), b->pBlock->rsurLocalSur(), b->lReserved);
    });

    std::vector<JnADOverride*> kept;
    std::map<OverrideKey, JnADBlock*> holders;
    std::vector<JnADBlock*> holderOrder;
    for (JnADOverride* p : aside) {
        // From here an override ends in one place: deleted, in a block's own list, or in kept. An
        // ancestor's unmatched override is deleted, while the function's own are its contribution
        // and are shown or kept.
        if (static_cast<JnObj*>(pobjOwner(p->pBlock)) != pFunction) {
            DeleteOverride(p);
            continue;
        }
        // Not shown in the diagram, but handed back to the caller's list rather than lost.
        if (!p->pBlock->rfValid() || !fNamesStoredObject(p->pBlock)) {
            kept.push_back(p);
            continue;
        }
        auto it = holders.find(KeyOf(p));
        if (p->fOverride) {
            if (it != holders.end()) {
                // A holder for this statement exists already, so a second entry with fOverride set
                // is dropped.
                DeleteOverride(p);
                continue;
            }
            JnADBlock* pHolder = p->pBlock->pkDeepCopy();
            pRoot->InsertBlock(3, pHolder);
            // Set after the insertion, so that the holder ends up with the identity of the missing
            // statement whatever InsertBlock gave it. It then looks like an inherited statement
            // that is commented out.
            pHolder->rsurLocalSur() = p->pBlock->rsurLocalSur();
            pHolder->rkParentFunc() = p->pOrigin;
            pHolder->rfInherited() = 1;
            pHolder->SetRem(1);
            pHolder->rkGetOverrides().AddToTail(p);
            holders[KeyOf(p)] = pHolder;
            holderOrder.push_back(pHolder);
        } else if (it != holders.end()) {
            // An entry without fOverride joins a holder made earlier in the sorted order; if none
            // has been made by then, it goes to kept.
            it->second->rkGetOverrides().AddToTail(p);
        } else {
            kept.push_back(p);
        }
    }
    for (JnADBlock* pHolder : holderOrder) {
        // A holder with such an entry stays in the diagram with its overrides and is reported, so
        // that the user sees the statement whose original is gone.
        if (pHolder->pkGetOverrideEntry(0)) {
            char szText[1024] = "";
            pHolder->pszGetStatementText(szText, sizeof szText);
            fADErrorLog(pFunction, pHolder, kMsgUnmatchedOverride, szText);
            continue;
        }
        // Otherwise the holder is undone. Its overrides move to kept and its list is emptied
        // before the delete, so that the block goes without them.
        for (JnADOverride* p : pHolder->rkGetOverrides()) kept.push_back(p);
        pHolder->rkGetOverrides().FlushElems();
        pRoot->RemoveChild(pHolder);
        delete pHolder;
    }
    // The list is rebuilt from kept alone: entries now held by blocks must not stay in it, because
    // JnADMemStr deletes what its list contains.
    pOverrides->FlushElems();
    for (JnADOverride* p : kept) pOverrides->AddToTail(p);
}
