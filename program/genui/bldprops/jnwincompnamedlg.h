// "Local Computer Name": asks for this computer's network name, kept in the profile as
// "Network information"/"Computer name", when the host conversation manager has none.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

class JnWinComputerNameDlg : public JnWinDialog {
public:
    // Builds the dialog; the caller runs it (Show) and deletes it.
    explicit JnWinComputerNameDlg(Window* pParent);
    // Asks over the main frame; the host conversation manager's question.
    static void Ask();
    // Stores the name; result 1.
    void OKed() override;
    // With no name stored yet, or "[Local Computer]" typed, stores "[Local Computer]" (result
    // 1), so the question is not asked again; else result 2 and the stored name stays.
    void Cancelled() override;
    // Writes the edit's text to the profile.
    void SaveComputerName();

private:
    SingleLineEdit m_name;
};
