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

#include "platform/ryutil/rypool.h"
#include "repository/property/jnlargeprop.h"

// The data accessor of a function's diagram: whether its property holds the old layout, and
// its upgrade after the ancestors it inherits from.
class JnADLargePropertyDataAccessor : public JnLargePropertyDataAccessor {
public:
    RY_POOLED_CLASS;

    explicit JnADLargePropertyDataAccessor(JnObj* pFunction) : JnLargePropertyDataAccessor(pFunction) {}
    ~JnADLargePropertyDataAccessor() override;

    // 1 when the function's own property holds a diagram of the old layout, also one prepared
    // and not yet imported.
    int fNeedsUpgrade() override;
    // Upgrades the ancestors that need it, then the function; reported as it goes (upgrading,
    // done, failed). 0 when the function needs no upgrade or it failed; 1 when done, or when
    // the pre-pass was interrupted before the function.
    int fUpgrade() override;
};

// Upgrades every function of the model (not of a library) whose diagram is in the old
// layout, counting each in the running pre-pass; 0 when the user interrupted it.
int RYUpgradeAllFunctions();
