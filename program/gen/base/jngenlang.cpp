// The registry of the languages of generated code.
#include "program/gen/base/jngenlang.h"

#include <algorithm>
#include <cctype>

namespace {
std::vector<const JnGenLanguage*>& Languages()
{
    static std::vector<const JnGenLanguage*> languages;
    return languages;
}

int fSameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}
} // namespace

void RegisterGenLanguage(const JnGenLanguage* pLanguage)
{
    if (!pLanguage) return;
    Languages().push_back(pLanguage);
    if (pLanguage->factory)
        for (const std::string& strName : pLanguage->names)
            RegisterFunctionGenerator(strName.c_str(), pLanguage->factory);
}

void RemoveGenLanguage(const JnGenLanguage* pLanguage)
{
    auto& languages = Languages();
    auto it = std::find(languages.begin(), languages.end(), pLanguage);
    if (it == languages.end()) return;
    languages.erase(it);
    if (pLanguage->factory)
        for (const std::string& strName : pLanguage->names) RegisterFunctionGenerator(strName.c_str(), {});
}

const std::vector<const JnGenLanguage*>& GenLanguages() { return Languages(); }

const JnGenLanguage* pkFindGenLanguage(const std::string& strName)
{
    for (const JnGenLanguage* pLanguage : Languages())
        for (const std::string& strOwn : pLanguage->names)
            if (fSameName(strOwn, strName)) return pLanguage;
    return nullptr;
}
