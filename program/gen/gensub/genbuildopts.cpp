// The model build file and the build options.
#include "program/gen/gensub/genbuildopts.h"

#include "program/gen/gensub/jngenbuildoptions.h"

#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/rytypes.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "resources/ryresids.h"

#include <cstring>

namespace {
JnBuildOptions* s_pBuildOptions = nullptr;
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
    if (!build.Exists() && !JnOSFile(JnOSPathName::MakePath(RyGetProgramDir(), "Tarn", "bld")).Copy(build.Path()))
        return pszBuf;
    std::strcpy(pszBuf, build.Path());
    return pszBuf;
}

JnBuildOptions* pkGetBuildOptions()
{
    if (s_pBuildOptions) return s_pBuildOptions;
    char szPath[RY_MAX_PATH];
    if (!*pszGetBuildFilePath(szPath)) {
        ErrorLog(kMsgNoBuildFile);
        return nullptr;
    }
    if (!JnOSFile(szPath).Exists()) {
        ErrorLog(kMsgBuildFileMissing, szPath);
        return nullptr;
    }
    auto* pOptions = new JnGenBuildOptions;
    // The options are read from the file in memory; the defaults they add are written once.
    RyProfileSession buildFile(szPath);
    int fLoaded = pOptions->LoadImplObjs() && pOptions->fLoadRemoteData();
    if (!buildFile.fEnd()) ErrorLog(kMsgWriteError, szPath);
    if (!fLoaded) {
        ErrorLog(kMsgBuildFileNotLoaded, szPath);
        delete pOptions;
        return nullptr;
    }
    return s_pBuildOptions = pOptions;
}

void ReleaseBuildOptions()
{
    delete s_pBuildOptions;
    s_pBuildOptions = nullptr;
}

void ReleaseGenBuildSystems() {}
