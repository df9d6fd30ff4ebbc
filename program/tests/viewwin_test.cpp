// The view properties window on the bundled sample: its rows and caption, the options
// ribbon writing at once, a stale window that writes nothing, a deleted view, the report.
#include "program/tests/sample_fixture.h"

#include "program/expand/expand/jnvirtualsel.h"
#include "program/expand/view/jnvwjoindlg.h"
#include "program/expand/view/jnvwkeydlg.h"
#include "program/expand/view/jnvwseldlg.h"
#include "program/expand/view/jnwinhribbon.h"
#include "program/expand/view/jnwinvwprp.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rydefault.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/view/jndisplay.h"
#include "repository/view/jnentvw.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/printing.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/ui/viewwin.h"
#include "resources/ids/viewwin.h"
#include "testsupport/commandoutput.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/error/errstore.h"
#include "winbase/utils/stock.h"
#include "winbase/controls/rygridcontrol.h"
#include "winbase/error/jnprinter.h"
#include "winbase/main/jnwinmdibase.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {
// The type's objects are scanned in list order and the first exact, case-sensitive match is
// returned. Null means no object has the name, which the fixture asserts on before it builds
// anything on the result.
JnObj* Named(JnObjType* pType, const char* pszName)
{
    for (JnObj* p : pType->Objects().Elements())
        if (std::strcmp(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

// The opened model's Customer, known by a number, with a name, and its view.
class ViewWindowTest : public OpenedProgramTest {
protected:
    void SetUp() override
    {
        OpenedProgramTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function only. Without this check
        // the lines below would go on with a model that was never opened.
        if (HasFatalFailure()) return;
        JnLocalMdl* pMdl = JnAppLocalMdl();
        ASSERT_NE(pMdl, nullptr);
        JnObj* pCustomer = Named(pk_TYPE_Entity, "Customer");
        ASSERT_NE(pCustomer, nullptr);
        JnObj* pNumber = pMdl->NewObject("Customer Number", pk_TYPE_Field, nullptr);
        JnObj* pName = pMdl->NewObject("Customer Name", pk_TYPE_Field, nullptr);
        // The view is made with Customer as its parent, but it also needs the EntViewVw triple
        // below to tie it to the entity.
        m_pViewObj = pMdl->NewObject("Customer Details", pk_TYPE_View, pCustomer);
        ASSERT_TRUE(pNumber && pName && m_pViewObj);
        // These two relations are what later tests count on: the relation dialog lists "known by
        // Customer Number" and "has Customer Name", and Customer Number is the one key field of a
        // Primary ordering.
        ASSERT_TRUE(pMdl->CreateTriple(pCustomer, pk_VERB_EntKnownFld, pNumber, 1));
        ASSERT_TRUE(pMdl->CreateTriple(pCustomer, pk_VERB_EntHasFld, pName, 1));
        ASSERT_TRUE(pMdl->CreateTriple(pCustomer, pk_VERB_EntViewVw, m_pViewObj, 1));
    }
    JnWinVwPrp* Open()
    {
        // Open gives no window back here, so it is looked up by the view object and the menu id.
        // The cast gives null when there is no such window or it is of another class, hence the
        // null check after each first call. Called again, it finds the window that is already
        // open.
        JnWinVwPrp::Open(m_pViewObj);
        return dynamic_cast<JnWinVwPrp*>(frame().poFindWindowByObj(m_pViewObj, kMenuViewProperties));
    }
    // The target names of the view's own triples of the verb.
    std::vector<std::string> Targets(JnVerb* pVerb)
    {
        // Names come out in triple order, and the tests compare the whole vector. A leftover
        // second triple therefore fails a check just as a missing one does, which is how replacing
        // is told from adding.
        std::vector<std::string> names;
        for (JnTriple* p = m_pViewObj->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->pkGetVerb() == pVerb && p->pobjGetTarget())
                names.push_back(p->pobjGetTarget()->pszGetName());
        return names;
    }
    static void Choose(JnWinVwPrp* pWindow, int iId, const char* pszText)
    {
        ComboBox box(pWindow->pkGetRibbon(), iId);
        // The search wants the whole text as the ribbon shows it, which can differ from the name
        // stored in the model. A text that is not listed gives a negative index; the ASSERT then
        // leaves this helper only, and the calling test goes on.
        const int iAt = box.FindStringExact(pszText);
        ASSERT_GE(iAt, 0) << pszText;
        // The item is chosen through the control's handle, as a user would, so the window's own
        // handler runs. The callers rely on that: they look at the model straight after.
        RyChooseItem(box.Handle(), iAt);
    }
    // Tests take this before and after an action. An equal count shows that nothing at all was
    // written, which is stronger than looking for one particular triple.
    static int ChangeCount() { return JnAppLocalMdl()->ChangeCount(); }
    // Customer's last triple of the verb.
    static JnTriple* CustomerTriple(JnVerb* pVerb)
    {
        JnTriple* pFound = nullptr;
        // There is no break, so a later match overwrites an earlier one. The result is null when
        // Customer has no such triple, and callers assert on it before using the triple as the
        // target of another.
        for (JnTriple* p = Named(pk_TYPE_Entity, "Customer")->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pVerb) pFound = p;
        return pFound;
    }
    // The view of the same name of Company, an heir of Customer, becomes the test's view: it
    // inherits what Customer's view holds.
    void UseHeirView()
    {
        JnLocalMdl* pMdl = JnAppLocalMdl();
        JnObj* pCompany = pMdl->NewObject("Company", pk_TYPE_Entity, nullptr);
        // The EntIsEnt triple makes Company the heir. The view below must also carry the same name
        // as Customer's view, as the inheritance goes from view to view of one name.
        ASSERT_TRUE(pCompany && pMdl->CreateTriple(pCompany, pk_VERB_EntIsEnt, Named(pk_TYPE_Entity, "Customer"), 1));
        // From here on Open and Targets work on the heir's view. Whatever is to be inherited must
        // be put on Customer's view before this call, while the member still points to it.
        m_pViewObj = pMdl->NewObject("Customer Details", pk_TYPE_View, pCompany);
        ASSERT_TRUE(m_pViewObj && pMdl->CreateTriple(pCompany, pk_VERB_EntViewVw, m_pViewObj, 1));
    }
    JnObj* m_pViewObj = nullptr;
};

// The window's menu as it drops.
Menu* InitMenu(JnWinVwPrp* pWindow)
{
    // The enabled states and the status text are brought up to date when the menu drops, so this
    // must run again after each change before isEnabled is read.
    MenuInitEvt evt(pWindow->GetMenu());
    pWindow->MenuInit(evt);
    return pWindow->GetMenu();
}
} // namespace

// The caption is searched for fragments, so the test does not depend on how the view's own name is
// written in front of them.
TEST_F(ViewWindowTest, OpensOnceWithItsCaptionAndTheIncludedAttributes)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    const std::string strCaption = pWindow->GetCaption().c_str();
    EXPECT_NE(strCaption.find(" - View properties"), std::string::npos) << strCaption;
    EXPECT_EQ(strCaption.find("(Read-Only)"), std::string::npos) << strCaption;
    ASSERT_GT(pWindow->pkGetGrid()->GetCount(), 0);
    // Rows form a linked list. Each must stand for something the view holds either as an attribute
    // or as a key; a row for an attribute the view leaves out would fail here.
    for (JnVwAtrDsp* pRow = pWindow->rkGetRows().pkFirst(); pRow; pRow = pRow->pkNext()) {
        JnEntAtr* pAtr = pRow->pkGetAtrDsp()->pkGetAtr();
        EXPECT_TRUE(pWindow->pkGetView()->fIsAtr(pAtr) || pWindow->pkGetView()->fIsKey(pAtr));
    }
    // A second open raises the same window; a view that is not stored opens none.
    const size_t nWindows = frame().rkGetChildWindows().size();
    EXPECT_EQ(Open(), pWindow);
    JnWinVwPrp::Open(nullptr);
    EXPECT_EQ(frame().rkGetChildWindows().size(), nWindows);
    EXPECT_TRUE(pWindow->fIsCurrent());
}

TEST_F(ViewWindowTest, TheRibbonWritesAChoiceAtOnceAndTheSameValueWritesNothing)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    // The wrapper finds the ribbon's control by its id and is used again after the window has
    // rebuilt itself, so the checks below also show that the ribbon's control outlives a rebuild.
    ComboBox contains(pWindow->pkGetRibbon(), kCtlViewContains);
    EXPECT_EQ(contains.GetCount(), 11);
    const int iBefore = ChangeCount();
    Choose(pWindow, kCtlViewContains, "Non-dropped");
    // The ribbon shows "Non-dropped" while the System object in the model is named "Nondropped".
    // The choice is looked up by the first text and checked by the second.
    EXPECT_EQ(Targets(pk_VERB_VwContainsSys), (std::vector<std::string>{"Nondropped"}));
    EXPECT_NE(ChangeCount(), iBefore);
    // The window rebuilt itself: it is current and shows the new value.
    EXPECT_TRUE(pWindow->fIsCurrent());
    EXPECT_STREQ(contains.GetString(contains.GetCurrentIndex()).c_str(), "Non-dropped");
    // The count is taken again because the first choice moved it. Choosing the value already shown
    // must leave this second count alone.
    const int iAfter = ChangeCount();
    Choose(pWindow, kCtlViewContains, "Non-dropped");
    EXPECT_EQ(ChangeCount(), iAfter);
    // A second choice replaces the own triple.
    Choose(pWindow, kCtlViewContains, "Selected");
    EXPECT_EQ(Targets(pk_VERB_VwContainsSys), (std::vector<std::string>{"Selected"}));
}

