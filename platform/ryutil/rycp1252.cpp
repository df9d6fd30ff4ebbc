// Windows-1252 tables: the upper half's code points and its letters.
#include "platform/ryutil/rycp1252.h"

#include <cstdint>

namespace {
// Code points of bytes 0x80 to 0x9F; 0 marks an unassigned byte.
const uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes outside 0x80 to 0x9F equal their code points; 0x80 gives 0x20AC, and the unassigned 0x81
// gives 0xFFFD.
uint32_t CodePoint(unsigned char c)
{
    if (c >= 0x80 && c <= 0x9F) return kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD;
    return c;
}

// The inverse of CodePoint, or -1 when no byte stands for cp. Zero is answered by the first test,
// so the 0 markers in kHigh are never matched.
int ByteOf(uint32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

// Three bytes are enough because callers pass CodePoint results, at most 0xFFFD. 0x20AC becomes E2
// 82 AC.
void PutUtf8(std::string& s, uint32_t cp)
{
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
// The length of the well-formed UTF-8 sequence of two bytes or more at i, else 0.
size_t Utf8SequenceAt(std::string_view sText, size_t i)
{
    const unsigned char c = static_cast<unsigned char>(sText[i]);
    // C0 and C1 could only begin overlong forms, and F5 upwards code points past 0x10FFFF, so they
    // are not lead bytes. ASCII gives 0 too and goes through the caller's single-byte branch.
    const size_t iLen = c >= 0xC2 && c <= 0xDF ? 2 : (c >> 4) == 14 ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (!iLen || i + iLen > sText.size()) return 0;
    for (size_t k = 1; k < iLen; ++k)
        if ((static_cast<unsigned char>(sText[i + k]) & 0xC0) != 0x80) return 0;
    return iLen;
}
} // namespace

std::string RyCp1252ToUtf8(std::string_view sText)
{
    std::string s;
    s.reserve(sText.size());
    for (unsigned char c : sText) PutUtf8(s, CodePoint(c));
    return s;
}

// Decides byte by byte, so both encodings may be mixed: C3 A9 is copied as it stands, while E9
// before a space becomes C3 A9. Two Windows-1252 characters that happen to form a UTF-8 sequence
// are kept as that sequence.
std::string RyTextWithPathsToUtf8(std::string_view sText)
{
    std::string s;
    s.reserve(sText.size());
    for (size_t i = 0; i < sText.size();) {
        if (const size_t iLen = Utf8SequenceAt(sText, i)) {
            s.append(sText.substr(i, iLen));
            i += iLen;
        } else {
            PutUtf8(s, CodePoint(static_cast<unsigned char>(sText[i++])));
        }
    }
    return s;
}

std::string RyUtf8ToCp1252(std::string_view sText)
{
    std::string s;
    s.reserve(sText.size());
    size_t i = 0;
    while (i < sText.size()) {
        unsigned char c = static_cast<unsigned char>(sText[i]);
        // The lead byte's high bits give the length; a stray continuation byte such as 0x80 gives
        // 0 and is treated as invalid.
        int iLen = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool fValid = iLen > 0 && i + iLen <= sText.size();
        uint32_t cp = iLen == 1 ? c : iLen == 2 ? (c & 0x1F) : iLen == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; fValid && k < iLen; ++k) {
            unsigned char d = static_cast<unsigned char>(sText[i + k]);
            if ((d & 0xC0) != 0x80) fValid = false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, which ByteOf
            // turns into 0x80.
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!fValid) {
            s += static_cast<char>(c); // not UTF-8: keep the byte as it is
            // Only one byte is passed over, so the next one is tried as a lead byte itself.
            ++i;
            continue;
        }
        int b = ByteOf(cp);
        // A character without a Windows-1252 byte becomes one '?', however many bytes it took.
        s += b < 0 ? '?' : static_cast<char>(b);
        i += iLen;
    }
    return s;
}

char16_t RyCp1252ToUnit(unsigned char c)
{
    uint32_t cp = CodePoint(c);
    // An unassigned byte keeps its own value instead of 0xFFFD, so that RyUnitToCp1252 can give it
    // back: 0x81 to 0x0081 to 0x81.
    return static_cast<char16_t>(cp == 0xFFFD ? c : cp);
}

int RyUnitToCp1252(char16_t u)
{
    // Only the unassigned positions map to themselves here; unit 0x80 gives -1, since byte 0x80
    // stands for 0x20AC.
    if (u >= 0x80 && u <= 0x9F) return kHigh[u - 0x80] ? -1 : u;
    return ByteOf(u);
}

bool RyIsCharUpper(unsigned char c)
{
    // 0xD7 is the multiplication sign, in the middle of the capital letters.
    return (c >= 'A' && c <= 'Z') || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9F ||
           (c >= 0xC0 && c <= 0xDE && c != 0xD7);
}

bool RyIsCharLower(unsigned char c)
{
    // 0x83, 0xAA, 0xB5, 0xBA and 0xDF count as lower case, yet RyCharUpper returns them unchanged.
    // 0xF7 is the division sign.
    return (c >= 'a' && c <= 'z') || c == 0x83 || c == 0x9A || c == 0x9C || c == 0x9E || c == 0xAA || c == 0xB5 ||
           c == 0xBA || (c >= 0xDF && c != 0xF7);
}

bool RyIsCharAlpha(unsigned char c) { return RyIsCharUpper(c) || RyIsCharLower(c); }

bool RyIsCharAlphaNumeric(unsigned char c) { return RyIsCharAlpha(c) || (c >= '0' && c <= '9'); }

unsigned char RyCharUpper(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    // Outside the rule of 32 below: 0xFF - 32 would be 0xDF, a different letter.
    case 0xFF: return 0x9F;
    default: break;
    }
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    return c;
}

