// The object browser's commands and drops on a model of its own: re-scoping (the check, the
// question, the owning triples, Unscope), drops on the pattern band and on list folders, the
// list members' statuses with their check marks, the favourites list, the add-ins, and the
// designers refreshed after a delete.
#include "program/tests/programfixture.h"

#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnbrowsertools.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/browser/rydependencybrowser.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rybars.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/ryaddins.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "testsupport/scriptedui.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/main/jnwinmdichild.h"
#include "resources/ids/browser.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/depbrowser.h"
#include "resources/ids/ui/lists.h"
#include "resources/ids/ui/mainframe.h"

#include <QAction>
#include <QToolBar>

#include <cstring>
#include <string>
#include <vector>

namespace {
// Drives a real browser window inside a started application, so a test covers the same dispatch,
// flag and drop code that a user's action reaches. Objects and triples are made straight in the
// model through the helpers, and results are read back from the model's triples and scope chains
// as well as from the window.
class BrowserCommandsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_pApp = MakeApp();
        // A fatal failure here leaves SetUp before a model exists, so m_pMdl stays null; gtest
        // then skips the test body but still runs TearDown.
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pMdl = MakeNewModel();
        ModelObjects::AllowEdits();
    }
    // gtest destroys the fixture after TearDown, so ExitInstance runs while m_pApp still owns the
    // application.
    void TearDown() override { m_pApp->ExitInstance(); }

    JnWinMDI& frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    static JnObj* Obj(const char* pszName, JnObjType* pType, JnObj* pScope = nullptr)
    {
        // The check is an EXPECT because a gtest ASSERT cannot be used in a function that returns
        // a value. A failed creation is recorded under the object's name, and the null goes on to
        // the caller.
        JnObj* p = ModelObjects::Obj(pszName, pType, pScope);
        EXPECT_NE(p, nullptr) << pszName;
        return p;
    }
    // A view of the entity with its owning triple, as the model editor makes one.
    JnObj* View(const char* pszName, JnObj* pEntity)
    {
        JnObj* pView = Obj(pszName, pk_TYPE_View, pEntity);
        // Scope and owning triple are two records of the same relation. The re-scoping tests check
        // both, the first through pobjGetScope and the second through Targets, so a view made
        // without this triple would have nothing to move.
        ModelObjects::Trp(pEntity, pk_TYPE_Entity->pkGetOwningVerb(pk_TYPE_View), pView);
        return pView;
    }
    // The caller gets a bare pointer. Where a test closes the window it does so with ClosePalette,
    // not with delete.
    static JnWinObjectBrowser* Open() { return new JnWinObjectBrowser(RyResText(kTxtBrowserCaption)); }
    static void Command(JnWinObjectBrowser& browser, int iId)
    {
        // The init event goes ahead of the command, in the order that opening a menu and picking
        // an item gives, so the browser can bring its menu state up to date before the command
        // arrives.
        MenuInitEvt init(nullptr);
        browser.Dispatch(init);
        MenuCommandEvt evt(iId, 0);
        browser.Dispatch(evt);
    }
    static JnBrowserEntry* Find(JnContainer<JnBoxEntry>& level, const char* pszName)
    {
        // Looks through one level without going deeper and compares names with their case. The
        // first match wins, and null means that no entry has the name, so callers that go on to
        // use the result check it or rely on the objects they made.
        for (JnBoxEntry* p : level)
            if (std::strcmp(p->pszGetName(), pszName) == 0) return static_cast<JnBrowserEntry*>(p);
        return nullptr;
    }
    static void Expand(JnWinObjectBrowser& browser, JnBoxEntry* pEntry)
    {
        // A null entry ends Expand with a fatal failure but does not stop the test that called it,
        // since a gtest ASSERT returns from its own function alone.
        ASSERT_NE(pEntry, nullptr);
        // An entry that can collapse is open already and is left as it is, so expanding twice does
        // no harm.
        if (!pEntry->fCanCollapse()) browser.rkGetBox().Draw(pEntry);
    }
    // The triples from the source with the verb, visible now.
    static std::vector<JnObj*> Targets(JnObj* pSource, JnVerb* pVerb)
    {
        std::vector<JnObj*> out;
        // The order of the triple chain is kept, and the tests compare with ordered vectors: a
        // list that held Customer before Line was dropped on it must give Customer, Line. Triples
        // that are not stored or not visible are passed over, so a relation that was ended does
        // not count.
        for (JnTriple* p = pSource->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->pkGetVerb() == pVerb && p->fIsVisible(0, nullptr))
                out.push_back(p->pobjGetTarget());
        return out;
    }
    static std::vector<JnObj*> Scoped(JnObj* pScope)
    {
        std::vector<JnObj*> out;
        // A link of the chain may hold no object and is skipped. Unlike Targets there is no test
        // for stored or visible here, so an object that has left the scope must really be gone
        // from the chain.
        for (JnObjectChain* p = pScope->pkGetScopedChain(); p; p = p->pkGetNext())
            if (p->pkGetObj()) out.push_back(p->pkGetObj());
        return out;
    }
    // The point in the middle of an entry's line, in the browser's units.
    static POINT PointOf(JnWinObjectBrowser& browser, JnBoxEntry* pEntry)
    {
        JnWinObjectBrowserBox& box = browser.rkGetBox();
        // The selection rectangle is in the box's own units and the box lies below the header, so
        // the header height is added to y alone. With a rectangle from 40 to 60 and a header of
        // 30, y is 50 + 30 = 80. The entry must be in the tree at the time of the call; after a
        // redraw the point has to be worked out again.
        const RECT rc = box.oGetSelRect(box.GetIndexFromEntry(pEntry));
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 + browser.iGetHeaderHeight()};
    }
    static POINT PatternPoint(JnWinObjectBrowser& browser)
    {
        // A Qt widget's geometry is relative to its parent, so this centre needs no header height
        // added, unlike the point of an entry.
        const QRect r = browser.pkGetPatternBox()->operator->()->Handle()->geometry();
        return POINT{r.center().x(), r.center().y()};
    }
    static void Drag(JnWinObjectBrowser& browser, std::vector<JnObj*> objects)
    {
        // Objects of an earlier drag would otherwise stay in the set and be dropped again. Nothing
        // is moved here: the set is filled with objects of kind 1, and the test then asks fCanDrop
        // or calls fDrop with a point.
        browser.rkGetDragObjects()->FlushData();
        for (JnObj* p : objects) browser.AddDragObject(1, p);
    }

    std::unique_ptr<JnProgramApp> m_pApp;
    // Stays null until SetUp has started the application.
    JnLocalMdl* m_pMdl = nullptr;
};
} // namespace

