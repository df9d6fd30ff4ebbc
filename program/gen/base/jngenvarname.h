// The generated name of a variable, as the C++, C# and Java generators write it.
#pragma once

#include "platform/ryutil/rystring.h"

class RyVariable;

// Turns a text into a valid C# or Java identifier in place and returns it. The C#
// generator's own form replaces this one when it comes; until then the name's bad
// characters are converted.
const char* pszMakeIdentifier(RyString& str);

class JnGenVarName : public RyString {
public:
    // With a negative number (C#, Java) the variable's name, made an identifier (or only
    // its bad characters converted when "Options"/"JavaFieldImplementationNames" is below
    // 1), never cut. Otherwise "Variable_" when "DBCS"/"FieldImplNames" is set, else the name
    // with bad characters converted, cut to 20 characters, then the number.
    JnGenVarName(RyVariable* pVar, int iNum);
    // A name of a text, for what the variable's name would be.
    JnGenVarName(const char* pszName, int iNum);

    RyVariable* pkGetVariable() const { return m_pVar; }

private:
    void Make(const char* pszName, int iNum);

    RyVariable* m_pVar = nullptr;
};
