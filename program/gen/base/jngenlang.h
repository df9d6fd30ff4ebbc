// The languages of generated code, each as its family describes it: the names the model
// gives it (a function's language system value, any case), the road the driver takes for a
// function of it, the generator it runs, the steps it gives the RPG roads' device files and the
// paths of other objects, and the build option that asks for its interface classes beside a
// function of another language. A descriptor is a family's one door into the driver: the family
// defines it in its own folder and registers it when the program loads (JnGenLanguageJoin); a
// family that generates no language's functions (device files, packages) has one without names.
#pragma once

#include "program/gen/base/jngendriver.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class JnImplObj;
class JnObj;
class Ry32WinCMake;
class RyVariable;

// How the driver generates a function of the language.
enum class JnGenRoad {
    None,     // no function generator (the language of tables, topics or messages)
    Function, // the factory, once
    RPG,      // the RPG generator (rpgFactory), then its device files
    RPGIV,    // the same with the RPG IV generator
};

// The platform groups of the generation and build systems (JnGenBuildSystems, gensub.h). A
// group's own language stands at place 0 of its six implementation names; the window side asks
// the descriptors for a group's languages (sGenPlaceLanguage) instead of naming them.
enum JnGenGroup : int {
    kGenGroupWindows = 0,
    kGenGroupWindowsNT = 1,
    kGenGroupAS400 = 2,
    kGenGroupHPUX = 3,
    kGenGroupJava = 4,
    kGenGroupCSharp = 5,
};

// An implementation name of a language in the platform groups: the group (JnGenGroup) and its
// place among the group's six names.
struct JnGenImplPlace {
    const char* pszImplName;
    int iGroup;
    int iPlace;
};

// The names a function's generated code gives its parameters at run time, made for one function;
// a connector that hands values to the function's classes names them so.
class JnGenParmNames {
public:
    virtual ~JnGenParmNames() = default;
    // The variable's name in its parameter group (the name given to addVariable).
    virtual std::string sVariable(RyVariable* pVariable) = 0;
    // The field's name in its variable (the id given to addField).
    virtual std::string sField(JnObj* pField) = 0;
};

// The local build of a language's functions, as its family gives it: the make of a list's
// requests and the code library's solution the list's build writes and the builder runs.
struct JnGenLocalBuild {
    // The make (Ry32WinCMake, program/gen/base/build/win32mak.h) of the requests: the source
    // kind, the list's operation, and whether it runs at once.
    std::unique_ptr<Ry32WinCMake> (*pfnNewMake)(int iSource, int iOperation, int fRunAtOnce) = nullptr;
    // Writes the code library's projects; answers their solution entries and configurations,
    // and the folder of the solution templates.
    void (*pfnWriteLibraryProjects)(std::string& strEntries, std::string& strConfigurations,
                                    std::string& strTemplateDir) = nullptr;
    // The builder program, and its arguments for a solution, a configuration and a log file.
    std::string (*pfnBuilderPath)() = nullptr;
    std::string (*pfnBuilderArgs)(const std::string& strSolution, const std::string& strConfiguration,
                                  const std::string& strLogFile) = nullptr;
};

struct JnGenLanguage {
    // The family's folder under program/gen ("cppgen"); "" while the language has none.
    const char* pszFamily = "";
    // Its names as the model writes them, the first its own.
    std::vector<std::string> names{};
    JnGenRoad eRoad = JnGenRoad::None;
    // The generator of a function (the Function road); none: the language is not generated.
    JnFunctionGenFactory factory{};
    // The key of section "Service generation options" that asks for the language's interface
    // classes beside a function of another language; null when it writes none.
    const char* pszInterfaceOption = nullptr;
    // Its implementation names in the platform groups; the groups are read once, at the first
    // use of the systems table.
    std::vector<JnGenImplPlace> places{};
    // The file name of a function's generated files from the name the model gives it; null
    // keeps that name (JnGenFileName, jngnr.h, then cleans and cuts it).
    std::string (*pfnFileName)(const char* pszFileName) = nullptr;
    // The section of the build file that holds the language's build options ("Java build");
    // null when the language has none of its own.
    const char* pszBuildSection = nullptr;
    // The section of the options of its connector packages ("Java Connector Generation"); null
    // when it has no connectors.
    const char* pszConnectorSection = nullptr;
    // Its name where a name must be one word (the run-time table of called functions); null
    // keeps its own name.
    const char* pszWordName = nullptr;
    // The run-time names of the function's parameters; null when the language's code has none.
    std::unique_ptr<JnGenParmNames> (*pfnParmNames)(JnObj* pFunction) = nullptr;
    // The generator of a function on the RPG roads; an RPG or RPG IV road needs one.
    JnRPGGenFactory rpgFactory{};
    // The steps the family gives every RPG function's device files; each empty when it gives
    // none, and only one family may give each.
    JnRPGDeviceGenerators devices{};
    // The objects other than functions the family generates (topics, tables, packages), each
    // path given by one family only.
    std::vector<std::pair<JnGenPath, JnObjectGenPath>> paths{};
    // Resets what the family keeps for one operation of the generate-and-build list (the names
    // it gave out); null when it keeps nothing.
    void (*pfnResetOperation)() = nullptr;
    // Its local build; null when the language's functions are not built here by a make of
    // its own (the C++ make is the base's, the platforms' builds go to their hosts).
    const JnGenLocalBuild* pLocalBuild = nullptr;
    // Whether an implementation of the build file is built by the language's build: the flag
    // the build file stores for it ("CSharpobj"); null when the language's functions build as
    // Windows C++ or on a host by the flags of the platforms.
    int (*pfnBuildsImpl)(const JnImplObj* pImpl) = nullptr;
};

