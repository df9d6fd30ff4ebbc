// Instruction operations and call bindings: the signature an operation's parameters fit, the
// descriptions they are tied to, their names, the records with bindings, the bindings of a
// call made anew and mapped, and the checks that suspend messages.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/store/adstoreformat.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adcheck.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"

#include "platform/ryutil/rybytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {
// Gives the text form the operation table loads: marker, line, carriage return and line feed for
// each entry. Two entries give two marked lines, and an empty vector gives an empty string. The
// marker is joined at run time, so its hex escape cannot swallow a digit that begins the line.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string str;
    for (const std::string& s : lines) str += "\xAA" + s + "\r\n";
    return str;
}
} // namespace

// The tests build instructions and calls under m_pRoot, check them or rebuild their bindings, and
// compare the resulting state with the messages reported. Messages reach the callbacks' list only
// while the message status is on, so a check that suspends them leaves no trace there. Tests that
// need operation signatures load their own through Operations. The variable store is filled by
// LookUp, which the tests call once the function's triples are in place.
class OperTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        // Messages are recorded while the error store records them.
        pk_APP->pkErrStore = &m_errors;
        // Reads the status anew for every message, so messages raised during a suspended check are
        // left out and those raised after it are kept.
        cb().fnRecording = [] { return JnGetMessagesStatus() != 0; };
        m_pRoot.reset(NewBlock(BLK_SEQUENCE));
    }
    void TearDown() override
    {
        // The blocks are deleted before the variable tables, and both before the base fixture
        // takes down the objects they refer to.
        m_pRoot.reset();
        delete VAR_TABLES;
        cb().fnRecording = nullptr;
        // m_errors is a member of the fixture, so the application must not keep its address once
        // the test is over.
        pk_APP->pkErrStore = nullptr;
        ADTest::TearDown();
    }
    void Operations(const std::vector<std::string>& lines) { m_table.LoadOperations(ReadFrom(Lines(lines))); }
    // Puts the instruction under m_pRoot with one operation in record 1, which OperationOf reads
    // back. The cast relies on NewBlock making a JnADInstruction for this kind. The tests allocate
    // the parameters with new and never delete them.
    JnADInstruction* Instruction(int iCode, std::vector<JnADParameter*> parameters)
    {
        auto* p = static_cast<JnADInstruction*>(NewBlock(BLK_INSTRUCTION, m_pRoot.get()));
        JnADOperation operation;
        operation.SetCode(iCode);
        for (JnADParameter* pParameter : parameters) operation.AddParameter(pParameter);
        p->SetOperation(1, &operation, nullptr);
        return p;
    }
    // Makes a new parameter naming the field within the Input variable. Each call returns its own
    // object, so one field can be given twice to the same instruction.
    JnADParameter* Field(JnObj* pField)
    {
        RyVariableKey key;
        key.Init(pobjRyHasOrCreateVariable("Input"), VC_Input, nullptr, nullptr, nullptr, nullptr);
        auto* p = new JnADParameter;
        p->SetToken(&key, pField, nullptr, nullptr);
        return p;
    }
    // A field of the function's Input variable, of the system type.
    JnObj* InputField(const char* pszName, const char* pszType)
    {
        JnObj* pField = NewObj(pszName, pk_TYPE_Field);
        // The system type is looked up first and created only when it is not there, so two fields
        // of the same type share one type object.
        NewTrp(pField, pk_VERB_FldTypeSys,
               pk_TYPE_System->FindObject(pszType, nullptr, nullptr, -1, 0, 0)
                   ? pk_TYPE_System->FindObject(pszType, nullptr, nullptr, -1, 0, 0)
                   : NewObj(pszType, pk_TYPE_System));
        NewTrp(m_pFunction, pk_VERB_FncInputFld, pField);
        return pField;
    }
    JnADOperation& OperationOf(JnADInstruction* p) { return *p->pkGetOperation(1, 0); }
    // The call's bindings rebuilt from one binding of the argument variable to the parameter
    // variable as a whole, into the list.
    void RebuildFromWhole(JnObj* pCalled, JnADFunctionCall* pCall, JnObj* pParameter, JnObj* pArgument, int fReport,
                          JnContainer<JnADBind>& bindings)
    {
        RyVariableKey parameter, argument;
        parameter.Init(pParameter, VC_Input, nullptr, nullptr, nullptr, nullptr);
        argument.Init(pArgument, VC_Input, nullptr, nullptr, nullptr, nullptr);
        auto* pWhole = new JnADBind;
        // Both fields are null: the binding pairs two variables and names no field. Together with
        // the flag set next, this lets the rebuild work out the field pairs itself.
        pWhole->SetVariables(&parameter, nullptr, &argument, nullptr);
        pWhole->rfWholeVariable() = 1;
        bindings.AddToTail(pWhole);
        // The rebuild changes the caller's list in place, and the caller reads the added bindings
        // from it. fReport is passed on as the last argument; the test that only looks at the
        // pairing gives 0.
        RebuildCallBindings(pCalled, pCalled, nullptr, m_pFunction, pCall, &bindings, nullptr, nullptr, fReport);
    }

    RyErrStore m_errors;
    std::unique_ptr<JnADBlock> m_pRoot;
};

