// Outlines: the pens of a style, and the corners or clipped figures drawn with them.
#include "winbase/controls/jnwin3d.h"

#include "winbase/utils/stock.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {
void ChoosePens(ThreeDBoxStyle eStyle, Pen* pPen, Pen*& pFirst, Pen*& pSecond)
{
    // Writes straight into the object's two pen members. A value outside the enumeration leaves
    // them at their null defaults, and TDB_PEN without a pen also gives null for both.
    switch (eStyle) {
    case TDB_SUNKEN:
        pFirst = poJNGetSysPen(COLOR_BTNSHADOW);
        pSecond = poJNGetSysPen(COLOR_BTNHIGHLIGHT);
        break;
    case TDB_RAISED:
        pFirst = poJNGetSysPen(COLOR_BTNHIGHLIGHT);
        pSecond = poJNGetSysPen(COLOR_BTNSHADOW);
        break;
    case TDB_HIGHLIGHT: pFirst = pSecond = poJNGetSysPen(COLOR_HIGHLIGHT); break;
    case TDB_LIGHT: pFirst = pSecond = poJNGetSysPen(COLOR_BTNHIGHLIGHT); break;
    case TDB_PEN: pFirst = pSecond = pPen; break;
    }
}
} // namespace

JnWin3DObj::JnWin3DObj(Window* pWindow, ThreeDBoxStyle eStyle, Pen* pPen) : m_pWindow(pWindow)
{
    ChoosePens(eStyle, pPen, m_pFirst, m_pSecond);
    // Remembered so that JnWin3DLine can put it back after drawing. It stays null without a window
    // and in objects made on a context.
    if (pWindow) m_pOldPen = pWindow->GetPen();
}

JnWin3DObj::JnWin3DObj(HDC hDC, ThreeDBoxStyle eStyle, Pen* pPen) : m_hDC(hDC)
{
    ChoosePens(eStyle, pPen, m_pFirst, m_pSecond);
}

void JnWin3DObj::DrawCorners(HDC hDC, const Rectangle& d)
{
    // The outline lies on the rectangle's outermost pixels.
    const int l = d.Left(), t = d.Top(), r = d.Right() - 1, b = d.Bottom() - 1;
    // The first pen draws up the left side and along the top, ending at the upper right; the
    // second goes on from that point, so the order of the calls matters. For a rectangle from (0,
    // 0) to (10, 5) the path is (0, 4), (0, 0), (9, 0), then (9, 4) and back to (0, 4).
    Pen* pOld = hDC->SelectObject(m_pFirst);
    hDC->MoveTo(l, b);
    hDC->LineTo(l, t);
    hDC->LineTo(r, t);
    hDC->SelectObject(m_pSecond);
    hDC->LineTo(r, b);
    hDC->LineTo(l, b);
    hDC->SelectObject(pOld);
}

template <class Figure> void JnWin3DObj::DrawClipped(HDC hDC, const Rectangle& d, Figure figure)
{
    const QPoint lowerLeft(d.Left(), d.Bottom()), upperLeft(d.Left(), d.Top()), upperRight(d.Right(), d.Top()),
        lowerRight(d.Right(), d.Bottom());
    // The two triangles share the diagonal from lower left to upper right. Clipping to one at a
    // time lets a curved figure change pens along that diagonal, without computing arcs.
    const QPolygon parts[2] = {QPolygon({lowerLeft, upperLeft, upperRight}),
                               QPolygon({lowerLeft, lowerRight, upperRight})};
    QPainter& painter = hDC->Painter();
    for (int i = 0; i < 2; ++i) {
        Pen* pPen = i == 0 ? m_pFirst : m_pSecond;
        // A missing pen drops its own half; the other is still drawn.
        if (!pPen) continue;
        // The painter belongs to the caller's context, so its clip, pen and brush are saved here
        // and restored after each half.
        painter.save();
        QPainterPath clip;
        clip.addPolygon(parts[i]);
        clip.closeSubpath();
        painter.setClipPath(clip);
        painter.setPen(pPen->ToQt());
        painter.setBrush(Qt::NoBrush);
        // Qt's outline with a one-pixel pen covers one pixel more than the size given. A width of
        // 10 is passed as 9 and fills pixels 0 to 9, staying inside the rectangle.
        figure(painter, QRect(d.Left(), d.Top(), d.Width() - 1, d.Height() - 1));
        painter.restore();
    }
}

JnWin3DBox::JnWin3DBox(Window* pWindow, const Rectangle& rect, ThreeDBoxStyle eStyle, Pen* pPen)
    : JnWin3DObj(pWindow, eStyle, pPen)
{
    if (!pWindow) return;
    std::unique_ptr<RyDC> pDC = pWindow->GetCanvasDC();
    // DrawCorners works in device units, so the canvas rectangle is converted first.
    DrawCorners(pDC.get(), pWindow->LPtoDP(rect));
}

JnWin3DBox::JnWin3DBox(HDC hDC, const Rectangle& rect, ThreeDBoxStyle eStyle, Pen* pPen) : JnWin3DObj(hDC, eStyle, pPen)
{
    if (hDC) DrawCorners(hDC, rect);
}

JnWin3DEllipse::JnWin3DEllipse(HDC hDC, Window* pWindow, const Rectangle& rect, ThreeDBoxStyle eStyle, Pen* pPen)
    : JnWin3DObj(hDC, eStyle, pPen)
{
    // The context constructor of the base leaves the window null, so it is stored here.
    m_pWindow = pWindow;
    if (!hDC) return;
    DrawClipped(hDC, pWindow ? pWindow->LPtoDP(rect) : rect,
                [](QPainter& painter, const QRect& r) { painter.drawEllipse(r); });
}

JnWin3DRoundRect::JnWin3DRoundRect(HDC hDC, Window* pWindow, const Rectangle& rect, ThreeDBoxStyle eStyle, Pen* pPen,
                                   int iCornerWidth, int iCornerHeight)
    : JnWin3DObj(hDC, eStyle, pPen)
{
    m_pWindow = pWindow;
    if (!hDC) return;
    DrawClipped(hDC, pWindow ? pWindow->LPtoDP(rect) : rect, [=](QPainter& painter, const QRect& r) {
        // Qt takes radii where the parameters are full corner widths and heights: 8 becomes 4.
        // Dividing by 2.0 keeps the half of an odd size, so 5 gives 2.5.
        painter.drawRoundedRect(r, iCornerWidth / 2.0, iCornerHeight / 2.0);
    });
}

JnWin3DLine::JnWin3DLine(Window* pWindow, const Point& from, const Point& to, ThreeDBoxStyle eStyle, int fVertical,
                         Pen* pPen)
    : JnWin3DObj(pWindow, eStyle, pPen)
{
    if (!pWindow) return;
    // The offset runs across the line. A vertical line from (10, 20) to (10, 50) gets its second
    // stroke from (11, 20) to (11, 50).
    const Point step = fVertical ? Point(1, 0) : Point(0, 1);
    pWindow->ChangePen(m_pFirst);
    pWindow->DrawLine(from, to);
    // The pen found by the base constructor is put back after each stroke, so the window ends with
    // the pen it had.
    pWindow->ChangePen(m_pOldPen);
    pWindow->ChangePen(m_pSecond);
    pWindow->DrawLine(from + step, to + step);
    pWindow->ChangePen(m_pOldPen);
}
