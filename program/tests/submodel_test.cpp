// The sub-model window on a copy of the sample: the group model window's Sub-model Extract
// opens it on a file, entries are added and changed through its dialogs, saved, and the file
// read again; the entries are extracted into a new local model and their objects flagged;
// files of another model or with bad lines are reported.
#include "program/main/jnwinmdi.h"
#include "program/main/submodel/jnwinsubmodelwin.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/main/users/jnwinuserdlg.h"
#include "program/tests/sample_fixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/rydefault.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/rysubmodel.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/jnapplication.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/error/errstore.h"
#include "resources/ids/ui/groupmodel.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/submodel.h"
#include "resources/ids/ui/version.h"

#include <QApplication>
#include <QListWidget>
#include <QMainWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Cuts a fixed-width grid field down to its text. Everything from the first NUL is dropped before
// the blanks, since blanks in front of the NUL are at the end only after that cut: "Order  \0xx"
// becomes "Order  " and then "Order". Without a NUL, find gives npos and substr keeps the whole
// string.
std::string Trim(std::string s)
{
    s = s.substr(0, s.find('\0'));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// The rows of the window: type, object, verb group, major LPs and traverse.
std::vector<std::string> Rows(JnWinSubModelWin& win)
{
    std::vector<std::string> rows;
    unsigned char record[kJnGridMaxRecord];
    for (int i = 0; i < win.Grid().GetCount(); ++i) {
        win.Grid().GetRecord(record, i);
        // The text columns start after the first four bytes of the record and are 33 bytes wide
        // each, so the verb group, column 2, begins at 4 + 2 * 33 = 70. A change to the window's
        // column widths or order has to be followed here, or the rows compare wrong text.
        const char* p = reinterpret_cast<const char*>(record) + 4;
        std::string strRow;
        for (int c = 0; c < 5; ++c) strRow += (c ? "|" : "") + Trim(std::string(p + 33 * c, 33));
        rows.push_back(strRow);
    }
    return rows;
}

// The lines of the add dialog's object list.
std::vector<std::string> Lines(QListWidget* pList)
{
    std::vector<std::string> lines;
    for (int i = 0; pList && i < pList->count(); ++i) lines.push_back(pList->item(i)->text().toStdString());
    return lines;
}

// Finds the list by its Qt class, so it relies on the dialog having one QListWidget; null when
// there is none.
QListWidget* ObjectList(RyDialogDriver& d) { return d.Widget()->findChild<QListWidget*>(); }

// Replaces the selection, so lines selected earlier don't carry over into the next Add. A text
// that matches no line is passed over silently; a misspelt name shows up only later, as a missing
// row.
void SelectLines(QListWidget* pList, std::initializer_list<const char*> texts)
{
    pList->clearSelection();
    for (const char* psz : texts)
        for (int i = 0; i < pList->count(); ++i)
            if (pList->item(i)->text() == QString::fromLatin1(psz)) pList->item(i)->setSelected(true);
}

// Sends the command as the menu would. Dialogs and messages it brings up are answered before
// Dispatch returns, so a test has to set up its ScriptedUi first and can check Pending() directly
// afterwards.
template <class W> void Command(W& win, int iId)
{
    MenuCommandEvt evt(iId, 0);
    win.Dispatch(evt);
}

// Runs the program on the sample for each test. Tests hold plain window pointers that belong to
// the program, so none of them may be used after Stop(), which destroys it; the third test fetches
// its windows again for the second user.
class SubModelTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // Settings are kept in the test's own directory, which is where the "SubModels" entry is
        // looked up later.
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
    }
    void TearDown() override
    {
        // The program goes down while the profile still points at the test's file, so that
        // settings written during shutdown land there too.
        Stop();
        RySetProfileFile(nullptr);
    }
    JnWinGrpMdlWin* StartAndLogIn()
    {
        m_pApp = MakeApp({Model()});
        EXPECT_TRUE(m_pApp->InitInstance());
        return LogInByMenu(m_pApp->pkMainFrame);
    }
    // May be called twice: a test can stop the program to start it for another user, and TearDown
    // then stops whatever is running, or returns at once when nothing is.
    void Stop()
    {
        if (!m_pApp) return;
        // Saving first clears the need to save. A sub-model window with unsaved entries would ask
        // at closing, and no script is there to answer. This writes to the sub-model file, so a
        // test must compare the file's bytes before Stop().
        for (JnWinSubModelWin* p : Windows()) p->SubModel().fSave();
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
        if (auto* pFrame = dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame)) {
            pFrame->fCloseLocalMDL(0);
            pFrame->CleanUpWindows();
        }
        m_pApp.reset();
    }
    std::vector<JnWinSubModelWin*> Windows()
    {
        std::vector<JnWinSubModelWin*> wins;
        // The frame's list can still hold closed windows until CleanUpWindows has run; those are
        // left out so that Open can tell a new window by the count alone.
        for (JnWinMDIChild* p : m_pApp->pkMainFrame->rkGetChildWindows())
            if (auto* pWin = dynamic_cast<JnWinSubModelWin*>(p); pWin && !pWin->fIsClosed()) wins.push_back(pWin);
        return wins;
    }
    // Sub-model Extract in the group model window on the file: the window it opened, or null.
    JnWinSubModelWin* Open(JnWinGrpMdlWin& grpWin, const std::string& strFile, const char* pszMessage = nullptr)
    {
        // The command returns no window, so a new one is recognised by the count of open ones
        // rising; it is then taken from the end of the frame's list. If the count stays the same,
        // as when the file is refused, the result is null.
        const size_t nBefore = Windows().size();
        ScriptedUi ui;
        ui.File(strFile.c_str());
        if (pszMessage) ui.Message(pszMessage, IDOK);
        Command(grpWin, kCmdSubModelExtract);
        EXPECT_EQ(ui.Pending(), 0);
        std::vector<JnWinSubModelWin*> wins = Windows();
        return wins.size() > nBefore ? wins.back() : nullptr;
    }
    bool Logged(const char* pszPart)
    {
        RyErrStore* pStore = m_pApp->pkErrStore;
        bool fFound = false;
        // The walk goes on after a match because each message read belongs to the caller and has
        // to be deleted, and EndIO closes the pass. A null is an entry to skip, not the end; the
        // end has its own marker. The whole store is searched, so a message from an earlier step
        // matches as well.
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            if (std::strstr(p->pszGetText(), pszPart) || std::strstr(p->pszGetIdText(), pszPart)) fFound = true;
            delete p;
        }
        pStore->EndIO();
        return fFound;
    }
    // The text of the last message logged with the id text, or "" when there is none.
    std::string LastText(const char* pszIdText)
    {
        RyErrStore* pStore = m_pApp->pkErrStore;
        std::string strText;
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            // Later matches overwrite earlier ones, which leaves the last. The id has to be equal
            // here, whereas Logged accepts a part of the id or of the text.
            if (std::strcmp(p->pszGetIdText(), pszIdText) == 0) strText = p->pszGetText();
            delete p;
        }
        pStore->EndIO();
        return strText;
    }
    std::string File() const { return m_dir.File("orders.sdl"); }
    // File > New: the configuration as it is, saved to the file.
    static void NewLocalModel(JnWinMDI& frame, const std::string& strFile)
    {
        ScriptedUi ui;
        ui.Dialog(kDlgModelConfiguration, [](RyDialogDriver& d) { d.Press(IDOK); });
        ui.File(strFile.c_str());
        Command(frame, kCmdNew);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // Add Entry of Customer with its major large properties, and Save.
    void AddCustomerAndSave(JnWinSubModelWin& win)
    {
        // Leaves one entry, Customer with its large properties and without traverse, and a file on
        // disk that later calls of Open can read. Being saved, the window can be closed without a
        // question.
        ScriptedUi ui;
        ui.Dialog(kDlgAddSubModelEntry, [&](RyDialogDriver& d) {
            d.Choose(kCtlSubModelType, "Entity");
            SelectLines(ObjectList(d), {"Customer"});
            d.Check(kCtlSubModelIncludeLPs);
            d.Press(kCtlSubModelAdd);
            d.Press(IDOK);
        });
        Command(win, kCmdSubModelAddEntry);
        EXPECT_EQ(ui.Pending(), 0);
        Command(win, kCmdSubModelSave);
    }

    std::unique_ptr<JnProgramApp> m_pApp;
};

