// RyString formatting, substrings, search, trimming, case and replacement.
#include "platform/ryutil/rystring.h"

#include "platform/ryutil/rycp1252.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

void RyString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, pszFormat ? pszFormat : "", copy);
    va_end(copy);
    m_str.assign(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(m_str.data(), static_cast<size_t>(n) + 1, pszFormat, args);
    va_end(args);
}

namespace {
bool IsTrimSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
} // namespace

int RyString::CompareNoCase(const char* psz) const { return RyStrCmpI(m_str.c_str(), psz ? psz : ""); }

RyString RyString::Left(int iCount) const { return Mid(0, iCount); }

RyString RyString::Mid(int iFirst) const { return Mid(iFirst, GetLength()); }

RyString RyString::Mid(int iFirst, int iCount) const
{
    int iLen = GetLength();
    if (iFirst < 0) iFirst = 0;
    if (iCount <= 0 || iFirst >= iLen) return RyString();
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
            if (nLen > nBest && m_str.compare(n, nLen, apszOld[i]) == 0) {
                iBest = i;
                nBest = nLen;
            }
        }
        if (iBest < 0 || !apszNew[iBest]) {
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
