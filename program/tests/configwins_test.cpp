// The configuration windows (variants, national languages, levels, versions, verb groups and
// control states), in the started program on a copy of the sample logged in by File > Login:
// sorted rows, refused duplicates, the base records kept, renames that move, unedited OKs
// that change nothing, a version's levels, the tables saved for the next login, and the
// read-only view of a developer.
#include "program/main/jnwinmdi.h"
#include "program/main/states/jnwincontrolstates.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/main/users/jnwinnewgrpmdldlg.h"
#include "program/main/verbgrp/jnwinaddverbdialog.h"
#include "program/main/verbgrp/jnwinverbgroupwin.h"
#include "program/main/version/jnwinconfigwin.h"
#include "program/tests/sample_fixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rytext.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"
#include "resources/ids/configwins.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/ui/configwins.h"
#include "resources/ids/ui/groupmodel.h"
#include "resources/ids/ui/login.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {
// Drives the configuration windows of the running program through menu commands and checks rows,
// records, error ids and the changed flag. The fixture's helpers queue answers in a ScriptedUi,
// send a command straight to a window, and read the outcome back from the grid or the records. The
// usual path is Start() for the group model window, Open() for a child window, then Edit() or a
// dialog step. Saving with kCmdSaveGroupModelTables clears the changed flag, so the next step can
// be judged alone. Where a test logs in again as DEVELOPER, only copied strings cross Stop();
// windows and records are looked up anew.
class ConfigWindowsTest : public LoggedInSampleTest {
protected:
    static void Command(Window& win, int iId)
    {
        // The event goes straight to the window, past the menu, so a command whose menu item is
        // disabled arrives too. The read-only checks depend on this.
        MenuCommandEvt evt(iId, 0);
        win.Dispatch(evt);
    }
    // The window that the group model window's command opened.
    template <class W> static W* Open(JnWinGrpMdlWin& grpWin, int iCommand)
    {
        Command(grpWin, iCommand);
        W* pFound = nullptr;
        // The search does not stop at the first hit, so with several children of class W the last
        // in the list is returned. The result is null when the command opened no such window,
        // which is why callers assert it before use.
        for (JnWinGrpMdlChildWin* p : grpWin.rkGetChildren())
            if (auto* pWin = dynamic_cast<W*>(p)) pFound = pWin;
        return pFound;
    }
    // Each row's visible fields, trimmed and joined by "|".
    static std::vector<std::string> Rows(JnWinConfigWin& win)
    {
        // Field widths in bytes, in the order in which the record stores them. The text starts
        // after the first 4 bytes, so the fields lie at offsets 4 and 37, or at 4, 37 and 70 when
        // the kind has a sequence number. A change of the record layout must be followed here.
        std::vector<int> fields = {33, 256};
        if (win.rkGetKind().fSeqNo) fields = {33, 33, 256};
        std::vector<std::string> rows;
        unsigned char record[kJnGridMaxRecord];
        for (int i = 0; i < win.Grid().GetCount(); ++i) {
            // A row whose record cannot be read is left out, so the result can be shorter than
            // GetCount() and its indexes are then no longer grid rows.
            if (!win.Grid().GetRecord(record, i)) continue;
            std::string str;
            const char* p = reinterpret_cast<const char*>(record) + 4;
            for (int iField : fields) {
                // strnlen stops at the field's width, so a field that fills its whole width
                // without a terminator does not run into the next one. A level with number 5005
                // gives "5005|Pilot|Pilot sites"; an empty description leaves the bar at the end,
                // as in "Mobile|".
                str += (str.empty() ? "" : "|") + TrimBlanks(std::string(p, strnlen(p, iField)));
                p += iField;
            }
            rows.push_back(str);
        }
        return rows;
    }
    static std::vector<std::string> Names(JnWinConfigWin& win)
    {
        // Taken from the records, not from the grid, so that this and Rows() check the two sides
        // separately. The order is that of Records().
        std::vector<std::string> names;
        for (JnBasicObject* p : win.Records()) names.push_back(p->pszGetSimpleName());
        return names;
    }
    // The index in Records() serves as the grid row, which holds only while both are in the same
    // order. The comparison is exact: after a rename to "aaa mobile" the name "AAA Mobile" gives
    // -1. Callers that index Records() with the result need a name that is present.
    static int RowOf(JnWinConfigWin& win, const char* pszName)
    {
        std::vector<std::string> names = Names(win);
        auto it = std::find(names.begin(), names.end(), pszName);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    }
    static std::vector<int> Enabled(JnWinConfigWin& win)
    {
        const JnWinConfigWin::Kind& k = win.rkGetKind();
        Menu* pMenu = win.GetMenu();
        MenuInitEvt init(pMenu);
        // MenuInit sets the items for the current row and user, so it has to run before isEnabled
        // is asked. Callers choose the row with ChangeCurrentIndex first.
        win.MenuInit(init);
        std::vector<int> ids;
        // The ids come out in this fixed order, item command first and delete last, and the
        // expected vectors must be written the same way. An id of 0 is passed over.
        for (int iId : {k.iItem, k.iAdd, k.iChange, k.iDelete})
            if (iId && pMenu->isEnabled(iId)) ids.push_back(iId);
        return ids;
    }
    // The add or change dialog filled and OKed: whether it closed.
    // A refusal is told in a box while the dialog is open (pszRefusal: a part of its text).
    static bool Edit(JnWinConfigWin& win, int iCommand, int iDialog, const char* pszName, const char* pszDescription,
                     const char* pszSeqNo = nullptr, const char* pszRefusal = nullptr)
    {
        bool fEnded = false;
        ScriptedUi ui;
        // The step is queued before the command is sent, because the dialog opens and ends inside
        // Command(). The captured locals are therefore still alive when it runs.
        ui.Dialog(iDialog, [&](RyDialogDriver& d) {
            // A null argument leaves the field as the dialog filled it, while "" is typed as an
            // empty text. Change commands use null to edit one field and keep the others.
            if (pszName) d.Type(kCtlConfigName, pszName);
            if (pszSeqNo) d.Type(kCtlConfigSeqNo, pszSeqNo);
            if (pszDescription) d.Type(kCtlConfigDescription, pszDescription);
            // The message is queued only now, right before OK, so it can be used up by nothing but
            // the answer to this press.
            if (pszRefusal) ui.Message(pszRefusal, IDOK);
            d.Press(IDOK);
            if (pszRefusal) {
                EXPECT_EQ(ui.Pending(), 0) << "the refusal is told over the dialog";
            }
            fEnded = d.isEnded();
            // A refused dialog is still open and would keep Command() from returning, so it is
            // cancelled. The result was read before that, so the cancel does not count as a close
            // by OK.
            if (!fEnded) d.Press(IDCANCEL);
        });
        Command(win, iCommand);
        EXPECT_EQ(ui.Pending(), 0);
        return fEnded;
    }
    static void Delete(JnWinConfigWin& win, const char* pszName, int iAnswer)
    {
        // The delete command works on the current row, so the row is chosen first. The name must
        // be present, or the row would be -1.
        win.Grid().ChangeCurrentIndex(RowOf(win, pszName));
        ScriptedUi ui;
        // The expected question is matched by the record's name, which also shows that the window
        // asks about the right row.
        ui.Message(pszName, iAnswer);
        Command(win, win.rkGetKind().iDelete);
        EXPECT_EQ(ui.Pending(), 0);
    }
    static bool Sorted(const std::vector<std::string>& names)
    {
        // Compares without regard to case, as the windows sort. Equal neighbours pass, so this
        // check does not find duplicates; the refusal checks do that.
        return std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return RyStrCmpI(a.c_str(), b.c_str()) < 0;
        });
    }
    // The control states window's rows: id and name.
    static std::vector<std::string> StateRows(JnWinControlStates& win)
    {
        // The state record has its own layout: after the first 4 bytes come 5 bytes of id and 64
        // bytes of name, at offsets 4 and 9. State 3 named Foxtrot reads "3|Foxtrot".
        std::vector<std::string> rows;
        unsigned char record[kJnGridMaxRecord];
        for (int i = 0; i < win.Grid().GetCount(); ++i) {
            if (!win.Grid().GetRecord(record, i)) continue;
            const char* p = reinterpret_cast<const char*>(record) + 4;
            rows.push_back(TrimBlanks(std::string(p, strnlen(p, 5))) + "|" +
                           TrimBlanks(std::string(p + 5, strnlen(p + 5, 64))));
        }
        return rows;
    }
    static int StateRow(int iId)
    {
        // Looks for the id, not the position, since a gap in the ids shifts the rows: with ids 1,
        // 2 and 4, id 4 is in row 2. An id not in use gives -1. The index is used as the grid row
        // as well.
        const std::vector<JnControlState*> states = JnWinControlStates::States();
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i]->iGetID() == iId) return static_cast<int>(i);
        return -1;
    }
    static bool EditState(JnWinControlStates& win, int iCommand, const char* pszName, const char* pszRefusal = nullptr)
    {
        bool fEnded = false;
        ScriptedUi ui;
        // Works as Edit() does, with the dialog for control states, which is filled by name only;
        // the id is chosen by the program.
        ui.Dialog(kDlgAddControlState, [&](RyDialogDriver& d) {
            if (pszName) d.Type(kCtlConfigName, pszName);
            if (pszRefusal) ui.Message(pszRefusal, IDOK);
            d.Press(IDOK);
            if (pszRefusal) {
                EXPECT_EQ(ui.Pending(), 0) << "the refusal is told over the dialog";
            }
            fEnded = d.isEnded();
            if (!fEnded) d.Press(IDCANCEL);
        });
        Command(win, iCommand);
        EXPECT_EQ(ui.Pending(), 0);
        return fEnded;
    }
    static std::vector<std::string> LevelNames(JnVersion* pVersion)
    {
        std::vector<std::string> names;
        for (JnBasicObject* p : pVersion->Levels()) names.push_back(p->pszGetSimpleName());
        // Sorted by plain string order so that two lists compare equal whatever order the version
        // keeps its levels in. Expected lists must be sorted the same way.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The version levels dialog of the current version, driven by the step.
    static void VersionLevels(JnWinVersionWin& win, const std::function<void(RyDialogDriver&)>& fnStep)
    {
        // The dialog opens for the row that is current in the versions window, so the caller must
        // have chosen it. The final check fails if the command opened no dialog and the step never
        // ran.
        ScriptedUi ui;
        ui.Dialog(kDlgVersionLevels, fnStep);
        Command(win, kCmdVersionLevels);
        EXPECT_EQ(ui.Pending(), 0);
    }
    static int ItemIndex(RyDialogDriver& d, int iId, const char* pszText)
    {
        // The text must match exactly. A result of -1 means that the list has no such item.
        for (int i = 0; i < d.Count(iId); ++i)
            if (d.ItemText(iId, i).str() == pszText) return i;
        return -1;
    }
    int LastError() const { return m_pApp->pkErrStore->GetLastErrorId(); }
    void Picture(JnWinConfigWin& win, const char* pszFile)
    {
        QMainWindow* pMain = m_pApp->pkMainFrame->MainWindow();
        pMain->resize(1000, 560);
        // The window's own widget sits inside an MDI frame, so the parents are climbed until the
        // frame is found. Without one the geometry step is skipped and the main window is pictured
        // as it is.
        QWidget* pSub = win.Handle();
        while (pSub && !qobject_cast<QMdiSubWindow*>(pSub)) pSub = pSub->parentWidget();
        if (pSub) {
            pSub->setGeometry(260, 90, 640, 260);
            pSub->raise();
        }
        // Pending resize and paint events are handled before the grab, or the picture could show
        // the old layout. A folder that cannot be written makes save() return false and the test
        // fail.
        QApplication::processEvents();
        EXPECT_TRUE(pMain->grab().save(QString::fromStdString(TarnPictureDir() + "/" + pszFile)));
    }
};
} // namespace

