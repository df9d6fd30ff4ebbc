// The value classes of positions, colours, fonts, references, enumerations, key codes,
// lists, terminal attributes and texts with embedded object references.
#pragma once

#include "panel/prop/jnenv.h"
#include "panel/prop/jnqualid.h"
#include "panel/prop/jnstorevalue.h"

#include "platform/ryguicore/rygdi.h"

#include <utility>
#include <vector>

class JnObj;
class JnVerb;

// The value types of the classes below.
enum : int {
    PVT_INTEGER = 0,
    PVT_POINT = 3,
    PVT_SIZE = 4,
    PVT_COLOUR = 5,
    PVT_FONT = 7,
    PVT_ELEMID = 9,
    PVT_LINK = 10,
    PVT_OBJECT = 11,
    PVT_ENUM = 12,
    PVT_RICHTEXT = 13,
    PVT_VERB = 15,
    PVT_ENV = 16,
    PVT_ELEMTYPES = 17,
    PVT_XCOORD = 18,
    PVT_YCOORD = 19,
    PVT_KEYCODE = 20,
    PVT_ARRAYINT = 21,
    PVT_NPTCTRLS = 22,
    PVT_DSPATTR = 23,
};

// Key code modifier bits.
enum : LONG {
    JN_KEY_SHIFT = 0x4000,
    JN_KEY_CTRL = 0x8000,
};

// A pair of 32-bit numbers: points and sizes.
struct JnSvPair {
    LONG a = 0;
    LONG b = 0;
};

// Points and sizes: "%d,%d", stored as two signed 16-bit numbers.
class JnSvPoint : public JnSvHeld<JnSvPoint, JnSvPair> {
public:
    explicit JnSvPoint(PropValueType eType = PVT_POINT) : JnSvHeld(eType) {}

    int fIsCoordinate() const override { return 1; }
    JnStoreValue* CreateSvInstance() const override;
    // The count of numbers read.
    int fSetValue(const char* pszText) override;
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    int fSave(JnFileDesc& file) override;

    void SetPair(LONG a, LONG b) { m_value = {a, b}; }
    const JnSvPair& GetPair() const { return m_value; }

protected:
    bool fTextForm(RyString& strText) const override;
};

class JnSvSize : public JnSvPoint {
public:
    JnSvSize() : JnSvPoint(PVT_SIZE) {}
    JnStoreValue* CreateSvInstance() const override;
};

// A colour word: red in the low byte, then green, then blue; or a system colour word.
class JnSvColour : public JnStoreValue {
public:
    JnSvColour() : JnStoreValue(PVT_COLOUR) {}
    JnStoreValue* CreateSvInstance() const override;
    int fSetValue(const char* pszText) override;

protected:
    bool fTextForm(RyString& strText) const override;
};

// A font; stored in 50 bytes.
class JnSvFont : public JnSvHeld<JnSvFont, LOGFONT> {
public:
    static constexpr int kStoredSize = 50;

    JnSvFont();
    JnStoreValue* CreateSvInstance() const override;
    int fSetValue(const char* pszText) override;
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    int fSave(JnFileDesc& file) override;

    void SetFont(const LOGFONT& font) { m_value = font; }
    const LOGFONT& GetFont() const { return m_value; }

protected:
    bool fTextForm(RyString& strText) const override;
};

// A reference to a panel element: its type and qualified id.
struct JnPElemRef {
    int iType = 0;
    JnQualId id;
};

class JnSvPElemId : public JnSvHeld<JnSvPElemId, JnPElemRef> {
public:
    JnSvPElemId() : JnSvHeld(PVT_ELEMID) {}
    JnStoreValue* CreateSvInstance() const override;
    int fSetValue(const char* pszText) override;
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    int fSave(JnFileDesc& file) override;

    void SetRef(const JnPElemRef& ref) { m_value = ref; }
    const JnPElemRef& GetRef() const { return m_value; }

protected:
    bool fTextForm(RyString& strText) const override;
};

