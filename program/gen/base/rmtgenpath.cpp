/*
 * Turns a server, share and directory into a folder path by text alone, and makes and checks the
 * stamps that name jobs. The directory mapping extends the result of the share mapping, and both
 * answer refused input with an empty string, which a caller has to test before adding to the path.
 */
#include "program/gen/base/rmtgenpath.h"

#include "platform/ryutil/rydefault.h"

#include <cctype>
#include <ctime>

namespace {
std::string Trimmed(std::string str)
{
    while (!str.empty() && (str.back() == '\\' || str.back() == '/')) str.pop_back();
    return str;
}

int fIsPlainName(const std::string& str)
{
    // "." and ".." pass the character test below but would change the folder level, so they are
    // refused by name.
    if (str.empty() || str == "." || str == "..") return 0;
    for (const char c : str)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return 0;
    return 1;
}
} // namespace

std::string sRemoteShareFolder(const std::string& strServer, const std::string& strShare)
{
    const std::string strPlainServer = Trimmed(strServer), strPlainShare = Trimmed(strShare);
    if (!fIsPlainName(strPlainServer) || !fIsPlainName(strPlainShare)) return "";
    char szRoot[1024];
    GetDefault("Network information", "Share Root", "/", szRoot);
    std::string strRoot = *szRoot ? szRoot : "/";
    return strRoot + "/" + strPlainServer + "/" + strPlainShare;
}

std::string sRemoteGenFolder(const std::string& strServer, const std::string& strShare, const std::string& strDirectory)
{
    std::string strFolder = sRemoteShareFolder(strServer, strShare);
    if (strFolder.empty()) return "";
    std::string strPart;
    // The loop runs one step past the end and reads a slash there, so the last part is added like
    // the others: "a\b/./c" adds "/a/b/c".
    for (size_t i = 0; i <= strDirectory.size(); ++i) {
        const char c = i < strDirectory.size() ? strDirectory[i] : '/';
        if (c != '/' && c != '\\') {
            strPart += c;
            continue;
        }
        // One ".." refuses the whole directory instead of being skipped.
        if (strPart == "..") return "";
        if (!strPart.empty() && strPart != ".") strFolder += "/" + strPart;
        strPart.clear();
    }
    return strFolder;
}

int fIsRemoteGenStamp(const std::string& strStamp)
{
    if (strStamp.empty() || strStamp.size() > 32) return 0;
    for (const char c : strStamp)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return 0;
    return 1;
}

std::string sMakeRemoteGenStamp()
{
    const std::time_t t = std::time(nullptr);
    std::tm tmNow{};
    localtime_r(&t, &tmNow);
    char sz[32];
    // Fourteen digits and the terminator fit in sz, and the result passes fIsRemoteGenStamp.
    std::strftime(sz, sizeof sz, "%Y%m%d%H%M%S", &tmNow);
    return sz;
}
