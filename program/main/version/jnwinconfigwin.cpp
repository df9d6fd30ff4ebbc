// The variants, national languages, levels and versions windows of a group model.
#include "program/main/version/jnwinconfigwin.h"

#include "program/main/users/jnwinuserdlg.h"

#include "repository/grpmdl/jngrpmdl.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/rycallbacks.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winutils.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/configwins.h"
#include "resources/ids/ui/configwins.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase.h"

#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// Runs the grid windows for variants, languages, levels and versions from one base class and a
// table of settings per window. The base loads and sorts the model's records, checks new names,
// takes ids from the model's counter and keeps the grid in step; the derived classes supply the
// typed table access. The add/change dialog hands its input back to the window through fAddRecord
// or fChangeRecord and stays open when that is refused. Versions and levels also have an item
// command that opens a dialog of their own.
constexpr int kGridId = 1;
// The limit equals the width of the name column in RowText, so a name typed in the dialog fits its
// column uncut.
constexpr int kNameLen = 32;
constexpr int kDescriptionLen = 64;
// Four characters keep a typed sequence number within -999 to 9999.
constexpr int kSeqNoLen = 4;

const JnWinConfigWin::Kind kVarients = {.uMenu = kMenuVariants,
                                        .uPopup = kMenuVariantsPopup,
                                        .pszGrid = "G_FLAV",
                                        .iTitle = kTxtVariantsCaption,
                                        .iBar = kCmdBarVariants,
                                        .iAdd = kCmdVariantAdd,
                                        .iChange = kCmdVariantChange,
                                        .iDelete = kCmdVariantDelete,
                                        .iItem = 0,
                                        .iRemoveCaption = kTxtRemoveVariant,
                                        .iExistsMsg = kMsgVariantExists,
                                        .iNumKind = NUM_VARIANT,
                                        .fSeqNo = 0,
                                        .fKeepBase = 1};
// With fKeepBase set, the record whose id is zero cannot be deleted: MenuInit leaves the command
// disabled and DeleteCommand returns early.
const JnWinConfigWin::Kind kLanguages = {.uMenu = kMenuLanguages,
                                         .uPopup = kMenuLanguagesPopup,
                                         .pszGrid = "G_LANG",
                                         .iTitle = kTxtNationalLanguagesCaption,
                                         .iBar = kCmdBarNationalLanguages,
                                         .iAdd = kCmdLanguageAdd,
                                         .iChange = kCmdLanguageChange,
                                         .iDelete = kCmdLanguageDelete,
                                         .iItem = 0,
                                         .iRemoveCaption = kTxtRemoveLanguage,
                                         .iExistsMsg = kMsgLanguageExists,
                                         .iNumKind = NUM_LANGUAGE,
                                         .fSeqNo = 0,
                                         .fKeepBase = 1,
                                         .fRestorePlain = 1};
// fSeqNo gives levels a leading number column, a number field in the dialog and a check that no
// two levels of the model share a number.
const JnWinConfigWin::Kind kLevels = {.uMenu = kMenuLevels,
                                      .uPopup = kMenuLevelsPopup,
                                      .pszGrid = "G_LEV",
                                      .iTitle = kTxtLevelsCaption,
                                      .iBar = kCmdBarLevels,
                                      .iAdd = kCmdLevelAdd,
                                      .iChange = kCmdLevelChange,
                                      .iDelete = kCmdLevelDelete,
                                      .iItem = kCmdLevelAuthorizedUsers,
                                      .iRemoveCaption = kTxtRemoveLevel,
                                      .iExistsMsg = kMsgLevelExists,
                                      .iNumKind = NUM_LEVEL,
                                      .fSeqNo = 1,
                                      .fKeepBase = 0,
                                      .fRestorePlain = 1};

const JnWinConfigWin::Kind kVersions = {.uMenu = kMenuVersions,
                                        .uPopup = kMenuVersionsPopup,
                                        .pszGrid = "G_VER",
                                        .iTitle = kTxtVersionsCaption,
                                        .iBar = kCmdBarVersions,
                                        .iAdd = kCmdVersionAdd,
                                        .iChange = kCmdVersionChange,
                                        .iDelete = kCmdVersionDelete,
                                        .iItem = kCmdVersionLevels,
                                        .iRemoveCaption = kTxtRemoveVersion,
                                        .iExistsMsg = kMsgVersionExists,
                                        .iNumKind = NUM_VERSION,
                                        .fSeqNo = 0,
                                        .fKeepBase = 0,
                                        .fRestorePlain = 1};

