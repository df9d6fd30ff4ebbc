// The statement table: its line reader, the readers of its files and its queries.
#include "actiondiagram/tests/adfixture.h"

#include "actiondiagram/table/jnadtable.h"

#include "repository/metadata/jnmetadata.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryprogdir.h"
#include "resources/ids/actiondiagram.h"
#include "resources/ids/adtable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lines joined, each with CR LF.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string str;
    for (const std::string& s : lines) str += s + "\r\n";
    return str;
}

// An operation line: the marker byte and the fields.
std::string Op(const std::string& strFields) { return "\xAA" + strFields; }

// A test first writes the files it needs and then calls Load, because the table reads them while
// it is built. A file that is not written is simply absent, which gives no message.
class ADTableTest : public ADTest {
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
    void Write(const char* pszFile, const std::string& strBytes) { WriteFileBytes(m_dir.File(pszFile), strBytes); }
    // The messages are cleared after the old table is gone and just before the new one is built,
    // so what the tests find in them comes from this load alone. The reference lasts until the
    // next Load.
    JnADTable& Load()
    {
        m_pTable.reset();
        cb().messages.clear();
        m_pTable = std::make_unique<JnADTable>(1);
        return *m_pTable;
    }
    // Keeps the order of the list, so a comparison checks the order of the results as well as
    // their presence.
    static std::vector<int> Ids(const JnContainer<JnADTabOperation>& list)
    {
        std::vector<int> ids;
        for (JnADTabOperation* p : list) ids.push_back(p->iId);
        return ids;
    }
    std::vector<std::string> Texts(int iId)
    {
        std::vector<std::string> texts;
        for (const auto& m : cb().messages)
            if (m.iId == iId) texts.push_back(m.strText);
        return texts;
    }

    TempDir m_dir;
    std::unique_ptr<JnADTable> m_pTable;
};

// The statements, instructions and groups the queries are asked about.
const std::vector<std::string> kOperations = {
    "; the statements",
    Op("0 0 0 1 0 1001 <none> Set Set *W1:Target,2"),
    Op("0 1 0 1 5 1005 <none> If If 3"),
    Op("0 1 0 1 5 1006 <none> When When 3"),
    Op("0 1 0 1 6 1007 <none> Else Else"),
    Op("0 1 0 1 6 1008 <none> Otherwise Otherwise"),
    "not an operation line",
    Op("0 0 1 1 9 1301 <none> Set^Value Set^Value 4"),
    Op("1 0 1 1 9 1302 Numeric Round Round G5"),
    Op("0 0 1 1 9 1303 <none> Set Set 4"),
    Op("0 0 0 1 9 1400 <none> Group Group"),
    Op("0 0 0 2 9 1401 <none> .Add .Add NP$RO3=x^y"),
    Op("0 0 1 2 9 1900 <none> \x03\x02States States"),
    Op("0 0 0 1 9 1500 <none> Other Other"),
};

