// The colour names of the designer's controls.
#include "panel/win/jnwinctrlcolor.h"

#include <strings.h>

namespace {

struct NamedColour {
    const char* pszName;
    int r, g, b;
};

constexpr NamedColour s_colours[] = {
    {"BLACK", 0, 0, 0},        {"WHITE", 255, 255, 255}, {"RED", 255, 0, 0},     {"BLUE", 0, 0, 255},
    {"YELLOW", 255, 255, 0},   {"MAGENTA", 255, 0, 255}, {"CYAN", 0, 255, 255},  {"GRAY", 128, 128, 128},
    {"LTGRAY", 192, 192, 192}, {"DKRED", 128, 0, 0},     {"DKGREEN", 0, 128, 0}, {"DKBLUE", 0, 0, 128},
    {"OLIVE", 128, 128, 0},    {"PURPLE", 128, 0, 128},  {"DRAB", 0, 128, 128},
};

} // namespace

COLORREF GetColorFromName(const char* pszName)
{
    if (pszName)
        for (const NamedColour& c : s_colours)
            if (strcasecmp(pszName, c.pszName) == 0) return RGB(c.r, c.g, c.b);
    return RGB(0, 255, 0);
}
