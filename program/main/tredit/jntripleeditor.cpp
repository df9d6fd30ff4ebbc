// The model editor window: its controls and settings, the rows and their filter, the
// navigation, caption and status, the menu and its commands, the layout and drag and drop.
#include "program/main/tredit/jntripleeditor.h"

#include "program/main/diff/jnwinobjectdiff.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/main/tredit/jntripleeditordisplay.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rytimelog.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnchangedtrp.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobjfullname.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/jnsort.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/modeleditor.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase.h"
#include "winbase/main/jnwinfit.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/main/ryoledroptarget.h"
#include "winbase/utils/stock.h"
#include "winbase/utils/winutils.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

namespace {
// The editor's kind, as the window base takes it.
constexpr unsigned kEditorKind = 4;
// Slots in JnIntOptions: the constructor reads both, and the two toggle commands in MenuCommand
// write them back, so an editor made afterwards starts with the last choice.
constexpr int kShowLibraryOption = 7;
constexpr int kShowScopedOption = 14;
// Longest piece, in chars, that Cut leaves of a level, variant or language name in the status
// line.
constexpr int kMaxCaptionPart = 10;
// Posted by a paint of stale rows: the rows are built again outside the paint.
constexpr UINT kStaleRowsMessage = WM_USER + 1030;
// Control ids.
enum : int {
    // The ids start at 1 because iControlAt returns 0 for a point that hits none of its controls.
    kSourceEdit = 1,
    kAliasCombo = 2,
    kValuesCombo = 3,
    kTargetEdit = 4,
    kTypeCombo = 5,
    kTargetTypeLabel = 6,
    kVerbGroupCombo = 7,
    kRowList = 8,
};
// System colours of the window base's stock: the band in the normal and the usage view,
// and the label's background.
constexpr int kBandBrush = 15;
// Expose picks this one while m_fUsage is set, so the two views can be told apart by their band.
constexpr int kUsageBandBrush = 16;

const char* const kSection = "ModelEditor";
const char* const kImpactSection = "Impact Analysis";

const char* AliasText(JnVerbAlias* p) { return p->pszGetSimpleName(); }
// The usage view reads a triple from target to source, so ToggleUsage swaps this in for AliasText.
const char* InverseText(JnVerbAlias* p) { return p->pszInverseName(); }
const char* TypeText(JnObjType* p) { return p->pszGetSimpleName(); }
const char* GroupText(JnVerbGroup* p) { return p->pszGetSimpleName(); }

// The masked id serves as index into m_verbFlags. A null verb gives -1, which fVerbFlag answers
// with 0 and RebuildVerbFlags skips.
int iVerbId(JnVerb* pVerb) { return pVerb ? static_cast<int>(pVerb->surGetMaskedId()) : -1; }

// Makes the editor's controls on its canvas before the control objects bind to them.
int MakeControls(Window* pWindow)
{
    // A placeholder size: Layout gives the controls their real geometry at the end of
    // construction.
    const Rectangle place(0, 0, 10, 10);
    pWindow->CreateItem(kSourceEdit, RYC_EDIT, 0, place);
    pWindow->CreateItem(kAliasCombo, RYC_COMBO, 0, place);
    pWindow->CreateItem(kValuesCombo, RYC_COMBO, RYF_HIDDEN, place);
    pWindow->CreateItem(kTargetEdit, RYC_EDIT, 0, place);
    pWindow->CreateItem(kTypeCombo, RYC_COMBO, 0, place);
    pWindow->CreateItem(kTargetTypeLabel, RYC_TEXT, 0, place);
    pWindow->CreateItem(kVerbGroupCombo, RYC_COMBO, 0, place);
    pWindow->CreateItem(kRowList, RYC_LIST, RYF_OWNERDRAW, place);
    // The values combo takes the same place as the target edit in Layout, so it starts out hidden.
    if (QWidget* p = pWindow->GetItemHandle(kValuesCombo)) p->hide();
    // The result has no meaning of its own; it lets the call stand in the comma expression of the
    // constructor's initializer list.
    return 1;
}

// Takes a three-way comparison, negative when a comes first, and turns it into the less-than that
// the standard sort needs. Items that compare equal keep the order in which they were collected.
template <class T, class Cmp> void SortBy(std::vector<T*>& items, Cmp cmp)
{
    std::stable_sort(items.begin(), items.end(), [cmp](T* a, T* b) { return cmp(a, b) < 0; });
}

std::string Cut(const char* psz)
{
    // A null name counts as empty, and shorter names pass unchanged: "Development" becomes
    // "Developmen", "Test" stays "Test".
    std::string str = psz ? psz : "";
    return str.substr(0, kMaxCaptionPart);
}
} // namespace

// The row owns its text, which FillList stores from the triple's display call; it must be memory
// that free can release.
JnTripleEditorRow::~JnTripleEditorRow() { std::free(pszText); }

// The comma expression in m_source's initializer runs MakeControls first, so the child controls
// exist before a control object binds to its id. Members are initialized in the order of their
// declaration, not of this list, so m_source has to stay declared ahead of the other controls.
JnTripleEditor::JnTripleEditor(int fDeferFilter)
    : JnWinMDIChild(kMenuModelEditor, kEditorKind, nullptr, kMenuModelEditorPopup),
      m_source(this, (MakeControls(this), kSourceEdit)), m_aliases(this, kAliasCombo, AliasText),
      m_values(this, kValuesCombo), m_target(this, kTargetEdit), m_types(this, kTypeCombo, TypeText),
      m_targetTypeLabel(this, kTargetTypeLabel), m_verbGroups(this, kVerbGroupCombo, GroupText),
      m_rowList(this, kRowList), m_pDisplay(std::make_unique<JnTripleEditorDisplay>(this, &m_rowList)),
      m_pDropTarget(std::make_unique<RyOleDropTarget>())
{
    for (Control* p : {static_cast<Control*>(&m_aliases.Box()), static_cast<Control*>(&m_values),
                       static_cast<Control*>(&m_types.Box()), static_cast<Control*>(&m_verbGroups.Box())})
        p->ChangeFont(AppBoldFont);
    m_targetTypeLabel.ChangeFont(AppBoldFont);
    // These flags must be set before InitSettings, which may run the first Filter, and
    // CollectRoots tests both of them there.
    m_fShowLibrary = JnIntOptions::GetIntOption(kShowLibraryOption) != 0;
    m_fShowScoped = JnIntOptions::GetIntOption(kShowScopedOption) != 0;
    if (Menu* pMenu = GetMenu()) {
        pMenu->CheckItem(kCmdShowLibraryObjects, m_fShowLibrary);
        pMenu->CheckItem(kCmdShowScopedAtTop, m_fShowScoped);
    }
    SetCaptionf("%s", RyResText(kTxtModelEditorBase));
    // With fDeferFilter set the lists and settings are loaded but no rows are built; the first
    // Filter is then left to a later call such as ShowObjects.
    InitSettings(fDeferFilter);
    Layout();
    if (SaveEachEditor())
        RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), RyResText(kTxtModelEditorBase));
    Show();
    // Selects the whole source text, so that typing replaces it; the focus itself goes to the type
    // combo on the next line.
    m_source.SetSelection(0, 256);
    m_types.Box().SetFocus();
}

