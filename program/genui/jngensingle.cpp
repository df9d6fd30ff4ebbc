// Generating one object.
#include "program/genui/jngensingle.h"

#include "program/gen/base/jngendriver.h"
#include "program/genui/jngenstatwin.h"

#include "actiondiagram/query/jnadmemstr.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "winbase/error/errreport.h"
#include "resources/ids/browser.h"
#include "resources/ids/gendriver.h"

// Tests for reduced checking first, then the object itself, then its type and language, and
// generates only when every test has passed, leaving the status window with its OK button.
void GenerateSingleObject(JnObj* pObj)
{
    if (fADOpenWithReduced()) {
        RaiseError(kMsgReducedCheckingOpen, 1);
        return;
    }
    if (!pObj || !pObj->fIsStored()) return;
    char szName[JnObj::kNameBufLen] = "";
    pObj->pszGetFullName(szName);
    JnGenObj gen(pObj, nullptr, 0);
    if (!gen.fCanImplement()) {
        ErrorLog(kMsgImplementSysNo, szName);
        return;
    }
    char szLanguage[256] = "";
    JnVerb* pVerb = pObj->pkGetObjType() ? pObj->pkGetObjType()->GetImplVerb() : nullptr;
    // An object type without an implementing verb leaves the language empty, so it ends in the
    // same message as a language that is not set.
    if (pVerb) gen.pszGetSysValue(pVerb, szLanguage);
    if (!*szLanguage) {
        ErrorLog(kMsgNoImplLanguage, szName);
        return;
    }
    fGenerateObject(pObj, 0, 0);
    FinishGenStatus();
}
