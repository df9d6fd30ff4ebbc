// BSTR texts, VARIANT values and their conversion to text.
#include "platform/oleaut/oatypeinfo.h"
#include "platform/oleaut/oleauto.h"
#include "platform/ryutil/rycp1252.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Builds length-prefixed UTF-16 texts, manages what a VARIANT owns, and turns a VARIANT into text.
// SysAllocStringLen lays out the block, and SysStringLen and SysFreeString step back over the same
// prefix. VariantCopy and VariantClear pair up on ownership: the copy gets its own text or array,
// or one more reference to an interface, and the clear gives it back. VariantChangeType lets
// TextOf write the value as Windows-1252 text, widens that to a BSTR, and only then replaces the
// destination.
BSTR SysAllocStringLen(const OLECHAR* psz, UINT cch)
{
    // Caps the text at 1,073,741,820 units: prefix, units and final 0 then take at most
    // 2,147,483,646 bytes, and cb cannot wrap in 32 bits.
    if (cch > (0x7FFFFFFFu - sizeof(DWORD)) / sizeof(OLECHAR) - 1) return nullptr;
    auto* p = static_cast<uint8_t*>(std::malloc(sizeof(DWORD) + (static_cast<size_t>(cch) + 1) * sizeof(OLECHAR)));
    if (!p) return nullptr;
    DWORD cb = cch * static_cast<DWORD>(sizeof(OLECHAR));
    // The prefix counts bytes without the final 0 unit: a text of 3 units stores 6.
    std::memcpy(p, &cb, sizeof cb);
    auto* bstr = reinterpret_cast<BSTR>(p + sizeof(DWORD));
    if (psz)
        std::memcpy(bstr, psz, cch * sizeof(OLECHAR));
    else
        std::memset(bstr, 0, cch * sizeof(OLECHAR));
    bstr[cch] = 0;
    return bstr;
}

BSTR SysAllocString(const OLECHAR* psz)
{
    if (!psz) return nullptr;
    UINT n = 0;
    while (psz[n]) ++n;
    return SysAllocStringLen(psz, n);
}

UINT SysStringLen(BSTR bstr)
{
    if (!bstr) return 0;
    DWORD cb;
    // The length comes from the prefix, not from a scan, so 0 units inside the text are counted.
    std::memcpy(&cb, reinterpret_cast<uint8_t*>(bstr) - sizeof(DWORD), sizeof cb);
    return cb / sizeof(OLECHAR);
}

void SysFreeString(BSTR bstr)
{
    // malloc returned the address of the prefix, so free must get that one.
    if (bstr) std::free(reinterpret_cast<uint8_t*>(bstr) - sizeof(DWORD));
}

BSTR RyBstrFromCp1252(const char* psz, size_t cb)
{
    BSTR bstr = SysAllocStringLen(nullptr, static_cast<UINT>(cb));
    if (!bstr) return nullptr;
    for (size_t i = 0; i < cb; ++i) bstr[i] = RyCp1252ToUnit(static_cast<unsigned char>(psz[i]));
    return bstr;
}

BSTR RyBstrFromCp1252(const char* psz) { return psz ? RyBstrFromCp1252(psz, std::strlen(psz)) : nullptr; }

std::string RyCp1252FromOle(const OLECHAR* psz)
{
    std::string s;
    for (; psz && *psz; ++psz) {
        int b = RyUnitToCp1252(*psz);
        s += b < 0 ? '?' : static_cast<char>(b);
    }
    return s;
}

std::u16string RyOleFromCp1252(const char* psz)
{
    std::u16string s;
    for (; psz && *psz; ++psz) s += RyCp1252ToUnit(static_cast<unsigned char>(*psz));
    return s;
}

