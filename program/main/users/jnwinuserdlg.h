// The dialogs of a group model's users: adding and changing a user or user group, the verb
// groups and levels a user may change, the users authorized to a level, and setting and
// confirming the current user's password. No password is ever shown, stored or logged in
// clear: the edits are password edits and the repository keeps salted hashes.
#pragma once

#include "winbase/controls/jnitembox.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"
#include "platform/ryutil/rystring.h"
#include "platform/ryutil/rytypes.h"

#include <string>
#include <vector>

class JnGrpMdl;
class JnLevel;
class JnUser;
class JnVerbGroup;

// The list text of a user: "[name]" for a user group, in a buffer shared by every call and
// valid until the next; the plain name for a user. The flag is not used.
const char* pszUserItemText(JnUser* pUser, int iFlag);

// The users, user groups and levels of one group model (by its alias), each in its list's
// order: users and groups by AlphaSortUser, groups by name, levels by SortLevel.
std::vector<JnUser*> JnModelUsers(int iAlias);
std::vector<JnUser*> JnModelUserGroups(int iAlias);
std::vector<JnLevel*> JnModelLevels(int iAlias);
std::vector<JnVerbGroup*> JnModelVerbGroups(int iAlias);

// Adds a user (none given) or changes one. OK takes the entries over only when something was
// touched; the user then is pkGetUser, new when fIsNew.
class JnWinAddUserDialog : public JnWinDialog {
public:
    JnWinAddUserDialog(Window* pParent, JnGrpMdl* pMdl, int iAlias, JnUser* pUser, int fCanChange);

    JnUser* pkGetUser() const { return m_pResult; }
    int fIsNew() const { return m_fNew; }

    void Pressed(int iControlId) override;
    void OKed() override;

private:
    // The group box shows the user's group, or nothing and disabled when he has none.
    void ShowOwnGroup();
    // 1 when a single user of the model has the user group as his group.
    int fHasMembers() const;

    JnGrpMdl* m_pMdl;
    int m_iAlias;
    JnUser* m_pUser;
    int m_fCanChange;
    SingleLineEdit m_name;
    CheckBox m_isGroup;
    SingleLineEdit m_description;
    ItemBox<ComboBox, JnUser> m_group;
    CheckBox m_none;
    JnUser* m_pResult = nullptr;
    int m_fNew = 0;
};

// The verb groups a user may change and his authority to update the group model; another
// user's may be copied in.
class JnWinAuthVerbGroupDialog : public JnWinDialog {
public:
    JnWinAuthVerbGroupDialog(Window* pParent, JnGrpMdl* pMdl, int iAlias, JnUser* pUser, int fCanChange);

    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;
    void OKed() override;

private:
    void Load();

    JnUser* m_pUser;
    int m_fCanChange;
    FixedText m_userName;
    ItemBox<ComboBox, JnUser> m_copyFrom;
    MultiItemBox<JnVerbGroup> m_groups;
    CheckBox m_update;
    int m_fLoading = 0;
};

// The levels a user may change; another user's may be copied in place of them.
class JnWinAuthLevelDialog : public JnWinDialog {
public:
    JnWinAuthLevelDialog(Window* pParent, JnGrpMdl* pMdl, int iAlias, JnUser* pUser, int fCanChange);

    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;
    void OKed() override;

private:
    void Load();
    // 1 when the level lists a user of this model with the name (exact comparison).
    int fListsName(JnLevel* pLevel, const char* pszName) const;

    int m_iAlias;
    JnUser* m_pUser;
    int m_fCanChange;
    FixedText m_userName;
    ItemBox<ComboBox, JnUser> m_copyFrom;
    MultiItemBox<JnLevel> m_levels;
    int m_fLoading = 0;
};

// The users authorized to change a level; another level's may be copied in.
class JnWinAddAuthDialog : public JnWinDialog {
public:
    JnWinAddAuthDialog(Window* pParent, JnGrpMdl* pMdl, int iAlias, JnLevel* pLevel, int fCanChange);

    void Pressed(int iControlId) override;
    void ListBoxSel(ControlEvt& evt) override;
    void OKed() override;

private:
    void Load();

    JnLevel* m_pLevel;
    int m_fCanChange;
    FixedText m_levelName;
    ItemBox<ComboBox, JnLevel> m_copyFrom;
    MultiItemBox<JnUser> m_users;
    int m_fLoading = 0;
};

// Sets the current user's password on the model: the old one checked, an empty new one
// removes it at once, any other is confirmed first.
class JnWinPasswdDialog : public JnWinDialog {
public:
    JnWinPasswdDialog(Window* pParent, JnGrpMdl* pMdl);
    ~JnWinPasswdDialog() override;

    void OKed() override;

private:
    JnGrpMdl* m_pMdl;
    SingleLineEdit m_old;
    SingleLineEdit m_new;
};

// Asks for the new password again: ends with IDYES when it is typed exactly so, else with
// IDNO after E-GRP-1065.
class JnWinConfirmPasswd : public JnWinDialog {
public:
    JnWinConfirmPasswd(Window* pParent, const std::string& strPassword);
    ~JnWinConfirmPasswd() override;

    void OKed() override;

private:
    std::string m_strPassword;
    SingleLineEdit m_confirm;
};
