// The command-line batch.
#include "program/gen/gensub/batchgen.h"

#include "program/gen/gensub/genbuildopts.h"
#include "program/gen/gensub/genlst.h"

#include "platform/ryutil/jnosfile.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ryresids.h"

#include <cstring>
#include <utility>
#include <string>

namespace {
int s_iGenerated = -1;
int s_fSucceeded = 0;
} // namespace

int fSaveRemoteGenModel()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl) return 0;
    const std::string strModel = pMdl->ModelPath();
    JnOSFile saved(strModel.c_str());
    saved.SetExt("RMC");
    if (!pMdl->SaveAfterRmtGen(saved)) {
        ErrorLog(kMsgRemoteModelNotResaved);
        return 0;
    }
    pMdl->UnLockFile();
    if (!JnOSFile(strModel.c_str()).Delete()) {
        ErrorLog(kMsgOldRemoteModelNotDeleted);
        return 0;
    }
    return 1;
}

int iBatchGenBuild(RyString* pstrMode)
{
    s_fSucceeded = 0;
    std::shared_ptr<JnBuildOptions> pOptions = pkShareBuildOptions();
    if (!pOptions) {
        // Nothing was asked of it: the log says why it stopped.
        s_fSucceeded = 1;
        s_iGenerated = -1;
        ErrorLogFile();
        return 1;
    }
    const char* pszMode = pstrMode ? pstrMode->c_str() : "";
    const int iOperation = std::strcmp(pszMode, "gen") == 0 ? 0 : std::strcmp(pszMode, "genbuild") == 0 ? 2 : 1;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (pFrame) pFrame->Disable();
    auto* pList = new JnWinGenList(std::move(pOptions), 1, 0, 0, 0, nullptr);
    pList->RunOperation(iOperation);
    s_iGenerated = pList->iGetGeneratedCount();
    int fRan = pList->fLastRunSucceeded();
    // The host files are generated here; their build needs the host.
    if (iOperation != 1 && !pList->fGenerateMarkedHostFiles()) fRan = 0;
    // The window goes before the model is saved and its file removed.
    delete pList;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (pMdl && pMdl->fHasBeenChanged()) ErrorLog(kMsgRemoteModelChanged);
    const int fSaved = fSaveRemoteGenModel();
    s_fSucceeded = fRan && fSaved;
    if (pFrame) pFrame->Enable();
    ErrorLogFile();
    return 1;
}

int iBatchGeneratedCount() { return s_iGenerated; }

int fBatchSucceeded() { return s_fSucceeded; }
