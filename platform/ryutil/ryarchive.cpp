// RyArchive: dispatch by the file's direction and the little-endian field forms.
#include "platform/ryutil/ryarchive.h"
#include "platform/ryutil/rybytes.h"

#include <string>

namespace {
// Writes the bytes when the file is storing, else reads them over the buffer.
int MoveBytes(JnFileDesc* pFile, uint8_t* ab, int n)
{
    return pFile->fIsStoring() ? pFile->fWrite(ab, n) : pFile->fRead(ab, n);
}
} // namespace

RyArchive::~RyArchive() = default;

int RyArchive::Store(JnFileDesc* const) { return 1; }

int RyArchive::Load(JnFileDesc* const) { return 1; }

int RyArchive::Serialize(JnFileDesc* pFile)
{
    if (!pFile) return 0;
    return pFile->fIsStoring() ? Store(pFile) : Load(pFile);
}

// Each field is put into its bytes first, so that storing writes them and loading reads over
// them; a failed read leaves the value as it was.
int RyArchive::Serialize(JnFileDesc* pFile, int8_t& v)
{
    uint8_t ab[1] = {static_cast<uint8_t>(v)};
    if (!pFile || !MoveBytes(pFile, ab, 1)) return 0;
    v = static_cast<int8_t>(ab[0]);
    return 1;
}

int RyArchive::Serialize(JnFileDesc* pFile, uint8_t& v)
{
    uint8_t ab[1] = {v};
    if (!pFile || !MoveBytes(pFile, ab, 1)) return 0;
    v = ab[0];
    return 1;
}

int RyArchive::Serialize(JnFileDesc* pFile, int16_t& v)
{
    uint8_t ab[2];
    RyPutLE16(ab, v);
    if (!pFile || !MoveBytes(pFile, ab, 2)) return 0;
    v = RyGetLE16s(ab);
    return 1;
}

int RyArchive::Serialize(JnFileDesc* pFile, uint16_t& v)
{
    uint8_t ab[2];
    RyPutLE16(ab, v);
    if (!pFile || !MoveBytes(pFile, ab, 2)) return 0;
    v = RyGetLE16(ab);
    return 1;
}

int RyArchive::Serialize(JnFileDesc* pFile, int32_t& v)
{
    uint8_t ab[4];
    RyPutLE32(ab, v);
    if (!pFile || !MoveBytes(pFile, ab, 4)) return 0;
    v = RyGetLE32s(ab);
    return 1;
}

int RyArchive::Serialize(JnFileDesc* pFile, uint32_t& v)
{
    uint8_t ab[4];
    RyPutLE32(ab, v);
    if (!pFile || !MoveBytes(pFile, ab, 4)) return 0;
    v = RyGetLE32(ab);
    return 1;
}

int RyArchive::Serialize(JnFileDesc* pFile, RyString& str)
{
    if (!pFile) return 0;
    if (pFile->fIsStoring()) return pFile->fWriteString(str.c_str());
    std::string strRead;
    if (!pFile->fReadString(strRead)) return 0;
    str = RyString(strRead);
    return 1;
}

int RyArchive::Serialize(JnFileDesc* pFile, void* pBuf, int iCount)
{
    if (!pFile || (!pBuf && iCount > 0)) return 0;
    return pFile->fIsStoring() ? pFile->fWrite(pBuf, iCount) : pFile->fRead(pBuf, iCount);
}
