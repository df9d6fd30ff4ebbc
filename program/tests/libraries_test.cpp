// The libraries of a group model, in the started program on a copy of the sample logged in
// as the administrator: a second model added as a library and listed by the group model
// window, refused adds, a removal asked about when the library's objects are used, a lost
// library offered for disconnection, and the find library dialog taking a moved folder.
#include "program/main/jnlibdialog.h"
#include "program/main/jnprogramapp.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/tests/grpmdlwin_rows.h"
#include "program/tests/sample_fixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytext.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "resources/ids/ui/configwins.h"
#include "resources/ids/ui/groupmodel.h"
#include "resources/ids/ui/login.h"
#include "resources/ids/ui/mainframe.h"

#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The tests drive the Libraries dialog of a group model window and then check the result in three
// places: the window's rows, the model's library references and the text of its library file.
// Scripts nest as the dialogs do: an outer one answers the dialog a menu command opens, and an
// inner one, alive for a single button press, answers what that button brings up. Each must be
// queued before the action that needs it, and a pending count of zero afterwards shows that
// everything expected did appear. Library models are made in the scratch folder from the open
// group model.
class LibrariesTest : public LoggedInSampleTest {
protected:
    // File > Login to the group model at the path as the administrator; the open group model
    // window's question to save its changed tables answered No (the libraries are saved).
    JnWinGrpMdlWin* LogInTo(const std::string& strPath, bool fAskSave = false)
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
            d.Type(kCtlLoginPath, strPath.c_str());
            d.Type(kCtlLoginName, "ADMIN");
            d.Type(kCtlLoginPassword, "");
            d.Press(IDOK);
        });
        // Queued after the login dialog, and only on request: an expected message that never comes
        // would leave the pending count above zero.
        if (fAskSave) ui.Message("have been modified", IDNO);
        MenuCommandEvt login(kCmdLogin, 0);
        m_pApp->pkMainFrame->Dispatch(login);
        EXPECT_EQ(ui.Pending(), 0);
        // The window is looked up anew after the login; callers must use this result and not a
        // pointer from before it.
        return JnWinGrpMdlWin::pkCurrent();
    }
    // Libraries... on the window with the library file added.
    static void AddLibrary(JnWinGrpMdlWin& win, const std::string& strLib)
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLibraries, [&](RyDialogDriver& d) {
            // The file chosen is the model.grp inside the library, while the dialog and the
            // library file name the folder.
            AddByFile(d, strLib + "/model.grp");
            d.Press(IDOK);
        });
        Command(win, kCmdLibraries);
        EXPECT_EQ(ui.Pending(), 0);
    }
    static void Command(Window& win, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    // A second group model made from the sample's tables.
    std::string MakeModel(JnGrpMdl& host, const char* pszName)
    {
        const std::string strPath = m_dir.File(pszName);
        // Only an EXPECT, so the path is returned even when the creation fails.
        EXPECT_EQ(host.CreateModel(strPath.c_str(), host.AllocID(0)), 1);
        return strPath;
    }
    // The Libraries dialog's Add with the file chosen: the messages it shows are expected.
    static void AddByFile(RyDialogDriver& d, const std::string& strFile, const char* pszMessage = nullptr)
    {
        // Lives for this one press. The file chooser and any message are answered inside Press, so
        // the count can be checked right after it.
        ScriptedUi ui;
        ui.File(strFile.c_str());
        if (pszMessage) ui.Message(pszMessage, IDOK);
        d.Press(kCtlLibrariesAdd);
        EXPECT_EQ(ui.Pending(), 0);
    }
    static std::vector<std::string> Lines(RyDialogDriver& d)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < d.Count(kCtlLibrariesList); ++i) lines.push_back(d.ItemText(kCtlLibrariesList, i).str());
        return lines;
    }
    // Gives the first direct reference, skipping empty entries and libraries reached only through
    // another one. The model's list keeps ownership, so the pointer must not be deleted or used
    // after that model is gone.
    static JnLibRef* DirectRef(JnGrpMdl& host)
    {
        for (auto& p : host.LibRefs())
            if (p && p->fIsDirect()) return p.get();
        return nullptr;
    }
    static std::string ReadText(const std::string& strFile)
    {
        // A file that can't be opened reads as an empty text, without an error.
        std::ifstream in(strFile);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST_F(LibrariesTest, ALibraryIsAddedOnceNeverAsTheModelItselfAndRemovedOnlyWhenConfirmed)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    JnGrpMdl* pHost = pGrpWin->pkGetGrpMdl();
    ASSERT_NE(pHost, nullptr);
    const std::string strLib = MakeModel(*pHost, "TEAM2");
    const std::string strNoModel = m_dir.File("nomodel");
    // The folder exists but holds no model, so the refusal below is about its content and not
    // about a missing path.
    std::filesystem::create_directories(strNoModel);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLibraries, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption().str(), "ORDERS: Libraries");
            EXPECT_TRUE(Lines(d).empty());
            EXPECT_FALSE(d.isEnabled(kCtlLibrariesRemove));
            // The first Add starts in the class library folder of the installation.
            {
                ScriptedUi first;
                first.File((strLib + "/model.grp").c_str(), [](const RyFileRequest& r) {
                    const std::string strEnd = "/QZ/Tarn/7.2.1/ClassLib";
                    EXPECT_GE(r.strInitialDir.size(), strEnd.size());
                    // The min keeps the start of substr from going below zero. With a folder of 10
                    // characters and an ending of 23 the start is 10 - 10 = 0, so the whole text
                    // is compared and the check fails plainly, where 10 - 23 would wrap round and
                    // make substr throw.
                    EXPECT_EQ(r.strInitialDir.substr(r.strInitialDir.size() -
                                                     std::min(r.strInitialDir.size(), strEnd.size())),
                              strEnd);
                });
                d.Press(kCtlLibrariesAdd);
                EXPECT_EQ(first.Pending(), 0);
            }
            // One entry, without the "/model.grp" that was chosen.
            EXPECT_EQ(Lines(d), std::vector<std::string>{strLib});
            EXPECT_TRUE(d.isEnabled(kCtlLibrariesRemove));
            // Refused: the same library again, the model itself in another case.
            struct Case {
                std::string strFile;
                std::string strMessage;
            } cases[] = {
                {strLib + "/model.grp", "E-GRP-1324:Library '" + strLib + "' is already in your library list"},
                {m_dir.File("orders") + "/MODEL.GRP", "E-GRP-1325:A model cannot be its own library"},
            };
            for (const Case& c : cases) {
                SCOPED_TRACE(c.strFile);
                AddByFile(d, c.strFile, c.strMessage.c_str());
                // A refused add must leave the list as it was, with the first library still in it.
                EXPECT_EQ(Lines(d), std::vector<std::string>{strLib});
            }
            // A folder that is no group model: the repository says why, and no table changes.
            {
                char szLibFile[RY_MAX_PATH];
                // Taken while the dialog is still open, so the comparison below covers just this
                // one refused add.
                const std::string strBefore = ReadText(pHost->LibFile(szLibFile));
                AddByFile(d, strNoModel + "/model.grp", ("'" + strNoModel + "' is not a valid model").c_str());
                EXPECT_EQ(Lines(d), std::vector<std::string>{strLib});
                EXPECT_EQ(ReadText(pHost->LibFile(szLibFile)), strBefore);
            }
            EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/libraries.png")));
            d.Press(IDOK);
        });
        Command(*pGrpWin, kCmdLibraries);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // One row besides the library's; after the removal further down that single row is left.
    EXPECT_EQ(GroupModelRows(*pGrpWin).size(), 2u);
    EXPECT_NE(std::find(GroupModelRows(*pGrpWin).begin(), GroupModelRows(*pGrpWin).end(), "Library|" + strLib),
              GroupModelRows(*pGrpWin).end());
    EXPECT_TRUE(pGrpWin->fHasBeenChanged());
    char szLibFile[RY_MAX_PATH];
    // The library is in the file as soon as the dialog has closed, without a separate save of the
    // group model window.
    EXPECT_NE(ReadText(pHost->LibFile(szLibFile)).find(strLib), std::string::npos);

    // The library's objects are used: Remove asks, and No keeps it.
    JnLibRef* pRef = DirectRef(*pHost);
    ASSERT_NE(pRef, nullptr);
    // Stands for one used object, so that Remove has to ask; no real object of the library is
    // needed.
    pRef->SetObjRefs(1);
    // Clears the mark left by the add, so that the check at the end can only be met by the
    // removal.
    pGrpWin->ClearChanged();
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLibraries, [&](RyDialogDriver& d) {
            const std::string strQuestion = "Remove library '" + strLib + "' anyway?";
            {
                // The No and the Yes have a script each. The list is checked between them, while
                // the dialog is still open, to show that No changed nothing.
                ScriptedUi no;
                no.Message(strQuestion.c_str(), IDNO);
                d.Press(kCtlLibrariesRemove);
                EXPECT_EQ(no.Pending(), 0);
            }
            EXPECT_EQ(Lines(d), std::vector<std::string>{strLib});
            {
                ScriptedUi yes;
                yes.Message(strQuestion.c_str(), IDYES);
                d.Press(kCtlLibrariesRemove);
                EXPECT_EQ(yes.Pending(), 0);
            }
            EXPECT_TRUE(Lines(d).empty());
            // The button follows the list: disabled when empty, enabled after the first add,
            // disabled again now.
            EXPECT_FALSE(d.isEnabled(kCtlLibrariesRemove));
            d.Press(IDOK);
        });
        Command(*pGrpWin, kCmdLibraries);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(GroupModelRows(*pGrpWin).size(), 1u);
    EXPECT_TRUE(pGrpWin->fHasBeenChanged());
}

