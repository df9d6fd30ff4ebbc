// The one operation the repository implements itself, and the chain's plumbing.
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnapplication.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnappstate.h"

// Supplies the repository's default callbacks and the access to the set in use, which is reached
// through the application object.
RyRepositoryDllCallbacks::RyRepositoryDllCallbacks() = default;
RyRepositoryDllCallbacks::RyRepositoryDllCallbacks(const RyRepositoryDllCallbacks& other) = default;
RyRepositoryDllCallbacks& RyRepositoryDllCallbacks::operator=(const RyRepositoryDllCallbacks& other) = default;
RyRepositoryDllCallbacks::~RyRepositoryDllCallbacks() = default;

const char* RyRepositoryDllCallbacks::GetCurrentLocalModelName()
{
    // Without a local model or a model name the answer is an empty string, never null.
    JnLocalMdl* pMdl = Mdl();
    if (!pMdl) return "";
    const char* pszName = pMdl->GetModelName(pMdl->iGetGrpMdlId());
    return pszName ? pszName : "";
}

// Null while pk_APP is unset, so code that reports through it, such as ValidObjectName, needs the
// application object first.
RyRepositoryDllCallbacks* pkRepoCallbacks() { return pk_APP ? pk_APP->pkCallbacks : nullptr; }
