// Text routines on zero-terminated single-byte text: prefix tests, blank compression and
// trimming, line ends, bounded copies, heap copies, rounding and the surrogate display.
// The in-place routines answer the buffer they were given; a null text is left alone.
#pragma once

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <string>

// 1 when the text begins with the prefix, compared case-sensitively (an empty prefix
// begins every text); 0 otherwise or for a null argument.
int Begin(const char* pszText, const char* pszPrefix);
// The length of the prefix when the text begins with it, ignoring case by the
// Windows-1252 rules; 0 when it does not, or for an empty or null prefix.
int iBegin(const char* pszText, const char* pszPrefix);

// 1 when the whole text matches the pattern: '*' stands for any run of characters (none
// included), '?' for any one character, and every other character for itself, ignoring
// case by the Windows-1252 rules; 0 otherwise or for a null argument.
int fPatSearch(const char* pszPattern, const char* pszText);

// Drops every run of c at the start and the end and turns every other run into one c,
// so that a text of nothing but c becomes empty.
char* comprs(char* psz, char c);
// Cuts trailing white space (blanks, tabs, carriage returns, line feeds).
char* trancate(char* psz);
// Cuts the line end: every trailing carriage return and line feed.
char* StripNL(char* psz);
// Turns every control character other than the tab into a blank.
char* clear(char* psz);
// Removes every occurrence of c.
char* delchr(char* psz, char c);
// Replaces every occurrence of cFrom by cTo.
char* change(char* psz, char cFrom, char cTo);
// Trims white space at both ends, moving the text to the start of the buffer.
char* TrimSpaces(char* psz);
// The text without the blanks at either end (other white space stays).
std::string TrimBlanks(const std::string& str);

// A heap copy to be released with free(); null for null.
char* DupStr(const char* psz);
// Copies (appends) into a buffer of iSize bytes with its terminator, as much as fits;
// 1 when all of the source fitted, 0 when it was cut or the buffer has no room at all.
int fJnSafeCopy(char* pszDest, const char* pszSrc, int iSize);
int fJnSafeCat(char* pszDest, const char* pszSrc, int iSize);

// The value rounded to the nearest multiple of iStep, halves away from zero; the value
// itself for a step of 0 or less, and rounded towards zero where the nearest multiple
// would not fit.
int Round(int iValue, int iStep);

// Appends the surrogate display: " [alias/number]" with the high byte and the low 24 bits,
// or " [n]" with the whole number for a negative surrogate.
void ShowSur(RyString& str, LONG lSur);
// The same, appended to a zero-terminated buffer of iSize bytes as far as it fits.
char* ShowSur(char* pszBuf, int iSize, LONG lSur);
