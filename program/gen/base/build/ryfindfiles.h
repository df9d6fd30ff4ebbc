// The recursive file search of the makes: the files (and, on request, the folders) of a folder
// that match a file-name pattern, optionally in every folder below it too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One found file or folder.
struct FoundEntry {
    // The folder searched, "/" and the entry's name.
    std::string sPath;
    uint8_t fIsFolder = 0;
    // The Windows attribute bits the entry would have: directory, read-only (no write
    // permission for its owner), hidden (a name beginning with "."), else normal.
    uint32_t dwAttributes = 0;
    // Windows file times: 100-nanosecond steps since 1 January 1601. A file system that keeps
    // no creation time gives the last write time for both.
    uint64_t ftCreation = 0;
    uint64_t ftLastWrite = 0;
    uint32_t nSizeLow = 0;
    uint32_t nSizeHigh = 0;
};

constexpr uint32_t kFileAttributeReadOnly = 0x01;
constexpr uint32_t kFileAttributeHidden = 0x02;
constexpr uint32_t kFileAttributeDirectory = 0x10;
constexpr uint32_t kFileAttributeNormal = 0x80;

// The entry's attributes and times; false when it cannot be had.
bool fStatFoundEntry(const std::string& strPath, FoundEntry& entry);

class FindFilesRecursively {
public:
    FindFilesRecursively() = default;
    virtual ~FindFilesRecursively() = default;

    // The root without trailing separators ("/" or "\"); with fRecursive, every folder below
    // it first, each after all the folders below it, then the root itself. Adds to the
    // folders already set. False when a folder's listing failed part way.
    bool fSetRoot(const std::string& strRoot, bool fRecursive);
    // Searches every folder set, in order, for the pattern (fnmatch, case kept); a folder that
    // does not exist adds nothing. False at the first folder whose listing failed part way.
    bool fFind(const std::string& strPattern, bool fFiles, bool fFolders);

    // The path without the separators ("/" or "\") and white space at its end.
    static std::string sTrimSeparators(const std::string& strPath);

    std::string sRoot;
    std::vector<std::string> folders;
    std::vector<FoundEntry> entries;

private:
    bool fAddFoldersBelow(const std::string& strFolder);
};

// Whether the search path ($PATH) holds an executable of the name.
bool fFindOnPath(const char* pszName);
