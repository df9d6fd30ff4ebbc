// The object properties window: its rows (verbs once per run, continuations by depth, hidden
// and usage triples, the via and from columns), its settings, its object commands on one and
// on several rows, staleness and a deleted object, the printed report and the details dialog.
#include "program/tests/programfixture.h"

#include "program/expand/expand/jnwinobjprp.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/main/tredit/jntripleeditor.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/objprops.h"
#include "resources/ids/ui/toolbars.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/jnprinter.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {
// A grid row's cells, without their padding.
struct Row {
    std::string strVerb, strTarget;
    // Each flag is one byte of the grid record widened to int, so the tests can compare it with 0
    // and 1.
    int fReal, fVisible;
    std::string strVia, strFrom, strReplacement;
};

// Takes iLength bytes, cuts them at the first NUL and then drops trailing blanks; leading blanks
// stay. A field without a NUL is kept to its full length. For a field of blanks find_last_not_of
// gives npos, which plus 1 wraps to 0, so the result is empty.
std::string Cell(const unsigned char* pRecord, int iAt, int iLength)
{
    std::string str(reinterpret_cast<const char*>(pRecord + iAt), static_cast<size_t>(iLength));
    str = str.substr(0, str.find('\0'));
    return str.substr(0, str.find_last_not_of(' ') + 1);
}

// Base of the window tests. The usual path is Open, then Select, then Init to read the menu states
// or Command to act, then Rows to read what the grid holds now.
class ObjPrpTest : public OpenedProgramTest, protected ModelObjects {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the setup would go on without an opened program. Each derived SetUp repeats the
        // check for the same reason.
        if (HasFatalFailure()) return;
        AllowEdits();
        // The row counts below leave usage triples out, so the setting is fixed here before a
        // window is opened.
        SetDefault("Impact Analysis", "Show Usage Triples", 0);
    }
    static std::string VerbOf(JnTriple* p) { return p->pszGetVerbName(); }
    // The expectation does not stop the test, and a null comes back both for no window and for a
    // window of another class. Callers therefore assert the result before they use it.
    static JnWinObjPrp* Open(JnObj* pObj)
    {
        auto* pWin = dynamic_cast<JnWinObjPrp*>(JnWinObjPrp::pkCreate(pObj));
        EXPECT_NE(pWin, nullptr);
        return pWin;
    }
    static std::vector<Row> Rows(JnWinObjPrp* pWin)
    {
        std::vector<Row> rows;
        // One buffer serves every row. That works because Cell copies its bytes into strings
        // before the next GetRecord overwrites them.
        unsigned char record[kJnGridMaxRecord];
        for (int i = 0; i < pWin->Grid().GetCount(); ++i) {
            pWin->Grid().GetRecord(record, i);
            // The fields lie end to end: verb at 4 for 32 bytes, target at 36 for 64, the flags at
            // 100 and 101, then via, from and replacement at 102, 262 and 422 with 160 each. The
            // last one ends at 582, so a change to one width moves every offset after it.
            rows.push_back({Cell(record, 4, 32), Cell(record, 36, 64), record[100], record[101], Cell(record, 102, 160),
                            Cell(record, 262, 160), Cell(record, 422, 160)});
        }
        return rows;
    }
    // Text for failure messages, one line per row with the two flags side by side: an inherited
    // visible row reads "has | F2 | 01 | Heir is a Base | Base has F2 | ".
    static std::string Dump(const std::vector<Row>& rows)
    {
        std::string str;
        for (const Row& r : rows)
            str += r.strVerb + " | " + r.strTarget + " | " + std::to_string(r.fReal) + std::to_string(r.fVisible) +
                   " | " + r.strVia + " | " + r.strFrom + " | " + r.strReplacement + "\n";
        return str;
    }
    // Gives the first row whose target matches exactly, or -1. With a target that occurs twice,
    // the upper row wins.
    static int Find(const std::vector<Row>& rows, const std::string& strTarget)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].strTarget == strTarget) return static_cast<int>(i);
        return -1;
    }
    // The assertion inside needs a void function; when it fails it leaves this helper but not the
    // calling test.
    static void Select(JnWinObjPrp* pWin, std::vector<int> rows)
    {
        QTableView* pView = pWin->Grid().Grid()->View();
        ASSERT_NE(pView, nullptr);
        // Each call replaces the earlier selection. The loop then adds row by row, since its flags
        // select without clearing.
        pView->clearSelection();
        for (int i : rows)
            pView->selectionModel()->select(pView->model()->index(i, 1),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Hands the command straight to the window without asking whether its menu item is enabled, so
    // a test can also send a greyed command and see how the window answers.
    static void Command(JnWinObjPrp* pWin, int iId)
    {
        MenuCommandEvt evt(iId, 0);
        pWin->MenuCommand(evt);
    }
    // Menu states and the status text are brought up to date by MenuInit, so this has to run again
    // after a change of selection or model before either is read.
    static Menu* Init(JnWinObjPrp* pWin)
    {
        Menu* pMenu = pWin->GetMenu();
        MenuInitEvt evt(pMenu);
        pWin->MenuInit(evt);
        return pMenu;
    }
};
} // namespace

