// What blocks do with their generation records: the current record by level, the copy of
// the current record on the first change at a new level, the setters, deleting at a level,
// copying the data of one block to another, and deep copies.
#include "actiondiagram/block/jnadblock.h"

#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntypedobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/variables.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <ctime>
#include <unordered_set>

namespace {
// Keeps the data of a block in records, one list per block, and copies that data between blocks. A
// typical setter compares with the current record, returns when nothing changes, calls
// EnsureRecordAtCurrentLevel, fetches the current record again and writes there, so the record of
// a lower level keeps its old value. A few writers change the current record in place instead. The
// CopyDataTo versions run the base version first and then hand over what their class adds, mostly
// through these setters, while pkDeepCopy rebuilds a whole subtree with its records.
constexpr const char* kSource = "Src\\Block\\Gendata";

int32_t Now() { return static_cast<int32_t>(std::time(nullptr)); }

JnLocalMdl* pkModel() { return pk_APP ? static_cast<JnApplication*>(pk_APP)->pkLocalMdl : nullptr; }

// Whether two token lists hold matching tokens, pair by pair.
int fSameTokens(JnContainer<JnADToken>& a, JnContainer<JnADToken>& b)
{
    // Settled first because the loop steps through b without testing for its end.
    if (a.iGetLength() != b.iGetLength()) return 0;
    auto it = b.begin();
    for (JnADToken* p : a)
        if (!p->fMatch(*it++)) return 0;
    return 1;
}

// The assignment family's SetTokens on the record of the block.
void SetBlockTokens(JnADBlock* pBlock, JnContainer<JnADToken>* pTokens)
{
    JnADGenBlockData* pRecord = pBlock->pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    // A null list empties the tokens of the current record in place, without the level step below.
    if (!pTokens) {
        static_cast<JnADGenAssignmentData*>(pRecord)->rkGetTokens().FlushData();
        return;
    }
    if (fSameTokens(static_cast<JnADGenAssignmentData*>(pRecord)->rkGetTokens(), *pTokens)) return;
    pBlock->EnsureRecordAtCurrentLevel();
    // The level step may have made a new record; the old pointer would then lead to the tokens of
    // the lower level.
    pRecord = pBlock->pkGetCurrentRecord();
    RY_ASSERT(pRecord->fIsLevelVisible(), return);
    JnContainer<JnADToken>& own = static_cast<JnADGenAssignmentData*>(pRecord)->rkGetTokens();
    own.FlushData();
    for (JnADToken* pFrom : *pTokens) {
        auto* pToken = new JnADToken;
        pToken->Copy(pFrom);
        // The copy is owned by this block and not by the one the tokens came from; the property is
        // carried over from the source token.
        pToken->SetOwner(pBlock->rpobjFunction(), pBlock, pFrom->pkGetProperty());
        own.AddToTail(pToken);
    }
}

// The functions that the block's own call records name and that no other live call of
// the function still calls: their visible FncCallsFnc triples are reported.
void ReportLostCalls(JnADBlock* pBlock, RyVariableStore& store)
{
    std::vector<RyCallReference> mine;
    pBlock->GetCalls(mine, 0);
    // These calls go away together, so they must not count as remaining callers of each other. If
    // GetCalls returns two calls of the same function, both are in this set and the function is
    // reported once, provided no other live call names it.
    std::unordered_set<JnADBlock*> own;
    for (RyCallReference& ref : mine) own.insert(ref.pCall);
    std::unordered_set<JnObj*> reported;
    for (RyCallReference& ref : mine) {
        if (!reported.insert(ref.pCalled).second) continue;
        int fStillCalled = 0;
        for (RyCallReference* pOther : store.CallsTo(ref.pCalled))
            if (!own.count(pOther->pCall) && pOther->pCall->fIsOk()) fStillCalled = 1;
        if (fStillCalled) continue;
        JnObj* pFunction = store.pobjGetFunction();
        for (JnTriple* pTriple = pFunction->pkGetTriples(); pTriple; pTriple = pTriple->pkNext()) {
            if (pTriple->pkGetVerb() != pk_VERB_FncCallsFnc || pTriple->pobjGetTarget() != ref.pCalled ||
                !pTriple->fIsVisible(0, nullptr))
                continue;
            RyString strName;
            pTriple->GetTripleName(strName);
            fADErrorLog(pTriple, pBlock, kMsgCallStatementNotFound, static_cast<const char*>(strName));
        }
    }
}
} // namespace

