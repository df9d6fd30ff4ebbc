// The program's start-up and shutdown in process: the services it makes and deletes, the
// registration switches, and the instance lock shared with other instances.
#include "program/tests/programfixture.h"

#include "program/main/rydlltoappcallbacks.h"
#include "panel/win/rytrashcan.h"
#include "platform/ryutil/jnfilehist.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylocale.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "platform/rygui/ryresfile.h"

#include "platform/rygui/ryguiapp.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/rycallbacks.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/program.h"
#include "resources/ids/winbase.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
// Starts and stops the whole application inside the test process and checks what it holds, logs
// and returns along the way. A test first prepares profile, environment and files, then takes an
// application from MakeApp, calls InitInstance and ends with ExitInstance, which also follows a
// refused or failed start. False from InitInstance does not by itself mean failure; iExitCode
// tells how the run ended. Settings, file history, program folder and step sink are set through
// free functions and not on one application, so they must be in place before the start that is to
// use them.
class StartupTest : public ProgramTest {
protected:
    // A model file made by an earlier run of the workbench.
    void MakeModelInEarlierRun(std::string& strModel)
    {
        // A complete start and shutdown, so the later start under test meets the model only as a
        // file. The path comes back through the parameter because ASSERT_TRUE needs a function
        // that returns void. A failed assertion leaves only this helper, which is why callers wrap
        // the call in ASSERT_NO_FATAL_FAILURE.
        auto pMaker = MakeApp();
        ASSERT_TRUE(pMaker->InitInstance());
        strModel = MakeModelFile();
        pMaker->ExitInstance();
    }
    // That model as the last one, to be opened at the next start.
    static void OpenAtNextStart(const std::string& strModel)
    {
        // The setting and the history entry are both needed: with the setting alone a start opens
        // nothing. The entry goes in before the list is cleared, and the next start still finds
        // it.
        SetDefault("options", "Open File1 on startup", 1);
        AddFileToHist(strModel.c_str());
        JnClearFileLst();
    }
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
    ASSERT_NE(pApp->pkQryStoreMgr, nullptr);
    // The manager is reached through the application and through a static pointer. Both must name
    // one object, and shutdown has to null both, since the static one outlives the application.
    EXPECT_EQ(pApp->pkQryStoreMgr, RyQueryStoreMgr::sm_TheAppQryStoMgr);
    EXPECT_NE(pApp->pkResFile, nullptr);
    EXPECT_NE(pApp->pkCallbacks, nullptr);
    EXPECT_NE(pApp->pWorkBuf, nullptr);
    EXPECT_NE(pApp->hInstanceMutex, nullptr);
    EXPECT_EQ(pApp->pkMainFrame->GetCaption().str(), "QZ Tarn");
    EXPECT_FALSE(pApp->pkCallbacks->fIsBatchBuild());

    // ExitInstance deletes the services but not the application object, so its members can still
    // be read below.
    EXPECT_EQ(pApp->ExitInstance(), 0);
    EXPECT_EQ(pApp->pkMainFrame, nullptr);
    EXPECT_EQ(pApp->pkMetaData, nullptr);
    EXPECT_EQ(pApp->pkErrStore, nullptr);
    EXPECT_EQ(pApp->pkCompMgr, nullptr);
    EXPECT_EQ(pApp->pkQryStoreMgr, nullptr);
    EXPECT_EQ(RyQueryStoreMgr::sm_TheAppQryStoMgr, nullptr);
    EXPECT_EQ(pApp->pkResFile, nullptr);
    EXPECT_EQ(pApp->pkCallbacks, nullptr);
    EXPECT_EQ(pApp->pWorkBuf, nullptr);
    EXPECT_EQ(pApp->hInstanceMutex, nullptr);
    // The second call meets pointers that are already null and must again return 0 without
    // deleting anything twice.
    EXPECT_EQ(pApp->ExitInstance(), 0);
}

