// Statement blocks: every kind made and destroyed, the tests without a current record, and
// the live, if and construction rules.
#include "actiondiagram/tests/adfixture.h"

#include "platform/ryutil/rypool.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

namespace {
using BlockTest = ADTest;

// A null pool counts as no live calls, so the comparison with 0 also holds where the pool does not
// exist.
LONG CallPoolLive() { return JnADFunctionCall::s_pAllocator ? JnADFunctionCall::s_pAllocator->lGetLiveCount() : 0; }

TEST_F(BlockTest, EveryKindIsMadeAndDestroyedWithTheCountersBackAtTheStart)
{
    // The fixture may already hold counted objects, so the later counts are compared with this
    // start and not with zero.
    const LONG lStart = CLASS_COUNT;
    // An int steps through the kinds by value, so a kind added between the two ends is tested
    // without a change here.
    for (int eKind = BLK_ASSIGNMENT; eKind <= BLK_ANYPOINT; ++eKind) {
        SCOPED_TRACE(eKind);
        JnADBlock* pBlock = NewBlock(eKind);
        // These three values lie inside the range but give no block. The continue also skips the
        // delete and the counter checks, which need one.
        if (eKind == BLK_RESERVED || eKind == BLK_ANYKIND || eKind == BLK_ANYPOINT) {
            EXPECT_EQ(pBlock, nullptr);
            continue;
        }
        ASSERT_NE(pBlock, nullptr);
        EXPECT_EQ(pBlock->eGetKind(), eKind);
        EXPECT_EQ(pBlock->rsurLocalSur(), -1);
        EXPECT_EQ(pBlock->rkParentFunc(), m_pFunction);
        EXPECT_TRUE(pBlock->fIsOk());
        // Without this check, a class that is not counted at all would pass the comparison after
        // the delete.
        EXPECT_GT(CLASS_COUNT, lStart);
        delete pBlock;
        EXPECT_EQ(CLASS_COUNT, lStart);
        // Checked once per kind, so that calls left in the pool show up under the kind being
        // traced.
        EXPECT_EQ(CallPoolLive(), 0);
    }
}

TEST_F(BlockTest, ABlockWithoutCurrentRecordAnswersTheSafeValuesAndReportsIt)
{
    // Declared before the block and therefore destroyed after it, so the recorder still exists
    // while the block's destructor runs.
    AssertRecorder asserts;
    // The factory is called directly because its second argument must be 0 here: that leaves the
    // block without a record.
    std::unique_ptr<JnADBlock> pBlock(
        JnADBlock::pkNewBlock(BLK_SEQUENCE, 0, nullptr, m_pFunction, nullptr, 0, m_pFunction));
    EXPECT_EQ(pBlock->fIsOk(), 0);
    EXPECT_EQ(pBlock->fIsDeleted(), 1);
    EXPECT_EQ(pBlock->fIsRem(), 1);
    EXPECT_STREQ(pBlock->pszGetNarrative(), "<error>");
    EXPECT_EQ(pBlock->fIsGeneratable(), 0);
    // Five questions are asked above and three failures are expected, so at least two of the calls
    // answer without reporting anything.
    ASSERT_EQ(asserts.failures().size(), 3u);
    for (const auto& failure : asserts.failures()) EXPECT_EQ(failure.strSource, "Src\\Block\\Gendata");
}

// One answer of the block tests. Many cases pack two 0 or 1 answers into one number as first + 10
// * second: 11 means both hold, 10 only the second, 1 only the first and 0 neither.
struct EdgeCase {
    const char* pszName;
    std::function<int(ADTest&, JnADBlock* pRoot)> fnAnswer;
    int iExpected;
};

class BlockEdgeTest : public ADTest, public testing::WithParamInterface<EdgeCase> {};

TEST_P(BlockEdgeTest, Answers)
{
    // The root owns the blocks a case adds below it, so the cases can return without deleting
    // them.
    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_FUNCTION));
    EXPECT_EQ(GetParam().fnAnswer(*this, pRoot.get()), GetParam().iExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockEdgeTest,
    testing::Values(
        EdgeCase{"CallInDeletedStatementIsNotLive",
                 [](ADTest& t, JnADBlock* pRoot) {
                     JnADBlock* pSet = t.NewBlock(BLK_ASSIGNMENT, pRoot);
                     pSet->pkGetCurrentRecord()->rfDeleted() = 1;
                     // Made without a parent, so no other block owns the call and the case has to
                     // hold it itself.
                     std::unique_ptr<JnADBlock> pCall(t.NewBlock(BLK_FUNCTIONCALL, nullptr));
                     // The deleted flag is on the assignment's record, not on the call's. The call
                     // can learn of it only through this anchor, and then fails both tests: 0 + 10
                     // * 0.
                     pCall->rpkAnchor() = pSet;
                     return pCall->fIsOk() + 10 * pCall->fIsGeneratable();
                 },
                 0},
        EdgeCase{"DeletedParentFailsNeitherTestOfItsChild",
                 [](ADTest& t, JnADBlock* pRoot) {
                     JnADBlock* pIf = t.NewBlock(BLK_CONDITION, pRoot);
                     // Only the parent is marked. Unlike the anchor of a call, a deleted parent
                     // does not count against the child, which gives 1 + 10 * 1 = 11.
                     pIf->pkGetCurrentRecord()->rfDeleted() = 1;
                     JnADBlock* pSet = t.NewBlock(BLK_ASSIGNMENT, pIf);
                     return pSet->fIsOk() + 10 * pSet->fIsGeneratable();
                 },
                 11},
        EdgeCase{"ConditionInACaseIsNoIf",
                 [](ADTest& t, JnADBlock* pRoot) {
                     JnADBlock* pCase = t.NewBlock(BLK_CASE, pRoot);
                     return t.NewBlock(BLK_CONDITION, pCase)->fIsIf();
                 },
                 0},
        EdgeCase{"ConditionInAnEditPointInACaseIsNoIf",
                 [](ADTest& t, JnADBlock* pRoot) {
                     JnADBlock* pCase = t.NewBlock(BLK_CASE, pRoot);
                     // The edit point between the two does not hide the case: the condition is
                     // still a when, 0 + 10 * 1 = 10.
                     JnADBlock* pPoint = t.NewBlock(BLK_EXITPOINT, pCase);
                     JnADBlock* pCondition = t.NewBlock(BLK_CONDITION, pPoint);
                     return pCondition->fIsIf() + 10 * pCondition->fIsWhen();
                 },
                 10},
        EdgeCase{"ConditionAtTheTopIsAnIf",
                 [](ADTest& t, JnADBlock* pRoot) {
                     JnADBlock* pCondition = t.NewBlock(BLK_CONDITION, pRoot);
                     return pCondition->fIsIf() + 10 * pCondition->fIsWhen();
                 },
                 1},
        EdgeCase{"BlockWithoutParentIsAnIf", [](ADTest&, JnADBlock* pRoot) { return pRoot->fIsIf(); }, 1},
        EdgeCase{"PrePointMadeNotInheritedIsInherited",
                 [](ADTest& t, JnADBlock* pRoot) {
                     JnADBlock* pPoint = t.NewBlock(BLK_PREPOINT, pRoot);
                     // The answer 1 is 1 + 10 * 0: inherited, and expanded from the start.
                     return pPoint->fIsInherited() + 10 * pPoint->rfCollapsed();
                 },
                 1},
        EdgeCase{"SubroutineStartsExpanded",
                 [](ADTest& t, JnADBlock* pRoot) { return t.NewBlock(BLK_SUBROUTINE, pRoot)->rfCollapsed(); }, 0},
        EdgeCase{"EditPointStartsCollapsed",
                 [](ADTest& t, JnADBlock* pRoot) { return t.NewBlock(BLK_EXITPOINT, pRoot)->rfCollapsed(); }, 1},
        EdgeCase{"InheritedEditPointStartsExpanded",
                 [](ADTest&, JnADBlock* pRoot) {
                     // The sixth argument makes the point inherited, and that alone turns the
                     // collapsed start of the case above into an expanded one.
                     JnADBlock* pPoint = JnADBlock::pkNewBlock(BLK_EXITPOINT, 1, pRoot, nullptr, nullptr, 1, nullptr);
                     // Naming the root as parent does not put the point among its children.
                     // Without this call the root would not delete it.
                     pRoot->AddChild(pPoint);
                     return pPoint->rfCollapsed();
                 },
                 0},
        EdgeCase{"CommentedOutBlockIsLiveButNotGeneratable",
                 [](ADTest& t, JnADBlock* pRoot) {
                     JnADBlock* pSet = t.NewBlock(BLK_ASSIGNMENT, pRoot);
                     pSet->pkGetCurrentRecord()->rfRem() = 1;
                     // Being commented out blocks generation only, so the sum is 1 + 10 * 0 = 1.
                     return pSet->fIsOk() + 10 * pSet->fIsGeneratable();
                 },
                 1},
        EdgeCase{"InvalidBlockIsNotGeneratable",
                 [](ADTest& t, JnADBlock* pRoot) {
                     JnADBlock* pSet = t.NewBlock(BLK_ASSIGNMENT, pRoot);
                     pSet->SetInError();
                     // The error flag is added to the sum to show that it was really set: 0 + 10 *
                     // 1 = 10.
                     return pSet->fIsGeneratable() + 10 * pSet->rfInError();
                 },
                 10}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.pszName); });

