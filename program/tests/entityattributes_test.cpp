// The entity attributes window on the sample: its rows, caption and menu states, drops onto
// its rows, the snapshot rule, the virtual selection and the replacement and seek dialogs,
// and a picture of the order line.
#include "program/tests/sample_fixture.h"

#include "program/expand/expand/jnatrrepl.h"
#include "program/expand/expand/jnvirtualsel.h"
#include "program/expand/expand/jnwinentatr.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rybytes.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/query/jnqryobj.h"
#include "repository/view/jnent.h"
#include "resources/ids/entity.h"
#include "resources/ids/entitywin.h"
#include "resources/ids/ui/entitywin.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/ui/viewwin.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errstore.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
// Takes its own copy and strips blanks and NUL bytes from the end only, so leading spaces survive.
// A cell made up wholly of padding comes back as an empty string.
std::string Trim(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}

// The five text cells of a grid record (widths 60, 60, 15, 60, 60), trimmed, joined by "|".
std::string RecordText(const unsigned char* pRecord)
{
    // The widths fix where each cell starts. With the text beginning at byte 4 of the record, the
    // cells lie at 4, 64, 124, 139 and 199, and the last ends before byte 259. A change to the
    // grid's columns has to be matched here, or the later cells are read from the wrong place.
    const int aiWidths[] = {60, 60, 15, 60, 60};
    std::string str;
    const char* p = reinterpret_cast<const char*>(pRecord + 4);
    for (int i = 0; i < 5; ++i) {
        // The bar goes before each cell but the first, even when the cell is empty, so a record
        // gives at least four bars: a relation without attributes reads "refers to Note||||". A
        // cell may hold a bar of its own, as in "Billing | Client Number", so the text is meant
        // for comparing and not for splitting.
        if (i) str += "|";
        // A cell that fills its whole width may have no terminator. Bounding the length by the
        // width keeps the read from running on into the next cell.
        str += Trim(std::string(p, strnlen(p, static_cast<size_t>(aiWidths[i]))));
        // The step is the cell's fixed width and not the length of its text, since a short text is
        // followed by padding up to the next cell.
        p += aiWidths[i];
    }
    return str;
}

std::vector<std::string> GridRows(JnWinHgrid& grid)
{
    std::vector<std::string> rows;
    for (int i = 0; i < grid.GetCount(); ++i) {
        // A fresh zeroed buffer for each row: bytes that GetRecord leaves alone read as blank and
        // cannot carry over from the row before.
        unsigned char record[kJnGridMaxRecord] = {};
        grid.GetRecord(record, i);
        rows.push_back(RecordText(record));
    }
    return rows;
}

// Shared ground for the tests below. SetUp starts the program on the sample model, a test opens a
// window with Open, acts on it through Command, Drag, GridMouse or the drop calls, and then checks
// both sides: the grid through Rows and the model through Triples. Rows are found by their text
// each time, because an edit can rebuild the grid and move them.
class EntityAttributesTest : public SampleTest, protected ModelObjects {
protected:
    void SetUp() override
    {
        SampleTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // program would be started on a half-made sample.
        if (HasFatalFailure()) return;
        m_pApp = MakeApp({Model()});
        ASSERT_TRUE(m_pApp->InitInstance());
        ASSERT_NE(mdl(), nullptr);
        frame().unbuiltCommands.clear();
        AllowEdits();
        // The sample's owner works on it (the program opens it without a login).
        mdl()->SetCurrentUser(Obj("Order Line")->rsurGetUserSur());
        mdl()->SetAuthority();
    }
    void TearDown() override
    {
        // Some tests end with objects still loaded for a drag. They are flushed first, while the
        // frame that holds them is still there.
        frame().rkGetDragObjects().FlushData();
        m_pApp->ExitInstance();
    }