TEST_F(OperTest, OfTwoSignaturesTheOneThatFitsIsChosenAndItsDescriptionsRecorded)
{
    // Both lines carry the code 3000 and take one parameter, so the number of parameters cannot
    // decide. The parameter is an object type, which fits the second line and not the first.
    Operations({"0 0 1 1 9 3000 <none> Show Show 10:Verb^", "0 0 1 1 9 3000 <none> Show Show 22:Type:^"});
    auto* pType = new JnADParameter;
    pType->SetObjectType(pk_TYPE_Field);
    JnADInstruction* p = Instruction(3000, {pType});
    p->Check(nullptr);
    EXPECT_EQ(p->rfValid(), 1);
    EXPECT_TRUE(cb().messages.empty());
    JnADParameter* pParameter = OperationOf(p).rkGetParameters().PeekHead();
    ASSERT_TRUE(pParameter->pkGetDescription());
    // The description comes from the check; 22 is the number in the second signature, which proves
    // that the first was not recorded. The names below are built with it, so they are read after
    // Check.
    EXPECT_EQ(pParameter->pkGetDescription()->iNumber, 22);
    EXPECT_STREQ(pParameter->pszGetName(1), "Type: Field");
    EXPECT_STREQ(p->pszGetOperationName(1), "Show");
    // The name of the operation and the text of its parameters are separate: "Show" is not
    // repeated in the text.
    EXPECT_STREQ(p->pszGetOperationText(), "Type: Field");
}

TEST_F(OperTest, ATypeRuleFailureCountsAndItsMessageShowsOnlyWhenTheFirstMatchFails)
{
    Operations({"0 0 1 1 9 3001 <none> Add Add N3:Amount"});
    JnObj* pName = InputField("Name", "Character");
    // LookUp comes after InputField has added its triple, so that the field Name is among the
    // function's variables when the instruction is checked.
    pkRyGetVariableStore(m_pFunction)->LookUp(0);
    // The best signature fits with a failure: the strict assignment reports the parameter.
    JnADInstruction* pOne = Instruction(3001, {Field(pName)});
    pOne->Check(nullptr);
    EXPECT_EQ(pOne->rfValid(), 0);
    // One parameter for a signature of one: the number fits and only the type rule fails. The
    // message is the general one about the parameter, while the more exact type message stays
    // suppressed.
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgParameterNotValid});
    // Emptied so that the next comparison sees only what the second instruction reports.
    cb().messages.clear();
    // No signature fits: the second run reports what the match found, the type rule among it.
    JnADInstruction* pTwo = Instruction(3001, {Field(pName), Field(pName)});
    pTwo->Check(nullptr);
    EXPECT_EQ(pTwo->rfValid(), 0);
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgFieldTypeShould, kMsgTooManyParameters}));
    // The check suspends messages while it tries the signatures and must turn them on again on
    // this failing path too. A status left off would hide the messages of everything checked
    // later.
    EXPECT_EQ(JnGetMessagesStatus(), 1);
}

TEST_F(OperTest, AnInstructionOfAnUnknownCodeIsInvalid)
{
    JnADInstruction* p = Instruction(9999, {});
    p->Check(nullptr);
    EXPECT_EQ(p->rfValid(), 0);
    ASSERT_EQ(cb().messages.size(), 1u);
    EXPECT_EQ(cb().messages[0].strText, "E-ACT-1137:Operation '9999' is invalid");
    // Without a signature the operation's name is an empty string, not a null pointer.
    EXPECT_STREQ(p->pszGetOperationName(1), "");
}

