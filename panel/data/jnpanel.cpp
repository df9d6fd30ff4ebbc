// The panel element: construction, the factory, mode, units, filters and base panels.
#include "panel/data/jnpanel.h"
#include "panel/data/jntypestore.h"

#include "panel/main/jnpnlfiltr.h"
#include "panel/win/jnpnldevice.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/rybytes.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/utils/rycallbacks.h"
#include "repository/utils/jnapplication.h"

#include "resources/ids/adstore.h"
#include "resources/ids/panelelems.h"
#include "tables/rypnpids.h"

#include <strings.h>

#include <algorithm>
#include <string>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
// Carries a panel through its life: picks the device for its mode, makes elements of the class
// that fits their type, loads and saves the stored layout, refreshes after changes and takes back
// edits. An element belongs to the entry of its type, or to the orphan list if the type has none.
// The mode must be set before the type table is built and the layout found, since both come from
// the device. Bases follow the mode of the panel that owns them. A damaged layout sets status 2,
// which bars saving.
LONG lSurrogateOf(JnObj* pObj) { return pObj ? pObj->surGetSurrogate() : 0; }
} // namespace

// Without an object the panel stops at status 1, before filters and types exist. A panel given no
// owner owns itself, and that is what ends the walks up the owner chain in SetUnits and iGetUnits.
JnPanel::JnPanel(JnObj* pPnlObj, JnPanel* pOwner)
    : JnPEBase(pPnlObj, JnQualId(1, 10, lSurrogateOf(pPnlObj))), m_pPnlObj(pPnlObj), m_pOwner(pOwner ? pOwner : this)
{
    m_pPanel = this;
    m_eType = 2;
    ResetHeader();
    if (!pPnlObj) {
        m_iStatus = 1;
        return;
    }
    if (pOwner)
        SetMode(pOwner->iGetMode());
    else {
        SetFlag(4);
        SetMode(iInitialMode());
    }
    AddFilter(new JnPnlFilterAll(0, 0, 0));
    AddFilter(new JnPnlFilterExist(1, 1, 0));
    AddFilter(new JnPnlFilterDisplay(2, 1, 1));
    fSetCurrentFilter(1);
    m_wSeqCounter = 100;
    BuildElementTypeTable();
    m_lIdCounter = 0;
    InitBase(this, 2, nullptr);
    m_iUnits = m_pDevice ? m_pDevice->iGetUnits() : 0;
    // The device decides which large property holds the layout. A panel without a device has no
    // layout, so fSave gives 0 and fLoadFromLargeProperty 2.
    if (m_pDevice) m_pLayout = pPnlObj->pkGetPanelLargeProperty(static_cast<PropType>(m_pDevice->eGetLargePropType()));
}

JnPanel::~JnPanel()
{
    ClearUndoList();
    DeleteFilters();
    DeleteElementTypeTable();
}

// The first triple with the device's mode verb decides, whatever follows it: a target with "DDS"
// in its name gives 4, another or a missing target gives 2, as does a panel without such a triple.
int JnPanel::iInitialMode() const
{
    const DevType eDev = eGetDeviceType();
    if (eDev == DT_PAGE) return 2;
    JnVerb* pVerb = eDev == DT_REPORT ? pk_VERB_RptModeSys : pk_VERB_PnlModeSys;
    for (JnTriple* p = m_pPnlObj->pkGetTriples(); p; p = p->pkNext()) {
        if (p->pkGetVerb() != pVerb) continue;
        JnObj* pTarget = p->pobjGetTarget();
        if (pTarget && std::strstr(pTarget->pszGetName(), "DDS")) return 4;
        break;
    }
    return 2;
}

void JnPanel::BuildElementTypeTable()
{
    for (auto& p : m_types) p.reset();
    // Without the device's control store every type gets its entry, so that the elements of
    // a panel read without tables still have owners; an element of a type without entry is
    // owned by the panel.
    JnTypeStore* pStore = m_pDevice ? m_pDevice->pkGetTypeStore(TS_CONTROL) : nullptr;
    if (pStore) {
        for (const auto& pInfo : pStore->rkGetEntries()) {
            const int iType = pInfo->iGetId();
            // The id is the index into the table, so ids outside 0 to 255 are passed over, and the
            // first entry of an id wins.
            if (iType >= 0 && iType <= 255 && !m_types[static_cast<size_t>(iType)])
                m_types[static_cast<size_t>(iType)] = std::make_unique<JnPnlElemType>(this, iType);
        }
    } else {
        for (int i = 0; i < 256; ++i) m_types[static_cast<size_t>(i)] = std::make_unique<JnPnlElemType>(this, i);
    }
    // The panel lists itself under type 2, so that entry must exist even if the store lacks it.
    if (!m_types[2]) m_types[2] = std::make_unique<JnPnlElemType>(this, 2);
    m_types[2]->AddElement(this);
}

// Converts the value in place; ConvertValue takes the target unit before the source. With
// fToPixels 0 a pair of pixels becomes one in the panel's units, ready to be set as a property.
// Without an element the panel's own type is used.
void JnPanel::ConvertUnits(JnPnlElem* pElem, int fToPixels, JnStoreValue* pValue)
{
    const int iUnits = iGetUnits();
    const PElemType eType = pElem ? pElem->eGetType() : m_eType;
    if (fToPixels)
        JnPnlDevice::ConvertValue(eType, m_cell, PU_PIXELS, iUnits, pValue);
    else
        JnPnlDevice::ConvertValue(eType, m_cell, iUnits, PU_PIXELS, pValue);
}

void JnPanel::DeleteElementTypeTable()
{
    for (auto& p : m_types) p.reset();
    m_orphans.clear();
}

