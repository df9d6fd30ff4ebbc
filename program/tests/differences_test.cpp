// Object differences on two copies of the sample that share one group model: A changes
// Order Line and updates, B changes it too; Difference in B's object browser opens the pair
// of triple windows and, where something differs, the object difference dialog.
#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/diff/jnwinobjectdiff.h"
#include "program/main/jnwininfodlg.h"
#include "program/main/jnwinmdi.h"
#include "program/main/users/jnwingrpmdlwin.h"
#include "program/tests/sample_fixture.h"

#include "platform/rygui/rymenu.h"
#include "platform/rygui/ryscriptmodal.h"
#include "platform/ryutil/rydefault.h"
#include "repository/grpmdl/jngrpmdl.h"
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
#include "resources/ids/differences.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/conflicts.h"
#include "resources/ids/ui/differences.h"
#include "resources/ids/ui/modeleditor.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/ui/users.h"

#include <QApplication>
#include <QMainWindow>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
// Each of these two lookups starts from its type, so the same name can be asked of entities and of
// fields. The pointer belongs to the program now running, which is why the tests look a name up
// again after Stop() and a new start.
JnObj* Entity(const char* pszName) { return pk_TYPE_Entity->FindObjectByObName(pszName, nullptr, nullptr, -1, 0); }
JnObj* Field(const char* pszName) { return pk_TYPE_Field->FindObjectByObName(pszName, nullptr, nullptr, -1, 0); }

