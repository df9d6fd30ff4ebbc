// Statement checks: what each statement kind finds wrong with itself, the look-back of an
// Else, the reduced checking level, the checks of calls, and the tree check with its
// duplicate names.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "resources/ids/actiondiagram.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/variables.h"
#include "resources/ids/winbase-dialogs.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CheckTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        m_pRoot.reset(NewBlock(BLK_FUNCTION));
    }
    void TearDown() override
    {
        Level(0);
        m_pRoot.reset();
        ADTest::TearDown();
    }

public:
    static void Level(int iLevel)
    {
        SetDefault(RyResText(kTxtActionDiagramSection), "Reduced Checking", iLevel);
        iADReadCheckingLevel();
    }
    JnADBlock* Add(int eKind, JnADBlock* pParent = nullptr) { return NewBlock(eKind, pParent ? pParent : Root()); }
    JnADExitPoint* Point(int eKind, const char* pszName, JnADBlock* pParent = nullptr)
    {
        auto* p = static_cast<JnADExitPoint*>(Add(eKind, pParent));
        p->rstrName() = pszName;
        return p;
    }
    JnADFunctionCall* Call(JnObj* pCalled, JnADBlock* pParent = nullptr)
    {
        auto* p = static_cast<JnADFunctionCall*>(Add(BLK_FUNCTIONCALL, pParent));
        p->SetBaseCalled(pCalled);
        return p;
    }
    JnADBlock* Root() { return m_pRoot.get(); }
    // A function the group model changed since it was extracted.
    JnObj* Changed(const char* pszName, int fExtracted, int fLargeProperties)
    {
        JnObj* p = NewObj(pszName, pk_TYPE_Function);
        p->SetChangedSince(1);
        p->JnObjRecord::fSetObjExtracted(fExtracted);
        p->fSetLargePropExtracted(fLargeProperties);
        return p;
    }
    // A method of interface IWidget, or with fEvent of DEvents, through which a component of
    // the package raises its events; made once.
    JnObj* InterfaceMethod(int fEvent)
    {
        JnObj*& pMethod = m_apMethods[fEvent];
        if (pMethod) return pMethod;
        if (!m_pPackage) m_pPackage = NewObj("Lib", pk_TYPE_Package);
        JnObj* pInterface = NewObj(fEvent ? "DEvents" : "IWidget", pk_TYPE_Interface, m_pPackage);
        pMethod = NewObj(fEvent ? "Fired" : "Move", pk_TYPE_Function, pInterface);
        NewTrp(pInterface, pk_VERB_IntMethodFnc, pMethod);
        if (fEvent) {
            JnObj* pComponent = NewObj("Widget", pk_TYPE_Component, m_pPackage);
            NewTrp(NewTrp(pComponent, pk_VERB_ComImplementsInt, pInterface), pk_VERB_TrpIntSourceSys,
                   NewObj("Yes", pk_TYPE_System));
        }
        return pMethod;
    }
    // A call of the method qualified by field Handle, embedded in the anchor.
    JnADFunctionCall* QualifiedCall(JnObj* pMethod, JnADBlock* pAnchor)
    {
        JnADFunctionCall* pCall = Call(pMethod);
        if (!m_pHandle) m_pHandle = NewObj("Handle", pk_TYPE_Field);
        auto pQualifier = NewToken(AD_OPERAND, m_pHandle);
        pCall->SetQualifierCopy(pQualifier.get());
        pCall->rpkAnchor() = pAnchor;
        return pCall;
    }
    using ADTest::NewObj;

    JnObj* m_pPackage = nullptr;
    JnObj* m_pHandle = nullptr;
    JnObj* m_apMethods[2] = {};

    std::unique_ptr<JnADBlock> m_pRoot;
    // An anchor whose valid flag the case also expects cleared.
    JnADBlock* m_pCheckAlso = nullptr;
};

