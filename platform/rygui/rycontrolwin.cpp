// The control window: an event filter on the control (and its viewport) turns Qt's events
// into window events, and lets through only those the window hands to the control.
#include "platform/rygui/rycontrolwin.h"

#include "platform/rygui/rybridge.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymouse.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>

// Qt events on the wrapped control pass through this filter, which turns mouse and key events into
// window events and hands them to Intercept. Intercept dispatches each one and tells Qt to drop it
// unless a handler called DefaultHandling meanwhile. DefaultHandling either marks the event being
// dispatched to go on, or has Replay build a fresh Qt mouse event and send it straight to the
// control. The filter's bypass counter keeps such a replayed event from being dispatched a second
// time.
class RyControlWindow::Filter : public QObject {
public:
    explicit Filter(RyControlWindow* pOwner) : m_pOwner(pOwner) {}
    int iBypass = 0;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        // sendEvent runs event filters too, so without this test a replay would come back to the
        // window's handlers instead of reaching the control.
        if (iBypass) return false;
        QWidget* pMouse = m_pOwner->m_pMouseWidget.data();
        switch (pEvent->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            // The filter may sit on both the control and its viewport; only the widget that
            // m_pMouseWidget names gives mouse events, so positions share one origin.
            if (pObject != pMouse) return false;
            UINT uMsg = pEvent->type() == QEvent::MouseButtonPress      ? WM_LBUTTONDOWN
                        : pEvent->type() == QEvent::MouseButtonRelease  ? WM_LBUTTONUP
                        : pEvent->type() == QEvent::MouseButtonDblClick ? WM_LBUTTONDBLCLK
                                                                        : WM_MOUSEMOVE;
            MouseEvt evt = RyMakeMouseEvt(pMouse, static_cast<QMouseEvent*>(pEvent), uMsg);
            return m_pOwner->Intercept(evt);
        }
        case QEvent::KeyPress: {
            if (pObject != m_pOwner->m_pWidget.data()) return false;
            KeyEvt evt = RyMakeKeyEvt(static_cast<QKeyEvent*>(pEvent), WM_KEYDOWN);
            return m_pOwner->Intercept(evt);
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            if (pObject != m_pOwner->m_pWidget.data()) return false;
            FocusChangeEvt evt(pEvent->type() == QEvent::FocusIn);
            m_pOwner->Dispatch(evt);
            // Focus changes are only reported: they bypass Intercept, and the control gets them
            // whatever the handler does.
            return false;
        }
        default: return false;
        }
    }

private:
    RyControlWindow* m_pOwner;
};

RyControlWindow::RyControlWindow(Control* pControl, DWORD dwControlStyle)
    : m_pControl(pControl), m_dwControlStyle(dwControlStyle), m_pFilter(std::make_unique<Filter>(this))
{
    QWidget* w = pControl ? pControl->Handle() : nullptr;
    if (!w) return;
    m_pWidget = w;
    auto* pArea = qobject_cast<QAbstractScrollArea*>(w);
    if (auto* pCombo = qobject_cast<QComboBox*>(w)) pArea = pCombo->view();
    m_pMouseWidget = pArea && !qobject_cast<QComboBox*>(w) ? pArea->viewport() : w;
    w->installEventFilter(m_pFilter.get());
    if (m_pMouseWidget != w) m_pMouseWidget->installEventFilter(m_pFilter.get());
    const int iId = pControl->GetID();
    auto notify = [this, iId](int iNotify) {
        ControlEvt evt(iId, iNotify, m_pWidget.data(), m_pControl);
        Dispatch(evt);
    };
    if (auto* p = qobject_cast<QListWidget*>(w)) {
        // The filter is the context object of these connections, so they end when it is destroyed
        // and the captured this is not used afterwards.
        QObject::connect(p, &QListWidget::itemSelectionChanged, m_pFilter.get(), [notify] { notify(LBN_SELCHANGE); });
        QObject::connect(p, &QListWidget::itemDoubleClicked, m_pFilter.get(), [notify] { notify(LBN_DBLCLK); });
    } else if (auto* p = qobject_cast<QComboBox*>(w)) {
        QObject::connect(p, &QComboBox::currentIndexChanged, m_pFilter.get(), [notify] { notify(CBN_SELCHANGE); });
    }
    // The control going away closes the window.
    QObject::connect(w, &QObject::destroyed, m_pFilter.get(), [this] {
        Event evt(WM_CLOSE);
        Dispatch(evt);
    });
}

