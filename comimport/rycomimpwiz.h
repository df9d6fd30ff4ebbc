// The component import wizard: the user picks a registered type library (or browses for a
// library file) and, when it has them, one of its controls, names the package, chooses its
// language and how an existing package is treated, and imports it through the component
// manager's entry points with a progress dialog; the summaries and the number of messages
// logged are shown at the end.
#pragma once

#include "platform/oleaut/oaregstore.h"
#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <vector>

// A type library the wizard offers: as the registration store lists it, or a browsed file.
struct RyComImportLibrary {
    std::string strName;    // the registered description, else the library's name
    std::string strLibName; // the library's own name: the package name's default
    std::string strVersion; // "major.minor"
    std::string strLocale;  // the locale id in decimal
    std::string strPath;
    GUID libid{};
    // The library's controls (coclasses marked as controls), by name.
    std::vector<std::string> controls;
};

class RyComImportWizard;

class RyComImportLibrariesPage : public RyPropertyPageWindow {
public:
    RyComImportLibrariesPage(RyPropertySheetWindow* pSheet, RyComImportWizard& wizard);
    int OnInitDialog() override;
    void ButtonClick(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;
    // Lists the library's controls.
    void ShowControls();

    ListBox m_libraries;
    PushButton m_browse;
    ListBox m_controls;

private:
    RyComImportWizard& m_wizard;
};

class RyComImportOptionsPage : public RyPropertyPageWindow {
public:
    RyComImportOptionsPage(RyPropertySheetWindow* pSheet, RyComImportWizard& wizard);
    int OnInitDialog() override;
    // The chosen library's name, each time another library was chosen.
    int OnSetActive() override;

    SingleLineEdit m_package;
    RadioButton m_winC;
    RadioButton m_winNTC;
    RadioButton m_java;
    CheckBox m_keep;
    CheckBox m_skipDefaults;

private:
    RyComImportWizard& m_wizard;
    int m_iNamedFor = -1;
};

class RyComImportSheet : public RyPropertySheetWindow {
public:
    RyComImportSheet(Window* pParent, RyComImportWizard& wizard, int fModal);
    // The pages agree, then the import runs; 0 keeps the wizard open.
    int Apply() override;

private:
    RyComImportWizard& m_wizard;
};

class RyComImportWizard {
public:
    // Over the parent window; the flags and the data are the caller's. The libraries come
    // from the store.
    RyComImportWizard(Window* pParent, int iFlags, void* pData, int fModal, int iStartPage,
                      RyTypeLibStore& store = RyProgramTypeLibStore());
    ~RyComImportWizard();
    RyComImportWizard(const RyComImportWizard&) = delete;
    RyComImportWizard& operator=(const RyComImportWizard&) = delete;

    // Shows the sheet at the page (the start page when it is out of range).
    void Show(int iPage);

    RyComImportSheet& Sheet() { return *m_pSheet; }
    RyComImportLibrariesPage& LibrariesPage() { return *m_pLibraries; }
    RyComImportOptionsPage& OptionsPage() { return *m_pOptions; }
    const std::vector<RyComImportLibrary>& Libraries() const { return m_libraries; }
    // The chosen library, -1 for none.
    int ChosenLibrary() const;

    // Asks for a library file; a file that is no type library is reported and not listed.
    void Browse();
    // Imports the chosen library (or its chosen control); 0 when none is chosen.
    int Import();

private:
    void ListRegisteredLibraries();
    // The library's name, control names and attributes; 0 when it is no type library.
    int ReadLibrary(const std::string& strPath, RyComImportLibrary& lib);

    Window* m_pParent;
    int m_iStartPage;
    RyTypeLibStore& m_store;
    std::vector<RyComImportLibrary> m_libraries;
    std::unique_ptr<RyComImportSheet> m_pSheet;
    std::unique_ptr<RyComImportLibrariesPage> m_pLibraries;
    std::unique_ptr<RyComImportOptionsPage> m_pOptions;
};
