// Application windows on QMainWindow, the MDI frame on QMdiArea, MDI children in
// sub-windows, child windows on a parent's canvas.
#include "platform/rygui/ryframe.h"

#include "platform/rygui/rybridge.h"
#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryqt.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <utility>

namespace {
// Finds the top-level window around the parent's widget, so a parent that sits deep inside another
// window still yields the whole window as Qt parent. The result is null without a parent or when
// the parent has no widget.
QWidget* ParentWindowWidget(Window* pParent)
{
    QWidget* w = pParent ? pParent->Handle() : nullptr;
    return w ? w->window() : nullptr;
}

// A canvas with room for its scroll bars.
QWidget* MakeHolder(Window* pOwner, QWidget* pParent, QWidget** ppCanvas)
{
    auto* pHolder = new QWidget(pParent);
    auto* pGrid = new QGridLayout(pHolder);
    pGrid->setContentsMargins(0, 0, 0, 0);
    pGrid->setSpacing(0);
    auto* pCanvas = new RyBridge<QWidget>(pOwner, RY_ROLE_CANVAS, pHolder);
    pCanvas->setFocusPolicy(Qt::StrongFocus);
    pCanvas->setMouseTracking(true);
    pCanvas->setAutoFillBackground(true);
    // The automatic background fill paints with the Window colour role, so that role takes the
    // Base colour and the canvas looks like a document area rather than a dialog face.
    QPalette pal = pCanvas->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    pCanvas->setPalette(pal);
    // The canvas takes cell (0, 0); row 1 and column 1 stay free for the scroll bars and take no
    // space while they are empty.
    pGrid->addWidget(pCanvas, 0, 0);
    *ppCanvas = pCanvas;
    return pHolder;
}

// Notes where an MDI child is while it is neither minimised nor maximised: a sub-window
// keeps no normal geometry of its own that can be read.
class NormalPlaceKeeper : public QObject {
public:
    // The sub-window is the QObject parent, so the keeper is deleted with it. The rectangle is
    // only borrowed and must stay valid as long as the sub-window lives.
    NormalPlaceKeeper(QMdiSubWindow* pSub, RECT* pNormal) : QObject(pSub), m_pSub(pSub), m_pNormal(pNormal) {}

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if ((pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Resize) && !m_pSub->isMinimized() &&
            !m_pSub->isMaximized()) {
            // RECT edges are exclusive, while QRect::right() and bottom() name the last pixel
            // inside, hence left plus width. A sub-window at (10, 20) of 400 by 300 gives {10, 20,
            // 410, 320}, where right() would give 409.
            QRect r = m_pSub->geometry();
            *m_pNormal = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        }
        // The event is only observed; returning true would keep it from the sub-window.
        return false;
    }

private:
    QMdiSubWindow* m_pSub;
    RECT* m_pNormal;
};
} // namespace

AppWindow::AppWindow(Window* pParent)
{
    auto* pMain = new RyBridge<QMainWindow>(this, RY_ROLE_TOP, ParentWindowWidget(pParent));
    if (pParent) pMain->setWindowFlag(Qt::Window, true);
    QWidget* pCanvas = nullptr;
    m_pHolder = MakeHolder(this, pMain, &pCanvas);
    pMain->setCentralWidget(m_pHolder);
    AttachWidgets(pMain, pCanvas, pParent);
}

// For windows that fill the central area themselves, as the MDI frame does with its QMdiArea. No
// holder is made and the canvas is null.
AppWindow::AppWindow(Window* pParent, NoCanvas)
{
    auto* pMain = new RyBridge<QMainWindow>(this, RY_ROLE_TOP, ParentWindowWidget(pParent));
    AttachWidgets(pMain, nullptr, pParent);
}

AppWindow::~AppWindow() = default;

QMainWindow* AppWindow::MainWindow() const { return qobject_cast<QMainWindow*>(Handle()); }

