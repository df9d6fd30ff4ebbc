// The block tree: navigation, inserting and numbering, the searches and their anchors, the
// call records, copies, collapsing and the view filter of inherited diagrams.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/variable/ryvarstore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Every test gets a fresh root block of the function kind. The fixture owns that root through
// m_pRoot, while the blocks hung beneath it are handled as raw pointers that no test deletes, so
// none of them may be used once the root is gone.
class TreeTest : public ADTest {
protected:
    void SetUp() override
    {
        // The base goes first: NewBlock and m_pFunction, which the tree is built with, come from
        // it.
        ADTest::SetUp();
        m_pRoot.reset(NewBlock(BLK_FUNCTION));
    }
    void TearDown() override
    {
        // Taken down in the reverse of the set-up: the tree goes while the objects its blocks were
        // made with still exist, then the variable tables, then the base fixture.
        m_pRoot.reset();
        delete VAR_TABLES;
        ADTest::TearDown();
    }
    JnADBlock* Root() { return m_pRoot.get(); }
    // A call of the function, not in any children, for embedding in a token.
    JnADFunctionCall* LooseCall(JnObj* pCalled = nullptr)
    {
        // The parent argument is null, so no child list holds the call. It can be reached only
        // through the token it is put into, which is what the tests of embedded calls depend on.
        auto* pCall = static_cast<JnADFunctionCall*>(
            JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
        // Without a called object the call is still found by a search on its kind, but GetCalls
        // makes no record for a call that calls nothing.
        if (pCalled) pCall->SetBaseCalled(pCalled);
        return pCall;
    }
    // A call token holding the call.
    JnADToken* CallToken(JnADBlock* pCall)
    {
        // The token is returned unattached, and each caller hands it straight on to a statement's
        // token list or to the qualifier of another call.
        auto* pToken = new JnADToken;
        pToken->SetTo(AD_CALL, nullptr, nullptr);
        pToken->SetCall(pCall);
        return pToken;
    }
    // The kinds of the blocks, in order.
    static std::vector<int> Kinds(const JnContainer<JnADBlock>& blocks)
    {
        // Comparing one vector of kinds checks the number, the order and the kinds of the blocks
        // found in a single expectation.
        std::vector<int> out;
        for (JnADBlock* p : blocks) out.push_back(p->eGetKind());
        return out;
    }

    // Reset in TearDown rather than left to the destructor, which runs after the base's TearDown.
    std::unique_ptr<JnADBlock> m_pRoot;
};

TEST_F(TreeTest, NextAndPreviousWalkTheLiveSiblingsAndEndAtTheParent)
{
    JnADBlock* pA = NewBlock(BLK_ASSIGNMENT, Root());
    JnADBlock* pB = NewBlock(BLK_ASSIGNMENT, Root());
    JnADBlock* pC = NewBlock(BLK_ASSIGNMENT, Root());
    // At the last child pkGetNext goes up to the parent, and so does pkGetPrev at the first, while
    // pkGetNextSibling gives null. Code that loops with pkGetNext must therefore tell the parent
    // from a further sibling.
    EXPECT_EQ(pA->pkGetNext(), pB);
    EXPECT_EQ(pC->pkGetNext(), Root());
    EXPECT_EQ(pC->pkGetNextSibling(), nullptr);
    EXPECT_EQ(pA->pkGetPrev(), Root());
    EXPECT_EQ(pC->pkGetPrev(), pB);
    // Deleting marks the block and leaves it in the tree. Its neighbours step over it, A to C and
    // C back to A, and the deleted block itself has no next, not even the parent.
    pB->SetDeleted(1);
    EXPECT_EQ(pB->pkGetNext(), nullptr);
    EXPECT_EQ(pA->pkGetNext(), pC);
    EXPECT_EQ(pC->pkGetPrev(), pA);
    JnADBlock* pD = NewBlock(BLK_ASSIGNMENT, nullptr);
    // Mode 1 inserts after the block it is called on, giving C, D. D is now the last child, so its
    // next is the root.
    pC->InsertBlock(1, pD);
    EXPECT_EQ(pC->pkGetNext(), pD);
    EXPECT_EQ(pD->pkGetNext(), Root());
    JnADBlock* pE = NewBlock(BLK_ASSIGNMENT, nullptr);
    // Mode 2 inserts before, giving E, A, which makes E the first live child.
    pA->InsertBlock(2, pE);
    EXPECT_EQ(pA->pkGetPrev(), pE);
    EXPECT_EQ(Root()->pkGetFirstLiveChild(), pE);
    // The root has neither a sibling nor a parent to go up to, so the walk ends in null here.
    EXPECT_EQ(Root()->pkGetNext(), nullptr);
}

TEST_F(TreeTest, AnIfFindsItsElseAcrossCommentsAndCommentedOutStatements)
{
    JnADBlock* pIf = NewBlock(BLK_CONDITION, Root());
    NewBlock(BLK_COMMENT, Root());
    // The children are now the If, a comment and a commented-out assignment, with the Otherwise to
    // follow. Neither of the two in between may part the If from its else.
    NewBlock(BLK_ASSIGNMENT, Root())->CommentOut();
    JnADBlock* pElse = NewBlock(BLK_OTHERWISE, Root());
    EXPECT_EQ(pIf->fNextIsElse(), 1);
    pElse->SetDeleted(1);
    EXPECT_EQ(pIf->fNextIsElse(), 0);
    // With the Otherwise deleted the search first ran out of siblings; now it meets a live
    // statement instead. Both must answer 0.
    NewBlock(BLK_ASSIGNMENT, Root());
    EXPECT_EQ(pIf->fNextIsElse(), 0);
}

TEST_F(TreeTest, AssigningToAFunctionNumbersEveryBlockUnderIt)
{
    JnADBlock* pIf = NewBlock(BLK_CONDITION, Root());
    JnADBlock* pSet = NewBlock(BLK_ASSIGNMENT, pIf);
    // Deleted before the numbering, to show that a deleted block takes a number too: the root gets
    // 1, the If 2 and the deleted assignment 3.
    pSet->SetDeleted(1);
    auto* pOther = static_cast<JnADFunction*>(NewObj("Ship Order", pk_TYPE_Function));
    Root()->AssignToFunction(pOther, nullptr);
    EXPECT_EQ(Root()->rsurLocalSur(), 1);
    EXPECT_EQ(pIf->rsurLocalSur(), 2);
    EXPECT_EQ(pSet->rsurLocalSur(), 3);
    // The new function must reach every level, in the block's function and in its parent function
    // alike. A block left with the old one would not be found by function and number.
    EXPECT_EQ(pSet->rpobjFunction(), pOther);
    EXPECT_EQ(pSet->rkParentFunc(), pOther);
    // Being inside is asked upwards: the assignment is inside the root although the If stands
    // between them, but a parent is not inside its own child.
    EXPECT_TRUE(pSet->fIsInside(Root()));
    EXPECT_FALSE(pIf->fIsInside(pSet));
}

// A statement is found by its function and local number: the block itself, the statement a
// call is embedded in for the call, never a deleted block nor another function's.
TEST_F(TreeTest, AStatementIsFoundByItsFunctionAndNumberAndAnEmbeddedCallAnswersForItsStatement)
{
    JnADBlock* pIf = NewBlock(BLK_CONDITION, Root());
    JnADBlock* pSet = NewBlock(BLK_ASSIGNMENT, pIf);
    JnADBlock* pGone = NewBlock(BLK_ASSIGNMENT, Root());
    JnADFunctionCall* pEmbedded = LooseCall();
    pSet->pkGetTokens()->AddToTail(CallToken(pEmbedded));
    auto* pFunction = static_cast<JnADFunction*>(NewObj("Place Order", pk_TYPE_Function));
    // The tree's blocks get their numbers here, so the table of cases below can be filled only
    // after this call.
    Root()->AssignToFunction(pFunction, nullptr);
    // Set by hand after the assignment, so that 40 is what the call holds in any event. It lies
    // well above the numbers of the four blocks in the tree.
    pEmbedded->rkParentFunc() = pFunction;
    pEmbedded->rsurLocalSur() = 40;
    // Deleted after the numbering: the block has a valid number, and the null expected for it
    // comes from its state and not from a missing number.
    pGone->SetDeleted(1);
    const struct {
        LONG sur;
        JnADBlock* pExpected;
    } cases[] = {
        {Root()->rsurLocalSur(), Root()}, {pIf->rsurLocalSur(), pIf},
        {pSet->rsurLocalSur(), pSet},     {40, pSet},
        {pGone->rsurLocalSur(), nullptr}, {99, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(Root()->pkFindBlock(pFunction, c.sur), c.pExpected) << c.sur;
    // Numbers are local to a function. The same number asked for with another function finds
    // nothing, so a number alone does not identify a statement.
    JnObj* pOther = NewObj("Ship Order", pk_TYPE_Function);
    EXPECT_EQ(Root()->pkFindBlock(pOther, pSet->rsurLocalSur()), nullptr);
}

TEST_F(TreeTest, ACallInTheQualifierOfAnEmbeddedCallIsFoundFirstAndBothAreAnchored)
{
    JnADBlock* pSet = NewBlock(BLK_ASSIGNMENT, Root());
    JnADFunctionCall* pOuter = LooseCall();
    JnADFunctionCall* pInner = LooseCall();
    // The qualifier belongs to the call's current record, not to the block. The nesting is then
    // statement, token, outer call, qualifier token, inner call.
    static_cast<JnADGenFunctionCallData*>(pOuter->pkGetCurrentRecord())->SetQualifierToken(CallToken(pInner));
    pSet->pkGetTokens()->AddToTail(CallToken(pOuter));
    JnContainer<JnADBlock> found;
    Root()->FindAllComponents(found, BLK_FUNCTIONCALL, 1);
    ASSERT_EQ(found.iGetLength(), 2);
    // The qualifier's call is listed before the call it qualifies, so the result runs from the
    // inside out.
    EXPECT_EQ(found.PeekHead(), pInner);
    EXPECT_EQ(found.PeekTail(), pOuter);
    // An anchor goes one step up and no further: inner call to outer call, outer call to
    // statement. To get from the inner call to its statement, 2 anchors must be followed.
    EXPECT_EQ(pOuter->rpkAnchor(), pSet);
    EXPECT_EQ(pInner->rpkAnchor(), pOuter);
}

TEST_F(TreeTest, SearchingInstructionsAnchorsExpressionCallsButNotQualifierCalls)
{
    JnADBlock* pSet = NewBlock(BLK_ASSIGNMENT, Root());
    JnADFunctionCall* pEmbedded = LooseCall();
    pSet->pkGetTokens()->AddToTail(CallToken(pEmbedded));
    auto* pStatement = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, Root()));
    JnADFunctionCall* pQualifierCall = LooseCall();
    // This call hangs in the qualifier of a call statement, whereas pEmbedded sits in the tokens
    // of an assignment. That difference decides which of the two is anchored below.
    static_cast<JnADGenFunctionCallData*>(pStatement->pkGetCurrentRecord())
        ->SetQualifierToken(CallToken(pQualifierCall));
    NewBlock(BLK_INSTRUCTION, Root());
    JnContainer<JnADBlock> found;
    Root()->FindAllComponents(found, BLK_INSTRUCTION, 1);
    EXPECT_EQ(Kinds(found), std::vector<int>{BLK_INSTRUCTION});
    EXPECT_EQ(pEmbedded->rpkAnchor(), pSet);
    // Unlike a search for calls, a search for instructions leaves this anchor null. The anchor of
    // a qualifier's call can be relied on after a search for calls, not after this one.
    EXPECT_EQ(pQualifierCall->rpkAnchor(), nullptr);
}

TEST_F(TreeTest, TheWildcardOfPointsFindsEditPrePostPointsOnly)
{
    JnADBlock* pPoint = NewBlock(BLK_EXITPOINT, Root());
    // Nested on purpose: the search must go on into a point it has already collected.
    NewBlock(BLK_PREPOINT, pPoint);
    NewBlock(BLK_ASSIGNMENT, pPoint);
    NewBlock(BLK_POSTPOINT, Root());
    NewBlock(BLK_SUBROUTINE, Root());
    JnContainer<JnADBlock> found;
    Root()->FindAllComponents(found, BLK_ANYPOINT, 1);
    EXPECT_EQ(Kinds(found), (std::vector<int>{BLK_EXITPOINT, BLK_PREPOINT, BLK_POSTPOINT}));
    JnContainer<JnADBlock> all;
    Root()->FindAllComponents(all, BLK_ANYKIND, 1);
    // The six are the two points with the pre point, the assignment, the subroutine and the root,
    // so a search includes the block it starts from.
    EXPECT_EQ(all.iGetLength(), 6);
}

TEST_F(TreeTest, CallRecordsOfABlockLeaveOutItsChildrenUnlessTheWholeTreeIsAsked)
{
    JnObj* pCalled = NewObj("Price Check", pk_TYPE_Function);
    auto* pCall = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, Root()));
    pCall->SetBaseCalled(pCalled);
    auto* pNested = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, pCall));
    pNested->SetBaseCalled(pCalled);
    // Calls nothing, so it adds no record: three call blocks give two records when the whole tree
    // is asked.
    NewBlock(BLK_FUNCTIONCALL, pCall);
    std::vector<RyCallReference> calls;
    pCall->GetCalls(calls, 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].pCall, pCall);
    EXPECT_EQ(calls[0].pCalled, pCalled);
    calls.clear();
    pCall->GetCalls(calls, 1);
    EXPECT_EQ(calls.size(), 2u);
    // Only the outer call is marked, yet the nested one, itself not deleted, gives no record
    // either: a deleted block shuts off everything under it.
    pCall->SetDeleted(1);
    calls.clear();
    pCall->GetCalls(calls, 1);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TreeTest, ACopiedTreeHoldsCopiesOfTheLiveBlocksOnly)
{
    JnADBlock* pIf = NewBlock(BLK_CONDITION, Root());
    pIf->SetNarrative("Big orders");
    NewBlock(BLK_ASSIGNMENT, pIf);
    NewBlock(BLK_ASSIGNMENT, pIf)->SetDeleted(1);
    // Copied without a parent, the new tree belongs to the test, which frees it through the
    // unique_ptr.
    std::unique_ptr<JnADBlock> pCopy(pIf->pkCopyTree(nullptr));
    EXPECT_STREQ(pCopy->pszGetNarrative(), "Big orders");
    ASSERT_EQ(pCopy->rkGetChildren().iGetLength(), 1);
    // The copied child must point to the copied If. A parent still pointing to the source would
    // tie the copy to a tree with its own lifetime.
    EXPECT_EQ(pCopy->rkGetChildren().PeekHead()->rpkParent(), pCopy.get());
    JnADBlock* pTarget = NewBlock(BLK_SEQUENCE, Root());
    // Copies the children under a block that already exists, without the If itself, and leaves out
    // the deleted one in the same way: one child of two arrives.
    pTarget->CopyChildrenFrom(pIf);
    EXPECT_EQ(pTarget->rkGetChildren().iGetLength(), 1);
}

