// Generation records by level: the current record, copy on change, the setters, deleting at
// a level, copies of a block's data, and local overrides of inherited calls.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/store/jnadstorecontext.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "resources/ids/variables.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
// Base of the record tests here. Levels go by sequence number 1 to 4, and a test that never calls
// AtLevel runs with level 2 current. Blocks start without records where a test lays out its own
// through RecordAt, and SelectCurrentRecord then decides which one the getters read.
class LevelTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        // Some cases make level 4 current, so a fourth level is added here. It needs the user and
        // version that ADTest::SetUp has made, and is entered both in its version and in the table
        // that finds levels by id.
        m_pRelease = new JnLevel("Release", "", Sur(kOwn, 4), 4);
        m_pRelease->AddUser(m_pUser);
        m_pVersion->Levels().AddToTail(m_pRelease);
        meta().Levels().Add(m_pRelease, m_pRelease->iGetId());
    }
    void TearDown() override
    {
        // The variable tables go before the base fixture takes down the objects the tests built
        // them from.
        delete VAR_TABLES;
        ADTest::TearDown();
    }

    // Makes the level of sequence number n current; the levels up to it become visible.
    void AtLevel(int n) { mdl().SetCurrentVersion(kOwn, m_pVersion->iGetId(), Sur(kOwn, n)); }
    // A record at the level of sequence number n at the head of the block's list.
    JnADGenBlockData* RecordAt(JnADBlock* pBlock, int n, const char* pszNarrative = "")
    {
        // Each record goes in front of the earlier ones, so calls for 3, 1, 2 leave the list as 2,
        // 1, 3. Callers run SelectCurrentRecord afterwards, once the list is complete.
        JnADGenBlockData* pRecord = pBlock->pkNewGenData(nullptr);
        // Sequence number 0 stands for a record whose level is not known and is stored as -1,
        // which matches no level.
        pRecord->rsurLevel() = n ? Sur(kOwn, n) : -1;
        pRecord->rstrNarrative() = pszNarrative;
        return pRecord;
    }
    // A block of the kind without records.
    JnADBlock* Bare(int eKind, JnADBlock* pParent = nullptr)
    {
        JnADBlock* pBlock = JnADBlock::pkNewBlock(eKind, 0, pParent, m_pFunction, nullptr, 0, m_pFunction);
        // With a parent the block hangs in the parent's child list and goes with that tree;
        // without one the caller owns it and has to delete it.
        if (pParent) pParent->AddChild(pBlock);
        return pBlock;
    }
    // The sequence number of the current record's level; 0 without a current record.
    int CurrentSeq(JnADBlock* pBlock)
    {
        JnADGenBlockData* pRecord = pBlock->SelectCurrentRecord();
        // The low 24 bits of the level's surrogate hold the sequence number, so a record at
        // Sur(kOwn, 3) gives 3. Since sequence numbers start at 1, 0 is free to mean that no
        // record applies.
        return pRecord ? static_cast<int>(pRecord->rsurLevel() & 0xFFFFFF) : 0;
    }

    JnLevel* m_pRelease = nullptr;
};

// One row of the selection table. The current level, the hidden levels and the expected result are
// all sequence numbers, and an expected 0 means no current record.
struct CurrentCase {
    const char* pszName;
    int iCurrent;
    std::vector<int> hidden;
    int iExpected;
};

class CurrentRecordTest : public LevelTest, public testing::WithParamInterface<CurrentCase> {};

