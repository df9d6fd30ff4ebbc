// The archive base: an object that stores itself into, or loads itself from, a
// JnFileDesc in the direction the file is set to (JnFileDesc::SetStoring), and the
// field routines that move one value either way.
//
// Byte forms, all little-endian: 8-, 16- and 32-bit integers in 1, 2 and 4 bytes; raw
// bytes as they are; RyString as JnFileDesc::fWriteString writes it (a 32-bit length that
// counts the terminating zero, then the bytes with it).
#pragma once

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>

class RyArchive {
public:
    virtual ~RyArchive();
    // Write or read the object's record; the base's own write and read nothing.
    virtual int Store(JnFileDesc* const pFile);
    virtual int Load(JnFileDesc* const pFile);

    // Store when the file is storing, Load otherwise; 0 for a null file.
    int Serialize(JnFileDesc* pFile);

    // One value, written when the file is storing and read otherwise; 1 on success, 0 on
    // a null file, a failed write or a short read (the value is then left unchanged).
    static int Serialize(JnFileDesc* pFile, int8_t& v);
    static int Serialize(JnFileDesc* pFile, uint8_t& v);
    static int Serialize(JnFileDesc* pFile, int16_t& v);
    static int Serialize(JnFileDesc* pFile, uint16_t& v);
    static int Serialize(JnFileDesc* pFile, int32_t& v);
    static int Serialize(JnFileDesc* pFile, uint32_t& v);
    static int Serialize(JnFileDesc* pFile, RyString& str);
    static int Serialize(JnFileDesc* pFile, void* pBuf, int iCount);
};
