// Windows-1252 text: conversion to and from UTF-8 at the edges (Qt, XML, terminal),
// and the character classes and case rules the system applies to single-byte text.
#pragma once

#include <string>
#include <string_view>

// Every byte maps to a character; the five unassigned bytes map to U+FFFD.
std::string RyCp1252ToUtf8(std::string_view sText);
// Characters outside Windows-1252 become '?'; malformed UTF-8 bytes are taken one by one.
std::string RyUtf8ToCp1252(std::string_view sText);
// Text that holds both Windows-1252 text and paths in the file system's bytes (UTF-8), as a
// project file or a process's argument does, in UTF-8: a well-formed UTF-8 sequence stays as
// it is, every other byte is taken as Windows-1252. So a path converted once is not converted
// again, at the price that Windows-1252 text which happens to form UTF-8 ("\xC3\xA9") is read
// as its UTF-8 letter.
std::string RyTextWithPathsToUtf8(std::string_view sText);

// Letters of Windows-1252 (ASCII letters and the accented letters of the upper half).
bool RyIsCharAlpha(unsigned char c);
bool RyIsCharAlphaNumeric(unsigned char c);
bool RyIsCharUpper(unsigned char c);
bool RyIsCharLower(unsigned char c);
unsigned char RyCharUpper(unsigned char c);
unsigned char RyCharLower(unsigned char c);
// The text upper-cased by RyCharUpper, byte for byte (the house's one upper case of a text);
// a null text is empty.
std::string RyStrUpper(std::string_view sText);
std::string RyStrUpper(const char* psz);
// Upper-cases (lower-cases) a buffer in place; returns the count of bytes handled.
int RyCharUpperBuff(char* psz, int iLen);
int RyCharLowerBuff(char* psz, int iLen);
// Case-insensitive comparison by the Windows-1252 case rules: negative, 0 or positive.
int RyStrCmpI(const char* psz1, const char* psz2);
int RyStrNCmpI(const char* psz1, const char* psz2, int iLen);

// One UTF-16 unit per byte: the character of the byte, the five unassigned bytes as the
// code points of the same value, so that every text converts back byte for byte.
char16_t RyCp1252ToUnit(unsigned char c);
// The byte of a unit, or -1 when Windows-1252 has no byte for it.
int RyUnitToCp1252(char16_t u);
