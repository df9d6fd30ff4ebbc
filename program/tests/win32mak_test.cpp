// The C++ make in the started program: build projects from templates and their
// placeholders, the make's passes and workspaces over a source folder, and the list's
// runtime settings file and Make, and a batch on the sample.
#include "program/tests/programfixture.h"
#include "program/tests/sample_fixture.h"

#include "program/genui/jngenstatwin.h"
#include "program/gen/base/build/buildevt.h"
#include "program/genui/genentry.h"
#include "program/gen/base/genbuildopts.h"
#include "program/genui/genlst.h"
#include "program/gen/base/build/rybldrun.h"
#include "program/genui/ry32ntmake.h"
#include "program/gen/base/build/rymake.h"
#include "program/gen/base/build/win32mak.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rydefault.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "resources/ids/make.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/make.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Counts the makes handed to CountingSubmitter. It lives at file level because the submitter gets
// nothing but the make, so a test that makes more than once must set it back to 0 itself.
int s_nSubmitted = 0;
// Builds nothing and returns the new count, which is nonzero from the first call on. The
// workspaces and project files therefore stay on disk for the tests to look at.
int CountingSubmitter(Ry32WinCMake*) { return ++s_nSubmitted; }

// Counts occurrences that do not overlap, since each search goes on behind the last hit: "aa" is
// found twice in "aaaa". strPart must not be empty, or the step would be 0 and the loop would not
// end.
int iCount(const std::string& str, const std::string& strPart)
{
    int n = 0;
    for (size_t i = 0; (i = str.find(strPart, i)) != std::string::npos; i += strPart.size()) ++n;
    return n;
}

// A make whose folder pass adds a library project after every fifth source.
class LibraryMake : public Ry32WinCMake {
public:
    LibraryMake() : Ry32WinCMake(0, 1, 0) {}
    // Replaces the folder pass and ignores the list of builds. It reads the folder from
    // m_strSourceFolder, so SetSourceFolder has to be called before fMake, as Make() does.
    void AddProjects(const std::vector<JnBuild*>&) override
    {
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(m_strSourceFolder.str()))
            if (entry.path().extension() == ".cpp") files.push_back(entry.path());
        // A directory iterator promises no order. Sorting puts the library projects at the same
        // places in every run.
        std::sort(files.begin(), files.end());
        for (size_t i = 0; i < files.size(); ++i) {
            AddSourceFileProject(files[i].c_str());
            // With 45 sources the condition holds for i = 4, 9, ... 44, which gives nine
            // libraries, L4 to L44. Each is added after the fifth source of its group, so
            // libraries also fall in the middle of a workspace being filled.
            if (i % 5 == 4) AddProject(pkNewLibraryProject(RyString(("L" + std::to_string(i)).c_str())));
        }
    }
};
} // namespace

// Works on an opened model whose build options point the WinC function sources at a folder below
// the test's own directory. Makes go to the counting submitter for as long as a test runs.
class MakeTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // An ASSERT in the base's SetUp leaves that function only, so without this test the set-up
        // would go on with a program that did not open.
        if (HasFatalFailure()) return;
        WriteBuild("");
        s_nSubmitted = 0;
        SetWorkspaceSubmitter(CountingSubmitter);
    }
    void TearDown() override
    {
        // The submitter is set for the whole process, not for this fixture. It is taken out again
        // so that a later test does not inherit it.
        SetWorkspaceSubmitter(nullptr);
        OpenedProgramTest::TearDown();
    }
    // Writes the .bld file beside the model anew, so nothing from an earlier call survives.
    // strExtra lands behind the [WinCFunction] keys and has to start with a section line of its
    // own, or its keys would count as part of that section. An empty strSource means src/winc.
    void WriteBuild(const std::string& strExtra, const std::string& strSource = "")
    {
        m_strSource = strSource.empty() ? m_dir.File("src/winc") : strSource;
        fs::create_directories(m_strSource);
        WriteFileBytes(fs::path(m_strModel).replace_extension(".bld").string(),
                       "[Options]\nRelease=721\n[Name allocation]\nEnabled=0\n[WinCFunction]\nsourcedir=" +
                           m_strSource + "\nsourceext=cpp\n" + strExtra);
        // Drops the options already loaded so that the next use reads the file just written. The
        // tests fetch their JnImplObj pointers after this call, not before it.
        ReleaseBuildOptions();
    }
    // A generated source with the marker lines.
    std::string Source(const std::string& strName, const char* pszType, const std::string& strMore = "")
    {
        // One name serves as file name and as function name. Tests that need the two to differ
        // write the file themselves.
        const std::string strPath = m_strSource + "/" + strName + ".cpp";
        WriteFileBytes(strPath, std::string("/*\n") + (pszType ? std::string("@TYPE=") + pszType + "\n" : "") +
                                    "@FUNCTION=" + strName + "\n" + strMore + "*/\nint x;\n");
        return strPath;
    }
    // Runs a make over the whole source folder: the list of builds given to fMake is empty, so the
    // projects come from the files found there. The result of fMake is dropped; a test that needs
    // it calls fMake directly.
    std::unique_ptr<Ry32WinCMake> Make(int iSize, std::unique_ptr<Ry32WinCMake> pMake = nullptr)
    {
        SetBuildOption("32-bit Options", "Workspace Size", std::to_string(iSize).c_str());
        // A caller may pass a make of a derived class, such as LibraryMake; with none, a plain one
        // is used.
        if (!pMake) pMake = std::make_unique<Ry32WinCMake>(0, 1, 0);
        pMake->SetSourceFolder(RyString(m_strSource));
        pMake->fMake({}, RyString(m_strSource));
        return pMake;
    }
    // Gives the number of build targets of each workspace, in workspace order. This differs from
    // the size of Projects(), which holds library projects as well.
    static std::vector<int> Targets(const Ry32WinCMake& make)
    {
        std::vector<int> sizes;
        for (const auto& p : make.Workspaces()) sizes.push_back(p->iCountTargets());
        return sizes;
    }
    static std::vector<std::string> Names(const RyMakeWorkspace& workspace)
    {
        std::vector<std::string> names;
        for (const auto& p : workspace.Projects()) names.push_back(p->sGetDesignName().str());
        return names;
    }
    // Reads the project back from disk, so the project has to be written first, by fWriteChain or
    // by a make.
    std::string Written(RyBuildProject& project) { return ReadFileBytes(project.sGetProjectFilePath().str()); }

    // Set by WriteBuild and without a slash at the end; the tests append "/" and the file name.
    std::string m_strSource;
};

