// Build projects and workspace solutions.
#include "program/gen/base/build/rymake.h"

#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/build/win32mak.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnversion.h"
#include "winbase/error/errreport.h"
#include "resources/ids/make.h"

#include <uuid/uuid.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
// Turns templates into project files and solution text. A RyBuildProject takes its names from a
// request or from plain strings, then fWriteChain walks it and its chained panel project, and
// fWriteProjectFile reads the template, runs FillPlaceholders over it and writes the result whole.
// RyMakeSolution keeps the solution's text in memory, receives the projects through fAddProject
// and writes the file in Close. The free functions at the top scan generated sources for "@..."
// marker lines, which also supply a project's references and its Oracle flag. The desktop folders
// come through one shared, replaceable table of functions.
const char* const kSource = "Rymake";
constexpr char kVisualCppProjectType[] = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}";

// The file's text with its line ends as "\n"; false when it cannot be read.
bool fReadText(const std::string& strPath, std::string& strText)
{
    std::ifstream in(strPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    strText.clear();
    const std::string str = buf.str();
    // Only a '\r' directly before '\n' is dropped; a lone one stays, so "a\r\nb\rc" becomes
    // "a\nb\rc". Close and fWriteProjectFile put a '\r' before each '\n' on the way out, so texts
    // must be held in this form in between.
    for (size_t i = 0; i < str.size(); ++i)
        if (!(str[i] == '\r' && i + 1 < str.size() && str[i + 1] == '\n')) strText += str[i];
    return true;
}

// Each rest starts with the "}" that closes the GUID's brace: for GUID G the first new-form row is
// "{G}.Debug|Win32.ActiveCfg = Debug|Win32" behind two tabs. The array must hold at least four
// entries.
std::string Configurations(RyBuildProject* pProject, const char* const* ppszRests)
{
    std::string str;
    for (int i = 0; i < 4; ++i) str += "\t\t{" + pProject->sGetGuid().str() + ppszRests[i] + "\n";
    return str;
}

// Calls fn with each line of the file, in pieces of up to 1024 bytes, until it answers true;
// false when the path names no readable file.
template <class Fn> bool fEachLine(const char* pszPath, Fn fn)
{
    std::error_code ec;
    // The regular-file test comes first because fopen can succeed on a directory on POSIX systems.
    // The error_code overload keeps a bad path from throwing.
    if (!pszPath || !std::filesystem::is_regular_file(pszPath, ec)) return false;
    std::FILE* pFile = std::fopen(pszPath, "rb");
    if (!pFile) return false;
    // 1024 characters and the closing zero. A longer line reaches fn in several calls, so fn can't
    // take the start of a piece for the start of a line; a piece that ends a line still carries
    // its "\n".
    char szLine[1025];
    while (std::fgets(szLine, sizeof szLine, pFile))
        if (fn(static_cast<const char*>(szLine))) break;
    std::fclose(pFile);
    return true;
}

bool fBegins(const char* psz, const char* pszPrefix)
{
    return std::strncmp(psz, pszPrefix, std::strlen(pszPrefix)) == 0;
}

// The first line of the source's leading comment that holds the marker, up to the line that
// ends the comment ("*/"); a line holding both ends the scan without a find. False for none
// or an unreadable source.
bool fLeadingCommentLine(const std::string& strSource, const char* pszMarker, std::string& strLine)
{
    bool fFound = false;
    fEachLine(strSource.c_str(), [&](const char* psz) {
        const bool fMarker = std::strstr(psz, pszMarker) != nullptr;
        const bool fEnd = std::strstr(psz, "*/") != nullptr;
        if (fMarker && !fEnd) {
            // The copy still has its line end, and whatever stands before the marker; a caller
            // that wants the value cuts both off, as ReadReferences does.
            strLine = psz;
            fFound = true;
        }
        return fMarker || fEnd;
    });
    return fFound;
}
} // namespace

// The first line that begins with one of the three markers decides, and reading stops there. A
// marker further inside a line doesn't count, unlike in sGetFunctionName, which searches the whole
// line.
int iGetSourceType(const char* pszPath)
{
    int iType = kSourceUnknown;
    const bool fRead = fEachLine(pszPath, [&](const char* psz) {
        if (fBegins(psz, "@TYPE=INTERNAL"))
            iType = kSourceInternal;
        else if (fBegins(psz, "@TYPE=EXTERNAL"))
            iType = kSourceExternal;
        else if (fBegins(psz, "@TYPE=COM_CONNECTOR"))
            iType = kSourceComConnector;
        return iType != kSourceUnknown;
    });
    RY_ASSERT(fRead);
    return iType;
}

RyString sGetFunctionName(const char* pszPath)
{
    std::string str;
    fEachLine(pszPath, [&](const char* psz) {
        if (!std::strstr(psz, "@FUNCTION=")) return false;
        // The name is everything after the line's first '='. The strstr test above guarantees that
        // there is one, so strchr can't answer null here.
        str = std::strchr(psz, '=') + 1;
        while (!str.empty() && (str.back() == '\n' || str.back() == '\r')) str.pop_back();
        return true;
    });
    return RyString(str);
}

// Two tests in turn: a "@PANEL=YES" or "@REPORT=YES" line in the source, then a resource file
// beside it with the same stem, so "x/F.cpp" without either marker still answers 1 when "x/F.rc"
// exists. An unreadable source answers 0 without the second test.
int fHasPanelOrReport(const char* pszPath)
{
    int fFound = 0;
    const bool fRead = fEachLine(pszPath, [&](const char* psz) {
        fFound = fBegins(psz, "@PANEL=YES") || fBegins(psz, "@REPORT=YES");
        return fFound != 0;
    });
    RY_ASSERT(fRead, return 0);
    if (fFound) return 1;
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(pszPath).replace_extension(".rc"), ec) ? 1 : 0;
}

RyString sGetSolutionTemplatePath() { return RyString(std::string(RyGetProgramDir()) + "/LIB/rymdlwks.tml"); }

