// The finders of the dependency analysis: the sources of a verb after inheritance and
// overriding, with their cache per object, verb and qualifier; the quick try over stored
// triples; the target of a first effective triple; ancestors and heirs; cancel and bad input.
#include "repository/tests/entity_fixture.h"

#include "repository/genobj/jndepend.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/query/ryqrydata.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {
// A plain inheriting verb of entities to unscoped objects, single-valued or not.
JnVerb* PlainEntityVerb(bool fSingle)
{
    for (JnVerb* v : pk_TYPE_Entity->Verbs()) {
        JnObjType* pTarget = v->pkGetTargetType();
        if (!pTarget || v->Owning() || v->IsClass() || v->IsTemplate() || v->fIsContriple() || v->fIsNonInherit() ||
            v->Qualifier() || v->Values() || !v->Alias())
            continue;
        if (pTarget->fIsTriple() || pTarget->SysValue() || pTarget->MandatoryScope() || pTarget == pk_TYPE_Entity)
            continue;
        if ((v->TagOne() != 0) == fSingle) return v;
    }
    return nullptr;
}

std::vector<JnObj*> Items(const RySimpleContainer<JnObj>& c)
{
    std::vector<JnObj*> out;
    for (auto* p = c.pHead(); p; p = p->pNext) out.push_back(p->pItem);
    return out;
}

RyCancelDialogCtrl* Ctrl()
{
    static int iDummy;
    return reinterpret_cast<RyCancelDialogCtrl*>(&iDummy);
}
} // namespace

class FinderTest : public EntityModelTest {
protected:
    std::set<JnObj*> Sources(JnObj* pObj, JnVerb* pVerb)
    {
        RySimpleContainer<JnObj> list;
        int n = RyFindTripleSources(nullptr, pObj, pVerb, &list);
        std::vector<JnObj*> v = Items(list);
        EXPECT_EQ(n, static_cast<int>(v.size()));
        return {v.begin(), v.end()};
    }
    // A target of the verb; named by the number when the target type is numeric.
    JnObj* Target(JnVerb* pVerb, const char* pszName, int iNumber)
    {
        std::string strName = pVerb->pkGetTargetType()->IsNumeric() ? std::to_string(iNumber) : pszName;
        JnObj* p = NewObj(strName.c_str(), pVerb->pkGetTargetType());
        EXPECT_TRUE(p);
        return p;
    }
    // The attribute object of a field under a qualifier.
    JnObj* Atr(JnObj* pField, JnObj* pQualifier)
    {
        JnObj* p = NewObj(std::to_string(pQualifier->surGetSurrogate()).c_str(), pk_TYPE_Attribute, pField);
        EXPECT_TRUE(p);
        return p;
    }
};

TEST_F(FinderTest, AnHeirHasTheTripleByInheritanceUnlessItOverridesIt)
{
    JnVerb* pSingle = PlainEntityVerb(true);
    ASSERT_TRUE(pSingle);
    JnObj* pA = Ent("A");
    JnObj* pB = Ent("B");
    JnObj* pC = Ent("C");
    JnObj* pX = Target(pSingle, "X", 101);
    JnObj* pY = Target(pSingle, "Y", 102);
    ASSERT_TRUE(pX && pY);
    T(pA, pSingle, pX);
    T(pB, pk_VERB_EntIsEnt, pA);
    T(pC, pk_VERB_EntIsEnt, pA);
    T(pC, pSingle, pY);
    EXPECT_EQ(Sources(pX, pSingle), (std::set<JnObj*>{pA, pB}));
    EXPECT_EQ(Sources(pY, pSingle), (std::set<JnObj*>{pC}));
    // A verb that is not inherited stays with the object that stores it.
    ASSERT_TRUE(pk_VERB_FldImplNme->fIsNonInherit());
    JnObj* pBase = Fld("Base");
    JnObj* pHeir = Fld("Heir");
    JnObj* pImpl = NewObj("IMPL", pk_VERB_FldImplNme->pkGetTargetType());
    T(pBase, pk_VERB_FldImplNme, pImpl);
    T(pHeir, pk_VERB_FldIsFld, pBase);
    EXPECT_EQ(Sources(pImpl, pk_VERB_FldImplNme), (std::set<JnObj*>{pBase}));
}

