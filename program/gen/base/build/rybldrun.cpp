// The local build of the C++ make's workspaces under ninja.
#include "program/gen/base/build/rybldrun.h"

#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/build/rymake.h"
#include "program/gen/base/build/win32mak.h"

#include "platform/ryutil/rychild.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "winbase/error/errreport.h"
#include "resources/ids/make.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <atomic>
#include <csignal>
#include <iterator>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

extern char** environ;

namespace {
namespace fs = std::filesystem;

constexpr int kFailedBuildMsg = 12225;
// The running ninja's pid (its process group), and how many cancels came: a plan made before
// the last cancel is cancelled, whether it was running or still queued.
std::atomic<pid_t> s_pidNinja{0};
// The user's command running now (its process group), stopped by a cancel too.
std::atomic<pid_t> s_pidCommand{0};
std::atomic<int> s_nCancels{0};
// Each finished edge's status line starts with this, then the edge's id.
const char* const kStatusMark = "@tarn-edge@ ";

// A stable name of our own for an output: FNV-1a of its path.
std::string sEdgeId(const std::string& strOutput)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : strOutput) h = (h ^ c) * 1099511628211ull;
    char sz[20];
    std::snprintf(sz, sizeof sz, "e%016llx", static_cast<unsigned long long>(h));
    return sz;
}

int fWriteIfChanged(const std::string& strPath, const std::string& strText)
{
    std::ifstream in(strPath, std::ios::binary);
    if (in) {
        std::ostringstream old;
        old << in.rdbuf();
        if (old.str() == strText) return 1;
    }
    // Written beside and renamed into place, so that the file is whole or absent.
    return fRyWriteWholeFile(strPath, strText);
}

struct Edge {
    std::string strId;
    std::string strRule;
    std::string strOutput;
    std::vector<std::string> inputs;
    std::vector<std::string> implicit;
    std::vector<std::string> args;
    std::string strRsp;
};

// The rules of every build file. The archive's response file is named by the edge: each
// workspace's build file adds its own members, so that it builds by itself. Ninja's log and
// dependency log stand in the configuration folder unless a file names its own builddir.
const char* const kNinjaRules =
    "ninja_required_version = 1.5\n"
    "rule cxx\n  command = g++ @$id.rsp\n  depfile = $id.d\n  deps = gcc\n  description = $id\n"
    "rule link\n  command = g++ @$id.rsp\n  description = $id\n"
    "rule ar\n  command = ar @$rsp\n  description = $id\n"
    "rule cpp\n  command = cpp @$id.rsp\n  description = $id\n"
    "rule rc\n  command = i686-w64-mingw32-windres @$id.rsp\n  description = $id\n"
    // widl reads no response file: xargs hands it each line of its own as one word, so that no
    // shell sees a path.
    "rule widl\n  command = xargs -a $id.rsp -d '\\n' i686-w64-mingw32-widl\n  description = $id\n";

// An edge's lines in a build file run in the configuration folder; "" for an output ninja
// cannot hold.
std::string sEdgeLines(const RyWorkspacePlan::PlannedEdge& edge, const std::string& strConfig)
{
    if (sNinjaPath(edge.strOutput).empty()) return "";
    std::string strLine = "build " + sNinjaPath(edge.strOutput) + ": " + edge.strRule;
    for (const std::string& str : edge.inputs) strLine += " " + sNinjaPath(str);
    strLine += " | " + sNinjaPath(strConfig + "/" + edge.strRsp);
    for (const std::string& str : edge.implicit) strLine += " " + sNinjaPath(str);
    strLine += "\n  id = " + edge.strId + "\n";
    if (edge.strRule == "ar") strLine += "  rsp = " + edge.strRsp + "\n";
    return strLine;
}

struct Target {
    std::string strDesignName;
    std::vector<std::string> edges;
    std::string strWhyNot;
};

std::string sFormat(int iMsgId, const std::string& strName, const std::string& strDetail)
{
    // The resource texts hold "%s" places only.
    // The resource text's code stands before its first ":"; the caller writes the code.
    std::string strOut, strFormat = RyResText(iMsgId);
    const size_t iColon = strFormat.find(':');
    if (iColon != std::string::npos) strFormat.erase(0, iColon + 1);
    std::string strFlat = strDetail;
    // One line per message in the log file.
    while (!strFlat.empty() && (strFlat.back() == '\n' || strFlat.back() == ' ')) strFlat.pop_back();
    for (char& c : strFlat)
        if (c == '\n' || c == '\r') c = ' ';
    const std::string* args[] = {&strName, &strFlat};
    size_t iArg = 0;
    for (size_t i = 0; i < strFormat.size(); ++i) {
        if (strFormat[i] == '%' && i + 1 < strFormat.size() && strFormat[i + 1] == 's') {
            if (iArg < 2) strOut += *args[iArg++];
            ++i;
        } else {
            strOut += strFormat[i];
        }
    }
    return strOut;
}

// Runs ninja as an argument vector in its own process group with standard input closed,
// ended with the program; what it writes comes back in strOutput. Its exit code, or -1 when
// it could not start. A cancel after iCancels (none when negative) stops it.
int iRunNinja(const std::vector<std::string>& args, std::string& strOutput, int iCancels = -1,
              const std::function<void(const std::string&)>& onEdge = {})
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    RyChildStart start;
    start.args = args;
    for (char** p = environ; p && *p; ++p)
        if (std::strncmp(*p, "NINJA_STATUS=", 13) != 0) start.env.emplace_back(*p);
    start.env.push_back(std::string("NINJA_STATUS=") + kStatusMark);
    start.fdOut = fds[1];
    start.fdClose = fds[0];
    const pid_t pid = RySpawnChild(start);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    s_pidNinja = pid;
    // A cancel that came while it started.
    if (iCancels >= 0 && s_nCancels != iCancels) kill(-pid, SIGTERM);
    char buf[4096];
    ssize_t n;
    const size_t nMark = std::strlen(kStatusMark);
    size_t iLineStart = strOutput.size();
    while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
        if (n <= 0) continue;
        strOutput.append(buf, static_cast<size_t>(n));
        // Each finished edge's status line, as it comes.
        for (size_t iEnd; (iEnd = strOutput.find('\n', iLineStart)) != std::string::npos; iLineStart = iEnd + 1)
            if (onEdge && strOutput.compare(iLineStart, nMark, kStatusMark) == 0)
                onEdge(strOutput.substr(iLineStart + nMark, iEnd - iLineStart - nMark));
    }
    close(fds[0]);
    const int iStatus = RyWaitChild(pid);
    s_pidNinja = 0;
    return iStatus >= 0 && WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
}

// Ninja's report split by edge: each finished edge's messages, and the edges that failed.
void ReadNinjaReport(const std::string& strOutput, std::map<std::string, std::string>& messages,
                     std::map<std::string, int>& failed)
{
    std::istringstream in(strOutput);
    std::string strLine, strEdge;
    int fSkipCommand = 0;
    const size_t nMark = std::strlen(kStatusMark);
    while (std::getline(in, strLine)) {
        if (strLine.compare(0, nMark, kStatusMark) == 0) {
            strEdge = strLine.substr(nMark);
            continue;
        }
        if (strEdge.empty()) continue;
        if (strLine.compare(0, 8, "FAILED: ") == 0) {
            failed[strEdge] = 1;
            fSkipCommand = 1;
            continue;
        }
        if (fSkipCommand) {
            // The command line ninja echoes: only our own words.
            fSkipCommand = 0;
            continue;
        }
        if (strLine.compare(0, 7, "ninja: ") == 0) continue;
        messages[strEdge] += strLine + "\n";
    }
}

