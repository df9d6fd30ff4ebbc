// The model editor's options dialog: the focus types shown when the editor has no objects
// of its own, and the display options, kept in the profile.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

#include <vector>

class JnObjType;
class JnTripleEditor;

class JnMDLOptions : public JnWinDialog {
public:
    // Runs the dialog modally over the editor; *pfFocusChanged becomes 1 when the focus
    // type selection changed.
    JnMDLOptions(JnTripleEditor* pEditor, int* pfFocusChanged);

    void ListBoxSel(ControlEvt& evt) override;
    void Pressed(int iControlId) override;
    void OKed() override;

private:
    JnTripleEditor* m_pEditor;
    int* m_pfFocusChanged;
    ListBox m_types;
    CheckBox m_level, m_modifieds, m_stop, m_continuation;
    std::vector<JnObjType*> m_items;
};