// Runs one variant through its whole life: added, refused as a duplicate, renamed twice, left
// unedited, kept and deleted. The count from the start is used again at the end, so each step must
// leave exactly the records that the next one expects. The languages then repeat the parts that
// have their own messages.
TEST_F(ConfigWindowsTest, VariantsAndLanguagesAddAtTheirSortedPlaceRefuseDuplicatesAndKeepTheBase)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    auto* pVariants = Open<JnWinVarient>(*pGrpWin, kCmdVariants);
    ASSERT_NE(pVariants, nullptr);
    EXPECT_EQ(pVariants->GetCaption().str(), "Variants");
    const size_t nBefore = Names(*pVariants).size();
    // At least one record is needed, because the base variant is looked up among them further
    // down.
    ASSERT_GE(nBefore, 1u);

    EXPECT_TRUE(Edit(*pVariants, kCmdVariantAdd, kDlgAddVariant, "Mobile", "Phones and tablets"));
    std::vector<std::string> names = Names(*pVariants);
    EXPECT_EQ(names.size(), nBefore + 1);
    EXPECT_TRUE(Sorted(names));
    const std::vector<std::string> rows = Rows(*pVariants);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Mobile|Phones and tablets"), rows.end());
    EXPECT_TRUE(pGrpWin->fHasBeenChanged());

    // Another case is the same name: told over the dialog, which stays open, nothing is added.
    EXPECT_FALSE(
        Edit(*pVariants, kCmdVariantAdd, kDlgAddVariant, "mobile", "", nullptr, "The variant 'mobile' already exists"));
    // The error id is checked beside the text in the box, so the refusal must also have reached
    // the error store.
    EXPECT_EQ(LastError(), kMsgVariantExists);
    EXPECT_EQ(Names(*pVariants).size(), nBefore + 1);
    // An empty name only beeps.
    {
        // Done without Edit(), which has no way to count beeps. No message is queued here: the
        // dialog must stay open on a beep alone.
        ScriptedUi ui;
        ui.Dialog(kDlgAddVariant, [&](RyDialogDriver& d) {
            d.Type(kCtlConfigDescription, "no name");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            d.Press(IDCANCEL);
        });
        Command(*pVariants, kCmdVariantAdd);
        EXPECT_EQ(ui.iBeeps, 1);
    }

    // The base variant stays; the added one may go.
    JnBasicObject* pBase = nullptr;
    // The base record is known by its zero id, not by its name, so the test does not depend on
    // what the sample calls it.
    for (JnBasicObject* p : pVariants->Records())
        if (p->fIsZeroId()) pBase = p;
    ASSERT_NE(pBase, nullptr);
    const std::string strBase = pBase->pszGetSimpleName();
    pVariants->Grid().ChangeCurrentIndex(RowOf(*pVariants, strBase.c_str()));
    EXPECT_EQ(Enabled(*pVariants), (std::vector<int>{kCmdVariantAdd, kCmdVariantChange}));
    // Sent although the menu has just shown the command as disabled. The window itself has to
    // refuse it, and no answer is queued for a question.
    Command(*pVariants, kCmdVariantDelete);
    EXPECT_NE(RowOf(*pVariants, strBase.c_str()), -1);

    // Renamed, the record moves to its sorted place; its own name is no clash.
    pVariants->Grid().ChangeCurrentIndex(RowOf(*pVariants, "Mobile"));
    EXPECT_EQ(Enabled(*pVariants), (std::vector<int>{kCmdVariantAdd, kCmdVariantChange, kCmdVariantDelete}));
    // The null description must survive the rename, which the row check below confirms. The name
    // is chosen to sort first, so the record has to move to the front.
    EXPECT_TRUE(Edit(*pVariants, kCmdVariantChange, kDlgAddVariant, "AAA Mobile", nullptr));
    EXPECT_EQ(Names(*pVariants).front(), "AAA Mobile");
    EXPECT_EQ(Rows(*pVariants).front(), "AAA Mobile|Phones and tablets");
    pVariants->Grid().ChangeCurrentIndex(0);
    // The new name differs from the old one only in case. A duplicate check that did not leave out
    // the edited record would refuse it.
    EXPECT_TRUE(Edit(*pVariants, kCmdVariantChange, kDlgAddVariant, "aaa mobile", nullptr));
    EXPECT_EQ(Names(*pVariants).front(), "aaa mobile");

    // OK without an edit changes nothing.
    Command(*pGrpWin, kCmdSaveGroupModelTables);
    // Asserted rather than expected, because the checks of the flag below prove nothing unless it
    // starts out cleared.
    ASSERT_FALSE(pGrpWin->fHasBeenChanged());
    pVariants->Grid().ChangeCurrentIndex(0);
    EXPECT_TRUE(Edit(*pVariants, kCmdVariantChange, kDlgAddVariant, nullptr, nullptr));
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
    Picture(*pVariants, "variants.png");

    // No keeps the record, Yes deletes it.
    Delete(*pVariants, "aaa mobile", IDNO);
    EXPECT_NE(RowOf(*pVariants, "aaa mobile"), -1);
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
    Delete(*pVariants, "aaa mobile", IDYES);
    EXPECT_EQ(RowOf(*pVariants, "aaa mobile"), -1);
    EXPECT_EQ(Names(*pVariants).size(), nBefore);
    EXPECT_TRUE(pGrpWin->fHasBeenChanged());

    // The languages window works alike, with its own message and base record.
    auto* pLanguages = Open<JnWinLanguage>(*pGrpWin, kCmdNationalLanguages);
    ASSERT_NE(pLanguages, nullptr);
    EXPECT_EQ(pLanguages->GetCaption().str(), "National Languages");
    EXPECT_TRUE(Edit(*pLanguages, kCmdLanguageAdd, kDlgAddLanguage, "Welsh", "Cymraeg"));
    EXPECT_FALSE(Edit(*pLanguages, kCmdLanguageAdd, kDlgAddLanguage, "WELSH", "", nullptr,
                      "The language 'WELSH' already exists"));
    EXPECT_EQ(LastError(), kMsgLanguageExists);
    EXPECT_TRUE(Sorted(Names(*pLanguages)));
    // Goes through the sample's languages as well as the added one. The delete command must be
    // missing from the enabled ids for the zero id and present once for the others.
    for (JnBasicObject* p : pLanguages->Records()) {
        pLanguages->Grid().ChangeCurrentIndex(RowOf(*pLanguages, p->pszGetSimpleName()));
        const std::vector<int> enabled = Enabled(*pLanguages);
        EXPECT_EQ(std::count(enabled.begin(), enabled.end(), kCmdLanguageDelete), p->fIsZeroId() ? 0 : 1)
            << p->pszGetSimpleName();
    }
}

