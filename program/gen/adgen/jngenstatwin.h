// The generation status window: one modeless window for the whole process that shows the
// status, the object and file being generated, the counts of objects, lines (or files),
// warnings and errors, and one button that is Cancel while the run goes on and OK after it.
// Generators never hold the window: they call the free functions below, each of which does
// nothing (or answers 0) while no window is open.
#pragma once

#include "platform/rygui/rydraw.h"
#include "winbase/dialogs/jnwindialog.h"

#include <cstdint>

class JnObj;
class JnTopicType;
class MouseEvt;

class JnGenStatWin : public JnWinDialog {
public:
    // On the main frame (none when there is no main frame); the error and warning bases
    // are the error store's counts now.
    explicit JnGenStatWin(Window* pParent);
    ~JnGenStatWin() override;

    // Before the end the button only raises the cancel flag; after it, it closes the window
    // and gives the main frame and the palettes back.
    void OKed() override;
    void Cancelled() override;
    void MouseMove(MouseEvt& evt) override;
    long QueryClose(Event& evt) override;

    // The counts and texts on the window.
    void ShowLineCounts();
    void ShowObjectCount();
    void ShowErrorCounts();
    // Shows the error counts, then lets the pending window messages run.
    void Refresh();

    int32_t m_lLastRefresh = 0;
    int32_t m_lLineCount = 0;
    int32_t m_lTotalLineCount = 0;
    int32_t m_lErrorBase = 0;
    int32_t m_lWarningBase = 0;
    int m_iObjectCount = 0;
    int m_fActive = 1;
    int m_fFinished = 0;
    int m_fCancelPressed = 0;

private:
    Pointer m_wait{PTR_WAIT};
    Pointer m_arrow{PTR_ARROW};
};

// The window of the run; null when none is open.
JnGenStatWin* pkGetGenStatWin();

void OpenGenStatus(const char* pszCaption, const char* pszStatus);
void OpenGenStatusForObject(JnObj* pObj);
void NextGenStatusObject(JnObj* pObj);
void CountGenStatusLine();
void AddGenStatusCount(int n);
void CountGenStatusObject();
void ResetGenStatusLines();
void ResetGenStatusTotalLines();
void ResetGenStatusObjects();
// Sets the object total shown after the object count, also while no window is open.
int SetGenStatusObjectTotal(int n);
void SetGenStatusFile(const char* pszFile);
void SetGenStatusText(const char* pszText);
void SetGenStatusCaption(const char* pszCaption);
void SetGenStatusButtonText(const char* pszText);
// The counts then count files.
void ShowGenStatusFileCounts();
// While the window is active: takes the counts as the new bases and answers iWarnings.
int SetGenStatusErrorCounts(int iErrors, int iWarnings);
int fGenStatusCancelled();
void FinishGenStatus();
// Takes the finished window up again for a step that follows the run (the build's
// "Compile"): its text, iDone of iTotal objects and the Cancel button, which then calls
// pfnCancel. Does nothing while no window is open.
void ResumeGenStatus(const char* pszText, int iDone, int iTotal, void (*pfnCancel)());
// Ends the resumed step: "Interrupted" when it was cancelled, else success or completed with
// errors; the button is OK again.
void FinishResumedGenStatus(int fInterrupted, int fFailed);
void CloseGenStatus();

// The topic type chosen for the help topic of the run; null when none was chosen.
JnTopicType* pkGetGenStatusTopicType();
