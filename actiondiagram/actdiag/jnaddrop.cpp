// Drag and drop in the action diagram editor: its selected lines dragged away; model objects,
// functions of the query, texts and plain texts dropped on the entry line at its caret;
// instruction palette entries dropped on a line as new statements; and dragged lines dropped
// on a line, moved within one editor (copied with Ctrl) and copied from another, through the
// block clipboard.
#include "actiondiagram/actdiag/jnwinactdiag.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadcandidate.h"
#include "actiondiagram/project/adproj.h"
#include "actiondiagram/table/jnadtable.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"

#include "resources/ids/ui/actiondiagram.h"
#include "tables/ryopids.h"

#include "platform/ryguicore/rymodal.h"
#include "winbase/utils/stock.h"
#include "resources/ryresids.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// Lets the editor act as source and target of drag and drop. fCanDrop and fDrop turn the point
// into the entry line or a line of the box, then choose by the drag object's kind: names and texts
// go to the entry line, palette operations through the parser, dragged lines through the
// clipboard. Each drop method first calls its matching test. The tests on a target line move the
// current block and insert mode there to learn which insert commands are enabled, and put them
// back. Items travel as JnObj pointers cast from their real types, so the kind number alone tells
// what to cast them back to.
int iADInsertCommand(int eBlockType);

