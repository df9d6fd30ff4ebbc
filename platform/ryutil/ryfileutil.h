// Replacing a file's whole content in one step: the new content is written beside the file
// and renamed over it, so that a reader sees either the old file or the new one.
#pragma once

#include <cstddef>
#include <string>

class RyReplacingWriter {
public:
    explicit RyReplacingWriter(const char* pszTarget);
    RyReplacingWriter(const RyReplacingWriter&) = delete;
    RyReplacingWriter& operator=(const RyReplacingWriter&) = delete;
    // Removes the new content unless it was committed.
    ~RyReplacingWriter();

    bool fOpened() const { return m_fd >= 0; }
    bool fWrite(const void* pBuf, size_t nCount);
    // Puts the new content in place. iMode gives its permissions; -1 keeps those of the
    // file it replaces, or the usual ones (as the umask allows) for a new file.
    bool fCommit(int iMode = -1);

private:
    std::string m_strTarget;
    std::string m_strTemp;
    int m_fd = -1;
    bool m_fFailed = false;
};
