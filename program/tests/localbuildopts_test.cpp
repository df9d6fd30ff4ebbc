// This computer's build options on a copy of the bundled sample: the System Definitions
// page of the options sheet with this computer first, its properties opening the local
// build sheet, and that sheet's C++ build page with its edge cases and its values kept
// across a restart.
#include "program/tests/inireader.h"
#include "program/tests/sample_fixture.h"

#include "program/genui/bldprops/jnusrwin32.h"
#include "program/genui/bldprops/jnwinbldjava.h"
#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwinodbcopts.h"
#include "program/genui/bldprops/jnwinbldwin32.h"
#include "program/genui/bldprops/jnwinrmtconv.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/build/buildevt.h"
#include "program/genui/genlst.h"
#include "program/genui/ry32ntmake.h"
#include "program/gen/base/build/rymake.h"
#include "program/gen/base/gensub.h"
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"

#include "platform/rygui/rydialog.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rysecret.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jnimplobj.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"
#include "resources/ids/ui/genlist.h"
#include "resources/ids/ui/largeprop.h"
#include "testsupport/scopedenv.h"
#include "testsupport/scriptedui.h"
#include "testsupport/tempdir.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QPixmap>
#include <QWidget>

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
using PageStep = std::function<void(RyDialogDriver& sheet, RyDialogDriver& page)>;

// Works on its own copy, so the caller's text is unchanged. The cast to unsigned char is needed
// because tolower has undefined behaviour for a negative value, which a plain char can hold.
std::string Lower(std::string str)
{
    for (char& c : str) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return str;
}

// The name is asked for at run time, so that expectations such as LocalName() + "|WINNT" hold on
// whatever computer runs the tests.
std::string LocalName()
{
    RyString str;
    GetLocalSystemName(str);
    return str.str();
}

// Gives an empty string both when no local model is open and when the open one has no name. The
// tests call it between Start and Stop, while the program has its model open.
std::string TheModelName()
{
    JnLocalMdl* pModel = JnAppLocalMdl();
    return pModel && pModel->ModelName() ? pModel->ModelName() : "";
}

// The grid rows' texts, in order.
std::vector<std::string> Rows(JnWinHgrid& grid)
{
    std::vector<std::string> rows;
    for (int i = 0; i < grid.GetCount(); ++i) {
        // The walk moves the grid's current row and leaves it on the last one. A caller that goes
        // on to press a button for a certain row must select that row again.
        grid.ChangeCurrentIndex(i);
        auto* pEntry = static_cast<JnSystemEntry*>(grid.GetCurrentItem());
        rows.push_back(pEntry ? pEntry->sGetName().str() + "|" + pEntry->sGetPlatform().str() : "<none>");
    }
    return rows;
}

// Runs the program on the sample model and reaches the options through the user's own path: list
// window, options command, sheet, page. The helpers nest, RunUser inside RunCpp, RunCpp inside
// RunLocal, RunLocal inside RunSystems, and each level opens one more modal dialog from within the
// handler of the one before. Values are set up with Write and judged with Key, both of which go to
// the build file and not to the program's memory.
class LocalBuildOptsTest : public SampleTest {
protected:
    void SetUp() override { SampleTest::SetUp(); }
    void TearDown() override { Stop(); }
    // ASSERT macros need a function that returns void, so the list window is handed on through
    // m_pList and not as a result. Every Run helper dispatches through m_pList, so Start has to
    // come first.
    void Start()
    {
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pList = OpenGenListByCommand(m_pApp->pkMainFrame);
        ASSERT_NE(m_pList, nullptr);
    }
    // May be called twice: a test that restarts the program calls it in the middle and TearDown
    // calls it again, when the empty m_pApp makes it do nothing. ExitInstance has to run while the
    // application object still exists.
    void Stop()
    {
        if (m_pApp) m_pApp->ExitInstance();
        m_pApp.reset();
        // The window was obtained through the application's main frame and is not owned here, so
        // the pointer is cleared together with the application.
        m_pList = nullptr;
    }
    // The list's options command on System Definitions, the step acting on that page.
    void RunSystems(const std::function<void(RyDialogDriver&, JnWinRmtConvDlg&)>& fnStep)
    {
        // The stored options type decides which page the sheet opens on. The cast to
        // JnWinRmtConvDlg in the handler fails the test if the sheet comes up on another page.
        SetDefault("Build", "Options Type", "System Definitions");
        ScriptedUi ui;
        // The handler is registered before the command is dispatched because the sheet is modal:
        // it runs inside Dispatch, which returns after the sheet has closed. That is also why it
        // can capture the locals by reference.
        ui.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
            auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
            ASSERT_NE(pSheet, nullptr);
            auto* pPage = dynamic_cast<JnWinRmtConvDlg*>(pSheet->pkGetCurrentPage());
            ASSERT_NE(pPage, nullptr);
            fnStep(d, *pPage);
            // A step may close the sheet itself, usually with OK to have its values written. If it
            // did not, Cancel closes it here, as the modal dialog would otherwise keep Dispatch
            // from returning.
            if (!d.isEnded()) d.Press(IDCANCEL);
        });
        MenuCommandEvt options(kCmdGenBuildOptions, 0);
        m_pList->Dispatch(options);
        // Without this check a command that opened no sheet would pass unnoticed, since none of
        // the expectations in the handler would have run.
        EXPECT_EQ(ui.Pending(), 0);
    }
    // System Definitions, this computer's Properties, the step on the local sheet's C++
    // build page; the local sheet's result tells whether it closed.
    void RunCpp(const PageStep& fnStep) { RunLocal("32-bit C++ Build", fnStep); }
    // Opens this computer's sheet from inside the System Definitions handler and turns it to the
    // named page. The step gets two drivers: the first for the sheet, to change pages and press OK
    // or Cancel, the second for the controls of the page.
    void RunLocal(const char* pszPage, const PageStep& fnStep)
    {
        RunSystems([&](RyDialogDriver& general, JnWinRmtConvDlg& systems) {
            // This driver is bound to the page and not to the sheet, because the Properties button
            // and the grid belong to the page. Its callback turns a driver error into a test
            // failure.
            RyDialogDriver page(&systems, [](const std::string& str) { ADD_FAILURE() << str; });
            ASSERT_GT(systems.pkGetGrid()->GetCount(), 0);
            // Row 0 is this computer, which the first test proves. The row must be current before
            // Properties is pressed, as the button acts on the current row.
            systems.pkGetGrid()->ChangeCurrentIndex(0);
            ScriptedUi local;
            // The local sheet has the same dialog id as the sheet it is opened from. The outer
            // script has already been used up by then, so this second script, registered while the
            // first sheet is open, answers the inner one.
            local.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
                auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
                ASSERT_NE(pSheet, nullptr);
                // Control 2000 is the sheet's list of pages; choosing an entry by its text turns
                // to that page.
                d.Choose(2000, pszPage);
                ASSERT_NE(pSheet->pkGetCurrentPage(), nullptr);
                // A page may refuse to be left, so the title is compared to make sure that the
                // choice really changed the page before the step works on it.
                ASSERT_EQ(pSheet->pkGetCurrentPage()->rkGetTitle(), RyString(pszPage));
                RyDialogDriver cpp(pSheet->pkGetCurrentPage(), [](const std::string& str) { ADD_FAILURE() << str; });
                fnStep(d, cpp);
                // A step that does not press OK has its changes cancelled. Tests that expect
                // written values therefore press IDOK on the sheet's driver themselves.
                if (!d.isEnded()) d.Press(IDCANCEL);
            });
            page.Press(kCtlSystemsProperties);
            EXPECT_EQ(local.Pending(), 0);
            // The outer sheet is closed with OK however the inner one ended. A value cancelled on
            // the local sheet must therefore stay out of the file in spite of this OK, which the
            // Java test relies on when it expects no CompilerAlias.
            general.Press(IDOK);
        });
    }
    // The C++ page's Customize on the user build settings, the step on the named page.
    void RunUser(const char* pszPage, const PageStep& fnStep)
    {
        // The step's drivers belong to the third dialog, the user settings. The local sheet below
        // it gets no OK from here and is cancelled by RunLocal, so whatever a user page stores has
        // to be written by its own Set button.
        RunCpp([&](RyDialogDriver&, RyDialogDriver& cpp) {
            ScriptedUi user;
            user.Dialog(kDlgBldOpts, [&](RyDialogDriver& d) {
                EXPECT_EQ(d.Caption(), RyString("User Build Settings"));
                EXPECT_EQ(d.Count(2000), 7);
                d.Choose(2000, pszPage);
                auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
                ASSERT_NE(pSheet, nullptr);
                // The title alone would not show which class serves the page. The tests of the
                // edit menu later cast the driver's dialog to JnUsrWin32CV.
                ASSERT_NE(dynamic_cast<JnUsrWin32CV*>(pSheet->pkGetCurrentPage()), nullptr);
                ASSERT_EQ(pSheet->pkGetCurrentPage()->rkGetTitle(), RyString(pszPage));
                RyDialogDriver page(pSheet->pkGetCurrentPage(), [](const std::string& str) { ADD_FAILURE() << str; });
                fnStep(d, page);
                if (!d.isEnded()) d.Press(IDCANCEL);
            });
            cpp.Press(kCtlWin32Customize);
            EXPECT_EQ(user.Pending(), 0);
        });
    }
    // The number runs on for the life of the application, so a test takes it before and after an
    // action and compares the difference.
    int32_t Warnings() const { return m_pApp->pkErrStore->lGetWarning(); }
    std::string Key(const std::string& strSection, const char* pszKey)
    {
        for (const auto& [strName, strValue] : ReadWithConfigParser(BuildFile(), false))
            if (Lower(strName) == Lower(strSection + "/" + pszKey)) return strValue;
        return "<none>";
    }
    // A null value removes the key instead of emptying it. What is written stays in this test's
    // build file, so the cases of a loop see what earlier cases left there.
    void Write(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        ASSERT_TRUE(RyWriteProfileString(BuildFile().c_str(), pszSection, pszKey, pszValue));
    }
    int LastMessage() const { return m_pApp->pkErrStore->GetLastErrorId(); }

    std::unique_ptr<JnProgramApp> m_pApp;
    JnWinGenList* m_pList = nullptr;
};
} // namespace