// The block has records at levels 1 and 3 only. With level 2 current the record of 3 is too high
// and 1 is taken; with 4 current and 3 hidden the search passes over 3 and again ends at 1. A
// hidden current level gives no record at all, even though level 1 below it is visible.
TEST_P(CurrentRecordTest, IsTheNearestVisibleLevelAtOrBelowTheCurrentOne)
{
    std::unique_ptr<JnADBlock> pSeq(Bare(BLK_SEQUENCE));
    RecordAt(pSeq.get(), 1);
    RecordAt(pSeq.get(), 3);
    AtLevel(GetParam().iCurrent);
    // Hiding has to follow AtLevel, which makes the levels up to the current one visible again.
    // The array counts from 0, so level n is at n - 1.
    for (int n : GetParam().hidden) m_apLevel[n - 1]->SetVisible(0);
    EXPECT_EQ(CurrentSeq(pSeq.get()), GetParam().iExpected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentRecordTest,
                         testing::Values(CurrentCase{"Level2GivesLevel1", 2, {}, 1},
                                         CurrentCase{"Level3GivesLevel3", 3, {}, 3},
                                         CurrentCase{"Level4WithLevel3HiddenGivesLevel1", 4, {3}, 1},
                                         CurrentCase{"HiddenCurrentLevelGivesNone", 2, {2}, 0},
                                         CurrentCase{"AllBelowHiddenGivesNone", 3, {1, 3}, 0}),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(LevelTest, OnATieTheOlderRecordWinsAndARecordOfNoLevelIsNeverCurrent)
{
    std::unique_ptr<JnADBlock> pSeq(Bare(BLK_SEQUENCE));
    RecordAt(pSeq.get(), 1, "older");
    RecordAt(pSeq.get(), 1, "newer");
    // The record without a level is added last and so stands at the head, which shows that being
    // first in the list does not make a record current.
    RecordAt(pSeq.get(), 0, "unknown library");
    pSeq->SelectCurrentRecord();
    EXPECT_STREQ(pSeq->pszGetNarrative(), "older");
    std::unique_ptr<JnADBlock> pLost(Bare(BLK_SEQUENCE));
    RecordAt(pLost.get(), 0);
    EXPECT_EQ(pLost->SelectCurrentRecord(), nullptr);
    // With only a record of no level in the list there is no applicable level, and -1 is the
    // answer for that.
    EXPECT_EQ(pLost->pkGetGenDataList()->lGetLowestLevel(), -1);
}

TEST_F(LevelTest, TheLowestLevelIsTheFarthestApplicableOne)
{
    std::unique_ptr<JnADBlock> pSeq(Bare(BLK_SEQUENCE));
    RecordAt(pSeq.get(), 2);
    RecordAt(pSeq.get(), 1);
    RecordAt(pSeq.get(), 4);
    AtLevel(3);
    // Of the records at 4, 1 and 2, the one at 4 lies above the current level 3 and does not
    // count. That leaves 1 and 2, and the lower is 1; once level 1 is hidden the answer moves up
    // to 2.
    EXPECT_EQ(pSeq->pkGetGenDataList()->lGetLowestLevel(), Sur(kOwn, 1));
    m_apLevel[0]->SetVisible(0);
    EXPECT_EQ(pSeq->pkGetGenDataList()->lGetLowestLevel(), Sur(kOwn, 2));
}

// One setter under test: fnChange makes the change and fnValue reads it back as text, so that one
// test body serves fields of different types. The change must give a value other than that of a
// fresh record, or the comparison of before and after fails.
struct SetterCase {
    const char* pszName;
    int eKind;
    std::function<void(ADTest&, JnADBlock*)> fnChange;
    std::function<std::string(JnADBlock*)> fnValue;
};

class SetterTest : public LevelTest, public testing::WithParamInterface<SetterCase> {};

// The block has a record at level 1 with current level 2: the first change copies it to
// level 2 at the head, the level-1 record keeps its value, and the same change again makes
// no further record.
TEST_P(SetterTest, FirstChangeAtANewLevelCopiesTheRecordAndTheSameChangeMakesNoOther)
{
    std::unique_ptr<JnADBlock> pBlock(Bare(GetParam().eKind));
    RecordAt(pBlock.get(), 1);
    pBlock->SelectCurrentRecord();
    // Read before the change, because afterwards the current record is the new copy and this value
    // is found only in the level 1 record.
    const std::string strBefore = GetParam().fnValue(pBlock.get());
    GetParam().fnChange(*this, pBlock.get());
    ASSERT_EQ(pBlock->pkGetGenDataList()->iCount(), 2);
    EXPECT_EQ(pBlock->pkGetCurrentRecord(), pBlock->pkGetGenDataList()->pkFirst());
    EXPECT_EQ(pBlock->pkGetCurrentRecord()->rsurLevel(), Sur(kOwn, 2));
    const std::string strAfter = GetParam().fnValue(pBlock.get());
    EXPECT_NE(strAfter, strBefore);
    // The current record is now at level 2 itself, so the repeated change finds its place there
    // and the count stays at 2.
    GetParam().fnChange(*this, pBlock.get());
    EXPECT_EQ(pBlock->pkGetGenDataList()->iCount(), 2);
    EXPECT_EQ(GetParam().fnValue(pBlock.get()), strAfter);
    *pBlock->ppGetGenData() = static_cast<JnADGenBlockData*>(pBlock->pkGetGenDataList()->pkFirst()->pkNext());
    // The getters read through the block's current record pointer. Set to the second record in the
    // list, the one at level 1, they must show the value from before the change.
    EXPECT_EQ(GetParam().fnValue(pBlock.get()), strBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetterTest,
    testing::Values(SetterCase{"Narrative", BLK_SEQUENCE,
                               [](ADTest&, JnADBlock* p) { p->SetNarrative("Checks the order"); },
                               [](JnADBlock* p) { return std::string(p->pszGetNarrative()); }},
                    SetterCase{"CommentedOut", BLK_SEQUENCE, [](ADTest&, JnADBlock* p) { p->CommentOut(); },
                               [](JnADBlock* p) { return std::to_string(p->fIsRem()); }},
                    SetterCase{"Deleted", BLK_SEQUENCE, [](ADTest&, JnADBlock* p) { p->SetDeleted(1); },
                               [](JnADBlock* p) { return std::to_string(p->fIsDeleted()); }},
                    SetterCase{"Comment", BLK_COMMENT,
                               [](ADTest&, JnADBlock* p) { static_cast<JnADComment*>(p)->fSetComment("Totals first"); },
                               [](JnADBlock* p) { return std::string(static_cast<JnADComment*>(p)->pszGetComment()); }},
                    SetterCase{"Tokens", BLK_ASSIGNMENT,
                               [](ADTest& t, JnADBlock* p) {
                                   JnContainer<JnADToken> tokens;
                                   // The token still belongs to pToken and is freed when the
                                   // lambda returns, while the test counts the block's tokens
                                   // afterwards. The block therefore has to hold a copy of its
                                   // own.
                                   auto pToken = t.NewToken(AD_OPERAND, t.m_pFunction);
                                   tokens.AddToTail(pToken.get());
                                   p->SetTokens(&tokens);
                               },
                               [](JnADBlock* p) { return std::to_string(p->pkGetTokens()->iGetLength()); }},
                    SetterCase{"OperationCode", BLK_INSTRUCTION,
                               [](ADTest&, JnADBlock* p) {
                                   JnADOperation event;
                                   event.SetCode(1201);
                                   static_cast<JnADInstruction*>(p)->SetOperation(0, &event, nullptr);
                               },
                               [](JnADBlock* p) { return std::to_string(p->iGetOpCode()); }}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(LevelTest, UndeletingKeepsTheChangeTimeOfTheDeletion)
{
    std::unique_ptr<JnADBlock> pSeq(NewBlock(BLK_SEQUENCE));
    JnADGenBlockData* pRecord = pSeq->pkGetCurrentRecord();
    // Both times start at the same old value, so the deletion's effect shows: the previous time
    // keeps 1000 and the change time moves past it. Undeleting then clears the flag but leaves the
    // later time alone.
    pRecord->rtChange() = pRecord->rtPrevChange() = 1000;
    pSeq->SetDeleted(1);
    EXPECT_EQ(pRecord->rtPrevChange(), 1000);
    EXPECT_GT(pRecord->rtChange(), 1000);
    const int32_t tDeleted = pRecord->rtChange();
    pSeq->Undelete();
    EXPECT_EQ(pSeq->fIsDeleted(), 0);
    EXPECT_EQ(pRecord->rtChange(), tDeleted);
    pSeq->SetDeleted(1);
    pSeq->SetDeleted(0);
    EXPECT_EQ(pRecord->rtChange(), tDeleted);
}

TEST_F(LevelTest, ARecordOfAHiddenLevelIsNotChanged)
{
    // Has to exist before the change, since the refusal shows as an assertion failure that this
    // object collects and the test counts.
    AssertRecorder asserts;
    std::unique_ptr<JnADBlock> pSeq(NewBlock(BLK_SEQUENCE));
    // Level 3 lies above the current level 2. The record is moved there after it became current,
    // so the setter meets a current record it may not change: the text stays empty and one
    // assertion is recorded.
    pSeq->pkGetCurrentRecord()->rsurLevel() = Sur(kOwn, 3);
    pSeq->SetNarrative("Not kept");
    EXPECT_STREQ(pSeq->pszGetNarrative(), "");
    EXPECT_EQ(asserts.failures().size(), 1u);
}

TEST_F(LevelTest, DeletingMarksTheRecordOfTheCurrentLevel)
{
    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_FUNCTION));
    JnADBlock* pSeq = Bare(BLK_SEQUENCE, pRoot.get());
    RecordAt(pSeq, 1);
    pSeq->SelectCurrentRecord();
    // The deletion is a change like any other: the level 1 record is copied to level 2 and only
    // the copy is marked. Level 1 still has the block alive, so it is not deleted at all levels
    // and stays among its parent's children.
    pSeq->MarkDeleted();
    EXPECT_EQ(pSeq->fIsDeleted(), 1);
    EXPECT_EQ(pSeq->pkGetGenDataList()->iCount(), 2);
    EXPECT_EQ(pSeq->fIsDeletedAtAllLevels(), 0);
    EXPECT_EQ(pRoot->rkGetChildren().iGetLength(), 1);
}

TEST_F(LevelTest, DeletingABlockWithAChildOfAHigherLevelCommentsItOutBehindAnInformation)
{
    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_FUNCTION));
    JnADBlock* pSeq = NewBlock(BLK_SEQUENCE, pRoot.get());
    JnADBlock* pChild = Bare(BLK_ASSIGNMENT, pSeq);
    RecordAt(pChild, 3);
    // The child's only record is at level 3, so at level 2 it has no current record. It is still
    // there for the higher level, and deleting the block around it would take it away.
    pChild->SelectCurrentRecord();
    pSeq->MarkDeleted();
    EXPECT_EQ(pSeq->fIsDeleted(), 0);
    EXPECT_EQ(pSeq->fIsRem(), 1);
    // The block stays in the tree, commented out but not deleted, and the information is put in
    // front of it as a comment block of its own, which makes two children.
    ASSERT_EQ(pRoot->rkGetChildren().iGetLength(), 2);
    auto* pComment = dynamic_cast<JnADComment*>(pRoot->rkGetChildren().PeekHead());
    ASSERT_NE(pComment, nullptr);
    EXPECT_EQ(pComment->rpkParent(), pRoot.get());
    // The text is compared byte for byte; \x91 and \x92 are the curly single quotes of
    // Windows-1252. The literal is broken before Design because a hex escape takes in every hex
    // digit that follows, and the D and e would become part of it.
    EXPECT_EQ(std::string(pComment->pszGetComment()),
              "Information: Delete, Cut-Paste or Move operation for following immediate AD block in Version \x91V1\x92 "
              "& Level \x91"
              "Design\x92 has commented out AD block instead of delete/move to avoid loosing embedded children "
              "created with higher Version/Level.");
}

// A call to Price Check in a diagram whose function has the triple Order Entry calls Price
// Check; the calls are recorded in the function's store.
class LostCallTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        m_pCalled = NewObj("Price Check", pk_TYPE_Function);
        // This triple is what the checks on deletion compare the calls with; without it there
        // would be nothing to report when the last call goes.
        ASSERT_TRUE(NewTrp(m_pFunction, pk_VERB_FncCallsFnc, m_pCalled));
        m_pRoot.reset(NewBlock(BLK_FUNCTION));
        m_pStore = pkRyGetVariableStore(m_pFunction);
    }
    void TearDown() override
    {
        // The blocks go first. A statement being destroyed removes its calls from the store, so
        // the store must still exist, and LevelTest::TearDown deletes the variable tables.
        m_pRoot.reset();
        LevelTest::TearDown();
    }
    JnADFunctionCall* Call(JnADBlock* pParent)
    {
        auto* pCall = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, pParent));
        pCall->SetBaseCalled(m_pCalled);
        // Asked for its side effect: looking up the called function records the call in the store.
        // The called function must be set before this, as the store files the call under it.
        m_pStore->pobjGetCalledFunction(pCall, nullptr);
        return pCall;
    }

    JnObj* m_pCalled = nullptr;
    std::unique_ptr<JnADBlock> m_pRoot;
    RyVariableStore* m_pStore = nullptr;
};

