/*
 * Loads and saves three option pages for Windows NT systems: the database connections and locator,
 * the build directories and priorities, and the C++ build settings. A page reaches its values
 * through its conversation, whose remote info names the build file section that Load reads and
 * fSave writes; the C++ page also works without a conversation and then uses the local section.
 * The info is fetched anew for each operation, and a conversation that yields none makes Load stop
 * early and fSave return 0. Focus changes drive the tip text and, on the C++ page, the state of
 * Browse.
 */
#include "program/genui/bldprops/jnwinntpages.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryremotecfg.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rysecret.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/remotesystems.h"
#include "resources/ids/ui/bldopts.h"
#include "winbase/error/errreport.h"

#include <QApplication>
#include <QWidget>

#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {
// The source an internal error names.
constexpr const char* kSource = "Src\\Gen\\Gensub\\Bldprps2";
// These caps serve twice, as the limit of the edit field and as the cut when saving, so both uses
// of a field must take the same constant.
constexpr int kNameField = 259;
constexpr int kShortField = 32;
constexpr int kServerDir = 255;
constexpr int kMaxList = 1024;
constexpr const char* kLibrariesLabel = "Local WinNT Build/Pre-built Libraries";
constexpr const char* kHeadersLabel = "Local WinNT Build/Pre-built Header Directories";
constexpr const char* kLibraryFilter = "Libraries (*.LIB)|*.lib|All Files (*.*)|*.*|";
constexpr const char* kDefaultPriority = "7";
constexpr const char* kActiveSection = "RemoteWINNT";
constexpr const char* kActiveKey = "Active system";

// Cuts by bytes and returns shorter text whole. n must not be negative: converted to size_t it
// would become a huge count and cut nothing.
std::string Cut(const RyString& str, int n) { return str.str().substr(0, static_cast<size_t>(n)); }
// Sets the field's limit and also cuts the text itself, so a longer value from the build file is
// shortened whatever the control does with text set by code.
void Fill(SingleLineEdit& edit, const RyString& str, int iLimit)
{
    edit.SetTextLimit(iLimit);
    edit.SetText(Cut(str, iLimit).c_str());
}
// Gives an empty string when the stored text cannot be revealed, so the field shows blank and not
// the stored form.
RyString Reveal(const RyString& strStored)
{
    RyString strClear;
    return fRyRevealSecret(strStored.c_str(), strClear) ? strClear : RyString();
}
// An empty password is stored as an empty key and is not passed on to be protected, so a cleared
// field clears the key.
std::string Seal(const std::string& strClear)
{
    return strClear.empty() ? std::string() : RyProtectSecret(strClear.c_str()).str();
}
// The outcome of the write is not reported, so an fSave that returns 1 does not prove that the
// keys are in the file.
void WriteKey(const std::string& strSection, const char* pszKey, const std::string& strValue)
{
    char szFile[RY_MAX_PATH];
    fWriteBuildFileString(strSection.c_str(), pszKey, strValue.c_str(), pszGetBuildFilePath(szFile));
}
// Passes a missing conversation through as null, so callers need one test for both a missing
// conversation and missing info.
RyRemoteCfgInfo* Config(RyConversation* pConversation)
{
    return pConversation ? pConversation->pkGetRemoteInfo() : nullptr;
}
struct Tip {
    int iControl;
    unsigned uTip;
};
// Returns 0 for a control without an entry. The pages use the same 0 to clear the tip, so such a
// control simply shows none.
unsigned uTipOf(const Tip* pTips, size_t nTips, int iControl)
{
    for (size_t i = 0; i < nTips; ++i)
        if (pTips[i].iControl == iControl) return pTips[i].uTip;
    return 0;
}
} // namespace

// ---- configuration ----

