// Text routines: prefix tests, blank compression, trimming, line ends, bounded copies,
// rounding and the surrogate display.
#include "platform/ryutil/rytext.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {
using InPlace = char* (*)(char*);

std::string Apply(InPlace pfn, const char* psz)
{
    char buf[64];
    std::strcpy(buf, psz);
    EXPECT_EQ(pfn(buf), buf);
    return buf;
}
char* ComprsBlank(char* psz) { return comprs(psz, ' '); }
char* DelBlank(char* psz) { return delchr(psz, ' '); }
char* CaretToBlank(char* psz) { return change(psz, '^', ' '); }
} // namespace

TEST(Text, InPlaceRoutines)
{
    struct Case {
        const char* name;
        InPlace pfn;
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"comprs runs", ComprsBlank, "a   b  c", "a b c"},
        {"comprs ends", ComprsBlank, "  a b  ", "a b"},
        {"comprs only blanks", ComprsBlank, "    ", ""},
        {"comprs empty", ComprsBlank, "", ""},
        {"comprs keeps tabs", ComprsBlank, "a\t\tb", "a\t\tb"},
        {"trancate", trancate, "ab  \t\r\n", "ab"},
        {"trancate keeps leading", trancate, "  ab", "  ab"},
        {"trancate only blanks", trancate, "   ", ""},
        {"StripNL CRLF", StripNL, "line\r\n", "line"},
        {"StripNL LF", StripNL, "line\n", "line"},
        {"StripNL keeps blanks", StripNL, "line \n", "line "},
        {"StripNL without line end", StripNL, "line", "line"},
        {"clear", clear, "a\rb\nc\td\x01", "a b c\td "},
        {"delchr", DelBlank, " 1 2 3 ", "123"},
        {"change", CaretToBlank, "a^b^^", "a b  "},
        {"TrimSpaces", TrimSpaces, " \t a b \r\n", "a b"},
        {"TrimSpaces nothing left", TrimSpaces, " \t ", ""},
    };
    for (const Case& k : cases) EXPECT_EQ(Apply(k.pfn, k.in), k.out) << k.name;
    EXPECT_EQ(comprs(nullptr, ' '), nullptr);
    EXPECT_EQ(trancate(nullptr), nullptr);
    char sz[] = "a--b";
    EXPECT_STREQ(comprs(sz, '-'), "a-b");
}

TEST(Text, TrimBlanksCutsOnlyTheBlanksAtTheEnds)
{
    const std::pair<std::string, std::string> cases[] = {
        {"  a  b  ", "a  b"}, {"ab", "ab"},
        {"   ", ""},          {"", ""},
        {"\ta \r", "\ta \r"}, {std::string(" a\0b ", 5), std::string("a\0b", 3)},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TrimBlanks(in), out) << in;
}

TEST(Text, PrefixTests)
{
    EXPECT_EQ(Begin("VerbAlias 1 2", "VerbAlias"), 1);
    EXPECT_EQ(Begin("Verb 1 2", "VerbAlias"), 0);
    EXPECT_EQ(Begin("verbalias", "VerbAlias"), 0) << "case-sensitive";
    EXPECT_EQ(Begin("Ve", "Verb"), 0);
    EXPECT_EQ(Begin("abc", ""), 1);
    EXPECT_EQ(Begin(nullptr, "a"), 0);
    EXPECT_EQ(iBegin("SET x TO y", "set"), 3);
    EXPECT_EQ(iBegin("\xC9t\xE9", "\xE9T"), 2) << "Windows-1252 case";
    EXPECT_EQ(iBegin("se", "set"), 0);
    EXPECT_EQ(iBegin("abc", ""), 0);
    EXPECT_EQ(iBegin(nullptr, "a"), 0);
}

TEST(Text, BoundedCopyAndConcatenation)
{
    char buf[8] = "abc";
    EXPECT_EQ(fJnSafeCat(buf, "def", sizeof buf), 1);
    EXPECT_STREQ(buf, "abcdef");
    EXPECT_EQ(fJnSafeCat(buf, "ghi", sizeof buf), 0);
    EXPECT_STREQ(buf, "abcdefg") << "cut to the buffer";
    EXPECT_EQ(fJnSafeCat(buf, "", sizeof buf), 1);
    EXPECT_EQ(fJnSafeCat(buf, "x", 0), 0);
    EXPECT_EQ(fJnSafeCopy(buf, "0123456789", sizeof buf), 0);
    EXPECT_STREQ(buf, "0123456");
    EXPECT_EQ(fJnSafeCopy(buf, "xy", sizeof buf), 1);
    EXPECT_STREQ(buf, "xy");
    char full[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(fJnSafeCat(full, "e", sizeof full), 0) << "an unterminated buffer is ended, not overrun";
    EXPECT_EQ(full[3], '\0');
}

TEST(Text, DupStrMakesAHeapCopy)
{
    const char* psz = "name";
    char* pszCopy = DupStr(psz);
    ASSERT_NE(pszCopy, nullptr);
    EXPECT_NE(pszCopy, psz);
    EXPECT_STREQ(pszCopy, "name");
    std::free(pszCopy);
    EXPECT_EQ(DupStr(nullptr), nullptr);
}

TEST(Text, RoundToAMultiple)
{
    struct Case {
        int iValue, iStep, iRounded;
    };
    const Case cases[] = {
        {0, 10, 0},
        {4, 10, 0},
        {5, 10, 10},
        {94, 10, 90},
        {95, 10, 100},
        {-5, 10, -10},
        {-4, 10, 0},
        {7, 0, 7},
        {7, -10, 7},
        {2, 3, 3},
        {INT_MAX, 10, INT_MAX / 10 * 10},
        {INT_MIN, 10, INT_MIN / 10 * 10},
    };
    for (const Case& k : cases) EXPECT_EQ(Round(k.iValue, k.iStep), k.iRounded) << k.iValue << " by " << k.iStep;
}

TEST(Text, SurrogateDisplay)
{
    RyString s("Customer");
    ShowSur(s, 0x05000007);
    EXPECT_STREQ(s.c_str(), "Customer [5/7]");
    RyString t("New");
    ShowSur(t, -3);
    EXPECT_STREQ(t.c_str(), "New [-3]");
    char buf[12] = "Name";
    EXPECT_STREQ(ShowSur(buf, sizeof buf, 0x01000010), "Name [1/16]");
    char small[8] = "Name";
    EXPECT_STREQ(ShowSur(small, sizeof small, 0x01000010), "Name [1");
}

TEST(TextTest, PatternsMatchTheWholeTextIgnoringCase)
{
    struct Case {
        const char* pszPattern;
        const char* pszText;
        int fMatch;
    } cases[] = {
        {"Cust*", "customer", 1},
        {"Cust*", "Customer", 1},
        {"*mer", "Customer", 1},
        {"C?st*r", "Customer", 1},
        {"Cust", "Customer", 0},
        {"*", "", 1},
        {"", "", 1},
        {"", "a", 0},
        {"?", "", 0},
        {"*(S* S* S*)*", "E-BLD: Built (S12 S_3 S4) ok", 1},
        {"*(S* S* S*)*", "E-BLD: Built (S12 S3)", 0},
        {"\xC9t\xE9", "\xE9T\xC9", 1},
        {"a*b*c", "aXXbYYc", 1},
        {"a*b*c", "aXXbYY", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fPatSearch(c.pszPattern, c.pszText), c.fMatch) << c.pszPattern << " " << c.pszText;
    EXPECT_EQ(fPatSearch(nullptr, "a"), 0);
    EXPECT_EQ(fPatSearch("a", nullptr), 0);
}
