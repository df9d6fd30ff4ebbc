// Keys of the model build file, through the path the application gives.
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "testsupport/model_fixture.h"

#include "platform/ryutil/ryprogdir.h"

#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BuildOption : public testing::Test {
protected:
    BuildOption() { app.callbacks().strBuildFilePath = dir.File("model.bld"); }
    TestApplication app;
    TempDir dir;
};

} // namespace

TEST_F(BuildOption, ReadsWhatWasWrittenAndDefaultsOtherwise)
{
    EXPECT_STREQ(pszGetBuildOption("Impact Analysis", "Log list name", "none"), "none");
    SetBuildOption("Impact Analysis", "Log list name", "Changed objects");
    EXPECT_STREQ(pszGetBuildOption("Impact Analysis", "Log list name", "none"), "Changed objects");
    EXPECT_STREQ(pszGetBuildOption("impact analysis", "LOG LIST NAME", ""), "Changed objects");
    EXPECT_STREQ(pszGetBuildOption("Remote Generation", "ShowNewObjects", "0"), "0");
    EXPECT_NE(ReadFileBytes(dir.File("model.bld")).find("[Impact Analysis]"), std::string::npos);
}

TEST_F(BuildOption, ValuesUpTo4095BytesAreRead)
{
    std::string strLong(5000, 'x');
    SetBuildOption("Group Model Paths", "Path", strLong.c_str());
    EXPECT_EQ(std::string(pszGetBuildOption("Group Model Paths", "Path", "")), std::string(4095, 'x'));
}

TEST_F(BuildOption, NullArgumentsAreConsistencyFailures)
{
    struct Case {
        const char* pszSection;
        const char* pszKey;
        const char* pszText;
    };
    for (Case c : {Case{nullptr, "k", "v"}, Case{"s", nullptr, "v"}, Case{"s", "k", nullptr}}) {
        AssertRecorder failures;
        EXPECT_STREQ(pszGetBuildOption(c.pszSection, c.pszKey, c.pszText), "");
        SetBuildOption(c.pszSection, c.pszKey, c.pszText);
        ASSERT_EQ(failures.failures().size(), 2u);
        EXPECT_EQ(failures.failures()[0].strSource, "Src\\Genobj\\Buildopt");
    }
    EXPECT_TRUE(ReadFileBytes(dir.File("model.bld")).empty());
}

TEST_F(BuildOption, WithoutBuildFileNothingIsWritten)
{
    app.callbacks().strBuildFilePath.clear();
    SetBuildOption("Impact Analysis", "Log list name", "x");
    EXPECT_STREQ(pszGetBuildOption("Impact Analysis", "Log list name", "d"), "d");
}

namespace {
class TestOptions : public JnBuildOptions {
public:
    int fLoadJobOptions() override
    {
        return GetRemoteData("AS400", "jobq", &JnBuildOptions::SetJobQueue, "QBATCH") &&
               GetRemoteData("AS400", "priority", &JnBuildOptions::SetJobPriority, "5");
    }
};

// Whether every line of the first text is a line of the second, in the same order.
bool fLinesKept(const std::string& strBefore, const std::string& strAfter)
{
    size_t iAt = 0;
    size_t iFrom = 0;
    while (iFrom < strBefore.size()) {
        size_t iEnd = strBefore.find('\n', iFrom);
        std::string strLine = strBefore.substr(iFrom, iEnd - iFrom + 1);
        iAt = strAfter.find(strLine, iAt);
        if (iAt == std::string::npos) return false;
        iAt += strLine.size();
        iFrom = iEnd + 1;
    }
    return true;
}

const char kHandEdited[] = "; settings kept by hand\n"
                           "[WinCFunction]\n"
                           "sourcedir=/src/c\n"
                           "sourceext=c\n"
                           "desc=Windows C\n"
                           "\n"
                           "; Java too\n"
                           "[JavaFunction]\n"
                           "sourceext=java\n"
                           "Javaobj=1\n"
                           "[ODBCPackage]\n"
                           "sourceext=sql\n"
                           "[JavaPackage]\n"
                           "sourceext=jpk\n"
                           "[Odd]\n"
                           "marker=@NOT FOUND@\n";
} // namespace

class BuildFileTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_strBuild = m_dir.File("model.bld");
        cb().strBuildFilePath = m_strBuild;
        WriteFileBytes(m_strBuild, kHandEdited);
    }
    TempDir m_dir;
    std::string m_strBuild;
};