// The edges ninja would still run: failed, or not started because an input failed.
std::map<std::string, int> PendingEdges(const std::vector<std::string>& args)
{
    std::vector<std::string> dry = args;
    dry.insert(dry.begin() + 1, "-n");
    std::string strOutput;
    std::map<std::string, int> pending;
    iRunNinja(dry, strOutput);
    std::istringstream in(strOutput);
    std::string strLine;
    const size_t nMark = std::strlen(kStatusMark);
    while (std::getline(in, strLine))
        if (strLine.compare(0, nMark, kStatusMark) == 0) pending[strLine.substr(nMark)] = 1;
    return pending;
}

std::vector<std::string> SplitList(const std::string& str)
{
    std::vector<std::string> parts;
    std::string strPart;
    for (char c : str + ";") {
        if (c == ';') {
            size_t i = strPart.find_first_not_of(" \t\"");
            size_t j = strPart.find_last_not_of(" \t\"");
            if (i != std::string::npos) parts.push_back(strPart.substr(i, j - i + 1));
            strPart.clear();
        } else {
            strPart += c;
        }
    }
    return parts;
}
// Runs an argument vector in the folder, standard input closed, in a process group of its
// own that ends with the program; what it writes comes back in strOutput. 1 when it ran and
// ended with 0.
int fRunCommand(const std::vector<std::string>& args, const std::string& strFolder, std::string& strOutput)
{
    if (args.empty()) return 1;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return 0;
    RyChildStart start;
    start.args = args;
    start.strFolder = strFolder;
    start.fdOut = fds[1];
    start.fdClose = fds[0];
    const pid_t pid = RySpawnChild(start);
    const int iErr = errno;
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        strOutput += args[0] + ": " + std::strerror(iErr) + "\n";
        return 0;
    }
    s_pidCommand = pid;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0) strOutput.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    const int iStatus = RyWaitChild(pid);
    s_pidCommand = 0;
    return iStatus >= 0 && WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0;
}

// The commands in order; 0 at the first that failed, its output kept.
int fRunCommands(const std::vector<std::vector<std::string>>& commands, const std::string& strFolder,
                 std::string& strOutput)
{
    for (const std::vector<std::string>& args : commands)
        if (!fRunCommand(args, strFolder, strOutput)) return 0;
    return 1;
}
} // namespace

int fSplitShellWords(const std::string& strLine, std::vector<std::string>& words)
{
    words.clear();
    std::string strWord;
    int fInWord = 0;
    for (size_t i = 0; i < strLine.size(); ++i) {
        const char c = strLine[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (fInWord) words.push_back(strWord);
            strWord.clear();
            fInWord = 0;
            continue;
        }
        fInWord = 1;
        if (c == '\'') {
            const size_t j = strLine.find('\'', i + 1);
            if (j == std::string::npos) return 0;
            strWord += strLine.substr(i + 1, j - i - 1);
            i = j;
        } else if (c == '"') {
            size_t j = i + 1;
            for (; j < strLine.size() && strLine[j] != '"'; ++j) {
                if (strLine[j] == '\\' && j + 1 < strLine.size() && std::strchr("\"\\$`", strLine[j + 1]) != nullptr)
                    ++j;
                strWord += strLine[j];
            }
            if (j >= strLine.size()) return 0;
            i = j;
        } else if (c == '\\') {
            if (i + 1 < strLine.size()) strWord += strLine[++i];
        } else {
            strWord += c;
        }
    }
    if (fInWord) words.push_back(strWord);
    return 1;
}

std::string sResponseWord(const std::string& str)
{
    // The reader takes a backslash before any character as that character, a line break too.
    std::string strOut;
    for (char c : str) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '/' && c != '.' && c != '-' && c != '_')
            strOut += '\\';
        strOut += c;
    }
    return strOut.empty() ? "''" : strOut;
}

std::string sNinjaPath(const std::string& str)
{
    std::string strOut;
    for (char c : str) {
        if (c == '\n' || c == '\r') return "";
        if (c == '$' || c == ' ' || c == ':') strOut += '$';
        strOut += c;
    }
    return strOut;
}

std::string sCheckHelpTopic(const std::string& strTopicFile)
{
    std::ifstream topic(strTopicFile, std::ios::binary);
    if (!topic) return "Its topic file is missing: " + strTopicFile + " ";
    const std::string strText((std::istreambuf_iterator<char>(topic)), std::istreambuf_iterator<char>());
    if (strText.compare(0, 6, "{\\rtf1") != 0) return "Its topic file is not RTF: " + strTopicFile + " ";
    long nDepth = 0;
    for (size_t i = 0; i < strText.size() && nDepth >= 0; ++i) {
        if (strText[i] == '\\')
            ++i;
        else if (strText[i] == '{')
            ++nDepth;
        else if (strText[i] == '}' && --nDepth == 0 && i + 1 < strText.size() &&
                 strText.find_first_not_of(" \r\n", i + 1) != std::string::npos)
            nDepth = -1;
    }
    if (nDepth != 0) return "Its topic file's groups do not close: " + strTopicFile + " ";
    const std::string strProject = fs::path(strTopicFile).replace_extension("HPJ").string();
    std::ifstream project(strProject, std::ios::binary);
    const std::string strProjectText((std::istreambuf_iterator<char>(project)), std::istreambuf_iterator<char>());
    if (strProjectText.find("[OPTIONS]") == std::string::npos || strProjectText.find("[FILES]") == std::string::npos)
        return "Its help project is missing or incomplete: " + strProject + " ";
    return "";
}

namespace {
RyWorkspacePlan::PlannedEdge Planned(const Edge& edge)
{
    return {edge.strId, edge.strRule, edge.strOutput, edge.strRsp, edge.inputs, edge.implicit};
}

// What every compile of a make's build shares: the configuration folder, the run time's
// folders, the user's header folders and the compiler's options. The workspace's plan and the
// compiles that run ahead of it make their edges here, so that both give a source one command.
class CompileSetup {
public:
    explicit CompileSetup(Ry32WinCMake& make)
        : m_fDebug(make.fIsDebug()), m_strConfig(make.sGetTargetDir().str() + (m_fDebug ? "/Debug" : "/Release")),
          m_strInclude(std::string(RyGetProgramDir()) + "/INCLUDE"), m_strLib(std::string(RyGetProgramDir()) + "/LIB"),
          m_headers(SplitList(make.sGetHeaderDirs().str()))
    {
        std::error_code ec;
        fs::create_directories(m_strConfig, ec);
        m_common = {"-std=c++17", "-fPIC", "-Wno-write-strings"};
        if (m_fDebug) {
            m_common.insert(m_common.end(), {"-g", "-O0"});
        } else {
            m_common.push_back("-O2");
        }
    }

