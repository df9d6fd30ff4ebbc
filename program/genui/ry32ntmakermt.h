// The remote Windows NT make: the NT server functions' projects, workspaces and solutions as
// the local make makes them, with the NT system's settings and the build server's values, and
// a remote make file beside each workspace's solution instead of a local build. The request
// copies the solutions and projects to the server, then the make files, and submits them.
#pragma once

#include "program/gen/base/build/win32mak.h"

#include <string>

class RyRPCConversation;

class Ry32WinNTMakeRemote : public Ry32WinCMake {
public:
    Ry32WinNTMakeRemote(int iSource, int iOperation, int fRunAtOnce);
    ~Ry32WinNTMakeRemote() override;

    int iGetWorkspaceSize() override;
    // Writes the remote make file of every workspace; 0.
    int SubmitWorkspaces() override;
    RyString sGetWorkspaceBaseName() override;
    // Whether workspaces with targets were made.
    int fMake(const std::vector<JnBuild*>& entries, const RyString& strRoot) override;
    void AddProjects(const std::vector<JnBuild*>& entries) override;
    RyBuildProject* pkNewLibraryProject(const RyString& strName) override;
    // None: the build server's g++ takes no precompiled header.
    RyBuildProject* pkNewHeaderProject(const RyString&) override { return nullptr; }
    int fIsDebug() override;
    RyString sGetLibDir() override;
    RyString sGetTargetDir() override;
    RyString sGetBuildSummaryPath(const RyString& strPath) override;
    int fStopOnError() override;
    int fForceRebuild() override;
    RyString sGetImplementationName() override;
    RyString sGetHeaderDirs() override;
    RyString sGetLibraries() override;
    RyString sGetOracleHome() override;
    RyString sGetDebugDefine() override;
    RyString sGetServerSourceDir();

    int fSubmitRemoteSolutions(RyRPCConversation* pConv, const char* pszServerSourceDir);
    int fSubmitRemoteMakes(RyRPCConversation* pConv, long lExecPriority, long lQueuePriority,
                           const RyString& strSwitches, const char* pszServerTargetDir, const char* pszServerSourceDir);
    int RemoveProjectDirs();

    // The remote make file's text of the workspace for the server source folder.
    std::string sRemoteMakeText(RyMakeWorkspace& workspace, const std::string& strServerSourceDir);
    // The path of the workspace's remote make file: its solution's with ".mak".
    static std::string sRemoteMakePath(RyMakeWorkspace& workspace);

private:
    // The NT system's connected conversation, or null.
    RyRPCConversation* pkConversation();
    std::string sBuildKey(const char* pszKey, const char* pszDefault);
    std::string sServerValue(const char* pszName);
    // "\\COMPUTER\share\GUID\" of the workspace.
    std::string sShareFolder(RyMakeWorkspace& workspace);

    RyString sServerSourceDir;
    int m_fServerSourceDirRead = 0;
    int m_fTargetDirRead = 0;
    int m_fLibDirRead = 0;
    int m_fOracleHomeRead = 0;
};

// The switches of a server build, in this order: "/I " when StopBuild is "0", "/A " when
// ForceBuild is "1", "/D " when Debug is "1".
std::string sRemoteBuildSwitches(const std::string& strStopBuild, const std::string& strForceBuild,
                                 const std::string& strDebug);
