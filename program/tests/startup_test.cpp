// The program's start-up and shutdown in process: the services it makes and deletes, the
// registration switches, and the instance lock shared with other instances.
#include "program/main/jnprogramapp.h"

#include "program/main/rydlltoappcallbacks.h"
#include "platform/ryutil/rydefault.h"

#include "platform/rygui/ryguiapp.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/rycallbacks.h"
#include "testsupport/tempdir.h"
#include "testsupport/testclock.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ryresids.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
class StartupTest : public testing::Test {
protected:
    void SetUp() override { RyEnsureGuiApplication(); }

    // An application whose instance lock lies in the test's folder and whose splash wait
    // runs on the test's clock.
    std::unique_ptr<JnProgramApp> MakeApp(std::vector<std::string> args = {})
    {
        auto pApp = std::make_unique<JnProgramApp>(std::move(args));
        pApp->strMutexFile = m_dir.File("Tarn.exe").c_str();
        pApp->pkClock = &m_clock;
        return pApp;
    }

    TempDir m_dir;
    TestClock m_clock;
};
} // namespace

TEST_F(StartupTest, StartUpMakesTheServicesAndShutdownDeletesThemOnce)
{
    auto pApp = MakeApp();
    ASSERT_TRUE(pApp->InitInstance());
    EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitNormal);
    EXPECT_GE(m_clock.dwTicks, 3000u) << "an interactive start shows the splash";
    ASSERT_NE(pApp->pkMainFrame, nullptr);
    ASSERT_NE(pApp->pkMetaData, nullptr);
    EXPECT_TRUE(pApp->pkMetaData->Loaded());
    EXPECT_NE(pApp->pkErrStore, nullptr);
    EXPECT_NE(pApp->pkCompMgr, nullptr);
    EXPECT_NE(pApp->pkResFile, nullptr);
    EXPECT_NE(pApp->pkCallbacks, nullptr);
    EXPECT_NE(pApp->pWorkBuf, nullptr);
    EXPECT_NE(pApp->hInstanceMutex, nullptr);
    EXPECT_EQ(pApp->pkMainFrame->GetCaption().str(), "QZ Tarn");
    EXPECT_FALSE(pApp->pkCallbacks->fIsBatchBuild());

    EXPECT_EQ(pApp->ExitInstance(), 0);
    EXPECT_EQ(pApp->pkMainFrame, nullptr);
    EXPECT_EQ(pApp->pkMetaData, nullptr);
    EXPECT_EQ(pApp->pkErrStore, nullptr);
    EXPECT_EQ(pApp->pkCompMgr, nullptr);
    EXPECT_EQ(pApp->pkResFile, nullptr);
    EXPECT_EQ(pApp->pkCallbacks, nullptr);
    EXPECT_EQ(pApp->pWorkBuf, nullptr);
    EXPECT_EQ(pApp->hInstanceMutex, nullptr);
    EXPECT_EQ(pApp->ExitInstance(), 0);
}

TEST_F(StartupTest, TheRegistrationSwitchesEndTheRunWithZeroAndMakeNothing)
{
    for (const char* pszSwitch : {"-RegServer", "/RegServer", "-UnregServer", "/UnregServer", "-regserver"}) {
        SCOPED_TRACE(pszSwitch);
        auto pApp = MakeApp({pszSwitch});
        EXPECT_FALSE(pApp->InitInstance());
        EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitNormal);
        EXPECT_EQ(pApp->pkMainFrame, nullptr);
        EXPECT_EQ(pApp->pkCallbacks, nullptr);
        pApp->ExitInstance();
    }
}

TEST_F(StartupTest, ASecondInstanceIsToldOnceAndAgainWhenItGainsTheLock)
{
    int fd = open(m_dir.File("Tarn.exe").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);

    auto pApp = MakeApp();
    ASSERT_TRUE(pApp->InitInstance());
    EXPECT_EQ(pApp->hInstanceMutex, nullptr);
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgInstanceWithoutMacros);
    int32_t lMessages = pApp->pkErrStore->lGetTotalMessages();
    pApp->OnIdle(0);
    EXPECT_EQ(pApp->pkErrStore->lGetTotalMessages(), lMessages);
    EXPECT_EQ(pApp->hInstanceMutex, nullptr);

    close(fd);
    pApp->OnIdle(0);
    EXPECT_NE(pApp->hInstanceMutex, nullptr);
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgInstanceGainsMacros);
    EXPECT_EQ(pApp->pkErrStore->lGetTotalMessages(), lMessages + 1);
    pApp->ExitInstance();
}