TEST_F(StartupTest, TheRegistrationSwitchesEndTheRunWithZeroAndMakeNothing)
{
    // The registration goes to a data folder of the test's own.
    ScopedEnv data("XDG_DATA_HOME", m_dir.File("data").c_str());
    // Whether this file exists is how the test sees a registration or its removal.
    const std::string strService = m_dir.File("data") + "/dbus-1/services/TarnAPI.Server.service";
    struct Case {
        const char* pszSwitch;
        bool fRegistered;
    };
    // The order of the cases matters. Each unregistering switch follows a registering one, so a
    // missing file proves a removal and not merely that nothing was ever written. The cases also
    // mix the two prefixes and the letter case.
    for (const Case& c : {Case{"-RegServer", true}, Case{"/UnregServer", false}, Case{"/RegServer", true},
                          Case{"-UnregServer", false}, Case{"-regserver", true}, Case{"-unregserver", false}}) {
        SCOPED_TRACE(c.pszSwitch);
        auto pApp = MakeApp({c.pszSwitch});
        // False here means that the program has nothing to run, not that it failed: the exit code
        // stays normal, and neither frame nor callbacks were made.
        EXPECT_FALSE(pApp->InitInstance());
        EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitNormal);
        EXPECT_EQ(pApp->pkMainFrame, nullptr);
        EXPECT_EQ(pApp->pkCallbacks, nullptr);
        EXPECT_EQ(access(strService.c_str(), F_OK) == 0, c.fRegistered);
        pApp->ExitInstance();
    }
}

TEST_F(StartupTest, ASecondInstanceIsToldOnceAndAgainWhenItGainsTheLock)
{
    // Plays the other instance. A flock lock belongs to the open file description, so this
    // descriptor competes with the application's own even within one process. O_CLOEXEC keeps an
    // executed child from inheriting a copy, which would hold the lock beyond the close below.
    int fd = open(m_dir.File("Tarn.exe").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);

    auto pApp = MakeApp();
    // The missing lock does not stop the start. It shows only as a null hInstanceMutex and a
    // logged message.
    ASSERT_TRUE(pApp->InitInstance());
    EXPECT_EQ(pApp->hInstanceMutex, nullptr);
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgInstanceWithoutMacros);
    // Counted after the start, so the message about the missing lock is included. Idle work tries
    // for the lock again, and a try that fails must leave this count alone.
    int32_t lMessages = pApp->pkErrStore->lGetTotalMessages();
    pApp->OnIdle(0);
    EXPECT_EQ(pApp->pkErrStore->lGetTotalMessages(), lMessages);
    EXPECT_EQ(pApp->hInstanceMutex, nullptr);

    // Closing the only descriptor of this open file releases the lock, so the next idle call can
    // take it and log exactly one further message.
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
    // A name a model may not have is refused without a message box nobody could answer.
    WriteFileBytes(m_dir.File("a\"b.mdl"), "not a model");
    // Where strSaid is empty no particular text is looked for, but the run must still write
    // something to standard error.
    struct {
        std::string strModel;
        int iExitCode;
        std::string strSaid; // on standard error
    } cases[] = {
        {m_dir.File("missing.mdl"), JnProgramApp::kExitModelMissing,
         m_dir.File("missing.mdl") + ": No such file or directory\n"},
        {m_dir.File("bad.mdl"), JnProgramApp::kExitModelNotOpened, ""},
        {m_dir.File("a\"b.mdl"), JnProgramApp::kExitModelNotOpened, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strModel);
        // The word after the model makes this a batch; a model alone starts the program
        // interactively.
        auto pApp = MakeApp({c.strModel, "gen"});
        // The clock belongs to the fixture and runs on through all the cases, so the ticks are
        // compared with their value just before this start and not with zero.
        DWORD dwTicks = m_clock.dwTicks;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(pApp->InitInstance());
        // The capture is closed before the next case opens one, as googletest allows a single
        // capture of standard error at a time.
        const std::string strSaid = testing::internal::GetCapturedStderr();
        if (!c.strSaid.empty()) {
            EXPECT_NE(strSaid.find(c.strSaid), std::string::npos) << strSaid;
        }
        EXPECT_FALSE(strSaid.empty()) << "a batch says what stopped it";
        EXPECT_EQ(m_clock.dwTicks, dwTicks) << "a batch waits for no splash";
        EXPECT_EQ(pApp->iExitCode, c.iExitCode);
        // A batch that fails to open its model still has its callbacks and error store until
        // ExitInstance, unlike a run ended by a registration switch, which has no callbacks.
        EXPECT_TRUE(pApp->pkCallbacks->fIsBatchBuild());
        EXPECT_TRUE(pApp->pkErrStore->fGetErrBatchMode()) << "a batch shows no message box";
        EXPECT_EQ(pApp->pkLocalMdl, nullptr);
        pApp->ExitInstance();
    }
}