TEST_F(LocalBuildOptsTest, SystemDefinitionsListsThisComputerFirstAndOpensItsProperties)
{
    Start();
    RunSystems([&](RyDialogDriver& d, JnWinRmtConvDlg& systems) {
        RyDialogDriver page(&systems, [](const std::string& str) { ADD_FAILURE() << str; });
        JnWinHgrid& grid = *systems.pkGetGrid();
        ASSERT_GE(grid.GetCount(), 1);
        EXPECT_EQ(Rows(grid).front(), LocalName() + "|WINNT");
        // The sample builds its NT group on its NT server.
        EXPECT_EQ(Key("Build Systems", "WINNT"), "127.0.0.2");
        std::string strShown = LocalName();
        // A line has a name column of 29 characters, then a tab, then the kind of system. resize
        // pads the name with blanks, and would cut a computer name that is longer than the column,
        // as the page does.
        strShown.resize(29, ' ');
        EXPECT_EQ(systems.pszSystemLine(*systems.rkGetEntries().front(), 1), strShown + "\tLocal System");
        // This computer's row has properties; it can not be deleted.
        grid.ChangeCurrentIndex(0);
        EXPECT_TRUE(page.isEnabled(kCtlSystemsProperties));
        EXPECT_TRUE(page.isEnabled(kCtlSystemsAdd));
        EXPECT_FALSE(page.isEnabled(kCtlSystemsDelete));
        // Properties and a double click open this computer's sheet.
        for (int fDoubleClick : {0, 1}) {
            SCOPED_TRACE(fDoubleClick);
            // A new script is made for each of the two ways to open the sheet, so that the pending
            // count after each proves that this very way opened it.
            ScriptedUi local;
            local.Dialog(kDlgBldOpts, [&](RyDialogDriver& l) {
                EXPECT_EQ(l.Caption(), RyString("System Properties"));
                std::vector<std::string> pages;
                // The page names are collected from the sheet's list, so the check does not depend
                // on where in the list the C++ page stands.
                for (int i = 0; i < l.Count(2000); ++i) pages.push_back(l.ItemText(2000, i).str());
                EXPECT_NE(std::find(pages.begin(), pages.end(), "32-bit C++ Build"), pages.end());
                l.Press(IDCANCEL);
            });
            if (fDoubleClick)
                systems.GridDoubleClick();
            else
                page.Press(kCtlSystemsProperties);
            EXPECT_EQ(local.Pending(), 0);
        }
        // Lets the waiting paint and layout events run before the widget is grabbed; otherwise the
        // picture could show an unfinished sheet.
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/system-definitions.png")));
    });
}

TEST_F(LocalBuildOptsTest, SystemLinesMarkTheActiveServerAndTheRemoteServerAndCutLongNames)
{
    const std::string strLong = "AVERYLONGSYSTEMNAMEOFTHIRTYFIVECHARS";
    // The "... Systems" sections list the known systems by platform, the "Remote..." sections name
    // the active one of each platform, and "Remote Generation" names the generation server. They
    // are written before Start so that the program finds them from the beginning.
    Write("WINNT Systems", "NTSERVER", "WINNT");
    Write("WINNT Systems", "NTOTHER", "WINNT");
    Write("AS400 Systems", "PROD400", "AS400");
    Write("AS400 Systems", "GEN400", "AS400");
    Write("AS400 Systems", strLong.c_str(), "AS400");
    Write("RemoteWINNT", "Active system", "NTSERVER");
    Write("RemoteAS400", "Active system", "PROD400");
    Write("Remote Generation", "Server", "GEN400");
    Start();
    RunSystems([&](RyDialogDriver&, JnWinRmtConvDlg& systems) {
        RyDialogDriver page(&systems, [](const std::string& str) { ADD_FAILURE() << str; });
        // Keyed by system name, so that the expectations do not depend on the order in which the
        // systems are listed.
        std::map<std::string, std::string> lines;
        int iLine = 1;
        for (const auto& pEntry : systems.rkGetEntries())
            lines[pEntry->sGetName().str()] = systems.pszSystemLine(*pEntry, iLine++);
        auto fnPad = [](std::string str) {
            // The mark belongs to the name column and uses up its width: "NTSERVER (Active)" has
            // 17 characters and gets 12 blanks, "GEN400[Remote Server]" has 21 and gets 8.
            str.resize(29, ' ');
            return str;
        };
        EXPECT_EQ(lines["NTSERVER"], fnPad("NTSERVER (Active)") + "\tWINNT");
        EXPECT_EQ(lines["NTOTHER"], fnPad("NTOTHER") + "\tWINNT");
        EXPECT_EQ(lines["PROD400"], fnPad("PROD400 (Active)") + "\tSystem i");
        EXPECT_EQ(lines["GEN400"], fnPad("GEN400[Remote Server]") + "\tSystem i");
        // The name has 36 characters; the line keeps the first 29,
        // "AVERYLONGSYSTEMNAMEOFTHIRTYFI", and the tab follows at once. The entry itself keeps its
        // full name, as the lookup by strLong shows.
        EXPECT_EQ(lines[strLong], strLong.substr(0, 29) + "\tSystem i");
        EXPECT_EQ(systems.rkGetActiveNTSystem(), RyString("NTSERVER"));
        EXPECT_EQ(Key("Build Systems", "WINNT"), "NTSERVER");
        // Properties: this computer, the remote generation server and the active server and
        // System i system (each has its conversation); a system only named in the list has no
        // sheet here. Delete: not this computer nor an active system.
        JnWinHgrid& grid = *systems.pkGetGrid();
        // The texts are gathered first because Rows moves the current row; the loop below then
        // selects each row again before it looks at the buttons.
        const std::vector<std::string> rows = Rows(grid);
        EXPECT_EQ(rows.front(), LocalName() + "|WINNT");
        // The pair holds whether Properties and whether Delete is enabled. GEN400 has both: it is
        // the generation server and so has properties, but it is not the active system and so can
        // be deleted.
        const std::map<std::string, std::pair<int, int>> expected = {
            {LocalName() + "|WINNT", {1, 0}}, {"NTSERVER|WINNT", {1, 0}}, {"NTOTHER|WINNT", {0, 1}},
            {"PROD400|AS400", {1, 0}},        {"GEN400|AS400", {1, 1}},   {strLong + "|AS400", {0, 1}},
        };
        for (int i = 0; i < grid.GetCount(); ++i) {
            grid.ChangeCurrentIndex(i);
            const std::string& strRow = rows[static_cast<size_t>(i)];
            auto it = expected.find(strRow);
            // Rows that the table does not name, such as systems the sample brings with it, are
            // passed over.
            if (it == expected.end()) continue;
            EXPECT_EQ(page.isEnabled(kCtlSystemsProperties) != 0, it->second.first != 0) << strRow;
            EXPECT_EQ(page.isEnabled(kCtlSystemsDelete) != 0, it->second.second != 0) << strRow;
        }
    });
}