TEST_F(SubModelTest, EntriesAreAddedOnceSavedInTheGroupModelsOwnNumberingAndReadAgain)
{
    JnWinGrpMdlWin* pGrpWin = StartAndLogIn();
    ASSERT_NE(pGrpWin, nullptr);
    JnWinSubModelWin* pWin = Open(*pGrpWin, File());
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(pWin->GetCaption().str(), "Sub-Model - orders from ORDERS");
    EXPECT_TRUE(Rows(*pWin).empty());
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing is written until Save";

    // Customer with its major large properties; then Customer again with Order.
    {
        ScriptedUi ui;
        ui.Dialog(kDlgAddSubModelEntry, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.CurrentIndex(kCtlSubModelType), 0) << "all types first";
            // With all types chosen the list has a single line; object names come only once one
            // type is picked.
            EXPECT_EQ(d.Count(kCtlSubModelObjects), 1);
            d.Choose(kCtlSubModelType, "Entity");
            QListWidget* pList = ObjectList(d);
            ASSERT_NE(pList, nullptr);
            std::vector<std::string> lines = Lines(pList);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), "<All>");
            EXPECT_NE(std::find(lines.begin(), lines.end(), "Customer"), lines.end());
            // The filter keeps the names that begin with it; emptied, it brings "<All>" back first.
            d.Type(kCtlSubModelFilterText, "Ord");
            d.Press(kCtlSubModelFilter);
            // rfind with position 0 can match only at the start of the text, which makes it a
            // prefix test. The loop would pass on an empty list, hence the check after it.
            for (const std::string& s : Lines(pList)) EXPECT_EQ(s.rfind("Ord", 0), 0u) << s;
            EXPECT_FALSE(Lines(pList).empty());
            d.Type(kCtlSubModelFilterText, "");
            // Emptying the text is enough to refill the list; the filter button is not pressed
            // again.
            EXPECT_EQ(Lines(pList).front(), "<All>");
            EXPECT_EQ(Lines(pList).size(), lines.size());

            SelectLines(pList, {"Customer"});
            d.Check(kCtlSubModelIncludeLPs);
            d.Press(kCtlSubModelAdd);
            EXPECT_TRUE(pList->selectedItems().empty()) << "the lines are deselected after Add";
            // The second Add runs without large properties to show that a duplicate leaves the
            // existing entry alone: Customer keeps its Yes from the first Add, while Order, new in
            // this one, gets No.
            d.Check(kCtlSubModelIncludeLPs, 0);
            SelectLines(pList, {"Customer", "Order"});
            d.Press(kCtlSubModelAdd);
            d.Press(IDOK);
        });
        Command(*pWin, kCmdSubModelAddEntry);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_TRUE(Logged("already contains the object"));
    EXPECT_EQ(Rows(*pWin), (std::vector<std::string>{"Entity|Customer|<All>|Yes|No", "Entity|Order|<All>|No|No"}));
    EXPECT_TRUE(pWin->SubModel().fNeedsSave());

    JnWinMDI& frame = dynamic_cast<JnWinMDI&>(*m_pApp->pkMainFrame);
    frame.ChangeSize(Dimension(1000, 600));
    frame.MDIActivate(pWin);
    pWin->ChangePosition(Point(40, 100));
    pWin->ChangeSize(Dimension(900, 300));
    // OnIdle is called with a rising count until it returns 0, so that pending idle work is done
    // before the picture is taken.
    for (int i = 0; m_pApp->OnIdle(i); ++i) {
    }
    QApplication::processEvents();
    EXPECT_TRUE(frame.MainWindow()->grab().save(QString::fromStdString(TarnPictureDir() + "/sub-model.png")));

    // Change Entry on Order: traverse relations; the window is changed, the file not due.
    pWin->Grid().ChangeCurrentIndex(1);
    // Saved before the change, so that the check after the dialog shows the effect of Change Entry
    // alone and not of the entries added above.
    Command(*pWin, kCmdSubModelSave);
    EXPECT_FALSE(pWin->SubModel().fNeedsSave());
    {
        ScriptedUi ui;
        ui.Dialog(kDlgChangeSubModelEntry, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Text(kCtlSubModelEntryName).str(), "Entity: Order");
            d.Check(kCtlSubModelTraverse);
            d.Press(IDOK);
        });
        Command(*pWin, kCmdSubModelChangeEntry);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(Rows(*pWin)[1], "Entity|Order|<All>|No|Yes");
    EXPECT_FALSE(pWin->SubModel().fNeedsSave()) << "a changed entry alone asks nothing at closing";
    // Save writes even though nothing is marked as due; the Yes for Order's traverse, read back at
    // the end of the test, depends on it.
    Command(*pWin, kCmdSubModelSave);

    // The file: the group model's own id in the high byte of the surrogates.
    JnGrpMdl* pGrpMdl = pGrpWin->pkGetGrpMdl();
    ASSERT_NE(pGrpMdl, nullptr);
    std::istringstream in(ReadFileBytes(File()));
    std::string strLine;
    int nLines = 0;
    while (std::getline(in, strLine)) {
        long lObj = 0, lGroup = 0;
        int iType = 0, fInclude = 0, fTraverse = 0;
        // A line is five numbers: object surrogate, type id, verb group surrogate, include large
        // properties, traverse. Fewer than five converted means the format is broken.
        ASSERT_EQ(std::sscanf(strLine.c_str(), "%ld %d %ld %d %d", &lObj, &iType, &lGroup, &fInclude, &fTraverse), 5)
            << strLine;
        // Example: with group model id 5 and low part 18 the surrogate is 5 * 16777216 + 18 =
        // 83886098, and shifting by 24 bits gives 5 again. The mask drops bits above the byte,
        // such as those of a sign-extended negative long.
        EXPECT_EQ((static_cast<unsigned long>(lObj) >> 24) & 0xFF, static_cast<unsigned long>(pGrpMdl->iGetId()));
        EXPECT_EQ((static_cast<unsigned long>(lGroup) >> 24) & 0xFF, static_cast<unsigned long>(pGrpMdl->iGetId()));
        EXPECT_EQ(iType, pk_TYPE_Entity->iGetId());
        ++nLines;
    }
    EXPECT_EQ(nLines, 2);
    char szPath[512];
    char szKey[16];
    std::snprintf(szKey, sizeof szKey, "%ld", static_cast<long>(pGrpMdl->GetCreateID()));
    // Opening or saving records the file's path in the profile, under the group model's create id.
    EXPECT_STREQ(GetDefault("SubModels", szKey, "", szPath), File().c_str());

    // Deleting an entry needs saving: closing asks, and No leaves the file as it was.
    const std::string strSaved = ReadFileBytes(File());
    pWin->Grid().ChangeCurrentIndex(0);
    Command(*pWin, kCmdSubModelDeleteEntry);
    EXPECT_EQ(Rows(*pWin), (std::vector<std::string>{"Entity|Order|<All>|No|Yes"}));
    {
        ScriptedUi ui;
        ui.Message("The definition of Sub-Model 'orders.sdl' has been modified", IDNO);
        pWin->CloseWindow();
        EXPECT_EQ(ui.Pending(), 0);
    }
    m_pApp->pkMainFrame->CleanUpWindows();
    EXPECT_EQ(ReadFileBytes(File()), strSaved);

    // Opened again: the two entries as saved.
    pWin = Open(*pGrpWin, File());
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(Rows(*pWin), (std::vector<std::string>{"Entity|Customer|<All>|Yes|No", "Entity|Order|<All>|No|Yes"}));
}