TEST_F(LibrariesTest, AMovedLibraryIsFoundAgainAndALostOneIsOfferedForDisconnectionUntilDisconnected)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    const std::string strLib = MakeModel(*pGrpWin->pkGetGrpMdl(), "TEAM2");
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLibraries, [&](RyDialogDriver& d) {
            AddByFile(d, strLib + "/model.grp");
            d.Press(IDOK);
        });
        Command(*pGrpWin, kCmdLibraries);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The program is shut down before the folder moves, so the login below has to take the
    // library's old path from what was saved.
    Stop();
    const std::string strMoved = m_dir.File("moved") + "/TEAM2";
    // The parent folder has to exist first, because rename creates no directories.
    std::filesystem::create_directories(m_dir.File("moved"));
    std::filesystem::rename(strLib, strMoved);

    // The next login asks for the library's folder.
    m_pApp = MakeApp({Model()});
    ASSERT_TRUE(m_pApp->InitInstance());
    {
        // The order matters: the login dialog, then the message about the old folder, then the
        // dialog that asks for the new one, all within one menu command.
        ScriptedUi ui;
        ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
            d.Type(kCtlLoginPath, GroupModel().c_str());
            d.Type(kCtlLoginName, "ADMIN");
            d.Type(kCtlLoginPassword, "");
            d.Press(IDOK);
        });
        ui.Message(("Directory '" + strLib + "' cannot be accessed now").c_str(), IDOK);
        ui.Dialog(kDlgFindLibrary, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlFindLibraryPrompt).str(), "&Path for Library TEAM2 :");
            EXPECT_EQ(d.Text(kCtlFindLibraryPath).str(), strLib);
            // An empty path is refused with a beep and the dialog stays open, so the same dialog
            // can go on to the browse step.
            d.Type(kCtlFindLibraryPath, "");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            EXPECT_EQ(ui.iBeeps, 1);
            {
                // Browse takes a model.grp file and puts its folder in the path field.
                ScriptedUi browse;
                browse.File((strMoved + "/model.grp").c_str());
                d.Press(kCtlFindLibraryBrowse);
                EXPECT_EQ(browse.Pending(), 0);
            }
            EXPECT_EQ(d.Text(kCtlFindLibraryPath).str(), strMoved);
            d.Press(IDOK);
            EXPECT_TRUE(d.isEnded());
        });
        MenuCommandEvt login(kCmdLogin, 0);
        m_pApp->pkMainFrame->Dispatch(login);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The program was started anew, so the earlier window pointer is no longer usable.
    pGrpWin = JnWinGrpMdlWin::pkCurrent();
    ASSERT_NE(pGrpWin, nullptr);
    std::vector<std::string> rows = GroupModelRows(*pGrpWin);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Library|" + strMoved), rows.end());
    JnGrpMdl* pHost = pGrpWin->pkGetGrpMdl();
    JnLibRef* pRef = DirectRef(*pHost);
    ASSERT_NE(pRef, nullptr);
    // The library was really opened from its new place, beyond being listed there.
    ASSERT_NE(pRef->pGetTgtMdl(), nullptr);
    EXPECT_EQ(std::string(pRef->pGetTgtMdl()->Path()), strMoved);

    // Removed while its objects are used, it is lost.
    pRef->SetObjRefs(1);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLibraries, [&](RyDialogDriver& d) {
            ScriptedUi yes;
            yes.Message("anyway?", IDYES);
            d.Press(kCtlLibrariesRemove);
            EXPECT_EQ(yes.Pending(), 0);
            d.Press(IDOK);
        });
        Command(*pGrpWin, kCmdLibraries);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The reference itself outlives the removal because objects still use it; only its target
    // model is gone. That state is what brings up the question below.
    EXPECT_EQ(pRef->pGetTgtMdl(), nullptr);
    // Each opening asks before the dialog shows: No keeps it, Yes disconnects it for good.
    // The reference keeps the path it recorded; the folder found is remembered per library.
    const std::string strQuestion = "Should all objects from library '" + strLib + "' be dropped";
    char szLibFile[RY_MAX_PATH];
    // The third pass, 0, queues no message: once disconnected, the library must not be asked about
    // again. The int() casts give the list a single element type.
    for (int iAnswer : {int(IDNO), int(IDYES), 0}) {
        SCOPED_TRACE(iAnswer);
        ScriptedUi ui;
        if (iAnswer) ui.Message(strQuestion.c_str(), iAnswer);
        ui.Dialog(kDlgLibraries, [&](RyDialogDriver& d) {
            EXPECT_TRUE(Lines(d).empty());
            d.Press(IDOK);
        });
        Command(*pGrpWin, kCmdLibraries);
        EXPECT_EQ(ui.Pending(), 0);
        // The flag is 0 after No, 1 after Yes, and still 1 on the pass without a question.
        EXPECT_EQ(pRef->fIsDisCon(), iAnswer == IDNO ? 0 : 1);
    }
    // Looks in the file as well, since the flag checked above is only the state in memory.
    EXPECT_NE(ReadText(pHost->LibFile(szLibFile)).find("\t0\t1\t1\n"), std::string::npos);
}

