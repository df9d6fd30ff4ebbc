// The variable palette: opening on functions, its commands and their flags, reference texts,
// dragging from it and dropping model objects on its variables.
#include "actiondiagram/variable/ryvarpalette.h"
#include "actiondiagram/variable/ryrefdialog.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/actdiag/jnadboxsort.h"
#include "actiondiagram/project/adproj.h"
#include "actiondiagram/variable/ryvaredit.h"
#include "actiondiagram/variable/ryvarentry.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jncanedittrans.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/panellayout.h"
#include "resources/ids/repository.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/ui/images.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/varpalette.h"
#include "resources/ids/winbase-dialogs.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/main/jnwinmdibase.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <QCursor>
#include <QWidget>

#include <algorithm>
#include <string>

namespace {
constexpr const char* kSource = "Src\\Variable\\Obvarpal";
// The palette's one control: the list box under its tree.
constexpr int kCtlVariableList = 1;
// The drag kinds the palette makes and takes.
constexpr int kDragObject = 1;
constexpr int kDragQueryObject = 6;
constexpr int kDragText = 9;
// The key is both read and written back in Init, so its spelling is part of the stored profile;
// correcting it would lose the level a user has already saved.
constexpr const char* kLevelKey = "Inital Palette Level";
// The framework's context help.
constexpr int kCmdContextHelp = 57669;

// An unchecked cast: it holds because LoadTopLevel fills the tree with RyVariableEntry objects. An
// entry of another type put in this box would be misread by the methods that call this.
RyVariableEntry* AsEntry(JnBoxEntry* p) { return static_cast<RyVariableEntry*>(p); }
// Takes null, so that several steps up the tree can be chained, as fAppendPath does for group,
// method and member group, with one null test at the end.
RyVariableEntry* UpEntry(RyVariableEntry* p) { return p ? AsEntry(p->pkGetParent()) : nullptr; }

void Beep() { RyGetModalService()->Beep(); }

int fIsType(JnObj* pObj, JnObjType* pType) { return pObj && pType && pObj->pkGetObjType() == pType; }

// Gives an empty text instead of null because callers build a std::string from the result, which
// must not be done from a null pointer.
const char* Shown(JnObj* pObj)
{
    const char* psz = pObj ? pObj->pszName(nullptr, 0, nullptr) : nullptr;
    return psz ? psz : "";
}

// The stored name, of the scope when the object takes its qualifier as its name.
std::string StoredName(JnObj* pObj)
{
    if (pObj && pObj->fHasQualifierAsName() && pObj->pobjGetScope()) pObj = pObj->pobjGetScope();
    const char* psz = pObj ? pObj->pszGetName() : nullptr;
    return psz ? psz : "";
}

int fIsFieldOrAttribute(JnObj* pObj) { return fIsType(pObj, pk_TYPE_Field) || fIsAttributeObj(pObj); }

// The type test comes first so that a JnGenFld is built only from a field or an attribute; for
// anything else, null included, the answer is 0.
int fIsArrayField(JnObj* pObj)
{
    if (!fIsFieldOrAttribute(pObj)) return 0;
    JnGenFld field(JnGenFld::SkipAttribute(pObj), nullptr, 1, 0);
    return field.fIsArray();
}

int fIsComField(JnObj* pObj)
{
    if (!fIsFieldOrAttribute(pObj)) return 0;
    JnGenFld field(JnGenFld::SkipAttribute(pObj), nullptr, 1, 0);
    return field.fIscoField();
}

// The model object an entry stands for: the function of a function entry, the object of an
// object entry; none for the others.
JnObj* pobjEntryObject(RyVariableEntry* pEntry)
{
    if (!pEntry) return nullptr;
    if (pEntry->iGetKind() == RyVariableEntry::kFunction) return static_cast<JnObj*>(pEntry->pGetObject());
    if (pEntry->iGetKind() == RyVariableEntry::kObject) return static_cast<JnObj*>(pEntry->pGetObject());
    return nullptr;
}

} // namespace

// ---- construction ----

RyVariablePalette::RyVariablePalette(int iType) : RyObjPalette(RyResText(kTxtVariablePaletteCaption), iType)
{
    // The list comes before the box because the box is handed its raw pointer. The destructor
    // releases them in the opposite order, box first.
    m_pList = std::make_unique<JnWinOwnDrawFixedHorLB>(this, CvID(kCtlVariableList));
    m_pBox = std::make_unique<RyVariableEntryBox>(kJnTreeLoadByDialog, this, m_pList.get(), kBmpBrowserIcons, 0, 1);
    Progressf("%s", "");
}

