// The edit point selection dialog.
#include "actiondiagram/actdiag/jnadepdialog.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadblock.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/winbase-dialogs.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>

namespace {
// Gathers the diagram's listed points into tree entries and hands the one picked back to the
// caller. The constructor reads the nesting and sorting settings, then makes the tree box and has
// it load, and loading depends on all of these being set. For each level, Search finds the blocks,
// pkMakeEntry wraps them and Sort orders them. Entries hold plain pointers to their blocks, so the
// diagram must outlive the dialog. Whether an entry shows its keyword depends on its neighbours,
// so it is worked out after loading and again at each draw.
int fIsPoint(int eKind) { return eKind == BLK_EXITPOINT || eKind == BLK_PREPOINT || eKind == BLK_POSTPOINT; }

// The cast is unchecked: only blocks of the three point kinds may be passed.
const char* pszName(JnADBlock* p) { return static_cast<JnADExitPoint*>(p)->rstrName(); }

// A kind that is neither pre nor edit point ranks 2, the place of a post point.
int iOrder(int eKind) { return eKind == BLK_PREPOINT ? 0 : eKind == BLK_EXITPOINT ? 1 : 2; }

// The same edit point: one name and one home.
int fSamePoint(JnADBlock* pA, JnADBlock* pB)
{
    auto* a = static_cast<JnADExitPoint*>(pA);
    auto* b = static_cast<JnADExitPoint*>(pB);
    // Case counts here but not in iADComparePoints: "Save" and "SAVE" sort as equal names yet are
    // not the same point.
    return std::strcmp(a->rstrName(), b->rstrName()) == 0 && a->rpobjOriginFunction() == b->rpobjOriginFunction();
}

std::vector<JnADBlock*> Children(JnADBlock* pBlock)
{
    // A copy, because Search grows its work list while walking it and the block's own child list
    // must stay as it is.
    return std::vector<JnADBlock*>(pBlock->rkGetChildren().begin(), pBlock->rkGetChildren().end());
}

// An entry is expanded while its children are loaded.
int fIsExpanded(JnBoxEntry* pEntry) { return pEntry->fCanCollapse(); }

// A pre point not expanded before its edit point, or a post point after its edit or pre point
// while that is not expanded, shows only its keyword.
int fShowsKeyword(JnADWinExitPointEntry* p, JnADWinExitPointEntry* pPrev, JnADWinExitPointEntry* pNext)
{
    JnADBlock* pBlock = p->pkGetBlock();
    const int eKind = pBlock->eGetKind();
    // With pre, edit and post point of one name in a row and all collapsed, the pre and post
    // points show keywords and the edit point its full text. Expanding the edit point puts its
    // children between it and the post point, which then gets its full text back.
    if (eKind == BLK_PREPOINT && !fIsExpanded(p) && pNext)
        return pNext->pkGetBlock()->eGetKind() == BLK_EXITPOINT && fSamePoint(pBlock, pNext->pkGetBlock());
    if (eKind == BLK_POSTPOINT && pPrev && !fIsExpanded(pPrev)) {
        const int ePrev = pPrev->pkGetBlock()->eGetKind();
        // The kinds are tested before fSamePoint, which casts both blocks without a check.
        return (ePrev == BLK_EXITPOINT || ePrev == BLK_PREPOINT) && fSamePoint(pBlock, pPrev->pkGetBlock());
    }
    return 0;
}

// The keywords of a level and the levels below it.
void MarkLevel(JnContainer<JnBoxEntry>& level)
{
    // Copied to a vector so that both neighbours can be reached by index.
    const std::vector<JnBoxEntry*> entries(level.begin(), level.end());
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* p = static_cast<JnADWinExitPointEntry*>(entries[i]);
        auto* pPrev = i > 0 ? static_cast<JnADWinExitPointEntry*>(entries[i - 1]) : nullptr;
        auto* pNext = i + 1 < entries.size() ? static_cast<JnADWinExitPointEntry*>(entries[i + 1]) : nullptr;
        p->ShowKeyword(fShowsKeyword(p, pPrev, pNext));
        MarkLevel(p->rkGetNextLevel());
    }
}
} // namespace

int fADIsListedPoint(JnADBlock* pBlock)
{
    // The null test comes first, so a null block is merely not listed.
    return pBlock && pBlock->fIsOk() && fIsPoint(pBlock->eGetKind()) && pBlock->fIsInherited() && !pBlock->rfHidden();
}

int iADComparePoints(JnADBlock* pA, JnADBlock* pB)
{
    const int i = strcasecmp(pszName(pA), pszName(pB));
    // The name result is cut to -1 or 1, while the kind difference below runs from -2 to 2, as 0 -
    // 2 for a pre against a post point. Only the sign has meaning.
    if (i) return i < 0 ? -1 : 1;
    return iOrder(pA->eGetKind()) - iOrder(pB->eGetKind());
}

// ---- JnADWinExitPointEntry ----

