// The editor window base.
#include "winbase/main/jnwinmdichild.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwinfit.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/winbase.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <utility>

namespace {
// The group model's administration windows.
const int kMutuallyExclusive[] = {1016, 1017, 1020, 1021, 1022, 1029, 1035, 1036, 1037, 1716, 1717, 9082};
// Narrative, model editor, object properties, message log and source code.
const int kPrintableKinds[] = {1025, 1030, 1812, 1817, 3111};
// The next editor's window id; ids start above the object browser's palette type.
DWORD g_dwNextWindowId = 0x10000;

// compare() clamps both sides to the characters they have, so a five-letter caption equal to a
// five-letter text would match even with nChars 6. The size test refuses such a short caption.
bool StartsWith(const std::string& str, int iTextId, size_t nChars)
{
    return str.compare(0, nChars, RyResText(iTextId), 0, nChars) == 0 && str.size() >= nChars;
}

// Captions that name their window's placement key: whole captions, then caption starts.
const int kWholeCaptions[] = {kTxtVersionsCaption,      kTxtLevelsCaption,     kTxtNationalLanguagesCaption,
                              kTxtUserCaption,          kTxtVerbGroupsCaption, kTxtVariantsCaption,
                              kTxtDiagramTypesCaption,  kTxtTopicTypesCaption, kTxtControlStatesCaption,
                              kTxtModelConflictsCaption};
// A caption matches when it agrees with the resource text in the first nChars characters, whatever
// follows them. PlacementKey then returns the whole resource text, so all captions with one start
// share one key.
struct CaptionStart {
    int iTextId;
    size_t nChars;
};
const CaptionStart kCaptionStarts[] = {{kTxtModelEditorCaption, 12},
                                       {kTxtGroupModelCaption, 11},
                                       {kTxtSubModelCaption, 9},
                                       {kTxtElementsCaption, 8},
                                       {kTxtStylesCaption, 6}};
} // namespace

// The one resource id loads the menu, icon and accelerators and stays in m_iId as the editor kind,
// which the kind lists and the help fallback read. Each window takes the next number as its window
// id, and its palettes are later shown, hidden and deleted by that number.
JnWinMDIChild::JnWinMDIChild(unsigned uResId, unsigned, JnObj* pObj, unsigned uPopupMenuId)
    : RyMDIChildAppWindow(MainFrame()), m_dwWindowId(g_dwNextWindowId++), m_pObj(pObj), m_iId(static_cast<int>(uResId)),
      m_menu(ResID(uResId)), m_icon(ResID(uResId)), m_accel(ResID(uResId))
{
    if (uPopupMenuId) m_pPopUp = std::make_unique<Menu>(ResID(uPopupMenuId));
    SetAntiGravity(1);
    RebuildSystemMenu();
    ChangeAccel(&m_accel);
    JnWinMDIBase* pFrame = MainFrame();
    if (pFrame) pFrame->RegisterMDIChild(this);
    // This comes before the count is used below, because a File menu inserted in front moves every
    // other menu one place on.
    KeepFrameFileMenu();
    // The index is that of the last menu but one: with five menus it is 3. A menu bar with fewer
    // than two would give a negative index and is left alone.
    if (m_menu.GetItemCount() >= 2) m_menu.SetAutoUpdate(m_menu.GetItemCount() - 2);
    ChangeMenu(&m_menu);
    ChangeIcon(&m_icon);
    ChangeFont(AppFont);
    if (pFrame) EnableHelp(pFrame->Help());
    // The key here is the plain type name, the same one PlacementKey falls back to for an editor
    // on a typed object. An editor without an object or type restores nothing at this point.
    if (JnSaveEachEditor() && pObj && pObj->pkGetObjType())
        RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), pObj->pkGetObjType()->pszGetName());
}

int JnWinMDIChild::SaveEachEditor()
{
    return GetDefault(RyResText(kTxtOptionsSection), RyResText(kTxtSaveEachEditorKey), 1);
}

