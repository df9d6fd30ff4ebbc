// The block tree: walking it as generators and the editor see it, inserting and numbering
// blocks, collecting blocks of a kind and the call records, copying subtrees, the kind
// tests, expanding and collapsing, and the view filter of inherited diagrams.
#include "actiondiagram/block/jnadblock.h"

#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/table/jnadtable.h"

#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/object/jntypedobj.h"
#include "resources/ids/winbase-dialogs.h"
#include "tables/ryopids.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace {
constexpr const char* kSource = "Src\\Block\\Tree";

int fIsPointKind(int eKind) { return eKind == BLK_EXITPOINT || eKind == BLK_PREPOINT || eKind == BLK_POSTPOINT; }

// FindComponents casts the records of these kinds to JnADGenAssignmentData, so a kind may be added
// here only if its records have that type.
int fIsExpressionKind(int eKind) { return eKind == BLK_ASSIGNMENT || eKind == BLK_CONDITION || eKind == BLK_WHILE; }

// The first call token of the token's qualifier chain, the token itself included.
JnADToken* pkFirstCallToken(JnADToken* pToken)
{
    // A call token without a call block is passed over, so callers may use pkGetCall() on the
    // result without a null test.
    for (JnADToken* p = pToken; p; p = p->pkGetQualifier())
        if (p->iGetKind() == AD_CALL && p->pkGetCall()) return p;
    return nullptr;
}

// The token that the token's variable key holds.
JnADToken* pkKeyToken(JnADToken* pToken)
{
    RyVariableKey* pKey = pToken ? pToken->pkGetVariableKey() : nullptr;
    return pKey ? pKey->pkGetToken() : nullptr;
}

// The first call token among the tokens of the token's key is anchored (no search).
void AnchorKeyCall(JnADToken* pToken, JnADBlock* pAnchor)
{
    // The anchor ties the embedded call to the statement that holds it; fIsRemEffective climbs
    // through it. A null token or key simply anchors nothing.
    if (JnADToken* pCall = pkFirstCallToken(pkKeyToken(pToken))) pCall->pkGetCall()->rpkAnchor() = pAnchor;
}

// The generation records that a search looks at: the current one, or with fAll every one.
template <class Fn> void ForRecords(JnADBlock* pBlock, int fAll, Fn fn)
{
    if (!fAll) {
        // A block without a current record is skipped silently, so fn is not run at all.
        if (JnADGenBlockData* p = pBlock->pkGetCurrentRecord()) fn(p);
        return;
    }
    for (JnADLevelData* p = pBlock->pkGetGenDataList()->pkFirst(); p; p = p->pkNext())
        fn(static_cast<JnADGenBlockData*>(p));
}

// Whether the block is, or holds through the anchors of its embedded calls, a live call
// satisfying the test.
template <class Fn> int fHoldsCall(JnADBlock* pBlock, Fn fnTest)
{
    JnContainer<JnADBlock> calls;
    // Children are left out, but the block itself is in the list when it is a call. The search
    // also sets the anchors of the calls it finds.
    pBlock->FindComponents(calls, BLK_FUNCTIONCALL, 1, 0);
    for (JnADBlock* pCall : calls)
        if (fnTest(pCall)) return 1;
    return 0;
}
} // namespace

JnADViewSettings JnADViewSettings::Read()
{
    // The texts are lookup keys, so changing their spelling loses the stored settings. The last
    // argument is the value for a missing entry.
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    JnADViewSettings s;
    s.fFullEmptyEditPoints = GetDefault(pszSection, "Full View Shows Empty Edit Points", 1);
    s.fFullEmptyPrePostPoints = GetDefault(pszSection, "Full View Shows Empty Pre Or Post Points", 1);
    s.fModifiableOverridable = GetDefault(pszSection, "Modifiable Block View Shows Overridable Parameters", 0);
    s.fModifiableEditPoints = GetDefault(pszSection, "Modifiable Block View Shows Edit Points", 1);
    s.fModifiablePrePostPoints = GetDefault(pszSection, "Modifiable Block View Shows Pre And Post Points", 1);
    s.fLocalOverridden = GetDefault(pszSection, "Locally Modified View Shows Overridden Parameters", 1);
    s.fLocalEditPoints = GetDefault(pszSection, "Locally Modified View Shows Edit Points", 1);
    s.fLocalPrePostPoints = GetDefault(pszSection, "Locally Modified View Shows Pre And PostPoints", 1);
    return s;
}

