// The object browser on a model of its own: the type boxes and the top level with its
// progress, the entries (derived and scoped children, inherited large properties, list
// content, order), the customised verb rules and Expand Branch over their cycles, the
// refresh (expansion, selection, a deleted selection, a stale browser), placement and the
// settings the variants write, the Inheritance Path browser, dragging, and the commands of
// windows not built yet.
#include "program/tests/programfixture.h"

#include "program/main/browser/jnbrowserentry.h"
#include "program/main/browser/jnwinobjectbrowser.h"
#include "program/main/jnwinmdi.h"

#include "platform/rygui/rybars.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "winbase/controls/jncustctl.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinstatusbar.h"
#include "resources/ids/browser.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
// Kept outside the fixture so that the free function RecordProgress can reach it. It carries over
// from one load to the next, so it has to be cleared before a load is measured.
std::vector<std::string> g_progress;
void RecordProgress(const char* pszText) { g_progress.push_back(pszText ? pszText : ""); }

// Starts the application and gives each test a new model, which already holds the entities
// Customer and Order. The helpers add objects and triples to that model, and send commands to a
// browser or read its entries.
class BrowserTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        m_pApp = MakeApp();
        // If this fails, m_pMdl stays null. GoogleTest then skips the test body but still runs
        // TearDown, which needs m_pApp.
        ASSERT_TRUE(m_pApp->InitInstance());
        m_pMdl = MakeNewModel();
    }
    void TearDown() override { m_pApp->ExitInstance(); }

    JnWinMDI& frame() { return *static_cast<JnWinMDI*>(m_pApp->pkMainFrame); }
    // A failure is reported but does not stop the test, and the null is handed back, so a caller
    // that needs the object has to check it. Passing a scope creates the object below that one.
    JnObj* Obj(const char* pszName, JnObjType* pType, JnObj* pScope = nullptr)
    {
        JnObj* pObj = m_pMdl->NewObject(pszName, pType, pScope);
        EXPECT_NE(pObj, nullptr) << pszName;
        return pObj;
    }
    // Direction matters: the source is the one the verb speaks about, so Company, EntIsEnt,
    // Customer makes Company inherit from Customer.
    void Trp(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
    {
        EXPECT_NE(m_pMdl->NewTriple(pSource, pVerb->Alias(), pTarget, nullptr, 1, 1), nullptr)
            << pVerb->pszGetSimpleName();
    }
    void Narrative(JnObj* pObj, const char* pszText)
    {
        JnLargeProperty* pProp = pObj->pkGetLargeProperty(LP_NARRATIVE);
        ASSERT_NE(pProp, nullptr);
        // The length leaves out the terminating zero: "Who orders." is passed as 11. A failed
        // ASSERT leaves only this helper, and the test goes on.
        ASSERT_TRUE(pProp->fSetText(pszText, static_cast<LONG>(std::strlen(pszText))));
    }
    static JnObj* Named(const char* pszName, JnObjType* pType)
    {
        return pType->FindObjectByObName(pszName, nullptr, nullptr, -1, 0);
    }
    // Tests keep browsers made here open until ExitInstance in TearDown and never delete them
    // themselves.
    JnWinObjectBrowser* Open() { return new JnWinObjectBrowser(RyResText(kTxtBrowserCaption)); }
    // The menu opening is sent before each command, in the order a user's choice would arrive. The
    // show commands switch their option over, so sending one twice puts it back.
    void Command(JnWinObjectBrowser& browser, int iId)
    {
        MenuInitEvt init(nullptr);
        browser.Dispatch(init);
        MenuCommandEvt evt(iId, 0);
        browser.Dispatch(evt);
    }
    static std::vector<std::string> Names(JnContainer<JnBoxEntry>& level)
    {
        std::vector<std::string> names;
        for (JnBoxEntry* p : level) names.push_back(p->pszGetName());
        return names;
    }
    static JnBrowserEntry* Find(JnContainer<JnBoxEntry>& level, const char* pszName)
    {
        // The cast is unchecked and relies on the browser filling its levels with JnBrowserEntry
        // objects. No match gives null, which Expand reports.
        for (JnBoxEntry* p : level)
            if (std::strcmp(p->pszGetName(), pszName) == 0) return static_cast<JnBrowserEntry*>(p);
        return nullptr;
    }
    // Expands the entry as a click on its expander does.
    static void Expand(JnWinObjectBrowser& browser, JnBoxEntry* pEntry)
    {
        ASSERT_NE(pEntry, nullptr);
        // An entry that can collapse is already open, and another click would close it. The guard
        // lets a test call this without knowing the entry's state.
        if (!pEntry->fCanCollapse()) browser.rkGetBox().Draw(pEntry);
    }
    RyErrStore& errors() { return *m_pApp->pkErrStore; }

    std::unique_ptr<JnProgramApp> m_pApp;
    JnLocalMdl* m_pMdl = nullptr;
};
} // namespace

