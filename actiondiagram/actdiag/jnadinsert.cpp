// The insert commands: operator texts written into the entry line at the caret, and empty
// statements of a kind put in at the insertion point.
#include "actiondiagram/actdiag/jnwinactdiag.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/block/jnadblock.h"

#include "resources/ryresids.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryutil/ryresource.h"

#include <QTextCursor>
#include <QTextEdit>

#include <vector>

namespace {
struct OperatorEntry {
    int iId;
    int iText;
    const char* pszLiteral;
};
const OperatorEntry kOperators[] = {
    {32798, kTxtADOpPlus, nullptr},
    {32799, kTxtADOpMinus, nullptr},
    {32800, kTxtADOpTimes, nullptr},
    {32801, kTxtADOpDivide, nullptr},
    {32802, kTxtADOpAssign, nullptr},
    {32812, kTxtADOpRoundAssign, nullptr},
    {32874, 0, " , "},
    {32875, 0, " & "},
    {32876, 0, " % "},
    {32803, kTxtADOpLessEqual, nullptr},
    {32804, kTxtADOpLess, nullptr},
    {32805, kTxtADOpNotEqual, nullptr},
    {32806, kTxtADOpEqual, nullptr},
    {32807, kTxtADOpGreaterEqual, nullptr},
    {32808, kTxtADOpGreater, nullptr},
    {32809, kTxtADOpAnd, nullptr},
    {32810, kTxtADOpOr, nullptr},
    {32811, kTxtADOpNot, nullptr},
    {32837, kTxtADOpIs, nullptr},
    {32913, kTxtADOpIsNot, nullptr},
    {32911, kTxtADOpSymbolicName, nullptr},
    {32912, kTxtADOpExternalName, nullptr},
};

// The new-block commands and the kinds they make.
struct NewBlockEntry {
    int iId;
    int eKind;
    // The lines are rebuilt only when something went in.
    int fRebuildOnlyInserted;
};
const NewBlockEntry kNewBlocks[] = {
    {kCmdADNewSet, BLK_ASSIGNMENT, 0},
    {kCmdADNewWhile, BLK_WHILE, 0},
    {32775, BLK_SEQUENCE, 1},
    {kCmdADNewComment, BLK_COMMENT, 0},
    {32777, BLK_CASE, 0},
    {32778, BLK_CONDITION, 0},
    {32779, BLK_OTHERWISE, 0},
    {kCmdADNewCall, BLK_FUNCTIONCALL, 1},
    {32781, BLK_INSTRUCTION, 0},
    {32818, BLK_EXITPOINT, 1},
    {32845, BLK_PANELHANDLER, 0},
    {32871, BLK_SUBROUTINE, 1},
};

const NewBlockEntry* pkNewBlockEntry(int iId)
{
    for (const NewBlockEntry& e : kNewBlocks)
        if (e.iId == iId) return &e;
    return nullptr;
}
} // namespace

// ---- operators ----

RyString JnWinActionDiagram::OperatorText(int iId)
{
    for (const OperatorEntry& e : kOperators)
        if (e.iId == iId) return e.pszLiteral ? RyString(e.pszLiteral) : RyString(RyResText(e.iText));
    return RyString(RyResText(kTxtError));
}

void JnWinActionDiagram::InsertText(const char* pszText)
{
    auto* pEdit = m_pEntry ? qobject_cast<QTextEdit*>(m_pEntry->Edit().Handle()) : nullptr;
    if (!pEdit || !pszText) return;
    const QString str = RyQString(pszText);
    QTextCursor cursor = pEdit->textCursor();
    const int iStart = cursor.selectionStart();
    cursor.insertText(str);
    cursor.setPosition(iStart + static_cast<int>(str.size()));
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
            SetChanged();
            for (JnADBlock* p : inserted) {
                p->CheckWithParent(&rkGetSubroutines());
                if (pPasted) pPasted->AddToTail(p);
            }
        }
    }
    delete pTemplate;
    return fInserted;
}

namespace {
JnADBlock* pkNewOfKind(JnWinActionDiagram* pWindow, int eKind)
{
    JnObj* pFunction = pWindow->pkGetFunction();
    JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, nullptr, pFunction, pWindow, 0, pFunction);
    if (!pBlock) return nullptr;
    if (eKind == BLK_CASE)
        if (JnADBlock* pWhen = JnADBlock::pkNewBlock(BLK_CONDITION, 1, pBlock, pFunction, pWindow, 0, pFunction))
            pBlock->InsertBlock(3, pWhen);
    JnContainer<JnADBlock> pasted;
    pWindow->PasteBlock(1, pBlock, &pasted);
    return pasted.PeekTail();
}
} // namespace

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
    if (!pNew && pEntry->fRebuildOnlyInserted) return nullptr;
    Refresh(this, 0, 0);
    if (pNew)
        if (JnADTextItem* pLine = pkFindLine(pNew, 0)) SelectLine(pLine);
    return pNew;
}

int JnWinActionDiagram::fIsNewBlockCommand(int iId) { return pkNewBlockEntry(iId) != nullptr; }

int JnWinActionDiagram::fIsOperatorCommand(int iId)
{
    for (const OperatorEntry& e : kOperators)
        if (e.iId == iId) return 1;
    return 0;
}
