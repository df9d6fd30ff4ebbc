// The dialog base, the file dialog, the Yes/No question and the frame's idle call.
#include "winbase/dialogs/jnwindialog.h"

#include "winbase/dialogs/jnownerdraw.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "winbase/utils/winappstate.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"
#include "resources/ids/winbase-dialogs.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {
void DisablePalettes()
{
    if (RyRepositoryDllCallbacks* p = pkRepoCallbacks()) p->JNDisablePalettes();
}

void EnablePalettes()
{
    if (RyRepositoryDllCallbacks* p = pkRepoCallbacks()) p->JNEnablePalettes();
}

void ClearProgress() { Progressf("%s", ""); }

// The kind of help shown for dialogs.
std::string DialogHelpKind() { return pszJnGetResStr(kTxtDialogHelpKind); }

void FrameIdle()
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->OnIdle();
}
} // namespace

// Read by JnFileDialog only during its constructor, so it need stay valid no longer than that.
char* pszJNDialogIniFile = nullptr;
char* pszJNDialogTitle = nullptr;

// ---- the dialog base ----

JnWinDialog::JnWinDialog(Window* pParent, unsigned uResId) : RyDialogWindow(pParent, ResID(static_cast<int>(uResId)), 1)
{
    Construct(uResId, 1);
}

JnWinDialog::JnWinDialog(Window* pParent, unsigned uResId, int fModal)
    : RyDialogWindow(pParent, ResID(static_cast<int>(uResId)), fModal)
{
    Construct(uResId, 0);
}

// Shared by both constructors: fRegister is 1 from the one without a modality argument and 0 from
// the other. The frame may be null, in which case there is no registration and help is enabled
// with a null display.
void JnWinDialog::Construct(unsigned uResId, int fRegister)
{
    JnWinMDIBase* pFrame = MainFrame();
    if (fRegister && pFrame) pFrame->SetActiveDialog(this);
    ClearProgress();
    // The destructor makes the matching EnablePalettes call after testing isModal again, so the
    // modality must stay the same for the dialog's whole life.
    if (isModal()) DisablePalettes();
    m_fNeedUpdate = 0;
    m_uResId = uResId;
    if (fRegister && Handle()) CentreOnScreen(this);
    EnableHelp(pFrame ? pFrame->Help() : nullptr);
}

JnWinDialog::~JnWinDialog()
{
    if (JnWinMDIBase* pFrame = MainFrame()) {
        pFrame->SetActiveDialog(nullptr);
        pFrame->SetMDIStatusText(nullptr);
        pFrame->RePaint();
    }
    DisableHelp();
    JnWinUnTool(this, 0);
    if (isModal()) EnablePalettes();
}

// Defaults for a derived dialog to override. Save and load end the dialog with IDOK just as OK
// does, while Pressed does nothing, so a button with an unknown id leaves the dialog open.
void JnWinDialog::Pressed(int) {}
void JnWinDialog::OnButtonSaveClicked() { EndDlg(IDOK); }
void JnWinDialog::OnButtonLoadClicked() { EndDlg(IDOK); }
void JnWinDialog::Yes() { EndDlg(IDYES); }
void JnWinDialog::No() { EndDlg(IDNO); }
void JnWinDialog::OKed() { EndDlg(IDOK); }
void JnWinDialog::Cancelled() { EndDlg(IDCANCEL); }

void JnWinDialog::Help()
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->ShowHelp(m_uResId, DialogHelpKind().c_str());
}

void JnWinDialog::DoubleClick() {}
void JnWinDialog::DoPopUp(Point) {}
// The grid events fall back on the plain ones, so a dialog that overrides only DoubleClick or
// DoPopUp answers for its grids too.
void JnWinDialog::GridDoubleClick() { DoubleClick(); }
void JnWinDialog::GridPopUp(Point point) { DoPopUp(point); }
LONG JnWinDialog::QAPartnerCommand(HWND, int, LONG, void*) { return -1; }
const char* JnWinDialog::ItemName(uintptr_t) { return "error"; }
// Zero here makes JnDrawOwnerItem use the system colours, and zero from DrawItemText makes it draw
// the text of ItemName.
int JnWinDialog::SetAttr(HDC, int, uintptr_t, UINT, Brush*&, COLORREF&) { return 0; }
void JnWinDialog::CalcRect(HDC, int, uintptr_t, RECT&) {}
int JnWinDialog::DrawItemText(HDC, int, uintptr_t, RECT&) { return 0; }
void JnWinDialog::LoadTopLevel(JnContainer<JnBoxEntry>*, JnBoxEntry*&) {}
int JnWinDialog::fLoadBranch(JnBoxEntry*, int, RyCancelDialogCtrl*) { return 0; }
void JnWinDialog::PressedIns() {}
void JnWinDialog::PressedDel() {}

