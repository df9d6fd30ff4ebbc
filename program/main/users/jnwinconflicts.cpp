// The update conflicts window: its rows, checks, modes, sorts, extract and update, and its
// menu states.
#include "program/main/users/jnwinconflicts.h"

#include "program/main/diff/jnwinobjectdiff.h"
#include "program/main/jnwininfodlg.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/main/tredit/jntripleeditor.h"
#include "program/main/users/jnwingrpmdlwin.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/ryextract.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ryresids.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winutils.h"

#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// Lists the conflicts of a group model, and on request its modified objects too, and runs updates
// and extracts on the selected rows. Fill copies the model's records into m_conflicts, sorts them
// and ties each grid row to its copy; SelectedConflicts leads from the rows back to these copies.
// The copies live only until the next Fill, so a selection must be taken after any reload, not
// before. Check decides on a reload by comparing the change counts with those NoteCounts kept. The
// model is reached through pkModel, which can answer null once the owner has gone.
const char kSource[] = "Src\\Main\\Users\\Cnflcwin";
constexpr int kGridId = 1;

// The window's commands; MenuInit disables them all but the two toggles first.
constexpr int kCommands[] = {
    kCmdUpdateAll,
    kCmdUpdateSelectedOnly,
    kCmdExtractToLocalModel,
    kCmdExtractUndoLocalChanges,
    kCmdShowAllModifieds,
    kCmdShowConflictsOnly,
    kCmdSortByScope,
    kCmdSortByType,
    kCmdRefresh,
    kCmdEditor,
    kCmdDetails,
    kCmdInspect,
    kCmdObjectInformation,
    kCmdObjectPropertiesEditor,
    kCmdNarrative,
    kCmdDifference,
};

JnLocalMdl* LocalMdl() { return JnAppLocalMdl(); }

void ClearStatus()
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
}

// Answers 0 when the main frame is missing or is not a JnWinMDI, so a command counts as built
// unless the frame lists it.
int fIsUnbuilt(int iCommand)
{
    auto* pFrame = dynamic_cast<JnWinMDI*>(JnAppMainFrame());
    return pFrame && pFrame->unbuiltCommands.count(iCommand) != 0;
}

void EmptyConflicts(JnGrpMdl* pGrpMdl)
{
    if (pGrpMdl) pGrpMdl->Conflicts().FlushData();
}
} // namespace

JnWinConflicts::JnWinConflicts(JnWinGrpMdlWin* pOwner, JnGrpMdl* pGrpMdl, int fAllModified)
    : JnWinGrpMdlChildWin(kMenuModelConflicts, kMenuConflictsPopup, pOwner, pGrpMdl),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_UPDCNF", kGridId, 0, true)),
      m_pPopUpMenu(std::make_unique<Menu>(ResID(kMenuConflictsPopup))), m_pfnSort(TypeSortModConflict),
      m_fAllModified(fAllModified ? 1 : 0), m_fOwned(pOwner != nullptr)
{
    RY_ASSERT(pkModel());
    EnableDialogKeys(1);
    m_pGrid->FitToParent();
    m_pGrid->Message(GM_MULTISELECT, 1, 0);
    SetCaptionf("%s", RyResText(kTxtModelConflictsCaption));
    // Records already in the model are shown as they are, and their counts are noted first so that
    // the next Check does not reload for nothing. With no records, Check decides whether conflicts
    // must be looked for.
    if (pkModel() && pkModel()->Conflicts().iGetLength()) {
        NoteCounts();
        Fill();
    } else {
        Check();
    }
    // The position is restored before Show, so the window does not appear in one place and jump to
    // another.
    if (SaveEachEditor())
        RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), RyResText(kTxtModelConflictsCaption));
    Show();
}

JnGrpMdl* JnWinConflicts::pkModel()
{
    JnGrpMdl* pMdl = pkGetGrpMdl();
    // m_fOwned tells a window that never had an owner, whose model is used as it is, from one that
    // has lost its owner.
    if (!m_fOwned) return pMdl;
    // The owner deletes its model when it closes, and may close first (Close All).
    JnWinGrpMdlWin* pOwner = pkGetOwner();
    // Only the pointers are compared and the model itself is not touched, since it may already be
    // deleted.
    return pOwner && pOwner->pkGetGrpMdl() == pMdl ? pMdl : nullptr;
}

