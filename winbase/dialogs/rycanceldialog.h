// The progress of a long operation: the controller that the operation creates and
// reports to, and the modeless dialog with a text, a progress bar, Cancel and Help that
// it shows once the operation has lasted more than ten whole seconds.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "platform/ryutil/rystring.h"

#include <memory>

class RyCancelDialog : public RyDialogWindow {
public:
    // Disables the main frame while the dialog lives.
    explicit RyCancelDialog(Window* pParent);
    // Enables the main frame again, unless Cancel already did.
    ~RyCancelDialog() override;

    // Scales the dialog to the application font and clears its caption; 0 when the
    // template is missing.
    virtual int Create();
    virtual void OnHelp();
    // Enables the main frame, hides the dialog and records that the user cancelled.
    virtual void OnCancel();
    // Centres the dialog on the screen.
    virtual int OnInitDialog();

    void SetProcessingText(const char* pszText);
    void SetProgressPercent(int iPercent);
    int IsCancelRequested() const { return m_fCancelRequested; }
    void SetCancelRequested(int fCancel) { m_fCancelRequested = fCancel; }

    void ButtonClick(ControlEvt& evt) override;
    void HelpRequest(HelpRequestEvt& evt) override;

private:
    ProgressBar m_progress;
    FixedText m_text;
    int m_fCancelRequested = 0;
};

class RyCancelDialogCtrl {
public:
    // Starts the clock: the dialog is due after more than ten whole seconds (the delay; a
    // negative delay makes it due at once).
    explicit RyCancelDialogCtrl(int iDelay = 10);
    RyCancelDialogCtrl(const RyCancelDialogCtrl&) = delete;
    RyCancelDialogCtrl& operator=(const RyCancelDialogCtrl&) = delete;
    virtual ~RyCancelDialogCtrl();

    // Makes the dialog when it is due; a controller with a dialog of its own overrides it.
    virtual RyCancelDialog* NewCancelDialog();
    // Records the percent; once the dialog is up, moves its bar and lets the user
    // interface run. 0 when the user pressed Escape during this call, else 1.
    int CheckCancelDialog(int iPercent);
    // Non-zero once the user has cancelled; shows a dialog hidden by Cancel again.
    int IsCancelRequested();
    void SetProcessingText(const char* pszText);
    void SetStepPercent(int iPercent) { m_iStepPercent = iPercent; }
    int GetStepPercent() const { return m_iStepPercent; }
    int GetPercent() const { return m_iPercent; }
    RyCancelDialog* GetCancelDialog() const { return m_pDialog.get(); }
    void ShowWindowCtrl(int iControlId, int fShow);

protected:
    // The percent on the dialog that is up: the bar is shown on the first report and a 0
    // moves it to 1.
    virtual void ShowPercent(int iPercent);
    int fBarShown() const { return m_fBarShown; }
    void SetBarShown() { m_fBarShown = 1; }

private:
    DWORD m_dwStart;
    int m_iDelay;
    int m_iPercent = 0;
    int m_fDialogStarted = 0;
    int m_fBarShown = 0;
    std::unique_ptr<RyCancelDialog> m_pDialog;
    RyString m_strProcessing;
    int m_iStepPercent = 0;
};