// Takes ownership: the entry of the type keeps the element, or the orphan list if there is no
// entry. DiscardElement makes the same choice to find out who holds it.
void JnPanel::RegisterElement(JnPnlElem* pElem)
{
    if (JnPnlElemType* pEntry = pkGetElementType(pElem->eGetType()))
        pEntry->AddElement(pElem);
    else
        m_orphans.emplace_back(pElem);
}

void JnPanel::DiscardElement(JnPnlElem* pElem)
{
    if (!pElem || pElem == this) return;
    // The element and its descendants leave their types' lists in one walk of each list, so a
    // region of many fields goes in time linear in its elements.
    std::vector<JnPnlElem*> doomed{pElem};
    // The vector grows while it is walked, so the loop goes by index; an iterator would not
    // survive push_back. A region with fields A and B gives region, A, B, and the deletion below
    // runs B, A, region.
    for (size_t i = 0; i < doomed.size(); ++i)
        for (JnPnlElem* p : doomed[i]->rkGetChildren()) doomed.push_back(p);
    std::unordered_map<JnPnlElemType*, std::unordered_set<JnPnlElem*>> byType;
    for (JnPnlElem* p : doomed)
        if (JnPnlElemType* pEntry = pkGetElementType(p->eGetType())) byType[pEntry].insert(p);
    for (auto& [pEntry, elems] : byType) {
        JnIterator<JnPnlElem> it(pEntry->rkGetElements());
        // Counting what is still to be found ends the walk at the last doomed element instead of
        // at the end of the list.
        size_t nLeft = elems.size();
        while (nLeft && it.Walk())
            if (elems.count(it.Data())) {
                it.Remove();
                --nLeft;
            }
    }
    // Children before their parents, as each was made after it.
    for (auto p = doomed.rbegin(); p != doomed.rend(); ++p) {
        JnPnlElem* pDoomed = *p;
        if (pkGetElementType(pDoomed->eGetType())) {
            // The loop above took this element out of its type's list, so it must be freed here;
            // an orphan is freed by the erase below.
            delete pDoomed;
            continue;
        }
        auto it =
            std::find_if(m_orphans.begin(), m_orphans.end(), [pDoomed](const auto& o) { return o.get() == pDoomed; });
        if (it != m_orphans.end()) m_orphans.erase(it);
    }
}

JnPnlElemType* JnPanel::pkGetElementType(PElemType eType)
{
    if (eType < 0 || eType > 255) return nullptr;
    return m_types[static_cast<size_t>(eType)].get();
}

// Ids count down: with the counter at 0 the first new id has the offset -1, the next -2. The
// surrogate in the id tells this panel's elements from those of its bases.
void JnPanel::GetNewId(JnQualId& id) { id = JnQualId(1, --m_lIdCounter, surGetSurrogate()); }

DevType JnPanel::eGetDeviceType() const
{
    const JnObjType* pType = m_pPnlObj ? m_pPnlObj->pkGetObjType() : nullptr;
    if (pType && pType == pk_TYPE_Report) return DT_REPORT;
    if (pType && pType == pk_TYPE_Page) return DT_PAGE;
    return DT_PANEL;
}

// Looks the device up anew and puts the units back to that device's own, so units set earlier are
// gone. Only a panel that owns itself hands the mode on to its bases.
void JnPanel::SetMode(int iMode)
{
    m_iMode = iMode;
    m_pDevice = pkGetObjDevice(m_pPnlObj, iMode);
    m_iUnits = m_pDevice ? m_pDevice->iGetUnits() : 0;
    if (m_pOwner == this)
        for (JnPanel* p : m_bases) p->SetMode(iMode);
}

// Climbs to the panel that owns itself, whose m_iUnits serves the whole chain. A report in mode 2
// on the way also gets the units as a property, because iGetUnits asks that property first.
void JnPanel::SetUnits(int iUnits)
{
    for (JnPanel* p = this;; p = p->m_pOwner) {
        if (p->eGetDeviceType() == DT_REPORT && p->m_iMode == 2)
            if (JnProperty* pProp = p->pkGetCreateProperty(kPropUnits)) pProp->SetValue(iUnits, 1, 1);
        if (p->m_pOwner == p) {
            p->m_iUnits = iUnits;
            return;
        }
    }
}

int JnPanel::iGetUnits()
{
    for (JnPanel* p = this;; p = p->m_pOwner) {
        if (p->eGetDeviceType() == DT_REPORT && p->m_iMode == 2)
            if (JnProperty* pProp = p->pkGetProperty(kPropUnits)) {
                // The nearest report in mode 2 with a readable value answers; failing that, the
                // climb goes on to the top panel's m_iUnits.
                LONG l;
                if (pProp->fValue(l)) return l;
            }
        if (p->m_pOwner == p) return p->m_iUnits;
    }
}

// ---- Filters

int JnPanel::fSetCurrentFilter(int iId)
{
    for (auto& p : m_filters)
        if (p->iGetId() == iId) {
            m_pCurrentFilter = p.get();
            return 1;
        }
    // An unknown id leaves the panel with no filter, not with the one it had.
    m_pCurrentFilter = nullptr;
    return 0;
}

void JnPanel::AddFilter(JnPnlFilter* pFilter)
{
    if (pFilter) m_filters.emplace_back(pFilter);
}

void JnPanel::DeleteFilters()
{
    // The current filter points into the list, so the pointer is cleared before the filters are
    // destroyed.
    m_pCurrentFilter = nullptr;
    m_filters.clear();
}

// ---- The factory

