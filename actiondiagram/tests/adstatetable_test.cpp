// The state table: its vocabulary, file, folding, defaults and synonyms, expected word
// types and the walk step.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/table/ryadstatetable.h"

#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprogdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Word types by number, as the queries take them. The state file names the same types by symbol,
// for example AD_FIELD for 12428.
constexpr int kField = 12428;
constexpr int kOperatorWord = 12420;
constexpr int kView = 12429;
constexpr int kComma = 12440;

class StateTableTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        RySetProgramDir(m_dir.path().c_str());
    }
    void TearDown() override
    {
        m_pTable.reset();
        ADTest::TearDown();
    }
    // Writes the state file and builds a table from it; the file must be there first because the
    // table reads it while being built. The old table is destroyed before the new one is made, so
    // two are never alive together. That ends any reference from an earlier Load.
    RyADStateTable& Load(const std::string& strStates)
    {
        WriteFileBytes(m_dir.File("rystt.tab"), strStates);
        m_pTable.reset();
        m_pTable = std::make_unique<JnADTable>(1);
        return m_pTable->rkGetStateTable();
    }
    static std::vector<std::string> Names(const JnContainer<RyADInstruction>& list)
    {
        std::vector<std::string> names;
        for (RyADInstruction* p : list) names.emplace_back(p->pszGetDisplayName());
        return names;
    }

    TempDir m_dir;
    std::unique_ptr<JnADTable> m_pTable;
};

// A row names an instruction and a word type, then gives one cell for each state from 0 on:
// "AD_SET AD_FIELD 0 2" leads from state 1 to state 2. The last row comes after rows of other
// instructions and so opens a second run for AD_SET, which discards every row of the first run,
// not just the AD_FIELD one.
const char* const kStates = "; the Set statement\r\n"
                            "  AD_SET AD_FIELD 0 2\r\n"
                            "AD_SET AD_OPERATOR 0 0 3\r\n"
                            "AD_SET AD_FIELD_BOGUS 0 0 0 4\r\n"
                            "\r\n"
                            "ad_if AD_FIELD 0 9\r\n"
                            "AD_NO_SUCH AD_FIELD 0 1\r\n"
                            "AD_BREAK AD_NONE -1\r\n"
                            "AD_SET AD_FIELD 0 7\r\n";

TEST_F(StateTableTest, TheVocabularyIsBuiltInAndNamesItsWordTypes)
{
    // An empty file is enough to get the vocabulary, since the words are built in. A missing file
    // is different and leaves even the vocabulary empty.
    RyADStateTable& st = Load("");
    POSITION pos;
    int nInstructions = 0;
    for (const RyADInstruction* p = st.GetFirstInstruction(pos); p; p = st.GetNextInstruction(pos)) ++nInstructions;
    EXPECT_EQ(nInstructions, 162);
    int nTypes = 0;
    for (const RyADTokenType* p = st.GetFirstRyExprTokenType(pos); p; p = st.GetNextRyExprTokenType(pos)) {
        ++nTypes;
        EXPECT_STRNE(p->pszGetDisplayName(), "") << p->pszGetSymbol();
    }
    EXPECT_EQ(nTypes, 56);
    EXPECT_STREQ(st.pszGetTokenTypeName(kField), "Field");
    EXPECT_STREQ(st.pszGetTokenTypeName(12468), nullptr) << "the terminator is no word type";
    struct Case {
        const char* pszText;
        int id;
    };
    // Case, a trailing blank and a leading plus sign don't matter to the lookup. Text that names
    // no instruction, the empty text included, gives 157. "Seq" shows that a word which shares its
    // first letters with Set is still told apart.
    for (const Case& c : std::vector<Case>{{"set ", 1},
                                           {"SET", 1},
                                           {"If", 2},
                                           {"+for each view", 52},
                                           {"Please leave", 157},
                                           {"", 157},
                                           {"Seq", 126}})
        EXPECT_EQ(st.eGetInstructionId(c.pszText), c.id) << c.pszText;
}