    // An unchecked cast of the application's main frame, so it may be used only once InitInstance
    // has succeeded.
    JnWinMDI& frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    // The stored, visible triples of the verb on the object.
    static std::vector<JnTriple*> Triples(JnObj* pSource, JnVerb* pVerb)
    {
        // The result follows the order of the source's own list and owns nothing. A triple can
        // itself be the source, which is how the tests walk a replacement: from the relation to
        // its defining triple, from there to the override, and from the override to its qualifier.
        std::vector<JnTriple*> out;
        for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pVerb && p->fIsStored() && p->fIsVisible(0, nullptr)) out.push_back(p);
        return out;
    }
    static JnTriple* RelationTo(JnObj* pEntity, JnVerb* pVerb, JnObj* pTarget)
    {
        // The first match wins, and null means the entity has no stored, visible relation of that
        // verb to the target.
        for (JnTriple* p : Triples(pEntity, pVerb))
            if (p->pobjGetTarget() == pTarget) return p;
        return nullptr;
    }
    static int StoredObjects()
    {
        // Counts the fields, qualifiers, attributes and triples that are stored, each adding 0 or
        // 1. Taken before and after an action, an equal count shows that the action added none of
        // these on balance. Objects of other types, such as entities, are not counted.
        int n = 0;
        for (JnObjType* pType : {pk_TYPE_Field, pk_TYPE_Qualifier, pk_TYPE_Attribute, pk_TYPE_Triple})
            for (JnObj* p : pType->Objects().Elements()) n += p->fIsStored();
        return n;
    }

    JnWinEntAtr* Open(const char* pszEntity)
    {
        auto* pWindow = static_cast<JnWinEntAtr*>(pkCreateWinEntAtr(Obj(pszEntity)));
        if (pWindow) {
            // Drops and mouse events aim at pixels, so the window gets a fixed size and the
            // pending events are run before a test asks where a row lies.
            pWindow->ChangeSize(Dimension(760, 300));
            QApplication::processEvents();
        }
        return pWindow;
    }
    static std::vector<std::string> Rows(JnWinEntAtr* pWindow) { return GridRows(pWindow->Grid()); }
    static int RowOf(JnWinEntAtr* pWindow, const std::string& strField)
    {
        // The bars on both sides make this match a whole cell. "Client Number" does not find the
        // row of "Billing | Client Number", where a space follows the bar, and "Product Code" does
        // not find the Ordered Product row, where it stands in the last cell with no bar after it.
        // The first match is returned, or -1 when there is none.
        std::vector<std::string> rows = Rows(pWindow);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].find("|" + strField + "|") != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    static JnEntAtrDsp* RowAt(JnWinEntAtr* pWindow, int iRow)
    {
        JnEntAtrDsp* p = pWindow->pkGetFirstRow();
        for (int i = 0; p && i < iRow; ++i) p = p->pkNext();
        return p;
    }
    // The point of the window's canvas over the middle of a row.
    static POINT OverRow(JnWinEntAtr* pWindow, int iRow)
    {
        // visualRect answers in the viewport's coordinates, while fCanDrop and fDrop take a point
        // on the window's canvas. Going through global coordinates bridges the two widgets. The
        // point holds only until the rows change, so tests ask for it again after an edit that
        // moves them.
        QTableView* pView = pWindow->Grid().Grid()->View();
        const QRect rect = pView->visualRect(pView->model()->index(iRow, 1));
        const QPoint at = pWindow->CanvasHandle()->mapFromGlobal(pView->viewport()->mapToGlobal(rect.center()));
        return POINT{at.x(), at.y()};
    }
    // Menu states after the menu drops, with the row current.
    static std::map<int, bool> States(JnWinEntAtr* pWindow, int iRow)
    {
        // The row is made current before MenuInit runs, because the states depend on the current
        // row. MenuInit is called directly, so no menu has to be opened on screen.
        pWindow->Grid().ChangeCurrentIndex(iRow);
        MenuInitEvt init(pWindow->GetMenu());
        pWindow->MenuInit(init);
        std::map<int, bool> states;
        for (int iId : {kCmdInspect, kCmdAtrVirtualSelection, kCmdAttributeReplacement, kCmdSeekRedirection})
            states[iId] = pWindow->GetMenu()->isEnabled(iId) != 0;
        return states;
    }
    static void Command(JnWinEntAtr* pWindow, int iId)
    {
        // Goes straight to the handler without asking whether the item is enabled. That lets a
        // test send a command whose item is greyed and see it refused.
        MenuCommandEvt evt(iId, 1);
        pWindow->MenuCommand(evt);
    }
    // A mouse event on the grid's viewport at a point of the window's canvas.
    static void GridMouse(JnWinEntAtr* pWindow, QEvent::Type eType, POINT at)
    {
        // The reverse of OverRow: the canvas point is turned into a global one and then into one
        // on the viewport, which is the widget that receives the mouse in a Qt item view.
        QWidget* pViewport = pWindow->Grid().Grid()->View()->viewport();
        const QPoint global = pWindow->CanvasHandle()->mapToGlobal(QPoint(at.x, at.y));
        // Qt tells the button that caused the event from the buttons held during it. A move is
        // caused by none but has the left one held, a release is caused by the left one and has
        // none held, and a press has the left one in both places. A move without the held button
        // would not look like a drag. sendEvent delivers at once, so the effect can be checked on
        // return.
        QMouseEvent evt(eType, pViewport->mapFromGlobal(global), global,
                        eType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                        eType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pViewport, &evt);
    }
    // The names of the dragged items, kind by kind; items of kind 6 are query objects.
    std::vector<std::string> Dragged()
    {
        // Each entry is the kind, a space and the name, for instance "1 Client Number". The order
        // is that of the frame's list.
        std::vector<std::string> names;
        for (JnDragObject* pKind : frame().rkGetDragObjects())
            for (JnObj* pItem : pKind->rctGetData())
                names.push_back(std::to_string(pKind->iGetType()) + " " +
                                (pKind->iGetType() == 6 ? reinterpret_cast<JnQryObj*>(pItem)->pszGetQryName()
                                                        : pItem->pszGetName()));
        return names;
    }
    void Drag(std::initializer_list<std::pair<int, JnObj*>> items)
    {
        // The load is emptied first, so each call replaces what was being dragged and does not add
        // to it.
        frame().rkGetDragObjects().FlushData();
        for (auto [iKind, pObj] : items) frame().AddDragObject(iKind, pObj);
    }

    // Owned by the fixture. The frame is reached through it, so it has to outlive the flush and
    // ExitInstance in TearDown.
    std::unique_ptr<JnProgramApp> m_pApp;
};
} // namespace

// The last cell holds the base field and is filled only where the attribute is replaced: the key
// Product Code of Product appears in the order line as Ordered Product. The Virtual row shows its
// class because the row above it is a Foreign Key, while Unit Price leaves it blank because
// Product Name above it is Virtual too.
TEST_F(EntityAttributesTest, TheOrderLineShowsItsRelationsWithTheirAttributesClassedAndReplaced)
{
    JnWinEntAtr* pWindow = Open("Order Line");
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetCaption().str(), "Order Line - Entity attributes");
    // A second row of a relation repeats neither the relation nor an unchanged class.
    EXPECT_EQ(Rows(pWindow), (std::vector<std::string>{
                                 "owned by Order||Primary Key|Order Number|",
                                 "refers to Product||Foreign Key|Ordered Product|Product Code",
                                 "||Virtual|Product Name|",
                                 "|||Unit Price|",
                                 "has Quantity||Data|Quantity|",
                                 "known by Line Number||Primary Key|Line Number|",
                             }));
    Menu* pMenu = pWindow->GetMenu();
    for (int iId : {kCmdReportErrors, kCmdShowPrimaryKeys, kCmdShowForeignKeys, kCmdShowData, kCmdShowVirtuals,
                    kCmdShowCalculated})
        EXPECT_TRUE(pMenu->isChecked(iId)) << iId;
    for (int iId : {kCmdShowSharedKeys, kCmdShowRedirectedKeys}) EXPECT_FALSE(pMenu->isChecked(iId)) << iId;
    EXPECT_STREQ(pWindow->pszGetStatusText(), "");
    // A second open raises the same window; nothing opens for no entity.
    EXPECT_EQ(pkCreateWinEntAtr(Obj("Order Line")), pWindow);
    EXPECT_EQ(pkCreateWinEntAtr(nullptr), nullptr);
    EXPECT_EQ(frame().poFindWindowByObj(Obj("Order Line"), 1018), pWindow);

    // An entity the user may not edit says so first.
    Obj("Order Line")->SetPermission(0, 0, 0);
    Command(pWindow, kCmdRefresh);
    // The caption is checked after a refresh, as the permission was changed on the entity behind
    // the open window's back.
    EXPECT_EQ(pWindow->GetCaption().str(), "[ (Read-Only)] Order Line - Entity attributes");
}

