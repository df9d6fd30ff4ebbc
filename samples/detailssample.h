// What the sample holds for the object details sheet.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Adds the field "Order Status" (Character, length 1) with three values, "Open", "Shipped"
// and "Closed", whose literals are "O", "S" and "C"; 0 when something was not made
// (reported). The literals carry the date. Adds the function "Review Order": a dual
// parameter "Order Details" of its keys, an input "Customer Details" that omits "Customer
// Name", and the output field "Order Amount" in the variable "Total".
int fAddDetailsSample(JnLocalMdl& mdl, LONG lDate);
