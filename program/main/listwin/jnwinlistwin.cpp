/*
 * Gives a list-shaped MDI child its font, brush and clipping style and paints its header band.
 * Expose fills the band and then calls the virtual DrawHeader, where a derived window draws its
 * heading.
 */
#include "program/main/listwin/jnwinlistwin.h"

#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

JnWinListWin::JnWinListWin(unsigned uMenuId, JnObj* pObj, unsigned uPopupMenuId)
    : JnWinMDIChild(uMenuId, 0, pObj, uPopupMenuId)
{
    ChangeFont(AppBoldFont);
    ChangeBackground(AppBackBrush);
    SetStyle(WS_CLIPCHILDREN, 1);
}

void JnWinListWin::DrawHeader(int, int) {}

void JnWinListWin::Expose(ExposeEvt&)
{
    WhiteLine(this);
    const Rectangle canvas = CanvasRect();
    // The fill counts from the top, the text position from the bottom: on a canvas 300 high
    // DrawHeader gets (2, 284).
    if (auto pDC = GetCanvasDC()) pDC->FillRect(RECT{0, 0, canvas.Width(), kHeaderHeight}, GetBackground());
    // Canvas units run up from the lower-left corner, which is the band's bottom here.
    DrawHeader(2, canvas.Height() - kHeaderHeight + 4);
}

void JnWinListWin::ListBoxClk(ControlEvt&) { DoubleClick(); }
