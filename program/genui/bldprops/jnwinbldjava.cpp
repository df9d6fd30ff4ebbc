/*
 * Loads, checks and saves the Java and C# sections of the build file; edits live only in the
 * controls until fSave writes them key by key. Load fills the controls from the stored options,
 * with fallbacks from the environment, the registry and the local model's name. A focus watch set
 * up by each constructor drives EditFocusChg, which records the control in m_iLastFocus and
 * switches the tip and the Browse button. Pressed relies on that record, since pressing Browse can
 * take the focus from the field it fills. Validation reports and shortens text but lets the page
 * through, so saving cuts the text again.
 */
#include "program/genui/bldprops/jnwinbldjava.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/genui/bldprops/jnwinfocuswatch.h"
#include "program/gen/base/genbuildopts.h"
#include "program/gen/base/gensub.h"
#include "program/gen/base/jngenlang.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryjdkkeys.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"

#include <QApplication>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// The sections of the Java and C# build options, as the languages' descriptors name them.
std::string JavaSection() { return sGenBuildSection(kGenGroupJava); }
std::string CSharpSection() { return sGenBuildSection(kGenGroupCSharp); }
constexpr const char* kJdkKey = "SOFTWARE\\JavaSoft\\Java Development Kit";
// Validation cuts the path fields to this length; the other kMax limits are applied without a
// message when the options are saved or a default is built.
constexpr size_t kMaxList = 1024;
constexpr size_t kShownPrefix = 100;
constexpr size_t kMaxPath = 259;
constexpr size_t kMaxJavaList = 2559;
constexpr size_t kMaxReferences = 2047;
constexpr size_t kMaxCSharpName = 32;
constexpr int kRegistryBuffer = 2048;
// The encodings offered, in list order. A stored encoding that is not among them is still kept,
// because Load inserts it at the top.
constexpr const char* kEncodings[] = {
    "Default",   "ASCII",     "Cp1252",          "ISO8859_1", "UTF8",   "Big5",   "Cp1250", "Cp1251", "Cp1253",
    "Cp1254",    "Cp1255",    "Cp1256",          "Cp1257",    "EUC_CN", "EUC_JP", "EUC_KR", "EUC_TW", "GBK",
    "ISO8859_2", "ISO8859_7", "ISO8859_15_FDIS", "ISO2022JP", "MS874",  "MS932",  "MS949",  "MS950",  "SJIS",
};

// Gives the main frame an idle turn after a check has reported something. Without an application
// object, or when its main frame is not a JnWinMDIBase, nothing happens.
void Idle()
{
    if (auto* pFrame = pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr) pFrame->OnIdle();
}

// Writes one key to the build file. An empty build file path skips the write silently, and the
// result of the write is not passed on, so callers cannot tell whether the value was stored.
void WriteKey(const char* pszSection, const char* pszKey, const std::string& strValue)
{
    char szFile[RY_MAX_PATH];
    if (*pszGetBuildFilePath(szFile)) fWriteBuildFileString(pszSection, pszKey, strValue.c_str(), szFile);
}

// Takes its text by value, so the caller's string stays whole; text of exactly iMax characters is
// not changed.
std::string Cut(std::string str, size_t iMax)
{
    if (str.size() > iMax) str.resize(iMax);
    return str;
}

// Falls back to an empty string when there is no local model or it has no name, so the pages can
// also be built without a model.
std::string ModelName()
{
    JnLocalMdl* pModel = JnAppLocalMdl();
    return pModel && pModel->ModelName() ? pModel->ModelName() : "";
}

// Makes the default library name from the model name: "My Model" becomes "My_Model". Only spaces
// are replaced; tabs and other characters stay.
std::string Underscored(std::string str)
{
    for (char& c : str)
        if (c == ' ') c = '_';
    return str;
}

// Strips spaces and tabs at both ends. For "  UTF8 " the first kept index is 2 and the last is 5,
// so 5 - 2 + 1 = 4 characters remain; text of blanks alone gives "".
std::string Trimmed(const std::string& str)
{
    const size_t iStart = str.find_first_not_of(" \t");
    if (iStart == std::string::npos) return "";
    return str.substr(iStart, str.find_last_not_of(" \t") - iStart + 1);
}