// Finds the list node of a child through an index, so that stepping to a sibling does not scan the
// list. The index is filled only while it is empty, so it must be emptied whenever m_children
// changes; otherwise a new child is not found and its neighbour walk ends in null.
const JnContainerNode* JnADBlock::pkNodeOf(const JnADBlock* pChild)
{
    if (m_childNodes.empty())
        for (const JnContainerNode* p = m_children.pHeadNode(); p; p = p->pNext)
            m_childNodes.emplace(static_cast<const JnADBlock*>(p->pData), p);
    auto it = m_childNodes.find(pChild);
    return it == m_childNodes.end() ? nullptr : it->second;
}

// Returns the next live sibling, or the parent after the last one, so loops must compare the
// result with the parent to stop. With children A, a dead B and C, A gives C and C gives the
// parent. Null means there is no parent, or the block or its parent is not live.
JnADBlock* JnADBlock::pkGetNext()
{
    if (!m_pParent || !m_pParent->fIsOk() || !fIsOk()) return nullptr;
    const JnContainerNode* pNode = m_pParent->pkNodeOf(this);
    if (!pNode) return nullptr;
    for (const JnContainerNode* p = pNode->pNext; p; p = p->pNext)
        if (static_cast<JnADBlock*>(p->pData)->fIsOk()) return static_cast<JnADBlock*>(p->pData);
    return m_pParent;
}

// Mirror of pkGetNext: the first live child gives the parent, not null.
JnADBlock* JnADBlock::pkGetPrev()
{
    if (!m_pParent || !m_pParent->fIsOk() || !fIsOk()) return nullptr;
    const JnContainerNode* pNode = m_pParent->pkNodeOf(this);
    if (!pNode) return nullptr;
    for (const JnContainerNode* p = pNode->pPrev; p; p = p->pPrev)
        if (static_cast<JnADBlock*>(p->pData)->fIsOk()) return static_cast<JnADBlock*>(p->pData);
    return m_pParent;
}

JnADBlock* JnADBlock::pkGetNextSibling()
{
    // Without a parent both sides are null, so the result is null as well.
    JnADBlock* pNext = pkGetNext();
    return pNext == m_pParent ? nullptr : pNext;
}

// Comments and remmed blocks do not separate a condition from its else. The first other sibling
// decides: a comment followed by BLK_OTHERWISE gives 1, an assignment before BLK_OTHERWISE gives
// 0.
int JnADBlock::fNextIsElse()
{
    if (!m_pParent) return 0;
    for (JnADBlock* p = pkGetNext(); p && p != m_pParent; p = p->pkGetNext()) {
        if (p->eGetKind() == BLK_COMMENT || p->fIsRemEffective()) continue;
        return p->eGetKind() == BLK_OTHERWISE;
    }
    return 0;
}

JnADBlock* JnADBlock::pkGetFirstLiveChild()
{
    for (JnADBlock* pChild : m_children)
        if (pChild->fIsOk()) return pChild;
    return nullptr;
}

int JnADBlock::fHasLiveChildren() { return fIsOk() && pkGetFirstLiveChild(); }

int JnADBlock::fHasLiveChildOfKind(int eKind)
{
    if (!fIsOk()) return 0;
    for (JnADBlock* pChild : m_children)
        if (pChild->fIsOk() && pChild->eGetKind() == eKind) return 1;
    return 0;
}

// A block is not inside itself. Only parents are climbed, so an embedded call is not found to be
// inside the statement it is merely anchored in.
int JnADBlock::fIsInside(JnADBlock* pBlock)
{
    for (JnADBlock* p = m_pParent; p; p = p->m_pParent)
        if (p == pBlock) return 1;
    return 0;
}