// Order refers to Customer, whose attribute is overridden: a continuation at depth 2; and
// two fields of one verb.
class ObjPrpRowsTest : public ObjPrpTest {
protected:
    void SetUp() override
    {
        ObjPrpTest::SetUp();
        if (HasFatalFailure()) return;
        pOrder = Obj("Order");
        // Each of the next triples has the one before it as its source: pRefers hangs on Order,
        // pAttribute on pRefers and pOverride on pAttribute. That chain gives the depths 0, 1 and
        // 2.
        pRefers = Trp(pOrder, pk_VERB_EntRefersEnt, Obj("Customer"));
        pAttribute = Trp(pRefers, pk_VERB_TrpAttributeFld, Obj("Customer Number", pk_TYPE_Field));
        pOverride = Trp(pAttribute, pk_VERB_TrpOverriddenAtrFld, Obj("Client Number", pk_TYPE_Field));
        pDate = Trp(pOrder, pk_VERB_EntHasFld, Obj("Order Date", pk_TYPE_Field));
        // This triple is not kept, because its row shows no verb to compare: it follows Order Date
        // under the same verb.
        Trp(pOrder, pk_VERB_EntHasFld, Obj("Order Total", pk_TYPE_Field));
    }
    JnObj* pOrder = nullptr;
    JnTriple* pRefers = nullptr;
    JnTriple* pAttribute = nullptr;
    JnTriple* pOverride = nullptr;
    JnTriple* pDate = nullptr;
};

TEST_F(ObjPrpRowsTest, AVerbShowsOnceAndAContinuationByItsDepth)
{
    JnWinObjPrp* pWin = Open(pOrder);
    ASSERT_NE(pWin, nullptr);
    EXPECT_STREQ(pWin->GetCaption(), "Entity: Order - Object properties");
    const std::vector<Row> rows = Rows(pWin);
    // Fatal because the loop below indexes the five expected entries by row number; a sixth row
    // would read past their end.
    ASSERT_EQ(rows.size(), 5u) << Dump(rows);
    // Three dots stand for each level of depth, so depth 1 has "..." and depth 2 has "......"
    // before the verb. The last entry is blank because its verb repeats that of the row above.
    const struct {
        std::string strVerb, strTarget;
    } expected[] = {
        {VerbOf(pRefers), "Customer"},
        {"..." + VerbOf(pAttribute), "Customer Number"},
        {"......" + VerbOf(pOverride), "Client Number"},
        {VerbOf(pDate), "Order Date"},
        {"", "Order Total"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].strVerb, expected[i].strVerb);
        EXPECT_EQ(rows[i].strTarget, expected[i].strTarget);
        EXPECT_EQ(rows[i].fReal, 1);
        EXPECT_EQ(rows[i].fVisible, 1);
        // The three texts are joined, so one comparison shows that all of them are empty.
        EXPECT_EQ(rows[i].strVia + rows[i].strFrom + rows[i].strReplacement, "");
    }
}

