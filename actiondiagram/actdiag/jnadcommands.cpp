// The action diagram editor's commands: the dispatcher with its table, delete, comment out
// and in, and the selection that follows a delete.
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/actdiag/jnadeditpanel.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "resources/ids/adentry.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/winbase.h"
#include "resources/ids/winbase-dialogs.h"
#include "winbase/utils/stock.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <vector>

namespace {
// Runs the editor's commands by id. DoCommand looks up how a command is to be run, tests whether
// it is enabled, ends an in-line edit where the flags ask for it and passes the id to
// RunDispatched, whose switch does the work or calls the method that does. Deleting takes two
// layers: fDeleteSelected marks blocks deleted and pushes undo entries, and
// DeleteAndSelectFollowing picks the next line beforehand and selects it after the refresh.
// Commands that change what is displayed go through Refresh, and lines are looked up again after
// it. The last functions prune nested selections, walk calls and tell which blocks take
// statements.
const char* Section() { return RyResText(kTxtActionDiagramSection); }

// How the dispatcher runs a command: whatever its flag says, after ending an open in-line
// edit, giving the focus back to the window that had it.
enum : int { kAtOnce = 1, kEndsInLine = 2, kKeepsFocus = 4 };
// iHow is a sum of the flags above. With 0 the command runs only when enabled, leaves an in-line
// edit open and does not restore the focus.
struct Entry {
    int iId;
    int iHow;
};
// An id that is missing here and belongs to neither range test in pkEntry is ignored by DoCommand,
// so a new case in RunDispatched also needs a row.
const Entry kTable[] = {
    {kCmdADCopy, 0},
    {kCmdADCut, kEndsInLine | kKeepsFocus},
    {kCmdADExpand, kAtOnce | kEndsInLine},
    {kCmdCollapse, kAtOnce | kEndsInLine},
    {kCmdRefresh, kKeepsFocus},
    {kCmdADCommentOut, kEndsInLine},
    {kCmdADCommentIn, kEndsInLine},
    {kCmdADPaste, kEndsInLine | kKeepsFocus},
    {kCmdADUndo, kEndsInLine},
    {kCmdADDepth1, kEndsInLine},
    {kCmdADDepth2, kEndsInLine},
    {kCmdADDepth3, kEndsInLine},
    {kCmdADDepthAll, kEndsInLine},
    {kCmdADToTop, kEndsInLine},
    {kCmdADAscend, kEndsInLine},
    {kCmdADDescend, kEndsInLine},
    {kCmdADShowNarrative, 0},
    {kCmdADDelete, kEndsInLine | kKeepsFocus},
    {kCmdADBlockErrors, kEndsInLine | kKeepsFocus},
    {kCmdADEditPoints, kEndsInLine | kKeepsFocus},
    {kCmdADShowFullLogic, 0},
    {kCmdADAdd, kAtOnce | kEndsInLine | kKeepsFocus},
    {kCmdADChange, kAtOnce | kKeepsFocus},
    {kCmdCopyToEditLine, kEndsInLine},
    {kCmdADShowModifiable, 0},
    {kCmdADShowLocal, 0},
    {kCmdADEditInLine, 0},
    {kCmdADCommentOutIn, kAtOnce},
    {kCmdADShowChangeDates, 0},
    {kCmdADHighlightDate, 0},
    {kCmdADFindText, kAtOnce | kEndsInLine},
    {kCmdFindObject, kAtOnce | kEndsInLine},
    {kCmdADBlockNarrative, kEndsInLine | kKeepsFocus},
    {kCmdADBlockProperties, kEndsInLine | kKeepsFocus},
    {kCmdADBlockInfo, kEndsInLine | kKeepsFocus},
    {kCmdGenerate, kKeepsFocus},
    {kCmdADEditPanel, kAtOnce},
};

// The operator and new-block commands.
const Entry kInsertEntry = {0, kKeepsFocus};
// Both shared entries carry the id 0 because pkEntry reaches them by its range tests and not by
// comparing ids. Neither has kAtOnce, so these commands run only while enabled.
const Entry kNewBlockEntry = {0, kEndsInLine};

// The table is searched before the range tests, so a command with its own row keeps that row's
// flags even if a range would also accept it. Null means the command is not dispatched here.
const Entry* pkEntry(int iId)
{
    for (const Entry& e : kTable)
        if (e.iId == iId) return &e;
    if (JnWinActionDiagram::fIsOperatorCommand(iId)) return &kInsertEntry;
    if (JnWinActionDiagram::fIsNewBlockCommand(iId)) return &kNewBlockEntry;
    return nullptr;
}
} // namespace