TEST_F(EntityAttributesTest, TheFiltersHideTheirClassesButARelationWithoutAttributesAlwaysShows)
{
    // A relation to an entity without a key brings no attributes.
    ASSERT_TRUE(Trp(Obj("Order Line"), pk_VERB_EntRefersEnt, Obj("Note")));
    JnWinEntAtr* pWindow = Open("Order Line");
    ASSERT_NE(pWindow, nullptr);
    EXPECT_NE(std::find(Rows(pWindow).begin(), Rows(pWindow).end(), "refers to Note||||"), Rows(pWindow).end());
    // Without Report errors a filter refills the rows from the same expansion.
    Command(pWindow, kCmdReportErrors);
    // Report errors starts out checked, so the command above has just switched it off. The
    // expansion's address is kept only to be compared, to tell a refill of the rows from a
    // rebuild.
    JnEnt* pExpansion = pWindow->pkGetExpansion();
    // These five filters start out checked, so one command each switches them all off. What
    // remains is the relation that has no attribute to be filtered by.
    for (int iId : {kCmdShowPrimaryKeys, kCmdShowForeignKeys, kCmdShowData, kCmdShowVirtuals, kCmdShowCalculated})
        Command(pWindow, iId);
    EXPECT_EQ(pWindow->pkGetExpansion(), pExpansion);
    EXPECT_EQ(Rows(pWindow), (std::vector<std::string>{"refers to Note||||"}));
    Command(pWindow, kCmdShowData);
    EXPECT_EQ(Rows(pWindow), (std::vector<std::string>{"refers to Note||||", "has Quantity||Data|Quantity|"}));
    // With Report errors checked a refresh builds the expansion anew.
    Command(pWindow, kCmdReportErrors);
    Command(pWindow, kCmdRefresh);
    EXPECT_NE(pWindow->pkGetExpansion(), pExpansion);
}

TEST_F(EntityAttributesTest, TheEditCommandsFollowTheRowsRelationAndClass)
{
    ASSERT_TRUE(Trp(Obj("Order Line"), pk_VERB_EntRefersEnt, Obj("Note")));
    JnWinEntAtr* pWindow = Open("Order Line");
    ASSERT_NE(pWindow, nullptr);
    // One line for each kind of relation, with the states its row should give. Only the relations
    // to other entities, "owned by" and "refers to", allow a selection or a replacement.
    struct Case {
        const char* pszRow;
        bool fInspect, fVirtual, fReplacement, fSeek;
    };
    const Case cases[] = {
        {"Order Number", true, true, true, false},    // owned by
        {"Ordered Product", true, true, true, false}, // refers to, a foreign key that seeks nothing
        {"Quantity", true, false, false, false},      // has
        {"Line Number", true, false, false, false},   // known by
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszRow);
        // States makes the row current before reading the menu, so the cases do not depend on each
        // other or on their order.
        std::map<int, bool> states = States(pWindow, RowOf(pWindow, c.pszRow));
        EXPECT_EQ(states[kCmdInspect], c.fInspect);
        EXPECT_EQ(states[kCmdAtrVirtualSelection], c.fVirtual);
        EXPECT_EQ(states[kCmdAttributeReplacement], c.fReplacement);
        EXPECT_EQ(states[kCmdSeekRedirection], c.fSeek);
    }
    // The row of a relation without attributes: its selection only.
    std::vector<std::string> rows = Rows(pWindow);
    // RowOf looks for a field and this row has none, so the row is found by its whole text.
    const int iNote = static_cast<int>(std::find(rows.begin(), rows.end(), "refers to Note||||") - rows.begin());
    std::map<int, bool> states = States(pWindow, iNote);
    EXPECT_FALSE(states[kCmdInspect]);
    EXPECT_TRUE(states[kCmdAtrVirtualSelection]);
    EXPECT_FALSE(states[kCmdAttributeReplacement]);

    // An inherited relation takes no replacement.
    ASSERT_TRUE(Trp(Obj("Rush Order"), pk_VERB_EntIsEnt, Obj("Order")));
    JnWinEntAtr* pHeir = Open("Rush Order");
    ASSERT_NE(pHeir, nullptr);
    // Customer Number reaches Rush Order only through Order, which makes its relation an inherited
    // one. The selection stays open to it while the replacement is greyed.
    const int iCustomer = RowOf(pHeir, "Customer Number");
    ASSERT_GE(iCustomer, 0) << ::testing::PrintToString(Rows(pHeir));
    states = States(pHeir, iCustomer);
    EXPECT_TRUE(states[kCmdAtrVirtualSelection]);
    EXPECT_FALSE(states[kCmdAttributeReplacement]);
    // Keys and tool bar buttons reach the command past the greyed item: it beeps.
    ScriptedUi ui;
    pHeir->Grid().ChangeCurrentIndex(iCustomer);
    Command(pHeir, kCmdAttributeReplacement);
    EXPECT_EQ(ui.iBeeps, 1);
}

