// The user, authority and password dialogs of a group model.
#include "program/main/users/jnwinuserdlg.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/ui/users.h"
#include "resources/ids/users.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kNameLen = 32;
constexpr int kDescriptionLen = 64;

const char* BasicName(JnUser* pUser, int) { return pUser ? pUser->pszGetName() : ""; }
const char* LevelName(JnLevel* pLevel, int) { return pLevel ? pLevel->pszGetName() : ""; }

template <class T> std::vector<T*> OfModel(const JnMdHashTable<T>& table, int iAlias)
{
    std::vector<T*> v;
    for (T* p : table.Elements())
        if (p->iGetGrpMdlId() == iAlias) v.push_back(p);
    return v;
}

template <class T, class F> void SortBy(std::vector<T*>& v, F pfnCompare)
{
    std::stable_sort(v.begin(), v.end(), [pfnCompare](T* a, T* b) { return pfnCompare(a, b) < 0; });
}

template <class B, class T> void Fill(B& box, const std::vector<T*>& items)
{
    box.ClearItems(0);
    for (T* p : items) box.rkGetItems().AddToTail(p, 1);
    box.Refill();
}

// Every line of a multiple-selection box selected or not.
template <class T> void SelectAll(MultiItemBox<T>& box, int fSelect)
{
    for (int i = 0; i < box.GetCount(); ++i) box.SetSel(i, fSelect);
}

// The records of a child list that are of the kind the box shows.
template <class T> void SelectChildren(MultiItemBox<T>& box, JnMdContainer<JnBasicObject>& children)
{
    JnContainer<T> items;
    for (JnBasicObject* p : children)
        if (box.rkGetItems().Has(static_cast<T*>(p))) items.AddToTail(static_cast<T*>(p));
    box.SelectItems(items);
    items.FlushElems();
}
} // namespace

const char* pszUserItemText(JnUser* pUser, int)
{
    if (!pUser) return "";
    if (!pUser->IsGroup()) return pUser->pszGetSimpleName();
    static char szBuffer[JnBasicObject::kLineLen + 3];
    std::snprintf(szBuffer, sizeof szBuffer, "[%s]", pUser->pszGetSimpleName());
    return szBuffer;
}

std::vector<JnUser*> JnModelUsers(int iAlias)
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return {};
    std::vector<JnUser*> v = OfModel(pMeta->Users(), iAlias);
    SortBy(v, AlphaSortUser);
    return v;
}

std::vector<JnUser*> JnModelUserGroups(int iAlias)
{
    std::vector<JnUser*> v;
    for (JnUser* p : JnModelUsers(iAlias))
        if (p->IsGroup()) v.push_back(p);
    SortBy(v, [](JnUser* a, JnUser* b) { return AlphaSortBasicObject(a, b); });
    return v;
}

std::vector<JnLevel*> JnModelLevels(int iAlias)
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return {};
    std::vector<JnLevel*> v = OfModel(pMeta->Levels(), iAlias);
    SortBy(v, SortLevel);
    return v;
}

std::vector<JnVerbGroup*> JnModelVerbGroups(int iAlias)
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return {};
    std::vector<JnVerbGroup*> v = OfModel(pMeta->VerbGroups(), iAlias);
    SortBy(v, [](JnVerbGroup* a, JnVerbGroup* b) { return AlphaSortBasicObject(a, b); });
    return v;
}

// ---- adding and changing a user ----

