// RyString formatting, substrings, search, trimming, case and replacement.
#include "platform/ryutil/rystring.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydbcs.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

void RyString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    // The measuring pass uses up its argument list, so it runs on a copy and args stays fresh for
    // the writing pass.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pszFormat ? pszFormat : "", copy);
    va_end(copy);
    // A negative count (a formatting error) leaves an empty text. The old text is overwritten
    // here, before the arguments are read a second time, so no argument may point into this
    // string.
    m_str.assign(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    // The size includes the terminator, which lands on the one the string already keeps after its
    // n bytes.
    if (n > 0) std::vsnprintf(m_str.data(), static_cast<size_t>(n) + 1, pszFormat, args);
    va_end(args);
}

namespace {
bool IsTrimSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
} // namespace

int RyString::CompareNoCase(const char* psz) const { return RyStrCmpI(m_str.c_str(), psz ? psz : ""); }

RyString RyString::Left(int iCount) const
{
    if (!m_fEBCDIC) return Mid(0, iCount);
    int iEnd = 0;
    int iPositions = 0;
    bool fInRun = false;
    while (iEnd < GetLength()) {
        // A lead byte that is the last byte of the text has no partner and counts as a single
        // byte.
        bool fDouble = RyIsLeadByte(m_str[static_cast<size_t>(iEnd)]) && iEnd + 1 < GetLength();
        // The first double-byte character of a run pays for both shifts (4 positions), the
        // following ones pay 2. For "a" and two double-byte characters, Left(6) keeps "a" and the
        // first of them: 1 + 4 = 5 fits, 7 does not.
        int iAdd = fDouble ? (fInRun ? 2 : 4) : 1;
        if (iPositions + iAdd > iCount) break;
        iPositions += iAdd;
        fInRun = fDouble;
        iEnd += fDouble ? 2 : 1;
    }
    RyString str = Mid(0, iEnd);
    // Mid builds a new string whose mode is off, so the mode is set again for a further Left on
    // the result.
    str.m_fEBCDIC = true;
    return str;
}

RyString RyString::Mid(int iFirst) const { return Mid(iFirst, GetLength()); }

RyString RyString::Mid(int iFirst, int iCount) const
{
    int iLen = GetLength();
    if (iFirst < 0) iFirst = 0;
    if (iCount <= 0 || iFirst >= iLen) return RyString();
    // The count is compared with what is left after iFirst rather than added to iFirst, so a huge
    // count cannot overflow.
    return RyString(m_str.substr(static_cast<size_t>(iFirst), static_cast<size_t>(std::min(iCount, iLen - iFirst))));
}

RyString RyString::Right(int iCount) const
{
    int iLen = GetLength();
    if (iCount <= 0) return RyString();
    return Mid(iCount >= iLen ? 0 : iLen - iCount);
}

