// The local model file: header, zone directory, store information and its checks.
#include "repository/lclmdl/jnmdlfile.h"

#include "platform/ryutil/rybytes.h"
#include "testsupport/tempdir.h"
#include "testsupport/testapp.h"
#include "testsupport/testfilesystem.h"
#include "resources/ids/repository.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {
StoreInfo SampleInfo()
{
    // Fields not set here keep the defaults of StoreInfo, such as the -1 in the surVersion of
    // unused configuration entries, and are part of the expected bytes. The negative surrogates
    // and the host id with its top bit set show whether signs survive the trip through the file.
    StoreInfo info;
    info.surCurrentUser = 0x01000002;
    info.aConfig[1].surVersion = 0x01000005;
    info.aConfig[1].surLevel = 0x01000006;
    std::strcpy(info.aConfig[1].szName, "ORDERS");
    info.aConfig[1].iInUse = 1;
    info.iGrpMdlId = 1;
    std::strcpy(info.szGrpMdlPath, "/srv/models/orders");
    std::strcpy(info.szUserName, "MIRA");
    info.lHighTide = 0x01000030;
    info.lLastUpdt = 0x01000031;
    info.lLowSur = -12;
    info.lForkLowSur = -12;
    info.dwHostCreateId = 0xCAFEF00D;
    return info;
}

// The header as the layout lays it out, built by hand.
std::string HandBuiltHeader(const StoreInfo& info, const std::vector<std::array<LONG, 3>>& dir)
{
    // The header is 9203 bytes long, so the first zone of a file starts at 9203. The zero fill
    // matters: what no line below writes is expected to be zero in the file as well, since whole
    // files are compared.
    std::string h(9203, '\0');
    // 25 bytes are the 21 of the signature and the four of "v721", without a terminator.
    std::memcpy(h.data(), "@@@JNMODELDATABASE@@@v721", 25);
    // Values are placed low byte first at fixed offsets, so the expected bytes depend neither on
    // the host's byte order nor on how StoreInfo is laid out in memory.
    auto put32 = [&h](size_t off, LONG v) { RyPutLE32(reinterpret_cast<uint8_t*>(h.data()) + off, v); };
    // Directory entries lie 112 bytes apart from offset 64, and the three fields are start, end
    // and item count. Entry 1 has them at 176, 180 and 184. There is room for 17 entries: 64 + 17
    // * 112 = 1968, where the store information begins.
    for (size_t n = 0; n < dir.size(); ++n)
        for (int f = 0; f < 3; ++f) put32(64 + 112 * n + 4 * f, dir[n][f]);
    size_t i = 1968;
    put32(i, info.surCurrentUser);
    for (int m = 0; m < 256; ++m) {
        // Entries of 27 bytes start 8 bytes into the store information: entry 0 at 1976, entry 1
        // at 2003. All 256 take 6912 bytes and end at i + 6920, where the group model id is
        // written.
        size_t c = i + 8 + 27 * m;
        put32(c, info.aConfig[m].surVersion);
        put32(c + 4, info.aConfig[m].surLevel);
        put32(c + 8, info.aConfig[m].surLanguage);
        put32(c + 12, info.aConfig[m].surVariant);
        std::memcpy(h.data() + c + 16, info.aConfig[m].szName, 9);
        h[c + 25] = static_cast<char>(info.aConfig[m].iInUse);
    }
    h[i + 6920] = static_cast<char>(info.iGrpMdlId);
    // The strings are copied without their terminators and rely on the zero fill. The path has 80
    // bytes until the user name begins at 7002; a longer one would run into it.
    std::memcpy(h.data() + i + 6922, info.szGrpMdlPath, std::strlen(info.szGrpMdlPath));
    std::memcpy(h.data() + i + 7002, info.szUserName, std::strlen(info.szUserName));
    put32(i + 7035, info.lHighTide);
    put32(i + 7043, info.lLastUpdt);
    put32(i + 7051, info.lLowSur);
    put32(i + 7055, info.lForkLowSur);
    put32(i + 7067, static_cast<LONG>(info.dwHostCreateId));
    return h;
}
} // namespace

TEST(ModelFile, FileWithoutZonesIsTheHeaderAlone)
{
    TestApplication app;
    TempDir dir;
    StoreInfo info = SampleInfo();
    {
        JnMDLFile file(dir.File("m.mdl").c_str(), IO_WRITE);
        ASSERT_TRUE(file.fIsOpen());
        // Close writes the header, so the information has to be set before it.
        file.SetInfo(info);
        ASSERT_TRUE(file.Close());
    }
    EXPECT_EQ(ReadFileBytes(dir.File("m.mdl")), HandBuiltHeader(info, {}));
}