// The folder must end with its separator, as the name is joined straight onto it. An existing
// solution is reopened unless a fresh one is asked for; one that can't be read falls through to
// the template.
RyMakeSolution::RyMakeSolution(const RyString& strFolder, const RyString& strName, int fFresh)
    : m_strPath(strFolder.str() + strName.str() + ".sln"), m_strFolder(strFolder)
{
    if (!fFresh && fReadText(m_strPath.str(), m_strText)) {
        m_fOpen = 1;
        return;
    }
    // The template stands in for the copy; the first Close writes it.
    m_fOpen = fReadText(sGetSolutionTemplatePath().str(), m_strText);
    // Marked changed at once, so that a solution started from the template is written even when no
    // project is added. One that was reopened stays unchanged until fInsert succeeds, and Close
    // then leaves its file alone.
    m_fChanged = m_fOpen;
}

RyMakeSolution::~RyMakeSolution() { Close(); }

RyString RyMakeSolution::sProjectEntry(RyBuildProject* pProject)
{
    return RyString(std::string("Project(\"") + kVisualCppProjectType + "\") = \"" + pProject->sGetDesignName().str() +
                    "\", \"" + pProject->sGetProjectFile().str() + "\", \"{" + pProject->sGetGuid().str() +
                    "}\"\n\tProjectSection(ProjectDependancies) = postProject\n\tEndProjectSection\nEndProject\n");
}

RyString RyMakeSolution::sConfigurationsNewForm(RyBuildProject* pProject)
{
    static const char* const kRests[] = {"}.Debug|Win32.ActiveCfg = Debug|Win32", "}.Debug|Win32.Build.0 = Debug|Win32",
                                         "}.Release|Win32.ActiveCfg = Release|Win32",
                                         "}.Release|Win32.Build.0 = Release|Win32"};
    return RyString(Configurations(pProject, kRests));
}

RyString RyMakeSolution::sConfigurationsOldForm(RyBuildProject* pProject)
{
    static const char* const kRests[] = {"}.Debug.ActiveCfg = Debug|Win32", "}.Debug.Build.0 = Debug|Win32",
                                         "}.Release.ActiveCfg = Release|Win32", "}.Release.Build.0 = Release|Win32"};
    return RyString(Configurations(pProject, kRests));
}

// Puts the project's entry before the "<Global>" line and its configuration rows at the end of the
// second global section. Later projects therefore follow earlier ones in both places. Without
// "<Global>" the text is left as it was and the answer is 0.
int RyMakeSolution::fInsert(RyBuildProject* pProject, const RyString& strConfigurations)
{
    if (!m_fOpen || !pProject) return 0;
    // Lines go in at the start of the marker's line, so that its indentation stays its own.
    auto LineStart = [&](size_t i) {
        // Searches back for the break before the marker. In "ab\n\tX" with the marker X at 4, the
        // break is at 2 and the answer is 3, in front of the tab.
        const size_t iBreak = m_strText.rfind('\n', i);
        return iBreak == std::string::npos || i == 0 ? 0 : iBreak + 1;
    };
    const size_t iGlobal = m_strText.find("<Global>");
    if (iGlobal == std::string::npos) return 0;
    m_strText.insert(LineStart(iGlobal), sProjectEntry(pProject).str());
    // Searched only after the entry has gone in, since that insertion moves all later positions.
    // The entry itself holds "EndProjectSection" but no "EndGlobalSection", so it can't be counted
    // as a section end.
    const size_t iFirst = m_strText.find("EndGlobalSection");
    const size_t iSecond = iFirst == std::string::npos ? iFirst : m_strText.find("EndGlobalSection", iFirst + 1);
    if (iSecond != std::string::npos) m_strText.insert(LineStart(iSecond), strConfigurations.str());
    m_fChanged = 1;
    return 1;
}

int RyMakeSolution::fAddProjectNewForm(RyBuildProject* pProject)
{
    return pProject ? fInsert(pProject, sConfigurationsNewForm(pProject)) : 0;
}

int RyMakeSolution::fAddProjectOldForm(RyBuildProject* pProject)
{
    return pProject ? fInsert(pProject, sConfigurationsOldForm(pProject)) : 0;
}

// The chained project goes in first and takes the new form whatever the type of its owner; when
// that fails, the owner isn't added. External projects get rows with "|Win32" in the configuration
// name, internal ones rows without it.
int RyMakeSolution::fAddProject(RyBuildProject* pProject)
{
    if (!pProject) return 0;
    if (pProject->pkGetChained() && !fAddProjectNewForm(pProject->pkGetChained())) return 0;
    if (pProject->fIsExternal()) return fAddProjectNewForm(pProject);
    if (pProject->fIsInternal()) return fAddProjectOldForm(pProject);
    return 0;
}

void RyMakeSolution::Close()
{
    if (!m_fOpen) return;
    // Cleared before anything is written, so a second call, such as the destructor's after an
    // explicit Close, does nothing, and fInsert refuses from here on.
    m_fOpen = 0;
    if (!m_fChanged) return;
    std::string strOut;
    // Room for one added '\r' per 16 characters. This is only a guess to save reallocations;
    // shorter lines just let the string grow.
    strOut.reserve(m_strText.size() + m_strText.size() / 16);
    for (char c : m_strText) {
        if (c == '\n') strOut += '\r';
        strOut += c;
    }
    // Written beside and renamed into place: the solution appears whole or not at all.
    fRyWriteWholeFile(m_strPath.str(), strOut);
}

// ---- build projects ----

namespace {
namespace fs = std::filesystem;

std::string ModelNameOf()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pMdl->ModelName() ? pMdl->ModelName() : "";
}

void ReplaceChars(RyString& str, const char* pszChars)
{
    // The test of c comes first because strchr also finds the terminating zero: a zero character
    // in the name would otherwise match and become '_'.
    for (char& c : str.str())
        if (c && std::strchr(pszChars, c)) c = '_';
}

bool fIsFile(const std::string& strPath)
{
    std::error_code ec;
    return fs::is_regular_file(strPath, ec);
}

// Writes the text beside the path and renames it into place, so that the file appears
// whole or not at all.
bool fWriteWhole(const std::string& strPath, const std::string& strText)
{
    return fRyWriteWholeFile(strPath, strText) != 0;
}