    // A source's compile; its dependency file is named when its response file is written.
    Edge CompileEdge(const std::string& strSource, const std::string& strOutput,
                     const std::vector<std::string>& defines) const
    {
        Edge compile;
        compile.strRule = "cxx";
        compile.strOutput = strOutput;
        compile.inputs = {strSource};
        compile.args = m_common;
        compile.args.insert(compile.args.end(), defines.begin(), defines.end());
        compile.args.insert(compile.args.end(), {"-I", m_strConfig});
        compile.args.insert(compile.args.end(), {"-I", fs::path(strSource).parent_path().string(), "-I", m_strInclude});
        for (const std::string& str : m_headers) compile.args.insert(compile.args.end(), {"-I", str});
        compile.args.insert(compile.args.end(), {"-c", strSource, "-o", strOutput});
        return compile;
    }
    Edge HeaderEdge() const
    {
        Edge edge;
        edge.strRule = "cxx";
        edge.strOutput = m_strConfig + "/rywafx.h.gch";
        edge.inputs = {m_strInclude + "/rywafx.h"};
        edge.args = m_common;
        edge.args.insert(edge.args.end(),
                         {"-I", m_strInclude, "-x", "c++-header", edge.inputs[0], "-o", edge.strOutput});
        return edge;
    }
    const std::string& sConfig() const { return m_strConfig; }

protected:
    const int m_fDebug;
    const std::string m_strConfig;
    const std::string m_strInclude;
    const std::string m_strLib;
    const std::vector<std::string> m_headers;
    std::vector<std::string> m_common;
};

// Names the edge by its output (an archive's response file by the workspace's tag too),
// completes a compile's arguments (its dependency file, the precompiled header before it) and
// writes its response file. The edge's lines in a build file run in the configuration folder;
// "" when they cannot be, fOk cleared then and for words its response file cannot hold.
std::string sWriteEdge(Edge& edge, const std::string& strConfig, const std::string& strHeaderEdge,
                       const std::string& strTag, int& fOk)
{
    edge.strId = sEdgeId(edge.strOutput);
    edge.strRsp = edge.strId + (edge.strRule == "ar" ? "." + strTag : std::string()) + ".rsp";
    if (edge.strRule == "cxx") {
        edge.args.insert(edge.args.end(), {"-MD", "-MF", strConfig + "/" + edge.strId + ".d"});
        if (!strHeaderEdge.empty() && edge.strOutput != strHeaderEdge) edge.implicit.push_back(strHeaderEdge);
    }
    std::string strRsp;
    // widl's words stand as they are, one a line, for xargs; a word with a line break cannot.
    const int fPlain = edge.strRule == "widl";
    for (const std::string& str : edge.args) {
        if (fPlain && str.find_first_of("\r\n") != std::string::npos) fOk = 0;
        strRsp += (fPlain ? str : sResponseWord(str)) + "\n";
    }
    const std::string strLines = sEdgeLines(Planned(edge), strConfig);
    if (strLines.empty() || !fWriteIfChanged(strConfig + "/" + edge.strRsp, strRsp)) {
        fOk = 0;
        return "";
    }
    return strLines;
}

// The build's jobs: the profile's, by default the processors.
int iBuildJobs()
{
    const int iJobs = GetDefault("Build", "Jobs", static_cast<int>(std::thread::hardware_concurrency()));
    return iJobs < 1 ? 1 : iJobs;
}

// The plan of a workspace's build, step by step: an edge per output, a target per project,
// then the archive of the internal functions, the run time's library, the ninja file and the
// plan itself.
class WorkspacePlanner : private CompileSetup {
public:
    WorkspacePlanner(Ry32WinCMake& make, RyMakeWorkspace& workspace)
        : CompileSetup(make), m_make(make), m_workspace(workspace),
          m_strArchive(m_strConfig + "/libRY_" + make.sGetWorkspaceBaseName().str() + ".a")
    {
    }

    // The edges and the target of each project the build makes.
    void PlanTargets()
    {
        for (const auto& p : m_workspace.Projects()) {
            if (!p->fIsBuildTarget()) continue;
            m_targetProjects.push_back(p.get());
            m_targets.push_back(PlanTarget(*p));
        }
    }
    void PlanArchive();
    void PlanRunTime();
    // The ninja file's text; the response files are written, fOk cleared when one is not.
    std::string sNinjaText(int& fOk);
    int fFillPlan(RyWorkspacePlan& plan, int fOk, const std::string& strNinja);

private:
    Target PlanTarget(RyBuildProject& project);
    void PlanPrecompiledHeader(Target& target);
    void PlanResourceCheck(Target& target, RyBuildProject& project, const std::string& strName);
    void PlanExecutable(Target& target, const std::string& strName, const std::string& strSource);
    void PlanFunction(Target& target, RyBuildProject& project, const std::string& strName,
                      const std::string& strSource);
    void PlanComConnector(Target& target, const std::string& strName, const std::string& strSource);
    void AddEdge(const Edge& edge)
    {
        m_edgeOf[edge.strOutput] = m_edges.size();
        m_edges.push_back(edge);
    }
    // An edge per output: a function's object serves its own target and its executable's.
    void AddCompileEdge(const std::string& strSource, const std::string& strOutput,
                        const std::vector<std::string>& defines);

