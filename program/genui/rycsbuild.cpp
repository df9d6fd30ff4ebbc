// rycsbuild: the C# builder the C# make starts in place of MSBuild, from the program folder's
// "bin". It takes MSBuild's arguments (the solution, "/p:Configuration=<name>" and
// "/l:FileLogger,...;logfile=<path>"), reads the solution's project entries and each project's
// items (the project form of docs/build-manager.md), and compiles each project with "mcs" from
// PATH, started as an argument vector, against the stub assemblies of the program folder's
// "LIB/cs". A XAML item is checked with libxml2, and its "x:Class" gets the part WPF's markup
// compiler would write (its InitializeComponent). A project a project refers to is built first,
// once a run, and its assembly referenced. Everything written also goes to the log
// file. Ends with 0 only when every project built; 1 when one did not, 2 for a wrong command
// line or an unreadable solution.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fcntl.h>
#include <fnmatch.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

std::ofstream g_log;

void Say(const std::string& strLine)
{
    std::cout << strLine << "\n" << std::flush;
    if (g_log) g_log << strLine << "\n" << std::flush;
}

struct Project {
    std::string strName;
    std::string strPath;
};

// The solution's entries: Project("{type}") = "name", "path", "{guid}".
bool fReadSolution(const std::string& strPath, std::vector<Project>& projects)
{
    std::ifstream in(strPath, std::ios::binary);
    if (!in) return false;
    static const std::regex kEntry("^Project\\(\"\\{[^}]*\\}\"\\) = \"([^\"]*)\", \"([^\"]*)\", \"\\{[^}]*\\}\"");
    for (std::string strLine; std::getline(in, strLine);) {
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        std::smatch m;
        if (std::regex_search(strLine, m, kEntry)) {
            std::string strProject = m[2];
            for (char& c : strProject)
                if (c == '\\') c = '/';
            projects.push_back({m[1], strProject});
        }
    }
    return true;
}

std::string Attr(xmlNode* pNode, const char* pszName)
{
    xmlChar* p = xmlGetProp(pNode, reinterpret_cast<const xmlChar*>(pszName));
    std::string str = p ? reinterpret_cast<const char*>(p) : "";
    xmlFree(p);
    return str;
}

bool fIs(xmlNode* pNode, const char* pszName)
{
    return pNode->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(pNode->name), pszName) == 0;
}

