/*
 * Fills the controls of five option pages from stored settings and writes them back. Load reads
 * either the open model's build file, through pszGetBuildOption, or the profile, through
 * GetDefault under the section name the sheet supplies; fSave sends each value back to the store
 * it came from. The generation page mixes both stores, while the preferences page uses the profile
 * alone. Each Load first marks its page as loaded. Checks are stored as "1" or "0" and read back
 * as numbers, so the small helpers at the top fix the format for the build file switches.
 */
#include "program/genui/bldprops/jnwingenpages.h"

#include "program/genui/bldprops/jnwinbldoptsdlg.h"
#include "program/gen/base/genbuildopts.h"
#include "program/genui/genlst.h"
#include "program/gen/base/gensub.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryspecialfolder.h"
#include "platform/ryutil/rytypes.h"
#include "repository/genobj/jnbuildopt.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/bldopts.h"
#include "resources/ids/ui/bldopts.h"
#include "resources/ids/ui/genlist.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
constexpr const char* kOn = "1";
constexpr const char* kOff = "0";
// Larger than kMaxResourceDirs on purpose: fValidate reads up to 2047 characters so that it can
// still see that a list exceeds 1024. Reading with the smaller limit would cut the text silently
// and the message would never appear.
constexpr int kMaxListText = 2047;
constexpr size_t kMaxResourceDirs = 1024;
constexpr size_t kShownPrefix = 100;
constexpr const char* kResourceDirsLabel = "Generation Options/Resource directories";

// Null when there is no application object or its main frame is of another type, so callers must
// test the result.
JnWinMDIBase* pkFrame() { return pk_APP ? dynamic_cast<JnWinMDIBase*>(pk_APP->pkMainFrame) : nullptr; }

void Idle()
{
    if (JnWinMDIBase* pFrame = pkFrame()) pFrame->OnIdle();
}

// Writes one key of the open model's build file.
void WriteBuildKey(const char* pszSection, const char* pszKey, const char* pszValue)
{
    char szFile[RY_MAX_PATH];
    // An empty path means there is no build file to write to, and the value is then dropped.
    if (*pszGetBuildFilePath(szFile)) fWriteBuildFileString(pszSection, pszKey, pszValue, szFile);
}

void WriteCheck(const char* pszSection, const char* pszKey, const CheckBox& box)
{
    WriteBuildKey(pszSection, pszKey, box.isChecked() ? kOn : kOff);
}

// Any nonzero number checks the box. Text that does not start with a number, such as "Yes", reads
// as 0 and leaves it unchecked; pszDefault goes through the same conversion.
void LoadCheck(CheckBox& box, const char* pszSection, const char* pszKey, const char* pszDefault)
{
    box.SetChecked(std::atoi(pszGetBuildOption(pszSection, pszKey, pszDefault).c_str()) != 0);
}

// The edit's text, at most iMax characters.
std::string EditText(const Control& edit, int iMax)
{
    std::string str = edit.GetText().str();
    if (str.size() > static_cast<size_t>(iMax)) str.resize(static_cast<size_t>(iMax));
    return str;
}

int fIsDirectory(const std::string& str)
{
    // With the error code overload, a path that cannot be examined counts as no directory instead
    // of throwing. A ";" list is tested as one single path, so it normally fails here too.
    std::error_code error;
    return !str.empty() && std::filesystem::is_directory(std::filesystem::path(str), error);
}

// ---- the list preferences' profile keys ----
constexpr const char* kFilterKey = "Filter";
constexpr const char* kConfirmKey = "Confirm";
constexpr const char* kSrcFileDatesKey = "SrcFileDates";
constexpr const char* kClearSummaryKey = "ClearSummary";
constexpr const char* kSignalCompleteKey = "SignalComplete";
constexpr const char* kModSinceGenKey = "ShowModSinceGen";
// Runs parallel to m_filters: the button at index i stands for the value at index i, so the fifth
// button stores 6, not 4. Reordering either one alone would change the meaning of profiles already
// saved.
constexpr int kFilterValues[] = {0, 1, 2, 3, 6};
} // namespace

std::string sGetDefaultResourceFolder()
{
    std::string strData;
    // strData only tells whether the shell knows a common data folder; the path returned is built
    // from the product's data folder instead.
    if (!RyGetSpecialFolder(CSIDL_COMMON_APPDATA, strData) || strData.empty()) return "";
    return RyGetProductDataFolder() + "/Bmp3";
}

// ---- Generation Options ----