TEST_F(MakeTest, TargetsFillWorkspacesOfTheOptionsSizeAndLibrariesDoNotCount)
{
    // The padded zero makes the order by name the order by number, F00 to F44.
    for (int i = 0; i < 45; ++i) Source("F" + std::string(i < 10 ? "0" : "") + std::to_string(i), "INTERNAL");
    struct Case {
        const char* pszWhat;
        int iSize;
        int fLibraries;
        // Targets expected per workspace, without the header project, which is added below: 45
        // sources at a size of 20 give 20, 20 and 5.
        std::vector<int> sizes;
    };
    const Case cases[] = {
        {"a size of 20, with library projects in between", 20, 1, {20, 20, 5}},
        {"a size of 0: one workspace per project", 0, 0, std::vector<int>(45, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        s_nSubmitted = 0;
        auto pMake = Make(c.iSize, c.fLibraries ? std::make_unique<LibraryMake>() : nullptr);
        // The header project comes first, in the first workspace, and counts there.
        std::vector<int> expected = c.sizes;
        // The header project comes on top of the size and takes no source's place: {20, 20, 5}
        // becomes {21, 20, 5}, and 45 workspaces of one become a first one of two and 44 of one.
        expected.front() += 1;
        EXPECT_EQ(Targets(*pMake), expected);
        // The submitter is called once for the make as a whole, even when there are 45 workspaces.
        EXPECT_EQ(s_nSubmitted, 1);
        const std::string strBase = pMake->sGetWorkspaceBaseName().str();
        size_t nProjects = 0;
        for (size_t i = 0; i < pMake->Workspaces().size(); ++i) {
            const RyMakeWorkspace& w = *pMake->Workspaces()[i];
            nProjects += w.Projects().size();
            // Solutions are numbered from 1 across the make, so the second workspace holds the
            // base name with a 2. Each lies in a folder of its own named by the workspace's GUID,
            // and sGetFolder already ends in a slash.
            EXPECT_TRUE(fs::exists(w.sGetFolder().str() + strBase + std::to_string(i + 1) + ".sln"));
            EXPECT_EQ(w.sGetFolder().str(), pMake->sGetWorkspaceRoot().str() + w.sGetGuid().str() + "/");
        }
        // Every fifth source brought a library project along.
        EXPECT_EQ(nProjects, 46u + (c.fLibraries ? 9u : 0u));
    }
}

TEST_F(MakeTest, AFoldersSourceGivesItsProjectTheFilesNameAndTheFunctionsDesignName)
{
    for (const char* pszType : {"INTERNAL", "EXTERNAL"}) {
        SCOPED_TRACE(pszType);
        // Written by hand because Source() would give the file and the function the same name, and
        // the point here is that the project file follows the one and the design name the other.
        WriteFileBytes(m_strSource + "/PRCLN.cpp",
                       std::string("/*\n@TYPE=") + pszType + "\n@FUNCTION=Price Line\n*/\nint x;\n");
        auto pMake = Make(20);
        ASSERT_EQ(pMake->Workspaces().size(), 1u);
        const RyBuildProject* pFound = nullptr;
        for (const auto& p : pMake->Workspaces()[0]->Projects())
            if (p->sGetDesignName().str() == "Price Line") pFound = p.get();
        ASSERT_NE(pFound, nullptr);
        EXPECT_EQ(pFound->sGetFileName().str(), "PRCLN");
        EXPECT_TRUE(fs::exists(m_strSource + "/Project/PRCLN.vcxproj"));
    }
}

TEST_F(MakeTest, APanelsResourceScriptIsCheckedByTheResourceCompilerAndNotLinked)
{
    struct Case {
        const char* pszWhat;
        const char* pszScript;
        // What is expected of the panel project only. The function's own project has to build in
        // both cases, so a script that does not compile leaves the function's result alone.
        int fBuilt;
    } cases[] = {
        {"a script with a definition and a string table",
         "#define IDS_TITLE 1\nSTRINGTABLE\nBEGIN\n IDS_TITLE, \"Orders\"\nEND\n", 1},
        {"a script with a syntax error", "STRINGTABLE\nBEGIN\n 1, \"open\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Source("F", "EXTERNAL", "@PANEL=YES\n");
        WriteFileBytes(m_strSource + "/F.rc", c.pszScript);
        auto pMake = Make(20);
        ASSERT_EQ(pMake->Workspaces().size(), 1u);
        std::vector<RyTargetResult> results;
        // The counting submitter built nothing, so the workspace is built here directly. The
        // outcome is judged by the entries in results, one looked up for the function and one for
        // its panel.
        fBuildWorkspace(*pMake, *pMake->Workspaces()[0], results);
        const RyTargetResult* pPanel = nullptr;
        for (const RyTargetResult& result : results) {
            if (result.strDesignName == "F Pnl") pPanel = &result;
            if (result.strDesignName == "F") {
                EXPECT_TRUE(result.fBuilt) << result.strOutput;
            }
        }
        ASSERT_NE(pPanel, nullptr);
        EXPECT_EQ(pPanel->fBuilt, c.fBuilt) << pPanel->strOutput;
        const std::string strRes = pMake->sGetTargetDir().str() + "/Release/F.res";
        EXPECT_EQ(fs::exists(strRes), c.fBuilt == 1);
        if (!c.fBuilt) {
            EXPECT_NE(pPanel->strOutput.find("windres"), std::string::npos) << pPanel->strOutput;
        }
        // Both cases use the same path. A file left over from the good script would make the bad
        // one look compiled.
        fs::remove(strRes);
    }
}

TEST_F(MakeTest, TheWholeFolderTakesInternalsFirstByNameAndSkipsOtherImplementationsAndUnknownSources)
{
    // The names are chosen so that order by name alone would be wrong: internal C has to come
    // before externals A, B and F. B carries no implementation marker while A names WinC, and both
    // are taken; D names another implementation and is left out.
    Source("B", "EXTERNAL");
    Source("A", "EXTERNAL", "@FNCLNGSYS=WinC\n");
    Source("C", "INTERNAL");
    Source("D", "INTERNAL", "@FNCLNGSYS=WinNTC\n");
    Source("E", nullptr);
    Source("F", "EXTERNAL", "@PANEL=YES\n");
    // Bad input: a first line of 5,000 bytes, a binary file, a folder named like a source.
    WriteFileBytes(m_strSource + "/Long.cpp", std::string(5000, 'x') + "\n@TYPE=\n");
    // The length is given because the text starts with a zero byte, where the plain constructor
    // would stop and leave the file empty. Twelve covers the three leading bytes and the nine
    // characters of "@TYPE=EXT".
    WriteFileBytes(m_strSource + "/Binary.cpp", std::string("\0\xff\x01@TYPE=EXT\0", 12));
    // A folder passes a test on the extension alone, so the pass meets a "source" here that it
    // cannot read as a file.
    fs::create_directories(m_strSource + "/x.cpp");
    auto pMake = Make(20);
    ASSERT_EQ(pMake->Workspaces().size(), 1u);
    const std::string strHeader = "_" + pMake->sGetWorkspaceBaseName().str() + " Precompiled Header";
    // The chained panel project stands before the function it belongs to, while the header project
    // leads the list. None of the unknown sources leaves an entry.
    EXPECT_EQ(Names(*pMake->Workspaces()[0]), (std::vector<std::string>{strHeader, "C", "A", "B", "F Pnl", "F"}));
    EXPECT_EQ(s_nSubmitted, 1);
    for (const auto& p : pMake->Workspaces()[0]->Projects()) {
        SCOPED_TRACE(p->sGetDesignName().str());
        // With --noout xmllint prints nothing for a well-formed file, so the output is exactly
        // "ok". Errors are sent to the same stream and show up in the failure text. The quotes
        // keep blanks and markup characters in the path away from the shell.
        EXPECT_EQ(TarnCommandOutput("xmllint --noout '" + p->sGetProjectFilePath().str() + "' 2>&1 && echo ok"),
                  "ok\n");
    }
    EXPECT_EQ(iCount(ReadFileBytes(m_strSource + "/Project/F.vcxproj"), "Chained=\"F Pnl\""), 1);

    // The list reports each source without a marker, and finds the external ones.
    JnWinGenList* pList = pkOpenGenList();
    ASSERT_NE(pList, nullptr);
    // Taken before the call so that only what this call reports is counted. The four are E, Long,
    // Binary and the folder x.cpp; D has a type and is not among them.
    const int nBefore = Messages("Unknown CPP file");
    EXPECT_EQ(pList->fHasExternalFunctions(m_strSource.c_str()), 1);
    EXPECT_EQ(Messages("Unknown CPP file") - nBefore, 4);
    // No earlier count is subtracted here: one message in all also shows that the make above did
    // not report E.
    EXPECT_EQ(Messages(("Unknown CPP file " + m_strSource + "/E.cpp found in gen directory.  Ignored").c_str()), 1);
}

TEST_F(MakeTest, WithoutTargetsTheHeaderProjectIsStillWrittenIntoAFirstWorkspaceAndNothingIsSubmitted)
{
    Source("E", nullptr);
    // Built without Make(), as the result of fMake is part of what is checked: 0 when there was no
    // target.
    Ry32WinCMake make(0, 1, 0);
    make.SetSourceFolder(RyString(m_strSource));
    EXPECT_EQ(make.fMake({}, RyString(m_strSource)), 0);
    ASSERT_EQ(make.Workspaces().size(), 1u);
    EXPECT_EQ(make.Workspaces()[0]->Projects().size(), 1u);
    EXPECT_TRUE(fs::exists(m_strSource + "/Project/RY_" + make.sGetWorkspaceBaseName().str() + "_HDR.vcxproj"));
    EXPECT_EQ(s_nSubmitted, 0);
}

TEST_F(MakeTest, AMissingTemplateFolderWritesNoProjectAndMarksEveryOneUnwritten)
{
    Source("C", "INTERNAL");
    Source("F", "EXTERNAL", "@PANEL=YES\n");
    // Held as a copy, because the old text is needed after the program folder has been changed.
    const std::string strProgram = RyGetProgramDir();
    TempDir empty;
    RySetProgramDir(empty.path().c_str());
    auto pMake = Make(20);
    // Put back before the first ASSERT. A failing ASSERT returns at once and would leave the
    // program folder set to a temporary one that is then deleted.
    RySetProgramDir(strProgram.c_str());
    ASSERT_EQ(pMake->Workspaces().size(), 1u);
    for (const auto& p : pMake->Workspaces()[0]->Projects()) {
        SCOPED_TRACE(p->sGetDesignName().str());
        // The make still lists its projects when nothing could be written, so the mark on the
        // project, and not its presence in the workspace, tells whether there is a file.
        EXPECT_TRUE(p->fIsUnwritten());
        EXPECT_FALSE(fs::exists(p->sGetProjectFilePath().str()));
    }
}

TEST_F(MakeTest, OptionsOfTheMake)
{
    // Every entry is put in quotes with a blank before it, the first one included, and the
    // semicolons stay between the entries.
    EXPECT_EQ(sQuotedList("a;b;c").str(), " \"a\"; \"b\"; \"c\"");
    EXPECT_EQ(sQuotedList("a").str(), " \"a\"");
    WriteBuild("[32-bit C++LibsUsage]\nUse=1\n[USERLIB32]\nHeader=/h1;/h2\nLibrary=x;y\n[AD debug]\n32-bit Debug=1\n");
    Ry32WinCMake make(0, 1, 0);
    // Header folders are passed on as they stand in the options, while the libraries on the next
    // line go through the quoting above.
    EXPECT_EQ(make.sGetHeaderDirs().str(), "/h1;/h2");
    EXPECT_EQ(make.sGetLibraries().str(), " \"x\"; \"y\"");
    EXPECT_EQ(make.sGetDebugDefine().str(), "RY_FNC_DEBUG_FLAG");
    const RyString strGuid = make.sNewGuidString();
    // 36 characters are 32 hexadecimal digits and four hyphens; the digits have to be in upper
    // case.
    EXPECT_EQ(strGuid.str().size(), 36u);
    EXPECT_EQ(strGuid.str().find_first_not_of("0123456789ABCDEF-"), std::string::npos);
    EXPECT_NE(strGuid.str(), make.sNewGuidString().str());
}

TEST_F(MakeTest, NamesEscapingAndReplacing)
{
    Ry32WinCMake make(1, 1, 0);
    RyBuildProjectWinCExt named(&make, "OrdEnt", "Order-Entry & Co", 0);
    // The hyphen and the ampersand each turn into an underscore and blanks stay. The project file
    // takes its name from the file name "OrdEnt" and is not touched by this.
    EXPECT_EQ(named.sGetDesignName().str(), "Order_Entry _ Co");
    EXPECT_EQ(named.sGetProjectFile().str(), "OrdEnt.vcxproj");
    EXPECT_EQ(named.sGetGuid().str().size(), 36u);
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "WinC");
    ASSERT_NE(pImpl, nullptr);
    char szFile[] = "OrdEnt", szImpl[] = "";
    JnBuild request(pImpl, pk_TYPE_Function, szFile, szImpl, "Order-Entry & Co: #1?", 0, 1, 0);
    RyBuildProjectWinCExt fromRequest(&make, &request, 0);
    // Colon, number sign and question mark are replaced one for one as well, so ": #1?" ends up as
    // "_ _1_". A design name from a request gets the same treatment as one passed directly.
    EXPECT_EQ(fromRequest.sGetDesignName().str(), "Order_Entry _ Co_ _1_");
    // Each character is escaped once. Were the ampersand handled after the others, "&lt;" would
    // turn into "&amp;lt;".
    EXPECT_EQ(RyBuildProject::sXmlEscape("a<b & c'd").str(), "a&lt;b &amp; c&apos;d");

    struct Case {
        const char* pszText;
        const char* pszSearch;
        const char* pszReplacement;
        const char* pszExpected;
    };
    // In the second case the replacement holds the search text itself. The search has to go on
    // behind the inserted text; starting over would find it again without end.
    const Case cases[] = {
        {"<<<X>>> and <<<X>>>", "<<<X>>>", "y", "y and y"},
        {"<<<X>>>!", "<<<X>>>", "a<<<X>>>b", "a<<<X>>>b!"},
        {"none", "<<<X>>>", "y", "none"},
    };
    for (const Case& c : cases) {
        std::string str = c.pszText;
        named.ReplaceAll(str, c.pszSearch, c.pszReplacement);
        EXPECT_EQ(str, c.pszExpected) << c.pszText;
    }
}

TEST_F(MakeTest, TheCommonPlaceholdersAndTheCustomBuildRows)
{
    // "<<;>>" is how the options file keeps a line break inside one value. The blanks after "del
    // c" are there to be cut off.
    WriteBuild("[32-bit Cust Bld WinC External]\nUsr Comp Opt Debug=-DX\nUsr Link Opt Debug=-lq\n"
               "Usr Pre Bld Cmd Debug=copy a b<<;>>del c   \n"
               "[32-bit Cust Bld Executable]\nUsr Link Opt Release=-s\n");
    Ry32WinCMake make(1, 4, 0);
    std::string strText;
    // Without a chained project, the resource placeholder is one line break.
    {
        RyBuildProjectWinCExt project(&make, "F", "A & <B>", 0);
        strText =
            "<<<RYRC>>>|<<<RC_FILE_ENTRY>>>|<<<FNCDESIGNNAME>>>|<<<FNCTYPE>>>|<<<USERCOMPOPTDBG>>>|"
            "<<<USERLNKOPTDBG>>>|@USERPREBLDCMDDBG=<<<USERPREBLDCMDDBG>>>|<<<USERPREBLDCMDDBG>>>|<<<USERCOMPOPTRLS>>>";
        // The pre-build command is filled in two ways. Right after "@USERPREBLDCMDDBG=" it gets a
        // real line break, elsewhere the character references, since an XML reader turns a raw
        // break inside an attribute into a blank. The design name is changed first and escaped
        // then, giving "A _ &lt;B&gt;". An option without an entry becomes empty text.
        project.FillPlaceholders(strText);
        EXPECT_EQ(strText, "*NO|\n|A _ &lt;B&gt;|EXTERNAL|-DX|-lq|@USERPREBLDCMDDBG=copy a b\r\ndel c|"
                           "copy a b&#x0D;&#x0A;del c|");
    }
    struct Row {
        const char* pszWhat;
        // A factory, so that each project is made only when its row is run. The lambdas hold make
        // and request by reference, and both outlive the loop.
        std::function<std::unique_ptr<RyBuildProject>()> fnMake;
        // Searched for the four words COMP, LNK, PRE and PST, none of which is part of another.
        // "LNK PRE" means that the internal project fills its compile options and post-build
        // command and leaves the other two alone.
        const char* pszKept;
    };
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "WinC");
    ASSERT_NE(pImpl, nullptr);
    char szFile[] = "F", szImpl[] = "";
    JnBuild request(pImpl, pk_TYPE_Function, szFile, szImpl, "F", 0, 1, 0);
    // Which of the custom-build placeholders each template gets filled ("" all; the rest kept).
    const Row rows[] = {
        {"internal", [&] { return std::make_unique<RyBuildProjectWinCInt>(&make, "F", "F", 0); }, "LNK PRE"},
        {"external", [&] { return std::make_unique<RyBuildProjectWinCExt>(&make, "F", "F", 0); }, ""},
        {"COM connector", [&] { return std::make_unique<RyBuildProjectWinCExtCOM>(&make, &request, 0); },
         "COMP LNK PRE PST"},
        {"panel", [&] { return std::make_unique<RyBuildProjectPnl>(&make, "F", "F"); }, "COMP"},
        {"executable", [&] { return std::make_unique<RyBuildProjectExe>(&make, &request, 0); }, "COMP PRE"},
        {"topic", [&] { return std::make_unique<RyBuildProjectTopic>(&make, &request); }, "COMP LNK PRE"},
        {"header", [&] { return std::make_unique<RyBuildProjectWinCHdr>(&make, "M"); }, "COMP LNK PRE PST"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszWhat);
        auto p = r.fnMake();
        // Debug and release names are mixed on purpose: the checks look for the start of the
        // placeholder only, so either suffix serves.
        strText = "<<<USERCOMPOPTRLS>>> <<<USERLNKOPTDBG>>> <<<USERPREBLDCMDRLS>>> <<<USERPSTBLDCMDRLS>>>";
        p->FillPlaceholders(strText);
        const std::string strKept = r.pszKept;
        // Both sides are truth values. The placeholder has to remain exactly when the row lists
        // it, so one filled by mistake fails as well as one left over.
        EXPECT_EQ(strText.find("<<<USERCOMPOPT") != std::string::npos, strKept.find("COMP") != std::string::npos);
        EXPECT_EQ(strText.find("<<<USERLNKOPT") != std::string::npos, strKept.find("LNK") != std::string::npos);
        EXPECT_EQ(strText.find("<<<USERPREBLD") != std::string::npos, strKept.find("PRE") != std::string::npos);
        EXPECT_EQ(strText.find("<<<USERPSTBLD") != std::string::npos, strKept.find("PST") != std::string::npos);
    }
    // With file version information, the item group's own placeholders are filled too.
    WriteBuild("[C++ Generation Options]\nGenerate File Version Information=1\n");
    // Made after the options were rewritten, so that it works with the new setting. The
    // placeholder that was a single line break above now becomes a resource item for "../F.RC".
    RyBuildProjectWinCExt versioned(&make, "F", "F", 0);
    strText = "<<<RC_FILE_ENTRY>>>";
    versioned.FillPlaceholders(strText);
    EXPECT_NE(strText.find("<ResourceCompile Include=\"../F.RC\">"), std::string::npos);
    EXPECT_EQ(strText.find("<<<"), std::string::npos);
}

TEST_F(MakeTest, ProjectsOfOneRequestReferencesAndTheRuntimeSettingsBesideTheExecutable)
{
    JnImplObj* pImpl = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "WinC");
    ASSERT_NE(pImpl, nullptr);
    Ry32WinCMake make(1, 4, 0);
    // No make runs in this test, so the folder the projects are written to is created here.
    fs::create_directories(m_strSource + "/Project");
    char szFile[] = "F", szImpl[] = "";
    JnBuild request(pImpl, pk_TYPE_Function, szFile, szImpl, "F", 0, 1, 0);
    // On disk before the project is made from the request, as the references come from the
    // source's leading comment and not from the request.
    Source("F", "EXTERNAL", "@REFERENCES=ALIB, BLIB\n");
    // The last argument asks for the panel project. The source has no @PANEL line, so the chain
    // comes from the argument alone.
    RyBuildProjectWinCExt project(&make, &request, 1);
    ASSERT_NE(project.pkGetChained(), nullptr);
    EXPECT_EQ(project.pkGetChained()->sGetDesignName().str(), "F Pnl");
    EXPECT_EQ(project.pkGetChained()->sGetProjectFile().str(), "Fpnl.vcxproj");
    const std::string strRelease = make.sGetTargetDir().str() + "/release/";
    // Every name becomes the quoted path of a library in the release folder, with one blank
    // between two of them; the comma and the blank of the marker line are dropped.
    EXPECT_EQ(project.sGetReferences().str(), "\"" + strRelease + "ALIB.lib\" \"" + strRelease + "BLIB.lib\"");
    // One call writes the project and the one chained to it, so Fpnl.vcxproj exists although the
    // panel was not written by itself.
    EXPECT_EQ(project.fWriteChain(), 1);
    EXPECT_NE(Written(project).find("Chained=\"F Pnl\""), std::string::npos);
    EXPECT_TRUE(fs::exists(m_strSource + "/Project/Fpnl.vcxproj"));
    // A project does not delete the one chained to it; that falls to whoever asked for the chain.
    // Nothing below may reach for the chained project any more.
    delete project.pkGetChained();

    // Both stops of the reference scan.
    for (const char* pszMore : {"*/\n@REFERENCES=ALIB\n", "@REFERENCES=ALIB */\n"}) {
        Source("F", "EXTERNAL", pszMore);
        RyBuildProjectWinCInt stopped(&make, &request, 0);
        EXPECT_EQ(stopped.sGetReferences().str(), "") << pszMore;
    }

    RyBuildProjectExe exe(&make, &request, 0);
    EXPECT_EQ(exe.sGetDesignName().str(), "F Exe");
    std::string strText = "[<<<RYRESDEBUG>>>][<<<RYRESRELEASE>>>]";
    exe.FillPlaceholders(strText);
    // Without resources to name, both placeholders turn into empty text instead of staying in the
    // project.
    EXPECT_EQ(strText, "[][]");
    // The settings file: copied from the source folder, then left as it is.
    WriteFileBytes(m_strSource + "/RYSYRT.INI", "[Remote]\nSystem=S1\n");
    EXPECT_EQ(exe.fCopyRuntimeIni(), 1);
    const std::string strIni = make.sGetTargetDir().str() + "/Release/F.INI";
    EXPECT_EQ(ReadFileBytes(strIni), "[Remote]\nSystem=S1\n");
    WriteFileBytes(m_strSource + "/RYSYRT.INI", "[Remote]\nSystem=S2\n");
    // Finding the file already there counts as success. S1 stays although the source now says S2,
    // so settings changed beside the program outlast another build.
    EXPECT_EQ(exe.fCopyRuntimeIni(), 1);
    EXPECT_EQ(ReadFileBytes(strIni), "[Remote]\nSystem=S1\n");
}

