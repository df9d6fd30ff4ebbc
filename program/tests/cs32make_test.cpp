// The local C# make: an executable or browser-application project for each C# function with a
// panel or a page, the model's executable solution from its template, and the C# builder run
// on a solution in a build output window, judged by mcs's output and the assemblies it writes.
#include "program/tests/programfixture.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/build/buildevt.h"
#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
#include "program/gen/csharpgen/ry32csmake.h"
#include "program/gen/csharpgen/rycsproject.h"
#include "program/tests/cssyntax.h"

#include "platform/ryutil/ryprogdir.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/main/ryshellbuild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Counts occurrences that do not overlap: after a hit the search goes on behind the whole part, so
// "aa" is found twice in "aaaa". strPart must not be empty, since the search would then never move
// forward.
int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

// The function class as a file of its own. Its namespace is the DefaultPackage that WriteBuild
// sets, and the tests store it under the matching folders Orders/Client.
constexpr char kFunction[] = "using RyRun.RyComms;\nnamespace Orders.Client {\npublic sealed class Quote_RyFnc {\n"
                             "    public Quote_RyFnc(RyCallMgr m) {}\n    public void RyRun() {}\n}\n}\n";
// A panel function's source holds the function class inside the panel's class.
constexpr char kPanelFunction[] =
    "using RyRun.RyComms;\nnamespace Orders.Client {\npublic partial class Quote_RyPnl {\n"
    "public sealed class Quote_RyFnc {\n    public Quote_RyFnc(RyCallMgr m) {}\n"
    "    public void RyRun() {}\n}\n}\n}\n";
} // namespace

// Runs the C# make and its builder on a temporary source folder named in the opened model's build
// file. WriteBuild chooses the folder, the tests put sources and solutions below Src(), and the
// results are read back from the window's text, the log and the files.
class CSharpMakeRunTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A failed ASSERT in the base SetUp ends that function alone, so without this check the
        // set-up would go on with a model that may not be open.
        if (HasFatalFailure()) return;
        ModelObjects::AllowEdits();
        WriteBuild(m_dir.File("src/csharp"));
    }
    // Writes the build file beside the model, under the model's name with the extension .bld.
    // strSource becomes the C# source folder, and strOptions is added at the end, so its lines
    // fall into the [CSharp build] section unless they open another one.
    void WriteBuild(const std::string& strSource, const std::string& strOptions = "")
    {
        // Set first, because Src() below is derived from it.
        m_strSource = strSource;
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=550\n[Name allocation]\nEnabled=0\n[C#Function]\nsourcedir=" + strSource +
                           "\nsourceext=cs\nCSharpobj=1\n[CSharp build]\nDefaultPackage=Orders.Client\n" + strOptions);
        // Comes after the write, so that options loaded earlier are not kept in place of the new
        // file's.
        ReleaseBuildOptions();
        fs::create_directories(Src());
    }
    // Solutions, projects and the log lie here. The assemblies do not: the tests look for them
    // beside this folder, in Bld/Release.
    std::string Src() const { return m_strSource + "/Src"; }
    // The code library's project and the model's solution holding it; the solution's path.
    std::string WriteLibrarySolution()
    {
        // No build request and no implementation are given: this project stands for the code
        // library, not for one function.
        RyBuildProjectCSharp library(nullptr, nullptr, 0);
        EXPECT_EQ(library.fWriteChain(), 1);
        const std::string strSolution = Src() + "/orders.sln";
        // A minimal solution: a header line, the library's own entry and an empty Global section.
        WriteFileBytes(strSolution, "Microsoft Visual Studio Solution File\r\n" + library.sGetSolutionEntry().str() +
                                        "Global\r\nEndGlobal\r\n");
        return strSolution;
    }
    // Runs the builder on the solution with the C# build's arguments in a window and waits;
    // the window's text.
    std::string Build(const std::string& strSolution)
    {
        // The paths' own double quotes escaped by the Windows rules, as the make does.
        auto Quoted = [](std::string str) {
            // Inserting the backslash moves the quote one place on, so the step is 2: for q" the
            // quote is found at 1, the backslash goes in there, the quote is now at 2 and the
            // search resumes at 3. A step of 1 would find the same quote again without end.
            for (size_t i = 0; (i = str.find('"', i)) != std::string::npos; i += 2) str.insert(i, "\\");
            return str;
        };
        // The Release configuration decides the folder Bld/Release that the tests look into, and
        // the logger's file is the orders.cs.log that they compare with the window's text.
        const std::string strArgs = "\"" + Quoted(strSolution) +
                                    "\" /p:Configuration=Release /l:FileLogger,Microsoft.Build.Engine;logfile=\"" +
                                    Quoted(Src() + "/orders.cs.log");
        auto* pWindow = new RyShellBuild(sCSharpBuilderPath().c_str(), strArgs.c_str(), m_strSource.c_str(), "", true);
        // The text is complete only when the builder has ended, so this is checked before the text
        // is read.
        EXPECT_TRUE(pWindow->IsFinished());
        return pWindow->GetOutputText().str();
    }

    // The root of the current build. WriteBuild sets it and Src() and Build() read it, so a second
    // WriteBuild moves everything that follows to the new folder.
    std::string m_strSource;
};

