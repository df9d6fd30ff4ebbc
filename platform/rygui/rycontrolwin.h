// A window that wraps one control of another window: the control's mouse, key, focus and
// selection events reach this window's event operations before the control sees them,
// and the window decides whether the control gets them. A button-down held from before
// can be replayed through the control's own handling.
#pragma once

#include "platform/rygui/rywindow.h"

#include <QPointer>

#include <memory>

class QObject;

class RyControlWindow : public Window {
public:
    // Wraps the control (not owned); the style is kept for the deriving class.
    RyControlWindow(Control* pControl, DWORD dwControlStyle);
    ~RyControlWindow() override;

    Control* GetWrappedControl() const { return m_pControl; }
    // The control's widget, null once it is gone.
    HWND ControlHandle() const { return m_pWidget.data(); }
    DWORD GetControlStyle() const { return m_dwControlStyle; }

    // The control's own handling of an event: the event being dispatched goes on to the
    // control once the operation returns; another one (a copy held from before) is
    // replayed to the control now, as is the event being dispatched with fNow. Events of the
    // control are otherwise kept from it.
    void DefaultHandling(const Event& evt, int fNow = 0);
    // Switches the control's redrawing off, and on again with one repaint.
    void SetRedraw(int fOn);
    // Every mouse message goes to the control until the capture is released.
    void SetCapture();
    void ReleaseCapture();

    // Unless a derived window overrides them, the control handles its input itself.
    void MouseButtonDn(MouseEvt& evt) override { DefaultHandling(evt); }
    void MouseButtonUp(MouseEvt& evt) override { DefaultHandling(evt); }
    void MouseDblClk(MouseEvt& evt) override { DefaultHandling(evt); }
    void MouseMove(MouseEvt& evt) override { DefaultHandling(evt); }
    void MouseDrag(MouseEvt& evt) override { DefaultHandling(evt); }
    void KeyDown(KeyEvt& evt) override { DefaultHandling(evt); }
    void KeyUp(KeyEvt& evt) override { DefaultHandling(evt); }

private:
    class Filter;
    friend class Filter;
    // Dispatches a Qt event's window event; true when the control must not see it.
    bool Intercept(Event& evt);
    void Replay(const MouseEvt& evt);

    Control* m_pControl;
    QPointer<QWidget> m_pWidget;
    QPointer<QWidget> m_pMouseWidget; // the control's viewport, or the control
    DWORD m_dwControlStyle;
    std::unique_ptr<Filter> m_pFilter;
    const Event* m_pCurrent = nullptr;
    int m_fPassCurrent = 0;
};
