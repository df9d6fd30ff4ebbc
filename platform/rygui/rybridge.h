// Inside the window layer: the Qt widgets that stand for a window pass their events to
// the window object through this bridge. A window has a top widget (close, activation,
// move) and a canvas widget (mouse, keys, painting, size); often they are one widget.
#pragma once

#include "platform/ryguicore/ryevent.h"

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

class Window;
class QMouseEvent;
class QKeyEvent;

enum : int {
    RY_ROLE_TOP = 1,
    RY_ROLE_CANVAS = 2,
};

class RyBridgeLink {
public:
    virtual ~RyBridgeLink() = default;
    Window* pOwner = nullptr;
    int iRole = 0;
};

// Translates a Qt event into the window's event operations; true when it is consumed.
bool RyRouteEvent(RyBridgeLink& link, QWidget* pWidget, QEvent* pEvent);
// Paints the window's canvas after the widget's own painting.
void RyPaintCanvas(RyBridgeLink& link, QWidget* pWidget, QPaintEvent* pEvent);
// The window that a widget stands for, or null.
Window* RyOwnerOf(const QWidget* pWidget);
// The window a control widget belongs to: the nearest enclosing widget that stands for one.
Window* RyWindowOfControl(QWidget* pWidget);
// The window event of a Qt mouse event on a widget (uMsg names the left button's message;
// the right and middle buttons' follow), which also becomes the message position.
MouseEvt RyMakeMouseEvt(QWidget* pWidget, QMouseEvent* pEvent, UINT uMsg);
KeyEvt RyMakeKeyEvt(QKeyEvent* pEvent, UINT uMsg);
// The Qt event that carries a message posted to a window.
constexpr QEvent::Type kRyPostedMessage = static_cast<QEvent::Type>(QEvent::User + 1);
// That event: the message and its two parameters, sent to the window when Qt delivers it.
class RyPostedEvent : public QEvent {
public:
    RyPostedEvent(UINT uMsg, WPARAM wParam, LPARAM lParam)
        : QEvent(kRyPostedMessage), m_uMsg(uMsg), m_wParam(wParam), m_lParam(lParam)
    {
    }
    UINT m_uMsg;
    WPARAM m_wParam;
    LPARAM m_lParam;
};
// Where list and combo boxes keep an item's data value.
constexpr int kRyItemDataRole = Qt::UserRole + 1;

template <class Base> class RyBridge : public Base, public RyBridgeLink {
public:
    template <class... A> RyBridge(Window* pWindow, int iWindowRole, A&&... args) : Base(std::forward<A>(args)...)
    {
        pOwner = pWindow;
        iRole = iWindowRole;
    }

protected:
    bool event(QEvent* pEvent) override
    {
        if (pOwner && RyRouteEvent(*this, this, pEvent)) return true;
        return Base::event(pEvent);
    }
    void paintEvent(QPaintEvent* pEvent) override
    {
        Base::paintEvent(pEvent);
        if (pOwner && (iRole & RY_ROLE_CANVAS)) RyPaintCanvas(*this, this, pEvent);
    }
};

// A dialog's Escape key and close box press Cancel (id 2), as on the original platform.
class RyDialogBridge : public RyBridge<QDialog> {
public:
    RyDialogBridge(Window* pWindow, QWidget* pParent)
        : RyBridge<QDialog>(pWindow, RY_ROLE_TOP | RY_ROLE_CANVAS, pParent)
    {
    }
    void reject() override;
    // Enter in the dialog: the visible default button is pressed; without one the dialog gets
    // OK, as the original platform's dialogs do.
    void Enter();

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
};
