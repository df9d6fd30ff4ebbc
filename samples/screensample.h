// What the sample holds for the 5250 screen loops of its host panel functions.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Gives "Product Screen" and "Product Window" the events "Exit", "Enter" and "Help" on the
// keys F3, Enter and F1, and "Maintain Products" and "Pick Product" their Events Handlers:
// F3 leaves; Enter reads the panel and, on the screen, fetches the product asked for in the
// selection through "Product File View", clears the subfile, appends a row; both write the
// panel back; F1 calls the panel's help. Makes "Browse Products" (RPG IV, file "BRWPRD") with
// "Browse Screen", its own copy of "Product Screen" (same layout, regions and help), whose
// loop only leaves on F3 and reads and writes the screen on Enter. Marks the three in "Order
// Entry". The layouts and diagrams carry the date. 0 when anything was not made (reported).
int fAddHostScreenSample(JnLocalMdl& mdl, LONG lDate);
