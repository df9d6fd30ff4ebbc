// A file of the file system by its path: existence, removal, copy, rename, size and
// dates, the shadow copy beside it; temporary files removed with their object.
#pragma once

#include "platform/ryutil/jnospathname.h"
#include "platform/ryutil/ryfilesystem.h"

#include <cstdint>

class JnOSFile : public JnOSPathName {
public:
    JnOSFile() = default;
    JnOSFile(const char* pszPath) : JnOSPathName(pszPath) {}
    ~JnOSFile() override;

    // 1 when the path names an existing file (not a folder).
    int Exists() const;
    // Removes the file; 0 when it could not be removed (or was not there).
    int Delete() const;
    // Copies the file's bytes and permissions to the target, replacing a file there. The
    // copy is written beside the target, put on the disk and renamed into place, so the
    // target is never left half written, not even by a crash.
    int Copy(const char* pszTarget, RyFileSystem& fs = RyDefaultFileSystem()) const;
    // Renames the file; an existing target file is replaced in one step, so that at every
    // moment either the old or the new file carries the target's name. The object then
    // names the target. Both must lie on one volume. The new name is put on the disk; when
    // only that fails, the result is 0 although the file carries the new name.
    int Rename(const char* pszTarget, RyFileSystem& fs = RyDefaultFileSystem());

    // The size in bytes; -1 when the file does not exist.
    int64_t GetSize() const;
    // The last modification, in seconds since 1970 (0 when the file does not exist), and
    // the local date of it as year * 10000 + month * 100 + day.
    int32_t GetModTime() const;
    int32_t GetDateYMD() const;

    // The path of the shadow copy that a safe save writes before renaming it over this
    // file: in the same folder, never this file's own path.
    RyString ShadowPath() const;
    static RyString ShadowPath(const char* pszPath);
};

// A temporary file. Constructed without a name it chooses a new, unique name in the
// temporary folder and creates the file empty; with a name it takes that path. Either way
// the file is removed when the object is destroyed.
class JnOSTemporyFile : public JnOSFile {
public:
    JnOSTemporyFile();
    explicit JnOSTemporyFile(const char* pszPath) : JnOSFile(pszPath) {}
    JnOSTemporyFile(const JnOSTemporyFile&) = delete;
    JnOSTemporyFile& operator=(const JnOSTemporyFile&) = delete;
    ~JnOSTemporyFile() override;

    const char* pszGetName() const { return Path(); }
};

// 1 when the file can be created or written: opens it for writing without changing its
// content, creating it empty when it is missing.
int fJnTouchFile(const char* pszPath);