TEST_F(LostCallTest, DeletingTheLastCallReportsTheTripleThatNoStatementMakes)
{
    JnADFunctionCall* pCall = Call(m_pRoot.get());
    // The triple still says that the function calls Price Check, but no live call is left to
    // account for it, so the message appears. The call itself is deleted all the same.
    pCall->MarkDeleted();
    EXPECT_TRUE(HasMessage(kMsgCallStatementNotFound));
    EXPECT_EQ(pCall->fIsDeleted(), 1);
}

TEST_F(LostCallTest, DeletingOneOfTwoLiveCallsReportsNothing)
{
    JnADFunctionCall* pFirst = Call(m_pRoot.get());
    JnADFunctionCall* pSecond = Call(m_pRoot.get());
    // The second call still accounts for the triple, so nothing is reported. Deleting that one as
    // well leaves only deleted calls, which do not count, and the message comes.
    pFirst->MarkDeleted();
    EXPECT_FALSE(HasMessage(kMsgCallStatementNotFound));
    pSecond->MarkDeleted();
    EXPECT_TRUE(HasMessage(kMsgCallStatementNotFound));
}

TEST_F(LostCallTest, DestroyingAStatementDropsTheRecordsOfTheCallsInIt)
{
    JnADBlock* pSet = NewBlock(BLK_ASSIGNMENT, m_pRoot.get());
    auto pToken = NewToken(AD_CALL);
    auto* pCall = static_cast<JnADFunctionCall*>(
        JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
    pCall->SetBaseCalled(m_pCalled);
    pToken->SetCall(pCall);
    // From here the statement's token list holds the token and, through it, the call, so deleting
    // the statement is enough to destroy both.
    pSet->pkGetTokens()->AddToTail(pToken.release());
    JnContainer<JnADBlock> calls;
    // Run for what it leaves on the call, not for the list: the walk sets the call's anchor to the
    // statement whose tokens contain it. The store needs that anchor to know which block the
    // record belongs to.
    pSet->FindAllComponents(calls, BLK_FUNCTIONCALL, 1);
    ASSERT_EQ(pCall->rpkAnchor(), pSet);
    m_pStore->pobjGetCalledFunction(pCall, nullptr);
    ASSERT_EQ(m_pStore->CallsTo(m_pCalled).size(), 1u);
    // Taken out of the parent's list before the delete, so that the root does not keep a pointer
    // to a freed child.
    m_pRoot->RemoveChild(pSet);
    delete pSet;
    EXPECT_TRUE(m_pStore->CallsTo(m_pCalled).empty());
}

TEST_F(LostCallTest, TheRecordOfACallGoesWithTheBlockItIsAnchoredInAsTheStoreLastSawIt)
{
    // A call that outlives its anchors: anchored in the first Set when recorded, then in the
    // second and seen again by the store.
    std::unique_ptr<JnADBlock> pCall(
        JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction));
    static_cast<JnADFunctionCall*>(pCall.get())->SetBaseCalled(m_pCalled);
    JnADBlock* pFirst = NewBlock(BLK_ASSIGNMENT, m_pRoot.get());
    JnADBlock* pSecond = NewBlock(BLK_ASSIGNMENT, m_pRoot.get());
    pCall->rpkAnchor() = pFirst;
    m_pStore->pobjGetCalledFunction(pCall.get(), nullptr);
    pCall->rpkAnchor() = pSecond;
    m_pStore->pobjGetCalledFunction(pCall.get(), nullptr);
    // Seeing the call a second time moves its record from the first Set to the second; it does not
    // add another, so the count is still 1.
    ASSERT_EQ(m_pStore->CallsTo(m_pCalled).size(), 1u);
    m_pRoot->RemoveChild(pFirst);
    delete pFirst;
    EXPECT_EQ(m_pStore->CallsTo(m_pCalled).size(), 1u) << "no longer anchored there";
    m_pRoot->RemoveChild(pSecond);
    delete pSecond;
    EXPECT_TRUE(m_pStore->CallsTo(m_pCalled).empty());
    // Recorded again, it is forgotten with itself.
    pCall->rpkAnchor() = nullptr;
    // With no anchor the record depends on the call alone, and destroying the call must remove it.
    m_pStore->pobjGetCalledFunction(pCall.get(), nullptr);
    ASSERT_EQ(m_pStore->CallsTo(m_pCalled).size(), 1u);
    pCall.reset();
    EXPECT_TRUE(m_pStore->CallsTo(m_pCalled).empty());
}

