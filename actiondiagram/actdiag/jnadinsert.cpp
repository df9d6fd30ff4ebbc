// The insert commands: operator texts written into the entry line at the caret, and empty
// statements of a kind put in at the insertion point.
#include "actiondiagram/actdiag/jnwinactdiag.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/block/jnadblock.h"

#include "resources/ids/actiondiagram.h"
#include "resources/ids/adinsert.h"
#include "resources/ids/ui/actiondiagram.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryutil/ryresource.h"

#include <QTextCursor>
#include <QTextEdit>

#include <vector>

namespace {
// Carries out insert commands by looking up their ids in two tables, one of operator texts and one
// of statement kinds. An operator's text goes through InsertText into the entry line. A statement
// command runs from pkRunNewBlockCommand through the method for its kind to pkNewOfKind, which
// builds a template, and PasteBlock, which inserts copies and deletes the template. The block
// handed back is therefore an inserted copy. The lines are rebuilt afterwards, and the new block's
// line is selected.
struct OperatorEntry {
    int iId;
    // Used only when pszLiteral is null; the rows with a literal hold 0 here.
    int iText;
    const char* pszLiteral;
};
// OperatorText and fIsOperatorCommand both read this table, so one new row makes an operator both
// known and insertable.
const OperatorEntry kOperators[] = {
    {kCmdADOpPlus, kTxtADOpPlus, nullptr},
    {kCmdADOpMinus, kTxtADOpMinus, nullptr},
    {kCmdADOpTimes, kTxtADOpTimes, nullptr},
    {kCmdADOpDivide, kTxtADOpDivide, nullptr},
    {kCmdADOpAssign, kTxtADOpAssign, nullptr},
    {kCmdADOpRoundAssign, kTxtADOpRoundAssign, nullptr},
    {kCmdADOpComma, 0, " , "},
    {kCmdADOpAmpersand, 0, " & "},
    {kCmdADOpPercent, 0, " % "},
    {kCmdADOpLessEqual, kTxtADOpLessEqual, nullptr},
    {kCmdADOpLess, kTxtADOpLess, nullptr},
    {kCmdADOpNotEqual, kTxtADOpNotEqual, nullptr},
    {kCmdADOpEqual, kTxtADOpEqual, nullptr},
    {kCmdADOpGreaterEqual, kTxtADOpGreaterEqual, nullptr},
    {kCmdADOpGreater, kTxtADOpGreater, nullptr},
    {kCmdADOpAnd, kTxtADOpAnd, nullptr},
    {kCmdADOpOr, kTxtADOpOr, nullptr},
    {kCmdADOpNot, kTxtADOpNot, nullptr},
    {kCmdADOpIs, kTxtADOpIs, nullptr},
    {kCmdADOpIsNot, kTxtADOpIsNot, nullptr},
    {kCmdADOpSymbolicName, kTxtADOpSymbolicName, nullptr},
    {kCmdADOpExternalName, kTxtADOpExternalName, nullptr},
};

// The new-block commands and the kinds they make.
struct NewBlockEntry {
    int iId;
    // Needs a matching case in pkRunNewBlockCommand; a kind without one reaches the default branch
    // and inserts nothing.
    int eKind;
    // The lines are rebuilt only when something went in.
    int fRebuildOnlyInserted;
};
const NewBlockEntry kNewBlocks[] = {
    {kCmdADNewSet, BLK_ASSIGNMENT, 0},
    {kCmdADNewWhile, BLK_WHILE, 0},
    {kCmdADNewSequence, BLK_SEQUENCE, 1},
    {kCmdADNewComment, BLK_COMMENT, 0},
    {kCmdADNewCase, BLK_CASE, 0},
    {kCmdADNewIf, BLK_CONDITION, 0},
    {kCmdADNewElse, BLK_OTHERWISE, 0},
    {kCmdADNewCall, BLK_FUNCTIONCALL, 1},
    {kCmdADNewInstruction, BLK_INSTRUCTION, 0},
    {kCmdADNewEditPoint, BLK_EXITPOINT, 1},
    {kCmdADNewEventHandler, BLK_PANELHANDLER, 0},
    {kCmdADNewSubroutine, BLK_SUBROUTINE, 1},
};

const NewBlockEntry* pkNewBlockEntry(int iId)
{
    for (const NewBlockEntry& e : kNewBlocks)
        if (e.iId == iId) return &e;
    // Null marks an id that is no new-block command; fIsNewBlockCommand relies on this.
    return nullptr;
}
} // namespace