// A copy that appears whole or not at all.
bool fCopyWhole(const std::string& strFrom, const std::string& strTo)
{
    std::string strText;
    {
        // The block closes the source before fWriteWhole starts on the target. An unreadable
        // source returns here, so an existing target isn't touched.
        std::ifstream in(strFrom, std::ios::binary);
        if (!in) return false;
        std::ostringstream buf;
        buf << in.rdbuf();
        strText = buf.str();
    }
    return fWriteWhole(strTo, strText);
}

// The cast is needed because isspace is undefined for negative values, which a plain char can hold
// for characters above 127.
std::string RTrim(std::string str)
{
    while (!str.empty() && std::isspace(static_cast<unsigned char>(str.back()))) str.pop_back();
    return str;
}

// Escapes the markup characters but keeps line breaks, for the raw "@...=" forms.
std::string EscapeKeepingLines(const std::string& str)
{
    std::string strOut = str;
    // "&" must go first. Were it last, the "&lt;" made from "<" would itself be escaped and end as
    // "&amp;lt;".
    RyBuildProject::ReplaceAllIn(strOut, "&", "&amp;");
    RyBuildProject::ReplaceAllIn(strOut, "\"", "&quot;");
    RyBuildProject::ReplaceAllIn(strOut, "'", "&apos;");
    RyBuildProject::ReplaceAllIn(strOut, "<", "&lt;");
    RyBuildProject::ReplaceAllIn(strOut, ">", "&gt;");
    return strOut;
}

std::string Esc(const RyString& str) { return RyBuildProject::sXmlEscape(str).str(); }

// The custom-build rows: template, section word, compile, link, pre-build, post-build, data folder.
struct CustomBuild {
    // One row ties a template to its option section. The flags tell which groups of placeholders
    // FillPlaceholders fills for that template, and fPre and fPost also decide whether
    // UserCommands has anything to return.
    const char* pszTemplate;
    int iWord;
    int fCompile, fLink, fPre, fPost, fDataFolder;
};
// A template that isn't listed takes no custom options: FillPlaceholders stops after the common
// values and UserCommands answers an empty list.
const CustomBuild kCustomBuilds[] = {
    {"rywncint.tml", kTxtCustBldWinCInternal, 1, 0, 0, 1, 0},
    {"rywncext.tml", kTxtCustBldWinCExternal, 1, 1, 1, 1, 0},
    {"rywntint.tml", kTxtCustBldWinNTInternal, 1, 0, 0, 1, 0},
    {"rywntext.tml", kTxtCustBldWinNTExternal, 1, 1, 1, 1, 0},
    {"rywncpnl.tml", kTxtCustBldPanel, 0, 1, 1, 1, 1},
    {"rywntpnl.tml", kTxtCustBldPanel, 0, 1, 1, 1, 1},
    {"rywnctpc.tml", kTxtCustBldTopic, 0, 0, 0, 1, 0},
    {"rywncexe.tml", kTxtCustBldExecutable, 0, 1, 0, 1, 0},
    {"rywntcom.tml", kTxtCustBldWinNTExternal, 1, 1, 1, 1, 0},
};
} // namespace

RyString sNewProjectGuid()
{
    uuid_t u;
    uuid_generate_random(u);
    // The format gives 36 characters in upper case, without braces; sProjectEntry and
    // Configurations add those. With the closing zero that is 37 of the 40 bytes.
    char sz[40];
    std::snprintf(sz, sizeof sz, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", u[0], u[1],
                  u[2], u[3], u[4], u[5], u[6], u[7], u[8], u[9], u[10], u[11], u[12], u[13], u[14], u[15]);
    return RyString(sz);
}

// Built on the first call from the first three characters of the version number, so one that
// starts with "123" gives "QZ/Tarn/1.2.3". The version must have at least three characters. The
// static string keeps the returned pointer valid for later calls.
const char* pszTarnVersionFolder()
{
    static const std::string str = [] {
        const char* psz = szGetVersionNumber();
        return std::string("QZ/Tarn/") + psz[0] + "." + psz[1] + "." + psz[2];
    }();
    return str.c_str();
}

namespace {
// Null until InstallDesktopFolders is called. Until then there are no data locations and no
// documents folder, and the code falls back to the program's own folders. The table isn't copied,
// so it must outlive its installation.
const RyDesktopFolders* g_pDesktopFolders = nullptr;

std::vector<std::string> DataLocations()
{
    return g_pDesktopFolders ? g_pDesktopFolders->pfnDataLocations() : std::vector<std::string>();
}
} // namespace

// Answers the previous table so that a caller can put it back later. Null is accepted and takes
// the folders away again.
const RyDesktopFolders* InstallDesktopFolders(const RyDesktopFolders* pFolders)
{
    const RyDesktopFolders* pOld = g_pDesktopFolders;
    g_pDesktopFolders = pFolders;
    return pOld;
}

// The first location that really holds the version folder wins. The result ends with "/", and
// empty means that none was found; FillPlaceholders cuts the slash off where its placeholder must
// not have it.
std::string sCommonAppDataTarnDir()
{
    for (const std::string& strDir : DataLocations()) {
        const std::string str = strDir + "/" + pszTarnVersionFolder();
        std::error_code ec;
        if (fs::is_directory(str, ec)) return str + "/";
    }
    return "";
}

// Unlike sCommonAppDataTarnDir, this doesn't check that the folder exists and adds no closing
// slash.
std::string sDocumentsTarnDir()
{
    const std::string strDocs = g_pDesktopFolders ? g_pDesktopFolders->pfnDocumentsFolder() : "";
    return strDocs.empty() ? "" : strDocs + "/" + pszTarnVersionFolder();
}

// Sets just the three values that a solution entry is made of. No template folder or model name is
// filled in here.
RyBuildProject::RyBuildProject(const char* pszDesignName, const char* pszProjectFile, const char* pszGuid)
    : m_strDesignName(pszDesignName), m_strProjectFile(pszProjectFile), m_strGuid(pszGuid)
{
}