std::string Trim(std::string s)
{
    // The cut at the first NUL comes before the blanks are stripped, because the bytes behind the
    // NUL are not part of the text and would hide the blanks in front of it. Without a NUL, find
    // gives npos and substr keeps the whole string, so a column filled to its last byte survives:
    // "New  " followed by a NUL and leftovers becomes "New".
    s = s.substr(0, s.find('\0'));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A triple window's row: status, verb (with its indent) and target.
struct Row {
    // strVerb keeps its leading dots, three per continuation level. StatusOf and the level checks
    // in the first test read the depth from them.
    std::string strStatus, strVerb, strTarget;
    bool operator==(const Row&) const = default;
};

// Copies the rows out of the grid as text, so the result stays usable after the window reloads or
// closes. Call it again after a command that changes the listing.
std::vector<Row> Rows(JnWinObjectDiff& win)
{
    std::vector<Row> rows;
    unsigned char record[kJnGridMaxRecord];
    for (int i = 0; i < win.Grid().GetCount(); ++i) {
        win.Grid().GetRecord(record, i);
        // The text columns start 4 bytes into the record and lie at fixed widths with no gap:
        // status at 0 for 26 bytes, verb at 26 for 21, target at 47 (26 + 21) for 110. A width
        // changed in the window's record has to be changed here too, or the later columns are cut
        // in the wrong place.
        const char* p = reinterpret_cast<const char*>(record) + 4;
        rows.push_back({Trim(std::string(p, 26)), Trim(std::string(p + 26, 21)), Trim(std::string(p + 47, 110))});
    }
    return rows;
}

// The status of the row of the target (first at that indent), or "?" when there is none.
std::string StatusOf(JnWinObjectDiff& win, const char* pszTarget, bool fContinuation = false)
{
    // rfind("...", 0) is 0 just when the verb starts with the dots, so the comparison picks either
    // plain rows or continuation rows. With fContinuation false, a row whose verb starts with
    // "..." gives true == false and is passed over, even if its target matches. An empty result
    // means a listed row with a blank status, which is different from "?".
    for (const Row& r : Rows(win))
        if (r.strTarget == pszTarget && (r.strVerb.rfind("...", 0) == 0) == fContinuation) return r.strStatus;
    return "?";
}

// The information grid's rows: property, value, comment.
using InfoRows = std::vector<std::array<std::string, 3>>;
// Works while the dialog is open, so it is called from inside the ScriptedUi callbacks and what is
// needed later is copied out. The cast is unchecked: call it just for a dialog scripted as
// kDlgInformation.
InfoRows ReadInfo(RyDialogDriver& d)
{
    InfoRows rows;
    auto* pDialog = static_cast<JnWinInfoDialog*>(d.Dialog());
    JnWinHgrid& grid = pDialog->Grid();
    for (int i = 0; i < grid.GetCount(); ++i) {
        // Zeroed for each row, so bytes that GetRecord leaves alone read as NUL and Trim ends the
        // text there.
        unsigned char record[kJnGridMaxRecord] = {};
        grid.GetRecord(record, i);
        const char* p = reinterpret_cast<const char*>(record + 4);
        // Property, value and comment follow each other at 0, 33 and 161 (33 + 128) behind the 4
        // leading bytes.
        rows.push_back({Trim(std::string(p, 33)), Trim(std::string(p + 33, 128)), Trim(std::string(p + 161, 128))});
    }
    return rows;
}
// A property that occurs twice keeps its last row. Reading a missing name with [] gives two empty
// strings and adds the name to the map, so whether a row exists has to be asked with count(),
// before any [] on that name.
std::map<std::string, std::pair<std::string, std::string>> ByProperty(const InfoRows& rows)
{
    std::map<std::string, std::pair<std::string, std::string>> m;
    for (const auto& r : rows) m[r[0]] = {r[1], r[2]};
    return m;
}

JnTriple* TripleTo(JnObj* pSource, JnObj* pTarget)
{
    // Goes by the target alone, whatever the verb, and returns the first match in the source's
    // chain. Triples that are no longer stored are passed over, so a removed one is not mistaken
    // for a live one; the qualified call picks JnObjRecord's own fIsStored. The source must not be
    // null.
    for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
        if (p->pobjGetTarget() == pTarget && p->JnObjRecord::fIsStored()) return p;
    return nullptr;
}

// Returns void because the ASSERT_ macros need that. A failed one leaves this function but not the
// calling test, which goes on.
void ChangeNarrative(const char* pszName, const char* pszText)
{
    JnObj* pObj = Entity(pszName);
    ASSERT_NE(pObj, nullptr) << pszName;
    // The length is that of the text without its closing NUL.
    ASSERT_TRUE(pObj->SaveFromBuf(LP_NARRATIVE, pszText, static_cast<LONG>(std::strlen(pszText))));
    // Saving the narrative and marking the object are separate steps. The first test expects both
    // marks: the object's Status row and its Narrative row each read "Modified".
    pObj->SetModified();
}

// Hands the command straight to the window without asking the menu whether it is enabled; tests
// that care ask Enabled(). A dialog that the command opens runs inside this call, so its script
// must be set up beforehand.
template <class W> void Command(W& win, int iId)
{
    MenuCommandEvt evt(iId, 0);
    win.Dispatch(evt);
}

// MenuInit has to run first, because the window sets its items for the current row and state
// there. An id that the menu lacks is left out just like a disabled one, so use HasItem to tell
// the two apart.
std::set<int> Enabled(JnWinObjectDiff& win, std::initializer_list<int> ids)
{
    Menu* pMenu = win.GetMenu();
    MenuInitEvt init(pMenu);
    win.MenuInit(init);
    std::set<int> enabled;
    for (int iId : ids)
        if (pMenu->HasItem(iId) && pMenu->isEnabled(iId)) enabled.insert(iId);
    return enabled;
}

// Runs one program at a time on either of two local models: Model() plays A and Copy() plays B.
// What A updates reaches B through the group model alone, since B's file is not written by A.
// Stop() must come before the next StartAndLogIn, so that the old program closes its windows and
// model before it is replaced.
class DifferencesTest : public SampleTest {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // Set before any program starts, so settings are read from and written to the test's own
        // directory and not the user's.
        RySetProfileFile(m_dir.File("Tarn.ini").c_str());
        // Copied while both are still untouched; B's model therefore holds the state before A's
        // changes, which the "Not Extracted" and "Changed" rows depend on.
        WriteFileBytes(Copy(), ReadFileBytes(Model()));
    }
    void TearDown() override
    {
        // The program is closed while the profile still points at the test's file, and the profile
        // is released afterwards. Stop() does nothing if the test has already stopped it.
        Stop();
        RySetProfileFile(nullptr);
    }
    std::string Copy() const { return m_dir.File("B.mdl"); }

    // The program on the model, logged in by File > Login: the group model window.
    JnWinGrpMdlWin* StartAndLogIn(const std::string& strModel)
    {
        m_pApp = MakeApp({strModel});
        // EXPECT and not ASSERT, because the function returns a value; callers check the returned
        // window for null.
        EXPECT_TRUE(m_pApp->InitInstance());
        return LogInByMenu(m_pApp->pkMainFrame);
    }
    void Stop()
    {
        if (!m_pApp) return;
        // Closing goes from the inside out: the group model window, then the local model, then the
        // closed windows, and the application last, as the windows need it while they close.
        if (JnWinGrpMdlWin* pWin = JnWinGrpMdlWin::pkCurrent()) pWin->CloseWindow();
        // A null main frame, as after a failed start, also gives null here, and the application is
        // still released.
        if (auto* pFrame = dynamic_cast<JnWinMDI*>(m_pApp->pkMainFrame)) {
            pFrame->fCloseLocalMDL(0);
            pFrame->CleanUpWindows();
        }
        m_pApp.reset();
    }
    void UpdateAll(JnWinGrpMdlWin& win)
    {
        // Both answers are queued before the command, which runs the comment dialog and the
        // closing message before it returns. Pending() at 0 then proves that both really appeared.
        ScriptedUi ui;
        ui.Dialog(kDlgUpdateComment, [](RyDialogDriver& d) { d.Press(IDOK); });
        ui.Message("updated successfully", IDOK);
        Command(win, kCmdUpdateAll);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // A changes Order Line's narrative, adds Order Date to it and touches its Quantity
    // triple, and updates the group model; B starts on its copy extracted before.
    JnWinGrpMdlWin* ChangeInAThenStartB()
    {
        JnWinGrpMdlWin* pWin = StartAndLogIn(Model());
        EXPECT_NE(pWin, nullptr);
        if (!pWin) return nullptr;
        JnObj* pLine = Entity("Order Line");
        EXPECT_NE(JnAppLocalMdl()->NewTriple(pLine, pk_VERB_EntHasFld->Alias(), Field("Order Date"), nullptr, 1, 1),
                  nullptr);
        // Marking the triple without changing its content is enough for the update to write it
        // anew, and B then sees it as "Changed". Were the triple missing, that later check would
        // find "?" and fail.
        if (JnTriple* p = TripleTo(pLine, Field("Quantity"))) p->SetModified();
        ChangeNarrative("Order Line", "Order lines as A sees them");
        // The update must come before Stop(), as it is what carries A's changes into the group
        // model. The objects and triples found above must not be used after Stop().
        UpdateAll(*pWin);
        Stop();
        return StartAndLogIn(Copy());
    }
    // The difference windows open now: the group side first.
    std::vector<JnWinObjectDiff*> DiffWindows()
    {
        std::vector<JnWinObjectDiff*> wins;
        // A window that was closed can still be among the frame's children until CleanUpWindows,
        // so closed ones are filtered out.
        for (JnWinMDIChild* p : m_pApp->pkMainFrame->rkGetChildWindows())
            if (auto* pDiff = dynamic_cast<JnWinObjectDiff*>(p); pDiff && !pDiff->fClosed()) wins.push_back(pDiff);
        // true > false puts the group side in front. wins[0] is therefore the group side when the
        // pair is open, but with a single window it can be either, and the tests ask
        // fIsGroupSide().
        std::stable_sort(wins.begin(), wins.end(),
                         [](JnWinObjectDiff* a, JnWinObjectDiff* b) { return a->fIsGroupSide() > b->fIsGroupSide(); });
        return wins;
    }
    JnWinObjectBrowser& Browser()
    {
        JnWinObjectBrowser* pFound = nullptr;
        for (JnWinPalette* p : m_pApp->pkMainFrame->rkGetPaletteWins())
            if (auto* pBrowser = dynamic_cast<JnWinObjectBrowser*>(p)) pFound = pBrowser;
        EXPECT_NE(pFound, nullptr);
        return *pFound;
    }
    // Difference on the entity in the object browser, as the user chooses it.
    void DifferenceInBrowser(const char* pszEntity)
    {
        JnWinObjectBrowser& browser = Browser();
        // The entities have to be shown first, or the tree would not hold the entry searched for
        // below.
        Command(browser, kCmdShowEntities);
        JnWinObjectBrowserBox& box = browser.rkGetBox();
        JnBoxEntry* pEntry = nullptr;
        for (JnBoxEntry* p : box.rkGetTree())
            if (std::strcmp(p->pszGetName(), pszEntity) == 0) pEntry = p;
        ASSERT_NE(pEntry, nullptr) << pszEntity;
        box.SetCurrentSelected(pEntry);
        // The flags are worked out for the selected entry and indexed by command id, so the check
        // below proves that Difference is on offer for this entity before it is sent.
        browser.SetFlags(pEntry);
        ASSERT_EQ(browser.GetFlags()[kCmdDifference], 1);
        MenuInitEvt init(nullptr);
        browser.Dispatch(init);
        Command(browser, kCmdDifference);
    }
    int iLastMessage() { return m_pApp->pkErrStore->GetLastErrorId(); }
    // Whether a message whose text holds the part was logged.
    bool Logged(const char* pszPart)
    {
        RyErrStore* pStore = m_pApp->pkErrStore;
        bool fFound = false;
        // The end of the store is the RY_ERR_END_OF_FILE marker, not null; a null entry is skipped
        // and reading goes on. The marker must not be deleted, while each real message is the
        // caller's to delete. The loop continues after a match, so the remaining messages are
        // released as well and EndIO follows a complete pass.
        for (RyErrMessage* p = pStore->GetFirst(); p != RY_ERR_END_OF_FILE; p = pStore->GetNext()) {
            if (!p) continue;
            if (std::strstr(p->pszGetText(), pszPart) || std::strstr(p->pszGetIdText(), pszPart)) fFound = true;
            delete p;
        }
        pStore->EndIO();
        return fFound;
    }

    // Null before the first start and after Stop().
    std::unique_ptr<JnProgramApp> m_pApp;
};

TEST_F(DifferencesTest, AChangeOnEachSideShowsInThePairOfWindowsAndTheDialogs)
{
    // From here on B is running, with A's changes in the group model and not yet in B's own. The
    // changes below stay in B, because this test does not update.
    JnWinGrpMdlWin* pWin = ChangeInAThenStartB();
    ASSERT_NE(pWin, nullptr);
    JnObj* pLine = Entity("Order Line");
    ASSERT_NE(pLine, nullptr);
    ASSERT_NE(JnAppLocalMdl()->NewTriple(pLine, pk_VERB_EntHasFld->Alias(), Field("Customer Name"), nullptr, 1, 1),
              nullptr);
    JnTriple* pKnown = TripleTo(pLine, Field("Line Number"));
    ASSERT_NE(pKnown, nullptr);
    pKnown->SetModified();
    ChangeNarrative("Order Line", "Order lines as B sees them");

    dynamic_cast<JnWinMDI&>(*m_pApp->pkMainFrame).ChangeSize(Dimension(1000, 640));
    // The object differs (the group model's change is newer): its dialog comes by itself.
    InfoRows auto_rows;
    {
        ScriptedUi ui;
        ui.Dialog(kDlgInformation, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption(), RyString("Object Differences"));
            auto_rows = ReadInfo(d);
            d.Press(IDOK);
        });
        DifferenceInBrowser("Order Line");
        EXPECT_EQ(ui.Pending(), 0);
    }
    auto rows = ByProperty(auto_rows);
    EXPECT_EQ(rows["Object Name"], std::make_pair(std::string("Order Line"), std::string("< same >")));
    EXPECT_EQ(rows["Scoped by"].second, "< same >");
    EXPECT_EQ(rows["Owner"].second, "< same >");
    // The two columns come from different sides: "Modified" is B's own change, "Changed since
    // Extracted" is A's update in the group model.
    EXPECT_EQ(rows["Status"].first, "Modified");
    EXPECT_EQ(rows["Status"].second, "Changed since Extracted");
    EXPECT_NE(rows["Last Updated"].second, "< same >");

    std::vector<JnWinObjectDiff*> wins = DiffWindows();
    ASSERT_EQ(wins.size(), 2u);
    JnWinObjectDiff& group = *wins[0];
    JnWinObjectDiff& local = *wins[1];
    EXPECT_EQ(group.pkGetPartner(), &local);
    EXPECT_EQ(local.pkGetPartner(), &group);
    EXPECT_EQ(group.GetCaption().str(), "Triples in Group Model - Order Line");
    EXPECT_EQ(local.GetCaption().str(), "Triples in Local Model - Order Line");
    EXPECT_LT(group.GetPosition().y(), local.GetPosition().y()) << "the group side above";

    // Group side: A's new triple is not in B, A's touched one is newer there.
    EXPECT_EQ(StatusOf(group, "Order Date"), "Not Extracted");
    EXPECT_EQ(StatusOf(group, "Quantity"), "Changed");
    // B's change to this triple is not in the group model, so the group side lists it with a blank
    // status, while the local side shows "Modified".
    EXPECT_EQ(StatusOf(group, "Line Number"), "");
    EXPECT_EQ(StatusOf(group, "Customer Name"), "?");
    // Local side: B's new and modified triples.
    EXPECT_EQ(StatusOf(local, "Customer Name"), "New");
    EXPECT_EQ(StatusOf(local, "Line Number"), "Modified");
    EXPECT_EQ(StatusOf(local, "Order Date"), "?");
    // Continuation triples under the product relation: "..." per level.
    for (JnWinObjectDiff* pSide : {&group, &local}) {
        bool fLevel1 = false, fLevel2 = false;
        for (const Row& r : Rows(*pSide)) {
            // The last rfind is used as a truth value: it is 0 when the verb starts with six dots
            // and npos, hence true, when it does not. "...X" passes both tests and counts as level
            // 1; "......X" passes the first, gives 0 in the second and is left to the next check.
            if (r.strTarget == "Product Code" && r.strVerb.rfind("...", 0) == 0 && r.strVerb.rfind("......", 0))
                fLevel1 = true;
            if (r.strTarget == "Ordered Product" && r.strVerb.rfind("......", 0) == 0) fLevel2 = true;
        }
        std::string strRows;
        for (const Row& r : Rows(*pSide)) strRows += r.strStatus + "|" + r.strVerb + "|" + r.strTarget + "\n";
        EXPECT_TRUE(fLevel1 && fLevel2) << pSide->GetCaption().str() << "\n" << strRows;
    }

    JnWinMDI& frame = dynamic_cast<JnWinMDI&>(*m_pApp->pkMainFrame);
    // Idle work is run until OnIdle returns zero, and the queued events after it, so the windows
    // are up to date when the picture is taken.
    for (int i = 0; m_pApp->OnIdle(i); ++i) {
    }
    QApplication::processEvents();
    EXPECT_TRUE(frame.MainWindow()->grab().save(QString::fromStdString(TarnPictureDir() + "/object-differences.png")));

    // Each side lacks the entry that would open itself; the local one focuses its partner.
    EXPECT_FALSE(group.GetMenu()->HasItem(kCmdTriplesInGroupModel));
    EXPECT_TRUE(group.GetMenu()->HasItem(kCmdTriplesInLocalModel));
    EXPECT_FALSE(local.GetMenu()->HasItem(kCmdTriplesInLocalModel));
    EXPECT_TRUE(Enabled(local, {kCmdTriplesInGroupModel}).count(kCmdTriplesInGroupModel));

    // The object dialog on request, and the large properties: B's narrative against A's.
    {
        // Two scripts with the same dialog id are answered in the order they were queued, so the
        // two commands below must be sent in that order too. The captions tell which dialog each
        // callback got.
        ScriptedUi ui;
        ui.Dialog(kDlgInformation, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption(), RyString("Object Differences"));
            d.Press(IDOK);
        });
        InfoRows lp;
        ui.Dialog(kDlgInformation, [&](RyDialogDriver& d) {
            EXPECT_EQ(d.Caption(), RyString("Large Properties - Order Line"));
            auto* pDialog = static_cast<JnWinInfoDialog*>(d.Dialog());
            // Prefix test: rfind(..., 0) is 0 when the title starts with the text. The rest of the
            // title is not compared.
            EXPECT_EQ(pDialog->Grid().Grid()->Layout().columns[2].strTitle.rfind("Local Model : ", 0), 0u);
            EXPECT_EQ(pDialog->Grid().Grid()->Layout().columns[3].strTitle, "Group Model : ORDERS");
            lp = ReadInfo(d);
            d.Press(IDOK);
        });
        Command(local, kCmdObjectNameStatus);
        Command(local, kCmdLargePropertiesDiff);
        EXPECT_EQ(ui.Pending(), 0);
        EXPECT_EQ(ByProperty(lp)["Narrative"],
                  std::make_pair(std::string("Modified"), std::string("Changed since Extracted")));
    }

    // The row commands follow the current row: a field target is an object.
    local.Grid().ChangeCurrentIndex(0);
    std::set<int> enabled = Enabled(local, {kCmdObjectInformation, kCmdInspect, kCmdDifference, kCmdNarrative});
    EXPECT_EQ(enabled, (std::set<int>{kCmdObjectInformation, kCmdInspect, kCmdDifference, kCmdNarrative}));

    // Closing one side leaves the other without a partner.
    group.CloseWindow();
    frame.CleanUpWindows();
    EXPECT_EQ(local.pkGetPartner(), nullptr);
}

