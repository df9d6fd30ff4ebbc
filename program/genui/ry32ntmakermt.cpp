// The remote Windows NT make.
#include "program/genui/ry32ntmakermt.h"
#include "program/genui/ry32ntmake.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"
#include "program/gen/rmtsys/ryrpcconv.h"
#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/build/rymake.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errreport.h"
#include "resources/ids/genrun.h"
#include "resources/ids/ntbuild.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;
const char* const kSource = "Ry32ntmk";

// A missing model and a model without a name both give an empty string, so the paths and names
// built from it need no null test.
std::string ModelName()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pMdl->ModelName() ? pMdl->ModelName() : "";
}

// Errors go into ec and are dropped, so a folder that is already gone, or cannot be deleted,
// neither throws nor stops the caller. The empty test keeps a workspace without a folder from
// reaching remove_all.
void RemoveFolder(const RyString& strFolder)
{
    std::error_code ec;
    if (!strFolder.IsEmpty()) fs::remove_all(strFolder.str(), ec);
}
} // namespace

std::string sRemoteBuildSwitches(const std::string& strStopBuild, const std::string& strForceBuild,
                                 const std::string& strDebug)
{
    // Each switch brings its own trailing blank, so the parts join without separators: StopBuild
    // "0", ForceBuild "1" and Debug "0" give "/I /A ". Values other than the one tested add
    // nothing.
    std::string str;
    if (strStopBuild == "0") str += "/I ";
    if (strForceBuild == "1") str += "/A ";
    if (strDebug == "1") str += "/D ";
    return str;
}

Ry32WinNTMakeRemote::Ry32WinNTMakeRemote(int iSource, int iOperation, int fRunAtOnce)
    : Ry32WinCMake(iSource, iOperation, fRunAtOnce)
{
}

Ry32WinNTMakeRemote::~Ry32WinNTMakeRemote() = default;

// Null covers three cases: no conversation manager, no connection for 'N', and a connection that
// is not an RPC conversation, which the dynamic_cast turns into null. The getters below test for
// it before they ask for settings or server values.
RyRPCConversation* Ry32WinNTMakeRemote::pkConversation()
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    return pManager ? dynamic_cast<RyRPCConversation*>(pManager->pkConnect('N')) : nullptr;
}

// Reads a setting from the section named by the connected system's remote info, not from a fixed
// section. Without a conversation or remote info the result is empty and pszDefault is not used.
std::string Ry32WinNTMakeRemote::sBuildKey(const char* pszKey, const char* pszDefault)
{
    RyRPCConversation* pConv = pkConversation();
    if (!pConv || !pConv->pkGetRemoteInfo()) return std::string();
    return pszGetBuildOption(pConv->pkGetRemoteInfo()->sGetBuildSection(), pszKey, pszDefault).str();
}

std::string Ry32WinNTMakeRemote::sServerValue(const char* pszName)
{
    RyRPCConversation* pConv = pkConversation();
    if (!pConv) return std::string();
    // Starting the buffer as an empty string means a call that writes nothing still yields an
    // empty value. The size passed includes the terminator, which leaves room for 256 characters.
    char szValue[257] = "";
    pConv->GetServerValue(sizeof szValue, pszName, szValue);
    return szValue;
}

int Ry32WinNTMakeRemote::iGetWorkspaceSize()
{
    if (!pkConversation()) return 20;
    const int i = std::atoi(sBuildKey("Workspace Size", "20").c_str());
    // Zero, negative and non-numeric settings fall back to 20, the same size that is used without
    // a conversation: "abc" becomes 0 in atoi and so returns 20.
    return i > 0 ? i : 20;
}

int Ry32WinNTMakeRemote::fIsDebug()
{
    if (!pkConversation()) return 0;
    RY_ASSERT(pkGetBuildOptions(), return 0);
    return sBuildKey("Debug", "0") != "0";
}

