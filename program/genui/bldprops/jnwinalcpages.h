// The name allocation pages of the generate and build options sheet: the allocator's
// configuration (whether it is active, its parameter file and library, two naming
// switches), tried at once when it is left with new settings, and the parameters of the
// parameter file's "Name allocation" section, edited through a small dialog.
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"
#include "winbase/dialogs/jnwindialog.h"

#include <memory>
#include <string>
#include <vector>

class JnWinBldOptsDialog;
class JnWinHgrid;
class QObject;

class JnWinAlcCfgCV : public JnWinPropertyPage {
public:
    explicit JnWinAlcCfgCV(JnWinBldOptsDialog* pSheet);
    ~JnWinAlcCfgCV() override;
    void Pressed(int iControlId) override;
    int fSave() override;
    void Load() override;
    // Active with new names: the allocator is tried with them; the page can always be left.
    int fValidate() override;
    // The parameter file edit's text, the page loaded first when it is not yet.
    std::string GetParameterFile();
    // An edit took or lost the focus: Browse serves the two file edits only.
    void EditFocusChanged(int iControlId, int fGained);

private:
    // An edit's text with its blanks compressed away, at most 255 characters.
    std::string Compressed(const SingleLineEdit& edit);

    CheckBox m_active;
    FixedText m_paramFileLabel;
    SingleLineEdit m_paramFile;
    FixedText m_dllLabel;
    SingleLineEdit m_dll;
    CheckBox m_sqlLongNames;
    CheckBox m_truncateNames;
    PushButton m_browse;
    std::string m_strBuildFile;
    std::string m_strParamFile;
    std::string m_strDll;
    int m_fWasActive = 0;
    int m_iLastEdit = 0;
    std::unique_ptr<QObject> m_pFocusWatch;
};

// One parameter of the parameter file.
struct JnAlcParameter {
    std::string strKey;
    std::string strValue;
    int fRemoved = 0;
};

class JnWinAlcOptsCV : public JnWinPropertyPage {
public:
    // Loaded as it is made, so every OK writes it.
    JnWinAlcOptsCV(JnWinBldOptsDialog* pSheet, JnWinAlcCfgCV* pConfig);
    ~JnWinAlcOptsCV() override;
    // Shown: a parameter file changed on the configuration page is read afresh.
    void ShowPage() override;
    void Pressed(int iControlId) override;
    // The grid's row activation: the current row's entry in the parameter dialog, or a new
    // entry when there is no current row.
    void DoubleClick() override;
    int fSave() override;
    void AddParameter(const char* pszKey, const char* pszValue);
    // Writes the missing defaults, reads the section's parameters (keeping entries already
    // held), sorts them by key and shows those not removed.
    void FillGrid();
    const std::vector<std::unique_ptr<JnAlcParameter>>& rkGetParameters() const { return m_parameters; }
    JnWinHgrid* pkGetGrid() const { return m_pGrid.get(); }

private:
    JnAlcParameter* pkCurrent();

    JnWinAlcCfgCV* m_pConfig;
    std::string m_strFile;
    std::vector<std::unique_ptr<JnAlcParameter>> m_parameters;
    std::unique_ptr<JnWinHgrid> m_pGrid;
};

// "Add/Edit Name allocation Parameter": changes the entry, or adds one to the page.
class JnWinAlcOptDialog : public JnWinDialog {
public:
    JnWinAlcOptDialog(Window* pParent, JnWinAlcOptsCV* pPage, JnAlcParameter* pEntry);
    void OKed() override;

private:
    JnWinAlcOptsCV* m_pPage;
    JnAlcParameter* m_pEntry;
    SingleLineEdit m_key;
    SingleLineEdit m_value;
};
