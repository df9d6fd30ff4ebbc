// The C# build projects and their solution texts.
#include "program/gen/csharpgen/rycsproject.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/ryfncpackage.h"
#include "program/gen/base/build/buildevt.h"
#include "program/gen/base/build/ryfindfiles.h"
#include "program/gen/base/build/win32mak.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryfileutil.h"
#include "platform/ryutil/rytext.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

constexpr char kCSharpProjectType[] = "{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}";
// The Windows ANSI code page of the system's text.
constexpr int kAnsiCodePage = 1252;

std::string Section() { return sGenBuildSection(kGenGroupCSharp); }
RyString Option(const char* pszKey, const char* pszDefault)
{
    return pszGetBuildOption(Section().c_str(), pszKey, pszDefault);
}

std::string Esc(const RyString& str) { return RyBuildProject::sXmlEscape(str).str(); }

bool fIsFile(const std::string& strPath)
{
    std::error_code ec;
    return fs::is_regular_file(strPath, ec);
}

bool fReadWhole(const std::string& strPath, std::string& strText)
{
    std::ifstream in(strPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) return false;
    strText = buf.str();
    return true;
}

// The text with "\r\n" made "\n".
std::string Lf(const std::string& str)
{
    std::string out;
    out.reserve(str.size());
    for (size_t i = 0; i < str.size(); ++i)
        if (!(str[i] == '\r' && i + 1 < str.size() && str[i + 1] == '\n')) out += str[i];
    return out;
}

// The text with every "\n" made "\r\n".
std::string Crlf(const std::string& str)
{
    std::string out;
    out.reserve(str.size() + str.size() / 16);
    for (char c : str) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The sections of a profile-format file in file order, each with its keys; the first key of
// a name counts, names compare without regard to case.
struct IniSection {
    std::string strName;
    std::vector<std::pair<std::string, std::string>> keys;
    std::string Value(const char* pszKey) const
    {
        for (const auto& [strKey, strValue] : keys)
            if (RyStrCmpI(strKey.c_str(), pszKey) == 0) return strValue;
        return "";
    }
};

std::string Trim(const std::string& str)
{
    const size_t i = str.find_first_not_of(" \t\r\n");
    if (i == std::string::npos) return "";
    return str.substr(i, str.find_last_not_of(" \t\r\n") - i + 1);
}

std::vector<IniSection> ReadIniSections(const std::string& strText)
{
    std::vector<IniSection> sections;
    std::istringstream in(strText);
    for (std::string strLine; std::getline(in, strLine);) {
        const std::string str = Trim(strLine);
        if (str.empty() || str[0] == ';') continue;
        if (str[0] == '[') {
            const size_t iEnd = str.find(']');
            sections.push_back({Trim(str.substr(1, iEnd == std::string::npos ? std::string::npos : iEnd - 1)), {}});
        } else if (!sections.empty()) {
            const size_t iEq = str.find('=');
            if (iEq != std::string::npos)
                sections.back().keys.emplace_back(Trim(str.substr(0, iEq)), Trim(str.substr(iEq + 1)));
        }
    }
    return sections;
}

// The text between the markers of the generated XAML's panel style that names its image:
// after "TargetType=\"ry:RyPanel\"", before "</Style>", after "RyImageSource\" Value=\"", up
// to the next double quote. "" when any of them is missing.
std::string IconOfXaml(const std::string& strXaml)
{
    size_t i = strXaml.find("TargetType=\"ry:RyPanel\"");
    if (i == std::string::npos) return "";
    std::string str = strXaml.substr(i);
    i = str.find("</Style>");
    if (i == std::string::npos) return "";
    str.resize(i);
    static const std::string kValue = "RyImageSource\" Value=\"";
    i = str.find(kValue);
    if (i == std::string::npos) return "";
    str = str.substr(i + kValue.size());
    i = str.find('"');
    if (i == std::string::npos) return "";
    return str.substr(0, i);
}
} // namespace

