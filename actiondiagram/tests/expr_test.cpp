// Expression analysis: the result tree, the operators each statement allows, the syntax
// errors, the type rules of comparisons with states, and the bounds of the stacks.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/assign/jnadlex.h"

#include "resources/ids/adcheck.h"
#include "resources/ids/adparse.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
// The underlying type is int, so these kinds can stand beside the AD_ constants and the negative
// placeholders in the int lists of the tests.
enum : int {
    kOr = 211,
    kAnd = 210,
    kPlus = 203,
    kMinus = 204,
    kLess = 213,
    kLessEqual = 214,
    kEqual = 215,
    kNotEqual = 216,
    kGreaterEqual = 217,
    kGreater = 219,
    kDecompose = 221,
    kSubscript = 222
};
}

class ExprTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        // The system types must exist before pkFindTableSystem is asked for "Character" further
        // down, and the tests look up the others in the same way.
        for (const char* pszType :
             {"Character", "Numeric", "Object", "Variant", "Boolean", "Date", "Time", "Timestamp"})
            NewObj(pszType, pk_TYPE_System);
        m_table.LoadOperators(Table("ryops.tab"));
        m_table.LoadOperatorTypes(Table("ryotb.tab"));
        m_table.LoadTokens(Table("rytok.tab"));
        m_pCharacter = JnADTable::pkFindTableSystem("Character");
        m_pStatement.reset(NewBlock(BLK_SEQUENCE));
        // Cleared last, so that whatever the setup reported does not count in tests that expect an
        // exact list of messages.
        cb().messages.clear();
    }
    // The tokens go before the statement because each was given m_pStatement as its owner.
    void TearDown() override
    {
        m_tokens.FlushData();
        m_pStatement.reset();
        ADTest::TearDown();
    }
    JnFileDesc& Table(const char* pszFile)
    {
        // Opened in binary mode so that the table's bytes arrive unchanged on every platform.
        std::ifstream in(std::string(TARN_TABLES_DIR) + "/" + pszFile, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return ReadFrom(bytes.str());
    }
    // A character field, its reference complete.
    JnObj* Field(const char* pszName)
    {
        JnObj* pField = NewObj(pszName, pk_TYPE_Field);
        NewTrp(pField, pk_VERB_FldTypeSys, m_pCharacter);
        return pField;
    }
    // The token leaves its unique_ptr and belongs to m_tokens from then on. The returned pointer
    // is valid until the next FlushData, and tests use it to see what the analysis did to the
    // token.
    JnADToken* Add(int iKind, JnObj* pObject = nullptr)
    {
        JnADToken* p = NewToken(iKind, pObject).release();
        // Only fields are marked as complete references. States and operators keep what NewToken
        // gave them, and a test that needs an incomplete field clears the mark itself.
        if (pObject && pObject->pkGetObjType() == pk_TYPE_Field) p->rfCompleteRef() = 1;
        p->SetOwner(m_pFunction, m_pStatement.get(), nullptr);
        m_tokens.AddToTail(p);
        return p;
    }
    // The analysis gets the address of m_tokens and works on that very list, so it can change
    // tokens in place. Messages go to the callbacks and remain there after the result is
    // destroyed.
    std::unique_ptr<JnADLex> Analyse(BlockType eKind)
    {
        return std::make_unique<JnADLex>(m_pStatement.get(), m_pFunction, &m_tokens, eKind);
    }
    // Goes one level down only and keeps the order of the children; deeper nodes are not visited.
    static std::vector<JnADToken*> Children(JnADExprNode* pNode)
    {
        std::vector<JnADToken*> tokens;
        for (JnADExprNode* p : pNode->rkGetChildren()) tokens.push_back(p->pkGetToken());
        return tokens;
    }

    JnObj* m_pCharacter = nullptr;
    std::unique_ptr<JnADBlock> m_pStatement;
    JnContainer<JnADToken> m_tokens;
};

