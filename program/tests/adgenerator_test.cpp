// What the action-diagram generators share: the usage triples written back after a
// generation, and the generated names of variables.
#include "program/gen/base/jnadgenerator.h"
#include "program/gen/base/jnadusage.h"
#include "program/gen/base/jngenvarname.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnobjlock.h"
#include "testsupport/model_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {
// Fixture for usage triples: a test creates objects and triples in a model, lets the code under
// test rewrite the triples of a verb, and reads them back through OwnTargets. The build options go
// to a file of their own, so a test can set them without touching another's.
class UsageTest : public StoreModelTest {
protected:
    void SetUp() override
    {
        StoreModelTest::SetUp();
        cb().strBuildFilePath = m_dir.File("test.bld");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before a test body starts.
        std::ofstream(cb().strBuildFilePath) << "[Options]\n";
    }
    // The targets of the function's own stored, visible triples of the verb.
    std::set<JnObj*> OwnTargets(JnObj* pFunction, JnVerb* pVerb)
    {
        // A set compares without regard to order, but it also merges two triples with the same
        // target. A test that must notice a duplicate has to count the triples itself.
        std::set<JnObj*> targets;
        for (JnTriple* p = pFunction->pkGetTriples(); p; p = p->pkNext())
            if (p->pkGetVerb() == pVerb && p->fIsStored() && p->fIsVisible(0, nullptr))
                targets.insert(p->pobjGetTarget());
        return targets;
    }
    void Update(JnObj* pFunction, JnVerb* pVerb, JnUsageList& used)
    {
        // The query store comes from this client, so the client has to live until the update has
        // returned.
        RyQueryStoreClient client;
        UpdateUsageTriplesOf(pFunction, pVerb, used, client.GetQueryStore());
    }

    TempDir m_dir;
};
} // namespace

// The function starts with its own triples to A and B, and the pattern with one to C. With B and C
// used, A is dropped and B stays. C is not added to the function, because the inherited triple
// already names it.
TEST_F(UsageTest, TheOwnTriplesNameExactlyWhatWasUsedAndInheritedOnesStay)
{
    JnObj* pPattern = NewObj("Edit Pattern", pk_TYPE_Function);
    JnObj* pFunction = NewObj("Edit Order", pk_TYPE_Function);
    // This triple makes the pattern's triples count as inherited by the function; without it, C
    // would have to become a triple of the function's own.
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
    // Add returns 1 when the object is new to the list and 0 when it is already there, so the
    // repeat is dropped before any triple is written.
    EXPECT_EQ(used.Add(pMessage), 1);
    EXPECT_EQ(used.Add(pMessage), 0);
    Update(pFunction, pk_VERB_FncUsesMsg, used);
    int iTriples = 0;
    // Counts triples rather than targets, since OwnTargets would hide a duplicate. Each comparison
    // adds 0 or 1, and stored or visible makes no difference here.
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
    // The surrogate is the one given to the lock, which ties the lock to this user.
    auto* pAlex = new JnUser("ALEX", "", Sur(kOwn, 9), -1);
    meta().Users().Add(pAlex, pAlex->iGetId());
    JnUsageList used;
    used.Add(NewObj("New Call", pk_TYPE_Function));
    // Two refusals are queued; the last check only needs at least one question to have been put.
    cb().yesNoAnswers = {0, 0};
    Update(pFunction, pk_VERB_FncGeneratedCallFnc, used);
    // Both halves of the update must be absent: the unused old call is not removed and the new
    // call is not added.
    EXPECT_EQ(OwnTargets(pFunction, pk_VERB_FncGeneratedCallFnc), (std::set<JnObj*>{pOld}));
    EXPECT_FALSE(cb().questions.empty()) << "the user was asked";
}

