// Variables: the classes, the key and its record, the store and its table, and the
// variables a function's triples give.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jncanedittrans.h"
#include "repository/object/jnobjrecord.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "resources/ids/actiondiagram.h"
#include "testsupport/testapp.h"

#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rybytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Store(), Valid() and Find() all look the variables up anew, so they see the triples as they are
// at the call. A test that wants the store as it stands, for example to check validity without a
// refresh, goes through pkRyGetVariableStore or a pointer it already holds.
class VariableTest : public ADTest {
protected:
    void TearDown() override
    {
        // The stores go before the model whose objects they hold. A test may have deleted the
        // table itself; the pointer is null then and this does nothing.
        delete VAR_TABLES;
        ADTest::TearDown();
    }

    // A triple of the verb, qualified by the object through the qualifier verb when given.
    JnTriple* Qualified(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, JnVerb* pQualifierVerb, JnObj* pQualifier)
    {
        JnTriple* t = NewTrp(pSource, pVerb, pTarget);
        EXPECT_TRUE(t);
        if (t && pQualifierVerb) {
            // The qualifier is a triple whose source is the first triple, not the function.
            EXPECT_TRUE(NewTrp(t, pQualifierVerb, pQualifier));
        }
        return t;
    }
    RyVariableStore* Store(JnObj* pFunction)
    {
        RyVariableStore* pStore = pkRyGetVariableStore(pFunction);
        pStore->LookUp(0);
        return pStore;
    }
    // Class and name of each valid variable, in store order.
    std::vector<std::string> Valid(JnObj* pFunction)
    {
        JnContainer<RyVariable> valid;
        // Variables that the store still holds but that are no longer valid are left out here,
        // whereas Find() returns them as well.
        Store(pFunction)->GetValidVariables(valid);
        std::vector<std::string> out;
        for (RyVariable* p : valid)
            out.push_back(std::to_string(p->eClass()) + " " + p->pobjVariable()->pszName(nullptr, 0, nullptr));
        return out;
    }
    // Class and name have to agree together, since one object can be a variable of several
    // classes. The name is compared by case, and null means that no such variable is held.
    RyVariable* Find(JnObj* pFunction, RyVarClass eClass, const char* pszName)
    {
        for (RyVariable* p : Store(pFunction)->rVariables())
            if (p->eClass() == eClass && std::string(p->pobjVariable()->pszName(nullptr, 0, nullptr)) == pszName)
                return p;
        return nullptr;
    }
    std::vector<JnObj*> Fields(RyVariable* p) { return {p->rFields().begin(), p->rFields().end()}; }
    JnObj* Var(const char* pszName) { return pobjRyHasOrCreateVariable(pszName); }
    JnObj* Sys(const char* pszName) { return NewObj(pszName, pk_TYPE_System); }
};

TEST_F(VariableTest, ClassNamesGroupsAndTheRepositoryClass)
{
    EXPECT_STREQ(pszRyVarClassName(VC_Undefined), "VC_Undefined");
    EXPECT_STREQ(pszRyVarClassName(VC_CallReturns), "Returns");
    // The shown name and the repository class of an event's input differ: it is shown as "Output",
    // while eRyRepositoryClass below gives VC_Input for it.
    EXPECT_STREQ(pszRyVarClassName(VC_EventInput), "Output");
    EXPECT_STREQ(pszRyVarClassName(VC_Page), "Page");
    // Numbers outside the name table, above and below, give a text instead of reading past its
    // ends. The group lookup answers such a number with VC_Undefined.
    EXPECT_STREQ(pszRyVarClassName(static_cast<RyVarClass>(18)), "error");
    EXPECT_STREQ(pszRyVarClassName(static_cast<RyVarClass>(-1)), "error");
    EXPECT_EQ(eRyVarGroupClass(VC_QualifiedCallOutput), VC_Calls);
    EXPECT_EQ(eRyVarGroupClass(VC_EventInput), VC_Events);
    EXPECT_EQ(eRyVarGroupClass(static_cast<RyVarClass>(99)), VC_Undefined);
    EXPECT_EQ(eRyRepositoryClass(VC_QualifiedCallReturns), VC_Returns);
    EXPECT_EQ(eRyRepositoryClass(VC_EventInput), VC_Input);
    EXPECT_EQ(eRyRepositoryClass(VC_Panel), VC_Undefined);
}

