// Replacing a file's whole content in one step: the new content is written beside the file,
// put on the disk and renamed over it, so that a reader, or the file after a crash, holds
// either the old content or the new. The file beside it stays locked (flock) while it is
// written, so that what a stopped writer left can be told from what a living one writes.
#pragma once

#include "platform/ryutil/ryfilesystem.h"

#include <cstddef>
#include <cstdio>
#include <string>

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

private:
    RyFileSystem& m_fs;
    std::string m_strTarget;
    std::string m_strTemp;
    std::FILE* m_pFile = nullptr;
    bool m_fFailed = false;
};

// Removes what writers replacing the target left beside it when they were stopped: their
// files "<target>.XXXXXX" that no living writer holds locked and that were never given the
// target's permissions. Returns how many were removed.
int RyRemoveLeftovers(const char* pszTarget, RyFileSystem& fs = RyDefaultFileSystem());