namespace {
constexpr int kDragObjects = 1;
constexpr int kDragTexts = 3;
constexpr int kDragOperations = 4;
constexpr int kDragLines = 5;
constexpr int kDragQueryObjects = 6;
constexpr int kDragPlainTexts = 9;

// The text one item of an entry-line kind puts there; null when it gives none. Plain texts
// (kind 9) are NUL-terminated Windows-1252 texts, texts (kind 3) `RyString`s, query objects
// (kind 6) `JnQryObj`s of the type Function.
const char* pszEntryText(int iKind, JnObj* pItem)
{
    if (!pItem) return nullptr;
    switch (iKind) {
    case kDragObjects: return pItem->pszGetFullName(nullptr);
    case kDragPlainTexts: return reinterpret_cast<const char*>(pItem);
    case kDragTexts: {
        const char* psz = reinterpret_cast<RyString*>(pItem)->c_str();
        // An empty text counts as none, so fCanDrop does not accept a drag that would insert
        // nothing.
        return psz && *psz ? psz : nullptr;
    }
    case kDragQueryObjects: {
        auto* pQuery = reinterpret_cast<JnQryObj*>(pItem);
        if (pQuery->pkGetType() != pk_TYPE_Function) return nullptr;
        // The real object's full name is preferred; the query's own name stands in when there is
        // no real object.
        if (JnObj* pReal = pQuery->pobjGetReal()) return pReal->pszGetFullName(nullptr);
        return pQuery->pszGetName();
    }
    default: return nullptr;
    }
}

int fIsEntryKind(int iKind)
{
    return iKind == kDragObjects || iKind == kDragTexts || iKind == kDragQueryObjects || iKind == kDragPlainTexts;
}

// Whether a palette item may be entered where the enabling was computed for the container.
int fPaletteItemFits(JnWinActionDiagram& editor, const JnADTabOperation* pOperation, JnADBlock* pContainer)
{
    // A null container counts as not being a CASE.
    const int fInCase = pContainer && pContainer->eGetKind() == BLK_CASE;
    switch (pOperation->eBlockType) {
    case BLK_ASSIGNMENT: return editor.fIsOn(kCmdADNewSet);
    case BLK_SEQUENCE: return editor.fIsOn(kCmdADNewSequence);
    case BLK_WHILE: return editor.fIsOn(kCmdADNewWhile);
    case BLK_COMMENT: return editor.fIsOn(kCmdADNewComment);
    case BLK_CASE: return editor.fIsOn(kCmdADNewCase);
    case BLK_CONDITION:
        // Both operations have the same block type and the same insert command, so the enabling
        // alone cannot tell them apart. In a CASE container kOpIf is refused and kOpWhen goes on
        // to the test of kCmdADNewIf; in any other container it is the other way round. The ELSE
        // and OTHERWISE pair below works alike.
        if ((pOperation->iId == kOpIf && fInCase) || (pOperation->iId == kOpWhen && !fInCase)) return 0;
        return editor.fIsOn(kCmdADNewIf);
    case BLK_OTHERWISE:
        if ((pOperation->iId == kOpElse && fInCase) || (pOperation->iId == kOpOtherwise && !fInCase)) return 0;
        return editor.fIsOn(kCmdADNewElse);
    case BLK_FUNCTIONCALL: return editor.fIsOn(kCmdADNewCall);
    case BLK_INSTRUCTION: return editor.fIsOn(kCmdADNewInstruction);
    case BLK_EXITPOINT: return editor.fIsOn(kCmdADNewEditPoint);
    case BLK_PANELHANDLER: return editor.fIsOn(kCmdADNewEventHandler);
    case BLK_SUBROUTINE: return editor.fIsOn(kCmdADNewSubroutine);
    default: return 0;
    }
}

std::vector<const JnADTabOperation*> OperationsOf(JnDragObject* pDrag)
{
    std::vector<const JnADTabOperation*> operations;
    for (JnObj* p : pDrag->rctGetData()) operations.push_back(reinterpret_cast<const JnADTabOperation*>(p));
    return operations;
}

std::vector<JnADTextItem*> LinesOf(JnDragObject* pDrag)
{
    std::vector<JnADTextItem*> lines;
    if (pDrag)
        for (JnObj* p : pDrag->rctGetData()) lines.push_back(reinterpret_cast<JnADTextItem*>(p));
    return lines;
}

// Whether the block is the other one or holds it.
int fHolds(JnADBlock* pBlock, JnADBlock* pOther)
{
    // The walk begins at the other block itself, so a block also holds itself, and a null other
    // block is held by none.
    for (JnADBlock* p = pOther; p; p = p->rpkParent())
        if (p == pBlock) return 1;
    return 0;
}

// The block and every live block under it, in order.
void CollectTree(JnADBlock* pBlock, std::vector<JnADBlock*>& out)
{
    JnContainer<JnADBlock> all;
    pBlock->FindAllComponents(all, BLK_ANYKIND, 1);
    // The block is added by hand only when the search does not already begin with it, so it stands
    // in the list once and first. fDropBlocks pairs two such lists by position and depends on this
    // order.
    if (all.iGetLength() == 0 || all.PeekHead() != pBlock) out.push_back(pBlock);
    for (JnADBlock* p : all) out.push_back(p);
}

int iEntryLineHeight()
{
    QFontMetrics fm(AppFont ? AppFont->ToQt() : QFont());
    return fm.height() + 8;
}
} // namespace

int JnWinActionDiagram::CanDrag()
{
    // The drag carries pointers to the editor's own line items, not copies. The result is their
    // number, 0 when nothing is selected.
    std::vector<JnADTextItem*> lines = SelectedLines();
    for (JnADTextItem* pLine : lines) AddDragObject(kDragLines, reinterpret_cast<JnObj*>(pLine));
    return static_cast<int>(lines.size());
}

// The target line's place decides the insert commands for the moment: the container a
// statement entered there goes into; the current block and insert mode are the caller's to keep.
JnADBlock* JnWinActionDiagram::pkPreparePlace(JnADTextItem* pTarget)
{
    SetCurrentLine(pTarget);
    SetInsertMode(pTarget);
    // Comes last because the insert commands depend on the current line and insert mode set just
    // before; callers ask fIsOn right after this.
    ResetMenuFlags();
    JnADBlock* pBlock = pTarget->pkGetBlock();
    // In insert mode 3 the target block itself is the container, otherwise its parent. A block
    // without a parent is its own container, so the result is not null.
    return m_iInsertMode == 3 || !pBlock->rpkParent() ? pBlock : pBlock->rpkParent();
}

