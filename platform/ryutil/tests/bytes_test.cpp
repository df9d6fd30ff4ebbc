// Stored fields: little-endian numbers and fixed-length text fields read within their length.
#include "platform/ryutil/rybytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

TEST(Bytes, LittleEndianRoundTrip)
{
    uint8_t ab[4];
    RyPutLE32(ab, static_cast<int32_t>(-2));
    EXPECT_EQ(RyGetLE32s(ab), -2);
    EXPECT_EQ(ab[0], 0xFE);
    RyPutLE16(ab, static_cast<uint16_t>(0x1234));
    EXPECT_EQ(ab[0], 0x34);
    EXPECT_EQ(RyGetLE16(ab), 0x1234);
}

TEST(Bytes, FieldTextStaysWithinTheField)
{
    struct Case {
        std::string field; // the stored bytes
        size_t nDst;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {std::string("ABC\0XYZ", 7), 16, "ABC"},
        {std::string("ABCDEFG", 7), 16, "ABCDEFG"}, // no terminator: the whole field
        {std::string("ABCDEFG", 7), 4, "ABC"},      // cut to the buffer
        {std::string("\0BC", 3), 8, ""},
        {std::string(), 8, ""},
    };
    for (const Case& c : cases) {
        // The field sits in a heap block of exactly its size, so that a read past it is seen.
        std::vector<uint8_t> field(c.field.begin(), c.field.end());
        std::vector<char> dst(c.nDst, 'q');
        size_t n = RyGetFieldText(dst.data(), dst.size(), field.data(), field.size());
        EXPECT_EQ(n, c.expected.size()) << c.expected;
        EXPECT_EQ(std::string(dst.data()), c.expected);
        // Bytes after the terminator are left alone.
        if (n + 1 < dst.size()) {
            EXPECT_EQ(dst[n + 1], 'q');
        }
    }
}

TEST(Bytes, FieldTextInPlaceTerminatesAnUnterminatedField)
{
    char sz[6] = {'A', 'B', 'C', 'D', 'E', 'F'};
    EXPECT_EQ(RyGetFieldText(sz, sizeof sz, sz, sizeof sz), 5u);
    EXPECT_STREQ(sz, "ABCDE");
    char none[1] = {'x'};
    EXPECT_EQ(RyGetFieldText(none, 0, "abc", 3), 0u);
    EXPECT_EQ(none[0], 'x');
}