// Each case builds a diagram and names the block to check; the tree check runs on the
// function block where duplicates are in question.
TEST_F(CheckTest, EachStatementKindSaysWhatIsWrongWithIt)
{
    struct Case {
        const char* pszName;
        std::function<JnADBlock*(CheckTest&)> fnBuild;
        int fValid;
        std::vector<int> messages;
        int iLevel = 0;
        int fTree = 0;
    };
    const std::vector<Case> cases = {
        {"a case with only an otherwise",
         [](CheckTest& t) {
             JnADBlock* pCase = t.Add(BLK_CASE);
             t.Add(BLK_OTHERWISE, pCase);
             return pCase;
         },
         0,
         {}},
        {"a case with a when",
         [](CheckTest& t) {
             JnADBlock* pCase = t.Add(BLK_CASE);
             t.Add(BLK_CONDITION, pCase);
             return pCase;
         },
         1,
         {}},
        // No If precedes it there: its "else" would be written inside the If's braces.
        {"an else first inside an if",
         [](CheckTest& t) { return t.Add(BLK_OTHERWISE, t.Add(BLK_CONDITION)); },
         0,
         {kMsgElseWithoutIf}},
        {"an else first in a sequence",
         [](CheckTest& t) { return t.Add(BLK_OTHERWISE, t.Add(BLK_SEQUENCE)); },
         0,
         {kMsgElseWithoutIf}},
        {"an else after a comment after an if",
         [](CheckTest& t) {
             t.Add(BLK_CONDITION);
             t.Add(BLK_COMMENT);
             return t.Add(BLK_OTHERWISE);
         },
         1,
         {}},
        {"an else after a commented-out if",
         [](CheckTest& t) {
             t.Add(BLK_SEQUENCE);
             t.Add(BLK_CONDITION)->CommentOut();
             return t.Add(BLK_OTHERWISE);
         },
         0,
         {kMsgElseWithoutIf}},
        {"an assignment without tokens", [](CheckTest& t) { return t.Add(BLK_ASSIGNMENT); }, 0, {kMsgTooFewParameters}},
        {"an inherited assignment without tokens, checking reduced",
         [](CheckTest& t) {
             JnADBlock* p = t.Add(BLK_ASSIGNMENT);
             p->rfInherited() = 1;
             return p;
         },
         0,
         {kMsgTooFewParameters},
         1},
        {"a commented-out assignment without tokens",
         [](CheckTest& t) {
             JnADBlock* p = t.Add(BLK_ASSIGNMENT);
             p->CommentOut();
             return p;
         },
         1,
         {}},
        {"a while without tokens", [](CheckTest& t) { return t.Add(BLK_WHILE); }, 0, {kMsgTooFewParameters}},
        {"a local edit point ending in a local statement",
         [](CheckTest& t) {
             JnADBlock* p = t.Point(BLK_EXITPOINT, "Validate");
             t.Add(BLK_COMMENT, p);
             return p;
         },
         0,
         {}},
        {"a local edit point ending in an inherited statement",
         [](CheckTest& t) {
             JnADBlock* p = t.Point(BLK_EXITPOINT, "Validate");
             t.Add(BLK_COMMENT, p)->rfInherited() = 1;
             return p;
         },
         1,
         {}},
        {"an inherited edit point with a local statement",
         [](CheckTest& t) {
             JnADBlock* p = t.Point(BLK_EXITPOINT, "Validate");
             p->rfInherited() = 1;
             t.Add(BLK_COMMENT, p);
             return p;
         },
         1,
         {}},
        {"an edit point without name", [](CheckTest& t) { return t.Point(BLK_EXITPOINT, ""); }, 0, {}},
        {"a pre point without name", [](CheckTest& t) { return t.Point(BLK_PREPOINT, ""); }, 0, {}},
        {"a subroutine in a sequence",
         [](CheckTest& t) { return t.Point(BLK_SUBROUTINE, "Total", t.Add(BLK_SEQUENCE)); },
         0,
         {}},
        {"a subroutine in an edit point of the function",
         [](CheckTest& t) { return t.Point(BLK_SUBROUTINE, "Total", t.Point(BLK_EXITPOINT, "Validate")); },
         1,
         {}},
        {"a subroutine without name", [](CheckTest& t) { return t.Point(BLK_SUBROUTINE, ""); }, 0, {}},
        {"edit points A, a and A",
         [](CheckTest& t) {
             t.Point(BLK_EXITPOINT, "A");
             t.Point(BLK_EXITPOINT, "a");
             t.Point(BLK_EXITPOINT, "A");
             return t.Root();
         },
         1,
         {kMsgEditPointExists, kMsgEditPointExists},
         0,
         1},
        {"a subroutine twice, once commented out",
         [](CheckTest& t) {
             t.Point(BLK_SUBROUTINE, "Total");
             t.Point(BLK_SUBROUTINE, "TOTAL")->CommentOut();
             t.Point(BLK_SUBROUTINE, "total");
             return t.Root();
         },
         1,
         {kMsgSubroutineExists},
         0,
         1},
        {"a call to an entity, in an assignment",
         [](CheckTest& t) {
             JnADBlock* pSet = t.Add(BLK_ASSIGNMENT);
             JnADFunctionCall* pCall = t.Call(t.NewObj("Customer"));
             pCall->rpkAnchor() = pSet;
             t.m_pCheckAlso = pSet;
             return pCall;
         },
         0,
         {kMsgCalledNotFunction}},
        {"a call to nothing", [](CheckTest& t) { return t.Call(nullptr); }, 0, {kMsgCalledNotFound}},
        {"a call to a component method without qualifier",
         [](CheckTest& t) { return t.Call(t.NewObj("Draw", pk_TYPE_Function, t.NewObj("Widget", pk_TYPE_Component))); },
         0,
         {kMsgMethodWithoutQualifier}},
        {"a call to a plain function with a qualifier",
         [](CheckTest& t) {
             JnADFunctionCall* pCall = t.Call(t.NewObj("Price Check", pk_TYPE_Function));
             auto pQualifier = t.NewToken(AD_OPERAND, t.NewObj("Amount", pk_TYPE_Field));
             pCall->SetQualifierCopy(pQualifier.get());
             return pCall;
         },
         0,
         {kMsgFunctionWithQualifier}},
        {"an event method called directly",
         [](CheckTest& t) { return t.QualifiedCall(t.InterfaceMethod(1), t.Add(BLK_ASSIGNMENT)); },
         0,
         {kMsgEventMethodCalled}},
        {"an event method in an instruction, through a field that does not reach it",
         [](CheckTest& t) { return t.QualifiedCall(t.InterfaceMethod(1), t.Add(BLK_INSTRUCTION)); },
         0,
         {kMsgNotAccessibleVia}},
        {"a method that is no event method, in an instruction",
         [](CheckTest& t) {
             JnADBlock* pInstruction = t.Add(BLK_INSTRUCTION);
             t.m_pCheckAlso = pInstruction;
             return t.QualifiedCall(t.InterfaceMethod(0), pInstruction);
         },
         0,
         {kMsgNotEventMethod}},
        {"a call to a plain function",
         [](CheckTest& t) { return t.Call(t.NewObj("Order Total", pk_TYPE_Function)); },
         1,
         {}},
        {"a call to a function changed in the group model since it was extracted",
         [](CheckTest& t) { return t.Call(t.Changed("Stock Check", 1, 1)); },
         1,
         {kMsgChangedByAnotherUser}},
        {"... whose large properties were not extracted",
         [](CheckTest& t) { return t.Call(t.Changed("Tax Rate", 1, 0)); },
         1,
         {kMsgLargePropertiesNotExtracted}},
        {"... which was not extracted",
         [](CheckTest& t) { return t.Call(t.Changed("Price List", 0, 0)); },
         1,
         {kMsgObjectNotExtracted}},
    };
    for (const Case& c : cases) {
        m_pRoot.reset(NewBlock(BLK_FUNCTION));
        m_pCheckAlso = nullptr;
        Level(c.iLevel);
        JnADBlock* pBlock = c.fnBuild(*this);
        cb().messages.clear();
        if (c.fTree)
            pBlock->CheckTree(nullptr);
        else
            pBlock->Check(nullptr);
        EXPECT_EQ(pBlock->rfValid(), c.fValid) << c.pszName;
        EXPECT_EQ(cb().MessageIds(), c.messages) << c.pszName;
        if (m_pCheckAlso) {
            EXPECT_EQ(m_pCheckAlso->rfValid(), 0) << c.pszName << ": the anchor is invalid too";
        }
    }
}

