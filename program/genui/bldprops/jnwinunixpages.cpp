/*
 * Loads and saves the settings of HP-UX and Java systems on three property pages. Each page
 * reaches its data through the conversation's configuration object, which names the sections of
 * the build file; without that object Load leaves the controls unfilled and fSave returns 0. The
 * HP-UX configuration page sets part of its values through the object and the rest as keys, while
 * the other two pages write keys only. Database passwords pass through Seal on the way out and
 * Reveal on the way in, so the two must be changed together. The Java page also corrects its
 * numbers and shows a tip for the focused field.
 */
#include "program/genui/bldprops/jnwinunixpages.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryconvmgr.h"
#include "program/gen/rmtsys/ryremotecfg.h"

#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rysecret.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"

#include <cstdlib>
#include <string>

namespace {
// These lengths are used twice, as the limit of a field on loading and as the cut on saving, so a
// page should use the same one for a field in Load and fSave.
constexpr int kShortField = 32;
constexpr int kPathField = 100;
constexpr int kOptionsField = 150;
constexpr int kServerDir = 255;
constexpr int kPasswordField = 128;
constexpr int kNumberField = 10;

// Counts bytes of the string, and a text shorter than n comes back whole.
std::string Cut(const RyString& str, int n) { return str.str().substr(0, static_cast<size_t>(n)); }
void Fill(SingleLineEdit& edit, const RyString& str, int iLimit)
{
    edit.SetTextLimit(iLimit);
    edit.SetText(Cut(str, iLimit).c_str());
}
// A stored password's clear text: a sealed one opened, an older clear one as it stands.
RyString Reveal(const RyString& strStored)
{
    RyString strClear;
    // When the secret cannot be opened the field is left empty instead of showing the stored text.
    return fRyRevealSecret(strStored.c_str(), strClear) ? strClear : RyString();
}
// An empty password is stored as an empty value and not as a sealed one, so clearing the field
// clears the key.
std::string Seal(const std::string& strClear)
{
    return strClear.empty() ? std::string() : RyProtectSecret(strClear.c_str()).str();
}
// Looks up the build file's path anew on each call; the result of the write is not passed back to
// the caller.
void WriteKey(const std::string& strSection, const char* pszKey, const std::string& strValue)
{
    char szFile[RY_MAX_PATH];
    fWriteBuildFileString(strSection.c_str(), pszKey, strValue.c_str(), pszGetBuildFilePath(szFile));
}
} // namespace

// ---- HP-UX configuration ----

JnWinUnixCfgDlg::JnWinUnixCfgDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation)
    : JnWinPropertyPage(pSheet, kDlgHPUXConfig, "HPUX Configuration", "HPUX Configuration", kIconHPUXConfig,
                        kTxtHPUXConfigTitle),
      m_pConversation(pConversation), m_system(this, kCtlHPUXSystem), m_userId(this, kCtlHPUXUserId),
      m_password(this, kCtlHPUXPassword), m_path(this, kCtlHPUXPath), m_program(this, kCtlHPUXProgram),
      m_dbName(this, kCtlHPUXDbName), m_dbUser(this, kCtlHPUXDbUser), m_dbPassword(this, kCtlHPUXDbPassword),
      m_tarnPath(this, kCtlHPUXTarnPath), m_oraclePath(this, kCtlHPUXOraclePath)
{
}

// The cast gives null for a configuration of another kind of system, so callers treat that the
// same as having no conversation or no configuration.
RyRemoteHPUXInfo* JnWinUnixCfgDlg::pkInfo() const
{
    return m_pConversation ? dynamic_cast<RyRemoteHPUXInfo*>(m_pConversation->pkGetRemoteInfo()) : nullptr;
}