TEST_F(BrowserTest, TheFirstBrowserOpensOnATypeTheModelHasAndAllHasNoSecondaryItem)
{
    JnWinObjectBrowser* pBrowser = Open();
    // A model without functions: its entities.
    ASSERT_GT(pBrowser->rkPrimeItems().size(), 3u);
    ASSERT_NE(pBrowser->pkCurrentPrimeItem(), nullptr);
    EXPECT_EQ(pBrowser->pkCurrentPrimeItem()->pType, pk_TYPE_Entity);
    // Comparing each neighbour with the one before it, ignoring case, is enough to prove the whole
    // list sorted. The size check above makes sure there are pairs to compare.
    for (size_t i = 1; i < pBrowser->rkPrimeItems().size(); ++i)
        EXPECT_LE(RyStrCmpI(pBrowser->rkPrimeItems()[i - 1]->pType->pszGetSimpleName(),
                            pBrowser->rkPrimeItems()[i]->pType->pszGetSimpleName()),
                  0);
    for (const JnObjTypeEntry* p : pBrowser->rkPrimeItems()) {
        EXPECT_FALSE(p->pType->fIsTriple());
        EXPECT_NE(p->pType, pk_TYPE_Comment);
        EXPECT_NE(p->pType, pk_TYPE_XML);
        EXPECT_NE(p->pType, pk_TYPE_ZEncrypted);
    }

    JnObj* pView = Obj("Customer View", pk_TYPE_View, Named("Customer", pk_TYPE_Entity));
    ASSERT_NE(pView, nullptr);
    Obj("Order Entry", pk_TYPE_List);
    Obj("Note", pk_TYPE_Comment);
    SetDefault("Integer Options", "Show Scoped Objects At Top Level", 1);
    // Integer options are remembered once read. Without this the next browser could still work
    // with the value from before the setting was changed.
    JnIntOptions::ForgetIntOptions();
    JnWinObjectBrowser* pAll = Open();
    const auto& items = pAll->rkPrimeItems();
    auto it = std::find_if(items.begin(), items.end(), [](const JnObjTypeEntry* p) {
        return std::strcmp(p->pType->pszGetSimpleName(), "<All>") == 0;
    });
    ASSERT_NE(it, items.end());
    ASSERT_TRUE(pAll->fChoosePrimaryType((*it)->pType));
    EXPECT_EQ(pAll->pkCurrentSecondItem(), nullptr);
    EXPECT_TRUE(pAll->fFilterEmpty());
    // Every stored object but a comment, of every type.
    EXPECT_EQ(Names(pAll->rkGetBox().rkGetTree()),
              (std::vector<std::string>{"Customer", "Customer.Customer View", "Order", "Order Entry"}));
    // The model holds five objects by now, and the comment Note is left out, which gives 4.
    EXPECT_EQ(pAll->pkGetStatusBar()->GetFieldText(0).str(), "4 Object(s)");
    pAll->rkGetBox().SetCurrentSelected(pAll->rkGetBox().rkGetTree().PeekHead());
    // The status text takes the type and name of the selected entry, so the selection has to be
    // set first.
    pAll->SetMDIStatusText(pAll->rkGetBox().GetCurrentSelected());
    EXPECT_EQ(pAll->pkGetStatusBar()->GetFieldText(0).str(), "4 Object(s), Entity: Customer");
}