RyString Ry32WinNTMakeRemote::sGetLibDir()
{
    // The flag is set only after the server has been asked. A call made before the connection
    // exists returns the current member and leaves a later call free to ask again; once asked,
    // even an empty answer is kept.
    if (!m_fLibDirRead && pkConversation()) {
        m_strLibDir = sServerValue("RYLIBDIR").c_str();
        m_fLibDirRead = 1;
    }
    return m_strLibDir;
}

RyString Ry32WinNTMakeRemote::sGetTargetDir()
{
    // Without a conversation the member is returned as it stands and the flag stays clear, so the
    // folder is still worked out once a connection exists.
    if (m_fTargetDirRead || !pkConversation()) return m_strTargetDir;
    RY_ASSERT(pkGetBuildOptions(), return RyString());
    std::string strTarget = sBuildKey("srvtgtdir", "");
    // The connected system's own section comes first, and the general NT section is asked only
    // when that gives nothing.
    if (strTarget.empty()) strTarget = pszGetBuildOption("WINNT build", "srvtgtdir", "").str();
    // At most 255 characters of the setting are used, always below the server's root: OBJTGTROOT
    // "D:\obj" and srvtgtdir "app" give "D:\obj\app". The separator is a backslash because the
    // path is meant for the NT server, not for this computer.
    m_strTargetDir = (sServerValue("OBJTGTROOT") + "\\" + strTarget.substr(0, 255)).c_str();
    m_fTargetDirRead = 1;
    return m_strTargetDir;
}

RyString Ry32WinNTMakeRemote::sGetServerSourceDir()
{
    if (m_fServerSourceDirRead || !pkConversation()) return sServerSourceDir;
    RY_ASSERT(pkGetBuildOptions(), return RyString());
    // Built like the target folder but without a second section to fall back on, so an empty
    // srvsrcdir leaves the root followed by a backslash. SubmitWorkspaces writes this folder into
    // the remote make files.
    sServerSourceDir = (sServerValue("OBJTGTROOT") + "\\" + sBuildKey("srvsrcdir", "").substr(0, 255)).c_str();
    m_fServerSourceDirRead = 1;
    return sServerSourceDir;
}

RyString Ry32WinNTMakeRemote::sGetHeaderDirs()
{
    if (m_fHeaderDirsRead || !pkConversation()) return m_strHeaderDirs;
    RY_ASSERT(pkGetBuildOptions(), return RyString());
    // Header folders count only while prebuilt libraries are in use; otherwise the list is empty
    // whatever "Header Dirs" says. sGetLibraries ties its own list to the same switch.
    m_strHeaderDirs = sBuildKey("Use Prebuilt libraries", "0") != "0" ? sBuildKey("Header Dirs", "").c_str() : "";
    m_fHeaderDirsRead = 1;
    return m_strHeaderDirs;
}

RyString Ry32WinNTMakeRemote::sGetLibraries()
{
    if (m_fLibrariesRead || !pkConversation()) return m_strLibraries;
    RY_ASSERT(pkGetBuildOptions(), return RyString());
    if (sBuildKey("Use Prebuilt libraries", "0") != "0")
        SetLibraries(RyString(sBuildKey("Libraries", "").c_str()));
    else
        m_strLibraries = "";
    m_fLibrariesRead = 1;
    return m_strLibraries;
}

RyString Ry32WinNTMakeRemote::sGetOracleHome()
{
    if (!m_fOracleHomeRead && pkConversation()) {
        m_strOracleHome = sServerValue("ORACLEHOME").c_str();
        m_fOracleHomeRead = 1;
    }
    return m_strOracleHome;
}

RyString Ry32WinNTMakeRemote::sGetDebugDefine()
{
    if (!pkConversation()) return RyString();
    RY_ASSERT(pkGetBuildOptions(), return RyString());
    // Returns the name of a preprocessor define, not a yes or no; an empty string means that no
    // define is wanted. It follows "AD Debug", which is separate from the "Debug" setting read by
    // fIsDebug.
    return RyString(sBuildKey("AD Debug", "0") != "0" ? "RY_FNC_DEBUG_FLAG" : "");
}