// Follows a replacement through the model. The relation gets a triple naming the base field, that
// triple gets one naming the overriding field, and a qualifier hangs on the override in turn. For
// the first drop this reads: Order refers to Customer, Customer Number, Client Number.
TEST_F(EntityAttributesTest, DropsOntoAForeignKeyWriteItsReplacement)
{
    JnObj* pOrder = Obj("Order");
    JnObj* pCustomerNumber = Obj("Customer Number", pk_TYPE_Field);
    JnObj* pClient = Obj("Client Number", pk_TYPE_Field);
    JnObj* pBilling = Obj("Billing", pk_TYPE_Qualifier);
    // Client Number is made a kind of Customer Number before the window opens. Objects created
    // afterwards can make the window stale, and a stale window refuses drops.
    ASSERT_TRUE(pClient && pBilling && Trp(pClient, pk_VERB_FldIsFld, pCustomerNumber));
    JnTriple* pRelation = RelationTo(pOrder, pk_VERB_EntRefersEnt, Obj("Customer"));
    ASSERT_NE(pRelation, nullptr);
    JnWinEntAtr* pWindow = Open("Order");
    ASSERT_NE(pWindow, nullptr);
    ScriptedUi ui;

    // A field: (relation, attribute field, base field) and (that, overridden by, field).
    Drag({{1, pClient}});
    const POINT overKey = OverRow(pWindow, RowOf(pWindow, "Customer Number"));
    EXPECT_TRUE(pWindow->fCanDrop(overKey));
    EXPECT_EQ(pWindow->fDrop(overKey), 1);
    std::vector<JnTriple*> defining = Triples(pRelation, pk_VERB_TrpAttributeFld);
    ASSERT_EQ(defining.size(), 1u);
    EXPECT_EQ(defining[0]->pobjGetTarget(), pCustomerNumber);
    std::vector<JnTriple*> overrides = Triples(defining[0], pk_VERB_TrpOverriddenAtrFld);
    ASSERT_EQ(overrides.size(), 1u);
    EXPECT_EQ(overrides[0]->pobjGetTarget(), pClient);
    // No refresh is sent between the drop and this check, so an accepted drop has to bring the
    // rows up to date by itself.
    ASSERT_GE(RowOf(pWindow, "Client Number"), 0);
    EXPECT_EQ(Rows(pWindow)[static_cast<size_t>(RowOf(pWindow, "Client Number"))],
              "refers to Customer||Foreign Key|Client Number|Customer Number");

    // The same field again changes nothing.
    const POINT overClient = OverRow(pWindow, RowOf(pWindow, "Client Number"));
    // A return of 0 here means that nothing needed writing and not that the drop was refused: the
    // beep count is still 0 further down. The rows stay where they are, so the same point serves
    // the next drop.
    EXPECT_EQ(pWindow->fDrop(overClient), 0);
    // A qualifier alone keeps the field.
    Drag({{1, pBilling}});
    EXPECT_EQ(pWindow->fDrop(overClient), 1);
    EXPECT_GE(RowOf(pWindow, "Billing | Client Number"), 0) << ::testing::PrintToString(Rows(pWindow));
    // Still one override to the same field: the qualifier was added beneath it, through the verb's
    // own qualifier verb, and no second override was made.
    overrides = Triples(defining[0], pk_VERB_TrpOverriddenAtrFld);
    ASSERT_EQ(overrides.size(), 1u);
    EXPECT_EQ(overrides[0]->pobjGetTarget(), pClient);
    ASSERT_EQ(Triples(overrides[0], pk_VERB_TrpOverriddenAtrFld->Qualifier()).size(), 1u);
    EXPECT_EQ(Triples(overrides[0], pk_VERB_TrpOverriddenAtrFld->Qualifier())[0]->pobjGetTarget(), pBilling);
    EXPECT_EQ(ui.iBeeps, 0);

    // Three objects, or an attribute with a field, are refused with a beep and write nothing.
    JnObj* pAttribute = Obj(std::to_string(pBilling->surGetSurrogate()).c_str(), pk_TYPE_Attribute, pClient);
    ASSERT_NE(pAttribute, nullptr);
    const POINT overQualified = OverRow(pWindow, RowOf(pWindow, "Billing | Client Number"));
    // Counted after the attribute has been made, so that its own creation does not show up as a
    // change.
    const int nObjects = StoredObjects();
    for (auto items : {std::vector<std::pair<int, JnObj*>>{{1, pClient}, {1, pBilling}, {1, pCustomerNumber}},
                       std::vector<std::pair<int, JnObj*>>{{1, pAttribute}, {1, pCustomerNumber}},
                       std::vector<std::pair<int, JnObj*>>{{1, pOrder}}}) {
        // The same steps as Drag, written out because Drag takes an initializer list and the loads
        // here are vectors.
        frame().rkGetDragObjects().FlushData();
        for (auto [iKind, pObj] : items) frame().AddDragObject(iKind, pObj);
        EXPECT_FALSE(pWindow->fCanDrop(overQualified));
        EXPECT_EQ(pWindow->fDrop(overQualified), 0);
    }
    // Three loads, each asked about once and dropped once, give three beeps. One beep per load
    // means that only one of the two calls sounds.
    EXPECT_EQ(ui.iBeeps, 3);
    EXPECT_EQ(StoredObjects(), nObjects);
    // A row of another class takes nothing.
    Drag({{1, pClient}});
    EXPECT_FALSE(pWindow->fCanDrop(OverRow(pWindow, RowOf(pWindow, "Order Number"))));
}

