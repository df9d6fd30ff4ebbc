// The texts of COM status codes, from the tables of rycomscode.inc.
#include "repository/cmpmgr/rycomimport.h"

#include "platform/ryguicore/rymodal.h"

#include <cstdio>
#include <iterator>

namespace {
struct ScodeName {
    uint32_t uCode;
    const char* pszName;
};
struct ScodeRange {
    uint32_t uLow;
    uint32_t uHigh;
    const char* pszText;
};

// The .inc is read twice, here with only RY_SCODE_NAME defined and below with only RY_SCODE_RANGE,
// so it has to compile with either macro missing.
constexpr ScodeName kNames[] = {
#define RY_SCODE_NAME(code, name) {code, name},
#include "repository/cmpmgr/rycomscode.inc"
#undef RY_SCODE_NAME
};
constexpr ScodeRange kRanges[] = {
#define RY_SCODE_RANGE(low, high, text) {low, high, text},
#include "repository/cmpmgr/rycomscode.inc"
#undef RY_SCODE_RANGE
};
// The position is the facility number, so a new name may only go at the end or replace the entry
// of its own number.
constexpr const char* kFacilities[] = {"FACILITY_NULL",    "FACILITY_RPC",   "FACILITY_DISPATCH",
                                       "FACILITY_STORAGE", "FACILITY_ITF",   "FACILITY_0x05",
                                       "FACILITY_0x06",    "FACILITY_WIN32", "FACILITY_WINDOWS"};

// "0x" and 8 digits, or 8 digits for zero.
char g_szCode[16];
// The longest name has 38 characters; a blank, "($", 8 digits and ")" make 50.
char g_szFull[64];
} // namespace

// A table name is a constant, but the text of an unlisted code lies in g_szCode and lasts only
// until the next unlisted code.
const char* RyCOMImport::_GetScodeString(int32_t lCode)
{
    auto uCode = static_cast<uint32_t>(lCode);
    for (const ScodeName& row : kNames)
        if (row.uCode == uCode) return row.pszName;
    std::snprintf(g_szCode, sizeof g_szCode, "%#.8x", uCode);
    return g_szCode;
}

const char* RyCOMImport::_GetScodeRangeString(int32_t lCode)
{
    // Both ends belong to the range, and the first matching row wins. The comparison is signed, so
    // error codes are negative numbers: a row must not run from a success code to an error code,
    // or nothing would fall into it.
    for (const ScodeRange& row : kRanges)
        if (static_cast<int32_t>(row.uLow) <= lCode && lCode <= static_cast<int32_t>(row.uHigh)) return row.pszText;
    return nullptr;
}

const char* RyCOMImport::_GetFacilityString(int32_t lCode)
{
    // The mask drops the severity bit and the two bits below it: 0x80070005 gives 0x8007, then 7,
    // "FACILITY_WIN32".
    uint32_t uFacility = (static_cast<uint32_t>(lCode) >> 16) & 0x1FFF;
    return uFacility < std::size(kFacilities) ? kFacilities[uFacility] : "<Unknown Facility>";
}

const char* RyCOMImport::_GetSeverityString(int32_t lCode) { return lCode < 0 ? "SEVERITY_ERROR" : "SEVERITY_SUCCESS"; }

const char* RyCOMImport::_GetFullScodeString(int32_t lCode) { return HRtoString(lCode); }

char* RyCOMImport::HRtoString(int32_t lCode)
{
    // The name may itself be the text in g_szCode; that is a separate buffer from g_szFull, so
    // snprintf never reads what it is writing.
    std::snprintf(g_szFull, sizeof g_szFull, "%s ($%08X)", _GetScodeString(lCode), static_cast<uint32_t>(lCode));
    return g_szFull;
}

void RyCOMImport::ErrorMessage(const RyString& strText, int32_t lCode)
{
    RyString strMessage = strText;
    strMessage += "\n<No system message defined> ";
    strMessage += HRtoString(lCode);
    RyGetModalService()->MessageBox(strMessage.c_str(), "", MB_OK | MB_ICONSTOP, nullptr);
}
