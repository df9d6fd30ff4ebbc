// The local NT make: with the NT group's build system this computer, Generate and Build on the
// sample's "Post Order" in the list makes its NT project, builds it here and marks the entry
// Built; the make's settings come from "WINNT Build".
#include "program/tests/sample_fixture.h"

#include "program/gen/base/gensub.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/jngenlang.h"
#include "program/gen/base/build/buildevt.h"
#include "program/genui/genentry.h"
#include "program/genui/genlst.h"
#include "program/genui/jngenstatwin.h"
#include "program/genui/rybldmgr.h"
#include "program/genui/ry32ntmake.h"
#include "program/main/jnprogramapp.h"

#include "platform/ryguicore/ryevent.h"
#include "platform/ryutil/rydefault.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "resources/ids/ui/genlist.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <QApplication>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace {
namespace fs = std::filesystem;

// Checks the make at three depths: the settings read back from a make object, one hand-made build
// request that fails, and a whole run from the list's command to a project on disk. The first two
// tests construct the make themselves; the third lets the list's command do it, answers the
// prompts through a script and then waits, because the build goes on after the command returns.
// Each test writes its settings to the build file before it starts the program. Results are judged
// by the make's return values, the stored messages, the entry's icon and the files written.
class NtLocalMakeTest : public SampleTest {};

TEST_F(NtLocalMakeTest, TheSettingsAreThoseOfWinntBuild)
{
    ASSERT_TRUE(fWriteBuildFileString("WINNT Build", "Workspace Size", "3", BuildFile().c_str()));
    ASSERT_TRUE(fWriteBuildFileString("WINNT Build", "StopBuild", "1", BuildFile().c_str()));
    ASSERT_TRUE(fWriteBuildFileString("WINNT Build", "Use Prebuilt libraries", "1", BuildFile().c_str()));
    ASSERT_TRUE(fWriteBuildFileString("WINNT Build", "Libraries", "a.lib;b.lib", BuildFile().c_str()));
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    Ry32WinNTMake make(2, 1, 0);
    EXPECT_EQ(make.iGetWorkspaceSize(), 3);
    EXPECT_EQ(make.fStopOnError(), 1);
    // Nothing above asks for a forced rebuild, so 0 is expected here, while the stop setting,
    // written as "1", reads back as 1.
    EXPECT_EQ(make.fForceRebuild(), 0);
    // The list is split at the semicolon and each name is quoted with a blank before it:
    // "a.lib;b.lib" becomes blank, quoted a.lib, semicolon, blank, quoted b.lib.
    EXPECT_EQ(make.sGetLibraries(), RyString(" \"a.lib\"; \"b.lib\""));
    EXPECT_EQ(make.sGetImplementationName(), RyString("WinNTC"));
    EXPECT_EQ(make.sGetWorkspaceBaseName(), RyString("ORDERS_NT"));
    EXPECT_NE(make.sGetBuildSummaryPath(RyString()).str().find("/ORDERS.ryn"), std::string::npos);
    pApp->ExitInstance();
}

// Bad input: an NT request whose source the generation did not leave is named, and no
// project is made for it.
TEST_F(NtLocalMakeTest, AMissingNtSourceIsNamedAndMakesNoProject)
{
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    JnBoxEntry* pOrderEntry = nullptr;
    for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
        if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
    ASSERT_NE(pOrderEntry, nullptr);
    // A branch may still be empty when the list opens. Without this the search below would find no
    // entry and the test would stop at its assertion.
    if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
    JnGenTreeBoxEntry* pEntry = nullptr;
    // The entry's text holds more than the function's name, so the name is searched for inside it
    // and not compared whole.
    for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
        if (std::strstr(p->pszGetName(), "Post Order")) pEntry = static_cast<JnGenTreeBoxEntry*>(p);
    ASSERT_NE(pEntry, nullptr);
    JnImplObj* pNt = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "WinNTC");
    ASSERT_NE(pNt, nullptr);
    char szFile[] = "NOSRC01", szImpl[] = "";
    JnBuild request(pEntry, pNt, pk_TYPE_Function, szFile, szImpl, "No Source", 0, 1, 0);
    char szPath[RY_MAX_PATH];
    ASSERT_NE(request.pszGetWinNTCSourcePath(szPath), nullptr);
    // The case needs a source that does not exist. A leftover file of this name would let the make
    // go on, so the test stops here rather than fail later for another reason.
    ASSERT_FALSE(fs::exists(szPath));
    // A root of its own, so a project found below could have come from this call alone.
    const TempDir root;
    Ry32WinNTMake make(2, 1, 0);
    EXPECT_EQ(make.fMake({&request}, RyString(root.path())), 0);
    // The message quotes the full path that the request gave, and it is stored once for the one
    // request.
    EXPECT_EQ(CountStoredMessages(*pApp, (std::string("Cannot locate source file, '") + szPath + "'").c_str()), 1);
    EXPECT_FALSE(fs::exists(root.File("Project/NOSRC01.vcxproj")));
    pApp->ExitInstance();
}