JnWinMDIChild::~JnWinMDIChild()
{
    // An editor can be deleted without having gone through Close. The frame's lists hold plain
    // pointers, so the editor must leave them here or they would point to a deleted window.
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->ForgetMDIChild(this);
    JnWinUnTool(this, 1);
}

// Has three outcomes: the editor's File menu is left alone, is refilled from the frame's, or is
// inserted when the first menu has another title. The frame's menu is loaded as a local copy from
// its resource, so its items are copied over before it goes out of scope.
void JnWinMDIChild::KeepFrameFileMenu()
{
    if (!m_menu.isLoaded() || m_menu.GetItemCount() == 0) return;
    Menu frameMenu{ResID(kMenuMain)};
    const Menu* pFrameFile = frameMenu.GetSubMenu(0);
    if (!pFrameFile) return;
    const RyString strTitle = frameMenu.GetItemTextAt(0);
    if (Menu* pOwn = m_menu.GetSubMenu(0); pOwn && m_menu.GetItemTextAt(0) == strTitle) {
        // A File menu with commands of its own (the message log's) stays as it is.
        for (int i = 0; i < pOwn->GetItemCount(); ++i) {
            // A negative id (an item without a command of its own) or a command the frame's File
            // menu lacks marks the menu as the editor's own. An id of 0 is passed over and does
            // not count against it.
            const int iId = pOwn->GetItemID(i);
            if (iId < 0 || (iId > 0 && !pFrameFile->HasItem(iId))) return;
        }
        pOwn->Clear();
        pOwn->AppendCopy(*pFrameFile);
        return;
    }
    auto* pFile = new Menu;
    pFile->AppendCopy(*pFrameFile);
    m_menu.InsertItem(0, pFile, strTitle.c_str());
}

// Takes the standard items out and puts them back in a fixed order: the five window commands, a
// separator, Close, then the next-window item. The last two get their texts from the resources.
void JnWinMDIChild::RebuildSystemMenu()
{
    Menu* pSystem = GetSystemMenu();
    if (!pSystem) return;
    const int kMoved[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE};
    RyString texts[5];
    // The texts are read before the items are deleted, since they are needed again for the
    // insertion below.
    for (int i = 0; i < 5; ++i) texts[i] = pSystem->GetItemText(kMoved[i]);
    for (int iId : kMoved) pSystem->DeleteItem(iId);
    pSystem->DeleteItem(SC_CLOSE);
    // With the named items gone, up to two items left at the top are removed, so the rebuilt block
    // starts at position 0. The count test stops this on a menu that is already empty.
    for (int i = 0; i < 2 && pSystem->GetItemCount() > 0; ++i) pSystem->DeleteItemAt(0);
    int iPos = 0;
    for (int i = 0; i < 5; ++i) pSystem->InsertItem(iPos++, kMoved[i], texts[i].c_str());
    pSystem->InsertSeparator(iPos++);
    pSystem->InsertItem(iPos++, SC_CLOSE, RyResText(kTxtCloseChildItem));
    pSystem->DeleteItem(SC_NEXTWINDOW);
    // iPos is 7 here, after five commands, the separator and Close, so this item directly follows
    // Close.
    pSystem->InsertItem(iPos, SC_NEXTWINDOW, RyResText(kTxtNextChildItem));
}

void JnWinMDIChild::SetChanged()
{
    // Filling the controls while loading must not count as a user's change, or the window would
    // ask to be saved without an edit.
    if (m_fLoading) return;
    m_fChanged = 1;
    if (pk_APP && pk_APP->pkLocalMdl) pk_APP->pkLocalMdl->SetChanged();
}

int JnWinMDIChild::fIsActiveMDIChild() const
{
    JnWinMDIBase* pFrame = MainFrame();
    return pFrame && pFrame->pkGetActiveChild() == this;
}

void JnWinMDIChild::SetMDIStatusText(const char* pszText)
{
    m_strStatus = pszText ? pszText : "";
    // The active test is also the null check: it is 0 without a main frame, so MainFrame() can be
    // used directly. An inactive editor only keeps its text.
    if (fIsActiveMDIChild()) MainFrame()->SetMDIChildStatusText(m_strStatus.c_str());
}

