// The registry of the languages of generated code.
#include "program/gen/base/jngenlang.h"

#include "repository/genobj/jnbuildopt.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {
// The list holds bare pointers and owns none of the descriptors. It is a local static, built on
// the first call, because JnGenLanguageJoin objects at namespace scope in other source files may
// register before this file's own globals would be initialised.
std::vector<const JnGenLanguage*>& Languages()
{
    static std::vector<const JnGenLanguage*> languages;
    return languages;
}

// The sizes are compared first because this form of std::equal reads as many characters from b as
// a has. "JAVA" matches "Java", while "C" and "C#" already differ by length.
int fSameName(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts are needed because std::toupper is undefined for a negative char.
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}
} // namespace

namespace {
const char* pszFamilyName(const JnGenLanguage& language)
{
    return language.pszFamily && *language.pszFamily ? language.pszFamily : "(no family)";
}

// By JnGenPath.
constexpr const char* kPathNames[] = {"topics",         "tables and views", "COM wrappers",
                                      "COM connectors", "EJB connectors",   "service wrappers"};

// Why the descriptor cannot join those registered; "" when it can.
std::string sRefusal(const JnGenLanguage& language)
{
    // The reason is built from the first conflict met: the descriptor's own road first, then each
    // registered descriptor in joining order.
    const std::string strOwn = std::string("family \"") + pszFamilyName(language) + "\"";
    if (language.eRoad == JnGenRoad::Function && !language.factory)
        return strOwn + ": its road has no function generator";
    if ((language.eRoad == JnGenRoad::RPG || language.eRoad == JnGenRoad::RPGIV) && !language.rpgFactory)
        return strOwn + ": its road has no RPG generator";
    for (const JnGenLanguage* pOther : Languages()) {
        const std::string strOther = std::string("family \"") + pszFamilyName(*pOther) + "\"";
        auto refused = [&](const std::string& strWhat) { return strOwn + ": " + strWhat + " is " + strOther + "'s"; };
        // This catches a second registration of one descriptor even when it has no names, steps or
        // paths for the later checks to find.
        if (pOther == &language) return refused("the descriptor");
        for (const std::string& strName : language.names)
            for (const std::string& strOtherName : pOther->names)
                if (fSameName(strName, strOtherName)) return refused("the language \"" + strName + "\"");
        const JnRPGDeviceGenerators& mine = language.devices;
        const JnRPGDeviceGenerators& theirs = pOther->devices;
        // An empty std::function tests false, so two families that both leave a step out do not
        // conflict.
        if (mine.display && theirs.display) return refused("the display file step");
        if (mine.loadTopic && theirs.loadTopic) return refused("the help topic loader");
        if (mine.panelGroup && theirs.panelGroup) return refused("the panel group step");
        if (mine.printer && theirs.printer) return refused("the printer file step");
        // The path's enum value indexes kPathNames, so that array must keep the order of
        // JnGenPath: DbFile is 1 and reads "tables and views".
        for (const auto& path : language.paths)
            for (const auto& otherPath : pOther->paths)
                if (path.first == otherPath.first)
                    return refused(std::string("the path of ") + kPathNames[static_cast<int>(path.first)]);
    }
    return {};
}
} // namespace

// On success *pstrWhy is overwritten with an empty string, and the pointer itself is kept, not a
// copy of the descriptor.
int RegisterGenLanguage(const JnGenLanguage* pLanguage, std::string* pstrWhy)
{
    std::string strWhy = pLanguage ? sRefusal(*pLanguage) : "no descriptor";
    if (pstrWhy) *pstrWhy = strWhy;
    if (!strWhy.empty()) return 0;
    Languages().push_back(pLanguage);
    return 1;
}

void RemoveGenLanguage(const JnGenLanguage* pLanguage)
{
    // A pointer that was never registered changes nothing; the others keep their order. Erasing
    // invalidates iterators into the list that GenLanguages hands out.
    auto& languages = Languages();
    auto it = std::find(languages.begin(), languages.end(), pLanguage);
    if (it != languages.end()) languages.erase(it);
}

