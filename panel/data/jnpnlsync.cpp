// A panel in step with the model: preparation after loading, the region elements matched to
// the panel object's region variables, the regions of an old layout carried over, objects
// added to the panel, and the resynchronisation after the model changed elsewhere.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"

#include "panel/main/jnembedobjstr.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"

#include "platform/ryutil/jncontainer.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jnregion.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"

#include "tables/rypnpids.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {
JnVerb* pkRegionVerb(DevType eDev)
{
    switch (eDev) {
    case DT_REPORT: return pk_VERB_RptRegionVar;
    case DT_PAGE: return pk_VERB_PgeRegionVar;
    default: return pk_VERB_PnlRegionVar;
    }
}

// The variable a region element shows (property 67).
JnObj* pobjVariableOf(JnPnlElem* pRegion)
{
    std::unique_ptr<JnStoreValue> p = pRegion->ReadValue(kPropVariable);
    auto* pValue = dynamic_cast<JnSvJnObj*>(p.get());
    return pValue ? pValue->pobjGetObj() : nullptr;
}

// The model object a region element stands for: its variable, else (an old layout's region)
// its object.
JnObj* pobjShownOf(JnPnlElem* pRegion)
{
    JnObj* pVariable = pobjVariableOf(pRegion);
    return pVariable ? pVariable : pRegion->pobjGetObj();
}

int fHasRegionTriple(JnObj* pPnlObj, DevType eDev, JnObj* pVariable)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl && pPnlObj && pVariable && pMdl->fHasTriple(pPnlObj, pkRegionVerb(eDev), pVariable) != nullptr;
}

// The panel's object holds a layout of its own (large property of the device's layout kind).
int fHasRealLayout(JnPanel* pPanel)
{
    JnObj* pObj = pPanel ? pPanel->pobjGetPnlObj() : nullptr;
    JnPnlDevice* pDevice = pPanel ? pPanel->pkGetDevice() : nullptr;
    return pObj && pDevice && pObj->fHasRealLP(static_cast<PropType>(pDevice->eGetLargePropType()));
}

// The text a control event is known by.
std::string EventName(JnPnlElem* pEvent) { return pEvent->ReadText(kPropText); }

JnPnlElem* pkChildEventNamed(JnPnlElem* pElem, const std::string& strName)
{
    for (JnPnlElem* p : pElem->rkGetChildren())
        if (p->eGetType() == 16 && EventName(p) == strName) return p;
    return nullptr;
}

// The control events of the old element's type that the old element maps to an event and
// the new one lacks are made in the new one, pointing at the same event.
void CompleteControlEvents(JnPnlElem* pNew, JnPnlElem* pOld)
{
    JnCtrlTypeInfo* pInfo = pOld->pkGetElementInfo();
    JnPanel* pPanel = pNew->pkGetPanel();
    if (!pInfo || !pPanel) return;
    for (const auto& pEventType : pInfo->rkGetControlEvents()) {
        const std::string strName = pEventType->pszGetName();
        JnPnlElem* pOldEvent = pkChildEventNamed(pOld, strName);
        JnPnlElem* pTarget = pOldEvent ? pOldEvent->pkGetIdProperty(kPropEvent) : nullptr;
        if (!pTarget || pkChildEventNamed(pNew, strName)) continue;
        JnPnlElem* pEvent = pPanel->pkCreateElement(16);
        if (!pEvent) continue;
        pEvent->LoadFromTable(pEventType.get());
        pNew->fAddPanelElement(pEvent);
        pEvent->fUISetPropertyValue(kPropText, strName.c_str(), 0);
        pEvent->SetIdProperty(kPropEvent, pTarget);
    }
}

// The properties an element of an old layout hands on to its new counterpart: all but the
// type text, the object, the label verb, the scope, the order, the creation stamp, the child
// types and the region variable.
bool fMergedProperty(int iPropId)
{
    static constexpr int kKept[] = {2, 4, 33, 37, 40, 41, 44, 67};
    return std::find(std::begin(kKept), std::end(kKept), iPropId) == std::end(kKept);
}