TEST(TableLineTest, TheReaderCutsCompressesSkipsAndStops)
{
    struct Case {
        const char* pszName;
        std::string strBytes;
        std::vector<std::string> lines;
    };
    // The reader takes two bytes off the end of each piece, whatever they are. A 256-byte buffer
    // takes 255 of the 300 letters and keeps 253; the remaining 45 letters and CR LF make 47
    // bytes, of which 45 stay. Two letters are lost at the cut, just as "xyz" without a line end
    // becomes "x".
    const std::string strLong(300, 'a');
    const std::vector<Case> cases = {
        {"line end cut", "abc\r\n", {"abc"}},
        {"blank runs", "  a   b  \r\n", {"a b"}},
        {"comment skipped", ";note\r\nx\r\n", {"x"}},
        {"end marker", "x\r\n@@\r\ny\r\n", {"x"}},
        {"empty line kept", "\r\nx\r\n", {"", "x"}},
        {"one byte counts as empty", "x", {""}},
        {"last line without end loses two bytes", "ab\r\nxyz", {"ab", "x"}},
        {"long line in pieces", strLong + "\r\n", {std::string(253, 'a'), std::string(45, 'a')}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        WriteFileBytes(dir.File("t"), c.strBytes);
        JnFileDesc file;
        // Opened in binary mode, so CR and LF reach the reader as two bytes and its cut of two
        // bytes fits the normal line end.
        ASSERT_TRUE(file.fOpen(dir.File("t").c_str(), "rb"));
        std::vector<std::string> lines;
        char szLine[256];
        while (fReadTableLine(file, szLine, sizeof szLine)) lines.emplace_back(szLine);
        EXPECT_EQ(lines, c.lines) << c.pszName;
    }
}

TEST_F(ADTableTest, OperationLinesHoldTheirFieldsParametersAndGroups)
{
    Write("ryios.tab", Lines(kOperations));
    JnADTable& table = Load();
    // An unknown return type costs a message but not the line: operation 1302 is found below.
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgUnknownSystemType}) << "Round returns Numeric, not in the model";

    JnADTabOperation* pSet = table.pkGetFirstOperation();
    ASSERT_NE(pSet, nullptr);
    // The fifth field, 0 on this line, is a code for the block type and becomes 2002. In the same
    // way code 5 gives 2007 and code 9 gives 2011.
    EXPECT_EQ(pSet->eBlockType, 2002);
    // "*W1:Target,2" splits at the comma. The first item has the star and W marks, number 1 and,
    // after the colon, a name; the second is a bare number.
    ASSERT_EQ(pSet->parameters.size(), 2u);
    EXPECT_EQ(pSet->parameters[0].iNumber, 1);
    EXPECT_EQ(pSet->parameters[0].fStar, 1);
    EXPECT_EQ(pSet->parameters[0].fW, 1);
    EXPECT_STREQ(pSet->parameters[0].strName.c_str(), "Target");
    EXPECT_EQ(pSet->parameters[1].iNumber, 2);

    JnADTabOperation* pRound = table.pkFindTabOperation(1302);
    ASSERT_NE(pRound, nullptr);
    EXPECT_EQ(pRound->parameters[0].fW, 1);
    EXPECT_EQ(pRound->parameters[0].fP, 1) << "G sets W and P";
    EXPECT_EQ(table.iTabOperationColumn1(1302), 1);
    EXPECT_EQ(table.iTabOperationColumn1(9999), 0);
    EXPECT_EQ(table.fTabOperationHasBody(1302), 0);
    // The two queries answer differently for an unknown number: it counts as having a body, but
    // its column gives 0.
    EXPECT_EQ(table.fTabOperationHasBody(9999), 1);
    // The fields are split at blanks, so the file writes a blank inside a field as a caret, which
    // is turned back on loading.
    EXPECT_STREQ(table.pszGetOperationKeyword(1301), "Set Value");
    EXPECT_EQ(table.pszGetOperationKeyword(9999), nullptr);

    // A line of level 2 belongs to the last level 1 line before it, here Group. Its item
    // "NP$RO3=x^y" holds five marks, the number 3 and the name "x y"; the name may follow an
    // equals sign as well as a colon.
    JnADTabOperation* pAdd = table.pkFindTabOperation(1401);
    ASSERT_NE(pAdd, nullptr);
    EXPECT_EQ(pAdd->pParent, table.pkFindTabOperation(1400));
    const JnADTabParameter& param = pAdd->parameters[0];
    // Each mark is kept as 0 or 1, so a sum of 5 means that all five are set.
    EXPECT_EQ(param.fN + param.fP + param.fDollar + param.fR + param.fO, 5);
    EXPECT_EQ(param.iNumber, 3);
    EXPECT_STREQ(param.strName.c_str(), "x y");
    // The name matches in any case, but just below the given parent: the same name asked for under
    // 1500 gives null.
    EXPECT_EQ(table.pkFindSubOperation(".add", 1400), pAdd);
    EXPECT_EQ(table.pkFindSubOperation(".Add", 1500), nullptr);

    // The two bytes in front of the name are marks. They are kept as fValue and fSecondMarker and
    // cut from the display text.
    JnADTabOperation* pStates = table.pkFindTabOperation(1900);
    ASSERT_NE(pStates, nullptr);
    EXPECT_EQ(pStates->fValue, 1);
    EXPECT_EQ(pStates->fSecondMarker, 1);
    EXPECT_STREQ(pStates->strDisplay.c_str(), "States");
    EXPECT_EQ(table.pkFindTabOperation(1500)->pParent, nullptr) << "level 1 starts a new group";
}

