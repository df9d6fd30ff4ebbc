// The progress and results dialogs of a host model extract import.
#include "program/import/jnimportdlgs.h"

#include "program/main/jnprogramapp.h"

#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errstore.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "resources/ids/import.h"
#include "resources/ids/ui/import.h"

#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <string>

int IMPORT_CLASS_COUNT = 0;

namespace {
void SetLabel(Window* pDialog, int iControl, int iText) { FixedText(pDialog, iControl).SetText(RyResText(iText)); }

// Disables (or enables) the frame and every MDI child of it.
void EnableFrame(JnWinMDIBase* pFrame, int fEnable)
{
    // The dialogs may be made without a frame, and there is then nothing to switch.
    if (!pFrame) return;
    if (fEnable)
        pFrame->Enable();
    else
        pFrame->Disable();
    for (JnWinMDIChild* pChild : pFrame->rkGetChildWindows()) {
        // The child list can hold null entries, which are passed over.
        if (!pChild) continue;
        if (fEnable)
            pChild->Enable();
        else
            pChild->Disable();
    }
}

std::string Caption(int iText, const char* pszFileName)
{
    // The "%s" of the caption gives way to the file's title without directory or extension. A
    // caption without it is used unchanged.
    std::string strCaption = RyResText(iText);
    if (size_t at = strCaption.find("%s"); at != std::string::npos)
        strCaption.replace(at, 2, ImportFileTitle(pszFileName).c_str());
    return strCaption;
}
} // namespace

int fImportIsBatch()
{
    // The cast gives null both for no application object and for one of another class, and either
    // counts as not a batch run.
    auto* pApp = dynamic_cast<JnProgramApp*>(pk_APP);
    return pApp && pApp->fIsBatchRun();
}

RyString ImportFileTitle(const char* pszFileName)
{
    // Backslashes are turned into slashes first, because std::filesystem treats them as ordinary
    // characters on systems other than Windows. "C:\models\order.v2.txt" gives "order.v2", as stem
    // removes just the last extension. A null name gives an empty title.
    std::string strName = pszFileName ? pszFileName : "";
    for (char& c : strName)
        if (c == '\\') c = '/';
    return std::filesystem::path(strName).stem().string().c_str();
}

// ---- progress ----

JnImportProgressDlg::JnImportProgressDlg(JnWinMDIBase* pFrame, const char* pszFileName)
    : JnWinDialog(pFrame, kDlgImportProgress, 0), m_objects(this, kCtlImportObjects),
      m_triples(this, kCtlImportTriples), m_values(this, kCtlImportValues), m_narrative(this, kCtlImportNarrative),
      m_panel(this, kCtlImportPanel), m_function(this, kCtlImportFunction), m_errors(this, kCtlImportErrors),
      m_percent(this, kCtlImportPercent)
{
    SetLabel(this, kCtlImportObjectsLabel, kTxtImportObjectsCreated);
    SetLabel(this, kCtlImportTriplesLabel, kTxtImportTriplesCreated);
    SetLabel(this, kCtlImportValuesLabel, kTxtImportValuesCreated);
    SetLabel(this, kCtlImportNarrativeLabel, kTxtImportNarrativeFor);
    SetLabel(this, kCtlImportPanelLabel, kTxtImportPanelImported);
    SetLabel(this, kCtlImportFunctionLabel, kTxtImportFunctionImported);
    SetLabel(this, kCtlImportErrorsLabel, kTxtImportErrorsFound);
    SetLabel(this, kCtlImportPercentLabel, kTxtImportPercentRead);
    SetLabel(this, kCtlImportCountNote, kTxtImportCountNote);
    if (pszFileName && *pszFileName) SetCaption(Caption(kTxtImportProgressCaption, pszFileName).c_str());
    // The frame stays disabled when this dialog goes away, since the destructor only hides it. The
    // results dialog enables it again at the end of its constructor.
    EnableFrame(pFrame, 0);
    // The controls start empty, so the zeros are written once.
    m_iObjects = m_iTriples = m_iValues = m_iErrors = m_iPercent = -1;
    // The previous numbers are -1 and "*" stands for no name, so the dialog starts with five zeros
    // and three empty texts.
    Update(0, 0, 0, 0, 0, "*", "*", "*");
    // Reset after the first fill, so the counter covers only writes made by later updates.
    m_iWrites = 0;
    if (!fImportIsBatch()) Show();
}

JnImportProgressDlg::~JnImportProgressDlg() { Hide(); }

// Writes a control only when its text changes, which saves redrawing during frequent updates;
// m_iWrites counts the real writes.
void JnImportProgressDlg::SetValue(FixedText& control, const char* pszText)
{
    // Only the first 32 characters of the shown text are compared.
    const std::string strShown = std::string(control.GetText().c_str()).substr(0, 32);
    // The length is compared as well, so a text that only grows beyond the first 32 characters is
    // still written.
    if (strShown == std::string(pszText).substr(0, 32) && strShown.size() == std::string(pszText).size()) return;
    control.SetText(pszText);
    ++m_iWrites;
}