// The block holds its own pointer to the current record, so this has to run after a record is
// removed from the list by hand. The result is null when the list finds no record to select.
JnADGenBlockData* JnADBlock::SelectCurrentRecord()
{
    *ppGetGenData() = static_cast<JnADGenBlockData*>(pkGetGenDataList()->pkSelectCurrent());
    return pkGetCurrentRecord();
}

int JnADBlock::fIsBelowCurrentLevel(JnADLevelData* pRecord)
{
    RY_ASSERT(pkModel(), return 0);
    // Sequence 3 against a current 5 gives 1, while 5 against 5 and 7 against 5 give 0. When
    // either level has no number (-1) the answer is 0 too, so EnsureRecordAtCurrentLevel makes no
    // copy.
    const int iOwn = JnADLevelData::iSeqNo(pRecord->rsurLevel());
    const int iCurrent = JnADLevelData::iSeqNo(JnADGenBlockData::surCurrentLevel(pkGetGenDataList()->rpobjFunction()));
    return iOwn != -1 && iCurrent != -1 && iOwn < iCurrent;
}

// Copy on first write. A caller must fetch the current record again afterwards, since the pointer
// it had may now belong to the level below. A block without a current record is left as it is.
void JnADBlock::EnsureRecordAtCurrentLevel()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    if (pRecord && fIsBelowCurrentLevel(pRecord)) pkNewGenData(pRecord);
}

int JnADBlock::fIsDeletedAtAllLevels()
{
    // A block with no records at all also counts as deleted everywhere.
    for (JnADLevelData* p = pkGetGenDataList()->pkFirst(); p; p = p->pkNext())
        if (p->fIsNotDeleted()) return 0;
    return 1;
}

void JnADBlock::SetDeleted(int fDeleted)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    // Both sides are negated so that flags are compared as true or false: a stored 1 and a given 2
    // are the same state.
    if (!pRecord->rfDeleted() == !fDeleted) return;
    EnsureRecordAtCurrentLevel();
    pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord->fIsLevelVisible(), return);
    // Deleting saves the change time and restoring brings it back. A block changed at 100 and
    // deleted at 500 holds 100 as the previous time and 500 as the change time; SetDeleted(0) sets
    // the change time to 100 again.
    if (fDeleted) {
        pRecord->rfDeleted() = 1;
        pRecord->rtPrevChange() = pRecord->rtChange();
        pRecord->rtChange() = Now();
    } else {
        pRecord->rfDeleted() = 0;
        pRecord->rtChange() = pRecord->rtPrevChange();
    }
}

void JnADBlock::Undelete()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    if (!pRecord->rfDeleted()) return;
    // The change time stays what it was.
    pRecord->rtPrevChange() = pRecord->rtChange();
    // SetDeleted(0) writes the previous time back as the change time, so the two were made equal
    // first. For a deletion at 500 the block keeps 500, where SetDeleted(0) alone would return to
    // the time before the deletion.
    SetDeleted(0);
}

void JnADBlock::SetRem(int fRem)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    if (!pRecord->rfRem() == !fRem) return;
    EnsureRecordAtCurrentLevel();
    pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord->fIsLevelVisible(), return);
    pRecord->rfRem() = fRem ? 1 : 0;
    // No previous time is saved here, unlike in SetDeleted, so switching the flag back stamps a
    // new time as well.
    pRecord->rtChange() = Now();
}

void JnADBlock::SetNarrative(const char* pszNarrative)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord && pszNarrative, return);
    if (pRecord->rstrNarrative().Compare(pszNarrative) == 0) return;
    EnsureRecordAtCurrentLevel();
    pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord->fIsLevelVisible(), return);
    // The change time is left alone: a new narrative does not count as a change of the statement.
    pRecord->rstrNarrative() = pszNarrative;
}

// Writes to the current record whatever its level is, and makes no copy for the current level.
void JnADBlock::SetChangeTime(int32_t tChange)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    pRecord->rtChange() = tChange;
}

