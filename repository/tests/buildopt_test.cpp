// Keys of the model build file, through the path the application gives.
#include "repository/genobj/jnbuildopt.h"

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