int JnWinActionDiagram::fCanDropPalette(JnDragObject* pDrag, JnADTextItem* pTarget)
{
    if (!pDrag || pDrag->iGetType() != kDragOperations || !pTarget || !pTarget->pkGetBlock()) return 0;
    std::vector<const JnADTabOperation*> operations = OperationsOf(pDrag);
    if (operations.empty()) return 0;
    // pkPreparePlace overwrites both values. They are put back after the loop and the flags reset
    // once more, so that asking does not change where the user's next statement goes.
    JnADBlock* pKeptCurrent = m_pCurrent;
    const int iKeptMode = m_iInsertMode;
    JnADBlock* pContainer = pkPreparePlace(pTarget);
    int fResult = 0;
    for (const JnADTabOperation* pOperation : operations) {
        // The first operation of an insertable block type settles the answer for the whole drag.
        // Types outside the range are passed over, while a null or invalid operation ends the
        // search with 0.
        if (!pOperation || !pOperation->fValid) break;
        if (pOperation->eBlockType < BLK_ASSIGNMENT || pOperation->eBlockType > BLK_SUBROUTINE) continue;
        fResult = fPaletteItemFits(*this, pOperation, pContainer);
        break;
    }
    m_pCurrent = pKeptCurrent;
    m_iInsertMode = iKeptMode;
    ResetMenuFlags();
    return fResult;
}

int JnWinActionDiagram::fDropPalette(JnDragObject* pDrag, JnADTextItem* pTarget)
{
    if (!fCanDropPalette(pDrag, pTarget)) return 0;
    // The entry line's text is put back at the end, whether or not a statement was inserted.
    const RyString strSaved = GetEntryLineText();
    JnContainer<JnADParseCandidate> results;
    // The operation each candidate was parsed for.
    std::vector<std::pair<JnADParseCandidate*, const JnADTabOperation*>> operationOf;
    int fStopped = 0;
    for (const JnADTabOperation* pOperation : OperationsOf(pDrag)) {
        // Repeated for each operation, so that each is tested and parsed against the target line,
        // whatever the parse before it did to the current line.
        pkPreparePlace(pTarget);
        if (!pOperation || !pOperation->fValid) {
            fStopped = 1;
            break;
        }
        if (!fCanInsertStatement(pOperation)) continue;
        std::string strKeyword = pOperation->strKeyword.c_str();
        while (!strKeyword.empty() && strKeyword.back() == ' ') strKeyword.pop_back();
        const int nBefore = results.iGetLength();
        JnADParseCandidate* pResult = nullptr;
        const int fCancelled = fParseStatement(kCmdADAdd, &results, pResult, strKeyword.c_str(), pOperation);
        int i = 0;
        // The parses share one list, so candidates from position nBefore on belong to this
        // operation: with 2 before and 5 after, those at 2, 3 and 4 are noted. The operation is
        // needed again when the chosen candidate is inserted.
        for (JnADParseCandidate* p : results)
            if (i++ >= nBefore) operationOf.emplace_back(p, pOperation);
        // A cancelled parse gives up the whole drop, including the candidates that earlier
        // operations have already added.
        if (fCancelled) {
            fStopped = 1;
            break;
        }
    }
    int fResult = 0;
    JnADParseCandidate* pChosen =
        fStopped || !results.iGetLength() ? nullptr : pkResolveParseCandidates(&results, m_fOpenedForImport);
    const JnADTabOperation* pOperation = nullptr;
    for (const auto& [pCandidate, pOf] : operationOf)
        if (pCandidate == pChosen) pOperation = pOf;
    if (pChosen && pOperation && pChosen->fIsClean() && pChosen->pkGetStatement()) {
        // The insertion goes by the current line and insert mode, so the place is set once more
        // after the parsing and the choice between candidates.
        pkPreparePlace(pTarget);
        JnADBlock* pInserted = nullptr;
        if (fInsertEnteredBlock(pChosen->pkGetStatement(), pInserted, pOperation) && pInserted) {
            // A new block that already has a live child gets the selection on that child,
            // otherwise on itself.
            JnADBlock* pCurrent = pInserted->pkGetFirstLiveChild() ? pInserted->pkGetFirstLiveChild() : pInserted;
            SetChanged();
            Refresh(this, 0, 0);
            if (JnADTextItem* pLine = pkFindLine(pCurrent, 0)) SelectLine(pLine);
            fResult = 1;
        }
    }
    // The candidates belong to this method and are freed on every path that gets here, whether
    // chosen or not. Each leaves the list before it is deleted, so the list never holds a dead
    // pointer.
    while (JnADParseCandidate* p = results.PeekHead()) {
        results.Remove(p);
        delete p;
    }
    SetEntryLineText(strSaved.c_str());
    if (m_pEntry) m_pEntry->Edit().SetFocus();
    return fResult;
}

