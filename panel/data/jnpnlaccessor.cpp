// The data accessor of a panel, report or page object.
#include "panel/data/jnpnlaccessor.h"

#include "panel/data/jnpanel.h"
#include "panel/main/jnembedobjstr.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jnregion.h"
#include "repository/property/jnlargeprop.h"
#include "repository/panel/rypanelelement.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/rycallbacks.h"

#include "resources/ids/panellayout.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

// The accessor goes with its object, while the model's objects go: the uses of base panels
// are not given back then.
JnPnlLargePropertyDataAccessor::~JnPnlLargePropertyDataAccessor()
{
    delete m_pPanel;
    m_pPanel = nullptr;
}

// Empties the accessor and gives back the uses that the panel holds on its base panels. Pointer
// and count are cleared before ReleaseBasePanels() runs, so any call that comes back to this
// accessor meanwhile finds no panel and cannot delete it twice.
void JnPnlLargePropertyDataAccessor::Delete()
{
    JnPanel* pPanel = m_pPanel;
    m_pPanel = nullptr;
    m_wUsage = 0;
    if (pPanel) pPanel->ReleaseBasePanels();
    delete pPanel;
}

namespace {
// A progress text and the object's name in the main frame's status bar; null clears both.
void ShowProgress(int iTextId, JnObj* pObj)
{
    // The text goes through "%s" so that a percent sign in a resource string is not read as a
    // format.
    Progressf("%s", iTextId ? pszJnGetResStr(iTextId) : "");
    char szName[JnObj::kNameBufLen] = "";
    if (pObj) pObj->pszGetFullName(szName, sizeof szName);
    if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks()) pCallbacks->SetMDIChildStatusText(szName);
}

// Null covers a null object, an absent layout and a layout of length 0, so callers test a single
// pointer.
JnLargeProperty* pkLayoutOf(JnObj* pObj)
{
    JnLargeProperty* pLayout = pObj ? pObj->pkGetPanelLargeProperty(LP_PANEL) : nullptr;
    return pLayout && pLayout->iGetLength() > 0 ? pLayout : nullptr;
}
} // namespace

// Hands out one shared panel and counts its users; each non-null result must be matched by a
// DeleteDataInstance(). For example, two callers bring m_wUsage to 2, the first release leaves 1,
// and the second deletes the panel. fLoad matters just when the panel is newly built: a panel
// already in use is returned without another load.
void* JnPnlLargePropertyDataAccessor::pkCreateDataInstance(int fLoad, int eMethod)
{
    const bool fDesign = eMethod == PLM_DESIGN;
    if (fDesign) ShowProgress(kTxtPnlLoading, m_pOwner);
    if (m_pPanel && m_wUsage != 0) {
        ++m_wUsage;
        m_pPanel->SetModeFromObject();
        // A panel first built for another method may not have been prepared. It gets the same
        // steps here, in the same order, as a PLM_DESIGN load in LoadWithBases().
        if (fDesign && !m_pPanel->fIsPrepared()) {
            m_pPanel->PrepareAfterLoad();
            m_pPanel->fSetTemporaryPropertyValue(kPropLeftLabelWidth, -1);
            m_pPanel->Layout(0, 0);
        } else if (eMethod == PLM_ELEMENTS) {
            if (!m_pPanel->fIsPrepared()) m_pPanel->ResolveElementBases();
            return m_pPanel;
        }
    } else {
        Delete();
        m_pPanel = new (std::nothrow) JnPanel(m_pOwner);
        // The count is raised after this test, so a failed allocation leaves nothing for the
        // caller to release.
        if (!m_pPanel) return nullptr;
        m_wUsage = 1;
        // The load result is not passed on. The panel is returned and counted even when loading
        // fails, so callers that care must look at iGetStatus(), as LoadBasePanels() does.
        if (fLoad) m_pPanel->LoadWithBases(static_cast<PanelLoadMethod>(eMethod));
        if (eMethod == PLM_ELEMENTS) {
            if (!m_pPanel->fIsPrepared()) m_pPanel->ResolveElementBases();
            return m_pPanel;
        }
    }
    if (fDesign) {
        Progressf("%s", pszJnGetResStr(kTxtPnlWorking));
        char szNone[1] = "";
        if (RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks()) pCallbacks->SetMDIChildStatusText(szNone);
    }
    return m_pPanel;
}

