// Cutting generated text into lines, host lengths and the double-byte rules, shown with a
// code page that has lead bytes.
#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/rystring.h"

#include <gtest/gtest.h>

namespace {
// Shift-JIS: a two-byte character and a lead byte whose trail byte is in the lead range.
constexpr const char* kA = "\x82\xa0";
// Here 0x9f is a trail byte although it lies in the lead range, so a byte's role can be told only
// by stepping through the text from a known character start.
constexpr const char* kB = "\x88\x9f";

// The lead-byte code page is a process-wide setting. SetUp keeps the page that was in force and
// TearDown puts it back, so tests outside this fixture still run without lead bytes.
class CodePage932 : public testing::Test {
protected:
    void SetUp() override { m_iOld = RySetLeadByteCodePage(932); }
    void TearDown() override { RySetLeadByteCodePage(m_iOld); }

private:
    int m_iOld = 1252;
};

// Joins separately written literals. A hex escape takes every hex digit that follows, so "\xa0"
// and "cd" written as one literal would not give the intended bytes.
std::string S(std::initializer_list<const char*> parts)
{
    std::string str;
    for (const char* psz : parts) str += psz;
    return str;
}

// One expected cut: piece is the text returned, and next is the offset where the rest starts, or
// -1 when nothing is left.
struct CutCase {
    const char* name;
    std::string text;
    int width;
    std::string piece;
    int next;
};

void ExpectChops(const CutCase* pCases, size_t nCases, bool fSplit)
{
    for (size_t i = 0; i < nCases; ++i) {
        const CutCase& c = pCases[i];
        // 99 is not expected by any case, so a function that fails to set iNext is noticed.
        int iNext = 99;
        RyString str(c.text);
        // The margin of 255 is beyond every width used here, which leaves the width to decide the
        // cut.
        RyString piece = fSplit ? str.LineSplit(c.width, iNext) : str.LineChop2(c.width, iNext, 255);
        EXPECT_EQ(piece.str(), c.piece) << c.name;
        EXPECT_EQ(iNext, c.next) << c.name;
    }
}
} // namespace

TEST(RyStringLines, LineChop2CutsAtTheLastBlankOrTheWidth)
{
    // In "abc def ghi" with width 6 the last usable blank is at offset 3; it is dropped, so the
    // piece is "abc" and the rest starts at 4. In the cases cut inside a literal with a next above
    // 14, next is the piece's length plus 14: 9 bytes give 23, although the first such text has
    // only 16 bytes. The octal case is cut at 6 and goes on at 6.
    const CutCase cases[] = {
        {"empty text", "", 5, "", -1},
        {"fits", "abc", 5, "abc", -1},
        {"fits exactly", "abcde", 5, "abcde", -1},
        {"last blank within the width", "abc def ghi", 6, "abc", 4},
        {"blank right after the width", "abc def ghi", 7, "abc def", 8},
        {"no blank: at the width", "abcdefgh", 5, "abcde", 5},
        {"a leading blank is no cut", " abcdef", 4, " abc", 4},
        {"the blank at the end is used up", "abcd ", 4, "abcd", -1},
        {"line feed within the width", "ab\ncd", 10, "ab\n", 3},
        {"line feed at the end", "ab\n", 10, "ab\n", -1},
        {"a line feed alone", "\n", 5, "\n", -1},
        {"line feed beyond the width", "abcdefgh\nx", 4, "abcd", 4},
        {"width below 1 takes one byte", "abc", 0, "a", 1},
        {"blank inside a literal is no cut", "f(\"a b c d e f\")", 10, "f(\"a b c ", 23},
        {"literal cut leaves a place for the quote", "x = \"abcdefghij\";", 10, "x = \"abcd", 23},
        {"literal cut never splits an escape", "\"abcdefg\\n\"", 9, "\"abcdefg", 22},
        {"an octal escape over both places is cut before", "\"abcde\\001x\"", 9, "\"abcde", 6},
        {"a quote in a character literal opens none", "c = '\"'; x y", 11, "c = '\"'; x", 11},
        {"a closed literal allows the blank", "\"ab\" cd efgh", 9, "\"ab\" cd", 8},
    };
    ExpectChops(cases, std::size(cases), false);
}

TEST(RyStringLines, LineChop2KeepsToTheMargin)
{
    int iNext = 0;
    // The margin 4 is tighter than the width 6 and wins.
    EXPECT_EQ(RyString("abcdefgh").LineChop2(6, iNext, 4).str(), "abcd");
    EXPECT_EQ(iNext, 4);
}

TEST(RyStringLines, LineSplitKeepsTheBlankSoThatPiecesJoinToTheText)
{
    // Unlike LineChop2, the blank stays on the piece, so next equals the piece's length whenever
    // text is left: "abc " and 4.
    const CutCase cases[] = {
        {"empty text", "", 5, "", -1},
        {"fits", "abc", 5, "abc", -1},
        {"blank kept on the piece", "abc def ghi", 6, "abc ", 4},
        {"no blank: at the width", "abcdefgh", 5, "abcde", 5},
        {"quotes mean nothing", "\"a b c d\"", 6, "\"a b ", 5},
        {"line feed within the width", "ab\ncd", 10, "ab\n", 3},
    };
    ExpectChops(cases, std::size(cases), true);

    const std::string strText = "the quick brown fox jumps over the lazy dog";
    std::string strJoined;
    RyString str(strText);
    // iNext counts from the start of the current str, so str is shortened before each further cut.
    // The first piece is "the quick ", exactly 10 bytes.
    for (int iNext = 0; iNext != -1;) {
        RyString piece = str.LineSplit(10, iNext);
        ASSERT_LE(piece.GetLength(), 10);
        strJoined += piece.str();
        // After the last piece iNext is -1, which is no offset to cut from.
        if (iNext != -1) str = str.Mid(iNext);
    }
    EXPECT_EQ(strJoined, strText);
}

