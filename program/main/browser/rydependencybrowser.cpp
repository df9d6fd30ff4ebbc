// The dependency browser: its tree entries and masks, the top level and branches loaded from
// the model's dependency analysis, the depth of loading, the refresh that keeps the
// selection, and the palette with its settings, commands, delete and undo, and drops.
#include "program/main/browser/rydependencybrowser.h"

#include "actiondiagram/adfunc/jnadtextio.h"

#include "program/main/dialogs/jnownrpermdlg.h"
#include "program/main/diff/jnwinobjectdiff.h"
#include "program/genui/jngensingle.h"
#include "program/main/browser/jnbrowsertools.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/browser/ryoutfiledialog.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/xmlimpexp/xmlimpexp.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/genobj/jndepend.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jncanedittrans.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinstatusbar.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"
#include "resources/ryresids.h"

#include <QCursor>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {
// Shows a tree over a set of root objects that alternates between objects and the kinds of
// dependency they have, and runs commands on the selected entries. Reload passes a depth to the
// tree box; LoadTopLevel and fLoadBranch build the entries, and each new entry queries the model
// for its name and whether it can expand. SetFlags derives the command states from the selection,
// and the toolbar and fmyMenuCommand act on those states. m_pCancel is shared by the loading steps
// and points at the running operation's cancel control, so it must be put back before that control
// dies.
const char* const kSource = "SRC\\MAIN\\BROWSER\\DependencyBrowser";
const char* const kSection = "Dependency Browser";
const char* const kPositionKey = "Dependency Browser Position";
constexpr int kCtlTreeList = 1;
constexpr int kCtlDependencyToolBar = 59625;
constexpr int kIconKind = 19;
constexpr int kStripPlain = 4;
constexpr int kStripStored = 1;
constexpr int kAllLevels = 999;

// Gives the value that m_iLevel holds for a depth command, where 0 means all levels. Commands that
// are not about depth also give 0, so a caller must check the command first, as ShowChildControls
// does.
int iLevelOf(int iCommand)
{
    switch (iCommand) {
    case kCmdDepOneLevel: return 1;
    case kCmdDepTwoLevels: return 2;
    case kCmdDepThreeLevels: return 3;
    default: return 0;
    }
}

// The tree in display order, each entry followed by its children.
void Flatten(JnContainer<JnBoxEntry>& level, std::vector<JnBoxEntry*>& out)
{
    for (JnBoxEntry* p : level) {
        out.push_back(p);
        Flatten(p->rkGetNextLevel(), out);
    }
}

// The cast is unchecked, so every entry passed in must really be a RyDependencyTreeEntry. Null
// stays null, which lets callers cast first and test afterwards.
RyDependencyTreeEntry* AsEntry(JnBoxEntry* p) { return static_cast<RyDependencyTreeEntry*>(p); }
} // namespace

// ---- the tree box ----

RyDependencyBrowserBox::RyDependencyBrowserBox(Window* pOwner, ListBox* pList)
    : JnWinTreeBox(kJnTreeLoadByDialog, pOwner, pList, kBmpBrowserIcons, 0, 1)
{
}

// ---- entries ----

RyDependencyTreeEntry::RyDependencyTreeEntry(RyDependencyBrowser* pBrowser, JnBoxEntry* pParent, int iKind, JnObj* pObj,
                                             DWORD dwFlags)
    : m_iKind(iKind), m_pObj(pObj), m_dwFlags(dwFlags), m_pBrowser(pBrowser)
{
    // The parent has to be in place before FindProps runs at the end of the constructor, because a
    // kind entry has no object of its own and takes its name from the parent's object.
    pkGetParent() = pParent;
    if (pParent) iIndent() = pParent->iIndent() + 1;
    // An object already on the path above with overlapping flags is cut off here.
    if (m_iKind == kJnDepEntryObject && m_dwFlags != kJnDepLeaf)
        for (JnBoxEntry* p = pParent; p; p = p->pkGetParent()) {
            RyDependencyTreeEntry* pUp = AsEntry(p);
            // An upper entry with any kJnDepAllKinds bit matches whatever flags this one has;
            // otherwise the two must share a flag bit. Example: root A is created with
            // kJnDepAllKinds, A depends on B and B on A. The second A finds the root on its parent
            // chain and becomes a repeat, so the cycle ends after one round.
            if (pUp->m_iKind == kJnDepEntryObject && pUp->m_pObj == m_pObj &&
                ((pUp->m_dwFlags & kJnDepAllKinds) || (pUp->m_dwFlags & m_dwFlags))) {
                m_fRepeat = 1;
                break;
            }
        }
    FindProps();
}

// Copies the finished name and state instead of calling FindProps, so the copy still describes the
// entry as it was after the model has changed. RefreshKeepSelection depends on that. The copied
// parent pointer still refers to the live tree and must not be followed once that tree is
// reloaded. Children are not copied.
RyDependencyTreeEntry::RyDependencyTreeEntry(JnBoxEntry* pSource)
    : JnBoxEntry(pSource ? pSource->pszGetName() : ""), m_iKind(pSource ? AsEntry(pSource)->m_iKind : 0),
      m_pObj(pSource ? AsEntry(pSource)->m_pObj : nullptr), m_dwFlags(pSource ? AsEntry(pSource)->m_dwFlags : 0),
      m_fRepeat(pSource ? AsEntry(pSource)->m_fRepeat : 0), m_pBrowser(pSource ? AsEntry(pSource)->m_pBrowser : nullptr)
{
    if (!pSource) return;
    pkGetParent() = pSource->pkGetParent();
    iIndent() = pSource->iIndent();
    SetCanExpand(pSource->fGetCanExpand());
}