TEST_F(BrowserCommandsTest, TheReScopeCheckRefusesLoopsWrongTypesAndTakenNames)
{
    JnObj* pCustomer = Obj("Customer", pk_TYPE_Entity);
    JnObj* pOrder = Obj("Order", pk_TYPE_Entity);
    JnObj* pLine = Obj("Line", pk_TYPE_Entity);
    JnObj* pView = View("Details", pCustomer);
    // Differs from the first view in case alone, so that moving the first view to Order has to be
    // refused by a comparison that ignores case.
    View("DETAILS", pOrder);
    JnObj* pFunction = Obj("Print", pk_TYPE_Function, pView);
    // The unscoped twin of the function under the view. It blocks taking the scope away from
    // Print, while Show below has no such twin and may lose its scope.
    Obj("Print", pk_TYPE_Function);
    JnObj* pOther = Obj("Show", pk_TYPE_Function, pView);
    // The rows share one small model and differ in the reason for the answer. Print to no scope
    // gives 0 because an unscoped Print exists, Show to no scope gives 1, and the view to no scope
    // gives 0 because its type must have one.
    struct Row {
        const char* pszCase;
        JnObj* pNewScope;
        JnObj* pObj;
        int iExpected;
    } rows[] = {
        {"its present scope", pCustomer, pView, 0},
        {"itself", pView, pView, 0},
        {"one of its own scoped objects", pFunction, pView, 0},
        {"under a scope of a type that may not scope it", pFunction, pLine, 0},
        {"a name taken under the new scope, in other case", pOrder, pView, 0},
        {"another entity", pLine, pView, 1},
        {"no scope for a type that needs one", nullptr, pView, 0},
        {"no scope where an unscoped object has the name", nullptr, pFunction, 0},
        {"no scope with a free name", nullptr, pOther, 1},
        {"no object", pLine, nullptr, 0},
    };
    // The rows about a missing scope rest on these two facts. If a view could do without a scope,
    // or a function could not, those rows would test something other than what their text says.
    ASSERT_TRUE(pk_TYPE_View->MandatoryScope());
    ASSERT_FALSE(pk_TYPE_Function->MandatoryScope());
    // An EXPECT with the case's text lets the remaining rows run after a failure and names the one
    // that went wrong.
    for (const Row& row : rows) EXPECT_EQ(fCanReScope(row.pNewScope, row.pObj), row.iExpected) << row.pszCase;
}

