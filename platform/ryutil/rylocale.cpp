// The application's locale.
#include "platform/ryutil/rylocale.h"

#include "platform/ryutil/ryprofile.h"

RyLocale::RyLocale()
{
    char szLanguage[31];
    RyGetProfileString(RyGetSystemProfileFile(), "INTL", "SLanguage", "enu", szLanguage, sizeof szLanguage);
    m_strLanguage = szLanguage;
}
