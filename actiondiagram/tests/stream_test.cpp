// The token stream: its passes over a statement's text, the scanner and the sort orders.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/parse/jnadstream.h"
#include "actiondiagram/variable/ryvarlookup.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnmetatypes.h"
#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Turns short statement texts into tokens and compares the kinds, objects, places and messages
// that come out with the expected ones. The fixture sets up the keyword table and one assignment
// statement, and a test then creates its variables and fields before it tokenizes, since the
// variable store is read just ahead of the scan. The stream takes variable names first, then
// references in angle brackets, then keywords, and reports what is left over. The later tests call
// the scanner, the reference measure and the sort directly.
class StreamTest : public ADTest {
protected:
    void SetUp() override
    {
        ADTest::SetUp();
        m_pSet.reset(NewBlock(BLK_ASSIGNMENT));
        // In the order of the table's file: "<=" is read later, so it is looked for first.
        Keyword(202, "ASSIGN", "=");
        // If "=" were looked for first, "AB <= <Amount>" would lose its "=" at place 4 and leave a
        // lone "<" behind, instead of giving one token 214 at place 3.
        Keyword(214, "LE", "<=");
        Keyword(203, "PLUS", "+");
        Keyword(220, "IS", "IS");
        Keyword(221, "DOT", ".");
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown has run, so without this reset the statement
        // would outlive the base fixture's cleanup.
        m_pSet.reset();
        ADTest::TearDown();
    }

    void Keyword(int iNumber, const char* pszName, const char* pszText)
    {
        // The number comes back as the token's kind, so "=" shows up as "202" in the expected
        // lists. Kind 201 is not in this table: variables and references carry it.
        m_table.AddToken(new JnADTabToken(pszName, iNumber))->AddValue(pszText);
    }
    JnObj* System(const char* pszName)
    {
        // Looks the object up before making it, so a test that calls Local() several times hangs
        // all its variables on the same "Local" object.
        JnObj* p = pk_TYPE_System->FindObject(pszName, nullptr, nullptr, -1, 0, 0);
        return p ? p : NewObj(pszName, pk_TYPE_System);
    }
    // A Local variable of the function.
    JnObj* Local(const char* pszName)
    {
        JnObj* pVariable = pobjRyHasOrCreateVariable(pszName);
        // The class is attached to the triple between function and variable, not to the variable
        // itself. The check is an EXPECT because gtest's ASSERT can't be used in a function that
        // returns a value.
        JnTriple* pTriple = NewTrp(m_pFunction, pk_VERB_FncVariableVar, pVariable);
        EXPECT_TRUE(pTriple && NewTrp(pTriple, pk_VERB_TrpAsSys, System("Local")));
        return pVariable;
    }
    // An Input variable of the function holding the field.
    void InputWith(const char* pszVariable, JnObj* pField)
    {
        // The other way round from Local(): the function is tied to the field, and the variable
        // hangs on that triple.
        JnTriple* pTriple = NewTrp(m_pFunction, pk_VERB_FncInputFld, pField);
        EXPECT_TRUE(pTriple && NewTrp(pTriple, pk_VERB_TrpForPflVar, pobjRyHasOrCreateVariable(pszVariable)));
    }
    void Tokenize(const char* pszText)
    {
        // Has to follow the creation of the variables and precede the scan. Clearing the messages
        // makes Messages() report on this text alone.
        pkRyGetVariableStore(m_pFunction)->LookUp(0);
        cb().messages.clear();
        m_stream.Tokenize(pszText, m_pFunction, m_pSet.get());
    }
    // Each token as its kind, what it names (a variable "v:", an object "o:") and its place.
    std::vector<std::string> Tokens()
    {
        std::vector<std::string> out;
        // Tokens are counted from 1 but places from 0: in "ABC = AB" the third token stands at
        // place 6.
        for (int i = 1; i <= m_stream.iGetTokenCount(); ++i) {
            JnADToken* p = m_stream.pkGetToken(i);
            std::string str = std::to_string(p->iGetKind());
            if (p->pkGetVar()) str += std::string(" v:") + p->pkGetVar()->pszName();
            if (p->pobjGetObject()) str += std::string(" o:") + p->pobjGetObject()->pszGetName();
            out.push_back(str + " @" + std::to_string(p->riTextPos()));
        }
        return out;
    }
    std::vector<std::string> Messages()
    {
        std::vector<std::string> out;
        for (const RecordedMessage& m : cb().messages) out.push_back(m.strText);
        return out;
    }