void MergeOldElement(JnPnlElem* pNew, JnPnlElem* pOld, std::unordered_set<JnPnlElem*>& visited)
{
    if (!pNew || !pOld || !visited.insert(pNew).second) return;
    if (JnCtrlTypeInfo* pInfo = pOld->pkGetElementInfo())
        for (const auto& pDef : pInfo->rkGetPropertyDefs()) {
            const int iPropId = pDef->iGetId();
            if (!fMergedProperty(iPropId)) continue;
            int f = 0;
            const std::string strText = pOld->ReadText(iPropId, &f);
            if (f & PF_OWN) pNew->fSetPropertyValue(iPropId, strText.c_str());
        }
    JnPanel* pPanel = pNew->pkGetPanel();
    const std::vector<JnPnlElem*> children(pOld->rkGetChildren().begin(), pOld->rkGetChildren().end());
    for (JnPnlElem* pChild : children) {
        JnPnlElem* pMatch = pNew->pkFindChild(pChild);
        const PElemType t = pChild->eGetType();
        if (!pMatch && (t == 5 || t == 20 || t == 40 || t == 41) && pPanel) {
            pMatch = pPanel->pkCreateElement(t);
            if (pMatch) {
                pMatch->LoadFromTable();
                pNew->fAddPanelElement(pMatch);
            }
        }
        if (!pMatch) continue;
        if (pMatch->eGetType() == 23 && !pChild->pkGetElementByType(39, pChild))
            if (JnPnlElem* pLabel = pMatch->pkGetElementByType(39, pMatch))
                if (pLabel->pkGetParent() == pMatch) pLabel->fSetPropertyValue(kPropPresent, static_cast<LONG>(0));
        CompleteControlEvents(pMatch, pChild);
        MergeOldElement(pMatch, pChild, visited);
    }
}
} // namespace

void JnPanel::PrepareAfterLoad()
{
    JnPnlFilter* pFilter = pkGetCurrentFilter();
    if (!fIsBase() && !pFilter)
        MergeBasePanels();
    else if (!fIsBase()) {
        SetCurrentFilter(nullptr);
        MergeBasePanels();
        SetCurrentFilter(pFilter);
    }
    RegisterDefaultElements();
    LoadElementBases();
    iRemoveInvalidDerivedChildren();
    SortElements();
    fSetCurrentFilter(1);
    auto* pObj = dynamic_cast<JnPnlObj*>(m_pPnlObj);
    if (pObj) pObj->LoadPropStore();
    SyncRegions();
    if (m_pPnlObj)
        fSetPropertyFromModel(this, kPropTopic, m_pPnlObj,
                              eGetDeviceType() == DT_PANEL ? pk_VERB_PnlTopicTpc : pk_VERB_PgeTopicTpc);
    m_fPrepared = 1;
}

