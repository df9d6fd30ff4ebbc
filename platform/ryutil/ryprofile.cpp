// The profile engine: the file is read whole into its lines, looked up, changed in place
// and written back whole; a session keeps the lines in memory between the calls. Outside a
// session the lines a file was last read or written with are kept, and used again while the
// file's identity (device, inode, size, modification and change times) stays the same, so
// that a run asking a setting thousands of times reads the file once.
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryfileutil.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <map>
#include <mutex>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <time.h>

namespace {

enum class LineKind { Other, Section, Key };

struct ProfileLine {
    std::string strText; // without its line ending
    std::string strEnd;  // "\n", "\r\n" or "" for a last line without one
    LineKind kind = LineKind::Other;
    std::string strName; // the section's or the key's name
    std::string strValue;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& str)
{
    size_t i = 0, j = str.size();
    while (i < j && IsBlank(str[i])) ++i;
    while (j > i && IsBlank(str[j - 1])) --j;
    return str.substr(i, j - i);
}

void Classify(ProfileLine& line)
{
    std::string str = Trim(line.strText);
    if (str.empty() || str[0] == ';') return;
    if (str[0] == '[') {
        size_t iClose = str.find(']');
        line.kind = LineKind::Section;
        line.strName = Trim(str.substr(1, iClose == std::string::npos ? std::string::npos : iClose - 1));
        return;
    }
    size_t iEq = str.find('=');
    if (iEq == std::string::npos) return;
    std::string strKey = Trim(str.substr(0, iEq));
    if (strKey.empty()) return;
    line.kind = LineKind::Key;
    line.strName = strKey;
    line.strValue = Trim(str.substr(iEq + 1));
}

std::atomic<long long> g_llReads{0};

class Profile {
public:
    // Reads the file; a missing file is an empty profile. False when it exists but cannot
    // be read.
    bool fRead(const char* pszFile)
    {
        FILE* pFile = std::fopen(pszFile, "rb");
        if (!pFile) return errno == ENOENT || errno == ENOTDIR;
        ++g_llReads;
        std::string strAll;
        char buf[16 * 1024];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, pFile)) > 0) strAll.append(buf, n);
        bool fOk = !std::ferror(pFile);
        std::fclose(pFile);
        if (!fOk) return false;
        size_t i = 0;
        while (i < strAll.size()) {
            size_t j = strAll.find('\n', i);
            ProfileLine line;
            if (j == std::string::npos) {
                line.strText = strAll.substr(i);
                i = strAll.size();
            } else {
                line.strText = strAll.substr(i, j - i);
                line.strEnd = "\n";
                i = j + 1;
            }
            if (!line.strText.empty() && line.strText.back() == '\r') {
                line.strText.pop_back();
                line.strEnd = "\r" + line.strEnd;
            }
            Classify(line);
            m_lines.push_back(std::move(line));
        }
        return true;
    }

    // The index of the first header of the section, or npos.
    size_t FindSection(const char* pszSection) const
    {
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].kind == LineKind::Section && RyStrCmpI(m_lines[i].strName.c_str(), pszSection) == 0)
                return i;
        return npos;
    }

    // The end of the section whose header is at iHeader: the next header or the end.
    size_t SectionEnd(size_t iHeader) const
    {
        size_t i = iHeader + 1;
        while (i < m_lines.size() && m_lines[i].kind != LineKind::Section) ++i;
        return i;
    }

    size_t FindKey(size_t iHeader, const char* pszKey) const
    {
        if (iHeader == npos) return npos;
        for (size_t i = iHeader + 1, iEnd = SectionEnd(iHeader); i < iEnd; ++i)
            if (m_lines[i].kind == LineKind::Key && RyStrCmpI(m_lines[i].strName.c_str(), pszKey) == 0) return i;
        return npos;
    }

    const ProfileLine& Line(size_t i) const { return m_lines[i]; }

    // New lines take the ending the file already uses.
    std::string NewLineEnd() const { return !m_lines.empty() && m_lines[0].strEnd == "\r\n" ? "\r\n" : "\n"; }

    void SetValue(size_t iLine, const char* pszValue)
    {
        ProfileLine& line = m_lines[iLine];
        line.strValue = pszValue;
        line.strText = line.strName + "=" + line.strValue;
    }

    void Insert(size_t iAt, LineKind kind, const std::string& strName, const std::string& strValue)
    {
        ProfileLine line;
        line.kind = kind;
        line.strName = strName;
        line.strValue = strValue;
        line.strText = kind == LineKind::Section ? "[" + strName + "]" : strName + "=" + strValue;
        line.strEnd = NewLineEnd();
        // The line before gets an ending when it had none (the file's last line).
        if (iAt > 0 && m_lines[iAt - 1].strEnd.empty()) m_lines[iAt - 1].strEnd = NewLineEnd();
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(iAt), std::move(line));
    }

    void AddKey(const char* pszSection, const char* pszKey, const char* pszValue)
    {
        size_t iHeader = FindSection(pszSection);
        if (iHeader == npos) {
            Insert(m_lines.size(), LineKind::Section, pszSection, "");
            Insert(m_lines.size(), LineKind::Key, pszKey, pszValue);
            return;
        }
        // After the section's last line that is not blank, so that blank lines separating it
        // from the next section stay where they are.
        size_t iAt = SectionEnd(iHeader);
        while (iAt > iHeader + 1 && Trim(m_lines[iAt - 1].strText).empty()) --iAt;
        Insert(iAt, LineKind::Key, pszKey, pszValue);
    }

    void Erase(size_t iFrom, size_t iTo)
    {
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(iFrom),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(iTo));
    }

    bool fWrite(const char* pszFile) const
    {
        std::string strAll;
        for (const ProfileLine& line : m_lines) strAll += line.strText + line.strEnd;
        RyReplacingWriter writer(pszFile);
        return writer.fWrite(strAll.data(), strAll.size()) && writer.fCommit();
    }

    static constexpr size_t npos = static_cast<size_t>(-1);