// A list of pairs of numbers; no text form. The raw form is copied into a vector.
class JnSvLink : public JnSvHeld<JnSvLink, std::vector<std::pair<LONG, LONG>>> {
public:
    using List = std::vector<std::pair<LONG, LONG>>;

    JnSvLink() : JnSvHeld(PVT_LINK) {}
    JnStoreValue* CreateSvInstance() const override;
    int fSetValue(const char*) override { return 0; }
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    int fSave(JnFileDesc& file) override;

    void SetList(List list) { m_value = std::move(list); }
    const List& GetList() const { return m_value; }

protected:
    bool fTextForm(RyString&) const override { return false; }
};

// A reference to a model object, none when null. The raw form is the JnObj pointer.
class JnSvJnObj : public JnSvHeld<JnSvJnObj, JnObj*> {
public:
    JnSvJnObj() : JnSvHeld(PVT_OBJECT) {}
    JnStoreValue* CreateSvInstance() const override;
    void* pvGetValue() override { return m_value; }
    // Without an object: "No Object" and 0.
    int fCopyStringValue(char* pszBuf) const override;
    int fSetValue(const char* pszText) override;
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    int fSave(JnFileDesc& file) override;
    int fSaveAsText(JnFileDesc& file) override;
    int iGetTextLength() const override;

    void SetObj(JnObj* pObj) { m_value = pObj; }
    JnObj* pobjGetObj() const { return m_value; }

protected:
    bool fTextForm(RyString& strText) const override;
};

// An entry of a definition's list of enumerated values or key names.
struct JnEnumEntry {
    LONG lNumber = 0;
    const char* pszText = nullptr;
};

// A number named by the definition's list, which the value refers to and does not own.
class JnSvEnum : public JnStoreValue {
public:
    explicit JnSvEnum(const JnEnumList* pList, PropValueType eType = PVT_ENUM) : JnStoreValue(eType), m_pList(pList) {}
    JnStoreValue* CreateSvInstance() const override;
    int fSetValue(const char* pszText) override;
    const JnEnumList* pkGetList() const { return m_pList; }

protected:
    bool fTextForm(RyString& strText) const override;
    // The entry of the number, or of the text regardless of case; null when none.
    const JnEnumEntry* pkFindNumber(LONG lNumber) const;
    const JnEnumEntry* pkFindText(const char* pszText) const;

    const JnEnumList* m_pList;
};

// A key number with 0x4000 for Shift and 0x8000 for Ctrl, named by the list of key names.
class JnSvKeyCode : public JnSvEnum {
public:
    explicit JnSvKeyCode(const JnEnumList* pList) : JnSvEnum(pList, PVT_KEYCODE) {}
    JnStoreValue* CreateSvInstance() const override;
    int fSetValue(const char* pszText) override;

protected:
    bool fTextForm(RyString& strText) const override;
};

// A text with embedded object references: keeps the stored form and caches the display
// form with the model's change count it was made at.
class JnSvRichText : public JnSvText {
public:
    JnSvRichText() : JnSvText(PVT_RICHTEXT) {}
    JnStoreValue* CreateSvInstance() const override;
    int fSetFromValue(const JnStoreValue& other) override;
    // The stored form; the cache is dropped.
    void SetStored(const RyString& strStored);
    // Reads the edit form.
    int fSetValue(const char* pszText) override;
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    // The longer of the stored and the display form, so that a buffer of this length holds
    // the text form.
    int iGetTextLength() const override;

    const RyString& GetStored() const { return m_strText; }
    // The display form, rebuilt when the model changed since it was made.
    const RyString& GetDisplay() const;
    int32_t iGetCacheStamp() const { return m_iStamp; }

protected:
    bool fTextForm(RyString& strText) const override;

private:
    mutable RyString m_strDisplay;
    mutable int32_t m_iStamp = -1;
};