JnWinNTCfgDlg::JnWinNTCfgDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation)
    : JnWinBldTipPage(pSheet, kDlgNTConfig, "NT Configuration", "NT Configuration", kIconNTServer, kTxtNTConfigTitle,
                      kCtlNTCfgTip),
      m_pConversation(pConversation), m_system(this, kCtlNTCfgSystem), m_locator(this, kCtlNTCfgLocator),
      m_dataSource(this, kCtlNTCfgDataSource), m_dbUser(this, kCtlNTCfgDbUser), m_dbPassword(this, kCtlNTCfgDbPassword),
      m_oraService(this, kCtlNTCfgOraService), m_oraUser(this, kCtlNTCfgOraUser),
      m_oraPassword(this, kCtlNTCfgOraPassword)
{
}

// The cast makes this null also for remote info of another kind than Windows NT, not just for a
// missing conversation.
RyRemoteWinNTInfo* JnWinNTCfgDlg::pkInfo() const { return dynamic_cast<RyRemoteWinNTInfo*>(Config(m_pConversation)); }

void JnWinNTCfgDlg::Load()
{
    // Set before the early return below, so the page counts as loaded even without remote info;
    // fSave then meets the same missing info and returns 0.
    SetLoaded(1);
    RyRemoteWinNTInfo* pInfo = pkInfo();
    if (!pInfo) return;
    m_strSystem = pInfo->sGetSystemName();
    SetTip(0);
    m_system.SetText(m_strSystem.c_str());
    WatchFocus({&m_locator, &m_dataSource, &m_dbUser, &m_dbPassword, &m_oraService, &m_oraUser, &m_oraPassword});
    LoadConnections();
}

void JnWinNTCfgDlg::LoadConnections()
{
    RyRemoteWinNTInfo* pInfo = pkInfo();
    // Runs on the info fetched again here, not on the pointer that Load tested, and leaves the
    // fields alone if the assertion fails.
    RY_ASSERT(pInfo && pkGetBuildOptions(), return);
    const RyString strSection = pInfo->sGetBuildSection();
    Fill(m_dataSource, RyReadBuildKey(strSection, "datasource", ""), kNameField);
    Fill(m_dbUser, RyReadBuildKey(strSection, "dbuser", ""), kShortField);
    // Revealed first and cut afterwards: the 32-character limit applies to the clear password, not
    // to its stored form.
    Fill(m_dbPassword, Reveal(RyReadBuildKey(strSection, "dbpassword", "")), kShortField);
    Fill(m_oraService, RyReadBuildKey(strSection, "oradbname", ""), kNameField);
    Fill(m_oraUser, RyReadBuildKey(strSection, "oradbuser", ""), kShortField);
    Fill(m_oraPassword, Reveal(RyReadBuildKey(strSection, "oradbpassword", "")), kShortField);
    // The locator's field is an upper-case field.
    Fill(m_locator, pInfo->sGetLocator(), kShortField);
    // Must follow the Fill above, so that filling the field does not count as an edit; fSave reads
    // this flag to decide whether to register the locator.
    m_locator.SetModified(0);
}

// Writes the connection keys to the build section, while the locator goes to the remote info
// object and not through WriteKey.
int JnWinNTCfgDlg::fSave()
{
    RyRemoteWinNTInfo* pInfo = pkInfo();
    if (!pInfo) return 0;
    const std::string strSection = pInfo->sGetBuildSection().str();
    // The clear text is cut before it is sealed. Cutting the sealed form would damage it, and
    // Reveal could not be expected to get the password back.
    WriteKey(strSection, "dbpassword", Seal(Cut(m_dbPassword.GetText(), kShortField)));
    WriteKey(strSection, "dbuser", Cut(m_dbUser.GetText(), kShortField));
    WriteKey(strSection, "datasource", Cut(m_dataSource.GetText(), kNameField));
    WriteKey(strSection, "oradbpassword", Seal(Cut(m_oraPassword.GetText(), kShortField)));
    WriteKey(strSection, "oradbuser", Cut(m_oraUser.GetText(), kShortField));
    WriteKey(strSection, "oradbname", Cut(m_oraService.GetText(), kNameField));
    std::string strLocator = Cut(m_locator.GetText(), kShortField);
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char above 127 can have. Example: "nyc1" becomes "NYC1".
    for (char& c : strLocator) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    pInfo->SetLocator(strLocator.c_str());
    // Registration comes after SetLocator, so the new value is already in the info, and it is left
    // out when the user has not changed the field.
    if (m_locator.isModified()) pInfo->fRegisterLocator();
    return 1;
}

