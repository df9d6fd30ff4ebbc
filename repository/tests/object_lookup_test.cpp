// Finding objects by name within their type through the name map, as a walk of the type
// would find them, and the one-source check of new triples through the target's chain.
#include "testsupport/model_fixture.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobjchain.h"

#include "platform/ryutil/rystring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using ObjectLookupTest = ModelTest;

namespace {
// The first object of the name a walk of the type's table meets, unscoped and stored.
JnObj* FirstInWalk(JnObjType* pType, const char* pszName)
{
    for (JnObj* pObj : pType->Objects().Elements())
        if (!pObj->pobjGetScope() && pObj->MatchSimpleName(pszName, JnObj::JnHashKey(pszName)) && pObj->fIsStored())
            return pObj;
    return nullptr;
}
} // namespace

TEST_F(ObjectLookupTest, OfSeveralObjectsOfOneNameTheWalkOfTheTypeDecides)
{
    // Two objects of one name (a load takes them as they are), in one bucket of the
    // entity table or in two, with the name map's order the walk's or the reverse.
    struct Case {
        const char* pszWhat;
        LONG surSecond;    // the counter before the second object; -1: it just goes on
        bool fRenameFirst; // the first is entered in the map again, so that it comes first there
    } cases[] = {
        {"two buckets", -1, false},
        {"two buckets, map reversed", -1, true},
        {"one bucket", -1023, false},
        {"one bucket, map reversed", -1023, true},
    };
    for (const Case& c : cases) {
        NewModel();
        mdl().SetLoading();
        JnObj* pFirst = NewObj("Twin");
        if (c.surSecond != -1) mdl().ResetLowSur(c.surSecond);
        JnObj* pSecond = NewObj("TWIN");
        mdl().ClearLoading();
        ASSERT_TRUE(pFirst && pSecond) << c.pszWhat;
        if (c.fRenameFirst) pFirst->MapChangeName();
        JnObj* pExpected = FirstInWalk(pk_TYPE_Entity, "twin");
        ASSERT_TRUE(pExpected) << c.pszWhat;
        EXPECT_EQ(pk_TYPE_Entity->FindObjectByObName("twin", nullptr, nullptr, -1, 0), pExpected) << c.pszWhat;
        JnObj* pOther = pExpected == pFirst ? pSecond : pFirst;
        EXPECT_EQ(pk_TYPE_Entity->FindObjectByObName("twin", nullptr, pExpected, -1, 0), pOther) << c.pszWhat;
        pOther->UnStore();
        EXPECT_EQ(pk_TYPE_Entity->FindObjectByObName("twin", nullptr, pExpected, -1, 0), nullptr) << c.pszWhat;
    }
}

TEST_F(ObjectLookupTest, OnlyObjectsOfTheTypesTableAreFound)
{
    ASSERT_TRUE(NewObj("Order"));
    // An object of the type that was never entered in its table, and one of another type.
    RyString strName("Lead");
    auto pLoose = std::make_unique<JnObj>(strName, *pk_TYPE_Entity, nullptr, Sur(kOwn, 77));
    ASSERT_TRUE(NewObj("Lead", pk_TYPE_Table));
    EXPECT_EQ(pk_TYPE_Entity->FindObjectByObName("Lead", nullptr, nullptr, -1, 0), nullptr);
    EXPECT_TRUE(pk_TYPE_Table->FindObjectByObName("lead", nullptr, nullptr, -1, 0));
    EXPECT_TRUE(pk_TYPE_Entity->FindObjectByObName("ORDER", nullptr, nullptr, -1, 0));
    // Without the map the type's table is walked.
    JnObj::MapReset();
    EXPECT_TRUE(pk_TYPE_Entity->FindObjectByObName("order", nullptr, nullptr, -1, 0));
    EXPECT_EQ(pk_TYPE_Entity->FindObjectByObName("Lead", nullptr, nullptr, -1, 0), nullptr);
}

