// Surrogates, alias tables, separated fields and object lock records.
#include "repository/lclmdl/jnaliastbl.h"
#include "repository/utils/jnobjlock.h"
#include "repository/utils/jnsurrogate.h"

#include "platform/ryutil/jnfiledesc.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "resources/ids/repository.h"

#include <gtest/gtest.h>

TEST(Surrogate, HighByteIsSignedAndReplaceable)
{
    EXPECT_EQ(GetHighByte(0x05000007), 5);
    // All bits of -1 are set, so the high byte is 0xFF and reads as -1, not 255.
    EXPECT_EQ(GetHighByte(-1), -1);
    EXPECT_EQ(SetHighByte(7, 5), 0x05000007);
    EXPECT_EQ(SetHighByte(0, 5), 0x05000000);
    // The old high byte 0x03 is overwritten and not merged, while the low 24 bits stay. With 0x80
    // on top the sign bit is set, so the expected value is written unsigned and cast.
    EXPECT_EQ(SetHighByte(0x03FFFFFF, 0x80), static_cast<LONG>(0x80FFFFFFu));
}

TEST(Surrogate, ReMaskLeavesZeroAndNegativeAndMapsThroughTable)
{
    JnAliasTbl table(3);
    table.SetAlias(5, 9);
    for (LONG sur : {0, -1, -77}) {
        // The function writes through its pointer, so it works on a copy and sur stays as the
        // value to compare with.
        LONG s = sur;
        EXPECT_EQ(fReMaskSur(&s, &table), 1);
        EXPECT_EQ(s, sur);
    }
    LONG s = SetHighByte(7, 5);
    EXPECT_EQ(fReMaskSur(&s, &table), 1);
    // The high byte 5 is looked up and becomes 9, turning 0x05000007 into 0x09000007; the number
    // below it is kept.
    EXPECT_EQ(s, SetHighByte(7, 9));
    LONG unmapped = SetHighByte(7, 6);
    EXPECT_EQ(fReMaskSur(&unmapped, &table), 0);
    // On failure the surrogate is left untouched, so the return value is the one sign that it
    // still carries the old alias.
    EXPECT_EQ(unmapped, SetHighByte(7, 6));
    // An alias beyond the table's 100 entries is unmapped.
    LONG beyond = SetHighByte(7, 120);
    EXPECT_EQ(fReMaskSur(&beyond, &table), 0);
}

TEST(Surrogate, ReMaskWithNullArgumentIsAnInternalFailure)
{
    AssertRecorder asserts;
    JnAliasTbl table;
    LONG s = 1;
    EXPECT_EQ(fReMaskSur(nullptr, &table), 0);
    EXPECT_EQ(fReMaskSur(&s, nullptr), 0);
    EXPECT_EQ(asserts.failures().size(), 2u);
}

TEST(AliasTable, NewTableIsUnknownAndKeptOnlyWhenItMaps)
{
    JnAliasTbl table(4);
    EXPECT_EQ(table.iGetId(), 4);
    // 100 and -1 lie outside the table and answer -1 just like an entry that was never set.
    for (int i : {0, 50, 99, 100, -1}) EXPECT_EQ(table.GetAlias(i), -1);
    EXPECT_FALSE(table.fKeep());
    // An alias that maps to itself changes no surrogate, so it does not make the table worth
    // keeping.
    table.SetAlias(3, 3);
    EXPECT_FALSE(table.fKeep());
    // Setting an entry beyond the table is silently ignored.
    table.SetAlias(200, 1);
    EXPECT_EQ(table.GetAlias(200), -1);
    table.SetAlias(4, 1);
    EXPECT_TRUE(table.fKeep());
    // Init forgets the mappings, so the table can be filled again.
    table.Init();
    EXPECT_EQ(table.GetAlias(4), -1);
    EXPECT_EQ(JnAliasTbl().iGetId(), -1);
}

TEST(GetField, FieldsByNumber)
{
    char szSrc[] = "alpha\tbeta\tgamma";
    char szDst[32];
    struct Case {
        int iField;
        const char* pszExpected;
    };
    for (Case c : {Case{0, "alpha"}, Case{1, "alpha"}, Case{2, "beta"}, Case{3, "gamma"}, Case{4, nullptr}}) {
        // Fields count from one, and 0 is taken as 1. Past the last field the result is null and
        // the destination is emptied, so no text of an earlier call remains in it.
        char* psz = GetField(szSrc, szDst, c.iField, '\t');
        if (c.pszExpected) {
            ASSERT_NE(psz, nullptr);
            EXPECT_STREQ(psz, c.pszExpected);
        } else {
            EXPECT_EQ(psz, nullptr);
            EXPECT_STREQ(szDst, "");
        }
    }
    char szEmpty[] = "a,,c";
    // Two separators in a row enclose an empty field: it gives "", not null, and the fields after
    // it keep their numbers.
    EXPECT_STREQ(GetField(szEmpty, szDst, 2, ','), "");
}

