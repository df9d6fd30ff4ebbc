/*
 * Edits the 32-bit C++ options of the build file: the build type, some switches, the build window
 * and one user library entry. Load reads the build file into the controls, and LoadLibraries fills
 * m_libList. Saving takes two steps: fValidate copies the two list edits into the entry of
 * m_libList, and fSave writes the lists from that entry, not from the edits, so it has to run
 * after fValidate. The focus watch keeps m_iLastFocus current, which tells Browse which list edit
 * to fill.
 */
#include "program/genui/bldprops/jnwinbldwin32.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwinfocuswatch.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryspecialfolder.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QObject>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

namespace {
constexpr const char* kOptions = "32-bit Options";
constexpr const char* kUsage = "32-bit C++LibsUsage";
constexpr const char* kLibsList = "32-bit C++Libs";
constexpr const char* kUserLib = "USERLIB32";
constexpr const char* kUserLibDesc = "User Library description";
constexpr const char* kLibrariesLabel = "32-bit C++ Build/Pre-built Libraries";
constexpr const char* kHeadersLabel = "32-bit C++ Build/Pre-built Header Directories";
constexpr const char* kLibraryFilter = "Libraries (*.LIB)|*.lib|All Files (*.*)|*.*|";
constexpr int kValueLen = 1024;
constexpr size_t kMaxList = 1024;
// CheckList applies two limits in turn: a cut to 2560 characters without a message, then one to
// 1024 with a message. A list of 1500 characters is reported and shortened to its first 1024; the
// message quotes the first 100.
constexpr size_t kMaxEdit = 2560;
constexpr size_t kMaxWorkspace = 259;
constexpr size_t kShownPrefix = 100;
constexpr unsigned kWindowStates = 4;
// An index into the combo box as Load fills it: hidden 0, maximized 1, minimized 2, normal 3. The
// default is thus minimized.
constexpr int kDefaultWindowState = 2;

void Idle()
{
    if (auto* pFrame = pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr) pFrame->OnIdle();
}

std::string BuildFile()
{
    char szFile[RY_MAX_PATH];
    return pszGetBuildFilePath(szFile);
}

void WriteKey(const char* pszSection, const char* pszKey, const std::string& strValue)
{
    const std::string strFile = BuildFile();
    if (!strFile.empty()) fWriteBuildFileString(pszSection, pszKey, strValue.c_str(), strFile.c_str());
}

void WriteCheck(const char* pszSection, const char* pszKey, const CheckBox& box)
{
    WriteKey(pszSection, pszKey, box.isChecked() ? "1" : "0");
}

// The stored value is read as a number: a missing key or text without a leading number clears the
// box, a number other than 0 checks it. WriteCheck puts it back as "1" or "0".
void LoadCheck(CheckBox& box, const char* pszSection, const char* pszKey)
{
    box.SetChecked(std::atoi(pszGetBuildOption(pszSection, pszKey, "0").c_str()) != 0);
}

// A missing key, a key stored empty and a missing build file all give "", and LoadLibraries treats
// them alike.
std::string UserLibKey(const char* pszKey)
{
    const std::string strFile = BuildFile();
    if (strFile.empty()) return "";
    char szValue[kValueLen];
    RyGetProfileString(strFile.c_str(), kUserLib, pszKey, "", szValue, kValueLen);
    return szValue;
}

std::string Cut(std::string str, size_t iMax)
{
    if (str.size() > iMax) str.resize(iMax);
    return str;
}

int fIsDirectory(const std::string& str)
{
    // The error_code form answers false for a path it cannot query, where the other form would
    // throw.
    std::error_code error;
    return !str.empty() && std::filesystem::is_directory(std::filesystem::path(str), error);
}

// A list edit's text cut to the list's limit with E-BLD-1932, then its entries checked.
void CheckList(SingleLineEdit& edit, const char* pszLabel)
{
    std::string strText = Cut(edit.GetText().str(), kMaxEdit);
    if (strText.size() > kMaxList) {
        strText.resize(kMaxList);
        ErrorLog(kMsgBldPathTooLong, pszLabel, strText.substr(0, kShownPrefix).c_str(), static_cast<int>(kMaxList));
        RyGetModalService()->Beep();
        Idle();
    }
    edit.SetText(strText.c_str());
    if (!fCheckPathList(strText.c_str(), pszLabel)) Idle();
}

} // namespace