// ---- operators ----

RyString JnWinActionDiagram::OperatorText(int iId)
{
    for (const OperatorEntry& e : kOperators)
        if (e.iId == iId) return e.pszLiteral ? RyString(e.pszLiteral) : RyString(RyResText(e.iText));
    // An unknown id yields the error text, not an empty string, and InsertOperator would write it
    // into the line. fIsOperatorCommand tells beforehand whether an id has a row.
    return RyString(RyResText(kTxtError));
}

void JnWinActionDiagram::InsertText(const char* pszText)
{
    // Without an entry line, or with an edit control that is not a QTextEdit, the pointer is null
    // and nothing is inserted.
    auto* pEdit = m_pEntry ? qobject_cast<QTextEdit*>(m_pEntry->Edit().Handle()) : nullptr;
    if (!pEdit || !pszText) return;
    const QString str = RyQString(pszText);
    QTextCursor cursor = pEdit->textCursor();
    // Read before the insertion, which replaces any selection. selectionStart is the lower end
    // whichever way the user selected: with 4 to 7 selected, " & " goes in at 4 and the caret ends
    // at 4 + 3 = 7.
    const int iStart = cursor.selectionStart();
    cursor.insertText(str);
    cursor.setPosition(iStart + static_cast<int>(str.size()));
    // textCursor returned a copy, so the caret in the control moves only when the cursor is set
    // back.
    pEdit->setTextCursor(cursor);
}

void JnWinActionDiagram::InsertOperator(int iId) { InsertText(OperatorText(iId).c_str()); }

// ---- new blocks ----

int JnWinActionDiagram::PasteBlock(int fPaste, JnADBlock* pTemplate, JnContainer<JnADBlock>* pPasted)
{
    int fInserted = 0;
    if (fPaste && pTemplate) {
        std::vector<JnADBlock*> inserted;
        fInserted = JnADInsertBlockCopies(this, {pTemplate}, inserted);
        if (fInserted) {
            // The diagram counts as changed only if something really went in.
            SetChanged();
            for (JnADBlock* p : inserted) {
                // Checked after the insertion, when the copy has its place under a parent.
                p->CheckWithParent(&rkGetSubroutines());
                if (pPasted) pPasted->AddToTail(p);
            }
        }
    }
    // The template belongs to this method and is deleted on every path, even with fPaste 0 or a
    // failed insertion. Callers must not touch it after the call.
    delete pTemplate;
    return fInserted;
}

namespace {
JnADBlock* pkNewOfKind(JnWinActionDiagram* pWindow, int eKind)
{
    JnObj* pFunction = pWindow->pkGetFunction();
    JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, nullptr, pFunction, pWindow, 0, pFunction);
    if (!pBlock) return nullptr;
    // A new case block starts with one condition inside it, made with the case as its parent. It
    // is added before pasting, so it is part of the template that gets copied.
    if (eKind == BLK_CASE)
        if (JnADBlock* pWhen = JnADBlock::pkNewBlock(BLK_CONDITION, 1, pBlock, pFunction, pWindow, 0, pFunction))
            pBlock->InsertBlock(3, pWhen);
    JnContainer<JnADBlock> pasted;
    pWindow->PasteBlock(1, pBlock, &pasted);
    // pBlock is already deleted here, so the result has to come from the list of pasted copies.
    return pasted.PeekTail();
}
} // namespace

