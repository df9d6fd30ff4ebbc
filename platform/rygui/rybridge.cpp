// The bridge from Qt to the window layer: the event router that turns Qt events into a
// window's event operations, with the Windows key and mouse-button codes they carry.
#include "platform/rygui/rybridge.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydesktop.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/rygui/rymouse.h"
#include "platform/rygui/ryqt.h"
#include "platform/rygui/rywindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <string>

namespace {
// The MK_ flags of the buttons and modifier keys held.
UINT MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    // The flags add up: a left drag with Shift held gives MK_LBUTTON | MK_SHIFT. Alt and any
    // further mouse buttons have no flag here and are dropped.
    UINT u = 0;
    if (buttons & Qt::LeftButton) u |= MK_LBUTTON;
    if (buttons & Qt::RightButton) u |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) u |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) u |= MK_SHIFT;
    if (mods & Qt::ControlModifier) u |= MK_CONTROL;
    return u;
}

// The key map: the Windows virtual-key code of a Qt key, 0 for a key without one.
int VirtualKey(int iKey)
{
    // Letters, digits and function keys run without gaps in both code sets, so the distance from
    // the first key carries over: Qt::Key_C lies 2 past Qt::Key_A and gives 'C'.
    if (iKey >= Qt::Key_A && iKey <= Qt::Key_Z) return 'A' + (iKey - Qt::Key_A);
    if (iKey >= Qt::Key_0 && iKey <= Qt::Key_9) return '0' + (iKey - Qt::Key_0);
    if (iKey >= Qt::Key_F1 && iKey <= Qt::Key_F24) return VK_F1 + (iKey - Qt::Key_F1);
    switch (iKey) {
    case Qt::Key_Backspace: return VK_BACK;
    // Qt reports Shift+Tab as a key of its own, Key_Backtab. Both become VK_TAB, and the Shift
    // state travels separately in the KeyEvt.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}
} // namespace

// RyBridgeLink is a second base beside the Qt class, so this is a cast across the hierarchy that
// only dynamic_cast can make. A null widget and a plain Qt widget both give null.
Window* RyOwnerOf(const QWidget* pWidget)
{
    const auto* pLink = dynamic_cast<const RyBridgeLink*>(pWidget);
    return pLink ? pLink->pOwner : nullptr;
}

Window* RyWindowOfControl(QWidget* pWidget)
{
    // The walk starts at the parent, so a widget that itself stands for a window gives the window
    // around it. Links whose pOwner is null are passed over.
    for (QWidget* w = pWidget ? pWidget->parentWidget() : nullptr; w; w = w->parentWidget())
        if (Window* pOwner = RyOwnerOf(w)) return pOwner;
    return nullptr;
}

// The part of the layer that turns Qt events into window events.
class RyWindowRouter {
public:
    static bool Route(RyBridgeLink& link, QWidget* pWidget, QEvent* pEvent);
    static void Paint(Window* pWindow, QWidget* pWidget, QPaintEvent* pEvent);

private:
    static bool Mouse(Window* pWindow, QWidget* pWidget, QMouseEvent* pEvent, UINT uMsg);
    static bool Key(Window* pWindow, QKeyEvent* pEvent, UINT uMsg);
};

bool RyRouteEvent(RyBridgeLink& link, QWidget* pWidget, QEvent* pEvent)
{
    return RyWindowRouter::Route(link, pWidget, pEvent);
}

void RyPaintCanvas(RyBridgeLink& link, QWidget* pWidget, QPaintEvent* pEvent)
{
    RyWindowRouter::Paint(link.pOwner, pWidget, pEvent);
}

// QDialog calls this for Escape and for its close box. With an owner the dialog does not close
// here: the window gets a Cancel click and its handler decides what happens.
void RyDialogBridge::reject()
{
    if (!pOwner) {
        QDialog::reject();
        return;
    }
    Window* pWindow = pOwner;
    Control* pCancel = pWindow->GetControl(IDCANCEL);
    // The command goes out even when the window has no Cancel control; its handle and control are
    // null then.
    ControlEvt evt(IDCANCEL, BN_CLICKED, pCancel ? pCancel->Handle() : nullptr, pCancel);
    pWindow->Dispatch(evt);
}

void RyDialogBridge::Enter()
{
    // The first visible default button settles the matter. When it is disabled, Enter does nothing
    // at all instead of falling through to OK.
    for (QPushButton* pButton : findChildren<QPushButton*>())
        if (pButton->isDefault() && pButton->isVisible()) {
            if (pButton->isEnabled()) pButton->click();
            return;
        }
    if (!pOwner) return;
    Window* pWindow = pOwner;
    // Another kind of control may have the id 1 (a palette's tree list): the command comes
    // from no control then.
    Control* pOk = pWindow->GetControl(IDOK);
    if (pOk && pOk->Kind() != RYC_BUTTON) pOk = nullptr;
    ControlEvt evt(IDOK, BN_CLICKED, pOk ? pOk->Handle() : nullptr, pOk);
    pWindow->Dispatch(evt);
}

void RyDialogBridge::keyPressEvent(QKeyEvent* pEvent)
{
    const int iKey = pEvent->key();
    const Qt::KeyboardModifiers mods = pEvent->modifiers();
    // The Enter key of the number pad may carry KeypadModifier, which must not count as a modifier
    // here. Other combinations, such as Ctrl+Return, go to QDialog.
    const bool fEnter =
        (iKey == Qt::Key_Return && !mods) || (iKey == Qt::Key_Enter && (!mods || mods == Qt::KeypadModifier));
    if (fEnter)
        Enter();
    else
        QDialog::keyPressEvent(pEvent);
}

MouseEvt RyMakeMouseEvt(QWidget* pWidget, QMouseEvent* pEvent, UINT uMsg)
{
    QPoint dev = pEvent->position().toPoint();
    QPoint screen = pEvent->globalPosition().toPoint();
    // The message position is in screen coordinates, while the points in the event are relative to
    // the widget.
    RySetMessagePos(POINT{screen.x(), screen.y()});
    int iHeight = pWidget->height();
    Qt::MouseButtons buttons = pEvent->buttons();
    // The button that changed counts as held for a press or a double click and as released for an
    // up message. This must come before uMsg is renamed below, since callers pass the left
    // button's message for every button.
    if (uMsg != WM_MOUSEMOVE) buttons |= pEvent->button();
    if (uMsg == WM_LBUTTONUP || uMsg == WM_RBUTTONUP || uMsg == WM_MBUTTONUP) buttons &= ~pEvent->button();
    // The messages of each button lie at the same distances from one another, so one offset turns
    // any left message into its right counterpart: WM_LBUTTONUP becomes WM_RBUTTONUP. A move
    // belongs to no button and stays as it is.
    if (pEvent->button() == Qt::RightButton && uMsg != WM_MOUSEMOVE) uMsg += WM_RBUTTONDOWN - WM_LBUTTONDOWN;
    if (pEvent->button() == Qt::MiddleButton && uMsg != WM_MOUSEMOVE) uMsg += WM_MBUTTONDOWN - WM_LBUTTONDOWN;
    // The first point counts y upwards from the bottom edge, the second downwards from the top. In
    // a widget 100 high, Qt's y of 0 gives 99 and 0.
    return MouseEvt(uMsg, Point(dev.x(), iHeight - 1 - dev.y()), Point(dev.x(), dev.y()),
                    MouseKeys(buttons, pEvent->modifiers()));
}

KeyEvt RyMakeKeyEvt(QKeyEvent* pEvent, UINT uMsg)
{
    Qt::KeyboardModifiers mods = pEvent->modifiers();
    std::string strChar = RyFromQString(pEvent->text());
    // Only text of exactly one byte gives a character code. A key without text, such as an arrow,
    // gives 0 and is known by its virtual key alone.
    int iChar = strChar.size() == 1 ? static_cast<unsigned char>(strChar[0]) : 0;
    return KeyEvt(uMsg, VirtualKey(pEvent->key()), iChar, (mods & Qt::ControlModifier) != 0,
                  (mods & Qt::ShiftModifier) != 0, (mods & Qt::AltModifier) != 0, pEvent->isAutoRepeat() ? 2 : 1);
}

bool RyWindowRouter::Mouse(Window* pWindow, QWidget* pWidget, QMouseEvent* pEvent, UINT uMsg)
{
    MouseEvt evt = RyMakeMouseEvt(pWidget, pEvent, uMsg);
    pWindow->Dispatch(evt);
    // The result of the dispatch is not used: false lets the Qt base class handle the event as
    // well.
    return false;
}

bool RyWindowRouter::Key(Window* pWindow, QKeyEvent* pEvent, UINT uMsg)
{
    // Plain F1 in a window with m_fHelp set becomes a help request instead of a key press. Its
    // release still arrives as an ordinary WM_KEYUP.
    if (uMsg == WM_KEYDOWN && pEvent->key() == Qt::Key_F1 && pEvent->modifiers() == Qt::NoModifier &&
        pWindow->m_fHelp) {
        int iItem = 0;
        // The focus may sit in an inner widget of a control, so ancestors count too. If several
        // items enclose it, the last one visited wins; if none does, the request carries item 0.
        if (QWidget* pFocus = QApplication::focusWidget())
            for (const auto& [iId, pItem] : pWindow->m_items)
                if (pItem && (pItem == pFocus || pItem->isAncestorOf(pFocus))) iItem = iId;
        HelpRequestEvt evt(iItem, 0);
        pWindow->Dispatch(evt);
        return true;
    }
    KeyEvt evt = RyMakeKeyEvt(pEvent, uMsg);
    pWindow->Dispatch(evt);
    return false;
}

// Each event is taken in one role only, so a window with separate top and canvas widgets does not
// get it twice. The caller must have checked that link.pOwner is set.
bool RyWindowRouter::Route(RyBridgeLink& link, QWidget* pWidget, QEvent* pEvent)
{
    Window* pWindow = link.pOwner;
    const bool fCanvas = (link.iRole & RY_ROLE_CANVAS) != 0;
    const bool fTop = (link.iRole & RY_ROLE_TOP) != 0;
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
        if (!fCanvas) return false;
        return Mouse(pWindow, pWidget, static_cast<QMouseEvent*>(pEvent), WM_LBUTTONDOWN);
    case QEvent::MouseButtonRelease:
        if (!fCanvas) return false;
        return Mouse(pWindow, pWidget, static_cast<QMouseEvent*>(pEvent), WM_LBUTTONUP);
    case QEvent::MouseButtonDblClick:
        if (!fCanvas) return false;
        return Mouse(pWindow, pWidget, static_cast<QMouseEvent*>(pEvent), WM_LBUTTONDBLCLK);
    case QEvent::MouseMove:
        if (!fCanvas) return false;
        return Mouse(pWindow, pWidget, static_cast<QMouseEvent*>(pEvent), WM_MOUSEMOVE);
    case QEvent::KeyPress:
        if (!fCanvas) return false;
        return Key(pWindow, static_cast<QKeyEvent*>(pEvent), WM_KEYDOWN);
    case QEvent::KeyRelease:
        if (!fCanvas) return false;
        return Key(pWindow, static_cast<QKeyEvent*>(pEvent), WM_KEYUP);
    case QEvent::Resize: {
        if (!fCanvas) return false;
        // The stored image no longer fits the new size, so the next paint has to ask the window to
        // draw again.
        pWindow->m_fNeedExpose = 1;
        QWidget* pTop = pWindow->Handle();
        // The state comes from the window's top widget, while the size sent is that of the canvas.
        // Minimized is tested first because a widget can be both minimized and maximized.
        int iType = pTop && pTop->isMinimized()   ? SIZE_MINIMIZED
                    : pTop && pTop->isMaximized() ? SIZE_MAXIMIZED
                                                  : SIZE_RESTORED;
        ReSizeEvt evt(Dimension(pWidget->width(), pWidget->height()), iType);
        pWindow->Dispatch(evt);
        return false;
    }
    case QEvent::Move: {
        if (!fTop) return false;
        MoveEvt evt(Point(pWidget->x(), pWidget->y()));
        pWindow->Dispatch(evt);
        return false;
    }
    case QEvent::Show:
        if (fCanvas) pWindow->m_fNeedExpose = 1;
        return false;
    case QEvent::Close: {
        // A QDialog turns its close into reject(), which sends Cancel, so it gets no WM_CLOSE as
        // well.
        if (!fTop || qobject_cast<QDialog*>(pWidget)) return false;
        Event evt(WM_CLOSE);
        // A zero result refuses the close: the event is ignored and consumed, and the widget stays
        // open.
        if (!pWindow->Dispatch(evt)) {
            pEvent->ignore();
            return true;
        }
        return false;
    }
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate: {
        // A top widget that is embedded in another one is no window to Qt and sends no activation.
        if (!fTop || !pWidget->isWindow()) return false;
        Event evt(WM_ACTIVATE, pEvent->type() == QEvent::WindowActivate ? 1 : 0);
        pWindow->Dispatch(evt);
        return false;
    }
    case QEvent::PaletteChange: {
        // A new application palette reaches each window as its own palette changing.
        if (!fTop || !pWidget->isWindow()) return false;
        Event evt(WM_SYSCOLORCHANGE);
        pWindow->Dispatch(evt);
        return false;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        if (!fCanvas) return false;
        FocusChangeEvt evt(pEvent->type() == QEvent::FocusIn);
        pWindow->Dispatch(evt);
        return false;
    }
    default:
        // The type test is what makes the cast valid. The message is sent here, when Qt delivers
        // the event, and goes no further.
        if (pEvent->type() == kRyPostedMessage) {
            auto* p = static_cast<RyPostedEvent*>(pEvent);
            pWindow->SendMessage(p->m_uMsg, p->m_wParam, p->m_lParam);
            return true;
        }
        return false;
    }
}