TEST_F(ViewWindowTest, UnkeyedOrderingLeavesUniquenessEmptyAndDisabled)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    // An unkeyed view has no index that could be unique, so the uniqueness list is emptied and
    // disabled, and both order-by commands go with it.
    Choose(pWindow, kCtlViewOrdering, "Unkeyed");
    ComboBox uniqueness(pWindow->pkGetRibbon(), kCtlViewUniqueness);
    EXPECT_EQ(uniqueness.GetCount(), 0);
    EXPECT_FALSE(uniqueness.isEnabled());
    Menu* pMenu = InitMenu(pWindow);
    EXPECT_FALSE(pMenu->isEnabled(kCmdOrderByField));
    EXPECT_FALSE(pMenu->isEnabled(kCmdOrderByRelation));
    Choose(pWindow, kCtlViewOrdering, "Primary");
    // Going back to a keyed ordering fills the list again. The wrapper made before the change sees
    // the five entries, as it refers to the same control.
    EXPECT_EQ(uniqueness.GetCount(), 5);
}

TEST_F(ViewWindowTest, AChangeRemovesTheOwnTriplesTheNewValueMakesMeaningless)
{
    // One step of the table: the box is set to pszFrom, a triple of pVerb is put on the view, and
    // the box is set to pszTo. fKept tells whether the triple must still be there.
    struct Case {
        int iBox;
        const char* pszFrom;
        const char* pszTo;
        JnVerb* pVerb;
        bool fKept;
    };
    // The order of the rows matters, as all run on one view. The third leaves its key field in
    // place when going from "Selected" to "Selected_real"; the fourth starts from that state and
    // removes it by going to "Primary".
    const Case cases[] = {
        {kCtlViewContains, "Selected", "Real", pk_VERB_VwKeepsFld, false},
        {kCtlViewContains, "Real", "Non-dropped", pk_VERB_VwDropsFld, false},
        {kCtlViewOrdering, "Selected", "Selected_real", pk_VERB_VwKeyFld, true},
        {kCtlViewOrdering, "Selected_real", "Primary", pk_VERB_VwKeyFld, false},
    };
    JnObj* pName = Named(pk_TYPE_Field, "Customer Name");
    for (const Case& c : cases) {
        // From the second round on this raises the window that is already open, so the ribbon
        // still shows the value the round before has left.
        JnWinVwPrp* pWindow = Open();
        ASSERT_NE(pWindow, nullptr);
        Choose(pWindow, c.iBox, c.pszFrom);
        // The fourth case finds the key field the third one kept. Creating it again would put a
        // second triple of the same verb and target on the view.
        if (Targets(c.pVerb).empty()) {
            ASSERT_TRUE(JnAppLocalMdl()->CreateTriple(m_pViewObj, c.pVerb, pName, 1)) << c.pszTo;
        }
        // A triple written straight to the model makes the window stale, and a stale window
        // ignores ribbon choices. Without the refresh the change to pszTo would write nothing and
        // the triple would stay.
        MenuCommandEvt refresh(kCmdRefresh, 0);
        pWindow->Dispatch(refresh);
        Choose(pWindow, c.iBox, c.pszTo);
        EXPECT_EQ(!Targets(c.pVerb).empty(), c.fKept) << c.pszFrom << " to " << c.pszTo;
    }
}