TEST_F(UsageTest, AVariableNameIsCutToTwentyAndNumberedUnlessItIsForCSharpOrJava)
{
    const char* pszLong = "Customer Order Summary X";
    // The expectations below depend on this length: with the Y appended the name has 25
    // characters, five more than the cut keeps.
    ASSERT_EQ(std::strlen(pszLong), 24u);
    const std::string str25 = std::string(pszLong) + "Y";
    // The number follows the cut, so the result has 21 characters: "Customer Order Summa3". Blanks
    // survive in this form.
    EXPECT_EQ(std::string(JnGenVarName(str25.c_str(), 3).c_str()), str25.substr(0, 20) + "3");
    EXPECT_EQ(std::string(JnGenVarName("Order:Line", 1).c_str()), "Order_Line1") << "bad characters converted";
    // The C# and Java form is the identifier of the whole name, never cut.
    EXPECT_EQ(std::string(JnGenVarName(str25.c_str(), -1).c_str()), "Customer20Order20Summary20XY");
    // Set last, because it changes what the same call returns: name 25 characters long and number
    // 3 gave the cut name before, and now only the number is kept.
    SetBuildOption("DBCS", "FieldImplNames", "1");
    EXPECT_EQ(std::string(JnGenVarName(str25.c_str(), 3).c_str()), "Variable_3");
}

namespace {
// A generator that records what its code would use and writes the usage triples at the end,
// as every language generator does; it notes the order in which the six updates run.
class UsageGenerator : public JnADGenerator {
public:
    explicit UsageGenerator(JnObj* pFunction) : JnADGenerator(pFunction, 0) {}

    // The lists must be filled before UpdateUsageTriples, which reaches the overrides below
    // through virtual calls. The result is 1 whether or not triples are written.
    int Generate() override
    {
        for (JnObj* p : calls) rkCalledFunctions().Add(p);
        for (JnObj* p : messages) rkUsedMessages().Add(p);
        for (JnObj* p : sources) rkUsedSources().Add(p);
        UpdateUsageTriples();
        return 1;
    }
    // This override, like those for labels and topics, only notes its turn. Calls, messages and
    // sources also run the base version, so their triples are really written.
    void UpdateMetaCallTriples() override { order.push_back("meta calls"); }
    void UpdateLabelTriples() override { order.push_back("labels"); }
    void UpdateCallTriples() override
    {
        order.push_back("calls");
        JnADGenerator::UpdateCallTriples();
    }
    void UpdateMessageTriples() override
    {
        order.push_back("messages");
        JnADGenerator::UpdateMessageTriples();
    }
    void UpdateSourceTriples() override
    {
        order.push_back("sources");
        JnADGenerator::UpdateSourceTriples();
    }
    void UpdateTopicTriples() override { order.push_back("topics"); }

    // Input set by the test before Generate; order below is the output it reads afterwards.
    std::vector<JnObj*> calls, messages, sources;
    std::vector<std::string> order;
};
} // namespace