TEST_F(ExprTest, AnAssignmentHasItsLeftOperandAsRootAndTheThreePartsAsChildren)
{
    // B is an A: the two are in the same domain.
    JnObj* pA = Field("A");
    JnObj* pB = Field("B");
    NewTrp(pB, pk_VERB_FldIsFld, pA);
    JnADToken* pLeft = Add(AD_OPERAND, pA);
    JnADToken* pAssign = Add(AD_ASSIGN);
    JnADToken* pRight = Add(AD_OPERAND, pB);
    {
        // The analysis lives in a scope of its own so that its nodes are destroyed before the loop
        // below looks at the tokens, which outlive them in m_tokens.
        auto pLex = Analyse(BLK_ASSIGNMENT);
        ASSERT_TRUE(pLex->fIsOk()) << cb().messages.size();
        ASSERT_TRUE(pLex->pkGetRoot());
        EXPECT_EQ(pLex->pkGetRoot()->pkGetToken(), pLeft);
        // The left operand's token appears twice, in the root and in the root's first child. That
        // child is a separate node without children of its own.
        EXPECT_EQ(Children(pLex->pkGetRoot()), (std::vector<JnADToken*>{pLeft, pAssign, pRight}));
        EXPECT_TRUE(pLex->pkGetRoot()->rkGetChildren().PeekHead()->rkGetChildren().iGetLength() == 0);
    }
    for (JnADToken* p : m_tokens) EXPECT_EQ(p->rpExprNode(), nullptr) << "the nodes unlink their tokens";
    EXPECT_TRUE(cb().messages.empty());
}

// The instruction accepts a lone operand, which becomes the root. The same token alone in a
// condition or a set fails, as the table of malformed expressions shows.
TEST_F(ExprTest, ASingleOperandIsAnExpressionOnlyWhereNoOperatorIsRequired)
{
    JnADToken* pOnly = Add(AD_OPERAND, Field("A"));
    auto pLex = Analyse(BLK_INSTRUCTION);
    EXPECT_TRUE(pLex->fIsOk());
    ASSERT_TRUE(pLex->pkGetRoot());
    EXPECT_EQ(pLex->pkGetRoot()->pkGetToken(), pOnly);
}

TEST_F(ExprTest, NotAppliesToAComparisonButNotToAField)
{
    JnObj* pA = Field("A");
    // Both spellings are accepted. Without parentheses, NOT still applies to the whole comparison,
    // because the comparison binds more tightly, with precedence 3 against 2 for NOT.
    for (int fParenthesised : {1, 0}) {
        m_tokens.FlushData();
        Add(AD_NOT);
        if (fParenthesised) Add(AD_LPAREN);
        Add(AD_OPERAND, pA);
        Add(kEqual);
        Add(AD_OPERAND, pA);
        if (fParenthesised) Add(AD_RPAREN);
        auto pLex = Analyse(BLK_CONDITION);
        EXPECT_TRUE(pLex->fIsOk()) << fParenthesised;
        ASSERT_TRUE(pLex->pkGetRoot());
        // The root is neither field nor operator but a type token, which stands for the result of
        // the comparison.
        EXPECT_EQ(pLex->pkGetRoot()->pkGetToken()->iGetKind(), AD_TYPE) << "the Boolean of the comparison";
    }
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(ExprTest, EqualsAgainstAStateBecomesIsInAConditionAndIsRefusedInASet)
{
    JnObj* pA = Field("A");
    JnObj* pOpen = NewObj("Open", pk_TYPE_State, pA);
    for (BlockType eKind : {BLK_CONDITION, BLK_ASSIGNMENT}) {
        m_tokens.FlushData();
        cb().messages.clear();
        Add(AD_OPERAND, pA);
        // Each statement gets the equals sign it allows, so the condition is not refused for its
        // operator but reaches the rule about states. The same holds for the set.
        JnADToken* pOperator = Add(eKind == BLK_ASSIGNMENT ? int(AD_ASSIGN) : int(kEqual));
        Add(AD_OPERAND, pOpen);
        auto pLex = Analyse(eKind);
        if (eKind == BLK_CONDITION) {
            EXPECT_TRUE(pLex->fIsOk());
            // The pointer was taken when the token was added, so seeing the new kind through it
            // proves that the token itself was rewritten and not a copy.
            EXPECT_EQ(pOperator->iGetKind(), AD_IS) << "changed in the token list";
            EXPECT_TRUE(cb().messages.empty());
        } else {
            EXPECT_FALSE(pLex->fIsOk());
            EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgParseIsForState});
        }
    }
}

