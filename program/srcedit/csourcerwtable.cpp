// The reserved-word table and its word files.
#include "program/srcedit/csourcerwtable.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rycp1252.h"

#include <cstring>

namespace {
// Keeps words in buckets indexed by length, so a lookup compares a text just with words as long as
// itself. Load cuts one word from a line and Add files it; duplicates are kept and do no harm to
// Contains.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
} // namespace

void CSourceRWTable::Load(JnFileDesc& file)
{
    std::string strLine;
    while (file.fGetLine(strLine)) {
        size_t i = 0;
        while (i < strLine.size() && IsBlank(strLine[i])) ++i;
        if (i == strLine.size() || strLine[i] == m_chComment) continue;
        size_t iEnd = i;
        while (iEnd < strLine.size() && !IsBlank(strLine[iEnd])) ++iEnd;
        Add(strLine.substr(i, iEnd - i));
    }
}

void CSourceRWTable::Add(const std::string& strWord)
{
    // The length is the index: a word of 5 characters needs 6 buckets, 0 to 5.
    if (strWord.size() >= m_aWords.size()) m_aWords.resize(strWord.size() + 1);
    m_aWords[strWord.size()].push_back(strWord);
}

int CSourceRWTable::Contains(const char* pszText, int iLength, int fIgnoreCase) const
{
    // A length beyond the longest word has no bucket; an empty table ends here too.
    if (!pszText || iLength < 0 || static_cast<size_t>(iLength) >= m_aWords.size()) return 0;
    for (const std::string& strWord : m_aWords[static_cast<size_t>(iLength)]) {
        if (fIgnoreCase ? RyStrNCmpI(strWord.data(), pszText, iLength) == 0
                        : std::memcmp(strWord.data(), pszText, static_cast<size_t>(iLength)) == 0)
            return 1;
    }
    return 0;
}