JnTripleEditor::~JnTripleEditor()
{
    // Both calls run in the destructor's body, while m_pDisplay and the list are still alive;
    // FreeRows needs them to empty the list.
    FreeUndo();
    FreeRows();
}

int JnTripleEditor::iChangeCountNow()
{
    // Without a local model the count reads 0, so a stamp taken in that state stays current until
    // a model with another count appears.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl ? pMdl->ChangeCount() : 0;
}

// Rows hold plain pointers to triples, so they may be used only while the model's change count
// equals the one Filter stamped. The test is for equality: a difference in either direction makes
// the rows stale.
int JnTripleEditor::fIsCurrent() const { return m_iStamp == iChangeCountNow(); }

void JnTripleEditor::ReSync()
{
    // Cheap when nothing changed, so methods that are about to touch rows can call it freely.
    // After a rebuild row indexes may mean other triples, so callers resync first and look up the
    // selection afterwards.
    if (fIsCurrent()) return;
    // What the user has entered stays: only the rows are built again.
    m_fKeepEntry = 1;
    Filter(-1);
    m_fKeepEntry = 0;
}

// ---- settings ----

void JnTripleEditor::InitSettings(int fDeferFilter)
{
    m_fShowUsage = static_cast<unsigned char>(GetDefault(kImpactSection, "Show Usage Triples", 0) != 0);
    // In both fields -1 stands for no row; Descend and ClearFocus test or pass on the remembered
    // one.
    m_iRememberedRow = m_iDropRow = -1;
    m_fValuesShown = 0;
    m_fUsage = 0;
    // Forces the first Filter to build m_verbFlags; without the flags fVerbFlag would answer 0 and
    // the list would stay empty.
    m_fVerbFlagsDirty = 1;
    m_pAliasType = nullptr;
    m_pValuesVerb = nullptr;
    m_pMoveTriple = nullptr;
    m_pSourceType = m_pTargetType = nullptr;
    m_pSourceObj = m_pTargetObj = nullptr;
    m_iDepthLimit = 1;
    m_iColumn = 1;
    // Fills the combos before the focus types are set and before SetDepth can run a Filter, which
    // depends on the chosen verb group.
    LoadLists();
    m_fInsert = GetDefault(kSection, "Insert", 0);
    m_fShowLevel = GetDefault(kSection, "ShowLevel", 0);
    m_fShowStop = GetDefault(kSection, "ShowStop", 0);
    m_fShowCont = GetDefault(kSection, "ShowCont", 0);
    m_fHighLightMods = static_cast<unsigned char>(GetDefault(kSection, "HighLightMods", 0) != 0);
    // Null means the focus types come from the saved setting.
    SetFocusTypes(nullptr);
    // SetDepth stores the limit and then filters, so this is where the rows are built for the
    // first time.
    if (!fDeferFilter) SetDepth(1);
}

void JnTripleEditor::LoadLists()
{
    JnMetaData* pMeta = JnAppMetaData();
    if (!pMeta) return;
    std::vector<JnVerbGroup*> groups;
    // GetFirst and GetNext keep their position inside the container, so the groups are copied to a
    // vector before anything else can walk it.
    for (JnVerbGroup* p = pMeta->VerbGroups().GetFirst(); p; p = pMeta->VerbGroups().GetNext())
        if (!p->fIsFromLibrary()) groups.push_back(p);
    SortBy(groups, [](JnVerbGroup* a, JnVerbGroup* b) { return AlphaSortBasicObject(a, b); });
    // While this flag is set, EditChange and ListBoxSel return at once, so filling the combo is
    // not taken for a choice by the user. That is also why SelectVerbGroup is called by hand once
    // the flag is down.
    m_fRefilling = 1;
    m_verbGroups.Fill(groups);
    // The saved value is a position in the sorted list, so it has to be applied after the sort and
    // the fill.
    m_verbGroups.Box().ChangeCurrentIndex(GetDefault(kSection, "Verb group", 0));
    m_fRefilling = 0;
    SelectVerbGroup();
    std::vector<JnObjType*> types;
    // Terminal types are left out, except those that are triples; the four types named here are
    // left out in either case.
    for (JnObjType* p : pMeta->rkTypes())
        if ((!p->TerminalType() || p->fIsTriple()) && p != pk_TYPE_HTML && p != pk_TYPE_WML && p != pk_TYPE_XML &&
            p != pk_TYPE_ZEncrypted)
            types.push_back(p);
    SortBy(types, AlphaSortType);
    m_fRefilling = 1;
    m_types.Fill(types);
    m_fRefilling = 0;
}

// A given list replaces the focus types as it is; null reads them from the "Focus" setting.
// CollectRoots walks the result when there is neither a focus object nor a set of shown objects.
void JnTripleEditor::SetFocusTypes(const std::vector<JnObjType*>* pTypes)
{
    m_focusTypes.clear();
    if (pTypes) {
        m_focusTypes = *pTypes;
    } else if (JnMetaData* pMeta = JnAppMetaData()) {
        char szFocus[1024];
        GetDefault(kSection, "Focus", "", szFocus);
        // strtok cuts the buffer in place at commas, blanks and tabs. From "12, x 45" it yields
        // "12", "x" and "45"; strtol consumes nothing of "x", so that piece is skipped and the ids
        // 12 and 45 remain.
        for (char* p = std::strtok(szFocus, ", \t"); p; p = std::strtok(nullptr, ", \t")) {
            char* pEnd = nullptr;
            long l = std::strtol(p, &pEnd, 10);
            if (pEnd == p) continue;
            // Ids outside the type table have no type.
            if (l < 0 || l >= JnMetaData::kTypeSlots) continue;
            if (JnObjType* pType = pMeta->pkGetType(static_cast<int>(l))) m_focusTypes.push_back(pType);
        }
        // A setting that is empty or names no known type falls back to the entity type, so that
        // the editor still has something to list.
        if (m_focusTypes.empty() && pk_TYPE_Entity) m_focusTypes.push_back(pk_TYPE_Entity);
    }
    // The order matters beyond the rows: the caption names the first type of this sorted list.
    SortBy(m_focusTypes, AlphaSortType);
}

// ---- rows ----

void JnTripleEditor::FreeRows()
{
    // The list goes first because its items carry the addresses of the rows as item data; clearing
    // m_rows before it would leave the items pointing at freed memory.
    if (BaseListBox* pList = m_pDisplay ? m_pDisplay->List() : nullptr) pList->Clear();
    m_rows.clear();
}

const JnTripleEditorRow* JnTripleEditor::pkGetRow(int iIndex) const
{
    // The range test lets callers pass the list's -1 for no selection and get null back.
    return iIndex >= 0 && iIndex < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(iIndex)].get()
                                                                   : nullptr;
}

int JnTripleEditor::iGetSelectedRow()
{
    ListBox* pList = m_pDisplay ? m_pDisplay->List() : nullptr;
    return pList ? pList->GetCurrentIndex() : -1;
}

void JnTripleEditor::SelectRow(int iIndex)
{
    // Done before the index is applied, since a rebuild makes its own selection and would override
    // the one asked for.
    ReSync();
    if (ListBox* pList = m_pDisplay ? m_pDisplay->List() : nullptr) pList->ChangeCurrentIndex(iIndex);
    SyncEntryFromRow(0);
    UpdateCaptionAndStatus();
}