TEST_F(BrowserCommandsTest, AReScopeMovesTheOwningTripleAndNoMeansNothingChanges)
{
    JnObj* pCustomer = Obj("Customer", pk_TYPE_Entity);
    JnObj* pLine = Obj("Line", pk_TYPE_Entity);
    JnObj* pView = View("Details", pCustomer);
    JnVerb* pOwning = pk_TYPE_Entity->pkGetOwningVerb(pk_TYPE_View);
    ASSERT_NE(pOwning, nullptr);
    JnWinObjectBrowser* pBrowser = Open();
    // Taken after the browser is open, so changes made while opening it cannot hide or imitate one
    // made by the refused re-scope.
    const int iChanges = m_pMdl->ChangeCount();
    {
        ScriptedUi ui;
        // A scripted message gives the part of the text to expect and the button to answer with.
        // The answers are used up as the questions come, so Pending at 0 shows that both questions
        // were really asked.
        ui.Message("Do you want to change the scope of", IDNO);
        EXPECT_FALSE(fReScope(pBrowser, pLine, pView));
        ui.Message("Do you want to change the scope of", IDCANCEL);
        EXPECT_FALSE(fReScope(pBrowser, pLine, pView));
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(pView->pobjGetScope(), pCustomer);
    // An equal count is stricter than an equal scope: a move that was made and then taken back
    // would leave the scope right but could still show here.
    EXPECT_EQ(m_pMdl->ChangeCount(), iChanges);
    EXPECT_EQ(Targets(pCustomer, pOwning), std::vector<JnObj*>{pView});
    {
        ScriptedUi ui;
        // The question is matched in full this time. It names each object with its type and its
        // scope path, so the view reads Customer.Details and an entity just its own name.
        ui.Message("Do you want to change the scope of View: Customer.Details from Entity: Customer to Entity: Line?",
                   IDYES);
        EXPECT_TRUE(fReScope(pBrowser, pLine, pView));
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(pView->pobjGetScope(), pLine);
    // The old scope's owning verb is used again, and the old scope lists the view no more.
    EXPECT_EQ(Targets(pCustomer, pOwning), std::vector<JnObj*>{});
    // The triple must leave one source and appear at the other, with the same owning verb on both
    // sides. Checking the new scope alone would miss a triple left behind at Customer.
    EXPECT_EQ(Targets(pLine, pOwning), std::vector<JnObj*>{pView});
    EXPECT_EQ(Scoped(pCustomer), std::vector<JnObj*>{});
    EXPECT_EQ(Scoped(pLine), std::vector<JnObj*>{pView});
    pBrowser->ClosePalette();
}

TEST_F(BrowserCommandsTest, UnscopeTakesTheScopeAwayOnlyWhereTheTypeAllows)
{
    JnObj* pCustomer = Obj("Customer", pk_TYPE_Entity);
    JnObj* pView = View("Details", pCustomer);
    JnObj* pFunction = Obj("Print", pk_TYPE_Function, pView);
    JnWinObjectBrowser* pBrowser = Open();
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Entity));
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    JnBrowserEntry* pCustomerEntry = Find(box.rkGetTree(), "Customer");
    // The entries of the next level are looked up after their parent has been expanded, so the
    // path to the function is opened step by step: Customer, then Details, then Print.
    Expand(*pBrowser, pCustomerEntry);
    JnBrowserEntry* pViewEntry = Find(pCustomerEntry->rkGetNextLevel(), "Details");
    Expand(*pBrowser, pViewEntry);
    box.SetCurrentSelected(pViewEntry);
    // The flags are worked out for the entry passed in, while the command later acts on the
    // selection, so both are set to the same entry. GetFlags is indexed by command id and holds 1
    // for a command that may run.
    pBrowser->SetFlags(pViewEntry);
    EXPECT_EQ(pBrowser->GetFlags()[kCmdUnscopeObject], 0) << "a view needs its entity";
    JnBrowserEntry* pFunctionEntry = Find(pViewEntry->rkGetNextLevel(), "Print");
    ASSERT_NE(pFunctionEntry, nullptr);
    box.SetCurrentSelected(pFunctionEntry);
    pBrowser->SetFlags(pFunctionEntry);
    EXPECT_EQ(pBrowser->GetFlags()[kCmdUnscopeObject], 1);
    {
        ScriptedUi ui;
        ui.Message("from View: Customer.Details to <none>?", IDYES);
        Command(*pBrowser, kCmdUnscopeObject);
        EXPECT_EQ(ui.Pending(), 0);
    }
    EXPECT_EQ(pFunction->pobjGetScope(), nullptr);
    // The function must also be out of the old scope's chain, not just without a scope of its own.
    EXPECT_EQ(Scoped(pView), std::vector<JnObj*>{});
    pBrowser->ClosePalette();
}

