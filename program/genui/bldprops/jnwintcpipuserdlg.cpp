// The TCP/IP connection details dialog.
#include "program/genui/bldprops/jnwintcpipuserdlg.h"

#include "program/gen/rmtsys/ryconversation.h"
#include "program/gen/rmtsys/ryremotecfg.h"

#include "repository/utils/jnapplication.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/ui/bldopts.h"

#include <cctype>
#include <string>

namespace {
constexpr int kUserLimit = 10;
constexpr int kPasswordLimit = 128;
} // namespace

JnWinTcpipUserDlg::JnWinTcpipUserDlg(Window* pParent, RyConversation* pkConversation)
    : JnWinDialog(pParent, kDlgTcpipUser), m_pkConversation(pkConversation), m_system(this, kCtlTcpipUserSystem),
      m_user(this, kCtlAS400User), m_password(this, kCtlAS400Password), m_rememberUser(this, kCtlTcpipRememberUser),
      m_rememberPassword(this, kCtlTcpipRememberPassword)
{
    m_user.SetTextLimit(kUserLimit);
    m_password.SetTextLimit(kPasswordLimit);
    // Without a conversation the dialog is neither filled nor shown, and iAsk then finds no update
    // to report.
    if (!m_pkConversation) return;
    // Filling has to come first: iAsk reads the result as soon as the constructor returns, so the
    // whole exchange with the user takes place inside Show.
    Fill();
    Show();
}

void JnWinTcpipUserDlg::Fill()
{
    RyRemoteCfgInfo* pInfo = m_pkConversation->pkGetRemoteInfo();
    m_system.SetText(m_pkConversation->szName());
    if (!pInfo) return;
    m_user.SetText(pInfo->sGetUser());
    // No separate setting is read for the two boxes: a stored user or password that is not empty
    // means it was remembered.
    m_rememberUser.SetChecked(!pInfo->sGetUser().IsEmpty());
    if (m_rememberUser.isChecked()) {
        m_password.SetText(pInfo->sGetPassword());
        m_rememberPassword.SetChecked(!pInfo->sGetPassword().IsEmpty());
        m_rememberPassword.Enable();
    } else {
        // A password without a remembered user is not shown, and its box stays off until the
        // user's box is checked.
        m_password.SetText("");
        m_rememberPassword.SetChecked(0);
        m_rememberPassword.Disable();
    }
}

void JnWinTcpipUserDlg::Pressed(int iControlId)
{
    // Other controls have nothing that depends on them.
    if (iControlId != kCtlTcpipRememberUser) return;
    if (m_rememberUser.isChecked()) {
        m_rememberPassword.Enable();
    } else {
        m_rememberPassword.SetChecked(0);
        m_rememberPassword.Disable();
    }
}

void JnWinTcpipUserDlg::OKed()
{
    RyRemoteCfgInfo* pInfo = m_pkConversation ? m_pkConversation->pkGetRemoteInfo() : nullptr;
    if (pInfo) {
        // The user profile is upper case.
        std::string strUser = m_user.GetText().c_str();
        // "user1" is stored as "USER1"; the password below keeps its case.
        for (char& c : strUser) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        pInfo->SetUser(strUser.c_str(), m_rememberUser.isChecked());
        RyString strPassword = m_password.GetText();
        // Both boxes must be checked for the password to be remembered. It is handed over either
        // way, with the flag telling the settings which case it is.
        pInfo->SetPassword(strPassword.c_str(), m_rememberUser.isChecked() && m_rememberPassword.isChecked());
    }
    // This flag is what iAsk turns into its 1, and it is set even when there was no configuration
    // to store into.
    SetNeedUpdate(1);
    EndDlg(1);
}

int JnWinTcpipUserDlg::iAsk(RyConversation* pkConversation)
{
    JnWinTcpipUserDlg dialog(pk_APP ? pk_APP->pkMainFrame : nullptr, pkConversation);
    return dialog.NeedUpdate() ? 1 : 0;
}
