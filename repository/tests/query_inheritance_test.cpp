// The query engine over inheritance: roots, ancestors and heirs, scoped objects real and
// virtual, effective triples with duplicates, lineage and precedence, circularity.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryqrydata.h"
#include "testsupport/testquerystore.h"

#include "platform/ryutil/jncontainer.h"
#include "resources/ids/query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {
// A plain verb of entities to unscoped objects, single-valued or not.
JnVerb* PlainEntityVerb(bool fSingle, JnVerb* pOther = nullptr)
{
    // The verb is searched for in the metadata, not named: the first one in Verbs() order that
    // passes both filters is taken. Tests should therefore rely on its target type and not on a
    // particular verb, and must expect null when none qualifies.
    for (JnVerb* v : pk_TYPE_Entity->Verbs()) {
        JnObjType* pTarget = v->pkGetTargetType();
        // Verbs with rules of their own are passed over, so that plain inheritance alone decides
        // what the tests see. The null check of the target type also has to come before the next
        // condition, which reads through it.
        if (v == pOther || !pTarget || v->Owning() || v->IsClass() || v->IsTemplate() || v->fIsContriple() ||
            v->fIsNonInherit() || v->Qualifier() || v->Values() || !v->Alias())
            continue;
        // Target() creates its objects without a scope, so a type that demands one cannot serve.
        if (pTarget->fIsTriple() || pTarget->SysValue() || pTarget->MandatoryScope() || pTarget == pk_TYPE_Entity)
            continue;
        // A nonzero TagOne marks a single-valued verb; the comparison with 0 turns it into a bool
        // that can be set against fSingle.
        if ((v->TagOne() != 0) == fSingle) return v;
    }
    return nullptr;
}

// Pointers in container order, so comparing two such vectors checks both identity and sequence.
std::vector<JnQryObj*> Items(const JnContainer<JnQryObj>& c) { return {c.begin(), c.end()}; }
} // namespace

// Each test gets one store over the model of ModelTest. A store keeps what it has worked out, so a
// test that adds triples or scoped objects to something already queried asks a second store,
// usually pFresh. Query objects belong to their store: results from pFresh are compared with
// pointers from pFresh, never with those of sto().
class QueryInheritanceTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        m_pStore = TestQueryStores::Make();
        // Either search may return null, which is why the tests assert the verbs before they use
        // them.
        m_pSingle = PlainEntityVerb(true);
        m_pMulti = PlainEntityVerb(false);
    }
    void TearDown() override
    {
        // The store is dropped before the model whose objects its query objects refer to.
        m_pStore.reset();
        ModelTest::TearDown();
    }
    JnQrySto& sto() { return *m_pStore; }
    JnQryObj* Q(JnObj* p) { return sto().pkQueryReal(p); }
    // A target of the verb; named by the number when the target type is numeric.
    JnObj* Target(const char* pszName, JnVerb* pVerb, int iNumber)
    {
        // Callers pass both a name and a number because the verb found may point to a numeric
        // type: X becomes "101" there. Within a test the numbers must differ just as the names do.
        std::string strName = pVerb->pkGetTargetType()->IsNumeric() ? std::to_string(iNumber) : pszName;
        return NewObj(strName.c_str(), pVerb->pkGetTargetType());
    }
    // By default only visible triples come back; fHidden and fDeleted each widen the result. The
    // vector outlives the container, but the triples in it are still the store's.
    std::vector<JnQryTrp*> Triples(JnObj* pObj, JnVerb* pVerb, int fHidden = 0, int fDeleted = 0)
    {
        JnContainer<JnQryTrp> c;
        Q(pObj)->iQueryTriples(c, pVerb, fHidden, fDeleted);
        return {c.begin(), c.end()};
    }

    // C is-a B is-a A; A scopes N and has x (single-valued) and m (multi-valued); B has y.
    void MakeChain()
    {
        ASSERT_TRUE(m_pSingle && m_pMulti && pk_VERB_EntIsEnt);
        m_pA = NewObj("A");
        m_pB = NewObj("B");
        m_pC = NewObj("C");
        m_pN = NewObj("N", pk_TYPE_Set, m_pA);
        m_pX = Target("X", m_pSingle, 101);
        m_pY = Target("Y", m_pSingle, 102);
        m_pM = Target("M", m_pMulti, 103);
        ASSERT_TRUE(m_pN && m_pX && m_pY && m_pM);
        // With these triples C sees Y through B and not X from A for the single-valued verb, while
        // M reaches both B and C for the multi-valued one.
        m_pAx = NewTrp(m_pA, m_pSingle, m_pX);
        m_pAm = NewTrp(m_pA, m_pMulti, m_pM);
        m_pBy = NewTrp(m_pB, m_pSingle, m_pY);
        m_pBA = NewTrp(m_pB, pk_VERB_EntIsEnt, m_pA);
        m_pCB = NewTrp(m_pC, pk_VERB_EntIsEnt, m_pB);
        ASSERT_TRUE(m_pAx && m_pAm && m_pBy && m_pBA && m_pCB);
    }

    std::unique_ptr<JnQrySto> m_pStore;
    JnVerb* m_pSingle = nullptr;
    JnVerb* m_pMulti = nullptr;
    JnObj *m_pA = nullptr, *m_pB = nullptr, *m_pC = nullptr, *m_pN = nullptr;
    JnObj *m_pX = nullptr, *m_pY = nullptr, *m_pM = nullptr;
    // Triples are named by their ends: m_pAx runs from A to X, m_pCB from C to B. All of these
    // stay null until MakeChain has run.
    JnTriple *m_pAx = nullptr, *m_pAm = nullptr, *m_pBy = nullptr, *m_pBA = nullptr, *m_pCB = nullptr;
};