// The store keeps a set of called objects apart from the recorded calls. ClearCalls(0) removes the
// functions and leaves the panel, ClearCalls(1) removes every one of the three, and a function
// that was cleared can be added again.
TEST_F(LostCallTest, TheStoreKnowsItsCalledFunctionsUntilItsCallsAreCleared)
{
    JnObj* pOther = NewObj("Tax Rate", pk_TYPE_Function);
    JnObj* pPanel = NewObj("Order Panel", pk_TYPE_Panel);
    for (JnObj* p : {m_pCalled, pOther, pPanel}) {
        EXPECT_FALSE(m_pStore->fHasCalledFunction(p));
        m_pStore->AddCalledFunction(p);
        EXPECT_TRUE(m_pStore->fHasCalledFunction(p));
    }
    m_pStore->AddCalledFunction(m_pFunction);
    EXPECT_FALSE(m_pStore->fHasCalledFunction(m_pFunction)) << "never its own";
    // Clearing the calls of functions keeps the others.
    m_pStore->ClearCalls(0);
    EXPECT_FALSE(m_pStore->fHasCalledFunction(m_pCalled));
    EXPECT_FALSE(m_pStore->fHasCalledFunction(pOther));
    EXPECT_TRUE(m_pStore->fHasCalledFunction(pPanel));
    m_pStore->AddCalledFunction(pOther);
    EXPECT_TRUE(m_pStore->fHasCalledFunction(pOther));
    m_pStore->ClearCalls(1);
    for (JnObj* p : {m_pCalled, pOther, pPanel}) EXPECT_FALSE(m_pStore->fHasCalledFunction(p));
}