JnPnlElem* JnPanel::pkCreateElement(PElemType eType, const char* pszData)
{
    // A report has its own classes for types 3, 19 and 23, and pszData reaches types 100 and 110
    // only. pkCreateDerivedElement repeats this choice and must stay in step: a type added to one
    // switch alone would become a plain JnPEBase through the other.
    const bool fReport = eGetDeviceType() == DT_REPORT;
    switch (eType) {
    case 3:
        if (fReport) return new JnRptRegion(this, eType);
        return new JnPERegion(this, eType);
    case 5:
    case 6:
    case 20:
    case 101: return new JnPECtrl(this, eType);
    case 13: return new JnPEEvent(this, eType);
    case 16: return new JnPECtrlEvent(this, eType);
    case 19:
        if (fReport) return new JnPEEnumerated(this, eType);
        return new JnPEEdit(this, eType);
    case 23:
        if (fReport) return new JnRptField(this, eType);
        return new JnPEField(this, eType);
    case 47: return new JnPEField(this, eType);
    case 25: return new JnPEMenuItem(this, eType);
    case 29:
    case 39:
    case 40:
    case 41:
    case 48: return new JnPEDerivedText(this, eType);
    case 36: return new JnPEButton(this, eType);
    case 37: return new JnPEListCtrl(this, eType);
    case 38: return new JnPEFieldValue(this, eType);
    case 100: return new JnPE_VBX(this, eType, pszData);
    case 110: return new RyActiveXPnlElem(this, eType, pszData);
    default: return new JnPEBase(this, eType);
    }
}

JnPnlElem* JnPanel::pkCreateDerivedElement(JnPnlElem* pBase)
{
    if (!pBase) return nullptr;
    // The type comes from the base element but the device from this panel, the one the new element
    // is made for.
    const bool fReport = eGetDeviceType() == DT_REPORT;
    switch (pBase->eGetType()) {
    case 3:
        if (fReport) return new JnRptRegion(this, pBase);
        return new JnPERegion(this, pBase);
    case 5:
    case 6:
    case 20:
    case 101: return new JnPECtrl(this, pBase);
    case 13: return new JnPEEvent(this, pBase);
    case 16: return new JnPECtrlEvent(this, pBase);
    case 19:
        if (fReport) return new JnPEEnumerated(this, pBase);
        return new JnPEEdit(this, pBase);
    case 23:
        if (fReport) return new JnRptField(this, pBase);
        return new JnPEField(this, pBase);
    case 47: return new JnPEField(this, pBase);
    case 25: return new JnPEMenuItem(this, pBase);
    case 29:
    case 39:
    case 40:
    case 41:
    case 48: return new JnPEDerivedText(this, pBase);
    case 36: return new JnPEButton(this, pBase);
    case 37: return new JnPEListCtrl(this, pBase);
    case 38: return new JnPEFieldValue(this, pBase);
    case 100: return new JnPE_VBX(this, pBase);
    case 110: return new RyActiveXPnlElem(this, pBase);
    default: return new JnPEBase(this, pBase);
    }
}

JnPnlElem* CreatePanelElement(JnPanel* pPanel, PElemType eType, const char* pszData)
{
    return pPanel ? pPanel->pkCreateElement(eType, pszData) : nullptr;
}

// ---- Base panels

int JnPanel::iCompareOwner(JnPnlElem* pA, JnPnlElem* pB)
{
    // Gives 2 if A's panel ranks first, 1 if B's does, and 0 for the same or no known owner. This
    // panel ranks before its bases, and those rank in list order: with bases 40 and 30, A from 30
    // and B from 40 gives 1.
    const LONG surA = pA->surGetSurrogate();
    const LONG surB = pB->surGetSurrogate();
    if (surA == surB) return 0;
    if (surA == surGetSurrogate()) return 2;
    if (surB == surGetSurrogate()) return 1;
    for (JnPanel* p : m_bases) {
        if (p->surGetSurrogate() == surA) return 2;
        if (p->surGetSurrogate() == surB) return 1;
    }
    return 0;
}

// Adds at most one element per base, in the order of the bases. The filters come off so that the
// search sees the bases whole; on return this panel stands on filter 0 and its bases have none,
// whatever was set before.
void JnPanel::GetBaseElements(PElemType eType, const JnQualId& id, JnContainer<JnPnlElem>& out)
{
    SetCurrentFilter(nullptr);
    for (JnPanel* p : m_bases) p->SetCurrentFilter(nullptr);
    for (JnPanel* p : m_bases)
        if (JnPnlElem* pElem = p->pkGetElement(eType, id, nullptr)) out.AddToTail(pElem);
    fSetCurrentFilter(0);
}

// The children of the first child of type 21 are the defaults, each listed under its own type;
// without such a child there are none. Types 19 and 36 are listed under type 37 as well, so the
// defaults there can be of either type.
void JnPanel::RegisterDefaultElements()
{
    JnPnlElem* pDefaults = nullptr;
    for (JnPnlElem* p : rkGetChildren())
        if (p->eGetType() == 21) {
            pDefaults = p;
            break;
        }
    if (!pDefaults) return;
    for (JnPnlElem* p : pDefaults->rkGetChildren()) {
        if (JnPnlElemType* pEntry = pkGetElementType(p->eGetType())) pEntry->rkGetDefaultElements().AddToTail(p);
        if (p->eGetType() == 19 || p->eGetType() == 36)
            if (JnPnlElemType* pList = pkGetElementType(37)) pList->rkGetDefaultElements().AddToTail(p);
    }
}

namespace {
// A value set on the element or inherited from a base panel.
std::unique_ptr<JnStoreValue> pkSetValue(JnPnlElem& elem, int iPropId)
{
    int f = 0;
    std::unique_ptr<JnStoreValue> p = elem.ReadValue(iPropId, &f);
    // A table default does not count as set, even if the flags also name the element or a base, so
    // the colour methods below go on to a system colour.
    return (f & (PF_OWN | PF_BASE)) && !(f & PF_TABLE_DEFAULT) ? std::move(p) : nullptr;
}
} // namespace

