// The find and replace dialog of the source views.
#include "program/srcedit/csourcefinddlg.h"

#include "program/srcedit/csourceviewmfc.h"

#include "platform/rygui/rycontrol.h"
#include "resources/ids/ui/srcedit.h"

#include <climits>

// Fills the find or the replace template from the arguments and passes its buttons to the view as
// action codes. m_fFindOnly picks the template here, and the getters must go by the same flag,
// since the two templates number their controls differently. Closing hides the window and sets
// m_fClosed but frees nothing, so the owner decides when the object goes.
CSourceFindDlg::CSourceFindDlg(CSourceViewMfc* pView, int fFindOnly, const std::string& strFind,
                               const std::string& strReplace, int fDown, int fMatchCase)
    : JnWinDialog(nullptr, fFindOnly ? kDlgSrcFind : kDlgSrcReplace, 0), m_pView(pView), m_fFindOnly(fFindOnly)
{
    SingleLineEdit find(this, fFindOnly ? kCtlSrcFindWhat : kCtlSrcReplaceFindWhat);
    // The search text has no length limit.
    find.SetTextLimit(INT_MAX);
    find.SetText(strFind.c_str());
    CheckBox(this, fFindOnly ? kCtlSrcMatchCase : kCtlSrcReplaceMatchCase).SetChecked(fMatchCase);
    CheckBox(this, fFindOnly ? kCtlSrcWholeWord : kCtlSrcReplaceWholeWord).SetChecked(0);
    if (fFindOnly) {
        RadioButton(this, kCtlSrcDown).SetChecked(fDown);
        RadioButton(this, kCtlSrcUp).SetChecked(!fDown);
    } else {
        SingleLineEdit with(this, kCtlSrcReplaceWith);
        with.SetTextLimit(INT_MAX);
        with.SetText(strReplace.c_str());
    }
}

CSourceFindDlg::~CSourceFindDlg() { Close(); }

std::string CSourceFindDlg::strGetFind()
{
    return SingleLineEdit(this, m_fFindOnly ? kCtlSrcFindWhat : kCtlSrcReplaceFindWhat).GetText().str();
}

std::string CSourceFindDlg::strGetReplace()
{
    return m_fFindOnly ? std::string() : SingleLineEdit(this, kCtlSrcReplaceWith).GetText().str();
}

// The replace template has no direction buttons, so its search runs downwards.
int CSourceFindDlg::fGetDown() { return m_fFindOnly ? RadioButton(this, kCtlSrcDown).isChecked() : 1; }

int CSourceFindDlg::fGetMatchCase()
{
    return CheckBox(this, m_fFindOnly ? kCtlSrcMatchCase : kCtlSrcReplaceMatchCase).isChecked();
}

int CSourceFindDlg::fGetWholeWord()
{
    return CheckBox(this, m_fFindOnly ? kCtlSrcWholeWord : kCtlSrcReplaceWholeWord).isChecked();
}

void CSourceFindDlg::Activate()
{
    Show();
    if (QWidget* w = Handle()) {
        w->activateWindow();
    }
}

void CSourceFindDlg::Close()
{
    // Cancelled closes the dialog and the destructor calls Close again; the flag turns the second
    // call into nothing.
    if (m_fClosed) return;
    m_fClosed = 1;
    EndDlg(IDCANCEL);
    Hide();
}

void CSourceFindDlg::Notify(int iAction)
{
    // After ForgetView the pointer is null and the buttons no longer reach a view.
    if (m_pView) m_pView->OnFindReplace(this, iAction);
}

void CSourceFindDlg::OKed() { Notify(kSrcFindNext); }

void CSourceFindDlg::Cancelled()
{
    Notify(kSrcFindClosing);
    Close();
}

void CSourceFindDlg::Pressed(int iControlId)
{
    if (m_fFindOnly) {
        JnWinDialog::Pressed(iControlId);
        return;
    }
    // The two replace buttons exist in the replace template; other ids keep the base handling, and
    // OK arrives through OKed as find next.
    if (iControlId == kCtlSrcReplace)
        Notify(kSrcFindReplace);
    else if (iControlId == kCtlSrcReplaceAll)
        Notify(kSrcFindReplaceAll);
    else
        JnWinDialog::Pressed(iControlId);
}