// Levels differ from the other kinds in their sequence number, which orders the rows and must be
// unique beside the name. The first login edits and saves; the second, as a developer, must find
// the same rows and be unable to change them.
TEST_F(ConfigWindowsTest, LevelsAreUniqueBySequenceNumberSavedForTheNextLoginAndReadOnlyForADeveloper)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    auto* pLevels = Open<JnWinLevel>(*pGrpWin, kCmdLevels);
    ASSERT_NE(pLevels, nullptr);
    EXPECT_EQ(pLevels->GetCaption().str(), "Levels");
    // The higher number is added first. Rows kept in the order of entry would put 7007 before 5005
    // and fail the comparison below.
    EXPECT_TRUE(Edit(*pLevels, kCmdLevelAdd, kDlgAddLevel, "Field", "Field trials", "7007"));
    EXPECT_TRUE(Edit(*pLevels, kCmdLevelAdd, kDlgAddLevel, "Pilot", "Pilot sites", "5005"));
    // The sequence number orders the rows.
    std::vector<std::string> rows = Rows(*pLevels);
    // Both iterators point into rows, so they end with its next assignment. They are asserted
    // against end() before they are compared, since end() would also count as behind a found row.
    const auto itPilot = std::find(rows.begin(), rows.end(), "5005|Pilot|Pilot sites");
    const auto itField = std::find(rows.begin(), rows.end(), "7007|Field|Field trials");
    ASSERT_NE(itPilot, rows.end());
    ASSERT_NE(itField, rows.end());
    EXPECT_LT(itPilot, itField);

    // A second number 5005, under another name, is refused; so is the name in another case;
    // an empty number beeps.
    EXPECT_FALSE(Edit(*pLevels, kCmdLevelAdd, kDlgAddLevel, "Other", "", "5005",
                      "A level with the sequence number '5005' already exists"));
    EXPECT_EQ(LastError(), kMsgLevelSeqNoExists);
    EXPECT_FALSE(Edit(*pLevels, kCmdLevelAdd, kDlgAddLevel, "PILOT", "", "6006", "The level 'PILOT'"));
    EXPECT_EQ(LastError(), kMsgLevelExists);
    {
        // Only the sequence number is left empty; with a name typed, the beep cannot come from the
        // check for an empty name.
        ScriptedUi ui;
        ui.Dialog(kDlgAddLevel, [&](RyDialogDriver& d) {
            d.Type(kCtlConfigName, "Nothing");
            d.Press(IDOK);
            EXPECT_FALSE(d.isEnded());
            d.Press(IDCANCEL);
        });
        Command(*pLevels, kCmdLevelAdd);
        EXPECT_EQ(ui.iBeeps, 1);
    }
    // Changing the number moves the row; keeping its own number is no clash.
    pLevels->Grid().ChangeCurrentIndex(RowOf(*pLevels, "Pilot"));
    // Only the number is typed. Moving from 5005 to 9009 must bring the row to the end, so the
    // sample may hold no level with a higher number.
    EXPECT_TRUE(Edit(*pLevels, kCmdLevelChange, kDlgAddLevel, nullptr, nullptr, "9009"));
    rows = Rows(*pLevels);
    EXPECT_EQ(rows.back(), "9009|Pilot|Pilot sites");
    // The row is looked up again because the new number has moved it.
    pLevels->Grid().ChangeCurrentIndex(RowOf(*pLevels, "Pilot"));
    // Here the name changes and the number stays 9009, so the check for a number in use must leave
    // out the edited level itself.
    EXPECT_TRUE(Edit(*pLevels, kCmdLevelChange, kDlgAddLevel, "Pilots", nullptr, nullptr));
    Delete(*pLevels, "Field", IDYES);
    Picture(*pLevels, "levels.png");

    auto* pVariants = Open<JnWinVarient>(*pGrpWin, kCmdVariants);
    ASSERT_NE(pVariants, nullptr);
    EXPECT_TRUE(Edit(*pVariants, kCmdVariantAdd, kDlgAddVariant, "Kiosk", "Shop terminals"));
    Command(*pGrpWin, kCmdSaveGroupModelTables);
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
    // Read after the save, as the rows that the next login has to show. They are plain strings and
    // stay valid when the windows are gone.
    const std::vector<std::string> levelRows = Rows(*pLevels);
    const std::vector<std::string> variantRows = Rows(*pVariants);
    Stop();

    // The next login, as a developer: the same rows, only looking.
    pGrpWin = Start("DEVELOPER");
    ASSERT_NE(pGrpWin, nullptr);
    pLevels = Open<JnWinLevel>(*pGrpWin, kCmdLevels);
    pVariants = Open<JnWinVarient>(*pGrpWin, kCmdVariants);
    ASSERT_NE(pLevels, nullptr);
    ASSERT_NE(pVariants, nullptr);
    EXPECT_EQ(Rows(*pLevels), levelRows);
    EXPECT_EQ(Rows(*pVariants), variantRows);
    // Field was deleted before the save, so its return would mean that the deletion had not been
    // stored.
    EXPECT_EQ(RowOf(*pLevels, "Field"), -1);
    EXPECT_NE(std::find(levelRows.begin(), levelRows.end(), "9009|Pilots|Pilot sites"), levelRows.end());
    pLevels->Grid().ChangeCurrentIndex(RowOf(*pLevels, "Pilots"));
    // The item command stays enabled for a developer, so a level's users can still be opened; add,
    // change and delete are off. Variants have nothing left to offer, hence the empty list.
    EXPECT_EQ(Enabled(*pLevels), (std::vector<int>{kCmdLevelAuthorizedUsers}));
    pVariants->Grid().ChangeCurrentIndex(RowOf(*pVariants, "Kiosk"));
    EXPECT_EQ(Enabled(*pVariants), (std::vector<int>{}));
    // The commands themselves, as a key would send them, change nothing.
    Command(*pVariants, kCmdVariantDelete);
    Command(*pVariants, kCmdVariantAdd);
    Command(*pLevels, kCmdLevelDelete);
    EXPECT_EQ(Rows(*pVariants), variantRows);
    EXPECT_EQ(Rows(*pLevels), levelRows);
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
}

