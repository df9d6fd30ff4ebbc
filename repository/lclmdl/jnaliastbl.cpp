// Alias tables.
#include "repository/lclmdl/jnaliastbl.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/repository.h"

#include <cstdio>

namespace {
constexpr int kLineLen = 256; // at most 255 characters a line

// The 0 it returns lets a caller hand the result straight on as its own failure.
int ReportBadLine(JnFileDesc& file, char* pszLine)
{
    StripNL(pszLine);
    pkRepoCallbacks()->ErrorLog(kMsgBadLine, file.pszGetName(), pszLine);
    return 0;
}

// Reads one line into the buffer and scans two integers from it; reports the line when it has not.
int fReadPair(JnFileDesc& file, char* pszLine, int& iFirst, int& iSecond)
{
    // When no line is read there is nothing to report, so the failure stays out of the error log.
    if (!file.fGets(pszLine, kLineLen)) return 0;
    // A tab in the format matches any run of white space, even none: "7\t12" and "7 12" both give
    // 7 and 12, while "7" alone scans one number and is reported.
    if (std::sscanf(pszLine, "%d\t%d", &iFirst, &iSecond) == 2) return 1;
    return ReportBadLine(file, pszLine);
}
} // namespace

// new int[] leaves the entries with no defined value, so Init must fill them before anything reads
// the table.
JnAliasTbl::JnAliasTbl(int iId) : m_iId(iId), m_piAliases(new int[kEntries]) { Init(); }

JnAliasTbl::~JnAliasTbl() { delete[] m_piAliases; }

void JnAliasTbl::Init()
{
    for (int i = 0; i < kEntries; ++i) m_piAliases[i] = -1;
}

int JnAliasTbl::fKeep() const
{
    // An entry 5 -> 5 or 5 -> -1 does not count; 5 -> 7 does and ends the search.
    for (int i = 0; i < kEntries; ++i)
        if (m_piAliases[i] != -1 && m_piAliases[i] != i) return 1;
    return 0;
}

int JnAliasTbl::GetAlias(int iIndex) const { return iIndex >= 0 && iIndex < kEntries ? m_piAliases[iIndex] : -1; }

void JnAliasTbl::SetAlias(int iIndex, int iValue)
{
    if (iIndex >= 0 && iIndex < kEntries) m_piAliases[iIndex] = iValue;
}

int JnAliasTbl::fWrite(JnFileDesc& file) const
{
    // The count goes out ahead of the entries because fRead takes from it how many lines follow,
    // so both loops must skip the same entries.
    int iCount = 0;
    for (int i = 0; i < kEntries; ++i)
        if (m_piAliases[i] != -1) ++iCount;
    if (!file.fPrintf("%d\t%d\n", m_iId, iCount)) return 0;
    for (int i = 0; i < kEntries; ++i)
        if (m_piAliases[i] != -1 && !file.fPrintf("%d\t%d\n", i, m_piAliases[i])) return 0;
    return 1;
}

int JnAliasTbl::fRead(JnFileDesc& file)
{
    int iCount = 0;
    char szLine[kLineLen] = {};
    if (!fReadPair(file, szLine, m_iId, iCount)) return 0;
    // A count of zero or less reads no entries and succeeds. Entries that the file does not name
    // keep the value they had, since Init is not called here.
    for (int i = 0; i < iCount; ++i)
        if (!fReadEntry(file)) return 0;
    return 1;
}

int JnAliasTbl::fReadEntry(JnFileDesc& file)
{
    int iIndex = 0, iValue = 0;
    char szLine[kLineLen] = {};
    if (!fReadPair(file, szLine, iIndex, iValue)) return 0;
    // An index beyond the table would write outside it: the line is malformed.
    if (iIndex < 0 || iIndex >= kEntries) return ReportBadLine(file, szLine);
    // When an index comes twice, the later line wins.
    m_piAliases[iIndex] = iValue;
    return 1;
}
