// The implementation object of a model object, from the build options of the open model.
#include "program/gen/gensub/genimplobj.h"
#include "program/gen/gensub/genbuildopts.h"

#include "repository/genobj/jnbuildopt.h"

JnImplObj* pkGetImplObj(JnObj* pObj, const char* pszImplKey)
{
    JnBuildOptions* pOptions = pkGetBuildOptions();
    return pOptions ? pOptions->FindImplObj(pObj, pszImplKey) : nullptr;
}
