// The wizards dialog: the wizards described by the ".txt" files of the Wizards folder beside
// the program, listed by name and description; OK starts the chosen one, a program as a
// process of its own, a library by calling its entry point.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "winbase/dialogs/jnwindialog.h"

#include <string>
#include <vector>

class Window;

// One description file: the wizard's file, its description and a library's entry point.
struct RyWizardDesc {
    std::string strFile;
    std::string strDescription;
    std::string strEntry;
};

// Reads a description file: up to three lines, each cut at its line feed (a carriage return
// before it dropped) and at 260 characters (the rest of a longer line is skipped). Missing
// lines, and all three of a file that cannot be opened, are empty.
RyWizardDesc RyReadWizardDesc(const std::string& strPath);

class CWizardsDlg : public JnWinDialog {
public:
    // Made over the parent; Run shows it modally.
    explicit CWizardsDlg(Window* pParent);
    ~CWizardsDlg() override;
    int Run();

    void Pressed(int iControlId) override;
    void OKed() override;
    void Cancelled() override;
    // A double click in the list runs the wizard as OK does.
    void ListBoxClk(ControlEvt& evt) override;

    // "Wizards" in the user's data folder of the program ("tarn" in $XDG_DATA_HOME).
    const std::string& WizardsFolder();
    static std::string WizardsParent();
    // Fills the list again from the folder.
    void Refresh();

private:
    void FillList();
    void FreeEntries();
    // Starts the selected wizard; 0 when the dialog stays open.
    int fRunSelected();

    ListBox m_list;
    std::string m_strFolder;
    std::vector<RyWizardDesc*> m_entries;
    class KeyFilter;
    KeyFilter* m_pKeyFilter = nullptr;
};
