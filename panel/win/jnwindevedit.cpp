// The device editor window: its window and canvas, its display options and their profile
// settings, its layer of the designer's commands and its status text.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnundo.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnpnlwinpalette.h"
#include "panel/win/jnproppalette.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnlelem.h"
#include "panel/winedit/jnpnlpopupmenu.h"
#include "panel/winedit/jnwinpnleditcanvas.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/rydesignctl.h"
#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryframe.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/rywindow.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/pnldesign.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/paneldesigner.h"
#include "resources/ids/ui/paneldialogs.h"
#include "tables/rypnpids.h"
#include "winbase/main/jnwinmdichild.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {
// Compared with JnPanel::iGetMode(). The mode together with the device type selects the profile
// keys, the display options and the form of the status text.
constexpr int kModeWindows = 2;
constexpr int kModeTerminal = 4;
// Element types as eGetType() and iGetElementType() give them. kTypeEvent is also added to
// kCmdPnlCreateChildFirst to form the command that creates a child of that type.
constexpr int kTypePanel = 2;
constexpr int kTypeRegion = 3;
constexpr int kTypeEvent = 13;
constexpr int kTypeEvents = 14;
constexpr int kElementClassControl = 2;
constexpr const char* kSection = "Panel";
constexpr const char* kDeviceKey = "Device";

// The frame's messages and answers that the device editor refuses.
constexpr UINT kWmNcHitTest = 0x0084;
constexpr UINT kWmSysCommand = 0x0112;
// Hit-test answers for parts of a window frame. iFrameAnswer() turns the first five into kHtError
// and leaves other answers as they are.
constexpr LRESULT kHtSysMenu = 3, kHtSize = 4, kHtMinButton = 8, kHtMaxButton = 9, kHtClose = 20, kHtError = -1;

// The device editor's own window: its events go to the editor.
class JnDevEditWindow : public RyChildAppWindow {
public:
    // The window starts with an empty rectangle. pEdit is a plain back pointer: the editor owns
    // this window and destroys it in its own destructor. The parent is kept a second time because
    // Dispatch() forwards edit notifications to it.
    JnDevEditWindow(Window* pParent, JnWinDevEdit* pEdit)
        : RyChildAppWindow(pParent, Rectangle(0, 0, 0, 0)), m_pEdit(pEdit), m_pOwner(pParent)
    {
    }
    LRESULT Dispatch(Event& evt) override
    {
        // Passing 1 as the default turns iFrameAnswer() into a yes or no: 0 comes back just for
        // minimize, maximize, close and restore, which stop here. Other system commands go on to
        // the base class.
        if (evt.Message() == kWmSysCommand && JnWinDevEdit::iFrameAnswer(kWmSysCommand, evt.WParam(), 1) == 0) return 0;
        // The in-place edit of a window's caption stands in this window: its notifications go
        // on to the designer window, whose command hook watches them.
        if (auto* p = evt.Message() == WM_COMMAND ? dynamic_cast<ControlEvt*>(&evt) : nullptr; p && m_pOwner)
            if (const int i = p->GetNotification(); i == RYEN_RETURN || i == RYEN_ESCAPE || i == RYEN_KILLFOCUS)
                return m_pOwner->Dispatch(evt);
        return RyChildAppWindow::Dispatch(evt);
    }
    void ReSize(ReSizeEvt& evt) override { m_pEdit->WindowResized(&evt); }
    void Move(MoveEvt&) override { m_pEdit->WindowMoved(); }
    void MenuInit(MenuInitEvt& evt) override { m_pEdit->PrepareMenu(evt.GetMenu()); }
    void MenuCommand(MenuCommandEvt& evt) override { m_pEdit->fMenuCommand(evt); }

private:
    JnWinDevEdit* m_pEdit;
    Window* m_pOwner;
};

// The selection's status text becomes the designer window's.
void ShowStatusText(Window* pOwner, const std::string& strText)
{
    // An owner that is not a JnWinMDIChild shows nothing; the text then stays in the editor's
    // m_strStatus.
    if (auto* pChild = dynamic_cast<JnWinMDIChild*>(pOwner)) pChild->SetMDIStatusText(strText.c_str());
}

// A stored flag is on when its lowest bit is; on is written as -1.
int fReadFlag(const char* pszKey, int iDefault)
{
    // Takes the default for a key not yet in the profile. A stored 3 has its lowest bit set and
    // reads as on, a stored 2 reads as off.
    const int iValue = GetDefault(kSection, pszKey, iDefault);
    const int fOn = (iValue & 1) != 0;
    // The flag is written back in its normal form, so a 3 becomes -1, a 2 becomes 0, and a missing
    // key is in the profile after its first read.
    SetDefault(kSection, pszKey, fOn ? -1 : 0);
    return fOn;
}

// Uses the form fReadFlag() expects: -1 has its lowest bit set and reads as on again.
void WriteFlag(const char* pszKey, int fOn) { SetDefault(kSection, pszKey, fOn ? -1 : 0); }

bool fUnderDefault(JnPnlElem* pElem)
{
    // The walk starts at the element itself, so a default element counts as being under one. A
    // null element gives false.
    for (JnPnlElem* p = pElem; p; p = p->pkGetParent())
        if (p->fIsDefault()) return true;
    return false;
}

std::pair<long, long> ReadPair(JnPnlElem* pElem, int iPropId)
{
    // pValue owns the value that was read, so both numbers are copied out before it is freed on
    // return. A missing value and one that is no JnSvPoint both give 0,0, which a caller can't
    // tell from a real 0,0.
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(iPropId);
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue.get());
    if (!pPair) return {0, 0};
    return {static_cast<long>(pPair->GetPair().a), static_cast<long>(pPair->GetPair().b)};
}
} // namespace