TEST_F(CheckTest, ReducedCheckingLeavesInheritedStatementsValidAndMinimalSkipsTheTree)
{
    JnADBlock* pCase = Add(BLK_CASE);
    pCase->rfInherited() = 1;
    JnADBlock* pPoint = Point(BLK_EXITPOINT, "");
    pPoint->rfInherited() = 1;
    for (int iLevel : {0, 1}) {
        Level(iLevel);
        Root()->CheckTree(nullptr);
        EXPECT_EQ(pCase->rfValid(), iLevel) << iLevel;
        EXPECT_EQ(pPoint->rfValid(), iLevel) << iLevel;
    }
}

TEST_F(CheckTest, AnOverrideFromFurtherUpGoesWhenItNoLongerCallsTheFunctionCalled)
{
    JnObj* pCalled = NewObj("Order Total", pk_TYPE_Function);
    JnObj* pOther = NewObj("Order Count", pk_TYPE_Function);
    for (JnObj* pOverrideCalls : {pOther, pCalled}) {
        m_pRoot.reset(NewBlock(BLK_FUNCTION));
        JnADFunctionCall* pCall = Call(pCalled);
        pCall->rfInherited() = 1;
        auto* pOverride = static_cast<JnADFunctionCall*>(
            JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pFunction, nullptr, 1, m_pFunction));
        pOverride->SetBaseCalled(pOverrideCalls);
        pCall->rkGetOverrides().AddToTail(new JnADOverride{m_pFunction, pOverride, m_pFunction, 0, 1});
        pCall->Check(nullptr);
        EXPECT_EQ(pCall->rkGetOverrides().iGetLength(), pOverrideCalls == pCalled) << pOverrideCalls->pszGetName();
    }
}

