// Small text operations of the metamodel's readers: blank compression, cutting trailing
// blanks, the keyword test and the line-end strip.
#pragma once

// Compresses every run of the character c to one, in place; returns the text.
char* MdComprs(char* psz, char c);
// Cuts trailing blanks and tabs in place; returns the text.
char* MdTrancate(char* psz);
// Non-zero when the text begins with the keyword, case-sensitively.
int fMdBegin(const char* psz, const char* pszKeyword);
// Removes a trailing line feed (and a carriage return before it) in place.
char* MdStripNL(char* psz);
