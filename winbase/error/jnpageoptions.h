// The page setup dialog, which edits per printout kind the header and footer texts and
// the margins that print jobs read, and the page options dialogs of the kinds that have
// printing options of their own. Everything they show lives in the profile.
#pragma once

#include "winbase/controls/jncustctl.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"

class JnPageOptions : public JnWinDialog {
public:
    // Builds and runs the dialog over the main frame.
    explicit JnPageOptions(Window* pParent = nullptr);
    ~JnPageOptions() override;

    void LoadOptions();
    void SaveOptions();
    void CleanUp();
    void OKed() override;
    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;

private:
    ComboBox m_kinds;
    SingleLineEdit m_texts[6];
    NumberEdit m_top, m_left, m_right, m_bottom;
    PushButton m_options;
    // The profile section of the kind being edited; empty when none.
    RyString m_strSection;
};

// The page options of action diagrams.
class JnADDetails : public JnWinDialog {
public:
    explicit JnADDetails(JnPageOptions* pParent);
    explicit JnADDetails(Window* pParent);
    void OKed() override;
    void EnableDisable();
    void ButtonClick(ControlEvt& evt) override;

private:
    void Run();
    CheckBox m_variables, m_fields, m_values, m_parameters;
};

// The page options of diagrams: all tiles or the selected ones.
class JnDGDetails : public JnWinDialog {
public:
    explicit JnDGDetails(JnPageOptions* pParent);
    explicit JnDGDetails(Window* pParent);
    void OKed() override;

private:
    void Run();
    RadioButton m_all, m_selected;
};

// The page options of the model editor and the view editor: the options on the first page.
class JnMEDetails : public JnWinDialog {
public:
    explicit JnMEDetails(JnPageOptions* pParent);
    explicit JnMEDetails(Window* pParent);
    void OKed() override;

private:
    void Run();
    CheckBox m_showOptions;
};

class JnVWDetails : public JnWinDialog {
public:
    explicit JnVWDetails(JnPageOptions* pParent);
    explicit JnVWDetails(Window* pParent);
    void OKed() override;

private:
    void Run();
    CheckBox m_showOptions;
};

// The page options of the message log.
class JnMLDetails : public JnWinDialog {
public:
    explicit JnMLDetails(JnPageOptions* pParent);
    explicit JnMLDetails(Window* pParent);
    void OKed() override;

private:
    void Run();
    CheckBox m_boxes[5];
};

// The panel editor has no options: OK only ends the dialog.
class JnPNLDetails : public JnWinDialog {
public:
    explicit JnPNLDetails(JnPageOptions* pParent);
    explicit JnPNLDetails(Window* pParent);
};
