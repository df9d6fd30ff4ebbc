/*
 * Turns Qt focus events into calls of one handler with a control's id and 1 or 0. The filters are
 * children of the returned object, so destroying it deletes them and ends the calls.
 */
#include "program/genui/bldprops/jnwinfocuswatch.h"

#include <QEvent>
#include <QWidget>

namespace {
class FocusWatch : public QObject {
public:
    FocusWatch(std::function<void(int, int)> changed, int iId, QObject* pParent)
        : QObject(pParent), m_changed(std::move(changed)), m_iId(iId)
    {
    }
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::FocusIn) m_changed(m_iId, 1);
        if (pEvent->type() == QEvent::FocusOut) m_changed(m_iId, 0);
        // The base filter returns false, so the widget still handles the focus event itself.
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    std::function<void(int, int)> m_changed;
    int m_iId;
};
} // namespace

std::unique_ptr<QObject> pkWatchFocus(const std::vector<Control*>& controls,
                                      std::function<void(int iId, int fGained)> changed)
{
    auto pOwner = std::make_unique<QObject>();
    for (Control* pControl : controls)
        if (QWidget* pWidget = pControl->Handle())
            pWidget->installEventFilter(new FocusWatch(changed, pControl->GetID(), pOwner.get()));
    return pOwner;
}