TEST_F(ADTableTest, ReturnTypesAreSystemObjectsOfTheModel)
{
    NewObj("Numeric", pk_TYPE_System);
    Write("ryios.tab", Lines(kOperations));
    JnADTable& table = Load();
    ASSERT_NE(table.pkFindTabOperation(1302)->pReturnType, nullptr);
    EXPECT_STREQ(table.pkFindTabOperation(1302)->pReturnType->pszGetName(), "Numeric");
    EXPECT_EQ(table.pkFindTabOperation(1301)->pReturnType, nullptr);
}

TEST_F(ADTableTest, ControlStatesFollowTheirGroupLineAsValues)
{
    Write("ryios.tab", Lines(kOperations));
    JnADTable& table = Load();
    JnADTabOperation* pStates = table.pkFindTabOperation(1900);
    ASSERT_NE(pStates, nullptr);
    int iStates = 0;
    for (JnControlState* pState : app.pkMetaData->ControlStates()) {
        // The operation for a control state gets the state's own id plus 1900, the number of the
        // States line. It sits at level 3 below that line, so the same operation is found by
        // number and by name.
        JnADTabOperation* pOp = table.pkFindValueOperation(pState->iGetID() + 1900);
        ASSERT_NE(pOp, nullptr) << pState->pszGetName();
        EXPECT_EQ(pOp->eBlockType, 2016);
        EXPECT_EQ(pOp->iLevel, 3);
        EXPECT_EQ(pOp->pParent, pStates);
        EXPECT_EQ(table.pkFindValueOperationByName(pState->pszGetName()), pOp);
        ++iStates;
    }
    // Without this check an empty list of control states would let the loop pass without testing
    // anything.
    EXPECT_GT(iStates, 0);
    EXPECT_EQ(table.pkFindValueOperationByName(""), nullptr);
    EXPECT_EQ(table.pkFindValueOperationByName(nullptr), nullptr);
}

TEST_F(ADTableTest, StatementsAreFoundByKeyword)
{
    Write("ryios.tab", Lines(kOperations));
    JnADTable& table = Load();
    struct Case {
        const char* pszText;
        std::vector<int> ids;
    };
    // Longer keywords come first: "SET VALUE X" gives Set Value, then the two Set statements, with
    // 1303 ahead of 1001. A keyword must be followed by the end of the text or by a character that
    // can't continue it, such as a blank, a bracket or a dot, so "SETX" finds nothing.
    const std::vector<Case> cases = {
        {"SET VALUE X", {1301, 1303, 1001}},
        {"set value x", {1301, 1303, 1001}},
        {"SETX", {}},
        {"Set", {1303, 1001}},
        {"IF(A)", {1005}},
        {"When A", {1006}},
        {"Else", {1007}},
        {"Otherwise", {1008}},
        {"Round.A", {1302}},
        {"Group", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        JnContainer<JnADTabOperation> found;
        table.FindStatements(RyString(c.pszText), &found);
        EXPECT_EQ(Ids(found), c.ids) << c.pszText;
    }
    // Gives the first entry of the order that FindStatements builds, and null when nothing
    // matches. The list argument may be null.
    EXPECT_EQ(table.pkFindInstructions(RyString("SET VALUE X"), nullptr)->iId, 1301);
    EXPECT_EQ(table.pkFindInstructions(RyString(""), nullptr), nullptr);
}

TEST_F(ADTableTest, InstructionNamesCountEachBlockTypeInFileOrder)
{
    Write("ryios.tab", Lines(kOperations));
    JnADTable& table = Load();
    struct Case {
        int eBlockType, iVariant;
        const char* pszName;
    };
    // The variant counts from 0 within one block type, in file order. For 2011 that makes Set
    // Value 0, Round 1 and Set 2. A variant past the last line, or a block type without lines,
    // gives "<error>" and not null.
    for (const Case& c : std::vector<Case>{{2002, 0, "Set"},
                                           {2007, 0, "If"},
                                           {2007, 1, "When"},
                                           {2008, 1, "Otherwise"},
                                           {2011, 0, "Set Value"},
                                           {2011, 2, "Set"},
                                           {2007, 2, "<error>"},
                                           {2015, 0, "<error>"}})
        EXPECT_STREQ(table.pszGetInstructionName(c.eBlockType, c.iVariant), c.pszName)
            << c.eBlockType << "," << c.iVariant;
}

TEST_F(ADTableTest, BadOperationLinesAreRefusedWithTheirText)
{
    Write("ryios.tab", Lines({
                           Op("0 0 0 1 0 1001 <none> Set"),            // eight fields
                           Op("0 0 0 1 11 1002 <none> A A"),           // code 11
                           Op("0 0 0 1 17 1003 <none> A A"),           // code outside
                           Op("0 0 0 1 9 1004 <none> A A W"),          // item without number
                           Op("0 0 0 3 9 1005 <none> A A"),            // no group to be in
                           Op("0 0 0 0 9 1006 <none> A A"),            // level 0
                           Op("x 0 0 1 9 1007 <none> A A"),            // not a number
                           Op("0 0 0 1 9 1008 <none> Good Good 1,,2"), // accepted
                       }));
    JnADTable& table = Load();
    // Each refused line gives one message and the reading goes on, so the good line at the end is
    // still loaded. The message quotes the line without its marker byte.
    ASSERT_EQ(Texts(kMsgOperationsTable).size(), 7u);
    EXPECT_EQ(Texts(kMsgOperationsTable)[0],
              "S-INT-1192:Error in loading operations table '0 0 0 1 0 1001 <none> Set'");
    for (int iId = 1001; iId <= 1007; ++iId) EXPECT_EQ(table.pkFindTabOperation(iId), nullptr) << iId;
    ASSERT_NE(table.pkFindTabOperation(1008), nullptr);
    // The empty item in "1,,2" is skipped and takes no parameter place. That differs from the item
    // "W" above, which has a mark but no number and makes the whole line fail.
    EXPECT_EQ(table.pkFindTabOperation(1008)->parameters.size(), 2u);
}

TEST_F(ADTableTest, AlternativeFormsJoinTheirInstructionOrAreDroppedSilently)
{
    // Only the first alternative line is kept. Number 4242 has no instruction in the main file, so
    // its line is dropped. The level 2 line after it then has no group to belong to and is dropped
    // too, although 1301 exists. The malformed line goes the same way.
    Write("ryios.tab", Lines(kOperations));
    Write("ryiop.tab", Lines({Op("0 0 1 1 9 1301 <none> Set^Value Set^Value 4,5"), Op("0 0 1 1 9 4242 <none> X X 1"),
                              Op("0 0 1 2 9 1301 <none> Y Y 6"), Op("bad")}));
    JnADTable& table = Load();
    // The one message is about Round's return type in the main file; the three dropped
    // alternatives give none.
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgUnknownSystemType});
    JnADTabOperation* pSetValue = table.pkFindTabOperation(1301);
    ASSERT_EQ(pSetValue->alternatives.iGetLength(), 1) << "the level-2 line lost its group with the dropped line";
    EXPECT_EQ(pSetValue->alternatives.PeekHead()->parameters.size(), 2u);
}

