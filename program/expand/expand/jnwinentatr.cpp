// The entity attributes window: construction, the expansion and its rows, the caption, the
// menu and its commands, and dragging and dropping onto the rows.
#include "program/expand/expand/jnwinentatr.h"

#include "program/expand/expand/jnatrrepl.h"
#include "program/expand/expand/jnstale.h"
#include "program/expand/expand/jnvirtualsel.h"
#include "program/main/tredit/jntripleeditor.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jnent.h"
#include "resources/ids/entitywin.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/ui/entitywin.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/ui/viewwin.h"
#include "resources/ids/viewwin.h"
#include "winbase/main/jnwinmdibase.h"

#include <QAbstractItemView>
#include <QTableView>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace {
constexpr int kGridId = 1;
constexpr int kWindowId = 1018;
// The drag kinds of a model object and of a query object without a stored one.
constexpr int kDragModelObject = 1;
constexpr int kDragQueryObject = 6;

// The filter commands by attribute class; the last class (a relation row) has none.
constexpr int kFilterCommands[] = {kCmdShowPrimaryKeys, kCmdShowForeignKeys, kCmdShowSharedKeys, kCmdShowRedirectedKeys,
                                   kCmdShowData,        kCmdShowVirtuals,    kCmdShowCalculated};

void Beep() { RyGetModalService()->Beep(); }

int fIsFilterCommand(int iId)
{
    for (int i : kFilterCommands)
        if (i == iId) return 1;
    return 0;
}

Rel_Group Group(JnEntAtrDsp* pRow)
{
    // A missing row or relation gives Rel_None, so callers can compare the group without testing
    // for null first.
    return pRow && pRow->pkGetRel() ? pRow->pkGetRel()->eGetRelationGroup() : Rel_None;
}
} // namespace

JnQryTrp* pkJnRowRelationTriple(JnEntAtrDsp* pRow)
{
    // The result can be null even for a valid row, when its relation has no triple.
    return pRow && pRow->pkGetRel() ? pRow->pkGetRel()->pkGetRelationTriple() : nullptr;
}

Window* pkCreateWinEntAtr(JnObj* pEntity)
{
    // Only a stored object gets a window; otherwise the caller receives null.
    if (!pEntity || !pEntity->fIsStored()) return nullptr;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // One window per entity: an open one is raised and returned instead of making a second.
    // Without a main frame there is nothing to search, and a new window is made.
    if (Window* pOpen = pFrame ? pFrame->poFindWindowByObj(pEntity, kWindowId) : nullptr) {
        if (QWidget* pTop = pOpen->Handle()) pTop->raise();
        pOpen->Show();
        return pOpen;
    }
    return new JnWinEntAtr(pEntity);
}

JnWinEntAtr::JnWinEntAtr(JnObj* pEntity)
    : JnWinListWin(kMenuEntityAttributes, pEntity), m_grid(this, "G_ENTATR", kGridId, 0, true), m_pEntity(pEntity),
      m_pClient(std::make_unique<RyQueryStoreClient>(1))
{
    // The store belongs to the client, so this pointer is good only as long as m_pClient holds the
    // same client; Build renews both together.
    m_pStore = m_pClient->GetQueryStore();
    if (Menu* pMenu = GetMenu()) {
        for (int iId :
             {kCmdPalette, kCmdInspect, kCmdAtrVirtualSelection, kCmdAttributeReplacement, kCmdSeekRedirection})
            pMenu->DisableItem(iId);
        // All filters are checked first and two are cleared below, so a new window shows primary,
        // foreign, data, virtual and calculated attributes but hides shared and redirected keys.
        for (int iId : kFilterCommands) pMenu->CheckItem(iId, 1);
        pMenu->CheckItem(kCmdReportErrors, 1);
        pMenu->CheckItem(kCmdShowRedirectedKeys, 0);
        pMenu->CheckItem(kCmdShowSharedKeys, 0);
    }
    // The order matters: the filters are read from the check marks set above, LoadEntity uses them
    // to choose its rows, and the caption needs the query object that LoadEntity finds.
    ReadFilters();
    LoadEntity();
    UpdateCaption();
    Show();
}