TEST_F(ObjectLookupTest, OnlyAVisibleStoredTripleOfAStoredSourceHoldsTheTarget)
{
    // A second table for one file name is refused while the first table's triple stands;
    // each case takes the first triple or its table away in its own way.
    struct Case {
        const char* pszWhat;
        void (*pfnWeaken)(ModelTest& test, JnTriple* pFirst);
        bool fSecondRefused;
    } cases[] = {
        {"standing", [](ModelTest&, JnTriple*) {}, true},
        {"triple deleted", [](ModelTest&, JnTriple* p) { p->UnStore(); }, false},
        {"source deleted", [](ModelTest&, JnTriple* p) { p->pobjGetSource()->UnStore(); }, false},
    };
    for (const Case& c : cases) {
        NewModel();
        JnObj* pFile = NewObj("CUSTFILE", pk_TYPE_Name);
        JnObj* pFirst = NewObj("CUST", pk_TYPE_Table);
        JnObj* pSecond = NewObj("CUST2", pk_TYPE_Table);
        ASSERT_TRUE(pFile && pFirst && pSecond) << c.pszWhat;
        JnTriple* pTriple = NewTrp(pFirst, pk_VERB_TblFileNme, pFile);
        ASSERT_TRUE(pTriple) << c.pszWhat;
        c.pfnWeaken(*this, pTriple);
        cb().messages.clear();
        JnTriple* pNew = NewTrp(pSecond, pk_VERB_TblFileNme, pFile);
        EXPECT_EQ(pNew == nullptr, c.fSecondRefused) << c.pszWhat;
        EXPECT_EQ(cb().MessageIds(), c.fSecondRefused ? std::vector<int>{7513} : std::vector<int>{}) << c.pszWhat;
    }
}

TEST_F(ObjectLookupTest, ATripleAtALevelNotSeenDoesNotHoldTheTarget)
{
    JnObj* pFile = NewObj("CUSTFILE", pk_TYPE_Name);
    JnObj* pFirst = NewObj("CUST", pk_TYPE_Table);
    JnObj* pSecond = NewObj("CUST2", pk_TYPE_Table);
    JnTriple* pTriple = NewTrp(pFirst, pk_VERB_TblFileNme, pFile);
    ASSERT_TRUE(pTriple);
    Place(pTriple, m_apLevel[2]->iGetId());
    cb().messages.clear();
    EXPECT_TRUE(NewTrp(pSecond, pk_VERB_TblFileNme, pFile));
    EXPECT_TRUE(cb().messages.empty());
}

namespace {
// The first object of the type and name that a walk of the scope's chain meets, stored.
JnObj* FirstInChain(JnObj* pScope, JnObjType* pType, const char* pszName, JnObj* pExclude)
{
    for (JnObjectChain* p = pScope->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* pObj = p->pkGetObj();
        if (pObj && pObj != pExclude && pObj->pkGetObjType() == pType && pObj->pobjGetScope() == pScope &&
            pObj->MatchSimpleName(pszName, JnObj::JnHashKey(pszName)) && pObj->fIsStored())
            return pObj;
    }
    return nullptr;
}
} // namespace

TEST_F(ObjectLookupTest, AScopeFindsItsObjectsByNameAsAWalkOfItsChainWouldHoweverManyItHolds)
{
    for (int n : {5, 40, 300}) {
        NewModel();
        JnObj* pField = NewObj("Status", pk_TYPE_Field);
        ASSERT_TRUE(pField);
        std::vector<JnObj*> values;
        for (int i = 0; i < n; ++i) values.push_back(NewObj(("V" + std::to_string(i)).c_str(), pk_TYPE_Value, pField));
        // A twin of a name, as a load takes it, and a renamed and a removed value.
        mdl().SetLoading();
        JnObj* pTwin = NewObj("v1", pk_TYPE_Value, pField);
        mdl().ClearLoading();
        ASSERT_TRUE(pTwin);
        values.back()->SetName("Renamed");
        values.back()->MapChangeName();
        pField->RmvFromScopedChain(values[2]);
        const std::string strLast = "V" + std::to_string(n - 2);
        for (const char* pszName : {"V0", "v1", "V2", "Renamed", "RENAMED", "Missing", strLast.c_str()}) {
            for (JnObj* pExclude : {static_cast<JnObj*>(nullptr), pTwin}) {
                EXPECT_EQ(pk_TYPE_Value->FindObjectByObName(pszName, pField, pExclude, -1, 0),
                          FirstInChain(pField, pk_TYPE_Value, pszName, pExclude))
                    << n << " " << pszName;
            }
        }
        EXPECT_EQ(pk_TYPE_Value->FindObjectByObName("v1", pField, nullptr, -1, 0), pTwin) << "the newer comes first";
        EXPECT_EQ(pk_TYPE_Value->FindObjectByObName("V2", pField, nullptr, -1, 0), nullptr) << "out of the chain";
        pField->AddToScopedChain(values[2]);
    }
}