// Covers what versions and verb groups add to the common behaviour: a version owns a choice of
// levels, which is edited in a dialog of its own. The two levels are added first so that there is
// one that the sample's version does not have. The second login must find the choice again and be
// able to look at it only.
TEST_F(ConfigWindowsTest, VersionsTakeTheirLevelsByCopyOrChoiceAndVerbGroupsRefuseDuplicates)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    auto* pLevels = Open<JnWinLevel>(*pGrpWin, kCmdLevels);
    ASSERT_NE(pLevels, nullptr);
    EXPECT_TRUE(Edit(*pLevels, kCmdLevelAdd, kDlgAddLevel, "Field", "Field trials", "7007"));
    EXPECT_TRUE(Edit(*pLevels, kCmdLevelAdd, kDlgAddLevel, "Pilot", "Pilot sites", "5005"));

    auto* pVersions = Open<JnWinVersionWin>(*pGrpWin, kCmdVersions);
    ASSERT_NE(pVersions, nullptr);
    EXPECT_EQ(pVersions->GetCaption().str(), "Versions");
    // The sample's version with levels; any version may go, unlike the base variant.
    JnVersion* pBase = nullptr;
    // Takes the first version that has levels, since a version without any would make the copy
    // steps prove nothing. The cast relies on this window's records being JnVersion objects.
    for (JnBasicObject* p : pVersions->Records())
        if (!pBase && static_cast<JnVersion*>(p)->Levels().Count() > 0) pBase = static_cast<JnVersion*>(p);
    ASSERT_NE(pBase, nullptr);
    const std::string strBase = pBase->pszGetSimpleName();
    const std::vector<std::string> baseLevels = LevelNames(pBase);
    pVersions->Grid().ChangeCurrentIndex(RowOf(*pVersions, strBase.c_str()));
    EXPECT_EQ(Enabled(*pVersions),
              (std::vector<int>{kCmdVersionLevels, kCmdVersionAdd, kCmdVersionChange, kCmdVersionDelete}));

    EXPECT_TRUE(Edit(*pVersions, kCmdVersionAdd, kDlgAddVersion, "Beta", "Next release"));
    EXPECT_TRUE(Sorted(Names(*pVersions)));
    EXPECT_FALSE(
        Edit(*pVersions, kCmdVersionAdd, kDlgAddVersion, "BETA", "", nullptr, "The version 'BETA' already exists"));
    EXPECT_EQ(LastError(), kMsgVersionExists);
    // A pointer to the record itself, so later level edits are seen through it directly. It is
    // good until Stop() and is looked up again after the next login.
    auto* pBeta = static_cast<JnVersion*>(pVersions->Records()[static_cast<size_t>(RowOf(*pVersions, "Beta"))]);
    EXPECT_TRUE(pBeta->Levels().Count() == 0);

    // "Copy from Version" adds that version's levels to those already selected.
    Command(*pGrpWin, kCmdSaveGroupModelTables);
    // Beta stays the current row for the dialog calls that follow, as nothing moves the selection
    // in between.
    pVersions->Grid().ChangeCurrentIndex(RowOf(*pVersions, "Beta"));
    VersionLevels(*pVersions, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlVersionLevelsName).str(), "Beta");
        EXPECT_EQ(d.ItemText(kCtlVersionLevelsCopyFrom, d.CurrentIndex(kCtlVersionLevelsCopyFrom)).str(), "Beta");
        // Pilot is selected before the copy on purpose: if copying replaced the selection instead
        // of adding to it, Pilot would be lost and the comparison below would fail.
        d.Choose(kCtlVersionLevelsLevels, ItemIndex(d, kCtlVersionLevelsLevels, "Pilot"));
        d.Choose(kCtlVersionLevelsCopyFrom, strBase.c_str());
        d.Press(IDOK);
    });
    // The expected result is the union of both. If the base version had levels A and Z, the list
    // would be A, Pilot, Z. Pilot is appended only if it is not there yet, because a level may
    // appear only once, and the list is then sorted to match LevelNames().
    std::vector<std::string> expected = baseLevels;
    if (std::find(expected.begin(), expected.end(), "Pilot") == expected.end()) expected.push_back("Pilot");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(LevelNames(pBeta), expected);
    EXPECT_TRUE(pGrpWin->fHasBeenChanged());

    // Select None and the choice copy exactly the chosen version's levels; in list order.
    VersionLevels(*pVersions, [&](RyDialogDriver& d) {
        // Without clearing first, Pilot would stay selected from the step before, since a copy
        // only adds.
        d.Press(kCtlVersionLevelsSelectNone);
        d.Choose(kCtlVersionLevelsCopyFrom, strBase.c_str());
        d.Press(IDOK);
    });
    EXPECT_EQ(LevelNames(pBeta), baseLevels);
    // Select All then Cancel changes nothing; OK without an edit marks nothing changed.
    Command(*pGrpWin, kCmdSaveGroupModelTables);
    // Two dialogs run before one check: neither a cancelled selection nor an OK without an edit
    // may touch the levels or set the flag.
    VersionLevels(*pVersions, [&](RyDialogDriver& d) {
        d.Press(kCtlVersionLevelsSelectAll);
        d.Press(IDCANCEL);
    });
    VersionLevels(*pVersions, [&](RyDialogDriver& d) { d.Press(IDOK); });
    EXPECT_EQ(LevelNames(pBeta), baseLevels);
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
    VersionLevels(*pVersions, [&](RyDialogDriver& d) {
        d.Press(kCtlVersionLevelsSelectAll);
        d.Press(IDOK);
    });
    // The levels window holds every level of the model, so its record count is what Select All
    // must have given the version.
    EXPECT_EQ(pBeta->Levels().Count(), static_cast<int>(pLevels->Records().size()));

    // Verb groups: sorted, unique without regard to case, renamed to their place.
    auto* pGroups = Open<JnWinVerbGroupWin>(*pGrpWin, kCmdVerbGroups);
    ASSERT_NE(pGroups, nullptr);
    EXPECT_EQ(pGroups->GetCaption().str(), "Verb Groups");
    EXPECT_TRUE(Edit(*pGroups, kCmdVerbGroupAdd, kDlgAddVerbGroup, "Reviewers", "Panels and texts"));
    EXPECT_FALSE(Edit(*pGroups, kCmdVerbGroupAdd, kDlgAddVerbGroup, "reviewers", "", nullptr,
                      "The verb group 'reviewers' already exists"));
    EXPECT_EQ(LastError(), kMsgVerbGroupExists);
    pGroups->Grid().ChangeCurrentIndex(RowOf(*pGroups, "Reviewers"));
    // The name is chosen to sort last, so the renamed group must move to the end and keep its
    // description.
    EXPECT_TRUE(Edit(*pGroups, kCmdVerbGroupChange, kDlgAddVerbGroup, "Zz Reviewers", nullptr));
    EXPECT_EQ(Rows(*pGroups).back(), "Zz Reviewers|Panels and texts");
    EXPECT_TRUE(Edit(*pGroups, kCmdVerbGroupAdd, kDlgAddVerbGroup, "Doomed", ""));
    Delete(*pGroups, "Doomed", IDYES);
    EXPECT_EQ(RowOf(*pGroups, "Doomed"), -1);
    EXPECT_TRUE(Sorted(Names(*pGroups)));

    Command(*pGrpWin, kCmdSaveGroupModelTables);
    const std::vector<std::string> versionRows = Rows(*pVersions);
    const std::vector<std::string> groupRows = Rows(*pGroups);
    // Taken after Select All, so the next login has to bring back the full list of levels.
    const std::vector<std::string> betaLevels = LevelNames(pBeta);
    Stop();

    // The next login, as a developer: the same rows and levels, only looking.
    pGrpWin = Start("DEVELOPER");
    ASSERT_NE(pGrpWin, nullptr);
    pVersions = Open<JnWinVersionWin>(*pGrpWin, kCmdVersions);
    pGroups = Open<JnWinVerbGroupWin>(*pGrpWin, kCmdVerbGroups);
    ASSERT_NE(pVersions, nullptr);
    ASSERT_NE(pGroups, nullptr);
    EXPECT_EQ(Rows(*pVersions), versionRows);
    EXPECT_EQ(Rows(*pGroups), groupRows);
    // The old pointer belongs to the first login. The record is found again by name in the newly
    // opened window.
    pBeta = static_cast<JnVersion*>(pVersions->Records()[static_cast<size_t>(RowOf(*pVersions, "Beta"))]);
    EXPECT_EQ(LevelNames(pBeta), betaLevels);
    pVersions->Grid().ChangeCurrentIndex(RowOf(*pVersions, "Beta"));
    // The levels dialog stays reachable for a developer, while the commands that change versions
    // are off.
    EXPECT_EQ(Enabled(*pVersions), (std::vector<int>{kCmdVersionLevels}));
    pGroups->Grid().ChangeCurrentIndex(0);
    EXPECT_EQ(Enabled(*pGroups), (std::vector<int>{kCmdVerbGroupVerbs}));
    VersionLevels(*pVersions, [&](RyDialogDriver& d) {
        for (int iId : {kCtlVersionLevelsCopyFrom, kCtlVersionLevelsLevels, kCtlVersionLevelsSelectAll,
                        kCtlVersionLevelsSelectNone})
            EXPECT_FALSE(d.isEnabled(iId)) << iId;
        // OK rather than Cancel, to show that even confirming the disabled dialog writes nothing
        // back.
        d.Press(IDOK);
    });
    EXPECT_EQ(LevelNames(pBeta), betaLevels);
    // The verbs can be browsed, not moved or copied.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgVerbGroupVerbs, [&](RyDialogDriver& d) {
            for (int iId : {kCtlVerbsCopyFrom, kCtlVerbsAdd, kCtlVerbsRemove}) EXPECT_FALSE(d.isEnabled(iId)) << iId;
            EXPECT_TRUE(d.isEnabled(kCtlVerbsAll));
            d.Press(IDOK);
        });
        // Opens for the group in row 0, chosen above; any group will do, as only the state of the
        // controls is checked.
        Command(*pGroups, kCmdVerbGroupVerbs);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Sent past the disabled menu and with no answers queued: the rows must stay the same without
    // a question or a dialog.
    Command(*pVersions, kCmdVersionDelete);
    Command(*pGroups, kCmdVerbGroupAdd);
    EXPECT_EQ(Rows(*pVersions), versionRows);
    EXPECT_EQ(Rows(*pGroups), groupRows);
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
}

