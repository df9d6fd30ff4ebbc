// Three-dimensional outlines drawn with the system's shadow and highlight pens: boxes,
// ellipses, rounded rectangles and lines. Each object draws completely when it is made.
#pragma once

#include "platform/rygui/rydraw.h"
#include "platform/rygui/rywindow.h"

// The two pens of an outline: the first for the upper and left part, the second for the
// lower and right part.
enum ThreeDBoxStyle : int {
    TDB_SUNKEN = 0,    // shadow, then highlight
    TDB_RAISED = 1,    // highlight, then shadow
    TDB_HIGHLIGHT = 2, // the selection colour twice
    TDB_LIGHT = 3,     // the highlight twice
    TDB_PEN = 4,       // the pen passed in twice
};

class JnWin3DObj {
public:
    JnWin3DObj(Window* pWindow, ThreeDBoxStyle eStyle, Pen* pPen);
    JnWin3DObj(HDC hDC, ThreeDBoxStyle eStyle, Pen* pPen);
    JnWin3DObj(const JnWin3DObj&) = delete;
    JnWin3DObj& operator=(const JnWin3DObj&) = delete;

protected:
    // The two parts in device units of the context: lower left, upper left, upper right;
    // then upper right, lower right, lower left.
    void DrawCorners(HDC hDC, const Rectangle& device);
    // The figure twice, each time clipped to its triangle of the rectangle.
    template <class Figure> void DrawClipped(HDC hDC, const Rectangle& device, Figure figure);

    Pen* m_pOldPen = nullptr;
    Pen* m_pFirst = nullptr;
    Pen* m_pSecond = nullptr;
    Window* m_pWindow = nullptr;
    HDC m_hDC = nullptr;
};

// The rectangle in the window's canvas units, or in the context's device units.
class JnWin3DBox : public JnWin3DObj {
public:
    JnWin3DBox(Window* pWindow, const Rectangle& rect, ThreeDBoxStyle eStyle, Pen* pPen = nullptr);
    JnWin3DBox(HDC hDC, const Rectangle& rect, ThreeDBoxStyle eStyle, Pen* pPen = nullptr);
};

// On the context; the rectangle in the window's canvas units (device units without one).
class JnWin3DEllipse : public JnWin3DObj {
public:
    JnWin3DEllipse(HDC hDC, Window* pWindow, const Rectangle& rect, ThreeDBoxStyle eStyle, Pen* pPen = nullptr);
};

class JnWin3DRoundRect : public JnWin3DObj {
public:
    JnWin3DRoundRect(HDC hDC, Window* pWindow, const Rectangle& rect, ThreeDBoxStyle eStyle, Pen* pPen,
                     int iCornerWidth, int iCornerHeight);
};

// The line in the first pen, and beside it (one pixel right with fVertical, else one up)
// in the second; canvas units.
class JnWin3DLine : public JnWin3DObj {
public:
    JnWin3DLine(Window* pWindow, const Point& from, const Point& to, ThreeDBoxStyle eStyle, int fVertical,
                Pen* pPen = nullptr);
};
