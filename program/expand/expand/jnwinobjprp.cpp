// The object properties window: its openers, loading and rows, caption, menus and the
// object commands of its rows.
#include "program/expand/expand/jnwinobjprp.h"

#include "program/expand/expand/jnstale.h"
#include "program/main/jnwininfodlg.h"
#include "program/main/jnwinmdi.h"
#include "program/main/rydlltoappcallbacks.h"
#include "program/main/tredit/jntripleeditor.h"

#include "platform/rygui/rymenu.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "resources/ids/objprops.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/objprops.h"
#include "resources/ids/ui/toolbars.h"
#include "resources/ids/winbase.h"
#include "winbase/controls/jnwinhgrid.h"
#include "winbase/main/jnwinmdibase.h"
#include "repository/utils/jnapplication.h"
#include "winbase/utils/winutils.h"

#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {
// The registry-style key under kImpactSection is read here and never written; the other two keys
// live under Section() and are written when the View menu toggles them.
const char* const kImpactSection = "Impact Analysis";
const char* const kShowUsageKey = "Show Usage Triples";
const char* const kShowContinuationsKey = "Show continuations";
const char* const kShowHiddenKey = "Show hidden properties";
constexpr int kGridId = 1;

// The caption text doubles as the section name under which the View settings and the window
// position are kept.
const char* Section() { return RyResText(kTxtObjectPropertiesCaption); }

// The object commands of both pop-ups: the Target Object command and its From Object twin.
struct ObjectCommand {
    int iTarget;
    int iFrom;
};
// MenuInit first disables both ids of each pair, so a pair added here stays grey until
// EnableObjectCommands or MenuInit enables it, and does nothing until RunObjectCommand or
// MenuCommand has a case for its target id.
constexpr ObjectCommand kObjectCommands[] = {
    {kCmdEditor, kCmdFromEditor},
    {kCmdDetails, kCmdFromDetails},
    {kCmdInspect, kCmdFromInspect},
    {kCmdObjectInformation, kCmdFromInformation},
    {kCmdAddToList, kCmdFromAddToList},
    {kCmdDependencies, kCmdFromDependencies},
    {kCmdInheritancePath, kCmdFromInheritancePath},
    {kCmdObjectPropertiesEditor, kCmdFromObjectProperties},
    {kCmdNarrative, kCmdFromNarrative},
    {kCmdDifference, kCmdFromDifference},
    {kCmdGenerate, kCmdFromGenerate},
};

// The Target Object command of a command of either pop-up, and which pop-up it is in; 0 for
// any other command.
int iTargetCommand(int iId, int& fTargets)
{
    // kCmdFromDetails, for example, gives kCmdDetails with fTargets 0, and kCmdDetails gives
    // itself with fTargets 1. For an id in neither column fTargets keeps the caller's value, so
    // callers set it beforehand.
    for (const ObjectCommand& c : kObjectCommands) {
        if (c.iTarget == iId || c.iFrom == iId) {
            fTargets = c.iTarget == iId;
            return c.iTarget;
        }
    }
    return 0;
}

int fStored(JnObj* pObj) { return pObj && pObj->fIsStored(); }

// The cast is made only once fIsTriple has confirmed the base object's kind; a null triple, a
// missing base or another kind of object gives null, which callers must test.
JnTriple* BaseTriple(JnQryTrp* pTriple)
{
    JnObj* pBase = pTriple ? pTriple->pobjGetBaseReal() : nullptr;
    return pBase && pBase->fIsTriple() ? static_cast<JnTriple*>(pBase) : nullptr;
}

std::string VerbName(JnQryTrp* pTriple)
{
    JnTriple* pBase = BaseTriple(pTriple);
    const char* psz = pBase ? pBase->pszGetVerbName() : nullptr;
    return psz ? psz : "";
}

// A single buffer for both text functions: the second call overwrites the text of the first, so a
// caller that needs both must copy one before asking for the other.
std::string& SharedText()
{
    static std::string str;
    return str;
}
} // namespace