void JnWinUnixCfgDlg::Load()
{
    SetLoaded(1);
    RyRemoteHPUXInfo* pInfo = pkInfo();
    if (!pInfo) return;
    m_system.SetText(pInfo->sGetSystemName().c_str());
    // The login, path and program come from the configuration object, the fields after them
    // straight from its build section; fSave keeps the same split.
    Fill(m_userId, pInfo->sGetUserId(), kShortField);
    Fill(m_password, pInfo->sGetPassword(), kShortField);
    Fill(m_path, pInfo->sGetPath(), kPathField);
    Fill(m_program, pInfo->sGetProgram(), kShortField);
    const std::string strSection = pInfo->sGetBuildSection().str();
    Fill(m_dbName, pszGetBuildOption(strSection.c_str(), "dbname", ""), kOptionsField);
    Fill(m_dbUser, pszGetBuildOption(strSection.c_str(), "dbuser", ""), kShortField);
    // Revealed before it is cut, since the field's limit applies to the clear text and not to the
    // longer stored form.
    Fill(m_dbPassword, Reveal(pszGetBuildOption(strSection.c_str(), "dbpassword", "")), kShortField);
    Fill(m_tarnPath, pszGetBuildOption(strSection.c_str(), "QZ Tarn path", ""), kPathField);
    Fill(m_oraclePath, pszGetBuildOption(strSection.c_str(), "Oracle path", ""), kPathField);
}

// Expects Load to have filled the controls, because what they hold replaces the stored values,
// empty fields included.
int JnWinUnixCfgDlg::fSave()
{
    RyRemoteHPUXInfo* pInfo = pkInfo();
    if (!pInfo) return 0;
    pInfo->SetUserId(Cut(m_userId.GetText(), kShortField).c_str());
    pInfo->SetPassword(Cut(m_password.GetText(), kShortField).c_str());
    pInfo->SetPath(Cut(m_path.GetText(), kPathField).c_str());
    pInfo->SetProgram(Cut(m_program.GetText(), kShortField).c_str());
    // Saving this page also makes its system the active one of its platform, whichever fields were
    // changed. Without a conversation manager this step is skipped and the rest is still saved.
    if (RyConversationManager* pManager = pkGetConversationManager(0))
        pManager->SetActiveSystem(pInfo->sGetSystemName().c_str(), pInfo->sGetPlatformName().c_str());
    const std::string strSection = pInfo->sGetBuildSection().str();
    WriteKey(strSection, "dbname", Cut(m_dbName.GetText(), kOptionsField));
    WriteKey(strSection, "QZ Tarn path", Cut(m_tarnPath.GetText(), kPathField));
    WriteKey(strSection, "Oracle path", Cut(m_oraclePath.GetText(), kPathField));
    WriteKey(strSection, "dbuser", Cut(m_dbUser.GetText(), kShortField));
    // Cut first and sealed afterwards: cutting the sealed text could leave something that Reveal
    // cannot open.
    WriteKey(strSection, "dbpassword", Seal(Cut(m_dbPassword.GetText(), kShortField)));
    return 1;
}

// ---- HP-UX build ----

JnWinUnixBldDlg::JnWinUnixBldDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation)
    : JnWinPropertyPage(pSheet, kDlgHPUXBuild, "HPUX Build", "HPUX Build", kIconHPUXBuild, kTxtHPUXBuildTitle),
      m_pConversation(pConversation), m_debug(this, kCtlHPUXDebug), m_cppOptions(this, kCtlHPUXCppOptions),
      m_linkOptions(this, kCtlHPUXLinkOptions), m_applRoot(this, kCtlHPUXApplRoot)
{
}

void JnWinUnixBldDlg::Load()
{
    SetLoaded(1);
    // The base configuration type is enough here, as this page needs only the name of the build
    // section; there is no cast to the HP-UX type as in pkInfo.
    RyRemoteCfgInfo* pInfo = m_pConversation ? m_pConversation->pkGetRemoteInfo() : nullptr;
    if (!pInfo) return;
    const std::string strSection = pInfo->sGetBuildSection().str();
    Fill(m_cppOptions, pszGetBuildOption(strSection.c_str(), "c++compopts", ""), kOptionsField);
    Fill(m_linkOptions, pszGetBuildOption(strSection.c_str(), "link options", ""), kOptionsField);
    // An absent key reads as "0", so debug is off until it has been saved as on.
    m_debug.SetChecked(std::atoi(pszGetBuildOption(strSection.c_str(), "Debug", "0").c_str()) != 0);
    Fill(m_applRoot, pszGetBuildOption(strSection.c_str(), "appldir", ""), kPathField);
}