void RyDependencyTreeEntry::FindProps()
{
    std::string strName;
    int fExpand = 0;
    switch (m_iKind) {
    case kJnDepEntryObject:
        if (!m_pObj) {
            strName = RyResText(kTxtUnknownDependency);
            break;
        }
        {
            char buf[JnObj::kNameBufLen];
            const char* psz = m_pObj->pszName(buf, 0, nullptr);
            strName = psz ? psz : "";
        }
        if (m_pObj->fIsFromLibrary() && m_pBrowser && m_pBrowser->fShowLibNames() && pk_APP && pk_APP->pkLocalMdl) {
            const char* pszModel = pk_APP->pkLocalMdl->GetModelName(m_pObj->iGetGrpMdlId());
            const std::string strModel = pszModel ? pszModel : "";
            // Example with model "Lib" and object "Order": "Lib/Order" when the name is prefixed,
            // "Order/Lib" otherwise. A missing model name counts as empty text, which leaves just
            // the slash.
            strName = m_pBrowser->fPrefixLibName() ? strModel + "/" + strName : strName + "/" + strModel;
        }
        // The model is asked only for a first dependency, enough to know whether the entry can
        // expand; the children are fetched later by fLoadBranch. A repeat skips the query and
        // cannot expand, which keeps a load of all levels from circling through mutual
        // dependencies.
        fExpand = !m_fRepeat && m_pObj->GetDependencies(nullptr, m_dwFlags, kJnDepFirstOnly,
                                                        m_pBrowser ? m_pBrowser->pkGetCancel() : nullptr) != 0;
        break;
    case kJnDepEntryKind: {
        RyDependencyTreeEntry* pParent = AsEntry(pkGetParent());
        // A kind entry was made because its parent's object has dependencies of that kind, so it
        // counts as expandable without another query. Without an owner it gets the text for an
        // unknown dependency and stays closed.
        JnObj* pOwner = pParent ? pParent->m_pObj : nullptr;
        const char* pszKind = pOwner ? pOwner->GetDependencyDescription(m_dwFlags) : nullptr;
        strName = pszKind ? pszKind : RyResText(kTxtUnknownDependency);
        fExpand = pOwner != nullptr;
        break;
    }
    default: strName = RyResText(kTxtError); break;
    }
    fSetName(strName.c_str());
    SetCanExpand(fExpand);
}

void RyDependencyTreeEntry::SetAttr(int iVariant, int fSelected, Brush*& pBackground, LONG& lTextColor)
{
    // The order matters: the base class sets the defaults, the object's state may then change the
    // text colour, and the selection colour comes last so that it wins over both.
    JnBoxEntry::SetAttr(iVariant, fSelected, pBackground, lTextColor);
    if (m_pObj) JNSetObjColor(m_pObj, lTextColor, m_pBrowser && m_pBrowser->fHighlight());
    if (fSelected) lTextColor = static_cast<LONG>(GetSysColor(COLOR_HIGHLIGHTTEXT));
    if (m_pObj) SetObjBitmap(GetDisplayBmp(m_pObj, 0));
}

void RyDependencyTreeEntry::LocateBitmap(int, int, int& iColumn, int& iRow)
{
    // Kind entries and entries without an object share one fixed icon row. The test for a null
    // object comes first in both lines because the other branch works on the object.
    iRow = m_iKind == kJnDepEntryKind || !m_pObj ? kIconKind : iGetIconPosi(m_pObj);
    iColumn = !m_pObj || m_pObj->fIsObjectExtracted() ? kStripPlain : kStripStored;
}

JnBoxEntryMask* RyDependencyTreeEntry::pkNewBoxEntryMask()
{
    // The recursion repeats the shape of the subtree below this entry, one mask per entry. A child
    // that yields no mask is left out.
    auto* pMask = new RyDependencyTreeEntryMask(this);
    for (JnBoxEntry* p : rkGetNextLevel())
        if (JnBoxEntryMask* pChild = p->pkNewBoxEntryMask()) pMask->AddChild(pChild);
    return pMask;
}

int RyDependencyTreeEntry::fEquals(JnBoxEntry* pOther)
{
    if (!pOther) return 0;
    RyDependencyTreeEntry* p = AsEntry(pOther);
    // Compares by content and not by address, since a reload can replace the entry objects. Indent
    // and flags count too, because the same object may stand at several places in the tree. The
    // name comparison is case-sensitive, unlike the sort order.
    return p->iIndent() == iIndent() && p->m_iKind == m_iKind && p->m_pObj == m_pObj && p->m_dwFlags == m_dwFlags &&
           p->m_fRepeat == m_fRepeat && std::strcmp(p->pszGetName(), pszGetName()) == 0;
}

RyDependencyTreeEntryMask::RyDependencyTreeEntryMask(RyDependencyTreeEntry* pEntry)
    : m_strName(pEntry->pszGetName()), m_iKind(pEntry->iGetKind()), m_pObj(pEntry->pkGetObject()),
      m_dwFlags(pEntry->dwGetFlags()), m_fRepeat(static_cast<BYTE>(pEntry->fIsRepeat()))
{
    iIndent() = pEntry->iIndent();
    SetCanExpand(pEntry->fGetCanExpand());
}

int RyDependencyTreeEntryMask::fMatch(JnBoxEntry* pBoxEntry)
{
    if (!pBoxEntry) return 0;
    RyDependencyTreeEntry* p = AsEntry(pBoxEntry);
    // Tests against values copied when the mask was made, so the source entry is not needed any
    // more. Only the entry itself is compared; its children play no part.
    return p->iIndent() == iIndent() && p->iGetKind() == m_iKind && p->pkGetObject() == m_pObj &&
           p->dwGetFlags() == m_dwFlags && p->fIsRepeat() == m_fRepeat && m_strName == p->pszGetName();
}

int CompareEntryNames(void* pA, void* pB)
{
    // The sort passes untyped pointers, and they must have been JnBoxEntry pointers to begin with.
    // Kind entries and object entries are both ordered by their displayed text.
    return RyStrCmpI(static_cast<JnBoxEntry*>(pA)->pszGetName(), static_cast<JnBoxEntry*>(pB)->pszGetName());
}

// ---- the cancel control ----

RyDependencyBrowserCancelCtrl::RyDependencyBrowserCancelCtrl(int iDelay) : RyCancelDialogCtrl(iDelay)
{
    SetProcessingText(RyResText(kTxtExpandingDependencies));
}

RyCancelDialog* RyDependencyBrowserCancelCtrl::NewCancelDialog() { return new RyDependencyBrowserCancelDialog(); }

int RyDependencyBrowserCancelDialog::Create()
{
    // The caption and the prompt can be set only on a dialog that exists, so the base class
    // creates it first and a failure ends here.
    if (!RyCancelDialog::Create()) return 0;
    SetCaption(RyResText(kTxtCancelDependencyExpansion));
    if (Control* p = GetControl(kCtlCancelPrompt)) p->SetText(" ");
    return 1;
}

void RyDependencyBrowserCancelDialog::OnHelp()
{
    RyGetModalService()->ShowHelp(nullptr, static_cast<unsigned long>(kTxtCancelDependencyExpansion));
}

// ---- construction ----

RyDependencyBrowser::RyDependencyBrowser(JnContainer<JnObj>& objects)
    : JnWinPalette(RyResText(kTxtDependencyBrowserCaption), kJnBrowserPalette, nullptr, kDlgObjectBrowser, nullptr)
{
    Construct();
    // Null pointers and duplicates are dropped, so each object becomes one root at most. The
    // pointers are copied into m_roots, and the caller's container may go away once the
    // constructor returns.
    for (JnObj* p : objects)
        if (p && !m_roots.Has(p)) m_roots.AddToTail(p);
    InitBrowser();
}