// One of the two arguments is expected to be null. The base window gets a real object either way,
// or null when the query object has none. Load runs in the body because it needs the grid and both
// object pointers to be set.
JnWinObjPrp::JnWinObjPrp(JnObj* pObj, JnQryObj* pGivenQry)
    : JnWinListWin(kMenuObjectProperties, pObj        ? pObj
                                          : pGivenQry ? pGivenQry->pobjGetReal()
                                                      : nullptr),
      m_pGrid(std::make_unique<JnWinHgrid>(this, "G_OBJPRP", kGridId, 0, true)),
      m_pPopUpMenu(std::make_unique<Menu>(ResID(kMenuObjectPropertiesPopup))), m_pObject(pObj), m_pGivenQry(pGivenQry)
{
    Load();
}

JnWinObjPrp::~JnWinObjPrp()
{
    // The grid's rows name query triples of the client's store: the grid goes first.
    m_pGrid.reset();
    // Members die in reverse order of declaration and the client is declared after the grid, so
    // without these explicit resets the client would go first.
    m_pClient.reset();
}

Window* JnWinObjPrp::pkCreate(JnObj* pObj)
{
    // A null object is refused here too, since fStored tests for it.
    if (!fStored(pObj)) return nullptr;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (Window* pOpen = pFrame ? pFrame->poFindWindowByObj(pObj, kMenuObjectProperties) : nullptr) {
        if (QWidget* pTop = pOpen->Handle()) pTop->raise();
        pOpen->Show();
        return pOpen;
    }
    // The new window is not kept in any variable here; its constructor loads it and shows it.
    return new JnWinObjPrp(pObj, nullptr);
}

Window* JnWinObjPrp::pkCreate(JnQryObj* pQry)
{
    if (!pQry) return nullptr;
    // Only a real query object is checked for storage and looked up among the open windows. A
    // virtual one has no stored object to search by, so each call opens another window for it.
    if (!pQry->fIsVirtual()) {
        JnObj* pReal = pQry->pobjGetReal();
        if (!fStored(pReal)) return nullptr;
        JnWinMDIBase* pFrame = JnAppMainFrame();
        if (Window* pOpen = pFrame ? pFrame->poFindWindowByObj(pReal, kMenuObjectProperties) : nullptr) {
            if (QWidget* pTop = pOpen->Handle()) pTop->raise();
            pOpen->Show();
            return pOpen;
        }
    }
    // The object argument stays null even for a real query object, so Load finds the shown object
    // through the query object and not through m_pObject.
    return new JnWinObjPrp(nullptr, pQry);
}

// ---- loading and rows ----

void JnWinObjPrp::Load()
{
    m_fShowUsage = GetDefault(kImpactSection, kShowUsageKey, 0) != 0;
    // No client yet means the call comes from the constructor; menu setup, grid options, position
    // and showing are done that one time.
    const int fFirst = !m_pClient;
    // The shown object is found in the new store while the old one still lives: a query object
    // of another store may be gone by the time of a reload, the window's own is not.
    auto pClient = std::make_unique<RyQueryStoreClient>(1);
    JnQrySto* pStore = pClient->GetQueryStore();
    JnQryObj* pQry = nullptr;
    // With a real object the lookup starts from that object on each load. Otherwise the first load
    // starts from the caller's query object and later loads from m_pQry, which belongs to the
    // store that m_pClient still holds at this point.
    if (pStore)
        pQry = m_pObject ? pStore->pkQueryReal(m_pObject) : pStore->pkQueryQueryObject(fFirst ? m_pGivenQry : m_pQry);
    // The rows point at query triples of the old store, so they must be gone before the next line
    // releases the old client.
    m_pGrid->ReSet();
    m_pClient = std::move(pClient);
    m_pStore = pStore;
    m_pQry = pQry;
    if (fFirst) {
        // The check marks must be set before FillGrid below, because CollectTriples reads the View
        // settings from the menu and not from the stored defaults.
        InitViewMenu();
        m_pGrid->FitToParent();
        m_pGrid->Message(GM_MULTISELECT, 1, 0);
    }
    UpdateCaption();
    FillGrid();
    if (fFirst) {
        // The position is restored before Show, and only when the user has switched on saving it
        // for each editor.
        if (GetDefault(RyResText(kTxtOptionsSection), RyResText(kTxtSaveEachEditorKey), 0))
            RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), Section());
        Show();
    }
}

