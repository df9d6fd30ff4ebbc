// The dialogs of the XML model files.
#include "program/xmlimpexp/xmldialogs.h"

#include "actiondiagram/project/adproj.h"
#include "actiondiagram/table/jnadtable.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "program/gen/base/jngnr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/browser.h"
#include "resources/ids/generate.h"
#include "resources/ids/ui/xml.h"
#include "resources/ids/xml.h"

#include <cstdio>
#include <string>

namespace {
// The filter of the file picker; its last character is the separator.
constexpr const char* kXmlFilter = "eXtensible Markup Language|*.XML|All Files|*.*|";

Window* Frame() { return JnAppMainFrame(); }

std::string Line(int iId, const char* pszValue)
{
    char szLine[512];
    std::snprintf(szLine, sizeof szLine, RyResText(iId), pszValue ? pszValue : "");
    return szLine;
}

// Every line feed becomes carriage return and line feed, without doubling a carriage
// return that was there.
std::string WithCrLf(std::string s)
{
    std::string strOut;
    for (char c : s) {
        if (c == '\n' && (strOut.empty() || strOut.back() != '\r')) strOut += '\r';
        strOut += c;
    }
    return strOut;
}

// Trims the field in place; the trimmed text.
RyString TrimField(SingleLineEdit& field)
{
    RyString str = field.GetText();
    str.TrimSpaces();
    field.SetText(str.c_str());
    return str;
}

// The picker over the field: an open-file dialog that does not require the file.
void Browse(SingleLineEdit& field, int iTitle)
{
    std::string strInitial = TrimField(field).c_str();
    std::string strTitle = RyResText(iTitle);
    pszJNDialogTitle = strTitle.data();
    pszJNDialogIniFile = strInitial.data();
    JnFileDialog dialog(Frame(), kXmlFilter, 0, 0, strTitle.c_str(), nullptr);
    pszJNDialogTitle = nullptr;
    pszJNDialogIniFile = nullptr;
    if (dialog.Result() == 1) {
        field.SetText(dialog.GetFileName());
        field.SetFocus();
    }
}
} // namespace

RyString RyXmlFileName(const char* pszField)
{
    RyString str = pszField ? pszField : "";
    str.TrimSpaces();
    if (str.IsEmpty()) return str;
    const int iLen = str.GetLength();
    if (!(iLen > 4 && RyStrCmpI(str.c_str() + iLen - 4, ".xml") == 0)) str += ".xml";
    return str;
}

// ---- export ----

RyXMLExportDialog::RyXMLExportDialog(JnLocalMdl* pMdl, const char* pszFileName, int fWholeModel)
    : JnWinDialog(Frame(), kDlgXmlExport), m_file(this, kCtlXmlFileName), m_comments(this, kCtlXmlComments),
      m_referenced(this, kCtlXmlExportReferenced), m_majorLps(this, kCtlXmlExportMajorLps),
      m_bypass(this, kCtlXmlBypass), m_all(this, kCtlXmlTraverseAll), m_none(this, kCtlXmlTraverseNone),
      m_prompt(this, kCtlXmlTraversePrompt), m_browse(this, kCtlXmlBrowse)
{
    m_file.SetText(pszFileName ? pszFileName : "");
    if (pMdl) {
        std::string strComments = Line(kTxtGenHeaderLocalModel, pMdl->ModelName()) +
                                  Line(kTxtGenHeaderUser, pMdl->UserName()) +
                                  Line(kTxtGenHeaderVersion, NameVersion(pMdl->CurrentVersionId())) +
                                  Line(kTxtGenHeaderLevel, NameLevel(pMdl->CurrentLevelId())) +
                                  Line(kTxtGenHeaderVariant, NameFlavor(pMdl->CurrentFlavorId())) +
                                  Line(kTxtGenHeaderLanguage, NameLanguage(pMdl->CurrentLanguageId()));
        char szDate[256];
        strComments += pszGenDateTime(szDate);
        m_comments.SetText(WithCrLf(strComments).c_str());
    }
    m_referenced.SetChecked(1);
    m_majorLps.SetChecked(1);
    m_all.SetChecked(1);
    m_bypass.SetChecked(1);
    if (fWholeModel) {
        m_referenced.Disable();
        m_referenced.Hide();
        m_all.Disable();
        m_none.Disable();
        m_prompt.Disable();
    }
    m_file.SetFocus();
    m_browse.Enable();
    Show();
}