// The order matters. The state is saved while the controls still exist, and the list is emptied
// before the tree's entries are flushed, since its items carry pointers to those entries. The
// views go before FreeUnused is called, so that this palette's own hold on a store no longer
// counts when the table decides what is unused.
RyVariablePalette::~RyVariablePalette()
{
    SaveEnv(0);
    if (m_pList) m_pList->Clear();
    if (m_pBox) m_pBox->rkGetTree().FlushData();
    m_pBox.reset();
    m_pList.reset();
    m_views.clear();
    if (VAR_TABLES)
        for (JnObj* p : m_functions) VAR_TABLES->FreeUnused(p);
    m_functions.FlushElems();
}

void RyVariablePalette::Init(JnContainer<JnObj>& functions, JnWinActionDiagram* pEditor)
{
    m_pEditor = pEditor;
    Progressf("%s", "");
    // The library's shared menu and keys; a palette made before the library started loads
    // its own.
    Menu* pMenu = pkADProject ? pkADProject->pkGetVariablePaletteMenu() : nullptr;
    if (pkADProject) {
        m_accel = pkADProject->rkGetVariablePaletteAccel();
    } else {
        m_accel = Accel(ResID(kAccelVariablePalette));
        m_pOwnMenu = std::make_unique<Menu>(ResID(kMenuVariablePalette));
        pMenu = m_pOwnMenu.get();
    }
    ChangeAccel(&m_accel);
    // Stays null when the menu has no items; DoPopUp then sets the flags and shows nothing.
    m_pPopup = pMenu && pMenu->GetItemCount() > 0 ? pMenu->GetSubMenu(0) : nullptr;
    if (m_pPopup) AddMenu(m_pPopup);
    m_pBox->SetMultiSelBox();
    m_pBox->SetNoAutoBoxDelete();
    m_pBox->DisableAutoFlush();
    for (JnObj* p : functions) AddFunction(p);
    // Reading with a default of 1 and writing the value back leaves the key in the profile for
    // later editing. The value is used only when there is exactly one function: a stored 3 loads 4
    // levels, while a stored 0 or negative number is raised to 1 and loads 2.
    int iLevels = GetDefault(RyResText(kTxtActionDiagramSection), kLevelKey, 1);
    SetDefault(RyResText(kTxtActionDiagramSection), kLevelKey, iLevels);
    SetFlags(nullptr);
    JnWinPalette::Init(m_pBox.get());
    // Opened on the user's command: shown, whatever the profile kept of an earlier one. An
    // editor's palette comes and goes with its editor and Window > Variable Palette.
    if (!m_pEditor) {
        OpenPalette();
        WakeUp();
    }
    // The function's entry opened that many levels below it.
    if (m_functions.iGetLength() == 1) m_pBox->LoadAndDisplay(std::max(iLevels, 1) + 1, nullptr);
    m_pBox->SetFocus();
}

ListBox* RyVariablePalette::pkGetListBox() const { return m_pList.get(); }

void RyVariablePalette::AddFunction(JnObj* pFunction)
{
    // A function appears once however often it is added, so it gets one view and one top entry.
    if (!pFunction || m_functions.Has(pFunction)) return;
    m_functions.AddToTail(pFunction, 1);
    auto pView = std::make_unique<RyVariableStoreView>(pFunction);
    RyVariableStore* pStore = pView->pkGetStore();
    RY_ASSERT(pStore, return);
    pStore->LookUp(0);
    // The view is kept for as long as the palette lives; the destructor gives it up before asking
    // for unused stores to be freed.
    m_views.push_back(std::move(pView));
}

void RyVariablePalette::Refresh()
{
    for (auto& pView : m_views)
        if (RyVariableStore* pStore = pView->pkGetStore()) pStore->LookUp(0);
    DrawAll(1);
}

// ---- the tree ----