TEST_F(BrowserCommandsTest, DropsOnThePatternBandAnEntryAndAListFolder)
{
    JnObj* pCustomer = Obj("Customer", pk_TYPE_Entity);
    JnObj* pLine = Obj("Line", pk_TYPE_Entity);
    JnObj* pView = View("Details", pCustomer);
    JnObj* pList = Obj("Order Entry", pk_TYPE_List);
    // One member is there before the drops, so the later checks show that a drop adds to the list
    // and does not replace what it holds.
    ModelObjects::Trp(pList, pk_VERB_LstContainsEnt, pCustomer);
    JnObj* pFunction = Obj("Print", pk_TYPE_Function);
    JnObj* pField = Obj("Number", pk_TYPE_Field);
    JnObj* pExtra = Obj("Extra", pk_TYPE_Entity);
    JnWinObjectBrowser* pBrowser = Open();
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Entity));
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    // Lives through the whole test, so its beep count runs on from step to step and is compared by
    // difference, not by value.
    ScriptedUi ui;

    // Two objects on the pattern band become the pattern "A;B".
    Drag(*pBrowser, {pCustomer, pLine});
    EXPECT_TRUE(pBrowser->fCanDrop(PatternPoint(*pBrowser)));
    // The pattern band returns 0 although the drop has worked, and a refused drop returns 0 too.
    // The result therefore cannot tell the two apart, and the pattern's text is what proves the
    // drop.
    EXPECT_EQ(pBrowser->fDrop(PatternPoint(*pBrowser)), 0);
    EXPECT_STREQ(pBrowser->pkGetPatternBox()->operator->()->GetText().c_str(), "Customer;Line");
    // The pattern made by the drop would go on filtering the tree, and the list Order Entry
    // matches neither Customer nor Line. The wildcard brings everything back before the next steps
    // look entries up.
    pBrowser->pkGetPatternBox()->AddPattern("*");
    pBrowser->DrawAll(1);

    // A view dropped on another entity is re-scoped there after the question.
    JnBrowserEntry* pLineEntry = Find(box.rkGetTree(), "Line");
    ASSERT_NE(pLineEntry, nullptr);
    Drag(*pBrowser, {pView});
    EXPECT_TRUE(pBrowser->fCanDrop(PointOf(*pBrowser, pLineEntry)));
    ui.Message("Do you want to change the scope of", IDYES);
    EXPECT_EQ(pBrowser->fDrop(PointOf(*pBrowser, pLineEntry)), 1);
    EXPECT_EQ(pView->pobjGetScope(), pLine);
    // On its present scope it is refused, with a beep.
    pLineEntry = Find(box.rkGetTree(), "Line");
    // The count is taken before both the question and the drop. A difference of one means that
    // asking whether a drop is allowed stays silent and that the refused drop itself makes the
    // sound.
    const int iBeeps = ui.iBeeps;
    EXPECT_FALSE(pBrowser->fCanDrop(PointOf(*pBrowser, pLineEntry)));
    EXPECT_EQ(pBrowser->fDrop(PointOf(*pBrowser, pLineEntry)), 0);
    EXPECT_EQ(ui.iBeeps, iBeeps + 1);

    // Objects dropped on a list's folder become members, the setting off.
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_List));
    JnBrowserEntry* pListEntry = Find(box.rkGetTree(), "Order Entry");
    Expand(*pBrowser, pListEntry);
    // The folder, not the list's own entry, is the drop target here. It is the first entry below
    // the list once that has been expanded.
    JnBoxEntry* pFolder = pListEntry->rkGetNextLevel().PeekHead();
    ASSERT_NE(pFolder, nullptr);
    // Two types in one drag: the entity must be filed under the verb for entities and the function
    // under the one for functions, though both land on the same folder.
    Drag(*pBrowser, {pLine, pFunction});
    EXPECT_TRUE(pBrowser->fCanDrop(PointOf(*pBrowser, pFolder)));
    EXPECT_EQ(pBrowser->fDrop(PointOf(*pBrowser, pFolder)), 1);
    EXPECT_EQ(Targets(pList, pk_VERB_LstContainsEnt), (std::vector<JnObj*>{pCustomer, pLine}));
    EXPECT_EQ(Targets(pList, pk_VERB_LstContainsFnc), std::vector<JnObj*>{pFunction});
    // With the list dialog's setting on, the dialog takes the objects: no triple is made here.
    SetDefault("Impact Analysis", "Invoke dialog when dropping objects into lists", 1);
    // The list and its folder are looked up again after every drop that went through, because
    // entry pointers taken before a change of the tree are not relied on.
    pListEntry = Find(box.rkGetTree(), "Order Entry");
    Expand(*pBrowser, pListEntry);
    pFolder = pListEntry->rkGetNextLevel().PeekHead();
    Drag(*pBrowser, {pExtra});
    // The dialog offers only the list dropped on; its Cancel adds nothing.
    ui.Dialog(kDlgAddToList, [](RyDialogDriver& d) {
        EXPECT_EQ(d.Count(kCtlListTree), 1);
        EXPECT_FALSE(d.isEnabled(kCtlNewList));
        d.Press(IDCANCEL);
    });
    // Returns 1 even though the dialog was cancelled: the result says that the drop was taken up,
    // not that a member was added.
    EXPECT_EQ(pBrowser->fDrop(PointOf(*pBrowser, pFolder)), 1);
    EXPECT_EQ(Targets(pList, pk_VERB_LstContainsEnt), (std::vector<JnObj*>{pCustomer, pLine}));
    SetDefault("Impact Analysis", "Invoke dialog when dropping objects into lists", 0);
    // Another kind of drag, or two kinds at once, is refused.
    pListEntry = Find(box.rkGetTree(), "Order Entry");
    Expand(*pBrowser, pListEntry);
    pFolder = pListEntry->rkGetNextLevel().PeekHead();
    pBrowser->rkGetDragObjects()->FlushData();
    // Drag puts objects in as kind 1, so this one is added by hand to get a set that holds another
    // kind.
    pBrowser->AddDragObject(2, pField);
    EXPECT_FALSE(pBrowser->fCanDrop(PointOf(*pBrowser, pFolder)));
    Drag(*pBrowser, {pField});
    // The set now holds kind 1 and kind 6 together, which is refused as a mixture.
    pBrowser->AddDragObject(6, pField);
    EXPECT_FALSE(pBrowser->fCanDrop(PointOf(*pBrowser, pFolder)));
    pBrowser->rkGetDragObjects()->FlushData();
    EXPECT_EQ(ui.Pending(), 0);
    pBrowser->ClosePalette();
}