TEST_F(SubModelTest, ExtractIntoANewLocalModelBringsTheEntryAndWhatItScopes)
{
    JnWinGrpMdlWin* pGrpWin = StartAndLogIn();
    ASSERT_NE(pGrpWin, nullptr);
    JnWinSubModelWin* pWin = Open(*pGrpWin, File());
    ASSERT_NE(pWin, nullptr);
    AddCustomerAndSave(*pWin);
    pWin->CloseWindow();

    // File > New makes an empty local model of the group model logged in to.
    auto& frame = dynamic_cast<JnWinMDI&>(*m_pApp->pkMainFrame);
    // The sample's local model has to go before a new one is made, but the group model login must
    // survive it, because Open needs that window.
    ASSERT_TRUE(frame.fCloseLocalMDL(0));
    frame.CleanUpWindows();
    ASSERT_EQ(JnWinGrpMdlWin::pkCurrent(), pGrpWin);
    NewLocalModel(frame, m_dir.File("new.mdl"));
    ASSERT_NE(JnAppLocalMdl(), nullptr);
    auto Extracted = [](JnObjType* pType) {
        std::set<std::string> names;
        // Reads the type's objects anew at each call, so the same helper serves before and after
        // the extract. Objects that are not stored or not extracted are left out.
        for (JnObj* p : pType->Objects().Elements())
            if (p->fIsStored() && p->fIsObjectExtracted()) names.insert(p->pszGetName());
        return names;
    };
    EXPECT_TRUE(Extracted(pk_TYPE_Entity).empty());

    pWin = Open(*pGrpWin, File());
    ASSERT_NE(pWin, nullptr);
    Command(*pWin, kCmdSubModelExtractEntries);
    EXPECT_EQ(Extracted(pk_TYPE_Entity), (std::set<std::string>{"Customer"}));
    EXPECT_EQ(Extracted(pk_TYPE_View), (std::set<std::string>{"Customer Details"}));
    EXPECT_TRUE(Extracted(pk_TYPE_Function).count("Edit Customer"));
    // Only Customer was added, without traverse, so what belongs to Order must stay out.
    EXPECT_FALSE(Extracted(pk_TYPE_Function).count("Edit Order"));
    JnObj* pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
    ASSERT_NE(pCustomer, nullptr);
    std::set<std::string> targets;
    for (JnTriple* p = pCustomer->pkGetTriples(); p; p = p->pkNext())
        if (p->JnObjRecord::fIsStored() && p->pobjGetTarget()) targets.insert(p->pobjGetTarget()->pszGetName());
    EXPECT_TRUE(targets.count("Customer Number") && targets.count("Customer Name") && targets.count("Customer Details"))
        << targets.size();
    JnLargeProperty* pNarrative = pCustomer->pkGetLargeProperty(LP_NARRATIVE);
    ASSERT_NE(pNarrative, nullptr);
    // The text comes as an array the caller has to free, hence the array form of unique_ptr.
    std::unique_ptr<char[]> pText(pNarrative->pszGetText());
    ASSERT_NE(pText, nullptr);
    EXPECT_STREQ(pText.get(), "A person or a company that places orders.\r\n\tTom & Jerry's \"<best>\" order");
}