JnWinEntAtr::~JnWinEntAtr()
{
    // The grid points at the rows and the rows at objects of the client's store, so they are let
    // go in that order. After Close this finds no rows and no client, and does nothing more.
    m_grid.ReSet();
    FreeRows();
    m_pClient.reset();
}

void JnWinEntAtr::Close(Event& evt)
{
    m_grid.ReSet();
    FreeRows();
    // With these cleared, fEntityExists answers 0 and fIsStale answers 1, so a call that still
    // arrives while the window closes is turned away before it touches the store.
    m_pEnt = nullptr;
    m_pQuery = nullptr;
    m_pStore = nullptr;
    m_pEntity = nullptr;
    m_pClient.reset();
    JnWinListWin::Close(evt);
}

void JnWinEntAtr::FreeRows()
{
    while (JnEntAtrDsp* p = m_rows.pkFirst()) delete m_rows.Remove(p);
}

int JnWinEntAtr::fIsStale() const { return fJnIsStale(m_pClient.get()); }

int JnWinEntAtr::fEntityExists() const
{
    // Before the first build there is no query object, so the model object itself is asked.
    if (!m_pQuery) return m_pEntity && m_pEntity->fIsStored();
    if (!m_pQuery->fIsVirtual()) return m_pQuery->pobjGetReal()->fIsStored();
    JnQryObj* pScope = m_pQuery->pkGetScope();
    JnObj* pScopeBase = pScope ? pScope->pobjGetBaseReal() : nullptr;
    JnObj* pBase = m_pQuery->pobjGetBaseReal();
    // A virtual entity has no stored object of its own. It exists as long as both its scope and
    // the object it is based on go back to stored ones.
    return pScopeBase && pScopeBase->fIsStored() && pBase && pBase->fIsStored();
}

// ---- the expansion and its rows ----

void JnWinEntAtr::LoadEntity() { Build(1); }

void JnWinEntAtr::Build(int fMayRepeat)
{
    // On the first build there is nothing to take down, and the client made by the constructor is
    // used. Later builds replace the client, because a store keeps the change count it was built
    // at.
    if (m_pQuery) {
        if (Menu* pMenu = GetMenu()) m_fReportErrors = pMenu->isChecked(kCmdReportErrors);
        m_pEnt = nullptr;
        // The rows name objects of the old store: they go before it does.
        m_grid.ReSet();
        FreeRows();
        // The entity is taken from the old query object while its store still lives; the model
        // object itself outlasts the store.
        if (!m_pEntity && !m_pQuery->fIsVirtual()) m_pEntity = m_pQuery->pobjGetReal();
        m_pQuery = nullptr;
        // The new client is complete before the assignment destroys the old one, so pointers into
        // the old store must have been dropped by now.
        m_pClient = std::make_unique<RyQueryStoreClient>(1);
        m_pStore = m_pClient->GetQueryStore();
    }
    // Each step passes a null on to the next, and FillGrid then shows an empty grid.
    m_pQuery = m_pStore && m_pEntity ? m_pStore->pkQueryReal(m_pEntity) : nullptr;
    m_pEnt = m_pQuery ? JnEntSto::pkAddEntity(m_pQuery, m_fReportErrors) : nullptr;
    if (m_pEnt) m_pEnt->Expand();
    // If the store was built at count 10 and the expansion moved the model to 12, the rows would
    // be stale at birth. The second build starts at 12 and usually finds everything made. Passing
    // 0 there keeps it from repeating again.
    if (fIsStale() && fMayRepeat) {
        // Building changed the model (attribute objects are made on the way): once more,
        // without reports.
        Menu* pMenu = GetMenu();
        const int fChecked = pMenu && pMenu->isChecked(kCmdReportErrors);
        // The mark has to go as well as the field: the inner Build reads the mark back into
        // m_fReportErrors, and would otherwise report the same errors twice. Both are restored
        // afterwards.
        if (pMenu) pMenu->CheckItem(kCmdReportErrors, 0);
        m_fReportErrors = 0;
        Build(0);
        if (fChecked) {
            m_fReportErrors = 1;
            pMenu->CheckItem(kCmdReportErrors, 1);
        }
        // The inner Build has already filled the grid and set the status.
        return;
    }
    FillGrid();
    // A model that moved again leaves the rows stale.
    if (fIsStale()) SetMDIStatusText(RyResText(kTxtRefreshRequired));
}

