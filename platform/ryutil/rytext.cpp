// Text routines on zero-terminated single-byte text.
#include "platform/ryutil/rytext.h"

#include "platform/ryutil/rycp1252.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Form feed and vertical tab are not in this set, unlike in RyString's trimming. The terminator is
// not in it either, which ends the forward scan in TrimSpaces.
bool IsTrailSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void ShowSurText(char* pszOut, size_t nSize, LONG lSur)
{
    // A surrogate of 0x02000005 shows as " [2/5]" and -1 as " [-1]". The sign is tested first, so
    // the shift below works on non-negative values.
    if (lSur < 0)
        std::snprintf(pszOut, nSize, " [%d]", static_cast<int>(lSur));
    else
        std::snprintf(pszOut, nSize, " [%d/%d]", static_cast<int>(lSur >> 24), static_cast<int>(lSur & 0xFFFFFF));
}
} // namespace

int Begin(const char* pszText, const char* pszPrefix)
{
    if (!pszText || !pszPrefix) return 0;
    return std::strncmp(pszText, pszPrefix, std::strlen(pszPrefix)) == 0;
}

int iBegin(const char* pszText, const char* pszPrefix)
{
    if (!pszText || !pszPrefix || !*pszPrefix) return 0;
    int iLen = static_cast<int>(std::strlen(pszPrefix));
    if (static_cast<int>(std::strlen(pszText)) < iLen) return 0;
    return RyStrNCmpI(pszText, pszPrefix, iLen) == 0 ? iLen : 0;
}

char* comprs(char* psz, char c)
{
    if (!psz || !c) return psz;
    char* pOut = psz;
    for (const char* p = psz; *p; ++p) {
        // Dropping c at the start of the output or after a kept c leaves one per run: ",,a,,b,,"
        // becomes "a,b," here. The output never overtakes the reading place, so one buffer is
        // enough.
        if (*p == c && (pOut == psz || pOut[-1] == c)) continue;
        *pOut++ = *p;
    }
    // At most one c can remain at the end, so a single step back removes it.
    if (pOut > psz && pOut[-1] == c) --pOut;
    *pOut = '\0';
    return psz;
}

char* trancate(char* psz)
{
    if (!psz) return psz;
    size_t n = std::strlen(psz);
    while (n > 0 && IsTrailSpace(psz[n - 1])) --n;
    psz[n] = '\0';
    return psz;
}

char* StripNL(char* psz)
{
    if (!psz) return psz;
    size_t n = std::strlen(psz);
    while (n > 0 && (psz[n - 1] == '\n' || psz[n - 1] == '\r')) --n;
    psz[n] = '\0';
    return psz;
}

char* clear(char* psz)
{
    if (!psz) return psz;
    // The cast matters where char is signed: bytes from 0x80 up would be negative and turn into
    // blanks.
    for (char* p = psz; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 && *p != '\t') *p = ' ';
    return psz;
}

char* delchr(char* psz, char c)
{
    if (!psz || !c) return psz;
    char* pOut = psz;
    for (const char* p = psz; *p; ++p)
        if (*p != c) *pOut++ = *p;
    *pOut = '\0';
    return psz;
}

char* change(char* psz, char cFrom, char cTo)
{
    if (!psz || !cFrom) return psz;
    for (char* p = psz; *p; ++p)
        if (*p == cFrom) *p = cTo;
    return psz;
}

char* TrimSpaces(char* psz)
{
    if (!psz) return psz;
    // The end is trimmed first, so a text of nothing but white space is already empty and no move
    // is needed.
    trancate(psz);
    size_t nLead = 0;
    while (IsTrailSpace(psz[nLead])) ++nLead;
    // The ranges overlap, hence memmove; the added byte takes the terminator along.
    if (nLead) std::memmove(psz, psz + nLead, std::strlen(psz + nLead) + 1);
    return psz;
}

std::string TrimBlanks(const std::string& str)
{
    const size_t iFirst = str.find_first_not_of(' ');
    if (iFirst == std::string::npos) return std::string();
    return str.substr(iFirst, str.find_last_not_of(' ') - iFirst + 1);
}