    Ry32WinCMake& m_make;
    RyMakeWorkspace& m_workspace;
    const std::string m_strArchive;
    std::vector<Edge> m_edges;
    std::map<std::string, size_t> m_edgeOf;
    std::vector<Target> m_targets;
    std::vector<RyBuildProject*> m_targetProjects;
    std::string m_strHeaderEdge;
    std::vector<std::string> m_members;
    std::vector<size_t> m_linked;
    std::map<std::string, std::string> m_idOf;
    std::string m_strLogDir;
};

void WorkspacePlanner::AddCompileEdge(const std::string& strSource, const std::string& strOutput,
                                      const std::vector<std::string>& defines)
{
    if (m_edgeOf.count(strOutput)) return;
    AddEdge(CompileEdge(strSource, strOutput, defines));
}

Target WorkspacePlanner::PlanTarget(RyBuildProject& project)
{
    Target target;
    target.strDesignName = project.sGetDesignName().str();
    const std::string strName = project.sGetFileName().str();
    std::string strSource;
    char szPath[RY_MAX_PATH];
    if (project.pkGetEntry() && project.pkGetEntry()->pszGetWinCSourcePath(szPath))
        strSource = szPath;
    else
        strSource = project.sGetFunctionSourceDir().str() + "/" + strName + ".cpp";
    if (project.fIsUnwritten())
        target.strWhyNot = "Its project file could not be written.";
    else if (dynamic_cast<RyBuildProjectWinCHdr*>(&project) || dynamic_cast<RyBuildProjectWinNTHdr*>(&project))
        PlanPrecompiledHeader(target);
    else if (project.fIsTopic())
        target.strWhyNot = project.pkGetEntry() ? sCheckHelpTopic(project.pkGetEntry()->rkGetSourceFile().Path())
                                                : "It has no topic. ";
    else if (project.fIsPanel())
        PlanResourceCheck(target, project, strName);
    else if (project.fIsExecutable())
        PlanExecutable(target, strName, strSource);
    else if (dynamic_cast<RyBuildProjectWinCExtCOM*>(&project) || dynamic_cast<RyBuildProjectWinNTCExtCOM*>(&project))
        PlanComConnector(target, strName, strSource);
    else
        PlanFunction(target, project, strName, strSource);
    return target;
}

void WorkspacePlanner::PlanPrecompiledHeader(Target& target)
{
    const Edge edge = HeaderEdge();
    m_strHeaderEdge = edge.strOutput;
    AddEdge(edge);
    target.edges.push_back(edge.strOutput);
}

// The resource script is only checked: no Linux link takes it. The preprocessor reads it under
// its own path; the resource compiler, which hands its input on split at spaces and quotes,
// sees only the preprocessed file's name of ours.
void WorkspacePlanner::PlanResourceCheck(Target& target, RyBuildProject& project, const std::string& strName)
{
    const std::string strScript = project.sGetFunctionSourceDir().str() + "/" + strName + ".rc";
    Edge preprocess;
    preprocess.strRule = "cpp";
    preprocess.strOutput = m_strConfig + "/" + sEdgeId(m_strConfig + "/" + strName + ".res") + ".rci";
    preprocess.inputs = {strScript};
    // The panel's tables are checked too (RY_PNL_RES_MAKE). The script includes what it needs,
    // copied beside it by the generator; the run time's "rc" folder (the Windows names, the
    // style flags and the default icon) stands behind it.
    const std::string strRcInclude = m_strInclude + "/rc";
    preprocess.args = {
        "-E", "-xc",       "-DRC_INVOKED", "-DRY_PNL_RES_MAKE", "-I", fs::path(strScript).parent_path().string(),
        "-I", m_strInclude};
    for (const std::string& str : m_headers) preprocess.args.insert(preprocess.args.end(), {"-I", str});
    preprocess.args.insert(preprocess.args.end(), {"-I", strRcInclude});
    preprocess.args.insert(preprocess.args.end(), {strScript, "-o", preprocess.strOutput});
    AddEdge(preprocess);
    Edge check;
    check.strRule = "rc";
    check.strOutput = m_strConfig + "/" + strName + ".res";
    check.inputs = {preprocess.strOutput};
    check.args = {"--use-temp-file",
                  "--preprocessor=cpp",
                  "-i",
                  fs::path(preprocess.strOutput).filename().string(),
                  "-O",
                  "coff",
                  "-o",
                  fs::path(check.strOutput).filename().string()};
    // The icons and bitmaps a script names without a folder are looked up there, and the files
    // it names beside it (a COM connector's registrar script) in its own folder first.
    if (strRcInclude.find_first_of(" \t\"'\\") == std::string::npos)
        check.args.insert(check.args.begin(), {"-I", strRcInclude});
    const std::string strScriptDir = fs::path(strScript).parent_path().string();
    if (strScriptDir.find_first_of(" \t\"'\\") == std::string::npos)
        check.args.insert(check.args.begin(), {"-I", strScriptDir});
    if (strName.find_first_of(" \t\"'\\") != std::string::npos) {
        target.strWhyNot = "Its resource script's name cannot be handed to the resource compiler.";
    } else {
        AddEdge(check);
        target.edges = {preprocess.strOutput, check.strOutput};
    }
}

// The function's object, the run time's main calling its entry, linked into a program.
void WorkspacePlanner::PlanExecutable(Target& target, const std::string& strName, const std::string& strSource)
{
    const std::string strImpl = sImplementationName(strSource);
    if (strImpl.empty()) {
        target.strWhyNot = "Its source names no implementation: " + strSource + " ";
        return;
    }
    const std::string strObject = m_strConfig + "/" + strName + ".o";
    const std::string strMain = m_strConfig + "/" + strName + ".main.o";
    AddCompileEdge(strSource, strObject, {});
    std::string strEntry = strImpl;
    for (char& c : strEntry) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    AddCompileEdge(m_strLib + "/rymain.cpp", strMain, {"-DRY_ENTRY=" + strEntry});
    Edge link;
    link.strRule = "link";
    link.strOutput = m_strConfig + "/" + strName;
    link.inputs = {strMain, strObject};
    link.args = {"-o", link.strOutput, strMain, strObject};
    AddEdge(link);
    m_linked.push_back(m_edges.size() - 1);
    target.edges = {strObject, strMain, link.strOutput};
}

// A function's object and its own library; an internal function's object is a member of the
// archive too, and its library is what Run starts through ryexe32.
void WorkspacePlanner::PlanFunction(Target& target, RyBuildProject& project, const std::string& strName,
                                    const std::string& strSource)
{
    const std::string strObject = m_strConfig + "/" + strName + ".o";
    AddCompileEdge(strSource, strObject, {});
    target.edges.push_back(strObject);
    if (project.fIsInternal()) m_members.push_back(strObject);
    Edge link;
    link.strRule = "link";
    link.strOutput = m_strConfig + "/" + strName + ".so";
    link.inputs = {strObject};
    link.args = {"-shared", "-fPIC", "-Wl,--no-undefined", "-o", link.strOutput, strObject};
    AddEdge(link);
    target.edges.push_back(link.strOutput);
    m_linked.push_back(m_edges.size() - 1);
}

// A COM connector: widl, in MIDL's place, writes its type library, its interface header and its
// GUID definitions beside its IDL, which the source includes; the source is compiled and linked
// into the server's library as a function's, with every entry point its module definition
// exports kept from the run time's library. Its resource script is checked by its chained
// project.
void WorkspacePlanner::PlanComConnector(Target& target, const std::string& strName, const std::string& strSource)
{
    const fs::path dir = fs::path(strSource).parent_path();
    const std::string strIdl = (dir / (strName + ".idl")).string();
    const std::string strTypeLibs = std::string(RyGetProgramDir()) + "/typelibs";
    std::vector<std::string> generated;
    for (const auto& [pszFlag, strOut] : {std::pair<const char*, std::string>{"-t", strName + ".tlb"},
                                          {"-h", strName + "COM.h"},
                                          {"-u", strName + "COM_i.c"}}) {
        Edge widl;
        widl.strRule = "widl";
        widl.strOutput = (dir / strOut).string();
        widl.inputs = {strIdl};
        widl.args = {"-I", strTypeLibs, "-L", strTypeLibs, pszFlag, "-o", widl.strOutput, strIdl};
        AddEdge(widl);
        generated.push_back(widl.strOutput);
        target.edges.push_back(widl.strOutput);
    }
    const std::string strObject = m_strConfig + "/" + strName + ".o";
    AddCompileEdge(strSource, strObject, {});
    // The source includes what widl writes: the compile waits for it.
    auto& compile = m_edges[m_edgeOf[strObject]];
    compile.implicit.insert(compile.implicit.end(), generated.begin(), generated.end());
    target.edges.push_back(strObject);
    Edge link;
    link.strRule = "link";
    link.strOutput = m_strConfig + "/" + strName + ".so";
    link.inputs = {strObject};
    link.args = {"-shared", "-fPIC", "-Wl,--no-undefined", "-o", link.strOutput, strObject};
    const std::string strDef = (dir / (strName + ".def")).string();
    for (const std::string& strExport : ModuleDefinitionExports(strDef))
        link.args.push_back("-Wl,--undefined=" + strExport);
    link.implicit = {strDef};
    AddEdge(link);
    target.edges.push_back(link.strOutput);
    m_linked.push_back(m_edges.size() - 1);
}

// The links name the model's archive whenever it will exist: ar adds this build's members to
// those of earlier builds, so a function built alone links the internal functions it calls. A
// build without members of its own makes no edge for it; its links read the archive as it is.
void WorkspacePlanner::PlanArchive()
{
    std::error_code ec;
    if (m_members.empty() && !fs::is_regular_file(m_strArchive, ec)) return;
    if (!m_members.empty()) {
        Edge archive;
        archive.strRule = "ar";
        archive.strOutput = m_strArchive;
        archive.inputs = m_members;
        archive.args = {"rcs", m_strArchive};
        archive.args.insert(archive.args.end(), m_members.begin(), m_members.end());
        AddEdge(archive);
    }
    // The archive before the links that use it.
    for (size_t i : m_linked) {
        m_edges[i].args.push_back(m_strArchive);
        m_edges[i].implicit.push_back(m_strArchive);
    }
    // An internal function's target is its member in the archive.
    for (Target& target : m_targets)
        for (const std::string& str : m_members)
            if (!target.edges.empty() && target.edges[0] == str) target.edges.push_back(m_strArchive);
}

// Every link resolves the run time's names in its library, last.
void WorkspacePlanner::PlanRunTime()
{
    const std::string strStub = m_strLib + "/libryrt.a";
    for (size_t i : m_linked) {
        m_edges[i].args.push_back(strStub);
        m_edges[i].implicit.push_back(strStub);
    }
}

std::string WorkspacePlanner::sNinjaText(int& fOk)
{
    std::string strNinja = kNinjaRules;
    fOk = 1;
    // The workspace's own archive response file: named by its solution, which the next make
    // names alike.
    const std::string strTag = sEdgeId(m_workspace.pkGetSolution()
                                           ? fs::path(m_workspace.pkGetSolution()->sGetPath().str()).filename().string()
                                           : m_workspace.sGetGuid().str());
    m_strLogDir = ".ninja-" + strTag;
    for (Edge& edge : m_edges) {
        const std::string strLines = sWriteEdge(edge, m_strConfig, m_strHeaderEdge, strTag, fOk);
        m_idOf[edge.strOutput] = edge.strId;
        strNinja += strLines;
    }
    return strNinja;
}

int WorkspacePlanner::fFillPlan(RyWorkspacePlan& plan, int fOk, const std::string& strNinja)
{
    const std::string strNinjaFile = m_workspace.sGetFolder().str() + "/build.ninja";
    plan.args = {"ninja", "-C", m_strConfig, "-f", strNinjaFile, "-k", "0", "-j", std::to_string(iBuildJobs())};
    plan.fHasEdges = !m_edges.empty();
    plan.fReady = plan.fHasEdges && fOk && fWriteIfChanged(strNinjaFile, strNinja);
    plan.strFolder = m_workspace.sGetFolder().str();
    plan.strGuid = m_workspace.sGetGuid().str();
    plan.strRoot = m_make.sGetWorkspaceRoot().str();
    plan.iCancels = s_nCancels;
    plan.edges.clear();
    for (const Edge& edge : m_edges) plan.edges.push_back(Planned(edge));
    plan.strArchive = m_members.empty() ? std::string() : m_strArchive;
    plan.members = m_members;
    plan.strHeader = m_strHeaderEdge;
    plan.strLogDir = m_strLogDir;
    plan.targets.clear();
    for (size_t iTarget = 0; iTarget < m_targets.size(); ++iTarget) {
        const Target& target = m_targets[iTarget];
        RyWorkspacePlan::PlannedTarget planned;
        planned.strDesignName = target.strDesignName;
        planned.strWhyNot = target.strWhyNot;
        for (const int fPost : {0, 1}) {
            for (const std::string& strLine : m_targetProjects[iTarget]->UserCommands(fPost, m_fDebug)) {
                std::vector<std::string> words;
                if (!fSplitShellWords(strLine, words)) {
                    if (planned.strWhyNot.empty()) planned.strWhyNot = "A quote is not closed in: " + strLine + " ";
                    continue;
                }
                (fPost ? planned.post : planned.pre).push_back(words);
            }
        }
        for (const std::string& strOut : target.edges) planned.edgeIds.push_back(m_idOf[strOut]);
        plan.targets.push_back(planned);
    }
    return plan.fReady || !plan.fHasEdges;
}
} // namespace