void JnWinEntAtr::FillGrid()
{
    // Works from the expansion already made and does not read the model again, which is enough
    // after a change of filters.
    m_grid.ReSet();
    FreeRows();
    if (m_pEnt) {
        JnContainer<JnEntRel> relations;
        for (int g = 0; g < kRelGroups; ++g)
            for (JnEntRel* pRel : m_pEnt->rkGetRelations(static_cast<Rel_Group>(g))) relations.AddToTail(pRel);
        // The relations of all groups are sorted together, so rank and not group decides their
        // order.
        SortContainer(relations, iJnSortEntRelsByRank);
        for (JnEntRel* pRel : relations) {
            // A relation without attributes gets a row of its own, past the filters. One whose
            // attributes are all filtered out shows no row.
            if (pRel->rkAttributes().iGetLength() == 0) {
                JnEntAtrDsp* pRow = m_rows.AddToTail(new JnEntAtrDsp(pRel));
                m_grid.Add(pRow, pszGetEntityAttributeText(pRow, 0), 0);
                continue;
            }
            for (JnEntAtr* pAtr : pRel->rkAttributes()) {
                auto* pRow = new JnEntAtrDsp(pAtr);
                // The class is known once the row exists, so a filtered row is deleted again
                // before the list and the grid take it.
                if (!m_afFilter[pRow->eGetAtrTyp()]) {
                    delete pRow;
                    continue;
                }
                m_rows.AddToTail(pRow);
                m_grid.Add(pRow, pszGetEntityAttributeText(pRow, 0), 0);
            }
        }
    }
    m_grid.Update();
    m_grid.Show();
}

void JnWinEntAtr::ReadFilters()
{
    Menu* pMenu = GetMenu();
    // The class number is also the index into kFilterCommands, so both must keep the same order
    // and Atr_None must stay the last class. Without a menu these filters are all off, and just
    // relation rows remain.
    for (int i = 0; i < Atr_None; ++i) m_afFilter[i] = pMenu && pMenu->isChecked(kFilterCommands[i]) ? 1 : 0;
    m_afFilter[Atr_None] = 1;
}

void JnWinEntAtr::Refresh()
{
    UpdateCaption();
    Menu* pMenu = GetMenu();
    // Errors are reported while the entity is expanded, so with reporting on it is built again
    // even when the model has not moved. Otherwise the present expansion is listed anew.
    if (fIsStale() || (pMenu && pMenu->isChecked(kCmdReportErrors)))
        LoadEntity();
    else
        FillGrid();
}

void JnWinEntAtr::UpdateCaption()
{
    std::string strCaption;
    // Just a stored entity that may not be edited gets the read-only tag; a virtual one has no
    // stored object to ask.
    if (m_pQuery && !m_pQuery->fIsVirtual() && !m_pQuery->pobjGetReal()->fCanEdit(0, 1))
        strCaption = std::string("[ ") + RyResText(kTxtReadOnlyTag) + "] ";
    if (m_pQuery) strCaption += m_pQuery->pszGetCompUniqueName(nullptr, 0, 0);
    strCaption += std::string(" - ") + RyResText(kTxtEntityAttributes);
    // The caption goes in as an argument and not as the format, since a percent sign in an
    // entity's name would otherwise be taken as a conversion.
    SetCaptionf("%s", strCaption.c_str());
}