// IS and IS NOT written as such compare a field with a state of a field of its type, of
// every type; against a field they are refused.
TEST_F(ExprTest, IsAndIsNotCompareAFieldWithItsStateWhateverItsType)
{
    for (const char* pszSystem : {"Numeric", "Character", "Boolean", "Object", "Variant"}) {
        // The type's name is part of the field's name, which keeps the five fields distinct while
        // each has its own state called "Open".
        JnObj* pField = NewObj((std::string("Status") + pszSystem).c_str(), pk_TYPE_Field);
        NewTrp(pField, pk_VERB_FldTypeSys, JnADTable::pkFindTableSystem(pszSystem));
        JnObj* pOpen = NewObj("Open", pk_TYPE_State, pField);
        for (int iOperator : {int(AD_IS), int(AD_ISNOT)}) {
            SCOPED_TRACE(std::string(pszSystem) + " " + std::to_string(iOperator));
            m_tokens.FlushData();
            cb().messages.clear();
            Add(AD_OPERAND, pField);
            JnADToken* pOperator = Add(iOperator);
            Add(AD_OPERAND, pOpen);
            auto pLex = Analyse(BLK_CONDITION);
            EXPECT_TRUE(pLex->fIsOk());
            // An operator written as IS or IS NOT must come through unchanged, unlike the equals
            // sign, which the analysis rewrites.
            EXPECT_EQ(pOperator->iGetKind(), iOperator);
            EXPECT_TRUE(cb().messages.empty());
        }
    }
    m_tokens.FlushData();
    cb().messages.clear();
    Add(AD_OPERAND, Field("Left"));
    Add(AD_IS);
    Add(AD_OPERAND, Field("Right"));
    // The result is a temporary and is gone after this line; the message checked next is held by
    // the callbacks.
    EXPECT_FALSE(Analyse(BLK_CONDITION)->fIsOk());
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgParseIsForState});
}