RyBuildProjectCSharp::RyBuildProjectCSharp(Ry32WinCMake* pMake, JnBuild* pEntry, int)
{
    m_pMake = pMake;
    m_pEntry = pEntry;
    if (pEntry) InitFromRequest();
    SetDefaultTemplateDir();
    SetModelName();
    const std::string strModel = m_strModelName.str();
    m_strCodeLibraryName = Option("DefaultCodeLibraryName", strModel.c_str());
    m_strDefaultNamespace = Option("DefaultPackage", strModel.c_str());
    m_strApplicationIcon = Option("ApplicationIcon", "Images/Tarnapp.ico");
    m_strPlatformTarget = Option("PlatformTarget", "x86");
    m_fSplashScreen = Option("UseSplashScreen", "0") == "1";
    m_strSplashScreenFile = Option("SplashScreenFile", "");
    m_strReferencedAssemblyFolder = Option("ReferencedAssemblyFolder", "");
    m_strResourceDictionaryExtension = Option("ResourceDictionaryExtension", "US1");
    m_strReferences = Option("AdditionalReferences", "");
    // The icon the generated XAML's panel style names: the source "<name>.xaml.cs" without
    // its ".cs".
    const std::string strSource = pEntry ? pEntry->rkGetSourceFile().Path() : "";
    std::string strXaml;
    if (strSource.size() > 3 && fReadWhole(strSource.substr(0, strSource.size() - 3), strXaml)) {
        const std::string strIcon = IconOfXaml(strXaml);
        if (!strIcon.empty()) m_strApplicationIcon = ("Images/" + strIcon).c_str();
    }
    if (m_strApplicationIcon.IsEmpty()) m_strApplicationIcon = "Images/Tarnapp.ico";
    JnObj* pObj = pEntry ? pEntry->pobjGetObject() : nullptr;
    if (pObj)
        RyFncPackage(pObj).GetPackageName(m_strNamespace);
    else
        m_strNamespace = m_strDefaultNamespace;
    m_strPlatform = sGenPlaceLanguage(kGenGroupCSharp).c_str();
    m_strProjectFile = (strModel + ".csproj").c_str();
    if (!pEntry) {
        m_strFileName = m_strCodeLibraryName;
        m_strDesignName = strModel.c_str();
    }
    m_fUsesOracle = 0;
    m_fOk = 1;
}

RyString RyBuildProjectCSharp::sGetFunctionSourceDir() { return RyString(sGenSourceDir(kGenGroupCSharp)); }

RyString RyBuildProjectCSharp::sGetAssemblyReferences()
{
    std::vector<std::string> names;
    if (!m_strReferencedAssemblyFolder.IsEmpty()) {
        FindFilesRecursively find;
        find.fSetRoot(sResolveBuildFolder(m_strReferencedAssemblyFolder.c_str()), false);
        find.fFind("*.dll", true, false);
        for (const FoundEntry& e : find.entries) names.push_back(e.sPath.substr(e.sPath.find_last_of('/') + 1));
    }
    const std::string& strList = m_strReferences.str();
    for (size_t iFrom = 0; iFrom <= strList.size();) {
        size_t i = strList.find(';', iFrom);
        if (i == std::string::npos) i = strList.size();
        const std::string strName = strList.substr(iFrom, i - iFrom);
        if (!strName.empty()) names.push_back(strName);
        iFrom = i + 1;
    }
    std::string str;
    for (const std::string& strName : names)
        str += "    <Reference Include=\"" + Esc(strName.c_str()) +
               "\">\n      <SpecificVersion>False</SpecificVersion>\n      <Private>True</Private>\n    </Reference>\n";
    return RyString(str);
}

