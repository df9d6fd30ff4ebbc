// The local Windows C++ make.
#include "program/gen/base/build/win32mak.h"

#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/build/rybldrun.h"
#include "program/gen/base/build/rymake.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "resources/ids/genrun.h"
#include "resources/ids/make.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
const char* const kSource = "Win32mak";
namespace fs = std::filesystem;

// Null until InstallBuildManagerCalls runs. SubmitWorkspaces and SubmitBuild both test it before
// use. The table is not owned here.
const RyBuildManagerCalls* s_pBuildManager = nullptr;
// When set, it takes precedence over the build manager in SubmitWorkspaces.
RyWorkspaceSubmitter s_pfnSubmitter = nullptr;

// An empty string stays empty, so an empty root remains relative and does not turn into "/". Only
// a forward slash counts as an ending.
std::string WithSlash(std::string str)
{
    if (!str.empty() && str.back() != '/') str += '/';
    return str;
}

// Names the precompiled header project, the workspaces and the build summary. Without a local
// model or a model name it is empty, so callers need no null check.
std::string ModelNameOfMake()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pMdl->ModelName() ? pMdl->ModelName() : "";
}

// Compares as text: with "0" as the value, any other setting, even an empty one, answers 1.
int fOptionIsNot(const char* pszSection, const char* pszKey, const char* pszDefault, const char* pszValue)
{
    return pszGetBuildOption(pszSection, pszKey, pszDefault) != pszValue;
}
} // namespace

void SetWorkspaceSubmitter(RyWorkspaceSubmitter pfnSubmitter) { s_pfnSubmitter = pfnSubmitter; }

int fIsDefaultWorkspaceSubmitter() { return s_pfnSubmitter == nullptr; }

// The old table is returned so that the caller can put it back later.
const RyBuildManagerCalls* InstallBuildManagerCalls(const RyBuildManagerCalls* pCalls)
{
    const RyBuildManagerCalls* pOld = s_pBuildManager;
    s_pBuildManager = pCalls;
    return pOld;
}

// "a;b" becomes blank "a" semicolon blank "b": the first pass cuts at index 1, the second finds no
// semicolon and takes the rest. Empty parts are kept, so an empty list still gives one pair of
// quotes.
RyString sQuotedList(const RyString& strList)
{
    std::string strOut;
    const std::string& str = strList.str();
    size_t iFrom = 0;
    while (true) {
        const size_t i = str.find(';', iFrom);
        strOut += " \"" + str.substr(iFrom, i == std::string::npos ? std::string::npos : i - iFrom) + "\"";
        if (i == std::string::npos) break;
        strOut += ';';
        iFrom = i + 1;
    }
    return RyString(strOut);
}

// ---- workspaces ----

RyMakeWorkspace::RyMakeWorkspace(const RyString& strGuid, const RyString& strFolder, const RyString& strName)
    : m_strGuid(strGuid), m_strFolder(strFolder)
{
    m_pSolution = std::make_unique<RyMakeSolution>(strFolder, strName, 0);
}

RyMakeWorkspace::~RyMakeWorkspace()
{
    // The projects go before the solution they were added to. Spelling it out keeps this order
    // independent of how the members are declared.
    m_projects.clear();
    m_pSolution.reset();
}

// Chained and header projects count only if they call themselves build targets.
// pkGetCurrentWorkspace measures this number against the workspace size.
int RyMakeWorkspace::iCountTargets() const
{
    return static_cast<int>(
        std::count_if(m_projects.begin(), m_projects.end(),
                      [](const std::unique_ptr<RyBuildProject>& p) { return p->fIsBuildTarget(); }));
}

// ---- the make ----

Ry32WinCMake::Ry32WinCMake(int iSource, int iOperation, int fRunAtOnce)
    : m_iOperation(iOperation), m_iSource(iSource), m_fRunAtOnce(fRunAtOnce)
{
}

Ry32WinCMake::~Ry32WinCMake() = default;

// Text that is not a number reads as 0, and then pkGetCurrentWorkspace opens a new workspace on
// each call.
int Ry32WinCMake::iGetWorkspaceSize()
{
    return std::atoi(pszGetBuildOption("32-bit Options", "Workspace Size", "20").c_str());
}