// Each expression fails with exactly its one message.
TEST_F(ExprTest, MalformedExpressionsReportOneMessageAndFail)
{
    JnObj* pA = Field("A");
    // No triple ties B to A, in contrast to the assignment test. The case of two domains depends
    // on that.
    JnObj* pB = Field("B");
    // The negative values are placeholders for operands and cannot collide with a token kind,
    // since the kinds listed here are positive.
    constexpr int A = -1, B = -2;
    struct Case {
        const char* pszName;
        BlockType eKind;
        std::vector<int> kinds;
        int iMessage;
    };
    const std::vector<Case> cases = {
        {"a condition without comparison", BLK_CONDITION, {A}, kMsgNoComparison},
        {"a while without comparison", BLK_WHILE, {A, kPlus, A}, kMsgNoComparison},
        {"a set without assignment", BLK_ASSIGNMENT, {A}, kMsgNoAssignment},
        {"an extra left parenthesis",
         BLK_CONDITION,
         {AD_LPAREN, AD_LPAREN, A, kEqual, A, AD_RPAREN},
         kMsgUnbalancedParentheses},
        {"an extra right parenthesis",
         BLK_CONDITION,
         {AD_LPAREN, A, kEqual, A, AD_RPAREN, AD_RPAREN},
         kMsgDoubleOperator},
        {"not on a field", BLK_INSTRUCTION, {AD_NOT, A}, kMsgUnbalancedExpression},
        {"two operands in a row", BLK_ASSIGNMENT, {A, AD_ASSIGN, A, A}, kMsgDoubleOperand},
        {"two operators in a row", BLK_ASSIGNMENT, {A, AD_ASSIGN, kPlus, A}, kMsgUnbalancedExpression},
        {"an operator without its left operand", BLK_INSTRUCTION, {kPlus, A, AD_RPAREN}, kMsgDoubleOperator},
        {"a comparison in a set", BLK_ASSIGNMENT, {A, AD_ASSIGN, A, kAnd, A}, kMsgOperatorNotAllowed},
        {"an assignment in a condition", BLK_CONDITION, {A, AD_ASSIGN, A}, kMsgOperatorNotAllowed},
        {"a kind that is no operator", BLK_INSTRUCTION, {A, 300, A}, kMsgPrecedenceError},
        {"fields of two domains", BLK_ASSIGNMENT, {A, AD_ASSIGN, B}, kMsgNotSameDomain},
        {"a subscript of a field that is no array", BLK_INSTRUCTION, {A, kSubscript, B}, kMsgSubscriptNotArray},
        {"a product of text fields, which the operator table has no type for",
         BLK_ASSIGNMENT,
         {A, AD_ASSIGN, A, AD_TIMES, A},
         kMsgBasicOperationInvalid},
    };
    for (const Case& c : cases) {
        m_tokens.FlushData();
        cb().messages.clear();
        // A negative entry becomes an operand and takes its field from the placeholder; any other
        // entry is a kind added without an object. So {A, kPlus, A} gives the operand A, the plus
        // and the operand A again.
        for (int iKind : c.kinds) Add(iKind < 0 ? int(AD_OPERAND) : iKind, iKind == A ? pA : iKind == B ? pB : nullptr);
        auto pLex = Analyse(c.eKind);
        EXPECT_FALSE(pLex->fIsOk()) << c.pszName;
        // The whole list is compared, so a second message caused by the first would also fail the
        // case.
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{c.iMessage}) << c.pszName;
    }
}