void JnWinNTCfgDlg::EditFocusChg(int iControlId, int fGained)
{
    static const Tip tips[] = {{kCtlNTCfgDataSource, kTxtNTCfgTipDataSource},  {kCtlNTCfgDbUser, kTxtNTCfgTipDbUser},
                               {kCtlNTCfgDbPassword, kTxtNTCfgTipDbPassword},  {kCtlNTCfgLocator, kTxtNTCfgTipLocator},
                               {kCtlNTCfgOraService, kTxtNTCfgTipOraService},  {kCtlNTCfgOraUser, kTxtNTCfgTipOraUser},
                               {kCtlNTCfgOraPassword, kTxtNTCfgTipOraPassword}};
    // The id stays after the focus is lost, while the tip is cleared.
    if (fGained) m_iLastFocus = iControlId;
    SetTip(fGained ? uTipOf(tips, std::size(tips), iControlId) : 0);
}

// ---- build ----

JnWinNTBldDlg::JnWinNTBldDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation)
    : JnWinBldTipPage(pSheet, kDlgNTBuild, "NT Build", "NT Build", kIconNTServer, kTxtNTBuildTitle, kCtlNTBldTip),
      m_pConversation(pConversation), m_system(this, kCtlNTBldSystem), m_dbPriority(this, kCtlNTBldDbPriority),
      m_fnPriority(this, kCtlNTBldFnPriority), m_execPriority(this, kCtlNTBldExecPriority),
      m_sourceDir(this, kCtlNTBldSourceDir), m_targetDir(this, kCtlNTBldTargetDir), m_active(this, kCtlNTBldActive)
{
}

void JnWinNTBldDlg::Load()
{
    SetLoaded(1);
    RyRemoteCfgInfo* pInfo = Config(m_pConversation);
    if (!pInfo) return;
    RY_ASSERT(pkGetBuildOptions(), return);
    // The four names follow one another from the first.
    for (int i = 0; i < 4; ++i) m_astrPriorities[i] = RyResText(static_cast<int>(kTxtNTPriorityRealtime) + i);
    m_strSystem = pInfo->sGetSystemName();
    SetTip(0);
    m_system.SetText(m_strSystem.c_str());
    WatchFocus({&m_dbPriority, &m_fnPriority, &m_execPriority, &m_sourceDir, &m_targetDir, &m_active});
    // Remembers whether this system was the active one when the page was loaded; fSave needs it to
    // tell a box that was switched off from one that was never on.
    m_fWasActive = pszGetBuildOption(kActiveSection, kActiveKey, "none") == m_strSystem;
    m_active.SetChecked(m_fWasActive);
    const RyString strSection = pInfo->sGetBuildSection();
    Fill(m_sourceDir, RyReadBuildKey(strSection, "srvsrcdir", ""), kServerDir);
    Fill(m_targetDir, RyReadBuildKey(strSection, "srvtgtdir", ""), kServerDir);
    const struct {
        ComboBox* pBox;
        const char* pszKey;
    } boxes[] = {{&m_dbPriority, "ODBCBldPriority"}, {&m_fnPriority, "BuildQuePriority"}};
    for (const auto& box : boxes) {
        box.pBox->Clear();
        // The lists hold the texts "1" to "15", so a stored priority is found by its text. A
        // missing key or one outside the list, such as "20", selects "7".
        for (int i = 1; i <= 15; ++i) box.pBox->AddString(std::to_string(i).c_str());
        int iIndex = box.pBox->FindStringExact(RyReadBuildKey(strSection, box.pszKey, "").c_str());
        if (iIndex < 0) iIndex = box.pBox->FindStringExact(kDefaultPriority);
        box.pBox->ChangeCurrentIndex(iIndex);
    }
    m_execPriority.Clear();
    for (const std::string& str : m_astrPriorities) m_execPriority.AddString(str.c_str());
    const int iExec = std::atoi(RyReadBuildKey(strSection, "NTExecutionPriority", "").c_str());
    // The file counts from 1 and the list from 0: "4" selects index 3. A missing or out-of-range
    // value selects index 2, the third name, which fSave stores as 3.
    m_execPriority.ChangeCurrentIndex(iExec >= 1 && iExec <= 4 ? iExec - 1 : 2);
}

