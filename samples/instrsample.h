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