TEST_F(DifferencesTest, ANewObjectHasOnlyItsLocalSideAndADeletedOneOnlyItsGroupSide)
{
    JnWinGrpMdlWin* pWin = StartAndLogIn(Model());
    ASSERT_NE(pWin, nullptr);
    JnObj* pNew = JnAppLocalMdl()->NewObject("Invoice", pk_TYPE_Entity, nullptr);
    ASSERT_NE(pNew, nullptr);
    {
        // A new object differs from nothing in the group model: the dialog comes with it.
        ScriptedUi ui;
        ui.Dialog(kDlgInformation, [&](RyDialogDriver& d) {
            auto rows = ByProperty(ReadInfo(d));
            EXPECT_EQ(rows["Status"].first, "Newly Created");
            EXPECT_EQ(rows["Owner"].second, "");
            // Asked with count(), because [] would create the row it is looking for.
            EXPECT_EQ(rows.count("Last Updated"), 0u);
            d.Press(IDOK);
        });
        JnWinObjectDiff::Show(pNew);
        EXPECT_EQ(ui.Pending(), 0);
    }
    std::vector<JnWinObjectDiff*> wins = DiffWindows();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_FALSE(wins[0]->fIsGroupSide());
    EXPECT_EQ(wins[0]->pkGetPartner(), nullptr);
    EXPECT_FALSE(Enabled(*wins[0], {kCmdTriplesInGroupModel}).count(kCmdTriplesInGroupModel));
    // Closed and cleaned up so that the next DiffWindows() finds just the windows of the next
    // Show.
    wins[0]->CloseWindow();
    m_pApp->pkMainFrame->CleanUpWindows();

    // An unchanged object: no dialog by itself; 33217 shows it with "< same >" throughout.
    JnObj* pProduct = Entity("Product");
    JnWinObjectDiff::Show(pProduct);
    wins = DiffWindows();
    ASSERT_EQ(wins.size(), 2u);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgInformation, [&](RyDialogDriver& d) {
            for (const auto& r : ReadInfo(d))
                if (r[0] != "Last Updated By" && r[0] != "Status") {
                    EXPECT_EQ(r[2], "< same >") << r[0];
                }
            d.Press(IDOK);
        });
        Command(*wins[0], kCmdObjectNameStatus);
        EXPECT_EQ(ui.Pending(), 0);
    }
    for (JnWinObjectDiff* p : wins) p->CloseWindow();
    m_pApp->pkMainFrame->CleanUpWindows();

    // Deleted in the local model: only the group side stays.
    pProduct->UnStore();
    // UnStore leaves the object itself in place, so the pointer can still be marked and passed to
    // Show, and the dialog is expected to call it "Locally deleted".
    pProduct->SetModified();
    {
        ScriptedUi ui;
        ui.Dialog(kDlgInformation, [&](RyDialogDriver& d) {
            EXPECT_EQ(ByProperty(ReadInfo(d))["Status"].first, "Locally deleted");
            d.Press(IDOK);
        });
        JnWinObjectDiff::Show(pProduct);
        EXPECT_EQ(ui.Pending(), 0);
    }
    wins = DiffWindows();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_TRUE(wins[0]->fIsGroupSide());
    EXPECT_EQ(StatusOf(*wins[0], "Product Code"), "");
}

