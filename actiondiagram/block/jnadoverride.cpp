// Local overrides of inherited calls and instructions: the override entries of an inherited
// block, the effective entry, making an override at the current level and dropping it again
// (by a marker when it was made at a lower level).
#include "actiondiagram/block/jnadblock.h"

#include "actiondiagram/parse/jnadtoken.h"

#include "repository/object/jntypedobj.h"

#include "platform/ryutil/ryassert.h"

#include <vector>

namespace {
// Gives an inherited block a changed version of itself while the inherited data stays untouched.
// The entries in m_overrides hold either an override block or a marker that hides the override
// next to it, and pkGetOverrideEntry walks them from the front, comparing level sequence numbers
// to find the effective one. pkGetLocalOverride makes or renews the override at the current level,
// and DropLocalOverride takes it back. The call and instruction versions then bring the override
// into line with the statement it replaces.
constexpr const char* kSource = "Src\\Block\\Override";

JnObj* pobjOriginOf(JnADBlock* pBlock) { return pBlock->rkParentFunc(); }

int iCurrentSeqNo(JnADBlock* pBlock)
{
    JnADGenBlockData* pRecord = pBlock->pkGetCurrentRecord();
    return pRecord ? JnADLevelData::iVisibleSeqNo(pRecord->rsurLevel()) : -1;
}

// The entry's block gets a record at the current level: a copy of its current record, or
// without one of the record at the head of its list.
void GiveRecordAtCurrentLevel(JnADBlock* pBlock)
{
    if (pBlock->pkGetCurrentRecord()) {
        pBlock->EnsureRecordAtCurrentLevel();
        return;
    }
    JnADLevelData* pHead = pBlock->pkGetGenDataList()->pkFirst();
    RY_ASSERT(pHead, return);
    pBlock->pkNewGenData(static_cast<JnADGenBlockData*>(pHead));
}

void DeleteEntry(JnContainer<JnADOverride>& entries, JnADOverride* pEntry)
{
    // The list lets go of the entry before it is deleted. The entry owns its block, so pointers to
    // that block held elsewhere are dead after this.
    entries.Remove(pEntry);
    delete pEntry->pBlock;
    delete pEntry;
}
} // namespace

JnADOverride* JnADBlock::pkGetOverrideEntry(int fNotOwn)
{
    std::vector<JnADOverride*> entries(m_overrides.begin(), m_overrides.end());
    for (size_t i = 0; i < entries.size(); ++i) {
        JnADOverride* pEntry = entries[i];
        if (!pEntry->pBlock->pkGetCurrentRecord()) continue;
        if (pEntry->fOverride) {
            if (!fNotOwn || pEntry->pFunction != pobjOriginOf(pEntry->pBlock)) return pEntry;
            continue;
        }
        // A marker hides the override right after it when it is at the same level or higher.
        JnADOverride* pNext = i + 1 < entries.size() ? entries[i + 1] : nullptr;
        // With a marker at sequence 5 and an override at 3, 5 >= 3 holds and the extra step passes
        // over the override. With the marker at 3 and the override at 5 nothing is skipped, and
        // the next pass looks at the override.
        if (pNext && pNext->fOverride && pNext->pBlock->pkGetCurrentRecord() &&
            pobjOriginOf(pNext->pBlock) == pobjOriginOf(pEntry->pBlock) &&
            iCurrentSeqNo(pEntry->pBlock) >= iCurrentSeqNo(pNext->pBlock))
            ++i;
    }
    return nullptr;
}

JnADBlock* JnADBlock::pkGetOverride(int fNotOwn)
{
    JnADOverride* pEntry = pkGetOverrideEntry(fNotOwn);
    return pEntry ? pEntry->pBlock : nullptr;
}

int JnADBlock::fHasLocalOverride()
{
    JnADOverride* pEntry = m_overrides.iGetLength() ? pkGetOverrideEntry(0) : nullptr;
    return pEntry && pEntry->pFunction == pobjOriginOf(pEntry->pBlock);
}

JnADBlock* JnADBlock::pkNewOverrideBlock()
{
    JnADBlock* pBlock = pkNewLike(m_pParent, m_pFunction, m_pWindow, m_pFunction, 1);
    CopyDataTo(pBlock);
    pBlock->rsurLocalSur() = rsurLocalSur();
    // Must come after CopyDataTo, which for a call copies the bindings as well; the override
    // starts without them.
    pBlock->ClearBindings();
    return pBlock;
}