TEST_F(VariableTest, TheFunctionsTriplesGiveItsVariables)
{
    JnObj* pCustomer = Var("Customer");
    JnObj* pX = NewObj("X", pk_TYPE_Field);
    JnObj* pY = NewObj("Y", pk_TYPE_Field);
    JnObj* pZ = NewObj("Z", pk_TYPE_Field);
    ASSERT_TRUE(pCustomer && pX && pY && pZ);
    // The qualifier decides where the field goes: X becomes a field of Customer, while Y, which
    // has none, falls to the standard variable "Input".
    Qualified(m_pFunction, pk_VERB_FncInputFld, pX, pk_VERB_TrpForPflVar, pCustomer);
    Qualified(m_pFunction, pk_VERB_FncInputFld, pY, nullptr, nullptr);
    // An unqualified variable triple is an Input variable; one as the System "Local" a Local.
    Qualified(m_pFunction, pk_VERB_FncVariableVar, Var("Plain"), nullptr, nullptr);
    Qualified(m_pFunction, pk_VERB_FncVariableVar, Var("Temp"), pk_VERB_TrpAsSys, Sys("Local"));
    JnTriple* pMany = Qualified(m_pFunction, pk_VERB_FncVariableVar, Var("Many"), pk_VERB_TrpAsSys, Sys("Output"));
    ASSERT_TRUE(NewTrp(pMany, pk_VERB_TrpOccursNbr, NewObj("5", pk_TYPE_Number)));
    JnObj* pStar = NewObj("*User", pk_TYPE_Field);
    // The star in the name is what counts: "*User" becomes a field of the Environment variable,
    // "Other" does not.
    ASSERT_TRUE(pStar && NewObj("Other", pk_TYPE_Field));

    const std::vector<std::string> valid = Valid(m_pFunction);
    // Each entry is looked for on its own, so neither the order nor further variables matter. The
    // numbers are the classes: 1 Input, 2 Output, 3 Local, 7 Environment.
    for (const char* psz : {"1 Customer", "1 Input", "1 Plain", "3 Temp", "2 Many", "7 Environment"})
        EXPECT_NE(std::find(valid.begin(), valid.end(), psz), valid.end()) << psz;
    EXPECT_EQ(Fields(Find(m_pFunction, VC_Input, "Customer")), std::vector<JnObj*>{pX});
    EXPECT_EQ(Fields(Find(m_pFunction, VC_Input, "Input")), std::vector<JnObj*>{pY});
    RyVariable* pManyVar = Find(m_pFunction, VC_Output, "Many");
    ASSERT_TRUE(pManyVar);
    EXPECT_EQ(pManyVar->iGetMultiOccurrence(), 5);
    EXPECT_TRUE(pManyVar->fIsMulti());
    // Without an occurrence triple a variable is single.
    EXPECT_FALSE(Find(m_pFunction, VC_Local, "Temp")->fIsMulti());
    EXPECT_EQ(Fields(Find(m_pFunction, VC_Environment, "Environment")), std::vector<JnObj*>{pStar});
    // The standard Input variable got its explicit triple, qualified as the System "Input".
    EXPECT_TRUE(fHasVariableTriple(m_pFunction, pk_VERB_FncVariableVar, Var("Input"), pk_VERB_TrpAsSys,
                                   pk_TYPE_System->FindObject("Input", nullptr, nullptr, -1, 0, 0), nullptr));
    // Slot 33: the fields of the Input variables.
    RyQueryStoreClient client(0);
    JnContainer<JnObj> inputs;
    EXPECT_EQ(RyGetInputVariablesFields(client->pkQueryReal(m_pFunction), inputs), 1);
    std::vector<JnObj*> got(inputs.begin(), inputs.end());
    // X of Customer and Y of Input. Plain is an Input variable as well but has no fields to add.
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(VariableTest, AMessageHasOnlyTheStandardInput)
{
    JnObj* pMessage = NewObj("Hello", pk_TYPE_Message);
    ASSERT_TRUE(pMessage);
    // Compared as a whole, so a message does not even have the Environment variable that a
    // function gets.
    EXPECT_EQ(Valid(pMessage), (std::vector<std::string>{"1 Input"}));
}

TEST_F(VariableTest, ACircularFunctionGetsNoVariablesAndItsStoreStaysUsable)
{
    JnObj* pA = NewObj("A", pk_TYPE_Function);
    ASSERT_TRUE(pA);
    // The function is made its own base, which closes the inheritance circle in one step.
    ASSERT_TRUE(ForceTrp(pA, pk_VERB_FncIsFnc, pA));
    Qualified(pA, pk_VERB_FncVariableVar, Var("Temp"), pk_VERB_TrpAsSys, Sys("Local"));
    // The Local variable "Temp" has a proper triple of its own, yet it is missing too: the circle
    // stops the whole derivation, not just the inherited part.
    EXPECT_TRUE(Valid(pA).empty());
    RyVariableStore* pStore = pkRyGetVariableStore(pA);
    RyVariableKey key;
    key.Init(Var("Input"), VC_Input, nullptr, nullptr, nullptr, nullptr);
    // Looking up by key gives a variable even though no triple supports it. Callers therefore have
    // to ask fIsValid() and cannot take a non-null result as proof that the function has the
    // variable.
    RyVariable* pVariable = pStore->pkFindVariable(key);
    ASSERT_TRUE(pVariable);
    // Two keys of one variable give one.
    EXPECT_EQ(pStore->pkFindVariable(key), pVariable);
    EXPECT_FALSE(pVariable->fIsValid());
}

TEST_F(VariableTest, AVariableWhoseObjectIsGoneIsNotValid)
{
    JnObj* pTemp = Var("Temp");
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pTemp, pk_VERB_TrpAsSys, Sys("Local"));
    RyVariable* pVariable = Find(m_pFunction, VC_Local, "Temp");
    ASSERT_TRUE(pVariable && pVariable->fIsValid());
    // The object leaves the model while the variable still points to it. No lookup follows, so the
    // two checks below show that validity is worked out at the moment of asking.
    pTemp->UnStore();
    EXPECT_FALSE(pVariable->fIsValid());
    JnContainer<RyVariable> valid;
    pkRyGetVariableStore(m_pFunction)->GetValidVariables(valid);
    EXPECT_FALSE(valid.Has(pVariable));
    // Stored again, so that TearDown meets the model as it was.
    pTemp->Store();
}