// The last parameter is unnamed because the chain isn't built here: the derived constructors read
// their own fChain and create the panel project themselves.
RyBuildProject::RyBuildProject(Ry32WinCMake* pMake, JnBuild* pEntry, int) : m_pEntry(pEntry), m_pMake(pMake)
{
    RY_ASSERT(pEntry, return);
    InitFromRequest();
}

// The design name is joined in steps: the object's name, or the request's when there is no object
// or it has no name, then the identity tag, then for a package the file name and "_pkg".
void RyBuildProject::InitFromRequest()
{
    JnBuild* pEntry = m_pEntry;
    m_strFileName = pEntry->pszGetMemberName();
    JnObj* pObj = pEntry->pobjGetObject();
    m_strDesignName = pObj && pObj->pszGetName() ? pObj->pszGetName() : pEntry->rkGetRequestName().c_str();
    // The identity tag lets the build's messages set the list membership's status.
    m_strDesignName = (m_strDesignName.str() + pEntry->rkGetIdentityTag().str()).c_str();
    if (pEntry->pkGetObjType() == pk_TYPE_Package)
        m_strDesignName = (m_strDesignName.str() + m_strFileName.str() + "_pkg").c_str();
    // Comes after all the parts are joined, so that the tag and the package's file name are
    // cleaned as well: "A&B" becomes "A_B".
    ReplaceChars(m_strDesignName, "-&\\?:*#%");
    m_strModelName = ModelNameOf().c_str();
    SetDefaultTemplateDir();
    m_strGuid = sNewProjectGuid();
}

// The project file is just the file name for now; the derived constructors add "pnl" and
// ".vcxproj". Only "-" and "&" are replaced here, fewer characters than for a request.
RyBuildProject::RyBuildProject(Ry32WinCMake* pMake, const char* pszFileName, const char* pszDesignName, int)
    : m_pMake(pMake), m_strDesignName(pszDesignName), m_strFileName(pszFileName), m_strProjectFile(pszFileName)
{
    ReplaceChars(m_strDesignName, "-&");
    m_strModelName = ModelNameOf().c_str();
    SetDefaultTemplateDir();
    // A solution needs every project's GUID.
    m_strGuid = sNewProjectGuid();
}

// Sets the GUID alone. The library constructors start from here and must therefore set the make,
// the names, the platform and the template folder in their own bodies.
RyBuildProject::RyBuildProject() : m_strGuid(sNewProjectGuid()) {}

RyString RyBuildProject::sGetSourceDir(const char* pszSection)
{
    return RyString(sResolveBuildFolder(pszGetBuildOption(pszSection, "sourcedir", "").c_str()));
}

void RyBuildProject::SetDefaultTemplateDir()
{
    // A template folder that is already set is kept.
    if (m_strTemplateDir.IsEmpty()) m_strTemplateDir = (std::string(RyGetProgramDir()) + "/LIB").c_str();
}

void RyBuildProject::SetModelName() { m_strModelName = ModelNameOf().c_str(); }

// Every way out sets m_fUnwritten, so the flag tells the result of the last attempt. An empty path
// counts as a failure; the NT projects answer one when they have no make.
int RyBuildProject::fWriteProjectFile()
{
    const std::string strPath = sGetProjectFilePath().str();
    std::string strText;
    // Without its template nothing is written, not even an empty project.
    if (strPath.empty() || !fIsFile(sGetTemplatePath().str()) || !fReadText(sGetTemplatePath().str(), strText)) {
        m_fUnwritten = 1;
        return 0;
    }
    FillPlaceholders(strText);
    std::string strOut;
    strOut.reserve(strText.size() + strText.size() / 16);
    for (char c : strText) {
        if (c == '\n') strOut += '\r';
        strOut += c;
    }
    // The conversion to UTF-8 comes last, on the finished text, so that paths and names put in by
    // FillPlaceholders are converted along with the template.
    if (!fWriteWhole(strPath, RyTextWithPathsToUtf8(strOut))) {
        m_fUnwritten = 1;
        return 0;
    }
    m_fUnwritten = 0;
    return 1;
}

// Builds the result in one pass and never searches inserted text again, so replacing "&" by
// "&amp;" ends. For "a&b" the match at 1 gives "a&amp;", iFrom becomes 2 and the tail "b" is added
// after the loop.
void RyBuildProject::ReplaceAllIn(std::string& strText, const std::string& strSearch, const std::string& strReplacement)
{
    if (strSearch.empty()) return;
    std::string strOut;
    size_t iFrom = 0;
    for (size_t i = strText.find(strSearch); i != std::string::npos; i = strText.find(strSearch, iFrom)) {
        strOut.append(strText, iFrom, i - iFrom);
        strOut += strReplacement;
        iFrom = i + strSearch.size();
    }
    // A match always moves iFrom past a search text that isn't empty, so 0 means there was none
    // and the text can stay as it is.
    if (iFrom == 0) return;
    strOut.append(strText, iFrom, std::string::npos);
    strText.swap(strOut);
}

void RyBuildProject::ReplaceAll(std::string& strText, const std::string& strSearch, const std::string& strReplacement)
{
    ReplaceAllIn(strText, strSearch, strReplacement);
}

RyString RyBuildProject::sXmlEscape(const RyString& str)
{
    std::string strOut = str.str();
    ReplaceAllIn(strOut, "&", "&amp;");
    ReplaceAllIn(strOut, "\"", "&quot;");
    ReplaceAllIn(strOut, "'", "&apos;");
    ReplaceAllIn(strOut, "<", "&lt;");
    ReplaceAllIn(strOut, ">", "&gt;");
    // Line breaks become character references because an XML parser turns raw ones inside an
    // attribute value into blanks. Where they must stay raw, EscapeKeepingLines is used instead.
    ReplaceAllIn(strOut, "\r", "&#x0D;");
    ReplaceAllIn(strOut, "\n", "&#x0A;");
    return RyString(strOut);
}

