// The command-line batch.
#include "program/genui/batchgen.h"

#include "program/gen/base/jngnr.h"
#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/genbuildopts.h"
#include "program/genui/genlst.h"

#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryprofile.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/genrun.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
int s_iGenerated = -1;
int s_fSucceeded = 0;
std::vector<std::string> s_notWritten;
// How deep below a source or target folder the generated files and the build's lie: the C#
// and Java packages' folders nest below their source folders ("Src/Res/Orders/Client").
constexpr int kGeneratedDepth = 8;
} // namespace

int iRemoveGenLeftovers(JnBuildOptions* pOptions)
{
    std::set<std::string> folders;
    auto Add = [&](const std::string& strFolder) {
        std::error_code ec;
        if (!strFolder.empty()) folders.insert(std::filesystem::weakly_canonical(strFolder, ec).string());
    };
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) Add(std::filesystem::path(pMdl->ModelPath()).parent_path().string());
    Add(std::filesystem::path(JnBuildFilePath().c_str()).parent_path().string());
    int nRemoved = 0;
    for (const std::string& strFolder : folders) nRemoved += RyRemoveLeftoversIn(strFolder.c_str(), 0);
    std::set<std::string> generated;
    if (pOptions)
        for (JnImplObj* pImpl : pOptions->ImplObjs()) {
            if (!pImpl) continue;
            std::error_code ec;
            for (const std::string& str :
                 {sResolveBuildFolder(pImpl->GetSourceDir()),
                  pImpl->Get32bitTarDir().IsEmpty() ? std::string()
                                                    : sResolveBuildFolder(pImpl->Get32bitTarDir().c_str())})
                if (!str.empty() && std::filesystem::is_directory(str, ec))
                    generated.insert(std::filesystem::weakly_canonical(str, ec).string());
        }
    for (const std::string& strFolder : generated) nRemoved += RyRemoveLeftoversIn(strFolder.c_str(), kGeneratedDepth);
    return nRemoved;
}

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
    // The defaults that loading the options and opening the list add to the build file are
    // written in one replacement, before anything is generated.
    char szBuildFile[RY_MAX_PATH];
    RyProfileSession buildFile(pszGetBuildFilePath(szBuildFile));
    std::shared_ptr<JnBuildOptions> pOptions = pkShareBuildOptions();
    if (!pOptions) {
        buildFile.fEnd();
        // Nothing was asked of it: the log says why it stopped.
        s_fSucceeded = 1;
        s_iGenerated = -1;
        ErrorLogFile();
        return 1;
    }
    const size_t nNotWritten = JnGnrFilesNotWritten().size();
    s_notWritten.clear();
    const char* pszMode = pstrMode ? pstrMode->c_str() : "";
    const int iOperation = std::strcmp(pszMode, "gen") == 0 ? 0 : std::strcmp(pszMode, "genbuild") == 0 ? 2 : 1;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (pFrame) pFrame->Disable();
    auto* pList = new JnWinGenList(std::move(pOptions), 1, 0, 0, 0, nullptr);
    buildFile.fEnd();
    pList->RunOperation(iOperation);
    s_iGenerated = pList->iGetGeneratedCount();
    int fRan = pList->fLastRunSucceeded();
    // The host files are generated here; their build needs the host.
    if (iOperation != 1 && !pList->fGenerateMarkedHostFiles()) fRan = 0;
    // The window goes before the model is saved and its file removed.
    delete pList;
    s_notWritten.assign(JnGnrFilesNotWritten().begin() + static_cast<std::ptrdiff_t>(nNotWritten),
                        JnGnrFilesNotWritten().end());
    if (!s_notWritten.empty()) fRan = 0;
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

const std::vector<std::string>& BatchFilesNotWritten() { return s_notWritten; }
