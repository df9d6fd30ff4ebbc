// The Java and C# build pages of this computer's build options. Each shows a tip line for
// the field that has the focus and a Browse button that adds files to the path field that
// was active last.
#pragma once

#include "winbase/dialogs/jnwinpropertysheet.h"

#include "platform/rygui/rycontrol.h"

#include <memory>
#include <string>
#include <vector>

class JnWinBldOptsDialog;
class QObject;

// What the two pages share: the tip line, the focus watch and the browse of a path list.
class JnWinBldTipPage : public JnWinPropertyPage {
public:
    // A control took (fGained) or lost the focus.
    virtual void EditFocusChg(int iControlId, int fGained) = 0;
    int iGetLastFocus() const { return m_iLastFocus; }

protected:
    JnWinBldTipPage(JnWinBldOptsDialog* pSheet, ResID dialog, unsigned uName, int iIcon, unsigned uTitle, int iTip);
    JnWinBldTipPage(JnWinBldOptsDialog* pSheet, ResID dialog, const char* pszName, const char* pszListText, int iIcon,
                    unsigned uTitle, int iTip);
    ~JnWinBldTipPage() override;
    // Watches the focus of the controls.
    void WatchFocus(const std::vector<Control*>& controls);
    void SetTip(unsigned uTip);
    // The file dialog on a ";" list: the entry after the last inner ";" (or the pattern)
    // starts it; the chosen file replaces the selection, else becomes or joins the list.
    void BrowseList(SingleLineEdit& edit, const char* pszPattern, const char* pszFilter, unsigned uTitle);
    // An over-long list is cut to 1024 characters with E-BLD-1932, then checked.
    static void CheckListEdit(SingleLineEdit& edit, const char* pszLabel);

    FixedText m_tip;
    PushButton m_browse;
    int m_iLastFocus = 0;

private:
    std::unique_ptr<QObject> m_pFocusWatch;
};

class JnWinBldJava : public JnWinBldTipPage {
public:
    explicit JnWinBldJava(JnWinBldOptsDialog* pSheet);
    void Load() override;
    int fValidate() override;
    int fSave() override;
    void Pressed(int iControlId) override;
    void EditFocusChg(int iControlId, int fGained) override;
    // A value of the local machine's registry (the JDK's two keys are answered); 0 when
    // it cannot be read.
    static int fReadLocalMachineValue(const char* pszKey, const char* pszValue, std::string& strOut);
    // The compiler alias the installed JDK gives: "javac" and its version, at most 1.7;
    // "javac1.5" without one.
    static std::string sDefaultCompilerAlias();

private:
    CheckBox m_debug;
    SingleLineEdit m_alias;
    SingleLineEdit m_javaDir;
    SingleLineEdit m_jdkClasses;
    SingleLineEdit m_userClasses;
    SingleLineEdit m_library;
    ComboBox m_encoding;
    std::string m_strModel;
};

class JnWinBldCSharp : public JnWinBldTipPage {
public:
    explicit JnWinBldCSharp(JnWinBldOptsDialog* pSheet);
    void Load() override;
    int fValidate() override;
    int fSave() override;
    void Pressed(int iControlId) override;
    void EditFocusChg(int iControlId, int fGained) override;
    int fCheckDirEdit();

private:
    CheckBox m_debug;
    SingleLineEdit m_library;
    SingleLineEdit m_references;
    std::string m_strModel;
};
