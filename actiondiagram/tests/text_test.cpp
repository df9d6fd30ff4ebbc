// What statements show: keywords from the statement tables, the one-line texts, the parts of
// the display lines with their colours and change dates, the call's display name, the lines
// of a tree and the line's texts.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/funccall/jnadbind.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnmetatypes.h"
#include "winbase/utils/stock.h"

#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rytext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Line builds a single display line outside any tree, and Parts and Flat read it back in two ways:
// Parts keeps the pieces apart with their element numbers, Flat gives the joined text as one
// string. A wrong colour or a part left out of the texts therefore shows up in Parts, a wrong
// blank in Flat.
class TextTest : public ADTableTest {
protected:
    static std::string OneLine(JnADBlock* pBlock)
    {
        char sz[1024];
        // The std::string return value copies the text before sz goes out of scope, so the result
        // holds even if the returned pointer points into sz.
        return pBlock->pszGetStatementText(sz, sizeof sz);
    }
    // iSize is both the real buffer size and the size told to GetFlatText, so a test can pass 5 or
    // 1 to see the text cut. It must be at least 1, as an empty vector may give a null pointer.
    static std::string Flat(const JnADTextItem& line, int iSize = 1024, int fAll = 0)
    {
        std::vector<char> buffer(static_cast<size_t>(iSize));
        return line.GetFlatText(buffer.data(), iSize, fAll);
    }
    // The opening line of the block alone.
    static std::unique_ptr<JnADTextItem> Line(JnADBlock* pBlock, int fNarrative = 0, int fDates = 0, int fHighlight = 0)
    {
        // The last argument is 0 for an opening line; the instruction test below passes 1 to build
        // a closing line.
        auto pLine = std::make_unique<JnADTextItem>(nullptr, pBlock, 1, 0);
        // Parts stand in the line in the order they are added, so the date must come before
        // FormatLine and the narrative after it.
        if (fDates) pBlock->AddChangeDateText(pLine.get(), fHighlight);
        pBlock->FormatLine(pLine.get());
        if (fNarrative) pLine->AddPart(pBlock->pkMakePart(AD_STYLE_NARRATIVE, pBlock->pszGetNarrative()));
        return pLine;
    }
    // Text and element of each part, "text:element", with "-" after a part left out of the texts.
    static std::vector<std::string> Parts(const JnADTextItem& line)
    {
        std::vector<std::string> parts;
        for (const auto& p : line.rkGetParts())
            parts.push_back(std::string(p->pszGetText()) + ":" + std::to_string(p->eGetElement()) +
                            (p->rfInText() ? "" : "-"));
        return parts;
    }
    JnADFunctionCall* NewCall(JnADBlock* pParent = nullptr)
    {
        // The cast holds because BLK_FUNCTIONCALL makes a JnADFunctionCall. Without a parent the
        // caller owns the block and has to delete it.
        return static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, pParent));
    }
    // pObject is null for operators such as AD_ASSIGN or AD_DOT, whose text comes from their kind.
    // The new token is handed to the block's token list, and the tests do not delete it
    // themselves.
    JnADToken* AddToken(JnADBlock* pBlock, int iKind, JnObj* pObject)
    {
        auto* pToken = new JnADToken;
        pToken->SetTo(iKind, pObject, nullptr);
        pToken->SetOwner(m_pFunction, pBlock, nullptr);
        pBlock->pkGetTokens()->AddToTail(pToken);
        return pToken;
    }
};

TEST_F(TextTest, ACallShowsItsCalledFunctionAndTheBaseOneInBracketsOutsideTheFlatText)
{
    JnObj* pPrice = NewObj("Price Check", pk_TYPE_Function);
    JnObj* pQuick = NewObj("Quick Check", pk_TYPE_Function);
    struct Case {
        const char* pszCase;
        JnObj* pBase;
        JnObj* pCalled;
        const char* pszUnresolved;
        std::vector<std::string> parts;
        std::string strOneLine;
    };
    const Case cases[] = {
        {"the called function is the base", pPrice, pPrice, "", {"Call:0", "Price Check:1"}, "Call Price Check"},
        {"an override calls another",
         pPrice,
         pQuick,
         "",
         {"Call:0", "Quick Check:1", " [Price Check]:1-"},
         "Call Quick Check"},
        {"not loaded", nullptr, nullptr, "Old Check", {"Call:0", "???Old Check:1"}, "Call ???Old Check"},
        {"not checked yet", pPrice, nullptr, "", {"Call:0"}, "Call "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        std::unique_ptr<JnADFunctionCall> pCall(NewCall());
        pCall->SetBaseCalled(c.pBase);
        pCall->SetCalled(c.pCalled);
        // The unresolved name is kept in the call's current record, not in the block, hence the
        // cast to the call's own record type.
        static_cast<JnADGenFunctionCallData*>(pCall->pkGetCurrentRecord())->rstrUnresolved() = c.pszUnresolved;
        const auto pLine = Line(pCall.get());
        EXPECT_EQ(Parts(*pLine), c.parts);
        // The flat text ends in one blank after the last part, while the statement text has none
        // of its own. For the unchecked call the statement text is already "Call ", so it is
        // trimmed first to avoid expecting two blanks.
        EXPECT_EQ(Flat(*pLine), TrimBlanks(c.strOneLine) + " ");
        EXPECT_EQ(OneLine(pCall.get()), c.strOneLine);
        EXPECT_EQ(pCall->iGetLineShape(0), 1);
    }
}

TEST_F(TextTest, ACommentCountsItsLinesAndShowsItsKeywordWhenEmpty)
{
    std::unique_ptr<JnADComment> pComment(static_cast<JnADComment*>(NewBlock(BLK_COMMENT)));
    // An empty comment still has one part, its keyword, and that part carries element 2 where
    // other keywords here carry 0.
    EXPECT_EQ(Parts(*Line(pComment.get())), (std::vector<std::string>{"Comment:2"}));
    EXPECT_EQ(OneLine(pComment.get()), "Comment");
    // Even without text the comment counts as one line, so the count does not drop to zero.
    EXPECT_EQ(pComment->iGetLineCount(), 1);
    EXPECT_FALSE(pComment->fIsMultiLine());

    // Both "\n" and "\r\n" end a line, which gives three lines here. The statement text and the
    // display text keep these characters as they are; the flat text puts one blank for each
    // character, so "\r\n" becomes two blanks.
    pComment->fSetComment("one\ntwo\r\nthree");
    EXPECT_EQ(pComment->iGetLineCount(), 3);
    EXPECT_TRUE(pComment->fIsMultiLine());
    EXPECT_EQ(OneLine(pComment.get()), "Comment one\ntwo\r\nthree");
    // The flat text of the line turns the line ends into blanks.
    EXPECT_EQ(Flat(*Line(pComment.get())), "one two  three ");
    RyString strDisplay;
    pComment->GetDisplayText(strDisplay);
    EXPECT_STREQ(strDisplay, "Comment one\ntwo\r\nthree");
}

TEST_F(TextTest, PartsTakeTheColourOfTheBlocksStateAndChangeDatesAlwaysTheirOwn)
{
    JnObj* pAmount = NewObj("Amount", pk_TYPE_Field);
    // 400 days after the start of the epoch, in seconds, so the date cannot be taken for today's.
    const int32_t tLongAgo = 86400 * 400;
    struct Case {
        const char* pszCase;
        int fInherited;
        int fRem;
        int fValid;
        int32_t tChange;
        int fHighlight;
        std::vector<std::string> parts;
    };
    // The expected date is formatted by the same class as the real one, so the test does not
    // depend on how a long date looks.
    const std::string strOld = RyCTime(tLongAgo).GetLongDate();
    // Invalid gives element 6 and wins over inherited; commented out gives 3, or 11 when also
    // inherited. The date ignores these states: it has 35, or 36 when highlighted. A change time
    // of 0 still adds a date part, but with empty text, which is why the lists begin with ":35" or
    // ":36".
    const Case cases[] = {
        {"plain", 0, 0, 1, 0, 0, {":35", "Set:0", "<Amount>:1"}},
        {"invalid", 0, 0, 0, tLongAgo, 0, {strOld + ":35", "Set:6", "<Amount>:6"}},
        {"an old change highlighted", 0, 0, 1, tLongAgo, 1, {strOld + ":36", "Set:0", "<Amount>:1"}},
        {"commented out, no change date to match today", 0, 1, 1, 0, 1, {":36", "...:3", "Set:3", "<Amount>:3"}},
        {"inherited and commented out", 1, 1, 1, 0, 0, {":35", "...:11", "Set:11", "<Amount>:11"}},
        {"inherited and invalid", 1, 0, 0, 0, 0, {":35", "Set:6", "<Amount>:6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszCase);
        std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
        AddToken(pSet.get(), AD_OPERAND, pAmount);
        pSet->rfInherited() = c.fInherited;
        pSet->rfValid() = c.fValid;
        pSet->pkGetCurrentRecord()->rfRem() = c.fRem;
        pSet->pkGetCurrentRecord()->rtChange() = c.tChange;
        // The line is put together by hand instead of by Line because the "..." part has to go
        // between the date and the keyword.
        auto pLine = std::make_unique<JnADTextItem>(nullptr, pSet.get(), 1, 0);
        pSet->AddChangeDateText(pLine.get(), c.fHighlight);
        if (c.fRem) pLine->AddPart(pSet->pkMakePart(AD_STYLE_KEYWORD, "..."));
        pSet->FormatLine(pLine.get());
        EXPECT_EQ(Parts(*pLine), c.parts);
        // The colour is checked against the configured one for the part's own element, so the
        // elements listed above also settle the colours.
        for (const auto& pPart : pLine->rkGetParts())
            EXPECT_EQ(pPart->lGetColor(), lGetConfigColor(pPart->eGetElement()));
    }
    // Today's change is not highlighted.
    std::unique_ptr<JnADBlock> pToday(NewBlock(BLK_SEQUENCE));
    auto pLine = std::make_unique<JnADTextItem>(nullptr, pToday.get(), 1, 0);
    // A new block already carries today's date as its change. Highlighting is asked for with 1,
    // yet the part keeps the plain date style.
    pToday->AddChangeDateText(pLine.get(), 1);
    EXPECT_EQ(pLine->rkGetParts().front()->iGetStyle(), AD_STYLE_DATE);
    EXPECT_EQ(std::string(pLine->rkGetParts().front()->pszGetText()), RyCTime().GetLongDate());
}

TEST_F(TextTest, TheFunctionBlocksLineOpensWithMetaOnlyForAMetaFunction)
{
    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_FUNCTION));
    // The store is looked up before the line is formatted, and again below once the new triple is
    // in place, so that the second line does not rest on what was read earlier.
    pkRyGetVariableStore(m_pFunction)->LookUp(0);
    EXPECT_EQ(Parts(*Line(pRoot.get())), (std::vector<std::string>{"Function:0", "Order Entry:1"}));
    // The function block has a display line but an empty statement text.
    EXPECT_EQ(OneLine(pRoot.get()), "");

    // The triple typing the function as Meta is the one change between the two checks. It puts a
    // separate part in front, whose text "Meta " brings its own blank.
    ASSERT_TRUE(NewTrp(m_pFunction, pk_VERB_FncTypeSys, NewObj("Meta", pk_TYPE_System)));
    pkRyGetVariableStore(m_pFunction)->LookUp(0);
    EXPECT_EQ(Parts(*Line(pRoot.get())), (std::vector<std::string>{"Meta :0", "Function:0", "Order Entry:1"}));
}

TEST_F(TextTest, TheLineTextsTakeTheirPartsAndTheFlatTextFitsItsBuffer)
{
    std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
    AddToken(pSet.get(), AD_OPERAND, NewObj("Total", pk_TYPE_Field));
    AddToken(pSet.get(), AD_ASSIGN, nullptr);
    AddToken(pSet.get(), AD_OPERAND, NewObj("2", pk_TYPE_Number));
    // The tab shows the difference between the texts: the annotation text keeps it, the flat text
    // turns it into a blank.
    pSet->SetNarrative("Sum\tup");
    // A new block would carry today's date; 0 leaves the date part empty so that the expected
    // texts are fixed.
    pSet->pkGetCurrentRecord()->rtChange() = 0;
    const auto pLine = Line(pSet.get(), 1, 1);
    char sz[64];
    EXPECT_STREQ(pLine->GetKeywordText(sz, sizeof sz), "Set");
    // The statement part is the tokens joined without the keyword: the field in angle brackets,
    // the number bare.
    EXPECT_STREQ(pLine->GetStatementPartText(sz, sizeof sz), "<Total> = 2");
    EXPECT_STREQ(pLine->GetAnnotationText(sz, sizeof sz), "Sum\tup");
    // The change date part is empty here; with the all flag it still adds its blank.
    EXPECT_EQ(Flat(*pLine), "Set <Total> = 2 Sum up ");
    EXPECT_EQ(Flat(*pLine, 64, 1), " Set <Total> = 2 Sum up ");
    // The size includes the closing zero: 5 leaves room for the four characters of "Set ", 1
    // leaves none, and 3 below cuts the keyword to "Se".
    EXPECT_EQ(Flat(*pLine, 5), "Set ");
    EXPECT_EQ(Flat(*pLine, 1), "");
    EXPECT_STREQ(pLine->GetKeywordText(sz, 3), "Se");
}

TEST_F(TextTest, DisplayLinesFollowTheTreeWithClosingLinesAndSkipHiddenAndDeletedBlocks)
{
    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_FUNCTION));
    JnADBlock* pSeq = NewBlock(BLK_SEQUENCE, pRoot.get());
    JnADBlock* pSet = NewBlock(BLK_ASSIGNMENT, pSeq);
    JnADBlock* pHidden = NewBlock(BLK_CASE, pRoot.get());
    // Hiding the case removes its own two lines but not its child, which moves up to the depth the
    // case would have had.
    pHidden->rfHidden() = 1;
    JnADBlock* pWhen = NewBlock(BLK_CONDITION, pHidden);
    NewBlock(BLK_COMMENT, pRoot.get())->pkGetCurrentRecord()->rfDeleted() = 1;
    JnADBlock* pCollapsed = NewBlock(BLK_SEQUENCE, pRoot.get());
    NewBlock(BLK_COMMENT, pCollapsed);
    // The collapsed sequence keeps its opening line, but neither its comment nor a closing line is
    // shown.
    pCollapsed->SetCollapsed(1);

    JnADTextItemList lines;
    int iDepth = 0;
    // iDepth is passed by reference and must be back at its starting value once the whole tree is
    // walked.
    pRoot->BuildDisplayLines(0, 0, 0, iDepth, nullptr, lines);
    EXPECT_EQ(iDepth, 0);
    struct Expected {
        JnADBlock* pBlock;
        int iDepth;
        int fClosing;
        std::string strFlat;
    };
    // Opening and closing lines of a block share its depth, and a closing line's flat text is two
    // blanks. The When stands at depth 2, not 3, because the hidden case adds no level. The
    // assignment has no closing line, and the deleted comment has no entry.
    const std::vector<Expected> expected = {
        {pRoot.get(), 1, 0, "Function Order Entry "},
        {pSeq, 2, 0, "Seq "},
        {pSet, 3, 0, "Set "},
        {pSeq, 2, 1, "  "},
        {pWhen, 2, 0, "When "},
        {pWhen, 2, 1, "  "},
        {pCollapsed, 2, 0, "Seq "},
        {pRoot.get(), 1, 1, "  "},
    };
    // This must stop the test on a mismatch, since the loop uses the line index to read the
    // expected list.
    ASSERT_EQ(lines.iGetLength(), static_cast<int>(expected.size()));
    for (int i = 0; i < lines.iGetLength(); ++i) {
        SCOPED_TRACE(i);
        const JnADTextItem* pLine = lines.pkGet(i);
        EXPECT_EQ(pLine->pkGetBlock(), expected[static_cast<size_t>(i)].pBlock);
        EXPECT_EQ(pLine->iGetDepth(), expected[static_cast<size_t>(i)].iDepth);
        EXPECT_EQ(pLine->fIsClosing(), expected[static_cast<size_t>(i)].fClosing);
        EXPECT_EQ(Flat(*pLine), expected[static_cast<size_t>(i)].strFlat);
    }
    // The hidden case's branch hangs under the function's line, as does the closing line.
    const JnADTextItem* pTop = lines.pkGet(0);
    std::vector<const JnADTextItem*> children(pTop->rkGetChildLines().begin(), pTop->rkGetChildLines().end());
    EXPECT_EQ(children, (std::vector<const JnADTextItem*>{lines.pkGet(1), lines.pkGet(3), lines.pkGet(4),
                                                          lines.pkGet(5), lines.pkGet(6)}));
    EXPECT_TRUE(lines.pkGet(6)->fIsLastChildLine());
    EXPECT_FALSE(lines.pkGet(4)->fIsLastChildLine());
    EXPECT_EQ(lines.pkGet(4)->pkGetParent(), pTop);
    EXPECT_TRUE(pCollapsed->fShowsCollapsed());
    // With argument 1 the shapes follow what is shown: 1 for the collapsed block's single line, 2
    // for an opening and a closing line, 4 for the hidden case. With argument 0 the hidden case
    // answers 2, as if it were not hidden.
    EXPECT_EQ(pCollapsed->iGetLineShape(1), 1);
    EXPECT_EQ(pSeq->iGetLineShape(1), 2);
    EXPECT_EQ(pHidden->iGetLineShape(1), 4);
    EXPECT_EQ(pHidden->iGetLineShape(0), 2);
}

