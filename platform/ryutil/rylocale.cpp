// The application's locale.
#include "platform/ryutil/rylocale.h"

#include "platform/ryutil/ryprofile.h"

#include <strings.h>

// Takes the language code from the system profile once, at construction, and derives the ANSI code
// page from it on request.
RyLocale::RyLocale()
{
    char szLanguage[31];
    RyGetProfileString(RyGetSystemProfileFile(), "INTL", "SLanguage", "enu", szLanguage, sizeof szLanguage);
    m_strLanguage = szLanguage;
}

int RyLocale::m_iGetAnsiCodePage() const
{
    static const struct {
        const char* pszLanguage;
        int iCodePage;
    } kDoubleByte[] = {{"jpn", 932}, {"chs", 936}, {"kor", 949}, {"cht", 950}};
    // Case is ignored, so "JPN" gives 932 as well; languages outside the table fall through to
    // 1252.
    for (const auto& entry : kDoubleByte)
        if (strcasecmp(m_strLanguage.c_str(), entry.pszLanguage) == 0) return entry.iCodePage;
    return kCodePage;
}