TEST_F(BrowserTest, TheTopLevelShowsItsProgressEveryTenthOfTheObjectsAndAtLeastEveryTen)
{
    struct Case {
        int n;
        std::vector<std::string> steps;
    };
    // For 250 objects a tenth is 25, so texts fall at objects 0, 25 and so on up to 225, giving 0%
    // to 90%. With the load's opening text that makes eleven. Five objects never reach a second
    // step, so only the opening text and the one for the first object remain.
    std::vector<std::string> all;
    for (int i = 0; i <= 90; i += 10) all.push_back("Loading objects " + std::to_string(i) + "%");
    // The load's first text is "Loading objects 0%" too.
    all.insert(all.begin(), "Loading objects 0%");
    const Case cases[] = {
        {5, {"Loading objects 0%", "Loading objects 0%"}},
        {250, all},
    };
    JnWinObjectBrowser* pBrowser = Open();
    // Starts at 2 because the model already has two entities. The first case adds 2, 3 and 4 to
    // reach five, and the second goes on from 5 to 249 to reach 250.
    int iMade = 2;
    for (const Case& c : cases) {
        for (; iMade < c.n; ++iMade) Obj(("Entity " + std::to_string(iMade)).c_str(), pk_TYPE_Entity);
        // Moving to another type first makes the later choice of entities a real change that loads
        // them. The texts of this detour are cleared before recording starts.
        pBrowser->fChoosePrimaryType(pk_TYPE_Field);
        pBrowser->ReSync();
        g_progress.clear();
        RyTextSink pOld = RySetProgressSink(RecordProgress);
        pBrowser->fChoosePrimaryType(pk_TYPE_Entity);
        RySetProgressSink(pOld);
        std::vector<std::string> steps;
        // rfind with position 0 matches only at the start of the text. The closing 100% is dropped
        // because the expected lists end at 90%.
        for (const std::string& s : g_progress)
            if (s.rfind("Loading objects", 0) == 0 && s != "Loading objects 100%") steps.push_back(s);
        EXPECT_EQ(steps, c.steps) << c.n << " objects";
        EXPECT_EQ(pBrowser->iGetObjectCount(), c.n);
    }
}