TEST_F(ObjPrpRowsTest, TheViewTogglesRefillAtOnceAndAreKeptInOneSectionWhateverItsCase)
{
    JnWinObjPrp* pWin = Open(pOrder);
    ASSERT_NE(pWin, nullptr);
    // The command flips the mark, and continuations start out shown, so this first call turns them
    // off. Five rows less the two continuations leave three.
    Command(pWin, kCmdShowContinuations);
    EXPECT_FALSE(pWin->GetMenu()->isChecked(kCmdShowContinuations));
    const std::vector<Row> rows = Rows(pWin);
    ASSERT_EQ(rows.size(), 3u) << Dump(rows);
    for (const Row& r : rows) EXPECT_EQ(r.strVerb.find("..."), std::string::npos) << r.strVerb;
    // The report's section is spelt "Object Properties": it is the same one.
    EXPECT_EQ(GetDefault("Object Properties", "Show continuations", 1), 0);
    // A window made next starts as the setting says.
    pWin->GetMenu()->CheckItem(kCmdShowContinuations, 1);
    Command(pWin, kCmdShowHiddenProperties);
    // The fallback passed is 0 while 1 is expected, so a section that was not found because of its
    // case would fail here. The check of the continuations above does the same with 1 and 0.
    EXPECT_EQ(GetDefault("OBJECT PROPERTIES", "Show hidden properties", 0), 1);
    // Order has no hidden triples, so the two rows more than before are the continuations. The
    // refill took them from the check mark set just above, with no continuations command in
    // between.
    EXPECT_EQ(Rows(pWin).size(), 5u);
}

TEST_F(ObjPrpRowsTest, OneWindowPerObjectAndNoneForWhatIsNotStored)
{
    JnWinObjPrp* pWin = Open(pOrder);
    EXPECT_EQ(JnWinObjPrp::pkCreate(pOrder), pWin);
    // The casts pick the overload; a bare nullptr would fit both pointer types.
    EXPECT_EQ(JnWinObjPrp::pkCreate(static_cast<JnObj*>(nullptr)), nullptr);
    EXPECT_EQ(JnWinObjPrp::pkCreate(static_cast<JnQryObj*>(nullptr)), nullptr);
    // A real query object leads to the window of its object.
    JnQryObj* pQry = pWin->pkGetQueryObject();
    ASSERT_NE(pQry, nullptr);
    EXPECT_EQ(JnWinObjPrp::pkCreate(pQry), pWin);
    JnObj* pGone = Obj("Gone");
    // The pointer is still passed on after this call: what counts for pkCreate is that the object
    // is no longer stored.
    pGone->UnStore();
    EXPECT_EQ(JnWinObjPrp::pkCreate(pGone), nullptr);
}

TEST_F(ObjPrpRowsTest, UsageTriplesShowOnlyWhileTheSettingSaysAndItsChangeReloads)
{
    JnObj* pFunction = Obj("Load", pk_TYPE_Function);
    Trp(pFunction, pk_VERB_FncUsesMsg, Obj("Oops", pk_TYPE_Message));
    JnWinObjPrp* pWin = Open(pFunction);
    ASSERT_NE(pWin, nullptr);
    EXPECT_EQ(Find(Rows(pWin), "Oops"), -1) << Dump(Rows(pWin));
    SetDefault("Impact Analysis", "Show Usage Triples", 1);
    // The window is already open when the setting changes, so this shows that a refresh reads the
    // setting again and not just the triples.
    Command(pWin, kCmdRefresh);
    EXPECT_NE(Find(Rows(pWin), "Oops"), -1) << Dump(Rows(pWin));
}

// Heir inherits four fields of Base and has the first one itself: the inherited one is hidden.
class ObjPrpInheritanceTest : public ObjPrpTest {
protected:
    void SetUp() override
    {
        ObjPrpTest::SetUp();
        if (HasFatalFailure()) return;
        JnObj* pBase = Obj("Base");
        pHeir = Obj("Heir");
        // The four fields are added in sequence so that F2, F3 and F4 form one unbroken run in
        // Heir's window once F1 is hidden.
        for (const char* psz : {"F1", "F2", "F3", "F4"}) Trp(pBase, pk_VERB_EntHasFld, Obj(psz, pk_TYPE_Field));
        Trp(pHeir, pk_VERB_EntIsEnt, pBase);
        Trp(pHeir, pk_VERB_EntHasFld, Obj("F1", pk_TYPE_Field));
        Trp(pHeir, pk_VERB_EntHasFld, Obj("G", pk_TYPE_Field));
    }
    JnObj* pHeir = nullptr;
};