int JnWinNTBldDlg::fSave()
{
    RyRemoteCfgInfo* pInfo = Config(m_pConversation);
    if (!pInfo) return 0;
    // The active system is one key shared by all systems. If it names B, saving A's page with the
    // box unchecked must not clear it, so it is emptied only when A was active at load.
    if (m_active.isChecked())
        SetBuildOption(kActiveSection, kActiveKey, m_strSystem.c_str());
    else if (m_fWasActive)
        SetBuildOption(kActiveSection, kActiveKey, "");
    const std::string strSection = pInfo->sGetBuildSection().str();
    WriteKey(strSection, "srvsrcdir", Cut(m_sourceDir.GetText(), kServerDir));
    WriteKey(strSection, "srvtgtdir", Cut(m_targetDir.GetText(), kServerDir));
    // Stores the text of the entry, not its index. With nothing selected it falls back to "7", the
    // same default as in Load.
    auto selected = [](const ComboBox& box) {
        const int i = box.GetCurrentIndex();
        return i >= 0 ? box.GetString(i).str() : std::string(kDefaultPriority);
    };
    WriteKey(strSection, "ODBCBldPriority", selected(m_dbPriority));
    WriteKey(strSection, "BuildQuePriority", selected(m_fnPriority));
    const int iExec = m_execPriority.GetCurrentIndex();
    // Turns the list index back into the stored number from 1 to 4; 3 stands in for no selection.
    WriteKey(strSection, "NTExecutionPriority", std::to_string(iExec >= 0 ? iExec + 1 : 3));
    return 1;
}

void JnWinNTBldDlg::EditFocusChg(int iControlId, int fGained)
{
    // The active check box is watched but has no entry here, so focusing it shows no tip.
    static const Tip tips[] = {{kCtlNTBldSourceDir, kTxtNTBldTipSourceDir},
                               {kCtlNTBldTargetDir, kTxtNTBldTipTargetDir},
                               {kCtlNTBldDbPriority, kTxtNTBldTipDbPriority},
                               {kCtlNTBldFnPriority, kTxtNTBldTipFnPriority},
                               {kCtlNTBldExecPriority, kTxtNTBldTipExecPriority}};
    m_tip.SetText(" ");
    if (fGained) m_iLastFocus = iControlId;
    SetTip(fGained ? uTipOf(tips, std::size(tips), iControlId) : 0);
}

// ---- C++ build ----

JnWinNTBldCDlg::JnWinNTBldCDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation)
    : JnWinBldTipPage(pSheet, kDlgNTBuildCpp, RyResText(static_cast<int>(kTxtNTCppPageName)),
                      pConversation ? "NT C++ Build" : "Local WinNT Build", kIconNTServer, kTxtNTCppTitle,
                      kCtlNTCppTip),
      m_pConversation(pConversation), m_system(this, kCtlNTCppSystem), m_debug(this, kCtlNTCppDebug),
      m_adDebug(this, kCtlNTCppAdDebug), m_stopBuild(this, kCtlNTCppStopBuild), m_forceBuild(this, kCtlNTCppForceBuild),
      m_workspace(this, kCtlNTCppWorkspace), m_useLibs(this, kCtlNTCppUseLibs), m_libraries(this, kCtlNTCppLibraries),
      m_headers(this, kCtlNTCppHeaders)
{
}

// With a conversation the section comes from its remote info; without one it is the local
// platform's name followed by " build". A conversation lacking info would also end up in the local
// section, but Load and fSave return before calling this in that case.
std::string JnWinNTBldCDlg::sSection() const
{
    if (RyRemoteCfgInfo* pInfo = Config(m_pConversation)) return pInfo->sGetBuildSection().str();
    return std::string(RyResText(static_cast<int>(kTxtPlatformWINNT))) + " build";
}