TEST_F(LocalBuildOptsTest, TheCppPageShowsItsDefaultsAndTakesStoredValuesWithinRange)
{
    struct Case {
        const char* pszDebug; // null: only the sample's own "32-bit Options"
        const char* pszWindow;
        int iRelease, iDebug, iPdb;
        int iWindow;
    };
    // Values out of range fall back to the defaults: Debug "7" shows Release, window "-1" or "9"
    // shows entry 2. Text that is not a number reads as 0, which lies within the range, so "x"
    // shows window 0 and not the default 2. Debug picks one of three buttons: 0 Release, 1 Debug,
    // 2 Release with PDB.
    const Case cases[] = {
        {nullptr, nullptr, 1, 0, 0, 2}, {"7", "-1", 1, 0, 0, 2}, {"1", "9", 0, 1, 0, 2},
        {"2", "3", 0, 0, 1, 3},         {"0", "0", 1, 0, 0, 0},  {"abc", "x", 1, 0, 0, 0},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszDebug ? c.pszDebug : "none");
        // The case without values has to run first: what the later cases write stays in the file,
        // and after that the sample's own settings can no longer be seen.
        if (c.pszDebug) {
            Write("32-bit Options", "Debug", c.pszDebug);
            Write("32-bit Options", "Dev Studio Window", c.pszWindow);
        }
        // The program is not restarted between the cases, so the page has to take the stored
        // values each time it is opened.
        RunCpp([&](RyDialogDriver&, RyDialogDriver& cpp) {
            EXPECT_EQ(cpp.isChecked(kCtlWin32Release), c.iRelease);
            EXPECT_EQ(cpp.isChecked(kCtlWin32Debug), c.iDebug);
            EXPECT_EQ(cpp.isChecked(kCtlWin32ReleasePdb), c.iPdb);
            EXPECT_EQ(cpp.CurrentIndex(kCtlWin32Window), c.iWindow);
            if (!c.pszDebug) {
                EXPECT_FALSE(cpp.isChecked(kCtlWin32StopBuild));
                EXPECT_FALSE(cpp.isChecked(kCtlWin32ForceBuild));
                EXPECT_EQ(cpp.ItemText(kCtlWin32Window, 2).str(), "Minimized");
                // The sample's build file keeps all its targets in one workspace.
                EXPECT_EQ(cpp.Text(kCtlWin32Workspace).str(), "40");
                // The library fields are locked as long as the use of libraries is not checked;
                // the test of all C++ values checks the box and sees them become enabled.
                EXPECT_FALSE(cpp.isEnabled(kCtlWin32Libraries));
                EXPECT_FALSE(cpp.isEnabled(kCtlWin32Browse));
            }
        });
    }
}

TEST_F(LocalBuildOptsTest, AWorkspaceSizeOfZeroKeepsThePageAndOtherTextsPass)
{
    Start();
    struct Case {
        const char* pszSize;
        bool fLeaves;
    };
    // "0" holds the page and "00" does not, so the refusal goes by the text and not by its numeric
    // value. "abc" passes as well.
    for (const Case& c : {Case{"0", false}, Case{"00", true}, Case{"abc", true}}) {
        SCOPED_TRACE(c.pszSize);
        RunCpp([&](RyDialogDriver& d, RyDialogDriver& cpp) {
            auto* pSheet = dynamic_cast<JnWinBldOptsDialog*>(d.Dialog());
            cpp.Type(kCtlWin32Workspace, c.pszSize);
            // Turning to another page is what sets off the check of the field. The title
            // afterwards tells whether the page let go.
            d.Choose(2000, "Java Build");
            EXPECT_EQ(pSheet->pkGetCurrentPage()->rkGetTitle(),
                      RyString(c.fLeaves ? "Java Build" : "32-bit C++ Build"));
            if (!c.fLeaves) {
                EXPECT_EQ(LastMessage(), kMsgWin32WorkspaceZero);
            }
            d.Press(IDOK);
        });
        // OK never stops at a page that refuses to be left: the text is written as it stands.
        EXPECT_EQ(Key("32-bit Options", "Workspace Size"), c.pszSize);
    }
}

TEST_F(LocalBuildOptsTest, AnOverlongLibraryListIsCutWithAMessageAndTheCutTextIsSaved)
{
    // Stored before Start so that the use of libraries is on and the field takes text when the
    // page opens.
    Write("32-bit C++LibsUsage", "Use", "1");
    Start();
    RunCpp([&](RyDialogDriver& d, RyDialogDriver& cpp) {
        cpp.Type(kCtlWin32Libraries, std::string(5000, 'x').c_str());
        // Leaving the page is what cuts the text, so the test goes away and back before reading
        // it. The driver made for the first visit is used again after the return, which needs the
        // page object to survive the change of pages.
        d.Choose(2000, "Java Build");
        d.Choose(2000, "32-bit C++ Build");
        EXPECT_EQ(cpp.Text(kCtlWin32Libraries).str(), std::string(1024, 'x'));
        d.Press(IDOK);
    });
    // The file holds the same 1024 characters as the field: what is saved is the cut text and not
    // the 5000 characters typed.
    EXPECT_EQ(Key("USERLIB32", "Library"), std::string(1024, 'x'));
}

TEST_F(LocalBuildOptsTest, TheUserLibraryEntryKeepsAnExistingHeaderList)
{
    Write("USERLIB32", "Library", "");
    Write("USERLIB32", "Header", "/usr/include");
    Start();
    // The step only reads, so RunLocal cancels the local sheet. The description and the entry in
    // "32-bit C++Libs" expected below must therefore be written without an OK on that sheet, and
    // without touching the header list already there.
    RunCpp([&](RyDialogDriver&, RyDialogDriver& cpp) { EXPECT_EQ(cpp.Text(kCtlWin32Headers).str(), "/usr/include"); });
    EXPECT_EQ(Key("USERLIB32", "Header"), "/usr/include");
    EXPECT_EQ(Key("USERLIB32", "Desc"), "User Library description");
    EXPECT_EQ(Key("32-bit C++Libs", "USERLIB32"), "User Library description");
}

TEST_F(LocalBuildOptsTest, BrowseAppendsAfterTheListOrReplacesTheSelection)
{
    const std::string strA = m_dir.File("a.lib");
    const std::string strB = m_dir.File("libs");
    const std::string strChosen = m_dir.File("chosen.lib");
    // The folder is really created because the file dialog is expected to start in it. The names
    // a.lib and chosen.lib are used as text only and need no file.
    std::filesystem::create_directories(strB);
    Write("32-bit C++LibsUsage", "Use", "1");
    Start();
    RunCpp([&](RyDialogDriver&, RyDialogDriver& cpp) {
        auto* pPage = dynamic_cast<JnWinBldWin32CV*>(cpp.Dialog());
        ASSERT_NE(pPage, nullptr);
        const std::string strList = strA + ";" + strB;
        cpp.Type(kCtlWin32Libraries, strList.c_str());
        // Browse serves the list that had the focus last. The test reports the focus to the page
        // itself, with 1 for gained, and the button becomes enabled by that.
        pPage->EditFocusChg(kCtlWin32Libraries, 1);
        EXPECT_TRUE(cpp.isEnabled(kCtlWin32Browse));
        {
            ScriptedUi ui;
            // The last entry is a folder: the file dialog starts there.
            ui.File(strChosen.c_str(), [&](const RyFileRequest& request) {
                // Folder and file name of the request are joined before the search, so it does not
                // matter which of the two carries the last part of the path.
                const std::string strInitial = request.strInitialDir + "/" + request.strInitialFile;
                EXPECT_NE(strInitial.find(strB), std::string::npos) << strInitial;
            });
            cpp.Press(kCtlWin32Browse);
            EXPECT_EQ(ui.Pending(), 0);
        }
        EXPECT_EQ(cpp.Text(kCtlWin32Libraries).str(), strList + ";" + strChosen);
        // A selection is replaced by the chosen name.
        auto* pEdit = dynamic_cast<SingleLineEdit*>(pPage->GetControl(kCtlWin32Libraries));
        ASSERT_NE(pEdit, nullptr);
        // Selects exactly the first entry, without the semicolon after it. From "a;libs;chosen"
        // Browse thus makes "chosen;libs;chosen": the separators stay and the entry at the end is
        // not touched.
        pEdit->SetSelection(0, static_cast<int>(strA.size()));
        pPage->EditFocusChg(kCtlWin32Libraries, 1);
        {
            ScriptedUi ui;
            ui.File(strChosen.c_str());
            cpp.Press(kCtlWin32Browse);
        }
        EXPECT_EQ(cpp.Text(kCtlWin32Libraries).str(), strChosen + ";" + strB + ";" + strChosen);
        // Headers: a folder chosen for an empty list becomes the list.
        cpp.Type(kCtlWin32Headers, "");
        pPage->EditFocusChg(kCtlWin32Headers, 1);
        {
            ScriptedUi ui;
            // For the header list Browse opens a folder dialog, not the file dialog used for
            // libraries, so another kind of answer is scripted.
            ui.Folder(strB.c_str());
            cpp.Press(kCtlWin32Browse);
        }
        EXPECT_EQ(cpp.Text(kCtlWin32Headers).str(), strB);
    });
}

