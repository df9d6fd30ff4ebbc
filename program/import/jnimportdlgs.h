// The two dialogs of a host model extract import: the modeless progress dialog with the
// counts and Cancel, and the modal results dialog. While either is up the main frame and
// its MDI children are disabled. In a batch neither is shown.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

class JnWinMDIBase;

// The instances of the two dialogs that live now.
extern int IMPORT_CLASS_COUNT;

class JnImportClassCount {
public:
    JnImportClassCount() { ++IMPORT_CLASS_COUNT; }
    JnImportClassCount(const JnImportClassCount&) = delete;
    JnImportClassCount& operator=(const JnImportClassCount&) = delete;
    ~JnImportClassCount() { --IMPORT_CLASS_COUNT; }
};

class JnImportProgressDlg : public JnWinDialog, public JnImportClassCount {
public:
    // Made on the main frame's window for the import file, shown at once (not in a batch);
    // disables the frame and its children until the caller enables them again.
    JnImportProgressDlg(JnWinMDIBase* pFrame, const char* pszFileName);
    ~JnImportProgressDlg() override;

    // Shows the counts and the three names; a name "*" is shown empty. A value control is
    // rewritten only when its text changes.
    void Update(int iObjects, int iTriples, int iValues, int iPercent, int iErrors, const char* pszNarrative,
                const char* pszFunction, const char* pszPanel);
    // Runs the waiting events of the thread; whether Cancel was pressed.
    int fPumpMessages();
    void GetCounts(int& iObjects, int& iTriples, int& iValues, int& iPercent, int& iErrors) const;
    // Cancel only records the wish: the import sees it at its next check.
    void Cancelled() override;
    int fIsCancelled() const { return m_fCancelled; }
    // How often each value control was written, for the flicker check.
    int iGetWrites() const { return m_iWrites; }

private:
    void SetValue(FixedText& control, const char* pszText);

    FixedText m_objects, m_triples, m_values, m_narrative, m_panel, m_function, m_errors, m_percent;
    RyString m_strNarrative, m_strFunction, m_strPanel;
    int m_fCancelled = 0;
    int m_iObjects = 0, m_iTriples = 0, m_iValues = 0, m_iErrors = 0, m_iPercent = 0;
    int m_iWrites = 0;
};

class JnImportCompletnDlg : public JnWinDialog, public JnImportClassCount {
public:
    // Fills and runs the dialog; when it returns the user has closed it.
    JnImportCompletnDlg(JnWinMDIBase* pFrame, const char* pszFileName, int iObjects, int iTriples, int iValues,
                        int iPercent, int iErrors);
    ~JnImportCompletnDlg() override;
    // Ends the dialog with 1 and turns the error store's batch mode off.
    void OKed() override;
};

// Whether the program runs as a batch: no dialog is shown then.
int fImportIsBatch();
// The file's name without folder and extension.
RyString ImportFileTitle(const char* pszFileName);