TEST_F(BrowserCommandsTest, ListMembersTakeStatusesThatTheMenuChecks)
{
    JnObj* pList = Obj("Release", pk_TYPE_List);
    JnObj* pPrint = Obj("Print", pk_TYPE_Function);
    JnObj* pShow = Obj("Show", pk_TYPE_Function);
    // The membership triple is kept because a status is a triple that hangs on it, not on the list
    // or on the function. The loop below counts the statuses there.
    JnTriple* pPrintMember = ModelObjects::Trp(pList, pk_VERB_LstContainsFnc, pPrint);
    ModelObjects::Trp(pList, pk_VERB_LstContainsFnc, pShow);
    JnWinObjectBrowser* pBrowser = Open();
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_List));
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    // Opens the path from the list to the member afresh on each call, since a command may have
    // rebuilt the tree, and then selects the member and works out its flags. It has to run before
    // a command and again before the check marks are read.
    auto Member = [&](const char* pszName) {
        JnBrowserEntry* pListEntry = Find(box.rkGetTree(), "Release");
        Expand(*pBrowser, pListEntry);
        JnBoxEntry* pFolder = pListEntry->rkGetNextLevel().PeekHead();
        Expand(*pBrowser, pFolder);
        JnBrowserEntry* p = Find(pFolder->rkGetNextLevel(), pszName);
        box.SetCurrentSelected(p);
        pBrowser->SetFlags(p);
        return p;
    };
    auto Status = [&]() -> std::string {
        // Reads the status from the model and not from the window: the list's membership triple
        // for Print, then the status triple on it, then the name of that triple's target. No
        // status gives an empty string.
        JnTriple* pMark = pkJnStatusTriple(pkJnMemberTriple(pList, kJnContentList, pPrint));
        return pMark ? pMark->pobjGetTarget()->pszGetName() : "";
    };
    auto Checked = [&]() {
        Menu* pPopup = pBrowser->rkGetMenu().GetSubMenu(0);
        // The marks are brought up to date for the current selection before they are read. The
        // loop walks the ids from Modified to Complete as one run and collects the checked ones,
        // so two marks at once would show up as two ids.
        pBrowser->CheckItems(pPopup);
        std::vector<int> ids;
        for (int iId = kCmdStatusModified; iId <= kCmdStatusComplete; ++iId)
            if (pPopup->isChecked(iId)) ids.push_back(iId);
        return ids;
    };
    // The status commands need a member; the list itself is none.
    box.SetCurrentSelected(Find(box.rkGetTree(), "Release"));
    pBrowser->SetFlags(Find(box.rkGetTree(), "Release"));
    EXPECT_EQ(pBrowser->GetFlags()[kCmdStatusBuilt], 0);

    // The steps build on each other, as the member keeps its status from one to the next. They
    // remove where there is nothing, set Built, set it again, replace it by Failed_testing, remove
    // that, and then set Completed.
    struct Step {
        int iCommand;
        const char* pszStatus;
        std::vector<int> checked;
    } steps[] = {
        {kCmdRemoveListStatus, "", {}},
        {kCmdStatusBuilt, "Built", {kCmdStatusBuilt}},
        {kCmdStatusBuilt, "Built", {kCmdStatusBuilt}},
        {kCmdStatusFailedTesting, "Failed_testing", {kCmdStatusFailedTesting}},
        {kCmdRemoveListStatus, "", {}},
        {kCmdStatusComplete, "Completed", {kCmdStatusComplete}},
    };
    for (const Step& step : steps) {
        Member("Print");
        EXPECT_EQ(pBrowser->GetFlags()[step.iCommand], 1) << step.iCommand;
        Command(*pBrowser, step.iCommand);
        EXPECT_EQ(Status(), step.pszStatus) << step.iCommand;
        Member("Print");
        EXPECT_EQ(Checked(), step.checked) << step.iCommand;
        int nMarks = 0;
        for (JnTriple* p = pPrintMember->pkGetTriples(); p; p = p->pkNext())
            if (p->fIsStored() && p->fIsVisible(0, nullptr)) ++nMarks;
        // A step without a status has an empty string, whose first character is zero, and so
        // expects no mark; the others expect one. Setting Built twice must therefore not leave two
        // triples.
        EXPECT_EQ(nMarks, step.pszStatus[0] ? 1 : 0) << "one status triple at most";
    }
    // Show was given no status while Print was, so an empty result proves that the marks belong to
    // the selected member and not to the list.
    Member("Show");
    EXPECT_TRUE(Checked().empty());
    Member("Print");
    Command(*pBrowser, kCmdRemoveListObject);
    EXPECT_EQ(Targets(pList, pk_VERB_LstContainsFnc), std::vector<JnObj*>{pShow});
    pBrowser->ClosePalette();
}

