// Paths stored relative to a folder when they lie in it, below it or beside it.
#include "platform/ryutil/ryrelpath.h"

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// Turns paths into a form relative to a folder and back by text alone: the disk is not consulted,
// so links stay unresolved and nothing has to exist. Both directions normalise through one helper,
// which reads '\' as '/', resolves "." and ".." and drops trailing slashes but keeps a lone "/".
// Storing hands back the given text whenever no relative form applies, while reading back leaves
// whole paths untouched.
fs::path Normal(const std::string& str)
{
    std::string strForward = str;
    for (char& c : strForward)
        if (c == '\\') c = '/';
    fs::path path = fs::path(strForward).lexically_normal();
    // Normalising keeps a trailing slash, so "/m/src/" would be stored for "/m" as "src/" without
    // the loop below.
    std::string strOut = path.string();
    while (strOut.size() > 1 && strOut.back() == '/') strOut.pop_back();
    return fs::path(strOut);
}

int iParentSteps(const fs::path& path)
{
    int n = 0;
    for (const auto& part : path)
        if (part == "..") ++n;
    return n;
}

std::string Trim(const std::string& str)
{
    const size_t iBegin = str.find_first_not_of(" \t");
    if (iBegin == std::string::npos) return "";
    return str.substr(iBegin, str.find_last_not_of(" \t") - iBegin + 1);
}

// Keeps every separator and empty entry: "a; ;b" calls fn with "a", "" and "b", and an empty list
// calls it once with "".
template <class Fn> std::string EachEntry(const std::string& strList, Fn fn)
{
    std::string strOut;
    size_t iStart = 0;
    for (;;) {
        const size_t iSep = strList.find(';', iStart);
        const std::string strEntry =
            Trim(strList.substr(iStart, iSep == std::string::npos ? std::string::npos : iSep - iStart));
        strOut += fn(strEntry);
        if (iSep == std::string::npos) break;
        strOut += ';';
        iStart = iSep + 1;
    }
    return strOut;
}
} // namespace

bool fRyIsWholePath(const std::string& str)
{
    if (str.empty()) return false;
    if (str[0] == '/' || str[0] == '\\') return true;
    return str.size() >= 2 && std::isalpha(static_cast<unsigned char>(str[0])) && str[1] == ':';
}

std::string RyPathToStore(const std::string& strFolder, const std::string& strPath)
{
    if (strPath.empty() || strPath[0] != '/' || strFolder.empty() || strFolder[0] != '/') return strPath;
    // A path that climbs is kept as given: where it leads is not for this rule to judge.
    if (iParentSteps(fs::path(strPath)) || iParentSteps(fs::path(strFolder))) return strPath;
    const fs::path path = Normal(strPath);
    const fs::path folder = Normal(strFolder);
    const fs::path relative = path.lexically_relative(folder);
    const std::string strRelative = relative.string();
    if (strRelative.empty() || strRelative == ".") return strPath;
    // Below the folder: no step up. Beside it: one step up and down again into another folder.
    const int nUp = iParentSteps(relative);
    if (nUp == 0) return strRelative;
    // For "/w/model", "/w/lib/x" becomes "../lib/x" and is kept; "/w" becomes ".." and "/x/y"
    // becomes "../../x/y", so both stay whole.
    if (nUp == 1 && strRelative.rfind("../", 0) == 0 && strRelative.size() > 3) return strRelative;
    return strPath;
}

std::string RyPathFromStore(const std::string& strFolder, const std::string& strStored)
{
    if (strStored.empty() || fRyIsWholePath(strStored)) return strStored;
    return (Normal(strFolder) / Normal(strStored)).lexically_normal().string();
}

std::string RyPathListToStore(const std::string& strFolder, const std::string& strList)
{
    return EachEntry(strList, [&](const std::string& str) { return RyPathToStore(strFolder, str); });
}