    std::unique_ptr<JnADBlock> m_pSet;
    // Reused for each text within a test, so results left from one text would show up as wrong
    // tokens in the next.
    JnADStream m_stream;
};

TEST_F(StreamTest, TheTextBecomesTokensInTheOrderOfTheirPlaces)
{
    Local("AB");
    Local("ABC");
    JnObj* pName = NewObj("Name", pk_TYPE_Field);
    InputWith("Customer", pName);
    NewObj("Amount", pk_TYPE_Field);
    struct Case {
        const char* pszText;
        int fOk;
        std::vector<std::string> tokens;
        std::vector<std::string> messages;
    };
    // The failures show the order of the passes. "AB<Nope>" fails while variables are being read,
    // so not even AB becomes a token and the message keeps the brackets. "<Nothing>" fails one
    // pass later, when AB already has its token. In "AB = XY Z + 1" the "+" at place 10 is taken
    // first, and the remaining pieces run together as "XYZ1".
    const Case cases[] = {
        // The longer name wins over its prefix.
        {"ABC = AB", 1, {"201 v:ABC @0", "202 @4", "201 v:AB @6"}, {}},
        {"abc=ab", 1, {"201 v:ABC @0", "202 @3", "201 v:AB @4"}, {}},
        // A field reference right after a variable's name is the variable's field; with a
        // blank between them it is an operand of its own.
        {"Customer<Name> = AB", 1, {"201 v:Customer o:Name @0", "202 @15", "201 v:AB @17"}, {}},
        {"Customer <Name>", 1, {"201 v:Customer @0", "201 o:Name @9"}, {}},
        // "<=" starts no reference, and a variable name inside a reference is no variable.
        {"AB <= <Amount>", 1, {"201 v:AB @0", "214 @3", "201 o:Amount @6"}, {}},
        {"<AB>", 0, {}, {"E-GNL-1143:Object name 'AB' is not a valid full object name. Press F1 for more help."}},
        // A reference ends before a second "<"; what is left is named exactly, blanks removed.
        {"AB = x<<Amount>",
         0,
         {"201 v:AB @0", "202 @3", "201 o:Amount @7"},
         {"E-ACT-1139:Syntax error: general syntax error in string 'x<'"}},
        {"AB = XY Z + 1",
         0,
         {"201 v:AB @0", "202 @3", "203 @10"},
         {"E-ACT-1139:Syntax error: general syntax error in string 'XYZ1'"}},
        // A reference that names nothing stops the passes: no keyword tokens, no rest check.
        {"AB = <Nothing> + Q",
         0,
         {"201 v:AB @0"},
         {"E-GNL-1143:Object name 'Nothing' is not a valid full object name. Press F1 for more help."}},
        {"AB<Nope> = 1",
         0,
         {},
         {"E-GNL-1143:Object name '<Nope>' is not a valid full object name. Press F1 for more help."}},
    };
    for (const Case& c : cases) {
        Tokenize(c.pszText);
        EXPECT_EQ(m_stream.fIsOk(), c.fOk) << c.pszText;
        EXPECT_EQ(Tokens(), c.tokens) << c.pszText;
        EXPECT_EQ(Messages(), c.messages) << c.pszText;
    }
}

TEST_F(StreamTest, TheLongerNameWinsWhateverTheOwnersOfTheNames)
{
    // "AB" and "ABC" are the Outputs of two called functions: their names with the owner in
    // front ("Zed/AB", "Alpha/ABC") sort the other way round.
    std::unique_ptr<JnADBlock> pRoot(NewBlock(BLK_SEQUENCE));
    // The outputs belong to the called functions, so the statement's function reaches these
    // variables through the call blocks under pRoot.
    for (const auto& [pszFunction, pszOutput] : {std::pair{"Zed", "AB"}, std::pair{"Alpha", "ABC"}}) {
        JnObj* pCalled = NewObj(pszFunction, pk_TYPE_Function);
        JnTriple* pOutput = NewTrp(pCalled, pk_VERB_FncVariableVar, pobjRyHasOrCreateVariable(pszOutput));
        ASSERT_TRUE(pOutput && NewTrp(pOutput, pk_VERB_TrpAsSys, System("Output")));
        auto* pCall = static_cast<JnADFunctionCall*>(NewBlock(BLK_FUNCTIONCALL, pRoot.get()));
        pCall->SetBaseCalled(pCalled);
        ASSERT_EQ(pkRyGetVariableStore(m_pFunction)->pobjGetCalledFunction(pCall, nullptr), pCalled);
    }
    // Sorted with the owner in front, "Zed/AB" would be tried before "Alpha/ABC", and the ABC at
    // place 5 would be read as AB with a stray "C".
    Tokenize("AB = ABC");
    EXPECT_TRUE(m_stream.fIsOk());
    EXPECT_EQ(Tokens(), (std::vector<std::string>{"201 v:AB @0", "202 @3", "201 v:ABC @5"}));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    // The stream is a member and outlives pRoot, so it is emptied before the call blocks go away
    // at the end of the test.
    m_stream.Reset();
}