// With an empty request list fMake gives 0, yet the solution is still written and the builder
// still runs on it, so the 0 alone does not mean that nothing happened.
TEST_F(CSharpMakeRunTest, WithoutCSharpFunctionsTheEmptySolutionIsWrittenAndTheBuilderStarted)
{
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    Ry32CSharpMake make(1, 1, 0);
    // Without the wait the window's text and the log could be read while the builder is still
    // writing them.
    make.SetWaitForBuild(1);
    EXPECT_EQ(make.fMake({}, RyString(Src() + "/")), 0);
    const std::string strSolution = ReadFileBytes(Src() + "/orders.exe.sln");
    // Template markers start with "<<<", so a count of 0 shows that each one was replaced, even
    // where there was nothing to put in.
    EXPECT_EQ(iCount(strSolution, "<<<"), 0) << strSolution;
    EXPECT_EQ(iCount(strSolution, "Project("), 0);
    // Each "\r\n" holds one "\n", so equal counts mean that no line ends in a bare "\n".
    EXPECT_EQ(iCount(strSolution, "\n"), iCount(strSolution, "\r\n"));
    ASSERT_NE(make.pkGetBuildWindow(), nullptr);
    const std::string strOutput = make.pkGetBuildWindow()->GetOutputText().str();
    EXPECT_EQ(iCount(strOutput, "Build succeeded."), 1) << strOutput;
    EXPECT_EQ(iCount(ReadFileBytes(Src() + "/orders.cs.log"), "Build succeeded."), 1);
}

// Swaps the program folder for a temporary one with its own small template and calls
// fWriteSolution directly, so no compiler is needed.
TEST_F(CSharpMakeRunTest, ATemplateWithTwoEntryMarkersGetsTheEntriesTwice)
{
    // The program folder is shared by the whole process, so it is kept here and put back at the
    // end for the tests that follow.
    const std::string strProgramDir = RyGetProgramDir();
    TempDir program;
    fs::create_directories(program.File("LIB"));
    // The lines end in a bare "\n" on purpose, while the replacements below bring "\r\n". The
    // expected text has "\r\n" throughout, so the template's ends are converted and those of the
    // replacements are not doubled.
    WriteFileBytes(program.File("LIB/Bootstrap.exe.sln.tml"),
                   "A\n<<<PROJECT_ENTRIES>>>B\n<<<PROJECT_ENTRIES>>><<<PROJECT_CONFIGURATIONS>>>C\n");
    RySetProgramDir(program.path().c_str());
    Ry32CSharpMake make(1, 1, 0);
    // The configurations text is itself an entries marker. It must come out as it stands; a second
    // pass over the result would turn it into a third E.
    EXPECT_EQ(make.fWriteSolution(RyString("E\r\n"), RyString("<<<PROJECT_ENTRIES>>>\r\n")), 1);
    // A replacement is not searched again.
    EXPECT_EQ(ReadFileBytes(Src() + "/orders.exe.sln"), "A\r\nE\r\nB\r\nE\r\n<<<PROJECT_ENTRIES>>>\r\nC\r\n");
    fs::remove(program.File("LIB/Bootstrap.exe.sln.tml"));
    // The solution of the first call has to go too, or the check below would find that file
    // instead of showing that a missing template writes none.
    fs::remove(Src() + "/orders.exe.sln");
    EXPECT_EQ(make.fWriteSolution(RyString("E"), RyString("C")), 0);
    EXPECT_FALSE(fs::exists(Src() + "/orders.exe.sln"));
    RySetProgramDir(strProgramDir.c_str());
}

