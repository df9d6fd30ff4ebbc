// The OLE Automation base types in their Win32 widths: status codes, GUIDs, BSTR texts,
// VARIANT values and the conversions the component manager makes of them.
#pragma once

#include "platform/oleaut/oleautc.h"
#include "platform/ryutil/rytypes.h"

#include <cstddef>
#include <string>

using SCODE = int32_t;
using LCID = DWORD;
using VARTYPE = uint16_t;
using VARIANT_BOOL = int16_t;
using DATE = double;
using INT = int32_t;
using USHORT = uint16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr HRESULT kHr(uint32_t u) { return static_cast<HRESULT>(u); }
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_UNEXPECTED = kHr(0x8000FFFF);
constexpr HRESULT E_NOTIMPL = kHr(0x80004001);
constexpr HRESULT E_NOINTERFACE = kHr(0x80004002);
constexpr HRESULT E_POINTER = kHr(0x80004003);
constexpr HRESULT E_ABORT = kHr(0x80004004);
constexpr HRESULT E_FAIL = kHr(0x80004005);
constexpr HRESULT E_ACCESSDENIED = kHr(0x80070005);
constexpr HRESULT E_HANDLE = kHr(0x80070006);
constexpr HRESULT E_OUTOFMEMORY = kHr(0x8007000E);
constexpr HRESULT E_INVALIDARG = kHr(0x80070057);
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = kHr(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = kHr(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = kHr(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = kHr(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = kHr(0x80020006);
constexpr HRESULT DISP_E_NONAMEDARGS = kHr(0x80020007);
constexpr HRESULT DISP_E_BADVARTYPE = kHr(0x80020008);
constexpr HRESULT DISP_E_EXCEPTION = kHr(0x80020009);
constexpr HRESULT DISP_E_OVERFLOW = kHr(0x8002000A);
constexpr HRESULT DISP_E_BADINDEX = kHr(0x8002000B);
constexpr HRESULT DISP_E_UNKNOWNLCID = kHr(0x8002000C);
constexpr HRESULT DISP_E_ARRAYISLOCKED = kHr(0x8002000D);
constexpr HRESULT DISP_E_BADPARAMCOUNT = kHr(0x8002000E);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = kHr(0x8002000F);
constexpr HRESULT DISP_E_BADCALLEE = kHr(0x80020010);
constexpr HRESULT DISP_E_NOTACOLLECTION = kHr(0x80020011);
constexpr HRESULT TYPE_E_BUFFERTOOSMALL = kHr(0x80028016);
constexpr HRESULT TYPE_E_INVDATAREAD = kHr(0x80028018);
constexpr HRESULT TYPE_E_UNSUPFORMAT = kHr(0x80028019);
constexpr HRESULT TYPE_E_REGISTRYACCESS = kHr(0x8002801C);
constexpr HRESULT TYPE_E_LIBNOTREGISTERED = kHr(0x8002801D);
constexpr HRESULT TYPE_E_UNDEFINEDTYPE = kHr(0x80028027);
constexpr HRESULT TYPE_E_QUALIFIEDNAMEDISALLOWED = kHr(0x80028028);
constexpr HRESULT TYPE_E_INVALIDSTATE = kHr(0x80028029);
constexpr HRESULT TYPE_E_WRONGTYPEKIND = kHr(0x8002802A);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = kHr(0x8002802B);
constexpr HRESULT TYPE_E_AMBIGUOUSNAME = kHr(0x8002802C);
constexpr HRESULT TYPE_E_NAMECONFLICT = kHr(0x8002802D);
constexpr HRESULT TYPE_E_UNKNOWNLCID = kHr(0x8002802E);
constexpr HRESULT TYPE_E_DLLFUNCTIONNOTFOUND = kHr(0x8002802F);
constexpr HRESULT TYPE_E_BADMODULEKIND = kHr(0x800288BD);
constexpr HRESULT TYPE_E_SIZETOOBIG = kHr(0x800288C5);
constexpr HRESULT TYPE_E_DUPLICATEID = kHr(0x800288C6);
constexpr HRESULT TYPE_E_TYPEMISMATCH = kHr(0x80028CA0);
constexpr HRESULT TYPE_E_OUTOFBOUNDS = kHr(0x80028CA1);
constexpr HRESULT TYPE_E_IOERROR = kHr(0x80028CA2);
constexpr HRESULT TYPE_E_CANTCREATETMPFILE = kHr(0x80028CA3);
constexpr HRESULT TYPE_E_CANTLOADLIBRARY = kHr(0x80029C4A);
constexpr HRESULT TYPE_E_INCONSISTENTPROPFUNCS = kHr(0x80029C83);
constexpr HRESULT TYPE_E_CIRCULARTYPE = kHr(0x80029C84);
constexpr HRESULT CO_E_FIRST = kHr(0x800401F0);
constexpr HRESULT CO_E_NOTINITIALIZED = kHr(0x800401F0);
constexpr HRESULT CO_E_ALREADYINITIALIZED = kHr(0x800401F1);
constexpr HRESULT CO_E_CANTDETERMINECLASS = kHr(0x800401F2);
constexpr HRESULT CO_E_CLASSSTRING = kHr(0x800401F3);
constexpr HRESULT REGDB_E_CLASSNOTREG = kHr(0x80040154);
constexpr HRESULT OLE_E_NOTRUNNING = kHr(0x80040005);
constexpr HRESULT CO_E_IIDSTRING = kHr(0x800401F4);
constexpr HRESULT CO_E_APPNOTFOUND = kHr(0x800401F5);
constexpr HRESULT CO_E_APPSINGLEUSE = kHr(0x800401F6);
constexpr HRESULT CO_E_ERRORINAPP = kHr(0x800401F7);
constexpr HRESULT CO_E_DLLNOTFOUND = kHr(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = kHr(0x800401F9);
constexpr HRESULT CO_E_WRONGOSFORAPP = kHr(0x800401FA);
constexpr HRESULT CO_E_OBJNOTREG = kHr(0x800401FB);
constexpr HRESULT CO_E_OBJISREG = kHr(0x800401FC);
constexpr HRESULT CO_E_OBJNOTCONNECTED = kHr(0x800401FD);
constexpr HRESULT CO_E_APPDIDNTREG = kHr(0x800401FE);
constexpr HRESULT CO_E_LAST = kHr(0x800401FF);

// A GUID as Win32 lays it out: Data1 32 bits, Data2 and Data3 16 bits, eight bytes.
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
bool operator==(const GUID& a, const GUID& b);
inline bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
extern const GUID GUID_NULL;

// Texts in OLE's own allocator (StringFromCLSID's result).
void* CoTaskMemAlloc(size_t cb);
void CoTaskMemFree(void* pv);

// The braced registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", hexadecimal digits in
// either case. Any other text: CO_E_CLASSSTRING and a zero GUID.
HRESULT CLSIDFromString(LPCOLESTR psz, CLSID* pclsid);
// The braced form in upper case, in a text the caller frees with CoTaskMemFree.
HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* ppsz);
HRESULT StringFromIID(REFIID riid, LPOLESTR* ppsz);

// SysAllocString, SysAllocStringLen, SysStringLen and SysFreeString: oleautc.h, for C too.

// Variant types: the low 12 bits name the value, the flags above them its form.
enum VARENUM : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_VOID = 24,
    VT_HRESULT = 25,
    VT_PTR = 26,
    VT_SAFEARRAY = 27,
    VT_CARRAY = 28,
    VT_USERDEFINED = 29,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_RECORD = 36,
    VT_FILETIME = 64,
    VT_BLOB = 65,
    VT_CLSID = 72,
    VT_VECTOR = 0x1000,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// Currency: a 64-bit integer of ten-thousandths.
struct CY {
    int64_t int64;
};
// A 96-bit integer with a sign and a power of ten to divide by (0 to 28).
struct DECIMAL {
    WORD wReserved;
    BYTE scale;
    BYTE sign; // 0x80: negative
    DWORD Hi32;
    uint64_t Lo64;
};
constexpr BYTE DECIMAL_NEG = 0x80;

class IUnknown;
class IDispatch;

// Null for a type whose values are not plain (texts, interfaces, variants) or without dimensions.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT cDims, const SAFEARRAYBOUND* rgsabound);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lLbound, ULONG cElements);
// A locked array is not destroyed (DISP_E_ARRAYISLOCKED).
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** ppsaOut);
UINT SafeArrayGetDim(SAFEARRAY* psa);
HRESULT SafeArrayGetVartype(SAFEARRAY* psa, VARTYPE* pvt);
// Bounds of a dimension counted from 1; DISP_E_BADINDEX outside.
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT nDim, LONG* plLbound);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT nDim, LONG* plUbound);
HRESULT SafeArrayLock(SAFEARRAY* psa);
HRESULT SafeArrayUnlock(SAFEARRAY* psa);
// One element by its indexes, one per dimension; DISP_E_BADINDEX outside the bounds.
HRESULT SafeArrayPutElement(SAFEARRAY* psa, const LONG* rgIndices, const void* pv);
HRESULT SafeArrayGetElement(SAFEARRAY* psa, const LONG* rgIndices, void* pv);

// A value of one of the kinds a type library holds (constants, defaults, custom data).
struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        int64_t llVal;
        uint64_t ullVal;
        int32_t lVal;
        uint32_t ulVal;
        int16_t iVal;
        uint16_t uiVal;
        int8_t cVal;
        uint8_t bVal;
        int32_t intVal;
        uint32_t uintVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
    };
    // A VT_DECIMAL keeps its value here; the Win32 layout overlays the whole variant.
    DECIMAL decVal;
};
using VARIANTARG = VARIANT;

static_assert(sizeof(VARIANT) == 32, "the layout C programs see in oleautc.h");
HRESULT VariantCopy(VARIANT* pvarDest, const VARIANT* pvarSrc);
// Only the conversion to VT_BSTR is made, with no flags (the texts are in docs/oleaut.md);
// any other target: DISP_E_TYPEMISMATCH.
HRESULT VariantChangeType(VARIANT* pvarDest, const VARIANT* pvarSrc, WORD wFlags, VARTYPE vt);

// Texts between the system's Windows-1252 and OLE's UTF-16, one unit per byte
// (RyCp1252ToUnit); a unit without a byte becomes '?'.
BSTR RyBstrFromCp1252(const char* psz, size_t cb);
BSTR RyBstrFromCp1252(const char* psz);
std::string RyCp1252FromOle(const OLECHAR* psz);
std::u16string RyOleFromCp1252(const char* psz);