TEST_F(StreamTest, ListsKeptAcrossStatementsServeTheFunctionAndAreMadeAgainForAnother)
{
    // Windows-1252 names: the upper case of "\xF6" is "\xD6", "\xDF" has none.
    Local("Gr\xF6\xDF"
          "e");
    // The literals are split before the "e" because a hex escape swallows every hex digit that
    // follows, and "e" is one.
    Local("Gr\xF6\xDF"
          "e Neu");
    // The helper Tokenize() passes no lists, so this test calls the stream itself and must do the
    // lookup and the clearing of messages by hand.
    pkRyGetVariableStore(m_pFunction)->LookUp(0);
    JnADVariableLists lists;
    // Places count bytes, one for each Windows-1252 character: the longer name takes places 0 to
    // 8, so "=" is at 10.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"GR\xD6\xDF"
         "E NEU = gr\xF6\xDF"
         "e",
         {"201 v:Gr\xF6\xDF"
          "e Neu @0",
          "202 @10",
          "201 v:Gr\xF6\xDF"
          "e @12"}},
        {"gr\xF6\xDF"
         "e=GR\xD6\xDF"
         "E neu",
         {"201 v:Gr\xF6\xDF"
          "e @0",
          "202 @5",
          "201 v:Gr\xF6\xDF"
          "e Neu @6"}},
    };
    for (const auto& [pszText, tokens] : cases) {
        m_stream.Tokenize(pszText, m_pFunction, m_pSet.get(), &lists);
        EXPECT_TRUE(m_stream.fIsOk()) << pszText;
        EXPECT_EQ(Tokens(), tokens) << pszText;
        EXPECT_EQ(lists.pFunction, m_pFunction);
    }
    // "GROSSE" is not the name.
    cb().messages.clear();
    m_stream.Tokenize("GROSSE = 1", m_pFunction, m_pSet.get(), &lists);
    EXPECT_FALSE(m_stream.fIsOk());
    // Another function's statement gets that function's variables, not the kept ones.
    JnObj* pOther = NewObj("Other", pk_TYPE_Function);
    JnTriple* pTriple = NewTrp(pOther, pk_VERB_FncVariableVar, pobjRyHasOrCreateVariable("Other Work"));
    ASSERT_TRUE(pTriple && NewTrp(pTriple, pk_VERB_TrpAsSys, System("Local")));
    pkRyGetVariableStore(pOther)->LookUp(0);
    std::unique_ptr<JnADBlock> pOtherSet(JnADBlock::pkNewBlock(BLK_ASSIGNMENT, 1, nullptr, pOther, nullptr, 0, pOther));
    // The lists passed in still hold the first function's variables. They must be rebuilt here,
    // and pFunction is what shows whose variables they hold now.
    m_stream.Tokenize("Other Work = Other Work", pOther, pOtherSet.get(), &lists);
    EXPECT_TRUE(m_stream.fIsOk());
    EXPECT_EQ(lists.pFunction, pOther);
    cb().messages.clear();
    m_stream.Tokenize("Gr\xF6\xDF"
                      "e = 1",
                      pOther, pOtherSet.get(), &lists);
    EXPECT_FALSE(m_stream.fIsOk());
    // Emptied while pOtherSet still exists, as that statement ends with this test.
    m_stream.Reset();
}

