// What the action-diagram generators share: the usage triples written back after a
// generation, and the generated names of variables.
#include "program/gen/adgen/jnadusage.h"
#include "program/gen/adgen/jngenvarname.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnobjlock.h"
#include "testsupport/model_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>

namespace {
class UsageTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        cb().strBuildFilePath = m_dir.File("test.bld");
        std::ofstream(cb().strBuildFilePath) << "[Options]\n";
    }
    // The targets of the function's own stored, visible triples of the verb.
    std::set<JnObj*> OwnTargets(JnObj* pFunction, JnVerb* pVerb)
    {
        std::set<JnObj*> targets;
        for (JnTriple* p = pFunction->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pVerb && p->fIsStored() && p->fIsVisible(0, nullptr))
                targets.insert(p->pobjGetTarget());
        return targets;
    }
    void Update(JnObj* pFunction, JnVerb* pVerb, JnUsageList& used)
    {
        RyQueryStoreClient client;
        UpdateUsageTriplesOf(pFunction, pVerb, used, client.GetQueryStore());
    }

    TempDir m_dir;
};
} // namespace

TEST_F(UsageTest, TheOwnTriplesNameExactlyWhatWasUsedAndInheritedOnesStay)
{
    JnObj* pPattern = NewObj("Edit Pattern", pk_TYPE_Function);
    JnObj* pFunction = NewObj("Edit Order", pk_TYPE_Function);
    NewTrp(pFunction, pk_VERB_FncIsFnc, pPattern);
    JnObj* pA = NewObj("Check Credit", pk_TYPE_Function);
    JnObj* pB = NewObj("Price Order", pk_TYPE_Function);
    JnObj* pC = NewObj("Log Change", pk_TYPE_Function);
    NewTrp(pFunction, pk_VERB_FncGeneratedCallFnc, pA);
    NewTrp(pFunction, pk_VERB_FncGeneratedCallFnc, pB);
    NewTrp(pPattern, pk_VERB_FncGeneratedCallFnc, pC);

    // Now it calls B, and C through what the pattern gives.
    JnUsageList used;
    used.Add(pB);
    used.Add(pC);
    Update(pFunction, pk_VERB_FncGeneratedCallFnc, used);
    EXPECT_EQ(OwnTargets(pFunction, pk_VERB_FncGeneratedCallFnc), (std::set<JnObj*>{pB}));
    EXPECT_EQ(OwnTargets(pPattern, pk_VERB_FncGeneratedCallFnc), (std::set<JnObj*>{pC})) << "the pattern's stays";
}

TEST_F(UsageTest, AMessageRecordedTwiceGivesOneTriple)
{
    JnObj* pFunction = NewObj("Edit Order", pk_TYPE_Function);
    JnObj* pMessage = NewObj("Order has no lines", pk_TYPE_Message);
    JnUsageList used;
    EXPECT_EQ(used.Add(pMessage), 1);
    EXPECT_EQ(used.Add(pMessage), 0);
    Update(pFunction, pk_VERB_FncUsesMsg, used);
    int iTriples = 0;
    for (JnTriple* p = pFunction->pkGetTriples(); p; p = p->pkNext()) iTriples += p->pkGetVerb() == pk_VERB_FncUsesMsg;
    EXPECT_EQ(iTriples, 1);
}

TEST_F(UsageTest, AFunctionThatMayNotBeEditedIsUntouched)
{
    JnObj* pFunction = NewObj("Edit Order", pk_TYPE_Function);
    JnObj* pOld = NewObj("Old Call", pk_TYPE_Function);
    NewTrp(pFunction, pk_VERB_FncGeneratedCallFnc, pOld);
    // Another user flagged it, and the user does not go on.
    auto* pLock = new JnObjLock(pk_TYPE_Function->iGetId(), pFunction->surGetSurrogate(), Sur(kOwn, 9), 1254355199);
    meta().ObjLocks().Add(pLock, pFunction->surGetSurrogate());
    auto* pAlex = new JnUser("ALEX", "", Sur(kOwn, 9), -1);
    meta().Users().Add(pAlex, pAlex->iGetId());
    JnUsageList used;
    used.Add(NewObj("New Call", pk_TYPE_Function));
    cb().yesNoAnswers = {0, 0};
    Update(pFunction, pk_VERB_FncGeneratedCallFnc, used);
    EXPECT_EQ(OwnTargets(pFunction, pk_VERB_FncGeneratedCallFnc), (std::set<JnObj*>{pOld}));
    EXPECT_FALSE(cb().questions.empty()) << "the user was asked";
}

TEST_F(UsageTest, AVariableNameIsCutToTwentyAndNumberedUnlessItIsForCSharpOrJava)
{
    const char* pszLong = "Customer Order Summary X";
    ASSERT_EQ(std::strlen(pszLong), 24u);
    const std::string str25 = std::string(pszLong) + "Y";
    EXPECT_EQ(std::string(JnGenVarName(str25.c_str(), 3).c_str()), str25.substr(0, 20) + "3");
    EXPECT_EQ(std::string(JnGenVarName("Order:Line", 1).c_str()), "Order_Line1") << "bad characters converted";
    EXPECT_EQ(std::string(JnGenVarName(str25.c_str(), -1).c_str()), str25) << "the C# and Java form is never cut";
    SetBuildOption("DBCS", "FieldImplNames", "1");
    EXPECT_EQ(std::string(JnGenVarName(str25.c_str(), 3).c_str()), "Variable_3");
}
