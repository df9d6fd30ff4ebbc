// Elements of the layout dragged from the element palette (drag kind 8): the drag carries the
// elements themselves. Dropped on an element they move among its siblings or into it, or a
// single one becomes its element reference.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <vector>

class JnDragObject;
class JnPnlElem;
class JnWinDragNDrop;

// The drag kind of layout elements.
constexpr int kDragPanelElements = 8;

// Adds the element to the source's dragged objects.
void AddDraggedElement(JnWinDragNDrop& source, JnPnlElem* pElem);
// The elements of the kind-8 items of the drag, in order.
std::vector<JnPnlElem*> DraggedElements(JnContainer<JnDragObject>& drags);

// What the target does with the dragged elements: 1 it moves them (among its siblings, or
// into it), 2 it takes the single element as its element reference, 0 neither.
int iCanDropElements(JnPnlElem* pTarget, const std::vector<JnPnlElem*>& elems);
// Moves the elements as user edits; 1 when all were moved. Where the moving stops with a single
// element dragged, the target takes it as its element reference in an undo step of its own and
// the answer is 0 all the same.
int fDropElements(JnPnlElem* pTarget, const std::vector<JnPnlElem*>& elems);
