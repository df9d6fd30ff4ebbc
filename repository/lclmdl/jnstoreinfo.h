// The local model's store information (7135 bytes in the model file header) and its
// 27-byte configuration entry of each of the 256 model ids. Layout: docs/model-file.md.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <cstdint>

struct ConfigInfo {
    static constexpr int kLen = 27;
    static constexpr int kNameLen = 9; // eight characters and a terminator

    LONG surVersion = -1;
    LONG surLevel = -1;
    LONG surLanguage = -1;
    LONG surVariant = -1;
    char szName[kNameLen] = {};
    int16_t iInUse = 0;

    void ToBytes(uint8_t* pb) const;
    void FromBytes(const uint8_t* pb);
};

struct StoreInfo {
    static constexpr int kLen = 7135;
    static constexpr int kModels = 256;
    static constexpr int kGrpMdlPathLen = 80;
    static constexpr int kUserNameLen = 33;

    LONG surCurrentUser = -1;
    ConfigInfo aConfig[kModels];
    int16_t iGrpMdlId = 0;
    char szGrpMdlPath[kGrpMdlPathLen] = {};
    char szUserName[kUserNameLen] = {};
    LONG lHighTide = 0;          // highest change number in the group model's log at the last create or load
    LONG lHighTideTime = 0;      // its change time
    LONG lLastUpdt = 0;          // change number of the last update into the group model
    LONG lLastUpdtTime = 0;      // its change time
    LONG lLowSur = 0;            // the surrogate counter at the last save
    LONG lForkLowSur = 0;        // the counter at the last save that started a fork
    LONG lForkTime = 0;          // seconds since 1970 of that save
    uint32_t dwHostCreateId = 0; // identity stamp of the group model the local model was made from

    void ToBytes(uint8_t* pb) const;
    void FromBytes(const uint8_t* pb);
};
