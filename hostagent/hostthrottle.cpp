// The throttle of failed logins.
#include "hostagent/hostthrottle.h"

#include "hostagent/hostserve.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>

namespace {
std::string Key(const char* pszKind, std::string strName)
{
    std::replace_if(
        strName.begin(), strName.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
    return std::string(pszKind) + " " + strName;
}
} // namespace

HostThrottle::HostThrottle(std::string strFile, int iFreeTries, Clock clock)
    : m_strFile(std::move(strFile)), m_iFreeTries(std::max(1, iFreeTries)), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] {
            return static_cast<int64_t>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count());
        };
}

void HostThrottle::Update(const std::function<void(Entries& entries, int64_t llNow)>& change)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const int64_t llNow = m_clock();
    const int iFile = m_strFile.empty() ? -1 : open(m_strFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (iFile < 0 || flock(iFile, LOCK_EX) != 0) {
        if (iFile >= 0) close(iFile);
        change(m_memory, llNow);
        return;
    }
    std::string strText;
    char buf[4096];
    for (ssize_t n; (n = read(iFile, buf, sizeof buf)) > 0;) strText.append(buf, static_cast<size_t>(n));
    Entries entries;
    std::istringstream lines(strText);
    for (std::string strLine; std::getline(lines, strLine);) {
        std::istringstream fields(strLine);
        std::string strKey;
        Entry entry;
        if (std::getline(fields, strKey, '\t') && fields >> entry.llCount >> entry.llUntil >> entry.llLast)
            entries[strKey] = entry;
    }
    change(entries, llNow);
    std::string strOut;
    for (const auto& [strKey, entry] : entries)
        if (entry.llUntil > llNow || llNow - entry.llLast <= kWindow)
            strOut += strKey + "\t" + std::to_string(entry.llCount) + " " + std::to_string(entry.llUntil) + " " +
                      std::to_string(entry.llLast) + "\n";
    // The counts are rewritten in place under the lock: a count lost to a crash only frees a key.
    if (ftruncate(iFile, 0) != 0 ||
        pwrite(iFile, strOut.data(), strOut.size(), 0) != static_cast<ssize_t>(strOut.size()))
        HostLog("the login counts cannot be written to " + m_strFile);
    close(iFile);
}

int64_t HostThrottle::iLocked(const std::string& strUser, const std::string& strAddress)
{
    int64_t llLeft = 0;
    Update([&](Entries& entries, int64_t llNow) {
        for (const std::string& strKey : {Key("user", strUser), Key("peer", strAddress)}) {
            const auto it = entries.find(strKey);
            if (it != entries.end()) llLeft = std::max(llLeft, it->second.llUntil - llNow);
        }
    });
    return llLeft;
}

void HostThrottle::Failed(const std::string& strUser, const std::string& strAddress)
{
    Update([&](Entries& entries, int64_t llNow) {
        for (const std::string& strKey : {Key("user", strUser), Key("peer", strAddress)}) {
            Entry& entry = entries[strKey];
            if (llNow - entry.llLast > kWindow) entry.llCount = 0;
            ++entry.llCount;
            entry.llLast = llNow;
            if (entry.llCount <= m_iFreeTries) continue;
            const int64_t llLock =
                std::min<int64_t>(kMaxLock, int64_t{1} << std::min<int64_t>(entry.llCount - m_iFreeTries - 1, 16));
            entry.llUntil = llNow + llLock;
            HostLog("logins of " + strKey + " refused for " + std::to_string(llLock) + " s after " +
                    std::to_string(entry.llCount) + " failures");
        }
    });
}

void HostThrottle::Succeeded(const std::string& strUser)
{
    Update([&](Entries& entries, int64_t) { entries.erase(Key("user", strUser)); });
}
