// The three update permissions of one object as independent check boxes: the owner, the
// owner's group and everybody.
#pragma once

#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

class JnObj;

class JnObjPermissionDialog : public JnWinDialog {
public:
    // Runs the dialog at once over the object.
    JnObjPermissionDialog(Window* pParent, JnObj* pObj);
    void Pressed(int iControlId) override;
    void OKed() override;

private:
    JnObj* m_pObj;
    CheckBox m_user;
    CheckBox m_group;
    CheckBox m_world;
};