private:
    std::vector<ProfileLine> m_lines;
};

// The content of one file while a session holds it in memory.
struct Session {
    Profile profile;
    bool fReadable = false; // false: it could not be read at the start, and is left alone
    bool fChanged = false;
    bool fRefused = false; // a write was refused because the file could not be read
    int iReadErrno = 0;
    int iDepth = 0;
};

std::mutex g_sessionsLock;
std::map<std::string, Session> g_sessions;

// The session on the file, or null; the caller holds g_sessionsLock.
Session* FindSession(const char* pszFile)
{
    auto it = g_sessions.find(pszFile);
    return it == g_sessions.end() ? nullptr : &it->second;
}

// What tells that a file is still the one read: a write by another program changes its
// change time at least.
struct FileIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
    bool operator==(const FileIdentity& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

// False when the file cannot be examined (missing among the reasons); errno tells why.
bool fIdentify(const char* pszFile, FileIdentity& id)
{
    struct stat st;
    if (::stat(pszFile, &st) != 0) return false;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    id.mtime = st.st_mtim;
    id.ctime = st.st_ctim;
    return true;
}

struct CachedProfile {
    FileIdentity id;
    Profile profile;
    unsigned long long iUsed = 0;
};

// The profiles read outside a session, by path; the caller holds g_sessionsLock. A few
// files are asked again and again (the user's settings, the model's build file), so the
// least recently used is dropped past a small count.
constexpr size_t kMaxCached = 32;
// The reads and writes of each file by path; the caller holds g_sessionsLock.
std::map<std::string, RyProfileFileCounts> g_counts;
std::map<std::string, CachedProfile> g_cache;
unsigned long long g_iCacheClock = 0;

void Remember(const char* pszFile, const FileIdentity& id, const Profile& profile)
{
    if (g_cache.size() >= kMaxCached && g_cache.find(pszFile) == g_cache.end()) {
        auto oldest = g_cache.begin();
        for (auto it = g_cache.begin(); it != g_cache.end(); ++it)
            if (it->second.iUsed < oldest->second.iUsed) oldest = it;
        g_cache.erase(oldest);
    }
    CachedProfile& cached = g_cache[pszFile];
    cached.id = id;
    cached.profile = profile;
    cached.iUsed = ++g_iCacheClock;
}

// Whether a file's times could still be those of a change that comes next: the kernel
// stamps files with a coarse clock (a tick of up to 10 ms), so a file changed within a
// tick of its reading may change again under the same times. Such a file is not kept.
bool fRacy(const FileIdentity& id)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long llNow = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    const long long llChange = static_cast<long long>(id.ctime.tv_sec) * 1000000000LL + id.ctime.tv_nsec;
    const long long llModify = static_cast<long long>(id.mtime.tv_sec) * 1000000000LL + id.mtime.tv_nsec;
    constexpr long long kTick = 50LL * 1000000LL;
    return llNow - llChange < kTick || llNow - llModify < kTick;
}