TEST_F(ViewWindowTest, TheEditItemsFollowTheContentsAndTheJoins)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    struct Case {
        const char* pszContains;
        bool fRelations;
        bool fVirtuals;
    };
    // "Real" leaves relations to choose from but no virtual attributes, and "Keys" leaves neither.
    // The two flags are separate because the two menu items follow different rules.
    const Case cases[] = {
        {"Real", true, false},
        {"Non-dropped", true, true},
        {"Selected", true, true},
        {"Keys", false, false},
    };
    for (const Case& c : cases) {
        Choose(pWindow, kCtlViewContains, c.pszContains);
        Menu* pMenu = InitMenu(pWindow);
        // The menu's answer is turned into a bool first, so that it compares with the table's flag
        // whatever non-zero value stands for enabled.
        EXPECT_EQ(pMenu->isEnabled(kCmdRelationSelection) != 0, c.fRelations) << c.pszContains;
        EXPECT_EQ(pMenu->isEnabled(kCmdViewVirtualSelection) != 0, c.fVirtuals) << c.pszContains;
        // The customer's view joins nothing.
        EXPECT_FALSE(pMenu->isEnabled(kCmdJoinsDetails)) << c.pszContains;
    }
}

TEST_F(ViewWindowTest, RefreshOfACurrentWindowRebuildsOnlyWhileErrorsAreReported)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    // Kept only to compare addresses: a rebuild replaces the view object, so the same pointer
    // means no rebuild. It must not be dereferenced once the window has rebuilt.
    JnEntVw* pView = pWindow->pkGetView();
    MenuCommandEvt reportErrors(kCmdReportErrors, 0), refresh(kCmdRefresh, 0);
    // The command is a toggle and reporting starts switched on, so this first dispatch switches it
    // off and the item loses its check mark. The second one below switches it on again.
    pWindow->Dispatch(reportErrors);
    EXPECT_FALSE(pWindow->GetMenu()->isChecked(kCmdReportErrors));
    // The window is current and reports no errors, so there is nothing a rebuild could bring and
    // the old view object stays.
    pWindow->Dispatch(refresh);
    EXPECT_EQ(pWindow->pkGetView(), pView);
    pWindow->Dispatch(reportErrors);
    pWindow->Dispatch(refresh);
    EXPECT_NE(pWindow->pkGetView(), nullptr);
    EXPECT_NE(pWindow->pkGetView(), pView);
}

TEST_F(ViewWindowTest, TheRibbonScalesToTheApplicationFont)
{
    struct Case {
        int iCharHeight;
        double dFactor;
    };
    // Character heights of 10 and 13 pixels measure 8 and 10 points.
    for (const Case& c : {Case{10, 1.0}, Case{13, 1.25}}) {
        // A negative height is the Windows way of asking for a character height instead of a cell
        // height, so 13 gives 10 points and, against the base of 8, the factor 10 / 8 = 1.25.
        Font font("Sans", -c.iCharHeight);
        Font* pOld = AppFont;
        // The global points to a font that lives for one round of the loop only. It is set before
        // the window opens, since the ribbon is scaled as it is built, and put back at the end of
        // the round.
        AppFont = &font;
        JnWinVwPrp* pWindow = Open();
        ASSERT_NE(pWindow, nullptr);
        JnWinHribbon* pRibbon = pWindow->pkGetRibbon();
        // The product is cut to a whole number, not rounded: a fixed height of 90 with the factor
        // 1.25 is 112.5 and must come out as 112.
        EXPECT_EQ(pRibbon->iGetHeight(), static_cast<int>(pRibbon->GetFixedHeight() * c.dFactor)) << c.iCharHeight;
        // Scaled, the bar takes the application font.
        if (c.dFactor != 1.0) {
            EXPECT_EQ(pRibbon->Handle()->font(), font.ToQt());
        }
        // The window has to be gone before the next round. Otherwise Open would raise this one,
        // with its ribbon still scaled for the old font.
        Event close(WM_CLOSE);
        pWindow->Dispatch(close);
        frame().CleanUpWindows();
        AppFont = pOld;
    }
}

