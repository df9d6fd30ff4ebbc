// The progress of one XML operation: a controller that shows a small modeless dialog with
// three status lines, a bar and Cancel only once the operation has lasted more than a whole
// second beyond its delay, keeps a stack of twenty status lines, and while the dialog is up
// lets the user interface run when the progress moves or a tenth of a second has passed.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <memory>

class CCancelXMLDialog : public RyDialogWindow {
public:
    // Disables the parent and the main window (when it is not the parent) while it lives.
    CCancelXMLDialog(Window* pParent, const char* pszTitle);
    // Enables them again and gives the parent the focus.
    ~CCancelXMLDialog() override;

    // Makes the window from its template, without owner, captioned with the title.
    int fCreate();
    int OnInitDialog();
    // Shows "Cancelling XML Export" or "... Import" in the first free line, hides the
    // dialog and records that the user cancelled.
    void OnCancel();
    // A text goes into the first empty one of the three lines; an empty text clears the
    // last filled one. False when there is no room or nothing to clear.
    int fShowLine(const char* pszText);
    int fSetLine2(const char* pszText);
    int fSetLine3(const char* pszText);
    void SetBarPos(int iPos) { m_bar.SetPosition(iPos); }
    int fIsCancelled() const { return m_fCancelled; }
    RyString GetLine(int i) const { return i >= 0 && i < 3 ? m_astrLines[i] : RyString(); }

    void ButtonClick(ControlEvt& evt) override;

private:
    int m_fCancelled = 0;
    RyString m_strTitle;
    Window* m_pParent;
    ProgressBar m_bar;
    FixedText m_lines[3];
    RyString m_astrLines[3];
};

class CCancelXMLProgress {
public:
    static constexpr int kLines = 20;
    static constexpr DWORD kPumpMillis = 100;

    CCancelXMLProgress(const char* pszTitle, Window* pParent);
    CCancelXMLProgress(const CCancelXMLProgress&) = delete;
    CCancelXMLProgress& operator=(const CCancelXMLProgress&) = delete;
    ~CCancelXMLProgress();

    // Records the position; once the dialog is up, moves the bar and runs the waiting
    // events when the position changed or kPumpMillis have passed since they last ran.
    // False when the user pressed Escape during this call.
    int fSetPos(int iPercent);
    // The position again; a dialog hidden by Cancel is shown again. Whether the user
    // cancelled.
    int fIsCancelled();
    int fPushLine(const char* pszText);
    CCancelXMLDialog* pkCreateDialog();
    void ShowControl(int iControlId, int fShow);

    CCancelXMLDialog* pkGetDialog() const { return m_pDialog.get(); }
    RyString GetLine(int i) const { return i >= 0 && i < kLines ? m_astrLines[i] : RyString(); }
    int iGetPos() const { return m_iPos; }

private:
    DWORD m_dwStart;
    int m_iDelay = 1;
    int m_iPos = 0;
    // The position and the time at which the waiting events last ran.
    int m_iPumpedPos = -1;
    DWORD m_dwPumped = 0;
    int m_fShown = 0;
    int m_fBarShown = 0;
    Window* m_pParent;
    std::unique_ptr<CCancelXMLDialog> m_pDialog;
    RyString m_astrLines[kLines];
    RyString m_strTitle;
    int m_iUnused = 0;
};
