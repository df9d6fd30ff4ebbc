// JnOSPathName over plain string cutting and POSIX statvfs.
#include "platform/ryutil/jnospathname.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstring>
#include <vector>

// Cuts a path into folder, name and extension and joins the parts again. NameStart and ExtDot find
// the two cutting points, the getters slice there, and each part setter rebuilds the whole path
// through MakePath. That work is on text alone; the system is asked only for the current folder,
// when FullPath gets a relative path, and for free space.
JnOSPathName::~JnOSPathName() = default;

size_t JnOSPathName::NameStart() const
{
    size_t i = m_strPath.size();
    while (i > 0 && !RyIsPathSep(m_strPath[i - 1])) --i;
    return i;
}

size_t JnOSPathName::ExtDot() const
{
    size_t iName = NameStart();
    size_t iDot = m_strPath.rfind('.');
    // A dot in a folder name or at the very start of the file name begins no extension: "a.b/c"
    // and ".profile" have none.
    if (iDot == std::string::npos || iDot <= iName) return std::string::npos;
    return iDot;
}

RyString JnOSPathName::GetFolder() const { return RyString(m_strPath.substr(0, NameStart())); }

RyString JnOSPathName::GetName() const
{
    size_t iName = NameStart();
    size_t iDot = ExtDot();
    // For "dir/model.mdl" the name starts at 4 and the dot is at 9, so five characters, "model",
    // are taken.
    return RyString(m_strPath.substr(iName, iDot == std::string::npos ? std::string::npos : iDot - iName));
}

RyString JnOSPathName::GetExt() const
{
    size_t iDot = ExtDot();
    return RyString(iDot == std::string::npos ? std::string() : m_strPath.substr(iDot + 1));
}

RyString JnOSPathName::GetFileName() const { return RyString(m_strPath.substr(NameStart())); }

void JnOSPathName::SetFolder(const char* pszFolder) { m_strPath = MakePath(pszFolder, GetName(), GetExt()).str(); }

void JnOSPathName::SetName(const char* pszName) { m_strPath = MakePath(GetFolder(), pszName, GetExt()).str(); }

void JnOSPathName::SetExt(const char* pszExt) { m_strPath = MakePath(GetFolder(), GetName(), pszExt).str(); }

RyString JnOSPathName::MakePath(const char* pszFolder, const char* pszName, const char* pszExt)
{
    std::string str = pszFolder ? pszFolder : "";
    if (!str.empty() && !RyIsPathSep(str.back())) str += '/';
    str += pszName ? pszName : "";
    // "mdl" and ".mdl" give the same path; a null or empty extension adds no dot, so SetExt with
    // either removes the extension.
    if (pszExt && *pszExt == '.') ++pszExt;
    if (pszExt && *pszExt) {
        str += '.';
        str += pszExt;
    }
    return RyString(str);
}

char* JnOSPathName::FullPath(char* pszBuf, const char* pszPath, int iMax)
{
    if (!pszBuf || !pszPath || iMax <= 0) return nullptr;
    std::string strIn = pszPath;
    for (char& c : strIn)
        if (c == '\\') c = '/';
    if (strIn.empty() || strIn[0] != '/') {
        std::vector<char> cwd(4096);
        if (!getcwd(cwd.data(), cwd.size())) return nullptr;
        strIn = std::string(cwd.data()) + "/" + strIn;
    }
    std::vector<std::string> parts;
    size_t i = 0;
    while (i <= strIn.size()) {
        size_t j = strIn.find('/', i);
        if (j == std::string::npos) j = strIn.size();
        std::string part = strIn.substr(i, j - i);
        // Resolved on the text alone: "/a/b/../c" becomes "/a/c" even if b is a symbolic link, and
        // ".." at the root is dropped.
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        i = j + 1;
    }
    std::string strOut;
    for (const std::string& part : parts) strOut += "/" + part;
    if (strOut.empty()) strOut = "/";
    // Counts the terminating zero; a path that does not fit fails with the buffer untouched
    // instead of being cut short.
    if (strOut.size() + 1 > static_cast<size_t>(iMax)) return nullptr;
    std::memcpy(pszBuf, strOut.c_str(), strOut.size() + 1);
    return pszBuf;
}

int JnOSPathName::MakeFull()
{
    char szFull[RY_MAX_PATH];
    if (!FullPath(szFull, m_strPath.c_str(), sizeof szFull)) return 0;
    m_strPath = szFull;
    return 1;
}

int JnOSPathName::fIsValid() const
{
    if (m_strPath.empty() || m_strPath.size() >= static_cast<size_t>(RY_MAX_PATH)) return 0;
    if (RyIsPathSep(m_strPath.back())) return 0;
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 names, are not taken for negative
    // values and refused as control characters.
    for (unsigned char c : m_strPath)
        if (c < 0x20 || c == 0x7F) return 0;
    return 1;
}

uint64_t JnOSPathName::GetFreeDiskSpaceEx() const
{
    // The file itself may not exist yet (a model about to be saved): ask its folder, or the
    // nearest folder above that exists.
    std::string strDir = m_strPath.empty() ? std::string(".") : m_strPath;
    for (char& c : strDir)
        if (c == '\\') c = '/';
    struct statvfs vfs;
    // Climbs one level per failure, "/x/y/m.mdl" to "/x/y", "/x" and "/"; a relative path ends at
    // ".". When that last stop fails too, the result is 0, so the loop always ends.
    while (statvfs(strDir.c_str(), &vfs) != 0) {
        while (!strDir.empty() && strDir.back() == '/' && strDir.size() > 1) strDir.pop_back();
        size_t iSlash = strDir.rfind('/');
        if (iSlash == std::string::npos) {
            if (strDir == ".") return 0;
            strDir = ".";
        } else if (iSlash == 0) {
            if (strDir == "/") return 0;
            strDir = "/";
        } else {
            strDir.resize(iSlash);
        }
    }
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize; both are widened
    // first so that the product is formed in 64 bits.
    return static_cast<uint64_t>(vfs.f_bavail) * static_cast<uint64_t>(vfs.f_frsize);
}