TEST_F(OperTest, ARenamedSubroutineIsFoundByFunctionAndSurrogate)
{
    auto* pSub = static_cast<JnADSubroutine*>(NewBlock(BLK_SUBROUTINE, m_pRoot.get()));
    // The reference made below uses the subroutine's local surrogate, so the blocks are assigned
    // to the function first.
    m_pRoot->AssignToFunction(m_pFunction, nullptr);
    pSub->rstrName() = "Totals";
    JnContainer<JnADBlock> subroutines;
    subroutines.AddToTail(pSub);
    JnADTabParameter description;
    description.iNumber = 9;
    JnADParameter parameter;
    // The name given is out of date on purpose. Function and surrogate identify the block, and the
    // match then replaces "Old Totals" with the present name "Totals" in the parameter.
    parameter.SetBlockReference("Old Totals", m_pFunction, pSub->rsurLocalSur());
    EXPECT_EQ(parameter.fMatchDescription(m_pFunction, pSub, &description, &subroutines, 1), 1);
    EXPECT_STREQ(parameter.pszGetText(), "Totals");
    // A commented-out one is named, not matched.
    pSub->CommentOut();
    // The reference still leads to the block, since the message can say that it is commented out,
    // but the result is 0 and the parameter counts as not matching.
    EXPECT_EQ(parameter.fMatchDescription(m_pFunction, pSub, &description, &subroutines, 1), 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgSubroutineCommentedOut});
}

TEST_F(OperTest, AListItemParameterNamesItsListAndItem)
{
    JnMetaData* pMeta = static_cast<JnApplication*>(pk_APP)->pkMetaData;
    auto* pVersion = new JnVersion("Release 2", "", 77);
    pMeta->Versions().Add(pVersion, 77);
    JnADParameter parameter;
    parameter.SetListItem(AD_LIST_VERSION, 77);
    EXPECT_STREQ(parameter.pszGetName(1), "Version: Release 2");
    parameter.SetListItem(AD_LIST_VERSION, 78);
    EXPECT_STREQ(parameter.pszGetName(1), "Version: <none>");
    parameter.SetListItem(0, 0);
    EXPECT_STREQ(parameter.pszGetName(1), "<none>");
    parameter.SetPreference(kADPreferenceForUpdate);
    EXPECT_STREQ(parameter.pszGetName(1), "For update");
    // The version leaves the metadata before it is deleted; the other order would leave a pointer
    // to freed memory in the shared list.
    pMeta->Versions().Remove(77, pVersion);
    delete pVersion;
}

TEST_F(OperTest, AWrittenOperationDropsImplicitBindingsAndReadsBack)
{
    JnObj* pAmount = NewObj("Amount", pk_TYPE_Field);
    JnADInstruction* p = Instruction(1506, {Field(pAmount)});
    RyVariableKey key;
    key.Init(pobjRyHasOrCreateVariable("Input"), VC_Input, nullptr, nullptr, nullptr, nullptr);
    JnContainer<JnADBind> bindings;
    // The two bindings are alike except for the implicit flag, so the single binding read back can
    // only have been chosen by that flag.
    for (int fImplicit : {0, 1}) {
        auto* pBind = new JnADBind;
        pBind->SetVariables(&key, pAmount, &key, pAmount);
        pBind->rfImplicit() = fImplicit;
        bindings.AddToTail(pBind);
    }
    p->SetBinding(bindings);
    // For an instruction SetBinding empties the caller's list, so there is nothing left here to
    // flush. SetBinding of a function call leaves the list filled.
    EXPECT_EQ(bindings.iGetLength(), 0);
    const std::string strBytes = Written([&](JnFileDesc& file) { OperationOf(p).Store(&file); });
    // Code, one parameter, its record; then one binding, its parameter token without a key.
    EXPECT_EQ(RyGetLE16s(reinterpret_cast<const uint8_t*>(strBytes.data())), 1506);
    EXPECT_EQ(RyGetLE16s(reinterpret_cast<const uint8_t*>(strBytes.data()) + 2), 1);
    JnADOperation back;
    // Load is given only the file. The function, the instruction and the property object it
    // belongs to have to be set before.
    back.SetOwner(m_pFunction, p, m_pProp.get());
    ASSERT_EQ(back.Load(&ReadFrom(strBytes)), 1);
    EXPECT_EQ(back.iGetCode(), 1506);
    ASSERT_EQ(back.rkGetParameters().iGetLength(), 1);
    EXPECT_EQ(back.rkGetParameters().PeekHead()->pobjGetObject(), pAmount);
    ASSERT_EQ(back.rkGetBindings().iGetLength(), 1);
    EXPECT_FALSE(back.rkGetBindings().PeekHead()->rParameter().fHasVariable());
    EXPECT_EQ(back.rkGetBindings().PeekHead()->rParameter().pobjGetObject(), pAmount);
    // Both sides were given the same key. Only the parameter side loses it in writing; the
    // argument keeps its variable, because the key is what tells where the value comes from.
    EXPECT_TRUE(back.rkGetBindings().PeekHead()->rArgument().fHasVariable());
    // The same bytes again.
    EXPECT_EQ(Written([&](JnFileDesc& file) { back.Store(&file); }), strBytes);
}

TEST_F(OperTest, ACallTokenInAnInstructionGivesEventInputVariables)
{
    JnObj* pF = NewObj("Pressed", pk_TYPE_Function);
    JnObj* pKey = NewObj("Key", pk_TYPE_Field);
    NewTrp(pF, pk_VERB_FncInputFld, pKey);
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    pStore->LookUp(0);
    auto* pCall = new JnADFunctionCall(1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
    pCall->SetBaseCalled(pF);
    auto* pParameter = new JnADParameter;
    pParameter->SetTo(AD_CALL, nullptr, nullptr);
    pParameter->SetCall(pCall);
    JnADInstruction* p = Instruction(1201, {pParameter});
    JnADParameter* pOwn = OperationOf(p).rkGetParameters().PeekHead();
    // A call held by a parameter is not a child of any block. Its anchor gives it a place in the
    // diagram, the instruction, and is set by hand here because no search has run yet.
    pOwn->pkGetCall()->rpkAnchor() = p;
    // The called function can be asked for in two ways: by the instruction with the parameter that
    // holds the call, or by the call itself without a token. Both must lead to the same function.
    EXPECT_EQ(pStore->pobjGetCalledFunction(p, pOwn), pF);
    EXPECT_EQ(pStore->pobjGetCalledFunction(pOwn->pkGetCall(), nullptr), pF);
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    int iEvents = 0;
    for (RyVariable* pVariable : valid)
        if (pVariable->eClass() == VC_EventInput) {
            ++iEvents;
            EXPECT_EQ(pVariable->pobjCalled(), pF);
        }
    // The called function has one input field, and the call gives one event input variable that
    // refers back to that function.
    EXPECT_EQ(iEvents, 1);
}

TEST_F(OperTest, BindingsShowTheirRowsAndReportWhatDoesNotFit)
{
    JnObj* pCalled = NewObj("Price Check", pk_TYPE_Function);
    JnObj* pIn = NewObj("Quantity", pk_TYPE_Field);
    JnObj* pBoth = NewObj("Price", pk_TYPE_Field);
    NewTrp(pCalled, pk_VERB_FncInputFld, pIn);
    NewTrp(pCalled, pk_VERB_FncInputFld, pBoth);
    NewTrp(pCalled, pk_VERB_FncDualFld, pBoth);
    JnObj* pMine = NewObj("Amount", pk_TYPE_Field);
    NewTrp(m_pFunction, pk_VERB_FncInputFld, pMine);
    JnObj* pValue = NewObj("Ten", pk_TYPE_Value, pBoth);
    pkRyGetVariableStore(m_pFunction)->LookUp(0);
    auto* pCall = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, m_pRoot.get()));
    pCall->SetBaseCalled(pCalled);

    JnContainer<JnADBind> bindings;
    DefaultBindings(pCalled, &bindings);
    // Price hangs on the called function by two triples, as input and as dual, and Quantity by
    // one. The three triples give two bindings, one for each field.
    ASSERT_EQ(bindings.iGetLength(), 2);
    // The order of the default bindings is not relied on: of the two, the one whose parameter is
    // Price is taken.
    JnADBind* pDual =
        bindings.PeekHead()->rParameter().pobjGetObject() == pBoth ? bindings.PeekHead() : bindings.PeekTail();
    pDual->SetOwner(pCalled, pCalled, nullptr, m_pFunction, pCall, nullptr);
    // A dual parameter also hands a value back, and a fixed value such as Ten cannot take it. This
    // sets up the second of the two messages expected below.
    pDual->rArgument().SetTo(AD_OPERAND, pValue, nullptr);
    pDual->rArgument().SetBindRole(0, 1);
    // The unbound parameter warns without failing the call; the value for a dual one warns.
    EXPECT_EQ(RebuildCallBindings(pCalled, pCalled, nullptr, m_pFunction, pCall, &bindings, nullptr, nullptr, 1), 1);
    std::vector<int> ids = cb().MessageIds();
    // Sorted so that the order of reporting does not matter. The expected list has to be in
    // ascending order of the ids for the same reason.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{kMsgBindUnbound, kMsgBindDualToValue}));
    ASSERT_EQ(bindings.iGetLength(), 2);
    for (JnADBind* pBind : bindings) {
        const int fDual = pBind->rParameter().pobjGetObject() == pBoth;
        EXPECT_EQ(std::string(pBind->pszGetGridText()).substr(0, 2), fDual ? "D\t" : "I\t");
        // The user's argument stays while its parameter exists.
        EXPECT_EQ(pBind->rArgument().pobjGetObject(), fDual ? pValue : nullptr);
    }
    bindings.FlushData();
}