void JnTripleEditor::SetColumn(int iColumn)
{
    // The column decides which end of the row's triple is the current object, so a change has to
    // be remembered by the display and repainted. The rows themselves do not change, and no Filter
    // is needed.
    if (iColumn == m_iColumn) return;
    m_iColumn = iColumn;
    m_pDisplay->SetRememberedColumn(iColumn);
    if (auto* p = qobject_cast<QAbstractItemView*>(GetItemHandle(kRowList))) p->viewport()->update();
}

int JnTripleEditor::fVerbFlag(int iId) const
{
    // Ids outside the table count as not chosen, which also covers the -1 of a missing verb.
    return iId >= 0 && iId < static_cast<int>(m_verbFlags.size()) ? m_verbFlags[static_cast<size_t>(iId)] : 0;
}

void JnTripleEditor::RebuildVerbFlags()
{
    // Wipes the flags of the former verbs and gives the table a starting size. A higher id makes
    // it grow: for id 2000 it is resized to 2001 entries.
    m_verbFlags.assign(1536, 0);
    for (JnVerb* pVerb : m_verbs) {
        const int iId = iVerbId(pVerb);
        if (iId < 0) continue;
        if (iId >= static_cast<int>(m_verbFlags.size())) m_verbFlags.resize(static_cast<size_t>(iId) + 1, 0);
        m_verbFlags[static_cast<size_t>(iId)] = 1;
    }
    m_fVerbFlagsDirty = 0;
}

// Index -2 stands for the selected row, as opposed to -1, which is no row and yields null. The
// selection is read after ReSync because a rebuild may move it. A triple that is no longer stored
// is also answered with null.
JnTriple* JnTripleEditor::pkGetRowTriple(int iIndex)
{
    ReSync();
    if (iIndex == -2) iIndex = iGetSelectedRow();
    const JnTripleEditorRow* pRow = pkGetRow(iIndex);
    return pRow && pRow->pTriple && pRow->pTriple->fIsStored() ? pRow->pTriple : nullptr;
}

// Column 2 holds the verb, so there is no current object there and callers fall back on the row's
// triple. Null is also returned for an object that is no longer stored. With fReport set, the user
// is told in the status line.
JnObj* JnTripleEditor::pobjGetCurrentObject(int fReport)
{
    JnTriple* pTriple = pkGetRowTriple(-2);
    JnObj* pObj = nullptr;
    if (pTriple && m_iColumn != 2) {
        // The usage view swaps the two ends. Column 1 is the source normally and the target in
        // usage; the other object column is the target normally and the source in usage.
        const int fSource = (m_iColumn == 1) != (m_fUsage != 0);
        pObj = fSource ? pTriple->pobjGetSource() : pTriple->pobjGetTarget();
        if (pObj && !pObj->fIsStored()) pObj = nullptr;
    }
    if (!pObj && fReport) SetMDIStatusText(RyResText(kTxtNoCurrentObject));
    return pObj;
}

JnObj* JnTripleEditor::pkGetFocusObject()
{
    // Searches from the latest descent backwards and passes over objects that are no longer
    // stored, so the focus falls back to the nearest earlier one that still exists.
    for (auto it = m_history.rbegin(); it != m_history.rend(); ++it)
        if (it->pObj && it->pObj->fIsStored()) return it->pObj;
    return nullptr;
}

void JnTripleEditor::AddRow(JnTriple* pTriple, int iDepth)
{
    m_rows.push_back(std::make_unique<JnTripleEditorRow>(pTriple, iDepth));
}

// Appends the triples of one object and recurses into their targets. Triples already marked as
// visited are skipped, which keeps cycles in the model from recursing without end and lists a
// triple once per build. FillList clears the marks afterwards.
void JnTripleEditor::AddTripleRows(JnObj* pObj, int iDepth)
{
    // The limit is tested for equality: with limit 2, depths 0 and 1 give rows and depth 2 returns
    // here. A limit of -1 equals no depth, so the walk then ends at the visited marks alone.
    if (!pObj || iDepth == m_iDepthLimit || !pObj->fIsStored()) return;
    for (JnTriple* pTriple = pObj->pkGetTriples(); pTriple; pTriple = pTriple->pkNext()) {
        JnVerb* pVerb = pTriple->pkGetVerb();
        if (pTriple->fHasBeenVisited() || !pVerb || !fVerbFlag(iVerbId(pVerb))) continue;
        if (!m_fShowUsage && pVerb->IsUsage()) continue;
        if (m_fShowStop) {
            // A triple stopped at the current level is shown next to the one that stops it. Both
            // are marked, so neither turns up again later in the walk, and the pair is not
            // followed any deeper.
            if (JnTriple* pStop = pTriple->pkStoppedAtCurrentLevel()) {
                pTriple->SetVisited();
                pStop->SetVisited();
                AddRow(pTriple, iDepth);
                AddRow(pStop, iDepth);
                continue;
            }
        }
        if (!pTriple->fIsVisible(0, nullptr)) continue;
        // The mark must be set before the recursion below, or a path leading back to this object
        // would take the same triple again.
        pTriple->SetVisited();
        AddRow(pTriple, iDepth);
        // Triples that belong to the triple itself are listed at its own depth, so they use up
        // none of the depth limit.
        if (m_fShowCont && pTriple->pkGetTriples()) AddTripleRows(pTriple, iDepth);
        // Targets of verbs with a model card are not expanded, whatever the depth limit.
        if (!pVerb->HasModelCard()) AddTripleRows(pTriple->pobjGetTarget(), iDepth + 1);
    }
}

// The counterpart of AddTripleRows for the usage view: it follows the chain of triples linked to
// the object and climbs to their sources. Depth limit and visited marks work the same way.
void JnTripleEditor::AddUsageRows(JnObj* pObj, int iDepth)
{
    if (!pObj || iDepth == m_iDepthLimit || !pObj->fIsStored()) return;
    for (JnTripleChain* pLink = pObj->pkGetTripleChain(); pLink; pLink = pLink->pkGetNext()) {
        JnTriple* pTriple = pLink->pkGetTriple();
        // The chain can hold links in which the object is not the target; those are no usage of it
        // and are passed over.
        if (!pTriple || pTriple->fHasBeenVisited() || pTriple->pobjGetTarget() != pObj) continue;
        JnVerb* pVerb = pTriple->pkGetVerb();
        if (!pVerb || !fVerbFlag(iVerbId(pVerb)) || (!m_fShowUsage && pVerb->IsUsage())) continue;
        if (!pTriple->fIsVisible(0, nullptr)) continue;
        pTriple->SetVisited();
        AddRow(pTriple, iDepth);
        // A triple's own triples are still walked in the normal direction, even in this view.
        if (m_fShowCont && pTriple->pkGetTriples()) AddTripleRows(pTriple, iDepth);
        AddUsageRows(pTriple->pobjGetSource(), iDepth + 1);
    }
}