void JnADBlock::MarkDeleted()
{
    // An inherited block is left out of the report, as is a function that has no variable store.
    if (!m_fInherited && m_pFunction && VAR_TABLES)
        if (RyVariableStore* pStore = VAR_TABLES->pkFind(m_pFunction)) ReportLostCalls(this, *pStore);
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    if (pRecord->rfDeleted()) return;
    EnsureRecordAtCurrentLevel();
    pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord->fIsLevelVisible(), return);
    int fChildOnlyHigher = 0;
    // A child without a current record has no data for this level but still hangs under this
    // block. If there is one, the block is commented out instead of deleted, so that the child
    // keeps a live parent.
    for (JnADBlock* pChild : m_children) fChildOnlyHigher = fChildOnlyHigher || !pChild->pkGetCurrentRecord();
    // The root has no siblings for the comment; it is commented out all the same.
    if (fChildOnlyHigher && !m_pParent) {
        pRecord->rfRem() = 1;
    } else if (fChildOnlyHigher) {
        JnLocalMdl* pMdl = pkModel();
        JnObj* pOrigin = pkGetGenDataList()->rpobjFunction();
        // The version named in the comment is that of the model the block's origin belongs to, or
        // of the local model when there is no origin.
        const int id = pOrigin ? pOrigin->iGetGrpMdlId() : pMdl->iGetGrpMdlId();
        // The names come in one buffer each time.
        const RyString strVersion(NameVersion(pMdl->VersionId(id)));
        const RyString strLevel(NameLevel(pRecord->rsurLevel()));
        RyString strText;
        strText.Format(RyResText(kTxtKeptChildrenComment), strVersion.c_str(), strLevel.c_str());
        auto* pComment = new JnADComment(1, m_pParent, m_pFunction, m_pWindow, 0, pOrigin);
        pComment->fSetComment(strText);
        InsertBlock(2, pComment);
        pRecord->rfRem() = 1;
    } else {
        pRecord->rfDeleted() = 1;
    }
    // Same time bookkeeping as in SetDeleted, done here for the commented-out cases too.
    pRecord->rtPrevChange() = pRecord->rtChange();
    pRecord->rtChange() = Now();
}

void JnADBlock::CopyDataTo(JnADBlock* pTarget)
{
    RY_ASSERT(pTarget && pkGetCurrentRecord() && pTarget->pkGetCurrentRecord(), return);
    pTarget->SetDeleted(fIsDeleted());
    pTarget->SetCollapsed(m_fCollapsed);
    pTarget->SetRem(fIsRem());
    pTarget->SetNarrative(pszGetNarrative());
    pTarget->m_pFunction = m_pFunction;
    pTarget->m_pWindow = m_pWindow;
    pTarget->m_fHidden = m_fHidden;
    pTarget->m_fValid = m_fValid ? 1 : 0;
    // Has to stay last: SetDeleted and SetRem stamp the present time on the target when they
    // change something. The record is fetched anew because those setters may have replaced it.
    pTarget->pkGetCurrentRecord()->rtChange() = pkGetCurrentRecord()->rtChange();
}

JnADBlock* JnADBlock::pkDeepCopy()
{
    // In pre-order without recursion: each block still to copy with the copy of its parent.
    JnADBlock* pTop = nullptr;
    // Pairs are taken from the back, so this works as a stack and a deep tree does not use up the
    // call stack. The first pair has no parent copy and yields the block that is returned.
    std::vector<std::pair<JnADBlock*, JnADBlock*>> pending{{this, nullptr}};
    while (!pending.empty()) {
        auto [pFrom, pParentCopy] = pending.back();
        pending.pop_back();
        // The copy first gets the original's parent. Below the top this is replaced by the
        // parent's copy; the top copy keeps the pointer but is not added to that parent's
        // children.
        JnADBlock* pCopy = pFrom->pkNewLike(pFrom->m_pParent, pFrom->m_pFunction, pFrom->m_pWindow,
                                            pFrom->pkGetGenDataList()->rpobjFunction(), 0);
        pCopy->m_fInherited = pFrom->m_fInherited;
        pCopy->m_fValid = pFrom->m_fValid;
        pCopy->m_fCollapsed = pFrom->m_fCollapsed;
        pCopy->m_fHidden = pFrom->m_fHidden;
        pCopy->m_pAnchor = pFrom->m_pAnchor;
        pCopy->rsurLocalSur() = pFrom->rsurLocalSur();
        // The copies keep the order of the records; the copy of the current record is current.
        JnADGenBlockData* pCurrent = nullptr;
        for (JnADLevelData* p = pFrom->pkGetGenDataList()->pkFirst(); p; p = p->pkNext()) {
            JnADGenBlockData* pRecord = pCopy->pkNewGenData(static_cast<JnADGenBlockData*>(p));
            // A new record is moved to the tail at once, so walking the source from its first
            // record gives the same order in the copy.
            pCopy->pkGetGenDataList()->Remove(pRecord);
            pCopy->pkGetGenDataList()->AddToTail(pRecord);
            if (p == pFrom->pkGetCurrentRecord()) pCurrent = pRecord;
        }
        *pCopy->ppGetGenData() = pCurrent;
        if (pParentCopy) {
            pCopy->m_pParent = pParentCopy;
            pParentCopy->AddChild(pCopy);
        } else {
            pTop = pCopy;
        }
        const size_t iFirst = pending.size();
        for (JnADBlock* pChild : pFrom->m_children) pending.push_back({pChild, pCopy});
        // Children A, B, C are pushed in that order and turned into C, B, A, so A is taken first
        // and the copies are added in the original order. The entries below iFirst wait for other
        // parents and must not move.
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(iFirst), pending.end());
    }
    return pTop;
}