void RyXMLExportDialog::Pressed(int iControlId)
{
    switch (iControlId) {
    case kCtlXmlBrowse: BrowseFile(); break;
    case kCtlXmlTraverseAll:
    case kCtlXmlTraverseNone:
    case kCtlXmlTraversePrompt:
        if (m_prompt.isChecked()) {
            m_bypass.SetChecked(0);
            m_bypass.Disable();
        } else {
            m_bypass.Enable();
        }
        break;
    default: break;
    }
}

void RyXMLExportDialog::BrowseFile() { Browse(m_file, kTxtExportToFile); }

void RyXMLExportDialog::OKed()
{
    RyString strName = TrimField(m_file);
    if (strName.IsEmpty()) return;
    SetNeedUpdate(1);
    m_strFileName = RyXmlFileName(strName.c_str());
    m_strComments = m_comments.GetText();
    m_iTraversal = m_prompt.isChecked() ? 3 : m_none.isChecked() ? 2 : 1;
    m_fReferenced = m_referenced.isChecked();
    m_fMajorLps = m_majorLps.isChecked();
    m_fBypass = m_bypass.isChecked();
    EndDlg(IDOK);
}

// ---- import ----

RyXMLImportDialog::RyXMLImportDialog(const char* pszFileName)
    : JnWinDialog(Frame(), kDlgXmlImport), m_file(this, kCtlXmlFileName),
      m_bypass(this, kCtlXmlBypass), m_choices{{this, kCtlXmlDupClear},
                                               {this, kCtlXmlDupOverwrite},
                                               {this, kCtlXmlDupRetain},
                                               {this, kCtlXmlDupMerge},
                                               {this, kCtlXmlDupPrompt}},
      m_browse(this, kCtlXmlBrowse)
{
    m_file.SetText(pszFileName ? pszFileName : "");
    m_bypass.SetChecked(1);
    m_choices[3].SetChecked(1);
    m_file.SetFocus();
    m_browse.Enable();
    Show();
}

void RyXMLImportDialog::Pressed(int iControlId)
{
    if (iControlId == kCtlXmlBrowse) {
        BrowseFile();
        return;
    }
    for (RadioButton& choice : m_choices)
        if (iControlId == choice.GetID()) {
            if (m_choices[4].isChecked()) {
                m_bypass.SetChecked(0);
                m_bypass.Disable();
            } else {
                m_bypass.Enable();
            }
        }
}

void RyXMLImportDialog::BrowseFile() { Browse(m_file, kTxtImportFromFile); }

void RyXMLImportDialog::OKed()
{
    RyString strName = TrimField(m_file);
    if (strName.IsEmpty()) return;
    SetNeedUpdate(1);
    m_strFileName = RyXmlFileName(strName.c_str());
    for (int i = 0; i < 5; ++i)
        if (m_choices[i].isChecked()) m_iDuplicate = i + 1;
    m_fBypass = m_bypass.isChecked();
    EndDlg(IDOK);
}

// ---- the questions ----

RyXMLExportEntityTraversalDialog::RyXMLExportEntityTraversalDialog(const char* pszTarget)
    : JnWinDialog(Frame(), kDlgXmlEntityTraversal), m_target(this, kCtlXmlFileName), m_yes(this, kCtlXmlTraverseYes),
      m_no(this, kCtlXmlTraverseNo), m_applyToAll(this, kCtlXmlApplyToAll)
{
    m_target.SetText(pszTarget ? pszTarget : "");
    m_no.SetChecked(1);
    m_applyToAll.SetChecked(0);
    Show();
}