TEST(ModelFile, ZonesAndDirectoryAreByteExact)
{
    TestApplication app;
    TempDir dir;
    StoreInfo info = SampleInfo();
    {
        JnMDLFile file(dir.File("m.mdl").c_str(), IO_WRITE);
        file.StartZone(ZN_OBJECTS);
        file.fWrite("0123456789", 10);
        // Items are counted apart from bytes: one write of ten bytes followed by two NextItem
        // calls gives a zone of length 10 with 2 items.
        file.NextItem();
        file.NextItem();
        // Starting a zone ends the one before it at the current position. The objects take 9203 to
        // 9213, the four bytes of the alias tables 9213 to 9217.
        file.StartZone(ZN_ALIASTABLES);
        file.fWrite("1\t0\n", 4);
        file.SetItemCount(1);
        file.SetInfo(info);
        ASSERT_TRUE(file.Close());
    }
    // The index in this list is the zone number: the objects are entry 1, the alias tables entry
    // 12, and entry 0 belongs to no zone. Zones that were not written keep three zeros.
    std::string expected = HandBuiltHeader(info, {{0, 0, 0},
                                                  {9203, 9213, 2},
                                                  {0, 0, 0},
                                                  {0, 0, 0},
                                                  {0, 0, 0},
                                                  {0, 0, 0},
                                                  {0, 0, 0},
                                                  {0, 0, 0},
                                                  {0, 0, 0},
                                                  {0, 0, 0},
                                                  {0, 0, 0},
                                                  {0, 0, 0},
                                                  {9213, 9217, 1}});
    expected += "0123456789";
    expected += "1\t0\n";
    EXPECT_EQ(ReadFileBytes(dir.File("m.mdl")), expected);

    JnMDLFile in(dir.File("m.mdl").c_str(), IO_READ);
    ASSERT_TRUE(in.fIsOpen());
    EXPECT_EQ(in.iGetVerNo(), 721);
    EXPECT_EQ(in.ItemCount(ZN_OBJECTS), 2);
    EXPECT_EQ(in.ZoneLen(ZN_ALIASTABLES), 4);
    EXPECT_EQ(in.ZoneLen(ZN_LEVELS), 0);
    ASSERT_TRUE(in.ReachZone(ZN_ALIASTABLES));
    // The fifth byte stays zero and ends the string after a read of four.
    char buf[5] = {};
    EXPECT_TRUE(in.fRead(buf, 4));
    EXPECT_STREQ(buf, "1\t0\n");
    ASSERT_TRUE(in.ReachZone(ZN_LEVELS)); // never written: the start is 0, the header
    EXPECT_EQ(in.Where(), 0);
    StoreInfo back;
    in.GetInfo(back);
    EXPECT_EQ(back.dwHostCreateId, 0xCAFEF00Du);
    EXPECT_STREQ(back.aConfig[1].szName, "ORDERS");
    EXPECT_EQ(back.aConfig[2].surVersion, -1);
    EXPECT_EQ(in.GetLastUpdt(), 0x01000031);
    EXPECT_FALSE(in.bHasNewSurs());
}

TEST(ModelFile, SignatureIsCheckedOnItsFirst21Bytes)
{
    TestApplication app;
    TempDir dir;
    std::string header = HandBuiltHeader(SampleInfo(), {});
    struct Case {
        size_t iByte;
        char c;
        bool fAccepted;
    };
    // Byte 21 is the "v" of the version and may differ. Byte 20 is the last "@" of the signature,
    // and byte 3 shows that the case of the letters counts.
    for (Case c : {Case{21, 'x', true}, Case{0, 'A', false}, Case{20, '#', false}, Case{3, 'j', false}}) {
        std::string bytes = header;
        bytes[c.iByte] = c.c;
        WriteFileBytes(dir.File("m.mdl"), bytes);
        app.callbacks().messages.clear();
        JnMDLFile file(dir.File("m.mdl").c_str(), IO_READ);
        EXPECT_EQ(file.fIsOpen() != 0, c.fAccepted) << c.iByte;
        EXPECT_EQ(app.callbacks().HasMessage(kMsgNotALocalModel), !c.fAccepted) << c.iByte;
    }
}

