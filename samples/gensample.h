// What the sample holds for generation.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Adds the database object function "Customer Totals" with its source code object to the
// model and to the list "Order Entry"; 0 when an object or triple was not made (reported).
// Its texts carry the date.
int fAddGenerationSample(JnLocalMdl& mdl, LONG lDate);
// Adds the packages "Orders" holding "Client", and in "Client" the C# function "Quote Order"
// (External, file "QuoteOrder") to the list "Order Entry", unmarked for the batch; 0 when
// something was not made (reported). Its diagram is made by fAddCSharpStatements.
int fAddCSharpSample(JnLocalMdl& mdl, LONG lDate);
// Gives "Quote Order" the variables of an order line over the fields of the C++ sample's
// "Price Line": the Inputs "Quantity" and "Unit Price", the Output "Line Amount", the Local
// "Quote Work" (the structure "Price Detail", the array "Price Steps" and "Price Kind" of
// two values and a state), the Local "Quote Breaks" of 4 occurrences and the Local "Last
// Quote" (the structure "Price Detail"); 0 when something
// was not made (reported). Made after "Price Line".
int fAddCSharpVariables(JnLocalMdl& mdl);
// Adds in "Client" the Java function "Check Stock" (External, file "CheckStock", the variables
// of "Quote Order", its diagram and the function it calls those of fAddJavaCalls) to the list
// "Order Entry", unmarked for the batch; 0 when something was not made (reported). The
// diagram carries the date.
int fAddJavaSample(JnLocalMdl& mdl, LONG lDate);
// Gives "Quote Order" the statements of "Price Line" over its own variables (a Case, a While
// over two states, Sets with "=" and "ROUND=", a structure Set, an If IS, a Go Sub to its
// subroutine "Round Amount"), a call of the C# function "Quote Line" (Internal, file
// "QuoteLine", in "Client": a quantity and a kind in, the amount in and back) with bound,
// literal and dual parameters, and a call of "Price Line"; 0 when something was not made
// (reported). Made after the variables. The diagrams carry the date.
int fAddCSharpStatements(JnLocalMdl& mdl, LONG lDate);
// Gives "Quote Order" the Input "Order Number", the view "Order Details", the Locals "Order
// Filter" (the new "Order Condition" with its value "Open Orders") and "Order Totals" ("Line
// Count", with the new value "No Lines", and "Order Total") and the message "Order has no
// lines", and adds the Environment field "*View status" and the source code objects "Order
// Totals SQL" (prepared SQL counting the order's lines) and "Quote Note" (C# code with a
// "using" line); its diagram then reads the order by its number, selects the open orders,
// updates, commits, runs the SQL into "Order Totals", logs the message with the order number
// when the order has no lines and calls "Quote Note"; 0 when something was not made (reported). Made last, so that the
// objects before keep their surrogates. The diagram and texts carry the date.
int fAddCSharpViewStatements(JnLocalMdl& mdl, LONG lDate);
// Adds the Windows C++ functions "Order Summary" (External, file "OrderSummary": a sequence of
// a case and a loop assigning between its input view variable and a local one, and a
// subroutine) and "List Order Fields" (Internal, file "ListOrderFields": a meta loop over the
// fields of its input view variable), their diagrams read from the statements' texts, to the
// list "Order Entry"; 0 when something was not made (reported). The diagrams carry the date.
int fAddGenerationDiagrams(JnLocalMdl& mdl, LONG lDate);
// Makes the maintenance functions "Edit Order Lines" and "Edit Product" Windows C++ functions
// of the files "EditOrderLines" and "EditProduct", with their panels (the order lines' grid)
// and each a diagram of one comment carrying the date; 0 when something was not made
// (reported). The other maintenance functions keep no language: "Edit Customer" is inherited
// by "Edit Company Customer", which would take its language and file name, but not its panel;
// the diagram of "Edit Order", the editor's first sample, compares and sets fields of no
// variable, which its C++ would name undeclared, failing the model's library of internal
// functions.
int fAddWindowsPanelFunction(JnLocalMdl& mdl, LONG lDate);
// The SQL of "Customer Totals".
const char* pszCustomerTotalsSql();
// The build file's generation settings: a source folder below "src" beside the model for
// each implementation key, usage triples on, a C# caller's called functions' parameter classes, name allocation off,
// fixed control ids kept in the model, the folder of the panels' pictures as the resource folder, and the
// launch pages of the Java panels.
void WriteGenerationBuildOptions(const char* pszPictures);