TEST_F(VariableTest, AViewedStoreOutlivesCleanUpAndGoesAtTheCacheUpdateAfterTheView)
{
    RyVariableStore* pStore = nullptr;
    {
        // While the view lives, its store counts as used. Neither the clean-up of this function
        // nor the general freeing may take the store out of the table, because the viewer goes on
        // using the pointer.
        RyVariableStoreView view(m_pFunction);
        pStore = view.pkGetStore();
        ASSERT_TRUE(pStore && VAR_TABLES);
        pkRyCleanUpVarStore(m_pFunction);
        EXPECT_EQ(VAR_TABLES->pkFind(m_pFunction), pStore);
        RyFreeUnusedVarStores();
        EXPECT_EQ(VAR_TABLES->pkFind(m_pFunction), pStore);
    }
    // The view has ended with its scope, so the same call that spared the store above now removes
    // it.
    RyFreeUnusedVarStores();
    EXPECT_EQ(VAR_TABLES->pkFind(m_pFunction), nullptr);
    pkRyGetVariableStore(m_pFunction);
    // Deleting the table also sets the global pointer to null. The delete in TearDown relies on
    // that when a test has already done it.
    delete VAR_TABLES;
    EXPECT_EQ(VAR_TABLES, nullptr);
}

TEST_F(VariableTest, AMetaFunctionKeepsItsFlag)
{
    JnObj* pMeta = Sys("Meta");
    JnTriple* pType = NewTrp(m_pFunction, pk_VERB_FncTypeSys, pMeta);
    ASSERT_TRUE(pType);
    RyVariableStore* pStore = Store(m_pFunction);
    EXPECT_TRUE(pStore->fIsMeta());
    // The flag stays once it is set: neither removing the type triple nor the new lookup takes it
    // back.
    pType->pkRemoveTriple();
    pStore->LookUp(0);
    EXPECT_TRUE(pStore->fIsMeta());
}

TEST_F(VariableTest, KeyRecordsOfEachShape)
{
    JnObj* pCustomer = Var("Customer");
    JnObj* pCalled = NewObj("Called", pk_TYPE_Function);
    RyVariableKey key;
    key.Init(pCustomer, VC_Input, nullptr, nullptr, nullptr, nullptr);
    const std::string strInput = Written([&](JnFileDesc& file) { key.Serialize(&file); });
    // 20 bytes of fixed part, 4 bytes before the name, and 9 for "Customer", which has 8
    // characters and takes one byte more. The name therefore starts at 24.
    ASSERT_EQ(strInput.size(), 20u + 4u + 9u);
    // The class is a little-endian 16-bit number at offset 6 of the key; 1 is VC_Input.
    EXPECT_EQ(RyGetLE16s(reinterpret_cast<const uint8_t*>(strInput.data()) + 6), 1);
    EXPECT_EQ(strInput.substr(24, 8), "Customer");

    auto pToken = NewToken(AD_OPERAND, pCustomer);
    RyVariableKey qualified;
    qualified.Init(pCustomer, VC_QualifiedCallOutput, pCalled, m_pFunction, nullptr, pToken.get());
    const std::string strQualified = Written([&](JnFileDesc& file) { qualified.Serialize(&file); });
    const std::string strToken = Written([&](JnFileDesc& file) { pToken->Store(&file); });
    // A key with a token has the token's whole record between the fixed part and the name part.
    // The 13 bytes left after it are the same 4 + 9 as above.
    EXPECT_EQ(strQualified.substr(20, strToken.size()), strToken);
    EXPECT_EQ(strQualified.size(), 20u + strToken.size() + 13u);

    // Read back through the diagram's property.
    RyVariableKey back;
    // The large property is set before the load, for the objects in the record are found again
    // through it.
    back.SetLargeProperty(m_pProp.get());
    ASSERT_TRUE(back.Load(&ReadFrom(strQualified)));
    EXPECT_EQ(back.eClass(), VC_QualifiedCallOutput);
    EXPECT_EQ(back.pobjVariable(), pCustomer);
    EXPECT_EQ(back.pobjBase(), pCalled);
    EXPECT_EQ(back.pobjOldOwner(), m_pFunction);
    ASSERT_TRUE(back.pkGetToken());
    EXPECT_EQ(back.pkGetToken()->pobjGetObject(), pCustomer);

    // An empty reference writes an empty key; a record cut after its class reads empty.
    RyVariableRef ref;
    EXPECT_EQ(Hex(Written([&](JnFileDesc& file) { ref.Store(&file); })),
              Hex(std::string(20, '\0')) + " 01 00 00 00 00");
    AssertRecorder asserts;
    RyVariableKey cut;
    cut.SetLargeProperty(m_pProp.get());
    // Eight bytes end right behind the class, which fills offsets 6 and 7. The load reports once,
    // fails and leaves the key unset instead of half filled.
    EXPECT_FALSE(cut.Load(&ReadFrom(strInput.substr(0, 8))));
    EXPECT_FALSE(cut.fIsSet());
    EXPECT_EQ(asserts.failures().size(), 1u);
}