// Assignments and conditions share one routine, which reads the record of either as
// JnADGenAssignmentData.
void JnADAssignment::SetTokens(JnContainer<JnADToken>* pTokens) { SetBlockTokens(this, pTokens); }

void JnADCondition::SetTokens(JnContainer<JnADToken>* pTokens) { SetBlockTokens(this, pTokens); }

void JnADAssignment::CopyDataTo(JnADBlock* pTarget)
{
    JnADBlock::CopyDataTo(pTarget);
    // Goes through the target's own SetTokens, which makes copies. It does not stamp a time, so
    // the change time set by the base version stands.
    pTarget->SetTokens(pkGetTokens());
}

void JnADCondition::CopyDataTo(JnADBlock* pTarget)
{
    JnADBlock::CopyDataTo(pTarget);
    pTarget->SetTokens(pkGetTokens());
}

// Returns 1 when the text was really changed, and 0 for the same text as well as for a missing
// text or record.
int JnADComment::fSetComment(const char* pszComment)
{
    RY_ASSERT(pszComment, return 0);
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return 0);
    if (static_cast<JnADGenCommentData*>(pRecord)->rstrComment().Compare(pszComment) == 0) return 0;
    EnsureRecordAtCurrentLevel();
    pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord->fIsLevelVisible(), return 0);
    static_cast<JnADGenCommentData*>(pRecord)->rstrComment() = pszComment;
    return 1;
}

void JnADComment::CopyDataTo(JnADBlock* pTarget)
{
    JnADBlock::CopyDataTo(pTarget);
    // A target of another class gets the base data and nothing more, without an assertion.
    if (JnADComment* pComment = dynamic_cast<JnADComment*>(pTarget)) pComment->fSetComment(pszGetComment());
}

void JnADExitPoint::CopyDataTo(JnADBlock* pTarget)
{
    JnADBlock::CopyDataTo(pTarget);
    JnADExitPoint* pPoint = dynamic_cast<JnADExitPoint*>(pTarget);
    RY_ASSERT(pPoint, return);
    pPoint->m_strName = m_strName;
    // Points before and after also take over which object they stand for; a plain exit point gets
    // the name alone.
    if (eGetKind() == BLK_PREPOINT || eGetKind() == BLK_POSTPOINT) {
        pPoint->m_pOriginObj = m_pOriginObj;
        pPoint->m_surOrigin = m_surOrigin;
        pPoint->rsurLocalSur() = rsurLocalSur();
    }
}

void JnADFunctionCall::CopyDataTo(JnADBlock* pTarget)
{
    JnADBlock::CopyDataTo(pTarget);
    JnADFunctionCall* pCall = dynamic_cast<JnADFunctionCall*>(pTarget);
    RY_ASSERT(pCall, return);
    // SetBinding clears the called function when it rewrites the record, so SetCalled must follow
    // it. The source's own bindings are copied, not those of an override.
    pCall->SetBinding(0, pobjGetBaseCalled(), pkGetBinding(1, 0));
    pCall->SetCalled(pobjGetCalled());
    pCall->SetQualifierCopy(pGetQualifierToken());
}