RyString Ry32WinNTMakeRemote::sGetImplementationName()
{
    return RyString(sGenPlaceLanguage(kGenGroupWindowsNT).c_str());
}

RyString Ry32WinNTMakeRemote::sGetWorkspaceBaseName() { return RyString((ModelName() + "_NT").c_str()); }

RyString Ry32WinNTMakeRemote::sGetBuildSummaryPath(const RyString&)
{
    // The passed path is not used. The result inherits the server folder from sGetTargetDir, so it
    // is a path on the server: "D:\obj\app" and model "Orders" give "D:\obj\app\Orders.ryn".
    return RyString((sGetTargetDir().str() + "\\" + ModelName() + ".ryn").c_str());
}

int Ry32WinNTMakeRemote::fStopOnError() { return pszGetBuildOption("WINNT build", "StopBuild", "0") == "1"; }

int Ry32WinNTMakeRemote::fForceRebuild() { return pszGetBuildOption("WINNT build", "ForceBuild", "0") == "1"; }

int Ry32WinNTMakeRemote::fMake(const std::vector<JnBuild*>& entries, const RyString& strRoot)
{
    // Without an NT server function nothing is made: no header project, no workspace.
    char szPath[RY_MAX_PATH];
    if (std::none_of(entries.begin(), entries.end(),
                     [&](JnBuild* p) { return p->pszGetWinNTCSourcePath(szPath) && p->fWinNTCSourceExists(); }))
        return 0;
    Ry32WinCMake::fMake(entries, strRoot);
    // The base's own result is dropped; what counts for the caller is whether workspaces with
    // targets came out of it. A run in which no project could be written therefore also answers
    // no.
    return fHasTargets();
}

RyBuildProject* Ry32WinNTMakeRemote::pkNewLibraryProject(const RyString& strName)
{
    return new RyBuildProjectWinNTLib(this, strName.c_str());
}

void Ry32WinNTMakeRemote::AddProjects(const std::vector<JnBuild*>& entries)
{
    // Requests of another source kind add no projects here.
    if (m_iSource != 2) return;
    char szPath[RY_MAX_PATH];
    // The project's files must be written before fIsOk is asked. A project that failed is deleted
    // here, since nothing else has taken it over yet.
    auto Add = [&](JnBuild* pEntry, RyBuildProject* pProject) {
        pProject->fWriteChain();
        if (pProject->fIsOk())
            AddProject(pProject);
        else
            delete pProject;
        (void)pEntry;
    };
    for (JnBuild* pEntry : entries)
        if (pEntry->pszGetWinNTCSourcePath(szPath) && pEntry->fWinNTCSourceExists() &&
            iGetSourceType(szPath) == kSourceInternal)
            Add(pEntry, new RyBuildProjectWinNTCInt(this, pEntry, 0));
    // External functions and COM connectors share this second pass and keep their order among the
    // entries, after the internal ones. Entries of other source types are passed over.
    for (JnBuild* pEntry : entries) {
        if (!pEntry->pszGetWinNTCSourcePath(szPath) || !pEntry->fWinNTCSourceExists()) continue;
        const int iType = iGetSourceType(szPath);
        if (iType == kSourceExternal)
            Add(pEntry, new RyBuildProjectWinNTCExt(this, pEntry, 0));
        else if (iType == kSourceComConnector)
            Add(pEntry, new RyBuildProjectWinNTCExtCOM(this, pEntry, 0));
    }
}

std::string Ry32WinNTMakeRemote::sRemoteMakePath(RyMakeWorkspace& workspace)
{
    fs::path path = workspace.pkGetSolution() ? fs::path(workspace.pkGetSolution()->sGetPath().str()) : fs::path();
    // Only the extension changes, so the make file lands beside the solution:
    // "/ws/G1/Orders_NT.sln" becomes "/ws/G1/Orders_NT.mak". fSubmitRemoteMakes calls this again
    // to find the file, so writer and sender agree on the name.
    return path.replace_extension(".mak").string();
}

