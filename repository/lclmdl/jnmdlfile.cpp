// The local model file: header checks, zone directory and positioning.
#include "repository/lclmdl/jnmdlfile.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnversion.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "resources/ids/repository.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {
// Reads and writes the model file through a header held in memory. Opening checks or lays down the
// header; the zone methods then change only the directory in memory while content goes straight to
// the stream. Close writes the header back over the start of the file, so a written file is
// complete only after Close succeeds. A zone's end is taken from the stream position when the zone
// ends, which ties the directory to where the caller leaves the stream.
const char kSource[] = "Src\\LclMdl\\Mdlfile";
constexpr int kSignatureCompared = 21; // the trailing "v" is not compared
// The version follows the 22 signature bytes and fills the space up to the directory: 22 + 42 =
// 64.
constexpr int kVersionOff = 22;
constexpr int kVersionLen = 42;

bool FileExists(const char* pszPath)
{
    struct stat st;
    return stat(pszPath, &st) == 0 && S_ISREG(st.st_mode);
}
} // namespace

JnMDLFile::JnMDLFile(const char* pszPath, IoMode eMode, RyFileSystem& fs) : m_fd(fs), m_strPath(pszPath), m_eMode(eMode)
{
    if (!pszPath) return;
    if (eMode == IO_READ && !FileExists(pszPath)) {
        if (!pkRepoCallbacks()->fIsBatchBuild()) pkRepoCallbacks()->RaiseError(kMsgModelNotFound, 1, pszPath);
        return;
    }
    // Not "ab+": appending would put the rewritten header behind the zones.
    const char* pszMode = eMode == IO_READ ? "rb" : eMode == IO_WRITE ? "wb" : "r+b";
    if (!m_fd.fOpen(pszPath, pszMode)) return;

    if (eMode == IO_WRITE) {
        std::memcpy(m_abHeader, kSignature, std::strlen(kSignature));
        // One byte less than the field is copied, so the zeroed header leaves a terminator.
        std::strncpy(reinterpret_cast<char*>(m_abHeader + kVersionOff), szGetVersionNumber(), kVersionLen - 1);
        // This header has an empty directory and holds the place until Close writes the final one.
        m_fOpen = m_fd.fWrite(m_abHeader, kHeaderLen);
        return;
    }
    // A file shorter than the header fails at the read.
    if (!m_fd.fRead(m_abHeader, kHeaderLen) || std::memcmp(m_abHeader, kSignature, kSignatureCompared) != 0 ||
        !fValidDirectory()) {
        pkRepoCallbacks()->RaiseError(kMsgNotALocalModel, 1, pszPath);
        m_fd.Close();
        return;
    }
    // One byte longer than the field, so the text is terminated even when the field is full.
    char szVersion[kVersionLen + 1] = {};
    std::memcpy(szVersion, m_abHeader + kVersionOff, kVersionLen);
    m_iVerNo = std::atoi(szVersion);
    m_fOpen = eMode == IO_READ || m_fd.fSeek(0, SEEK_END);
}

JnMDLFile::~JnMDLFile() { m_fd.Close(); }

int JnMDLFile::Close()
{
    // Must come before the seek to the header, because it records the stream position as the
    // zone's end.
    EndZone();
    int fOk = 1;
    if (IsWrite()) {
        fOk = m_fOpen && m_fd.fIsOpen() && m_fd.fSeek(0) && m_fd.fWrite(m_abHeader, kHeaderLen) && m_fd.fSync();
    }
    // Close stands on the left so that the stream is closed even after an earlier failure.
    fOk = m_fd.Close() && fOk;
    m_fOpen = 0;
    return fOk;
}

LONG JnMDLFile::DirField(ZnType eZone, int iField) const
{
    // Zone 1 has its start at 64 + 112 = 176, its end at 180 and its item count at 184, stored
    // little-endian whatever the machine.
    return RyGetLE32s(m_abHeader + kDirOff + kDirEntryLen * eZone + 4 * iField);
}

