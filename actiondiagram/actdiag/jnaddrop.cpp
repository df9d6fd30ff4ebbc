// Drag and drop in the action diagram editor: its selected lines dragged away, model objects
// dropped on the entry line as their full names, and dragged lines dropped on a line, moved
// within one editor (copied with Ctrl) and copied from another, through the block clipboard.
#include "actiondiagram/actdiag/jnwinactdiag.h"

#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adproj.h"

#include "repository/object/jnobj.h"

#include "platform/ryguicore/rymodal.h"
#include "winbase/utils/stock.h"

#include <QClipboard>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <cstdlib>
#include <string>
#include <vector>

int iADInsertCommand(int eBlockType);

namespace {
constexpr int kDragObjects = 1;
constexpr int kDragLines = 5;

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
    for (JnADBlock* p = pOther; p; p = p->rpkParent())
        if (p == pBlock) return 1;
    return 0;
}

// The block and every live block under it, in order.
void CollectTree(JnADBlock* pBlock, std::vector<JnADBlock*>& out)
{
    JnContainer<JnADBlock> all;
    pBlock->FindAllComponents(all, BLK_ANYKIND, 1);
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
    std::vector<JnADTextItem*> lines = SelectedLines();
    for (JnADTextItem* pLine : lines) AddDragObject(kDragLines, reinterpret_cast<JnObj*>(pLine));
    return static_cast<int>(lines.size());
}

int JnWinActionDiagram::fCanDrop(POINT pt)
{
    JnContainer<JnDragObject>* pObjects = rkGetDragObjects();
    if (!pObjects || pObjects->iGetLength() == 0) return 0;
    const int fOnEntry = pt.y >= 0 && pt.y < iEntryLineHeight();
    POINT inBox{pt.x, pt.y - iEntryLineHeight()};
    auto* pTarget = !fOnEntry && m_pBox ? static_cast<JnADTextItem*>(m_pBox->DraggedItem(inBox)) : nullptr;
    for (JnDragObject* pDrag : *pObjects) {
        if (pDrag->iGetType() == kDragObjects && fOnEntry && pDrag->rctGetData().iGetLength()) return 1;
        if (pDrag->iGetType() == kDragLines &&
            fCanDropBlocks(pDrag, pt.x, pt.y, fOnEntry ? m_pEntry.get() : nullptr, pTarget))
            return 1;
    }
    return 0;
}

int JnWinActionDiagram::fDrop(POINT pt)
{
    if (!fCanDrop(pt)) {
        RyGetModalService()->Beep();
        return 0;
    }
    const int fOnEntry = pt.y >= 0 && pt.y < iEntryLineHeight();
    POINT inBox{pt.x, pt.y - iEntryLineHeight()};
    auto* pTarget = !fOnEntry && m_pBox ? static_cast<JnADTextItem*>(m_pBox->DraggedItem(inBox)) : nullptr;
    int fTaken = 0;
    for (JnDragObject* pDrag : *rkGetDragObjects()) {
        if (pDrag->iGetType() == kDragObjects && fOnEntry) {
            // Each object's full name at the entry line's end.
            std::string strText = GetEntryLineText().c_str();
            for (JnObj* pObj : pDrag->rctGetData()) {
                const char* pszName = pObj ? pObj->pszGetFullName(nullptr) : nullptr;
                if (pszName) strText += pszName;
            }
            SetEntryLineText(strText.c_str());
            pDrag->rctGetData().FlushElems();
            fTaken = 1;
        } else if (pDrag->iGetType() == kDragLines) {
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
        // The target's place decides the insert commands for the moment.
        JnADBlock* pKeptCurrent = m_pCurrent;
        const int iKeptMode = m_iInsertMode;
        SetCurrentLine(pTarget);
        SetInsertMode(pTarget);
        ResetMenuFlags();
        JnADBlock* pTargetBlock = pTarget->pkGetBlock();
        int fResult = 0;
        for (JnADTextItem* pLine : lines) {
            JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
            if (!pBlock || !pBlock->rpkParent() || pBlock->rpkParent()->fIsCallInstruction() ||
                fHolds(pBlock, pTargetBlock) || (pTarget == pSelected && pBlock->pkGetWindow() == this))
                break;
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
    if (pEntryLine && lines.size() == 1) {
        JnADTextItem* pLine = lines.front();
        return pLine && !pLine->fIsClosing() && pLine->pkGetBlock() && !pLine->pkGetBlock()->fIsMultiLine();
    }
    return 0;
}

int JnWinActionDiagram::fDropBlocks(JnDragObject* pDrag, int x, int y, JnLineEdit* pEntryLine, JnADTextItem* pTarget)
{
    if (!fCanDropBlocks(pDrag, x, y, pEntryLine, pTarget)) return 0;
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
        CollectTree(pBlock, draggedTrees);
    }
    auto* pSource = dynamic_cast<JnWinActionDiagram*>(dragged.front()->pkGetWindow());
    const int fMove = fAllOwn && !fIsControlButton();

    // The clipboard carries the blocks and gets its own text back afterwards.
    char* pszSaved = nullptr;
    const int fHadText = fGetClipboardText(this, &pszSaved) > 0;
    const std::string strSaved = fHadText && pszSaved ? pszSaved : "";
    std::free(pszSaved);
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
        if (fMove && pasted.iGetLength() == static_cast<int>(dragged.size())) {
            // A move keeps the blocks' numbers.
            std::vector<JnADBlock*> pastedTrees;
            for (JnADBlock* p : pasted) CollectTree(p, pastedTrees);
            for (size_t i = 0; i < pastedTrees.size() && i < draggedTrees.size(); ++i)
                pastedTrees[i]->rsurLocalSur() = draggedTrees[i]->rsurLocalSur();
        }
        Push(new JnADUndoEntry(nullptr, nullptr, fMove ? JnADUndoEntry::MOVE : JnADUndoEntry::COPY, fMove ? 2 : 1,
                               this));
        Refresh(this, 0, 0);
    } else if (iGetCount() > iUndoBefore) {
        int iCalls = 0;
        fUndo(iCalls);
    }
    restore();
    return pasted.iGetLength() ? 1 : 0;
}
