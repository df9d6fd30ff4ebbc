// The temporary record file: fixed-length records of a flag and two halves of row data.
#include "winbase/error/errtemp.h"

#include "platform/ryutil/rybytes.h"
#include "testsupport/tempdir.h"
#include "winbase/tests/errfixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
// Drives RyTempRecordFile through its calls and reads the file's bytes to check the layout: a
// little-endian flag of four bytes, then two halves of the record length each. The record length
// has to be set before Count, which opens the way for appending, reading and writing by index. A
// new row fills both halves; afterwards a write can change one and leave the other as it was.
class TempRecordFileTest : public testing::Test {
protected:
    TempDir tmp;
    // Declared after tmp, whose path it needs, so it is also undone before the directory is
    // removed.
    ScopedEnv env{"TMPDIR", tmp.path().c_str()};

    static std::string Row(const char* psz, int n)
    {
        // The row is filled with zeros up to n, or cut there, so a comparison covers all bytes of
        // the record half.
        std::string str(static_cast<size_t>(n), '\0');
        std::memcpy(str.data(), psz, std::min(std::strlen(psz), str.size()));
        return str;
    }
    static int32_t Flag(const std::string& strFile, int i, int iRecLen)
    {
        std::string strBytes = ReadFileBytes(strFile);
        // The flag is at the start of its record: record 1 with 20 bytes per record is read at
        // offset 20.
        return RyGetLE32s(reinterpret_cast<const uint8_t*>(strBytes.data()) + i * iRecLen);
    }
};
} // namespace

TEST_F(TempRecordFileTest, NewRecordHoldsTheRowTwiceWithFlagZero)
{
    RyTempRecordFile file;
    file.SetRecordLength(8);
    file.Count();
    EXPECT_EQ(file.iGetCount(), 0);
    ASSERT_TRUE(file.fAppend(Row("first", 8).data()));
    ASSERT_TRUE(file.fAppend(Row("second", 8).data()));
    EXPECT_EQ(file.iGetCount(), 2);
    // Each record takes 4 + 8 + 8 = 20 bytes.
    EXPECT_EQ(std::filesystem::file_size(file.pszGetFileName()), 2u * 20u);

    char szBuf[8];
    ASSERT_TRUE(file.fRead(1, szBuf, 1));
    EXPECT_EQ(std::string(szBuf, 8), Row("second", 8));
    // The last argument selects the half, and after an append both hold the same row.
    ASSERT_TRUE(file.fRead(1, szBuf, 0));
    EXPECT_EQ(std::string(szBuf, 8), Row("second", 8));
    EXPECT_EQ(Flag(file.pszGetFileName(), 1, 20), 0);
    // With two records the valid indexes are 0 and 1, so 2 fails as -1 does.
    EXPECT_FALSE(file.fRead(2, szBuf, 1));
    EXPECT_FALSE(file.fRead(-1, szBuf, 1));
}

TEST_F(TempRecordFileTest, WriteChangesOneHalfAndFlagIsSetInPlace)
{
    RyTempRecordFile file;
    file.SetRecordLength(6);
    file.Count();
    file.fAppend(Row("row0", 6).data());
    file.fAppend(Row("row1", 6).data());
    // Only half 1 of record 0 is replaced; half 0 still gives "row0", and record 1 is untouched.
    ASSERT_TRUE(file.fWrite(0, Row("edit", 6).data(), 1));
    ASSERT_TRUE(file.fSetFlag(0, 1));

    char szBuf[6];
    ASSERT_TRUE(file.fRead(0, szBuf, 1));
    EXPECT_EQ(std::string(szBuf, 6), Row("edit", 6));
    ASSERT_TRUE(file.fRead(0, szBuf, 0));
    EXPECT_EQ(std::string(szBuf, 6), Row("row0", 6));
    ASSERT_TRUE(file.fRead(1, szBuf, 1));
    EXPECT_EQ(std::string(szBuf, 6), Row("row1", 6));
    // Records are 4 + 6 + 6 = 16 bytes here. Setting the flag of record 0 must not spill into
    // record 1.
    EXPECT_EQ(Flag(file.pszGetFileName(), 0, 16), 1);
    EXPECT_EQ(Flag(file.pszGetFileName(), 1, 16), 0);
    // Writing just past the end fails and does not append, so the count stays 2.
    EXPECT_FALSE(file.fWrite(2, Row("none", 6).data(), 1));
    EXPECT_FALSE(file.fSetFlag(2, 1));
    EXPECT_EQ(file.iGetCount(), 2);
}

TEST_F(TempRecordFileTest, ClearThenCountGivesNone)
{
    RyTempRecordFile file;
    file.SetRecordLength(4);
    file.Count();
    file.fAppend(Row("a", 4).data());
    file.Clear();
    file.Count();
    EXPECT_EQ(file.iGetCount(), 0);
    EXPECT_EQ(std::filesystem::file_size(file.pszGetFileName()), 0u);
}

TEST_F(TempRecordFileTest, CountReadsAnExistingFileAndCreatesAMissingOne)
{
    std::string strFile = tmp.File("rows.dat");
    // With length 4 a record has 12 bytes. The file's 41 bytes hold three of them, and the 5 left
    // over are not counted.
    WriteFileBytes(strFile, std::string(3 * 12 + 5, 'r'));
    {
        RyTempRecordFile file(strFile.c_str());
        EXPECT_STREQ(file.pszGetFileName(), strFile.c_str());
        file.SetRecordLength(4);
        file.Count();
        EXPECT_EQ(file.iGetCount(), 3);
    }
    // A file named by the caller stays; the temporary one goes.
    EXPECT_TRUE(std::filesystem::exists(strFile));
    // One entry in the directory means that only rows.dat is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1);

    std::string strMissing = tmp.File("missing.dat");
    RyTempRecordFile file(strMissing.c_str());
    file.SetRecordLength(4);
    // Count creates the missing file and finds no records in it.
    file.Count();
    EXPECT_TRUE(std::filesystem::exists(strMissing));
    EXPECT_EQ(file.iGetCount(), 0);
}

TEST_F(TempRecordFileTest, WithoutARecordLengthEveryOperationFails)
{
    RyTempRecordFile file;
    char szBuf[4] = {};
    file.Count();
    EXPECT_EQ(file.iGetCount(), 0);
    EXPECT_FALSE(file.fAppend(szBuf));
    // A negative length is kept as 0, so the operations fail as they do when none was set.
    file.SetRecordLength(-3);
    file.Count();
    EXPECT_EQ(file.iGetRecordLength(), 0);
    EXPECT_FALSE(file.fAppend(szBuf));
    EXPECT_FALSE(file.fRead(0, szBuf, 1));
}

TEST_F(TempRecordFileTest, TemporaryFileIsMadeInTempAndDeleted)
{
    std::string strName;
    {
        RyTempRecordFile file;
        strName = file.pszGetTempName();
        // The name has to begin with the TMPDIR directory followed by "/jn", which is three
        // characters more than the path.
        EXPECT_EQ(strName.compare(0, tmp.path().size() + 3, tmp.path() + "/jn"), 0) << strName;
        EXPECT_EQ(strName.substr(strName.size() - 4), ".tmp");
        EXPECT_TRUE(std::filesystem::exists(strName));
    }
    // The file exists as long as its object does, and the destructor deletes it.
    EXPECT_FALSE(std::filesystem::exists(strName));
}
