// The progress controller and its dialog. While the dialog is up, each report runs the
// waiting events itself: typed characters are dropped, and Tab, Enter, Escape and Alt+H
// work the dialog's two buttons, as the keyboard does on the dialog.
#include "winbase/dialogs/rycanceldialog.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryrestables.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"
#include "resources/ids/ui/winbase.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <cstdint>

namespace {
// Whether Tab has moved the focus to the second button; one flag for every controller.
int g_fFocusToggle = 0;

void EnableMainFrame()
{
    // The frame is enabled before it is given the focus, because a disabled window cannot take it.
    // Without a main frame nothing happens.
    if (JnWinMDIBase* pFrame = MainFrame()) {
        pFrame->Enable();
        pFrame->SetFocus();
    }
}

// Moves the dialog's focus to its next control that takes the focus.
void FocusNextControl(QWidget* pTop)
{
    // The walk starts after the widget that has the focus, or after the dialog itself when none
    // has. The focus chain is a ring, so coming back to the start means that no other control
    // qualifies and the focus stays put.
    QWidget* pFocus = pTop->focusWidget() ? pTop->focusWidget() : pTop;
    for (QWidget* p = pFocus->nextInFocusChain(); p && p != pFocus; p = p->nextInFocusChain()) {
        if (pTop->isAncestorOf(p) && (p->focusPolicy() & Qt::TabFocus) && p->isEnabled() && p->isVisibleTo(pTop)) {
            p->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Takes the keys of the user while a report runs the waiting events.
class CancelKeys : public QObject {
public:
    explicit CancelKeys(RyCancelDialog* pDialog) : m_pDialog(pDialog)
    {
        // Installed on the application object, the filter sees the keys sent to every widget, not
        // just the dialog's. It must therefore live only as long as one run of the waiting events.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~CancelKeys() override { QCoreApplication::instance()->removeEventFilter(this); }
    int fEscape = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() != QEvent::KeyPress && pEvent->type() != QEvent::KeyRelease) return false;
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        bool fAltH = pKey->key() == Qt::Key_H && (pKey->modifiers() & Qt::AltModifier);
        if (pEvent->type() == QEvent::KeyRelease) {
            // Help opens on the release of Alt+H; the press is swallowed in the default case
            // below, so one stroke does not act twice.
            if (fAltH) m_pDialog->OnHelp();
            return fAltH;
        }
        switch (pKey->key()) {
        case Qt::Key_Tab:
            if (QWidget* pTop = m_pDialog->Handle()) FocusNextControl(pTop);
            // The flag follows the focus between the two buttons, since Enter reads the flag and
            // not the focus: after one Tab it runs Help, after two Cancel again.
            g_fFocusToggle = !g_fFocusToggle;
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (g_fFocusToggle)
                m_pDialog->OnHelp();
            else
                m_pDialog->OnCancel();
            return true;
        case Qt::Key_Escape:
            m_pDialog->OnCancel();
            // Only Escape sets this. Cancelling with Enter is recorded in the dialog alone, so
            // CheckCancelDialog still returns 1 for it.
            fEscape = 1;
            return true;
        // Keys without text, such as the arrows, pass through to their widget.
        default: return fAltH || !pKey->text().isEmpty();
        }
    }

private:
    RyCancelDialog* m_pDialog;
};
} // namespace

// ---- the dialog ----

RyCancelDialog::RyCancelDialog(Window* pParent)
    : RyDialogWindow(pParent, kDlgCancel, 0), m_progress(this, kCtlCancelProgress), m_text(this, kCtlCancelProcessing)
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->Disable();
}

RyCancelDialog::~RyCancelDialog()
{
    // After Cancel the frame is already enabled, and a second call would pull the focus to it
    // again.
    if (!m_fCancelRequested) EnableMainFrame();
}

int RyCancelDialog::Create()
{
    if (!RyFindResDialog(GetTemplateID())) return 0;
    // The size is settled before OnInitDialog centres the dialog, as the centre depends on it.
    ResizeDialog(this, 1);
    SetCaption("");
    OnInitDialog();
    return 1;
}

int RyCancelDialog::OnInitDialog()
{
    CentreOnScreen(this);
    return 1;
}

void RyCancelDialog::OnHelp()
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->ShowHelp(kDlgCancel, "dialog");
}