// With fOwn the block answers for itself; otherwise the effective override does, if there is one
// of the same class. The result points into a record, so it must not be kept across a call that
// may delete or replace that record.
JnContainer<JnADBind>* JnADFunctionCall::pkGetBinding(int fOwn, int fInherited)
{
    JnADFunctionCall* pFrom = this;
    if (!fOwn)
        if (auto* pOverride = dynamic_cast<JnADFunctionCall*>(pkGetOverride(fInherited))) pFrom = pOverride;
    JnADGenBlockData* pRecord = pFrom->pkGetCurrentRecord();
    RY_ASSERT(pRecord, return nullptr);
    return &static_cast<JnADGenFunctionCallData*>(pRecord)->rkGetBindings();
}

// Appends new bindings that the caller then owns; what is already in the list stays.
void JnADFunctionCall::CopyBinding(JnContainer<JnADBind>& out, int fOwn, int fInherited)
{
    JnContainer<JnADBind>* pBindings = pkGetBinding(fOwn, fInherited);
    if (!pBindings) return;
    for (JnADBind* pFrom : *pBindings) {
        auto* pBind = new JnADBind;
        pBind->Copy(pFrom);
        out.AddToTail(pBind);
    }
}

void JnADFunctionCall::SetBinding(int fTake, JnObj* pBaseCalled, JnContainer<JnADBind>* pBindings)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    auto* pData = static_cast<JnADGenFunctionCallData*>(pRecord);
    // Without a list the call is reset: both function pointers and the bindings of the current
    // record are cleared in place.
    if (!pBindings) {
        pData->rpobjCalled() = nullptr;
        pData->rpobjBaseCalled() = nullptr;
        pData->rkGetBindings().FlushData();
        return;
    }
    JnContainer<JnADBind>& own = pData->rkGetBindings();
    int fSame = own.iGetLength() == pBindings->iGetLength(), fWhole = 0;
    auto itGiven = pBindings->begin();
    for (JnADBind* pBind : own) {
        fWhole = fWhole || pBind->rfWholeVariable();
        // The iterator moves while fSame still holds, which needs equal lengths, so it cannot run
        // past the end of the given list.
        if (fSame && !(*pBind == **itGiven++)) fSame = 0;
    }
    if (fSame && pData->rpobjBaseCalled() == pBaseCalled) {
        // The caller gave the bindings away, so they are deleted even though nothing is stored.
        if (fTake) pBindings->FlushData();
        return;
    }
    // When the counts differ and one of the old bindings covers a whole variable, the current
    // record is rewritten without a copy for the new level. One such binding against three given
    // ones is this case; two ordinary ones against three are not.
    if (own.iGetLength() == pBindings->iGetLength() || !fWhole) EnsureRecordAtCurrentLevel();
    pData = static_cast<JnADGenFunctionCallData*>(pkGetCurrentRecord());
    RY_ASSERT(pData->fIsLevelVisible(), return);
    pData->rpobjCalled() = nullptr;
    // The old bindings go before the given list is read, so the caller must not pass the call's
    // own list.
    pData->rkGetBindings().FlushData();
    pData->rpobjBaseCalled() = pBaseCalled;
    for (JnADBind* pFrom : *pBindings) {
        JnADBind* pBind = pFrom;
        if (!fTake) {
            pBind = new JnADBind;
            pBind->Copy(pFrom);
        }
        pData->rkGetBindings().AddToTail(pBind);
    }
    // The bindings now belong to the record, so the given list drops its pointers without deleting
    // them.
    if (fTake) pBindings->FlushElems();
}

// The record gets a copy owned by this block, and the caller keeps its token. A null token removes
// the qualifier.
void JnADFunctionCall::SetQualifierCopy(JnADToken* pToken)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    JnADToken* pCopy = nullptr;
    if (pToken) {
        pCopy = new JnADToken;
        pCopy->Copy(pToken);
        pCopy->SetOwner(rpobjFunction(), this, pToken->pkGetProperty());
    }
    static_cast<JnADGenFunctionCallData*>(pRecord)->SetQualifierToken(pCopy);
}

void JnADFunctionCall::ClearBindings()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    static_cast<JnADGenFunctionCallData*>(pRecord)->rkGetBindings().FlushData();
}