TEST_F(LevelTest, CopyingDataSetsTheTargetsFieldsThroughItsSetters)
{
    std::unique_ptr<JnADBlock> pFrom(NewBlock(BLK_COMMENT));
    static_cast<JnADComment*>(pFrom.get())->fSetComment("Totals first");
    pFrom->SetNarrative("Why");
    pFrom->CommentOut();
    // Set last, so that none of the setters above can write over it. The copy has to carry 1234
    // along and not the time at which the copying took place.
    pFrom->pkGetCurrentRecord()->rtChange() = 1234;
    std::unique_ptr<JnADBlock> pTo(NewBlock(BLK_COMMENT));
    pFrom->CopyDataTo(pTo.get());
    EXPECT_STREQ(static_cast<JnADComment*>(pTo.get())->pszGetComment(), "Totals first");
    EXPECT_STREQ(pTo->pszGetNarrative(), "Why");
    EXPECT_EQ(pTo->fIsRem(), 1);
    EXPECT_EQ(pTo->pkGetCurrentRecord()->rtChange(), 1234);

    JnObj* pCalled = NewObj("Price Check", pk_TYPE_Function);
    std::unique_ptr<JnADBlock> pCall(NewBlock(BLK_FUNCTIONCALL));
    auto* pFromCall = static_cast<JnADFunctionCall*>(pCall.get());
    pFromCall->SetBaseCalled(pCalled);
    pFromCall->SetCalled(pCalled);
    auto pQualifier = NewToken(AD_OPERAND, m_pFunction);
    pFromCall->SetQualifierCopy(pQualifier.get());
    std::unique_ptr<JnADBlock> pCopy(NewBlock(BLK_FUNCTIONCALL));
    pCall->CopyDataTo(pCopy.get());
    auto* pToCall = static_cast<JnADFunctionCall*>(pCopy.get());
    EXPECT_EQ(pToCall->pobjGetBaseCalled(), pCalled);
    EXPECT_EQ(pToCall->pobjGetCalled(), pCalled);
    ASSERT_NE(pToCall->pGetQualifierToken(), nullptr);
    // The two calls are destroyed separately, so each needs a qualifier token of its own. Only the
    // object the token refers to is shared.
    EXPECT_NE(pToCall->pGetQualifierToken(), pFromCall->pGetQualifierToken());
    EXPECT_EQ(pToCall->pGetQualifierToken()->pobjGetObject(), m_pFunction);
}

