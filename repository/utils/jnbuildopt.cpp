// Reading and writing keys of the model build file, whose path the application gives.
#include "repository/utils/jnbuildopt.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/rytypes.h"

#include <vector>

namespace {

constexpr const char* kSource = "Src\\Utils\\Buildopt";
constexpr int kValueLen = 4096;

// The build file's path, or "" when there is no application to ask.
RyString BuildFilePath()
{
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    if (!pCallbacks) return RyString();
    char szPath[RY_MAX_PATH + 1] = {};
    const char* pszPath = pCallbacks->pszGetBuildFilePath(szPath);
    szPath[RY_MAX_PATH] = '\0';
    return RyString(pszPath ? pszPath : "");
}

} // namespace

RyString pszGetBuildOption(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    RY_ASSERT(pszSection && pszKey && pszDefault, return RyString());
    RyString strPath = BuildFilePath();
    std::vector<char> buf(kValueLen);
    RyGetProfileString(strPath, pszSection, pszKey, pszDefault, buf.data(), kValueLen);
    return RyString(buf.data());
}

void SetBuildOption(const char* pszSection, const char* pszKey, const char* pszValue)
{
    RY_ASSERT(pszSection && pszKey && pszValue, return );
    RyString strPath = BuildFilePath();
    if (strPath.IsEmpty()) return;
    RyWriteProfileString(strPath, pszSection, pszKey, pszValue);
}
