// The owner and permissions dialog.
#include "program/main/dialogs/jnownrpermdlg.h"

#include "program/main/users/jnwinuserdlg.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/lists.h"
#include "resources/ids/metadata.h"
#include "resources/ids/ui/ownerperm.h"

#include <vector>

namespace {
const char* const kSource = "Src\\Main\\Dialogs\\Ownrperm";

int CompareUsers(void* pA, void* pB) { return AlphaSortUser(static_cast<JnUser*>(pA), static_cast<JnUser*>(pB)); }

// The users and groups of the meta data that do not come from a library model.
std::vector<JnUser*> OwnUsers()
{
    std::vector<JnUser*> users;
    if (JnMetaData* pMeta = JnAppMetaData())
        for (JnUser* p : pMeta->Users().Elements())
            if (p && !p->fIsFromLibrary()) users.push_back(p);
    return users;
}

JnUser* CurrentUser()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnMetaData* pMeta = JnAppMetaData();
    return pMdl && pMeta ? pMeta->Users().Find(pMdl->rsurGetUserSur()) : nullptr;
}
} // namespace

JnOwnrPermDlg::JnOwnrPermDlg(Window* pParent, JnContainer<JnObj>* pObjects)
    : JnWinDialog(pParent, kDlgOwnerPermissions), m_pObjects(pObjects), m_ownedBy(this, ResID(kCtlOwnedBy)),
      m_newOwner(this, ResID(kCtlNewOwner)), m_changeOwner(this, ResID(kCtlChangeOwner)),
      m_changePermissions(this, ResID(kCtlChangePermissions)), m_user(this, ResID(kCtlPermUser)),
      m_group(this, ResID(kCtlPermGroup)), m_world(this, ResID(kCtlPermWorld)),
      m_userText(this, ResID(kCtlPermUserText)), m_groupText(this, ResID(kCtlPermGroupText)),
      m_worldText(this, ResID(kCtlPermWorldText)),
      m_pAll(std::make_unique<JnUser>(RyResText(kTxtAll), RyResText(kTxtAll), 0, 0)),
      m_pUnknown(std::make_unique<JnUser>(RyResText(kTxtUnknownRecord), RyResText(kTxtUnknownRecord), 0, 0))
{
    m_ownedBy.InitBox(pszUserItemText, 1, 0);
    m_newOwner.InitBox(pszUserItemText, 1, 0);
    FillOwnedBy();
    SetUpNewOwner();
    SetUpPermissions();
    Show();
}

JnOwnrPermDlg::~JnOwnrPermDlg()
{
    m_ownedBy.ClearItems(0);
    m_newOwner.ClearItems(0);
}

void JnOwnrPermDlg::FillOwnedBy()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnUser* pCurrent = CurrentUser();
    m_ownedBy.ClearItems(0);
    JnContainer<JnUser>& items = m_ownedBy.rkGetItems();
    if (pMdl && pMdl->fIsAdmin(pMdl->rsurGetUserSur())) {
        items.AddToTail(m_pAll.get());
        items.AddToTail(m_pUnknown.get());
        for (JnUser* p : OwnUsers()) items.AddToTail(p);
        m_ownedBy.Enable();
    } else {
        if (pCurrent) items.AddToTail(pCurrent);
        m_ownedBy.Disable();
    }
    SortContainer(items, CompareUsers);
    m_ownedBy.Refill();
    m_ownedBy.SetCurrentItem(pCurrent);
}

void JnOwnrPermDlg::SetUpNewOwner()
{
    m_newOwner.ClearItems(0);
    if (m_changeOwner.isChecked()) {
        m_newOwner.Enable();
        for (JnUser* p : OwnUsers()) m_newOwner.rkGetItems().AddToTail(p);
    } else {
        m_newOwner.Disable();
    }
    SortContainer(m_newOwner.rkGetItems(), CompareUsers);
    m_newOwner.Refill();
    m_newOwner.SetCurrentItem(m_newOwner.GetItem(0));
    RefreshTexts();
}