TEST_F(BrowserTest, EntriesShowDerivedOrScopedChildrenInheritedPropertiesOnceListContentAndTheirOrder)
{
    JnObj* pCustomer = Named("Customer", pk_TYPE_Entity);
    JnObj* pView = Obj("Details", pk_TYPE_View, pCustomer);
    // The view is tied to the customer twice, by its scope and by this triple. The derived display
    // follows the verb and the scoped display follows the scope, so both parts of the test find
    // it.
    Trp(pCustomer, pk_VERB_EntViewVw, pView);
    Obj("Lines", pk_TYPE_Function, pView);
    JnObj* pCompany = Obj("Company", pk_TYPE_Entity);
    Trp(pCompany, pk_VERB_EntIsEnt, pCustomer);
    Narrative(pCustomer, "Who orders.");
    JnObj* pFull = Obj("Order Entry", pk_TYPE_List);
    Obj("Empty List", pk_TYPE_List);
    Trp(pFull, pk_VERB_LstContainsEnt, pCustomer);
    Obj("_Hidden", pk_TYPE_Entity);
    Obj("Young", pk_TYPE_Entity);

    JnWinObjectBrowser* pBrowser = Open();
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Entity));
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    // A name that starts with punctuation comes after the others.
    EXPECT_EQ(Names(box.rkGetTree()), (std::vector<std::string>{"Company", "Customer", "Order", "Young", "_Hidden"}));

    // Derived (the default): the company inherits the customer's view.
    JnBrowserEntry* pCompanyEntry = Find(box.rkGetTree(), "Company");
    Expand(*pBrowser, pCompanyEntry);
    ASSERT_EQ(Names(pCompanyEntry->rkGetNextLevel()), (std::vector<std::string>{"Details"}));
    auto* pInherited = static_cast<JnBrowserEntry*>(pCompanyEntry->rkGetNextLevel().PeekHead());
    // A derived child is the result of a query, while the same view shown by scope further down is
    // a plain object entry.
    EXPECT_EQ(pInherited->iGetKind(), kJnEntryQueryObject);
    pInherited->FindProps();
    EXPECT_TRUE(pInherited->fIsInherited());

    // Large properties: the inherited narrative once, in the inherited column.
    Command(*pBrowser, kCmdShowLargeProperties);
    // Entries are fetched again after each command, because the command can reload the tree and
    // pointers taken before it must not be used.
    pCompanyEntry = Find(box.rkGetTree(), "Company");
    Expand(*pBrowser, pCompanyEntry);
    ASSERT_EQ(Names(pCompanyEntry->rkGetNextLevel()), (std::vector<std::string>{"Details", "Narrative"}));
    auto* pNarrative = static_cast<JnBrowserEntry*>(pCompanyEntry->rkGetNextLevel().PeekTail());
    int iColumn = 0, iRow = 0;
    pNarrative->LocateBitmap(0, 0, iColumn, iRow);
    EXPECT_EQ(iColumn, 7);
    EXPECT_EQ(iRow, 14);
    JnBrowserEntry* pCustomerEntry = Find(box.rkGetTree(), "Customer");
    Expand(*pBrowser, pCustomerEntry);
    EXPECT_EQ(Names(pCustomerEntry->rkGetNextLevel()), (std::vector<std::string>{"Details", "Narrative"}));
    auto* pOwn = static_cast<JnBrowserEntry*>(pCustomerEntry->rkGetNextLevel().PeekTail());
    // iColumn still holds 7 from the inherited narrative, so the check below fails unless this
    // call sets another column.
    pOwn->LocateBitmap(0, 0, iColumn, iRow);
    EXPECT_NE(iColumn, 7);

    // Scoped (derived off): only stored objects the entry scopes; the company scopes none.
    Command(*pBrowser, kCmdShowLargeProperties);
    Command(*pBrowser, kCmdShowDerived);
    EXPECT_FALSE(pBrowser->fShowDerived());
    pCompanyEntry = Find(box.rkGetTree(), "Company");
    // Whether an entry can expand is worked out by FindProps, so it has to run before the question
    // is asked. Company still inherits the view but scopes nothing itself, and therefore has
    // nothing to open.
    pCompanyEntry->FindProps();
    EXPECT_FALSE(pCompanyEntry->fGetCanExpand());
    pCustomerEntry = Find(box.rkGetTree(), "Customer");
    Expand(*pBrowser, pCustomerEntry);
    JnBrowserEntry* pDetails = Find(pCustomerEntry->rkGetNextLevel(), "Details");
    ASSERT_NE(pDetails, nullptr);
    EXPECT_EQ(pDetails->iGetKind(), kJnEntryObject);
    // Under its scope an entry drops the scope part; A.B comes before A.B.C.
    Expand(*pBrowser, pDetails);
    // The function's scoped name is Customer.Details.Lines, of which only the last part is shown
    // here.
    EXPECT_EQ(Names(pDetails->rkGetNextLevel()), (std::vector<std::string>{"Lines"}));

    // A list with members has one folder listing each member once; an empty one none.
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_List));
    JnBrowserEntry* pEmpty = Find(box.rkGetTree(), "Empty List");
    pEmpty->FindProps();
    EXPECT_FALSE(pEmpty->fGetCanExpand());
    JnBrowserEntry* pList = Find(box.rkGetTree(), "Order Entry");
    Expand(*pBrowser, pList);
    ASSERT_EQ(Names(pList->rkGetNextLevel()), (std::vector<std::string>{"List Content"}));
    // The folder is an entry with a level of its own, so the members appear only after a second
    // expansion.
    Expand(*pBrowser, pList->rkGetNextLevel().PeekHead());
    EXPECT_EQ(Names(pList->rkGetNextLevel().PeekHead()->rkGetNextLevel()), (std::vector<std::string>{"Customer"}));
}

// Compared by parts, A.B meets Ab as A against Ab, and the shorter part comes first. So A.B and
// A.B.C both stand before Ab, right behind the entity that scopes them.
TEST_F(BrowserTest, TheOrderComparesScopedNamesPartByPart)
{
    JnObj* pA = Obj("A", pk_TYPE_Entity);
    JnObj* pB = Obj("B", pk_TYPE_View, pA);
    Obj("C", pk_TYPE_Function, pB);
    Obj("Ab", pk_TYPE_Entity);
    SetDefault("Integer Options", "Show Scoped Objects At Top Level", 1);
    JnIntOptions::ForgetIntOptions();
    JnWinObjectBrowser* pBrowser = Open();
    JnObjType* pAll = nullptr;
    for (const JnObjTypeEntry* p : pBrowser->rkPrimeItems())
        if (p->pType->iGetId() == 999) pAll = p->pType;
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pAll));
    EXPECT_EQ(Names(pBrowser->rkGetBox().rkGetTree()),
              (std::vector<std::string>{"A", "A.B", "A.B.C", "Ab", "Customer", "Order"}));
}

