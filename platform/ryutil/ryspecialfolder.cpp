// The special folders beside the program.
#include "platform/ryutil/ryspecialfolder.h"

#include "platform/ryutil/ryprogdir.h"

#include <cstdlib>

namespace {
// The folder that holds the program's folder; "/" for a folder at the top.
std::string Parent(const std::string& strDir)
{
    // The last slash decides: "/opt/bin" gives "/opt", "/bin" gives "/", and a name without any
    // slash gives ".". A trailing slash would itself be the last one, so "/opt/bin/" gives
    // "/opt/bin".
    const size_t iSlash = strDir.rfind('/');
    if (iSlash == std::string::npos) return ".";
    return iSlash == 0 ? "/" : strDir.substr(0, iSlash);
}

std::string Join(const std::string& strDir, const char* pszName)
{
    // The root already ends in its separator, so a second one would make "//share".
    return strDir == "/" ? "/" + std::string(pszName) : strDir + "/" + pszName;
}
} // namespace

bool RyGetSpecialFolder(int iFolder, std::string& strPath)
{
    const std::string strParent = Parent(RyGetProgramDir());
    switch (iFolder) {
    case CSIDL_PERSONAL: {
        const char* pszDocuments = std::getenv("XDG_DOCUMENTS_DIR");
        // A relative or empty value is passed over, and the home folder is tried next.
        if (pszDocuments && *pszDocuments == '/') {
            strPath = pszDocuments;
            return true;
        }
        const char* pszHome = std::getenv("HOME");
        if (!pszHome || *pszHome != '/') return false;
        strPath = Join(pszHome, "Documents");
        return true;
    }
    case CSIDL_COMMON_APPDATA:
    case CSIDL_COMMON_DOCUMENTS: strPath = Join(strParent, "share"); return true;
    case CSIDL_PROGRAM_FILES: strPath = strParent; return true;
    default: return false;
    }
}

std::string RyGetProductDataFolder()
{
    std::string strData;
    // The answer needs no check, since the case for this number sets the path and returns true.
    RyGetSpecialFolder(CSIDL_COMMON_APPDATA, strData);
    return strData + "/QZ/Tarn/" TARN_VERSION_FOLDER;
}

const char* RyGetProductVersionFolder() { return TARN_VERSION_FOLDER; }