int JnPanel::fGetColour(COLORREF& colour)
{
    if (std::unique_ptr<JnStoreValue> p = pkSetValue(*this, kPropPanelBackground)) {
        colour = static_cast<COLORREF>(p->lGetValue());
        return 1;
    }
    // With no background set, the style picks the system colour: 15 for styles 3 and 5, 12 for
    // style 1, 5 for the rest. Without a device the colour is 0, and the result is still 1.
    const int iIndex = fIs(kPropPanelStyle, 3) || fIs(kPropPanelStyle, 5) ? 15 : fIs(kPropPanelStyle, 1) ? 12 : 5;
    colour = m_pDevice ? m_pDevice->GetSystemColor(iIndex) : 0;
    return 1;
}

int JnPanel::fGetAmbientColour(COLORREF& colour)
{
    if (std::unique_ptr<JnStoreValue> p = pkSetValue(*this, kPropTextColour)) {
        colour = static_cast<COLORREF>(p->lGetValue());
        return 1;
    }
    colour = m_pDevice ? m_pDevice->GetSystemColor(8) : 0;
    return 1;
}

// Counts the uses of each pair of file and class, compared with regard to case; null stands for an
// empty string. A pair whose count fell to 0 keeps its entry, so the next use makes it 1 again in
// the same place.
void JnPanel::UseCustomClass(const char* pszFile, const char* pszClass)
{
    const std::string strFile = pszFile ? pszFile : "", strClass = pszClass ? pszClass : "";
    for (JnCustomClassUse& use : m_customClasses)
        if (strFile == use.strFile.c_str() && strClass == use.strClass.c_str()) {
            ++use.iUses;
            return;
        }
    m_customClasses.push_back({RyString(strFile.c_str()), RyString(strClass.c_str()), 1});
}

void JnPanel::ReleaseCustomClass(const char* pszFile, const char* pszClass)
{
    const std::string strFile = pszFile ? pszFile : "", strClass = pszClass ? pszClass : "";
    for (JnCustomClassUse& use : m_customClasses)
        if (strFile == use.strFile.c_str() && strClass == use.strClass.c_str()) {
            // The count stops at 0, so one release too many cannot swallow a later use.
            if (use.iUses > 0) --use.iUses;
            return;
        }
}

void JnPanel::GetToolbarList(std::vector<JnToolbarGroup>& out)
{
    // The search needs filter 1, so the filter in force is remembered here and put back once the
    // bars are grouped.
    JnPnlFilter* pPrevious = m_pCurrentFilter;
    fSetCurrentFilter(1);
    JnContainer<JnPnlElem> bars;
    GetCtElementByType(bars, 33, 0, this);
    std::vector<JnToolbarGroup> groups;
    for (JnPnlElem* p : bars) {
        std::string strName = p->ReadText(kPropToolbarName);
        // Bars without a name share a group with those really named "Toolbar". Groups keep the
        // order in which their first bar was met, and are added to whatever out already holds.
        if (strName.empty()) strName = "Toolbar";
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const JnToolbarGroup& g) { return strName == g.strName.c_str(); });
        if (it == groups.end()) {
            groups.push_back({RyString(strName.c_str()), {}});
            // push_back may have moved the groups, so the iterator is taken anew.
            it = groups.end() - 1;
        }
        it->elems.push_back(p);
    }
    m_pCurrentFilter = pPrevious;
    for (auto& g : groups) out.push_back(std::move(g));
}

void JnPanel::GetEvents(JnContainer<JnPnlElem>& out)
{
    // Only the first child of type 14 is looked into, and only its children of type 13 are added
    // to out, which is not cleared first.
    for (JnPnlElem* p : rkGetChildren())
        if (p->eGetType() == 14) {
            JnPnlFilterType events(13);
            JnPEIterator it(p->rkGetChildren(), &events);
            while (it.Walk()) out.AddToTail(it.Data());
            return;
        }
}

// ---- Overrides

namespace {
struct Paper {
    int iUnits;
    double dWidth;
    double dHeight;
};
// By paper id; the sizes in inches (units 2) or millimetres (units 1).
constexpr Paper kPapers[] = {
    {PU_THOU_INCH, 8.5, 11.0},  {PU_THOU_INCH, 8.5, 14.0}, {PU_THOU_INCH, 7.25, 10.5}, {PU_TENTH_MM, 210, 297},
    {PU_THOU_INCH, 4.125, 9.5}, {PU_TENTH_MM, 110, 220},   {PU_TENTH_MM, 162, 229},    {PU_THOU_INCH, 3.875, 7.5},
};
} // namespace

