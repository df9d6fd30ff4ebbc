// The local Windows NT make.
#include "program/genui/ry32ntmake.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/build/buildevt.h"

#include "platform/ryutil/ryprogdir.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "resources/ids/genrun.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;
constexpr char kSection[] = "WINNT Build";

// An empty string stands for both a missing local model and a model without a name, so callers can
// append to the result unchecked; sGetWorkspaceBaseName then gives plain "_NT".
std::string ModelName()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pMdl->ModelName() ? pMdl->ModelName() : "";
}
} // namespace

int Ry32WinNTMake::iGetWorkspaceSize()
{
    return std::atoi(pszGetBuildOption(kSection, "Workspace Size", "20").c_str());
}

RyString Ry32WinNTMake::sGetWorkspaceBaseName() { return RyString((ModelName() + "_NT").c_str()); }

void Ry32WinNTMake::AddProjects(const std::vector<JnBuild*>& entries)
{
    if (m_iSource != 2) return;
    char szPath[RY_MAX_PATH];
    // fWriteChain has to run before fIsOk, whose answer decides whether the project is handed to
    // AddProject or deleted here.
    auto Add = [&](RyBuildProject* pProject) {
        pProject->fWriteChain();
        if (pProject->fIsOk())
            AddProject(pProject);
        else
            delete pProject;
    };
    // A source the generation did not leave is named, not passed over in silence.
    for (JnBuild* pEntry : entries)
        if (pEntry->pszGetWinNTCSourcePath(szPath) && !pEntry->fWinNTCSourceExists())
            ErrorLog(kMsgSourceFileMissing, szPath);
    // This first pass adds the internal sources alone, so they precede whatever the loop below
    // adds. The order inside the condition matters: pszGetWinNTCSourcePath fills szPath, which
    // iGetSourceType and fHasPanelOrReport then read.
    for (JnBuild* pEntry : entries)
        if (pEntry->pszGetWinNTCSourcePath(szPath) && pEntry->fWinNTCSourceExists() &&
            iGetSourceType(szPath) == kSourceInternal)
            Add(new RyBuildProjectWinNTCInt(this, pEntry, fHasPanelOrReport(szPath)));
    for (JnBuild* pEntry : entries) {
        if (!pEntry->pszGetWinNTCSourcePath(szPath) || !pEntry->fWinNTCSourceExists()) continue;
        const int iType = iGetSourceType(szPath);
        if (iType == kSourceExternal)
            Add(new RyBuildProjectWinNTCExt(this, pEntry, fHasPanelOrReport(szPath)));
        else if (iType == kSourceComConnector)
            Add(new RyBuildProjectWinNTCExtCOM(this, pEntry, fHasPanelOrReport(szPath)));
    }
}

RyBuildProject* Ry32WinNTMake::pkNewLibraryProject(const RyString& strName)
{
    return new RyBuildProjectWinNTLib(this, strName.c_str());
}

RyBuildProject* Ry32WinNTMake::pkNewHeaderProject(const RyString& strName)
{
    return new RyBuildProjectWinNTHdr(this, strName.c_str());
}

// Any value other than "0" turns debug on, whereas fStopOnError and fForceRebuild accept "1"
// alone: "yes" would enable the first but not the other two.
int Ry32WinNTMake::fIsDebug() { return pszGetBuildOption(kSection, "Debug", "0") != "0"; }

RyString Ry32WinNTMake::sGetLibDir()
{
    if (m_strLibDir.IsEmpty()) m_strLibDir = (std::string(RyGetProgramDir()) + "/LIB").c_str();
    return m_strLibDir;
}

RyString Ry32WinNTMake::sGetTargetDir()
{
    // The "sourcedir" setting is the default for "targetdir": with sourcedir "gen" and no
    // targetdir, sResolveBuildFolder receives "gen". A non-empty result is kept for later calls;
    // an empty one is worked out again.
    if (m_strTargetDir.IsEmpty()) {
        const std::string strSection = sGenFunctionSection(kGenGroupWindowsNT);
        const RyString strSource = pszGetBuildOption(strSection.c_str(), "sourcedir", "");
        m_strTargetDir =
            sResolveBuildFolder(pszGetBuildOption(strSection.c_str(), "targetdir", strSource.c_str()).c_str());
    }
    return m_strTargetDir;
}

RyString Ry32WinNTMake::sGetBuildSummaryPath(const RyString&)
{
    // The argument is ignored; with target folder "/out" and model "Orders" the path is
    // "/out/Orders.ryn".
    return RyString((sGetTargetDir().str() + "/" + ModelName() + ".ryn").c_str());
}

int Ry32WinNTMake::fStopOnError() { return pszGetBuildOption(kSection, "StopBuild", "0") == "1"; }
int Ry32WinNTMake::fForceRebuild() { return pszGetBuildOption(kSection, "ForceBuild", "0") == "1"; }
RyString Ry32WinNTMake::sGetImplementationName() { return RyString(sGenPlaceLanguage(kGenGroupWindowsNT).c_str()); }

RyString Ry32WinNTMake::sGetLibraries()
{
    // A flag marks the list as read, because an empty list is a valid result that should not be
    // looked up again. The return relies on SetLibraries leaving its list in m_strLibraries.
    if (!m_fLibrariesRead) {
        if (pszGetBuildOption(kSection, "Use Prebuilt libraries", "0") != "0")
            SetLibraries(pszGetBuildOption(kSection, "Libraries", ""));
        else
            m_strLibraries = "";
        m_fLibrariesRead = 1;
    }
    return m_strLibraries;
}
