// What the sample holds for the events of its panels and for its report function.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Adds an Events Handler to the diagram of "Edit Customer" (on OK: Set Focus on the customer's
// name, the number protected; on Close: Set State of the event OK and of the name; on Exit:
// Set State of OK); gives each message its text when it has none; makes "Print Order" an
// External Windows C++ function of the file "PrintOrder" whose diagram starts the printer,
// prints the heading at a new page and the order, shows the box of "Customer not found" with
// the order's customer number, logs "Order has no lines" with the order's number, prints the
// overflow region and ends the printer. The diagrams carry the date. 0 when something was not found or saved
// (reported).
int fAddEventDiagrams(JnLocalMdl& mdl, LONG lDate);
// Gives "Browse Customers" its Events Handler: OK protects the customer's number, moves the
// focus from the name to the number when the name has it, and goes through the grid's
// selected orders; Cancel switches the panel to "State 4". The diagram carries the date. 0
// when something was not found or saved (reported).
int fAddBrowseCustomersDiagram(JnLocalMdl& mdl, LONG lDate);
// Gives "Show Order" its Events Handler: OK protects the order's number, moves the focus from
// the date to the number when the date has it, goes through the grid's selected lines and
// shows "Order has no lines" with the number in the status bar; Cancel switches the panel to
// "State 4". The diagram carries the date. 0 when something was
// not found or saved (reported).
int fAddShowOrderDiagram(JnLocalMdl& mdl, LONG lDate);
