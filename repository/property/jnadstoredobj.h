// A stored reference to a model object inside large-property data (action diagrams,
// panel element keys): the object's type id and its model-relative surrogate, 6 bytes.
#pragma once

#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>

class JnObj;
class JnLargeProperty;

class JnADStoredObj : public JnClassCount {
public:
    static constexpr int kLen = 6;

    JnADStoredObj() = default;
    JnADStoredObj(const JnADStoredObj&) = default;
    JnADStoredObj& operator=(const JnADStoredObj&) = default;

    // Keeps the object's type id and surrogate and marks it used by the model; null clears both.
    void Store(JnObj* const pObj);
    // The stored object referred to, as seen from the property whose data holds the
    // reference: the surrogate is mapped (and shifted) in place first. Null when there is
    // no reference or the object is missing.
    JnObj* pkLoad(JnLargeProperty* const pProp);

    int fIsValid() const { return m_sur != 0; }
    int iGetID() const { return m_iTypeId; }
    LONG surGetSurrogate() const { return m_sur; }

    // The stored form: type id (16 bits) then surrogate (32 bits), little-endian.
    void ToBytes(uint8_t* pb) const;
    void FromBytes(const uint8_t* pb);

private:
    int16_t m_iTypeId = 0;
    LONG m_sur = 0;
};
