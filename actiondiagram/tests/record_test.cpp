// The records of blocks and tokens: their bytes, reading them into a new diagram and
// writing the same bytes again, references to deleted objects, and input that is refused.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/store/jnadstorecontext.h"

#include "repository/object/jntypedobj.h"

#include "platform/ryutil/rybytes.h"
#include "resources/ids/actiondiagram.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
using RecordTest = ADTest;

// Little-endian fields, appended.
struct Bytes {
    // The bytes so far. Every method appends here and returns the object, so a chain of calls
    // reads in the order of the stored fields.
    std::string s;
    // Only the low 16 bits are kept, low byte first: 2002 is 0x07D2 and gives D2 07. A negative
    // value keeps its two's complement form, so -1 gives FF FF.
    Bytes& u16(int v)
    {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
        return *this;
    }
    // Takes 64 bits so that a count such as 0x80000000 can be passed without overflowing an int.
    // The low half goes first.
    Bytes& u32(int64_t v)
    {
        u16(static_cast<int>(v & 0xFFFF));
        return u16(static_cast<int>((v >> 16) & 0xFFFF));
    }
    Bytes& zeros(int n)
    {
        s.append(static_cast<size_t>(n), '\0');
        return *this;
    }
    // The length is a 16-bit count of bytes with no terminator after the text, so an empty string
    // is just two zero bytes.
    Bytes& ls(const std::string& str)
    {
        u16(static_cast<int>(str.size()));
        s += str;
        return *this;
    }
    // A block header.
    Bytes& block(int iDepth, int iKind, int32_t sur) { return u16(iDepth).u16(iKind).u32(sur).zeros(4); }
    // A generation record header with an empty narrative.
    Bytes& record(int32_t surLevel, int32_t tChange) { return u32(surLevel).u16(0).u16(0).u32(tChange).ls(""); }
    // A token without key: kind, empty key, reference.
    Bytes& token(int iKind, int iTypeId = 0, int32_t sur = 0)
    {
        // The fields add up to 2 + 20 + 4 + 1 + 2 + 4 = 33 bytes, the size that the test of a bare
        // token expects. A type id and surrogate of 0 stand for no object.
        return u16(iKind).zeros(20).u32(1).zeros(1).u16(iTypeId).u32(sur);
    }
    // Closes a tree. It is 12 bytes long, as a block header is, with -1 where the header has its
    // depth.
    Bytes& end() { return u16(-1).zeros(10); }
};

// Four different bytes, so a wrong byte order would show: it is stored as 04 03 02 01.
constexpr int32_t kTime = 0x01020304;

// The block's current record fixed to a known level and time, so that its bytes are known.
void Fix(JnADBlock* pBlock, int32_t surLevel)
{
    // Call this after the record to be fixed has become the current one, because older records are
    // left alone.
    pBlock->pkGetCurrentRecord()->rsurLevel() = surLevel;
    pBlock->pkGetCurrentRecord()->rtChange() = kTime;
}

TEST_F(RecordTest, ASetAtDepthZeroWritesItsHeaderItsRecordAndItsTokens)
{
    std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
    pSet->rsurLocalSur() = 7;
    Fix(pSet.get(), Sur(kOwn, 2));
    const std::string strBytes = Written([&](JnFileDesc& file) { pSet->Store(&file, 0); });
    // The header in detail: depth 0 in two bytes, kind 2002 as D2 07, surrogate 7 in four bytes,
    // then four zero bytes.
    EXPECT_EQ(Hex(strBytes.substr(0, 12)), "00 00 D2 07 07 00 00 00 00 00 00 00");
    // After the header come the record count 1, that one record and the token count 0. A set
    // without tokens still writes its count.
    EXPECT_EQ(Hex(strBytes), Hex(Bytes().block(0, 2002, 7).u32(1).record(Sur(kOwn, 2), kTime).u32(0).s));
}

