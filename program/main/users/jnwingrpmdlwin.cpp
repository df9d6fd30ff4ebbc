// The group model window: its rows, menu states, commands, saving and closing.
#include "program/main/users/jnwingrpmdlwin.h"

#include "program/main/submodel/jnwinsubmodelwin.h"
#include "program/main/diagtype/jnwindiagramtype.h"
#include "program/main/jnwininfodlg.h"

#include "program/main/users/jnwdgrpmdlupdate.h"
#include "program/main/users/jnwinuserdlg.h"
#include "program/main/users/jnwinuserwin.h"

#include "program/main/listwin/jnwingrpmdlchildwin.h"
#include "program/main/users/jnwinconflicts.h"
#include "program/main/users/jnwinnewgrpmdldlg.h"
#include "program/main/jnlibdialog.h"
#include "program/main/jnwinlogindialog.h"
#include "program/main/states/jnwincontrolstates.h"
#include "program/main/verbgrp/jnwinverbgroupwin.h"
#include "program/main/version/jnwinconfigwin.h"

#include "actiondiagram/project/adproj.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/ryextract.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/dialogs/jnwindialog.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winutils.h"
#include "program/help_top/top_edit/jnwintoptype.h"
#include "resources/ryresids.h"

#include <QPoint>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kGridId = 1;

// Every command of the window's table, disabled before the menu's state is set.
constexpr int kCommands[] = {
    kCmdDiagramTypes,
    kCmdVariants,
    kCmdNationalLanguages,
    kCmdLevels,
    kCmdLibraries,
    kCmdRetrieveCatalog,
    kCmdPassword,
    kCmdSaveGroupModelTables,
    kCmdSubModelExtract,
    kCmdUpdateAll,
    kCmdUsers,
    kCmdVersions,
    kCmdVerbGroups,
    kCmdNewGroupModel,
    kCmdGroupModelInformation,
    kCmdTopicTypes,
    kCmdPreviewConflicts,
    kCmdControlStates,
    kCmdExtractAll,
    kCmdShowAllModifieds,
    kCmdLogAllUpdates,
    kCmdAddCommentOnUpdate,
    kCmdViewUpdateHistory,
    kCmdBreakLock,
};
// The configuration windows' commands.
constexpr int kConfigurationCommands[] = {kCmdLibraries,         kCmdLevels,     kCmdVersions,
                                          kCmdNationalLanguages, kCmdVariants,   kCmdVerbGroups,
                                          kCmdDiagramTypes,      kCmdTopicTypes, kCmdControlStates};

// The last name of a folder path.
std::string LastName(const char* pszPath)
{
    // A null path counts as an empty one, so the result is then an empty string. Trailing
    // separators go first, since otherwise a path ending in one would give an empty name:
    // "C:\models\base\" loses its last backslash, the last separator left is at index 9, and the
    // result is "base".
    std::string str = pszPath ? pszPath : "";
    while (!str.empty() && (str.back() == '/' || str.back() == '\\')) str.pop_back();
    size_t i = str.find_last_of("/\\");
    // A path without any separator is already a last name and comes back whole.
    return i == std::string::npos ? str : str.substr(i + 1);
}

} // namespace

// The raw pointer goes straight into a unique_ptr, so the caller must not delete the model
// afterwards. A null model is accepted: the caption then has no model name and the grid stays
// empty.
JnWinGrpMdlWin::JnWinGrpMdlWin(JnGrpMdl* pGrpMdl)
    : JnWinListWin(kMenuGroupModel, nullptr, kMenuGroupModelPopup), m_pGrpMdl(pGrpMdl),
      m_pGrid(std::make_unique<JnWinHgrid>(this, RyResText(kTxtGroupModelGrid), kGridId, 0, true))
{
    // Registered before the rows are loaded, so pkCurrent already finds this window during the
    // rest of the construction. An earlier entry is simply replaced, which is why Close and the
    // destructor clear the entry only while it still names this window.
    if (pk_APP) pk_APP->pkGrpMdlWin = this;
    SetCaptionf("%s - %s", RyResText(kTxtGroupModelCaption), m_pGrpMdl ? m_pGrpMdl->sMdlName().c_str() : "");
    m_pGrid->FitToParent();
    LoadRows();
    // The saved position is applied before Show, so the window first appears where it belongs.
    if (SaveEachEditor())
        RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), RyResText(kTxtGroupModelCaption));
    Show();
}

