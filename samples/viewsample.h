// The sample's Windows C++ functions that read and write through views.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Gives the maintenance views "Customer Details", "Order Details", "Order Lines" and "Product
// Details" the language "ODBC", the order "Selected" and their entity's key, gives Product
// the "DDS" view "Product File View" (file "PRODLF") keyed by Product Code, in the list "Order
// Entry" after its physical file, gives Order its
// status and the "ODBC" view "Orders To Ship" (file "SHIPVW": the orders not closed, those
// shipped omitted), and adds to the
// list "Order Entry" the Internal WinC functions without panel "List Customers" (file
// "ListCust": Fetch GE from a key, then Fetch Next in a While) and "Add Order" (file
// "AddOrder": Insert, Update, Delete by key and Commit), each using its view; gives Order
// Line the "ODBC" view "Lines By Product" (file "PRODLNVW") keyed by Ordered Product, Order
// Number and Line Number, used by "Find Order Line" (file "FindLine": Fetch EQ and Fetch GE
// with the full key, then Fetch Next in a While that prints the lines of its input order
// "Wanted" through the source code object "Show Line"); puts the six "ODBC" views in the list,
// so that a batch creates them; 0 when something was not made (reported). The diagrams carry
// the date.
int fAddViewSample(JnLocalMdl& mdl, LONG lDate);
