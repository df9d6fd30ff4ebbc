// The users window of a group model.
#include "program/main/users/jnwinuserwin.h"

#include "program/main/users/jnwinuserdlg.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwinmdibase.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/ui/users.h"
#include "resources/ids/users.h"
#include "resources/ids/winbase.h"

#include <QWidget>

#include <cstdio>

namespace {
constexpr int kGridId = 1;

int CompareRows(void* pRow, void* pNew)
{
    return AlphaSortUser(static_cast<JnUser*>(pRow), static_cast<JnUser*>(pNew));
}

const int kUserCommands[] = {
    kCmdUserVerbGroupAuthority, kCmdUserLevelAuthority, kCmdUserAdd, kCmdUserChange, kCmdUserDelete,
    kCmdUserClearPassword};
} // namespace

JnWinUserWin::JnWinUserWin(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl)
    : JnWinGrpMdlChildWin(kMenuUsers, kMenuUsersPopup, pOwner, pMdl),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_USER", kGridId, 0, true)),
      m_pPopUpMenu(std::make_unique<Menu>(ResID(kMenuUsersPopup)))
{
    SetTitle(RyResText(kTxtUserCaption));
    Load();
    Show();
}

JnWinUserWin::~JnWinUserWin() { m_pGrid.reset(); }

std::string JnWinUserWin::RowText(JnUser* pUser)
{
    if (!pUser) return "";
    std::string strName = pszUserItemText(pUser, 0);
    std::string strGroup;
    if (!pUser->IsGroup() && pUser->GroupId() != -1)
        if (JnUser* pGroup = pUser->pkGetGroup()) strGroup = pGroup->pszGetSimpleName();
    char sz[JnBasicObject::kLineLen * 2];
    std::snprintf(sz, sizeof sz, "%-32.32s\t%-32.32s\t%s", strName.c_str(), strGroup.c_str(),
                  pUser->pszGetDescription());
    return sz;
}

void JnWinUserWin::Load()
{
    m_pGrid->ReSet();
    for (JnUser* pUser : JnModelUsers(iGetAliasID())) m_pGrid->Add(pUser, RowText(pUser).c_str(), 1);
    m_pGrid->Update();
    m_pGrid->Show();
}

JnUser* JnWinUserWin::pkCurrentUser() { return static_cast<JnUser*>(m_pGrid->GetCurrentItem()); }

void JnWinUserWin::AddUser()
{
    if (!fCanChange()) return;
    JnWinAddUserDialog dlg(this, pkGetGrpMdl(), iGetAliasID(), nullptr, 1);
    if (JnUser* pUser = dlg.pkGetUser()) {
        m_pGrid->InsertSorted(pUser, RowText(pUser).c_str(), CompareRows);
        SetChanged();
    }
}

void JnWinUserWin::ChangeUser()
{
    JnUser* pUser = pkCurrentUser();
    if (!pUser || !fCanChange()) return;
    JnWinAddUserDialog dlg(this, pkGetGrpMdl(), iGetAliasID(), pUser, 1);
    if (dlg.pkGetUser()) {
        m_pGrid->ChangeSorted(pUser, RowText(pUser).c_str(), CompareRows);
        SetChanged();
    }
}

void JnWinUserWin::DeleteUser()
{
    JnUser* pUser = pkCurrentUser();
    JnMetaData* pMeta = JnAppMetaData();
    // The administrator stays.
    if (!pUser || !pMeta || !fCanChange() || pUser->fIsZeroId()) return;
    const std::string strName = pUser->pszGetSimpleName();
    char szText[JnBasicObject::kLineLen * 2];
    std::snprintf(szText, sizeof szText, "%s '%s'?", RyResText(kTxtRemoveUser), strName.c_str());
    JnWinYesNoDialog ask(this, 0, RyResText(kTxtRemoveUser), szText, nullptr, 0);
    if (!ask.SaidYes()) return;
    for (JnLevel* pLevel : pMeta->Levels().Elements()) pLevel->Users().RemoveAll(pUser);
    pMeta->Users().RemoveElem(pUser);
    m_pGrid->Remove(pUser);
    delete pUser;
    SetChanged();
    if (JnLocalMdl* pLocal = JnAppLocalMdl()) {
        pLocal->SetConfig();
        pLocal->SetChanged();
        pMeta->ClearVisibility();
    }
}

void JnWinUserWin::ClearPassword()
{
    JnUser* pUser = pkCurrentUser();
    if (pUser && fCanChange() && pkGetGrpMdl()) pkGetGrpMdl()->SetPassword(pUser->iGetId(), "");
}

void JnWinUserWin::VerbGroupAuthority()
{
    JnUser* pUser = pkCurrentUser();
    if (!pUser) return;
    JnWinAuthVerbGroupDialog dlg(this, pkGetGrpMdl(), iGetAliasID(), pUser, fCanChange());
    if (dlg.NeedUpdate() && fCanChange()) SetChanged();
}

void JnWinUserWin::LevelAuthority()
{
    JnUser* pUser = pkCurrentUser();
    if (!pUser) return;
    JnWinAuthLevelDialog dlg(this, pkGetGrpMdl(), iGetAliasID(), pUser, fCanChange());
    if (dlg.NeedUpdate() && fCanChange()) SetChanged();
}

void JnWinUserWin::MenuInit(MenuInitEvt& evt)
{
    JnWinGrpMdlChildWin::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    for (int iId : kUserCommands) pMenu->DisableItem(iId);
    const int fChange = fCanChange();
    if (fChange) pMenu->EnableItem(kCmdUserAdd);
    JnUser* pUser = pkCurrentUser();
    if (!pUser) return;
    pMenu->EnableItem(kCmdUserVerbGroupAuthority);
    pMenu->EnableItem(kCmdUserLevelAuthority);
    if (!fChange) return;
    pMenu->EnableItem(kCmdUserChange);
    pMenu->EnableItem(kCmdUserClearPassword);
    if (!pUser->fIsZeroId()) pMenu->EnableItem(kCmdUserDelete);
}

void JnWinUserWin::MenuCommand(MenuCommandEvt& evt)
{
    switch (evt.GetItemID()) {
    case kCmdUserVerbGroupAuthority: VerbGroupAuthority(); return;
    case kCmdUserLevelAuthority: LevelAuthority(); return;
    case kCmdUserAdd: AddUser(); return;
    case kCmdUserChange: ChangeUser(); return;
    case kCmdUserDelete: DeleteUser(); return;
    case kCmdUserClearPassword: ClearPassword(); return;
    default: JnWinGrpMdlChildWin::MenuCommand(evt); return;
    }
}

void JnWinUserWin::DoubleClick() { VerbGroupAuthority(); }

void JnWinUserWin::DoPopUp(Point point)
{
    Menu* pFirst = m_pPopUpMenu ? m_pPopUpMenu->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->Handle();
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinUserWin::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarUsers, fActive);
}

void JnWinUserWin::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }
