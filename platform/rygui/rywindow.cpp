// The window base: its dispatch of events to its operations, its drawing objects, its
// canvas and the controls it knows by id. Qt's events reach it through the bridge
// (rybridge.cpp).
#include "platform/rygui/rywindow.h"

#include "platform/rygui/rybridge.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/ryguiapp.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/ryqt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <utility>

namespace {
// Null when the event is not of the class asked for; Dispatch then skips the handler instead of
// reading fields that are not there.
template <class T> T* As(Event& e) { return dynamic_cast<T*>(&e); }

void SendControlEvent(QWidget* pWidget, int iId, int iNotify)
{
    // The window is looked up when the notification is sent, not when it is wired, so a control
    // without an owning window at that moment stays silent.
    Window* pWindow = RyWindowOfControl(pWidget);
    if (!pWindow) return;
    ControlEvt evt(iId, iNotify, pWidget, pWindow->GetControl(iId));
    pWindow->Dispatch(evt);
}
} // namespace

// ---- Window ----

Window::Window() { RyEnsureGuiApplication(); }

Window::~Window()
{
    // The widgets go first, while the rest of the object is still whole. The bound control objects
    // are not deleted here: they may outlive the window, so they only lose their pointer to it.
    DestroyWidgets();
    for (auto& [iId, pControl] : m_bound) pControl->m_pParent = nullptr;
    m_bound.clear();
}

Window* Window::FromHandle(HWND hWnd) { return RyOwnerOf(hWnd); }

void Window::AttachWidgets(QWidget* pTop, QWidget* pCanvas, Window* pParent)
{
    m_pTop = pTop;
    m_pCanvas = pCanvas;
    m_pParent = pParent;
}

void Window::DestroyWidgets()
{
    // No event may reach this object while its widgets go.
    if (m_pTop) {
        // The bridges of other windows may lie inside the same tree, so only links that still name
        // this window are cut.
        QList<QWidget*> widgets = m_pTop->findChildren<QWidget*>();
        widgets.append(m_pTop.data());
        for (QWidget* w : widgets)
            if (auto* pLink = dynamic_cast<RyBridgeLink*>(w))
                if (pLink->pOwner == this) pLink->pOwner = nullptr;
    }
    // The canvas is checked on its own too, which covers one that is not below the top widget.
    if (auto* pLink = dynamic_cast<RyBridgeLink*>(m_pCanvas.data()))
        if (pLink->pOwner == this) pLink->pOwner = nullptr;
    // The scroll bar objects go while their widgets still exist, because their destructor
    // disconnects handlers that hold a pointer to them.
    m_pVScroll.reset();
    m_pHScroll.reset();
    m_plain.clear();
    QWidget* pTop = m_pTop.data();
    // The members are cleared before the delete, so code that runs while the widgets are destroyed
    // finds a window without widgets rather than half-destroyed ones.
    m_pTop = nullptr;
    m_pCanvas = nullptr;
    delete pTop;
}

// Sends an event to the operation for its message number. The result is 0 except for a close that
// was accepted, which gives 1. An event whose class does not fit its number is dropped quietly.
LRESULT Window::Dispatch(Event& evt)
{
    switch (evt.Message()) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        if (auto* p = As<MouseEvt>(evt)) MouseButtonDn(*p);
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (auto* p = As<MouseEvt>(evt)) MouseButtonUp(*p);
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        if (auto* p = As<MouseEvt>(evt)) MouseDblClk(*p);
        return 0;
    case WM_MOUSEMOVE:
        if (auto* p = As<MouseEvt>(evt)) {
            // A move with a button held is a drag: MK_LBUTTON in the keys leads to MouseDrag, no
            // button bit to MouseMove.
            if (p->GetKeys() & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))
                MouseDrag(*p);
            else
                MouseMove(*p);
        }
        return 0;
    case WM_KEYDOWN:
        if (auto* p = As<KeyEvt>(evt)) KeyDown(*p);
        return 0;
    case WM_KEYUP:
        if (auto* p = As<KeyEvt>(evt)) KeyUp(*p);
        return 0;
    case WM_ACTIVATE:
        // The low word of wParam is 0 when the window loses activation and non-zero when it gains
        // it.
        if (LOWORD(evt.WParam()))
            Activate(evt);
        else
            DeActivate(evt);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (auto* p = As<FocusChangeEvt>(evt)) FocusChange(*p);
        return 0;
    case WM_SIZE:
        if (auto* p = As<ReSizeEvt>(evt)) ReSize(*p);
        return 0;
    case WM_MOVE:
        if (auto* p = As<MoveEvt>(evt)) Move(*p);
        return 0;
    case WM_PAINT:
        if (auto* p = As<ExposeEvt>(evt)) Expose(*p);
        return 0;
    case WM_CLOSE:
        // QueryClose can refuse; Close is then not called, and the 0 tells the sender that the
        // window stays.
        if (!QueryClose(evt)) return 0;
        Close(evt);
        return 1;
    case WM_INITMENUPOPUP:
        if (auto* p = As<MenuInitEvt>(evt)) MenuInit(*p);
        return 0;
    case WM_MENUSELECT:
        if (auto* p = As<MenuSelectEvt>(evt)) MenuSelect(*p);
        return 0;
    case WM_HSCROLL:
        if (auto* p = As<ScrollEvt>(evt)) HorizScroll(*p);
        return 0;
    case WM_VSCROLL:
        if (auto* p = As<ScrollEvt>(evt)) VertScroll(*p);
        return 0;
    case WM_HELP:
        if (auto* p = As<HelpRequestEvt>(evt)) HelpRequest(*p);
        return 0;
    case WM_COMMAND:
        if (auto* p = As<ControlEvt>(evt)) {
            // A notification without a control object is treated as a button's, so that a click
            // still reaches ButtonClick.
            int iKind = p->GetControl() ? p->GetControl()->Kind() : RYC_BUTTON;
            int iNotify = p->GetNotification();
            // The kind is tested before the code because the numbers are only unique within one
            // kind of control. A combo box sends CBN_SELCHANGE, which has the same value as
            // LBN_SELCHANGE, and so arrives at ListBoxSel as well.
            if (iKind == RYC_LIST || iKind == RYC_COMBO) {
                if (iNotify == LBN_SELCHANGE)
                    ListBoxSel(*p);
                else if (iNotify == LBN_DBLCLK)
                    ListBoxClk(*p);
                else if (iNotify == CBN_EDITCHANGE)
                    EditChange(*p);
            } else if (iNotify == EN_CHANGE) {
                EditChange(*p);
            } else if (iNotify == BN_CLICKED) {
                ButtonClick(*p);
            }
        } else if (auto* p = As<MenuCommandEvt>(evt)) {
            MenuCommand(*p);
        }
        return 0;
    default:
        // Message numbers from WM_USER upwards belong to the program; lower ones without a case
        // above are ignored.
        if (evt.Message() >= WM_USER) UserEvent(evt);
        return 0;
    }
}

void Window::Show()
{
    if (m_pTop) m_pTop->show();
}

void Window::Hide()
{
    if (m_pTop) m_pTop->hide();
}

void Window::Enable()
{
    if (m_pTop) m_pTop->setEnabled(true);
}

void Window::Disable()
{
    if (!m_pTop) return;
    m_pTop->setEnabled(false);
    // A disabled owner leaves the windows it owns usable, but Qt disables a widget's child
    // windows with it: those not disabled themselves are enabled again.
    for (QWidget* p : m_pTop->findChildren<QWidget*>())
        if (p->isWindow() && !p->testAttribute(Qt::WA_ForceDisabled)) p->setEnabled(true);
}

int Window::isVisible() const { return m_pTop && m_pTop->isVisible(); }
int Window::isEnabled() const { return m_pTop && m_pTop->isEnabled(); }

void Window::SetCaption(const char* pszCaption)
{
    if (m_pTop) m_pTop->setWindowTitle(RyQString(pszCaption));
}

RyString Window::GetCaption() const { return m_pTop ? RyString(RyFromQString(m_pTop->windowTitle())) : RyString(); }

void Window::SetFocus()
{
    if (QWidget* w = CanvasWidget()) w->setFocus(Qt::OtherFocusReason);
}

Font* Window::ChangeFont(Font* pFont)
{
    // The window only borrows the font, as it does the pen, brush and the other objects below: the
    // caller gets the old one back to restore or delete. Null makes text drawing fall back on the
    // widget's font, but leaves the font last set on the widget.
    Font* pOld = std::exchange(m_pFont, pFont);
    if (pFont && m_pTop) m_pTop->setFont(pFont->ToQt());
    return pOld;
}

Pen* Window::ChangePen(Pen* pPen) { return std::exchange(m_pPen, pPen); }