TEST_F(StreamTest, TheWordBeforeAReferenceChoosesTheTypeTriedFirst)
{
    Local("AB");
    JnObj* pStatus = NewObj("Status", pk_TYPE_Field);
    // State, value and field share the full name "Status.Open", so only the word before the
    // reference can decide which of them is found.
    JnObj* pState = NewObj("Open", pk_TYPE_State, pStatus);
    JnObj* pValue = NewObj("Open", pk_TYPE_Value, pStatus);
    JnObj* pField = NewObj("Open", pk_TYPE_Field, pStatus);
    ASSERT_TRUE(pState && pValue && pField);
    // Lower case "is" is still accepted as the keyword, or it would be left over and the text
    // would fail. It just doesn't switch the reference to the state, so the value is found as
    // after "=".
    const std::pair<const char*, JnObj*> cases[] = {
        {"AB = <Status.Open>", pValue},
        {"AB IS <Status.Open>", pState},
        // "IS" counts only as written.
        {"AB is <Status.Open>", pValue},
        {"AB.<Status.Open>", pField},
        {"AB . <Status.Open>", pField},
    };
    for (const auto& [pszText, pWanted] : cases) {
        Tokenize(pszText);
        EXPECT_TRUE(m_stream.fIsOk()) << pszText;
        // Picks the reference by its object, not by its index, so the search doesn't depend on how
        // many tokens come before it.
        JnADToken* pReference = nullptr;
        for (int i = 1; i <= m_stream.iGetTokenCount(); ++i)
            if (m_stream.pkGetToken(i)->pobjGetObject()) pReference = m_stream.pkGetToken(i);
        ASSERT_TRUE(pReference) << pszText;
        EXPECT_EQ(pReference->pobjGetObject(), pWanted) << pszText;
    }
}

TEST_F(StreamTest, AFieldReferenceCarriesTheScopedFieldsOfItsNameAsAlternatives)
{
    Local("AB");
    JnObj* pPlain = NewObj("Code", pk_TYPE_Field);
    JnObj* pScoped = NewObj("Code", pk_TYPE_Field, NewObj("Region", pk_TYPE_Field));
    ASSERT_TRUE(pPlain && pScoped);
    Tokenize("AB = <Code>");
    ASSERT_EQ(m_stream.iGetTokenCount(), 3);
    JnADToken* pReference = m_stream.pkGetToken(3);
    EXPECT_EQ(pReference->pobjGetObject(), pPlain);
    // The comparison is exact: the scoped field is the single alternative, and the plain one
    // already chosen is not repeated.
    std::vector<JnObj*> alternatives(pReference->rkGetAlternatives().begin(), pReference->rkGetAlternatives().end());
    EXPECT_EQ(alternatives, std::vector<JnObj*>{pScoped});
}

TEST_F(StreamTest, MoreThanAHundredPartsKeepTheFirstHundredAndSayWhatWasTooLong)
{
    Local("AB");
    std::string strText = "AB";
    for (int i = 0; i < 51; ++i) strText += " + AB";
    Tokenize(strText.c_str());
    EXPECT_FALSE(m_stream.fIsOk());
    ASSERT_EQ(m_stream.iGetTokenCount(), JnADStream::kTokens);
    // The 52 variables came first; of the 51 operators three found no room.
    int iPlus = 0;
    // Variables were found before operators, yet the places must rise strictly, so the tokens are
    // sorted even when the limit was hit.
    for (int i = 1; i <= m_stream.iGetTokenCount(); ++i) {
        iPlus += m_stream.pkGetToken(i)->iGetKind() == 203;
        if (i > 1) {
            EXPECT_LT(m_stream.pkGetToken(i - 1)->riTextPos(), m_stream.pkGetToken(i)->riTextPos());
        }
    }
    // 52 variables and 51 operators make 103 tokens; with room for 100, 100 - 52 = 48 operators
    // are kept.
    EXPECT_EQ(iPlus, 48);
    // The message shows 100 characters, 70 blanks and then the first 30 of the text, and appears
    // once for each of the three operators dropped.
    const std::string strShown =
        "E-ACT-1144:Expression '" + std::string(70, ' ') + strText.substr(0, 30) + "' too long";
    EXPECT_EQ(Messages(), std::vector<std::string>(3, strShown));
}