// The over-long text cut with E-BLD-1932; the text put back.
std::string CutWithMessage(SingleLineEdit& edit, const char* pszLabel)
{
    std::string strText = edit.GetText().str();
    // 1024 characters still pass; 1025 are cut to 1024. The message quotes just the first 100 of
    // them, so that it stays readable.
    if (strText.size() > kMaxList) {
        strText.resize(kMaxList);
        ErrorLog(kMsgBldPathTooLong, pszLabel, strText.substr(0, kShownPrefix).c_str(), static_cast<int>(kMaxList));
        RyGetModalService()->Beep();
        Idle();
    }
    edit.SetText(strText.c_str());
    return strText;
}

} // namespace

// ---- the shared part ----

JnWinBldTipPage::JnWinBldTipPage(JnWinBldOptsDialog* pSheet, ResID dialog, unsigned uName, int iIcon, unsigned uTitle,
                                 int iTip)
    : JnWinPropertyPage(pSheet, dialog, RyResText(static_cast<int>(uName)), RyResText(static_cast<int>(uName)), iIcon,
                        uTitle),
      m_tip(this, iTip), m_browse(this, kCtlBldJavaBrowse)
{
}

// Takes the page names as ready text where the other constructor reads them from resources. Both
// bind Browse to the same control id, which is why the C# page also tests for kCtlBldJavaBrowse in
// Pressed.
JnWinBldTipPage::JnWinBldTipPage(JnWinBldOptsDialog* pSheet, ResID dialog, const char* pszName, const char* pszListText,
                                 int iIcon, unsigned uTitle, int iTip)
    : JnWinPropertyPage(pSheet, dialog, pszName, pszListText, iIcon, uTitle), m_tip(this, iTip),
      m_browse(this, kCtlBldJavaBrowse)
{
}

// The watch's callback holds this page's pointer, so the watch is dropped before the tip and
// Browse members are destroyed.
JnWinBldTipPage::~JnWinBldTipPage() { m_pFocusWatch.reset(); }

// Call this from the derived constructor's body: the addresses passed are those of the derived
// page's own controls, and the callback reaches the derived EditFocusChg.
void JnWinBldTipPage::WatchFocus(const std::vector<Control*>& controls)
{
    m_pFocusWatch = pkWatchFocus(controls, [this](int iId, int fGained) { EditFocusChg(iId, fGained); });
}

// 0 clears the tip line; any other value is a text resource number.
void JnWinBldTipPage::SetTip(unsigned uTip) { m_tip.SetText(uTip ? RyResText(static_cast<int>(uTip)) : ""); }

// The field already holds the cut text when its entries are checked, so the check covers what the
// user sees. A failed entry is reported but does not stop the caller.
void JnWinBldTipPage::CheckListEdit(SingleLineEdit& edit, const char* pszLabel)
{
    const std::string strText = CutWithMessage(edit, pszLabel);
    if (!fCheckPathList(strText.c_str(), pszLabel)) Idle();
}

void JnWinBldTipPage::BrowseList(SingleLineEdit& edit, const char* pszPattern, const char* pszFilter, unsigned uTitle)
{
    edit.SetFocus();
    const std::string strText = edit.GetText().str();
    const size_t iSemi = strText.rfind(';');
    // For "a.jar;b.jar" the dialog starts at "b.jar". When the only or last ";" is the first or
    // the last character, as in "a.jar;", the whole text is used, so strStart is empty only for an
    // empty field.
    std::string strStart =
        iSemi != std::string::npos && iSemi != 0 && iSemi + 1 != strText.size() ? strText.substr(iSemi + 1) : strText;
    if (strStart.empty()) strStart = pszPattern;
    int iStart = 0;
    int iEnd = 0;
    // The selection is read before the dialog opens, together with the text it refers to; both are
    // used after the dialog closes.
    edit.GetSelection(iStart, iEnd);
    const std::string strChosen = BrowseForFile(pszFilter, strStart.c_str(), RyResText(static_cast<int>(uTitle))).str();
    // A cancelled dialog leaves the text and the selection as they were.
    if (strChosen.empty()) return;
    std::string strNew;
    int iCaret = 0;
    // With "a.jar;b.jar" and the selection 0 to 5, choosing "c.jar" gives "c.jar;b.jar" and the
    // caret at 5. The test against the text's size keeps both substr calls in range.
    if (iEnd > iStart && static_cast<size_t>(iEnd) <= strText.size()) {
        strNew = strText.substr(0, static_cast<size_t>(iStart)) + strChosen + strText.substr(static_cast<size_t>(iEnd));
        iCaret = iStart + static_cast<int>(strChosen.size());
    } else {
        // Nothing is selected, so the file goes to the end: "a.jar" becomes "a.jar;c.jar", and an
        // empty field takes the file without a separator.
        strNew = strText.empty() ? strChosen : strText + ";" + strChosen;
        iCaret = static_cast<int>(strNew.size());
    }
    edit.SetText(strNew.c_str());
    edit.SetSelection(iCaret, iCaret);
    // Set after SetText and compared with the dialog's starting entry, not with the field's whole
    // old text.
    if (strChosen != strStart) edit.SetModified(1);
}