TEST_F(SubModelTest, FlagEntryObjectsFlagsWhatTheEntriesReachAndAnotherUserIsRefused)
{
    JnWinGrpMdlWin* pGrpWin = StartAndLogIn();
    ASSERT_NE(pGrpWin, nullptr);
    JnWinSubModelWin* pWin = Open(*pGrpWin, File());
    ASSERT_NE(pWin, nullptr);
    AddCustomerAndSave(*pWin);
    pWin->Grid().ChangeCurrentIndex(0);
    Command(*pWin, kCmdSubModelFlagObjects);
    // Customer and the objects it scopes, every one granted.
    std::string strGranted = LastText("GRP1269");
    EXPECT_GE(std::atoi(strGranted.c_str()), 2) << strGranted;
    // The blank in front of the 0 matters: without it "10 other selected" would match too.
    EXPECT_NE(strGranted.find(" 0 other selected"), std::string::npos) << strGranted;
    // The message starts with the number granted, and atoi stops at the first character that is no
    // digit. The number is kept for the second user, who must be refused exactly as many.
    const int nGranted = std::atoi(strGranted.c_str());
    auto Flagged = [](JnObjType* pType, const char* pszName) {
        JnObj* pObj = pType->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
        // Flags are found by surrogate. An object that isn't in the local model counts as not
        // flagged.
        return pObj && JnAppMetaData()->ObjLocks().Find(pObj->surGetSurrogate()) != nullptr;
    };
    EXPECT_TRUE(Flagged(pk_TYPE_Entity, "Customer"));
    EXPECT_TRUE(Flagged(pk_TYPE_Field, "Customer Number"));
    EXPECT_FALSE(Flagged(pk_TYPE_Entity, "Order"));
    // The first user's program ends here, but his flags remain in the group model and the
    // sub-model file stays in the test's directory; the second half needs both.
    Stop();

    // The administrator, in a local model of his own with the same entries extracted.
    m_pApp = MakeApp({});
    ASSERT_TRUE(m_pApp->InitInstance());
    pGrpWin = LogInByMenu(m_pApp->pkMainFrame, "ADMIN");
    ASSERT_NE(pGrpWin, nullptr);
    NewLocalModel(dynamic_cast<JnWinMDI&>(*m_pApp->pkMainFrame), m_dir.File("admin.mdl"));
    ASSERT_NE(JnAppLocalMdl(), nullptr);
    pWin = Open(*pGrpWin, File());
    ASSERT_NE(pWin, nullptr);
    // The new local model is empty, so the entries are extracted first to give the administrator
    // the same objects to ask for.
    Command(*pWin, kCmdSubModelExtractEntries);
    pWin->Grid().ChangeCurrentIndex(0);
    Command(*pWin, kCmdSubModelFlagObjects);
    EXPECT_TRUE(Logged("previously flagged by user 'DEVELOPER'"));
    strGranted = LastText("GRP1269");
    // Granted and refused change places: if the first user got 5 flags, this text must begin "0
    // flag(s) granted. 5 other".
    EXPECT_EQ(strGranted.rfind("0 flag(s) granted. " + std::to_string(nGranted) + " other", 0), 0u) << strGranted;
}