// Picks the starting objects by priority: the object descended into, then the shown objects, then
// the objects of the focus types.
void JnTripleEditor::CollectRoots(std::vector<JnObj*>& roots)
{
    if (JnObj* pFocus = pkGetFocusObject()) {
        roots.push_back(pFocus);
        return;
    }
    for (JnObj* pObj : m_shown)
        if (pObj && pObj->fIsStored()) roots.push_back(pObj);
    // Tests the shown list and not the roots: if objects were asked for and none of them is stored
    // any more, the editor stays empty instead of falling back to the focus types.
    if (!m_shown.empty()) return;
    for (JnObjType* pType : m_focusTypes) {
        // The type's triples are loaded before its objects are walked, because the row builders
        // read them from the objects.
        JNPostLoadTriples(pType);
        for (JnObj* pObj = pType->GetFirst(); pObj; pObj = pType->GetNext()) {
            if (!pObj->fIsStored()) continue;
            if (pObj->fIsFromLibrary() && !m_fShowLibrary) continue;
            if (pObj->pobjGetScope() && !m_fShowScoped) continue;
            roots.push_back(pObj);
        }
    }
    // Reached for the focus types alone; shown objects keep the order in which they were handed
    // over.
    SortBy(roots, AlphaSortObject);
}

// Gives the rows their texts, puts them in the list and clears the visited marks in the same pass.
// Returns the row to select: that of pKeep if it is still there, else iSelect unchanged. When
// pKeep is found, iTop is moved to its row as well.
int JnTripleEditor::FillList(JnTriple* pKeep, int iSelect, int& iTop)
{
    ListBox* pList = m_pDisplay->List();
    JnTripleScope scope;
    std::vector<JnTriple*> previous;
    int iPrevDepth = 0;
    int fFull = 0;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        JnTripleEditorRow& row = *m_rows[i];
        // This must happen for the rows beyond a full list too, which is why the loop goes on
        // instead of breaking off. A mark left behind would hide its triple in the next build.
        row.pTriple->ClearVisited();
        if (fFull) continue;
        if (row.pTriple == pKeep) iSelect = iTop = static_cast<int>(i);
        // Remembers the last triple at each depth, so that the text is made against the previous
        // row of the same level and not simply the row above. With depths 0, 1, 0 the third row is
        // compared with the first.
        const size_t iSlot = static_cast<size_t>(std::max(row.iDepth, 0));
        if (previous.size() <= iSlot) previous.resize(iSlot + 1, nullptr);
        row.pszText =
            m_fUsage
                ? row.pTriple->pszRevDisplayTriple(static_cast<int>(i), &scope, previous[iSlot], row.iDepth, iPrevDepth)
                : row.pTriple->pszDisplayTriple(static_cast<int>(i), &scope, previous[iSlot], row.iDepth, iPrevDepth);
        previous[iSlot] = row.pTriple;
        iPrevDepth = row.iDepth;
        // The item's own string stays empty: the list is owner-drawn and the display gets at the
        // row through the item data. A missing list counts like a full one.
        const int iItem = pList ? pList->AddString("") : -1;
        if (iItem < 0) {
            pkRepoCallbacks()->ErrorLog(kMsgModelEditorDisplayLimit);
            fFull = 1;
            continue;
        }
        // The address stays valid while m_rows grows or shrinks, because the vector holds pointers
        // and the rows themselves do not move.
        pList->SetItemData(iItem, reinterpret_cast<uintptr_t>(&row));
    }
    // Rows the list could not take are not kept.
    if (pList && static_cast<int>(m_rows.size()) > pList->GetCount())
        m_rows.resize(static_cast<size_t>(pList->GetCount()));
    return iSelect;
}

// Rebuilds all rows. An iIndex of -1 keeps the selection, by triple where possible and else by
// position, along with the scroll position. Another value selects that row, with negative results
// ending on row 0.
void JnTripleEditor::Filter(int iIndex)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    RyTimeLogger timer("JnTripleEditor::Filter - %s", pMdl ? pMdl->Title() : "");
    ListBox* pList = m_pDisplay->List();
    // The rows of a stale editor may name what the model has since given up: only the
    // index of the selection is kept then.
    JnTriple* pKeep = nullptr;
    const int iSelected = pList ? pList->GetCurrentIndex() : -1;
    if (fIsCurrent()) {
        const JnTripleEditorRow* pRow = pkGetRow(iSelected);
        pKeep = pRow ? pRow->pTriple : nullptr;
    }
    const int iOldTop = pList ? pList->GetTopIndex() : 0;
    Progressf("%s", "");
    // Done ahead of the walk, since AddTripleRows and AddUsageRows test the flags for every triple
    // they meet.
    if (m_fVerbFlagsDirty) RebuildVerbFlags();
    // Besides holding back drawing, this makes ListBoxSel ignore the selection changes that the
    // refill causes.
    m_pDisplay->SetRedrawRows(0);
    FreeRows();
    // Has to be set before the entry and the caption are updated below. Those go through
    // pkGetRowTriple, which calls ReSync; with the old stamp still in place that would start
    // Filter again from within itself.
    m_iStamp = iChangeCountNow();

    std::vector<JnObj*> roots;
    CollectRoots(roots);
    for (JnObj* pRoot : roots) {
        if (m_fUsage)
            AddUsageRows(pRoot, 0);
        else
            AddTripleRows(pRoot, 0);
    }

    int iTop = iOldTop;
    int iSelect = FillList(pKeep, iIndex == -1 ? iSelected : iIndex, iTop);
    // Covers the case that nothing was selected before; on an empty list the count test below then
    // skips the selection.
    if (iSelect < 0) iSelect = 0;
    if (pList) {
        if (iSelect < pList->GetCount()) pList->ChangeCurrentIndex(iSelect);
        // The old scroll position makes sense just for a rebuild that keeps the selection, not
        // when a certain row was asked for.
        if (iIndex == -1 && iTop >= 0 && iTop < pList->GetCount()) pList->SetTopIndex(iTop);
    }
    m_pDisplay->SetRedrawRows(1);

    // ReSync sets this flag so that a rebuild in the background does not overwrite what the user
    // is typing.
    if (!m_fKeepEntry) {
        // With a row selected the entry controls follow that row. With none, the source is taken
        // from the focus object or else the first shown object, so that an object without visible
        // triples can still be given its first one.
        JnObj* pObj = iGetSelectedRow() < 0 ? pkGetFocusObject() : nullptr;
        if (!pObj && iGetSelectedRow() < 0 && !m_shown.empty()) pObj = m_shown.front();
        if (pObj && pObj->fIsStored())
            SetSourceObject(pObj);
        else
            SyncEntryFromRow(1);
    }
    UpdateCaptionAndStatus();
}

// ---- showing and navigation ----

void JnTripleEditor::ShowObjects(JnContainer<JnObj>& objects)
{
    FreeRows();
    if (isMinimized()) {
        WINDOWPLACEMENT wp;
        GetPlacement(wp);
        wp.showCmd = SW_SHOWNORMAL;
        SetPlacement(wp);
    } else {
        Show();
    }
    if (QWidget* p = Handle()) p->raise();
    // The history must be emptied, because a focus object left in it would win over the new
    // objects in CollectRoots.
    m_history.clear();
    m_iRememberedRow = iGetSelectedRow();
    m_shown.clear();
    // Keeps bare pointers; users of the list test fIsStored before they work with an object.
    for (JnObj* pObj : objects) m_shown.push_back(pObj);
    Filter(0);
}

void JnTripleEditor::SetDepth(int iDepth)
{
    // -1 means no limit; see the equality test in AddTripleRows.
    m_iDepthLimit = iDepth;
    Filter(-1);
}