TEST_F(TreeTest, CollapsingToALevelFollowsTheLevelsAndANegativeLevelCollapsesNothing)
{
    JnADBlock* pIf = NewBlock(BLK_CONDITION, Root());
    JnADBlock* pInner = NewBlock(BLK_CONDITION, pIf);
    NewBlock(BLK_ASSIGNMENT, pInner);
    Root()->CollapseToLevel(-1);
    EXPECT_TRUE(pIf->fIsExpanded());
    EXPECT_TRUE(pInner->fIsExpanded());
    // At level 2 the If one step below the root stays open and the If two steps below it is
    // closed.
    Root()->CollapseToLevel(2);
    EXPECT_TRUE(pIf->fIsExpanded());
    EXPECT_FALSE(pInner->fIsExpanded());
    Root()->ExpandAll(0);
    EXPECT_TRUE(pInner->fIsExpanded());
    pInner->SetCollapsed(1);
    // The inner If, collapsed by hand, lies deeper than level 1, so expanding to that level leaves
    // it closed.
    Root()->ExpandToLevel(1, 1);
    EXPECT_TRUE(pIf->fIsExpanded());
    EXPECT_FALSE(pInner->fIsExpanded());
}

TEST_F(TreeTest, TheKindTestsAnswerByKindAndState)
{
    JnADBlock* pSet = NewBlock(BLK_ASSIGNMENT, Root());
    JnADBlock* pIf = NewBlock(BLK_CONDITION, Root());
    auto* pInstruction = static_cast<JnADInstruction*>(NewBlock(BLK_INSTRUCTION, Root()));
    EXPECT_EQ(pSet->fIsCompound(), 0);
    EXPECT_EQ(pIf->fIsCompound(), 1);
    EXPECT_EQ(pSet->fCanCollapse(), 0);
    // An instruction block is not a call by its kind. The answer depends on its operation, so the
    // same block changes from 0 to 1 once code 1606 is set.
    EXPECT_EQ(pInstruction->fIsCallInstruction(), 0);
    JnADOperation call;
    call.SetCode(1606);
    pInstruction->SetOperation(0, &call, nullptr);
    EXPECT_EQ(pInstruction->fIsCallInstruction(), 1);
    JnADBlock* pChild = NewBlock(BLK_ASSIGNMENT, pIf);
    // The child carries no mark of its own: the effective tests take the parent's state into
    // account. They keep the two states apart, and commenting out the If does not make the child
    // count as deleted.
    pIf->CommentOut();
    EXPECT_EQ(pChild->fIsRemEffective(), 1);
    EXPECT_EQ(pChild->fIsDeletedEffective(), 0);
    pIf->SetDeleted(1);
    EXPECT_EQ(pChild->fIsDeletedEffective(), 1);
    EXPECT_EQ(Root()->fCanCollapse(), 1);
}