int JnWinActionDiagram::fDispatches(int iId) { return pkEntry(iId) != nullptr; }

void JnWinActionDiagram::ClipboardCommand(int iId)
{
    if (iId == kCmdADCopy) {
        JnADCopySelection(this, 0);
    } else if (iId == kCmdADCut) {
        // The second argument tells a cut from a plain copy. Only a cut changes the diagram, so
        // only a cut refreshes, and only when something was taken.
        if (JnADCopySelection(this, 1)) Refresh(this, 0, 0);
    } else if (iId == kCmdADPaste) {
        JnContainer<JnADBlock> pasted;
        if (!JnADPasteIntoEditor(this, &pasted, 0, 0, nullptr)) return;
        Refresh(this, 0, 0);
        // The search comes after the refresh so that it covers the pasted lines. Of several pasted
        // blocks the last one is selected, by its opening line.
        if (JnADBlock* pLast = pasted.PeekTail())
            if (JnADTextItem* pLine = pkFindLine(pLast, 0)) SelectLine(pLine);
    }
}

void JnWinActionDiagram::DoCommand(int iId)
{
    const Entry* pEntry = pkEntry(iId);
    if (!pEntry) return;
    // The enabling is computed anew for each dispatch, so the fIsOn tests below answer for the
    // present selection and not for the one at the last menu.
    ComputeEnabling(nullptr);
    if (iId == kCmdADCommentOutIn) {
        // One command for both: the block's state chooses.
        iId = fIsOn(kCmdADCommentOut) ? kCmdADCommentOut : kCmdADCommentIn;
        // The entry is fetched again so that the chosen command's flags apply: the combined
        // command has only kAtOnce, while both replacements have kEndsInLine and so close an open
        // in-line edit.
        pEntry = pkEntry(iId);
    } else if (!(pEntry->iHow & kAtOnce) && !fIsOn(iId)) {
        return;
    }
    // Tested after the replacement above, so it judges the command that will really run, and it
    // also holds for kAtOnce commands, which skipped the enabling test.
    if (fIsMIReadOnly(iId)) return;
    // The focus is noted before the in-line edit ends, as that can already move it. QPointer turns
    // null if the command destroys the widget, so the last line never calls setFocus on a dead
    // one.
    const QPointer<QWidget> pFocus = QApplication::focusWidget();
    if (pEntry->iHow & kEndsInLine) EndInLineEdit();
    RunDispatched(iId);
    if ((pEntry->iHow & kKeepsFocus) && pFocus && pFocus != QApplication::focusWidget()) pFocus->setFocus();
}