// Mode 1 puts the new block after this one, mode 2 before it, and mode 3 makes it a child of this
// one. Modes 1 and 2 need a parent; any other mode does nothing.
void JnADBlock::InsertBlock(int iMode, JnADBlock* pNew)
{
    RY_ASSERT(pNew, return);
    switch (iMode) {
    case 1:
    case 2:
        RY_ASSERT(m_pParent, return);
        if (iMode == 1)
            m_pParent->m_children.Append(this, pNew);
        else
            m_pParent->m_children.InsertBefore(this, pNew);
        // The parent's list was changed directly, so the parent has to be told, as pkNodeOf keeps
        // an index over that list.
        m_pParent->ChildrenChanged();
        pNew->m_pParent = m_pParent;
        break;
    case 3:
        AddChild(pNew);
        pNew->m_pParent = this;
        break;
    default: break;
    }
}

void JnADBlock::AssignToFunction(JnADFunction* pFunction, JnWinMDIChild* pWindow)
{
    RY_ASSERT(pFunction, return);
    ForEachInTree([&](JnADBlock* p) {
        p->rkParentFunc() = pFunction;
        p->pkGetGenDataList()->rpobjFunction() = pFunction;
        // Each block draws its own number from the function in walk order. Function and number
        // together are the key by which pkFindBlock finds a block again.
        p->rsurLocalSur() = pFunction->surNextSurrogate();
        p->m_pFunction = pFunction;
        p->m_pWindow = pWindow;
        return 1;
    });
}

void JnADBlock::SetInheritedTree()
{
    ForEachInTree([](JnADBlock* p) {
        p->m_fInherited = 1;
        return 1;
    });
}

// Returns the copy of this block with pNewParent as its parent, but does not add it to that
// parent's children; the caller does this, as CopyChildrenFrom shows.
JnADBlock* JnADBlock::pkCopyTree(JnADBlock* pNewParent)
{
    // In pre-order without recursion: each live block still to copy with the copy of its
    // parent, next on top.
    JnADBlock* pTop = nullptr;
    // A null second member marks the top block, which has no copied parent.
    std::vector<std::pair<JnADBlock*, JnADBlock*>> pending{{this, nullptr}};
    while (!pending.empty()) {
        auto [pFrom, pParentCopy] = pending.back();
        pending.pop_back();
        JnADBlock* pCopy =
            pFrom->pkNewLike(pParentCopy ? pParentCopy : pNewParent, pFrom->m_pFunction, pFrom->m_pWindow, nullptr, 1);
        if (pParentCopy)
            pParentCopy->AddChild(pCopy);
        else
            pTop = pCopy;
        // A block without a current record still gets its copy in the tree, but without data and
        // without children.
        RY_ASSERT(pFrom->pkGetCurrentRecord(), continue);
        pFrom->CopyDataTo(pCopy);
        pCopy->m_fInherited = pFrom->m_fInherited;
        // Only the top block can fail this test, since dead children are not queued. It is then
        // copied alone.
        if (!pFrom->fIsOk()) continue;
        const size_t iFirst = pending.size();
        for (JnADBlock* pChild : pFrom->m_children)
            if (pChild->fIsOk()) pending.push_back({pChild, pCopy});
        // The stack is emptied from the back, so the new entries are turned round: children A, B,
        // C are stored as C, B, A, and A is copied first. This keeps the source order in the copy.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(iFirst), pending.end());
    }
    return pTop;
}

void JnADBlock::CopyChildrenFrom(JnADBlock* pBlock)
{
    RY_ASSERT(pBlock, return);
    if (!fIsOk() || !pBlock->fIsOk()) return;
    for (JnADBlock* pChild : pBlock->m_children)
        if (pChild->fIsOk()) AddChild(pChild->pkCopyTree(this));
}

void JnADBlock::FindAllComponents(JnContainer<JnADBlock>& out, BlockType eKind, int fLiveOnly)
{
    FindComponents(out, eKind, fLiveOnly, 1);
}

