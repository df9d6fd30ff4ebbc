// Little-endian 16-bit fields of the property formats, on a file.
#pragma once

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rybytes.h"

#include <cstdint>

inline int fWriteInt16(JnFileDesc& file, int iValue)
{
    uint8_t ab[2];
    RyPutLE16(ab, static_cast<uint16_t>(iValue));
    return file.fWrite(ab, 2);
}

// Sign-extended.
inline int fReadInt16(JnFileDesc& file, int& iValue)
{
    uint8_t ab[2];
    if (!file.fRead(ab, 2)) return 0;
    iValue = RyGetLE16s(ab);
    return 1;
}