int JnWinActionDiagram::fCanDrop(POINT pt)
{
    // A read-only diagram editor still takes what its caption allows.
    if (fIsReadOnly() && std::string(GetCaption().c_str()).substr(0, 19).find("Action Diagram:") == std::string::npos)
        return 0;
    JnContainer<JnDragObject>* pObjects = rkGetDragObjects();
    if (!pObjects || pObjects->iGetLength() == 0) return 0;
    // The entry line takes the top of the window, the box the rest. With a font height of 16 the
    // strip is 24 high: y 23 is still on the entry line, and y 24 becomes 0 in the box's
    // coordinates.
    const int fOnEntry = pt.y >= 0 && pt.y < iEntryLineHeight();
    POINT inBox{pt.x, pt.y - iEntryLineHeight()};
    auto* pTarget = !fOnEntry && m_pBox ? static_cast<JnADTextItem*>(m_pBox->DraggedItem(inBox)) : nullptr;
    // One acceptable object is enough. Names and texts count only over the entry line; palette
    // operations need a target line; dragged lines can go to either.
    for (JnDragObject* pDrag : *pObjects) {
        if (fIsEntryKind(pDrag->iGetType())) {
            if (!fOnEntry) continue;
            for (JnObj* pItem : pDrag->rctGetData())
                if (pszEntryText(pDrag->iGetType(), pItem)) return 1;
            continue;
        }
        if (pDrag->iGetType() == kDragOperations) {
            if (fCanDropPalette(pDrag, pTarget)) return 1;
            continue;
        }
        if (fCanDropBlocks(pDrag, pt.x, pt.y, fOnEntry ? m_pEntry.get() : nullptr, pTarget)) return 1;
    }
    return 0;
}

int JnWinActionDiagram::fDrop(POINT pt)
{
    // Testing again here also guarantees that the list of drag objects exists and is not empty
    // before it is dereferenced below.
    if (!fCanDrop(pt)) {
        RyGetModalService()->Beep();
        return 0;
    }
    JnContainer<JnDragObject>& objects = *rkGetDragObjects();
    // Plain texts go alone.
    int fPlain = 0;
    for (JnDragObject* pDrag : objects)
        if (pDrag->iGetType() == kDragPlainTexts) fPlain = 1;
    if (fPlain) {
        // Collected first and removed afterwards, because taking objects out of the list while
        // walking it would disturb the loop. The removed objects are deleted here, as the list no
        // longer holds them.
        std::vector<JnDragObject*> others;
        for (JnDragObject* pDrag : objects)
            if (pDrag->iGetType() != kDragPlainTexts) others.push_back(pDrag);
        for (JnDragObject* pDrag : others) {
            objects.Remove(pDrag);
            delete pDrag;
        }
    }
    const int fOnEntry = pt.y >= 0 && pt.y < iEntryLineHeight();
    POINT inBox{pt.x, pt.y - iEntryLineHeight()};
    auto* pTarget = !fOnEntry && m_pBox ? static_cast<JnADTextItem*>(m_pBox->DraggedItem(inBox)) : nullptr;
    int fTaken = 0;
    for (JnDragObject* pDrag : objects) {
        if (fIsEntryKind(pDrag->iGetType())) {
            if (!fOnEntry) continue;
            // Each item's text at the entry line's caret.
            for (JnObj* pItem : pDrag->rctGetData())
                if (const char* psz = pszEntryText(pDrag->iGetType(), pItem)) {
                    InsertText(psz);
                    fTaken = 1;
                }
            pDrag->rctGetData().FlushElems();
        } else if (pDrag->iGetType() == kDragOperations) {
            // Results are combined with |=, so each object gets its turn and one that is refused
            // does not hide another that was taken.
            fTaken |= fDropPalette(pDrag, pTarget);
        } else {
            fTaken |= fDropBlocks(pDrag, pt.x, pt.y, fOnEntry ? m_pEntry.get() : nullptr, pTarget);
        }
    }
    return fTaken;
}