// Leaves the editor without a window or canvas; the destructor then returns before it stores any
// settings.
JnWinDevEdit::JnWinDevEdit() = default;

// Builds the window, then the canvas inside it, ties both to the view and reads the stored options
// last. m_fLoading is on from the start, so resizes and selection notices raised during the set-up
// record no undo step and reach no palette.
JnWinDevEdit::JnWinDevEdit(Window* pParent, JnPanel* pPanel, JnWinPanel* pView)
    : m_pView(pView), m_pPanel(pPanel), m_pCurrentPanel(pPanel), m_pOwner(pParent), m_fLoading(1)
{
    if (m_pPanel) pkGetObjDevice(m_pPanel->pobjGetPnlObj(), m_pPanel->iGetMode());
    auto pWindow = std::make_unique<JnDevEditWindow>(pParent, this);
    auto pCanvas = std::make_unique<JnWinPnlEditCanvas>(this, pWindow.get());
    // These plain pointers have to be taken before the moves below, which leave the local owners
    // empty. Ownership lies with m_pCanvas and m_pWindow.
    m_pEditCanvas = pCanvas.get();
    m_pHost = pWindow.get();
    m_pWindow = std::move(pWindow);
    m_pCanvas = std::move(pCanvas);
    if (m_pView) {
        // The view receives plain pointers to the canvas and to this editor; the destructor takes
        // them back before either is gone.
        m_pView->SetCanvas(m_pCanvas.get());
        m_pView->SetHost(this);
        m_pView->SetCanvasStyle();
    }
    // Without a panel the window is set up as for a Windows panel, though fEdge still comes out
    // false because it needs a panel to ask.
    const int iMode = m_pPanel ? m_pPanel->iGetMode() : kModeWindows;
    const DevType eType = m_pPanel ? m_pPanel->eGetDeviceType() : DT_PANEL;
    // The client edge of the Windows panels and pages whose window type has a frame of its own.
    const bool fEdge = iMode == kModeWindows && (eType == DT_PANEL || eType == DT_PAGE) && m_pPanel &&
                       !m_pPanel->fIs(kPropPanelStyle, 3) && !m_pPanel->fIs(kPropPanelStyle, 5) &&
                       !m_pPanel->fIs(kPropPanelStyle, 6);
    m_pCanvas->SetStyle(WS_BORDER, fEdge ? 1 : 0);
    m_pCanvas->ChangePosition(Point(0, 0));
    m_pCanvas->ChangeSize(Dimension(m_pWindow->CanvasRect().Width(), m_pWindow->CanvasRect().Height()));
    if (fIsTerminalPanel()) {
        // The window is handed a plain pointer to the brush, so the brush lives in a member, and
        // the destructor clears the background before the window goes.
        m_pBackBrush = std::make_unique<Brush>(BRUSH_BTNFACE);
        m_pWindow->ChangeBackground(m_pBackBrush.get());
    }
    m_pWindow->Show();
    m_pCanvas->Show();
    if (iMode == kModeWindows && eType == DT_REPORT && AppBackBrush) m_pWindow->ChangeBackground(AppBackBrush);
    m_pWindow->SetStyle(WS_CLIPCHILDREN, 1);
    ClearChanged();
    // Only terminal panels keep their window position between sessions. The destructor stores it
    // under the same section and key.
    if (fIsTerminalPanel()) RestoreWindowPosition(m_pWindow.get(), kSection, kDeviceKey);
    // Has to come before SetUpTerminalScrollBars(), as in the scroll bar command, where
    // DF_SHOW_SCROLLBARS is set first and the bars are set up after it.
    ReadDisplayFlags();
    if (m_pEditCanvas) m_pEditCanvas->SetUpTerminalScrollBars();
    SetDisplayFlag(DF_REFRESHING, 0);
}

JnWinDevEdit::~JnWinDevEdit()
{
    // The menu and palettes go while the editor is still whole: the element palette was given a
    // pointer to this editor, and the property palette one to a site that may be m_pOwnSite.
    m_pElemMenu.reset();
    m_pElemPalette.reset();
    m_pPropPalette.reset();
    // The view is detached only where it still points to this editor and this canvas, so a host or
    // canvas set since then by someone else is left in place.
    if (m_pView && m_pView->pkGetDevEdit() == this) m_pView->SetHost(nullptr);
    if (m_pView && m_pView->pkGetCanvas() == m_pCanvas.get()) m_pView->SetCanvas(nullptr);
    if (!m_pWindow) return;
    // The position is read from the window itself, so it is stored before the window is destroyed.
    if (fIsTerminalPanel()) StoreWindowPosition(m_pWindow.get(), kSection, kDeviceKey);
    // The setting counts as on when it is missing and is written back, which puts the key into the
    // profile. Its lowest bit decides: with 0 the display flags stored earlier stay as they were.
    const int iStore = GetDefault(kSection, "Store Settings", 1);
    SetDefault(kSection, "Store Settings", iStore);
    if (iStore & 1) StoreDisplayFlags();
    m_pWindow->Hide();
    m_pWindow->ChangeBackground(nullptr);
    // Cleared before the canvas is destroyed, so that window events arriving during the teardown
    // find no edit canvas and skip it. The canvas goes before the window that is its parent.
    m_pEditCanvas = nullptr;
    m_pCanvas.reset();
    m_pWindow.reset();
}

// A report in terminal mode is not a terminal panel: it gets neither the button face background
// nor a stored window position.
int JnWinDevEdit::fIsTerminalPanel() const
{
    return m_pPanel && m_pPanel->iGetMode() == kModeTerminal && m_pPanel->eGetDeviceType() == DT_PANEL;
}

