// Replacing a file's whole content in one step: the new content is written beside the file,
// put on the disk and renamed over it, so that a reader, or the file after a crash, holds
// either the old content or the new. The file beside it stays locked (flock) while it is
// written, so that what a stopped writer left can be told from what a living one writes.
//
// Every temporary file the program makes beside a file it writes is named "<file>.tarn~"
// followed by six letters or digits (kRyTempTail), so that what a stopped writer left is
// told from a user's file by its name and from a living writer's by its lock.
#pragma once

#include "platform/ryutil/ryfilesystem.h"

#include <cstddef>
#include <cstdio>
#include <string>

// The tail of a temporary's name, as mkstemp's template: ".tarn~XXXXXX".
inline constexpr char kRyTempTail[] = ".tarn~XXXXXX";

// Whether the file name (without folder) is a temporary of the program's naming.
bool fRyIsTempName(const char* pszName);

// Locks the temporary's descriptor for its writer (waiting for a tidier that holds it); 0
// when the lock could not be had.
int fRyLockTemp(int fd);

class RyReplacingWriter {
public:
    explicit RyReplacingWriter(const char* pszTarget, RyFileSystem& fs = RyDefaultFileSystem());
    RyReplacingWriter(const RyReplacingWriter&) = delete;
    RyReplacingWriter& operator=(const RyReplacingWriter&) = delete;
    // Removes the new content unless it was committed.
    ~RyReplacingWriter();

    bool fOpened() const { return m_pFile != nullptr; }
    bool fWrite(const void* pBuf, size_t nCount);
    // Puts the new content in place. iMode gives its permissions; -1 keeps those of the
    // file it replaces, or the usual ones (as the umask allows) for a new file. False when
    // a step failed; when only the last, the sync of the folder, failed, the new content
    // is in place but may not outlast a crash.
    bool fCommit(int iMode = -1);
    // The same without putting data and name on the disk: what a stopped run leaves is
    // whole, but a power cut may not be outlasted.
    bool fCommitUnsynced(int iMode = -1);

private:
    bool fPutInPlace(int iMode, bool fSync);

    RyFileSystem& m_fs;
    std::string m_strTarget;
    std::string m_strTemp;
    std::FILE* m_pFile = nullptr;
    bool m_fFailed = false;
};

// Removes what writers replacing the target left beside it when they were stopped: their
// temporaries "<target>.tarn~XXXXXX", plain files of this user that no living writer holds
// locked. Returns how many were removed.
int RyRemoveLeftovers(const char* pszTarget, RyFileSystem& fs = RyDefaultFileSystem());
// The same for every temporary of the program's naming in the folder, and in its folders
// down to iDepth levels below it. Returns how many were removed.
int RyRemoveLeftoversIn(const char* pszFolder, int iDepth = 0, RyFileSystem& fs = RyDefaultFileSystem());

// Writes the text as the file's whole content through a replacing writer, without syncing;
// 0 when it could not (the old file then stays as it was).
int fRyWriteWholeFile(const std::string& strPath, const std::string& strText, int iMode = -1);