JnEntAtrDsp* JnWinEntAtr::pkGetCurrentRow()
{
    if (m_grid.GetCount() <= 0) return nullptr;
    return static_cast<JnEntAtrDsp*>(m_grid.GetCurrentItem());
}

// ---- menu and commands ----

int JnWinEntAtr::fAllowsReplacement(JnEntAtrDsp* pRow)
{
    // The row must not be null; both callers have tested it. Replacing needs a stored relation
    // triple because fReplace hangs its triples on it. Shared keys and relation rows cannot be
    // replaced.
    const Rel_Group g = Group(pRow);
    JnQryTrp* pRelTriple = pkJnRowRelationTriple(pRow);
    const Atr_Group c = pRow->eGetAtrTyp();
    return (g == Rel_OwnedBy || g == Rel_RefersTo) && pRelTriple && !pRelTriple->fIsVirtual() && c != Atr_SharedKey &&
           c != Atr_None;
}

int JnWinEntAtr::fCommandApplies(int iId, JnEntAtrDsp* pRow)
{
    if (!pRow) return 0;
    const Rel_Group g = Group(pRow);
    JnEntAtr* pAtr = pRow->pkGetAtr();
    // MenuInit enables the items by these answers and fMayRun asks again before running, so a new
    // row command needs its condition here.
    switch (iId) {
    case kCmdInspect:
        // The field must be stored, because Inspect hands its real object to the editor.
        return pRow->eGetAtrTyp() != Atr_None && pAtr && pAtr->pkGetFinalAttr() &&
               !pAtr->pkGetFinalAttr()->fIsVirtual();
    // No attribute is needed, so a relation's own row will do, and from there the first virtual
    // attributes can be chosen. A virtual relation triple is let through too; the dialog then
    // disables its OK.
    case kCmdAtrVirtualSelection: return g == Rel_OwnedBy || g == Rel_RefersTo;
    case kCmdAttributeReplacement: return fAllowsReplacement(pRow);
    case kCmdSeekRedirection: {
        JnQryTrp* pRelTriple = pkJnRowRelationTriple(pRow);
        return g == Rel_RefersTo && pRelTriple && !pRelTriple->fIsVirtual() && pRow->eGetAtrTyp() == Atr_ForeignKey &&
               pAtr && pAtr->fIsSeekKey();
    }
    default: return 0;
    }
}

void JnWinEntAtr::MenuInit(MenuInitEvt& evt)
{
    JnWinMDIChild::MenuInit(evt);
    // A context menu passes its own submenu in the event, and that is the one to set; otherwise
    // the window's menu is used.
    Menu* pMenu = evt.GetMenu() ? evt.GetMenu() : GetMenu();
    if (!pMenu) return;
    const int aiCommands[] = {kCmdInspect, kCmdAtrVirtualSelection, kCmdAttributeReplacement, kCmdSeekRedirection};
    // All are disabled first, so each early return below leaves them that way.
    for (int iId : aiCommands) pMenu->DisableItem(iId);
    if (fIsStale() || !fEntityExists()) {
        SetMDIStatusText(RyResText(kTxtRefreshRequired));
        return;
    }
    JnEntAtrDsp* pRow = pkGetCurrentRow();
    if (!pRow) return;
    for (int iId : aiCommands) pMenu->EnableItem(iId, fCommandApplies(iId, pRow));
    // Reached with a current model and a row, so an earlier call to refresh no longer applies.
    SetMDIStatusText("");
}

