// The type texts, names and GUID texts of the COM import.
#include "repository/cmpmgr/rycomimport.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/rycp1252.h"

#include <cstdio>
#include <cstring>
#include <string>

// Supplies the static text services of the import: the names of VARTYPEs, the name behind a type
// description, valid unique model names, and GUID texts in both directions. Type names come from
// one table built on first use, while a description is followed down to its innermost element
// before the table or the referenced type is asked. Unique names are found by trying numbers
// against the objects already in the scope.
int RyCOMImport::m_iRefCount = 0;

namespace {
struct ComTypeTexts {
    const char* pszCType;
    const char* pszComType;
    const char* pszTypeSys;
};

constexpr int kTypeTexts = 32;

// The included list expands to one test per entry. A number without an entry gets empty texts, so
// the pointers are not null.
constexpr ComTypeTexts MakeTable(int vt)
{
#define RY_COM_TYPE(v, c, com, sys)                                                                                    \
    if (vt == (v)) return {c, com, sys};
#include "repository/cmpmgr/rycomtypes.inc"
#undef RY_COM_TYPE
    return {"", "", ""};
}

// The range is tested before the table is indexed, so flags have to be masked off by the caller:
// 0x4003 (VT_BYREF with VT_I4) gives empty texts, while 3 finds its entry.
const ComTypeTexts& Texts(unsigned vt)
{
    static const auto table = [] {
        struct {
            ComTypeTexts a[kTypeTexts];
        } t{};
        for (int i = 0; i < kTypeTexts; ++i) t.a[i] = MakeTable(i);
        return t;
    }();
    static const ComTypeTexts none{"", "", ""};
    return vt < kTypeTexts ? table.a[vt] : none;
}

constexpr int kMaxName = 32;

// Without a type no name counts as taken, so the first candidate is accepted.
bool fNameTaken(const std::string& strName, JnObjType* pType, JnObj* pScope)
{
    return pType && pType->FindObject(strName.c_str(), pScope, nullptr, -1, 0, 0);
}

// The base followed by the number, the base cut so that the whole fits in a name.
std::string Numbered(const std::string& strBase, long lNumber)
{
    std::string strNumber = std::to_string(lNumber);
    // For the number 12 the base keeps at most 30 characters; the test keeps the unsigned
    // difference from wrapping.
    size_t nRoom = strNumber.size() < kMaxName ? kMaxName - strNumber.size() : 0;
    return strBase.substr(0, nRoom) + strNumber;
}
} // namespace

RyString RyCOMImport::TYPEDESCtoString(ITypeInfo* pInfo, TYPEDESC* pDesc)
{
    RyString str;
    fTYPEDESCtoString(pInfo, pDesc, str);
    return str;
}

// Each pointer, safe array or C array takes one recursion, so a pointer to a safe array of BSTR
// ends at the name of BSTR. A missing description leaves the text empty and still answers 1.
int RyCOMImport::fTYPEDESCtoString(ITypeInfo* pInfo, TYPEDESC* pDesc, RyString& str)
{
    str.Empty();
    if (!pDesc) return 1;
    switch (pDesc->vt & VT_TYPEMASK) {
    case VT_PTR:
    case VT_SAFEARRAY: return pDesc->lptdesc ? fTYPEDESCtoString(pInfo, pDesc->lptdesc, str) : 1;
    case VT_CARRAY: return pDesc->lpadesc ? fTYPEDESCtoString(pInfo, &pDesc->lpadesc->tdescElem, str) : 1;
    case VT_USERDEFINED: {
        ITypeInfo* pRef = nullptr;
        if (!pInfo || FAILED(pInfo->GetRefTypeInfo(pDesc->hreftype, &pRef)) || !pRef) {
            str = "<GetRefTypeInfo failed>";
            return 0;
        }
        BSTR bstrName = nullptr;
        HRESULT hr = pRef->GetDocumentation(MEMBERID_NIL, &bstrName, nullptr, nullptr, nullptr);
        pRef->Release();
        if (FAILED(hr)) {
            str = "ITypeInfo::GetDocumentation() failed in TYPEDESCToString";
            return 0;
        }
        str = RyCp1252FromOle(bstrName);
        // The string belongs to the caller of GetDocumentation, so it is freed once its text is
        // converted.
        SysFreeString(bstrName);
        return 1;
    }
    default: str = GetCTypeString(pDesc->vt); return 1;
    }
}