JnWinGrpMdlWin::~JnWinGrpMdlWin()
{
    if (pk_APP && pk_APP->pkGrpMdlWin == this) pk_APP->pkGrpMdlWin = nullptr;
    // Children can outlive this window, so each is told to drop its owner before the list goes.
    // The loop walks the live list, so ForgetOwner must not call RemoveChild.
    for (JnWinGrpMdlChildWin* pChild : m_children) pChild->ForgetOwner();
    m_children.clear();
    m_pGrid.reset();
}

JnWinGrpMdlWin* JnWinGrpMdlWin::pkCurrent()
{
    // The application stores a more general pointer; the cast gives null both for an empty entry
    // and for a window of another class.
    return pk_APP ? dynamic_cast<JnWinGrpMdlWin*>(pk_APP->pkGrpMdlWin) : nullptr;
}

void JnWinGrpMdlWin::AddChild(JnWinGrpMdlChildWin* pChild)
{
    // The list does not own its windows. Null and repeated entries are ignored, so the closing
    // loops meet each child once.
    if (pChild && std::find(m_children.begin(), m_children.end(), pChild) == m_children.end())
        m_children.push_back(pChild);
}

void JnWinGrpMdlWin::RemoveChild(JnWinGrpMdlChildWin* pChild)
{
    // A pointer that is not in the list leaves it unchanged.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), pChild), m_children.end());
}

// ---- rows ----

void JnWinGrpMdlWin::LoadRows()
{
    // The grid is emptied before the model is tested, so a window without a model shows no stale
    // rows.
    m_pGrid->ReSet();
    if (!m_pGrpMdl) return;
    // Plain pointers are sorted here, which leaves the order of the references in the model itself
    // untouched.
    std::vector<JnLibRef*> refs;
    for (auto& pRef : m_pGrpMdl->LibRefs())
        if (pRef) refs.push_back(pRef.get());
    // Only the last folder name counts: "D:/z/alpha" comes before "D:/a/zeta". References with
    // equal names keep the model's order, because the sort is stable.
    std::stable_sort(refs.begin(), refs.end(), [](JnLibRef* pA, JnLibRef* pB) {
        return RyStrCmpI(LastName(pA->GetPath()).c_str(), LastName(pB->GetPath()).c_str()) < 0;
    });
    auto AddRow = [this](JnGrpMdl* pMdl) {
        // The widths bound the row: at most 32 characters of mode, a tab, 128 of path and the
        // terminator make 162, which fits in 200. A longer path is cut in the display only.
        char szRow[200];
        std::snprintf(szRow, sizeof szRow, "%-32.32s\t%-128.128s",
                      RyResText(pMdl->IsLibrary() ? kTxtLibraryMode : kTxtHostMode), pMdl->sMdlPath().c_str());
        // The model pointer becomes the row's user data. pkCurrentModel and SelectedModels cast it
        // back unchecked, so no other type may be added to this grid.
        m_pGrid->Add(pMdl, szRow, 1);
    };
    AddRow(m_pGrpMdl.get());
    // A reference whose target model is null gets no row.
    for (JnLibRef* pRef : refs)
        if (JnGrpMdl* pLib = pRef->pGetTgtMdl()) AddRow(pLib);
    m_pGrid->Update();
    m_pGrid->SetFocus();
}

JnGrpMdl* JnWinGrpMdlWin::pkCurrentModel()
{
    // A negative row means that no row is current. That case, and a row without a model, fall back
    // to the host model.
    auto* pMdl = m_pGrid->Row() >= 0 ? static_cast<JnGrpMdl*>(m_pGrid->GetCurrentItem()) : nullptr;
    return pMdl ? pMdl : m_pGrpMdl.get();
}

std::vector<JnGrpMdl*> JnWinGrpMdlWin::SelectedModels()
{
    std::vector<JnGrpMdl*> models;
    unsigned char record[kJnGridMaxRecord];
    // The first four bytes of a grid record are a little-endian key, which pkUserData turns back
    // into the model pointer. Rows that give no record or no model are left out, so the result can
    // be shorter than the selection.
    for (int iRow : m_pGrid->SelectedRows())
        if (m_pGrid->GetRecord(record, iRow))
            if (auto* pMdl = static_cast<JnGrpMdl*>(m_pGrid->pkUserData(RyGetLE32(record)))) models.push_back(pMdl);
    return models;
}