TEST_F(QueryInheritanceTest, AncestorsComeInOrderAndHeirsRecursively)
{
    MakeChain();
    JnContainer<JnQryObj> ancestors;
    // The object counts as its own first ancestor, hence 3 for C, with the nearest following
    // first.
    EXPECT_EQ(Q(m_pC)->iQueryInheritenceObjects(ancestors), 3);
    EXPECT_EQ(Items(ancestors), (std::vector<JnQryObj*>{Q(m_pC), Q(m_pB), Q(m_pA)}));
    JnContainer<JnQryObj> heirs;
    // Heirs, by contrast, leave out the object itself: B and C make 2.
    EXPECT_EQ(Q(m_pA)->iQueryHeirs(heirs, true, nullptr), 2);
    EXPECT_EQ(Items(heirs), (std::vector<JnQryObj*>{Q(m_pB), Q(m_pC)}));
    heirs.FlushElems();
    // Without recursion only the direct heir B is left.
    EXPECT_EQ(Q(m_pA)->iQueryHeirs(heirs, false, nullptr), 1);
}

TEST_F(QueryInheritanceTest, SingleValuedTriplesOfAncestorsAreHiddenByTheNearerOnes)
{
    MakeChain();
    // Going back to the model objects lets the results be compared with m_pX and m_pY directly.
    auto Targets = [](const std::vector<JnQryTrp*>& v) {
        std::vector<JnObj*> out;
        for (JnQryTrp* t : v) out.push_back(t->pkGetTarget()->pobjGetReal());
        return out;
    };
    EXPECT_EQ(Targets(Triples(m_pB, m_pSingle)), (std::vector<JnObj*>{m_pY}));
    EXPECT_EQ(Targets(Triples(m_pC, m_pSingle)), (std::vector<JnObj*>{m_pY}));
    // The list runs from low to high precedence, so the hidden X from A comes before B's own Y.
    EXPECT_EQ(Targets(Triples(m_pB, m_pSingle, 1)), (std::vector<JnObj*>{m_pX, m_pY}));
    // C's copy of x is a duplicate of a duplicate: hidden and deleted.
    EXPECT_EQ(Targets(Triples(m_pC, m_pSingle, 1)), (std::vector<JnObj*>{m_pY}));
    std::vector<JnQryTrp*> all = Triples(m_pC, m_pSingle, 1, 1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->pkGetTarget()->pobjGetReal(), m_pX);
    EXPECT_TRUE(all[0]->fHidden());
    EXPECT_TRUE(all[0]->fIsDeleted());
    // QueryProperty gives the target of the prevailing triple, here Y, and not the triple.
    EXPECT_EQ(Q(m_pB)->QueryProperty(m_pSingle), Q(m_pY));
    // C's own stored triple beats y.
    JnObj* pZ = Target("Z", m_pSingle, 104);
    NewTrp(m_pC, m_pSingle, pZ);
    // sto() has already answered for C, so the new triple is looked for through a fresh store.
    auto pFresh = TestQueryStores::Make();
    EXPECT_EQ(pFresh->pkQueryReal(m_pC)->QueryProperty(m_pSingle), pFresh->pkQueryReal(pZ));
}