void VariantInit(VARIANT* pvar)
{
    if (!pvar) return;
    // Overwrites without freeing; a VARIANT that still owns something needs VariantClear.
    std::memset(pvar, 0, sizeof *pvar);
    pvar->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* pvar)
{
    if (!pvar) return E_INVALIDARG;
    // A VT_BYREF value refers to storage owned elsewhere, so it is forgotten, not freed.
    if (!(pvar->vt & VT_BYREF)) {
        if (pvar->vt & VT_ARRAY) {
            HRESULT hr = SafeArrayDestroy(pvar->parray);
            // A locked array stays in the VARIANT with its type, so the caller can unlock it and
            // clear again.
            if (FAILED(hr)) return hr;
        } else if (pvar->vt == VT_BSTR)
            SysFreeString(pvar->bstrVal);
        else if ((pvar->vt == VT_UNKNOWN || pvar->vt == VT_DISPATCH) && pvar->punkVal)
            pvar->punkVal->Release();
    }
    VariantInit(pvar);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* pvarDest, const VARIANT* pvarSrc)
{
    if (!pvarDest || !pvarSrc) return E_INVALIDARG;
    // Without this, clearing the destination would free the source's data before it is copied.
    if (pvarDest == pvarSrc) return S_OK;
    VariantClear(pvarDest);
    *pvarDest = *pvarSrc;
    if ((pvarSrc->vt & VT_ARRAY) && !(pvarSrc->vt & VT_BYREF)) {
        HRESULT hr = SafeArrayCopy(pvarSrc->parray, &pvarDest->parray);
        if (FAILED(hr)) {
            // The plain assignment gave the destination the source's own pointer. VariantInit
            // drops it; VariantClear here could free what the source still owns.
            VariantInit(pvarDest);
            return hr;
        }
    } else if (pvarSrc->vt == VT_BSTR && pvarSrc->bstrVal) {
        pvarDest->bstrVal = SysAllocStringLen(pvarSrc->bstrVal, SysStringLen(pvarSrc->bstrVal));
        if (!pvarDest->bstrVal) {
            VariantInit(pvarDest);
            return E_OUTOFMEMORY;
        }
    } else if ((pvarSrc->vt == VT_UNKNOWN || pvarSrc->vt == VT_DISPATCH) && pvarSrc->punkVal) {
        pvarDest->punkVal->AddRef();
    }
    return S_OK;
}

namespace {
// A double with at most iDigits significant digits, as "%G" writes it ("1.5", "1E+20").
std::string RealText(double d, int iDigits)
{
    char sz[64];
    std::snprintf(sz, sizeof sz, "%.*G", iDigits, d);
    return sz;
}

// The digits of an unsigned 96-bit integer (Hi32:Lo64) in decimal.
std::string Digits96(uint32_t hi, uint64_t lo)
{
    uint32_t part[3] = {hi, static_cast<uint32_t>(lo >> 32), static_cast<uint32_t>(lo)};
    std::string s;
    while (part[0] || part[1] || part[2]) {
        uint64_t rem = 0;
        for (uint32_t& p : part) {
            // Long division by 10, highest word first. As rem stays below 10, each quotient fits
            // 32 bits. For 4294967296 the words 0, 1, 0 leave remainder 6, the last digit, and the
            // next pass starts from 429496729.
            uint64_t cur = (rem << 32) | p;
            p = static_cast<uint32_t>(cur / 10);
            rem = cur % 10;
        }
        s.insert(s.begin(), static_cast<char>('0' + rem));
    }
    return s.empty() ? "0" : s;
}

// A scaled integer's text: the point placed scale digits from the right, trailing zeros
// of the fraction dropped.
std::string ScaledText(bool fNegative, std::string sDigits, int iScale)
{
    if (iScale > 0) {
        // Pads until one digit stands before the point: 5 with scale 4 becomes 00005, then 0.0005.
        // 10000 becomes 1.0000 and is trimmed to 1, the point keeping the trimming away from the
        // integer's own zeros.
        if (static_cast<int>(sDigits.size()) <= iScale)
            sDigits.insert(0, static_cast<size_t>(iScale) - sDigits.size() + 1, '0');
        sDigits.insert(sDigits.size() - static_cast<size_t>(iScale), 1, '.');
        while (sDigits.back() == '0') sDigits.pop_back();
        if (sDigits.back() == '.') sDigits.pop_back();
    }
    // A negative zero is written without its sign.
    if (fNegative && sDigits != "0") sDigits.insert(0, 1, '-');
    return sDigits;
}

// The civil date (proleptic Gregorian) of a count of days from 1970-01-01.
void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
    z += 719468; // days from 0000-03-01
    // Rounds down for negative z too, so doe stays within 0 to 146096, the days of one 400-year
    // cycle.
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Years here begin on 1 March, which puts the leap day last. 1970-01-01 gives era 4, doe
    // 135080, yoe 369, doy 306 and mp 10, which is 1 January; January and February then add one to
    // the year.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// OLE dates count days from 1899-12-30; before it the fraction still counts forward.
bool DateText(DATE date, std::string& s)
{
    constexpr double kMin = -657434.0;        // 0100-01-01
    constexpr double kMax = 2958465.99999999; // 9999-12-31 23:59:59
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(date >= kMin && date <= kMax)) return false;
    double whole = std::trunc(date);
    // The sign belongs to the day alone: -1.25 is day -1 plus a quarter, 12/29/1899 6:00:00 AM.
    double frac = std::fabs(date - whole);
    int64_t seconds = std::llround(frac * 86400.0);
    int64_t days = static_cast<int64_t>(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += date < 0 ? -1 : 1;
    }
    char sz[64];
    std::string sDate, sTime;
    if (days != 0) {
        int y, m, d;
        // 25569 is the day number of 1970-01-01 counted from 1899-12-30.
        CivilFromDays(days - 25569, y, m, d);
        std::snprintf(sz, sizeof sz, "%d/%d/%d", m, d, y);
        sDate = sz;
    }
    // Midnight is left out after a date, but day 0 has no date part and so always shows its time:
    // 0.0 gives "12:00:00 AM".
    if (seconds != 0 || days == 0) {
        int h = static_cast<int>(seconds / 3600), mi = static_cast<int>(seconds / 60 % 60),
            se = static_cast<int>(seconds % 60);
        std::snprintf(sz, sizeof sz, "%d:%02d:%02d %s", h % 12 == 0 ? 12 : h % 12, mi, se, h < 12 ? "AM" : "PM");
        sTime = sz;
    }
    s = sDate.empty() ? sTime : sTime.empty() ? sDate : sDate + " " + sTime;
    return true;
}