TEST_F(StateTableTest, TheFileFillsTransitionsByInstructionAndWordType)
{
    RyADStateTable& st = Load(kStates);
    struct Case {
        const char* pszName;
        int id, iType, iState, iValue;
    };
    const std::vector<Case> cases = {
        {"second run of Set replaces the first", 1, kField, 1, 7},
        {"first run is gone", 1, kOperatorWord, 2, 0},
        {"unknown word type of the first run is gone too", 1, 12463, 3, 0},
        {"instruction symbol in any case", 2, kField, 1, 9},
        {"While uses the rows of If", 3, kField, 1, 9},
        {"When uses the rows of If", 4, kField, 1, 9},
        {"Case uses the rows of Break", 9, 12462, 0, -1},
        {"no such cell", 2, kField, 5, 0},
        {"no such row", 2, kView, 1, 0},
        {"no such instruction", 40, kField, 1, 0},
    };
    // A missing cell, row or instruction gives 0, the same as a cell written as 0, so a caller
    // can't tell "not listed" from "refused".
    for (const Case& c : cases) EXPECT_EQ(st.iGetNextState(c.id, c.iType, c.iState), c.iValue) << c.pszName;
    // The query folds the instruction too: 3 is While, which has no rows of its own and answers
    // from those of If.
    EXPECT_TRUE(st.fIsTokenTypeUsed(3, kField));
    EXPECT_FALSE(st.fIsTokenTypeUsed(3, kView));

    // Needs a table of its own, because the second run in kStates has removed the row with the
    // unknown word type. The cells 0 0 0 4 put 4 under state 3, and the row is found under type
    // 12463.
    RyADStateTable& first = Load("AD_SET AD_FIELD_BOGUS 0 0 0 4\r\n");
    EXPECT_EQ(first.iGetNextState(1, 12463, 3), 4) << "an unknown word type is stored as Unrecognised symbol";
}

// The folding is static and needs no table. Negative and very large numbers come back as they are,
// so it must not use the number as an index before checking its range.
TEST(StateTableFoldTest, AnInstructionOutsideTheVocabularyUsesItsOwnRows)
{
    for (int id : {1, -2, 157, 158, 9999}) EXPECT_EQ(RyADStateTable::FoldInstructionId(id), id) << id;
    EXPECT_EQ(RyADStateTable::FoldInstructionId(3), 2) << "While uses the rows of If";
}

TEST_F(StateTableTest, ExpectedWordTypesSkipHiddenRowsAndReturns)
{
    // In state 1, AD_FIELD has cell 3 and is listed. AD_VIEW also has 3 there, but the -99 in its
    // first cell hides the row. AD_OPERATOR has a return, -98, and is passed over.
    std::string strStates = "AD_SET AD_FIELD 5 3\r\n"
                            "AD_SET AD_VIEW -99 3\r\n"
                            "AD_SET AD_OPERATOR 0 -98\r\n"
                            "AD_SET AD_COMMA_QUAL 0 4\r\n";
    const char* const kMore[] = {"AD_VARIABLE",   "AD_REGION",      "AD_OBJECT",    "AD_MESSAGE",   "AD_TEXTSTRING",
                                 "AD_SOURCECODE", "AD_FUNCTIONOBJ", "AD_COMPONENT", "AD_INTERFACE", "AD_VERB"};
    // With these ten rows, twelve word types qualify for state 1. The list ends after ten names,
    // so Interface and Verb are left out.
    for (const char* psz : kMore) strStates += std::string("AD_SET ") + psz + " 0 1\r\n";
    RyADStateTable& st = Load(strStates);
    RyString strOut("unchanged");
    st.GetExpectedTokenTypes(1, 7, strOut);
    EXPECT_STREQ(strOut.c_str(), "unchanged") << "no row has a cell for the state";
    st.GetExpectedTokenTypes(2, 1, strOut);
    EXPECT_STREQ(strOut.c_str(), "unchanged") << "no rows";
    st.GetExpectedTokenTypes(1, 1, strOut);
    EXPECT_STREQ(strOut.c_str(), "Field\nComma separator\nVariable\nRegion\nObject\nMessage\nText\nSource code\n"
                                 "Function\nComponent");
    // The output still holds the ten names from before. It becomes empty here because a return
    // cell counts as a match, while a state without cells leaves the caller's text untouched.
    RyADStateTable& only = Load("AD_SET AD_OPERATOR 0 -98\r\n");
    only.GetExpectedTokenTypes(1, 1, strOut);
    EXPECT_STREQ(strOut.c_str(), "") << "a return cell counts but is not named";
}