RyString RyBuildProject::sGetLibDir() const { return m_pMake ? m_pMake->sGetLibDir() : RyString(); }
RyString RyBuildProject::sGetTargetDir() const { return m_pMake ? m_pMake->sGetTargetDir() : RyString(); }
RyString RyBuildProject::sGetDebugDefine() const { return m_pMake ? m_pMake->sGetDebugDefine() : RyString(); }
RyString RyBuildProject::sGetLibraries() const { return m_pMake ? m_pMake->sGetLibraries() : RyString(); }

// For a project that uses Oracle, the client's headers follow the make's own folders: "A" and the
// home "/o" give "A;/o/oci/include". Without a home the error is logged and m_fOk is cleared, but
// the plain folders are still returned, so filling goes on.
RyString RyBuildProject::sGetUserHeaders()
{
    if (!m_pMake) return RyString();
    std::string str = m_pMake->sGetHeaderDirs().str();
    if (m_fUsesOracle) {
        const RyString strHome = m_pMake->sGetOracleHome();
        if (strHome.IsEmpty()) {
            ErrorLog(kMsgOracleNotInstalled, m_strDesignName.c_str());
            m_fOk = 0;
        } else {
            str += ";" + strHome.str() + "/oci/include";
        }
    }
    return RyString(str);
}

// Replaces the placeholders in a fixed order, because some replacements bring in placeholders that
// a later row must fill. A derived class that adds such text does so before it calls this one.
void RyBuildProject::FillPlaceholders(std::string& strText)
{
    // The version resource first: the rows below fill its placeholders.
    std::string strRc = "\n";
    if (pszGetBuildOption("C++ Generation Options", "Generate File Version Information", "0") == "1") {
        // For the Windows platform the resource compiler also searches the data folder's "res".
        // The closing tag is part of the string, as it is used twice, once for Debug and once for
        // Release.
        const std::string strInclude =
            fIsGenPlaceLanguage(m_strPlatform.c_str(), kGenGroupWindows)
                ? "\"<<<RYLIBDIR>>>/../INCLUDE\";<<<RYDATADIR>>>/res;%(AdditionalIncludeDirectories)"
                  "</AdditionalIncludeDirectories>\n"
                : "\"<<<RYLIBDIR>>>/../INCLUDE\";%(AdditionalIncludeDirectories)</AdditionalIncludeDirectories>\n";
        strRc = "\n\t<ItemGroup>\n\t\t<ResourceCompile Include=\"../<<<FNCFILENAME>>>.RC\">\n"
                "\t\t\t<AdditionalIncludeDirectories Condition=\"'$(Configuration)|$(Platform)' == 'Debug|Win32'\">" +
                strInclude +
                "\t\t\t<AdditionalIncludeDirectories Condition=\"'$(Configuration)|$(Platform)' == "
                "'Release|Win32'\">" +
                strInclude + "\t\t</ResourceCompile>\n\t</ItemGroup>\n";
    }
    ReplaceAll(strText, "<<<RC_FILE_ENTRY>>>", strRc);
    std::string strData = sCommonAppDataTarnDir();
    // Without a data folder the library folder stands in.
    if (strData.empty()) strData = sGetLibDir().str();
    ReplaceAll(strText, "<<<RYDATADIR>>>", Esc(strData.c_str()));
    // Every value is escaped: a name holding "<" or "&" must not break the project.
    ReplaceAll(strText, "<<<FNCDESIGNNAME>>>", Esc(m_strDesignName));
    ReplaceAll(strText, "<<<FNCTYPE>>>", fIsExternal() ? "EXTERNAL" : "INTERNAL");
    ReplaceAll(strText, "<<<FNCFILENAME>>>", Esc(m_strFileName));
    ReplaceAll(strText, "<<<RYLIBDIR>>>", Esc(sGetLibDir()));
    ReplaceAll(strText, "<<<OBJTGTDIR>>>", Esc(sGetTargetDir()));
    ReplaceAll(strText, "<<<RYMODELNAME>>>", Esc(m_strModelName));
    ReplaceAll(strText, "<<<RYVER>>>", szGetVersionNumber());
    ReplaceAll(strText, "<<<RYORACLE>>>", fGetUsesOracle() ? "RY_ORACLE" : "");
    ReplaceAll(strText, "<<<REFLIBS>>>", Esc(m_strReferences));
    // Names the chained panel project for the template, or "*NO" when nothing is chained.
    ReplaceAll(strText, "<<<RYRC>>>", m_pChained ? Esc(m_pChained->sGetDesignName()) : std::string("*NO"));
    ReplaceAll(strText, "<<<FNCLNGSYS>>>", Esc(m_strPlatform));
    ReplaceAll(strText, "<<<RYADDEBUG>>>", Esc(sGetDebugDefine()));
    ReplaceAll(strText, "<<<USER_HEADERS>>>", Esc(sGetUserHeaders()));
    ReplaceAll(strText, "<<<USER_LIBS>>>", Esc(sGetLibraries()));
    ReplaceAll(strText, "<<<PROJECTGUID>>>", Esc(m_strGuid));

    // The custom-build options of the templates that take them.
    std::string strTemplate = sGetTemplateName().str();
    // The table's names have no leading slash, so one is taken off before the comparison.
    if (!strTemplate.empty() && strTemplate.front() == '/') strTemplate.erase(0, 1);
    const CustomBuild* pRow = nullptr;
    for (const CustomBuild& row : kCustomBuilds)
        if (RyStrCmpI(strTemplate.c_str(), row.pszTemplate) == 0) pRow = &row;
    if (!pRow) return;
    const std::string strSection = std::string("32-bit Cust Bld ") + RyResText(pRow->iWord);
    auto Option = [&](const char* pszKey) { return pszGetBuildOption(strSection.c_str(), pszKey, "").str(); };
    if (pRow->fDataFolder) {
        // Without a data location that holds the version folder, the first one names it.
        std::string strCommon = sCommonAppDataTarnDir();
        if (!strCommon.empty()) {
            // Takes off the closing "/" that sCommonAppDataTarnDir adds; the path built in the
            // other branch has none. With no data location at all the placeholder is replaced by
            // nothing.
            strCommon.pop_back();
        } else {
            const std::vector<std::string> dirs = DataLocations();
            if (!dirs.empty()) strCommon = dirs.front() + "/" + pszTarnVersionFolder();
        }
        ReplaceAll(strText, "<<<COMMONAPPDATAQZTARNxx>>>", Esc(strCommon.c_str()));
    }
    if (pRow->fCompile) {
        ReplaceAll(strText, "<<<USERCOMPOPTDBG>>>", Esc(Option("Usr Comp Opt Debug").c_str()));
        ReplaceAll(strText, "<<<USERCOMPOPTRLS>>>", Esc(Option("Usr Comp Opt Release").c_str()));
    }
    if (pRow->fLink) {
        ReplaceAll(strText, "<<<USERLNKOPTDBG>>>", Esc(Option("Usr Link Opt Debug").c_str()));
        ReplaceAll(strText, "<<<USERLNKOPTRLS>>>", Esc(Option("Usr Link Opt Release").c_str()));
    }
    // Fills one command in two forms. The "@NAME=<<<NAME>>>" form must go first, since the plain
    // replacement would use up its placeholder too; it keeps real line breaks, while the other
    // form gets them as character references.
    auto Command = [&](const char* pszKey, const char* pszName) {
        std::string strCommand = Option(pszKey);
        // The option stores its commands in one line with "<<;>>" between them. Trimming follows
        // the replacement, so a trailing separator leaves no blank line: "a<<;>>" becomes "a\r\n"
        // and then "a".
        ReplaceAllIn(strCommand, "<<;>>", "\r\n");
        strCommand = RTrim(strCommand);
        const std::string strRaw = std::string("@") + pszName + "=";
        const std::string strPlaceholder = std::string("<<<") + pszName + ">>>";
        ReplaceAll(strText, strRaw + strPlaceholder, strRaw + EscapeKeepingLines(strCommand));
        ReplaceAll(strText, strPlaceholder, Esc(strCommand.c_str()));
    };
    if (pRow->fPre) Command("Usr Pre Bld Cmd Debug", "USERPREBLDCMDDBG");
    if (pRow->fPost) Command("Usr Post Bld Cmd Debug", "USERPSTBLDCMDDBG");
    if (pRow->fPre) Command("Usr Pre Bld Cmd Release", "USERPREBLDCMDRLS");
    if (pRow->fPost) Command("Usr Post Bld Cmd Release", "USERPSTBLDCMDRLS");
}