void JnMDLFile::SetDirField(ZnType eZone, int iField, LONG lValue)
{
    RyPutLE32(m_abHeader + kDirOff + kDirEntryLen * eZone + 4 * iField, lValue);
}

LONG JnMDLFile::InfoField(int iOff) const { return RyGetLE32s(m_abHeader + kInfoOff + iOff); }

bool JnMDLFile::fIsZone(ZnType eZone) { return eZone > ZN_NONE && eZone < kZones; }

bool JnMDLFile::fValidDirectory()
{
    LONG lFileLen = m_fd.iGetLength();
    std::vector<std::pair<LONG, LONG>> zones;
    bool fAnyZone = false;
    for (int i = ZN_OBJECTS; i <= ZN_CONTROLSTATES; ++i) {
        auto eZone = static_cast<ZnType>(i);
        LONG lStart = DirField(eZone, 0), lEnd = DirField(eZone, 1);
        // A zone with both fields zero was never started.
        if (lStart == 0 && lEnd == 0) continue;
        if (lStart < kHeaderLen || lEnd < lStart || lEnd > lFileLen) return false;
        fAnyZone = true;
        // Empty zones are checked for bounds but cannot overlap anything.
        if (lEnd > lStart) zones.emplace_back(lStart, lEnd);
    }
    // Content behind a header that names no zone means the final header was never written.
    if (!fAnyZone && lFileLen > kHeaderLen) return false;
    std::sort(zones.begin(), zones.end());
    // After sorting by start, comparing neighbours is enough. Zones 9203 to 9300 and 9300 to 9400
    // pass; a second start of 9290 fails.
    for (size_t i = 1; i < zones.size(); ++i)
        if (zones[i].first < zones[i - 1].second) return false;
    return true;
}

int JnMDLFile::fMoveZoneToEnd(ZnType eZone)
{
    LONG lFrom = DirField(eZone, 0), lLen = DirField(eZone, 1) - lFrom;
    // The target starts at the old end of the file, so the copy never overwrites its source.
    // 150000 bytes go in pieces of 65536, 65536 and 18928.
    LONG lTo = m_fd.iGetLength();
    std::vector<char> buf(64 * 1024);
    for (LONG lDone = 0; lDone < lLen;) {
        int iChunk = static_cast<int>(std::min<LONG>(lLen - lDone, static_cast<LONG>(buf.size())));
        if (!m_fd.fSeek(lFrom + lDone) || !m_fd.fRead(buf.data(), iChunk) || !m_fd.fSeek(lTo + lDone) ||
            !m_fd.fWrite(buf.data(), iChunk))
            return 0;
        lDone += iChunk;
    }
    // The entry changes only after the whole copy succeeded; until then it points at the untouched
    // original.
    SetDirField(eZone, 0, lTo);
    SetDirField(eZone, 1, lTo + lLen);
    return 1;
}

void JnMDLFile::EndZone()
{
    // In a written file the stream must stand at the end of the zone's data here, or the recorded
    // length is wrong.
    if (m_eZone != ZN_NONE && IsWrite()) SetDirField(m_eZone, 1, Where());
    m_eZone = ZN_NONE;
}

void JnMDLFile::StartZone(ZnType eZone)
{
    // Ends the previous zone before the stream moves, since its end is read from the position.
    EndZone();
    RY_ASSERT(fIsZone(eZone), return);
    m_eZone = eZone;
    if (IsAppend()) m_fd.fSeek(0, SEEK_END);
    if (IsWrite()) {
        SetDirField(eZone, 2, 0);
        // Start and end are equal at first: the zone is empty until EndZone records how far
        // writing got.
        SetDirField(eZone, 0, Where());
        SetDirField(eZone, 1, Where());
    }
}

