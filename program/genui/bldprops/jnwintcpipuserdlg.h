// "TCP/IP Connection Details": the user and password a System i, Java or Windows NT
// conversation logs in with, asked when the system's settings lack either or the host refused
// them; it can remember both in the system's settings.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

class RyConversation;

class JnWinTcpipUserDlg : public JnWinDialog {
public:
    // With a conversation the controls are filled and the dialog shown at once.
    JnWinTcpipUserDlg(Window* pParent, RyConversation* pkConversation);
    // Stores the user and the password in the system's settings (remembered as checked).
    void OKed() override;
    // "Remember User" enables "Remember Password"; unchecked, it unchecks and disables it.
    void Pressed(int iControlId) override;

    // The conversations' question: the dialog over the main frame; 1 after OK.
    static int iAsk(RyConversation* pkConversation);

private:
    void Fill();
    RyConversation* m_pkConversation;
    FixedText m_system;
    SingleLineEdit m_user;
    SingleLineEdit m_password;
    CheckBox m_rememberUser;
    CheckBox m_rememberPassword;
};