// Finds the same option as FillPlaceholders but returns its commands one by one, unescaped.
// "a<<;>><<;>>b" becomes "a\n\nb" and gives "a" and "b", as the blank piece is dropped. Leading
// blanks of a command are kept.
std::vector<std::string> RyBuildProject::UserCommands(int fPost, int fDebug)
{
    std::string strTemplate = sGetTemplateName().str();
    if (!strTemplate.empty() && strTemplate.front() == '/') strTemplate.erase(0, 1);
    const CustomBuild* pRow = nullptr;
    for (const CustomBuild& row : kCustomBuilds)
        if (RyStrCmpI(strTemplate.c_str(), row.pszTemplate) == 0) pRow = &row;
    std::vector<std::string> lines;
    if (!pRow || !(fPost ? pRow->fPost : pRow->fPre)) return lines;
    const std::string strSection = std::string("32-bit Cust Bld ") + RyResText(pRow->iWord);
    const std::string strKey =
        std::string(fPost ? "Usr Post Bld Cmd " : "Usr Pre Bld Cmd ") + (fDebug ? "Debug" : "Release");
    std::string strCommand = pszGetBuildOption(strSection.c_str(), strKey.c_str(), "").str();
    ReplaceAllIn(strCommand, "<<;>>", "\n");
    size_t iFrom = 0;
    // The "<=" lets an empty piece at the end through, which the blank test drops. For "a" the
    // break is taken as 1, so iFrom becomes 2, beyond the size of 1, and the loop ends.
    while (iFrom <= strCommand.size()) {
        size_t i = strCommand.find('\n', iFrom);
        if (i == std::string::npos) i = strCommand.size();
        const std::string strLine = RTrim(strCommand.substr(iFrom, i - iFrom));
        if (strLine.find_first_not_of(" \t\r") != std::string::npos) lines.push_back(strLine);
        iFrom = i + 1;
    }
    return lines;
}

// Walks from this project down its chain. A project for which fCopyProject answers true isn't
// written from its template. At the first failure the walk stops; projects before it stay written.
int RyBuildProject::fWriteChain()
{
    for (RyBuildProject* p = this; p; p = p->m_pChained)
        if (!p->fCopyProject() && !p->fWriteProjectFile()) {
            // The projects after it are not written either.
            for (RyBuildProject* q = p->m_pChained; q; q = q->m_pChained) q->m_fUnwritten = 1;
            return 0;
        }
    return 1;
}

// ---- the C++ projects ----

RyBuildProjectWinC::RyBuildProjectWinC(Ry32WinCMake* pMake, JnBuild* pEntry, int fChain)
    : RyBuildProject(pMake, pEntry, fChain)
{
    m_strPlatform = sGenPlaceLanguage(kGenGroupWindows).c_str();
    m_strProjectFile = (m_strFileName.str() + ".vcxproj").c_str();
    // The panel project passes 0 for its own chain, so a chain made here has two projects at most.
    if (fChain) m_pChained = new RyBuildProjectPnl(pMake, pEntry);
    // Must follow the setting of the file name and the make, since the source's path and the
    // library folder are built from them.
    ReadReferences();
}

RyBuildProjectWinC::RyBuildProjectWinC(Ry32WinCMake* pMake, const char* pszFileName, const char* pszDesignName,
                                       int fChain)
    : RyBuildProject(pMake, pszFileName, pszDesignName, fChain)
{
    m_strPlatform = sGenPlaceLanguage(kGenGroupWindows).c_str();
    m_strProjectFile = (m_strFileName.str() + ".vcxproj").c_str();
    if (fChain) m_pChained = new RyBuildProjectPnl(pMake, pszFileName, pszDesignName);
}

