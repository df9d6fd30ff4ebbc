// What the sample holds for the stored panel layouts.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Stores a layout in "Order Panel": the region "Order" with the fields "Order Number" and
// "Ordered on", and the menu "Order" with "Save" checked and "Print" disabled. 0 when the panel is missing or the
// layout was not stored (reported). The layout carries the date.
int fAddPanelSample(JnLocalMdl& mdl, LONG lDate);