TEST_F(SubModelTest, FilesOfAnotherModelOrWithBadLinesAreReported)
{
    JnWinGrpMdlWin* pGrpWin = StartAndLogIn();
    ASSERT_NE(pGrpWin, nullptr);
    JnGrpMdl* pGrpMdl = pGrpWin->pkGetGrpMdl();
    ASSERT_NE(pGrpMdl, nullptr);
    JnObj* pCustomer = pk_TYPE_Entity->FindObjectByObName("Customer", nullptr, nullptr, -1, 0);
    ASSERT_NE(pCustomer, nullptr);
    const unsigned long uOwn = static_cast<unsigned long>(pGrpMdl->iGetId()) << 24;
    // Keeps the low 24 bits of the local surrogate; the high byte is then filled with the group
    // model's id, the form that Save writes.
    const unsigned long uLow = static_cast<unsigned long>(pCustomer->surGetSurrogate()) & 0xFFFFFFul;
    unsigned long uGroup = 0;
    // The verb group that stands for all, shown as "<All>" in the rows, gets the same numbering. 0
    // means that none was found.
    for (JnVerbGroup* p : JnModelVerbGroups(pGrpMdl->GetAliasID()))
        if (p->fIsAll()) uGroup = uOwn | (static_cast<unsigned long>(p->iGetId()) & 0xFFFFFFul);
    ASSERT_NE(uGroup, 0ul);
    char szLine[128];

    // A short line is reported and skipped; the good line stays.
    std::snprintf(szLine, sizeof szLine, "1 2\n%lu %d %lu 1 0\n", uOwn | uLow, pk_TYPE_Entity->iGetId(), uGroup);
    WriteFileBytes(File(), szLine);
    JnWinSubModelWin* pWin = Open(*pGrpWin, File());
    ASSERT_NE(pWin, nullptr);
    EXPECT_TRUE(Logged("does not have the correct format"));
    EXPECT_EQ(Rows(*pWin).size(), 1u);
    pWin->CloseWindow();
    m_pApp->pkMainFrame->CleanUpWindows();

    // Written for another group model: E-GRP-1693, no window.
    const unsigned long uOther = static_cast<unsigned long>((pGrpMdl->iGetId() + 1) & 0xFF) << 24;
    std::snprintf(szLine, sizeof szLine, "%lu %d %lu 1 0\n", uOther | uLow, pk_TYPE_Entity->iGetId(), uGroup);
    WriteFileBytes(File(), szLine);
    EXPECT_EQ(Open(*pGrpWin, File(), "contains element(s) from a different group model"), nullptr);

    // Bytes that are no lines of numbers: every line is reported, no entry comes.
    const char kNoise[] = "ab!\x80\xff\t#";
    std::string strNoise;
    for (int i = 0; i < 400; ++i) strNoise += i % 37 == 36 ? '\n' : kNoise[(i * 7) % (sizeof kNoise - 1)];
    WriteFileBytes(File(), strNoise);
    JnWinSubModelWin* pNoise = Open(*pGrpWin, File());
    // Bad lines alone don't stop the window from opening, unlike elements of another group model.
    ASSERT_NE(pNoise, nullptr);
    EXPECT_TRUE(Rows(*pNoise).empty());
}
} // namespace