JnWinAddUserDialog::JnWinAddUserDialog(Window* pParent, JnGrpMdl* pMdl, int iAlias, JnUser* pUser, int fCanChange)
    : JnWinDialog(pParent, kDlgAddUser), m_pMdl(pMdl), m_iAlias(iAlias), m_pUser(pUser), m_fCanChange(fCanChange),
      m_name(this, kCtlUserName), m_isGroup(this, kCtlUserIsGroup), m_description(this, kCtlUserDescription),
      m_group(this, kCtlUserGroup), m_none(this, kCtlUserNoGroup)
{
    m_name.SetTextLimit(kNameLen);
    m_description.SetTextLimit(kDescriptionLen);
    m_group.InitBox(BasicName, 1, 0);
    std::vector<JnUser*> groups = JnModelUserGroups(iAlias);
    groups.erase(std::remove(groups.begin(), groups.end(), pUser), groups.end());
    Fill(m_group, groups);
    if (pUser) {
        SetCaption(RyResText(kTxtChangeUserCaption));
        m_name.SetText(pUser->pszGetSimpleName());
        m_description.SetText(pUser->pszGetDescription());
        if (pUser->IsGroup()) {
            m_isGroup.SetChecked(1);
            m_none.SetChecked(1);
            m_group.ChangeCurrentIndex(-1);
            m_group.Disable();
            m_none.Disable();
            // A group with members stays a group.
            if (fHasMembers()) m_isGroup.Disable();
        } else {
            ShowOwnGroup();
        }
    }
    SetNeedUpdate(0);
    Show();
}

int JnWinAddUserDialog::fHasMembers() const
{
    for (JnUser* p : JnModelUsers(m_iAlias))
        if (!p->IsGroup() && p->GroupId() == m_pUser->iGetId()) return 1;
    return 0;
}

void JnWinAddUserDialog::ShowOwnGroup()
{
    JnUser* pGroup = m_pUser && !m_pUser->IsGroup() && m_pUser->GroupId() != -1 ? m_pUser->pkGetGroup() : nullptr;
    m_none.SetChecked(pGroup == nullptr);
    if (pGroup) {
        m_group.Enable();
        m_group.SetCurrentItem(pGroup);
    } else {
        m_group.ChangeCurrentIndex(-1);
        m_group.Disable();
    }
}

void JnWinAddUserDialog::Pressed(int iControlId)
{
    if (iControlId == kCtlUserIsGroup) {
        if (m_isGroup.isChecked()) {
            m_group.ChangeCurrentIndex(-1);
            m_group.Disable();
            m_none.SetChecked(0);
            m_none.Disable();
        } else {
            m_none.Enable();
            m_group.Enable();
            if (m_pUser) ShowOwnGroup();
        }
    } else if (iControlId == kCtlUserNoGroup) {
        if (m_none.isChecked()) {
            m_group.ChangeCurrentIndex(-1);
            m_group.Disable();
        } else {
            m_group.Enable();
            if (m_pUser && !m_pUser->IsGroup() && m_pUser->GroupId() != -1)
                m_group.SetCurrentItem(m_pUser->pkGetGroup());
        }
    } else {
        return;
    }
    SetNeedUpdate(1);
}

void JnWinAddUserDialog::OKed()
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!NeedUpdate() || !m_fCanChange || !pMeta || !m_pMdl) {
        EndDlg(IDOK);
        return;
    }
    std::string strName = m_name.GetText().str().substr(0, kNameLen);
    std::string strDescription = m_description.GetText().str().substr(0, kDescriptionLen);
    if (strName.empty()) {
        RyGetModalService()->Beep();
        m_name.SetFocus();
        return;
    }
    JnUser* pGroup = m_none.isChecked() ? nullptr : m_group.GetCurrentItem();
    const LONG lGroup = pGroup ? pGroup->iGetId() : -1;
    const int fIsGroup = m_isGroup.isChecked();
    for (JnUser* p : JnModelUsers(m_iAlias))
        if (p != m_pUser && RyStrCmpI(p->pszGetSimpleName(), strName.c_str()) == 0) {
            pkRepoCallbacks()->ErrorLog(kMsgUserExists, strName.c_str());
            m_name.SetFocus();
            return;
        }
    if (!m_pUser) {
        LONG id = -1;
        do {
            if (!m_pMdl->GetNextNum(id, NUM_USER)) return;
        } while (pMeta->Users().Find(id));
        auto* pNew = new JnUser(strName.c_str(), strDescription.c_str(), id, lGroup);
        if (fIsGroup) pNew->SetGroup(1);
        pMeta->Users().Add(pNew, id);
        m_pResult = pNew;
        m_fNew = 1;
    } else {
        m_pUser->Set(strName.c_str(), strDescription.c_str(), fIsGroup ? -2 : lGroup);
        m_pResult = m_pUser;
    }
    EndDlg(IDOK);
}

// ---- the verb groups of a user ----