// Each kind of layout has its own profile keys. Borders start on in terminal layouts and off in
// Windows ones. Apart from scroll bars, an option the kind has no key for is forced off, so no
// earlier value lingers. Since fReadFlag() writes back, reading also fills in the profile.
void JnWinDevEdit::ReadDisplayFlags()
{
    if (!m_pPanel) return;
    const bool fTerminal = m_pPanel->iGetMode() == kModeTerminal;
    const DevType eType = m_pPanel->eGetDeviceType();
    if (fTerminal && eType == DT_PANEL) {
        SetDisplayFlag(DF_SHOW_BORDERS, fReadFlag("NPT Panel Borders", 1));
        SetDisplayFlag(DF_MONOCHROME, fReadFlag("NPT Panel Mono", 0));
        SetDisplayFlag(DF_SHOW_REGIONS, fReadFlag("NPT Panel Regions", 0));
        SetDisplayFlag(DF_SHOW_SCROLLBARS, fReadFlag("NPT Panel Scroll Bars", 0));
    } else if (fTerminal) {
        SetDisplayFlag(DF_SHOW_BORDERS, fReadFlag("NPT Report Borders", 1));
        // The display flags are bits of one mask, so two of them can be cleared in one call.
        SetDisplayFlag(DF_SHOW_REGIONS | DF_MONOCHROME, 0);
    } else if (eType == DT_REPORT) {
        SetDisplayFlag(DF_SHOW_BORDERS, fReadFlag("WIN Report Borders", 0));
        SetDisplayFlag(DF_SHOW_REGIONS | DF_MONOCHROME, 0);
    } else {
        SetDisplayFlag(DF_SHOW_BORDERS, fReadFlag("WIN Panel Borders", 0));
        SetDisplayFlag(DF_SHOW_REGIONS, fReadFlag("WIN Panel Regions", 0));
        SetDisplayFlag(DF_MONOCHROME, 0);
    }
}

// Mirrors the branches and keys of ReadDisplayFlags(); an option added to one has to be added to
// the other or it won't survive a session. Options without a key for this kind of layout are not
// written, so the values of the other kinds stay untouched.
void JnWinDevEdit::StoreDisplayFlags()
{
    if (!m_pPanel) return;
    const bool fTerminal = m_pPanel->iGetMode() == kModeTerminal;
    const DevType eType = m_pPanel->eGetDeviceType();
    const int fBorders = fGetDisplayFlag(DF_SHOW_BORDERS);
    if (fTerminal && eType == DT_PANEL) {
        WriteFlag("NPT Panel Scroll Bars", fGetDisplayFlag(DF_SHOW_SCROLLBARS));
        WriteFlag("NPT Panel Borders", fBorders);
        WriteFlag("NPT Panel Mono", fGetDisplayFlag(DF_MONOCHROME));
        WriteFlag("NPT Panel Regions", fGetDisplayFlag(DF_SHOW_REGIONS));
    } else if (fTerminal) {
        WriteFlag("NPT Report Borders", fBorders);
    } else if (eType == DT_REPORT) {
        WriteFlag("WIN Report Borders", fBorders);
    } else {
        WriteFlag("WIN Panel Borders", fBorders);
        WriteFlag("WIN Panel Regions", fGetDisplayFlag(DF_SHOW_REGIONS));
    }
}

void JnWinDevEdit::ScrollBy(int dx, int dy)
{
    // The two offsets run in opposite senses although the window moves by both amounts: from zero,
    // a call with 5 and 10 leaves offsets of 5 and -10 and the window 5 to the right and 10 down.
    m_iOffsetX += dx;
    m_iOffsetY -= dy;
    if (m_pWindow) {
        const Point pos = m_pWindow->GetPosition();
        m_pWindow->ChangePosition(Point(pos.x() + dx, pos.y() + dy));
    }
}

// ---- Commands.