void JnWinMDIChild::SetCaptionf(const char* pszFormat, ...)
{
    char szCaption[4096];
    va_list args;
    va_start(args, pszFormat);
    NLvsprintf(szCaption, pszFormat, args);
    va_end(args);
    SetCaption(szCaption);
}

void JnWinMDIChild::RegisterMenuItem(int iId, MenuItemType eType) { m_menuItems.push_back(JnMenuItem{iId, eType}); }

int JnWinMDIChild::fIsMIReadOnly(int iId)
{
    // While the object can be edited, no item is read-only, whether it was registered or not.
    if (!fIsReadOnly()) return 0;
    return std::any_of(m_menuItems.begin(), m_menuItems.end(),
                       [iId](const JnMenuItem& m) { return m.iId == iId && m.eType == MIT_READONLY; });
}

// A window without an object counts as editable.
int JnWinMDIChild::fIsReadOnly() { return m_pObj && !m_pObj->fGenCanEditObj(); }

// A triple is judged by its visibility and any other object by its stored flag. Without an object
// the answer is 0, so fNeedToSave is 0 for such a window too.
int JnWinMDIChild::JnADStoredObj()
{
    if (!m_pObj) return 0;
    if (auto* pTriple = dynamic_cast<JnTriple*>(m_pObj)) return pTriple->fIsVisible(0, nullptr);
    return m_pObj->fIsStored();
}

// All conditions must hold: a change, an open local model, a stored object, a window not yet
// closed, an object not from a library, and the right to edit it. CleanUp clears the object and
// the open flag, so a closed editor no longer asks.
int JnWinMDIChild::fNeedToSave()
{
    return fHasBeenChanged() && pk_APP && pk_APP->pkLocalMdl && JnADStoredObj() && m_fOpen &&
           (!m_pObj || !m_pObj->fIsFromLibrary()) && !fIsReadOnly();
}

// Answers 1 to let the window close. Cancel gives 0, No gives 1 and drops nothing itself, and Yes
// hands the decision to fSave, whose 0 keeps the window open.
int JnWinMDIChild::fQueryClosure()
{
    if (!fNeedToSave()) return 1;
    RyString strCaption = GetCaption();
    std::string strText = Stringf(RyResText(kTxtHasBeenModified), strCaption.c_str());
    JnWinYesNoDialog question(this, 0, RyResText(kTxtSaveCaption), strText.c_str(), RyResText(kTxtSaveChanges), 1);
    if (question.SaidCancel()) return 0;
    if (!question.SaidYes()) return 1;
    if (pk_APP && pk_APP->pkLocalMdl) pk_APP->pkLocalMdl->SetChanged();
    return fSave();
}

void JnWinMDIChild::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (!pMeasure || (pMeasure->CtlType != ODT_LISTBOX && pMeasure->CtlType != ODT_COMBOBOX)) return;
    // A row is the text height plus 4, so a font 16 high gives rows of 20.
    pMeasure->itemHeight = static_cast<UINT>(TextSize("Wg").Height() + 4);
}

int JnWinMDIChild::fIsMutuallyExclusive()
{
    return std::find(std::begin(kMutuallyExclusive), std::end(kMutuallyExclusive), m_iId) !=
           std::end(kMutuallyExclusive);
}

// The editor kind is tried first, so the listed kinds are printable even without an object.
// Otherwise the object's type must be one of the six known types.
int JnWinMDIChild::fIsPrintable()
{
    if (std::find(std::begin(kPrintableKinds), std::end(kPrintableKinds), m_iId) != std::end(kPrintableKinds)) return 1;
    JnObjType* pType = m_pObj ? m_pObj->pkGetObjType() : nullptr;
    if (!pType) return 0;
    for (JnObjType* pKnown :
         {pk_TYPE_Function, pk_TYPE_Panel, pk_TYPE_Page, pk_TYPE_Diagram, pk_TYPE_View, pk_TYPE_Report})
        if (pKnown && pType == pKnown) return 1;
    return 0;
}