int fPlanWorkspace(Ry32WinCMake& make, RyMakeWorkspace& workspace, RyWorkspacePlan& plan)
{
    WorkspacePlanner planner(make, workspace);
    planner.PlanTargets();
    planner.PlanArchive();
    planner.PlanRunTime();
    int fOk = 1;
    const std::string strNinja = planner.sNinjaText(fOk);
    return planner.fFillPlan(plan, fOk, strNinja);
}

namespace {
// What ninja reported, by edge id: each finished edge's messages, the edges that failed, and
// those a dry run still lists afterwards.
struct NinjaReport {
    std::map<std::string, std::string> messages;
    std::map<std::string, int> failed;
    std::map<std::string, int> pending;
};

// A target is done when ninja finished its last edge; the others when their build ends.
class TargetCounter {
public:
    TargetCounter(const std::vector<const RyWorkspacePlan*>& plans, const std::function<void()>& onTargetDone)
        : m_onTargetDone(onTargetDone), m_edgesLeft(plans.size()), m_reported(plans.size())
    {
        for (size_t iPlan = 0; iPlan < plans.size(); ++iPlan) {
            const RyWorkspacePlan& plan = *plans[iPlan];
            m_edgesLeft[iPlan].resize(plan.targets.size());
            m_reported[iPlan].assign(plan.targets.size(), 0);
            for (size_t i = 0; i < plan.targets.size(); ++i) {
                m_edgesLeft[iPlan][i] = plan.targets[i].strWhyNot.empty() ? plan.targets[i].edgeIds.size() : 0;
                for (const std::string& strId : plan.targets[i].edgeIds) m_targetsOf[strId].push_back({iPlan, i});
            }
        }
    }
    void OnEdge(const std::string& strId)
    {
        const auto it = m_targetsOf.find(strId);
        if (it == m_targetsOf.end()) return;
        for (const auto& [iPlan, i] : it->second)
            if (m_edgesLeft[iPlan][i] > 0 && --m_edgesLeft[iPlan][i] == 0) Done(iPlan, i);
    }
    void Done(size_t iPlan, size_t i)
    {
        if (m_reported[iPlan][i]) return;
        m_reported[iPlan][i] = 1;
        if (m_onTargetDone) m_onTargetDone();
    }

private:
    std::function<void()> m_onTargetDone;
    std::vector<std::vector<size_t>> m_edgesLeft;
    std::vector<std::vector<int>> m_reported;
    std::map<std::string, std::vector<std::pair<size_t, size_t>>> m_targetsOf;
};

// The user's commands before each target, and whether they failed.
struct PreCommands {
    std::vector<std::string> output;
    std::vector<int> failed;
};

std::string sConfigFolder(const RyWorkspacePlan& plan) { return plan.args.size() > 2 ? plan.args[2] : "."; }

PreCommands RunPreCommands(const RyWorkspacePlan& plan)
{
    PreCommands pre;
    pre.output.resize(plan.targets.size());
    pre.failed.assign(plan.targets.size(), 0);
    // Cancelled while it waited in the queue: nothing runs.
    if (s_nCancels != plan.iCancels) return pre;
    // The configuration folder ninja runs in is where the user's commands run too.
    for (size_t i = 0; i < plan.targets.size(); ++i)
        pre.failed[i] = !fRunCommands(plan.targets[i].pre, sConfigFolder(plan), pre.output[i]);
    return pre;
}

// ForceBuild: ninja cleans the outputs of the plan's own build file first, but the model's
// archive, which holds the members of earlier builds too: its members made again replace theirs.
void CleanPlan(const RyWorkspacePlan& plan)
{
    if (!plan.fReady || !plan.fForce || s_nCancels != plan.iCancels || plan.args.size() < 5) return;
    std::vector<std::string> clean(plan.args.begin(), plan.args.begin() + 5);
    clean.insert(clean.end(), {"-t", "clean", "-r", "cxx", "link", "cpp", "rc"});
    std::string strIgnored;
    iRunNinja(clean, strIgnored);
}

// Ninja's own errors (a missing input): it ran no edge.
std::string sNinjaErrors(const std::string& strOutput)
{
    std::string strErrors;
    std::istringstream in(strOutput);
    std::string strLine;
    while (std::getline(in, strLine))
        if (strLine.compare(0, 14, "ninja: error: ") == 0) strErrors += strLine + "\n";
    return strErrors;
}

// The plan's results from its ninja run (iExit -1 when ninja did not run, strOutput what it
// wrote) and the report; the ids in extraPending count as not built for this plan only.
int fResolvePlan(const RyWorkspacePlan& plan, int iExit, const std::string& strOutput, const NinjaReport& report,
                 const std::set<std::string>& extraPending, const PreCommands& pre, TargetCounter& counter,
                 size_t iPlan, std::vector<RyTargetResult>& results)
{
    const int fCancelled = s_nCancels != plan.iCancels;
    // Ninja that stopped on its own error (a missing input) ran no edge: no target is built.
    const std::string strNinjaError = iExit > 0 && !fCancelled ? sNinjaErrors(strOutput) : std::string();
    const std::string strConfig = sConfigFolder(plan);
    int fAll = 1;
    for (size_t iTarget = 0; iTarget < plan.targets.size(); ++iTarget) {
        const RyWorkspacePlan::PlannedTarget& target = plan.targets[iTarget];
        RyTargetResult result;
        result.strDesignName = target.strDesignName;
        result.fBuilt = target.strWhyNot.empty() && (iExit >= 0 || !plan.fHasEdges);
        result.strOutput = target.strWhyNot;
        if (fCancelled && target.strWhyNot.empty()) {
            result.fBuilt = 0;
            result.fCancelled = 1;
            result.strOutput = "The build was cancelled. ";
        } else if (iExit < 0 && plan.fHasEdges && target.strWhyNot.empty()) {
            result.strOutput = "The build could not be started: " + strOutput;
        } else if (!strNinjaError.empty() && result.fBuilt) {
            result.fBuilt = 0;
            result.strOutput = strNinjaError;
        }
        for (const std::string& strId : target.edgeIds) {
            if (report.messages.count(strId)) result.strOutput += report.messages.at(strId);
            if (report.failed.count(strId) || report.pending.count(strId) || extraPending.count(strId))
                result.fBuilt = 0;
        }
        result.strOutput += pre.output[iTarget];
        if (pre.failed[iTarget]) result.fBuilt = 0;
        if (result.fBuilt && !fRunCommands(target.post, strConfig, result.strOutput)) result.fBuilt = 0;
        if (!result.fBuilt) fAll = 0;
        results.push_back(result);
        counter.Done(iPlan, iTarget);
    }
    return fAll;
}

// One plan under its own build file; pPre when its commands before the targets ran already
// (and its outputs were cleaned). With fOwnLog (workspaces built one after another) ninja
// keeps its logs in the workspace's own folder below the configuration folder, through a
// file that sets it and includes the build file: ninja compacts a log to the edges of the
// file it runs, and would drop the other workspaces' dependencies from a shared one.
int fRunOnePlan(const RyWorkspacePlan& plan, const PreCommands* pPre, TargetCounter& counter, size_t iPlan,
                std::vector<RyTargetResult>& results, int fOwnLog = 0)
{
    const int fCancelledBefore = s_nCancels != plan.iCancels;
    const PreCommands pre = pPre ? *pPre : RunPreCommands(plan);
    if (!pPre) CleanPlan(plan);
    std::vector<std::string> args = plan.args;
    int fReady = plan.fReady;
    if (fReady && fOwnLog && !plan.strLogDir.empty() && args.size() > 4) {
        const std::string strAlone = plan.strFolder + "/alone.ninja";
        const std::string strInclude = sNinjaPath(args[4]);
        fReady = !strInclude.empty() &&
                 fWriteIfChanged(strAlone, "builddir = " + plan.strLogDir + "\ninclude " + strInclude + "\n");
        args[4] = strAlone;
    }
    std::string strOutput;
    int iExit = -1;
    if (fReady && !fCancelledBefore)
        iExit = iRunNinja(args, strOutput, plan.iCancels, [&](const std::string& strId) { counter.OnEdge(strId); });
    NinjaReport report;
    ReadNinjaReport(strOutput, report.messages, report.failed);
    if (iExit != 0 && fReady && s_nCancels == plan.iCancels) report.pending = PendingEdges(args);
    return fResolvePlan(plan, iExit, strOutput, report, {}, pre, counter, iPlan, results);
}

// The workspaces of the group as one graph, in up to three runs of ninja over a build file of
// the request's: the precompiled header; every edge that needs no archive; then the archive
// of the members of the workspaces whose members were all built, and the links that use it.
// A workspace with a member not built keeps its links out, as its own build would. Answers -1
// when ninja refused a graph (its results are then those of each workspace's own build).
int iRunGroup(const std::vector<const RyWorkspacePlan*>& plans, const std::vector<size_t>& group,
              const std::vector<PreCommands>& pre, TargetCounter& counter,
              std::vector<std::vector<RyTargetResult>>& results)
{
    const RyWorkspacePlan& first = *plans[group.front()];
    const std::string strConfig = sConfigFolder(first);
    const std::string strFile = first.strFolder + "/request.ninja";
    std::set<std::string> archives;
    for (size_t i : group)
        if (!plans[i]->strArchive.empty()) archives.insert(plans[i]->strArchive);
    // Every edge once; the links that need an archive wait, by workspace.
    std::map<std::string, std::string> idOf;
    std::set<std::string> written;
    std::string strEdges, strHeaderEdge;
    std::vector<std::vector<const RyWorkspacePlan::PlannedEdge*>> waiting(plans.size());
    for (size_t i : group)
        for (const RyWorkspacePlan::PlannedEdge& edge : plans[i]->edges) {
            idOf[edge.strOutput] = edge.strId;
            if (archives.count(edge.strOutput)) continue;
            const int fNeedsArchive = std::any_of(edge.implicit.begin(), edge.implicit.end(),
                                                  [&](const std::string& str) { return archives.count(str) > 0; });
            if (fNeedsArchive) {
                waiting[i].push_back(&edge);
                continue;
            }
            if (!written.insert(edge.strOutput).second) continue;
            const std::string strLines = sEdgeLines(edge, strConfig);
            strEdges += strLines;
            if (edge.strOutput == plans[i]->strHeader) strHeaderEdge = edge.strOutput;
        }

    NinjaReport report;
    int fRefused = 0;
    const int iCancels = first.iCancels;
    int iWorst = 0;
    // Every run's file holds every compile, so that ninja, compacting its dependency log, keeps
    // theirs.
    auto Run = [&](const std::string& strText, const std::string& strTarget) {
        std::vector<std::string> args = {"ninja", "-C", strConfig, "-f", strFile};
        args.insert(args.end(), first.args.begin() + 5, first.args.end());
        if (!strTarget.empty()) args.push_back(strTarget);
        std::string strOutput;
        const int iExit =
            fWriteIfChanged(strFile, strText)
                ? iRunNinja(args, strOutput, iCancels, [&](const std::string& strId) { counter.OnEdge(strId); })
                : -1;
        std::map<std::string, std::string> messages;
        ReadNinjaReport(strOutput, messages, report.failed);
        // An edge run again (the header's after it failed) says what its last run said.
        for (auto& [strId, strText2] : messages) report.messages[strId] = strText2;
        const int fCancelled = s_nCancels != iCancels;
        if (iExit < 0 || (iExit > 0 && !fCancelled && !sNinjaErrors(strOutput).empty())) fRefused = 1;
        if (iExit != 0 && !fRefused && !fCancelled)
            for (const auto& [strId, f] : PendingEdges(args)) report.pending[strId] = f;
        if (iExit != 0) iWorst = 1;
    };
    if (!strHeaderEdge.empty()) Run(kNinjaRules + strEdges, strHeaderEdge);
    if (!fRefused && s_nCancels == iCancels) Run(kNinjaRules + strEdges, "");

    auto fNotBuilt = [&](const std::string& strOutput) {
        const auto it = idOf.find(strOutput);
        return it != idOf.end() && (report.failed.count(it->second) || report.pending.count(it->second));
    };
    std::vector<std::set<std::string>> notBuilt(plans.size());
    std::map<std::string, std::vector<std::string>> membersOf;
    std::set<std::string> archived;
    std::vector<int> fMembersBuilt(plans.size(), 0);
    // A workspace without members whose links read the archive of another's waits for it too.
    int fWaiting = 0;
    for (size_t i : group) {
        const RyWorkspacePlan& plan = *plans[i];
        fMembersBuilt[i] = std::none_of(plan.members.begin(), plan.members.end(), fNotBuilt);
        if (!fMembersBuilt[i]) {
            notBuilt[i].insert(idOf[plan.strArchive]);
            for (const RyWorkspacePlan::PlannedEdge* p : waiting[i]) notBuilt[i].insert(p->strId);
            continue;
        }
        if (!waiting[i].empty()) fWaiting = 1;
        if (plan.strArchive.empty()) continue;
        std::vector<std::string>& members = membersOf[plan.strArchive];
        for (const std::string& str : plan.members)
            if (archived.insert(str).second) members.push_back(str);
    }
    if (!fRefused && s_nCancels == iCancels && (fWaiting || !membersOf.empty())) {
        std::string strLinks, strDefault;
        for (const auto& [strArchive, members] : membersOf) {
            RyWorkspacePlan::PlannedEdge archive{idOf[strArchive],          "ar",    strArchive,
                                                 idOf[strArchive] + ".rsp", members, {}};
            std::string strRsp = "rcs\n" + sResponseWord(strArchive) + "\n";
            for (const std::string& str : members) strRsp += sResponseWord(str) + "\n";
            if (!fWriteIfChanged(strConfig + "/" + archive.strRsp, strRsp)) fRefused = 1;
            strLinks += sEdgeLines(archive, strConfig);
            strDefault += " " + sNinjaPath(strArchive);
        }
        for (size_t i : group) {
            if (!fMembersBuilt[i]) continue;
            for (const RyWorkspacePlan::PlannedEdge* p : waiting[i]) {
                // A link whose own object was not built stays out, as in its workspace's build.
                const int fInputNotBuilt = std::any_of(p->inputs.begin(), p->inputs.end(), fNotBuilt) ||
                                           std::any_of(p->implicit.begin(), p->implicit.end(), fNotBuilt);
                if (fInputNotBuilt) {
                    notBuilt[i].insert(p->strId);
                } else if (written.insert(p->strOutput).second) {
                    strLinks += sEdgeLines(*p, strConfig);
                    strDefault += " " + sNinjaPath(p->strOutput);
                }
            }
        }
        if (!fRefused) Run(kNinjaRules + strEdges + strLinks + "default" + strDefault + "\n", "");
    }
    if (fRefused) return -1;
    int fAll = 1;
    for (size_t i : group)
        fAll &= fResolvePlan(*plans[i], iWorst, "", report, notBuilt[i], pre[i], counter, i, results[i]);
    return fAll;
}
} // namespace