TEST_F(VariableTest, TheStandardFlagIsExactOnInitAndIgnoresCaseOnLoad)
{
    // Differs from the standard name "Input" by its case alone.
    JnObj* pLower = NewObj("input", pk_TYPE_Variable);
    ASSERT_TRUE(pLower);
    RyVariableKey key;
    key.Init(pLower, VC_Input, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(key.fIsStandardName());
    RyVariableKey back;
    back.SetLargeProperty(m_pProp.get());
    // The flag does not survive a round trip unchanged: the key said no when it was made and says
    // yes after being read back. Code that compares keys from both sources has to allow for this.
    ASSERT_TRUE(back.Load(&ReadFrom(Written([&](JnFileDesc& file) { key.Serialize(&file); }))));
    EXPECT_TRUE(back.fIsStandardName());
}

TEST_F(VariableTest, ARenamedStandardVariableIsFoundOrMadeAgain)
{
    JnObj* pInput = Var("Input");
    JnObj* pTemp = Var("Temp");
    RyVariableKey standard, user;
    standard.Init(pInput, VC_Input, nullptr, nullptr, nullptr, nullptr);
    user.Init(pTemp, VC_Input, nullptr, nullptr, nullptr, nullptr);
    // The flag is set while the object still has the standard name, and it decides what happens
    // after the rename.
    ASSERT_TRUE(standard.fIsStandardName());
    ASSERT_TRUE(pInput->fSetName("Renamed"));
    // Made again without asking.
    JnIntOptions::SetIntOption(JN_OPT_CONFIRM_CREATE, 0);
    // A standard key stands for the name and not for the object. With no "Input" left it gives a
    // new object, while the renamed one stays as it is.
    JnObj* pAgain = standard.pobjVariable();
    ASSERT_TRUE(pAgain);
    EXPECT_NE(pAgain, pInput);
    EXPECT_STREQ(pAgain->pszName(nullptr, 0, nullptr), "Input");
    // A key of a user's variable stands for its object.
    EXPECT_EQ(user.pobjVariable(), pTemp);
}

TEST_F(VariableTest, ParameterKeysMatchAcrossAnHeirByTheMappedBase)
{
    JnObj* pOutput = Var("Output");
    JnObj* pA = NewObj("A", pk_TYPE_Function);
    JnObj* pF = NewObj("F", pk_TYPE_Function);
    RyVariableKey inA, again, other, noOwner;
    // The third argument is the called function and the fourth the owner of the call. The four
    // keys share variable and class and vary just these two.
    inA.Init(pOutput, VC_CallOutput, pF, pA, nullptr, nullptr);
    again.Init(pOutput, VC_CallOutput, pF, pA, nullptr, nullptr);
    other.Init(pOutput, VC_CallOutput, m_pFunction, pA, nullptr, nullptr);
    noOwner.Init(pOutput, VC_CallOutput, pF, nullptr, nullptr, nullptr);
    EXPECT_TRUE(inA.fMatch(again));
    EXPECT_FALSE(inA.fMatch(other));
    // A missing owner is not a wildcard: a key without one does not match a key that has one, and
    // fCanMatch rules the pair out from the other side too.
    EXPECT_FALSE(inA.fMatch(noOwner));
    EXPECT_FALSE(noOwner.fCanMatch(inA));
}

TEST_F(VariableTest, SameNamedVariablesShowTheirClassOrTheirCall)
{
    JnObj* pTemp = Var("Temp");
    // The same object is used twice, so its name alone cannot tell the two variables apart.
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pTemp, pk_VERB_TrpAsSys, Sys("Input"));
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pTemp, pk_VERB_TrpAsSys, Sys("Local"));
    RyVariableStore* pStore = Store(m_pFunction);
    // Names are qualified in a step of their own after the lookup; this step gives the class
    // prefixes expected below.
    pStore->AssignNameQualifiers();
    RyVariable* pInput = Find(m_pFunction, VC_Input, "Temp");
    RyVariable* pLocal = Find(m_pFunction, VC_Local, "Temp");
    ASSERT_TRUE(pInput && pLocal);
    EXPECT_STREQ(pInput->pszName(), "Input/Temp");
    EXPECT_STREQ(pLocal->pszName(), "Local/Temp");
    // The two are numbered 1 and 2. The sum checks this without fixing which of them comes first.
    EXPECT_EQ(pInput->iGetOccurence() + pLocal->iGetOccurence(), 3);
    // The search takes the name as shown, prefix included, and ignores case. The count below goes
    // by the bare name instead.
    EXPECT_EQ(pStore->pkFindVariableByName("local/temp"), pLocal);
    EXPECT_EQ(pStore->pkFindVariableByName(""), nullptr);
    EXPECT_EQ(pStore->iCountVariablesNamed("TEMP", nullptr), 2);
    {
        AssertRecorder asserts;
        // An empty name is an ordinary miss, but a null pointer is reported as a mistake of the
        // caller. Both return null.
        EXPECT_EQ(pStore->pkFindVariableByName(nullptr), nullptr);
        EXPECT_EQ(asserts.failures().size(), 1u);
    }
    // A variable whose object is gone shows "???" and its last name.
    pLocal->Populate();
    pTemp->UnStore();
    // The names are assigned again after the object has gone. The short name then has the mark
    // without the class, while the full name keeps the class behind the mark.
    pStore->AssignNameQualifiers();
    EXPECT_STREQ(pLocal->pszName(), "???Temp");
    EXPECT_STREQ(pLocal->pszFullName(1, 0, 0, 0), "???Local/Temp");
    pTemp->Store();
}

