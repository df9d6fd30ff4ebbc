// The statement parser's front end: words and their lattice, the recognisers, the syntax walk
// with its reports, the semantic actions into parse items, the item checks, the highlighting
// of faulty words and items, and every census form parsed on the census's fixture model.
#include "actiondiagram/actdiag/jnadtextitem.h"
#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/block/jnadgendata.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/parse/jnadcandidate.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/parse/ryadword.h"
#include "actiondiagram/parse/ryadparse.h"
#include "actiondiagram/parse/ryadprogress.h"
#include "actiondiagram/store/jnadsaverequest.h"
#include "actiondiagram/tests/adfixture.h"
#include "actiondiagram/tests/parsefixture.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnknowntypes.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/adentry.h"
#include "resources/ids/adparse.h"
#include "resources/ids/ui/actiondiagram.h"
#include "resources/ids/winbase-dialogs.h"
#include "testsupport/scriptedui.h"
#include "winbase/error/errreport.h"
#include "winbase/error/errstore.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytext.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

TEST_F(ParseTest, AnEmptyTextIsOneEndWordAndATextStatementOneTextWord)
{
    Parse& empty = Run("Break", "");
    ASSERT_NE(empty.pRoot()->pChild(), nullptr);
    EXPECT_EQ(empty.pRoot()->pChild()->pWord()->iType, W::AD_NONE);
    EXPECT_EQ(empty.pRoot()->pChild()->pNext(), nullptr);
    EXPECT_TRUE(empty.fAccepted);

    for (const char* psz : {"Check the totals", "  a, b <c> = (d)  ", "Amount = 1"}) {
        Parse& comment = Run("Comment", psz);
        const RyADWordNode* pText = comment.pRoot()->pChild();
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(pText->pWord()->iType, W::AD_TEXTSTRING) << psz;
        EXPECT_EQ(pText->pNext(), nullptr);
        EXPECT_EQ(TrimBlanks(pText->pWord()->strText.c_str()), TrimBlanks(psz)) << "as typed";
        ASSERT_TRUE(comment.fAccepted) << psz;
        ASSERT_EQ(comment.paths.size(), 1u);
        EXPECT_EQ(comment.paths[0]->rItems().back()->iKind, W::AD_TEXTSTRING);
    }
}

TEST_F(ParseTest, AFieldIsAnObjectWordThatItsActionMakesAFieldItem)
{
    Parse& p = Run("Set", "Amount = 1");
    ASSERT_TRUE(p.fAccepted);
    ASSERT_FALSE(p.paths.empty());
    const RyADParsePath& path = *p.paths[0];
    ASSERT_EQ(path.rItems().size(), 4u);
    EXPECT_EQ(path.rItems()[1]->iKind, W::AD_FIELD);
    EXPECT_EQ(path.rItems()[1]->pObj, m_pAmount);
    EXPECT_EQ(path.rItems()[2]->iKind, W::AD_OPERATOR);
    // A value named without its field takes its scope as the field.
    EXPECT_EQ(path.rItems()[3]->pValue, m_pOne);
    EXPECT_EQ(path.rItems()[3]->pObj, m_pAmount);
    EXPECT_TRUE(path.fValid);
    EXPECT_EQ(path.rItems()[1]->iSpanStart, 0);
    EXPECT_EQ(path.rItems()[1]->iSpanEnd, 6);
}

TEST_F(ParseTest, UnrecognisedTextListsItsWordsAndWhatWouldFit)
{
    // The field of the variable names nothing: the rest is one unknown word.
    Parse& p = Run("Set", "Customer<Xyzzy> = 1");
    EXPECT_FALSE(p.fAccepted) << Logged();
    const std::vector<std::string> lines = Texts(kMsgParseListLine);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "I-ACT-1859:   Xyzzy> = 1") << "the words as typed";
    EXPECT_EQ(lines[1], "I-ACT-1859:   Object") << "what would fit";
    EXPECT_FALSE(Texts(kMsgParseUnprocessed).empty());
    // The variable's own model object is a reading too, after which a structure's dot
    // would fit and "<" is unknown.
    EXPECT_EQ(Texts(kMsgParseUnexpectedSymbol),
              (std::vector<std::string>{"E-ACT-1862:Unexpected symbol 'Xyzzy> = 1'.  Continue the expression with one "
                                        "of the following:",
                                        "E-ACT-1862:Unexpected symbol '<'.  Continue the expression with one of the "
                                        "following:"}));

    // A stored object's name that cannot stand there is rejected by name.
    cb().messages.clear();
    Run("Set", "Customer<Amount Amount");
    EXPECT_EQ(Texts(kMsgParseObjectRejected).size(), 1u);
    EXPECT_EQ(Texts(kMsgParseUnexpectedSymbol).size(), 1u) << "only the '<' after the variable's object";

    // The text ends too early.
    cb().messages.clear();
    Parse& early = Run("Set", "Amount =");
    EXPECT_FALSE(early.fAccepted);
    EXPECT_EQ(Texts(kMsgParseUnexpectedEnd).size(), 1u);
    EXPECT_FALSE(HasMessage(kMsgParseUnexpectedSymbol));
    EXPECT_EQ(Texts(kMsgParseListLine),
              (std::vector<std::string>{"I-ACT-1859:   Object", "I-ACT-1859:   Variable",
                                        "I-ACT-1859:   Less than character separator", "I-ACT-1859:   Left parenthesis",
                                        "I-ACT-1859:   Symbol name operator", "I-ACT-1859:   External name operator"}));
    ASSERT_NE(early.results.pkFurthestFailure(), nullptr);
    EXPECT_EQ(early.results.pkFurthestFailure()->words.back().iType, W::AD_NONE);

    // With output suspended, only the lists are kept.
    cb().messages.clear();
    {
        JnMessagesSuspended quiet;
        Run("Set", "Amount =");
    }
    EXPECT_TRUE(cb().messages.empty());
}

TEST_F(ParseTest, AnInstructionTheWordTypeIsUnknownToDropsThatReading)
{
    // "=" is an operator, which Break never takes: it is unknown, and the walk reports it.
    Parse& p = Run("Break", "=");
    ASSERT_NE(p.pRoot()->pChild(), nullptr);
    EXPECT_EQ(p.pRoot()->pChild()->pWord()->iType, W::AD_UNKNOWN);
    EXPECT_EQ(p.pRoot()->pChild()->pWord()->strText, RyString("="));
    EXPECT_FALSE(p.fAccepted);
}

TEST_F(ParseTest, HomonymsShareOneContinuation)
{
    // Two fields of the name: two readings of the word, one child chain.
    NewObj("Amount", pk_TYPE_Field, NewObj("Order"));
    Parse& p = Run("Set", "Amount = 1");
    const RyADWordNode* pFirst = p.pRoot()->pChild();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pFirst->pNext(), nullptr);
    EXPECT_EQ(pFirst->pWord()->iType, W::AD_OBJECT);
    EXPECT_EQ(pFirst->pNext()->pWord()->iType, W::AD_OBJECT);
    EXPECT_EQ(pFirst->pChild(), pFirst->pNext()->pChild());
    EXPECT_EQ(p.results.accepted.size(), 2u) << "one reading failing does not drop the other";
}

TEST_F(ParseTest, RecognisersByPrefix)
{
    struct Case {
        const char* pszKeyword;
        const char* pszText;
        std::vector<int> types; // of the first accepted reading, after the keyword
    } cases[] = {
        {"Set",
         "Customer<Amount> = 1",
         {W::AD_VARIABLE, W::AD_LT_QUAL, W::AD_OBJECT, W::AD_GT_QUAL, W::AD_OPERATOR, W::AD_OBJECT, W::AD_NONE}},
        {"If", "Amount >= 1", {W::AD_OBJECT, W::AD_OPERATOR, W::AD_OBJECT, W::AD_NONE}},
        {"FetchNext", "Customers, For update", {W::AD_VARIABLE, W::AD_COMMA_QUAL, W::AD_FOR_UPDATE, W::AD_NONE}},
        {"End Printer", ".Preview", {W::AD_DOT_QUAL, W::AD_PRINTOPT, W::AD_NONE}},
        {"+For Each Variable", "Input, Output", {W::AD_VARGROUP, W::AD_COMMA_QUAL, W::AD_VARGROUP, W::AD_NONE}},
    };
    for (const Case& c : cases) {
        Parse& p = Run(c.pszKeyword, c.pszText, 0);
        ASSERT_TRUE(p.fAccepted) << c.pszText;
        std::vector<int> types = Types(p.results.accepted[0]);
        types.erase(types.begin());
        EXPECT_EQ(types, c.types) << c.pszText;
    }
}

TEST_F(ParseTest, AnOutputOfACalledFunctionIsNamedAfterItsParentheses)
{
    JnObj* pCalled = NewObj("Lookup", pk_TYPE_Function);
    JnObj* pVar = pobjRyHasOrCreateVariable("Found");
    JnTriple* t = NewTrp(pCalled, pk_VERB_FncVariableVar, pVar);
    ASSERT_TRUE(t);
    NewTrp(t, pk_VERB_TrpAsSys, System("Output"));
    NewTrp(pCalled, pk_VERB_FncOutputFld, Field("Result"));
    const JnADTabOperation* pSet = Statement("Set");
    RyADEntryContext context(m_pFunction);
    // The words before the prefix: a name, "(", ")" and "/".
    struct Case {
        JnObj* pName;
        size_t nFound;
    } cases[] = {{pCalled, 1}, {m_pAmount, 0}};
    for (const Case& c : cases) {
        RyADLattice lattice(pSet, "Set");
        RyADSequence seq;
        for (int iType : {W::AD_OBJECT, W::AD_LEFT_PAREN, W::AD_RIGHT_PAREN, W::AD_OBLQ_QUAL}) {
            RyADWord w;
            w.iType = iType;
            w.pObj = iType == W::AD_OBJECT ? c.pName : nullptr;
            seq.words.push_back(w);
        }
        lattice.pRoot()->CopyAsPath(seq);
        RyADWordNode* pOblique = lattice.pRoot();
        while (pOblique->pChild()) pOblique = pOblique->pChild();
        std::vector<std::unique_ptr<RyADWord>> out;
        pOblique->CollectCandidates("Lookup()/Found", 9, out, context);
        size_t nFound = 0;
        for (auto& w : out)
            if (w->iType == W::AD_VARIABLE && w->pVariable && w->pVariable->pobjVariable() == pVar) ++nFound;
        EXPECT_EQ(nFound, c.nFound) << c.pName->pszName(nullptr, 0, nullptr);
    }
}

TEST_F(ParseTest, OperatorRulesRewriteAndRefuse)
{
    JnObj* pActive = Field("Active");
    NewObj("On", pk_TYPE_State, pActive);
    struct Case {
        const char* pszKeyword;
        const char* pszText;
        const char* pszOperator; // the operator's text after the checks
        int fValid;
    } cases[] = {
        {"If", "Active == On", "IS", 1}, {"If", "Active = On", "IS", 1},     {"If", "Active != On", "IS NOT", 1},
        {"If", "Amount IS 1", "==", 1},  {"If", "Amount IS NOT 1", "!=", 1}, {"If", "Amount == 1", "==", 1},
        {"Set", "Amount == 1", "=", 1},  {"Set", "Amount <= 1", "<=", 0},
    };
    for (const Case& c : cases) {
        Parse& p = Run(c.pszKeyword, c.pszText);
        ASSERT_TRUE(p.fAccepted) << c.pszText;
        const RyADParsePath* pPath = nullptr;
        for (auto& q : p.paths)
            if (!pPath || q->fValid) pPath = q.get();
        ASSERT_NE(pPath, nullptr);
        const RyADParseItem* pOperator = nullptr;
        for (auto& pItem : pPath->rItems())
            if (pItem->iKind == W::AD_OPERATOR && !pOperator) pOperator = pItem.get();
        ASSERT_NE(pOperator, nullptr) << c.pszText;
        EXPECT_EQ(std::string(pOperator->strText.c_str()), c.pszOperator) << c.pszText;
        EXPECT_EQ(pPath->fValid, c.fValid) << c.pszText;
    }
    EXPECT_TRUE(HasMessage(kMsgParseBadLvalueAssign));
}

TEST_F(ParseTest, ASecondAssignmentFailsAndAnArrayNeedsItsIndex)
{
    // Check 12 on a reading of two assignments: the second operator fails.
    Parse& p = Run("Set", "Amount = 1");
    ASSERT_FALSE(p.paths.empty());
    RyADParsePaths paths;
    paths.push_back(std::make_unique<RyADParsePath>(*p.paths[0]));
    RyADParsePath& twice = *paths[0];
    RyADParseItem* pFirstOperator = twice.rItems()[2].get();
    pFirstOperator->checks = {12};
    RyADParseItem& second = twice.CurrentItem();
    second = *pFirstOperator;
    CheckPathItems(paths, *p.pContext, p.pStatement, nullptr);
    EXPECT_TRUE(pFirstOperator->fValid);
    EXPECT_FALSE(second.fValid);
    EXPECT_FALSE(twice.fValid);
    EXPECT_EQ(second.messages, (std::vector<std::pair<int, int>>{{kMsgParseBadRvalueAssign, 1}}));

    // Check 10: an array field only with an index.
    JnObj* pList = Field("List");
    ASSERT_TRUE(NewTrp(pList, pk_VERB_FldOccursNbr, NewObj("5", pk_TYPE_Number, pList)));
    for (int fIndexed : {0, 1}) {
        RyADParsePaths one;
        one.push_back(std::make_unique<RyADParsePath>());
        RyADParseItem& item = one[0]->CurrentItem();
        item.iKind = W::AD_FIELD;
        item.pObj = pList;
        item.fIndexed = fIndexed;
        item.checks = {10};
        CheckPathItems(one, *p.pContext, p.pStatement, nullptr);
        EXPECT_EQ(item.fValid, fIndexed);
    }
    EXPECT_TRUE(HasMessage(kMsgParseNotElementary));
}