TEST(ObjectLock, RecordIs118BytesAndRoundTrips)
{
    TempDir dir;
    {
        // The writer lives in a block of its own so that it is gone before the bytes are read
        // back.
        JnFileDesc out;
        ASSERT_TRUE(out.fOpen(dir.File("objlock.dat").c_str(), "wb"));
        EXPECT_TRUE(JnObjLock(15, 0x01000020, 0x01000002, 1700000000).fWrite(out));
    }
    std::string bytes = ReadFileBytes(dir.File("objlock.dat"));
    ASSERT_EQ(bytes.size(), 118u);
    // Little-endian and unpadded: two bytes of type (15), four each for object and user, four zero
    // bytes, then the time, 1700000000 or 0x6553F100, as 00 F1 53 65. The length 18 is given
    // because the text contains zero bytes.
    EXPECT_EQ(bytes.substr(0, 18),
              std::string("\x0f\x00\x20\x00\x00\x01\x02\x00\x00\x01\x00\x00\x00\x00\x00\xf1\x53\x65", 18));
    // A hundred zero bytes fill the record: 18 + 100 = 118.
    EXPECT_EQ(bytes.substr(18), std::string(100, '\0'));

    JnFileDesc in;
    ASSERT_TRUE(in.fOpen(dir.File("objlock.dat").c_str(), "rb"));
    JnObjLock lock(in);
    EXPECT_EQ(lock.iGetTypeId(), 15);
    EXPECT_EQ(lock.surGetObjSur(), 0x01000020);
    EXPECT_EQ(lock.surGetUserId(), 0x01000002);
    EXPECT_EQ(lock.lGetTimePosted(), 1700000000);
}

TEST(AliasTable, TextFormRoundTrips)
{
    TestApplication app;
    TempDir dir;
    JnAliasTbl table(7);
    table.SetAlias(0, 2);
    table.SetAlias(12, 5);
    {
        JnFileDesc out;
        ASSERT_TRUE(out.fOpen(dir.File("alias.txt").c_str(), "w"));
        EXPECT_TRUE(table.fWrite(out));
        JnAliasTbl empty(9);
        // A table without mappings still writes its header, here "9" with a count of 0.
        EXPECT_TRUE(empty.fWrite(out));
    }
    // The header holds the id and the number of entries; the entries follow in ascending order,
    // and unset ones are not written.
    EXPECT_EQ(ReadFileBytes(dir.File("alias.txt")), "7\t2\n0\t2\n12\t5\n9\t0\n");
    JnFileDesc in;
    ASSERT_TRUE(in.fOpen(dir.File("alias.txt").c_str(), "r"));
    // Two tables are read from one file in turn. The count in the header tells the first where to
    // stop, so the second starts at its own header.
    JnAliasTbl back, empty;
    ASSERT_TRUE(back.fRead(in));
    ASSERT_TRUE(empty.fRead(in));
    EXPECT_EQ(back.iGetId(), 7);
    EXPECT_EQ(back.GetAlias(0), 2);
    EXPECT_EQ(back.GetAlias(12), 5);
    EXPECT_EQ(back.GetAlias(1), -1);
    EXPECT_EQ(empty.iGetId(), 9);
    EXPECT_TRUE(app.callbacks().messages.empty());
}

TEST(AliasTable, MalformedLinesAndEntriesBeyondTheTableAreReported)
{
    struct Case {
        const char* pszText;
        const char* pszBadLine;
    };
    const Case cases[] = {
        {"7\t1\n150\t3\n", "150\t3"},
        {"7\t1\n-1\t3\n", "-1\t3"},
        {"7\t1\nx\t3\n", "x\t3"},
        {"seven\n", "seven"},
    };
    for (const Case& c : cases) {
        // A new application for each case starts with no messages, so the single expected id
        // belongs to this case.
        TestApplication app;
        TempDir dir;
        WriteFileBytes(dir.File("alias.txt"), c.pszText);
        JnFileDesc in;
        ASSERT_TRUE(in.fOpen(dir.File("alias.txt").c_str(), "r"));
        JnAliasTbl table;
        EXPECT_FALSE(table.fRead(in)) << c.pszText;
        ASSERT_EQ(app.callbacks().MessageIds(), std::vector<int>{kMsgBadLine}) << c.pszText;
        EXPECT_EQ(app.callbacks().messages[0].strText, "S-GNL-1004:An error occurred in reading the file '" +
                                                           dir.File("alias.txt") + "'. The line '" + c.pszBadLine +
                                                           "' does not have the correct format");
        // The rejected line leaves nothing behind, neither at a clipped index nor at 0 for the
        // unreadable "x".
        for (int i = 0; i < JnAliasTbl::kEntries; ++i) EXPECT_EQ(table.GetAlias(i), -1);
    }
}
