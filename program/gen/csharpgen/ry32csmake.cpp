// The local C# make.
#include "program/gen/csharpgen/ry32csmake.h"

#include "program/gen/base/jngenlang.h"
#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/build/ryfindfiles.h"
#include "program/gen/base/build/ryshellrun.h"
#include "program/gen/csharpgen/rycsproject.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngenobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/genrun.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// Gives an empty string when no model is open or it has no name. The solution, its log and the
// workspace take their names from this one result, so they stay in step.
std::string ModelName()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pMdl->ModelName() ? pMdl->ModelName() : "";
}

// The text for a quoted part of a Windows command line: a double quote and the backslashes
// before it escaped, and with fClosed the backslashes before the closing quote doubled.
std::string QuotedPart(const std::string& str, bool fClosed)
{
    // Backslashes are counted and held back until the next character shows whether they need
    // doubling. A backslash followed by a quote becomes three backslashes and the quote; one
    // before a letter stays single. For a folder ending in a backslash, fClosed doubles that last
    // one, as it would otherwise escape the closing quote.
    std::string out;
    size_t nSlashes = 0;
    for (char c : str) {
        if (c == '\\') {
            ++nSlashes;
            continue;
        }
        out.append(c == '"' ? 2 * nSlashes + 1 : nSlashes, '\\');
        nSlashes = 0;
        out += c;
    }
    out.append(fClosed ? 2 * nSlashes : nSlashes, '\\');
    return out;
}

RyString CSharpOption(const char* pszKey, const char* pszDefault)
{
    return pszGetBuildOption(sGenBuildSection(kGenGroupCSharp).c_str(), pszKey, pszDefault);
}
} // namespace

std::string sCSharpBuilderArgs(const std::string& strSolution, const std::string& strConfiguration,
                               const std::string& strLogFile)
{
    // The solution's quote is closed, so its trailing backslashes are doubled. The log file's
    // quote stays open up to the end of the command line, so its backslashes stay single and
    // nothing may be appended after it.
    return "\"" + QuotedPart(strSolution, true) + "\" /p:Configuration=" + strConfiguration +
           " /l:FileLogger,Microsoft.Build.Engine;logfile=\"" + QuotedPart(strLogFile, false);
}

std::string sCSharpBuilderPath() { return std::string(RyGetProgramDir()) + "/bin/rycsbuild"; }

Ry32CSharpMake::Ry32CSharpMake(int iSource, int iOperation, int fRunAtOnce)
    : Ry32WinCMake(iSource, iOperation, fRunAtOnce)
{
}

RyString Ry32CSharpMake::sGetWorkspaceBaseName() { return RyString(ModelName() + "_CS"); }

// Any value other than 0 means debug, and a missing option means release. fRunMSBuild makes the
// same test for the configuration it passes, so the two have to change together.
int Ry32CSharpMake::fIsDebug() { return CSharpOption("Debug", "0") != "0"; }

RyString Ry32CSharpMake::sGetLibDir()
{
    // Ends in a slash, so callers append a relative path such as LIB/ directly.
    if (m_strLibDir.IsEmpty()) m_strLibDir = (std::string(RyGetProgramDir()) + "/").c_str();
    return m_strLibDir;
}

RyString Ry32CSharpMake::sGetTargetDir()
{
    // Worked out on the first call and kept, so a later change of the option does not reach this
    // object. Without a target folder in the options the output goes to the C# source folder.
    if (m_strTargetDir.IsEmpty()) {
        const std::string strTarget =
            pszGetBuildOption(sGenFncSection(kGenGroupCSharp).c_str(), "32targetdir", "").str();
        m_strTargetDir = strTarget.empty() ? sGetCSharpSourceDir() : RyString(sResolveBuildFolder(strTarget.c_str()));
    }
    return m_strTargetDir;
}

RyString Ry32CSharpMake::sGetLibraries()
{
    // A flag marks the list as read, because an empty list is a valid answer and testing for empty
    // text would read the option again on each call.
    if (!m_fLibrariesRead) {
        const RyString strList = CSharpOption("AdditionalReferences", "");
        if (!strList.IsEmpty()) SetLibraries(strList);
        m_fLibrariesRead = 1;
    }
    return m_strLibraries;
}

RyString Ry32CSharpMake::sGetCSharpSourceDir()
{
    if (m_strCSharpSourceDir.IsEmpty()) m_strCSharpSourceDir = sGenSourceDir(kGenGroupCSharp).c_str();
    return m_strCSharpSourceDir;
}