TEST_F(StartupTest, AStartByComOpensNothing)
{
    WriteFileBytes(m_dir.File("bad.mdl"), "not a model");
    // The switch outranks both arguments after it. As a batch the same file would end with
    // kExitModelNotOpened; here the start succeeds, the exit code stays normal and no batch is
    // reported.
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
    // The cast is unchecked and relies on the application having made its callbacks as a
    // RyDllToAppCallbacks.
    auto* pCb = static_cast<RyDllToAppCallbacks*>(pApp->pkCallbacks);
    // The buffer starts out with a character in it, so handing it back untouched would not pass
    // for an empty path.
    char szPath[260] = "x";
    EXPECT_STREQ(pCb->pszGetBuildFilePath(szPath), "");
    EXPECT_EQ(pCb->pkGetBuildOptions(), nullptr);
    EXPECT_EQ(pCb->pkReloadBuildOptions(), nullptr);
    EXPECT_EQ(pCb->pkCreateDataDiagram(nullptr), nullptr);
    EXPECT_EQ(pCb->pkCreateNarrative(nullptr), nullptr);
    // Only panels, reports and pages have an accessor.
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
    // Written before the application is made, because the layout is read and judged during
    // InitInstance.
    WriteFileBytes(strProfile.str(), "[Control Bar State Info]\nBars=1\nBar0=60001, 1, 0, 0, 0\n");
    auto pApp = MakeApp();
    ASSERT_TRUE(pApp->InitInstance());
    EXPECT_TRUE(pApp->pkMainFrame->fBarLayoutDiscarded());
    EXPECT_EQ(pApp->pkErrStore->GetLastErrorId(), kMsgBadToolBarLayout);
    // The total is exactly one, so the discarded layout is reported once and the rest of the start
    // logs nothing.
    EXPECT_EQ(pApp->pkErrStore->lGetTotalMessages(), 1);
    pApp->ExitInstance();
}

namespace {
// The least forms' steps with what the application holds at each: the frame (F), the
// error store (E), the resource library (R), the locale (L), the component manager (C)
// and the metamodel (M).
std::vector<std::string> g_steps;

// Adds one entry: the step's name, a blank, then a letter for each service that exists at that
// moment. The blank is added even when no letter follows, so a step run after everything is gone
// ends in a blank. A step must arrive while pk_APP points to a live application, as its members
// are read directly.
void RecordStep(const char* pszStep)
{
    std::string strStep = pszStep;
    // Idle work and model changes clean up and flush as they go; the order is that of the
    // once-only steps.
    if (strStep == "CleanupADProject" || strStep == "FlushProp") return;
    JnApplication* pApp = pk_APP;
    strStep += " ";
    // The letters come in this fixed order, whatever order the services were made in, so the
    // expected strings must keep to it.
    if (pApp->pkMainFrame) strStep += "F";
    if (pApp->pkErrStore) strStep += "E";
    if (pApp->pkResFile) strStep += "R";
    if (pApp->pkLocale) strStep += "L";
    if (pApp->pkCompMgr) strStep += "C";
    if (pApp->pkMetaData) strStep += "M";
    g_steps.push_back(strStep);
}
} // namespace

TEST_F(StartupTest, StartUpAndShutdownRunTheLibrariesStepsInOrderAndShutdownRunsOnce)
{
    std::string strModel;
    ASSERT_NO_FATAL_FAILURE(MakeModelInEarlierRun(strModel));
    OpenAtNextStart(strModel);
    g_steps.clear();
    // Set only after the earlier run has ended, so that run's own steps are not recorded.
    RySetStepSink(RecordStep);
    auto pApp = MakeApp();
    ASSERT_TRUE(pApp->InitInstance());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    pApp->OnIdle(0);
    pApp->ExitInstance();
    // The second shutdown must add no entry. The whole lists are compared, so a repeated, missing
    // or swapped step fails the test.
    pApp->ExitInstance();
    // Two neighbouring entries show when a service came or went. C is absent at OpenADTables and
    // present at JnKillAD, so the component manager was made between them; F goes the other way,
    // so the frame was deleted before JnKillAD ran.
    const std::vector<std::string> expected = {
        "InitAD RL",                // after the resource library, before the error store and the frame
        "OpenADTables FERLM",       // the model opened, before the component manager
        "JnKillAD ERLCM",           // after the frame
        "ResetPanelDevices M",      // after every other service, before the metamodel
        "ResetPnlObjStore M",       //
        "RyGUIFileTrashCan_Empty ", // last
    };
    EXPECT_EQ(g_steps, expected);
}

