// The starts of a host model extract import.
#include "program/import/jnimportmodel.h"

#include "program/import/jnextractimport.h"
#include "program/import/jnimportdlgs.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryresource.h"
#include "repository/utils/jnapplication.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/error/errreport.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/jnwinmdichild.h"
#include "resources/ids/import.h"

#include <string>

// The returned pointer leads into strName's own text, so the caller must keep strName alive and
// unchanged while using it. A kind other than the first two gets the function filter.
const char* pszChooseExtractFile(RyString& strName, int iKind)
{
    const int iFilter = iKind == kImportDataMigration   ? kTxtImportDataFilter
                        : iKind == kImportAppIntegrator ? kTxtImportIntegratorFilter
                                                        : kTxtImportFunctionFilter;
    JnFileDialog dialog(JnAppMainFrame(), RyResText(iFilter), 0, 1, nullptr, nullptr);
    strName = dialog.Result() == 1 ? dialog.GetFileName() : "";
    return strName.c_str();
}

int ImportModelExtract(int iKind, const char* pszFileName, int* piObjects, int* piErrors)
{
    // The early returns from here to the confirmation leave *piObjects and *piErrors untouched, so
    // a caller must set them beforehand, as JnImportArgs does with its zeroed members.
    if (!JnAppLocalMdl()) {
        ErrorLog(kMsgImportNoLocalModel);
        return -1;
    }
    JnWinMDIBase* pFrame = JnAppMainFrame();
    RyString strFile = pszFileName ? pszFileName : "";
    // Remembered for the end as well: a run whose file was named by the caller skips both the
    // question here and the results dialog.
    const int fChosen = strFile.IsEmpty();
    if (fChosen) {
        pszChooseExtractFile(strFile, iKind);
        if (strFile.IsEmpty()) return -1;
        std::string strText = RyResText(kTxtImportConfirm);
        // The path is put in by plain replacement, not through a formatter, so a percent sign in a
        // folder name does no harm. Only the first "%s" is replaced.
        if (size_t at = strText.find("%s"); at != std::string::npos) strText.replace(at, 2, strFile.c_str());
        if (RyGetModalService()->MessageBox(strText.c_str(), RyResText(kTxtImportConfirmCaption),
                                            MB_YESNO | MB_ICONQUESTION, pFrame) != IDYES)
            return -1;
    }
    int iStatus = -1;
    int iObjects = 0, iTriples = 0, iValues = 0, iPercent = 0, iErrors = 0;
    {
        // The block ends the progress dialog's life before the results dialog is made. The counts
        // live in the progress dialog, so they must be copied out before the closing brace.
        JnImportProgressDlg progress(pFrame, strFile.c_str());
        iStatus = RunExtractImport(&progress, strFile);
        // The progress dialog leaves enabling to its caller. This also undoes the Disable that
        // iRun does before a batch import.
        if (pFrame) {
            pFrame->Enable();
            for (JnWinMDIChild* pChild : pFrame->rkGetChildWindows())
                if (pChild) pChild->Enable();
        }
        progress.fPumpMessages();
        progress.GetCounts(iObjects, iTriples, iValues, iPercent, iErrors);
    }
    if (piObjects) *piObjects = iObjects;
    if (piErrors) *piErrors = iErrors;
    // A run that got nowhere shows nothing; a completed one shows 100.
    if (iPercent <= 0 || iStatus < 0) return iStatus;
    // The constructor itself runs the dialog, so an unnamed temporary is enough and the call
    // returns after the user has closed it.
    if (fChosen) JnImportCompletnDlg(pFrame, strFile.c_str(), iObjects, iTriples, iValues, iPercent, iErrors);
    return iStatus;
}

JnImportArgs::JnImportArgs(const char* pszModel, const char* pszFile)
    : m_strModel(pszModel ? pszModel : ""), m_strFile(pszFile ? pszFile : "")
{
}

int JnImportArgs::iRun()
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->Disable();
    const int iStatus = ImportModelExtract(kImportFunctionMigration, m_strFile.c_str(), &m_iObjects, &m_iErrors);
    // All other ends, a cancel and the -1 of a missing local model included, fall through to exit
    // code 4.
    if (iStatus == JnExtractImport::kNoErrors) return 0;
    // A run refused at its header or whose save failed counted nothing, yet it failed.
    if (m_iErrors < 1) m_iErrors = 1;
    return 4;
}