TEST_F(ViewWindowTest, AStaleWindowSaysSoWritesNothingAndRefreshMakesItCurrent)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    JnObj* pOther = Named(pk_TYPE_Entity, "Order");
    // The new view belongs to Order and has nothing to do with the one shown. A change elsewhere
    // in the model is enough to make the window stale.
    ASSERT_TRUE(JnAppLocalMdl()->CreateTriple(pOther, pk_VERB_EntViewVw,
                                              JnAppLocalMdl()->NewObject("Extra", pk_TYPE_View, pOther), 1));
    EXPECT_FALSE(pWindow->fIsCurrent());
    // Dropping the menu is also what sets the status text, so this comes before the text is read.
    Menu* pMenu = InitMenu(pWindow);
    EXPECT_STREQ(pWindow->pszGetStatusText(), "Refresh required");
    for (int iId : {kCmdInspect, kCmdRelationSelection, kCmdViewVirtualSelection, kCmdOrderByField, kCmdOrderByRelation,
                    kCmdJoinsDetails})
        EXPECT_FALSE(pMenu->isEnabled(iId)) << iId;
    const int iBefore = ChangeCount();
    // The box still takes the choice, but the window must refuse to write it. The unchanged count
    // and the missing triple show the refusal, and the box is disabled from then on.
    Choose(pWindow, kCtlViewContains, "Selected");
    EXPECT_EQ(ChangeCount(), iBefore);
    EXPECT_TRUE(Targets(pk_VERB_VwContainsSys).empty());
    EXPECT_FALSE(ComboBox(pWindow->pkGetRibbon(), kCtlViewContains).isEnabled());
    // A command that is not Refresh beeps and is refused.
    ScriptedUi ui;
    MenuCommandEvt inspect(kCmdInspect, 0);
    pWindow->Dispatch(inspect);
    EXPECT_EQ(ui.iBeeps, 1);
    MenuCommandEvt refresh(kCmdRefresh, 0);
    pWindow->Dispatch(refresh);
    EXPECT_TRUE(pWindow->fIsCurrent());
    EXPECT_TRUE(ComboBox(pWindow->pkGetRibbon(), kCtlViewContains).isEnabled());
}

// The rows of a selection dialog with their Include bytes, as "<relationship>|<field>|<0 or 1>".
std::vector<std::string> SelectionRows(JnWinVwSelection* pDialog)
{
    std::vector<std::string> rows;
    JnWinHgrid& grid = pDialog->Grid();
    for (int i = 0; i < grid.GetCount(); ++i) {
        // Cleared for each row, so that a cell the grid does not fill reads as empty and not as
        // what the row before has left.
        unsigned char record[kJnGridMaxRecord] = {};
        grid.GetRecord(record, i);
        // Cells are fixed-width pieces of the record. The text is cut at its first zero byte and
        // then loses its trailing blanks. For a cell of blanks only, find_last_not_of gives npos,
        // and npos + 1 wraps to 0, so the result is an empty string.
        auto Cell = [&](int iAt, int iLen) {
            std::string str(reinterpret_cast<char*>(record) + iAt, static_cast<size_t>(iLen));
            str = str.c_str();
            return str.substr(0, str.find_last_not_of(' ') + 1);
        };
        // The relationship starts at byte 4 and the field at 4 + 60 + 60 + 15 = 139. The Include
        // byte is printed as a number, so an included relation without a field reads "has Customer
        // Name||1".
        rows.push_back(Cell(4, 60) + "|" + Cell(4 + 60 + 60 + 15, 60) + "|" +
                       std::to_string(record[kJnVirtualIncludeAt]));
    }
    return rows;
}

int RowOf(const std::vector<std::string>& rows, const std::string& strStart)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].rfind(strStart, 0) == 0) return static_cast<int>(i);
    return -1;
}

void SetInclude(JnWinVwSelection* pDialog, int iRow, int fChecked)
{
    // Include is the last column of the grid, so it is reached by the column count. The check
    // state is set through the model under its own role, and iRow must be a row of the grid.
    QAbstractItemModel* pModel = pDialog->Grid().Grid()->View()->model();
    pModel->setData(pModel->index(iRow, pModel->columnCount() - 1), fChecked ? Qt::Checked : Qt::Unchecked,
                    Qt::CheckStateRole);
}

TEST_F(ViewWindowTest, TheRelationSelectionDropsAndTakesBackARelationOfANondroppedView)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    Choose(pWindow, kCtlViewContains, "Non-dropped");
    ScriptedUi ui;
    std::vector<std::string> rows;
    // The script is registered before the command, because the dialog runs inside Dispatch and is
    // over when that returns. This is also why the lambda may capture the test's locals by
    // reference.
    ui.Dialog(kDlgViewRelationSelection, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<JnWinVwSelection*>(d.Dialog());
        rows = SelectionRows(pDialog);
        SetInclude(pDialog, RowOf(rows, "has Customer Name"), 0);
        d.Press(IDOK);
    });
    MenuCommandEvt relations(kCmdRelationSelection, 0);
    pWindow->Dispatch(relations);
    // Zero pending scripts proves that the dialog really came up. Otherwise the checks in the
    // lambda would be skipped in silence.
    EXPECT_EQ(ui.Pending(), 0);
    // The row order is no part of what is tested. Sorting is left until here, as RowOf in the
    // dialog needs the rows in grid order.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"has Customer Name||1", "known by Customer Number||1"}));
    ASSERT_EQ(Targets(pk_VERB_VwDropsTrp).size(), 1u);
    // The window refreshed: the dropped relation's attribute is no row any more.
    EXPECT_TRUE(pWindow->fIsCurrent());
    // The view started with two attributes, Customer Number and Customer Name; without the second,
    // one row is left.
    EXPECT_EQ(pWindow->pkGetGrid()->GetCount(), 1);

    ui.Dialog(kDlgViewRelationSelection, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<JnWinVwSelection*>(d.Dialog());
        rows = SelectionRows(pDialog);
        SetInclude(pDialog, RowOf(rows, "has Customer Name"), 1);
        d.Press(IDOK);
    });
    pWindow->Dispatch(relations);
    // A dropped relation is still listed, with Include 0. That is what makes it possible to take
    // it back here.
    EXPECT_EQ(rows.at(static_cast<size_t>(RowOf(rows, "has Customer Name"))), "has Customer Name||0");
    EXPECT_TRUE(Targets(pk_VERB_VwDropsTrp).empty());
    // OK without a change writes nothing.
    const int iBefore = ChangeCount();
    ui.Dialog(kDlgViewRelationSelection, [&](RyDialogDriver& d) { d.Press(IDOK); });
    pWindow->Dispatch(relations);
    EXPECT_EQ(ChangeCount(), iBefore);
}

