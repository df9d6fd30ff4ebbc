// Search and positioning in the action diagram editor: Find Object over the statements that
// use a model object, Find Text over the lines and the statements collapsed blocks hide, and
// showing a block at its line.
#include "actiondiagram/actdiag/jnwinactdiag.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/block/jnadblock.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/objects.h"
#include "winbase/error/errreport.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <QTextEdit>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// Turns the text of the entry line into a search and moves the editor to the block that matches.
// FindObject resolves the text to a model object and collects the statements using it; FindText
// compares a pattern with the displayed lines and with lines built for statements inside collapsed
// blocks. Both begin at the selected line's block, try again from the root if that gives nothing,
// and beep if nothing is found. A hit goes to PositionAtBlock, which makes the block visible
// before selecting its line.
constexpr int kMaxFindText = 32753;
constexpr int kMaxPattern = 256;
constexpr int kMaxLineText = 32753;
constexpr int kMaxObjectName = 255;

void Beep()
{
    if (RyModalService* pService = RyGetModalService()) pService->Beep();
}

// The block's children onto the stack, the first on top.
void PushChildren(JnADBlock* pBlock, std::vector<JnADBlock*>& pending)
{
    const size_t iFirst = pending.size();
    for (JnADBlock* p : pBlock->rkGetChildren()) pending.push_back(p);
    // Only the part just added is turned round. With x already pending and children c1 and c2, the
    // stack becomes x, c2, c1, so c1 is popped first and x waits.
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(iFirst), pending.end());
}

// The line's text as the search reads it: blank runs as one.
int fLineMatches(const JnADTextItem& line, const std::string& strPattern)
{
    std::vector<char> text(kMaxLineText);
    line.GetFlatText(text.data(), kMaxLineText, 1);
    // FindText squeezes the typed text the same way, so differing numbers of blanks do not prevent
    // a match.
    comprs(text.data(), ' ');
    return fPatSearch(strPattern.c_str(), text.data());
}
} // namespace

JnObj* JnWinActionDiagram::pobjResolveEntryLine()
{
    std::string strText = GetEntryLineText().c_str();
    if (strText.size() > kMaxObjectName) strText.resize(kMaxObjectName);
    if (strText.empty()) {
        Beep();
        return nullptr;
    }
    JnContainer<JnObjType> types;
    // The resolver gets a writable buffer, so it works on a copy; strText is still needed as typed
    // for the comparison and the error message.
    std::string strName = strText;
    JnObj* pObj = pobjJNResolveObjName(strName.data(), types, nullptr, 0, 1);
    if (pObj) {
        const char* pszFull = pObj->pszGetFullName(nullptr);
        if (pszFull && strText != pszFull) SetEntryLineText(pszFull);
    } else {
        fJnErrorLog(m_pFunction, nullptr, kMsgTypedObjectDoesNotExist, RyResText(kTxtUnknownDependency),
                    strText.c_str());
    }
    // Done whether or not the name resolved, so the next typing replaces the old text.
    if (auto* pEdit = m_pEntry ? qobject_cast<QTextEdit*>(m_pEntry->Edit().Handle()) : nullptr) pEdit->selectAll();
    return pObj;
}

void JnWinActionDiagram::FindObject()
{
    JnObj* pObj = pobjResolveEntryLine();
    // No beep here: pobjResolveEntryLine has already beeped or logged the reason.
    if (!pObj) return;
    JnADBlock* pRoot = pkGetRootBlock();
    if (!pRoot) return;
    JnADTextItem* pSelected = m_pBox ? m_pBox->pkCurrentLine() : nullptr;
    JnADBlock* pStart = pSelected && pSelected->pkGetBlock() ? pSelected->pkGetBlock() : pRoot;
    JnContainer<JnADBlock> found;
    pRoot->CollectUsers(pStart, &found, pObj);
    // Nothing found from the start block on, so the whole diagram is searched, which also reaches
    // users above the selection.
    if (found.iGetLength() == 0) pRoot->CollectUsers(pRoot, &found, pObj);
    if (JnADBlock* pFound = found.PeekHead())
        PositionAtBlock(pFound);
    else
        Beep();
}