// Appends the matching blocks to out. Embedded calls are not children but hang in token chains, so
// each statement kind searches its own tokens. Anchors are set on the way, even for calls that do
// not match. With fLiveOnly only current records count, otherwise all records do; fChildren adds
// the trees below. A block can be appended more than once, so callers that need unique entries
// must filter, as GetCalls does.
void JnADBlock::FindComponents(JnContainer<JnADBlock>& out, BlockType eKind, int fLiveOnly, int fChildren)
{
    if (fLiveOnly && !fIsOk()) return;
    const int eOwn = eGetKind();
    const int fMatches = eKind == BLK_ANYKIND || eKind == eOwn;
    const int fCalls = eKind == BLK_FUNCTIONCALL || eKind == BLK_INSTRUCTION || eKind == BLK_ANYKIND;
    // An embedded call found in a token chain: anchored here and searched.
    auto fnSearchCall = [&](JnADToken* pCallToken) {
        if (!pCallToken) return;
        JnADBlock* pCall = pCallToken->pkGetCall();
        // Nested calls get the nearest holder: the search below runs on pCall, so a call within
        // its qualifier is anchored to pCall, not to this statement.
        pCall->rpkAnchor() = this;
        // The embedded call's own children are searched even when fChildren is 0 for the holding
        // statement.
        pCall->FindComponents(out, eKind, fLiveOnly, 1);
    };
    if (fIsExpressionKind(eOwn)) {
        if (fMatches) out.AddToTail(this);
        if (fCalls)
            ForRecords(this, !fLiveOnly, [&](JnADGenBlockData* pRecord) {
                for (JnADToken* pToken : static_cast<JnADGenAssignmentData*>(pRecord)->rkGetTokens()) {
                    fnSearchCall(pkFirstCallToken(pToken));
                    AnchorKeyCall(pToken, this);
                    // A live search anchors only the call in the token's own key. The full search
                    // also reaches the keys of the qualifiers and the qualifiers inside the key.
                    if (fLiveOnly) continue;
                    for (JnADToken* p = pToken->pkGetQualifier(); p; p = p->pkGetQualifier()) AnchorKeyCall(p, this);
                    for (JnADToken* p = pkKeyToken(pToken); p; p = p->pkGetQualifier()) AnchorKeyCall(p, this);
                }
            });
    } else if (eOwn == BLK_FUNCTIONCALL) {
        // Calls in the qualifier are appended before the call that uses them: if A is qualified by
        // call B, out receives B, then A. Expression statements do the opposite and come before
        // their calls.
        if (eKind == BLK_FUNCTIONCALL || eKind == BLK_ANYKIND)
            ForRecords(this, !fLiveOnly, [&](JnADGenBlockData* pRecord) {
                JnADToken* pQualifier = static_cast<JnADGenFunctionCallData*>(pRecord)->pGetQualifierToken();
                for (JnADToken* p = pQualifier; p; p = p->pkGetQualifier()) AnchorKeyCall(p, this);
                fnSearchCall(pkFirstCallToken(pQualifier));
                JnADToken* pKeyToken = pkKeyToken(pQualifier);
                if (JnADToken* pCall = pkFirstCallToken(pKeyToken)) pCall->pkGetCall()->rpkAnchor() = this;
                for (JnADToken* p = pKeyToken; p; p = p->pkGetQualifier()) AnchorKeyCall(p, this);
            });
        if (fMatches) out.AddToTail(this);
    } else if (eOwn == BLK_INSTRUCTION) {
        if (eKind == BLK_FUNCTIONCALL || eKind == BLK_ANYKIND)
            ForRecords(this, !fLiveOnly, [&](JnADGenBlockData* pRecord) {
                JnADOperation& operation = static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation();
                JnADParameter* pFirst = operation.rkGetParameters().PeekHead();
                // Only the first parameter of an event operation is searched for a call; other
                // operations and parameters add nothing here.
                if (operation.iGetCode() == kADEventOperation && pFirst && pFirst->iGetKind() == AD_CALL &&
                    pFirst->pkGetCall())
                    fnSearchCall(pFirst);
            });
        if (fMatches) out.AddToTail(this);
    } else if (fIsPointKind(eOwn)) {
        // BLK_ANYPOINT stands for all three point kinds and is matched in this branch alone.
        if (fMatches || eKind == BLK_ANYPOINT) out.AddToTail(this);
    } else if (fMatches) {
        out.AddToTail(this);
    }
    if (!fChildren) return;
    // The children's trees without recursion, each block before its children.
    std::vector<JnADBlock*> pending(m_children.begin(), m_children.end());
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        JnADBlock* p = pending.back();
        pending.pop_back();
        // Dropping a dead block here also drops everything below it.
        if (fLiveOnly && !p->fIsOk()) continue;
        // fChildren is 0 because this loop already walks the children; passing 1 would report
        // deeper blocks repeatedly.
        p->FindComponents(out, eKind, fLiveOnly, 0);
        const size_t iFirst = pending.size();
        pending.insert(pending.end(), p->m_children.begin(), p->m_children.end());
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(iFirst), pending.end());
    }
}

