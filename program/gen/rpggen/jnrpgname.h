// Generated RPG names: the names no model object supplies (subroutines, tags, work fields,
// arrays, constants, data structures, key lists, record formats, display file fields), each a
// fixed prefix that tells its kind and one or two numbers in base 33 (digits 0-9, A-W). Shared
// by the RPG generators, their generation objects and the DDS display and printer files.
#pragma once

// The highest name kind; kinds without a prefix and kinds above it give "??????".
constexpr int kRPGNameKinds = 57;

// The name of the kind (0 to 56) with the numbers into the buffer (at least 256 bytes),
// upper-cased; returns the buffer. Padding never cuts: a number that needs more digits keeps
// them.
char* pszMakeRPGName(char* pszBuf, int iKind, int iNum1, int iNum2);

// Pads the text in place with '0' on the left to exactly iWidth when it is shorter; a width
// above 34 (the zeros there are) is an internal error and leaves it as it is. Returns it.
char* pszPadLeftZero(char* psz, int iWidth);
