// Temporary file names and the temporary record file.
#include "winbase/error/errtemp.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kSource[] = "errtemp";

// The TEMP folder as the platform's temporary-path call finds it, with a trailing '/'.
std::string TempFolder()
{
    // A variable that is set but empty is passed over like an unset one. The folder itself is not
    // tested here, so one that does not exist shows up only when MakeTempFileName fails to create
    // its file.
    for (const char* pszVar : {"TMPDIR", "TMP", "TEMP"}) {
        const char* psz = std::getenv(pszVar);
        if (psz && *psz) {
            std::string str = psz;
            if (str.back() != '/') str += '/';
            return str;
        }
    }
    return "/tmp/";
}
} // namespace

// The name is emptied first, so each failure past the argument check leaves an empty string, which
// the record file's destructor takes to mean that there is nothing to delete.
int MakeTempFileName(char* pszName, int iLen, const char* pszPrefix)
{
    if (!pszName || iLen <= 0) return 0;
    pszName[0] = '\0';
    std::string strFolder = TempFolder();
    RY_ASSERT(static_cast<int>(strFolder.size()) < RY_TEMP_NAME_LEN, return 0);
    std::string strTemplate = strFolder + (pszPrefix ? pszPrefix : "") + "XXXXXX.tmp";
    // mkstemps replaces the six X's in place, so strTemplate holds the real name afterwards; the 4
    // is the length of ".tmp". The strict comparison leaves room for the terminator: "/tmp/" with
    // "jn" gives 5 + 2 + 10 = 17 characters and needs a buffer of 18.
    int fd = static_cast<int>(strTemplate.size()) < iLen ? mkstemps(strTemplate.data(), 4) : -1;
    if (fd < 0)
        RyGetModalService()->MessageBox(strFolder.c_str(), "System specified TEMP or TMP directory does not exist",
                                        MB_OK | MB_ICONSTOP, nullptr);
    RY_ASSERT(fd >= 0, return 0);
    // Only the name is handed on. The empty file stays on disk, which keeps the name taken until
    // the caller opens it.
    close(fd);
    std::memcpy(pszName, strTemplate.c_str(), strTemplate.size() + 1);
    return 1;
}

RyTempRecordFile::RyTempRecordFile(const char* pszName)
{
    // The temporary file is made even when the caller names a file of its own; m_szTempName
    // remembers it separately so that the destructor removes that one and nothing else.
    MakeTempFileName(m_szTempName, sizeof m_szTempName);
    m_strFile = pszName && *pszName ? pszName : m_szTempName;
}

RyTempRecordFile::~RyTempRecordFile()
{
    CloseStream();
    if (m_szTempName[0]) std::remove(m_szTempName);
}

void RyTempRecordFile::SetRecordLength(int n)
{
    // With n = 10 a record is 24 bytes: the flag in bytes 0 to 3, the inserted half in 4 to 13,
    // the current half in 14 to 23. The count is not worked out again here, so Count has to follow
    // when the file already holds records.
    m_iRecLen = 2 * n + 4;
    // A record holds at least its flag; a shorter length leaves no buffer, so that every
    // file operation fails.
    m_buffer.assign(m_iRecLen >= 4 ? static_cast<size_t>(m_iRecLen) : 0, 0);
}

void RyTempRecordFile::CloseStream()
{
    if (m_pStream) std::fclose(m_pStream);
    m_pStream = nullptr;
    m_eMode = Mode::None;
}

void RyTempRecordFile::Count()
{
    if (m_iRecLen < 0) m_iRecLen = 0;
    struct stat st;
    if (stat(m_strFile, &st) != 0) {
        if (FILE* pFile = std::fopen(m_strFile, "wb")) std::fclose(pFile);
        return;
    }
    // The division drops an incomplete tail: 50 bytes with records of 24 count as 2.
    m_iCount = m_iRecLen > 0 ? static_cast<int>(st.st_size / m_iRecLen) : 0;
}

void RyTempRecordFile::Clear()
{
    CloseStream();
    m_iCount = 0;
    if (FILE* pFile = std::fopen(m_strFile, "wb")) std::fclose(pFile);
}

