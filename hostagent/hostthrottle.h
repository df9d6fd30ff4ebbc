// The throttle of failed logins: failures count per user and per peer address across
// connections and across the --stdio processes of one root (a file under the root, locked
// while it is read and written). Past the free tries of a window each further failure locks
// that user or address for longer; while locked, a login of theirs is refused unchecked.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

class HostThrottle {
public:
    // Seconds of the wall clock (the file is shared between processes).
    using Clock = std::function<int64_t()>;
    // Failures older than the window are forgotten.
    static constexpr int64_t kWindow = 15 * 60;
    // The longest lock, in seconds.
    static constexpr int64_t kMaxLock = 60;

    // strFile: the shared counts ("": this process's alone); iFreeTries: the failures of a user
    // or address a window takes; the next locks it for a second, each further one for twice
    // as long, up to kMaxLock.
    HostThrottle(std::string strFile, int iFreeTries, Clock clock = {});

    // The seconds the user or the peer address is still locked for, the larger; 0 when free.
    int64_t iLocked(const std::string& strUser, const std::string& strAddress);
    // Counts a failed login against both (logs a lock it starts).
    void Failed(const std::string& strUser, const std::string& strAddress);
    // A login of the user succeeded: the user's count starts afresh.
    void Succeeded(const std::string& strUser);

private:
    struct Entry {
        int64_t llCount = 0;
        int64_t llUntil = 0;
        int64_t llLast = 0;
    };
    using Entries = std::map<std::string, Entry>;
    // Reads the counts, lets the function change them and writes them back, under the lock;
    // without a file (or when it cannot be opened) the counts stay in this process.
    void Update(const std::function<void(Entries& entries, int64_t llNow)>& change);

    std::string m_strFile;
    Entries m_memory;
    int m_iFreeTries;
    Clock m_clock;
    std::mutex m_mutex;
};
