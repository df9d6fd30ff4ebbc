/*
 * Picks the resource text for a severity: any nonzero fWarning gives the warning text and zero the
 * error text.
 */
#include "program/gen/rpggen/rpgseverity.h"

#include "platform/ryutil/ryresource.h"

#include "resources/ids/cppgen.h"
#include "resources/ids/rpggen.h"

const char* pszRPGSeverityWord(int fWarning)
{
    return RyResText(fWarning ? kTxtRpgSeverityWarning : kTxtRpgSeverityError);
}

const char* pszRPGSeverityLetter(int fWarning)
{
    return RyResText(fWarning ? kTxtCppWarningLetter : kTxtCppErrorLetter);
}
