// The local Windows NT make: the NT server functions ("WinNTC") of an NT build request made
// into projects and workspaces as the Windows make makes them, with the settings of
// "WINNT Build", and built on this computer.
#pragma once

#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/build/rymake.h"
#include "program/gen/base/build/win32mak.h"

class Ry32WinNTMake : public Ry32WinCMake {
public:
    using Ry32WinCMake::Ry32WinCMake;

    int iGetWorkspaceSize() override;
    RyString sGetWorkspaceBaseName() override;
    // Only an NT request's entries (source kind 2): internal functions first, then external
    // functions and COM connectors; a project that failed to write its files is left out.
    void AddProjects(const std::vector<JnBuild*>& entries) override;
    RyBuildProject* pkNewLibraryProject(const RyString& strName) override;
    // Written for its Oracle defines; it joins no workspace, as no NT project takes a
    // precompiled header.
    RyBuildProject* pkNewHeaderProject(const RyString& strName) override;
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
