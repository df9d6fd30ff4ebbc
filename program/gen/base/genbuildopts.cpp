// The model build file and the build options.
#include "program/gen/base/genbuildopts.h"

#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenbuildoptions.h"

#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryrelpath.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "resources/ids/generate.h"
#include "resources/ids/genobj.h"
#include "resources/ids/groupmodel.h"

#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnmetatypes.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {
std::shared_ptr<JnBuildOptions> s_pBuildOptions;
// The build file just copied from the default profile, whose output folders are still to
// be written; "" for none.
std::string s_strNewBuildFile;

// Built on a Windows NT server, an AS/400 or an HP-UX host: the implementations the systems
// table puts in those groups.
int fIsHostImplementation(JnImplObj* pImpl)
{
    if (pImpl->fIsWINNTObj() || pImpl->fIsOS400Obj() || pImpl->fIsHPUXObj()) return 1;
    const char* pszValue = pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : "";
    for (int iGroup : {1, 2, 3})
        for (const char* pszName : JnGenBuildSystems::pszGroupNames(iGroup))
            if (*pszName && std::strcmp(pszName, pszValue) == 0) return 1;
    return 0;
}

// An implementation that the systems table puts in the AS/400 group and whose section names no
// other platform is built there, whether or not its section says "os400obj": a UIM panel group
// or DDS source is never made on this computer.
void MarkAs400Implementations(JnBuildOptions& options)
{
    for (JnImplObj* pImpl : options.ImplObjs()) {
        if (pImpl->fIsOS400Obj() || pImpl->fIsWINNTObj() || pImpl->fIsHPUXObj() || pImpl->IsJavaObj() ||
            pImpl->IsCSharpObj())
            continue;
        const char* pszValue = pImpl->GetSysVal() ? pImpl->GetSysVal()->Value() : "";
        for (const char* pszName : JnGenBuildSystems::pszGroupNames(2))
            if (*pszName && std::strcmp(pszName, pszValue) == 0) pImpl->SetOS400Obj(1);
    }
}

// Points every implementation's source folder, and the target folders of those built here,
// at the folder "Gen" beside the model, in memory and in the build file.
void WriteNewBuildFileFolders(JnBuildOptions& options, const char* pszBuildFile)
{
    const RyString strGen = JnOSFile(pk_APP->pkLocalMdl->ModelPath()).GetFolder() + "Gen";
    // Stored as "Gen" when the build file lies beside the model: the folder travels with it.
    const std::string strStored =
        RyPathToStore(std::filesystem::absolute(pszBuildFile).lexically_normal().parent_path().string(), strGen.str());
    for (JnImplObj* pImpl : options.ImplObjs()) {
        // A folder the file names already (it was written over the copy before it loaded)
        // stays.
        if (!*pImpl->GetSourceDir()) {
            pImpl->SetSourceDir(strGen);
            fWriteBuildFileString(pImpl->GetFileKey(), "sourcedir", strStored.c_str(), pszBuildFile);
        }
        if (fIsHostImplementation(pImpl)) continue;
        if (pImpl->Get16bitTarDir().IsEmpty()) {
            pImpl->Set16bitTarDir(strGen);
            fWriteBuildFileString(pImpl->GetFileKey(), "16targetdir", strStored.c_str(), pszBuildFile);
        }
        if (pImpl->Get32bitTarDir().IsEmpty()) {
            pImpl->Set32bitTarDir(strGen);
            fWriteBuildFileString(pImpl->GetFileKey(), "32targetdir", strStored.c_str(), pszBuildFile);
        }
    }
}
// A new build file allocates names only when the default settings name an allocator's parameters
// file that exists (or say whether to allocate themselves); otherwise the surrogate names are used
// and a model generates without a name allocator.
void DisableNameAllocationWithoutParameters(const char* pszBuildFile)
{
    const char* pszSection = RyResText(kTxtNameAllocationSection);
    const char* pszEnabled = RyResText(kTxtEnabledKey);
    char szValue[RY_MAX_PATH] = "";
    RyGetProfileString(pszBuildFile, pszSection, pszEnabled, "", szValue, sizeof szValue);
    if (*szValue) return;
    RyGetProfileString(pszBuildFile, RyResText(kTxtNameConfigurationSection), RyResText(kTxtParameterFileKey), "",
                       szValue, sizeof szValue);
    struct stat st {};
    if (*szValue && stat(szValue, &st) == 0 && S_ISREG(st.st_mode)) return;
    fWriteBuildFileString(pszSection, pszEnabled, "0", pszBuildFile);
}
} // namespace