// A subscript after an operand of a Set or a condition, on either side: the array's element by
// its index, the comma an item of its own. An element takes no second subscript, and a comma
// without its index ends nothing.
TEST_F(ParseTest, AnArrayElementIsNamedByItsSubscript)
{
    AddStructuresAndStates();
    JnObj* pSteps = Field("Steps");
    ASSERT_TRUE(NewTrp(pSteps, pk_VERB_FldOccursNbr, NewObj("5", pk_TYPE_Number, pSteps)));
    Variable("Work", {pSteps, FieldNamed("Index")});
    struct Case {
        const char* pszKeyword;
        const char* pszText;
        int fAccepted;
        const char* pszReading;
        const char* pszChecks;
    } cases[] = {
        {"While", "Work<Steps>, Work<Index> >> Amount", 1,
         "INSTRUCTION While, FIELD Work<Steps>, COMMA_QUAL ,, FIELD Work<Index>, OPERATOR >>, FIELD Amount", "ok"},
        {"If", "Amount == Steps, Index", 1,
         "INSTRUCTION If, FIELD Amount, OPERATOR ==, FIELD Steps, COMMA_QUAL ,, FIELD Index", "ok"},
        {"Set", "Steps, Index = Amount + Work<Steps>, Work<Index>", 1,
         "INSTRUCTION Set, FIELD Steps, COMMA_QUAL ,, FIELD Index, OPERATOR =, FIELD Amount, OPERATOR +, FIELD "
         "Work<Steps>, COMMA_QUAL ,, FIELD Work<Index>",
         "ok"},
        {"If", "Steps, Index, Index == Tax", 0, "", ""},
        {"Set", "Amount = Steps,", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszKeyword) + " " + c.pszText);
        cb().messages.clear();
        Parse& p = Run(c.pszKeyword, c.pszText);
        ASSERT_EQ(p.fAccepted, c.fAccepted) << Logged();
        if (!c.fAccepted) continue;
        const RyADParsePath* pPath = nullptr;
        for (const auto& q : p.paths)
            if (!pPath || (!pPath->fValid && q->fValid)) pPath = q.get();
        ASSERT_NE(pPath, nullptr);
        EXPECT_EQ(Reading(*pPath), c.pszReading);
        EXPECT_EQ(CheckCodes(*pPath), c.pszChecks);
    }
}

TEST_F(ParseTest, FieldTypeChecksAcceptVariant)
{
    struct Case {
        const char* pszSystem;
        int iCheck;
        int fValid;
    } cases[] = {{"Variant", 5, 1},   {"Variant", 6, 1}, {"Variant", 11, 1}, {"Character", 5, 1},
                 {"Character", 6, 0}, {"Numeric", 6, 1}, {"Numeric", 11, 0}, {nullptr, 5, 0}};
    Parse& p = Run("Break", "");
    int n = 0;
    for (const Case& c : cases) {
        RyADParsePaths one;
        one.push_back(std::make_unique<RyADParsePath>());
        RyADParseItem& item = one[0]->CurrentItem();
        item.pObj = Field(("Typed" + std::to_string(++n)).c_str(), c.pszSystem);
        item.checks = {c.iCheck};
        CheckPathItems(one, *p.pContext, p.pStatement, nullptr);
        EXPECT_EQ(item.fValid, c.fValid) << (c.pszSystem ? c.pszSystem : "none") << " " << c.iCheck;
    }
}

TEST_F(ParseTest, HighlightingMarksInvalidItemsAndInactiveWords)
{
    Parse& p = Run("Set", "Amount <= 1");
    ASSERT_FALSE(p.paths.empty());
    RecordingLine line("Set Amount <= 1");
    RyADParsePath& path = *p.paths[0];
    path.rItems()[1]->fValid = 0;
    HighlightInvalidItems(line, p.pStatement, path);
    // The operator item failed the rule, and the field was marked by hand; the last first.
    EXPECT_EQ(line.spans, (std::vector<RecordingLine::Span>{{11, 13, 6}, {4, 10, 6}}));

    Parse& bad = Run("Set", "Customer<Xyzzy> = 1");
    RecordingLine badLine("Set Customer<Xyzzy> = 1");
    HighlightUnknownWords(badLine, bad.pStatement, bad.pRoot());
    ASSERT_FALSE(badLine.spans.empty());
    EXPECT_EQ(badLine.spans.front(), (RecordingLine::Span{13, 23, 6})) << "the unknown rest";
}

