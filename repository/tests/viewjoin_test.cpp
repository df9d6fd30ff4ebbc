// View joins: the navigations to virtual attributes, the joins that cover their chains, the
// join relations with their types, the numbered join specifications and the entities a
// statement reads; and the view's generation object that carries them.
#include "repository/tests/view_fixture.h"

#include "repository/genobj/jngenvw.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnenttbl.h"
#include "repository/view/jnvwjoin.h"

#include "resources/ids/view.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {
using Refs = std::vector<std::pair<int, int>>;

// Builds small models of entities, relations and virtual attributes, opens views on them and
// checks which navigations, joins and table numbers come out. MakeChain lays down the A-to-B-to-C
// chain that several tests extend or vary, while others build their own entities or start from the
// fixture's orders. References and Referenced turn results into plain pairs and sets, so that one
// comparison covers a whole list. Tests that read logged messages clear them between two views,
// because the counts run over everything logged so far.
Refs References(JnContainer<JnVwJoinSpec>& specs)
{
    Refs out;
    for (JnVwJoinSpec* s : specs) out.emplace_back(s->iGetFromReference(), s->iGetToReference());
    return out;
}
} // namespace

// The members stay null until MakeChain has run, so a test that builds its own model must not read
// them.
class ViewJoinTest : public ViewModelTest {
protected:
    // A refers to B; B is owned by C (whose key becomes B's) or refers to it. A shows C's field
    // f through B.
    void MakeChain(bool fOwned)
    {
        m_pA = Ent("A");
        m_pB = Ent("B");
        m_pC = Ent("C");
        m_pf = Fld("f");
        T(m_pA, pk_VERB_EntKnownFld, Fld("ka"));
        T(m_pB, pk_VERB_EntKnownFld, Fld("kb"));
        T(m_pC, pk_VERB_EntKnownFld, Fld("kc"));
        T(m_pC, pk_VERB_EntHasFld, m_pf);
        // Only this verb differs between the two variants. It decides whether kc becomes part of
        // B's key, and so whether a row of A already holds enough to reach C.
        m_pBC = T(m_pB, fOwned ? pk_VERB_EntOwnedEnt : pk_VERB_EntRefersEnt, m_pC);
        // B has to show f itself before A can take it from B. The virtual on A-to-B therefore
        // leads on through this one to C, which holds the field.
        T(m_pBC, pk_VERB_TrpVirtualFld, m_pf);
        m_pAB = T(m_pA, pk_VERB_EntRefersEnt, m_pB);
        T(m_pAB, pk_VERB_TrpVirtualFld, m_pf);
        // Names each table after its entity, such as C_T for C. The first test relies on it when
        // it asks the join for the table it ends at.
        for (JnObj* p : {m_pA, m_pB, m_pC})
            T(p, pk_VERB_EntTableTbl, NewObj((std::string(p->pszGetName()) + "_T").c_str(), pk_TYPE_Table, p));
    }
    std::set<JnEnt*> Referenced(JnEntVw* pVw)
    {
        // A set drops order and repeats, so an entity listed twice would not be noticed by the
        // tests that use this.
        JnContainer<JnEnt> c;
        pVw->iGetReferencedEntities(c);
        return {c.begin(), c.end()};
    }
    // Joins hand out JnEnt pointers and the expectations compare addresses, so a model object is
    // first mapped to its entity.
    JnEnt* E(JnObj* p) { return JnEntSto::pkHasEntity(Q(p)); }

    JnObj *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr, *m_pf = nullptr;
    JnTriple *m_pAB = nullptr, *m_pBC = nullptr;
};

// The path to f crosses two relations, but B's key is C's key, so the reference in A already
// carries kc. One join from A straight to C covers both relations and B's table is not read.
TEST_F(ViewJoinTest, AKeyCarriedThroughAnOwnedEntityIsOneJoin)
{
    MakeChain(true);
    JnObj* v = View(m_pA);
    JnEntVw* pVw = Vw(v, 1);
    ASSERT_TRUE(pVw);
    EXPECT_FALSE(pVw->fHasErrors()) << ::testing::PrintToString(cb().MessageIds());
    ASSERT_EQ(pVw->rkGetNavigations().iGetLength(), 1);
    JnVwNav* pNav = pVw->rkGetNavigations().PeekHead();
    EXPECT_EQ(pNav->iGetRelCount(), 2);
    ASSERT_EQ(pNav->rkGetJoins().iGetLength(), 1);
    JnVwJoin* pJoin = pNav->rkGetJoins().PeekHead();
    EXPECT_EQ(pJoin->iGetRelCount(), 2);
    EXPECT_EQ(pJoin->pkGetFromEntity(), E(m_pA));
    EXPECT_EQ(pJoin->pkGetToEntity(), E(m_pC));
    ASSERT_TRUE(pJoin->pkGetToTable());
    EXPECT_EQ(pJoin->pkGetToTable()->pkGetEntity(), E(m_pC));
    JnContainer<JnVwJoinSpec> specs;
    EXPECT_EQ(pVw->iGetJoinSpecifications(specs), 1);
    // A is table 1 and C table 2. B gets no number because no join starts or ends there.
    EXPECT_EQ(References(specs), (Refs{{1, 2}}));
    EXPECT_EQ(specs.PeekHead()->pkGetNavigation(), pNav);
    specs.FlushData();
    EXPECT_EQ(Referenced(pVw), (std::set<JnEnt*>{E(m_pA), E(m_pC)}));
}

