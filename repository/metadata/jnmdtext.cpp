// Text operations of the metamodel's readers.
#include "repository/metadata/jnmdtext.h"

#include <cstring>

char* MdComprs(char* psz, char c)
{
    if (!psz) return psz;
    // q[-1] is the last character kept, so "a  b" compressed for blanks becomes "a b"; q == psz
    // covers the first character, which has none before it.
    char* q = psz;
    for (const char* p = psz; *p; ++p)
        if (*p != c || q == psz || q[-1] != c) *q++ = *p;
    *q = '\0';
    return psz;
}

char* MdTrancate(char* psz)
{
    if (!psz) return psz;
    size_t n = std::strlen(psz);
    while (n > 0 && (psz[n - 1] == ' ' || psz[n - 1] == '\t')) --n;
    psz[n] = '\0';
    return psz;
}

int fMdBegin(const char* psz, const char* pszKeyword)
{
    if (!psz || !pszKeyword) return 0;
    return std::strncmp(psz, pszKeyword, std::strlen(pszKeyword)) == 0 ? 1 : 0;
}

char* MdStripNL(char* psz)
{
    if (!psz) return psz;
    size_t n = std::strlen(psz);
    // The second test uses the shortened length, so "ab\r\n" ends as "ab".
    if (n > 0 && psz[n - 1] == '\n') psz[--n] = '\0';
    if (n > 0 && psz[n - 1] == '\r') psz[--n] = '\0';
    return psz;
}