TEST_F(ObjPrpInheritanceTest, InheritedRowsShowTheirOriginAndTheViaAtTheEndsOfItsRun)
{
    JnWinObjPrp* pWin = Open(pHeir);
    ASSERT_NE(pWin, nullptr);
    std::vector<Row> rows = Rows(pWin);
    // A distance of 2 puts exactly one row between F2 and F4. If neither were found, the
    // difference would be 0 and the check would still fail.
    EXPECT_EQ(Find(rows, "F4") - Find(rows, "F2"), 2) << Dump(rows);
    const int iF2 = Find(rows, "F2");
    ASSERT_GE(iF2, 0);
    // The via stands on the first and the last row of the run and is blank between them, hence the
    // empty text for F3. The from column is filled on every row of the run.
    const struct {
        const char* pszTarget;
        const char* pszVia;
    } inherited[] = {{"F2", "Heir is a Base"}, {"F3", ""}, {"F4", "Heir is a Base"}};
    for (const auto& c : inherited) {
        SCOPED_TRACE(c.pszTarget);
        const Row& r = rows[static_cast<size_t>(Find(rows, c.pszTarget))];
        EXPECT_EQ(r.fReal, 0);
        EXPECT_EQ(r.fVisible, 1);
        EXPECT_EQ(r.strVia, c.pszVia);
        EXPECT_EQ(r.strFrom, std::string("Base has ") + c.pszTarget);
    }
    // The row after the run has no via: the own triples.
    EXPECT_EQ(rows[static_cast<size_t>(iF2 + 3)].strVia, "");
    // Hidden triples show with Vis clear: the inherited F1 that the own one hides.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.strTarget == "F1"; }), 1);
    Command(pWin, kCmdShowHiddenProperties);
    rows = Rows(pWin);
    // Two rows now have the target F1. Find returns the upper one, which is the inherited row
    // because the inherited run stands above the own triples.
    const int iHidden = Find(rows, "F1");
    ASSERT_GE(iHidden, 0) << Dump(rows);
    EXPECT_EQ(rows[static_cast<size_t>(iHidden)].fVisible, 0);
    EXPECT_EQ(rows[static_cast<size_t>(iHidden)].fReal, 0);
}

TEST_F(ObjPrpInheritanceTest, FromObjectCommandsActOnTheObjectThePropertyComesFrom)
{
    frame().unbuiltCommands.clear();
    JnWinObjPrp* pWin = Open(pHeir);
    ASSERT_NE(pWin, nullptr);
    std::vector<Row> rows = Rows(pWin);
    const int iOwn = Find(rows, "G");
    // G is Heir's own field, so its from column is empty and the From commands have nothing to act
    // on, while Inspect works on the target.
    Select(pWin, {iOwn});
    Menu* pMenu = Init(pWin);
    EXPECT_TRUE(pMenu->isEnabled(kCmdInspect));
    EXPECT_FALSE(pMenu->isEnabled(kCmdFromInspect));
    EXPECT_FALSE(pMenu->isEnabled(kCmdFromObjectProperties));
    Select(pWin, {Find(rows, "F2")});
    pMenu = Init(pWin);
    EXPECT_TRUE(pMenu->isEnabled(kCmdFromInspect));
    EXPECT_TRUE(pMenu->isEnabled(kCmdFromObjectProperties));
    EXPECT_TRUE(pMenu->isEnabled(kCmdFromInformation));
    // Difference and Generate stay greyed.
    EXPECT_FALSE(pMenu->isEnabled(kCmdFromDifference));
    EXPECT_FALSE(pMenu->isEnabled(kCmdGenerate));
    Command(pWin, kCmdFromObjectProperties);
    // Obj called again with the same name and type yields the field that SetUp made, and the
    // window is looked up by that object together with its kind.
    auto* pField =
        dynamic_cast<JnWinObjPrp*>(frame().poFindWindowByObj(Obj("F2", pk_TYPE_Field), kMenuObjectProperties));
    ASSERT_NE(pField, nullptr);
    EXPECT_STREQ(pField->GetCaption(), "Field: F2 - Object properties");
}