TEST_F(LocalBuildOptsTest, EveryCppValueSetIsWrittenAndShownAgainAfterARestart)
{
    const std::string strLibs = m_dir.File("user.lib");
    const std::string strHeaders = m_dir.File("include");
    std::filesystem::create_directories(strHeaders);
    Start();
    RunCpp([&](RyDialogDriver& d, RyDialogDriver& cpp) {
        cpp.Check(kCtlWin32Debug, 1);
        cpp.Check(kCtlWin32StopBuild, 1);
        cpp.Check(kCtlWin32ForceBuild, 1);
        cpp.Check(kCtlWin32AdDebug, 1);
        cpp.Choose(kCtlWin32Window, 1);
        cpp.Type(kCtlWin32Workspace, "35");
        // Has to come before the two texts, since the library fields are locked until this box is
        // checked.
        cpp.Check(kCtlWin32UseLibs, 1);
        EXPECT_TRUE(cpp.isEnabled(kCtlWin32Libraries));
        cpp.Type(kCtlWin32Libraries, strLibs.c_str());
        cpp.Type(kCtlWin32Headers, strHeaders.c_str());
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/cpp-build.png")));
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    // The keys are written as "section/key" and split at the first slash by the loop below, so a
    // section name in this table must not contain a slash.
    const std::map<std::string, std::string> expected = {
        {"32-bit Options/Debug", "1"},           {"32-bit Options/StopBuild", "1"},
        {"32-bit Options/ForceBuild", "1"},      {"32-bit Options/Dev Studio Window", "1"},
        {"32-bit Options/Workspace Size", "35"}, {"AD debug/32-bit Debug", "1"},
        {"32-bit C++LibsUsage/Use", "1"},        {"USERLIB32/Library", strLibs},
        {"USERLIB32/Header", strHeaders},
    };
    for (const auto& [strKey, strValue] : expected) {
        const size_t iSlash = strKey.find('/');
        EXPECT_EQ(Key(strKey.substr(0, iSlash), strKey.substr(iSlash + 1).c_str()), strValue) << strKey;
    }
    // The second half runs in a new application object, so the values shown there have to come
    // from the file and can not be left over in memory.
    Stop();
    Start();
    RunCpp([&](RyDialogDriver&, RyDialogDriver& cpp) {
        EXPECT_TRUE(cpp.isChecked(kCtlWin32Debug));
        // Release was on by default; checking Debug alone must have switched it off, as the two
        // exclude each other.
        EXPECT_FALSE(cpp.isChecked(kCtlWin32Release));
        EXPECT_TRUE(cpp.isChecked(kCtlWin32StopBuild));
        EXPECT_TRUE(cpp.isChecked(kCtlWin32ForceBuild));
        EXPECT_TRUE(cpp.isChecked(kCtlWin32AdDebug));
        EXPECT_EQ(cpp.CurrentIndex(kCtlWin32Window), 1);
        EXPECT_EQ(cpp.Text(kCtlWin32Workspace).str(), "35");
        EXPECT_TRUE(cpp.isChecked(kCtlWin32UseLibs));
        EXPECT_TRUE(cpp.isEnabled(kCtlWin32Headers));
        EXPECT_EQ(cpp.Text(kCtlWin32Libraries).str(), strLibs);
        EXPECT_EQ(cpp.Text(kCtlWin32Headers).str(), strHeaders);
    });
}

TEST_F(LocalBuildOptsTest, TheJavaPageTakesItsLauncherAndAliasFromTheJdk)
{
    const std::string strJdk = m_dir.File("jdk");
    std::filesystem::create_directories(strJdk);
    // The file "release" in the JDK folder names the Java version, from which the page derives its
    // compiler alias.
    std::ofstream(strJdk + "/release") << "JAVA_VERSION=\"17.0.15\"\n";
    const std::string strOld = m_dir.File("oldjdk");
    std::filesystem::create_directories(strOld);
    std::ofstream(strOld + "/release") << "JAVA_VERSION=\"1.6.0_45\"\n";
    const std::string strNone = m_dir.File("nojdk");
    std::filesystem::create_directories(strNone);
    struct Case {
        std::string strHome;
        std::string strDir;
        const char* pszAlias;
    };
    // Version 17.0.15 gives javac1.7 and 1.6.0_45 gives javac1.6. A folder without a release file
    // gives javac1.5. The launcher folder is JAVA_HOME with "/bin" added; none of the three bin
    // folders exists, so the page does not ask for one.
    const Case cases[] = {
        {strJdk, strJdk + "/bin", "javac1.7"},
        {strOld, strOld + "/bin", "javac1.6"},
        {strNone, strNone + "/bin", "javac1.5"},
    };
    // The sample names its alias; the page computes one for a build file without.
    Write("Java build", "CompilerAlias", nullptr);
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strHome);
        // Set for this pass only. The program keeps running over all passes, so the page has to
        // read the variable each time it opens.
        ScopedEnv home("JAVA_HOME", c.strHome.c_str());
        RunLocal("Java Build", [&](RyDialogDriver&, RyDialogDriver& java) {
            EXPECT_TRUE(java.isChecked(kCtlBldJavaDebug));
            EXPECT_EQ(java.Text(kCtlBldJavaDir).str(), c.strDir);
            EXPECT_EQ(java.Text(kCtlBldJavaAlias).str(), c.pszAlias);
            std::string strLibrary = TheModelName();
            // The suggested library name is the model's name with blanks turned into underscores,
            // so that "My Model" would show as "My_Model".
            std::replace(strLibrary.begin(), strLibrary.end(), ' ', '_');
            EXPECT_EQ(java.Text(kCtlBldJavaLibrary).str(), strLibrary);
            EXPECT_EQ(java.ItemText(kCtlBldJavaEncoding, java.CurrentIndex(kCtlBldJavaEncoding)).str(), "Default");
            EXPECT_EQ(java.Count(kCtlBldJavaEncoding), 27);
            EXPECT_FALSE(java.isEnabled(kCtlBldJavaBrowse));
        });
    }
    // Without JAVA_HOME the launcher folder is empty.
    ScopedEnv noHome("JAVA_HOME", nullptr);
    RunLocal("Java Build",
             [&](RyDialogDriver&, RyDialogDriver& java) { EXPECT_EQ(java.Text(kCtlBldJavaDir).str(), ""); });
    // The computed values reach the file only with OK.
    EXPECT_EQ(Key("Java build", "CompilerAlias"), "<none>");
}

