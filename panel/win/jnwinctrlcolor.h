// The colour names of the designer's controls.
#pragma once

#include "platform/ryguicore/rygdi.h"

// The colour of a name, compared without regard to case: "BLACK", "WHITE", "RED", "BLUE",
// "YELLOW", "MAGENTA", "CYAN", "GRAY", "LTGRAY", "DKRED", "DKGREEN", "DKBLUE", "OLIVE",
// "PURPLE" and "DRAB"; any other name, an empty or missing one included, is green.
COLORREF GetColorFromName(const char* pszName);
