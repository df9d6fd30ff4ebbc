// The group model login dialog.
#include "program/main/jnwinlogindialog.h"

#include "program/main/users/jnwingrpmdlwin.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"

#include "repository/utils/rycallbacks.h"
#include "winbase/main/jnwinmdibase.h"

#include "platform/rygui/ryframe.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/groupmodel.h"
#include "resources/ids/ui/login.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr int kNameLen = 32;
constexpr int kRecentPaths = 5;
const char kLogin[] = "Login";
const char kOptions[] = "Options";

std::string RecentKey(int i) { return "GMFile" + std::to_string(i); }
} // namespace

JnWinLoginDialog::JnWinLoginDialog(Window* pParent)
    : JnWinDialog(pParent, kDlgLogin), m_path(this, kCtlLoginPath), m_name(this, kCtlLoginName),
      m_password(this, kCtlLoginPassword), m_promptAll(this, kCtlLoginPromptLibraries),
      m_resetLibs(this, kCtlLoginResetLibraries)
{
    Build();
    // A path the open local model names must still lead somewhere; the last login's is
    // offered only when the local model names none.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    std::string strPath = pMdl ? pMdl->JNModelPath() : "";
    char sz[RY_MAX_PATH];
    if (!strPath.empty())
        m_path.SetText(fCheckPath(strPath.c_str()) ? strPath.c_str() : "");
    else
        m_path.SetText(GetDefault(kLogin, "Model", "", sz));
    if (pMdl) m_name.SetText(pMdl->UserName());
    if (m_name.GetText().str().empty()) m_name.SetText(GetDefault(kLogin, "User", "", sz));
    Show();
}

JnWinLoginDialog::JnWinLoginDialog(Window* pParent, const char* pszPath)
    : JnWinDialog(pParent, kDlgLogin), m_path(this, kCtlLoginPath), m_name(this, kCtlLoginName),
      m_password(this, kCtlLoginPassword), m_promptAll(this, kCtlLoginPromptLibraries),
      m_resetLibs(this, kCtlLoginResetLibraries)
{
    Build();
    m_path.SetText(pszPath ? pszPath : "");
    const char* pszUser = pk_APP ? NameUser(pk_APP->lCurrentUser) : nullptr;
    m_name.SetText(pszUser ? pszUser : "");
    Show();
}

JnWinLoginDialog::~JnWinLoginDialog() = default;

void JnWinLoginDialog::Build()
{
    m_name.SetTextLimit(kNameLen);
    m_password.SetTextLimit(kNameLen);
    FillRecentPaths();
}

void JnWinLoginDialog::FillRecentPaths()
{
    for (int i = 1; i <= kRecentPaths; ++i) {
        char sz[RY_MAX_PATH];
        std::string str = GetDefault(kOptions, RecentKey(i).c_str(), "", sz);
        if (str.empty()) continue;
        m_recent.push_back(str);
        m_path.AddString(str.c_str());
    }
}

int JnWinLoginDialog::fClimbs(const std::string& strPath)
{
    for (size_t at = 0; at <= strPath.size();) {
        size_t end = strPath.find_first_of("/\\", at);
        if (end == std::string::npos) end = strPath.size();
        if (strPath.compare(at, end - at, "..") == 0) return 1;
        at = end + 1;
    }
    return 0;
}

int JnWinLoginDialog::fCheckPath(const char* pszPath)
{
    if (!pszPath || !*pszPath) return 0;
    if (std::strlen(pszPath) == 3 && std::isalpha(static_cast<unsigned char>(pszPath[0])) &&
        std::strcmp(pszPath + 1, ":\\") == 0)
        return 1;
    struct stat st;
    return std::strlen(pszPath) <= static_cast<size_t>(RY_MAX_PATH) && stat(pszPath, &st) == 0;
}

void JnWinLoginDialog::Pressed(int iControlId)
{
    if (iControlId != kCtlLoginBrowse) return;
    RyString strFile = SelectFile("Group Model (*.GRP)|*.grp|All Files (*.*)|*.*|", "", "");
    std::string str = strFile.str();
    size_t i = str.find_last_of("/\\");
    if (i != std::string::npos) m_path.SetText(str.substr(0, i).c_str());
}

void JnWinLoginDialog::OKed()
{
    std::string strPath = m_path.GetText().str();
    std::string strName = m_name.GetText().str().substr(0, kNameLen);
    std::string strPassword = m_password.GetText().str().substr(0, kNameLen);
    if (strPath.empty() || strName.empty()) {
        RyGetModalService()->Beep();
        return;
    }
    // A path too long for the group model's files, or one that climbs with "..", names no
    // folder the model can be found in again: refused whole, never cut short.
    if (strPath.size() >= static_cast<size_t>(RY_MAX_PATH) || fClimbs(strPath)) {
        pkRepoCallbacks()->RaiseError(kMsgGrpDirInaccessible, 1, strPath.c_str());
        DlgGoIdle();
        return;
    }
    if (!fCloseGrpMdlWindow()) {
        EndDlg(IDCANCEL);
        return;
    }
    pkRepoCallbacks()->ShowProgressf(const_cast<char*>(""));
    auto pGrpMdl = std::make_unique<JnGrpMdl>(strPath.c_str(), strName.c_str(), strPassword.c_str());
    if (!pGrpMdl->IsConnected()) {
        pGrpMdl.reset();
        DlgGoIdle();
        return;
    }
    SetDefault(kLogin, "Model", strPath.c_str());
    SetDefault(kLogin, "User", strName.c_str());
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) {
        StoreInfo* pInfo = pMdl->Info();
        pMdl->setGroupModelPath(strPath.c_str());
        pInfo->szGrpMdlPath[0] = '\0';
        pMdl->StoreGroupModelPath(pMdl->ModelPath());
        std::snprintf(pInfo->szUserName, sizeof pInfo->szUserName, "%s", strName.c_str());
    }
    SaveRecentPaths(strPath);
    EndDlg(IDOK);
    new JnWinGrpMdlWin(pGrpMdl.release());
}

int JnWinLoginDialog::fCloseGrpMdlWindow()
{
    Window* pWin = pk_APP ? pk_APP->pkGrpMdlWin : nullptr;
    if (!pWin) return 1;
    // Its owner may decline to close; the login then ends and the window stays.
    auto* pChild = dynamic_cast<RyMDIChildAppWindow*>(pWin);
    if (!pChild || !pChild->CloseWindow()) return 0;
    // The closed window goes with the frame's clean-up: the dialog moves to the frame first.
    ChangeParent(pk_APP->pkMainFrame);
    pk_APP->pkGrpMdlWin = nullptr;
    return 1;
}

void JnWinLoginDialog::SaveRecentPaths(const std::string& strPath)
{
    if (m_recent.empty() || m_recent.front() != strPath) {
        auto it = std::find(m_recent.begin(), m_recent.end(), strPath);
        if (it != m_recent.end()) m_recent.erase(it);
        m_recent.insert(m_recent.begin(), strPath);
    }
    int i = 0;
    for (const std::string& str : m_recent)
        if (!str.empty() && i < kRecentPaths) SetDefault(kOptions, RecentKey(++i).c_str(), str.c_str());
}