void JnWinEntAtr::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    const int fOwn = iId == kCmdRefresh || iId == kCmdInspect || iId == kCmdReportErrors ||
                     iId == kCmdAtrVirtualSelection || iId == kCmdAttributeReplacement || iId == kCmdSeekRedirection ||
                     fIsFilterCommand(iId);
    // Commands of other windows and of the frame go on to the base class.
    if (!fOwn) {
        JnWinMDIChild::MenuCommand(evt);
        return;
    }
    // When the entity has left the model no command makes sense, not even a refresh, so the window
    // closes.
    if (!fEntityExists()) {
        Close(evt);
        return;
    }
    Menu* pMenu = GetMenu();
    switch (iId) {
    // Refresh is not guarded by fMayRun: it is the way out of a stale window.
    case kCmdRefresh: Refresh(); break;
    case kCmdReportErrors:
        // Turning the mark does nothing by itself; the next Refresh or build reads it.
        if (pMenu) pMenu->CheckItem(iId, !pMenu->isChecked(iId));
        break;
    case kCmdInspect:
        // A refusal returns past the end of the method, so the status text that names the reason
        // stays.
        if (!fMayRun(iId)) return;
        Inspect();
        break;
    case kCmdAtrVirtualSelection:
        if (!fMayRun(iId)) return;
        RunRowDialog(fEditVirtualSelection);
        break;
    case kCmdAttributeReplacement:
        if (!fMayRun(iId)) return;
        RunRowDialog(fEditAttributeReplacement);
        break;
    case kCmdSeekRedirection:
        if (!fMayRun(iId)) return;
        RunRowDialog(fEditSeekRedirection);
        break;
    // Just the filter commands get here, as the test at the top let nothing else through. The mark
    // is turned before ReadFilters copies the marks, and Refresh then lists by them.
    default:
        if (pMenu) pMenu->CheckItem(iId, !pMenu->isChecked(iId));
        ReadFilters();
        Refresh();
        break;
    }
    // A build that ended stale has put its message in the status, so that is cleared only for a
    // current window.
    if (!fIsStale()) SetMDIStatusText("");
}

int JnWinEntAtr::fMayRun(int iId)
{
    // The stale test comes first, since the rows of a stale window may name objects the model has
    // given up. It beeps and sets the status itself; a command that does not fit the row just
    // beeps.
    if (fJnRefuseWhenStale(this, m_pClient.get())) return 0;
    if (fCommandApplies(iId, pkGetCurrentRow())) return 1;
    Beep();
    return 0;
}

void JnWinEntAtr::RunRowDialog(int (*pfnDialog)(JnEntAtrDsp*, JnWinEntAtr*))
{
    // A nonzero answer means the model changed. LoadEntity then deletes the rows, so the row
    // pointer given to the dialog must not be used afterwards.
    if (pfnDialog(pkGetCurrentRow(), this)) LoadEntity();
}

void JnWinEntAtr::Inspect()
{
    JnEntAtrDsp* pRow = pkGetCurrentRow();
    JnEntAtr* pAtr = pRow ? pRow->pkGetAtr() : nullptr;
    JnObj* pObj = pAtr && pAtr->pkGetFinalAttr() ? pAtr->pkGetFinalAttr()->pobjGetReal() : nullptr;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    // Each missing link, be it row, attribute, field, frame or inspector, ends in the same single
    // beep below.
    JnTripleEditor* pEditor = pObj && pFrame ? pFrame->pkFindInspector(this) : nullptr;
    if (!pEditor) {
        Beep();
        return;
    }
    JnContainer<JnObj> one;
    one.AddToTail(pObj);
    pEditor->ShowObjects(one);
}

void JnWinEntAtr::DoPopUp(Point point)
{
    Menu* pMenu = GetMenu();
    Menu* pEdit = pMenu ? pMenu->GetSubMenu(1) : nullptr;
    if (!pEdit) return;
    MenuInitEvt init(pEdit);
    // The state is set by hand before the popup opens, so its items fit the current row from the
    // start.
    MenuInit(init);
    // The point is relative to the canvas while the popup wants screen coordinates; without a
    // canvas it is passed on as it is.
    const QPoint screen =
        CanvasHandle() ? CanvasHandle()->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pEdit->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinEntAtr::ReSize(ReSizeEvt& evt)
{
    JnWinListWin::ReSize(evt);
    // The base class handles the new size first, so that the grid is fitted to it.
    m_grid.FitToParent();
}

void JnWinEntAtr::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarAttributesEditor, fActive);
}

