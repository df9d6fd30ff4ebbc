// Property values: one class per value type, with their text form (what a user reads and
// types), their raw form and their stored form. The base holds a 32-bit integer.
#pragma once

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <string>
#include <utility>
#include <vector>

class JnFileDesc;
class JnLargeProperty;

using PropValueType = int;

// Value types that have a class here.
enum : int {
    PVT_TEXT = 6,
    PVT_BLOB = 24,
    PVT_LARGETEXT = 25,
};

// How a value is copied out: its raw form, or its text form.
enum PropValueVersion : int {
    PVV_RAW = 0,
    PVV_TEXT = 1,
};

// The longest file name a blob carries, without its zero byte.
inline constexpr int kBlobNameMax = 259;

// Text buffers handed to the text-form operations hold iGetTextLength() + 1 bytes.
class JnStoreValue {
public:
    explicit JnStoreValue(PropValueType eType) : m_eType(eType) {}
    JnStoreValue(const JnStoreValue&) = delete;
    JnStoreValue& operator=(const JnStoreValue&) = delete;
    virtual ~JnStoreValue();

    virtual int fIsCoordinate() const;
    // A new empty value of the same class and type.
    virtual JnStoreValue* CreateSvInstance() const;
    virtual int fSetFromValue(const JnStoreValue& other);
    virtual void SetValue(LONG lValue) { m_lValue = lValue; }
    virtual LONG lGetValue() const { return m_lValue; }
    virtual void* pvGetValue() { return &m_lValue; }
    virtual int fCopyValue(void* pBuf) const;
    virtual int fCopyStringValue(char* pszBuf) const;
    virtual int fSetValue(const char* pszText);
    virtual int fGetValue(char* pszBuf) const { return fCopyStringValue(pszBuf); }
    virtual int fLoad(JnFileDesc& file, JnLargeProperty* pProp);
    virtual int fSave(JnFileDesc& file);
    virtual int fSaveAsText(JnFileDesc& file);
    // The length of the text form; -1 when there is none.
    virtual int iGetTextLength() const;

    PropValueType eGetType() const { return m_eType; }

protected:
    // The text form, or false when the value has none.
    virtual bool fTextForm(RyString& strText) const;

    PropValueType m_eType;
    LONG m_lValue = 0;
};

// The base of a value class that holds its value of type T in place of the base's integer:
// it has no integer form, its raw form is the held value, and it takes the value of another
// value of its class Self (or of a class derived from it).
template <class Self, class T> class JnSvHeld : public JnStoreValue {
public:
    using JnStoreValue::JnStoreValue;
    JnSvHeld(PropValueType eType, T value) : JnStoreValue(eType), m_value(std::move(value)) {}

    int fSetFromValue(const JnStoreValue& other) override
    {
        const auto* p = dynamic_cast<const Self*>(&other);
        if (!p) return 0;
        m_value = p->m_value;
        return 1;
    }
    void SetValue(LONG) override {}
    LONG lGetValue() const override { return 0; }
    void* pvGetValue() override { return &m_value; }
    int fCopyValue(void* pBuf) const override
    {
        if (!pBuf) return 0;
        *static_cast<T*>(pBuf) = m_value;
        return 1;
    }

protected:
    T m_value{};
};

// A text, stored with a 16-bit length that counts its zero byte.
class JnSvText : public JnStoreValue {
public:
    explicit JnSvText(PropValueType eType = PVT_TEXT) : JnStoreValue(eType) {}

    JnStoreValue* CreateSvInstance() const override;
    int fSetFromValue(const JnStoreValue& other) override;
    void SetValue(LONG) override {}
    LONG lGetValue() const override { return 0; }
    void* pvGetValue() override { return &m_strText; }
    int fCopyValue(void* pBuf) const override;
    int fSetValue(const char* pszText) override;
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    int fSave(JnFileDesc& file) override;
    int iGetTextLength() const override { return m_strText.GetLength(); }

    const RyString& GetText() const { return m_strText; }

protected:
    bool fTextForm(RyString& strText) const override;
    // The widest length field: 2 bytes here, 4 for large text.
    virtual int iLengthWidth() const { return 2; }

    RyString m_strText;
};

// A text, stored with a 32-bit length.
class JnSvLargeText : public JnSvText {
public:
    JnSvLargeText() : JnSvText(PVT_LARGETEXT) {}
    JnStoreValue* CreateSvInstance() const override;

protected:
    int iLengthWidth() const override { return 4; }
};

// A file name whose file content travels with the value; the content lies in the
// temporary file that RyGetGuidTempFileName gives for the name. Content read from a stored
// value is also kept in the value and written back as it was read; a file is only made for a
// name that is a braced GUID or made of letters and digits, any other name keeps its bytes in
// the value alone.
class JnSvBlob : public JnStoreValue {
public:
    JnSvBlob() : JnStoreValue(PVT_BLOB) {}

    JnStoreValue* CreateSvInstance() const override;
    int fSetFromValue(const JnStoreValue& other) override;
    void SetValue(LONG) override {}
    LONG lGetValue() const override { return 0; }
    void* pvGetValue() override { return &m_strName; }
    int fCopyValue(void* pBuf) const override;
    // Refuses a name longer than kBlobNameMax. Another name drops the kept content.
    int fSetValue(const char* pszText) override;
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    // The kept content when the value has one, else the temporary file's.
    int fSave(JnFileDesc& file) override;
    int iGetTextLength() const override { return m_strName.GetLength(); }
    // Whether the value holds the content it was read with, and that content.
    bool fHasContent() const { return m_fHasContent; }
    const std::string& rkGetContent() const { return m_content; }
    // A name whose content lies in a temporary file: a braced GUID, or letters and digits.
    static bool fNamesFile(const char* pszName);

protected:
    bool fTextForm(RyString& strText) const override;

private:
    RyString m_strName;
    std::string m_content;
    bool m_fHasContent = false;
};

struct JnEnumEntry;
using JnEnumList = std::vector<JnEnumEntry>;

// A new empty value of the type's class; null for types 1, 2, 8, 14 and above 25.
// Enumerated values and key codes keep the definition's list by reference.
JnStoreValue* pkCreateStoreValue(PropValueType eType, const JnEnumList* pList = nullptr);