// Records calls in two passes: first the call blocks, then the call parameters of event
// instructions. A first parameter can appear in both, once with the call block and once with the
// instruction as its holder.
void JnADBlock::GetCalls(std::vector<RyCallReference>& out, int fWholeTree)
{
    if (!fIsOk()) return;
    JnContainer<JnADBlock> calls;
    FindComponents(calls, BLK_FUNCTIONCALL, 1, fWholeTree);
    std::unordered_set<JnADBlock*> seen;
    for (JnADBlock* pBlock : calls) {
        auto* pCall = static_cast<JnADFunctionCall*>(pBlock);
        JnObj* pBase = pCall->pobjGetBaseCalled();
        if (!pBase) continue;
        RY_ASSERT(pCall->rkParentFunc(), continue);
        // The search can deliver the same call block several times; only its first occurrence is
        // recorded.
        if (!seen.insert(pCall).second) continue;
        JnObj* pCalled = pCall->pobjGetCalled();
        // The called object is preferred, with the base object as fallback when there is none.
        out.push_back({pCalled ? pCalled : pBase, pCall, pCall->pGetQualifierToken()});
    }
    JnContainer<JnADBlock> instructions;
    FindComponents(instructions, BLK_INSTRUCTION, 1, fWholeTree);
    std::set<std::pair<JnADBlock*, JnADToken*>> recorded;
    for (JnADBlock* pBlock : instructions) {
        JnADOperation* pOperation = pBlock->pkGetOperation(0, 0);
        if (!pOperation || pOperation->iGetCode() != kADEventOperation ||
            !pOperation->fCheck(pBlock->rpobjFunction(), pBlock, nullptr))
            continue;
        for (JnADParameter* pParameter : pOperation->rkGetParameters()) {
            auto* pCall =
                dynamic_cast<JnADFunctionCall*>(pParameter->iGetKind() == AD_CALL ? pParameter->pkGetCall() : nullptr);
            const JnADTabParameter* pDescription = pParameter->pkGetDescription();
            // The parameter described as number 2 is left out. A parameter without a description
            // is kept.
            if (!pCall || (pDescription && pDescription->iNumber == 2)) continue;
            JnObj* pCalled = pCall->pobjGetCalled() ? pCall->pobjGetCalled() : pCall->pobjGetBaseCalled();
            // The key includes the parameter, so one instruction can yield several records, but
            // one parameter yields no more than one.
            if (!pCalled || !recorded.insert({pBlock, pParameter}).second) continue;
            out.push_back({pCalled, pBlock, pParameter});
        }
    }
}

int JnADBlock::fIsCompound()
{
    switch (eGetKind()) {
    case BLK_CASE:
    case BLK_CONDITION:
    case BLK_OTHERWISE:
    case BLK_PANELHANDLER:
    case BLK_SEQUENCE:
    case BLK_SUBROUTINE:
    case BLK_WHILE:
    case BLK_EXITPOINT:
    case BLK_PREPOINT:
    case BLK_POSTPOINT: return 1;
    // The statement table does not yet say which other statements have a body.
    default: return 0;
    }
}

int JnADBlock::fIsCallInstruction()
{
    const int iCode = iGetOpCode();
    // This is a range test, so the codes between the two bounds must all be call instructions; a
    // code inserted among them is taken for one.
    return iCode >= kOpLogMessage && iCode <= kOpEnquiryMessage;
}

