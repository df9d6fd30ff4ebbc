// The upgrade of action diagrams stored in the old layout: the old blocks are written as
// interchange text into the same property (stage 1), which is then imported and stored in
// the current layout (stage 2). The old layout is described in docs/stored-diagram.md.
#pragma once

#include <string>

class JnObj;
class JnLargeProperty;

// Converts the old-layout data of the function's diagram property into interchange text,
// ended by the end line; 0 when the data do not read as the old layout (levelled constructs
// reported). Every count and offset is checked against the data.
int fADConvertOldLayout(JnObj* pFunction, const std::string& strData, std::string& strText);

// Stage 1: the property rewritten as a prepared diagram (kind 2, the old stamp, the text
// flag and the text). A property already prepared is reported and answers 1. On failure the
// property keeps its bytes.
int fADPrepareUpgrade(JnObj* pFunction);

// Both stages for one function; 0 on failure. After a failure of stage 2 the property stays
// prepared.
int UpgradeFunction(JnObj* pFunction);
