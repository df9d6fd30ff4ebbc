// The conversion engine and the table file reader on tables a test writes: each record type,
// both byte orders, the refusals of the loader and the bounds of a damaged table.
#include "platform/ryhost/ryconvtable.h"

#include "platform/ryutil/ryprogdir.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A record written in one byte order: numbers through n16, bytes as they stand.
class Rec {
public:
    Rec(bool fBig, uint8_t bType, uint8_t bFlags, uint8_t bIn, uint8_t bOut, size_t nSize) : m_fBig(fBig), m_b(nSize, 0)
    {
        m_b[0] = bType;
        m_b[1] = bFlags;
        m_b[2] = bIn;
        m_b[3] = bOut;
    }
    Rec& n16(size_t off, int v)
    {
        const auto u = static_cast<uint16_t>(v);
        m_b[off + (m_fBig ? 1 : 0)] = static_cast<uint8_t>(u);
        m_b[off + (m_fBig ? 0 : 1)] = static_cast<uint8_t>(u >> 8);
        return *this;
    }
    Rec& raw(size_t off, std::initializer_list<int> bytes)
    {
        for (int b : bytes) m_b[off++] = static_cast<uint8_t>(b);
        return *this;
    }
    const Bytes& bytes() const { return m_b; }

private:
    bool m_fBig;
    Bytes m_b;
};

void PutBE32(Bytes& f, uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) f.push_back(static_cast<uint8_t>(v >> s));
}

// Appends byte by byte: GCC 12 at -O3 takes a range insert behind push_backs as overflowing.
void Append(Bytes& f, const Bytes& b)
{
    for (uint8_t c : b) f.push_back(c);
}

// A table file: header (its length field 43 + extra), then each record behind its size.
Bytes TableFile(bool fBig, uint16_t usFrom, uint16_t usTo, const std::vector<Rec>& recs, int iCount = -1,
                uint32_t ulExtraHeader = 0)
{
    Bytes f;
    PutBE32(f, 43 + ulExtraHeader);
    Rec head(fBig, 0, 0, 0, 0, 43);
    head.n16(2, 0x0102).n16(4, usFrom).n16(6, usTo).n16(8, iCount < 0 ? static_cast<int>(recs.size()) : iCount);
    Append(f, head.bytes());
    f.resize(f.size() + ulExtraHeader, 0xEE);
    for (const Rec& r : recs) {
        PutBE32(f, static_cast<uint32_t>(r.bytes().size()));
        Append(f, r.bytes());
    }
    return f;
}

// The program folder of a test, with its "gxt".
class ConvTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_dir.path() + "/gxt");
        RySetProgramDir(m_dir.path().c_str());
    }
    void Put(const std::string& strName, const Bytes& file)
    {
        WriteFileBytes(m_dir.path() + "/gxt/" + strName, std::string(file.begin(), file.end()));
    }
    // Loads 1140 to 1252 (host to workstation of entry 101) from the given file.
    int iLoad(const Bytes& file, std::unique_ptr<RyConvTable>& table)
    {
        Put("Aeheaeoe.gxt", file);
        return iLoadConversionTable(table, 1140, 1252);
    }
    TempDir m_dir;
};

std::string Convert(const RyConvTable* pTable, const std::string& in, int32_t lCapacity = 256)
{
    std::vector<uint8_t> out(static_cast<size_t>(lCapacity) + 1, 0xCC);
    const int32_t l = iConvert(pTable, reinterpret_cast<const uint8_t*>(in.data()), static_cast<int32_t>(in.size()),
                               out.data(), lCapacity);
    EXPECT_EQ(out[static_cast<size_t>(lCapacity)], 0xCC) << "wrote past the destination";
    return std::string(out.begin(), out.begin() + std::min(l, lCapacity));
}