TEST_F(UsageTest, AGenerationWritesItsUsageTriplesAtTheEndOnlyWhenTheOptionIsSet)
{
    struct Case {
        const char* pszOption;
        bool fWritten;
    };
    for (const Case& c : {Case{"0", false}, Case{"1", true}}) {
        SCOPED_TRACE(c.pszOption);
        // Both rounds share one model, so the suffix keeps the second round's objects apart from
        // the first's.
        const std::string strSuffix = c.pszOption;
        JnObj* pFunction = NewObj(("Edit Order " + strSuffix).c_str(), pk_TYPE_Function);
        JnObj* pOldCall = NewObj(("Check Credit " + strSuffix).c_str(), pk_TYPE_Function);
        JnObj* pCall = NewObj(("Price Order " + strSuffix).c_str(), pk_TYPE_Function);
        JnObj* pOldMessage = NewObj(("Order is late " + strSuffix).c_str(), pk_TYPE_Message);
        JnObj* pMessage = NewObj(("Order has no lines " + strSuffix).c_str(), pk_TYPE_Message);
        JnObj* pSource = NewObj(("Round Price " + strSuffix).c_str(), pk_TYPE_SourceCode);
        // The old call and message are not used by this generation, so their targets tell whether
        // the update ran. No source triple exists beforehand, which shows one being created from
        // nothing.
        NewTrp(pFunction, pk_VERB_FncGeneratedCallFnc, pOldCall);
        NewTrp(pFunction, pk_VERB_FncUsesMsg, pOldMessage);
        SetBuildOption("Options", "Generate Usage Triples", c.pszOption);

        UsageGenerator gen(pFunction);
        EXPECT_EQ(gen.pkGetVariableStore() != nullptr, true);
        EXPECT_EQ(gen.pkGetCurrentDiagram(), gen.pkGetDiagram());
        gen.calls = {pCall};
        // The message is recorded twice on purpose; the used list keeps it once.
        gen.messages = {pMessage, pMessage};
        gen.sources = {pSource};
        EXPECT_EQ(gen.Generate(), 1);

        using Set = std::set<JnObj*>;
        if (c.fWritten) {
            EXPECT_EQ(gen.order,
                      (std::vector<std::string>{"meta calls", "calls", "messages", "sources", "labels", "topics"}));
            EXPECT_EQ(OwnTargets(pFunction, pk_VERB_FncGeneratedCallFnc), Set{pCall});
            EXPECT_EQ(OwnTargets(pFunction, pk_VERB_FncUsesMsg), Set{pMessage});
            EXPECT_EQ(OwnTargets(pFunction, pk_VERB_FncUsesSrc), Set{pSource});
            EXPECT_EQ(gen.rkCalledFunctions().iCount(), 0) << "the called functions are emptied";
        } else {
            // With the option at "0" not even the overrides are called, so the old triples remain.
            EXPECT_TRUE(gen.order.empty());
            EXPECT_EQ(OwnTargets(pFunction, pk_VERB_FncGeneratedCallFnc), Set{pOldCall});
            EXPECT_EQ(OwnTargets(pFunction, pk_VERB_FncUsesMsg), Set{pOldMessage});
            EXPECT_TRUE(OwnTargets(pFunction, pk_VERB_FncUsesSrc).empty());
        }
    }
}

TEST_F(UsageTest, TheGeneratorNamesAVariableAndItsFieldForComments)
{
    JnObj* pCustomer = NewObj("Customer", pk_TYPE_Entity);
    JnObj* pName = NewObj("Name", pk_TYPE_Field);
    JnObj* pOther = NewObj("Order Number", pk_TYPE_Field);
    NewTrp(pCustomer, pk_VERB_EntKnownFld, NewObj("Customer Id", pk_TYPE_Field));
    NewTrp(pCustomer, pk_VERB_EntHasFld, pName);
    JnObj* pView = NewObj("All Customers", pk_TYPE_View, pCustomer);
    NewTrp(pCustomer, pk_VERB_EntViewVw, pView);
    JnObj* pFunction = NewObj("Maintain Customers", pk_TYPE_Function);
    // The inner call returns the input view's triple, and the outer one hangs the variable's name
    // on that triple, not on the function.
    NewTrp(NewTrp(pFunction, pk_VERB_FncInputVw, pView), pk_VERB_TrpForPvwVar, NewObj("Customers", pk_TYPE_Variable));

    JnADGenerator gen(pFunction, 0);
    RyVariable* pVar = nullptr;
    for (RyVariable* p : gen.rkGetValidVariables())
        if (std::strcmp(p->pszName(), "Customers") == 0) pVar = p;
    ASSERT_NE(pVar, nullptr) << "the store's valid variables are loaded";
    pVar->Populate();
    // One string serves both formatting calls, so each result is compared before the next call can
    // overwrite it.
    RyString str;
    EXPECT_STREQ(gen.pszFormatVarField(str, pVar, pName), "Customers/Name");
    // A null field stands for the whole variable and is shown as <All>.
    EXPECT_STREQ(gen.pszFormatVarField(str, pVar, nullptr), "Customers/<All>");
    EXPECT_TRUE(gen.fVarHasField(pName, pVar));
    // Order Number exists in the model but was never attached to Customer, so the variable over
    // its view lacks it.
    EXPECT_FALSE(gen.fVarHasField(pOther, pVar));
    // A null field or a null variable is answered with false.
    EXPECT_FALSE(gen.fVarHasField(nullptr, pVar));
    EXPECT_FALSE(gen.fVarHasField(pName, nullptr));
    // No generation panel until the panel generators make one.
    EXPECT_EQ(gen.pkGetGenPnlElem(nullptr), nullptr);
    EXPECT_EQ(gen.pkFindElemReferring(nullptr), nullptr);
}
