// The qualified id of a panel element and of element references: a 16-bit id kind, a
// 32-bit offset and a 32-bit surrogate.
#pragma once

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

class JnFileDesc;

class JnQualId {
public:
    JnQualId() = default;
    JnQualId(int iKind, LONG lOffset, LONG lSur)
        : m_iKind(static_cast<int16_t>(iKind)), m_lOffset(lOffset), m_lSur(lSur)
    {
    }

    LONG lGetValue() const { return m_lSur; }
    LONG lGetOffset() const { return m_lOffset; }
    int iGetKind() const { return m_iKind; }
    void SetKind(int iKind) { m_iKind = static_cast<int16_t>(iKind); }
    void Set(LONG lSur, LONG lOffset)
    {
        m_lSur = lSur;
        m_lOffset = lOffset;
    }
    void SetSurrogate(LONG lSur) { m_lSur = lSur; }

    // Orders by surrogate, then offset, then kind; 0 when equal.
    int iCompare(const JnQualId& other) const;
    bool operator==(const JnQualId& other) const { return iCompare(other) == 0; }

    // Kind (16 bits), offset and surrogate (32 bits each).
    int fLoad(JnFileDesc& file);
    int fSave(JnFileDesc& file) const;
    // "kind,offset,surrogate".
    RyString Text() const;

private:
    int16_t m_iKind = 0;
    LONG m_lOffset = 0;
    LONG m_lSur = 0;
};
