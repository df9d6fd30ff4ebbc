// Literal bodies and names for generated source.
#include "platform/ryutil/rygenfmt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {
// Rewrites a string in place so that it fits into generated source or a file name, and looks at a
// message text to tell its parameter style. The two literal formatters build the escaped text
// aside, character by character, and then put it back into the string; the name functions replace
// characters directly. Escaping is not idempotent: a second run over the same string escapes the
// escapes.
void AppendOctal(std::string& strOut, unsigned char c)
{
    char sz[8];
    // Three digits are written even for small values, so that a digit that follows stays outside
    // the escape: byte 1 before "2" gives \0012, read as \001 and then 2.
    std::snprintf(sz, sizeof sz, "\\%03o", c);
    strOut += sz;
}

// Null means that the character has no letter escape here. Line feed, tab and carriage return are
// control characters too, so callers ask this before IsControl.
const char* LetterEscape(char c)
{
    switch (c) {
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\r': return "\\r";
    case '\\': return "\\\\";
    default: return nullptr;
    }
}

// Takes an unsigned char because a byte from 0x80 may be negative as a plain char and would then
// pass the test for less than 0x20.
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Compares ASCII ranges, so the result does not depend on the C locale and accented letters do not
// count.
bool IsAsciiAlnum(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

const char* const kCppKeywords[] = {
    "alignas",     "alignof",  "and",        "and_eq",    "asm",       "auto",         "bitand",
    "bitor",       "bool",     "break",      "case",      "catch",     "char",         "char16_t",
    "char32_t",    "char8_t",  "class",      "co_await",  "co_return", "co_yield",     "compl",
    "concept",     "const",    "const_cast", "consteval", "constexpr", "constinit",    "continue",
    "decltype",    "default",  "delete",     "do",        "double",    "dynamic_cast", "else",
    "enum",        "explicit", "export",     "extern",    "false",     "float",        "for",
    "friend",      "goto",     "if",         "inline",    "int",       "long",         "mutable",
    "namespace",   "new",      "noexcept",   "not",       "not_eq",    "nullptr",      "operator",
    "or",          "or_eq",    "private",    "protected", "public",    "register",     "reinterpret_cast",
    "requires",    "return",   "short",      "signed",    "sizeof",    "static",       "static_assert",
    "static_cast", "struct",   "switch",     "template",  "this",      "thread_local", "throw",
    "true",        "try",      "typedef",    "typeid",    "typename",  "union",        "unsigned",
    "using",       "virtual",  "void",       "volatile",  "wchar_t",   "while",        "xor",
    "xor_eq",
};
} // namespace

const char* pszCFmt(RyString& str)
{
    std::string strOut;
    strOut.reserve(str.str().size());
    char cPrev = 0;
    for (char c : str.str()) {
        if (const char* psz = LetterEscape(c))
            strOut += psz;
        else if (c == '"')
            strOut += "\\\"";
        else if (c == '?' && cPrev == '?')
            strOut += "\\?";
        else if (IsControl(static_cast<unsigned char>(c)))
            AppendOctal(strOut, static_cast<unsigned char>(c));
        else
            strOut += c;
        cPrev = c;
    }
    str.str() = strOut;
    return str.c_str();
}

// Quotes and control characters stay as they are, unlike in pszCFmt.
RyString& CFmt(RyString& str)
{
    str.ReplaceAllOnce("\\", "\\\\");
    return str;
}

// The byte 0xE9, for example, is written as \351. Question marks stand, unlike in pszCFmt.
const char* pszRCFmt(RyString& str)
{
    std::string strOut;
    strOut.reserve(str.str().size());
    for (char c : str.str()) {
        if (const char* psz = LetterEscape(c))
            strOut += psz;
        else if (c == '"')
            strOut += "\"\"";
        else if (IsControl(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
            AppendOctal(strOut, static_cast<unsigned char>(c));
        else
            strOut += c;
    }
    str.str() = strOut;
    return str.c_str();
}

const char* pszDosToUnixFName(RyString& str)
{
    change(str, '\\', '/');
    return str.c_str();
}

const char* pszDosToWidgetsFName(RyString& str) { return pszDosToUnixFName(str); }

const char* pszConvertBadChars(RyString& str)
{
    // Slashes and colons are replaced too, so this takes a single name, not a path: "a:b?.txt"
    // becomes "a_b_.txt".
    for (char& c : str.str())
        if (IsControl(static_cast<unsigned char>(c)) || std::strchr("<>:\"/\\|?*", c)) c = '_';
    return str.c_str();
}

const char* pszFormatCPPImplName(RyString& str)
{
    std::string& s = str.str();
    for (char& c : s)
        if (!IsAsciiAlnum(static_cast<unsigned char>(c)) && c != '_') c = '_';
    // Runs after the replacement, on the cleaned name: "2nd-key" becomes "_2nd_key" and "class"
    // becomes "class_". Distinct texts can end up as the same name, such as "a-b" and "a b".
    if (s.empty())
        s = "_";
    else if (s[0] >= '0' && s[0] <= '9')
        s.insert(0, 1, '_');
    else if (std::find_if(std::begin(kCppKeywords), std::end(kCppKeywords),
                          [&](const char* psz) { return s == psz; }) != std::end(kCppKeywords))
        s += '_';
    return str.c_str();
}

RyString& change(RyString& str, char cFrom, char cTo)
{
    std::replace(str.str().begin(), str.str().end(), cFrom, cTo);
    return str;
}

int GetMessageParmStyle(const RyString& str)
{
    const std::string& s = str.str();
    bool fAmpersand = false;
    // Written as i + 1 < size so that an empty text does not wrap around; a last "%" or "&" alone
    // begins no parameter.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        if (s[i] == '%') {
            if (s[i + 1] == '%') {
                ++i;
                continue;
            }
            // A printf conversion: flags, width, precision and size, then its letter.
            size_t j = i + 1;
            while (j < s.size() && std::strchr("-+ #0123456789.lhIL", s[j])) ++j;
            // A printf conversion settles the answer at once, while an ampersand parameter is just
            // noted: "&1 of %d" gives 0, "100%% of &1" gives 1.
            if (j < s.size() && std::strchr("diouxXeEfgGcsp", s[j])) return 0;
        } else if (s[i] == '&' && s[i + 1] >= '0' && s[i + 1] <= '9') {
            fAmpersand = true;
        }
    }
    return fAmpersand ? 1 : 0;
}