// A machine that uses every state record type: 1 plain letters ('C' shifts into pairs, 'D'
// into digits), 2 a pair of bytes, 4 a digit, 5 a letter of a set, 1 a fixed output.
std::vector<Rec> Machine(bool fBig)
{
    Rec s1(fBig, 3, 0, 1, 1, 14 + 4 * 6);
    s1.n16(4, 'A').n16(6, 'D').n16(8, 0).raw(10, {0, 0, 0, '?'});
    s1.n16(14, 0).raw(16, {0, 0, 0, 'a'}).n16(20, 0).raw(22, {0, 0, 0, 'b'});
    s1.n16(26, 2).n16(32, 3);
    Rec s2(fBig, 2, 0, 2, 2, 14 + 2 * 2);
    s2.n16(4, 0x0101).n16(6, 0x0102).n16(8, 1).raw(10, {0, 0, '#', '#'}).raw(14, {'X', 'Y', 'Z', 'W'});
    Rec s3(fBig, 4, 0, 1, 1, 14 + 2 * 4);
    s3.n16(4, '0').n16(6, '1').n16(8, 1).raw(14, {0x80, 0, 0, '0', 0, 0, 0, 4}); // next states are big-endian
    Rec s4(fBig, 5, 0, 1, 2, 21);
    s4.n16(4, 'a').n16(6, 'h').n16(8, 1).raw(10, {0, 0, '-', '-'}).n16(14, 5).raw(16, {0, 0, '+', '+'}).raw(20, {0xA0});
    Rec s5(fBig, 1, 0, 0, 1, 10);
    s5.n16(4, 1).raw(6, {0, 0, 0, '!'});
    return {s1, s2, s3, s4, s5};
}

TEST_F(ConvTableTest, EachRecordTypeConvertsAlikeFromEitherByteOrder)
{
    struct Case {
        std::string in, expected;
    };
    const std::vector<Case> cases = {
        {"AB", "ab"},
        {"E", "?"}, // outside the range: the default output
        {std::string("AC\x01\x01"
                     "B",
                     5),
         "aXYb"},                            // a pair, then back to state 1 by the default
        {std::string("C\x01\x05", 3), "##"}, // a pair outside the range
        {"D0A", "0a"},                       // a marked entry is output
        {"D1a", "++!"},                      // an entry names the set's state; a type 1 state
        {"D1b", "--"},                       // outside the set
        {"D1z", "--"},                       // outside the range
        {std::string("C\x01", 2), "##"},     // input ends inside a pair: the value -1
        {"D", ""},
        {"", ""},
    };
    for (bool fBig : {false, true}) {
        std::unique_ptr<RyConvTable> table;
        ASSERT_EQ(iLoad(TableFile(fBig, 1140, 1252, Machine(fBig)), table), kRyConvLoaded);
        ASSERT_TRUE(table);
        for (const Case& c : cases) EXPECT_EQ(Convert(table.get(), c.in), c.expected) << c.in << " big " << fBig;
    }
}

TEST_F(ConvTableTest, TheLoaderAnswersEachFaultWithItsCode)
{
    auto good = [](bool fBig = false) { return TableFile(fBig, 1140, 1252, Machine(fBig)); };
    Bytes claims4G = good();
    claims4G[47] = claims4G[48] = claims4G[49] = claims4G[50] = 0xFF; // the first record's size
    Bytes shortHeader = good();
    shortHeader[3] = 42;
    Bytes longHeader = good();
    longHeader[0] = 0x7F;
    Bytes truncated = good();
    truncated.resize(truncated.size() - 3);
    std::mt19937 rng(145);
    Bytes random(4096);
    for (uint8_t& b : random) b = static_cast<uint8_t>(rng());
    struct Case {
        const char* pszWhat;
        Bytes file;
        int iExpected;
    };
    const std::vector<Case> cases = {
        {"a good table", good(), kRyConvLoaded},
        {"a good big-endian table", good(true), kRyConvLoaded},
        {"a header with an extra part skipped", TableFile(false, 1140, 1252, Machine(false), -1, 9), kRyConvLoaded},
        {"the header names the other direction", TableFile(false, 1252, 1140, Machine(false)), kRyConvBadFile},
        {"the header names another pair", TableFile(false, 1140, 1250, Machine(false)), kRyConvBadFile},
        {"a record claims 4 GB", claims4G, kRyConvBadFile},
        {"a header length under 43", shortHeader, kRyConvBadFile},
        {"a header length beyond the file", longHeader, kRyConvBadFile},
        {"the last record cut short", truncated, kRyConvBadFile},
        {"more records counted than written", TableFile(false, 1140, 1252, Machine(false), 6), kRyConvBadFile},
        {"a negative record count", TableFile(false, 1140, 1252, {}, 0x8001), kRyConvBadFile},
        {"random bytes", random, kRyConvBadFile},
        {"an empty file", {}, kRyConvBadFile},
    };
    for (const Case& c : cases) {
        std::unique_ptr<RyConvTable> table;
        EXPECT_EQ(iLoad(c.file, table), c.iExpected) << c.pszWhat;
        EXPECT_EQ(table != nullptr, c.iExpected == kRyConvLoaded) << c.pszWhat;
    }
}