void JnWinActionDiagram::RunDispatched(int iId)
{
    switch (iId) {
    case kCmdADCopy:
    case kCmdADCut:
    case kCmdADPaste: ClipboardCommand(iId); return;
    case kCmdADExpand:
        if (m_pCurrent && !m_pCurrent->fIsExpanded()) {
            m_pCurrent->Expand();
            Refresh(this, 0, 0);
        }
        return;
    case kCmdCollapse:
        if (m_pCurrent && m_pCurrent->fIsExpanded() && m_pCurrent->fCanCollapse()) {
            m_pCurrent->fCollapse();
            Refresh(this, 0, 0);
        }
        return;
    case kCmdRefresh: Refresh(); return;
    case kCmdADDepth1:
    case kCmdADDepth2:
    case kCmdADDepth3:
        // Relies on the three depth ids being consecutive: kCmdADDepth1 gives 1 and kCmdADDepth3
        // gives 3. The level is set and marked pending before Refresh is called.
        m_iExpandLevel = iId - kCmdADDepth1 + 1;
        SetDefault(Section(), "Expand Level", m_iExpandLevel);
        m_fExpandPending = 1;
        Refresh(this, 0, 0);
        return;
    case kCmdADDepthAll:
        // All levels at once, not left pending.
        m_iExpandLevel = 4;
        SetDefault(Section(), "Expand Level", m_iExpandLevel);
        m_fExpandPending = 0;
        // The tree is expanded here directly, before the refresh. The argument is true only when
        // the diagram's top block is itself a function call.
        if (m_pTop) m_pTop->ExpandAll(m_pTop->eGetKind() == BLK_FUNCTIONCALL);
        Refresh(this, 0, 0);
        return;
    case kCmdADToTop: ToTop(); return;
    case kCmdADEditPoints: RunEditPointDialog(); return;
    case kCmdADAscend: fAscend(); return;
    case kCmdADDescend: fDescend(); return;
    case kCmdADShowFullLogic: SetView(0); return;
    case kCmdADShowModifiable: SetView(1); return;
    case kCmdADShowLocal: SetView(2); return;
    case kCmdADShowNarrative:
        m_fShowNarrative = !m_fShowNarrative;
        Refresh(this, 0, 0);
        return;
    case kCmdADShowChangeDates:
        m_fShowDates = !m_fShowDates;
        SetDefault(Section(), "Show Change Dates", m_fShowDates);
        Refresh(this, 0, 0);
        return;
    case kCmdADHighlightDate:
        m_fHighlightDate = !m_fHighlightDate;
        SetDefault(Section(), "Highlight Current Date", m_fHighlightDate);
        // The highlight shows only with the dates.
        if (m_fShowDates) Refresh(this, 0, 0);
        return;
    case kCmdADCommentOut: CommentBlock(1); return;
    case kCmdADCommentIn: CommentBlock(0); return;
    case kCmdADUndo: {
        if (fIsReadOnly()) return;
        int iCalls = 0;
        fUndo(iCalls);
        SetChanged();
        Refresh(this, 0, 0);
        return;
    }
    case kCmdADDelete: DeleteAndSelectFollowing(); return;
    case kCmdADBlockErrors: return;
    case kCmdADAdd:
    case kCmdADChange:
        // Change has no kEndsInLine in the table, so an in-line edit is still open at this point;
        // its text is applied and the entry line is left alone.
        if (iId == kCmdADChange && m_pInLine) {
            ApplyInLineEdit();
            return;
        }
        // Without a current line the top block becomes the current one, so that what is entered
        // has a block to relate to.
        if (!m_pBox || !m_pBox->pkCurrentLine()) SetCurrentBlock(m_pTop);
        pkEnterFromLine(iId);
        return;
    case kCmdCopyToEditLine: CopyToEditLine(); return;
    case kCmdADEditInLine: PressedIns(); return;
    case kCmdADFindText: FindText(); return;
    case kCmdFindObject: FindObject(); return;
    case kCmdADBlockNarrative: BlockNarrative(); return;
    case kCmdADBlockProperties: fBlockProperties(0); return;
    case kCmdADBlockInfo:
        if (JnADTextItem* pLine = m_pBox ? m_pBox->pkCurrentLine() : nullptr) ShowBlockInfo(pLine->pkGetBlock());
        return;
    case kCmdGenerate: GenerateFunction(); return;
    case kCmdADEditPanel: ADEditPanel(m_pFunction); return;
    default:
        // The two families are tested in the same order as in pkEntry, so the command that runs is
        // the one whose flags were used.
        if (fIsOperatorCommand(iId))
            InsertOperator(iId);
        else if (fIsNewBlockCommand(iId))
            pkRunNewBlockCommand(iId);
        return;
    }
}

// ---- delete ----