void RyVariablePalette::LoadTopLevel(JnContainer<JnBoxEntry>* pEntries, JnBoxEntry*&)
{
    RY_ASSERT(pEntries, return);
    pEntries->FlushData();
    JnIterator<JnObj> it(m_functions);
    while (it.Walk()) {
        if (!it.Flag()) continue;
        auto* pEntry = new RyVariableEntry(RyVariableEntry::kFunction, it.Data(), 0, static_cast<JnADToken*>(nullptr));
        pEntry->FindProps();
        pEntries->AddToTail(pEntry);
    }
    SortContainer(*pEntries, SortBoxEntryFn);
}

int RyVariablePalette::fLoadBranch(JnBoxEntry* pEntry, int, RyCancelDialogCtrl*)
{
    RY_ASSERT(pEntry, return 0);
    // The whole-branch and cancel arguments are ignored: the entry expands itself on each request,
    // whatever the caller asked for.
    return AsEntry(pEntry)->iExpand(1);
}

RyVariableEntry* RyVariablePalette::pkCurrent() { return m_pBox ? AsEntry(m_pBox->GetCurrentSelected()) : nullptr; }

void RyVariablePalette::GetSelectedEntries(std::vector<RyVariableEntry*>& entries)
{
    entries.clear();
    if (!m_pBox) return;
    JnContainer<JnBoxEntry> selected;
    m_pBox->pkGetSelected(selected);
    for (JnBoxEntry* p : selected) entries.push_back(AsEntry(p));
    // Falling back to the current entry lets commands work when nothing is marked in the
    // multiple-selection list. The result is empty only when there is no current entry either.
    if (entries.empty())
        if (RyVariableEntry* pCurrent = pkCurrent()) entries.push_back(pCurrent);
}

void RyVariablePalette::GetSelectedObjects(JnContainer<JnObj>& objects)
{
    std::vector<RyVariableEntry*> entries;
    GetSelectedEntries(entries);
    // Appends without clearing the container first. Variables and groups stand for no model object
    // and drop out, so a selection of one variable and two fields yields two objects.
    for (RyVariableEntry* p : entries)
        if (JnObj* pObj = pobjEntryObject(p)) objects.AddToTail(pObj);
}

JnObj* RyVariablePalette::pobjGetSelectionFunction(RyVariableEntry* pEntry, int& eClass)
{
    eClass = VC_Undefined;
    JnObj* pFunction = nullptr;
    // Walks from the entry up to the root, overwriting eClass at each class or call group, so the
    // outermost group wins. For a field inside a call group that itself lies in a class group, the
    // class group's value is returned. The function is taken only from the root entry; if the root
    // is of another kind the result is null.
    for (RyVariableEntry* p = pEntry; p; p = UpEntry(p)) {
        if (p->iGetKind() == RyVariableEntry::kClassGroup || p->iGetKind() == RyVariableEntry::kCallGroup)
            eClass = p->iGetValue();
        if (!UpEntry(p) && p->iGetKind() == RyVariableEntry::kFunction)
            pFunction = static_cast<JnObj*>(p->pGetObject());
    }
    return pFunction;
}

RyVariableEntry* RyVariablePalette::pkFindEntryVariable(RyVariableEntry* pEntry)
{
    for (RyVariableEntry* p = pEntry; p; p = UpEntry(p))
        if (p->iGetKind() == RyVariableEntry::kVariable) return p;
    return nullptr;
}

// ---- commands ----

