// Deleting lists and adding objects to a list.
#include "program/main/model/rylistdialogs.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryguicore/rymodal.h"
#include "program/main/browser/rydependencybrowser.h"
#include "repository/object/jndeletebucket.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/utils/jnapplication.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/depbrowser.h"
#include "resources/ids/lists.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/ui/lists.h"
#include "resources/ids/ui/winbase.h"
#include "resources/ids/winbase-dialogs.h"

#include <vector>

namespace {
// The tree pointer is null until the dialog's constructor has built the tree and again once its
// destructor resets it; a draw request in those spans is dropped.
template <class Dialog> void DrawThrough(JnWinTreeBox* pTree, DRAWITEMSTRUCT* pDraw)
{
    if (pTree && pDraw) pTree->OwnerDraw(pDraw);
}

// Requests for control types other than list and combo boxes are ignored, since the tree draws
// rows only in those.
void MeasureThrough(JnWinTreeBox* pTree, MEASUREITEMSTRUCT* pMeasure)
{
    if (pTree && pMeasure && (pMeasure->CtlType == ODT_LISTBOX || pMeasure->CtlType == ODT_COMBOBOX))
        pTree->MeasureItem(pMeasure);
}

// A double click expands or collapses an entry with sub-lists; 0 when it should act as OK.
int fToggleCurrent(JnWinTreeBox* pTree)
{
    // No selection and a leaf entry both give 0, so the caller's double click then runs OKed.
    JnBoxEntry* pEntry = pTree ? pTree->GetCurrentSelected() : nullptr;
    if (!pEntry || !pEntry->fGetCanExpand()) return 0;
    pTree->Draw(pEntry);
    return 1;
}
} // namespace

// ---- Delete Lists ----

RyWinDeleteListsBox::RyWinDeleteListsBox(Window* pOwner, ListBox* pListBox)
    : JnWinTreeBox(kJnTreeLoadByDialogToo, pOwner, pListBox, kBmpBrowserIcons, 0, 1)
{
    // The preselection of several expired lists and the collecting of all selected entries in OKed
    // both need multiple selection.
    SetMultiSelBox();
}

RyWinDeleteListsDialog::RyWinDeleteListsDialog(Window* pParent) : JnWinDialogLstBox(pParent, ResID(kDlgDeleteLists))
{
    m_pList = std::make_unique<ListBox>(this, ResID(kCtlListTree));
    m_pTree = std::make_unique<RyWinDeleteListsBox>(this, m_pList.get());
    // The list box is owned by m_pList, so the tree must not delete it too.
    m_pTree->SetNoAutoBoxDelete();
    // Drawing with no entry loads the top level through LoadTopLevel, which fills m_preselected.
    // SelectMulti must therefore come after it, and both before Show, which runs the dialog.
    m_pTree->Draw(nullptr);
    m_pTree->SelectMulti(m_preselected);
    Show();
}

RyWinDeleteListsDialog::~RyWinDeleteListsDialog()
{
    // The rows are cleared while the tree still exists, and the tree goes before the list box it
    // was built on.
    if (m_pList) m_pList->Clear();
    m_pTree.reset();
    m_pList.reset();
}

// Walks up the scopes by recursion and down again on return. For list C in B in A, the calls reach
// A first, find it in top, then look for B among A's sub-entries and for C among B's. A null
// result means the list or one of its scopes is not shown.
JnBoxEntry* RyWinDeleteListsDialog::pkEntryOf(JnObj* pList, JnContainer<JnBoxEntry>& top)
{
    JnObj* pScope = pList ? pList->pobjGetScope() : nullptr;
    JnContainer<JnBoxEntry>* pLevel = &top;
    if (pScope) {
        JnBoxEntry* pParent = pkEntryOf(pScope, top);
        if (!pParent) return nullptr;
        // Only an empty level is loaded. Two expired lists may share a scope, and the entry found
        // for the first is already held in m_preselected when the second is looked up.
        if (!pParent->rkGetNextLevel().iGetLength()) RyWinSelectListEntry::fLoadSubLists(pParent);
        pLevel = &pParent->rkGetNextLevel();
    }
    for (JnBoxEntry* p : *pLevel)
        if (static_cast<RyWinSelectListEntry*>(p)->pkGetList() == pList) return p;
    return nullptr;
}

