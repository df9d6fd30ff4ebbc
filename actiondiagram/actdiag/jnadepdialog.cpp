// The edit point selection dialog.
#include "actiondiagram/actdiag/jnadepdialog.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ryresids.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>

namespace {
int fIsPoint(int eKind) { return eKind == BLK_EXITPOINT || eKind == BLK_PREPOINT || eKind == BLK_POSTPOINT; }

const char* pszName(JnADBlock* p) { return static_cast<JnADExitPoint*>(p)->rstrName(); }

int iOrder(int eKind) { return eKind == BLK_PREPOINT ? 0 : eKind == BLK_EXITPOINT ? 1 : 2; }

// The same edit point: one name and one home.
int fSamePoint(JnADBlock* pA, JnADBlock* pB)
{
    auto* a = static_cast<JnADExitPoint*>(pA);
    auto* b = static_cast<JnADExitPoint*>(pB);
    return std::strcmp(a->rstrName(), b->rstrName()) == 0 && a->rpobjOriginFunction() == b->rpobjOriginFunction();
}
} // namespace

int fADIsListedPoint(JnADBlock* pBlock)
{
    return pBlock && pBlock->fIsOk() && fIsPoint(pBlock->eGetKind()) && pBlock->fIsInherited() && !pBlock->rfHidden();
}

int iADComparePoints(JnADBlock* pA, JnADBlock* pB)
{
    const int i = strcasecmp(pszName(pA), pszName(pB));
    if (i) return i < 0 ? -1 : 1;
    return iOrder(pA->eGetKind()) - iOrder(pB->eGetKind());
}

JnADWinExitPointEntry::JnADWinExitPointEntry(JnADBlock* pBlock, int iLevel)
    : m_pBlock(pBlock), m_fEmpty(!pBlock->fHasLiveChildren()), m_fUntouched(1), m_iLevel(iLevel)
{
    for (JnADBlock* p : pBlock->rkGetChildren())
        if (p->fIsOk() && !p->fIsInherited()) m_fUntouched = 0;
    char sz[2048];
    m_strText = pBlock->pszGetStatementText(sz, sizeof sz);
}

void JnADWinExitPointEntry::LocateBitmap(int& iIcon, int& iState) const
{
    int fInheritedChild = 0;
    for (JnADBlock* p : m_pBlock->rkGetChildren())
        if (p->fIsOk() && p->fIsInherited()) fInheritedChild = 1;
    const int eKind = m_pBlock->eGetKind();
    iState = 6;
    if (eKind == BLK_EXITPOINT) {
        if (m_fEmpty)
            iIcon = m_pBlock->fIsInherited() ? 2 : 1;
        else if (m_fUntouched)
            iIcon = 2, iState = 7;
        else
            iIcon = 3;
        return;
    }
    const int iBase = eKind == BLK_PREPOINT ? 5 : 8;
    if (m_fEmpty) {
        iIcon = iBase;
    } else if (m_fUntouched) {
        iIcon = iBase;
        iState = 7;
    } else {
        iIcon = iBase + 1;
        iState = fInheritedChild ? 7 : 6;
    }
}

