// The verbs dialog of a verb group.
#include "program/main/verbgrp/jnwinaddverbdialog.h"

#include "program/main/version/jnwinconfigwin.h"

#include "actiondiagram/actdiag/jnadboxsort.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "winbase/utils/stock.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "resources/ids/ui/configwins.h"
#include "resources/ids/ui/images.h"

#include <algorithm>
#include <cstdio>

namespace {
// The icon strip's columns: plain and library lines of types and of verbs.
constexpr int kTypeColumn = 4;
// The library columns are used when the window shows a library, the plain ones otherwise.
// LocateBitmap makes that choice for both kinds of line.
constexpr int kLibraryTypeColumn = 7;
constexpr int kVerbColumn = 1;
constexpr int kLibraryVerbColumn = 2;
// A verb gets the branch row when its branch holds at least one verb the tree is showing, so the
// same verb can have row 23 on the left and row 20 on the right.
constexpr int kVerbWithBranchRow = 23;
constexpr int kVerbRow = 20;

// Verbs with one of these source types are left out of the type map, so they get no line directly
// under a type. They can still turn up inside another verb's branch, because Register does not ask
// this test. A null type counts as not hidden; the constructor checks for null itself.
int fHiddenSource(JnObjType* pType)
{
    return pType &&
           (pType == pk_TYPE_HTML || pType == pk_TYPE_WML || pType == pk_TYPE_XML || pType == pk_TYPE_ZEncrypted);
}
} // namespace

// A missing type becomes an empty field and the tabs stay, so the alias name is the fourth field
// in each non-empty line. A verb without a target gives "Entity\t-\t\tOwns".
std::string VerbLineName(JnVerb* pVerb, int)
{
    if (!pVerb) return "";
    JnObjType* pSource = pVerb->pkGetSourceType();
    JnObjType* pTarget = pVerb->pkGetTargetType();
    char sz[JnBasicObject::kLineLen * 2];
    std::snprintf(sz, sizeof sz, "%s\t-\t%s\t%s", pSource ? pSource->IDName() : "", pTarget ? pTarget->IDName() : "",
                  pVerb->GetAliasName());
    return sz;
}

int AlphaSortVerbLine(JnVerb* p1, JnVerb* p2) { return RyStrCmpI(VerbLineName(p1).c_str(), VerbLineName(p2).c_str()); }

// ---- the trees ----

JnVerbBox::JnVerbBox(JnWinAddVerbDialog* pDialog, ListBox* pList, int iControlId)
    : JnWinTreeBox(kJnTreeLoadByDialog, pDialog, pList, kBmpBrowserIcons, 0, 1), m_pDialog(pDialog),
      m_iControlId(iControlId)
{
    SetMultiSelBox();
    SetNoAutoBoxDelete();
}

// Both trees ask the one dialog what to show, through a single flag. The flag is set for the left
// tree and cleared for the right one while the base class loads and draws, then put back, so that
// one tree's setting does not leak into the other.
void JnVerbBox::Draw(JnBoxEntry* pEntry)
{
    const int fShowAll = m_pDialog->ShowAll();
    m_pDialog->ShowAll() = m_iControlId == kCtlVerbsAll;
    JnWinTreeBox::Draw(pEntry);
    m_pDialog->ShowAll() = fShowAll;
}

// A key can expand a line and so load a branch, which needs the same flag setting as Draw.
void JnVerbBox::KeyDown(KeyEvt& evt)
{
    const int fShowAll = m_pDialog->ShowAll();
    m_pDialog->ShowAll() = m_iControlId == kCtlVerbsAll;
    JnWinTreeBox::KeyDown(evt);
    m_pDialog->ShowAll() = fShowAll;
}

// One of pType and pVerb is expected to be set and the other null; with both set the type wins
// throughout.
JnVerbEntry::JnVerbEntry(JnWinAddVerbDialog* pDialog, int fLibrary, JnObjType* pType, JnVerb* pVerb)
    : m_pDialog(pDialog), m_fLibrary(fLibrary), m_pType(pType), m_pVerb(pVerb)
{
    FindProps();
}

void JnVerbEntry::FindProps()
{
    if (m_pType) {
        fSetName(m_pType->IDName());
    } else if (m_pVerb) {
        fSetName(m_pVerb->GetAliasName());
    }
    // Expandability is worked out here under the flag of the tree being loaded. A verb whose
    // branch has no chosen verb can be expanded on the left but not on the right.
    SetCanExpand(m_pDialog && m_pDialog->fCanExpand(m_pType, m_pVerb));
}