unsigned char RyCharLower(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: break;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    return c;
}

int RyCharUpperBuff(char* psz, int iLen)
{
    if (!psz) return 0;
    // Runs for exactly iLen bytes; a zero byte does not stop it.
    for (int i = 0; i < iLen; ++i) psz[i] = static_cast<char>(RyCharUpper(static_cast<unsigned char>(psz[i])));
    return iLen;
}

std::string RyStrUpper(std::string_view sText)
{
    std::string str(sText);
    for (char& c : str) c = static_cast<char>(RyCharUpper(static_cast<unsigned char>(c)));
    return str;
}

std::string RyStrUpper(const char* psz) { return RyStrUpper(std::string_view(psz ? psz : "")); }

int RyCharLowerBuff(char* psz, int iLen)
{
    if (!psz) return 0;
    for (int i = 0; i < iLen; ++i) psz[i] = static_cast<char>(RyCharLower(static_cast<unsigned char>(psz[i])));
    return iLen;
}

int RyStrNCmpI(const char* psz1, const char* psz2, int iLen)
{
    const unsigned char* p1 = reinterpret_cast<const unsigned char*>(psz1 ? psz1 : "");
    const unsigned char* p2 = reinterpret_cast<const unsigned char*>(psz2 ? psz2 : "");
    for (int i = 0; i < iLen; ++i) {
        // Both sides are folded to upper case, so the order is by upper-case byte value: "a"
        // against "B" gives 65 - 66 = -1.
        int d = RyCharUpper(p1[i]) - RyCharUpper(p2[i]);
        if (d != 0) return d;
        // Equal bytes that are zero end both strings. A shorter string already differs at its
        // terminator, so neither is read past its end.
        if (!p1[i]) return 0;
    }
    return 0;
}

// The limit is the largest int, which leaves the terminators to end the comparison.
int RyStrCmpI(const char* psz1, const char* psz2) { return RyStrNCmpI(psz1, psz2, 0x7FFFFFFF); }