RyString RyBuildProjectCSharp::sGetActiveXReferences()
{
    const std::string strPath = sGetFunctionSourceDir().str() + "/Src/" + m_strModelName.str() + ".ryax.ref";
    if (!fIsFile(strPath)) return RyString();
    // Read whole: a list cut at a buffer's end would drop references. An unreadable file
    // lists none.
    std::string strText;
    if (!fReadWhole(strPath, strText)) strText.clear();
    std::string str = "  <ItemGroup>\n"
                      "    <COMReference Include=\"stdole\">\n"
                      "      <Guid>{00020430-0000-0000-C000-000000000046}</Guid>\n"
                      "      <VersionMajor>2</VersionMajor>\n"
                      "      <VersionMinor>0</VersionMinor>\n"
                      "      <Lcid>0</Lcid>\n"
                      "      <WrapperTool>primary</WrapperTool>\n"
                      "      <Isolated>False</Isolated>\n"
                      "      <EmbedInteropTypes>False</EmbedInteropTypes>\n"
                      "    </COMReference>\n";
    std::unordered_set<std::string> written;
    for (const IniSection& section : ReadIniSections(strText)) {
        const std::string strId = section.Value("TypeLibId");
        if (written.count(strId)) continue;
        const std::string strName = section.Value("TypeLibName");
        if (strName.empty() || RyStrCmpI(strName.c_str(), "Not Found") == 0) continue;
        const std::string strFields =
            "      <Guid>" + Esc(strId.c_str()) + "</Guid>\n      <VersionMajor>" +
            Esc(section.Value("VersionMajor").c_str()) + "</VersionMajor>\n      <VersionMinor>" +
            Esc(section.Value("VersionMinor").c_str()) + "</VersionMinor>\n      <Lcid>0</Lcid>\n";
        str += "    <COMReference Include=\"Ax" + Esc(strName.c_str()) + "\">\n" + strFields +
               "      <WrapperTool>aximp</WrapperTool>\n      <Isolated>False</Isolated>\n    </COMReference>\n";
        str += "    <COMReference Include=\"" + Esc(strName.c_str()) + "\">\n" + strFields +
               "      <WrapperTool>tlbimp</WrapperTool>\n      <Isolated>False</Isolated>\n"
               "      <EmbedInteropTypes>False</EmbedInteropTypes>\n    </COMReference>\n";
        written.insert(strId);
    }
    str += "  </ItemGroup>\n";
    return RyString(str);
}

void RyBuildProjectCSharp::FillPlaceholders(std::string& strText)
{
    std::string strLibrary = m_strCodeLibraryName.str();
    for (char& c : strLibrary)
        if (c == ' ') c = '_';
    ReplaceAll(strText, "<<<DEFAULTCODELIBRARY>>>", Esc(strLibrary.c_str()));
    ReplaceAll(strText, "<<<DEFAULTNAMESPACE>>>", Esc(m_strDefaultNamespace));
    ReplaceAll(strText, "<<<RYTARNLIBDIR>>>", Esc(m_strTemplateDir));
    ReplaceAll(strText, "<<<FNCNAMESPACE>>>", Esc(m_strNamespace));
    ReplaceAll(strText, "<<<ApplicationIcon>>>", Esc(m_strApplicationIcon));
    ReplaceAll(strText, "<<<PlatformTarget>>>", Esc(m_strPlatformTarget));
    ReplaceAll(strText, "<<<SplashScreen>>>",
               m_fSplashScreen && !m_strSplashScreenFile.IsEmpty()
                   ? "<SplashScreen Include=\"" + Esc(m_strSplashScreenFile) + "\" />"
                   : std::string());
    ReplaceAll(strText, "<<<RESOURCEDICTIONARYEXTENSION>>>", Esc(m_strResourceDictionaryExtension));
    ReplaceAll(strText, "<<<REFLIBS>>>", sGetAssemblyReferences().str());
    ReplaceAll(strText, "<<<ACTIVEXREFS>>>", sGetActiveXReferences().str());
    ReplaceAll(strText, "<<<CODEPAGE>>>", std::to_string(kAnsiCodePage));
    // The C# target folder, whether or not a make asks: the code library has none.
    const std::string strSource = pszGetBuildOption(sGenFncSection(kGenGroupCSharp).c_str(), "sourcedir", "").str();
    const std::string strTarget =
        pszGetBuildOption(sGenFncSection(kGenGroupCSharp).c_str(), "32targetdir", strSource.c_str()).str();
    ReplaceAll(
        strText, "<<<OBJTGTDIR>>>",
        Esc(RyString(strTarget.empty() ? sGetFunctionSourceDir().str() : sResolveBuildFolder(strTarget.c_str()))));
    RyBuildProject::FillPlaceholders(strText);
}

RyString RyBuildProjectCSharp::sGetExeSolutionEntry(int fXbap)
{
    const std::string strWord = fXbap ? "xbap" : "exe";
    return RyString(std::string("Project(\"") + kCSharpProjectType + "\") = \"" + m_strFileName.str() + "." + strWord +
                    "\", \"" + m_strFileName.str() + "." + strWord + ".csproj\", \"{" + m_strGuid.str() +
                    "}\"\r\nEndProject\r\n");
}

RyString RyBuildProjectCSharp::sGetSolutionEntry()
{
    return RyString(std::string("Project(\"") + kCSharpProjectType + "\") = \"" + m_strDesignName.str() + "\", \"" +
                    m_strDesignName.str() + ".csproj\", \"{" + m_strGuid.str() + "}\"\r\nEndProject\r\n");
}

