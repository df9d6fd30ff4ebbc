// The object permission dialog.
#include "program/main/dialogs/jnobjpermdlg.h"

#include "platform/ryutil/ryassert.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/main/jnwinmdibase.h"
#include "resources/ids/lists.h"
#include "resources/ids/ui/objdialogs.h"

namespace {
constexpr const char* kSource = "Src\\Main\\Dialogs\\Perm";
// The texts beside the boxes.
constexpr int kCtlObject = 1499;
constexpr int kCtlUserText = 1533;
constexpr int kCtlGroupText = 1486;
constexpr int kCtlWorldText = 1498;
constexpr int kCtlUser = 1220;
constexpr int kCtlGroup = 1096;
constexpr int kCtlWorld = 1227;
} // namespace

JnObjPermissionDialog::JnObjPermissionDialog(Window* pParent, JnObj* pObj)
    : JnWinDialog(pParent, kDlgObjectPermissions), m_pObj(pObj), m_user(this, kCtlUser), m_group(this, kCtlGroup),
      m_world(this, kCtlWorld)
{
    RY_ASSERT_AT(m_pObj, 35, return);
    char szName[JnObj::kNameBufLen] = "";
    m_pObj->pszGetFullName(szName);
    FixedText(this, kCtlObject).SetText(szName);
    const LONG surOwner = m_pObj->rsurGetUserSur();
    FixedText(this, kCtlUserText).SetText(NameUser(surOwner));
    JnUser* pGroup = m_pObj->pkGetGroup();
    FixedText(this, kCtlGroupText).SetText(pGroup ? NameUser(pGroup->iGetId()) : "");
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const char* pszModel = pMdl ? pMdl->GetModelName(m_pObj->iGetGrpMdlId()) : nullptr;
    FixedText(this, kCtlWorldText).SetText(pszModel ? pszModel : "");
    int fOwner = 0, fGroup = 0, fAll = 0;
    m_pObj->GetPermission(fOwner, fGroup, fAll);
    m_user.SetChecked(fOwner);
    m_group.SetChecked(fGroup);
    m_world.SetChecked(fAll);
    if (!pMdl || (pMdl->rsurGetUserSur() != surOwner && !pMdl->fIsAdmin(pMdl->rsurGetUserSur()))) {
        m_user.Disable();
        m_group.Disable();
        m_world.Disable();
    }
    Show();
}

void JnObjPermissionDialog::Pressed(int) { SetNeedUpdate(1); }

void JnObjPermissionDialog::OKed()
{
    if (NeedUpdate() && m_pObj) {
        const int fUser = m_user.isChecked(), fGroup = m_group.isChecked(), fWorld = m_world.isChecked();
        // The repository refuses with its own message; only a change it took is logged.
        const int fSet = m_pObj->fSetPermission(fUser, fGroup, fWorld);
        int fHasUser = 0, fHasGroup = 0, fHasWorld = 0;
        m_pObj->GetPermission(fHasUser, fHasGroup, fHasWorld);
        if (fSet && fHasUser == fUser && fHasGroup == fGroup && fHasWorld == fWorld) {
            char szName[JnObj::kNameBufLen] = "";
            m_pObj->pszGetFullName(szName);
            if (auto* pCallbacks = pkRepoCallbacks()) pCallbacks->RaiseError(kMsgOwnerPermChanged, 0, szName);
            if (JnLocalMdl* pMdl = JnAppLocalMdl()) pMdl->SetChanged();
        } else {
            SetNeedUpdate(0);
        }
    }
    EndDlg(IDOK);
}