void RyWindowRouter::Paint(Window* pWindow, QWidget* pWidget, QPaintEvent* pEvent)
{
    QImage& image = pWindow->CanvasImage();
    if (pWindow->m_fNeedExpose) {
        // The flag is cleared before the handler runs, so a handler that sets it again gets
        // another expose at the next paint.
        pWindow->m_fNeedExpose = 0;
        // A missing or hollow background leaves the image transparent, and what the widget painted
        // itself shows through.
        image.fill(pWindow->m_pBackground && !pWindow->m_pBackground->isHollow()
                       ? pWindow->m_pBackground->GetColor().ToQt()
                       : QColor(Qt::transparent));
        QRect r = pEvent->rect();
        // QRect's right() and bottom() name the last pixel inside, while the window's rectangle
        // ends one past it: a width of 10 from 0 has right() 9 and gives 10.
        ExposeEvt evt(Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
        // The count stays above zero for as long as the expose handler runs, also when paints
        // nest.
        ++pWindow->m_iPainting;
        pWindow->Dispatch(evt);
        --pWindow->m_iPainting;
    }
    QPainter painter(pWidget);
    // Without a pending expose only this step runs: the image drawn earlier is copied to the
    // widget and the window is not asked again.
    painter.drawImage(0, 0, image);
}