// Here kc is an ordinary reference of B and not part of its key, so A does not hold it and B's row
// must be read on the way to C.
TEST_F(ViewJoinTest, AKeyThatIsNoKeyOfTheEntityBetweenNeedsAJoinPerRelation)
{
    MakeChain(false);
    JnEntVw* pVw = Vw(View(m_pA));
    ASSERT_EQ(pVw->rkGetNavigations().iGetLength(), 1);
    JnVwNav* pNav = pVw->rkGetNavigations().PeekHead();
    ASSERT_EQ(pNav->rkGetJoins().iGetLength(), 2);
    EXPECT_EQ(pNav->rkGetJoins().PeekHead()->pkGetToEntity(), E(m_pB));
    EXPECT_EQ(pNav->rkGetJoins().PeekTail()->pkGetFromEntity(), E(m_pB));
    EXPECT_EQ(pNav->rkGetJoins().PeekTail()->pkGetToEntity(), E(m_pC));
    JnContainer<JnVwJoinSpec> specs;
    pVw->iGetJoinSpecifications(specs);
    // The second join starts at number 2, where the first one ended: A is 1, B is 2 and C is 3.
    EXPECT_EQ(References(specs), (Refs{{1, 2}, {2, 3}}));
    specs.FlushData();
    EXPECT_EQ(Referenced(pVw), (std::set<JnEnt*>{E(m_pA), E(m_pB), E(m_pC)}));
}

// Two virtual attributes taken over the same relation must not join Product twice. The three views
// differ in their join triple alone: one without a type, one typed Inner and one with no triple at
// all.
TEST_F(ViewJoinTest, VirtualsOverOneChainShareANavigationAndJoinTriplesGiveTheType)
{
    MakeOrders();
    JnObj* pWeight = Fld("Weight");
    T(m_pProduct, pk_VERB_EntHasFld, pWeight);
    T(m_pRefers, pk_VERB_TrpVirtualFld, pWeight);
    JnObj* pUntyped = View(m_pOrder, "Untyped");
    T(pUntyped, pk_VERB_VwJoinTrp, m_pRefers);
    JnObj* pInner = View(m_pOrder, "Inner");
    T(T(pInner, pk_VERB_VwJoinTrp, m_pRefers), pk_VERB_TrpTypeSys, Sys("Inner"));
    JnObj* pNone = View(m_pOrder, "NoJoinTriple");

    struct Case {
        JnObj* pView;
        int iType;
    } cases[] = {{pUntyped, VwJoin_Left}, {pInner, VwJoin_Inner}, {pNone, VwJoin_Left}};
    for (const Case& c : cases) {
        JnEntVw* pVw = Vw(c.pView);
        ASSERT_EQ(pVw->rkGetNavigations().iGetLength(), 1) << c.pView->pszGetName();
        // Weight and the virtual that the relation already carries from MakeOrders make two, on
        // one navigation.
        EXPECT_EQ(pVw->rkGetNavigations().PeekHead()->rkGetVirtuals().iGetLength(), 2) << c.pView->pszGetName();
        ASSERT_EQ(pVw->rkGetJoins().iGetLength(), 1) << c.pView->pszGetName();
        JnVwJoin* pJoin = pVw->rkGetJoins().PeekHead();
        EXPECT_EQ(pJoin->eGetJoinType(), c.iType) << c.pView->pszGetName();
        EXPECT_TRUE(pVw->fHasJoinType(static_cast<VwJoinTyp_Group>(c.iType))) << c.pView->pszGetName();
        EXPECT_FALSE(pVw->fHasJoinSelection());
        EXPECT_FALSE(pVw->fHasJoinVirtuals());
        EXPECT_TRUE(pVw->fHasVirtuals());
    }
    // The left join of the untyped view is a default. No type triple stands behind it, so code
    // that reads the triple must expect null.
    EXPECT_EQ(Vw(pUntyped)->rkGetJoinRelations().PeekHead()->pkGetTypeTriple(), nullptr);
}