JnWinTabGenOpt::JnWinTabGenOpt(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldGenOptions, "Generation Options", "Generation Options", kIconBldGenOptions,
                        kTxtGenOptTitle),
      m_comments(this, kCtlGenOptComments), m_adDebug(this, kCtlGenOptAdDebug),
      m_usageTriples(this, kCtlGenOptUsageTriples), m_sqlNames(this, kCtlGenOptSqlNames),
      m_javaFieldNames(this, kCtlGenOptJavaFieldNames), m_resourceDirs(this, kCtlGenOptResourceDirs)
{
}

void JnWinTabGenOpt::Load()
{
    SetLoaded(1);
    std::string strDirs = pszGetBuildOption("32-bit Environment", "Resource directory", "").str();
    // A single entry that is empty or does not exist is replaced by the default folder, if there
    // is one. A list with a ";" is shown as stored, even when its folders are gone, so that one
    // missing folder does not discard the others. The replacement reaches the build file only
    // through fSave.
    if (strDirs.find(';') == std::string::npos && !fIsDirectory(strDirs)) {
        const std::string strDefault = sGetDefaultResourceFolder();
        if (!strDefault.empty()) strDirs = strDefault;
    }
    // This switch belongs to the user, not the model, so it comes from the profile while the other
    // checks here come from the build file.
    char szComments[8];
    GetDefault(pkGetSheet()->rkGetSection().c_str(), "Comments", kOn, szComments);
    m_comments.SetChecked(std::atoi(szComments) != 0);
    LoadCheck(m_adDebug, "AD debug", "Gen", kOff);
    LoadCheck(m_usageTriples, "Options", "Generate Usage Triples", kOff);
    LoadCheck(m_sqlNames, "Options", "UseSQLNameWithoutConv", kOff);
    LoadCheck(m_javaFieldNames, "Options", "JavaFieldImplementationNames", kOn);
    m_resourceDirs.SetText(strDirs.c_str());
}

int JnWinTabGenOpt::fValidate()
{
    std::string strDirs = EditText(m_resourceDirs, kMaxListText);
    // A list of 1030 characters loses its last 6, which may cut the last folder name in the
    // middle; the message quotes only the first 100 characters.
    if (strDirs.size() > kMaxResourceDirs) {
        strDirs.resize(kMaxResourceDirs);
        ErrorLog(kMsgBldPathTooLong, kResourceDirsLabel, strDirs.substr(0, kShownPrefix).c_str(),
                 static_cast<int>(kMaxResourceDirs));
        RyGetModalService()->Beep();
        Idle();
    }
    // The text goes back into the edit because fSave reads the edit again and must find the
    // shortened list there.
    m_resourceDirs.SetText(strDirs.c_str());
    if (!fCheckPathList(strDirs.c_str(), kResourceDirsLabel)) Idle();
    return 1;
}

void JnWinTabGenOpt::Pressed(int iControlId)
{
    // Pressing any control of the page marks it as changed, before Browse is told apart from the
    // rest, so even a cancelled Browse leaves the mark.
    SetNeedUpdate(1);
    if (iControlId != kCtlGenOptBrowse) return;
    int iStart = 0;
    int iEnd = 0;
    m_resourceDirs.GetSelection(iStart, iEnd);
    const std::string strText = m_resourceDirs.GetText().str();
    // Browsing starts in the edit's folder only when the whole text names one existing directory;
    // otherwise it starts in the default folder.
    const std::string strStart = fIsDirectory(strText) ? strText : sGetDefaultResourceFolder();
    // The sheet takes no input while the folder dialog is open; it is enabled again before the
    // result is looked at, so a cancel also restores it.
    pkGetSheet()->Disable();
    const std::string strFolder = SelectFolder(strStart.c_str(), RyResText(kTxtSelectResourceDir)).str();
    pkGetSheet()->Enable();
    if (strFolder.empty()) return;
    std::string strNew;
    // A selection is replaced by the chosen folder: in "C:/a;C:/b" with characters 5 to 9
    // selected, picking "D:/c" gives "C:/a;D:/c". With nothing selected the folder is appended
    // after a ";", or becomes the whole text of an empty edit. The check of iEnd keeps substr
    // within the text.
    if (iEnd > iStart && static_cast<size_t>(iEnd) <= strText.size())
        strNew = strText.substr(0, static_cast<size_t>(iStart)) + strFolder + strText.substr(static_cast<size_t>(iEnd));
    else if (strText.empty())
        strNew = strFolder;
    else
        strNew = strText + ";" + strFolder;
    m_resourceDirs.SetText(strNew.c_str());
    m_resourceDirs.SetFocus();
    // The caret ends up behind the text with nothing selected, so a second Browse appends another
    // folder instead of replacing one.
    const int iCaret = static_cast<int>(strNew.size());
    m_resourceDirs.SetSelection(iCaret, iCaret);
}

