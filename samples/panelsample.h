// What the sample holds for the stored panel layouts.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <string>

class JnLocalMdl;
class JnObj;

// Stores the sample's layouts, each in format 6 and carrying the date: "Order Panel" (the
// region "Order" with "Order Number", "Ordered on" and the order's status in a combo box of
// its three values, the menu "Order" with "Save" checked and "Print" disabled, and the icon
// "order.ico"); "Customer Panel" (the customer's region with the view's fields, the
// buttons, events, menu bar, a tool bar whose button shows "save.bmp", key, status bar and
// the client area that takes objects dropped on the panel); its heir "Company Customer
// Panel" with a field of its own; the grid of "Order Lines Panel"; the
// 5250 screen "Product Screen" of "Maintain Products" with its subfile of products, each with
// an option whose values "Select" and "Remove" raise the events of their names; the bands of
// "Order Report" and of "Product Listing" of "List Products"; the region of "Order Page".
// Makes the objects and triples they need first. 0 when any was not made or stored
// (reported).
int fAddPanelSample(JnLocalMdl& mdl, LONG lDate);

// Adds the report function "Print Order" to the list "Order Entry": its report "Print Order
// Report" prints the variables "Heading" (a title at each new page), "Order" (the order's
// number, date, customer number and a text when its status is "Shipped") and "Continued" (a
// line at overflow);
// the layout is stored carrying the date. 0 when anything was not made (reported).
int fAddPrintOrderReport(JnLocalMdl& mdl, LONG lDate);

// Writes the pictures the layouts name, "order.ico" and "save.bmp", into the folder (made
// when missing). 0 when one was not written (reported).
int fWritePanelPictures(const std::string& strFolder);

// Adds the host's device files: makes "Maintain Products" (file "MNTPRD") and "List Products"
// ("LSTPRD") External RPG400 functions on "Product Screen", which gains the help topic "Order
// Help Panel", and on "Product Listing"; adds "Pick Product" ("PCKPRD") on its new window
// "Product Window" with message lines. "List Products" is a marked member of "Order Entry";
// the panel functions stay outside the list. 0 when anything was not made (reported).
int fAddHostDeviceSample(JnLocalMdl& mdl, LONG lDate);
// Stores the layout of "Product Screen" (80 by 24, the subfile "Products" of the product's
// code, name and option, the region "Selection" below it) as the panel's. 0 when not stored.
int fStoreProductScreenLayout(JnObj* pPanel, LONG lDate);

// Adds in "Client" the C# panel function "Browse Customers" (External, file
// "BrowseCustomers") to the list "Order Entry", unmarked for the batch, with its panel "Customer Browser", whose
// regions show the panel variables "Browsed Customer" (the customer's number, name and the new "Customer Rating" in a
// combo box of its values "Good" and "Poor") and "Customer Orders" (a grid of the orders' numbers and dates), with the
// events OK, Cancel and Close raised by buttons, menu items, a tool bar button, the keys F3 and Shift+F1 and the
// window's Query Close, a status bar and the states "Protect" and "State 4"; the layout carries the date. Its diagram
// is made by fAddBrowseCustomersDiagram. 0 when anything was not made (reported).
int fAddCSharpPanelSample(JnLocalMdl& mdl, LONG lDate);

// Adds in "Client" the Java panel function "Show Order" (External, file "ShowOrder") to the
// list "Order Entry", unmarked for the batch, with its panel "Order Viewer", whose regions show
// the panel variables "Shown Order" (the order's number, date and status, the status in radio
// buttons of its three values, and the buttons OK and Cancel raising their events) and "Shown
// Lines" (a grid of the lines' products and quantities with their headings), a menu whose
// items raise OK and Cancel, a tool bar button for its first item, the key F3 raising Cancel,
// a status bar and the states "Protect" and "State 4", and the message "Order has no lines";
// the layout carries the date. Its diagram is made by fAddShowOrderDiagram. 0 when anything was not made (reported).
int fAddJavaPanelSample(JnLocalMdl& mdl, LONG lDate);