void JnPnlLargePropertyDataAccessor::DeleteDataInstance(int fForce)
{
    if (!m_pPanel || m_wUsage == 0) return;
    // With fForce the count is not consulted: the panel goes even if others still hold its
    // pointer. The test above keeps an unmatched release from taking the count below zero.
    if (fForce || --m_wUsage == 0) Delete();
}

void JnPnlLargePropertyDataAccessor::FlushUnusedDataInstance()
{
    if (m_wUsage == 0) Delete();
}

int JnPnlLargePropertyDataAccessor::fNeedsUpgrade()
{
    JnLargeProperty* pLayout = m_pOwner ? m_pOwner->pkGetPanelLargeProperty(static_cast<PropType>(6)) : nullptr;
    if (!pLayout || pLayout->iGetLength() <= 0) return 0;
    // Passing 0 for fLoad avoids reading the elements and base panels just to learn the version.
    // Version 4 gives 1, version 5 gives 0.
    auto* pPanel = static_cast<JnPanel*>(pkCreateDataInstance(0, PLM_DESIGN));
    if (!pPanel) return 0;
    const int iVersion = pPanel->iGetFormatVersion();
    DeleteDataInstance(0);
    return iVersion < 5;
}

// Works in two stages. First the model's own panels are brought to format 5 if they are older;
// then the bases of this object are upgraded, and the object itself last. A failure skips whatever
// remains.
int JnPnlLargePropertyDataAccessor::fUpgrade()
{
    RyRepositoryDllCallbacks* pCallbacks = pkRepoCallbacks();
    auto* pOwner = dynamic_cast<JnPnlObj*>(m_pOwner);
    if (!pOwner || !pCallbacks) return 0;
    char szName[JnObj::kNameBufLen];
    if (pOwner->fIsFromLibrary()) {
        pCallbacks->ErrorLog(kMsgPnlLibraryUpgrade, pOwner->pszGetFullName(szName, sizeof szName));
        return 1;
    }
    // The model's own panels with data, in the model's order; the first tells the format.
    std::vector<JnPnlObj*> panels;
    if (pk_TYPE_Panel)
        for (JnObj* p : pk_TYPE_Panel->Objects().Elements())
            if (auto* pPanel = dynamic_cast<JnPnlObj*>(p);
                pPanel && pPanel->fIsStored() && !pPanel->fIsFromLibrary() && pkLayoutOf(pPanel))
                panels.push_back(pPanel);
    int fDone = 1;
    if (!panels.empty()) {
        JnPanel* pFirst = panels.front()->pkCreateDataInstance(0, PLM_DESIGN);
        // If no panel can be created, 6 stands in as the version, which skips the first stage.
        const int iVersion = pFirst ? pFirst->iGetFormatVersion() : 6;
        if (pFirst) panels.front()->DeleteDataInstance(0);
        if (iVersion < 5)
            for (JnPnlObj* pPanel : panels) {
                ShowProgress(kTxtPnlUpgradePrep, pPanel);
                // The first failure ends the loop; panels handled before it stay upgraded.
                if (!pPanel->fUpgradeLargeProperty(5)) {
                    fDone = 0;
                    break;
                }
            }
    }
    if (fDone) {
        JnContainer<JnObj> bases;
        RyQueryStoreClient queries;
        fDone = pOwner->fGetBaseObjects(queries.GetQueryStore(), bases);
        ShowProgress(kTxtPnlUpgrading, pOwner);
        // The copy allows a walk from the last base to the first, the direction LoadBasePanels()
        // also takes.
        const std::vector<JnObj*> order(bases.begin(), bases.end());
        for (auto it = order.rbegin(); fDone && it != order.rend(); ++it) {
            auto* pBase = dynamic_cast<JnPnlObj*>(*it);
            if (!pBase || !pkLayoutOf(pBase)) continue;
            if (!pBase->fIsFromLibrary()) {
                fDone = pBase->fUpgradeLargeProperty(-1);
                continue;
            }
            JnPanel* pPanel = pBase->pkCreateDataInstance(0, PLM_DESIGN);
            // A library base is not upgraded from here, so an old one stops the work. The
            // condition matches the one that gives status 3 on loading: a panel at version 5 is
            // refused, a report at 5 passes. It is evaluated before the release below, which may
            // delete pPanel.
            const bool fOld = pPanel && pPanel->eGetDeviceType() != DT_REPORT && pPanel->iGetFormatVersion() < 6;
            if (pPanel) pBase->DeleteDataInstance(0);
            if (fOld) {
                pCallbacks->ErrorLog(kMsgPnlLibraryUpgrade, pBase->pszGetFullName(szName, sizeof szName));
                fDone = 0;
            }
        }
        if (fDone) fDone = pOwner->fUpgradeLargeProperty(-1);
    }
    // Both stages end here, failed or not, so no progress text is left standing.
    ShowProgress(0, nullptr);
    return fDone;
}