TEST_F(BlockTest, NewLikeMakesTheSameClassNotInherited)
{
    std::unique_ptr<JnADBlock> pPoint(
        JnADBlock::pkNewBlock(BLK_POSTPOINT, 1, nullptr, m_pFunction, nullptr, 1, m_pFunction));
    std::unique_ptr<JnADBlock> pLike(pPoint->pkNewLike(nullptr, m_pFunction, nullptr, m_pFunction, 0));
    EXPECT_EQ(pLike->eGetKind(), BLK_POSTPOINT);
    // A collection point is inherited whatever it is made with.
    EXPECT_EQ(pLike->fIsInherited(), 1);
    // The last argument of pkNewLike was 0, so the new block starts without a record even though
    // its model was made with one.
    EXPECT_EQ(pLike->pkGetCurrentRecord(), nullptr);
    std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
    std::unique_ptr<JnADBlock> pSetLike(pSet->pkNewLike(nullptr, m_pFunction, nullptr, m_pFunction, 1));
    EXPECT_EQ(pSetLike->eGetKind(), BLK_ASSIGNMENT);
    EXPECT_EQ(pSetLike->fIsInherited(), 0);
    // An assignment keeps its operands and operators in this list, so it must exist before tokens
    // can be added.
    EXPECT_NE(pSetLike->pkGetTokens(), nullptr);
}

