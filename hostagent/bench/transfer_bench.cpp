// Members of many lines sent to the agent's AS/400 transfer program as the System i build
// events send them (OPEN, TRNFR records of 20 lines in the host code page, CLOSE), stored in a
// user's library folder; the lines of the records made and read back compared. The cost per
// line of the largest member may not exceed 1.5 times the smallest's. Arguments: the members'
// numbers of lines (default: 10000 100000).
#include "hostagent/host400.h"

#include "platform/ryhost/ryhosttext.h"

#include <QCoreApplication>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr size_t kRecord = 2008;

std::vector<unsigned char> Record(const RyHostText& text, const std::string& strText)
{
    std::string str = strText.substr(0, kRecord);
    str.resize(kRecord, ' ');
    std::vector<unsigned char> block(kRecord);
    text.ToHost(str.c_str(), block.data(), static_cast<int>(kRecord));
    return block;
}

// Milliseconds for the member, or a negative number when a record was refused or the stored
// member differs.
double Run(Host400& host, const RyHostText& text, const std::string& strRoot, int nLines)
{
    Host400Session session;
    session.strUser = "BENCH";
    const auto tStart = std::chrono::steady_clock::now();
    auto fSend = [&](const std::string& strRecord) {
        std::vector<unsigned char> block = Record(text, strRecord);
        return host.fCall(session, text, "YJNTRFSRCX", block) && block[0] == 0xF0;
    };
    int fOk = fSend("0OPEN 0 BENCHLIB  QRPGSRC   MEMBER    RPG260101Bench member");
    std::string strExpected;
    for (int i = 0; fOk && i < nLines; i += 20) {
        const int n = std::min(20, nLines - i);
        std::string strRecord = "0TRNFR" + std::to_string(n);
        strRecord.resize(8, ' ');
        for (int j = 0; j < n; ++j) {
            std::string strLine = "     C           LINE" + std::to_string(i + j) + "    ADD  1         COUNT";
            strExpected += strLine + "\n";
            strLine.resize(100, ' ');
            strRecord += strLine;
        }
        fOk = fSend(strRecord);
    }
    fOk = fOk && fSend("0CLOSE");
    const double dMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count();
    std::ifstream in(strRoot + "/BENCH/BENCHLIB/QRPGSRC/MEMBER", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return fOk && ss.str() == strExpected ? dMs : -1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {10000, 100000};
    RyHostText text;
    if (!text.fLoad(101)) {
        std::fprintf(stderr, "the tables of code page entry 101 cannot be loaded\n");
        return 2;
    }
    char szDir[] = "/tmp/tarnhost-bench-XXXXXX";
    if (!mkdtemp(szDir)) return 2;
    const std::string strRoot = szDir;
    mkdir((strRoot + "/BENCH").c_str(), 0700);
    double dFirst = 0;
    int iStatus = 0;
    {
        Host400 host(strRoot);
        for (const int nLines : sizes) {
            const double dMs = Run(host, text, strRoot, nLines);
            if (dMs < 0) {
                std::fprintf(stderr, "%d lines: the member was refused or stored otherwise\n", nLines);
                iStatus = 1;
                break;
            }
            const double dPerLine = dMs / nLines;
            if (dFirst == 0) dFirst = dPerLine;
            std::printf("%7d lines: %9.1f ms, %.5f ms per line (%.2f times the first)\n", nLines, dMs, dPerLine,
                        dPerLine / dFirst);
            if (dPerLine > 1.5 * dFirst) iStatus = 1;
        }
    }
    std::filesystem::remove_all(strRoot);
    return iStatus;
}
