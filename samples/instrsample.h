// The sample's Windows C++ functions of the statement language's instructions and meta loop.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Adds to the list "Order Entry" the External WinC functions "Use Instructions" (the
// instructions of a function without panel or report: names, texts, casts, substrings,
// occurrences, messages, notifications, printing, loops left, subroutines and returns) and
// "Show Fields" (a meta loop over the fields of the view "Order Details" with a field test and
// its Else, a Set Value, a Set Name and a cast), their diagrams dated as the rest of the sample;
// 0 when something was not made (reported).
int fAddInstructionSample(JnLocalMdl& mdl, LONG lDate);
// Adds to the list "Order Entry" the WinC panel function "Review Order Lines" with its panel
// "Review Lines Panel", a grid of the variable "Order Lines": its diagram reads and writes the
// panel and the grid, walks the grid's rows, modified, selected and page rows, tests the focus,
// marks rows, sets the grid's end, asks for help and leaves the panel; 0 when something was
// not made (reported).
int fAddPanelInstructionSample(JnLocalMdl& mdl, LONG lDate);
// Adds to the list "Order Entry" the WinC function "Browse Orders" on the view "Order
// Details": its diagram opens and closes the view, positions and reads around a key, releases
// the lock, selects, updates and deletes where the key's number is, shows a status message and
// rolls back when a question is answered yes; 0 when something was not made (reported).
int fAddViewInstructionSample(JnLocalMdl& mdl, LONG lDate);