int RyVariablePalette::fmyMenuCommand(int iItemId)
{
    JnCanEditTransaction transaction;
    // Help is answered before the flag test, so it does not depend on SetFlags having run. It
    // works on the current entry alone, not on the whole selection.
    if (iItemId == kCmdObjectHelp || iItemId == kCmdContextHelp) {
        RyVariableEntry* pEntry = pkCurrent();
        if (!pEntry || pEntry->iGetKind() != RyVariableEntry::kObject || !pEntry->pGetObject()) return 0;
        static_cast<JnObj*>(pEntry->pGetObject())->fShowHelp();
        return 1;
    }
    MenuFlagsArray& flags = GetFlags();
    // A command whose flag is missing or clear is refused here. Callers that do not come through
    // the menu, such as PressedIns, OKed and ListBoxClk, must therefore call SetFlags first, or
    // they would be judged by the flags of an earlier selection.
    if (!flags.HasValue(iItemId) || !flags[iItemId]) return 0;
    // The object commands get the first chance; an id handled there does not reach the switch
    // below.
    if (fObjectCommand(iItemId)) return 1;
    switch (iItemId) {
    case kJnCmdRefresh: Refresh(); return 1;
    case kCmdCopyToEditLine: {
        // The text buffer is shared with dragging, so it must be emptied before it is filled. The
        // texts of several entries are joined without a separator, and the command counts as
        // handled even when no text came out.
        m_strDragText.Empty();
        int fAny = 0;
        std::vector<RyVariableEntry*> entries;
        GetSelectedEntries(entries);
        for (RyVariableEntry* p : entries) fAny |= fAppendReferenceText(p, pobjEntryObject(p));
        if (fAny && m_pEditor) {
            m_pEditor->InsertText(m_strDragText.c_str());
            m_pEditor->SetFocus();
        }
        return 1;
    }
    case kCmdCreateVariable: CreateVariable(); return 1;
    case kCmdRemoveVariable:
        if (fRemoveSelection(1)) Refresh();
        return 1;
    case kCmdViewContainsAll:
    case kCmdViewContainsKeys:
    case kCmdViewContainsNonKey:
    case kCmdViewContainsTarget: {
        static const int kTexts[] = {kTxtPnlContentsAll, kTxtPnlContentsKeys, kTxtPnlContentsNonkey,
                                     kTxtPnlContentsTargetAttributes};
        // The command id is turned into an index, so the four ids must stay consecutive and in the
        // order of kTexts. The id two above kCmdViewContainsAll picks kTexts[2], the non-key text.
        if (fSetViewContains(kTexts[iItemId - kCmdViewContainsAll])) Refresh();
        return 1;
    }
    default: break;
    }
    return JnWinPalette::fmyMenuCommand(iItemId);
}

int RyVariablePalette::CreateVariable()
{
    std::vector<RyVariableEntry*> entries;
    GetSelectedEntries(entries);
    // Exactly one entry is required because its branch decides both the function that receives the
    // variable and the class the dialog starts with.
    if (entries.size() != 1) return 0;
    int eClass = 0;
    JnObj* pFunction = pobjGetSelectionFunction(entries.front(), eClass);
    RyVariableStore* pStore = pFunction && VAR_TABLES ? VAR_TABLES->pkFind(pFunction) : nullptr;
    RY_ASSERT(pStore, return 0);
    RyString strName;
    int iOccurs = 1;
    if (!fRyCreateVariableDialog(this, strName, eClass, iOccurs, pStore)) return 0;
    // The class and occurrence count are read after the dialog, which is given both along with the
    // name. A cancelled dialog leaves before this line, so the store is not touched.
    if (!pStore->fCreateVariable(strName.c_str(), static_cast<RyVarClass>(eClass), iOccurs)) return 0;
    DrawAll(1);
    return 1;
}

void RyVariablePalette::PressedIns()
{
    SetFlags(pkCurrent());
    fmyMenuCommand(kCmdCreateVariable);
}

void RyVariablePalette::SetFlags(JnBoxEntry* pEntry)
{
    // The base class goes first so that the flags set below have the last word. The entry is
    // passed on to it only; everything after this is worked out from the selection.
    JnWinPalette::SetFlags(pEntry);
    JnContainer<JnObj> objects;
    GetSelectedObjects(objects);
    SetObjectFlags(objects);
    MenuFlagsArray& flags = GetFlags();
    std::vector<RyVariableEntry*> entries;
    GetSelectedEntries(entries);
    flags[kJnCmdRefresh] = 1;
    flags[kCmdCreateVariable] = entries.size() == 1 ? 1 : 0;
    flags[kCmdCopyToEditLine] = !entries.empty() && m_pEditor ? 1 : 0;
    // A trial run: with 0 the method only answers whether the selection could be removed. The same
    // method with 1 carries out the command, so the flag and the action follow one set of rules.
    flags[kCmdRemoveVariable] = static_cast<BYTE>(fRemoveSelection(0) ? 1 : 0);
    fSetViewContains(0);
}

void RyVariablePalette::SaveEnv(int iUnused) { JnWinPalette::SaveEnv(iUnused); }

int RyVariablePalette::iGetDialogHelpID() { return kMenuVariablePalette; }

void RyVariablePalette::OKed()
{
    SetFlags(pkCurrent());
    // This id has no case in fmyMenuCommand, so after the flag test it is left to fObjectCommand
    // or, failing that, to the base class.
    fmyMenuCommand(kCmdVariablePalette);
}