// The bar shows the same QAction objects as the menu, so a changed text, check or enabled state
// appears in both at once. Top-level items added to the menu later appear only after another call.
// A null menu leaves the bar empty.
void AppWindow::ShowMenuBar(Menu* pMenu)
{
    QMainWindow* pMain = MainWindow();
    if (!pMain) return;
    QMenuBar* pBar = pMain->menuBar();
    pBar->clear();
    if (pMenu)
        for (QAction* pAction : pMenu->Handle()->actions()) pBar->addAction(pAction);
}

Menu* AppWindow::ChangeMenu(Menu* pMenu)
{
    Menu* pOld = Window::ChangeMenu(pMenu);
    ShowMenuBar(pMenu);
    return pOld;
}

void AppWindow::SetFlag(Qt::WindowType eFlag, int fOn)
{
    QWidget* w = Handle();
    if (!w) return;
    // Qt hides a widget when its window flags change, so the visibility is noted first and a
    // window that was showing is shown again.
    bool fVisible = w->isVisible();
    w->setWindowFlag(eFlag, fOn != 0);
    if (fVisible) w->show();
}

void AppWindow::EnableSysMenu(int fOn) { SetFlag(Qt::WindowSystemMenuHint, fOn); }
// The sense is inverted because the Qt flag means "no frame": fOn = 1 clears it, fOn = 0 sets it.
void AppWindow::EnableBorder(int fOn) { SetFlag(Qt::FramelessWindowHint, !fOn); }
void AppWindow::EnableMaxBox(int fOn) { SetFlag(Qt::WindowMaximizeButtonHint, fOn); }
void AppWindow::EnableMinBox(int fOn) { SetFlag(Qt::WindowMinimizeButtonHint, fOn); }

void AppWindow::Maximize()
{
    if (Handle()) Handle()->showMaximized();
}
void AppWindow::Minimize()
{
    if (Handle()) Handle()->showMinimized();
}
void AppWindow::Restore()
{
    if (Handle()) Handle()->showNormal();
}

// ---- the MDI frame ----

RyShellWindow::RyShellWindow() : AppWindow(nullptr, NoCanvas{})
{
    m_pArea = new QMdiArea(MainWindow());
    m_pArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MainWindow()->setCentralWidget(m_pArea);
    // The signal also comes with a null sub-window when none is active any more; ChildActivated
    // then falls back to the frame's own menu.
    QObject::connect(m_pArea, &QMdiArea::subWindowActivated, m_pArea,
                     [this](QMdiSubWindow* pSub) { ChildActivated(pSub); });
}

RyShellWindow::~RyShellWindow()
{
    // Children that outlive the frame lose it, and their widgets go with the frame's.
    for (RyMDIChildAppWindow* pChild : m_children) pChild->m_pShell = nullptr;
    // Done in this body while m_children still exists, because an activation signal sent during
    // the teardown would reach ChildActivated, which walks that list.
    DestroyWidgets();
}

Menu* RyShellWindow::ChangeMenu(Menu* pMenu)
{
    Menu* pOld = m_pOwnMenu;
    // The old menu is released only if it still belongs to this frame; one already handed to
    // another window keeps its new owner. Releasing comes before the new owner is set, so passing
    // the current menu again leaves it owned.
    if (pOld && pOld->Owner() == this) pOld->SetOwner(nullptr);
    m_pOwnMenu = pMenu;
    if (pMenu) pMenu->SetOwner(this);
    // The base version is called directly: AppWindow::ChangeMenu would put this menu on the bar
    // even while the active child shows its own. ShowActiveMenu makes that choice.
    Window::ChangeMenu(pMenu);
    ShowActiveMenu();
    return pOld;
}