// These two give the version dialog's boxes their texts. The unused int is there for the signature
// the boxes expect, and a null item shows as an empty line.
const char* VersionName(JnVersion* p, int) { return p ? p->pszGetSimpleName() : ""; }
const char* LevelName(JnLevel* p, int) { return p ? p->pszGetName() : ""; }

// Gathers pointers to the records as their common base class, so that the base window can treat
// the different tables alike. The records themselves are not copied.
template <class T> std::vector<JnBasicObject*> AllOf(const JnMdHashTable<T>& table)
{
    std::vector<JnBasicObject*> v;
    for (T* p : table.Elements()) v.push_back(p);
    return v;
}
} // namespace

// The grid's comparison callback gets two records and no window. This pointer tells it whose
// Compare to use and is set just around the sorted insert or change.
JnWinConfigWin* JnWinConfigWin::s_pSorting = nullptr;

// Leaves loading and showing to the derived constructors: Load needs their AllRecords and Compare,
// and virtual calls do not reach them from here.
JnWinConfigWin::JnWinConfigWin(const Kind& kind, JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl)
    : JnWinGrpMdlChildWin(kind.uMenu, kind.uPopup, pOwner, pMdl), m_kind(kind),
      m_pGrid(std::make_unique<JnWinHgrid>(this, kind.pszGrid, kGridId, 0, true)),
      m_pPopUpMenu(std::make_unique<Menu>(ResID(kind.uPopup)))
{
    SetTitle(RyResText(kind.iTitle));
    // The position is looked up by the window's title text, so windows of different kinds have
    // separate places.
    if (kind.fRestorePlain && SaveEachEditor())
        RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), RyResText(kind.iTitle));
}

// The grid is destroyed here, ahead of the other members and while the base window is still whole.
JnWinConfigWin::~JnWinConfigWin() { m_pGrid.reset(); }

int JnWinConfigWin::Compare(JnBasicObject* p1, JnBasicObject* p2) { return AlphaSortBasicObject(p1, p2); }

int JnWinConfigWin::CompareRows(void* pRow, void* pNew)
{
    // Without a sorting window the rows count as equal.
    return s_pSorting ? s_pSorting->Compare(static_cast<JnBasicObject*>(pRow), static_cast<JnBasicObject*>(pNew)) : 0;
}

// The tables hold the records of more than one model, so those with another model's id are
// filtered out. The order comes from the same Compare that CompareRows uses, which keeps the
// loaded grid consistent with later sorted inserts.
std::vector<JnBasicObject*> JnWinConfigWin::Records()
{
    std::vector<JnBasicObject*> v;
    const int iAlias = iGetAliasID();
    for (JnBasicObject* p : AllRecords())
        if (p->iGetGrpMdlId() == iAlias) v.push_back(p);
    std::stable_sort(v.begin(), v.end(), [this](JnBasicObject* a, JnBasicObject* b) { return Compare(a, b) < 0; });
    return v;
}

// The tabs separate the grid's columns. A level numbered 10 gives "10" padded to 32 characters,
// then the name padded or cut to 32, then the description. The last field is cut where the buffer
// ends.
std::string JnWinConfigWin::RowText(JnBasicObject* pRec)
{
    if (!pRec) return "";
    char sz[JnBasicObject::kLineLen * 2];
    if (m_kind.fSeqNo)
        std::snprintf(sz, sizeof sz, "%-32d\t%-32.32s\t%s", static_cast<int>(pRec->iGetSeqNo()),
                      pRec->pszGetSimpleName(), pRec->pszGetDescription());
    else
        std::snprintf(sz, sizeof sz, "%-32.32s\t%s", pRec->pszGetSimpleName(), pRec->pszGetDescription());
    return sz;
}

void JnWinConfigWin::Load()
{
    m_pGrid->ReSet();
    // The record's pointer is stored as the row's item; pkCurrentRecord, Remove and the sorted
    // calls rely on getting that same pointer back.
    for (JnBasicObject* p : Records()) m_pGrid->Add(p, RowText(p).c_str(), 1);
    m_pGrid->Update();
    m_pGrid->Show();
}

JnBasicObject* JnWinConfigWin::pkCurrentRecord() { return static_cast<JnBasicObject*>(m_pGrid->GetCurrentItem()); }