TEST_F(LibrariesTest, ADeveloperSeesTheLibrariesWithoutAddOrRemove)
{
    JnWinGrpMdlWin* pGrpWin = Start("DEVELOPER");
    ASSERT_NE(pGrpWin, nullptr);
    ScriptedUi ui;
    ui.Dialog(kDlgLibraries, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption().str(), "ORDERS: Libraries");
        EXPECT_FALSE(d.isEnabled(kCtlLibrariesAdd));
        EXPECT_FALSE(d.isEnabled(kCtlLibrariesRemove));
        d.Press(IDOK);
    });
    Command(*pGrpWin, kCmdLibraries);
    EXPECT_EQ(ui.Pending(), 0);
    // Looking at the list and pressing OK must not mark the group model as changed.
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
}

TEST_F(LibrariesTest, ALibraryReachedThroughAnotherBecomesDirectWithoutASecondReference)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    // Both libraries are made now, while the sample's group model is the one open; the logins
    // below switch to another.
    const std::string strTeam2 = MakeModel(*pGrpWin->pkGetGrpMdl(), "TEAM2");
    const std::string strTeam3 = MakeModel(*pGrpWin->pkGetGrpMdl(), "TEAM3");
    auto* pFrame = dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame);
    ASSERT_NE(pFrame, nullptr);
    pFrame->fCloseLocalMDL(0);
    // TEAM2 uses TEAM3; ORDERS uses TEAM2, and so reaches TEAM3.
    pGrpWin = LogInTo(strTeam2);
    ASSERT_NE(pGrpWin, nullptr);
    AddLibrary(*pGrpWin, strTeam3);
    // Adding TEAM3 marked TEAM2's window as changed, hence the question on leaving it. Although it
    // is answered No, TEAM3 stays TEAM2's library, which the next step relies on.
    pGrpWin = LogInTo(GroupModel(), true);
    ASSERT_NE(pGrpWin, nullptr);
    // Opening TEAM2 from the libraries dialog asks where its own library is, offering its folder.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgLibraries, [&](RyDialogDriver& d) {
            // One press of Add brings up both: the file chooser first, then the question about
            // TEAM3 while TEAM2 is being opened. The path offered is already right, so OK is
            // enough.
            ScriptedUi add;
            add.File((strTeam2 + "/model.grp").c_str());
            add.Dialog(kDlgFindLibrary, [&](RyDialogDriver& find) {
                EXPECT_EQ(find.Text(kCtlFindLibraryPrompt).str(), "&Path for Library TEAM3 :");
                EXPECT_EQ(find.Text(kCtlFindLibraryPath).str(), strTeam3);
                find.Press(IDOK);
            });
            d.Press(kCtlLibrariesAdd);
            EXPECT_EQ(add.Pending(), 0);
            d.Press(IDOK);
        });
        Command(*pGrpWin, kCmdLibraries);
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnGrpMdl* pHost = pGrpWin->pkGetGrpMdl();
    // Reads the references afresh on each call and sorts them, so the checks don't depend on the
    // order in which the model holds them.
    auto fnRefs = [&] {
        std::vector<std::string> refs;
        for (auto& p : pHost->LibRefs()) refs.push_back(std::string(p->GetPath()) + (p->fIsDirect() ? " direct" : ""));
        std::sort(refs.begin(), refs.end());
        return refs;
    };
    // TEAM3 is present without the "direct" mark, since it was only reached through TEAM2.
    ASSERT_EQ(fnRefs(), (std::vector<std::string>{strTeam2 + " direct", strTeam3}));
    AddLibrary(*pGrpWin, strTeam3);
    // Still two entries: the existing TEAM3 reference turned direct, where a second one would have
    // made three.
    EXPECT_EQ(fnRefs(), (std::vector<std::string>{strTeam2 + " direct", strTeam3 + " direct"}));
}

} // namespace