void JnWinObjPrp::InitViewMenu()
{
    Menu* pMenu = GetMenu();
    if (!pMenu) return;
    pMenu->DisableItem(kCmdPalette);
    // Without a stored setting continuations are shown and hidden properties are not.
    pMenu->CheckItem(kCmdShowContinuations, GetDefault(Section(), kShowContinuationsKey, 1) != 0);
    pMenu->CheckItem(kCmdShowHiddenProperties, GetDefault(Section(), kShowHiddenKey, 0) != 0);
}

void JnWinObjPrp::UpdateCaption()
{
    // Both texts are copied into strings with null turned into an empty text, so the "%s" fields
    // of the caption are never given a null pointer.
    const char* pszType = m_pQry && m_pQry->pkGetType() ? m_pQry->pkGetType()->pszGetName() : "";
    const std::string strType = pszType ? pszType : "";
    const char* pszName = m_pQry ? m_pQry->pszGetCompUniqueName(nullptr, 0, 0) : "";
    const std::string strName = pszName ? pszName : "";
    SetCaptionf("%s: %s - %s", strType.c_str(), strName.c_str(), RyResText(kTxtObjectPropertiesCaption));
}

// Works depth first: a triple A with a continuation B, which itself has C, comes out as A with
// flag 0, B with 1 and C with 2. The flag is the one place where the depth is kept until
// CollectRows copies it into the row.
void JnWinObjPrp::CollectTriples(JnContainer<JnQryTrp>& out, JnQryObj* pQry, int iDepth)
{
    // The output is emptied before the null test, so a caller gets an empty container and not its
    // old contents when there is no object.
    out.FlushElems();
    out.SetTestUnique(0);
    if (!pQry) return;
    Menu* pMenu = GetMenu();
    // Without a menu both settings count as off.
    const int fHidden = pMenu && pMenu->isChecked(kCmdShowHiddenProperties);
    const int fContinuations = pMenu && pMenu->isChecked(kCmdShowContinuations);
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, nullptr, fHidden, 0);
    SortContainer(triples, iJnSortQryTrpsByRank);
    for (JnQryTrp* pTriple : triples) {
        JnVerb* pVerb = pTriple->pkGetVerb();
        // Skipping a usage triple here also skips its continuations, since the recursion comes
        // further down.
        if (pVerb && pVerb->IsUsage() && !m_fShowUsage) continue;
        out.AddToTail(pTriple, static_cast<DWORD>(iDepth));
        if (!fContinuations) continue;
        JnContainer<JnQryTrp> continuations;
        // A query triple is itself a query object, so its own triples are collected by the same
        // method. They arrive in a separate, already sorted container with their depths set, and
        // are appended with those flags unchanged.
        CollectTriples(continuations, pTriple, iDepth + 1);
        JnIterator<JnQryTrp> it(continuations);
        while (it.Walk()) out.AddToTail(it.Data(), it.Flag());
    }
}

