// The archive base: dispatch by the file's direction and the byte forms of its fields.
#include "platform/ryutil/ryarchive.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// A record of every field kind, stored and loaded by one routine.
struct Sample : RyArchive {
    int8_t c = 0;
    uint8_t b = 0;
    int16_t s = 0;
    uint16_t w = 0;
    int32_t l = 0;
    uint32_t dw = 0;
    RyString str;
    char raw[3] = {};
    // Counted so that a test can tell which of the two overrides the base's Serialize(pFile)
    // called.
    int iStores = 0;
    int iLoads = 0;

    // Storing and loading share this one list, so the field order cannot differ between them. The
    // chain stops at the first field that fails and then returns 0, leaving the later fields
    // untouched.
    int Fields(JnFileDesc* pFile)
    {
        return Serialize(pFile, c) && Serialize(pFile, b) && Serialize(pFile, s) && Serialize(pFile, w) &&
               Serialize(pFile, l) && Serialize(pFile, dw) && Serialize(pFile, str) && Serialize(pFile, raw, 3);
    }
    int Store(JnFileDesc* const pFile) override
    {
        ++iStores;
        return Fields(pFile);
    }
    int Load(JnFileDesc* const pFile) override
    {
        ++iLoads;
        return Fields(pFile);
    }
};
} // namespace

TEST(Archive, RecordRoundTripsInLittleEndianForm)
{
    TempDir dir;
    Sample out;
    out.c = -2;
    out.b = 0xAB;
    out.s = -300;
    out.w = 0xBEEF;
    out.l = -70000;
    out.dw = 0xDEADBEEF;
    out.str = "Ab";
    // The zero in the middle shows that raw bytes are copied by count and not as text; the
    // literal's own terminator is left out.
    std::memcpy(out.raw, "x\0y", 3);
    {
        // The descriptor ends with this block, before the file's bytes are read back.
        JnFileDesc f;
        ASSERT_TRUE(f.fOpen(dir.File("a").c_str(), "wb"));
        f.SetStoring(1);
        ASSERT_TRUE(out.Serialize(&f));
    }
    EXPECT_EQ(out.iStores, 1);
    EXPECT_EQ(out.iLoads, 0);
    // The low byte comes first: -300 is 0xFED4 and gives D4 FE, -70000 is 0xFFFEEE90 and gives 90
    // EE FE FF. The string's length is 3 because it counts the terminator stored after "Ab". The
    // sizes are 1+1+2+2+4+4, then 4+3 for the string and 3 raw bytes, 24 in all; the count is
    // passed explicitly because the text contains zeros.
    EXPECT_EQ(ReadFileBytes(dir.File("a")), std::string("\xFE"
                                                        "\xAB"
                                                        "\xD4\xFE"
                                                        "\xEF\xBE"
                                                        "\x90\xEE\xFE\xFF"
                                                        "\xEF\xBE\xAD\xDE"
                                                        "\x03\x00\x00\x00"
                                                        "Ab\x00"
                                                        "x\x00y",
                                                        24));
    Sample in;
    JnFileDesc f;
    ASSERT_TRUE(f.fOpen(dir.File("a").c_str(), "rb"));
    f.SetStoring(0);
    ASSERT_TRUE(in.Serialize(&f));
    EXPECT_EQ(in.iLoads, 1);
    EXPECT_EQ(in.c, -2);
    EXPECT_EQ(in.b, 0xAB);
    EXPECT_EQ(in.s, -300);
    EXPECT_EQ(in.w, 0xBEEF);
    EXPECT_EQ(in.l, -70000);
    EXPECT_EQ(in.dw, 0xDEADBEEFu);
    EXPECT_EQ(in.str, "Ab");
    EXPECT_EQ(std::memcmp(in.raw, "x\0y", 3), 0);
}

TEST(Archive, ShortReadsFailAndLeaveTheValue)
{
    TempDir dir;
    // Three bytes are one short of an int32_t, and equally short of the four-byte length in front
    // of a string, so both reads below fail and must keep the old value.
    WriteFileBytes(dir.File("short"), std::string("\x01\x02\x03", 3));
    JnFileDesc f;
    ASSERT_TRUE(f.fOpen(dir.File("short").c_str(), "rb"));
    int32_t l = 77;
    EXPECT_FALSE(RyArchive::Serialize(&f, l));
    EXPECT_EQ(l, 77);
    // Back to the start, so that the string read does not depend on where the failed read left the
    // position.
    ASSERT_TRUE(f.fSeek(0));
    RyString str("kept");
    EXPECT_FALSE(RyArchive::Serialize(&f, str)); // a length beyond the file
    EXPECT_EQ(str, "kept");
}

TEST(Archive, NullFileAndTheBasesOwnRecord)
{
    RyArchive base;
    int16_t s = 1;
    // Both forms refuse a null file: the member that dispatches the record and the static one for
    // a single field.
    EXPECT_FALSE(base.Serialize(nullptr));
    EXPECT_FALSE(RyArchive::Serialize(nullptr, s));
    // The base writes nothing and reads nothing.
    TempDir dir;
    JnFileDesc f;
    ASSERT_TRUE(f.fOpen(dir.File("b").c_str(), "w+b"));
    // Storing through the base succeeds, yet the file's length stays 0.
    f.SetStoring(1);
    EXPECT_TRUE(base.Serialize(&f));
    EXPECT_EQ(f.iGetLength(), 0);
}