void RyWinDeleteListsDialog::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    if (!pEntries) return;
    JnContainer<JnObj> expired;
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) pMdl->iGetExpiredLists(&expired);
    RyWinSelectListEntry::LoadLists(*pEntries);
    // The entries belong to the tree, so only the references to them are dropped here. They must
    // go before the new ones are gathered, or the container would keep entries of an earlier load.
    m_preselected.FlushElems();
    for (JnObj* pList : expired)
        if (JnBoxEntry* pEntry = pkEntryOf(pList, *pEntries)) m_preselected.AddToTail(pEntry);
}

int RyWinDeleteListsDialog::fLoadBranch(JnBoxEntry* pEntry, int, RyCancelDialogCtrl*)
{
    // Loads just the next level; deeper ones follow when their own entries are expanded.
    return RyWinSelectListEntry::fLoadSubLists(pEntry);
}

void RyWinDeleteListsDialog::OKed()
{
    JnContainer<JnBoxEntry> selected;
    if (m_pTree) m_pTree->pkGetSelected(selected);
    JnContainer<JnObj> lists;
    for (JnBoxEntry* p : selected) {
        JnObj* pList = static_cast<RyWinSelectListEntry*>(p)->pkGetList();
        // Objects that are not stored are left out of the deletion.
        if (pList && pList->fIsStored()) lists.AddToTail(pList);
    }
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (pMdl && lists.iGetLength()) {
        JnContainer<JnDeleteBucket> buckets;
        if (pMdl->fDeleteObjects(&lists, &buckets, this)) {
            // The model is marked as changed only when the deletion went through. The dialog
            // closes with IDOK either way, also when nothing was selected.
            pMdl->SetChanged();
            buckets.FlushData();
        }
    }
    EndDlg(IDOK);
}

void RyWinDeleteListsDialog::DoubleClick()
{
    if (!fToggleCurrent(m_pTree.get())) OKed();
}

void RyWinDeleteListsDialog::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    DrawThrough<RyWinDeleteListsDialog>(m_pTree.get(), pDraw);
}

void RyWinDeleteListsDialog::MeasureItem(MEASUREITEMSTRUCT* pMeasure) { MeasureThrough(m_pTree.get(), pMeasure); }

// ---- the cancel dialog of the expansion ----

int RyAddToListCancelDialog::Create()
{
    if (!RyCancelDialog::Create()) return 0;
    SetCaption(RyResText(kTxtCancelAddToList));
    if (Control* p = GetControl(kCtlCancelPrompt)) p->SetText(" ");
    return 1;
}

void RyAddToListCancelDialog::OnHelp()
{
    RyGetModalService()->ShowHelp(nullptr, static_cast<unsigned long>(kTxtCancelAddToList));
}

RyCancelDialog* RyAddToListCancelCtrl::NewCancelDialog() { return new RyAddToListCancelDialog(); }

// ---- Add Objects To List ----

RyWinAddToListDialog::RyWinAddToListDialog(Window* pParent, JnContainer<JnObj>* pObjects, JnObj* pList)
    : JnWinDialogLstBox(pParent, ResID(kDlgAddToList)), m_pTarget(pList),
      m_objectList(this, ResID(kCtlAddToListObjects)), m_dependencies(this, ResID(kCtlAddDependencies)),
      m_newList(this, ResID(kCtlNewList))
{
    if (pObjects) {
        // The iterator is used for its flags: fExpandDependencies hands each object's flag on to
        // its dependency entry.
        JnIterator<JnObj> it(*pObjects);
        while (it.Walk()) m_objects.AddToTail(it.Data(), it.Flag());
    }
    m_objectList.Clear();
    for (JnObj* p : m_objects) {
        char buf[JnObj::kNameBufLen];
        // A missing name still adds an empty row, so the box has one row for each object.
        const char* psz = p->pszName(buf, 0, nullptr);
        m_objectList.AddString(psz ? psz : "");
    }
    m_dependencies.SetChecked(0);
    m_pList = std::make_unique<ListBox>(this, ResID(kCtlListTree));
    m_pTree = std::make_unique<RyWinSelectListBox>(this, m_pList.get());
    m_pTree->SetNoAutoBoxDelete();
    m_pTree->Draw(nullptr);
    // With a list given there is nothing to choose: LoadTopLevel has made it the single entry,
    // which is selected here because OKed reads the target from the selection.
    if (m_pTarget) {
        m_newList.Disable();
        m_pList->Disable();
        m_pTree->SetCurrentSelected(m_pTree->rkGetTree().PeekHead());
    }
    Show();
}