// ---- dragging and dropping ----

JnEntAtrDsp* JnWinEntAtr::pkGetRowAt(int x, int y)
{
    QTableView* pView = m_grid.Grid() ? m_grid.Grid()->View() : nullptr;
    if (!pView || !CanvasHandle() || m_grid.GetCount() <= 0) return nullptr;
    // The point goes from the canvas over the screen to the table's viewport. Headers and scroll
    // bars lie outside the viewport, so a point on them gives no row.
    const QPoint at = pView->viewport()->mapFromGlobal(CanvasHandle()->mapToGlobal(QPoint(x, y)));
    if (!pView->viewport()->rect().contains(at)) return nullptr;
    const QModelIndex index = pView->indexAt(at);
    if (!index.isValid()) return nullptr;
    unsigned char record[kJnGridMaxRecord] = {};
    if (!m_grid.GetRecord(record, index.row())) return nullptr;
    // The record begins with the key of the row's user data, stored in little-endian order.
    auto* pRow = static_cast<JnEntAtrDsp*>(m_grid.pkUserData(RyGetLE32(record)));
    // A relation's own row has no attribute and counts as no row, so it can be neither dragged nor
    // dropped on.
    return pRow && pRow->pkGetAtr() ? pRow : nullptr;
}

int JnWinEntAtr::CanDrag()
{
    if (fIsStale() || !fEntityExists()) return 0;
    // The row is the one where the button went down, not the one under the pointer once the drag
    // is recognised.
    const POINT down = GetDownPosition();
    const POINT client = ScreenToClient(down);
    JnEntAtrDsp* pRow = pkGetRowAt(client.x, client.y);
    if (!pRow) return 0;
    int n = 0;
    // A drag carries the field and, if there is one, its qualifier. Each is sorted by kind on its
    // own, so a stored field can travel with a qualifier that is not stored.
    for (JnQryObj* pQry : {pRow->pkGetAtr()->pkGetFinalAttr(), pRow->pkGetAtr()->pkGetFinalQlf()}) {
        if (!pQry) continue;
        if (JnObj* pReal = pQry->pobjGetReal())
            AddDragObject(kDragModelObject, pReal);
        else
            AddDragObject(kDragQueryObject, reinterpret_cast<JnObj*>(pQry));
        ++n;
    }
    return n > 0;
}

int JnWinEntAtr::fCanDropOnRow(JnEntAtrDsp* pRow)
{
    if (!pRow || !fEntityExists() || fIsStale()) return 0;
    JnEnt* pEnt = pRow->pkGetRel() ? pRow->pkGetRel()->pkGetEntity() : nullptr;
    JnQryObj* pEntity = pEnt ? pEnt->pkGetQueryObject() : nullptr;
    // A virtual entity has no stored object whose editing could be asked, so it passes here.
    if (!pEntity || (!pEntity->fIsVirtual() && !pEntity->pobjGetReal()->fCanEdit(0, 1))) return 0;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !pMdl->CanUseLevel(pMdl->CurrentLevelId(), 0)) return 0;
    // fReplace may write a defining triple, an override, and a qualifier on either, so all four
    // verbs must be usable before a drop is accepted.
    for (JnVerb* pVerb : {pk_VERB_TrpAttributeFld, pk_VERB_TrpOverriddenAtrFld})
        if (!pVerb || !pMdl->CanUseVerb(pVerb, 0) || !pMdl->CanUseVerb(pVerb->Qualifier(), 0)) return 0;
    return fAllowsReplacement(pRow);
}