void JnOwnrPermDlg::SetUpPermissions()
{
    for (RadioButton* p : {&m_user, &m_group, &m_world}) {
        if (m_changePermissions.isChecked())
            p->Enable();
        else
            p->Disable();
    }
    const int fWorld = JnIntOptions::GetIntOption(5) != 0;
    const int fGroup = !fWorld && JnIntOptions::GetIntOption(4) != 0;
    m_world.SetChecked(fWorld);
    m_group.SetChecked(fGroup);
    m_user.SetChecked(!fWorld && !fGroup);
    RefreshTexts();
}

void JnOwnrPermDlg::RefreshTexts()
{
    m_userText.SetText("");
    m_groupText.SetText("");
    m_worldText.SetText("");
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (pMdl && pMdl->iGetGrpMdlId() != 0) {
        const char* pszModel = pMdl->GetModelName(pMdl->iGetGrpMdlId());
        m_worldText.SetText(pszModel ? pszModel : "");
    }
    if (JnUser* pCurrent = CurrentUser()) {
        m_userText.SetText(pCurrent->pszGetSimpleName());
        if (JnUser* pGroup = pCurrent->pkGetGroup()) m_groupText.SetText(pGroup->pszGetSimpleName());
    }
}

void JnOwnrPermDlg::Pressed(int iControlId)
{
    switch (iControlId) {
    case kCtlOwnerPermClose: Cancelled(); return;
    case kCtlChangeOwner: SetUpNewOwner(); return;
    case kCtlChangePermissions: SetUpPermissions(); return;
    default: JnWinDialog::Pressed(iControlId); return;
    }
}

void JnOwnrPermDlg::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlOwnedBy || evt.GetControlID() == kCtlNewOwner) RefreshTexts();
}

void JnOwnrPermDlg::OKed()
{
    const int fOwner = m_changeOwner.isChecked();
    const int fPermissions = m_changePermissions.isChecked();
    if (!fOwner && !fPermissions) {
        RyGetModalService()->Beep();
        return;
    }
    Progressf("%s", "");
    JnUser* pOwnedBy = m_ownedBy.GetCurrentItem();
    JnUser* pNewOwner = m_newOwner.GetCurrentItem();
    RY_ASSERT_AT(pOwnedBy, 278, return);
    JnLocalMdl* pMdl = JnAppLocalMdl();
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    const int fUser = m_user.isChecked(), fGroup = m_group.isChecked(), fWorld = m_world.isChecked();
    int nSelected = 0, nChanged = 0;
    if (m_pObjects) {
        for (JnObj* pObj : *m_pObjects) {
            if (!fOwner && pObj->fIsConstant()) continue;
            ++nSelected;
            if (pObj->fIsFromLibrary()) continue;
            const LONG surOwner = pObj->rsurGetUserSur();
            const int fMatches = pOwnedBy == m_pAll.get() || (pOwnedBy == m_pUnknown.get() && surOwner == 0) ||
                                 (pOwnedBy != m_pUnknown.get() && surOwner == pOwnedBy->iGetId());
            if (!fMatches) continue;
            // Only a change the repository accepted counts.
            int fAccepted = 1;
            if (fPermissions) {
                int fHasUser = 0, fHasGroup = 0, fHasWorld = 0;
                fAccepted = pObj->fSetPermission(fUser, fGroup, fWorld) != 0;
                pObj->GetPermission(fHasUser, fHasGroup, fHasWorld);
                fAccepted = fAccepted && !fHasUser == !fUser && !fHasGroup == !fGroup && !fHasWorld == !fWorld;
            }
            if (fOwner) {
                RY_ASSERT_AT(pNewOwner, 303, return);
                if (fAccepted)
                    fAccepted = pObj->fSetOwner(pNewOwner) != 0 && pObj->rsurGetUserSur() == pNewOwner->iGetId();
            }
            if (!fAccepted) continue;
            ++nChanged;
            char buf[JnObj::kNameBufLen];
            const char* pszName = pObj->pszGetFullName(buf);
            if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetMDIChildStatusText(pszName);
            if (pCallbacks) pCallbacks->RaiseError(kMsgOwnerPermChanged, 0, pszName);
        }
    }
    if (pCallbacks) pCallbacks->RaiseError(kMsgOwnerPermCount, 0, nChanged, nSelected);
    if (nChanged && pMdl) pMdl->SetChanged();
    JnWinDialog::OKed();
}
