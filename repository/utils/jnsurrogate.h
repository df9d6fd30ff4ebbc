// Surrogates (a model's alias in the high byte, the object's number in the low 24 bits),
// their mapping between models, and fields of separated text lines.
#pragma once

#include "platform/ryutil/rytypes.h"

class JnAliasTbl;

// The high byte as a signed value (the surrogate shifted right by 24 with sign).
inline int GetHighByte(LONG sur) { return sur >> 24; }
// The surrogate with its high byte replaced by the alias and its low 24 bits kept.
inline LONG SetHighByte(LONG sur, unsigned char alias)
{
    return static_cast<LONG>((static_cast<uint32_t>(alias) << 24) | (static_cast<uint32_t>(sur) & 0x00FFFFFFu));
}

// Maps a surrogate in place to the aliases of the current model; 0 when its alias has
// no mapping. Surrogates of 0 and below stay as they are.
int fReMaskSur(LONG* pSur, JnAliasTbl* pTable);

// Copies the 1-based field of a text separated by cSep into pszDst; null when the text
// ends before the field begins.
char* GetField(char* pszSrc, char* pszDst, int iField, char cSep);
