// The implementation object of a model object, from the build options of the open model.
#include "program/gen/base/genimplobj.h"
#include "program/gen/base/genbuildopts.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/object/jnobj.h"
#include "winbase/error/errreport.h"
#include "resources/ids/gendriver.h"

// Looks up a model object's implementation in the build options, which the first call loads from
// the build file; the stricter lookup for generators builds on the plain one and turns every
// failure into a log entry.
JnImplObj* pkGetImplObj(JnObj* pObj, const char* pszImplKey)
{
    JnBuildOptions* pOptions = pkGetBuildOptions();
    return pOptions ? pOptions->FindImplObj(pObj, pszImplKey) : nullptr;
}

JnImplObj* pkGetImplObjToGenerate(JnObj* pObj, const char* pszImplKey)
{
    JnImplObj* pImpl = pObj && pszImplKey ? pkGetImplObj(pObj, pszImplKey) : nullptr;
    // An entry may exist and still have an empty extension, so its first character is tested; it
    // is then reported like a missing one.
    if (pImpl && *pImpl->GetSrcFileExt()) return pImpl;
    char szName[JnObj::kNameBufLen] = "";
    ErrorLog(kMsgNoImplementation, pszImplKey ? pszImplKey : "", pObj ? pObj->pszGetFullName(szName) : "");
    return nullptr;
}
