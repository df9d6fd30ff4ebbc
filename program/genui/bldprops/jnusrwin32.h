// The user build settings: one page for each kind of Windows C++ build, with the
// developer's compiler and linker options and pre-link and post-build commands for the
// Debug and the Release configuration. Set writes the shown configuration at once.
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rymedit.h"
#include "platform/rygui/rymenu.h"

#include <string>

class JnWinBldOptsDialog;

class JnUsrWin32CV : public JnWinPropertyPage {
public:
    enum Kind { kWinCInt, kWinCExt, kNTInt, kNTExt, kPanel, kTopic, kExe, kKinds };
    enum Field { kCompiler, kLinker, kPreLink, kPostBuild, kFields };

    // Writes the shown configuration; 1.
    int fSave() override;
    void Pressed(int iControlId) override;
    // Typing in an edit and choosing in the configuration list keep Set current.
    void EditChange(ControlEvt& evt) override;
    void ListBoxSel(ControlEvt& evt) override;

    void InitPage();
    // The edits of the kind's fields from the build file for the selected configuration.
    void LoadConfigOptions();
    // Set is enabled when a used edit differs from what is stored.
    void UpdateSetButton();
    // Warns (3216) of switches that conflict with the generated settings; always 1.
    int fCheckCompilerOptions(const std::string& strOptions, const char* pszConfig);
    int fCheckOptions(const std::string&) { return 1; }

    // Whether the kind uses the field.
    static int fUses(int iKind, int iField);
    // The kind's section of the build file.
    std::string Section() const;
    int iGetConfig() const { return m_iConfig; }

protected:
    JnUsrWin32CV(int iKind, JnWinBldOptsDialog* pSheet, unsigned uName, unsigned uListText, int iIcon, unsigned uTitle);

private:
    // The stored value of a field in a configuration, line breaks as the edits show them.
    std::string Stored(int iField, int iConfig) const;
    Control& Edit(int iField);

public:
    // The edit of a field (compiler, linker, pre-link, post-build).
    MEdit& rkGetEdit(int iField);
    // The macros the edits' menu inserts: command and text.
    static const StrctCmdInsrt* pkInsertTable(int& nEntries);

private:
    int m_iKind;
    int m_iConfig = 1;
    std::string m_astrKinds[kKinds];
    std::string m_astrConfigs[2];
    ComboBox m_config;
    // The edits share the pop-up menu with its macros.
    Menu m_menu;
    MEdit m_compiler;
    MEdit m_linker;
    MEdit m_preLink;
    MEdit m_postBuild;
    PushButton m_set;
};

#define JN_USR_WIN32_PAGE(Name)                                                                                        \
    class Name : public JnUsrWin32CV {                                                                                 \
    public:                                                                                                            \
        explicit Name(JnWinBldOptsDialog* pSheet);                                                                     \
    };
JN_USR_WIN32_PAGE(JnUsrWin32CVWinCInt)
JN_USR_WIN32_PAGE(JnUsrWin32CVWinCExt)
JN_USR_WIN32_PAGE(JnUsrWin32CVNTInt)
JN_USR_WIN32_PAGE(JnUsrWin32CVNTExt)
JN_USR_WIN32_PAGE(JnUsrWin32CVPnl)
JN_USR_WIN32_PAGE(JnUsrWin32CVTpc)
JN_USR_WIN32_PAGE(JnUsrWin32CVExe)
#undef JN_USR_WIN32_PAGE
