#include "program/genui/bldprops/jnwinas400pages.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryhost/rycodepage.h"
#include "platform/ryhost/ryhosttext.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"
#include "winbase/error/errreport.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr size_t kHostNameLen = 10;
constexpr size_t kPasswordLen = 128;
constexpr int kPortMin = 1200;
constexpr int kPortMax = 65000;
constexpr const char* kShownPort = "1205";
constexpr const char* kActiveSection = "RemoteAS400";
constexpr const char* kActiveKey = "Active system";

std::string Cut(const RyString& str, size_t n) { return str.str().substr(0, n); }
std::string ShownName(const RyString& strName)
{
    return strName.IsEmpty() ? std::string(RyResText(static_cast<int>(kTxtDefaultAS400))) : strName.str();
}
int fRefuse(Control& control)
{
    RyGetModalService()->Beep();
    control.SetFocus();
    return 0;
}

struct JobKey {
    const char* pszKey;
    const char* pszDefault;
};
// The build section's keys, in the order they are written.
constexpr JobKey kJobKeys[] = {{"jobdesc", "TARN"},     {"jobdesclib", "TARN721"}, {"jobqueue", "QBATCH"},
                               {"jobqueuelib", "QGPL"}, {"priority", "5"},         {"holdjob", "0"}};
} // namespace

int fCheckHostName(SingleLineEdit& edit)
{
    const std::string strName = Cut(edit.GetText(), kHostNameLen);
    if (strName.empty() || strName.find_first_of("/&*%()|") != std::string::npos) return fRefuse(edit);
    return 1;
}

JnWinRmtComsCV::JnWinRmtComsCV(JnWinBldOptsDialog* pSheet, RyConversation* pConversation)
    : JnWinPropertyPage(pSheet, kDlgAS400Config, "AS/400 Configuration", "System i Configuration", kIconAS400Config,
                        kTxtAS400ConfigTitle),
      m_pConversation(pConversation), m_system(this, kCtlAS400ConfigSystem), m_jobDescName(this, kCtlAS400JobDescName),
      m_jobDescLib(this, kCtlAS400JobDescLib), m_port(this, kCtlAS400Port), m_user(this, kCtlAS400User),
      m_password(this, kCtlAS400Password), m_codePage(this, kCtlAS400CodePage)
{
}

RyRemoteAS400Info* JnWinRmtComsCV::pkInfo() const
{
    return m_pConversation ? dynamic_cast<RyRemoteAS400Info*>(m_pConversation->pkGetRemoteInfo()) : nullptr;
}

void JnWinRmtComsCV::Load()
{
    SetLoaded(1);
    RyRemoteAS400Info* pInfo = pkInfo();
    if (!pInfo) return;
    m_system.SetText(ShownName(pInfo->sGetSystemName()).c_str());
    for (SingleLineEdit* pEdit : {&m_jobDescName, &m_jobDescLib, &m_user}) pEdit->SetTextLimit(kHostNameLen);
    m_password.SetTextLimit(kPasswordLen);
    m_jobDescName.SetText(Cut(pInfo->sGetJobDescName(), kHostNameLen).c_str());
    m_jobDescLib.SetText(Cut(pInfo->sGetJobDescLib(), kHostNameLen).c_str());
    const int iPort = pInfo->iGetPortNumber();
    m_port.SetTextLimit(kHostNameLen);
    m_port.SetText(iPort < kPortMin || iPort > kPortMax ? kShownPort : std::to_string(iPort).c_str());
    if (!pInfo->sGetUser().IsEmpty()) {
        m_user.SetText(Cut(pInfo->sGetUser(), kHostNameLen).c_str());
        if (!pInfo->sGetPassword().IsEmpty()) m_password.SetText(Cut(pInfo->sGetPassword(), kPasswordLen).c_str());
    }
    for (Control* pControl :
         {static_cast<Control*>(&m_port), static_cast<Control*>(&m_user), static_cast<Control*>(&m_password)})
        pControl->Enable();
    m_codePage.Show();
    LoadCodePages(*pInfo);
}

