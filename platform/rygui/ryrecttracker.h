// The rectangle tracker of the designer: a rectangle shown with a dotted or hatched border
// and, when asked, eight square resize handles inside or outside it; answers which part of
// it lies under a point and paints itself.
#pragma once

#include "platform/ryguicore/rygeom.h"

class QPainter;

class RyRectTracker {
public:
    // Style bits.
    enum : unsigned {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    // Hit answers.
    enum : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    RyRectTracker() = default;
    RyRectTracker(const Rectangle& rect, unsigned uStyle, int iHandleSize = 5)
        : m_rect(rect), m_uStyle(uStyle), m_iHandleSize(iHandleSize)
    {
    }

    const Rectangle& rkGetRect() const { return m_rect; }
    void SetRect(const Rectangle& r) { m_rect = r; }
    unsigned uGetStyle() const { return m_uStyle; }
    void SetStyle(unsigned u) { m_uStyle = u; }
    int iGetHandleSize() const { return m_iHandleSize; }

    // The rectangle with its handles and border: widened by the handle size on every side
    // when the handles lie outside, else the rectangle itself.
    Rectangle GetTrueRect() const;
    // The square of a handle (hitTopLeft to hitLeft); empty without resize handles.
    Rectangle GetHandleRect(int iHandle) const;
    // The part under a point: a handle, the middle (inside the rectangle, or on a hatched
    // border), or nothing.
    int HitTest(const Point& p) const;
    // The designer's handle code of a hit answer: 0 none or inside, 1 top, 2 bottom, 3 left,
    // 4 right, 5 top-left, 6 top-right, 7 bottom-left, 8 bottom-right.
    static int iHandleCode(int iHit);
    // Paints the border and the handles (top-down device coordinates).
    void Draw(QPainter& painter) const;

private:
    int fHasHandles() const { return (m_uStyle & (resizeInside | resizeOutside)) != 0; }

    Rectangle m_rect;
    unsigned m_uStyle = dottedLine;
    int m_iHandleSize = 5;
};
