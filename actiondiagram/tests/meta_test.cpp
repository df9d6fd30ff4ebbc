// The expansion of meta functions when a diagram is opened.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/query/jnadmemstr.h"
#include "actiondiagram/query/jnadmeta.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "testsupport/scriptedui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// These tests check which children ADExpandMetaCalls hangs under the blocks of an opened diagram.
// SetUp stores a diagram for the meta function Totals and leaves Lookup as an ordinary function to
// compare with. The tests then build a tree for m_pFunction that calls one or both, expand it, and
// look at the new children, their owner and the calls recorded.
class MetaTest : public ADTreeTest {
protected:
    void SetUp() override
    {
        ADTreeTest::SetUp();
        m_pMeta = NewObj("Totals", pk_TYPE_Function);
        // The triple to the system object Meta is what sets Totals apart from Lookup. Both are
        // otherwise plain Function objects, so a difference in their expansion comes from this
        // triple.
        ASSERT_TRUE(m_pMeta && NewTrp(m_pMeta, pk_VERB_FncTypeSys, NewObj("Meta", pk_TYPE_System)));
        m_pPlain = NewObj("Lookup", pk_TYPE_Function);
        // The meta function's diagram: a Set, a comment and a call of itself.
        JnADBlock* pRoot = Root(m_pMeta);
        Child(pRoot, BLK_ASSIGNMENT, m_pMeta);
        Child(pRoot, BLK_COMMENT, m_pMeta);
        Call(pRoot, m_pMeta, m_pMeta);
        // ADExpandMetaCalls is handed only the calling tree, never this one, so the meta
        // function's diagram is stored under m_pMeta before a test expands a call of it.
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(m_pMeta, pRoot, nullptr, nullptr));
        ASSERT_TRUE(request.Store());
    }
    // pFunction is the function whose diagram holds the new block, pCalled the one it calls. The
    // cast relies on Child making a JnADFunctionCall for the kind BLK_FUNCTIONCALL.
    JnADFunctionCall* Call(JnADBlock* pParent, JnObj* pFunction, JnObj* pCalled)
    {
        auto* p = static_cast<JnADFunctionCall*>(Child(pParent, BLK_FUNCTIONCALL, pFunction));
        p->SetBaseCalled(pCalled);
        return p;
    }
    // Lists the direct children in order and does not descend, so a grandchild never shows up in
    // the compared vector.
    static std::vector<int> Kinds(JnADBlock* pBlock)
    {
        std::vector<int> v;
        for (JnADBlock* p : pBlock->rkGetChildren()) v.push_back(p->eGetKind());
        return v;
    }

    JnObj* m_pMeta = nullptr;
    JnObj* m_pPlain = nullptr;
};

TEST_F(MetaTest, ACallOfAMetaFunctionGetsTheCalledDiagramAsInheritedChildren)
{
    JnADBlock* pRoot = Root(m_pFunction);
    JnADFunctionCall* pMetaCall = Call(pRoot, m_pFunction, m_pMeta);
    JnADFunctionCall* pPlainCall = Call(pRoot, m_pFunction, m_pPlain);
    pRoot->AssignToFunction(m_pFunction, nullptr);
    // Read after the tree has been assigned to the function and before the expansion. The
    // inherited children must have local surrogates above this value, which shows that they got
    // new numbers instead of keeping those of the meta function's diagram.
    const LONG surBefore = m_pFunction->surNextSurrogate();
    // Starts empty and must be empty again afterwards: a function is in the list only while its
    // diagram is being expanded. An entry left behind would keep later calls of that function from
    // being expanded.
    JnContainer<JnObj> expanding;
    ADExpandMetaCalls(pRoot, m_pFunction, nullptr, &expanding);

    EXPECT_EQ(Kinds(pMetaCall), (std::vector<int>{BLK_ASSIGNMENT, BLK_COMMENT, BLK_FUNCTIONCALL}));
    // The call that received children reports 0 here, while the plain call without children
    // reports 1 below. The flag therefore does not tell whether a meta call has been filled in.
    EXPECT_FALSE(pMetaCall->fIsExpanded());
    for (JnADBlock* p : pMetaCall->rkGetChildren()) {
        EXPECT_TRUE(p->fIsInherited());
        // The children come from the diagram of m_pMeta but belong to the calling function.
        EXPECT_EQ(p->rpobjFunction(), m_pFunction);
        EXPECT_GT(p->rsurLocalSur(), surBefore);
    }
    // The meta function's call of itself is not expanded again while it is being expanded.
    EXPECT_EQ(pMetaCall->rkGetChildren().PeekTail()->rkGetChildren().iGetLength(), 0);
    EXPECT_EQ(expanding.iGetLength(), 0);
    EXPECT_EQ(pPlainCall->rkGetChildren().iGetLength(), 0);
    EXPECT_TRUE(pPlainCall->fIsExpanded());
}