TEST_F(LocalBuildOptsTest, JavaAndCSharpValuesAreWrittenAndShownAgainAfterARestart)
{
    const std::string strClasses = m_dir.File("a.jar") + ";" + m_dir.File("b.jar");
    // The stored encoding is expected as the first item of the list and as the current one, and it
    // must still be there after the page is saved.
    Write("Java build", "Encoding", "Cp437");
    Start();
    RunLocal("Java Build", [&](RyDialogDriver& d, RyDialogDriver& java) {
        EXPECT_EQ(java.CurrentIndex(kCtlBldJavaEncoding), 0);
        EXPECT_EQ(java.ItemText(kCtlBldJavaEncoding, 0).str(), "Cp437");
        java.Check(kCtlBldJavaDebug, 0);
        java.Type(kCtlBldJavaAlias, "javac1.4");
        java.Type(kCtlBldJavaDir, m_dir.File("java/bin").c_str());
        java.Type(kCtlBldJavaUserClasses, strClasses.c_str());
        java.Type(kCtlBldJavaJdkClasses, m_dir.File("rt.jar").c_str());
        // An emptied library name is not saved as empty: the file gets the model's name just as it
        // is, without the underscores that the page puts into its suggestion.
        java.Type(kCtlBldJavaLibrary, "");
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/java-build.png")));
        d.Choose(2000, "C# Build");
        // A driver serves one page, so the C# page needs its own, made after the sheet has turned
        // to it.
        RyDialogDriver cs(dynamic_cast<JnWinBldOptsDialog*>(d.Dialog())->pkGetCurrentPage(),
                          [](const std::string& str) { ADD_FAILURE() << str; });
        EXPECT_FALSE(cs.isChecked(kCtlBldCSharpDebug));
        cs.Check(kCtlBldCSharpDebug, 1);
        // 40 characters are typed; 32 reach the file and the page after the restart.
        cs.Type(kCtlBldCSharpLibrary, std::string(40, 'L').c_str());
        cs.Type(kCtlBldCSharpReferences, m_dir.File("ref.dll").c_str());
        // The Java page is no longer the one shown, yet its values are expected in the file too:
        // OK saves the pages visited before as well as the current one.
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    const std::map<std::string, std::string> expected = {
        {"Java build/Debug", "0"},
        {"Java build/CompilerAlias", "javac1.4"},
        {"Java build/JavaLauncherDir", m_dir.File("java/bin")},
        {"Java build/UserClasses", strClasses},
        {"Java build/JDKClasses", m_dir.File("rt.jar")},
        {"Java build/DefaultCodeLibraryName", TheModelName()},
        {"Java build/Encoding", "Cp437"},
        {"CSharp build/Debug", "1"},
        {"CSharp build/DefaultCodeLibraryName", std::string(32, 'L')},
        {"CSharp build/AdditionalReferences", m_dir.File("ref.dll")},
    };
    for (const auto& [strKey, strValue] : expected) {
        const size_t iSlash = strKey.find('/');
        EXPECT_EQ(Key(strKey.substr(0, iSlash), strKey.substr(iSlash + 1).c_str()), strValue) << strKey;
    }
    Stop();
    Start();
    RunLocal("Java Build", [&](RyDialogDriver& d, RyDialogDriver& java) {
        EXPECT_FALSE(java.isChecked(kCtlBldJavaDebug));
        EXPECT_EQ(java.Text(kCtlBldJavaAlias).str(), "javac1.4");
        EXPECT_EQ(java.Text(kCtlBldJavaUserClasses).str(), strClasses);
        EXPECT_EQ(java.ItemText(kCtlBldJavaEncoding, java.CurrentIndex(kCtlBldJavaEncoding)).str(), "Cp437");
        d.Choose(2000, "C# Build");
        RyDialogDriver cs(dynamic_cast<JnWinBldOptsDialog*>(d.Dialog())->pkGetCurrentPage(),
                          [](const std::string& str) { ADD_FAILURE() << str; });
        EXPECT_TRUE(cs.isChecked(kCtlBldCSharpDebug));
        EXPECT_EQ(cs.Text(kCtlBldCSharpLibrary).str(), std::string(32, 'L'));
    });
}

TEST_F(LocalBuildOptsTest, UserBuildSettingsEnableTheKindsFieldsAndSetWritesAtOnce)
{
    Start();
    const char* pszSection = "32-bit Cust Bld Topic";
    RunUser("Topic", [&](RyDialogDriver& d, RyDialogDriver& page) {
        // Entry 1 is the Release configuration, as the key written by Set below shows.
        EXPECT_EQ(page.CurrentIndex(kCtlUsrBldConfig), 1);
        // A topic has no compile or link step to adjust, so of the four fields only the post-build
        // commands are open on this page.
        for (int iId : {kCtlUsrBldCompiler, kCtlUsrBldLinker, kCtlUsrBldPreLink})
            EXPECT_FALSE(page.isEnabled(iId)) << iId;
        EXPECT_TRUE(page.isEnabled(kCtlUsrBldPostBuild));
        EXPECT_FALSE(page.isEnabled(kCtlUsrBldSet));
        // Set follows the difference from the stored value: any text enables it while nothing is
        // stored, emptying the field disables it again, and pressing it makes the typed text the
        // stored one.
        page.Type(kCtlUsrBldPostBuild, "copy a b\r\necho done");
        EXPECT_TRUE(page.isEnabled(kCtlUsrBldSet));
        page.Type(kCtlUsrBldPostBuild, "");
        EXPECT_FALSE(page.isEnabled(kCtlUsrBldSet));
        page.Type(kCtlUsrBldPostBuild, "copy a b\r\necho done");
        page.Press(kCtlUsrBldSet);
        EXPECT_FALSE(page.isEnabled(kCtlUsrBldSet));
        // A value in the build file is a single line, so a line break is stored as "<<;>>" and
        // turned back when the page shows it. The file is read here with all sheets still open,
        // which proves that Set does not wait for an OK.
        EXPECT_EQ(Key(pszSection, "Usr Post Bld Cmd Release"), "copy a b<<;>>echo done");
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/user-build-settings.png")));
        d.Press(IDCANCEL);
    });
    // Cancel keeps what Set wrote, and only the post-build key of the section is there.
    EXPECT_EQ(Key(pszSection, "Usr Post Bld Cmd Release"), "copy a b<<;>>echo done");
    for (const char* pszKey :
         {"Usr Comp Opt Release", "Usr Link Opt Release", "Usr Pre Bld Cmd Release", "Usr Post Bld Cmd Debug"})
        EXPECT_EQ(Key(pszSection, pszKey), "<none>") << pszKey;
    RunUser("Topic", [&](RyDialogDriver&, RyDialogDriver& page) {
        EXPECT_EQ(page.Text(kCtlUsrBldPostBuild).str(), "copy a b\r\necho done");
        // The Debug configuration has its own, empty, value.
        page.Choose(kCtlUsrBldConfig, "Win32 Debug");
        EXPECT_EQ(page.Text(kCtlUsrBldPostBuild).str(), "");
    });
}

TEST_F(LocalBuildOptsTest, CompilerOptionsThatConflictWithTheGeneratedSettingsAreWarnedOfAndWritten)
{
    struct Case {
        const char* pszConfig;
        const char* pszOptions;
        int iWarnings;
    };
    // The number is how many warnings one press of Set adds. In Release two of the three switches
    // "/O2 /Ob1 /ZI" are warned of, while in Debug "/Ob1 /ZI" passes. The forms "/GX-" and "/Ob0"
    // pass in Release. "/ob" shows that the switch is found in lower case and without a digit, and
    // text without a switch gives none.
    const Case cases[] = {
        {"Win32 Release", "/O2 /Ob1 /ZI", 2}, {"Win32 Release", "/GX- /Ob0", 0},
        {"Win32 Release", "/GX", 1},          {"Win32 Debug", "/GX", 1},
        {"Win32 Debug", "/Ob1 /ZI", 0},       {"Win32 Release", "no switches", 0},
        {"Win32 Release", "/ob", 1},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszConfig) + " " + c.pszOptions);
        RunUser("WinC Internal", [&](RyDialogDriver&, RyDialogDriver& page) {
            page.Choose(kCtlUsrBldConfig, c.pszConfig);
            EXPECT_FALSE(page.isEnabled(kCtlUsrBldLinker));
            // Taken after the page is open and just before the options are typed, so that warnings
            // of earlier cases or of opening the sheets are not counted.
            const int32_t iBefore = Warnings();
            page.Type(kCtlUsrBldCompiler, c.pszOptions);
            page.Press(kCtlUsrBldSet);
            EXPECT_EQ(Warnings() - iBefore, c.iWarnings);
        });
        const bool fDebug = std::string(c.pszConfig) == "Win32 Debug";
        // The options are expected in the file word for word, also in the cases with warnings: a
        // warning informs and does not stop the writing.
        EXPECT_EQ(Key("32-bit Cust Bld WinC Internal", fDebug ? "Usr Comp Opt Debug" : "Usr Comp Opt Release"),
                  c.pszOptions);
    }
}

