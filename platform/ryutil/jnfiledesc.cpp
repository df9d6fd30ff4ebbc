// JnFileDesc over the C library's streams.
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rylog.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <vector>

// Wraps one C stream at a time: opening, writing, flushing, syncing and closing go through the
// RyFileSystem, while reads and positioning call the C library directly on the same FILE*. Either
// way of opening first closes the stream held before, so one object can serve several files in
// turn. The integer, string and copy methods are built on fRead and fWrite and pass on their 1 or
// 0, so a short read or failed write ends them early.
JnFileDesc::JnFileDesc() : m_pFs(&RyDefaultFileSystem()) {}

JnFileDesc::JnFileDesc(RyFileSystem& fs) : m_pFs(&fs) {}

JnFileDesc::~JnFileDesc() { Close(); }

int JnFileDesc::fOpen(const char* pszPath, const char* pszMode, int fReport)
{
    // Runs before the argument check, so a call refused for a null path or mode has still closed
    // the earlier file. It also precedes the errno reset, which keeps a failed close of that file
    // from counting against the new one.
    Close();
    if (!pszPath || !pszMode) return 0;
    m_strPath = pszPath;
    m_iErrno = 0;
    m_pFile = m_pFs->Open(pszPath, pszMode);
    if (!m_pFile) NoteFailure();
    if (!m_pFile && fReport) Logf("Cannot open the file '%s' with mode '%s'", pszPath, pszMode);
    return m_pFile ? 1 : 0;
}

int JnFileDesc::fOpenUnique(std::string& strTemplate)
{
    Close();
    m_iErrno = 0;
    m_pFile = m_pFs->OpenUnique(strTemplate);
    if (!m_pFile) NoteFailure();
    // Taken after the open, which rewrites the template in place. A failed open leaves an empty
    // name here, whereas fOpen keeps the path it tried.
    m_strPath = m_pFile ? strTemplate : std::string();
    return m_pFile ? 1 : 0;
}

int JnFileDesc::Close()
{
    if (!m_pFile) return 1;
    int fOk = m_pFs->Close(m_pFile);
    if (!fOk) NoteFailure();
    m_pFile = nullptr;
    return fOk;
}

int JnFileDesc::fRead(void* pBuf, int iCount)
{
    if (!m_pFile || iCount < 0) return 0;
    if (iCount == 0) return 1;
    // With an item size of 1 the result counts bytes. A short read answers 0 but has already
    // filled part of the buffer and moved the position.
    return std::fread(pBuf, 1, static_cast<size_t>(iCount), m_pFile) == static_cast<size_t>(iCount) ? 1 : 0;
}

int JnFileDesc::fWrite(const void* pBuf, int iCount)
{
    if (!m_pFile || iCount < 0) return 0;
    if (iCount == 0) return 1;
    const int fOk = m_pFs->Write(m_pFile, pBuf, static_cast<size_t>(iCount));
    if (!fOk) NoteFailure();
    return fOk;
}

// Call it straight after the failing operation, before anything else can overwrite errno, as fOpen
// does ahead of Logf. An errno of 0 is stored as EIO so that a failure cannot read as none.
void JnFileDesc::NoteFailure()
{
    // The first failure tells why; what fails after it follows from it.
    if (!m_iErrno) m_iErrno = errno ? errno : EIO;
}

char* JnFileDesc::fGets(char* pszBuf, int iMax)
{
    if (!m_pFile || !pszBuf || iMax < 2) return nullptr;
    return std::fgets(pszBuf, iMax, m_pFile);
}

int JnFileDesc::fGetLine(std::string& strLine) { return RyReadLine(m_pFile, strLine); }

int RyReadLine(FILE* pFile, std::string& strLine)
{
    strLine.clear();
    if (!pFile) return 0;
    int c;
    while ((c = std::fgetc(pFile)) != EOF) {
        strLine += static_cast<char>(c);
        if (c == '\n') break;
    }
    // A last line without a line feed still counts; a blank line holds its '\n', so 0 means that
    // nothing was left.
    return !strLine.empty();
}

int JnFileDesc::fPuts(const char* psz)
{
    if (!m_pFile || !psz) return 0;
    return m_pFs->Write(m_pFile, psz, std::strlen(psz));
}

