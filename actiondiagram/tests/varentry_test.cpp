// The variable palette's tree: the entries of a function and what they expand to from its
// variable store, their names, order, icons, accessors and masks.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/variable/ryvarentry.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnknowntypes.h"
#include "resources/ids/winbase-dialogs.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
// A plain function serves as the assert handler and can capture nothing, so what it collects has
// to live at namespace scope. The test that installs it clears the list first.
std::vector<std::string> g_failures;
// Keeps the reporting source and drops the other two arguments, so a comparison depends on nothing
// but who reported and how often.
void Capture(const char* pszSource, int, const char*) { g_failures.emplace_back(pszSource); }
} // namespace

// Drives palette entries without the palette window. A test makes triples, lets Store() derive the
// function's variables from them, builds an entry with Top() or Loose(), and then loads one branch
// at a time with Load(). Changes to the triples have to come before Store(), because the entries
// expand to what the store holds.
class VarEntryTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        m_pRoot.reset(NewBlock(BLK_FUNCTION));
        // The sort order is a default setting rather than a property of an entry, so it is put to
        // 0 at both ends of a test. Otherwise the 1 set by the sorting test could reach the next
        // one.
        Sorting(0);
    }
    void TearDown() override
    {
        // The entries go first, while the blocks, the store and the model they were built from
        // still exist.
        m_entries.clear();
        m_pRoot.reset();
        Sorting(0);
        // The stores refer to objects of the model, so they go before the base class tears it
        // down. Without any store the pointer is null and the delete does nothing.
        delete VAR_TABLES;
        ADTest::TearDown();
    }
    static void Sorting(int f) { SetDefault(RyResText(kTxtActionDiagramSection), "Variable Palette Alpha Sort", f); }

    // Returns the main triple, not the qualifying one, so that a caller can hang a further
    // qualifier on it, as the occurrence count of "Order" does. A null qualifier verb leaves the
    // triple plain.
    JnTriple* Qualified(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, JnVerb* pQualifierVerb, JnObj* pQualifier)
    {
        JnTriple* t = NewTrp(pSource, pVerb, pTarget);
        EXPECT_TRUE(t);
        if (t && pQualifierVerb) {
            EXPECT_TRUE(NewTrp(t, pQualifierVerb, pQualifier));
        }
        return t;
    }
    JnObj* Var(const char* pszName) { return pobjRyHasOrCreateVariable(pszName); }
    JnObj* Sys(const char* pszName) { return NewObj(pszName, pk_TYPE_System); }
    // Looks the variables up on each call, so a test calls it again after adding triples.
    RyVariableStore* Store(JnObj* pFunction)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        pStore->LookUp(0);
        return pStore;
    }
    // The function's top entry, named, as the palette's top level holds it.
    RyVariableEntry* Top(JnObj* pFunction)
    {
        m_entries.push_back(std::make_unique<RyVariableEntry>(RyVariableEntry::kFunction, pFunction, 0,
                                                              static_cast<JnADToken*>(nullptr)));
        // The tests read the name and the expand flag straight from the returned entry, so its
        // properties are found here.
        m_entries.back()->FindProps();
        return m_entries.back().get();
    }
    // An entry of any kind without a parent branch. The vector may move its unique_ptrs as it
    // grows, but the entries themselves stay where they are, so pointers returned earlier hold
    // until TearDown.
    RyVariableEntry* Loose(int iKind, JnObj* pObj, int iValue)
    {
        m_entries.push_back(std::make_unique<RyVariableEntry>(iKind, pObj, iValue, static_cast<JnADToken*>(nullptr)));
        m_entries.back()->FindProps();
        return m_entries.back().get();
    }
    // The names of the entry's children after a load of its branch.
    static std::vector<std::string> Load(RyVariableEntry* pEntry)
    {
        pEntry->iExpand(1);
        std::vector<std::string> out;
        for (JnBoxEntry* p : pEntry->rkGetNextLevel()) out.emplace_back(p->pszGetName());
        return out;
    }
    // Searches one level, and only children that a Load has already brought in. A null entry or an
    // unknown name gives null, which callers assert on. After another Load of the branch, fetch
    // the child again instead of using the earlier pointer.
    static RyVariableEntry* Child(RyVariableEntry* pEntry, const std::string& strName)
    {
        if (!pEntry) return nullptr;
        for (JnBoxEntry* p : pEntry->rkGetNextLevel())
            if (strName == p->pszGetName()) return static_cast<RyVariableEntry*>(p);
        return nullptr;
    }
    // Makes a call statement under m_pRoot and reports it to the store by hand. The called
    // function and the qualifier are set first, because the reference is made from both.
    JnADFunctionCall* Call(JnObj* pCalled, JnObj* pQualifier = nullptr)
    {
        auto* pCall = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, m_pRoot.get()));
        pCall->SetBaseCalled(pCalled);
        // The token made here dies at the end of the statement, so the call takes a copy, and the
        // store is then given the call's own token.
        if (pQualifier) pCall->SetQualifierCopy(NewToken(AD_OPERAND, pQualifier).get());
        pkRyGetVariableStore(m_pFunction)->fAddCallReference(pCalled, pCall, pCall->pGetQualifierToken());
        return pCall;
    }

    // Parent of the call blocks that Call() makes; the pointers it returns are not for the caller
    // to delete.
    std::unique_ptr<JnADBlock> m_pRoot;
    std::vector<std::unique_ptr<RyVariableEntry>> m_entries;
};

