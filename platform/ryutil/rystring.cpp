// RyString formatting.
#include "platform/ryutil/rystring.h"

#include <cstdarg>
#include <cstdio>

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