int JnWinDevEdit::fMenuCommand(MenuCommandEvt& evt)
{
    if (!m_pPanel) return 0;
    JnObj* pObj = m_pPanel->pobjGetPnlObj();
    // While fIsStored() is false for the object, every command is swallowed here, the canvas's
    // among them. The answer 1 reports it as handled.
    if (pObj && !pObj->fIsStored()) return 1;
    const int iId = evt.GetItemID();
    switch (iId) {
    case kCmdPnlShowBorders:
        // The flag changes even while loading; only the repaint and the placing of the window
        // elements are held back then.
        SetDisplayFlag(DF_SHOW_BORDERS, !fGetDisplayFlag(DF_SHOW_BORDERS));
        if (!m_fLoading && m_pView) {
            if (Window* pCanvas = m_pView->pkGetCanvas()) pCanvas->RePaint();
            m_pView->MoveWinElements();
        }
        return 1;
    case kCmdPnlMonochrome:
        SetDisplayFlag(DF_MONOCHROME, !fGetDisplayFlag(DF_MONOCHROME));
        SetDisplayFlag(DF_MONOCHROME_CHANGED, 1);
        if (!m_fLoading && m_pView) {
            if (Window* pCanvas = m_pView->pkGetCanvas()) pCanvas->RePaint();
            // With an edit canvas the refresh goes through it; the view redraws itself only when
            // there is none.
            if (m_pEditCanvas)
                m_pEditCanvas->ValidateAndRefresh();
            else
                m_pView->Redraw();
        }
        return 1;
    case kCmdPnlScrollBars:
        SetDisplayFlag(DF_SHOW_SCROLLBARS, !fGetDisplayFlag(DF_SHOW_SCROLLBARS));
        if (m_pEditCanvas) m_pEditCanvas->SetUpTerminalScrollBars();
        return 1;
    case kCmdRefresh: ReSyncPanel(); return 1;
    case kCmdPnlShowRegions:
        // The flag is left to the two methods. Setting it here first would make ShowRegions()
        // return at once without outlining anything.
        if (fGetDisplayFlag(DF_SHOW_REGIONS))
            HideRegions();
        else
            ShowRegions();
        return 1;
    case kCmdPnlPropertyPalette:
        // Shows the property palette (made on first use), or hides it (its state kept).
        // In tab mode the palettes stay away.
        if (m_pEditCanvas && m_pEditCanvas->fIsTabMode() && (!m_pPropPalette || m_pPropPalette->fIsHidden())) return 1;
        // A palette already on show passes the tab mode test above, so this command can still hide
        // it in that mode.
        if (!m_pPropPalette) {
            // CreatePropertyPalette() fills the palette without waking it, hence the WakeUp()
            // here.
            if (CreatePropertyPalette()) m_pPropPalette->WakeUp();
        } else if (m_pPropPalette->fIsHidden()) {
            m_pPropPalette->WakeUp();
        } else {
            m_pPropPalette->Sleep();
        }
        return 1;
    case kCmdPnlElementPalette:
        // Shows the element palette (made on first use), or hides it.
        if (m_pEditCanvas && m_pEditCanvas->fIsTabMode() && (!m_pElemPalette || m_pElemPalette->fIsHidden())) return 1;
        // Unlike its property counterpart, CreateElementPalette() wakes the palette itself.
        if (!m_pElemPalette)
            CreateElementPalette();
        else if (m_pElemPalette->fIsHidden())
            m_pElemPalette->WakeUp();
        else
            m_pElemPalette->Sleep();
        return 1;
    case kCmdPnlCreateEvent: CreateEvent(); return 1;
    case kCmdPnlUndo: {
        // A step left open that recorded nothing is no edit to take back.
        if (JnUndoStep* pOpen = m_pPanel->pkGetCurrentUndoStep(); pOpen && pOpen->rkGetOperations().empty())
            m_pPanel->DiscardUndoStep();
        // Tested after the discard above, since dropping the empty step can leave nothing to take
        // back.
        if (m_pPanel->fIsUndoListEmpty()) {
            RyGetModalService()->Beep();
            return 1;
        }
        // What the step touches, before it is replayed and dropped: a step that makes, deletes
        // or moves elements changes which window elements there are.
        std::vector<JnPnlElem*> touched;
        bool fElements = false;
        if (JnUndoStep* pStep = m_pPanel->pkGetCurrentUndoStep())
            for (const auto& pOp : pStep->rkGetOperations()) {
                fElements = fElements || dynamic_cast<JnOpPnlElem*>(pOp.get()) != nullptr;
                // An operation may have no element, so null can land in this list. The list is
                // followed only when no operation was a JnOpPnlElem; otherwise the window elements
                // are made anew and these pointers are left alone.
                touched.push_back(pOp->pkGetElement());
            }
        if (!m_pPanel->fUndo()) {
            // The panel empties its list when the model changed since the steps were made.
            if (m_pPanel->fIsUndoListEmpty() && pkRepoCallbacks()) pkRepoCallbacks()->ErrorLog(kMsgPnlUndoModelChanged);
            RyGetModalService()->Beep();
            return 1;
        }
        // Taking a step back alters the layout too, so it counts as a change like any other
        // command.
        MarkChanged();
        // The view shows the layout as it now stands: afresh, with nothing selected, when the
        // step took elements away or brought them back; otherwise the elements it changed.
        if (m_pView && fElements) {
            // The selection holds pointers to window elements that CreateWinElements() is about to
            // replace, so it is emptied first.
            if (m_pEditCanvas) m_pEditCanvas->ClearSelection();
            m_pView->CreateWinElements();
            m_pView->Redraw();
        } else if (m_pView) {
            // Elements without a window element in the view are passed over. One touched by
            // several operations is refreshed once for each of them.
            for (JnPnlElem* p : touched)
                if (JnWinPnlElem* pWin = p ? m_pView->pkFindWinElement(p) : nullptr) m_pView->RefreshWinElement(pWin);
        }
        RefreshPalettes();
        return 1;
    }
    // A nonzero answer from the wizard ends the command. With 0 the plain layout below runs
    // instead.
    case kCmdPnlDefaultLayout:
        if (fRunLayoutWizard()) return 1;
        [[fallthrough]];
    case kCmdPnlLayOut:
        // m_pPanel is known to be set here, so there is a target even when no current panel is
        // chosen.
        if (JnPnlElem* pCurrent = m_pCurrentPanel ? m_pCurrentPanel : m_pPanel) pCurrent->Layout(1, 0);
        MarkChanged();
        RefreshPalettes();
        return 1;
    case kCmdPnlReportPreview:
        if (m_pView) m_pView->ShowPreview();
        return 1;
    default: return m_pEditCanvas ? m_pEditCanvas->fCanvasCommand(evt) : 0;
    }
}