int JnWinEntAtr::iGetDropObjects(JnContainer<JnQryObj>& out)
{
    out.FlushElems();
    JnContainer<JnDragObject>* pDrag = rkGetDragObjects();
    if (!pDrag || !m_pStore) return 0;
    int nKinds = 0, nItems = 0;
    for (JnDragObject* pKind : *pDrag) {
        ++nKinds;
        const int iKind = pKind->iGetType();
        if (iKind != kDragModelObject && iKind != kDragQueryObject) return 0;
        for (JnObj* pItem : pKind->rctGetData()) {
            // More than two items cannot be a field with its qualifier, so the third ends the
            // search.
            if (++nItems > 2 || !pItem) return out.FlushElems(), 0;
            JnQryObj* pQry = nullptr;
            if (iKind == kDragModelObject)
                pQry = m_pStore->pkQueryReal(pItem);
            else {
                auto* pDragged = reinterpret_cast<JnQryObj*>(pItem);
                // An object dragged from another window belongs to that window's store, so its
                // counterpart in this store is looked up. The objects handed out can then be
                // compared by pointer with those of the rows.
                pQry = pDragged->pkGetStore() == m_pStore ? pDragged : m_pStore->pkQueryQueryObject(pDragged);
            }
            if (!pQry) return out.FlushElems(), 0;
            out.AddToTail(pQry);
        }
    }
    if (nKinds < 1 || nKinds > 2 || nItems < 1) return out.FlushElems(), 0;
    int nFields = 0, nQualifiers = 0, nAttributes = 0;
    for (JnQryObj* p : out) {
        JnObjType* pType = p->pkGetType();
        if (pType == pk_TYPE_Field)
            ++nFields;
        else if (pType == pk_TYPE_Qualifier)
            ++nQualifiers;
        else if (pType == pk_TYPE_Attribute)
            ++nAttributes;
        else
            return out.FlushElems(), 0;
    }
    // One attribute alone, one field, one qualifier, or a field with a qualifier will do. Two
    // fields are refused, and so is an attribute with a qualifier, since it brings its own.
    if ((nAttributes && nItems > 1) || nFields > 1 || nQualifiers > 1) return out.FlushElems(), 0;
    return out.iGetLength();
}

int JnWinEntAtr::fCanDrop(POINT point)
{
    JnContainer<JnQryObj> objects;
    // Asks the same questions as fDrop, so the answer while hovering agrees with the drop itself.
    return fCanDropOnRow(pkGetRowAt(point.x, point.y)) && iGetDropObjects(objects) > 0;
}

int JnWinEntAtr::fDrop(POINT point)
{
    JnEntAtrDsp* pRow = pkGetRowAt(point.x, point.y);
    JnContainer<JnQryObj> objects;
    if (!fCanDropOnRow(pRow) || !iGetDropObjects(objects)) {
        RyGetModalService()->Beep();
        return 0;
    }
    JnEntAtr* pAtr = pRow->pkGetAtr();
    JnQryObj* pField = pAtr->pkGetFinalAttr();
    // The field starts as the present one but the qualifier starts empty. Dropping a field alone
    // therefore also takes the old qualifier away, while dropping a qualifier alone keeps the
    // field.
    JnQryObj* pQualifier = nullptr;
    for (JnQryObj* p : objects) {
        if (p->pkGetType() == pk_TYPE_Attribute) {
            // An attribute is its field seen through the qualifier its name numbers.
            pField = p->pkGetScope();
            // For an attribute named "12" the qualifier numbered 12 is looked up; if none is found
            // the field is used without one.
            JnObj* pQlf = pk_TYPE_Qualifier->FindObject(static_cast<LONG>(std::atol(p->pszGetName())));
            pQualifier = pQlf ? m_pStore->pkQueryReal(pQlf) : nullptr;
        } else if (p->pkGetType() == pk_TYPE_Field) {
            pField = p;
        } else {
            pQualifier = p;
        }
    }
    // Nothing is written when the pair is already in place. Comparing pointers is enough, because
    // both sides come from this window's store.
    if (pField == pAtr->pkGetFinalAttr() && pQualifier == pAtr->pkGetFinalQlf()) return 0;
    const int fChanged = fReplace(pRow, pField, pQualifier);
    // Runs after a failure too, since a failed write may have moved the model's count. It deletes
    // the rows and the old store, so pRow, pField and pQualifier are invalid from here on.
    LoadEntity();
    if (!fIsStale()) SetMDIStatusText("");
    return fChanged;
}