TEST_F(RecordTest, PointsAddTheirNameAndAllButSubroutinesTheirOrigin)
{
    std::unique_ptr<JnADBlock> pPoint(NewBlock(BLK_EXITPOINT));
    auto* pExit = static_cast<JnADExitPoint*>(pPoint.get());
    pExit->rstrName() = "Before Update";
    pExit->rpobjOriginFunction() = m_pFunction;
    pExit->rsurOrigin() = 12;
    pPoint->rsurLocalSur() = 3;
    Fix(pPoint.get(), Sur(kOwn, 2));
    // A point has no token count. Its name follows the record directly, then the origin function
    // as type id and surrogate, then the origin's own surrogate 12.
    EXPECT_EQ(Hex(Written([&](JnFileDesc& file) { pPoint->Store(&file, 2); })),
              Hex(Bytes()
                      .block(2, 2013, 3)
                      .u32(1)
                      .record(Sur(kOwn, 2), kTime)
                      .ls("Before Update")
                      .u16(m_pFunction->iGetTypeId())
                      .u32(m_pFunction->surGetSurrogate())
                      .u32(12)
                      .s));
    std::unique_ptr<JnADBlock> pSub(NewBlock(BLK_SUBROUTINE));
    static_cast<JnADExitPoint*>(pSub.get())->rstrName() = "Totals";
    pSub->rsurLocalSur() = 4;
    Fix(pSub.get(), Sur(kOwn, 2));
    // The subroutine is the same class as the exit point, yet its bytes stop after the name.
    EXPECT_EQ(Hex(Written([&](JnFileDesc& file) { pSub->Store(&file, 0); })),
              Hex(Bytes().block(0, 2015, 4).u32(1).record(Sur(kOwn, 2), kTime).ls("Totals").s));
}

TEST_F(RecordTest, ATokenWithoutKeyAndObjectIs33Bytes)
{
    JnADToken token;
    const std::string strBytes = Written([&](JnFileDesc& file) { token.Store(&file); });
    ASSERT_EQ(strBytes.size(), 33u);
    // E2 00 is 226, the kind a new token starts with. The 01 is the low byte of the four-byte
    // field after the empty key.
    EXPECT_EQ(Hex(strBytes), "E2 00 " + Hex(std::string(20, '\0')) + " 01 00 00 00 00 " + Hex(std::string(6, '\0')));
}