TEST_F(ViewWindowTest, ARelationDroppedByInheritanceCannotBeTakenBack)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // The contents are written on Customer's view by hand and not through the ribbon, as no window
    // is open yet and the heir is to inherit both the contents and the drop.
    JnObj* pNondropped = pMdl->NewObject("Nondropped", pk_TYPE_System, nullptr);
    ASSERT_TRUE(pNondropped && pMdl->CreateTriple(m_pViewObj, pk_VERB_VwContainsSys, pNondropped, 1));
    JnTriple* pHas = CustomerTriple(pk_VERB_EntHasFld);
    // The target of the drop is itself a triple, Customer's relation to the field, and not the
    // field object.
    ASSERT_TRUE(pHas && pMdl->CreateTriple(m_pViewObj, pk_VERB_VwDropsTrp, pHas, 1));
    // The heir's view of the same name inherits the drop.
    ASSERT_NO_FATAL_FAILURE(UseHeirView());
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    ScriptedUi ui;
    int fStayedOpen = 0;
    std::vector<std::string> rows;
    ui.Dialog(kDlgViewRelationSelection, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<JnWinVwSelection*>(d.Dialog());
        rows = SelectionRows(pDialog);
        const int iRow = RowOf(rows, "has Customer Name");
        if (iRow >= 0) SetInclude(pDialog, iRow, 1);
        // OKed is called directly so that the test can see whether the dialog accepted. A refusal
        // leaves it open, and the Cancel that follows is then needed to let Dispatch return.
        pDialog->OKed();
        fStayedOpen = !d.isEnded();
        d.Press(IDCANCEL);
    });
    const int iBefore = ChangeCount();
    MenuCommandEvt relations(kCmdRelationSelection, 0);
    pWindow->Dispatch(relations);
    EXPECT_EQ(ui.Pending(), 0);
    // The row must be listed as dropped to begin with; without this check a missing row would make
    // the refusal meaningless.
    EXPECT_NE(RowOf(rows, "has Customer Name||0"), -1) << ::testing::PrintToString(rows);
    EXPECT_TRUE(fStayedOpen);
    EXPECT_EQ(ChangeCount(), iBefore);
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgViewRelationDroppedByInheritance);
}

TEST_F(ViewWindowTest, TheVirtualSelectionOfANondroppedViewDropsAVirtualAttribute)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pCustomer = Named(pk_TYPE_Entity, "Customer");
    JnObj* pOrder = Named(pk_TYPE_Entity, "Order");
    JnTriple* pRefers = pMdl->CreateTriple(pOrder, pk_VERB_EntRefersEnt, pCustomer, 1);
    ASSERT_NE(pRefers, nullptr);
    // The virtual field hangs on the refers-to triple and not on Order: Customer Name reaches
    // Order through that relation.
    ASSERT_TRUE(pMdl->CreateTriple(pRefers, pk_VERB_TrpVirtualFld, Named(pk_TYPE_Field, "Customer Name"), 1));
    JnObj* pView = pMdl->NewObject("Order Details", pk_TYPE_View, pOrder);
    ASSERT_TRUE(pView && pMdl->CreateTriple(pOrder, pk_VERB_EntViewVw, pView, 1));
    // Open and Targets go by this member, so it is turned to Order's view before the window is
    // opened.
    m_pViewObj = pView;
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    Choose(pWindow, kCtlViewContains, "Non-dropped");
    ScriptedUi ui;
    std::vector<std::string> rows;
    ui.Dialog(kDlgViewVirtualSelection, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<JnWinVwSelection*>(d.Dialog());
        rows = SelectionRows(pDialog);
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) SetInclude(pDialog, i, 0);
        d.Press(IDOK);
    });
    MenuCommandEvt virtuals(kCmdViewVirtualSelection, 0);
    pWindow->Dispatch(virtuals);
    EXPECT_EQ(ui.Pending(), 0);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows, (std::vector<std::string>{"refers to Customer|Customer Name|1"})) << ::testing::PrintToString(rows);
    // For a virtual attribute the drop names the field, under VwDropsFld, where the relation
    // dialog writes VwDropsTrp with a triple as target.
    EXPECT_EQ(Targets(pk_VERB_VwDropsFld), (std::vector<std::string>{"Customer Name"}));
}

// Moves the fixture to a view of Order that shows Customer Name through the refers-to relation.
// Such a view has a join to Customer, which the plain Customer view of the base class has not.
class ViewJoinTest : public ViewWindowTest {
protected:
    void SetUp() override
    {
        ViewWindowTest::SetUp();
        if (HasFatalFailure()) return;
        JnLocalMdl* pMdl = JnAppLocalMdl();
        JnObj* pOrder = Named(pk_TYPE_Entity, "Order");
        JnTriple* pRefers = pMdl->CreateTriple(pOrder, pk_VERB_EntRefersEnt, Named(pk_TYPE_Entity, "Customer"), 1);
        ASSERT_NE(pRefers, nullptr);
        ASSERT_TRUE(pMdl->CreateTriple(pRefers, pk_VERB_TrpVirtualFld, Named(pk_TYPE_Field, "Customer Name"), 1));
        m_pViewObj = pMdl->NewObject("Order Details", pk_TYPE_View, pOrder);
        ASSERT_TRUE(m_pViewObj && pMdl->CreateTriple(pOrder, pk_VERB_EntViewVw, m_pViewObj, 1));
    }
    // Runs the dialog: each row's type and selection cells set as given (null: as they are).
    std::vector<std::string> RunJoins(JnWinVwPrp* pWindow, const char* pszType, const char* pszSet, int fOk = 1)
    {
        ScriptedUi ui;
        std::vector<std::string> types;
        ui.Dialog(kDlgViewJoinDetails, [&](RyDialogDriver& d) {
            auto* pDialog = static_cast<JnWinVwJoinRel*>(d.Dialog());
            QAbstractItemModel* pModel = pDialog->Grid().Grid()->View()->model();
            for (int i = 0; i < pModel->rowCount(); ++i) {
                // The type is read before it is overwritten, so the result tells what the dialog
                // showed on opening. A second run thus reports what the first one has written.
                types.push_back(pModel->index(i, 3).data().toString().trimmed().toStdString());
                if (pszType) pModel->setData(pModel->index(i, 3), pszType, Qt::EditRole);
                if (pszSet) pModel->setData(pModel->index(i, 5), pszSet, Qt::EditRole);
            }
            // OK is tried first. If the dialog refuses it and stays open, fOk picks the button
            // that ends it: a test that expects a refusal passes 0, so that Cancel closes it.
            pDialog->OKed();
            if (!d.isEnded()) d.Press(fOk ? IDOK : IDCANCEL);
        });
        MenuCommandEvt joins(kCmdJoinsDetails, 0);
        pWindow->Dispatch(joins);
        EXPECT_EQ(ui.Pending(), 0);
        return types;
    }
    // The targets of the triples of the verb on the view's join triples.
    std::vector<std::string> JoinTargets(JnVerb* pVerb)
    {
        std::vector<std::string> names;
        // Values of a join are two levels down: the view holds a join triple, and the join triple
        // holds its own triples for type and set. Unstored ones are left out on both levels.
        for (JnTriple* p = m_pViewObj->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->pkGetVerb() == pk_VERB_VwJoinTrp)
                for (JnTriple* q = p->pkGetTriples(); q; q = q->pkNext())
                    if (q->fIsStored() && q->pkGetVerb() == pVerb && q->pobjGetTarget())
                        names.push_back(q->pobjGetTarget()->pszGetName());
        return names;
    }
};