TEST_F(QueryInheritanceTest, AVirtualTripleKnowsItsLineageAndTrace)
{
    MakeChain();
    std::vector<JnQryTrp*> m = Triples(m_pC, m_pMulti);
    ASSERT_EQ(m.size(), 1u);
    JnQryTrp* pCm = m[0];
    EXPECT_TRUE(pCm->fIsVirtual());
    EXPECT_EQ(pCm->pkGetTarget(), Q(m_pM));
    JnContainer<JnQryTrp> lineage;
    pCm->QueryLineage(lineage);
    // The lineage starts at the heir and ends at the stored triple: C to B, B to A, then A to M. A
    // triple is an object too, so pkQueryReal accepts it and the result is cast down to the triple
    // class.
    std::vector<JnQryTrp*> expected = {
        sto().pkQueryReal(m_pCB) ? static_cast<JnQryTrp*>(sto().pkQueryReal(m_pCB)) : nullptr,
        static_cast<JnQryTrp*>(sto().pkQueryReal(m_pBA)), static_cast<JnQryTrp*>(sto().pkQueryReal(m_pAm))};
    EXPECT_EQ((std::vector<JnQryTrp*>{lineage.begin(), lineage.end()}), expected);
    std::string strTrace = pCm->pszGetTraceName();
    // The trace is the same lineage as text: the composite names in that order, joined by a comma
    // and a space.
    std::string strExpected;
    for (JnQryTrp* t : expected) {
        if (!strExpected.empty()) strExpected += ", ";
        strExpected += t->pszGetCompName(nullptr, 0, 1, 1);
    }
    EXPECT_EQ(strTrace, strExpected);
}

TEST_F(QueryInheritanceTest, ScopedObjectsAreInheritedVirtuallyUntilOneIsStored)
{
    MakeChain();
    JnContainer<JnQryObj> found;
    // C stores no N, so the answer is a virtual object standing for the N of A.
    ASSERT_EQ(Q(m_pC)->iQueryObjects(found, pk_TYPE_Set, "N", 0), 1);
    JnQryObj* pCN = found.PeekHead();
    EXPECT_TRUE(pCN->fIsVirtual());
    JnContainer<JnQryObj> roots;
    // Roots go one level at a time: the N of C leads to a virtual N under B, and only that one
    // leads to the stored N of A.
    ASSERT_EQ(pCN->iQueryRoots(roots), 1);
    JnQryObj* pBN = roots.PeekHead();
    EXPECT_EQ(pBN->pkGetScope(), Q(m_pB));
    ASSERT_EQ(pBN->iQueryRoots(roots), 1);
    EXPECT_EQ(roots.PeekHead(), Q(m_pN));
    JnContainer<JnObj> implying;
    // Implying objects skip the virtual steps and name the stored object at the origin, as a model
    // object.
    EXPECT_EQ(pCN->iQueryImplyingObjects(implying), 1);
    EXPECT_EQ(implying.PeekHead(), m_pN);

    JnObj* pOwnN = NewObj("N", pk_TYPE_Set, m_pC);
    ASSERT_TRUE(pOwnN);
    auto pFresh = TestQueryStores::Make();
    JnQryObj* pRealCN = pFresh->pkQueryReal(pOwnN);
    ASSERT_TRUE(pRealCN);
    EXPECT_FALSE(pRealCN->fIsVirtual());
    ASSERT_EQ(pRealCN->iQueryRoots(roots), 1);
    // Storing an N under C changes that object from virtual to real but not its ancestry: its root
    // is still the N under B.
    EXPECT_EQ(roots.PeekHead()->pkGetScope(), pFresh->pkQueryReal(m_pB));
}

TEST_F(QueryInheritanceTest, OfTwoInheritanceTriplesTheHigherRankPrevails)
{
    ASSERT_TRUE(m_pSingle);
    JnObj* pD = NewObj("D");
    JnObj* pP1 = NewObj("P1");
    JnObj* pP2 = NewObj("P2");
    JnObj* pV1 = Target("V1", m_pSingle, 105);
    JnObj* pV2 = Target("V2", m_pSingle, 106);
    NewTrp(pP1, m_pSingle, pV1);
    NewTrp(pP2, m_pSingle, pV2);
    NewTrp(pD, pk_VERB_EntIsEnt, pP1);
    NewTrp(pD, pk_VERB_EntIsEnt, pP2);
    // The triple to P2 was made after the one to P1 and ranks above it, so V2 is the value D
    // inherits.
    EXPECT_EQ(Q(pD)->QueryProperty(m_pSingle), Q(pV2));
}