std::string Ry32WinNTMakeRemote::sRemoteMakeText(RyMakeWorkspace& workspace, const std::string& strServerSourceDir)
{
    const std::string strGuid = workspace.sGetGuid().str();
    // The first line announces how many target blocks follow. The loop skips projects that are not
    // build targets, so this count and the loop have to use the same notion of a target.
    std::string strText = std::to_string(workspace.iCountTargets()) + "\r\n";
    for (const auto& pProject : workspace.Projects()) {
        if (!pProject->fIsBuildTarget()) continue;
        const std::string strFile = pProject->sGetProjectFile().str();
        std::string strListing = strFile;
        // The 8 is the length of ".vcxproj", so "ord.vcxproj" gives "ord.lst"; a name without that
        // ending is kept unchanged.
        const size_t iAt = strListing.find(".vcxproj");
        if (iAt != std::string::npos) strListing.replace(iAt, 8, ".lst");
        // Six lines per target, and their order is the format: target name, design name, output
        // file, project path, listing path, project file. With server folder "S" and GUID "G" the
        // project is "S\G\ord.vcxproj", while the listing "S\ord.lst" lies outside the GUID
        // folder.
        for (const std::string& strLine :
             {pProject->sGetTargetName(fIsDebug()).str(), pProject->sGetDesignName().str(),
              pProject->sGetFileName().str() + pProject->sGetTargetExtension().str(),
              strServerSourceDir + "\\" + strGuid + "\\" + strFile, strServerSourceDir + "\\" + strListing, strFile})
            strText += strLine + "\r\n";
    }
    return strText;
}

int Ry32WinNTMakeRemote::SubmitWorkspaces()
{
    const std::string strServer = sGetServerSourceDir().str();
    for (const auto& pWorkspace : Workspaces()) {
        // Binary mode keeps the "\r\n" line ends of the text exactly as built, and trunc discards
        // the content of an earlier file.
        std::ofstream out(sRemoteMakePath(*pWorkspace), std::ios::binary | std::ios::trunc);
        if (!out) continue;
        const std::string strText = sRemoteMakeText(*pWorkspace, strServer);
        out.write(strText.data(), static_cast<std::streamsize>(strText.size()));
    }
    return 0;
}

std::string Ry32WinNTMakeRemote::sShareFolder(RyMakeWorkspace& workspace)
{
    RyConversationManager* pManager = pkGetConversationManager(0);
    JnBuildOptions* pOptions = pkGetBuildOptions();
    // A source share name configured on the function implementation for the NT language takes
    // precedence over the path made below.
    JnImplObj* pImpl =
        pOptions ? pOptions->FindImplObj(pk_TYPE_Function, sGenPlaceLanguage(kGenGroupWindowsNT).c_str()) : nullptr;
    std::string strShare = pImpl ? pImpl->GetSourceShareName().str() : std::string();
    if (strShare.empty()) {
        // The workspace root's own path on this computer.
        strShare = fs::absolute(sGetWorkspaceRoot().str()).lexically_normal().string();
        while (!strShare.empty() && strShare.back() == '/') strShare.pop_back();
        // With no share name the local path itself becomes the share part: "/home/dev/ws/" loses
        // its last slash, has the others turned round and drops the leading one, giving
        // "home\dev\ws". UncPath supplies the start of the path, so a leading backslash must not
        // remain.
        std::replace(strShare.begin(), strShare.end(), '/', '\\');
        if (!strShare.empty() && strShare.front() == '\\') strShare.erase(0, 1);
    }
    const std::string strComputer = pManager ? pManager->sGetComputerName().str() : std::string();
    // The closing backslash lets callers append a bare file name.
    return JnBuildNT::UncPath(strComputer, strShare, workspace.sGetGuid().str()) + "\\";
}

