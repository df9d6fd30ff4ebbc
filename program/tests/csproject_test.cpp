// The C# build projects from the installed templates: the code library's, the resource
// dictionary's, an executable's and a browser application's project files and solution texts,
// their references, and the application files beside the generated sources, judged by xmllint
// and the C# compiler.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/build/buildevt.h"
#include "program/gen/csharpgen/rycsproject.h"
#include "program/tests/cssyntax.h"

#include "platform/ryutil/ryprogdir.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    // Steps over the whole match, so matches do not overlap: "aa" is counted once in "aaa". The
    // part must not be empty, as an empty one is found everywhere and the position would not move
    // on.
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

std::string Lint(const std::string& strPath)
{
    // The shell echoes "ok" only when xmllint succeeds, and the error channel is joined to the
    // output. A result of exactly "ok\n" therefore means a well-formed file without any message,
    // and anything else shows the reason in the failed comparison.
    return TarnCommandOutput("xmllint --noout '" + strPath + "' 2>&1 && echo ok");
}
} // namespace

class CSharpProjectTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        if (HasFatalFailure()) return;
        WriteBuild("");
    }
    void WriteBuild(const std::string& strOptions)
    {
        // The text ends inside the [CSharp build] section, so the options passed in become keys of
        // that section. An empty string leaves the section without keys.
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\n[Name allocation]\nEnabled=0\n"
                       "[C#Function]\nsourcedir=src/csharp\nsourceext=cs\nCSharpobj=1\n[CSharp build]\n" +
                           strOptions);
        ReleaseBuildOptions();
        // Tests put files straight into this folder, and writing a file does not make its folder
        // here; hence it is created along with the options.
        fs::create_directories(Src());
    }
    std::string Source() const { return fs::path(m_strModel).parent_path().string() + "/src/csharp"; }
    std::string Src() const { return Source() + "/Src"; }
    // A C# function's request, without a list entry.
    std::unique_ptr<JnBuild> Request(const char* pszFile, const char* pszObject)
    {
        JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "C#");
        // A function that returns a value cannot use a fatal assertion, so the failure is recorded
        // here and null goes back. The callers stop on it with their own ASSERT_TRUE.
        EXPECT_NE(pImpl, nullptr);
        if (!pImpl) return nullptr;
        std::string strFile = pszFile, strImpl;
        return std::make_unique<JnBuild>(pImpl, pk_TYPE_Function, strFile.data(), strImpl.data(), pszObject, 0, 1, 0);
    }
};

TEST_F(CSharpProjectTest, TheCodeLibraryIsNamedByTheModelAndEntersTheSolutionSo)
{
    WriteBuild("DefaultCodeLibraryName=My Lib\n");
    RyBuildProjectCSharp project(nullptr, nullptr, 0);
    // Two names are kept apart: the design name, the project file and the namespace come from the
    // model, while the file name of the library comes from the build option. Without the option
    // set above, the two could not be told apart by this test.
    EXPECT_EQ(project.sGetDesignName().str(), "orders");
    EXPECT_EQ(project.sGetFileName().str(), "My Lib");
    EXPECT_EQ(project.sGetProjectFilePath().str(), Src() + "/orders.csproj");
    EXPECT_EQ(project.sGetNamespace().str(), "orders");
    ASSERT_EQ(project.fWriteChain(), 1);
    const std::string strGuid = project.sGetGuid().str();
    EXPECT_EQ(project.sGetSolutionEntry().str(), "Project(\"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}\") = \"orders\", "
                                                 "\"orders.csproj\", \"{" +
                                                     strGuid + "}\"\r\nEndProject\r\n");
    // Each of the four configuration lines starts with two tabs and the project's GUID. The text
    // ends with a single tab after its last line end, so whatever follows it in the solution
    // starts already indented.
    const std::string g = "\t\t{" + strGuid + "}.";
    EXPECT_EQ(project.sGetSolutionConfigurations(0).str(), g + "Debug|Any CPU.ActiveCfg = Debug|Any CPU\r\n" + g +
                                                               "Debug|Any CPU.Build.0 = Debug|Any CPU\r\n" + g +
                                                               "Release|Any CPU.ActiveCfg = Release|Any CPU\r\n" + g +
                                                               "Release|Any CPU.Build.0 = Release|Any CPU\r\n\t");
    const std::string strProject = ReadFileBytes(project.sGetProjectFilePath().str());
    // Blanks of the library's name become "_"; the lines end CR LF.
    EXPECT_EQ(iCount(strProject, "Assembly=\"My_Lib\""), 1) << strProject;
    EXPECT_EQ(iCount(strProject, "<Output Name=\"My_Lib.dll\"/>\r\n"), 1) << strProject;
    EXPECT_EQ(iCount(strProject, "CodePage=\"1252\""), 1);
    // The file is checked for "<<<" apart from xmllint, so that a failure prints the whole project
    // text and not just a parser message.
    EXPECT_EQ(iCount(strProject, "<<<"), 0) << strProject;
    // Each CR LF contains one LF, so equal counts mean that no line ends in a bare LF.
    EXPECT_EQ(iCount(strProject, "\n"), iCount(strProject, "\r\n"));
    EXPECT_EQ(Lint(project.sGetProjectFilePath().str()), "ok\n");
}

