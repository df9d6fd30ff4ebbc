// The qualified id of a panel element and of element references: a 16-bit id kind, a
// 32-bit offset and a 32-bit surrogate.
#pragma once

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

class JnFileDesc;

// A long identifier: a surrogate and an offset with their stored and text forms.
class JnLongId {
public:
    JnLongId() = default;
    JnLongId(const JnLongId&) = default;
    JnLongId& operator=(const JnLongId&) = default;
    virtual ~JnLongId() = default;

    virtual LONG lGetSurrogate() const = 0;
    virtual void Set(LONG lSur, LONG lOffset) = 0;
    virtual void SetId(const JnLongId& other) = 0;
    virtual bool fEqual(const JnLongId& other) const = 0;
    virtual int fLoad(JnFileDesc& file) = 0;
    virtual int fSave(JnFileDesc& file) const = 0;
    virtual int fSaveAsText(JnFileDesc& file) const = 0;
    virtual LONG lGetOffset() const = 0;
};

class JnQualId : public JnLongId {
public:
    JnQualId() = default;
    JnQualId(int iKind, LONG lOffset, LONG lSur)
        : m_iKind(static_cast<int16_t>(iKind)), m_lOffset(lOffset), m_lSur(lSur)
    {
    }
    JnQualId(const JnQualId&) = default;
    JnQualId& operator=(const JnQualId&) = default;

    LONG lGetSurrogate() const override { return m_lSur; }
    LONG lGetValue() const { return m_lSur; }
    LONG lGetOffset() const override { return m_lOffset; }
    int iGetKind() const { return m_iKind; }
    void SetKind(int iKind) { m_iKind = static_cast<int16_t>(iKind); }
    void Set(LONG lSur, LONG lOffset) override
    {
        m_lSur = lSur;
        m_lOffset = lOffset;
    }
    // Copies surrogate and offset; the kind stays.
    void SetId(const JnLongId& other) override { Set(other.lGetSurrogate(), other.lGetOffset()); }
    void SetSurrogate(LONG lSur) { m_lSur = lSur; }
    void SetOffset(LONG lOffset) { m_lOffset = lOffset; }

    // Offsets and surrogates equal; the kind is not compared.
    bool fEqual(const JnLongId& other) const override
    {
        return m_lOffset == other.lGetOffset() && m_lSur == other.lGetSurrogate();
    }
    // Orders by surrogate, then offset, then kind; 0 when equal.
    int iCompare(const JnQualId& other) const;
    bool operator==(const JnQualId& other) const { return iCompare(other) == 0; }

    // 10 bytes: kind (16 bits), offset and surrogate (32 bits each).
    int fLoad(JnFileDesc& file) override;
    int fSave(JnFileDesc& file) const override;
    // "kind offset surrogate ", each number followed by a blank.
    int fSaveAsText(JnFileDesc& file) const override;
    // "kind,offset,surrogate".
    RyString Text() const;

private:
    int16_t m_iKind = 0;
    LONG m_lOffset = 0;
    LONG m_lSur = 0;
};