int JnWinActionDiagram::fDeleteSelected()
{
    // Works on the selected lines but marks blocks, which stay in the tree as deleted ones.
    // Returns 1 when at least one block was marked, and 0 for a read-only editor, an empty
    // selection or one in which no block could be deleted.
    if (fIsReadOnly()) return 0;
    const std::vector<JnADTextItem*> lines = SelectedLines();
    if (lines.empty() || !lines.front() || !lines.front()->pkGetBlock()) return 0;
    // Taken before anything is marked; it becomes the current block afterwards and may be null
    // when the first selected block has no predecessor.
    JnADBlock* pBefore = lines.front()->pkGetBlock()->pkGetPrev();
    std::unordered_set<JnADBlock*> seen;
    seen.reserve(1024);
    std::vector<JnADBlock*> deleted;
    std::vector<JnADBlock*> parents;
    int fInherited = 0;
    int iCalls = 0;
    for (JnADTextItem* pLine : lines) {
        JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
        // A block can own several selected lines, such as its opening and closing line. The set
        // lets it through once, so it gets one undo entry and is counted once.
        if (!pBlock || !seen.insert(pBlock).second) continue;
        if (pBlock == m_pTop || pBlock->eGetKind() == BLK_FUNCTION || pBlock->fIsDeleted()) continue;
        // An inherited block is passed over while the rest of the selection is still deleted. The
        // flag makes one message after the loop, however many such blocks there were.
        if (pBlock->fIsInherited()) {
            fInherited = 1;
            continue;
        }
        Push(new JnADUndoEntry(pBlock, nullptr, JnADUndoEntry::DELETE, 0, this));
        if (deleted.empty()) {
            std::vector<RyCallReference> calls;
            pBlock->GetCalls(calls, 1);
            iCalls = static_cast<int>(calls.size());
        }
        pBlock->MarkDeleted();
        deleted.push_back(pBlock);
        // Each parent is noted once and checked only after the loop, when all its selected
        // children are marked. A parent that was deleted itself is left out of the check.
        if (JnADBlock* pParent = pBlock->rpkParent())
            if (std::find(parents.begin(), parents.end(), pParent) == parents.end()) parents.push_back(pParent);
    }
    // Several deletions get a further entry on top that names no block and carries their number:
    // deleting three blocks pushes three entries and then one with the count 3. A single deletion
    // needs none.
    if (deleted.size() > 1)
        Push(new JnADUndoEntry(nullptr, nullptr, JnADUndoEntry::DELETE, static_cast<int>(deleted.size()), this));
    if (!deleted.empty()) SetChanged();
    m_pCurrent = pBefore;
    if (fInherited) fADErrorLog(m_pFunction, nullptr, kMsgInheritedModifyPoints);
    JnContainer<JnADBlock>& subroutines = rkGetSubroutines();
    for (JnADBlock* pParent : parents)
        if (!pParent->fIsDeleted()) pParent->Check(&subroutines);
    if (iCalls) {
        RePaintDiag();
        RePaintVariablePalette();
    }
    return deleted.empty() ? 0 : 1;
}

void JnWinActionDiagram::DeleteAndSelectFollowing()
{
    // The line to select comes from the lines as they were before the delete.
    JnADBlock* pFollowing = nullptr;
    int fClosing = 0;
    const std::vector<JnADTextItem*> selected = SelectedLines();
    if (!selected.empty()) {
        JnADTextItem* pLast = selected.back();
        int iAt = -1;
        for (int i = 0; i < m_lines.iGetLength(); ++i)
            if (m_lines.pkGet(i) == pLast) iAt = i;
        for (int i = iAt + 1; iAt >= 0 && i < m_lines.iGetLength(); ++i) {
            JnADTextItem* p = m_lines.pkGet(i);
            // Skips the lines nested under the last selected one and its own closing line. With
            // that line at depth 2, following lines at depths 3 and 3, its closing line at 2 and
            // another block's line at 2, the last of these is chosen. If no sibling follows, it
            // can be the closing line of the parent, which is why fClosing is kept with the block.
            if (p->iGetDepth() <= pLast->iGetDepth() && p->pkGetBlock() != pLast->pkGetBlock()) {
                pFollowing = p->pkGetBlock();
                fClosing = p->fIsClosing();
                break;
            }
        }
    }
    if (!fDeleteSelected()) return;
    Refresh(this, 0, 0);
    JnADTextItem* pLine = pFollowing ? pkFindLine(pFollowing, fClosing) : nullptr;
    // Used when nothing followed or the following block has no line after the refresh. In an empty
    // diagram pLine stays null and SelectLine does nothing.
    if (!pLine && m_lines.iGetLength()) pLine = m_lines.pkGet(0);
    SelectLine(pLine);
}