TEST_F(StartupTest, AStartWithoutAUsableConfigurationFolderEndsWithOneSilently)
{
    ScriptedUi ui;
    // /dev/null is not a directory, so no folder can be made below it, whatever rights the test
    // runs with. HOME is blocked in the same way, so that a folder under it cannot serve instead.
    ScopedEnv config("XDG_CONFIG_HOME", "/dev/null/config");
    ScopedEnv home("HOME", "/dev/null/home");
    RySetProfileFile(nullptr);
    auto pApp = MakeApp();
    EXPECT_FALSE(pApp->InitInstance());
    EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitStartFailed);
    EXPECT_EQ(pApp->pkErrStore, nullptr) << "nothing is there to log a message";
    EXPECT_EQ(pApp->pkMainFrame, nullptr);
    pApp->ExitInstance();
    // No answers were scripted, and the empty log shows that no message box was asked for either.
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(StartupTest, AStartThatFailsBeforeTheFrameLeavesNothingBehind)
{
    // No resource library in the program folder: the start ends before the frame.
    TempDir programDir;
    RySetProgramDir(programDir.path().c_str());
    auto pApp = MakeApp();
    EXPECT_FALSE(pApp->InitInstance());
    EXPECT_EQ(pApp->iExitCode, JnProgramApp::kExitStartFailed);
    EXPECT_EQ(pApp->pkMainFrame, nullptr);
    // The locale is made before the resource library is looked for, so this failed start leaves it
    // behind and ExitInstance has to delete it.
    EXPECT_NE(pApp->pkLocale, nullptr);
    EXPECT_EQ(pApp->ExitInstance(), 0);
    // The casts let pointers of different types share one list. Their values are read here, after
    // ExitInstance, and so show the state it left.
    for (void* p : {static_cast<void*>(pApp->pkLocale), static_cast<void*>(pApp->pkResFile),
                    static_cast<void*>(pApp->pkErrStore), static_cast<void*>(pApp->pkCallbacks),
                    static_cast<void*>(pApp->pWorkBuf), static_cast<void*>(pApp->pszPathBuf)})
        EXPECT_EQ(p, nullptr);
}

TEST_F(StartupTest, AJapaneseLocaleTakesTheEnglishLibraryWhenItsOwnIsMissing)
{
    for (const char* pszLanguage : {"jpn", "JPN", "enu"}) {
        SCOPED_TRACE(pszLanguage);
        WriteFileBytes(m_dir.File("win.ini"), std::string("[INTL]\nSLanguage=") + pszLanguage + "\n");
        RySetSystemProfileFile(m_dir.File("win.ini").c_str());
        auto pApp = MakeApp();
        ASSERT_TRUE(pApp->InitInstance());
        EXPECT_EQ(pApp->pkLocale->m_osGetsLanguage().str(), pszLanguage);
        // The code page stays the Western 1252 for the Japanese settings too, and not 932, the
        // usual one for Japanese. The language is still reported just as the profile spells it.
        EXPECT_EQ(pApp->pkLocale->m_iGetCodePage(), 1252);
        ASSERT_TRUE(pApp->pkResFile->isLoaded());
        std::string strLibrary = pApp->pkResFile->GetFileName();
        EXPECT_EQ(strLibrary.substr(strLibrary.rfind('/') + 1), "libryres.so");
        EXPECT_STREQ(RyResText(kTxtProductName), "QZ Tarn");
        pApp->ExitInstance();
    }
}

