// Points, sizes and rectangles of the window layer. Rectangles hold left, top, right and
// bottom with top above bottom (top <= bottom), as the diagram and panel editors use them.
#pragma once

#include "platform/ryguicore/rygdi.h"

// Holds integer coordinates in small value types that store what they are given without reordering
// or checking it. The four edges are the only state of a rectangle; its origin, size and corners
// are computed from them at each call, so they follow any edge that is set.
class Point {
public:
    Point() = default;
    Point(int x, int y) : m_x(x), m_y(y) {}
    int x() const { return m_x; }
    int y() const { return m_y; }
    void x(int x) { m_x = x; }
    void y(int y) { m_y = y; }
    Point operator+(const Point& o) const { return Point(m_x + o.m_x, m_y + o.m_y); }
    Point operator-(const Point& o) const { return Point(m_x - o.m_x, m_y - o.m_y); }
    bool operator==(const Point& o) const { return m_x == o.m_x && m_y == o.m_y; }

private:
    int m_x = 0;
    int m_y = 0;
};

class Dimension {
public:
    Dimension() = default;
    Dimension(int w, int h) : m_w(w), m_h(h) {}
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    void Width(int w) { m_w = w; }
    void Height(int h) { m_h = h; }
    bool operator==(const Dimension& o) const { return m_w == o.m_w && m_h == o.m_h; }

private:
    int m_w = 0;
    int m_h = 0;
};

class Rectangle {
public:
    Rectangle() = default;
    Rectangle(int iLeft, int iTop, int iRight, int iBottom)
        : m_left(iLeft), m_top(iTop), m_right(iRight), m_bottom(iBottom)
    {
    }
    // The far edges are origin plus size: origin (10, 20) with size 30 by 40 gives right 40 and
    // bottom 60.
    Rectangle(const Point& origin, const Dimension& size)
        : Rectangle(origin.x(), origin.y(), origin.x() + size.Width(), origin.y() + size.Height())
    {
    }
    explicit Rectangle(const RECT& r) : Rectangle(r.left, r.top, r.right, r.bottom) {}

    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Right() const { return m_right; }
    int Bottom() const { return m_bottom; }
    // Moves this edge alone; the opposite one stays, so the width changes.
    void Left(int i) { m_left = i; }
    void Top(int i) { m_top = i; }
    void Right(int i) { m_right = i; }
    void Bottom(int i) { m_bottom = i; }
    // Edges 10 and 30 give 20; the result is negative when the right edge lies before the left
    // one.
    int Width() const { return m_right - m_left; }
    int Height() const { return m_bottom - m_top; }
    Point Origin() const { return Point(m_left, m_top); }
    Dimension Size() const { return Dimension(Width(), Height()); }

    Point UpperLeft() const { return Point(m_left, m_top); }
    Point UpperRight() const { return Point(m_right, m_top); }
    Point LowerLeft() const { return Point(m_left, m_bottom); }
    Point LowerRight() const { return Point(m_right, m_bottom); }

    // Inside: left and top edges belong to the rectangle, right and bottom do not.
    int PtInRect(const Point& p) const
    {
        // Edges 0 and 10 take 0 to 9, so neighbours sharing an edge never both claim a point, and
        // a rectangle of zero width or height contains none.
        return p.x() >= m_left && p.x() < m_right && p.y() >= m_top && p.y() < m_bottom;
    }
    // Inside or on any edge.
    int PtOnRect(const Point& p) const
    {
        // With edges 0 and 10, 10 still counts; an empty rectangle contains its own origin.
        return p.x() >= m_left && p.x() <= m_right && p.y() >= m_top && p.y() <= m_bottom;
    }
    RECT ToRECT() const { return RECT{m_left, m_top, m_right, m_bottom}; }
    bool operator==(const Rectangle& o) const
    {
        return m_left == o.m_left && m_top == o.m_top && m_right == o.m_right && m_bottom == o.m_bottom;
    }

private:
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
};