// Writes the four keys that Load reads, with the same lengths; the key names are spelled out in
// both places and have to agree.
int JnWinUnixBldDlg::fSave()
{
    RyRemoteCfgInfo* pInfo = m_pConversation ? m_pConversation->pkGetRemoteInfo() : nullptr;
    if (!pInfo) return 0;
    const std::string strSection = pInfo->sGetBuildSection().str();
    WriteKey(strSection, "c++compopts", Cut(m_cppOptions.GetText(), kOptionsField));
    WriteKey(strSection, "link options", Cut(m_linkOptions.GetText(), kOptionsField));
    WriteKey(strSection, "Debug", m_debug.isChecked() ? "1" : "0");
    WriteKey(strSection, "appldir", Cut(m_applRoot.GetText(), kPathField));
    return 1;
}

// ---- Java configuration ----

RyWinJavaCfgDlg::RyWinJavaCfgDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation)
    : JnWinBldTipPage(pSheet, kDlgJavaConfig, kTxtJavaConfigName, kIconBldJavaGen, kTxtJavaConfigTitle, kCtlJavaCfgTip),
      m_pConversation(pConversation), m_system(this, kCtlJavaCfgSystem), m_port(this, kCtlJavaCfgPort),
      m_debug(this, kCtlJavaCfgDebug), m_sourceDir(this, kCtlJavaCfgSourceDir), m_buffer(this, kCtlJavaCfgBuffer),
      m_driver(this, kCtlJavaCfgDriver), m_source(this, kCtlJavaCfgSource), m_user(this, kCtlJavaCfgUser),
      m_password(this, kCtlJavaCfgPassword)
{
}

// Sets up the tip and the focus watching, then leaves the values to LoadSettings, which can run
// again without repeating that setup.
void RyWinJavaCfgDlg::Load()
{
    SetLoaded(1);
    RyRemoteCfgInfo* pInfo = m_pConversation ? m_pConversation->pkGetRemoteInfo() : nullptr;
    if (!pInfo) return;
    SetTip(0);
    m_system.SetText(pInfo->sGetSystemName().c_str());
    // The debug box is watched too although EditFocusChg has no tip for it; moving to it therefore
    // sets the tip to 0.
    WatchFocus({&m_port, &m_buffer, &m_sourceDir, &m_driver, &m_source, &m_user, &m_password, &m_debug});
    LoadSettings();
}

void RyWinJavaCfgDlg::LoadSettings()
{
    RyRemoteCfgInfo* pInfo = m_pConversation ? m_pConversation->pkGetRemoteInfo() : nullptr;
    if (!pInfo || !pkGetBuildOptions()) return;
    // The port and the buffer size live in the configuration section, everything else on the page
    // in the build section.
    const RyString strConfig = pInfo->sGetConfigSection(), strBuild = pInfo->sGetBuildSection();
    // The defaults "2001" and "512" are the numbers fValidate puts in for an empty field, so keep
    // the two places in step.
    Fill(m_port, RyReadBuildKey(strConfig, "Port Number", "2001"), kNumberField);
    Fill(m_buffer, RyReadBuildKey(strConfig, "Buffer Size", "512"), kNumberField);
    m_debug.SetChecked(std::atoi(RyReadBuildKey(strBuild, "Debug", "0").c_str()) != 0);
    Fill(m_sourceDir, RyReadBuildKey(strBuild, "srvsrcdir", ""), kServerDir);
    Fill(m_driver, RyReadBuildKey(strBuild, "datadriver", ""), kServerDir);
    Fill(m_source, RyReadBuildKey(strBuild, "datasource", ""), kServerDir);
    Fill(m_user, RyReadBuildKey(strBuild, "dbuser", ""), kShortField);
    // This field allows 128 characters of password, where the HP-UX page allows 32.
    Fill(m_password, Reveal(RyReadBuildKey(strBuild, "dbpassword", "")), kPasswordField);
}

