#include "winbase/utils/picturetext.h"

#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rywidgetspath.h"
#include "winbase/utils/winutils.h"

#include <cstring>

namespace {
// The file the reference names, in widget notation.
std::string ConvertReference(const std::string& strReference)
{
    RyString strPath(strReference);
    WidgetsPathToNormalPath(strPath);
    const std::string strNormal = strPath.str();
    // The file name and extension, after the last folder or the drive.
    size_t iName = strNormal.find_last_of('/');
    iName = iName == std::string::npos ? (strNormal.size() >= 2 && strNormal[1] == ':' ? 2 : 0) : iName + 1;
    const std::string strFile = strNormal.substr(iName);
    if (strNormal.find('/') == std::string::npos && !strFile.empty()) {
        // A bare name (a drive of another machine says nothing here) comes from the
        // resource directories.
        RyString strFound(strFile);
        if (pszAddResourcePath(strFound, false)) {
            strPath = strFound;
        } else {
            RyString strFirst(strFile);
            strPath = pszGetFirstResourcePath(strFirst) ? strFirst : RyString(strFile);
        }
    }
    MakeConvertedFileName(strPath);
    NormalPathToWidgetsPath(strPath);
    return strPath.str();
}
} // namespace

void ConvertPictureReferences(std::string& strText)
{
    const size_t nMarker = std::strlen(kWidgetsPathMarker);
    size_t iFrom = 0;
    for (;;) {
        const size_t iMarker = strText.find(kWidgetsPathMarker, iFrom);
        if (iMarker == std::string::npos) return;
        const size_t iSemi = iMarker == 0 ? std::string::npos : strText.rfind(';', iMarker - 1);
        const size_t iStart = iSemi == std::string::npos || iSemi < iFrom ? iFrom : iSemi + 1;
        size_t iEnd = strText.find(';', iMarker + nMarker);
        if (iEnd == std::string::npos) iEnd = strText.size();
        const std::string strConverted = ConvertReference(strText.substr(iStart, iEnd - iStart));
        strText.replace(iStart, iEnd - iStart, strConverted);
        // The converted name may hold the marker again (a drive kept as written).
        iFrom = iStart + strConverted.size();
        if (iFrom >= strText.size()) return;
    }
}
