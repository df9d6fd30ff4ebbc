#include "panel/view/jnpnlview.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/win/jnwinpnlcommand.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/rygui/rybars.h"
#include "platform/rygui/rywindow.h"
#include "platform/rysysutil/ryzordermngr.h"
#include "repository/object/jnobj.h"
#include "tables/rypnpids.h"

#include <QWidget>

#include <algorithm>

namespace {
constexpr DWORD kWsDlgFrame = 0x00400000;
constexpr DWORD kWsOverlappedWindow = 0x00CF0000;
constexpr DWORD kWsExDlgModalFrame = 0x00000001;
constexpr DWORD kWsExWindowEdge = 0x00000100;
constexpr int kTypeStatusBar = 32;
constexpr int kTypeMenu = 24;
constexpr int kTypeMenuItem = 25;
constexpr int kTypeToolBar = 33;
constexpr int kTypeToolButton = 34;
constexpr int kTypeToolSeparator = 42;
} // namespace

JnPnlView::JnPnlView(JnPanel* pPanel, Window* pCanvas, JnWinDevEdit* pEditor) : JnWinPanel(pPanel, pCanvas, pEditor)
{
    SetZOrderMngr(pkMakeZOrderMngr());
}

JnPnlView::~JnPnlView()
{
    m_pCommand.reset();
    m_pStatusWnd = nullptr;
    m_pStatusBar.reset();
}

int JnPnlView::iGetCommandHeight() const { return m_pCommand ? m_pCommand->iGetHeight() : 0; }

void JnPnlView::UpdateCommandWindow()
{
    if (!m_pCommand) return;
    m_pCommand->Refresh();
    PlaceCanvasBelowCommand();
}

int JnPnlView::fIsPanelToolBarElement(JnPnlElem* pElem) const
{
    JnPnlElem* pPanel = pkGetCurrentPanel();
    if (!pElem || !pPanel) return 0;
    JnPnlElem* pBar =
        pElem->eGetType() == kTypeToolButton || pElem->eGetType() == kTypeToolSeparator ? pElem->pkGetParent() : pElem;
    return pBar && pBar->eGetType() == kTypeToolBar && pBar->pkGetParent() == pPanel;
}

JnWinPnlElem* JnPnlView::pkAddWinElement(JnPnlElem* pElem, JnWinPnlElem* pRegion)
{
    if (m_pCommand && fIsPanelToolBarElement(pElem)) return nullptr;
    return JnWinPanel::pkAddWinElement(pElem, pRegion);
}

void JnPnlView::PlaceCanvasBelowCommand()
{
    Window* pHost = pkGetHostWindow();
    QWidget* pCanvas = m_pCanvas ? m_pCanvas->Handle() : nullptr;
    if (!pHost || !pHost->Handle() || !pCanvas || pCanvas == pHost->Handle()) return;
    const int y = iGetCommandHeight();
    const int cy = pHost->Handle()->height() - y - iGetStatusBarHeight();
    pCanvas->setGeometry(0, y, pHost->Handle()->width(), std::max(0, cy));
}

int JnPnlView::ElementPropertyChanged(JnPnlElem* pElem)
{
    if (!pElem) return 0;
    Window* pHost = pkGetHostWindow();
    const bool fPanel = pElem == pkGetCurrentPanel();
    DWORD dwStyle = 0, dwStyleEx = 0;
    if (fPanel) {
        PlaceHost();
        if (pHost) dwStyle = pHost->GetStyle(), dwStyleEx = pHost->GetStyleEx();
        UpdateHostStyle();
    }
    if (!fPanel) {
        if (JnWinPnlElem* p = pkFindWinElement(pElem)) {
            RefreshWinElement(p);
        } else if (!pkAddWinElement(pElem, nullptr)) {
            const int eType = pElem->eGetType();
            if (eType == kTypeMenu || eType == kTypeStatusBar) Redraw();
            if (eType == kTypeStatusBar) UpdateStatusBar();
            // The command window shows the menu bar and the tool bars.
            if (m_pCommand && (eType == kTypeMenu || eType == kTypeMenuItem)) m_pCommand->ReloadMenu();
            if (m_pCommand && (eType == kTypeToolBar || eType == kTypeToolButton || eType == kTypeToolSeparator))
                m_pCommand->LoadToolbar();
            if (m_pCommand && (eType == kTypeMenu || eType == kTypeMenuItem || eType == kTypeToolBar ||
                               eType == kTypeToolButton || eType == kTypeToolSeparator)) {
                m_pCommand->Arrange();
                PlaceCanvasBelowCommand();
            }
        }
        return 1;
    }
    if (pHost && (pHost->GetStyle() != dwStyle || pHost->GetStyleEx() != dwStyleEx)) {
        // The frame is laid again for the new style: one pixel higher, then back.
        const Dimension size = pHost->GetSize();
        pHost->ChangeSize(Dimension(size.Width(), size.Height() + 1));
        pHost->ChangeSize(size);
    } else if (m_pCanvas && m_pCanvas->CanvasHandle()) {
        m_pCanvas->CanvasHandle()->update();
    }
    UpdateStatusBar();
    return 1;
}