RyString RyBuildProjectCSharp::sGetSolutionConfigurations(int)
{
    const std::string g = "\t\t{" + m_strGuid.str() + "}.";
    return RyString(
        g + "Debug|Any CPU.ActiveCfg = Debug|Any CPU\r\n" + g + "Debug|Any CPU.Build.0 = Debug|Any CPU\r\n" + g +
        "Release|Any CPU.ActiveCfg = Release|Any CPU\r\n" + g + "Release|Any CPU.Build.0 = Release|Any CPU\r\n\t");
}

int RyBuildProjectCSharp::fWriteApplicationFile(const char* pszFile, const char* pszFolder)
{
    const std::string strFile = pszFile ? pszFile : "";
    std::string strFolder = sGetFunctionSourceDir().str() + "/Src/";
    if (pszFolder && *pszFolder) {
        strFolder += std::string(pszFolder) + "/";
        std::error_code ec;
        fs::create_directories(strFolder, ec);
    }
    const std::string strBare =
        strFile.size() >= 5 && RyStrNCmpI(strFile.c_str(), "xbap", 4) == 0 ? strFile.substr(5) : strFile;
    const std::string strTarget = strFolder + m_strFileName.str() + "." + strBare;
    if (strFile == "App.xaml") {
        if (fs::exists(strTarget)) return 1;
        FindFilesRecursively find;
        find.fSetRoot(m_strTemplateDir.str() + "/Templates/cs", false);
        find.fFind("Bootstrap.App.xaml.*.tml", true, false);
        for (const FoundEntry& e : find.entries) {
            std::string strTemplate;
            if (fReadWhole(e.sPath, strTemplate))
                m_strControlTemplates = (m_strControlTemplates.str() + Lf(strTemplate) + "\n").c_str();
        }
    }
    // A missing template writes nothing: the file appears whole or not at all.
    std::string strText;
    if (!fReadWhole(m_strTemplateDir.str() + "/Bootstrap." + strFile + ".tml", strText)) return 0;
    strText = Lf(strText);
    FillPlaceholders(strText);
    ReplaceAll(strText, "<<<CONTROL_TEMPLATES>>>", m_strControlTemplates.str());
    ReplaceAll(strText, "<<<ApplicationIcon>>>", Esc(m_strApplicationIcon));
    return fRyWriteWholeFile(strTarget, RyTextWithPathsToUtf8(Crlf(strText))) ? 1 : 0;
}

int RyBuildProjectCSharp::fCopyExeConfig()
{
    const std::string strTarget = sGetFunctionSourceDir().str() + "/Src/" + m_strFileName.str() + ".exe.config";
    if (fs::exists(strTarget)) return 1;
    const std::string strData = sCommonAppDataTarnDir();
    if (strData.empty()) return 0;
    const std::string strSource = strData + "ry.Net/" + (m_pMake && m_pMake->fIsDebug() ? "Debug" : "Release") +
                                  "/TarnRuntimeLauncher.exe.config";
    std::string strText;
    if (!fIsFile(strSource) || !fReadWhole(strSource, strText)) return 0;
    return fRyWriteWholeFile(strTarget, strText) ? 1 : 0;
}

int RyBuildProjectCSharp::fCopyImage(const char* pszName)
{
    const std::string strFolder = sGetFunctionSourceDir().str() + "/Src/Images";
    std::error_code ec;
    fs::create_directories(strFolder, ec);
    const std::string strTarget = strFolder + "/" + (pszName ? pszName : "");
    if (fs::exists(strTarget)) return 1;
    const std::string strData = sCommonAppDataTarnDir();
    if (strData.empty()) return 0;
    std::string strBytes;
    if (!fIsFile(strData + "Bmp3/" + pszName) || !fReadWhole(strData + "Bmp3/" + pszName, strBytes)) return 0;
    return fRyWriteWholeFile(strTarget, strBytes) ? 1 : 0;
}

// ---- the resource dictionary ----

RyBuildProjectCSharpResourceDictionary::RyBuildProjectCSharpResourceDictionary(Ry32WinCMake* pMake, JnBuild* pEntry,
                                                                               int fChain)
    : RyBuildProjectCSharp(pMake, pEntry, fChain)
{
    m_strProjectFile = (m_strModelName.str() + "." + m_strResourceDictionaryExtension.str() + ".csproj").c_str();
}