TEST_F(StartupTest, AStartByComOpensNoModelEvenWhenTheLastOneIsToOpen)
{
    std::string strModel;
    ASSERT_NO_FATAL_FAILURE(MakeModelInEarlierRun(strModel));
    OpenAtNextStart(strModel);
    auto pApp = MakeApp({"-Embedding"});
    EXPECT_TRUE(pApp->InitInstance());
    EXPECT_EQ(pApp->pkLocalMdl, nullptr);
    pApp->ExitInstance();

    // Without the switch the same settings open it.
    auto pOpening = MakeApp();
    // This start also shows that the run with the switch left the setting and the history entry in
    // place.
    EXPECT_TRUE(pOpening->InitInstance());
    EXPECT_NE(pOpening->pkLocalMdl, nullptr);
    pOpening->ExitInstance();
}

TEST_F(StartupTest, AModelOnTheCommandLineIsNoBatch)
{
    std::string strModel;
    ASSERT_NO_FATAL_FAILURE(MakeModelInEarlierRun(strModel));
    auto pApp = MakeApp({strModel});
    ASSERT_TRUE(pApp->InitInstance());
    EXPECT_FALSE(pApp->pkCallbacks->fIsBatchBuild());
    EXPECT_FALSE(pApp->pkErrStore->fGetErrBatchMode());
    ASSERT_NE(pApp->pkLocalMdl, nullptr);
    EXPECT_EQ(pApp->pkMainFrame->GetCaption().str(), "orders - QZ Tarn");
    pApp->ExitInstance();
}

TEST_F(StartupTest, ShutdownDeletesTheSessionsTemporaryFiles)
{
    auto pApp = MakeApp();
    ASSERT_TRUE(pApp->InitInstance());
    WriteFileBytes(m_dir.File("state1.tmp"), "x");
    WriteFileBytes(m_dir.File("state2.tmp"), "y");
    AddToTrashCan(m_dir.File("state1.tmp").c_str());
    // This file never existed. It is listed between two real ones, so the test fails if a missing
    // file stops the emptying before state2.tmp.
    AddToTrashCan(m_dir.File("gone.tmp").c_str());
    AddToTrashCan(m_dir.File("state2.tmp").c_str());
    pApp->ExitInstance();
    EXPECT_NE(access(m_dir.File("state1.tmp").c_str(), F_OK), 0);
    EXPECT_NE(access(m_dir.File("state2.tmp").c_str(), F_OK), 0);
}

TEST_F(StartupTest, TheActionDiagramsSettingsOfAnOlderProgramMoveToTheirSectionOnce)
{
    const std::string strProfile = m_dir.File("Tarn.ini");
    RySetProfileFile(strProfile.c_str());
    WriteFileBytes(strProfile, "[Action Dazuzidavo]\r\nError=ff\r\nUse Defaults=0\r\n[Action Diagram]\r\nuse "
                               "defaults=1\r\n[Other]\r\nKept=1\r\n");
    {
        auto pApp = MakeApp();
        ASSERT_TRUE(pApp->InitInstance());
        pApp->ExitInstance();
    }
    char sz[64];
    // Error existed only in the old section, so its value ff moved. The old section's Use
    // Defaults=0 met "use defaults=1" in the new one and lost, which also shows that key names
    // match without regard to case. The default of -1 would reveal a key that is missing
    // altogether.
    EXPECT_STREQ(GetDefault("Action Diagram", "Error", "", sz), "ff");
    // A key the section has already keeps its value.
    EXPECT_EQ(GetDefault("Action Diagram", "Use Defaults", -1), 1);
    EXPECT_STREQ(GetDefault("Action Dazuzidavo", "Error", "<gone>", sz), "<gone>");
    EXPECT_EQ(GetDefault("Other", "Kept", 0), 1);
    // The next start finds nothing more to move, and a value set since stays.
    SetDefault("Action Diagram", "Error", "00");
    {
        // Error is now 00 and its old entry is gone. Another move would have to bring back ff or
        // lose the value, and the check below would show either.
        auto pApp = MakeApp();
        ASSERT_TRUE(pApp->InitInstance());
        pApp->ExitInstance();
    }
    EXPECT_STREQ(GetDefault("Action Diagram", "Error", "", sz), "00");
    RySetProfileFile(nullptr);
}