int JnADBlock::fCanCollapse()
{
    // A block without a current record may be collapsed, whatever its kind.
    if (!pkGetCurrentRecord()) return 1;
    switch (eGetKind()) {
    case BLK_SEQUENCE:
    case BLK_WHILE:
    case BLK_CASE:
    case BLK_CONDITION:
    case BLK_OTHERWISE:
    case BLK_EXITPOINT:
    case BLK_PANELHANDLER:
    case BLK_SUBROUTINE:
    case BLK_PREPOINT:
    case BLK_POSTPOINT: return 1;
    case BLK_FUNCTIONCALL: {
        auto* pCall = static_cast<JnADFunctionCall*>(this);
        JnObj* pCalled = pCall->pobjGetCalled() ? pCall->pobjGetCalled() : pCall->pobjGetBaseCalled();
        if (!pCalled) return 0;
        RyVariableStore* pStore = VAR_TABLES ? VAR_TABLES->pkFind(pCalled) : nullptr;
        RY_ASSERT(pStore, return 0);
        // Whether a call can be collapsed depends on the function it calls: its variable store
        // must exist and be meta.
        return pStore->fIsMeta();
    }
    // Every operation has a body for a statement table without operation entries.
    case BLK_INSTRUCTION: return 1;
    case BLK_FUNCTION: return fHasLiveChildren();
    default: return 0;
    }
}

// Tells whether a live inherited block has direct children added locally. Grandchildren are not
// looked at.
int JnADBlock::fHasLocalChildren()
{
    if (!fIsOk() || !m_fInherited) return 0;
    for (JnADBlock* pChild : m_children)
        if (!pChild->m_fInherited && !pChild->fIsDeletedAtAllLevels()) return 1;
    return 0;
}

// Null means that no answers are kept and each climb goes to the top. Entries are used without
// checking, so they must not outlive a change to rem flags, parents or anchors.
JnADBlock::RemCache* JnADBlock::s_pRemCache = nullptr;

// Parents and anchors must not form a cycle, because visited blocks are not remembered and the
// climb would not end.
int JnADBlock::fIsRemEffective()
{
    // The block, its enclosing blocks and the blocks its calls are anchored in, climbed
    // without recursion; a block whose answer the running tree check knows stops the climb.
    JnADBlock* pStart = this;
    std::vector<JnADBlock*> pending{pStart};
    while (!pending.empty()) {
        JnADBlock* p = pending.back();
        pending.pop_back();
        // The starting block is not looked up, so its own answer is worked out anew even when an
        // entry for it exists.
        if (p != pStart && s_pRemCache) {
            auto it = s_pRemCache->find(p);
            if (it != s_pRemCache->end()) {
                if (it->second) return 1;
                // A negative entry settles this branch only; the other pending blocks must still
                // be examined.
                continue;
            }
        }
        JnADGenBlockData* pRecord = p->pkGetCurrentRecord();
        if (!pRecord || pRecord->rfRem()) return 1;
        // Both ways are climbed, so a call embedded in a remmed statement counts as remmed too,
        // provided a search has set its anchor.
        if (p->m_pAnchor) pending.push_back(p->m_pAnchor);
        if (p->m_pParent) pending.push_back(p->m_pParent);
    }
    return 0;
}

// Only parents are climbed, not anchors. A block without a current record counts as deleted, and
// so does everything below it.
int JnADBlock::fIsDeletedEffective()
{
    for (JnADBlock* p = this; p; p = p->m_pParent) {
        JnADGenBlockData* pRecord = p->pkGetCurrentRecord();
        if (!pRecord || pRecord->rfDeleted()) return 1;
    }
    return 0;
}

void JnADExitPoint::Expand()
{
    // A local exit point is left as it is; inherited points and subroutines are opened.
    if (fIsInherited() || eGetKind() == BLK_SUBROUTINE) rfCollapsed() = 0;
}

int JnADExitPoint::fIsModifiable()
{
    switch (eGetKind()) {
    case BLK_SUBROUTINE: return !fIsInherited();
    case BLK_PREPOINT:
    case BLK_POSTPOINT: return 1;
    default: break;
    }
    // An exit point must be live, inherited and named. The tests below also demand that no live
    // inherited child fills it already and that it does not lie below a function call.
    if (!fIsOk() || !fIsInherited() || m_strName.IsEmpty()) return 0;
    for (JnADBlock* pChild : rkGetChildren())
        if (pChild->fIsOk() && pChild->fIsInherited()) return 0;
    for (JnADBlock* p = rpkParent(); p; p = p->rpkParent())
        if (p->eGetKind() == BLK_FUNCTIONCALL) return 0;
    return 1;
}