int JnPnlLargePropertyDataAccessor::fUpgradeLargeProperty(int iArg)
{
    auto* pPanel = static_cast<JnPanel*>(pkCreateDataInstance(0, PLM_DESIGN));
    if (!pPanel) return 1;
    const int fDone = pPanel->fUpgrade(iArg);
    // The object is marked as modified only after a successful upgrade.
    if (fDone && m_pOwner) m_pOwner->SetModified();
    DeleteDataInstance(0);
    return fDone;
}

// ---- Loading a panel with its base panels

void JnPanel::ReleaseBasePanels()
{
    // These pointers are cleared first because the releases below may delete the panels they refer
    // to.
    m_bases.clear();
    std::vector<JnObj*> held;
    // Swapping empties the member before the first release, so a nested call cannot give back the
    // same use twice. Each entry stands for one pkCreateDataInstance() made in LoadBasePanels().
    held.swap(m_heldBases);
    for (JnObj* pObj : held)
        if (auto* pBase = dynamic_cast<JnPnlObj*>(pObj)) pBase->DeleteDataInstance(0);
}

int JnPanel::LoadBasePanels()
{
    // Uses from an earlier load are returned first; otherwise a second load would count them
    // twice.
    ReleaseBasePanels();
    auto* pObj = dynamic_cast<JnPnlObj*>(m_pPnlObj);
    if (!pObj) return 0;
    JnContainer<JnObj> objects;
    RyQueryStoreClient queries;
    if (!pObj->fGetBaseObjects(queries.GetQueryStore(), objects)) return 0;
    const std::vector<JnObj*> bases(objects.begin(), objects.end());
    const int nBases = static_cast<int>(bases.size());
    // Despite its name, m_fHasBaseObjects holds a count. With 3 recorded and 2 found, a base has
    // gone and the load fails; with 3 recorded and 4 found, the load goes on and 4 is recorded.
    if (m_fHasBaseObjects > 0 && nBases < m_fHasBaseObjects) {
        pkRepoCallbacks()->ErrorLog(kMsgPnlBaseDeleted);
        return 0;
    }
    m_fHasBaseObjects = nBases;
    const PropType eLayout = static_cast<PropType>(m_pDevice ? m_pDevice->eGetLargePropType() : 6);
    for (int i = nBases - 1; i >= 0; --i) {
        auto* pBase = dynamic_cast<JnPnlObj*>(bases[static_cast<size_t>(i)]);
        if (!pBase) continue;
        JnLargeProperty* pLayout = pBase->pkGetPanelLargeProperty(eLayout);
        const bool fHasData = pLayout && pLayout->iGetLength() > 0;
        // Bases without a layout are passed over, except the last in the list, which is visited
        // first. With three bases, index 2 is tried in any case, indexes 1 and 0 only if they have
        // data.
        if (!fHasData && i != nBases - 1) continue;
        JnPanel* pPanel = pBase->pkCreateDataInstance(1, PLM_BASE);
        if (!pPanel) continue;
        AddBasePanel(pPanel);
        // The object is kept, not just its panel, because the use has to be given back through the
        // object.
        m_heldBases.push_back(pBase);
        // A base with a non-zero status is kept and will be released normally, but no further
        // bases are loaded. The method still returns 1.
        if (pPanel->iGetStatus() != 0) break;
    }
    return 1;
}

