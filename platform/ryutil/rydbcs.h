// Double-byte lead bytes of the code page the texts are in. Every rule that must not
// split a double-byte character asks this one test.
#pragma once

// 1 when the byte begins a two-byte character in the current code page. The locale's code
// page 1252 has none.
int RyIsLeadByte(unsigned char c);
inline int RyIsLeadByte(char c) { return RyIsLeadByte(static_cast<unsigned char>(c)); }

// Sets the code page whose lead bytes RyIsLeadByte reports, from the system's conversion
// tables (a byte that is an incomplete character on its own is a lead byte); a code page
// the tables do not know has none. Answers the code page set before.
int RySetLeadByteCodePage(int iCodePage);