// A submitter that was set wins, then the build manager. With neither, the number of workspaces is
// the answer, so fMake reports that not everything was built.
int Ry32WinCMake::SubmitWorkspaces()
{
    if (s_pfnSubmitter) return s_pfnSubmitter(this);
    // Without a build manager no workspace is submitted.
    return s_pBuildManager ? s_pBuildManager->pfnSubmitWorkspaces(this) : static_cast<int>(m_workspaces.size());
}

// Goes straight to the build manager; a submitter set with SetWorkspaceSubmitter is not asked for
// a single workspace.
int Ry32WinCMake::SubmitBuild(RyMakeWorkspace* pWorkspace, int fClearSummary)
{
    return s_pBuildManager ? s_pBuildManager->pfnSubmitWorkspace(this, pWorkspace, fClearSummary) : 0;
}

RyString Ry32WinCMake::sGetWorkspaceBaseName() { return RyString(ModelNameOfMake()); }

// The header project is made and written first but placed last, because whether it is needed is
// known only once all other projects are in their workspaces. Until then this method owns it;
// afterwards a workspace takes it or it is deleted.
int Ry32WinCMake::fMake(const std::vector<JnBuild*>& entries, const RyString& strRoot)
{
    // pkGetCurrentWorkspace appends the GUID directly to this root, so the trailing slash must be
    // there before any project is added.
    m_strWorkspaceRoot = WithSlash(strRoot.str()).c_str();
    std::error_code ec;
    fs::create_directories(m_strWorkspaceRoot.str() + "Project", ec);
    RyBuildProject* pHeader = pkNewHeaderProject(RyString(ModelNameOfMake()));
    if (pHeader) pHeader->fWriteChain();
    AddProjects(entries);
    if (fHasTargets()) {
        if (pHeader && fNeedsPrecompiledHeader())
            AddHeaderProjectFirst(pHeader);
        else
            delete pHeader;
        // The solutions are closed before the workspaces are handed on, since nothing may be added
        // to them after that.
        CloseSolutionFiles();
        return SubmitWorkspaces() != 0;
    }
    // With no target to build, the header project is added like any other, which opens a workspace
    // if there is none yet. Nothing is submitted and the answer is 0.
    if (pHeader) AddProject(pHeader);
    CloseSolutionFiles();
    return 0;
}