RyDependencyBrowser::RyDependencyBrowser(JnObj* pObj)
    : JnWinPalette(RyResText(kTxtDependencyBrowserCaption), kJnBrowserPalette, nullptr, kDlgObjectBrowser, nullptr)
{
    Construct();
    if (pObj) m_roots.AddToTail(pObj);
    InitBrowser();
}

RyDependencyBrowser::RyDependencyBrowser(RyCancelDialogCtrl* pCancel)
    : JnWinPalette(RyResText(kTxtDependencyBrowserCaption), kJnBrowserPalette, nullptr, kDlgObjectBrowser, nullptr)
{
    Construct();
    // This variant skips InitBrowser: no palette is opened and nothing is loaded here. m_fEngine
    // keeps the toolbar hidden and stops SaveEnv from writing settings. The cancel control belongs
    // to the caller and must stay alive as long as m_pCancel is used.
    m_fEngine = 1;
    m_pCancel = pCancel;
    m_pTreeBox->SetNoAutoBoxDelete();
    m_pTreeBox->SetMultiSelBox();
    m_pTreeBox->DisableAutoFlush();
}

void RyDependencyBrowser::Construct()
{
    m_pList = std::make_unique<JnWinOwnDrawFixedHorLB>(this, CvID(kCtlTreeList));
    // The box receives a raw pointer to the list, so the list has to be created first; the
    // destructor takes them down in the opposite order.
    m_pTreeBox = std::make_unique<RyDependencyBrowserBox>(this, m_pList.get());
    m_pMenu = std::make_unique<Menu>(ResID(kMenuObjectBrowser));
    m_accel = Accel(ResID(kAccelDependencyBrowser));
    static const unsigned kPane[] = {0};
    m_pStatusBar = std::make_unique<JnWinStatusBar>(this, CvID(0), kPane, 1);
    if (QWidget* pBar = m_pStatusBar->Handle()) pBar->setParent(Handle());
    SetStatusBar(m_pStatusBar.get());
    m_pToolBar = std::make_unique<RyDependencyToolBar>(this, CvID(kCtlDependencyToolBar), ResID(kBarDependencyBrowser));
    if (QWidget* pBar = m_pToolBar->Handle()) pBar->setParent(Handle());
}

void RyDependencyBrowser::InitBrowser()
{
    ChangeAccel(&m_accel);
    if (Menu* pPopup = m_pMenu->GetItemCount() > 0 ? m_pMenu->GetSubMenu(0) : nullptr) {
        pPopup->SetOwner(this);
        AddMenu(pPopup);
    }
    m_pTreeBox->SetNoAutoBoxDelete();
    m_pTreeBox->SetMultiSelBox();
    m_pTreeBox->DisableAutoFlush();
    // FindProps uses both library name options while it builds an entry's text, so they are read
    // before anything is loaded.
    m_fPrefixLibName = JnIntOptions::GetIntOption(JN_OPT_PREFIX_LIB_NAME) != 0;
    m_fShowLibNames = JnIntOptions::GetIntOption(JN_OPT_SHOW_LIB_NAMES) != 0;
    auto pCancel = std::make_unique<RyDependencyBrowserCancelCtrl>();
    // m_pCancel only borrows this control. The request is read out further down before the control
    // is deleted, and m_pCancel is cleared first so that it does not dangle.
    m_pCancel = pCancel.get();
    SetFlags(m_pTreeBox->GetCurrentSelected());
    Init(m_pTreeBox.get());
    OpenPalette();
    FitToParent(CanvasRect().Size());
    m_fReady = 1;
    const int fCancelled = pCancel->IsCancelRequested();
    m_pCancel = nullptr;
    pCancel.reset();
    // A cancel during opening leaves the window open but skips the load. Reload brings its own
    // cancel control, so the one above is already gone by then.
    if (!fCancelled) Reload();
    ShowChildControls();
    m_pTreeBox->SetFocus();
}

RyDependencyBrowser::~RyDependencyBrowser()
{
    // The position can be stored only while the window still exists, so this comes before any part
    // is taken down.
    SaveEnv(1);
    m_buckets.FlushData();
    // The rows go before the entries they show, and the box goes before the list it points to.
    // fDrop clears the list and the tree in the same order.
    if (m_pList) m_pList->Clear();
    m_pTreeBox->rkGetTree().FlushData();
    m_pTreeBox.reset();
    m_pList.reset();
    m_pToolBar.reset();
    // The palette is told to let go of the status bar before the bar is deleted.
    SetStatusBar(nullptr);
    m_pStatusBar.reset();
}

// Closed browsers that are still in the frame's palette list are not counted. Without a main frame
// the result is 0, which LoadEnv raises to 1.
int CountOpenDependencyBrowsers()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return 0;
    int n = 0;
    for (JnWinPalette* p : pFrame->rkGetPaletteWins())
        if (dynamic_cast<RyDependencyBrowser*>(p) && !p->fIsClosed()) ++n;
    return n;
}

void FreeDeleteBuckets(JnContainer<JnDeleteBucket>& buckets) { buckets.FlushData(); }

// ---- loading ----

void RyDependencyBrowser::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    RY_ASSERT_AT(pEntries, 508, return);
    InitObjBmpTable();
    // An empty container means a first load, or one after fDrop has emptied the tree. Roots that
    // are not stored are left out but stay in m_roots, so a later load can pick them up.
    if (pEntries->iGetLength() == 0) {
        for (JnObj* p : m_roots)
            if (p->fIsStored()) pEntries->AddToTail(new RyDependencyTreeEntry(this, nullptr, 1, p, kJnDepAllKinds));
    } else {
        // Existing entries are matched with the roots instead of being rebuilt. Example: the roots
        // are A and C, the entries A and B. left starts as A and C; A's entry is kept and flushed
        // and A leaves the list, B's entry goes to gone, and C remains in left and gets a new
        // entry.
        JnContainer<JnObj> left;
        for (JnObj* p : m_roots) left.AddToTail(p);
        // Entries to drop are only collected here, because removing them inside the loop would
        // change the container while it is being walked.
        std::vector<JnBoxEntry*> gone;
        for (JnBoxEntry* pBox : *pEntries) {
            JnObj* pObj = AsEntry(pBox)->pkGetObject();
            if (!pObj || (pObj->fIsStored() && m_roots.Has(pObj)))
                pBox->Flush();
            else
                gone.push_back(pBox);
            if (pObj) left.Remove(pObj);
        }
        for (JnBoxEntry* p : gone) {
            pEntries->Remove(p);
            delete p;
        }
        for (JnObj* p : left)
            if (p->fIsStored()) pEntries->AddToTail(new RyDependencyTreeEntry(this, nullptr, 1, p, kJnDepAllKinds));
    }
    Progressf("%s", "");
    // New entries were added at the end, so the whole level is sorted again on each load.
    SortContainer(*pEntries, CompareEntryNames);
}

int RyDependencyBrowser::fLoadBranch(JnBoxEntry* pBoxEntry, int, RyCancelDialogCtrl* pCancel)
{
    RyDependencyTreeEntry* pEntry = AsEntry(pBoxEntry);
    // A repeat entry gets no children; this is the second barrier against endless cycles, next to
    // its missing expand state.
    if (!pEntry || (pEntry->iGetKind() != kJnDepEntryObject && pEntry->iGetKind() != kJnDepEntryKind) ||
        pEntry->fIsRepeat())
        return 0;
    std::unique_ptr<RyDependencyBrowserCancelCtrl> pOwn;
    // When neither the caller nor the browser has a cancel control, one is made for this call. It
    // is also put in m_pCancel, because the entries created below ask the browser for it when they
    // query the model.
    if (!pCancel && !m_pCancel) {
        pOwn = std::make_unique<RyDependencyBrowserCancelCtrl>();
        m_pCancel = pOwn.get();
        pCancel = m_pCancel;
    }
    if (!pCancel || !pCancel->IsCancelRequested()) {
        JnContainer<JnObj> found;
        if (pEntry->iGetKind() == kJnDepEntryObject) {
            if (JnObj* pObj = pEntry->pkGetObject()) {
                // One result per kind is enough here: only the iterator's flag is used, and it
                // becomes the kind of the child entry. The object found is ignored, which is why
                // the child gets a null object.
                pObj->GetDependencies(&found, pEntry->dwGetFlags(), kJnDepOnePerKind, pCancel);
                JnIterator<JnObj> it(found);
                while (it.Walk())
                    pEntry->AddChild(new RyDependencyTreeEntry(this, pEntry, kJnDepEntryKind, nullptr, it.Flag()));
            }
        } else {
            RyDependencyTreeEntry* pParent = AsEntry(pEntry->pkGetParent());
            if (JnObj* pOwner = pParent ? pParent->pkGetObject() : nullptr) {
                // The dependencies belong to the object one level up, so the query goes to the
                // parent's object, limited to this entry's kind. Each object found keeps its own
                // flag for the next level and for the check on repeats.
                pOwner->GetDependencies(&found, pEntry->dwGetFlags(), kJnDepComplete, pCancel);
                JnIterator<JnObj> it(found);
                while (it.Walk())
                    pEntry->AddChild(new RyDependencyTreeEntry(this, pEntry, kJnDepEntryObject, it.Data(), it.Flag()));
            }
        }
        SortContainer(pEntry->rkGetNextLevel(), CompareEntryNames);
    }
    // pOwn is deleted on return, so the borrowed pointer is cleared first. A control that was
    // there before the call is left in place.
    if (pOwn) m_pCancel = nullptr;
    return pEntry->fCanCollapse();
}

void RyDependencyBrowser::Reload()
{
    RyDependencyBrowserCancelCtrl cancel;
    RyCancelDialogCtrl* pSaved = m_pCancel;
    // The previous pointer is saved and put back, so a reload inside another operation does not
    // lose the outer cancel control, and m_pCancel does not keep the address of a local.
    m_pCancel = &cancel;
    // Level 0 loads to kAllLevels; any other level is passed one higher, so m_iLevel 2 asks the
    // tree box for 3.
    m_pTreeBox->LoadAndDisplay(m_iLevel == 0 ? kAllLevels : m_iLevel + 1, &cancel);
    m_pCancel = pSaved;
}

void RyDependencyBrowser::RefreshKeepSelection()
{
    SaveEnv(0);
    JnBoxEntry* pCurrent = m_pTreeBox->GetCurrentSelected();
    int iTop = -1;
    // The reload may delete entries, so the whole tree is copied beforehand in display order.
    // After Reload, pCurrent serves only as a sign that there was a selection and must not be
    // dereferenced.
    std::vector<std::unique_ptr<RyDependencyTreeEntry>> snapshot;
    size_t iAt = 0;
    if (pCurrent) {
        iTop = m_pList->GetTopIndex();
        std::vector<JnBoxEntry*> flat;
        Flatten(m_pTreeBox->rkGetTree(), flat);
        for (size_t i = 0; i < flat.size(); ++i) {
            if (flat[i] == pCurrent) iAt = i;
            snapshot.push_back(std::make_unique<RyDependencyTreeEntry>(flat[i]));
        }
    }
    Reload();
    JnBoxEntry* pMatch = nullptr;
    if (pCurrent && !snapshot.empty()) {
        std::vector<JnBoxEntry*> flat;
        Flatten(m_pTreeBox->rkGetTree(), flat);
        auto FindEqual = [&flat](RyDependencyTreeEntry* pOld) -> size_t {
            for (size_t i = 0; i < flat.size(); ++i)
                if (pOld->fEquals(flat[i])) return i;
            return flat.size();
        };
        // Back over kind entries to the nearest object entry.
        size_t iAnchor = iAt;
        // Kind entries are easily confused, as the same kind can occur under many objects at the
        // same indent. The search therefore starts from an object entry. Example: display order A,
        // k1, B, k2 with k2 selected: iAt is 3, the loop steps back once to B at index 2, and
        // nSteps is 1.
        int nSteps = 0;
        while (iAnchor > 0 && snapshot[iAnchor]->iGetKind() == kJnDepEntryKind) {
            --iAnchor;
            ++nSteps;
        }
        size_t iFound = FindEqual(snapshot[iAnchor].get());
        if (iFound < flat.size()) {
            pMatch = flat[iFound];
            // Walks forward again from the object found, one old kind entry at a time, looking
            // only at the unbroken run of kind entries behind the last match. In the example B is
            // found first and then k2 is sought directly after it. If a kind is gone, the
            // selection stays on the last entry that matched.
            for (int s = 1; s <= nSteps && iAnchor + s < snapshot.size(); ++s) {
                RyDependencyTreeEntry* pWanted = snapshot[iAnchor + s].get();
                for (size_t j = iFound + 1; j < flat.size() && AsEntry(flat[j])->iGetKind() == kJnDepEntryKind; ++j)
                    if (pWanted->fEquals(flat[j])) {
                        iFound = j;
                        pMatch = flat[j];
                        break;
                    }
            }
        } else {
            // The anchor itself has vanished, for instance by a deletion. The nearest old
            // successor that still exists takes the selection.
            for (size_t i = iAnchor + 1; !pMatch && i < snapshot.size(); ++i)
                if (size_t j = FindEqual(snapshot[i].get()); j < flat.size()) pMatch = flat[j];
            // No successor survived, so the search goes back towards the start. The condition
            // tests i before lowering it: with iAnchor 3 the body sees 2, 1 and 0, and the
            // unsigned index never wraps inside the loop.
            for (size_t i = iAnchor; !pMatch && i-- > 0;)
                if (size_t j = FindEqual(snapshot[i].get()); j < flat.size()) pMatch = flat[j];
        }
    }
    if (pMatch) {
        if (iTop > 0) m_pList->SetTopIndex(iTop);
        m_pTreeBox->SetFocus();
        // The box allows multiple selection, so the old selection is cleared before the match is
        // set; otherwise both could end up selected.
        m_pTreeBox->DeSelect();
        m_pTreeBox->SetCurrentSelected(pMatch);
    }
    snapshot.clear();
    // The reload and the new selection may change what is allowed, and ShowChildControls reads the
    // flags, so they are computed first.
    SetFlags(m_pTreeBox->GetCurrentSelected());
    ShowChildControls();
}