TEST_F(ViewJoinTest, ATypeChangeMakesAnOwnJoinTripleThenReplacesItsType)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    // The joins command is enabled only for a view that joins something, so this is checked before
    // the dialog is asked for.
    ASSERT_GT(pWindow->pkGetView()->rkGetJoinRelations().iGetLength(), 0);
    // Unchanged rows write nothing.
    const int iBefore = ChangeCount();
    const std::vector<std::string> types = RunJoins(pWindow, nullptr, nullptr);
    EXPECT_EQ(ChangeCount(), iBefore);
    ASSERT_EQ(types.size(), 1u);
    RunJoins(pWindow, "Inner", nullptr);
    EXPECT_EQ(JoinTargets(pk_VERB_TrpTypeSys), (std::vector<std::string>{"Inner"}));
    // The result is "Inner", the type on opening, although this run sets "Left". The check after
    // it then finds "Left" alone, so the type was replaced and not added.
    EXPECT_EQ(RunJoins(pWindow, "Left", nullptr), (std::vector<std::string>{"Inner"}));
    EXPECT_EQ(JoinTargets(pk_VERB_TrpTypeSys), (std::vector<std::string>{"Left"}));
}

TEST_F(ViewJoinTest, AnUnknownSetIsReportedAndNothingIsWritten)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    const int iBefore = ChangeCount();
    // The type "Inner" would be valid by itself. As the set in the same row is unknown, neither
    // may be written, which the unchanged count shows.
    RunJoins(pWindow, "Inner", "No Such Set", 0);
    EXPECT_EQ(ChangeCount(), iBefore);
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgTypedObjectDoesNotExist);
    // A set that exists, typed with extra blanks, is found.
    ASSERT_NE(JnAppLocalMdl()->NewObject("Recent", pk_TYPE_Set, Named(pk_TYPE_Entity, "Customer")), nullptr);
    // Creating the set has changed the model and made the window stale, so the joins command would
    // be refused without this refresh.
    MenuCommandEvt refresh(kCmdRefresh, 0);
    pWindow->Dispatch(refresh);
    RunJoins(pWindow, nullptr, "  Customer . Recent ");
    EXPECT_EQ(JoinTargets(pk_VERB_TrpDependingSet), (std::vector<std::string>{"Recent"}));
}

// The values written on the view's triples of the key verb, as "<target>:<value>" for each
// triple of the value verb.
std::vector<std::string> KeyValues(JnObj* pView, JnVerb* pKeyVerb, JnVerb* pValueVerb)
{
    std::vector<std::string> values;
    // Each value hangs on a key triple, so a sequence of 12 on the key Customer Number comes out
    // as "Customer Number:12". A key without a value of this verb adds nothing to the result.
    for (JnTriple* p = pView->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored() && p->pkGetVerb() == pKeyVerb)
            for (JnTriple* q = p->pkGetTriples(); q; q = q->pkNext())
                if (q->fIsStored() && q->pkGetVerb() == pValueVerb && q->pobjGetTarget())
                    values.push_back(std::string(p->pobjGetTarget()->pszGetName()) + ":" +
                                     q->pobjGetTarget()->pszGetName());
    return values;
}

// Runs an order-by dialog: the row's cells set (null: as they are), then OK.
void RunKeys(JnWinVwPrp* pWindow, int iCommand, int iTemplate, int iRow, int fInc, const char* pszSequence,
             const char* pszCollation, std::vector<std::string>* pRows = nullptr, int* pfIncShown = nullptr)
{
    // fInc has three states: -1 leaves the Include cell alone, 0 unchecks it and 1 checks it. With
    // -1 and null texts the dialog is only read and then closed with OK.
    ScriptedUi ui;
    ui.Dialog(iTemplate, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<JnWinVwKeyBase*>(d.Dialog());
        QTableView* pView = pDialog->Grid().Grid()->View();
        QAbstractItemModel* pModel = pView->model();
        // Whether Include can be used at all is told by the visibility of column 5. The model has
        // that column in any case, so the view has to be asked.
        if (pfIncShown) *pfIncShown = !pView->isColumnHidden(5);
        // The null test sits in the loop condition, so no rows are read when the caller wants
        // none. Names are appended, so the caller hands in an empty vector.
        for (int i = 0; pRows && i < pModel->rowCount(); ++i)
            pRows->push_back(pModel->index(i, 4).data().toString().trimmed().toStdString());
        if (fInc >= 0) pModel->setData(pModel->index(iRow, 5), fInc ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        if (pszSequence) pModel->setData(pModel->index(iRow, 6), pszSequence, Qt::EditRole);
        if (pszCollation) pModel->setData(pModel->index(iRow, 7), pszCollation, Qt::EditRole);
        d.Press(IDOK);
    });
    MenuCommandEvt command(iCommand, 0);
    pWindow->Dispatch(command);
    EXPECT_EQ(ui.Pending(), 0);
}