TEST_F(BrowserCommandsTest, FavouritesAreMadeOnceAndTakeOnlyTheTypesOfAList)
{
    JnObj* pPrint = Obj("Print", pk_TYPE_Function);
    Obj("Number", pk_TYPE_Field);
    JnWinObjectBrowser* pBrowser = Open();
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    // Choosing the primary type rebuilds what the tree shows, so the object is looked up after
    // that. The lambda returns nothing, which is what allows the ASSERT inside it.
    auto Add = [&](JnObjType* pType, const char* pszName) {
        ASSERT_TRUE(pBrowser->fChoosePrimaryType(pType));
        box.SetCurrentSelected(Find(box.rkGetTree(), pszName));
        pBrowser->SetFlags(Find(box.rkGetTree(), pszName));
        Command(*pBrowser, kCmdAddToFavourites);
    };
    {
        ScriptedUi ui;
        ui.Message("<_FavouriteObjects> List Object does not exist. Creating <_FavouriteObjects> List object.", IDOK);
        Add(pk_TYPE_Function, "Print");
        EXPECT_EQ(ui.Pending(), 0);
    }
    JnObj* pList = pk_TYPE_List->FindObjectByObName("_FavouriteObjects", nullptr, nullptr, -1, 0);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Targets(pList, pk_VERB_LstContainsFnc), std::vector<JnObj*>{pPrint});
    {
        // No message is scripted for the second object: the favourites list exists by now, so it
        // must not be announced or made again.
        ScriptedUi ui;
        Add(pk_TYPE_Field, "Number");
    }
    int nMembers = 0;
    // Counts the stored triples whatever their verb, so a field filed under any relation at all
    // would raise the number above 1.
    for (JnTriple* p = pList->pkGetTriples(); p; p = p->pkNext())
        if (p->fIsStored()) ++nMembers;
    EXPECT_EQ(nMembers, 1) << "a field is no list member";
    pBrowser->ClosePalette();
}