JnGenLanguageJoin::JnGenLanguageJoin(const JnGenLanguage* pLanguage)
{
    std::string strWhy;
    // A refusal does not stop the program: it runs on without this descriptor. The join has no
    // destructor that takes the descriptor out again.
    if (!RegisterGenLanguage(pLanguage, &strWhy)) std::fprintf(stderr, "Generator %s: refused\n", strWhy.c_str());
}

const std::vector<const JnGenLanguage*>& GenLanguages() { return Languages(); }

const JnGenLanguage* pkFindGenLanguage(const std::string& strName)
{
    // Only names are searched, so a descriptor without names is never found here, whatever paths
    // or steps it gives.
    for (const JnGenLanguage* pLanguage : Languages())
        for (const std::string& strOwn : pLanguage->names)
            if (fSameName(strOwn, strName)) return pLanguage;
    return nullptr;
}

// Registration does not compare places, so if two descriptors fill the same one, the one that
// joined first answers.
std::string sGenPlaceLanguage(int iGroup, int iPlace)
{
    for (const JnGenLanguage* pLanguage : Languages())
        for (const JnGenImplPlace& place : pLanguage->places)
            if (place.iGroup == iGroup && place.iPlace == iPlace && place.pszImplName) {
                // A place named "JAVA" in a descriptor whose names hold "Java" returns "Java". A
                // place name absent from the descriptor's names is returned as written.
                for (const std::string& strOwn : pLanguage->names)
                    if (fSameName(strOwn, place.pszImplName)) return strOwn;
                return place.pszImplName;
            }
    return {};
}

int fIsGenPlaceLanguage(const char* pszName, int iGroup, int iPlace)
{
    // The empty check keeps an empty name from matching a place that no descriptor fills.
    const std::string strLanguage = sGenPlaceLanguage(iGroup, iPlace);
    return pszName && !strLanguage.empty() && fSameName(strLanguage, pszName);
}

// A group whose own language is "Java" gives "JavaFnc"; a group without one gives the bare "Fnc".
std::string sGenFncSection(int iGroup) { return sGenPlaceLanguage(iGroup) + "Fnc"; }

std::string sGenFunctionSection(int iGroup) { return sGenPlaceLanguage(iGroup) + "Function"; }

std::string sGenBuildSection(int iGroup)
{
    // An unfilled place gives "" here, which finds no descriptor unless one lists an empty name,
    // so the null test on pLanguage is needed.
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
    // The family's function is not called for a null pFunction. The caller owns the object
    // returned.
    return pLanguage && pLanguage->pfnParmNames && pFunction ? pLanguage->pfnParmNames(pFunction) : nullptr;
}

const JnGenLocalBuild* pkGenLocalBuild(int iGroup)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage(sGenPlaceLanguage(iGroup));
    // The result points at the family's own structure, so callers must not delete it.
    return pLanguage ? pLanguage->pLocalBuild : nullptr;
}

int fGenBuildsImpl(const JnImplObj* pImpl, int iGroup)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage(sGenPlaceLanguage(iGroup));
    // The && chain turns any nonzero answer of the family into 1.
    return pImpl && pLanguage && pLanguage->pfnBuildsImpl && pLanguage->pfnBuildsImpl(pImpl);
}

int fGenInterfacesWanted(int iGroup)
{
    const JnGenLanguage* pLanguage = pkFindGenLanguage(sGenPlaceLanguage(iGroup));
    // The option counts as set when its text starts with a nonzero number: "1" does, "0" and "yes"
    // do not.
    return pLanguage && pLanguage->pszInterfaceOption &&
           std::atoi(pszGetBuildOption("Service generation options", pLanguage->pszInterfaceOption, "0").c_str()) != 0;
}

int fIsGenRPGLanguage(const char* pszName)
{
    // The null test comes first because building a std::string from a null pointer is undefined.
    const JnGenLanguage* pLanguage = pszName ? pkFindGenLanguage(pszName) : nullptr;
    return pLanguage && (pLanguage->eRoad == JnGenRoad::RPG || pLanguage->eRoad == JnGenRoad::RPGIV);
}