// A diagram of every block kind, with tokens of every stored shape in its statements.
class RoundTripTest : public ADTest {
protected:
    // Returns a tree that the caller must own. Its last child is an assignment with six tokens,
    // and the test that reads the tree back relies on both that position and that count.
    JnADBlock* Build()
    {
        JnADBlock* pRoot = NewBlock(BLK_FUNCTION);
        JnObj* pCustomer = NewObj("Customer", pk_TYPE_Field);
        JnObj* pName = NewObj("Name", pk_TYPE_Field, pCustomer);
        JnObj* pBoolean = NewObj("Boolean", pk_TYPE_System);
        JnADFunction* pCalled = static_cast<JnADFunction*>(NewObj("Price Check", pk_TYPE_Function));
        // Counts up with every block and call below, so that no two of them share a local
        // surrogate.
        int32_t sur = 0;
        // A function block below another reads back as a sequence, and pre and post points
        // are inherited, so not written: those are written as trees of their own below.
        for (int eKind = BLK_ASSIGNMENT; eKind <= BLK_SUBROUTINE; ++eKind) {
            if (eKind == BLK_FUNCTION) continue;
            JnADBlock* pBlock = NewBlock(eKind, pRoot);
            // NewBlock gives null for some kinds in the range, and these are skipped.
            if (!pBlock) continue;
            pBlock->rsurLocalSur() = ++sur;
            if (auto* pPoint = dynamic_cast<JnADExitPoint*>(pBlock)) pPoint->rstrName() = "Point";
            if (auto* pCall = dynamic_cast<JnADFunctionCall*>(pBlock)) pCall->SetBaseCalled(pCalled);
        }
        JnADBlock* pSet = NewBlock(BLK_ASSIGNMENT, pRoot);
        pSet->rsurLocalSur() = ++sur;
        JnContainer<JnADToken>& tokens = *pSet->pkGetTokens();
        auto add = [&](JnADToken* p) { tokens.AddToTail(p); };
        add(NewToken(AD_OPERAND, pName).release());
        add(NewToken(202).release());
        add(NewToken(AD_TYPE, pBoolean).release());
        add(NewToken(AD_OBJECT, pCalled).release());
        // A qualifier chain of three.
        JnADToken* pChain = NewToken(AD_QUALIFIED, pName).release();
        // The chain is linked from its far end: the Customer operand qualifies the middle token,
        // which in turn qualifies the token for Name. Only the head goes into the list, so three
        // tokens count as one there.
        JnADToken* pMiddle = NewToken(AD_QUALIFIED, pCustomer).release();
        pMiddle->SetQualifier(NewToken(AD_OPERAND, pCustomer).release());
        pChain->SetQualifier(pMiddle);
        add(pChain);
        // A call whose qualifier is a call token holding another call.
        JnADToken* pOuter = NewToken(AD_CALL).release();
        auto* pOuterCall = new JnADFunctionCall(1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
        pOuterCall->SetBaseCalled(pCalled);
        pOuterCall->rsurLocalSur() = ++sur;
        JnADToken* pInner = NewToken(AD_CALL).release();
        auto* pInnerCall = new JnADFunctionCall(1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
        pInnerCall->rsurLocalSur() = ++sur;
        pInner->SetCall(pInnerCall);
        // The inner call hangs on the outer call's record, not on its token. The cast relies on
        // the current record of a function call being a JnADGenFunctionCallData.
        static_cast<JnADGenFunctionCallData*>(pOuterCall->pkGetCurrentRecord())->SetQualifierToken(pInner);
        pOuter->SetCall(pOuterCall);
        add(pOuter);
        // The owner is set once the tokens are complete with their qualifiers and calls. The loop
        // visits the six tokens of the list.
        for (JnADToken* p : tokens) p->SetOwner(m_pFunction, pSet, nullptr);
        return pRoot;
    }

    std::string Write(JnADBlock* pRoot)
    {
        return Written([&](JnFileDesc& file) {
            JnADStoreContext context(&file, m_pFunction, nullptr, nullptr, 0);
            context.WriteTree(pRoot);
        });
    }
};

TEST_F(RoundTripTest, EveryBlockKindAndTokenShapeReadsBackToTheSameBytes)
{
    std::unique_ptr<JnADBlock> pRoot(Build());
    const std::string strFirst = Write(pRoot.get());
    std::unique_ptr<JnADBlock> pRead(ReadBack(strFirst));
    ASSERT_NE(pRead, nullptr);
    EXPECT_FALSE(HasMessage(kMsgDiagramCorrupted));
    EXPECT_EQ(pRead->rkGetChildren().iGetLength(), pRoot->rkGetChildren().iGetLength());
    // Writing what was read and comparing the bytes covers every stored field without naming each
    // one. The hex form makes a difference readable when the test fails.
    EXPECT_EQ(Hex(Write(pRead.get())), Hex(strFirst));
    // What was read names the same objects.
    JnADBlock* pSet = pRead->rkGetChildren().PeekTail();
    // Six entries: the operand, the token of kind 202, the type, the object, the head of the chain
    // and the outer call.
    ASSERT_EQ(pSet->pkGetTokens()->iGetLength(), 6);
    // The first entry is the plain operand for Name. Its reference was resolved to the object
    // while reading, so the object as written and the current object are the same.
    JnADToken* pChain = pSet->pkGetTokens()->PeekHead();
    EXPECT_STREQ(pChain->pobjGetObject()->pszGetName(), "Name");
    EXPECT_EQ(pChain->rfCompleteRef(), 1);
    EXPECT_EQ(pChain->rpobjWritten(), pChain->pobjGetObject());
}

TEST_F(RoundTripTest, EveryKindWrittenAsATreeOfItsOwnReadsBackToTheSameBytes)
{
    // This range runs on to the post points, which the tree with a function at its root leaves
    // out.
    for (int eKind = BLK_ASSIGNMENT; eKind <= BLK_POSTPOINT; ++eKind) {
        std::unique_ptr<JnADBlock> pBlock(NewBlock(eKind));
        if (!pBlock) continue;
        SCOPED_TRACE(eKind);
        // The kind doubles as the surrogate, so each pass of the loop has a value of its own to
        // compare after reading.
        pBlock->rsurLocalSur() = eKind;
        Fix(pBlock.get(), Sur(kOwn, 3));
        pBlock->pkGetCurrentRecord()->rstrNarrative() = "Narrative";
        // The origin is filled for every point, including kinds that do not store it. The check
        // compares bytes with bytes, so a field that is never written makes no difference.
        if (auto* pPoint = dynamic_cast<JnADExitPoint*>(pBlock.get())) {
            pPoint->rstrName() = "Point";
            pPoint->rpobjOriginFunction() = m_pFunction;
            pPoint->rsurOrigin() = 5;
        }
        const std::string strFirst = Write(pBlock.get());
        std::unique_ptr<JnADBlock> pRead(ReadBack(strFirst));
        EXPECT_EQ(pRead->eGetKind(), eKind);
        EXPECT_EQ(pRead->rsurLocalSur(), eKind);
        EXPECT_EQ(Hex(Write(pRead.get())), Hex(strFirst));
    }
    EXPECT_FALSE(HasMessage(kMsgDiagramCorrupted));
}

// The two tokens are written separately and joined while reading, so this is a case where the tree
// read back differs from the one written.
TEST_F(RoundTripTest, AnIfWithIsAndNotReadsBackAsIsNot)
{
    std::unique_ptr<JnADBlock> pIf(NewBlock(BLK_CONDITION));
    pIf->pkGetTokens()->AddToTail(NewToken(AD_IS).release());
    pIf->pkGetTokens()->AddToTail(NewToken(AD_NOT).release());
    std::unique_ptr<JnADBlock> pRead(ReadBack(Write(pIf.get())));
    ASSERT_EQ(pRead->pkGetTokens()->iGetLength(), 1);
    EXPECT_EQ(pRead->pkGetTokens()->PeekHead()->iGetKind(), AD_ISNOT);
}

TEST_F(RecordTest, ATokenNamingADeletedFieldKeepsItsReferenceAndFailsItsCheck)
{
    // One block with one record and one token, whose reference has type id 15 and surrogate 4711.
    // No object with that surrogate exists here, so the reference cannot be resolved.
    const std::string strSet =
        Bytes().block(0, 2002, 1).u32(1).record(Sur(kOwn, 2), kTime).u32(1).token(201, 15, 4711).end().s;
    std::unique_ptr<JnADBlock> pSet(ReadBack(strSet));
    JnADToken* pToken = pSet->pkGetTokens()->PeekHead();
    EXPECT_STREQ(pToken->rstrTyped(), "Reference made to deleted object of type 'Field', surrogate 4711");
    EXPECT_EQ(pToken->pobjGetObject(), nullptr);
    // The token still answers as a field although its object is null, because the type id of the
    // reference was kept.
    EXPECT_TRUE(pToken->fIsField());
    EXPECT_EQ(pToken->fCheck(m_pFunction, pSet.get()), 0);
    EXPECT_TRUE(HasMessage(kMsgTokenNotValid));
    // The unresolved type id and surrogate must be written back as they were read; otherwise
    // storing the diagram would lose what the token referred to.
    EXPECT_EQ(Hex(Written([&](JnFileDesc& file) {
                  JnADStoreContext context(&file, m_pFunction, nullptr, nullptr, 0);
                  context.WriteTree(pSet.get());
              })),
              Hex(strSet));
}

TEST_F(RecordTest, AnUnresolvedReferenceOfAnUnknownTypeIsWrittenBackAndShowsNoText)
{
    // Neither id leads to a known type, so there is no type name to build the deleted-object text
    // from and the typed text stays empty. The reference itself still survives the round trip.
    for (int iTypeId : {300, 99}) {
        SCOPED_TRACE(iTypeId);
        const std::string strSet =
            Bytes().block(0, 2002, 1).u32(1).record(Sur(kOwn, 2), kTime).u32(1).token(227, iTypeId, 99).end().s;
        std::unique_ptr<JnADBlock> pSet(ReadBack(strSet));
        JnADToken* pToken = pSet->pkGetTokens()->PeekHead();
        EXPECT_STREQ(pToken->rstrTyped(), "");
        EXPECT_EQ(pToken->pkGetDeletedType(), nullptr);
        EXPECT_EQ(Hex(Written([&](JnFileDesc& file) {
                      JnADStoreContext context(&file, m_pFunction, nullptr, nullptr, 0);
                      context.WriteTree(pSet.get());
                  })),
                  Hex(strSet));
    }
}

TEST_F(RecordTest, ATokenOfAnUnknownKindReadsAndWritesBackUnchanged)
{
    // Kind 300 has no name to show, but it takes the same 33 bytes as other tokens without a key,
    // so the reader can carry it along and stay in step with the bytes.
    const std::string strSet = Bytes().block(0, 2002, 1).u32(1).record(Sur(kOwn, 2), kTime).u32(1).token(300).end().s;
    std::unique_ptr<JnADBlock> pSet(ReadBack(strSet));
    JnADToken* pToken = pSet->pkGetTokens()->PeekHead();
    EXPECT_EQ(pToken->iGetKind(), 300);
    EXPECT_STREQ(pToken->pszGetName(0), "");
    EXPECT_EQ(Hex(Written([&](JnFileDesc& file) {
                  JnADStoreContext context(&file, m_pFunction, nullptr, nullptr, 0);
                  context.WriteTree(pSet.get());
              })),
              Hex(strSet));
}

// One damaged block and its name. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct BadInput {
    const char* pszName;
    std::string strBytes;
};

class BadInputTest : public ADTest, public testing::WithParamInterface<BadInput> {};

// Each is read as the child of a sequence: it becomes an empty Sequence and is reported.
TEST_P(BadInputTest, ReadsAsAnEmptySequenceWithAReport)
{
    std::unique_ptr<JnADBlock> pParent(NewBlock(BLK_SEQUENCE));
    // Reading is given the property object, whereas the contexts used for writing pass null in its
    // place.
    JnADStoreContext context(&ReadFrom(GetParam().strBytes), m_pFunction, m_pProp.get(), nullptr, 0);
    JnADBlock* pBlock = context.ReadBlock(pParent.get());
    pParent->AddChild(pBlock);
    EXPECT_EQ(pBlock->eGetKind(), BLK_SEQUENCE);
    EXPECT_TRUE(pBlock->fIsOk());
    EXPECT_EQ(pBlock->rkGetChildren().iGetLength(), 0);
    EXPECT_TRUE(context.fIsCorrupted());
    // Comparing the whole list also checks that the damage is reported exactly once, even when it
    // lies deep inside nested tokens.
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgDiagramCorrupted});
}

