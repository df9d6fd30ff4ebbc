/* The part of the OLE Automation types that C programs share with the library: status
   codes, BSTR texts and their allocator, the SYSTEMTIME record of dates, and arrays in
   VARIANTs with the function that frees them. */
#ifndef TARN_OLEAUTC_H
#define TARN_OLEAUTC_H

#ifdef __cplusplus
#include <cstdint>
extern "C" {
#else
#include <stdint.h>
#include <uchar.h>
#endif

typedef int32_t HRESULT;
typedef char16_t OLECHAR;
/* A BSTR points at its first unit; its byte length (32 bits) lies before it, a 0 unit after. */
typedef OLECHAR* BSTR;

/* A date and time: month 1 to 12, day of the week 0 (Sunday) to 6. */
typedef struct SYSTEMTIME {
    uint16_t wYear;
    uint16_t wMonth;
    uint16_t wDayOfWeek;
    uint16_t wDay;
    uint16_t wHour;
    uint16_t wMinute;
    uint16_t wSecond;
    uint16_t wMilliseconds;
} SYSTEMTIME;

BSTR SysAllocString(const OLECHAR* psz);
/* Copies cch units of psz (or leaves them 0 when psz is null) and adds the 0 unit. */
BSTR SysAllocStringLen(const OLECHAR* psz, uint32_t cch);
uint32_t SysStringLen(BSTR bstr);
void SysFreeString(BSTR bstr);

/* An array of values of one plain type (integers, reals, currency, dates, booleans, error
   codes) with one to a few dimensions, each with its own lower bound. */
typedef struct SAFEARRAYBOUND {
    uint32_t cElements;
    int32_t lLbound;
} SAFEARRAYBOUND;
typedef struct SAFEARRAY {
    uint16_t cDims;
    uint16_t fFeatures;
    uint32_t cbElements;
    uint32_t cLocks;
    void* pvData;
    uint16_t vt;
    /* The bounds, first dimension first (Win32 keeps them last dimension first). */
    SAFEARRAYBOUND rgsabound[1];
} SAFEARRAY;

#ifdef __cplusplus
struct VARIANT;
#else
/* The kinds of value a C program meets: 32-bit integers, texts and arrays of them. */
#define VT_EMPTY 0
#define VT_I4 3
#define VT_BSTR 8
#define VT_ARRAY 0x2000
/* A VARIANT laid out as the library's, with the members a C program reads. */
typedef struct VARIANT {
    uint16_t vt;
    uint16_t wReserved1, wReserved2, wReserved3;
    union {
        int64_t llVal;
        int32_t lVal;
        double dblVal;
        BSTR bstrVal;
        SAFEARRAY* parray;
    };
    struct {
        uint16_t wReserved;
        uint8_t scale, sign;
        uint32_t Hi32;
        uint64_t Lo64;
    } decVal;
} VARIANT;
_Static_assert(sizeof(VARIANT) == 32, "a VARIANT as the library lays it out");
#endif
void VariantInit(VARIANT* pvar);
/* Frees a BSTR or an array, releases an interface, and leaves VT_EMPTY. */
HRESULT VariantClear(VARIANT* pvar);

#ifdef __cplusplus
}
#else
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_POINTER ((HRESULT)0x80004003)
#define E_FAIL ((HRESULT)0x80004005)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define E_INVALIDARG ((HRESULT)0x80070057)
#endif

#endif
