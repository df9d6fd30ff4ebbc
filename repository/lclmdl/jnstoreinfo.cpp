// Field-by-field stored forms of the store information and configuration entries.
#include "repository/lclmdl/jnstoreinfo.h"

#include "platform/ryutil/rybytes.h"

#include <cstring>

// Converts the store information and its configuration entries to and from a fixed little-endian
// layout, with each field at an explicit offset, so struct padding has no effect. StoreInfo hands
// each entry its own 27-byte slice. Writing and reading must use the same offsets and order, and
// the caller's buffer must hold kLen bytes.
void ConfigInfo::ToBytes(uint8_t* pb) const
{
    RyPutLE32(pb + 0, surVersion);
    RyPutLE32(pb + 4, surLevel);
    RyPutLE32(pb + 8, surLanguage);
    RyPutLE32(pb + 12, surVariant);
    std::memcpy(pb + 16, szName, kNameLen);
    RyPutLE16(pb + 25, iInUse);
}

void ConfigInfo::FromBytes(const uint8_t* pb)
{
    surVersion = RyGetLE32s(pb + 0);
    surLevel = RyGetLE32s(pb + 4);
    surLanguage = RyGetLE32s(pb + 8);
    surVariant = RyGetLE32s(pb + 12);
    std::memcpy(szName, pb + 16, kNameLen);
    iInUse = RyGetLE16s(pb + 25);
}

namespace {
// The entries fill 256 * 27 = 6912 bytes, so from 8 they end at 6920, where the group model id
// starts.
constexpr int kConfigOff = 8;
constexpr int kGrpMdlIdOff = 6920;
constexpr int kGrpMdlPathOff = 6922;
constexpr int kUserNameOff = 7002;
constexpr int kHighTideOff = 7035;
constexpr int kHostCreateIdOff = 7067;
} // namespace

void StoreInfo::ToBytes(uint8_t* pb) const
{
    // Clears the bytes no field covers, such as 4 to 7 and 7071 to 7134.
    std::memset(pb, 0, kLen);
    RyPutLE32(pb + 0, surCurrentUser);
    for (int m = 0; m < kModels; ++m) aConfig[m].ToBytes(pb + kConfigOff + ConfigInfo::kLen * m);
    RyPutLE16(pb + kGrpMdlIdOff, iGrpMdlId);
    std::memcpy(pb + kGrpMdlPathOff, szGrpMdlPath, kGrpMdlPathLen);
    std::memcpy(pb + kUserNameOff, szUserName, kUserNameLen);
    const LONG aCounters[] = {lHighTide, lHighTideTime, lLastUpdt, lLastUpdtTime, lLowSur, lForkLowSur, lForkTime};
    for (int i = 0; i < 7; ++i) RyPutLE32(pb + kHighTideOff + 4 * i, aCounters[i]);
    RyPutLE32(pb + kHostCreateIdOff, dwHostCreateId);
}

void StoreInfo::FromBytes(const uint8_t* pb)
{
    surCurrentUser = RyGetLE32s(pb + 0);
    for (int m = 0; m < kModels; ++m) aConfig[m].FromBytes(pb + kConfigOff + ConfigInfo::kLen * m);
    iGrpMdlId = RyGetLE16s(pb + kGrpMdlIdOff);
    RyGetFieldText(szGrpMdlPath, kGrpMdlPathLen, pb + kGrpMdlPathOff, kGrpMdlPathLen);
    RyGetFieldText(szUserName, kUserNameLen, pb + kUserNameOff, kUserNameLen);
    // Must list the counters in the order ToBytes writes them, since only the position identifies
    // each.
    LONG* apCounters[] = {&lHighTide, &lHighTideTime, &lLastUpdt, &lLastUpdtTime, &lLowSur, &lForkLowSur, &lForkTime};
    for (int i = 0; i < 7; ++i) *apCounters[i] = RyGetLE32s(pb + kHighTideOff + 4 * i);
    dwHostCreateId = RyGetLE32(pb + kHostCreateIdOff);
}
