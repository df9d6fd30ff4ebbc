// Version information.
#include "repository/utils/jnversion.h"

#include "resources/ids/winbase.h"

#include "platform/ryutil/ryresource.h"

#include <cstdio>

namespace {
// Keeps the product's version numbers as constants and formats them into the texts other parts ask
// for, so a new version is set here alone. Some functions fill a buffer or string of the caller,
// others return a value of their own.
constexpr int kVersion = 7;
constexpr int kRelease = 2;
constexpr int kModification = 1;
constexpr int kBuild = 24;
constexpr int kCumPTF = 1;
constexpr const char* kServicePack = "";
constexpr int kTitleLen = 64;
} // namespace

int iRyGetVersionNo() { return kVersion; }
int iRyGetReleaseNo() { return kRelease; }
int iRyGetModNo() { return kModification; }
int iRyGetLevelNo() { return kModification; }
int iRyGetBldNo() { return kBuild; }
int iRyGetCumPTFBuildNumber() { return kCumPTF; }

RyString sRyGetCumulativePTFString()
{
    RyString str;
    // Padding to three digits turns 1 into ".001".
    str.Format(".%03d", kCumPTF);
    return str;
}

RyString sRyGetServicePackString() { return RyString(kServicePack); }

char* szGetVersionNumber()
{
    // Adding to '0' gives a digit only for numbers 0 to 9; here the text is "721". The array is
    // static, so all callers share it.
    static char szVersion[] = {'0' + kVersion, '0' + kRelease, '0' + kModification, '\0'};
    return szVersion;
}

char* RyGetVersion(char* pszBuffer)
{
    // The result ends in "7.21", with no dot between release and modification.
    std::snprintf(pszBuffer, kTitleLen, "%s %d.%d%d", RyResText(kTxtProductName), kVersion, kRelease, kModification);
    return pszBuffer;
}

RyString& RyGetVersion(RyString& str)
{
    str.Format("V%d.%d.%d", kVersion, kRelease, kModification);
    return str;
}

char* RyGetVersionJva(char* pszBuffer)
{
    std::snprintf(pszBuffer, kTitleLen, "v%01d%01d%01d", kVersion, kRelease, kModification);
    return pszBuffer;
}

RyString& RyGetVersionLibChk(RyString& str)
{
    str.Format("librychkver%d%d%d", kVersion, kRelease, kModification);
    return str;
}

RyString& RyGetVersionWithServicePackString(RyString& str)
{
    str.Format("r%d.%d.%d %s  (Build %d%s)", kVersion, kRelease, kModification, kServicePack, kBuild,
               sRyGetCumulativePTFString().c_str());
    return str;
}