void JnWinNTBldCDlg::Load()
{
    SetLoaded(1);
    // Browse serves just the two list fields, so it stays off until EditFocusChg sees one of them
    // take the focus.
    m_browse.Disable();
    RY_ASSERT(pkGetBuildOptions(), return);
    if (m_pConversation) {
        RyRemoteCfgInfo* pInfo = Config(m_pConversation);
        if (!pInfo) return;
        m_strSystem = pInfo->sGetSystemName();
    } else {
        GetLocalSystemName(m_strSystem);
    }
    m_system.SetText(m_strSystem.c_str());
    SetTip(0);
    WatchFocus({&m_debug, &m_adDebug, &m_stopBuild, &m_forceBuild, &m_workspace, &m_useLibs, &m_libraries, &m_headers,
                &m_browse});
    const std::string strSection = sSection();
    // Reads a key as a number, so "0", an empty value and text that is not a number all mean off.
    // A missing key takes the default, which is on for ForceBuild alone.
    auto flag = [&](const char* pszKey, const char* pszDefault) {
        return std::atoi(RyReadBuildKey(strSection.c_str(), pszKey, pszDefault).c_str()) != 0;
    };
    m_debug.SetChecked(flag("Debug", "0"));
    m_stopBuild.SetChecked(flag("StopBuild", "0"));
    m_forceBuild.SetChecked(flag("ForceBuild", "1"));
    m_adDebug.SetChecked(flag("AD Debug", "0"));
    Fill(m_workspace, RyReadBuildKey(strSection.c_str(), "Workspace Size", "20"), 10);
    m_useLibs.SetChecked(flag("Use Prebuilt libraries", "0"));
    // Follows the setting of the check box, whose state it reads. The lists are filled below even
    // while disabled, so their text is there when the box is switched on.
    EnableLists();
    Fill(m_libraries, RyReadBuildKey(strSection.c_str(), "Libraries", ""), kMaxList);
    Fill(m_headers, RyReadBuildKey(strSection.c_str(), "Header Dirs", ""), kMaxList);
}

void JnWinNTBldCDlg::EnableLists()
{
    for (SingleLineEdit* pEdit : {&m_libraries, &m_headers})
        if (m_useLibs.isChecked())
            pEdit->Enable();
        else
            pEdit->Disable();
}

// A non-positive workspace size is the one thing that refuses the page. The list checks come first
// and do not affect the result.
int JnWinNTBldCDlg::fValidate()
{
    CheckListEdit(m_libraries, kLibrariesLabel);
    CheckListEdit(m_headers, kHeadersLabel);
    // An empty field or plain words are read as 0 and are refused just like "0" or "-5".
    if (std::atoi(m_workspace.GetText().c_str()) <= 0) {
        ErrorLog(kMsgWin32WorkspaceZero);
        RyGetModalService()->Beep();
        m_workspace.SetFocus();
        return 0;
    }
    return 1;
}

int JnWinNTBldCDlg::fSave()
{
    // A page without a conversation is the local one and may be saved; a conversation without
    // remote info has no section to write to.
    if (m_pConversation && !Config(m_pConversation)) return 0;
    // The sheet saves every page it loaded: a refused workspace size keeps its page instead.
    if (std::atoi(m_workspace.GetText().c_str()) <= 0) return fValidate();
    const std::string strSection = sSection();
    auto check = [](const CheckBox& box) { return std::string(box.isChecked() ? "1" : "0"); };
    WriteKey(strSection, "Debug", check(m_debug));
    WriteKey(strSection, "StopBuild", check(m_stopBuild));
    WriteKey(strSection, "ForceBuild", check(m_forceBuild));
    WriteKey(strSection, "AD Debug", check(m_adDebug));
    WriteKey(strSection, "Use Prebuilt libraries", check(m_useLibs));
    WriteKey(strSection, "Workspace Size", Cut(m_workspace.GetText(), 10));
    // The lists are written only while they are in use. Switching them off leaves the stored lists
    // in the file, to be shown again at the next Load; edits made just before switching off are
    // not stored.
    if (m_useLibs.isChecked()) {
        WriteKey(strSection, "Libraries", Cut(m_libraries.GetText(), kMaxList));
        WriteKey(strSection, "Header Dirs", Cut(m_headers.GetText(), kMaxList));
    }
    return 1;
}

