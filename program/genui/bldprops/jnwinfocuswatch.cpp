#include "program/genui/bldprops/jnwinfocuswatch.h"

#include <QEvent>
#include <QWidget>

namespace {
class FocusWatch : public QObject {
public:
    FocusWatch(std::shared_ptr<const std::function<void(int, int)>> pChanged, int iId, QObject* pParent)
        : QObject(pParent), m_pChanged(std::move(pChanged)), m_iId(iId)
    {
    }
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::FocusIn) (*m_pChanged)(m_iId, 1);
        if (pEvent->type() == QEvent::FocusOut) (*m_pChanged)(m_iId, 0);
        return QObject::eventFilter(pWatched, pEvent);
    }

private:
    std::shared_ptr<const std::function<void(int, int)>> m_pChanged;
    int m_iId;
};
} // namespace

std::unique_ptr<QObject> pkWatchFocus(const std::vector<Control*>& controls,
                                      std::function<void(int iId, int fGained)> changed)
{
    auto pOwner = std::make_unique<QObject>();
    auto pChanged = std::make_shared<const std::function<void(int, int)>>(std::move(changed));
    for (Control* pControl : controls)
        if (QWidget* pWidget = pControl->Handle())
            pWidget->installEventFilter(new FocusWatch(pChanged, pControl->GetID(), pOwner.get()));
    return pOwner;
}