void JnWinDialog::OwnerDraw(DRAWITEMSTRUCT* pDraw) { JnDrawOwnerItem(*this, pDraw); }

void JnWinDialog::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    // Other control types keep the height they came with. The sample text has a capital and a
    // descender, so its height covers a full line.
    if (!pMeasure || (pMeasure->CtlType != ODT_LISTBOX && pMeasure->CtlType != ODT_COMBOBOX)) return;
    pMeasure->itemHeight = static_cast<UINT>(TextSize("Wg").Height());
}

LRESULT JnWinDialog::Dispatch(Event& evt)
{
    switch (evt.Message()) {
    case WM_DRAWITEM: OwnerDraw(static_cast<DRAWITEMSTRUCT*>(evt.Data())); return 1;
    case WM_MEASUREITEM: MeasureItem(static_cast<MEASUREITEMSTRUCT*>(evt.Data())); return 1;
    // A missing structure still reaches the hook, as command 0 with length 0 and null data. The
    // hook's value is the answer to the sender.
    case WM_COPYDATA: {
        auto* pData = static_cast<COPYDATASTRUCT*>(evt.Data());
        return QAPartnerCommand(reinterpret_cast<HWND>(evt.WParam()), pData ? static_cast<int>(pData->dwData) : 0,
                                pData ? static_cast<LONG>(pData->cbData) : 0, pData ? pData->lpData : nullptr);
    }
    default: return RyDialogWindow::Dispatch(evt);
    }
}

void JnWinDialog::ButtonClick(ControlEvt& evt)
{
    ClearProgress();
    switch (evt.GetControlID()) {
    // The operation runs before the frame's idle call, so the idle work sees what OK or Yes
    // changed. The other buttons make no idle call.
    case IDOK:
        OKed();
        FrameIdle();
        break;
    case IDCANCEL:
        // A cancelled modal dialog reports no update even after edits, while a modeless one keeps
        // its flag. Clearing comes before Cancelled, so an override can still set the flag.
        if (isModal()) m_fNeedUpdate = 0;
        Cancelled();
        break;
    case IDYES:
        Yes();
        FrameIdle();
        break;
    case IDNO: No(); break;
    case IDHELP: Help(); break;
    case IDC_BUTTON_SAVE: OnButtonSaveClicked(); break;
    case IDC_BUTTON_LOAD: OnButtonLoadClicked(); break;
    default: Pressed(evt.GetControlID()); break;
    }
}

void JnWinDialog::EditChange(ControlEvt& evt)
{
    Control* pControl = evt.GetControl();
    // The flag is only raised here: a later change event from an unmodified control does not lower
    // it.
    if (pControl && pControl->isEdit() && pControl->isModified()) m_fNeedUpdate = 1;
}

void JnWinDialog::HelpRequest(HelpRequestEvt& evt)
{
    // A request without an item falls back to the dialog's own resource number. The dialog's help
    // display is preferred, and the frame serves only when there is none.
    unsigned long dwItem = evt.GetItemID() ? static_cast<unsigned long>(evt.GetItemID()) : m_uResId;
    std::string strKind = DialogHelpKind();
    if (HelpDisplay* pHelp = GetHelp())
        pHelp->Show(dwItem, strKind.c_str());
    else if (JnWinMDIBase* pFrame = MainFrame())
        pFrame->ShowHelp(dwItem, strKind.c_str());
}

// ---- file and folder choice ----

RyFileFilter RyParseFileFilter(const char* pszFilter)
{
    // For "Text|*.txt|" the separator is the final bar and the first one is at index 4, so the
    // default extension starts at 4 + 3 = 7 and reads "txt". The one entry is ("Text", "*.txt"). A
    // null or empty filter gives no entries and no extension.
    RyFileFilter filter;
    size_t nLen = pszFilter ? std::strlen(pszFilter) : 0;
    if (nLen == 0) return filter;
    // Taken from the full text before any cut, so a long filter still splits on the right
    // character.
    const char cSeparator = pszFilter[nLen - 1];
    // The dialog takes the filter in a 256-byte buffer: at most 255 characters.
    char szBuffer[256] = {};
    size_t n = std::min(nLen, sizeof szBuffer - 1);
    std::memcpy(szBuffer, pszFilter, n);
    // The value n means that no separator was found. Only a cut filter can end that way: n is then
    // 255, and 255 + 3 fails the size test below, which leaves the extension empty.
    size_t iFirst = n;
    for (size_t i = 0; i < n; ++i)
        if (szBuffer[i] == cSeparator) {
            szBuffer[i] = '\0';
            if (iFirst == n) iFirst = i;
        }
    if (iFirst + 3 < sizeof szBuffer) filter.strDefaultExt = &szBuffer[iFirst + 3];
    // An empty description ends the list, and a description with nothing after it gets an empty
    // pattern.
    for (size_t i = 0; i < n && szBuffer[i];) {
        std::string strDescription = &szBuffer[i];
        i += strDescription.size() + 1;
        std::string strPattern = i < n ? &szBuffer[i] : "";
        i += strPattern.size() + 1;
        filter.entries.emplace_back(strDescription, strPattern);
    }
    return filter;
}