TEST_F(MakeTest, ProjectsOfNamesWithMarkupInAFolderHoldingAnAmpersandAreWellFormed)
{
    // The folder itself holds markup characters and a blank. Its path goes into the project files,
    // so it has to be escaped there just like the design name.
    WriteBuild("", m_dir.File("a&b <c>/src"));
    WriteFileBytes(m_strSource + "/AB.cpp", "/*\n@TYPE=EXTERNAL\n@FUNCTION=A & <B>\n@PANEL=YES\n*/\n");
    auto pMake = Make(20);
    ASSERT_EQ(pMake->Workspaces().size(), 1u);
    for (const auto& p : pMake->Workspaces()[0]->Projects()) {
        SCOPED_TRACE(p->sGetProjectFilePath().str());
        EXPECT_EQ(TarnCommandOutput("xmllint --noout '" + p->sGetProjectFilePath().str() + "' 2>&1 && echo ok"),
                  "ok\n");
    }
}

TEST_F(MakeTest, TheRuntimeSettingsFileOfTheSourceFolder)
{
    ScriptedUi ui;
    JnWinGenList* pList = pkOpenGenList();
    ASSERT_NE(pList, nullptr);
    const std::string strTarget = m_strSource + "/RYSYRT.INI";
    const std::string strInstalled = std::string(RyGetProgramDir()) + "/bin/RYSYRT.INI";
    ASSERT_TRUE(fs::exists(strInstalled));
    // The times below are set relative to the installed master and not to the clock, so the
    // outcome does not depend on when the test runs.
    const auto tMaster = fs::last_write_time(strInstalled);
    auto Remote = [&] {
        char sz[64] = "";
        // The default "(none)" tells a key that is not there from one with an empty value. The
        // empty text expected below therefore proves that "System" was written.
        RyGetProfileString(strTarget.c_str(), "Remote", "System", "(none)", sz, sizeof sz);
        return std::string(sz);
    };
    // Missing: the installed master, with its "Remote" keys.
    pList->UpdateRuntimeIni();
    EXPECT_EQ(Remote(), "");
    // Newer than the master: untouched.
    WriteFileBytes(strTarget, "[Own]\nA=1\n");
    // Set after the file is written, since writing gives it the current time.
    fs::last_write_time(strTarget, tMaster + std::chrono::hours(1));
    pList->UpdateRuntimeIni();
    EXPECT_EQ(ReadFileBytes(strTarget), "[Own]\nA=1\n");
    // Older, the user keeps it: "Remote" is written still.
    fs::last_write_time(strTarget, tMaster - std::chrono::hours(1));
    SetDefault("Build", "Confirm", 1);
    // Queued before the update, which opens the dialog and needs its answer while it runs. Button
    // 2 keeps the file; button 1, used further down, is "&Yes".
    ui.Dialog(kDlgPromptRysyrt, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption().str(), "QZ Tarn");
        d.Press(2);
    });
    pList->UpdateRuntimeIni();
    // Nothing left in the queue shows that the question was really asked.
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_NE(ReadFileBytes(strTarget).find("[Own]"), std::string::npos);
    EXPECT_EQ(Remote(), "");
    // Older, "&Yes": replaced.
    fs::last_write_time(strTarget, tMaster - std::chrono::hours(1));
    ui.Dialog(kDlgPromptRysyrt, [](RyDialogDriver& d) { d.Press(1); });
    pList->UpdateRuntimeIni();
    EXPECT_EQ(ReadFileBytes(strTarget).find("[Own]"), std::string::npos);
}