void RyVariablePalette::DoPopUp(Point point)
{
    SetFlags(pkCurrent());
    if (!m_pPopup) return;
    myMenuInit();
    EnableDisableItems(m_pPopup);
    // The pop-up can belong to the menu shared through pkADProject, so it is claimed for this
    // palette each time before it is shown; otherwise its commands could go to the palette that
    // used it last.
    m_pPopup->SetOwner(this);
    const POINT at = ClientToScreen(POINT{point.x(), point.y()});
    m_pPopup->TrackPopup(this, Point(at.x, at.y));
}

// Closing only puts the palette to sleep. The views and the tree are released in the destructor,
// so they are still there when it is shown again.
void RyVariablePalette::Close(Event&) { Sleep(); }

void RyVariablePalette::ListBoxClk(ControlEvt& evt)
{
    RyVariableEntry* pEntry = pkCurrent();
    if (evt.GetControlID() != kCtlVariableList || !pEntry) return;
    if (QWidget* pList = m_pList->Handle()) {
        const QPoint at = pList->mapFromGlobal(QCursor::pos());
        const int iIndex = m_pBox->GetIndexFromEntry(pEntry);
        RECT rcItem{};
        // A click counts only on the entry's text across and on its row down. With a row from 0 to
        // 300 and text from 40 to 120, a pointer at 60 opens the editor and one at 200 does
        // nothing. If the list has no handle or the row's rectangle cannot be had, the test is
        // skipped and the click counts.
        if (iIndex >= 0 && m_pList->GetItemRect(iIndex, rcItem)) {
            RECT rcText = rcItem;
            m_pBox->CalcTextRect(nullptr, pEntry, rcText);
            if (at.x() < rcText.left || at.x() > rcText.right || at.y() < rcItem.top || at.y() > rcItem.bottom) return;
        }
    }
    SetFlags(pEntry);
    fmyMenuCommand(kCmdEditor);
}

void RyVariablePalette::ListBoxSel(ControlEvt& evt)
{
    SetFlags(pkCurrent());
    JnWinPalette::ListBoxSel(evt);
}

// ---- reference texts ----

int RyVariablePalette::fAppendReferenceText(RyVariableEntry* pEntry, JnObj* pObject)
{
    if (!pEntry) return 0;
    // Variables and groups are written from the entry itself, so they are handled before the null
    // test on pObject, which is null for them.
    switch (pEntry->iGetKind()) {
    case RyVariableEntry::kVariable: {
        RyVariable* pVariable = pEntry->pkGetEntryVariable();
        if (!pVariable) return 0;
        m_strDragText += pVariable->pszName();
        return 1;
    }
    case RyVariableEntry::kCallGroup:
    case RyVariableEntry::kClassGroup:
        m_strDragText += ".";
        m_strDragText += pszRyVarClassName(static_cast<RyVarClass>(pEntry->iGetValue()));
        return 1;
    default: break;
    }
    if (!pObject) return 0;
    RyVariableEntry* pParent = UpEntry(pEntry);
    // A function needs to know where it hangs: under a member group it is a method and is written
    // as a path from its variable, while elsewhere it is written by its own name.
    const int fMemberGroup = pParent && (pParent->iGetKind() == RyVariableEntry::kInterfaceMembers ||
                                         pParent->iGetKind() == RyVariableEntry::kComponentMembers);
    if (pEntry->iGetKind() == RyVariableEntry::kObject &&
        (fIsFieldOrAttribute(pObject) || (fIsType(pObject, pk_TYPE_Function) && fMemberGroup)))
        return fAppendPath(pEntry);
    // A called function is recognised by its token and its call group. The entry's name is written
    // rather than the object's, with the event prefix in front when the group is of class
    // VC_Events.
    if (pEntry->iGetKind() == RyVariableEntry::kObject && fIsType(pObject, pk_TYPE_Function) && pEntry->pkGetToken() &&
        pParent && pParent->iGetKind() == RyVariableEntry::kCallGroup) {
        if (pParent->iGetValue() == VC_Events) m_strDragText += RyResText(kTxtEventPrefix);
        m_strDragText += pEntry->pszGetName();
        return 1;
    }
    if (fIsType(pObject, pk_TYPE_Value)) {
        m_strDragText += "<" + std::string(Shown(pObject)) + ">";
    } else if (fIsType(pObject, pk_TYPE_State)) {
        m_strDragText += "<" + FullName(pObject) + ">";
    } else {
        m_strDragText += FullName(pObject);
    }
    return 1;
}

