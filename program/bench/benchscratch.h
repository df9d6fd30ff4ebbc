// The scratch folder of a benchmark run.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

// A new folder "/tmp/<name>.XXXXXX", removed with everything in it when the run ends, unless
// TARN_BENCH_KEEP is set; fMade is false when it could not be made.
class BenchScratchDir {
public:
    explicit BenchScratchDir(const std::string& strName)
    {
        std::string strTemplate = "/tmp/" + strName + ".XXXXXX";
        std::vector<char> buf(strTemplate.begin(), strTemplate.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data())) m_str = buf.data();
    }
    ~BenchScratchDir()
    {
        std::error_code ec;
        if (!m_str.empty() && !std::getenv("TARN_BENCH_KEEP")) std::filesystem::remove_all(m_str, ec);
    }
    BenchScratchDir(const BenchScratchDir&) = delete;
    BenchScratchDir& operator=(const BenchScratchDir&) = delete;

    bool fMade() const { return !m_str.empty(); }
    const std::string& str() const { return m_str; }

private:
    std::string m_str;
};