TEST_F(ParseTest, CancellingStopsTheSyntaxPhase)
{
    SetDefault(RyResText(kTxtActionDiagramSection), "Cancel Dialog Threshold", -1);
    ScriptedUi ui;
    {
        RyADParseProgress progress;
        ASSERT_EQ(progress.Pump(0), 1);
        QCoreApplication::postEvent(progress.GetCancelDialog()->Handle(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        ASSERT_EQ(progress.Pump(0), 0);
        Parse& p = Run("Set", "Amount = 1", 0, 0, &progress);
        EXPECT_EQ(p.fAccepted, 0);
        EXPECT_TRUE(p.pContext->fCancelled);
    }
    SetDefault(RyResText(kTxtActionDiagramSection), "Cancel Dialog Threshold", 10);
}

// The census rows of the forms: each example parses on the fixture model into the census's
// word types and reading, and its items pass their checks.
TEST_F(ParseTest, EveryFormsExampleParsesIntoTheCensussWords)
{
    int nRows = 0;
    for (const Row& row : CensusRows("Forms")) {
        ASSERT_GE(row.size(), 7u);
        ++nRows;
        const std::string& strKeyword = row[0];
        SCOPED_TRACE(row[5]);
        // A panel's elements come with the panel model: no function has panel events yet.
        if (CensusTypes(row[6])[1] == W::AD_PANEL_EVENT) continue;
        const std::string strText = TrimBlanks(row[5].substr(strKeyword.size()));
        Parse& p = Run(strKeyword, strText, 1, std::stoi(row[2]));
        if (!p.fAccepted) {
            ADD_FAILURE() << "not accepted";
            continue;
        }
        const std::vector<int> expected = CensusTypes(row[6]);
        int fFound = 0;
        for (size_t n = 0; n < p.results.accepted.size(); ++n)
            if (Types(p.results.accepted[n]) == expected) {
                fFound = 1;
                ASSERT_LT(n, p.paths.size());
                EXPECT_FALSE(p.paths[n]->rItems().empty());
            }
        EXPECT_TRUE(fFound) << "no reading with the census's word types";
        const RyADParsePath* pPath = pkPathOf(p, expected);
        if (pPath) {
            EXPECT_TRUE(pPath->fValid) << Reading(*pPath);
            ASSERT_GE(row.size(), 11u);
            EXPECT_EQ(Reading(*pPath), row[10]);
        }
    }
    EXPECT_GT(nRows, 0);
}

// What a block renders of its tokens parses back into the same tokens: operands naming the
// same objects through the same variables, operators and parentheses of the same kinds.
TEST_F(ParseTest, WhatABlockRendersParsesBackIntoItsTokens)
{
    AddStructuresAndStates();
    RyVariableStore* pStore = pkRyGetVariableStore(m_pFunction);
    pStore->LookUp(0);
    auto fnVariable = [&](const std::string& strName) -> RyVariable* {
        for (RyVariable* p : pStore->rVariables())
            if (strName == p->pszName()) return p;
        ADD_FAILURE() << "no variable " << strName;
        return nullptr;
    };
    // A word names an operator by its text, "Variable<Field>" a field of a variable,
    // "@Variable" a whole variable, "Field.Part" what the field scopes, else a field.
    auto fnObject = [&](const std::string& strWord) -> JnObj* {
        const size_t iDot = strWord.find('.');
        if (iDot == std::string::npos) return pk_TYPE_Field->FindObject(strWord.c_str(), nullptr, nullptr, -1, 0, 0);
        JnObj* pOwner = pk_TYPE_Field->FindObject(strWord.substr(0, iDot).c_str(), nullptr, nullptr, -1, 0, 0);
        for (JnObjType* pType : {pk_TYPE_Value, pk_TYPE_State, pk_TYPE_Field})
            if (JnObj* p = pType->FindObject(strWord.substr(iDot + 1).c_str(), pOwner, nullptr, -1, 0, 0)) return p;
        return nullptr;
    };
    auto fnOperator = [&](const std::string& strWord) {
        for (JnADTabToken* p : myTABLE->rkGetTokens())
            for (const RyString& str : p->rkGetValues())
                if (strWord == str.c_str()) return p->iGetNumber();
        return 0;
    };
    struct Case {
        int eKind;
        const char* pszKeyword;
        std::vector<std::string> words;
    } cases[] = {
        {BLK_ASSIGNMENT, "Set", {"Amount", "=", "Amount.1"}},
        {BLK_ASSIGNMENT, "Set", {"Customer<Amount>", "=", "Amount.1"}},
        {BLK_ASSIGNMENT, "Set", {"Total", "=", "(", "Amount", "+", "Tax", ")", "*", "Rate"}},
        {BLK_ASSIGNMENT, "Set", {"Address.Town", "=", "Name"}},
        {BLK_ASSIGNMENT, "Set", {"Home<Town>", "=", "Name"}},
        {BLK_ASSIGNMENT, "Set", {"@Customer", "=", "@Old"}},
        {BLK_ASSIGNMENT, "Set", {"Name", "=", "SYMBOLIC_NAME", "Customer<Amount>"}},
        {BLK_WHILE, "While", {"Amount", "==", "Amount.1"}},
        {BLK_CONDITION, "If", {"(", "Amount", "==", "Amount.1", ")", "AND", "NOT", "(", "Total", "==", "Tax", ")"}},
        {BLK_CONDITION, "If", {"Status", "IS", "Status.Open"}},
        {BLK_CONDITION, "If", {"Status", "IS NOT", "Status.Closed"}},
        {BLK_CONDITION, "If", {"Customer<Amount>", "!=", "Tax", "OR", "Rate", ">>", "Amount.1"}},
        {BLK_CONDITION, "If", {"@Customer", "==", "@Old"}},
    };
    for (const Case& c : cases) {
        JnADBlock* pHolder = JnADBlock::pkNewBlock(BLK_SEQUENCE, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
        const std::unique_ptr<JnADBlock> pOwner(pHolder);
        JnADBlock* pBlock = JnADBlock::pkNewBlock(c.eKind, 1, pHolder, m_pFunction, nullptr, 0, m_pFunction);
        pHolder->AddChild(pBlock);
        std::vector<std::string> expected;
        for (const std::string& strWord : c.words) {
            auto* pToken = new JnADToken;
            const size_t iOpen = strWord.find('<');
            RyVariable* pVariable = nullptr;
            JnObj* pObject = nullptr;
            int iKind = fnOperator(strWord);
            if (strWord == "(" || strWord == ")") iKind = strWord == "(" ? AD_LPAREN : AD_RPAREN;
            if (!iKind) {
                iKind = AD_OPERAND;
                if (strWord[0] == '@') {
                    pVariable = fnVariable(strWord.substr(1));
                } else if (iOpen != std::string::npos) {
                    pVariable = fnVariable(strWord.substr(0, iOpen));
                    pObject = fnObject(strWord.substr(iOpen + 1, strWord.size() - iOpen - 2));
                } else {
                    pObject = fnObject(strWord);
                }
                EXPECT_TRUE(pObject || pVariable) << strWord;
            }
            pToken->SetTo(iKind, pObject, nullptr);
            pToken->SetOwner(m_pFunction, pBlock, nullptr);
            if (pVariable) pToken->SetVariable(&pVariable->rKey());
            pBlock->pkGetTokens()->AddToTail(pToken);
            expected.push_back(std::to_string(iKind) + " " + NameOf(pObject) + " " +
                               (pVariable ? pVariable->pszName() : ""));
        }
        char sz[1024];
        const std::string strRendered = pBlock->pszGetStatementText(sz, sizeof sz);
        SCOPED_TRACE(strRendered);
        ASSERT_EQ(strRendered.compare(0, std::strlen(c.pszKeyword) + 1, std::string(c.pszKeyword) + " "), 0);
        cb().messages.clear();
        Parse& p = Run(c.pszKeyword, strRendered.substr(std::strlen(c.pszKeyword) + 1));
        ASSERT_TRUE(p.fAccepted) << Logged();
        const RyADParsePath* pPath = nullptr;
        for (const auto& q : p.paths)
            if (q->fValid && !pPath) pPath = q.get();
        ASSERT_NE(pPath, nullptr) << Logged();
        std::vector<std::string> read;
        for (const auto& pItem : pPath->rItems()) {
            int iKind = AD_OPERAND;
            if (pItem->iKind == W::AD_INSTRUCTION) continue;
            if (pItem->iKind == W::AD_OPERATOR) iKind = pItem->pOperatorToken ? pItem->pOperatorToken->iGetNumber() : 0;
            if (pItem->iKind == W::AD_LEFT_PAREN) iKind = AD_LPAREN;
            if (pItem->iKind == W::AD_RIGHT_PAREN) iKind = AD_RPAREN;
            JnObj* pObject = iKind == AD_OPERAND ? (pItem->pValue ? pItem->pValue : pItem->pObj) : nullptr;
            read.push_back(std::to_string(iKind) + " " + NameOf(pObject) + " " +
                           (pItem->pVariable ? pItem->pVariable->pszName() : ""));
        }
        EXPECT_EQ(read, expected) << Reading(*pPath);
    }
}

// The census's readings: each statement parses into the items written beside it, and its
// check pass ends as written: "ok", or with the messages it logs.
TEST_F(ParseTest, EveryReadingOfTheCensusIsWhatTheParserMakes)
{
    AddStructuresAndStates();
    int nRows = 0;
    for (const Row& row : CensusRows("Readings")) {
        ASSERT_GE(row.size(), 3u);
        ++nRows;
        SCOPED_TRACE(row[0]);
        const size_t iBlank = row[0].find(' ');
        const std::string strKeyword = row[0].substr(0, iBlank);
        cb().messages.clear();
        Parse& p = Run(strKeyword, iBlank == std::string::npos ? "" : row[0].substr(iBlank + 1));
        ASSERT_TRUE(p.fAccepted) << Logged();
        // Of several readings, the census names the one that stays valid, else the first.
        const RyADParsePath* pPath = nullptr;
        for (const auto& q : p.paths)
            if (!pPath || (!pPath->fValid && q->fValid)) pPath = q.get();
        ASSERT_NE(pPath, nullptr);
        EXPECT_EQ(Reading(*pPath), row[1]);
        EXPECT_EQ(CheckCodes(*pPath), row[2]);
        EXPECT_EQ(pPath->fValid, row[2] == "ok");
    }
    EXPECT_GT(nRows, 0);
}

// The statements of the test input, each as the developer types it, keyword first: what the
// file says of it is what the parser makes of it.
TEST_F(ParseTest, TheStatementsOfTheInputFileParseAsItSays)
{
    AddStructuresAndStates();
    std::ifstream in(std::string(TARN_AD_TESTS_DIR) + "/statements.txt");
    ASSERT_TRUE(in.good());
    std::string strLine;
    int nStatements = 0;
    while (std::getline(in, strLine)) {
        if (strLine.empty() || strLine[0] == '#') continue;
        const size_t iBar = strLine.find(" | ");
        ASSERT_NE(iBar, std::string::npos) << strLine;
        const std::string strExpected = strLine.substr(0, iBar);
        const std::string strStatement = strLine.substr(iBar + 3);
        SCOPED_TRACE(strStatement);
        ++nStatements;
        // The keyword is the longest one the statement table has at the start of the text.
        const JnADTabOperation* pStatement = nullptr;
        for (JnADTabOperation* p = m_pTable->pkGetFirstOperation(); p; p = p->pNext) {
            const std::string strKeyword = TrimBlanks(p->strKeyword.c_str());
            if (p->eBlockType == 2016 || strKeyword.empty() || strStatement.size() < strKeyword.size() ||
                RyString(strStatement.substr(0, strKeyword.size()).c_str()).CompareNoCase(strKeyword.c_str()) != 0 ||
                (strStatement.size() > strKeyword.size() && strStatement[strKeyword.size()] != ' '))
                continue;
            if (!pStatement || strKeyword.size() > TrimBlanks(pStatement->strKeyword.c_str()).size()) pStatement = p;
        }
        ASSERT_NE(pStatement, nullptr);
        const std::string strKeyword = TrimBlanks(pStatement->strKeyword.c_str());
        cb().messages.clear();
        Parse& p = Run(strKeyword, strStatement.substr(std::min(strStatement.size(), strKeyword.size() + 1)), 1,
                       pStatement->iId);
        if (strExpected.rfind("refused ", 0) == 0) {
            EXPECT_FALSE(p.fAccepted);
            EXPECT_NE(Logged().find(strExpected.substr(8) + ":"), std::string::npos) << Logged();
            continue;
        }
        ASSERT_TRUE(p.fAccepted) << Logged();
        const RyADParsePath* pPath = nullptr;
        for (const auto& q : p.paths)
            if (!pPath || (!pPath->fValid && q->fValid)) pPath = q.get();
        ASSERT_NE(pPath, nullptr);
        EXPECT_EQ(CheckCodes(*pPath), strExpected) << Reading(*pPath);
        EXPECT_EQ(pPath->fValid, strExpected == "ok");
    }
    EXPECT_GT(nStatements, 0);
}

// A state table of its own, in which an object completes the statement by itself.
class OwnTableParseTest : public ParseTest {
protected:
    void SetUp() override
    {
        ParseTest::SetUp();
        RySetProgramDir(m_dir.path().c_str());
        WriteFileBytes(m_dir.File("rystt.tab"), "AD_BREAK AD_INSTRUCTION 1\r\n"
                                                "AD_BREAK AD_VARIABLE 0 2\r\n"
                                                "AD_BREAK AD_OBJECT 0 -1\r\n"
                                                "AD_BREAK AD_NONE 0 0 -1\r\n");
        m_pTable.reset();
        m_pTable = std::make_unique<JnADTable>(1);
        m_break.strKeyword = "Break";
        m_break.eBlockType = 2011;
        m_break.iId = 1502;
    }
    Parse& RunBreak(const char* pszText)
    {
        auto p = std::make_unique<Parse>();
        p->pStatement = &m_break;
        p->pContext = std::make_unique<RyADEntryContext>(m_pFunction);
        p->pLattice = std::make_unique<RyADLattice>(&m_break, "Break");
        ResetParseRun(*p->pContext);
        p->pRoot()->Extend(pszText, 0, *p->pContext, nullptr);
        p->fAccepted = p->pRoot()->RunSyntaxPhase(*p->pContext, p->results, nullptr);
        m_parses.push_back(std::move(p));
        return *m_parses.back();
    }

    TempDir m_dir;
    JnADTabOperation m_break;
};

TEST_F(OwnTableParseTest, ExtraTextIsReportedOnlyWhileNothingWasAccepted)
{
    // Amount is only an object: the statement is complete before the end of the text.
    cb().messages.clear();
    Parse& p = RunBreak("Amount");
    EXPECT_FALSE(p.fAccepted);
    EXPECT_EQ(Texts(kMsgParseTooManySymbols).size(), 1u);
    ASSERT_EQ(p.results.failed.size(), 1u);
    EXPECT_EQ(p.results.failed[0].iFailedAt, 1) << "at the object";

    // Customer is a variable first, which is accepted; its object reading then says nothing.
    cb().messages.clear();
    Parse& q = RunBreak("Customer");
    EXPECT_TRUE(q.fAccepted);
    EXPECT_FALSE(HasMessage(kMsgParseTooManySymbols));
    EXPECT_TRUE(q.results.failed.empty());
}

TEST_F(ParseTest, EachVariableOfANameIsOneReading)
{
    // Customer is an Input variable and, through a triple of its own, a Local one: its
    // sixteen name forms give one reading each variable, and the plain name both.
    JnTriple* t = NewTrp(m_pFunction, pk_VERB_FncVariableVar, pobjRyHasOrCreateVariable("Customer"));
    ASSERT_TRUE(t);
    NewTrp(t, pk_VERB_TrpAsSys, System("Local"));
    RyADEntryContext context(m_pFunction);
    int nCustomer = 0;
    for (const RyADNameEntry& e : context.rNames())
        if (e.strName.CompareNoCase("Customer") == 0) ++nCustomer;
    EXPECT_GE(nCustomer, 2);
    Parse& p = Run("FetchNext", "Customer", 0);
    std::set<RyVariable*> variables;
    for (const RyADWordNode* q = p.pRoot()->pChild(); q; q = q->pNext())
        if (q->pWord()->iType == W::AD_VARIABLE) variables.insert(q->pWord()->pVariable);
    int nReadings = 0;
    for (const RyADWordNode* q = p.pRoot()->pChild(); q; q = q->pNext())
        nReadings += q->pWord()->iType == W::AD_VARIABLE;
    EXPECT_EQ(variables.size(), 2u);
    EXPECT_EQ(nReadings, 2);
}

TEST_F(ParseTest, AdjacencyTurnsAWordThatMayNotFollowIntoAnUnknownOne)
{
    struct Case {
        int iPrev;
        int iWord;
        int iBlock;
        int fKept;
    } cases[] = {
        {W::AD_LIBRARY, W::AD_OBLQ_QUAL, 2002, 1},
        {W::AD_LIBRARY, W::AD_OBJECT, 2002, 0},
        {W::AD_VARIABLE, W::AD_LT_QUAL, 2002, 1},
        {W::AD_VARIABLE, W::AD_DOT_QUAL, 2002, 0},
        {W::AD_VARIABLE, W::AD_OPERATOR, 2002, 1},
        {W::AD_OBJECT_TYPE, W::AD_COMMA_QUAL, 2002, 0},
        {W::AD_OBJECT_TYPE, W::AD_COMMA_QUAL, 2011, 1},
        {W::AD_OBJECT, W::AD_LT_QUAL, 2002, 0},
        {W::AD_OBJECT, W::AD_PTR_QUAL, 2002, 1},
        {W::AD_LT_QUAL, W::AD_VARIABLE, 2002, 0},
        {W::AD_GT_QUAL, W::AD_DOT_QUAL, 2002, 1},
        {W::AD_OBLQ_QUAL, W::AD_VARIABLE, 2002, 1},
        {W::AD_DOT_QUAL, W::AD_VARIABLE, 2002, 0},
        {W::AD_COMMA_QUAL, W::AD_DOT_QUAL, 2002, 0},
        {W::AD_COMMA_QUAL, W::AD_DOT_QUAL, 2011, 1},
        {W::AD_COMMA_QUAL, W::AD_COLON_QUAL, 2011, 0},
        {W::AD_COLON_QUAL, W::AD_PANEL_EVENT, 2002, 1},
        {W::AD_LEFT_PAREN, W::AD_COMMA_QUAL, 2002, 0},
        {W::AD_RIGHT_PAREN, W::AD_OBJECT, 2002, 1},
        {W::AD_OPERATOR, W::AD_GT_QUAL, 2002, 1},
        {W::AD_OBJECT, W::AD_NONE, 2002, 1},
    };
    for (const Case& c : cases) {
        JnADTabOperation statement;
        statement.strKeyword = "X";
        statement.eBlockType = c.iBlock;
        RyADLattice lattice(&statement, "X");
        RyADWord prev;
        prev.iType = c.iPrev;
        RyADSequence seq;
        seq.words.push_back(prev);
        lattice.pRoot()->CopyAsPath(seq);
        RyADWord word;
        word.iType = c.iWord;
        lattice.pRoot()->pChild()->CheckAdjacency(word);
        EXPECT_EQ(word.iType == c.iWord, c.fKept) << c.iPrev << " " << c.iWord << " in " << c.iBlock;
    }
}

TEST_F(ParseTest, ANameAfterADotIsOfferedAsItsOwnerScopesIt)
{
    JnObj* pOrder = NewObj("Order");
    JnObj* pOwned = NewObj("Code", pk_TYPE_Field, pOrder);
    JnObj* pOther = NewObj("Code", pk_TYPE_Field, NewObj("Invoice"));
    JnObj* pFree = NewObj("Code", pk_TYPE_Qualifier);
    const JnADTabOperation* pSet = Statement("Set");
    RyADEntryContext context(m_pFunction);
    struct Case {
        std::vector<int> before; // the words before the name, the last being the separator
        JnObj* pOwner;
        std::set<JnObj*> offered;
    } cases[] = {
        {{W::AD_OBJECT, W::AD_DOT_QUAL}, pOrder, {pOwned}},
        {{W::AD_OPERATOR, W::AD_DOT_QUAL}, nullptr, {pOwned, pOther}},
        {{W::AD_LT_QUAL}, nullptr, {pFree}},
        {{W::AD_OPERATOR}, nullptr, {pOwned, pOther, pFree}},
    };
    for (const Case& c : cases) {
        RyADLattice lattice(pSet, "Set");
        RyADSequence seq;
        for (int iType : c.before) {
            RyADWord w;
            w.iType = iType;
            w.pObj = iType == W::AD_OBJECT ? c.pOwner : nullptr;
            seq.words.push_back(w);
        }
        lattice.pRoot()->CopyAsPath(seq);
        RyADWordNode* pLast = lattice.pRoot();
        while (pLast->pChild()) pLast = pLast->pChild();
        std::vector<std::unique_ptr<RyADWord>> out;
        pLast->CollectCandidates("Order.Code", 6, out, context);
        std::set<JnObj*> offered;
        for (auto& w : out)
            if (w->iType == W::AD_OBJECT) offered.insert(w->pObj);
        EXPECT_EQ(offered, c.offered) << c.before.size();
    }
}

TEST_F(ParseTest, ALongTextIsReadWordByWordAsAShortOneIs)
{
    // Each word of a long sum is read as it is in a short one, and the statement is one
    // reading of them all.
    std::string strLong = "Total = Amount";
    while (strLong.size() < 2000) strLong += " + Tax";
    Parse& shortOne = Run("Set", "Total = Amount + Tax", 0);
    Parse& longOne = Run("Set", strLong, 0);
    ASSERT_TRUE(shortOne.fAccepted);
    ASSERT_TRUE(longOne.fAccepted);
    ASSERT_EQ(longOne.results.accepted.size(), 1u);
    const std::vector<int> shortTypes = Types(shortOne.results.accepted[0]);
    const std::vector<int> longTypes = Types(longOne.results.accepted[0]);
    const size_t nTerms = (strLong.size() - std::string("Total = Amount").size()) / std::string(" + Tax").size();
    ASSERT_EQ(longTypes.size(), shortTypes.size() + 2 * (nTerms - 1));
    for (size_t i = 0; i + 1 < shortTypes.size(); ++i) EXPECT_EQ(longTypes[i], shortTypes[i]) << i;
    for (size_t i = shortTypes.size() - 1; i + 1 < longTypes.size(); ++i)
        EXPECT_EQ(longTypes[i], shortTypes[shortTypes.size() - 3 + (i - shortTypes.size() + 1) % 2]) << i;
    EXPECT_EQ(longTypes.back(), W::AD_NONE);
    const RyADWord& last = longOne.results.accepted[0].words[longTypes.size() - 2];
    EXPECT_EQ(last.iStart + last.iLength, static_cast<int>(strLong.size()));

    // Where nothing is recognised, the one unknown word still holds the whole rest as typed.
    const std::string strRest = "Xyzzy " + std::string(3000, 'q') + " = 1";
    Parse& unknown = Run("Set", "Customer<" + strRest, 0);
    EXPECT_FALSE(unknown.fAccepted);
    const RyADSequence* pFailed = unknown.results.pkFurthestFailure();
    ASSERT_NE(pFailed, nullptr);
    const RyADWord& rest = pFailed->words.back();
    EXPECT_EQ(rest.iType, W::AD_UNKNOWN);
    EXPECT_EQ(rest.fActive, 0);
    EXPECT_EQ(std::string(rest.strText.c_str()), strRest);
    EXPECT_EQ(rest.iLength, static_cast<int>(strRest.size()));
}

TEST_F(ParseTest, ANameIsFoundThroughTheBlanksAndTabsTheLookUpCleansAway)
{
    // The object look-up takes a run of blanks as one and leaves tabs out: a name typed with
    // more characters than any name holds is found, as long as what is looked up is a name.
    JnObj* pOrderTotal = Field("Order Total");
    const JnADTabOperation* pSet = Statement("Set");
    RyADEntryContext context(m_pFunction);
    struct Case {
        std::string strText;
        int fFound;
    } cases[] = {
        {"Order Total = 1", 1},
        {"Order" + std::string(60, ' ') + "Total = 1", 1},
        {"Order\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t Total = 1", 1},
        {"Order Totally = 1", 0},
    };
    for (const Case& c : cases) {
        RyADLattice lattice(pSet, "Set");
        std::vector<std::unique_ptr<RyADWord>> out;
        lattice.pRoot()->CollectCandidates(c.strText.c_str(), 0, out, context);
        int fFound = 0;
        for (auto& w : out)
            if (w->iType == W::AD_OBJECT && w->pObj == pOrderTotal) {
                fFound = 1;
                EXPECT_EQ(w->iLength, static_cast<int>(c.strText.find(" = "))) << c.strText;
            }
        EXPECT_EQ(fFound, c.fFound) << c.strText;
    }
}

TEST_F(ParseTest, ValidationPairsParenthesesAndTheFailedReadingThatGotFurthestIsReported)
{
    auto validate = [&](const std::string& strText, RyADParsePaths& paths) {
        Parse& p = Run("Set", strText, 0);
        EXPECT_TRUE(p.fAccepted) << strText << "\n" << Logged();
        RunSemanticPhase(p.results, *p.pContext, p.pStatement, paths, nullptr);
        return ValidateParsePaths(paths, *p.pContext, p.pStatement);
    };
    struct Case {
        const char* pszText;
        size_t nUnbalanced;
    } cases[] = {{"Amount = (1", 1}, {"Amount = (1 + 1", 1}, {"Amount = (1)", 0}, {"Amount = 1", 0}};
    for (const Case& c : cases) {
        cb().messages.clear();
        RyADParsePaths paths;
        const int nValid = validate(c.pszText, paths);
        EXPECT_EQ(Texts(kMsgParseUnbalanced).size() > 0, c.nUnbalanced > 0) << c.pszText;
        if (c.nUnbalanced) {
            EXPECT_EQ(nValid, 0) << c.pszText;
            for (const auto& pPath : paths) {
                int nMarked = 0;
                for (const auto& pItem : pPath->rItems())
                    for (const auto& m : pItem->messages)
                        if (m.first == kMsgParseUnbalanced) nMarked += m.second;
                EXPECT_EQ(nMarked, 1) << "one per reading: " << c.pszText;
            }
        } else {
            EXPECT_GT(nValid, 0) << c.pszText << "\n" << Logged();
            EXPECT_EQ(CountValidPaths(paths), nValid);
        }
    }

    // Of two failed readings the one that got further wins, then the one with fewer errors.
    RyADParsePaths paths;
    for (int i = 0; i < 3; ++i) {
        paths.push_back(std::make_unique<RyADParsePath>());
        RyADParseItem& a = paths.back()->CurrentItem();
        a.iSpanStart = 0;
        a.iSpanEnd = 5;
        paths.back()->StartItem();
        RyADParseItem& b = paths.back()->CurrentItem();
        b.iSpanStart = i == 1 ? 9 : 6;
        b.iSpanEnd = b.iSpanStart + 2;
        b.iConfigId = i;
        b.Fail(0, i == 2 ? 1 : 3);
        paths.back()->fValid = 0;
    }
    EXPECT_EQ(iSelectFailedPath(paths, 0, 2), 1) << "further";
    EXPECT_EQ(iSelectFailedPath(paths, 1, 1), 1) << "further, by messages";
    paths.erase(paths.begin() + 1);
    EXPECT_EQ(iSelectFailedPath(paths, 0, 2), 1) << "as far, fewer errors";
    EXPECT_EQ(iSelectFailedPath(RyADParsePaths(), 1, 2), -1);

    // Equal readings count once; invalid ones go; the flags reset.
    paths.push_back(std::make_unique<RyADParsePath>(*paths.front()));
    RemoveDuplicatePaths(paths);
    EXPECT_EQ(paths.size(), 2u);
    paths.front()->fValid = 1;
    DeleteInvalidPaths(paths);
    EXPECT_EQ(paths.size(), 1u);
    paths.front()->fValid = 0;
    ResetPathFlags(paths);
    EXPECT_TRUE(paths.front()->fValid);
    EXPECT_EQ(iPathErrors(*paths.front()), 0);
}

// Of failed readings that got equally far, the messages on their items decide by the method
// chosen; the listing line and ids without weight never count.
TEST(FailedReadingTest, TheMessagesOfTheItemsChooseByTheMethod)
{
    // A failed reading of one valid item and one failed item with the given messages.
    auto path = [](std::vector<std::pair<int, int>> messages, int iErrors) {
        auto p = std::make_unique<RyADParsePath>();
        RyADParseItem& a = p->CurrentItem();
        a.iSpanStart = 0;
        a.iSpanEnd = 3;
        p->StartItem();
        RyADParseItem& b = p->CurrentItem();
        b.iSpanStart = 4;
        b.iSpanEnd = 8;
        for (const auto& [iId, n] : messages)
            for (int i = 0; i < n; ++i) b.Fail(iId, 0);
        b.iErrors = iErrors;
        p->fValid = 0;
        return p;
    };
    // One message of weight 9 (E-ACT-1861) against two of weight 4 (E-ACT-1864, E-ACT-1866).
    const std::vector<std::pair<int, int>> severe = {{8517, 1}};
    const std::vector<std::pair<int, int>> two = {{8520, 1}, {8522, 1}};
    const std::vector<std::pair<int, int>> twice = {{8520, 2}};
    const std::vector<std::pair<int, int>> none = {{8515, 3}, {4711, 1}};
    struct Case {
        const char* pszWhat;
        std::vector<std::vector<std::pair<int, int>>> readings;
        std::vector<int> errors;
        int fByMessages, iMethod, iKept;
    } cases[] = {
        {"fewest messages", {severe, two}, {1, 1}, 1, 1, 0},
        {"severity", {severe, two}, {1, 1}, 1, 0, 1},
        {"combined weight", {severe, two}, {1, 1}, 1, 2, 1},
        {"one id twice weighs as two", {severe, twice}, {1, 1}, 1, 2, 1},
        {"no weight anywhere keeps the first", {none, none}, {3, 1}, 1, 2, 0},
        {"unweighted ids do not count", {none, severe}, {1, 1}, 1, 1, 1},
        {"another method keeps the first", {two, severe}, {1, 1}, 1, 7, 0},
        {"by error counts", {severe, two}, {4, 2}, 0, 2, 1},
        {"equal counts keep the first", {two, severe}, {2, 2}, 0, 2, 0},
    };
    for (const Case& c : cases) {
        RyADParsePaths paths;
        for (size_t i = 0; i < c.readings.size(); ++i) paths.push_back(path(c.readings[i], c.errors[i]));
        EXPECT_EQ(iSelectFailedPath(paths, c.fByMessages, c.iMethod), c.iKept) << c.pszWhat;
        RyADParseItem* pKept = paths[static_cast<size_t>(c.iKept)]->rItems().back().get();
        SelectFailedPath(paths, c.fByMessages, c.iMethod);
        ASSERT_EQ(paths.size(), 1u) << c.pszWhat;
        EXPECT_EQ(paths.front()->rItems().back().get(), pKept) << c.pszWhat;
        EXPECT_TRUE(paths.front()->fValid && pKept->fValid && !pKept->iErrors) << c.pszWhat;
    }

    // The listing line is never listed on an item; the others keep their lists through a reset.
    RyADParsePaths paths;
    paths.push_back(path({{8515, 2}, {8548, 1}}, 1));
    const auto& messages = paths.front()->rItems().back()->messages;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front(), std::make_pair(8548, 1));
    ResetPathFlags(paths);
    EXPECT_EQ(paths.front()->rItems().back()->messages.size(), 1u);
    EXPECT_EQ(iParseMessageWeight(8515), 0);
    EXPECT_EQ(iParseMessageWeight(8549), 10);
    EXPECT_EQ(iParseMessageWeight(60065), 5);
}

// The operators of an expression are checked pair by pair over its postfix form: by name
// only equal or not equal, the two sides of a pair must be able to meet, And and Or are
// never checked themselves.
TEST_F(ParseTest, ThePairsOfAnExpressionAreCheckedOperatorByOperator)
{
    // A field named without its variable is taken from the variable that holds it.
    std::initializer_list<JnObj*> held = {FieldNamed("Total"), FieldNamed("Tax"), FieldNamed("Rate"),
                                          FieldNamed("Name")};
    Variable("Work", held);
    Field("Loose");
    struct Case {
        const char* pszKeyword;
        const char* pszText;
        int fValid;
        int iMessage;
    } cases[] = {
        {"If", "Customer == Old", 1, 0},
        {"If", "Customer != Old", 1, 0},
        {"If", "Customer == Customer", 0, kMsgParseByNameSame},
        {"If", "Amount == 1 And Total == 1", 1, 0},
        {"If", "Amount == 1 And Name == 1", 0, kMsgBasicOperationInvalid},
        {"If", "Name == 1 Or Amount == 1", 0, kMsgBasicOperationInvalid},
        {"Set", "Total = Amount + Tax", 1, 0},
        {"Set", "Total = (Amount + Tax) * Rate", 1, 0},
        {"Set", "Total = Name", 0, kMsgBasicOperationInvalid},
        {"Set", "Total = Loose", 0, kMsgParseFieldNotInVariables},
    };
    for (const Case& c : cases) {
        cb().messages.clear();
        Parse& p = Run(c.pszKeyword, c.pszText, 0);
        ASSERT_TRUE(p.fAccepted) << c.pszText << "\n" << Logged();
        RyADParsePaths paths;
        RunSemanticPhase(p.results, *p.pContext, p.pStatement, paths, nullptr);
        const int nValid = ValidateParsePaths(paths, *p.pContext, p.pStatement);
        EXPECT_EQ(nValid > 0, c.fValid != 0) << c.pszText << "\n" << Logged();
        if (c.iMessage) {
            EXPECT_FALSE(Texts(c.iMessage).empty()) << c.pszText << "\n" << Logged();
        }
    }

    // The postfix form of A = B And C = D: each comparison with its own operator.
    Parse& p = Run("If", "Amount == 1 And Total == Tax", 0);
    ASSERT_TRUE(p.fAccepted);
    RyADParsePaths paths;
    RunSemanticPhase(p.results, *p.pContext, p.pStatement, paths, nullptr);
    ASSERT_FALSE(paths.empty());
    std::vector<RyADPostfixEntry> postfix;
    ToPostfix(*paths.front(), postfix);
    std::vector<std::string> texts;
    for (const auto& e : postfix) texts.push_back(e.pItem->strText.c_str());
    EXPECT_EQ(texts, (std::vector<std::string>{"AMOUNT", "1", "==", "TOTAL", "TAX", "==", "AND"}));

    // By name: two variables compare only equal or not equal, and never one with itself.
    Parse& byName = Run("If", "Customer == Old", 0);
    ASSERT_TRUE(byName.fAccepted);
    RyADParsePaths named;
    RunSemanticPhase(byName.results, *byName.pContext, byName.pStatement, named, nullptr);
    ASSERT_GT(ValidateParsePaths(named, *byName.pContext, byName.pStatement), 0);
    const RyADParsePath* pValid = nullptr;
    for (const auto& pPath : named)
        if (pPath->fValid) pValid = pPath.get();
    ASSERT_NE(pValid, nullptr);
    ToPostfix(*pValid, postfix);
    ASSERT_EQ(postfix.size(), 3u);
    RyADPostfixEntry r = postfix[0], q = postfix[1], op = postfix[2];
    ASSERT_TRUE(r.pItem->pVariable && q.pItem->pVariable && !r.pType && !q.pType);
    struct ByName {
        int iOperator;
        int fSame;
        int iMessage;
    } byNames[] = {{AD_EQ, 0, 0}, {AD_NE, 0, 0}, {217, 0, kMsgParseByNameCompare}, {AD_EQ, 1, kMsgParseByNameSame}};
    for (const ByName& c : byNames) {
        cb().messages.clear();
        op.iOperator = c.iOperator;
        EXPECT_EQ(
            CheckBinaryOperation(*byName.pContext, byName.pStatement, r, nullptr, c.fSame ? r : q, nullptr, op, 0, 1),
            !c.iMessage)
            << c.iOperator;
        if (c.iMessage) {
            EXPECT_EQ(Texts(c.iMessage).size(), 1u) << c.iOperator << "\n" << Logged();
        }
    }
}

TEST_F(ParseTest, AFieldTwoVariablesHoldSplitsItsReadingOnePerVariable)
{
    JnObj* pCode = Field("Code");
    JnObj* pGroup = Field("Group", nullptr);
    NewTrp(pGroup, pk_VERB_FldIncludesFld, pCode);
    Variable("First", {pCode});
    Variable("Second", {pGroup});
    Parse& p = Run("Set", "Code = 1");
    ASSERT_TRUE(p.fAccepted) << Logged();
    ASSERT_EQ(p.paths.size(), 1u);
    ASSERT_TRUE(ResolveFieldVariables(p.paths, *p.pContext, p.pStatement, nullptr));
    ASSERT_EQ(p.paths.size(), 2u);
    std::set<std::string> variables;
    for (const auto& pPath : p.paths) {
        const RyADParseItem& item = *pPath->rItems()[1];
        ASSERT_NE(item.pVariable, nullptr);
        variables.insert(item.pVariable->pszName());
        EXPECT_TRUE(pPath->fValid);
    }
    EXPECT_EQ(variables, (std::set<std::string>{"First", "Second"}));
    // Without taking the variable nothing splits and a field no variable holds fails.
    Field("Loose");
    Parse& loose = Run("Set", "Loose = Code");
    ASSERT_TRUE(loose.fAccepted) << Logged();
    ASSERT_TRUE(ResolveFieldVariables(loose.paths, *loose.pContext, loose.pStatement, nullptr, 0));
    ASSERT_EQ(loose.paths.size(), 1u);
    EXPECT_FALSE(loose.paths[0]->fValid);
    EXPECT_EQ(Texts(kMsgParseFieldNotInVariables),
              (std::vector<std::string>{"E-ACT-1900:Field 'Loose' not found in program variables."}));
}

TEST_F(ParseTest, AFunctionUsedAsAFieldMustHaveBeenCalledUnlessTheWindowImports)
{
    JnObj* pCalled = pk_TYPE_Function->FindObject("Price Check", nullptr, nullptr, -1, 0, 0);
    ASSERT_NE(pCalled, nullptr);
    for (int fImport : {0, 1}) {
        cb().messages.clear();
        RyADEntryContext context(m_pFunction);
        context.fImport = fImport;
        RyADParsePaths paths;
        paths.push_back(std::make_unique<RyADParsePath>());
        RyADParseItem& item = paths.back()->CurrentItem();
        item.iKind = W::AD_FIELD;
        item.pObj = pCalled;
        ASSERT_TRUE(ResolveFieldVariables(paths, context, Statement("Set"), nullptr));
        EXPECT_EQ(paths[0]->fValid, fImport) << fImport;
        EXPECT_EQ(Texts(kMsgParseFunctionNotCalled).size(), fImport ? 0u : 1u) << Logged();
    }
}

TEST_F(ParseTest, CallsAndInstructionsAreValidatedByKind)
{
    JnObj* pPrinting = NewObj("Printing", pk_TYPE_Interface);
    NewObj("Print Page", pk_TYPE_Function, pPrinting);
    struct Case {
        const char* pszKeyword;
        const char* pszText;
        int iId;
        int fValid;
        int iMessage;
    } cases[] = {
        {"Call", "Price Check", 0, 1, 0},
        // An interface method needs a reference field before it.
        {"Call", "Print Page", 0, 0, kMsgParseNeedsReference},
        {"API Call", "Beep", 1605, 1, 0},
        {"API Call", "Saved", 1605, 1, 0},
        // The object of an object instruction is a Source code or a Message.
        {"API Call", "Customer View", 1605, 0, kMsgParseNotExpectedType},
    };
    for (const Case& c : cases) {
        cb().messages.clear();
        Parse& p = Run(c.pszKeyword, c.pszText, 0, c.iId);
        ASSERT_TRUE(p.fAccepted) << c.pszText << "\n" << Logged();
        RyADParsePaths paths;
        RunSemanticPhase(p.results, *p.pContext, p.pStatement, paths, nullptr);
        const int nValid = ValidateParsePaths(paths, *p.pContext, p.pStatement);
        EXPECT_EQ(nValid > 0, c.fValid != 0) << c.pszText << "\n" << Logged();
        if (c.iMessage) {
            EXPECT_FALSE(Texts(c.iMessage).empty()) << c.pszText << "\n" << Logged();
        }
    }
}

TEST_F(ParseTest, ANewNameMustBeFreeButAChangeMayKeepItsOwn)
{
    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_FUNCTION));
    JnADBlock* pPoint = NewBlock(BLK_EXITPOINT, pRoot.get());
    static_cast<JnADExitPoint*>(pPoint)->rstrName() = "Totals";
    JnADBlock* pSub = NewBlock(BLK_SUBROUTINE, pRoot.get());
    static_cast<JnADExitPoint*>(pSub)->rstrName() = "Totals";
    JnADBlock* pOther = NewBlock(BLK_SEQUENCE, pRoot.get());
    struct Case {
        const char* pszKeyword;
        const char* pszText;
        int iCommand;
        JnADBlock* pChanged;
        int iMessage;
    } cases[] = {
        {"Edit Point", "Totals", kCmdADAdd, nullptr, kMsgEditPointExists},
        {"Edit Point", "totals", kCmdADChange, pPoint, 0},
        {"Edit Point", "Totals", kCmdADChange, pOther, kMsgEditPointExists},
        {"Edit Point", "Subtotals", kCmdADAdd, nullptr, 0},
        {"Sub", "TOTALS", kCmdADAdd, nullptr, kMsgSubroutineExists},
        {"Sub", "Totals", kCmdADChange, pSub, 0},
        // A subroutine reference names one that exists.
        {"Go Sub", "Totals", kCmdADAdd, nullptr, 0},
    };
    for (const Case& c : cases) {
        cb().messages.clear();
        Parse& p = Run(c.pszKeyword, c.pszText, 0);
        ASSERT_TRUE(p.fAccepted) << c.pszText << "\n" << Logged();
        p.pContext->pRoot = pRoot.get();
        p.pContext->iCommand = c.iCommand;
        p.pContext->pChanged = c.pChanged;
        RyADParsePaths paths;
        RunSemanticPhase(p.results, *p.pContext, p.pStatement, paths, nullptr);
        const int nValid = ValidateParsePaths(paths, *p.pContext, p.pStatement);
        EXPECT_EQ(nValid > 0, !c.iMessage) << c.pszKeyword << " " << c.pszText << "\n" << Logged();
        EXPECT_EQ(Texts(c.iMessage).size(), c.iMessage ? 1u : 0u) << c.pszKeyword << " " << c.pszText;
    }
}