// Control states are not JnBasicObject rows like the others, so this test uses the state helpers.
// It checks how ids are given out, that names are unique, and that a developer can change nothing.
TEST_F(ConfigWindowsTest, ControlStatesTakeTheLowestFreeIdAreUniqueAndOnlyTheAdministratorChangesThem)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    auto* pStates = Open<JnWinControlStates>(*pGrpWin, kCmdControlStates);
    ASSERT_NE(pStates, nullptr);
    EXPECT_EQ(pStates->GetCaption().str(), "Control States");
    // Five additions fill the ids 1 to 5 whatever the sample already holds. If it had 1 and 4, the
    // new states would get 2, 3, 5, 6 and 7. That is why the next check can ask for each of the
    // five ids.
    for (const char* pszName : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
        EXPECT_TRUE(EditState(*pStates, kCmdControlStateAdd, pszName)) << pszName;
    for (int iId = 1; iId <= 5; ++iId) EXPECT_NE(StateRow(iId), -1) << iId;
    // A copy of the list, taken while it is complete. After the deletion below its pointers are
    // not used any more, and StateRow() fetches a new list on each call.
    const std::vector<JnControlState*> states = JnWinControlStates::States();
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end(),
                               [](JnControlState* a, JnControlState* b) { return a->iGetID() < b->iGetID(); }));
    EXPECT_EQ(StateRows(*pStates).size(), states.size());

    // Deleting state 3 frees its id for the next one.
    const std::string strThird = states[static_cast<size_t>(StateRow(3))]->pszGetName();
    pStates->Grid().ChangeCurrentIndex(StateRow(3));
    {
        ScriptedUi ui;
        ui.Message(("Remove Control State '" + strThird + "'?").c_str(), IDYES);
        Command(*pStates, kCmdControlStateDelete);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(StateRow(3), -1);
    // Ids 1 and 2 are in use, as checked above, so 3 is now the lowest free one. Taking the
    // highest id plus one instead would fail the next check.
    EXPECT_TRUE(EditState(*pStates, kCmdControlStateAdd, "Foxtrot"));
    const std::vector<std::string> rows = StateRows(*pStates);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "3|Foxtrot"), rows.end());

    // A name in use, in any case, is refused; a state keeping its own name is no clash.
    EXPECT_FALSE(EditState(*pStates, kCmdControlStateAdd, "ALPHA", "Control state 'ALPHA' already exists"));
    EXPECT_EQ(LastError(), kMsgControlStateExists);
    // Foxtrot is found by its id again, and only the case of its name changes, which a check that
    // did not leave out the state itself would refuse.
    pStates->Grid().ChangeCurrentIndex(StateRow(3));
    EXPECT_TRUE(EditState(*pStates, kCmdControlStateChange, "foxtrot"));
    EXPECT_NE(StateRow(3), -1);
    // The lambda builds the expected rows from those before the change, with one string replaced.
    // The comparison thus also shows that the other rows and the order have stayed.
    EXPECT_EQ(StateRows(*pStates), [&] {
        std::vector<std::string> v = rows;
        std::replace(v.begin(), v.end(), std::string("3|Foxtrot"), std::string("3|foxtrot"));
        return v;
    }());
    Command(*pGrpWin, kCmdSaveGroupModelTables);
    const std::vector<std::string> saved = StateRows(*pStates);
    Stop();

    // A developer sees the saved states; Insert and Delete change nothing.
    pGrpWin = Start("DEVELOPER");
    ASSERT_NE(pGrpWin, nullptr);
    pStates = Open<JnWinControlStates>(*pGrpWin, kCmdControlStates);
    ASSERT_NE(pStates, nullptr);
    EXPECT_EQ(StateRows(*pStates), saved);
    pStates->Grid().ChangeCurrentIndex(0);
    Menu* pMenu = pStates->GetMenu();
    MenuInitEvt init(pMenu);
    // The menu items are up to date only after MenuInit, as in Enabled(), which takes a
    // JnWinConfigWin and is not used for this window.
    pStates->MenuInit(init);
    for (int iId : {kCmdControlStateAdd, kCmdControlStateChange, kCmdControlStateDelete})
        EXPECT_FALSE(pMenu->isEnabled(iId)) << iId;
    {
        ScriptedUi ui;
        for (int iId : {kCmdControlStateAdd, kCmdControlStateDelete, kCmdControlStateChange}) Command(*pStates, iId);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(StateRows(*pStates), saved);
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
}