RyControlWindow::~RyControlWindow()
{
    if (m_pWidget) m_pWidget->removeEventFilter(m_pFilter.get());
    if (m_pMouseWidget) m_pMouseWidget->removeEventFilter(m_pFilter.get());
}

bool RyControlWindow::Intercept(Event& evt)
{
    // A handler may cause another event before it returns, so the outer state is saved. If the
    // outer event was already passed (1), the inner one starts at 0 and the 1 is restored
    // afterwards.
    const Event* pOuter = m_pCurrent;
    int fOuterPass = m_fPassCurrent;
    m_pCurrent = &evt;
    m_fPassCurrent = 0;
    Dispatch(evt);
    bool fKeep = !m_fPassCurrent;
    m_pCurrent = pOuter;
    m_fPassCurrent = fOuterPass;
    return fKeep;
}

void RyControlWindow::DefaultHandling(const Event& evt, int fNow)
{
    // Events are told apart by address, so a copy of the current event counts as another one and
    // is replayed at once.
    if (&evt == m_pCurrent && !fNow) {
        m_fPassCurrent = 1;
        return;
    }
    // Only mouse events can be replayed; for a held key event this does nothing.
    if (auto* p = dynamic_cast<const MouseEvt*>(&evt)) Replay(*p);
}

void RyControlWindow::Replay(const MouseEvt& evt)
{
    QWidget* w = m_pMouseWidget.data();
    if (!w) return;
    QEvent::Type eType;
    Qt::MouseButton button = Qt::NoButton;
    switch (evt.Message()) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: eType = QEvent::MouseButtonPress; break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: eType = QEvent::MouseButtonRelease; break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK: eType = QEvent::MouseButtonDblClick; break;
    // Mouse moves end here, as only presses, releases and double clicks are replayed.
    default: return;
    }
    const UINT uMsg = evt.Message();
    button =
        uMsg == WM_RBUTTONDOWN || uMsg == WM_RBUTTONUP || uMsg == WM_RBUTTONDBLCLK ? Qt::RightButton : Qt::LeftButton;
    Qt::MouseButtons buttons;
    if (evt.isLeftButton()) buttons |= Qt::LeftButton;
    if (evt.isRightButton()) buttons |= Qt::RightButton;
    Qt::KeyboardModifiers mods;
    if (evt.isCtrl()) mods |= Qt::ControlModifier;
    if (evt.isShift()) mods |= Qt::ShiftModifier;
    QPointF local(evt.GetDevicePos().x(), evt.GetDevicePos().y());
    QMouseEvent qEvent(eType, local, w->mapToGlobal(local), button, buttons, mods);
    // sendEvent returns after delivery, so the counter covers exactly the control's handling,
    // including events nested in it.
    ++m_pFilter->iBypass;
    QApplication::sendEvent(w, &qEvent);
    --m_pFilter->iBypass;
}

void RyControlWindow::SetCapture() { RySetCapture(m_pMouseWidget.data()); }

void RyControlWindow::ReleaseCapture()
{
    // A capture held by another widget is left alone.
    if (RyGetCapture() == m_pMouseWidget.data()) RyReleaseCapture();
}

void RyControlWindow::SetRedraw(int fOn)
{
    QWidget* w = m_pWidget.data();
    if (!w) return;
    w->setUpdatesEnabled(fOn != 0);
    if (fOn) w->update();
}
