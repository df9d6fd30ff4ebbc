// The property details dialog of the object properties window: one row's texts in full, in
// fields that only show.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

class ObjectPropDetails : public JnWinDialog {
public:
    // Fills dialog 1987 over the owner, which is required, and shows it modally.
    ObjectPropDetails(Window* pOwner, const char* pszCaption, const char* pszVia, const char* pszFrom,
                      const char* pszReplacement, const char* pszTarget, const char* pszVerb, int fReal, int fVisible);

    // Both show help topic 1812 in dialog mode.
    void Help() override;
    void HelpRequest(HelpRequestEvt& evt) override;

private:
    MultiLineEdit m_via;
    MultiLineEdit m_from;
    MultiLineEdit m_replacement;
    SingleLineEdit m_target;
    SingleLineEdit m_verb;
    CheckBox m_real;
    CheckBox m_visible;
};