TEST_F(StateTableTest, DefaultsAreSeededAndReadFromTheProfile)
{
    const char* pszSection = "Action Diagram Default Instructions";
    // These values have to be stored before Load, as the table reads the profile while it is
    // built. They cover a blank after the comma, an empty first name, which gives an empty list
    // even though Set follows, and an unknown name, which is skipped while the names around it are
    // kept.
    SetDefault(pszSection, "Field", "Set, If");
    SetDefault(pszSection, "View", ",Set");
    SetDefault(pszSection, "Message", "Log Message,Nothing, Call");
    SetDefault(pszSection, "Entity", "Set");
    RyADStateTable& st = Load("");
    struct Case {
        const char* pszKey;
        std::vector<std::string> names;
    };
    // Keys match in any case. "Unrecognised symbol" and "Not operator" were not stored above, so
    // their lists come from the built-in defaults that loading writes to the profile.
    const std::vector<Case> cases = {
        {"Field", {"Set", "If"}},
        {"field", {"Set", "If"}},
        {"View", {}},
        {"Message", {"Log Message", "Call"}},
        {"Unrecognised symbol", {"Comment", "Edit Point", "Go Sub", "Seq", "Sub"}},
        {"Not operator", {"If"}},
        {"Entity", {"Set"}},
        {"No such key", {}},
    };
    for (const Case& c : cases) {
        JnContainer<RyADInstruction> list;
        st.GetDefaultInstructions(c.pszKey, list);
        EXPECT_EQ(Names(list), c.names) << c.pszKey;
    }
    char sz[256];
    EXPECT_STREQ(GetDefault(pszSection, "Field", "", sz), "Set, If") << "an existing value is kept";
    EXPECT_STREQ(GetDefault(pszSection, "Variable Group", "", sz), "+For Each Variable") << "a missing one is seeded";

    // The table works from the lists it has read. A changed profile value has no effect until
    // ReloadDefaults, so the first query still gives Set and If.
    SetDefault(pszSection, "Field", "While");
    JnContainer<RyADInstruction> before;
    st.GetDefaultInstructions("Field", before);
    EXPECT_EQ(Names(before), (std::vector<std::string>{"Set", "If"}));
    st.ReloadDefaults();
    JnContainer<RyADInstruction> after;
    st.GetDefaultInstructions("Field", after);
    EXPECT_EQ(Names(after), std::vector<std::string>{"While"});
}

TEST_F(StateTableTest, SynonymsStandForEveryInstructionThatNamesThem)
{
    const char* pszSection = "Action Diagram Instruction Synonyms";
    SetDefault(pszSection, "While", "W, LOOP");
    RyADStateTable& st = Load("");
    struct Case {
        const char* pszSynonym;
        std::vector<std::string> names;
    };
    // One synonym can stand for several instructions, and one instruction can have several
    // synonyms. Unlike the keys of the default lists, synonyms depend on case: "C" gives three
    // instructions and "c" none.
    for (const Case& c : std::vector<Case>{{"C", {"Call", "Case", "Cast"}},
                                           {"//", {"Comment"}},
                                           {";", {"Comment"}},
                                           {"LOOP", {"While"}},
                                           {"c", {}},
                                           {"X", {}}}) {
        JnContainer<RyADInstruction> list;
        st.GetSynonymInstructions(c.pszSynonym, list);
        EXPECT_EQ(Names(list), c.names) << c.pszSynonym;
    }
    // As with the defaults, a new synonym counts once ReloadSynonyms has read the profile again.
    SetDefault(pszSection, "Set", "LET");
    st.ReloadSynonyms();
    JnContainer<RyADInstruction> list;
    st.GetSynonymInstructions("LET", list);
    EXPECT_EQ(Names(list), std::vector<std::string>{"Set"});
}

TEST_F(StateTableTest, WithoutTheFileNothingIsBuilt)
{
    // Built directly, because Load would write the file. Each query still answers: null for the
    // lists and names, 157 for an instruction and 0 for a state.
    JnADTable table(1);
    RyADStateTable& st = table.rkGetStateTable();
    POSITION pos;
    EXPECT_EQ(st.GetFirstInstruction(pos), nullptr);
    EXPECT_EQ(st.GetFirstRyExprTokenType(pos), nullptr);
    EXPECT_EQ(st.eGetInstructionId("Set"), 157);
    EXPECT_EQ(st.pszGetTokenTypeName(kField), nullptr);
    EXPECT_EQ(st.iGetNextState(1, kField, 0), 0);
    JnContainer<RyADInstruction> list;
    st.GetSynonymInstructions("C", list);
    EXPECT_EQ(list.iGetLength(), 0);
    // Without the file the profile is not seeded either, so reading the entry gives the fallback
    // "none".
    char sz[64];
    EXPECT_STREQ(GetDefault("Action Diagram Instruction Synonyms", "Call", "none", sz), "none");
}

// The walk of one word sequence through the step, as the parser walks one path.
struct Walked {
    // The four lists run in parallel, with one entry for each word walked. The word that ends the
    // walk has its entry too.
    std::vector<int> states;
    std::vector<int> returns;
    std::vector<int> semantics;
    std::vector<int> parentSemantics;
    int iStack = 0;
};

