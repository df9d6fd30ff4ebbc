// Editor utilities of the designer's display: the font dialog, canvas y flipping, rectangle
// crossing, the stacking orders of window elements and the creation of a new element.
#pragma once

#include "platform/ryguicore/rygdi.h"
#include "platform/ryguicore/rygeom.h"

#include <vector>

class JnObj;
class JnPnlElem;
class JnWinDragNDrop;
class JnWinPanel;
class JnWinPnlElem;
class Window;

// The font dialog over the window on a copy of the record: 0 when a font was chosen (the
// whole record replaced), 1 when cancelled or without a record.
int ChooseLogFont(Window* pParent, LOGFONTA* pFont);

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
// A stable merge sort by one of the two orders above that asks only whether the comparison
// is negative: an order that is no strict weak ordering still gives one result on every run.
// What the order reads of each element is read once.
void SortWinElems(std::vector<JnWinPnlElem*>& elems, int (*pfnCompare)(JnWinPnlElem*, JnWinPnlElem*));

// A new element of the type under the anchor: mode 1 makes it the anchor's last child, mode
// 0 puts it in the anchor's place among the anchor's parent's children, any other mode
// leaves it unplaced (the caller's). Edits (19) and buttons (36) are list controls (37, with
// property 104 at 4 and 3) on a panel or page; a custom control (100) comes from the file the
// user picks (the folder kept as "Last VBX Dir" of "Panel"), an ActiveX control (110) from the
// class the developer chooses among the registered ones. The creation is
// one undo step of its own (or part of the one the caller holds); null, with no step left,
// when nothing was made. A placed element of class 2 has its parent laid out again, and the
// parent's parent when the parent's height changed.
JnPnlElem* pkCreateElementOfType(Window* pParent, int eType, int iMode, JnPnlElem* pAnchor, JnWinPanel* pCanvas);
// The field the Add Field dialog chose, added to the region (or other parent) as one undo step
// of its own: the first element made, or null with message 8206 (the parent's name and the
// field's full name) when the parent refuses it, no step left then.
JnPnlElem* pkAddChosenField(JnPnlElem* pParent, JnObj* pField);
// A drop on the property palette: the palette's own drop test is asked at the point and a
// refusal sounds the default beep; the palette never takes a drop, so always 0.
int fPropPaletteDrop(JnWinDragNDrop* pPalette, POINT pt);
