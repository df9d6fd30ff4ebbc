// The shipped statement tables against their census: every statement form is found by its
// keyword and its example walks through the state table with the census's actions and
// checks; refused sequences name what they expected; the tables load without a message.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/table/ryadstatetable.h"

#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/rytext.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The numbers 3 and 7 give "3 7", with no blank at either end; an empty list gives an empty
// string, which is how a census cell without actions or checks reads.
std::string Joined(const std::vector<int>& numbers)
{
    std::string str;
    for (int n : numbers) str += (str.empty() ? "" : " ") + std::to_string(n);
    return str;
}

// Works on the shipped table in m_pTable, apart from the empty m_table of the base. It derives
// from ADTest and not from ADTableTest, whose set-up clears the messages after the load; here they
// are cleared before it, so that the first test can report them.
class GrammarTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        RySetProgramDir(nullptr);
        cb().messages.clear();
        m_pTable = std::make_unique<JnADTable>(1);
    }
    void TearDown() override
    {
        m_pTable.reset();
        ADTest::TearDown();
    }
    RyADStateTable& st() { return m_pTable->rkGetStateTable(); }

    // The word types of a census cell, by symbol.
    std::vector<int> Types(const std::string& strCell)
    {
        std::vector<int> types;
        std::stringstream in(strCell);
        std::string strSymbol;
        while (in >> strSymbol) {
            POSITION pos;
            int iType = 0;
            // Census cells leave out the AD_ prefix, so a word FOO is looked up as AD_FOO. Type 0
            // means that no symbol matched; it is still added after the failure is reported, which
            // keeps the list as long as the cell.
            for (const RyADTokenType* p = st().GetFirstRyExprTokenType(pos); p; p = st().GetNextRyExprTokenType(pos))
                if ("AD_" + strSymbol == p->pszGetSymbol()) iType = p->iGetNumber();
            EXPECT_NE(iType, 0) << strSymbol;
            types.push_back(iType);
        }
        return types;
    }

    // The state and the report pair are those of the last step taken, and iWords counts that step
    // too, even when it refused the word. Actions and checks hold only numbers other than zero, in
    // the order of the words.
    struct Walked {
        int iState = 0;
        int iWords = 0;
        int iReportInstruction = 0;
        int iReportState = 0;
        std::vector<int> actions;
        std::vector<int> checks;
    };
    // Walks the words from the instruction and state as the syntax phase does, running the
    // actions the semantic phase would run for each word.
    Walked Walk(int id, int iState, const std::vector<int>& types)
    {
        Walked w;
        // One stack serves the whole walk and is handed to every step, so that a sequence entered
        // at one word can be left at a later one.
        std::vector<RyADStateEntry> stack;
        std::vector<int> perWord;
        int i = id, s = iState;
        for (int c : types) {
            const RyADWalkStep step = st().Step(i, s, c, stack, 0);
            ++w.iWords;
            w.iState = step.iState;
            w.iReportInstruction = step.iReportInstruction;
            w.iReportState = step.iReportState;
            // Looks the action up under the instruction the step ended in; i still holds the one
            // before the step at this point. An entry of zero means no action and is left out, so
            // it never shows in the joined text.
            auto action = [&](int iAt) {
                if (int a = st().iGetNextState(step.iInstruction, AD_SEMANTIC_PHASE, iAt)) w.actions.push_back(a);
            };
            // A step that returns can owe two actions, first that of the state returned to and
            // then that of the state reached. With iReturnState 5 and iState 8 the lookups are for
            // 5 and then 8; with iState 0 only for 5. Without a return, any state other than zero
            // is looked up once.
            if (step.iReturnState > 0) {
                action(step.iReturnState);
                if (step.iState > 0) action(step.iState);
            } else if (step.iState != 0) {
                action(step.iState);
            }
            // A return gives the word before it the check of the state returned to, in place
            // of its own, as the replay then finds it on that word.
            if (step.iParentSemantic && !perWord.empty()) perWord.back() = step.iParentSemantic;
            // Added after the replacement above, which needs back() to be the word before. Zeros
            // are added as well, to keep one entry per word. If the first word has check 4 and the
            // second has none but returns with parent check 9, the list goes from {4} to {9} and
            // then to {9, 0}, and the result is the single check 9.
            perWord.push_back(step.iSemantic);
            i = step.iInstruction;
            s = step.iState;
            // State 0 is a refusal and kStateAccept the end of a statement; both stop the walk.
            // Words after that are not counted, which lets the callers compare iWords with the
            // length of the text.
            if (s == 0 || s == kStateAccept) break;
        }
        for (int iCheck : perWord)
            if (iCheck) w.checks.push_back(iCheck);
        return w;
    }

    std::unique_ptr<JnADTable> m_pTable;
};