// Compares with the records of this model only and without regard to case, so "Test" and "TEST"
// clash while another model may use the same name. pSelf is skipped so that a record can keep its
// own name or number; it is null for a new record.
int JnWinConfigWin::fCheckUnique(JnBasicObject* pSelf, const char* pszName, LONG lSeqNo)
{
    for (JnBasicObject* p : Records()) {
        if (p == pSelf) continue;
        // Told in a box over the dialog that asked, which stays open for another try.
        if (RyStrCmpI(p->pszGetSimpleName(), pszName) == 0) {
            pkRepoCallbacks()->RaiseError(m_kind.iExistsMsg, 1, pszName);
            return 0;
        }
        // A number clash is reported for kinds with sequence numbers. The others pass -1 for every
        // record, which must not count as a duplicate.
        if (m_kind.fSeqNo && p->iGetSeqNo() == lSeqNo) {
            pkRepoCallbacks()->RaiseError(kMsgLevelSeqNoExists, 1, static_cast<int>(lSeqNo));
            return 0;
        }
    }
    return 1;
}

// Returns 0 without adding anything when the name or number is taken or the counter fails; the
// dialog then stays open.
int JnWinConfigWin::fAddRecord(const char* pszName, const char* pszDescription, LONG lSeqNo)
{
    JnGrpMdl* pMdl = pkGetGrpMdl();
    // The check comes before the counter is asked, so a refused name does not use up a number.
    if (!pMdl || !fCheckUnique(nullptr, pszName, lSeqNo)) return 0;
    LONG id = -1;
    // The counter may lag behind the table, so numbers are drawn until one is free. If it gives 7
    // and a record 7 exists, it is asked again.
    do {
        // The model's counter file reports its own failure.
        if (!pMdl->GetNextNum(id, static_cast<NumType>(m_kind.iNumKind))) return 0;
    } while (pkFind(id));
    JnBasicObject* pRec = pkCreate(pszName, pszDescription, id, lSeqNo);
    // CompareRows needs the window while the grid looks for the row's place. The pointer is
    // cleared right after, so a later sort cannot reach this window by way of it.
    s_pSorting = this;
    m_pGrid->InsertSorted(pRec, RowText(pRec).c_str(), CompareRows);
    s_pSorting = nullptr;
    SetChanged();
    return 1;
}

int JnWinConfigWin::fChangeRecord(JnBasicObject* pRec, const char* pszName, const char* pszDescription, LONG lSeqNo)
{
    if (!pRec || !fCheckUnique(pRec, pszName, lSeqNo)) return 0;
    // The record is changed first, because the row's text and its new place are both derived from
    // it. Kinds without sequence numbers store -1 whatever the caller passed.
    pRec->Set(pszName, pszDescription, m_kind.fSeqNo ? lSeqNo : -1);
    s_pSorting = this;
    // A new name or number can move the row, so the grid sorts it again instead of just replacing
    // the text.
    m_pGrid->ChangeSorted(pRec, RowText(pRec).c_str(), CompareRows);
    s_pSorting = nullptr;
    SetChanged();
    return 1;
}

void JnWinConfigWin::AddCommand()
{
    // The right is checked here as well as in MenuInit, so the command does nothing for a reader
    // however it arrives. A null record asks RunDialog for a new one.
    if (fCanChange()) RunDialog(nullptr);
}

void JnWinConfigWin::ChangeCommand()
{
    if (JnBasicObject* pRec = pkCurrentRecord(); pRec && fCanChange()) RunDialog(pRec);
}

void JnWinConfigWin::DeleteCommand()
{
    JnBasicObject* pRec = pkCurrentRecord();
    JnMetaData* pMeta = JnAppMetaData();
    // The metadata is checked before the question is asked, since the visibility is cleared
    // through it after the deletion.
    if (!pRec || !pMeta || !fCanChange() || (m_kind.fKeepBase && pRec->fIsZeroId())) return;
    const char* pszCaption = RyResText(m_kind.iRemoveCaption);
    char szText[JnBasicObject::kLineLen * 2];
    // The resource text doubles as the box's caption and the start of the question: with the
    // record Beta the text ends in 'Beta'?.
    std::snprintf(szText, sizeof szText, "%s '%s'?", pszCaption, pRec->pszGetSimpleName());
    JnWinYesNoDialog ask(this, 1, pszCaption, szText, nullptr, 1);
    if (!ask.SaidYes()) return;
    // The row goes first because it holds a pointer to the record that DeleteRecord frees. pRec
    // must not be used after that call.
    m_pGrid->Remove(pRec);
    // The record leaves its table (and a level the versions that list it) as it goes.
    DeleteRecord(pRec);
    SetChanged();
    // The local model's configuration may have named the deleted record, so it is set anew and
    // what the metadata remembers about visibility is dropped.
    if (JnLocalMdl* pLocal = JnAppLocalMdl()) {
        pLocal->SetConfig();
        pLocal->SetChanged();
        pMeta->ClearVisibility();
    }
}