TEST_F(BuildFileTest, AnAbsentKeyReadWithADefaultIsAddedAndEveryOtherLineStays)
{
    TestOptions options;
    char szValue[JnBuildOptions::kValueLen];
    EXPECT_STREQ(pszGetBuildOption("Odd", "absent", "dflt"), "dflt");
    EXPECT_EQ(ReadFileBytes(m_strBuild), kHandEdited);
    EXPECT_TRUE(options.GetBuildFileString("Odd", "absent", szValue, "dflt"));
    EXPECT_STREQ(szValue, "dflt");
    std::string strAfter = ReadFileBytes(m_strBuild);
    EXPECT_EQ(strAfter, std::string(kHandEdited) + "absent=dflt\n");
    // The marker counts as absent; without a default nothing is written.
    EXPECT_TRUE(options.GetBuildFileString("Odd", "marker", szValue, "set"));
    EXPECT_STREQ(szValue, "set");
    EXPECT_FALSE(options.GetBuildFileString("Odd", "none", szValue, nullptr));
    EXPECT_STREQ(szValue, "");
    EXPECT_EQ(std::string(pszGetBuildOption("Odd", "none", "?")), "?");
    // A null key gives the section's keys.
    ASSERT_TRUE(options.GetBuildFileString("Odd", nullptr, szValue, nullptr));
    EXPECT_STREQ(szValue, "marker");
    EXPECT_STREQ(szValue + 7, "absent");
}

TEST_F(BuildFileTest, TheProductDefaultsComeBeforeTheCallersDefault)
{
    TempDir program;
    WriteFileBytes(program.File("Tarn.bld"), "[Odd]\nshipped=from product\n");
    RySetProgramDir(program.path().c_str());
    TestOptions options;
    char szValue[JnBuildOptions::kValueLen];
    EXPECT_TRUE(options.GetBuildFileString("Odd", "shipped", szValue, "caller"));
    EXPECT_STREQ(szValue, "from product");
    EXPECT_STREQ(pszGetBuildOption("Odd", "shipped", ""), "from product");
}

TEST_F(BuildFileTest, ImplementationObjectsComeFromSectionsWithASourceExtension)
{
    TestOptions options;
    ASSERT_TRUE(options.LoadImplObjs());
    ASSERT_TRUE(options.fLoadJobOptions());
    EXPECT_TRUE(fLinesKept(kHandEdited, ReadFileBytes(m_strBuild)));
    JnImplObj* pWinC = options.FindImplObj(pk_TYPE_Function, "winc");
    ASSERT_TRUE(pWinC);
    EXPECT_STREQ(pWinC->GetDesc(), "Windows C");
    EXPECT_STREQ(pWinC->GetSourceDir(), "/src/c");
    EXPECT_STREQ(pWinC->GetFileKey(), "WinCFunction");
    EXPECT_TRUE(pWinC->IsWinCObj());
    EXPECT_EQ(options.FindImplObj(pk_TYPE_Function, "RPG400"), nullptr);
    JnObj* pPackage = NewObj("Pkg", pk_TYPE_Package);
    JnObj* pComponent = NewObj("Com", pk_TYPE_Component, pPackage);
    ASSERT_TRUE(pPackage && pComponent);
    JnImplObj* pJava = options.FindImplObj(pk_TYPE_Function, "Java");
    ASSERT_TRUE(pJava);
    EXPECT_TRUE(pJava->IsJavaObj());
    EXPECT_EQ(options.FindImplObj(pComponent, "Java"), pJava);
    EXPECT_EQ(options.FindImplObj(pPackage, "Java"), pJava);
    JnImplObj* pOdbc = options.FindImplObj(pPackage, "ODBC");
    ASSERT_TRUE(pOdbc);
    EXPECT_EQ(pOdbc->GetObjType(), pk_TYPE_Package);
    // The host job details, with their defaults written back.
    char szJob[128];
    options.SetJobQueue("QBATCHQUEUE1");
    EXPECT_STREQ(options.GetJobQueue(), "QBATCHQUEU");
    options.SetHoldJob(0);
    EXPECT_NE(std::string(options.GetJobDtls(szJob)).find(";5;0;"), std::string::npos);
    EXPECT_STREQ(pszGetBuildOption("AS400", "priority", ""), "5");
    EXPECT_LT(AlphaSortImplObj(pJava, pWinC), 0);
}

TEST_F(BuildFileTest, BadBuildFilesGiveDefaults)
{
    TestOptions options;
    char szValue[JnBuildOptions::kValueLen];
    WriteFileBytes(m_strBuild, std::string("\x01\x02garbage\n[[x\n=novalue\n", 22));
    EXPECT_TRUE(options.GetBuildFileString("Odd", "absent", szValue, "dflt"));
    EXPECT_STREQ(szValue, "dflt");
    cb().strBuildFilePath.clear();
    EXPECT_FALSE(options.GetBuildFileString("Odd", "absent", szValue, "dflt"));
    EXPECT_STREQ(pszGetBuildOption("Odd", "absent", "dflt"), "dflt");
    EXPECT_TRUE(options.LoadImplObjs());
    EXPECT_EQ(options.ImplObjs().iGetLength(), 0);
    // A folder in place of the file.
    cb().strBuildFilePath = m_dir.path();
    EXPECT_TRUE(options.GetBuildFileString("Odd", "absent", szValue, "dflt"));
    EXPECT_STREQ(szValue, "dflt");
}