int JnWinEntAtr::fReplace(JnEntAtrDsp* pRow, JnQryObj* pField, JnQryObj* pQualifier)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnEntAtr* pAtr = pRow->pkGetAtr();
    // The relation triple is used without a test: fDrop has been through fAllowsReplacement, which
    // requires it.
    JnObj* pRelTriple = pkJnRowRelationTriple(pRow)->pobjGetReal();
    if (!pMdl || !pRelTriple || !pField) return 0;
    JnEntAtr* pCopied = pAtr->pkGetCopied();
    JnQryTrp* pDfn = pAtr->pkGetReplacementDfn();
    JnQryObj* pBase = nullptr;
    JnQryObj* pBaseQlf = nullptr;
    // The base is what the defining triple names, and the dropped pair becomes the override
    // hanging on that triple.
    JnGetReplacementBase(pAtr, pBase, pBaseQlf);
    JnVerb* pDefining = pk_VERB_TrpAttributeFld;
    JnVerb* pOverride = pk_VERB_TrpOverriddenAtrFld;
    // One step: what the drop makes is undone, and what it removed is restored, when any part
    // of it fails.
    JnMDLTransaction transaction;
    JnTripleRemovals removal;
    JnObj* pParent = nullptr;
    // A replacement shared with the copied attribute is not this relation's own and must stay
    // untouched. So in that case, as with no replacement, a new defining triple is made from the
    // relation to the base field, with the base qualifier if there is one.
    if (!pDfn || (pCopied && pDfn == pCopied->pkGetReplacementDfn())) {
        JnObj* pBaseReal = pBase ? pBase->pobjMakeReal(nullptr) : nullptr;
        if (!pBaseReal) return 0;
        pParent = pMdl->CreateTriple(pRelTriple, pDefining, pBaseReal, 1);
        if (!pParent) return 0;
        if (pBaseQlf) {
            JnObj* pQlfReal = pBaseQlf->pobjMakeReal(nullptr);
            if (!pQlfReal || !pMdl->CreateTriple(pParent, pDefining->Qualifier(), pQlfReal, 1)) return 0;
        }
    } else {
        // The own replacement goes first: its defining triple takes one override, and the new
        // one may name the same field.
        auto* pSource = static_cast<JnQryTrp*>(pDfn->pkGetSource());
        // The existing defining triple is kept as the parent. If field A is overridden by B and C
        // is dropped, the triple to A stays, the override to B goes, and one to C is added.
        pParent = pSource ? pSource->pobjGetReal() : nullptr;
        JnObj* pOld = pDfn->pobjGetReal();
        if (!pParent || !pOld || !removal.fRemove(static_cast<JnTriple*>(pOld))) return 0;
    }
    JnObj* pFieldReal = pField->pobjMakeReal(nullptr);
    JnTriple* pNew = pFieldReal ? pMdl->CreateTriple(pParent, pOverride, pFieldReal, 1) : nullptr;
    JnObj* pQlfReal = pNew && pQualifier ? pQualifier->pobjMakeReal(nullptr) : nullptr;
    // A missing qualifier is fine when none was dropped, but one that was dropped and could not be
    // written fails the whole step.
    if (!pNew || (pQualifier && (!pQlfReal || !pMdl->CreateTriple(pNew, pOverride->Qualifier(), pQlfReal, 1)))) {
        // The transaction undoes just what was made, so the old override has to be put back here;
        // in the first case above nothing was removed.
        removal.Restore();
        return 0;
    }
    transaction.SetOk();
    return 1;
}
