// The scrambled form of a host password: 640 lower-case hexadecimal digits for two blocks of
// 160 bytes, a filler block of random bytes holding the password's bytes at distinct
// positions, then a position block: the count, the positions in order, random bytes.
#pragma once

#include "platform/ryutil/rystring.h"

// The longest password the form keeps, and the size of a buffer for one with its end.
inline constexpr int kRyScrambleMax = 128;
inline constexpr int kRyScrambleHalf = 320;

// The scrambled form of the text's bytes (at most kRyScrambleMax of them).
void ScramblePassword(RyString& strOut, const char* pszText);
// The bytes from the two halves of a scrambled form (the filler half first), with a zero
// byte after them, into a buffer of kRyScrambleMax + 1 bytes. 0, and an empty text, when a
// half is not 320 hexadecimal digits, the count exceeds kRyScrambleMax or a position lies
// outside the filler block.
int UnscramblePassword(char* pszOut, const char* pszFirstHalf, const char* pszSecondHalf);