char* pszGetBuildFilePath(char* pszBuf)
{
    if (!pszBuf) return pszBuf;
    *pszBuf = '\0';
    if (!pk_APP || !pk_APP->pkLocalMdl) return pszBuf;
    JnOSFile build(pk_APP->pkLocalMdl->ModelPath());
    build.SetExt("bld");
    // A cut path would name another file.
    if (std::strlen(build.Path()) >= static_cast<size_t>(RY_MAX_PATH)) return pszBuf;
    struct stat st {};
    // A remote generation job's copy is "<name>.BLD" beside "<name>.RMW".
    if (stat(build.Path(), &st) != 0) {
        JnOSFile upper(pk_APP->pkLocalMdl->ModelPath());
        upper.SetExt("BLD");
        if (std::strlen(upper.Path()) < static_cast<size_t>(RY_MAX_PATH) && stat(upper.Path(), &st) == 0 &&
            S_ISREG(st.st_mode))
            build = upper;
    }
    // Anything at the path (a folder too) is the build file; only nothing is copied over.
    if (stat(build.Path(), &st) != 0) {
        if (!JnOSFile(JnOSPathName::MakePath(RyGetProgramDir(), "Tarn", "bld")).Copy(build.Path())) {
            // A partly written copy would pass for a build file.
            if (stat(build.Path(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(build.Path());
            return pszBuf;
        }
        DisableNameAllocationWithoutParameters(build.Path());
        s_strNewBuildFile = build.Path();
    }
    std::strcpy(pszBuf, build.Path());
    return pszBuf;
}

JnBuildOptions* pkGetBuildOptions() { return pkShareBuildOptions().get(); }

std::shared_ptr<JnBuildOptions> pkShareBuildOptions()
{
    if (s_pBuildOptions) return s_pBuildOptions;
    char szPath[RY_MAX_PATH];
    if (!*pszGetBuildFilePath(szPath)) {
        ErrorLog(kMsgNoBuildFile);
        return nullptr;
    }
    struct stat st {};
    if (stat(szPath, &st) != 0) {
        ErrorLog(kMsgBuildFileMissing, szPath);
        return nullptr;
    }
    // A folder, or anything else that is no file, does not load.
    if (!S_ISREG(st.st_mode)) {
        ErrorLog(kMsgBuildFileNotLoaded, szPath);
        return nullptr;
    }
    auto* pOptions = new JnGenBuildOptions;
    // The options are read from the file in memory; the defaults they add are written once.
    RyProfileSession buildFile(szPath);
    int fLoaded = pOptions->LoadImplObjs() && pOptions->fLoadJobOptions();
    if (!fLoaded) {
        buildFile.fEnd();
        ErrorLog(kMsgBuildFileNotLoaded, szPath);
        delete pOptions;
        return nullptr;
    }
    MarkAs400Implementations(*pOptions);
    if (s_strNewBuildFile == szPath) WriteNewBuildFileFolders(*pOptions, szPath);
    s_strNewBuildFile.clear();
    if (!buildFile.fEnd()) ErrorLog(kMsgWriteError, szPath);
    s_pBuildOptions.reset(pOptions);
    return s_pBuildOptions;
}

JnBuildOptions* pkLoadedBuildOptions() { return s_pBuildOptions.get(); }

void ReleaseBuildOptions() { s_pBuildOptions.reset(); }