// P takes f from R and R takes it back from P, so the chain never reaches an entity that holds the
// field.
TEST_F(ViewJoinTest, LoopingVirtualsHaveNoNavigationAndAnAllVirtualViewListsNoEntityWithoutJoins)
{
    JnObj* pP = Ent("P");
    JnObj* pR = Ent("R");
    JnObj* pf = Fld("f");
    T(pP, pk_VERB_EntKnownFld, Fld("kp"));
    T(pR, pk_VERB_EntKnownFld, Fld("kr"));
    T(T(pP, pk_VERB_EntRefersEnt, pR), pk_VERB_TrpVirtualFld, pf);
    T(T(pR, pk_VERB_EntRefersEnt, pP), pk_VERB_TrpVirtualFld, pf);
    JnObj* v = View(pP);
    // With virtuals only and no key, kp stays out of the view and f is the single attribute left.
    T(v, pk_VERB_VwContainsSys, Sys("Virtual"));
    T(v, pk_VERB_VwOrderedSys, Sys("Unkeyed"));

    JnEntVw* pVw = Vw(v, 1);
    ASSERT_TRUE(pVw);
    EXPECT_EQ(Attributes(pVw), std::vector<std::string>{"f"});
    EXPECT_EQ(pVw->rkGetNavigations().iGetLength(), 0);
    EXPECT_EQ(pVw->rkGetJoins().iGetLength(), 0);
    JnContainer<JnVwJoinSpec> specs;
    EXPECT_EQ(pVw->iGetJoinSpecifications(specs), 0);
    // The view shows no attribute that P itself holds and no join starts at P, so not even the
    // view's own entity is listed.
    EXPECT_EQ(Referenced(pVw), std::set<JnEnt*>{});
}

// The counterpart of the looping case: again f is the only attribute, but its chain ends at C. The
// joins start at A, which brings A into the list although none of its own fields is shown.
TEST_F(ViewJoinTest, AViewOfVirtualsOnlyListsItsEntityWhereItsJoinStarts)
{
    MakeChain(false);
    JnObj* v = View(m_pA, "Far");
    T(v, pk_VERB_VwContainsSys, Sys("Virtual"));
    T(v, pk_VERB_VwOrderedSys, Sys("Unkeyed"));

    JnEntVw* pVw = Vw(v, 1);
    ASSERT_TRUE(pVw);
    EXPECT_EQ(Attributes(pVw), std::vector<std::string>{"f"});
    EXPECT_EQ(Keys(pVw), std::vector<std::string>{});
    // Without a join this would be the looping case again, and the checks below would prove
    // nothing about where a join starts.
    ASSERT_GT(pVw->rkGetJoins().iGetLength(), 0);
    EXPECT_TRUE(Referenced(pVw).count(E(m_pA)));
    EXPECT_TRUE(Referenced(pVw).count(E(m_pC)));
}

TEST_F(ViewJoinTest, JoinFieldsOfDifferentStorageFormatsAreReportedByTheViewsLanguage)
{
    // Order's product number is replaced by a numeric code, Product's key stays character.
    MakeOrders();
    JnObj* pCode = Fld("ProdCode");
    T(pCode, pk_VERB_FldTypeSys, Sys("Numeric"));
    T(m_pProdNo, pk_VERB_FldTypeSys, Sys("Character"));
    // The reference now holds ProdCode in place of ProdNo, so the join has to compare a numeric
    // field with the character key of Product.
    T(T(m_pRefers, pk_VERB_TrpAttributeFld, m_pProdNo), pk_VERB_TrpOverriddenAtrFld, pCode);
    JnObj* pOdbc = View(m_pOrder, "Odbc");
    T(pOdbc, pk_VERB_VwLanguageSys, Sys("ODBC"));
    JnObj* pNative = View(m_pOrder, "Native");

    JnEntVw* pVw = Vw(pOdbc, 1);
    EXPECT_TRUE(pVw->fGetErrorGroupFlag(VwErr_Joins));
    ASSERT_EQ(Logged(kMsgViewJoinFormats), 1);
    std::string str = Text(kMsgViewJoinFormats);
    // The ODBC view names the formats in lower case, as numeric and char, whereas the native view
    // below reports the same clash with Character.
    EXPECT_NE(str.find("'ProdCode'(numeric)"), std::string::npos) << str;
    EXPECT_NE(str.find("'ProdNo'(char)"), std::string::npos) << str;
    // Without this the message of the ODBC view would still count, and the native view would
    // appear to log two.
    cb().messages.clear();
    Vw(pNative, 1);
    ASSERT_EQ(Logged(kMsgViewJoinFormats), 1);
    str = Text(kMsgViewJoinFormats);
    EXPECT_NE(str.find("(Character)"), std::string::npos) << str;
}