JnWinBldWin32CV::JnWinBldWin32CV(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldWin32, RyResText(kTxtWin32PageName), RyResText(kTxtWin32ListText), kIconBldWin32,
                        kTxtWin32Title),
      m_release(this, kCtlWin32Release), m_releasePdb(this, kCtlWin32ReleasePdb), m_debug(this, kCtlWin32Debug),
      m_stopBuild(this, kCtlWin32StopBuild), m_adDebug(this, kCtlWin32AdDebug), m_forceBuild(this, kCtlWin32ForceBuild),
      m_window(this, kCtlWin32Window), m_workspace(this, kCtlWin32Workspace), m_useLibs(this, kCtlWin32UseLibs),
      m_libraries(this, kCtlWin32Libraries), m_headers(this, kCtlWin32Headers), m_customize(this, kCtlWin32Customize),
      m_browse(this, kCtlWin32Browse)
{
    // Browse is not among the watched controls: a click on it moves the focus there, and
    // m_iLastFocus must go on naming the list edit left behind.
    m_pFocusWatch = pkWatchFocus({&m_release, &m_releasePdb, &m_debug, &m_stopBuild, &m_adDebug, &m_forceBuild,
                                  &m_window, &m_workspace, &m_useLibs, &m_libraries, &m_headers, &m_customize},
                                 [this](int iId, int fGained) { EditFocusChg(iId, fGained); });
}

JnWinBldWin32CV::~JnWinBldWin32CV()
{
    // The handler captures this page and touches its controls, so the watch ends before they go.
    m_pFocusWatch.reset();
    FreeLibraries();
}

void JnWinBldWin32CV::Load()
{
    m_browse.Disable();
    SetLoaded(1);
    // Three radio buttons share one value: "1" is debug, "2" release with a PDB, and anything
    // else, a missing key included, plain release. Exactly one button ends up checked, and fSave
    // writes the same numbers.
    const std::string strDebug = pszGetBuildOption(kOptions, "Debug", "0").str();
    m_debug.SetChecked(strDebug == "1");
    m_releasePdb.SetChecked(strDebug == "2");
    m_release.SetChecked(strDebug != "1" && strDebug != "2");
    LoadCheck(m_stopBuild, kOptions, "StopBuild");
    LoadCheck(m_forceBuild, kOptions, "ForceBuild");
    LoadCheck(m_adDebug, "AD debug", "32-bit Debug");
    // Cleared first so that a second Load does not double the entries. The position of a string in
    // this list is the number stored for it.
    m_window.Clear();
    for (unsigned uId : {kTxtWin32Hidden, kTxtWin32Maximized, kTxtWin32Minimized, kTxtWin32Normal})
        m_window.AddString(RyResText(static_cast<int>(uId)));
    // The cast to unsigned lets one comparison catch both ends: "3" selects index 3, "7" falls
    // back to 2, and "-1" turns into a huge unsigned number and falls back to 2 as well.
    const auto uState = static_cast<unsigned>(std::atoi(pszGetBuildOption(kOptions, "Dev Studio Window", "2").c_str()));
    m_window.ChangeCurrentIndex(uState < kWindowStates ? static_cast<int>(uState) : kDefaultWindowState);
    m_workspace.SetText(pszGetBuildOption(kOptions, "Workspace Size", "20").c_str());
    LoadCheck(m_useLibs, kUsage, "Use");
    EnableLists();
    LoadLibraries();
}

// Only the usability of the edits changes. Their text stays, and fValidate and fSave go on storing
// it while the box is unchecked.
void JnWinBldWin32CV::EnableLists()
{
    if (m_useLibs.isChecked()) {
        m_libraries.Enable();
        m_headers.Enable();
    } else {
        m_libraries.Disable();
        m_headers.Disable();
    }
}