void JnWinConfigWin::MenuInit(MenuInitEvt& evt)
{
    JnWinGrpMdlChildWin::MenuInit(evt);
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    // All the commands start disabled and are enabled again step by step, so each early return
    // below leaves the rest off. Kinds without an item command have the id 0, which is skipped.
    for (int iId : {m_kind.iAdd, m_kind.iChange, m_kind.iDelete, m_kind.iItem})
        if (iId) pMenu->DisableItem(iId);
    JnBasicObject* pRec = pkCurrentRecord();
    // The item command needs a row but not the right to change, as its dialog can also be opened
    // just to look.
    if (pRec && m_kind.iItem) pMenu->EnableItem(m_kind.iItem);
    if (!fCanChange()) return;
    pMenu->EnableItem(m_kind.iAdd);
    if (!pRec) return;
    pMenu->EnableItem(m_kind.iChange);
    if (!(m_kind.fKeepBase && pRec->fIsZeroId())) pMenu->EnableItem(m_kind.iDelete);
}

void JnWinConfigWin::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    if (iId == m_kind.iAdd)
        AddCommand();
    else if (iId == m_kind.iChange)
        ChangeCommand();
    else if (iId == m_kind.iDelete)
        DeleteCommand();
    else if (m_kind.iItem && iId == m_kind.iItem)
        ItemCommand();
    else
        JnWinGrpMdlChildWin::MenuCommand(evt);
}

void JnWinConfigWin::DoubleClick()
{
    // For variants and languages a double click does nothing, as they have no item command.
    if (m_kind.iItem) ItemCommand();
}

void JnWinConfigWin::DoPopUp(Point point)
{
    // The popup to show is the first submenu of the loaded menu resource, not the menu itself.
    Menu* pFirst = m_pPopUpMenu ? m_pPopUpMenu->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->Handle();
    // The point is relative to the grid, while the popup is placed in screen coordinates. Without
    // a grid widget the point is used as it is.
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinConfigWin::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(m_kind.iBar, fActive);
}

void JnWinConfigWin::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

// ---- the kinds ----

JnWinVarient::JnWinVarient(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl) : JnWinConfigWin(kVarients, pOwner, pMdl)
{
    Load();
    Show();
}

std::vector<JnBasicObject*> JnWinVarient::AllRecords()
{
    JnMetaData* pMeta = JnAppMetaData();
    // Without metadata the window opens with an empty grid.
    return pMeta ? AllOf(pMeta->Flavors()) : std::vector<JnBasicObject*>{};
}

JnBasicObject* JnWinVarient::pkFind(LONG id)
{
    JnMetaData* pMeta = JnAppMetaData();
    return pMeta ? pMeta->Flavors().Find(id) : nullptr;
}

JnBasicObject* JnWinVarient::pkCreate(const char* pszName, const char* pszDescription, LONG id, LONG)
{
    auto* p = new JnVarient(pszName, pszDescription, id);
    // The table is keyed by the id that fAddRecord found free, and pkFind looks the record up by
    // the same id.
    JnAppMetaData()->Flavors().Add(p, id);
    return p;
}

// The cast is sound because the records of this window come from AllRecords or pkCreate, which
// deal in this one class.
void JnWinVarient::DeleteRecord(JnBasicObject* pRec) { delete static_cast<JnVarient*>(pRec); }

// The temporary dialog runs in its constructor and has closed when the statement ends; its results
// reach the window through fAddRecord or fChangeRecord. The other kinds do the same.
void JnWinVarient::RunDialog(JnBasicObject* pRec) { JnWinAddVarientDialog{this, pRec}; }

JnWinLanguage::JnWinLanguage(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl) : JnWinConfigWin(kLanguages, pOwner, pMdl)
{
    Load();
    Show();
}