void JnImportProgressDlg::Update(int iObjects, int iTriples, int iValues, int iPercent, int iErrors,
                                 const char* pszNarrative, const char* pszFunction, const char* pszPanel)
{
    m_iObjects = iObjects;
    m_iTriples = iTriples;
    m_iValues = iValues;
    m_iPercent = iPercent;
    m_iErrors = iErrors;
    // Null and "*" both mean that there is no name to show, and they empty the control.
    auto text = [](const char* psz) { return !psz || std::string(psz) == "*" ? std::string() : std::string(psz); };
    m_strNarrative = text(pszNarrative).c_str();
    m_strFunction = text(pszFunction).c_str();
    m_strPanel = text(pszPanel).c_str();
    SetValue(m_objects, std::to_string(iObjects).c_str());
    SetValue(m_triples, std::to_string(iTriples).c_str());
    SetValue(m_values, std::to_string(iValues).c_str());
    SetValue(m_percent, std::to_string(iPercent).c_str());
    SetValue(m_errors, std::to_string(iErrors).c_str());
    SetValue(m_narrative, m_strNarrative.c_str());
    SetValue(m_function, m_strFunction.c_str());
    SetValue(m_panel, m_strPanel.c_str());
}

int JnImportProgressDlg::fPumpMessages()
{
    // A cancel that is handled during this call is already seen by the return below. Without a Qt
    // application object there are no events to process, and only the flag is returned.
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    return m_fCancelled;
}

// Gives back the numbers of the last Update, which are zeros until the import reports progress.
void JnImportProgressDlg::GetCounts(int& iObjects, int& iTriples, int& iValues, int& iPercent, int& iErrors) const
{
    iObjects = m_iObjects;
    iTriples = m_iTriples;
    iValues = m_iValues;
    iPercent = m_iPercent;
    iErrors = m_iErrors;
}

// Only sets a flag and stops nothing itself. The import has to call fPumpMessages regularly and
// end when it returns nonzero.
void JnImportProgressDlg::Cancelled() { m_fCancelled = 1; }

// ---- results ----

JnImportCompletnDlg::JnImportCompletnDlg(JnWinMDIBase* pFrame, const char* pszFileName, int iObjects, int iTriples,
                                         int iValues, int iPercent, int iErrors)
    : JnWinDialog(pFrame, kDlgImportResults)
{
    SetCaption(Caption(kTxtImportResultsCaption, pszFileName).c_str());
    SetLabel(this, kCtlImportStatusLabel, kTxtImportStatus);
    SetLabel(this, kCtlImportObjectsLabel, kTxtImportObjectsCreated);
    SetLabel(this, kCtlImportTriplesLabel, kTxtImportTriplesCreated);
    SetLabel(this, kCtlImportValuesLabel, kTxtImportValuesCreated);
    SetLabel(this, kCtlImportErrorsLabel, kTxtImportErrorsFound);
    SetLabel(this, kCtlImportPercentLabel, kTxtImportPercentRead);
    SetLabel(this, kCtlImportCountNote, kTxtImportCountNote);
    EnableFrame(pFrame, 0);
    // Clears the status texts that were set on the frame while functions were being imported.
    if (pFrame) {
        pFrame->SetMDIStatusText("");
        pFrame->SetMDIChildStatusText("");
    }
    FixedText(this, kCtlImportObjects).SetText(std::to_string(iObjects).c_str());
    FixedText(this, kCtlImportTriples).SetText(std::to_string(iTriples).c_str());
    FixedText(this, kCtlImportValues).SetText(std::to_string(iValues).c_str());
    FixedText(this, kCtlImportErrors).SetText(std::to_string(iErrors).c_str());
    FixedText(this, kCtlImportPercent).SetText(std::to_string(iPercent).c_str());
    // The percentage alone decides the status: 100 shows the completed text, and 99 or less shows
    // the cancelled one. The error count plays no part.
    FixedText(this, kCtlImportStatus).SetText(RyResText(iPercent == 100 ? kTxtImportCompleted : kTxtImportCancelled));
    if (!fImportIsBatch()) Show();
    // Runs in batch mode too, where nothing was shown, and undoes the disabling done here and by
    // the progress dialog.
    EnableFrame(pFrame, 1);
}

JnImportCompletnDlg::~JnImportCompletnDlg() = default;

void JnImportCompletnDlg::OKed()
{
    EndDlg(1);
    // Error batch mode is switched off once the user confirms the results. Both pointers are
    // tested, as the application or its error store may not exist.
    if (pk_APP && pk_APP->pkErrStore) pk_APP->pkErrStore->SetErrBatchMode(0);
}
