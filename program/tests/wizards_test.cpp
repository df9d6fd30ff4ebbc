// The wizards dialog from the Tools menu: the description files of the user's Wizards folder
// listed, programs started, library wizards called, the refusals, and nothing written beside
// the program.
#include "program/tests/programfixture.h"

#include "program/main/jnwinmdi.h"
#include "program/main/rywizardsdlg.h"

#include "platform/rygui/rymenu.h"
#include "winbase/dialogs/rywinpropsheet.h"
#include "platform/ryutil/ryprogdir.h"
#include "resources/ids/ui/mainframe.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace {
// Gives each test two empty temporary folders, one standing for the program's folder and one for
// the user's data folder. A test writes description files, scripts the dialog steps, then sends
// the command, and the steps run while that command is still being dispatched.
class WizardsTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        RySetProgramDir(m_program.path().c_str());
        m_pData = std::make_unique<ScopedEnv>("XDG_DATA_HOME", m_data.path().c_str());
    }
    // Undoes SetUp in reverse order. The environment variable is restored here and not in a
    // destructor, so it no longer names the data folder by the time that folder goes.
    void TearDown() override
    {
        m_pData.reset();
        RySetProgramDir(nullptr);
        OpenedProgramTest::TearDown();
    }
    // The user's wizards; the program's folder stays as it was.
    std::string Folder() const { return m_data.path() + "/tarn/Wizards"; }
    // Lists full paths at every depth, files and folders alike. Directory iteration has no fixed
    // order, so the sort is what lets two listings be compared with ==. Contents are not looked
    // at.
    std::vector<std::string> ProgramFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_program.path()))
            names.push_back(entry.path().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes one description file: the first line names the program or library, the second
    // describes it, the third names a library's entry point. Calling it also creates the Wizards
    // folder.
    void Describe(const std::string& strName, const std::string& strText)
    {
        std::filesystem::create_directories(Folder());
        // Binary mode keeps line ends exactly as the test gives them. The stream is a temporary,
        // so the file is closed and complete when the statement ends.
        std::ofstream(Folder() + "/" + strName, std::ios::binary) << strText;
    }
    static void MakeProgram(const std::string& strPath)
    {
        std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
        std::ofstream(strPath) << "#!/bin/sh\n";
        // The execute bits are what make the script a program; a stream creates a file without
        // them.
        chmod(strPath.c_str(), 0755);
    }
    // Returns only after the scripted dialogs have run, so everything the command will meet has to
    // be in the script before this call.
    void Command(int iId)
    {
        MenuCommandEvt evt(iId, 0);
        frame().Dispatch(evt);
    }
    // The wizards dialog from the menu; the step sees it running.
    void Run(ScriptedUi& ui, const RyScriptedModalService::Step& fnStep) { ui.Dialog(kDlgWizards, fnStep); }
    // Builds the list text expected for one wizard. The widths pad but never cut: "gen.exe" gets
    // 18 blanks to fill 25 columns, then come five more, a tab and the description padded to 128.
    static std::string Entry(const char* pszShown, const char* pszDescription)
    {
        char sz[512];
        std::snprintf(sz, sizeof sz, "%-25s     \t%-128s", pszShown, pszDescription);
        return sz;
    }

    TempDir m_program;
    TempDir m_data;
    // A pointer, because the variable can be set only once m_data has a path and must be released
    // in TearDown.
    std::unique_ptr<ScopedEnv> m_pData;
};
} // namespace

TEST_F(WizardsTest, TheToolsMenuCarriesTheWizardsAndTheCommandIsBuilt)
{
    EXPECT_EQ(frame().unbuiltCommands.count(kCmdWizards), 0u);
    // A newly loaded menu has no states of its own yet; the frame sets them when it handles the
    // MenuInitEvt.
    Menu menu(kMenuMain);
    MenuInitEvt evt(&menu);
    frame().Dispatch(evt);
    EXPECT_TRUE(menu.HasItem(kCmdWizards));
    EXPECT_TRUE(menu.isEnabled(kCmdWizards));
    EXPECT_EQ(std::string(menu.GetItemText(kCmdWizards).str()), "&Wizards...");
}

TEST_F(WizardsTest, WithoutAFolderItIsMadeAndTheListIsEmpty)
{
    ASSERT_FALSE(std::filesystem::exists(Folder()));
    ScriptedUi ui;
    Run(ui, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), RyString("Select Wizard"));
        EXPECT_EQ(d.Count(kCtlWizardsList), 0);
        EXPECT_TRUE(d.isEnabled(kCtlWizardsRefresh));
        d.Press(IDCANCEL);
    });
    Command(kCmdWizards);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(Folder()));
    EXPECT_EQ(ProgramFolder(), std::vector<std::string>()) << "nothing beside the program";
}