// Works in two passes: the first makes a row for each triple, the second fills in the texts. The
// second needs the complete list because the via column looks ahead to the next row.
std::vector<JnObjPrpRow> JnWinObjPrp::CollectRows()
{
    std::vector<JnObjPrpRow> rows;
    if (!m_pQry) return rows;
    m_pQry->fHasCircularity(1);
    JnContainer<JnQryTrp> triples;
    CollectTriples(triples, m_pQry, 0);
    JnIterator<JnQryTrp> it(triples);
    while (it.Walk()) {
        JnObjPrpRow row{it.Data(), static_cast<int>(it.Flag()), "", "", "", "", "", 0, 0};
        rows.push_back(row);
    }
    int fPrevious = 0;
    JnVerb* pPreviousVerb = nullptr;
    JnQryTrp* pPreviousVia = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        JnObjPrpRow& row = rows[i];
        JnQryTrp* pTriple = row.pTriple;
        // The verb is written only on the first row of a run with the same verb; the rows below
        // stay blank. fPrevious marks that a row has gone before, so that a first row whose verb
        // is null still starts a run.
        if (!fPrevious || pTriple->pkGetVerb() != pPreviousVerb) {
            // At depth 2 the verb name is preceded by "......", at depth 0 by nothing.
            for (int d = 0; d < row.iDepth; ++d) row.strVerb += "...";
            row.strVerb += VerbName(pTriple);
            pPreviousVerb = pTriple->pkGetVerb();
            fPrevious = 1;
        }
        row.strTarget = pszTargetText(pTriple);
        if (JnQryTrp* pFrom = pTriple->pkFrom()) row.strFrom = TripleText(pFrom);
        row.strReplacement = ReplacementText(pTriple);
        JnQryTrp* pVia = pTriple->pkVia();
        const int fNextWithoutVia = i + 1 < rows.size() && !rows[i + 1].pTriple->pkVia();
        // The via text stands on the first row of a run with the same via triple, and again on its
        // last row when a row without one follows. For the via triples A, A, A, none, the first
        // and third rows show A. When the list ends with the run, only the first does.
        if (pVia && (pVia != pPreviousVia || fNextWithoutVia)) row.strVia = TripleText(pVia);
        pPreviousVia = pVia;
        row.fReal = !pTriple->fIsVirtual();
        row.fVisible = !pTriple->fHidden();
    }
    return rows;
}

void JnWinObjPrp::FillGrid()
{
    m_pGrid->ReSet();
    for (const JnObjPrpRow& row : CollectRows()) {
        char szRow[kJnGridFieldArea + 1] = {};
        // Each text is cut and padded to a fixed width, which keeps the columns at fixed offsets:
        // 32 + 64 + 2 + 3 * 160 makes 578 bytes. The two marks for real and visible are bytes of
        // value 1 or 0, not digits. A 0 is a null byte in the middle of the record, so the length
        // has to come from n and not from strlen.
        const int n = std::snprintf(szRow, sizeof szRow, "%-31.31s\t%-63.63s\t%c%c%-159.159s\t%-159.159s\t%-159.159s\t",
                                    row.strVerb.c_str(), row.strTarget.c_str(), row.fReal ? 1 : 0, row.fVisible ? 1 : 0,
                                    row.strVia.c_str(), row.strFrom.c_str(), row.strReplacement.c_str());
        // The triple goes in as the row's user data, from which SelectedTriples gets it back; the
        // extra byte is the terminator.
        m_pGrid->AddBytes(row.pTriple, szRow, n + 1, 0);
    }
    m_pGrid->Update();
    m_pGrid->Show();
}

const char* JnWinObjPrp::pszSourceText(JnQryTrp* pTriple)
{
    JnQryObj* pSource = pTriple ? pTriple->pkGetSource() : nullptr;
    const char* psz = pSource ? pSource->pszGetCompUniqueName(nullptr, 0, 0) : nullptr;
    SharedText() = psz ? psz : "";
    return SharedText().c_str();
}

const char* JnWinObjPrp::pszTargetText(JnQryTrp* pTriple)
{
    JnQryObj* pTarget = pTriple ? pTriple->pkGetTarget() : nullptr;
    JnTriple* pBase = BaseTriple(pTriple);
    // Under an owning verb the target appears with its plain name, otherwise with its composite
    // unique name. The verb is taken from the base triple, as in VerbName.
    const int fOwning = pBase && pBase->pkGetVerb() && pBase->pkGetVerb()->Owning();
    const char* psz = !pTarget  ? nullptr
                      : fOwning ? pTarget->pszGetName()
                                : pTarget->pszGetCompUniqueName(nullptr, 0, 0);
    SharedText() = psz ? psz : "";
    return SharedText().c_str();
}

std::string JnWinObjPrp::TripleText(JnQryTrp* pTriple)
{
    // The source text is copied into str before pszTargetText reuses the shared buffer.
    std::string str = pszSourceText(pTriple);
    str += " " + VerbName(pTriple) + " ";
    return str + pszTargetText(pTriple);
}

