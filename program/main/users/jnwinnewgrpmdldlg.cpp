// The new group model dialog.
#include "program/main/users/jnwinnewgrpmdldlg.h"

#include "repository/grpmdl/jngrpmdl.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnospathname.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rylog.h"
#include "resources/ids/configwins.h"
#include "resources/ids/ui/configwins.h"
#include "resources/ids/winbase.h"

#include <filesystem>
#include <system_error>

namespace {
constexpr int kEditLen = 260;
} // namespace

JnWinNewGrpMdlDialog::JnWinNewGrpMdlDialog(Window* pParent, JnGrpMdl* pGrpMdl)
    : JnWinDialog(pParent, kDlgNewGroupModel), m_pGrpMdl(pGrpMdl), m_path(this, kCtlNewGroupModelPath)
{
    m_path.SetTextLimit(kMaxPath);
    Show();
}

std::string JnWinNewGrpMdlDialog::GetPath() { return m_path.GetText().str().substr(0, kEditLen); }

void JnWinNewGrpMdlDialog::Tell(const std::string& strText, unsigned uIcon)
{
    RyGetModalService()->MessageBox(strText.c_str(), RyResText(kTxtProductName), MB_OK | uIcon, this);
}

int JnWinNewGrpMdlDialog::fValidPath(const std::string& strPath)
{
    m_path.SetFocus();
    if (strPath.empty() || strPath.size() > static_cast<size_t>(kMaxPath)) {
        Tell(std::string(Stringf(RyResText(kMsgModelPathTooLong), kReserve)), MB_ICONSTOP);
        return 0;
    }
    // Each folder from the top down exists already or may be made.
    std::string strSoFar;
    std::string strName;
    size_t i = 0;
    while (i <= strPath.size()) {
        size_t j = strPath.find_first_of("/\\", i);
        if (j == std::string::npos) j = strPath.size();
        strName = strPath.substr(i, j - i);
        strSoFar = strPath.substr(0, j);
        i = j + 1;
        if (strName.empty()) continue;
        std::error_code ec;
        if (std::filesystem::is_directory(strSoFar, ec)) continue;
        if (!JnOSPathName(strName.c_str()).fIsValid() || strName == "." || strName == "..") {
            Tell(std::string(Stringf(RyResText(kMsgNotValidFileName), strName.c_str())), MB_ICONSTOP);
            return 0;
        }
    }
    if (strName.size() > static_cast<size_t>(kMaxName))
        Tell(std::string(
                 Stringf(RyResText(kMsgModelNameTruncated), strName.c_str(), strName.substr(0, kMaxName).c_str())),
             MB_ICONEXCLAMATION);
    return 1;
}

void JnWinNewGrpMdlDialog::Pressed(int iControlId)
{
    if (iControlId != kCtlNewGroupModelBrowse) return;
    JnFileDialog file(this, RyResText(kTxtNewGroupModelFilter), 1, 0, RyResText(kTxtCreateGroupModelCaption), nullptr);
    if (file.Result() != 1) return;
    std::string strPath = file.GetFileName();
    while (!strPath.empty() && (strPath.back() == '.' || strPath.back() == ' ')) strPath.pop_back();
    m_path.SetText(strPath.c_str());
    fValidPath(strPath);
}

void JnWinNewGrpMdlDialog::OKed()
{
    const std::string strPath = GetPath();
    if (strPath.empty()) {
        RyGetModalService()->Beep();
        return;
    }
    if (!fValidPath(strPath)) return;
    Progressf("%s", "");
    const int id = m_pGrpMdl ? m_pGrpMdl->AllocID(0) : -1;
    if (id == -1) return;
    // The model tells its own success or failure.
    const int fCreated = m_pGrpMdl->CreateModel(strPath.c_str(), id);
    DlgGoIdle();
    if (fCreated) EndDlg(IDOK);
}
