// The main menu: its commands reach their targets, and its states follow the open model,
// the settings and the editors; recent files, add-ins, web pages and outside tools.
#include "program/tests/programfixture.h"

#include "program/main/jnwinmdi.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnfilehist.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "winbase/main/jnwinmdichild.h"
#include "resources/ids/ui/mainframe.h"

#include <signal.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {
// An editor of a kind that prints, which may say it edits a large property.
class Editor : public JnWinMDIChild {
public:
    // Shown on construction, so creating one with new is enough to have a visible child window in
    // the frame.
    explicit Editor(int fLargeProp = 0) : JnWinMDIChild(1030, 0, nullptr), m_fLargeProp(fLargeProp) { Show(); }
    // The base class asks this through the override. With a nonzero answer from the active editor,
    // the main menu is expected to disable the login command.
    int fIsLargePropEditor() override { return m_fLargeProp; }

private:
    int m_fLargeProp;
};

// Cases drive the frame through events alone: Command sends a menu choice, and InitMenu lets the
// frame set up a menu that Items, Popup and the menu's own queries then inspect. The tool helpers
// belong together: MakeTool before the launch, then ToolPid, then StopTool.
class MainMenuTest : public StartedProgramTest {
protected:
    void Command(int iId)
    {
        // The event goes straight to the frame without consulting a menu, so a case can also send
        // a command whose item is disabled or not listed at all.
        MenuCommandEvt evt(iId, 0);
        frame().Dispatch(evt);
    }
    // A fresh main menu as the frame initialises it.
    std::unique_ptr<Menu> InitMenu()
    {
        // Every call builds the menu anew from its resource, so items or states added by an
        // earlier initialisation can't show up in a later result.
        auto pMenu = std::make_unique<Menu>(kMenuMain);
        MenuInitEvt evt(pMenu.get());
        frame().Dispatch(evt);
        return pMenu;
    }
    // Searches the direct submenus in order and gives the first one holding the item, or null. A
    // nested popup takes two calls, the outer one to find its parent. The result points into the
    // given menu and must not outlive it.
    static Menu* Popup(Menu& menu, int iId)
    {
        for (int i = 0; i < menu.GetItemCount(); ++i)
            if (Menu* pSub = menu.GetSubMenu(i); pSub && pSub->HasItem(iId)) return pSub;
        return nullptr;
    }
    static std::vector<std::string> Items(Menu& menu)
    {
        std::vector<std::string> items;
        for (int i = 0; i < menu.GetItemCount(); ++i) {
            int iId = menu.GetItemID(i);
            // Id 0 marks a separator and becomes "-"; other items become id and text, such as
            // "60125 Empty", so one comparison checks order, ids and captions together.
            items.push_back(iId == 0 ? "-" : std::to_string(iId) + " " + menu.GetItemTextAt(i).str());
        }
        return items;
    }
    // A program in the test's folder that runs until it is stopped; the folder leads the
    // search path.
    void MakeTool(const char* pszName)
    {
        std::string strTool = m_dir.File(pszName);
        // The script writes its id to a temporary name and renames it, so a reader never finds a
        // half-written number. With exec, sleep takes over the shell's process, so the recorded id
        // is the one to stop. The unnamed stream closes at the end of this statement; a file still
        // open for writing could not be run.
        std::ofstream(strTool)
            << "#!/bin/sh\necho $$ > \"$0.pid.new\" && mv \"$0.pid.new\" \"$0.pid\"\nexec sleep 30\n";
        ASSERT_EQ(chmod(strTool.c_str(), 0755), 0);
    }