JnWinAuthVerbGroupDialog::JnWinAuthVerbGroupDialog(Window* pParent, JnGrpMdl* pMdl, int iAlias, JnUser* pUser,
                                                   int fCanChange)
    : JnWinDialog(pParent, kDlgVerbGroupAuthority), m_pUser(pUser), m_fCanChange(fCanChange),
      m_userName(this, kCtlVerbAuthUser), m_copyFrom(this, kCtlVerbAuthCopyFrom),
      m_groups(this, kCtlVerbAuthGroups, VerbGroupName), m_update(this, kCtlVerbAuthUpdate)
{
    m_fLoading = 1;
    m_userName.SetText(pUser ? pUser->pszGetName() : "");
    m_copyFrom.InitBox(pszUserItemText, 1, 0);
    std::vector<JnUser*> others = JnModelUsers(iAlias);
    others.erase(std::remove(others.begin(), others.end(), pUser), others.end());
    Fill(m_copyFrom, others);
    Fill(m_groups, JnModelVerbGroups(iAlias));
    Load();
    if (fCanChange && pMdl && !pMdl->IsLibrary()) {
        // Shown, not copied: copying waits for the developer's pick.
        if (m_copyFrom.GetCount() > 0) m_copyFrom.ChangeCurrentIndex(0);
    } else {
        m_copyFrom.Disable();
        m_groups.Disable();
        m_update.Disable();
        if (Control* p = GetControl(kCtlVerbAuthSelectAll)) p->Disable();
        if (Control* p = GetControl(kCtlVerbAuthSelectNone)) p->Disable();
    }
    m_fLoading = 0;
    SetNeedUpdate(0);
    Show();
}

void JnWinAuthVerbGroupDialog::Load()
{
    JnUser* pSource = m_fLoading ? nullptr : m_copyFrom.GetCurrentItem();
    if (pSource)
        SetNeedUpdate(1);
    else
        pSource = m_pUser;
    if (!pSource) return;
    const int fWasLoading = m_fLoading;
    m_fLoading = 1;
    SelectChildren(m_groups, pSource->VerbGroups());
    m_update.SetChecked(pSource->fGetUpdateAuth());
    m_fLoading = fWasLoading;
}

void JnWinAuthVerbGroupDialog::ListBoxSel(ControlEvt& evt)
{
    if (m_fLoading) return;
    if (evt.GetControlID() == kCtlVerbAuthCopyFrom) Load();
    SetNeedUpdate(1);
}

void JnWinAuthVerbGroupDialog::Pressed(int iControlId)
{
    if (iControlId == kCtlVerbAuthSelectAll || iControlId == kCtlVerbAuthSelectNone) {
        m_fLoading = 1;
        SelectAll(m_groups, iControlId == kCtlVerbAuthSelectAll);
        m_fLoading = 0;
    } else if (iControlId != kCtlVerbAuthUpdate) {
        return;
    }
    SetNeedUpdate(1);
}

void JnWinAuthVerbGroupDialog::OKed()
{
    if (NeedUpdate() && m_fCanChange && m_pUser) {
        JnContainer<JnVerbGroup> selected;
        m_groups.GetSelectedItems(selected);
        m_pUser->VerbGroups().Empty();
        for (JnVerbGroup* p : selected) m_pUser->VerbGroups().AddToTail(p);
        selected.FlushElems();
        m_pUser->SetUpdateAuth(m_update.isChecked());
    } else {
        SetNeedUpdate(0);
    }
    EndDlg(IDOK);
}

// ---- the levels of a user ----

JnWinAuthLevelDialog::JnWinAuthLevelDialog(Window* pParent, JnGrpMdl*, int iAlias, JnUser* pUser, int fCanChange)
    : JnWinDialog(pParent, kDlgLevelAuthority), m_iAlias(iAlias), m_pUser(pUser), m_fCanChange(fCanChange),
      m_userName(this, kCtlLevelAuthUser), m_copyFrom(this, kCtlLevelAuthCopyFrom),
      m_levels(this, kCtlLevelAuthLevels, LevelName)
{
    m_fLoading = 1;
    m_userName.SetText(pUser ? pUser->pszGetName() : "");
    m_copyFrom.InitBox(BasicName, 1, 0);
    Fill(m_copyFrom, JnModelUsers(iAlias));
    Fill(m_levels, JnModelLevels(iAlias));
    m_copyFrom.SetCurrentItem(pUser);
    m_fLoading = 0;
    Load();
    if (!fCanChange) {
        m_copyFrom.Disable();
        m_levels.Disable();
        if (Control* p = GetControl(kCtlLevelAuthSelectAll)) p->Disable();
        if (Control* p = GetControl(kCtlLevelAuthSelectNone)) p->Disable();
    }
    Show();
}