int RyVariablePalette::fAppendPath(RyVariableEntry* pEntry)
{
    RyVariableEntry* pParent = UpEntry(pEntry);
    const int fEvent = pParent && pParent->iGetKind() == RyVariableEntry::kInterfaceMembers && pParent->iGetValue();
    // The chain from the outermost element in; exception variables (those of a method
    // reached through a member group) are marked.
    std::vector<std::pair<RyVariableEntry*, int>> chain;
    int fFoundVariable = 0;
    int fToRoot = 0;
    for (RyVariableEntry* p = pEntry; p; p = UpEntry(p)) {
        const int iKind = p->iGetKind();
        // Member groups are only a level of the tree and add nothing to the reference.
        if (iKind == RyVariableEntry::kInterfaceMembers || iKind == RyVariableEntry::kComponentMembers) continue;
        if (iKind == RyVariableEntry::kObject) {
            auto* pObj = static_cast<JnObj*>(p->pGetObject());
            // An interface or component entry stays in the path only directly below a COM field;
            // anywhere else it is passed over, as the groups are.
            if (fIsType(pObj, pk_TYPE_Interface) || fIsType(pObj, pk_TYPE_Component)) {
                JnObj* pUp = UpEntry(p) ? pobjEntryObject(UpEntry(p)) : nullptr;
                if (!fIsComField(pUp)) continue;
            }
            chain.insert(chain.begin(), {p, 0});
            continue;
        }
        if (iKind != RyVariableEntry::kVariable) {
            // Other groups are kept in the chain although the second loop writes no text for them.
            chain.insert(chain.begin(), {p, 0});
            continue;
        }
        // A variable of a method of an interface's or component's member group lets the
        // walk go on.
        RyVariableEntry* pGroup = UpEntry(p);
        RyVariableEntry* pMethod = UpEntry(pGroup);
        RyVariableEntry* pMembers = UpEntry(pMethod);
        const int fException = pGroup && pMethod && pMembers && pMethod->iGetKind() == RyVariableEntry::kObject &&
                               !pMethod->pkGetToken() &&
                               (pMembers->iGetKind() == RyVariableEntry::kInterfaceMembers ||
                                pMembers->iGetKind() == RyVariableEntry::kComponentMembers);
        // The mark is 0 for an ordinary variable, 1 for one of a method and 2 for one of an event;
        // the second loop chooses the text between method and variable by it.
        chain.insert(
            chain.begin(),
            {p, fException
                    ? (pMembers->iGetKind() == RyVariableEntry::kInterfaceMembers && pMembers->iGetValue() ? 2 : 1)
                    : 0});
        fFoundVariable = 1;
        // Once a method's variable has been met, the path must also name what the method is called
        // on, so the walk goes on to the root. Without one, it stops at the nearest variable.
        if (fException) {
            fToRoot = 1;
            continue;
        }
        if (!fToRoot) break;
    }
    // An object with no variable above it has no reference. Here, as at the later failures,
    // m_strDragText is left as it was, because the text is built in a local string first.
    if (!fFoundVariable) return 0;
    std::string str = fEvent ? RyResText(kTxtEventPrefix) : "";
    int fArrayForm = 0;
    for (size_t i = 0; i < chain.size(); ++i) {
        RyVariableEntry* p = chain[i].first;
        const int fLast = i + 1 == chain.size();
        if (p->iGetKind() == RyVariableEntry::kVariable) {
            RyVariable* pVariable = p->pkGetEntryVariable();
            if (!pVariable) return 0;
            // Take variable V, its direct member F, method M, the method's variable P and P's
            // direct member G: the result is V<F>.M()/P<G>. For an event, mark 2, the brackets are
            // left out: V<F>.M/P<G>.
            if (chain[i].second) {
                if (chain[i].second == 1) str += "()";
                str += "/" + StoredName(pVariable->pobjVariable());
            } else {
                str += pVariable->pszName();
            }
            continue;
        }
        if (p->iGetKind() != RyVariableEntry::kObject) continue;
        auto* pObj = static_cast<JnObj*>(p->pGetObject());
        // One object that is not stored spoils the whole reference, even when it is in the middle
        // of the path.
        if (!pObj || !pObj->fIsStored()) return 0;
        if (fLast && fEvent) {
            str += "." + StoredName(pObj);
        } else if (p->fIsDirectMember()) {
            str += "<" + std::string(Shown(pObj)) + ">";
        } else if (fArrayForm) {
            str += ".<" + std::string(Shown(pObj)) + ">";
        } else {
            str += "." + StoredName(pObj);
        }
        fArrayForm = 0;
        if (!fLast && fIsArrayField(pObj)) {
            str += ", ??? ";
            fArrayForm = 1;
        }
    }
    m_strDragText += str.c_str();
    return 1;
}

