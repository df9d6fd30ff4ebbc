// The command window of a Windows panel's view.
#include "panel/win/jnwinpnlcommand.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpanel.h"

#include "platform/rygui/rydraw.h"
#include "platform/rygui/ryqt.h"
#include "platform/ryguicore/rygdi.h"
#include "tables/rypnpids.h"
#include "winbase/main/rywinbasecallbacks.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {
// These stay plain ints: they are cast to PElemType to look an element up, and compared directly
// with what eGetType answers.
constexpr int kTypeMenuBar = 24;
constexpr int kTypeToolBar = 33;
constexpr int kTypeToolButton = 34;
constexpr int kTypeSeparator = 42;
// The tool bar's style bit the command window adds.
constexpr LRESULT kToolStyleAdded = 0x10;
constexpr UINT kMsgGetToolStyle = 1151;
constexpr UINT kMsgSetToolStyle = 1152;

QColor QtColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The panel's element of the type when the display filter passes it.
JnPnlElem* DisplayedElement(JnPnlElem* pPanel, int eType)
{
    JnPnlElem* pElem = pPanel ? pPanel->pkGetElementByType(static_cast<PElemType>(eType)) : nullptr;
    JnPnlFilterDisplay filter(-1, 1, 1);
    // A null panel, a panel without such an element and an element the filter rejects all end as
    // null, so callers need one test only.
    return pElem && filter.fIsValid(pElem) ? pElem : nullptr;
}

// A flag property that is on, or unset (the display filter's reading of 32).
int fOn(JnPnlElem* pElem, int iPropId)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
    return !p || p->lGetValue() != 0;
}
} // namespace

JnWinPnlCommand::JnWinPnlCommand(JnWinPanel* pView) : RyChildAppWindow(nullptr, Rectangle(0, 0, 0, 0)), m_pView(pView)
{
    Window* pHost = m_pView ? m_pView->pkGetHostWindow() : nullptr;
    if (QWidget* pWidget = Handle()) {
        pWidget->hide();
        // The base class was given no parent, so the widget is attached to the host here. Qt
        // leaves a widget hidden after setParent, and Arrange is what shows it.
        if (pHost && pHost->Handle()) pWidget->setParent(pHost->Handle());
        pWidget->setFocusPolicy(Qt::NoFocus);
    }
}

// The destructor is defined here because the header only forward declares JnWCOToolBar, and the
// unique_ptr needs the complete type to delete it.
JnWinPnlCommand::~JnWinPnlCommand()
{
    m_menuTexts.clear();
    DeleteToolbar();
}

int JnWinPnlCommand::Refresh()
{
    // The order matters: Arrange takes its heights from m_pMenuBar and m_pToolBar, which the two
    // loads before it set or clear.
    ReloadMenu();
    LoadToolbar();
    Arrange();
    RePaint();
    return 1;
}

void JnWinPnlCommand::ReloadMenu()
{
    // Cleared before the lookup, so a panel without a displayed menu bar does not keep the texts
    // of an earlier one.
    m_menuTexts.clear();
    m_pMenuBar = DisplayedElement(m_pView ? m_pView->pkGetCurrentPanel() : nullptr, kTypeMenuBar);
    if (m_pMenuBar) {
        JnContainer<JnPnlElem> items;
        m_pMenuBar->pkGetAllElements(items);
        for (JnPnlElem* p : items) m_menuTexts.push_back(p->ReadText(kPropText));
    }
    RePaint();
}

void JnWinPnlCommand::LoadToolbar()
{
    JnPanel* pPanel = m_pView ? m_pView->pkGetPanel() : nullptr;
    if (!pPanel) return;
    // The walk is made under the display filter; the panel's own filter is put back after.
    JnPnlFilter* pPrevious = pPanel->pkGetCurrentFilter();
    // From here to the end there must be no early return, or the panel would keep this filter.
    pPanel->fSetCurrentFilter(2);
    m_pToolBarElem = DisplayedElement(m_pView->pkGetCurrentPanel(), kTypeToolBar);
    if (m_pToolBarElem) {
        if (!m_pToolBar) {
            auto pBar = std::make_unique<JnWCOToolBar>();
            // The control becomes the member only when both the creation and its window succeed.
            // Otherwise the local pointer deletes it, m_pToolBar stays null and the next load
            // tries again.
            if (pBar->fCreate(Handle(), nullptr, GetWidgetsClassName(WID_TOOL), "", 0, 0, 0, kToolWidth, kToolHeight,
                              nullptr) &&
                pBar->hGetWindow())
                m_pToolBar = std::move(pBar);
        }
        if (m_pToolBar) {
            FillToolbar();
            const LRESULT lStyle = m_pToolBar->lSendMessage(kMsgGetToolStyle, 0, 0);
            // The style is read first and written back with the added bit, so the other bits
            // survive: 0x800 becomes 0x810.
            m_pToolBar->lSendMessage(kMsgSetToolStyle, 0, lStyle | kToolStyleAdded);
            m_pToolBar->ShowAll();
        }
    } else {
        DeleteToolbar();
    }
    pPanel->SetCurrentFilter(pPrevious);
}