void RyXMLExportEntityTraversalDialog::OKed()
{
    SetNeedUpdate(1);
    m_iAnswer = m_yes.isChecked() ? 1 : 2;
    m_iApplyToAll = m_applyToAll.isChecked() ? 1 : 2;
    EndDlg(IDOK);
}

RyXMLImportDuplicateObjectDialog::RyXMLImportDuplicateObjectDialog(const char* pszType, const char* pszName)
    : JnWinDialog(Frame(), kDlgXmlDuplicateObject),
      m_object(this, kCtlXmlFileName), m_choices{{this, kCtlXmlDupClear},
                                                 {this, kCtlXmlDupOverwrite},
                                                 {this, kCtlXmlDupRetain},
                                                 {this, kCtlXmlDupMerge}},
      m_applyToAll(this, kCtlXmlApplyToAll)
{
    m_object.SetText((std::string(pszType ? pszType : "") + ": " + (pszName ? pszName : "")).c_str());
    m_choices[3].SetChecked(1);
    Show();
}

void RyXMLImportDuplicateObjectDialog::OKed()
{
    SetNeedUpdate(1);
    for (int i = 0; i < 4; ++i)
        if (m_choices[i].isChecked()) m_iAnswer = i + 1;
    m_iApplyToAll = m_applyToAll.isChecked() ? 1 : 2;
    EndDlg(IDOK);
}

// ---- import details ----

RyXMLImportDetailsDialog::RyXMLImportDetailsDialog(const char* pszFileName, const char* pszComments,
                                                   const std::vector<RyString>& libraries, int iDuplicateMode)
    : JnWinDialog(Frame(), kDlgXmlImportDetails), m_file(this, kCtlXmlFileName), m_comments(this, kCtlXmlComments),
      m_libraries(this, kCtlXmlLibraries), m_choices{{this, kCtlXmlDupClear},
                                                     {this, kCtlXmlDupOverwrite},
                                                     {this, kCtlXmlDupRetain},
                                                     {this, kCtlXmlDupMerge},
                                                     {this, kCtlXmlDupPrompt}}
{
    m_file.SetText(pszFileName ? pszFileName : "");
    m_comments.SetText(pszComments ? pszComments : "");
    if (iDuplicateMode >= 0 && iDuplicateMode < 5) m_choices[iDuplicateMode].SetChecked(1);
    if (!myTABLE) OpenADTables();
    for (const RyString& strName : libraries) {
        if (strName.IsEmpty()) continue;
        if (myTABLE && myTABLE->isGroupModel(strName.c_str()))
            m_libraries.AddString(strName.c_str());
        else
            m_libraries.AddString(Line(kTxtXmlLibraryNotFound, strName.c_str()).c_str());
    }
    Show();
}

void RyXMLImportDetailsDialog::OKed()
{
    SetNeedUpdate(1);
    EndDlg(IDOK);
}

// ---- DTD export ----

RyXMLExportDTDDialog::RyXMLExportDTDDialog()
    : JnWinDialog(Frame(), kDlgXmlExportDtd), m_file(this, kCtlXmlFileName), m_browse(this, kCtlXmlBrowse)
{
    std::string strFolder;
    if (JnLocalMdl* pMdl = JnAppLocalMdl()) {
        strFolder = pMdl->ModelPath();
        const size_t i = strFolder.find_last_of("/\\");
        strFolder = i == std::string::npos ? std::string() : strFolder.substr(0, i + 1);
    }
    m_file.SetText((strFolder + "TarnDTD.xml").c_str());
    m_file.SetFocus();
    m_browse.Enable();
    Show();
}

void RyXMLExportDTDDialog::Pressed(int iControlId)
{
    if (iControlId == kCtlXmlBrowse) BrowseFile();
}

void RyXMLExportDTDDialog::BrowseFile() { Browse(m_file, kTxtXmlDtdFileTitle); }

void RyXMLExportDTDDialog::OKed()
{
    RyString strName = TrimField(m_file);
    if (strName.IsEmpty()) return;
    SetNeedUpdate(1);
    m_strFileName = RyXmlFileName(strName.c_str());
    EndDlg(IDOK);
}