void JnVerbEntry::SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor)
{
    // The base class runs first because the text colour it sets is replaced below. Selection
    // outranks the library's grey, so a selected library line stays readable on the highlight.
    JnBoxEntry::SetAttr(iVariant, fSelected, pBackground, lTextColor);
    const int iColor = fSelected ? COLOR_HIGHLIGHTTEXT : m_fLibrary ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
    lTextColor = static_cast<LONG>(GetSysColor(iColor));
}

void JnVerbEntry::LocateBitmap(int, int, int& iColumn, int& iRow)
{
    if (m_pType) {
        iColumn = m_fLibrary ? kLibraryTypeColumn : kTypeColumn;
        iRow = iGetIconPosi(m_pType, 0);
        return;
    }
    iColumn = m_fLibrary ? kLibraryVerbColumn : kVerbColumn;
    iRow = fGetCanExpand() ? kVerbWithBranchRow : kVerbRow;
}

JnBoxEntryMask* JnVerbEntry::pkNewBoxEntryMask() { return new JnVerbEntryMask(this); }

// The mask copies the values instead of keeping the entry, since a reload replaces the entries.
// Without an entry the type and verb stay null.
JnVerbEntryMask::JnVerbEntryMask(JnVerbEntry* pEntry)
    : m_pType(pEntry ? pEntry->pkGetType() : nullptr), m_pVerb(pEntry ? pEntry->pkGetVerb() : nullptr)
{
    if (pEntry) iIndent() = pEntry->iIndent();
}

int JnVerbEntryMask::fMatch(JnBoxEntry* pEntry)
{
    auto* p = static_cast<JnVerbEntry*>(pEntry);
    // The indent is compared too because one verb can stand at several depths, for instance
    // directly under its type and again in another verb's branch.
    return p && p->iIndent() == iIndent() && p->pkGetType() == m_pType && p->pkGetVerb() == m_pVerb;
}

// ---- the dialog ----

JnWinAddVerbDialog::JnWinAddVerbDialog(JnWinConfigWin* pWin, JnVerbGroup* pGroup)
    : JnWinDialogLstBox(pWin, ResID(kDlgVerbGroupVerbs)), m_pWin(pWin), m_pGroup(pGroup),
      m_name(this, kCtlVerbsGroupName), m_copyFrom(this, kCtlVerbsCopyFrom)
{
    // Filling the controls below can raise selection events; ListBoxSel ignores them while this
    // flag is set.
    m_fLoading = 1;
    m_fLibrary = pWin ? pWin->fIsLibrary() : 0;
    m_name.SetText(pGroup ? pGroup->pszGetSimpleName() : "");
    m_copyFrom.InitBox(VerbGroupName, 1, 0);
    JnMetaData* pMeta = JnAppMetaData();
    if (pMeta && pWin) {
        // The combo box offers the groups of this window's model, sorted by name; groups of other
        // models in the metadata are passed over.
        std::vector<JnVerbGroup*> groups;
        for (JnVerbGroup* p : pMeta->VerbGroups().Elements())
            if (p->iGetGrpMdlId() == pWin->iGetAliasID()) groups.push_back(p);
        std::stable_sort(groups.begin(), groups.end(),
                         [](JnVerbGroup* a, JnVerbGroup* b) { return AlphaSortBasicObject(a, b) < 0; });
        for (JnVerbGroup* p : groups) m_copyFrom.rkGetItems().AddToTail(p, 1);
        m_copyFrom.Refill();
        m_copyFrom.SetCurrentItem(pGroup);
    }
    // The list boxes come first because the trees take raw pointers to them.
    m_pLeftList = std::make_unique<ListBox>(this, ResID(kCtlVerbsAll));
    m_pRightList = std::make_unique<ListBox>(this, ResID(kCtlVerbsChosen));
    m_pLeft = std::make_unique<JnVerbBox>(this, m_pLeftList.get(), kCtlVerbsAll);
    m_pRight = std::make_unique<JnVerbBox>(this, m_pRightList.get(), kCtlVerbsChosen);
    // Without the right to change, the group can still be browsed: the trees stay enabled while
    // copying, adding and removing are switched off.
    if (m_fLibrary || !pWin || !pWin->fCanChange()) {
        m_copyFrom.Disable();
        for (int iId : {kCtlVerbsAdd, kCtlVerbsRemove})
            if (Control* p = GetControl(iId)) p->Disable();
    }
    // The type map and the branches must be complete before the first Draw, as LoadTopLevel and
    // fLoadBranch read nothing else for the tree's structure.
    if (pMeta)
        for (JnVerb* pVerb : pMeta->Verbs().Elements()) {
            JnObjType* pSource = pVerb->pkGetSourceType();
            if (!pSource || fHiddenSource(pSource)) continue;
            m_types[pSource].push_back(pVerb);
            Register(pVerb);
        }
    m_pLeft->Draw(nullptr);
    // The edited group is the combo's current item, so the right tree starts with that group's own
    // verbs.
    CopyFrom(m_copyFrom.GetCurrentItem());
    m_fLoading = 0;
    SetNeedUpdate(0);
    Show();
}