// A selection set must fit the entity its join starts from. One view puts the set on a relation
// whose joins start at two entities, the other on a join with a single source that is not the
// set's entity; each case has its own message.
TEST_F(ViewJoinTest, AJoinSelectionIsCheckedAgainstTheSourcesOfItsJoins)
{
    // B is owned by C, so a join that ends at B-to-C starts where the key enters B: at A on the
    // direct path, at D on the path through D. C shows f and g; A takes f through B and g
    // through D and B.
    MakeChain(true);
    JnObj* pg = Fld("g");
    T(m_pC, pk_VERB_EntHasFld, pg);
    T(m_pBC, pk_VERB_TrpVirtualFld, pg);
    JnObj* pD = Ent("D");
    T(pD, pk_VERB_EntKnownFld, Fld("kd"));
    T(pD, pk_VERB_EntTableTbl, NewObj("D_T", pk_TYPE_Table, pD));
    // The path to g runs from A to D and then over B to C, so its last join starts at D. The path
    // to f skips D and its join starts at A, which gives B-to-C two sources.
    T(T(pD, pk_VERB_EntRefersEnt, m_pB), pk_VERB_TrpVirtualFld, pg);
    JnTriple* pAD = T(m_pA, pk_VERB_EntRefersEnt, pD);
    T(pAD, pk_VERB_TrpVirtualFld, pg);
    JnObj* pOfC = NewObj("OfC", pk_TYPE_Set, m_pC);
    JnObj* pTwo = View(m_pA, "Two");
    T(T(pTwo, pk_VERB_VwJoinTrp, m_pBC), pk_VERB_TrpDependingSet, pOfC);
    // The join of A-to-D alone starts at A, and the set is one of C.
    JnObj* pOne = View(m_pA, "One");
    T(T(pOne, pk_VERB_VwJoinTrp, pAD), pk_VERB_TrpDependingSet, pOfC);

    JnEntVw* pVw = Vw(pTwo, 1);
    ASSERT_TRUE(pVw);
    EXPECT_TRUE(pVw->fHasJoinSelection());
    EXPECT_TRUE(pVw->fGetErrorGroupFlag(VwErr_Joins));
    ASSERT_EQ(Logged(kMsgViewJoinSelectionSources), 1) << ::testing::PrintToString(cb().MessageIds());
    std::string str = Text(kMsgViewJoinSelectionSources);
    // The order in which the two sources are named is left open, so either one may come first.
    EXPECT_TRUE(str.find("'A', 'D'") != std::string::npos || str.find("'D', 'A'") != std::string::npos) << str;
    cb().messages.clear();
    Vw(pOne, 1);
    // The message for several sources and the one for a single wrong source exclude each other
    // here.
    EXPECT_EQ(Logged(kMsgViewJoinSelectionSources), 0);
    EXPECT_EQ(Logged(kMsgViewJoinSelectionSource), 1);
}