TEST_F(CSharpProjectTest, ExecutablesAndBrowserApplicationsTakeTheRequestsNames)
{
    auto pRequest = Request("QuoteOrder", "Quote Order");
    ASSERT_TRUE(pRequest);
    // Both projects are made from one request and live in one folder, so their file names have to
    // differ: the ".exe" and ".xbap" before ".csproj" keep one from overwriting the other.
    RyBuildProjectCSharpExe exe(nullptr, pRequest.get(), 0);
    RyBuildProjectCSharpXbap xbap(nullptr, pRequest.get(), 0);
    EXPECT_EQ(exe.sGetProjectFile().str(), "QuoteOrder.exe.csproj");
    EXPECT_EQ(xbap.sGetProjectFile().str(), "QuoteOrder.xbap.csproj");
    // The design name is built from the object's name, blank included, and not from the file name
    // "QuoteOrder". The browser application adds its own ending to that of the executable.
    EXPECT_EQ(exe.sGetDesignName().str(), "Quote Order Exe");
    EXPECT_EQ(xbap.sGetDesignName().str(), "Quote Order Exe Xbap");
    EXPECT_EQ(exe.sGetTargetExtension().str(), ".EXE");
    // The solution lists the project by its file name without ".csproj", here "QuoteOrder.exe",
    // and not by the design name "Quote Order Exe".
    EXPECT_EQ(exe.sGetExeSolutionEntry(0).str(), "Project(\"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}\") = "
                                                 "\"QuoteOrder.exe\", \"QuoteOrder.exe.csproj\", \"{" +
                                                     exe.sGetGuid().str() + "}\"\r\nEndProject\r\n");
    EXPECT_EQ(xbap.sGetExeSolutionEntry(1).str(), "Project(\"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}\") = "
                                                  "\"QuoteOrder.xbap\", \"QuoteOrder.xbap.csproj\", \"{" +
                                                      xbap.sGetGuid().str() + "}\"\r\nEndProject\r\n");
    // The casts give the list one element type; pointers to two different classes could not form
    // it.
    for (RyBuildProjectCSharp* p :
         {static_cast<RyBuildProjectCSharp*>(&exe), static_cast<RyBuildProjectCSharp*>(&xbap)}) {
        SCOPED_TRACE(p->sGetProjectFile().str());
        ASSERT_EQ(p->fWriteChain(), 1);
        EXPECT_EQ(Lint(p->sGetProjectFilePath().str()), "ok\n");
    }
}