TEST_F(TextTest, AnInheritedEditPointBelowItsPrePointLeavesTheNameToOneOfThem)
{
    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_FUNCTION));
    // Collapsed points show no closing line, so that the next point follows them directly.
    auto fnPoint = [&](int eKind, int fCollapsed) {
        auto* pPoint = static_cast<JnADExitPoint*>(
            JnADBlock::pkNewBlock(eKind, 1, pRoot.get(), m_pFunction, nullptr, 1, m_pFunction));
        pRoot->AddChild(pPoint);
        // Name, origin function and origin number are the same for all three points, which ties
        // them together as parts of one point.
        pPoint->rstrName() = "Totals";
        pPoint->rpobjOriginFunction() = m_pFunction;
        pPoint->rsurOrigin() = 7;
        pPoint->rfCollapsed() = fCollapsed;
        return pPoint;
    };
    fnPoint(BLK_PREPOINT, 1);
    fnPoint(BLK_EXITPOINT, 1);
    fnPoint(BLK_POSTPOINT, 0);
    JnADTextItemList lines;
    int iDepth = 0;
    pRoot->BuildDisplayLines(0, 0, 0, iDepth, nullptr, lines);
    // Six lines: the function, the pre point, the edit point, the post point with its closing
    // line, and the function's closing line. The two collapsed points add one line apiece.
    ASSERT_EQ(lines.iGetLength(), 6);
    // The point's name was set on all three blocks, but the pre and post lines show a blank where
    // it would stand, and the edit point in the middle shows it.
    EXPECT_EQ(Flat(*lines.pkGet(1)), "Pre Point  ");
    EXPECT_EQ(Flat(*lines.pkGet(2)), "Edit Point Totals ");
    EXPECT_EQ(Flat(*lines.pkGet(3)), "Post Point  ");
}