// Feeds the words to Step one at a time and carries the instruction and state from each result
// into the next call, since a word can lead into another sequence or back out of it. Step keeps
// the places to return to on the stack. iNamed is the instruction that a -97 cell enters.
Walked Walk(const RyADStateTable& st, int id, const std::vector<int>& types, int iNamed = 0)
{
    Walked w;
    std::vector<RyADStateEntry> stack;
    int i = id, s = 0;
    for (int c : types) {
        RyADWalkStep step = st.Step(i, s, c, stack, iNamed);
        w.states.push_back(step.iState);
        w.returns.push_back(step.iReturnState);
        w.semantics.push_back(step.iSemantic);
        w.parentSemantics.push_back(step.iParentSemantic);
        i = step.iInstruction;
        s = step.iState;
        // State 0 means the word was refused and -1 that the statement is complete, so the words
        // after it are not walked.
        if (s == 0 || s == -1) break;
    }
    w.iStack = static_cast<int>(stack.size());
    return w;
}

TEST_F(StateTableTest, TheStepEntersAndReturnsFromSubSequences)
{
    // Set: keyword, a field sequence (-2), "=", a field sequence, end. The field sequence:
    // one field, then a return on anything else.
    RyADStateTable& st = Load("AD_SET AD_INSTRUCTION 1\r\n"
                              "AD_SET AD_FIELD 0 -2 0 -2\r\n"
                              "AD_SET AD_OPERATOR 0 0 3\r\n"
                              "AD_SET AD_NONE 0 0 0 0 -1\r\n"
                              "AD_SET AD_RETURN_STATE 0 2 0 4\r\n"
                              "AD_SET AD_SEMANTIC_FUN 0 0 5 0 6\r\n"
                              "AD_FIELD_FRAG AD_FIELD 0 2\r\n"
                              "AD_FIELD_FRAG AD_OPERATOR 0 0 -98\r\n"
                              "AD_FIELD_FRAG AD_NONE 0 0 -98\r\n"
                              "AD_FIELD_FRAG AD_SEMANTIC_FUN 0 0 3\r\n"
                              "AD_GET AD_INSTRUCTION 1\r\n"
                              "AD_GET AD_VIEW 0 -97\r\n"
                              "AD_BREAK AD_VIEW 0 -1\r\n"
                              "AD_BREAK AD_FIELD 0 -50\r\n");
    // The first field meets -2 in state 1 of Set, enters the field sequence at state 1 and moves
    // to 2, which has semantic 3. The operator then meets -98 and returns: AD_RETURN_STATE gives 2
    // for the state that was left, the semantic of that state is 5, and Set moves from 2 to 3. The
    // second field goes the same way, but returns to state 4 with semantic 6, where the end is
    // accepted as -1.
    Walked set = Walk(st, 1, {AD_INSTRUCTION, kField, kOperatorWord, kField, AD_NONE});
    EXPECT_EQ(set.states, (std::vector<int>{1, 2, 3, 2, -1}));
    EXPECT_EQ(set.returns, (std::vector<int>{0, 0, 2, 0, 4}));
    EXPECT_EQ(set.semantics, (std::vector<int>{0, 3, 0, 3, 0}));
    EXPECT_EQ(set.parentSemantics, (std::vector<int>{0, 0, 5, 0, 6}));
    EXPECT_EQ(set.iStack, 0);

    Walked refused = Walk(st, 1, {AD_INSTRUCTION, kOperatorWord});
    EXPECT_EQ(refused.states, (std::vector<int>{1, 0}));

    // The end returns from the field sequence to state 2 of Set, whose AD_NONE cell is 0. The same
    // word is accepted after the second field because that return leads to state 4.
    Walked early = Walk(st, 1, {AD_INSTRUCTION, kField, AD_NONE});
    EXPECT_EQ(early.states.back(), 0) << "after the first field Set takes no end";

    // In state 1 the view meets -97, so the walk enters instruction 7, where the view's cell for
    // state 1 is -1. The walk ends inside the entered instruction without a return, which leaves
    // one entry on the stack.
    Walked named = Walk(st, 40, {AD_INSTRUCTION, kView}, 7);
    EXPECT_EQ(named.states, (std::vector<int>{1, -1})) << "-97 enters the instruction the parent names";
    EXPECT_EQ(named.iStack, 1);

    // The cell here is -50, a negative number that names no sequence. Step turns it into a refusal
    // and does not hand the number on.
    std::vector<RyADStateEntry> stack;
    EXPECT_EQ(st.Step(7, 1, kField, stack, 0).iState, 0) << "a cell naming no sequence walks to 0";

    // With an empty stack a return has no place to go, so Step gives back -98 itself and takes
    // nothing off the stack.
    std::vector<RyADStateEntry> empty;
    RyADStateTable& lone = Load("AD_SET AD_FIELD -98\r\n");
    EXPECT_EQ(lone.Step(1, 0, kField, empty, 0).iState, -98) << "a return with nothing to return to stays";
    EXPECT_EQ(lone.Step(1, 0, kComma, empty, 0).iState, 0);
}

} // namespace
