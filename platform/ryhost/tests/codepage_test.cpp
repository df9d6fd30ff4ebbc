// The host code page list and the shipped tables of the program folder's "gxt", judged by the
// iconv command: every byte it converts converts to the same byte, and mixed double-byte text
// gets its shift-out and shift-in where iconv puts them.
#include "platform/ryhost/rycodepage.h"
#include "platform/ryhost/ryconvtable.h"

#include "testsupport/commandoutput.h"
#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iconv.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Pages {
    std::string strHost, strWs; // iconv's names
};

// The pages iconv converts an entry between, or nothing for the pairs it has no tables for.
std::optional<Pages> IconvPages(const RyCodePageEntry& e)
{
    auto ibm = [](unsigned u) {
        char ab[16];
        std::snprintf(ab, sizeof(ab), "IBM%03u", u);
        return std::string(ab);
    };
    if (e.sEntry >= 800) {
        const unsigned uHost = e.usHostCodePage % 1000, uWs = e.usWorkstationCodePage % 1000;
        const std::string strHost = ibm(uHost == 1 ? 37 : uHost);
        return Pages{strHost, e.sEntry >= 900 ? "CP1252" : ibm(uWs == 2 ? 850 : uWs)};
    }
    if (e.sEntry == 122 || e.sEntry == 341 || e.sEntry == 203) return std::nullopt;
    return Pages{ibm(e.usHostCodePage), "CP" + std::to_string(e.usWorkstationCodePage)};
}

bool fMixed(const RyCodePageEntry& e)
{
    static const std::set<uint16_t> mixed = {930, 933, 935, 937, 939};
    return mixed.count(e.usHostCodePage) != 0;
}

// The bytes that convert alone to exactly one byte.
std::string SingleBytes(const std::string& strFrom, const std::string& strTo)
{
    std::string strOut;
    iconv_t cd = iconv_open(strTo.c_str(), strFrom.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return strOut;
    for (int b = 0; b < 256; ++b) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char in = static_cast<char>(b), out[8];
        char* pIn = &in;
        char* pOut = out;
        size_t nIn = 1, nOut = sizeof(out);
        if (iconv(cd, &pIn, &nIn, &pOut, &nOut) != static_cast<size_t>(-1) && pOut - out == 1) strOut += in;
    }
    iconv_close(cd);
    return strOut;
}

std::string Convert(const RyConvTable* pTable, const std::string& in)
{
    std::vector<uint8_t> out(in.size() * 4 + 8);
    const int32_t l = iConvert(pTable, reinterpret_cast<const uint8_t*>(in.data()), static_cast<int32_t>(in.size()),
                               out.data(), static_cast<int32_t>(out.size()));
    return std::string(out.begin(), out.begin() + std::min<int32_t>(l, static_cast<int32_t>(out.size())));
}

// What the iconv command makes of the bytes.
std::string IconvCommand(const TempDir& dir, const std::string& strFrom, const std::string& strTo,
                         const std::string& in)
{
    WriteFileBytes(dir.File("in"), in);
    return TarnCommandOutput("iconv -f " + strFrom + " -t " + strTo + " " + dir.File("in"));
}

std::unique_ptr<RyConvTable> Load(uint16_t usFrom, uint16_t usTo)
{
    std::unique_ptr<RyConvTable> table;
    EXPECT_EQ(iLoadConversionTable(table, usFrom, static_cast<int16_t>(usTo)), kRyConvLoaded)
        << usFrom << " to " << usTo;
    return table;
}

std::string Hex(const std::string& s)
{
    std::string out;
    char ab[4];
    for (unsigned char c : s) {
        std::snprintf(ab, sizeof(ab), "%02X ", c);
        out += ab;
    }
    return out;
}

