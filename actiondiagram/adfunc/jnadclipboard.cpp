// The block clipboard: copy and cut of the selected lines as a document in the interchange
// form, and its paste at an editor's current place through the text importer.
#include "actiondiagram/adfunc/jnadtextio.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/project/adproj.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/object/jnobj.h"
#include "resources/ids/adentry.h"

#include "platform/ryutil/rylog.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace {
// Takes out every line under another selected line, walking up to the function block.
void RemoveNested(std::vector<JnADTextItem*>& lines)
{
    // WriteBlock writes a block together with its children, so a line whose ancestor is also
    // selected would be written twice. With a loop and a statement inside it selected, only the
    // loop stays.
    std::unordered_set<JnADBlock*> selected;
    for (JnADTextItem* p : lines)
        if (p && p->pkGetBlock()) selected.insert(p->pkGetBlock());
    const auto fnNested = [&](JnADTextItem* pLine) {
        JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
        // A line without a block has nothing to write and is removed as well.
        if (!pBlock) return true;
        for (JnADBlock* p = pBlock->rpkParent(); p && p->eGetKind() != BLK_FUNCTION; p = p->rpkParent())
            if (selected.count(p)) return true;
        return false;
    };
    lines.erase(std::remove_if(lines.begin(), lines.end(), fnNested), lines.end());
}
} // namespace

int JnADCopySelection(JnWinActionDiagram* pWindow, int fCut)
{
    if (!pWindow) return 0;
    // A read-only editor may still copy; only the cut is turned away.
    if (fCut && pWindow->fIsReadOnly()) return 0;
    Progressf("%s", "");
    JnADBlock* pCurrent = pWindow->pkGetCurrentBlock();
    // With a window the result is 1 only if a block was cut, so a plain copy returns 0 even though
    // the clipboard has been set.
    const int iResult = JnADCopyBlocks(pWindow, pWindow->SelectedLines(), &pCurrent, fCut);
    if (fCut) pWindow->SetCurrentBlock(pCurrent);
    return iResult;
}

int JnADCopyBlocks(JnWinActionDiagram* pWindow, std::vector<JnADTextItem*> lines, JnADBlock** ppCurrent, int fCut)
{
    Progressf("%s", "");
    if (pWindow)
        pWindow->RemoveNestedLines(lines);
    else
        RemoveNested(lines);
    if (lines.empty() || !lines.front() || !lines.front()->pkGetBlock()) return 0;
    // Read before the loop marks blocks deleted; it becomes the current place after a cut.
    JnADBlock* pBefore = lines.front()->pkGetBlock()->pkGetPrev();
    JnObj* pFunction = pWindow ? pWindow->pkGetFunction() : lines.front()->pkGetBlock()->rpobjFunction();
    JnADTextExporter writer(pFunction, 0);
    // In clipboard mode WriteBlock includes inherited children, which an export otherwise leaves
    // out.
    writer.SetClipboard(1);

    std::unordered_set<JnADBlock*> seen;
    seen.reserve(1024);
    std::vector<JnADBlock*> parents;
    int iResult = 0;
    int nCut = 0;
    int fInherited = 0;
    int fCalls = 0;
    for (JnADTextItem* pLine : lines) {
        JnADBlock* pBlock = pLine ? pLine->pkGetBlock() : nullptr;
        // Several lines can belong to one block; the set makes sure it is written and cut once.
        if (!pBlock || !seen.insert(pBlock).second) continue;
        // Must come before MarkDeleted, because WriteBlock skips deleted blocks and the cut text
        // would be missing from the clipboard.
        writer.WriteBlock(pBlock, 1);
        // The root and function blocks can be copied but are never cut.
        if (!fCut || !pWindow || pBlock == pWindow->pkGetRootBlock() || pBlock->eGetKind() == BLK_FUNCTION) continue;
        // Inherited blocks are copied but stay in the diagram. The flag gives one message after
        // the loop instead of one for each block.
        if (pBlock->fIsInherited()) {
            fInherited = 1;
            continue;
        }
        pWindow->Push(new JnADUndoEntry(pBlock, nullptr, JnADUndoEntry::CUT, 0, pWindow));
        ++nCut;
        pWindow->SetChanged();
        // One cut block with a call is enough to require the repaint, so later blocks are not
        // asked.
        if (!fCalls) {
            std::vector<RyCallReference> calls;
            pBlock->GetCalls(calls, 1);
            fCalls = !calls.empty();
        }
        pBlock->MarkDeleted();
        // Each parent is noted once and checked after the loop, when all its cut children are
        // marked.
        if (JnADBlock* pParent = pBlock->rpkParent())
            if (std::find(parents.begin(), parents.end(), pParent) == parents.end()) parents.push_back(pParent);
        iResult = 1;
    }
    // Closes a cut of several blocks with an entry that carries their number: three blocks push
    // three entries and then one with 3. A single cut needs no such entry.
    if (nCut > 1) pWindow->Push(new JnADUndoEntry(nullptr, nullptr, JnADUndoEntry::CUT, nCut, pWindow));
    writer.WriteEndLine();

    if (!pWindow) return fSetClipboardText(nullptr, writer.rkText().c_str());
    fSetClipboardText(pWindow, writer.rkText().c_str());
    // A cut leaves the place before the first block taken.
    if (fCut && ppCurrent) *ppCurrent = pBefore;
    if (fInherited) fADErrorLog(pFunction, nullptr, kMsgInheritedModifyPoints);
    JnContainer<JnADBlock>& subroutines = pWindow->rkGetSubroutines();
    for (JnADBlock* pParent : parents)
        if (!pParent->fIsDeleted()) pParent->Check(&subroutines);
    if (fCalls) {
        pWindow->RePaintDiag();
        pWindow->RePaintVariablePalette();
    }
    return iResult;
}

int JnADPasteIntoEditor(JnWinActionDiagram* pWindow, JnContainer<JnADBlock>* pPasted, int, int fNoResolve,
                        JnADBlock* pTarget)
{
    if (!pWindow) return 0;
    return JnADPasteBlocks(pWindow, pWindow->pkGetFunction(), pWindow->pkGetRootBlock(), pPasted, fNoResolve, pTarget);
}

int JnADPasteBlocks(JnWinActionDiagram* pWindow, JnObj* pFunction, JnADBlock* pRoot, JnContainer<JnADBlock>* pPasted,
                    int fNoResolve, JnADBlock*)
{
    // The statements are entered at an editor's place: without a window there is none.
    if (!pWindow || !pFunction || !pRoot) return 0;
    char* pszText = nullptr;
    // The buffer comes from the C heap and must be released with free on both paths; free accepts
    // the null it may still be.
    if (fGetClipboardText(pWindow, &pszText) <= 0) {
        std::free(pszText);
        return 0;
    }
    // A copy is taken so that the C buffer can be released before the importer runs.
    const std::string strText = pszText;
    std::free(pszText);
    JnADTextImporter importer(pFunction);
    importer.PasteText(strText, pWindow, pPasted, fNoResolve);
    pWindow->RePaintDiag();
    pWindow->RePaintVariablePalette();
    // Tells the caller that text was found and handed to the importer.
    return 1;
}