namespace {
// A verb's branch as the metadata gives it: the verbs whose source continuation group is the
// verb's own group, and theirs, transitively; the verb itself first.
std::set<JnVerb*> WithBranch(JnVerb* pVerb)
{
    // The set doubles as the mark of verbs already seen. A verb goes on the stack only when its
    // insertion is new, so the search ends even if the groups lead back to a verb in the branch.
    std::set<JnVerb*> verbs = {pVerb};
    std::vector<JnVerb*> todo = {pVerb};
    while (!todo.empty()) {
        JnVerb* p = todo.back();
        todo.pop_back();
        // A verb without a group of its own has no branch. Without this test a null group would
        // match the verbs that have no source group. For a chain where A's group is the source of
        // B and B's group the source of C, the result for A is A, B and C.
        if (!p->ParentContGroup()) continue;
        // Verbs are reached through their aliases, so one with several aliases can turn up more
        // than once; the set keeps it once.
        for (JnVerbAlias* pAlias : JnAppMetaData()->Alias().Elements())
            if (JnVerb* pNext = pAlias->pkGetVerb(); pNext && pNext->SrcContGroup() == p->ParentContGroup())
                if (verbs.insert(pNext).second) todo.push_back(pNext);
    }
    return verbs;
}

std::set<JnVerb*> Chosen(JnWinAddVerbDialog& dlg)
{
    // Drops the order of the chosen verbs so that they can be compared with a set from
    // WithBranch(). Duplicates would be dropped as well.
    return std::set<JnVerb*>(dlg.rkGetChosen().begin(), dlg.rkGetChosen().end());
}

// The line of the type, or of the verb below its source type's line (expanded first).
JnVerbEntry* Line(JnVerbBox& box, JnObjType* pType, JnVerb* pVerb)
{
    // With pType null the type is taken from the verb; with pVerb null the type's own line is
    // returned. At least one of the two must be given. The result is null if the type has no line
    // or the verb is not below it.
    for (JnBoxEntry* p : box.rkGetTree()) {
        auto* pEntry = static_cast<JnVerbEntry*>(p);
        if (pEntry->pkGetType() != (pType ? pType : pVerb->pkGetSourceType())) continue;
        if (!pVerb) return pEntry;
        // The verbs below a type line are looked for only after it has been expanded, so a
        // collapsed line is drawn first.
        if (!pEntry->fCanCollapse()) box.Draw(pEntry);
        for (JnBoxEntry* pChild : pEntry->rkGetNextLevel())
            if (static_cast<JnVerbEntry*>(pChild)->pkGetVerb() == pVerb) return static_cast<JnVerbEntry*>(pChild);
    }
    return nullptr;
}

// Only the line is selected.
void SelectOnly(JnVerbBox& box, JnBoxEntry* pEntry)
{
    ListBox* pList = box.pBoxData()->pListBox;
    // The list allows several selected lines, so each is cleared one by one. A null entry leaves
    // nothing selected, which is how the beep of an empty selection is reached.
    for (int i = 0; i < pList->GetCount(); ++i) pList->SetSel(i, 0);
    if (pEntry) pList->SetSel(box.GetIndexFromEntry(pEntry), 1);
}
} // namespace