// ---- drag and drop ----

int RyVariablePalette::CanDrag()
{
    // The count returned is of drag items, not of entries: a variable and two of its fields give
    // two objects and one joined text, so 3. A variable alone gives just the text.
    m_strDragText.Empty();
    int n = 0;
    int fText = 0;
    std::vector<RyVariableEntry*> entries;
    GetSelectedEntries(entries);
    for (RyVariableEntry* p : entries) {
        JnObj* pObj = pobjEntryObject(p);
        if (pObj) {
            AddDragObject(kDragObject, pObj);
            ++n;
        }
        fText |= fAppendReferenceText(p, pObj);
    }
    // The text item is the NUL-terminated text itself, as the editor's entry line takes it.
    if (fText && !m_strDragText.IsEmpty()) {
        // The item is given the address of the string's own buffer, so it must be added after the
        // last append, which could move the buffer. The cast only fits the parameter; receivers
        // must check the kind before treating the data as an object.
        AddDragObject(kDragText, reinterpret_cast<JnObj*>(const_cast<char*>(m_strDragText.c_str())));
        ++n;
    }
    return n;
}

RyVariableEntry* RyVariablePalette::pkEntryAt(POINT pt)
{
    if (!m_pBox || !m_pList) return nullptr;
    // The point is measured from the top of the window, while the list starts below the header.
    // With a header of 24, a y of 60 becomes 36 in the list.
    pt.y -= iGetHeaderHeight();
    const int iIndex = m_pBox->Locate(pt);
    if (iIndex < 0) return nullptr;
    return AsEntry(reinterpret_cast<JnBoxEntry*>(m_pList->GetItemData(iIndex)));
}

int RyVariablePalette::fTakesDrops(RyVariableEntry* pVariableEntry)
{
    // The cast is right only for a variable entry, which is what pkFindEntryVariable returns;
    // passing the entry under the pointer directly would misread a field or a function as a
    // variable.
    RyVariable* pVariable = pVariableEntry ? static_cast<RyVariable*>(pVariableEntry->pGetObject()) : nullptr;
    if (!pVariable || !pVariable->fIsValid()) return 0;
    switch (pVariable->eClass()) {
    case VC_Input:
    case VC_Output:
    case VC_Local:
    case VC_Returns:
    case VC_Panel:
    case VC_Report:
    case VC_Page: return 1;
    default: return 0;
    }
}

int RyVariablePalette::fDropsAs(JnObjType* pType)
{
    // A component or an interface is held through a reference field chosen on the drop.
    return pType && (pType == pk_TYPE_Field || pType == pk_TYPE_Attribute || pType == pk_TYPE_View ||
                     pType == pk_TYPE_Component || pType == pk_TYPE_Interface);
}

void RyVariablePalette::GetDroppedObjects(JnContainer<JnObj>& objects, int fMakeReal)
{
    JnContainer<JnDragObject>* pDrags = rkGetDragObjects();
    if (!pDrags) return;
    for (JnDragObject* pDrag : *pDrags) {
        // Items of other kinds, such as the text that CanDrag adds, are passed over. One drag can
        // therefore carry both text and objects.
        if (pDrag->iGetType() == kDragObject) {
            for (JnObj* p : pDrag->rctGetData())
                if (p) objects.AddToTail(p);
        } else if (pDrag->iGetType() == kDragQueryObject) {
            for (JnObj* p : pDrag->rctGetData()) {
                // The container is typed for JnObj, but items of this kind hold JnQryObj pointers,
                // so they must be cast back before use. Without fMakeReal, a query object that has
                // no real object yet is left out.
                auto* pQuery = reinterpret_cast<JnQryObj*>(p);
                if (!pQuery) continue;
                JnObj* pReal = fMakeReal ? pQuery->pobjMakeReal(this) : pQuery->pobjGetReal();
                if (pReal) objects.AddToTail(pReal);
            }
        }
    }
}