JnWinConflicts::~JnWinConflicts()
{
    // The rows name the copies: the grid goes first.
    m_pGrid.reset();
    m_conflicts.clear();
}

JnWinConflicts* JnWinConflicts::pkFindOpen()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // The lookup goes by the menu id alone, with no object given, so it finds a conflicts window
    // of whatever model. The cast turns a window of another type into null.
    return pFrame ? dynamic_cast<JnWinConflicts*>(pFrame->poFindWindowByObj(nullptr, kMenuModelConflicts)) : nullptr;
}

// At most one conflicts window is meant to be open. When there is one, it keeps its own owner and
// model and takes over only the mode asked for; pOwner and pGrpMdl then go unused.
JnWinConflicts* JnWinConflicts::pkShow(JnWinGrpMdlWin* pOwner, JnGrpMdl* pGrpMdl, int fAllModified)
{
    if (JnWinConflicts* pOpen = pkFindOpen()) {
        pOpen->SetMode(fAllModified);
        if (QWidget* pTop = pOpen->Handle()) pTop->raise();
        pOpen->Show();
        return pOpen;
    }
    return pGrpMdl ? new JnWinConflicts(pOwner, pGrpMdl, fAllModified) : nullptr;
}

std::string JnWinConflicts::RowText(const JnModConflict& conflict)
{
    // Fixed fields as the layout has them: a one-byte flag is "X" or nothing.
    char sz[kJnGridFieldArea + 1] = {};
    // An empty flag puts a zero byte into the row, so the text can hold zeros before its end. The
    // three flags follow at fixed places: 255 characters of name, a tab, 19 of change and a tab
    // put them at offsets 276 to 278.
    const int n =
        std::snprintf(sz, sizeof sz, "%-255.255s\t%-19.19s\t%c%c%c", conflict.pszGetName(), conflict.pszGetChange(),
                      conflict.pszFlagged()[0], conflict.pszNoPerm()[0], conflict.pszTrpAuth()[0]);
    // The length comes from snprintf, because building the string up to the first zero byte would
    // lose the flags behind an empty one. A negative result gives an empty row.
    return std::string(sz, static_cast<size_t>(std::max(n, 0)));
}

// Records the state that the shown rows stand for. Without a group model or a local model the
// matching number is 0.
void JnWinConflicts::NoteCounts()
{
    LONG lTime = 0;
    m_lHiChange = pkModel() ? pkModel()->surGetHiChange(lTime) : 0;
    m_iChangeCount = LocalMdl() ? LocalMdl()->ChangeCount() : 0;
}

void JnWinConflicts::Fill()
{
    ClearStatus();
    // The grid is emptied before the copies are freed, as its rows still point to them.
    m_pGrid->ReSet();
    m_conflicts.clear();
    if (pkModel()) {
        // The window keeps its own copies, so Update and Extract can remove or flush the model's
        // records while the rows stay valid.
        for (JnModConflict* p : pkModel()->Conflicts()) m_conflicts.push_back(std::make_unique<JnModConflict>(*p));
        // A modified object has no conflict record here, so one is made for it with every further
        // argument 0.
        if (m_fAllModified)
            for (JnObj* pObj : pkModel()->GetModObjects())
                m_conflicts.push_back(std::make_unique<JnModConflict>(pObj, 0, 0, 0, 0, 0, 0));
    }
    // The sort is stable: rows that compare equal stay in the order they were added, conflicts
    // before modified objects.
    std::stable_sort(m_conflicts.begin(), m_conflicts.end(),
                     [this](const std::unique_ptr<JnModConflict>& a, const std::unique_ptr<JnModConflict>& b) {
                         return m_pfnSort(a.get(), b.get()) < 0;
                     });
    for (const std::unique_ptr<JnModConflict>& p : m_conflicts) {
        const std::string strRow = RowText(*p);
        // The size is passed along because the text may hold zero bytes; the 1 added takes in the
        // closing zero.
        m_pGrid->AddBytes(p.get(), strRow.data(), static_cast<int>(strRow.size()) + 1, 0);
    }
    // No row is current after a refill, so a command cannot act on a row the user did not pick.
    m_pGrid->ChangeCurrentIndex(-1);
    m_pGrid->Update();
    m_pGrid->Show();
}