void JnPanel::Refresh(int fFromAncestor)
{
    // A new region may raise the value shared by the regions, so -1 drops the one worked out
    // before.
    if (fIsDirty(PD_CHILD_ADDED) && pkGetDirtyElement() && pkGetDirtyElement()->eGetType() == 3)
        fSetTemporaryPropertyValue(kPropLeftLabelWidth, -1);
    if (fIsDirty(PD_PROPERTY)) {
        const int iPropId = iGetDirtyPropertyId();
        if (iPropId == 66) Layout(0, 0);
        if (iPropId == 74) {
            std::unique_ptr<JnStoreValue> pPaper = ReadValue(kPropPaperSize);
            const LONG lPaper = pPaper ? pPaper->lGetValue() : -1;
            if (lPaper >= 0 && lPaper < static_cast<LONG>(std::size(kPapers))) {
                const Paper& paper = kPapers[lPaper];
                std::unique_ptr<JnStoreValue> pOrientation = ReadValue(kPropOrientation);
                const LONG lOrientation = pOrientation ? pOrientation->lGetValue() : 3;
                char sz[80];
                if (lOrientation == 1)
                    std::snprintf(sz, sizeof sz, "%f,%f", paper.dHeight, paper.dWidth);
                else
                    std::snprintf(sz, sizeof sz, "%f,%f", paper.dWidth, paper.dHeight);
                // The text is meant in the paper's units, so the panel's units are switched while
                // it is set and put back after. Paper 3 with orientation 1 gives 297 before 210;
                // any other orientation, or none, puts the width first.
                const int iUnits = iGetUnits();
                SetUnits(paper.iUnits);
                fSetPropertyValue(kPropSize, sz);
                SetUnits(iUnits);
            }
        }
        if (iPropId == 75) {
            std::unique_ptr<JnStoreValue> pOrientation = ReadValue(kPropOrientation);
            std::unique_ptr<JnStoreValue> pSize = ReadValue(kPropSize);
            auto* pPair = dynamic_cast<JnSvPoint*>(pSize.get());
            if (pOrientation && pPair) {
                const JnSvPair size = pPair->GetPair();
                // Orientation 0 wants the first side no longer than the second, 1 the reverse: 11
                // by 8.5 becomes 8.5 by 11 under 0 and stays under 1. A size that already fits, or
                // a square, is not written again.
                const bool fSwap = pOrientation->lGetValue() == 0   ? size.a > size.b
                                   : pOrientation->lGetValue() == 1 ? size.b > size.a
                                                                    : false;
                if (fSwap) {
                    pPair->SetPair(size.b, size.a);
                    fSetPropertyValue(kPropSize, pPair, nullptr);
                }
            }
        }
    }
    JnPEBase::Refresh(fFromAncestor);
}

// ---- The stored panel

namespace {
constexpr size_t kHeaderLen = 256;
// New ids count down from the counter; a stored counter or id below this floor (no layout
// holds a billion elements) is damaged, so that counting on can never pass INT32_MIN.
constexpr LONG kLowestId = -(LONG{1} << 30);
constexpr char kMagic[4] = {'P', 'n', 'l', '\0'};
} // namespace

// Sets the state of a panel with nothing read yet. An empty or unreadable layout thus counts as
// version 6, which fLoad accepts without an upgrade.
void JnPanel::ResetHeader()
{
    m_abHeader.fill(0);
    m_iFormatVersion = 6;
    m_fHeaderRead = 0;
    RyPutLE16(m_abHeader.data(), static_cast<uint16_t>(6));
}

// Reads the header on first need, so the version can be had before the panel is loaded.
int JnPanel::iGetFormatVersion()
{
    if (!m_fHeaderRead && !m_fLoaded) fReadVersion();
    return m_iFormatVersion;
}

int JnPanel::fReadVersion()
{
    ResetHeader();
    if (!m_pLayout) return 2;
    if (m_pLayout->iGetLength() <= 0) return 1;
    JnFileDesc file;
    if (!m_pLayout->fOpen(file, IO_READ)) return 2;
    // Only the version is wanted: the id counter stays as the panel holds it.
    const LONG lIdCounter = m_lIdCounter;
    const LONG lAt = file.Where();
    // The read may succeed on bytes beyond the layout, so a header longer than the layout itself
    // counts as unread.
    const int fRead = fReadHeader(file) && file.Where() - lAt <= m_pLayout->iGetLength();
    m_lIdCounter = lIdCounter;
    if (!fRead) {
        ResetHeader();
        return 2;
    }
    return 1;
}

int JnPanel::fReadHeader(JnFileDesc& file)
{
    uint8_t ab[4];
    if (!file.fRead(ab, 4)) return 0;
    // These four bytes tell the two forms apart: the magic read as a little-endian number is
    // 7106128, while the older form begins with its base flag, a number below 2.
    const int32_t lFirst = RyGetLE32s(ab);
    if (lFirst < 2) {
        // The older form: no magic, no header; the version stays as the panel holds it.
        uint8_t abCounter[4];
        if (!file.fRead(abCounter, 4)) return 0;
        // Flag and counter go to offsets 2 and 4, where the newer header has them, so fLoad need
        // not know which form was read.
        RyPutLE16(m_abHeader.data() + 2, static_cast<uint16_t>(lFirst));
        std::memcpy(m_abHeader.data() + 4, abCounter, 4);
        m_lIdCounter = RyGetLE32s(abCounter);
        m_fHeaderRead = 1;
        return 1;
    }
    if (strncasecmp(reinterpret_cast<const char*>(ab), kMagic, 3) != 0 || ab[3] != 0) return 0;
    // Read into a buffer of its own first, so that a short read leaves the header held so far
    // untouched.
    std::array<uint8_t, kHeaderLen> abHeader;
    if (!file.fRead(abHeader.data(), static_cast<int>(kHeaderLen))) return 0;
    m_abHeader = abHeader;
    m_iFormatVersion = RyGetLE16s(m_abHeader.data());
    m_lIdCounter = RyGetLE32s(m_abHeader.data() + 4);
    m_fHeaderRead = 1;
    return 1;
}

