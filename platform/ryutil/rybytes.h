// Little-endian reading and writing of 16- and 32-bit fields in stored formats.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <cstddef>
#include <cstring>

inline uint16_t RyGetLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t RyGetLE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline int16_t RyGetLE16s(const uint8_t* p) { return static_cast<int16_t>(RyGetLE16(p)); }
inline int32_t RyGetLE32s(const uint8_t* p) { return static_cast<int32_t>(RyGetLE32(p)); }

inline void RyPutLE16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void RyPutLE32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
inline void RyPutLE16(uint8_t* p, int16_t v) { RyPutLE16(p, static_cast<uint16_t>(v)); }
inline void RyPutLE32(uint8_t* p, int32_t v) { RyPutLE32(p, static_cast<uint32_t>(v)); }

// The text of a fixed-length text field of a stored format (a name, a path, a stamp): the
// characters before the field's first zero byte, or all of its bytes when it holds none,
// and never more than nDst - 1. They are copied to pszDst (which may be the field itself)
// and terminated; bytes of pszDst after the terminator stay as they were. The field is
// read within its length, never as a C string. Answers the count of characters copied.
inline size_t RyGetFieldText(char* pszDst, size_t nDst, const void* pField, size_t nField)
{
    if (nDst == 0) return 0;
    const auto* pb = static_cast<const uint8_t*>(pField);
    size_t n = 0;
    while (n < nField && n < nDst - 1 && pb[n] != 0) ++n;
    if (n > 0) std::memmove(pszDst, pb, n);
    pszDst[n] = '\0';
    return n;
}

// Puts a text into a fixed-length text field of a stored format: at most nField - 1 of its
// characters, then zeros to the field's end, so that no byte of an earlier, longer text stays
// behind the terminator.
inline void RyPutFieldText(void* pField, size_t nField, const char* psz)
{
    if (nField == 0) return;
    auto* pb = static_cast<uint8_t*>(pField);
    size_t n = psz ? std::strlen(psz) : 0;
    if (n > nField - 1) n = nField - 1;
    if (n > 0) std::memmove(pb, psz, n);
    std::memset(pb + n, 0, nField - n);
}