// Builds one request for each mix of panel and page, hands them all to AddProjects and compares
// the solution's entries and the files on disk. The builder is not started, so this test runs
// without mcs.
TEST_F(CSharpMakeRunTest, APanelGivesAnExecutableAPageABrowserApplicationAndNeitherNothing)
{
    JnWinGenList* pList = pkOpenGenList();
    ASSERT_NE(pList, nullptr);
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "C#");
    ASSERT_NE(pImpl, nullptr);
    struct Case {
        const char* pszName;
        int fPanel, fPage;
        // The assembly and project names as they stand in the solution's entry; null where the
        // function must get no entry.
        const char* pszEntry;
    };
    // With both a panel and a page the panel decides: BothFn becomes an .exe and not an .xbap.
    const Case cases[] = {
        {"PanelFn", 1, 0, "\"PanelFn.exe\", \"PanelFn.exe.csproj\""},
        {"PageFn", 0, 1, "\"PageFn.xbap\", \"PageFn.xbap.csproj\""},
        {"BothFn", 1, 1, "\"BothFn.exe\", \"BothFn.exe.csproj\""},
        {"NoneFn", 0, 0, nullptr},
    };
    // Each request holds a pointer to its entry. The entries are held by unique_ptr, so they stay
    // in place while the vector grows, and they are declared before the requests, so they are
    // destroyed after them.
    std::vector<std::unique_ptr<JnGenTreeBoxEntry>> entries;
    std::vector<std::unique_ptr<JnBuild>> requests;
    std::vector<JnBuild*> pointers;
    for (const Case& c : cases) {
        JnObj* pFunction = ModelObjects::Obj(c.pszName, pk_TYPE_Function);
        // A function's panel and page are its own.
        if (c.fPanel)
            ModelObjects::Trp(
                pFunction, pk_VERB_FncPanelPnl,
                ModelObjects::Obj((std::string(c.pszName) + " Window").c_str(), pk_TYPE_Panel, pFunction));
        if (c.fPage)
            ModelObjects::Trp(pFunction, pk_VERB_FncPagePge,
                              ModelObjects::Obj((std::string(c.pszName) + " Page").c_str(), pk_TYPE_Page, pFunction));
        entries.push_back(std::make_unique<JnGenTreeBoxEntry>(pFunction, pList, nullptr));
        // data() on these strings gives writable buffers, which a literal or c_str() would not.
        std::string strFile = c.pszName, strImpl;
        requests.push_back(std::make_unique<JnBuild>(entries.back().get(), pImpl, pk_TYPE_Function, strFile.data(),
                                                     strImpl.data(), c.pszName, 0, 1, 0));
        // The generated source the request names.
        const std::string strSource = requests.back()->rkGetSourceFile().Path();
        fs::create_directories(fs::path(strSource).parent_path());
        // The content does not matter, because nothing is compiled here.
        WriteFileBytes(strSource, "// generated\n");
        pointers.push_back(requests.back().get());
    }
    Ry32CSharpMake make(1, 1, 0);
    // This call alone leaves the project files and orders.exe.sln on disk, as the checks below
    // show; fMake is not needed for them.
    make.AddProjects(pointers);
    const std::string strEntries = make.sGetEntries().str();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        if (c.pszEntry)
            EXPECT_EQ(iCount(strEntries, c.pszEntry), 1) << strEntries;
        else
            EXPECT_EQ(iCount(strEntries, c.pszName), 0) << strEntries;
    }
    // Three of the four functions count: PanelFn, PageFn and BothFn have one configuration line
    // each, NoneFn has none.
    EXPECT_EQ(iCount(make.sGetConfigurations().str(), "Debug|Any CPU.ActiveCfg"), 3);
    EXPECT_TRUE(fs::exists(Src() + "/PanelFn.exe.csproj"));
    EXPECT_TRUE(fs::exists(Src() + "/PageFn.xbap.csproj"));
    // A browser application gets a start page in XAML besides its project.
    EXPECT_TRUE(fs::exists(Src() + "/PageFn.TopPage.xaml"));
    EXPECT_FALSE(fs::exists(Src() + "/NoneFn.exe.csproj"));
    EXPECT_EQ(iCount(ReadFileBytes(Src() + "/orders.exe.sln"), "Project("), 3);
}

