// Surrogate mapping and separated fields.
#include "repository/utils/jnsurrogate.h"
#include "repository/lclmdl/jnaliastbl.h"

#include "platform/ryutil/ryassert.h"

// Translates surrogates between models through an alias table, and cuts single fields out of
// separated text.
const char kSource[] = "Src\\Utils\\Utils";

int fReMaskSur(LONG* pSur, JnAliasTbl* pTable)
{
    RY_ASSERT(pSur && pTable, return 0);
    // With alias 3 mapped to 5, 0x03000012 becomes 0x05000012; on a missing mapping *pSur stays
    // unchanged.
    if (*pSur <= 0) return 1;
    int iAlias = pTable->GetAlias(GetHighByte(*pSur));
    if (iAlias == -1) return 0;
    *pSur = SetHighByte(*pSur, static_cast<unsigned char>(iAlias));
    return 1;
}

char* GetField(char* pszSrc, char* pszDst, int iField, char cSep)
{
    if (!pszSrc || !pszDst) return nullptr;
    *pszDst = '\0';
    char* p = pszSrc;
    // In "a;b;" field 3 is empty, while field 4 gives null.
    for (int i = 1; i < iField; ++i) {
        while (*p && *p != cSep) ++p;
        if (!*p) return nullptr;
        ++p;
    }
    char* q = pszDst;
    while (*p && *p != cSep) *q++ = *p++;
    *q = '\0';
    return pszDst;
}
