// Texts that name model objects in their running text, in three forms: stored (by type and
// surrogate), embedded (by type and name in angle brackets, as typed) and display (the
// objects' display names). Texts are Windows-1252; byte 8 marks a reference.
#pragma once

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

class JnLargeProperty;
class JnObj;
class JnObjType;
class JnPnlObj;
template <class T> class JnContainer;

// One reference.
struct JnObjFullName {
    RyString strType;  // the type as written: its 3-letter id or its name
    RyString strModel; // the library model's name; empty for the local model's own
    char szName[256] = {};
    LONG sur = 0;
    // Null when the type is unknown.
    JnObjType* pType = nullptr;
};

class JnEmbedObjStr {
public:
    static constexpr int kMaxRefs = 10;
    static constexpr int kMaxText = 254; // characters of the internal text
    static constexpr int kMaxForm = 255; // characters of an external form
    static constexpr char kRefMark = 8;

    JnEmbedObjStr() { Init(); }
    explicit JnEmbedObjStr(const char* pszEmbedded);
    JnEmbedObjStr(const JnEmbedObjStr&) = delete;
    JnEmbedObjStr& operator=(const JnEmbedObjStr&) = delete;
    ~JnEmbedObjStr() { Flush(); }

    void SetWithEmbedded(const char* pszText);
    // The large property the text was read from maps its surrogates; fRemap maps positive
    // ones through its alias table.
    void SetWithStored(const char* pszText, JnLargeProperty* pProp, int fRemap);

    // The forms into buffers of 256 bytes, or as texts.
    void GetStored(char* pszBuf) const;
    void GetEmbedded(char* pszBuf) const;
    void GetDisplay(char* pszBuf) const;
    RyString GetStored() const;
    RyString GetEmbedded() const;
    RyString GetDisplay() const;

    // Appends the objects of the references that are found, in order.
    void FetchReferencedObjects(JnContainer<JnObj>& objects) const;
    // Each found reference takes the object that pTo means by it.
    void MapObjectReference(JnPnlObj* pFrom, JnPnlObj* pTo, JnObj* pVariable);

    int iGetRefCount() const;
    const JnObjFullName* pkGetRef(int i) const { return i >= 0 && i < kMaxRefs ? m_apRefs[i] : nullptr; }
    // The internal text: references as byte 8.
    const char* pszGetIntern() const { return m_szText; }

private:
    enum Form { FORM_STORED, FORM_EMBEDDED, FORM_DISPLAY };

    void Init();
    void Flush();
    void Stored2Intern(const char* pszText, JnLargeProperty* pProp, int fRemap);
    int fEmbedded2Intern(const char* pszText);
    RyString Intern2Extern(Form eForm) const;
    // Reads one stored reference after its first mark; the characters used, 0 when it is
    // malformed.
    int iParseStoredReference(const char* psz, JnObjFullName& ref, JnLargeProperty* pProp, int fRemap) const;
    int iParseEmbeddedReference(const char* psz, JnObjFullName& ref) const;
    // Appends the internal character or reference; false when the text is full.
    bool fAppend(char c);

    JnObjFullName* m_apRefs[kMaxRefs];
    char m_szText[256];
    int m_iLength = 0;
};

// "<TYP:model/name>" for a library object, "<TYP:name>" otherwise; empty without an object.
void GetObjEmbeddedRef(JnObj* pObj, RyString& strOut);
// An object written as type, ":", an optional model name and "/", and its name.
JnObj* pobjParseObjectReference(const char* pszText);
// The name shown for a stored object: a label's text, else its name object's name; null
// for a null or unstored object.
const char* pszGetObjDisplayName(JnObj* pObj, RyString& strOut);
// The first type whose 3-letter id or name is the text, ignoring case.
JnObjType* pkFindObjTypeByName(const char* pszName);
// A negative surrogate plus the large property's shift.
LONG lShiftSurrogate(LONG sur, JnLargeProperty* pProp);