// One good build first, then three broken sources in the same solution, then a panel with valid
// XAML. The good build at the start shows that later failures come from the sources and not from
// the set-up.
TEST_F(CSharpMakeRunTest, TheBuilderCompilesTheCodeLibraryAndRefusesASyntaxErrorOrBrokenXaml)
{
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    fs::create_directories(Src() + "/Orders/Client");
    WriteFileBytes(Src() + "/Orders/Client/Quote_RyFnc.cs", kFunction);
    const std::string strSolution = WriteLibrarySolution();
    std::string strOutput = Build(strSolution);
    EXPECT_EQ(iCount(strOutput, "Build succeeded."), 1) << strOutput;
    EXPECT_TRUE(fs::exists(m_strSource + "/Bld/Release/orders.dll")) << strOutput;
    EXPECT_EQ(iCount(ReadFileBytes(Src() + "/orders.cs.log"), "Build succeeded."), 1);
    struct Case {
        const char* pszWhat;
        const char* pszFile;
        const char* pszText;
        const char* pszError;
    };
    // The last two differ in kind: in the first of them Button is never closed, so the XML itself
    // is broken, while the other is well-formed but its class "A;B" is no identifier. Hence the
    // two error numbers.
    const Case cases[] = {
        {"a syntax error", "Orders/Client/Quote_RyFnc.cs",
         "namespace Orders.Client { public class Quote_RyFnc { int x } }", "error CS"},
        {"a panel that is not well-formed", "Orders/Client/Quote_RyPnl.xaml", "<Grid><Button></Grid>",
         "error XAML0001"},
        {"a class name that is no name", "Orders/Client/Quote_RyPnl.xaml",
         "<Grid xmlns:x=\"http://schemas.microsoft.com/winfx/2006/xaml\" x:Class=\"A;B\"/>", "error XAML0002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // Each case starts from the good function and no panel, and only then writes its own file.
        // In the other order the first case's broken source would be overwritten, and a leftover
        // panel could fail the next case.
        WriteFileBytes(Src() + "/Orders/Client/Quote_RyFnc.cs", kFunction);
        fs::remove(Src() + "/Orders/Client/Quote_RyPnl.xaml");
        WriteFileBytes(Src() + "/" + c.pszFile, c.pszText);
        strOutput = Build(strSolution);
        EXPECT_EQ(iCount(strOutput, "Build FAILED."), 1) << strOutput;
        // At least one, as the same error may be reported more than once.
        EXPECT_GE(iCount(strOutput, c.pszError), 1) << strOutput;
        EXPECT_GE(iCount(ReadFileBytes(Src() + "/orders.cs.log"), c.pszError), 1);
    }
    // A panel's XAML with its class gets the markup compiler's part and builds.
    fs::remove(Src() + "/Orders/Client/Quote_RyPnl.xaml");
    WriteFileBytes(Src() + "/Orders/Client/Quote_RyFnc.cs", kFunction);
    WriteFileBytes(
        Src() + "/Orders/Client/Quote_RyPnl.xaml",
        "<Grid xmlns:x=\"http://schemas.microsoft.com/winfx/2006/xaml\" x:Class=\"Orders.Client.Quote_RyPnl\"/>");
    // The class calls InitializeComponent, which no source written here defines. The build can
    // succeed only if the XAML was turned into the other part of this partial class.
    WriteFileBytes(Src() + "/Orders/Client/Quote_RyPnl.xaml.cs",
                   "namespace Orders.Client { public partial class Quote_RyPnl { public Quote_RyPnl() { "
                   "InitializeComponent(); } } }");
    strOutput = Build(strSolution);
    EXPECT_EQ(iCount(strOutput, "Build succeeded."), 1) << strOutput;
}

// Runs the whole path, from a model function through fMake to an .exe, in a folder whose name
// holds a space, a semicolon, a command substitution and both kinds of quotes.
TEST_F(CSharpMakeRunTest, AnExecutableBuildsOnTheCodeLibraryInAFolderOfAwkwardCharacters)
{
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    // A folder name a shell would split or run; nothing may come of it but the folder.
    WriteBuild(m_dir.File("a b;$(touch x)'q\""));
    // Src() now lies below the new folder; the one made in SetUp is no longer used.
    fs::create_directories(Src() + "/Orders/Client");
    WriteFileBytes(Src() + "/Orders/Client/Quote_RyFnc.cs", kFunction);
    std::string strOutput = Build(WriteLibrarySolution());
    // The rest depends on a library that has been built once, so a failure ends the test here.
    ASSERT_EQ(iCount(strOutput, "Build succeeded."), 1) << strOutput;
    // The panel function generated after the code library's last build: the executable's
    // project builds the library again first.
    fs::remove(Src() + "/Orders/Client/Quote_RyFnc.cs");
    // The function class is now Quote_RyPnl.Quote_RyFnc, which the orders.dll just built does not
    // contain.
    WriteFileBytes(Src() + "/Orders/Client/Quote_RyPnl.xaml.cs", kPanelFunction);
    JnWinGenList* pList = pkOpenGenList();
    ASSERT_NE(pList, nullptr);
    JnObj* pFunction = ModelObjects::Obj("Quote", pk_TYPE_Function);
    ModelObjects::Trp(pFunction, pk_VERB_FncLanguageSys, ModelObjects::Obj("C#", pk_TYPE_System));
    ModelObjects::Trp(pFunction, pk_VERB_FncPanelPnl, ModelObjects::Obj("Quote Window", pk_TYPE_Panel, pFunction));
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "C#");
    ASSERT_NE(pImpl, nullptr);
    JnGenTreeBoxEntry entry(pFunction, pList, nullptr);
    std::string strFile = "Quote", strImpl;
    JnBuild request(&entry, pImpl, pk_TYPE_Function, strFile.data(), strImpl.data(), "Quote", 0, 1, 0);
    fs::create_directories(fs::path(request.rkGetSourceFile().Path()).parent_path());
    // The path may be that of the panel function's source written above, which the placeholder
    // must not overwrite.
    if (!fs::exists(request.rkGetSourceFile().Path()))
        WriteFileBytes(request.rkGetSourceFile().Path(), "// generated\n");
    Ry32CSharpMake make(1, 1, 0);
    make.SetWaitForBuild(1);
    make.fMake({&request}, RyString(Src() + "/"));
    ASSERT_NE(make.pkGetBuildWindow(), nullptr);
    strOutput = make.pkGetBuildWindow()->GetOutputText().str();
    EXPECT_EQ(iCount(strOutput, "Build succeeded."), 1) << strOutput;
    EXPECT_TRUE(fs::exists(m_strSource + "/Bld/Release/Quote.exe")) << strOutput;
    // Had a shell run the touch in the folder's name, a file x would lie in the working folder of
    // that shell. The source folder, the temporary folder and the test's own working folder are
    // checked.
    EXPECT_FALSE(fs::exists(m_strSource + "/x"));
    EXPECT_FALSE(fs::exists(m_dir.File("x")));
    EXPECT_FALSE(fs::exists("x"));
}