RyString RyBuildProjectCSharpResourceDictionary::sGetProjectFolder()
{
    return RyString(sGetFunctionSourceDir().str() + "/ResourceDictionary/" + m_strResourceDictionaryExtension.str() +
                    "/");
}

int RyBuildProjectCSharpResourceDictionary::fWriteProjectFile()
{
    std::error_code ec;
    if (!fs::is_directory(sGetProjectFolder().str(), ec)) {
        m_fUnwritten = 1;
        return 0;
    }
    return RyBuildProjectCSharp::fWriteProjectFile();
}

RyString RyBuildProjectCSharpResourceDictionary::sGetSolutionEntry()
{
    const std::string strExt = m_strResourceDictionaryExtension.str();
    return RyString(std::string("Project(\"") + kCSharpProjectType + "\") = \"" + m_strDesignName.str() + "." + strExt +
                    "\", \"../ResourceDictionary/" + strExt + "/" + m_strDesignName.str() + "." + strExt +
                    ".csproj\", \"{" + m_strGuid.str() + "}\"\r\nEndProject\r\n");
}

// ---- the executable and the browser application ----

RyBuildProjectCSharpExe::RyBuildProjectCSharpExe(Ry32WinCMake* pMake, JnBuild* pEntry, int)
    : RyBuildProjectCSharpExe(pMake, pEntry, "exe")
{
}

RyBuildProjectCSharpExe::RyBuildProjectCSharpExe(Ry32WinCMake* pMake, JnBuild* pEntry, const char* pszKind)
    : RyBuildProjectCSharp(pMake, pEntry, 0)
{
    m_strProjectFile = (m_strFileName.str() + "." + pszKind + ".csproj").c_str();
    m_strDesignName = (m_strDesignName.str() + " Exe").c_str();
}

void RyBuildProjectCSharpExe::CopyApplicationFiles()
{
    fCopyImage("Tarnapp.ico");
    fCopyExeConfig();
    fWriteApplicationFile("App.xaml", nullptr);
    fWriteApplicationFile("App.xaml.cs", nullptr);
    for (const char* psz :
         {"AssemblyInfo.cs", "Resources.Designer.cs", "Resources.resx", "Settings.Designer.cs", "Settings.settings"})
        fWriteApplicationFile(psz, "Properties");
}

RyBuildProjectCSharpXbap::RyBuildProjectCSharpXbap(Ry32WinCMake* pMake, JnBuild* pEntry, int)
    : RyBuildProjectCSharpExe(pMake, pEntry, "xbap")
{
    m_strDesignName = (m_strDesignName.str() + " Xbap").c_str();
}

void RyBuildProjectCSharpXbap::CopyApplicationFiles()
{
    fCopyImage("Tarnapp.ico");
    fCopyExeConfig();
    for (const char* psz : {"xbap.App.xaml", "xbap.App.xaml.cs", "xbap.TopPage.xaml", "xbap.TopPage.xaml.cs"})
        fWriteApplicationFile(psz, nullptr);
    for (const char* psz : {"xbap.AssemblyInfo.cs", "xbap.Resources.Designer.cs", "xbap.Resources.resx",
                            "xbap.Settings.Designer.cs", "xbap.Settings.settings", "xbap.app.manifest"})
        fWriteApplicationFile(psz, "Properties");
}

void WriteCSharpLibraryProjects(std::string& strEntries, std::string& strConfigurations, std::string& strTemplateDir)
{
    RyBuildProjectCSharp project(nullptr, nullptr, 0);
    project.fWriteChain();
    strEntries = project.sGetSolutionEntry().str();
    strConfigurations = project.sGetSolutionConfigurations(0).str();
    const std::string strPath = project.sGetTemplatePath().str();
    strTemplateDir = strPath.substr(0, strPath.size() - project.sGetTemplateName().str().size());
    if (Option("GenerateResourceDictionary", "0") == "1") {
        RyBuildProjectCSharpResourceDictionary dictionary(nullptr, nullptr, 0);
        if (dictionary.fWriteChain()) {
            strEntries += dictionary.sGetSolutionEntry().str();
            strConfigurations += dictionary.sGetSolutionConfigurations(0).str();
        }
    }
}