// The file's lines as they are now: the kept ones while the file is unchanged, else read
// afresh (and kept). Null when the file exists but cannot be read; a missing file reads as
// the empty profile in empty.
const Profile* pkCurrent(const char* pszFile, Profile& empty)
{
    FileIdentity id;
    if (!fIdentify(pszFile, id)) {
        g_cache.erase(pszFile);
        return errno == ENOENT || errno == ENOTDIR ? &empty : nullptr;
    }
    auto it = g_cache.find(pszFile);
    if (it != g_cache.end() && it->second.id == id) {
        it->second.iUsed = ++g_iCacheClock;
        return &it->second.profile;
    }
    Profile read;
    ++g_counts[pszFile].llReads;
    if (!read.fRead(pszFile)) {
        g_cache.erase(pszFile);
        return nullptr;
    }
    // A file changed while it was read, or so lately that it may change again unseen, is
    // read again at the next call.
    FileIdentity after;
    if (!fIdentify(pszFile, after) || !(after == id) || fRacy(id)) {
        g_cache.erase(pszFile);
        empty = std::move(read);
        return &empty;
    }
    Remember(pszFile, id, read);
    return &g_cache[pszFile].profile;
}

// Writes the lines over the file and keeps them as what it holds, so that the reads after a
// write do not read it again. The file put in place is a new one (written beside and renamed
// over the old), so another program's replacement shows as another file and a change in place
// as another size or time; only a rewrite of as many bytes within the clock's tick of this
// write would pass unseen, as it would the rule of size and times.
bool fWriteOver(const char* pszFile, const Profile& profile)
{
    g_cache.erase(pszFile);
    ++g_counts[pszFile].llWrites;
    if (!profile.fWrite(pszFile)) return false;
    FileIdentity id;
    if (fIdentify(pszFile, id)) Remember(pszFile, id, profile);
    return true;
}

// The value of the key; false when the key (or the file) is missing.
bool LookUp(const Profile& profile, const char* pszSection, const char* pszKey, std::string& strValue)
{
    size_t iKey = profile.FindKey(profile.FindSection(Trim(pszSection).c_str()), Trim(pszKey).c_str());
    if (iKey == Profile::npos) return false;
    strValue = profile.Line(iKey).strValue;
    return true;
}

bool LookUp(const char* pszFile, const char* pszSection, const char* pszKey, std::string& strValue)
{
    if (!pszFile || !pszSection || !pszKey) return false;
    std::lock_guard<std::mutex> lock(g_sessionsLock);
    if (Session* pSession = FindSession(pszFile))
        return pSession->fReadable && LookUp(pSession->profile, pszSection, pszKey, strValue);
    Profile empty;
    const Profile* pProfile = pkCurrent(pszFile, empty);
    return pProfile && LookUp(*pProfile, pszSection, pszKey, strValue);
}

bool HasLineBreak(const char* psz) { return psz && std::strpbrk(psz, "\r\n") != nullptr; }

} // namespace

int RyGetProfileString(const char* pszFile, const char* pszSection, const char* pszKey, const char* pszDefault,
                       char* pszBuf, int iSize)
{
    if (!pszBuf || iSize <= 0) return 0;
    std::string strValue;
    if (!LookUp(pszFile, pszSection, pszKey, strValue)) strValue = pszDefault ? pszDefault : "";
    size_t n = strValue.size() < static_cast<size_t>(iSize) ? strValue.size() : static_cast<size_t>(iSize) - 1;
    std::memcpy(pszBuf, strValue.data(), n);
    pszBuf[n] = '\0';
    return static_cast<int>(n);
}

int RyGetProfileKeys(const char* pszFile, const char* pszSection, char* pszBuf, int iSize)
{
    if (!pszBuf || iSize < 2) return 0;
    std::string strAll;
    std::lock_guard<std::mutex> lock(g_sessionsLock);
    Session* pSession = pszFile ? FindSession(pszFile) : nullptr;
    Profile empty;
    const Profile* pRead = pszFile && !pSession ? pkCurrent(pszFile, empty) : nullptr;
    const Profile& profile = pSession ? pSession->profile : pRead ? *pRead : empty;
    if (pszFile && pszSection && (pSession ? pSession->fReadable : pRead != nullptr)) {
        size_t iHeader = profile.FindSection(Trim(pszSection).c_str());
        size_t iEnd = iHeader == Profile::npos ? 0 : profile.SectionEnd(iHeader);
        for (size_t i = iHeader == Profile::npos ? 0 : iHeader + 1; i < iEnd; ++i) {
            const ProfileLine& line = profile.Line(i);
            if (line.kind != LineKind::Key) continue;
            // A name that does not fit whole is left out with those after it.
            if (strAll.size() + line.strName.size() + 2 > static_cast<size_t>(iSize)) break;
            strAll += line.strName;
            strAll += '\0';
        }
    }
    std::memcpy(pszBuf, strAll.data(), strAll.size());
    pszBuf[strAll.size()] = '\0';
    return static_cast<int>(strAll.size());
}