// ---- changes, saving and closing ----

void JnWinGrpMdlWin::NewGroupModel()
{
    std::string strPath;
    {
        JnWinNewGrpMdlDialog dialog(this, m_pGrpMdl.get());
        // An open local model also ends the command here, before any login starts.
        if (dialog.Result() != IDOK || JnAppLocalMdl()) return;
        // The path is copied out because the dialog is destroyed at the end of this block, before
        // the login begins. No member may be used after the login, since this object may be gone
        // by then.
        strPath = dialog.GetPath();
    }
    // The login closes this window, and with it this object, on its way.
    JnWinLoginDialog login(JnAppMainFrame(), strPath.c_str());
}

void JnWinGrpMdlWin::Libraries()
{
    JnLibDialog dialog(this, pkCurrentModel());
    dialog.Run();
    // Without a change, neither the rows nor the changed state are touched. With one, the rows are
    // rebuilt first, as they hold pointers to the library models.
    if (!dialog.NeedUpdate()) return;
    LoadRows();
    SetChanged();
}

void JnWinGrpMdlWin::SetChanged()
{
    // Calls made while the window is loading do not count as changes by the user.
    if (!fIsLoading()) m_fTablesChanged = 1;
}

int JnWinGrpMdlWin::fSave()
{
    // A failed save returns before ClearChanged, so the tables still count as changed and closing
    // asks again.
    if (!m_pGrpMdl || !m_pGrpMdl->fSave()) return 0;
    OpenADTables();
    ClearChanged();
    return 1;
}

void JnWinGrpMdlWin::ClearChanged()
{
    m_fTablesChanged = 0;
    JnWinListWin::ClearChanged();
}

int JnWinGrpMdlWin::fQueryClosure()
{
    // Returns 1 when the window may close. There is nothing to ask without changes, after closing
    // or without a model.
    if (!m_fTablesChanged || fIsClosed() || !m_pGrpMdl) return 1;
    std::string strText = Stringf(RyResText(kTxtGroupModelTablesModified), m_pGrpMdl->sMdlName().c_str());
    JnWinYesNoDialog question(this, 0, RyResText(kTxtSaveCaption), strText.c_str(), RyResText(kTxtSaveChanges), 1);
    if (question.SaidCancel()) return 0;
    // After Yes the result of the save decides, so a failed save keeps the window open. No gives 1
    // and leaves the changed flag set.
    return question.SaidYes() ? fSave() : 1;
}

long JnWinGrpMdlWin::QueryClose(Event& evt)
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // Open means not closed and still among the frame's children. Each listed pointer is
    // dereferenced here, so a child must call RemoveChild before it is destroyed.
    auto IsOpen = [pFrame](JnWinGrpMdlChildWin* pChild) {
        if (pChild->fIsClosed() || !pFrame) return false;
        const auto& open = pFrame->rkGetChildWindows();
        return std::find(open.begin(), open.end(), pChild) != open.end();
    };
    // Works on a copy, because a closing child may take itself out of m_children and so invalidate
    // a loop over the live list.
    for (JnWinGrpMdlChildWin* pChild : std::vector<JnWinGrpMdlChildWin*>(m_children))
        if (IsOpen(pChild)) pChild->CloseWindow();
    // A child that is still open after being told to close has refused, and its refusal keeps this
    // window open too. The base class is asked only once all children are closed.
    for (JnWinGrpMdlChildWin* pChild : m_children)
        if (IsOpen(pChild)) return 0;
    return JnWinListWin::QueryClose(evt);
}

void JnWinGrpMdlWin::Close(Event& evt)
{
    // The model is deleted at closing, not first in the destructor. From here on pkGetGrpMdl gives
    // null, and the null tests in MenuInit, MenuCommand and fQueryClosure take effect.
    m_pGrpMdl.reset();
    if (pk_APP && pk_APP->pkGrpMdlWin == this) pk_APP->pkGrpMdlWin = nullptr;
    JnWinListWin::Close(evt);
}

void JnWinGrpMdlWin::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

