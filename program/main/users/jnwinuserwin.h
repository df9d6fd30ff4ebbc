// The users window of a group model: its users and user groups, one grid row each with the
// name, the group and the description, sorted as the repository sorts users. The
// administrator adds, changes and deletes them and clears their passwords; everyone sees
// each user's verb group and level authority, read-only without the right to change.
#pragma once

#include "program/main/listwin/jnwingrpmdlchildwin.h"

#include <memory>
#include <string>

class JnGrpMdl;
class JnUser;
class JnWinGrpMdlWin;
class JnWinHgrid;
class Menu;

class JnWinUserWin : public JnWinGrpMdlChildWin {
public:
    JnWinUserWin(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl);
    ~JnWinUserWin() override;

    // The row of a user: "%-32.32s\t%-32.32s\t%s" of name, group and description.
    static std::string RowText(JnUser* pUser);
    void Load();
    JnWinHgrid& Grid() { return *m_pGrid; }
    // The user of the current row; null without one.
    JnUser* pkCurrentUser();

    void AddUser();
    void ChangeUser();
    void DeleteUser();
    void ClearPassword();
    void VerbGroupAuthority();
    void LevelAuthority();

    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void DoubleClick() override;
    void DoPopUp(Point point) override;
    void ActivateBars(int fActive) override;
    void ReSize(ReSizeEvt& evt) override;

private:
    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::unique_ptr<Menu> m_pPopUpMenu;
};
