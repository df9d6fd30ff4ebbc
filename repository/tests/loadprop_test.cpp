// The large-property header: its 62-byte stored form, version text and remapping.
#include "repository/property/jnloadprop.h"
#include "repository/lclmdl/jnaliastbl.h"
#include "repository/utils/jnsurrogate.h"

#include "testsupport/testapp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

TEST(LoadProp, HeaderIs62BytesAtItsOffsets)
{
    LoadProp h;
    h.eType = LP_PANEL;
    // Numbers are stored low byte first, so this owner becomes 10 00 00 01. It starts at offset 2,
    // right behind the two-byte type, with no padding between them.
    h.surOwner = 0x01000010;
    ReSetLPhdrVer(h);
    h.SetStoredFormat();
    h.iDeleted = 1;
    h.surUser = 0x01000002;
    h.iModified = 1;
    h.iObjType = 12;
    h.lLength = 0x1234;
    h.lShift = -1;
    h.iLive = 1;
    h.surCreate = 0x01000020;
    h.surChange = 0x01000021;
    h.lModDate = 0x5F000000;
    std::array<uint8_t, 62> ab{};
    h.ToBytes(ab.data());
    // Bytes 14 to 23 are not listed and so are not compared here; the round trip below still
    // requires them to come back unchanged.
    const std::pair<int, std::vector<uint8_t>> expected[] = {
        {0, {6, 0}},
        {2, {0x10, 0, 0, 1}},
        {6, {'V', '.', '5', '0', '1', 0, 1, 0}},
        {24, {1, 0}},
        {26, {2, 0, 0, 1}},
        {30, {1, 0, 12, 0}},
        {34, {0x34, 0x12, 0, 0, 0, 0}},
        {40, {0xFF, 0xFF, 0xFF, 0xFF, 1, 0}},
        {46, {0x20, 0, 0, 1, 0x21, 0, 0, 1}},
        {54, {0, 0, 0, 0x5F, 0, 0, 0, 0}},
    };
    for (const auto& [iOff, bytes] : expected)
        for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(ab[iOff + i], bytes[i]) << "offset " << iOff + i;

    // Reading the bytes and writing them again must give the same 62 bytes, which catches a field
    // that one direction handles and the other forgets.
    LoadProp back;
    back.FromBytes(ab.data());
    std::array<uint8_t, 62> again{};
    back.ToBytes(again.data());
    EXPECT_EQ(again, ab);
    EXPECT_EQ(back.iVersionNumber(), 501);
    EXPECT_TRUE(back.fStoredFormat());
}

TEST(LoadProp, VersionNumberNeedsTheVPrefix)
{
    struct Case {
        const char* pszText;
        int iExpected;
    };
    for (Case c : {Case{"V.501", 501}, Case{"V.500", 500}, Case{"V.", 0}, Case{"501", 0}, Case{"", 0}}) {
        LoadProp h;
        // For a five-character text strncpy writes no terminator, so the byte behind it is
        // whatever the new header holds. Shorter texts are padded with zeros.
        std::strncpy(h.szVersion, c.pszText, 5);
        EXPECT_EQ(h.iVersionNumber(), c.iExpected) << c.pszText;
    }
}

TEST(LoadProp, NarrativeLikeAndTextBodyTypes)
{
    // The two groups overlap without being equal: 3 and 13 are narrative only, 16 is a text body
    // only, and 4, 5, 8, 9 and 14 are both.
    for (int t = 0; t <= 17; ++t) {
        PropType e = static_cast<PropType>(t);
        bool fNarrative = t == 3 || t == 4 || t == 5 || t == 8 || t == 9 || t == 13 || t == 14;
        bool fText = t == 4 || t == 5 || t == 8 || t == 9 || t == 14 || t == 16;
        EXPECT_EQ(LPIsNarrative(e), fNarrative) << t;
        EXPECT_EQ(LPIsTextBody(e), fText) << t;
    }
}

TEST(LoadProp, RemappingMapsItsFiveSurrogates)
{
    JnAliasTbl table(2);
    table.SetAlias(1, 3);
    LoadProp h;
    h.surOwner = SetHighByte(5, 1);
    h.surUser = SetHighByte(6, 1);
    // -1 stands for no surrogate and must stay -1, not receive the new high byte. The others go
    // from model 1 to 3 and keep their low part, 5 for the owner.
    h.lShift = -1;
    h.surCreate = SetHighByte(7, 1);
    h.surChange = SetHighByte(8, 1);
    ASSERT_EQ(fReMaskLoadProp(h, &table), 1);
    EXPECT_EQ(h.surOwner, SetHighByte(5, 3));
    EXPECT_EQ(h.surUser, SetHighByte(6, 3));
    EXPECT_EQ(h.lShift, -1);
    EXPECT_EQ(h.surChange, SetHighByte(8, 3));

    // The recorder has to exist before the call with the null table, which returns 0 and raises
    // one assertion.
    AssertRecorder asserts;
    EXPECT_EQ(fReMaskLoadProp(h, nullptr), 0);
    EXPECT_EQ(asserts.failures().size(), 1u);
}