TEST_F(FinderTest, TheRealSourceOfAContinuationTripleIsItsOwningObject)
{
    JnObj* pE = Ent("E");
    JnObj* pF = Fld("F");
    JnObj* pQ = Qlf("Q");
    JnObj* pOther = Ent("Other");
    JnTriple* pHas = T(pE, pk_VERB_EntHasFld, pF);
    T(pHas, pk_VERB_TrpForHasQlf, pQ);
    RySimpleContainer<JnVerb> verbs;
    verbs.AddToTail(pk_VERB_EntKnownFld);
    RySimpleContainer<JnObj> list;
    list.AddToTail(pOther);
    // No triple of the verbs: the list stays as it was.
    EXPECT_EQ(RyFindRealTripleSource(pQ, &verbs, &list), 0);
    EXPECT_EQ(Items(list), (std::vector<JnObj*>{pOther}));
    verbs.AddToTail(pk_VERB_TrpForHasQlf);
    EXPECT_EQ(RyFindRealTripleSource(pQ, &verbs, &list), 1);
    EXPECT_EQ(Items(list), (std::vector<JnObj*>{pE, pOther}));
    // Found again, it is not put in twice.
    EXPECT_EQ(RyFindRealTripleSource(pQ, &verbs, &list), 1);
    EXPECT_EQ(Items(list).size(), 2u);
    // The full search resolves the continuation too.
    EXPECT_EQ(Sources(pQ, pk_VERB_TrpForHasQlf), (std::set<JnObj*>{pE}));
    EXPECT_EQ(RyFindRealTripleSource(nullptr, &verbs, &list), 0);
    EXPECT_EQ(RyFindRealTripleSource(pQ, nullptr, &list), 0);
}

TEST_F(FinderTest, AnswersAreCachedPerVerbAndQualifierHoldingOnlyWhatWasFound)
{
    JnObj* pF = Fld("F");
    JnObj* pQ = Qlf("Q");
    JnObj* pPlain = Ent("Plain");
    JnObj* pQualified = Ent("Qualified");
    JnObj* pKnown = Ent("Known");
    JnObj* pCaller = Ent("Caller");
    T(pPlain, pk_VERB_EntHasFld, pF);
    T(T(pQualified, pk_VERB_EntHasFld, pF), pk_VERB_TrpForHasQlf, pQ);
    T(pKnown, pk_VERB_EntKnownFld, pF);
    JnObj* pAtr = Atr(pF, pQ);
    JnQryObj* pFq = Q(pF);
    // A list that holds an object comes back longer by the new ones.
    RySimpleContainer<JnObj> list;
    list.AddToTail(pCaller);
    EXPECT_EQ(RyFindTripleSources(nullptr, pF, pk_VERB_EntHasFld, &list), 2);
    EXPECT_EQ(Items(list), (std::vector<JnObj*>{pCaller, pPlain}));
    auto* pCached = RyQryData::GetRyQryDataRyTripleSources(pFq, pk_VERB_EntHasFld);
    ASSERT_TRUE(pCached);
    EXPECT_EQ(Items(pCached->GetSources()), (std::vector<JnObj*>{pPlain}));
    // Answered from the cache: nothing new in the store, and the caller's object not in it.
    LONG lObjects = sto()->lGetObjectCount();
    EXPECT_EQ(Sources(pF, pk_VERB_EntHasFld), (std::set<JnObj*>{pPlain}));
    EXPECT_EQ(sto()->lGetObjectCount(), lObjects);
    // Another verb has its own answer.
    EXPECT_EQ(Sources(pF, pk_VERB_EntKnownFld), (std::set<JnObj*>{pKnown}));
    // The attribute is searched on its field under its qualifier, in an entry of its own.
    EXPECT_EQ(Sources(pAtr, pk_VERB_EntHasFld), (std::set<JnObj*>{pQualified}));
    ASSERT_TRUE(RyQryData::GetRyQryDataRyTripleSources(pFq, pk_VERB_EntHasFld, pQ));
    EXPECT_EQ(Sources(pF, pk_VERB_EntHasFld), (std::set<JnObj*>{pPlain}));
    EXPECT_EQ(Sources(pAtr, pk_VERB_EntHasFld), (std::set<JnObj*>{pQualified}));
}

TEST_F(FinderTest, ACancelReturnsZeroKeepsWhatWasFoundAndCachesNothing)
{
    JnObj* pF = Fld("F");
    JnObj* pA = Ent("A");
    JnObj* pB = Ent("B");
    JnObj* pHeir = Ent("Heir");
    T(pA, pk_VERB_EntHasFld, pF);
    T(pB, pk_VERB_EntHasFld, pF);
    T(pHeir, pk_VERB_EntIsEnt, pA);
    int nAsked = 0;
    int nStopAt = 0;
    cb().cancelRequested = [&](RyCancelDialogCtrl*) { return ++nAsked >= nStopAt; };
    bool fSawPartial = false;
    for (nStopAt = 1;; ++nStopAt) {
        ASSERT_LT(nStopAt, 100);
        nAsked = 0;
        RySimpleContainer<JnObj> list;
        int n = RyFindTripleSources(Ctrl(), pF, pk_VERB_EntHasFld, &list);
        if (nAsked < nStopAt) {
            EXPECT_EQ(n, 3);
            break;
        }
        EXPECT_EQ(n, 0) << nStopAt;
        fSawPartial = fSawPartial || !list.IsEmpty();
        EXPECT_EQ(RyQryData::GetRyQryDataRyTripleSources(Q(pF), pk_VERB_EntHasFld), nullptr) << nStopAt;
    }
    EXPECT_TRUE(fSawPartial);
    EXPECT_EQ(Sources(pF, pk_VERB_EntHasFld), (std::set<JnObj*>{pA, pB, pHeir}));
}