TEST_F(EntityAttributesTest, AnAttributeDropsAsItsFieldUnderTheQualifierItsNameNumbers)
{
    JnObj* pClient = Obj("Client Number", pk_TYPE_Field);
    JnObj* pBilling = Obj("Billing", pk_TYPE_Qualifier);
    // The attribute's name is the qualifier's surrogate in decimal digits: were the surrogate
    // 1234, the attribute would be called "1234". The link to Billing lies in that number, so the
    // name has to be built from the object and cannot be written out as a constant.
    JnObj* pAttribute = Obj(std::to_string(pBilling->surGetSurrogate()).c_str(), pk_TYPE_Attribute, pClient);
    ASSERT_TRUE(pClient && pBilling && pAttribute);
    JnWinEntAtr* pWindow = Open("Order Line");
    ASSERT_NE(pWindow, nullptr);
    ScriptedUi ui;
    Drag({{1, pAttribute}});
    // One dragged object yields both parts of the replacement, the field and its qualifier. The
    // row belongs to an "owned by" relation, which shows that its primary key takes a drop just as
    // a foreign key does.
    EXPECT_EQ(pWindow->fDrop(OverRow(pWindow, RowOf(pWindow, "Order Number"))), 1);
    ASSERT_GE(RowOf(pWindow, "Billing | Client Number"), 0) << ::testing::PrintToString(Rows(pWindow));
    EXPECT_EQ(Rows(pWindow)[static_cast<size_t>(RowOf(pWindow, "Billing | Client Number"))],
              "owned by Order||Primary Key|Billing | Client Number|Order Number");
}

TEST_F(EntityAttributesTest, AStaleWindowRefusesEditsUntilRefreshedAndClosesOnceItsEntityIsGone)
{
    JnWinEntAtr* pWindow = Open("Order Line");
    ASSERT_NE(pWindow, nullptr);
    const int iKey = RowOf(pWindow, "Order Number");
    // The row and its point are worked out while the window is still current. The field made next
    // leaves it stale although no relation of the Order Line uses that field.
    const POINT overKey = OverRow(pWindow, iKey);
    JnObj* pField = Obj("Line Note", pk_TYPE_Field);
    ASSERT_TRUE(pWindow->fIsStale());
    ScriptedUi ui;

    std::map<int, bool> states = States(pWindow, iKey);
    EXPECT_STREQ(pWindow->pszGetStatusText(), "Refresh required");
    for (auto [iId, fEnabled] : states) EXPECT_FALSE(fEnabled) << iId;
    Drag({{1, pField}});
    EXPECT_FALSE(pWindow->fCanDrop(overKey));
    EXPECT_EQ(pWindow->fDrop(overKey), 0);
    // The load is emptied so that the drag below starts with nothing, and the flush keeps the
    // refused drop's field out of it.
    frame().rkGetDragObjects().FlushData();
    // CanDrag works from the frame's down position, which is in screen coordinates, so the canvas
    // point is converted first.
    frame().SetDownPosition(pWindow->ClientToScreen(overKey));
    EXPECT_EQ(pWindow->CanDrag(), 0);
    for (int iId : {kCmdInspect, kCmdAtrVirtualSelection, kCmdAttributeReplacement}) Command(pWindow, iId);
    // One beep for the refused drop and one for each of the three commands make four. Asking with
    // fCanDrop or CanDrag is silent.
    EXPECT_EQ(ui.iBeeps, 4);
    EXPECT_STREQ(pWindow->pszGetStatusText(), "Refresh required");
    // The view toggles still work; F5 builds anew.
    Command(pWindow, kCmdShowData);
    EXPECT_FALSE(pWindow->GetMenu()->isChecked(kCmdShowData));
    Command(pWindow, kCmdRefresh);
    EXPECT_FALSE(pWindow->fIsStale());
    EXPECT_STREQ(pWindow->pszGetStatusText(), "");
    states = States(pWindow, RowOf(pWindow, "Order Number"));
    EXPECT_TRUE(states[kCmdAttributeReplacement]);
    // A current window drags the row's field.
    frame().SetDownPosition(pWindow->ClientToScreen(OverRow(pWindow, RowOf(pWindow, "Order Number"))));
    EXPECT_EQ(pWindow->CanDrag(), 1);
    ASSERT_EQ(frame().rkGetDragObjects().iGetLength(), 1);
    // The grid shows only text, but what is dragged is the field object itself, so the pointers
    // are compared.
    EXPECT_EQ(frame().rkGetDragObjects().PeekHead()->rctGetData().PeekHead(), Obj("Order Number", pk_TYPE_Field));
    frame().rkGetDragObjects().FlushData();

    // Once the entity is gone the next command closes the window.
    Obj("Order Line")->UnStore();
    Command(pWindow, kCmdRefresh);
    EXPECT_TRUE(pWindow->fIsClosed());
    EXPECT_EQ(frame().poFindWindowByObj(nullptr, 1018), nullptr);
}