Brush* Window::ChangeBrush(Brush* pBrush) { return std::exchange(m_pBrush, pBrush); }

Brush* Window::ChangeBackground(Brush* pBrush)
{
    Brush* pOld = std::exchange(m_pBackground, pBrush);
    if (pBrush) RePaint();
    return pOld;
}

Menu* Window::ChangeMenu(Menu* pMenu)
{
    Menu* pOld = m_pMenu;
    // The old menu is released only if it still names this window, since another window may have
    // taken it over. Releasing before setting also makes it harmless to pass the same menu again.
    if (pOld && pOld->Owner() == this) pOld->SetOwner(nullptr);
    m_pMenu = pMenu;
    if (pMenu) pMenu->SetOwner(this);
    return pOld;
}

Accel* Window::ChangeAccel(Accel* pAccel)
{
    Accel* pOld = std::exchange(m_pAccel, pAccel);
    if (pAccel) RyInstallAccelerators();
    return pOld;
}

Pointer* Window::ChangePointer(Pointer* pPointer)
{
    Pointer* pOld = std::exchange(m_pPointer, pPointer);
    if (pPointer)
        if (QWidget* w = CanvasWidget()) w->setCursor(pPointer->ToQt());
    return pOld;
}

Icon* Window::ChangeIcon(Icon* pIcon)
{
    Icon* pOld = std::exchange(m_pIcon, pIcon);
    if (pIcon && m_pTop) m_pTop->setWindowIcon(pIcon->ToQt());
    return pOld;
}

// A window without a canvas of its own draws on its top widget and takes its input there; null
// when it has neither.
QWidget* Window::CanvasWidget() const { return m_pCanvas ? m_pCanvas.data() : m_pTop.data(); }

Rectangle Window::CanvasRect() const
{
    QWidget* w = CanvasWidget();
    return w ? Rectangle(0, 0, w->width(), w->height()) : Rectangle();
}

Dimension Window::GetSize() const
{
    if (!m_pTop) return Dimension();
    // A top-level window is measured with its frame, a child by its own rectangle in its parent.
    // ChangeSize takes the same outer size, so a size read here can be given back to it.
    QRect r = m_pTop->isWindow() ? m_pTop->frameGeometry() : m_pTop->geometry();
    return Dimension(r.width(), r.height());
}

Point Window::GetPosition() const
{
    if (!m_pTop) return Point();
    QRect r = m_pTop->isWindow() ? m_pTop->frameGeometry() : m_pTop->geometry();
    return Point(r.x(), r.y());
}

Rectangle Window::WindowRect() const
{
    if (!m_pTop) return Rectangle();
    QRect r = m_pTop->frameGeometry();
    // A child's geometry is relative to its parent and has to be mapped to the screen: a child at
    // (10, 20) in a parent whose corner is at (300, 200) starts at (310, 220). Right and bottom
    // lie one past the last pixel.
    QPoint origin = m_pTop->isWindow() ? r.topLeft() : m_pTop->parentWidget()->mapToGlobal(r.topLeft());
    return Rectangle(origin.x(), origin.y(), origin.x() + r.width(), origin.y() + r.height());
}

void Window::ChangeSize(const Dimension& size)
{
    if (!m_pTop) return;
    // Qt's resize takes the size without the frame, so the frame is subtracted: with a frame that
    // adds 16 by 39, a request for 800 by 600 resizes the inside to 784 by 561. A child has no
    // frame and gets the size as it is.
    QSize frame = m_pTop->frameGeometry().size() - m_pTop->size();
    m_pTop->resize(std::max(0, size.Width() - frame.width()), std::max(0, size.Height() - frame.height()));
}

void Window::ChangePosition(const Point& pos)
{
    if (m_pTop) m_pTop->move(pos.x(), pos.y());
}

int Window::GetPlacement(WINDOWPLACEMENT& wp) const
{
    if (!m_pTop) return 0;
    wp = WINDOWPLACEMENT();
    // SetPlacement refuses a structure with any other length, so a placement that was never filled
    // in is not applied.
    wp.length = 44;
    wp.showCmd = m_pTop->isMinimized() ? SW_SHOWMINIMIZED : m_pTop->isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    // A minimized or maximized window reports the rectangle it will return to, not the one it has
    // now.
    QRect r = m_pTop->isWindow() && (m_pTop->isMinimized() || m_pTop->isMaximized()) ? m_pTop->normalGeometry()
              : m_pTop->isWindow()                                                   ? m_pTop->frameGeometry()
                                                                                     : m_pTop->geometry();
    // Right and bottom are computed from the width and height because QRect's own right() and
    // bottom() name the last pixel inside, one less than a RECT holds.
    wp.rcNormalPosition = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return 1;
}