TEST_F(GrammarTest, TheShippedTablesLoadWithoutAMessage)
{
    // The set-up cleared the messages just before the load, so each one found here was raised by
    // loading the tables, and each is reported with its own text.
    for (const auto& m : cb().messages) ADD_FAILURE() << m.strText;
    EXPECT_NE(m_pTable->pkGetFirstOperation(), nullptr);
    EXPECT_NE(m_pTable->pkGetDToken(), nullptr);
    POSITION pos;
    EXPECT_NE(st().GetFirstInstruction(pos), nullptr);
}

TEST_F(GrammarTest, EveryFormIsFoundByItsKeywordAndItsExampleWalksToTheEnd)
{
    std::set<int> rowIds;
    for (const Row& row : CensusRows("Forms")) {
        // The cells used below are the keyword, block type, id, parameter numbers, flags, example
        // text, the word types of the example, its actions and its checks. The size is asserted
        // before any cell is read; a short row ends the whole test.
        ASSERT_GE(row.size(), 9u);
        const std::string& strKeyword = row[0];
        const int eBlock = std::stoi(row[1]);
        const int iId = std::stoi(row[2]);
        rowIds.insert(iId);
        SCOPED_TRACE(strKeyword + " " + row[2]);

        JnContainer<JnADTabOperation> found;
        m_pTable->FindStatements(RyString(row[5].c_str()), &found);
        // The function block's line is never entered, and the collection points are no
        // statement keywords: they are found in the table by keyword.
        if (eBlock == 2009 || eBlock == 2017 || eBlock == 2018)
            for (JnADTabOperation* p = m_pTable->pkGetFirstOperation(); p; p = p->pNext)
                if (p->eBlockType == eBlock && p->strKeyword.CompareNoCase(strKeyword.c_str()) == 0) found.AddToTail(p);
        JnADTabOperation* pOp = nullptr;
        // One text can find several operations, so the id decides between them, and the first one
        // with that id is taken.
        for (JnADTabOperation* p : found)
            if (p->iId == iId && !pOp) pOp = p;
        ASSERT_NE(pOp, nullptr) << "not found by its example";
        EXPECT_STREQ(pOp->strKeyword.c_str(), strKeyword.c_str());
        EXPECT_EQ(pOp->eBlockType, eBlock);
        std::string strParams;
        for (const JnADTabParameter& param : pOp->parameters)
            strParams += (strParams.empty() ? "" : ",") + std::to_string(param.iNumber);
        // The census writes a dash for an empty list, here and for the flags. Parameters 1 and 2
        // read "1,2", without blanks.
        EXPECT_EQ(strParams.empty() ? "-" : strParams, row[3]);
        std::string strFlags;
        // The flags are compared as one text, so a census cell has to name them in this order:
        // body, column1, search.
        if (pOp->fHasBody) strFlags += "body ";
        if (pOp->iColumn1) strFlags += "column1 ";
        if (pOp->fKeywordSearch) strFlags += "search ";
        EXPECT_EQ(strFlags.empty() ? "-" : TrimBlanks(strFlags), row[4]);

        const int idInstruction = st().eGetInstructionId(strKeyword.c_str());
        EXPECT_NE(idInstruction, AD_UNKNOWN_INSTRUCTION);
        const std::vector<int> types = Types(row[6]);
        // A statement starts in state 0 with its own keyword as the first word; the sequences
        // tested further down start in state 1.
        const Walked w = Walk(idInstruction, 0, types);
        EXPECT_EQ(w.iState, kStateAccept);
        // Reaching the accept state is not enough: a walk accepted at word 3 of 5 ends in the same
        // state, and only the count tells the two apart.
        EXPECT_EQ(w.iWords, static_cast<int>(types.size())) << "accepted before the end of the text";
        EXPECT_EQ(Joined(w.actions), row[7]);
        EXPECT_EQ(Joined(w.checks), row[8]);
    }
    // The other direction: an operation added to the table without a census row fails here. Block
    // type 2016 is left out, since the palette groups have a census table and a test of their own.
    for (JnADTabOperation* p = m_pTable->pkGetFirstOperation(); p; p = p->pNext)
        if (p->eBlockType != 2016) {
            EXPECT_TRUE(rowIds.count(p->iId)) << "no census row for " << p->strKeyword.c_str();
            EXPECT_NE(st().eGetInstructionId(p->strKeyword.c_str()), AD_UNKNOWN_INSTRUCTION) << p->strKeyword.c_str();
        }
}