TEST_F(LocalBuildOptsTest, TheDatabasePageShowsItsDefaultsAndKeepsTheSourcesUsedLast)
{
    // A new model's build file has no ODBC settings of its own.
    ASSERT_TRUE(RyWriteProfileString(BuildFile().c_str(), "ODBC", nullptr, nullptr));
    Start();
    RunLocal("Database Build", [&](RyDialogDriver&, RyDialogDriver& db) {
        for (int iId : {kCtlOdbcPrimaryKey, kCtlOdbcForeignKey, kCtlOdbcDefaultValues, kCtlOdbcCheckConstraints})
            EXPECT_TRUE(db.isChecked(iId)) << iId;
        EXPECT_FALSE(db.isChecked(kCtlOdbcNamedConstraints));
        EXPECT_FALSE(db.isChecked(kCtlOdbcTriggers));
        EXPECT_EQ(db.Text(kCtlOdbcOwner).str(), "");
        EXPECT_EQ(db.ItemText(kCtlOdbcSources, db.CurrentIndex(kCtlOdbcSources)).str(), "None");
        EXPECT_TRUE(db.isEnabled(kCtlOdbcBrowse));
    });
    // The program is ended before the file is changed from outside, so that the new entries are
    // what the next start finds.
    Stop();
    // A current, B and C before it; C's user id and password are in its entry.
    Write("ODBC", "DataSource", "A");
    Write("ODBC", "UID", "ua");
    Write("ODBC", "DataSource 1", "B");
    Write("ODBC", "DataSource 2", "C");
    Write("ODBC", "UID 2", "uc");
    Write("ODBC", "UPWD 2", "secret-of-c");
    Start();
    RunLocal("Database Build", [&](RyDialogDriver& d, RyDialogDriver& db) {
        // The three stored sources and the entry "None", which stands first.
        EXPECT_EQ(db.Count(kCtlOdbcSources), 4);
        EXPECT_EQ(db.ItemText(kCtlOdbcSources, db.CurrentIndex(kCtlOdbcSources)).str(), "A");
        db.Choose(kCtlOdbcSources, "C");
        // Choosing a source moves it to the front, just behind "None" at index 0, so the list goes
        // from None, A, B, C to None, C, A, B.
        EXPECT_EQ(db.ItemText(kCtlOdbcSources, 1).str(), "C");
        db.Check(kCtlOdbcTriggers, 1);
        db.Type(kCtlOdbcOwner, "dbo");
        QApplication::processEvents();
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/database-build.png")));
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    // The file follows the order of the list: C was number 2 and now has the keys without a
    // number, A moves from there to 1 and B from 1 to 2. The user id and password move with their
    // source, so "UID 2" becomes "UID". An unused place is written empty, not left out.
    EXPECT_EQ(Key("ODBC", "DataSource"), "C");
    EXPECT_EQ(Key("ODBC", "UID"), "uc");
    EXPECT_EQ(Key("ODBC", "DataSource 1"), "A");
    EXPECT_EQ(Key("ODBC", "UID 1"), "ua");
    EXPECT_EQ(Key("ODBC", "DataSource 2"), "B");
    EXPECT_EQ(Key("ODBC", "DataSource 3"), "");
    EXPECT_EQ(Key("ODBC", "Triggers"), "1");
    EXPECT_EQ(Key("ODBC", "ObjectsOwner"), "dbo");
    // The password is sealed in the file and opens again.
    const std::string strStored = Key("ODBC", "UPWD");
    EXPECT_TRUE(fRyIsProtectedSecret(strStored.c_str())) << strStored;
    RyString strClear;
    EXPECT_TRUE(fRyRevealSecret(strStored.c_str(), strClear));
    EXPECT_EQ(strClear.str(), "secret-of-c");
    // Looks through all files next to the model, not just the build file, so a clear password left
    // in a copy or a temporary file there is found too. The files are read as bytes because they
    // need not be text.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Model()).parent_path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(strBytes.find("secret-of-c"), std::string::npos) << entry.path();
    }
}

TEST_F(LocalBuildOptsTest, AClearPasswordOfAnOlderFileIsSealedAtTheNextOk)
{
    Write("ODBC", "DataSource", "A");
    Write("ODBC", "UPWD", "older-clear");
    Write("ODBC", "DataSource 1", "B");
    Write("ODBC", "UPWD 1", "older-b");
    Start();
    // Nothing on the page is changed. OK alone has to seal both passwords, that of the current
    // source and that of the earlier one.
    RunLocal("Database Build", [&](RyDialogDriver& d, RyDialogDriver&) { d.Press(IDOK); });
    for (const char* pszKey : {"UPWD", "UPWD 1"}) {
        const std::string strStored = Key("ODBC", pszKey);
        EXPECT_TRUE(fRyIsProtectedSecret(strStored.c_str())) << pszKey << ": " << strStored;
    }
    RyString strClear;
    EXPECT_TRUE(fRyRevealSecret(Key("ODBC", "UPWD").c_str(), strClear));
    EXPECT_EQ(strClear.str(), "older-clear");
    EXPECT_EQ(Key("ODBC", "DataSource"), "A");
}

TEST_F(LocalBuildOptsTest, ASeventhDataSourceDropsTheOldest)
{
    const char* apszSources[] = {"S0", "S1", "S2", "S3", "S4", "S5"};
    for (int i = 0; i < 6; ++i)
        Write("ODBC", i ? ("DataSource " + std::to_string(i)).c_str() : "DataSource", apszSources[i]);
    // Overwrites S3, so the stored list is S0, S1, S2, an empty place, S4, S5. Choosing S5 puts it
    // first, the rest keep their order and close up: S5, S0, S1, S2, S4, and the sixth place is
    // empty.
    Write("ODBC", "DataSource 3", "");
    Start();
    // A gap in the stored list is closed when the list is written.
    RunLocal("Database Build", [&](RyDialogDriver& d, RyDialogDriver& db) {
        db.Choose(kCtlOdbcSources, "S5");
        d.Press(IDOK);
    });
    const std::vector<std::string> expected = {"S5", "S0", "S1", "S2", "S4", ""};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Key("ODBC", i ? ("DataSource " + std::to_string(i)).c_str() : "DataSource"),
                  expected[static_cast<size_t>(i)])
            << i;
    Stop();
    // Fills all six places again, including the one emptied before, so that the list is full when
    // "None" is chosen.
    for (int i = 0; i < 6; ++i)
        Write("ODBC", i ? ("DataSource " + std::to_string(i)).c_str() : "DataSource", apszSources[i]);
    Write("ODBC", "DataSource 5", "S5");
    Start();
    // "None" chosen: an empty current entry before the six, the last one lost.
    RunLocal("Database Build", [&](RyDialogDriver& d, RyDialogDriver& db) {
        // "None" takes the current place as an empty entry and pushes S0 to S4 down to places 1 to
        // 5. There are six places, so S5 falls out.
        db.Choose(kCtlOdbcSources, "None");
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("ODBC", "DataSource"), "");
    EXPECT_EQ(Key("ODBC", "DataSource 1"), "S0");
    EXPECT_EQ(Key("ODBC", "DataSource 5"), "S4");
}

TEST(ODBCConnectionString, IsReadAsPairsWithTheFileSourcesNameAndNoFilePassword)
{
    struct Case {
        const char* pszIn;
        const char* pszSource;
        const char* pszUser;
        const char* pszPassword;
    };
    // Keys are read without regard to case. FILEDSN gives the part after the last slash or
    // backslash, and its password is dropped. Braces let a value contain ";" or "=", and "}}"
    // inside them stands for one "}", so "{x}}y}" reads as "x}y". A part without "=" ends the
    // reading: after "junk" the UID is no longer taken, though the source before it is.
    const Case cases[] = {
        {"DSN=Orders;UID=ann;PWD=Secret", "Orders", "ann", "Secret"},
        {"dsn=Orders;uid=ann", "Orders", "ann", ""},
        {"FILEDSN=/etc/ODBCDataSources/orders.dsn;UID=ann;PWD=Secret", "orders.dsn", "ann", ""},
        {"FILEDSN=C:\\Odbc\\Data Sources\\orders.dsn", "orders.dsn", "", ""},
        {"DSN={a;b};UID={x}}y};PWD={p=q;r}", "a;b", "x}y", "p=q;r"},
        {"DSN=Orders;junk;UID=ann", "Orders", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const JnWinODBCOptsCV::Connection conn = JnWinODBCOptsCV::ReadConnectionString(c.pszIn);
        EXPECT_EQ(conn.strSource, c.pszSource) << c.pszIn;
        EXPECT_EQ(conn.strUser, c.pszUser) << c.pszIn;
        EXPECT_EQ(conn.strPassword, c.pszPassword) << c.pszIn;
    }
}

namespace {
// The database page with the driver manager's files of its own: odbc.ini (named through
// ODBCINI) with the sample's "TarnOrders" on SQLite and a source whose driver is missing,
// odbcinst.ini and a file source in the folder of ODBCSYSINI.
class OdbcBrowseTest : public LocalBuildOptsTest {
protected:
    void SetUp() override
    {
        // Has to come first: it prepares the sample and the folder m_dir in which the ODBC files
        // are placed.
        LocalBuildOptsTest::SetUp();
        m_strOdbc = m_dir.File("odbc");
        std::filesystem::create_directories(m_strOdbc + "/ODBCDataSources");
        // TarnOrders names its driver by the section in odbcinst.ini, Broken by a path that does
        // not exist. Both are listed by the dialog, but Broken fails when a connection is tried.
        WriteFileBytes(m_strOdbc + "/odbc.ini", "[TarnOrders]\nDriver=TarnSQLite\nDatabase=" + m_strOdbc +
                                                    "/orders.db\n[Broken]\nDriver=/nonexistent/libnodriver.so\n");
        // The driver stays loaded, so that what it keeps at the end is known by its library.
        WriteFileBytes(m_strOdbc + "/odbcinst.ini",
                       "[TarnSQLite]\nDriver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\nDontDLClose=1\n");
        WriteFileBytes(m_strOdbc + "/ODBCDataSources/orders.dsn",
                       "[ODBC]\nDriver=TarnSQLite\nDatabase=" + m_strOdbc + "/orders.db\n");
        // The driver manager finds its files through these two variables, so they are set before
        // any test opens the source dialog. They are held as members to stay in force for the
        // whole test.
        m_pIni = std::make_unique<ScopedEnv>("ODBCINI", (m_strOdbc + "/odbc.ini").c_str());
        m_pSysIni = std::make_unique<ScopedEnv>("ODBCSYSINI", m_strOdbc.c_str());
        dlopen("/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", RTLD_NOW | RTLD_NODELETE);
        // The driver opens the installer library itself to read its settings and closes it
        // again; kept loaded, what it leaves at the end is known by its library.
        dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
        // Gives each test a current source "A" with user id and password, so it can see whether a
        // browse moved it to second place or left it alone.
        Write("ODBC", "DataSource", "A");
        Write("ODBC", "UID", "ua");
        Write("ODBC", "UPWD", RyProtectSecret("pa").c_str());
    }
    void TearDown() override
    {
        // The order matters: first the program ends, then the ODBC connection is closed, and only
        // then are the variables put back, so the driver manager has its own files for as long as
        // it is in use.
        LocalBuildOptsTest::TearDown();
        CloseODBCConnection();
        m_pSysIni.reset();
        m_pIni.reset();
    }
    // Browse on the page, the dialog's source whose line starts with the name chosen with the
    // user id and password.
    static void Browse(RyDialogDriver& db, const char* pszName, const char* pszUser, const char* pszPassword,
                       ScriptedUi& ui, const char* pszMessage = nullptr)
    {
        // The script is only laid down here; it runs inside the Press at the end of this function.
        // The values are captured by copy.
        ui.Dialog(kDlgOdbcSource, [=](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption(), RyString("Select Data Source"));
            // The lines may hold more than the name, so they are compared by their beginning:
            // rfind with position 0 matches only at the start. If several lines match, the last
            // one is taken.
            int iFound = -1;
            for (int i = 0; i < d.Count(kCtlOdbcSourceList); ++i)
                if (d.ItemText(kCtlOdbcSourceList, i).str().rfind(pszName, 0) == 0) iFound = i;
            ASSERT_GE(iFound, 0) << pszName;
            d.Choose(kCtlOdbcSourceList, iFound);
            d.Type(kCtlOdbcSourceUser, pszUser);
            d.Type(kCtlOdbcSourcePassword, pszPassword);
            d.Press(IDOK);
        });
        // The message box appears after the dialog has been closed with OK, when the connection is
        // tried, so its answer is queued behind the dialog's.
        if (pszMessage) ui.Message(pszMessage, IDOK);
        db.Press(kCtlOdbcBrowse);
    }
    std::string m_strOdbc;
    std::unique_ptr<ScopedEnv> m_pIni;
    std::unique_ptr<ScopedEnv> m_pSysIni;
};
} // namespace

TEST_F(OdbcBrowseTest, BrowseOnTheSQLiteSourceMakesItCurrentWithItsUserIdAndASealedPassword)
{
    Start();
    RunLocal("Database Build", [&](RyDialogDriver& d, RyDialogDriver& db) {
        EXPECT_TRUE(db.isEnabled(kCtlOdbcBrowse));
        ScriptedUi ui;
        // The dialog lists the user sources and the file source.
        ui.Dialog(kDlgOdbcSource, [](RyDialogDriver& dlg) {
            std::vector<std::string> lines;
            for (int i = 0; i < dlg.Count(kCtlOdbcSourceList); ++i)
                lines.push_back(dlg.ItemText(kCtlOdbcSourceList, i).str());
            auto fnHas = [&](const char* psz) {
                return std::any_of(lines.begin(), lines.end(),
                                   [&](const std::string& str) { return str.rfind(psz, 0) == 0; });
            };
            EXPECT_TRUE(fnHas("TarnOrders")) << lines.size();
            EXPECT_TRUE(fnHas("Broken"));
            EXPECT_TRUE(fnHas("orders.dsn"));
            // Cancelling the source dialog must leave the page as it was; the check after the
            // press expects "A" to be current still.
            dlg.Press(IDCANCEL);
        });
        db.Press(kCtlOdbcBrowse);
        EXPECT_EQ(db.ItemText(kCtlOdbcSources, db.CurrentIndex(kCtlOdbcSources)).str(), "A");
        Browse(db, "TarnOrders", "orders-user", "pw-of-orders", ui);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(db.ItemText(kCtlOdbcSources, db.CurrentIndex(kCtlOdbcSources)).str(), "TarnOrders");
        // The list is now None, TarnOrders, A: the new source stands at index 1 and the former
        // current one follows at 2.
        EXPECT_EQ(db.ItemText(kCtlOdbcSources, 2).str(), "A");
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    EXPECT_EQ(Key("ODBC", "DataSource"), "TarnOrders");
    EXPECT_EQ(Key("ODBC", "UID"), "orders-user");
    EXPECT_EQ(Key("ODBC", "DataSource 1"), "A");
    EXPECT_EQ(Key("ODBC", "UID 1"), "ua");
    RyString strClear;
    EXPECT_TRUE(fRyRevealSecret(Key("ODBC", "UPWD").c_str(), strClear));
    EXPECT_EQ(strClear.str(), "pw-of-orders");
    EXPECT_TRUE(fRyRevealSecret(Key("ODBC", "UPWD 1").c_str(), strClear));
    EXPECT_EQ(strClear.str(), "pa");
    // Searches the whole temporary folder with its subfolders, so the ODBC files are included as
    // well as the model's folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string strBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(strBytes.find("pw-of-orders"), std::string::npos) << entry.path();
    }
}

TEST_F(OdbcBrowseTest, TheCurrentSourceBrowsedWithAUserIdAndNoPasswordKeepsItsStoredPassword)
{
    Write("ODBC", "DataSource", "TarnOrders");
    Write("ODBC", "UID", "orders-user");
    Write("ODBC", "UPWD", RyProtectSecret("pw-of-orders").c_str());
    Start();
    RunLocal("Database Build", [&](RyDialogDriver& d, RyDialogDriver& db) {
        ScriptedUi ui;
        // The source chosen is the one already current, and the password field is left empty. The
        // new user id replaces the old one, whereas the empty password means no change and not
        // "remove it".
        Browse(db, "TarnOrders", "other-user", "", ui);
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("ODBC", "DataSource"), "TarnOrders");
    EXPECT_EQ(Key("ODBC", "UID"), "other-user");
    RyString strClear;
    EXPECT_TRUE(fRyRevealSecret(Key("ODBC", "UPWD").c_str(), strClear));
    EXPECT_EQ(strClear.str(), "pw-of-orders");
}

TEST_F(OdbcBrowseTest, AFileSourceIsKeptByItsFileNameWithoutAPassword)
{
    Start();
    RunLocal("Database Build", [&](RyDialogDriver& d, RyDialogDriver& db) {
        ScriptedUi ui;
        Browse(db, "orders.dsn", "file-user", "file-password", ui);
        EXPECT_EQ(db.ItemText(kCtlOdbcSources, db.CurrentIndex(kCtlOdbcSources)).str(), "orders.dsn");
        d.Press(IDOK);
    });
    EXPECT_EQ(Key("ODBC", "DataSource"), "orders.dsn");
    EXPECT_EQ(Key("ODBC", "UID"), "file-user");
    // A password was typed in the dialog, but for a file source it is not kept. The key is there
    // with an empty value, and the password of "A" does not stay behind in it.
    EXPECT_EQ(Key("ODBC", "UPWD"), "");
    EXPECT_EQ(Key("ODBC", "DataSource 1"), "A");
}

TEST_F(OdbcBrowseTest, ASourceThatDoesNotConnectOrNoODBCLibraryKeepsTheCurrentSource)
{
    Start();
    RunLocal("Database Build", [&](RyDialogDriver& d, RyDialogDriver& db) {
        // No driver manager at all: the loader's message, no dialog.
        const std::string strOld = RySetODBCLibraryFile(m_strOdbc + "/libodbc.so.2");
        ScriptedUi none;
        none.Message("was not found in your library path", IDOK);
        db.Press(kCtlOdbcBrowse);
        EXPECT_EQ(none.Pending(), 0);
        RySetODBCLibraryFile(strOld);
        EXPECT_EQ(db.ItemText(kCtlOdbcSources, db.CurrentIndex(kCtlOdbcSources)).str(), "A");
        // The driver named in odbc.ini does not exist.
        ScriptedUi ui;
        Browse(db, "Broken", "someone", "pw", ui, "Could not connect to database.");
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(db.ItemText(kCtlOdbcSources, db.CurrentIndex(kCtlOdbcSources)).str(), "A");
        // OK is pressed although both attempts failed, so that the file is really written and
        // shows that the failed source left no trace in the entry of "A".
        d.Press(IDOK);
    });
    // The current source keeps its user id and password.
    EXPECT_EQ(Key("ODBC", "DataSource"), "A");
    EXPECT_EQ(Key("ODBC", "UID"), "ua");
    RyString strClear;
    EXPECT_TRUE(fRyRevealSecret(Key("ODBC", "UPWD").c_str(), strClear));
    EXPECT_EQ(strClear.str(), "pa");
}

namespace {
// Pairs each control id with the page's own field number, because the page hands out its edits by
// field number while the tests name them by control id.
const std::pair<int, int> kFieldOf[] = {{kCtlUsrBldCompiler, JnUsrWin32CV::kCompiler},
                                        {kCtlUsrBldLinker, JnUsrWin32CV::kLinker},
                                        {kCtlUsrBldPreLink, JnUsrWin32CV::kPreLink},
                                        {kCtlUsrBldPostBuild, JnUsrWin32CV::kPostBuild}};

// The user's request for the edit's context menu, at its middle.
void AskForMenu(RyDialogDriver& page, int iId)
{
    auto* pPage = dynamic_cast<JnUsrWin32CV*>(page.Dialog());
    ASSERT_NE(pPage, nullptr);
    QWidget* pEdit = nullptr;
    // The edit stays null if the id is not one of the four in the table, and the check after the
    // loop then fails the test.
    for (const auto& [iControl, iField] : kFieldOf)
        if (iControl == iId) pEdit = pPage->rkGetEdit(iField).Handle();
    ASSERT_NE(pEdit, nullptr);
    // A click in a multi-line edit reaches its viewport.
    if (auto* pArea = qobject_cast<QAbstractScrollArea*>(pEdit)) pEdit = pArea->viewport();
    const QPoint at = pEdit->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, pEdit->mapToGlobal(at));
    // sendEvent delivers the event at once, so the menu has been opened and answered by the time
    // it returns. The menu's script must therefore exist before this function is called.
    QApplication::sendEvent(pEdit, &event);
}

std::vector<std::string> ItemTexts(const Menu& menu)
{
    std::vector<std::string> texts;
    // Separators count as items and give an empty text, so the positions in the result are those
    // that GetSubMenu expects.
    for (int i = 0; i < menu.GetItemCount(); ++i) texts.push_back(menu.GetItemTextAt(i).str());
    return texts;
}
} // namespace

TEST_F(LocalBuildOptsTest, TheEditsMenuInsertsItsMacrosAtTheCaretAndDoesTheEditCommands)
{
    Start();
    RunUser("WinC External", [&](RyDialogDriver&, RyDialogDriver& page) {
        page.Type(kCtlUsrBldCompiler, "cl /Fo");
        // The menu: the edit commands, then the File and Directory macros.
        {
            ScriptedUi menu;
            // The script checks the menu in the callback and picks the command given as first
            // argument. With two submenus at positions 9 and 10, separators are included in the
            // count.
            menu.PopupMenu(kCmdUsrBldTargetPath, [](Menu& m) {
                const std::vector<std::string> expected = {
                    "&Undo", "", "Cu&t", "&Copy", "&Paste", "&Delete", "", "Select &All", "", "&File", "Di&rectory"};
                EXPECT_EQ(ItemTexts(m), expected);
                ASSERT_NE(m.GetSubMenu(9), nullptr);
                ASSERT_NE(m.GetSubMenu(10), nullptr);
                EXPECT_EQ(ItemTexts(*m.GetSubMenu(9)),
                          (std::vector<std::string>{"Target Path", "Target Name", "Input Path", "Input Name",
                                                    "Workspace Name"}));
                EXPECT_EQ(ItemTexts(*m.GetSubMenu(10)),
                          (std::vector<std::string>{"Intermediate", "Output", "Target", "Input", "Project", "Workspace",
                                                    "Microsoft Developer"}));
                // Nothing is selected: no cut, copy or delete.
                EXPECT_FALSE(m.isEnabled(kCmdEditCut));
                EXPECT_FALSE(m.isEnabled(kCmdEditCopy));
                EXPECT_FALSE(m.isEnabled(kCmdEditDelete));
                EXPECT_TRUE(m.isEnabled(kCmdEditPaste));
            });
            AskForMenu(page, kCtlUsrBldCompiler);
            EXPECT_EQ(menu.Pending(), 0);
        }
        EXPECT_EQ(page.Text(kCtlUsrBldCompiler).str(), "cl /Fo$(TargetPath)");
        EXPECT_TRUE(page.isEnabled(kCtlUsrBldSet));

        // Every macro of the table, each at the caret of the post-build commands.
        const std::pair<int, const char*> macros[] = {
            {kCmdUsrBldTargetPath, "$(TargetPath)"},  {kCmdUsrBldTargetName, "$(TargetName)"},
            {kCmdUsrBldInputPath, "$(InputPath)"},    {kCmdUsrBldInputName, "$(InputName)"},
            {kCmdUsrBldWorkspaceName, "$(WkspName)"}, {kCmdUsrBldIntDir, "$(IntDir)"},
            {kCmdUsrBldOutDir, "$(OutDir)"},          {kCmdUsrBldTargetDir, "$(TargetDir)"},
            {kCmdUsrBldInputDir, "$(InputDir)"},      {kCmdUsrBldProjDir, "$(ProjDir)"},
            {kCmdUsrBldWorkspaceDir, "$(WkspDir)"},   {kCmdUsrBldMsDevDir, "$(MSDEVDIR)"},
        };
        for (const auto& [iCommand, pszText] : macros) {
            SCOPED_TRACE(pszText);
            // Typed anew in each pass, so every macro meets the same text. The caret is set before
            // the line break, which shows that a macro goes to the caret and not to the end of the
            // text.
            page.Type(kCtlUsrBldPostBuild, "copy \r\nxx");
            auto* pPage = dynamic_cast<JnUsrWin32CV*>(page.Dialog());
            ASSERT_NE(pPage, nullptr);
            // The caret after "copy ".
            pPage->rkGetEdit(JnUsrWin32CV::kPostBuild).SetSelection(5, 5);
            ScriptedUi menu;
            menu.PopupMenu(iCommand);
            AskForMenu(page, kCtlUsrBldPostBuild);
            EXPECT_EQ(menu.Pending(), 0);
            EXPECT_EQ(page.Text(kCtlUsrBldPostBuild).str(), std::string("copy ") + pszText + "\r\nxx");
        }

        // A selection is replaced; Select All and Delete empty the edit.
        auto* pPage = dynamic_cast<JnUsrWin32CV*>(page.Dialog());
        ASSERT_NE(pPage, nullptr);
        page.Type(kCtlUsrBldLinker, "/OUT:old.exe");
        // Positions 5 to 8 cover "old" in "/OUT:old.exe"; the macro replaces just these three
        // characters.
        pPage->rkGetEdit(JnUsrWin32CV::kLinker).SetSelection(5, 8);
        {
            ScriptedUi menu;
            menu.PopupMenu(kCmdUsrBldTargetName);
            AskForMenu(page, kCtlUsrBldLinker);
        }
        EXPECT_EQ(page.Text(kCtlUsrBldLinker).str(), "/OUT:$(TargetName).exe");
        {
            ScriptedUi menu;
            // Select All and Delete need two menus, as each script picks one command. The
            // selection made by the first has to last until the second menu opens, or Delete would
            // have nothing to remove.
            menu.PopupMenu(kCmdEditSelectAll);
            AskForMenu(page, kCtlUsrBldLinker);
        }
        {
            ScriptedUi menu;
            menu.PopupMenu(kCmdEditDelete);
            AskForMenu(page, kCtlUsrBldLinker);
        }
        EXPECT_EQ(page.Text(kCtlUsrBldLinker).str(), "");
        // What the macros made is written by Set.
        page.Press(kCtlUsrBldSet);
        EXPECT_EQ(Key("32-bit Cust Bld WinC External", "Usr Comp Opt Release"), "cl /Fo$(TargetPath)");
    });
}

// What the user build pages set reaches the projects of their kind: the WinNT pages the NT
// projects, the WinC pages the WinC ones, and neither the other's.
TEST_F(LocalBuildOptsTest, TheWinNtPagesReachTheNtProjectsAndTheWinCPagesTheWinCOnes)
{
    Start();
    // Page name and the option typed on it. Each option is unique, so its presence in a project
    // file tells which page it came from.
    const char* const apszPages[][2] = {{"WinNT External", "-DPAGE_NT_EXT"},
                                        {"WinNT Internal", "-DPAGE_NT_INT"},
                                        {"WinC External", "-DPAGE_WINC_EXT"},
                                        {"WinC Internal", "-DPAGE_WINC_INT"}};
    for (const auto& page : apszPages)
        RunUser(page[0], [&](RyDialogDriver&, RyDialogDriver& user) {
            user.Choose(kCtlUsrBldConfig, "Win32 Release");
            user.Type(kCtlUsrBldCompiler, page[1]);
            user.Press(kCtlUsrBldSet);
        });
    // Done after all four pages have written their settings and before pNt and pWinC are taken
    // from the build options, since both pointers belong to the options fetched afterwards.
    ReleaseBuildOptions();
    JnImplObj* pNt = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "WinNTC");
    JnImplObj* pWinC = pkGetBuildOptions()->FindImplObj(pk_TYPE_Function, "WinC");
    ASSERT_NE(pNt, nullptr);
    ASSERT_NE(pWinC, nullptr);
    const TempDir root;
    Ry32WinNTMake nt(2, 1, 0);
    nt.fMake({}, RyString(root.path()));
    Ry32WinCMake winc(1, 1, 0);
    struct Case {
        const char* pszWhat;
        JnImplObj* pImpl;
        // Returns a project made with new; the loop below takes ownership of it. The lambdas refer
        // to nt and winc, which live until the end of the test.
        std::function<RyBuildProject*(JnBuild*)> fnMake;
        const char* pszReached;
    };
    const Case cases[] = {
        {"an NT external function", pNt, [&](JnBuild* p) { return new RyBuildProjectWinNTCExt(&nt, p, 0); },
         "-DPAGE_NT_EXT"},
        {"an NT COM connector", pNt, [&](JnBuild* p) { return new RyBuildProjectWinNTCExtCOM(&nt, p, 0); },
         "-DPAGE_NT_EXT"},
        {"an NT internal function", pNt, [&](JnBuild* p) { return new RyBuildProjectWinNTCInt(&nt, p, 0); },
         "-DPAGE_NT_INT"},
        {"a WinC external function", pWinC, [&](JnBuild* p) { return new RyBuildProjectWinCExt(&winc, p, 0); },
         "-DPAGE_WINC_EXT"},
        {"a WinC internal function", pWinC, [&](JnBuild* p) { return new RyBuildProjectWinCInt(&winc, p, 0); },
         "-DPAGE_WINC_INT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        char szFile[] = "PGF01", szImpl[] = "";
        JnBuild request(c.pImpl, pk_TYPE_Function, szFile, szImpl, "Page Function", 0, 1, 0);
        // Declared after the request whose address it is given, so the project is destroyed first
        // and does not outlive it.
        std::unique_ptr<RyBuildProject> pProject(c.fnMake(&request));
        // The folder of the project file has to exist before fWriteChain writes the file there.
        std::filesystem::create_directories(std::filesystem::path(pProject->sGetProjectFilePath().str()).parent_path());
        ASSERT_EQ(pProject->fWriteChain(), 1);
        const std::string strText = ReadFileBytes(pProject->sGetProjectFilePath().str());
        // All four options are looked for in each project file. The one of the matching page must
        // be there and the other three must not, so a setting that reaches the wrong kind of
        // project fails the test just as a missing one does.
        for (const auto& page : apszPages)
            EXPECT_EQ(strText.find(std::string("Compile=\"") + page[1] + "\"") != std::string::npos,
                      std::string(page[1]) == c.pszReached)
                << page[0] << "\n"
                << strText;
    }
}