int JnPanel::fWritePanel(JnFileDesc& file, int iVersion)
{
    m_iFormatVersion = iVersion;
    // Version, base flag and id counter lie at offsets 0, 2 and 4, where fReadHeader and fLoad
    // look for them. The other header bytes go out as they were read, or as zeros.
    RyPutLE16(m_abHeader.data(), static_cast<uint16_t>(iVersion));
    RyPutLE16(m_abHeader.data() + 2, static_cast<uint16_t>(fIsBase() ? 1 : 0));
    RyPutLE32(m_abHeader.data() + 4, static_cast<uint32_t>(m_lIdCounter));
    m_fHeaderRead = 1;
    if (!file.fWrite(kMagic, 4) || !file.fWrite(m_abHeader.data(), static_cast<int>(kHeaderLen))) return 0;
    // Each element's realness once, children before parents, instead of again at every level
    // of the walk above it.
    std::unordered_set<const JnPnlElem*> real;
    std::vector<std::pair<JnPnlElem*, bool>> stack{{this, false}};
    while (!stack.empty()) {
        auto [pElem, fChildrenDone] = stack.back();
        stack.pop_back();
        // Each element comes off the stack twice: first to go back beneath its children, then,
        // with those judged, to be judged itself. A parent not real on its own still enters the
        // set through one real child.
        if (!fChildrenDone) {
            stack.emplace_back(pElem, true);
            for (JnPnlElem* p : pElem->rkGetChildren()) stack.emplace_back(p, false);
            continue;
        }
        bool fReal = pElem->fRealMe() != 0;
        for (JnPnlElem* p : pElem->rkGetChildren()) fReal = fReal || real.count(p) != 0;
        if (fReal) real.insert(pElem);
    }
    m_pRealOnSave = &real;
    const int fDone = fSaveMe(file) && fSaveChildren(file);
    // The set is local to this call, so the pointer to it must be cleared before the return, after
    // a failed save too.
    m_pRealOnSave = nullptr;
    return fDone;
}

int JnPanel::fSave(int iVersion)
{
    if (iGetStatus() == 2 || !fCheck()) return 0;
    // Changed bases are saved first, and a failure there ends the save before this panel's layout
    // is opened. A base that cannot be edited is passed over and does not stop the save.
    for (JnPanel* pBase : m_bases)
        if (pBase->wGetChangeNumber() != 0 && pBase->pobjGetPnlObj() && pBase->pobjGetPnlObj()->fCanEdit(0, 1) &&
            !pBase->fSave(iVersion))
            return 0;
    JnFileDesc file;
    if (!m_pLayout || !m_pLayout->fOpen(file, IO_WRITE)) return 0;
    const LONG lAt = file.Where();
    if (!fWritePanel(file, iVersion)) return 0;
    // iGetLength gives a reference, so this stores the new length, and only after the whole panel
    // was written.
    m_pLayout->iGetLength() = file.Where() - lAt;
    if (m_pPnlObj) m_pPnlObj->SetModified();
    // Stamped after SetModified, so that a change counted there does not make fUndo throw the list
    // away.
    StampUndoList();
    return 1;
}

int JnPanel::fLoad(JnFileDesc& file)
{
    // The counter must pass the floor before the elements are read, since those made on the way
    // count on down from it.
    if (!fReadHeader(file) || m_lIdCounter < kLowestId || !fLoadId(file)) return 0;
    // Saved as derived, but the base panels went: the standard content comes first.
    if (RyGetLE16(m_abHeader.data() + 2) == 0 && fIsBase()) LoadFromTable();
    if (!fLoadMe(file) || !fLoadChildren(file)) return 0;
    LONG lPresent;
    if (!fCopyPropertyValue(kPropPresent, &lPresent) && fIsBase()) LoadFromTable();
    // Elements made to be read took ids of the counter that their stored ids replaced: the
    // counter goes on from the stored one, below every id of this panel.
    LONG lCounter = RyGetLE32s(m_abHeader.data() + 4);
    for (const auto& pEntry : m_types)
        if (pEntry)
            for (JnPnlElem* p : pEntry->rkGetElements())
                if (p->surGetSurrogate() == surGetSurrogate())
                    lCounter = std::min(lCounter, static_cast<LONG>(p->rkGetId().lGetOffset()));
    // Checked again, because an element's stored id can lie below the stored counter.
    if (lCounter < kLowestId) return 0;
    m_lIdCounter = lCounter;
    m_fLoaded = 1;
    // Only the load for an upgrade reads an older panel.
    if (m_iFormatVersion >= 6 || (m_fReadForUpgrade && eGetDeviceType() != DT_REPORT)) return 1;
    char szName[JnObj::kNameBufLen] = {};
    if (m_pPnlObj) m_pPnlObj->pszGetFullName(szName, sizeof szName);
    pkRepoCallbacks()->RaiseError(kMsgDiagramNotUpgraded, 1, szName);
    return 0;
}

// Gives 0 when the panel was loaded, 1 for an empty layout and 2 for a missing or damaged one. An
// empty layout leaves the status alone, so a new panel can still be saved.
int JnPanel::fLoadFromLargeProperty()
{
    JnFileDesc file;
    if (!m_pLayout) return 2;
    if (m_pLayout->iGetLength() <= 0) return 1;
    // The data lies among other data: a layout that reads past its own length is damaged.
    LONG lAt = 0;
    if (!m_pLayout->fOpen(file, IO_READ) || (lAt = file.Where()) < 0 || !fLoad(file) ||
        file.Where() - lAt > m_pLayout->iGetLength()) {
        // Damaged or refused: nothing of it is written back.
        SetStatus(2);
        return 2;
    }
    return 0;
}

int JnPanel::fSaveAsText(JnFileDesc& file)
{
    if (!file.fPrintf("%d\n%ld\n", fIsBase(), static_cast<long>(m_lIdCounter))) return 0;
    return JnPEBase::fSaveAsText(file);
}