TEST_F(CSharpProjectTest, EveryValueIsEscapedSoMarkupInNamesKeepsTheProjectsWellFormed)
{
    const std::string strRefs = m_dir.File("refs & <dlls>");
    fs::create_directories(strRefs);
    // "B&B.dll" sorts before "a.dll" because capitals come first in byte order, so the expected
    // list below would notice a comparison without case.
    WriteFileBytes(strRefs + "/B&B.dll", "");
    WriteFileBytes(strRefs + "/a.dll", "");
    WriteFileBytes(strRefs + "/notes.txt", "");
    // Each option carries a character that means something in XML and reaches the projects by a
    // different way: attribute values, element text, a path or a list. The doubled semicolon adds
    // an empty reference name, which has to vanish.
    WriteBuild("DefaultCodeLibraryName=L<&>\"'\nDefaultPackage=P&Q\nApplicationIcon=Images/<i>.ico\n"
               "ReferencedAssemblyFolder=" +
               strRefs +
               "\nAdditionalReferences=System.Xml;;X&Y\n"
               "UseSplashScreen=1\nSplashScreenFile=s&p.png\nPlatformTarget=x<86\n");
    WriteFileBytes(Src() + "/orders.ryax.ref",
                   "[One]\nTypeLibId={1}\nTypeLibName=A&B\nVersionMajor=1\nVersionMinor=<0>\n");
    auto pRequest = Request("AB", "A & <B>");
    ASSERT_TRUE(pRequest);
    std::vector<std::unique_ptr<RyBuildProjectCSharp>> projects;
    projects.push_back(std::make_unique<RyBuildProjectCSharp>(nullptr, nullptr, 0));
    projects.push_back(std::make_unique<RyBuildProjectCSharpExe>(nullptr, pRequest.get(), 0));
    projects.push_back(std::make_unique<RyBuildProjectCSharpXbap>(nullptr, pRequest.get(), 0));
    // The resource dictionary project is written only when its folder exists, so the folder has to
    // be there before fWriteChain is called in the loop below.
    fs::create_directories(Source() + "/ResourceDictionary/US1");
    projects.push_back(std::make_unique<RyBuildProjectCSharpResourceDictionary>(nullptr, nullptr, 0));
    for (auto& p : projects) {
        SCOPED_TRACE(p->sGetProjectFile().str());
        ASSERT_EQ(p->fWriteChain(), 1);
        EXPECT_EQ(Lint(p->sGetProjectFilePath().str()), "ok\n");
    }
    const std::string strLibrary = ReadFileBytes(projects[0]->sGetProjectFilePath().str());
    // The folder's assemblies by name, in name order, then the additional ones; empty names
    // and other files are left out.
    const std::regex kReference("<Reference Include=\"([^\"]*)\">");
    // The expression takes the attribute as it stands in the file, without undoing the escapes.
    // The expected names are therefore the escaped ones, such as "X&amp;Y" for "X&Y".
    std::vector<std::string> references;
    for (std::sregex_iterator it(strLibrary.begin(), strLibrary.end(), kReference), end; it != end; ++it)
        references.push_back((*it)[1]);
    EXPECT_EQ(references, (std::vector<std::string>{"B&amp;B.dll", "a.dll", "System.Xml", "X&amp;Y"}));
    // A type library named "A&B" gets a second reference with "Ax" in front; the prefix is joined
    // to the name and the ampersand is still escaped just once.
    EXPECT_EQ(iCount(strLibrary, "<COMReference Include=\"AxA&amp;B\">"), 1) << strLibrary;
    const std::string strExe = ReadFileBytes(projects[1]->sGetProjectFilePath().str());
    EXPECT_EQ(iCount(strExe, "<SplashScreen Include=\"s&amp;p.png\" />"), 1) << strExe;
    // In the design name the ampersand itself is replaced, and only the angle brackets are
    // escaped: "A & <B>" becomes "A _ <B>", gets " Exe" added, and is then written with &lt; and
    // &gt;.
    EXPECT_EQ(iCount(strExe, "Name=\"A _ &lt;B&gt; Exe\""), 1) << strExe;
}

