// The file class used by every deliverable: binary and text files opened by mode,
// with positions, line reads, integer and string fields and copies between files.
#pragma once

#include "platform/ryutil/ryfilesystem.h"
#include "platform/ryutil/rytypes.h"

#include <cstdio>
#include <string>

class JnFileDesc {
public:
    JnFileDesc();
    // Opens, writes, flushes and closes through the file system.
    explicit JnFileDesc(RyFileSystem& fs);
    JnFileDesc(const JnFileDesc&) = delete;
    JnFileDesc& operator=(const JnFileDesc&) = delete;
    virtual ~JnFileDesc();

    // Modes as the C library takes them: "r", "rb", "w", "wb", "a", "ab", with "+" for
    // update. fReport non-zero logs a failed open. Returns 1 on success.
    int fOpen(const char* pszPath, const char* pszMode, int fReport = 0);
    // The file system of the next open.
    void SetFileSystem(RyFileSystem& fs) { m_pFs = &fs; }
    // A new, empty file for reading and writing under a unique name made from the template
    // (its trailing "XXXXXX" replaced in place). Returns 1 on success.
    int fOpenUnique(std::string& strTemplate);
    int fIsOpen() const { return m_pFile != nullptr; }
    // 0 when data still buffered could not be written; the file is closed either way.
    int Close();
    const char* pszGetName() const { return m_strPath.c_str(); }

    // 1 when all bytes were read (written); 0 on a short read or a failed write.
    int fRead(void* pBuf, int iCount);
    int fWrite(const void* pBuf, int iCount);

    // Reads one line of at most iMax-1 bytes, keeping its line feed; a longer line comes
    // in pieces over several calls. Null at the end of the file.
    char* fGets(char* pszBuf, int iMax);
    // Reads one whole line, however long, keeping its line feed; 0 at the end of the file.
    int fGetLine(std::string& strLine);
    int fPuts(const char* psz);
    int fPrintf(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));

    LONG Where() const;
    int fSeek(LONG lPos, int iOrigin = SEEK_SET);
    LONG iGetLength() const;
    int fEof() const;
    int fError() const;
    // The system's error number of the first open, write, flush, sync or close that failed
    // since the file was last opened (a write the buffer took fails at its flush); 0 for none.
    int iGetErrno() const { return m_iErrno; }
    int fFlush();
    // Flushes and puts the file's data on the disk.
    int fSync();

    // Copies iCount bytes from this file's position into the target at its position.
    int fFdCopy(JnFileDesc& target, LONG lCount);

    // 32-bit little-endian integers.
    int fWriteInt(int32_t i);
    int fReadInt(int32_t& i);
    // A string as a 32-bit length that counts its terminating zero, then the bytes with it.
    int fWriteString(const char* psz);
    int fReadString(std::string& str);
    // A string as a 16-bit length, then the bytes without a terminator.
    int fWriteBuf16(const char* psz);
    int JnReadBuf(std::string& str);

    // The direction of an archive over this file.
    void SetStoring(int fStoring) { m_fStoring = fStoring != 0; }
    int fIsStoring() const { return m_fStoring; }

    FILE* Handle() const { return m_pFile; }

private:
    RyFileSystem* m_pFs;
    FILE* m_pFile = nullptr;
    std::string m_strPath;
    bool m_fStoring = false;
    int m_iErrno = 0;

    void NoteFailure();
};

// Reads one whole line of a stream, however long, keeping its line feed; 0 at the end.
int RyReadLine(FILE* pFile, std::string& strLine);
