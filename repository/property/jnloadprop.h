// Large-property types and the 62-byte header stored before a large property's data.
// Layout: docs/model-file.md.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <cstdint>

class JnAliasTbl;

enum PropType : int16_t {
    LP_ACTIONDIAGRAM = 0,
    LP_COMMENT = 1,
    LP_DIAGRAM = 2,
    LP_NARRATIVELIKE = 3,
    LP_LABEL = 4,
    LP_NARRATIVE = 5,
    LP_PANEL = 6,
    LP_REPORT = 7,
    LP_VALUE = 8,
    LP_MESSAGE = 9,
    LP_TOPIC = 10,
    LP_SOURCECODE = 12,
    LP_PICTURE = 13,
    LP_ORIGINALNAME = 14,
    LP_EXPIRYDATE = 15,
    LP_TEXT = 16,
    LP_PAGE = 17,
};

struct LoadProp {
    static constexpr int kLen = 62;
    static constexpr int kVersionLen = 18;
    static constexpr int kFormatMarkOff = 6; // of the version text: header byte 12
    static constexpr int kCurrentVersion = 501;

    int16_t eType = 0;
    LONG surOwner = 0;
    char szVersion[kVersionLen] = {};
    int16_t iDeleted = 0;
    LONG surUser = 0;
    int16_t iModified = 0;
    int16_t iObjType = 0;
    LONG lLength = 0;
    int16_t iReserved38 = 0;
    LONG lShift = -1;
    int16_t iLive = 0;
    LONG surCreate = 0;
    LONG surChange = 0;
    LONG lModDate = 0;
    LONG lReserved58 = 0;

    PropType ePropType() const { return static_cast<PropType>(eType); }
    // The stored-format mark: set once the property was written into a local model file.
    int fStoredFormat() const { return szVersion[kFormatMarkOff] != 0; }
    void SetStoredFormat() { szVersion[kFormatMarkOff] = 1; }
    // The number after "V." in the version text; 0 when there is none.
    int iVersionNumber() const;

    void ToBytes(uint8_t* pb) const;
    void FromBytes(const uint8_t* pb);
};

// The narrative-like types: 3, 4, 5, 8, 9, 13 and 14.
bool LPIsNarrative(PropType eType);
bool LPIsNarrative(const LoadProp& header);
// The types whose data is a text body: 4, 5, 8, 9, 14 and 16.
bool LPIsTextBody(PropType eType);

// Writes "V.501" into the header's version text (the stored-format mark is kept) and returns 501.
int ReSetLPhdrVer(LoadProp& header);
// Maps the header's owner, user, shift, create and change surrogates to this model's aliases.
int fReMaskLoadProp(LoadProp& header, JnAliasTbl* pTable);
