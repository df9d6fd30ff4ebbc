// Texts made fit for generated source: C and resource script literals, file and C++
// names, and the parameter style of message texts. Each works in place and answers the
// string it was given.
#pragma once

#include "platform/ryutil/rystring.h"

// The body of a C string literal: backslash, double quote, line feed, tab, carriage return
// and the other control characters escaped (those without a letter as three octal
// digits), a question mark after a question mark escaped; other bytes stand.
const char* pszCFmt(RyString& str);
// Doubles every backslash.
RyString& CFmt(RyString& str);
// The body of a resource script string: a double quote doubled, backslash, line feed, tab
// and carriage return escaped, other control characters and the bytes from 0x80 as three
// octal digits (the resource compiler reads them in the script's code page, 1252).
const char* pszRCFmt(RyString& str);
// Every character that a file name on Linux or Windows cannot hold (< > : " / \ | ? *)
// and every control character becomes "_".
const char* pszConvertBadChars(RyString& str);
// A valid C++ name: letters, digits and "_" stay, every other byte becomes "_", a leading
// digit gets a "_" in front and a C++ keyword one behind; an empty text becomes "_".
const char* pszFormatCPPImplName(RyString& str);
// A file name as Linux takes it: every backslash becomes "/".
const char* pszDosToUnixFName(RyString& str);
// A file name as the widget library's window texts carry it: forward slashes, like the Linux
// form (the texts separate their parts by ";", which a file name keeps).
const char* pszDosToWidgetsFName(RyString& str);
// Replaces every occurrence of cFrom by cTo.
RyString& change(RyString& str, char cFrom, char cTo);
// 0 for a message text with printf-style parameters (or none), 1 for one whose parameters
// are an ampersand and a digit ("&1") and that has no printf conversion.
int GetMessageParmStyle(const RyString& str);
