// The package (namespace) name of a model function: the dotted chain of the packages that
// hold it, or, when none does, the build file's default for its language.
#pragma once

#include "platform/ryutil/rystring.h"

class JnObj;
class JnTriple;
class JnVerb;

class RyFncPackage {
public:
    explicit RyFncPackage(JnObj* pFunction) : m_pFunction(pFunction) {}

    // The name, the panel flag from the function's panel or page, the server flag from its
    // view variables (those come with the variable store of functions: none counts yet).
    RyString& GetPackageName(RyString& rName);
    RyString& MakePackageName(RyString& rName, int fPanel, int fServer);
    // The package that directly holds the object; null when none does.
    static JnObj* pobjGetOwningPackage(JnObj* pObj);

private:
    JnTriple* pkGetTripleOfVerb(JnVerb* pVerb);

    JnObj* m_pFunction;
};

// A copy of the text in which every character other than A-Z, a-z, 0-9 and "_" is "_".
RyString sMakeIdentifier(const char* pszText);
