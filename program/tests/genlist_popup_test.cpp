// The generate-and-build list on a copy of the bundled sample in the started program: Order
// Summary generated and made a program with Create Exe, its pop-up menu's states with a
// picture of the menu, and Run starting the program, which ends with 0.
#include "program/tests/sample_fixture.h"

#include "program/genui/jngenstatwin.h"
#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
#include "program/genui/rybldmgr.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/toolbars.h"

#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QProcess>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {
class GenListPopUpTest : public SampleTest {
protected:
    // Order Summary's entry below the sample's list, selected alone; false when it is missing.
    static bool SelectSummary(JnWinGenList* pList)
    {
        // The reload comes before the search, so the entry pointers taken below belong to the list
        // as it now stands.
        pList->ReloadIfStale();
        JnBoxEntry* pOrderEntry = nullptr;
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
        if (!pOrderEntry) return false;
        // The branch is expanded only while its level is empty, since the search below walks that
        // level's entries.
        if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
        JnBoxEntry* pSummary = nullptr;
        // The 20 characters are exactly "Order Summary (WinC)", so the entry still matches once
        // generating has added its source and date to the text.
        for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
            if (std::strncmp(p->pszGetName(), "Order Summary (WinC)", 20) == 0) pSummary = p;
        if (!pSummary) return false;
        JnContainer<JnBoxEntry> one;
        one.AddToTail(pSummary);
        pList->DeselectAll();
        pList->rkGetTreeBox().SelectMulti(one);
        pList->rkGetTreeBox().SetCurrentSelected(pSummary);
        // The menu's states are worked out anew for this selection; callers read isEnabled right
        // after this returns.
        pList->ReInitMenu();
        return pList->pkGetOneSelectedEntry() == pSummary;
    }
};
} // namespace

TEST_F(GenListPopUpTest, OrderSummaryBuiltShowsRunGenerateAndInspectInItsPopUpAndRunsToZero)
{
    ScriptedUi ui;
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    ASSERT_TRUE(SelectSummary(pList));
    // Run is greyed before the build, which gives the later check that it is enabled its meaning.
    EXPECT_FALSE(pList->GetMenu()->isEnabled(kCmdGenRun));
    // The answer is queued before the dispatch, because the question comes up inside that call.
    ui.Message("1 object(s) will be generated.", IDYES);
    MenuCommandEvt generate(kCmdGenListGenerate, 0);
    pList->Dispatch(generate);
    CloseGenStatus();
    // The entry is looked up and selected afresh, as generating can change the list.
    ASSERT_TRUE(SelectSummary(pList));
    ui.Message("1 object(s) will be compiled and built.", IDYES);
    MenuCommandEvt exe(kCmdGenCreateExe, 0);
    pList->Dispatch(exe);
    EXPECT_EQ(ui.Pending(), 0);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    // The wait needs both an idle build manager and a stored message. After three minutes it
    // simply ends, and the checks below decide.
    while (std::chrono::steady_clock::now() < tEnd &&
           (fOwnBuildManagerBusy() || CountStoredMessages(*pApp, "built") == 0)) {
        // The loop holds the test's own thread, so it has to run Qt's events itself while it
        // waits.
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QApplication::processEvents();
    ASSERT_EQ(CountStoredMessages(*pApp, "was not built"), 0);
    CloseGenStatus();
    const std::string strProgram = m_dir.File("src/winc/Release/OrderSummary");
    ASSERT_TRUE(fs::exists(strProgram));

    // The pop-up menu of the built entry: Run, Generate and Inspect on, Make Real greyed.
    ASSERT_TRUE(SelectSummary(pList));
    // The checks are queued here and run when DoPopUp brings the menu up. A failed ASSERT inside
    // leaves only the lambda, not the test.
    ui.PopupMenu(0, [](Menu& menu) {
        EXPECT_TRUE(menu.isEnabled(kCmdGenRun));
        EXPECT_TRUE(menu.isEnabled(kCmdGenListGenerate));
        EXPECT_TRUE(menu.isEnabled(kCmdInspect));
        EXPECT_FALSE(menu.isEnabled(kCmdGenMakeReal));
        EXPECT_FALSE(menu.isEnabled(kCmdGenDebugger));
        QMenu* pMenu = menu.Handle();
        ASSERT_NE(pMenu, nullptr);
        pMenu->adjustSize();
        EXPECT_TRUE(pMenu->grab().save(QString::fromStdString(TarnPictureDir() + "/generate-list-popup.png")));
    });
    pList->DoPopUp(Point(20, 20));
    // Nothing pending means the menu did come up; otherwise the queued checks would have been
    // skipped unnoticed.
    EXPECT_EQ(ui.Pending(), 0);

    // Run starts the program in its own folder; run as started, it ends with 0.
    ui.Process(strProgram.c_str());
    MenuCommandEvt run(kCmdGenRun, 0);
    pList->Dispatch(run);
    EXPECT_EQ(ui.Pending(), 0);
    // The sizes are asserted first because the lines below index element 0.
    ASSERT_EQ(ui.processArguments.size(), 1u);
    ASSERT_EQ(ui.processDirs.size(), 1u);
    // The folder expected is the program's parent, src/winc/Release in the copy.
    EXPECT_EQ(ui.processDirs[0], fs::path(strProgram).parent_path().string());
    EXPECT_TRUE(ui.processArguments[0].empty());
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(ui.processDirs[0]));
    process.start(QString::fromStdString(strProgram), {});
    // This is false when the program fails to start or runs past 30 seconds. The exit code counts
    // only after a normal exit, hence both checks.
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    pApp->ExitInstance();
}