void RyShellWindow::ShowActiveMenu()
{
    // The active child's menu takes precedence; the frame's own menu shows when no child is active
    // or the active one has none.
    Menu* pChildMenu = m_pActive ? m_pActive->GetMenu() : nullptr;
    Menu* pShown = pChildMenu ? pChildMenu : m_pOwnMenu;
    ShowMenuBar(pShown);
    // GetAutoUpdate gives the position of the submenu that lists the children; a negative value
    // means there is no such submenu.
    Menu* pWindowMenu = pShown && pShown->GetAutoUpdate() >= 0 ? pShown->GetSubMenu(pShown->GetAutoUpdate()) : nullptr;
    // The property marks a submenu that is already connected. This method runs at each change of
    // the active child, and without the mark every run would add one more connection.
    if (!pWindowMenu || pWindowMenu->Handle()->property("ryWindowList").toBool()) return;
    pWindowMenu->Handle()->setProperty("ryWindowList", true);
    QMenu* pQMenu = pWindowMenu->Handle();
    QObject::connect(pQMenu, &QMenu::aboutToShow, pQMenu, [this, pQMenu] { ListChildren(pQMenu); });
}

void RyShellWindow::ListChildren(QMenu* pMenu)
{
    // actions() returns a copy of the list, so deleting an action, which also takes it out of the
    // menu, does not disturb the loop. Only items marked by an earlier run go; the menu's own
    // items stay.
    for (QAction* pAction : pMenu->actions())
        if (pAction->property("ryChildItem").toBool()) delete pAction;
    int iNumber = 0;
    for (RyMDIChildAppWindow* pChild : m_children) {
        // The separator is added before the first child only, so a frame without children gets no
        // stray line.
        QAction* pAction = iNumber == 0 ? pMenu->addSeparator() : nullptr;
        if (pAction) pAction->setProperty("ryChildItem", true);
        // The third child, titled "Report", becomes "&3 Report", with the digit as its access key.
        // The caption is inserted last, so a "%1" inside it stays as text.
        QString text = QStringLiteral("&%1 %2").arg(++iNumber).arg(RyQString(pChild->GetCaption().c_str()));
        pAction = pMenu->addAction(text);
        pAction->setProperty("ryChildItem", true);
        pAction->setCheckable(true);
        pAction->setChecked(pChild == m_pActive);
        QObject::connect(pAction, &QAction::triggered, pMenu, [this, pChild] {
            // The captured pointer is only compared until it is found in the list, so an item
            // whose child has since been removed does nothing.
            if (std::find(m_children.begin(), m_children.end(), pChild) != m_children.end()) MDIActivate(pChild);
        });
    }
}

void RyShellWindow::MDIArrange(int iMode)
{
    switch (iMode) {
    case 1: m_pArea->cascadeSubWindows(); break;
    // QMdiArea has a single tiling, so modes 2 and 3 give the same result. Other values change
    // nothing.
    case 2:
    case 3: m_pArea->tileSubWindows(); break;
    default: break;
    }
}

void RyShellWindow::MDIActivate(RyMDIChildAppWindow* pChild)
{
    // m_pActive is not touched here; it follows in ChildActivated when the area reports the
    // change.
    if (pChild && pChild->Handle()) m_pArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(pChild->Handle()));
}

void RyShellWindow::MDINext() { m_pArea->activateNextSubWindow(); }

void RyShellWindow::AddChild(RyMDIChildAppWindow* pChild) { m_children.push_back(pChild); }

void RyShellWindow::RemoveChild(RyMDIChildAppWindow* pChild)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), pChild), m_children.end());
    // The pointer is cleared before the menu is chosen again, so ShowActiveMenu does not ask a
    // departing child for its menu. That child gets no WM_ACTIVATE.
    if (m_pActive == pChild) {
        m_pActive = nullptr;
        ShowActiveMenu();
    }
}

void RyShellWindow::ChildActivated(QMdiSubWindow* pSub)
{
    RyMDIChildAppWindow* pNew = nullptr;
    for (RyMDIChildAppWindow* pChild : m_children)
        if (pSub && pChild->Handle() == pSub) pNew = pChild;
    // A repeated signal for the same child stops here, so handlers see WM_ACTIVATE only on a real
    // change.
    if (pNew == m_pActive) return;
    // The new state is stored before any event goes out, so isActive() already answers correctly
    // in the handlers. The old child hears 0 first, then the menu bar changes, then the new child
    // hears 1.
    RyMDIChildAppWindow* pOld = std::exchange(m_pActive, pNew);
    if (pOld) {
        Event evt(WM_ACTIVATE, 0);
        pOld->Dispatch(evt);
    }
    ShowActiveMenu();
    if (pNew) {
        Event evt(WM_ACTIVATE, 1);
        pNew->Dispatch(evt);
    }
}

