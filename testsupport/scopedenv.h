// An environment variable set (or, with null, removed) for the life of the object, and
// restored afterwards. Setting TZ also makes the C library read the time zone again.
#pragma once

#include <string>

class ScopedEnv {
public:
    ScopedEnv(const char* pszName, const char* pszValue);
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv();

private:
    void Set(const char* pszValue);
    std::string m_strName;
    std::string m_strOld;
    bool m_fHadOld;
};