TEST_F(DifferencesTest, ShowAllConfigurationsListsTriplesOfALevelOutsideTheVersion)
{
    // A second level that the current version does not hold, with the users of the first.
    {
        // Appended, so the first level stays, and written before the program starts, so that the
        // new level is in the metadata searched below.
        std::ofstream out(GroupModel() + "/levels.tab", std::ios::app | std::ios::binary);
        out << "2\t2\t-1\t-1\t-1\t-1\t-1\t2\tProduction\tReleased work\n1\n0\n";
    }
    JnWinGrpMdlWin* pWin = StartAndLogIn(Model());
    ASSERT_NE(pWin, nullptr);
    JnLevel* pProduction = nullptr;
    for (JnLevel* p : JnAppMetaData()->Levels().Elements())
        if (std::strcmp(p->pszGetSimpleName(), "Production") == 0) pProduction = p;
    ASSERT_NE(pProduction, nullptr);
    // Precondition of the whole test: if the level were visible, its triple would be listed from
    // the start and the first step's "?" could not hold.
    ASSERT_FALSE(JnAppLocalMdl()->IsLevelVisible(pProduction->iGetId()));
    JnObj* pLine = Entity("Order Line");
    JnTriple* pOther =
        JnAppLocalMdl()->NewTriple(pLine, pk_VERB_EntHasFld->Alias(), Field("Order Date"), nullptr, 1, 1);
    ASSERT_NE(pOther, nullptr);
    // The level is set before the update, so the group model receives the triple on that level too
    // and both sides can be checked alike. After the update its status is blank, hence the "" in
    // the second step.
    pOther->SetLevelSur(pProduction->iGetId());
    UpdateAll(*pWin);

    JnWinObjectDiff::Show(pLine);
    std::vector<JnWinObjectDiff*> wins = DiffWindows();
    ASSERT_EQ(wins.size(), 2u);
    struct Step {
        // 0 sends no command, so that step checks the state in which the windows open.
        int iCommand;
        const char* pszStatus; // of the other level's row on both sides, "?" when not listed
    };
    // Each step goes through both windows before the next begins, and the command is sent to each
    // side separately. The last step returns to the local configuration and shows that the extra
    // row goes away again.
    for (const Step& step : {Step{0, "?"}, Step{kCmdShowAllConfigurations, ""}, Step{kCmdShowLocalConfiguration, "?"}})
        for (JnWinObjectDiff* pSide : wins) {
            if (step.iCommand) Command(*pSide, step.iCommand);
            EXPECT_EQ(StatusOf(*pSide, "Order Date"), step.pszStatus)
                << pSide->GetCaption().str() << " " << step.iCommand;
            EXPECT_EQ(StatusOf(*pSide, "Line Number"), "") << "the current level's triples stay";
            Menu* pMenu = pSide->GetMenu();
            MenuInitEvt init(pMenu);
            pSide->MenuInit(init);
            EXPECT_EQ(pMenu->isChecked(kCmdShowAllConfigurations), step.iCommand == kCmdShowAllConfigurations);
            // Exactly one of the two entries is checked at any step; in the first one, with no
            // command sent, it is the local configuration.
            EXPECT_EQ(pMenu->isChecked(kCmdShowLocalConfiguration), step.iCommand != kCmdShowAllConfigurations);
        }
    // The other level's row names it.
    Command(*wins[0], kCmdShowAllConfigurations);
    bool fNamed = false;
    unsigned char record[kJnGridMaxRecord];
    for (int i = 0; i < wins[0]->Grid().GetCount(); ++i) {
        wins[0]->Grid().GetRecord(record, i);
        // Taken as one string of 400 bytes with its NULs, since find searches past them and so
        // sees the columns behind the first. Trim would cut the row at the end of its first
        // column.
        const std::string strRow(reinterpret_cast<const char*>(record) + 4, 400);
        if (strRow.find("Order Date") != std::string::npos && strRow.find("Production") != std::string::npos)
            fNamed = true;
    }
    EXPECT_TRUE(fNamed);
}