// Handles the control first, then marks the page as changed, whichever control was pressed and
// even if a choice was cancelled.
void JnWinNTBldCDlg::Pressed(int iControlId)
{
    if (iControlId == kCtlNTCppUseLibs)
        EnableLists();
    else if (iControlId == kCtlNTCppBrowse)
        Browse();
    SetNeedUpdate(1);
}

void JnWinNTBldCDlg::Browse()
{
    if (m_iLastFocus == kCtlNTCppLibraries) {
        // The page takes no input while the chooser is open. Enable must follow on every way out,
        // so a return added between the two calls would leave the page disabled.
        Disable();
        BrowseList(m_libraries, "*.lib", kLibraryFilter, kTxtWin32SelectLibrary);
        Enable();
        return;
    }
    if (m_iLastFocus != kCtlNTCppHeaders) return;
    const std::string strText = m_headers.GetText().str();
    int iStart = 0;
    int iEnd = 0;
    // Text and selection are taken together before the sheet is disabled, so the positions belong
    // to the text that is spliced below.
    m_headers.GetSelection(iStart, iEnd);
    pkGetSheet()->Disable();
    const std::string strChosen = SelectFolder(strText.c_str(), RyResText(kTxtWin32SelectHeaders)).str();
    pkGetSheet()->Enable();
    if (strChosen.empty()) return;
    std::string strNew;
    // A selected part is replaced, otherwise the folder is appended. In "a;b" with positions 2 to
    // 3 selected, choosing "c" gives "a;c"; without a selection it gives "a;b;c", and an empty
    // field becomes "c" with no semicolon. The upper bound keeps substr from throwing when the
    // selection reaches past the text.
    if (iEnd > iStart && static_cast<size_t>(iEnd) <= strText.size())
        strNew = strText.substr(0, static_cast<size_t>(iStart)) + strChosen + strText.substr(static_cast<size_t>(iEnd));
    else
        strNew = strText.empty() ? strChosen : strText + ";" + strChosen;
    m_headers.SetText(strNew.c_str());
    m_headers.SetFocus();
    // An empty selection at the end of the text puts the caret behind the list.
    const int iCaret = static_cast<int>(strNew.size());
    m_headers.SetSelection(iCaret, iCaret);
    if (strChosen != strText) m_headers.SetModified(1);
}

void JnWinNTBldCDlg::EditFocusChg(int iControlId, int fGained)
{
    static const Tip tips[] = {{kCtlNTCppStopBuild, kTxtNTCppTipStopBuild},
                               {kCtlNTCppForceBuild, kTxtNTCppTipForceBuild},
                               {kCtlNTCppWorkspace, kTxtNTCppTipWorkspace}};
    if (fGained) {
        m_iLastFocus = iControlId;
        SetTip(uTipOf(tips, std::size(tips), iControlId));
        // Browse is left as it is when it takes the focus itself, since disabling it at that
        // moment would make it impossible to press.
        if (iControlId == kCtlNTCppLibraries || iControlId == kCtlNTCppHeaders)
            m_browse.Enable();
        else if (iControlId != kCtlNTCppBrowse)
            m_browse.Disable();
        if (iControlId == kCtlNTCppUseLibs) SetNeedUpdate(1);
        return;
    }
    SetTip(0);
    const QWidget* pNext = QApplication::focusWidget();
    // Browse stays enabled while the focus moves between the two lists and the button. If no
    // widget of the application has the focus, pNext is null and the button is disabled.
    if (pNext && (pNext == m_libraries.Handle() || pNext == m_headers.Handle() || pNext == m_browse.Handle())) return;
    m_browse.Disable();
}