int Ry32CSharpMake::fMake(const std::vector<JnBuild*>& entries, const RyString& strRoot)
{
    // The projects and the solution have to be on disk before the builder is started on them. The
    // result tells whether there are targets, not whether the build started or succeeded.
    m_strWorkspaceRoot = strRoot;
    AddProjects(entries);
    fRunMSBuild();
    return fHasTargets();
}

void Ry32CSharpMake::AddProjects(const std::vector<JnBuild*>& entries)
{
    // Emptied first, so a second call does not list the projects of the first one again.
    m_strEntries.Empty();
    m_strConfigurations.Empty();
    for (JnBuild* pEntry : entries) {
        char szPath[RY_MAX_PATH] = "";
        // Entries without a source path or an existing C# source are passed over, and the others
        // are still handled.
        if (!pEntry || !pEntry->pszGetCSharpSourcePath(szPath) || !pEntry->fCSharpSourceExists()) continue;
        JnObj* pObj = pEntry->pobjGetObject();
        if (!pObj) continue;
        JnGenObj gen(pObj, nullptr, 0);
        // The panel is looked for first, so an object that has both a panel and a page is built as
        // a panel program. One with neither gets no project.
        const int fPanel = gen.pkGetPropertyTarget(pk_VERB_FncPanelPnl) != nullptr;
        const int fPage = !fPanel && gen.pkGetPropertyTarget(pk_VERB_FncPagePge) != nullptr;
        std::unique_ptr<RyBuildProjectCSharpExe> pProject;
        if (fPanel)
            pProject = std::make_unique<RyBuildProjectCSharpExe>(this, pEntry, 0);
        else if (fPage)
            pProject = std::make_unique<RyBuildProjectCSharpXbap>(this, pEntry, 0);
        else
            continue;
        pProject->fWriteChain();
        pProject->CopyApplicationFiles();
        m_strEntries += pProject->sGetExeSolutionEntry(fPage);
        m_strConfigurations += pProject->sGetSolutionConfigurations(0);
    }
    // Runs even when no entry qualified; the solution then has no projects in it.
    fWriteSolution(m_strEntries, m_strConfigurations);
}

int Ry32CSharpMake::fWriteSolution(const RyString& strEntries, const RyString& strConfigurations)
{
    const std::string strPath = sGetCSharpSourceDir().str() + "/Src/" + ModelName() + ".exe.sln";
    std::ifstream in(sGetLibDir().str() + "LIB/Bootstrap.exe.sln.tml", std::ios::binary);
    // Without the template nothing is written, and a solution from an earlier run stays as it was.
    if (!in) return 0;
    std::ostringstream buf;
    buf << in.rdbuf();
    // Each CR is dropped and each LF becomes CR LF, so a template with either kind of line end, or
    // a mix of both, gives the same result.
    std::string strText;
    // The template's lines end CR LF in the solution, as the inserted texts do.
    for (char c : buf.str())
        if (c != '\r') strText += c == '\n' ? std::string("\r\n") : std::string(1, c);
    RyBuildProject::ReplaceAllIn(strText, "<<<PROJECT_ENTRIES>>>", strEntries.str());
    RyBuildProject::ReplaceAllIn(strText, "<<<PROJECT_CONFIGURATIONS>>>", strConfigurations.str());
    std::error_code ec;
    // The error code form does not throw; a folder that could not be made shows up as a failed
    // write in the next line.
    fs::create_directories(fs::path(strPath).parent_path(), ec);
    return fRyWriteWholeFile(strPath, RyTextWithPathsToUtf8(strText)) ? 1 : 0;
}

int Ry32CSharpMake::fRunMSBuild()
{
    const std::string strTool = sCSharpBuilderPath();
    std::error_code ec;
    // Both the builder and the mcs compiler on the search path are needed. If either is absent the
    // user gets a message and no build window is opened.
    if (!fs::is_regular_file(strTool, ec) || !fFindOnPath("mcs")) {
        RyGetModalService()->MessageBox(RyResText(kTxtUnableToLocateMsBuild), nullptr, MB_OK, nullptr);
        return 0;
    }
    const std::string strSource = sGetCSharpSourceDir().str();
    const std::string strModel = ModelName();
    const std::string strConfiguration = CSharpOption("Debug", "0") != "0" ? "Debug" : "Release";
    const std::string strArgs = sCSharpBuilderArgs(strSource + "/Src/" + strModel + ".exe.sln", strConfiguration,
                                                   strSource + "/Src/" + strModel + ".cs.log");
    // The log lies beside the solution in Src, under the model's name. The 1 returned afterwards
    // says that the build was handed over, not how it ended.
    m_pBuildWindow = pkOpenShellBuild(strTool.c_str(), strArgs.c_str(), strSource.c_str(), "", m_fWait != 0);
    return 1;
}