JnWinAddVerbDialog::~JnWinAddVerbDialog()
{
    // The lists are emptied while the trees behind them still exist, and the trees then go before
    // the list boxes they point to.
    for (ListBox* p : {m_pLeftList.get(), m_pRightList.get()})
        if (p) p->Clear();
    m_pLeft.reset();
    m_pRight.reset();
    m_pLeftList.reset();
    m_pRightList.reset();
}

// Builds the node of a verb and, recursively, of the verbs it leads to. A verb leads to the alias
// verbs whose source continuation group is its parent continuation group; without such a group the
// branch is empty, but the node is still stored.
void JnWinAddVerbDialog::Register(JnVerb* pVerb)
{
    if (!pVerb || m_verbs.count(pVerb)) return;
    std::vector<JnVerb*> branch;
    JnContinGroup* pGroup = pVerb->ParentContGroup();
    JnMetaData* pMeta = JnAppMetaData();
    if (pGroup && pMeta)
        for (JnVerbAlias* pAlias : pMeta->Alias().Elements()) {
            JnVerb* p = pAlias->pkGetVerb();
            if (p && p->SrcContGroup() == pGroup) branch.push_back(p);
        }
    // The node must be stored before the recursion. With A leading to B and B back to A, the
    // second call for A finds it here and returns.
    m_verbs[pVerb] = branch;
    // A verb that has its node already ends the walk, also around a cycle.
    for (JnVerb* p : branch) Register(p);
}

// The type decides when both are given. Null means that there is no node, while an empty vector
// means a verb without a branch.
const std::vector<JnVerb*>* JnWinAddVerbDialog::pkNode(JnObjType* pType, JnVerb* pVerb) const
{
    if (pType) {
        auto it = m_types.find(pType);
        return it == m_types.end() ? nullptr : &it->second;
    }
    auto it = m_verbs.find(pVerb);
    return it == m_verbs.end() ? nullptr : &it->second;
}

int JnWinAddVerbDialog::fShown(JnVerb* pVerb) const { return m_fShowAll || m_chosenSet.count(pVerb) != 0; }

int JnWinAddVerbDialog::fCanExpand(JnObjType* pType, JnVerb* pVerb) const
{
    const std::vector<JnVerb*>* pNode = pkNode(pType, pVerb);
    if (!pNode) return 0;
    return std::any_of(pNode->begin(), pNode->end(), [this](JnVerb* p) { return fShown(p); });
}

void JnWinAddVerbDialog::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    if (!pEntries) return;
    pEntries->FlushData();
    // The map has no order of its own, hence the sort afterwards. A type without a shown verb gets
    // no line, so the right tree lists just the types of chosen verbs.
    for (const auto& [pType, verbs] : m_types)
        if (pType != pk_TYPE_Triple && fCanExpand(pType, nullptr))
            pEntries->AddToTail(new JnVerbEntry(this, m_fLibrary, pType, nullptr));
    SortContainer(*pEntries, SortBoxEntryFn);
}

// Loads one level per call, whatever the whole-branch argument says. A cycle of verbs can
// therefore be expanded step by step without endless recursion here.
int JnWinAddVerbDialog::fLoadBranch(JnBoxEntry* pBoxEntry, int, RyCancelDialogCtrl*)
{
    auto* pEntry = static_cast<JnVerbEntry*>(pBoxEntry);
    if (!pEntry) return 0;
    if (const std::vector<JnVerb*>* pNode = pkNode(pEntry->pkGetType(), pEntry->pkGetVerb()))
        for (JnVerb* p : *pNode)
            if (fShown(p)) pEntry->AddChild(new JnVerbEntry(this, m_fLibrary, nullptr, p));
    SortContainer(pEntry->rkGetNextLevel(), SortBoxEntryFn);
    return pEntry->fCanCollapse();
}

void JnWinAddVerbDialog::ReloadRight()
{
    if (m_pRight) m_pRight->Draw(nullptr);
}

// Replaces the whole selection, keeping the group's order and dropping duplicates. A null group
// leaves the right tree empty. The group itself is not touched until OKed.
void JnWinAddVerbDialog::CopyFrom(JnVerbGroup* pGroup)
{
    m_chosen.clear();
    m_chosenSet.clear();
    if (pGroup)
        for (JnBasicObject* p : pGroup->Verbs()) {
            auto* pVerb = static_cast<JnVerb*>(p);
            if (m_chosenSet.insert(pVerb).second) m_chosen.push_back(pVerb);
        }
    ReloadRight();
}