TEST(ModelFile, TruncatedHeaderIsNotAModel)
{
    TestApplication app;
    TempDir dir;
    // 5000 bytes keep the signature whole but end before the 9203 bytes of the header do.
    WriteFileBytes(dir.File("m.mdl"), HandBuiltHeader(SampleInfo(), {}).substr(0, 5000));
    JnMDLFile file(dir.File("m.mdl").c_str(), IO_READ);
    EXPECT_FALSE(file.fIsOpen());
    ASSERT_EQ(app.callbacks().messages.size(), 1u);
    EXPECT_EQ(app.callbacks().messages[0].strText, "E-SYS-1049:'" + dir.File("m.mdl") + "' is not a valid local model");
    EXPECT_EQ(app.callbacks().messages[0].iDisplayMode, 1);
}

TEST(ModelFile, MissingFileIsReportedExceptInBatchBuilds)
{
    TestApplication app;
    TempDir dir;
    {
        JnMDLFile file(dir.File("none.mdl").c_str(), IO_READ);
        EXPECT_FALSE(file.fIsOpen());
    }
    EXPECT_EQ(app.callbacks().MessageIds(), std::vector<int>{kMsgModelNotFound});
    app.callbacks().messages.clear();
    // The same open as above, now with the batch build flag set: it fails as before but leaves no
    // message.
    app.callbacks().fBatchBuild = 1;
    JnMDLFile file(dir.File("none.mdl").c_str(), IO_READ);
    EXPECT_FALSE(file.fIsOpen());
    EXPECT_TRUE(app.callbacks().messages.empty());
}

TEST(ModelFile, ZoneZeroAndWritingAReadFileAreInternalFailures)
{
    TestApplication app;
    AssertRecorder asserts;
    TempDir dir;
    {
        JnMDLFile file(dir.File("m.mdl").c_str(), IO_WRITE);
    }
    JnMDLFile file(dir.File("m.mdl").c_str(), IO_READ);
    EXPECT_EQ(file.ReachZone(ZN_NONE), 0);
    EXPECT_EQ(file.ItemCount(ZN_NONE), 0);
    EXPECT_EQ(file.ZoneLen(ZN_NONE), 0);
    file.SetItemCount(3); // no current zone
    EXPECT_EQ(file.fWrite("x", 1), 0);
    // The object zone is made current first, so that NextItem fails for the reason given and not
    // for want of a zone.
    file.ReachZone(ZN_OBJECTS);
    file.NextItem(); // not writing
    // Three failures come from asking for ZN_NONE, one each from SetItemCount, fWrite and
    // NextItem; reaching the object zone adds none.
    EXPECT_EQ(asserts.failures().size(), 6u);
}