TEST_F(QueryInheritanceTest, TheRankComparatorsOfContainersAgreeWithTheRankOrder)
{
    MakeChain();
    JnObj* pM2 = Target("M2", m_pMulti, 109);
    ASSERT_TRUE(NewTrp(m_pC, m_pMulti, pM2));
    // C's own triple and the one it inherits from A, in the rank order the query gives.
    std::vector<JnQryTrp*> ranked = Triples(m_pC, m_pMulti);
    ASSERT_EQ(ranked.size(), 2u);
    // All four ordered pairs are tried, each triple with itself included, and the three
    // comparators must return the same number, not just the same sign.
    for (JnQryTrp* a : ranked)
        for (JnQryTrp* b : ranked) {
            int i = iJnSortQueryTriplesByRank(a, b);
            EXPECT_EQ(iJnSortRelTrpsByRank(a, b), i);
            EXPECT_EQ(iJnSortQryTrpsByRank(a, b), i);
        }
    EXPECT_EQ(iJnSortRelTrpsByRank(ranked[0], ranked[0]), 0);
    EXPECT_NE(iJnSortRelTrpsByRank(ranked[0], ranked[1]), 0);
    JnContainer<JnQryTrp> reversed;
    for (auto it = ranked.rbegin(); it != ranked.rend(); ++it) reversed.AddToTail(*it);
    // Sorting the reversed and the forward list must end in one order. That holds only if the
    // comparator never calls two different triples equal, since ties could keep the order they
    // came in.
    SortContainer(reversed, iJnSortRelTrpsByRank);
    JnContainer<JnQryTrp> forward;
    for (JnQryTrp* t : ranked) forward.AddToTail(t);
    SortContainer(forward, iJnSortRelTrpsByRank);
    EXPECT_EQ(std::vector<JnQryTrp*>(reversed.begin(), reversed.end()),
              std::vector<JnQryTrp*>(forward.begin(), forward.end()));
}

TEST_F(QueryInheritanceTest, TwoStoredSingleValuedTriplesLeaveTheHigherRankVisible)
{
    ASSERT_TRUE(m_pSingle);
    JnObj* pE = NewObj("E");
    JnObj* pV1 = Target("V1", m_pSingle, 107);
    JnObj* pV2 = Target("V2", m_pSingle, 108);
    ASSERT_TRUE(NewTrp(pE, m_pSingle, pV1));
    // ForceTrp is used because the verb takes a single value and E already has one.
    ASSERT_TRUE(ForceTrp(pE, m_pSingle, pV2));
    std::vector<JnQryTrp*> all = Triples(pE, m_pSingle, 1);
    ASSERT_EQ(all.size(), 2u);
    // Low precedence comes first here too: V1 is hidden as a duplicate and V2, stored later, stays
    // visible.
    EXPECT_TRUE(all[0]->fHidden());
    EXPECT_TRUE(all[0]->fIsDuplicated());
    EXPECT_FALSE(all[1]->fHidden());
    EXPECT_EQ(all[1]->pkGetTarget(), Q(pV2));
}

TEST_F(QueryInheritanceTest, CircularInheritanceIsReportedAndEveryQueryEnds)
{
    JnObj* pSelf = NewObj("Self");
    ASSERT_TRUE(ForceTrp(pSelf, pk_VERB_EntIsEnt, pSelf));
    // The field inherits nothing itself; it is circular only through the object that scopes it,
    // which is why a different message is expected for it.
    JnObj* pField = NewObj("F", pk_TYPE_Field, pSelf);
    cb().messages.clear();
    EXPECT_TRUE(Q(pSelf)->fHasCircularity(1));
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgInheritsFromEachOther});
    cb().messages.clear();
    EXPECT_TRUE(Q(pField)->fHasCircularity(1));
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgScopeCircular});

    JnObj* pP = NewObj("P");
    JnObj* pQ = NewObj("Q");
    ASSERT_TRUE(NewTrp(pP, pk_VERB_EntIsEnt, pQ));
    // This closes the loop from Q back to P, so it has to be forced where the first half could be
    // made normally.
    ASSERT_TRUE(ForceTrp(pQ, pk_VERB_EntIsEnt, pP));
    JnContainer<JnQryObj> ancestors;
    EXPECT_TRUE(Q(pP)->fHasCircularity(0));
    EXPECT_TRUE(Q(pQ)->fHasCircularity(0));
    // For a circular object the ancestor list is empty; not even P itself is counted, unlike the 3
    // that include C in the plain chain.
    EXPECT_EQ(Q(pP)->iQueryInheritenceObjects(ancestors), 0);
    JnContainer<JnQryTrp> all;
    // Nothing is asserted about the results from here on: the point is that each of these walks
    // around the loop returns.
    Q(pP)->iQueryTriples(all, nullptr, 1, 1);
    JnContainer<JnQryObj> heirs;
    Q(pP)->iQueryHeirs(heirs, true, nullptr);
    JnContainer<JnQryObj> scoped;
    Q(pQ)->iQueryObjects(scoped, nullptr, nullptr, 0);
}