int JnMDLFile::AppendZone(ZnType eZone)
{
    EndZone();
    RY_ASSERT(fIsZone(eZone), return 0);
    m_eZone = eZone;
    // A zone that was never started begins empty, at the end of the file in append mode.
    if (DirField(eZone, 0) == 0) StartZone(eZone);
    if (IsWrite() && DirField(eZone, 1) != m_fd.iGetLength() && !fMoveZoneToEnd(eZone)) {
        m_eZone = ZN_NONE;
        // With the flag down, fWrite refuses and Close returns 0, and the header on disk stays as
        // it was.
        m_fOpen = 0;
        m_fd.fSeek(0, SEEK_END);
        return 0;
    }
    return m_fd.fSeek(DirField(eZone, 1));
}

int JnMDLFile::ReachZone(ZnType eZone)
{
    RY_ASSERT(fIsZone(eZone), return 0);
    m_eZone = eZone;
    return m_fd.fSeek(DirField(eZone, 0));
}

LONG JnMDLFile::ItemCount(ZnType eZone)
{
    RY_ASSERT(fIsZone(eZone), return 0);
    return DirField(eZone, 2);
}

void JnMDLFile::SetItemCount(ZnType eZone, LONG lCount)
{
    RY_ASSERT(fIsZone(eZone), return);
    SetDirField(eZone, 2, lCount);
}

void JnMDLFile::SetItemCount(LONG lCount)
{
    RY_ASSERT(m_eZone != ZN_NONE, return);
    SetDirField(m_eZone, 2, lCount);
}

void JnMDLFile::IncItemCount(LONG lCount)
{
    RY_ASSERT(m_eZone != ZN_NONE, return);
    SetDirField(m_eZone, 2, DirField(m_eZone, 2) + lCount);
}

void JnMDLFile::NextItem()
{
    RY_ASSERT(m_eZone != ZN_NONE && IsWrite(), return);
    SetDirField(m_eZone, 2, DirField(m_eZone, 2) + 1);
}

LONG JnMDLFile::ZoneLen(ZnType eZone)
{
    RY_ASSERT(fIsZone(eZone), return 0);
    return DirField(eZone, 1) - DirField(eZone, 0);
}

int JnMDLFile::fSeekTo(LONG lPos) { return m_fd.fSeek(lPos); }

int JnMDLFile::fForward(LONG lCount) { return m_fd.fSeek(lCount, SEEK_CUR); }

int JnMDLFile::fRead(void* pBuf, int iCount)
{
    RY_ASSERT(m_fOpen, return 0);
    return m_fd.fRead(pBuf, iCount);
}

int JnMDLFile::fWrite(const void* pBuf, int iCount)
{
    RY_ASSERT(m_fOpen && IsWrite(), return 0);
    return m_fd.fWrite(pBuf, iCount);
}

int JnMDLFile::Copy(JnFileDesc& target, LONG lCount) { return m_fd.fFdCopy(target, lCount); }

int JnMDLFile::Copy(JnMDLFile* pTarget, LONG lCount) { return pTarget ? m_fd.fFdCopy(pTarget->m_fd, lCount) : 0; }

void JnMDLFile::GetInfo(StoreInfo& info) const { info.FromBytes(m_abHeader + kInfoOff); }

void JnMDLFile::SetInfo(const StoreInfo& info) { info.ToBytes(m_abHeader + kInfoOff); }

LONG JnMDLFile::GetLastUpdt() const { return InfoField(7043); }

LONG JnMDLFile::GetLastUpdtTim() const { return InfoField(7047); }

LONG JnMDLFile::GetForkLowSur() const { return InfoField(7055); }

int JnMDLFile::bHasNewSurs() const { return InfoField(7055) != InfoField(7051); }

// A file being written has no version read from it, so the program's own number answers.
int JnMDLFile::iGetVerNo() const { return m_iVerNo ? m_iVerNo : std::atoi(szGetVersionNumber()); }
