// The wizard and add-in commands of the menus, walked in the program started on a copy of the
// sample and logged in through File > Login, with the program's folder a copy of the build's
// (readonlybin_test.py makes the copy, runs this test from it and compares the folder before
// and after). What the commands and their wizards write lands in the user's data,
// configuration and cache folders. Without TARN_PROGRAM_FOLDER_WALK the test is skipped: it
// would write into the user's own folders.
#include "program/tests/adeditor_walk.h"
#include "program/tests/sample_fixture.h"

#include "comimport/rycomimpwiz.h"
#include "panel/data/jnpanel.h"
#include "panel/main/rydeflayoutwiz.h"
#include "panel/win/jnwinpanel.h"
#include "panel/win/jnwinpnllargeprop.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "winbase/dialogs/rywinpropsheet.h"
#include "winbase/main/jnwintoolbar.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnpnlobj.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/paneldesigner.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/ui/tooloptions.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"

#include <QAbstractButton>
#include <QAction>
#include <QToolBar>
#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {
// An unset variable and an empty one both give an empty string, so callers need only test empty().
std::string Env(const char* pszName)
{
    const char* psz = std::getenv(pszName);
    return psz ? psz : "";
}

// SetUp starts the program on the sample model and logs in; TearDown takes it down again. The
// helpers between them choose menu commands, take pictures and make the small tools that the test
// starts.
class ProgramFolderWalk : public SampleTest {
protected:
    void SetUp() override
    {
        // The skip comes before the base SetUp and before any application is made, so a skipped
        // run starts nothing and leaves m_pApp null.
        if (Env("TARN_PROGRAM_FOLDER_WALK").empty())
            GTEST_SKIP() << "run from a copy of the program's folder by "
                            "TarnProgram.WizardAndAddInCommandsWriteNothingIntoTheProgramsFolder";
        // Both folders are prefixes of paths the test writes to. With an empty XDG_DATA_HOME,
        // Data() would be "/tarn" at the root of the file system.
        ASSERT_FALSE(Env("XDG_DATA_HOME").empty());
        ASSERT_FALSE(Env("XDG_CACHE_HOME").empty());
        SampleTest::SetUp();
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(m_pApp->pkLocalMdl, nullptr);
        ASSERT_NE(LogInByMenu(m_pApp->pkMainFrame, "DEVELOPER"), nullptr);
    }
    void TearDown() override
    {
        // gtest calls TearDown after a skipped or failed SetUp as well, when there may be no
        // application to close.
        if (!m_pApp) return;
        ScriptedUi ui;
        // The group model window is marked unchanged before it is closed, then the model, the
        // remaining windows and the instance follow. The ScriptedUi stays in place through all of
        // it.
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) {
            pWin->ClearChanged();
            pWin->CloseWindow();
        }
        frame().fCloseLocalMDL(0);
        frame().CleanUpWindows();
        m_pApp->ExitInstance();
        m_pApp.reset();
    }
    JnWinMDI& frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    // The main menu as the frame initialises it: the command is offered and enabled, then chosen.
    void Choose(int iId)
    {
        // The menu is built anew for each choice, and the frame handles the init event before the
        // check, so the items are looked at in the state the frame gives them. Whatever dialogs
        // the command opens must be scripted before this call.
        Menu menu(kMenuMain);
        MenuInitEvt init(&menu);
        frame().Dispatch(init);
        EXPECT_TRUE(Offers(menu, iId)) << "the main menu offers " << iId;
        MenuCommandEvt evt(iId, 0);
        frame().Dispatch(evt);
    }
    // Searches depth first: an enabled item at this level answers at once, otherwise each submenu
    // is searched. Items without a submenu give null and are passed over.
    static bool Offers(Menu& menu, int iId)
    {
        if (menu.HasItem(iId) && menu.isEnabled(iId)) return true;
        for (int i = 0; i < menu.GetItemCount(); ++i)
            if (Menu* pSub = menu.GetSubMenu(i); pSub && Offers(*pSub, iId)) return true;
        return false;
    }
    // Pending events are processed before the grab so that the window just shown has been laid out
    // and painted.
    static void Picture(Window& window, const char* pszFile)
    {
        if (QWidget* pWidget = window.Handle()) {
            pWidget->adjustSize();
            pWidget->show();
        }
        QApplication::processEvents();
        EXPECT_TRUE(fGrabFromTop(window, pszFile)) << pszFile;
    }
    static std::string Data() { return Env("XDG_DATA_HOME") + "/tarn"; }
    static std::string Wizards() { return Data() + "/Wizards"; }
    // A file that is not there reads as an empty string, which the wait for the tool's process id
    // relies on.
    static std::string ReadAll(const std::string& strPath)
    {
        std::ifstream in(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A program that writes its process id into the file and runs until it is stopped.
    static void MakeTool(const std::string& strPath, const std::string& strPidFile)
    {
        // The id is written to a ".new" file and then moved into place, so a reader finds either
        // no file or a whole number. exec keeps the shell's process id, so the id in the file is
        // that of the sleep and a signal sent to it ends the tool; left alone, it ends after 30
        // seconds.
        std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
        std::ofstream(strPath) << "#!/bin/sh\necho $$ > \"" << strPidFile << ".new\" && mv \"" << strPidFile
                               << ".new\" \"" << strPidFile << "\"\nexec sleep 30\n";
        // The unnamed stream above is closed at the end of its statement, so the script is
        // complete before it is made executable.
        ASSERT_EQ(chmod(strPath.c_str(), 0755), 0);
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

// The steps build on each other: the add-ins saved in the editor are the ones later started from
// the menu, the tool bar and the browsers, and counted in the dialogs. Each step scripts its
// dialogs first, then gives the command, then expects Pending() to be 0, so that an answer nobody
// asked for fails the test.
TEST_F(ProgramFolderWalk, WizardAndAddInCommandsOfTheMenus)
{
    const std::string strProgram = RyGetProgramDir();
    // The test binary must lie in the program's folder, which shows that the run uses the folder
    // it was started from.
    ASSERT_TRUE(std::filesystem::exists(strProgram + "/tarnapp_tests")) << strProgram;

    // Tools > Wizards... the first time: the user's folder is made, and it lists nothing.
    ASSERT_FALSE(std::filesystem::exists(Wizards()));
    {
        ScriptedUi ui;
        ui.Dialog(kDlgWizards, [](RyDialogDriver& d) {
            EXPECT_EQ(d.Count(kCtlWizardsList), 0);
            d.Press(IDCANCEL);
        });
        Choose(kCmdWizards);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Opening the dialog is enough to make the folder; it was left with Cancel.
    ASSERT_TRUE(std::filesystem::is_directory(Wizards()));

    // The user installs a library wizard and a program wizard there; the library's entry
    // point writes into the user's cache folder.
    std::filesystem::copy_file(strProgram + "/libtarn_wizard_plugin.so", Wizards() + "/layouts.so");
    // The text file shares the wizard's base name. Its first line names the file and the second
    // describes it; the library has a third line with the entry point to call, which the program
    // wizard below does without.
    std::ofstream(Wizards() + "/layouts.txt") << "layouts.so\nLays out the sample's panels\nRunWizard\n";
    MakeTool(Wizards() + "/report.exe", Wizards() + "/report.pid");
    std::ofstream(Wizards() + "/report.txt") << "report.exe\nReports on the model\n";
    const std::string strMark = Env("XDG_CACHE_HOME") + "/tarn/wizard-ran";
    std::filesystem::create_directories(std::filesystem::path(strMark).parent_path());
    // The library's entry point learns from this variable where to write its mark, so the variable
    // is set, and the mark's folder made, before the wizard runs.
    ScopedEnv mark("TARN_WIZARD_MARK", strMark.c_str());
    for (const char* pszWizard : {"layouts.so", "report.exe"}) {
        SCOPED_TRACE(pszWizard);
        ScriptedUi ui;
        ui.Dialog(kDlgWizards, [&](RyDialogDriver& d) {
            ASSERT_EQ(d.Count(kCtlWizardsList), 2);
            // The row is found by the file name at its start, so the order of the list does not
            // matter. rfind with position 0 can match only at the beginning of the text.
            int iRow = -1;
            for (int i = 0; i < d.Count(kCtlWizardsList); ++i)
                if (std::string(d.ItemText(kCtlWizardsList, i).str()).rfind(pszWizard, 0) == 0) iRow = i;
            ASSERT_GE(iRow, 0);
            d.Choose(kCtlWizardsList, iRow);
            if (std::strcmp(pszWizard, "report.exe") == 0) Picture(*d.Dialog(), "program-folder-wizards.png");
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        });
        // Only the program wizard is expected as a process; the library is loaded and its entry
        // point called, which the mark file proves after the loop.
        if (std::strcmp(pszWizard, "report.exe") == 0) ui.Process((Wizards() + "/report.exe").c_str());
        Choose(kCmdWizards);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(ReadAll(strMark), "ran");

    // Tools > Code Library Wizard... starts the wizard found on the search path.
    const std::string strTools = Data() + "/tools";
    const std::string strPid = Env("XDG_CACHE_HOME") + "/tarn/DeploymentWizard.pid";
    MakeTool(strTools + "/DeploymentWizard.exe", strPid);
    {
        // The tools folder goes in front of the old search path, so the wizard is found there
        // first. No process is scripted in this block: the tool really runs, and its id file is
        // the proof.
        ScopedEnv path("PATH", (strTools + ":" + Env("PATH")).c_str());
        ScriptedUi ui;
        Choose(kCmdCodeLibraryWizard);
        EXPECT_EQ(ui.Pending(), 0);
    }
    pid_t pid = 0;
    // While the file is missing, atoi of an empty string gives 0 and the loop sleeps 20 ms before
    // it looks again. It ends with the first nonzero id or after 20 seconds.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         !(pid = std::atoi(ReadAll(strPid).c_str())) && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // This check must come before the signal, because kill with process id 0 would signal the
    // test's own process group.
    ASSERT_GT(pid, 0) << "the code library wizard started";
    kill(pid, SIGTERM);

    // Tools > Edit Add-Ins...: a new add-in with its icon from the user's data folder; the
    // first OK shows the icon, the second saves it. A second add-in takes the selected object.
    const std::string strIcon = Data() + "/tools/lister.png";
    // The icon can be saved here because MakeTool has already made the tools folder.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::darkCyan);
    ASSERT_TRUE(icon.save(QString::fromStdString(strIcon)));
    // The order matters later: Lister gets the first add-in command id and Names the next one. No
    // file is made at either command path, since their starts are answered by the scripted
    // process. $Name stands for the name of the selected object.
    struct AddIn {
        const char* pszName;
        std::string strCommand;
        const char* pszParameters;
    } const addIns[] = {{"Lister", strTools + "/lister", "-v"}, {"Names", strTools + "/names", "-n $Name"}};
    for (const AddIn& addIn : addIns) {
        ScriptedUi ui;
        // Two dialogs are scripted for one command: button 20377 in the list opens the "Add
        // Add-In" dialog, which the second handler fills in, and the list is then closed with OK.
        ui.Dialog(kDlgAddIns, [&](RyDialogDriver& d) {
            d.Press(20377);
            if (std::strcmp(addIn.pszName, "Names") == 0) Picture(*d.Dialog(), "program-folder-add-ins.png");
            d.Press(IDOK);
        });
        ui.DialogCaption("Add Add-In", [&](RyDialogDriver& d) {
            d.Type(1351, addIn.pszName);
            d.Type(1339, addIn.strCommand.c_str());
            d.Type(20382, addIn.pszParameters);
            d.Type(1338, strIcon.c_str());
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded()) << "the first OK shows the icon";
            if (std::strcmp(addIn.pszName, "Lister") == 0) Picture(*d.Dialog(), "program-folder-add-in.png");
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        });
        Choose(kCmdEditAddIns);
        EXPECT_EQ(ui.Pending(), 0);
    }
    RyString strProfile;
    ASSERT_TRUE(RyGetProfileFile(strProfile, nullptr));
    // Entries in the profile are numbered from 1, so the second add-in is stored as Name2.
    EXPECT_NE(ReadAll(strProfile.c_str()).find("Name2=Names"), std::string::npos) << strProfile.c_str();
    EXPECT_NE(std::string(strProfile.c_str()).rfind(Env("XDG_CONFIG_HOME"), 0), std::string::npos)
        << "the add-ins are kept in the user's configuration folder";

    // Tools > Add-Ins > Lister starts it as it stands.
    {
        ScriptedUi ui;
        ui.Process(addIns[0].strCommand.c_str());
        // Despite its name, kCmdAddInsEmpty is the command of the first add-in once there is one;
        // the second has the id after it.
        Choose(kCmdAddInsEmpty);
        EXPECT_EQ(ui.Pending(), 0);
        ASSERT_EQ(ui.processArguments.size(), 1u);
        EXPECT_EQ(ui.processArguments[0], std::vector<std::string>{"-v"});
    }

    // The same from its button on the Add-Ins tool bar, which holds one for each add-in.
    {
        JnWinToolBar* pBar = frame().GetToolBar(kCmdBarAddIns);
        ASSERT_NE(pBar, nullptr);
        ASSERT_EQ(pBar->GetButtonCount(), 2);
        ASSERT_EQ(pBar->GetButtonID(0), kCmdAddInsEmpty);
        ScriptedUi ui;
        ui.Process(addIns[0].strCommand.c_str());
        // Triggering the button's action takes the path of a click, without going through the main
        // menu.
        pBar->Bar()->actions().at(0)->trigger();
        EXPECT_EQ(ui.Pending(), 0);
    }

    // The object browser's pop-up: Names on the selected function, and its Edit Add-Ins.
    JnWinObjectBrowser* pBrowser = adwalk::pkSelectInBrowser(m_pApp->pkMainFrame, "Edit Order");
    ASSERT_NE(pBrowser, nullptr);
    {
        ScriptedUi ui;
        // The id one above the first belongs to Names, and the item has to be enabled now that a
        // function is selected.
        ui.PopupMenu(kCmdAddInsEmpty + 1, [](Menu& menu) { EXPECT_TRUE(menu.isEnabled(kCmdAddInsEmpty + 1)); });
        ui.Process(addIns[1].strCommand.c_str());
        pBrowser->DoPopUp(Point(10, 10));
        EXPECT_EQ(ui.Pending(), 0);
        ASSERT_EQ(ui.processArguments.size(), 1u);
        // The parameters "-n $Name" become two arguments. The object's name is put in as one
        // argument although it holds a blank, so the result is "-n" and "Edit Order", not three
        // parts.
        EXPECT_EQ(ui.processArguments[0], (std::vector<std::string>{"-n", "Edit Order"}));
    }
    {
        ScriptedUi ui;
        ui.PopupMenu(kCmdEditAddIns);
        ui.Dialog(kDlgAddIns, [](RyDialogDriver& d) {
            EXPECT_EQ(d.Count(20376), 2);
            d.Press(IDCANCEL);
        });
        pBrowser->DoPopUp(Point(10, 10));
        EXPECT_EQ(ui.Pending(), 0);
    }

    // The same add-in from the dependency browser of the function.
    {
        MenuInitEvt init(nullptr);
        pBrowser->Dispatch(init);
        MenuCommandEvt dependencies(kCmdDependencies, 0);
        pBrowser->Dispatch(dependencies);
    }
    RyDependencyBrowser* pDependencies = nullptr;
    // Closed palettes can still be in the frame's list, so only a dependency browser that is open
    // is taken.
    for (JnWinPalette* p : m_pApp->pkMainFrame->rkGetPaletteWins())
        if (auto* pOne = dynamic_cast<RyDependencyBrowser*>(p); pOne && !p->fIsClosed()) pDependencies = pOne;
    ASSERT_NE(pDependencies, nullptr);
    {
        RyDependencyBrowserBox& box = pDependencies->rkGetBox();
        JnBoxEntry* pRoot = nullptr;
        std::vector<std::string> roots;
        // The names are gathered for the failure message. The function is looked for anywhere in
        // an entry's text, as the entry may show more than the name.
        for (JnBoxEntry* p : box.rkGetTree()) {
            roots.push_back(p->pszGetName());
            if (roots.back().find("Edit Order") != std::string::npos) pRoot = p;
        }
        ASSERT_NE(pRoot, nullptr) << testing::PrintToString(roots);
        // No mouse picks the entry here, so the selection and the flags that go with it are set by
        // hand before the pop-up opens.
        box.SetCurrentSelected(pRoot);
        pDependencies->SetFlags(pRoot);
        ScriptedUi ui;
        ui.PopupMenu(kCmdAddInsEmpty + 1);
        ui.Process(addIns[1].strCommand.c_str());
        pDependencies->DoPopUp(Point(10, 10));
        EXPECT_EQ(ui.Pending(), 0);
        ASSERT_EQ(ui.processArguments.size(), 1u);
        EXPECT_EQ(ui.processArguments[0], (std::vector<std::string>{"-n", "Edit Order"}));
        pDependencies->ClosePalette();
    }

    // Tools > Import > Component Import..., the import wizard: the library the program ships
    // (in its own folder, only read) imported to the end.
    {
        ScriptedUi ui;
        ui.DialogCaption("Component Import", [&](RyDialogDriver& d) {
              auto* pSheet = dynamic_cast<RyPropertySheetWindow*>(d.Dialog());
              ASSERT_NE(pSheet, nullptr);
              auto* pPage = dynamic_cast<RyComImportLibrariesPage*>(pSheet->GetPage(0));
              ASSERT_NE(pPage, nullptr);
              int iStdole = -1;
              // The library is chosen by its full path below the program's folder, so another
              // library with a similar title cannot be taken for it.
              for (int i = 0; i < pPage->m_libraries.GetCount(); ++i)
                  if (std::string(pPage->m_libraries.GetString(i).str()).find(strProgram + "/typelibs/stdole2.tlb") !=
                      std::string::npos)
                      iStdole = i;
              ASSERT_GE(iStdole, 0);
              RyChooseItem(pPage->m_libraries.Handle(), iStdole);
              Picture(*d.Dialog(), "program-folder-component-import.png");
              // Next and Finish run the import inside this handler; the message scripted after it
              // answers the notice about logged messages with OK.
              d.Press(ID_WIZNEXT);
              d.Press(ID_WIZFINISH);
          }).Message("messages were logged.", IDOK);
        Choose(kCmdComponentImport);
        EXPECT_EQ(ui.Pending(), 0);
        ASSERT_FALSE(ui.log.empty());
        EXPECT_NE(ui.log.back().find("stdole"), std::string::npos) << ui.log.back();
        EXPECT_EQ(ui.log.back().find("Errort"), std::string::npos) << ui.log.back();
    }

    // Tools > General Options...: every page, and the General page's Add-Ins button.
    {
        ScriptedUi ui;
        ui.DialogCaption("General Options", [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<RyWinPropertySheet*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            // Going from the last page down to 0 visits every page and ends on the first, which is
            // the General page the checks below need.
            for (int i = pSheet->GetPageCount() - 1; i >= 0; --i) pSheet->SetActivePage(i);
            auto* pPage = static_cast<RyWinPropertyPage*>(pSheet->GetActivePage());
            ASSERT_EQ(pPage->GetTemplateID(), kDlgToolOptGeneral);
            auto* pButton = qobject_cast<QAbstractButton*>(pPage->GetItemHandle(20380));
            ASSERT_NE(pButton, nullptr);
            EXPECT_TRUE(pButton->isVisible() && pButton->isEnabled());
            // The click opens the add-ins dialog, which the handler scripted below answers; only
            // then is the options sheet closed with OK. The two add-ins saved earlier are expected
            // in it.
            pButton->click();
            d.Press(IDOK);
        });
        ui.Dialog(kDlgAddIns, [](RyDialogDriver& d) {
            EXPECT_EQ(d.Count(20376), 2);
            d.Press(IDOK);
        });
        Choose(kCmdGeneralOptions);
        EXPECT_EQ(ui.Pending(), 0);
    }

    // The panel designer's Layout Wizard on "Customer Panel", to its end; Undo takes it back.
    JnPnlObj* pPanelObj = nullptr;
    // The panel is looked up by name among the stored objects of its type, and the cast gives the
    // class that can open a designer.
    for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
        if (p->fIsStored() && std::strcmp(p->pszGetName(), "Customer Panel") == 0)
            pPanelObj = dynamic_cast<JnPnlObj*>(p);
    ASSERT_NE(pPanelObj, nullptr);
    // The designer must be open before pkFindDesigner can find it for this panel.
    pPanelObj->EditDiagram();
    JnWinPnlLargeProp* pDesigner = JnWinPnlLargeProp::pkFindDesigner(pPanelObj);
    ASSERT_NE(pDesigner, nullptr);
    {
        ScriptedUi ui;
        ui.DialogCaption("Layout  Wizard - Step 1 of 4", [&](RyDialogDriver& d) {
              auto* pWizard = dynamic_cast<RyDefaultLayoutWizard*>(d.Dialog());
              ASSERT_NE(pWizard, nullptr);
              ListBox& list = pWizard->Page0().m_list;
              // Every row is set one way or the other: those that start with "Region: " are
              // selected and the rest are cleared, whatever the wizard had chosen to begin with.
              for (int i = 0; i < list.GetCount(); ++i)
                  list.SetSel(i, std::string(list.GetString(i).c_str()).rfind("Region: ", 0) == 0);
              // Two steps lead from Page0 to Page2, where the box for all controls is; a third
              // leads to the last page, where Finish is pressed.
              d.Press(ID_WIZNEXT);
              d.Press(ID_WIZNEXT);
              // Every control of the regions, which the wizard warns of.
              RySetCheck(pWizard->Page2().m_all.Handle(), 1);
              d.Press(ID_WIZNEXT);
              d.Press(ID_WIZFINISH);
          }).Message("Warning : Layout will be applied to every control in the selected region(s)", IDOK);
        // The command goes to the designer, not to the frame, so Choose with its main menu is not
        // used here.
        MenuCommandEvt evt(kCmdPnlDefaultLayout, 0);
        pDesigner->Dispatch(evt);
        EXPECT_EQ(ui.Pending(), 0);
        JnPanel* pPanel = pDesigner->pkGetDevEdit()->pkGetPanel();
        // The wizard may leave more than one entry to undo, so Undo is sent until the list is
        // empty. The loop ends only because each Undo shortens the list.
        while (!pPanel->fIsUndoListEmpty()) {
            MenuCommandEvt undo(kCmdPnlUndo, 0);
            pDesigner->Dispatch(undo);
        }
    }
}