TEST_F(ADTableTest, OperatorsTokensAndTheirMessages)
{
    // Two of the four operator lines are bad, and each gives its own message. MINUS and TIMES are
    // therefore left without a number of their own.
    Write("ryops.tab", Lines({"Operator 203 PLUS", "Operator 204 PLUS", "Operator x MINUS", "Operator 205"}));
    Write("rytok.tab", Lines({"203 PLUS", "values_ :ADD;", "values_ :+;", "values_ :", "VALUES_ :plus;", "204 MINUS",
                              "values_ :-;", "no number", "205 TIMES", "values_ :*;"}));
    JnADTable& table = Load();
    EXPECT_EQ(table.iGetOperatorId("plus"), 204) << "the later line wins";
    EXPECT_EQ(Texts(kMsgOperatorTable).size(), 2u);
    // An unknown operator is reported and gets 226 as its answer, so a caller can't take the
    // number alone as proof that the name exists.
    EXPECT_EQ(table.iGetOperatorId("TIMES"), 226);
    EXPECT_TRUE(cb().HasMessage(kMsgUnknownOperator));

    // Value lines belong to the token line before them, and the text lies between the colon and
    // the semicolon. Of the lines under 203 the last one decides, so "plus" is the answer and not
    // "ADD" or "+".
    EXPECT_STREQ(table.pszGetTokenValues(203), "plus") << "the last value line, prefix in any case";
    EXPECT_STREQ(table.pszGetTokenValues(204), "-");
    // A bad token line ends the reading, unlike a bad operator line. Token 205 after it was never
    // read, and its values come back as empty text rather than null.
    EXPECT_STREQ(table.pszGetTokenValues(205), "") << "the reading stopped at the bad token line";
    EXPECT_EQ(Texts(kMsgTokensTable), std::vector<std::string>{"S-INT-1193:Error in loading tokens table 'no number'"});
    ASSERT_NE(table.pkGetDToken(), nullptr);
    EXPECT_EQ(table.pkGetDToken()->iGetNumber(), 204) << "newest first";
    EXPECT_EQ(table.pkGetDToken()->rkGetValues().size(), 1u);
}