void JnWinRmtComsCV::LoadCodePages(RyRemoteAS400Info& info)
{
    m_choices.clear();
    for (size_t i = 0; i < nRyCodePages(); ++i)
        m_choices.push_back({pRyCodePages()[i].sEntry, RyString(pRyCodePages()[i].pszDescription)});
    m_codePage.Clear();
    int iSelect = 0;
    for (size_t i = 0; i < m_choices.size(); ++i) {
        m_codePage.AddString(m_choices[i].strName.c_str());
        if (m_choices[i].lCode == info.iGetCodePage()) iSelect = static_cast<int>(i);
    }
    m_codePage.ChangeCurrentIndex(iSelect);
}

void JnWinRmtComsCV::SaveCodePage(RyRemoteAS400Info& info)
{
    const int iCurrent = m_codePage.GetCurrentIndex();
    if (iCurrent < 0) return;
    const RyString strShown = m_codePage.GetString(iCurrent);
    for (const RyCodePageChoice& choice : m_choices)
        if (choice.strName == strShown) {
            info.SetCodePage(choice.lCode);
            return;
        }
}

int JnWinRmtComsCV::fCheckPort()
{
    const std::string strPort = Cut(m_port.GetText(), kHostNameLen);
    if (strPort.empty()) {
        ErrorLog(kMsgAS400PortMissing);
        return fRefuse(m_port);
    }
    const int iPort = std::atoi(strPort.c_str());
    if (iPort < kPortMin || iPort > kPortMax) {
        ErrorLog(kMsgAS400PortRange);
        return fRefuse(m_port);
    }
    return 1;
}

int JnWinRmtComsCV::fValidate()
{
    if (!pkInfo()) return 1;
    return fCheckHostName(m_jobDescName) && fCheckHostName(m_jobDescLib) && fCheckPort();
}

int JnWinRmtComsCV::fSave()
{
    RyRemoteAS400Info* pInfo = pkInfo();
    if (!pInfo) return 0;
    // The sheet saves every page it loaded: a refused field keeps its page instead.
    if (!fValidate()) return 0;
    pInfo->SetJobDescription(RyHostUpper(Cut(m_jobDescName.GetText(), kHostNameLen)).c_str(),
                             RyHostUpper(Cut(m_jobDescLib.GetText(), kHostNameLen)).c_str());
    pInfo->SetProtocol("TCPIP");
    pInfo->SetPortNumber(std::atoi(Cut(m_port.GetText(), kHostNameLen).c_str()));
    SaveCodePage(*pInfo);
    // The user's field is an upper-case field.
    const std::string strUser = RyHostUpper(Cut(m_user.GetText(), kHostNameLen));
    if (!strUser.empty() || !pInfo->sGetUser().IsEmpty()) pInfo->SetUser(strUser.c_str(), 1);
    const std::string strPassword = Cut(m_password.GetText(), kPasswordLen);
    if (!strPassword.empty() || !pInfo->sGetPassword().IsEmpty()) pInfo->SetPassword(strPassword.c_str(), 1);
    return 1;
}

JnWinNPTOptsCV::JnWinNPTOptsCV(JnWinBldOptsDialog* pSheet, RyConversation* pConversation)
    : JnWinPropertyPage(pSheet, kDlgAS400Build, "AS/400 Build", "System i Build", kIconAS400Build, kTxtAS400BuildTitle),
      m_pConversation(pConversation), m_system(this, kCtlAS400BuildSystem), m_jobDesc(this, kCtlAS400BldJobDesc),
      m_jobDescLib(this, kCtlAS400BldJobDescLib), m_jobQueue(this, kCtlAS400BldJobQueue),
      m_jobQueueLib(this, kCtlAS400BldJobQueueLib), m_holdJob(this, kCtlAS400BldHoldJob),
      m_priority(this, kCtlAS400BldPriority), m_active(this, kCtlAS400BldActive)
{
}

