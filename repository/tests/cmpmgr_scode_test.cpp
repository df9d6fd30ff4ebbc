// The texts of COM status codes: names, ranges, facilities, severities, the combined text and
// the error box.
#include "repository/cmpmgr/rycomimport.h"

#include "platform/ryguicore/rymodal.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Checks the texts that RyCOMImport gives for COM status codes against a table of expected
// strings. Every row becomes one run of the parameterized test, which feeds its code to the name,
// full text, range, facility and severity functions. Two further tests cover what the table cannot
// show: the returned text lives in a buffer that the next call reuses, and the error box goes
// through a replaceable modal service, where a recording one catches its text and flags.
struct ScodeCase {
    uint32_t uCode;
    const char* pszName;
    // The name, then the code in parentheses as eight upper-case hex digits. A code without a name
    // shows its number in lower case in front, so 0x8004011F gives both 0x8004011f and $8004011F.
    const char* pszFull;
    const char* pszRange; // null: none
    // Taken from bits 16 to 28 of the code: 0x80070005 shifted right by 16 and masked with 0x1FFF
    // gives 7, which is FACILITY_WIN32.
    const char* pszFacility;
    const char* pszSeverity;
};

const ScodeCase kCases[] = {
    {0x00000000, "S_OK", "S_OK ($00000000)", nullptr, "FACILITY_NULL", "SEVERITY_SUCCESS"},
    {0x80004005, "E_FAIL", "E_FAIL ($80004005)", nullptr, "FACILITY_NULL", "SEVERITY_ERROR"},
    {0x80070002, "0x80070002", "0x80070002 ($80070002)", nullptr, "FACILITY_WIN32", "SEVERITY_ERROR"},
    {0x80070005, "E_ACCESSDENIED", "E_ACCESSDENIED ($80070005)", nullptr, "FACILITY_WIN32", "SEVERITY_ERROR"},
    // The bound of a range is itself a named code.
    {0x0004018F, "OLEOBJ_S_LAST", "OLEOBJ_S_LAST ($0004018F)", "OLEOBJ_S_FIRST...OLEOBJ_S_LAST", "FACILITY_ITF",
     "SEVERITY_SUCCESS"},
    {0x80040115, "0x80040115", "0x80040115 ($80040115)", "CLASSFACTORY_E_FIRST...CLASSFACTORY_E_LAST", "FACILITY_ITF",
     "SEVERITY_ERROR"},
    // Both bounds count; the S range of a family follows its E range.
    {0x80040110, "CLASS_E_NOAGGREGATION", "CLASS_E_NOAGGREGATION ($80040110)",
     "CLASSFACTORY_E_FIRST...CLASSFACTORY_E_LAST", "FACILITY_ITF", "SEVERITY_ERROR"},
    {0x8004011F, "0x8004011f", "0x8004011f ($8004011F)", "CLASSFACTORY_E_FIRST...CLASSFACTORY_E_LAST", "FACILITY_ITF",
     "SEVERITY_ERROR"},
    {0x00040120, "0x00040120", "0x00040120 ($00040120)", "MARSHAL_S_FIRST...MARSHAL_S_LAST", "FACILITY_ITF",
     "SEVERITY_SUCCESS"},
    {0x80080004, "CO_E_BAD_PATH", "CO_E_BAD_PATH ($80080004)", nullptr, "FACILITY_WINDOWS", "SEVERITY_ERROR"},
    {0x00030200, "STG_S_CONVERTED", "STG_S_CONVERTED ($00030200)", nullptr, "FACILITY_STORAGE", "SEVERITY_SUCCESS"},
    {0x800401E7, "MK_E_INTERMEDIATEINTERFACENOTSUPPORTED", "MK_E_INTERMEDIATEINTERFACENOTSUPPORTED ($800401E7)",
     "MK_E_FIRST...MK_E_LAST", "FACILITY_ITF", "SEVERITY_ERROR"},
    {0x8002802B, "TYPE_E_ELEMENTNOTFOUND", "TYPE_E_ELEMENTNOTFOUND ($8002802B)", nullptr, "FACILITY_DISPATCH",
     "SEVERITY_ERROR"},
    {0x80010001, "RPC_E_CALL_REJECTED", "RPC_E_CALL_REJECTED ($80010001)", nullptr, "FACILITY_RPC", "SEVERITY_ERROR"},
    {0x800A0001, "0x800a0001", "0x800a0001 ($800A0001)", nullptr, "<Unknown Facility>", "SEVERITY_ERROR"},
    {0x00050000, "0x00050000", "0x00050000 ($00050000)", nullptr, "FACILITY_0x05", "SEVERITY_SUCCESS"},
    // Facility bits above 28 are not part of the facility.
    {0xE0070000, "0xe0070000", "0xe0070000 ($E0070000)", nullptr, "FACILITY_WIN32", "SEVERITY_ERROR"},
};

