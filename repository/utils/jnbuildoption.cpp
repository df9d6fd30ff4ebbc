// Build options through the private profile of the model's build file.
#include "repository/utils/jnbuildoption.h"

#include "platform/ryutil/ryprofile.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"

RyString pszGetBuildOption(const char* pszSection, const char* pszKey, const char* pszDefault)
{
    char szFile[1024] = "";
    if (pk_APP && pkRepoCallbacks()) pkRepoCallbacks()->pszGetBuildFilePath(szFile);
    char szValue[4096];
    RyGetPrivateProfileString(pszSection, pszKey, pszDefault, szValue, sizeof szValue, szFile);
    return RyString(szValue);
}