void JnTripleEditor::ToggleUsage()
{
    m_fUsage = !m_fUsage;
    // The text function is changed before FillAllAliases, so that the combo is filled with the
    // names for the new direction. The rows start again at 0, as an index from the other view has
    // no meaning here.
    m_aliases.SetTextFn(m_fUsage ? InverseText : AliasText);
    Filter(0);
    FillAllAliases();
    SetSourceType(m_pSourceType, 1);
    RePaint();
}

void JnTripleEditor::Descend()
{
    JnObj* pObj = pobjGetCurrentObject(1);
    if (!pObj) return;
    // Notes the row from which the first descent starts, so that ClearFocus can go back to it. A
    // row remembered earlier is not overwritten.
    if (m_iRememberedRow == -1 && m_history.empty()) m_iRememberedRow = iGetSelectedRow();
    // Triples and terminal objects cannot become the focus; the history is left untouched for
    // them.
    if (pObj->fIsTriple() || pObj->pkGetObjType()->TerminalType()) {
        SetMDIStatusText(RyResText(kTxtCannotDescend));
        return;
    }
    // The entry pairs the new focus with the row being left, read before Filter replaces the rows.
    // Descending from row 4 and then from row 2 stores 4 and 2: Ascend returns to row 2, while
    // ToTop goes straight to row 4.
    m_history.push_back(JnZoomEntry{pObj, iGetSelectedRow()});
    Filter(0);
}

void JnTripleEditor::Ascend()
{
    if (m_history.empty()) {
        SetMDIStatusText(RyResText(kTxtAlreadyAtTop));
        return;
    }
    // Copied out before the pop destroys the entry. Filter then finds the previous focus, or none,
    // at the end of the history.
    const int iIndex = m_history.back().iIndex;
    m_history.pop_back();
    Filter(iIndex);
}

void JnTripleEditor::ToTop()
{
    if (m_history.empty()) {
        SetMDIStatusText(RyResText(kTxtAlreadyAtTop));
        return;
    }
    // The first entry holds the row left on the top level, which is the list that Filter builds
    // once the history is empty.
    const int iIndex = m_history.front().iIndex;
    m_history.clear();
    Filter(iIndex);
}

void JnTripleEditor::ClearFocus()
{
    m_history.clear();
    m_shown.clear();
    // If no descent was made, the remembered row may be -1, and Filter then keeps the current
    // selection. It is reset afterwards so that the next first descent can set it again.
    Filter(m_iRememberedRow);
    m_iRememberedRow = -1;
}

void JnTripleEditor::UpdateCaptionAndStatus()
{
    std::string strCaption = RyResText(m_fUsage ? kTxtModelEditorUsage : kTxtModelEditorBase);
    // Names the origin of the rows in the same order of priority as CollectRoots; dots stand for
    // further objects or types beyond the first.
    if (JnObj* pFocus = pkGetFocusObject()) {
        strCaption += " - " + FullName(pFocus);
    } else if (!m_shown.empty()) {
        strCaption += " - " + FullName(m_shown.front());
        if (m_shown.size() >= 2) strCaption += "...";
    } else if (!m_focusTypes.empty()) {
        strCaption += std::string(" - ") + m_focusTypes.front()->pszGetSimpleName() + ": *";
        if (m_focusTypes.size() >= 2) strCaption += ", ...";
    }
    SetCaptionf("%s", strCaption.c_str());

    std::string strStatus;
    if (!m_history.empty())
        strStatus += std::string(RyResText(kTxtDepth)) + " " + std::to_string(m_history.size()) + ", ";
    strStatus += " " + std::to_string(m_rows.size()) + " " + RyResText(m_rows.size() == 1 ? kTxtTriple : kTxtTriples);
    JnTriple* pTriple = pkGetRowTriple(-2);
    // Level, variant and language are those of the triple, so they appear when the selected column
    // gives no current object, as on the verb column.
    if (pTriple && !pobjGetCurrentObject(0)) {
        JnLevel* pLevel = GetLevel(pTriple->surGetLevelSur());
        const char* pszNa = RyResText(kTxtNotApplicable);
        std::string strVariant = pszNa, strLanguage = pszNa;
        // A surrogate of -1 means that none is set, and the text for not applicable stays; the
        // same happens when the lookup finds nothing.
        if (pTriple->surGetVarientSur() != -1)
            if (JnVarient* p = GetFlavor(pTriple->surGetVarientSur())) strVariant = p->pszGetSimpleName();
        if (pTriple->surGetLanguageSur() != -1)
            if (JnLanguage* p = GetLanguage(pTriple->surGetLanguageSur())) strLanguage = p->pszGetSimpleName();
        strStatus +=
            Stringf("   %s%s, %s%s, %s%s", RyResText(kTxtLevelLabel),
                    Cut(pLevel ? pLevel->pszGetSimpleName() : "").c_str(), RyResText(kTxtVariantLabel),
                    Cut(strVariant.c_str()).c_str(), RyResText(kTxtLanguageLabel), Cut(strLanguage.c_str()).c_str());
    }
    SetMDIStatusText(strStatus.c_str());
}

// ---- menus and commands ----

void JnTripleEditor::UpdateMenu(Menu* pMenu)
{
    if (!pMenu) return;
    // Comes first so that the items are set from rows that match the model.
    ReSync();
    // These items start disabled and are enabled again below as the selection allows, so a command
    // added to this list needs an enabling branch too.
    for (int iId : {kCmdAddTriple, kCmdChangeTriple, kCmdRemoveTriple, kCmdDelete, kCmdDetails, kCmdNarrative,
                    kCmdObjectPropertiesEditor, kCmdInspect, kCmdInheritancePath, kCmdDependencies, kCmdAddToList,
                    kCmdAscend, kCmdToTop, kCmdDescend, kCmdGenerate, kCmdDifference, kCmdObjectInformation})
        pMenu->DisableItem(iId);
    if (fCanAddTriple()) pMenu->EnableItem(kCmdAddTriple);
    pMenu->SetItemText(kCmdEditor, RyResText(kTxtEditorItem));
    pMenu->DisableItem(kCmdEditor);
    if (!m_history.empty()) {
        pMenu->EnableItem(kCmdAscend);
        pMenu->EnableItem(kCmdToTop);
    }
    JnTriple* pRowTriple = pkGetRowTriple(-2);
    if (JnObj* pObj = pobjGetCurrentObject(0)) {
        const int fTriple = pObj->fIsTriple();
        if (pObj->fHasNarrative()) pMenu->EnableItem(kCmdNarrative);
        // For an object that is itself a triple, details are offered while it is visible; other
        // objects have them regardless.
        pMenu->EnableItem(kCmdDetails, !fTriple || static_cast<JnTriple*>(pObj)->fIsVisible(0, nullptr));
        pMenu->EnableItem(kCmdObjectInformation);
        if (!fTriple) {
            for (int iId :
                 {kCmdInheritancePath, kCmdDependencies, kCmdAddToList, kCmdInspect, kCmdObjectPropertiesEditor})
                pMenu->EnableItem(iId);
            if (pObj->fCanEdit(0, 1)) pMenu->EnableItem(kCmdDelete);
            if (!pObj->pkGetObjType()->TerminalType()) pMenu->EnableItem(kCmdDescend);
        }
        if (pObj->iCanEditDiagram()) pMenu->EnableItem(kCmdEditor);
        if (pObj->fGenObjType()) pMenu->EnableItem(kCmdGenerate);
        if (pk_APP->pkGrpMdl && !fTriple) pMenu->EnableItem(kCmdDifference);
    } else if (pRowTriple && pRowTriple->iCanEditDiagram()) {
        pMenu->EnableItem(kCmdEditor);
    }
    pMenu->SetItemText(kCmdUndoTripleEdit, RyResText(iUndoTextId()));
    pMenu->EnableItem(kCmdUndoTripleEdit, fCanUndo());
    if (pRowTriple) {
        if (fCanChangeTriple()) pMenu->EnableItem(kCmdChangeTriple);
        if (m_iColumn == 2) pMenu->EnableItem(kCmdRemoveTriple);
        // A triple whose verb has a qualifier has details of its own, even when the object branch
        // above left the item disabled.
        JnVerb* pVerb = pRowTriple->pkGetVerb();
        if (pVerb && pVerb->Qualifier()) pMenu->EnableItem(kCmdDetails);
        pMenu->EnableItem(kCmdObjectInformation);
    }
    // Must stay after the branches above, since it overrides what they enabled: the usage view
    // does not offer editing.
    if (m_fUsage)
        for (int iId : {kCmdAddTriple, kCmdChangeTriple, kCmdRemoveTriple, kCmdDelete}) pMenu->DisableItem(iId);
    pMenu->CheckItem(kCmdDepth1, m_iDepthLimit == 1);
    pMenu->CheckItem(kCmdDepth2, m_iDepthLimit == 2);
    pMenu->CheckItem(kCmdDepth3, m_iDepthLimit == 3);
    // Any negative limit is shown as unlimited.
    pMenu->CheckItem(kCmdDepthAll, m_iDepthLimit < 0);
    pMenu->CheckItem(kCmdUsage, m_fUsage);
}