RyString RyBuildProjectWinC::sGetProjectFilePath()
{
    return RyString(sGetFunctionSourceDir().str() + "/Project/" + m_strProjectFile.str());
}

void RyBuildProject::ReadReferences()
{
    m_strReferences = "";
    std::string strValue;
    if (!fLeadingCommentLine(sGetFunctionSourceDir().str() + "/" + m_strFileName.str() + ".cpp",
                             "@REFERENCES=", strValue))
        return;
    // The value starts after the line's first '='; the marker holds one, so find can't fail here.
    strValue = strValue.substr(strValue.find('=') + 1);
    while (!strValue.empty() && (strValue.back() == '\n' || strValue.back() == '\r')) strValue.pop_back();
    const std::string strFolder = sGetTargetDir().str() + (m_pMake && m_pMake->fIsDebug() ? "/debug/" : "/release/");
    // Each ", " closes one library and opens the next. With the target folder T in debug, "A, B"
    // becomes "T/debug/A.lib" "T/debug/B.lib", each in its own quotes once the next line adds the
    // outer ones. The separator must be a comma and one blank.
    ReplaceAllIn(strValue, ", ", ".lib\" \"" + strFolder);
    m_strReferences = ("\"" + strFolder + strValue + ".lib\"").c_str();
}

// Gives the function its own run-time settings beside its target, named after the function. A file
// that is already there is kept, so changes made to it survive a later build. The answer is 0 when
// no source is found or the copy fails.
int RyBuildProjectWinC::fCopyRuntimeIni()
{
    const std::string strFolder =
        sGetTargetDir().str() + "/" + (m_pMake && m_pMake->fIsDebug() ? "Debug/" : "Release/");
    const std::string strTarget = strFolder + m_strFileName.str() + ".INI";
    if (fIsFile(strTarget)) return 1;
    // The source folder's copy, else the user's master, else the installed one.
    std::string strSource = sGetFunctionSourceDir().str() + "/RYSYRT.INI";
    if (!fIsFile(strSource)) {
        strSource = std::string(RyGetProgramDir()) + "/bin/RYSYRT.INI";
        const std::string strDocs = sDocumentsTarnDir();
        if (!strDocs.empty() && fIsFile(strDocs + "/Rysyrt.ini")) strSource = strDocs + "/Rysyrt.ini";
    }
    if (!fIsFile(strSource)) return 0;
    std::error_code ec;
    // An error isn't looked at here: without the folder the copy below fails and answers 0.
    fs::create_directories(strFolder, ec);
    return fCopyWhole(strSource, strTarget) ? 1 : 0;
}

RyBuildProjectPnl::RyBuildProjectPnl(Ry32WinCMake* pMake, JnBuild* pEntry) : RyBuildProjectWinC(pMake, pEntry, 0)
{
    // Replaces the names set by the base constructor, which has already run. For the file name F
    // the main project is "F.vcxproj" and this one "Fpnl.vcxproj", so the two can lie in the same
    // folder.
    m_strProjectFile = (m_strFileName.str() + "pnl.vcxproj").c_str();
    m_strDesignName = (m_strDesignName.str() + " Pnl").c_str();
}

RyBuildProjectPnl::RyBuildProjectPnl(Ry32WinCMake* pMake, const char* pszFileName, const char* pszDesignName)
    : RyBuildProjectWinC(pMake, pszFileName, pszDesignName, 0)
{
    m_strProjectFile = (m_strFileName.str() + "pnl.vcxproj").c_str();
    m_strDesignName = (m_strDesignName.str() + " Pnl").c_str();
}

RyBuildProjectExe::RyBuildProjectExe(Ry32WinCMake* pMake, JnBuild* pEntry, int fResources)
    : RyBuildProjectWinC(pMake, pEntry, 0), m_fResources(fResources)
{
    // The suffix "exe" keeps this project's file apart from the function's own and from its panel
    // project.
    m_strProjectFile = (m_strFileName.str() + "exe.vcxproj").c_str();
    m_strDesignName = (m_strDesignName.str() + " Exe").c_str();
}

void RyBuildProjectExe::FillPlaceholders(std::string& strText)
{
    const std::string strDocs = sDocumentsTarnDir();
    if (!strDocs.empty()) ReplaceAll(strText, "<<<MYDOCUMENTSQZTARNxx>>>", Esc(strDocs.c_str()));
    // These values contain placeholders of their own, so they must go in before the base class
    // fills <<<OBJTGTDIR>>> and <<<FNCFILENAME>>>. They bypass Esc, hence the ready-made "&quot;".
    // Without resources both places become empty.
    ReplaceAll(strText, "<<<RYRESRELEASE>>>",
               m_fResources ? "&quot;<<<OBJTGTDIR>>>/Release/OBJ/<<<FNCFILENAME>>>.res&quot;" : "");
    ReplaceAll(strText, "<<<RYRESDEBUG>>>",
               m_fResources ? "&quot;<<<OBJTGTDIR>>>/Debug/OBJ/<<<FNCFILENAME>>>.res&quot;" : "");
    RyBuildProjectWinC::FillPlaceholders(strText);
}

RyBuildProjectTopic::RyBuildProjectTopic(Ry32WinCMake* pMake, JnBuild* pEntry) : RyBuildProject(pMake, pEntry, 0)
{
    m_strPlatform = "RTF";
    m_strProjectFile = (m_strFileName.str() + "tpc.vcxproj").c_str();
    m_strDesignName = (m_strDesignName.str() + " Tpc").c_str();
}

RyString RyBuildProjectTopic::sGetProjectFilePath()
{
    return RyString(sGetFunctionSourceDir().str() + "/Project/" + m_strProjectFile.str());
}

void RyBuildProjectTopic::FillPlaceholders(std::string& strText)
{
    // No Windows NT here: the start option stays empty.
    ReplaceAll(strText, "<<<START_OPT>>>", "");
    // The target folder falls back to the source folder when no "32targetdir" is set.
    const RyString strSource = pszGetBuildOption("RTFTopic", "sourcedir", "");
    const RyString strTarget = pszGetBuildOption("RTFTopic", "32targetdir", strSource.c_str());
    // Done before the base class's pass, which would put the make's target folder here; by then no
    // such placeholder is left in the template's text.
    ReplaceAll(strText, "<<<OBJTGTDIR>>>", Esc(RyString(sResolveBuildFolder(strTarget.c_str()))));
    RyBuildProject::FillPlaceholders(strText);
}