// Works out the marks from the current flags and palettes on each call, so nothing has to update
// the menu when an option changes.
void JnWinDevEdit::PrepareMenu(Menu* pMenu) const
{
    if (!pMenu) return;
    pMenu->CheckItem(kCmdPnlShowRegions, fGetDisplayFlag(DF_SHOW_REGIONS));
    pMenu->CheckItem(kCmdPnlShowBorders, fGetDisplayFlag(DF_SHOW_BORDERS));
    pMenu->CheckItem(kCmdPnlMonochrome, fGetDisplayFlag(DF_MONOCHROME));
    pMenu->CheckItem(kCmdPnlScrollBars, fGetDisplayFlag(DF_SHOW_SCROLLBARS));
    // The marks for palettes that were never made. The lines further down replace them once a
    // palette exists.
    pMenu->CheckItem(kCmdPnlPropertyPalette, 0);
    pMenu->CheckItem(kCmdPnlElementPalette, 0);
    // CreateEvent() looks for the same element, so the item is enabled just when the command has
    // somewhere to put an event.
    pMenu->EnableItem(kCmdPnlCreateEvent, pkEventsElement() != nullptr);
    pMenu->EnableItem(kCmdPnlElementPalette, m_pPanel != nullptr);
    pMenu->EnableItem(kCmdPnlPropertyPalette, m_pPanel != nullptr);
    if (m_pPropPalette) pMenu->CheckItem(kCmdPnlPropertyPalette, !m_pPropPalette->fIsHidden());
    if (m_pElemPalette) pMenu->CheckItem(kCmdPnlElementPalette, !m_pElemPalette->fIsHidden());
    // Tab mode is checked while on, and keeps the palettes away.
    const int fTabMode = m_pEditCanvas && m_pEditCanvas->fIsTabMode();
    pMenu->CheckItem(kCmdPnlTabMode, fTabMode);
    // Has to follow the EnableItem() calls above, which would switch both items on again.
    if (fTabMode) {
        pMenu->EnableItem(kCmdPnlElementPalette, 0);
        pMenu->EnableItem(kCmdPnlPropertyPalette, 0);
    }
}

void JnWinDevEdit::ReSyncPanel()
{
    if (!m_pPanel) return;
    // The answer is not looked at: the palettes are refreshed whether or not the panel reports a
    // change.
    m_pPanel->fReSync(0);
    RefreshPalettes();
}

namespace {
// The regions whose outline the option shows: every region of a terminal layout, the others'
// but subfile regions.
template <typename F> void ForEachOutlinedRegion(JnWinPnlElem* p, int fTerminal, F&& f)
{
    // The recursion goes on below elements that are passed over, so in a Windows layout a region
    // inside a subfile region still gets its outline although the subfile region itself doesn't.
    if (p->iGetElementType() == kTypeRegion && (fTerminal || !p->fIsSubfileRegion())) f(p);
    for (JnWinPnlElem* c : p->rkGetChildren()) ForEachOutlinedRegion(c, fTerminal, f);
}
} // namespace

void JnWinDevEdit::ShowRegions()
{
    // A second call does nothing, so markers already shown are not placed again.
    if (fGetDisplayFlag(DF_SHOW_REGIONS)) return;
    // The option is held twice, here for the editor and as D_SHOW_REGIONS on each region's window
    // element; both methods change the two together. Without a view only the editor's flag is set.
    SetDisplayFlag(DF_SHOW_REGIONS, 1);
    if (!m_pView) return;
    const int fTerminal = m_pPanel && m_pPanel->iGetMode() == kModeTerminal;
    for (JnWinPnlElem* p : m_pView->rkGetWinElements())
        ForEachOutlinedRegion(p, fTerminal, [](JnWinPnlElem* r) {
            r->SetDisplayFlags(r->iGetDisplayFlags() | JnWinPnlElem::D_SHOW_REGIONS);
            r->ShowMarker();
            r->PositionMarker();
        });
}

void JnWinDevEdit::HideRegions()
{
    // There is no early return as in ShowRegions(): clearing the bits and hiding the markers again
    // changes nothing.
    SetDisplayFlag(DF_SHOW_REGIONS, 0);
    if (!m_pView) return;
    const int fTerminal = m_pPanel && m_pPanel->iGetMode() == kModeTerminal;
    for (JnWinPnlElem* p : m_pView->rkGetWinElements())
        ForEachOutlinedRegion(p, fTerminal, [](JnWinPnlElem* r) {
            // Takes out this one bit and keeps the element's other display flags.
            r->SetDisplayFlags(r->iGetDisplayFlags() & ~JnWinPnlElem::D_SHOW_REGIONS);
            r->HideMarker();
        });
}

void JnWinDevEdit::RefreshPalettes()
{
    // Saved and put back rather than set to 0, because a caller may already hold the guard and
    // would lose it in the middle of its own work.
    const int fWasBusy = m_fBusy;
    m_fBusy = 1;
    // Placing the host can resize the window. With m_fBusy on, WindowResized() records no undo
    // step for that, and selection notices are ignored.
    if (m_pView) m_pView->PlaceHost();
    // The element palette's tree is read again from the layout, its selection kept where its
    // elements still are.
    if (m_pElemPalette) m_pElemPalette->ReSyncSelection();
    m_fBusy = fWasBusy;
    // A full refresh may follow an undo that took selected elements away: the palette starts
    // again from the shown panel.
    if (m_pPropPalette) m_pPropPalette->SelectElement(m_pCurrentPanel ? m_pCurrentPanel : m_pPanel, 0, 0);
}

void JnWinDevEdit::RefreshElement(JnPnlElem* pElem)
{
    if (!pElem) return;
    // While this flag is on, a resize set off by the test of the limits opens no undo step of its
    // own. The display is updated after it is off again.
    SetDisplayFlag(DF_REFRESHING, 1);
    pElem->TestListControlsValuesLimit();
    SetDisplayFlag(DF_REFRESHING, 0);
    RefreshElementDisplay(pElem);
}