int Window::SetPlacement(const WINDOWPLACEMENT& wp)
{
    if (!m_pTop || wp.length != 44) return 0;
    const RECT& rc = wp.rcNormalPosition;
    // The window is made normal first so that the move and the resize set its restored rectangle.
    // The saved state comes last; set earlier, it would be undone by showNormal or have its
    // geometry overwritten.
    m_pTop->showNormal();
    m_pTop->move(rc.left, rc.top);
    ChangeSize(Dimension(rc.right - rc.left, rc.bottom - rc.top));
    switch (wp.showCmd) {
    case SW_HIDE: m_pTop->hide(); break;
    case SW_SHOWMINIMIZED: m_pTop->showMinimized(); break;
    case SW_SHOWMAXIMIZED: m_pTop->showMaximized(); break;
    default: m_pTop->show(); break;
    }
    return 1;
}

int Window::isMinimized() const { return m_pTop && m_pTop->isMinimized(); }
int Window::isMaximized() const { return m_pTop && m_pTop->isMaximized(); }

DWORD Window::SetStyle(DWORD dwBits, int fSet)
{
    DWORD dwOld = m_dwStyle;
    m_dwStyle = fSet ? (m_dwStyle | dwBits) : (m_dwStyle & ~dwBits);
    // Only the bits named in the call touch the widget: changing WS_VISIBLE alone does not enable
    // or disable anything, even when WS_DISABLED is set in the stored style.
    if (m_pTop && (dwBits & WS_DISABLED)) m_pTop->setEnabled(!(m_dwStyle & WS_DISABLED));
    if (m_pTop && (dwBits & WS_VISIBLE)) m_pTop->setVisible((m_dwStyle & WS_VISIBLE) != 0);
    return dwOld;
}

DWORD Window::SetStyleEx(DWORD dwBits, int fSet)
{
    DWORD dwOld = m_dwStyleEx;
    // Extended bits are only recorded; the widget is not changed.
    m_dwStyleEx = fSet ? (m_dwStyleEx | dwBits) : (m_dwStyleEx & ~dwBits);
    return dwOld;
}

void Window::Update()
{
    // Paints before returning, whereas the update() used by RePaint and BlitCanvas waits for the
    // event loop and merges several requests into one.
    if (QWidget* w = CanvasWidget()) w->repaint();
}

void Window::RePaint()
{
    // The flag is what sets this apart from BlitCanvas, which asks for the same widget update but
    // leaves the flag alone because the image already holds the new drawing.
    m_fNeedExpose = 1;
    if (QWidget* w = CanvasWidget()) w->update();
}

void Window::RePaintRect(const Rectangle&) { RePaint(); }

QImage& Window::CanvasImage()
{
    QWidget* w = CanvasWidget();
    QSize size = w ? w->size() : QSize(1, 1);
    // An empty image cannot be painted on, so a missing or empty widget still gets one pixel.
    if (size.isEmpty()) size = QSize(1, 1);
    // The image follows the widget's size. A change of size discards what was drawn and starts
    // transparent, hence the request for a new expose.
    if (m_canvas.size() != size) {
        m_canvas = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_canvas.fill(Qt::transparent);
        m_fNeedExpose = 1;
    }
    return m_canvas;
}

void Window::BlitCanvas()
{
    // Drawing done during a paint must not ask for another one, or the window would repaint
    // without end.
    if (m_iPainting) return;
    if (QWidget* w = CanvasWidget()) w->update();
}

void Window::CanvasErase()
{
    QImage& image = CanvasImage();
    // No brush or a hollow one erases to white, not to transparent.
    image.fill(m_pBackground && !m_pBackground->isHollow() ? m_pBackground->GetColor().ToQt() : QColor(Qt::white));
    BlitCanvas();
}

// Logical y counts upwards from the bottom row, device y downwards from the top. In a canvas 200
// high, logical 0 is device 199 and logical 199 is device 0. The mapping is its own inverse, so
// both directions use one formula.
Point Window::LPtoDP(const Point& p) const { return Point(p.x(), CanvasRect().Height() - 1 - p.y()); }
Point Window::DPtoLP(const Point& p) const { return Point(p.x(), CanvasRect().Height() - 1 - p.y()); }