namespace {
// One ninja at a time in the configuration folders of this program: the builds and the
// compiles that run ahead of them share its logs.
std::mutex s_ninjaMutex;
} // namespace

int fRunPlan(const RyWorkspacePlan& plan, std::vector<RyTargetResult>& results,
             const std::function<void()>& onTargetDone)
{
    const std::lock_guard<std::mutex> lock(s_ninjaMutex);
    TargetCounter counter({&plan}, onTargetDone);
    return fRunOnePlan(plan, nullptr, counter, 0, results);
}

int fRunPlans(const std::vector<const RyWorkspacePlan*>& plans, std::vector<std::vector<RyTargetResult>>& results,
              const std::function<void()>& onTargetDone)
{
    const std::lock_guard<std::mutex> lock(s_ninjaMutex);
    results.assign(plans.size(), {});
    TargetCounter counter(plans, onTargetDone);
    // Those that join the graph: ready, with edges, not cancelled, going on after a failure
    // ("-k 0"), in the first one's configuration folder.
    std::vector<size_t> group;
    for (size_t i = 0; i < plans.size(); ++i) {
        const RyWorkspacePlan& plan = *plans[i];
        const int fJoins =
            plan.fReady && plan.fHasEdges && s_nCancels == plan.iCancels && plan.args.size() == 9 &&
            plan.args[5] == "-k" && plan.args[6] == "0" &&
            (group.empty() || (sConfigFolder(plan) == sConfigFolder(*plans[group[0]]) &&
                               std::equal(plan.args.begin() + 5, plan.args.end(), plans[group[0]]->args.begin() + 5)));
        if (fJoins) group.push_back(i);
    }
    if (group.size() < 2) group.clear();
    std::vector<int> fInGroup(plans.size(), 0);
    for (size_t i : group) fInGroup[i] = 1;
    int fAll = 1;
    // A plan without edges has nothing to wait for. Workspaces built one after another keep
    // their own logs; one alone and the request's graph the configuration folder's.
    const int fOwnLogs = plans.size() - group.size() > 1;
    for (size_t i = 0; i < plans.size(); ++i)
        if (!fInGroup[i]) fAll &= fRunOnePlan(*plans[i], nullptr, counter, i, results[i], fOwnLogs);
    if (group.empty()) return fAll;
    std::vector<PreCommands> pre(plans.size());
    for (size_t i : group) pre[i] = RunPreCommands(*plans[i]);
    for (size_t i : group) CleanPlan(*plans[i]);
    const int iGroup = iRunGroup(plans, group, pre, counter, results);
    if (iGroup >= 0) return fAll && iGroup;
    // Ninja refused the graph: each workspace under its own build file, as it says why.
    for (size_t i : group) fAll &= fRunOnePlan(*plans[i], &pre[i], counter, i, results[i], 1);
    return fAll;
}