TEST_F(QueryInheritanceTest, NonInheritedVerbsStayWithTheirObject)
{
    ASSERT_TRUE(pk_VERB_FldImplNme && pk_VERB_FldImplNme->fIsNonInherit() && pk_VERB_FldIsFld);
    JnObj* pBase = NewObj("Base", pk_TYPE_Field);
    JnObj* pHeir = NewObj("Heir", pk_TYPE_Field);
    // The object takes whatever type the verb points to, so the triple fits it.
    JnObj* pImpl = NewObj("IMPL", pk_VERB_FldImplNme->pkGetTargetType());
    ASSERT_TRUE(pBase && pHeir && pImpl);
    ASSERT_TRUE(NewTrp(pBase, pk_VERB_FldImplNme, pImpl));
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_FldIsFld, pBase));
    EXPECT_EQ(Triples(pBase, pk_VERB_FldImplNme).size(), 1u);
    // Hidden and deleted triples are asked for as well, so an empty list shows that the heir gets
    // no copy at all, rather than one that is suppressed.
    EXPECT_TRUE(Triples(pHeir, pk_VERB_FldImplNme, 1, 1).empty());
}

TEST_F(QueryInheritanceTest, ATemplateWithOneContinuationReplacesTheTargetWithTwoNothing)
{
    ASSERT_TRUE(pk_VERB_EntReplacesEnt && pk_VERB_TrpByEnt && pk_VERB_EntIncludesEnt);
    JnObj* pA = NewObj("A");
    JnObj* pD = NewObj("D");
    JnObj* pO = NewObj("O");
    JnObj* pR = NewObj("R");
    JnObj* pR2 = NewObj("R2");
    ASSERT_TRUE(NewTrp(pA, pk_VERB_EntIncludesEnt, pO));
    ASSERT_TRUE(NewTrp(pD, pk_VERB_EntIsEnt, pA));
    // The template says that D replaces O; what replaces it is told by a second triple whose
    // source is the template triple itself.
    JnTriple* pTemplate = NewTrp(pD, pk_VERB_EntReplacesEnt, pO);
    ASSERT_TRUE(pTemplate);
    ASSERT_TRUE(NewTrp(pTemplate, pk_VERB_TrpByEnt, pR));
    std::vector<JnQryTrp*> included = Triples(pD, pk_VERB_EntIncludesEnt);
    ASSERT_EQ(included.size(), 1u);
    // D inherits from A that it includes O, but the target is exchanged for R and the triple
    // remembers its replacement.
    EXPECT_EQ(included[0]->pkGetTarget(), Q(pR));
    EXPECT_TRUE(included[0]->pkReplacement());

    // With R and R2 both named there is no single replacement, so the inherited triple is expected
    // to keep O as its target.
    ASSERT_TRUE(ForceTrp(pTemplate, pk_VERB_TrpByEnt, pR2));
    auto pFresh = TestQueryStores::Make();
    JnContainer<JnQryTrp> again;
    pFresh->pkQueryReal(pD)->iQueryTriples(again, pk_VERB_EntIncludesEnt, 0, 0);
    ASSERT_EQ(again.iGetLength(), 1);
    EXPECT_EQ(again.PeekHead()->pkGetTarget(), pFresh->pkQueryReal(pO));
}

TEST_F(QueryInheritanceTest, AnOccurrenceNumberYieldsItsArrayElements)
{
    ASSERT_TRUE(pk_VERB_FldOccursNbr);
    JnObj* pArray = NewObj("Lines", pk_TYPE_Field);
    // The number is scoped by the array field, and its name gives the count of elements.
    JnObj* pThree = NewObj("3", pk_TYPE_Number, pArray);
    ASSERT_TRUE(pArray && pThree);
    ASSERT_TRUE(NewTrp(pArray, pk_VERB_FldOccursNbr, pThree));
    JnContainer<JnQryObj> elements;
    // A name outside 1 to 3 finds nothing; the null name below asks for every element.
    EXPECT_EQ(Q(pThree)->iQueryObjects(elements, pk_TYPE_Field, "4", 0), 0);
    EXPECT_EQ(Q(pThree)->iQueryObjects(elements, pk_TYPE_Field, nullptr, 0), 3);
    std::vector<std::string> names;
    for (JnQryObj* e : elements) names.push_back(e->pszGetName());
    // Sorting takes the order of the elements out of the expectation.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3"}));
    // The number object itself keeps its name after its elements have been produced.
    EXPECT_STREQ(pThree->pszGetName(), "3");
    JnQryObj* pTwo = nullptr;
    for (JnQryObj* e : elements)
        if (std::string(e->pszGetName()) == "2") pTwo = e;
    ASSERT_TRUE(pTwo);
    EXPECT_TRUE(pTwo->fIsAnArrayElement());
    JnContainer<JnQryObj> roots;
    ASSERT_EQ(pTwo->iQueryRoots(roots), 1);
    // The root of an element is the array field, not the number through which it was found.
    EXPECT_EQ(roots.PeekHead(), Q(pArray));
}