TEST_F(OperTest, AKeysTokenAttachedNowhereIsAttachedAndCheckedSilently)
{
    JnObj* pCalled = NewObj("Lookup", pk_TYPE_Function);
    JnObj* pGone = NewObj("Gone", pk_TYPE_Field);
    auto pQualifier = NewToken(AD_OPERAND, pGone);
    // The field is made unstored only after the token was built on it, so the key holds a token
    // that would fail a check of its own. It is stored again at the end, before the fixture is
    // taken down.
    pGone->SetStored(0);
    RyVariableKey key;
    key.Init(pobjRyHasOrCreateVariable("Output"), VC_QualifiedCallOutput, pCalled, m_pFunction, nullptr,
             pQualifier.get());
    std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
    // This token has no object either, which is the failure expected to be reported. The key's
    // token would be a second one, and its message must be held back.
    auto pToken = NewToken(AD_OPERAND);
    pToken->SetVariable(&key);
    pToken->fCheck(m_pFunction, pSet.get());
    // Only the token's own failure is reported, not its key token's.
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgTokenNotValid});
    JnADToken* pKeyToken = pToken->pkGetVariableKey()->pkGetToken();
    ASSERT_TRUE(pKeyToken);
    EXPECT_EQ(pKeyToken->pobjGetFunction(), m_pFunction);
    // Either a statement or a context is enough: the test asks that the key's token be attached,
    // not in which of the two ways.
    EXPECT_TRUE(pKeyToken->pkGetStatement() || pKeyToken->pobjGetContext());
    EXPECT_EQ(JnGetMessagesStatus(), 1);
    pGone->SetStored(1);
}

TEST_F(OperTest, AnInheritedFieldOfAVariableMapsToTheHeirs)
{
    JnObj* pAncestor = NewObj("Base Entry", pk_TYPE_Function);
    // The field is scoped by the ancestor, so the heir has a field of its own of the same name.
    // That is the object the token is expected to be mapped to.
    JnObj* pField = NewObj("Quantity", pk_TYPE_Field, pAncestor);
    ASSERT_TRUE(NewTrp(pAncestor, pk_VERB_FncInputFld, pField));
    ASSERT_TRUE(NewTrp(m_pFunction, pk_VERB_FncIsFnc, pAncestor));
    pkRyGetVariableStore(m_pFunction)->LookUp(0);
    RyVariableKey key;
    key.Init(pobjRyHasOrCreateVariable("Input"), VC_Input, nullptr, nullptr, nullptr, nullptr);
    // A token of the ancestor's diagram, seen from the heir.
    auto pToken = NewToken(AD_OPERAND, pField);
    pToken->rpobjWritten() = pField;
    pToken->SetOwnerContext(m_pFunction, pAncestor, nullptr);
    pToken->SetVariable(&key);
    EXPECT_EQ(pToken->fCheckInContext(m_pFunction, pAncestor), 1) << cb().messages.size();
    JnObj* pMapped = pToken->pobjGetObject();
    ASSERT_TRUE(pMapped);
    EXPECT_NE(pMapped, pField);
    // Name and scope are checked together: the name "Quantity" alone would fit the ancestor's
    // field as well.
    EXPECT_EQ(pMapped->pobjGetScope(), m_pFunction);
    EXPECT_STREQ(pMapped->pszGetName(), "Quantity");
    // The mapping changes the object in use and leaves the written one alone, so the token still
    // knows what stands in the ancestor's diagram.
    EXPECT_EQ(pToken->rpobjWritten(), pField);
}