// The files below the folder that match the pattern relative to it ("*" within a name, "**/"
// any folders), in name order.
std::vector<std::string> Expand(const std::string& strFolder, const std::string& strPattern)
{
    std::vector<std::string> files;
    if (strPattern.find('*') == std::string::npos) {
        files.push_back(strFolder + "/" + strPattern);
        return files;
    }
    std::error_code ec;
    for (fs::recursive_directory_iterator it(strFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string strRelative = fs::relative(it->path(), strFolder, ec).string();
        // "**/x" also matches "x" in the folder itself.
        const bool fMatch = fnmatch(strPattern.c_str(), strRelative.c_str(), 0) == 0 ||
                            (strPattern.rfind("**/", 0) == 0 &&
                             fnmatch(strPattern.c_str() + 3, strRelative.c_str(), FNM_PATHNAME) == 0);
        if (fMatch) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Runs the program with the arguments, its output and errors shown and logged; its exit code,
// -1 when it could not be started.
int iRun(const std::vector<std::string>& args)
{
    int fds[2];
    if (pipe(fds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> argv;
    for (const std::string& str : args) argv.push_back(const_cast<char*>(str.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int iError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (iError != 0) {
        close(fds[0]);
        return -1;
    }
    std::string strPending;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        strPending.append(buf, static_cast<size_t>(n));
        for (size_t i; (i = strPending.find('\n')) != std::string::npos; strPending.erase(0, i + 1))
            Say(strPending.substr(0, i));
    }
    if (!strPending.empty()) Say(strPending);
    close(fds[0]);
    int iStatus = 0;
    if (waitpid(pid, &iStatus, 0) < 0) return -1;
    return WIFEXITED(iStatus) ? WEXITSTATUS(iStatus) : -1;
}

bool fIsDottedIdentifier(const std::string& str)
{
    static const std::regex kName("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$");
    return std::regex_match(str, kName);
}

// The fields the markup compiler declares for the named controls below a XAML element, the
// templates and the scroll viewer left out: each of its control data class when the run time
// has it (the menu bar and the tool bar tray by their run-time names), else of RyControlData.
void AddControlFields(xmlNode* pNode, const std::set<std::string>& classes, bool fRoot, std::string& strFields)
{
    const char* pszElement = reinterpret_cast<const char*>(pNode->name);
    if (std::strcmp(pszElement, "DataTemplate") == 0) return;
    xmlChar* pName = xmlGetNoNsProp(pNode, reinterpret_cast<const xmlChar*>("Name"));
    const std::string strName = pName ? reinterpret_cast<const char*>(pName) : "";
    xmlFree(pName);
    if (!fRoot && !strName.empty() && strName != "RyScrollViewerX" && fIsDottedIdentifier(strName) &&
        strName.find('.') == std::string::npos) {
        std::string strClass = pszElement;
        if (strClass == "RyMenu") strClass = "RyMenuBarData";
        if (strClass == "RyToolbartrayData") strClass = "RyToolBarData";
        if (!classes.count(strClass)) strClass = "RyControlData";
        strFields += "        internal " + strClass + " " + strName + ";\n";
    }
    for (xmlNode* p = pNode->children; p; p = p->next)
        if (p->type == XML_ELEMENT_NODE) AddControlFields(p, classes, false, strFields);
}

// The markup compiler's part of a XAML file: its class's InitializeComponent and the fields of
// its named controls. False, with the reason said, when the file is not well-formed XML or
// names no usable class.
bool fMakeXamlPart(const std::string& strXaml, const std::string& strOutFolder, const std::set<std::string>& classes,
                   std::vector<std::string>& sources)
{
    xmlDoc* pDoc = xmlReadFile(strXaml.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!pDoc) {
        const xmlError* pError = xmlGetLastError();
        std::string strReason = pError && pError->message ? pError->message : "not well-formed XML";
        while (!strReason.empty() && (strReason.back() == '\n' || strReason.back() == '\r')) strReason.pop_back();
        Say(strXaml + "(" + std::to_string(pError ? pError->line : 0) + "): error XAML0001: " + strReason);
        return false;
    }
    xmlNode* pRoot = xmlDocGetRootElement(pDoc);
    std::string strClass;
    for (xmlAttr* p = pRoot ? pRoot->properties : nullptr; p; p = p->next)
        if (std::strcmp(reinterpret_cast<const char*>(p->name), "Class") == 0 && p->ns &&
            std::strcmp(reinterpret_cast<const char*>(p->ns->href), "http://schemas.microsoft.com/winfx/2006/xaml") ==
                0) {
            xmlChar* pValue = xmlNodeGetContent(reinterpret_cast<xmlNode*>(p));
            strClass = pValue ? reinterpret_cast<const char*>(pValue) : "";
            xmlFree(pValue);
        }
    std::string strFields;
    if (pRoot && !strClass.empty()) AddControlFields(pRoot, classes, true, strFields);
    xmlFreeDoc(pDoc);
    if (strClass.empty()) return true;
    if (!fIsDottedIdentifier(strClass)) {
        Say(strXaml + ": error XAML0002: x:Class \"" + strClass + "\" is no class name");
        return false;
    }
    const size_t iDot = strClass.rfind('.');
    const std::string strNamespace = iDot == std::string::npos ? "" : strClass.substr(0, iDot);
    const std::string strName = iDot == std::string::npos ? strClass : strClass.substr(iDot + 1);
    std::string strText = "// Written by rycsbuild from " + fs::path(strXaml).filename().string() + "\n";
    if (!strFields.empty()) strText += "using RyRun.RyUI;\n";
    if (!strNamespace.empty()) strText += "namespace " + strNamespace + "\n{\n";
    strText += "    public partial class " + strName + "\n    {\n" + strFields +
               "        public void InitializeComponent()\n        {\n"
               "        }\n    }\n";
    if (!strNamespace.empty()) strText += "}\n";
    const std::string strOut = strOutFolder + "/" + fs::path(strXaml).filename().string() + ".g.cs";
    std::ofstream(strOut, std::ios::binary) << strText;
    sources.push_back(strOut);
    return true;
}

// The projects of one run: each is built once, a referenced one before the project that
// references it, as MSBuild does; a project on its own chain of references is refused.
struct Run {
    std::string strConfiguration;
    std::string strStubs;
    std::map<std::string, bool> built;          // by the project's path: whether it built
    std::map<std::string, std::string> outputs; // by the project's path: the assembly it made
    std::set<std::string> open;                 // the projects being built
    std::set<std::string> classes;              // the control data classes of the run time
};

std::string sProjectKey(const std::string& strPath)
{
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(strPath, ec);
    return ec ? fs::path(strPath).lexically_normal().string() : canonical.string();
}

bool fBuildProject(const std::string& strProjectPath, Run& run);
bool fCompileProject(const std::string& strProjectPath, Run& run);

// The project a project refers to, built first; its assembly is what the reference names.
bool fBuildReference(const std::string& strReferrer, const std::string& strProjectPath, Run& run,
                     std::string& strAssembly)
{
    const std::string strKey = sProjectKey(strProjectPath);
    if (run.open.count(strKey)) {
        Say(strReferrer + ": error MSB4006: the project \"" + strProjectPath +
            "\" refers back to a project that refers to it");
        return false;
    }
    if (!run.built.count(strKey)) {
        Say("Project \"" + strProjectPath + "\" (referenced by " + strReferrer + "):");
        const bool fBuilt = fBuildProject(strProjectPath, run);
        Say(std::string("Project \"") + strProjectPath + "\" " + (fBuilt ? "built." : "FAILED."));
    }
    if (!run.built[strKey]) {
        Say(strReferrer + ": error MSB3202: the referenced project \"" + strProjectPath + "\" did not build");
        return false;
    }
    strAssembly = run.outputs[strKey];
    return true;
}

bool fBuildProject(const std::string& strProjectPath, Run& run)
{
    const std::string strKey = sProjectKey(strProjectPath);
    if (run.built.count(strKey)) return run.built[strKey];
    run.open.insert(strKey);
    const bool fBuilt = fCompileProject(strProjectPath, run);
    run.open.erase(strKey);
    run.built[strKey] = fBuilt;
    return fBuilt;
}

bool fCompileProject(const std::string& strProjectPath, Run& run)
{
    const std::string& strConfiguration = run.strConfiguration;
    const std::string& strStubs = run.strStubs;
    xmlDoc* pDoc =
        xmlReadFile(strProjectPath.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!pDoc) {
        Say(strProjectPath + ": error MSB4025: the project file could not be loaded");
        return false;
    }
    xmlNode* pRoot = xmlDocGetRootElement(pDoc);
    const std::string strFolder = fs::path(strProjectPath).parent_path().string();
    const std::string strKind = Attr(pRoot, "Kind");
    std::string strAssembly, strTarget, strOutput;
    std::vector<std::string> sources, xaml, references;
    bool fReferencesOk = true;
    for (xmlNode* p = pRoot->children; p; p = p->next) {
        if (fIs(p, "Target")) strAssembly = Attr(p, "Assembly");
        if (fIs(p, "Folders")) strTarget = Attr(p, "Target");
        if (fIs(p, "Output")) strOutput = Attr(p, "Name");
        if (fIs(p, "Compile"))
            for (const std::string& s : Expand(strFolder, Attr(p, "Include"))) sources.push_back(s);
        if (fIs(p, "Page") || fIs(p, "ApplicationDefinition"))
            for (const std::string& s : Expand(strFolder, Attr(p, "Include"))) xaml.push_back(s);
        if (fIs(p, "ItemGroup"))
            for (xmlNode* q = p->children; q; q = q->next) {
                if (fIs(q, "Reference")) {
                    std::string strName = Attr(q, "Include");
                    if (strName.size() < 4 || strName.compare(strName.size() - 4, 4, ".dll") != 0) strName += ".dll";
                    references.push_back(strName);
                } else if (fIs(q, "ProjectReference")) {
                    std::string strInclude = Attr(q, "Include");
                    std::replace(strInclude.begin(), strInclude.end(), '\\', '/');
                    const std::string strReferenced =
                        strInclude.empty() || strInclude.front() == '/' ? strInclude : strFolder + "/" + strInclude;
                    std::error_code ecFile;
                    if (!strInclude.empty() && fs::is_regular_file(strReferenced, ecFile)) {
                        std::string strBuilt;
                        if (!fBuildReference(strProjectPath, strReferenced, run, strBuilt)) fReferencesOk = false;
                        references.push_back(strBuilt);
                    } else {
                        // No project: the assembly its last build left is referenced.
                        references.push_back(strTarget + "/Bld/" + strConfiguration + "/" + Attr(q, "Assembly") +
                                             ".dll");
                    }
                } else if (fIs(q, "COMReference")) {
                    Say(strProjectPath + ": warning MSB3284: COM reference \"" + Attr(q, "Include") +
                        "\" is not built on this system");
                }
            }
    }
    xmlFreeDoc(pDoc);
    if (!fReferencesOk) return false;
    const std::string strOutFolder = (strTarget.empty() ? strFolder : strTarget) + "/Bld/" + strConfiguration;
    const std::string strMade = strOutFolder + "/" + (strOutput.empty() ? strAssembly + ".dll" : strOutput);
    run.outputs[sProjectKey(strProjectPath)] = strMade;
    std::error_code ec;
    fs::create_directories(strOutFolder + "/obj", ec);
    bool fOk = true;
    for (const std::string& s : xaml) fOk = fMakeXamlPart(s, strOutFolder + "/obj", run.classes, sources) && fOk;
    if (!fOk) return false;
    if (sources.empty()) {
        Say(strProjectPath + ": warning CS2008: no source files, nothing to build");
        return true;
    }
    std::vector<std::string> args{"mcs", "-nologo", "-langversion:5", "-codepage:1252"};
    args.push_back(strKind == "CSharpProgram" ? "-target:winexe" : "-target:library");
    args.push_back("-out:" + strMade);
    if (strConfiguration == "Debug") args.push_back("-debug");
    // mcs splits a reference at "," and ";": each file is referenced through a link of a plain
    // name in a folder of our own; a library name holding them is refused.
    char szLinks[] = "/tmp/rycsbuild-XXXXXX";
    if (!mkdtemp(szLinks)) {
        Say(strProjectPath + ": error MSB3191: no folder for the references");
        return false;
    }
    std::vector<std::string> all;
    for (const char* psz : {"RyRun.dll", "RyWPF.dll", "RyWpfStandIn.dll"}) all.push_back(strStubs + "/" + psz);
    all.push_back("System.Data.dll");
    all.insert(all.end(), references.begin(), references.end());
    for (size_t i = 0; i < all.size() && fOk; ++i) {
        if (all[i].find('/') == std::string::npos) {
            fOk = all[i].find_first_of(",;") == std::string::npos;
            if (!fOk) Say(strProjectPath + ": error MSB3245: the reference \"" + all[i] + "\" is no library name");
            args.push_back("-r:" + all[i]);
            continue;
        }
        const std::string strLink = std::string(szLinks) + "/r" + std::to_string(i) + ".dll";
        fOk = symlink(all[i].c_str(), strLink.c_str()) == 0;
        args.push_back("-r:" + strLink);
    }
    // A name that begins with "-" would be read as an option.
    for (const std::string& s : sources) args.push_back(s.front() == '-' ? "./" + s : s);
    const int iExit = fOk ? iRun(args) : 1;
    fs::remove_all(szLinks, ec);
    if (iExit == -1) Say("error MSB6003: the compiler \"mcs\" could not be run");
    return iExit == 0;
}
} // namespace

int main(int argc, char** argv)
{
    std::string strSolution, strConfiguration = "Release", strLog;
    for (int i = 1; i < argc; ++i) {
        const std::string str = argv[i];
        if (str.rfind("/p:Configuration=", 0) == 0)
            strConfiguration = str.substr(17);
        else if (str.rfind("/l:", 0) == 0) {
            if (str.find(";logfile=") != std::string::npos) strLog = str.substr(str.find(";logfile=") + 9);
        } else if (strSolution.empty())
            strSolution = str;
    }
    if (strSolution.empty() || (strConfiguration != "Debug" && strConfiguration != "Release")) {
        std::cerr << "usage: rycsbuild <solution> [/p:Configuration=Debug|Release] [/l:...;logfile=<file>]\n";
        return 2;
    }
    if (!strLog.empty()) g_log.open(strLog, std::ios::binary | std::ios::trunc);
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const std::string strStubs = (self.parent_path().parent_path() / "LIB" / "cs").string();
    std::vector<Project> projects;
    if (!fReadSolution(strSolution, projects)) {
        Say(strSolution + ": error MSB1009: the solution file does not exist");
        return 2;
    }
    Say("Build started: " + strSolution + " (" + strConfiguration + ")");
    const std::string strFolder = fs::path(strSolution).parent_path().string();
    Run run;
    run.strConfiguration = strConfiguration;
    run.strStubs = strStubs;
    std::ifstream classes(strStubs + "/RyUI.classes");
    for (std::string strLine; std::getline(classes, strLine);)
        if (!strLine.empty()) run.classes.insert(strLine);
    int nFailed = 0;
    for (const Project& p : projects) {
        const std::string strPath = p.strPath.front() == '/' ? p.strPath : strFolder + "/" + p.strPath;
        Say("Project \"" + p.strName + "\" (" + strPath + "):");
        const bool fBuilt = fBuildProject(strPath, run);
        Say(std::string("Project \"") + p.strName + "\" " + (fBuilt ? "built." : "FAILED."));
        nFailed += fBuilt ? 0 : 1;
    }
    Say(nFailed ? "Build FAILED." : "Build succeeded.");
    Say("    " + std::to_string(projects.size() - static_cast<size_t>(nFailed)) + " project(s) built, " +
        std::to_string(nFailed) + " failed");
    return nFailed ? 1 : 0;
}