TEST_F(QueryInheritanceTest, AHiddenTripleHasNoRealQueryTriple)
{
    ASSERT_TRUE(m_pSingle);
    JnObj* pE = NewObj("E");
    JnObj* pV = Target("V", m_pSingle, 201);
    JnTriple* pTriple = NewTrp(pE, m_pSingle, pV);
    ASSERT_TRUE(pTriple);
    EXPECT_TRUE(sto().pkQueryReal(pTriple));
    // Placing the triple on this level takes it out of sight. The first store has already answered
    // for it, so a new one is asked.
    Place(pTriple, m_apLevel[2]->iGetId());
    auto pFresh = TestQueryStores::Make();
    // Callers that pass a triple to pkQueryReal must therefore be ready for null.
    EXPECT_EQ(pFresh->pkQueryReal(pTriple), nullptr);
}

namespace {
// The effective triples of every object of the chain, hidden and deleted included, by the
// names of their ends and the verb, in the order they come.
std::vector<std::string> Picture(JnQrySto& store, const std::vector<JnObj*>& objects)
{
    // Text is used instead of pointers so that pictures taken from two models and two stores can
    // be compared.
    std::vector<std::string> out;
    for (JnObj* p : objects) {
        JnContainer<JnQryTrp> all;
        // A null verb asks for the triples of all verbs.
        store.pkQueryReal(p)->iQueryTriples(all, nullptr, 1, 1);
        for (JnQryTrp* t : all)
            out.push_back(std::string(p->pszGetName()) + " " + t->pszGetCompName(nullptr, 0, 1, 1) +
                          (t->fHidden() ? " hidden" : "") + (t->fIsDeleted() ? " deleted" : ""));
    }
    return out;
}
} // namespace