TEST(RyStringLines, TheLocaleCodePageHasNoLeadBytes)
{
    for (int c = 0; c < 256; ++c) EXPECT_EQ(RyIsLeadByte(static_cast<unsigned char>(c)), 0) << c;
    int iNext = 0;
    // Without lead bytes each byte stands alone, so the cut may fall between the two bytes of kA,
    // and the host length is simply 3.
    EXPECT_EQ(RyString(S({"ab", kA, "cd"})).LineChop2(3, iNext, 255).str(), "ab\x82");
    EXPECT_EQ(RyString(S({"a", kA})).GetEBCDICLength(), 3);
}

TEST_F(CodePage932, LeadBytesComeFromTheConversionTables)
{
    EXPECT_EQ(RyIsLeadByte('\x81'), 1);
    EXPECT_EQ(RyIsLeadByte('\x9f'), 1);
    EXPECT_EQ(RyIsLeadByte('\xe0'), 1);
    EXPECT_EQ(RyIsLeadByte('A'), 0);
    EXPECT_EQ(RyIsLeadByte('\xa0'), 0); // half-width katakana: one byte
    // The call returns the page it replaces and takes effect at once.
    EXPECT_EQ(RySetLeadByteCodePage(1252), 932);
    EXPECT_EQ(RyIsLeadByte('\x81'), 0);
}

TEST_F(CodePage932, CutsNeverSplitADoubleByteCharacter)
{
    // With "ab", kA, "cd" and width 3, the third byte is a lead byte whose trail byte no longer
    // fits, so the cut moves back to 2. Width 1 must still take both bytes of kA, or the piece
    // would be empty and a caller's loop would not advance. In a literal one place is kept for the
    // quote: width 5 leaves 4 bytes, and width 4 leaves 3, which falls inside kA and drops to 2.
    const CutCase cases[] = {
        {"lead byte at the last place: one byte earlier", S({"ab", kA, "cd"}), 3, "ab", 2},
        {"character ends at the width", S({"ab", kA, "cd"}), 4, S({"ab", kA}), 4},
        {"lead byte at the second-last place given a width one less", S({"ab", kA, "c"}), 3, "ab", 2},
        {"a trail byte in the lead range is no lead", S({kB, kB, "x"}), 3, kB, 2},
        {"width 1 takes the whole character", S({kA, "x"}), 1, kA, 2},
        {"literal cut at a character's end", S({"\"a", kA, kA, "bc\""}), 5, S({"\"a", kA}), 18},
        {"literal cut one more byte earlier", S({"\"a", kA, kA, "bc\""}), 4, "\"a", 16},
    };
    ExpectChops(cases, std::size(cases), false);
    const CutCase splits[] = {
        {"lead byte at the last place", S({"ab", kA, "cd"}), 3, "ab", 2},
        {"blank after a character", S({kA, " ", kA, kA}), 5, S({kA, " "}), 3},
    };
    ExpectChops(splits, std::size(splits), true);
}

// Each run of double-byte characters costs two extra host positions. kA, "x", kB is 5 bytes in two
// runs, hence 9, while kA, kB is 4 bytes in one run, hence 6.
TEST_F(CodePage932, HostLengthsCountShiftsPerDoubleByteRun)
{
    struct Case {
        const char* name;
        std::string text;
        int count;
        int length;
    };
    const Case cases[] = {
        {"empty", "", 0, 0},
        {"single bytes", "abc", 3, 3},
        {"one character", kA, 2, 4},
        {"one run of two", S({kA, kB}), 4, 6},
        {"two runs", S({kA, "x", kB}), 5, 9},
        {"a character begun within the count counts whole", S({"a", kA}), 2, 5},
        {"count beyond the text", "ab", 9, 2},
        {"a lead byte at the very end is one byte", "a\x82", 2, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(RyString(c.text).GetASCIILength(c.count), c.length) << c.name;
    // Counts the whole text: 1 for "a", 4 plus 2 for the run, 1 for "b".
    EXPECT_EQ(RyString(S({"a", kA, kB, "b"})).GetEBCDICLength(), 8);
}

TEST_F(CodePage932, LeftInEbcdicModeCountsHostPositions)
{
    RyString str(S({"ab", kA, "cd"}));
    EXPECT_EQ(str.Left(3).str(), "ab\x82");
    // From here on Left takes its count as host positions instead of bytes. "ab" and kA need 2 + 2
    // + 2 = 6, so a count of 5 gives up the whole character and returns "ab".
    str.SetEBCDIC();
    struct Case {
        int count;
        std::string left;
    };
    const Case cases[] = {{0, ""}, {2, "ab"}, {5, "ab"}, {6, S({"ab", kA})}, {7, S({"ab", kA, "c"})}, {99, str.str()}};
    for (const Case& c : cases) {
        RyString left = str.Left(c.count);
        EXPECT_EQ(left.str(), c.left) << c.count;
        // The piece keeps the mode, so a further Left on it counts the same way.
        EXPECT_TRUE(left.IsEBCDIC());
    }
}