// ---- MDI children ----

RyMDIChildAppWindow::RyMDIChildAppWindow(RyShellWindow* pShell) : m_pShell(pShell)
{
    auto* pInner = new RyBridge<QWidget>(this, RY_ROLE_TOP, nullptr);
    auto* pGrid = new QGridLayout(pInner);
    pGrid->setContentsMargins(0, 0, 0, 0);
    QWidget* pCanvas = nullptr;
    m_pHolder = MakeHolder(this, pInner, &pCanvas);
    pGrid->addWidget(m_pHolder, 0, 0);
    // The area wraps the inner widget in a QMdiSubWindow, which becomes this window's handle.
    // Without a frame the inner widget itself is the handle, SubWindow() returns null and the
    // sub-window operations do nothing.
    QMdiSubWindow* pSub = pShell ? pShell->MdiArea()->addSubWindow(pInner) : nullptr;
    QWidget* pTop = pSub ? static_cast<QWidget*>(pSub) : pInner;
    if (pSub) {
        pSub->resize(400, 300);
        pSub->installEventFilter(new NormalPlaceKeeper(pSub, &m_normal));
        m_pSystemMenu = std::make_unique<Menu>();
        struct Item {
            int iId;
            const char* pszText;
        };
        const Item kItems[] = {{SC_RESTORE, "&Restore"},
                               {SC_MOVE, "&Move"},
                               {SC_SIZE, "&Size"},
                               {SC_MINIMIZE, "Mi&nimize"},
                               {SC_MAXIMIZE, "Ma&ximize"},
                               {0, nullptr},
                               {SC_CLOSE, "&Close\tCtrl+F4"},
                               {0, nullptr},
                               {SC_NEXTWINDOW, "Nex&t\tCtrl+F6"}};
        for (const Item& item : kItems) {
            if (item.pszText)
                m_pSystemMenu->AppendItem(item.iId, item.pszText);
            else
                m_pSystemMenu->AppendSeparator();
        }
        m_pSystemMenu->SetOwner(this);
        // The title bar's menu shows the items of the system menu as they are when it opens.
        auto* pShown = new QMenu(pSub);
        QObject::connect(pShown, &QMenu::aboutToShow, pShown, [this, pShown] {
            // QMenu::clear() deletes only actions that the popup itself owns, so the borrowed
            // items of the system menu survive each refill.
            pShown->clear();
            if (m_pSystemMenu) pShown->addActions(m_pSystemMenu->Handle()->actions());
        });
        pSub->setSystemMenu(pShown);
    }
    AttachWidgets(pTop, pCanvas, pShell);
    // The child joins the list once its handle is attached, because ChildActivated recognises
    // children by their handles.
    if (pShell) pShell->AddChild(this);
}

RyMDIChildAppWindow::~RyMDIChildAppWindow()
{
    // Leaving the list before the widgets go keeps activation signals of the teardown from finding
    // this child. The frame pointer is null if the frame went first.
    if (m_pShell) m_pShell->RemoveChild(this);
    DestroyWidgets();
}

QMdiSubWindow* RyMDIChildAppWindow::SubWindow() const { return qobject_cast<QMdiSubWindow*>(Handle()); }

void RyMDIChildAppWindow::Show()
{
    if (QMdiSubWindow* pSub = SubWindow()) {
        pSub->show();
        // Showing a parent does not bring back a child widget that was hidden explicitly, so the
        // inner widget is shown as well.
        pSub->widget()->show();
    }
}

void RyMDIChildAppWindow::Hide()
{
    if (QMdiSubWindow* pSub = SubWindow()) pSub->hide();
}

