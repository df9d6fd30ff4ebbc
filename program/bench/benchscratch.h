// The scratch folder of a benchmark run.
#pragma once

#include "repository/bench/benchapp.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// A new folder "<name>.XXXXXX" in the temporary folder (TMPDIR, else /tmp), removed with
// everything in it when the run ends, or when it is interrupted (SIGINT, SIGTERM, SIGHUP),
// unless TARN_BENCH_KEEP is set; fMade is false when it could not be made.
class BenchScratchDir {
public:
    explicit BenchScratchDir(const std::string& strName)
    {
        const char* pszTmp = std::getenv("TMPDIR");
        std::string strTemplate = std::string(pszTmp && *pszTmp ? pszTmp : "/tmp") + "/" + strName + ".XXXXXX";
        std::vector<char> buf(strTemplate.begin(), strTemplate.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) return;
        m_str = buf.data();
        if (!std::getenv("TARN_BENCH_KEEP")) m_iSlot = BenchRemoveOnInterrupt(m_str);
    }
    ~BenchScratchDir()
    {
        BenchForgetOnInterrupt(m_iSlot);
        std::error_code ec;
        if (!m_str.empty() && !std::getenv("TARN_BENCH_KEEP")) std::filesystem::remove_all(m_str, ec);
    }
    BenchScratchDir(const BenchScratchDir&) = delete;
    BenchScratchDir& operator=(const BenchScratchDir&) = delete;

    bool fMade() const { return !m_str.empty(); }
    const std::string& str() const { return m_str; }

private:
    std::string m_str;
    int m_iSlot = -1;
};