// The start of an assignment at depth 1, up to the end of its record: 12 bytes of header, 4 of
// record count and 14 of record, 30 in all. The token count comes next and is left to the caller.
Bytes SetHead() { return Bytes().block(1, 2002, 1).u32(1).record(Sur(1, 2), kTime); }

// The token count is 1 whatever the depth, because each qualified token is followed directly by
// its qualifier. The result holds iDepth qualified tokens and a last one of kind 201 that ends the
// chain.
std::string DeepChain(int iDepth)
{
    Bytes b = SetHead().u32(1);
    for (int i = 0; i < iDepth; ++i) b.token(AD_QUALIFIED);
    return b.token(201).s;
}

// Each round adds a call token and, right after it, the block of the call it holds. The next
// round's token then lies inside that call, so the nesting grows by one call per round.
std::string DeepCalls(int iDepth)
{
    Bytes b = SetHead().u32(1);
    for (int i = 0; i < iDepth; ++i) b.token(AD_CALL).block(0, 2010, i).u32(1).record(0, 0).zeros(6).u32(11).u16(0);
    return b.s;
}

// The cut inputs stop at different places: 4 bytes of a 12-byte header, 20 bytes that end after
// the record's first field, and one token where two are announced. The large counts must be
// refused without reserving room for them: 0x80000000 is negative as a signed 32-bit number, and
// the others promise far more than the bytes hold. The deep chains and calls must be stopped by a
// limit, before recursion could use up the stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    testing::Values(BadInput{"UnknownKind", Bytes().block(1, 999, 1).u32(0).s},
                    BadInput{"KindMinusOne", Bytes().block(1, -1, 1).u32(0).s},
                    BadInput{"ReservedKind", Bytes().block(1, 2012, 1).u32(0).s},
                    BadInput{"HeaderCutShort", Bytes().u16(1).u16(2002).s},
                    BadInput{"RecordCutShort", SetHead().s.substr(0, 20)},
                    BadInput{"TokensCutShort", SetHead().u32(2).token(201).s},
                    BadInput{"RecordCountTwoToThe31", Bytes().block(1, 2003, 1).u32(0x80000000LL).s},
                    BadInput{"RecordCountBeyondTheBytes", Bytes().block(1, 2003, 1).u32(0x7FFFFFFF).s},
                    BadInput{"TokenCountBeyondTheBytes", SetHead().u32(0x40000000).token(201).s},
                    BadInput{"QualifierChainTooDeep", DeepChain(100000)},
                    BadInput{"CallLengthMarkOverflowing",
                             Bytes().block(1, 2010, 1).u32(1).record(0, 0).zeros(6).u32(0x7FFFFFFF).u16(0).s},
                    BadInput{"CallsInCallsTooDeep", DeepCalls(1000)}),
    [](const testing::TestParamInfo<BadInput>& info) { return std::string(info.param.pszName); });