void JnWinGrpMdlWin::DoPopUp(Point point)
{
    Menu* pPopUp = pGetPopUp();
    Menu* pFirst = pPopUp ? pPopUp->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->Handle();
    // The point is relative to the grid, while the menu is placed in screen coordinates: with the
    // grid's corner at (300, 200), a click at (10, 20) opens the menu at (310, 220).
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinGrpMdlWin::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarGroupModel, fActive);
}

// ---- menu ----

void JnWinGrpMdlWin::MenuInit(MenuInitEvt& evt)
{
    Menu* pMenu = evt.GetMenu();
    if (pMenu && m_pGrpMdl) {
        // Everything in the table starts disabled and the conditions below only enable, so a
        // command added to the table stays grey until one of them names it.
        for (int iId : kCommands) pMenu->DisableItem(iId);
        pMenu->CheckItem(kCmdAddCommentOnUpdate, m_pGrpMdl->iGetAddCommentsOnUpdate() >= 1);
        pMenu->CheckItem(kCmdLogAllUpdates, m_pGrpMdl->IsLogAllUpdates());
        std::vector<JnGrpMdl*> selected = SelectedModels();
        m_fSeveralRows = selected.size() >= 2;
        // The first selected row stands for the selection; with no row selected the host model is
        // judged.
        JnGrpMdl* pTested = selected.empty() ? m_pGrpMdl.get() : selected.front();
        const int fHostTested = !pTested->IsLibrary();
        // Administrator rights count only on a host model, so this is 0 for a library.
        const int fAdmin = fHostTested && pTested->Admin();
        if (fHostTested && !m_fSeveralRows) {
            for (int iId : {kCmdNew, kCmdPassword, kCmdAddCommentOnUpdate}) pMenu->EnableItem(iId);
            if (fAdmin)
                for (int iId : {kCmdSaveGroupModelTables, kCmdNewGroupModel, kCmdBreakLock}) pMenu->EnableItem(iId);
        }
        // One such editor anywhere in the frame is enough, whichever window opened it.
        int fLargePropEditor = 0;
        if (JnWinMDIBase* pFrame = JnAppMainFrame())
            for (JnWinMDIChild* pChild : pFrame->rkGetChildWindows())
                fLargePropEditor = fLargePropEditor || pChild->fIsLargePropEditor();
        // Extract and update commands need an open local model and no large-property editor.
        if (!fLargePropEditor && JnAppLocalMdl()) {
            // Stays available for several rows because ExtractAll loops over all selected models,
            // whereas the commands below work on a single model.
            pMenu->EnableItem(kCmdExtractAll);
            if (!m_fSeveralRows) {
                for (int iId : {kCmdRetrieveCatalog, kCmdSubModelExtract}) pMenu->EnableItem(iId);
                // These commands act on m_pGrpMdl whatever row is current, so they are not offered
                // on a library row.
                if (fHostTested)
                    for (int iId : {kCmdUpdateAll, kCmdPreviewConflicts, kCmdShowAllModifieds, kCmdLogAllUpdates})
                        pMenu->EnableItem(iId);
            }
        }
        if (!m_fSeveralRows) {
            // The administrator changes the tables, which an open large-property editor may use.
            if (!(fLargePropEditor && fAdmin))
                for (int iId : kConfigurationCommands) pMenu->EnableItem(iId);
            for (int iId : {kCmdGroupModelInformation, kCmdUsers, kCmdViewUpdateHistory}) pMenu->EnableItem(iId);
        }
    }
    JnWinListWin::MenuInit(evt);
}

