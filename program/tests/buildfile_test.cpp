// The model build file beside the sample, the build options loaded from it, and the batch
// that generates the sample in process.
#include "program/tests/sample_fixture.h"

#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/rytypes.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ryresids.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
std::string BuildFilePath(JnProgramApp& app)
{
    char szPath[RY_MAX_PATH] = "x";
    return app.pkCallbacks->pszGetBuildFilePath(szPath);
}
} // namespace

using BuildFileTest = SampleTest;

TEST_F(BuildFileTest, TheBuildFileIsTheModelsPathWithItsExtension)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    EXPECT_EQ(BuildFilePath(*pApp), BuildFile());
    pApp->pkMainFrame->DeleteLocalMDL();
    EXPECT_EQ(BuildFilePath(*pApp), "");
    pApp->ExitInstance();
}

TEST_F(BuildFileTest, AMissingBuildFileIsCopiedFromTheDefaultBuildProfile)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    TempDir program;
    RySetProgramDir(program.path().c_str());
    std::remove(BuildFile().c_str());
    // Without a default profile there is no build file, and no build options.
    EXPECT_EQ(BuildFilePath(*pApp), "");
    EXPECT_EQ(pApp->pkCallbacks->pkGetBuildOptions(), nullptr);
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgNoBuildFile);
    EXPECT_FALSE(std::filesystem::exists(BuildFile()));

    const std::string strDefault = "; the product's build settings\n[Options]\nRelease=550\n";
    WriteFileBytes(program.File("Tarn.bld"), strDefault);
    EXPECT_EQ(BuildFilePath(*pApp), BuildFile());
    EXPECT_EQ(ReadFileBytes(BuildFile()), strDefault);
    EXPECT_NE(pApp->pkCallbacks->pkGetBuildOptions(), nullptr);
    pApp->ExitInstance();
}

TEST_F(BuildFileTest, TheBuildOptionsAreReadOnceUntilReloadedOrTheModelCloses)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    TempDir program;
    RySetProgramDir(program.path().c_str());
    RyRepositoryDllCallbacks* pCb = pApp->pkCallbacks;
    JnBuildOptions* pOptions = pCb->pkGetBuildOptions();
    ASSERT_NE(pOptions, nullptr);
    EXPECT_EQ(pCb->pkGetBuildOptions(), pOptions);

    // Kept while loaded; a reload reads the build file again.
    const std::string strBuild = ReadFileBytes(BuildFile());
    std::remove(BuildFile().c_str());
    EXPECT_EQ(pCb->pkGetBuildOptions(), pOptions);
    EXPECT_EQ(pCb->pkReloadBuildOptions(), nullptr);
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgNoBuildFile);
    WriteFileBytes(BuildFile(), strBuild);
    EXPECT_NE(pCb->pkReloadBuildOptions(), nullptr);

    // Closing the model releases them.
    pApp->pkMainFrame->DeleteLocalMDL();
    EXPECT_EQ(pCb->pkGetBuildOptions(), nullptr);
    pApp->ExitInstance();
}

TEST_F(BuildFileTest, AGenBatchOnTheSampleWritesItsMessageLogAndEndsWithZero)
{
    const std::string strModel = ReadFileBytes(Model());
    for (const char* pszMode : {"gen", "GenBuild", "build"}) {
        SCOPED_TRACE(pszMode);
        std::remove(m_dir.File("ORDERS.log").c_str());
        auto pApp = MakeApp({Model(), pszMode});
        EXPECT_FALSE(pApp->InitInstance());
        EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitNormal);
        EXPECT_TRUE(std::filesystem::exists(m_dir.File("ORDERS.log")));
        EXPECT_EQ(pApp->pkErrStore->lGetTotalMessages(), 0);
        pApp->ExitInstance();
        EXPECT_EQ(ReadFileBytes(Model()), strModel);
    }
}