TEST_F(VarEntryTest, AFunctionShowsItsClassGroupsAndAlwaysTheEnvironment)
{
    JnObj* pBare = NewObj("Bare", pk_TYPE_Function);
    ASSERT_TRUE(pBare);
    Store(pBare);
    RyVariableEntry* pTop = Top(pBare);
    EXPECT_STREQ(pTop->pszGetName(), "Bare");
    EXPECT_TRUE(pTop->fGetCanExpand());
    std::vector<std::string> groups = Load(pTop);
    ASSERT_FALSE(groups.empty());
    // Just the tail is compared, so the test does not fix which other groups a function without
    // triples shows.
    EXPECT_EQ(groups.back(), "Environment");

    Qualified(m_pFunction, pk_VERB_FncInputFld, NewObj("Code", pk_TYPE_Field), nullptr, nullptr);
    Qualified(m_pFunction, pk_VERB_FncVariableVar, Var("Temp"), pk_VERB_TrpAsSys, Sys("Local"));
    JnTriple* pOrder = Qualified(m_pFunction, pk_VERB_FncVariableVar, Var("Order"), pk_VERB_TrpAsSys, Sys("Output"));
    // The count hangs on the variable's triple as a Number object named "3"; it comes back below
    // as "Order [3]" and as a multiple of 3.
    ASSERT_TRUE(NewTrp(pOrder, pk_VERB_TrpOccursNbr, NewObj("3", pk_TYPE_Number)));
    Store(m_pFunction);
    RyVariableEntry* pTop2 = Top(m_pFunction);
    groups = Load(pTop2);
    // Input, Output, Returns, Local, ..., View, Environment: the classes in this order.
    const std::vector<std::string> order = {"Input", "Output", "Local", "Environment"};
    // Other groups are skipped, so this checks relative order and presence: a missing "Local"
    // would leave three names and fail the comparison.
    std::vector<std::string> seen;
    for (const std::string& s : groups)
        if (std::find(order.begin(), order.end(), s) != order.end()) seen.push_back(s);
    EXPECT_EQ(seen, order);

    // A variable of three occurrences shows its multiple.
    RyVariableEntry* pOutput = Child(pTop2, "Output");
    ASSERT_TRUE(pOutput);
    EXPECT_EQ(pOutput->eGetClass(), VC_Output);
    EXPECT_EQ(Load(pOutput), (std::vector<std::string>{"Order [3]"}));
    RyVariableEntry* pVariable = static_cast<RyVariableEntry*>(pOutput->rkGetNextLevel().PeekHead());
    ASSERT_TRUE(pVariable->pkGetEntryVariable());
    EXPECT_EQ(pVariable->pkGetEntryVariable()->iGetMultiOccurrence(), 3);
    EXPECT_EQ(pVariable->pobjGetFunction(), m_pFunction);
    EXPECT_FALSE(pVariable->fGetCanExpand());
}

