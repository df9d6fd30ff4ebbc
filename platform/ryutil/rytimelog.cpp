// The time logger.
#include "platform/ryutil/rytimelog.h"

#include "platform/ryutil/rylog.h"

#include <cstdarg>

LONG RyTimeLogger::s_lQryStoreCount = 0;
LONG RyTimeLogger::s_lNumberQryObj = 0;
LONG RyTimeLogger::s_lFlushCount = 0;
int RyTimeLogger::s_fTiming = 0;

RyTimeLogger::RyTimeLogger(const char* pszFormat, ...) : m_tStart(std::chrono::steady_clock::now())
{
    char szBuf[4096];
    va_list args;
    va_start(args, pszFormat);
    // A null format goes in as an empty string.
    NLvsprintf(szBuf, pszFormat ? pszFormat : "", args);
    va_end(args);
    m_strLabel = szBuf;
}

RyTimeLogger::~RyTimeLogger()
{
    // The flag is read at destruction, so a logger built while timing was off still writes its
    // line, with the full time since construction, if timing is on by now; Reset() in between
    // silences it.
    if (!s_fTiming) return;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_tStart);
    Logf("%s: %lld ms", m_strLabel.c_str(), static_cast<long long>(ms.count()));
}

void RyTimeLogger::Reset()
{
    s_lQryStoreCount = 0;
    s_lNumberQryObj = 0;
    s_lFlushCount = 0;
    s_fTiming = 0;
}