int JnPanel::SyncRegions()
{
    auto* pObj = dynamic_cast<JnPnlObj*>(m_pPnlObj);
    if (!pObj) return 1;
    const DevType eDev = eGetDeviceType();
    JnContainer<JnRegion> model;
    pObj->GetCtRegion(model);
    std::vector<JnObj*> variables;
    for (JnRegion* p : model)
        if (p && p->pobjGetVariable()) variables.push_back(p->pobjGetVariable());

    JnPnlFilter* pPrevious = pkGetCurrentFilter();
    fSetCurrentFilter(0);
    JnContainer<JnPnlElem> found;
    GetCtElementByType(found, 3, 0, this);
    std::vector<JnPnlElem*> regions;
    for (JnPnlElem* p : found)
        if (p->pkGetParent() == this) regions.push_back(p);
    // By owning panel: this panel's own first, then each base panel's in the base order.
    auto rank = [&](JnPnlElem* p) {
        if (p->surGetSurrogate() == surGetSurrogate()) return 0;
        for (size_t i = 0; i < m_bases.size(); ++i)
            if (m_bases[i]->surGetSurrogate() == p->surGetSurrogate()) return static_cast<int>(i) + 1;
        return static_cast<int>(m_bases.size()) + 1;
    };
    std::stable_sort(regions.begin(), regions.end(), [&](JnPnlElem* a, JnPnlElem* b) { return rank(a) < rank(b); });

    std::vector<JnPnlElem*> kept;
    m_pending.clear();
    for (JnPnlElem* pRegion : regions) {
        JnObj* pVariable = pobjVariableOf(pRegion);
        // A region that shows no variable is the layout's own: the model does not decide it.
        if (!pVariable) continue;
        if (fHasRegionTriple(pObj, eDev, pVariable)) {
            kept.push_back(pRegion);
            continue;
        }
        if (pRegion->rkGetAllBases().iGetLength() == 0) {
            m_pending.push_back(pRegion);
            continue;
        }
        bool fKeep = true;
        for (JnPanel* pBase : m_bases) {
            if (pBase->surGetSurrogate() != pRegion->surGetSurrogate()) continue;
            fKeep = pVariable && fHasRegionTriple(pBase->pobjGetPnlObj(), eDev, pVariable) && fHasRealLayout(pBase);
            break;
        }
        (fKeep ? kept : m_pending).push_back(pRegion);
    }

    // The model's regions this panel shows: its own, or inherited from a base with a layout.
    std::vector<JnObj*> wanted;
    for (JnObj* pVariable : variables) {
        if (fHasRegionTriple(pObj, eDev, pVariable)) {
            wanted.push_back(pVariable);
            continue;
        }
        JnPanel* pLast = nullptr;
        for (JnPanel* pBase : m_bases)
            if (fHasRegionTriple(pBase->pobjGetPnlObj(), eDev, pVariable)) pLast = pBase;
        if (pLast && fHasRealLayout(pLast)) wanted.push_back(pVariable);
    }

    for (auto it = kept.begin(); it != kept.end() && !wanted.empty();) {
        JnObj* pVariable = pobjVariableOf(*it);
        auto at = std::find(wanted.begin(), wanted.end(), pVariable);
        if (pVariable && at != wanted.end()) {
            wanted.erase(at);
            it = kept.erase(it);
        } else
            ++it;
    }
    // A second region of a variable.
    for (JnPnlElem* pRegion : kept) fDelete(pRegion, !pRegion->fHasLocalProperties());

    int fResult = 1;
    for (JnObj* pVariable : wanted) {
        JnPEChgeCommand command;
        command.iFlags = JnPEChgeCommand::kHasObject;
        command.iKind = 16;
        command.pVariable = pVariable;
        JnContainer<JnPnlElem> added;
        fResult = fAddObj(&command, pVariable, added);
        if (!fResult) break;
    }

    JnPnlFilterType regionsOnly(3);
    JnContainer<JnPnlElem> now;
    iGetCtElement(now, &regionsOnly);
    const bool fOldFormat = m_iFormatVersion <= 5 && eDev != DT_REPORT;
    std::unordered_set<JnPnlElem*> visited;
    for (JnPnlElem* pRegion : now) {
        fResult = pRegion->fReSync(0);
        if (std::find(m_pending.begin(), m_pending.end(), pRegion) != m_pending.end() || !fOldFormat) continue;
        JnObj* pVariable = pobjVariableOf(pRegion);
        for (JnPnlElem* pOld : m_pending)
            if (pVariable && pobjShownOf(pOld) == pVariable) {
                MergeOldElement(pRegion, pOld, visited);
                break;
            }
    }
    // A derived region goes; one made here is only hidden when it holds values of its own
    // (deleting then follows the level they were made in).
    std::vector<JnPnlElem*> pending;
    pending.swap(m_pending);
    for (JnPnlElem* pRegion : pending) fDelete(pRegion, !pRegion->fIsBase() || !pRegion->fHasLocalProperties());
    SetCurrentFilter(pPrevious);
    return fResult;
}

JnPnlElem* JnPanel::pkGetRegionForObject(JnObj* pVariable)
{
    if (pVariable) {
        JnPnlElem* pRegion = pkCreateElement(3);
        if (!pRegion) return nullptr;
        pRegion->LoadFromTable();
        auto* pObj = dynamic_cast<JnPnlObj*>(m_pPnlObj);
        if (pObj && !fGetFlag(kFlagBuilding)) pObj->CreateLoadRegion(pObj, pVariable);
        fAddPanelElement(pRegion);
        JnSvJnObj value;
        value.SetObj(pVariable);
        pRegion->fSetPropertyValue(kPropVariable, &value, nullptr);
        RyString strRef;
        GetObjEmbeddedRef(pVariable, strRef);
        if (!strRef.IsEmpty()) pRegion->fSetPropertyValue(kPropText, strRef.c_str());
        pRegion->SetAppearance(1);
        return pRegion;
    }
    // The designer's dialog picks or makes the region; without an editor there is none.
    ClearFlag(kFlagRecording);
    SetFlag(kFlagChosen);
    return nullptr;
}

