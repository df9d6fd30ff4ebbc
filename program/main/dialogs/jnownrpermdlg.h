// The "Change Owner / Permissions" dialog: the owner and the update permission of many
// objects at once, for the selected objects of one owner, of no owner or of all owners.
#pragma once

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/jncontainer.h"
#include "winbase/controls/jnitembox.h"
#include "winbase/dialogs/jnwindialog.h"

#include <memory>

class JnObj;
class JnUser;

class JnOwnrPermDlg : public JnWinDialog {
public:
    // Builds the lists and the permission controls and runs modally.
    JnOwnrPermDlg(Window* pParent, JnContainer<JnObj>* pObjects);
    ~JnOwnrPermDlg() override;

    // The two choices that stand for no user: never stored in the model.
    JnUser* pkAllUser() const { return m_pAll.get(); }
    JnUser* pkUnknownUser() const { return m_pUnknown.get(); }

    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;
    void OKed() override;

private:
    void FillOwnedBy();
    void SetUpNewOwner();
    void SetUpPermissions();
    void RefreshTexts();

    JnContainer<JnObj>* m_pObjects;
    ItemBox<ComboBox, JnUser> m_ownedBy;
    ItemBox<ComboBox, JnUser> m_newOwner;
    CheckBox m_changeOwner;
    CheckBox m_changePermissions;
    RadioButton m_user;
    RadioButton m_group;
    RadioButton m_world;
    FixedText m_userText;
    FixedText m_groupText;
    FixedText m_worldText;
    std::unique_ptr<JnUser> m_pAll;
    std::unique_ptr<JnUser> m_pUnknown;
};