// Answers 1 when nothing had to be reloaded, and otherwise what the log call returns after the
// reload.
int JnWinConflicts::Check()
{
    JnLocalMdl* pMdl = LocalMdl();
    const int iCount = pMdl ? pMdl->ChangeCount() : 0;
    LONG lTime = 0;
    const LONG lHigh = pkModel() ? pkModel()->surGetHiChange(lTime) : 0;
    // A local count that fell to 0 is no reason to reload by itself: with 5 noted and 0 now, the
    // rows stay as long as the group model's high change is the same. A count going from 5 to 6
    // does reload.
    if ((iCount == m_iChangeCount || iCount == 0) && lHigh == m_lHiChange) return 1;
    ClearStatus();
    if (pkModel()) pkModel()->fCheckConflicts();
    Fill();
    // The counts are read again after the conflict check instead of reusing those from above, so
    // that a change made by the check itself does not cause another reload.
    NoteCounts();
    return pkRepoCallbacks()->ErrorLog(kMsgConflictsReloaded);
}

void JnWinConflicts::SetMode(int fAllModified)
{
    const uint8_t fMode = fAllModified ? 1 : 0;
    if (fMode == m_fAllModified) {
        Check();
        return;
    }
    // The mode is set before Check, so a reload there already fills the grid in the new mode. When
    // Check answers 1 without a reload, the rows are still those of the old mode and Fill is
    // needed here.
    m_fAllModified = fMode;
    if (Check()) Fill();
}

// The pointers belong to m_conflicts and die with the next Fill, so they must not be kept across
// Check, SetMode or a sort command.
std::vector<JnModConflict*> JnWinConflicts::SelectedConflicts()
{
    std::vector<JnModConflict*> selected;
    unsigned char record[kJnGridMaxRecord];
    for (int iRow : m_pGrid->SelectedRows())
        if (m_pGrid->GetRecord(record, iRow))
            if (void* p = m_pGrid->pkUserData(RyGetLE32(record))) selected.push_back(static_cast<JnModConflict*>(p));
    return selected;
}

JnObj* JnWinConflicts::pkFirstSelectedObject()
{
    const std::vector<JnModConflict*> selected = SelectedConflicts();
    return selected.empty() ? nullptr : selected.front()->pkGetObj();
}

void JnWinConflicts::Extract(int fUndo)
{
    ClearStatus();
    if (!pkModel()) return;
    std::vector<JnModConflict> chosen;
    // The choice is copied by value, apart from both the model's list and the window's rows.
    // Objects that are new are passed over, as are rows without an object.
    for (JnModConflict* p : SelectedConflicts())
        if (p->pkGetObj() && !p->pkGetObj()->fIsNewObject()) chosen.push_back(*p);
    // fExtractConflicts gets the model and no list of its own, so the model's conflicts are
    // replaced by the chosen ones first. The copies must be made before this call.
    EmptyConflicts(pkModel());
    for (const JnModConflict& c : chosen) pkModel()->Conflicts().AddToTail(new JnModConflict(c));
    int fOk = 0;
    {
        RyExtract extract(static_cast<RySubModel*>(nullptr));
        // The inner block ends the extract object before a failure is reported and before Check
        // may refill the grid.
        fOk = extract.fExtractConflicts(*pkModel(), fUndo);
    }
    if (!fOk) pkRepoCallbacks()->RaiseError(kMsgExtractFailed, 1, pkModel()->sMdlName().c_str());
    if (JnLocalMdl* pMdl = LocalMdl()) pMdl->SetChanged();
    Check();
}