// Opening succeeds for any block, while a request to collapse one that cannot be collapsed leaves
// its state unchanged.
void JnADBlock::SetCollapsed(int fCollapsed)
{
    if (!fCollapsed)
        m_fCollapsed = 0;
    else if (fCanCollapse())
        m_fCollapsed = 1;
}

int JnADBlock::fCollapse()
{
    const int fCan = fCanCollapse();
    if (fCan) m_fCollapsed = 1;
    return fCan;
}

// Hidden blocks are opened and use up no level. With iLevels 1 this block is left alone and its
// children collapse; they pass 0 on, so all visible blocks below collapse where they can. A
// negative count collapses nothing.
void JnADBlock::CollapseToLevel(int iLevels)
{
    if (!fIsOk()) return;
    int iNext = iLevels;
    if (m_fHidden) {
        Expand();
    } else if (iLevels == 0) {
        fCollapse();
    } else if (iLevels > 0) {
        iNext = iLevels - 1;
    }
    for (JnADBlock* pChild : m_children) pChild->CollapseToLevel(iNext);
}

// With iLevels 1 this block and its children are opened and the grandchildren are not touched. A
// negative count does not reach 0, so it opens the whole tree. Without fAll, visible calls are
// collapsed and not entered.
void JnADBlock::ExpandToLevel(int iLevels, int fAll)
{
    if (!fIsOk()) return;
    if (m_fHidden) {
        Expand();
        for (JnADBlock* pChild : m_children) pChild->ExpandToLevel(iLevels, fAll);
        return;
    }
    if (!fAll && (eGetKind() == BLK_FUNCTIONCALL || fIsCallInstruction())) {
        fCollapse();
        return;
    }
    Expand();
    if (iLevels == 0) return;
    for (JnADBlock* pChild : m_children) pChild->ExpandToLevel(iLevels - 1, fAll);
}

void JnADBlock::ExpandAll(int fAll)
{
    if (!fIsOk()) return;
    if (!fAll && (eGetKind() == BLK_FUNCTIONCALL || fIsCallInstruction())) {
        fCollapse();
        return;
    }
    Expand();
    for (JnADBlock* pChild : m_children) pChild->ExpandAll(fAll);
}

// The settings are read once here and passed down, so the whole tree is filtered by the same
// values.
void JnADBlock::SetViewFilter(int iView) { SetViewFilter(iView, JnADViewSettings::Read()); }

void JnADBlock::SetViewFilter(int iView, const JnADViewSettings& settings) { Filter(iView, settings); }

