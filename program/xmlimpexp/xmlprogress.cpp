// The progress controller of an XML operation and its dialog. While the dialog is up, each
// move of the progress runs the waiting events itself: Enter and Escape cancel, other typed
// characters are dropped.
#include "program/xmlimpexp/xmlprogress.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryclock.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryrestables.h"
#include "repository/utils/jnapplication.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winutils.h"
#include "resources/ids/ui/xml.h"
#include "resources/ids/xml.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
// Both the start time and the later readings come through here, so that differences are taken
// within one clock. The application's clock is used when it is set, else the system clock.
RyClock& TheClock() { return pk_APP && pk_APP->pkClock ? *pk_APP->pkClock : RySystemClock(); }

Window* MainWindow() { return JnAppMainFrame(); }

// Takes the keys of the user while a move of the progress runs the waiting events.
class CancelKeys : public QObject {
public:
    explicit CancelKeys(CCancelXMLDialog* pDialog) : m_pDialog(pDialog)
    {
        // A filter on the application object sees events before their receivers do, whichever
        // window has the focus. It is therefore kept only for the length of one processEvents
        // call.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~CancelKeys() override { QCoreApplication::instance()->removeEventFilter(this); }
    // Set by Escape alone. Enter cancels the dialog too but leaves this at 0, so after Enter
    // fSetPos still returns 1 and the caller learns of the cancel through fIsCancelled.
    int fEscape = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        // True swallows an event. Key releases are swallowed whole, while events that are not
        // keys, such as painting and mouse clicks, go on to their receivers.
        if (pEvent->type() != QEvent::KeyPress) return pEvent->type() == QEvent::KeyRelease;
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        switch (pKey->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: m_pDialog->OnCancel(); return true;
        case Qt::Key_Escape:
            m_pDialog->OnCancel();
            fEscape = 1;
            return true;
        // Keys that produce text are dropped. Keys without text, such as the arrows, pass through.
        default: return !pKey->text().isEmpty();
        }
    }

private:
    CCancelXMLDialog* m_pDialog;
};
} // namespace

// ---- the dialog ----

CCancelXMLDialog::CCancelXMLDialog(Window* pParent, const char* pszTitle)
    : RyDialogWindow(nullptr, kDlgXmlProgress, 0), m_strTitle(pszTitle ? pszTitle : ""), m_pParent(pParent),
      m_bar(this, kCtlXmlProgressBar), m_lines{{this, kCtlXmlProgressLine1},
                                               {this, kCtlXmlProgressLine2},
                                               {this, kCtlXmlProgressLine3}}
{
    // The parent may itself be the main window, so the main window is disabled separately only
    // when it is a different one. The destructor makes the same comparison to undo exactly this.
    if (m_pParent) m_pParent->Disable();
    if (Window* pMain = MainWindow(); pMain && pMain != m_pParent) pMain->Disable();
}

CCancelXMLDialog::~CCancelXMLDialog()
{
    if (Window* pMain = MainWindow(); pMain && pMain != m_pParent) pMain->Enable();
    if (m_pParent) {
        m_pParent->Enable();
        m_pParent->SetFocus();
    }
}

int CCancelXMLDialog::fCreate()
{
    // Without the template nothing is initialised and 0 is returned; fSetPos then destroys the
    // dialog object, whose destructor enables the windows again.
    if (!RyFindResDialog(GetTemplateID())) return 0;
    OnInitDialog();
    SetCaption(m_strTitle.c_str());
    return 1;
}

int CCancelXMLDialog::OnInitDialog()
{
    ResizeDialog(this, 1);
    CentreOnScreen(this);
    return 1;
}

void CCancelXMLDialog::OnCancel()
{
    // Any title other than the export title, compared without regard to case, is treated as an
    // import.
    const int iText = m_strTitle.CompareNoCase(RyResText(kTxtXmlExportTitle)) == 0 ? kTxtXmlCancellingExport
                                                                                   : kTxtXmlCancellingImport;
    fShowLine(RyResText(iText));
    // The dialog has no owner: the window that gets the focus back is the main window.
    if (Window* pMain = MainWindow()) {
        pMain->Enable();
        pMain->SetFocus();
    }
    Hide();
    // Hiding does not destroy the dialog: the controller still owns it and reads this flag later.
    // Nothing here sets the flag back to 0.
    m_fCancelled = 1;
}

// The lines work as a stack. With "A" in the first line, "B" goes into the second and an empty
// text then clears "B" again. A text offered when all three are filled is refused with 0.
int CCancelXMLDialog::fShowLine(const char* pszText)
{
    if (pszText && *pszText) {
        for (int i = 0; i < 3; ++i)
            if (m_astrLines[i].IsEmpty()) {
                m_astrLines[i] = pszText;
                m_lines[i].SetText(pszText);
                return 1;
            }
        return 0;
    }
    for (int i = 2; i >= 0; --i)
        if (!m_astrLines[i].IsEmpty()) {
            m_astrLines[i] = "";
            m_lines[i].SetText("");
            return 1;
        }
    return 0;
}

int CCancelXMLDialog::fSetLine2(const char* pszText)
{
    // Writes only to the control, not to m_astrLines, so GetLine and the search for a free line in
    // fShowLine do not see this text.
    if (!GetControl(kCtlXmlProgressLine2)) return 0;
    m_lines[1].SetText(pszText ? pszText : "");
    return 1;
}

