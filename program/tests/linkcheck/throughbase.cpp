// The same calls through the base: the families' per-operation resets, the C# family's among
// them, a status call the window side installs, and the SQL names of the view access the
// languages embed, which are the base's and not the database family's.
#include "program/gen/base/dbfile/jnsqlident.h"
#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngenstatus.h"

void LinkCheckFamilyStep()
{
    ResetGenOperation();
    CountGenStatusLine();
    JnSQLQuoted("ORDER", 0);
}