// Order refers to three entities, each with a field of its own.
class ObjPrpCommandsTest : public ObjPrpTest {
protected:
    void SetUp() override
    {
        ObjPrpTest::SetUp();
        if (HasFatalFailure()) return;
        pOrder = Obj("Order");
        for (const char* psz : {"Customer", "Product", "Supplier"}) {
            JnObj* pEntity = Obj(psz);
            targets.push_back(pEntity);
            Trp(pOrder, pk_VERB_EntRefersEnt, pEntity);
            // The field gives each entity a triple of which it is the source. The inspection test
            // finds the entities again in the editor through these triples.
            Trp(pEntity, pk_VERB_EntHasFld, Obj((std::string(psz) + " Name").c_str(), pk_TYPE_Field));
        }
    }
    JnObj* pOrder = nullptr;
    std::vector<JnObj*> targets;
};

TEST_F(ObjPrpCommandsTest, ThreeSelectedRowsAreInspectedTogetherAndTheSingleObjectCommandsStayGreyed)
{
    JnWinObjPrp* pWin = Open(pOrder);
    ASSERT_NE(pWin, nullptr);
    Menu* pMenu = Init(pWin);
    // Nothing is selected yet, so even the command that takes several objects is greyed.
    EXPECT_FALSE(pMenu->isEnabled(kCmdInspect));
    Select(pWin, {0, 1, 2});
    pMenu = Init(pWin);
    EXPECT_TRUE(pMenu->isEnabled(kCmdInspect));
    for (int iId : {kCmdEditor, kCmdObjectInformation, kCmdInheritancePath, kCmdObjectPropertiesEditor})
        EXPECT_FALSE(pMenu->isEnabled(iId)) << iId;
    Command(pWin, kCmdInspect);
    // Three objects share this one editor, so it is looked up without an object, and the cast
    // confirms the kind of window found.
    JnTripleEditor* pEditor = dynamic_cast<JnTripleEditor*>(frame().poFindWindowByObj(nullptr, 1030));
    ASSERT_NE(pEditor, nullptr);
    std::vector<JnObj*> sources;
    for (int i = 0; i < pEditor->iGetRowCount(); ++i) sources.push_back(pEditor->pkGetRow(i)->pTriple->pobjGetSource());
    // Each entity must be the source of at least one editor row; further rows and their order do
    // not matter.
    for (JnObj* p : targets) EXPECT_NE(std::find(sources.begin(), sources.end(), p), sources.end());
}

TEST_F(ObjPrpCommandsTest, OneRowEnablesWhatItsTargetAllowsAndTheUnbuiltWindowsStayGreyed)
{
    JnWinObjPrp* pWin = Open(pOrder);
    ASSERT_NE(pWin, nullptr);
    Select(pWin, {0});
    Menu* pMenu = Init(pWin);
    for (int iId : {kCmdEditor, kCmdInspect, kCmdObjectInformation, kCmdInheritancePath, kCmdObjectPropertiesEditor,
                    kCmdNarrative, kCmdDependencies, kCmdAddToList, kCmdDetails})
        EXPECT_TRUE(pMenu->isEnabled(iId)) << iId;
    // The selected row is Order's own triple with no origin, which is why the From command is
    // greyed here along with the other two.
    for (int iId : {kCmdDifference, kCmdGenerate, kCmdFromInspect}) EXPECT_FALSE(pMenu->isEnabled(iId)) << iId;
    // The pop-up menu carries the same commands.
    Menu* pPopUp = pWin->pkGetPopUpMenu()->GetSubMenu(0);
    ASSERT_NE(pPopUp, nullptr);
    // Init covers the window's own menu; the pop-up is a separate menu and needs its own event
    // before its states can be read.
    MenuInitEvt evt(pPopUp);
    pWin->MenuInit(evt);
    EXPECT_TRUE(pPopUp->isEnabled(kCmdShowPropertyDetails));
    EXPECT_TRUE(pPopUp->isEnabled(kCmdObjectPropertiesEditor));
    EXPECT_FALSE(pPopUp->isEnabled(kCmdFromEditor));
}

