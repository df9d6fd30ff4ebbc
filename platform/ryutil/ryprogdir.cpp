// The program folder, read once from /proc/self/exe.
#include "platform/ryutil/ryprogdir.h"

#include <unistd.h>

#include <string>

namespace {
// Answers with the override while one is set, otherwise with a folder worked out on the first such
// call and cached for the later ones.
std::string g_strOverride;
std::string g_strExeDir;
} // namespace

const char* RyGetProgramDir()
{
    if (!g_strOverride.empty()) return g_strOverride.c_str();
    if (g_strExeDir.empty()) {
        char szPath[4096];
        ssize_t n = readlink("/proc/self/exe", szPath, sizeof szPath - 1);
        std::string strPath = n > 0 ? std::string(szPath, static_cast<size_t>(n)) : std::string(".");
        size_t iSlash = strPath.rfind('/');
        // "/opt/app/run" gives "/opt/app" and "/run" gives "/"; a failed readlink leaves ".",
        // which has no slash.
        g_strExeDir = iSlash == std::string::npos ? "." : (iSlash == 0 ? "/" : strPath.substr(0, iSlash));
    }
    return g_strExeDir.c_str();
}

void RySetProgramDir(const char* pszDir) { g_strOverride = pszDir ? pszDir : ""; }