// Instructions against the shipped statement tables, with the messages of trial checks left
// out as the error store leaves them out.
class InstructionCheckTest : public CheckTest {
protected:
    void SetUp() override
    {
        CheckTest::SetUp();
        RySetProgramDir(nullptr);
        m_pTable = std::make_unique<JnADTable>(1);
        pk_APP->pkErrStore = &m_errors;
        cb().fnRecording = [] { return JnGetMessagesStatus() != 0; };
    }
    void TearDown() override
    {
        cb().fnRecording = nullptr;
        pk_APP->pkErrStore = nullptr;
        m_pRoot.reset();
        m_pTable.reset();
        CheckTest::TearDown();
    }

public:
    // An API Call instruction naming the object.
    JnADInstruction* ApiCall(JnObj* pNamed)
    {
        auto* p = static_cast<JnADInstruction*>(Add(BLK_INSTRUCTION));
        Name(p, pNamed);
        return p;
    }
    // The operation of the instruction's current record becomes an API Call naming the
    // object, with fExtra a second parameter, which no signature of it takes.
    void Name(JnADInstruction* p, JnObj* pNamed, int fExtra = 0)
    {
        JnADOperation* pOperation = p->pkGetOperation(1, 0);
        pOperation->Reset();
        pOperation->SetCode(1605);
        for (JnObj* pObj : {pNamed, fExtra ? pNamed : nullptr}) {
            if (!pObj) continue;
            auto* pParameter = new JnADParameter;
            pParameter->SetToken(nullptr, pObj, nullptr, nullptr);
            pOperation->AddParameter(pParameter);
        }
    }

    std::unique_ptr<JnADTable> m_pTable;
    RyErrStore m_errors;
};

// An inherited instruction keeps the overrides that name its object, and takes the valid flag
// of the one that applies.
TEST_F(InstructionCheckTest, AnInstructionsOverridesKeepNamingItsObject)
{
    JnObj* pBeep = NewObj("Beep", pk_TYPE_Message);
    JnObj* pBell = NewObj("Bell", pk_TYPE_Message);
    JnObj* pUpper = NewObj("Base Entry", pk_TYPE_Function);
    struct Case {
        const char* pszName;
        int fLocal;
        JnObj* pNames;
        int fExtra;
        int iKept;
        int fValid;
    };
    const std::vector<Case> cases = {
        {"a local override naming the object", 1, pBeep, 0, 1, 1},
        {"... that is invalid itself", 1, pBeep, 1, 1, 0},
        {"a local override naming another object", 1, pBell, 0, 0, 1},
        {"an override from further up naming the object", 0, pBeep, 0, 1, 1},
        {"... that is invalid itself", 0, pBeep, 1, 1, 0},
        {"an override from further up naming another object", 0, pBell, 0, 0, 1},
    };
    for (const Case& c : cases) {
        m_pRoot.reset(NewBlock(BLK_FUNCTION));
        JnADInstruction* pInstruction = ApiCall(pBeep);
        pInstruction->rfInherited() = 1;
        JnADInstruction* pOverride = nullptr;
        if (c.fLocal) {
            pOverride = static_cast<JnADInstruction*>(pInstruction->pkGetLocalOverride());
        } else {
            pOverride = static_cast<JnADInstruction*>(
                JnADBlock::pkNewBlock(BLK_INSTRUCTION, 1, Root(), m_pFunction, nullptr, 0, m_pFunction));
            pInstruction->rkGetOverrides().AddToTail(new JnADOverride{pUpper, pOverride, m_pFunction, 0, 1});
        }
        Name(pOverride, c.pNames, c.fExtra);
        pInstruction->Check(nullptr);
        EXPECT_EQ(pInstruction->rkGetOverrides().iGetLength(), c.iKept) << c.pszName;
        EXPECT_EQ(pInstruction->rfValid(), c.fValid) << c.pszName;
    }
}

