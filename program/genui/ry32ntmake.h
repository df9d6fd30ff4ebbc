// The local Windows NT make: the NT server functions ("WinNTC") of an NT build request made
// into projects and workspaces as the Windows make makes them, with the settings of
// "WINNT Build", and built on this computer.
#pragma once

#include "program/genui/buildevt.h"
#include "program/genui/rymake.h"
#include "program/genui/win32mak.h"

#include "program/gen/base/jngenlang.h"

#include <filesystem>

class Ry32WinNTMake : public Ry32WinCMake {
public:
    using Ry32WinCMake::Ry32WinCMake;

    int iGetWorkspaceSize() override;
    RyString sGetWorkspaceBaseName() override;
    // Only an NT request's entries (source kind 2): internal functions first, then external
    // functions and COM connectors; a project that failed to write its files is left out.
    void AddProjects(const std::vector<JnBuild*>& entries) override;
    // None: the NT projects take no precompiled header.
    RyBuildProject* pkNewHeaderProject(const RyString&) override { return nullptr; }
    int fIsDebug() override;
    // The program's own run time: no registry names an NT application server's libraries here.
    RyString sGetLibDir() override;
    RyString sGetTargetDir() override;
    RyString sGetBuildSummaryPath(const RyString& strPath) override;
    int fStopOnError() override;
    int fForceRebuild() override;
    RyString sGetImplementationName() override;
    RyString sGetLibraries() override;
};

// A project of an NT server function: its source is the request's, in the NT source folder.
template <class Base> class RyBuildProjectWinNTC : public Base {
public:
    RyBuildProjectWinNTC(Ry32WinCMake* pMake, JnBuild* pEntry, int fChain) : Base(pMake, pEntry, fChain)
    {
        this->m_strPlatform = sGenPlaceLanguage(kGenGroupWindowsNT).c_str();
    }
    RyString sGetFunctionSourceDir() override
    {
        return RyString(std::filesystem::path(this->m_pEntry->rkGetSourceFile().Path()).parent_path().string().c_str());
    }
    // Beside the workspaces, which the NT build server reads through the same share.
    RyString sGetProjectFilePath() override
    {
        return RyString((this->m_pMake->sGetWorkspaceRoot().str() + "Project/" + this->m_strProjectFile.str()).c_str());
    }
};
