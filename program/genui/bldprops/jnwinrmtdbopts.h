// The database pages of a remote system's build options: what table and view builds on a
// Windows NT server (with the owner of the objects) or through JDBC on a Java server create
// in the database. Both keep their keys in the system's data-access section.
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"

#include <memory>

class JnWinBldOptsDialog;
class RyConversation;

class JnWinRemoteDBOptsPage : public JnWinPropertyPage {
public:
    void Load() override;
    // 0 without a system or its configuration; failed writes are reported and still count.
    int fSave() override;

protected:
    JnWinRemoteDBOptsPage(JnWinBldOptsDialog* pSheet, RyConversation* pSystem, int iDialog, const char* pszName,
                          int iIcon, unsigned uTitle, int fOwner);

private:
    RyConversation* m_pSystem;
    CheckBox m_primaryKey;
    CheckBox m_foreignKey;
    CheckBox m_defaultValues;
    CheckBox m_checkConstraints;
    CheckBox m_namedConstraints;
    CheckBox m_triggers;
    std::unique_ptr<SingleLineEdit> m_pOwner; // the NT page's only
};

class JnWinNTODBCOptsDlg : public JnWinRemoteDBOptsPage {
public:
    JnWinNTODBCOptsDlg(JnWinBldOptsDialog* pSheet, RyConversation* pSystem);
};

class RyWinJDBCOptsDlg : public JnWinRemoteDBOptsPage {
public:
    RyWinJDBCOptsDlg(JnWinBldOptsDialog* pSheet, RyConversation* pSystem);
};