// The operator table's rows of dates, times and timestamps: each sets from, compares with and
// differs from its own kind, and moves by a number; any other pairing is no basic operation.
TEST_F(ExprTest, DatesTimesAndTimestampsTakeTheirOwnKindAndANumber)
{
    auto typed = [&](const std::string& strName, const char* pszSystem) {
        JnObj* pField = NewObj(strName.c_str(), pk_TYPE_Field);
        NewTrp(pField, pk_VERB_FldTypeSys, JnADTable::pkFindTableSystem(pszSystem));
        return pField;
    };
    JnObj* pCount = typed("Days", "Numeric");
    JnObj* pText = Field("Text");
    // Each placeholder is also an index: -kind - 1 picks the field from apOperands, so N = -3
    // gives entry 2, the numeric field. A change to one order needs the same change to the other.
    constexpr int L = -1, R = -2, N = -3, C = -4, O = -5;
    struct Case {
        const char* pszName;
        BlockType eKind;
        std::vector<int> kinds;
        int iMessage; // 0: valid
    };
    // Of the 21 cases 11 are valid and 10 are not. Each runs for all three kinds, which makes 63
    // analyses. The order of the operands counts: a date plus a number is valid, a number plus a
    // date is not.
    const std::vector<Case> cases = {
        {"set from its own kind", BLK_ASSIGNMENT, {L, AD_ASSIGN, R}, 0},
        {"equal", BLK_CONDITION, {L, kEqual, R}, 0},
        {"not equal", BLK_CONDITION, {L, kNotEqual, R}, 0},
        {"less than", BLK_CONDITION, {L, kLess, R}, 0},
        {"less or equal", BLK_CONDITION, {L, kLessEqual, R}, 0},
        {"greater or equal", BLK_CONDITION, {L, kGreaterEqual, R}, 0},
        {"greater than", BLK_CONDITION, {L, kGreater, R}, 0},
        {"a number added", BLK_ASSIGNMENT, {L, AD_ASSIGN, R, kPlus, N}, 0},
        {"a number taken", BLK_ASSIGNMENT, {L, AD_ASSIGN, R, kMinus, N}, 0},
        {"the difference of two is a number", BLK_ASSIGNMENT, {N, AD_ASSIGN, L, kMinus, R}, 0},
        {"a moved one compared", BLK_CONDITION, {L, kLess, R, kPlus, N}, 0},
        {"compared with a number", BLK_CONDITION, {L, kEqual, N}, kMsgBasicOperationInvalid},
        {"compared with a text", BLK_CONDITION, {L, kGreater, C}, kMsgBasicOperationInvalid},
        {"set from a number", BLK_ASSIGNMENT, {L, AD_ASSIGN, N}, kMsgBasicOperationInvalid},
        {"set from a text", BLK_ASSIGNMENT, {L, AD_ASSIGN, C}, kMsgBasicOperationInvalid},
        {"set from another kind", BLK_ASSIGNMENT, {L, AD_ASSIGN, O}, kMsgBasicOperationInvalid},
        {"compared with another kind", BLK_CONDITION, {L, kLess, O}, kMsgBasicOperationInvalid},
        {"two added", BLK_ASSIGNMENT, {L, AD_ASSIGN, L, kPlus, R}, kMsgBasicOperationInvalid},
        {"a number the left operand of a sum", BLK_ASSIGNMENT, {L, AD_ASSIGN, N, kPlus, R}, kMsgBasicOperationInvalid},
        {"multiplied", BLK_ASSIGNMENT, {L, AD_ASSIGN, R, AD_TIMES, N}, kMsgBasicOperationInvalid},
        {"the difference set into the kind", BLK_ASSIGNMENT, {L, AD_ASSIGN, L, kMinus, R}, kMsgBasicOperationInvalid},
    };
    const char* const kinds[] = {"Date", "Time", "Timestamp"};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        JnObj* pLeft = typed(std::string("Left ") + kinds[i], kinds[i]);
        JnObj* pRight = typed(std::string("Right ") + kinds[i], kinds[i]);
        // This puts both fields in one domain, so a valid case is not refused with the message
        // about different domains.
        NewTrp(pRight, pk_VERB_FldIsFld, pLeft);
        // The other kind is the next in the list, with the last wrapping round to the first: Date
        // meets Time, Time meets Timestamp and Timestamp meets Date.
        JnObj* pOther = typed(std::string("Other ") + kinds[i], kinds[(i + 1) % std::size(kinds)]);
        // The field of another kind is tied to the same domain on purpose. Its cases must then
        // fail on the types, with the message for an invalid operation, and not on the domain.
        NewTrp(pOther, pk_VERB_FldIsFld, pLeft);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kinds[i]) + ": " + c.pszName);
            m_tokens.FlushData();
            cb().messages.clear();
            for (int iKind : c.kinds) {
                JnObj* const apOperands[] = {pLeft, pRight, pCount, pText, pOther};
                Add(iKind < 0 ? int(AD_OPERAND) : iKind, iKind < 0 ? apOperands[-iKind - 1] : nullptr);
            }
            auto pLex = Analyse(c.eKind);
            EXPECT_EQ(pLex->fIsOk(), c.iMessage == 0);
            EXPECT_EQ(cb().MessageIds(), c.iMessage ? std::vector<int>{c.iMessage} : std::vector<int>{});
        }
    }
}