TEST_F(VariableTest, ACallGivesTheCalledFunctionsOutputAndReturns)
{
    JnObj* pF = NewObj("F1", pk_TYPE_Function);
    JnObj* pG = NewObj("F2", pk_TYPE_Function);
    ASSERT_TRUE(pF && pG);
    // One object serves as the output of both called functions and of the caller, so the variables
    // can be told apart by class and called function but not by object.
    JnObj* pOutput = Var("Output");
    for (JnObj* pCalled : {pF, pG})
        Qualified(pCalled, pk_VERB_FncVariableVar, pOutput, pk_VERB_TrpAsSys, Sys("Output"));
    Qualified(pF, pk_VERB_FncVariableVar, Var("Result"), pk_VERB_TrpAsSys, Sys("Returns"));
    // A local variable of the called function, which must not show up at the caller.
    Qualified(pF, pk_VERB_FncVariableVar, Var("Scratch"), pk_VERB_TrpAsSys, Sys("Local"));
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pOutput, pk_VERB_TrpAsSys, Sys("Output"));

    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_SEQUENCE));
    RyVariableStore* pStore = Store(m_pFunction);
    std::vector<JnADBlock*> calls;
    for (JnObj* pCalled : {pF, pG}) {
        JnADBlock* pCall = NewBlock(BLK_FUNCTIONCALL, pRoot.get());
        static_cast<JnADFunctionCall*>(pCall)->SetBaseCalled(pCalled);
        // The test hands the call to the store nowhere else, so the parameters expected below
        // depend on this request as well as on its result.
        EXPECT_EQ(pStore->pobjGetCalledFunction(pCall, nullptr), pCalled);
        calls.push_back(pCall);
    }
    const std::vector<std::string> valid = Valid(m_pFunction);
    // 8 is the class of a call's output and 11 that of its returns. Output comes once for each
    // called function; Result comes from F1 alone.
    EXPECT_EQ(std::count(valid.begin(), valid.end(), "8 Output"), 2);
    EXPECT_EQ(std::count(valid.begin(), valid.end(), "11 Result"), 1);
    for (const std::string& str : valid) EXPECT_NE(str, "3 Scratch");

    pStore->AssignNameQualifiers();
    std::vector<std::string> names;
    for (RyVariable* p : pStore->rVariables())
        if (p->fIsValid() && std::string(p->pobjVariable()->pszName(nullptr, 0, nullptr)) == "Output")
            names.push_back(p->pszName());
    // The caller's own variable is told apart by its class, those of the calls by the name of the
    // called function.
    EXPECT_EQ(names, (std::vector<std::string>{"Output/Output", "F1/Output", "F2/Output"}));

    // A deleted call no longer supports its parameters.
    calls[1]->pkGetCurrentRecord()->rfDeleted() = 1;
    const std::vector<std::string> after = Valid(m_pFunction);
    EXPECT_EQ(std::count(after.begin(), after.end(), "8 Output"), 1);
}

TEST_F(VariableTest, ATokensKeyReadsBackAndIsWrittenAsItWasRead)
{
    JnObj* pCustomer = Var("Customer");
    JnObj* pField = NewObj("Name", pk_TYPE_Field);
    ASSERT_TRUE(pCustomer && pField);
    auto pToken = NewToken(AD_OPERAND, pField);
    // The token needs function and property before it is given a key or loaded, because it
    // resolves its objects and its variable through them.
    pToken->SetOwnerContext(m_pFunction, m_pFunction, m_pProp.get());
    RyVariableKey key;
    key.Init(pCustomer, VC_Input, nullptr, nullptr, nullptr, nullptr);
    // The token now names a field within a variable: its object is Name, its key leads to
    // Customer.
    pToken->SetVariable(&key);
    EXPECT_TRUE(pToken->fHasVariable());
    EXPECT_TRUE(pToken->fIsVariable());
    const std::string strBytes = Written([&](JnFileDesc& file) { pToken->Store(&file); });

    // A class outside the table, as a later version may write: named "error", kept as read.
    std::string strOdd = strBytes;
    // The key starts two bytes into the token's record and has its class at offset 6. Overwriting
    // the low byte there turns class 1 into 99.
    strOdd[2 + 6] = 99;
    for (const std::string& str : {strBytes, strOdd}) {
        JnADToken back;
        back.SetOwnerContext(m_pFunction, m_pFunction, m_pProp.get());
        ASSERT_TRUE(back.Load(&ReadFrom(str)));
        ASSERT_TRUE(back.pkGetVariableKey());
        EXPECT_EQ(back.pkGetVariableKey()->pobjVariable(), pCustomer);
        // The bytes have to be equal, unknown class included, so that loading and saving a diagram
        // does not change what this program cannot interpret.
        EXPECT_EQ(Hex(Written([&](JnFileDesc& file) { back.Store(&file); })), Hex(str));
    }
    EXPECT_STREQ(pszRyVarClassName(static_cast<RyVarClass>(99)), "error");
    // The token's variable is the one of its function's store.
    RyVariable* pVariable = pToken->pkGetVar();
    ASSERT_TRUE(pVariable);
    // The token does not keep a variable of its own: it finds the one its function's store gives
    // for the same key.
    EXPECT_EQ(pVariable, pkRyGetVariableStore(m_pFunction)->pkFindVariable(key));
}