void JnWinConflicts::Update(int fSelectedOnly)
{
    ClearStatus();
    // Check may refill the grid and free the copies, so it has to run before the selection is
    // read.
    Check();
    if (!pkModel()) return;
    const std::vector<JnModConflict*> selected = SelectedConflicts();
    int fRefused = 0;
    // The loop goes through the whole selection before giving up, so each row without permission
    // is logged. One refused row stops the update for all of them.
    for (JnModConflict* p : selected) {
        if (p->pszNoPerm()[0]) {
            pkRepoCallbacks()->ErrorLog(kMsgNoPermission, p->pszGetName());
            fRefused = 1;
        }
        if (p->pszTrpAuth()[0] && p->pkGetObj()) {
            int fLevel = 0, fVerb = 0;
            // The refusal rests on the row's flag; the values left in fLevel and fVerb are not
            // read here.
            pkModel()->CheckTripleAuth(*p->pkGetObj(), fLevel, fVerb);
            fRefused = 1;
        }
    }
    if (fRefused) {
        pkRepoCallbacks()->ErrorLog(kMsgUnauthorizedSelection);
        return;
    }
    JnContainer<JnObj> objects;
    for (JnModConflict* p : selected) {
        JnObj* pObj = p->pkGetObj();
        if (!pObj) continue;
        objects.AddToTail(pObj);
        // Outside the all-modified mode, a selected object's record leaves the model's conflicts
        // before the update. It is taken out of the list first and then deleted; the grid's row
        // has its own copy.
        if (!m_fAllModified)
            if (JnModConflict* pRecord = pkModel()->pConflictObj(pObj)) {
                pkModel()->Conflicts().Remove(pRecord);
                delete pRecord;
            }
    }
    std::string strComment;
    // The comment is asked for before fChkUpdate, so an answer of 0 ends the command with no
    // update begun.
    if (pkModel()->iGetAddCommentsOnUpdate() >= 1 && !fJnAskUpdateComment(this, *pkModel(), strComment)) {
        pkRepoCallbacks()->RaiseError(kMsgGroupModelUpdateCancelled, 1, pkModel()->sMdlName().c_str());
        if (JnLocalMdl* pMdl = LocalMdl()) pMdl->SetChanged();
        return;
    }
    const int fOk = pkModel()->fChkUpdate(&objects, fSelectedOnly != 0);
    if (fOk) {
        // The comment is written only after a successful update, because its line starts with the
        // model's last change number.
        if (pkModel()->iGetAddCommentsOnUpdate() >= 1) AppendComment(strComment);
    } else if (JnLocalMdl* pMdl = LocalMdl()) {
        pMdl->SetChanged();
    }
    // Refills the rows if the update moved the counts; from here on the pointers in selected may
    // be stale.
    Check();
    if (fOk) pkRepoCallbacks()->RaiseError(kMsgGroupModelUpdated, 1, pkModel()->sMdlName().c_str());
}

void JnWinConflicts::AppendComment(const std::string& strComment)
{
    char sz[RY_MAX_PATH];
    JnFileDesc file;
    if (!file.fOpen(pkModel()->GroupModelUpdateCommentFile(sz), "ab")) return;
    char szLine[64];
    std::snprintf(szLine, sizeof szLine, "%ld\t", static_cast<long>(pkModel()->lGetLastChangeNumber()));
    // One line: the comment file joins comments to changes by line.
    std::string strLine = szLine + strComment;
    std::replace(strLine.begin(), strLine.end(), '\r', ' ');
    std::replace(strLine.begin(), strLine.end(), '\n', ' ');
    strLine += '\n';
    file.fWrite(strLine.data(), strLine.size());
}

// ---- slots and events ----

void JnWinConflicts::DoubleClick()
{
    if (fIsUnbuilt(kCmdDifference)) return;
    JnObj* pObj = pkFirstSelectedObject();
    // The difference window needs an object: with no selected row, or a first row without one, the
    // method leaves here.
    RY_ASSERT_AT(pObj, 392, return);
    JnWinObjectDiff::Show(pObj);
}

void JnWinConflicts::DoPopUp(Point point)
{
    Menu* pFirst = m_pPopUpMenu ? m_pPopUpMenu->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->Handle();
    // The point arrives in the grid's coordinates while the popup wants those of the screen.
    // Without a grid widget it is used unchanged.
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinConflicts::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarConflicts, fActive);
}

void JnWinConflicts::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

void JnWinConflicts::Close(Event& evt)
{
    // The next update starts without old conflicts.
    EmptyConflicts(pkModel());
    JnWinGrpMdlChildWin::Close(evt);
}