// A verb of the metamodel, none when null; its text is its id in hexadecimal.
class JnSvJnVerb : public JnSvHeld<JnSvJnVerb, JnVerb*> {
public:
    JnSvJnVerb() : JnSvHeld(PVT_VERB) {}
    JnStoreValue* CreateSvInstance() const override;
    void* pvGetValue() override { return m_value; }
    // Without a verb: "No Verb" and 0.
    int fCopyStringValue(char* pszBuf) const override;
    // A decimal verb id.
    int fSetValue(const char* pszText) override;
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    int fSave(JnFileDesc& file) override;
    int iGetTextLength() const override;

    void SetVerb(JnVerb* pVerb) { m_value = pVerb; }
    JnVerb* pkGetVerb() const { return m_value; }

protected:
    bool fTextForm(RyString& strText) const override;
};

// A configuration scope.
class JnSvJnEnv : public JnSvHeld<JnSvJnEnv, JnEnv> {
public:
    // Holds the current scope of the local model's own group model.
    JnSvJnEnv();
    JnStoreValue* CreateSvInstance() const override;
    // The count of numbers read.
    int fSetValue(const char* pszText) override;
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    int fSave(JnFileDesc& file) override;

    void SetEnv(const JnEnv& env) { m_value = env; }
    const JnEnv& GetEnv() const { return m_value; }

protected:
    bool fTextForm(RyString& strText) const override;
};

// A list of numbers: element types (16 bits stored) or 32-bit integers.
class JnSvCt : public JnSvHeld<JnSvCt, std::vector<LONG>> {
public:
    using List = std::vector<LONG>;

    explicit JnSvCt(PropValueType eType = PVT_ELEMTYPES) : JnSvHeld(eType) {}
    JnStoreValue* CreateSvInstance() const override;
    int fSetValue(const char* pszText) override;
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    int fSave(JnFileDesc& file) override;

    void SetList(List list) { m_value = std::move(list); }
    const List& GetList() const { return m_value; }

protected:
    bool fTextForm(RyString& strText) const override;
    virtual int iEntryWidth() const { return 2; }
};

// An array of 32-bit integers; empty is no array.
class JnSvArrayInt : public JnSvCt {
public:
    JnSvArrayInt() : JnSvCt(PVT_ARRAYINT) {}
    JnStoreValue* CreateSvInstance() const override;
    int fSetValue(const char* pszText) override;

protected:
    int iEntryWidth() const override { return 4; }
};

// Ten words of a terminal field: input controls (stored as 32-bit words) or display
// attributes (stored as signed 16-bit numbers).
class JnSvNptCtrls : public JnStoreValue {
public:
    static constexpr int kWords = 10;

    explicit JnSvNptCtrls(PropValueType eType = PVT_NPTCTRLS) : JnStoreValue(eType) {}
    JnStoreValue* CreateSvInstance() const override;
    int fSetFromValue(const JnStoreValue& other) override;
    void SetValue(LONG) override {}
    LONG lGetValue() const override { return 0; }
    void* pvGetValue() override { return m_alWords; }
    // The words of the raw form.
    int fCopyValue(void* pBuf) const override;
    int fSetValue(const char* pszText) override;
    int fLoad(JnFileDesc& file, JnLargeProperty* pProp) override;
    int fSave(JnFileDesc& file) override;

    LONG lGetWord(int i) const { return i >= 0 && i < kWords ? m_alWords[i] : 0; }
    void SetWord(int i, LONG l)
    {
        if (i >= 0 && i < kWords) m_alWords[i] = l;
    }

protected:
    bool fTextForm(RyString& strText) const override;
    // The codes and the first word they name.
    virtual const char* const* ppszCodes(int& iCount, int& iFirst) const;
    virtual int iWordWidth() const { return 4; }

    LONG m_alWords[kWords] = {};
};

class JnSvDspAttr : public JnSvNptCtrls {
public:
    JnSvDspAttr() : JnSvNptCtrls(PVT_DSPATTR) {}
    JnStoreValue* CreateSvInstance() const override;
    int fSetValue(const char* pszText) override;

protected:
    const char* const* ppszCodes(int& iCount, int& iFirst) const override;
    int iWordWidth() const override { return 2; }
};
