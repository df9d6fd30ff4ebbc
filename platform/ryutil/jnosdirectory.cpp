// JnOSDirectory over POSIX calls.
#include "platform/ryutil/jnosdirectory.h"
#include "platform/ryutil/jnospathname.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

// Works on one folder path held as text and asks the file system anew at each call, so nothing
// about the folder is cached. SetPath trims the path once, and pszName, RemoveDir and ListFiles
// rely on that form. CreatePath ends by asking Exists, so its result tells what is on the disk.
JnOSDirectory::~JnOSDirectory() = default;

void JnOSDirectory::SetPath(const char* pszPath)
{
    m_strPath = pszPath ? pszPath : "";
    while (m_strPath.size() > 1 && RyIsPathSep(m_strPath.back())) m_strPath.pop_back();
}

// The result points into m_strPath, so it holds only until the path changes; for the root it is
// empty.
const char* JnOSDirectory::pszName() const
{
    size_t i = m_strPath.size();
    while (i > 0 && !RyIsPathSep(m_strPath[i - 1])) --i;
    return m_strPath.c_str() + i;
}

int JnOSDirectory::Exists(const char* pszPath)
{
    struct stat st;
    return pszPath && *pszPath && stat(pszPath, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

int JnOSDirectory::CreatePath(const char* pszPath)
{
    if (!pszPath || !*pszPath) return 0;
    std::string strPath = pszPath;
    for (char& c : strPath)
        if (c == '\\') c = '/';
    // Each level in turn, from the top: a level that exists already (made by another
    // process meanwhile, too) is fine.
    for (size_t i = 1; i <= strPath.size(); ++i) {
        // Cuts only before a slash or at the end: "a/b" yields "a" at i = 1 and "a/b" at i = 3.
        if (i < strPath.size() && strPath[i] != '/') continue;
        std::string strLevel = strPath.substr(0, i);
        if (strLevel.empty() || strLevel.back() == '/') continue;
        if (mkdir(strLevel.c_str(), 0777) != 0 && errno != EEXIST) return 0;
    }
    // EEXIST also comes when a plain file has the name; this last test turns that into 0.
    return Exists(strPath.c_str());
}

int JnOSDirectory::RemoveDir() const { return !m_strPath.empty() && rmdir(m_strPath.c_str()) == 0 ? 1 : 0; }

int JnOSDirectory::ListFiles(std::vector<RyString>& names) const
{
    names.clear();
    DIR* pDir = m_strPath.empty() ? nullptr : opendir(m_strPath.c_str());
    if (!pDir) return 0;
    std::vector<std::string> found;
    while (struct dirent* pEntry = readdir(pDir)) {
        std::string strName = pEntry->d_name;
        struct stat st;
        // stat follows symbolic links, so a link to a regular file is listed, while "." and ".."
        // drop out as folders.
        if (stat((m_strPath + "/" + strName).c_str(), &st) == 0 && S_ISREG(st.st_mode)) found.push_back(strName);
    }
    closedir(pDir);
    std::sort(found.begin(), found.end());
    for (const std::string& str : found) names.emplace_back(str);
    return 1;
}