RyWinAddToListDialog::~RyWinAddToListDialog()
{
    if (m_pList) m_pList->Clear();
    m_pTree.reset();
    m_pList.reset();
}

void RyWinAddToListDialog::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    if (!pEntries) return;
    if (!m_pTarget) {
        RyWinSelectListEntry::LoadLists(*pEntries);
        return;
    }
    // Reached with a given list and also after Pressed has created one; flushing first keeps the
    // target the only entry on a redraw.
    pEntries->FlushData();
    pEntries->AddToTail(new RyWinSelectListEntry(m_pTarget, nullptr));
}

int RyWinAddToListDialog::fLoadBranch(JnBoxEntry* pEntry, int, RyCancelDialogCtrl*)
{
    return RyWinSelectListEntry::fLoadSubLists(pEntry);
}

void RyWinAddToListDialog::Pressed(int iControlId)
{
    if (iControlId != kCtlNewList) {
        JnWinDialogLstBox::Pressed(iControlId);
        return;
    }
    RyAddListDialog add(this);
    JnObj* pNew = add.pkGetCreated();
    if (!pNew) return;
    // Must be set before the redraw, so that LoadTopLevel offers just the new list. Should the
    // search by name find no entry, OKed can still fall back on this target.
    m_pTarget = pNew;
    m_pTree->Draw(nullptr);
    char buf[JnObj::kNameBufLen];
    const char* pszName = pNew->pszName(buf, 0, nullptr);
    if (JnBoxEntry* pEntry = m_pTree->FindEntryByScopedName(RyString(pszName ? pszName : ""), nullptr))
        m_pTree->SetCurrentSelected(pEntry);
    OKed();
}

// Builds one dependency tree for each stored object, expands it fully and collects the objects
// found, the starting ones included. On cancel the output container is left untouched.
int RyWinAddToListDialog::fExpandDependencies(JnContainer<JnObj>& out)
{
    RyAddToListCancelCtrl cancel(this);
    cancel.SetProcessingText(RyResText(kTxtExpandingDependencies));
    auto pEngine = std::make_unique<RyDependencyBrowser>(&cancel);
    std::vector<RyDependencyTreeEntry*> roots;
    JnIterator<JnObj> it(m_objects);
    while (it.Walk())
        if (it.Data()->fIsStored())
            roots.push_back(new RyDependencyTreeEntry(pEngine.get(), nullptr, kJnDepEntryObject, it.Data(), it.Flag()));
    // Integer percent for each root, with a guard against dividing by zero. Three roots get 33
    // each, so the progress goes 33, 66, 99.
    const int iShare = roots.empty() ? 100 : 100 / static_cast<int>(roots.size());
    int iDone = 0;
    int fCancelled = 0;
    for (RyDependencyTreeEntry* pRoot : roots) {
        cancel.SetStepPercent(iShare);
        pEngine->rkGetBox().ExpandToLevel(pRoot, 999, &cancel);
        cancel.CheckCancelDialog(iShare * ++iDone);
        if (cancel.IsCancelRequested()) {
            fCancelled = 1;
            break;
        }
    }
    pEngine->ClosePalette();
    if (!fCancelled) {
        // Level by level: the roots first, then their children, and so on.
        std::vector<JnBoxEntry*> gathered(roots.begin(), roots.end());
        // Goes by index because the vector grows inside the loop, and push_back can invalidate
        // iterators. Roots R1 and R2 with children a and b give R1, R2, a, b.
        for (size_t i = 0; i < gathered.size(); ++i)
            for (JnBoxEntry* pChild : gathered[i]->rkGetNextLevel()) gathered.push_back(pChild);
        for (JnBoxEntry* p : gathered) {
            auto* pEntry = static_cast<RyDependencyTreeEntry*>(p);
            // Entries of other kinds are not added themselves, but their children were gathered
            // above and still count.
            if (pEntry->iGetKind() == kJnDepEntryObject && pEntry->pkGetObject()) out.AddToTail(pEntry->pkGetObject());
        }
    }
    // The roots are owned here and go on every path, cancelled or not, before the engine they were
    // built with.
    for (RyDependencyTreeEntry* pRoot : roots) delete pRoot;
    pEngine.reset();
    // After a cancel the add-to-list dialog stays open, so it takes the focus back.
    if (fCancelled) SetFocus();
    return !fCancelled;
}