JnADWinExitPointEntry::JnADWinExitPointEntry(JnADBlock* pBlock, int fCanExpand)
    : m_pBlock(pBlock), m_fEmpty(!pBlock->fHasLiveChildren()), m_fUntouched(1)
{
    // One live statement of the function's own clears the flag. Only direct children are looked
    // at, and a block without any stays untouched, which is why LocateBitmap tests m_fEmpty first.
    for (JnADBlock* p : pBlock->rkGetChildren())
        if (p->fIsOk() && !p->fIsInherited()) m_fUntouched = 0;
    char sz[2048];
    m_strText = pBlock->pszGetStatementText(sz, sizeof sz);
    fSetName(m_strText);
    SetCanExpand(fCanExpand);
}

void JnADWinExitPointEntry::ShowKeyword(int fKeyword)
{
    // m_strText is never overwritten by the keyword, so the entry can switch back without asking
    // the block for its text again.
    fSetName(fKeyword ? m_pBlock->pszGetKeyword(0) : m_strText.c_str());
}

void JnADWinExitPointEntry::LocateBitmap(int& iIcon, int& iState) const
{
    // Matters only for pre and post points that hold statements of their own; an edit point
    // returns before it is read.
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
    // Pre points use icons 5 and 6, post points 8 and 9. A post point with both inherited and own
    // statements gets icon 8 + 1 = 9 and state 7; with own statements only, icon 9 and state 6.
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

void JnADWinExitPointEntry::LocateBitmap(int, int fSelected, int& iColumn, int& iRow)
{
    int iState = 6;
    LocateBitmap(iColumn, iState);
    // State 6 gives row 1 and state 7 row 2. Selection overrides the state, so a selected entry
    // looks the same in both.
    iRow = fSelected ? 3 : iState - 5;
}

// ---- JnADWinEPBox ----

JnADWinEPBox::JnADWinEPBox(Window* pOwner, ListBox* pList)
    : JnWinTreeBox(kJnTreeLoadByDialog, pOwner, pList, kBmpExtraIcons, 0, 0)
{
}

// ---- JnADWinExitPointDialog ----

JnADWinExitPointDialog::JnADWinExitPointDialog(JnWinActionDiagram* pEditor)
    : JnWinDialogLstBox(pEditor, ResID(kDlgADSelectEditPoint)), m_pEditor(pEditor)
{
    const char* pszSection = RyResText(kTxtActionDiagramSection);
    m_fNested = GetDefault(pszSection, "Edit Point Dialog Show Nesting", 1);
    m_fSorted = GetDefault(pszSection, "Edit Point Dialog Alpha Sort", 0);
    m_pList = new ListBox(this, ResID(kCtlADEditPointList));
    m_pBox = std::make_unique<JnADWinEPBox>(this, m_pList);
    // Loading is a separate step after m_pBox is set, because LoadTopLevel calls back into m_pBox
    // to expand the entries.
    m_pBox->LoadAndDisplay(1, nullptr);
    // Preselects the first point, so OK without a further click already has a choice. An empty
    // list has no index 0 to select.
    if (m_pList->GetCount() > 0) m_pList->ChangeCurrentIndex(0);
}

JnADWinExitPointDialog::~JnADWinExitPointDialog() = default;

void JnADWinExitPointDialog::Search(std::vector<JnADBlock*> work, std::vector<JnADBlock*>& found, int fFirst)
{
    // Depth first: a listed point is taken, any other live block passed through.
    size_t i = 0;
    while (i < work.size()) {
        JnADBlock* p = work[i++];
        // A dead block is dropped together with everything below it.
        if (!p->fIsOk()) continue;
        if (fADIsListedPoint(p)) {
            found.push_back(p);
            if (fFirst) return;
            // The points below a listed one are not collected here; in the nested view fLoadBranch
            // fetches them as the next level.
            continue;
        }
        // The children go in right after their parent and before its siblings, which keeps diagram
        // order: [A, B] with A holding a1 and a2 becomes [A, a1, a2, B], and a1 is next.
        work.insert(work.begin() + static_cast<std::ptrdiff_t>(i), p->rkGetChildren().begin(),
                    p->rkGetChildren().end());
    }
}

JnADWinExitPointEntry* JnADWinExitPointDialog::pkMakeEntry(JnADBlock* pBlock) const
{
    int fCanExpand = 0;
    if (m_fNested) {
        std::vector<JnADBlock*> below;
        // One hit is enough to know the entry can expand, so the search stops at the first. In the
        // flat list the flag stays 0.
        Search(Children(pBlock), below, 1);
        fCanExpand = !below.empty();
    }
    return new JnADWinExitPointEntry(pBlock, fCanExpand);
}

void JnADWinExitPointDialog::Sort(std::vector<JnADWinExitPointEntry*>& entries) const
{
    if (!m_fSorted) return;
    // Points of equal name and kind but different origin compare as equal; the stable sort leaves
    // them in diagram order.
    std::stable_sort(entries.begin(), entries.end(), [](JnADWinExitPointEntry* a, JnADWinExitPointEntry* b) {
        return iADComparePoints(a->pkGetBlock(), b->pkGetBlock()) < 0;
    });
}

void JnADWinExitPointDialog::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    JnADBlock* pRoot = m_pEditor ? m_pEditor->pkGetRootBlock() : nullptr;
    if (!pRoot || !pEntries) return;
    std::vector<JnADBlock*> found;
    if (m_fNested) {
        Search(Children(pRoot), found, 0);
    } else {
        // Every point of the diagram at the top: the search takes each one, nested or not.
        JnContainer<JnADBlock> points;
        pRoot->FindAllComponents(points, BLK_ANYPOINT, 1);
        // The collected points still include the function's own and hidden ones, so each has to
        // pass the listing test.
        for (JnADBlock* p : points)
            if (fADIsListedPoint(p)) found.push_back(p);
    }
    std::vector<JnADWinExitPointEntry*> entries;
    for (JnADBlock* p : found) entries.push_back(pkMakeEntry(p));
    Sort(entries);
    for (JnADWinExitPointEntry* p : entries) {
        pEntries->AddToTail(p);
        m_pBox->ExpandAll(p);
    }
    // The names the list is filled with: the keywords as they stand after the expansion.
    MarkLevel(*pEntries);
}