TEST_F(QueryInheritanceTest, TheSameModelBuiltInAnotherOrderAnswersAlike)
{
    ASSERT_TRUE(m_pSingle && m_pMulti);
    auto Build = [this](bool fReversed) {
        std::vector<std::string> names = {"A", "B", "C"};
        // Only the creation order of A, B and C changes; the targets and triples below are made in
        // the same order both times.
        if (fReversed) std::reverse(names.begin(), names.end());
        std::map<std::string, JnObj*> obj;
        for (const std::string& n : names) obj[n] = NewObj(n.c_str());
        JnObj* pX = Target("X", m_pSingle, 301);
        JnObj* pY = Target("Y", m_pSingle, 302);
        JnObj* pM = Target("M", m_pMulti, 303);
        NewObj("N", pk_TYPE_Set, obj["A"]);
        NewTrp(obj["A"], m_pSingle, pX);
        NewTrp(obj["A"], m_pMulti, pM);
        NewTrp(obj["B"], m_pSingle, pY);
        NewTrp(obj["B"], pk_VERB_EntIsEnt, obj["A"]);
        NewTrp(obj["C"], pk_VERB_EntIsEnt, obj["B"]);
        auto pStore = TestQueryStores::Make();
        // The store ends with this lambda, but the returned strings do not depend on it.
        return Picture(*pStore, {obj["A"], obj["B"], obj["C"]});
    };
    std::vector<std::string> first = Build(false);
    // The second build starts in a new model, so the same names can be used again.
    NewModel();
    std::vector<std::string> second = Build(true);
    // Without this, two empty pictures would compare equal and prove nothing.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

TEST_F(QueryInheritanceTest, CachedPrecedenceAndFromsLiveWithTheirObjectAndCount)
{
    MakeChain();
    JnQryObj* pC = Q(m_pC);
    LONG lBefore = sto().lGetObjectCount();
    auto* pOrder = RyQryData::GetRyQryDataRyNonInhTriplesLowToHighPrecedence(pC, 0);
    ASSERT_TRUE(pOrder);
    // Asked with 0, the second call finds the record built by the first.
    EXPECT_EQ(RyQryData::GetRyQryDataRyNonInhTriplesLowToHighPrecedence(pC, 0), pOrder);
    JnContainer<JnQryTrp> all;
    // Hidden triples are included and deleted ones are not; the record must hold just as many.
    pC->iQueryTriples(all, nullptr, 1, 0);
    EXPECT_EQ(pOrder->GetTriples().iGetLength(), all.iGetLength());
    // The real inheritance triple comes after (above) every virtual triple.
    EXPECT_FALSE(pOrder->GetTriples().PeekTail()->fIsVirtual());
    // Asked with 1, a new record is built and put at the head of the chain of C, although the
    // older one is still there.
    auto* pFresh = RyQryData::GetRyQryDataRyNonInhTriplesLowToHighPrecedence(pC, 1);
    EXPECT_NE(pFresh, pOrder);
    EXPECT_EQ(pC->GetQryData(), pFresh);

    std::vector<JnQryTrp*> m = Triples(m_pC, m_pMulti);
    ASSERT_EQ(m.size(), 1u);
    // This record belongs to the triple and not to C; it holds the triples that the virtual one
    // comes from, among them the stored one of A.
    JnContainer<JnQryTrp>& froms = RyQryData::GetRyQryDataRyFroms(m[0], 0)->GetTriples();
    EXPECT_TRUE(froms.Has(static_cast<JnQryTrp*>(sto().pkQueryReal(m_pAm))));
    EXPECT_GT(sto().lGetObjectCount(), lBefore);
    LONG lWith = sto().lGetObjectCount();
    EXPECT_EQ(pC->DeleteQryData(pFresh), 1);
    // The second attempt finds nothing to drop, and the count below falls by exactly one.
    EXPECT_EQ(pC->DeleteQryData(pFresh), 0);
    EXPECT_EQ(sto().lGetObjectCount(), lWith - 1);
    // Flushing brings the count down to 0, so the records and query objects obtained above are not
    // used after it.
    TestQueryStores::Flush(sto());
    EXPECT_EQ(sto().lGetObjectCount(), 0);
}

TEST_F(QueryInheritanceTest, AnHeirOfASelfInheritingObjectIsCircularToo)
{
    JnObj* pSelf = NewObj("Self");
    JnObj* pHeir = NewObj("Heir");
    ASSERT_TRUE(ForceTrp(pSelf, pk_VERB_EntIsEnt, pSelf));
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_EntIsEnt, pSelf));
    NewObj("N", pk_TYPE_Set, pSelf);
    cb().messages.clear();
    EXPECT_TRUE(Q(pHeir)->fHasCircularity(1));
    // The heir inherits the self-inheritance as its own.
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgInheritsFromEachOther});
    JnContainer<JnQryObj> found;
    ASSERT_EQ(Q(pHeir)->iQueryObjects(found, pk_TYPE_Set, "N", 0), 1);
    cb().messages.clear();
    // The N found under the heir is virtual, and it is circular because of its scope, so the
    // message differs from that of the heir.
    EXPECT_TRUE(found.PeekHead()->fHasCircularity(1));
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgScopeCircular});
}

TEST_F(QueryInheritanceTest, CompositeNamesShowScopesTypesAndTraces)
{
    MakeChain();
    JnQryObj* pN = Q(m_pN);
    // The expected text starts with the type's own simple name, so it follows the metadata.
    std::string strTyped = std::string(pk_TYPE_Set->pszGetSimpleName()) + ": A.N";
    EXPECT_EQ(std::string(pN->pszGetCompName(nullptr, 1, 1, 1)), strTyped);
    // Four characters are just enough for "A.N" and its terminating null; the buffer of three
    // below cuts the name to "A.".
    char szBuf[4];
    EXPECT_STREQ(pN->pszGetCompName(szBuf, 0, 0, 0, sizeof szBuf), "A.N");
    char szShort[3];
    EXPECT_STREQ(pN->pszGetCompName(szShort, 0, 0, 0, sizeof szShort), "A.");
    EXPECT_STREQ(pN->pszGetName(szShort, sizeof szShort), "N");
    JnQryTrp* pBA = static_cast<JnQryTrp*>(sto().pkQueryReal(m_pBA));
    ASSERT_TRUE(pBA);
    // The verb appears under the sandwich name of its alias, between the two ends and inside
    // single quotes.
    std::string strVerb = pk_VERB_EntIsEnt->Alias()->SandWichName();
    EXPECT_EQ(std::string(pBA->pszGetCompName(nullptr, 0, 1, 1)), "'B/" + strVerb + "/A'");
    std::vector<JnQryTrp*> m = Triples(m_pB, m_pMulti);
    ASSERT_EQ(m.size(), 1u);
    std::string strVirtual = m[0]->pszGetCompName(nullptr, 0, 1, 1);
    // A virtual triple adds a part in parentheses, which comes before the closing quote.
    EXPECT_NE(strVirtual.find(" ("), std::string::npos);
    EXPECT_EQ(strVirtual.back(), '\'');
}