// ---- Java Build ----

JnWinBldJava::JnWinBldJava(JnWinBldOptsDialog* pSheet)
    : JnWinBldTipPage(pSheet, kDlgBldJavaBuild, kTxtJavaBuildName, kIconBldJavaGen, kTxtJavaBuildTitle, kCtlBldJavaTip),
      m_debug(this, kCtlBldJavaDebug), m_alias(this, kCtlBldJavaAlias), m_javaDir(this, kCtlBldJavaDir),
      m_jdkClasses(this, kCtlBldJavaJdkClasses), m_userClasses(this, kCtlBldJavaUserClasses),
      m_library(this, kCtlBldJavaLibrary), m_encoding(this, kCtlBldJavaEncoding), m_strModel(ModelName())
{
    WatchFocus({&m_debug, &m_alias, &m_javaDir, &m_jdkClasses, &m_userClasses, &m_library, &m_encoding});
}

// The buffer starts empty, so strOut is "" when the read puts nothing into it. The result tells a
// failed read from an empty value.
int JnWinBldJava::fReadLocalMachineValue(const char* pszKey, const char* pszValue, std::string& strOut)
{
    char szValue[kRegistryBuffer] = "";
    const int fRead = RyReadLocalMachineValue(pszKey, pszValue, szValue, kRegistryBuffer);
    strOut = szValue;
    return fRead;
}

std::string JnWinBldJava::sDefaultCompilerAlias()
{
    std::string strVersion;
    std::string strHome;
    fReadLocalMachineValue(kJdkKey, "CurrentVersion", strVersion);
    const std::string strKey = std::string(kJdkKey) + "\\" + strVersion;
    // Both values must be readable: a version without its JavaHome counts as no JDK. The home
    // itself is not used further.
    if (strVersion.empty() || !fReadLocalMachineValue(strKey.c_str(), "JavaHome", strHome)) return "javac1.5";
    // The version is compared as a number, so "1.8" gives "javac1.7" while "1.6" gives "javac1.6".
    if (std::strtod(strVersion.c_str(), nullptr) > 1.7) strVersion = "1.7";
    return "javac" + strVersion;
}

void JnWinBldJava::Load()
{
    SetLoaded(1);
    m_iLastFocus = 0;
    m_browse.Disable();
    m_userClasses.SetText(pszGetBuildOption(JavaSection().c_str(), "UserClasses", "").c_str());
    // Debug is on when the key is absent. The stored text goes through atoi, so text that does not
    // start with a number counts as off.
    m_debug.SetChecked(std::atoi(pszGetBuildOption(JavaSection().c_str(), "Debug", "1").c_str()) != 0);
    m_jdkClasses.SetText(pszGetBuildOption(JavaSection().c_str(), "JDKClasses", "").c_str());
    std::string strDir = pszGetBuildOption(JavaSection().c_str(), "JavaLauncherDir", "").str();
    // JAVA_HOME is consulted only when no directory is stored; if it is unset or empty too, the
    // field stays empty.
    if (strDir.empty()) {
        const char* pszHome = std::getenv("JAVA_HOME");
        if (pszHome && *pszHome) strDir = Cut(pszHome, kMaxPath) + "/bin";
    }
    m_javaDir.SetText(strDir.c_str());
    std::string strAlias = pszGetBuildOption(JavaSection().c_str(), "CompilerAlias", "").str();
    if (strAlias.empty()) strAlias = sDefaultCompilerAlias();
    m_alias.SetText(strAlias.c_str());
    m_library.SetText(
        pszGetBuildOption(JavaSection().c_str(), "DefaultCodeLibraryName", Underscored(m_strModel).c_str()).c_str());
    // Cleared first, so that loading the page again does not list the encodings twice.
    m_encoding.Clear();
    for (const char* pszEncoding : kEncodings) m_encoding.AddString(pszEncoding);
    const std::string strEncoding = pszGetBuildOption(JavaSection().c_str(), "Encoding", "Default").str();
    int iFound = m_encoding.FindStringExact(strEncoding.c_str());
    // Keeps a stored encoding the list does not know; without this entry no index could be
    // selected and saving would not write it back.
    if (iFound < 0) iFound = m_encoding.InsertString(0, strEncoding.c_str());
    m_encoding.ChangeCurrentIndex(iFound);
    SetTip(0);
}

