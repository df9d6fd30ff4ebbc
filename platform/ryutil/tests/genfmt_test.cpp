// Literal bodies, names and message parameter styles for generated source.
#include "platform/ryutil/rygenfmt.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {
// Checks the functions that turn text into literal bodies, identifiers and file names, and the one
// that tells message parameter styles apart. Most tests are tables of input and expected output,
// run through ExpectInPlace. Two tests go further: they write the formatted text into a source
// file, compile it with g++ or windres and compare the result with the original text. These skip
// themselves when the tool is not installed.
struct Case {
    const char* name;
    std::string text;
    std::string expected;
};

// The formatters change their argument and also return the result. Both are compared, so a
// function that gets only one of them right fails.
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
    // Octal escapes are written with three digits, the most C++ reads for one, so byte 1 followed
    // by "7" becomes \0017 and the 7 stays a character of its own. The second of two question
    // marks is escaped to keep them from forming a trigraph.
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
    // CFmt doubles backslashes only; quotes and newlines pass through.
    const Case backslashes[] = {{"empty", "", ""}, {"two", "a\\b\\", "a\\\\b\\\\"}, {"quote stays", "\"\n", "\"\n"}};
    ExpectInPlace(backslashes, std::size(backslashes), [](RyString& s) { return CFmt(s).str(); });
    // Here a quote is doubled instead of getting a backslash, and high bytes become octal: 0xE9 is
    // 233, or 351 in octal.
    const Case rc[] = {
        {"empty", "", ""},
        {"quote doubled", "a \"b\"", "a \"\"b\"\""},
        {"escapes", "a\\b\nc\td", "a\\\\b\\nc\\td"},
        {"other controls", "\x02", "\\002"},
        {"high bytes", "caf\xe9", "caf\\351"},
    };
    ExpectInPlace(rc, std::size(rc), [](RyString& s) { return std::string(pszRCFmt(s)); });
}

TEST(GenFormat, FileAndCppNames)
{
    // Each bad character is replaced by one underscore, so the length stays the same. 0x7F counts
    // as a control character.
    const Case files[] = {
        {"empty", "", ""},
        {"good name stays", "Order Entry-1.cpp", "Order Entry-1.cpp"},
        {"every bad character", "a<b>c:d\"e/f\\g|h?i*j", "a_b_c_d_e_f_g_h_i_j"},
        {"controls", "a\tb\nc\x7f", "a_b_c_"},
        {"Windows-1252 letters stay", "r\xe9sum\xe9", "r\xe9sum\xe9"},
    };
    ExpectInPlace(files, std::size(files), [](RyString& s) { return std::string(pszConvertBadChars(s)); });
    // An empty name and a leading digit get an underscore in front, a keyword gets one behind.
    // "do!" becomes do_ by the replacement alone. Unlike in file names, letters above 127 are
    // replaced.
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
    // Style 1 needs an & followed by a digit and no percent parameter: in "&1 and %d" the percent
    // wins, while %% is a plain percent sign and does not count.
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
    // Adds sequences the run of bytes lacks: trigraphs, and a real backslash before digits, which
    // must not turn into an octal escape.
    strText += "?\?=?\?/\\0019\"";
    RyString str(strText);
    TempDir dir;
    {
        std::ofstream out(dir.File("lit.cpp"), std::ios::binary);
        out << "#include <cstdio>\nstatic const char s[] = \"" << pszCFmt(str) << "\";\n"
            << "int main() { std::fwrite(s, 1, sizeof s - 1, stdout); return 0; }\n";
    }
    // The && chain returns 0 only if compiling and running both succeed.
    const std::string strCmd = "cd '" + dir.path() + "' && g++ -std=c++20 -w -o lit lit.cpp && ./lit > out.bin";
    ASSERT_EQ(std::system(strCmd.c_str()), 0);
    EXPECT_EQ(ReadFileBytes(dir.File("out.bin")), strText);
}

namespace {
// The UTF-16 code of a Windows-1252 character.
uint16_t FromCp1252(unsigned char c)
{
    static const uint16_t k80[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                     0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
    // Only 0x80 to 0x9F need the table: 0x85 gives k80[5], 0x2026. Other bytes equal their code,
    // such as 0xE9.
    return c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c;
}

// Reads four bytes, low byte first. Going through unsigned char keeps bytes above 127 from being
// sign-extended. The caller must make sure that i + 3 lies inside s.
uint32_t Dword(const std::string& s, size_t i)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(s[i])) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[i + 1])) << 8) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[i + 2])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(s[i + 3])) << 24);
}
uint16_t Word(const std::string& s, size_t i)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(s[i]) | (static_cast<unsigned char>(s[i + 1]) << 8));
}