TEST_F(BrowserCommandsTest, AddInsRunOncePerObjectOrOnceForAll)
{
    Obj("Customer", pk_TYPE_Entity);
    Obj("Order", pk_TYPE_Entity);
    JnWinObjectBrowser* pBrowser = Open();
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Entity));
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    JnContainer<JnBoxEntry> both;
    // The order in this container is the order of the multiple selection, and it decides both the
    // sequence of the runs and the order of the names in a single run.
    both.AddToTail(Find(box.rkGetTree(), "Customer"));
    both.AddToTail(Find(box.rkGetTree(), "Order"));
    box.SelectMulti(both);
    // The outer vector has one element for each process started, the inner one that process's
    // arguments. With Customer and Order selected, $Name gives two starts with one name each,
    // while $Count and $AllNames give one start with 2, Customer and Order.
    struct Row {
        const char* pszParameters;
        std::vector<std::vector<std::string>> runs;
    } rows[] = {
        // No macro: the main frame starts it as it stands.
        {"-v plain", {{"-v", "plain"}}},
        {"-n $Name", {{"-n", "Customer"}, {"-n", "Order"}}},
        {"$Count $AllNames", {{"2", "Customer", "Order"}}},
    };
    for (const Row& row : rows) {
        SetDefault("Add-Ins", "Name1", "Lister");
        SetDefault("Add-Ins", "Command1", "/opt/tools/lister");
        SetDefault("Add-Ins", "Parameters1", row.pszParameters);
        // A new script for each row, so that the recorded arguments start out empty and the nested
        // comparison sees this row's runs alone.
        ScriptedUi ui;
        // One start is scripted for each expected run, so a run too few leaves something pending.
        for (size_t i = 0; i < row.runs.size(); ++i) ui.Process("/opt/tools/lister");
        Command(*pBrowser, kCmdAddInsEmpty);
        EXPECT_EQ(ui.processArguments, row.runs) << row.pszParameters;
        EXPECT_EQ(ui.Pending(), 0) << row.pszParameters;
    }
    pBrowser->ClosePalette();
}