void JnWinBldWin32CV::LoadLibraries()
{
    FreeLibraries();
    if (UserLibKey("Library").empty()) {
        // Only the keys that are empty take the default entry: a header list stays.
        if (pszGetBuildOption(kLibsList, kUserLib, "").IsEmpty()) WriteKey(kLibsList, kUserLib, kUserLibDesc);
        if (UserLibKey("Desc").empty()) WriteKey(kUserLib, "Desc", kUserLibDesc);
        WriteKey(kUserLib, "Library", "");
        if (UserLibKey("Header").empty()) WriteKey(kUserLib, "Header", "");
    }
    // One section is read, so m_libList holds one entry at most and fValidate can work on front()
    // alone. The edits are filled before the entry is moved into the list, as pLibrary is null
    // after that.
    auto pLibrary = std::make_unique<JnUserLibrary>();
    pLibrary->strName = kUserLib;
    pLibrary->strDesc = UserLibKey("Desc");
    pLibrary->strLibraries = UserLibKey("Library");
    pLibrary->strHeaders = UserLibKey("Header");
    m_libraries.SetText(pLibrary->strLibraries.c_str());
    m_headers.SetText(pLibrary->strHeaders.c_str());
    // A description or libraries keep the entry; headers alone do not. With no build file the keys
    // read as "", the list stays empty and fSave has no library to write.
    if (!pLibrary->strDesc.empty() || !pLibrary->strLibraries.empty()) m_libList.push_back(std::move(pLibrary));
}

void JnWinBldWin32CV::StoreLibraryEdits(JnUserLibrary& library)
{
    library.strLibraries = Cut(m_libraries.GetText().str(), kMaxEdit);
    library.strHeaders = Cut(m_headers.GetText().str(), kMaxEdit);
    SetNeedUpdate(1);
}

// The list checks warn and shorten but do not refuse; the workspace test is the one refusal, and
// it compares text, not a number. The entry already has the new lists by then, but they reach the
// build file only in fSave.
int JnWinBldWin32CV::fValidate()
{
    CheckList(m_libraries, kLibrariesLabel);
    CheckList(m_headers, kHeadersLabel);
    if (!m_libList.empty()) StoreLibraryEdits(*m_libList.front());
    if (m_workspace.GetText().str() == "0") {
        ErrorLog(kMsgWin32WorkspaceZero);
        RyGetModalService()->Beep();
        m_workspace.SetFocus();
        return 0;
    }
    return 1;
}

int JnWinBldWin32CV::fSave()
{
    WriteKey(kOptions, "Debug", m_debug.isChecked() ? "1" : m_releasePdb.isChecked() ? "2" : "0");
    WriteCheck(kOptions, "StopBuild", m_stopBuild);
    WriteCheck(kOptions, "ForceBuild", m_forceBuild);
    // A negative index, meaning no selection, is stored as 2, so Load finds a valid state.
    WriteKey(kOptions, "Dev Studio Window",
             std::to_string(m_window.GetCurrentIndex() < 0 ? kDefaultWindowState : m_window.GetCurrentIndex()));
    WriteKey(kOptions, "Workspace Size", Cut(m_workspace.GetText().str(), kMaxWorkspace));
    WriteCheck(kUsage, "Use", m_useLibs);
    for (const auto& pLibrary : m_libList) {
        WriteKey(pLibrary->strName.c_str(), "Desc", pLibrary->strDesc);
        WriteKey(pLibrary->strName.c_str(), "Library", pLibrary->strLibraries);
        WriteKey(pLibrary->strName.c_str(), "Header", pLibrary->strHeaders);
    }
    WriteCheck("AD debug", "32-bit Debug", m_adDebug);
    return 1;
}

void JnWinBldWin32CV::Pressed(int iControlId)
{
    if (iControlId == kCtlWin32UseLibs)
        EnableLists();
    else if (iControlId == kCtlWin32Customize)
        OpenUserBuildSettings();
    else if (iControlId == kCtlWin32Browse)
        Browse();
    SetNeedUpdate(1);
}

void JnWinBldWin32CV::OpenUserBuildSettings()
{
    // The constructor runs the sheet modally, so this declaration is the whole call, and the sheet
    // is gone when the method returns.
    JnWinBldOptsDialog sheet(this, nullptr, JnWinBldOptsDialog::kLocalUser);
}

