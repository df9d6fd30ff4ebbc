// RyString: substrings at and beyond the text's ends, search, trimming, case and replacement.
#include "platform/ryutil/rystring.h"

#include <gtest/gtest.h>

TEST(RyString, SubstringsAreCutToTheText)
{
    const RyString s("abcdef");
    struct Case {
        const char* name;
        RyString got;
        const char* expected;
    };
    const Case cases[] = {
        {"Left 2", s.Left(2), "ab"},
        {"Left 0", s.Left(0), ""},
        {"Left negative", s.Left(-3), ""},
        {"Left beyond", s.Left(99), "abcdef"},
        {"Mid from 2", s.Mid(2), "cdef"},
        {"Mid 2,3", s.Mid(2, 3), "cde"},
        {"Mid count beyond", s.Mid(4, 99), "ef"},
        {"Mid start at the end", s.Mid(6), ""},
        {"Mid start beyond", s.Mid(10, 2), ""},
        {"Mid negative start", s.Mid(-2, 3), "abc"},
        {"Mid negative count", s.Mid(1, -1), ""},
        {"Right 2", s.Right(2), "ef"},
        {"Right beyond", s.Right(99), "abcdef"},
        {"Right negative", s.Right(-1), ""},
        {"of an empty text", RyString().Mid(0, 1), ""},
    };
    for (const Case& k : cases) EXPECT_STREQ(k.got.c_str(), k.expected) << k.name;
    EXPECT_STREQ(RyString("abc", -1).c_str(), "") << "a negative length gives an empty text";
    EXPECT_STREQ(RyString(static_cast<const char*>(nullptr), 3).c_str(), "");
}

TEST(RyString, FindAnswersTheIndexOrMinusOne)
{
    const RyString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('.', 4), -1);
    EXPECT_EQ(s.Find('.', 99), -1);
    EXPECT_EQ(s.Find('.', -5), 1);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find("B"), -1) << "case-sensitive";
    EXPECT_EQ(s.Find("c", 4), 4);
    EXPECT_EQ(s.Find("c", 6), -1);
    EXPECT_EQ(s.Find(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(RyString().Find('x'), -1);
}

TEST(RyString, TrimmingInPlace)
{
    struct Case {
        const char* in;
        const char* both;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"  a b \t\r\n", "a b", "a b \t\r\n", "  a b"},
        {"", "", "", ""},
        {" \t ", "", "", ""},
        {"x", "x", "x", "x"},
    };
    for (const Case& k : cases) {
        RyString both(k.in), left(k.in), right(k.in);
        EXPECT_STREQ(both.TrimSpaces().c_str(), k.both) << '"' << k.in << '"';
        EXPECT_STREQ(left.TrimLeft().c_str(), k.left) << '"' << k.in << '"';
        EXPECT_STREQ(right.TrimRight().c_str(), k.right) << '"' << k.in << '"';
    }
}

TEST(RyString, CaseFollowsWindows1252)
{
    // e acute, y diaeresis and o with stroke have their capitals in the upper half.
    RyString s("abc\xE9\xFF\xF8 1\xD7\xF7");
    s.MakeUpper();
    EXPECT_STREQ(s.c_str(), "ABC\xC9\x9F\xD8 1\xD7\xF7");
    s.MakeLower();
    EXPECT_STREQ(s.c_str(), "abc\xE9\xFF\xF8 1\xD7\xF7");
    EXPECT_LT(RyString("ABC").Compare("abc"), 0);
    EXPECT_EQ(RyString("ABC\xC9").CompareNoCase("abc\xE9"), 0);
    EXPECT_GT(RyString("x").Compare(nullptr), 0);
}

