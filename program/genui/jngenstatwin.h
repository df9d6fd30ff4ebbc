// The generation status window: one modeless window for the whole process that shows the
// status, the object and file being generated, the counts of objects, lines (or files),
// warnings and errors, and one button that is Cancel while the run goes on and OK after it.
// Generators never hold the window: they make the status calls of the base
// (program/gen/base/jngenstatus.h), which this window installs; each does nothing (or answers
// 0) while no window is open.
#pragma once

#include "program/gen/base/jngenstatus.h"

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
