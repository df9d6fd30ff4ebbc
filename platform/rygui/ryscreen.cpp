/*
 * Finds the space windows may use and fits rectangles into it. RyFitOnScreen joins the other two
 * steps: it picks the work area by the rectangle's centre, then lets RyFitInto shrink and move it.
 */
#include "platform/rygui/ryscreen.h"

#include "platform/rygui/ryframe.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>

#include <algorithm>

Rectangle RyScreenWorkArea(const Point& at)
{
    // Screens can only be asked for under a GUI application; without one the fixed size is used.
    const bool fGui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    QScreen* pScreen = fGui ? QGuiApplication::screenAt(QPoint(at.x(), at.y())) : nullptr;
    if (!pScreen && fGui) pScreen = QGuiApplication::primaryScreen();
    const QRect r = pScreen ? pScreen->availableGeometry() : QRect(0, 0, 1024, 768);
    // QRect::right() is one less than left plus width, so the edges are computed.
    return Rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

Rectangle RyFitInto(const Rectangle& r, const Rectangle& area)
{
    const int w = std::min(r.Width(), area.Width());
    const int h = std::min(r.Height(), area.Height());
    // The width is cut first, which keeps the upper bound from falling below the lower. A 200 wide
    // window at 900 in an area from 0 to 1024 moves to 824.
    const int x = std::clamp(r.Left(), area.Left(), area.Right() - w);
    const int y = std::clamp(r.Top(), area.Top(), area.Bottom() - h);
    return Rectangle(x, y, x + w, y + h);
}

Rectangle RyFitOnScreen(const Rectangle& r)
{
    return RyFitInto(r, RyScreenWorkArea(Point((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2)));
}

Rectangle RyClientAreaRect(const RyShellWindow& frame)
{
    QMdiArea* pArea = frame.MdiArea();
    if (!pArea) return Rectangle();
    // The bars may have changed since the last layout: lay the frame out first.
    if (QMainWindow* pMain = frame.MainWindow(); pMain && pMain->layout()) pMain->layout()->activate();
    const QPoint at = pArea->mapToGlobal(QPoint(0, 0));
    return Rectangle(Point(at.x(), at.y()), Dimension(pArea->width(), pArea->height()));
}
