// Windows-1252 conversion, character classes and case rules.
#include "platform/ryutil/rycp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsEveryAssignedByteThroughUtf8)
{
    std::string all;
    for (int c = 1; c < 256; ++c)
        if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) all += static_cast<char>(c);
    EXPECT_EQ(RyUtf8ToCp1252(RyCp1252ToUtf8(all)), all);
    EXPECT_EQ(RyCp1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(RyCp1252ToUtf8("caf\xE9"), "caf\xC3\xA9");
    EXPECT_EQ(RyCp1252ToUtf8("\x81"), "\xEF\xBF\xBD");
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(RyUtf8ToCp1252("\xE6\x97\xA5"), "?");
    EXPECT_EQ(RyUtf8ToCp1252("a\xFF"
                             "b"),
              "a\xFF"
              "b"); // not UTF-8: taken as it is
}

// A project file or an argument holds Windows-1252 text and paths already in UTF-8: each
// path stays as it is, each text byte is converted once.
TEST(Cp1252, TextWithPathsKeepsTheirUtf8AndConvertsTheRest)
{
    struct Case {
        const char* pszName;
        std::string strIn;
        std::string strOut;
    };
    const Case cases[] = {
        {"ASCII", "Target=\"/m/src\"", "Target=\"/m/src\""},
        {"a UTF-8 path", "/tmp/caf\xC3\xA9/src", "/tmp/caf\xC3\xA9/src"},
        {"three- and four-byte letters", "\xE2\x82\xAC/\xF0\x9F\x98\x80", "\xE2\x82\xAC/\xF0\x9F\x98\x80"},
        {"Windows-1252 text", "Caf\xE9 \x80", "Caf\xC3\xA9 \xE2\x82\xAC"},
        {"both in one text",
         "Name=\"Caf\xE9\" Dir=\"/\xC3\x9C"
         "berweisung\"",
         "Name=\"Caf\xC3\xA9\" Dir=\"/\xC3\x9C"
         "berweisung\""},
        // A lead byte without its continuation, an overlong lead and one cut at the end are text.
        {"broken sequences", "\xC3(\xC0\x80\xE2\x82", "\xC3\x83(\xC3\x80\xE2\x82\xAC\xC3\xA2\xE2\x80\x9A"},
        {"an unassigned byte", "\x81", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(RyTextWithPathsToUtf8(c.strIn), c.strOut) << c.pszName;
}

TEST(Cp1252, LettersAndCase)
{
    EXPECT_TRUE(RyIsCharAlpha('a'));
    EXPECT_TRUE(RyIsCharAlpha(0xE9));
    EXPECT_TRUE(RyIsCharAlpha(0x8A));
    EXPECT_FALSE(RyIsCharAlpha('1'));
    EXPECT_FALSE(RyIsCharAlpha(0xD7)); // multiplication sign
    EXPECT_FALSE(RyIsCharAlpha('_'));
    EXPECT_EQ(RyCharUpper(0xE9), 0xC9);
    EXPECT_EQ(RyCharUpper(0xFF), 0x9F);
    EXPECT_EQ(RyCharUpper(0xDF), 0xDF); // sharp s has no single upper case
    EXPECT_EQ(RyCharUpper(0xF7), 0xF7);
    EXPECT_EQ(RyCharLower(0xC0), 0xE0);
    char sz[] = "stra\xDF"
                "e \xE9t\xE9";
    RyCharUpperBuff(sz, static_cast<int>(sizeof sz - 1));
    EXPECT_STREQ(sz, "STRA\xDF"
                     "E \xC9T\xC9");
}

// The text upper case agrees with RyCharUpper on the letters above 127, where the C library's
// upper case under the C locale keeps them: e acute, oe, y diaeresis, s caron.
TEST(Cp1252, TheTextUpperCaseFollowsTheCharacterRule)
{
    struct Case {
        const char* pszText;
        const char* pszUpper;
    };
    const Case kCases[] = {
        {"\xE9", "\xC9"},
        {"\x9C", "\x8C"},
        {"\xFF", "\x9F"},
        {"\x9A", "\x8A"},
        {"Name_12 \xDF\xF7", "NAME_12 \xDF\xF7"},
        {"", ""},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(RyStrUpper(c.pszText), c.pszUpper) << c.pszText;
        for (unsigned char b : std::string(c.pszText)) {
            const std::string strOne(1, static_cast<char>(b));
            EXPECT_EQ(static_cast<unsigned char>(RyStrUpper(strOne)[0]), RyCharUpper(b));
        }
    }
    EXPECT_EQ(RyStrUpper(std::string("a\0b", 3)), std::string("A\0B", 3));
    EXPECT_EQ(RyStrUpper(static_cast<const char*>(nullptr)), "");
}

TEST(Cp1252, CaseInsensitiveComparison)
{
    EXPECT_EQ(RyStrCmpI("Options", "OPTIONS"), 0);
    EXPECT_EQ(RyStrCmpI("caf\xE9", "CAF\xC9"), 0);
    EXPECT_LT(RyStrCmpI("abc", "abd"), 0);
    EXPECT_GT(RyStrCmpI("abcd", "ABC"), 0);
    EXPECT_EQ(RyStrNCmpI("abcX", "ABCy", 3), 0);
    EXPECT_EQ(RyStrCmpI(nullptr, ""), 0);
}
