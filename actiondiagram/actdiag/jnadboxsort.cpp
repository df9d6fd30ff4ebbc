// The order of box entries.
#include "actiondiagram/actdiag/jnadboxsort.h"

#include "winbase/controls/jnboxentry.h"

#include "platform/ryutil/rycp1252.h"

// Compares two entries by name without regard to case; a null entry counts as an empty name
// instead of being dereferenced.
int SortBoxEntry(JnBoxEntry* p1, JnBoxEntry* p2)
{
    return RyStrCmpI(p1 ? p1->pszGetName() : "", p2 ? p2->pszGetName() : "");
}

int SortBoxEntryFn(void* p1, void* p2)
{
    return SortBoxEntry(static_cast<JnBoxEntry*>(p1), static_cast<JnBoxEntry*>(p2));
}
