// The Action Diagram page of the general options and its three dialogs: the view details,
// the default instructions and the instruction synonyms. The page writes its entries on
// OK; the dialogs write theirs at once, whatever becomes of the sheet.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/rygui/rydialog.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/dialogs/rywinpropsheet.h"

class RyToolOptActionDiagramPage : public RyWinPropertyPage {
public:
    // Notes whether a local model is open now.
    RyToolOptActionDiagramPage(RyWinPropertySheet* pSheet, int iResId);
    // Deletes the statement tables when they were opened for the page's dialogs only.
    ~RyToolOptActionDiagramPage() override;
    void Init() override;
    int Save() override;
    void Pressed(int iId) override;

private:
    int m_fModelWasOpen;
};

class RyADViewSettings : public JnWinDialog {
public:
    // Sets the eight check boxes from the profile; shown by the caller.
    explicit RyADViewSettings(RyToolOptActionDiagramPage* pPage);
    void OKed() override;
};

// Default instructions: which instructions a line starting with a symbol or an object type
// name stands for.
class RyADViewDefaults : public RyDialogWindow {
public:
    explicit RyADViewDefaults(Window* pParent);
    void ListBoxSel(ControlEvt& evt) override;
    void ButtonClick(ControlEvt& evt) override;

private:
    void ShowDefaults();
    void Apply();

    ListBox m_keys;
    ListBox m_instructions;
    PushButton m_apply;
};

// Synonyms: other words for an instruction, kept in capitals.
class RyADViewSynonyms : public RyDialogWindow {
public:
    explicit RyADViewSynonyms(Window* pParent);
    void ListBoxSel(ControlEvt& evt) override;
    void EditChange(ControlEvt& evt) override;
    void ButtonClick(ControlEvt& evt) override;
    // The edit text in capitals, trailing blanks cut, when it may be added; "" otherwise.
    RyString ValidNewSynonym() const;

private:
    void ShowSynonyms();
    void Add();
    void Remove();
    void Apply();

    ListBox m_instructions;
    ComboBox m_synonyms;
    PushButton m_add;
    PushButton m_remove;
    PushButton m_apply;
};
