// Temporary files of the error store's header: unique names in the TEMP folder, and the
// file-backed store of fixed-length records that buffered grids keep their rows in.
#pragma once

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <cstdio>
#include <vector>

// The length of a temporary file name buffer.
constexpr int RY_TEMP_NAME_LEN = 256;

// Makes a unique file name "<TEMP>/<prefix>XXXXXX.tmp" and creates the empty file, like
// the platform's temporary-name call. The TEMP folder is the first of TMPDIR, TMP, TEMP
// that is set, else /tmp. On failure the name is empty and 0 is answered: a folder path
// too long for the buffer is an internal consistency failure; a folder in which no file
// can be made is shown in a message box and then reported the same way.
int MakeTempFileName(char* pszName, int iLen, const char* pszPrefix = "jn");

// Records of a fixed length in a file, each a 32-bit flag followed by two halves of row
// data: the row as inserted and the row as last changed.
class RyTempRecordFile {
public:
    // Uses pszName when given and not empty, else a new temporary file.
    explicit RyTempRecordFile(const char* pszName = nullptr);
    RyTempRecordFile(const RyTempRecordFile&) = delete;
    RyTempRecordFile& operator=(const RyTempRecordFile&) = delete;
    // Closes the file and deletes the temporary file (never a file named by the caller).
    virtual ~RyTempRecordFile();

    // Records of n bytes of row data in each half: 2n + 4 bytes in all.
    void SetRecordLength(int n);
    // Takes the number of records from the file's length, creating an empty file when
    // there is none.
    void Count();
    // Empties the file.
    void Clear();
    // Appends a record whose halves both hold the first n bytes of pData; 1 on success.
    int fAppend(const void* pData);
    // Copies the current (fCurrent set) or the inserted half of record i into pData.
    int fRead(int i, void* pData, int fCurrent);
    // Replaces the current or the inserted half of record i with pData.
    int fWrite(int i, const void* pData, int fCurrent);
    // Sets the flag of record i.
    int fSetFlag(int i, int iFlag);

    int iGetCount() const { return m_iCount; }
    int iGetRecordLength() const { return m_iRecLen; }
    const char* pszGetFileName() const { return m_strFile; }
    const char* pszGetTempName() const { return m_szTempName; }

private:
    enum class Mode { None, Read, Update };
    int fOpenFor(Mode eMode);
    int fSeek(int i);
    void CloseStream();
    int iHalf() const { return (m_iRecLen - 4) / 2; }
    int fReadRecord(int i);
    int fWriteRecord(int i);

    char m_szTempName[RY_TEMP_NAME_LEN] = {};
    RyString m_strFile;
    int m_iCount = 0;
    FILE* m_pStream = nullptr;
    Mode m_eMode = Mode::None;
    int m_iRecLen = 0;
    std::vector<unsigned char> m_buffer;
};