RyBuildProjectWinCLib::RyBuildProjectWinCLib(Ry32WinCMake* pMake, const char* pszName)
    : RyBuildProjectWinCLib(pMake, pszName, 0)
{
}

// For the name M this gives the file name "RY_M" and the design name "_M _Internals", or
// "RY_M_HDR" and "_M Precompiled Header" with fHeader. The base constructor has set only the GUID,
// so the rest is set here.
RyBuildProjectWinCLib::RyBuildProjectWinCLib(Ry32WinCMake* pMake, const char* pszName, int fHeader)
{
    m_pMake = pMake;
    m_fUsesOracle = 0;
    m_fOk = 1;
    m_strPlatform = "WinLibC";
    const std::string strName = pszName ? pszName : "";
    m_strFileName = ("RY_" + strName + (fHeader ? "_HDR" : "")).c_str();
    m_strProjectFile = (m_strFileName.str() + ".vcxproj").c_str();
    m_strDesignName = ("_" + strName + (fHeader ? " Precompiled Header" : " _Internals")).c_str();
    SetDefaultTemplateDir();
    SetModelName();
}

// ---- the NT projects ----

RyBuildProjectWinNTC::RyBuildProjectWinNTC(Ry32WinCMake* pMake, JnBuild* pEntry, int fChain)
    : RyBuildProject(pMake, pEntry, fChain)
{
    m_strPlatform = sGenPlaceLanguage(kGenGroupWindowsNT).c_str();
    m_strProjectFile = (m_strFileName.str() + ".vcxproj").c_str();
    if (fChain) m_pChained = new RyBuildProjectNTPnl(pMake, pEntry);
    // The base constructor has stored the model's name without "_NT"; this call puts the suffixed
    // one in its place.
    SetModelName();
    ReadReferences();
    // Needs the file name and the request's source folder, both of which are set by now.
    DetectOracleUse();
}

// With a request, the folder is that of its own source file; without one, the configured source
// folder of the NT function section.
RyString RyBuildProjectWinNTC::sGetFunctionSourceDir()
{
    if (!m_pEntry) return sGetSourceDir(sGenFunctionSection(kGenGroupWindowsNT).c_str());
    return RyString(fs::path(m_pEntry->rkGetSourceFile().Path()).parent_path().string());
}

void RyBuildProjectWinNTC::SetModelName() { m_strModelName = (ModelNameOf() + "_NT").c_str(); }

// NT projects go to the "Project" folder of the workspace root, not beside their sources. The root
// must end with its separator. Without a make the path is empty, and fWriteProjectFile then writes
// nothing.
RyString RyBuildProjectWinNTC::sGetProjectFilePath()
{
    if (!m_pMake) return RyString();
    return RyString(m_pMake->sGetWorkspaceRoot().str() + "Project/" + m_strProjectFile.str());
}

// The marker in the source's leading comment is enough; the text after "=" isn't read. The flag
// later adds the Oracle headers and the RY_ORACLE define when the placeholders are filled.
void RyBuildProjectWinNTC::DetectOracleUse()
{
    std::string strLine;
    m_fUsesOracle = fLeadingCommentLine(sGetFunctionSourceDir().str() + "/" + m_strFileName.str() + ".cpp",
                                        "@USES_ORACLE=", strLine)
                        ? 1
                        : 0;
}

// Passing 0 for the chain keeps the base constructor from creating a further panel project. The
// names it set are then replaced, as in the Windows panel project.
RyBuildProjectNTPnl::RyBuildProjectNTPnl(Ry32WinCMake* pMake, JnBuild* pEntry) : RyBuildProjectWinNTC(pMake, pEntry, 0)
{
    m_strProjectFile = (m_strFileName.str() + "pnl.vcxproj").c_str();
    m_strDesignName = (m_strDesignName.str() + " Pnl").c_str();
}

RyBuildProjectWinNTLib::RyBuildProjectWinNTLib(Ry32WinCMake* pMake, const char* pszName)
    : RyBuildProjectWinNTLib(pMake, pszName, 0)
{
}

RyBuildProjectWinNTLib::RyBuildProjectWinNTLib(Ry32WinCMake* pMake, const char* pszName, int fHeader)
{
    m_pMake = pMake;
    m_fUsesOracle = 0;
    m_fOk = 1;
    m_strPlatform = "WinLibNTC";
    const std::string strName = pszName ? pszName : "";
    m_strFileName = ("RY_" + strName + (fHeader ? "_NT_HDR" : "")).c_str();
    // Without fHeader the project file has a suffix that the file name lacks: M gives "RY_M" but
    // "RY_M_NT.vcxproj". With fHeader both are built on "RY_M_NT_HDR".
    m_strProjectFile = ("RY_" + strName + (fHeader ? "_NT_HDR" : "_NT") + ".vcxproj").c_str();
    m_strDesignName = ("_" + strName + (fHeader ? "_NT  Precompiled Header" : "_NT _Internals")).c_str();
    SetDefaultTemplateDir();
    SetModelName();
}

RyBuildProjectWinNTHdr::RyBuildProjectWinNTHdr(Ry32WinCMake* pMake, const char* pszName)
    : RyBuildProjectWinNTLib(pMake, pszName, 1)
{
    // Runs after the library constructor, which has set m_fUsesOracle to 0.
    DetectOracleUse();
}

// A header project is made from a plain name and has no function source to scan, so an Oracle home
// known to the make decides instead. As the home isn't empty then, sGetUserHeaders can add its
// folder without the error.
void RyBuildProjectWinNTHdr::DetectOracleUse()
{
    m_fUsesOracle = m_pMake && !m_pMake->sGetOracleHome().IsEmpty() ? 1 : 0;
}