TEST_F(TextTest, AnInstructionShowsItsOperationAndAClosingLineWhenItHasABodyOrIsCallLike)
{
    struct Case {
        int iCode;
        std::string strLine;
        int iShape;
        int fClosing;
    };
    // fClosing is the number of parts FormatEndLine is expected to add. Break is a single line
    // with shape 1 and adds none; the others have shape 2 and add one.
    const Case cases[] = {
        {1605, "API Call Beep ", 2, 1},
        {2524, "If New Page ", 2, 1},
        {1502, "Break ", 1, 0},
        // A code without an operation shows the instruction's keyword, and has a body as the
        // statement table answers for it.
        {9999, "Operation ", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iCode);
        std::unique_ptr<JnADBlock> pInstruction(NewBlock(BLK_INSTRUCTION));
        JnADOperation* pOperation = pInstruction->pkGetOperation(1, 0);
        pOperation->SetCode(c.iCode);
        // The API call's line shows its parameter after the operation's text, so "Beep" has to be
        // added before the line is formatted.
        if (c.iCode == 1605) {
            auto* pParameter = new JnADParameter;
            pParameter->SetBlockReference("Beep", nullptr, 0);
            pOperation->AddParameter(pParameter);
        }
        EXPECT_EQ(Flat(*Line(pInstruction.get())), c.strLine);
        EXPECT_EQ(OneLine(pInstruction.get()), TrimBlanks(c.strLine));
        EXPECT_EQ(pInstruction->iGetLineShape(0), c.iShape);
        // FormatEndLine fills an item that the caller has built as a closing line, here without a
        // parent line.
        JnADTextItem end(nullptr, pInstruction.get(), 1, 1);
        pInstruction->FormatEndLine(&end);
        EXPECT_EQ(end.rkGetParts().size(), static_cast<size_t>(c.fClosing));
    }
}

} // namespace