// An inherited diagram: everything but the root comes from the ancestor.
class ViewTest : public TreeTest {
protected:
    JnADBlock* Inherited(int eKind, JnADBlock* pParent, JnObj* pOrigin = nullptr)
    {
        // The 1 before the origin marks the block as inherited, where LooseCall passes 0. Blocks
        // made with NewBlock stand for the local additions in these tests. The block is then put
        // among the parent's children by AddChild, as a step of its own.
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 1, pParent, m_pFunction, nullptr, 1, pOrigin);
        pParent->AddChild(pBlock);
        return pBlock;
    }
};

TEST_F(ViewTest, TheModifiableViewShowsAStatementWithAnInheritedCallAndWhatIsUnderIt)
{
    JnObj* pAncestor = NewObj("Base Entry", pk_TYPE_Function);
    JnADBlock* pSeq = Inherited(BLK_SEQUENCE, Root(), pAncestor);
    JnADBlock* pSet = Inherited(BLK_ASSIGNMENT, pSeq, pAncestor);
    auto* pCall = static_cast<JnADFunctionCall*>(
        JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pFunction, nullptr, 1, pAncestor));
    pSet->pkGetTokens()->AddToTail(CallToken(pCall));
    JnADBlock* pIf = Inherited(BLK_CONDITION, Root(), pAncestor);
    JnADBlock* pUnder = Inherited(BLK_SEQUENCE, pIf, pAncestor);
    JnADBlock* pGone = Inherited(BLK_SEQUENCE, pIf, pAncestor);
    pGone->SetDeleted(1);
    JnADViewSettings settings;
    settings.fModifiableOverridable = 1;
    Root()->SetViewFilter(1, settings);
    EXPECT_EQ(Root()->rfHidden(), 0);
    // The sequence is hidden while the assignment inside it is shown. Code that goes through the
    // shown blocks must therefore not stop at a hidden parent.
    EXPECT_EQ(pSeq->rfHidden(), 1);
    EXPECT_EQ(pSet->rfHidden(), 0);
    EXPECT_EQ(pIf->rfHidden(), 1);
    EXPECT_EQ(pUnder->rfHidden(), 1);
    EXPECT_EQ(pGone->rfHidden(), 1);
    // The inherited call was the one reason to show the assignment, so without this setting it is
    // hidden as well.
    settings.fModifiableOverridable = 0;
    Root()->SetViewFilter(1, settings);
    EXPECT_EQ(pSet->rfHidden(), 1);
    // Filter -1 shows the inherited blocks again, but the deleted one stays hidden: no filter here
    // brings it back.
    Root()->SetViewFilter(-1, settings);
    EXPECT_EQ(pSeq->rfHidden(), 0);
    EXPECT_EQ(pGone->rfHidden(), 1);
}