TEST_F(FinderTest, TheTargetOfTheFirstEffectiveTripleIsMadeReal)
{
    JnVerb* pSingle = PlainEntityVerb(true);
    ASSERT_TRUE(pSingle);
    JnObj* pA = Ent("A");
    JnObj* pB = Ent("B");
    JnObj* pX = Target(pSingle, "X", 101);
    T(pA, pSingle, pX);
    T(pB, pk_VERB_EntIsEnt, pA);
    EXPECT_EQ(RyFindTripleTarget(pA, pSingle), pX);
    EXPECT_EQ(RyFindTripleTarget(pB, pSingle), pX);
    EXPECT_EQ(RyFindTripleTarget(pX, pSingle), nullptr);
    EXPECT_EQ(RyFindTripleTarget(pA, nullptr), nullptr);
    EXPECT_EQ(RyFindTripleTarget(nullptr, pSingle), nullptr);
}

TEST_F(FinderTest, BadInputGivesNothing)
{
    JnObj* pF = Fld("F");
    JnObj* pE = Ent("E");
    JnObj* pGone = Fld("Gone");
    T(pE, pk_VERB_EntHasFld, pF);
    T(pE, pk_VERB_EntHasFld, pGone);
    pGone->SetStored(0);
    RySimpleContainer<JnObj> list;
    EXPECT_EQ(RyFindTripleSources(nullptr, nullptr, pk_VERB_EntHasFld, &list), 0);
    EXPECT_EQ(RyFindTripleSources(nullptr, pF, nullptr, &list), 0);
    EXPECT_EQ(RyFindTripleSources(nullptr, pGone, pk_VERB_EntHasFld, &list), 0);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(RyFindTripleSources(nullptr, pF, pk_VERB_EntHasFld, nullptr), 1);
}

TEST_F(FinderTest, CircularInheritanceHasNoAncestorsAndHeirsComeFlaggedAsHeirs)
{
    JnObj* pP = Ent("P");
    JnObj* pQ = Ent("Q");
    T(pP, pk_VERB_EntIsEnt, pQ);
    T(pQ, pk_VERB_EntIsEnt, pP);
    JnObj* pBase = Ent("Base");
    JnObj* pH1 = Ent("H1");
    JnObj* pH2 = Ent("H2");
    T(pH1, pk_VERB_EntIsEnt, pBase);
    T(pH2, pk_VERB_EntIsEnt, pBase);
    JnContainer<JnObj> out;
    EXPECT_EQ(RyFindAncestors(pP, &out), 0);
    EXPECT_EQ(out.iGetLength(), 0);
    EXPECT_EQ(RyFindDirectHeirs(pBase, &out, nullptr), 2);
    JnIterator<JnObj> it(out);
    while (it.Walk()) EXPECT_EQ(it.Flag(), kJnDepDirectHeirs);
    RySimpleContainer<JnObj> sources;
    EXPECT_EQ(RyFindTripleSources(nullptr, pP, pk_VERB_EntIsEnt, &sources), 1);
}

TEST_F(FinderTest, OverAContinuationChainOnlyTheSearchedVerbsTriplesMatch)
{
    // D aggregates F using S. Y's template replaces D by Z, so Z is one of D's transforms; Z
    // aggregates S itself but uses nothing: it reaches S through the chain's first verb only.
    JnObj* pD = Ent("D");
    JnObj* pY = Ent("Y");
    JnObj* pZ = Ent("Z");
    JnObj* pF = Fld("F");
    JnObj* pS = Fld("S");
    JnTriple* pAgg = T(pD, pk_VERB_EntAggregatedFld, pF);
    T(pAgg, pk_VERB_TrpUsingFld, pS);
    JnTriple* pTemplate = T(pY, pk_VERB_EntReplacesEnt, pD);
    T(pTemplate, pk_VERB_TrpByEnt, pZ);
    T(pZ, pk_VERB_EntAggregatedFld, pS);
    EXPECT_EQ(Sources(pS, pk_VERB_TrpUsingFld), (std::set<JnObj*>{pD}));
    EXPECT_EQ(Sources(pS, pk_VERB_EntAggregatedFld), (std::set<JnObj*>{pZ}));
}