std::string JnWinObjPrp::ReplacementText(JnQryTrp* pTriple)
{
    JnQryTrp* pReplacement = pTriple ? pTriple->pkReplacement() : nullptr;
    return pReplacement ? TripleText(pReplacement) : "";
}

std::vector<JnQryTrp*> JnWinObjPrp::SelectedTriples()
{
    std::vector<JnQryTrp*> triples;
    unsigned char record[kJnGridMaxRecord];
    // A record begins with a four-byte little-endian key, which the grid turns back into the
    // pointer given to AddBytes. The triples belong to the current store, so the result must not
    // be kept across a Load.
    for (int iRow : m_pGrid->SelectedRows())
        if (m_pGrid->GetRecord(record, iRow))
            if (void* p = m_pGrid->pkUserData(RyGetLE32(record))) triples.push_back(static_cast<JnQryTrp*>(p));
    return triples;
}

// ---- commands ----

void JnWinObjPrp::Refresh()
{
    // Reloading is skipped while the store is current and the usage setting is still the one the
    // rows were collected with. Changes of the two View settings are not noticed here; MenuCommand
    // handles those.
    if (!fJnIsStale(iJnStoreStamp(m_pClient.get())) &&
        (GetDefault(kImpactSection, kShowUsageKey, 0) != 0) == m_fShowUsage)
        return;
    Load();
}

void JnWinObjPrp::DoPopUp(Point point)
{
    Menu* pFirst = m_pPopUpMenu ? m_pPopUpMenu->GetSubMenu(0) : nullptr;
    if (!pFirst) return;
    QWidget* pGrid = m_pGrid->Handle();
    // The point arrives relative to the grid, while the pop-up is placed in screen coordinates.
    QPoint screen = pGrid ? pGrid->mapToGlobal(QPoint(point.x(), point.y())) : QPoint(point.x(), point.y());
    pFirst->TrackPopup(this, Point(screen.x(), screen.y()));
}

void JnWinObjPrp::DoubleClick()
{
    if (!fJnRefuseWhenStale(this, iJnStoreStamp(m_pClient.get()))) ShowPropertyDetails();
}

void JnWinObjPrp::ActivateBars(int fActive)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ActivateBar(kCmdBarObjectProperties, fActive);
}

void JnWinObjPrp::ReSize(ReSizeEvt&) { m_pGrid->FitToParent(); }

int JnWinObjPrp::fIsUnbuilt(int iTargetCommand) const
{
    auto* pFrame = dynamic_cast<JnWinMDI*>(JnAppMainFrame());
    // The set is keyed by Target Object commands, so a From Object command must be translated
    // before it is looked up. With another kind of main frame no command counts as unbuilt.
    return pFrame && pFrame->unbuiltCommands.count(iTargetCommand) != 0;
}

void JnWinObjPrp::MenuInit(MenuInitEvt& evt)
{
    JnWinListWin::MenuInit(evt);
    const int fStale = fJnIsStale(iJnStoreStamp(m_pClient.get()));
    SetMDIStatusText(fStale ? RyResText(kTxtObjPrpRefreshRequired) : "");
    Menu* pMenu = evt.GetMenu();
    if (!pMenu) return;
    // All object commands go off first, so that each early return below leaves them disabled.
    for (const ObjectCommand& c : kObjectCommands) {
        pMenu->DisableItem(c.iTarget);
        pMenu->DisableItem(c.iFrom);
    }
    // A stale window's rows may name what the model has given up.
    if (fStale || fObjectGone()) return;
    const std::vector<JnQryTrp*> selected = SelectedTriples();
    if (selected.empty()) return;
    // Inspect works on several rows at once. Its From Object twin needs at least one selected row
    // with a from triple that has a target.
    pMenu->EnableItem(kCmdInspect);
    for (JnQryTrp* p : selected)
        if (p->pkFrom() && p->pkFrom()->pkGetTarget()) pMenu->EnableItem(kCmdFromInspect);
    // The remaining commands act on one object and stay off for a multiple selection, as
    // RunObjectCommand would ignore it.
    if (selected.size() != 1) return;
    EnableObjectCommands(pMenu, selected.front()->pkGetTarget(), 1);
    if (JnQryTrp* pFrom = selected.front()->pkFrom()) EnableObjectCommands(pMenu, pFrom->pkGetTarget(), 0);
}

