// The recent-files list, read from the profile on first use and written through on change.
#include "platform/ryutil/jnfilehist.h"
#include "platform/ryutil/rydefault.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// Keeps a list of paths in memory, newest first, that the public functions share and the profile
// mirrors. AddFileToHist and JnGetLastFile load it through EnsureLoaded when needed; an add then
// goes through every key again, while clearing touches memory only.
const char* const kSection = "Options";

std::vector<std::string> g_files;
bool g_fLoaded = false;

void KeyName(char* pszKey, size_t nSize, int i) { std::snprintf(pszKey, nSize, "File%d", i + 1); }

void EnsureLoaded()
{
    if (g_fLoaded) return;
    g_files.clear();
    for (int i = 0; i < JN_FILE_HIST_MAX; ++i) {
        char szKey[16];
        char szPath[4096];
        KeyName(szKey, sizeof szKey, i);
        GetDefault(kSection, szKey, "", szPath);
        // Empty keys are skipped, so gaps close: with only File1 and File3 set, they become
        // entries 0 and 1.
        if (szPath[0]) g_files.emplace_back(szPath);
    }
    g_fLoaded = true;
}
} // namespace

void AddFileToHist(const char* pszPath)
{
    if (!pszPath || !*pszPath) return;
    EnsureLoaded();
    // Copied first because pszPath may come from JnGetLastFile and point into the list that the
    // erase below shifts.
    std::string strPath = pszPath;
    g_files.erase(std::remove(g_files.begin(), g_files.end(), strPath), g_files.end());
    g_files.insert(g_files.begin(), strPath);
    if (g_files.size() > static_cast<size_t>(JN_FILE_HIST_MAX)) g_files.resize(JN_FILE_HIST_MAX);
    for (int i = 0; i < JN_FILE_HIST_MAX; ++i) {
        char szKey[16];
        KeyName(szKey, sizeof szKey, i);
        SetDefault(kSection, szKey,
                   i < static_cast<int>(g_files.size()) ? g_files[static_cast<size_t>(i)].c_str() : nullptr);
    }
}

const char* JnGetLastFile(int n)
{
    EnsureLoaded();
    if (n < 0 || n >= static_cast<int>(g_files.size())) return "";
    return g_files[static_cast<size_t>(n)].c_str();
}

void JnClearFileLst()
{
    g_files.clear();
    g_fLoaded = false;
}