void JnWinMDIChild::RePaintDiag()
{
    RePaint();
    Update();
}

// An editor on a typed object is keyed by caption only for properties and narrative, otherwise by
// its type name. Windows without a type go by caption alone. An empty result makes QueryClose
// store nothing.
std::string JnWinMDIChild::PlacementKey()
{
    std::string strCaption = GetCaption().str();
    JnObjType* pType = m_pObj ? m_pObj->pkGetObjType() : nullptr;
    if (pType) {
        std::string strProps = RyResText(kTxtObjectPropertiesCaption);
        // Compares the last 17 characters of the caption: for one of 30 characters from position
        // 13. The size test must come first, since the subtraction is unsigned and would wrap for
        // a shorter caption.
        if (strCaption.size() >= 17 && strCaption.compare(strCaption.size() - 17, 17, strProps, 0, 17) == 0)
            return strProps;
        if (StartsWith(strCaption, kTxtNarrativeCaption, 9)) return RyResText(kTxtNarrativeCaption);
        return pType->pszGetName();
    }
    if (strCaption == RyResText(kTxtGenerateAndBuildCaption)) return strCaption;
    for (const CaptionStart& start : kCaptionStarts)
        if (StartsWith(strCaption, start.iTextId, start.nChars)) return RyResText(start.iTextId);
    for (int iTextId : kWholeCaptions)
        if (strCaption == RyResText(iTextId)) return strCaption;
    if (strCaption.compare(0, 11, "Shell Build") == 0) return "Shell Build Position";
    return "";
}

void JnWinMDIChild::Show()
{
    RyMDIChildAppWindow::Show();
    // The flag is set before the fitting, so a placement made while fitting does not count as one
    // given before the first showing, and a later Show does not fit again.
    if (std::exchange(m_fShown, 1) || m_fPlacedBeforeShown) return;
    FitToContent();
}

int JnWinMDIChild::SetPlacement(const WINDOWPLACEMENT& wp)
{
    // The default a missing key reads is refused, and fits like no placement at all.
    const int fPlaced = RyMDIChildAppWindow::SetPlacement(wp);
    if (fPlaced && !m_fShown) m_fPlacedBeforeShown = 1;
    return fPlaced;
}

void JnWinMDIChild::FitToContent() { JnFitEditorToControls(*this); }

LRESULT JnWinMDIChild::Dispatch(Event& evt)
{
    // Drag messages are taken first, and one that is used goes no further.
    if (fDispatchDragMessage(evt)) return 0;
    switch (evt.Message()) {
    case WM_DRAWITEM: OwnerDraw(static_cast<DRAWITEMSTRUCT*>(evt.Data())); return 1;
    case WM_MEASUREITEM: MeasureItem(static_cast<MEASUREITEMSTRUCT*>(evt.Data())); return 1;
    // Answered here, so the base class does not see moves.
    case WM_MOVE: return 1;
    case WM_COPYDATA: {
        auto* pData = static_cast<COPYDATASTRUCT*>(evt.Data());
        return QAPartnerCommand(reinterpret_cast<HWND>(evt.WParam()), pData ? static_cast<int>(pData->dwData) : 0,
                                pData ? static_cast<LONG>(pData->cbData) : 0, pData ? pData->lpData : nullptr);
    }
    // A WParam of 0 means deactivation. A minimised editor can become the active one, but its
    // palettes stay hidden. The message still goes on to the base class.
    case WM_ACTIVATE:
        if (JnWinMDIBase* pFrame = MainFrame()) pFrame->SetActiveMDIChild(this, evt.WParam() != 0);
        ShowOwnPalettes(evt.WParam() != 0 && !isMinimized());
        break;
    default: break;
    }
    return RyMDIChildAppWindow::Dispatch(evt);
}