void JnWinGrpMdlWin::MenuCommand(MenuCommandEvt& evt)
{
    // The handlers below use the model without testing it, so with no model every command goes to
    // the base class.
    if (!m_pGrpMdl) return JnWinListWin::MenuCommand(evt);
    switch (evt.GetItemID()) {
    case kCmdExtractAll: ExtractAll(); return;
    case kCmdUpdateAll: fUpdateAll(); return;
    case kCmdPreviewConflicts: ShowConflicts(0); return;
    case kCmdShowAllModifieds: ShowConflicts(1); return;
    case kCmdRetrieveCatalog: RetrieveCatalog(); return;
    case kCmdSaveGroupModelTables: fSave(); return;
    case kCmdLogAllUpdates: ToggleLogAllUpdates(); return;
    case kCmdAddCommentOnUpdate: ToggleAddCommentOnUpdate(); return;
    // The pointers of these windows are not kept here; QueryClose reaches the windows through
    // m_children.
    case kCmdUsers: new JnWinUserWin(this, pkCurrentModel()); return;
    case kCmdVariants: new JnWinVarient(this, pkCurrentModel()); return;
    case kCmdNationalLanguages: new JnWinLanguage(this, pkCurrentModel()); return;
    case kCmdLevels: new JnWinLevel(this, pkCurrentModel()); return;
    case kCmdVersions: new JnWinVersionWin(this, pkCurrentModel()); return;
    case kCmdVerbGroups: new JnWinVerbGroupWin(this, pkCurrentModel()); return;
    case kCmdControlStates: new JnWinControlStates(this, pkCurrentModel()); return;
    case kCmdTopicTypes: new JnWinTopicType(this, pkCurrentModel()); return;
    case kCmdDiagramTypes: new JnWinDiagramType(this, pkCurrentModel()); return;
    case kCmdNewGroupModel: NewGroupModel(); return;
    case kCmdLibraries: Libraries(); return;
    case kCmdPassword: JnWinPasswdDialog{this, m_pGrpMdl.get()}; return;
    case kCmdViewUpdateHistory: ViewUpdateHistory(); return;
    case kCmdSubModelExtract: OpenSubModel(); return;
    case kCmdBreakLock: BreakLocks(); return;
    case kCmdGroupModelInformation: {
        // The dialog reads the model's files under a read lock, which it does not count.
        JnGrpMdl* pMdl = pkCurrentModel();
        // The lock is held until the return, so it covers the dialog's whole life. When it is not
        // granted, no dialog appears.
        JnGrpMdlLock lock(pMdl, IO_READ);
        if (pMdl && lock.fGranted()) JnWinGrpMdlInfoDlg{this, pMdl};
        return;
    }
    default: JnWinListWin::MenuCommand(evt);
    }
}

// ---- commands ----

void JnWinGrpMdlWin::OpenSubModel()
{
    JnGrpMdl* pMdl = pkCurrentModel();
    if (!pMdl) return;
    // The file dialog starts at the model's last sub-model.
    char szKey[16];
    // The model's creation number in decimal is the key: number 1042 looks up "1042".
    std::snprintf(szKey, sizeof szKey, "%ld", static_cast<long>(pMdl->GetCreateID()));
    char szLast[RY_MAX_PATH] = "";
    GetDefault(RyResText(kTxtSubModelsSection), szKey, "", szLast);
    const RyString strFile =
        JnWinDialog::SelectFile(RyResText(kTxtSubModelFileFilter), szLast, RyResText(kTxtSubModelFileTitle));
    // An empty name means that no file was chosen, and no window opens.
    if (!strFile.str().empty()) JnWinSubModelWin::pkOpen(this, strFile.c_str(), pMdl);
}

void JnWinGrpMdlWin::ExtractAll()
{
    JnContainer<JnGrpMdl> none;
    RyExtract extract(none);
    // No row chosen: the host, as the menu's state takes it.
    std::vector<JnGrpMdl*> models = SelectedModels();
    if (models.empty() && m_pGrpMdl) models.push_back(m_pGrpMdl.get());
    for (JnGrpMdl* pMdl : models) {
        // The flag is set around each extract and cleared after a failure as well. A failed model
        // is reported and the loop goes on with the next one.
        pMdl->SetUserRtvExt(1);
        if (!extract.ExtractAll(pMdl)) pkRepoCallbacks()->RaiseError(kMsgExtractFailed, 1, pMdl->sMdlName().c_str());
        pMdl->SetUserRtvExt(0);
    }
}