// Collects the verbs of the selected lines, where a type line stands for all the verbs of its
// node, then adds their branches and applies the set to the chosen verbs. Removing a verb also
// removes its branch, even if another chosen verb leads to the same verbs.
void JnWinAddVerbDialog::Move(int fRemove)
{
    JnVerbBox* pSource = fRemove ? m_pRight.get() : m_pLeft.get();
    JnContainer<JnBoxEntry> selected;
    if (pSource) pSource->pkGetSelected(selected);
    std::vector<JnVerb*> verbs;
    std::unordered_set<JnVerb*> seen;
    auto fnTake = [&](JnVerb* p) {
        if (p && seen.insert(p).second) verbs.push_back(p);
    };
    for (JnBoxEntry* p : selected) {
        auto* pEntry = static_cast<JnVerbEntry*>(p);
        if (pEntry->pkGetVerb())
            fnTake(pEntry->pkGetVerb());
        else if (const std::vector<JnVerb*>* pNode = pkNode(pEntry->pkGetType(), nullptr))
            for (JnVerb* pVerb : *pNode) fnTake(pVerb);
    }
    // The entries still belong to the tree, so the container is emptied of them before it goes out
    // of scope.
    selected.FlushElems();
    // The branches, transitively.
    for (size_t i = 0; i < verbs.size(); ++i)
        if (const std::vector<JnVerb*>* pNode = pkNode(nullptr, verbs[i]))
            for (JnVerb* pVerb : *pNode) fnTake(pVerb);
    int fChanged = 0;
    if (!fRemove) {
        for (JnVerb* p : verbs)
            if (m_chosenSet.insert(p).second) {
                m_chosen.push_back(p);
                fChanged = 1;
            }
    } else {
        const size_t nBefore = m_chosen.size();
        // The vector and the set hold the same verbs, one for the order and one for the lookup, so
        // both must be changed together.
        std::erase_if(m_chosen, [&seen](JnVerb* p) { return seen.count(p) != 0; });
        for (JnVerb* p : verbs) m_chosenSet.erase(p);
        fChanged = m_chosen.size() != nBefore;
    }
    if (!fChanged) {
        RyGetModalService()->Beep();
        return;
    }
    SetNeedUpdate(1);
    ReloadRight();
}

void JnWinAddVerbDialog::Pressed(int iControlId)
{
    if (iControlId == kCtlVerbsAdd || iControlId == kCtlVerbsRemove) Move(iControlId == kCtlVerbsRemove);
}

void JnWinAddVerbDialog::ListBoxSel(ControlEvt& evt)
{
    if (m_fLoading) return;
    if (evt.GetControlID() == kCtlVerbsCopyFrom) CopyFrom(m_copyFrom.GetCurrentItem());
    SetNeedUpdate(1);
}

void JnWinAddVerbDialog::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    if (!pDraw) return;
    if (static_cast<int>(pDraw->CtlID) == kCtlVerbsAll && m_pLeft) {
        // Painting can happen outside Draw, so the left tree needs its flag set here as well.
        const int fShowAll = m_fShowAll;
        m_fShowAll = 1;
        m_pLeft->OwnerDraw(pDraw);
        m_fShowAll = fShowAll;
    } else if (static_cast<int>(pDraw->CtlID) == kCtlVerbsChosen && m_pRight) {
        m_pRight->OwnerDraw(pDraw);
    }
}

void JnWinAddVerbDialog::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (!pMeasure || pMeasure->CtlType != ODT_LISTBOX) return;
    // The trees are created after their list boxes, so a size may be asked for before there is a
    // tree to answer.
    JnVerbBox* pBox = static_cast<int>(pMeasure->CtlID) == kCtlVerbsAll ? m_pLeft.get() : m_pRight.get();
    if (pBox) pBox->MeasureItem(pMeasure);
}

void JnWinAddVerbDialog::OKed()
{
    // Only the model's administrator stores; everyone else's changes are dropped.
    if (NeedUpdate() && m_pGroup && m_pWin && m_pWin->fCanChange()) {
        // The group's list is rebuilt in the order of the chosen verbs. This changes the group in
        // memory; the window that opened the dialog marks the model as changed.
        m_pGroup->Verbs().Empty();
        for (JnVerb* p : m_chosen) m_pGroup->Verbs().AddToTail(p);
    } else {
        // The caller reads this flag after the dialog closes, so it must not report a change that
        // was not stored.
        SetNeedUpdate(0);
    }
    EndDlg(IDOK);
}