TEST_F(StreamTest, TheScannerKeepsAMatchWholeHoweverLong)
{
    const std::string strInner(5000, 'n');
    std::string strText = "A = <" + strInner + "> + 1";
    std::string strMatched;
    // The scan returns the place of the match and overwrites it in the text with the same number
    // of filler characters, so later places still fit the original text.
    EXPECT_EQ(iScanText(AD_SCAN_REFERENCE, strText, nullptr, strMatched, nullptr, nullptr), 4);
    EXPECT_EQ(strMatched, "<" + strInner + ">");
    EXPECT_EQ(strText, "A = " + std::string(5002, kADBlanked) + " + 1");
    // Nothing more: the text stays as it is and nothing is matched.
    EXPECT_EQ(iScanText(AD_SCAN_REFERENCE, strText, nullptr, strMatched, nullptr, nullptr), -1);
    EXPECT_EQ(strMatched, "");
    // The four characters "A = ", 5002 filler characters and one blank come before the "+", hence
    // 5007.
    EXPECT_EQ(iScanText(AD_SCAN_KEYWORD, strText, "+ 1", strMatched, nullptr, nullptr), 5007);
    EXPECT_EQ(strMatched, "+ 1");
    // A keyword holding a blanked character never matches.
    strText = std::string("x") + kADBlanked;
    // Keyword and text are identical here and still don't match, so a stretch that was already
    // taken can't be taken twice.
    EXPECT_EQ(iScanText(AD_SCAN_KEYWORD, strText, strText.c_str(), strMatched, nullptr, nullptr), -1);
}

TEST_F(StreamTest, ReferencesInAngleBrackets)
{
    // The length includes both brackets, and 0 means that no reference starts at the first
    // character: "A<B>" gives 0 although one follows later.
    const std::pair<const char*, int> cases[] = {
        {"<A>", 3}, {"<>", 2}, {"<=A>", 0}, {"<", 0}, {"<A", 0}, {"<A<B>", 0}, {"<A\1>", 0}, {"A<B>", 0},
    };
    for (const auto& [psz, iLength] : cases) EXPECT_EQ(iADReferenceLength(psz), iLength) << psz;
}

TEST_F(StreamTest, TheCopiesOfTheTokensAreCheckedForTheStatement)
{
    Local("AB");
    // Fails because the field doesn't exist yet. The same text succeeds once it does, so a failed
    // run must leave nothing behind in the stream.
    Tokenize("AB = <Amount>");
    ASSERT_FALSE(m_stream.fIsOk());
    NewObj("Amount", pk_TYPE_Field);
    Tokenize("AB = <Amount>");
    ASSERT_TRUE(m_stream.fIsOk());
    JnContainer<JnADToken> copies;
    EXPECT_EQ(m_stream.iCopyTokens(&copies), 3);
    for (JnADToken* p : copies) {
        EXPECT_EQ(p->pkGetStatement(), m_pSet.get());
        EXPECT_TRUE(p->fIsValid());
    }
    EXPECT_EQ(copies.PeekTail()->riTextPos(), 5);
    copies.FlushData();
}

TEST_F(StreamTest, WithoutTextFunctionOrStatementNothingIsTokenized)
{
    // Must exist before the calls, as it collects the assertions they raise. The stream is called
    // directly because the helper always supplies a function and a statement.
    AssertRecorder asserts;
    m_stream.Tokenize("AB", m_pFunction, nullptr);
    m_stream.Tokenize(nullptr, m_pFunction, m_pSet.get());
    m_stream.Tokenize("AB", nullptr, m_pSet.get());
    EXPECT_FALSE(m_stream.fIsOk());
    ASSERT_EQ(asserts.failures().size(), 3u);
    for (const auto& failure : asserts.failures()) {
        EXPECT_EQ(failure.strSource, "Src\\Parse\\Adstream");
        EXPECT_EQ(failure.iLine, 71);
    }
}

TEST_F(StreamTest, SortOrdersPutTheGreaterNameFirst)
{
    Local("ab");
    Local("ABC");
    Local("B");
    pkRyGetVariableStore(m_pFunction)->LookUp(0);
    JnContainer<RyVariable> list;
    // Takes just the three Locals, so variables of other classes in the store can't disturb the
    // expected names.
    for (RyVariable* p : pkRyGetVariableStore(m_pFunction)->rVariables())
        if (p->eClass() == VC_Local) list.AddToTail(p);
    auto names = [&] {
        std::vector<std::string> out;
        for (RyVariable* p : list) out.push_back(p->pszName());
        return out;
    };
    // The order in which the store lists them isn't assumed, so it is recorded here and 16 must
    // leave it as it was.
    const std::vector<std::string> before = names();
    SortVariables(&list, 16);
    EXPECT_EQ(names(), before);
    // Case is ignored, or "ab" would come first, as lower case letters have the higher codes.
    // Greater first also puts "ABC" ahead of its prefix "ab", the order in which the longer name
    // wins.
    SortVariables(&list, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "ABC", "ab"}));
    // With the class in front every name begins "Local/": the order stays.
    SortVariables(&list, 8);
    EXPECT_EQ(names(), (std::vector<std::string>{"B", "ABC", "ab"}));
}
