/*
 * Runs the property pages where a user edits custom build text for Win32 objects, one page class
 * per kind of object and one shared base that does the work. Text travels from the build file
 * through Stored() into four edits, and back through fSave() when the set button is pressed. The
 * page shows one configuration at a time, held in m_iConfig, which picks the keys for both reading
 * and writing. Edits and list selections lead to a fresh comparison with the file, which decides
 * whether the set button is enabled.
 */
#include "program/genui/bldprops/jnusrwin32.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryprofile.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/make.h"
#include "resources/ids/ui/bldopts.h"
#include "resources/ids/ui/largeprop.h"
#include "winbase/error/errreport.h"

#include <cctype>
#include <iterator>
#include <string>

namespace {
constexpr int kMaxText = 1024;
// Stands for a line break inside a stored value, since a profile entry holds one line: "a", break,
// "b" is kept as "a<<;>>b".
constexpr const char* kBreak = "<<;>>";
// Indexed by field, in the same order as the columns of kUses. The trailing space joins the
// configuration word, giving keys such as "Usr Comp Opt Debug".
constexpr const char* kKeyStems[JnUsrWin32CV::kFields] = {"Usr Comp Opt ", "Usr Link Opt ", "Usr Pre Bld Cmd ",
                                                          "Usr Post Bld Cmd "};
// Indexed by m_iConfig. These fixed words go into the keys; the resource texts in m_astrConfigs
// serve only for display and selection.
constexpr const char* kConfigWords[2] = {"Debug", "Release"};
// Compiler, linker, pre-link, post-build, by kind.
constexpr int kUses[JnUsrWin32CV::kKinds][JnUsrWin32CV::kFields] = {
    {1, 0, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 1, 1}, {0, 1, 1, 1}, {0, 0, 0, 1}, {0, 1, 0, 1},
};

// What the items of the edits' File and Directory menus insert at the caret.
constexpr StrctCmdInsrt kInserts[] = {
    {kCmdUsrBldTargetPath, "$(TargetPath)"},  {kCmdUsrBldTargetName, "$(TargetName)"},
    {kCmdUsrBldInputPath, "$(InputPath)"},    {kCmdUsrBldInputName, "$(InputName)"},
    {kCmdUsrBldWorkspaceName, "$(WkspName)"}, {kCmdUsrBldIntDir, "$(IntDir)"},
    {kCmdUsrBldOutDir, "$(OutDir)"},          {kCmdUsrBldTargetDir, "$(TargetDir)"},
    {kCmdUsrBldInputDir, "$(InputDir)"},      {kCmdUsrBldProjDir, "$(ProjDir)"},
    {kCmdUsrBldWorkspaceDir, "$(WkspDir)"},   {kCmdUsrBldMsDevDir, "$(MSDEVDIR)"},
};

// The search resumes after the inserted text, so a replacement that contains strFrom is not
// replaced again. strFrom must not be empty, as an empty text matches at every position.
std::string Replaced(std::string str, const std::string& strFrom, const std::string& strTo)
{
    for (size_t i = str.find(strFrom); i != std::string::npos; i = str.find(strFrom, i + strTo.size()))
        str.replace(i, strFrom.size(), strTo);
    return str;
}

std::string BuildFile()
{
    char szFile[RY_MAX_PATH];
    return pszGetBuildFilePath(szFile);
}

std::string Trimmed(const std::string& str)
{
    const size_t iStart = str.find_first_not_of(" \t");
    // Text of blanks alone has no start position, and substr() would throw on npos.
    if (iStart == std::string::npos) return "";
    return str.substr(iStart, str.find_last_not_of(" \t") - iStart + 1);
}

std::string Res(unsigned uId) { return RyResText(static_cast<int>(uId)); }
} // namespace

// m_iKind must be set before InitPage() runs, because loading the edits uses it for both the
// section name and the choice of fields.
JnUsrWin32CV::JnUsrWin32CV(int iKind, JnWinBldOptsDialog* pSheet, unsigned uName, unsigned uListText, int iIcon,
                           unsigned uTitle)
    : JnWinPropertyPage(pSheet, kDlgUsrBuild, Res(uName).c_str(), Res(uListText).c_str(), iIcon, uTitle),
      m_iKind(iKind), m_config(this, kCtlUsrBldConfig), m_menu(kMenuUsrBldEdit), m_compiler(this, kCtlUsrBldCompiler),
      m_linker(this, kCtlUsrBldLinker), m_preLink(this, kCtlUsrBldPreLink), m_postBuild(this, kCtlUsrBldPostBuild),
      m_set(this, kCtlUsrBldSet)
{
    InitPage();
}