int RyVariablePalette::fCanDrop(POINT pt)
{
    // A drop on a field or group inside a variable counts as a drop on that variable, since the
    // search goes upwards from the entry.
    if (!fTakesDrops(pkFindEntryVariable(pkEntryAt(pt)))) return 0;
    JnContainer<JnDragObject>* pDrags = rkGetDragObjects();
    if (!pDrags) return 1;
    // While hovering a query object counts by its type; nothing is made real.
    for (JnDragObject* pDrag : *pDrags) {
        if (pDrag->iGetType() == kDragObject) {
            // One object of an unfit type refuses the whole drag, so a mixed selection is not
            // dropped in part.
            for (JnObj* p : pDrag->rctGetData())
                if (p && !fDropsAs(p->pkGetObjType())) return 0;
        } else if (pDrag->iGetType() == kDragQueryObject) {
            for (JnObj* p : pDrag->rctGetData()) {
                auto* pQuery = reinterpret_cast<JnQryObj*>(p);
                if (!pQuery) continue;
                JnObj* pReal = pQuery->pobjGetReal();
                if (!fDropsAs(pReal ? pReal->pkGetObjType() : pQuery->pkGetType())) return 0;
            }
        }
    }
    return 1;
}

int RyVariablePalette::fDrop(POINT pt)
{
    if (!fCanDrop(pt)) {
        Beep();
        return 0;
    }
    // Neither pointer is tested here because fCanDrop has just found a valid variable at the same
    // point.
    RyVariableEntry* pVariableEntry = pkFindEntryVariable(pkEntryAt(pt));
    auto* pVariable = static_cast<RyVariable*>(pVariableEntry->pGetObject());
    Progressf("%s", "");
    JnContainer<JnObj> objects;
    GetDroppedObjects(objects, 1);
    int fAdded = 0;
    for (JnObj* p : objects) {
        if (fIsType(p, pk_TYPE_Component) || fIsType(p, pk_TYPE_Interface)) {
            // A component or interface is replaced by the field chosen in the dialog. Cancelling
            // skips just that object, and the rest of the drop goes on.
            CSelectReferenceFieldDlg dialog(this);
            dialog.SetTarget(p, m_functions.PeekHead());
            if (dialog.DoModal() != IDOK || !(p = dialog.pobjGetResultField())) continue;
        }
        // The call stands on the right of |=, so it is made for each object even after one has
        // been added.
        fAdded |= pVariable->fAddObject(p);
    }
    if (!fAdded) {
        Beep();
        return 0;
    }
    // Done once after the loop, and only when something was added; a drop that adds nothing beeps
    // and leaves the tree undrawn.
    pVariable->Populate();
    DrawAll(1);
    return 1;
}

// ---- opening and the drag list ----

RyVariablePalette* pkRyOpenVariablePalette(JnContainer<JnObj>& objects)
{
    JnContainer<JnObj> functions;
    // Objects that are not stored functions are quietly left out and duplicates are dropped, so a
    // mixed selection still opens a palette on the functions it holds.
    for (JnObj* p : objects)
        if (p && p->fIsStored() && fIsType(p, pk_TYPE_Function) && !functions.Has(p)) functions.AddToTail(p);
    // A palette lives over the main frame, which deletes it.
    if (!functions.iGetLength() || !JnAppMainFrame()) {
        Beep();
        return nullptr;
    }
    auto* pPalette = new RyVariablePalette(kJnBrowserPalette);
    // With no editor, Init opens and wakes the palette itself, and copying to the edit line stays
    // disabled.
    pPalette->Init(functions, nullptr);
    return pPalette;
}

void KeepDragObjectsOfKind(JnContainer<JnDragObject>& drags, int iKind)
{
    int fHas = 0;
    // A first pass only looks for the kind, so a list without it is left whole. From kinds 1, 1
    // and 9, keeping 9 leaves one item, while keeping 6 leaves all three.
    for (JnDragObject* p : drags) fHas |= p->iGetType() == iKind;
    if (!fHas) return;
    // Deletion goes through the iterator, since removing items inside a range-based loop would
    // upset the walk.
    JnIterator<JnDragObject> it(drags);
    while (it.Walk())
        if (it.Data()->iGetType() != iKind) it.DeleteCurrent();
}