TEST_F(BlockTest, ACallFromAParameterListKnowsItsParentAndItsCalledFunction)
{
    JnADFunction* pCalled = static_cast<JnADFunction*>(NewObj("Price Check", pk_TYPE_Function));
    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_FUNCTION));
    JnContainer<RyVariable> arguments;
    {
        JnADFunctionCall call(pRoot.get(), m_pFunction, pCalled, arguments, nullptr, nullptr);
        EXPECT_EQ(call.rpkParent(), pRoot.get());
        // The call knows its parent but is not among its children. This matters because the call
        // lives on the stack and the root deletes its children.
        EXPECT_EQ(pRoot->rkGetChildren().iGetLength(), 0);
        EXPECT_EQ(call.fIsFromParameterList(), 1);
        EXPECT_EQ(call.pobjGetBaseCalled(), pCalled);
        EXPECT_EQ(call.pobjGetCalled(), pCalled);
    }
    // Started only now, so that the single failure counted below belongs to the call without a
    // called function.
    AssertRecorder asserts;
    JnADFunctionCall noCalled(nullptr, m_pFunction, nullptr, arguments, nullptr, nullptr);
    EXPECT_EQ(asserts.failures().size(), 1u);
    EXPECT_EQ(noCalled.pobjGetBaseCalled(), nullptr);
}

TEST_F(BlockTest, AFreshRecordIsAtTheFunctionsCurrentLevelAndNotDeleted)
{
    std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
    JnADGenBlockData* pRecord = pSet->pkGetCurrentRecord();
    EXPECT_EQ(pRecord->rsurLevel(), m_apLevel[1]->iGetId());
    EXPECT_EQ(pRecord->rfDeleted(), 0);
    EXPECT_EQ(pRecord->rfRem(), 0);
    // The two values are compared with each other and not with a clock, so the result does not
    // depend on when the test runs.
    EXPECT_EQ(pRecord->rtChange(), pRecord->rtPrevChange());
    EXPECT_EQ(pSet->pkGetGenDataList()->iCount(), 1);
}
} // namespace