TEST_F(ADTableTest, SystemTypesAndOperatorResultTypes)
{
    // The result rules name operators by keyword, so the operators they use must be listed here.
    // MODULO is left out on purpose to make one rule fail.
    Write("ryops.tab", Lines({"Operator 203 PLUS", "Operator 215 EQ", "Operator 202 ASSIGN", "Operator 222 COMMA",
                              "Operator 221 DOT"}));
    Write("rysys.tab", Lines({"Type Numeric", "Type Character", "Type Boolean", "Kind Bad"}));
    Write("ryotb.tab", Lines({"Numeric Numeric Numeric PLUS", "Numeric Numeric Boolean EQ",
                              "Character Character Character ASSIGN", "Numeric Numeric Numeric COMMA",
                              "Numeric Decimal Numeric PLUS", "Numeric Numeric Numeric MODULO", "Numeric Numeric"}));
    // Loading makes system types in the model. The changed mark is cleared first, so the check
    // after Load shows that making them did not set it.
    mdl().ClearChanged();
    JnADTable& table = Load();
    EXPECT_FALSE(mdl().fHasBeenChanged()) << "the system types made for the language are no change";
    EXPECT_EQ(Texts(kMsgSystemTypesTable),
              std::vector<std::string>{"S-INT-1188:Failed to load system types table 'Kind Bad'"});
    // The rule with Decimal, the rule with MODULO and the rule with just two fields fail, which
    // makes three. Decimal also gives a message of its own about the unknown type.
    EXPECT_EQ(Texts(kMsgResultTypesTable).size(), 3u);
    EXPECT_EQ(Texts(kMsgUnknownSystemType), std::vector<std::string>{"S-INT-1189:Unknown type 'Decimal'"});
    JnObj* pNumeric = JnADTable::pkFindTableSystem("Numeric");
    JnObj* pCharacter = JnADTable::pkFindTableSystem("Character");
    JnObj* pBoolean = JnADTable::pkFindTableSystem("Boolean");
    ASSERT_TRUE(pNumeric && pCharacter && pBoolean);

    // Both operands and the operator must match a rule, apart from a few cases. Dot, which has no
    // rule, gives the right operand. Comma without a left operand uses the right one twice, so the
    // Numeric rule fits. An assignment with just a left Character is looked up as Character with
    // Character, but one with just a right Numeric finds nothing.
    struct Case {
        const char* pszName;
        JnObj* pLeft;
        JnObj* pRight;
        int iOperator;
        JnObj* pResult;
    };
    const std::vector<Case> cases = {
        {"no operator", pNumeric, pNumeric, 0, nullptr},
        {"plus", pNumeric, pNumeric, 203, pNumeric},
        {"compare", pNumeric, pNumeric, 215, pBoolean},
        {"no rule", pCharacter, pNumeric, 203, nullptr},
        {"no left operand", nullptr, pNumeric, 203, nullptr},
        {"assign both", pCharacter, pCharacter, 202, pCharacter},
        {"assign left only becomes right: Character", pCharacter, nullptr, 202, pCharacter},
        {"assign right only, not Character", nullptr, pNumeric, 202, nullptr},
        {"dot gives the right", pCharacter, pNumeric, 221, pNumeric},
        {"comma without left uses right twice", nullptr, pNumeric, 222, pNumeric},
        {"nothing at all", nullptr, nullptr, 202, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.pobjGetOperatorResultType(c.pLeft, c.pRight, c.iOperator), c.pResult) << c.pszName;
}

TEST_F(ADTableTest, MissingFilesLeaveTheTableEmpty)
{
    JnADTable& table = Load();
    EXPECT_TRUE(cb().messages.empty());
    // Building a table makes it the current one in myTABLE, and destroying it sets the pointer
    // back to null, as the end of the test shows.
    EXPECT_EQ(&table, myTABLE);
    EXPECT_STREQ(table.pszGetInstructionName(2002, 0), "<error>");
    JnContainer<JnADTabOperation> found;
    table.FindStatements(RyString("SET X"), &found);
    EXPECT_EQ(found.iGetLength(), 0);
    EXPECT_EQ(table.rkGetStateTable().eGetInstructionId("Set"), 157);
    // The names of variable classes are built in and don't depend on any file.
    EXPECT_STREQ(table.pszGetVariableClassName("INPUT"), "Input");
    EXPECT_STREQ(table.pszGetVariableClassName("VC_UNDEFINED"), "VC_Undefined");
    m_pTable.reset();
    EXPECT_EQ(myTABLE, nullptr);
}

TEST_F(ADTableTest, DamagedFilesGiveTheirMessagesAndTheRestLoads)
{
    std::string strRandom;
    // A fixed start value gives the same 4000 bytes on every run, so a failure can be repeated.
    // The unsigned arithmetic wraps around by definition, and the top byte of each step is used.
    uint32_t x = 12345;
    for (int i = 0; i < 4000; ++i) {
        x = x * 1103515245u + 12345u;
        strRandom += static_cast<char>(x >> 24);
    }
    Write("ryops.tab", strRandom);
    Write("rytok.tab", "");
    // The 290 digits make the line longer than one read. Its first piece ends inside the number
    // and is refused, and the If line after the remaining piece must still load.
    Write("ryios.tab",
          Lines({Op("0 0 0 1 0 1001 <none> Set Set " + std::string(290, '1')), Op("0 1 0 1 5 1005 <none> If If")}));
    Write("rystt.tab", strRandom);
    Write("rysys.tab", strRandom);
    Write("ryotb.tab", strRandom);
    JnADTable& table = Load();
    EXPECT_TRUE(cb().HasMessage(kMsgOperatorTable));
    EXPECT_TRUE(cb().HasMessage(kMsgOperationsTable)) << "the first piece of the long line holds a number too long";
    // The token file exists but is empty, which gives a null list just as a missing file would.
    EXPECT_EQ(table.pkGetDToken(), nullptr);
    EXPECT_STREQ(table.pszGetInstructionName(2007, 0), "If");
}

TEST_F(ADTableTest, LibraryModelsAreKnownByTheirShortUpperName)
{
    // Added before Load, so that the library is already there when the table is built.
    AddLibrary(7, "Shared Library");
    JnADTable& table = Load();
    // The key is the first eight characters of the name in upper case: "Shared Library" becomes
    // "SHARED L", blank included. The lookup does not fold case itself, so "Shared L" gives null.
    // The first character of the result holds the library's number, 7.
    const char* pAlias = table.isGroupModel("SHARED L");
    ASSERT_NE(pAlias, nullptr);
    EXPECT_EQ(*pAlias, 7);
    EXPECT_EQ(table.isGroupModel("Shared L"), nullptr);
}

TEST_F(ADTableTest, VerbsAreKnownByNameAndResolvedName)
{
    JnADTable& table = Load();
    int iVerbs = 0;
    JnMdHashTable<JnVerb>& verbs = app.pkMetaData->Verbs();
    // GetNext takes no position, so the hash table itself keeps the place of the walk. Starting
    // another walk of the same table inside the loop would lose it.
    for (JnVerb* pVerb = verbs.GetFirst(); pVerb; pVerb = verbs.GetNext()) {
        ++iVerbs;
        std::string strResolved = pszJnGetResolveVerbName(pVerb);
        // The lookups are given upper-case names. The cast to unsigned char is needed because
        // toupper is undefined for the negative values that a char above 127 can have.
        for (char& c : strResolved) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const char* pszResolved = nullptr;
        // A name with one of these characters is looked up with pkFindResolvedVerb, which gives a
        // single verb. Any other name goes through pkFindVerbsByName, which gives a list, so the
        // test asks whether the verb is in it and not whether it is the first.
        if (strResolved.find_first_of("<>/.,") != std::string::npos) {
            EXPECT_EQ(table.pkFindResolvedVerb(strResolved.c_str(), &pszResolved), pVerb);
        } else {
            ASSERT_NE(table.pkFindVerbsByName(strResolved.c_str()), nullptr) << strResolved;
            EXPECT_TRUE(table.pkFindVerbsByName(strResolved.c_str())->Has(pVerb));
        }
    }
    EXPECT_GT(iVerbs, 0);
    EXPECT_EQ(table.pkFindVerbsByName("NO SUCH VERB"), nullptr);
}

} // namespace