// Adds the family's descriptor; it must live until it is taken out. A descriptor that names a
// language, a device step or a path another already gives, or whose road lacks its generator,
// is refused: 0, with the reason naming both families in *pstrWhy.
int RegisterGenLanguage(const JnGenLanguage* pLanguage, std::string* pstrWhy = nullptr);
// Takes the descriptor out again.
void RemoveGenLanguage(const JnGenLanguage* pLanguage);
// The languages in the order they joined.
const std::vector<const JnGenLanguage*>& GenLanguages();
// The language of the name (any case); null when no family or table describes it.
const JnGenLanguage* pkFindGenLanguage(const std::string& strName);

// The language whose implementation name stands at the place of the group, spelt as its
// descriptor names it (the place's name "JAVA" is the language "Java"); "" when no descriptor
// places a name there.
std::string sGenPlaceLanguage(int iGroup, int iPlace = 0);
// Whether the name (any case) is the language at the place of the group.
int fIsGenPlaceLanguage(const char* pszName, int iGroup, int iPlace = 0);
// The sections of the build file named after the group's own language: its function
// options ("<language>Fnc") and its functions' implementation ("<language>Function").
std::string sGenFncSection(int iGroup);
std::string sGenFunctionSection(int iGroup);
// The section of the build options of the group's own language (pszBuildSection); "" when its
// descriptor names none.
std::string sGenBuildSection(int iGroup);
// The section of the options of the group's own language's connector packages
// (pszConnectorSection); "" when its descriptor names none.
std::string sGenConnectorSection(int iGroup);
// The language's name (any case) as one word (pszWordName); the name itself when its
// descriptor gives none or no descriptor describes it.
std::string sGenWordName(const std::string& strLanguage);
// The key of the group in the build file's "Generation Systems" and "Build Systems" sections,
// and the name of its "<key> Systems" section ("WINC" ... "JAVA", "C#"); "" outside the groups.
const char* pszGenGroupKey(int iGroup);
// The run-time names of the function's parameters as the group's own language names them
// (pfnParmNames); null when its descriptor gives none.
std::unique_ptr<JnGenParmNames> pkGenParmNames(int iGroup, JnObj* pFunction);
// The local build of the group's own language (pLocalBuild); null when its descriptor gives
// none.
const JnGenLocalBuild* pkGenLocalBuild(int iGroup);
// Whether the implementation is built by the build of the group's own language (its
// descriptor's pfnBuildsImpl); 0 when the descriptor gives none.
int fGenBuildsImpl(const JnImplObj* pImpl, int iGroup);
// Whether "Service generation options" asks for the interface classes of the group's own
// language (pszInterfaceOption) beside a function of another language.
int fGenInterfacesWanted(int iGroup);
// Whether the name (any case) is a language of the RPG roads (RPG or RPG IV).
int fIsGenRPGLanguage(const char* pszName);

// Registers a family's descriptor when the program loads: one at namespace scope in the
// family's descriptor file. A refused descriptor is said on standard error, as the program has
// no window and no log yet.
struct JnGenLanguageJoin {
    explicit JnGenLanguageJoin(const JnGenLanguage* pLanguage);
};