// Returns 1 whatever the checks find: they cut long text and report missing paths, but none of
// them keeps the user on the page.
int JnWinBldJava::fValidate()
{
    CheckListEdit(m_userClasses, "Java Build/User classes");
    const std::string strDir = CutWithMessage(m_javaDir, "Java Build/Java Dir");
    fCheckPath(strDir.c_str(), "Java Build/Java Dir");
    CheckListEdit(m_jdkClasses, "Java Build/JDK Classes");
    return 1;
}

int JnWinBldJava::fSave()
{
    WriteKey(JavaSection().c_str(), "Debug", m_debug.isChecked() ? "1" : "0");
    WriteKey(JavaSection().c_str(), "JavaLauncherDir", Cut(m_javaDir.GetText().str(), kMaxPath));
    WriteKey(JavaSection().c_str(), "CompilerAlias", Cut(m_alias.GetText().str(), kMaxPath));
    WriteKey(JavaSection().c_str(), "JDKClasses", Cut(m_jdkClasses.GetText().str(), kMaxJavaList));
    WriteKey(JavaSection().c_str(), "UserClasses", Cut(m_userClasses.GetText().str(), kMaxJavaList));
    const std::string strLibrary = Cut(m_library.GetText().str(), kMaxPath);
    WriteKey(JavaSection().c_str(), "DefaultCodeLibraryName", strLibrary.empty() ? m_strModel : strLibrary);
    const int iEncoding = m_encoding.GetCurrentIndex();
    const std::string strEncoding = iEncoding >= 0 ? Trimmed(m_encoding.GetString(iEncoding).str()) : "";
    // With no selection or a blank entry the key is not written, so the build file keeps its
    // earlier encoding.
    if (!strEncoding.empty()) WriteKey(JavaSection().c_str(), "Encoding", strEncoding);
    return 1;
}

void JnWinBldJava::EditFocusChg(int iControlId, int fGained)
{
    // Recorded on loss as well as on gain, so the field just left is still known when Browse is
    // pressed. Browse itself is not watched and cannot overwrite it.
    m_iLastFocus = iControlId;
    if (fGained) {
        struct Tip {
            int iId;
            unsigned uTip;
            int fBrowse;
        };
        static const Tip tips[] = {
            {kCtlBldJavaDebug, kTxtJavaTipDebug, 0},
            {kCtlBldJavaAlias, kTxtJavaTipAlias, 0},
            {kCtlBldJavaDir, kTxtJavaTipDir, 1},
            {kCtlBldJavaJdkClasses, kTxtJavaTipJdkClasses, 1},
            {kCtlBldJavaUserClasses, kTxtJavaTipUserClasses, 1},
            {kCtlBldJavaLibrary, kTxtJavaTipLibrary, 1},
            {kCtlBldJavaEncoding, kTxtJavaTipEncoding, 0},
        };
        SetTip(0);
        m_browse.Disable();
        for (const Tip& tip : tips) {
            if (tip.iId != iControlId) continue;
            SetTip(tip.uTip);
            if (tip.fBrowse) m_browse.Enable();
        }
        return;
    }
    SetTip(0);
    // The button must stay enabled while the focus moves to Browse itself, or the press could not
    // arrive; moving to another path field keeps it enabled too.
    const QWidget* pNext = QApplication::focusWidget();
    if (pNext && (pNext == m_javaDir.Handle() || pNext == m_jdkClasses.Handle() || pNext == m_userClasses.Handle() ||
                  pNext == m_browse.Handle()))
        return;
    m_browse.Disable();
}