void JnTripleEditor::MenuInit(MenuInitEvt& evt)
{
    UpdateMenu(evt.GetMenu());
    JnWinMDIChild::MenuInit(evt);
}

void JnTripleEditor::RunObjectCommand(int iId)
{
    // Null if the callbacks are not of this class; the commands that need them then do nothing.
    auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks());
    JnObj* pObj = pobjGetCurrentObject(0);
    JnTriple* pRowTriple = pkGetRowTriple(-2);
    switch (iId) {
    case kCmdInspect: {
        Progressf("%s", "");
        if (!pObj) return;
        JnWinMDIBase* pFrame = JnAppMainFrame();
        JnTripleEditor* pEditor = pFrame ? pFrame->pkFindInspector(this) : nullptr;
        JnContainer<JnObj> one;
        one.AddToTail(pObj);
        if (pEditor) pEditor->ShowObjects(one);
        return;
    }
    case kCmdDetails: {
        // On the verb column the details are those of the triple. Rows are rebuilt just when the
        // call reports a nonzero result.
        JnObj* pFor = m_iColumn == 2 ? pRowTriple : pObj;
        if (pFor && pkRepoCallbacks()->fShowObjectDetails(pFor, this)) Filter(-1);
        return;
    }
    case kCmdObjectInformation:
        // The second branch can cast pObj to a triple, because a non-null object that gets there
        // has failed the test for not being one.
        if (pCallbacks && pObj && !pObj->fIsTriple())
            pCallbacks->ShowObjectInfo(pObj, 0);
        else if (pCallbacks && (pObj || pRowTriple))
            pCallbacks->ShowTripleInfo(pObj ? static_cast<JnTriple*>(pObj) : pRowTriple);
        return;
    default: break;
    }
    if (iId == kCmdEditor) {
        if (pObj && pObj->iCanEditDiagram()) {
            pObj->EditDiagram();
            if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->SetFocus();
        } else if (!pObj && pRowTriple && pRowTriple->iCanEditDiagram()) {
            pRowTriple->EditDiagram();
        }
        return;
    }
    // The commands from here on act on the current object, so on the verb column they end here.
    if (!pObj) return;
    JnContainer<JnObj> one;
    one.AddToTail(pObj);
    switch (iId) {
    case kCmdGenerate:
        if (pCallbacks) pCallbacks->GenerateObject(pObj);
        return;
    case kCmdNarrative: pObj->EditNarrative(); return;
    case kCmdDifference: JnWinObjectDiff::Show(pObj); return;
    case kCmdObjectPropertiesEditor:
        if (pCallbacks) pCallbacks->pkCreateWinObjPrp(pObj);
        return;
    case kCmdInheritancePath:
        if (pCallbacks) pCallbacks->pkCreateWinInheritancePath(pObj);
        return;
    case kCmdUpgradeObject: pObj->fUpgrade(); return;
    case kCmdObjectHelp: pObj->fShowHelp(); return;
    case kCmdDependencies:
        if (pCallbacks) pCallbacks->pkCreateDependencyBrowser(&one);
        return;
    case kCmdAddToList:
        if (pCallbacks) pCallbacks->AddObjectsToList(this, &one);
        return;
    default: return;
    }
}

void JnTripleEditor::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    switch (iId) {
    case kCmdRefresh:
        if (Menu* pMenu = GetMenu()) {
            pMenu->CheckItem(kCmdShowLibraryObjects, m_fShowLibrary);
            pMenu->CheckItem(kCmdShowScopedAtTop, m_fShowScoped);
        }
        // Read again because the setting lies in another section and may have changed since the
        // editor was opened.
        m_fShowUsage = static_cast<unsigned char>(GetDefault(kImpactSection, "Show Usage Triples", 0) != 0);
        Filter(-1);
        return;
    case kCmdInspect:
    case kCmdGenerate:
    case kCmdDetails:
    case kCmdNarrative:
    case kCmdEditor:
    case kCmdObjectInformation:
    case kCmdDifference:
    case kCmdObjectPropertiesEditor:
    case kCmdInheritancePath:
    case kCmdUpgradeObject:
    case kCmdObjectHelp:
    case kCmdDependencies:
    case kCmdAddToList: RunObjectCommand(iId); return;
    case kCmdAscend: Ascend(); return;
    case kCmdDepth1: SetDepth(1); return;
    case kCmdDepth2: SetDepth(2); return;
    case kCmdDepth3: SetDepth(3); return;
    case kCmdDepthAll: SetDepth(-1); return;
    case kCmdDescend: Descend(); return;
    case kCmdToTop: ToTop(); return;
    case kCmdAddTriple: EnterTriple(0); return;
    case kCmdChangeTriple: EnterTriple(1); return;
    case kCmdDelete: DeleteObject(); return;
    case kCmdRemoveTriple:
        // Removing a triple requires the verb column, the same condition under which UpdateMenu
        // enables the item.
        if (iGetSelectedRow() >= 0 && m_iColumn == 2) RemoveTriple();
        return;
    case kCmdUndoTripleEdit: Undo(); return;
    case kCmdModelEditorOptions: OptionsDialog(); return;
    case kCmdClearFocus: ClearFocus(); return;
    case kCmdUsage: ToggleUsage(); return;
    case kCmdShowLibraryObjects:
    case kCmdShowScopedAtTop: {
        const int fLibrary = iId == kCmdShowLibraryObjects;
        // A reference to the flag in question, so that flipping it, saving it and setting the
        // check mark are written once for both commands. Filter follows because CollectRoots
        // depends on the flag.
        int& fFlag = fLibrary ? m_fShowLibrary : m_fShowScoped;
        fFlag = !fFlag;
        JnIntOptions::SetIntOption(fLibrary ? kShowLibraryOption : kShowScopedOption, fFlag);
        if (Menu* pMenu = GetMenu()) pMenu->CheckItem(iId, fFlag);
        Filter(-1);
        return;
    }
    default: JnWinMDIChild::MenuCommand(evt); return;
    }
}

