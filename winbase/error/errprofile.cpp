// Profile settings of the error store, kept in memory.
#include "winbase/error/errprofile.h"

#include "platform/ryutil/rycp1252.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {
// Keeps settings as text in one map that is built on first use and shared by the whole process.
// Lookups and stores both go through Key, which joins section and key and lowers their case, so a
// value is found however the caller spells the names.
std::map<std::string, std::string>& Settings() {
    static std::map<std::string, std::string> settings;
    return settings;
}

std::string Key(const char* pszSection, const char* pszKey) {
    // The line break keeps the parts apart: "ab" with "c" and "a" with "bc" give different keys.
    std::string str = std::string(pszSection ? pszSection : "") + '\n' + (pszKey ? pszKey : "");
    RyCharLowerBuff(str.data(), static_cast<int>(str.size()));
    return str;
}
} // namespace

int RyErrGetDefault(const char* pszSection, const char* pszKey, int iDefault) {
    auto it = Settings().find(Key(pszSection, pszKey));
    // A stored text that is no number reads as 0, not as iDefault.
    return it == Settings().end() ? iDefault : std::atoi(it->second.c_str());
}

char* RyErrGetDefault(const char* pszSection, const char* pszKey, const char* pszDefault, char* pszBuf,
                      int iBufLen) {
    if (!pszBuf || iBufLen <= 0) return pszBuf;
    auto it = Settings().find(Key(pszSection, pszKey));
    // A setting stored as empty text counts as found, so the default is not used for it.
    const char* pszValue = it == Settings().end() ? (pszDefault ? pszDefault : "") : it->second.c_str();
    std::snprintf(pszBuf, static_cast<size_t>(iBufLen), "%s", pszValue);
    return pszBuf;
}

void RyErrSetDefault(const char* pszSection, const char* pszKey, int iValue) {
    Settings()[Key(pszSection, pszKey)] = std::to_string(iValue);
}

void RyErrSetDefault(const char* pszSection, const char* pszKey, const char* pszValue) {
    Settings()[Key(pszSection, pszKey)] = pszValue ? pszValue : "";
}

void RyErrResetProfile() {
    Settings().clear();
}
