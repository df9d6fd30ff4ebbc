// GUID texts: the braced form agrees with libuuid's, and other texts are refused.
#include "platform/oleaut/oleauto.h"

#include <gtest/gtest.h>
#include <uuid/uuid.h>

#include <string>

namespace {
// Checks the GUID conversions against libuuid on random values, then against fixed texts that must
// be refused. Wide turns the byte strings into the UTF-16 that CLSIDFromString takes, and
// RyCp1252FromOle brings results back for comparison. Texts returned by StringFromCLSID and
// StringFromIID go to CoTaskMemFree.
std::u16string Wide(const char* psz) { return RyOleFromCp1252(psz); }

TEST(GuidText, AgreesWithLibuuidBothWays)
{
    for (int n = 0; n < 1000; ++n) {
        uuid_t u;
        uuid_generate_random(u);
        // 36 characters and the terminating 0; libuuid writes no braces.
        char text[37];
        uuid_unparse_upper(u, text);
        std::string braced = std::string("{") + text + "}";
        // libuuid keeps the bytes in the order of the text; a GUID keeps three fields.
        GUID g;
        ASSERT_EQ(CLSIDFromString(Wide(braced.c_str()).c_str(), &g), S_OK) << braced;
        // The first byte of the text is the highest of Data1, so the fields are put together by
        // shifts, whatever the machine's byte order.
        EXPECT_EQ(g.Data1, (DWORD{u[0]} << 24) | (DWORD{u[1]} << 16) | (DWORD{u[2]} << 8) | u[3]);
        EXPECT_EQ(g.Data2, (u[4] << 8) | u[5]);
        EXPECT_EQ(g.Data3, (u[6] << 8) | u[7]);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(g.Data4[i], u[8 + i]);
        LPOLESTR psz = nullptr;
        ASSERT_EQ(StringFromCLSID(g, &psz), S_OK);
        EXPECT_EQ(RyCp1252FromOle(psz), braced);
        CoTaskMemFree(psz);
        // Lower-case digits must parse to the same GUID.
        uuid_unparse_lower(u, text);
        GUID lower;
        ASSERT_EQ(CLSIDFromString(Wide((std::string("{") + text + "}").c_str()).c_str(), &lower), S_OK);
        EXPECT_EQ(lower, g);
    }
}

TEST(GuidText, RefusesOtherTexts)
{
    // Five of these keep the full 38 characters, such as the one with a hyphen a place early, so
    // checking the length alone would not refuse them.
    const char* bad[] = {
        "",
        "00020430-0000-0000-C000-000000000046",
        "{00020430-0000-0000-C000-000000000046",
        "{00020430-0000-0000-C000-000000000046}x",
        "{00020430-0000-0000-C000-00000000004G}",
        "{00020430+0000-0000-C000-000000000046}",
        "{0002043-00000-0000-C000-000000000046}",
        "(00020430-0000-0000-C000-000000000046)",
        "{ 0020430-0000-0000-C000-000000000046}",
    };
    for (const char* psz : bad) {
        // Starts with nonzero fields, so the comparison below shows that a refusal really zeroes
        // the result.
        GUID g = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
        EXPECT_EQ(CLSIDFromString(Wide(psz).c_str(), &g), CO_E_CLASSSTRING) << psz;
        EXPECT_EQ(g, GUID_NULL) << psz;
    }
    GUID g;
    EXPECT_EQ(CLSIDFromString(nullptr, &g), CO_E_CLASSSTRING);
}

TEST(GuidText, IidTextIsTheClassText)
{
    GUID g = {0x00020400, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    LPOLESTR psz = nullptr;
    ASSERT_EQ(StringFromIID(g, &psz), S_OK);
    EXPECT_EQ(RyCp1252FromOle(psz), "{00020400-0000-0000-C000-000000000046}");
    CoTaskMemFree(psz);
}
} // namespace
