// The sample's COM connector package.
#pragma once

class JnLocalMdl;

// Adds the package "Order Service" of type "COMConnector" and language "WinC" in a list of its
// own, "Order Service": its component "Orders" implements "IOrders" (the default interface),
// whose methods "PriceLine" and "OrderSummary" the functions "Price Line" and "Order Summary"
// implement (each function gets its file name as its implementation name), with the GUIDs
// of the package, the component and the interface stored; 0 when something was not made
// (reported).
int fAddComConnectorSample(JnLocalMdl& mdl);

// Imports the type library (samples/typelibs/shapes.idl compiled by widl), finding what it
// imports in the program's type library folder, as the COM wrapper package "Shapes10" (the
// import names a package after its library and version: component "Canvas" with its default
// interface "ICanvas") and adds the list "Shapes" that holds it; 0 when something was not made
// (reported).
int fAddComWrapperSample(JnLocalMdl& mdl, const char* pszTypeLib, const char* pszTypeLibDir);

// Adds the package "Order Services" of type "EJBConnector" and language "Java", made through the component
// manager's wrappers, to the list "Order Entry" (unmarked): its component "StockService"
// implements "IStockService", whose method "CheckStock" the Java function "Check Stock"
// implements and whose method "ReserveStock" no function does; 0 when something was not made
// (reported).
int fAddEjbConnectorSample(JnLocalMdl& mdl);