TEST_F(LevelTest, ADeepCopyHasCopiesOfEveryRecordAndItsChildrenUnderIt)
{
    std::unique_ptr<JnADBlock> pIf(Bare(BLK_CONDITION));
    RecordAt(pIf.get(), 1, "first");
    RecordAt(pIf.get(), 3, "third");
    // At level 2 the record of level 1 is current although the one of level 3 heads the list. The
    // copy is never asked to select, yet it must read "first" too.
    pIf->SelectCurrentRecord();
    NewBlock(BLK_ASSIGNMENT, pIf.get());
    std::unique_ptr<JnADBlock> pCopy(pIf->pkDeepCopy());
    EXPECT_EQ(pCopy->pkGetGenDataList()->iCount(), 2);
    EXPECT_STREQ(pCopy->pszGetNarrative(), "first");
    ASSERT_EQ(pCopy->rkGetChildren().iGetLength(), 1);
    // The copied child has to point to the copied block. A parent pointer taken over unchanged
    // would lead back into the original tree.
    EXPECT_EQ(pCopy->rkGetChildren().PeekHead()->rpkParent(), pCopy.get());
    EXPECT_NE(pCopy->rkGetChildren().PeekHead(), pIf->rkGetChildren().PeekHead());
}

TEST_F(LevelTest, ABlockWithThreeLevelRecordsReadAndSavedGivesTheSameBytes)
{
    // The records are added as 3, 1, 2, so their order in the list is not sorted by level. Equal
    // bytes after reading show that the file keeps this order.
    std::unique_ptr<JnADBlock> pSeq(Bare(BLK_SEQUENCE));
    RecordAt(pSeq.get(), 3, "third");
    RecordAt(pSeq.get(), 1, "first");
    RecordAt(pSeq.get(), 2, "second");
    pSeq->SelectCurrentRecord();
    auto fnWrite = [&](JnADBlock* pBlock) {
        return Written([&](JnFileDesc& file) {
            JnADStoreContext context(&file, m_pFunction, nullptr, nullptr, 0);
            context.WriteTree(pBlock);
        });
    };
    const std::string strBytes = fnWrite(pSeq.get());
    std::unique_ptr<JnADBlock> pRead(ReadBack(strBytes));
    // Reading also selects the current record: with level 2 current it is "second".
    EXPECT_STREQ(pRead->pszGetNarrative(), "second");
    // Compared as hex so that a difference in the binary data can be read in the test output.
    EXPECT_EQ(Hex(fnWrite(pRead.get())), Hex(strBytes));
}