TEST_F(ViewTest, TheLocallyModifiedViewShowsOverriddenCallsAndEverythingUnderAShownBlock)
{
    JnObj* pAncestor = NewObj("Base Entry", pk_TYPE_Function);
    JnADBlock* pIf = Inherited(BLK_CONDITION, Root(), pAncestor);
    JnADBlock* pCall = Inherited(BLK_FUNCTIONCALL, pIf, pAncestor);
    JnADBlock* pUnder = Inherited(BLK_SEQUENCE, pCall, pAncestor);
    JnADBlock* pOther = Inherited(BLK_ASSIGNMENT, Root(), pAncestor);
    JnADBlock* pPoint = Inherited(BLK_EXITPOINT, Root(), pAncestor);
    // A local statement inside the inherited point is what makes the point count as locally
    // modified.
    NewBlock(BLK_ASSIGNMENT, pPoint);
    // Called for its effect, with the result unused: asking for the local override gives the
    // inherited call one, and that makes the view show it.
    pCall->pkGetLocalOverride();
    Root()->SetViewFilter(2, JnADViewSettings{});
    // Showing works downwards: the sequence under the shown call appears with it, but the If above
    // the call stays hidden.
    EXPECT_EQ(pIf->rfHidden(), 1);
    EXPECT_EQ(pCall->rfHidden(), 0);
    EXPECT_EQ(pUnder->rfHidden(), 0);
    EXPECT_EQ(pOther->rfHidden(), 1);
    EXPECT_EQ(pPoint->rfHidden(), 0);
    JnADViewSettings settings;
    // The point still holds its local statement; the setting alone now decides that it is hidden.
    settings.fLocalEditPoints = 0;
    Root()->SetViewFilter(2, settings);
    EXPECT_EQ(pPoint->rfHidden(), 1);
}

TEST_F(ViewTest, TheFullViewHidesEmptyPointsOnlyWhenSetTo)
{
    JnADBlock* pPoint = Inherited(BLK_EXITPOINT, Root());
    JnADBlock* pPre = Inherited(BLK_PREPOINT, Root());
    JnADViewSettings settings;
    Root()->SetViewFilter(0, settings);
    EXPECT_EQ(pPoint->rfHidden(), 0);
    EXPECT_EQ(pPre->rfHidden(), 0);
    // Edit points and pre and post points have separate settings, so both must be cleared to hide
    // the two empty blocks.
    settings.fFullEmptyEditPoints = 0;
    settings.fFullEmptyPrePostPoints = 0;
    Root()->SetViewFilter(0, settings);
    EXPECT_EQ(pPoint->rfHidden(), 1);
    EXPECT_EQ(pPre->rfHidden(), 1);
    // The settings stay as they are. Holding a statement is enough to show the point, once the
    // filter has been run again over the changed tree.
    NewBlock(BLK_ASSIGNMENT, pPoint);
    Root()->SetViewFilter(0, settings);
    EXPECT_EQ(pPoint->rfHidden(), 0);
}
} // namespace