// ---- selection ----

RyDependencyTreeEntry* RyDependencyBrowser::pkCurrent()
{
    return AsEntry(m_pTreeBox ? m_pTreeBox->GetCurrentSelected() : nullptr);
}

std::vector<RyDependencyTreeEntry*> RyDependencyBrowser::SelectedEntries()
{
    std::vector<RyDependencyTreeEntry*> out;
    JnContainer<JnBoxEntry> selected;
    m_pTreeBox->pkGetSelected(selected);
    for (JnBoxEntry* p : selected) out.push_back(AsEntry(p));
    // With nothing marked, the current entry stands in, so commands work without an explicit
    // selection. The result can still be empty and may contain kind entries.
    if (out.empty())
        if (RyDependencyTreeEntry* p = pkCurrent()) out.push_back(p);
    return out;
}

void RyDependencyBrowser::GetSelectedObjects(JnContainer<JnObj>& objects)
{
    // Kind entries, entries without an object and objects that are not stored are skipped. An
    // object can show up in several branches, so duplicates are dropped and a command handles it
    // once.
    for (RyDependencyTreeEntry* p : SelectedEntries())
        if (p->iGetKind() == kJnDepEntryObject && p->pkGetObject() && p->pkGetObject()->fIsStored() &&
            !objects.Has(p->pkGetObject()))
            objects.AddToTail(p->pkGetObject());
}

int RyDependencyBrowser::fHasDeletableSelection()
{
    JnContainer<JnObj> objects;
    GetSelectedObjects(objects);
    for (JnObj* p : objects)
        if (!p->fIsFromLibrary()) return 1;
    return 0;
}

// ---- delete and undo ----

void RyDependencyBrowser::DeleteSelected()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !fHasDeletableSelection()) return;
    JnContainer<JnObj> objects;
    GetSelectedObjects(objects);
    // Library objects cannot be deleted here and are taken out of a mixed selection. They are
    // collected first so that the container is not changed while it is walked. The check above
    // ensures that at least one object remains.
    std::vector<JnObj*> library;
    for (JnObj* p : objects)
        if (p->fIsFromLibrary()) library.push_back(p);
    for (JnObj* p : library) objects.Remove(p);
    Progressf("%s", "");
    JnContainer<JnDeleteBucket> buckets;
    JnCanEditTransaction transaction;
    // On failure only the new buckets are freed; m_buckets keeps the previous deletion, which can
    // still be undone.
    if (!pMdl->fDeleteObjects(&objects, &buckets, this)) {
        buckets.FlushData();
        return;
    }
    // Only the latest successful deletion can be undone, so the older buckets are freed now. The
    // new ones then pass to m_buckets, and the local list lets go of its elements without deleting
    // them.
    FreeDeleteBuckets(m_buckets);
    for (JnDeleteBucket* p : buckets) m_buckets.AddToTail(p);
    buckets.FlushElems();
    RefreshKeepSelection();
}

void RyDependencyBrowser::UndoDelete()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !pMdl->fCanUnDeleteObjects(&m_buckets)) return;
    Progressf("%s", "");
    pMdl->fUnDeleteObjects(&m_buckets);
    // The buckets are dropped after use, so the same deletion cannot be undone twice. The refresh
    // then computes the command states with m_buckets empty.
    FreeDeleteBuckets(m_buckets);
    RefreshKeepSelection();
}

// ---- layout, status text and settings ----

int RyDependencyBrowser::iGetHeaderHeight()
{
    QToolBar* pBar = m_pToolBar ? m_pToolBar->Bar() : nullptr;
    // Must agree with FitToParent, which places the toolbar 4 below the base header and so leaves
    // 2 beneath it. Example: base 20 and toolbar 24 put the bar at 24 to 48, and the header is 50.
    // fCanDrop uses this height to refuse drops on the header.
    return JnWinPalette::iGetHeaderHeight() + (pBar ? pBar->sizeHint().height() : 0) + 6;
}

void RyDependencyBrowser::FitToParent(Dimension size)
{
    if (QToolBar* pBar = m_pToolBar ? m_pToolBar->Bar() : nullptr) {
        const QSize hint = pBar->sizeHint();
        pBar->setGeometry(4, JnWinPalette::iGetHeaderHeight() + 4, hint.width(), hint.height());
        if (!m_fEngine) pBar->show();
    }
    JnWinPalette::FitToParent(size);
    Update();
}

void RyDependencyBrowser::ShowChildControls()
{
    if (!m_pToolBar) return;
    MenuFlagsArray& flags = GetFlags();
    for (int i = 0; i < m_pToolBar->GetButtonCount(); ++i) {
        const int iId = m_pToolBar->GetButtonID(i);
        if (!iId) continue;
        const int fEnabled = flags.HasValue(iId) && flags[iId];
        m_pToolBar->EnableButton(iId, fEnabled);
        int fCheck = 0;
        // The commands are listed because iLevelOf gives 0 for any other command too; without this
        // test every enabled button would look pressed while all levels are shown.
        if (iId == kCmdDepOneLevel || iId == kCmdDepTwoLevels || iId == kCmdDepThreeLevels || iId == kCmdDepAllLevels)
            fCheck = iLevelOf(iId) == m_iLevel;
        m_pToolBar->CheckButton(iId, fEnabled && fCheck);
    }
    if (QWidget* pBar = m_pToolBar->Handle(); pBar && !m_fEngine) pBar->show();
}

void RyDependencyBrowser::SetMDIStatusText(JnBoxEntry* pEntry)
{
    JnWinPalette::SetMDIStatusText(pEntry);
    if (!m_pStatusBar) return;
    // An entry passed in counts as at least one selected, even if the list reports none. The first
    // number in the text is the count of roots, not of visible entries.
    const int nSelected = m_pTreeBox ? std::max(m_pTreeBox->iGetSelectCount(), pEntry ? 1 : 0) : 0;
    m_pStatusBar->DisplayMenuHintText(Stringf(RyResText(kTxtDependencyBrowserStatus),
                                              static_cast<long>(m_roots.iGetLength()), static_cast<long>(nSelected)));
}

