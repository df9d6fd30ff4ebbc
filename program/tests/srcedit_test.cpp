// The source editor's word files and the lexers of the source types: what a word file adds,
// which spelling each language colours, the base words, and the files read once a process.
#include "program/srcedit/rysrceditdoc.h"
#include "program/tests/programfixture.h"

#include "platform/ryutil/ryprogdir.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tokens = std::vector<std::pair<int, std::string>>;

// Runs one line through a lexer and returns each token's kind with its text. The line goes into a
// document of its own because the lexer reads from a document, and kind 0 ends the scan. Spaces
// are dropped, so the expected lists hold only visible tokens.
Tokens Lex(CSourceLex& lex, const std::string& strLine)
{
    CRySrcEditDoc doc;
    doc.ResetContents();
    doc.InsertText(0, 0, strLine);
    lex.StartLine(&doc, 0);
    Tokens tokens;
    int iStart = 0, iLen = 0, iKind;
    while ((iKind = lex.ScanToken(&iStart, &iLen)) != 0) {
        if (iKind != kSrcTokSpace)
            tokens.emplace_back(iKind, strLine.substr(static_cast<size_t>(iStart), static_cast<size_t>(iLen)));
    }
    lex.EndLine();
    return tokens;
}

class SrcEditWordsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The lexers are static and outlive a test. They are cleared before the application starts
        // and again at the end, so that no words from another test's directory stay loaded.
        CRySrcEditDoc::ClearLexObjects();
        m_pApp = MakeApp();
        ASSERT_TRUE(m_pApp->InitInstance());
    }
    void TearDown() override
    {
        CRySrcEditDoc::ClearLexObjects();
        m_pApp->ExitInstance();
    }
    void Write(const char* pszName, const std::string& strText) { WriteFileBytes(m_words.File(pszName), strText); }
    // Counts all messages stored so far, so the numbers expected after a second load are running
    // totals, not new messages.
    int Missing() { return CountStoredMessages(*m_pApp, "Reserved word file"); }

    TempDir m_words;
    std::unique_ptr<JnProgramApp> m_pApp;
};

