// GUIDs and their braced registry text, and OLE's task allocator.
#include "platform/oleaut/oleauto.h"

#include <cstdlib>
#include <cstring>

// Converts GUIDs to and from braced text and supplies the allocator for that text. Parsing checks
// length and punctuation before reading hex fields at fixed offsets, in either letter case.
// Formatting writes the same layout in upper case into a CoTaskMemAlloc block, which the caller
// releases with CoTaskMemFree.
const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

bool operator==(const GUID& a, const GUID& b)
{
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

// malloc(0) may return null, which would look like a failure, so an empty request takes one byte.
void* CoTaskMemAlloc(size_t cb) { return std::malloc(cb ? cb : 1); }
void CoTaskMemFree(void* pv) { std::free(pv); }

namespace {
int HexValue(OLECHAR c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads iDigits hexadecimal digits at psz; false at any other character.
bool ReadHex(LPCOLESTR psz, int iDigits, uint32_t& u)
{
    u = 0;
    for (int i = 0; i < iDigits; ++i) {
        int v = HexValue(psz[i]);
        if (v < 0) return false;
        // Most significant digit first: "1F" gives 1, then 1 * 16 + 15 = 31. Eight digits fill u
        // exactly.
        u = (u << 4) | static_cast<uint32_t>(v);
    }
    return true;
}

// 32 digits, 4 hyphens and 2 braces; the terminator is not counted.
constexpr int kGuidTextLen = 38;
} // namespace

// Fields collect in a local, so a malformed string leaves GUID_NULL in *pclsid, never a partial
// value.
HRESULT CLSIDFromString(LPCOLESTR psz, CLSID* pclsid)
{
    if (!pclsid) return E_INVALIDARG;
    *pclsid = GUID_NULL;
    if (!psz) return CO_E_CLASSSTRING;
    // Rules out an early terminator, so the fixed-index reads below stay inside the string.
    for (int i = 0; i < kGuidTextLen; ++i)
        if (!psz[i]) return CO_E_CLASSSTRING;
    if (psz[kGuidTextLen] || psz[0] != '{' || psz[9] != '-' || psz[14] != '-' || psz[19] != '-' || psz[24] != '-' ||
        psz[37] != '}')
        return CO_E_CLASSSTRING;
    GUID g;
    uint32_t u;
    if (!ReadHex(psz + 1, 8, u)) return CO_E_CLASSSTRING;
    g.Data1 = u;
    if (!ReadHex(psz + 10, 4, u)) return CO_E_CLASSSTRING;
    g.Data2 = static_cast<WORD>(u);
    if (!ReadHex(psz + 15, 4, u)) return CO_E_CLASSSTRING;
    g.Data3 = static_cast<WORD>(u);
    // Offsets of the Data4 byte pairs; the step from 22 to 25 skips the hyphen at 24.
    static const int kBytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(psz + kBytePos[i], 2, u)) return CO_E_CLASSSTRING;
        g.Data4[i] = static_cast<BYTE>(u);
    }
    *pclsid = g;
    return S_OK;
}

HRESULT StringFromCLSID(REFCLSID rclsid, LPOLESTR* ppsz)
{
    if (!ppsz) return E_INVALIDARG;
    static const char kDigits[] = "0123456789ABCDEF";
    auto* psz = static_cast<LPOLESTR>(CoTaskMemAlloc((kGuidTextLen + 1) * sizeof(OLECHAR)));
    int n = 0;
    // Writes leading zeros too: put(0x1A, 4) appends "001A".
    auto put = [&](uint32_t u, int iDigits) {
        for (int i = iDigits - 1; i >= 0; --i) psz[n++] = static_cast<OLECHAR>(kDigits[(u >> (4 * i)) & 0xF]);
    };
    psz[n++] = '{';
    put(rclsid.Data1, 8);
    psz[n++] = '-';
    put(rclsid.Data2, 4);
    psz[n++] = '-';
    put(rclsid.Data3, 4);
    psz[n++] = '-';
    for (int i = 0; i < 8; ++i) {
        if (i == 2) psz[n++] = '-';
        put(rclsid.Data4[i], 2);
    }
    psz[n++] = '}';
    psz[n] = 0;
    *ppsz = psz;
    return S_OK;
}

HRESULT StringFromIID(REFIID riid, LPOLESTR* ppsz) { return StringFromCLSID(riid, ppsz); }