void RyDependencyBrowser::CheckItems(Menu* pMenu)
{
    CheckMenu(pMenu, kCmdPrefixLibName, m_fPrefixLibName);
    CheckMenu(pMenu, kCmdHighlightModified, m_fHighlight);
}

int RyDependencyBrowser::LoadEnv()
{
    // The count is raised to at least 1 so that the offset below cannot turn negative in its
    // factor.
    const int n = std::max(CountOpenDependencyBrowsers(), 1);
    m_fHighlight = GetDefault("Object Browser", "HighLightMods", 0) != 0;
    m_iLevel = GetDefault(kSection, "Initial Expansion Level", 1);
    // A stored level outside 0 to 3 has no matching command, so it falls back to one level.
    if (m_iLevel < 0 || m_iLevel > 3) m_iLevel = 1;
    char szStored[256];
    GetDefault(kSection, kPositionKey, "", szStored);
    if (!*szStored) return 1;
    // Further browsers are shifted so that they do not cover each other: the first keeps the
    // stored place, the third moves by (-38, 44).
    RestorePalettePosition(this, kSection, kPositionKey, Point(-19 * (n - 1), 22 * (n - 1)));
    return 1;
}

void RyDependencyBrowser::SaveEnv(int fClosing)
{
    // Before m_fReady is set the window does not yet have its final place, and an engine browser
    // has none worth keeping, so neither writes settings.
    if (!JnAppMainFrame() || !m_fReady || m_fEngine) return;
    // The position is stored only for the last browser. When closing, no other open one may be
    // counted; otherwise exactly one may be. With two open, a refresh leaves the stored position
    // alone.
    if (CountOpenDependencyBrowsers() == (fClosing ? 0 : 1)) StoreWindowPosition(this, kSection, kPositionKey);
    SetDefault("Object Browser", "HighLightMods", m_fHighlight ? 1 : 0);
}

int RyDependencyBrowser::iGetDialogHelpID() { return kTxtDependencyBrowserCaption; }

void RyDependencyBrowser::DrawAll(int) { JnWinPalette::DrawAll(1); }

// ---- command states ----

void RyDependencyBrowser::SetFlags(JnBoxEntry* pBoxEntry)
{
    // The base class sets its states first, so the assignments below take precedence.
    JnWinPalette::SetFlags(pBoxEntry);
    MenuFlagsArray& flags = GetFlags();
    JnContainer<JnObj> selected;
    if (m_pTreeBox) GetSelectedObjects(selected);
    JnObj* pObj = selected.PeekHead();
    // This is also true for an empty selection, so every command that needs one object tests
    // fStored as well. fStored stands first in those conditions, which keeps a null pObj from
    // being used.
    const int fSingle = selected.iGetLength() <= 1;
    const int fStored = pObj != nullptr;
    const int fGroup = pk_APP && pk_APP->pkGrpMdl;
    flags[kCmdEditor] = fStored && pObj->iCanEditDiagram() && fSingle;
    flags[kCmdDetails] = fStored && !pObj->fHasQualifierAsName() && fSingle;
    flags[kCmdInspect] = fStored;
    flags[kCmdObjectInformation] = fStored && fSingle;
    flags[kCmdObjectPropertiesEditor] = fStored && fSingle;
    flags[kCmdNarrative] = fStored && pObj->fHasNarrative() && fSingle;
    flags[kCmdAddToList] = fStored;
    flags[kCmdAddToFavourites] = 1;
    flags[kCmdDependencies] = fStored;
    flags[kCmdInheritancePath] = fStored && fSingle;
    flags[kCmdDifference] = fStored && fGroup;
    flags[kCmdGenerate] = fStored && pObj->fIsObjectExtracted() && pObj->fGenObjType() && fSingle;
    flags[kCmdBrowserDelete] = fHasDeletableSelection();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    flags[kCmdUndoDelete] = pMdl && pMdl->fCanUnDeleteObjects(&m_buckets) > 0;
    // The loop covers a whole range of command numbers, so a new command placed between these two
    // is switched off here too unless it is enabled further down.
    for (int iId = kCmdRemoveListObject; iId <= kCmdStatusComplete; ++iId) flags[iId] = 0;
    flags[kCmdShowLargeProperties] = flags[kCmdShowViewFields] = flags[kCmdBrowserShowLibraryObjects] = 0;
    flags[kCmdPrefixLibName] = flags[kCmdHighlightModified] = flags[kJnCmdRefresh] = flags[kCmdShowLibraryNames] = 1;
    flags[kCmdFlagObjects] = flags[kCmdUnflagObjects] = fStored && fGroup;
    flags[kCmdUnscopeObject] = 0;
    flags[kCmdChangeOwner] = fStored;
    flags[kCmdOutputImplNames] = flags[kCmdOutputHelpTemplate] = 1;
    flags[kCmdMakeReal] = flags[kCmdDeleteLargeProperty] = 0;
    flags[kCmdXmlExportObjects] = fStored;
    flags[kCmdObjectHelp] = fStored && fSingle;
    flags[kCmdTouchAllObjects] = flags[kCmdResetPermissions] = 1;
    flags[kCmdMakeAllReal] = flags[kCmdFindMissingObject] = 0;
    flags[kCmdImportFromFile] = flags[kCmdExportToFile] =
        fStored && pObj->pkGetObjType() == pk_TYPE_Function && fSingle;
    flags[kCmdNewModelEditor] = fStored;
    for (int iId : {kCmdDepOneLevel, kCmdDepTwoLevels, kCmdDepThreeLevels, kCmdDepAllLevels}) flags[iId] = 1;
    // Commands whose windows and dialogs are not built yet stay greyed.
    if (auto* pFrame = dynamic_cast<JnWinMDI*>(JnAppMainFrame()))
        for (int iId : pFrame->unbuiltCommands)
            if (flags.HasValue(iId)) flags[iId] = 0;
}

// ---- commands ----

void RyDependencyBrowser::Run(int iId)
{
    MenuCommandEvt evt(iId, 0);
    MenuCommand(evt);
}

void RyDependencyBrowser::ExpandBranch()
{
    RyDependencyBrowserCancelCtrl cancel;
    RyCancelDialogCtrl* pSaved = m_pCancel;
    m_pCancel = &cancel;
    std::vector<RyDependencyTreeEntry*> entries = SelectedEntries();
    if (entries.size() == 1) entries = {pkCurrent()};
    // Progress is shared evenly in whole percent: three entries give steps of 33 and end at 99. An
    // empty list takes the fixed value and avoids a division by zero.
    const int iStep = entries.empty() ? 100 : 100 / static_cast<int>(entries.size());
    int iTotal = 0;
    for (RyDependencyTreeEntry* p : entries) {
        if (!p) continue;
        cancel.SetStepPercent(iStep);
        m_pTreeBox->ExpandToLevel(p, kAllLevels, &cancel);
        m_pTreeBox->Display(0, p);
        iTotal += iStep;
        cancel.SetStepPercent(iStep);
        cancel.CheckCancelDialog(iTotal);
        if (cancel.IsCancelRequested()) break;
    }
    // The control is local to this function, so the earlier pointer is put back on the way out,
    // also after a cancel.
    m_pCancel = pSaved;
}

