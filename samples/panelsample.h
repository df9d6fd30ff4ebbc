// What the sample holds for the stored panel layouts.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Stores the sample's layouts, each in format 6 and carrying the date: "Order Panel" (the
// region "Order" with "Order Number" and "Ordered on", and the menu "Order" with "Save"
// checked and "Print" disabled); "Customer Panel" (the customer's
// region with the view's fields, the buttons, events, menu bar, tool bar and key); its heir
// "Company Customer Panel" with a field of its own; the grid of "Order Lines Panel"; the
// 5250 screen "Product Screen" with its subfile; the bands of "Order Report"; the region of
// "Order Page". Makes the objects and triples they need first. 0 when any was not made or
// stored (reported).
int fAddPanelSample(JnLocalMdl& mdl, LONG lDate);
