// The colour names of panel elements.
#include "panel/data/jnnamedcolour.h"

#include <strings.h>

namespace {
// Holds the fixed table of colour names and finds one by a search from the top; an entry lives as
// long as the program, so callers may keep the pointer.
constexpr JnNamedColour kColours[] = {
    {"BLACK", 0, 0, 0, false},       {"GREEN", 0, 255, 0, true},   {"WHITE", 255, 255, 255, true},
    {"RED", 255, 0, 0, true},        {"BLUE", 0, 0, 255, true},    {"YELLOW", 255, 255, 0, true},
    {"MAGENTA", 255, 0, 255, true},  {"CYAN", 0, 255, 255, true},  {"GRAY", 128, 128, 128, true},
    {"LTGRAY", 192, 192, 192, true}, {"DKRED", 128, 0, 0, true},   {"DKGREEN", 0, 128, 0, true},
    {"DKBLUE", 0, 0, 128, true},     {"OLIVE", 128, 128, 0, true}, {"PURPLE", 128, 0, 128, true},
    {"DRAB", 0, 128, 128, true},
};
} // namespace

const JnNamedColour* pkFindNamedColour(const char* pszName)
{
    // strcasecmp must not get a null pointer, so a missing name skips the search.
    if (pszName)
        for (const JnNamedColour& c : kColours)
            if (strcasecmp(pszName, c.pszName) == 0) return &c;
    return nullptr;
}
