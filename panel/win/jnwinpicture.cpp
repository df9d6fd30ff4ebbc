// Pictures of the designer (elements of type 101): the file is converted into the report
// images folder once per window element and loaded into the control from there.
#include "panel/data/jnpnlelem.h"
#include "panel/win/jnwinctrlobj.h"
#include "panel/win/jnwinpnlelem.h"

#include "platform/rygui/ryimagefiles.h"
#include "platform/ryutil/ryrelpath.h"
#include "platform/ryutil/ryimagefile.h"
#include "repository/genobj/jnbuildopt.h"
#include "resources/ids/pnlwkinds.h"
#include "repository/utils/rycallbacks.h"
#include "tables/rypnpids.h"
#include "winbase/utils/winutils.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <strings.h>
#include <system_error>

namespace {
struct ReportImagesDir {
    bool fKnown = false;
    std::string strDir;
    // The folder could not be made and the user has been told.
    bool fWarned = false;
};

ReportImagesDir& Dir()
{
    static ReportImagesDir dir;
    return dir;
}

// The first folder of the build option "Resource Directory" with "/ReportImages" added; empty
// without a resource directory.
std::string ReportImagesFolder()
{
    const RyString strBuild32 = pszGetBuildOption("Client build", "Build 32-bit", "0");
    const char* pszSection = std::atoi(strBuild32.c_str()) != 0 ? "32-bit Environment" : "Environment";
    std::string str = pszGetBuildOption(pszSection, "Resource Directory", "").str();
    const size_t iCut = str.find(';');
    if (iCut != std::string::npos) str.resize(iCut);
    if (str.find_first_not_of(' ') == std::string::npos) return std::string();
    // A relative folder stands on the model's folder, where the build file lies.
    return RyPathFromStore(JnBuildFileFolder(), str) + "/ReportImages";
}

// The folder part of a path (before its last '/' or '\'); empty without one.
std::string FolderOf(const std::string& strPath)
{
    const size_t i = strPath.find_last_of("/\\");
    return i == std::string::npos ? std::string() : strPath.substr(0, i);
}

bool fSameFolder(std::string a, std::string b)
{
    while (a.size() > 1 && (a.back() == '/' || a.back() == '\\')) a.pop_back();
    while (b.size() > 1 && (b.back() == '/' || b.back() == '\\')) b.pop_back();
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}
} // namespace

void JnWinPnlElem::ResetReportImagesDir() { Dir() = ReportImagesDir(); }

void JnWinPnlElem::LoadPicture()
{
    if (!GetHwnd()) return;
    std::string strText = m_pElem->ReadText(kPropPictureFile);
    if (strText.size() > 260) strText.resize(260);
    if (strText.empty()) return;
    ReportImagesDir& dir = Dir();
    if (!dir.fKnown) {
        dir.strDir = ReportImagesFolder();
        dir.fKnown = true;
    }
    RyString strFile(strText.c_str());
    if (FolderOf(strText).empty()) pszAddResourcePath(strFile, false);
    if (!CheckIfImageFormatIsSupported(strFile.c_str())) return;
    std::unique_ptr<RyReportBitmap> pBitmap;
    if (dir.strDir.empty()) {
        // Without a resource directory nothing is converted: the picture shows from its file
        // (a folder at the file system's root is no place of the model's).
        pBitmap = LoadReportBitmap(strFile.c_str());
        ShowPicture(pBitmap.get());
        return;
    }
    std::error_code ec;
    const bool fExisted = std::filesystem::is_directory(dir.strDir, ec);
    if (fExisted || std::filesystem::create_directories(dir.strDir, ec)) {
        dir.fWarned = false;
    } else {
        if (!dir.fWarned && pkRepoCallbacks())
            pkRepoCallbacks()->RaiseErrorCaption("Error", kMsgGnlResourceDirMissing, 1, dir.strDir.c_str());
        dir.fWarned = true;
        // Worked out again next time.
        dir.fKnown = false;
        return;
    }
    std::string strConverted;
    const bool fConvertedNow = !m_fPictureConverted;
    if (!m_fPictureConverted) {
        // A picture already in the folder is shown from there as it is.
        if (fSameFolder(FolderOf(strFile.c_str()), dir.strDir)) {
            strConverted = strFile.c_str();
            m_fPictureConverted = 1;
        } else {
            m_fPictureConverted = ConvertImageFile(strFile.c_str(), dir.strDir.c_str(), strConverted) ? 1 : 0;
        }
    }
    if (!m_fPictureConverted) return;
    pBitmap = LoadReportBitmap(fConvertedNow ? strConverted.c_str() : strFile.c_str());
    ShowPicture(pBitmap.get());
}

void JnWinPnlElem::ShowPicture(RyReportBitmap* pBitmap)
{
    if (!pBitmap || !m_pCtrl) return;
    m_cxPicture = pBitmap->iWidth;
    m_cyPicture = pBitmap->iHeight;
    if (auto* pImage = dynamic_cast<RyImageBitmap*>(pBitmap)) m_pCtrl->SetBackground(pImage->bitmap.Image());
}