TEST_F(EntityAttributesTest, PressingOnARowAndMovingDragsItsAttributeAndQualifier)
{
    JnObj* pClient = Obj("Client Number", pk_TYPE_Field);
    JnObj* pBilling = Obj("Billing", pk_TYPE_Qualifier);
    ASSERT_TRUE(pClient && pBilling && Trp(pClient, pk_VERB_FldIsFld, Obj("Customer Number", pk_TYPE_Field)));
    JnWinEntAtr* pWindow = Open("Order");
    ASSERT_NE(pWindow, nullptr);
    ScriptedUi ui;
    // Field and qualifier are dropped together here, which gives a row with two objects to drag in
    // a single step. The drop must leave the window current, or the drag below would be refused.
    Drag({{1, pClient}, {1, pBilling}});
    ASSERT_EQ(pWindow->fDrop(OverRow(pWindow, RowOf(pWindow, "Customer Number"))), 1);
    frame().rkGetDragObjects().FlushData();
    ASSERT_FALSE(pWindow->fIsStale());

    // The drag starts past the threshold, over the window itself, with the row's objects.
    const POINT down = OverRow(pWindow, RowOf(pWindow, "Billing | Client Number"));
    GridMouse(pWindow, QEvent::MouseButtonPress, down);
    // Moving 7 pixels from the press is not yet a drag, while 20 is. The threshold has to lie
    // between the two for this test to hold.
    GridMouse(pWindow, QEvent::MouseMove, POINT{down.x + 7, down.y});
    EXPECT_FALSE(frame().fIsDragging());
    GridMouse(pWindow, QEvent::MouseMove, POINT{down.x + 20, down.y});
    ASSERT_TRUE(frame().fIsDragging());
    EXPECT_EQ(Dragged(), (std::vector<std::string>{"1 Client Number", "1 Billing"}));
    GridMouse(pWindow, QEvent::MouseButtonRelease, POINT{down.x + 20, down.y});
    EXPECT_FALSE(frame().fIsDragging());
    // Letting go ends the drag and also empties the load, so nothing is left over for the next
    // press.
    EXPECT_TRUE(Dragged().empty());

    // Below the last row there is nothing to drag.
    QTableView* pView = pWindow->Grid().Grid()->View();
    const POINT last = OverRow(pWindow, pWindow->Grid().GetCount() - 1);
    // Three row heights under the middle of the last row. The assertions below make sure that this
    // point is inside the viewport and over no row, since otherwise the missing drag would prove
    // nothing.
    const POINT below{last.x, last.y + 3 * pView->rowHeight(0)};
    const QPoint belowAt =
        pView->viewport()->mapFromGlobal(pWindow->CanvasHandle()->mapToGlobal(QPoint(below.x, below.y)));
    ASSERT_TRUE(pView->viewport()->rect().contains(belowAt));
    ASSERT_FALSE(pView->indexAt(belowAt).isValid());
    GridMouse(pWindow, QEvent::MouseButtonPress, below);
    GridMouse(pWindow, QEvent::MouseMove, POINT{below.x + 20, below.y});
    EXPECT_FALSE(frame().fIsDragging());
    EXPECT_TRUE(Dragged().empty());
    GridMouse(pWindow, QEvent::MouseButtonRelease, POINT{below.x + 20, below.y});

    // A click without a move selects its row, and a double click edits the cell.
    const int iDate = RowOf(pWindow, "Order Date");
    // The row must not be current beforehand, or the click could not be seen to select it.
    ASSERT_NE(pWindow->Grid().Row(), iDate);
    const POINT date = OverRow(pWindow, iDate);
    GridMouse(pWindow, QEvent::MouseButtonPress, date);
    GridMouse(pWindow, QEvent::MouseButtonRelease, date);
    EXPECT_EQ(pWindow->Grid().Row(), iDate);
    EXPECT_FALSE(frame().fIsDragging());
    // Qt reports the second press of a double click as a double click event, so the full sequence
    // is press, release, double click, release.
    GridMouse(pWindow, QEvent::MouseButtonDblClick, date);
    GridMouse(pWindow, QEvent::MouseButtonRelease, date);
    // An item view makes its cell editors children of its viewport. OverRow aims at column 1,
    // which holds the relation, so the editor shows "has Order Date" and not the field's name.
    QLineEdit* pEditor = pView->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(pEditor, nullptr);
    EXPECT_TRUE(pEditor->isVisible());
    EXPECT_EQ(pEditor->text().trimmed().toStdString(), "has Order Date");
}

TEST_F(EntityAttributesTest, TheVirtualSelectionWritesOnlyTheDifference)
{
    JnTriple* pRelation = RelationTo(Obj("Order Line"), pk_VERB_EntRefersEnt, Obj("Product"));
    JnWinEntAtr* pWindow = Open("Order Line");
    ASSERT_NE(pWindow, nullptr);
    const int iRow = RowOf(pWindow, "Product Name");
    // Reads the triples anew on each call, so the same lambda serves before and after an edit.
    auto Targets = [&] {
        std::vector<std::string> names;
        for (JnTriple* p : Triples(pRelation, pk_VERB_TrpVirtualFld)) names.push_back(p->pobjGetTarget()->pszGetName());
        return names;
    };
    ScriptedUi ui;
    // The product's key and data fields are offered, the virtual ones checked; OK unchanged
    // writes nothing and the window keeps its rows.
    std::vector<std::string> offered;
    // The script is registered before the command is sent, because the dialog runs inside the
    // command and the script is what presses its buttons. Without a press of OK or Cancel it would
    // have no end.
    ui.Dialog(kDlgVirtualSelection, [&](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlVrtRelationship), RyString("Order Line refers to Product"));
        EXPECT_TRUE(d.isEnabled(IDOK));
        JnWinHgrid& grid = static_cast<JnWinEntAtrVrt*>(d.Dialog())->Grid();
        for (int i = 0; i < grid.GetCount(); ++i) {
            unsigned char record[kJnGridMaxRecord] = {};
            grid.GetRecord(record, i);
            offered.push_back(RecordText(record) + (record[kJnVirtualIncludeAt] ? " +" : ""));
        }
        d.Press(IDOK);
    });
    JnEnt* pExpansion = pWindow->pkGetExpansion();
    pWindow->Grid().ChangeCurrentIndex(iRow);
    Command(pWindow, kCmdAtrVirtualSelection);
    EXPECT_EQ(offered,
              (std::vector<std::string>{"has Product Name||Data|Product Name| +", "has Unit Price||Data|Unit Price| +",
                                        "known by Product Code||Primary Key|Product Code|"}));
    EXPECT_EQ(pWindow->pkGetExpansion(), pExpansion);
    EXPECT_EQ(Targets(), (std::vector<std::string>{"Product Name", "Unit Price"}));

    // The key checked and the price unchecked: one triple comes, one goes.
    ui.Dialog(kDlgVirtualSelection, [&](RyDialogDriver& d) {
        QAbstractItemModel* pModel = static_cast<JnWinEntAtrVrt*>(d.Dialog())->Grid().Grid()->View()->model();
        const int iInclude = pModel->columnCount() - 1;
        // The rows are those listed in the offer above: 0 is Product Name, 1 is Unit Price and 2
        // is Product Code. The include box is the last column, so these two lines check the key
        // and uncheck the price.
        pModel->setData(pModel->index(2, iInclude), Qt::Checked, Qt::CheckStateRole);
        pModel->setData(pModel->index(1, iInclude), Qt::Unchecked, Qt::CheckStateRole);
        d.Press(IDOK);
    });
    pWindow->Grid().ChangeCurrentIndex(iRow);
    Command(pWindow, kCmdAtrVirtualSelection);
    std::vector<std::string> targets = Targets();
    // Sorted because the check is about which fields are selected and not about where the new
    // triple lands in the relation's list.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"Product Code", "Product Name"}));
    // The counterpart of the unchanged OK above: once something is written, the window builds a
    // new expansion.
    EXPECT_NE(pWindow->pkGetExpansion(), pExpansion);
    // The key comes in replaced as the relation replaces it.
    EXPECT_EQ(Rows(pWindow).at(3), "|||Ordered Product|Product Code");
}