void JnWinDevEdit::RefreshElementDisplay(JnPnlElem* pElem)
{
    if (!pElem) return;
    // A control under a default element takes the full refresh instead of the update of a single
    // element, and this also puts the property palette back on the shown panel.
    if (pElem->fIsClass(kElementClassControl) && fUnderDefault(pElem)) {
        RefreshPalettes();
        return;
    }
    const int fWasBusy = m_fBusy;
    m_fBusy = 1;
    // Runs under the guard, so a selection notice that the canvas sends in response does not come
    // back through SelectFromCanvas().
    if (m_pView) m_pView->ElementPropertyChanged(pElem);
    m_fBusy = fWasBusy;
}

// A change to the panel itself refreshes everything, a change to another element just that one.
// Null goes to RefreshElement(), which ignores it.
void JnWinDevEdit::NotifyObject(JnPnlElem* pElem)
{
    if (pElem && pElem->eGetType() == kTypePanel)
        RefreshPalettes();
    else
        RefreshElement(pElem);
}

void JnWinDevEdit::SelectFromCanvas(JnPnlElem* pElem, int iSelected)
{
    // Drops notices that this editor causes itself, such as those from SelectFromPalette() filling
    // the canvas selection. Without this the canvas and the palettes would keep answering each
    // other.
    if (m_fLoading || m_fBusy) return;
    m_strStatus = strStatusText(pElem, iSelected);
    ShowStatusText(m_pOwner, m_strStatus);
    std::vector<JnPnlElem*> elems;
    if (m_pEditCanvas)
        for (JnWinPnlElem* p : m_pEditCanvas->rkGetSelection())
            if (p && p->pkGetElement()) elems.push_back(p->pkGetElement());
    // With nothing selected on the canvas, pElem stands in for the selection, so the tree still
    // follows the element the notice is about.
    ShowInElementPalette(elems.empty() && pElem ? std::vector<JnPnlElem*>{pElem} : elems);
    if (!m_pPropPalette) return;
    // The palette takes the canvas's whole selection: a single element (or none) at once,
    // several as a fresh start and one addition each, the last one marked.
    if (elems.size() <= 1) {
        m_pPropPalette->SelectElement(elems.empty() ? pElem : elems.front(), 0, 0);
        return;
    }
    m_pPropPalette->SelectElement(nullptr, 0, 0);
    // For three elements this gives calls with (1, 0), (1, 0) and (1, 1) after the fresh start, so
    // only the last one carries the mark.
    for (size_t i = 0; i < elems.size(); ++i) m_pPropPalette->SelectElement(elems[i], 1, i + 1 == elems.size());
}

JnWinDlgPrpPalette* JnWinDevEdit::CreatePropertyPalette(JnPropPaletteSite* pSite)
{
    // An existing palette is returned as it is, and a site passed along with that call is not
    // used. Without a panel the answer is null.
    if (m_pPropPalette || !m_pPanel) return m_pPropPalette.get();
    if (!pSite) {
        // The palette gets the site as a plain pointer, so the editor's own one is kept in a
        // member. A site passed in by the caller has to outlive the palette.
        m_pOwnSite = std::make_unique<JnDevEditPaletteSite>(this);
        pSite = m_pOwnSite.get();
    }
    const DevType eType = m_pPanel->eGetDeviceType();
    const int iHelp = eType == DT_REPORT ? 1815 : eType == DT_PAGE ? 1895 : 1635;
    m_pPropPalette = std::make_unique<JnWinDlgPrpPalette>(pSite, iHelp, pszPropertyPaletteCaption(m_pPanel));
    m_pPropPalette->SetDevice(m_pPanel->pkGetDevice());
    // The palette starts on the whole panel and is left asleep; the caller wakes it.
    m_pPropPalette->SelectElement(m_pPanel, 0, 0);
    return m_pPropPalette.get();
}

JnPNLWinPalette* JnWinDevEdit::CreateElementPalette()
{
    if (!m_pPanel) return nullptr;
    if (!m_pElemPalette) {
        const DevType eType = m_pPanel->eGetDeviceType();
        const char* pszCaption = eType == DT_REPORT ? "Report Palette"
                                 : eType == DT_PAGE ? "Page Palette"
                                                    : "Panel Palette";
        const int iHelp = eType == DT_REPORT ? 1814 : eType == DT_PAGE ? 1894 : 1813;
        m_pElemPalette = std::make_unique<JnPNLWinPalette>(pszCaption, iHelp, this, m_pPanel);
    }
    // Runs for an existing palette as well, so calling this again brings a hidden one back.
    m_pElemPalette->WakeUp();
    return m_pElemPalette.get();
}

// The counterpart of SelectFromCanvas(): the palette's selection is put on the canvas, then into
// the status text and the property palette.
void JnWinDevEdit::SelectFromPalette(const std::vector<JnPnlElem*>& elems, JnPnlElem* pCurrent)
{
    if (m_fLoading || m_fBusy) return;
    if (m_pEditCanvas && m_pView) {
        // The canvas's own notices are not passed on: the palette's selection is the one shown.
        m_fBusy = 1;
        // The canvas selection is built up from nothing. An element without a window element can't
        // be selected there, but it still counts for the status text and still reaches the
        // property palette.
        m_pEditCanvas->ClearSelection();
        for (JnPnlElem* p : elems)
            if (JnWinPnlElem* pWin = m_pView->pkFindWinElement(p)) m_pEditCanvas->AddToSelection(pWin);
        // A plain 0 is enough here, since the test at the top has returned already if the guard
        // was on.
        m_fBusy = 0;
    }
    m_strStatus = strStatusText(pCurrent, static_cast<int>(elems.size()));
    ShowStatusText(m_pOwner, m_strStatus);
    if (!m_pPropPalette) return;
    if (elems.size() <= 1) {
        // With an empty selection the palette falls back to the current element, which may be
        // null.
        m_pPropPalette->SelectElement(elems.empty() ? pCurrent : elems.front(), 0, 0);
        return;
    }
    m_pPropPalette->SelectElement(nullptr, 0, 0);
    for (size_t i = 0; i < elems.size(); ++i) m_pPropPalette->SelectElement(elems[i], 1, i + 1 == elems.size());
}

