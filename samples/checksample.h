// The sample's Windows C++ function that calls: "Check Order", and the HP-UX functions that
// reach internal functions.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Gives "Price Line" the 10-occurrence input "Break Table" (Break Quantity) and the dual
// "Running Total" (Order Total), and adds to the list "Order Entry" the Internal WinC function
// "Check Order" (file "ChkOrder", using the view "Order Details"): a Call of Price Line passing
// its 4-occurrence "Breaks" for Break Table and its "Total" for Running Total, the source code
// object "Log Line" called with "&(1)" and "&(2)", an Exec SQL of the source code object "Count
// Lines" into the result variable "Counted", and a Go Sub of its subroutine "Add To Total".
// Also adds, in no list, the External HPUXC function "Ship Order" (file "ShipOrd") calling the
// Internal HPUXC functions "Ship Line" and "Ship Note", Ship Line calling Ship Note. 0 when
// something was not made (reported). The diagrams carry the date.
int fAddCheckSample(JnLocalMdl& mdl, LONG lDate);
// Adds in "Client" the Internal Java function "Stock Line" (file "StockLine": input "Wanted",
// output "On Hand"), the source code object "Stock Format" with an "import" line, and gives
// "Check Stock" the local "Stock Total". Made after "Check Stock" and Check Order's field
// "Order Total"; 0 when something was not made (reported).
int fAddJavaCalls(JnLocalMdl& mdl, LONG lDate);
// Adds the JDBC view "Stock Lines" (STOCKVW) of the order line, keyed by order and line, the
// prepared SQL "Count Stock Lines" and the message "Stock Short", and gives "Check Stock" the
// use of the view, the locals "Stock Key", "Stock Where" and "Stock Count" and its
// diagram: the comments and Sequence of "Quote Order", in it the Calls of Stock Line and Price
// Line, Stock Format, a Fetch EQ by the key, an Update, a Select Where, a Commit, the SQL into
// Stock Count, the message logged and a Go Sub of its subroutine "Add Line". Made last, so that
// the objects before keep their surrogates; 0 when something was not made (reported).
int fAddJavaStatements(JnLocalMdl& mdl, LONG lDate);