// These methods differ only in the kind they pass on. They insert without rebuilding the lines;
// pkRunNewBlockCommand does that for the commands.
JnADBlock* JnWinActionDiagram::pkNewBlockSet() { return pkNewOfKind(this, BLK_ASSIGNMENT); }
JnADBlock* JnWinActionDiagram::pkNewBlockWhile() { return pkNewOfKind(this, BLK_WHILE); }
JnADBlock* JnWinActionDiagram::pkNewBlockSequence() { return pkNewOfKind(this, BLK_SEQUENCE); }
JnADBlock* JnWinActionDiagram::pkNewBlockComment() { return pkNewOfKind(this, BLK_COMMENT); }
JnADBlock* JnWinActionDiagram::pkNewBlockCase() { return pkNewOfKind(this, BLK_CASE); }
JnADBlock* JnWinActionDiagram::pkNewBlockCondition() { return pkNewOfKind(this, BLK_CONDITION); }
JnADBlock* JnWinActionDiagram::pkNewBlockOtherwise() { return pkNewOfKind(this, BLK_OTHERWISE); }
JnADBlock* JnWinActionDiagram::pkNewBlockCall() { return pkNewOfKind(this, BLK_FUNCTIONCALL); }
JnADBlock* JnWinActionDiagram::pkNewBlockInstruction() { return pkNewOfKind(this, BLK_INSTRUCTION); }
JnADBlock* JnWinActionDiagram::pkNewBlockEditPoint() { return pkNewOfKind(this, BLK_EXITPOINT); }
JnADBlock* JnWinActionDiagram::pkNewBlockEventHandler() { return pkNewOfKind(this, BLK_PANELHANDLER); }
JnADBlock* JnWinActionDiagram::pkNewBlockSubroutine() { return pkNewOfKind(this, BLK_SUBROUTINE); }

JnADBlock* JnWinActionDiagram::pkRunNewBlockCommand(int iId)
{
    const NewBlockEntry* pEntry = pkNewBlockEntry(iId);
    // Null is returned both for an unknown command and when nothing was inserted.
    if (!pEntry) return nullptr;
    JnADBlock* pNew = nullptr;
    switch (pEntry->eKind) {
    case BLK_ASSIGNMENT: pNew = pkNewBlockSet(); break;
    case BLK_WHILE: pNew = pkNewBlockWhile(); break;
    case BLK_SEQUENCE: pNew = pkNewBlockSequence(); break;
    case BLK_COMMENT: pNew = pkNewBlockComment(); break;
    case BLK_CASE: pNew = pkNewBlockCase(); break;
    case BLK_CONDITION: pNew = pkNewBlockCondition(); break;
    case BLK_OTHERWISE: pNew = pkNewBlockOtherwise(); break;
    case BLK_FUNCTIONCALL: pNew = pkNewBlockCall(); break;
    case BLK_INSTRUCTION: pNew = pkNewBlockInstruction(); break;
    case BLK_EXITPOINT: pNew = pkNewBlockEditPoint(); break;
    case BLK_PANELHANDLER: pNew = pkNewBlockEventHandler(); break;
    case BLK_SUBROUTINE: pNew = pkNewBlockSubroutine(); break;
    default: break;
    }
    // If nothing went in, a sequence, call, edit point or subroutine command ends here with the
    // display untouched. The other kinds, such as kCmdADNewSet, still go on to the refresh.
    if (!pNew && pEntry->fRebuildOnlyInserted) return nullptr;
    Refresh(this, 0, 0);
    // The line is looked up after the refresh because the new block gets its line only in the
    // rebuild. If it has none, the block is still returned, just not selected.
    if (pNew)
        if (JnADTextItem* pLine = pkFindLine(pNew, 0)) SelectLine(pLine);
    return pNew;
}

// Uses the same lookup as pkRunNewBlockCommand, so the two cannot disagree about which ids are
// commands.
int JnWinActionDiagram::fIsNewBlockCommand(int iId) { return pkNewBlockEntry(iId) != nullptr; }

int JnWinActionDiagram::fIsOperatorCommand(int iId)
{
    for (const OperatorEntry& e : kOperators)
        if (e.iId == iId) return 1;
    return 0;
}
