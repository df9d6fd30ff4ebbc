// Host lengths of the texts the RPG-family line writers place: positions in EBCDIC, where a
// double-byte run counts its shift-out and shift-in.
#pragma once

#include "platform/ryutil/rydbcs.h"
#include "platform/ryutil/rystring.h"

// Host positions of the text.
inline int iRPGHostLength(const RyString& str) { return str.GetEBCDICLength(); }

// The first positions of the text that fit iPositions on the host, whole characters.
inline RyString RPGHostLeft(const RyString& str, int iPositions)
{
    RyString copy(str.str());
    copy.SetEBCDIC();
    RyString piece = copy.Left(iPositions);
    piece.SetEBCDIC(false);
    return piece;
}

inline int fRPGHasLeadByte(const RyString& str)
{
    for (char c : str.str())
        if (RyIsLeadByte(c)) return 1;
    return 0;
}