TEST_F(BrowserCommandsTest, TheButtonsOfBothBrowsersShowTheirTips)
{
    JnContainer<JnObj> roots;
    roots.AddToTail(Obj("Customer", pk_TYPE_Entity));
    JnWinObjectBrowser* pBrowser = Open();
    auto* pDependencies = new RyDependencyBrowser(roots);
    auto Tip = [](ToolBar* pBar, int iCommand) {
        // The command is turned into a position on the bar and that into its action. QList::value
        // gives null for a position outside the list, so a missing button yields the text <no
        // button> and a failed comparison instead of a crash.
        QAction* pAction = pBar->Bar()->actions().value(pBar->CommandToIndex(iCommand));
        return pAction ? pAction->toolTip().toStdString() : std::string("<no button>");
    };
    const struct {
        ToolBar* pBar;
        int iCommand;
        const char* pszTip;
    } rows[] = {
        {pBrowser->pkGetToolBar(), kCmdShowEntities, "Entities"},
        {pBrowser->pkGetToolBar(), kCmdShowPackages, "Packages"},
        {pDependencies->pkGetToolBar(), kCmdDepOneLevel, "One Level (Ctrl+Shift+1)"},
        {pDependencies->pkGetToolBar(), kCmdDepAllLevels, "All Levels (Ctrl+Shift+4)"},
    };
    for (const auto& row : rows) EXPECT_EQ(Tip(row.pBar, row.iCommand), row.pszTip) << row.iCommand;
    pDependencies->ClosePalette();
    pBrowser->ClosePalette();
}

namespace {
// An editor of the given id on an object (or none) that counts the refreshes it is sent.
class RefreshedEditor : public JnWinMDIChild {
public:
    // Shown at once, so that it counts as an open window when the delete looks for designers to
    // refresh.
    RefreshedEditor(unsigned uId, JnObj* pObj) : JnWinMDIChild(uId, 0, pObj) { Show(); }
    void MenuCommand(MenuCommandEvt& evt) override
    {
        // Counts the command and still passes it to the base class, so the editor behaves as an
        // ordinary child window.
        if (evt.GetItemID() == kCmdRefresh) ++iRefreshes;
        JnWinMDIChild::MenuCommand(evt);
    }
    int iRefreshes = 0;
};
} // namespace

TEST_F(BrowserCommandsTest, ADeleteRefreshesTheOpenDesignersThatShowAnObject)
{
    JnObj* pCustomer = Obj("Customer", pk_TYPE_Entity);
    // This object is not the one deleted. The designer on it is refreshed all the same, which
    // shows that the refresh goes by the editor's id and by its having an object.
    JnObj* pShown = Obj("Order", pk_TYPE_Entity);
    ASSERT_TRUE(pCustomer && pShown);
    // The designers' id, another editor's, and a designer without an object.
    struct Case {
        unsigned uId;
        JnObj* pObj;
        int iRefreshes;
    };
    const Case cases[] = {{1027, pShown, 1}, {1030, pShown, 0}, {1027, nullptr, 0}};
    std::vector<RefreshedEditor*> editors;
    for (const Case& c : cases) editors.push_back(new RefreshedEditor(c.uId, c.pObj));
    JnWinObjectBrowser* pBrowser = Open();
    Command(*pBrowser, kCmdShowEntities);
    JnBrowserEntry* pEntry = Find(pBrowser->rkGetBox().rkGetTree(), "Customer");
    ASSERT_NE(pEntry, nullptr);
    pBrowser->rkGetBox().SetCurrentSelected(pEntry);
    {
        ScriptedUi ui;
        // The dialogs are scripted in the order the delete opens them: first the choice of what
        // goes along, then the confirmation. Cancelling either would leave no delete to follow.
        ui.Dialog(kDlgRippleDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
        ui.Dialog(kDlgConfirmDelete, [](RyDialogDriver& d) { d.Press(IDOK); });
        Command(*pBrowser, kCmdBrowserDelete);
        EXPECT_EQ(ui.Pending(), 0);
    }
    // The object is still reachable through its pointer after the delete; what has changed is that
    // it no longer counts as stored.
    EXPECT_FALSE(pCustomer->fIsStored());
    // Editors and cases were filled in the same order, so one index serves both.
    for (size_t i = 0; i < editors.size(); ++i) EXPECT_EQ(editors[i]->iRefreshes, cases[i].iRefreshes) << cases[i].uId;
}
