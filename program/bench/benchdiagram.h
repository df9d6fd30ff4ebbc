// The statements the generation benchmarks put into each function's diagram.
#pragma once

class JnADBlock;
class JnObj;

// A new block of the kind under the parent, numbered in the function's diagram.
JnADBlock* pkAddBenchBlock(JnObj* pFunction, int eKind, JnADBlock* pParent);
// Sequences of a case of a When and an Otherwise and of a loop with a Set, 8 statements each,
// comparing and setting the fields of "Bench Variable 0" to "Bench Variable <nVariables - 1>";
// comments make up the rest of the nStatements. False when a statement's text did not read.
int fAddBenchStatements(JnObj* pFunction, JnADBlock* pRoot, int nStatements, int nVariables);
