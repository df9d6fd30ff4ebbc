// The colour names of the designer's controls.
#include "panel/win/jnwinctrlcolor.h"

#include "panel/data/jnnamedcolour.h"

COLORREF GetColorFromName(const char* pszName)
{
    if (const JnNamedColour* p = pkFindNamedColour(pszName)) return RGB(p->r, p->g, p->b);
    return RGB(0, 255, 0);
}
