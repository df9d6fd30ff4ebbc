// Build projects and workspace solutions.
#include "program/gen/gensub/rymake.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryprogdir.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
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
    for (size_t i = 0; i < str.size(); ++i)
        if (!(str[i] == '\r' && i + 1 < str.size() && str[i + 1] == '\n')) strText += str[i];
    return true;
}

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
    if (!pszPath || !std::filesystem::is_regular_file(pszPath, ec)) return false;
    std::FILE* pFile = std::fopen(pszPath, "rb");
    if (!pFile) return false;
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
} // namespace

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
        str = std::strchr(psz, '=') + 1;
        while (!str.empty() && (str.back() == '\n' || str.back() == '\r')) str.pop_back();
        return true;
    });
    return RyString(str);
}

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

RyMakeSolution::RyMakeSolution(const RyString& strFolder, const RyString& strName, int fFresh)
    : m_strPath(strFolder.str() + strName.str() + ".sln"), m_strFolder(strFolder)
{
    if (!fFresh && fReadText(m_strPath.str(), m_strText)) {
        m_fOpen = 1;
        return;
    }
    // The template stands in for the copy; the first Close writes it.
    m_fOpen = fReadText(sGetSolutionTemplatePath().str(), m_strText);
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

int RyMakeSolution::fInsert(RyBuildProject* pProject, const RyString& strConfigurations)
{
    if (!m_fOpen || !pProject) return 0;
    // Lines go in at the start of the marker's line, so that its indentation stays its own.
    auto LineStart = [&](size_t i) {
        const size_t iBreak = m_strText.rfind('\n', i);
        return iBreak == std::string::npos || i == 0 ? 0 : iBreak + 1;
    };
    const size_t iGlobal = m_strText.find("<Global>");
    if (iGlobal == std::string::npos) return 0;
    m_strText.insert(LineStart(iGlobal), sProjectEntry(pProject).str());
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
    m_fOpen = 0;
    if (!m_fChanged) return;
    std::string strOut;
    strOut.reserve(m_strText.size() + m_strText.size() / 16);
    for (char c : m_strText) {
        if (c == '\n') strOut += '\r';
        strOut += c;
    }
    std::ofstream out(m_strPath.str(), std::ios::binary | std::ios::trunc);
    out << strOut;
}