int RyTempRecordFile::fOpenFor(Mode eMode)
{
    if (m_buffer.empty()) return 0;
    // A run of calls in the same mode shares one stream. Changing the mode closes and reopens the
    // file, which also writes out what was buffered.
    if (m_pStream && m_eMode == eMode) return 1;
    CloseStream();
    // "r+b" neither creates nor empties the file, so it must exist before the first append or
    // change.
    m_pStream = std::fopen(m_strFile, eMode == Mode::Read ? "rb" : "r+b");
    if (!m_pStream) return 0;
    m_eMode = eMode;
    return 1;
}

int RyTempRecordFile::fSeek(int i)
{
    // i equal to the count is let through as the position just behind the last record; fReadRecord
    // applies the stricter bound.
    if (!m_pStream || i < 0 || i > m_iCount) return 0;
    return std::fseek(m_pStream, static_cast<long>(i) * m_iRecLen, SEEK_SET) == 0;
}

int RyTempRecordFile::fReadRecord(int i)
{
    if (i < 0 || i >= m_iCount || !fSeek(i)) return 0;
    return std::fread(m_buffer.data(), 1, m_buffer.size(), m_pStream) == m_buffer.size();
}

int RyTempRecordFile::fWriteRecord(int i)
{
    // The whole buffer is written, so the caller must have read record i into it first. The seek
    // is also what C requires between a read and a write on the same update stream.
    if (!fSeek(i)) return 0;
    return std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_pStream) == m_buffer.size() &&
           std::fflush(m_pStream) == 0;
}

int RyTempRecordFile::fAppend(const void* pData)
{
    if (!pData || !fOpenFor(Mode::Update)) return 0;
    if (std::fseek(m_pStream, 0, SEEK_END) != 0) return 0;
    long lEnd = std::ftell(m_pStream);
    size_t nHalf = static_cast<size_t>(iHalf());
    RyPutLE32(m_buffer.data(), int32_t{0});
    std::memcpy(m_buffer.data() + 4, pData, nHalf);
    std::memcpy(m_buffer.data() + 4 + nHalf, pData, nHalf);
    // Flushing at once makes a full disk show up here, while the record can still be cut off, and
    // not at some later close.
    if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_pStream) != m_buffer.size() || std::fflush(m_pStream) != 0) {
        // Leave no partial record behind, so the count and the file length stay in step.
        if (lEnd >= 0 && ftruncate(fileno(m_pStream), lEnd) == 0) std::fseek(m_pStream, lEnd, SEEK_SET);
        return 0;
    }
    ++m_iCount;
    return 1;
}

int RyTempRecordFile::fRead(int i, void* pData, int fCurrent)
{
    // The stream stays open in read mode, so reading many rows does not reopen the file. pData
    // must have room for one half.
    if (!pData || i < 0 || i >= m_iCount || !fOpenFor(Mode::Read) || !fReadRecord(i)) return 0;
    size_t nHalf = static_cast<size_t>(iHalf());
    std::memcpy(pData, m_buffer.data() + 4 + (fCurrent ? nHalf : 0), nHalf);
    return 1;
}

int RyTempRecordFile::fWrite(int i, const void* pData, int fCurrent)
{
    if (!pData) return 0;
    // A change reads the record, replaces one half and writes all of it back, so the flag and the
    // other half survive. Closing before and after means that no read stream with old buffered
    // data outlives the change.
    CloseStream();
    int fOk = fOpenFor(Mode::Update) && fReadRecord(i);
    if (fOk) {
        size_t nHalf = static_cast<size_t>(iHalf());
        std::memcpy(m_buffer.data() + 4 + (fCurrent ? nHalf : 0), pData, nHalf);
        fOk = fWriteRecord(i);
    }
    CloseStream();
    return fOk;
}

int RyTempRecordFile::fSetFlag(int i, int iFlag)
{
    CloseStream();
    int fOk = fOpenFor(Mode::Update) && fReadRecord(i);
    if (fOk) {
        // Only the first four bytes of the buffer change; both halves go back as they were read.
        RyPutLE32(m_buffer.data(), static_cast<int32_t>(iFlag));
        fOk = fWriteRecord(i);
    }
    CloseStream();
    return fOk;
}
