// The control states window: the states for which panel elements keep values of their own,
// one list shared by every group model, by id. The model's administrator adds, renames and
// deletes them; a new state takes the smallest free id from 1 up.
#pragma once

#include "program/main/listwin/jnwingrpmdlchildwin.h"
#include "winbase/dialogs/jnwindialog.h"

#include "platform/rygui/rycontrol.h"

#include <memory>
#include <string>
#include <vector>

class JnControlState;
class JnGrpMdl;
class JnWinGrpMdlWin;
class JnWinHgrid;
class Menu;

class JnWinControlStates : public JnWinGrpMdlChildWin {
public:
    JnWinControlStates(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl);
    ~JnWinControlStates() override;

    void Load();
    JnWinHgrid& Grid() { return *m_pGrid; }
    JnControlState* pkCurrentState();
    // Every control state by id.
    static std::vector<JnControlState*> States();
    static std::string RowText(JnControlState* pState);
    // The smallest id from 1 up that no state has.
    static int iNextId();

    // The add and change steps of the dialog's OK: 1 when done, 0 after a clash (logged).
    int fAddState(const char* pszName);
    int fChangeState(JnControlState* pState, const char* pszName);

    // Add, Change and Delete do nothing unless the model may be changed here, whatever the
    // menu state.
    void AddCommand();
    void ChangeCommand();
    void DeleteCommand();

    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;
    void DoPopUp(Point point) override;
    void ActivateBars(int fActive) override;
    void ReSize(ReSizeEvt& evt) override;

private:
    // 0 and logged when another state has the name, in any case.
    int fCheckUnique(JnControlState* pSelf, const char* pszName);

    std::unique_ptr<JnWinHgrid> m_pGrid;
    std::unique_ptr<Menu> m_pPopUpMenu;
};

// The add/change dialog of a control state: adds when given none, else renames the state.
class JnWinAddControlStateDialog : public JnWinDialog {
public:
    // Runs the dialog at once.
    JnWinAddControlStateDialog(JnWinControlStates* pWin, JnControlState* pState);
    void OKed() override;

private:
    JnWinControlStates* m_pWin;
    JnControlState* m_pState;
    SingleLineEdit m_name;
};
