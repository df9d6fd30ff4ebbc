// The same calls through the base: the families' per-operation resets, the C# family's among
// them, and a status call the window side installs.
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenstatus.h"

void LinkCheckFamilyStep()
{
    ResetGenOperation();
    CountGenStatusLine();
}