void JnWinActionDiagram::SelectLine(JnADTextItem* pLine)
{
    ListBox* pList = m_pBox ? m_pBox->pkList() : nullptr;
    if (!pLine || !pList) return;
    for (int i = 0; i < pList->GetCount(); ++i)
        if (reinterpret_cast<JnADTextItem*>(pList->GetItemData(i)) == pLine) {
            // Every row is set on or off explicitly, so that nothing of an earlier multiple
            // selection remains beside the new line.
            for (int k = 0; k < pList->GetCount(); ++k) pList->SetSel(k, k == i);
            pList->ChangeCurrentIndex(i);
        }
    SetCurrentLine(pLine);
    SetInsertMode(pLine);
}

// ---- the operator menu and what the clipboard commands use ----

void JnWinActionDiagram::DoOperatorPopUp(Point point)
{
    if (!m_pEntry) return;
    Menu menu{ResID(kMenuADOperators)};
    Menu* pAssign = menu.GetSubMenu(0);
    if (!pAssign) return;
    ComputeEnabling(pAssign);
    HWND hEdit = m_pEntry->Edit().Handle();
    // The point is relative to the entry field and the menu wants screen coordinates: with the
    // field at (300, 200), the point (10, 5) becomes (310, 205). Without a widget the point is
    // used as it is.
    const QPoint screen = hEdit ? hEdit->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pAssign->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinActionDiagram::RemoveNestedLines(std::vector<JnADTextItem*>& lines)
{
    // The set is filled from all lines before any is erased, so the order of the selection does
    // not matter. A line goes when a block above its own is selected too, because that block
    // already brings it along.
    std::unordered_set<JnADBlock*> selected;
    for (JnADTextItem* p : lines)
        if (p && p->pkGetBlock()) selected.insert(p->pkGetBlock());
    JnADBlock* pRoot = pkGetRootBlock();
    const auto fnNested = [&](JnADTextItem* pLine) {
        JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
        // Starts at the parent, so the opening and closing line of one selected block do not
        // remove each other. It stops at the root block, so a selected root does not swallow every
        // other line.
        for (JnADBlock* p = pBlock ? pBlock->rpkParent() : nullptr; p && p != pRoot; p = p->rpkParent())
            if (selected.count(p)) return true;
        return false;
    };
    lines.erase(std::remove_if(lines.begin(), lines.end(), fnNested), lines.end());
}

void JnWinActionDiagram::VisitCalls(const std::function<void(JnADBlock*)>& visitor, JnADBlock* pBlock)
{
    if (!pBlock) return;
    const int eKind = pBlock->eGetKind();
    if (eKind == BLK_ASSIGNMENT || eKind == BLK_CONDITION) {
        std::vector<RyCallReference> calls;
        pBlock->GetCalls(calls, 0);
        for (const RyCallReference& call : calls)
            if (call.pCall) visitor(call.pCall);
    } else if (eKind == BLK_FUNCTIONCALL || eKind == BLK_INSTRUCTION) {
        visitor(pBlock);
    }
    // Collapsed blocks report their own calls but not those of their children. Calls are visited
    // parent first, then in the order of the children.
    if (!pBlock->fIsExpanded()) return;
    for (JnADBlock* pChild : pBlock->rkGetChildren()) VisitCalls(visitor, pChild);
}

int fCanHoldStatements(JnADBlock* pBlock)
{
    const int e = pBlock ? pBlock->eGetKind() : 0;
    // Depends on the numeric order of the block kinds: a kind added between these two bounds can
    // hold statements unless it is excluded below. For an instruction the operation table decides,
    // and without a table the answer is no.
    if (e < BLK_ASSIGNMENT || e > BLK_POSTPOINT) return 0;
    if (e == BLK_ASSIGNMENT || e == BLK_COMMENT || e == BLK_RESERVED || e == BLK_ANYKIND) return 0;
    if (e == BLK_INSTRUCTION) return myTABLE && myTABLE->fTabOperationHasBody(pBlock->iGetOpCode());
    return 1;
}