void JnWinPnlCommand::FillToolbar()
{
    JnPanel* pPanel = m_pView->pkGetPanel();
    // An existing control is reused between loads, so its old buttons must go before the new ones
    // are added.
    m_pToolBar->ClearButtons();
    std::vector<JnToolbarGroup> groups;
    pPanel->GetToolbarList(groups);
    JnPnlFilterUserVisible visible;
    for (size_t i = 0; i < groups.size(); ++i) {
        // The separator stands between groups: three groups give two of them, none before the
        // first. It is added even when the group then contributes no buttons.
        if (i > 0) m_pToolBar->AddSeparator();
        for (JnPnlElem* pBar : groups[i].elems) {
            JnPEIterator it(pBar->rkGetChildren(), &visible);
            while (it.Walk()) {
                JnPnlElem* p = it.Data();
                if (p->eGetType() == kTypeToolButton && fOn(p, kPropPresent) && fOn(p, kPropVisible) && p->fIsValid())
                    m_pToolBar->AddButton(p->ReadText(kPropElementName).c_str());
                else if (p->eGetType() == kTypeSeparator && fOn(p, kPropPresent))
                    m_pToolBar->AddSeparator();
            }
        }
    }
}

void JnWinPnlCommand::DeleteToolbar()
{
    if (!m_pToolBar) return;
    m_pToolBar->ClearButtons();
    m_pToolBar.reset();
}

// Looks the elements up without the display filter, so a bar that is present but filtered out
// still counts here, though m_pMenuBar is null for it.
int JnWinPnlCommand::fHasMenuOrToolBar() const
{
    JnPnlElem* pPanel = m_pView ? m_pView->pkGetCurrentPanel() : nullptr;
    return pPanel && (pPanel->pkGetElementByType(static_cast<PElemType>(kTypeMenuBar)) ||
                      pPanel->pkGetElementByType(static_cast<PElemType>(kTypeToolBar)));
}

int JnWinPnlCommand::fHiddenByKind() const
{
    JnPnlElem* pPanel = m_pView ? m_pView->pkGetCurrentPanel() : nullptr;
    // The first test also guards the others: it is true only with a current panel, so pPanel is
    // not null when fIs is called.
    return fHasMenuOrToolBar() &&
           (pPanel->fIs(kPropPanelStyle, 3) || pPanel->fIs(kPropPanelStyle, 5) || pPanel->fIs(kPropPanelStyle, 6));
}

int JnWinPnlCommand::iGetMenuHeight() const { return m_pMenuBar ? GetSystemMetrics(SM_CYMENU) : 0; }

void JnWinPnlCommand::Arrange()
{
    QWidget* pWidget = Handle();
    if (!pWidget) return;
    if (fHiddenByKind()) {
        pWidget->hide();
        return;
    }
    const int cyMenu = iGetMenuHeight();
    const int cyTool = m_pToolBar ? m_pToolBar->dimGetSize().Height() : 0;
    Window* pCanvas = m_pView ? m_pView->pkGetCanvas() : nullptr;
    Window* pHost = m_pView ? m_pView->pkGetHostWindow() : nullptr;
    int cx = pCanvas && pCanvas->Handle() ? pCanvas->Handle()->width() : 0;
    // The strip takes the wider of canvas and host: 640 and 500 give 640. With neither it is 0
    // wide.
    if (pHost && pHost->Handle()) cx = std::max(cx, pHost->Handle()->width());
    pWidget->setGeometry(0, 0, cx, cyMenu + cyTool);
    if (m_pToolBar) {
        // The tool bar starts where the menu strip ends. With a menu height of 20 and a tool bar
        // height of 30 the window is 50 high and the tool bar sits at y = 20.
        m_pToolBar->ptMove(0, cyMenu);
        m_pToolBar->dimResize(cx, cyTool);
    }
    pWidget->show();
    pWidget->raise();
}

int JnWinPnlCommand::iGetHeight()
{
    if (fHiddenByKind() || !fHasMenuOrToolBar()) return 0;
    // This is the height Arrange last set, so a caller needs Arrange to have run since the bars
    // changed.
    return Handle() ? Handle()->height() : 0;
}

void JnWinPnlCommand::Expose(ExposeEvt&)
{
    if (!m_pMenuBar) return;
    std::unique_ptr<RyDC> pDC = GetCanvasDC();
    if (!pDC) return;
    QPainter& painter = pDC->Painter();
    const int cyMenu = iGetMenuHeight();
    painter.fillRect(0, 0, CanvasRect().Width(), cyMenu, QtColour(GetSysColor(COLOR_MENU)));
    painter.setFont(QApplication::font("QMenuBar"));
    painter.setPen(QtColour(GetSysColor(COLOR_MENUTEXT)));
    const QFontMetrics metrics(painter.font());
    int x = 0;
    for (const std::string& str : m_menuTexts) {
        // A mnemonic's ampersand is not drawn; "&&" is one.
        QString text = RyQString(str);
        // The pairs are parked as a control character first, or the removal of single ampersands
        // would take them too: "Save && E&xit" ends as "Save & Exit".
        text.replace("&&", QChar(0x1));
        text.remove('&');
        text.replace(QChar(0x1), "&");
        // Each text has 8 pixels on both sides, so neighbours are 16 apart: a first text 40 wide
        // starts at 8 and the second at 64.
        x += 8;
        painter.drawText(x, 1, metrics.horizontalAdvance(text) + 1, cyMenu - 1, Qt::AlignLeft | Qt::AlignTop, text);
        x += metrics.horizontalAdvance(text) + 8;
    }
}
