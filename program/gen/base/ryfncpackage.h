// The package (namespace) name of a model function: the dotted chain of the packages that
// hold it, or, when none does, the build file's default for its language.
#pragma once

#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnObj;
class JnTriple;
class JnVerb;

class JnGenObj;

// The name the C# and Java generators give a function's classes ("<name>_RyFnc", "_RyIn",
// "_RyOut"): its file name, or its surrogate name in radix 36 when it has none, as a C++ name.
// Whoever names those classes from outside the generators takes it from here.
RyString sFunctionClassBaseName(JnGenObj& gen);
RyString sFunctionClassBaseName(JnObj* pFunction);

class RyFncPackage {
public:
    explicit RyFncPackage(JnObj* pFunction) : m_pFunction(pFunction) {}

    // The name, the panel flag from the function's panel or page, the server flag from its
    // view variables.
    RyString& GetPackageName(RyString& rName);
    RyString& MakePackageName(RyString& rName, int fPanel, int fServer);
    // The package that directly holds the object; null when none does.
    static JnObj* pobjGetOwningPackage(JnObj* pObj);
    // The package the function's name comes from: the one that holds it, else the one that
    // holds its innermost scope that a package holds, else the one that holds a subject area
    // listing it; null when none does.
    JnObj* pobjGetHoldingPackage();

    // 1 when the function has a variable of class View with a view; the store is looked up
    // again first.
    int fHasViewVariables();

private:
    JnTriple* pkGetTripleOfVerb(JnVerb* pVerb);
    // The package, the one that holds it, and so on outward, each once; outermost first.
    static void CollectPackageChain(JnObj* pPackage, std::vector<JnObj*>& chain);
    // Their implementation names (or names) joined with ".", every blank removed.
    static RyString& JoinPackageNames(RyString& rName, const std::vector<JnObj*>& chain);

    JnObj* m_pFunction;
};

// The folders of a package name, joined with "/": one for each dotted part, each made a file
// name by the generator base's rule (so none is "..", holds a slash or lies outside the
// folder it is put under) and written in UTF-8; empty parts are left out.
std::string sPackageFolders(const std::string& strPackage);

// A copy of the text in which every character other than A-Z, a-z, 0-9 and "_" is "_".
RyString sMakeIdentifier(const char* pszText);