TEST_F(BrowserTest, AnUnknownCustomisedVerbIsReportedOnceAndExpandBranchEndsOnEveryCycleOfRules)
{
    // The unknown name stands between two known ones, so the list has to be read past it for the
    // last verb's rule to take effect.
    SetDefault("Object Browser", "CustomizedVerbs",
               (std::string(pk_VERB_EntRefersEnt->pszGetSimpleName()) + ", NoSuchVerb " +
                pk_VERB_EntOwnedEnt->pszGetSimpleName())
                   .c_str());
    SetDefault(pk_VERB_EntRefersEnt->pszGetSimpleName(), "ShowTargetAsScoped", "yes");
    SetDefault(pk_VERB_EntOwnedEnt->pszGetSimpleName(), "ShowTargetAsScoped", "Yes");
    JnObj* pCustomer = Named("Customer", pk_TYPE_Entity);
    JnObj* pOrder = Named("Order", pk_TYPE_Entity);
    // These two triples form the cycle: Order refers to Customer, and Customer leads back to Order
    // through the other verb.
    Trp(pOrder, pk_VERB_EntRefersEnt, pCustomer);
    Trp(pCustomer, pk_VERB_EntOwnedEnt, pOrder);

    // The error store keeps a running count, so only the difference shows what opening the two
    // browsers added.
    const int32_t lWarnings = errors().lGetWarning();
    JnWinObjectBrowser* pFirst = Open();
    Open();
    EXPECT_EQ(errors().lGetWarning() - lWarnings, 1);
    EXPECT_EQ(errors().GetLastErrorId(), kMsgCustomVerbNotFound);

    ASSERT_TRUE(pFirst->fChoosePrimaryType(pk_TYPE_Entity));
    JnBrowserEntry* pOrderEntry = Find(pFirst->rkGetBox().rkGetTree(), "Order");
    // A single expansion shows the target; the rule's lower-case "yes" counts.
    Expand(*pFirst, pOrderEntry);
    EXPECT_EQ(Names(pOrderEntry->rkGetNextLevel()), (std::vector<std::string>{"Customer"}));
    // Drawing the open entry closes it, so that Expand Branch starts from a collapsed order.
    pFirst->rkGetBox().Draw(pOrderEntry);
    pFirst->rkGetBox().ExpandBranch(pOrderEntry);
    auto* pCustomerEntry = static_cast<JnBrowserEntry*>(pOrderEntry->rkGetNextLevel().PeekHead());
    ASSERT_NE(pCustomerEntry, nullptr);
    // The customer leads back to the order, which is already on the path.
    EXPECT_TRUE(pCustomerEntry->rkGetNextLevel().iGetLength() == 0 || !Find(pCustomerEntry->rkGetNextLevel(), "Order"));
    EXPECT_EQ(errors().GetLastErrorId(), kMsgExpandBranchLoop);
}

