/*
 * Works out where the tracker's border and handles lie, and uses that one geometry for both hit
 * testing and painting, so what is drawn is what can be hit. GetHandleRect places each handle from
 * the rectangle, the style and the handle size; HitTest and Draw walk the handles through it.
 * Nothing is cached, so a changed rectangle or style counts from the next call.
 */
#include "platform/rygui/ryrecttracker.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

Rectangle RyRectTracker::GetTrueRect() const
{
    // A hatched border also lies outside the rectangle, so it widens the result even without
    // handles.
    if (!(m_uStyle & (resizeOutside | hatchedBorder))) return m_rect;
    const int d = m_iHandleSize;
    return Rectangle(m_rect.Left() - d, m_rect.Top() - d, m_rect.Right() + d, m_rect.Bottom() + d);
}

Rectangle RyRectTracker::GetHandleRect(int iHandle) const
{
    if (!fHasHandles() || iHandle < hitTopLeft || iHandle > hitLeft) return {};
    const int d = m_iHandleSize;
    const bool fOut = (m_uStyle & resizeOutside) != 0;
    // The left, middle and right columns and the top, middle and bottom rows of handles.
    const int xs[3] = {fOut ? m_rect.Left() - d : m_rect.Left(), m_rect.Left() + (m_rect.Width() - d) / 2,
                       fOut ? m_rect.Right() : m_rect.Right() - d};
    const int ys[3] = {fOut ? m_rect.Top() - d : m_rect.Top(), m_rect.Top() + (m_rect.Height() - d) / 2,
                       fOut ? m_rect.Bottom() : m_rect.Bottom() - d};
    // Column and row of each handle, indexed by hit answer. With the rectangle 10,10 to 110,60,
    // size 5 and outside handles, hitRight (5) takes column 2 and row 1: x is 110, y is 10 + 45 /
    // 2 = 32.
    static constexpr int kCol[8] = {0, 2, 2, 0, 1, 2, 1, 0};
    static constexpr int kRow[8] = {0, 0, 2, 2, 0, 1, 2, 1};
    const int x = xs[kCol[iHandle]], y = ys[kRow[iHandle]];
    return Rectangle(x, y, x + d, y + d);
}

int RyRectTracker::HitTest(const Point& p) const
{
    if (!GetTrueRect().PtInRect(p)) return hitNothing;
    // Handles come before the middle, since inside handles lie within m_rect. Corners have the
    // lower numbers, so they win where handles overlap.
    for (int i = hitTopLeft; fHasHandles() && i <= hitLeft; ++i)
        if (GetHandleRect(i).PtInRect(p)) return i;
    if (m_rect.PtInRect(p) || (m_uStyle & hatchedBorder)) return hitMiddle;
    return hitNothing;
}

int RyRectTracker::iHandleCode(int iHit)
{
    switch (iHit) {
    case hitTopLeft: return 5;
    case hitTopRight: return 6;
    case hitBottomRight: return 8;
    case hitBottomLeft: return 7;
    case hitTop: return 1;
    case hitRight: return 4;
    case hitBottom: return 2;
    case hitLeft: return 3;
    default: return 0;
    }
}

void RyRectTracker::Draw(QPainter& painter) const
{
    painter.save();
    const QRect r(m_rect.Left(), m_rect.Top(), m_rect.Width(), m_rect.Height());
    if (m_uStyle & (solidLine | dottedLine)) {
        painter.setPen(QPen(Qt::black, 1, (m_uStyle & dottedLine) ? Qt::DotLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws one pixel beyond the width and height, hence the shrinking.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    if (m_uStyle & hatchedBorder) {
        const Rectangle t = GetTrueRect();
        const QBrush hatch(Qt::black, Qt::BDiagPattern);
        const int d = m_iHandleSize;
        painter.fillRect(QRect(t.Left(), t.Top(), t.Width(), d), hatch);
        painter.fillRect(QRect(t.Left(), t.Bottom() - d, t.Width(), d), hatch);
        painter.fillRect(QRect(t.Left(), t.Top() + d, d, t.Height() - 2 * d), hatch);
        painter.fillRect(QRect(t.Right() - d, t.Top() + d, d, t.Height() - 2 * d), hatch);
    }
    if (m_uStyle & hatchInside) painter.fillRect(r, QBrush(Qt::black, Qt::BDiagPattern));
    for (int i = hitTopLeft; fHasHandles() && i <= hitLeft; ++i) {
        const Rectangle h = GetHandleRect(i);
        painter.fillRect(QRect(h.Left(), h.Top(), h.Width(), h.Height()), Qt::black);
    }
    painter.restore();
}