TEST_F(SrcEditWordsTest, EachLanguageColoursItsOwnWordsAndTheBaseWords)
{
    Write("BriskTarn.rw", "; base\nRyCharFld\nwhile\n");
    // Only the first word of a line counts: leading blanks are skipped and a blank or tab ends the
    // word, so "and" and "returns" are not added. Blank lines and lines starting with a semicolon
    // add nothing, which is why "for" stays an ordinary name.
    Write("tncpp.rw", "; c++\n  while  and a comment text\n\n   \n;for\nSELECT\treturns\n");
    Write("tncsharp.rw", "class\n");
    Write("tnrpg.rw", "EVAL\n");
    Write("tnbas.rw", "Select\n");
    Write("tnsql.rw", "select\n");
    // The directory must be set before the lexers are initialised, since that is when the word
    // files are looked up.
    RySetProgramDir(m_words.path().c_str());
    ASSERT_EQ(CRySrcEditDoc::InitLexObjects(), 1);
    struct Case {
        CSourceLex* pLex;
        const char* pszLine;
        Tokens tokens;
    };
    // Kind 10 is a word of the language's own file, 33 a base word and 5 any other name. "while"
    // stands in both the base file and the C++ file: the C++ lexer gives 10, so the language's
    // word wins, while the None lexer gives 33. SQL and Basic match in any case, the others only
    // in the spelling of the file.
    const Case cases[] = {
        {&CRySrcEditDoc::m_cxxLex,
         "while and for SELECT select Select",
         {{10, "while"}, {5, "and"}, {5, "for"}, {10, "SELECT"}, {5, "select"}, {5, "Select"}}},
        {&CRySrcEditDoc::m_cxxLex, "RyCharFld x; // while", {{33, "RyCharFld"}, {5, "x"}, {2, ";"}, {7, "// while"}}},
        {&CRySrcEditDoc::m_sqlLex,
         "SELECT select Select &(1:)",
         {{10, "SELECT"}, {10, "select"}, {10, "Select"}, {32, "&(1:)"}}},
        {&CRySrcEditDoc::m_basLex, "SELECT select ' Select", {{10, "SELECT"}, {10, "select"}, {7, "' Select"}}},
        {&CRySrcEditDoc::m_CsLex, "class Class", {{10, "class"}, {5, "Class"}}},
        {&CRySrcEditDoc::m_rpgLex, "EVAL eval", {{10, "EVAL"}, {5, "eval"}}},
        // No Java word file: only base words.
        {&CRySrcEditDoc::m_javaLex, "class RyCharFld", {{5, "class"}, {33, "RyCharFld"}}},
        // Base words are compared by case; None colours nothing else.
        {&CRySrcEditDoc::m_noneLex,
         "while SELECT rycharfld RyCharFld",
         {{33, "while"}, {5, "SELECT"}, {5, "rycharfld"}, {33, "RyCharFld"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lex(*c.pLex, c.pszLine), c.tokens) << c.pszLine;
    EXPECT_EQ(Missing(), 1);
}

// The order of steps matters: load, load again with nothing new, then change the files and load
// with a new document open.
TEST_F(SrcEditWordsTest, AWordFileIsReadOnceAndAMissingOneLoggedAtEachWindow)
{
    Write("tncpp.rw", "while\n");
    RySetProgramDir(m_words.path().c_str());
    ASSERT_EQ(CRySrcEditDoc::InitLexObjects(), 1);
    // The base words and five language files are missing.
    EXPECT_EQ(Missing(), 6);
    // With no new document since the last call, the missing files are not tried or logged again,
    // so the total stays at 6.
    EXPECT_EQ(CRySrcEditDoc::InitLexObjects(), 1);
    EXPECT_EQ(Missing(), 6);
    Write("tncpp.rw", "while\nextra\n");
    Write("tnjava.rw", "class\n");
    Write("BriskTarn.rw", "RyCharFld\n");
    {
        // The new document makes the next call try the missing language files again. The Java file
        // is now found, and the other four bring the total from 6 to 10.
        CRySrcEditDoc window;
        ASSERT_EQ(CRySrcEditDoc::InitLexObjects(), 1);
    }
    // Four language files are still missing; the base words were tried once a process.
    EXPECT_EQ(Missing(), 10);
    // "extra" was added after the C++ file had been read, and the base file appeared after its one
    // attempt, so both words remain ordinary names.
    EXPECT_EQ(Lex(CRySrcEditDoc::m_cxxLex, "while extra RyCharFld"),
              (Tokens{{10, "while"}, {5, "extra"}, {5, "RyCharFld"}}));
    EXPECT_EQ(Lex(CRySrcEditDoc::m_javaLex, "class"), (Tokens{{10, "class"}}));
}

// The long word must neither be cut nor disturb the line after it: "short" still loads, and a
// single "w" does not match as a part of the long word.
TEST_F(SrcEditWordsTest, AWordOfOneHundredThousandBytesLoads)
{
    std::string strWord(100000, 'w');
    Write("tnsql.rw", strWord + "\nshort\n");
    RySetProgramDir(m_words.path().c_str());
    ASSERT_EQ(CRySrcEditDoc::InitLexObjects(), 1);
    EXPECT_EQ(Lex(CRySrcEditDoc::m_sqlLex, "SHORT w"), (Tokens{{10, "SHORT"}, {5, "w"}}));
    EXPECT_EQ(Lex(CRySrcEditDoc::m_sqlLex, strWord), (Tokens{{10, strWord}}));
}

// No directory is set here, so the files are read from the program directory as it stands. Each
// must open with a comment line, and one sample per language shows that its words load.
TEST_F(SrcEditWordsTest, TheShippedWordFilesLieBesideTheProgram)
{
    ASSERT_EQ(CRySrcEditDoc::InitLexObjects(), 1);
    EXPECT_EQ(Missing(), 0);
    for (const char* pszName :
         {"BriskTarn.rw", "tncpp.rw", "tncsharp.rw", "tnjava.rw", "tnrpg.rw", "tnbas.rw", "tnsql.rw"}) {
        std::string strText = ReadFileBytes(std::string(RyGetProgramDir()) + "/" + pszName);
        EXPECT_EQ(strText.substr(0, 2), "; ") << pszName;
    }
    EXPECT_EQ(Lex(CRySrcEditDoc::m_cxxLex, "class RyCharFld p_fnc_data st_returned Class"),
              (Tokens{{10, "class"}, {33, "RyCharFld"}, {33, "p_fnc_data"}, {33, "st_returned"}, {5, "Class"}}));
    EXPECT_EQ(Lex(CRySrcEditDoc::m_sqlLex, "select From x"), (Tokens{{10, "select"}, {10, "From"}, {5, "x"}}));
    EXPECT_EQ(Lex(CRySrcEditDoc::m_basLex, "dim X"), (Tokens{{10, "dim"}, {5, "X"}}));
    // The percent sign is a token of its own, so the word is matched without it.
    EXPECT_EQ(Lex(CRySrcEditDoc::m_rpgLex, "%SCAN"), (Tokens{{2, "%"}, {10, "SCAN"}}));
    EXPECT_EQ(Lex(CRySrcEditDoc::m_javaLex, "synchronized"), (Tokens{{10, "synchronized"}}));
    EXPECT_EQ(Lex(CRySrcEditDoc::m_CsLex, "foreach"), (Tokens{{10, "foreach"}}));
}

} // namespace