// Tokens join with a blank between them, but none around a dot, before a comma or inside
// parentheses; a name after a dot that its owner before the dot scopes drops that owner.
TEST_F(TextTest, TokensJoinWithBlanksButNoneAroundADotBeforeACommaOrInsideParentheses)
{
    JnObj* pA = NewObj("Address", pk_TYPE_Field);
    // Street is created with Address as its owner, so without the dot rule its name would repeat
    // the owner after the dot.
    JnObj* pB = NewObj("Street", pk_TYPE_Field, pA);
    JnObj* pX = NewObj("Total", pk_TYPE_Field);
    JnObj* pY = NewObj("Rate", pk_TYPE_Field);
    struct Case {
        const char* pszName;
        std::vector<std::pair<int, JnObj*>> tokens;
        const char* pszText;
    } cases[] = {
        {"a dot", {{AD_OPERAND, pA}, {AD_DOT, nullptr}, {AD_OPERAND, pB}}, "<Address>.<Street>"},
        {"a comma", {{AD_OPERAND, pX}, {AD_SUBSCRIPT, nullptr}, {AD_OPERAND, pY}}, "<Total>, <Rate>"},
        {"parentheses",
         {{AD_LPAREN, nullptr}, {AD_OPERAND, pX}, {AD_PLUS, nullptr}, {AD_OPERAND, pY}, {AD_RPAREN, nullptr}},
         "(<Total> + <Rate>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::unique_ptr<JnADBlock> pSet(NewBlock(BLK_ASSIGNMENT));
        // Operators come with a null object and get their text from their kind; AD_SUBSCRIPT is
        // the one that prints as the comma.
        for (const auto& [iKind, pObject] : c.tokens) AddToken(pSet.get(), iKind, pObject);
        // One character more than the longest expression text, for the closing zero.
        std::vector<char> buffer(static_cast<size_t>(kADExpressionTextLen) + 1);
        EXPECT_STREQ(pszTokensToText(1, buffer.data(), *pSet->pkGetTokens()), c.pszText);
    }
}