char* DupStr(const char* psz)
{
    if (!psz) return nullptr;
    size_t n = std::strlen(psz) + 1;
    char* pszCopy = static_cast<char*>(std::malloc(n));
    if (pszCopy) std::memcpy(pszCopy, psz, n);
    return pszCopy;
}

int fJnSafeCopy(char* pszDest, const char* pszSrc, int iSize)
{
    if (!pszDest || iSize <= 0) return 0;
    // Emptying the buffer first makes the append a copy, so pszSrc must not be the buffer itself.
    // A null source leaves an empty text and answers 1.
    pszDest[0] = '\0';
    return fJnSafeCat(pszDest, pszSrc, iSize);
}

int fJnSafeCat(char* pszDest, const char* pszSrc, int iSize)
{
    if (!pszDest || iSize <= 0) return 0;
    size_t nSize = static_cast<size_t>(iSize);
    size_t nDest = strnlen(pszDest, nSize);
    if (nDest == nSize) {
        // No terminator inside the buffer: end it there rather than write beyond it.
        pszDest[nSize - 1] = '\0';
        return 0;
    }
    if (!pszSrc) return 1;
    size_t nSrc = std::strlen(pszSrc);
    // One byte is reserved for the terminator. With "abcde" in a buffer of 8, the room is 2, so
    // "xyz" is cut to "xy" and the answer is 0.
    size_t nRoom = nSize - 1 - nDest;
    size_t nCopy = nSrc < nRoom ? nSrc : nRoom;
    std::memcpy(pszDest + nDest, pszSrc, nCopy);
    pszDest[nDest + nCopy] = '\0';
    return nCopy == nSrc;
}

int Round(int iValue, int iStep)
{
    if (iStep <= 0) return iValue;
    // The sum with half a step can exceed an int, so the work is done in 64 bits. Round(15, 10) is
    // 20 / 10 * 10 = 20; for 2147483647 and 10 the nearest multiple, 2147483650, does not fit and
    // 2147483640 is returned.
    int64_t v = iValue, s = iStep;
    int64_t q = (v >= 0 ? v + s / 2 : v - s / 2) / s;
    int64_t r = q * s;
    if (r > INT_MAX || r < INT_MIN) r = v / s * s;
    return static_cast<int>(r);
}

void ShowSur(RyString& str, LONG lSur)
{
    char szBuf[32];
    ShowSurText(szBuf, sizeof szBuf, lSur);
    str += szBuf;
}

char* ShowSur(char* pszBuf, int iSize, LONG lSur)
{
    char szBuf[32];
    ShowSurText(szBuf, sizeof szBuf, lSur);
    fJnSafeCat(pszBuf, szBuf, iSize);
    return pszBuf;
}

int fPatSearch(const char* pszPattern, const char* pszText)
{
    if (!pszPattern || !pszText) return 0;
    // Greedy matching with one backtrack point: the last '*' and where its run ends.
    const char* pStar = nullptr;
    const char* pResume = nullptr;
    const char* p = pszPattern;
    const char* t = pszText;
    while (*t) {
        if (*p == '*') {
            pStar = p++;
            // The star first stands for nothing; the place is kept so that it can take more later.
            pResume = t;
        } else if (*p && (*p == '?' ||
                          RyCharUpper(static_cast<unsigned char>(*p)) == RyCharUpper(static_cast<unsigned char>(*t)))) {
            ++p;
            ++t;
        } else if (pStar) {
            p = pStar + 1;
            // After a mismatch the last star takes one more character and the pattern resumes
            // behind it. For "a*bc" on "abbc" the first try fails at the second "b", and the retry
            // from there matches. Earlier stars need no retry, since the last one can take up any
            // further text.
            t = ++pResume;
        } else {
            return 0;
        }
    }
    while (*p == '*') ++p;
    // What is left of the pattern may only have been stars: "ab*" matches "ab", "ab?" does not.
    return *p == '\0';
}
