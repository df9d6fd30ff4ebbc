// The rules that make a text an acceptable object name: validation of a name, of a
// qualified name for a type, and the adjustment of any text into a name.
#pragma once

#include <string>

class JnObjType;

// 1 when the text holds a control character (a byte below 32: TAB, CR, LF ...), which no
// object name may hold.
int fHasControlChar(const char* pszText);
// The name as it is shown: each control character written out, TAB as "\t", CR as "\r",
// LF as "\n", any other as "\xNN" (a backslash is never a character of a name, so the
// form cannot be taken for one). Other names come back as they are.
std::string VisibleName(const char* pszName);

// 1 when the name is acceptable, with *piMsgId 0; otherwise 0 with *piMsgId the message,
// which is reported unless quiet. A numeric name follows the numeric rule only.
int ValidObjectName(const char* pszName, int* piMsgId, int fNumeric, int fQuiet);
// Checks a possibly qualified name for a type: each part a valid name (the last a number
// for a numeric type), and no more qualifiers than the type's scope depth. 1 when it passes.
int CheckName(const char* pszName, JnObjType* pType, int* piMsgId);
// Turns the text into an acceptable name in place: cut to 32 bytes, trimmed, invalid
// characters and control characters replaced by "-", runs of blanks made single. The start of the name.
char* AdjustToJnName(char* pszText);