void RyCancelDialog::OnCancel()
{
    // The frame is ready to take over before the dialog disappears. The dialog is only hidden
    // here; the controller still owns it and may show it again.
    EnableMainFrame();
    Hide();
    m_fCancelRequested = 1;
}

void RyCancelDialog::SetProcessingText(const char* pszText) { m_text.SetText(pszText); }

void RyCancelDialog::SetProgressPercent(int iPercent) { m_progress.SetPosition(iPercent); }

void RyCancelDialog::ButtonClick(ControlEvt& evt)
{
    if (evt.GetControlID() == IDCANCEL)
        OnCancel();
    else if (evt.GetControlID() == IDHELP)
        OnHelp();
}

void RyCancelDialog::HelpRequest(HelpRequestEvt&) { OnHelp(); }

// ---- the controller ----

RyCancelDialogCtrl::RyCancelDialogCtrl(int iDelay) : m_dwStart(Clock().dwGetTickCount()), m_iDelay(iDelay) {}

RyCancelDialogCtrl::~RyCancelDialogCtrl() = default;

// The caller takes ownership of the result; an override may return null, and the operation then
// runs without a dialog.
RyCancelDialog* RyCancelDialogCtrl::NewCancelDialog() { return new RyCancelDialog(nullptr); }

int RyCancelDialogCtrl::CheckCancelDialog(int iPercent)
{
    m_iPercent = iPercent;
    if (!m_fDialogStarted) {
        // The unsigned difference survives a wrap of the tick count: a start 1000 ms before the
        // wrap and a reading of 10000 give 11000 ms, so 11 seconds.
        const DWORD dwSeconds = (Clock().dwGetTickCount() - m_dwStart) / 1000;
        // With a delay of 10, 10999 ms count as 10 seconds and still wait, while 11000 ms open the
        // dialog. The signed comparison keeps a delay of -1 below 0 seconds.
        if (static_cast<int64_t>(dwSeconds) <= m_iDelay) return 1;
        // Set before the attempt, so a dialog that cannot be made is not tried again on later
        // reports.
        m_fDialogStarted = 1;
        m_pDialog.reset(NewCancelDialog());
        if (m_pDialog && !m_pDialog->Create()) m_pDialog.reset();
        if (m_pDialog) {
            m_pDialog->SetProcessingText(m_strProcessing.c_str());
            ShowWindowCtrl(kCtlCancelProgress, 0);
            m_pDialog->Show();
            m_pDialog->Update();
        }
        // An earlier controller may have left the flag set, while a new dialog starts with Enter
        // meaning Cancel.
        g_fFocusToggle = 0;
    }
    if (!m_pDialog) return 1;
    ShowPercent(iPercent);
    CancelKeys keys(m_pDialog.get());
    QCoreApplication::processEvents();
    return keys.fEscape ? 0 : 1;
}

void RyCancelDialogCtrl::ShowPercent(int iPercent)
{
    if (!m_fBarShown) {
        ShowWindowCtrl(kCtlCancelProgress, 1);
        m_fBarShown = 1;
    }
    m_pDialog->SetProgressPercent(iPercent ? iPercent : 1);
}

int RyCancelDialogCtrl::IsCancelRequested()
{
    // Repeating the last percent runs the waiting events, and may even open the dialog, so a click
    // made since the last report counts. The result can be ignored because Escape also sets the
    // dialog's own flag.
    CheckCancelDialog(m_iPercent);
    if (!m_pDialog) return 0;
    if (!m_pDialog->isVisible()) {
        m_pDialog->Show();
        m_pDialog->Update();
    }
    return m_pDialog->IsCancelRequested();
}

void RyCancelDialogCtrl::SetProcessingText(const char* pszText)
{
    // The text is kept because the dialog may not exist yet; CheckCancelDialog hands it over when
    // it makes one.
    m_strProcessing = pszText ? pszText : "";
    if (m_pDialog) m_pDialog->SetProcessingText(m_strProcessing.c_str());
}

void RyCancelDialogCtrl::ShowWindowCtrl(int iControlId, int fShow)
{
    if (!m_pDialog) return;
    Control* pControl = m_pDialog->GetControl(iControlId);
    if (!pControl) return;
    if (fShow)
        pControl->Show();
    else
        pControl->Hide();
}