// Goes from the vocabulary to the state table, where the test above goes from the census. Ids that
// are not above zero and the unknown instruction are passed over; any other one without a use of
// AD_INSTRUCTION is reported by its symbol.
TEST_F(GrammarTest, EveryInstructionOfTheVocabularyHasRows)
{
    POSITION pos;
    for (const RyADInstruction* p = st().GetFirstInstruction(pos); p; p = st().GetNextInstruction(pos))
        if (p->eGetId() > 0 && p->eGetId() != AD_UNKNOWN_INSTRUCTION) {
            EXPECT_TRUE(st().fIsTokenTypeUsed(p->eGetId(), AD_INSTRUCTION)) << p->pszGetSymbol();
        }
}

// The rows an instruction uses are the vocabulary's: an instruction that shares rows names
// one that keeps rows of its own in the shipped table, and a census form that says it uses
// the rows of another keyword folds as that keyword does.
TEST_F(GrammarTest, SharedRowsAreThoseOfAnInstructionWithRowsOfItsOwn)
{
    POSITION pos;
    int nShared = 0;
    for (const RyADInstruction* p = st().GetFirstInstruction(pos); p; p = st().GetNextInstruction(pos)) {
        // Folding gives the id whose rows an instruction uses; one that gets its own id back
        // shares nothing and is passed over.
        const InstructionId folded = RyADStateTable::FoldInstructionId(p->eGetId());
        if (folded == p->eGetId()) continue;
        ++nShared;
        SCOPED_TRACE(p->pszGetSymbol());
        // One fold has to reach the owner of the rows. If A folded to B and B to C, a single fold
        // of A would stop at B, which has no rows of its own.
        EXPECT_EQ(RyADStateTable::FoldInstructionId(folded), folded) << "a chain of folds";
        EXPECT_NE(st().iGetNextState(folded, AD_INSTRUCTION, 0), 0) << "folds to an instruction without rows";
    }
    // Without this, a fold that returned every id unchanged would skip the whole loop and pass.
    EXPECT_GT(nShared, 0);
    const std::string strUses = "uses the rows of ";
    for (const Row& row : CensusRows("Forms")) {
        ASSERT_GE(row.size(), 10u);
        const size_t iAt = row[9].find(strUses);
        if (iAt == std::string::npos) continue;
        // The owner's name runs up to the first semicolon, colon or comma: "uses the rows of FOO;
        // see below" gives FOO. Without such a mark the rest of the cell is the name.
        std::string strOwner = row[9].substr(iAt + strUses.size());
        strOwner = strOwner.substr(0, strOwner.find_first_of(";:,"));
        SCOPED_TRACE(row[0] + " uses " + strOwner);
        const InstructionId id = st().eGetInstructionId(row[0].c_str());
        const InstructionId idOwner = st().eGetInstructionId(strOwner.c_str());
        // Checked by itself, so that a misspelt owner in the census is not reported as a
        // difference between folds.
        ASSERT_NE(idOwner, AD_UNKNOWN_INSTRUCTION);
        // Both sides are folded, so the row also holds when the keyword it names shares the rows
        // of a third one.
        EXPECT_EQ(RyADStateTable::FoldInstructionId(id), RyADStateTable::FoldInstructionId(idOwner));
    }
}