POINT Window::ScreenToClient(POINT pt) const
{
    QWidget* w = CanvasWidget();
    QPoint p = w ? w->mapFromGlobal(QPoint(pt.x, pt.y)) : QPoint(pt.x, pt.y);
    return POINT{p.x(), p.y()};
}

POINT Window::ClientToScreen(POINT pt) const
{
    QWidget* w = CanvasWidget();
    QPoint p = w ? w->mapToGlobal(QPoint(pt.x, pt.y)) : QPoint(pt.x, pt.y);
    return POINT{p.x(), p.y()};
}

Rectangle Window::LPtoDP(const Rectangle& r) const
{
    int iHeight = CanvasRect().Height();
    // A logical rectangle's Top is its lower edge. In a canvas 200 high, Top 10 with height 30
    // becomes device 160 to 190. Edges are converted here, not pixels, so the 1 that the point
    // version subtracts is absent.
    int iTop = iHeight - (r.Top() + r.Height());
    return Rectangle(r.Left(), iTop, r.Right(), iTop + r.Height());
}

namespace {
// A device context on the canvas image. Nothing is requested for the screen until it is destroyed,
// so a caller that keeps it alive delays the display of its drawing. It holds the image's address
// and must not outlive the window.
class RyCanvasDC : public RyDC {
public:
    RyCanvasDC(QImage* pImage, std::function<void()> fnDone) : RyDC(pImage), m_fnDone(std::move(fnDone)) {}
    ~RyCanvasDC() override
    {
        // The painter has to let go of the image before the callback asks for it to be shown.
        Painter().end();
        m_fnDone();
    }

private:
    std::function<void()> m_fnDone;
};

QPen PenOf(const Pen* pPen) { return pPen ? pPen->ToQt() : QPen(Qt::black); }
} // namespace

std::unique_ptr<RyDC> Window::GetCanvasDC()
{
    return std::make_unique<RyCanvasDC>(&CanvasImage(), [this] { BlitCanvas(); });
}

std::unique_ptr<RyDC> Window::GetCanvasDC(const Rectangle& area)
{
    // The area is in device coordinates, and only that part of the widget is updated. Drawing
    // outside it still goes into the image, but may not be visible until a later update.
    return std::make_unique<RyCanvasDC>(&CanvasImage(), [this, area] {
        if (QWidget* w = CanvasWidget(); w && !m_iPainting)
            w->update(QRect(area.Left(), area.Top(), area.Width(), area.Height()));
    });
}

void Window::MoveTo(const Point& p) { m_penPos = p; }

void Window::LineTo(const Point& p)
{
    DrawLine(m_penPos, p);
    m_penPos = p;
}

void Window::DrawLine(const Point& from, const Point& to)
{
    {
        // The inner block ends the painter before BlitCanvas runs; the other drawing operations do
        // the same.
        QPainter painter(&CanvasImage());
        painter.setPen(PenOf(m_pPen));
        Point a = LPtoDP(from), b = LPtoDP(to);
        painter.drawLine(a.x(), a.y(), b.x(), b.y());
    }
    BlitCanvas();
}

void Window::DrawRectangle(const Rectangle& rect)
{
    {
        QPainter painter(&CanvasImage());
        painter.setPen(PenOf(m_pPen));
        painter.setBrush(m_pBrush ? m_pBrush->ToQt() : QBrush(Qt::NoBrush));
        Rectangle d = LPtoDP(rect);
        // With a one-pixel pen Qt's outline covers one pixel more than the width it is given: a
        // rectangle 10 wide is drawn with 9 and fills exactly 10. The lower limit keeps an empty
        // rectangle from going negative.
        painter.drawRect(d.Left(), d.Top(), std::max(0, d.Width() - 1), std::max(0, d.Height() - 1));
    }
    BlitCanvas();
}

void Window::TextPrint(const char* pszText, const Point& p)
{
    {
        QPainter painter(&CanvasImage());
        QFont font = m_pFont ? m_pFont->ToQt() : (CanvasWidget() ? CanvasWidget()->font() : QFont());
        painter.setFont(font);
        painter.setPen(PenOf(m_pPen).color());
        Point d = LPtoDP(p);
        QFontMetrics fm(font);
        // The point is the bottom left corner of the text, while Qt wants the baseline, so the
        // baseline is raised by the descent. In a canvas 200 high, logical y 20 is device 179, and
        // with a descent of 4 the baseline lies at 175.
        painter.drawText(d.x(), d.y() - fm.descent(), RyQString(pszText));
    }
    BlitCanvas();
}