TEST_F(EntityAttributesTest, AnInheritedSelectionCannotBeChangedNorItsVirtualsDropped)
{
    ASSERT_TRUE(Trp(Obj("Rush Line"), pk_VERB_EntIsEnt, Obj("Order Line")));
    JnWinEntAtr* pWindow = Open("Rush Line");
    ASSERT_NE(pWindow, nullptr);
    const int iRow = RowOf(pWindow, "Product Name");
    ASSERT_GE(iRow, 0) << ::testing::PrintToString(Rows(pWindow));
    ScriptedUi ui;
    int fStayedOpen = 0;
    ui.Dialog(kDlgVirtualSelection, [&](RyDialogDriver& d) {
        EXPECT_FALSE(d.isEnabled(IDOK));
        // Every virtual unchecked: each inherited one is refused by name, and the dialog stays.
        auto* pDialog = static_cast<JnWinEntAtrVrt*>(d.Dialog());
        QAbstractItemModel* pModel = pDialog->Grid().Grid()->View()->model();
        for (int i = 0; i < pModel->rowCount(); ++i)
            pModel->setData(pModel->index(i, pModel->columnCount() - 1), Qt::Unchecked, Qt::CheckStateRole);
        // The OK button is disabled, so a press would not do. Calling the handler directly shows
        // that it makes its own check and does not lean on the button's state.
        pDialog->OKed();
        fStayedOpen = !d.isEnded();
        // The refused OK leaves the dialog running, so it has to be cancelled for the command that
        // opened it to return.
        d.Press(IDCANCEL);
    });
    // Counts all triples of the type, stored or not, so one that was created and then given up
    // would show as well.
    const int nTriples = static_cast<int>(pk_TYPE_Triple->Objects().Elements().size());
    pWindow->Grid().ChangeCurrentIndex(iRow);
    Command(pWindow, kCmdAtrVirtualSelection);
    EXPECT_TRUE(fStayedOpen);
    EXPECT_EQ(static_cast<int>(pk_TYPE_Triple->Objects().Elements().size()), nTriples);
    EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgVirtualAttributeInherited);
    std::unique_ptr<RyErrMessage> pLast(m_pApp->pkErrStore->GetLast());
    ASSERT_NE(pLast, nullptr);
    EXPECT_NE(
        std::string(pLast->pszGetText()).find("'Unit Price' cannot be dropped because it is included by inheritance"),
        std::string::npos)
        << pLast->pszGetText();
}