// Moves verbs between the two boxes of the dialog and compares the result with branches worked out
// separately by WithBranch(). The first dialog ends with OK and must store its choice in the
// group; the second copies another group, is cancelled, and must leave the group and the changed
// flag alone.
TEST_F(ConfigWindowsTest, TheVerbsOfAVerbGroupMoveWithTheirBranchesAndCancelKeepsTheGroup)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    JnMetaData* pMeta = JnAppMetaData();
    ASSERT_NE(pMeta, nullptr);
    // A shown verb with a branch of other verbs.
    JnVerb* pBranched = nullptr;
    for (JnVerb* p : pMeta->Verbs().Elements()) {
        JnObjType* pSource = p->pkGetSourceType();
        // Verbs of these source types have no line in the left box, as the dialog step checks, so
        // one of them could not be selected there.
        if (!pSource || pSource == pk_TYPE_HTML || pSource == pk_TYPE_WML || pSource == pk_TYPE_XML ||
            pSource == pk_TYPE_ZEncrypted || pSource == pk_TYPE_Triple)
            continue;
        // The set includes the verb itself, so a size above 1 means a real branch. Of the
        // candidates the first in the dialog's sort order is taken, rather than the first that the
        // metadata happens to list.
        if (WithBranch(p).size() > 1 && (!pBranched || AlphaSortVerbLine(p, pBranched) < 0)) pBranched = p;
    }
    ASSERT_NE(pBranched, nullptr);
    const std::set<JnVerb*> branch = WithBranch(pBranched);

    auto* pGroups = Open<JnWinVerbGroupWin>(*pGrpWin, kCmdVerbGroups);
    ASSERT_NE(pGroups, nullptr);
    EXPECT_TRUE(Edit(*pGroups, kCmdVerbGroupAdd, kDlgAddVerbGroup, "Reviewers", ""));
    auto* pGroup = static_cast<JnVerbGroup*>(pGroups->Records()[static_cast<size_t>(RowOf(*pGroups, "Reviewers"))]);
    Command(*pGrpWin, kCmdSaveGroupModelTables);
    pGroups->Grid().ChangeCurrentIndex(RowOf(*pGroups, "Reviewers"));

    // Declared outside the dialog step because the comparisons after both dialogs need it. It
    // keeps the order, unlike the sets.
    std::vector<JnVerb*> stored;
    {
        ScriptedUi ui;
        ui.Dialog(kDlgVerbGroupVerbs, [&](RyDialogDriver& d) {
            auto* pDlg = dynamic_cast<JnWinAddVerbDialog*>(d.Dialog());
            // An assertion in here leaves only the dialog step, not the whole test; the checks
            // after Command() still run.
            ASSERT_NE(pDlg, nullptr);
            EXPECT_EQ(d.Text(kCtlVerbsGroupName).str(), "Reviewers");
            // No line for the triple type, nor for the types whose verbs are left out.
            for (JnBoxEntry* p : pDlg->Left().rkGetTree()) {
                JnObjType* pType = static_cast<JnVerbEntry*>(p)->pkGetType();
                for (JnObjType* pHidden : {pk_TYPE_Triple, pk_TYPE_HTML, pk_TYPE_WML, pk_TYPE_XML, pk_TYPE_ZEncrypted})
                    EXPECT_NE(pType, pHidden) << p->pszGetName();
            }
            EXPECT_EQ(pDlg->Right().rkGetTree().iGetLength(), 0);
            // Nothing selected: a beep and nothing chosen.
            SelectOnly(pDlg->Left(), nullptr);
            d.Press(kCtlVerbsAdd);
            EXPECT_EQ(ui.iBeeps, 1);
            EXPECT_TRUE(pDlg->rkGetChosen().empty());

            // A verb comes with its whole branch; again, nothing is new.
            SelectOnly(pDlg->Left(), Line(pDlg->Left(), nullptr, pBranched));
            d.Press(kCtlVerbsAdd);
            EXPECT_EQ(Chosen(*pDlg), branch);
            EXPECT_NE(Line(pDlg->Right(), nullptr, pBranched), nullptr);
            // The same line is still selected on the left. As the whole branch is already chosen,
            // nothing is added and the dialog beeps.
            d.Press(kCtlVerbsAdd);
            EXPECT_EQ(ui.iBeeps, 2);
            // Removed from the right, it takes its branch along.
            SelectOnly(pDlg->Right(), Line(pDlg->Right(), nullptr, pBranched));
            d.Press(kCtlVerbsRemove);
            EXPECT_TRUE(pDlg->rkGetChosen().empty());
            EXPECT_EQ(pDlg->Right().rkGetTree().iGetLength(), 0);

            // A type line brings every verb of its type, with their branches.
            JnObjType* pType = pBranched->pkGetSourceType();
            SelectOnly(pDlg->Left(), Line(pDlg->Left(), pType, nullptr));
            d.Press(kCtlVerbsAdd);
            // A branch can lead to verbs of other source types, so the expected set is the union
            // of the branches of this type's verbs and not just those verbs.
            std::set<JnVerb*> expected;
            for (JnVerb* p : pMeta->Verbs().Elements())
                if (p->pkGetSourceType() == pType)
                    for (JnVerb* pWith : WithBranch(p)) expected.insert(pWith);
            EXPECT_EQ(Chosen(*pDlg), expected);
            stored = pDlg->rkGetChosen();
            EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/verb-group-verbs.png")));
            d.Press(IDOK);
        });
        Command(*pGroups, kCmdVerbGroupVerbs);
        EXPECT_EQ(ui.Pending(), 0);
    }
    std::vector<JnVerb*> verbs;
    for (JnBasicObject* p : pGroup->Verbs()) verbs.push_back(static_cast<JnVerb*>(p));
    // Compared as vectors, so the group must have stored the verbs in the order in which the
    // dialog had them.
    EXPECT_EQ(verbs, stored);
    EXPECT_TRUE(pGrpWin->fHasBeenChanged());

    // Copying another group and cancelling leaves the group as it was.
    Command(*pGrpWin, kCmdSaveGroupModelTables);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgVerbGroupVerbs, [&](RyDialogDriver& d) {
            auto* pDlg = dynamic_cast<JnWinAddVerbDialog*>(d.Dialog());
            ASSERT_NE(pDlg, nullptr);
            ASSERT_GE(d.Count(kCtlVerbsCopyFrom), 2);
            // Any entry but the current one will do: index 1 if 0 is current, otherwise 0. This
            // needs at least two groups, hence the assertion before it.
            const int iOther = d.CurrentIndex(kCtlVerbsCopyFrom) == 0 ? 1 : 0;
            d.Choose(kCtlVerbsCopyFrom, iOther);
            // Shows that the copy really changed the choice in the dialog; otherwise the cancel
            // would have nothing to discard.
            EXPECT_NE(pDlg->rkGetChosen(), stored);
            d.Press(IDCANCEL);
        });
        Command(*pGroups, kCmdVerbGroupVerbs);
        EXPECT_EQ(ui.Pending(), 0);
    }
    verbs.clear();
    for (JnBasicObject* p : pGroup->Verbs()) verbs.push_back(static_cast<JnVerb*>(p));
    EXPECT_EQ(verbs, stored);
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
}