void JnTripleEditor::DoPopUp(Point point)
{
    Menu* pPopUp = pGetPopUp();
    Menu* pFirst = pPopUp ? pPopUp->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    HWND hList = GetItemHandle(kRowList);
    // The point is relative to the list, while the popup is tracked in screen coordinates.
    QPoint screen = hList ? hList->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnTripleEditor::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarModelEditor, fActive);
}

void JnTripleEditor::PressedDel()
{
    // The key does not pass through the menu, so the usage view, where the menu disables removal,
    // has to be tested here.
    if (iGetSelectedRow() >= 0 && m_iColumn == 2 && !m_fUsage) RemoveTriple();
}

// ---- drawing and events ----

void JnTripleEditor::OwnerDraw(DRAWITEMSTRUCT* pDraw)
{
    if (!pDraw || pDraw->CtlID != kRowList) return;
    // A stale list is drawn only once its rows are built again.
    if (!fIsCurrent()) {
        // Rebuilding here would clear the list in the middle of its own painting. Nothing is drawn
        // for this item, as its row may point to a triple that is gone.
        PostMessage(kStaleRowsMessage);
        return;
    }
    m_pDisplay->DrawRow(pDraw, m_fShowLevel, m_fShowStop);
}

void JnTripleEditor::MeasureItem(MEASUREITEMSTRUCT* pMeasure)
{
    if (!pMeasure) return;
    if (pMeasure->CtlID != kRowList) return JnWinMDIChild::MeasureItem(pMeasure);
    // The row's text is drawn two pixels down in the application font: the row holds its
    // whole line below that.
    const int iText = QFontMetrics(AppFont ? AppFont->ToQt() : QFont()).height() + 3;
    pMeasure->itemHeight = static_cast<UINT>(std::max({16, iText, m_types.Box().GetSize().Height()}));
}

void JnTripleEditor::UserEvent(Event& evt)
{
    // Several items painted while stale post several messages; the first one rebuilds, and the
    // others find the stamp current and do nothing.
    if (evt.Message() == kStaleRowsMessage) ReSync();
}

void JnTripleEditor::FocusChange(FocusChangeEvt& evt)
{
    if (!evt.gotFocus()) return;
    m_source.SetFocus();
    m_source.SetSelection(0, 256);
}

void JnTripleEditor::ReSize(ReSizeEvt&) { Layout(); }

namespace {
// Layout's shares of the canvas's width less its gaps: the wide controls take 11 parts of 30,
// the narrow ones 8.
constexpr int kShareParts = 30;
// Two wide columns and a narrow one fill the row: 11 + 8 + 11 = 30 parts. The gaps are two margins
// and two spaces of 8 pixels each, 32 in all.
constexpr int kWideShare = 11;
constexpr int kNarrowShare = 8;
constexpr int kGaps = 32;
// The rows a page of the list shows.
constexpr int kPageRows = 10;
} // namespace

int JnTripleEditor::iControlHeight()
{
    // Measures the alias combo and takes 20 while it has no height yet. Layout and FitToContent
    // both use this, so their vertical sums agree.
    return std::max(16, m_aliases.Box().GetSize().Height() > 0 ? m_aliases.Box().GetSize().Height() : 20);
}

// Works Layout backwards: from the widest content it finds the canvas width at which the shares
// are large enough. The division rounds up because Layout rounds down: for a wide control of 100
// pixels it gives 273, and 11 * 273 / 30 is again 100.
void JnTripleEditor::FitToContent()
{
    auto Widest = [this](std::initializer_list<int> ids) {
        int cx = 0;
        for (int iId : ids)
            if (QWidget* p = GetItemHandle(iId)) cx = std::max(cx, p->sizeHint().width());
        return cx;
    };
    const int cxWide = Widest({kSourceEdit, kTargetEdit, kTypeCombo, kValuesCombo, kTargetTypeLabel});
    const int cxNarrow = Widest({kAliasCombo, kVerbGroupCombo});
    const int W = kGaps + std::max((kShareParts * cxWide + kWideShare - 1) / kWideShare,
                                   (kShareParts * cxNarrow + kNarrowShare - 1) / kNarrowShare);
    QWidget* pRows = GetItemHandle(kRowList);
    const int iRowHeight = pRows ? QFontMetrics(pRows->font()).height() + 2 : 20;
    // The height is the band of 2h + 19 pixels, where Layout places the list, plus a page of rows.
    JnFitEditorToContent(*this,
                         Rectangle(Point(0, 0), Dimension(W, 2 * iControlHeight() + 19 + kPageRows * iRowHeight)));
}

void JnTripleEditor::Layout()
{
    const Rectangle canvas = CanvasRect();
    const int W = canvas.Width();
    const int H = canvas.Height();
    const int h = iControlHeight();
    // At a canvas width of 632 there are 600 pixels to share: a is 220, b is 160 and c is 404, so
    // the right column ends at 624 and leaves a margin of 8.
    const int a = (kWideShare * (W - kGaps)) / kShareParts;
    const int b = (kNarrowShare * (W - kGaps)) / kShareParts;
    const int c = a + b + 24;
    // Widths and heights are held at 0 or more, because a very small window makes the shares and
    // the list's height negative.
    auto Place = [this](int iId, int x, int y, int w, int hh) {
        if (QWidget* p = GetItemHandle(iId)) p->setGeometry(x, y, std::max(w, 0), std::max(hh, 0));
    };
    Place(kSourceEdit, 7, 6, a + 2, h + 2);
    Place(kAliasCombo, a + 16, 7, b, h);
    Place(kTargetEdit, c - 1, 6, a + 2, h + 2);
    // Lies over the target edit, which is why just one of the two is meant to be visible at a
    // time.
    Place(kValuesCombo, c, 7, a, h);
    Place(kTypeCombo, 8, h + 13, a, h);
    Place(kVerbGroupCombo, a + 16, h + 13, b, h);
    Place(kTargetTypeLabel, c, h + 13, a, h);
    // The list reaches one pixel beyond the canvas on the left, right and bottom, which puts its
    // outer edge out of sight.
    Place(kRowList, -1, 2 * h + 19, W + 2, H - 2 * h - 18);
}

void JnTripleEditor::Expose(ExposeEvt&)
{
    const Rectangle canvas = CanvasRect();
    auto pDC = GetCanvasDC();
    if (pDC) {
        const int h = m_aliases.Box().GetSize().Height();
        // The band ends where Layout starts the list, so the 19 here has to change together with
        // the one there.
        pDC->FillRect(RECT{0, 0, canvas.Width(), 2 * h + 19}, poJNGetSysBrush(m_fUsage ? kUsageBandBrush : kBandBrush));
    }
    if (QWidget* p = GetItemHandle(kTargetTypeLabel)) p->setAutoFillBackground(true);
}

void JnTripleEditor::EditChange(ControlEvt& evt)
{
    if (m_fRefilling) return;
    // Once the user types, the text no longer stands for the object picked before, so the pointer
    // is dropped; text set by the program does not count as modified.
    if (evt.GetControlID() == kSourceEdit && m_source.isModified()) m_pSourceObj = nullptr;
    if (evt.GetControlID() == kTargetEdit && m_target.isModified()) m_pTargetObj = nullptr;
}

