// Literal bodies, names and message parameter styles for generated source.
#include "platform/ryutil/rygenfmt.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {
struct Case {
    const char* name;
    std::string text;
    std::string expected;
};

template <typename Fn> void ExpectInPlace(const Case* pCases, size_t nCases, Fn fn)
{
    for (size_t i = 0; i < nCases; ++i) {
        RyString str(pCases[i].text);
        std::string strAnswer = fn(str);
        EXPECT_EQ(str.str(), pCases[i].expected) << pCases[i].name;
        EXPECT_EQ(strAnswer, pCases[i].expected) << pCases[i].name;
    }
}
} // namespace

TEST(GenFormat, CLiteralBodies)
{
    const Case cases[] = {
        {"empty", "", ""},
        {"plain", "abc 123", "abc 123"},
        {"quote and backslash", "say \"a\\b\"", "say \\\"a\\\\b\\\""},
        {"lettered controls", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"other controls in octal, then a digit",
         std::string("\x01"
                     "7\x7f",
                     3),
         "\\0017\\177"},
        {"question marks", "?\?=?", "?\\?=?"},
        {"Windows-1252 bytes stand", "caf\xe9", "caf\xe9"},
    };
    ExpectInPlace(cases, std::size(cases), [](RyString& s) { return std::string(pszCFmt(s)); });
}

TEST(GenFormat, BackslashesAndResourceScriptBodies)
{
    const Case backslashes[] = {{"empty", "", ""}, {"two", "a\\b\\", "a\\\\b\\\\"}, {"quote stays", "\"\n", "\"\n"}};
    ExpectInPlace(backslashes, std::size(backslashes), [](RyString& s) { return CFmt(s).str(); });
    const Case rc[] = {
        {"empty", "", ""},
        {"quote doubled", "a \"b\"", "a \"\"b\"\""},
        {"escapes", "a\\b\nc\td", "a\\\\b\\nc\\td"},
        {"other controls", "\x02", "\\002"},
    };
    ExpectInPlace(rc, std::size(rc), [](RyString& s) { return std::string(pszRCFmt(s)); });
}

TEST(GenFormat, FileAndCppNames)
{
    const Case files[] = {
        {"empty", "", ""},
        {"good name stays", "Order Entry-1.cpp", "Order Entry-1.cpp"},
        {"every bad character", "a<b>c:d\"e/f\\g|h?i*j", "a_b_c_d_e_f_g_h_i_j"},
        {"controls", "a\tb\nc\x7f", "a_b_c_"},
        {"Windows-1252 letters stay", "r\xe9sum\xe9", "r\xe9sum\xe9"},
    };
    ExpectInPlace(files, std::size(files), [](RyString& s) { return std::string(pszConvertBadChars(s)); });
    const Case names[] = {
        {"empty", "", "_"},
        {"valid stays", "_Order9", "_Order9"},
        {"blanks and signs", "Order Entry-1", "Order_Entry_1"},
        {"leading digit", "1st", "_1st"},
        {"keyword", "class", "class_"},
        {"keyword case matters", "Class", "Class"},
        {"a keyword made by cleaning", "do!", "do_"},
        {"Windows-1252 letters", "caf\xe9", "caf_"},
    };
    ExpectInPlace(names, std::size(names), [](RyString& s) { return std::string(pszFormatCPPImplName(s)); });
    RyString str("a.b.c");
    EXPECT_EQ(change(str, '.', '/').str(), "a/b/c");
}

TEST(GenFormat, MessageParameterStyle)
{
    struct StyleCase {
        const char* text;
        int style;
    };
    const StyleCase cases[] = {
        {"", 0},
        {"no parameters", 0},
        {"Value %s is bad", 0},
        {"Value %-10.2ld", 0},
        {"Value &1 is bad", 1},
        {"100%% of &2", 1},
        {"&1 and %d", 0},
        {"R&D", 0},
        {"ends with &", 0},
    };
    for (const StyleCase& c : cases) EXPECT_EQ(GetMessageParmStyle(RyString(c.text)), c.style) << c.text;
}

// A literal made by pszCFmt, compiled by the C++ compiler, gives back every byte.
TEST(GenFormat, CLiteralCompilesToTheText)
{
    if (std::system("g++ --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no g++";
    std::string strText;
    for (int c = 1; c < 256; ++c) strText += static_cast<char>(c);
    strText += "?\?=?\?/\\0019\"";
    RyString str(strText);
    TempDir dir;
    {
        std::ofstream out(dir.File("lit.cpp"), std::ios::binary);
        out << "#include <cstdio>\nstatic const char s[] = \"" << pszCFmt(str) << "\";\n"
            << "int main() { std::fwrite(s, 1, sizeof s - 1, stdout); return 0; }\n";
    }
    const std::string strCmd = "cd '" + dir.path() + "' && g++ -std=c++20 -w -o lit lit.cpp && ./lit > out.bin";
    ASSERT_EQ(std::system(strCmd.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(dir.File("out.bin")), strText);
}