int JnWinTabGenOpt::fSave()
{
    WriteBuildKey("32-bit Environment", "Resource directory", EditText(m_resourceDirs, kMaxListText).c_str());
    WriteCheck("AD debug", "Gen", m_adDebug);
    SetDefault(pkGetSheet()->rkGetSection().c_str(), "Comments", m_comments.isChecked() ? kOn : kOff);
    WriteCheck("Options", "Generate Usage Triples", m_usageTriples);
    WriteCheck("Options", "UseSQLNameWithoutConv", m_sqlNames);
    WriteCheck("Options", "JavaFieldImplementationNames", m_javaFieldNames);
    return 1;
}

// ---- Double Byte Build ----

JnWinTabChildDBCS::JnWinTabChildDBCS(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldDoubleByte, "Double Byte Build", "Double Byte Build", kIconBldDoubleByte,
                        kTxtDbcsTitle),
      m_uppercase(this, kCtlDbcsUppercase), m_fieldImplNames(this, kCtlDbcsFieldImplNames)
{
    // The check boxes are built by the initializer list, so they exist when Load fills them here.
    Load();
}

void JnWinTabChildDBCS::Load()
{
    SetLoaded(1);
    LoadCheck(m_uppercase, "DBCS", "ConvertUppercase", kOff);
    LoadCheck(m_fieldImplNames, "DBCS", "FieldImplNames", kOff);
}

int JnWinTabChildDBCS::fSave()
{
    WriteCheck("DBCS", "ConvertUppercase", m_uppercase);
    WriteCheck("DBCS", "FieldImplNames", m_fieldImplNames);
    return 1;
}

// ---- System i Generation ----

namespace {
// Each limit serves twice: Load sets it on the edit, and fSave cuts the text to it again before
// writing.
constexpr int kMsgFileNameLimit = 255;
constexpr int kMsgImplNameLimit = 10;
constexpr int kValuePrefixLimit = 6;
} // namespace

JnWin400GenDlg::JnWin400GenDlg(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldSystemIGen, "System i Generation", "System i Generation", kIconBldSystemIGen,
                        kTxtSystemIGenTitle),
      m_msgFileName(this, kCtlSysIMsgFileName), m_msgImplName(this, kCtlSysIMsgImplName),
      m_valuePrefix(this, kCtlSysIValuePrefix), m_databaseLabels(this, kCtlSysIDatabaseLabels)
{
}

void JnWin400GenDlg::Load()
{
    SetLoaded(1);
    LoadCheck(m_databaseLabels, "Options", "DatabaseLabels", kOn);
    m_msgFileName.SetTextLimit(kMsgFileNameLimit);
    m_msgImplName.SetTextLimit(kMsgImplNameLimit);
    m_valuePrefix.SetTextLimit(kValuePrefixLimit);
    m_msgFileName.SetText(pszGetBuildOption("RPG400Msg", "msgfilename", "RYSYMSGF").c_str());
    m_msgImplName.SetText(pszGetBuildOption("RPG400Msg", "msgimplname", "RYSYMSGF").c_str());
    m_valuePrefix.SetText(pszGetBuildOption("RPG400Val", "valuefileprefix", "YRYVAL").c_str());
}

int JnWin400GenDlg::fSave()
{
    WriteCheck("Options", "DatabaseLabels", m_databaseLabels);
    // The text is cut first and then raised to upper case, so "mymsgs" is stored as "MYMSGS"; the
    // page shows the stored form the next time it loads.
    WriteBuildKey("RPG400Msg", "msgfilename", RyStrUpper(EditText(m_msgFileName, kMsgFileNameLimit)).c_str());
    WriteBuildKey("RPG400Msg", "msgimplname", RyStrUpper(EditText(m_msgImplName, kMsgImplNameLimit)).c_str());
    WriteBuildKey("RPG400Val", "valuefileprefix", RyStrUpper(EditText(m_valuePrefix, kValuePrefixLimit)).c_str());
    return 1;
}

// ---- Topic Types ----

JnWinTpcStyDlg::JnWinTpcStyDlg(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldTopicTypes, "Topic Types", "Topic Types", kIconBldTopicTypes,
                        kTxtTopicTypesTitle),
      m_useDefault(this, kCtlTopicTypeDefault), m_topicType(this, kCtlTopicTypeCombo)
{
}