TEST_F(DifferencesTest, GroupFilesThatCannotBeReadAreReportedAndWhatWasReadIsShown)
{
    // Not logged in: the object's group model is not loaded.
    m_pApp = MakeApp({Model()});
    // InitInstance without LogInByMenu: the local model is open, so the entity is found, but Show
    // has no group model to compare with.
    ASSERT_TRUE(m_pApp->InitInstance());
    JnWinObjectDiff::Show(Entity("Customer"));
    EXPECT_EQ(iLastMessage(), kMsgGrpMdlNotLoaded);
    EXPECT_TRUE(DiffWindows().empty());
    Stop();

    // A large property file ending in half a header: the dialog shows the headers before it.
    const std::string strLP = ReadFileBytes(GroupModel() + "/lprop.dat");
    // Guards the substr below, which needs at least 30 bytes to copy.
    ASSERT_GT(strLP.size(), 100u);
    WriteFileBytes(GroupModel() + "/lprop.dat", strLP + strLP.substr(0, 30));
    ASSERT_NE(StartAndLogIn(Model()), nullptr);
    JnObj* pCustomer = Entity("Customer");
    JnWinObjectDiff::Show(pCustomer);
    std::vector<JnWinObjectDiff*> wins = DiffWindows();
    ASSERT_EQ(wins.size(), 2u);
    {
        ScriptedUi ui;
        ui.Dialog(kDlgInformation, [&](RyDialogDriver& d) {
            auto rows = ByProperty(ReadInfo(d));
            EXPECT_EQ(rows["Narrative"].first, "");
            d.Press(IDOK);
        });
        // wins[1] is the local side of the pair, as DiffWindows() puts the group side first.
        Command(*wins[1], kCmdLargePropertiesDiff);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The failure is logged and the dialog still opens, as the empty script queue above shows.
    EXPECT_TRUE(Logged("Failed to retrieve large properties from group model"));

    // A property file that cannot be read: the group side closes with W-GRP-1200.
    for (JnWinObjectDiff* p : wins) p->CloseWindow();
    m_pApp->pkMainFrame->CleanUpWindows();
    // Emptied while the program is running and logged in. The next Show has to go to the file
    // again to notice it, and the local side, which does not depend on that file, stays open
    // alone.
    WriteFileBytes(GroupModel() + "/prop.dat", "");
    JnWinObjectDiff::Show(pCustomer);
    EXPECT_TRUE(Logged("Failed to retrieve triples from group model"));
    wins = DiffWindows();
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_FALSE(wins[0]->fIsGroupSide());
}
} // namespace