TEST_F(StartupTest, ABatchEndsWithTheCodeOfItsModel)
{
    WriteFileBytes(m_dir.File("bad.mdl"), "not a model");
    struct {
        std::string strModel;
        int iExitCode;
    } cases[] = {
        {m_dir.File("missing.mdl"), JnProgramApp::kExitModelMissing},
        {m_dir.File("bad.mdl"), JnProgramApp::kExitModelNotOpened},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strModel);
        auto pApp = MakeApp({c.strModel, "gen"});
        DWORD dwTicks = m_clock.dwTicks;
        EXPECT_FALSE(pApp->InitInstance());
        EXPECT_EQ(m_clock.dwTicks, dwTicks) << "a batch waits for no splash";
        EXPECT_EQ(pApp->iExitCode, c.iExitCode);
        EXPECT_TRUE(pApp->pkCallbacks->fIsBatchBuild());
        EXPECT_TRUE(pApp->pkErrStore->fGetErrBatchMode()) << "a batch shows no message box";
        EXPECT_EQ(pApp->pkLocalMdl, nullptr);
        pApp->ExitInstance();
    }
}

TEST_F(StartupTest, AStartByComOpensNothing)
{
    WriteFileBytes(m_dir.File("bad.mdl"), "not a model");
    auto pApp = MakeApp({"-Embedding", m_dir.File("bad.mdl"), "gen"});
    EXPECT_TRUE(pApp->InitInstance());
    EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitNormal);
    EXPECT_EQ(pApp->pkCompMgr, nullptr);
    EXPECT_FALSE(pApp->pkCallbacks->fIsBatchBuild());
    pApp->ExitInstance();
}

TEST_F(StartupTest, OpenFile1OnStartupWithNoFile1OpensNothing)
{
    SetDefault("options", "Open File1 on startup", 1);
    auto pApp = MakeApp();
    EXPECT_TRUE(pApp->InitInstance());
    EXPECT_EQ(pApp->pkLocalMdl, nullptr);
    EXPECT_EQ(pApp->pkMainFrame->GetCaption().str(), "QZ Tarn");
    pApp->ExitInstance();
}

TEST_F(StartupTest, TheProgramsCallbackOperationsAnswerInLeastForm)
{
    auto pApp = MakeApp();
    ASSERT_TRUE(pApp->InitInstance());
    auto* pCb = static_cast<RyDllToAppCallbacks*>(pApp->pkCallbacks);
    char szPath[260] = "x";
    EXPECT_STREQ(pCb->pszGetBuildFilePath(szPath), "");
    EXPECT_EQ(pCb->pkGetBuildOptions(), nullptr);
    EXPECT_EQ(pCb->pkReloadBuildOptions(), nullptr);
    EXPECT_EQ(pCb->pkCreateDataDiagram(nullptr), nullptr);
    EXPECT_EQ(pCb->pkCreateNarrative(nullptr), nullptr);
    EXPECT_EQ(pCb->pkCreateStructuredLargeProperty(PropType{}, nullptr), nullptr);
    EXPECT_EQ(pCb->pkCreateLargePropertyDataAccessor(nullptr), nullptr);
    EXPECT_EQ(pCb->iResolveObjName(nullptr), nullptr);
    EXPECT_EQ(pCb->fShowObjectDetails(nullptr, nullptr), 0);
    EXPECT_EQ(pCb->bCanDeleteObjects(nullptr, nullptr), 0);
    EXPECT_EQ(pCb->pkCreateWinObjPrp(static_cast<JnObj*>(nullptr)), nullptr);
    EXPECT_EQ(pCb->pkCreateDependencyBrowser(nullptr), nullptr);
    EXPECT_EQ(pCb->Get_f_IMPORTING(), 0);
    EXPECT_EQ(pCb->PositionAD(nullptr, nullptr, 0), 0);
    EXPECT_TRUE(pCb->XMLExportAD(nullptr, nullptr, false).IsEmpty());
    EXPECT_EQ(pCb->fIsBatchImport(), 0);
    pApp->ExitInstance();
}

TEST_F(StartupTest, ADiscardedToolBarLayoutIsLoggedOnce)
{
    RyString strProfile;
    ASSERT_TRUE(RyGetProfileFile(strProfile, ".ini"));
    WriteFileBytes(strProfile.str(), "[Control Bar State Info]\nBars=1\nBar0=60001, 1, 0, 0, 0\n");
    auto pApp = MakeApp();
    ASSERT_TRUE(pApp->InitInstance());
    EXPECT_TRUE(pApp->pkMainFrame->fBarLayoutDiscarded());
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgBadToolBarLayout);
    EXPECT_EQ(pApp->pkErrStore->lGetTotalMessages(), 1);
    pApp->ExitInstance();
}
