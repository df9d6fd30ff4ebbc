// The large-property header's stored form and type classes.
#include "repository/property/jnloadprop.h"
#include "repository/utils/jnsurrogate.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// Packs a LoadProp header into 62 little-endian bytes and back, groups property types, and
// rewrites a header's version text and surrogates. ToBytes and FromBytes share one set of offsets,
// so both must change together or stored headers are misread. JnLargePropertyStore::BuildLPIndex
// reads a header through FromBytes and then asks iVersionNumber whether its deleted flag counts.
const char kSource[] = "Src\\Property\\Long";

void LoadProp::ToBytes(uint8_t* pb) const
{
    // Fields are packed without padding, so the 32-bit owner starts at offset 2 and the struct
    // cannot be copied whole. The caller provides kLen bytes: the last field starts at 58 and ends
    // at 62.
    RyPutLE16(pb + 0, eType);
    RyPutLE32(pb + 2, surOwner);
    std::memcpy(pb + 6, szVersion, kVersionLen);
    RyPutLE16(pb + 24, iDeleted);
    RyPutLE32(pb + 26, surUser);
    RyPutLE16(pb + 30, iModified);
    RyPutLE16(pb + 32, iObjType);
    RyPutLE32(pb + 34, lLength);
    RyPutLE16(pb + 38, iReserved38);
    RyPutLE32(pb + 40, lShift);
    RyPutLE16(pb + 44, iLive);
    RyPutLE32(pb + 46, surCreate);
    RyPutLE32(pb + 50, surChange);
    RyPutLE32(pb + 54, lModDate);
    RyPutLE32(pb + 58, lReserved58);
}

void LoadProp::FromBytes(const uint8_t* pb)
{
    eType = RyGetLE16s(pb + 0);
    surOwner = RyGetLE32s(pb + 2);
    std::memcpy(szVersion, pb + 6, kVersionLen);
    iDeleted = RyGetLE16s(pb + 24);
    surUser = RyGetLE32s(pb + 26);
    iModified = RyGetLE16s(pb + 30);
    iObjType = RyGetLE16s(pb + 32);
    lLength = RyGetLE32s(pb + 34);
    iReserved38 = RyGetLE16s(pb + 38);
    lShift = RyGetLE32s(pb + 40);
    iLive = RyGetLE16s(pb + 44);
    surCreate = RyGetLE32s(pb + 46);
    surChange = RyGetLE32s(pb + 50);
    lModDate = RyGetLE32s(pb + 54);
    lReserved58 = RyGetLE32s(pb + 58);
}

int LoadProp::iVersionNumber() const
{
    // The extra zero byte stops atoi even when all 18 bytes are in use. "V.501" gives 501.
    char sz[kVersionLen + 1] = {};
    std::memcpy(sz, szVersion, kVersionLen);
    if (sz[0] != 'V' || sz[1] != '.') return 0;
    return std::atoi(sz + 2);
}

bool LPIsNarrative(PropType eType)
{
    switch (eType) {
    case LP_NARRATIVELIKE:
    case LP_LABEL:
    case LP_NARRATIVE:
    case LP_VALUE:
    case LP_MESSAGE:
    case LP_PICTURE:
    case LP_ORIGINALNAME: return true;
    default: return false;
    }
}

bool LPIsNarrative(const LoadProp& header) { return LPIsNarrative(header.ePropType()); }

bool LPIsTextBody(PropType eType)
{
    switch (eType) {
    case LP_LABEL:
    case LP_NARRATIVE:
    case LP_VALUE:
    case LP_MESSAGE:
    case LP_ORIGINALNAME:
    case LP_TEXT: return true;
    default: return false;
    }
}

int ReSetLPhdrVer(LoadProp& header)
{
    // The version text ends before the stored-format mark, which this keeps.
    char cMark = header.szVersion[LoadProp::kFormatMarkOff];
    // Six bytes are cleared, and "V.501" with its terminator fills them exactly; a longer number
    // would be cut short.
    std::memset(header.szVersion, 0, LoadProp::kFormatMarkOff);
    std::snprintf(header.szVersion, LoadProp::kFormatMarkOff, "V.%d", LoadProp::kCurrentVersion);
    header.szVersion[LoadProp::kFormatMarkOff] = cMark;
    return LoadProp::kCurrentVersion;
}

int fReMaskLoadProp(LoadProp& header, JnAliasTbl* pTable)
{
    RY_ASSERT(pTable, return 0);
    // Surrogates are mapped in place, so a 0 return can leave the earlier ones already changed.
    for (LONG* pSur : {&header.surOwner, &header.surUser, &header.lShift, &header.surCreate, &header.surChange})
        if (!fReMaskSur(pSur, pTable)) return 0;
    return 1;
}