void JnWinObjPrp::EnableObjectCommands(Menu* pMenu, JnQryObj* pObj, int fTargets)
{
    if (!pMenu || !pObj) return;
    JnObj* pReal = pObj->pobjGetReal();
    JnObj* pBase = pObj->pobjGetBaseReal();
    // The object's own real object comes first, then the one it is based on, so a virtual object
    // can still offer its editor or details through a stored base.
    JnObj* pStored = fStored(pReal) ? pReal : fStored(pBase) ? pBase : nullptr;
    // Picks the id for the pop-up at hand and keeps an unbuilt command disabled whatever the
    // condition says.
    auto Enable = [&](int iTarget, int fEnable) {
        for (const ObjectCommand& c : kObjectCommands)
            if (c.iTarget == iTarget)
                pMenu->EnableItem(fTargets ? c.iTarget : c.iFrom, fEnable && !fIsUnbuilt(iTarget));
    };
    Enable(kCmdDetails, pStored && !pStored->fIsTriple() && !pStored->fHasQualifierAsName());
    Enable(kCmdNarrative, pReal && pReal->fHasNarrative());
    Enable(kCmdEditor, pStored && pStored->iCanEditDiagram());
    // These three need no real object: the first and last accept a query object, and the
    // dependencies command makes a real one when it runs.
    Enable(kCmdInheritancePath, 1);
    Enable(kCmdDependencies, 1);
    Enable(kCmdObjectPropertiesEditor, 1);
    Enable(kCmdObjectInformation, fStored(pReal));
    Enable(kCmdAddToList, fStored(pReal));
}

int JnWinObjPrp::fObjectGone()
{
    JnObj* pObj = pkGetObject();
    // A window without a real object is never reported as gone.
    return pObj && !pObj->fIsStored();
}

JnQryObj* JnWinObjPrp::pkCommandObject(JnQryTrp* pRow, int fTargets)
{
    if (!pRow) return nullptr;
    if (fTargets) return pRow->pkGetTarget();
    return pRow->pkFrom() ? pRow->pkFrom()->pkGetTarget() : nullptr;
}

// Commands of other windows go to the base class untouched. For its own commands the window first
// checks that its object still exists, then that its rows are current, and only then acts.
void JnWinObjPrp::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    int fTargets = 1;
    const int iObjectCommand = iTargetCommand(iId, fTargets);
    const int fView = iId == kCmdRefresh || iId == kCmdShowContinuations || iId == kCmdShowHiddenProperties;
    if (!fView && iId != kCmdShowPropertyDetails && !iObjectCommand) {
        JnWinListWin::MenuCommand(evt);
        return;
    }
    if (fObjectGone()) {
        // This holds for the View commands too: even Refresh closes a window whose object is gone.
        // Nothing of the window is used after the call.
        Close(evt);
        return;
    }
    // The View commands pass although the window is stale, because they are what brings it up to
    // date.
    if (!fView && fJnRefuseWhenStale(this, iJnStoreStamp(m_pClient.get()))) return;
    switch (iId) {
    case kCmdRefresh: Refresh(); break;
    case kCmdShowContinuations:
    case kCmdShowHiddenProperties: {
        Menu* pMenu = GetMenu();
        // The mark still shows the state before the click. If it is checked, 0 is stored and the
        // mark removed; both must happen before the rows are rebuilt, as CollectTriples reads the
        // mark.
        const int fChecked = pMenu && pMenu->isChecked(iId);
        SetDefault(Section(), iId == kCmdShowContinuations ? kShowContinuationsKey : kShowHiddenKey, !fChecked);
        if (pMenu) pMenu->CheckItem(iId, !fChecked);
        // With a current store Refresh would return without doing anything, so the rows are
        // rebuilt directly from the same store.
        if (fJnIsStale(iJnStoreStamp(m_pClient.get())))
            Refresh();
        else
            FillGrid();
        break;
    }
    case kCmdShowPropertyDetails: ShowPropertyDetails(); break;
    case kCmdInspect:
    case kCmdFromInspect: InspectSelected(iId == kCmdInspect); break;
    default:
        if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
        RunObjectCommand(iId);
        break;
    }
    SetMDIStatusText("");
}