// One operand and what checking it has to give. A null pszField means the variable as a whole;
// iMessage 0 means that no message may appear.
struct VariableTokenCase {
    const char* pszName;
    const char* pszVariable;
    const char* pszField;
    int iValid;
    const char* pszShown;
    int iMessage;
};

// Takes over the helpers of VariableTest and adds the parameter, so each case runs on a model of
// its own.
class VariableTokenTest : public VariableTest, public testing::WithParamInterface<VariableTokenCase> {};

// Customer is an Input variable of the field X; Z is no field of it.
TEST_P(VariableTokenTest, ChecksAndNamesTheVariablesOperand)
{
    JnObj* pX = NewObj("X", pk_TYPE_Field);
    NewObj("Z", pk_TYPE_Field);
    Qualified(m_pFunction, pk_VERB_FncInputFld, pX, pk_VERB_TrpForPflVar, Var("Customer"));
    Store(m_pFunction);
    const VariableTokenCase& c = GetParam();
    // The field is looked up, not made, so the token holds the very object that the variable was
    // or was not given. A null object makes the token stand for the whole variable.
    auto pToken =
        NewToken(AD_OPERAND, c.pszField ? pk_TYPE_Field->FindObject(c.pszField, nullptr, nullptr, -1, 0, 0) : nullptr);
    RyVariableKey key;
    // For "Ghost" this creates the Variable object but no triple of the function. The object
    // exists and the check still has to fail.
    key.Init(Var(c.pszVariable), VC_Input, nullptr, nullptr, nullptr, nullptr);
    pToken->SetVariable(&key);
    // The steps above may have left messages; what counts is what the check itself says.
    cb().messages.clear();
    EXPECT_EQ(pToken->fCheckInContext(m_pFunction, m_pFunction), c.iValid);
    EXPECT_STREQ(pToken->pszGetName(1), c.pszShown);
    if (c.iMessage)
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{c.iMessage});
    else
        EXPECT_TRUE(cb().MessageIds().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, VariableTokenTest,
                         testing::Values(VariableTokenCase{"FieldOfTheVariable", "Customer", "X", 1, "Customer<X>", 0},
                                         VariableTokenCase{"FieldNotOfTheVariable", "Customer", "Z", 0, "Customer<Z>",
                                                           kMsgFieldNotInVariable},
                                         VariableTokenCase{"WholeVariable", "Customer", nullptr, 1, "Customer", 0},
                                         VariableTokenCase{"WholeVariableNotOfTheFunction", "Ghost", nullptr, 0, "???",
                                                           kMsgTokenNotValid}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(VariableTest, AQualifiedCallGivesItsOwnClassesWithACopyOfTheQualifier)
{
    JnObj* pF = NewObj("F1", pk_TYPE_Function);
    ASSERT_TRUE(pF);
    Qualified(pF, pk_VERB_FncVariableVar, Var("Output"), pk_VERB_TrpAsSys, Sys("Output"));
    Qualified(pF, pk_VERB_FncVariableVar, Var("Result"), pk_VERB_TrpAsSys, Sys("Returns"));
    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_SEQUENCE));
    auto* pCall = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, pRoot.get()));
    pCall->SetBaseCalled(pF);
    auto pQualifier = NewToken(AD_OPERAND, NewObj("Region", pk_TYPE_Field));
    // The qualifier is what moves the parameters to the classes 12 and 13. The same call without
    // one would give 8 and 11, as in the test of plain calls.
    pCall->SetQualifierCopy(pQualifier.get());
    RyVariableStore* pStore = Store(m_pFunction);
    EXPECT_EQ(pStore->pobjGetCalledFunction(pCall, pCall->pGetQualifierToken()), pF);
    const std::vector<std::string> valid = Valid(m_pFunction);
    EXPECT_EQ(std::count(valid.begin(), valid.end(), "12 Output"), 1);
    EXPECT_EQ(std::count(valid.begin(), valid.end(), "13 Result"), 1);
    // The output must not be listed a second time under the unqualified class.
    EXPECT_EQ(std::count(valid.begin(), valid.end(), "8 Output"), 0);
    RyVariable* pOutput = Find(m_pFunction, VC_QualifiedCallOutput, "Output");
    ASSERT_TRUE(pOutput && pOutput->rKey().pkGetToken());
    // The key has a token of its own with the same content, so it does not depend on how long the
    // call's token lives. Compare such tokens with fMatch and not by pointer.
    EXPECT_NE(pOutput->rKey().pkGetToken(), pCall->pGetQualifierToken());
    EXPECT_TRUE(pOutput->rKey().pkGetToken()->fMatch(pCall->pGetQualifierToken()));
}