// An inherited call of the ancestor Base Entry in the diagram of Order Entry.
class OverrideTest : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        m_pAncestor = NewObj("Base Entry", pk_TYPE_Function);
        m_pRoot.reset(NewBlock(BLK_FUNCTION));
        // What makes the block inherited is the 1 followed by the ancestor as the function it
        // comes from; the other blocks made here pass 0 and m_pFunction.
        m_pInherited = JnADBlock::pkNewBlock(BLK_FUNCTIONCALL, 1, m_pRoot.get(), m_pFunction, nullptr, 1, m_pAncestor);
        m_pRoot->AddChild(m_pInherited);
    }
    void TearDown() override
    {
        m_pRoot.reset();
        LevelTest::TearDown();
    }
    JnContainer<JnADOverride>& Entries() { return m_pInherited->rkGetOverrides(); }

    JnObj* m_pAncestor = nullptr;
    std::unique_ptr<JnADBlock> m_pRoot;
    JnADBlock* m_pInherited = nullptr;
};

TEST_F(OverrideTest, AnOverrideOfTheBlocksOwnFunctionIsLocalAndOnlyThatOneAnswersTheNotOwnFlag)
{
    // The first call makes the override, and later calls return the same block without adding an
    // entry. It keeps the local surrogate of the inherited block, but its parent function is the
    // diagram's own.
    JnADBlock* pOverride = m_pInherited->pkGetLocalOverride();
    ASSERT_EQ(Entries().iGetLength(), 1);
    EXPECT_EQ(pOverride->rkParentFunc(), m_pFunction);
    EXPECT_EQ(pOverride->rsurLocalSur(), m_pInherited->rsurLocalSur());
    EXPECT_EQ(m_pInherited->fHasLocalOverride(), 1);
    EXPECT_EQ(m_pInherited->pkGetOverride(0), pOverride);
    // With the flag set, overrides of the diagram's own function are left out, and this one is
    // such an override.
    EXPECT_EQ(m_pInherited->pkGetOverride(1), nullptr);
    EXPECT_EQ(m_pInherited->pkGetLocalOverride(), pOverride);
    EXPECT_EQ(Entries().iGetLength(), 1);

    // Handing the entry to the ancestor turns it into an override made by another function. It is
    // then no longer local, and both forms of the question find it.
    Entries().PeekHead()->pFunction = m_pAncestor;
    EXPECT_EQ(m_pInherited->fHasLocalOverride(), 0);
    EXPECT_EQ(m_pInherited->pkGetOverride(0), pOverride);
    EXPECT_EQ(m_pInherited->pkGetOverride(1), pOverride);
}

TEST_F(OverrideTest, DroppingAnOverrideMadeAtTheCurrentLevelRemovesIt)
{
    m_pInherited->pkGetLocalOverride();
    // The override has no record below the current level, so no lower level relies on it and the
    // entry can go without leaving a marker.
    m_pInherited->DropLocalOverride();
    EXPECT_EQ(Entries().iGetLength(), 0);
    EXPECT_EQ(m_pInherited->fHasLocalOverride(), 0);
}