JnADWinExitPointDialog::JnADWinExitPointDialog(JnWinActionDiagram* pEditor)
    : JnWinDialogLstBox(pEditor, ResID(kDlgADSelectEditPoint)), m_pEditor(pEditor)
{
    m_pList = std::make_unique<ListBox>(this, ResID(kCtlADEditPointList));
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    const int fNested = GetDefault(pszSection, "Edit Point Dialog Show Nesting", 1);
    const int fSorted = GetDefault(pszSection, "Edit Point Dialog Alpha Sort", 0);
    JnADBlock* pRoot = pEditor ? pEditor->pkGetRootBlock() : nullptr;
    if (pRoot) {
        if (fNested) {
            Search(pRoot, 1, 1);
        } else {
            JnContainer<JnADBlock> points;
            pRoot->FindAllComponents(points, BLK_ANYPOINT, 1);
            for (JnADBlock* p : points)
                if (fADIsListedPoint(p)) m_entries.push_back(std::make_unique<JnADWinExitPointEntry>(p, 1));
        }
    }
    if (fSorted) {
        // Sorted within each level, a point's nested entries staying under it.
        std::function<void(size_t, size_t)> sortRange = [&](size_t iBegin, size_t iEnd) {
            if (iBegin >= iEnd) return;
            const int iLevel = m_entries[iBegin]->iGetLevel();
            std::vector<std::vector<std::unique_ptr<JnADWinExitPointEntry>>> groups;
            for (size_t i = iBegin; i < iEnd; ++i) {
                if (m_entries[i]->iGetLevel() == iLevel) groups.emplace_back();
                groups.back().push_back(std::move(m_entries[i]));
            }
            std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
                return iADComparePoints(a.front()->pkGetBlock(), b.front()->pkGetBlock()) < 0;
            });
            size_t i = iBegin;
            for (auto& group : groups) {
                const size_t iStart = i;
                for (auto& p : group) m_entries[i++] = std::move(p);
                sortRange(iStart + 1, i);
            }
        };
        sortRange(0, m_entries.size());
    }
    // A pre point beside its edit point, and a post point after either, show their keyword.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        JnADBlock* p = m_entries[i]->pkGetBlock();
        const int eKind = p->eGetKind();
        if (eKind == BLK_PREPOINT && i + 1 < m_entries.size()) {
            JnADBlock* pNext = m_entries[i + 1]->pkGetBlock();
            if (pNext->eGetKind() == BLK_EXITPOINT && fSamePoint(p, pNext)) m_entries[i]->SetText(p->pszGetKeyword(0));
        } else if (eKind == BLK_POSTPOINT && i > 0) {
            JnADBlock* pPrev = m_entries[i - 1]->pkGetBlock();
            if ((pPrev->eGetKind() == BLK_EXITPOINT || pPrev->eGetKind() == BLK_PREPOINT) && fSamePoint(p, pPrev))
                m_entries[i]->SetText(p->pszGetKeyword(0));
        }
    }
    for (const auto& pEntry : m_entries) {
        const std::string strText =
            std::string(static_cast<size_t>(2 * (pEntry->iGetLevel() - 1)), ' ') + pEntry->pszGetText();
        const int i = m_pList->AddString(strText.c_str());
        if (i >= 0) m_pList->SetItemData(i, reinterpret_cast<uintptr_t>(pEntry.get()));
    }
    if (m_pList->GetCount() > 0) m_pList->ChangeCurrentIndex(0);
}

JnADWinExitPointDialog::~JnADWinExitPointDialog() = default;

void JnADWinExitPointDialog::Collect(std::vector<JnADBlock*>& found, JnADBlock* pBlock)
{
    // Depth first: a listed point is taken, any other live block passed through.
    std::vector<JnADBlock*> work(pBlock->rkGetChildren().begin(), pBlock->rkGetChildren().end());
    size_t i = 0;
    while (i < work.size()) {
        JnADBlock* p = work[i++];
        if (!p->fIsOk()) continue;
        if (fADIsListedPoint(p)) {
            found.push_back(p);
            continue;
        }
        work.insert(work.begin() + static_cast<std::ptrdiff_t>(i), p->rkGetChildren().begin(),
                    p->rkGetChildren().end());
    }
}

void JnADWinExitPointDialog::Search(JnADBlock* pBlock, int iLevel, int fNested)
{
    std::vector<JnADBlock*> found;
    Collect(found, pBlock);
    for (JnADBlock* p : found) {
        m_entries.push_back(std::make_unique<JnADWinExitPointEntry>(p, iLevel));
        if (fNested) Search(p, iLevel + 1, 1);
    }
}

JnADBlock* JnADWinExitPointDialog::Run()
{
    Show();
    return Result() == IDOK ? m_pChosen : nullptr;
}

void JnADWinExitPointDialog::OKed()
{
    const int i = m_pList->GetCurrentIndex();
    if (i >= 0) {
        m_pChosen = reinterpret_cast<JnADWinExitPointEntry*>(m_pList->GetItemData(i))->pkGetBlock();
        SetNeedUpdate(1);
    }
    EndDlg(IDOK);
}

void JnADWinExitPointDialog::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlADEditPointList) OKed();
}