TEST_F(VarEntryTest, FieldsKeepTheVariablesOrderUnlessThePaletteSorts)
{
    JnObj* pCustomer = Var("Customer");
    // Made in an order that is not alphabetical, so that sorting has something to change.
    for (const char* psz : {"Zeta", "Alpha", "Mid"})
        Qualified(m_pFunction, pk_VERB_FncInputFld, NewObj(psz, pk_TYPE_Field), pk_VERB_TrpForPflVar, pCustomer);
    RyVariableStore* pStore = Store(m_pFunction);
    RyVariable* pVariable = nullptr;
    for (RyVariable* p : pStore->rVariables())
        if (p->eClass() == VC_Input && p->pobjVariable() == pCustomer) pVariable = p;
    ASSERT_TRUE(pVariable);
    // The expected order is read from the store's variable instead of being written down, which
    // ties the unsorted branch to the store and not to the order of creation.
    std::vector<std::string> held;
    for (JnObj* p : pVariable->rFields()) held.emplace_back(p->pszName(nullptr, 0, nullptr));
    ASSERT_EQ(held.size(), 3u);

    RyVariableEntry* pTop = Top(m_pFunction);
    Load(pTop);
    RyVariableEntry* pInput = Child(pTop, "Input");
    ASSERT_TRUE(pInput);
    Load(pInput);
    RyVariableEntry* pEntry = Child(pInput, "Customer");
    ASSERT_TRUE(pEntry);
    EXPECT_TRUE(pEntry->fGetCanExpand());
    EXPECT_EQ(Load(pEntry), held);
    auto* pField = static_cast<RyVariableEntry*>(pEntry->rkGetNextLevel().PeekHead());
    EXPECT_EQ(pField->iGetKind(), RyVariableEntry::kObject);
    EXPECT_EQ(pField->fIsDirectMember(), 1);

    Sorting(1);
    std::vector<std::string> sorted = held;
    std::sort(sorted.begin(), sorted.end());
    // The same entry is loaded again without a new lookup, so the setting takes effect at the
    // load. The names now come as Alpha, Mid, Zeta.
    EXPECT_EQ(Load(pEntry), sorted);
}

TEST_F(VarEntryTest, TheCallsGroupHoldsEachCalledFunctionOnceAndEachQualifiedMethodCall)
{
    JnObj* pPrice = NewObj("Price Check", pk_TYPE_Function);
    JnObj* pLone = NewObj("Lone", pk_TYPE_Function);
    JnObj* pPackage = NewObj("Lib", pk_TYPE_Package);
    JnObj* pInterface = NewObj("IWidget", pk_TYPE_Interface, pPackage);
    JnObj* pMove = NewObj("Move", pk_TYPE_Function, pInterface);
    ASSERT_TRUE(pPrice && pLone && pInterface && pMove);
    ASSERT_TRUE(NewTrp(pInterface, pk_VERB_IntMethodFnc, pMove));
    // The store is looked up before the calls are made, since Call() adds its references to it.
    Store(m_pFunction);
    Call(pPrice);
    Call(pPrice);
    JnADFunctionCall* pLoneCall = Call(pLone);
    // Both calls name the same method; the differing qualifiers alone make them two entries.
    Call(pMove, NewObj("Grid A", pk_TYPE_Field));
    Call(pMove, NewObj("Grid B", pk_TYPE_Field));

    RyVariableEntry* pTop = Top(m_pFunction);
    Load(pTop);
    RyVariableEntry* pCalls = Child(pTop, "Calls");
    ASSERT_TRUE(pCalls);
    EXPECT_EQ(pCalls->iGetKind(), RyVariableEntry::kCallGroup);
    std::vector<std::string> called = Load(pCalls);
    EXPECT_EQ(std::count(called.begin(), called.end(), "Price Check"), 1);
    EXPECT_EQ(std::count(called.begin(), called.end(), "Lone"), 1);
    int iMoves = 0;
    // ".Move" has five characters. The size check demands a qualifier before the dot and also
    // keeps the unsigned subtraction from wrapping on a short name.
    for (const std::string& s : called)
        if (s.size() > 5 && s.substr(s.size() - 5) == ".Move") ++iMoves;
    EXPECT_EQ(iMoves, 2) << ::testing::PrintToString(called);
    // Five calls give four entries: Price Check once for its two calls, Lone, and Move once for
    // each grid.
    EXPECT_EQ(called.size(), 4u);

    // A deleted call statement is gone at the branch's next load.
    pLoneCall->MarkDeleted();
    called = Load(pCalls);
    EXPECT_EQ(std::count(called.begin(), called.end(), "Lone"), 0);
    EXPECT_EQ(std::count(called.begin(), called.end(), "Price Check"), 1);
}