struct RyEarlyCompiles::State {
    explicit State(Ry32WinCMake& make) : setup(make) {}
    const CompileSetup setup;
    std::string strHeaderLines;
    std::vector<std::string> args;
    int iJobs = 1;
    int iCancels = 0;
    std::mutex mutex;
    std::condition_variable wake;
    // The edge lines of the sources added and not yet handed to ninja.
    std::string strWaiting;
    int nWaiting = 0;
    int fFinished = 0;
    // Set while a run of ninja of these compiles goes on: s_pidNinja is its.
    std::atomic<int> fRunning{0};
    std::thread worker;

    void Work()
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (true) {
            // A run takes what waits: at least a compile a job, or the last sources.
            wake.wait(lock, [this] { return fFinished || nWaiting >= iJobs; });
            if (fFinished || s_nCancels != iCancels) return;
            std::string strLines;
            strLines.swap(strWaiting);
            nWaiting = 0;
            lock.unlock();
            {
                const std::lock_guard<std::mutex> ninja(s_ninjaMutex);
                const std::string& strFile = args[4];
                std::string strIgnored;
                fRunning = 1;
                if (s_nCancels == iCancels && fWriteIfChanged(strFile, kNinjaRules + strHeaderLines + strLines))
                    iRunNinja(args, strIgnored, iCancels);
                fRunning = 0;
                std::error_code ec;
                fs::remove(strFile, ec);
            }
            lock.lock();
        }
    }
};

