// The recursive file search. Each folder's names are taken in byte order, so a search repeats
// whatever order the file system lists them in.
#include "program/gen/base/build/ryfindfiles.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
// Seconds from 1 January 1601 to 1 January 1970.
constexpr uint64_t kEpochDifference = 11644473600ULL;

uint64_t FileTime(const struct timespec& t)
{
    if (t.tv_sec < 0) return 0;
    return (static_cast<uint64_t>(t.tv_sec) + kEpochDifference) * 10000000ULL + static_cast<uint64_t>(t.tv_nsec) / 100;
}

// The names of the folder other than "." and "..", in byte order; false when the folder was
// opened and its listing failed part way. A folder that cannot be opened lists nothing.
bool fListNames(const std::string& strFolder, std::vector<std::string>& names)
{
    DIR* pDir = opendir(strFolder.c_str());
    if (!pDir) return true;
    bool fOk = true;
    for (;;) {
        errno = 0;
        const struct dirent* pEntry = readdir(pDir);
        if (!pEntry) {
            fOk = errno == 0;
            break;
        }
        if (std::strcmp(pEntry->d_name, ".") != 0 && std::strcmp(pEntry->d_name, "..") != 0)
            names.emplace_back(pEntry->d_name);
    }
    closedir(pDir);
    std::sort(names.begin(), names.end());
    return fOk;
}

bool fIsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
} // namespace

bool fStatFoundEntry(const std::string& strPath, FoundEntry& entry)
{
    struct stat st {};
    if (stat(strPath.c_str(), &st) != 0) return false;
    entry.fIsFolder = S_ISDIR(st.st_mode) ? 1 : 0;
    uint32_t dw = entry.fIsFolder ? kFileAttributeDirectory : 0;
    if (!(st.st_mode & S_IWUSR)) dw |= kFileAttributeReadOnly;
    const size_t iSlash = strPath.find_last_of('/');
    if (strPath.compare(iSlash == std::string::npos ? 0 : iSlash + 1, 1, ".") == 0) dw |= kFileAttributeHidden;
    entry.dwAttributes = dw ? dw : kFileAttributeNormal;
    entry.ftLastWrite = FileTime(st.st_mtim);
    entry.ftCreation = entry.ftLastWrite;
    const uint64_t nSize = entry.fIsFolder ? 0 : static_cast<uint64_t>(st.st_size);
    entry.nSizeLow = static_cast<uint32_t>(nSize);
    entry.nSizeHigh = static_cast<uint32_t>(nSize >> 32);
    return true;
}

std::string FindFilesRecursively::sTrimSeparators(const std::string& strPath)
{
    std::string str = strPath;
    for (;;) {
        std::string strCopy = str;
        while (!strCopy.empty() && fIsSpace(strCopy.back())) strCopy.pop_back();
        // The last "\", or the last "/" when there is none: a separator that ends the copy goes.
        size_t i = strCopy.find_last_of('\\');
        if (i == std::string::npos) i = strCopy.find_last_of('/');
        if (i == std::string::npos || i + 1 != strCopy.size()) return str;
        strCopy.pop_back();
        str = strCopy;
    }
}

bool FindFilesRecursively::fAddFoldersBelow(const std::string& strFolder)
{
    std::vector<std::string> names;
    bool fOk = fListNames(strFolder, names);
    for (const std::string& strName : names) {
        const std::string strPath = strFolder + "/" + strName;
        // A link is not followed into: a link to a folder above would never end.
        struct stat st {};
        if (lstat(strPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        fOk = fAddFoldersBelow(strPath) && fOk;
        folders.push_back(strPath);
    }
    return fOk;
}

bool FindFilesRecursively::fSetRoot(const std::string& strRoot, bool fRecursive)
{
    sRoot = sTrimSeparators(strRoot);
    bool fOk = true;
    if (fRecursive) fOk = fAddFoldersBelow(sRoot);
    folders.push_back(sRoot);
    return fOk;
}

bool FindFilesRecursively::fFind(const std::string& strPattern, bool fFiles, bool fFolders)
{
    for (const std::string& strSet : folders) {
        if (strSet.empty()) continue;
        const std::string strFolder = sTrimSeparators(strSet);
        std::vector<std::string> names;
        if (!fListNames(strFolder, names)) return false;
        for (const std::string& strName : names) {
            if (fnmatch(strPattern.c_str(), strName.c_str(), 0) != 0) continue;
            FoundEntry entry;
            entry.sPath = strFolder + "/" + strName;
            if (!fStatFoundEntry(entry.sPath, entry)) continue;
            if (entry.fIsFolder ? fFolders : fFiles) entries.push_back(std::move(entry));
        }
    }
    return true;
}

bool fFindOnPath(const char* pszName)
{
    const char* pszPath = std::getenv("PATH");
    std::string strPath = pszPath ? pszPath : "";
    for (size_t iFrom = 0; iFrom <= strPath.size();) {
        size_t i = strPath.find(':', iFrom);
        if (i == std::string::npos) i = strPath.size();
        const std::string strDir = i > iFrom ? strPath.substr(iFrom, i - iFrom) : ".";
        const std::string strFile = strDir + "/" + pszName;
        std::error_code ec;
        if (std::filesystem::is_regular_file(strFile, ec) && access(strFile.c_str(), X_OK) == 0) return true;
        iFrom = i + 1;
    }
    return false;
}