class ScodeTexts : public testing::TestWithParam<ScodeCase> {};

class RecordingModal : public RyModalService {
public:
    int MessageBox(const char* pszText, const char*, unsigned uFlags, Window*) override
    {
        m_strText = pszText;
        m_uFlags = uFlags;
        ++m_iBoxes;
        return IDOK;
    }
    void Beep() override {}
    std::string m_strText;
    unsigned m_uFlags = 0;
    int m_iBoxes = 0;
};
} // namespace

TEST_P(ScodeTexts, NameRangeFacilitySeverityAndFullText)
{
    const ScodeCase& c = GetParam();
    // The table holds unsigned codes so that values such as 0x80004005 can be written plainly; the
    // functions take them signed, with the same 32 bits.
    auto lCode = static_cast<int32_t>(c.uCode);
    EXPECT_STREQ(RyCOMImport::_GetScodeString(lCode), c.pszName);
    EXPECT_STREQ(RyCOMImport::HRtoString(lCode), c.pszFull);
    EXPECT_STREQ(RyCOMImport::_GetFullScodeString(lCode), c.pszFull);
    if (c.pszRange)
        EXPECT_STREQ(RyCOMImport::_GetScodeRangeString(lCode), c.pszRange);
    else
        EXPECT_EQ(RyCOMImport::_GetScodeRangeString(lCode), nullptr);
    EXPECT_STREQ(RyCOMImport::_GetFacilityString(lCode), c.pszFacility);
    EXPECT_STREQ(RyCOMImport::_GetSeverityString(lCode), c.pszSeverity);
}

INSTANTIATE_TEST_SUITE_P(Codes, ScodeTexts, testing::ValuesIn(kCases));

TEST(ScodeTextsBuffers, EachCallOverwritesTheTextOfTheLast)
{
    const char* pszFirst = RyCOMImport::HRtoString(static_cast<int32_t>(0x80004005));
    // The copy is taken before the second call, which writes over the buffer pszFirst points to.
    std::string strKept = pszFirst;
    const char* pszSecond = RyCOMImport::HRtoString(static_cast<int32_t>(0x80070002));
    // EXPECT_EQ compares two char pointers as addresses, not as text.
    EXPECT_EQ(pszFirst, pszSecond);
    EXPECT_EQ(strKept, "E_FAIL ($80004005)");
    EXPECT_STREQ(pszFirst, "0x80070002 ($80070002)");
}

TEST(ScodeErrorMessage, ShowsTheTextAndTheCodeWithoutASystemMessage)
{
    RecordingModal modal;
    // The service is a local object, so the previous one goes back before modal leaves scope; a
    // later box would otherwise reach a dead object.
    RyModalService* pPrevious = RySetModalService(&modal);
    RyCOMImport::ErrorMessage(RyString("Could not import"), static_cast<int32_t>(0x80070002));
    RySetModalService(pPrevious);
    EXPECT_EQ(modal.m_iBoxes, 1);
    EXPECT_EQ(modal.m_strText, "Could not import\n<No system message defined> 0x80070002 ($80070002)");
    // The low four bits of the flags hold the button set, so icon and other bits may differ
    // without failing the check.
    EXPECT_EQ(modal.m_uFlags & 0xF, static_cast<unsigned>(MB_OK));
}