// A function of the library LIB, read-only here.
class LibraryVariableTest : public VariableTest {
protected:
    // Puts an object into the model from a record, as a load does, instead of creating it as the
    // user's own. The first part of the surrogate, 7, makes it belong to the library; n has to
    // differ between objects.
    JnObj* LibraryObj(JnObjType* pType, const char* pszName, int n)
    {
        JnObjRecord record;
        record.SetTypeId(pType->iGetId());
        record.SetName(pszName);
        record.surSetSurrogate(Sur(7, n));
        record.SetStored(1);
        JnObj* pObj = mdl().LoadObj(pType, record);
        pObj->Connect();
        return pObj;
    }
    void SetUp() override
    {
        VariableTest::SetUp();
        // Registers number 7 before a test loads an object whose surrogate refers to it.
        AddLibrary(7, "LIB");
    }
};

TEST_F(VariableTest, AReadOnlyFunctionGetsItsVariablesAndNoNewTriples)
{
    // Made while the function may still be edited, hence before the transaction below.
    ASSERT_TRUE(NewTrp(m_pFunction, pk_VERB_FncInputFld, NewObj("Region", pk_TYPE_Field)));
    JnCanEditTransaction transaction;
    // The 0 denies the edit of this function for as long as the transaction is the current one.
    transaction.AddEntry(m_pFunction, 0);
    EDITTRANSACTION = &transaction;
    const int iTriples = m_pFunction->TripleCount();
    const std::vector<std::string> valid = Valid(m_pFunction);
    // The global points to a local object, so it is cleared before the checks and before that
    // object goes out of scope.
    EDITTRANSACTION = nullptr;
    EXPECT_EQ(valid, (std::vector<std::string>{"1 Input", "7 Environment"}));
    // For an editable function the lookup adds the explicit triple of the standard Input variable.
    // Here the variable is derived all the same and the function's triples stay untouched.
    EXPECT_EQ(m_pFunction->TripleCount(), iTriples);
}

TEST_F(LibraryVariableTest, TwoTempsOfTwoModelsShowTheLibraryAndOneTempTwiceDoesNot)
{
    JnObj* pOwn = Var("Temp");
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pOwn, pk_VERB_TrpAsSys, Sys("Input"));
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pOwn, pk_VERB_TrpAsSys, Sys("Local"));
    RyVariableStore* pStore = Store(m_pFunction);
    pStore->AssignNameQualifiers();
    RyVariable* pInput = Find(m_pFunction, VC_Input, "Temp");
    ASSERT_TRUE(pInput);
    // Two variables but one object: the class is enough to tell them apart and no library is
    // needed.
    EXPECT_FALSE(pInput->fGetLibraryPrefix());

    // A second object of the same name, this time from the library.
    JnObj* pShared = LibraryObj(pk_TYPE_Variable, "Temp", 4);
    Qualified(m_pFunction, pk_VERB_FncVariableVar, pShared, pk_VERB_TrpAsSys, Sys("Output"));
    // Looked up through the pointer already held. The variable pInput is used again afterwards, so
    // the store has to keep its variables across lookups and may not make them anew.
    pStore->LookUp(0);
    pStore->AssignNameQualifiers();
    RyVariable* pOutput = Find(m_pFunction, VC_Output, "Temp");
    ASSERT_TRUE(pOutput);
    // The flag is set on both variables of that name, but the shown text differs: the library's
    // variable gets "LIB/", while the one of the own model keeps its class.
    EXPECT_TRUE(pInput->fGetLibraryPrefix());
    EXPECT_TRUE(pOutput->fGetLibraryPrefix());
    EXPECT_STREQ(pOutput->pszName(), "LIB/Temp");
    EXPECT_STREQ(pInput->pszName(), "Input/Temp");
}

TEST_F(VariableTest, AQualifierFieldReferencingAComponentNamesTheCalledFunctionsScope)
{
    JnObj* pComponent = NewObj("Billing", pk_TYPE_Component);
    // The called function belongs to the component that the qualifier field refers to below, which
    // brings the component into the variable's full name.
    JnObj* pF = NewObj("Invoice", pk_TYPE_Function, pComponent);
    JnObj* pField = NewObj("Account", pk_TYPE_Field);
    ASSERT_TRUE(pComponent && pF && pField);
    ASSERT_TRUE(NewTrp(pField, pk_VERB_FldReferenceCom, pComponent));
    Qualified(pF, pk_VERB_FncVariableVar, Var("Output"), pk_VERB_TrpAsSys, Sys("Output"));
    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_SEQUENCE));
    auto* pCall = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, pRoot.get()));
    pCall->SetBaseCalled(pF);
    auto pQualifier = NewToken(AD_OPERAND, pField);
    pCall->SetQualifierCopy(pQualifier.get());
    // Called for its effect on the store; the result is not needed here.
    Store(m_pFunction)->pobjGetCalledFunction(pCall, pCall->pGetQualifierToken());
    RyVariable* pOutput = Find(m_pFunction, VC_QualifiedCallOutput, "Output");
    ASSERT_TRUE(pOutput);
    const std::string strName = pOutput->pszFullName(0, 1, 0, 0);
    // The qualifier stands in angle brackets at the front and the variable behind the slash.
    // Billing appears twice in between, ahead of the called function.
    EXPECT_EQ(strName, "<Account>.Billing.Billing.Invoice/Output");
}