TEST_F(BrowserTest, ARefreshKeepsExpansionAndSelectionAndMovesOffADeletedSelection)
{
    JnObj* pCustomer = Named("Customer", pk_TYPE_Entity);
    JnObj* pView = Obj("Details", pk_TYPE_View, pCustomer);
    Trp(pCustomer, pk_VERB_EntViewVw, pView);
    JnObj* pMiddle = Obj("Middle", pk_TYPE_Entity);
    JnWinObjectBrowser* pBrowser = Open();
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Entity));
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    Expand(*pBrowser, Find(box.rkGetTree(), "Customer"));
    box.SetCurrentSelected(Find(Find(box.rkGetTree(), "Customer")->rkGetNextLevel(), "Details"));
    pBrowser->ReSync();
    JnBrowserEntry* pCustomerEntry = Find(box.rkGetTree(), "Customer");
    ASSERT_TRUE(pCustomerEntry->fCanCollapse());
    // The entry is found anew after the refresh and compared by address, so the selection has to
    // point into the current tree and not at an entry from before it.
    EXPECT_EQ(box.GetCurrentSelected(), Find(pCustomerEntry->rkGetNextLevel(), "Details"));

    struct Case {
        const char* pszSelected;
        JnObj* pDeleted;
        const char* pszThen;
    };
    JnObj* pOrder = Named("Order", pk_TYPE_Entity);
    // The cases build on each other. With Customer open the rows are Customer, Details, Middle,
    // Order. Deleting Middle moves the selection on to Order; deleting Order leaves nothing below,
    // so it moves up to Details, the child row, and not to Customer.
    const Case cases[] = {
        {"Middle", pMiddle, "Order"}, // the next entry
        {"Order", pOrder, "Details"}, // none after it: the one before
    };
    for (const Case& c : cases) {
        box.SetCurrentSelected(Find(box.rkGetTree(), c.pszSelected));
        c.pDeleted->UnStore();
        // Marking the model as changed is what lets the browser see that its tree is out of date.
        m_pMdl->SetChanged();
        EXPECT_TRUE(pBrowser->fIsStale());
        // Another window's change reaches the browser before it reads an entry.
        Command(*pBrowser, kCmdRefresh);
        EXPECT_FALSE(pBrowser->fIsStale());
        ASSERT_NE(box.GetCurrentSelected(), nullptr) << c.pszSelected;
        EXPECT_STREQ(box.GetCurrentSelected()->pszGetName(), c.pszThen) << c.pszSelected;
    }
    // Nothing left at all: nothing is current.
    box.SetCurrentSelected(Find(box.rkGetTree(), "Customer"));
    // Two switches leave the derived setting as it was, while the browser goes through both
    // displays before the last entity is removed.
    Command(*pBrowser, kCmdShowDerived);
    Command(*pBrowser, kCmdShowDerived);
    pCustomer->UnStore();
    m_pMdl->SetChanged();
    pBrowser->ReSync();
    EXPECT_EQ(box.rkGetTree().iGetLength(), 0);
    EXPECT_EQ(box.GetCurrentSelected(), nullptr);
}

TEST_F(BrowserTest, AStaleBrowserRefreshesBeforeItExpandsOrDragsAnEntry)
{
    JnWinObjectBrowser* pBrowser = Open();
    ASSERT_TRUE(pBrowser->fChoosePrimaryType(pk_TYPE_Entity));
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    JnBrowserEntry* pOrder = Find(box.rkGetTree(), "Order");
    box.SetCurrentSelected(pOrder);
    Obj("Product", pk_TYPE_Entity);
    EXPECT_TRUE(pBrowser->fIsStale());
    // An expansion asked of a stale entry expands nothing; the refresh comes first.
    EXPECT_EQ(pBrowser->fLoadBranch(pOrder, 0, nullptr), 0);
    JnContainer<JnDragObject>* pDrag = &frame().rkGetDragObjects();
    // The list belongs to the frame and is shared, so it is emptied first. The single object
    // counted below then has to come from this drag.
    pDrag->FlushData();
    // CanDrag refreshes the stale browser before it fills the drag list, which is why Product
    // shows up afterwards. The pointer pOrder predates that refresh, so the checks below go by
    // name.
    EXPECT_EQ(pBrowser->CanDrag(), 1);
    EXPECT_FALSE(pBrowser->fIsStale());
    EXPECT_EQ(Names(box.rkGetTree()), (std::vector<std::string>{"Customer", "Order", "Product"}));
    ASSERT_EQ(pDrag->iGetLength(), 1);
    EXPECT_EQ(pDrag->PeekHead()->iGetType(), 1);
    EXPECT_STREQ(pDrag->PeekHead()->rctGetData().PeekHead()->pszGetName(), "Order");
    pDrag->FlushData();
}