TEST_F(GrammarTest, EveryValueIsFoundUnderItsGroup)
{
    std::set<int> rowIds;
    for (const Row& row : CensusRows("Values")) {
        // The cells are the id and keyword of the group, then the id and text of the value.
        ASSERT_GE(row.size(), 4u);
        SCOPED_TRACE(row[1] + ": " + row[3]);
        const int iGroup = std::stoi(row[0]);
        const int iId = std::stoi(row[2]);
        rowIds.insert(iId);
        JnADTabOperation* pGroup = nullptr;
        for (JnADTabOperation* p = m_pTable->pkGetFirstOperation(); p; p = p->pNext)
            if (p->iId == iGroup && !pGroup) pGroup = p;
        ASSERT_NE(pGroup, nullptr);
        EXPECT_EQ(pGroup->iLevel, 1);
        EXPECT_STREQ(pGroup->strKeyword.c_str(), row[1].c_str());
        // Looked up by text within its group first, and below by id alone. Both ways must lead to
        // the same operation, so a value id may not be used again in another group.
        const JnADTabOperation* pValue = m_pTable->pkFindSubOperation(row[3].c_str(), iGroup);
        ASSERT_NE(pValue, nullptr);
        EXPECT_EQ(pValue->iId, iId);
        EXPECT_EQ(pValue->pParent, pGroup);
        EXPECT_EQ(m_pTable->pkFindValueOperation(iId), pValue) << "the value flag, and no other value of the id";
    }
    // Every value line below a value group has its row.
    for (JnADTabOperation* p = m_pTable->pkGetFirstOperation(); p; p = p->pNext)
        if (p->pParent && p->pParent->iId >= 2002) {
            EXPECT_TRUE(rowIds.count(p->iId)) << "no census row for " << p->strKeyword.c_str();
        }
}

TEST_F(GrammarTest, ThePaletteGroupsAreTopLevelLines)
{
    for (const Row& row : CensusRows("Palette groups")) {
        ASSERT_GE(row.size(), 2u);
        SCOPED_TRACE(row[1]);
        // Counts the matches instead of stopping at the first, so a group that is listed twice
        // fails just as a missing one does.
        int nFound = 0;
        for (JnADTabOperation* p = m_pTable->pkGetFirstOperation(); p; p = p->pNext)
            if (p->iId == std::stoi(row[0]) && p->eBlockType == 2016) {
                ++nFound;
                EXPECT_EQ(p->iLevel, 1);
                EXPECT_STREQ(p->strKeyword.c_str(), row[1].c_str());
            }
        EXPECT_EQ(nFound, 1);
    }
    // The control states hang below 1900, which is not a top-level line.
    JnADTabOperation* pStates = nullptr;
    for (JnADTabOperation* p = m_pTable->pkGetFirstOperation(); p; p = p->pNext)
        if (p->iId == 1900) pStates = p;
    ASSERT_NE(pStates, nullptr);
    EXPECT_EQ(pStates->iLevel, 2);
}

TEST_F(GrammarTest, AlternativeFormsHangOnTheirInstruction)
{
    const std::vector<Row> rows = CensusRows("Alternative forms");
    // Keyed by the id of the operation, with one parameter text per alternative. Two rows of id 7
    // with "1,2" and "1" give the list {"1,2", "1"} under 7.
    std::map<int, std::vector<std::string>> expected;
    for (const Row& row : rows) {
        ASSERT_GE(row.size(), 3u);
        expected[std::stoi(row[0])].push_back(row[2]);
        EXPECT_STREQ(m_pTable->pszGetOperationKeyword(std::stoi(row[0])), row[1].c_str());
    }
    std::map<int, std::vector<std::string>> found;
    for (JnADTabOperation* p = m_pTable->pkGetFirstOperation(); p; p = p->pNext)
        for (JnADTabOperation* pAlt : p->alternatives) {
            std::string strParams;
            for (const JnADTabParameter& param : pAlt->parameters)
                strParams += (strParams.empty() ? "" : ",") + std::to_string(param.iNumber);
            found[p->iId].push_back(strParams);
        }
    // Comparing whole maps catches an alternative missing on either side. The lists keep their
    // order, so the census must name the alternatives of an operation as the table holds them. An
    // alternative without parameters is an empty text here, not the dash of the forms.
    EXPECT_EQ(found, expected);
}

