// Generating one object.
#include "program/gen/gensub/jngensingle.h"

#include "actiondiagram/query/jnadmemstr.h"
#include "repository/object/jnobj.h"
#include "winbase/error/errreport.h"
#include "resources/ryresids.h"

void GenerateSingleObject(JnObj* pObj)
{
    if (fADOpenWithReduced()) {
        RaiseError(kMsgReducedCheckingOpen, 1);
        return;
    }
    if (!pObj || !pObj->fIsStored()) return;
}
