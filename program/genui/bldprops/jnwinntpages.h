// A Windows NT build server's pages of its build options sheet: the configuration page (the
// RPC locator system and the ODBC and Oracle connections of its database builds), the build
// page (build priorities, the server's sub-directories, the active system) and the C++ build
// page (debugging, stop and force flags, workspace size, pre-built libraries), which without
// a system is this computer's "Local WinNT Build". Passwords are kept sealed.
#pragma once

#include "program/genui/bldprops/jnwinbldjava.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

#include <string>

class JnWinBldOptsDialog;
class RyConversation;
class RyRemoteWinNTInfo;

class JnWinNTCfgDlg : public JnWinBldTipPage {
public:
    JnWinNTCfgDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation);
    void Load() override;
    // The six connection fields from the build section, the locator from the configuration.
    void LoadConnections();
    // Writes the fields; the locator enters this computer's name service only when it was
    // edited. 0 without a configuration.
    int fSave() override;
    void EditFocusChg(int iControlId, int fGained) override;

private:
    RyRemoteWinNTInfo* pkInfo() const;

    RyConversation* m_pConversation;
    RyString m_strSystem;
    FixedText m_system;
    SingleLineEdit m_locator;
    SingleLineEdit m_dataSource;
    SingleLineEdit m_dbUser;
    SingleLineEdit m_dbPassword;
    SingleLineEdit m_oraService;
    SingleLineEdit m_oraUser;
    SingleLineEdit m_oraPassword;
};

class JnWinNTBldDlg : public JnWinBldTipPage {
public:
    JnWinNTBldDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation);
    void Load() override;
    int fSave() override;
    void EditFocusChg(int iControlId, int fGained) override;

private:
    RyConversation* m_pConversation;
    RyString m_strSystem;
    std::string m_astrPriorities[4];
    int m_fWasActive = 0;
    FixedText m_system;
    ComboBox m_dbPriority;
    ComboBox m_fnPriority;
    ComboBox m_execPriority;
    SingleLineEdit m_sourceDir;
    SingleLineEdit m_targetDir;
    CheckBox m_active;
};

class JnWinNTBldCDlg : public JnWinBldTipPage {
public:
    // Without a conversation, this computer's page of section "WINNT build".
    JnWinNTBldCDlg(JnWinBldOptsDialog* pSheet, RyConversation* pConversation);
    void Load() override;
    // Over-long lists cut and their paths checked (warnings only); a workspace size that is
    // not above zero keeps the page.
    int fValidate() override;
    int fSave() override;
    void Pressed(int iControlId) override;
    void EditFocusChg(int iControlId, int fGained) override;

    // The section the page edits: the system's build section, or "WINNT build".
    std::string sSection() const;

private:
    void EnableLists();
    void Browse();

    RyConversation* m_pConversation;
    RyString m_strSystem;
    FixedText m_system;
    CheckBox m_debug;
    CheckBox m_adDebug;
    CheckBox m_stopBuild;
    CheckBox m_forceBuild;
    SingleLineEdit m_workspace;
    CheckBox m_useLibs;
    SingleLineEdit m_libraries;
    SingleLineEdit m_headers;
};