void JnTripleEditor::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() == kRowList) Descend();
}

void JnTripleEditor::ListBoxSel(ControlEvt& evt)
{
    if (m_fRefilling) return;
    switch (evt.GetControlID()) {
    case kAliasCombo: SelectVerbAlias(); break;
    case kValuesCombo: m_pTargetObj = nullptr; break;
    case kTypeCombo: SetSourceType(nullptr, 1); break;
    case kVerbGroupCombo:
        SelectVerbGroup();
        // A new verb group changes which verbs are shown, so the rows are built again as well.
        Filter(-1);
        break;
    case kRowList:
        // Selection events that Filter causes itself arrive while redrawing is off and are
        // ignored; Filter updates entry and caption at its end.
        if (!m_pDisplay || !m_pDisplay->fRedrawRows()) return;
        ReSync();
        SyncEntryFromRow(0);
        break;
    default: return;
    }
    UpdateCaptionAndStatus();
}

// ---- drag and drop ----

int JnTripleEditor::iControlAt(POINT pt)
{
    // Hidden controls are passed over, so a point on the target's place finds the target edit only
    // while that is shown and not the values combo.
    for (int iId : {kSourceEdit, kTargetEdit, kAliasCombo, kRowList}) {
        QWidget* p = GetItemHandle(iId);
        if (p && p->isVisible() && p->geometry().contains(pt.x, pt.y)) return iId;
    }
    return 0;
}

void JnTripleEditor::Beep() { RyGetModalService()->Beep(); }

int JnTripleEditor::CanDrag()
{
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pFrame) return 0;
    // Uses the point where the button went down, since by now the pointer may have left the list.
    const POINT pt = ScreenToClient(pFrame->GetDownPosition());
    if (iControlAt(pt) != kRowList) return 0;
    JnObj* pObj = pobjGetCurrentObject(0);
    // Kind 1 carries the current object; kind 2 carries the row's triple when the column gives no
    // object. fCanDrop and fDrop branch on these numbers.
    int iKind = 1;
    if (!pObj) {
        pObj = pkGetRowTriple(-2);
        iKind = 2;
    }
    if (!pObj) return 0;
    AddDragObject(iKind, pObj);
    char szName[JnObj::kNameBufLen];
    SetMDIStatusText(pObj->pszName(szName, 0, nullptr));
    // Dragging a triple may end as a move within this list, so the move is prepared here; fCanDrop
    // later requires m_pMoveTriple.
    if (iKind == 2) BeginMove();
    return 1;
}

// Decides by the control under the pointer. The edits take one object, query object or triple, and
// the alias combo takes one triple. The list takes objects from another window, or a triple from
// this very editor if it may be edited.
int JnTripleEditor::fCanDrop(POINT pt)
{
    JnContainer<JnDragObject>* pDrag = rkGetDragObjects();
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (!pDrag || !pFrame || pDrag->iGetLength() == 0) return 0;
    const int iControl = iControlAt(pt);
    JnDragObject* pFirst = pDrag->PeekHead();
    const int iKind = pFirst->iGetType();
    // Both levels are counted: one drag object, and one item within it.
    const int fSingle = pDrag->iGetLength() == 1 && pFirst->rctGetData().iGetLength() == 1;
    const int fFromHere = pFrame->pkGetStartWin() == static_cast<JnWinDragNDrop*>(this);
    int fOk = 0;
    if (iControl == kSourceEdit || iControl == kTargetEdit)
        fOk = fSingle && (iKind == 1 || iKind == 6 || iKind == 2);
    else if (iControl == kAliasCombo)
        fOk = fSingle && iKind == 2;
    else if (iControl == kRowList && iKind == 1)
        fOk = !fFromHere;
    else if (iControl == kRowList && iKind == 2 && fFromHere)
        fOk = m_pMoveTriple && m_pMoveTriple->fCanEdit(0, 1);
    if (iControl == kRowList && m_pDisplay) {
        // Shifts the point from the canvas to the list's own coordinates. A refused drop passes
        // -1, which takes the frame away.
        POINT inList{pt.x, pt.y - (GetItemHandle(kRowList) ? GetItemHandle(kRowList)->y() : 0)};
        m_pDisplay->FrameDropRow(fOk ? m_pDisplay->iRowAt(inList) : -1);
    }
    return fOk;
}

int JnTripleEditor::fDrop(POINT pt)
{
    // Checked again at the moment of the drop; past this point the drag list exists and is not
    // empty.
    if (!fCanDrop(pt)) {
        DropDragRect();
        Beep();
        return 0;
    }
    DropDragRect();
    JnContainer<JnDragObject>* pDrag = rkGetDragObjects();
    JnDragObject* pFirst = pDrag->PeekHead();
    const int iKind = pFirst->iGetType();
    JnObj* pObj = pFirst->rctGetData().PeekHead();
    // A query object stands for its real object.
    if (iKind == 6) pObj = reinterpret_cast<JnQryObj*>(pObj)->pobjMakeReal(this);
    if (!pObj) return Beep(), 0;
    const int iControl = iControlAt(pt);
    if (iControl == kSourceEdit) {
        SetSourceObject(pObj);
    } else if (iControl == kTargetEdit) {
        SetTargetObject(pObj, Aliases().Current() ? Aliases().Current()->pkGetVerb() : nullptr);
    } else if (iControl == kAliasCombo) {
        // The cast rests on fCanDrop, which admits just kind 2, a triple, over this combo.
        auto* pTriple = static_cast<JnTriple*>(pObj);
        SetSourceType(pTriple->pkGetSourceType(), 1);
        m_aliases.Select(pTriple->pkGetVerbAlias());
        // Called by hand after the alias is selected, as ListBoxSel does for a choice made by the
        // user.
        SelectVerbAlias();
    } else if (iKind == 1) {
        JnContainer<JnObj> objects;
        for (JnObj* p : pFirst->rctGetData()) objects.AddToTail(p);
        ShowObjects(objects);
    } else {
        // What is left is a triple dragged within this list. Insert mode is switched off for the
        // length of the move and then restored, so the user's setting survives.
        const int fInsert = m_fInsert;
        m_fInsert = 0;
        EndMove(m_iDropRow);
        m_fInsert = fInsert;
    }
    return 1;
}

void JnTripleEditor::DropDragRect()
{
    if (m_pDisplay) m_pDisplay->FrameDropRow(-1);
}

// ---- finding and making editors ----

JnTripleEditor* JnFindTripleEditor()
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame())
        for (JnWinMDIChild* pChild : pFrame->rkGetChildWindows()) {
            auto* pEditor = dynamic_cast<JnTripleEditor*>(pChild);
            // An editor that has been descended into is passed over, so that its place in the
            // model is not lost to a new request.
            if (pEditor && pChild->iGetId() == kMenuModelEditor && !pChild->fIsClosed() && !pEditor->pkGetFocusObject())
                return pEditor;
        }
    // Made with the filter deferred, so it has no rows yet; ShowObjects or SetDepth builds them.
    return new JnTripleEditor(1);
}

// Here the filter runs at once, and the editor opens with the objects of its focus types.
JnTripleEditor* JnNewTripleEditor() { return new JnTripleEditor(0); }