TEST_F(ConvTableTest, TablesAreFoundOnlyInTheProgramFoldersGxt)
{
    std::unique_ptr<RyConvTable> table;
    EXPECT_EQ(iLoadConversionTable(table, 1252, 1252), kRyConvLoaded); // equal pages need no table
    EXPECT_FALSE(table);
    EXPECT_EQ(iLoadConversionTable(table, 1140, 437), kRyConvBadFile); // no entry names the pair
    EXPECT_EQ(iLoadConversionTable(table, 1140, 1252), kRyConvNoFile);
    // A file planted in the current folder or the program folder itself is not read.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.path());
    const Bytes file = TableFile(false, 1140, 1252, Machine(false));
    WriteFileBytes(m_dir.path() + "/Aeheaeoe.gxt", std::string(file.begin(), file.end()));
    EXPECT_EQ(iLoadConversionTable(table, 1140, 1252), kRyConvNoFile);
    std::filesystem::current_path(cwd);
    Put("Aeheaeoe.gxt", file);
    EXPECT_EQ(iLoadConversionTable(table, 1140, 1252), kRyConvLoaded);
    EXPECT_TRUE(table);
}

TEST_F(ConvTableTest, InputEndingInsideAUnitInStateOneEndsThere)
{
    Rec s1(false, 3, 0, 2, 2, 14 + 6);
    s1.n16(4, 0x4142).n16(6, 0x4142).raw(10, {0, 0, '?', '?'}).raw(16, {0, 0, 'O', 'K'});
    std::unique_ptr<RyConvTable> table;
    ASSERT_EQ(iLoad(TableFile(false, 1140, 1252, {s1}), table), kRyConvLoaded);
    EXPECT_EQ(Convert(table.get(), "ABA"), "OK");
    EXPECT_EQ(Convert(table.get(), "A"), "");
}

TEST_F(ConvTableTest, AnOutputLongerThanTheDestinationAnswersItsFullLengthAndWritesWhatFits)
{
    std::unique_ptr<RyConvTable> machine;
    ASSERT_EQ(iLoad(TableFile(false, 1140, 1252, Machine(false)), machine), kRyConvLoaded);
    // "ab++!": "++" would pass the capacity of 3, so neither it nor what follows is written.
    uint8_t ab[4] = {0xCC, 0xCC, 0xCC, 0xCC};
    EXPECT_EQ(iConvert(machine.get(), reinterpret_cast<const uint8_t*>("ABD1a"), 5, ab, 3), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ab), 4), "ab\xCC\xCC");

    Rec map(false, 0, 0, 1, 1, 260);
    for (int b = 0; b < 256; ++b) map.raw(4 + static_cast<size_t>(b), {255 - b});
    std::unique_ptr<RyConvTable> single;
    ASSERT_EQ(iLoad(TableFile(false, 1140, 1252, {map}), single), kRyConvLoaded);
    uint8_t out[5] = {0xCC, 0xCC, 0xCC, 0xCC, 0xCC};
    EXPECT_EQ(iConvert(single.get(), reinterpret_cast<const uint8_t*>("\x00\x01\xFE\xFF\x10\x11"), 6, out, 4), 6);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 5), std::string("\xFF\xFE\x01\x00\xCC", 5));
    // Without a table the bytes are copied, as many as fit.
    uint8_t copy[3] = {0xCC, 0xCC, 0xCC};
    EXPECT_EQ(iConvert(nullptr, reinterpret_cast<const uint8_t*>("xyz"), 3, copy, 2), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(copy), 3), "xy\xCC");
}