void JnWinActionDiagram::FindText()
{
    std::string strText = GetEntryLineText().c_str();
    if (strText.size() > kMaxFindText) strText.resize(kMaxFindText);
    comprs(strText.data(), ' ');
    // comprs shortens the text in place without the string knowing. The size is set to the new
    // terminator, or the pattern's closing star would land behind it and be lost.
    strText.resize(std::char_traits<char>::length(strText.c_str()));
    if (strText.empty()) {
        Beep();
        return;
    }
    std::string strPattern = "*" + strText;
    // Cut before the closing star is added, so the star always survives. A text of 300 characters
    // gives 301 with the first star, is cut to 254 and ends at 255, leaving room for the
    // terminator.
    if (strPattern.size() > kMaxPattern - 2) strPattern.resize(kMaxPattern - 2);
    strPattern += "*";
    JnADBlock* pRoot = pkGetRootBlock();
    if (!pRoot) return;
    JnADTextItem* pSelected = m_pBox ? m_pBox->pkCurrentLine() : nullptr;
    JnADBlock* pStart = pSelected && pSelected->pkGetBlock() ? pSelected->pkGetBlock() : pRoot;
    JnADBlock* pFound = nullptr;
    for (int iPass = 0; iPass < 2 && !pFound; ++iPass) {
        JnADBlock* pFrom = iPass ? pRoot : pStart;
        int fPassed = 0;
        for (int i = 0; i < m_lines.iGetLength() && !pFound; ++i) {
            JnADTextItem* pLine = m_lines.pkGet(i);
            JnADBlock* pBlock = pLine->pkGetBlock();
            // Skipping the start line makes a repeated search move on to the next match instead of
            // stopping at the current one.
            if (!fPassed) {
                // Counting starts after the start block's first line.
                if (pBlock == pFrom && !pLine->fIsClosing()) fPassed = 1;
                continue;
            }
            if (fLineMatches(*pLine, strPattern)) {
                pFound = pBlock;
                break;
            }
            // An expanded block's children have lines of their own in m_lines, and a closing line
            // would bring up the same hidden statements a second time.
            if (pLine->fIsClosing() || !pBlock || pBlock->fIsExpanded()) continue;
            // The statements the collapsed block hides, each on a line of its own.
            std::vector<JnADBlock*> pending;
            PushChildren(pBlock, pending);
            while (!pending.empty() && !pFound) {
                JnADBlock* p = pending.back();
                pending.pop_back();
                if (!p->fIsOk()) continue;
                // A temporary line, put together from the parts the view options turn on:
                // narrative or date text is found in hidden statements only while it is being
                // shown.
                JnADTextItem hidden(nullptr, p, 0, 0);
                if (m_fShowDates) p->AddChangeDateText(&hidden, m_fHighlightDate);
                if (p->fIsRem()) hidden.AddPart(p->pkMakePart(AD_STYLE_KEYWORD, "..."));
                p->FormatLine(&hidden);
                if (m_fShowNarrative) hidden.AddPart(p->pkMakePart(AD_STYLE_NARRATIVE, p->pszGetNarrative()));
                if (fLineMatches(hidden, strPattern)) pFound = p;
                PushChildren(p, pending);
            }
        }
    }
    if (pFound)
        PositionAtBlock(pFound);
    else
        Beep();
}

void JnWinActionDiagram::PositionAtBlock(JnADBlock* pBlock)
{
    EndInLineEdit();
    m_pCurrent = pBlock;
    int fChanged = 0;
    // The walk starts at the parent: the ancestors must be open for the block to have a line, but
    // the block itself stays collapsed if it was.
    for (JnADBlock* p = pBlock ? pBlock->rpkParent() : nullptr; p; p = p->rpkParent()) {
        if (!p->fIsExpanded()) {
            p->Expand();
            fChanged = 1;
        }
        if (p->rfHidden()) {
            p->rfHidden() = 0;
            fChanged = 1;
        }
    }
    if (pBlock && pBlock->rfHidden()) {
        pBlock->rfHidden() = 0;
        fChanged = 1;
    }
    if (!m_zoom.empty() && pBlock) {
        ToTop();
        fChanged = 1;
    }
    // The rebuild has to come before pkFindLine, since a block that was hidden until now has no
    // line to find. It is skipped when nothing changed.
    if (fChanged) Refresh(this, 0, 0);
    JnADTextItem* pLine = pBlock ? pkFindLine(pBlock, 0) : nullptr;
    // A null block, or one without a line, leaves no current block.
    m_pCurrent = pLine ? pLine->pkGetBlock() : nullptr;
    if (pLine) SelectLine(pLine);
}
