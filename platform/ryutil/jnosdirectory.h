// A folder of the file system by its path: existence, creation of all its levels,
// removal and the list of its files.
#pragma once

#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnOSDirectory {
public:
    JnOSDirectory() = default;
    JnOSDirectory(const char* pszPath) { SetPath(pszPath); }
    virtual ~JnOSDirectory();

    // The path is kept without trailing separators (the root stays "/").
    const char* Path() const { return m_strPath.c_str(); }
    void SetPath(const char* pszPath);
    // The last component of the path.
    const char* pszName() const;

    // 1 when the path names an existing folder.
    int Exists() const { return Exists(m_strPath.c_str()); }
    static int Exists(const char* pszPath);
    // Creates the folder and every missing folder above it; 1 when it exists afterwards.
    int CreatePath() const { return CreatePath(m_strPath.c_str()); }
    static int CreatePath(const char* pszPath);
    // Removes the folder, which must be empty.
    int RemoveDir() const;
    // The names of the files (not folders) in the folder, sorted by byte value; 0 when the
    // folder cannot be read.
    int ListFiles(std::vector<RyString>& names) const;

private:
    std::string m_strPath;
};
