// ScopedEnv over setenv and unsetenv.
#include "testsupport/scopedenv.h"

#include <cstdlib>
#include <ctime>

ScopedEnv::ScopedEnv(const char* pszName, const char* pszValue) : m_strName(pszName)
{
    const char* pszOld = std::getenv(pszName);
    // Keeps a variable that was unset apart from one that was empty, so the destructor knows
    // whether to remove it or set it.
    m_fHadOld = pszOld != nullptr;
    // Copied because setenv may invalidate getenv's pointer.
    if (pszOld) m_strOld = pszOld;
    Set(pszValue);
}

ScopedEnv::~ScopedEnv() { Set(m_fHadOld ? m_strOld.c_str() : nullptr); }

void ScopedEnv::Set(const char* pszValue)
{
    if (pszValue)
        setenv(m_strName.c_str(), pszValue, 1);
    else
        unsetenv(m_strName.c_str());
    if (m_strName == "TZ") tzset();
}