// The key that leads to C is not stored in A but comes from B, so B's table must be numbered
// before the join to C can be written.
TEST_F(ViewJoinTest, AJoinFromAVirtualNumbersTheTablesOfItsNavigationFirst)
{
    // A refers to C by a key redirected to the virtual x that A takes from B; A shows C's g.
    JnObj* pA = Ent("A");
    JnObj* pB = Ent("B");
    JnObj* pC = Ent("C");
    JnObj* px = Fld("x");
    JnObj* pkc = Fld("kc");
    JnObj* pg = Fld("g");
    T(pA, pk_VERB_EntKnownFld, Fld("ka"));
    T(pB, pk_VERB_EntKnownFld, Fld("kb"));
    T(pB, pk_VERB_EntHasFld, px);
    T(pC, pk_VERB_EntKnownFld, pkc);
    T(pC, pk_VERB_EntHasFld, pg);
    T(T(pA, pk_VERB_EntRefersEnt, pB), pk_VERB_TrpVirtualFld, px);
    JnTriple* pAC = T(pA, pk_VERB_EntRefersEnt, pC);
    T(T(pAC, pk_VERB_TrpAttributeFld, pkc), pk_VERB_TrpOverriddenAtrFld, px);
    T(pAC, pk_VERB_TrpVirtualFld, pg);
    JnObj* v = View(pA);

    JnEntVw* pVw = Vw(v);
    ASSERT_TRUE(pVw);
    EXPECT_TRUE(pVw->fHasJoinVirtuals());
    JnContainer<JnVwJoinSpec> specs;
    ASSERT_EQ(pVw->iGetJoinSpecifications(specs), 2);
    // Keyed by target entity, so the order of the specifications does not matter. The count of 2
    // asserted above rules out a repeat that would overwrite an entry.
    std::map<JnEnt*, std::pair<int, int>> byEntity;
    for (JnVwJoinSpec* s : specs)
        byEntity[s->pkGetJoin()->pkGetToEntity()] = {s->iGetFromReference(), s->iGetToReference()};
    specs.FlushData();
    EXPECT_EQ(byEntity[E(pB)], std::make_pair(1, 2));
    // C takes number 3 because B already has 2, yet its join starts at 1: the from number names A,
    // which owns the relation, and not the table that supplies x.
    EXPECT_EQ(byEntity[E(pC)], std::make_pair(1, 3));
}

// Takes the generation object through its flags, its join list, copying and assignment, and then
// through two objects that fail the check, one with a message and one silently.
TEST_F(ViewJoinTest, TheGenerationObjectCarriesFlagsAndJoinsAndChecksDerivedOnlyViews)
{
    MakeChain(true);
    JnObj* v = View(m_pA);
    T(v, pk_VERB_VwLanguageSys, Sys("oracle"));
    JnObj* pDerivedOnly = View(m_pC, "DerivedOnly");
    T(m_pC, pk_VERB_EntHasDrvFld, Fld("Total"));
    T(pDerivedOnly, pk_VERB_VwContainsSys, Sys("Derived"));

    JnGenVw gen(v, nullptr);
    ASSERT_TRUE(gen.pkGetView());
    EXPECT_TRUE(gen.fHasVirtuals());
    EXPECT_FALSE(gen.fHasKeyVirtuals());
    EXPECT_FALSE(gen.fHasExternalColumns());
    EXPECT_TRUE(gen.fIsOracleHPUX());
    EXPECT_FALSE(gen.fIsODBC() || gen.fIsODBCNT() || gen.fIsOracleNT() || gen.fIsJDBC() || gen.fIsJDBCOracle());
    EXPECT_EQ(References(gen.rkGetJoinSpecs()), (Refs{{1, 2}}));
    // Drops what construction may have logged, so that the empty list below speaks for the check
    // alone.
    cb().messages.clear();
    EXPECT_TRUE(gen.fCheckObject());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{});
    {
        // Copies own their join specifications.
        JnGenVw copy(gen);
        // Starts on a different view, so the assignment has to replace existing joins and language
        // flags instead of filling an empty object.
        JnGenVw assigned(JnGenVw(pDerivedOnly, nullptr));
        assigned = copy;
        EXPECT_EQ(References(copy.rkGetJoinSpecs()), (Refs{{1, 2}}));
        EXPECT_NE(copy.rkGetJoinSpecs().PeekHead(), gen.rkGetJoinSpecs().PeekHead());
        EXPECT_EQ(References(assigned.rkGetJoinSpecs()), (Refs{{1, 2}}));
        EXPECT_TRUE(assigned.fIsOracleHPUX());
    }
    // Both copies are destroyed by now. Had they shared the specifications with gen, this list
    // would no longer be valid.
    EXPECT_EQ(References(gen.rkGetJoinSpecs()), (Refs{{1, 2}}));

    JnGenVw derived(pDerivedOnly, nullptr);
    cb().messages.clear();
    EXPECT_FALSE(derived.fCheckObject());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgViewOnlyDerived});
    EXPECT_NE(cb().messages.front().strText.find("DerivedOnly"), std::string::npos);

    // An entity in place of a view leaves the object without a view: the flags read false, and the
    // check fails without logging anything.
    JnGenVw notAView(m_pA, nullptr);
    EXPECT_EQ(notAView.pkGetView(), nullptr);
    EXPECT_FALSE(notAView.fHasVirtuals() || notAView.fHasDerived() || notAView.fHasJoinVirtuals());
    cb().messages.clear();
    EXPECT_FALSE(notAView.fCheckObject());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{});
}
