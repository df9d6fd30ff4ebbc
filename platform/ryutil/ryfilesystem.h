// The file system that files are written through. Writers are given one, so that a test
// can give them one that fails where it is told; the default is the machine's own.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class RyFileSystem {
public:
    virtual ~RyFileSystem();

    // A stream opened as fopen opens it; null on failure.
    virtual std::FILE* Open(const char* pszPath, const char* pszMode) = 0;
    // A new, empty file opened for reading and writing under a unique name made from the
    // template, whose trailing "XXXXXX" is replaced in place; null on failure.
    virtual std::FILE* OpenUnique(std::string& strTemplate) = 0;
    // 1 when every byte was written.
    virtual int Write(std::FILE* pFile, const void* pBuf, size_t nCount) = 0;
    virtual int Flush(std::FILE* pFile) = 0;
    // Flushes the stream (through Flush) and puts the file's data on the disk.
    virtual int Sync(std::FILE* pFile) = 0;
    // Closes the stream in every case; 0 when its last data could not be written.
    virtual int Close(std::FILE* pFile) = 0;
    // Replaces an existing target in one step.
    virtual int Rename(const char* pszFrom, const char* pszTo) = 0;
    // A second name for the file; 0 where the file system has none to give.
    virtual int Link(const char* pszFrom, const char* pszTo) = 0;
    virtual int Remove(const char* pszPath) = 0;
    // Puts the names in the folder of the file on the disk: what renames, links and
    // removals there did survives a crash.
    virtual int SyncDir(const char* pszFile) = 0;
};

// The machine's file system over the C library and POSIX calls.
class RyPosixFileSystem : public RyFileSystem {
public:
    std::FILE* Open(const char* pszPath, const char* pszMode) override;
    std::FILE* OpenUnique(std::string& strTemplate) override;
    int Write(std::FILE* pFile, const void* pBuf, size_t nCount) override;
    int Flush(std::FILE* pFile) override;
    int Sync(std::FILE* pFile) override;
    int Close(std::FILE* pFile) override;
    int Rename(const char* pszFrom, const char* pszTo) override;
    int Link(const char* pszFrom, const char* pszTo) override;
    int Remove(const char* pszPath) override;
    int SyncDir(const char* pszFile) override;
};

// The file system of writers that are given none. It holds no state.
RyFileSystem& RyDefaultFileSystem();