TEST_F(ViewWindowTest, APrimaryViewOrdersItsKeyFieldsBySequenceAndCollation)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    Choose(pWindow, kCtlViewOrdering, "Primary");
    std::vector<std::string> rows;
    // Starts as 1, so the false expected below can only come from the dialog, which hides the
    // Include column in a Primary ordering.
    int fIncShown = 1;
    // "0" and the default collation are no values: nothing is written.
    int iBefore = ChangeCount();
    RunKeys(pWindow, kCmdOrderByField, kDlgViewOrderByField, 0, -1, "0", "Ascending", &rows, &fIncShown);
    EXPECT_EQ(rows, (std::vector<std::string>{"Customer Number"}));
    EXPECT_FALSE(fIncShown);
    EXPECT_EQ(ChangeCount(), iBefore);
    // "1x2" reads 12; Descending is written.
    RunKeys(pWindow, kCmdOrderByField, kDlgViewOrderByField, 0, -1, "1x2", "Descending");
    EXPECT_EQ(KeyValues(m_pViewObj, pk_VERB_VwKeyFld, pk_VERB_TrpPrecedenceNbr),
              (std::vector<std::string>{"Customer Number:12"}));
    EXPECT_EQ(KeyValues(m_pViewObj, pk_VERB_VwKeyFld, pk_VERB_TrpCollatesSys),
              (std::vector<std::string>{"Customer Number:Descending"}));
    // A new sequence on the own key replaces the old one.
    RunKeys(pWindow, kCmdOrderByField, kDlgViewOrderByField, 0, -1, "4", nullptr);
    EXPECT_EQ(KeyValues(m_pViewObj, pk_VERB_VwKeyFld, pk_VERB_TrpPrecedenceNbr),
              (std::vector<std::string>{"Customer Number:4"}));
}

TEST_F(ViewWindowTest, CheckingARelationWithItsSequenceMakesOneRelationKey)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    Choose(pWindow, kCtlViewOrdering, "Selected");
    std::vector<std::string> rows;
    int fIncShown = 0;
    // This run changes nothing. It shows that a "Selected" ordering offers the Include column and
    // lists both of Customer's relations.
    RunKeys(pWindow, kCmdOrderByRelation, kDlgViewOrderByRelation, 0, -1, nullptr, nullptr, &rows, &fIncShown);
    EXPECT_TRUE(fIncShown);
    ASSERT_EQ(rows.size(), 2u);
    RunKeys(pWindow, kCmdOrderByRelation, kDlgViewOrderByRelation, 0, 1, "3", nullptr);
    // A relation key keeps its sequence under a verb of its own, TrpPrecedenceRelNbr, where a
    // field key uses TrpPrecedenceNbr.
    const std::vector<std::string> keys = KeyValues(m_pViewObj, pk_VERB_VwKeyTrp, pk_VERB_TrpPrecedenceRelNbr);
    ASSERT_EQ(keys.size(), 1u);
    // Only the part from the colon on is compared, so the test does not depend on how the target
    // of a relation key is named.
    EXPECT_EQ(keys.front().substr(keys.front().find(':')), ":3");
    // The key triples are counted apart from their values: if Include and the sequence each made a
    // key of their own, the one without a sequence would not show up in KeyValues.
    int nKeys = 0;
    for (JnTriple* p = m_pViewObj->pkGetTriples(); p; p = p->pkNext())
        nKeys += p->fIsStored() && p->pkGetVerb() == pk_VERB_VwKeyTrp;
    EXPECT_EQ(nKeys, 1);
}

TEST_F(ViewWindowTest, UncheckingAFieldKeyedByItsRelationDropsItFromTheRelationKey)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    Choose(pWindow, kCtlViewOrdering, "Selected");
    JnTriple* pKnown = CustomerTriple(pk_VERB_EntKnownFld);
    ASSERT_TRUE(pKnown && JnAppLocalMdl()->CreateTriple(m_pViewObj, pk_VERB_VwKeyTrp, pKnown, 1));
    MenuCommandEvt refresh(kCmdRefresh, 0);
    pWindow->Dispatch(refresh);
    std::vector<std::string> rows;
    // A run that only reads, to learn in which row Customer Number stands, as the following runs
    // address the row by number.
    RunKeys(pWindow, kCmdOrderByField, kDlgViewOrderByField, 0, -1, nullptr, nullptr, &rows);
    const auto it = std::find(rows.begin(), rows.end(), "Customer Number");
    ASSERT_NE(it, rows.end()) << ::testing::PrintToString(rows);
    const int iRow = static_cast<int>(it - rows.begin());
    // The field is a key only by way of its relation, so there is no field key to remove.
    // Unchecking writes a TrpDropsRelFld triple on the relation key instead.
    RunKeys(pWindow, kCmdOrderByField, kDlgViewOrderByField, iRow, 0, nullptr, nullptr);
    EXPECT_EQ(KeyValues(m_pViewObj, pk_VERB_VwKeyTrp, pk_VERB_TrpDropsRelFld).size(), 1u);
    EXPECT_TRUE(Targets(pk_VERB_VwKeyFld).empty());
    // Checked again in a "Selected" ordering, the drop goes.
    RunKeys(pWindow, kCmdOrderByField, kDlgViewOrderByField, iRow, 1, nullptr, nullptr);
    // Checking takes the drop away again and makes no field key, because the relation key already
    // covers the field.
    EXPECT_TRUE(KeyValues(m_pViewObj, pk_VERB_VwKeyTrp, pk_VERB_TrpDropsRelFld).empty());
    EXPECT_TRUE(Targets(pk_VERB_VwKeyFld).empty());
}

