// The generated name of a variable, as the C++, C# and Java generators write it.
#pragma once

#include "platform/ryutil/rystring.h"

class RyVariable;

// Turns a text into a valid C# or Java identifier in place and returns it: an empty text or
// one of digits only gets "N" in front ("N", "N123"); otherwise a letter or "_" (and after the
// first character a digit) stays, any other byte becomes its lower-case hexadecimal value,
// "x" in front at the first position ("Customer Name" gives "Customer20Name", "9Lives"
// "x39Lives", a byte 0xE9 "e9").
const char* pszMakeIdentifier(RyString& str);
// The two tests of the rule: a text of decimal digits only, and a character kept at the
// position.
int fIsAllDigits(const char* psz);
int fIsIdentifierChar(char ch, int iPos);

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
