// The JDK's registry values from its folder and "release" file.
#include "platform/ryutil/ryjdkkeys.h"

#include "platform/ryutil/rycp1252.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {
// Answers two registry-style lookups from a JDK folder on disk. RyReadLocalMachineValue finds the
// folder, takes the version from its release file and compares the requested key and value with
// the two it knows. RyGetJdkHome goes through the same lookup twice, since the second key contains
// the version that the first one returns. Nothing is cached, so each lookup reads the environment
// and the file again.
constexpr char kJdkKey[] = "SOFTWARE\\JavaSoft\\Java Development Kit";

std::string JdkFolder()
{
    const char* pszHome = std::getenv("JAVA_HOME");
    // An empty JAVA_HOME counts as unset. One that names no folder gives an empty result rather
    // than falling back to the default path.
    std::string str = pszHome && *pszHome ? pszHome : "/usr/lib/jvm/default-java";
    while (str.size() > 1 && str.back() == '/') str.pop_back();
    struct stat st {};
    return stat(str.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? str : std::string();
}

// JAVA_VERSION of the release file, as the registry names versions: "1.x" for the old
// numbering, the major number for the new one.
std::string JdkVersion(const std::string& strFolder)
{
    std::ifstream in(strFolder + "/release");
    std::string strVersion;
    for (std::string strLine; std::getline(in, strLine);) {
        if (strLine.rfind("JAVA_VERSION=", 0) != 0) continue;
        strVersion = strLine.substr(std::strlen("JAVA_VERSION="));
        break;
    }
    // The carriage return of a CRLF file has to go first, or the closing quote would not be the
    // last character.
    if (!strVersion.empty() && strVersion.back() == '\r') strVersion.pop_back();
    if (strVersion.size() >= 2 && strVersion.front() == '"' && strVersion.back() == '"')
        strVersion = strVersion.substr(1, strVersion.size() - 2);
    // For "17" no other character is found and the result is npos, with which the substr at the
    // end takes the whole text; "17.0.9" gives 2 and so "17".
    const size_t nDigits = strVersion.find_first_not_of("0123456789");
    if (strVersion.empty() || nDigits == 0) return std::string();
    if (strVersion.rfind("1.", 0) == 0) {
        // In "1.8.0_392" the search from index 2 stops at the second dot, index 3, which leaves
        // "1.8". Without a digit after "1." the end stays at 2 and the version counts as unknown.
        const size_t nEnd = std::min(strVersion.find_first_not_of("0123456789", 2), strVersion.size());
        return nEnd == 2 ? std::string() : strVersion.substr(0, nEnd);
    }
    return strVersion.substr(0, nDigits);
}

int fAnswer(const std::string& str, char* pszBuf, int iSize)
{
    if (str.empty() || iSize <= 0) return 0;
    // One byte is kept for the terminator. A text that was cut still counts as answered.
    const size_t n = std::min(str.size(), static_cast<size_t>(iSize - 1));
    std::memcpy(pszBuf, str.data(), n);
    pszBuf[n] = '\0';
    return 1;
}
} // namespace

int RyReadLocalMachineValue(const char* pszKey, const char* pszValue, char* pszBuf, int iSize)
{
    // Emptied before any check, so that each failing return leaves an empty buffer.
    if (pszBuf && iSize > 0) *pszBuf = '\0';
    if (!pszKey || !pszValue || !pszBuf || iSize <= 0) return 0;
    const std::string strFolder = JdkFolder();
    if (strFolder.empty()) return 0;
    const std::string strVersion = JdkVersion(strFolder);
    if (strVersion.empty()) return 0;
    if (RyStrCmpI(pszKey, kJdkKey) == 0 && RyStrCmpI(pszValue, "CurrentVersion") == 0)
        return fAnswer(strVersion, pszBuf, iSize);
    // The key must carry the version found now; one with another version gets no answer.
    const std::string strVersionKey = std::string(kJdkKey) + "\\" + strVersion;
    if (RyStrCmpI(pszKey, strVersionKey.c_str()) == 0 && RyStrCmpI(pszValue, "JavaHome") == 0)
        return fAnswer(strFolder, pszBuf, iSize);
    return 0;
}

std::string RyGetJdkHome()
{
    char szVersion[2048] = "";
    if (!RyReadLocalMachineValue(kJdkKey, "CurrentVersion", szVersion, sizeof szVersion)) return "";
    char szHome[2048] = "";
    const std::string strKey = std::string(kJdkKey) + "\\" + szVersion;
    return RyReadLocalMachineValue(strKey.c_str(), "JavaHome", szHome, sizeof szHome) ? szHome : "";
}