TEST_F(CSharpProjectTest, ActiveXReferencesAreWrittenOncePerTypeLibraryAndNeverForOneNotFound)
{
    struct Case {
        const char* pszWhat;
        const char* pszFile;
        std::vector<std::string> included;
    };
    // Where the file exists, "stdole" leads the list, and each library adds its name with "Ax" in
    // front and then the bare name. In the second case "not FOUND" is skipped whatever its case,
    // section B is skipped for want of a name, and the small-letter keys of C are read like the
    // others.
    const Case cases[] = {
        {"one type library in two sections",
         "[Grid]\nTypeLibId={AAAA}\nTypeLibName=GridLib\nVersionMajor=1\nVersionMinor=2\n"
         "[Grid again]\nTypeLibId={AAAA}\nTypeLibName=GridLib\nVersionMajor=1\nVersionMinor=2\n",
         {"stdole", "AxGridLib", "GridLib"}},
        {"not found, in any case, and no name",
         "[A]\nTypeLibId={A}\nTypeLibName=not FOUND\n[B]\nTypeLibId={B}\n[C]\ntypelibid={C}\ntypelibname=Chart\n",
         {"stdole", "AxChart", "Chart"}},
        {"no file", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Takes away the file of the previous pass, so that the case without a file really has
        // none. Removing a file that is not there is no error, which the first pass relies on.
        fs::remove(Src() + "/orders.ryax.ref");
        if (c.pszFile) WriteFileBytes(Src() + "/orders.ryax.ref", c.pszFile);
        RyBuildProjectCSharp project(nullptr, nullptr, 0);
        const std::string str = project.sGetActiveXReferences().str();
        const std::regex kInclude("<COMReference Include=\"([^\"]*)\">");
        std::vector<std::string> included;
        for (std::sregex_iterator it(str.begin(), str.end(), kInclude), end; it != end; ++it)
            included.push_back((*it)[1]);
        EXPECT_EQ(included, c.included) << str;
        if (c.pszFile) {
            // Searching backwards from position 0 can match only at the start, so this tests the
            // beginning of the text. The 15 below is the length of the closing line with its LF.
            EXPECT_EQ(str.rfind("  <ItemGroup>\n", 0), 0u);
            EXPECT_EQ(str.substr(str.size() - 15), "  </ItemGroup>\n");
        }
    }
}

TEST_F(CSharpProjectTest, WithoutReferencesTheReferenceListIsEmpty)
{
    RyBuildProjectCSharp project(nullptr, nullptr, 0);
    EXPECT_EQ(project.sGetAssemblyReferences().str(), "");
    WriteBuild("AdditionalReferences=System.Data\n");
    // A second project is made after the options were rewritten, so its list comes from the new
    // build file.
    RyBuildProjectCSharp with(nullptr, nullptr, 0);
    // The lines of this text end in a bare LF, unlike those of the solution entries, which carry
    // CR LF.
    EXPECT_EQ(with.sGetAssemblyReferences().str(), "    <Reference Include=\"System.Data\">\n      <SpecificVersion>"
                                                   "False</SpecificVersion>\n      <Private>True</Private>\n    "
                                                   "</Reference>\n");
}

TEST_F(CSharpProjectTest, AMissingTemplateOrResourceDictionaryFolderWritesNothing)
{
    RyBuildProjectCSharp library(nullptr, nullptr, 0);
    TempDir empty;
    // Points this one project at a folder without templates. The write then has to answer 0, keep
    // the project marked as unwritten and leave no file behind, not even an empty one.
    library.SetTemplateDir(empty.path().c_str());
    EXPECT_EQ(library.fWriteChain(), 0);
    EXPECT_EQ(library.fIsUnwritten(), 1);
    EXPECT_FALSE(fs::exists(library.sGetProjectFilePath().str()));
    RyBuildProjectCSharpResourceDictionary dictionary(nullptr, nullptr, 0);
    EXPECT_EQ(dictionary.sGetProjectFilePath().str(), Source() + "/ResourceDictionary/US1/orders.US1.csproj");
    // The folder was not created here, in contrast to the escaping test; the project must neither
    // write nor make the folder itself.
    EXPECT_EQ(dictionary.fWriteChain(), 0);
    EXPECT_FALSE(fs::exists(Source() + "/ResourceDictionary"));
    // The entry can be asked for although nothing was written. Its path is relative to Src, where
    // the library's project lies, so it climbs one level to reach the dictionary's folder.
    EXPECT_EQ(dictionary.sGetSolutionEntry().str(),
              "Project(\"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}\") = \"orders.US1\", "
              "\"../ResourceDictionary/US1/orders.US1.csproj\", \"{" +
                  dictionary.sGetGuid().str() + "}\"\r\nEndProject\r\n");
}

TEST_F(CSharpProjectTest, AnExecutablesApplicationXamlIsKeptWhileTheBrowserApplicationsIsRewritten)
{
    auto pRequest = Request("QuoteOrder", "Quote Order");
    ASSERT_TRUE(pRequest);
    WriteFileBytes(Src() + "/QuoteOrder.App.xaml", "mine");
    RyBuildProjectCSharpExe exe(nullptr, pRequest.get(), 0);
    exe.CopyApplicationFiles();
    EXPECT_EQ(ReadFileBytes(Src() + "/QuoteOrder.App.xaml"), "mine");
    // Its other files are written; the kept App.xaml takes no control templates.
    for (const char* psz : {"QuoteOrder.App.xaml.cs", "Properties/QuoteOrder.AssemblyInfo.cs",
                            "Properties/QuoteOrder.Resources.Designer.cs", "Properties/QuoteOrder.Resources.resx",
                            "Properties/QuoteOrder.Settings.Designer.cs", "Properties/QuoteOrder.Settings.settings"})
        EXPECT_TRUE(fs::exists(Src() + "/" + psz)) << psz;
    EXPECT_TRUE(exe.sGetControlTemplates().IsEmpty());
    // The executable has just written this file, so it is overwritten with a mark; otherwise the
    // test could not see whether the browser application writes it again.
    WriteFileBytes(Src() + "/QuoteOrder.App.xaml.cs", "mine");
    // Made from the same request, so it works on the same App.xaml and App.xaml.cs as the
    // executable before it. Both have to lose their mark.
    RyBuildProjectCSharpXbap xbap(nullptr, pRequest.get(), 0);
    xbap.CopyApplicationFiles();
    const std::string strApp = ReadFileBytes(Src() + "/QuoteOrder.App.xaml");
    EXPECT_NE(strApp, "mine");
    EXPECT_EQ(iCount(strApp, "StartupUri=\"QuoteOrder.TopPage.xaml\""), 1) << strApp;
    EXPECT_NE(ReadFileBytes(Src() + "/QuoteOrder.App.xaml.cs"), "mine");
    EXPECT_TRUE(fs::exists(Src() + "/Properties/QuoteOrder.app.manifest"));
    for (const char* psz : {"QuoteOrder.App.xaml", "QuoteOrder.TopPage.xaml", "Properties/QuoteOrder.Resources.resx",
                            "Properties/QuoteOrder.Settings.settings", "Properties/QuoteOrder.app.manifest"})
        EXPECT_EQ(Lint(Src() + "/" + psz), "ok\n") << psz;
}

TEST_F(CSharpProjectTest, AFreshExecutablesApplicationTakesTheControlTemplatesAndCompiles)
{
    WriteBuild("DefaultPackage=Orders.Client\nApplicationIcon=Images/quote.ico\n");
    auto pRequest = Request("QuoteOrder", "Quote Order");
    ASSERT_TRUE(pRequest);
    RyBuildProjectCSharpExe exe(nullptr, pRequest.get(), 0);
    exe.CopyApplicationFiles();
    const std::string strApp = ReadFileBytes(Src() + "/QuoteOrder.App.xaml");
    // The control template's icon placeholder is filled too.
    EXPECT_EQ(iCount(strApp, "<Setter Property=\"RyImageSource\" Value=\"Images/quote.ico\"/>"), 1) << strApp;
    // The class name is the default package, a dot, and the request's file name with "_App" added.
    EXPECT_EQ(iCount(strApp, "x:Class=\"Orders.Client.QuoteOrder_App\""), 1) << strApp;
    EXPECT_EQ(Lint(Src() + "/QuoteOrder.App.xaml"), "ok\n");
    // Skips just the compilation: the checks above have already run and count without a compiler.
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    // The function class the application starts, as the generator writes it: inside the class
    // of its panel.
    const std::string strFunction = m_dir.File("QuoteOrder_RyPnl.xaml.cs");
    WriteFileBytes(strFunction,
                   "using RyRun.RyComms;\nnamespace Orders.Client {\npublic partial class QuoteOrder_RyPnl {\n"
                   "public sealed class QuoteOrder_RyFnc {\npublic QuoteOrder_RyFnc(RyCallMgr m) {}\n"
                   "public void RyRun() {}\n}\n}\n}\n");
    std::vector<std::string> files{Src() + "/QuoteOrder.App.xaml.cs", Src() + "/Properties/QuoteOrder.AssemblyInfo.cs",
                                   Src() + "/Properties/QuoteOrder.Resources.Designer.cs",
                                   Src() + "/Properties/QuoteOrder.Settings.Designer.cs"};
    // Without the function's class the application does not compile.
    EXPECT_FALSE(CheckCSharpSyntax(files).ok());
    files.push_back(strFunction);
    const CSharpSyntaxResult result = CheckCSharpSyntax(files);
    EXPECT_TRUE(result.ok()) << result.strOutput;
}