TEST(CodePageList, HoldsItsEntriesInOrderWithTheirFiles)
{
    ASSERT_EQ(nRyCodePages(), 74u);
    EXPECT_EQ(pRyCodePages()[0].sEntry, kRyDefaultCodePageEntry);
    EXPECT_EQ(pRyCodePages()[33].sEntry, 351);
    EXPECT_EQ(pRyCodePages()[34].sEntry, 810);
    EXPECT_EQ(pRyCodePages()[73].sEntry, 929);
    std::set<int> entries;
    for (size_t i = 0; i < nRyCodePages(); ++i) EXPECT_TRUE(entries.insert(pRyCodePages()[i].sEntry).second);
    struct Case {
        int iEntry;
        const char* pszDescription;
        uint16_t usHost, usWs;
        const char *pszThere, *pszBack;
    };
    const std::vector<Case> cases = {
        {101, "1140/1252 English (United States)", 1140, 1252, "Aeheaeoe.gxt", "Aeoeaehe.gxt"},
        {203, "0930/0932 Japanese-Katakana-Extended", 9930, 9932, "EAJAPAN3.gxt", "AEJAPAN3.gxt"},
        {810, "Pre 5.5 037/437(US-1)ASCII", 8037, 8437, "EA10ASCI.gxt", "AE10ASCI.gxt"},
        {910, "Pre 5.5 037/437(US-1)ANSI", 9037, 9437, "EA10ANSI.gxt", "AE10ANSI.gxt"},
        {826, "Pre 5.5 037/850(PT-1)ASCII", 8001, 8002, "EA26ASCI.gxt", "AE26ASCI.gxt"},
        {926, "Pre 5.5 037/850(PT-1)ANSI", 9001, 9002, "EA26ANSI.gxt", "AE26ANSI.gxt"},
        {929, "Pre 5.5 500/850(SG-2)ANSI", 9500, 9850, "EA29ANSI.gxt", "AE29ANSI.gxt"},
    };
    for (const Case& c : cases) {
        const RyCodePageEntry* e = pRyFindCodePage(c.iEntry);
        ASSERT_NE(e, nullptr) << c.iEntry;
        EXPECT_STREQ(e->pszDescription, c.pszDescription);
        EXPECT_EQ(e->usHostCodePage, c.usHost);
        EXPECT_EQ(e->usWorkstationCodePage, c.usWs);
        EXPECT_STREQ(e->pszHostToWorkstation, c.pszThere);
        EXPECT_STREQ(e->pszWorkstationToHost, c.pszBack);
    }
    EXPECT_EQ(pRyFindCodePage(102), nullptr);
}

TEST(CodePageTables, EntriesThatShareAPairLoadTheSameFiles)
{
    const std::vector<std::vector<int>> groups = {{101, 231}, {141, 221}, {151, 251}, {261, 281, 301, 311, 331}};
    for (const auto& group : groups) {
        const RyCodePageEntry* first = pRyFindCodePage(group[0]);
        auto there = Load(first->usHostCodePage, first->usWorkstationCodePage);
        for (int iEntry : group) {
            const RyCodePageEntry* e = pRyFindCodePage(iEntry);
            EXPECT_STREQ(e->pszHostToWorkstation, first->pszHostToWorkstation) << iEntry;
            EXPECT_STREQ(e->pszWorkstationToHost, first->pszWorkstationToHost) << iEntry;
            auto table = Load(e->usHostCodePage, e->usWorkstationCodePage);
            ASSERT_TRUE(table && there);
            EXPECT_EQ(table->records, there->records) << iEntry;
        }
    }
}

TEST(CodePageTables, PairsIconvHasNoTablesForShipNoFiles)
{
    for (int iEntry : {122, 341, 203}) {
        const RyCodePageEntry* e = pRyFindCodePage(iEntry);
        std::unique_ptr<RyConvTable> table;
        EXPECT_EQ(iLoadConversionTable(table, e->usHostCodePage, static_cast<int16_t>(e->usWorkstationCodePage)),
                  kRyConvNoFile)
            << iEntry;
        EXPECT_EQ(iLoadConversionTable(table, e->usWorkstationCodePage, static_cast<int16_t>(e->usHostCodePage)),
                  kRyConvNoFile)
            << iEntry;
    }
}