int JnWinAuthLevelDialog::fListsName(JnLevel* pLevel, const char* pszName) const
{
    for (JnBasicObject* p : pLevel->Users())
        if (p->iGetGrpMdlId() == m_iAlias && std::strcmp(p->pszGetSimpleName(), pszName) == 0) return 1;
    return 0;
}

void JnWinAuthLevelDialog::Load()
{
    JnUser* pSource = m_copyFrom.GetCurrentItem();
    if (pSource) {
        m_fLoading = 1;
        SelectAll(m_levels, 0);
        const std::string strName = pSource->pszGetSimpleName();
        int i = 0;
        for (JnLevel* pLevel : m_levels.rkGetItems()) {
            if (fListsName(pLevel, strName.c_str())) m_levels.SetSel(i, 1);
            ++i;
        }
        m_fLoading = 0;
    }
    SetNeedUpdate(1);
}

void JnWinAuthLevelDialog::ListBoxSel(ControlEvt& evt)
{
    if (m_fLoading) return;
    if (evt.GetControlID() == kCtlLevelAuthCopyFrom) Load();
    SetNeedUpdate(1);
}

void JnWinAuthLevelDialog::Pressed(int iControlId)
{
    if (iControlId != kCtlLevelAuthSelectAll && iControlId != kCtlLevelAuthSelectNone) return;
    m_fLoading = 1;
    SelectAll(m_levels, iControlId == kCtlLevelAuthSelectAll);
    m_fLoading = 0;
    SetNeedUpdate(1);
}

void JnWinAuthLevelDialog::OKed()
{
    if (!NeedUpdate() || !m_fCanChange || !m_pUser) {
        SetNeedUpdate(0);
        EndDlg(IDOK);
        return;
    }
    const std::string strName = m_pUser->pszGetSimpleName();
    std::vector<JnLevel*> before;
    for (JnLevel* pLevel : m_levels.rkGetItems())
        if (fListsName(pLevel, strName.c_str())) before.push_back(pLevel);
    JnContainer<JnLevel> after;
    m_levels.GetSelectedItems(after);
    for (JnLevel* pLevel : after)
        if (std::find(before.begin(), before.end(), pLevel) == before.end()) pLevel->AddUser(m_pUser);
    for (JnLevel* pLevel : before)
        if (!after.Has(pLevel)) {
            // The level may list the user under another record of the same name.
            for (JnBasicObject* p : std::vector<JnBasicObject*>(pLevel->Users().begin(), pLevel->Users().end()))
                if (p->iGetGrpMdlId() == m_iAlias && strName == p->pszGetSimpleName())
                    pLevel->RemoveUser(static_cast<JnUser*>(p));
        }
    after.FlushElems();
    EndDlg(IDOK);
}

// ---- the users of a level ----

JnWinAddAuthDialog::JnWinAddAuthDialog(Window* pParent, JnGrpMdl* pMdl, int iAlias, JnLevel* pLevel, int fCanChange)
    : JnWinDialog(pParent, kDlgAuthorizedUsers), m_pLevel(pLevel), m_fCanChange(fCanChange),
      m_levelName(this, kCtlAuthUsersLevel), m_copyFrom(this, kCtlAuthUsersCopyFrom),
      m_users(this, kCtlAuthUsersUsers, pszUserItemText)
{
    m_fLoading = 1;
    m_levelName.SetText(pLevel ? pLevel->pszGetName() : "");
    m_copyFrom.InitBox(LevelName, 1, 0);
    Fill(m_copyFrom, JnModelLevels(iAlias));
    Fill(m_users, JnModelUsers(iAlias));
    m_copyFrom.SetCurrentItem(pLevel);
    m_fLoading = 0;
    Load();
    if (!fCanChange || !pMdl || pMdl->IsLibrary()) {
        m_users.Disable();
        m_copyFrom.Disable();
        if (Control* p = GetControl(kCtlAuthUsersSelectAll)) p->Disable();
        if (Control* p = GetControl(kCtlAuthUsersSelectNone)) p->Disable();
    }
    Show();
}