TEST_F(MetaTest, AFullOpeningExpandsAQuietBuildDoesNot)
{
    JnADBlock* pRoot = Root(m_pFunction);
    Call(pRoot, m_pFunction, m_pMeta);
    JnADSaveRequest request;
    ASSERT_TRUE(request.fInit(m_pFunction, pRoot, nullptr, nullptr));
    ASSERT_TRUE(request.Store());
    // The stored diagram is built twice, each time in a new JnADMemStr. Mode 0 leaves the call
    // without children; mode 1 gives it the three top blocks of the meta function's diagram, the
    // Set, the comment and the call of itself.
    for (int fMode : {0, 1}) {
        JnADMemStr diagram;
        diagram.Init(m_pFunction, nullptr, nullptr, nullptr);
        diagram.BuildStructure(fMode);
        ASSERT_TRUE(diagram.pkGetRootBlock());
        JnADBlock* pCall = diagram.pkGetRootBlock()->rkGetChildren().PeekHead();
        ASSERT_TRUE(pCall);
        EXPECT_EQ(pCall->rkGetChildren().iGetLength(), fMode ? 3 : 0) << fMode;
    }
}

TEST_F(MetaTest, ACallLikeInstructionThatNamesAnObjectShowsItsTextAsItsLastChild)
{
    // Operation 1604's first parameter names an object.
    m_table.LoadOperations(ReadFrom("\xAA"
                                    "1 0 1 1 9 1604 <none> Open Open 27:Object^\r\n"));
    JnADBlock* pRoot = Root(m_pFunction);
    auto* pInstruction = static_cast<JnADInstruction*>(Child(pRoot, BLK_INSTRUCTION, m_pFunction));
    JnObj* pNamed = NewObj("Orders", pk_TYPE_Entity);
    auto* pParameter = new JnADParameter;
    pParameter->SetToken(nullptr, pNamed, nullptr, nullptr);
    JnADOperation operation;
    operation.SetCode(1604);
    operation.AddParameter(pParameter);
    pInstruction->SetOperation(1, &operation, nullptr);
    // This child is there before the expansion, so the expected order, Set and then comment, shows
    // that the text is appended and replaces nothing.
    Child(pInstruction, BLK_ASSIGNMENT, m_pFunction);
    pRoot->AssignToFunction(m_pFunction, nullptr);

    JnContainer<JnObj> expanding;
    ADExpandMetaCalls(pRoot, m_pFunction, nullptr, &expanding);
    EXPECT_EQ(Kinds(pInstruction), (std::vector<int>{BLK_ASSIGNMENT, BLK_COMMENT}));
    auto* pText = static_cast<JnADComment*>(pInstruction->rkGetChildren().PeekTail());
    // Without a text of its own the object gives one blank.
    EXPECT_STREQ(pText->pszGetComment(), " ");
    EXPECT_EQ(pText->rpobjFunction(), m_pFunction);
    EXPECT_FALSE(pInstruction->fIsExpanded());
    JnADParameter* pFirst = pInstruction->pkGetOperation(1, 0)->rkGetParameters().PeekHead();
    // After the expansion the parameter knows both its instruction and its function, although the
    // test set neither on it.
    EXPECT_EQ(pFirst->pkGetStatement(), pInstruction);
    EXPECT_EQ(pFirst->pobjGetFunction(), m_pFunction);
}

TEST_F(MetaTest, TheCallsOfAnEventInstructionAreRecordedInTheStore)
{
    // The marker stands in a literal of its own because a hex escape takes in all hex digits that
    // follow it. Joined with the leading 0 of the next text it would become a different, too large
    // character.
    m_table.LoadOperations(ReadFrom("\xAA"
                                    "0 1 1 1 9 1201 <none> Event Event 4:^\r\n"));
    JnADBlock* pRoot = Root(m_pFunction);
    auto* pCall = new JnADFunctionCall(1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
    pCall->SetBaseCalled(m_pPlain);
    auto* pParameter = new JnADParameter;
    pParameter->SetTo(AD_CALL, nullptr, nullptr);
    pParameter->SetCall(pCall);
    auto* pInstruction = static_cast<JnADInstruction*>(Child(pRoot, BLK_INSTRUCTION, m_pFunction));
    JnADOperation operation;
    operation.SetCode(kADEventOperation);
    operation.AddParameter(pParameter);
    pInstruction->SetOperation(1, &operation, nullptr);
    RyVariableStoreView view(m_pFunction);
    // Checked empty before the expansion, so the single reference found afterwards through the
    // same view was recorded by ADExpandMetaCalls.
    ASSERT_TRUE(view.pkGetStore()->CallsTo(m_pPlain).empty());

    JnContainer<JnObj> expanding;
    ADExpandMetaCalls(pRoot, m_pFunction, nullptr, &expanding);
    const std::vector<RyCallReference*> calls = view.pkGetStore()->CallsTo(m_pPlain);
    ASSERT_EQ(calls.size(), 1u);
    // The reference names the instruction as the calling block, not the call object inside the
    // parameter. The token beside it tells which parameter holds the call.
    EXPECT_EQ(calls[0]->pCall, pInstruction);
    EXPECT_EQ(calls[0]->pToken, pInstruction->pkGetOperation(1, 0)->rkGetParameters().PeekHead());
    // The call written as the parameter has no children.
    EXPECT_EQ(pCall->rkGetChildren().iGetLength(), 0);
}
