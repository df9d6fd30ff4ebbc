// The "Model Options" dialog: the list into which the open local model logs the objects
// that are modified.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"
#include "winbase/dialogs/jnwindialog.h"

class JnObj;

class RyModelOptDialog : public JnWinDialog {
public:
    // Builds the dialog and runs it modally; without a local model only Cancel and Help work.
    explicit RyModelOptDialog(Window* pParent);

    JnObj* pkGetCurrentList() const { return m_pCurrent; }

    void Pressed(int iControlId) override;
    void OKed() override;

private:
    SingleLineEdit m_name;
    PushButton m_select;
    PushButton m_ok;
    RyString m_strKept;
    JnObj* m_pCurrent = nullptr;
};