    // A tool writes its process id beside itself.
    pid_t ToolPid(const char* pszName)
    {
        // Starting a tool doesn't wait for its script, so the file is polled for up to ten
        // seconds. If nothing appears, the empty text converts to 0.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::string strFile = m_dir.File(std::string(pszName) + ".pid");
        std::string strPid;
        while ((strPid = ReadFileBytes(strFile)).empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Removed after reading, so that the next call waits for the file of a newly started copy
        // instead of returning the old id.
        std::remove(strFile.c_str());
        return static_cast<pid_t>(std::atoi(strPid.c_str()));
    }
    // Stops the tool and waits until it has ended (the frame reaps it).
    static void StopTool(pid_t pid)
    {
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The kernel's status line reads like "123 (sleep) S ...", with the state letter after the
        // program name in parentheses.
        std::string strStat = "/proc/" + std::to_string(pid) + "/stat";
        while (std::chrono::steady_clock::now() < deadline) {
            std::string strState = ReadFileBytes(strStat);
            // Searched from the end because the program name may itself contain a closing
            // parenthesis.
            size_t iParen = strState.rfind(')');
            // No parenthesis means the entry is gone and the process already reaped. State Z means
            // it has ended but its parent hasn't collected it yet, which also counts as stopped
            // here.
            if (iParen == std::string::npos || strState.compare(iParen, 3, ") Z") == 0) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "the tool did not end";
    }
};

// The settings and windows of a case, and what its menu shows then.
struct StateCase {
    const char* pszName;
    int fModel;
    const char* pszTranslation; // "Tools", "Model Translation"; null: not set
    int fFunctionImport;
    int iEditor; // 0 none, 1 printable, 2 large-property editor
    // Disabled items must be present but greyed, while absent ones must not be in the menu at all.
    // A command in none of the three lists isn't checked for that case.
    std::vector<int> enabled, disabled, absent;
};
} // namespace

TEST_F(MainMenuTest, TheStatesFollowTheModelTheSettingsAndTheEditors)
{
    frame().unbuiltCommands.clear();
    const std::vector<int> modelCommands = {
        kCmdSave,
        kCmdSaveAs,
        kCmdClose,
        kCmdConfiguration,
        kCmdModelEditor,
        kCmdObjectBrowser,
        kCmdGenerateAndBuild,
        kCmdInformation,
        kCmdObjectFlags,
        kCmdModelOptions,
        kCmdDeleteExpiredLists,
        kCmdFullActionDiagramExport,
        kCmdXmlImport,
        kCmdXmlModelExport,
        kCmdXmlExportDtd,
        kCmdTranslationExport,
        kCmdTranslationImport,
        kCmdApplicationIntegrator,
        kCmdComponentImport,
        kCmdWebServiceImport,
        kCmdShowBrowser,
        kCmdPalette,
        kCmdVariablePalette,
        kCmdCodeLibraryWizard,
        kCmdPackagerTool,
    };
    // These stay enabled with or without a model. Login is the exception once a large-property
    // editor is active, which the last case checks.
    const std::vector<int> always = {kCmdNew, kCmdOpen, kCmdLogin, kCmdExit, kCmdPrintSetup, kCmdAbout, kCmdCloseAll};
    // The full set expected with a model open. Print is in neither list because it also needs an
    // editor that prints.
    std::vector<int> open = always;
    open.insert(open.end(), modelCommands.begin(), modelCommands.end());
    // Model Translation has three outcomes: unset or "off" leaves its item out, "on" without a
    // model shows it greyed, and "On" with a model enables it, so capitals don't matter. The
    // function import setting adds its two migration items in the same way.
    const StateCase cases[] = {
        {"no model",
         0,
         nullptr,
         0,
         0,
         always,
         modelCommands,
         {kCmdInternalModelTranslation, kCmdFunctionMigration, kCmdDataMigration}},
        {"a model",
         1,
         nullptr,
         0,
         0,
         open,
         {kCmdPrint},
         {kCmdInternalModelTranslation, kCmdFunctionMigration, kCmdDataMigration}},
        {"translation on, no model", 0, "on", 0, 0, always, {kCmdInternalModelTranslation}, {}},
        {"translation on", 1, "On", 0, 0, {kCmdInternalModelTranslation}, {}, {}},
        {"translation off", 1, "off", 0, 0, {}, {}, {kCmdInternalModelTranslation}},
        {"function import, no model", 0, nullptr, 1, 0, {}, {kCmdFunctionMigration, kCmdDataMigration}, {}},
        {"function import", 1, nullptr, 1, 0, {kCmdFunctionMigration, kCmdDataMigration}, {}, {}},
        {"a printable editor", 1, nullptr, 0, 1, {kCmdPrint, kCmdLogin}, {}, {}},
        {"a large-property editor", 1, nullptr, 0, 2, {}, {kCmdLogin}, {}},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // An open model is kept from case to case and opened only when missing, so the order of
        // the table decides when models open and close.
        if (c.fModel && !m_pApp->pkLocalMdl) frame().OpenLocalMDL(m_strModel.c_str());
        if (!c.fModel) frame().fCloseLocalMDL(0);
        // Both settings are written in every case, including the unset ones, so a value from an
        // earlier row can't linger.
        SetDefault("Tools", "Model Translation", c.pszTranslation ? c.pszTranslation : "");
        SetDefault("Options", "Enable Vantor Function Import", c.fFunctionImport);
        // Kind 2 passes 1 to the constructor and makes a large-property editor; kind 1 passes 0.
        // The editor must be active before the menu is initialised, since the states depend on it.
        if (c.iEditor) frame().SetActiveMDIChild(new Editor(c.iEditor == 2), 1);
        std::unique_ptr<Menu> pMenu = InitMenu();
        for (int iId : c.enabled) EXPECT_TRUE(pMenu->isEnabled(iId)) << iId;
        // Presence is tested as well, so an item missing from the menu can't pass as a disabled
        // one.
        for (int iId : c.disabled) EXPECT_TRUE(pMenu->HasItem(iId) && !pMenu->isEnabled(iId)) << iId;
        for (int iId : c.absent) EXPECT_FALSE(pMenu->HasItem(iId)) << iId;
        EXPECT_TRUE(pMenu->isChecked(kCmdStatusBar));
        // Closes the case's editor, which would otherwise still affect the print and login states
        // of the next row.
        frame().fCloseAllChildren(1);
    }
}

TEST_F(MainMenuTest, WithoutTheMetamodelNothingOpensButNewStays)
{
    frame().unbuiltCommands.clear();
    // A metamodel without its type file is not loaded.
    JnMetaData* pLoaded = m_pApp->pkMetaData;
    TempDir emptyDir;
    std::string strProgramDir = RyGetProgramDir();
    // The metamodel looks for its type file in the program folder while it is constructed, so
    // pointing that folder at an empty directory makes the load fail.
    RySetProgramDir(emptyDir.path().c_str());
    {
        ScriptedUi ui;
        auto pUnloaded = std::make_unique<JnMetaData>();
        // Restored right after construction and before the assertion, so a failure there can't
        // leave later code with the empty folder.
        RySetProgramDir(strProgramDir.c_str());
        ASSERT_FALSE(pUnloaded->Loaded());
        m_pApp->pkMetaData = pUnloaded.get();
        std::unique_ptr<Menu> pMenu = InitMenu();
        // The loaded metamodel goes back before the checks and before the local one is destroyed.
        // The menu already holds the states it was given during initialisation.
        m_pApp->pkMetaData = pLoaded;
        EXPECT_FALSE(pMenu->isEnabled(kCmdOpen));
        EXPECT_TRUE(pMenu->isEnabled(kCmdNew));
    }
}

TEST_F(MainMenuTest, TheModelsCommandsAreEnabledWithAModelOpen)
{
    // Unlike the state table, this case leaves the frame's list of unbuilt commands as it is, so
    // the commands below must be enabled with that list in force.
    frame().OpenLocalMDL(m_strModel.c_str());
    std::unique_ptr<Menu> pMenu = InitMenu();
    for (int iId : {kCmdFullActionDiagramExport, kCmdConfiguration, kCmdSave, kCmdClose, kCmdLogin,
                    kCmdCodeLibraryWizard, kCmdCascade, kCmdModelEditor, kCmdComponentImport, kCmdXmlImport,
                    kCmdXmlModelExport, kCmdXmlExportDtd, kCmdApplicationIntegrator})
        EXPECT_TRUE(pMenu->isEnabled(iId)) << iId;
}

TEST_F(MainMenuTest, TheComponentImportRunsTheWizardWhenTheComponentLibraryIsPresent)
{
    frame().OpenLocalMDL(m_strModel.c_str());
    // Sets up the component fields the command needs. Without them it reports that the Component
    // Library is not present, as the web pages case expects.
    ASSERT_TRUE(RyComponentManager::CreateComponentSysFields(RyComponentManager::GetComFieldPkgName()));
    ASSERT_NE(RyComponentManager::GetSysField(16, nullptr), nullptr);
    ScriptedUi ui;
    // The wizard is cancelled as soon as it appears; reaching its dialog is all that is checked.
    ui.DialogCaption("Component Import", [](RyDialogDriver& d) { d.Press(IDCANCEL); });
    Command(kCmdComponentImport);
    EXPECT_EQ(ui.Pending(), 0);
    // The field map is shared through the class and not owned by this case, so it is cleared to
    // keep the library from seeming present in later cases.
    RyComponentManager::DeleteSysFieldMap();
}

TEST_F(MainMenuTest, RecentFilesFollowASeparatorInTheFileMenu)
{
    std::vector<std::string> files;
    for (int i = 0; i < 5; ++i) files.push_back(MakeModelFile("m" + std::to_string(i) + ".mdl"));
    // Opened in the order m0 to m4, which makes m4 the most recent.
    for (const std::string& strFile : files) frame().OpenLocalMDL(strFile.c_str());
    frame().fCloseLocalMDL(0);
    // The second round checks that initialising a menu again neither repeats the list nor changes
    // its order.
    for (int iRound = 0; iRound < 2; ++iRound) {
        std::unique_ptr<Menu> pMenu = InitMenu();
        std::vector<std::string> items = Items(*pMenu->GetSubMenu(0));
        ASSERT_GE(items.size(), 6u);
        // The last six entries are the separator and five files; whatever stands before them in
        // the File menu is left unchecked.
        std::vector<std::string> tail(items.end() - 6, items.end());
        std::vector<std::string> expected = {"-"};
        // Newest first: n = 0 gives "7800 &1" with the path of m4, and n = 4 gives "7804 &5" with
        // m0.
        for (int n = 0; n < 5; ++n)
            expected.push_back(std::to_string(7800 + n) + " &" + std::to_string(n + 1) + " " + files[4 - n]);
        EXPECT_EQ(tail, expected) << "round " << iRound;
    }
    // Id 7802 is the third entry, n = 2, so it must open files[4 - 2], which is m2.
    Command(7802);
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    EXPECT_EQ(std::string(m_pApp->pkLocalMdl->ModelPath()), files[2]);
}

TEST_F(MainMenuTest, AddInsAreListedAndStartedWithTheirArguments)
{
    {
        std::unique_ptr<Menu> pMenu = InitMenu();
        Menu* pAddIns = Popup(*Popup(*pMenu, kCmdEditAddIns), kCmdAddInsEmpty);
        ASSERT_NE(pAddIns, nullptr);
        // With no add-ins set, a greyed placeholder holds id 60125. The first add-in later takes
        // over that same id, which is why kCmdAddInsEmpty also starts it.
        EXPECT_EQ(Items(*pAddIns), std::vector<std::string>{"60125 Empty"});
        EXPECT_FALSE(pAddIns->isEnabled(kCmdAddInsEmpty));
    }
    std::string strDocument = m_dir.File("notes.txt");
    WriteFileBytes(strDocument, "notes");
    SetDefault("Add-Ins", "Name1", "Lister");
    SetDefault("Add-Ins", "Command1", "/opt/tools/lister");
    // The arguments are split at spaces with double quotes grouping words, and no shell reads
    // them: the apostrophe and the semicolon stay ordinary characters, giving four arguments.
    SetDefault("Add-Ins", "Parameters1", "-t \"two words\" O'Brien;rm x");
    // Number 2 is left out on purpose. Ids follow the setting's number and not its place in the
    // list: 60124 + 3 is 60127, and 60126 stays unused.
    SetDefault("Add-Ins", "Name3", "Names");
    SetDefault("Add-Ins", "Command3", "/opt/tools/names");
    SetDefault("Add-Ins", "Parameters3", "$AllNames");
    SetDefault("Add-Ins", "Name4", "Notes");
    // The command names a document and not a program, so choosing it is expected to open the file
    // as an address instead of starting a process.
    SetDefault("Add-Ins", "Command4", strDocument.c_str());
    std::unique_ptr<Menu> pMenu = InitMenu();
    Menu* pAddIns = Popup(*Popup(*pMenu, kCmdEditAddIns), kCmdAddInsEmpty);
    ASSERT_NE(pAddIns, nullptr);
    EXPECT_EQ(Items(*pAddIns), (std::vector<std::string>{"60125 Lister", "60127 Names", "60128 Notes"}));
    EXPECT_TRUE(pAddIns->isEnabled(kCmdAddInsEmpty));
    EXPECT_FALSE(pAddIns->isEnabled(60127)) << "the object browser runs the macro add-ins";
    EXPECT_TRUE(pAddIns->isEnabled(60128));

    ScriptedUi ui;
    ui.Process("/opt/tools/lister").Url(strDocument.c_str());
    Command(kCmdAddInsEmpty);
    Command(60128);
    // The id of the missing second add-in. It must start nothing, which the single recorded
    // process below confirms.
    Command(60126);
    EXPECT_EQ(ui.Pending(), 0);
    ASSERT_EQ(ui.processArguments.size(), 1u);
    EXPECT_EQ(ui.processArguments[0], (std::vector<std::string>{"-t", "two words", "O'Brien;rm", "x"}));
}

TEST_F(MainMenuTest, AddInItemsAmongOtherCommandsAreTheMacroOnes)
{
    SetDefault("Add-Ins", "Name1", "Lister");
    SetDefault("Add-Ins", "Command1", "/opt/tools/lister");
    SetDefault("Add-Ins", "Name2", "Names");
    SetDefault("Add-Ins", "Command2", "/opt/tools/names");
    SetDefault("Add-Ins", "Parameters2", "$Name");
    // Inline at the top every add-in is listed; further down only the macro ones.
    for (int iPos : {0, 1}) {
        SCOPED_TRACE(iPos);
        Menu menu;
        if (iPos) menu.AppendItem(kCmdCascade, "Cascade");
        // A leftover item with an add-in id. Initialisation must replace it with the current
        // add-ins at the same position, leaving the commands around it untouched.
        menu.AppendItem(60131, "old");
        menu.AppendItem(kCmdCloseAll, "Close All");
        MenuInitEvt evt(&menu);
        frame().Dispatch(evt);
        std::vector<std::string> expected;
        if (iPos)
            expected = {std::to_string(kCmdCascade) + " Cascade", "60126 Names"};
        else
            expected = {"60125 Lister", "60126 Names"};
        expected.push_back(std::to_string(kCmdCloseAll) + " Close All");
        EXPECT_EQ(Items(menu), expected);
        // Below another command the plain add-in isn't listed, and an absent item counts as not
        // enabled.
        EXPECT_EQ(menu.isEnabled(kCmdAddInsEmpty), iPos == 0);
        // This instance holds the instance lock, which the macro add-ins need away from the
        // Add-Ins popup.
        EXPECT_EQ(menu.isEnabled(60126), iPos != 0);
    }
}

TEST_F(MainMenuTest, OutsideToolsStartOnceAtATime)
{
    MakeTool("DeploymentWizard.exe");
    // The tool's folder comes first on the search path, so the name finds the test's script. The
    // change lasts for the whole case because the wizard is started again near the end.
    ScopedEnv path("PATH", (m_dir.path() + ":" + std::getenv("PATH")).c_str());
    {
        ScriptedUi ui;
        ui.Message("You cannot launch multiple copies of the Code Library Wizard.", IDOK)
            .Message("Error! Failed to launch TarnPackagerTool.exe", IDOK);
        // The first command starts the script, the second meets the copy still sleeping and gets
        // the refusal, and the third fails because no packager program was made.
        Command(kCmdCodeLibraryWizard);
        Command(kCmdCodeLibraryWizard);
        Command(kCmdPackagerTool);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Once the first copy has ended the wizard starts again.
    pid_t pidFirst = ToolPid("DeploymentWizard.exe");
    // An id of 0 means the tool never reported, and kill with 0 would signal the test's own
    // process group, so the case stops here.
    ASSERT_GT(pidFirst, 0);
    StopTool(pidFirst);
    ScriptedUi ui;
    Command(kCmdCodeLibraryWizard);
    pid_t pidSecond = ToolPid("DeploymentWizard.exe");
    EXPECT_NE(pidSecond, pidFirst);
    StopTool(pidSecond);
}

TEST_F(MainMenuTest, WebPagesOpenTheirSettingsAddressOrSayWhichSettingIsMissing)
{
    // Each page is the user's setting: none is set at first, and the box names the setting.
    SetDefault("Web Pages", "Support", "https://example.invalid/support");
    // The surrounding blanks must be trimmed and a scheme in capitals accepted, with the address
    // otherwise passed on as written.
    SetDefault("Web Pages", "User Community", " HTTP://example.invalid/community ");
    // This and the next address have schemes other than web ones, so a box quoting the address and
    // its setting is expected in place of a browser.
    SetDefault("Web Pages", "Product Page", "file:///etc/passwd");
    SetDefault("Web Pages", "Symposium", "javascript:alert(1)");
    ScriptedUi ui;
    ui.Message("give one as \"Home Page\" in the section \"Web Pages\"", IDOK)
        .Url("https://example.invalid/support")
        .Url("HTTP://example.invalid/community")
        .Message("not \"file:///etc/passwd\" (the setting \"Product Page\"", IDOK)
        .Message("not \"javascript:alert(1)\" (the setting \"Symposium\"", IDOK)
        .Message("Component Library is not present or not fully extracted. Cannot import components.", IDOK);
    Command(kCmdWebHomePage);
    Command(kCmdWebSupport);
    Command(kCmdWebUserCommunity);
    Command(kCmdWebProductPage);
    Command(kCmdWebSymposium);
    Command(kCmdComponentImport);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(MainMenuTest, AWebPageNoBrowserShowsGivesItsAddress)
{
    SetDefault("Web Pages", "Home Page", "https://example.invalid/");
    ScriptedUi ui;
    // The 0 makes the scripted browser report failure, after which the box must give the address
    // to the user.
    ui.Url("https://example.invalid/", 0).Message("No browser could show the page https://example.invalid/", IDOK);
    Command(kCmdWebHomePage);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(MainMenuTest, FileAndWindowCommandsReachTheFrame)
{
    {
        ScriptedUi ui;
        // Answers the file dialog with the test's model and checks that the request was for
        // opening, not saving.
        ui.File(m_strModel.c_str(), [](const RyFileRequest& request) { EXPECT_FALSE(request.fSave); });
        Command(kCmdOpen);
        EXPECT_EQ(ui.Pending(), 0);
    }
    ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
    auto* pEditor = new Editor;
    Command(kCmdCloseAll);
    // The editor object is still read after its window has closed, so closing must not destroy it
    // at once.
    EXPECT_TRUE(pEditor->fIsClosed());
    // The command toggles the status bar, so it is sent twice to check hiding and showing.
    Command(kCmdStatusBar);
    EXPECT_FALSE(frame().GetStatusBar()->isVisible());
    Command(kCmdStatusBar);
    EXPECT_TRUE(frame().GetStatusBar()->isVisible());
    Command(kCmdClose);
    EXPECT_EQ(m_pApp->pkLocalMdl, nullptr);
    {
        ScriptedUi ui;
        // Answering No ends the New command at its question about the Group Model, so no further
        // dialog needs a scripted answer.
        ui.Message("must be logged into a Group Model", IDNO);
        Command(kCmdNew);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Comes last because it closes the frame that the earlier commands were sent to.
    Command(kCmdExit);
    EXPECT_FALSE(frame().isVisible());
}