JnFileDialog::JnFileDialog(Window* pParent, const char* pszFilter, int fSave, int fMustExist, const char* pszTitle,
                           const char* pszInitialDir)
{
    // Paired with the EnablePalettes call after the dialog; an early return between the two would
    // leave them unpaired.
    DisablePalettes();
    RyFileFilter filter = RyParseFileFilter(pszFilter);
    RyFileRequest request;
    request.pParent = pParent;
    request.filters = filter.entries;
    request.strDefaultExt = filter.strDefaultExt;
    request.fSave = fSave ? 1 : 0;
    // Only saving asks before overwriting and only opening can insist on an existing file:
    // fMustExist is ignored when fSave is set.
    request.fOverwritePrompt = fSave ? 1 : 0;
    request.fMustExist = !fSave && fMustExist ? 1 : 0;
    request.strTitle = pszJNDialogTitle ? pszJNDialogTitle : (pszTitle ? pszTitle : "");
    request.strInitialDir = pszInitialDir ? pszInitialDir : "";
    if (pszJNDialogIniFile) request.strInitialFile = std::string(pszJNDialogIniFile).substr(0, 255);
    std::string strPath;
    int fChosen = RyGetModalService()->FileDialog(request, strPath);
    EnablePalettes();
    // Result takes an empty m_strPath for a cancel, so the path is stored only when there is one.
    if (fChosen && !strPath.empty()) {
        m_strPath = strPath;
        ClearProgress();
    }
}

JnFileDialog::~JnFileDialog() = default;

RyString JnWinDialog::SelectFile(RyString strFilter, RyString strInitialFile, RyString strTitle)
{
    // The constructor below runs the whole dialog, so the global is needed just for that call.
    // Clearing it at once keeps this name out of the next file dialog.
    pszJNDialogIniFile = strInitialFile.str().data();
    JnFileDialog dialog(MainFrame(), strFilter.c_str(), 0, 0, strTitle.c_str(), nullptr);
    pszJNDialogIniFile = nullptr;
    return dialog.Result() == 1 ? RyString(dialog.GetFileName()) : RyString();
}

namespace {
// The folder the browser opens on; one folder browser runs at a time.
std::string g_strInitialFolder;
} // namespace

RyString JnWinDialog::SelectFolder(RyString strInitialFolder, RyString strTitle)
{
    g_strInitialFolder = strInitialFolder.str();
    RyFolderRequest request;
    request.pParent = MainFrame();
    request.strTitle = strTitle.str();
    request.strInitialFolder = g_strInitialFolder;
    std::string strFolder;
    if (!RyGetModalService()->FolderDialog(request, strFolder)) return RyString();
    return RyString(strFolder);
}

// ---- the question ----

JnWinYesNoDialog::JnWinYesNoDialog(Window* pParent, int fStop, const char* pszCaption, const char* pszText,
                                   const char* pszText2, int fWithCancel)
{
    // Longer text is cut to 4095 characters; snprintf ends the buffer with a zero in either case.
    char szMessage[4096];
    if (pszText2 && *pszText2)
        std::snprintf(szMessage, sizeof szMessage, "%s\n\n%s", pszText ? pszText : "", pszText2);
    else
        std::snprintf(szMessage, sizeof szMessage, "%s", pszText ? pszText : "");
    unsigned uFlags = (fStop ? MB_ICONHAND : MB_ICONQUESTION) | (fWithCancel ? MB_YESNOCANCEL : MB_YESNO);
    DisablePalettes();
    // The call returns once the question is answered, so the result is known when the constructor
    // ends.
    m_iResult = RyGetModalService()->MessageBox(szMessage, pszCaption ? pszCaption : "", uFlags, pParent);
    EnablePalettes();
}

void DlgGoIdle()
{
    // Goes through the frame's message handling, unlike the OK and Yes buttons, which call OnIdle
    // directly.
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->SendMessage(kJnIdleMessage);
}