TEST_F(OperTest, AWholeVariableBindingFillsTheFieldsItCoversImplicitly)
{
    JnObj* pCustomer = pobjRyHasOrCreateVariable("Customer");
    JnObj* pCalled = NewObj("Credit Check", pk_TYPE_Function);
    JnObj* pNumber = NewObj("Customer Number", pk_TYPE_Field);
    JnObj* pLimit = NewObj("Credit Limit", pk_TYPE_Field);
    for (JnObj* pField : {pNumber, pLimit}) {
        JnTriple* t = NewTrp(pCalled, pk_VERB_FncInputFld, pField);
        // The variable is attached to the input triple and not to the field. The same field can
        // therefore belong to Customer in one function and to Buyer in another, as Customer Number
        // does here.
        ASSERT_TRUE(t && NewTrp(t, pk_VERB_TrpForPflVar, pCustomer));
    }
    JnObj* pBuyer = pobjRyHasOrCreateVariable("Buyer");
    JnTriple* t = NewTrp(m_pFunction, pk_VERB_FncInputFld, pNumber);
    // Buyer holds Customer Number but nothing for Credit Limit. The whole-variable binding can
    // thus fill the first parameter and has to leave the second open.
    ASSERT_TRUE(t && NewTrp(t, pk_VERB_TrpForPflVar, pBuyer));
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    pStore->LookUp(0);
    pkRyGetVariableStore(pCalled)->LookUp(0);
    auto* pCall = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, m_pRoot.get()));
    pCall->SetBaseCalled(pCalled);

    JnContainer<JnADBind> bindings;
    RebuildFromWhole(pCalled, pCall, pCustomer, pBuyer, 1, bindings);
    JnADBind* pFilled = nullptr;
    JnADBind* pOpen = nullptr;
    int iWhole = 0;
    for (JnADBind* pBind : bindings) {
        if (pBind->rfWholeVariable()) ++iWhole;
        if (pBind->rParameter().pobjGetObject() == pNumber) pFilled = pBind;
        if (pBind->rParameter().pobjGetObject() == pLimit) pOpen = pBind;
    }
    // The given binding stays in the list beside the field bindings made from it.
    EXPECT_EQ(iWhole, 1);
    ASSERT_TRUE(pFilled && pOpen);
    EXPECT_EQ(pFilled->rfImplicit(), 1);
    EXPECT_EQ(pFilled->rArgument().pobjGetObject(), pNumber);
    // An implicit binding follows from the whole-variable binding, so it is not written and has to
    // be worked out again after reading.
    EXPECT_EQ(pFilled->fIsStored(), 0);
    const std::string strText = pFilled->pszGetText();
    EXPECT_EQ(strText.back(), ']') << strText;
    EXPECT_EQ(pOpen->rfImplicit(), 0);
    // Set on the call, only the whole-variable binding and the open field are written.
    pCall->SetBinding(1, pCalled, &bindings);
    const std::string strBytes = Written([&](JnFileDesc& file) { pCall->pkGetCurrentRecord()->Store(&file); });
    JnADGenFunctionCallData back(m_pFunction);
    auto* pRead = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, m_pRoot.get()));
    JnFileDesc& file = ReadFrom(strBytes);
    // The written record starts with a header and the narrative. Both are read off first, because
    // fLoadData expects the file to stand at the data after them.
    uint8_t abHeader[kADGenHeaderLen];
    ASSERT_TRUE(file.fRead(abHeader, kADGenHeaderLen));
    std::string strNarrative;
    ASSERT_TRUE(file.JnReadBuf(strNarrative));
    ASSERT_EQ(back.fLoadData(&file, pRead, m_pProp.get()), 1);
    EXPECT_EQ(back.rpobjBaseCalled(), pCalled);
    // Three bindings were set and two come back: the whole variable and Credit Limit. Customer
    // Number was implicit and is left out.
    EXPECT_EQ(back.rkGetBindings().iGetLength(), 2);
    back.rkGetBindings().FlushData();
}