int RyDependencyBrowser::fmyMenuCommand(int iItemId)
{
    MenuFlagsArray& flags = GetFlags();
    // Add-in commands are recognised by their number range and handled before the flags are
    // tested. If no add-in takes the command, it goes on through the normal path.
    if (iItemId >= kCmdAddInsEmpty && iItemId < kCmdAddInsEmpty + RyAddIns::kMaxAddIns) {
        JnContainer<JnObj> selected;
        GetSelectedObjects(selected);
        // The query objects come from this client's store, so the client stays in scope until the
        // add-in has run.
        RyQueryStoreClient client(1);
        JnContainer<JnQryObj> objects;
        if (JnQrySto* pStore = client.GetQueryStore())
            for (JnObj* p : selected)
                if (JnQryObj* pQry = pStore->pkQueryReal(p)) objects.AddToTail(pQry);
        if (fRunBrowserAddIn(this, iItemId, objects)) return 1;
    }
    // Commands that are off or not listed are left to the base class, so a key or a double click
    // cannot run here what the menu shows as disabled.
    if (!flags.HasValue(iItemId) || !flags[iItemId]) return JnWinPalette::fmyMenuCommand(iItemId);
    Progressf("%s", "");
    switch (iItemId) {
    case kJnCmdRefresh: RefreshKeepSelection(); return 1;
    case kCmdExpandBranch: ExpandBranch(); return 1;
    case kCmdPrefixLibName:
        m_fPrefixLibName = !m_fPrefixLibName;
        JnIntOptions::SetIntOption(JN_OPT_PREFIX_LIB_NAME, m_fPrefixLibName);
        DrawAll(1);
        return 1;
    case kCmdHighlightModified:
        m_fHighlight = !m_fHighlight;
        DrawAll(1);
        return 1;
    case kCmdShowLibraryNames:
        m_fShowLibNames = !m_fShowLibNames;
        JnIntOptions::SetIntOption(JN_OPT_SHOW_LIB_NAMES, m_fShowLibNames);
        DrawAll(1);
        return 1;
    case kCmdDepOneLevel:
    case kCmdDepTwoLevels:
    case kCmdDepThreeLevels:
    case kCmdDepAllLevels:
        // Choosing the current depth again does nothing, which saves a full reload. After a change
        // the toolbar is updated so that the check mark moves.
        if (iLevelOf(iItemId) != m_iLevel) {
            m_iLevel = iLevelOf(iItemId);
            Reload();
            ShowChildControls();
        }
        return 1;
    case kCmdOutputImplNames: OutputImplementationNames(); return 1;
    case kCmdOutputHelpTemplate: OutputObjectHelpTemplate(); return 1;
    case kCmdResetPermissions: JNChangeObjPermissions(); return 1;
    case kCmdTouchAllObjects: JNModifyAllObjects(); return 1;
    case kCmdAddToFavourites: return 1;
    case kCmdFlagObjects:
    case kCmdUnflagObjects:
        if (pk_APP && pk_APP->pkGrpMdl) {
            JnContainer<JnObj> selected;
            GetSelectedObjects(selected);
            pk_APP->pkGrpMdl->fSetObjLocks(&selected, iItemId == kCmdFlagObjects);
        }
        return 1;
    case kCmdBrowserDelete: DeleteSelected(); return 1;
    case kCmdUndoDelete: UndoDelete(); return 1;
    case kCmdXmlExportObjects: {
        JnContainer<JnObj> selected;
        GetSelectedObjects(selected);
        XMLImpExp::ExportSelection(this, selected);
        return 1;
    }
    default: break;
    }
    RyDependencyTreeEntry* pCurrent = pkCurrent();
    JnObj* pObj = pCurrent ? pCurrent->pkGetObject() : nullptr;
    // The commands above work without a current object; those below need one that is stored. A
    // kind entry has none, so its commands end up in the base class.
    if (!pObj || !pObj->fIsStored()) return JnWinPalette::fmyMenuCommand(iItemId);
    JnContainer<JnObj> selected;
    GetSelectedObjects(selected);
    auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks());
    switch (iItemId) {
    case kCmdInspect:
        if (JnWinMDIBase* pFrame = JnAppMainFrame(); pFrame && selected.iGetLength())
            if (JnTripleEditor* pEditor = pFrame->pkFindInspector(nullptr)) {
                if (pCallbacks) pCallbacks->ShowTripleEditorObjects(pEditor, selected, 0);
                pFrame->SetFocus();
            }
        return 1;
    case kCmdGenerate: GenerateSingleObject(pObj); return 1;
    case kCmdDetails:
        // The tree is reloaded only if the details dialog reports success, since names and
        // dependencies may then differ.
        if (pCallbacks && pCallbacks->fShowObjectDetails(pObj, this)) RefreshKeepSelection();
        return 1;
    case kCmdNarrative: pObj->EditNarrative(); return 1;
    case kCmdEditor:
        pObj->EditDiagram();
        if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetFocus();
        return 1;
    case kCmdObjectInformation:
        if (pCallbacks) pCallbacks->ShowObjectInfo(pObj, 0);
        return 1;
    case kCmdDifference: JnWinObjectDiff::Show(pObj); return 1;
    case kCmdObjectPropertiesEditor:
        if (pCallbacks) pCallbacks->pkCreateWinObjPrp(pObj);
        return 1;
    case kCmdInheritancePath: JnWinObjectBrowser::pkCreateWinInheritancePath(pObj); return 1;
    case kCmdObjectHelp: pObj->fShowHelp(); return 1;
    case kCmdExportToFile: RYExportFunction(pObj); return 1;
    case kCmdImportFromFile: RYImportFunction(pObj); return 1;
    case kCmdDependencies:
        // The new browser copies the object pointers into its own roots, so it does not depend on
        // this local container.
        if (selected.iGetLength()) new RyDependencyBrowser(selected);
        return 1;
    case kCmdAddToList:
        if (pCallbacks && selected.iGetLength()) pCallbacks->AddObjectsToList(this, &selected);
        return 1;
    case kCmdChangeOwner:
        if (selected.iGetLength()) JnOwnrPermDlg dialog(this, &selected);
        return 1;
    default: break;
    }
    return JnWinPalette::fmyMenuCommand(iItemId);
}

// ---- keys, clicks and menus ----

void RyDependencyBrowser::OKed() { Run(kCmdEditor); }