int RyGetProfileInt(const char* pszFile, const char* pszSection, const char* pszKey, int iDefault)
{
    std::string strValue;
    if (!LookUp(pszFile, pszSection, pszKey, strValue)) return iDefault;
    const char* psz = strValue.c_str();
    char* pszEnd = nullptr;
    errno = 0;
    long l = std::strtol(psz, &pszEnd, 10);
    if (pszEnd == psz) return iDefault;
    if (errno == ERANGE || l > INT_MAX || l < INT_MIN) return l < 0 ? INT_MIN : INT_MAX;
    return static_cast<int>(l);
}

int RyWriteProfileString(const char* pszFile, const char* pszSection, const char* pszKey, const char* pszValue)
{
    if (!pszFile || !*pszFile || !pszSection) return 0;
    if (HasLineBreak(pszSection) || std::strchr(pszSection, ']') || HasLineBreak(pszKey) || HasLineBreak(pszValue))
        return 0;
    std::string strKey = pszKey ? Trim(pszKey) : std::string();
    if (pszKey && (strKey.empty() || strKey.find('=') != std::string::npos || strKey[0] == '[' || strKey[0] == ';'))
        return 0;
    std::string strSection = Trim(pszSection);
    if (strSection.empty()) return 0;

    std::lock_guard<std::mutex> lock(g_sessionsLock);
    Session* pSession = FindSession(pszFile);
    Profile read;
    if (pSession && !pSession->fReadable) {
        pSession->fRefused = true;
        return 0;
    }
    if (!pSession) {
        const Profile* pCurrent = pkCurrent(pszFile, read);
        if (!pCurrent) return 0;
        if (pCurrent != &read) read = *pCurrent;
    }
    Profile& profile = pSession ? pSession->profile : read;
    // Within a session the change stays in memory until the session writes the file.
    auto Changed = [&] {
        if (!pSession) return fWriteOver(pszFile, profile) ? 1 : 0;
        pSession->fChanged = true;
        return 1;
    };
    size_t iHeader = profile.FindSection(strSection.c_str());
    if (!pszKey) {
        if (iHeader == Profile::npos) return 1;
        while (iHeader != Profile::npos) {
            profile.Erase(iHeader, profile.SectionEnd(iHeader));
            iHeader = profile.FindSection(strSection.c_str());
        }
        return Changed();
    }
    size_t iKey = profile.FindKey(iHeader, strKey.c_str());
    if (!pszValue) {
        if (iKey == Profile::npos) return 1;
        while (iKey != Profile::npos) {
            profile.Erase(iKey, iKey + 1);
            iKey = profile.FindKey(iHeader, strKey.c_str());
        }
        return Changed();
    }
    std::string strValue = Trim(pszValue);
    if (iKey != Profile::npos) {
        if (profile.Line(iKey).strValue == strValue) return 1;
        profile.SetValue(iKey, strValue.c_str());
    } else {
        profile.AddKey(strSection.c_str(), strKey.c_str(), strValue.c_str());
    }
    return Changed();
}

RyProfileSession::RyProfileSession(const char* pszFile) : m_strFile(pszFile ? pszFile : "")
{
    if (m_strFile.empty()) return;
    std::lock_guard<std::mutex> lock(g_sessionsLock);
    Session& session = g_sessions[m_strFile];
    if (session.iDepth++ == 0) {
        errno = 0;
        Profile empty;
        const Profile* pCurrent = pkCurrent(m_strFile.c_str(), empty);
        session.fReadable = pCurrent != nullptr;
        session.iReadErrno = errno ? errno : EIO;
        if (pCurrent) session.profile = *pCurrent;
    }
    m_fOpen = true;
}

RyProfileSession::~RyProfileSession() { fEnd(); }

int RyProfileSession::fEnd()
{
    if (!m_fOpen) return 1;
    std::lock_guard<std::mutex> lock(g_sessionsLock);
    m_fOpen = false;
    auto it = g_sessions.find(m_strFile);
    if (it == g_sessions.end()) return 0;
    if (--it->second.iDepth > 0) return 1;
    Session& session = it->second;
    int fOk = !session.fChanged || fWriteOver(m_strFile.c_str(), session.profile);
    int iErrno = errno;
    if (session.fRefused) {
        fOk = 0;
        iErrno = session.iReadErrno;
    }
    g_sessions.erase(it);
    errno = iErrno;
    return fOk;
}

long long RyGetProfileFileReads() { return g_llReads.load(); }

RyProfileFileCounts RyGetProfileFileCounts(const char* pszFile)
{
    std::lock_guard<std::mutex> lock(g_sessionsLock);
    auto it = pszFile ? g_counts.find(pszFile) : g_counts.end();
    return it == g_counts.end() ? RyProfileFileCounts{} : it->second;
}

namespace {
std::string g_strSystemProfile;
} // namespace

const char* RyGetSystemProfileFile() { return g_strSystemProfile.c_str(); }

void RySetSystemProfileFile(const char* pszPath) { g_strSystemProfile = pszPath ? pszPath : ""; }