void JnUsrWin32CV::InitPage()
{
    SetLoaded(1);
    m_iConfig = 1;
    // The order must follow the kind values, since Section() picks its text by m_iKind. These
    // texts become part of the section names, so changing one in the resources leaves settings
    // stored under the old name unread.
    const unsigned auKinds[kKinds] = {kTxtCustBldWinCInternal,  kTxtCustBldWinCExternal, kTxtCustBldWinNTInternal,
                                      kTxtCustBldWinNTExternal, kTxtCustBldPanel,        kTxtCustBldTopic,
                                      kTxtCustBldExecutable};
    for (int i = 0; i < kKinds; ++i) m_astrKinds[i] = Res(auKinds[i]);
    m_astrConfigs[0] = Res(kTxtUsrBldDebug);
    m_astrConfigs[1] = Res(kTxtUsrBldRelease);
    m_config.Clear();
    m_config.AddString(m_astrConfigs[0].c_str());
    m_config.AddString(m_astrConfigs[1].c_str());
    int nInserts = 0;
    // The table has static storage, so the pointer handed to the edits stays valid after this
    // method returns.
    const StrctCmdInsrt* pInserts = pkInsertTable(nInserts);
    MEdit::EditCommands commands;
    commands.iUndo = kCmdEditUndo;
    commands.iCut = kCmdEditCut;
    commands.iCopy = kCmdEditCopy;
    commands.iPaste = kCmdEditPaste;
    commands.iDelete = kCmdEditDelete;
    commands.iSelectAll = kCmdEditSelectAll;
    for (int iField = 0; iField < kFields; ++iField) {
        rkGetEdit(iField).SetContextMenu(m_menu.GetSubMenu(0));
        rkGetEdit(iField).SetEditCommands(commands);
        rkGetEdit(iField).SetStrctCmdInsrt(pInserts, nInserts);
    }
    // Selecting Release comes before the load, because LoadConfigOptions() takes the configuration
    // from the list's selection.
    m_config.ChangeCurrentIndex(m_config.FindStringExact(m_astrConfigs[m_iConfig].c_str()));
    LoadConfigOptions();
    UpdateSetButton();
    m_config.Show();
}

int JnUsrWin32CV::fUses(int iKind, int iField)
{
    // An index outside the table answers 0, so a caller need not check the range first.
    return iKind >= 0 && iKind < kKinds && iField >= 0 && iField < kFields ? kUses[iKind][iField] : 0;
}

std::string JnUsrWin32CV::Section() const { return "32-bit Cust Bld " + m_astrKinds[m_iKind]; }

const StrctCmdInsrt* JnUsrWin32CV::pkInsertTable(int& nEntries)
{
    nEntries = static_cast<int>(std::size(kInserts));
    return kInserts;
}

MEdit& JnUsrWin32CV::rkGetEdit(int iField)
{
    switch (iField) {
    case kCompiler: return m_compiler;
    case kLinker: return m_linker;
    case kPreLink: return m_preLink;
    // Any index other than the three above gives the post-build edit.
    default: return m_postBuild;
    }
}

Control& JnUsrWin32CV::Edit(int iField) { return rkGetEdit(iField); }

// Gives an empty text when there is no build file or no such key. Pre-link and post-build commands
// get their line breaks back, so the result can be compared directly with an edit's text.
std::string JnUsrWin32CV::Stored(int iField, int iConfig) const
{
    const std::string strFile = BuildFile();
    if (strFile.empty()) return "";
    char szValue[kMaxText];
    const std::string strKey = std::string(kKeyStems[iField]) + kConfigWords[iConfig];
    RyGetProfileString(strFile.c_str(), Section().c_str(), strKey.c_str(), "", szValue, kMaxText);
    const std::string str = szValue;
    return iField == kPreLink || iField == kPostBuild ? Replaced(str, kBreak, "\r\n") : str;
}

