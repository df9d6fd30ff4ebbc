// The C++ build page of this computer's build options: the build type, stopping at the
// first error, forced builds, action diagram debugging, the build window's state and
// workspace size, and one pre-built user library with its header folders. "Customize..."
// opens the user build settings.
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"

#include <memory>
#include <string>
#include <vector>

class JnWinBldOptsDialog;
class QObject;

// A user library of the build file: its section, description, libraries and header folders.
struct JnUserLibrary {
    std::string strName;
    std::string strDesc;
    std::string strLibraries;
    std::string strHeaders;
};

class JnWinBldWin32CV : public JnWinPropertyPage {
public:
    explicit JnWinBldWin32CV(JnWinBldOptsDialog* pSheet);
    ~JnWinBldWin32CV() override;

    void Load() override;
    // Cuts over-long lists (E-BLD-1932) and warns of missing entries; a workspace size of
    // "0" keeps the page (12218).
    int fValidate() override;
    int fSave() override;
    void Pressed(int iControlId) override;
    // A control took (fGained) or lost the focus: Browse serves the two list edits.
    void EditFocusChg(int iControlId, int fGained);

    // The default entry where the library list is empty, then the entry read and shown.
    void LoadLibraries();
    void StoreLibraryEdits(JnUserLibrary& library);
    void OpenUserBuildSettings();
    void FreeLibraries() { m_libList.clear(); }

    // The folders Browse starts in when the list's entry is no folder.
    static std::string sGetDefaultLibraryFolder();
    static std::string sGetDefaultHeaderFolder();

    const std::vector<std::unique_ptr<JnUserLibrary>>& rkGetLibraries() const { return m_libList; }
    int iGetLastFocus() const { return m_iLastFocus; }

private:
    void Browse();
    void EnableLists();

    RadioButton m_release;
    RadioButton m_releasePdb;
    RadioButton m_debug;
    CheckBox m_stopBuild;
    CheckBox m_adDebug;
    CheckBox m_forceBuild;
    ComboBox m_window;
    SingleLineEdit m_workspace;
    CheckBox m_useLibs;
    SingleLineEdit m_libraries;
    SingleLineEdit m_headers;
    PushButton m_customize;
    PushButton m_browse;
    std::vector<std::unique_ptr<JnUserLibrary>> m_libList;
    int m_iLastFocus = 0;
    std::unique_ptr<QObject> m_pFocusWatch;
};