int CCancelXMLDialog::fSetLine3(const char* pszText)
{
    if (!GetControl(kCtlXmlProgressLine3)) return 0;
    m_lines[2].SetText(pszText ? pszText : "");
    return 1;
}

void CCancelXMLDialog::ButtonClick(ControlEvt& evt)
{
    if (evt.GetControlID() == IDCANCEL) OnCancel();
}

// ---- the controller ----

CCancelXMLProgress::CCancelXMLProgress(const char* pszTitle, Window* pParent)
    : m_dwStart(TheClock().dwGetTickCount()), m_pParent(pParent), m_strTitle(pszTitle ? pszTitle : "")
{
}

CCancelXMLProgress::~CCancelXMLProgress()
{
    if (m_pDialog) m_pDialog->Hide();
    m_pDialog.reset();
}

CCancelXMLDialog* CCancelXMLProgress::pkCreateDialog()
{
    m_pDialog = std::make_unique<CCancelXMLDialog>(m_pParent, m_strTitle.c_str());
    return m_pDialog.get();
}

// The dialog is made from here, on the first call late enough. The return value is about Escape in
// this call only and is 1 while there is no dialog.
int CCancelXMLProgress::fSetPos(int iPercent)
{
    m_iPos = iPercent;
    if (!m_fShown) {
        // The division drops the fraction: with a delay of 1, 1999 ms counts as 1 second and shows
        // nothing, and 2000 ms counts as 2 and opens the dialog. The subtraction is unsigned, so
        // it stays right when the tick count wraps round.
        const DWORD dwSeconds = (TheClock().dwGetTickCount() - m_dwStart) / 1000;
        if (dwSeconds <= static_cast<DWORD>(m_iDelay)) return 1;
        if (pkCreateDialog()->fCreate()) {
            // Lines pushed before the dialog existed are replayed in order. Just the first three
            // of the twenty fit.
            for (int i = 0; i < 3; ++i)
                if (!m_astrLines[i].IsEmpty()) m_pDialog->fShowLine(m_astrLines[i].c_str());
            ShowControl(kCtlXmlProgressBar, 0);
            m_pDialog->Show();
            m_pDialog->SetFocus();
            m_pDialog->Update();
        } else {
            m_pDialog.reset();
        }
        // Set after a failed creation as well, so creation is tried once. From then on m_pDialog
        // is null and each call returns 1 at the next test.
        m_fShown = 1;
    }
    if (!m_pDialog) return 1;
    if (!m_fBarShown) {
        ShowControl(kCtlXmlProgressBar, 1);
        m_fBarShown = 1;
    }
    // The bar starts at 1 when the position is 0; m_iPos keeps the real value.
    m_pDialog->SetBarPos(iPercent ? iPercent : 1);
    // The waiting events (the painting, the message log, the keys) run when the bar moved or
    // a tenth of a second has passed, not once per object: an operation of many objects
    // would otherwise spend its time painting.
    const DWORD dwNow = TheClock().dwGetTickCount();
    // If events last ran at position 40 and time 1000, a call with 40 at 1050 returns here, while
    // 41 at 1050 or 40 at 1100 runs them.
    if (iPercent == m_iPumpedPos && dwNow - m_dwPumped < kPumpMillis) return 1;
    // Both values are recorded before the events run, so a call of fSetPos made from within an
    // event handler already compares against them.
    m_iPumpedPos = iPercent;
    m_dwPumped = dwNow;
    CancelKeys keys(m_pDialog.get());
    QCoreApplication::processEvents();
    return keys.fEscape ? 0 : 1;
}

int CCancelXMLProgress::fIsCancelled()
{
    // Asking also counts as a move of the progress: it can open the dialog and run the waiting
    // events, so a loop that merely polls this stays responsive. Without a dialog the answer is 0.
    fSetPos(m_iPos);
    if (!m_pDialog) return 0;
    if (!m_pDialog->isVisible()) {
        m_pDialog->Show();
        m_pDialog->Update();
    }
    return m_pDialog->fIsCancelled();
}

int CCancelXMLProgress::fPushLine(const char* pszText)
{
    if (pszText && *pszText) {
        for (int i = 0; i < kLines; ++i)
            if (m_astrLines[i].IsEmpty()) {
                m_astrLines[i] = pszText;
                // Only the first three lines are mirrored. With five pushed, the next two clears
                // leave the dialog unchanged and the third empties its last line.
                if (m_pDialog && i < 3) m_pDialog->fShowLine(pszText);
                return 1;
            }
        return 0;
    }
    for (int i = kLines - 1; i >= 0; --i)
        if (!m_astrLines[i].IsEmpty()) {
            m_astrLines[i] = "";
            if (m_pDialog && i < 3) m_pDialog->fShowLine("");
            return 1;
        }
    return 0;
}

void CCancelXMLProgress::ShowControl(int iControlId, int fShow)
{
    if (!m_pDialog) return;
    Control* pControl = m_pDialog->GetControl(iControlId);
    if (!pControl) return;
    if (fShow)
        pControl->Show();
    else
        pControl->Hide();
}
