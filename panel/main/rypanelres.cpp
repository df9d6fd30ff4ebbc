/*
 * Looks up the panel library's own strings by id in its resource module's table, giving an empty
 * string instead of null when there is no text.
 */
#include "panel/main/rypanelres.h"

#include "platform/ryutil/ryresmodule.h"

#include <algorithm>

extern "C" const RyResModule* RyPanelResGetModule();

const RyResModule* RyPanelResModule() { return RyPanelResGetModule(); }

const char* pszPanelString(int iId)
{
    const RyResModule* pModule = RyPanelResGetModule();
    if (!pModule || !pModule->pStrings) return "";
    const RyResString* pEnd = pModule->pStrings + pModule->nStrings;
    // The binary search needs pStrings sorted by ascending iId. A missing id yields the next
    // larger entry or pEnd, so both are checked below.
    const RyResString* p =
        std::lower_bound(pModule->pStrings, pEnd, iId, [](const RyResString& s, int i) { return s.iId < i; });
    return p != pEnd && p->iId == iId && p->pszText ? p->pszText : "";
}