TEST_F(ViewWindowTest, ARelationKeyTheViewInheritsCannotBeUnchecked)
{
    JnTriple* pKnown = CustomerTriple(pk_VERB_EntKnownFld);
    // The relation key is put on Customer's view, before the heir takes its place, so the heir's
    // view has it by inheritance and holds no triple of its own that unchecking could remove.
    ASSERT_TRUE(pKnown && JnAppLocalMdl()->CreateTriple(m_pViewObj, pk_VERB_VwKeyTrp, pKnown, 1));
    // The heir's view of the same name inherits the relation key.
    ASSERT_NO_FATAL_FAILURE(UseHeirView());
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    Choose(pWindow, kCtlViewOrdering, "Selected");
    ScriptedUi ui;
    int fStayedOpen = 0;
    ui.Dialog(kDlgViewOrderByRelation, [&](RyDialogDriver& d) {
        auto* pDialog = static_cast<JnWinVwKeyBase*>(d.Dialog());
        QAbstractItemModel* pModel = pDialog->Grid().Grid()->View()->model();
        for (int i = 0; i < pModel->rowCount(); ++i)
            pModel->setData(pModel->index(i, 5), Qt::Unchecked, Qt::CheckStateRole);
        // As the dialog must refuse, OK is tried directly and the state is read before Cancel ends
        // it. The change count is taken after the ordering was chosen, so only the dialog's own
        // writes would show.
        pDialog->OKed();
        fStayedOpen = !d.isEnded();
        d.Press(IDCANCEL);
    });
    const int iBefore = ChangeCount();
    MenuCommandEvt command(kCmdOrderByRelation, 0);
    pWindow->Dispatch(command);
    EXPECT_EQ(ui.Pending(), 0);
    EXPECT_TRUE(fStayedOpen);
    EXPECT_EQ(ChangeCount(), iBefore);
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgViewKeyIncludedByInheritance);
}

TEST_F(ViewWindowTest, ACommandAfterTheViewWasDeletedClosesTheWindow)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    JnDeleteBucket bucket;
    bucket.AddObject(m_pViewObj);
    MenuCommandEvt refresh(kCmdRefresh, 0);
    // Refresh is the one command a stale window accepts, but with the view gone there is nothing
    // to rebuild, so the window closes itself.
    pWindow->Dispatch(refresh);
    EXPECT_TRUE(pWindow->fIsClosed());
    EXPECT_EQ(frame().poFindWindowByObj(m_pViewObj, kMenuViewProperties), nullptr);
}

TEST_F(ViewWindowTest, TheReportPrintsTheOptionsHeadingsAndFlagsOfTheRows)
{
    JnWinVwPrp* pWindow = Open();
    ASSERT_NE(pWindow, nullptr);
    const std::string strPdf = m_dir.File("view.pdf");
    frame().pkPrinter()->SetDevice(("PDF,pdf," + strPdf).c_str(), 9, DMORIENT_PORTRAIT);
    // Prints once and returns the text of the PDF. The options dialog comes up within PrintView,
    // so its script is set up first, and each call has its own script. Button 1 is IDOK.
    auto Print = [&](int fShowOptions) {
        ScriptedUi ui;
        ui.Dialog(kDlgViewPageOptions, [fShowOptions](RyDialogDriver& d) {
            d.Check(kCtlViewShowOptions, fShowOptions);
            d.Press(1);
        });
        pWindow->PrintView();
        EXPECT_EQ(ui.Pending(), 0);
        // The layout option keeps the columns apart by blanks, which the row check below depends
        // on. Error output is thrown away, so a missing tool shows up as an empty text, caught by
        // the ASSERT after the first print.
        return TarnCommandOutput("pdftotext -layout '" + strPdf + "' - 2>/dev/null");
    };
    // Stored before printing, as the report reads its tab stops from this default. The list is
    // deliberately short, to see what becomes of it.
    SetDefault("View", "Tabs report", "10, 20");
    const std::string strText = Print(1);
    ASSERT_FALSE(strText.empty()) << "pdftotext gave nothing";
    for (const char* psz : {"Contains", "Index Type", "Index Unique", "Selects", "Selection Type", "Relationship",
                            "Inheritance", "Attribute Type", "Attribute Field", "Precedence", "Collat"})
        EXPECT_NE(strText.find(psz), std::string::npos) << psz << "\n" << strText;
    // An included attribute that is no key: "X" and "0".
    EXPECT_NE(strText.find("Customer Name     X     0"), std::string::npos) << strText;
    // Two numbers print with the default stops and are written back as they were.
    char szTabs[64];
    EXPECT_STREQ(GetDefault("View", "Tabs report", "", szTabs), "10, 20");
    // The second print goes to the same file and replaces the first, so the text read now is that
    // of the report without options.
    const std::string strPlain = Print(0);
    EXPECT_EQ(strPlain.find("Index Type"), std::string::npos) << strPlain;
}

using SampleViewWindowTest = SampleTest;

TEST_F(SampleViewWindowTest, TheSamplesViewOpensForEditingByItsStoredUserAndMakesAPicture)
{
    // Here the test starts the application itself, with the sample model as its argument, and must
    // end it with ExitInstance.
    auto pApp = MakeApp({Model()});
    ASSERT_TRUE(pApp->InitInstance());
    JnObj* pView = Named(pk_TYPE_View, "Order Details");
    ASSERT_NE(pView, nullptr);
    JnWinVwPrp::Open(pView);
    auto* pWindow = dynamic_cast<JnWinVwPrp*>(pApp->pkMainFrame->poFindWindowByObj(pView, kMenuViewProperties));
    ASSERT_NE(pWindow, nullptr);
    // Opened without a login, the model works as DEVELOPER, who owns the view.
    EXPECT_EQ(std::string(pWindow->GetCaption().c_str()), "Order.Order Details - View properties");
    EXPECT_GT(pWindow->pkGetGrid()->GetCount(), 0);
    pWindow->ChangeSize(Dimension(760, 300));
    // Resizing leaves layout and paint events in the queue. They are handled before the grab, so
    // that the picture shows the window at its new size.
    QApplication::processEvents();
    EXPECT_TRUE(pWindow->Handle()->grab().save(QString::fromStdString(TarnPictureDir() + "/view-properties.png")));
    pApp->ExitInstance();
}