void JnWinDevEdit::ShowInElementPalette(const std::vector<JnPnlElem*>& elems)
{
    if (!m_pElemPalette) return;
    // The palette's own selection notice is not passed back.
    const int fWasBusy = m_fBusy;
    m_fBusy = 1;
    m_pElemPalette->ShowSelection(elems);
    m_fBusy = fWasBusy;
}

// Finds the events element among the panel's direct children, the first one not deleted. Null also
// for a report, and for an object that can't be edited, which is what disables the menu item and
// CreateEvent().
JnPnlElem* JnWinDevEdit::pkEventsElement() const
{
    if (!m_pPanel || m_pPanel->eGetDeviceType() == DT_REPORT) return nullptr;
    if (JnObj* pObj = m_pPanel->pobjGetPnlObj(); pObj && !pObj->fCanEdit(0, 0)) return nullptr;
    for (JnPnlElem* p : m_pPanel->rkGetChildren())
        if (p->eGetType() == kTypeEvents && !p->fIsDeleted()) return p;
    return nullptr;
}

int JnWinDevEdit::CreateEvent()
{
    JnPnlElem* pEvents = pkEventsElement();
    if (!pEvents) return 0;
    // As the events element's context menu creates one: named through the dialog, one step.
    const int iBefore = pEvents->rkGetChildren().iGetLength();
    fElementCreationCommand(m_pCanvas.get(), kCmdPnlCreateChildFirst + kTypeEvent, pEvents, this);
    return pEvents->rkGetChildren().iGetLength() > iBefore;
}

void JnWinDevEdit::UpdateStatusText(JnPnlElem* pElem)
{
    // Without a canvas one element is assumed, and a selection of none is raised to 1 below, so
    // the text for pElem is built in both cases. With three selected the 3 is passed on and the
    // text is empty. The result is only stored, not shown.
    const int iSelected = m_pEditCanvas ? static_cast<int>(m_pEditCanvas->rkGetSelection().size()) : 1;
    m_strStatus = strStatusText(pElem, iSelected > 1 ? iSelected : 1);
}

int JnWinDevEdit::ElementMenuAt(JnPnlElem* pElem, const Point& ptScreen)
{
    if (!pElem || !m_pPanel) return 0;
    if (JnObj* pObj = m_pPanel->pobjGetPnlObj(); pObj && !pObj->fCanEdit(0, 0)) return 0;
    // Made on first use and kept; each call fills it again for the element at hand.
    if (!m_pElemMenu) m_pElemMenu = std::make_unique<JnPnlPopupMenu>();
    // The temporary pattern string lives until this call returns, so its characters are valid only
    // during the build.
    BuildElementMenu(pElem, m_pElemMenu.get(), strElementCreatePattern(m_pPanel, pElem).c_str(), this);
    // Gives the chosen command, or 0 when the menu was closed without a choice.
    const int iCommand = m_pElemMenu->pkGetMenu()->TrackPopup(nullptr, ptScreen);
    if (!iCommand) return 0;
    // The command is offered to the element's own commands first, then to the creation commands,
    // and last to the editor's general ones. The first to take it ends the search.
    if (ElementMenuCommand(iCommand, pElem, this)) return iCommand;
    if (fElementCreationCommand(m_pCanvas.get(), iCommand, pElem, this)) return iCommand;
    MenuCommandEvt evt(iCommand, 0);
    fMenuCommand(evt);
    return iCommand;
}

std::string JnWinDevEdit::strStatusText(JnPnlElem* pElem, int iSelected) const
{
    // Several selected elements have no common text, so the status line is emptied, as it is for
    // no element.
    if (!pElem || iSelected > 1) return {};
    char szName[1024] = "";
    pElem->pszGetName(szName, PN_PATH);
    std::string strName(szName);
    // Long paths are cut to 255 characters, which leaves room in the line for the state and the
    // position.
    if (strName.size() > 255) strName.resize(255);
    std::string strState;
    if (JnMetaData* pMeta = JnAppMetaData()) {
        // Looks up the name that belongs to the element's state number. A state not in the list
        // leaves the name empty.
        for (int i = 0; i < pMeta->ControlStates().Count(); ++i)
            if (pMeta->ControlStates().At(i)->iGetID() == pElem->iGetState())
                strState = pMeta->ControlStates().At(i)->pszGetName();
    }
    char szText[2048];
    // The resource text is a format taking three strings in this order: the name, the inherited
    // mark, which is empty for a base element, and the state. A changed resource has to keep that
    // order.
    std::snprintf(szText, sizeof szText, RyResText(kTxtPnlStatusElement), strName.c_str(),
                  pElem->fIsBase() ? "" : RyResText(kTxtPnlStatusInherited), strState.c_str());
    // Copied out because szText is used again for the position below.
    std::string strText(szText);
    JnPanel* pPanel = pElem->pkGetPanel();
    if (!pPanel) return strText;
    const DevType eType = pPanel->eGetDeviceType();
    // The panel itself gets no position here, and other layouts than these and terminal panels end
    // with the state.
    if (pPanel->iGetMode() == kModeWindows && (eType == DT_PANEL || eType == DT_PAGE) &&
        pElem->eGetType() != kTypePanel) {
        // The absolute position is derived from the element's place and its parents'.
        long x = 0, y = 0;
        std::string strPlace;
        // Both numbers must be read: "12,40" gives 12 and 40, while "12" alone falls back to the
        // stored pair, which is 0,0 when there is none.
        if (!pElem->fCopyPropertyStringValue(kPropAbsolutePosition, strPlace) ||
            std::sscanf(strPlace.c_str(), "%ld,%ld", &x, &y) != 2)
            std::tie(x, y) = ReadPair(pElem, kPropAbsolutePosition);
        std::snprintf(szText, sizeof szText, RyResText(kTxtPnlStatusAbsolute), static_cast<int>(x),
                      static_cast<int>(y));
        strText += szText;
    } else if (pPanel->iGetMode() == kModeTerminal && eType == DT_PANEL) {
        // Cells are counted from 0 in the layout and from 1 in the text, so a stored 0,4 is shown
        // as 1 and 5.
        const auto [x, y] = ReadPair(pElem, kPropPosition);
        std::snprintf(szText, sizeof szText, RyResText(kTxtPnlStatusCell), static_cast<int>(x + 1),
                      static_cast<int>(y + 1));
        strText += szText;
    }
    return strText;
}