TEST(ModelFile, ADirectoryThatCannotBeRightIsNotAModel)
{
    TestApplication app;
    TempDir dir;
    std::string header = HandBuiltHeader(SampleInfo(), {});
    // The body fills the file to 9203 + nBody bytes: 97 ends it at 9300, 74 at 9277, and 73 leaves
    // it one byte short of a zone that ends at 9277.
    auto WithZones = [&](const std::vector<std::array<LONG, 3>>& zones, size_t nBody) {
        return HandBuiltHeader(SampleInfo(), zones) + std::string(nBody, 'r');
    };
    struct Case {
        const char* pszName;
        std::string strBytes;
        bool fAccepted;
    };
    // The end of a zone is the first byte after it, so 9277 may also be the next start, while 9276
    // overlaps by one byte. A zone from 9250 to 9250 holds nothing and may lie inside another.
    // Bytes after the header that no zone accounts for refuse the file too.
    const Case aCases[] = {
        {"the header alone", header, true},
        {"zones back to back", WithZones({{0, 0, 0}, {9203, 9277, 1}, {9277, 9300, 0}}, 97), true},
        {"an empty zone inside another", WithZones({{0, 0, 0}, {9203, 9277, 1}, {9250, 9250, 0}}, 74), true},
        {"no zones while the file holds more", header + std::string(74, 'r'), false},
        {"a zone cut short", WithZones({{0, 0, 0}, {9203, 9277, 1}}, 73), false},
        {"zones that overlap", WithZones({{0, 0, 0}, {9203, 9277, 1}, {9276, 9300, 0}}, 97), false},
        {"a zone that ends before it starts", WithZones({{0, 0, 0}, {9277, 9203, 1}}, 74), false},
        {"a zone inside the header", WithZones({{0, 0, 0}, {9000, 9277, 1}}, 74), false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        WriteFileBytes(dir.File("m.mdl"), c.strBytes);
        app.callbacks().messages.clear();
        JnMDLFile file(dir.File("m.mdl").c_str(), IO_READ);
        EXPECT_EQ(file.fIsOpen() != 0, c.fAccepted);
        EXPECT_EQ(app.callbacks().MessageIds(),
                  c.fAccepted ? std::vector<int>{} : std::vector<int>{kMsgNotALocalModel});
    }
}

TEST(ModelFile, AppendModeUpdatesTheFileWhereItsHeaderSays)
{
    TestApplication app;
    TempDir dir;
    std::string strPath = dir.File("m.mdl");
    {
        JnMDLFile file(strPath.c_str(), IO_WRITE);
        file.StartZone(ZN_OBJECTS);
        file.fWrite("0123456789", 10);
        file.SetItemCount(2);
        file.StartZone(ZN_ALIASTABLES);
        file.fWrite("1\t0\n", 4);
        file.SetItemCount(1);
        ASSERT_TRUE(file.Close());
    }
    std::string strWritten = ReadFileBytes(strPath);

    // Opened and closed, the file is as it was.
    {
        JnMDLFile file(strPath.c_str(), IO_APPEND);
        ASSERT_TRUE(file.fIsOpen());
        ASSERT_TRUE(file.Close());
    }
    EXPECT_EQ(ReadFileBytes(strPath), strWritten);

    // The last zone grows in place, an earlier one moves behind it first, a new one starts
    // at the end; what the others hold stays.
    {
        JnMDLFile file(strPath.c_str(), IO_APPEND);
        ASSERT_TRUE(file.AppendZone(ZN_ALIASTABLES));
        file.fWrite("2\t0\n", 4);
        // AppendZone keeps the count read from the file, so this makes 1 into 2. The objects get
        // two more bytes below without such a call, and their count is still 2 at the end.
        file.IncItemCount(1);
        // The objects end at 9213, where the alias tables begin, so they cannot grow where they
        // are.
        ASSERT_TRUE(file.AppendZone(ZN_OBJECTS));
        file.fWrite("ab", 2);
        file.StartZone(ZN_LEVELS);
        file.fWrite("L\n", 2);
        ASSERT_TRUE(file.Close());
    }
    JnMDLFile in(strPath.c_str(), IO_READ);
    ASSERT_TRUE(in.fIsOpen());
    // Zones are read through the directory, not at fixed offsets, because the update changes where
    // they lie.
    auto Zone = [&in](ZnType eZone) {
        std::string str(static_cast<size_t>(in.ZoneLen(eZone)), '\0');
        EXPECT_TRUE(in.ReachZone(eZone));
        EXPECT_TRUE(in.fRead(str.data(), static_cast<int>(str.size())));
        return str;
    };
    EXPECT_EQ(Zone(ZN_OBJECTS), "0123456789ab");
    EXPECT_EQ(Zone(ZN_ALIASTABLES), "1\t0\n2\t0\n");
    EXPECT_EQ(Zone(ZN_LEVELS), "L\n");
    EXPECT_EQ(in.ItemCount(ZN_OBJECTS), 2);
    EXPECT_EQ(in.ItemCount(ZN_ALIASTABLES), 2);
    EXPECT_EQ(ReadFileBytes(strPath).substr(0, 25), "@@@JNMODELDATABASE@@@v721");
}

TEST(ModelFile, AFileWhoseCloseFailsIsNoModel)
{
    TestApplication app;
    TempDir dir;
    for (auto eOp :
         {TestFileSystem::OP_WRITE, TestFileSystem::OP_FLUSH, TestFileSystem::OP_SYNC, TestFileSystem::OP_CLOSE}) {
        SCOPED_TRACE(TestFileSystem::OpName(eOp));
        // Declared before the file that works on it, so it is destroyed after it.
        TestFileSystem fs;
        JnMDLFile file(dir.File("m.mdl").c_str(), IO_WRITE, fs);
        ASSERT_TRUE(file.fIsOpen());
        file.StartZone(ZN_OBJECTS);
        file.fWrite("0123456789", 10);
        // The next write is the header's, written again.
        fs.FailFirst(eOp, "m.mdl");
        EXPECT_FALSE(file.Close());
        EXPECT_FALSE(file.fIsOpen());
    }
}