// The placement is stored before the question and while the object is still set, because
// PlacementKey needs its type and CleanUp clears it. It is therefore kept even when the user
// cancels the closing.
long JnWinMDIChild::QueryClose(Event&)
{
    if (JnSaveEachEditor()) {
        std::string strKey = PlacementKey();
        if (!strKey.empty()) StoreWindowPosition(this, RyResText(kTxtSaveEachEditorKey), strKey.c_str());
    }
    Progressf("%s", "");
    return fQueryClosure() ? 1 : 0;
}

void JnWinMDIChild::Close(Event&)
{
    Progressf("%s", "");
    CleanUp();
    // The frame only queues the window for its next clean-up, so the object still exists for the
    // call below.
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->CloseMDIChild(this);
    JnWinUnTool(this, 1);
}

void JnWinMDIChild::ShowOwnPalettes(int fShow)
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->PalettesFocusChange(m_dwWindowId, fShow);
}

// Cuts the editor's ties to the model and the frame but does not delete it. Once m_fOpen is 0, the
// drag code no longer finds the window as a target.
void JnWinMDIChild::CleanUp()
{
    m_pObj = nullptr;
    m_fOpen = 0;
    if (JnWinMDIBase* pFrame = MainFrame()) {
        pFrame->UnRegisterMDIChild(this);
        pFrame->DeletePalettes(m_dwWindowId);
    }
    DisableHelp();
    m_menuItems.clear();
}

void JnWinMDIChild::MenuInit(MenuInitEvt& evt)
{
    // The frame sets up the menu first, so the disabling of read-only items below has the last
    // word.
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu || !fIsReadOnly()) return;
    for (const JnMenuItem& item : m_menuItems) {
        if (item.eType != MIT_READONLY) continue;
        pMenu->DisableItem(item.iId);
        DisableMenuItem(item.iId);
    }
}

void JnWinMDIChild::MenuCommand(MenuCommandEvt& evt)
{
    JnWinMDIBase* pFrame = MainFrame();
    // An empty text makes the frame show "Working..." with the busy pointer, which lasts until the
    // next idle time.
    if (pFrame) pFrame->ShowProgressf("%s", "");
    if (evt.GetItemID() == SC_MINIMIZE) ShowOwnPalettes(0);
    // With a single editor open there is no next one to go to, so its palettes stay.
    if (evt.GetItemID() == SC_NEXTWINDOW && pFrame && pFrame->rkGetChildWindows().size() > 1) {
        ShowOwnPalettes(0);
        pFrame->SetFocus();
    }
    // OK and Cancel end here in the editor's own handlers and do not reach the base class.
    if (evt.GetItemID() == IDOK || evt.GetItemID() == IDCANCEL) {
        if (pFrame) pFrame->ShowProgressf("%s", "");
        if (evt.GetItemID() == IDOK)
            OKed();
        else
            Cancelled();
        return;
    }
    RyMDIChildAppWindow::MenuCommand(evt);
}

// The item's topic is tried first. Topic 0, or one that leads to the same page as topic 0, is
// replaced by the editor kind, so the user gets the window's help.
void JnWinMDIChild::HelpRequest(HelpRequestEvt& evt)
{
    unsigned long dwTopic = JnEditorHelpTopic(evt.GetItemID());
    JnWinMDIBase* pFrame = MainFrame();
    HelpDisplay* pHelp = GetHelp();
    if (!pHelp && pFrame) pHelp = pFrame->Help();
    // A control without a page or entry of its own (the focus is in one) shows the window's.
    if (!dwTopic || (pHelp && pHelp->PageFor(dwTopic) == pHelp->PageFor(0)))
        dwTopic = static_cast<unsigned long>(m_iId);
    const char* pszName = evt.GetRequestType() ? "contents" : "dialog";
    // The frame's own display goes through the frame, which says where a page it cannot show is.
    if (pHelp && (!pFrame || pHelp != pFrame->Help()))
        pHelp->Show(dwTopic, pszName);
    else if (pFrame)
        pFrame->ShowHelp(dwTopic, pszName);
}