// ---- Window events.

void JnWinDevEdit::WindowResized(ReSizeEvt* pEvt)
{
    // An open text edit is ended before the view moves or resizes what lies under it.
    if (m_pEditCanvas) m_pEditCanvas->EndTextEdit(0);
    // Only a resize from outside becomes a step that can be undone. One that comes from loading,
    // from a refresh or from the editor's own work under m_fBusy is left out.
    const int fStep = m_pPanel && !m_fLoading && !m_fBusy && !fGetDisplayFlag(DF_REFRESHING);
    if (fStep) m_pPanel->fBeginUndoStep();
    if (m_pView) m_pView->Resized(pEvt);
    // A resize that wrote nothing leaves no step.
    if (fStep && m_pPanel->fIsRecording()) {
        JnUndoStep* pStep = m_pPanel->pkGetCurrentUndoStep();
        if (pStep && pStep->rkGetOperations().empty())
            m_pPanel->DiscardUndoStep();
        else
            m_pPanel->EndUndoStep();
    }
}

// A move ends the text edit like a resize does but opens no undo step.
void JnWinDevEdit::WindowMoved()
{
    if (m_pEditCanvas) m_pEditCanvas->EndTextEdit(0);
    if (m_pView) m_pView->HostMoved();
}

// Answers for the frame actions the editor refuses; everything else gets iDefault back unchanged,
// so the caller decides what "not refused" looks like.
LRESULT JnWinDevEdit::iFrameAnswer(UINT uMsg, WPARAM wParam, LRESULT iDefault)
{
    if (uMsg == kWmSysCommand) {
        // Windows uses the low four bits of a system command for itself, so they are masked off
        // before the comparison: 0xF032 becomes 0xF030, which is SC_MAXIMIZE.
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_CLOSE:
        case SC_RESTORE: return 0;
        default: return iDefault;
        }
    }
    if (uMsg == kWmNcHitTest) {
        // Here iDefault is the hit test's own answer. The system menu, the size box and the frame
        // buttons become kHtError; a hit on the client area, 1, stays 1.
        switch (iDefault) {
        case kHtSysMenu:
        case kHtSize:
        case kHtMinButton:
        case kHtMaxButton:
        case kHtClose: return kHtError;
        default: return iDefault;
        }
    }
    return iDefault;
}

// ---- Drops

namespace {
// The designer's client point in the canvas: the editor's window and the canvas in it stand
// where they are placed (a child window under Qt has no frame or caption of its own).
bool fToCanvas(Window* pHost, Window* pCanvas, const Point& ptDesigner, Point& ptCanvas)
{
    if (!pHost || !pCanvas) return false;
    const Point host = pHost->GetPosition();
    const Point canvas = pCanvas->GetPosition();
    // With the window at 10,20 and the canvas at 0,0 in it, the designer's point 50,60 becomes
    // 40,40. The point is filled in even when the answer is false, so callers must look at the
    // answer first.
    ptCanvas = Point(ptDesigner.x() - host.x() - canvas.x(), ptDesigner.y() - host.y() - canvas.y());
    const Dimension size = pHost->GetSize();
    // The test is against the editor's window, not the canvas. Its right and bottom edges lie
    // outside: a window at 10 with a width of 100 takes x from 10 to 109.
    return ptDesigner.x() >= host.x() && ptDesigner.y() >= host.y() && ptDesigner.x() < host.x() + size.Width() &&
           ptDesigner.y() < host.y() + size.Height();
}
} // namespace

int JnWinDevEdit::fCanDropAt(const Point& ptDesigner, JnContainer<JnDragObject>& drags)
{
    Point pt;
    // A point outside the editor's window is refused before the canvas is asked.
    if (!m_pEditCanvas || !fToCanvas(m_pWindow.get(), m_pCanvas.get(), ptDesigner, pt)) return 0;
    return m_pEditCanvas->fCanDropAt(pt, drags);
}

int JnWinDevEdit::DropAt(const Point& ptDesigner, JnContainer<JnDragObject>& drags)
{
    Point pt;
    if (!m_pEditCanvas || !fToCanvas(m_pWindow.get(), m_pCanvas.get(), ptDesigner, pt)) return 0;
    const int fDone = m_pEditCanvas->DropAt(pt, drags);
    // The palettes are read again only after a drop that did something, since it can change which
    // elements there are.
    if (fDone) RefreshPalettes();
    return fDone;
}
