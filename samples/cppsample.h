// The sample's Windows C++ function without view or panel.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Adds the Internal WinC function "Price Line" to the list "Order Entry": inputs Quantity
// and Unit Price, output Line Amount, a local with a structure and an array field, a
// multi-occurrence variable, and a diagram of Sequence, Case, While, Comment and Subroutine
// statements dated as the rest of the sample; 0 when something was not made (reported).
int fAddCppSample(JnLocalMdl& mdl, LONG lDate);
