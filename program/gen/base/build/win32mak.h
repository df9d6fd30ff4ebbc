// The local Windows C++ make: it turns generated C++ sources into build projects, puts them
// into workspaces of at most "Workspace Size" targets, each with its solution, and hands the
// workspaces on to be built.
#pragma once

#include "platform/ryutil/rystring.h"

#include <memory>
#include <vector>

class JnBuild;
class RyBuildProject;
class RyMakeSolution;
class RyShellBuild;

// One workspace: the projects built together, with one solution, in the folder named by
// its GUID under the make's workspace root.
class RyMakeWorkspace {
public:
    RyMakeWorkspace(const RyString& strGuid, const RyString& strFolder, const RyString& strName);
    ~RyMakeWorkspace();
    RyMakeWorkspace(const RyMakeWorkspace&) = delete;
    RyMakeWorkspace& operator=(const RyMakeWorkspace&) = delete;

    RyMakeSolution* pkGetSolution() const { return m_pSolution.get(); }
    const std::vector<std::unique_ptr<RyBuildProject>>& Projects() const { return m_projects; }
    std::vector<std::unique_ptr<RyBuildProject>>& Projects() { return m_projects; }
    const RyString& sGetGuid() const { return m_strGuid; }
    const RyString& sGetFolder() const { return m_strFolder; }
    int iCountTargets() const;

private:
    std::unique_ptr<RyMakeSolution> m_pSolution;
    std::vector<std::unique_ptr<RyBuildProject>> m_projects;
    RyString m_strGuid;
    RyString m_strFolder;
};

// Workspaces as the make hands them on; 0 when every target was built.
using RyWorkspaceSubmitter = int (*)(class Ry32WinCMake* pMake);
// Null restores the default, which builds them on this computer.
void SetWorkspaceSubmitter(RyWorkspaceSubmitter pfnSubmitter);
// 1 when the workspaces go to the build manager, which builds them here: no submitter was set.
int fIsDefaultWorkspaceSubmitter();
// The build manager is the window side's (program/genui/rybldclient.cpp), which installs its
// submissions when it loads: every workspace of a make, and one workspace. Without it no
// workspace is submitted.
struct RyBuildManagerCalls {
    RyWorkspaceSubmitter pfnSubmitWorkspaces;
    int (*pfnSubmitWorkspace)(class Ry32WinCMake* pMake, RyMakeWorkspace* pWorkspace, int fClearSummary);
};
// The table must outlive the process; answers the previous one, null when none was installed.
const RyBuildManagerCalls* InstallBuildManagerCalls(const RyBuildManagerCalls* pCalls);

class Ry32WinCMake {
public:
    // iSource: 0 every source of the WinC folder, 1 the list's requests, 2 an NT request's.
    Ry32WinCMake(int iSource, int iOperation, int fRunAtOnce);
    Ry32WinCMake(const Ry32WinCMake&) = delete;
    Ry32WinCMake& operator=(const Ry32WinCMake&) = delete;
    virtual ~Ry32WinCMake();

    // ---- in slot order; the NT and C# makes keep these places ----
    virtual int iGetWorkspaceSize();
    virtual int SubmitBuild(RyMakeWorkspace* pWorkspace, int fClearSummary);
    virtual int SubmitWorkspaces();
    virtual RyString sGetWorkspaceBaseName();
    // Projects for the entries under the root folder; 1 when something was handed on and not
    // all of it was built.
    virtual int fMake(const std::vector<JnBuild*>& entries, const RyString& strRoot);
    virtual void AddProjects(const std::vector<JnBuild*>& entries);
    virtual RyBuildProject* pkNewLibraryProject(const RyString& strName);
    virtual RyBuildProject* pkNewHeaderProject(const RyString& strName);
    virtual int fIsDebug();
    virtual RyString sGetLibDir();
    virtual RyString sGetTargetDir();
    virtual RyString sGetBuildSummaryPath(const RyString& strPath);
    virtual int fClearBuildSummary();
    virtual int fStopOnError();
    virtual int fForceRebuild();
    virtual RyString sGetImplementationName();
    virtual RyString sGetHeaderDirs();
    virtual RyString sGetLibraries();
    virtual RyString sGetOracleHome();
    virtual RyString sGetDebugDefine();
    virtual int CopyTempProjects(const RyString& strFolder, RyMakeWorkspace* pWorkspace);

    RyMakeWorkspace* pkGetCurrentWorkspace();
    // Owns the project (and its chained one) from here on.
    void AddProject(RyBuildProject* pProject);
    void AddHeaderProjectFirst(RyBuildProject* pProject);
    int fHasTargets() const;
    int fNeedsPrecompiledHeader() const;
    void CloseSolutionFiles();
    void AddSourceFileProject(const char* pszPath);
    int fAddEntryProject(JnBuild* pEntry, const char* pszPath);
    void AddTopicProject(JnBuild* pEntry);
    // The first "@FNCLNGSYS=" line names this make's implementation; 1 without such a line.
    int fIsForImplementation(const RyString& strPath);
    static RyString sNewGuidString();
    // "a;b;c" as ' "a"; "b"; "c"'.
    void SetLibraries(const RyString& strList);

    const std::vector<std::unique_ptr<RyMakeWorkspace>>& Workspaces() const { return m_workspaces; }
    const RyString& sGetWorkspaceRoot() const { return m_strWorkspaceRoot; }
    int iGetOperation() const { return m_iOperation; }
    int fIsRunAtOnce() const { return m_fRunAtOnce; }
    // The build manager the workspaces go to (an IRyBuildRequestMgr), not owned.
    void SetBuildRequestMgr(void* pMgr) { m_pBuildRequestMgr = pMgr; }
    void* pkGetBuildRequestMgr() const { return m_pBuildRequestMgr; }
    // The source folder of the whole-folder make (source kind 0); set for tests and the list.
    void SetSourceFolder(const RyString& strFolder) { m_strSourceFolder = strFolder; }
    // The window of a make that runs its builder here (the C# make's), and whether the run waits
    // for it; null for a make whose workspaces go to the build manager.
    void SetWaitForBuild(int fWait) { m_fWait = fWait; }
    RyShellBuild* pkGetBuildWindow() const { return m_pBuildWindow; }

protected:
    int m_iOperation;
    RyString m_strLibDir;
    RyString m_strTargetDir;
    int m_iSource;
    std::vector<std::unique_ptr<RyMakeWorkspace>> m_workspaces;
    RyString m_strLibraries;
    RyString m_strHeaderDirs;
    RyString m_strOracleHome;
    int m_fLibrariesRead = 0;
    int m_fHeaderDirsRead = 0;
    RyString m_strWorkspaceRoot;
    void* m_pBuildRequestMgr = nullptr;
    int m_fRunAtOnce;
    RyString m_strSourceFolder;
    int m_fWait = 0;
    RyShellBuild* m_pBuildWindow = nullptr;
};

// The quoted form of a ";" list: each part after a blank in double quotes, joined by ";".
RyString sQuotedList(const RyString& strList);
