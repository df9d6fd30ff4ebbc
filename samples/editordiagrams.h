// The sample's action diagrams of "Edit Order", "Edit Customer" and "Edit Company Customer".
#pragma once

#include <cstdint>

class JnLocalMdl;

// Makes the variables, the inheriting function and the three diagrams, every statement
// dated lDate; 0, with a line on standard error, when something was not made.
int fSampleEditorDiagrams(JnLocalMdl& mdl, int32_t lDate);