// An override of an instruction is made naming what the inherited instruction names.
TEST_F(InstructionCheckTest, AnInstructionOverrideNamingAnotherObjectTakesTheInheritedOperation)
{
    JnObj* pBeep = NewObj("Beep", pk_TYPE_Message);
    JnADInstruction* pInstruction = ApiCall(pBeep);
    pInstruction->rfInherited() = 1;
    auto* pOverride = static_cast<JnADInstruction*>(pInstruction->pkGetLocalOverride());
    Name(pOverride, NewObj("Bell", pk_TYPE_Message));
    EXPECT_EQ(pInstruction->pkGetLocalOverride(), pOverride);
    EXPECT_EQ(pOverride->pobjGetOperationObject(), pBeep);
}

// A binding read back from an instruction names no variable: it binds the Input of the object
// named, and the rebuild keeps the argument the user gave it.
TEST_F(InstructionCheckTest, AnInstructionBindingWithoutVariableBindsTheInputAndKeepsItsArgument)
{
    JnObj* pTone = NewObj("Tone", pk_TYPE_Field);
    JnObj* pBeep = NewObj("Beep", pk_TYPE_Message);
    ASSERT_TRUE(NewTrp(pBeep, pk_VERB_MsgParameterFld, pTone));
    ASSERT_TRUE(NewTrp(m_pFunction, pk_VERB_FncInputFld, pTone));
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    pStore->LookUp(0);
    RyVariable* pInput = nullptr;
    for (RyVariable* p : pStore->rVariables())
        if (p->eClass() == VC_Input) pInput = p;
    ASSERT_TRUE(pInput);
    for (int fRem : {0, 1}) {
        m_pRoot.reset(NewBlock(BLK_FUNCTION));
        JnADInstruction* pInstruction = ApiCall(pBeep);
        auto* pBind = new JnADBind;
        pBind->SetVariables(nullptr, pTone, &pInput->rKey(), pTone);
        pInstruction->pkGetOperation(1, 0)->AddBinding(pBind);
        if (fRem) pInstruction->CommentOut();
        cb().messages.clear();
        pInstruction->Check(nullptr);
        EXPECT_EQ(pInstruction->rfValid(), 1) << fRem;
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{}) << fRem;
        JnContainer<JnADBind>& bindings = pInstruction->pkGetOperation(1, 0)->rkGetBindings();
        ASSERT_EQ(bindings.iGetLength(), 1) << fRem;
        JnADBind* pAfter = bindings.PeekHead();
        RyVariableKey* pKey = pAfter->rParameter().pkGetVariableKey();
        ASSERT_TRUE(pKey) << fRem;
        EXPECT_EQ(pKey->eClass(), VC_Input) << fRem;
        EXPECT_STREQ(pKey->pobjVariable()->pszGetName(), RyResText(kTxtVarInput)) << fRem;
        EXPECT_EQ(pAfter->rParameter().pobjGetObject(), pTone) << fRem;
        EXPECT_EQ(pAfter->rArgument().pobjGetObject(), pTone) << fRem;
        ASSERT_TRUE(pAfter->rArgument().pkGetVariableKey()) << fRem;
        EXPECT_TRUE(pAfter->rArgument().pkGetVariableKey()->fMatch(pInput->rKey())) << fRem;
    }
}