int JnWinGrpMdlWin::fUpdateAll()
{
    // Needs a model; MenuCommand has tested that before it calls.
    JnGrpMdl& mdl = *m_pGrpMdl;
    // While a conflicts window is open no update runs: the window is brought up in conflicts mode
    // and the result is 0.
    if (pkConflictsWindow()) {
        ShowConflicts(0);
        return 0;
    }
    // Conflicts of an earlier run are dropped, so the length tested after a failed update counts
    // only new ones.
    mdl.Conflicts().FlushData();
    std::string strComment;
    const int fComments = mdl.iGetAddCommentsOnUpdate() >= 1;
    // The comment is asked for before the update, so cancelling leaves the group model untouched.
    if (fComments && !fJnAskUpdateComment(this, mdl, strComment)) {
        pkRepoCallbacks()->RaiseError(kMsgGroupModelUpdateCancelled, 1, mdl.sMdlName().c_str());
        return 0;
    }
    // A failure with conflicts opens the conflicts window; one without them only returns 0.
    if (!mdl.fUpdateOK()) {
        if (mdl.Conflicts().iGetLength()) ShowConflicts(0);
        return 0;
    }
    // Written only after success, when the model's last change number is read. Each update appends
    // one line, such as 57, a tab and the comment, which is why the comment is first reduced to
    // one line. If the file cannot be opened, the update still counts as done.
    if (fComments) {
        char szFile[RY_MAX_PATH];
        JnFileDesc file;
        if (file.fOpen(mdl.GroupModelUpdateCommentFile(szFile), "a", 1)) {
            file.fPrintf("%ld\t%s\n", static_cast<long>(mdl.lGetLastChangeNumber()),
                         JnOneLineComment(strComment).c_str());
            file.Close();
        }
    }
    pkRepoCallbacks()->RaiseError(kMsgGroupModelUpdated, 1, mdl.sMdlName().c_str());
    return 1;
}

void JnWinGrpMdlWin::BreakLocks()
{
    JnGrpMdl* pMdl = pkCurrentModel();
    // MenuInit judges the first selected row but this acts on the current one, so the rights are
    // tested again on the model really used.
    if (!pMdl || !pMdl->Admin()) return;
    std::vector<JnLockInfo> locks = pMdl->OtherLocks();
    if (locks.empty()) {
        pkRepoCallbacks()->RaiseError(kMsgGrpNoOtherLocks, 1, pMdl->sMdlPath().c_str());
        return;
    }
    // The list is a local copy, so breaking a lock does not disturb the loop. Each lock has its
    // own question, and any answer but Yes leaves that lock alone and moves on to the next.
    for (const JnLockInfo& lock : locks) {
        std::string strText = Stringf(RyResText(kTxtBreakLockQuestion), pMdl->sMdlPath().c_str(),
                                      RyResText(lock.eMode == IO_WRITE ? kTxtLockWrite : kTxtLockRead),
                                      lock.Describe().c_str(), lock.AgeText().c_str());
        JnWinYesNoDialog question(this, 1, RyResText(kTxtBreakLockCaption), strText.c_str(),
                                  RyResText(kTxtBreakLockQuestion2), 0);
        if (question.SaidYes()) pMdl->fBreakLock(lock);
    }
}

void JnWinGrpMdlWin::RetrieveCatalog()
{
    JnGrpMdl* pMdl = pkCurrentModel();
    // Marks the load as asked for by the user, as ExtractAll does; the flag must be cleared again
    // afterwards.
    pMdl->SetUserRtvExt(1);
    pMdl->LoadObjectTable();
    pMdl->SetUserRtvExt(0);
}

// Acts on the host model whatever row is current. Nothing is updated in the menu here, since
// MenuInit reads the state from the model again.
void JnWinGrpMdlWin::ToggleLogAllUpdates() { m_pGrpMdl->SetLogAllUpdates(); }

void JnWinGrpMdlWin::ToggleAddCommentOnUpdate() { m_pGrpMdl->SetAddCommentsOnUpdate(); }

void JnWinGrpMdlWin::ViewUpdateHistory()
{
    JnGrpMdl* pMdl = pkCurrentModel();
    // The log is written before the dialog is created, so that the dialog finds the current state.
    pMdl->CreateGroupModelUpdateReadableLogFile();
    jnwdGroupModelUpdateListDialog{this, pMdl};
}

// ---- the update conflicts window ----

JnWinMDIChild* JnWinGrpMdlWin::pkConflictsWindow() { return JnWinConflicts::pkFindOpen(); }

// The host model is passed, not that of the current row, because updates go only to the host.
void JnWinGrpMdlWin::ShowConflicts(int fAllModified) { JnWinConflicts::pkShow(this, m_pGrpMdl.get(), fAllModified); }