TEST_F(WizardsTest, WithTheProgramsFolderReadOnlyTheWizardsAndTheOptionPagesWriteNothingThere)
{
    // The program's folder as an installation leaves it: its own files, read-only.
    std::ofstream(m_program.path() + "/tarn") << "#!/bin/sh\n";
    Describe("gen.txt", "gen.exe\nGenerates things\n\n");
    const std::vector<std::string> before = ProgramFolder();
    // Comes after the listing and the file made above, since nothing can be created in the folder
    // from here on. Root ignores these mode bits, so the comparison of the listings at the end
    // still matters.
    ASSERT_EQ(chmod(m_program.path().c_str(), 0555), 0);
    ScriptedUi ui;
    Run(ui, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(kCtlWizardsList), 1);
        d.Press(kCtlWizardsRefresh);
        d.Press(IDCANCEL);
    });
    Command(kCmdWizards);
    ui.DialogCaption("General Options", [&](RyDialogDriver& d) {
        auto* pSheet = dynamic_cast<RyWinPropertySheet*>(d.Dialog());
        ASSERT_NE(pSheet, nullptr);
        // Visits each page in turn, so that a page that writes only when it is shown or confirmed
        // is covered too.
        for (int i = 0; i < pSheet->GetPageCount(); ++i) pSheet->SetActivePage(i);
        d.Press(IDOK);
    });
    Command(kCmdGeneralOptions);
    EXPECT_EQ(ui.Pending(), 0);
    // Write permission has to return before the fixture ends, or the files inside the temporary
    // folder could not be deleted.
    chmod(m_program.path().c_str(), 0755);
    EXPECT_EQ(ProgramFolder(), before);
}

TEST_F(WizardsTest, AFolderThatCannotBeMadeIsReported)
{
    // The user's data folder is a file, so no folder can be made in it.
    const std::string strFile = m_data.path() + "/file";
    std::ofstream(strFile) << "x";
    // Overrides the fixture's value for this test only. It is destroyed before TearDown runs, so
    // the two settings unwind in the right order.
    ScopedEnv data("XDG_DATA_HOME", strFile.c_str());
    ScriptedUi ui;
    // The message names the parent folder, not the Wizards folder itself, and the dialog still
    // opens afterwards with an empty list.
    ui.Message(("The 'Wizards' folder was not found in: " + strFile + "/tarn").c_str(), IDOK);
    Run(ui, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(kCtlWizardsList), 0);
        d.Press(IDCANCEL);
    });
    Command(kCmdWizards);
    EXPECT_EQ(ui.Pending(), 0);
}

// A path starts the program it names, a bare name the one in the folder; both are listed by
// their file names, in the order of their description files' names.
TEST_F(WizardsTest, ProgramsAreListedByFileNameAndStartedByPath)
{
    TempDir tools;
    const std::string strPath = tools.path() + "/gen.exe";
    MakeProgram(strPath);
    Describe("a.txt", strPath + "\nGenerates things\n");
    // Carriage returns must not reach the list or the path: the expected entry and the started
    // path below contain none.
    Describe("b.txt", "gen.exe\r\nFrom the folder\r\n");
    // Only two entries are expected below, so a file with this extension is passed over.
    Describe("notes.doc", "other.exe\nnot a description\n");
    struct Case {
        int iIndex;
        std::string strStarted;
    } cases[] = {{0, strPath}, {1, Folder() + "/gen.exe"}};
    for (const Case& c : cases) {
        // A new script for each case keeps processArguments down to the one start that the case
        // causes.
        ScriptedUi ui;
        Run(ui, [&](RyDialogDriver& d) {
            ASSERT_EQ(d.Count(kCtlWizardsList), 2);
            EXPECT_EQ(std::string(d.ItemText(kCtlWizardsList, 0).str()), Entry("gen.exe", "Generates things"));
            EXPECT_EQ(std::string(d.ItemText(kCtlWizardsList, 1).str()), Entry("gen.exe", "From the folder"));
            d.Choose(kCtlWizardsList, c.iIndex);
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        });
        ui.Process(c.strStarted.c_str());
        Command(kCmdWizards);
        EXPECT_EQ(ui.Pending(), 0) << c.iIndex;
        ASSERT_EQ(ui.processArguments.size(), 1u);
        EXPECT_EQ(ui.processArguments[0], std::vector<std::string>{c.strStarted});
    }
}