void JnPnlView::UpdateCaption()
{
    Window* pHost = pkGetHostWindow();
    JnPnlElem* pPanel = pkGetCurrentPanel();
    if (!pHost || !pPanel) return;
    std::string strCaption = pPanel->ReadText(kPropText);
    if (strCaption.empty() && m_pPanel && m_pPanel->pobjGetPnlObj())
        strCaption = m_pPanel->pobjGetPnlObj()->pszGetName();
    pHost->SetCaption(strCaption.c_str());
}

void JnPnlView::UpdateHostStyle()
{
    Window* pHost = pkGetHostWindow();
    JnPnlElem* pPanel = pkGetCurrentPanel();
    if (!pHost || !pPanel) return;
    const bool fChild = pPanel->fIs(kPropPanelStyle, 6);
    const DWORD dwComputed = dwGetWindowStyle(pPanel);
    DWORD dwStyle = pHost->GetStyle();
    DWORD dwStyleEx = pHost->GetStyleEx();
    const DWORD dwCopied = WS_THICKFRAME | WS_SYSMENU | WS_MAXIMIZEBOX | WS_MINIMIZEBOX;
    dwStyle = (dwStyle & ~dwCopied) | (dwComputed & dwCopied);
    dwStyleEx = (dwStyleEx & ~kWsExDlgModalFrame) | ((dwComputed & 1) ? kWsExDlgModalFrame : 0);
    // The designed window's system menu is not the host's.
    dwStyle &= ~WS_SYSMENU;
    if (fChild) {
        dwStyle &= ~kWsOverlappedWindow;
        dwStyle |= (dwComputed & ~(WS_CLIPCHILDREN | kWsOverlappedWindow)) | WS_CLIPCHILDREN | WS_THICKFRAME;
        dwStyleEx &= ~(kWsExDlgModalFrame | kWsExWindowEdge);
    } else {
        dwStyle |= dwComputed | WS_CLIPCHILDREN | WS_BORDER | kWsDlgFrame | WS_THICKFRAME;
        dwStyle &= ~WS_SYSMENU;
    }
    pHost->SetStyle(~dwStyle & ~WS_VISIBLE & ~WS_DISABLED, 0);
    pHost->SetStyle(dwStyle & ~WS_VISIBLE & ~WS_DISABLED, 1);
    pHost->SetStyleEx(~dwStyleEx, 0);
    pHost->SetStyleEx(dwStyleEx, 1);
}