// Works from the entries for source kind 1 or operation 4, and from the files of a folder for
// source kind 0. Any other source kind adds nothing here. Both routes place internal functions
// ahead of external ones.
void Ry32WinCMake::AddProjects(const std::vector<JnBuild*>& entries)
{
    char szPath[RY_MAX_PATH];
    if (m_iSource == 1 || m_iOperation == 4) {
        // Internal functions and COM connectors first, so that the library is there for the
        // external functions.
        for (JnBuild* pEntry : entries) {
            if (!pEntry->pszGetWinCSourcePath(szPath) || !pEntry->fWinCSourceExists()) continue;
            const int iType = iGetSourceType(szPath);
            if (iType == kSourceInternal || iType == kSourceComConnector) fAddEntryProject(pEntry, szPath);
        }
        for (JnBuild* pEntry : entries) {
            // An entry without a C++ source path can still be a help topic. Internal functions and
            // COM connectors were taken by the first loop and fall through here.
            if (!pEntry->pszGetWinCSourcePath(szPath)) {
                if (pEntry->pkGetObjType() == pk_TYPE_Topic) AddTopicProject(pEntry);
                continue;
            }
            if (pEntry->fWinCSourceExists() && iGetSourceType(szPath) == kSourceExternal)
                fAddEntryProject(pEntry, szPath);
        }
        return;
    }
    if (m_iSource != 0) return;
    // A folder set with SetSourceFolder wins. Otherwise the source folder of the Windows function
    // implementation is used, and without such an implementation nothing is made.
    std::string strFolder = m_strSourceFolder.str();
    if (strFolder.empty()) {
        JnBuildOptions* pOptions = pkGetBuildOptions();
        JnImplObj* pImpl =
            pOptions ? pOptions->FindImplObj(pk_TYPE_Function, sGenPlaceLanguage(kGenGroupWindows).c_str()) : nullptr;
        RY_ASSERT(pImpl, return);
        strFolder = sResolveBuildFolder(pImpl->GetSourceDir());
    }
    // Sorted by name, so that a make repeats.
    std::vector<std::string> files;
    std::error_code ec;
    // The error code form does not throw: a folder that cannot be read gives no files, and an
    // error on the way ends the list with what was found so far. The extension must be exactly
    // ".cpp", in lower case.
    for (fs::directory_iterator it(strFolder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".cpp") files.push_back(it->path().string());
    std::sort(files.begin(), files.end());
    // One pass for each wanted type gives internal before external while keeping the name order
    // within each. COM connector files are not picked up on this route.
    for (int iWanted : {kSourceInternal, kSourceExternal})
        for (const std::string& strFile : files)
            if (fIsForImplementation(RyString(strFile)) && iGetSourceType(strFile.c_str()) == iWanted)
                AddSourceFileProject(strFile.c_str());
}

RyBuildProject* Ry32WinCMake::pkNewLibraryProject(const RyString& strName)
{
    return new RyBuildProjectWinCLib(this, strName.c_str());
}

RyBuildProject* Ry32WinCMake::pkNewHeaderProject(const RyString& strName)
{
    return new RyBuildProjectWinCHdr(this, strName.c_str());
}

int Ry32WinCMake::fIsDebug() { return fOptionIsNot("32-bit Options", "Debug", "0", "0"); }

RyString Ry32WinCMake::sGetLibDir()
{
    if (m_strLibDir.IsEmpty()) m_strLibDir = (std::string(RyGetProgramDir()) + "/LIB").c_str();
    return m_strLibDir;
}

// "32targetdir" falls back to "sourcedir" of the same section. The resolved folder is kept, so a
// later change of the option does not reach this make.
RyString Ry32WinCMake::sGetTargetDir()
{
    if (m_strTargetDir.IsEmpty()) {
        const std::string strSection = sGenFunctionSection(kGenGroupWindows);
        const RyString strSource = pszGetBuildOption(strSection.c_str(), "sourcedir", "");
        m_strTargetDir =
            sResolveBuildFolder(pszGetBuildOption(strSection.c_str(), "32targetdir", strSource.c_str()).c_str());
    }
    return m_strTargetDir;
}

// The argument is not used: there is one summary for each model. Target folder "C:/out" and model
// "Sales" give "C:/out/Sales.ryl".
RyString Ry32WinCMake::sGetBuildSummaryPath(const RyString&)
{
    return RyString(sGetTargetDir().str() + "/" + ModelNameOfMake() + ".ryl");
}

int Ry32WinCMake::fClearBuildSummary() { return GetDefault("Build", "ClearSummary", 1) != 0; }
// Unlike the options read through fOptionIsNot, this one and the next are on only for exactly "1".
int Ry32WinCMake::fStopOnError() { return pszGetBuildOption("32-bit Options", "StopBuild", "0") == "1"; }
int Ry32WinCMake::fForceRebuild() { return pszGetBuildOption("32-bit Options", "ForceBuild", "0") == "1"; }
RyString Ry32WinCMake::sGetImplementationName() { return RyString(sGenPlaceLanguage(kGenGroupWindows)); }

RyString Ry32WinCMake::sGetHeaderDirs()
{
    // A flag marks the value as read, because an empty list is a valid answer and would otherwise
    // be looked up again each time.
    if (!m_fHeaderDirsRead) {
        m_strHeaderDirs = fOptionIsNot("32-bit C++LibsUsage", "Use", "0", "0")
                              ? pszGetBuildOption("USERLIB32", "Header", "")
                              : RyString();
        m_fHeaderDirsRead = 1;
    }
    return m_strHeaderDirs;
}

RyString Ry32WinCMake::sGetLibraries()
{
    if (!m_fLibrariesRead) {
        // SetLibraries stores the list already quoted, so callers get it ready for use. With
        // library use switched off the result is truly empty, without quotes.
        if (fOptionIsNot("32-bit C++LibsUsage", "Use", "0", "0"))
            SetLibraries(pszGetBuildOption("USERLIB32", "Library", ""));
        else
            m_strLibraries = "";
        m_fLibrariesRead = 1;
    }
    return m_strLibraries;
}

RyString Ry32WinCMake::sGetOracleHome()
{
    // No registry here: the environment names the Oracle home.
    if (m_strOracleHome.IsEmpty()) {
        // An unset variable leaves the member empty, so the environment is asked again on the next
        // call.
        const char* psz = std::getenv("ORACLE_HOME");
        m_strOracleHome = psz ? psz : "";
    }
    return m_strOracleHome;
}

RyString Ry32WinCMake::sGetDebugDefine()
{
    return RyString(fOptionIsNot("AD debug", "32-bit Debug", "0", "0") ? "RY_FNC_DEBUG_FLAG" : "");
}

// Stops at the first project file that cannot be copied, shows the reason and answers 0. Files
// copied before that stay in the folder.
int Ry32WinCMake::CopyTempProjects(const RyString& strFolder, RyMakeWorkspace* pWorkspace)
{
    RY_ASSERT(pWorkspace, return 0);
    for (const auto& pProject : pWorkspace->Projects()) {
        const std::string strTarget = WithSlash(strFolder.str()) + pProject->sGetProjectFile().str();
        std::error_code ec;
        // An existing target is turned into an error, so that it is reported like a failed copy
        // and never overwritten.
        if (fs::exists(strTarget, ec)) ec = std::make_error_code(std::errc::file_exists);
        if (!ec) fs::copy_file(pProject->sGetProjectFilePath().str(), strTarget, ec);
        if (ec) {
            errno = ec.value();
            RyGetModalService()->MessageBox(ec.message().c_str(), RyResText(kTxtErrorOnCopy), 0, nullptr);
            return 0;
        }
    }
    return 1;
}

// Hands out the last workspace while it has room, else opens a new one. With a size of 20, the
// call after the twentieth target starts the second workspace. Projects that are not targets take
// up no room.
RyMakeWorkspace* Ry32WinCMake::pkGetCurrentWorkspace()
{
    if (!m_workspaces.empty() && m_workspaces.back()->iCountTargets() < iGetWorkspaceSize())
        return m_workspaces.back().get();
    // Numbering starts at 1: for a base name "Sales" the workspaces are "Sales1", "Sales2" and so
    // on.
    const RyString strName = (sGetWorkspaceBaseName().str() + std::to_string(m_workspaces.size() + 1)).c_str();
    const RyString strGuid = sNewGuidString();
    const RyString strFolder = (m_strWorkspaceRoot.str() + strGuid.str() + "/").c_str();
    std::error_code ec;
    // The folder is made before the workspace, whose constructor creates the solution for that
    // folder.
    fs::create_directories(strFolder.str(), ec);
    // Workspaces are held by pointer, so an address returned earlier stays valid when the vector
    // grows.
    m_workspaces.push_back(std::make_unique<RyMakeWorkspace>(strGuid, strFolder, strName));
    return m_workspaces.back().get();
}

// Takes ownership; the caller must not delete the project afterwards. A project and its chained
// one land in the same workspace, because the room is checked once for both.
void Ry32WinCMake::AddProject(RyBuildProject* pProject)
{
    if (!pProject) return;
    RyMakeWorkspace* pWorkspace = pkGetCurrentWorkspace();
    pWorkspace->pkGetSolution()->fAddProject(pProject);
    // The chained project goes into the list ahead of the one it belongs to. Only the main project
    // is passed to the solution.
    if (RyBuildProject* pChained = pProject->pkGetChained()) pWorkspace->Projects().emplace_back(pChained);
    pWorkspace->Projects().emplace_back(pProject);
}

// Takes ownership in every case: without a workspace the project is deleted. It goes only into the
// first workspace, at the front of its list, even when the project that needs it sits in a later
// one.
void Ry32WinCMake::AddHeaderProjectFirst(RyBuildProject* pProject)
{
    if (m_workspaces.empty()) {
        delete pProject;
        return;
    }
    RyMakeWorkspace* pFirst = m_workspaces.front().get();
    pFirst->pkGetSolution()->fAddProjectOldForm(pProject);
    pFirst->Projects().emplace(pFirst->Projects().begin(), pProject);
}

// With a workspace size of at least 1, a second workspace is opened only once the first is full,
// so looking at the first is enough.
int Ry32WinCMake::fHasTargets() const { return !m_workspaces.empty() && m_workspaces.front()->iCountTargets() > 0; }

int Ry32WinCMake::fNeedsPrecompiledHeader() const
{
    for (const auto& pWorkspace : m_workspaces)
        for (const auto& pProject : pWorkspace->Projects())
            if (pProject->fUsesPrecompiledHeader()) return 1;
    return 0;
}

void Ry32WinCMake::CloseSolutionFiles()
{
    for (const auto& pWorkspace : m_workspaces) pWorkspace->pkGetSolution()->Close();
}

// Used where there is no JnBuild entry: the project is named after the file without its extension,
// and the function name is taken from the source. Everything known but not external becomes an
// internal project, so callers select the type beforehand.
void Ry32WinCMake::AddSourceFileProject(const char* pszPath)
{
    const int iType = iGetSourceType(pszPath);
    if (iType == kSourceUnknown) return;
    const RyString strFunction = sGetFunctionName(pszPath);
    const std::string strBase = fs::path(pszPath).stem().string();
    const int fChain = fHasPanelOrReport(pszPath);
    RyBuildProject* pProject = nullptr;
    if (iType == kSourceExternal)
        pProject = new RyBuildProjectWinCExt(this, strBase.c_str(), strFunction.c_str(), fChain);
    else
        pProject = new RyBuildProjectWinCInt(this, strBase.c_str(), strFunction.c_str(), fChain);
    pProject->fWriteChain();
    AddProject(pProject);
}

// Answers 1 when a project was added, 0 for a missing source or a type that has no project here.
int Ry32WinCMake::fAddEntryProject(JnBuild* pEntry, const char* pszPath)
{
    if (!pEntry || !pEntry->fWinCSourceExists()) return 0;
    RyBuildProject* pProject = nullptr;
    RyBuildProjectExe* pExe = nullptr;
    switch (iGetSourceType(pszPath)) {
    case kSourceExternal: {
        const int fChain = fHasPanelOrReport(pszPath);
        pProject = new RyBuildProjectWinCExt(this, pEntry, fChain);
        if (m_iOperation == 4) pExe = new RyBuildProjectExe(this, pEntry, fChain);
        break;
    }
    case kSourceInternal: pProject = new RyBuildProjectWinCInt(this, pEntry, fHasPanelOrReport(pszPath)); break;
    case kSourceComConnector:
        pProject = new RyBuildProjectWinCExtCOM(this, pEntry, fHasPanelOrReport(pszPath));
        // Made whatever the operation, because the runtime ini is copied through it below. Only
        // operation 4 also keeps it as a project.
        pExe = new RyBuildProjectExe(this, pEntry, 0);
        break;
    default: return 0;
    }
    pProject->fWriteChain();
    AddProject(pProject);
    if (pExe) {
        pExe->fCopyRuntimeIni();
        if (m_iOperation == 4) {
            pExe->fWriteChain();
            // Added after the function's own project, so it follows it in the lists.
            AddProject(pExe);
        } else {
            // It was never handed to AddProject, so it is still owned here.
            delete pExe;
        }
    }
    return 1;
}

void Ry32WinCMake::AddTopicProject(JnBuild* pEntry)
{
    if (!pEntry || !pEntry->rkGetSourceFile().Exists()) return;
    // The help project is expected beside the source under the same name: "help/guide.rtf" looks
    // for "help/guide.HPJ". If it is missing, the error is logged and the make goes on with the
    // other entries.
    const std::string strHelp = fs::path(pEntry->rkGetSourceFile().Path()).replace_extension("HPJ").string();
    std::error_code ec;
    if (!fs::exists(strHelp, ec)) {
        ErrorLog(kMsgSourceFileMissing, strHelp.c_str());
        return;
    }
    RyBuildProject* pProject = new RyBuildProjectTopic(this, pEntry);
    pProject->fWriteChain();
    AddProject(pProject);
}

// A file that cannot be opened answers 0 and is left out of the make. The first marker line
// decides; later ones are not read.
int Ry32WinCMake::fIsForImplementation(const RyString& strPath)
{
    std::FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile) return 0;
    const std::string strWanted = "@FNCLNGSYS=" + sGetImplementationName().str();
    int fAnswer = 1;
    char szLine[1025];
    while (std::fgets(szLine, sizeof szLine, pFile))
        if (std::strstr(szLine, "@FNCLNGSYS=")) {
            fAnswer = std::strstr(szLine, strWanted.c_str()) != nullptr;
            break;
        }
    std::fclose(pFile);
    return fAnswer;
}

RyString Ry32WinCMake::sNewGuidString() { return sNewProjectGuid(); }

void Ry32WinCMake::SetLibraries(const RyString& strList) { m_strLibraries = sQuotedList(strList); }