void JnWinConflicts::MenuInit(MenuInitEvt& evt)
{
    JnWinGrpMdlChildWin::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    // Everything starts disabled and is switched on step by step below, so each early return
    // leaves the remaining commands off.
    for (int iId : kCommands) pMenu->DisableItem(iId);
    if (!pkModel()) return;
    pMenu->EnableItem(kCmdLogAllUpdates);
    pMenu->CheckItem(kCmdLogAllUpdates, pkModel()->IsLogAllUpdates());
    pMenu->EnableItem(kCmdAddCommentOnUpdate);
    pMenu->CheckItem(kCmdAddCommentOnUpdate, pkModel()->iGetAddCommentsOnUpdate() != 0);
    pMenu->EnableItem(kCmdRefresh);
    // Only the order not in use is offered, and neither on an empty grid.
    if (m_pGrid->GetCount() > 0) pMenu->EnableItem(m_pfnSort == TypeSortModConflict ? kCmdSortByScope : kCmdSortByType);
    const size_t nSelected = m_pGrid->SelectedRows().size();
    if (m_fAllModified) {
        pMenu->EnableItem(kCmdShowConflictsOnly);
        if (nSelected) pMenu->EnableItem(kCmdUpdateSelectedOnly);
    } else {
        pMenu->EnableItem(kCmdShowAllModifieds);
        // In conflicts mode the update is offered without a selection too, as long as the model
        // has modified objects.
        if (nSelected || pkModel()->GetModObjects().iGetLength()) pMenu->EnableItem(kCmdUpdateAll);
    }
    if (!nSelected) return;
    pMenu->EnableItem(kCmdInspect);
    pMenu->EnableItem(kCmdExtractToLocalModel);
    pMenu->EnableItem(kCmdExtractUndoLocalChanges);
    // The commands below work on one object, so they need exactly one selected row, and one that
    // has an object.
    if (nSelected != 1) return;
    JnObj* pObj = pkFirstSelectedObject();
    for (int iId :
         {kCmdDetails, kCmdNarrative, kCmdEditor, kCmdObjectPropertiesEditor, kCmdObjectInformation, kCmdDifference})
        pMenu->EnableItem(iId, pObj && !fIsUnbuilt(iId));
}

void JnWinConflicts::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks());
    switch (iId) {
    case kCmdUpdateAll: Update(0); break;
    case kCmdUpdateSelectedOnly: Update(1); break;
    case kCmdExtractToLocalModel: Extract(0); break;
    case kCmdExtractUndoLocalChanges: Extract(1); break;
    case kCmdLogAllUpdates:
        if (pkModel()) pkModel()->SetLogAllUpdates();
        break;
    case kCmdAddCommentOnUpdate:
        if (pkModel()) pkModel()->SetAddCommentsOnUpdate();
        break;
    case kCmdShowAllModifieds: SetMode(1); break;
    case kCmdShowConflictsOnly: SetMode(0); break;
    case kCmdSortByScope:
    case kCmdSortByType:
        // Fill sorts with m_pfnSort, so the order must be set first. The refill also drops the
        // selection.
        m_pfnSort = iId == kCmdSortByScope ? ScopeSortModConflict : TypeSortModConflict;
        Fill();
        break;
    case kCmdRefresh: Check(); break;
    case kCmdEditor:
        if (JnObj* p = pkFirstSelectedObject(); p && p->iCanEditDiagram()) p->EditDiagram();
        break;
    case kCmdDetails:
        if (JnObj* p = pkFirstSelectedObject(); p && pCallbacks) pCallbacks->fShowObjectDetails(p, this);
        break;
    case kCmdInspect: {
        JnContainer<JnObj> objects;
        for (JnModConflict* p : SelectedConflicts())
            if (p->pkGetObj()) objects.AddToTail(p->pkGetObj());
        JnWinMDIBase* pFrame = JnAppMainFrame();
        // The inspector is asked for only when at least one selected row has an object.
        if (JnTripleEditor* pEditor = pFrame && objects.iGetLength() ? pFrame->pkFindInspector(this) : nullptr)
            pEditor->ShowObjects(objects);
        break;
    }
    case kCmdObjectInformation:
        if (JnObj* p = pkFirstSelectedObject()) ShowObjectInfo(p, this);
        break;
    case kCmdObjectPropertiesEditor:
        if (JnObj* p = pkFirstSelectedObject(); p && pCallbacks) pCallbacks->pkCreateWinObjPrp(p);
        break;
    case kCmdNarrative:
        // A triple is passed over here even though MenuInit enables the command for it.
        if (JnObj* p = pkFirstSelectedObject(); p && !p->fIsTriple()) p->EditNarrative();
        break;
    case kCmdDifference: DoubleClick(); break;
    default: JnWinGrpMdlChildWin::MenuCommand(evt); break;
    }
}
