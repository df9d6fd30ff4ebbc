// The benchmark of the conversion tables: 1 MB and 10 MB (or the sizes given, in MB) of text
// converted through the 1140 single-byte map and through the 930 state machine both ways.
// Prints MB/s of each and fails when a size's rate falls below the first size's by more than
// 1.5 times. Run by scripts/bench --codepages, never by the tests.
#include "platform/ryhost/ryconvtable.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> Repeat(const std::string& unit, size_t nBytes)
{
    std::vector<uint8_t> v;
    v.reserve(nBytes + unit.size());
    while (v.size() < nBytes) v.insert(v.end(), unit.begin(), unit.end());
    return v;
}

// Megabytes of source per second, the best of three runs.
double dRate(const RyConvTable* pTable, const std::vector<uint8_t>& in, std::vector<uint8_t>& out)
{
    double dBest = 0;
    for (int i = 0; i < 3; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const int32_t l =
            iConvert(pTable, in.data(), static_cast<int32_t>(in.size()), out.data(), static_cast<int32_t>(out.size()));
        const double d = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (l <= 0) return 0;
        const double dRate = static_cast<double>(in.size()) / 1e6 / d;
        if (dRate > dBest) dBest = dRate;
    }
    return dBest;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(static_cast<size_t>(std::atol(argv[i])));
    if (sizes.empty()) sizes = {1, 10};
    std::unique_ptr<RyConvTable> latin, japanese, toHost;
    if (iLoadConversionTable(latin, 1140, 1252) != 0 || iLoadConversionTable(japanese, 930, 932) != 0 ||
        iLoadConversionTable(toHost, 932, 930) != 0) {
        std::fprintf(stderr, "codepage_bench: the tables of the program folder's gxt do not load\n");
        return 1;
    }
    // Shift-JIS text: "ABC 123 ", a kana, then three kanji.
    const std::string sjis = "ABC 123 \xB6\xC0 \x93\xFA\x96\x7B\x8C\xEA ";
    std::vector<uint8_t> hostUnit(sjis.size() * 4);
    hostUnit.resize(static_cast<size_t>(iConvert(toHost.get(), reinterpret_cast<const uint8_t*>(sjis.data()),
                                                 static_cast<int32_t>(sjis.size()), hostUnit.data(),
                                                 static_cast<int32_t>(hostUnit.size()))));
    const std::string host(hostUnit.begin(), hostUnit.end());
    struct Way {
        const char* pszName;
        const RyConvTable* pTable;
        std::string unit;
        double dFirst = 0;
    };
    std::vector<Way> ways = {{"1140 to 1252", latin.get(), "\xC8\x85\x93\x93\x96\x40\xE6\x96\x99\x93\x84\x9F", 0},
                             {"930 to 932", japanese.get(), host, 0},
                             {"932 to 930", toHost.get(), sjis, 0}};
    int iStatus = 0;
    for (size_t mb : sizes) {
        for (Way& w : ways) {
            const std::vector<uint8_t> in = Repeat(w.unit, mb * 1000000);
            std::vector<uint8_t> out(in.size() * 2);
            const double d = dRate(w.pTable, in, out);
            if (w.dFirst == 0) w.dFirst = d;
            const double dRatio = d > 0 ? w.dFirst / d : 99;
            std::printf("%-12s %5zu MB  %8.1f MB/s  first/this %.2f\n", w.pszName, mb, d, dRatio);
            if (dRatio > 1.5) iStatus = 1;
        }
    }
    return iStatus;
}
