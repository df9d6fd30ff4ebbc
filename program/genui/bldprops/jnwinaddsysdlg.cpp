// The add-system dialog.
#include "program/genui/bldprops/jnwinaddsysdlg.h"

#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenbuildoptions.h"
#include "program/gen/rmtsys/ryconvmgr.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rytypes.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"
#include "winbase/error/errreport.h"

#include <cctype>
#include <string>
#include <vector>

namespace {
constexpr int kNameLimit = 259;
constexpr const char* kSystemI = "System i";
constexpr const char* kWinNT = "WINNT";

// The build file's keys do not tell case apart, so neither does the check of a new name.
int fIsNameTaken(const std::string& strUpper)
{
    for (const JnPlatformSystems& group : pkGetBuildSystemsList())
        for (const RyString& str : group.systems)
            if (RyStrUpper(str.str()) == strUpper) return 1;
    return 0;
}
} // namespace

JnWinAddSystemDialog::JnWinAddSystemDialog(Window* pParent, int fRemoteServer)
    : JnWinDialog(pParent, kDlgAddSystem), m_pManager(pkGetConversationManager(0)), m_fRemoteServer(fRemoteServer),
      m_name(this, kCtlAddSystemName), m_type(this, kCtlAddSystemType)
{
    (void)m_fRemoteServer;
    m_name.SetTextLimit(kNameLimit);
    m_type.Clear();
    // HP-UX systems and Java servers are added here and nowhere else.
    for (const char* pszType : {kSystemI, kWinNT, "HPUX", "JAVA"}) m_type.AddString(pszType);
    m_type.ChangeCurrentIndex(m_type.FindStringExact(kSystemI));
    Show();
}

int JnWinAddSystemDialog::fIsNewSystemName(const char* pszName, const JnPlatformSystems* pEntry)
{
    const std::string strName = pszName ? pszName : "";
    for (const JnPlatformSystems& group : pkGetBuildSystemsList()) {
        if (pEntry && &group != pEntry) continue;
        for (const RyString& str : group.systems)
            if (str.str() == strName) return 0;
    }
    return 1;
}

JnPlatformSystems* JnWinAddSystemDialog::pkFindPlatformEntry(const char* pszPlatform)
{
    const std::string strPlatform = pszPlatform ? pszPlatform : "";
    if (strPlatform.empty()) return nullptr;
    for (JnPlatformSystems& group : pkGetBuildSystemsList())
        if (strPlatform == pszBuildSystemsPlatform(group.iPlatform)) return &group;
    return nullptr;
}

void JnWinAddSystemDialog::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlAddSystemType) SetNeedUpdate(1);
}

void JnWinAddSystemDialog::OKed()
{
    std::string strTyped = m_name.GetText().str();
    if (strTyped.size() > kNameLimit) strTyped.resize(kNameLimit);
    std::string strName;
    for (char c : strTyped)
        if (c != ' ') strName += c;
    if (strName.empty()) {
        RyGetModalService()->Beep();
        m_name.SetFocus();
        return;
    }
    const int iType = m_type.GetCurrentIndex();
    const std::string strType = iType >= 0 ? m_type.GetString(iType).str() : kSystemI;
    const std::string strUpper = RyStrUpper(strName);
    if (!fIsNewSystemName(strUpper.c_str(), nullptr) || fIsNameTaken(strUpper)) {
        ErrorLog(kMsgBldSystemExists, strName.c_str());
        RyGetModalService()->Beep();
        m_name.SetFocus();
        return;
    }
    const std::string strPlatform = strType == kSystemI ? "AS400" : strType;
    char szFile[RY_MAX_PATH];
    const std::string strFile = pszGetBuildFilePath(szFile);
    if (!strFile.empty())
        fWriteBuildFileString((strPlatform + " Systems").c_str(), strUpper.c_str(), strPlatform.c_str(),
                              strFile.c_str());
    if (JnPlatformSystems* pEntry = pkFindPlatformEntry(strPlatform.c_str()))
        pEntry->systems.push_back(RyString(strUpper.c_str()));
    if (m_pManager) m_pManager->pkAddSystem(strUpper.c_str(), strPlatform.c_str(), 1);
    SetNeedUpdate(1);
    EndDlg(1);
}