Dimension Window::TextSize(const char* pszText) const
{
    // The font is chosen as in TextPrint, so that the measured size fits what is printed.
    QFont font = m_pFont ? m_pFont->ToQt() : (CanvasWidget() ? CanvasWidget()->font() : QFont());
    QFontMetrics fm(font);
    return Dimension(fm.horizontalAdvance(RyQString(pszText)), fm.height());
}

LRESULT Window::SendMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // This is a plain Event, so only the messages that Dispatch handles without a special class
    // have an effect: close, activation and those from WM_USER on. A WM_SIZE sent this way calls
    // nothing.
    Event evt(uMsg, wParam, lParam);
    return Dispatch(evt);
}

void Window::PostMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Qt's queue takes ownership of the event and drops it if the widget is deleted first. Without
    // a widget the message is lost.
    if (QWidget* w = CanvasWidget()) QCoreApplication::postEvent(w, new RyPostedEvent(uMsg, wParam, lParam));
}

void Window::EnableHelp(HelpDisplay* pHelp)
{
    m_pHelp = pHelp;
    m_fHelp = 1;
}

// The help display set by EnableHelp is kept; only the flag goes.
void Window::DisableHelp() { m_fHelp = 0; }

HWND Window::GetItemHandle(int iId) const
{
    auto it = m_items.find(iId);
    return it != m_items.end() ? it->second.data() : nullptr;
}

Control* Window::GetControl(int iId)
{
    auto itBound = m_bound.find(iId);
    // A control object the program bound to the id wins over a plain one.
    if (itBound != m_bound.end()) return itBound->second;
    if (!GetItemHandle(iId)) return nullptr;
    // The plain wrapper is made at the first request and kept, so repeated calls give the same
    // pointer. It is valid until DestroyWidgets clears the map; callers must not delete it.
    auto& pPlain = m_plain[iId];
    if (!pPlain) pPlain.reset(new Control(this, iId, Control::Plain{}));
    return pPlain.get();
}

void Window::RegisterItem(int iId, QWidget* pWidget)
{
    m_items[iId] = pWidget;
    pWidget->setProperty("ryId", iId);
    // Each control object that wraps the widget registers it again: its notifications are
    // wired once.
    if (pWidget->property("ryWired").toBool()) return;
    pWidget->setProperty("ryWired", true);
    // The guard becomes null when the widget goes, so a late signal sends nothing.
    QPointer<QWidget> guard(pWidget);
    auto send = [guard, iId](int iNotify) {
        if (guard) SendControlEvent(guard, iId, iNotify);
    };
    if (auto* p = qobject_cast<QAbstractButton*>(pWidget)) {
        QObject::connect(p, &QAbstractButton::clicked, pWidget, [send] { send(BN_CLICKED); });
    } else if (auto* p = qobject_cast<QLineEdit*>(pWidget)) {
        // textChanged also fires when the program sets a different text, so EditChange runs then
        // too. A handler that changes the text of its own control is entered again.
        QObject::connect(p, &QLineEdit::textChanged, pWidget, [send] { send(EN_CHANGE); });
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(pWidget)) {
        QObject::connect(p, &QPlainTextEdit::textChanged, pWidget, [send] { send(EN_CHANGE); });
    } else if (auto* p = qobject_cast<QTextEdit*>(pWidget)) {
        QObject::connect(p, &QTextEdit::textChanged, pWidget, [send] { send(EN_CHANGE); });
    } else if (auto* p = qobject_cast<QDateEdit*>(pWidget)) {
        QObject::connect(p, &QDateEdit::dateChanged, pWidget, [send] { send(EN_CHANGE); });
    } else if (auto* p = qobject_cast<QListWidget*>(pWidget)) {
        QObject::connect(p, &QListWidget::itemSelectionChanged, pWidget, [send] { send(LBN_SELCHANGE); });
        QObject::connect(p, &QListWidget::itemDoubleClicked, pWidget, [send] { send(LBN_DBLCLK); });
    } else if (auto* p = qobject_cast<QComboBox*>(pWidget)) {
        // This fires for a selection made by the program as well as by the user.
        QObject::connect(p, &QComboBox::currentIndexChanged, pWidget, [send] { send(CBN_SELCHANGE); });
        if (QLineEdit* pEdit = p->lineEdit()) {
            // textEdited reports typing only, so choosing an entry, which also fills the field, is
            // not reported as an edit too.
            QObject::connect(pEdit, &QLineEdit::textEdited, pWidget, [send] { send(CBN_EDITCHANGE); });
            // The combo box keeps Enter from its dialog: the dialog hears it from the field.
            QObject::connect(pEdit, &QLineEdit::returnPressed, pWidget, [guard] {
                if (auto* pDialog = guard ? dynamic_cast<RyDialogBridge*>(guard->window()) : nullptr) pDialog->Enter();
            });
        }
    }
}