// A project's referenced projects build before it, each once a run, and it compiles against
// what they made; a reference that fails to build, or that leads back to the project, fails it.
TEST_F(CSharpMakeRunTest, AReferencedProjectBuildsFirstOnceAndItsFailureOrACircleFailsTheReferrer)
{
    if (!fHaveCSharpCompiler()) GTEST_SKIP() << "no mcs";
    // Writes strName.csproj in the builder's own project form. For Mid with the reference Base it
    // names Mid.cs as the source, Base.csproj as the referenced project and Mid.dll as the output.
    auto Project = [&](const std::string& strName, const char* pszKind, const std::string& strSource,
                       const std::vector<std::string>& references) {
        std::string str = "<Project Form=\"TarnBuild\" Kind=\"" + std::string(pszKind) + "\">\n<Target Assembly=\"" +
                          strName + "\"/>\n<Folders Target=\"" + m_strSource + "\"/>\n<Compile Include=\"" + strSource +
                          "\"/>\n<ItemGroup>\n";
        for (const std::string& strRef : references)
            str += "<ProjectReference Include=\"" + strRef + ".csproj\" Assembly=\"" + strRef + "\"/>\n";
        // Only the kind CSharpProgram gives an .exe; any other kind counts as a library.
        const char* pszExt = std::string(pszKind) == "CSharpProgram" ? ".exe" : ".dll";
        WriteFileBytes(Src() + "/" + strName + ".csproj",
                       str + "</ItemGroup>\n<Output Name=\"" + strName + pszExt + "\"/>\n</Project>\n");
    };
    WriteFileBytes(Src() + "/Base.cs", "public class Base { public static int Answer() { return 42; } }\n");
    WriteFileBytes(Src() + "/Mid.cs", "public class Mid { public static int Answer() { return Base.Answer(); } }\n");
    // Top calls both libraries itself, so it compiles only when Mid.dll and Base.dll are both
    // there and both referenced.
    WriteFileBytes(Src() + "/Top.cs",
                   "public class Top { public static void Main() { System.Console.Write(Mid.Answer() + Base.Answer()); "
                   "} }\n");
    Project("Base", "CSharpLibrary", "Base.cs", {});
    Project("Mid", "CSharpLibrary", "Mid.cs", {"Base"});
    Project("Top", "CSharpProgram", "Top.cs", {"Mid", "Base"});
    // The solution names the program alone; Base is reached twice and built once.
    const std::string strSolution = Src() + "/top.sln";
    WriteFileBytes(strSolution, "Project(\"{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}\") = \"Top\", \"Top.csproj\", "
                                "\"{1}\"\r\nEndProject\r\n");
    std::string strOutput = Build(strSolution);
    EXPECT_EQ(iCount(strOutput, "Build succeeded."), 1) << strOutput;
    // Base is wanted by Mid and by Top; a count of 2 would mean one build for each reference.
    EXPECT_EQ(iCount(strOutput, "Base.csproj\" built."), 1) << strOutput;
    for (const char* pszMade : {"Base.dll", "Mid.dll", "Top.exe"})
        EXPECT_TRUE(fs::exists(m_strSource + "/Bld/Release/" + pszMade)) << pszMade << "\n" << strOutput;
    // A broken library fails the program that wants it, which is not compiled.
    fs::remove(m_strSource + "/Bld/Release/Top.exe");
    // The missing semicolon breaks Base alone; Mid and Top keep their good sources and can fail
    // only through their references.
    WriteFileBytes(Src() + "/Base.cs", "public class Base { int x }\n");
    strOutput = Build(strSolution);
    EXPECT_EQ(iCount(strOutput, "Build FAILED."), 1) << strOutput;
    EXPECT_GE(iCount(strOutput, "error MSB3202"), 1) << strOutput;
    // The first run's Top.exe was deleted before this build, so a file found here would have been
    // made in spite of the failure.
    EXPECT_FALSE(fs::exists(m_strSource + "/Bld/Release/Top.exe"));
    // Base referring back to Top closes a circle: refused, not followed for ever.
    WriteFileBytes(Src() + "/Base.cs", "public class Base { public static int Answer() { return 42; } }\n");
    // Base.cs is good again and does not use Top, so the circle Top, Mid, Base, Top in the project
    // files is the one thing left to fail on.
    Project("Base", "CSharpLibrary", "Base.cs", {"Top"});
    strOutput = Build(strSolution);
    EXPECT_EQ(iCount(strOutput, "Build FAILED."), 1) << strOutput;
    EXPECT_EQ(iCount(strOutput, "error MSB4006"), 1) << strOutput;
    EXPECT_FALSE(fs::exists(m_strSource + "/Bld/Release/Top.exe"));
}