TEST_F(ObjPrpCommandsTest, AStaleWindowRefusesAllButRefreshAndTheTogglesAndADeletedObjectClosesIt)
{
    JnWinObjPrp* pWin = Open(pOrder);
    ASSERT_NE(pWin, nullptr);
    Select(pWin, {0});
    // Changing the model after the window was opened makes it stale. The window does not refill by
    // itself, as the missing Order Date row further down shows.
    Trp(pOrder, pk_VERB_EntHasFld, Obj("Order Date", pk_TYPE_Field));
    Menu* pMenu = Init(pWin);
    EXPECT_STREQ(pWin->pszGetStatusText(), "Refresh required");
    EXPECT_FALSE(pMenu->isEnabled(kCmdInspect));
    {
        // Counts the beeps of the refusals. Its scope ends before the refresh, so the count covers
        // the refused actions alone.
        ScriptedUi ui;
        for (int iId : {kCmdInspect, kCmdEditor, kCmdShowPropertyDetails, kCmdFromObjectProperties}) {
            SCOPED_TRACE(iId);
            Command(pWin, iId);
            EXPECT_STREQ(pWin->pszGetStatusText(), "Refresh required");
        }
        // A double click is refused the same way.
        pWin->GridDoubleClick();
        // One beep for each of the four commands and one for the double click.
        EXPECT_EQ(ui.iBeeps, 5);
        EXPECT_EQ(frame().poFindWindowByObj(nullptr, 1030), nullptr);
    }
    EXPECT_EQ(Find(Rows(pWin), "Order Date"), -1);
    Command(pWin, kCmdRefresh);
    EXPECT_NE(Find(Rows(pWin), "Order Date"), -1);
    // The refresh has brought the rows up to date; the menu event is sent again before the status
    // text is read, which must now be empty.
    Init(pWin);
    EXPECT_STREQ(pWin->pszGetStatusText(), "");
    // A toggle of a stale window rebuilds it too.
    Trp(pOrder, pk_VERB_EntHasFld, Obj("Order Total", pk_TYPE_Field));
    Command(pWin, kCmdShowHiddenProperties);
    EXPECT_NE(Find(Rows(pWin), "Order Total"), -1);
    // With its object gone from the model, the window cannot rebuild itself, so the next toggle
    // closes it. The pointer is still used afterwards to ask whether it is closed.
    pOrder->UnStore();
    Command(pWin, kCmdShowContinuations);
    EXPECT_TRUE(pWin->fIsClosed());
}

// ---- the report and the details ----

class ObjPrpPrintTest : public ObjPrpInheritanceTest {
protected:
    void SetUp() override
    {
        ObjPrpInheritanceTest::SetUp();
        if (HasFatalFailure()) return;
        // The path has to be set before the device, whose description contains it, and Print reads
        // the report back from the same path.
        strPdf = m_dir.File("properties.pdf");
        frame().pkPrinter()->SetDevice(("PDF,pdf," + strPdf).c_str(), 9, DMORIENT_PORTRAIT);
    }
    // Prints Heir's window to the PDF and returns its text. The layout option keeps columns apart,
    // so the tests can search for the gap between two marks. The result is empty without a window,
    // and also when pdftotext fails, because its error output is dropped.
    std::string Print()
    {
        JnWinObjPrp* pWin = Open(pHeir);
        if (!pWin) return "";
        pWin->PrintView();
        return TarnCommandOutput("pdftotext -layout '" + strPdf + "' - 2>/dev/null");
    }
    std::string strPdf;
};