ScrollBar* Window::VertScrollBar()
{
    // Made on first request, and only once there is a holder to put it in; until then the result
    // is null, and a later call tries again.
    if (!m_pVScroll && CanvasHolder()) m_pVScroll = std::make_unique<ScrollBar>(this, 1);
    return m_pVScroll.get();
}

ScrollBar* Window::HorizScrollBar()
{
    if (!m_pHScroll && CanvasHolder()) m_pHScroll = std::make_unique<ScrollBar>(this, 0);
    return m_pHScroll.get();
}

// ---- drawing objects ----

void RectangleObject::Paint(Window& window) const
{
    Pen* pOldPen = m_pPen ? window.ChangePen(m_pPen) : nullptr;
    Brush* pOldBrush = m_pBrush ? window.ChangeBrush(m_pBrush) : nullptr;
    window.DrawRectangle(Rectangle(m_origin, m_size));
    // The test is on the object's own pen, not on the old one: null is a valid old value and must
    // be restored as well.
    if (m_pPen) window.ChangePen(pOldPen);
    if (m_pBrush) window.ChangeBrush(pOldBrush);
}

void BitmapObject::Paint(Window& window) const
{
    if (!m_pBitmap || m_pBitmap->isNull()) return;
    // The context shows the canvas when it is destroyed at the end of this function.
    std::unique_ptr<RyDC> pDC = window.GetCanvasDC();
    Rectangle d = window.LPtoDP(Rectangle(m_origin, m_size));
    pDC->StretchBitmap(d.ToRECT(), *m_pBitmap);
}

// ---- scroll bars ----

int iScrollCodeOf(int iAction)
{
    // Translates Qt's slider actions to scroll codes; Add means towards the maximum, which is down
    // or right. The -1 for anything else makes the caller send no event.
    switch (iAction) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    default: return -1;
    }
}

ScrollBar::ScrollBar(Window* pOwner, int fVertical) : m_pOwner(pOwner), m_fVertical(fVertical)
{
    QWidget* pHolder = pOwner->CanvasHolder();
    auto* pBar = new QScrollBar(fVertical ? Qt::Vertical : Qt::Horizontal, pHolder);
    m_pBar = pBar;
    // The vertical bar goes to the right of the grid's first cell and the horizontal one below it.
    // A holder with another layout gets the bar as a plain child.
    if (auto* pGrid = qobject_cast<QGridLayout*>(pHolder->layout())) {
        if (fVertical)
            pGrid->addWidget(pBar, 0, 1);
        else
            pGrid->addWidget(pBar, 1, 0);
    }
    pBar->hide();
    QObject::connect(pBar, &QScrollBar::actionTriggered, pBar, [this](int iAction) {
        const int iType = iScrollCodeOf(iAction);
        if (iType < 0) return;
        // Qt sends this signal after moving the slider position but before changing the value, so
        // the event carries the new position while GetPosition still gives the old one.
        ScrollEvt evt(m_fVertical, iType, m_pBar->sliderPosition());
        m_pOwner->Dispatch(evt);
    });
    QObject::connect(pBar, &QScrollBar::sliderReleased, pBar, [this] {
        // Dragging sends SB_THUMBTRACK as it goes; the release adds one last event with the final
        // position.
        ScrollEvt evt(m_fVertical, SB_THUMBPOSITION, m_pBar->sliderPosition());
        m_pOwner->Dispatch(evt);
    });
}

ScrollBar::~ScrollBar()
{
    // The bar widget belongs to its holder and can outlive this object, while its handlers hold a
    // pointer to it.
    if (m_pBar) m_pBar->disconnect();
}