RyString RyCOMImport::GetCTypeString(unsigned short vt)
{
    unsigned i = vt & VT_TYPEMASK;
    // Numbers from 32 to 72 pass this test but lie beyond the table, and so give an empty text.
    if (i > 72) return RyString("BAD VARTYPE");
    return RyString(Texts(i).pszCType);
}

RyString RyCOMImport::GetComTypeString(unsigned short vt)
{
    // Has to precede the lookup, which would give an empty text for 0xFFFF.
    if (vt == 0xFFFF) return RyString("Enum");
    return RyString(Texts(vt).pszComType);
}

RyString RyCOMImport::GetTypeSysString(unsigned short vt) { return RyString(Texts(vt).pszTypeSys); }

// The model's character set lists the forbidden characters and is searched in upper case. Without
// a set every character passes; the zero character is let through first, because strchr would find
// the set's terminator.
int RyCOMImport::RyIsValid(char c)
{
    JnMetaData* pMeta = pk_APP ? pk_APP->pkMetaData : nullptr;
    const char* pszCharSet = pMeta ? pMeta->CharSet() : nullptr;
    if (!c || !pszCharSet) return 1;
    char cUpper = static_cast<char>(RyCharUpper(static_cast<unsigned char>(c)));
    return std::strchr(pszCharSet, cUpper) ? 0 : 1;
}

RyString RyCOMImport::GetUniqueValidName(const RyString& strName, JnObjType* pType, JnObj* pScope, int& iRefCount)
{
    if (strName.IsEmpty()) {
        RyString str;
        // No lookup is made here: uniqueness rests on the counter alone, so 4 ends this name in
        // "4" and the next one in "5".
        str.Format("%s%d", pType ? pType->pszGetSimpleName() : "", iRefCount);
        ++iRefCount;
        return str;
    }
    RyString strTidy(strName);
    strTidy.TrimSpaces();
    std::string str = strTidy.str();
    // A dot would make the name a qualified one.
    for (char& c : str)
        if (!RyIsValid(c) || c == '.') c = '_';
    if (str.size() <= kMaxName) {
        if (!fNameTaken(str, pType, pScope)) return RyString(str);
        // A taken "Foo" becomes "Foo1", then "Foo2"; a name of full 32 characters gives up its
        // last one for the digit.
        for (long l = 1;; ++l) {
            std::string strTry = Numbered(str, l);
            if (!fNameTaken(strTry, pType, pScope)) return RyString(strTry);
        }
    }
    // A longer name keeps 29 characters and starts from the sum of the next three codes, so names
    // that differ only there tend to part: "ABC" gives 65 + 66 + 67 = 198. Codes above 127 count
    // as negative.
    long n = static_cast<signed char>(str[29]) + static_cast<signed char>(str[30]) + static_cast<signed char>(str[31]);
    std::string strBase = str.substr(0, 29);
    for (long l = n;; ++l) {
        std::string strTry = Numbered(strBase, l);
        if (!fNameTaken(strTry, pType, pScope)) return RyString(strTry);
    }
}

// The format has to take an unsigned long and then ten integers, in this order; the result is cut
// at 255 characters.
RyString RyCOMImport::FormatGUIDAsString(GUID guid, const RyString& strFormat)
{
    char sz[256];
    std::snprintf(sz, sizeof sz, strFormat.c_str(), static_cast<unsigned long>(guid.Data1), guid.Data2, guid.Data3,
                  guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                  guid.Data4[6], guid.Data4[7]);
    return RyString(sz);
}

int32_t RyCOMImport::FormatRyNameAsGUID(const char* pszName, GUID& guid)
{
    guid = GUID_NULL;
    RyString strName(pszName);
    // Cuts the 32 digits into groups of 8, 4, 4, 4 and 12 and adds the braces and hyphens that
    // CLSIDFromString expects.
    RyString strBraced = RyString("{") + strName.Mid(0, 8) + "-" + strName.Mid(8, 4) + "-" + strName.Mid(12, 4) + "-" +
                         strName.Mid(16, 4) + "-" + strName.Mid(20) + "}";
    std::u16string strOle = RyOleFromCp1252(strBraced);
    CLSIDFromString(strOle.c_str(), &guid);
    return 0;
}