void JnWinNPTOptsCV::Load()
{
    SetLoaded(1);
    RyRemoteCfgInfo* pInfo = m_pConversation ? m_pConversation->pkGetRemoteInfo() : nullptr;
    if (!pInfo) return;
    const std::string strShown = ShownName(pInfo->sGetSystemName());
    m_system.SetText(strShown.c_str());
    const std::string strSection = pInfo->sGetBuildSection().str();
    SingleLineEdit* apNames[] = {&m_jobDesc, &m_jobDescLib, &m_jobQueue, &m_jobQueueLib};
    for (int i = 0; i < 4; ++i) {
        apNames[i]->SetTextLimit(kHostNameLen);
        apNames[i]->SetText(
            Cut(pszGetBuildOption(strSection.c_str(), kJobKeys[i].pszKey, kJobKeys[i].pszDefault), kHostNameLen)
                .c_str());
    }
    m_priority.SetValue(std::atoi(pszGetBuildOption(strSection.c_str(), "priority", "5").c_str()));
    m_holdJob.SetChecked(std::atoi(pszGetBuildOption(strSection.c_str(), "holdjob", "0").c_str()) != 0);
    m_fWasActive = pszGetBuildOption(kActiveSection, kActiveKey, "none").str() == strShown;
    m_active.SetChecked(m_fWasActive);
}

int JnWinNPTOptsCV::fCheckPriority()
{
    const int iPriority = m_priority.GetValue();
    if (iPriority < 1 || iPriority > 9) return fRefuse(m_priority);
    return 1;
}

int JnWinNPTOptsCV::fChecksPass()
{
    return fCheckHostName(m_jobDesc) && fCheckHostName(m_jobDescLib) && fCheckHostName(m_jobQueue) &&
           fCheckHostName(m_jobQueueLib) && fCheckPriority();
}

int JnWinNPTOptsCV::fValidate() { return m_pConversation ? fChecksPass() : 1; }

int JnWinNPTOptsCV::fWriteJobOption(const char* pszSection, const char* pszKey, const char* pszValue,
                                    void (JnBuildOptions::*pfnSet)(const char*))
{
    char szFile[RY_MAX_PATH];
    if (!fWriteBuildFileString(pszSection, pszKey, pszValue, pszGetBuildFilePath(szFile))) return 0;
    if (m_pConversation && m_pConversation->fActive())
        if (JnBuildOptions* pOptions = pkGetBuildOptions()) (pOptions->*pfnSet)(pszValue);
    return 1;
}

int JnWinNPTOptsCV::fSave()
{
    if (!m_pConversation || !fChecksPass()) return 0;
    std::string strName = m_system.GetText().str();
    if (m_active.isChecked())
        SetBuildOption(kActiveSection, kActiveKey, strName.c_str());
    else if (m_fWasActive)
        SetBuildOption(kActiveSection, kActiveKey, "");
    if (strName == RyResText(static_cast<int>(kTxtDefaultAS400))) strName.clear();
    // The system looked up again; one that is gone keeps the page's conversation.
    if (RyConversationManager* pManager = pkGetConversationManager(0))
        if (RyConversation* pFound = pManager->pkFindConversation(strName.c_str(), "AS400")) m_pConversation = pFound;
    RyRemoteCfgInfo* pInfo = m_pConversation->pkGetRemoteInfo();
    if (!pInfo) return 0;
    const std::string strSection = pInfo->sGetBuildSection().str();
    const std::string astrValues[] = {RyHostUpper(Cut(m_jobDesc.GetText(), kHostNameLen)),
                                      RyHostUpper(Cut(m_jobDescLib.GetText(), kHostNameLen)),
                                      RyHostUpper(Cut(m_jobQueue.GetText(), kHostNameLen)),
                                      RyHostUpper(Cut(m_jobQueueLib.GetText(), kHostNameLen)),
                                      std::to_string(m_priority.GetValue()),
                                      m_holdJob.isChecked() ? "1" : "0"};
    using Setter = void (JnBuildOptions::*)(const char*);
    const Setter apfnSet[] = {&JnBuildOptions::SetJobDesc,     &JnBuildOptions::SetJobDescLib,
                              &JnBuildOptions::SetJobQueue,    &JnBuildOptions::SetJobQueueLib,
                              &JnBuildOptions::SetJobPriority, static_cast<Setter>(&JnBuildOptions::SetHoldJob)};
    for (int i = 0; i < 6; ++i)
        if (!fWriteJobOption(strSection.c_str(), kJobKeys[i].pszKey, astrValues[i].c_str(), apfnSet[i])) return 0;
    return 1;
}