std::vector<JnBasicObject*> JnWinLanguage::AllRecords()
{
    JnMetaData* pMeta = JnAppMetaData();
    return pMeta ? AllOf(pMeta->Languages()) : std::vector<JnBasicObject*>{};
}

JnBasicObject* JnWinLanguage::pkFind(LONG id)
{
    JnMetaData* pMeta = JnAppMetaData();
    return pMeta ? pMeta->Languages().Find(id) : nullptr;
}

JnBasicObject* JnWinLanguage::pkCreate(const char* pszName, const char* pszDescription, LONG id, LONG)
{
    auto* p = new JnLanguage(pszName, pszDescription, id);
    JnAppMetaData()->Languages().Add(p, id);
    return p;
}

void JnWinLanguage::DeleteRecord(JnBasicObject* pRec) { delete static_cast<JnLanguage*>(pRec); }

void JnWinLanguage::RunDialog(JnBasicObject* pRec) { JnWinAddLanguageDialog{this, pRec}; }

JnWinLevel::JnWinLevel(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl) : JnWinConfigWin(kLevels, pOwner, pMdl)
{
    Load();
    Show();
}

std::vector<JnBasicObject*> JnWinLevel::AllRecords()
{
    JnMetaData* pMeta = JnAppMetaData();
    return pMeta ? AllOf(pMeta->Levels()) : std::vector<JnBasicObject*>{};
}

JnBasicObject* JnWinLevel::pkFind(LONG id)
{
    JnMetaData* pMeta = JnAppMetaData();
    return pMeta ? pMeta->Levels().Find(id) : nullptr;
}

JnBasicObject* JnWinLevel::pkCreate(const char* pszName, const char* pszDescription, LONG id, LONG lSeqNo)
{
    auto* p = new JnLevel(pszName, pszDescription, id, static_cast<int>(lSeqNo));
    JnAppMetaData()->Levels().Add(p, id);
    return p;
}

// Replaces the order by name that the other kinds use. Load and the sorted grid calls both come
// through here, so the two agree on where a level belongs.
int JnWinLevel::Compare(JnBasicObject* p1, JnBasicObject* p2)
{
    return SortLevel(static_cast<JnLevel*>(p1), static_cast<JnLevel*>(p2));
}

void JnWinLevel::DeleteRecord(JnBasicObject* pRec) { delete static_cast<JnLevel*>(pRec); }

void JnWinLevel::RunDialog(JnBasicObject* pRec) { JnWinAddLevelDialog{this, pRec}; }

void JnWinLevel::ItemCommand()
{
    auto* pLevel = static_cast<JnLevel*>(pkCurrentRecord());
    if (!pLevel) return;
    // The dialog is told whether the user may change, so readers can open it to look. The same
    // right is asked again before the model is marked as changed.
    JnWinAddAuthDialog dlg(this, pkGetGrpMdl(), iGetAliasID(), pLevel, fCanChange());
    if (dlg.NeedUpdate() && fCanChange()) SetChanged();
}

// ---- the add/change dialogs ----

JnWinConfigDialog::JnWinConfigDialog(JnWinConfigWin* pWin, JnBasicObject* pRec, unsigned uDialog, int iChangeCaption)
    : JnWinDialog(pWin, uDialog), m_pWin(pWin), m_pRec(pRec), m_name(this, kCtlConfigName),
      m_description(this, kCtlConfigDescription)
{
    m_name.SetTextLimit(kNameLen);
    m_description.SetTextLimit(kDescriptionLen);
    // The sequence number field is created only for kinds that have one; elsewhere m_pSeqNo stays
    // null and has to be tested before use.
    if (pWin->rkGetKind().fSeqNo) {
        m_pSeqNo = std::make_unique<SingleLineEdit>(this, kCtlConfigSeqNo);
        m_pSeqNo->SetTextLimit(kSeqNoLen);
    }
    if (pRec) {
        SetCaption(RyResText(iChangeCaption));
        m_name.SetText(pRec->pszGetSimpleName());
        m_description.SetText(pRec->pszGetDescription());
        if (m_pSeqNo) m_pSeqNo->SetText(std::to_string(pRec->iGetSeqNo()).c_str());
    }
    // Filling in the old values must not count as an edit, or OKed would store an untouched
    // record.
    SetNeedUpdate(0);
    // The dialog runs from here, while the object is still a JnWinConfigDialog. Overrides or
    // members of a derived dialog would not be in effect yet.
    Show();
}