int JnWinActionDiagram::fCanDropBlocks(JnDragObject* pDrag, int, int, JnLineEdit* pEntryLine, JnADTextItem* pTarget)
{
    if (!pDrag || pDrag->iGetType() != kDragLines) return 0;
    std::vector<JnADTextItem*> lines = LinesOf(pDrag);
    if (pTarget) {
        if (lines.empty() || !pTarget->pkGetBlock()) return 0;
        JnADTextItem* pSelected = m_pBox ? m_pBox->pkCurrentLine() : nullptr;
        JnADBlock* pKeptCurrent = m_pCurrent;
        const int iKeptMode = m_iInsertMode;
        pkPreparePlace(pTarget);
        JnADBlock* pTargetBlock = pTarget->pkGetBlock();
        int fResult = 0;
        for (JnADTextItem* pLine : lines) {
            JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
            // Refuses a block without a parent, one directly under a call instruction, one that is
            // or holds the target, since it cannot be moved into itself, and this editor's own
            // block dropped on the current line.
            if (!pBlock || !pBlock->rpkParent() || pBlock->rpkParent()->fIsCallInstruction() ||
                fHolds(pBlock, pTargetBlock) || (pTarget == pSelected && pBlock->pkGetWindow() == this))
                break;
            // A kind without an insert command gives 0 and the next line is tried; the first line
            // whose command is enabled at the target decides.
            const int iCommand = iADInsertCommand(pBlock->eGetKind());
            if (iCommand && fIsOn(iCommand)) {
                fResult = 1;
                break;
            }
        }
        m_pCurrent = pKeptCurrent;
        m_iInsertMode = iKeptMode;
        ResetMenuFlags();
        return fResult;
    }
    // The entry line takes exactly one dragged line, which must be the opening line of a block
    // that is not multi-line.
    if (pEntryLine && lines.size() == 1) {
        JnADTextItem* pLine = lines.front();
        return pLine && !pLine->fIsClosing() && pLine->pkGetBlock() && !pLine->pkGetBlock()->fIsMultiLine();
    }
    return 0;
}