// Selects the users of the copy-from level; a change of that level marks the edit.
void JnWinAddAuthDialog::Load()
{
    JnLevel* pSource = m_copyFrom.GetCurrentItem();
    if (!pSource) return;
    m_fLoading = 1;
    SelectChildren(m_users, pSource->Users());
    m_fLoading = 0;
}

void JnWinAddAuthDialog::ListBoxSel(ControlEvt& evt)
{
    if (m_fLoading) return;
    if (evt.GetControlID() == kCtlAuthUsersCopyFrom) Load();
    SetNeedUpdate(1);
}

void JnWinAddAuthDialog::Pressed(int iControlId)
{
    if (iControlId != kCtlAuthUsersSelectAll && iControlId != kCtlAuthUsersSelectNone) return;
    m_fLoading = 1;
    SelectAll(m_users, iControlId == kCtlAuthUsersSelectAll);
    m_fLoading = 0;
    SetNeedUpdate(1);
}

void JnWinAddAuthDialog::OKed()
{
    if (NeedUpdate() && m_fCanChange && m_pLevel) {
        JnContainer<JnUser> selected;
        m_users.GetSelectedItems(selected);
        m_pLevel->Users().Empty();
        for (JnUser* p : selected) m_pLevel->AddUser(p);
        selected.FlushElems();
    } else {
        SetNeedUpdate(0);
    }
    EndDlg(IDOK);
}

// ---- passwords ----

JnWinPasswdDialog::JnWinPasswdDialog(Window* pParent, JnGrpMdl* pMdl)
    : JnWinDialog(pParent, kDlgSetPassword), m_pMdl(pMdl), m_old(this, kCtlPasswordOld), m_new(this, kCtlPasswordNew)
{
    m_old.SetTextLimit(kNameLen);
    m_new.SetTextLimit(kNameLen);
    Show();
}

JnWinPasswdDialog::~JnWinPasswdDialog()
{
    m_old.Clear();
    m_new.Clear();
}

void JnWinPasswdDialog::OKed()
{
    if (!m_pMdl || !pk_APP) return;
    std::string strOld = m_old.GetText().str().substr(0, kNameLen);
    std::string strNew = m_new.GetText().str().substr(0, kNameLen);
    const LONG surUser = pk_APP->lCurrentUser;
    if (!m_pMdl->Auth(strOld.c_str())) {
        pkRepoCallbacks()->ErrorLog(kMsgIncorrectPassword);
        m_old.SetFocus();
        return;
    }
    if (strNew.empty() && m_pMdl->SetPassword(surUser, "")) {
        EndDlg(IDOK);
        return;
    }
    JnWinConfirmPasswd confirm(this, strNew);
    if (confirm.Result() != IDYES) return;
    if (m_pMdl->SetPassword(surUser, strNew.c_str())) EndDlg(IDOK);
}

JnWinConfirmPasswd::JnWinConfirmPasswd(Window* pParent, const std::string& strPassword)
    : JnWinDialog(pParent, kDlgConfirmPassword), m_strPassword(strPassword), m_confirm(this, kCtlPasswordConfirm)
{
    m_confirm.SetTextLimit(kNameLen);
    Show();
}

JnWinConfirmPasswd::~JnWinConfirmPasswd()
{
    m_confirm.Clear();
    std::fill(m_strPassword.begin(), m_strPassword.end(), '\0');
}

void JnWinConfirmPasswd::OKed()
{
    if (m_confirm.GetText().str() == m_strPassword) {
        EndDlg(IDYES);
        return;
    }
    pkRepoCallbacks()->ErrorLog(kMsgPasswordNotConfirmed);
    EndDlg(IDNO);
}