TEST_F(ConvTableTest, ADamagedTableEndsTheConversionWithinItsRecords)
{
    Rec shortEntries(false, 3, 0, 1, 1, 14 + 2 * 6); // claims 0 to 255, holds two entries
    shortEntries.n16(4, 0).n16(6, 255).raw(16, {0, 0, 0, 'x'}).raw(22, {0, 0, 0, 'y'});
    Rec toNowhere(false, 3, 0, 1, 1, 14 + 6);
    toNowhere.n16(4, 'A').n16(6, 'A').n16(14, 9).raw(16, {0, 0, 0, 'a'});
    Rec type6(false, 6, 0, 1, 1, 20);
    Rec toType6(false, 3, 0, 1, 1, 14 + 6);
    toType6.n16(4, 'A').n16(6, 'A').n16(14, 2).raw(16, {0, 0, 0, 'a'});
    Rec tooShort(false, 2, 0, 1, 1, 8);
    Rec shortMap(false, 0, 0, 1, 1, 100);
    Rec loop(false, 1, 0, 0, 1, 10); // writes forever without reading
    loop.n16(4, 1).raw(6, {0, 0, 0, 'L'});
    Rec backAtStart(false, 3, 1, 1, 1, 14 + 6);
    Rec wideUnit(false, 3, 0, 5, 1, 14 + 6);
    Rec shortSet(false, 5, 0, 1, 1, 20); // a bit set of no bytes
    shortSet.n16(4, 0).n16(6, 255);
    Rec intoTwo(false, 3, 0, 1, 1, 14 + 6);
    intoTwo.n16(4, 'A').n16(6, 'A').n16(14, 2).raw(16, {0, 0, 0, 'a'});
    Rec staysInTwo(false, 3, 0, 1, 1, 14 + 6); // the end of the input (-1) keeps state 2
    staysInTwo.n16(4, 'B').n16(6, 'B').raw(16, {0, 0, 0, 'b'});
    struct Case {
        const char* pszWhat;
        std::vector<Rec> recs;
        std::string in;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"an entry past its record", {shortEntries}, std::string("\x00\x01\x05\x00", 4), "xy"},
        {"a state without a record", {toNowhere}, "AA", "a"},
        {"a record of type 6 as the first", {type6}, "AA", ""},
        {"a record of type 6 reached later", {toType6, type6}, "AA", ""},
        {"a record too short for its type", {tooShort}, "AA", ""},
        {"a single-byte map too short", {shortMap}, "AA", ""},
        {"a step back before the start", {backAtStart}, "AA", ""},
        {"an input unit wider than 4", {wideUnit}, "AAAAAA", ""},
        {"a set without its bits", {shortSet}, "AA", ""},
        {"no records", {}, "AA", ""},
        {"a state that never leads back to state 1", {intoTwo, staysInTwo}, "AB", "ab"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<RyConvTable> table;
        ASSERT_EQ(iLoad(TableFile(false, 1140, 1252, c.recs), table), kRyConvLoaded) << c.pszWhat;
        EXPECT_EQ(Convert(table.get(), c.in), c.expected) << c.pszWhat;
    }
    std::unique_ptr<RyConvTable> table;
    ASSERT_EQ(iLoad(TableFile(false, 1140, 1252, {loop}), table), kRyConvLoaded);
    const std::string out = Convert(table.get(), "A", 4096);
    EXPECT_FALSE(out.empty());
    EXPECT_LT(out.size(), 100u);
}

TEST_F(ConvTableTest, RandomRecordsNeverReadPastTheirTable)
{
    std::mt19937 rng(20125);
    for (int round = 0; round < 300; ++round) {
        std::vector<Rec> recs;
        const int nRecs = 1 + static_cast<int>(rng() % 6);
        for (int i = 0; i < nRecs; ++i) {
            const size_t nSize = rng() % 64;
            Rec r(round % 2 == 1, static_cast<uint8_t>(1 + rng() % 6), static_cast<uint8_t>(rng() % 2),
                  static_cast<uint8_t>(rng() % 5), static_cast<uint8_t>(rng() % 5), nSize < 4 ? 4 : nSize);
            for (size_t off = 4; off + 1 < r.bytes().size(); off += 2) r.n16(off, static_cast<int>(rng() % 8));
            recs.push_back(r);
        }
        std::unique_ptr<RyConvTable> table;
        ASSERT_EQ(iLoad(TableFile(round % 2 == 1, 1140, 1252, recs), table), kRyConvLoaded);
        std::string in(rng() % 40, '\0');
        for (char& c : in) c = static_cast<char>(rng() % 8);
        Convert(table.get(), in, 16);
    }
}

} // namespace
