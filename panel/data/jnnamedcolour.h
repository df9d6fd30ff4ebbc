// The colour names of panel elements, one table for the edit masks of generated panels and the
// designer's controls.
#pragma once

#include <cstdint>

struct JnNamedColour {
    const char* pszName;
    uint8_t r, g, b;
    // Whether an edit mask knows the name: its colours lack "BLACK".
    bool fInEditMask;
};

// The colour of the name, compared without regard to case; null for a name the table lacks,
// an empty or missing one included.
const JnNamedColour* pkFindNamedColour(const char* pszName);