// What a typed statement becomes: its kind, the text the block writes for it (a field
// without its variable and a value in angle brackets, as the block writes every operand so
// that the text reads back), and a sequence's narrative, which its statement text leaves out.
TEST_F(TypedFormTest, ATypedStatementBecomesItsBlockAndWritesItsText)
{
    struct Case {
        const char* pszTyped;
        int eKind;
        const char* pszText;
        const char* pszNarrative;
    } cases[] = {
        {"Set Amount = 1", BLK_ASSIGNMENT, "Set <Amount> = <Amount.1>", ""},
        {"Set Customer<Amount> = 1", BLK_ASSIGNMENT, "Set Customer<Amount> = <Amount.1>", ""},
        {"Set Total = (Amount + Tax) * Rate", BLK_ASSIGNMENT, "Set <Total> = (<Amount> + <Tax>) * <Rate>", ""},
        {"While Amount == 1", BLK_WHILE, "While <Amount> == <Amount.1>", ""},
        {"If Amount == 1", BLK_CONDITION, "If <Amount> == <Amount.1>", ""},
        {"Seq Totals", BLK_SEQUENCE, "Seq", "Totals"},
        {"Comment Check the totals", BLK_COMMENT, "Comment Check the totals", ""},
        {"Call Price Check", BLK_FUNCTIONCALL, "Call Price Check", ""},
        {"Sub Totals", BLK_SUBROUTINE, "Sub Totals", ""},
        {"Edit Point Totals", BLK_EXITPOINT, "Edit Point Totals", ""},
        {"Case", BLK_CASE, "Case", ""},
        // The statement keywords have no collection point: typed here such a text is a
        // default instruction's, whose readings the user is asked to choose among.
        {"Pre Point Totals", 0, "", ""},
        {"Post Point Totals", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        JnWinActionDiagram& editor = Open();
        if (!c.eKind) m_pUi->Dialog(kDlgResolveAmbiguous, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
        JnADBlock* pBlock = pkType(editor, c.pszTyped);
        if (!c.eKind) {
            EXPECT_EQ(pBlock, nullptr);
            EXPECT_EQ(m_pUi->Pending(), 0);
            EXPECT_EQ(editor.pkGetRootBlock()->pkGetFirstLiveChild(), nullptr);
            continue;
        }
        ASSERT_NE(pBlock, nullptr) << Logged();
        EXPECT_EQ(pBlock->eGetKind(), c.eKind);
        char sz[1024];
        EXPECT_EQ(std::string(pBlock->pszGetStatementText(sz, sizeof sz)), c.pszText);
        const char* pszNarrative = pBlock->pszGetNarrative();
        EXPECT_EQ(std::string(pszNarrative ? pszNarrative : ""), c.pszNarrative);
        // A case is taken without a check.
        if (c.eKind != BLK_CASE) {
            EXPECT_TRUE(pBlock->rfValid()) << Logged();
        }
    }
}

// A control state typed as a parameter is the state's token: the parameter names the model's
// state, and the diagram saved and opened again still does.
TEST_F(TypedFormTest, ATypedControlStateIsTheStatesTokenAndIsKeptBySaving)
{
    for (const char* pszTyped : {"Set State Amount, Protect", "++Set State Protect"}) {
        SCOPED_TRACE(pszTyped);
        JnWinActionDiagram& editor = Open();
        JnADBlock* pBlock = pkType(editor, pszTyped);
        ASSERT_NE(pBlock, nullptr) << Logged();
        EXPECT_TRUE(pBlock->rfValid()) << Logged();
        auto fnState = [](JnADBlock* p) -> std::string {
            JnADOperation* pOp = p ? p->pkGetOperation(1, 0) : nullptr;
            if (!pOp) return "<no operation>";
            JnADParameter* pLast = nullptr;
            for (JnADParameter* pParameter : pOp->rkGetParameters()) pLast = pParameter;
            JnControlState* pState = pLast ? pLast->pkGetSysCtrlState() : nullptr;
            return pState ? pState->pszGetName() : "<no state>";
        };
        EXPECT_EQ(fnState(pBlock), "Protect");
        JnADSaveRequest request;
        ASSERT_TRUE(request.fInit(m_pFunction, editor.pkGetRootBlock(), nullptr, nullptr) && request.Store());
        m_pEditor = std::make_unique<JnWinActionDiagram>(m_pFunction, 0);
        EXPECT_EQ(fnState(m_pEditor->pkGetRootBlock()->pkGetFirstLiveChild()), "Protect");
    }
}

// An instruction's line reads as it was typed: a parameter's value stands alone after the
// keyword, not run together with the name its slot has in the statement table.
TEST_F(TypedFormTest, AnInstructionsLineShowsItsParametersWithoutTheirSlotNames)
{
    struct Case {
        const char* pszTyped;
        const char* pszLine;
    } cases[] = {
        {"Go Sub Totals", "Go Sub Totals"},
        {"Set State Amount, Protect", "Set State Customer<Amount>, Protect"},
        {"++Set State Protect", "++Set State Protect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszTyped);
        JnWinActionDiagram& editor = Open();
        if (std::string(c.pszTyped) == "Go Sub Totals") {
            ASSERT_NE(pkType(editor, "Sub Totals"), nullptr) << Logged();
        }
        JnADBlock* pBlock = pkType(editor, c.pszTyped);
        ASSERT_NE(pBlock, nullptr) << Logged();
        JnWinActionDiagram::Refresh(&editor, 0, 0);
        std::string strLine = "<no line>";
        for (int i = 0; i < editor.rkGetLines().iGetLength(); ++i) {
            JnADTextItem* pLine = editor.rkGetLines().pkGet(i);
            char sz[512];
            if (pLine->pkGetBlock() == pBlock && !pLine->fIsClosing()) strLine = pLine->GetFlatText(sz, sizeof sz, 0);
        }
        EXPECT_NE(strLine.find(c.pszLine), std::string::npos) << strLine;
    }
}

// A region is a field of the panel's variable: the field held by another variable alone is
// refused, and taken once the function's panel shows it.
TEST_F(TypedFormTest, ARegionIsAFieldOfThePanelsVariable)
{
    JnObj* pOrders = FieldNamed("Orders");
    if (JnTriple* t = NewTrp(m_pFunction, pk_VERB_FncLocalFld, pOrders))
        NewTrp(t, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable("Work"));
    for (int fShown : {0, 1}) {
        SCOPED_TRACE(fShown);
        if (fShown) {
            JnObj* pPanel = NewObj("Order Panel", pk_TYPE_Panel, m_pFunction);
            NewTrp(m_pFunction, pk_VERB_FncPanelPnl, pPanel);
            if (JnTriple* t = NewTrp(pPanel, pk_VERB_PnlDisplaysFld, pOrders))
                NewTrp(t, pk_VERB_TrpForAflVar, pobjRyHasOrCreateVariable("Panel"));
            pkRyGetVariableStore(m_pFunction)->LookUp(0);
        }
        JnWinActionDiagram& editor = Open();
        cb().messages.clear();
        JnADBlock* pBlock = pkType(editor, "Hide Region Orders");
        EXPECT_EQ(pBlock != nullptr, fShown != 0) << Logged();
        EXPECT_EQ(Texts(kMsgParsePanelRegion).size(), fShown ? 0u : 1u) << Logged();
    }
}

// A caller's text that names a taken subroutine inserts nothing, as the entry line's does:
// the diagram keeps one subroutine of the name.
TEST_F(TypedFormTest, ASubroutineOfATakenNameIsNeverInserted)
{
    JnWinActionDiagram& editor = Open();
    ASSERT_NE(pkType(editor, "Sub Totals"), nullptr) << Logged();
    JnWinActionDiagram::Refresh(&editor, 0, 0);
    const int nLines = editor.rkGetLines().iGetLength();
    auto nSubs = [&] {
        JnContainer<JnADBlock> subs;
        editor.pkGetRootBlock()->FindAllComponents(subs, BLK_SUBROUTINE, 1);
        return subs.iGetLength();
    };
    ASSERT_EQ(nSubs(), 1);
    cb().messages.clear();
    for (const char* pszText : {"Sub totals", "Sub TOTALS "}) {
        SCOPED_TRACE(pszText);
        JnADTextItem* pLine = editor.rkGetLines().pkGet(0);
        editor.SetCurrentLine(pLine);
        editor.SetInsertMode(pLine);
        EXPECT_EQ(editor.pkEnterStatement(kCmdADAdd, pLine, pszText), nullptr);
        JnWinActionDiagram::Refresh(&editor, 0, 0);
        EXPECT_EQ(nSubs(), 1);
        EXPECT_EQ(editor.rkGetLines().iGetLength(), nLines);
    }
    EXPECT_EQ(Texts(kMsgSubroutineExists).size(), 2u) << Logged();
}

// What may not go in where the selection is changes nothing and says why: an Else without
// its If, any statement but an event, an edit point or a comment at the top of an Events
// Handler, an instruction that returns a value.
TEST_F(TypedFormTest, AStatementThatMayNotGoInHereIsRefusedAndChangesNothing)
{
    {
        SCOPED_TRACE("Else without its If");
        JnWinActionDiagram& editor = Open();
        cb().messages.clear();
        EXPECT_EQ(pkType(editor, "Else"), nullptr);
        EXPECT_EQ(editor.pkGetRootBlock()->pkGetFirstLiveChild(), nullptr);
        EXPECT_EQ(Texts(kMsgInsertFailed).size(), 1u) << Logged();
        // After its If it goes in.
        ASSERT_NE(pkType(editor, "If Total == 1"), nullptr) << Logged();
        JnWinActionDiagram::Refresh(&editor, 0, 0);
        JnADTextItem* pClosing = nullptr;
        for (int i = 0; i < editor.rkGetLines().iGetLength(); ++i)
            if (editor.rkGetLines().pkGet(i)->fIsClosing() &&
                editor.rkGetLines().pkGet(i)->pkGetBlock()->eGetKind() == BLK_CONDITION)
                pClosing = editor.rkGetLines().pkGet(i);
        ASSERT_NE(pClosing, nullptr);
        editor.SetCurrentLine(pClosing);
        editor.SetInsertMode(pClosing);
        cb().messages.clear();
        JnADBlock* pElse = editor.pkEnterStatement(kCmdADAdd, pClosing, "Else");
        ASSERT_NE(pElse, nullptr) << Logged();
        EXPECT_EQ(pElse->eGetKind(), BLK_OTHERWISE);
        // Typed at the If's closing line, the Else is the If's branch: after it, not inside.
        JnADBlock* pIf = pClosing->pkGetBlock();
        EXPECT_EQ(pElse->rpkParent(), pIf->rpkParent());
        EXPECT_EQ(pElse->pkGetPrev(), pIf);
        EXPECT_EQ(pIf->pkGetFirstLiveChild(), nullptr);
        EXPECT_TRUE(pElse->rfValid()) << Logged();
        EXPECT_TRUE(Texts(kMsgInsertFailed).empty()) << Logged();
    }
    {
        SCOPED_TRACE("Else as the first statement inside its If");
        // Put there by hand (as a stored diagram could have it), the Else has no If before it.
        JnWinActionDiagram& editor = Open();
        ASSERT_NE(pkType(editor, "If Total == 1"), nullptr) << Logged();
        JnADBlock* pIf = editor.pkGetRootBlock()->pkGetFirstLiveChild();
        ASSERT_NE(pIf, nullptr);
        ASSERT_EQ(pIf->eGetKind(), BLK_CONDITION);
        JnADBlock* pElse = JnADBlock::pkNewBlock(BLK_OTHERWISE, 1, pIf, m_pFunction, &editor, 0, m_pFunction);
        ASSERT_NE(pElse, nullptr);
        pIf->InsertBlock(3, pElse);
        cb().messages.clear();
        pElse->Check(nullptr);
        EXPECT_FALSE(pElse->rfValid());
        EXPECT_FALSE(cb().messages.empty());
    }
    {
        SCOPED_TRACE("a Set at the top of an Events Handler");
        JnWinActionDiagram& editor = Open();
        JnADBlock* pRoot = editor.pkGetRootBlock();
        JnADBlock* pHandler = JnADBlock::pkNewBlock(BLK_PANELHANDLER, 1, pRoot, m_pFunction, &editor, 0, m_pFunction);
        ASSERT_NE(pHandler, nullptr);
        pRoot->InsertBlock(3, pHandler);
        JnWinActionDiagram::Refresh(&editor, 0, 0);
        JnADTextItem* pLine = nullptr;
        for (int i = 0; i < editor.rkGetLines().iGetLength(); ++i)
            if (editor.rkGetLines().pkGet(i)->pkGetBlock() == pHandler && editor.rkGetLines().pkGet(i)->fIsClosing())
                pLine = editor.rkGetLines().pkGet(i);
        ASSERT_NE(pLine, nullptr);
        editor.SetCurrentLine(pLine);
        editor.SetInsertMode(pLine);
        cb().messages.clear();
        JnADBlock* pSet = editor.pkEnterStatement(kCmdADAdd, pLine, "Set Amount = 1");
        EXPECT_TRUE(pSet == nullptr || pSet->fIsDeleted()) << Logged();
        EXPECT_EQ(pHandler->pkGetFirstLiveChild(), nullptr);
        EXPECT_FALSE(Texts(kMsgEventsHandlerTopLevel).empty()) << Logged();
        EXPECT_FALSE(Texts(kMsgInsertFailed).empty()) << Logged();
    }
    {
        SCOPED_TRACE("an instruction with a return type");
        JnWinActionDiagram& editor = Open();
        JnADTextItem* pLine = editor.rkGetLines().pkGet(0);
        editor.SetCurrentLine(pLine);
        editor.SetInsertMode(pLine);
        JnADTabOperation returning;
        returning.strKeyword = "Substring ";
        returning.eBlockType = BLK_INSTRUCTION;
        returning.iId = 1302;
        returning.pReturnType = FieldNamed("Total");
        cb().messages.clear();
        EXPECT_EQ(editor.fCanInsertStatement(&returning), 0);
        EXPECT_EQ(Texts(kMsgInstructionHasReturnType),
                  std::vector<std::string>{"E-ACT-1870:Instruction 'Substring' has a return type and, "
                                           "therefore, cannot be invoked directly."})
            << Logged();
    }
}

// A synonym in front of the text tries every statement it stands for, each with its keyword
// in front of the rest.
TEST_F(TypedFormTest, ASynonymTriesEachStatementItStandsFor)
{
    RyString strText("C X ");
    JnContainer<JnADTabOperation> candidates;
    AddSynonymCandidates(strText, candidates);
    std::set<std::string> keywords;
    for (JnADTabOperation* p : candidates) keywords.insert(TrimBlanks(p->strKeyword.c_str()));
    EXPECT_EQ(keywords, (std::set<std::string>{"Call", "Case", "Cast"}));
    EXPECT_STREQ(strText.c_str(), " X ");
}

namespace {
// Readings built into blocks as the entry builds them: the parser's items of a reading, each
// naming what the checks resolved it to, become tokens and parameters.
class BuildTest : public ParseTest {
protected:
    void SetUp() override
    {
        ParseTest::SetUp();
        m_pCalled = NewObj("Lookup", pk_TYPE_Function);
        JnTriple* t = NewTrp(m_pCalled, pk_VERB_FncVariableVar, pobjRyHasOrCreateVariable("Found"));
        if (t) NewTrp(t, pk_VERB_TrpAsSys, System("Output"));
        m_pResultField = Field("Result");
        NewTrp(m_pCalled, pk_VERB_FncOutputFld, m_pResultField);
        m_pPrinting = NewObj("Printing", pk_TYPE_Interface);
        m_pMethod = NewObj("Print Page", pk_TYPE_Function, m_pPrinting);
        m_pPages = NewObj("Pages", pk_TYPE_Field, m_pPrinting);
        pkRyGetVariableStore(m_pFunction)->LookUp(0);
        pkRyGetVariableStore(m_pCalled)->LookUp(0);
        cb().messages.clear();
    }
    // The statement's block and its result, as the entry makes them.
    JnADParseCandidate& Result(const char* pszKeyword, int iId = 0)
    {
        const JnADTabOperation* pStatement = Statement(pszKeyword, iId);
        EXPECT_NE(pStatement, nullptr) << pszKeyword;
        JnADBlock* pBlock =
            JnADBlock::pkNewBlock(pStatement->eBlockType, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
        if (pStatement->eBlockType == BLK_INSTRUCTION)
            static_cast<JnADGenInstructionData*>(pBlock->pkGetCurrentRecord())
                ->rkGetOperation()
                .SetCode(pStatement->iId);
        m_results.push_back(std::make_unique<JnADParseCandidate>(pBlock));
        m_results.back()->rpParseState() = const_cast<JnADTabOperation*>(pStatement);
        return *m_results.back();
    }
    void Build(JnADParseCandidate& result, RyADParsePath& path)
    {
        BuildParsedStatement(result.pkGetStatement(), path, static_cast<const JnADTabOperation*>(result.rpParseState()),
                             &result, nullptr);
    }
    static RyADParseItem& Item(RyADParsePath& path, int iKind, JnObj* pObj, RyVariable* pVariable = nullptr)
    {
        path.StartItem();
        RyADParseItem& item = path.CurrentItem();
        item.iKind = iKind;
        item.pObj = pObj;
        item.pVariable = pVariable;
        return item;
    }
    static RyVariable* pkVariable(JnObj* pFunction, RyVarClass eClass)
    {
        JnContainer<RyVariable> valid;
        pkRyGetVariableStore(pFunction)->GetValidVariables(valid);
        for (RyVariable* p : valid)
            if (p->eClass() == eClass) return p;
        return nullptr;
    }
    static std::vector<JnADToken*> Tokens(JnADBlock* pBlock)
    {
        std::vector<JnADToken*> out;
        for (JnADToken* p : *pBlock->pkGetTokens()) out.push_back(p);
        return out;
    }

    JnObj* m_pCalled = nullptr;
    JnObj* m_pResultField = nullptr;
    JnObj* m_pPrinting = nullptr;
    JnObj* m_pMethod = nullptr;
    JnObj* m_pPages = nullptr;
    std::vector<std::unique_ptr<JnADParseCandidate>> m_results;
};
} // namespace

// A reference field qualifies what follows it: an object without a variable becomes an
// operand with its qualifier; a field of what a marked function returns is qualified by a
// call of that function, and a reference field before the marker qualifies that call.
TEST_F(BuildTest, QualifiedOperandsTakeTheTokenOrCallBeforeThem)
{
    RyVariable* pCustomer = pkRyGetVariableStore(m_pFunction)->pkFindVariableByName("Customer");
    RyVariable* pFound = pkVariable(m_pCalled, VC_Output);
    ASSERT_NE(pCustomer, nullptr);
    ASSERT_NE(pFound, nullptr);
    for (int fQualified : {0, 1}) {
        SCOPED_TRACE(fQualified);
        {
            // Set Total = Customer<Amount>.Pages
            JnADParseCandidate& result = Result("Set");
            RyADParsePath path;
            Item(path, W::AD_FIELD, FieldNamed("Total"));
            Item(path, W::AD_OPERATOR, nullptr).pOperatorToken = FindOperatorByText("=");
            if (fQualified) Item(path, W::AD_FIELD, m_pAmount, pCustomer).fQualifiesNext = 1;
            Item(path, W::AD_FIELD, m_pPages);
            Build(result, path);
            const std::vector<JnADToken*> tokens = Tokens(result.pkGetStatement());
            ASSERT_EQ(tokens.size(), 3u);
            JnADToken* pPages = tokens[2];
            EXPECT_EQ(pPages->pobjGetObject(), m_pPages);
            EXPECT_EQ(pPages->iGetKind(), fQualified ? AD_QUALIFIED : AD_OPERAND);
            JnADToken* pQualifier = pPages->pkGetQualifier();
            ASSERT_EQ(pQualifier != nullptr, fQualified != 0);
            if (pQualifier) {
                EXPECT_EQ(pQualifier->iGetKind(), AD_OPERAND);
                EXPECT_EQ(pQualifier->pobjGetObject(), m_pAmount);
                EXPECT_TRUE(pQualifier->fHasVariable());
            }
            EXPECT_EQ(result.iGetProblemCount(), 0);
        }
        {
            // Set Total = [Customer<Amount>.]Lookup()/Found<Result>
            JnADParseCandidate& result = Result("Set");
            RyADParsePath path;
            Item(path, W::AD_FIELD, FieldNamed("Total"));
            Item(path, W::AD_OPERATOR, nullptr).pOperatorToken = FindOperatorByText("=");
            if (fQualified) Item(path, W::AD_FIELD, m_pAmount, pCustomer).fQualifiesNext = 1;
            Item(path, W::AD_FUNCTIONOBJ, m_pResultField, pFound).pFunctionMarker = m_pCalled;
            Build(result, path);
            const std::vector<JnADToken*> tokens = Tokens(result.pkGetStatement());
            // The qualifier left the list for the call.
            ASSERT_EQ(tokens.size(), 3u);
            JnADToken* pResult = tokens[2];
            EXPECT_EQ(pResult->iGetKind(), AD_QUALIFIED);
            EXPECT_EQ(pResult->pobjGetObject(), m_pResultField);
            JnADToken* pCallToken = pResult->pkGetQualifier();
            ASSERT_NE(pCallToken, nullptr);
            EXPECT_EQ(pCallToken->iGetKind(), AD_CALL);
            auto* pCall = dynamic_cast<JnADFunctionCall*>(pCallToken->pkGetCall());
            ASSERT_NE(pCall, nullptr);
            EXPECT_EQ(pCall->pobjGetBaseCalled(), m_pCalled);
            JnADToken* pCallQualifier = pCall->pGetQualifierToken();
            ASSERT_EQ(pCallQualifier != nullptr, fQualified != 0);
            if (pCallQualifier) {
                EXPECT_EQ(pCallQualifier->pobjGetObject(), m_pAmount);
            }
            EXPECT_EQ(result.iGetProblemCount(), 0);
        }
    }
}

// A field of another function's variable named without its marker gives no token: the
// reading has a problem and is unresolved.
TEST_F(BuildTest, AnotherFunctionsVariableGivesNoToken)
{
    RyVariable* pFound = pkVariable(m_pCalled, VC_Output);
    ASSERT_NE(pFound, nullptr);
    JnADParseCandidate& result = Result("Set");
    RyADParsePath path;
    Item(path, W::AD_FIELD, FieldNamed("Total"));
    Item(path, W::AD_OPERATOR, nullptr).pOperatorToken = FindOperatorByText("=");
    Item(path, W::AD_FIELD, m_pResultField, pFound);
    Build(result, path);
    EXPECT_EQ(Tokens(result.pkGetStatement()).size(), 2u);
    EXPECT_EQ(result.iGetProblemCount(), 1);
    EXPECT_TRUE(result.fIsUnresolved());
}

// A call and an event take the reference fields before the method: the call as its
// qualifier, the event through a call of the method that its parameter holds.
TEST_F(BuildTest, CallsAndEventsTakeTheReferenceFieldBeforeTheMethod)
{
    RyVariable* pCustomer = pkRyGetVariableStore(m_pFunction)->pkFindVariableByName("Customer");
    ASSERT_NE(pCustomer, nullptr);
    for (int fQualified : {0, 1}) {
        SCOPED_TRACE(fQualified);
        {
            JnADParseCandidate& result = Result("Call");
            RyADParsePath path;
            if (fQualified) Item(path, W::AD_FIELD, m_pAmount, pCustomer).fQualifiesNext = 1;
            Item(path, W::AD_FUNCTIONOBJ, m_pMethod);
            Build(result, path);
            auto* pCall = static_cast<JnADFunctionCall*>(result.pkGetStatement());
            EXPECT_EQ(pCall->pobjGetBaseCalled(), m_pMethod);
            JnADToken* pQualifier = pCall->pGetQualifierToken();
            ASSERT_EQ(pQualifier != nullptr, fQualified != 0);
            if (pQualifier) {
                EXPECT_EQ(pQualifier->pobjGetObject(), m_pAmount);
            }
        }
        {
            JnADParseCandidate& result = Result("Event", kADEventOperation);
            RyADParsePath path;
            if (fQualified) Item(path, W::AD_FIELD, m_pAmount, pCustomer).fQualifiesNext = 1;
            Item(path, W::AD_FUNCTIONOBJ, m_pMethod);
            Build(result, path);
            JnADOperation* pOp = result.pkGetStatement()->pkGetOperation(1, 0);
            ASSERT_NE(pOp, nullptr);
            ASSERT_EQ(pOp->rkGetParameters().iGetLength(), 1);
            JnADParameter* pMethod = pOp->rkGetParameters().PeekHead();
            if (!fQualified) {
                EXPECT_EQ(pMethod->iGetKind(), AD_OBJECT);
                EXPECT_EQ(pMethod->pobjGetObject(), m_pMethod);
                continue;
            }
            EXPECT_EQ(pMethod->iGetKind(), AD_CALL);
            auto* pCall = dynamic_cast<JnADFunctionCall*>(pMethod->pkGetCall());
            ASSERT_NE(pCall, nullptr);
            EXPECT_EQ(pCall->pobjGetBaseCalled(), m_pMethod);
            ASSERT_NE(pCall->pGetQualifierToken(), nullptr);
            EXPECT_EQ(pCall->pGetQualifierToken()->pobjGetObject(), m_pAmount);
        }
    }
}

// Every form of the census typed into the entry line below the function block of an empty
// diagram becomes a block of the census's kind that checks clean and shows the example: the
// keyword and each parameter the example names, an operand as the block writes it.
TEST_F(TypedFormTest, EveryCensusFormTypedBecomesItsBlock)
{
    // Every field the examples name is held by a variable of the function.
    JnObj* pWork = pobjRyHasOrCreateVariable("Work");
    for (const char* psz : {"Criteria", "Values", "Sender", "Status", "Part", "Size", "Offset", "Index", "Answer",
                            "Column", "Message", "Printer", "Key"})
        if (JnObj* pField = FieldNamed(psz))
            if (JnTriple* t = NewTrp(m_pFunction, pk_VERB_FncLocalFld, pField)) NewTrp(t, pk_VERB_TrpForPflVar, pWork);
    // The function's panel shows the Orders region and its report prints the Heading.
    JnObj* pPanel = NewObj("Order Panel", pk_TYPE_Panel, m_pFunction);
    NewTrp(m_pFunction, pk_VERB_FncPanelPnl, pPanel);
    if (JnTriple* t = NewTrp(pPanel, pk_VERB_PnlDisplaysFld, FieldNamed("Orders")))
        NewTrp(t, pk_VERB_TrpForAflVar, pobjRyHasOrCreateVariable("Panel"));
    JnObj* pReport = NewObj("Order Report", pk_TYPE_Report, m_pFunction);
    NewTrp(m_pFunction, pk_VERB_FncReportRpt, pReport);
    if (JnTriple* t = NewTrp(pReport, pk_VERB_RptPrintsFld, FieldNamed("Heading")))
        NewTrp(t, pk_VERB_TrpForRptVar, pobjRyHasOrCreateVariable("Report"));
    // Tax is a Total: two fields compare only within one domain.
    NewTrp(FieldNamed("Tax"), pk_VERB_FldIsFld, FieldNamed("Total"));
    // The focus forms name a field the panel shows. They come last, when the panel shows Amount
    // too: before them Amount stays the one field of Customer the other forms name.
    auto fnFocus = [](const std::string& str) { return str == "If Focus Amount" || str == "Set Focus Amount"; };
    int nTyped = 0, fAmountShown = 0;
    std::vector<Row> rows = CensusRows("Forms");
    std::stable_partition(rows.begin(), rows.end(),
                          [&](const Row& row) { return row.size() <= 5 || !fnFocus(row[5]); });
    JnObj* pHeir = nullptr;
    for (const Row& row : rows) {
        ASSERT_GE(row.size(), 11u);
        const std::string& strKeyword = row[0];
        const std::string& strExample = row[5];
        SCOPED_TRACE(strExample);
        // A panel's elements come with the panel model.
        if (CensusTypes(row[6])[1] == W::AD_PANEL_EVENT) continue;
        if (strExample == "Pre Point Totals" || strExample == "Post Point Totals") {
            // The function's heir, whose diagram inherits the function's edit point Totals with
            // the pre and post points of its name, opened for import: the text is that point.
            if (!pHeir) {
                pHeir = NewObj("Order Entry Heir", pk_TYPE_Function);
                ASSERT_TRUE(NewTrp(pHeir, pk_VERB_FncIsFnc, m_pFunction));
            }
            m_pEditor.reset();
            JnADBlock* pRoot = JnADBlock::pkNewBlock(BLK_FUNCTION, 1, nullptr, m_pFunction, nullptr, 0, m_pFunction);
            auto* pPoint = static_cast<JnADExitPoint*>(
                JnADBlock::pkNewBlock(BLK_EXITPOINT, 1, pRoot, m_pFunction, nullptr, 0, m_pFunction));
            pPoint->rstrName() = "Totals";
            pPoint->rpobjOriginFunction() = m_pFunction;
            pRoot->AddChild(pPoint);
            JnADSaveRequest request;
            ASSERT_TRUE(request.fInit(m_pFunction, pRoot, nullptr, nullptr) && request.Store());
            delete pRoot;
            JnWinActionDiagram editor(pHeir, 1);
            ASSERT_TRUE(editor.fIsInherited());
            JnADTextItem* pLine = editor.rkGetLines().pkGet(0);
            ASSERT_NE(pLine, nullptr);
            editor.SetCurrentLine(pLine);
            editor.SetInsertMode(pLine);
            cb().messages.clear();
            JnADBlock* pBlock = editor.pkEnterStatement(kCmdADAdd, pLine, strExample.c_str());
            ASSERT_NE(pBlock, nullptr) << Logged();
            EXPECT_EQ(pBlock->eGetKind(), std::stoi(row[1]));
            EXPECT_TRUE(pBlock->fIsInherited());
            EXPECT_EQ(pBlock->rpkParent(), editor.pkGetRootBlock());
            char sz[1024];
            pBlock->pszGetStatementText(sz, sizeof sz);
            EXPECT_EQ(std::string(sz), strExample);
            // In an ordinary editor on the function the same text names no point.
            JnWinActionDiagram& plain = Open();
            m_pUi = std::make_unique<ScriptedUi>();
            m_pUi->Dialog(kDlgResolveAmbiguous, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
            JnADBlock* pPlain = pkType(plain, strExample.c_str());
            EXPECT_TRUE(!pPlain || pPlain->eGetKind() != std::stoi(row[1]));
            m_pUi = std::make_unique<ScriptedUi>();
            continue;
        }
        if (strExample == "Function") {
            // A diagram has one function block, its root: typing a second is refused with the
            // parser's messages and leaves the diagram as it was.
            JnWinActionDiagram& editor = Open();
            m_pUi = std::make_unique<ScriptedUi>();
            const int nLines = editor.rkGetLines().iGetLength();
            cb().messages.clear();
            EXPECT_EQ(pkType(editor, "Function"), nullptr);
            EXPECT_FALSE(Texts(8518).empty()) << Logged();
            JnWinActionDiagram::Refresh(&editor, 0, 0);
            EXPECT_EQ(editor.rkGetLines().iGetLength(), nLines);
            continue;
        }
        if (fnFocus(strExample) && !fAmountShown) {
            fAmountShown = 1;
            if (JnTriple* t = NewTrp(pPanel, pk_VERB_PnlDisplaysFld, m_pAmount))
                NewTrp(t, pk_VERB_TrpForAflVar, pobjRyHasOrCreateVariable("Panel"));
            pkRyGetVariableStore(m_pFunction)->LookUp(0);
        }
        ++nTyped;
        JnWinActionDiagram& editor = Open();
        m_pUi = std::make_unique<ScriptedUi>();
        // Two readings of these are valid: the user takes the first offered.
        if (strExample == "++Call Handler, Input" || strExample == "+When Key")
            m_pUi->Dialog(kDlgResolveAmbiguous, [](RyDialogDriver& d) { d.Press(IDOK); });
        // A new message or SQL instruction opens its properties at once; Cancel keeps it as
        // typed.
        const int iOperation = std::atoi(row[2].c_str());
        if ((iOperation >= 1604 && iOperation <= 1609) || iOperation == 2564)
            m_pUi->Dialog(kDlgADProcCall, [](RyDialogDriver& d) { d.Press(IDCANCEL); });
        // The statements typed first, each at a line of the block the one before made: at its
        // closing line the next goes inside it, at its opening line after it. A branch follows
        // its If, a When goes inside its Case, an Otherwise follows the Case's When.
        const std::map<std::string, std::vector<std::pair<const char*, int>>> context = {
            {"Else", {{"If Amount == 1", 0}}},
            {"+Else", {{"+If FLD value VAL", 1}}},
            {"When Amount == 1", {{"Case", 1}}},
            {"Otherwise", {{"Case", 1}, {"When Amount == 1", 0}}},
        };
        JnADBlock* pBlock = nullptr;
        cb().messages.clear();
        if (auto it = context.find(strExample); it != context.end()) {
            JnADTextItem* pAt = editor.rkGetLines().pkGet(0);
            for (const auto& [pszBefore, fClosing] : it->second) {
                editor.SetCurrentLine(pAt);
                editor.SetInsertMode(pAt);
                JnADBlock* pBefore = editor.pkEnterStatement(kCmdADAdd, pAt, pszBefore);
                ASSERT_NE(pBefore, nullptr) << Logged();
                editor.fValidateNewBlock(pBefore);
                JnWinActionDiagram::Refresh(&editor, 0, 0);
                pAt = nullptr;
                for (int i = 0; i < editor.rkGetLines().iGetLength(); ++i) {
                    JnADTextItem* pLine = editor.rkGetLines().pkGet(i);
                    if (pLine->pkGetBlock() == pBefore && (pLine->fIsClosing() ? 1 : 0) == fClosing) pAt = pLine;
                }
                ASSERT_NE(pAt, nullptr);
            }
            editor.SetCurrentLine(pAt);
            editor.SetInsertMode(pAt);
            cb().messages.clear();
            pBlock = editor.pkEnterStatement(kCmdADAdd, pAt, strExample.c_str());
            if (pBlock && !editor.fValidateNewBlock(pBlock)) pBlock = nullptr;
        } else {
            // A statement naming a subroutine follows the subroutine.
            if (strExample == "Go Sub Totals") {
                ASSERT_NE(pkType(editor, "Sub Totals"), nullptr) << Logged();
            }
            cb().messages.clear();
            pBlock = pkType(editor, strExample.c_str());
        }
        if (!pBlock) {
            ADD_FAILURE() << "not entered: " << Logged();
            continue;
        }
        EXPECT_EQ(pBlock->eGetKind(), std::stoi(row[1]));
        if (strExample == "Else" || strExample == "Otherwise") {
            // A branch is the next statement of its If's or When's block.
            JnADBlock* pPrev = pBlock->pkGetPrev();
            ASSERT_NE(pPrev, nullptr);
            EXPECT_EQ(pPrev->eGetKind(), BLK_CONDITION);
            EXPECT_EQ(pPrev->rpkParent(), pBlock->rpkParent());
        }
        if (strExample == "Case") {
            // A Case checks clean once it holds a When.
            EXPECT_FALSE(pBlock->rfValid());
            JnWinActionDiagram::Refresh(&editor, 0, 0);
            JnADTextItem* pClosing = nullptr;
            for (int i = 0; i < editor.rkGetLines().iGetLength(); ++i) {
                JnADTextItem* pLine = editor.rkGetLines().pkGet(i);
                if (pLine->pkGetBlock() == pBlock && pLine->fIsClosing()) pClosing = pLine;
            }
            ASSERT_NE(pClosing, nullptr);
            editor.SetCurrentLine(pClosing);
            editor.SetInsertMode(pClosing);
            JnADBlock* pWhen = editor.pkEnterStatement(kCmdADAdd, pClosing, "When Amount == 1");
            ASSERT_NE(pWhen, nullptr) << Logged();
            EXPECT_TRUE(editor.fValidateNewBlock(pWhen)) << Logged();
            EXPECT_EQ(pWhen->rpkParent(), pBlock);
            pBlock->Check(nullptr);
        }
        EXPECT_TRUE(pBlock->rfValid()) << Logged();
        EXPECT_EQ(m_pUi->Pending(), 0);
        // The line the window shows for it.
        JnWinActionDiagram::Refresh(&editor, 0, 0);
        std::string strLine;
        char sz[1024];
        for (int i = 0; i < editor.rkGetLines().iGetLength(); ++i) {
            JnADTextItem* pLine = editor.rkGetLines().pkGet(i);
            if (pLine->pkGetBlock() == pBlock && !pLine->fIsClosing()) strLine = pLine->GetFlatText(sz, sizeof sz, 0);
        }
        const std::string strRest = TrimBlanks(strExample.substr(strKeyword.size()));
        switch (pBlock->eGetKind()) {
        case BLK_ASSIGNMENT:
        case BLK_WHILE:
        case BLK_CONDITION: {
            // The reading's items as the block writes them: a field alone and a value in
            // angle brackets, a field of a variable as it stands.
            std::string strExpected = strKeyword;
            std::stringstream items(row[10]);
            std::string strItem;
            std::getline(items, strItem, ',');
            while (std::getline(items, strItem, ',')) {
                strItem = TrimBlanks(strItem);
                const std::string strName = strItem.substr(strItem.find(' ') + 1);
                std::string strWord = strName;
                if (strItem.rfind("FIELD ", 0) == 0 && strName.find('<') == std::string::npos)
                    strWord = "<" + strName + ">";
                strExpected += (strExpected.back() == '(' || strWord == ")" ? "" : " ") + strWord;
            }
            EXPECT_EQ(strLine, strExpected + " ");
            break;
        }
        case BLK_SEQUENCE: {
            const char* pszNarrative = pBlock->pszGetNarrative();
            EXPECT_EQ(std::string(pszNarrative ? pszNarrative : ""), strRest);
            EXPECT_EQ(strLine, strKeyword + " ");
            break;
        }
        case BLK_COMMENT: EXPECT_EQ(strLine, strRest + " "); break;
        case BLK_INSTRUCTION: {
            EXPECT_EQ(strLine.compare(0, strKeyword.size(), strKeyword), 0) << strLine;
            std::string strParameters = strRest;
            while (!strParameters.empty()) {
                const size_t iComma = strParameters.find(", ");
                const std::string strParameter = strParameters.substr(0, iComma);
                strParameters.erase(0, iComma == std::string::npos ? iComma : iComma + 2);
                EXPECT_NE(strLine.find(strParameter, strKeyword.size()), std::string::npos) << strLine;
            }
            break;
        }
        default: EXPECT_EQ(strLine, strExample + " "); break;
        }
    }
    EXPECT_GT(nTyped, 0);
}

// The elements of an expression one by one: an instruction that gives no value, a library
// typed before a variable (it must be the library the variable's object comes from, and it
// needs a variable), and a reference field before one of the function's own variables.
TEST_F(ParseTest, TheElementsOfAnExpressionAreCheckedOneByOne)
{
    pkRyGetVariableStore(m_pFunction)->LookUp(0);
    RyVariable* pCustomer = pkRyGetVariableStore(m_pFunction)->pkFindVariableByName("Customer");
    ASSERT_NE(pCustomer, nullptr);
    ASSERT_EQ(pCustomer->GetOwner(), m_pFunction);
    JnObj* pOf = pCustomer->pobjReference() ? pCustomer->pobjReference() : pCustomer->pobjVariable();
    ASSERT_NE(pOf, nullptr);
    const int iOwn = pOf->iGetGrpMdlId();
    JnADTabOperation valued, plain;
    valued.strKeyword = "Substring ";
    valued.pReturnType = System("Character");
    plain.strKeyword = "Beep ";
    struct Part {
        int iKind;
        JnObj* pObj;
        RyVariable* pVariable;
        int iLibrary;
        const JnADTabOperation* pInstruction;
        int fQualifiesNext;
    };
    struct Case {
        const char* pszWhat;
        std::vector<Part> parts;
        int iMessage;   // 0: valid
        size_t iFailed; // the part the message is listed on
    };
    const std::vector<Case> cases = {
        {"an instruction with a value", {{W::AD_INSTRUCTION, nullptr, nullptr, 0, &valued, 0}}, 0, 0},
        {"an instruction without one", {{W::AD_INSTRUCTION, nullptr, nullptr, 0, &plain, 0}}, kMsgParseNoReturnType, 0},
        {"the variable's own library", {{W::AD_FIELD, m_pAmount, pCustomer, iOwn, nullptr, 0}}, 0, 0},
        {"another library", {{W::AD_FIELD, m_pAmount, pCustomer, iOwn + 1, nullptr, 0}}, kMsgParseBadLibrary, 0},
        {"a library without variable",
         {{W::AD_FIELD, m_pAmount, nullptr, 7, nullptr, 0}},
         kMsgParseLibraryWithoutVariable,
         0},
        {"a reference field before a field",
         {{W::AD_FIELD, m_pAmount, nullptr, 0, nullptr, 1}, {W::AD_FIELD, m_pAmount, nullptr, 0, nullptr, 0}},
         0,
         0},
        {"a reference field before the function's variable",
         {{W::AD_FIELD, m_pAmount, nullptr, 0, nullptr, 1}, {W::AD_FIELD, m_pAmount, pCustomer, 0, nullptr, 0}},
         kMsgParseVariableNotReference,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        cb().messages.clear();
        RyADParsePaths paths;
        paths.push_back(std::make_unique<RyADParsePath>());
        for (const Part& part : c.parts) {
            paths.back()->StartItem();
            RyADParseItem& item = paths.back()->CurrentItem();
            item.iKind = part.iKind;
            item.pObj = part.pObj;
            item.pVariable = part.pVariable;
            item.iVariableLibrary = part.iLibrary;
            item.pInstructionEntry = part.pInstruction;
            item.fQualifiesNext = part.fQualifiesNext;
        }
        RyADEntryContext context(m_pFunction);
        EXPECT_EQ(ValidateExpressionElements(paths, context, nullptr), 1);
        const RyADParsePath& path = *paths.front();
        EXPECT_EQ(path.fValid, c.iMessage == 0) << Logged();
        if (!c.iMessage) {
            EXPECT_TRUE(cb().messages.empty()) << Logged();
            continue;
        }
        ASSERT_EQ(Texts(c.iMessage).size(), 1u) << Logged();
        const RyADParseItem& failed = *path.rItems()[c.iFailed];
        EXPECT_FALSE(failed.fValid);
        ASSERT_EQ(failed.messages.size(), 1u);
        EXPECT_EQ(failed.messages.front().first, c.iMessage);
    }
    EXPECT_EQ(std::string(RyResText(kMsgParseNoReturnType)),
              "E-ACT-1916:Instruction '%s' does not have a return type.");
}