void JnWinObjPrp::RunObjectCommand(int iId)
{
    const std::vector<JnQryTrp*> selected = SelectedTriples();
    // Acts only on exactly one selected row.
    if (selected.size() != 1) return;
    int fTargets = 1;
    const int iCommand = iTargetCommand(iId, fTargets);
    JnQryObj* pObj = pkCommandObject(selected.front(), fTargets);
    if (!pObj) return;
    JnObj* pReal = pObj->pobjGetReal();
    // Both helpers may create a real object for a virtual one, so they are called only inside the
    // cases that need it. MadeReal accepts an existing real object that is not stored;
    // StoredOrMade does not and gives null if the made one is not stored either.
    auto MadeReal = [&]() { return pReal ? pReal : pObj->pobjMakeReal(this); };
    auto StoredOrMade = [&]() -> JnObj* {
        if (fStored(pReal)) return pReal;
        JnObj* pMade = pObj->pobjMakeReal(this);
        return fStored(pMade) ? pMade : nullptr;
    };
    // Null when the application supplies no such callbacks; the cases that use it test for that.
    auto* pCallbacks = dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks());
    switch (iCommand) {
    case kCmdEditor:
        if (JnObj* p = MadeReal(); p && p->iCanEditDiagram()) p->EditDiagram();
        break;
    case kCmdDetails:
        // A nonzero result of the details dialog leads to Refresh, which reloads only if the store
        // has become stale.
        if (JnObj* p = MadeReal(); p && !p->fIsTriple() && pCallbacks && pCallbacks->fShowObjectDetails(p, this))
            Refresh();
        break;
    case kCmdObjectInformation:
        if (pReal) ShowObjectInfo(pReal, this);
        break;
    case kCmdAddToList:
    case kCmdDependencies:
        if (JnObj* p = StoredOrMade(); p && pCallbacks) {
            JnContainer<JnObj> list;
            list.AddToTail(p);
            if (iCommand == kCmdAddToList)
                pCallbacks->AddObjectsToList(this, &list);
            else
                pCallbacks->pkCreateDependencyBrowser(&list);
        }
        break;
    case kCmdInheritancePath:
        if (!pCallbacks) break;
        if (pReal)
            pCallbacks->pkCreateWinInheritancePath(pReal);
        else
            pCallbacks->pkCreateWinInheritancePath(pObj);
        break;
    case kCmdObjectPropertiesEditor:
        // The overload for a real object reuses a window already open for it. The one for a query
        // object passes a pointer into this window's store, which the new window looks up in its
        // own store while being constructed.
        if (pReal)
            pkCreate(pReal);
        else
            pkCreate(pObj);
        break;
    case kCmdNarrative:
        if (pReal && !pReal->fIsTriple()) pReal->EditNarrative();
        break;
    default: break;
    }
}

void JnWinObjPrp::InspectSelected(int fTargets)
{
    if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->ShowProgressf("%s", "");
    JnContainer<JnObj> objects;
    for (JnQryTrp* p : SelectedTriples()) {
        JnQryObj* pObj = pkCommandObject(p, fTargets);
        JnObj* pReal = pObj ? pObj->pobjGetReal() : nullptr;
        // Rows without a stored object are left out without a message; if none remains, the
        // inspector is not touched.
        if (fStored(pReal)) objects.AddToTail(pReal);
    }
    if (!objects.iGetLength()) return;
    JnWinMDIBase* pFrame = JnAppMainFrame();
    if (JnTripleEditor* pEditor = pFrame ? pFrame->pkFindInspector(this) : nullptr) pEditor->ShowObjects(objects);
}