TEST_F(OperTest, ACallFromAParameterListBindsItsArgumentsOrItsParametersFields)
{
    // The constructor tested here takes a JnADFunction, so the cast relies on NewObj making that
    // class for the Function type.
    auto* pCalled = static_cast<JnADFunction*>(NewObj("Price Check", pk_TYPE_Function));
    JnObj* pQuantity = NewObj("Quantity", pk_TYPE_Field);
    JnObj* pPrice = NewObj("Price", pk_TYPE_Field);
    NewTrp(pCalled, pk_VERB_FncInputFld, pQuantity);
    NewTrp(pCalled, pk_VERB_FncInputFld, pPrice);
    NewTrp(m_pFunction, pk_VERB_FncInputFld, pQuantity);
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    pStore->LookUp(0);
    JnContainer<RyVariable> none;
    {
        // Without arguments the constructor makes one binding per parameter field, with the
        // argument open. It also makes the called function known to the caller's variable store.
        // The inner block ends this call before the next one is built.
        JnADFunctionCall call(m_pRoot.get(), m_pFunction, pCalled, none, nullptr, nullptr);
        EXPECT_TRUE(pStore->fHasCalledFunction(pCalled));
        JnContainer<JnADBind>* pBindings = call.pkGetBinding(1, 0);
        ASSERT_EQ(pBindings->iGetLength(), 2);
        for (JnADBind* pBind : *pBindings) {
            EXPECT_EQ(pBind->rfWholeVariable(), 0);
            EXPECT_FALSE(pBind->rArgument().pobjGetObject());
        }
    }
    JnContainer<RyVariable> arguments;
    pStore->GetValidVariables(arguments);
    JnContainer<RyVariable> inputs;
    for (RyVariable* p : arguments)
        if (p->eClass() == VC_Input) inputs.AddToTail(p);
    // The valid variables include other classes, so they are filtered first. The function must
    // have exactly one Input variable for the single whole-variable binding expected below.
    ASSERT_EQ(inputs.iGetLength(), 1);
    JnADFunctionCall call(m_pRoot.get(), m_pFunction, pCalled, inputs, nullptr, nullptr);
    JnContainer<JnADBind>* pBindings = call.pkGetBinding(1, 0);
    // The first check adds a binding for each parameter field after the whole variable's.
    std::vector<JnADBind*> whole;
    for (JnADBind* pBind : *pBindings)
        if (pBind->rfWholeVariable()) whole.push_back(pBind);
    ASSERT_EQ(whole.size(), 1u);
    // The argument is compared by its variable object: the binding has a key of its own, not the
    // one held by the store's variable.
    EXPECT_EQ(whole[0]->rArgument().pkGetVariableKey()->pobjVariable(), inputs.PeekHead()->pobjVariable());
}

TEST_F(OperTest, SettingTheSameBindingsMakesNoRecordAndClearsOnlyTheCalledFunction)
{
    JnObj* pCalled = NewObj("Price Check", pk_TYPE_Function);
    NewTrp(pCalled, pk_VERB_FncInputFld, NewObj("Quantity", pk_TYPE_Field));
    auto* pCall = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, m_pRoot.get()));
    auto pQualifier = NewToken(AD_OPERAND, m_pFunction);
    pCall->SetQualifierCopy(pQualifier.get());
    JnContainer<JnADBind> bindings;
    DefaultBindings(pCalled, &bindings);
    pCall->SetBinding(0, pCalled, &bindings);
    // The called function is set after the bindings, because a change of bindings clears it.
    pCall->SetCalled(pCalled);
    const int iRecords = pCall->pkGetGenDataList()->iCount();
    // The same list is passed a second time and recognized as equal, so no record is added and the
    // called function stays. This works because SetBinding of a call does not empty the list,
    // which is why the test flushes it at the end.
    pCall->SetBinding(0, pCalled, &bindings);
    EXPECT_EQ(pCall->pkGetGenDataList()->iCount(), iRecords);
    EXPECT_EQ(pCall->pobjGetCalled(), pCalled);
    // Other bindings: the called function is cleared, the qualifier kept.
    JnContainer<JnADBind> none;
    pCall->SetBinding(1, pCalled, &none);
    EXPECT_EQ(pCall->pobjGetCalled(), nullptr);
    // Only the function worked out from the qualifier is dropped. The base function, which the
    // user's call names, and the qualifier remain, so the called one can be found again.
    EXPECT_EQ(pCall->pobjGetBaseCalled(), pCalled);
    EXPECT_TRUE(pCall->pGetQualifierToken());
    EXPECT_EQ(pCall->pkGetBinding(1, 0)->iGetLength(), 0);
    bindings.FlushData();
}