LONG JnPanel::lGetContext()
{
    if (m_iMode == 2) {
        std::unique_ptr<JnStoreValue> pStyle = ReadValue(kPropPanelStyle);
        const LONG lStyle = pStyle ? pStyle->lGetValue() : -1;
        // Styles 3, 5 and 6 go without bit 0x200; an unreadable style counts as -1 and keeps it.
        // Style 7 adds bit 26, which turns 0x4203 into 0x4004203.
        LONG l = (lStyle == 3 || lStyle == 5 || lStyle == 6) ? 0x4003 : 0x4203;
        if (lStyle == 7) l |= LONG{1} << 26;
        return l;
    }
    if (m_iMode == 4) {
        std::unique_ptr<JnStoreValue> p = ReadValue(kPropWindow);
        return p && p->lGetValue() == 0 ? 0x8001 : 0x4001;
    }
    return 1;
}

WORD JnPanel::wGetChangeNumber()
{
    // A change in a base moves this number too. The sum wraps at 65536, so 65535 and 2 give 1:
    // compare two readings for difference, not for which is greater.
    WORD w = wGetOwnChangeNumber();
    for (JnPanel* p : m_bases) w = static_cast<WORD>(w + p->wGetChangeNumber());
    return w;
}

int JnPanel::fCanSetProperty(int iPropId, JnStoreValue* pValue)
{
    if (pValue && eGetDeviceType() == DT_REPORT && iPropId >= 76 && iPropId <= 80 && pValue->lGetValue() < 0) {
        SetLastError(kMsgPnlPropInvalidValue, strPnlForm(kTxtPnlFormAtLeast, 0));
        return 0;
    }
    // A longer text is not refused but cut to 8 characters in the caller's own value, so the
    // caller may find it changed.
    if (pValue && iPropId == 201) {
        if (auto* pText = dynamic_cast<JnSvText*>(pValue); pText && pText->GetText().GetLength() > 8) {
            const std::string strCut(pText->GetText().c_str(), 8);
            pText->fSetValue(strCut.c_str());
        }
    }
    if (pValue && iPropId == 163 && (pValue->lGetValue() < 0 || pValue->lGetValue() > 100)) return 0;
    return JnPEBase::fCanSetProperty(iPropId, pValue);
}

int JnPanel::fSetTemporaryPropertyValue(int iPropId, LONG lValue)
{
    if (iPropId != 66) return JnPEBase::fSetTemporaryPropertyValue(iPropId, lValue);
    // The value lives in the cache alone, not among the set properties, and -1 empties it. The
    // dirty mark lets the next Refresh act on it.
    m_lCache66 = lValue;
    SetDirty(PD_PROPERTY);
    IncrementChangeNumber();
    return 1;
}

int JnPanel::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    if (iPropId != 66) return JnPEBase::fCopyDerivedPropertyValue(iPropId, dest);
    JnPropDef* pDef = pkGetPropertyDef(kPropLeftLabelWidth);
    JnStoreValue* pType = pDef ? pDef->pkGetStoreValue() : nullptr;
    if (!pType) return 0;
    // -1 means not worked out yet: the largest value among the shown regions is then found and
    // kept until the cache is emptied again.
    if (m_lCache66 == -1) {
        JnPnlFilter shown(-1, 1, 1);
        LONG c = -1;
        for (JnPnlElem* p : rkGetChildren()) {
            if (p->eGetType() != 3 || !shown.fIsValid(p)) continue;
            std::unique_ptr<JnStoreValue> pValue = p->ReadValue(kPropLeftLabelWidth);
            if (pValue) c = std::max(c, pValue->lGetValue());
        }
        // No region gives a value: the value is searched as any other.
        if (c == -1) return 0;
        const int iStep = m_pDevice ? m_pDevice->iGetGridSize() : 1;
        if (c != 0) c = c * ((c + iStep) / c);
        m_lCache66 = c;
    }
    std::unique_ptr<JnStoreValue> pValue(pType->CreateSvInstance());
    pValue->SetValue(m_lCache66);
    return iCopyValueTo(*pValue, dest, PF_COMPUTED);
}

int JnPanel::fCopyChildPropertyValue(int iPropId, JnStoreValue* pValue, JnPnlElem* pChild)
{
    if (iPropId != 0 || !pChild || pChild->eGetType() != 3 || !pValue)
        return JnPEBase::fCopyChildPropertyValue(iPropId, pValue, pChild);
    // The position goes over as text, so that pValue may be of another class than the value read.
    // A negative text length counts as 0, and the extra byte holds the terminator.
    std::unique_ptr<JnStoreValue> pPair = pChild->ReadValue(kPropLayoutPosition);
    if (!pPair) return 0;
    RyString strText;
    std::vector<char> buf(static_cast<size_t>(std::max(pPair->iGetTextLength(), 0)) + 1, '\0');
    pPair->fCopyStringValue(buf.data());
    return pValue->fSetValue(buf.data()) ? PF_COMPUTED : 0;
}

void JnPanel::AllowChildType(PElemType eType, bool fAllow)
{
    std::unique_ptr<JnStoreValue> pValue = ReadValue(kPropChildTypes);
    auto* pList = dynamic_cast<JnSvCt*>(pValue.get());
    if (!pList) return;
    JnSvCt::List list = pList->GetList();
    auto it = std::find(list.begin(), list.end(), eType);
    // Nothing is written if the type already stands as wanted, so the list gains no duplicate and
    // the panel no needless change.
    if (fAllow == (it != list.end())) return;
    if (fAllow)
        list.push_back(eType);
    else
        list.erase(it);
    pList->SetList(list);
    fSetPropertyValue(kPropChildTypes, pList, nullptr);
}

