// Workspace solutions: project entries before the template's "<Global>", configuration lines
// before its second "EndGlobalSection", in the order the projects are added; the text is
// written once, with CR LF line ends, when the solution is closed.
#include "program/gen/base/build/rymake.h"

#include "platform/ryutil/ryprogdir.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr char kTemplate[] = "Head\n<Global>\nGlobal\n\tGlobalSection(A) = preSolution\n\tEndGlobalSection\n"
                             "\tGlobalSection(B) = postSolution\n\tEndGlobalSection\nEndGlobal\n";

class Project : public RyBuildProject {
public:
    enum Kind { kExternal, kInternal, kLibrary };
    Project(const char* pszName, Kind eKind, const char* pszGuid)
        : RyBuildProject(pszName, (std::string(pszName) + ".vcxproj").c_str(), pszGuid), m_eKind(eKind)
    {
    }
    int fIsExternal() override { return m_eKind == kExternal; }
    int fIsInternal() override { return m_eKind == kInternal; }

private:
    Kind m_eKind;
};

std::string Crlf(const std::string& str)
{
    std::string out;
    for (char c : str) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string Entry(const char* pszName, const char* pszGuid)
{
    return std::string("Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"") + pszName + "\", \"" + pszName +
           ".vcxproj\", \"{" + pszGuid + "}\"\n\tProjectSection(ProjectDependancies) = postProject\n" +
           "\tEndProjectSection\nEndProject\n";
}

std::string OldForm(const char* pszGuid)
{
    const std::string g = std::string("\t\t{") + pszGuid;
    return g + "}.Debug.ActiveCfg = Debug|Win32\n" + g + "}.Debug.Build.0 = Debug|Win32\n" + g +
           "}.Release.ActiveCfg = Release|Win32\n" + g + "}.Release.Build.0 = Release|Win32\n";
}

std::string NewForm(const char* pszGuid)
{
    const std::string g = std::string("\t\t{") + pszGuid;
    return g + "}.Debug|Win32.ActiveCfg = Debug|Win32\n" + g + "}.Debug|Win32.Build.0 = Debug|Win32\n" + g +
           "}.Release|Win32.ActiveCfg = Release|Win32\n" + g + "}.Release|Win32.Build.0 = Release|Win32\n";
}

// The template "Head", "<Global>", sections A and B: entries go before "<Global>",
// configuration lines before B's end.
std::string Expected(const std::string& strEntries, const std::string& strConfigurations)
{
    return Crlf("Head\n" + strEntries + "<Global>\nGlobal\n\tGlobalSection(A) = preSolution\n\tEndGlobalSection\n" +
                "\tGlobalSection(B) = postSolution\n" + strConfigurations + "\tEndGlobalSection\nEndGlobal\n");
}

constexpr char kGuidA[] = "0A0A0A0A-0000-0000-0000-000000000001";
constexpr char kGuidB[] = "0B0B0B0B-0000-0000-0000-000000000002";
constexpr char kGuidC[] = "0C0C0C0C-0000-0000-0000-000000000003";

class MakeSolutionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strProgramDir = RyGetProgramDir();
        std::filesystem::create_directories(m_program.File("LIB"));
        WriteFileBytes(m_program.File("LIB/rymdlwks.tml"), kTemplate);
        RySetProgramDir(m_program.path().c_str());
    }
    void TearDown() override { RySetProgramDir(m_strProgramDir.c_str()); }
    RyString Folder() const { return RyString(m_workspace.path() + "/"); }
    std::string Solution() const { return ReadFileBytes(m_workspace.File("ORDERS1.sln")); }

    std::string m_strProgramDir;
    TempDir m_program;
    TempDir m_workspace;
};
} // namespace