TEST_F(MakeTest, MakeOverAFolderOfInternalFunctionsBuildsNothing)
{
    SetDefault("Build", "Confirm", 0);
    Source("C", "INTERNAL");
    JnWinGenList* pList = pkOpenGenList();
    ASSERT_NE(pList, nullptr);
    // The command is handled within this call, so a temporary event is enough; it lives to the end
    // of the statement.
    pList->MenuCommand(*std::make_unique<MenuCommandEvt>(JnWinGenList::kCmdMakeOutOfDate, 0));
    EXPECT_EQ(Messages(("There are no external functions to make in " + m_strSource).c_str()), 1);
    // The make gives up before it starts, so not even the header project's folder appears. This
    // differs from a make that is run over a folder without targets.
    EXPECT_FALSE(fs::exists(m_strSource + "/Project"));
    EXPECT_EQ(s_nSubmitted, 0);
}

// Not derived from MakeTest, so its tests set the counter and the submitter themselves where they
// need them.
class MakeSampleTest : public SampleTest {};

TEST_F(MakeSampleTest, AGenerateAndBuildBatchLeavesTheSamplesProjectsAndItsWorkspaceOnDisk)
{
    // Handed to a submitter that builds nothing, the workspace stays on disk.
    s_nSubmitted = 0;
    SetWorkspaceSubmitter(CountingSubmitter);
    auto pApp = MakeApp({Model(), "genbuild"});
    // The batch runs to its end inside InitInstance, which then returns false because there is no
    // window to go on with.
    EXPECT_FALSE(pApp->InitInstance());
    pApp->ExitInstance();
    pApp.reset();
    // Done by hand, as this fixture has no TearDown that would do it.
    SetWorkspaceSubmitter(nullptr);
    const std::string strWinC = m_dir.File("src/winc");
    std::vector<std::string> workspaces;
    // Each folder beside "Project" is taken for a workspace. Exactly one is expected, named by its
    // GUID of 36 characters.
    for (const auto& entry : fs::directory_iterator(strWinC))
        if (entry.is_directory() && entry.path().filename() != "Project") workspaces.push_back(entry.path());
    ASSERT_EQ(workspaces.size(), 1u);
    EXPECT_EQ(fs::path(workspaces[0]).filename().string().size(), 36u);
    const std::string strSolution = ReadFileBytes(workspaces[0] + "/ORDERS1.sln");
    // Internal functions before external ones; the header project's entry last.
    const size_t iPrice = strSolution.find("\"Price Line(S");
    const size_t iFields = strSolution.find("\"List Order Fields(S");
    const size_t iSummary = strSolution.find("\"Order Summary(S");
    const size_t iHeader = strSolution.find("\"_ORDERS Precompiled Header\"");
    // The other two positions need no check of their own: a name that is not found gives npos, the
    // largest value, and then the comparison below fails.
    ASSERT_NE(iSummary, std::string::npos);
    ASSERT_NE(iHeader, std::string::npos);
    EXPECT_LT(iPrice, iSummary);
    EXPECT_LT(iFields, iSummary);
    EXPECT_LT(iSummary, iHeader);
    // The line ends are part of both texts, so only whole "EndProject" lines and lines starting
    // with "Project(" count. Equal numbers mean that every entry is closed.
    EXPECT_EQ(iCount(strSolution, "\nEndProject\r"), iCount(strSolution, "\r\nProject("));
    for (const char* pszFile : {"PriceLine", "ListOrderFields", "OrderSummary", "RY_ORDERS_HDR"}) {
        SCOPED_TRACE(pszFile);
        const std::string strProject = strWinC + "/Project/" + pszFile + ".vcxproj";
        EXPECT_NE(strSolution.find(std::string("\"") + pszFile + ".vcxproj\""), std::string::npos);
        EXPECT_EQ(TarnCommandOutput("xmllint --noout '" + strProject + "' 2>&1 && echo ok"), "ok\n");
    }
    // The help topic Ordering's workspace, then this one.
    EXPECT_EQ(s_nSubmitted, 2);
}