TEST_F(VarEntryTest, AnInterfaceShowsOnlyTheMemberGroupsItHas)
{
    JnObj* pPackage = NewObj("Lib", pk_TYPE_Package);
    JnObj* pPlain = NewObj("IWidget", pk_TYPE_Interface, pPackage);
    JnObj* pMove = NewObj("Move", pk_TYPE_Function, pPlain);
    ASSERT_TRUE(NewTrp(pPlain, pk_VERB_IntMethodFnc, pMove));
    JnObj* pEvents = NewObj("DEvents", pk_TYPE_Interface, pPackage);
    JnObj* pFired = NewObj("Fired", pk_TYPE_Function, pEvents);
    ASSERT_TRUE(NewTrp(pEvents, pk_VERB_IntMethodFnc, pFired));
    JnObj* pComponent = NewObj("Widget", pk_TYPE_Component, pPackage);
    // The inner triple says that Widget implements DEvents, and the outer one marks that triple as
    // a source. DEvents then shows its method under "Events", while IWidget, which no component
    // implements here, shows "Methods".
    ASSERT_TRUE(NewTrp(NewTrp(pComponent, pk_VERB_ComImplementsInt, pEvents), pk_VERB_TrpIntSourceSys, Sys("Yes")));
    Store(m_pFunction);

    RyVariableEntry* pEntry = Loose(RyVariableEntry::kObject, pPlain, 0);
    EXPECT_STREQ(pEntry->pszGetName(), "IWidget");
    EXPECT_TRUE(pEntry->fGetCanExpand());
    EXPECT_EQ(Load(pEntry), (std::vector<std::string>{"Methods"}));
    RyVariableEntry* pMethods = Child(pEntry, "Methods");
    EXPECT_EQ(pMethods->iGetKind(), RyVariableEntry::kInterfaceMembers);
    EXPECT_EQ(pMethods->pkGetVerb(), pk_VERB_IntMethodFnc);
    EXPECT_EQ(pMethods->iGetIconPosition(), 19);
    EXPECT_EQ(Load(pMethods), (std::vector<std::string>{"Move"}));

    std::vector<std::string> groups = Load(Loose(RyVariableEntry::kObject, pEvents, 0));
    EXPECT_EQ(std::count(groups.begin(), groups.end(), "Properties"), 0);
    EXPECT_EQ(std::count(groups.begin(), groups.end(), "Events"), 1) << ::testing::PrintToString(groups);

    // The component's groups: its methods and properties, here none.
    EXPECT_FALSE(Loose(RyVariableEntry::kObject, pComponent, 0)->fGetCanExpand());
}

TEST_F(VarEntryTest, AccessorsOfTheWrongKindReportAndMasksFindTheirEntriesAgain)
{
    Store(m_pFunction);
    RyVariableEntry* pTop = Top(m_pFunction);
    Load(pTop);
    RyVariableEntry* pEnvironment = Child(pTop, "Environment");
    ASSERT_TRUE(pEnvironment);
    EXPECT_EQ(pEnvironment->iGetIconPosition(), 36);
    EXPECT_EQ(pEnvironment->iGetIconVariant(), 4);
    EXPECT_EQ(pEnvironment->eGetClass(), VC_Environment);
    EXPECT_EQ(pEnvironment->pobjGetFunction(), m_pFunction);

    g_failures.clear();
    RyAssertHandler pfnOld = RySetAssertHandler(Capture);
    // A function entry has neither a variable nor an object nor a class. Each of these three calls
    // reports once and still returns a neutral value.
    EXPECT_EQ(pTop->pkGetEntryVariable(), nullptr);
    EXPECT_EQ(pTop->pobjGetEntryObject(), nullptr);
    EXPECT_EQ(pTop->eGetClass(), VC_Undefined);
    // The old handler goes back before the rest of the test runs, so that later reports do not
    // land in the list.
    RySetAssertHandler(pfnOld);
    EXPECT_EQ(g_failures, (std::vector<std::string>(3, "Src\\Variable\\Obvarpal")));

    // The mask of the tree matches the same entries after a reload, and nothing of another kind.
    std::unique_ptr<JnBoxEntryMask> pMask(pTop->pkNewBoxEntryMask());
    ASSERT_TRUE(pMask);
    // The mask is taken after the branch was loaded and therefore covers the children too.
    EXPECT_EQ(pMask->rkGetNextLevel().iGetLength(), pTop->rkGetNextLevel().iGetLength());
    RyVariableEntry* pAgain = Top(m_pFunction);
    EXPECT_TRUE(pMask->fMatch(pAgain));
    // Same function object but another kind and value, which is enough for the mask to refuse it.
    RyVariableEntry* pOther = Loose(RyVariableEntry::kObject, m_pFunction, 1);
    EXPECT_FALSE(pMask->fMatch(pOther));
    Load(pAgain);
    // Environment is the last group, so the tail of the mask's level belongs to it.
    JnBoxEntryMask* pEnvironmentMask = pMask->rkGetNextLevel().PeekTail();
    EXPECT_TRUE(pEnvironmentMask->fMatch(Child(pAgain, "Environment")));
    EXPECT_FALSE(pEnvironmentMask->fMatch(pAgain));
}
