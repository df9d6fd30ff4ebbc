// "Select Data Source": the data sources the driver manager offers, user and system sources
// by name and file sources by file name, with the user id and password to connect with.
#pragma once

#include "program/gen/dbgen/odbcsche/ryodbcsche.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

#include <string>
#include <vector>

class JnWinODBCSourceDlg : public JnWinDialog {
public:
    // Builds the dialog on the sources; the caller runs it (Show). Result 1 with a source.
    JnWinODBCSourceDlg(Window* pParent, std::vector<RyODBCSource> sources);
    void OKed() override;
    void Cancelled() override;

    // The choice after OK.
    const RyODBCSource& rkGetSource() const { return m_chosen; }
    const std::string& rkGetUser() const { return m_strUser; }
    const std::string& rkGetPassword() const { return m_strPassword; }

private:
    std::vector<RyODBCSource> m_sources;
    ListBox m_list;
    SingleLineEdit m_user;
    SingleLineEdit m_password;
    RyODBCSource m_chosen;
    std::string m_strUser;
    std::string m_strPassword;
};