TEST_F(RecordTest, AChainWithinTheLimitIsRead)
{
    std::unique_ptr<JnADBlock> pParent(NewBlock(BLK_SEQUENCE));
    // DeepChain adds its closing token, so this chain has kADMaxNesting - 1 tokens and stays just
    // inside the limit.
    JnADStoreContext context(&ReadFrom(DeepChain(kADMaxNesting - 2)), m_pFunction, m_pProp.get(), nullptr, 0);
    JnADBlock* pBlock = context.ReadBlock(pParent.get());
    pParent->AddChild(pBlock);
    EXPECT_FALSE(context.fIsCorrupted());
    EXPECT_EQ(pBlock->eGetKind(), BLK_ASSIGNMENT);
}

TEST_F(RecordTest, ATreeCutShortKeepsWhatWasReadBefore)
{
    // The root and its first child are whole. The second child announces one record, and the bytes
    // end there, with no end mark either.
    const std::string strBytes = Bytes()
                                     .block(0, 2009, 1)
                                     .u32(1)
                                     .record(Sur(kOwn, 2), kTime)
                                     .block(1, 2003, 2)
                                     .u32(1)
                                     .record(0, 0)
                                     .block(1, 2003, 3)
                                     .u32(1)
                                     .s;
    std::unique_ptr<JnADBlock> pRoot(ReadBack(strBytes));
    // The damaged child keeps its place in the tree, so the count is 2 and the block read before
    // it is untouched.
    ASSERT_EQ(pRoot->rkGetChildren().iGetLength(), 2);
    EXPECT_EQ(pRoot->rkGetChildren().PeekHead()->rsurLocalSur(), 2);
    EXPECT_TRUE(HasMessage(kMsgDiagramCorrupted));
}