TEST_F(EntityAttributesTest, TheReplacementDialogCreatesChangesAndRemovesTheDefinition)
{
    JnTriple* pRelation = RelationTo(Obj("Order"), pk_VERB_EntRefersEnt, Obj("Customer"));
    JnWinEntAtr* pWindow = Open("Order");
    ASSERT_NE(pWindow, nullptr);
    ScriptedUi ui;
    // Runs the dialog on the row of the field with the script's edits.
    auto Run = [&](const char* pszRow, const std::function<void(RyDialogDriver&)>& fnScript) {
        // The script has to be in place before the command opens the dialog. The assertion below
        // leaves only this lambda when the row is missing, so the test itself carries on after it.
        ui.Dialog(kDlgAttributeReplacement, fnScript);
        const int iRow = RowOf(pWindow, pszRow);
        ASSERT_GE(iRow, 0) << pszRow << ::testing::PrintToString(Rows(pWindow));
        pWindow->Grid().ChangeCurrentIndex(iRow);
        Command(pWindow, kCmdAttributeReplacement);
    };
    auto Defining = [&] { return Triples(pRelation, pk_VERB_TrpAttributeFld); };

    // A new field: the definition with its override, the field made on the way.
    Run("Customer Number", [](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlRplRelationship), RyString("Order refers to Customer"));
        EXPECT_EQ(d.Text(kCtlRplType), RyString("Foreign Key"));
        EXPECT_EQ(d.Text(kCtlRplBaseField), RyString("Customer Number"));
        EXPECT_EQ(d.Text(kCtlRplField), RyString(""));
        // Two spaces are typed between the words on purpose. The field that results is checked to
        // be "Client Number" with one, so the dialog evens out the spacing before it looks up or
        // makes the field.
        d.Type(kCtlRplField, "Client  Number");
        d.Press(IDOK);
    });
    ASSERT_EQ(Defining().size(), 1u);
    EXPECT_EQ(Defining()[0]->pobjGetTarget(), Obj("Customer Number", pk_TYPE_Field));
    std::vector<JnTriple*> overrides = Triples(Defining()[0], pk_VERB_TrpOverriddenAtrFld);
    ASSERT_EQ(overrides.size(), 1u);
    EXPECT_STREQ(overrides[0]->pobjGetTarget()->pszGetName(), "Client Number");
    // Kept to tell later whether an edit reuses this very triple or replaces it by another of the
    // same content.
    JnTriple* pOverride = overrides[0];

    // Unchanged edits write nothing and leave the rows.
    JnEnt* pExpansion = pWindow->pkGetExpansion();
    Run("Client Number", [](RyDialogDriver& d) {
        EXPECT_EQ(d.Text(kCtlRplField), RyString("Client Number"));
        d.Press(IDOK);
    });
    EXPECT_EQ(pWindow->pkGetExpansion(), pExpansion);

    // A qualifier without a field is refused; a new qualifier alone replaces only the
    // qualifier's triple.
    Run("Client Number", [this](RyDialogDriver& d) {
        d.Type(kCtlRplQualifier, "Billing");
        d.Type(kCtlRplField, "");
        d.Press(IDOK);
        EXPECT_FALSE(d.isEnded());
        EXPECT_EQ(m_pApp->pkErrStore->GetLastErrorId(), kMsgNoReplacementField);
        // One script covers both attempts: the first OK is refused and leaves the dialog open with
        // the qualifier still typed, so only the field has to be put back.
        d.Type(kCtlRplField, "Client Number");
        d.Press(IDOK);
    });
    // Compares the triple itself and not its text: adding the qualifier must leave the existing
    // override in place.
    EXPECT_EQ(Triples(Defining()[0], pk_VERB_TrpOverriddenAtrFld), std::vector<JnTriple*>{pOverride});
    ASSERT_EQ(Triples(pOverride, pk_VERB_TrpOverriddenAtrFld->Qualifier()).size(), 1u);
    EXPECT_STREQ(Triples(pOverride, pk_VERB_TrpOverriddenAtrFld->Qualifier())[0]->pobjGetTarget()->pszGetName(),
                 "Billing");
    EXPECT_GE(RowOf(pWindow, "Billing | Client Number"), 0);

    // Both edits cleared: the definition goes with all that depends on it.
    Run("Billing | Client Number", [](RyDialogDriver& d) {
        d.Type(kCtlRplQualifier, "");
        d.Type(kCtlRplField, "");
        d.Press(IDOK);
    });
    EXPECT_TRUE(Defining().empty());
    // The removed triple can still be read through the old pointer. Gone means here that it is no
    // longer both stored and visible, which is the same test Triples applies.
    EXPECT_FALSE(pOverride->fIsStored() && pOverride->fIsVisible(0, nullptr));
    EXPECT_GE(RowOf(pWindow, "Customer Number"), 0);
}

TEST_F(EntityAttributesTest, APictureOfTheOrderLine)
{
    JnWinEntAtr* pWindow = Open("Order Line");
    ASSERT_NE(pWindow, nullptr);
    frame().ChangeSize(Dimension(1000, 480));
    WINDOWPLACEMENT wp;
    // The current placement is read first so that only the show state changes when it is written
    // back.
    pWindow->GetPlacement(wp);
    wp.showCmd = SW_SHOWMAXIMIZED;
    pWindow->SetPlacement(wp);
    pWindow->Grid().ChangeCurrentIndex(RowOf(pWindow, "Ordered Product"));
    // The resize and the new selection are carried out through the event queue, so it is run
    // before the window is grabbed. The test checks that the picture is saved and does not compare
    // it with another.
    QApplication::processEvents();
    EXPECT_TRUE(frame().MainWindow()->grab().save(QString::fromStdString(TarnPictureDir() + "/entity-attributes.png")));
}

TEST_F(EntityAttributesTest, TheSeekRedirectionOfAForeignKeyThatSeeksWritesItsOwnVerbs)
{
    JnObj* pProductCode = Obj("Product Code", pk_TYPE_Field);
    JnTriple* pKnown = RelationTo(Obj("Product"), pk_VERB_EntKnownFld, pProductCode);
    // The seek is set on Product's own "known by" relation to its key, before the window opens.
    // This is what enables the command: in the test of the edit commands, the same Ordered Product
    // row has it greyed.
    ASSERT_TRUE(pKnown && Trp(pKnown, pk_VERB_TrpSeekSys, Obj("Next", pk_TYPE_System)));
    JnTriple* pRelation = RelationTo(Obj("Order Line"), pk_VERB_EntRefersEnt, Obj("Product"));
    JnWinEntAtr* pWindow = Open("Order Line");
    ASSERT_NE(pWindow, nullptr);
    const int iRow = RowOf(pWindow, "Ordered Product");
    EXPECT_TRUE(States(pWindow, iRow)[kCmdSeekRedirection]);
    ScriptedUi ui;
    ui.Dialog(kDlgSeekRedirection, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Caption(), RyString("Edit Seek Attribute Redirection"));
        // The base is the attribute as it stands, replaced.
        EXPECT_EQ(d.Text(kCtlRplBaseField), RyString("Ordered Product"));
        EXPECT_TRUE(d.isEnabled(IDOK));
        d.Type(kCtlRplField, "Quantity");
        d.Press(IDOK);
    });
    pWindow->Grid().ChangeCurrentIndex(iRow);
    Command(pWindow, kCmdSeekRedirection);
    // The result has the shape of a replacement but uses verbs of its own: the relation gets a
    // seek triple to Ordered Product, and that triple gets one to Quantity. The target of the
    // first is the replaced field, whereas a replacement names the base field there.
    const std::vector<JnTriple*> seeks = Triples(pRelation, pk_VERB_TrpSeekFld);
    ASSERT_EQ(seeks.size(), 1u);
    EXPECT_STREQ(seeks[0]->pobjGetTarget()->pszGetName(), "Ordered Product");
    const std::vector<JnTriple*> from = Triples(seeks[0], pk_VERB_TrpOverriddenSeekFld);
    ASSERT_EQ(from.size(), 1u);
    EXPECT_STREQ(from[0]->pobjGetTarget()->pszGetName(), "Quantity");
}
