// The file class: modes, positions, line pieces, integer and string fields, copies.
#include "platform/ryutil/jnfiledesc.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

// Exercises JnFileDesc on small files, with a fresh TempDir for each test so that none sees
// another's files. Contents are prepared with WriteFileBytes, and what the class wrote is checked
// with ReadFileBytes or by reading it back through a second descriptor. Writers are closed or go
// out of scope before the bytes are compared, so that nothing is still waiting in a buffer.
TEST(FileDesc, ShortReadFailsAndWritesNeedAnOpenFile)
{
    TempDir dir;
    WriteFileBytes(dir.File("a"), "abc");
    JnFileDesc f;
    char buf[8];
    // No file is open yet, so both calls must report failure.
    EXPECT_FALSE(f.fRead(buf, 1));
    EXPECT_FALSE(f.fWrite("x", 1));
    ASSERT_TRUE(f.fOpen(dir.File("a").c_str(), "rb"));
    EXPECT_TRUE(f.fRead(buf, 2));
    EXPECT_EQ(f.Where(), 2);
    // One byte is left after the first two, so a request for two fails instead of passing as a
    // shorter read.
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
    // Five bytes hold four characters and the final zero: the ten digits come as 0123, 4567 and 89
    // with the newline, which ends a piece early.
    char buf[5];
    std::vector<std::string> pieces;
    while (f.fGets(buf, sizeof buf)) pieces.emplace_back(buf);
    EXPECT_EQ(pieces, (std::vector<std::string>{"0123", "4567", "89\n", "ab\n"}));
}

TEST(FileDesc, WholeLinesComeInOnePiece)
{
    TempDir dir;
    const std::string strLong(5000, 'x');
    WriteFileBytes(dir.File("t"), strLong + "\n\nlast");
    JnFileDesc f;
    // The old text shows that a failed read empties the string.
    std::string strLine = "stale";
    EXPECT_FALSE(f.fGetLine(strLine));
    EXPECT_EQ(strLine, "");
    ASSERT_TRUE(f.fOpen(dir.File("t").c_str(), "r"));
    std::vector<std::string> lines;
    while (f.fGetLine(strLine)) lines.push_back(strLine);
    // The newline stays in the line, so a blank line differs from the end of the file. A last line
    // without one is still returned.
    EXPECT_EQ(lines, (std::vector<std::string>{strLong + "\n", "\n", "last"}));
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
    // The integer takes four bytes, low byte first. fWriteString puts a four-byte length before
    // the text that counts the final zero, 3 for "Ab", and stores that zero; fWriteBuf16 puts a
    // two-byte length and no zero. That makes 4 + 7 + 5 = 16 bytes.
    EXPECT_EQ(ReadFileBytes(dir.File("s")), std::string("\xFE\xFF\xFF\xFF\x03\x00\x00\x00"
                                                        "Ab\x00"
                                                        "\x03\x00xyz",
                                                        16));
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
    // The length field reads 0x7FFFFFFF, but only two bytes follow it.
    WriteFileBytes(dir.File("bad"), std::string("\xFF\xFF\xFF\x7F"
                                                "ab",
                                                6));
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
    // Only the first four bytes are compared, because the copy that failed may have written some
    // of its bytes too.
    EXPECT_EQ(ReadFileBytes(dir.File("dst")).substr(0, 4), "3456");
}

// Every mode the callers open files with: whether a write at the start is accepted, what
// reading from the start gives afterwards, and what the file holds at the end.
TEST(FileDesc, ModesBehaveAsTheCLibraryDefinesThem)
{
    struct Case {
        const char* pszMode;
        bool fExisting;
        bool fOpens;
        bool fWrites;
        const char* pszRead; // null: reading fails
        const char* pszFinal;
    };
    // After the seek to 0, "r+b" overwrites and leaves XYc, while the append modes still write at
    // the end and leave abcXY.
    const Case cases[] = {
        {"r", true, true, false, "abc", "abc"},     {"rb", true, true, false, "abc", "abc"},
        {"rb", false, false, false, nullptr, ""},   {"r+b", false, false, false, nullptr, ""},
        {"wb", true, true, true, nullptr, "XY"},    {"wb", false, true, true, nullptr, "XY"},
        {"a", true, true, true, nullptr, "abcXY"},  {"ab", false, true, true, nullptr, "XY"},
        {"r+b", true, true, true, "XYc", "XYc"},    {"w+b", true, true, true, "XY", "XY"},
        {"a+", true, true, true, "abcXY", "abcXY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszMode) + (c.fExisting ? " on an existing file" : " on a missing file"));
        TempDir dir;
        std::string strPath = dir.File("f");
        if (c.fExisting) WriteFileBytes(strPath, "abc");
        JnFileDesc f;
        ASSERT_EQ(f.fOpen(strPath.c_str(), c.pszMode) != 0, c.fOpens);
        if (!c.fOpens) {
            // A mode that needs an existing file must not create one when it fails.
            EXPECT_FALSE(std::filesystem::exists(strPath));
            continue;
        }
        ASSERT_TRUE(f.fSeek(0));
        bool fWrote = f.fWrite("XY", 2) && f.fFlush();
        EXPECT_EQ(fWrote, c.fWrites);
        // In the C library a stream open for both needs a seek or flush between writing and
        // reading.
        ASSERT_TRUE(f.fSeek(0));
        std::string strRead(static_cast<size_t>(f.iGetLength()), '\0');
        // An empty file would make this a read of zero bytes, which must not count as a successful
        // read.
        bool fRead = f.fRead(strRead.data(), static_cast<int>(strRead.size())) && !strRead.empty();
        EXPECT_EQ(fRead, c.pszRead != nullptr);
        if (c.pszRead && fRead) {
            EXPECT_EQ(strRead, c.pszRead);
        }
        f.Close();
        EXPECT_EQ(ReadFileBytes(strPath), c.pszFinal);
    }
}
