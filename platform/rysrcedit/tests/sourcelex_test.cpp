// The line lexer: lines with their expected tokens under the rules of the product's lexers
// and of the plain lexer, states across lines and double-byte text.
#include "platform/rysrcedit/csourcelex.h"
#include "platform/rysrcedit/tests/srcedit_fixture.h"
#include "platform/ryutil/rydbcs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Set up as the product's lexers are, with "while" as its one reserved word.
class RulesLex : public CSourceLex {
public:
    RulesLex()
    {
        SetComments("/*", "*/", "//");
        m_chString = '"';
        m_iOptions = 0x1f;
    }
    int ScanToken(int* piStart, int* piLength) override { return ScanRules(piStart, piLength, true); }
    // The length is compared first, so memcmp reads only within the token, and "while_" or
    // "while1" with their six bytes do not match.
    int IsReservedWord(const char* psz, int iLen) override { return iLen == 5 && std::memcmp(psz, "while", 5) == 0; }
};

using Tokens = std::vector<std::pair<int, std::string>>;

// Runs one line through the order a lexer expects: StartLine, ScanToken until it returns 0, then
// EndLine, whose result tells whether the end state changed.
Tokens Lex(CSourceLex& lex, const std::string& strLine, int* pfChanged = nullptr)
{
    TestSourceDoc doc({strLine});
    lex.StartLine(&doc, 0);
    Tokens tokens;
    int iStart = 0, iLen = 0, iKind;
    while ((iKind = lex.ScanToken(&iStart, &iLen)) != 0) {
        tokens.emplace_back(iKind, strLine.substr(static_cast<size_t>(iStart), static_cast<size_t>(iLen)));
        // A token has at least one byte, so there cannot be more tokens than bytes. The test stops
        // the loop if ScanToken keeps returning empty ones.
        if (tokens.size() > strLine.size()) break;
    }
    int fChanged = lex.EndLine();
    if (pfChanged) *pfChanged = fChanged;
    return tokens;
}

struct LexCase {
    const char* pszLine;
    // Pairs of token kind and text. In the tables 1 goes with blanks, 2 with other characters, 3
    // and 4 with whole and fractional numbers, 5 with identifiers, 6 with strings, 7 with
    // comments, 8 with directives, 9 with character constants, 10 with the reserved word and 32
    // with "&(" references.
    Tokens tokens;
};

TEST(SrcEditLexTest, LinesCutIntoTheirTokens)
{
    // The texts of a row joined together give the whole line, since no byte is skipped. An
    // exponent needs digits: "1.5e+" gives back the "e" and the "+". An open string keeps its kind
    // up to the line's end, but an open character constant such as "'b" falls back to kind 2. In a
    // directive, a comment splits off unless its marks stand inside a string.
    const LexCase cases[] = {
        {"/*w*/ id", {{7, "/*w*/"}, {1, " "}, {5, "id"}}},
        {"\"a\\\"b\" x", {{6, "\"a\\\"b\""}, {1, " "}, {5, "x"}}},
        {"12.5e-3f", {{4, "12.5e-3f"}}},
        {"0x1F", {{3, "0x1"}, {5, "F"}}},
        {"12 1.5 7L 3u 2.f",
         {{3, "12"}, {1, " "}, {4, "1.5"}, {1, " "}, {3, "7L"}, {1, " "}, {3, "3u"}, {1, " "}, {4, "2.f"}}},
        {"1.5e+", {{4, "1.5"}, {5, "e"}, {2, "+"}}},
        {"&(3:)", {{32, "&(3:)"}}},
        {"&&", {{2, "&"}, {2, "&"}}},
        {"a&(b) & c", {{5, "a"}, {32, "&(b)"}, {1, " "}, {2, "&"}, {1, " "}, {5, "c"}}},
        {"&(open", {{32, "&(open"}}},
        {"a 'b", {{5, "a"}, {1, " "}, {2, "'b"}}},
        {"'c' '\\''", {{9, "'c'"}, {1, " "}, {9, "'\\''"}}},
        {"x = \"open", {{5, "x"}, {1, " "}, {2, "="}, {1, " "}, {6, "\"open"}}},
        {"\"a /* b\" c", {{6, "\"a /* b\""}, {1, " "}, {5, "c"}}},
        {"#include <a.h> // c", {{8, "#include <a.h> "}, {7, "// c"}}},
        {"#define X /* c */ 1", {{8, "#define X "}, {7, "/* c */"}, {8, " 1"}}},
        {"#define S \"a // b\" // c", {{8, "#define S \"a // b\" "}, {7, "// c"}}},
        {"while_ while\twhile1", {{5, "while_"}, {1, " "}, {10, "while"}, {1, "\t"}, {5, "while1"}}},
        {"a/b // c", {{5, "a"}, {2, "/"}, {5, "b"}, {1, " "}, {7, "// c"}}},
        {"/* open", {{7, "/* open"}}},
        {"", {}},
    };
    for (const LexCase& c : cases) {
        RulesLex lex;
        EXPECT_EQ(Lex(lex, c.pszLine), c.tokens) << c.pszLine;
    }
}