void JnWinBldWin32CV::EditFocusChg(int iControlId, int fGained)
{
    // Noted on a loss too: going from the libraries to Browse reports only the loss, with the id
    // of the libraries, and that is the id Browse needs.
    m_iLastFocus = iControlId;
    if (fGained) {
        if (iControlId == kCtlWin32Libraries || iControlId == kCtlWin32Headers)
            m_browse.Enable();
        else
            m_browse.Disable();
        return;
    }
    const QWidget* pNext = QApplication::focusWidget();
    // Qt has already moved focusWidget() to the next widget when it sends the loss. Disabling
    // Browse while the focus is going to it would swallow the click that took the focus.
    if (pNext && (pNext == m_libraries.Handle() || pNext == m_headers.Handle() || pNext == m_browse.Handle())) return;
    m_browse.Disable();
}

std::string JnWinBldWin32CV::sGetDefaultLibraryFolder()
{
    std::string strDocs;
    if (!RyGetSpecialFolder(CSIDL_COMMON_DOCUMENTS, strDocs) || strDocs.empty()) return "";
    return strDocs + "/QZ/Tarn/" + RyGetProductVersionFolder() + "/lib";
}

std::string JnWinBldWin32CV::sGetDefaultHeaderFolder()
{
    std::string strPrograms;
    if (!RyGetSpecialFolder(CSIDL_PROGRAM_FILES, strPrograms) || strPrograms.empty()) return "";
    return strPrograms + "/QZ/Tarn/" + RyGetProductVersionFolder() + "/Include";
}

void JnWinBldWin32CV::Browse()
{
    SingleLineEdit* pEdit = m_iLastFocus == kCtlWin32Libraries ? &m_libraries
                            : m_iLastFocus == kCtlWin32Headers ? &m_headers
                                                               : nullptr;
    if (!pEdit) return;
    const std::string strText = pEdit->GetText().str();
    int iStart = 0;
    int iEnd = 0;
    pEdit->GetSelection(iStart, iEnd);
    std::string strStart;
    std::string strChosen;
    if (pEdit == &m_libraries) {
        // The start is the entry after the last ";": "a.lib;C:\libs" gives "C:\libs". With the ";"
        // first or last the whole text is taken, and if that is no folder, the default folder
        // replaces it where one is known.
        const size_t iSemi = strText.rfind(';');
        strStart = iSemi != std::string::npos && iSemi != 0 && iSemi + 1 != strText.size() ? strText.substr(iSemi + 1)
                                                                                           : strText;
        if (strStart.empty()) strStart = "*.lib";
        if (!fIsDirectory(strStart)) {
            const std::string strDefault = sGetDefaultLibraryFolder();
            if (!strDefault.empty()) strStart = strDefault;
        }
        Disable();
        strChosen = BrowseForFile(kLibraryFilter, strStart.c_str(), RyResText(kTxtWin32SelectLibrary)).str();
        Enable();
    } else {
        strStart = strText;
        if (!fIsDirectory(strStart)) strStart = sGetDefaultHeaderFolder();
        pkGetSheet()->Disable();
        strChosen = SelectFolder(strStart.c_str(), RyResText(kTxtWin32SelectHeaders)).str();
        pkGetSheet()->Enable();
    }
    if (strChosen.empty()) return;
    std::string strNew;
    int iCaret = 0;
    // A selection is replaced; otherwise the choice is appended behind a ";". In "a.lib;b.lib"
    // with 6 to 11 selected, choosing "c.lib" gives "a.lib;c.lib" and the caret at 6 + 5 = 11. The
    // size test keeps substr from throwing on an end beyond the text.
    if (iEnd > iStart && static_cast<size_t>(iEnd) <= strText.size()) {
        strNew = strText.substr(0, static_cast<size_t>(iStart)) + strChosen + strText.substr(static_cast<size_t>(iEnd));
        iCaret = iStart + static_cast<int>(strChosen.size());
    } else {
        strNew = strText.empty() ? strChosen : strText + ";" + strChosen;
        iCaret = static_cast<int>(strNew.size());
    }
    pEdit->SetText(strNew.c_str());
    pEdit->SetFocus();
    pEdit->SetSelection(iCaret, iCaret);
    if (strChosen != strStart) pEdit->SetModified(1);
}