int Ry32WinNTMakeRemote::fSubmitRemoteSolutions(RyRPCConversation* pConv, const char* pszServerSourceDir)
{
    if (!pConv) return 0;
    RY_ASSERT(pkGetBuildOptions(), return 0);
    const std::string strServer = pszServerSourceDir ? pszServerSourceDir : "";
    for (const auto& pWorkspace : Workspaces()) {
        // The projects have to be in the workspace's folder before they can be sent, because the
        // copies below read them from there through the share path.
        if (!CopyTempProjects(pWorkspace->sGetFolder(), pWorkspace.get())) return 0;
        const std::string strShare = sShareFolder(*pWorkspace);
        const std::string strGuid = pWorkspace->sGetGuid().str();
        std::vector<std::string> files;
        // All projects are sent, not just the build targets, with the solution last. The server
        // keeps them under the workspace's GUID, the same place the remote make text points to.
        for (const auto& pProject : pWorkspace->Projects()) files.push_back(pProject->sGetProjectFile().str());
        files.push_back(fs::path(pWorkspace->pkGetSolution() ? pWorkspace->pkGetSolution()->sGetPath().str() : "")
                            .filename()
                            .string());
        for (const std::string& strFile : files) {
            const std::string strSource = strShare + strFile;
            if (pConv->iCopyFileToServer(strSource.c_str(), (strServer + "\\" + strGuid + "\\" + strFile).c_str()) !=
                0) {
                ErrorLog(kMsgNtSourceTransferError, strSource.c_str());
                // The first failed transfer ends the whole call; files already copied stay on the
                // server, and the local folders stay until RemoveProjectDirs or a later submit
                // removes them.
                return 0;
            }
        }
    }
    return 1;
}

int Ry32WinNTMakeRemote::fSubmitRemoteMakes(RyRPCConversation* pConv, long lExecPriority, long lQueuePriority,
                                            const RyString& strSwitches, const char* pszServerTargetDir,
                                            const char* pszServerSourceDir)
{
    if (!pConv) return 0;
    RY_ASSERT(pkGetBuildOptions(), return 0);
    const std::string strServer = pszServerSourceDir ? pszServerSourceDir : "";
    for (const auto& pWorkspace : Workspaces()) {
        const std::string strFile = fs::path(sRemoteMakePath(*pWorkspace)).filename().string();
        const std::string strSource = sShareFolder(*pWorkspace) + strFile;
        const std::string strTarget = strServer + "\\" + pWorkspace->sGetGuid().str() + "\\" + strFile;
        // The make file must already exist, so SubmitWorkspaces has to run before this. It is
        // copied next to the projects that fSubmitRemoteSolutions sent, then submitted by its
        // server path.
        if (pConv->iCopyFileToServer(strSource.c_str(), strTarget.c_str()) != 0) {
            ErrorLog(kMsgNtSourceTransferError, strSource.c_str());
            return 0;
        }
        if (pConv->iSubmitMake(strTarget.c_str(), static_cast<int32_t>(lExecPriority),
                               static_cast<int32_t>(lQueuePriority), strSwitches.c_str(), pszServerTargetDir) != 0) {
            ErrorLog(kMsgRemoteSubmitError, strTarget.c_str());
            return 0;
        }
        // The local folder goes only after the server has accepted the make, as the transfer reads
        // from it. When a later workspace fails, its folder and those after it are still there,
        // while the earlier ones are already submitted and removed.
        RemoveFolder(pWorkspace->sGetFolder());
    }
    return 1;
}

int Ry32WinNTMakeRemote::RemoveProjectDirs()
{
    // Can follow a partly finished submit: folders that are already gone are no error for
    // RemoveFolder.
    for (const auto& pWorkspace : Workspaces()) RemoveFolder(pWorkspace->sGetFolder());
    return 1;
}