Menu* RyMDIChildAppWindow::ChangeMenu(Menu* pMenu)
{
    Menu* pOld = Window::ChangeMenu(pMenu);
    // The menu bar changes only for the active child; the menu of another one appears when that
    // child is activated.
    if (m_pShell && m_pShell->GetActiveMDIChild() == this) m_pShell->ShowActiveMenu();
    return pOld;
}

void RyMDIChildAppWindow::MenuCommand(MenuCommandEvt& evt)
{
    QMdiSubWindow* pSub = SubWindow();
    switch (evt.GetItemID()) {
    case SC_RESTORE:
        if (pSub) pSub->showNormal();
        return;
    case SC_MINIMIZE:
        if (pSub) pSub->showMinimized();
        return;
    case SC_MAXIMIZE:
        if (pSub) pSub->showMaximized();
        return;
    case SC_CLOSE: CloseWindow(); return;
    case SC_NEXTWINDOW:
        if (m_pShell) m_pShell->MDINext();
        return;
    case SC_MOVE:
    case SC_SIZE: return;
    default:
        // Ids other than the system commands go on to the frame, which can handle commands common
        // to its children.
        if (m_pShell) m_pShell->Dispatch(evt);
    }
}

int RyMDIChildAppWindow::isActive() const { return m_pShell && m_pShell->GetActiveMDIChild() == this; }

int RyMDIChildAppWindow::CloseWindow()
{
    QMdiSubWindow* pSub = SubWindow();
    // The close event can be refused by its handler; the result is then 0 and the child stays
    // open.
    return pSub ? pSub->close() : 0;
}

int RyMDIChildAppWindow::GetPlacement(WINDOWPLACEMENT& wp) const
{
    QMdiSubWindow* pSub = SubWindow();
    if (!pSub) return 0;
    wp = WINDOWPLACEMENT();
    // A hidden child is reported by its minimised, maximised or normal state, not as SW_HIDE.
    wp.showCmd = pSub->isMinimized() ? SW_SHOWMINIMIZED : pSub->isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    if (wp.showCmd == SW_SHOWNORMAL) {
        QRect r = pSub->geometry();
        wp.rcNormalPosition = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    } else {
        // The current geometry is that of the minimised or maximised window, so the rectangle last
        // noted by NormalPlaceKeeper or SetPlacement is returned.
        wp.rcNormalPosition = m_normal;
    }
    return 1;
}

int RyMDIChildAppWindow::SetPlacement(const WINDOWPLACEMENT& wp)
{
    QMdiSubWindow* pSub = SubWindow();
    if (!pSub || wp.length != 44) return 0;
    const RECT& rc = wp.rcNormalPosition;
    // The window goes back to normal first, so that the rectangle applies to its normal state;
    // minimising or maximising follows afterwards.
    pSub->showNormal();
    pSub->setGeometry(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    // Stored directly because setting an unchanged geometry sends no move or resize event for the
    // keeper to note.
    m_normal = rc;
    switch (wp.showCmd) {
    case SW_HIDE: pSub->hide(); break;
    case SW_SHOWMINIMIZED: pSub->showMinimized(); break;
    case SW_SHOWMAXIMIZED: pSub->showMaximized(); break;
    default: pSub->show(); break;
    }
    return 1;
}

// ---- child windows ----

RyChildAppWindow::RyChildAppWindow(Window* pParent, const Rectangle& area)
{
    QWidget* pParentCanvas = pParent ? pParent->CanvasHandle() : nullptr;
    // A parent without a canvas, such as one built with NoCanvas, takes the child on its whole
    // widget.
    if (!pParentCanvas && pParent) pParentCanvas = pParent->Handle();
    // One widget is both the window and its canvas, so it is attached in both places below. Its
    // position counts from the top left of the parent's canvas.
    auto* pWidget = new RyBridge<QWidget>(this, RY_ROLE_TOP | RY_ROLE_CANVAS, pParentCanvas);
    pWidget->setFocusPolicy(Qt::StrongFocus);
    pWidget->setMouseTracking(true);
    pWidget->setGeometry(area.Left(), area.Top(), area.Width(), area.Height());
    AttachWidgets(pWidget, pWidget, pParent);
}