void JnWinConfigDialog::OKed()
{
    // With nothing edited OK simply closes, even when the fields of a new record are empty.
    if (!NeedUpdate()) {
        EndDlg(IDOK);
        return;
    }
    const std::string strName = m_name.GetText().str().substr(0, kNameLen);
    const std::string strDescription = m_description.GetText().str().substr(0, kDescriptionLen);
    // The "-1" stands in for the missing field. It passes the test for empty input below, so
    // m_pSeqNo is dereferenced only when it exists.
    const std::string strSeqNo = m_pSeqNo ? m_pSeqNo->GetText().str() : std::string("-1");
    if (strName.empty() || strSeqNo.empty()) {
        RyGetModalService()->Beep();
        (strName.empty() ? m_name : *m_pSeqNo).SetFocus();
        return;
    }
    const LONG lSeqNo = static_cast<LONG>(std::strtol(strSeqNo.c_str(), nullptr, 10));
    const int fDone = m_pRec ? m_pWin->fChangeRecord(m_pRec, strName.c_str(), strDescription.c_str(), lSeqNo)
                             : m_pWin->fAddRecord(strName.c_str(), strDescription.c_str(), lSeqNo);
    // The window has already told the user about a duplicate. The dialog stays open with its text,
    // and the focus goes to the name even when the number was the cause.
    if (!fDone) {
        m_name.SetFocus();
        return;
    }
    EndDlg(IDOK);
}

JnWinAddVarientDialog::JnWinAddVarientDialog(JnWinConfigWin* pWin, JnBasicObject* pRec)
    : JnWinConfigDialog(pWin, pRec, kDlgAddVariant, kTxtChangeVariantCaption)
{
}

JnWinAddLanguageDialog::JnWinAddLanguageDialog(JnWinConfigWin* pWin, JnBasicObject* pRec)
    : JnWinConfigDialog(pWin, pRec, kDlgAddLanguage, kTxtChangeLanguageCaption)
{
}

JnWinAddLevelDialog::JnWinAddLevelDialog(JnWinConfigWin* pWin, JnBasicObject* pRec)
    : JnWinConfigDialog(pWin, pRec, kDlgAddLevel, kTxtChangeLevelCaption)
{
}

JnWinVersionDialog::JnWinVersionDialog(JnWinConfigWin* pWin, JnBasicObject* pRec)
    : JnWinConfigDialog(pWin, pRec, kDlgAddVersion, kTxtChangeVersionCaption)
{
}

// ---- versions ----

JnWinVersionWin::JnWinVersionWin(JnWinGrpMdlWin* pOwner, JnGrpMdl* pMdl) : JnWinConfigWin(kVersions, pOwner, pMdl)
{
    Load();
    Show();
}

std::vector<JnBasicObject*> JnWinVersionWin::AllRecords()
{
    JnMetaData* pMeta = JnAppMetaData();
    return pMeta ? AllOf(pMeta->Versions()) : std::vector<JnBasicObject*>{};
}

JnBasicObject* JnWinVersionWin::pkFind(LONG id)
{
    JnMetaData* pMeta = JnAppMetaData();
    return pMeta ? pMeta->Versions().Find(id) : nullptr;
}

JnBasicObject* JnWinVersionWin::pkCreate(const char* pszName, const char* pszDescription, LONG id, LONG)
{
    auto* p = new JnVersion(pszName, pszDescription, id);
    JnAppMetaData()->Versions().Add(p, id);
    return p;
}

void JnWinVersionWin::DeleteRecord(JnBasicObject* pRec) { delete static_cast<JnVersion*>(pRec); }

void JnWinVersionWin::RunDialog(JnBasicObject* pRec) { JnWinVersionDialog{this, pRec}; }

void JnWinVersionWin::ItemCommand()
{
    auto* pVersion = static_cast<JnVersion*>(pkCurrentRecord());
    if (!pVersion) return;
    // The dialog has run and closed once it is constructed; the flag then tells whether it stored
    // new levels in the version.
    JnWinVersionLevelDialog dlg(this, pVersion);
    if (dlg.NeedUpdate() && fCanChange()) SetChanged();
}