void JnUsrWin32CV::LoadConfigOptions()
{
    m_compiler.SetTextLimit(kMaxText);
    m_linker.SetTextLimit(kMaxText);
    m_preLink.SetTextLimit(kMaxText);
    m_postBuild.SetTextLimit(kMaxText);
    // The list is sorted: its entries are found by text.
    const int iIndex = m_config.GetCurrentIndex();
    const std::string strShown = iIndex >= 0 ? m_config.GetString(iIndex).str() : "";
    // Anything but the Debug text, including no selection at all, counts as Release.
    m_iConfig = strShown == m_astrConfigs[0] ? 0 : 1;
    for (int iField = 0; iField < kFields; ++iField) {
        if (fUses(m_iKind, iField)) {
            Edit(iField).SetText(Stored(iField, m_iConfig).c_str());
            Edit(iField).Enable();
        } else {
            Edit(iField).Disable();
        }
    }
    // The edits have just been filled from the file, so nothing is left to store.
    m_set.Disable();
}

// Compares with the file itself instead of keeping a changed flag, so typing a change and then
// undoing it disables the button again. Fields the kind does not use are left out.
void JnUsrWin32CV::UpdateSetButton()
{
    int fDiffers = 0;
    for (int iField = 0; iField < kFields; ++iField)
        if (fUses(m_iKind, iField) && Edit(iField).GetText().str() != Stored(iField, m_iConfig)) fDiffers = 1;
    if (fDiffers)
        m_set.Enable();
    else
        m_set.Disable();
}

void JnUsrWin32CV::EditChange(ControlEvt& evt)
{
    JnWinPropertyPage::EditChange(evt);
    UpdateSetButton();
}

void JnUsrWin32CV::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlUsrBldConfig) {
        const int iIndex = m_config.GetCurrentIndex();
        const std::string strShown = iIndex >= 0 ? m_config.GetString(iIndex).str() : "";
        // A selection matching neither name puts the list back on the current configuration. A
        // different one loads its texts over those in the edits, while choosing the current one
        // again loads nothing and keeps unsaved typing.
        if (strShown != m_astrConfigs[0] && strShown != m_astrConfigs[1])
            m_config.ChangeCurrentIndex(m_config.FindStringExact(m_astrConfigs[m_iConfig].c_str()));
        else if (strShown != m_astrConfigs[m_iConfig])
            LoadConfigOptions();
    }
    UpdateSetButton();
}

void JnUsrWin32CV::Pressed(int iControlId)
{
    if (iControlId == kCtlUsrBldSet) fSave();
}

// Only logs warnings; the answer is 1 whatever it finds. pszConfig must be in upper case, because
// it is compared with "RELEASE".
int JnUsrWin32CV::fCheckCompilerOptions(const std::string& strOptions, const char* pszConfig)
{
    if (strOptions.empty()) return 1;
    const std::string strConfig = pszConfig;
    const std::string strSubject = strConfig + " compiler options";
    // Upper case makes the tests ignore case, so "/Zi" and "/ZI" both match "ZI".
    const std::string strText = RyStrUpper(strOptions);
    size_t iSlash = strText.find('/');
    while (iSlash != std::string::npos) {
        const size_t iNext = strText.find('/', iSlash + 1);
        // A piece runs from one slash to the next, or to the end of the text: "/GX /Ob2" gives
        // "GX" and "OB2".
        const std::string strPiece =
            Trimmed(strText.substr(iSlash + 1, iNext == std::string::npos ? std::string::npos : iNext - iSlash - 1));
        const std::string strSwitch = "/" + strPiece;
        auto fnWarn = [&](const char* pszConflict) {
            ErrorLog(kMsgUsrBldConflict, strSubject.c_str(), strSwitch.c_str(), pszConflict,
                     m_astrKinds[m_iKind].c_str());
        };
        // The character after a two-letter switch, or a null when there is none. For RELEASE, "GX"
        // has a null here and "OB2" has '2', so both are warned about, while "GX-" and "OB0" pass.
        const char cThird = strPiece.size() > 2 ? strPiece[2] : '\0';
        if (strPiece.rfind("GX", 0) == 0 && cThird != '-') fnWarn("/GX-");
        if (strPiece.rfind("OB", 0) == 0 && strConfig == "RELEASE" && cThird != '0') fnWarn("/Ob0");
        if (strPiece.rfind("ZI", 0) == 0 && strConfig == "RELEASE") fnWarn("/D \"NDEBUG\"");
        iSlash = iNext;
    }
    return 1;
}

