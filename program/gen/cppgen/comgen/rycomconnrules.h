// The rules the COM connector's files share: identifiers from model names, GUID texts, the
// COM type of a field, and a method's parameter list from the implementing function's Input,
// Output and Returns variables, so that the IDL, the header and the source agree on every name
// and type.
#pragma once

#include "platform/ryutil/rystring.h"

class JnGenFld;
class RyCMObjectBase;

// A-Z, a-z, 0-9 and "_"; never a byte of 128 and above.
bool fIsIdentChar(char c);
// Each character that is no identifier character made "_", position by position (a
// double-byte character gives two); a leading digit stays.
RyString sMakeIdentifier(const RyString& str);
// The identifier of a wrapper's object from its original name; a name that begins with a
// digit gets "_" before it, so that every compiler takes it.
RyString sGetCMIdentifier(RyCMObjectBase* pObj);
// A new GUID as 32 hexadecimal digits: the first two fields and the last eight bytes in upper
// case, the third field in lower case.
RyString sMakeGuidText();
// The stored text without braces and dashes; 1 when that is 32 hexadecimal digits.
int fGuidDigits(const RyString& str, RyString& strDigits);
// The 8-4-4-4-12 form of a stored GUID text: braces and dashes taken out first, then "-"
// put at 8, 13, 18 and 23 of the growing text (at the end where the text is shorter).
RyString sGuidWithDashes(const RyString& str);
// The lower-case COM type name of a PC type ("long", "bstr" ... "error").
const char* pszComTypeOfPCType(int cType);
// The field's COM type name; the IDL form checks the field first and gives "error" when the
// check fails.
RyString sGetIDLTypeName(JnGenFld* pField);
RyString sGetCOMTypeName(JnGenFld* pField);
// A type name as a parameter's type is written: upper case, but "hyper" as it is.
RyString sWrittenTypeName(const RyString& strType);