void RyDependencyBrowser::PressedDel() { Run(kCmdBrowserDelete); }

void RyDependencyBrowser::DoPopUp(Point point)
{
    Menu* pPopup = m_pMenu->GetItemCount() > 0 ? m_pMenu->GetSubMenu(0) : nullptr;
    if (!pPopup) return;
    static const JnBrowserInternalItem kInternal[] = {
        {kTxtTouchAllObjects, kCmdTouchAllObjects},
        {kTxtResetObjectsPermissions, kCmdResetPermissions},
        {kTxtImportFromFile, kCmdImportFromFile},
        {kTxtExportToFile, kCmdExportToFile},
    };
    // The items are put in place first, then the states are worked out and applied, and the check
    // marks are set last, just before the menu opens.
    ShowInternalItems(pPopup, kInternal);
    myMenuInit();
    EnableDisableItems(pPopup);
    CheckItems(pPopup);
    pPopup->SetOwner(this);
    const POINT at = ClientToScreen(POINT{point.x(), point.y()});
    pPopup->TrackPopup(this, Point(at.x, at.y));
}

LONG RyDependencyBrowser::QAPartnerCommand(HWND hSender, int iCommand, LONG lDataLen, void* pData)
{
    // Only command 1 is passed on to the tree box; every other one is answered with -1.
    if (iCommand != 1) return -1;
    return m_pTreeBox->QAPartnerCommand(hSender, iCommand, lDataLen, pData);
}

void RyDependencyBrowser::ListBoxSel(ControlEvt& evt)
{
    // The toolbar is drawn from the flags, so these are computed for the new selection first.
    SetFlags(pkCurrent());
    ShowChildControls();
    JnWinPalette::ListBoxSel(evt);
}

void RyDependencyBrowser::ListBoxClk(ControlEvt& evt)
{
    RyDependencyTreeEntry* pEntry = pkCurrent();
    if (evt.GetControlID() != kCtlTreeList || !pEntry) return;
    Progressf("%s", "");
    myMenuInit();
    // Only a double click on the entry's text counts.
    if (QWidget* pList = m_pList->Handle()) {
        const QPoint at = pList->mapFromGlobal(QCursor::pos());
        const int iIndex = m_pTreeBox->GetIndexFromEntry(pEntry);
        RECT rcItem{};
        // The text rectangle limits the click from left to right, the whole row from top to
        // bottom. If the row cannot be found, the click is accepted without this test.
        if (iIndex >= 0 && m_pList->GetItemRect(iIndex, rcItem)) {
            RECT rcText = rcItem;
            m_pTreeBox->CalcTextRect(nullptr, pEntry, rcText);
            if (at.x() < rcText.left || at.x() > rcText.right || at.y() < rcItem.top || at.y() > rcItem.bottom) return;
        }
    }
    JnObj* pObj = pEntry->pkGetObject();
    if (!pObj || !pObj->fIsStored()) return;
    // The diagram has priority; the narrative opens only for an object without an editable
    // diagram. An object with neither ignores the double click.
    if (pObj->iCanEditDiagram())
        Run(kCmdEditor);
    else if (pObj->fHasNarrative())
        Run(kCmdNarrative);
}

// ---- drag and drop ----

int RyDependencyBrowser::CanDrag()
{
    JnContainer<JnObj> objects;
    GetSelectedObjects(objects);
    // Type 1 marks plain objects, which iDropObjects accepts, so entries can be dragged from one
    // dependency browser to another. A result of 0 means there is nothing to drag.
    for (JnObj* p : objects) AddDragObject(1, p);
    return objects.iGetLength();
}

int RyDependencyBrowser::iDropObjects(JnContainer<JnObj>* pOut, int fMakeReal, int fSkipRoots)
{
    JnContainer<JnDragObject>* pDrag = rkGetDragObjects();
    if (!pDrag || !pDrag->iGetLength()) return 0;
    int n = 0;
    for (JnDragObject* pKind : *pDrag) {
        const int iKind = pKind->iGetType();
        // One foreign type rejects the whole drag with -1, even after other items were counted.
        // fDrop runs fCanDrop first, so its collecting pass does not stop halfway with a partial
        // list.
        if (iKind != 1 && iKind != 6) return -1;
        for (JnObj* pItem : pKind->rctGetData()) {
            JnObj* pObj = pItem;
            if (iKind == 6) {
                // With type 6 the container really holds query objects behind the JnObj pointers,
                // so the type has to be checked before this cast. Real objects are made only on
                // the drop itself; hovering just looks them up.
                auto* pQry = reinterpret_cast<JnQryObj*>(pItem);
                pObj = fMakeReal ? pQry->pobjMakeReal(nullptr) : pQry->pobjGetReal();
                // A query object without a real object counts as one that would be added.
                if (!pObj && !fMakeReal) {
                    ++n;
                    continue;
                }
            }
            if (!pObj || (fSkipRoots && m_roots.Has(pObj))) continue;
            // Duplicates are recognised only when a list is collected. The count made while
            // hovering may be too high, which does no harm because fCanDrop needs only to know
            // whether it is above 0.
            if (pOut && pOut->Has(pObj)) continue;
            if (pOut) pOut->AddToTail(pObj);
            ++n;
        }
    }
    return n;
}

int RyDependencyBrowser::fCanDrop(POINT pt)
{
    const Rectangle canvas = CanvasRect();
    if (pt.x < 0 || pt.y < 0 || pt.x > canvas.Size().Width() || pt.y > canvas.Size().Height()) return 0;
    if (pt.y < iGetHeaderHeight()) return 0;
    // Control means adding, so objects that are already roots do not count, and a drag made up of
    // nothing else is refused. The -1 for a foreign type becomes 0.
    return std::max(iDropObjects(nullptr, 0, fIsControlButton()), 0);
}

int RyDependencyBrowser::fDrop(POINT pt)
{
    if (!fCanDrop(pt)) {
        RyGetModalService()->Beep();
        return 0;
    }
    const int fAdd = fIsControlButton();
    JnContainer<JnObj> dropped;
    iDropObjects(&dropped, 1, fAdd);
    // Without Control the dropped objects replace the roots. The objects belong to the model, so
    // only the list of roots is emptied, while the tree's own entries are deleted, after their
    // rows are gone.
    if (!fAdd) {
        m_roots.FlushElems();
        if (m_pList) m_pList->Clear();
        m_pTreeBox->rkGetTree().FlushData();
    }
    for (JnObj* p : dropped)
        if (!m_roots.Has(p)) m_roots.AddToTail(p);
    // LoadTopLevel picks up the new roots: after a replacement it starts from an empty tree, and
    // after an addition it keeps the existing entries and appends the missing ones.
    Reload();
    ShowChildControls();
    return 1;
}