JnADBlock* JnADBlock::pkGetLocalOverride()
{
    if (fHasLocalOverride()) {
        JnADBlock* pOverride = pkGetOverride(0);
        if (!fIsBelowCurrentLevel(pOverride->pkGetCurrentRecord())) return pOverride;
    }
    // The local entries stand at the front of the list, so the search ends at the first entry made
    // for another function.
    JnADOverride* pOwn = nullptr;
    JnADOverride* pMarker = nullptr;
    for (JnADOverride* pEntry : m_overrides) {
        if (pEntry->pFunction != pobjOriginOf(pEntry->pBlock)) break;
        (pEntry->fOverride ? pOwn : pMarker) = pEntry;
    }
    JnADBlock* pOverride;
    if (pOwn) {
        pOverride = pOwn->pBlock;
        GiveRecordAtCurrentLevel(pOverride);
    } else {
        pOverride = pkNewOverrideBlock();
        auto* pEntry = new JnADOverride{m_pFunction, pOverride, rkParentFunc(), 0, 1};
        if (pMarker)
            m_overrides.Append(pMarker, pEntry);
        else
            m_overrides.Add(pEntry);
    }
    // A marker at the same or a higher level would still hide the override just prepared. With
    // marker records at 4 and 7 and the override at 7, the record at 7 goes and the one at 4 no
    // longer hides it.
    if (pMarker && pMarker->pBlock->pkGetCurrentRecord() &&
        iCurrentSeqNo(pMarker->pBlock) >= iCurrentSeqNo(pOverride)) {
        JnADBlock* pMarkerBlock = pMarker->pBlock;
        if (pMarkerBlock->pkGetGenDataList()->iCount() == 1) {
            DeleteEntry(m_overrides, pMarker);
        } else {
            JnADLevelData* pRecord = pMarkerBlock->pkGetCurrentRecord();
            pMarkerBlock->pkGetGenDataList()->Remove(pRecord);
            delete pRecord;
            // The block still points to the deleted record until a new one is selected.
            pMarkerBlock->SelectCurrentRecord();
        }
    }
    return pOverride;
}

void JnADBlock::DropLocalOverride()
{
    if (!fHasLocalOverride()) return;
    JnADOverride* pEntry = pkGetOverrideEntry(0);
    JnADBlock* pOverride = pEntry->pBlock;
    JnADGenBlockData* pRecord = pOverride->pkGetCurrentRecord();
    if (pRecord->rsurLevel() == JnADGenBlockData::surCurrentLevel(pOverride->pkGetGenDataList()->rpobjFunction())) {
        if (pOverride->pkGetGenDataList()->iCount() == 1) {
            DeleteEntry(m_overrides, pEntry);
            return;
        }
        pOverride->pkGetGenDataList()->Remove(pRecord);
        delete pRecord;
        pOverride->SelectCurrentRecord();
    }
    // A record from a lower level is still there and would show again, so a marker at the current
    // level has to cover it. With the override left at 3 and the current level at 5, the marker
    // gets 5.
    JnADOverride* pFront = m_overrides.PeekHead();
    if (pFront && !pFront->fOverride) {
        GiveRecordAtCurrentLevel(pFront->pBlock);
        return;
    }
    JnADBlock* pMarker = pkNewOverrideBlock();
    m_overrides.Add(new JnADOverride{pEntry->pFunction, pMarker, pEntry->pOrigin, 0, 0});
}

JnADBlock* JnADFunctionCall::pkGetLocalOverride()
{
    auto* pOverride = static_cast<JnADFunctionCall*>(JnADBlock::pkGetLocalOverride());
    // Bindings made for another called function do not fit this one, so they go when the target
    // changes.
    if (pOverride->pobjGetCalled() != pobjGetCalled()) {
        pOverride->SetCalled(pobjGetCalled());
        pOverride->ClearBindings();
    }
    pOverride->SetBaseCalled(pOverride->pobjGetCalled());
    JnADToken* pQualifier = pOverride->pGetQualifierToken();
    JnADToken* pInherited = pGetQualifierToken();
    if (pQualifier && pInherited) pQualifier->rpobjWritten() = pInherited->pobjGetObject();
    return pOverride;
}

JnADBlock* JnADInstruction::pkGetLocalOverride()
{
    auto* pOverride = static_cast<JnADInstruction*>(JnADBlock::pkGetLocalOverride());
    if (pOverride->iGetOpCode() != iGetOpCode() || pOverride->pobjGetOperationObject() != pobjGetOperationObject()) {
        // Takes this block's own operation; asking for the effective one could return the override
        // itself.
        pOverride->SetOperation(0, pkGetOperation(1, 0), nullptr);
        pOverride->ClearBindings();
    }
    return pOverride;
}

void JnADBlock::RemoveOverride(JnADOverride* pEntry)
{
    // Unlike DropLocalOverride this leaves no marker, so a record at a lower level becomes
    // effective again.
    JnADLevelDataList* pRecords = pEntry->pBlock->pkGetGenDataList();
    JnADGenBlockData* pRecord = pEntry->pBlock->pkGetCurrentRecord();
    if (pRecords->iCount() <= 1 || !pRecord) {
        DeleteEntry(m_overrides, pEntry);
        return;
    }
    pRecords->Remove(pRecord);
    delete pRecord;
    pEntry->pBlock->SelectCurrentRecord();
}