// Goes from the path check to the login in one command: the dialog for the new model is tried with
// bad paths first, then confirmed with a good one, and the login form that follows is answered
// from the same queue.
TEST_F(ConfigWindowsTest, NewGroupModelChecksThePathCreatesTheModelAndLogsInToIt)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    auto* pFrame = dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame);
    ASSERT_NE(pFrame, nullptr);
    // The old window object is still needed after this call, as the command for the new model is
    // sent through it.
    pFrame->fCloseLocalMDL(0);
    const std::string strTop = m_dir.File("teams");
    // A path of exactly n characters under the test's folder, in folders of 50.
    auto fnPath = [&](size_t n) {
        std::string str = strTop;
        while (str.size() + 51 < n) str += "/" + std::string(50, 'f');
        str += "/" + std::string(n - str.size() - 1, 'm');
        return str;
    };
    const std::string strNew = strTop + "/new team/TEAM2";
    ScriptedUi ui;
    ui.Dialog(kDlgNewGroupModel, [&](RyDialogDriver& d) {
        auto* pDlg = dynamic_cast<JnWinNewGrpMdlDialog*>(d.Dialog());
        ASSERT_NE(pDlg, nullptr);
        // The first two cases sit on either side of the limit: 240 characters pass and 241 do not.
        // An empty path is refused with the same text as one that is too long. In the last case
        // the hex escape ends at the n, which is no hex digit; a letter from a to f there would
        // become part of the escape.
        struct Case {
            std::string strPath;
            int fValid;
            const char* pszMessage; // the message box's text, or null for none
        } cases[] = {
            {fnPath(240), 1, nullptr},
            {fnPath(241), 0, "E-GRP-1761:Model path must allow 20 spaces"},
            {"", 0, "E-GRP-1761:Model path must allow 20 spaces"},
            {strTop + "/bad\x01name/TEAM", 0, "E-GRP-1036:'bad\x01name' is not a valid file name"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.strPath.size());
            // Each case has a queue of its own, so an unused message is counted against the path
            // that should have caused it. The trace gives the length of the path to tell the cases
            // apart.
            ScriptedUi messages;
            if (c.pszMessage) messages.Message(c.pszMessage, IDOK);
            EXPECT_EQ(pDlg->fValidPath(c.strPath), c.fValid);
            EXPECT_EQ(messages.Pending(), 0);
        }
        // A folder that is a file passes the check and fails in the creation, which says so.
        {
            const std::string strFile = m_dir.File("plainfile");
            // The temporary stream is closed at the end of this statement, so the file exists
            // before OK is pressed. No folder can then be made below it.
            std::ofstream(strFile) << "x";
            ScriptedUi messages;
            messages.Message("Could not create group model", IDOK);
            d.Type(kCtlNewGroupModelPath, (strFile + "/TEAM").c_str());
            d.Press(IDOK);
            // The dialog must survive the failed creation, because the following steps go on in
            // the same one.
            EXPECT_FALSE(d.isEnded());
            EXPECT_EQ(messages.Pending(), 0);
        }
        // Browse leaves out trailing points and blanks.
        {
            ScriptedUi browse;
            // The chosen name ends in a point, a blank and a point, and all three must go. The
            // blank inside "new team" has to stay.
            browse.File((strNew + ". .").c_str());
            d.Press(kCtlNewGroupModelBrowse);
            EXPECT_EQ(browse.Pending(), 0);
        }
        EXPECT_EQ(d.Text(kCtlNewGroupModelPath).str(), strNew);
        EXPECT_TRUE(d.Widget()->grab().save(QString::fromStdString(TarnPictureDir() + "/new-group-model.png")));
        d.Press(IDOK);
        EXPECT_TRUE(d.isEnded());
    });
    // The login's second form follows with the new model's path.
    ui.Dialog(kDlgLogin, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlLoginPath).str(), strNew);
        d.Type(kCtlLoginName, "ADMIN");
        d.Type(kCtlLoginPassword, "");
        d.Press(IDOK);
    });
    Command(*pGrpWin, kCmdNewGroupModel);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(strNew));
    // The window is asked for again rather than taken from pGrpWin, because it must be the one
    // that belongs to the new model.
    JnWinGrpMdlWin* pNewWin = JnWinGrpMdlWin::pkCurrent();
    ASSERT_NE(pNewWin, nullptr);
    ASSERT_NE(pNewWin->pkGetGrpMdl(), nullptr);
    // The model's name is the last part of its path, without the folders.
    EXPECT_EQ(pNewWin->pkGetGrpMdl()->sMdlName(), "TEAM2");
}

// Uses a lock file on disk to stand for the other program. The add is tried once with the file
// there and once without it, so the lock alone decides the outcome.
TEST_F(ConfigWindowsTest, AnAddWhileAnotherProgramHoldsTheWriteLockKeepsTheDialogOpenAndAddsNothing)
{
    JnWinGrpMdlWin* pGrpWin = Start();
    ASSERT_NE(pGrpWin, nullptr);
    auto* pVariants = Open<JnWinVarient>(*pGrpWin, kCmdVariants);
    ASSERT_NE(pVariants, nullptr);
    const std::vector<std::string> before = Rows(*pVariants);
    // Another program's write lock on the model, as it leaves its file in the lock folder.
    const std::string strLocks = GroupModel() + "/locks";
    // Makes the folder if needed and does nothing if it exists already.
    std::filesystem::create_directories(strLocks);
    const std::string strLock = strLocks + "/0badf00d.wlk";
    // The empty file is enough to count as a lock. The stream is closed at once, so the file can
    // be removed again further down.
    std::ofstream(strLock) << "";
    {
        ScriptedUi ui;
        ui.Dialog(kDlgAddVariant, [&](RyDialogDriver& d) {
            d.Type(kCtlConfigName, "Mobile");
            // The refusal has its own queue within the dialog step, so its count shows that the
            // message came during this press of OK.
            ScriptedUi refusal;
            refusal.Message("was found locked for Write", IDOK);
            d.Press(IDOK);
            EXPECT_EQ(refusal.Pending(), 0);
            EXPECT_EQ(LastError(), kMsgGrpLockedWrite);
            EXPECT_FALSE(d.isEnded());
            // The dialog has to be closed by hand, as the refused OK leaves it open and the
            // command would not return.
            d.Press(IDCANCEL);
        });
        Command(*pVariants, kCmdVariantAdd);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(Rows(*pVariants), before);
    EXPECT_FALSE(pGrpWin->fHasBeenChanged());
    // Once the lock is gone the same add passes.
    std::filesystem::remove(strLock);
    // The name is the same as in the refused attempt. If that one had left a record behind, this
    // add would be turned down as a duplicate.
    EXPECT_TRUE(Edit(*pVariants, kCmdVariantAdd, kDlgAddVariant, "Mobile", ""));
    EXPECT_EQ(Rows(*pVariants).size(), before.size() + 1);
}
