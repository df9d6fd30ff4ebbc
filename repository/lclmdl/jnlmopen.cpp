// Opening a local model file as the main program does: the file checked before the open
// model is given up, then a new model that locks the file and reads it.
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnlocalmodellock.h"
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryassert.h"
#include "resources/ids/localmodel-files.h"

#include <string>

namespace {
const char kSource[] = "Src\\LclMdl\\Lclmdl";

int ReportLockFailed(const char* pszPath, const char* pszError)
{
    std::string strError = pszError ? pszError : "";
    return pkRepoCallbacks()->RaiseError(kMsgLockFailed, 1, pszPath, strError.c_str());
}
} // namespace

int JnLocalMdl::fCanOpen(const char* pszPath)
{
    RY_ASSERT(pszPath, return 0);
    // Held only for the checks: the model that opens the file takes its own lock.
    JnLocalModelLock lock;
    if (!lock.LockFile(pszPath)) return ReportLockFailed(pszPath, lock.pszLockError());
    JnMDLFile file(pszPath, IO_READ);
    return file.fIsOpen() && fCheckVersion(pszPath, file.iGetVerNo());
}

JnLocalMdl* JnLocalMdl::pkOpen(const char* pszPath)
{
    RY_ASSERT(pszPath, return nullptr);
    auto* pMdl = new JnLocalMdl;
    if (!pMdl->LockFile(pszPath)) {
        ReportLockFailed(pszPath, pMdl->pszLockError());
        delete pMdl;
        return nullptr;
    }
    pMdl->RemoveLeftovers(JnOSFile(pszPath));
    if (!pMdl->fOpen(pszPath, 0)) {
        if (!pkRepoCallbacks()->fIsBatchBuild()) pkRepoCallbacks()->RaiseError(kMsgOpenFailed, 1, pszPath);
        delete pMdl;
        return nullptr;
    }
    if (!pMdl->fUpVerNoOK()) {
        delete pMdl;
        return nullptr;
    }
    return pMdl;
}