TEST_F(GrammarTest, RefusedSequencesStopAndNameWhatTheyExpected)
{
    for (const Row& row : CensusRows("Refused sequences")) {
        ASSERT_GE(row.size(), 3u);
        SCOPED_TRACE(row[0] + ": " + row[1]);
        const Walked w = Walk(st().eGetInstructionId(row[0].c_str()), 0, Types(row[1]));
        EXPECT_EQ(w.iState, 0);
        RyString strExpected;
        // The report pair comes from the step that refused the word, as each step overwrites the
        // pair of the one before.
        st().GetExpectedTokenTypes(w.iReportInstruction, w.iReportState, strExpected);
        std::string str = strExpected.c_str();
        // The expected types come one to a line, while the census has them in one cell: "A\nB"
        // becomes "A, B".
        for (size_t i = str.find('\n'); i != std::string::npos; i = str.find('\n', i)) str.replace(i, 1, ", ");
        EXPECT_EQ(str, row[2]);
    }
}

TEST_F(GrammarTest, EverySequenceWalksToItsReturn)
{
    for (const Row& row : CensusRows("Sequences")) {
        ASSERT_GE(row.size(), 5u);
        SCOPED_TRACE(row[0] + ": " + row[1]);
        const std::vector<int> types = Types(row[1]);
        // The row gives the instruction by number, not by keyword, and the walk begins in state 1
        // with an empty stack, so the sequence runs without a statement around it.
        const Walked w = Walk(std::stoi(row[0]), 1, types);
        EXPECT_EQ(w.iState, std::stoi(row[2]));
        EXPECT_EQ(w.iWords, static_cast<int>(types.size()));
        EXPECT_EQ(Joined(w.actions), row[3]);
        EXPECT_EQ(Joined(w.checks), row[4]);
    }
}

TEST_F(GrammarTest, OperatorTokensKeepTheirNumbersAndOrder)
{
    std::map<int, std::string> texts;
    std::vector<std::string> order;
    for (JnADTabToken* p : m_pTable->rkGetTokens()) {
        texts[p->iGetNumber()] = m_pTable->pszGetTokenValues(p->iGetNumber());
        order.push_back(texts[p->iGetNumber()]);
        // Number and name must lead to each other, so two tokens may not share a name.
        EXPECT_EQ(m_pTable->iGetOperatorId(p->pszGetName()), p->iGetNumber()) << "the operator of " << p->pszGetName();
    }
    const std::map<int, std::string> expected = {{202, "="},
                                                 {228, "ROUND="},
                                                 {215, "=="},
                                                 {216, "!="},
                                                 {213, "<<"},
                                                 {214, "<="},
                                                 {217, ">="},
                                                 {219, ">>"},
                                                 {220, "IS"},
                                                 {231, "IS NOT"},
                                                 {210, "AND"},
                                                 {211, "OR"},
                                                 {212, "NOT"},
                                                 {203, "+"},
                                                 {204, "-"},
                                                 {205, "*"},
                                                 {208, "/"},
                                                 {224, "%"},
                                                 {225, "&"},
                                                 {206, "("},
                                                 {207, ")"},
                                                 {221, "."},
                                                 {222, ","},
                                                 {229, "SYMBOLIC_NAME"},
                                                 {230, "EXTERNAL_NAME"}};
    // The maps compare by number, so the order of the list above does not matter; the order within
    // the table is checked next.
    EXPECT_EQ(texts, expected);
    // No text may come after one that it begins with. "IS" before "IS NOT", or "=" before "==",
    // would let a search that takes the first match stop at the shorter one. Two equal texts fail
    // as well, since each begins with the other.
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j)
            EXPECT_NE(order[j].rfind(order[i], 0), 0u) << order[j] << " comes after " << order[i];
}

} // namespace