int JnPanel::MergeBasePanels()
{
    // The flag makes repeated calls harmless: without it the base elements would be added again.
    if (m_bases.empty() || m_fBasesMerged) return 1;
    m_fBasesMerged = 1;
    // Merging runs with no filter set and does not put the old one back. ResolveElementBases()
    // restores it for its callers, and LoadForUpgrade() sets its own afterwards.
    SetCurrentFilter(nullptr);
    for (JnPanel* pBase : m_bases) pBase->fAddToDerivedElement(this);
    return 1;
}

void JnPanel::ResolveElementBases()
{
    JnPnlFilter* pFilter = pkGetCurrentFilter();
    MergeBasePanels();
    LoadElementBases();
    SetCurrentFilter(pFilter);
}

int JnPanel::LoadForUpgrade()
{
    ResetHeader();
    if (!LoadBasePanels()) return 0;
    // The flag covers just the read and is cleared before the result is examined, so the early
    // return cannot leave it set.
    m_fReadForUpgrade = 1;
    const int iRead = fLoadFromLargeProperty();
    m_fReadForUpgrade = 0;
    if (iRead == 2) {
        SetStatus(2);
        return 0;
    }
    // An old format is noted but does not stop this load, which goes on and returns 1;
    // LoadWithBases() returns 0 for the same status.
    if (iRead == 0 && eGetDeviceType() != DT_REPORT && m_iFormatVersion < 6) SetStatus(3);
    MergeBasePanels();
    if (iRead == 1 && m_bases.empty()) LoadFromTable();
    RegisterDefaultElements();
    LoadElementBases();
    SortElements();
    if (auto* pObj = dynamic_cast<JnPnlObj*>(m_pPnlObj)) pObj->LoadPropStore();
    fSetCurrentFilter(0);
    m_fLoaded = 1;
    return 1;
}

namespace {
// The variable a region element shows (property 67).
JnObj* pobjRegionVariable(JnPnlElem* pRegion)
{
    std::unique_ptr<JnStoreValue> p = pRegion->ReadValue(kPropVariable);
    // A missing value and a value of another type both end as null here.
    auto* pValue = dynamic_cast<JnSvJnObj*>(p.get());
    return pValue ? pValue->pobjGetObj() : nullptr;
}
} // namespace

// Brings the elements in line with the object's regions: regions whose variable already has an
// element are struck off, and the rest are added as new elements.
void JnPanel::TakeObjectRegions()
{
    auto* pObj = dynamic_cast<JnPnlObj*>(m_pPnlObj);
    if (!pObj) return;
    InitChangeNumber();
    pObj->FlushPropStore();
    pObj->LoadLocalPropStore();
    JnContainer<JnRegion> regions;
    pObj->GetCtRegion(regions);
    std::vector<JnRegion*> left(regions.begin(), regions.end());
    JnContainer<JnPnlElem> elements;
    GetCtElementByType(elements, 3, 0, this);
    for (JnPnlElem* pElem : elements) {
        if (left.empty()) break;
        JnObj* pVariable = pobjRegionVariable(pElem);
        if (!pVariable) continue;
        auto it =
            std::find_if(left.begin(), left.end(), [&](JnRegion* p) { return p && p->pobjGetVariable() == pVariable; });
        // One element strikes off one region. With regions for A, A and B and a single element for
        // A, one A and B are left to be added.
        if (it != left.end()) left.erase(it);
    }
    const bool fLocked = !m_pPnlObj->fCanEdit(0, 1);
    for (JnRegion* pRegion : left) {
        if (!pRegion) continue;
        JnPEChgeCommand command;
        command.iKind = 16;
        command.pVariable = pRegion->pobjGetVariable();
        JnContainer<JnPnlElem> added;
        fAddObj(&command, command.pVariable, added);
        if (fLocked)
            for (JnPnlElem* p : added) p->SetEdit(0);
    }
    // The list is fetched again so that elements added above also get the message.
    elements.FlushElems();
    GetCtElementByType(elements, 3, 0, this);
    for (JnPnlElem* pElem : elements) pElem->fMessage(8, nullptr, 0, nullptr);
}