int JnWinActionDiagram::fDropBlocks(JnDragObject* pDrag, int x, int y, JnLineEdit* pEntryLine, JnADTextItem* pTarget)
{
    if (!fCanDropBlocks(pDrag, x, y, pEntryLine, pTarget)) return 0;
    // After the test above the list is not empty, and without a target it holds exactly one line,
    // so front() is valid in both branches.
    std::vector<JnADTextItem*> lines = LinesOf(pDrag);
    if (!pTarget) {
        // The statement's text on the entry line, a sequence's narrative after it.
        JnADBlock* pBlock = lines.front()->pkGetBlock();
        std::vector<char> text(kADTextMaxLine + 1, '\0');
        const char* psz = pBlock->pszGetStatementText(text.data(), kADTextMaxLine + 1);
        std::string strText = psz ? psz : "";
        if (pBlock->eGetKind() == BLK_SEQUENCE && pBlock->pszGetNarrative()) strText += pBlock->pszGetNarrative();
        SetEntryLineText(strText.c_str());
        if (m_pEntry) m_pEntry->Edit().SetFocus();
        return 1;
    }
    std::vector<JnADBlock*> dragged;
    std::vector<JnADBlock*> draggedTrees;
    int fAllOwn = 1;
    for (JnADTextItem* pLine : lines) {
        JnADBlock* pBlock = pLine->pkGetBlock();
        if (pBlock->pkGetWindow() != this) fAllOwn = 0;
        dragged.push_back(pBlock);
        // Gathered before JnADCopyBlocks runs, because a move takes the blocks out and CollectTree
        // lists only live ones.
        CollectTree(pBlock, draggedTrees);
    }
    auto* pSource = dynamic_cast<JnWinActionDiagram*>(dragged.front()->pkGetWindow());
    // A move needs every dragged block to come from this editor and Ctrl not to be held; one
    // foreign block makes the whole drop a copy.
    const int fMove = fAllOwn && !fIsControlButton();

    // The clipboard carries the blocks and gets its own text back afterwards.
    char* pszSaved = nullptr;
    const int fHadText = fGetClipboardText(this, &pszSaved) > 0;
    const std::string strSaved = fHadText && pszSaved ? pszSaved : "";
    std::free(pszSaved);
    // Every return from here on has to call this first. If there was no text before, the clipboard
    // is cleared, so the carried blocks do not stay on it.
    auto restore = [&] {
        if (fHadText)
            fSetClipboardText(this, strSaved.c_str());
        else if (QClipboard* pClipboard = QGuiApplication::clipboard())
            pClipboard->clear();
    };
    const int iUndoBefore = iGetCount();
    JnADBlock* pBefore = nullptr;
    const int fCopied = JnADCopyBlocks(fAllOwn ? this : pSource, lines, &pBefore, fMove);
    if (fMove && !fCopied) {
        restore();
        return 0;
    }
    SetCurrentLine(pTarget);
    SetInsertMode(pTarget);
    // Checked after the copy step, since a move may have deleted blocks by now. The whole chain of
    // parents is walked because a target under a deleted block cannot take the paste either.
    for (JnADBlock* p = pTarget->pkGetBlock(); p; p = p->rpkParent())
        if (p->fIsDeleted()) {
            RyGetModalService()->Beep();
            Refresh(this, 0, 0);
            restore();
            return 1;
        }
    JnContainer<JnADBlock> pasted;
    JnADPasteIntoEditor(this, &pasted, 0, 0, nullptr);
    if (pasted.iGetLength()) {
        // Only when as many blocks arrived as were dragged do the two lists match by position. Two
        // dragged blocks with trees of 3 and 1 give lists of four, and the pasted block at 3 takes
        // the number of the dragged one at 3. A copy keeps its new numbers.
        if (fMove && pasted.iGetLength() == static_cast<int>(dragged.size())) {
            // A move keeps the blocks' numbers.
            std::vector<JnADBlock*> pastedTrees;
            for (JnADBlock* p : pasted) CollectTree(p, pastedTrees);
            for (size_t i = 0; i < pastedTrees.size() && i < draggedTrees.size(); ++i)
                pastedTrees[i]->rsurLocalSur() = draggedTrees[i]->rsurLocalSur();
        }
        // This entry names no block and carries only a count, 2 for a move and 1 for a copy. It
        // goes on top of the stack after the paste.
        Push(new JnADUndoEntry(nullptr, nullptr, fMove ? JnADUndoEntry::MOVE : JnADUndoEntry::COPY, fMove ? 2 : 1,
                               this));
        Refresh(this, 0, 0);
    } else if (iGetCount() > iUndoBefore) {
        // Nothing was pasted although the undo stack has grown since the drop began, so the latest
        // step is taken back.
        int iCalls = 0;
        fUndo(iCalls);
    }
    restore();
    return pasted.iGetLength() ? 1 : 0;
}