void JnWinTpcStyDlg::Load()
{
    SetLoaded(1);
    LoadCheck(m_useDefault, "HelpText", "Default", kOn);
    // Emptied first, so that loading again does not list the topic types twice.
    m_topicType.Clear();
    JnMetaData* pMeta = JnAppMetaData();
    JnLocalMdl* pModel = JnAppLocalMdl();
    if (pMeta && pModel)
        for (JnTopicType* pType : pMeta->TopicTypes().Elements())
            if (pType && pType->iGetGrpMdlId() == pModel->iGetGrpMdlId()) m_topicType.AddString(pType->pszGetName());
    // Without a model or a matching topic type there is nothing to select, and the stored topic
    // style is not looked up.
    if (m_topicType.GetCount() == 0) return;
    const int iFound = m_topicType.FindString(pszGetBuildOption("HelpText", "TopicStyle", "not found").c_str(), -1);
    // A stored name that is no longer in the list falls back to the first entry, and the next
    // fSave then stores that entry's name.
    m_topicType.ChangeCurrentIndex(iFound >= 0 ? iFound : 0);
}

int JnWinTpcStyDlg::fSave()
{
    WriteCheck("HelpText", "Default", m_useDefault);
    const int iCurrent = m_topicType.GetCurrentIndex();
    // The name is stored rather than the index, so the choice survives a change in the list's
    // order. With no current entry the key keeps its old value.
    if (iCurrent >= 0) WriteBuildKey("HelpText", "TopicStyle", m_topicType.GetString(iCurrent).c_str());
    return 1;
}

// ---- Editor Preferences ----

JnWinBldPrefCV::JnWinBldPrefCV(JnWinBldOptsDialog* pSheet)
    : JnWinPropertyPage(pSheet, kDlgBldPreferences, RyResText(kTxtBldPrefPageName), RyResText(kTxtBldPrefListText),
                        kIconGenList, kTxtBldPrefTitle),
      m_filters{{this, kCtlBldPrefAll},
                {this, kCtlBldPrefTables},
                {this, kCtlBldPrefFunctions},
                {this, kCtlBldPrefTopics},
                {this, kCtlBldPrefCallGraph}},
      m_confirm(this, kCtlBldPrefConfirm), m_srcFileDates(this, kCtlBldPrefSrcDates),
      m_clearSummary(this, kCtlBldPrefClearSummary), m_signalComplete(this, kCtlBldPrefSignal),
      m_modSinceGen(this, kCtlBldPrefModSinceGen)
{
}

void JnWinBldPrefCV::Load()
{
    SetLoaded(1);
    const char* pszSection = pkGetSheet()->rkGetSection().c_str();
    char szValue[32];
    GetDefault(pszSection, kFilterKey, "0", szValue);
    const int iFilter = std::atoi(szValue);
    // A stored number outside the table, such as 4, leaves all five buttons unchecked.
    for (size_t i = 0; i < std::size(kFilterValues); ++i) m_filters[i].SetChecked(kFilterValues[i] == iFilter);
    GetDefault(pszSection, kConfirmKey, "1", szValue);
    m_confirm.SetChecked(std::atoi(szValue) != 0);
    m_srcFileDates.SetChecked(GetDefault(pszSection, kSrcFileDatesKey, 1) != 0);
    m_clearSummary.SetChecked(GetDefault(pszSection, kClearSummaryKey, 1) != 0);
    m_signalComplete.SetChecked(GetDefault(pszSection, kSignalCompleteKey, 0) != 0);
    m_modSinceGen.SetChecked(GetDefault(pszSection, kModSinceGenKey, 0) != 0);
}

int JnWinBldPrefCV::fSave()
{
    const char* pszSection = pkGetSheet()->rkGetSection().c_str();
    // Only the first checked button is stored. When none is checked the loop writes nothing and
    // the profile keeps its previous filter.
    for (size_t i = 0; i < std::size(kFilterValues); ++i)
        if (m_filters[i].isChecked()) {
            SetDefault(pszSection, kFilterKey, kFilterValues[i]);
            break;
        }
    const int fConfirm = m_confirm.isChecked() ? 1 : 0;
    SetDefault(pszSection, kConfirmKey, fConfirm);
    // The sheet's owner may be something other than the list; the cast then gives null and only
    // the profile changes.
    if (auto* pList = dynamic_cast<JnWinGenList*>(pkGetSheet()->pkGetOwner())) pList->SetConfirm(fConfirm);
    SetDefault(pszSection, kSrcFileDatesKey, m_srcFileDates.isChecked() ? 1 : 0);
    SetDefault(pszSection, kClearSummaryKey, m_clearSummary.isChecked() ? 1 : 0);
    SetDefault(pszSection, kSignalCompleteKey, m_signalComplete.isChecked() ? 1 : 0);
    SetDefault(pszSection, kModSinceGenKey, m_modSinceGen.isChecked() ? 1 : 0);
    return 1;
}