TEST_F(NtLocalMakeTest, PostOrderBuiltOnThisComputerIsMarkedBuilt)
{
    // The user names this computer the NT group's build system (Build Systems).
    ASSERT_TRUE(fWriteBuildFileString("Build Systems", "WINNT", "%LOCAL%", BuildFile().c_str()));
    ScriptedUi ui;
    // With "Confirm" at 1 the command asks before it generates and again before it builds; the two
    // scripted messages below answer those questions.
    SetDefault("Build", "Filter", 0);
    SetDefault("Build", "Confirm", 1);
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnWinGenList* pList = OpenGenListByCommand(pApp->pkMainFrame);
    ASSERT_NE(pList, nullptr);
    // Found again after a run, as the list shows its entries anew.
    auto PostOrder = [&]() -> JnGenTreeBoxEntry* {
        JnBoxEntry* pOrderEntry = nullptr;
        for (JnBoxEntry* p : pList->rkGetTreeBox().rkGetTree())
            if (std::strcmp(p->pszGetName(), "Order Entry") == 0) pOrderEntry = p;
        if (!pOrderEntry) return nullptr;
        if (!pOrderEntry->rkGetNextLevel().iGetLength()) pList->rkGetTreeBox().ExpandBranch(pOrderEntry);
        for (JnBoxEntry* p : pOrderEntry->rkGetNextLevel())
            if (std::strstr(p->pszGetName(), "Post Order")) return static_cast<JnGenTreeBoxEntry*>(p);
        return nullptr;
    };
    JnGenTreeBoxEntry* pPost = PostOrder();
    ASSERT_NE(pPost, nullptr);
    JnContainer<JnBoxEntry> one;
    one.AddToTail(pPost);
    // The entry is made both the multiple selection and the current one, so the command finds it
    // whichever of the two it looks at.
    pList->rkGetTreeBox().SelectMulti(one);
    pList->rkGetTreeBox().SetCurrentSelected(pPost);
    // The answers are queued before the command is dispatched, as the questions come up during the
    // dispatch. Nothing pending afterwards shows that both were asked.
    ui.Message("1 object(s) will be generated.", IDYES);
    ui.Message("1 object(s) will be compiled and built.", IDYES);
    MenuCommandEvt run(kCmdGenListGenerateAndBuild, 0);
    pList->Dispatch(run);
    EXPECT_EQ(ui.Pending(), 0);
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    // The wait ends when the build manager is idle and a message with "built" is stored. Both "was
    // built" and "was not built" contain that word, so a failed build ends the loop too and is
    // told apart below. After three minutes the loop gives up and the counts fail.
    while (std::chrono::steady_clock::now() < tEnd &&
           (fOwnBuildManagerBusy() || CountStoredMessages(*pApp, "built") == 0)) {
        // The build's progress reaches this thread through the event loop, so the wait has to run
        // events and not just sleep.
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    QApplication::processEvents();
    // "was built" does not occur inside "was not built", so the two counts do not overlap.
    EXPECT_EQ(CountStoredMessages(*pApp, "was not built"), 0);
    EXPECT_EQ(CountStoredMessages(*pApp, "was built"), 1);
    EXPECT_EQ(CountStoredMessages(*pApp, "Post Order(S"), 1);
    EXPECT_EQ(CountStoredMessages(*pApp, "not available"), 0);
    CloseGenStatus();
    pPost = PostOrder();
    ASSERT_NE(pPost, nullptr);
    EXPECT_EQ(pPost->iGetStatusIcon(), 62) << pPost->pszGetName();
    // Its project came from the NT template, with the NT model name, in "Project" of the NT
    // make's root; the header project was written too.
    const fs::path project =
        fs::path(sResolveBuildFolder(
            pszGetBuildOption(sGenFncSection(kGenGroupWindowsNT).c_str(), "sourcedir", "").c_str())) /
        "Project";
    // Every file in the folder is read. The header project lies there too, so it must not carry
    // both markers, or the count would be 2.
    int nFromNtTemplate = 0;
    for (const auto& entry : fs::directory_iterator(project)) {
        const std::string strText = ReadFileBytes(entry.path().string());
        if (strText.find("<!-- An NT server function:") != std::string::npos &&
            strText.find("Platform=\"WinNTC\" Model=\"ORDERS_NT\"") != std::string::npos)
            ++nFromNtTemplate;
        EXPECT_EQ(strText.find("<!-- An external function:"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(nFromNtTemplate, 1);
    EXPECT_TRUE(fs::exists(project / "RY_ORDERS_NT_HDR.vcxproj"));
    pApp->ExitInstance();
}
} // namespace
