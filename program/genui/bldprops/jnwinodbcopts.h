// The database build page of this computer's build options: what table and view builds
// create in the database, the owner of its objects, and the ODBC data source of local
// builds with the six used last.
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"

#include <string>
#include <vector>

class JnWinBldOptsDialog;

class JnWinODBCOptsCV : public JnWinPropertyPage {
public:
    // One entry of the data-source list: "DataSource", "UID" and "UPWD" (with " <n>").
    struct Entry {
        std::string strSource;
        std::string strUser;
        std::string strPassword;
    };
    static constexpr int kEntries = 6;

    explicit JnWinODBCOptsCV(JnWinBldOptsDialog* pSheet);
    void Load() override;
    int fSave() override;
    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;

    void FillDataSources();
    // Lets the user choose one of the driver manager's data sources and connects to it
    // once; the source becomes current. 0 when nothing was chosen or it did not connect.
    int fBrowseDataSource();
    // Records the current data source as entry 0, the others moved down by one.
    void SaveDataSources();
    // The stored entries 0 to 5, passwords in clear.
    static std::vector<Entry> ReadEntries();

    const std::string& rkGetCurrent() const { return m_strCurrent; }

    // A connection string read as pairs of keyword, "=" and value separated by ";", up to the
    // first pair without "="; a value in braces may hold ";" and doubled "}".
    struct Connection {
        std::string strSource;
        std::string strUser;
        std::string strPassword;
    };
    static Connection ReadConnectionString(const std::string& strConnection);

private:
    // "None" first, then the name and the other names in the order given.
    void RebuildList(const std::string& strFirst, const std::vector<std::string>& others, size_t iMaxOthers);

    CheckBox m_primaryKey;
    CheckBox m_foreignKey;
    CheckBox m_defaultValues;
    CheckBox m_checkConstraints;
    CheckBox m_namedConstraints;
    CheckBox m_triggers;
    SingleLineEdit m_owner;
    ComboBox m_sources;
    PushButton m_browse;
    std::string m_strCurrent;
    std::string m_strUser;
    std::string m_strPassword;
    int m_fChanged = 0;
    int m_fUserEmpty = 1;
    int m_fPasswordEmpty = 1;
    int m_fChosen = 0;
    int m_fFilling = 0;
};