int JnPanel::fCanAddObj(JnObj* pObj)
{
    if (!pObj) return 0;
    JnObjType* pType = pObj->pkGetObjType();
    return pType == pk_TYPE_Variable || pType == pk_TYPE_Field || pType == pk_TYPE_Attribute || pType == pk_TYPE_View
               ? 1
               : 0;
}

int JnPanel::fAddObj(JnPEChgeCommand* pCmd, JnObj* pObj, JnContainer<JnPnlElem>& out)
{
    if (!fCanAddObj(pObj)) return 0;
    JnObjType* pType = pObj->pkGetObjType();
    if (pType == pk_TYPE_Field || pType == pk_TYPE_Attribute) {
        JnPnlElem* pRegion = pkGetRegionForObject(nullptr);
        return pRegion ? pRegion->fAddObj(pCmd, pObj, out) : 0;
    }
    if (pType != pk_TYPE_Variable) return 1;
    JnPnlFilter* pPrevious = pkGetCurrentFilter();
    fSetCurrentFilter(0);
    JnContainer<JnPnlElem> regions;
    GetCtElementByType(regions, 3, 0, this);
    SetCurrentFilter(pPrevious);
    for (JnPnlElem* p : regions)
        if (pobjVariableOf(p) == pObj && !p->fIsDeleted()) return 0;
    JnPnlElem* pRegion = pkGetRegionForObject(pObj);
    if (!pRegion) return 0;
    if (pCmd && (pCmd->iFlags & JnPEChgeCommand::kHasPosition)) {
        JnSvPoint at;
        at.SetPair(pCmd->x, pCmd->y);
        pRegion->fSetPropertyValue(kPropPosition, &at, nullptr);
    }
    out.AddToTail(pRegion);
    return 1;
}

int JnPanel::fReSync(int)
{
    const int iModelChange = JnAppLocalMdl() ? JnAppLocalMdl()->ChangeCount() : 0;
    // Fields deleted since the last re-synchronisation bring the regions in step again.
    const int fFieldsWentAway = fGetFlag(kFlagFieldsDeleted);
    if (!fGetFlag(kFlagRegionsChanged) && !fFieldsWentAway && m_iModelChange == iModelChange) return 1;
    SetFlag(kFlagBuilding);
    ClearUndoList();
    JnPnlObjStore::pkGetPnlObjStore()->FlushProp();
    if (!LoadBasePanels()) {
        for (const auto& pEntry : m_types)
            if (pEntry)
                for (JnPnlElem* p : pEntry->rkGetElements()) p->rkGetAllBases().FlushElems();
        LoadElementBases();
        iRemoveInvalidDerivedChildren();
        // The model side effects come back even when the base panels could not be loaded.
        ClearFlag(kFlagBuilding | kFlagFieldsDeleted);
        return 0;
    }
    for (const auto& pEntry : m_types)
        if (pEntry)
            for (JnPnlElem* p : pEntry->rkGetElements()) p->rkGetAllBases().FlushElems();
    rkGetAllBases().FlushElems();
    m_fBasesMerged = 0;
    PrepareAfterLoad();
    ClearFlag(kFlagBuilding);
    Layout(0, 0);
    if (m_pPnlObj)
        fSetPropertyFromModel(this, kPropTopic, m_pPnlObj,
                              eGetDeviceType() == DT_PANEL ? pk_VERB_PnlTopicTpc : pk_VERB_PgeTopicTpc);
    m_iModelChange = JnAppLocalMdl() ? JnAppLocalMdl()->ChangeCount() : 0;
    ClearFlag(kFlagRegionsChanged | kFlagFieldsDeleted);
    return 1;
}
