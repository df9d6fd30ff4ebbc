// Diagrams stored in the old layout, written by the test writer: their conversion into the
// interchange text, the property rewritten as a diagram prepared for its upgrade, and old
// data that cannot be read, which leaves the property as it was.
#include "actiondiagram/tests/adfixture.h"
#include "testsupport/adoldlayout.h"

#include "actiondiagram/main/jnadupgrade.h"
#include "actiondiagram/query/jnadinherit.h"
#include "actiondiagram/store/jnadstorestream.h"
#include "panel/main/jnwinprepass.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnloadprop.h"

#include "platform/ryutil/rybytes.h"
#include "resources/ids/adtextio.h"
#include "resources/ids/adupgrade.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
using W = ADOldLayoutWriter;

// The tests build old-layout bytes with the writer W and take one of two ways. Convert passes the
// bytes straight to the converter and looks at the text; SetData stores them in the function's
// property, where fADPrepareUpgrade reads and rewrites them and Data fetches the result.
class UpgradeTest : public ADTreeTest {
protected:
    void SetUp() override
    {
        ADTreeTest::SetUp();
        m_pOrder = NewObj("Order", pk_TYPE_Entity);
        // Created under the order, which is why the converted mappings name it Order.Number.
        m_pNumber = NewObj("Number", pk_TYPE_Field, m_pOrder);
        m_pCustomer = NewObj("Customer", pk_TYPE_Entity);
    }
    static JnLargeProperty* Prop(JnObj* pFunction) { return pFunction->pkGetLargeProperty(LP_ACTIONDIAGRAM); }
    static std::string Data(JnObj* pFunction)
    {
        JnLargeProperty* pProp = Prop(pFunction);
        JnFileDesc file;
        // An empty property gives an empty string without being opened. The two marker texts below
        // make a failed read show up in a comparison instead of passing for an empty diagram.
        if (pProp->iGetLength() == 0) return "";
        if (!pProp->fOpen(file, IO_READ)) return "<unreadable>";
        std::string s(static_cast<size_t>(pProp->iGetLength()), '\0');
        return file.fRead(s.data(), static_cast<int>(s.size())) ? s : "<short>";
    }
    static void SetData(JnObj* pFunction, const std::string& strBytes)
    {
        JnLargeProperty* pProp = Prop(pFunction);
        JnFileDesc file;
        // An ASSERT returns from this helper alone; the test that called it goes on, with the
        // failure recorded.
        ASSERT_TRUE(pProp->fOpen(file, IO_WRITE));
        ASSERT_TRUE(file.fWrite(strBytes.data(), static_cast<int>(strBytes.size())));
        // The length is set by hand, since Data reads exactly as many bytes as it says. Without
        // this a shorter text would be read back with the old length, and an empty one would not
        // count as empty.
        pProp->iGetLength() = static_cast<LONG>(strBytes.size());
    }
    std::string Convert(const std::string& strBytes)
    {
        std::string strText;
        // The marker keeps a refused conversion apart from one that succeeds with an empty text.
        return fADConvertOldLayout(m_pFunction, strBytes, strText) ? strText : "<failed>";
    }
    // The lines of a text, without their line ends.
    static std::vector<std::string> Lines(const std::string& strText)
    {
        std::vector<std::string> lines;
        size_t at = 0;
        while (at < strText.size()) {
            // A text that does not end in a line end still gives its last piece as a line, and a
            // closing line end adds no empty line. With "a\r\nb\r\n" the position goes 0, 3, 6,
            // and 6 is the size, so the lines are a and b.
            size_t end = strText.find("\r\n", at);
            if (end == std::string::npos) end = strText.size();
            lines.push_back(strText.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
    // The order variable that most tests use as an operand. It comes out as Local when the diagram
    // has no variable section, and as Order when that section names it; the object, if given,
    // follows in angle brackets.
    W::Operand Local(JnObj* pObject = nullptr) { return {201, m_pOrder, 14, pObject}; }

    JnObj* m_pOrder = nullptr;
    JnObj* m_pNumber = nullptr;
    JnObj* m_pCustomer = nullptr;
};

// The one byte that stands in front of the sign and level of each statement line in the converted
// text.
const std::string kMark = "\xAA";

std::string Hex(LONG l)
{
    char sz[16];
    // The cast makes a negative value print as its 32 bits, -1 as ffffffff. Eight digits and the
    // closing null fit well within 16 bytes.
    std::snprintf(sz, sizeof sz, "%x", static_cast<uint32_t>(l));
    return sz;
}

TEST_F(UpgradeTest, ARootHoldingOneSetConvertsToTheFunctionLineAndTheSetLine)
{
    W old;
    // Levels count from 0 in the old layout and from 1 in the text, with one tab for each level
    // below the root: block level 1 becomes a tab and +2. The text is closed by @@.
    old.Block(0, 2009).Block(1, 2002).Operands({Local(m_pNumber), {226}}).End();
    const std::vector<std::string> expected = {
        kMark + "+1 Function",
        "\t" + kMark + "+2 Set Local <Number><none>",
        "@@",
    };
    EXPECT_EQ(Lines(Convert(old.Bytes())), expected);
}

TEST_F(UpgradeTest, EveryStatementConvertsInOrderWithItsStateNarrativeAndBindings)
{
    JnObj* pCalled = NewObj("Check Credit", pk_TYPE_Function);
    W old;
    // Most narratives follow their statement on a line with one tab, however deep the statement
    // is. The sequence's narrative becomes its name instead, and the comment block's is dropped in
    // favour of its lines. The last argument of the assignment at level 4 turns its sign, giving
    // -5 in place of +5.
    old.Block(0, 2009, "The order's entry")
        .Block(1, 2002, "Number it")
        .Operands({Local(m_pNumber), {226}})
        .Block(1, 2003, "Checks")
        .Block(2, 2004, "Each line")
        .Operands({{201, m_pCustomer, 14, nullptr}})
        .Block(3, 2007)
        .Operands({{201, m_pCustomer, 11, nullptr}})
        .Block(4, 2002, "", 1)
        .Operands({Local()})
        .Block(2, 2006)
        .Block(3, 2008)
        .Block(1, 2005, "dropped")
        .Comment({"first", "second", "third"})
        .Block(1, 2010)
        .Call(pCalled,
              {{m_pOrder, 11, m_pNumber, m_pOrder, 14, m_pNumber}, {m_pOrder, 12, nullptr, m_pOrder, 14, nullptr}})
        .Block(1, 2011)
        .Instruction(9999, {{m_pOrder, 14, m_pNumber, 0, 0, ""}, {nullptr, 0, nullptr, 0, 0, "Click"}})
        .Block(1, 2013, "Point")
        .EditPoint("After Checks")
        .Block(1, 2015, "Sub's text")
        .Sub("Reprice")
        .End()
        .Variables({{m_pOrder, 14, nullptr, "Order"},
                    {m_pCustomer, 14, nullptr, "Buyer"},
                    {m_pCustomer, 11, nullptr, "BUYER"}});
    const std::string strWarn = "Comment ***UPGRADE WARNING*** Please check usage of ";
    // Surrogates are given out when the objects are created, so the expected lines are put
    // together from the live objects and not written as fixed text.
    const std::string strCalled = "10 " + Hex(pCalled->surGetSurrogate()) + " Function: Check Credit";
    const std::string strNumber = "15 " + Hex(m_pNumber->surGetSurrogate()) + " Field: Order.Number";
    const std::vector<std::string> expected = {
        kMark + "+1 Function",
        "\tThe order's entry",
        "\t" + kMark + "+2 Set Order <Number><none>",
        "\tNumber it",
        "\t" + kMark + "+2 Seq Checks",
        "\t\t" + kMark + "+3 While Buyer",
        "\tEach line",
        // The two names that differ in case only are warned of inside the While and the If.
        "\t\t\t" + kMark + "+4 " + strWarn + "Buyer variable(s)",
        "\t\t\t" + kMark + "+4 If BUYER",
        "\t\t\t\t" + kMark + "+5 " + strWarn + "BUYER variable(s)",
        "\t\t\t\t" + kMark + "-5 Set Order",
        "\t\t" + kMark + "+3 Case",
        "\t\t\t" + kMark + "+4 Otherwise",
        "\t" + kMark + "+2 Comment first",
        "\tsecond",
        "\tthird31.03.95 11:54:32",
        "\t|0 " + strCalled,
        "\t|1 Input",
        "\t|2 " + strNumber,
        "\t|3 Order",
        "\t|4 " + strNumber,
        "\t|7 " + strCalled,
        "\t// ",
        "\t|1 Output",
        "\t|2 0 0 <none>",
        "\t|3 Order",
        "\t|4 0 0 <none>",
        "\t|7 " + strCalled,
        "\t// ",
        "\t" + kMark + "+2 Call Check Credit",
        "\t" + kMark + "+2 Unknown Order <Number>, Event: Click",
        "\t" + kMark + "+2 Edit point After Checks",
        "\tPoint",
        "\t" + kMark + "+2 Sub Reprice",
        "\tSub's text",
        "@@",
    };
    EXPECT_EQ(Lines(Convert(old.Bytes())), expected);
}
TEST_F(UpgradeTest, AnInheritingDiagramConvertsEachOfItsTreesInOrder)
{
    W old(3);
    // Trees announces how many trees follow, and each is closed by its own End. The levels start
    // again at 0 for the second one.
    old.Trees(2).Block(0, 2013).EditPoint("Before").Block(1, 2002).Operands({Local()}).End();
    old.Block(0, 2013).EditPoint("After").Block(1, 2015).Sub("Tidy").End();
    // Both trees begin at +1, there is no Function line above them, and a single @@ closes the
    // whole text.
    const std::vector<std::string> expected = {
        kMark + "+1 Edit point Before",
        "\t" + kMark + "+2 Set Local",
        kMark + "+1 Edit point After",
        "\t" + kMark + "+2 Sub Tidy",
        "@@",
    };
    EXPECT_EQ(Lines(Convert(old.Bytes())), expected);
}

TEST_F(UpgradeTest, PreparingRewritesThePropertyAsPreparedTextKeepingTheVariablesAndRunsOnce)
{
    W old;
    // The narrative has two blanks in a row so that the stored text can show them reduced to one.
    old.Block(0, 2009).Block(1, 2002, "Two  blanks").Operands({Local(m_pNumber), {205}, {226}}).End();
    old.Variables({{m_pOrder, 14, nullptr, "Order"}});
    const std::string strOld = old.Bytes();
    SetData(m_pFunction, strOld);
    ASSERT_TRUE(fADPrepareUpgrade(m_pFunction));

    const std::string strData = Data(m_pFunction);
    // An ASSERT, because the reads below go to fixed offsets, the furthest ending at byte 166, and
    // the variable section is expected at 194.
    ASSERT_GE(strData.size(), 194u);
    const auto* pb = reinterpret_cast<const uint8_t*>(strData.data());
    // Compares up to the first null, so it also shows that the stamp is closed by one within the
    // header.
    EXPECT_STREQ(strData.c_str(), "v7.6 15:12:33 09.06.94");
    EXPECT_EQ(RyGetLE16s(pb + 132), 2);
    EXPECT_EQ(RyGetLE16s(pb + 158), 1);
    const int32_t lText = RyGetLE32s(pb + 162);
    // The text's offset is held in two places of the header, and both must agree.
    EXPECT_EQ(RyGetLE32s(pb + 150), lText);
    // The legacy variable section comes first, as it was.
    const int32_t lOldVariables = RyGetLE32s(reinterpret_cast<const uint8_t*>(strOld.data()) + 138);
    EXPECT_EQ(RyGetLE32s(pb + 138), 194);
    // The section is carried over byte for byte. In the new data it fills the space from 194 up to
    // the text; in the old it was written last, so it runs to the end.
    EXPECT_EQ(strData.substr(194, static_cast<size_t>(lText) - 194), strOld.substr(static_cast<size_t>(lOldVariables)));
    // Runs of blanks are stored as one.
    EXPECT_EQ(strData.substr(static_cast<size_t>(lText)),
              kMark + "+1 Function\r\n\t" + kMark + "+2 Set Order <Number> <none>\r\n\tTwo blanks\r\n@@\r\n");
    EXPECT_EQ(iADGetStoredKind(m_pFunction), 2);

    // Cleared so that the message checked next can only come from the second run.
    cb().messages.clear();
    EXPECT_TRUE(fADPrepareUpgrade(m_pFunction));
    EXPECT_TRUE(HasMessage(kMsgADUpgradePrepared));
    // Running it again succeeds and says so, but must not write: the text is already in the
    // property, and the old blocks are no longer there to convert.
    EXPECT_EQ(Data(m_pFunction), strData);
}

TEST_F(UpgradeTest, OldDataThatDoesNotReadLeavesThePropertyAsItWas)
{
    // A diagram that is valid in full, so the case that cuts 30 bytes off its end fails for the
    // missing bytes alone.
    const std::string strGood = W().Block(0, 2009).Block(1, 2002).Operands({Local()}).End().Bytes();
    struct Case {
        const char* pszWhat;
        std::string strBytes;
        // The message the case must give, or 0 where none is checked.
        int iMessage;
    };
    // The raw counts are little-endian: 10 27 00 00 is 10000 operands, and ff ff ff 7f is
    // 2147483647 comment lines, the largest 32-bit signed value. Both claim far more than the data
    // holds. Their strings are built with an explicit length, since a null inside the literal
    // would otherwise end them early.
    const std::vector<Case> cases = {
        {"levelled constructs", W().Block(0, 2009).Block(1, 2003, "", 0, 2).End().Bytes(), kMsgADUpgradeLevelled},
        {"block section cut short", strGood.substr(0, strGood.size() - 30), 0},
        {"operand count past the end",
         W().Block(0, 2009).Block(1, 2002).Raw(std::string("\x10\x27\0\0", 4)).End().Bytes(), 0},
        {"comment lines past the end",
         W().Block(0, 2009).Block(1, 2005).Raw(std::string("\xff\xff\xff\x7f", 4)).Bytes(), 0},
        {"call mappings past the end", W().Block(0, 2009).Block(1, 2010).Call(nullptr, {}).Bytes().substr(0, 194 + 90),
         0},
        {"instruction id 2016", W().Block(0, 2009).Block(1, 2016).End().Bytes(), 0},
        {"instruction id 2001", W().Block(0, 2009).Block(1, 2001).End().Bytes(), 0},
        {"a child two levels down", W().Block(0, 2009).Block(2, 2006).End().Bytes(), 0},
        {"inheriting diagram with more trees than bytes", W(3).Trees(1000).Block(0, 2013).EditPoint("A").End().Bytes(),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        cb().messages.clear();
        // Each case stores its own bytes first, so nothing carries over from the case before.
        SetData(m_pFunction, c.strBytes);
        EXPECT_FALSE(fADPrepareUpgrade(m_pFunction));
        // The point of the test: a conversion that fails halfway must leave the old diagram
        // stored, byte for byte, so that nothing is lost.
        EXPECT_EQ(Data(m_pFunction), c.strBytes);
        if (c.iMessage) {
            EXPECT_TRUE(HasMessage(c.iMessage));
        }
    }
}

TEST_F(UpgradeTest, OverridesOfCalledFunctionsAreReportedAndDroppedAndAncestorsNameTheirVariables)
{
    JnObj* pCalled = NewObj("Check Credit", pk_TYPE_Function);
    // The ancestor's legacy section names the variable the heir's statement uses.
    SetData(m_pFunction, W().Block(0, 2009).End().Variables({{m_pCustomer, 14, nullptr, "Buyer"}}).Bytes());
    JnObj* pHeir = NewObj("Order Entry Plus", pk_TYPE_Function);
    // Makes m_pFunction the ancestor of the heir. The heir's own data has no variable section, so
    // the name Buyer can only be found through this relation.
    ASSERT_TRUE(NewTrp(pHeir, pk_VERB_FncIsFnc, m_pFunction));
    W old(3);
    old.Trees(1).Block(0, 2013).EditPoint("Validate").Block(1, 2002).Operands({{201, m_pCustomer, 14, nullptr}}).End();
    // Two overrides of the same call: the first names an object and has a mapping, the second has
    // neither. The first alone is reported.
    old.Overrides({{pCalled, m_pOrder, {{m_pOrder, 11, m_pNumber, m_pOrder, 14, nullptr}}}, {pCalled, nullptr, {}}});
    cb().messages.clear();
    std::string strText;
    // The bytes go straight to the converter and are not stored in the heir; the heir is needed
    // for its ancestor and for its name in the message.
    ASSERT_TRUE(fADConvertOldLayout(pHeir, old.Bytes(), strText));
    const std::vector<std::string> expected = {
        kMark + "+1 Edit point Validate",
        "\t" + kMark + "+2 Set Buyer",
        "@@",
    };
    EXPECT_EQ(Lines(strText), expected) << "the overrides' mappings are not in the text";
    int nOverrides = 0;
    // Counted rather than looked up, since HasMessage would not notice a second report. Each one
    // must name both the heir and the called function.
    for (const auto& m : cb().messages)
        if (m.iId == kMsgADUpgradeParamOverrides) {
            ++nOverrides;
            EXPECT_NE(m.strText.find("'Order Entry Plus'"), std::string::npos) << m.strText;
            EXPECT_NE(m.strText.find("'Check Credit'"), std::string::npos) << m.strText;
        }
    EXPECT_EQ(nOverrides, 1) << "only the call that overrode another object's parameters";

    // A section that is not a call ends the pre-pass; the blocks still convert.
    const std::string strBad = W().Block(0, 2009).End().Raw("").Bytes();
    std::string strBroken = strBad;
    // The header's offset is set to the present end of the data, which is where the next statement
    // appends the broken section. It has to be done before the append, while the size still is
    // that position.
    RyPutLE32(reinterpret_cast<uint8_t*>(strBroken.data()) + 146, static_cast<int32_t>(strBroken.size()));
    strBroken += std::string("\0\0\0\0\x01\0\0\0", 8) + std::string(12, '\x07');
    EXPECT_EQ(Lines(Convert(strBroken)), (std::vector<std::string>{kMark + "+1 Function", "@@"}));
}

TEST_F(UpgradeTest, TheAccessorAnswersForTheOldLayoutAndADiagramPreparedButNotImported)
{
    struct Case {
        const char* pszWhat;
        std::string strBytes;
        int fNeeds;
    };
    const std::string strOld = W().Block(0, 2009).Block(1, 2002).Operands({Local()}).End().Bytes();
    SetData(m_pFunction, strOld);
    // The prepared data comes from a real run, so the case follows whatever the upgrade writes.
    ASSERT_TRUE(fADPrepareUpgrade(m_pFunction));
    const std::string strPrepared = Data(m_pFunction);
    std::string strCurrent = strOld;
    // The 23 bytes are the 22 characters of the stamp and its null. The rest stays in the old
    // layout, so the answer for this case rests on the stamp alone.
    std::memcpy(strCurrent.data(), "Release v.200 10.04.94\0", 23);
    const std::vector<Case> cases = {
        {"old layout", strOld, 1},
        {"prepared and not imported", strPrepared, 1},
        {"current stamp", strCurrent, 0},
        {"a few bytes", strOld.substr(0, 40), 0},
        {"empty", "", 0},
    };
    // One accessor serves all the cases while the property changes under it, so it has to look at
    // the stored data on each call and must not keep an earlier answer.
    JnADLargePropertyDataAccessor accessor(m_pFunction);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        SetData(m_pFunction, c.strBytes);
        EXPECT_EQ(accessor.fNeedsUpgrade(), c.fNeeds);
    }
    // The function asks for its accessor through this hook, so it must be in place before
    // fNeedsUpgrade is called on the function itself.
    cb().createDataAccessor = [](JnObj* pObj) { return new JnADLargePropertyDataAccessor(pObj); };
    SetData(m_pFunction, strOld);
    EXPECT_TRUE(m_pFunction->fNeedsUpgrade()) << "the function reaches the accessor";

    // Taken out again so that the hook does not outlast the test.
    cb().createDataAccessor = nullptr;
}

TEST_F(UpgradeTest, AllFunctionsStopsWhenTheUserInterruptsAndCountsEachFunctionVisited)
{
    const std::string strOld = W().Block(0, 2009).End().Bytes();
    SetData(m_pFunction, strOld);
    cb().createDataAccessor = [](JnObj* pObj) { return new JnADLargePropertyDataAccessor(pObj); };
    {
        // RYUpgradeAllFunctions is given no dialog, yet its visits are counted in the one that
        // exists during the call. The inner scope ends this interrupted dialog before the second
        // one is made.
        JnWinUpgradePrepassDialog prepass;
        // Interrupted before the start, so the run stops ahead of the first function: none is
        // counted and the old data stays untouched.
        prepass.Interrupt();
        EXPECT_FALSE(RYUpgradeAllFunctions());
        EXPECT_EQ(prepass.lGetLPsVisited(), 0);
        EXPECT_EQ(Data(m_pFunction), strOld);
    }
    // Without a diagram to upgrade, each stored function is visited once.
    SetData(m_pFunction, "");
    // A second function, so that the count has to cover more than the one from the fixture.
    NewObj("Check Credit", pk_TYPE_Function);
    JnWinUpgradePrepassDialog prepass;
    EXPECT_TRUE(RYUpgradeAllFunctions());
    LONG nFunctions = 0;
    // The expected count is worked out from the same objects: functions that are stored and do not
    // come from a library, each adding 1.
    for (JnObj* p : pk_TYPE_Function->Objects().Elements()) nFunctions += p->fIsStored() && !p->fIsFromLibrary();
    EXPECT_EQ(prepass.lGetLPsVisited(), nFunctions);
    // Keeps the comparison above from passing with nothing visited, 0 against 0.
    EXPECT_GE(nFunctions, 2);
    // Visiting is not upgrading: the diagram was emptied above, so the functions are counted
    // although nothing was rewritten.
    EXPECT_FALSE(prepass.fUpgraded());
    cb().createDataAccessor = nullptr;
}

TEST_F(UpgradeTest, ANullFunctionIsReportedWithTheOperationsName)
{
    // A null function must be refused with a message and a false result, not dereferenced.
    EXPECT_FALSE(UpgradeFunction(nullptr));
    ASSERT_TRUE(HasMessage(kMsgADImportNoFunction));
}

} // namespace