// The strings of the string-table blocks of a compiled resource file, by id.
std::map<int, std::u16string> ResStrings(const std::string& res)
{
    std::map<int, std::u16string> out;
    size_t i = 0;
    // A resource header with numeric type and name takes 32 bytes, so the fields read below lie
    // inside the data.
    while (i + 32 <= res.size()) {
        const uint32_t dwData = Dword(res, i), dwHeader = Dword(res, i + 4);
        const size_t iData = i + dwHeader;
        // A block of string table 6 named by its number.
        if (Word(res, i + 8) == 0xFFFF && Word(res, i + 10) == 6 && Word(res, i + 12) == 0xFFFF) {
            // Each block holds 16 strings and blocks count from 1: id 17 is in block 2 at n = 1.
            const int iBlock = Word(res, i + 14);
            size_t p = iData;
            for (int n = 0; n < 16 && p + 2 <= iData + dwData; ++n) {
                // Each string is a length in UTF-16 units followed by that many units, without a
                // final zero. An empty slot is a zero length and still uses up its n.
                const uint16_t wLen = Word(res, p);
                p += 2;
                std::u16string str;
                for (uint16_t k = 0; k < wLen; ++k, p += 2) str += static_cast<char16_t>(Word(res, p));
                if (wLen) out[(iBlock - 1) * 16 + n] = str;
            }
        }
        // Entries start at multiples of four: an end at 45 is rounded up to 48.
        i = (iData + dwData + 3) & ~static_cast<size_t>(3);
    }
    return out;
}
} // namespace

// Texts made by pszRCFmt, compiled by the resource compiler, come back as the same strings.
TEST(GenFormat, ResourceScriptStringsCompileToTheText)
{
    if (std::system("i686-w64-mingw32-windres --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no windres";
    std::vector<std::string> texts = {"say \"hello\"", "C:\\Orders\\new", "tab\there", "two\r\nlines",
                                      std::string("start\x01", 6)};
    // Every character of the code page from 0x80; the five bytes it leaves out are no text.
    std::string strHigh;
    for (int c = 0x80; c < 0x100; ++c)
        if (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) strHigh += static_cast<char>(c);
    texts.push_back(strHigh);
    TempDir dir;
    {
        std::ofstream out(dir.File("strings.rc"), std::ios::binary);
        out << "STRINGTABLE\nBEGIN\n";
        for (size_t i = 0; i < texts.size(); ++i) {
            RyString str(texts[i]);
            // Ids start at 1, so texts[i] is string i + 1.
            out << "  " << i + 1 << ", \"" << pszRCFmt(str) << "\"\n";
        }
        out << "END\n";
    }
    // Compiles the script, turns the result back into a script and compiles that again. "cat" as
    // the preprocessor passes the first script on unchanged.
    const std::string strCmd =
        "cd '" + dir.path() +
        "' && i686-w64-mingw32-windres --preprocessor=cat -c 1252 -i strings.rc -o strings.res && "
        "i686-w64-mingw32-windres -i strings.res -o back.rc && "
        "i686-w64-mingw32-windres --preprocessor=cpp -c 1252 -i back.rc -o back.res";
    ASSERT_EQ(std::system(strCmd.c_str()), 0);
    const std::map<int, std::u16string> strings = ResStrings(ReadFileBytes(dir.File("strings.res")));
    for (size_t i = 0; i < texts.size(); ++i) {
        std::u16string expected;
        for (char c : texts[i]) expected += static_cast<char16_t>(FromCp1252(static_cast<unsigned char>(c)));
        // Stops here if the id is missing, since at() would throw.
        ASSERT_TRUE(strings.count(static_cast<int>(i + 1))) << i + 1;
        EXPECT_TRUE(strings.at(static_cast<int>(i + 1)) == expected) << "string " << i + 1;
    }
    // The script converted back holds the same strings.
    EXPECT_EQ(ResStrings(ReadFileBytes(dir.File("back.res"))), strings);
}