int JnPanel::LoadWithBases(PanelLoadMethod eMethod)
{
    SetFlag(kFlagLoading);
    ClearUndoList();
    // Bases come before the panel's own data, since the table fallback below depends on whether
    // there are any. Each early return from here on must clear kFlagLoading.
    if (!LoadBasePanels()) {
        ClearFlag(kFlagLoading);
        return 0;
    }
    const int iRead = fLoadFromLargeProperty();
    if (iRead == 2) {
        SetStatus(2);
        ClearFlag(kFlagLoading);
        return 0;
    }
    if (iRead == 0 && eGetDeviceType() != DT_REPORT && m_iFormatVersion < 6) SetStatus(3);
    // The table is used only when the read gave 1 and no base panel was loaded.
    if (m_bases.empty() && iRead == 1) {
        LoadFromTable();
        RyString strRef;
        GetObjEmbeddedRef(m_pPnlObj, strRef);
        if (!strRef.IsEmpty()) fSetPropertyValue(kPropText, strRef.c_str());
    }
    if (eMethod == PLM_DESIGN) {
        PrepareAfterLoad();
    } else {
        if (eMethod == PLM_ELEMENTS) ResolveElementBases();
        fSetPropertyFromModel(this, kPropTopic, m_pPnlObj,
                              eGetDeviceType() == DT_PANEL ? pk_VERB_PnlTopicTpc : pk_VERB_PgeTopicTpc);
        TakeObjectRegions();
    }
    ClearFlag(kFlagLoading);
    // Layout waits until the loading flag is cleared.
    if (eMethod == PLM_DESIGN) {
        fSetTemporaryPropertyValue(kPropLeftLabelWidth, -1);
        Layout(0, 0);
    }
    m_fLoaded = 1;
    // Status 3 lets the load run to its end and sets m_fLoaded, yet the result is 0.
    return iGetStatus() != 2 && iGetStatus() != 3;
}

// ---- Events for the action diagram library

namespace {
constexpr const char* kSource = "Src\\Data\\Getevts";
} // namespace

// Appends to out without clearing it; an object that is not a panel object adds nothing.
void RYGetPanelEvents(JnObj* pPanelObj, std::vector<RyPanelElement>& out)
{
    RY_ASSERT(pPanelObj, return);
    auto* pObj = dynamic_cast<JnPnlObj*>(pPanelObj);
    if (!pObj) return;
    JnPanel* pPanel = pObj->pkCreateDataInstance(1, PLM_ELEMENTS);
    if (!pPanel) return;
    // The panel may be shared with other users, so their filter is saved, lifted while the events
    // are collected, and put back.
    JnPnlFilter* pFilter = pPanel->pkGetCurrentFilter();
    pPanel->fSetCurrentFilter(0);
    JnContainer<JnPnlElem> events;
    pPanel->GetEvents(events);
    pPanel->SetCurrentFilter(pFilter);
    for (JnPnlElem* pEvent : events) {
        const JnQualId& id = pEvent->rkGetId();
        if (id.lGetOffset() == 0) continue;
        // The owner comes from the event's own id, not from pPanelObj, as merged elements can stem
        // from a base. Panels are searched before pages; if neither knows the surrogate, the key
        // gets a null owner.
        JnObj* pOwner = pk_TYPE_Panel ? pk_TYPE_Panel->FindStoredObject(id.lGetSurrogate()) : nullptr;
        if (!pOwner && pk_TYPE_Page) pOwner = pk_TYPE_Page->FindStoredObject(id.lGetSurrogate());
        const JnEmbedObjStr text(pEvent->ReadText(kPropText).c_str());
        RyPanelElementKey key;
        key.Init(RY_PNLELEM_EVENT, pOwner, id.lGetOffset(), text.GetDisplay().c_str());
        RyPanelElement element;
        element.Init(key);
        out.push_back(element);
    }
    // Released after the loop, because the events are read from this panel and this may be its
    // last use.
    pObj->DeleteDataInstance(0);
}