JnADOperation* JnADInstruction::pkGetOperation(int fOwn, int fInherited)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return nullptr);
    JnADOperation* pOwn = &static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation();
    if (fOwn) return pOwn;
    auto* pOverride = dynamic_cast<JnADInstruction*>(pkGetOverride(fInherited));
    JnADGenBlockData* pOverrideRecord = pOverride ? pOverride->pkGetCurrentRecord() : nullptr;
    if (!pOverrideRecord) return pOwn;
    JnADOperation* pTheirs = &static_cast<JnADGenInstructionData*>(pOverrideRecord)->rkGetOperation();
    // The override counts only while it holds the same operation and the table knows its code. If
    // this block has code 12 and the override 15, the block's own operation is returned.
    if (pTheirs->iGetCode() != pOwn->iGetCode() || !myTABLE || !myTABLE->pkFindTabOperation(pOwn->iGetCode()))
        return pOwn;
    return pTheirs;
}

int JnADInstruction::iGetOpCode()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    return pRecord ? static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation().iGetCode() : 0;
}

void JnADInstruction::CopyOperationTo(JnADOperation* pTarget)
{
    RY_ASSERT(pTarget, return);
    JnADOperation* pOwn = pkGetOperation(1, 0);
    if (pOwn) pTarget->Copy(pOwn);
}

// The given bindings are used for the comparison alone and are not stored here; SetBinding does
// that. With fTake the parts of the operation pass to this block in either outcome.
void JnADInstruction::SetOperation(int fTake, JnADOperation* pOperation, JnContainer<JnADBind>* pBindings)
{
    if (!pOperation) return;
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    JnADOperation& own = static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation();
    int fSame = own == *pOperation;
    if (fSame && pBindings) {
        JnContainer<JnADBind>& current = own.rkGetBindings();
        int fWhole = 0;
        for (JnADBind* p : current) fWhole = fWhole || p->rfWholeVariable();
        if (current.iGetLength() == pBindings->iGetLength()) {
            auto itGiven = pBindings->begin();
            for (JnADBind* p : current)
                if (!(*p == **itGiven++)) fSame = 0;
        } else {
            // Lists of different length count as equal when a present binding covers a whole
            // variable: one such binding matches three separate ones. Without one, a different
            // count is a change.
            fSame = fWhole;
        }
    }
    if (fSame) {
        if (fTake) {
            // Nothing needs storing, but the caller has given the parts away, so they move into a
            // local operation and end with it.
            JnADOperation discard;
            discard.TakeParts(*pOperation);
        }
        return;
    }
    EnsureRecordAtCurrentLevel();
    pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord->fIsLevelVisible(), return);
    JnADOperation& target = static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation();
    target.Copy(pOperation);
    if (fTake) target.TakeParts(*pOperation);
    // The copied parts have to name this block as their owner instead of the one they came from.
    target.SetOwner(rpobjFunction(), this, nullptr);
}

// Replaces the bindings in the current record, whatever its level, and leaves the operation itself
// alone.
void JnADInstruction::SetBinding(JnContainer<JnADBind>& bindings)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation().TakeBindings(bindings);
}

void JnADInstruction::GetBindingCopies(JnContainer<JnADBind>& out, int fOwn, int fInherited)
{
    JnADOperation* pOperation = pkGetOperation(fOwn, fInherited);
    if (!pOperation) return;
    for (JnADBind* pFrom : pOperation->rkGetBindings()) {
        auto* pBind = new JnADBind;
        pBind->Copy(pFrom);
        out.AddToTail(pBind);
    }
}

void JnADInstruction::ClearBindings()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    RY_ASSERT(pRecord, return);
    // Taking over an empty list is how the old bindings are dropped.
    JnContainer<JnADBind> none;
    static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation().TakeBindings(none);
}

const char* JnADInstruction::pszGetOperationName(int iVariant)
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    return pRecord ? static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation().pszGetText(iVariant)
                   : RyResText(kTxtError);
}

const char* JnADInstruction::pszGetOperationText()
{
    JnADGenBlockData* pRecord = pkGetCurrentRecord();
    return pRecord ? static_cast<JnADGenInstructionData*>(pRecord)->rkGetOperation().pszGetParameterText()
                   : RyResText(kTxtError);
}

void JnADInstruction::CopyDataTo(JnADBlock* pTarget)
{
    JnADBlock::CopyDataTo(pTarget);
    JnADInstruction* pInstruction = dynamic_cast<JnADInstruction*>(pTarget);
    RY_ASSERT(pInstruction, return);
    // Uses the own operation, so an override of the source does not leak into the copy.
    pInstruction->SetOperation(0, pkGetOperation(1, 0), nullptr);
}