TEST_F(ExprTest, ADecompositionReachesAnIncludedFieldAndCompletesItsReference)
{
    JnObj* pOrder = Field("Order");
    JnObj* pNumber = Field("Number");
    NewTrp(pOrder, pk_VERB_FldIncludesFld, pNumber);
    // The second round swaps the operands, so the included field stands on the left. The inclusion
    // counts in one direction only, and that round must fail.
    for (int fIncluded : {1, 0}) {
        m_tokens.FlushData();
        cb().messages.clear();
        Add(AD_OPERAND, fIncluded ? pOrder : pNumber);
        Add(kDecompose);
        JnADToken* pPart = Add(AD_OPERAND, fIncluded ? pNumber : pOrder);
        // Add has marked the field as complete, so the mark is taken away first. Otherwise the
        // check below could not tell whether the analysis had set it.
        pPart->rfCompleteRef() = 0;
        auto pLex = Analyse(BLK_INSTRUCTION);
        EXPECT_EQ(pLex->fIsOk(), fIncluded);
        EXPECT_EQ(pPart->rfCompleteRef(), fIncluded);
        if (fIncluded) {
            ASSERT_TRUE(pLex->pkGetRoot());
            // The result of a decomposition is the part reached and not the field it was reached
            // through.
            EXPECT_EQ(pLex->pkGetRoot()->pkGetToken(), pPart);
        } else {
            EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgDecompositionInvalid});
        }
    }
}

TEST_F(ExprTest, TheStacksHoldAHundredEntries)
{
    JnObj* pA = Field("A");
    // Left parentheses stop every reduction, so each operand and each NOT stays stacked.
    struct Case {
        const char* pszName;
        int iOperator;
        int fOperands;
    };
    for (const Case& c : {Case{"the 101st operand", AD_LPAREN, 1}, Case{"the 101st operator", AD_NOT, 0}}) {
        // 100 entries just fit and the next one overflows, so the two counts check the limit from
        // both sides.
        for (int iCount : {100, 101}) {
            m_tokens.FlushData();
            cb().messages.clear();
            for (int i = 0; i < iCount; ++i) {
                // The parenthesis goes between operands and not before the first. With 101
                // operands there are only 100 parentheses, so the operators stay within their
                // limit and the overflow comes from the operands.
                if (c.fOperands && i) Add(c.iOperator);
                Add(c.fOperands ? AD_OPERAND : c.iOperator, c.fOperands ? pA : nullptr);
            }
            auto pLex = Analyse(BLK_INSTRUCTION);
            EXPECT_EQ(cb().HasMessage(kMsgStackOverflow), iCount == 101) << c.pszName << " " << iCount;
            // fIsOk cannot show the limit here, because the parentheses stay open or the NOTs have
            // no operand in both counts. Only the overflow message tells 100 from 101.
            EXPECT_FALSE(pLex->fIsOk()) << "an unfinished expression either way";
        }
    }
}

TEST_F(ExprTest, PrecedenceOfTheOperatorsAndOfWhatIsNone)
{
    struct Case {
        int iKind;
        int iPrecedence;
    };
    // A higher number binds more tightly: plus at 5 comes before a comparison at 3, which comes
    // before AND at 2 and OR at 1, with assignment last at 0.
    const std::vector<Case> cases = {{AD_ASSIGN, 0}, {kOr, 1},      {kAnd, 2},      {AD_NOT, 2},
                                     {kNotEqual, 3}, {AD_ISNOT, 3}, {kPlus, 5},     {AD_RPAREN, 6},
                                     {229, 7},       {222, 8},      {AD_LPAREN, 9}, {AD_TYPE, -1}};
    for (const Case& c : cases) {
        // The token is not added to m_tokens, as the precedence depends on the token alone; the
        // unique_ptr frees it at the end of each round.
        auto p = NewToken(c.iKind);
        EXPECT_EQ(iGetPrecedence(p.get()), c.iPrecedence) << c.iKind;
    }
    EXPECT_TRUE(cb().messages.empty()) << "a type token has none without a message";
    // Null is a valid argument and gives -1, the same answer as for a token without precedence.
    EXPECT_EQ(iGetPrecedence(nullptr), -1);
    // These kinds give -1 like the type token but also report an error, so a caller that sees only
    // the -1 cannot tell the two situations apart.
    for (int iKind : {218, 226, 227, 232, 300}) {
        cb().messages.clear();
        auto p = NewToken(iKind);
        EXPECT_EQ(iGetPrecedence(p.get()), -1);
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgPrecedenceError}) << iKind;
    }
}