void ScrollBar::SetRange(int iMin, int iMax)
{
    if (m_pBar) m_pBar->setRange(iMin, iMax);
}
int ScrollBar::GetMin() const { return m_pBar ? m_pBar->minimum() : 0; }
int ScrollBar::GetMax() const { return m_pBar ? m_pBar->maximum() : 0; }
void ScrollBar::SetPageStep(int i)
{
    if (m_pBar) m_pBar->setPageStep(i);
}
int ScrollBar::GetPageStep() const { return m_pBar ? m_pBar->pageStep() : 0; }
void ScrollBar::SetLineStep(int i)
{
    if (m_pBar) m_pBar->setSingleStep(i);
}
int ScrollBar::GetLineStep() const { return m_pBar ? m_pBar->singleStep() : 0; }
void ScrollBar::SetPosition(int i)
{
    // Qt limits the value to the range, so the range has to be set first. No scroll event results,
    // since setValue does not trigger a slider action.
    if (m_pBar) m_pBar->setValue(i);
}
int ScrollBar::GetPosition() const { return m_pBar ? m_pBar->value() : 0; }
void ScrollBar::Show()
{
    if (m_pBar) m_pBar->show();
}
void ScrollBar::Hide()
{
    if (m_pBar) m_pBar->hide();
}

namespace {
// The next or previous control of the focus chain that takes the focus by Tab and lies
// inside the window; null when there is none.
QWidget* NextTabControl(QWidget* pRoot, QWidget* pFrom, bool fForward)
{
    QWidget* w = pFrom;
    do {
        // The focus chain is a ring through the whole top-level window, so controls outside the
        // root are passed over. The starting control is tested last: if it is the only candidate,
        // it is returned itself.
        w = fForward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != pRoot && pRoot->isAncestorOf(w) && w->isEnabled() && w->isVisibleTo(pRoot) &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return w;
    } while (w != pFrom);
    return nullptr;
}

QPushButton* DialogButton(QWidget* pRoot, bool fDefault)
{
    // Finds the default button for Enter, or for Escape the one whose id, stored by RegisterItem,
    // is IDCANCEL. Disabled and hidden buttons do not count.
    for (QPushButton* pButton : pRoot->findChildren<QPushButton*>())
        if (pButton->isEnabled() && pButton->isVisibleTo(pRoot) &&
            (fDefault ? pButton->isDefault() : pButton->property("ryId").toInt() == IDCANCEL))
            return pButton;
    return nullptr;
}
} // namespace

// Gives an ordinary window the keyboard handling of a dialog. The answer 1 means the key was used
// up; 0 leaves it to its normal handling, as for a target outside this window.
int Window::PreTranslateInput(MSG* pMsg)
{
    QWidget* pRoot = Handle();
    auto* pTarget = static_cast<QWidget*>(pMsg ? pMsg->hwnd : nullptr);
    if (!pRoot || !pTarget || pMsg->message != WM_KEYDOWN || !(pRoot == pTarget || pRoot->isAncestorOf(pTarget)))
        return 0;
    // A multi-line edit keeps every key, as it does in a dialog.
    if (qobject_cast<QPlainTextEdit*>(pTarget) || qobject_cast<QTextEdit*>(pTarget)) return 0;
    // The message carries Qt's key code here, not a Windows virtual key.
    int iKey = static_cast<int>(pMsg->wParam);
    bool fButton = qobject_cast<QAbstractButton*>(pTarget) != nullptr;
    // Arrow keys move the focus only from a button; a list or an edit field needs them for itself.
    bool fForward = iKey == Qt::Key_Tab || (fButton && (iKey == Qt::Key_Down || iKey == Qt::Key_Right));
    bool fBackward = iKey == Qt::Key_Backtab || (fButton && (iKey == Qt::Key_Up || iKey == Qt::Key_Left));
    if (fForward || fBackward) {
        QWidget* pNext = NextTabControl(pRoot, pTarget, fForward);
        if (!pNext) return 0;
        pNext->setFocus(fForward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return 1;
    }
    if (iKey == Qt::Key_Return || iKey == Qt::Key_Enter || iKey == Qt::Key_Escape) {
        QPushButton* pButton = DialogButton(pRoot, iKey != Qt::Key_Escape);
        if (!pButton) return 0;
        // The click runs its handler before returning, and that handler may close the window, so
        // nothing of the window is used after it.
        pButton->click();
        return 1;
    }
    return 0;
}