TEST_F(RecordTest, ATreeIsReadAsDeepAsItsLevelsGo)
{
    // Down to the deepest level the field holds, then back to the root's second child.
    Bytes b;
    // Every block lies one level below the one before it, from the root at depth 0 to kADMaxLevel.
    // Kinds 2003 and 2009 store nothing after their record, so the next header follows at once.
    for (int i = 0; i <= kADMaxLevel; ++i) b.block(i, i ? 2003 : 2009, i).u32(1).record(0, 0);
    // Going from the deepest level straight back to 1 makes the reader climb to the root in a
    // single step. The surrogate continues the numbering of the loop.
    b.block(1, 2005, kADMaxLevel + 1).u32(1).record(0, 0).u32(1).zeros(1);
    std::unique_ptr<JnADBlock> pRoot(ReadBack(b.end().s));
    int iDepth = 0;
    // Follows the first child at each level and counts the steps. The root itself is not counted,
    // so the result equals the depth of the last block.
    for (JnADBlock* p = pRoot.get(); p->rkGetChildren().iGetLength(); p = p->rkGetChildren().PeekHead()) ++iDepth;
    EXPECT_EQ(iDepth, kADMaxLevel);
    ASSERT_EQ(pRoot->rkGetChildren().iGetLength(), 2);
    EXPECT_EQ(pRoot->rkGetChildren().PeekTail()->eGetKind(), BLK_COMMENT);
    EXPECT_TRUE(cb().MessageIds().empty());
}

TEST_F(RecordTest, ReadRecordsKeepTheirOrderAndTheNewestIsCurrent)
{
    std::unique_ptr<JnADBlock> pSeq(NewBlock(BLK_SEQUENCE));
    Fix(pSeq.get(), Sur(kOwn, 1));
    // The new record is made from the first one and becomes the current one, so the second Fix and
    // the narrative change only the newer record. Both have the same time and differ in their
    // level.
    pSeq->pkNewGenData(pSeq->pkGetCurrentRecord());
    Fix(pSeq.get(), Sur(kOwn, 2));
    pSeq->pkGetCurrentRecord()->rstrNarrative() = "newer";
    const std::string strBytes = Written([&](JnFileDesc& file) {
        JnADStoreContext context(&file, m_pFunction, nullptr, nullptr, 0);
        context.WriteTree(pSeq.get());
    });
    std::unique_ptr<JnADBlock> pRead(ReadBack(strBytes));
    EXPECT_STREQ(pRead->pszGetNarrative(), "newer");
    EXPECT_EQ(pRead->pkGetCurrentRecord()->rsurLevel(), Sur(kOwn, 2));
    // Equal bytes show that both records came back in their order; the checks above look only at
    // the current one.
    EXPECT_EQ(Hex(Written([&](JnFileDesc& file) {
                  JnADStoreContext context(&file, m_pFunction, nullptr, nullptr, 0);
                  context.WriteTree(pRead.get());
              })),
              Hex(strBytes));
}
} // namespace