TEST(RyString, Replacement)
{
    RyString s("s...a...s...");
    EXPECT_EQ(s.ReplaceString("s...", ""), 1);
    EXPECT_STREQ(s.c_str(), "a...s...");
    EXPECT_EQ(s.ReplaceString("zz", "y"), 0);
    EXPECT_EQ(s.ReplaceString("", "y"), 0);

    RyString braces("{a}{{b}");
    EXPECT_EQ(braces.ReplaceAllOnce("{", "{{"), 3);
    EXPECT_STREQ(braces.c_str(), "{{a}{{{{b}") << "replacements are not looked at again";
    RyString aaa("aaaa");
    EXPECT_EQ(aaa.ReplaceAllOnce("aa", "a"), 2);
    EXPECT_STREQ(aaa.c_str(), "aa");
    RyString none("abc");
    EXPECT_EQ(none.ReplaceAllOnce("x", "y"), 0);
    EXPECT_EQ(none.ReplaceAllOnce("b", nullptr), 1);
    EXPECT_STREQ(none.c_str(), "ac");
}

TEST(RyString, ReplacementOfSeveralTextsInOnePass)
{
    const char* const apszOld[] = {"$N", "$Name", "$All", nullptr};
    const struct {
        const char* pszText;
        const char* apszNew[4];
        int iCount;
        const char* pszResult;
    } cases[] = {
        // The longest text that matches wins; values are not looked at again.
        {"$Name $N $All", {"n", "[$All]", "all", "x"}, 3, "[$All] n all"},
        // A text without a value stays as it stands, and so does all the rest.
        {"$Name-$All-$", {"n", nullptr, "all", "x"}, 1, "$Name-all-$"},
        {"", {"n", "m", "a", "x"}, 0, ""},
        {"$Na$Nam", {"1", "2", "3", "x"}, 2, "1a1am"},
    };
    for (const auto& c : cases) {
        RyString s(c.pszText);
        EXPECT_EQ(s.ReplaceEachOnce(apszOld, c.apszNew, 4), c.iCount) << c.pszText;
        EXPECT_STREQ(s.c_str(), c.pszResult) << c.pszText;
    }
}

TEST(RyString, ReplaceAllStringCountAndQuotes)
{
    struct Case {
        const char* name;
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
        int count;
    };
    const Case cases[] = {
        {"shorter: until none is left", "aaaa", "aa", "a", "a", 3},
        {"a replacement that makes a new occurrence", "xaab", "ab", "b", "xb", 2},
        {"removal", "a--b----c", "--", "", "abc", 3},
        {"longer: one pass", "ab", "b", "bb", "abb", 1},
        {"same length: one pass", "abab", "ab", "ba", "baba", 2},
        {"none", "abc", "x", "", "abc", 0},
        {"empty text to replace", "abc", "", "x", "abc", 0},
        {"empty text", "", "a", "", "", 0},
    };
    for (const Case& c : cases) {
        RyString s(c.text);
        EXPECT_EQ(s.ReplaceAllString(c.from, c.to), c.count) << c.name;
        EXPECT_EQ(s.str(), c.expected) << c.name;
    }

    struct CountCase {
        const char* text;
        const char* sub;
        int count;
    };
    const CountCase counts[] = {
        {"aaaa", "aa", 2}, {"banana", "an", 2}, {"abc", "", 0}, {"", "a", 0}, {"abc", "abcd", 0}};
    for (const CountCase& c : counts)
        EXPECT_EQ(RyString(c.text).CountOccurrences(c.sub), c.count) << c.text << "/" << c.sub;
    EXPECT_EQ(RyString("banana").CountOccurrences('a'), 3);
    EXPECT_EQ(RyString("").CountOccurrences('a'), 0);

    struct QuoteCase {
        const char* text;
        const char* expected;
    };
    const QuoteCase quotes[] = {{"", ""}, {"it's", "it''s"}, {"''", "''''"}, {"\"x\"", "\"x\""}};
    for (const QuoteCase& c : quotes) EXPECT_EQ(RyString(c.text).DoubleUpQuotes().str(), c.expected) << c.text;
}
