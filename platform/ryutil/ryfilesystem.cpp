// The machine's file system.
#include "platform/ryutil/ryfilesystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Three implementations stand behind one interface of C streams: the POSIX one passes calls to the
// system, one reads a block of memory, and one collects written bytes in memory. Results are
// turned into 1 or 0, or a null stream, and null arguments mostly count as failure. A stream
// should be closed through the file system that opened it.
RyFileSystem::~RyFileSystem() = default;

std::FILE* RyPosixFileSystem::Open(const char* pszPath, const char* pszMode)
{
    return pszPath && pszMode ? std::fopen(pszPath, pszMode) : nullptr;
}

std::FILE* RyMemoryFileSystem::Open(const char*, const char* pszMode)
{
    // An empty block is refused too, so the caller sees it as a failed open and not as an empty
    // file.
    if (!pszMode || pszMode[0] != 'r' || std::strchr(pszMode, '+') || !m_pData || m_nSize == 0) return nullptr;
    return fmemopen(const_cast<void*>(m_pData), m_nSize, "rb");
}

int RyMemoryFileSystem::Close(std::FILE* pFile) { return pFile && std::fclose(pFile) == 0 ? 1 : 0; }

std::FILE* RyPosixFileSystem::OpenUnique(std::string& strTemplate)
{
    // The unique name is written over the template's own characters, which is how the caller
    // learns it.
    int fd = mkostemp(strTemplate.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    std::FILE* pFile = fdopen(fd, "w+b");
    if (!pFile) {
        close(fd);
        // The file already exists by now, so it is removed again, or a failed open would leave it
        // behind.
        unlink(strTemplate.c_str());
    }
    return pFile;
}

int RyPosixFileSystem::Write(std::FILE* pFile, const void* pBuf, size_t nCount)
{
    return pFile && std::fwrite(pBuf, 1, nCount, pFile) == nCount ? 1 : 0;
}

int RyPosixFileSystem::Flush(std::FILE* pFile) { return pFile && std::fflush(pFile) == 0 ? 1 : 0; }

int RyPosixFileSystem::Sync(std::FILE* pFile)
{
    // fsync reaches only what the kernel has, so the stream's buffer must go out first.
    if (!pFile || !Flush(pFile)) return 0;
    int r;
    do {
        r = fsync(fileno(pFile));
    } while (r != 0 && errno == EINTR);
    return r == 0 ? 1 : 0;
}

int RyPosixFileSystem::Close(std::FILE* pFile) { return pFile && std::fclose(pFile) == 0 ? 1 : 0; }

int RyPosixFileSystem::Rename(const char* pszFrom, const char* pszTo)
{
    return pszFrom && pszTo && std::rename(pszFrom, pszTo) == 0 ? 1 : 0;
}

int RyPosixFileSystem::MoveNew(const char* pszFrom, const char* pszTo)
{
    if (!pszFrom || !pszTo) return 0;
    // The check for a taken name and the rename are one step, so no other process can take the
    // name in between.
    return renameat2(AT_FDCWD, pszFrom, AT_FDCWD, pszTo, RENAME_NOREPLACE) == 0 ? 1 : 0;
}

int RyPosixFileSystem::Link(const char* pszFrom, const char* pszTo)
{
    return pszFrom && pszTo && link(pszFrom, pszTo) == 0 ? 1 : 0;
}

int RyPosixFileSystem::Remove(const char* pszPath) { return pszPath && unlink(pszPath) == 0 ? 1 : 0; }

int RyPosixFileSystem::SyncDir(const char* pszFile)
{
    if (!pszFile || !*pszFile) return 0;
    std::string strDir = pszFile;
    size_t iSlash = strDir.find_last_of('/');
    // "a/b.ini" gives "a", "/b.ini" gives "/" and "b.ini" gives ".".
    strDir = iSlash == std::string::npos ? "." : iSlash == 0 ? "/" : strDir.substr(0, iSlash);
    int fd = open(strDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int r;
    do {
        r = fsync(fd);
    } while (r != 0 && errno == EINTR);
    close(fd);
    return r == 0 ? 1 : 0;
}

RyBufferFileSystem::~RyBufferFileSystem() { std::free(m_pData); }

std::FILE* RyBufferFileSystem::Open(const char*, const char* pszMode)
{
    if (!pszMode || (pszMode[0] != 'w' && pszMode[0] != 'a') || std::strchr(pszMode, '+')) return nullptr;
    // This ends the life of earlier bytes: a pointer got from Data() before is no longer valid.
    std::free(m_pData);
    m_pData = nullptr;
    m_nSize = 0;
    // The stream keeps the addresses of both members and updates them on flush and close, so the
    // object must outlive it.
    return open_memstream(&m_pData, &m_nSize);
}

int RyBufferFileSystem::Write(std::FILE* pFile, const void* pBuf, size_t nCount)
{
    return pFile && std::fwrite(pBuf, 1, nCount, pFile) == nCount ? 1 : 0;
}

int RyBufferFileSystem::Flush(std::FILE* pFile) { return pFile && std::fflush(pFile) == 0 ? 1 : 0; }

int RyBufferFileSystem::Close(std::FILE* pFile) { return pFile && std::fclose(pFile) == 0 ? 1 : 0; }

RyFileSystem& RyDefaultFileSystem()
{
    static RyPosixFileSystem fs;
    return fs;
}