TEST_F(MakeSolutionTest, ProjectsGoInTheOrderAddedInTheFormOfTheirKind)
{
    Project a("Alpha", Project::kInternal, kGuidA);
    Project b("Beta", Project::kInternal, kGuidB);
    Project c("Gamma", Project::kInternal, kGuidC);
    Project panel("Deltapnl", Project::kExternal, kGuidB);
    Project chained("Delta", Project::kExternal, kGuidA);
    chained.SetChained(&panel);
    Project library("Library", Project::kLibrary, kGuidC);
    struct Case {
        const char* pszWhat;
        std::vector<RyBuildProject*> projects;
        std::vector<int> results;
        std::string strExpected;
    };
    const Case cases[] = {
        {"three internal projects in the old form",
         {&a, &b, &c},
         {1, 1, 1},
         Expected(Entry("Alpha", kGuidA) + Entry("Beta", kGuidB) + Entry("Gamma", kGuidC),
                  OldForm(kGuidA) + OldForm(kGuidB) + OldForm(kGuidC))},
        {"a chained project first, both in the new form",
         {&chained},
         {1},
         Expected(Entry("Deltapnl", kGuidB) + Entry("Delta", kGuidA), NewForm(kGuidB) + NewForm(kGuidA))},
        {"a library project is not registered", {&library}, {0}, Expected("", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        {
            RyMakeSolution solution(Folder(), "ORDERS1", 1);
            ASSERT_TRUE(solution.fIsOpen());
            EXPECT_EQ(solution.sGetPath().str(), m_workspace.File("ORDERS1.sln"));
            std::vector<int> results;
            for (RyBuildProject* p : c.projects) results.push_back(solution.fAddProject(p));
            EXPECT_EQ(results, c.results);
            // Nothing is written before the close.
            EXPECT_FALSE(std::filesystem::exists(m_workspace.File("ORDERS1.sln")));
        }
        EXPECT_EQ(Solution(), c.strExpected);
        std::filesystem::remove(m_workspace.File("ORDERS1.sln"));
    }
}

TEST_F(MakeSolutionTest, AnExistingSolutionGrowsAndALibraryLeavesItAsItWas)
{
    Project a("Alpha", Project::kInternal, kGuidA);
    Project b("Beta", Project::kExternal, kGuidB);
    Project library("Library", Project::kLibrary, kGuidC);
    {
        RyMakeSolution solution(Folder(), "ORDERS1", 0);
        EXPECT_EQ(solution.fAddProject(&a), 1);
    }
    const std::string strFirst = Solution();
    {
        RyMakeSolution solution(Folder(), "ORDERS1", 0);
        EXPECT_EQ(solution.fAddProject(&library), 0);
        solution.Close();
        EXPECT_EQ(Solution(), strFirst);
        EXPECT_EQ(solution.fAddProject(&b), 0) << "closed";
    }
    EXPECT_EQ(Solution(), strFirst);
    {
        RyMakeSolution solution(Folder(), "ORDERS1", 0);
        EXPECT_EQ(solution.fAddProject(&b), 1);
    }
    EXPECT_EQ(Solution(), Expected(Entry("Alpha", kGuidA) + Entry("Beta", kGuidB), OldForm(kGuidA) + NewForm(kGuidB)));
    // Fresh starts again from the template.
    {
        RyMakeSolution solution(Folder(), "ORDERS1", 1);
    }
    EXPECT_EQ(Solution(), Expected("", ""));
}

TEST_F(MakeSolutionTest, ATemplateWithoutItsMarkersOrNoTemplateAtAll)
{
    Project a("Alpha", Project::kInternal, kGuidA);
    // Without "<Global>" nothing is added: the solution is the template.
    WriteFileBytes(m_program.File("LIB/rymdlwks.tml"), "Head\nGlobal\nEndGlobal\n");
    {
        RyMakeSolution solution(Folder(), "ORDERS1", 1);
        EXPECT_EQ(solution.fAddProject(&a), 0);
    }
    EXPECT_EQ(Solution(), "Head\r\nGlobal\r\nEndGlobal\r\n");
    // With one "EndGlobalSection" the entry goes in, the configuration lines do not.
    WriteFileBytes(m_program.File("LIB/rymdlwks.tml"), "<Global>\n\tEndGlobalSection\n");
    {
        RyMakeSolution solution(Folder(), "ORDERS1", 1);
        EXPECT_EQ(solution.fAddProject(&a), 1);
    }
    EXPECT_EQ(Solution(), Crlf(Entry("Alpha", kGuidA) + "<Global>\n\tEndGlobalSection\n"));
    // Without a template a new solution is not made, silently.
    std::filesystem::remove(m_program.File("LIB/rymdlwks.tml"));
    {
        RyMakeSolution solution(Folder(), "ORDERS2", 0);
        EXPECT_FALSE(solution.fIsOpen());
        EXPECT_EQ(solution.fAddProject(&a), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(m_workspace.File("ORDERS2.sln")));
}

TEST(MakeSolutionTemplate, TheShippedTemplateHasItsMarkers)
{
    const std::string strTemplate = ReadFileBytes(sGetSolutionTemplatePath().str());
    EXPECT_NE(strTemplate.find("<Global>"), std::string::npos);
    const size_t iFirst = strTemplate.find("EndGlobalSection");
    ASSERT_NE(iFirst, std::string::npos);
    EXPECT_NE(strTemplate.find("EndGlobalSection", iFirst + 1), std::string::npos);
}

TEST(GeneratedSourceMarkers, TypeFunctionNameAndPanelAreReadFromTheMarkerLines)
{
    TempDir dir;
    const std::string strHeader = "// Make Processing Support:\n/*\n@FUNCTION=Order Entry\n@FNCLNGSYS=WinC\n";
    struct Case {
        const char* pszWhat;
        const char* pszFile;
        std::string strText;
        int iType;
        const char* pszFunction;
        int fPanel;
    };
    const Case cases[] = {
        {"an external function", "ext.cpp", strHeader + "@TYPE=EXTERNAL\n@PANEL=NO\n@REPORT=NO\n*/\n", 0, "Order Entry",
         0},
        {"an internal one with a report", "int.cpp", strHeader + "@TYPE=INTERNAL\n@PANEL=NO\n@REPORT=YES\n*/\n", 1,
         "Order Entry", 1},
        {"a COM connector with a panel, CR LF lines", "com.cpp",
         "@FUNCTION=Connector\r\n@TYPE=COM_CONNECTOR\r\n@PANEL=YES\r\n", 4, "Connector", 1},
        {"the first marker counts", "two.cpp", "@TYPE=INTERNAL\n@TYPE=EXTERNAL\n", 1, "", 0},
        {"a marker not at the line's start", "inner.cpp", "// @TYPE=EXTERNAL\n", 3, "", 0},
        {"no marker", "plain.cpp", "int main() { return 0; }\n", 3, "", 0},
        {"a first line of 5,000 bytes", "long.cpp", std::string(5000, 'x') + "\n@TYPE=EXTERNAL\n", 0, "", 0},
        {"a binary file", "binary.cpp", std::string("\0\xff\x01@TYPE=\0\n\xfe", 10), 3, "", 0},
        {"the last line without a line end", "end.cpp", "@TYPE=EXTERNAL\n@FUNCTION=A = B", 0, "A = B", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const std::string strPath = dir.File(c.pszFile);
        WriteFileBytes(strPath, c.strText);
        EXPECT_EQ(iGetSourceType(strPath.c_str()), c.iType);
        EXPECT_EQ(sGetFunctionName(strPath.c_str()).str(), c.pszFunction);
        EXPECT_EQ(fHasPanelOrReport(strPath.c_str()), c.fPanel);
    }
    // A resource script beside the source counts as a panel.
    WriteFileBytes(dir.File("plain.rc"), "// resources\n");
    EXPECT_EQ(fHasPanelOrReport(dir.File("plain.cpp").c_str()), 1);
    // A folder or a missing file is no source.
    std::filesystem::create_directory(dir.File("x.cpp"));
    for (const std::string& str : {dir.File("x.cpp"), dir.File("missing.cpp")}) {
        SCOPED_TRACE(str);
        EXPECT_EQ(iGetSourceType(str.c_str()), 3);
        EXPECT_EQ(sGetFunctionName(str.c_str()).str(), "");
        EXPECT_EQ(fHasPanelOrReport(str.c_str()), 0);
    }
}