TEST(SrcEditLexTest, ThePlainLexerKnowsNoCommentsStringsOrReferences)
{
    CSourceLex lex;
    // The same characters that open comments, strings and references under the rules above come
    // out here one by one as kind 2, and the text between them is lexed as usual.
    EXPECT_EQ(Lex(lex, "x=1.5 /*\"s\"&(1)"), (Tokens{{5, "x"},
                                                     {2, "="},
                                                     {4, "1.5"},
                                                     {1, " "},
                                                     {2, "/"},
                                                     {2, "*"},
                                                     {2, "\""},
                                                     {5, "s"},
                                                     {2, "\""},
                                                     {2, "&"},
                                                     {2, "("},
                                                     {3, "1"},
                                                     {2, ")"}}));
    // Without the C number option no suffix or exponent is taken.
    EXPECT_EQ(Lex(lex, "7L 1.5f"), (Tokens{{3, "7"}, {5, "L"}, {1, " "}, {4, "1.5"}, {5, "f"}}));
}

struct EndCase {
    const char* pszLine;
    // What EndLine returns. An open string carries over to the next line only behind a last
    // backslash, and blanks after the backslash of a directive do not stop it from carrying over.
    int fChanged;
};

TEST(SrcEditLexTest, ALineReportsAChangeWhenItEndsInsideACommentOrReference)
{
    // The document keeps no line states: a line's end state differs from the stored one when
    // it is not 0.
    const EndCase cases[] = {
        {"a /* open", 1},    {"/* shut */", 0},     {"&(open", 1},    {"\"open string", 0},
        {"#define A \\", 1}, {"#define A \\  ", 1}, {"#define A", 0}, {"\"open \\", 1},
    };
    for (const EndCase& c : cases) {
        RulesLex lex;
        // Starts at -1, a value not expected in the table, so a result that was never written
        // fails the comparison.
        int fChanged = -1;
        Lex(lex, c.pszLine, &fChanged);
        EXPECT_EQ(fChanged, c.fChanged) << c.pszLine;
    }
}

TEST(SrcEditLexTest, ACommentAcrossLinesColoursOnlyItsFirstLine)
{
    class Doc : public TestSourceDoc {
    public:
        using TestSourceDoc::TestSourceDoc;
        // Relex works through GetLex, so the override makes the document use the lexer whose
        // tokens are read below.
        CSourceLex* GetLex() override { return &m_lex; }
        RulesLex m_lex;
    } doc({"a /* open", "still */ b", "c"});
    EXPECT_EQ(doc.Relex(0, 0), 1);
    // The second line starts afresh although the comment of the first is still open, so "still"
    // comes out as an identifier of 5 bytes and not as comment text.
    doc.m_lex.StartLine(&doc, 1);
    int iStart, iLen;
    EXPECT_EQ(doc.m_lex.ScanToken(&iStart, &iLen), kSrcTokIdent);
    EXPECT_EQ(iLen, 5);
}

TEST(SrcEditLexTest, DoubleByteCharactersAreSteppedOverWhole)
{
    // The trail byte 0x5c of a double-byte character is no escape in code page 932; in 1252
    // the same byte is a backslash.
    const std::string strLine = "\"\x83\x5c\" x";
    // The line ends in byte 0x5c. As a trail byte it leaves the string's line finished, and as a
    // backslash it carries the string on, hence 0 under 932 and 1 under 1252.
    const std::string strOpen = "\"ab\x83\x5c";
    // The code page is shared state outside the lexer, so the old one is kept here and put back at
    // the end for the tests that follow.
    int iOld = RySetLeadByteCodePage(932);
    {
        RulesLex lex;
        EXPECT_EQ(Lex(lex, strLine), (Tokens{{6, "\"\x83\x5c\""}, {1, " "}, {5, "x"}}));
        EXPECT_EQ(Lex(lex, "\x83\x41/*\x83\x2a/ c*/"), (Tokens{{2, "\x83\x41"}, {7, "/*\x83\x2a/ c*/"}}));
        int fChanged = -1;
        Lex(lex, strOpen, &fChanged);
        EXPECT_EQ(fChanged, 0);
    }
    RySetLeadByteCodePage(1252);
    {
        RulesLex lex;
        // Here the backslash escapes the second quote, so the string never closes and takes the
        // whole line as one token.
        EXPECT_EQ(Lex(lex, strLine), (Tokens{{6, strLine}}));
        int fChanged = -1;
        Lex(lex, strOpen, &fChanged);
        EXPECT_EQ(fChanged, 1);
    }
    RySetLeadByteCodePage(iOld);
}

} // namespace