void JnWinBldJava::Pressed(int iControlId)
{
    SetNeedUpdate(1);
    if (iControlId != kCtlBldJavaBrowse) return;
    const std::string strFilter = RyResText(kTxtJavaClassesFilter);
    const char* kJavaFilter = strFilter.c_str();
    if (m_iLastFocus == kCtlBldJavaDir) {
        const std::string strOld = m_javaDir.GetText().str();
        // The sheet is disabled while the folder dialog is open and enabled again before the test
        // for a cancelled choice, so that no path out leaves it disabled.
        pkGetSheet()->Disable();
        const std::string strFolder = SelectFolder(strOld.c_str(), RyResText(kTxtJavaSelectDir)).str();
        pkGetSheet()->Enable();
        if (strFolder.empty()) return;
        // A folder replaces the whole field, unlike the class path fields, where BrowseList adds
        // to a list.
        m_javaDir.SetText(strFolder.c_str());
        m_javaDir.SetFocus();
        const int iCaret = static_cast<int>(strFolder.size());
        m_javaDir.SetSelection(iCaret, iCaret);
        if (strFolder != strOld) m_javaDir.SetModified(1);
    } else if (m_iLastFocus == kCtlBldJavaUserClasses) {
        BrowseList(m_userClasses, "*.jar;*.zip", kJavaFilter, kTxtJavaSelectUserClasses);
    } else if (m_iLastFocus == kCtlBldJavaJdkClasses) {
        BrowseList(m_jdkClasses, "*.jar;*.zip", kJavaFilter, kTxtJavaSelectJdkClasses);
    }
}

// ---- C# Build ----

JnWinBldCSharp::JnWinBldCSharp(JnWinBldOptsDialog* pSheet)
    : JnWinBldTipPage(pSheet, kDlgBldCSharpBuild, kTxtCSharpBuildName, kIconBldCSharpBuild, kTxtCSharpBuildTitle,
                      kCtlBldCSharpTip),
      m_debug(this, kCtlBldCSharpDebug), m_library(this, kCtlBldCSharpLibrary),
      m_references(this, kCtlBldCSharpReferences), m_strModel(ModelName())
{
    WatchFocus({&m_debug, &m_library, &m_references});
}

// Debug is off here when the key is absent, where the Java page has it on.
void JnWinBldCSharp::Load()
{
    m_iLastFocus = 0;
    m_debug.SetChecked(std::atoi(pszGetBuildOption(CSharpSection().c_str(), "Debug", "0").c_str()) != 0);
    m_library.SetText(
        pszGetBuildOption(CSharpSection().c_str(), "DefaultCodeLibraryName", Underscored(m_strModel).c_str()).c_str());
    m_references.SetText(pszGetBuildOption(CSharpSection().c_str(), "AdditionalReferences", "").c_str());
    SetTip(0);
    m_browse.Disable();
    SetLoaded(1);
}

// The result is 1 even when an entry is missing; the user has then seen the message, and the page
// is still accepted.
int JnWinBldCSharp::fCheckDirEdit()
{
    CheckListEdit(m_references, "C# Build/Additional References");
    return 1;
}

int JnWinBldCSharp::fValidate() { return fCheckDirEdit(); }

int JnWinBldCSharp::fSave()
{
    WriteKey(CSharpSection().c_str(), "Debug", m_debug.isChecked() ? "1" : "0");
    const std::string strLibrary = Cut(m_library.GetText().str(), kMaxCSharpName);
    WriteKey(CSharpSection().c_str(), "DefaultCodeLibraryName", strLibrary.empty() ? m_strModel : strLibrary);
    WriteKey(CSharpSection().c_str(), "AdditionalReferences", Cut(m_references.GetText().str(), kMaxReferences));
    return 1;
}

void JnWinBldCSharp::EditFocusChg(int iControlId, int fGained)
{
    m_iLastFocus = iControlId;
    if (fGained) {
        const unsigned uTip = iControlId == kCtlBldCSharpDebug        ? kTxtCSharpTipDebug
                              : iControlId == kCtlBldCSharpLibrary    ? kTxtCSharpTipLibrary
                              : iControlId == kCtlBldCSharpReferences ? kTxtCSharpTipReferences
                                                                      : 0;
        SetTip(uTip);
        // Only the references field takes files, so Browse is enabled for it alone.
        if (iControlId == kCtlBldCSharpReferences)
            m_browse.Enable();
        else
            m_browse.Disable();
        return;
    }
    const QWidget* pNext = QApplication::focusWidget();
    if (pNext && (pNext == m_references.Handle() || pNext == m_browse.Handle())) return;
    m_browse.Disable();
}

void JnWinBldCSharp::Pressed(int iControlId)
{
    SetNeedUpdate(1);
    // Browse acts only if the references field was the last watched control; the update flag is
    // set before this test, for other buttons too.
    if (iControlId != kCtlBldJavaBrowse || m_iLastFocus != kCtlBldCSharpReferences) return;
    BrowseList(m_references, "*.dll;*.netmodule", RyResText(kTxtCSharpReferencesFilter), kTxtCSharpSelectReferences);
}