// Stores the shown configuration only. Without a build file nothing is written, but the option
// checks still run.
int JnUsrWin32CV::fSave()
{
    const std::string strFile = BuildFile();
    const char* pszWord = kConfigWords[m_iConfig];
    auto fnWrite = [&](int iField, const std::string& strValue) {
        if (strFile.empty()) return;
        const std::string strKey = std::string(kKeyStems[iField]) + pszWord;
        fWriteBuildFileString(Section().c_str(), strKey.c_str(), strValue.c_str(), strFile.c_str());
    };
    if (fUses(m_iKind, kCompiler)) {
        const std::string strOptions = m_compiler.GetText().str();
        // The result is not used: options that draw a warning are stored all the same.
        fCheckCompilerOptions(strOptions, m_iConfig == 0 ? "DEBUG" : "RELEASE");
        fnWrite(kCompiler, strOptions);
    }
    if (fUses(m_iKind, kLinker)) fnWrite(kLinker, m_linker.GetText().str());
    const std::string strPost = Replaced(m_postBuild.GetText().str(), "\r\n", kBreak);
    // Needs no fUses() test, since every row of kUses has post-build set.
    fnWrite(kPostBuild, strPost);
    // Stays empty for a kind without a pre-link step, and is then checked as empty text below.
    std::string strPre;
    if (fUses(m_iKind, kPreLink)) {
        strPre = Replaced(m_preLink.GetText().str(), "\r\n", kBreak);
        fnWrite(kPreLink, strPre);
    }
    fCheckOptions(m_linker.GetText().str());
    fCheckOptions(strPost);
    fCheckOptions(strPre);
    m_set.Disable();
    return 1;
}

// This and the following constructors differ only in the constants they pass. The kind selects the
// row of kUses and the section in the build file; the other values are the page's name, list text,
// icon and title.
JnUsrWin32CVWinCInt::JnUsrWin32CVWinCInt(JnWinBldOptsDialog* pSheet)
    : JnUsrWin32CV(kWinCInt, pSheet, kTxtCustBldWinCInternal, kTxtUsrBldListWinCInt, kIconUsrBldWinCInt,
                   kTxtUsrBldTitleWinCInt)
{
}
JnUsrWin32CVWinCExt::JnUsrWin32CVWinCExt(JnWinBldOptsDialog* pSheet)
    : JnUsrWin32CV(kWinCExt, pSheet, kTxtCustBldWinCExternal, kTxtUsrBldListWinCExt, kIconUsrBldWinCExt,
                   kTxtUsrBldTitleWinCExt)
{
}
JnUsrWin32CVNTInt::JnUsrWin32CVNTInt(JnWinBldOptsDialog* pSheet)
    : JnUsrWin32CV(kNTInt, pSheet, kTxtCustBldWinNTInternal, kTxtUsrBldListNTInt, kIconUsrBldNTInt,
                   kTxtUsrBldTitleNTInt)
{
}
JnUsrWin32CVNTExt::JnUsrWin32CVNTExt(JnWinBldOptsDialog* pSheet)
    : JnUsrWin32CV(kNTExt, pSheet, kTxtCustBldWinNTExternal, kTxtUsrBldListNTExt, kIconUsrBldNTExt,
                   kTxtUsrBldTitleNTExt)
{
}
JnUsrWin32CVPnl::JnUsrWin32CVPnl(JnWinBldOptsDialog* pSheet)
    : JnUsrWin32CV(kPanel, pSheet, kTxtCustBldPanel, kTxtUsrBldListPanel, kIconUsrBldPanel, kTxtUsrBldTitlePanel)
{
}
JnUsrWin32CVTpc::JnUsrWin32CVTpc(JnWinBldOptsDialog* pSheet)
    : JnUsrWin32CV(kTopic, pSheet, kTxtCustBldTopic, kTxtUsrBldListTopic, kIconUsrBldTopic, kTxtUsrBldTitleTopic)
{
}
JnUsrWin32CVExe::JnUsrWin32CVExe(JnWinBldOptsDialog* pSheet)
    : JnUsrWin32CV(kExe, pSheet, kTxtCustBldExecutable, kTxtUsrBldListExe, kIconUsrBldExe, kTxtUsrBldTitleExe)
{
}