int RyWinAddToListDialog::fMarkDependencyList()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Without a model or the meta types there is nothing to mark, which counts as success.
    if (!pMdl || !pk_VERB_LstTypeSys || !pk_TYPE_System) return 1;
    JnObj* pKind = pkListKindObject(RyResText(kTxtDependency));
    JnContainer<JnTriple> kinds;
    pMdl->QueryTriple(m_pTarget, pk_VERB_LstTypeSys, nullptr, nullptr, &kinds);
    JnTriple* pOld = kinds.PeekHead();
    if (pOld) {
        if (!pKind) return 0;
        // Already marked as a dependency list, so the link is left alone.
        if (pOld->pobjGetTarget() == pKind) return 1;
        JnTrpRmvBucket bucket;
        // The old kind is replaced, not joined by a second one: the new link is created only once
        // the old one is removed.
        if (bucket.fRemoveTriple(pOld)) pMdl->CreateTriple(m_pTarget, pk_VERB_LstTypeSys, pKind, 1);
        return 1;
    }
    if (pKind) pMdl->CreateTriple(m_pTarget, pk_VERB_LstTypeSys, pKind, 1);
    return 1;
}

void RyWinAddToListDialog::OKed()
{
    // A selected entry overrides the target set earlier; without a selection the given or newly
    // created list stays. If there is still no target, the dialog remains open.
    if (auto* pEntry = dynamic_cast<RyWinSelectListEntry*>(m_pTree ? m_pTree->GetCurrentSelected() : nullptr))
        m_pTarget = pEntry->pkGetList();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!m_pTarget || !pMdl) return;
    const int fDependencies = m_dependencies.isChecked();
    JnContainer<JnObj> toAdd;
    if (!fDependencies) {
        for (JnObj* p : m_objects) toAdd.AddToTail(p);
    } else if (!fExpandDependencies(toAdd)) {
        return;
    }
    for (JnObj* pObj : toAdd) {
        // A list is never added to itself, which could otherwise happen when it is among the
        // chosen objects or their dependencies.
        if (pObj == m_pTarget) continue;
        JnObjType* pType = pObj->pkGetObjType();
        JnVerb* pVerb = pType ? pType->pkGetListVerb() : nullptr;
        // The verb linking a list to its member depends on the member's type, and types without
        // one are skipped. Expansion may reach an object along several paths; an existing link is
        // then reused.
        if (pVerb) pMdl->HasOrCreateTriple(m_pTarget, pVerb, pObj);
    }
    if (fDependencies && !fMarkDependencyList()) {
        EndDlg(IDOK);
        return;
    }
    EndDlg(IDOK);
}

void RyWinAddToListDialog::DoubleClick()
{
    if (!fToggleCurrent(m_pTree.get())) OKed();
}

void RyWinAddToListDialog::OwnerDraw(DRAWITEMSTRUCT* pDraw) { DrawThrough<RyWinAddToListDialog>(m_pTree.get(), pDraw); }

void RyWinAddToListDialog::MeasureItem(MEASUREITEMSTRUCT* pMeasure) { MeasureThrough(m_pTree.get(), pMeasure); }

void AddObjectsToList(Window* pParent, JnContainer<JnObj>* pObjects, JnObj* pList)
{
    JnContainer<JnObj> flagged;
    if (pObjects)
        for (JnObj* p : *pObjects) flagged.AddToTail(p, kAddToListFlag);
    // The constructor runs the dialog modally, so the work is finished when this line returns and
    // the local container lives long enough.
    RyWinAddToListDialog dialog(pParent ? pParent : JnAppMainFrame(), &flagged, pList);
}