namespace {
std::vector<JnObj*> ChainOf(JnObj* pScope)
{
    std::vector<JnObj*> chain;
    for (JnObjectChain* p = pScope->pkGetScopedChain(); p; p = p->pkGetNext()) chain.push_back(p->pkGetObj());
    return chain;
}
} // namespace

TEST_F(ObjectLookupTest, AScopeLetsGoOfItsObjectsInAnyOrderAndStillFindsTheRest)
{
    // Small scopes walk their chain, large ones go through the index; each removal takes the
    // object nearest the head, as a walk would, and leaves the rest in their order.
    for (int n : {5, 40, 300}) {
        NewModel();
        JnObj* pField = NewObj("Status", pk_TYPE_Field);
        ASSERT_TRUE(pField);
        std::vector<JnObj*> values;
        for (int i = 0; i < n; ++i) values.push_back(NewObj(("V" + std::to_string(i)).c_str(), pk_TYPE_Value, pField));
        // A value that stands in the chain twice, as when it came back to its scope.
        pField->AddToScopedChain(values[1]);
        std::vector<JnObj*> expected(values.rbegin(), values.rend());
        expected.insert(expected.begin(), values[1]);
        ASSERT_EQ(ChainOf(pField), expected) << n;
        auto Remove = [&](JnObj* pObj) {
            pField->RmvFromScopedChain(pObj);
            auto it = std::find(expected.begin(), expected.end(), pObj);
            if (it != expected.end()) expected.erase(it);
        };
        // The oldest, the newest, one between, the head's twin and one never scoped here.
        Remove(values[0]);
        Remove(values.back());
        Remove(values[static_cast<size_t>(n / 2)]);
        Remove(values[1]);
        Remove(pField);
        EXPECT_EQ(ChainOf(pField), expected) << n;
        EXPECT_EQ(pk_TYPE_Value->FindObjectByObName("V1", pField, nullptr, -1, 0), values[1]) << n << " its twin stays";
        Remove(values[1]);
        for (JnObj* pGone : {values[0], values[1], values.back()})
            EXPECT_EQ(pk_TYPE_Value->FindObjectByObName(pGone->pszGetName(), pField, nullptr, -1, 0), nullptr) << n;
        EXPECT_EQ(pk_TYPE_Value->FindObjectByObName("V3", pField, nullptr, -1, 0), values[3]) << n;
        // Every other one, oldest first, until none is left.
        for (JnObj* pObj : std::vector<JnObj*>(expected)) Remove(pObj);
        EXPECT_EQ(pField->pkGetScopedChain(), nullptr) << n;
        // The scope takes objects again.
        JnObj* pNew = NewObj("Again", pk_TYPE_Value, pField);
        EXPECT_EQ(ChainOf(pField), std::vector<JnObj*>{pNew}) << n;
        EXPECT_EQ(pk_TYPE_Value->FindObjectByObName("Again", pField, nullptr, -1, 0), pNew) << n;
    }
}

TEST_F(ObjectLookupTest, AReplacementFindsByNameTheObjectsItTookOver)
{
    // Both hold enough objects for an index; the replaced one's move to the end of the
    // replacement's chain.
    NewModel();
    JnObj* pOld = NewObj("Old", pk_TYPE_Field);
    JnObj* pNew = NewObj("New", pk_TYPE_Field);
    ASSERT_TRUE(pOld && pNew);
    std::vector<JnObj*> moved;
    for (int i = 0; i < 40; ++i) {
        moved.push_back(NewObj(("O" + std::to_string(i)).c_str(), pk_TYPE_Value, pOld));
        NewObj(("N" + std::to_string(i)).c_str(), pk_TYPE_Value, pNew);
    }
    EXPECT_EQ(pOld->fReplaceBy(pNew), 1);
    EXPECT_EQ(pOld->pkGetScopedChain(), nullptr);
    EXPECT_EQ(pk_TYPE_Value->FindObjectByObName("O7", pOld, nullptr, -1, 0), nullptr);
    EXPECT_EQ(pk_TYPE_Value->FindObjectByObName("O7", pNew, nullptr, -1, 0), moved[7]);
    EXPECT_NE(pk_TYPE_Value->FindObjectByObName("N7", pNew, nullptr, -1, 0), nullptr);
    EXPECT_EQ(ChainOf(pNew).back(), moved.front());
    pNew->RmvFromScopedChain(moved[7]);
    EXPECT_EQ(pk_TYPE_Value->FindObjectByObName("O7", pNew, nullptr, -1, 0), nullptr);
    EXPECT_EQ(ChainOf(pNew).size(), 79U);
}