TEST_F(WizardsTest, ANameWithoutADotIsStartedOnlyWhenItIsAProgram)
{
    MakeProgram(Folder() + "/makeit");
    Describe("a.txt", "makeit\nA program without extension\n");
    Describe("b.txt", "notes\nNo such program\n");
    ScriptedUi ui;
    Run(ui, [](RyDialogDriver& d) {
        d.Choose(kCtlWizardsList, 0);
        d.Press(IDOK);
    });
    // Steps are queued in the order they are met: first dialog, its process, second dialog, its
    // message. Both commands are sent only after that.
    ui.Process((Folder() + "/makeit").c_str());
    Run(ui, [](RyDialogDriver& d) {
        d.Choose(kCtlWizardsList, 1);
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    ui.Message(("The file: '" + Folder() + "/notes' is neither a .dll nor an .exe file").c_str(), IDOK);
    Command(kCmdWizards);
    Command(kCmdWizards);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(ui.processArguments.size(), 1u);
}

// One dialog run covers both failures: a missing entry point keeps it open, so the next choice is
// made in the same dialog, while a missing file closes it.
TEST_F(WizardsTest, ALibraryWizardsEntryIsCalledAndAMissingEntryKeepsTheDialog)
{
    const std::string strMark = m_program.path() + "/mark";
    ScopedEnv mark("TARN_WIZARD_MARK", strMark.c_str());
    Describe("a.txt", std::string(TARN_WIZARD_PLUGIN) + "\nA library\nRunWizard\n");
    Describe("b.txt", std::string(TARN_WIZARD_PLUGIN) + "\nWithout its entry\nNoSuchEntry\n");
    Describe("c.txt", "missing.so\nNot there\nRunWizard\n");
    ScriptedUi ui;
    Run(ui, [&](RyDialogDriver& d) {
        d.Choose(kCtlWizardsList, 1);
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded()) << "a missing entry point leaves the dialog open";
        EXPECT_EQ(d.Count(kCtlWizardsList), 3);
        EXPECT_FALSE(std::filesystem::exists(strMark));
        d.Choose(kCtlWizardsList, 2);
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    // Queued in the order of the choices above: index 1 reports the entry point, then index 2 the
    // file.
    ui.Message("NoSuchEntry", IDOK);
    ui.Message(("Wizard file: " + Folder() + "/missing.so does not exist").c_str(), IDOK);
    Command(kCmdWizards);
    Run(ui, [](RyDialogDriver& d) {
        d.Choose(kCtlWizardsList, 0);
        d.Press(IDOK);
    });
    Command(kCmdWizards);
    EXPECT_EQ(ui.Pending(), 0);
    // The mark file exists only if RunWizard was really called and saw the variable set above.
    std::ifstream in(strMark);
    std::string strText;
    in >> strText;
    EXPECT_EQ(strText, "ran");
}

TEST_F(WizardsTest, RefreshAndF5ReloadTheList)
{
    Describe("a.txt", "one.exe\nFirst\n");
    ScriptedUi ui;
    Run(ui, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(kCtlWizardsList), 1);
        // Written while the dialog is open, so the count can rise from 1 to 2 only by reading the
        // folder again.
        Describe("b.txt", "two.exe\nSecond\n");
        d.Press(kCtlWizardsRefresh);
        EXPECT_EQ(d.Count(kCtlWizardsList), 2);
        Describe("c.txt", "three.exe\nThird\n");
        // F5 where the user presses it: in the list, which leaves the key to the dialog.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the count can be checked at once; it
        // does not take ownership, so the key may live on the stack.
        QApplication::sendEvent(d.Dialog()->GetItemHandle(kCtlWizardsList), &key);
        EXPECT_EQ(d.Count(kCtlWizardsList), 3);
        d.Press(IDCANCEL);
    });
    Command(kCmdWizards);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(WizardsTest, OkWithoutASelectionJustCloses)
{
    Describe("a.txt", "one.exe\nFirst\n");
    ScriptedUi ui;
    Run(ui, [](RyDialogDriver& d) {
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    Command(kCmdWizards);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_TRUE(ui.processArguments.empty());
}

// Each line is cut at 260 characters; a file without line feeds gives only its first line.
TEST_F(WizardsTest, ADescriptionWithoutLineFeedsGivesItsFirst260Characters)
{
    std::string strText;
    // The alphabet repeats every 26 characters, so the first 260 are ten whole rounds ending in
    // "z", and a cut one character off would show.
    for (int i = 0; i < 10000; ++i) strText += static_cast<char>('a' + i % 26);
    Describe("long.txt", strText);
    RyWizardDesc desc = RyReadWizardDesc(Folder() + "/long.txt");
    EXPECT_EQ(desc.strFile, strText.substr(0, 260));
    EXPECT_EQ(desc.strDescription, "");
    EXPECT_EQ(desc.strEntry, "");
    // A file that does not exist gives an empty description instead of an error.
    EXPECT_EQ(RyReadWizardDesc(Folder() + "/none.txt").strFile, "");
    ScriptedUi ui;
    Run(ui, [&](RyDialogDriver& d) {
        ASSERT_EQ(d.Count(kCtlWizardsList), 1);
        // Only the first 260 characters are compared, because the list text goes on with the
        // separator and the padded description.
        EXPECT_EQ(std::string(d.ItemText(kCtlWizardsList, 0).str()).substr(0, 260), strText.substr(0, 260));
        d.Press(IDCANCEL);
    });
    Command(kCmdWizards);
    EXPECT_EQ(ui.Pending(), 0);
}