// The integer and boolean kinds share sz and leave the switch by break; the others set s
// themselves and return.
HRESULT TextOf(const VARIANT& v, std::string& s)
{
    char sz[32];
    switch (v.vt) {
    case VT_EMPTY: s.clear(); return S_OK;
    case VT_I1: std::snprintf(sz, sizeof sz, "%d", v.cVal); break;
    case VT_UI1: std::snprintf(sz, sizeof sz, "%u", v.bVal); break;
    case VT_I2: std::snprintf(sz, sizeof sz, "%d", v.iVal); break;
    case VT_UI2: std::snprintf(sz, sizeof sz, "%u", v.uiVal); break;
    case VT_I4:
    case VT_INT: std::snprintf(sz, sizeof sz, "%d", v.lVal); break;
    case VT_UI4:
    case VT_UINT: std::snprintf(sz, sizeof sz, "%u", v.ulVal); break;
    case VT_I8: std::snprintf(sz, sizeof sz, "%lld", static_cast<long long>(v.llVal)); break;
    case VT_UI8: std::snprintf(sz, sizeof sz, "%llu", static_cast<unsigned long long>(v.ullVal)); break;
    case VT_BOOL: std::snprintf(sz, sizeof sz, "%d", v.boolVal ? -1 : 0); break;
    case VT_R4:
        if (!std::isfinite(v.fltVal)) return DISP_E_OVERFLOW;
        s = RealText(v.fltVal, 7);
        return S_OK;
    case VT_R8:
        if (!std::isfinite(v.dblVal)) return DISP_E_OVERFLOW;
        s = RealText(v.dblVal, 15);
        return S_OK;
    case VT_CY: {
        bool fNeg = v.cyVal.int64 < 0;
        // Negating in unsigned arithmetic also holds for the lowest 64-bit value, whose magnitude
        // no int64_t can hold. -12345 becomes 12345 and then "-1.2345".
        uint64_t u = fNeg ? 0 - static_cast<uint64_t>(v.cyVal.int64) : static_cast<uint64_t>(v.cyVal.int64);
        s = ScaledText(fNeg, Digits96(0, u), 4);
        return S_OK;
    }
    case VT_DECIMAL:
        if (v.decVal.scale > 28) return DISP_E_OVERFLOW;
        s = ScaledText(v.decVal.sign & DECIMAL_NEG, Digits96(v.decVal.Hi32, v.decVal.Lo64), v.decVal.scale);
        return S_OK;
    case VT_DATE: return DateText(v.date, s) ? S_OK : DISP_E_OVERFLOW;
    case VT_BSTR: s = RyCp1252FromOle(v.bstrVal); return S_OK;
    default: return DISP_E_TYPEMISMATCH;
    }
    s = sz;
    return S_OK;
}
} // namespace

HRESULT VariantChangeType(VARIANT* pvarDest, const VARIANT* pvarSrc, WORD, VARTYPE vt)
{
    if (!pvarDest || !pvarSrc) return E_INVALIDARG;
    if (vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
    if (pvarSrc->vt == VT_BSTR) {
        // Copying into a local first lets source and destination be the same VARIANT, and a failed
        // copy leaves the destination as it was.
        VARIANT copy;
        VariantInit(&copy);
        HRESULT hr = VariantCopy(&copy, pvarSrc);
        if (FAILED(hr)) return hr;
        // The assignment hands the BSTR over, so the local copy must not be cleared afterwards.
        VariantClear(pvarDest);
        *pvarDest = copy;
        return S_OK;
    }
    std::string s;
    HRESULT hr = TextOf(*pvarSrc, s);
    if (FAILED(hr)) return hr;
    BSTR bstr = RyBstrFromCp1252(s.data(), s.size());
    if (!bstr) return E_OUTOFMEMORY;
    // Cleared only once the new text exists: pvarSrc may be this same VARIANT, and the failures
    // above leave it untouched.
    VariantClear(pvarDest);
    pvarDest->vt = VT_BSTR;
    pvarDest->bstrVal = bstr;
    return S_OK;
}