// Corrects the two numbers in place and always returns 1, so it never refuses the page. The
// corrected text goes back into the fields, which is where fSave reads it.
int RyWinJavaCfgDlg::fValidate()
{
    const std::string strBuffer = m_buffer.GetText().str();
    int iBuffer = strBuffer.empty() ? 512 : std::atoi(strBuffer.c_str());
    // The buffer is moved to the nearer end of 50 to 16384: "20" becomes 50 and "99999" becomes
    // 16384. Text that is no number reads as 0 and so becomes 50, while an empty field gives 512.
    if (iBuffer < 50) iBuffer = 50;
    if (iBuffer > 16384) iBuffer = 16384;
    m_buffer.SetText(std::to_string(iBuffer).c_str());
    const std::string strPort = m_port.GetText().str();
    int iPort = strPort.empty() ? 2001 : std::atoi(strPort.c_str());
    // Unlike the buffer, a port outside the range is not moved to its nearer end but replaced by
    // the default: "80", "70000" and "abc" all become 2001.
    if (iPort < 1024 || iPort > 65535) iPort = 2001;
    m_port.SetText(std::to_string(iPort).c_str());
    return 1;
}

int RyWinJavaCfgDlg::fSave()
{
    RyRemoteCfgInfo* pInfo = m_pConversation ? m_pConversation->pkGetRemoteInfo() : nullptr;
    if (!pInfo) return 0;
    // A page that was not the current one at OK has not been left: its numbers are put
    // right here.
    fValidate();
    const std::string strBuild = pInfo->sGetBuildSection().str(), strConfig = pInfo->sGetConfigSection().str();
    WriteKey(strBuild, "Debug", m_debug.isChecked() ? "1" : "0");
    WriteKey(strBuild, "srvsrcdir", Cut(m_sourceDir.GetText(), kServerDir));
    WriteKey(strBuild, "dbpassword", Seal(Cut(m_password.GetText(), kPasswordField)));
    WriteKey(strBuild, "dbuser", Cut(m_user.GetText(), kShortField));
    WriteKey(strBuild, "datasource", Cut(m_source.GetText(), kServerDir));
    WriteKey(strBuild, "datadriver", Cut(m_driver.GetText(), kServerDir));
    // No cut is needed for these two: fValidate has just rewritten them as plain numbers of at
    // most five digits.
    WriteKey(strConfig, "Port Number", m_port.GetText().str());
    WriteKey(strConfig, "Buffer Size", m_buffer.GetText().str());
    return 1;
}

// Chooses the tip for the field that gained the focus. When a field loses it, the tip is set to 0
// but m_iLastFocus keeps the last field that had it.
void RyWinJavaCfgDlg::EditFocusChg(int iControlId, int fGained)
{
    struct Tip {
        int iControl;
        unsigned uTip;
    };
    static const Tip tips[] = {
        {kCtlJavaCfgPort, kTxtJavaCfgTipPort},           {kCtlJavaCfgBuffer, kTxtJavaCfgTipBuffer},
        {kCtlJavaCfgSourceDir, kTxtJavaCfgTipSourceDir}, {kCtlJavaCfgDriver, kTxtJavaCfgTipDriver},
        {kCtlJavaCfgSource, kTxtJavaCfgTipSource},       {kCtlJavaCfgUser, kTxtJavaCfgTipUser},
        {kCtlJavaCfgPassword, kTxtJavaCfgTipPassword}};
    // Stays 0 on a loss of focus and for a control that is not in the table.
    unsigned uTip = 0;
    if (fGained) {
        m_iLastFocus = iControlId;
        for (const Tip& t : tips)
            if (t.iControl == iControlId) uTip = t.uTip;
    }
    SetTip(uTip);
}
