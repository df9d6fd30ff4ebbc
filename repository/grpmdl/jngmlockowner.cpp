// The owner record of a lock file (docs/group-model-locks.md): who made the file, so that a
// lock whose process has ended can be taken over and another host's lock can be shown.
#include "repository/grpmdl/jngmprivate.h"
#include "repository/grpmdl/jngrpmdl.h"

#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rycp1252.h"
#include "resources/ids/groupmodel.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {
// The record: its signature, length and form, then the fields at these offsets.
constexpr char kSignature[4] = {'G', 'L', 'K', 'O'};
constexpr uint16_t kForm = 2;
constexpr size_t kRecordLen = 168;
// The record of the first form ends before the release time.
constexpr size_t kFirstFormLen = 164;
constexpr size_t kPidAt = 8;
constexpr size_t kStartAt = 12;
constexpr size_t kTakenAt = 20;
constexpr size_t kBootAt = 28;
constexpr size_t kBootLen = 40;
constexpr size_t kHostAt = 68;
constexpr size_t kHostLen = 64;
constexpr size_t kUserAt = 132;
constexpr size_t kUserLen = 32;
constexpr size_t kReleasedAt = 164;

std::string FirstLine(const char* pszPath)
{
    std::ifstream in(pszPath);
    std::string str;
    std::getline(in, str);
    return str;
}

std::string BootId() { return FirstLine("/proc/sys/kernel/random/boot_id"); }

std::string HostName()
{
    char sz[256] = {};
    if (gethostname(sz, sizeof sz - 1) != 0) return "";
    return RyUtf8ToCp1252(sz);
}

// The start of a process in clock ticks after the boot, and whether it still runs (not a
// zombie); false when there is no such process.
bool ProcessStart(int32_t lPid, uint64_t& ullStart)
{
    std::ifstream in("/proc/" + std::to_string(lPid) + "/stat");
    std::string str((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may hold blanks and parentheses: the fields follow its last ')'.
    size_t i = str.rfind(')');
    if (i == std::string::npos) return false;
    std::istringstream fields(str.substr(i + 1));
    std::string strState;
    fields >> strState;
    if (strState.empty() || strState == "Z" || strState == "X" || strState == "x") return false;
    // Fields 4 to 21 come before the start (field 22).
    std::string strSkip;
    for (int iField = 4; iField <= 21; ++iField) fields >> strSkip;
    return static_cast<bool>(fields >> ullStart);
}

void PutText(std::string& str, size_t nAt, size_t nLen, const std::string& strText)
{
    std::memcpy(str.data() + nAt, strText.data(), std::min(strText.size(), nLen - 1));
}

std::string GetText(const std::string& str, size_t nAt, size_t nLen)
{
    char sz[kHostLen + 1] = {};
    RyGetFieldText(sz, sizeof sz, str.data() + nAt, nLen);
    return sz;
}

void PutLE64(uint8_t* p, uint64_t v)
{
    RyPutLE32(p, static_cast<uint32_t>(v));
    RyPutLE32(p + 4, static_cast<uint32_t>(v >> 32));
}

uint64_t GetLE64(const uint8_t* p) { return RyGetLE32(p) | static_cast<uint64_t>(RyGetLE32(p + 4)) << 32; }
} // namespace

JnLockOwner JnLockOwner::Current()
{
    JnLockOwner owner;
    owner.fKnown = true;
    owner.strHost = HostName();
    owner.strBootId = BootId();
    owner.lPid = static_cast<int32_t>(getpid());
    ProcessStart(owner.lPid, owner.ullStart);
    owner.llTaken = GmNow();
    const passwd* pUser = getpwuid(geteuid());
    owner.strUser = RyUtf8ToCp1252(pUser && pUser->pw_name ? pUser->pw_name : std::to_string(geteuid()).c_str());
    return owner;
}

std::string JnLockOwner::Bytes() const
{
    std::string str(kRecordLen, '\0');
    auto* p = reinterpret_cast<uint8_t*>(str.data());
    std::memcpy(p, kSignature, sizeof kSignature);
    RyPutLE16(p + 4, static_cast<uint16_t>(kRecordLen));
    RyPutLE16(p + 6, kForm);
    RyPutLE32(p + kPidAt, lPid);
    PutLE64(p + kStartAt, ullStart);
    PutLE64(p + kTakenAt, static_cast<uint64_t>(llTaken));
    PutText(str, kBootAt, kBootLen, strBootId);
    PutText(str, kHostAt, kHostLen, strHost);
    PutText(str, kUserAt, kUserLen, strUser);
    RyPutLE32(p + kReleasedAt, static_cast<uint32_t>(llReleased));
    return str;
}

JnLockOwner JnLockOwner::FromBytes(const std::string& strBytes)
{
    JnLockOwner owner;
    if (strBytes.size() < kFirstFormLen || std::memcmp(strBytes.data(), kSignature, sizeof kSignature) != 0)
        return owner;
    const auto* p = reinterpret_cast<const uint8_t*>(strBytes.data());
    // A later form may be longer; its first fields stay where they are.
    const size_t nLen = RyGetLE16(p + 4);
    if (nLen < kFirstFormLen || RyGetLE16(p + 6) < 1 || strBytes.size() < nLen) return owner;
    if (nLen >= kRecordLen) owner.llReleased = RyGetLE32s(p + kReleasedAt);
    owner.fKnown = true;
    owner.lPid = RyGetLE32s(p + kPidAt);
    owner.ullStart = GetLE64(p + kStartAt);
    owner.llTaken = static_cast<int64_t>(GetLE64(p + kTakenAt));
    owner.strBootId = GetText(strBytes, kBootAt, kBootLen);
    owner.strHost = GetText(strBytes, kHostAt, kHostLen);
    owner.strUser = GetText(strBytes, kUserAt, kUserLen);
    return owner;
}

bool JnLockOwner::fPartial(const std::string& strBytes)
{
    // A file of the older form is empty; one cut short holds the start of a record.
    size_t n = std::min(strBytes.size(), sizeof kSignature);
    if (std::memcmp(strBytes.data(), kSignature, n) != 0) return false;
    if (strBytes.size() < 6) return true;
    const auto* p = reinterpret_cast<const uint8_t*>(strBytes.data());
    return strBytes.size() < std::max<size_t>(RyGetLE16(p + 4), kFirstFormLen);
}

size_t JnLockOwner::ReleasedOffset() { return kReleasedAt; }

int JnLockOwner::fEnded() const
{
    if (!fKnown || strHost.empty() || strHost != HostName()) return 0;
    if (strBootId != BootId()) return 1;
    uint64_t ullNow = 0;
    if (lPid <= 0 || !ProcessStart(lPid, ullNow)) return 1;
    return ullNow != ullStart;
}

std::string JnLockOwner::Describe() const
{
    char sz[400];
    std::snprintf(sz, sizeof sz, GmText(kTxtLockOwner), static_cast<long>(lPid), strUser.c_str(), strHost.c_str());
    return sz;
}