int RyString::Find(char c, int iStart) const
{
    if (iStart < 0) iStart = 0;
    if (iStart >= GetLength()) return -1;
    size_t n = m_str.find(c, static_cast<size_t>(iStart));
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

int RyString::Find(const char* pszSub, int iStart) const
{
    if (iStart < 0) iStart = 0;
    // A start equal to the length is let through, unlike in the search for a character: an empty
    // pszSub is found there.
    if (!pszSub || iStart > GetLength()) return -1;
    size_t n = m_str.find(pszSub, static_cast<size_t>(iStart));
    return n == std::string::npos ? -1 : static_cast<int>(n);
}

RyString& RyString::TrimSpaces() { return TrimRight().TrimLeft(); }

RyString& RyString::TrimLeft()
{
    size_t n = 0;
    while (n < m_str.size() && IsTrimSpace(m_str[n])) ++n;
    m_str.erase(0, n);
    return *this;
}

RyString& RyString::TrimRight()
{
    size_t n = m_str.size();
    while (n > 0 && IsTrimSpace(m_str[n - 1])) --n;
    m_str.erase(n);
    return *this;
}

RyString& RyString::MakeUpper()
{
    RyCharUpperBuff(m_str.data(), GetLength());
    return *this;
}

RyString& RyString::MakeLower()
{
    RyCharLowerBuff(m_str.data(), GetLength());
    return *this;
}

int RyString::ReplaceString(const char* pszOld, const char* pszNew)
{
    if (!pszOld || !*pszOld) return 0;
    size_t n = m_str.find(pszOld);
    if (n == std::string::npos) return 0;
    m_str.replace(n, std::strlen(pszOld), pszNew ? pszNew : "");
    return 1;
}

int RyString::ReplaceEachOnce(const char* const* apszOld, const char* const* apszNew, int iCount)
{
    std::string strOut;
    int iReplaced = 0;
    for (size_t n = 0; n < m_str.size();) {
        int iBest = -1;
        size_t nBest = 0;
        for (int i = 0; i < iCount; ++i) {
            size_t nLen = apszOld[i] ? std::strlen(apszOld[i]) : 0;
            // Only a strictly longer match replaces the best one, so among equal texts the first
            // entry wins, and a null or empty entry (length 0) never matches. With "A" and "AB" as
            // old texts, "ABA" is read as "AB" and then "A".
            if (nLen > nBest && m_str.compare(n, nLen, apszOld[i]) == 0) {
                iBest = i;
                nBest = nLen;
            }
        }
        if (iBest < 0 || !apszNew[iBest]) {
            // With no match one byte is copied. A match whose replacement is null is copied whole,
            // so that no shorter entry can match inside it, and it is not counted.
            strOut.append(m_str, n, iBest < 0 ? 1 : nBest);
            n += iBest < 0 ? 1 : nBest;
            continue;
        }
        strOut += apszNew[iBest];
        n += nBest;
        ++iReplaced;
    }
    m_str.swap(strOut);
    return iReplaced;
}

int RyString::ReplaceAllOnce(const char* pszOld, const char* pszNew)
{
    if (!pszOld || !*pszOld) return 0;
    const size_t nOld = std::strlen(pszOld);
    const char* pszWith = pszNew ? pszNew : "";
    std::string strOut;
    int iCount = 0;
    size_t nFrom = 0;
    // nFrom is the end of the last match, so matches never overlap: replacing "aa" by "b" in "aaa"
    // gives "ba" and a count of 1.
    for (size_t n = m_str.find(pszOld); n != std::string::npos; n = m_str.find(pszOld, nFrom)) {
        strOut.append(m_str, nFrom, n - nFrom);
        strOut += pszWith;
        nFrom = n + nOld;
        ++iCount;
    }
    if (iCount) {
        strOut.append(m_str, nFrom, std::string::npos);
        m_str.swap(strOut);
    }
    return iCount;
}

int RyString::ReplaceAllString(const char* pszOld, const char* pszNew)
{
    if (!pszOld || !*pszOld) return 0;
    const std::string strOld(pszOld);
    const std::string strNew(pszNew ? pszNew : "");
    // Repeating until nothing is left is sure to end only when each step shortens the text;
    // replacing "a" by "aa" would go on for ever.
    if (strNew.size() >= strOld.size()) return ReplaceAllOnce(pszOld, pszNew);
    // The text left to read, back to front, so that a replacement is read again in front
    // of the rest; the output is checked for the old text at its end after each byte.
    std::string strIn(m_str.rbegin(), m_str.rend());
    // strOut never holds the old text between rounds, because a match is removed as soon as its
    // last byte arrives. Removing "ab" from "aabb" first leaves "a" and "b" around the gap; the
    // "a" is handed back, read again, and the new "ab" goes too, for a count of 2.
    std::string strOut;
    int iCount = 0;
    while (!strIn.empty()) {
        strOut += strIn.back();
        strIn.pop_back();
        if (strOut.size() >= strOld.size() &&
            strOut.compare(strOut.size() - strOld.size(), strOld.size(), strOld) == 0) {
            strOut.resize(strOut.size() - strOld.size());
            strIn.append(strNew.rbegin(), strNew.rend());
            // Bytes before the match may form the old text again with the replacement.
            size_t nBack = std::min(strOut.size(), strOld.size() - 1);
            // At most one byte less than the old text's length can take part in a new match, so no
            // more is handed back. These bytes are appended after the replacement, and reversed,
            // because strIn is read from its end.
            strIn.append(strOut.rbegin(), strOut.rbegin() + static_cast<std::ptrdiff_t>(nBack));
            strOut.resize(strOut.size() - nBack);
            ++iCount;
        }
    }
    m_str = strOut;
    return iCount;
}

int RyString::CountOccurrences(const char* pszSub) const
{
    if (!pszSub || !*pszSub) return 0;
    int iCount = 0;
    size_t nLen = std::strlen(pszSub);
    for (size_t n = m_str.find(pszSub); n != std::string::npos; n = m_str.find(pszSub, n + nLen)) ++iCount;
    return iCount;
}

int RyString::CountOccurrences(char c) const { return static_cast<int>(std::count(m_str.begin(), m_str.end(), c)); }

RyString& RyString::DoubleUpQuotes()
{
    // One pass is essential here: the apostrophes it writes are not looked at again, so "it's"
    // becomes "it''s" and stops there.
    ReplaceAllOnce("'", "''");
    return *this;
}

int RyString::GetASCIILength(int iCount) const
{
    int iLen = GetLength();
    if (iCount > iLen) iCount = iLen;
    int iPositions = 0;
    bool fInRun = false;
    for (int i = 0; i < iCount;) {
        // The test looks at the whole length, not at iCount, so a double-byte character that
        // begins before iCount counts in full. For "a" and two double-byte characters (5 bytes), a
        // count of 2 gives 1 + 4 = 5 and a count of 5 gives 7. The rates must stay the same as in
        // Left.
        if (RyIsLeadByte(m_str[static_cast<size_t>(i)]) && i + 1 < iLen) {
            iPositions += fInRun ? 2 : 4;
            fInRun = true;
            i += 2;
        } else {
            ++iPositions;
            fInRun = false;
            ++i;
        }
    }
    return iPositions;
}

namespace {
// What a cut before a byte does to the text, as flags: it falls inside a double-quoted
// literal, it splits a double-byte character or an escape.
enum CutKind : char { kCutPlain = 0, kCutInLiteral = 1, kCutUnsafe = 2 };

// The kind of a cut before each byte up to iEnd, read from the start of the text.
std::string CutKinds(const std::string& s, int iEnd)
{
    // Entry i describes a cut in front of byte i, hence one entry more than iEnd. In the six bytes
    // a"b\n" the entries 2, 3 and 5 are in the literal, entry 4 is also unsafe because it would
    // part the backslash from its n, and entry 6 is plain again.
    std::string kinds(static_cast<size_t>(iEnd) + 1, kCutPlain);
    int iLen = static_cast<int>(s.size());
    // Reading past the end gives a zero, so the tests below can look ahead without checks of their
    // own.
    auto At = [&](int i) { return i < iLen ? s[static_cast<size_t>(i)] : '\0'; };
    bool fLiteral = false;
    for (int i = 0; i < iLen && i < iEnd;) {
        char c = At(i);
        int iStep = 1;
        // Double-byte characters are tested first, so that a second byte is never taken for a
        // quote or a backslash.
        if (RyIsLeadByte(c) && i + 1 < iLen)
            iStep = 2;
        else if (fLiteral && c == '\\' && i + 1 < iLen) {
            // An escape: its letter, or up to three octal digits.
            iStep = 2;
            while (iStep < 4 && At(i + 1) >= '0' && At(i + 1) <= '7' && At(i + iStep) >= '0' && At(i + iStep) <= '7')
                ++iStep;
        } else if (!fLiteral && c == '\'' && At(i + 1) != '\\' && At(i + 2) == '\'') {
            // Stepping over the whole character literal keeps a quote inside it from switching
            // fLiteral.
            iStep = 3; // a character literal such as '"'
        } else if (!fLiteral && c == '\'' && At(i + 1) == '\\' && At(i + 3) == '\'') {
            iStep = 4;
        } else if (c == '"') {
            fLiteral = !fLiteral;
        }
        const char cInside = fLiteral ? kCutInLiteral : kCutPlain;
        // The places within a step of several bytes are unsafe; the place after it, set below, is
        // a proper cut.
        for (int k = 1; k < iStep && i + k <= iEnd; ++k)
            kinds[static_cast<size_t>(i + k)] = static_cast<char>(kCutUnsafe | cInside);
        i += iStep;
        if (i <= iEnd) kinds[static_cast<size_t>(i)] = cInside;
    }
    return kinds;
}

// The largest cut at or before iCut that splits no double-byte character, at least one
// character.
int CharCut(const std::string& s, int iCut)
{
    int iLen = static_cast<int>(s.size());
    int i = 0;
    while (i < iLen) {
        int iStep = RyIsLeadByte(s[static_cast<size_t>(i)]) && i + 1 < iLen ? 2 : 1;
        // A first character wider than iCut is returned whole, so the result can exceed iCut (2
        // for a cut of 1). Callers rely on getting at least one character, as an empty piece would
        // never advance them.
        if (i + iStep > iCut) return i > 0 ? i : iStep;
        i += iStep;
    }
    return i;
}

// A line feed within the width ends the piece; answers 1 when it did.
bool CutAtLineFeed(const std::string& s, int iWidth, RyString& strPiece, int& iNext)
{
    size_t nLf = s.find('\n');
    if (nLf == std::string::npos || static_cast<int>(nLf) >= iWidth) return false;
    strPiece = RyString(s.substr(0, nLf + 1));
    // A line feed that is the last byte uses up the text. For "ab\ncd" and a width of 3 the piece
    // is "ab\n" and iNext is 3.
    iNext = nLf + 1 < s.size() ? static_cast<int>(nLf) + 1 : -1;
    return true;
}
} // namespace

RyString RyString::LineChop2(int iWidth, int& iNext, int iMargin) const
{
    if (iMargin > 0 && iWidth > iMargin) iWidth = iMargin;
    if (iWidth < 1) iWidth = 1;
    RyString strPiece;
    if (CutAtLineFeed(m_str, iWidth, strPiece, iNext)) return strPiece;
    if (GetLength() <= iWidth) {
        iNext = -1;
        return *this;
    }
    int iCut = CharCut(m_str, iWidth);
    const std::string kinds = CutKinds(m_str, iWidth);
    // iCut can be larger than iWidth after CharCut, and kinds ends at iWidth, so the bound is
    // checked before the lookup. A width of at least 3 keeps iTry at 1 or more, so the piece is
    // never empty.
    if (iCut <= iWidth && (kinds[static_cast<size_t>(iCut)] & kCutInLiteral) && iWidth >= 3) {
        for (int iTry = iWidth - 1; iTry >= iWidth - 2; --iTry)
            if (kinds[static_cast<size_t>(iTry)] == kCutInLiteral) {
                // The piece ends at iTry, so the rest of the text begins at iNext - 14. With a
                // width of 10 and a cut at 9, iNext is 23. The smallest signalled value is iWidth
                // + 12, while an ordinary one is at most iWidth + 1, so the two cannot be
                // confused; a signalled one may lie beyond the end of the text.
                iNext = iTry + 14;
                return Mid(0, iTry);
            }
    }
    // The search starts at the width itself, since the blank is dropped and the piece before it
    // still fits: "abc def" with a width of 3 gives "abc" and an iNext of 4. Stopping before 0
    // prevents an empty piece, and blanks inside a literal are passed over.
    for (int i = std::min(iCut, iWidth); i > 0; --i)
        if (m_str[static_cast<size_t>(i)] == ' ' && kinds[static_cast<size_t>(i)] == kCutPlain) {
            iNext = i + 1 < GetLength() ? i + 1 : -1;
            return Mid(0, i);
        }
    // Never inside an escape of a literal.
    while (iCut > 1 && iCut <= iWidth && (kinds[static_cast<size_t>(iCut)] & kCutUnsafe)) --iCut;
    // The end is reached here only when a two-byte character makes up the whole text and the width
    // is 1.
    iNext = iCut < GetLength() ? iCut : -1;
    return Mid(0, iCut);
}

RyString RyString::LineSplit(int iWidth, int& iNext) const
{
    if (iWidth < 1) iWidth = 1;
    RyString strPiece;
    if (CutAtLineFeed(m_str, iWidth, strPiece, iNext)) return strPiece;
    if (GetLength() <= iWidth) {
        iNext = -1;
        return *this;
    }
    int iCut = CharCut(m_str, iWidth);
    const std::string kinds = CutKinds(m_str, iWidth);
    // The blank stays in the piece and must fit too, so the search starts one byte before the
    // width. "abc def" gives "abc " for a width of 4, but "abc" for 3, with the blank opening the
    // next piece. The cut falls after the blank, so the kind at i + 1 counts, and a blank inside a
    // literal will do.
    for (int i = std::min(iCut, iWidth) - 1; i > 0; --i)
        if (m_str[static_cast<size_t>(i)] == ' ' && !(kinds[static_cast<size_t>(i + 1)] & kCutUnsafe)) {
            iNext = i + 1;
            return Mid(0, i + 1);
        }
    iNext = iCut;
    return Mid(0, iCut);
}
