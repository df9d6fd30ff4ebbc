// The splash window: a frameless picture in the middle of the screen, shown from its
// construction until it is destroyed.
#pragma once

#include <QPointer>

class QWidget;
class Window;

class RySplash {
public:
    // Shows the bitmap of the resource library over the parent (or alone without one).
    RySplash(Window* pParent, int iBitmapId);
    RySplash(const RySplash&) = delete;
    RySplash& operator=(const RySplash&) = delete;
    ~RySplash();
    QWidget* Widget() const { return m_pWidget.data(); }

private:
    QPointer<QWidget> m_pWidget;
};