int JnADWinExitPointDialog::fLoadBranch(JnBoxEntry* pEntry, int, RyCancelDialogCtrl*)
{
    auto* pPoint = static_cast<JnADWinExitPointEntry*>(pEntry);
    if (!pPoint || !m_fNested) return 0;
    std::vector<JnADBlock*> found;
    // The search starts at the children: started at the block itself, it would take that listed
    // point again and never look below it.
    Search(Children(pPoint->pkGetBlock()), found, 0);
    std::vector<JnADWinExitPointEntry*> entries;
    for (JnADBlock* p : found) entries.push_back(pkMakeEntry(p));
    Sort(entries);
    for (JnADWinExitPointEntry* p : entries) pEntry->AddChild(p);
    return !entries.empty();
}

std::vector<JnADWinExitPointEntry*> JnADWinExitPointDialog::ShownEntries() const
{
    std::vector<JnADWinExitPointEntry*> shown;
    // Nothing is filtered out, so element i of the result is row i of the list.
    for (int i = 0; i < m_pList->GetCount(); ++i)
        shown.push_back(static_cast<JnADWinExitPointEntry*>(m_pBox->pkEntryAt(i)));
    return shown;
}

void JnADWinExitPointDialog::MarkKeyword(int iIndex)
{
    auto* p = static_cast<JnADWinExitPointEntry*>(m_pBox->pkEntryAt(iIndex));
    if (!p) return;
    // The neighbours in the entry's own list.
    JnContainer<JnBoxEntry>& level = p->pkGetParent() ? p->pkGetParent()->rkGetNextLevel() : m_pBox->rkGetTree();
    JnADWinExitPointEntry* pPrev = nullptr;
    JnADWinExitPointEntry* pNext = nullptr;
    JnADWinExitPointEntry* pLast = nullptr;
    // pLast trails the loop by one entry. For B in [A, B, C], pPrev becomes A when the loop stands
    // on B, and pNext becomes C one step later. The first and last entries keep a null neighbour.
    for (JnBoxEntry* q : level) {
        auto* pEntry = static_cast<JnADWinExitPointEntry*>(q);
        if (pLast == p) pNext = pEntry;
        if (pEntry == p) pPrev = pLast;
        pLast = pEntry;
    }
    p->ShowKeyword(fShowsKeyword(p, pPrev, pNext));
}

void JnADWinExitPointDialog::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    if (!pDraw || !m_pBox) return;
    // Expanding or collapsing a neighbour changes which text is right, so the name is settled anew
    // just before the row is drawn.
    MarkKeyword(static_cast<int>(pDraw->itemID));
    m_pBox->OwnerDraw(pDraw);
}

void JnADWinExitPointDialog::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (m_pBox && pMeasure && (pMeasure->CtlType == 2 || pMeasure->CtlType == 3)) m_pBox->MeasureItem(pMeasure);
}

JnADBlock* JnADWinExitPointDialog::Run()
{
    Show();
    // OK with no entry selected leaves m_pChosen null, so null does not by itself mean Cancel.
    return Result() == IDOK ? m_pChosen : nullptr;
}

void JnADWinExitPointDialog::OKed()
{
    if (auto* pEntry = static_cast<JnADWinExitPointEntry*>(m_pBox->GetCurrentSelected())) {
        m_pChosen = pEntry->pkGetBlock();
        SetNeedUpdate(1);
    }
    EndDlg(IDOK);
}

void JnADWinExitPointDialog::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() != kCtlADEditPointList) return;
    JnBoxEntry* pEntry = m_pBox->GetCurrentSelected();
    // An entry with points below it opens or closes, and is chosen through OK instead. Flat list
    // entries cannot expand, so there a click chooses at once.
    if (pEntry && pEntry->fGetCanExpand())
        m_pBox->ToggleNode(m_pList->GetCurrentIndex());
    else
        OKed();
}