// Needs no mcs and is not skipped without it: the test itself takes the compiler away.
TEST_F(CSharpMakeRunTest, WithoutTheCompilerTheMakeShowsItsBoxAndStartsNothing)
{
    TempDir empty;
    // PATH names just an empty folder, so a compiler installed on the machine is not found. The
    // folder is declared first and so outlives the changed PATH.
    ScopedEnv path("PATH", empty.path().c_str());
    ScriptedUi ui;
    // The expected box and its answer have to be set before the make runs. Pending() at 0
    // afterwards shows that the box did come up.
    ui.Message("Unable to locate MsBuild.\n\nPlease make sure .NET Framework v4.0 is installed.", IDOK);
    Ry32CSharpMake make(1, 1, 0);
    EXPECT_EQ(make.fRunMSBuild(), 0);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(make.pkGetBuildWindow(), nullptr);
}

// The Java and C# builds take the implementations their descriptors claim by the build file's
// flags, and the C# descriptor gives the list its make; without the C# family an implementation
// flagged C# is no longer taken by a C# build nor made by its make.
TEST(BuildPickTest, TheDescriptorsClaimTheirImplementationsAndTheCSharpMake)
{
    // The two flags set on the implementation, then whether the Java and the C# builds are
    // expected to take it.
    struct Case {
        const char* pszName;
        int fJavaFlag, fCSharpFlag;
        int fJava, fCSharp;
    };
    // The flags do not exclude each other: with both set, both builds take the implementation.
    const Case kCases[] = {
        {"neither flag: a Windows C++ implementation", 0, 0, 0, 0},
        {"the Java flag", 1, 0, 1, 0},
        {"the C# flag", 0, 1, 0, 1},
        {"both flags", 1, 1, 1, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        JnImplObj impl(nullptr, nullptr, nullptr, nullptr);
        impl.SetJavaObj(c.fJavaFlag);
        impl.SetCSharpObj(c.fCSharpFlag);
        EXPECT_EQ(fGenBuildsImpl(&impl, kGenGroupJava), c.fJava);
        EXPECT_EQ(fGenBuildsImpl(&impl, kGenGroupCSharp), c.fCSharp);
        // The Windows group claims none of them through this call, not even the one with neither
        // flag.
        EXPECT_EQ(fGenBuildsImpl(&impl, kGenGroupWindows), 0);
    }
    EXPECT_EQ(fGenBuildsImpl(nullptr, kGenGroupCSharp), 0);

    const JnGenLocalBuild* pBuild = pkGenLocalBuild(kGenGroupCSharp);
    ASSERT_TRUE(pBuild);
    // The descriptor returns its make as the general Ry32WinCMake, so the cast below is what shows
    // that it is the C# one.
    std::unique_ptr<Ry32WinCMake> pMake = pBuild->pfnNewMake(1, 1, 0);
    EXPECT_TRUE(dynamic_cast<Ry32CSharpMake*>(pMake.get()));
    EXPECT_FALSE(pkGenLocalBuild(kGenGroupWindows));

    const JnGenLanguage* pCSharp = pkFindGenLanguage("C#");
    ASSERT_TRUE(pCSharp);
    // The list of languages is shared by the process. The descriptor itself stays usable after its
    // removal, since the same pointer is registered again below.
    RemoveGenLanguage(pCSharp);
    JnImplObj impl(nullptr, nullptr, nullptr, nullptr);
    impl.SetCSharpObj(1);
    // The flag is still set; the answer changes because no registered language claims it any more.
    EXPECT_EQ(fGenBuildsImpl(&impl, kGenGroupCSharp), 0);
    EXPECT_FALSE(pkGenLocalBuild(kGenGroupCSharp));
    // Puts the language back for the tests that follow, and the last check shows that the same
    // implementation is taken again.
    ASSERT_TRUE(RegisterGenLanguage(pCSharp));
    EXPECT_EQ(fGenBuildsImpl(&impl, kGenGroupCSharp), 1);
}