TEST_F(BrowserTest, PlacementAndSettingsOfTheTwoVariants)
{
    JnWinObjectBrowser* pFirst = Open();
    pFirst->ChangePosition(Point(300, 200));
    // The next browser is placed relative to the saved position, so saving has to come before the
    // second one opens. From (300, 200) it lands at (281, 222).
    pFirst->SaveEnv(0);
    JnWinObjectBrowser* pSecond = Open();
    EXPECT_EQ(pSecond->GetPosition().x(), pFirst->GetPosition().x() - 19);
    EXPECT_EQ(pSecond->GetPosition().y(), pFirst->GetPosition().y() + 22);

    JnObj* pCustomer = Named("Customer", pk_TYPE_Entity);
    JnObj* pOrder = Named("Order", pk_TYPE_Entity);
    JnObj* pBase = Obj("Base", pk_TYPE_Entity);
    Trp(pOrder, pk_VERB_EntIsEnt, pCustomer);
    Trp(pCustomer, pk_VERB_EntIsEnt, pBase);
    for (const char* pszKey : {"Prime Type", "Secondary Type", "HighLightMods"})
        SetDefault("Object Browser", pszKey, static_cast<const char*>(nullptr));
    JnWinObjectBrowser* pPath = JnWinObjectBrowser::pkCreateWinInheritancePath(pOrder);
    ASSERT_NE(pPath, nullptr);
    EXPECT_TRUE(pPath->fIsInheritancePath());
    EXPECT_EQ(pPath->rkGetCaption(), RyString("Inheritance Path"));
    // The root and what it inherits from, in inheritance order, not sorted.
    EXPECT_EQ(Names(pPath->rkGetBox().rkGetTree()), (std::vector<std::string>{"Order", "Customer", "Base"}));
    pPath->ReSync();
    // Deleting the browser before the settings are read also covers anything it might write while
    // closing.
    delete pPath;
    char buf[32];
    for (const char* pszKey : {"Prime Type", "Secondary Type", "HighLightMods"})
        EXPECT_STREQ(GetDefault("Object Browser", pszKey, "none", buf), "none") << pszKey;

    // A circular root: an empty browser.
    Trp(pBase, pk_VERB_EntIsEnt, pOrder);
    JnWinObjectBrowser* pCircular = JnWinObjectBrowser::pkCreateWinInheritancePath(pOrder);
    EXPECT_EQ(pCircular->rkGetBox().rkGetTree().iGetLength(), 0);
    EXPECT_EQ(JnWinObjectBrowser::pkCreateWinInheritancePath(static_cast<JnObj*>(nullptr)), nullptr);
}

TEST_F(BrowserTest, TheToolBarChoosesTypesAndTheCommandsOfUnbuiltWindowsStayGreyed)
{
    JnWinObjectBrowser* pBrowser = Open();
    ToolBar* pBar = pBrowser->pkGetToolBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetButtonCount(), 13);
    Command(*pBrowser, kCmdShowFields);
    EXPECT_EQ(pBrowser->pkGetLoadedType(), pk_TYPE_Field);
    // The type buttons follow the loaded type, so choosing one has to release the button of the
    // type shown before.
    EXPECT_TRUE(pBar->isButtonChecked(kCmdShowFields));
    EXPECT_FALSE(pBar->isButtonChecked(kCmdShowEntities));
    Command(*pBrowser, kCmdShowEntities);
    EXPECT_EQ(pBrowser->pkGetLoadedType(), pk_TYPE_Entity);
    JnWinObjectBrowserBox& box = pBrowser->rkGetBox();
    box.SetCurrentSelected(box.rkGetTree().PeekHead());
    // The flags depend on the selected entry, so an entry is selected first. A flag of 1 enables a
    // command and 0 greys it.
    pBrowser->SetFlags(box.GetCurrentSelected());
    // Held by reference, so the checks after the second SetFlags read the new values and not a
    // copy of the old ones.
    MenuFlagsArray& flags = pBrowser->GetFlags();
    EXPECT_EQ(flags[kCmdInspect], 1);
    EXPECT_EQ(flags[kCmdInheritancePath], 1);
    for (int iId : {kCmdDifference, kCmdGenerate}) EXPECT_EQ(flags[iId], 0) << iId;
    // The object properties window, the dependency browser, the add-to-list dialog and the
    // details sheet are built.
    EXPECT_EQ(flags[kCmdAddToList], 1);
    EXPECT_EQ(flags[kCmdDetails], 1);
    EXPECT_EQ(flags[kCmdObjectPropertiesEditor], 1);
    EXPECT_EQ(flags[kCmdDependencies], 1);
    // With the frame's list of unbuilt commands emptied, working out the flags again must leave
    // both commands enabled.
    frame().unbuiltCommands.clear();
    pBrowser->SetFlags(box.GetCurrentSelected());
    EXPECT_EQ(flags[kCmdObjectPropertiesEditor], 1);
    EXPECT_EQ(flags[kCmdAddToList], 1);
}
