// What the sample holds for the 5250 screen loops of its host panel functions.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Gives "Product Screen" and "Product Window" the events "Exit", "Enter" and "Help" on the
// keys F3, Enter and F1 (the screens also "Prompt" on F4), the screens' selection the list
// field "Price Status" of its three values below the code, its inputs disabled in the state
// "Protect"; and "Maintain Products" and "Pick Product" their Events Handlers: F3 leaves;
// Enter reads the panel and, on the screen, goes through the products chosen by their option
// (For Each Selected: "Remove" removes the row, "Select" puts the focus on the name), fetches
// the product asked for in the selection through "Product File View", clears the subfile,
// appends a row, appends the rest of the page read from the file (For Page), sets the
// selection's fields to "Protect"; both write the panel back; F1 calls the panel's help.
// Makes "Browse Products" (RPG IV, file "BRWPRD") with "Browse Screen", its own copy of
// "Product Screen" (same layout, regions and help), whose loop leaves on F3 and on Enter
// reads the screen, runs the same two loops (the page's rows appended without reading) and
// writes it. Marks the three in "Order Entry". The layouts and diagrams carry the date. 0
// when anything was not made (reported).
int fAddHostScreenSample(JnLocalMdl& mdl, LONG lDate);