TEST_F(QueryInheritanceTest, StoredObjectsAnswerWhetherTheyScopeAnythingWithoutQueries)
{
    MakeChain();
    EXPECT_TRUE(fJnHasObjects(m_pA, pk_TYPE_Set));
    // C stores no set; the answer is yes because A does, two steps up the inheritance.
    EXPECT_TRUE(fJnHasObjects(m_pC, pk_TYPE_Set));
    // A null type stands for objects of any type.
    EXPECT_TRUE(fJnHasObjects(m_pC, nullptr));
    EXPECT_FALSE(fJnHasObjects(m_pC, pk_TYPE_Table));
    EXPECT_FALSE(fJnHasObjects(m_pX, nullptr));
    // The query object must give the same answers as the function that works on the model object
    // without a store.
    EXPECT_TRUE(Q(m_pC)->fHasObjects(pk_TYPE_Set));
    EXPECT_FALSE(Q(m_pC)->fHasObjects(pk_TYPE_Table));
}

// A triple's roots come from its source's triples to its own target, whatever else of the verb
// the source has, and follow when the source gains triples later.
TEST_F(QueryInheritanceTest, ATriplesRootsAreTheHiddenDuplicatesToItsTarget)
{
    MakeChain();
    // Forty other targets, numbered 200 to 239 and so clear of the 103 used for M, make sure the
    // roots are picked by target and not just by verb.
    for (int i = 0; i < 40; ++i) NewTrp(m_pB, m_pMulti, Target(("M" + std::to_string(i)).c_str(), m_pMulti, 200 + i));
    // B now states what it also inherits from A, which gives two triples to M.
    NewTrp(m_pB, m_pMulti, m_pM);
    auto ToM = [&](JnObj* pSource) {
        std::vector<JnQryTrp*> out;
        for (JnQryTrp* t : Triples(pSource, m_pMulti, 1, 1))
            if (t->pkGetTarget() == Q(m_pM)) out.push_back(t);
        return out;
    };
    std::vector<JnQryTrp*> toM = ToM(m_pB);
    ASSERT_EQ(toM.size(), 2u);
    ASSERT_NE(toM[0]->fHidden() != 0, toM[1]->fHidden() != 0);
    // Exactly one of the two is hidden, so the choice does not depend on their order.
    JnQryTrp* pVisible = toM[0]->fHidden() ? toM[1] : toM[0];
    EXPECT_FALSE(pVisible->fIsVirtual());
    JnContainer<JnQryObj> roots;
    ASSERT_EQ(pVisible->iQueryRoots(roots), 1);
    // The visible triple is B's own; its root is the stored triple of A that it duplicates.
    EXPECT_EQ(roots.PeekHead(), Q(m_pAm));
    // The 40 extra targets and M make 41; the copy from A is hidden and not counted.
    EXPECT_EQ(Triples(m_pB, m_pMulti).size(), 41u);

    // C inherits it (B's own and, deleted, A's through B); once C states it too, its own
    // triple is the visible one and has roots among the inherited ones.
    EXPECT_EQ(ToM(m_pC).size(), 2u);
    NewTrp(m_pC, m_pMulti, m_pM);
    auto pFresh = TestQueryStores::Make();
    JnContainer<JnQryTrp> cTriples;
    pFresh->pkQueryReal(m_pC)->iQueryTriples(cTriples, m_pMulti, 1, 1);
    std::vector<JnQryTrp*> cToM;
    // The target is compared with the query object of pFresh, because the one from sto() belongs
    // to another store.
    for (JnQryTrp* t : cTriples)
        if (t->pkGetTarget() == pFresh->pkQueryReal(m_pM)) cToM.push_back(t);
    std::vector<JnQryTrp*> visible;
    for (JnQryTrp* t : cToM)
        if (!t->fHidden()) visible.push_back(t);
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_FALSE(visible[0]->fIsVirtual());
    // Only the presence of a root is required here, not how many of the inherited triples count as
    // one.
    EXPECT_GE(visible[0]->iQueryRoots(roots), 1);
}