TEST_F(OverrideTest, DroppingOneOfALowerLevelMasksItAndMakingItAgainThereRemovesTheMarker)
{
    JnADBlock* pOverride = m_pInherited->pkGetLocalOverride();
    AtLevel(3);
    // Changing the level does not by itself pick a new record for the override. After this its
    // current record is still the one of level 2, below the current level 3.
    pOverride->SelectCurrentRecord();
    m_pInherited->DropLocalOverride();
    // Level 2 must keep its override, so dropping it at level 3 adds an entry with fOverride 0 at
    // the head. That marker hides the override from level 3 and leaves the block itself alone.
    ASSERT_EQ(Entries().iGetLength(), 2);
    EXPECT_EQ(Entries().PeekHead()->fOverride, 0);
    EXPECT_EQ(m_pInherited->pkGetOverride(0), nullptr);
    EXPECT_EQ(m_pInherited->fHasLocalOverride(), 0);

    // Asking for it again at level 3 takes the marker away and gives back the same block, now with
    // a second record beside that of level 2.
    EXPECT_EQ(m_pInherited->pkGetLocalOverride(), pOverride);
    ASSERT_EQ(Entries().iGetLength(), 1);
    EXPECT_EQ(Entries().PeekHead()->fOverride, 1);
    EXPECT_EQ(pOverride->pkGetGenDataList()->iCount(), 2);
    EXPECT_EQ(m_pInherited->pkGetOverride(0), pOverride);
}

TEST_F(OverrideTest, AMarkerOfALowerLevelThanTheOverrideDoesNotHideIt)
{
    JnADBlock* pOverride = m_pInherited->pkGetLocalOverride();
    JnADBlock* pMarker = m_pInherited->pkDeepCopy();
    pMarker->rkParentFunc() = m_pFunction;
    pMarker->pkGetCurrentRecord()->rsurLevel() = Sur(kOwn, 1);
    // A marker made by hand: an entry for the same function with fOverride 0, whose block's record
    // gives the level it applies from. At level 1 it lies below the override's level 2 and hides
    // nothing; moved to level 2 it does.
    Entries().Add(new JnADOverride{m_pFunction, pMarker, nullptr, 0, 0});
    EXPECT_EQ(m_pInherited->pkGetOverride(0), pOverride);
    pMarker->pkGetCurrentRecord()->rsurLevel() = Sur(kOwn, 2);
    EXPECT_EQ(m_pInherited->pkGetOverride(0), nullptr);
}

TEST_F(OverrideTest, ACallOverrideCallsWhatTheInheritedCallCalls)
{
    JnObj* pCalled = NewObj("Price Check", pk_TYPE_Function);
    auto* pCall = static_cast<JnADFunctionCall*>(m_pInherited);
    // Both functions are set before the override is made, because the override takes them over
    // from the inherited call when it is created.
    pCall->SetBaseCalled(pCalled);
    pCall->SetCalled(pCalled);
    auto* pOverride = static_cast<JnADFunctionCall*>(pCall->pkGetLocalOverride());
    EXPECT_EQ(pOverride->pobjGetCalled(), pCalled);
    EXPECT_EQ(pOverride->pobjGetBaseCalled(), pCalled);
}

// The check of an inherited call checks its override; the record that check makes at a new
// level is folded back into the one the override had.
TEST_F(OverrideTest, CheckingAnOverrideLeavesItsChangeInTheRecordItHad)
{
    JnObj* pCalled = NewObj("Price Check", pk_TYPE_Function);
    // The one input of the called function is what the check should turn into a binding entry. The
    // binding is empty to begin with, so an entry found later comes from the check.
    ASSERT_TRUE(NewTrp(pCalled, pk_VERB_FncInputFld, NewObj("Amount", pk_TYPE_Field)));
    auto* pCall = static_cast<JnADFunctionCall*>(m_pInherited);
    pCall->SetBaseCalled(pCalled);
    pCall->SetCalled(pCalled);
    auto* pOverride = static_cast<JnADFunctionCall*>(pCall->pkGetLocalOverride());
    const LONG surMade = pOverride->pkGetCurrentRecord()->rsurLevel();
    ASSERT_EQ(pOverride->pkGetBinding(1, 0)->iGetLength(), 0);
    // The override was made at level 2. With level 3 current, the check's change to the binding
    // would normally leave a second record at level 3.
    AtLevel(3);
    pCall->Check(nullptr);
    ASSERT_EQ(pCall->fHasLocalOverride(), 1);
    // One record at the old level, holding the new binding entry, shows both halves of the fold:
    // the extra record is gone and its content is not.
    EXPECT_EQ(pOverride->pkGetGenDataList()->iCount(), 1);
    EXPECT_EQ(pOverride->pkGetCurrentRecord()->rsurLevel(), surMade);
    EXPECT_EQ(pOverride->pkGetBinding(1, 0)->iGetLength(), 1) << "the rebuilt binding stays";
}
} // namespace
