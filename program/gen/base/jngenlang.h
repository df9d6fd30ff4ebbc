// The languages of generated code, each as its family describes it: the names the model
// gives it (a function's language system value, any case), the road the driver takes for a
// function of it, the generator it runs, and the build option that asks for its interface
// classes beside a function of another language. A family defines its descriptors in its own
// folder and registers them when the program loads (JnGenLanguageJoin); the languages without
// a family yet stand in the base's table (jngenlangtable.cpp) until their family comes.
#pragma once

#include "program/gen/base/jngendriver.h"

#include <string>
#include <vector>

// How the driver generates a function of the language.
enum class JnGenRoad {
    None,     // no function generator (the language of tables, topics or messages)
    Function, // the factory, once
    RPG,      // the RPG generator, then its device files (RegisterRPGGenerator, fRPGIV 0)
    RPGIV,    // the same with the RPG IV generator (fRPGIV 1)
};

// An implementation name of a language in the platform groups of the generation and build
// systems (JnGenBuildSystems, gensub.h): the group (0 Windows C++, 1 Windows NT server,
// 2 AS/400, 3 HP-UX, 4 Java, 5 C#) and its place among the group's six names.
struct JnGenImplPlace {
    const char* pszImplName;
    int iGroup;
    int iPlace;
};

struct JnGenLanguage {
    // The family's folder under program/gen ("cppgen"); "" while the language has none.
    const char* pszFamily = "";
    // Its names as the model writes them, the first its own.
    std::vector<std::string> names;
    JnGenRoad eRoad = JnGenRoad::None;
    // The generator of a function (the Function road); none: the language is not generated.
    JnFunctionGenFactory factory;
    // The key of section "Service generation options" that asks for the language's interface
    // classes beside a function of another language; null when it writes none.
    const char* pszInterfaceOption = nullptr;
    // Its implementation names in the platform groups; the groups are read once, at the first
    // use of the systems table.
    std::vector<JnGenImplPlace> places;
    // The file name of a function's generated files from the name the model gives it; null
    // keeps that name (JnGenFileName, jngnr.h, then cleans and cuts it).
    std::string (*pfnFileName)(const char* pszFileName) = nullptr;
};

// Adds the language and its generator (RegisterFunctionGenerator under each name); the
// descriptor must live until it is taken out.
void RegisterGenLanguage(const JnGenLanguage* pLanguage);
// Takes the language and its generator out again.
void RemoveGenLanguage(const JnGenLanguage* pLanguage);
// The languages in the order they joined.
const std::vector<const JnGenLanguage*>& GenLanguages();
// The language of the name (any case); null when no family or table describes it.
const JnGenLanguage* pkFindGenLanguage(const std::string& strName);

// Registers a family's language when the program loads: one at namespace scope in the
// family's descriptor file.
struct JnGenLanguageJoin {
    explicit JnGenLanguageJoin(const JnGenLanguage* pLanguage) { RegisterGenLanguage(pLanguage); }
};
