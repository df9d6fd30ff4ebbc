// The pages of an HP-UX system's and a Java build server's build options sheets: the HP-UX
// configuration page (the dispatcher's connection through the system's configuration object,
// and the database its builds use), the HP-UX build page (compiler and linker options, the
// application root) and the Java configuration page (the server's port and transfer buffer,
// the source folder on the server and the JDBC connection). Passwords are kept sealed.
#pragma once

#include "program/genui/bldprops/jnwinbldjava.h"
#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"

class JnWinBldOptsDialog;
class RyConversation;
class RyRemoteHPUXInfo;

class JnWinUnixCfgDlg : public JnWinPropertyPage {
public:
    JnWinUnixCfgDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation);
    void Load() override;
    // Writes the fields and makes the system the active HP-UX system; 0 without it.
    int fSave() override;

private:
    RyRemoteHPUXInfo* pkInfo() const;

    RyConversation* m_pConversation;
    FixedText m_system;
    SingleLineEdit m_userId;
    SingleLineEdit m_password;
    SingleLineEdit m_path;
    SingleLineEdit m_program;
    SingleLineEdit m_dbName;
    SingleLineEdit m_dbUser;
    SingleLineEdit m_dbPassword;
    SingleLineEdit m_tarnPath;
    SingleLineEdit m_oraclePath;
};

class JnWinUnixBldDlg : public JnWinPropertyPage {
public:
    JnWinUnixBldDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation);
    void Load() override;
    int fSave() override;

private:
    RyConversation* m_pConversation;
    CheckBox m_debug;
    SingleLineEdit m_cppOptions;
    SingleLineEdit m_linkOptions;
    SingleLineEdit m_applRoot;
};

class RyWinJavaCfgDlg : public JnWinBldTipPage {
public:
    RyWinJavaCfgDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation);
    void Load() override;
    // Fills the fields from the system's sections, writing a missing key back.
    void LoadSettings();
    // Puts the buffer size into 50 to 16384 ("512" when empty) and the port into 1024 to
    // 65535 (else "2001"); always 1.
    int fValidate() override;
    int fSave() override;
    void EditFocusChg(int iControlId, int fGained) override;

private:
    RyConversation* m_pConversation;
    FixedText m_system;
    SingleLineEdit m_port;
    CheckBox m_debug;
    SingleLineEdit m_sourceDir;
    SingleLineEdit m_buffer;
    SingleLineEdit m_driver;
    SingleLineEdit m_source;
    SingleLineEdit m_user;
    SingleLineEdit m_password;
};