// Shows all levels of the model with those of the chosen version selected. Copying from another
// version changes just the selection; the version being edited is written in OKed.
JnWinVersionLevelDialog::JnWinVersionLevelDialog(JnWinConfigWin* pWin, JnVersion* pVersion)
    : JnWinDialog(pWin, kDlgVersionLevels), m_pVersion(pVersion), m_fCanChange(pWin->fCanChange()),
      m_name(this, kCtlVersionLevelsName), m_copyFrom(this, kCtlVersionLevelsCopyFrom),
      m_levels(this, kCtlVersionLevelsLevels, LevelName)
{
    // Filling and selecting below would otherwise reach ListBoxSel as if the user had done it.
    m_fLoading = 1;
    m_name.SetText(pVersion ? pVersion->pszGetSimpleName() : "");
    m_copyFrom.InitBox(VersionName, 1, 0);
    const int iAlias = pWin->iGetAliasID();
    if (JnMetaData* pMeta = JnAppMetaData()) {
        std::vector<JnVersion*> versions;
        for (JnVersion* p : pMeta->Versions().Elements())
            if (p->iGetGrpMdlId() == iAlias) versions.push_back(p);
        std::stable_sort(versions.begin(), versions.end(),
                         [](JnVersion* a, JnVersion* b) { return AlphaSortBasicObject(a, b) < 0; });
        for (JnVersion* p : versions) m_copyFrom.rkGetItems().AddToTail(p, 1);
        m_copyFrom.Refill();
    }
    for (JnLevel* p : JnModelLevels(iAlias)) m_levels.rkGetItems().AddToTail(p, 1);
    m_levels.Refill();
    // SelectChosen reads the combo's current item, so the version must be set there first and the
    // level list must already be filled.
    m_copyFrom.SetCurrentItem(pVersion);
    SelectChosen();
    m_fLoading = 0;
    // Readers see the same selection but cannot alter it. OKed tests the right once more before it
    // stores.
    if (!m_fCanChange) {
        m_copyFrom.Disable();
        m_levels.Disable();
        if (Control* p = GetControl(kCtlVersionLevelsSelectAll)) p->Disable();
        if (Control* p = GetControl(kCtlVersionLevelsSelectNone)) p->Disable();
    }
    SetNeedUpdate(0);
    Show();
}

void JnWinVersionLevelDialog::SelectChosen()
{
    JnVersion* pSource = m_copyFrom.GetCurrentItem();
    if (!pSource) return;
    JnContainer<JnLevel> items;
    // Levels that the list does not offer are left out, so the list box is asked to select just
    // items it holds.
    for (JnBasicObject* p : pSource->Levels())
        if (m_levels.rkGetItems().Has(static_cast<JnLevel*>(p))) items.AddToTail(static_cast<JnLevel*>(p));
    // The flag is restored instead of cleared, because the constructor calls this in the middle of
    // its own loading and still needs it set afterwards.
    const int fLoading = m_fLoading;
    m_fLoading = 1;
    m_levels.SelectItems(items);
    m_fLoading = fLoading;
    // The levels belong to the metadata; the local container is emptied of them before it goes out
    // of scope.
    items.FlushElems();
}

void JnWinVersionLevelDialog::ListBoxSel(ControlEvt& evt)
{
    if (m_fLoading) return;
    if (evt.GetControlID() == kCtlVersionLevelsCopyFrom) SelectChosen();
    SetNeedUpdate(1);
}

void JnWinVersionLevelDialog::Pressed(int iControlId)
{
    if (iControlId != kCtlVersionLevelsSelectAll && iControlId != kCtlVersionLevelsSelectNone) return;
    // The events of the single selections are held back, so the change is marked once after the
    // loop.
    m_fLoading = 1;
    // One loop serves both buttons: the comparison gives 1 for the select-all button and 0 for the
    // other.
    for (int i = 0; i < m_levels.GetCount(); ++i) m_levels.SetSel(i, iControlId == kCtlVersionLevelsSelectAll);
    m_fLoading = 0;
    SetNeedUpdate(1);
}

void JnWinVersionLevelDialog::OKed()
{
    if (NeedUpdate() && m_fCanChange && m_pVersion) {
        JnContainer<JnLevel> selected;
        // The selection is read into a container of its own before the version's list is emptied
        // and refilled from it. With nothing selected the version ends up without levels.
        m_levels.GetSelectedItems(selected);
        m_pVersion->Levels().Empty();
        for (JnLevel* p : selected) m_pVersion->Levels().AddToTail(p);
        selected.FlushElems();
    } else {
        // Without the right or a version nothing is stored, and the cleared flag keeps ItemCommand
        // from marking the model as changed.
        SetNeedUpdate(0);
    }
    EndDlg(IDOK);
}