int JnFileDesc::fPrintf(const char* pszFormat, ...)
{
    if (!m_pFile || !pszFormat) return 0;
    va_list args;
    va_start(args, pszFormat);
    va_list again;
    // The measuring pass uses up args, so the formatting pass needs its own copy.
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, pszFormat, args);
    va_end(args);
    // One byte more than the text for the terminator, which is not written: "%d" with 125 gives n
    // = 3, a buffer of 4 and 3 bytes in the file.
    std::vector<char> buf(n >= 0 ? static_cast<size_t>(n) + 1 : 1);
    if (n >= 0) std::vsnprintf(buf.data(), buf.size(), pszFormat, again);
    va_end(again);
    return n >= 0 && m_pFs->Write(m_pFile, buf.data(), static_cast<size_t>(n)) ? 1 : 0;
}

LONG JnFileDesc::Where() const { return m_pFile ? static_cast<LONG>(std::ftell(m_pFile)) : -1; }

int JnFileDesc::fSeek(LONG lPos, int iOrigin) { return m_pFile && std::fseek(m_pFile, lPos, iOrigin) == 0 ? 1 : 0; }

LONG JnFileDesc::iGetLength() const
{
    if (!m_pFile) return 0;
    long lHere = std::ftell(m_pFile);
    std::fseek(m_pFile, 0, SEEK_END);
    long lEnd = std::ftell(m_pFile);
    // Puts the position back for the next read or write. A successful seek also clears the
    // end-of-file flag, so fEof can change across this const call.
    std::fseek(m_pFile, lHere, SEEK_SET);
    return static_cast<LONG>(lEnd);
}

int JnFileDesc::fEof() const { return m_pFile ? std::feof(m_pFile) != 0 : 1; }

int JnFileDesc::fError() const { return m_pFile ? std::ferror(m_pFile) != 0 : 1; }

int JnFileDesc::fFlush()
{
    const int fOk = m_pFile ? m_pFs->Flush(m_pFile) : 0;
    if (m_pFile && !fOk) NoteFailure();
    return fOk;
}

int JnFileDesc::fSync()
{
    const int fOk = m_pFile ? m_pFs->Sync(m_pFile) : 0;
    if (m_pFile && !fOk) NoteFailure();
    return fOk;
}

int JnFileDesc::fFdCopy(JnFileDesc& target, LONG lCount)
{
    if (!m_pFile || !target.m_pFile || lCount < 0) return 0;
    std::vector<char> buf(64 * 1024);
    while (lCount > 0) {
        // 150000 bytes go as 65536, 65536 and 18928. A failure midway leaves the earlier chunks in
        // the target and both positions moved.
        int iChunk = lCount < static_cast<LONG>(buf.size()) ? lCount : static_cast<int>(buf.size());
        if (!fRead(buf.data(), iChunk) || !target.fWrite(buf.data(), iChunk)) return 0;
        lCount -= iChunk;
    }
    return 1;
}

int JnFileDesc::fWriteInt(int32_t i)
{
    uint8_t ab[4];
    RyPutLE32(ab, i);
    return fWrite(ab, 4);
}

int JnFileDesc::fReadInt(int32_t& i)
{
    uint8_t ab[4];
    if (!fRead(ab, 4)) return 0;
    i = RyGetLE32s(ab);
    return 1;
}

int JnFileDesc::fWriteString(const char* psz)
{
    if (!psz) psz = "";
    // "abc" is stored as length 4 and four bytes; null is stored like "", as length 1 and a zero.
    int32_t iLen = static_cast<int32_t>(std::strlen(psz)) + 1;
    return fWriteInt(iLen) && fWrite(psz, iLen);
}

int JnFileDesc::fReadString(std::string& str)
{
    int32_t iLen = 0;
    str.clear();
    // The length is held against the bytes left in the file before the resize, so a damaged count
    // cannot demand a huge allocation.
    if (!fReadInt(iLen) || iLen < 0 || (iLen > 0 && iLen > iGetLength() - Where())) return 0;
    str.resize(static_cast<size_t>(iLen));
    if (!fRead(str.data(), iLen)) return 0;
    if (!str.empty() && str.back() == '\0') str.pop_back();
    return 1;
}

int JnFileDesc::fWriteBuf16(const char* psz)
{
    if (!psz) psz = "";
    size_t n = std::strlen(psz);
    // Refused before the length goes out, so an overlong string leaves the file untouched.
    if (n > 0xFFFF) return 0;
    uint8_t ab[2];
    RyPutLE16(ab, static_cast<uint16_t>(n));
    return fWrite(ab, 2) && fWrite(psz, static_cast<int>(n));
}

int JnFileDesc::JnReadBuf(std::string& str)
{
    uint8_t ab[2];
    str.clear();
    if (!fRead(ab, 2)) return 0;
    // Two bytes cap the length at 65535, so it is not compared with the rest of the file as in
    // fReadString.
    str.resize(RyGetLE16(ab));
    return fRead(str.data(), static_cast<int>(str.size()));
}
