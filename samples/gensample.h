// What the sample holds for generation.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnLocalMdl;

// Adds the database object function "Customer Totals" with its source code object to the
// model and to the list "Order Entry"; 0 when an object or triple was not made (reported).
// Its texts carry the date.
int fAddGenerationSample(JnLocalMdl& mdl, LONG lDate);
// Adds the Windows C++ functions "Order Summary" (External, file "OrderSummary": a sequence of
// a case and a loop assigning between its input view variable and a local one, and a
// subroutine) and "List Order Fields" (Internal, file "ListOrderFields": a meta loop over the
// fields of its input view variable), their diagrams read from the statements' texts, to the
// list "Order Entry"; 0 when something was not made (reported). The diagrams carry the date.
int fAddGenerationDiagrams(JnLocalMdl& mdl, LONG lDate);
// The SQL of "Customer Totals".
const char* pszCustomerTotalsSql();
// The build file's generation settings: a source folder below "src" beside the model for
// each implementation key, usage triples on and name allocation off.
void WriteGenerationBuildOptions();