void JnPnlView::UpdateStatusBar()
{
    Window* pHost = pkGetHostWindow();
    JnPnlElem* pPanel = pkGetCurrentPanel();
    const bool fShow = pHost && pPanel && fHasDisplayedElement(kTypeStatusBar) && !pPanel->fIs(kPropPanelStyle, 3) &&
                       !pPanel->fIs(kPropPanelStyle, 5) && !pPanel->fIs(kPropPanelStyle, 6);
    if (!fShow) {
        m_pStatusWnd = nullptr;
        m_pStatusBar.reset();
        return;
    }
    if (m_pStatusBar) return;
    static const unsigned kPanes[] = {kPaneMessage, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    m_pStatusBar = std::make_unique<StatusBar>(pHost, CvID(kStatusBarId), kPanes, 4);
    m_pStatusWnd = m_pStatusBar.get();
    PlaceStatusBar();
}

void JnPnlView::PlaceStatusBar()
{
    Window* pHost = pkGetHostWindow();
    QWidget* pBar = m_pStatusBar ? m_pStatusBar->Handle() : nullptr;
    if (!pHost || !pBar || !pHost->Handle()) return;
    // A host that is a frame lays its bar out itself; another host gets it at its bottom.
    if (pBar->parentWidget() && pBar->parentWidget() == pHost->Handle() &&
        pBar->window() == pHost->Handle()->window() && pHost->Handle()->isWindow() &&
        pBar->parentWidget()->inherits("QMainWindow"))
        return;
    if (pBar->parentWidget() != pHost->Handle()) pBar->setParent(pHost->Handle());
    const int cy = iStatusBarHeight();
    pBar->setGeometry(0, pHost->Handle()->height() - cy, pHost->Handle()->width(), cy);
    pBar->show();
    pBar->raise();
}

int JnPnlView::iStatusBarHeight() const
{
    QWidget* pBar = m_pStatusBar ? m_pStatusBar->Handle() : nullptr;
    return pBar ? pBar->sizeHint().height() : 0;
}

void JnPnlView::Show()
{
    UpdateHostStyle();
    if (!m_pCommand && pkGetHostWindow()) {
        m_pCommand = std::make_unique<JnWinPnlCommand>(this);
        m_pCommand->Refresh();
        // The panel's tool bars move from the canvas into the command window.
        if (JnPnlElem* pPanel = pkGetCurrentPanel())
            for (JnPnlElem* p : pPanel->rkGetChildren())
                if (fIsPanelToolBarElement(p))
                    if (JnWinPnlElem* pWin = pkFindWinElement(p)) DeleteWinElement(pWin);
    }
    UpdateStatusBar();
    PlaceHost();
    Window* pHost = pkGetHostWindow();
    if (pHost) {
        // The frame only: the command window and the status bar are in the client area and
        // counted below.
        const int iNonClient = pHost->GetSize().Height() - pHost->CanvasRect().Height();
        int iClient = m_pCanvas ? m_pCanvas->CanvasRect().Height() : 0;
        if (JnPnlElem* pPanel = pkGetCurrentPanel()) {
            std::unique_ptr<JnStoreValue> pValue = pPanel->ReadValue(kPropClientHeight);
            if (pValue && m_pPanel)
                iClient = JnPnlDevice::iConvert(static_cast<int>(pValue->lGetValue()), false, pPanel->eGetType(),
                                                m_pPanel->dimGetCellSize(), PU_PIXELS, m_pPanel->iGetUnits());
        }
        if (m_pCommand) m_pCommand->Refresh();
        const int cy = iNonClient + iGetCommandHeight() + iGetStatusBarHeight() + iClient;
        pHost->ChangeSize(Dimension(pHost->GetSize().Width(), cy));
    }
    if (m_pCanvas && m_pCanvas->CanvasHandle()) m_pCanvas->CanvasHandle()->update();
    PlaceHost();
    PlaceStatusBar();
    if (m_pCommand) PlaceCanvasBelowCommand();
}

void JnPnlView::FitCanvas(int h)
{
    Window* pHost = pkGetHostWindow();
    JnPnlElem* pPanel = pkGetCurrentPanel();
    if (!pHost || !pPanel || !m_pPanel) return;
    if (m_pCommand) {
        m_pCommand->Arrange();
        h -= iGetCommandHeight();
    }
    UpdateStatusBar();
    if (m_pCanvas) {
        if (m_pStatusBar) {
            PlaceStatusBar();
            h -= iGetStatusBarHeight();
        }
        // The host lays out no canvas of its own: it takes the client area above the bars.
        if (QWidget* pCanvas = m_pCanvas->Handle(); pCanvas && pHost->Handle() && pCanvas != pHost->Handle())
            pCanvas->setGeometry(0, iGetCommandHeight(), pHost->Handle()->width(), std::max(0, h));
    }
    const int iStored = JnPnlDevice::iConvert(h, false, pPanel->eGetType(), m_pPanel->dimGetCellSize(),
                                              m_pPanel->iGetUnits(), PU_PIXELS);
    std::unique_ptr<JnStoreValue> pOld = pPanel->ReadValue(kPropClientHeight);
    if (!pOld || pOld->lGetValue() != iStored) pPanel->fSetPropertyValue(kPropClientHeight, static_cast<LONG>(iStored));
    if (!m_pEditor->fIsBusy()) HostResized();
}

void JnPnlView::HostResized()
{
    Window* pHost = pkGetHostWindow();
    if (!pHost || m_pEditor->fIsBusy() || m_pEditor->fIsLoading()) return;
    int cx = 0, cy = 0;
    fReadPanelPixels(kPropSize, cx, cy);
    const Dimension size = pHost->GetSize();
    if (size.Width() == cx && size.Height() == cy) return;
    SetPanelPixels(kPropSize, size.Width(), size.Height());
    m_pEditor->LayoutChanged();
}

void JnPnlView::Resized(ReSizeEvt* pEvt)
{
    if (pEvt && pEvt->GetHeight() != 0) FitCanvas(pEvt->GetHeight());
}