TEST_F(MakeTest, WithoutConfirmingAnOlderRuntimeSettingsFileIsReplacedWithoutAQuestion)
{
    SetDefault("Build", "Confirm", 0);
    ScriptedUi ui;
    JnWinGenList* pList = pkOpenGenList();
    ASSERT_NE(pList, nullptr);
    const std::string strTarget = m_strSource + "/RYSYRT.INI";
    WriteFileBytes(strTarget, "[Own]\nA=1\n");
    // One hour older than the installed file, the same state that leads to a question when
    // "Confirm" is on.
    fs::last_write_time(strTarget, fs::last_write_time(std::string(RyGetProgramDir()) + "/bin/RYSYRT.INI") -
                                       std::chrono::hours(1));
    pList->UpdateRuntimeIni();
    const std::string strText = ReadFileBytes(strTarget);
    EXPECT_EQ(strText.find("[Own]"), std::string::npos);
    EXPECT_NE(strText.find("[Remote]"), std::string::npos);
    // An empty log shows that no dialog or message came up at all, which Pending() could not tell,
    // as nothing was queued.
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(MakeTest, AProjectFileAlreadyInTheWorkspaceStopsTheCopyWithTheSystemsText)
{
    Source("C", "INTERNAL");
    auto pMake = Make(20);
    ASSERT_EQ(pMake->Workspaces().size(), 1u);
    RyMakeWorkspace* pWorkspace = pMake->Workspaces()[0].get();
    const std::string strFolder = pWorkspace->sGetFolder().str();
    // The submitter has built nothing, so the workspace folder holds no project files yet and the
    // first copy goes through. The second call meets the files of the first and returns 0 after
    // one message.
    EXPECT_EQ(pMake->CopyTempProjects(RyString(strFolder), pWorkspace), 1);
    for (const auto& p : pWorkspace->Projects())
        EXPECT_TRUE(fs::exists(strFolder + p->sGetProjectFile().str())) << p->sGetProjectFile().str();
    ScriptedUi ui;
    // Only a part of the text is given, the word from the system's own error text for a file that
    // is already there.
    ui.Message("exists", IDOK);
    EXPECT_EQ(pMake->CopyTempProjects(RyString(strFolder), pWorkspace), 0);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(MakeSampleTest, CreateExeOnTheSamplesExternalFunctionWritesItsExecutableProjectAndTheRuntimeSettings)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    // With "Confirm" on, both commands ask first, and their messages with the number of objects
    // can be checked.
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinMDIBase* pFrame = pApp->pkMainFrame;
    JnWinGenList* pList = OpenGenListByCommand(pFrame);
    ASSERT_NE(pList, nullptr);
    // The list reloads when a run ends: the list entry is found and expanded each time.
    auto Select = [&] {
        pList->ReInitMenu();
        JnBoxEntry* pOrderEntry = nullptr;
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
        if (!pOrderEntry) return false;
        // An entry has no children before its branch has been expanded. Expanding is skipped when
        // they are already there.
        if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
        // Compared over 20 characters, the length of "Order Summary (WinC)", so whatever the list
        // shows behind the name does not matter.
        JnGenTreeBoxEntry* pSummary = nullptr;
        for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
            if (std::strncmp(p->pszGetName(), "Order Summary (WinC)", 20) == 0)
                pSummary = static_cast<JnGenTreeBoxEntry*>(p);
        if (!pSummary) return false;
        JnContainer<JnBoxEntry> one;
        one.AddToTail(pSummary);
        pList->rkGetTreeBox().SelectMulti(one);
        pList->rkGetTreeBox().SetCurrentSelected(pSummary);
        // The menu is worked out again for the new selection; the check that Create Exe is enabled
        // depends on it.
        pList->ReInitMenu();
        return true;
    };
    ASSERT_TRUE(Select());
    // The answer has to be in the queue before Dispatch, because the question is asked while the
    // command runs.
    ui.Message("1 object(s) will be generated.", IDYES);
    MenuCommandEvt generate(kCmdGenListGenerate, 0);
    pList->Dispatch(generate);
    CloseGenStatus();
    ASSERT_TRUE(Select());
    ASSERT_TRUE(pList->GetMenu()->isEnabled(kCmdGenCreateExe));
    ui.Message("1 object(s) will be compiled and built.", IDYES);
    MenuCommandEvt exe(kCmdGenCreateExe, 0);
    pList->Dispatch(exe);
    EXPECT_EQ(ui.Pending(), 0);
    const std::string strWinC = m_dir.File("src/winc");
    // One selected object leads to three project files: the function, its executable with "exe"
    // behind the file name, and the model's header project.
    for (const char* pszFile : {"OrderSummary", "OrderSummaryexe", "RY_ORDERS_HDR"}) {
        SCOPED_TRACE(pszFile);
        const std::string strProject = strWinC + "/Project/" + pszFile + ".vcxproj";
        EXPECT_EQ(TarnCommandOutput("xmllint --noout '" + strProject + "' 2>&1 && echo ok"), "ok\n");
    }
    EXPECT_NE(ReadFileBytes(strWinC + "/Project/OrderSummaryexe.vcxproj").find("Kind=\"Program\""), std::string::npos);
    // The runtime settings file, brought beside the sources and copied beside the program.
    EXPECT_NE(ReadFileBytes(strWinC + "/RYSYRT.INI").find("[Remote]"), std::string::npos);
    EXPECT_TRUE(fs::exists(strWinC + "/Release/OrderSummary.INI"));
    pApp->ExitInstance();
}

// The NT projects: their own templates, the "_NT" names, the Oracle scan of the source's
// leading comment, and which user build page reaches which project.
TEST_F(MakeTest, NtProjectsTakeTheNtTemplatesTheOracleLineAndTheWinNtPages)
{
    const std::string strNt = m_dir.File("src/nt");
    fs::create_directories(strNt);
    // The sections are named with the program's own resource texts, so the options written here
    // match the page names the program looks up.
    const std::string strWinNtExt = std::string("32-bit Cust Bld ") + RyResText(kTxtCustBldWinNTExternal);
    const std::string strWinNtInt = std::string("32-bit Cust Bld ") + RyResText(kTxtCustBldWinNTInternal);
    const std::string strWinCExt = std::string("32-bit Cust Bld ") + RyResText(kTxtCustBldWinCExternal);
    const std::string strPanel = std::string("32-bit Cust Bld ") + RyResText(kTxtCustBldPanel);
    // Each page gets an option of its own, so the text found in a project tells which page reached
    // it.
    WriteBuild("[WinNTCFunction]\nsourcedir=" + strNt + "\nsourceext=cpp\n[" + strWinNtExt +
               "]\nUsr Comp Opt Release=-DNT_EXT\n[" + strWinNtInt + "]\nUsr Comp Opt Release=-DNT_INT\n[" +
               strWinCExt + "]\nUsr Comp Opt Release=-DWINC_EXT\n[" + strPanel + "]\nUsr Link Opt Release=-lpanel\n");
    JnImplObj* pNt = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "WinNTC");
    JnImplObj* pWinC = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "WinC");
    ASSERT_NE(pNt, nullptr);
    ASSERT_NE(pWinC, nullptr);
    // Oracle is switched off for the whole test, whatever the machine has set. The Oracle cases
    // below set their own value for one round each.
    const ScopedEnv noOracle("ORACLE_HOME", nullptr);
    Ry32WinNTMake make(2, 1, 0);
    // With no entry the make writes its header project and no target.
    EXPECT_EQ(make.fMake({}, RyString(strNt)), 0);
    const std::string strModel = make.sGetWorkspaceBaseName().str();
    ASSERT_EQ(strModel.substr(strModel.size() - 3), "_NT");
    const std::string strHeader = ReadFileBytes(strNt + "/Project/RY_" + strModel + "_HDR.vcxproj");
    EXPECT_NE(strHeader.find("The NT header project"), std::string::npos) << strHeader;
    EXPECT_NE(strHeader.find("Platform=\"WinLibNTC\""), std::string::npos);
    EXPECT_NE(strHeader.find("Oracle=\"\""), std::string::npos);

    // Does for the NT folder what Source() does for the WinC folder.
    auto NtSource = [&](const std::string& strName, const char* pszType, const std::string& strMore) {
        WriteFileBytes(strNt + "/" + strName + ".cpp", std::string("/*\n@TYPE=") + pszType + "\n@FUNCTION=" + strName +
                                                           "\n" + strMore + "*/\nint x;\n");
    };
    struct Case {
        const char* pszWhat;
        // Chooses the source folder and the implementation of the request, and also decides which
        // platform and model name the project has to show.
        int fNt;
        const char* pszType;
        const char* pszComment;
        // Returns a new project that the loop takes over and deletes.
        std::function<RyBuildProject*(JnBuild*)> fnMake;
        const char* pszTemplateWords;
        const char* pszReached;
        std::vector<const char*> notReached;
    };
    Ry32WinCMake winc(1, 1, 0);
    // The WinC make is never run here, so its project folder has to be created.
    fs::create_directories(m_strSource + "/Project");
    const Case cases[] = {
        {"an NT external function",
         1,
         "EXTERNAL",
         "",
         [&](JnBuild* p) { return new RyBuildProjectWinNTCExt(&make, p, 0); },
         "An NT server function",
         "-DNT_EXT",
         {"-DWINC_EXT", "-DNT_INT"}},
        {"an NT internal function",
         1,
         "INTERNAL",
         "",
         [&](JnBuild* p) { return new RyBuildProjectWinNTCInt(&make, p, 0); },
         "An NT internal function",
         "-DNT_INT",
         {"-DWINC_EXT", "-DNT_EXT"}},
        {"an NT COM connector",
         1,
         "COM_CONNECTOR",
         "",
         [&](JnBuild* p) { return new RyBuildProjectWinNTCExtCOM(&make, p, 0); },
         "An NT COM connector",
         "-DNT_EXT",
         {"-DWINC_EXT", "-DNT_INT"}},
        {"a WinC external function",
         0,
         "EXTERNAL",
         "",
         [&](JnBuild* p) { return new RyBuildProjectWinCExt(&winc, p, 0); },
         "An external function",
         "-DWINC_EXT",
         {"-DNT_EXT", "-DNT_INT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        char szFile[] = "NTF01", szImpl[] = "";
        if (c.fNt)
            NtSource("NTF01", c.pszType, c.pszComment);
        else
            Source("NTF01", c.pszType);
        // The markup in the design name makes the xmllint check at the end of the round count:
        // left unescaped, it would break the file.
        JnBuild request(c.fNt ? pNt : pWinC, pk_TYPE_Function, szFile, szImpl, "Order <NT> & Co", 0, 1, 0);
        std::unique_ptr<RyBuildProject> pProject(c.fnMake(&request));
        // The three NT cases write the same file, so each has to write before its text is read.
        EXPECT_EQ(pProject->fWriteChain(), 1);
        const std::string strText = Written(*pProject);
        EXPECT_NE(strText.find(c.pszTemplateWords), std::string::npos) << strText;
        EXPECT_NE(strText.find(std::string("Platform=\"") + (c.fNt ? "WinNTC" : "WinC") + "\""), std::string::npos);
        EXPECT_EQ(strText.find("Model=\"" + strModel + "\"") != std::string::npos, c.fNt == 1) << strText;
        // The quotes on both sides make this the whole value: one page's option alone, not joined
        // with another's.
        EXPECT_NE(strText.find(std::string("Compile=\"") + c.pszReached + "\""), std::string::npos) << strText;
        for (const char* psz : c.notReached) EXPECT_EQ(strText.find(psz), std::string::npos) << psz;
        EXPECT_EQ(TarnCommandOutput("xmllint --noout '" + pProject->sGetProjectFilePath().str() + "' 2>&1 && echo ok"),
                  "ok\n");
    }

    // An NT function with a panel chains the NT panel project, which the Panel page reaches.
    NtSource("NTP01", "EXTERNAL", "@PANEL=YES\n");
    char szPanelFile[] = "NTP01", szImpl[] = "";
    JnBuild panelRequest(pNt, pk_TYPE_Function, szPanelFile, szImpl, "NTP01", 0, 1, 0);
    RyBuildProjectWinNTCExt withPanel(&make, &panelRequest, 1);
    ASSERT_NE(dynamic_cast<RyBuildProjectNTPnl*>(withPanel.pkGetChained()), nullptr);
    // Takes over the chained project, which withPanel does not delete. It has to stay alive
    // through fWriteChain below, which writes both.
    std::unique_ptr<RyBuildProject> pPanel(withPanel.pkGetChained());
    EXPECT_EQ(pPanel->sGetDesignName().str(), "NTP01 Pnl");
    EXPECT_EQ(pPanel->sGetProjectFile().str(), "NTP01pnl.vcxproj");
    EXPECT_EQ(withPanel.fWriteChain(), 1);
    const std::string strPanelText = Written(*pPanel);
    EXPECT_NE(strPanelText.find("An NT server function's panel"), std::string::npos) << strPanelText;
    EXPECT_NE(strPanelText.find("Link=\"-lpanel\""), std::string::npos) << strPanelText;
    EXPECT_NE(Written(withPanel).find("Chained=\"NTP01 Pnl\""), std::string::npos);

    // The Oracle line: only inside the leading comment; without an Oracle home the project is
    // written, logs 60050 and is no longer usable.
    struct OracleCase {
        const char* pszWhat;
        const char* pszComment;
        const char* pszTail;
        const char* pszHome;
        int fOracle;
        int fOk;
    };
    const OracleCase oracleCases[] = {
        {"the line in the leading comment, an Oracle home", "@USES_ORACLE=YES\n", "", "/opt/ora", 1, 1},
        {"the line in the leading comment, no Oracle home", "@USES_ORACLE=YES\n", "", nullptr, 1, 0},
        {"the line after the comment", "", "@USES_ORACLE=YES\n", nullptr, 0, 1},
        {"the line holding the comment's end", "@USES_ORACLE=YES */\n", "", nullptr, 0, 1},
    };
    for (const OracleCase& c : oracleCases) {
        SCOPED_TRACE(c.pszWhat);
        WriteFileBytes(strNt + "/ORA01.cpp", std::string("/*\n@TYPE=EXTERNAL\n@FUNCTION=ORA01\n") + c.pszComment +
                                                 "*/\n" + c.pszTail + "int x;\n");
        // Set before the make is created, since the make and its header project depend on it. A
        // null value removes the variable.
        const ScopedEnv home("ORACLE_HOME", c.pszHome);
        Ry32WinNTMake oracleMake(2, 1, 0);
        oracleMake.fMake({}, RyString(strNt));
        char szFile[] = "ORA01";
        JnBuild request(pNt, pk_TYPE_Function, szFile, szImpl, "ORA01 Fn", 0, 1, 0);
        RyBuildProjectWinNTCExt project(&oracleMake, &request, 0);
        EXPECT_EQ(project.fGetUsesOracle(), c.fOracle);
        // Earlier rounds may have logged the same text, so only the difference counts.
        const int nBefore = Messages("uses an OracleWinNT view");
        // Writing succeeds even without an Oracle home. The trouble shows in fIsOk and in the log,
        // so a caller must not go by this result alone.
        EXPECT_EQ(project.fWriteChain(), 1);
        EXPECT_EQ(project.fIsOk(), c.fOk);
        EXPECT_EQ(Messages("'ORA01 Fn' uses an OracleWinNT view") - nBefore, c.fOk ? 0 : 1);
        const std::string strText = Written(project);
        EXPECT_EQ(strText.find("Oracle=\"RY_ORACLE\"") != std::string::npos, c.fOracle == 1) << strText;
        // Needs both the marker and a home, so only the first case has the include folder.
        EXPECT_EQ(strText.find("/opt/ora/oci/include") != std::string::npos, c.fOracle && c.pszHome) << strText;
        // The header project asks the make's Oracle home.
        const std::string strHdr = ReadFileBytes(strNt + "/Project/RY_" + strModel + "_HDR.vcxproj");
        // Goes by the home alone and does not look at any source's marker.
        EXPECT_EQ(strHdr.find("Oracle=\"RY_ORACLE\"") != std::string::npos, c.pszHome != nullptr) << strHdr;
    }
    // The WinC family never scans for Oracle.
    Source("ORA02", "EXTERNAL", "@USES_ORACLE=YES\n");
    char szWinCFile[] = "ORA02";
    JnBuild wincRequest(pWinC, pk_TYPE_Function, szWinCFile, szImpl, "ORA02", 0, 1, 0);
    // The source holds the same line in the same place as the NT case that was recognised.
    EXPECT_EQ(RyBuildProjectWinCExt(&winc, &wincRequest, 0).fGetUsesOracle(), 0);

    // The NT internals library and header names.
    RyBuildProjectWinNTLib library(&make, "M");
    EXPECT_EQ(library.sGetProjectFile().str(), "RY_M_NT.vcxproj");
    EXPECT_EQ(library.sGetDesignName().str(), "_M_NT _Internals");
    // A library does not count towards the size of a workspace, whereas the header project below
    // does.
    EXPECT_EQ(library.fIsBuildTarget(), 0);
    RyBuildProjectWinNTHdr header(&make, "M");
    EXPECT_EQ(header.sGetFileName().str(), "RY_M_NT_HDR");
    // The two blanks before "Precompiled" belong to the name; the WinC header project has one.
    EXPECT_EQ(header.sGetDesignName().str(), "_M_NT  Precompiled Header");
    EXPECT_EQ(header.fIsBuildTarget(), 1);
}