TEST_F(ObjPrpPrintTest, TheReportHasItsTitleTheSevenHeadingsAndMarksRealAndVisible)
{
    const std::string strText = Print();
    ASSERT_FALSE(strText.empty()) << "pdftotext gave nothing";
    EXPECT_NE(strText.find("Entity: Heir"), std::string::npos) << strText;
    // Each search starts where the previous heading was found, so the headings must appear in this
    // order and not merely somewhere in the text.
    size_t iAt = 0;
    for (const char* psz : {"Verb", "Target", "Real", "Vis", "Via", "From", "Replacement"}) {
        SCOPED_TRACE(psz);
        const size_t i = strText.find(psz, iAt);
        ASSERT_NE(i, std::string::npos) << strText;
        iAt = i;
    }
    // An inherited row: not real, visible; an own row: both.
    EXPECT_NE(strText.find("0      X"), std::string::npos) << strText;
    EXPECT_NE(strText.find("X      X"), std::string::npos) << strText;
    EXPECT_NE(strText.find("Base has F2"), std::string::npos) << strText;
}

TEST_F(ObjPrpPrintTest, TabStopsThatAreNotSixNumbersPrintAsTheDefaultAndTheDefaultIsKept)
{
    const std::string strDefault = Print();
    char szTabs[64];
    // The fallback is empty, so the six numbers can only come from the stored setting. The text
    // has 24 characters and fits the buffer with its NUL.
    EXPECT_STREQ(GetDefault("Object Properties", "Tabs report", "", szTabs), "25, 60, 70, 80, 120, 160");
    SetDefault("Object Properties", "Tabs report", "10, 20");
    // "10, 20" has two numbers instead of six, so the report must come out exactly as the first
    // one did; the setting is then read again to show that it was replaced.
    EXPECT_EQ(Print(), strDefault);
    EXPECT_STREQ(GetDefault("Object Properties", "Tabs report", "", szTabs), "25, 60, 70, 80, 120, 160");
}

TEST_F(ObjPrpInheritanceTest, ADoubleClickShowsOneDetailsDialogPerSelectedRowInTurn)
{
    JnWinObjPrp* pWin = Open(pHeir);
    ASSERT_NE(pWin, nullptr);
    const std::vector<Row> rows = Rows(pWin);
    const int iF2 = Find(rows, "F2");
    const int iOwn = Find(rows, "G");
    const int iIsA = Find(rows, "Base");
    Select(pWin, {iF2, iIsA, iOwn});
    ScriptedUi ui;
    std::vector<std::string> seen;
    // Queues the answer to one dialog. It runs later, inside GridDoubleClick, when Expect has long
    // returned, so the texts are captured by value; seen outlives the dialogs and is captured by
    // reference.
    auto Expect = [&](const char* pszVerb, const char* pszTarget, const char* pszVia, const char* pszFrom, int fReal) {
        ui.Dialog(kDlgObjectPropDetails, [&seen, pszVerb, pszTarget, pszVia, pszFrom, fReal](RyDialogDriver& d) {
            seen.push_back(pszTarget);
            EXPECT_EQ(std::string(d.Caption()), "Entity: Heir - Object properties");
            EXPECT_EQ(std::string(d.Text(kCtlPropVerb)), pszVerb);
            EXPECT_EQ(std::string(d.Text(kCtlPropTarget)), pszTarget);
            EXPECT_EQ(std::string(d.Text(kCtlPropVia)), pszVia);
            EXPECT_EQ(std::string(d.Text(kCtlPropFrom)), pszFrom);
            EXPECT_EQ(std::string(d.Text(kCtlPropReplacement)), "");
            EXPECT_EQ(d.isChecked(kCtlPropReal), fReal);
            EXPECT_EQ(d.isChecked(kCtlPropVisible), 1);
            // The check boxes only report the row's state and cannot be changed in the dialog.
            EXPECT_FALSE(d.isEnabled(kCtlPropReal));
            // Closing this dialog lets the one for the next selected row come up.
            d.Press(IDOK);
        });
    };
    // In grid order; the via of every row, not only at the start of a run.
    Expect("has", "F2", "Heir is a Base", "Base has F2", 0);
    Expect("is a", "Base", "", "", 1);
    Expect("has", "G", "", "", 1);
    // The answers were queued with F2 before Base, which fits only if the grid has them in that
    // order, so this is settled before the dialogs run.
    ASSERT_LT(iF2, iIsA);
    pWin->GridDoubleClick();
    // An answer left over would mean that fewer than three dialogs were shown.
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"F2", "Base", "G"}));
}