RyEarlyCompiles::RyEarlyCompiles(Ry32WinCMake& make)
{
    if (!fIsDefaultWorkspaceSubmitter() || make.fForceRebuild() || make.fStopOnError()) return;
    m_pState = std::make_unique<State>(make);
    State& state = *m_pState;
    const std::string& strConfig = state.setup.sConfig();
    Edge header = state.setup.HeaderEdge();
    int fOk = 1;
    state.strHeaderLines = sWriteEdge(header, strConfig, "", "", fOk);
    if (!fOk) {
        m_pState.reset();
        return;
    }
    m_strHeader = header.strOutput;
    state.iJobs = iBuildJobs();
    state.iCancels = s_nCancels;
    state.args = {
        "ninja", "-C", strConfig, "-f", strConfig + "/early.ninja", "-k", "0", "-j", std::to_string(state.iJobs)};
    state.worker = std::thread([&state] { state.Work(); });
}

RyEarlyCompiles::~RyEarlyCompiles()
{
    Finish();
    if (m_pState && m_pState->worker.joinable()) m_pState->worker.join();
}

void RyEarlyCompiles::Add(const std::string& strSource, const std::string& strName)
{
    if (!m_pState) return;
    State& state = *m_pState;
    Edge compile = state.setup.CompileEdge(strSource, state.setup.sConfig() + "/" + strName + ".o", {});
    int fOk = 1;
    const std::string strLines = sWriteEdge(compile, state.setup.sConfig(), m_strHeader, "", fOk);
    if (!fOk) return;
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (state.fFinished) return;
    state.strWaiting += strLines;
    ++state.nWaiting;
    state.wake.notify_one();
}

void RyEarlyCompiles::Finish()
{
    if (!m_pState) return;
    const std::lock_guard<std::mutex> lock(m_pState->mutex);
    m_pState->fFinished = 1;
    m_pState->wake.notify_one();
}

void RyEarlyCompiles::Cancel()
{
    Finish();
    // Ninja stops its compilers and removes what they were writing.
    if (m_pState && m_pState->fRunning)
        if (const pid_t pid = s_pidNinja) kill(-pid, SIGTERM);
}

int fBuildWorkspace(Ry32WinCMake& make, RyMakeWorkspace& workspace, std::vector<RyTargetResult>& results)
{
    RyWorkspacePlan plan;
    fPlanWorkspace(make, workspace, plan);
    return fRunPlan(plan, results);
}

int fBuildWorkspaces(Ry32WinCMake& make, std::vector<std::vector<RyTargetResult>>& results)
{
    std::vector<RyWorkspacePlan> plans(make.Workspaces().size());
    std::vector<const RyWorkspacePlan*> pointers;
    for (size_t i = 0; i < plans.size(); ++i) {
        fPlanWorkspace(make, *make.Workspaces()[i], plans[i]);
        pointers.push_back(&plans[i]);
    }
    return fRunPlans(pointers, results);
}

std::string sTargetMessage(const RyTargetResult& result, int* piMsgId)
{
    if (piMsgId) *piMsgId = result.fBuilt ? kMsgTargetBuilt : kFailedBuildMsg;
    return result.fBuilt ? "I-BLD-" + std::to_string(kMsgTargetBuilt) + ":" +
                               sFormat(kMsgTargetBuilt, result.strDesignName, result.strOutput)
                         : "E-BLD-" + std::to_string(kFailedBuildMsg) + ":" +
                               sFormat(kMsgTargetNotBuilt, result.strDesignName, result.strOutput);
}

void RemoveWorkspaceFolder(const std::string& strFolder, const std::string& strGuid, const std::string& strRoot)
{
    // Only the workspace's own folder, named by its GUID under the make's root.
    const fs::path root = fs::path(strRoot).lexically_normal();
    const fs::path folder = fs::path(strFolder).lexically_normal();
    const fs::path parent = (folder.filename().empty() ? folder.parent_path() : folder).parent_path();
    const std::string strName = (folder.filename().empty() ? folder.parent_path() : folder).filename().string();
    std::error_code ec;
    if (!strGuid.empty() && !strRoot.empty() && strName == strGuid && (parent / "") == (root / "").lexically_normal())
        fs::remove_all(folder, ec);
}

int iBuildCancels() { return s_nCancels; }

void CancelRunningBuild()
{
    ++s_nCancels;
    // Ninja stops each compiler it started and removes what they were writing.
    if (const pid_t pid = s_pidNinja) kill(-pid, SIGTERM);
    if (const pid_t pid = s_pidCommand) kill(-pid, SIGTERM);
}

int iBuildWorkspacesHere(Ry32WinCMake* pMake)
{
    int nFailed = 0;
    std::vector<std::vector<RyTargetResult>> results;
    fBuildWorkspaces(*pMake, results);
    for (size_t i = 0; i < results.size(); ++i) {
        for (const RyTargetResult& result : results[i]) {
            int iMsgId = 0;
            const std::string strText = sTargetMessage(result, &iMsgId);
            ErrorLog(strText.c_str(), iMsgId, std::time(nullptr));
            if (!result.fBuilt) ++nFailed;
        }
        const RyMakeWorkspace& workspace = *pMake->Workspaces()[i];
        RemoveWorkspaceFolder(workspace.sGetFolder().str(), workspace.sGetGuid().str(),
                              pMake->sGetWorkspaceRoot().str());
    }
    return nFailed;
}

std::vector<std::string> ModuleDefinitionExports(const std::string& strPath)
{
    std::vector<std::string> names;
    std::ifstream in(strPath, std::ios::binary);
    std::string strLine;
    int fExports = 0;
    static const char* const kSections[] = {"LIBRARY",  "NAME",     "DESCRIPTION", "STACKSIZE",
                                            "HEAPSIZE", "SECTIONS", "VERSION",     "IMPORTS"};
    while (std::getline(in, strLine)) {
        const size_t iComment = strLine.find(';');
        if (iComment != std::string::npos) strLine.erase(iComment);
        std::istringstream words(strLine);
        std::string strWord;
        if (!(words >> strWord)) continue;
        if (strWord == "EXPORTS") {
            fExports = 1;
            if (!(words >> strWord)) continue;
        } else if (std::find(std::begin(kSections), std::end(kSections), strWord) != std::end(kSections)) {
            fExports = 0;
            continue;
        }
        if (!fExports) continue;
        // The entry's name, before an internal name ("=") or an ordinal ("@").
        strWord = strWord.substr(0, strWord.find_first_of("=@"));
        const int fName =
            !strWord.empty() && !std::isdigit(static_cast<unsigned char>(strWord[0])) &&
            std::all_of(strWord.begin(), strWord.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
        if (fName) names.push_back(strWord);
    }
    return names;
}

std::string sImplementationName(const std::string& strSource)
{
    std::ifstream in(strSource, std::ios::binary);
    std::string strLine;
    const std::string strKey = "@IMPLEMENTATION_NAME=";
    while (std::getline(in, strLine))
        if (strLine.compare(0, strKey.size(), strKey) == 0) {
            std::string strName = strLine.substr(strKey.size());
            while (!strName.empty() && std::isspace(static_cast<unsigned char>(strName.back()))) strName.pop_back();
            return strName;
        }
    return "";
}
