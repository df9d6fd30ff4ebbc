// Editor utilities of the designer's display: canvas y flipping, rectangle crossing and the
// stacking orders of window elements.
#pragma once

#include "platform/ryguicore/rygdi.h"
#include "platform/ryguicore/rygeom.h"

#include <vector>

class JnPnlElem;
class JnWinPnlElem;
class Window;

// The cell height in pixels of a font: a positive height as it stands; otherwise the
// character height plus the face's internal leading (measured when a display is there).
int iGetFontCellHeight(const LOGFONTA* pFont);
// The font (property 6) of the element or its nearest ancestor that has one; 0 when none.
int fFindElementFont(JnPnlElem* pElem, LOGFONTA* pOut);
// As fFindElementFont, with weight (700 when property 81 is set, else 400), italic (82),
// underline (83) and strike-out (302) from the element.
int fGetElementLogFont(JnPnlElem* pElem, LOGFONTA* pOut);
// Each edge to the nearest grid line.
Rectangle SnapRectToGrid(const Rectangle& r, int iGrid);
// Inside or on an edge.
int fPointInRect(const Rectangle& r, int x, int y);
// A corner of the inner rectangle inside or on the outer one.
int fAnyCornerInside(const Rectangle& outer, const Rectangle& inner);
Rectangle RectUnion(const Rectangle& a, const Rectangle& b);

// Between the canvas's bottom-up and top-down y: the canvas height minus y.
int iFlipY(Window* pWindow, int y);
unsigned iFlipY(Window* pWindow, unsigned y);
// Left and right kept; top the flipped bottom, bottom the flipped top.
void FlipRect(const Rectangle& r, Rectangle* pOut, Window* pWindow);
// A spans B one way while B spans A the other: the two bars of a plus sign (or equal
// rectangles).
int fRectsCross(const Rectangle& a, const Rectangle& b);
// Drawing order: 1 when A lies inside B or overlaps it with a smaller area, 0 when it
// overlaps with an equal area, else -1.
int iCompareWinElemArea(JnWinPnlElem* a, JnWinPnlElem* b);
// Hit-test order: selected elements, then those with selected descendants, after the others;
// otherwise the drawing order reversed.
int iCompareWinElemAreaFlags(JnWinPnlElem* a, JnWinPnlElem* b);
// A stable merge sort that asks only whether the comparison is negative: an order that is
// no strict weak ordering still gives one result on every run.
void SortWinElems(std::vector<JnWinPnlElem*>& elems, int (*pfnCompare)(JnWinPnlElem*, JnWinPnlElem*));
