// The file class: modes, positions, line pieces, integer and string fields, copies.
#include "platform/ryutil/jnfiledesc.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

TEST(FileDesc, ShortReadFailsAndWritesNeedAnOpenFile)
{
    TempDir dir;
    WriteFileBytes(dir.File("a"), "abc");
    JnFileDesc f;
    char buf[8];
    EXPECT_FALSE(f.fRead(buf, 1));
    EXPECT_FALSE(f.fWrite("x", 1));
    ASSERT_TRUE(f.fOpen(dir.File("a").c_str(), "rb"));
    EXPECT_TRUE(f.fRead(buf, 2));
    EXPECT_EQ(f.Where(), 2);
    EXPECT_FALSE(f.fRead(buf, 2));
    EXPECT_EQ(f.iGetLength(), 3);
    EXPECT_FALSE(JnFileDesc().fOpen(dir.File("missing").c_str(), "rb"));
}

TEST(FileDesc, AppendModeAddsAtTheEnd)
{
    TempDir dir;
    WriteFileBytes(dir.File("a"), "abc");
    JnFileDesc f;
    ASSERT_TRUE(f.fOpen(dir.File("a").c_str(), "a"));
    EXPECT_TRUE(f.fPuts("de"));
    f.Close();
    EXPECT_EQ(ReadFileBytes(dir.File("a")), "abcde");
}

TEST(FileDesc, LongLinesComeInPieces)
{
    TempDir dir;
    WriteFileBytes(dir.File("t"), "0123456789\nab\n");
    JnFileDesc f;
    ASSERT_TRUE(f.fOpen(dir.File("t").c_str(), "r"));
    char buf[5];
    std::vector<std::string> pieces;
    while (f.fGets(buf, sizeof buf)) pieces.emplace_back(buf);
    EXPECT_EQ(pieces, (std::vector<std::string>{"0123", "4567", "89\n", "ab\n"}));
}

TEST(FileDesc, IntegersAndStringsRoundTripInTheirStoredForms)
{
    TempDir dir;
    {
        JnFileDesc f;
        ASSERT_TRUE(f.fOpen(dir.File("s").c_str(), "wb"));
        EXPECT_TRUE(f.fWriteInt(-2));
        EXPECT_TRUE(f.fWriteString("Ab"));
        EXPECT_TRUE(f.fWriteBuf16("xyz"));
    }
    EXPECT_EQ(ReadFileBytes(dir.File("s")),
              std::string("\xFE\xFF\xFF\xFF\x03\x00\x00\x00" "Ab\x00" "\x03\x00xyz", 16));
    JnFileDesc f;
    ASSERT_TRUE(f.fOpen(dir.File("s").c_str(), "rb"));
    int32_t i = 0;
    std::string s1, s2;
    EXPECT_TRUE(f.fReadInt(i));
    EXPECT_TRUE(f.fReadString(s1));
    EXPECT_TRUE(f.JnReadBuf(s2));
    EXPECT_EQ(i, -2);
    EXPECT_EQ(s1, "Ab");
    EXPECT_EQ(s2, "xyz");
}

TEST(FileDesc, StringLengthBeyondTheFileIsRefused)
{
    TempDir dir;
    WriteFileBytes(dir.File("bad"), std::string("\xFF\xFF\xFF\x7F" "ab", 6));
    JnFileDesc f;
    ASSERT_TRUE(f.fOpen(dir.File("bad").c_str(), "rb"));
    std::string s;
    EXPECT_FALSE(f.fReadString(s));
}

TEST(FileDesc, CopyTakesCountBytesFromThePosition)
{
    TempDir dir;
    WriteFileBytes(dir.File("src"), "0123456789");
    JnFileDesc src, dst;
    ASSERT_TRUE(src.fOpen(dir.File("src").c_str(), "rb"));
    ASSERT_TRUE(dst.fOpen(dir.File("dst").c_str(), "wb"));
    ASSERT_TRUE(src.fSeek(3));
    EXPECT_TRUE(src.fFdCopy(dst, 4));
    EXPECT_FALSE(src.fFdCopy(dst, 10)); // runs past the end
    dst.Close();
    EXPECT_EQ(ReadFileBytes(dir.File("dst")).substr(0, 4), "3456");
}