// View -1 shows every live block, 0 hides at most empty points, 1 shows what can be modified, and
// other values show local changes. Blocks that are not inherited stay visible in the last two.
void JnADBlock::Filter(int iView, const JnADViewSettings& s)
{
    if (!fIsOk()) {
        // The children are not visited, so they keep their previous flags.
        m_fHidden = 1;
        return;
    }
    const int eOwn = eGetKind();
    const int fPrePost = eOwn == BLK_PREPOINT || eOwn == BLK_POSTPOINT;
    int fHidden = 0;
    if (iView == -1 || eOwn == BLK_FUNCTION) {
        fHidden = 0;
    } else if (iView == 0) {
        if (eOwn == BLK_EXITPOINT && m_fInherited && !fHasLiveChildren())
            fHidden = !s.fFullEmptyEditPoints;
        else if (fPrePost && !fHasLiveChildren())
            fHidden = !s.fFullEmptyPrePostPoints;
    } else if (m_fInherited) {
        const int fStatement = eOwn == BLK_FUNCTIONCALL || fIsExpressionKind(eOwn);
        JnObj* pDiagramFunction = m_pFunction;
        if (iView == 1) {
            if (eOwn == BLK_EXITPOINT)
                fHidden = !s.fModifiableEditPoints || !fIsModifiable();
            else if (fPrePost)
                fHidden = !s.fModifiablePrePostPoints || !fIsModifiable();
            else if (eOwn == BLK_INSTRUCTION)
                // The statement table does not yet say which operations name an object first.
                fHidden = 1;
            else if (!s.fModifiableOverridable || !fStatement)
                fHidden = 1;
            else
                fHidden = !fHoldsCall(this, [&](JnADBlock* pCall) {
                    return !pCall->pkGetFirstLiveChild() &&
                           static_cast<JnObj*>(pCall->rkParentFunc()) != pDiagramFunction;
                });
        } else {
            int fLocalChild = 0;
            // A live child counts as a local change if it was added locally or is inherited with a
            // local override.
            for (JnADBlock* pChild : m_children)
                if (pChild->fIsOk() && (!pChild->m_fInherited || pChild->fHasLocalOverride())) fLocalChild = 1;
            if (eOwn == BLK_EXITPOINT)
                fHidden = !s.fLocalEditPoints || !fLocalChild;
            else if (fPrePost)
                fHidden = !s.fLocalPrePostPoints || !fLocalChild;
            else if (eOwn == BLK_INSTRUCTION)
                fHidden = !s.fLocalOverridden || !fHasLocalOverride();
            else if (!s.fLocalOverridden || !fStatement)
                fHidden = 1;
            else
                fHidden = !fHoldsCall(this, [](JnADBlock* pCall) { return pCall->fHasLocalOverride(); });
        }
        // Inside a visible parent other than the function itself, nothing stays hidden: an
        // inherited assignment in a visible edit point is shown. The parent's flag must therefore
        // be set before its children are filtered.
        if (fHidden && m_pParent && m_pParent->eGetKind() != BLK_FUNCTION && !m_pParent->m_fHidden) fHidden = 0;
    }
    m_fHidden = fHidden;
    if (fHidden) SetCollapsed(0);
    // Children of a hidden block are filtered as well, so a local child can be visible although
    // its parent is not.
    for (JnADBlock* pChild : m_children) pChild->Filter(iView, s);
}

// ---- search ----

int JnADBlock::fUsesObject(JnObj* pObj) { return pObj && fReferences(pObj); }

// Collects the users that come after pStart in walk order, without pStart itself. If pStart is not
// met in the walk, for example because it is dead, nothing is collected.
void JnADBlock::CollectUsers(JnADBlock* pStart, JnContainer<JnADBlock>* pFound, JnObj* pObj)
{
    if (!pFound || !pObj) return;
    int fPassed = 0;
    ForEachInTree([&](JnADBlock* p) {
        if (p != this && !p->fIsOk()) return 0;
        if (fPassed) {
            if (p->fUsesObject(pObj)) pFound->AddToTail(p);
        } else if (p == pStart) {
            fPassed = 1;
        }
        return 1;
    });
}

// Returns the block of this tree that matches or that holds the match in an override or embedded
// call, so the result can carry another number than surLocal.
JnADBlock* JnADBlock::pkFindBlock(JnObj* pFunction, LONG surLocal)
{
    JnADBlock* pFound = nullptr;
    ForEachInTree([&](JnADBlock* p) {
        // The walk may go on to other blocks after a hit; this test keeps the first result.
        if (pFound || !p->fIsOk()) return 0;
        if (static_cast<JnObj*>(p->rkParentFunc()) == pFunction && p->rsurLocalSur() == surLocal) {
            pFound = p;
            return 0;
        }
        for (JnADOverride* pEntry : p->m_overrides)
            if (pEntry->pBlock && pEntry->pBlock->pkFindBlock(pFunction, surLocal)) {
                pFound = p;
                return 0;
            }
        // A call embedded in the statement answers for the statement that holds it.
        JnContainer<JnADBlock> calls;
        p->FindComponents(calls, BLK_FUNCTIONCALL, 1, 0);
        for (JnADBlock* pCall : calls)
            if (pCall != p && pCall->m_pParent != p && pCall->pkFindBlock(pFunction, surLocal)) {
                pFound = p;
                return 0;
            }
        return 1;
    });
    return pFound;
}
