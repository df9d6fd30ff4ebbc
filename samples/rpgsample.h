// The sample's RPG function for the AS/400.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnADBlock;
class JnLocalMdl;
class JnObj;
class SampleDiagram;

// Adds the External RPG400 function "Price Check" (file and implementation "PRCCHK") to the
// list "Order Entry": inputs Product Code and Quantity, outputs Line Amount and Price Status
// (three values), a local holding Unit Price, "*Returning status", a structure and an array
// field, the local Free Quantity, a local of five occurrences, the View variable of "Product
// File View", and a diagram that computes: a rounded Set of an expression, an If with AND, an
// If on a state of two values, a Case over Price Status's three values, a While over an array
// element indexed by a local, a concatenation; dated as the rest of the sample. Its
// membership is marked for the batch. Its commit is Parent; after the loop it fetches "Product
// File View" by Product Code for update, casts the code into Unit Price, takes a substring of
// the code into Price Status, updates the product, commits and ends the program. It opens
// with a meta loop over the fields of Product Code that clears each empty one. And the Internal RPG400 function
// "Price Rule" of two subroutines holding a Set each, outside the list. 0 when something was not made (reported).
int fAddRpgSample(JnLocalMdl& mdl, LONG lDate);

// Adds the External RPGIV function "Price Check IV" (file and implementation "PRCCHK4") to the
// list "Order Entry", marked for the batch: Price Check's variables and diagram, calling
// "Price Rule" and "Price History", and a local "Title Work" of two UCS-2 fields, "Wide Title"
// (20) and "Wide Part" (8), the part concatenated with itself into the title and the title
// with the part, then a substring of the title into the part, then the source code object
// "Price Count" inserted (a control option, a counter, a free-form block counting, a
// procedure). Made after Price Check. 0 when something was not made (reported).
int fAddRpgIVSample(JnLocalMdl& mdl, LONG lDate);

// The six values of the Environment field "*View status" ("*Successful" "OK", "*Error" "ER",
// "*End of view" "EV", "*Beginning of view" "BV", "*Instance not found" "NF", "*Instance
// locked" "LK"), which Price Check's view statements set. 0 when the field is missing.
int fAddRpgViewStatus(JnLocalMdl& mdl, LONG lDate);

// The host's report and message statements: "List Products" opens its printer file, skips to
// the header, prints the header regions and, reading "Product File View" until the code of
// "Last Product", prints "Products" with a new page at overflow, then closes; "Maintain
// Products" gets its messages and the source code object "Product Audit" (a file, a
// calculation and compile-time data). 0 when something was not made (reported).
int fAddHostReportStatements(JnLocalMdl& mdl, LONG lDate);

// Maintain Products' statements under pParent of its diagram: "Product not found" sent as a
// dialog with the product's code, "Browsing orders" logged, "Product Audit" inserted. Made
// after the report statements. 0 when something was not made (reported).
int fAddMaintainTextStatements(SampleDiagram& d, JnObj* pMaintain, JnADBlock* pParent);