// The stores hold the objects of their model: when it goes, they go, and a second model of
// the session derives its variables afresh instead of meeting the first one's stores under
// objects of the same address.
TEST_F(VariableTest, TheStoresGoWithTheirModel)
{
    // Runs the same derivation in each of the two models. The fields are compared by pointer, so a
    // variable left over from the first model would fail in the second even under equal names.
    auto fnUse = [&](JnObj* pFunction) {
        JnObj* pX = NewObj("X", pk_TYPE_Field);
        JnObj* pStar = NewObj("*User", pk_TYPE_Field);
        ASSERT_TRUE(pFunction && pX && pStar);
        Qualified(pFunction, pk_VERB_FncInputFld, pX, pk_VERB_TrpForPflVar, Var("Customer"));
        EXPECT_EQ(Fields(Find(pFunction, VC_Input, "Customer")), std::vector<JnObj*>{pX});
        EXPECT_EQ(Fields(Find(pFunction, VC_Environment, "Environment")), std::vector<JnObj*>{pStar});
    };
    fnUse(m_pFunction);
    // Kept for its address: after the model has gone it serves as a search key and is not
    // dereferenced.
    JnObj* pFirst = m_pFunction;
    JnObj* pOther = NewObj("Stock Check", pk_TYPE_Function);
    ASSERT_TRUE(pOther && pkRyGetVariableStore(pOther));
    // A window closed but not yet deleted still views its function's store.
    auto pView = std::make_unique<RyVariableStoreView>(pFirst);
    ASSERT_TRUE(VAR_TABLES && VAR_TABLES->pkFind(pFirst) && VAR_TABLES->pkFind(pOther));
    // The property belongs to the first model and has to go before that model does.
    m_pProp.reset();
    NewModel();
    // Either the whole table has gone or it no longer knows the old addresses; both are accepted.
    for (JnObj* p : {pFirst, pOther}) EXPECT_TRUE(!VAR_TABLES || !VAR_TABLES->pkFind(p));
    // The fixture's pointer led into the old model, so it is replaced before anything uses it
    // again.
    m_pFunction = static_cast<JnADFunction*>(NewObj("Order Entry", pk_TYPE_Function));
    fnUse(m_pFunction);
    // The store has left the table, but the view still holds it as its one user, so reading it
    // through the view must work.
    EXPECT_EQ(pView->pkGetStore()->iGetUseCount(), 1);
    pView.reset();
    // Dropping the last view and freeing what is unused must not disturb the stores of the new
    // model, which the next line checks.
    RyFreeUnusedVarStores();
    EXPECT_TRUE(Find(NewObj("Stock Check", pk_TYPE_Function), VC_Environment, "Environment"));
}

// The Environment variable's fields, which the stores share, follow the model's changes.
TEST_F(VariableTest, TheEnvironmentFieldsFollowTheModel)
{
    JnObj* pPackage = NewObj("Shapes", pk_TYPE_Package);
    JnObj* pUser = NewObj("*User", pk_TYPE_Field);
    JnObj* pClerk = NewObj("Clerk", pk_TYPE_Field);
    JnObj* pOther = NewObj("Stock Check", pk_TYPE_Function);
    // "*Scoped" has the star but belongs to a package. It is in none of the expected lists, so a
    // star alone is not enough: the field must not have an owner either.
    ASSERT_TRUE(pPackage && pUser && pClerk && pOther && NewObj("*Scoped", pk_TYPE_Field, pPackage));
    auto fnNames = [&](JnObj* pFunction) {
        std::vector<std::string> out;
        RyVariable* pEnvironment = Find(pFunction, VC_Environment, "Environment");
        if (pEnvironment)
            for (JnObj* p : Fields(pEnvironment)) out.push_back(p->pszName(nullptr, 0, nullptr));
        // Sorted because the order in which the fields are found is not under test.
        std::sort(out.begin(), out.end());
        return out;
    };
    struct Step {
        const char* pszWhat;
        std::function<void()> fnChange;
        std::vector<std::string> expected;
    };
    // The steps build on each other and have to run in this order: "*Date" from the second one is
    // still expected in the last, and Clerk is in the list from its rename on.
    const Step steps[] = {
        {"as made", [] {}, {"*User"}},
        {"a new field", [&] { NewObj("*Date", pk_TYPE_Field); }, {"*Date", "*User"}},
        {"renamed to a star", [&] { pClerk->fSetName("*Clerk"); }, {"*Clerk", "*Date", "*User"}},
        {"renamed from a star", [&] { pUser->fSetName("User"); }, {"*Clerk", "*Date"}},
    };
    for (const Step& step : steps) {
        step.fnChange();
        EXPECT_EQ(fnNames(m_pFunction), step.expected) << step.pszWhat;
        // The second function has a store of its own and was not touched by the change, so a list
        // refreshed for the first store alone would show here.
        EXPECT_EQ(fnNames(pOther), step.expected) << step.pszWhat;
    }
    // A store made after the walk gets the same fields without another walk of its own.
    EXPECT_EQ(fnNames(NewObj("Late", pk_TYPE_Function)), (std::vector<std::string>{"*Clerk", "*Date"}));
}
