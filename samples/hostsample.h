// What the sample builds on its hosts: the System i group on "LOCALHOST", the HP-UX group on
// "HPUXHOST" and the Windows NT group on the NT server "127.0.0.2".
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Adds to the list "Order Entry", unmarked for the batch, the HP-UX function "Ship Order"
// (which makes its internal functions "Ship Line" and "Ship Note" with it), the new External
// WinNTC function "Post Order" (file "PSTORD", a diagram of one comment) and the new
// ODBCWinNT table "Order History" of the entity Order (file and implementation name
// "ORDHIST"). Made last, so that the objects before keep their
// surrogates; 0 when something was not made (reported). The diagram carries the date.
int fAddHostBuildSample(JnLocalMdl& mdl, LONG lDate);

// The build file's host settings: the UIM help topics are System i objects (members in
// "ORDSRC"/"QPNLSRC", objects in "ORDLIB"); "Build Systems" and the active system of each
// host list name "LOCALHOST", "HPUXHOST" and "127.0.0.2"; the NT server keeps its sources
// in "orders" and builds the scripts on its data source "TarnOrders". Written after the
// other settings.
void WriteHostBuildOptions();
