// The scratch folder of a benchmark run.
#pragma once

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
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
        if (!std::getenv("TARN_BENCH_KEEP")) m_iSlot = Register(m_str);
    }
    ~BenchScratchDir()
    {
        if (m_iSlot >= 0) Slots()[m_iSlot][0] = '\0';
        std::error_code ec;
        if (!m_str.empty() && !std::getenv("TARN_BENCH_KEEP")) std::filesystem::remove_all(m_str, ec);
    }
    BenchScratchDir(const BenchScratchDir&) = delete;
    BenchScratchDir& operator=(const BenchScratchDir&) = delete;

    bool fMade() const { return !m_str.empty(); }
    const std::string& str() const { return m_str; }

private:
    static constexpr int kSlots = 8;
    static constexpr size_t kPathMax = 4096;
    using Slot = char[kPathMax];
    static Slot* Slots()
    {
        static Slot s_slots[kSlots];
        return s_slots;
    }
    // The folder kept where the signal handler finds it; the handler is installed with the
    // first folder. -1 when there is no room (the folder is then only removed at the end).
    static int Register(const std::string& strPath)
    {
        if (strPath.size() >= kPathMax) return -1;
        static const bool s_fInstalled = [] {
            struct sigaction action {};
            action.sa_handler = OnSignal;
            sigemptyset(&action.sa_mask);
            for (int iSignal : {SIGINT, SIGTERM, SIGHUP}) sigaction(iSignal, &action, nullptr);
            return true;
        }();
        (void)s_fInstalled;
        for (int i = 0; i < kSlots; ++i)
            if (Slots()[i][0] == '\0') {
                std::memcpy(Slots()[i], strPath.c_str(), strPath.size() + 1);
                return i;
            }
        return -1;
    }
    // Only what a signal handler may call: each folder removed by rm in a child of its own,
    // then the signal raised again with its usual effect.
    static void OnSignal(int iSignal)
    {
        for (int i = 0; i < kSlots; ++i) {
            if (Slots()[i][0] == '\0') continue;
            const pid_t pid = fork();
            if (pid == 0) {
                execl("/bin/rm", "rm", "-rf", "--", Slots()[i], static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid > 0) {
                int iStatus = 0;
                waitpid(pid, &iStatus, 0);
            }
        }
        signal(iSignal, SIG_DFL);
        raise(iSignal);
    }

    std::string m_str;
    int m_iSlot = -1;
};