TEST_F(OperTest, AnEventInstructionRecordsTheCallsOfItsParameters)
{
    Operations({"0 1 1 1 9 1201 <none> Event Event 4:^"});
    JnObj* pF = NewObj("Pressed", pk_TYPE_Function);
    auto* pCall = new JnADFunctionCall(1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
    pCall->SetBaseCalled(pF);
    auto* pParameter = new JnADParameter;
    pParameter->SetTo(AD_CALL, nullptr, nullptr);
    pParameter->SetCall(pCall);
    JnADInstruction* p = Instruction(1201, {pParameter});
    std::vector<RyCallReference> calls;
    m_pRoot->GetCalls(calls, 1);
    // The parameter's call statement gives its own record, the instruction one for it.
    ASSERT_EQ(calls.size(), 2u);
    // Two records describe one call. The first comes from the call object in the parameter; the
    // second names the instruction as the caller and carries the token that leads back to the
    // parameter. Code that counts calls has to allow for both.
    EXPECT_EQ(calls[0].pCall, pCall);
    EXPECT_EQ(calls[1].pCalled, pF);
    EXPECT_EQ(calls[1].pCall, p);
    EXPECT_EQ(calls[1].pToken, OperationOf(p).rkGetParameters().PeekHead());
    // The search anchors the parameter's call in the instruction.
    EXPECT_EQ(OperationOf(p).rkGetParameters().PeekHead()->pkGetCall()->rpkAnchor(), p);
}

TEST_F(OperTest, AnUnboundOptionalParameterOfAComponentMethodReportsNothing)
{
    JnObj* pInterface = NewObj("IPrinter", pk_TYPE_Interface);
    JnObj* pMethod = NewObj("Print", pk_TYPE_Function, pInterface);
    JnObj* pCopies = NewObj("Copies", pk_TYPE_Field);
    JnObj* pPages = NewObj("Pages", pk_TYPE_Field);
    JnTriple* pOptional = NewTrp(pMethod, pk_VERB_FncInputFld, pCopies);
    // The optional mark hangs on the input triple and not on the field Copies, so it holds for
    // this method's parameter only.
    ASSERT_TRUE(pOptional && NewTrp(pOptional, pk_VERB_TrpPrmOptionalSys, NewObj("Yes", pk_TYPE_System)));
    ASSERT_TRUE(NewTrp(pMethod, pk_VERB_FncInputFld, pPages));
    auto* pCall = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, m_pRoot.get()));
    pCall->SetBaseCalled(pMethod);
    JnContainer<JnADBind> bindings;
    // The result is 1 although a message is reported: an unbound parameter is a warning and leaves
    // the call valid.
    EXPECT_EQ(RebuildCallBindings(pMethod, pMethod, nullptr, m_pFunction, pCall, &bindings, nullptr, nullptr, 1), 1);
    EXPECT_EQ(bindings.iGetLength(), 2);
    // Only the ordinary parameter warns.
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgBindUnbound});
    // The id alone does not say which parameter was reported. The name in the text shows that it
    // was the ordinary one and not Copies.
    EXPECT_NE(cb().messages[0].strText.find("Pages"), std::string::npos) << cb().messages[0].strText;
    bindings.FlushData();
}

TEST_F(OperTest, TheIdenticalFieldWinsAndATieGoesToAnUnusedCandidate)
{
    JnObj* pVariant = NewObj("Variant", pk_TYPE_System);
    JnObj* pCustomer = pobjRyHasOrCreateVariable("Customer");
    JnObj* pBuyer = pobjRyHasOrCreateVariable("Buyer");
    JnObj* pCalled = NewObj("Credit Check", pk_TYPE_Function);
    JnObj* pNumber = NewObj("Customer Number", pk_TYPE_Field);
    JnObj* pLimit = NewObj("Credit Limit", pk_TYPE_Field);
    JnObj* pOther = NewObj("Buyer Name", pk_TYPE_Field);
    // All three fields share one type, so type alone cannot decide: Customer Number and Buyer Name
    // fit Credit Limit equally well.
    for (JnObj* pField : {pNumber, pLimit, pOther}) NewTrp(pField, pk_VERB_FldTypeSys, pVariant);
    for (JnObj* pField : {pNumber, pLimit})
        NewTrp(NewTrp(pCalled, pk_VERB_FncInputFld, pField), pk_VERB_TrpForPflVar, pCustomer);
    for (JnObj* pField : {pNumber, pOther})
        NewTrp(NewTrp(m_pFunction, pk_VERB_FncInputFld, pField), pk_VERB_TrpForPflVar, pBuyer);
    pkRyGetVariableStore(m_pFunction)->LookUp(0);
    pkRyGetVariableStore(pCalled)->LookUp(0);
    auto* pCall = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, m_pRoot.get()));
    pCall->SetBaseCalled(pCalled);
    JnContainer<JnADBind> bindings;
    RebuildFromWhole(pCalled, pCall, pCustomer, pBuyer, 0, bindings);
    std::map<JnObj*, JnObj*> filled;
    for (JnADBind* pBind : bindings)
        if (pBind->rfImplicit()) filled[pBind->rParameter().pobjGetObject()] = pBind->rArgument().pobjGetObject();
    // Customer Number is on both sides and is paired with itself. For Credit Limit both fields of
    // Buyer tie; Customer Number is already used, so Buyer Name is taken. A parameter left
    // unfilled would have no entry in the map, give null and fail the comparison.
    EXPECT_EQ(filled[pNumber], pNumber);
    EXPECT_EQ(filled[pLimit], pOther);
    bindings.FlushData();
}