TEST(CodePageTables, EverySingleBytePairConvertsEachByteAsIconvDoes)
{
    TempDir dir;
    std::set<std::string> seen;
    for (size_t i = 0; i < nRyCodePages(); ++i) {
        const RyCodePageEntry& e = pRyCodePages()[i];
        const auto pages = IconvPages(e);
        if (!pages || fMixed(e) || !seen.insert(e.pszHostToWorkstation).second) continue;
        struct Way {
            std::string strFrom, strTo;
            uint16_t usFrom, usTo;
        };
        for (const Way& w : {Way{pages->strHost, pages->strWs, e.usHostCodePage, e.usWorkstationCodePage},
                             Way{pages->strWs, pages->strHost, e.usWorkstationCodePage, e.usHostCodePage}}) {
            const std::string in = SingleBytes(w.strFrom, w.strTo);
            ASSERT_GT(in.size(), 128u) << e.sEntry << " " << w.strFrom;
            auto table = Load(w.usFrom, w.usTo);
            ASSERT_TRUE(table);
            const std::string expected = IconvCommand(dir, w.strFrom, w.strTo, in);
            ASSERT_EQ(expected.size(), in.size()) << e.sEntry << " " << w.strFrom << " to " << w.strTo;
            EXPECT_EQ(Hex(Convert(table.get(), in)), Hex(expected))
                << e.sEntry << " " << w.strFrom << " to " << w.strTo;
        }
    }
    EXPECT_GT(seen.size(), 50u);
}

TEST(CodePageTables, TheJudgeTellsOnePageFromItsNeighbour)
{
    // 1140 is 037 with the euro sign: the 037 table's judge refuses the 1140 table.
    TempDir dir;
    auto table = Load(1140, 1252);
    ASSERT_TRUE(table);
    const std::string in = SingleBytes("IBM1140", "CP1252");
    EXPECT_NE(Convert(table.get(), in), IconvCommand(dir, "IBM037", "CP1252", in));
    EXPECT_EQ(Convert(table.get(), "\x9F"), "\x80"); // the euro sign
}

TEST(CodePageTables, MixedTextConvertsWithItsShiftsAsIconvDoes)
{
    struct Case {
        int iEntry;
        const char* pszText; // UTF-8
    };
    const std::vector<Case> cases = {
        {201, "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E ABC 123 \xEF\xBD\xB6\xEF\xBE\x80\xEF\xBD\xB6\xEF\xBE\x85 "
              "\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\xE3\x80\x82"
              "END"},
        {202, "abc \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E xyz \xE6\xBC\xA2\xE5\xAD\x97"},
        {211, "KOREAN \xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 text"},
        {131, "GB \xE4\xB8\xAD\xE6\x96\x87\xE6\x96\x87\xE6\x9C\xAC 42"},
        {132, "BIG5 \xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97 42"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const RyCodePageEntry* e = pRyFindCodePage(c.iEntry);
        const auto pages = IconvPages(*e);
        ASSERT_TRUE(pages);
        const std::string ws = IconvCommand(dir, "UTF-8", pages->strWs, c.pszText);
        const std::string host = IconvCommand(dir, pages->strWs, pages->strHost, ws);
        ASSERT_FALSE(host.empty()) << c.iEntry;
        ASSERT_NE(host.find('\x0E'), std::string::npos) << c.iEntry;
        auto there = Load(e->usHostCodePage, e->usWorkstationCodePage);
        auto back = Load(e->usWorkstationCodePage, e->usHostCodePage);
        ASSERT_TRUE(there && back);
        EXPECT_EQ(Hex(Convert(back.get(), ws)), Hex(host)) << c.iEntry;
        EXPECT_EQ(Hex(Convert(there.get(), host)), Hex(IconvCommand(dir, pages->strHost, pages->strWs, host)))
            << c.iEntry;
    }
}

TEST(CodePageTables, MixedTextEndingInsideADoubleByteCharacterEndsCleanly)
{
    auto there = Load(930, 932);
    auto back = Load(932, 930);
    ASSERT_TRUE(there && back);
    // "A", shift-out, one byte of a pair: the "A" stands, the half pair writes nothing.
    EXPECT_EQ(Convert(there.get(), std::string("\xC1\x0E\x45", 3)), "A");
    EXPECT_EQ(Convert(there.get(), std::string("\xC1\x0E", 2)), "A");
    // A lead byte of 932 alone at the end.
    EXPECT_EQ(Convert(back.get(), "A\x93"), "\xC1");
    // Ending in double-byte text closes it with a shift-in.
    const std::string host = Convert(back.get(), "\x93\xFA");
    ASSERT_EQ(host.size(), 4u);
    EXPECT_EQ(host.front(), '\x0E');
    EXPECT_EQ(host.back(), '\x0F');
}

} // namespace
