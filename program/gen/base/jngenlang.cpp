// The registry of the languages of generated code.
#include "program/gen/base/jngenlang.h"

#include "repository/genobj/jnbuildopt.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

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

std::string sGenPlaceLanguage(int iGroup, int iPlace)
{
    for (const JnGenLanguage* pLanguage : Languages())
        for (const JnGenImplPlace& place : pLanguage->places)
            if (place.iGroup == iGroup && place.iPlace == iPlace && place.pszImplName) {
                for (const std::string& strOwn : pLanguage->names)
                    if (fSameName(strOwn, place.pszImplName)) return strOwn;
                return place.pszImplName;
            }
    return {};
}

int fIsGenPlaceLanguage(const char* pszName, int iGroup, int iPlace)
{
    const std::string strLanguage = sGenPlaceLanguage(iGroup, iPlace);
    return pszName && !strLanguage.empty() && fSameName(strLanguage, pszName);
}

std::string sGenFncSection(int iGroup) { return sGenPlaceLanguage(iGroup) + "Fnc"; }

std::string sGenFunctionSection(int iGroup) { return sGenPlaceLanguage(iGroup) + "Function"; }

std::string sGenBuildSection(int iGroup)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage(sGenPlaceLanguage(iGroup));
    return pLanguage && pLanguage->pszBuildSection ? pLanguage->pszBuildSection : "";
}

std::string sGenConnectorSection(int iGroup)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage(sGenPlaceLanguage(iGroup));
    return pLanguage && pLanguage->pszConnectorSection ? pLanguage->pszConnectorSection : "";
}

std::string sGenWordName(const std::string& strLanguage)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage(strLanguage);
    return pLanguage && pLanguage->pszWordName ? pLanguage->pszWordName : strLanguage;
}

std::unique_ptr<JnGenParmNames> pkGenParmNames(int iGroup, JnObj* pFunction)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage(sGenPlaceLanguage(iGroup));
    return pLanguage && pLanguage->pfnParmNames && pFunction ? pLanguage->pfnParmNames(pFunction) : nullptr;
}

int fGenInterfacesWanted(int iGroup)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage(sGenPlaceLanguage(iGroup));
    return pLanguage && pLanguage->pszInterfaceOption &&
           std::atoi(pszGetBuildOption("Service generation options", pLanguage->pszInterfaceOption, "0").c_str()) != 0;
}

int fIsGenRPGLanguage(const char* pszName)
{
    const JnGenLanguage* pLanguage = pszName ? pkFindGenLanguage(pszName) : nullptr;
    return pLanguage && (pLanguage->eRoad == JnGenRoad::RPG || pLanguage->eRoad == JnGenRoad::RPGIV);
}