void JnPanel::ElementAdded(JnPnlElem* pElem)
{
    JnPEBase::ElementAdded(pElem);
    // A panel takes one element each of types 24 and 32: adding it strikes the type from the
    // allowed children, and fCanDelete allows it again.
    if (pElem && (pElem->eGetType() == 24 || pElem->eGetType() == 32)) AllowChildType(pElem->eGetType(), false);
}

int JnPanel::fCanDelete(JnPnlElem* pChild)
{
    if (!pChild) return 0;
    // The answer comes with effects: flag 2 is set for a region even if it came from the table and
    // must stay, and types 24, 32 and 33 are allowed as children again. Types not named here are
    // refused.
    switch (pChild->eGetType()) {
    case 3: SetFlag(2); return !pChild->fIsFromTable();
    case 24:
    case 32:
    case 33: AllowChildType(pChild->eGetType(), true); return 1;
    default: return 0;
    }
}

// ---- Undo

namespace {
int iModelChangeCount()
{
    // Without a model the count is 0 at the stamp and at the check alike, so the undo list stays
    // usable.
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl ? pMdl->ChangeCount() : 0;
}
} // namespace

int JnPanel::fBeginUndoStep()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // A newest step that recorded nothing gives way to the new one.
    if (!m_undo.empty() && m_undo.front()->rkGetOperations().empty()) m_undo.pop_front();
    // The newest step stands in front, where fLogOperation and fUndo look for it. It carries the
    // model's current level, language and flavour, or 0 for each without a model.
    m_undo.push_front(std::make_unique<JnUndoStep>(pMdl ? pMdl->CurrentLevelId() : 0,
                                                   pMdl ? pMdl->CurrentLanguageId() : 0,
                                                   pMdl ? pMdl->CurrentFlavorId() : 0, JNENV_ALL));
    SetFlag(kFlagRecording);
    return 1;
}

void JnPanel::EndUndoStep()
{
    ClearFlag(kFlagRecording);
    // The step's own edits may have moved the model's count; without a new stamp fUndo would take
    // them for changes made elsewhere and drop the list.
    StampUndoList();
}

void JnPanel::DiscardUndoStep()
{
    if (!m_undo.empty()) m_undo.pop_front();
    ClearFlag(kFlagRecording);
}

void JnPanel::ClearUndoList()
{
    m_undo.clear();
    ClearFlag(kFlagRecording);
}

void JnPanel::StampUndoList() { m_iUndoStamp = iModelChangeCount(); }

int JnPanel::fLogOperation(JnOperation* pOp)
{
    // Outside a step the operation is refused with 0 and not handed on to any step.
    if (m_undo.empty() || !fIsRecording()) return 0;
    return m_undo.front()->AddOperation(pOp);
}

int JnPanel::fUndo()
{
    if (m_undo.empty()) return 0;
    // Recording ends before the replay, so that what the replay changes is not logged into the
    // list being undone.
    ClearFlag(kFlagRecording);
    // The model changed elsewhere since the list was stamped: its steps no longer fit.
    if (m_iUndoStamp != iModelChangeCount()) {
        ClearUndoList();
        return 0;
    }
    // Steps that recorded nothing changed nothing: one Undo takes back one change.
    while (!m_undo.empty() && m_undo.front()->rkGetOperations().empty()) m_undo.pop_front();
    if (m_undo.empty()) return 1;
    // A step that fails to replay stays at the front of the list, and the stamp is not renewed.
    if (!m_undo.front()->fReplay()) return 0;
    m_undo.pop_front();
    // The replay may itself move the model's count, so the older steps need a new stamp to remain
    // usable.
    StampUndoList();
    NotifyElementChanged(this);
    return 1;
}

void JnPanel::NotifyElementChanged(JnPnlElem* pElem)
{
    if (!pElem) return;
    if (eGetDeviceType() == DT_REPORT && pElem != this &&
        (pElem->fIsDirty(PD_CHILD_ADDED) || (pElem->fIsDirty(PD_PROPERTY) && pElem->iGetDirtyPropertyId() == 73)))
        m_fReportRelayout = 1;
    if (pElem->fIsDirty(PD_PROPERTY | PD_CHILD_ADDED | PD_CHILD_DELETED)) {
        JnPropDef* pDef =
            pElem->fIsDirty(PD_PROPERTY) ? pElem->pkGetPropertyDef(pElem->iGetDirtyPropertyId()) : nullptr;
        // Children are refreshed before the check of the refresh mode, so a global property
        // reaches them even if mode 0 then ends the call.
        if (pDef && pDef->fIsGlobal()) pElem->RefreshChildren();
        if (pDef && pDef->iGetRefreshMode() == 0) return;
        pElem->Refresh(0);
    }
    // The panel and the parent are refreshed only if they are dirty themselves. A parent that is
    // this panel is left out below, as it had its turn here.
    if (pElem != this && fIsDirty(PD_PROPERTY | PD_CHILD_ADDED | PD_CHILD_DELETED)) Refresh(0);
    if (JnPnlElem* pParent = pElem->pkGetParent();
        pParent && pParent != this && pParent->fIsDirty(PD_PROPERTY | PD_CHILD_ADDED | PD_CHILD_DELETED))
        pParent->Refresh(0);
    m_fReportRelayout = 0;
}

JnPanelEditStep::~JnPanelEditStep()
{
    // A guard that opened no step closes none, which leaves a step begun elsewhere running. Its
    // own step is dropped if nothing was logged, and otherwise ended, which also stamps the list.
    if (!m_fOpened) return;
    JnUndoStep* pStep = m_pPanel->pkGetCurrentUndoStep();
    if (pStep && pStep->rkGetOperations().empty())
        m_pPanel->DiscardUndoStep();
    else
        m_pPanel->EndUndoStep();
}
