// Regions, report bands and fields: their guards, grid and subfile sizes, heading heights,
// band limits, the print modes of a band's fields, and fields made for model fields.
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/main/jnembedobjstr.h"
#include "panel/main/jnpnlutils.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/main/rypaneldllcallbacks.h"
#include "panel/main/rypanelres.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/ryactivexwin.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycmobject.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/cmpmgr/rycomponent.h"
#include "repository/cmpmgr/rypackage.h"
#include "repository/genobj/jngenfld.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/object/jnregion.h"
#include "repository/object/jntriple.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnvarfld.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/grpmdl2.h"
#include "resources/ids/panelelems.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
// Builds and maintains the regions, report bands and fields of a panel from the objects of its
// model region, and derives their sizes, names and kinds. Objects that arrive through fAddObj,
// AddViewFields or fReSync become fields in pkMakeField, which calls JnPEField::pkCreateField to
// build labels and data controls. fReSync pairs existing fields with model objects by object and
// occurrence, merges or deletes the rest and makes what is lacking. Property guards run before a
// change, and Refresh rebuilds a region after its kind has changed. The heading height and column
// counter are shared through temporary properties and reset when they must be worked out again.
LONG lRead(JnPnlElem* pElem, int iPropId, LONG lDefault = 0)
{
    std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(iPropId);
    return pValue ? pValue->lGetValue() : lDefault;
}

// Reads the value into a fresh instance just to get its state flags. The derived getters below use
// the answer to step back when the element has a value set, so an element without a definition or
// a prototype value answers false and gets the derived one.
bool fOwnValue(JnPnlElem* pElem, int iPropId)
{
    JnPropDef* pDef = pElem->pkGetPropertyDef(iPropId);
    if (!pDef || !pDef->pkGetStoreValue()) return false;
    std::unique_ptr<JnStoreValue> pOwn(pDef->pkGetStoreValue()->CreateSvInstance());
    if (!pOwn) return false;
    // A table default is no value of the element's own.
    const int f = pElem->fCopyPropertyValueWithState(pDef, pOwn.get());
    return (f & (PF_OWN | PF_BASE)) != 0 && !(f & PF_TABLE_DEFAULT);
}

// Whether the program runs a batch import: its questions and limits stand aside.
bool fBatchImport()
{
    // Without an application object, or with callbacks of another class, the program counts as
    // interactive.
    auto* pCallbacks = pk_APP ? dynamic_cast<RyPanelDllCallbacks*>(pk_APP->pkCallbacks) : nullptr;
    return pCallbacks && pCallbacks->fIsBatchImport();
}

// The question of a region kind change: true for Yes. Only a region with children has
// values to lose; a load or re-synchronisation (bulk update) and a batch import do not ask.
bool fKindChangeAccepted(JnPnlElem* pRegion)
{
    JnPanel* pPanel = pRegion->pkGetPanel();
    if (!pRegion->fHasChildren() || (pPanel && pPanel->fInBulkUpdate()) || fBatchImport()) return true;
    // Without a modal service nobody can answer, and the change is refused. So is it for an answer
    // other than Yes.
    RyModalService* pModal = RyGetModalService();
    return pModal && pModal->MessageBox(RyResText(kMsgRgnKindChangeLoses), RyResText(kTxtRollbackCaption),
                                        MB_YESNO | MB_ICONQUESTION, nullptr) == IDYES;
}

// An element with no stored visibility counts as shown, hence the default of 1.
bool fShown(JnPnlElem* pElem) { return !pElem->fIsDeleted() && lRead(pElem, kPropVisible, 1) != 0; }

// An object that is no longer stored reads as null, so callers treat a field whose model object
// has gone like one that has no object.
JnObj* pobjRead(JnPnlElem* pElem, int iPropId)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
    auto* pValue = dynamic_cast<JnSvJnObj*>(p.get());
    JnObj* pObj = pValue ? pValue->pobjGetObj() : nullptr;
    return pObj && pObj->fIsStored() ? pObj : nullptr;
}

// An object and occurrence as one key of the matching index.
struct OccurrenceKey {
    // Objects are compared by address. Occurrence 0 means the object as a whole; numbered
    // occurrences start at 1.
    JnObj* pObj;
    int32_t lOccurrence;
    bool operator==(const OccurrenceKey& o) const { return pObj == o.pObj && lOccurrence == o.lOccurrence; }
};
struct OccurrenceHash {
    size_t operator()(const OccurrenceKey& k) const
    {
        // Occurrence numbers are small, so the multiplication spreads them over the bits before
        // they are mixed with the address. Occurrence 0 leaves the hash of the address unchanged.
        return std::hash<const void*>()(k.pObj) ^ (static_cast<size_t>(k.lOccurrence) * 0x9e3779b97f4a7c15ull);
    }
};

// The pairs of a list not yet taken, found by key: each key's positions in list order.
class OccurrenceIndex {
public:
    // The index keeps a reference to the list and positions in it, so the list must outlive the
    // index and must not change after this point. Callers remove unwanted pairs first and build
    // the index last.
    explicit OccurrenceIndex(const std::vector<JnObjOccurrence>& pairs) : m_pairs(pairs), m_fTaken(pairs.size(), 0)
    {
        m_index.reserve(pairs.size());
        // A pair that occurs twice gets two positions, so two fields can each take one. With the
        // pairs (A,1), (B,0), (A,1), the key (A,1) holds positions 0 and 2: two calls of fTake
        // succeed, a third fails, and Left returns (B,0).
        for (size_t i = 0; i < pairs.size(); ++i) m_index[{pairs[i].pObj, pairs[i].lOccurrence}].push_back(i);
    }
    // Takes the first pair of the key: true when there was one left.
    bool fTake(const OccurrenceKey& key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end() || it->second.empty()) return false;
        m_fTaken[it->second.front()] = 1;
        // The key stays in the map with an empty list once its last position is taken, which is
        // why the lookup above also tests for an empty list.
        it->second.erase(it->second.begin());
        return true;
    }
    // The pairs left, in their order.
    std::vector<JnObjOccurrence> Left() const
    {
        std::vector<JnObjOccurrence> out;
        for (size_t i = 0; i < m_pairs.size(); ++i)
            if (!m_fTaken[i]) out.push_back(m_pairs[i]);
        return out;
    }

private:
    const std::vector<JnObjOccurrence>& m_pairs;
    std::vector<char> m_fTaken;
    std::unordered_map<OccurrenceKey, std::vector<size_t>, OccurrenceHash> m_index;
};

// A field element may show an element of an array field itself: it stands for that
// occurrence of the array. The arrays' elements are read once each.
class ArrayElements {
public:
    OccurrenceKey Key(JnObj* pObj, int32_t lOccurrence)
    {
        // An array element is recognised by its scopes: the field is scoped by a number, and the
        // number by the array field. A field that already carries an occurrence number is left as
        // it is.
        JnObj* pNumber =
            pObj && lOccurrence == 0 && pObj->pkGetObjType() == pk_TYPE_Field ? pObj->pobjGetScope() : nullptr;
        JnObj* pArray = pNumber && pNumber->pkGetObjType() == pk_TYPE_Number ? pNumber->pobjGetScope() : nullptr;
        if (!pArray || pArray->pkGetObjType() != pk_TYPE_Field) return {pObj, lOccurrence};
        // The entry is made even when the field turns out to be no array; its empty list then
        // spares a second look for the next field with the same scope.
        auto [it, fNew] = m_elements.try_emplace(pArray);
        if (fNew) {
            JnGenFld array(pArray, nullptr, 0, 0);
            JnContainer<JnObj> elements;
            if (array.fIsArray()) array.iGetArrayElements(elements);
            for (JnObj* p : elements) it->second.push_back(p);
        }
        const auto at = std::find(it->second.begin(), it->second.end(), pObj);
        if (at == it->second.end()) return {pObj, lOccurrence};
        // Positions count from 1 to match occurrence numbers. If array A has the elements e1, e2
        // and e3, a field showing e2 gets the key (A,2) and so matches the model's second
        // occurrence of A.
        return {pArray, static_cast<int32_t>(at - it->second.begin() + 1)};
    }

private:
    std::unordered_map<JnObj*, std::vector<JnObj*>> m_elements;
};

// The link between a region element and the model is its variable. The result is null when the
// region has no stored variable or the panel's object is not a JnPnlObj, and callers take null to
// mean that there is no model to follow.
JnRegion* pkModelRegion(JnPnlElem* pRegion)
{
    JnPanel* pPanel = pRegion->pkGetPanel();
    JnObj* pVariable = pobjRead(pRegion, kPropVariable);
    auto* pPnlObj = pPanel ? dynamic_cast<JnPnlObj*>(pPanel->pobjGetPnlObj()) : nullptr;
    return pVariable && pPnlObj ? pPnlObj->pkGetRegion(pVariable) : nullptr;
}

// Whether the panel has a stored layout already.
bool fHasStoredLayout(JnPanel* pPanel)
{
    JnLargeProperty* pLayout = pPanel ? pPanel->pkGetLayoutProperty() : nullptr;
    return pLayout && pLayout->iGetLength() > 0;
}
} // namespace

// ---- Regions

int JnPEBasicRegion::fValidateValue(int iPropId, JnStoreValue* pValue)
{
    auto* pPair = dynamic_cast<JnSvPoint*>(pValue);
    // Just the pair 0,0 is refused, and just in mode 4 on a panel device. A position with one
    // zero, such as 0,5, goes on to the base check.
    if (iPropId == 0 && pPair && m_pPanel && iPanelMode() == 4 && m_pPanel->eGetDeviceType() == DT_PANEL &&
        pPair->GetPair().a == 0 && pPair->GetPair().b == 0) {
        m_pPanel->SetLastError(kMsgPnlPropInvalidPosition, strPnlForm(kTxtPnlFormNotOrigin));
        return 0;
    }
    return JnPELogicalControl::fValidateValue(iPropId, pValue);
}

int JnPEBasicRegion::fSetTemporaryPropertyValue(int iPropId, LONG lValue)
{
    if (iPropId != 150) return JnPELogicalControl::fSetTemporaryPropertyValue(iPropId, lValue);
    // The counter holds the last column number given out. fReSync sets it to 0, and each grid
    // column that numbers itself in NumberColumn writes it back one higher.
    m_lColumns = lValue;
    SetDirtyProperty(kPropColumnCounter);
    IncrementChangeNumber();
    return 1;
}

int JnPEBasicRegion::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    if (iPropId == 150) return dest.iCopyNumber(m_lColumns, PF_COMPUTED);
    // The colour is derived just for region kind 2 and just while no background has been set on
    // the element itself.
    if (iPropId == 14 && m_pPanel && lRead(this, kPropRegionKind) == 2 && !fOwnValue(this, kPropBackgroundColour)) {
        // A child panel site takes its background from the kind of window the panel is (38).
        std::unique_ptr<JnStoreValue> pWindow = m_pPanel->ReadValue(kPropPanelStyle);
        // A panel without a stored style is treated as style 4.
        const LONG l = pWindow ? pWindow->lGetValue() : 4;
        const COLORREF colour = l == 2 || l == 6  ? GetSysColor(COLOR_BTNSHADOW)
                                : l == 4 || l > 6 ? COLORREF{255}
                                                  : GetSysColor(COLOR_WINDOW);
        return iCopyPropNumber(kPropBackgroundColour, static_cast<LONG>(colour), dest, 1);
    }
    if (iPropId == 66 && !fOwnValue(this, kPropLeftLabelWidth)) {
        // Each field reports the width of its own left label under the same property, and the
        // region takes the largest. Fields with widths of 40, 75 and 60 give 75; a region without
        // fields gives 0. Fields nested inside other fields are not asked here.
        LONG lWidest = 0;
        for (JnPnlElem* pChild : rkGetChildren())
            if (pChild->fIsClass(6)) lWidest = std::max(lWidest, lRead(pChild, kPropLeftLabelWidth));
        return dest.iCopyNumber(lWidest, PF_COMPUTED);
    }
    return JnPELogicalControl::fCopyDerivedPropertyValue(iPropId, dest);
}

const char* JnPEBasicRegion::pszGetName(char* pszBuf, unsigned long ulFlags)
{
    // The name is that of the region's object, with the parent's name and a dot before it when
    // flag 2 is set and the parent is not the panel itself. The parent applies the same flags, so
    // deeper nesting gives longer paths. Without a buffer or an object name the base class
    // answers.
    JnObj* pVariable = pszBuf ? pobjGetObj() : nullptr;
    if (!pVariable || !pVariable->pszGetName()) return JnPELogicalControl::pszGetName(pszBuf, ulFlags);
    std::string strName;
    if ((ulFlags & 2) && pkGetParent() && pkGetParent() != m_pPanel) {
        char szParent[256] = {};
        if (const char* psz = pkGetParent()->pszGetName(szParent, ulFlags)) strName = std::string(psz) + ".";
    }
    strName += pVariable->pszGetName();
    // The caller's buffer must hold 256 bytes: up to 255 characters are copied and the end mark
    // follows. A longer name is cut without notice.
    const size_t n = std::min(strName.size(), size_t{255});
    std::memcpy(pszBuf, strName.c_str(), n);
    pszBuf[n] = '\0';
    return pszBuf;
}

int JnPEBasicRegion::fCanSetObj(JnObjType*, int iPropId)
{
    // A negative id is ruled out first, before the property type is looked up.
    return iPropId >= 0 && eGetPropertyType(iPropId) == PVT_RICHTEXT;
}

namespace {
// A component that the component manager can open: one held by the package that scopes it.
bool fCanOpenComponent(JnObj* pComponent)
{
    // The test is made in two stages: the component must be scoped by a package, and that package
    // must in turn hand out this very component. The package and component objects obtained from
    // the manager are owned here and released on return.
    if (!pComponent || pComponent->pkGetObjType() != pk_TYPE_Component) return false;
    JnObj* pScope = pComponent->pobjGetScope();
    if (!pScope || pScope->pkGetObjType() != pk_TYPE_Package) return false;
    RyComponentManagerClient manager;
    std::unique_ptr<RyPackage> pPackage(manager->get_Package(pScope));
    std::unique_ptr<RyComponent> pHeld(pPackage ? pPackage->get_Component(pComponent) : nullptr);
    return pHeld && pHeld->GetBaseObj() == pComponent;
}

// The component a field refers to; null when none.
JnObj* pobjReferredComponent(JnObj* pField)
{
    // The first stored reference decides; triples that are no longer stored are passed over.
    for (JnTriple* p = pField ? pField->pkGetTriples() : nullptr; p; p = p->pkNext())
        if (p->fIsStored() && p->pkGetVerb() == pk_VERB_FldReferenceCom) return p->pobjGetTarget();
    return nullptr;
}

// A component's property that holds an object: it refers to a field, an interface or a
// component, or its system type is "Object". No field of a panel can show it.
bool fIsObjectProperty(JnObj* pField)
{
    // One matching triple is enough. The type name is compared without regard to case, and a type
    // without a name cannot match.
    for (JnTriple* p = pField ? pField->pkGetTriples() : nullptr; p; p = p->pkNext()) {
        if (!p->fIsStored()) continue;
        JnVerb* pVerb = p->pkGetVerb();
        if (pVerb == pk_VERB_FldReferenceFld || pVerb == pk_VERB_FldReferenceInt || pVerb == pk_VERB_FldReferenceCom)
            return true;
        JnObj* pType = pVerb == pk_VERB_FldTypeSys ? p->pobjGetTarget() : nullptr;
        if (pType && pType->pszGetName() && strcasecmp(pType->pszGetName(), "Object") == 0) return true;
    }
    return false;
}
} // namespace

// Answers 1 when the object can be added, 0 when it does not fit this region or is shown already,
// and 3 when it is a component, or belongs to one, that cannot be opened or shown. Callers must
// compare with 1, since 3 is also non-zero.
int JnPEBasicRegion::fCanAddObj(JnObj* pObj)
{
    if (!pObj || fIsDefault() || lRead(this, kPropRegionKind) == 2) return 0;
    JnObjType* pType = pObj->pkGetObjType();
    if (pType == pk_TYPE_Component && !fCanOpenComponent(pObj)) return 3;
    if (pType == pk_TYPE_View) {
        std::unique_ptr<JnStoreValue> pShown = ReadValue(kPropRegionView);
        auto* pView = dynamic_cast<JnSvJnObj*>(pShown.get());
        // A region shows one view, so a second one is refused while the first is set. During a
        // bulk update the view may be replaced.
        return m_pPanel && (m_pPanel->fInBulkUpdate() || !pView || !pView->pobjGetObj()) ? 1 : 0;
    }
    // A component's events and methods, and its properties that hold objects, are never shown.
    if (RyComponentManager::IsEvent(pObj) || RyComponentManager::IsMethod(pObj)) return 3;
    if (pType != pk_TYPE_Field && pType != pk_TYPE_Attribute && pType != pk_TYPE_Component) return 0;
    if (pType == pk_TYPE_Field && RyComponentManager::IsProperty(pObj) && fIsObjectProperty(pObj)) return 3;
    if (pType == pk_TYPE_Field) {
        // A field that refers to a component is held to the same rule as the component itself,
        // because fAddObj builds the component's control for it.
        JnObj* pComponent = pobjReferredComponent(pObj);
        if (pComponent && !fCanOpenComponent(pComponent)) return 3;
    }
    // An object is shown once per region. Deleted fields do not count, so an object can be added
    // again after its field has been removed.
    for (JnPnlElem* pChild : rkGetChildren()) {
        if (!pChild->fIsClass(6) || pChild->fIsDeleted()) continue;
        std::unique_ptr<JnStoreValue> pShown = pChild->ReadValue(kPropObject);
        auto* pValue = dynamic_cast<JnSvJnObj*>(pShown.get());
        if (pValue && pValue->pobjGetObj() == pObj) return 0;
    }
    return 1;
}

// Adds one object and appends the fields made for it to out, which is not emptied here. The object
// may be a component, a view, or a field that repeats and so yields several fields. A failure at a
// later occurrence returns 0, with the fields made before it still in out.
int JnPEBasicRegion::fAddObj(JnPEChgeCommand* pCmd, JnObj* pObj, JnContainer<JnPnlElem>& out)
{
    // 3 refuses outright as 0 does.
    if (fCanAddObj(pObj) != 1 || !m_pPanel) return 0;
    // A component: a field named for it, holding its ActiveX element.
    if (pObj->pkGetObjType() == pk_TYPE_Component) {
        RyCMObjectBase component(nullptr, pObj);
        JnPnlElem* pField = pkCreateComponentField(&component, this);
        if (pField) out.AddToTail(pField);
        return pField != nullptr;
    }
    JnObj* pVariable = pobjGetObj();
    // Recording enters the object in the panel object under the region's variable. Without a
    // variable there is nothing to record it under, and a command can switch recording off.
    const bool fRecord = pVariable && !(pCmd && (pCmd->iFlags & JnPEChgeCommand::kNoRegionRecord));
    if (pObj->pkGetObjType() == pk_TYPE_View) {
        JnSvJnObj value;
        value.SetObj(pObj);
        if (!fSetPropertyValue(kPropRegionView, &value, nullptr)) return 0;
        if (pVariable) fAddObjectToPanel(pobjGetPnl(), pObj, pVariable->pszGetName(), pVariable->surGetSurrogate());
        // The view's fields come with it.
        if (!m_pPanel->fInBulkUpdate()) {
            // The model region is loaded again after the view has been recorded, because making
            // the view's fields asks it which objects it holds.
            if (JnRegion* pModel = pkModelRegion(this)) pModel->LoadObjects();
            AddViewFields(pObj, &out);
        }
        return 1;
    }
    // An object without repeats still needs one field, hence the lower bound of 1. A field that
    // occurs three times gives three fields numbered 1, 2 and 3; a single one is passed with
    // occurrence 0, for which pkMakeField stores no number.
    const int n = std::max(JnPnlObjStore::pkGetPnlObjStore()->iGetFieldOccurs(pObj), 1);
    LONG x = 0, y = 0;
    const bool fAt = pCmd && (pCmd->iFlags & JnPEChgeCommand::kHasPosition) && fReadPair(this, kPropPosition, x, y);
    JnObj* pComponent = pObj->pkGetObjType() == pk_TYPE_Field ? pobjReferredComponent(pObj) : nullptr;
    for (int i = 0; i < n; ++i) {
        JnPnlElem* pField = nullptr;
        if (pComponent) {
            // A new field of the component's field, under a control name the developer gives.
            RyCMObjectBase component(nullptr, pComponent);
            // The name is settled before the model object is created, so that nothing is left in
            // the model when no name comes back.
            RyString strName;
            JnLocalMdl* pModel = JnAppLocalMdl();
            if (!pModel || !fGetUniqueControlName(m_pPanel, &component, strName)) return 0;
            JnObj* pNew = pModel->NewObject(strName.c_str(), pk_TYPE_Field, nullptr);
            if (!pNew) return 0;
            // The new field is tied to the component's field by this triple. The panel field is
            // then made for the new one, with the component passed along so that its control is
            // built.
            pModel->CreateTriple(pNew, pk_VERB_FldIsFld, pObj, 0);
            pField = pkMakeField(pNew, n > 1 ? i + 1 : 0, fRecord, nullptr, pComponent);
        } else {
            pField = pkMakeField(pObj, n > 1 ? i + 1 : 0, fRecord, nullptr);
        }
        if (!pField) return 0;
        if (fAt) {
            JnSvPoint at;
            // The command's point is turned into one relative to the region. With the region at
            // 100,50 and the point at 120,80 the field is placed at 20,30.
            at.SetPair(pCmd->x - x, pCmd->y - y);
            pField->fSetPropertyValue(kPropPosition, &at, nullptr);
        }
        out.AddToTail(pField);
    }
    return 1;
}

JnObj* JnPEBasicRegion::pobjGetView() { return pobjRead(this, kPropRegionView); }

// Makes the panel field for one object and everything that goes with it: the model record, the
// occurrence number, the label settings of a report band and the field displayed in its place.
// fRecord is false for an object that the model holds already. The result is null when the field
// could not be created.
JnPnlElem* JnPEBasicRegion::pkMakeField(JnObj* pObj, int32_t lOccurrence, bool fRecord, JnContainer<JnPnlElem>* pOut,
                                        JnObj* pComponent)
{
    if (!m_pPanel || !pObj) return nullptr;
    // The panel's units are remembered and put back straight after the creation, before the result
    // is tested, so that they are restored on failure too.
    const int iUnits = m_pPanel->iGetUnits();
    JnPnlElem* pField = JnPEField::pkCreateField(this, pObj, pComponent);
    m_pPanel->SetUnits(iUnits);
    if (!pField) return nullptr;
    JnObj* pVariable = pobjRead(this, kPropVariable);
    auto* pPnlObj = dynamic_cast<JnPnlObj*>(m_pPanel->pobjGetPnlObj());
    JnObj* pView = pobjGetView();
    // An object that the region's view already supplies is not recorded a second time, and nothing
    // is recorded while the panel is being built.
    if (fRecord && pVariable && pPnlObj && !m_pPanel->fGetFlag(JnPanel::kFlagBuilding) &&
        !(pView && pPnlObj->fViewHasObject(pVariable, pView, pObj)))
        fAddObjectToPanel(pPnlObj, pObj, pVariable->pszGetName(), pVariable->surGetSurrogate());
    if (lOccurrence > 0) pField->fSetPropertyValue(kPropOccurrence, static_cast<LONG>(lOccurrence));
    // In a report band the new field is told at once which labels to show. This has to come after
    // the creation, because the message acts on label children that exist by then.
    if (auto* pBand = dynamic_cast<JnRptRegion*>(this)) {
        LONG lMode = pBand->lGetLabelMode();
        pField->fMessage(4, this, 0, &lMode);
    }
    if (pOut) pOut->AddToTail(pField);
    // This can lead back into this method for the displayed field. The chain ends at a field that
    // has no displayed field, or whose displayed field is in the region already.
    pkCreateDisplayField(pField, pObj);
    return pField;
}

int JnPEBasicRegion::fCanDelete(JnPnlElem* pChild)
{
    if (pChild && pChild->fIsClass(6) && m_pPanel) m_pPanel->SetFlag(JnPanel::kFlagFieldsDeleted);
    return JnPEBase::fCanDelete(pChild);
}

JnPnlElem* JnPEBasicRegion::pkCreateDisplayField(JnPnlElem* pField, JnObj* pObj)
{
    JnRegion* pModel = pkModelRegion(this);
    if (!pField || !pObj || !pModel || !m_pPanel) return nullptr;
    // Reports and other panels use different verbs, so one field can be replaced by one field in
    // print and by another on screen.
    JnVerb* pVerb = m_pPanel->eGetDeviceType() == DT_REPORT ? pk_VERB_FldPrintedFld : pk_VERB_FldDisplayedFld;
    JnObj* pShown = nullptr;
    for (JnTriple* p = pObj->pkGetTriples(); p && !pShown; p = p->pkNext())
        if (p->fIsStored() && p->pkGetVerb() == pVerb) pShown = p->pobjGetTarget();
    // The displayed field is scoped by the field; one the region holds is shown already.
    if (!pShown || pShown == pObj || !pShown->fIsStored() || pShown->pobjGetScope() != pObj ||
        pModel->fHasObject(pShown))
        return nullptr;
    for (JnPnlElem* pChild : rkGetChildren())
        if (pChild->fIsClass(6) && pChild->fIsValid() && pobjRead(pChild, kPropObject) == pShown) return nullptr;
    JnPnlElem* pDisplay = pkMakeField(pShown, 0, true, nullptr);
    if (!pDisplay) return nullptr;
    // The field that is replaced is hidden, unless its visibility has been set on purpose; then
    // both are shown.
    if (!fOwnValue(pField, kPropVisible)) {
        pField->fUISetPropertyValue(kPropVisible, LONG{0}, 0);
        if (m_pPanel) m_pPanel->SetFlag(JnPanel::kFlagDisplayReplaced);
    }
    return pDisplay;
}

// Makes fields for those objects of the view that the region does not show yet, and appends them
// to pOut when one is given. It does nothing without a view, a variable or a panel object.
void JnPEBasicRegion::AddViewFields(JnObj* pView, JnContainer<JnPnlElem>* pOut)
{
    JnObj* pVariable = pobjRead(this, kPropVariable);
    auto* pPnlObj = m_pPanel ? dynamic_cast<JnPnlObj*>(m_pPanel->pobjGetPnlObj()) : nullptr;
    if (!pView || !pVariable || !pPnlObj) return;
    JnContainer<JnObj> inView;
    if (pPnlObj->iGetCtObjInView(pVariable, pView, &inView) <= 0) return;
    std::unordered_set<JnObj*> shown;
    for (JnPnlElem* pChild : rkGetChildren())
        if (pChild->fIsClass(6) && pChild->fIsValid())
            if (JnObj* p = pobjRead(pChild, kPropObject)) shown.insert(p);
    // The missing objects are collected before a field is made, since making one changes the
    // children and the question whether some were shown before must be answered from the old
    // state.
    std::vector<JnObj*> missing;
    bool fSomeShown = false;
    for (JnObj* p : inView) {
        if (shown.count(p))
            fSomeShown = true;
        else
            missing.push_back(p);
    }
    // Once a layout is stored, objects that are new in a known view come in hidden so that they do
    // not disturb it. If the view holds A, B and C and the layout shows A, then B and C are made
    // hidden; if it shows none of them, all three are visible.
    const bool fHide = fSomeShown && fHasStoredLayout(m_pPanel);
    for (JnObj* p : missing) {
        // The view holds them: they are not recorded again.
        JnPnlElem* pField = pkMakeField(p, 0, false, pOut);
        if (pField && fHide) pField->fSetPropertyValue(kPropVisible, LONG{0});
    }
}

int JnPEBasicRegion::fAddCtObj(JnPEChgeCommand* pCmd, JnContainer<JnObj>& objs, JnContainer<JnPnlElem>& out)
{
    // The output is emptied here, so a caller that collects from several calls needs a separate
    // container for this one.
    out.FlushElems();
    // One position cannot serve several objects, as their fields would lie on top of each other;
    // the fields are placed by the layout instead. The flag stays cleared in the caller's command.
    if (pCmd) pCmd->iFlags &= ~JnPEChgeCommand::kHasPosition;
    for (JnObj* p : objs)
        if (!fAddObj(pCmd, p, out)) return 0;
    return 1;
}

int JnPEBasicRegion::fAddCtQryObj(JnPEChgeCommand* pCmd, JnContainer<JnQryObj>& objs, JnContainer<JnPnlElem>& out)
{
    JnContainer<JnObj> real;
    for (JnQryObj* p : objs)
        if (p) real.AddToTail(p->pobjGetBaseReal());
    return fAddCtObj(pCmd, real, out);
}

// Brings the region in step with its model region in a fixed order: the view, the pairing of
// fields with objects, the removal of unpaired fields, the fields' own update, and last the fields
// for objects not shown. Returns 0 when there is no model region to follow.
int JnPEBasicRegion::fReSync(int fAddMissing)
{
    // The fields number themselves again during this update, so the count has to start from 0.
    m_lColumns = 0;
    JnRegion* pModel = m_pPanel ? pkModelRegion(this) : nullptr;
    if (!pModel) {
        // A region that shows no variable of the panel keeps its fields, each still brought in
        // step with its model field: its data control takes the field's kind.
        if (m_pPanel)
            for (JnPnlElem* pChild : std::vector<JnPnlElem*>(rkGetChildren().begin(), rkGetChildren().end()))
                if (pChild->fIsClass(6) && pChild->fIsValid()) pChild->fReSync(fAddMissing);
        return 0;
    }

    // The region shows the model region's first view.
    JnContainer<JnObj> views;
    pModel->iGetCtObjView(views);
    JnObj* pView = views.PeekHead();
    // The property is written just when the view differs, which avoids marking an unchanged region
    // as changed.
    if (pView && pobjGetView() != pView) {
        JnSvJnObj value;
        value.SetObj(pView);
        fSetPropertyValue(kPropRegionView, &value, nullptr);
    } else if (!pView && ReadValue(kPropRegionView))
        fResetPropertyValue(kPropRegionView);

    // The fields, those of the farthest base panel first and the panel's own last, so that an
    // inherited field wins over a local duplicate.
    std::unordered_map<LONG, size_t> rank;
    const std::vector<JnPanel*>& bases = m_pPanel->rkGetBasePanels();
    // The first base panel gets the highest of the base ranks. With three base panels the ranks
    // are 2, 1 and 0, and a field found under none of them gets 3, so the panel's own fields sort
    // last.
    for (size_t i = 0; i < bases.size(); ++i) rank.emplace(bases[i]->surGetSurrogate(), bases.size() - i - 1);
    struct Field {
        JnPnlElem* pElem;
        OccurrenceKey key;
        size_t iRank;
    };
    std::vector<Field> fields;
    ArrayElements arrays;
    for (JnPnlElem* pChild : rkGetChildren()) {
        if (!pChild->fIsClass(6) || !pChild->fIsValid()) continue;
        auto it = rank.find(pChild->surGetSurrogate());
        fields.push_back(
            {pChild, arrays.Key(pobjRead(pChild, kPropObject), static_cast<int32_t>(lRead(pChild, kPropOccurrence))),
             it != rank.end() ? it->second : bases.size()});
    }
    // The sort must be stable: among fields of equal rank the order of the children decides which
    // duplicate is kept.
    std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.iRank < b.iRank; });

    // The model's objects, stored: an object the view shows is shown once, from the view.
    std::vector<JnObjOccurrence> viewPairs, otherPairs;
    if (pView) iGetViewObjOccurrences(pModel, pView, viewPairs);
    iGetNonViewObjOccurrences(pModel, otherPairs);
    // Objects that are null or no longer stored are dropped, so a field that shows one finds no
    // partner and is removed below.
    auto gone = [](const JnObjOccurrence& o) { return !o.pObj || !o.pObj->fIsStored(); };
    viewPairs.erase(std::remove_if(viewPairs.begin(), viewPairs.end(), gone), viewPairs.end());
    std::unordered_set<OccurrenceKey, OccurrenceHash> fromView;
    for (const JnObjOccurrence& o : viewPairs) fromView.insert({o.pObj, o.lOccurrence});
    otherPairs.erase(std::remove_if(otherPairs.begin(), otherPairs.end(),
                                    [&](const JnObjOccurrence& o) {
                                        return gone(o) || fromView.count({o.pObj, o.lOccurrence});
                                    }),
                     otherPairs.end());
    // The lists are final from here on; the indexes point into them.
    OccurrenceIndex viewIndex(viewPairs), otherIndex(otherPairs);
    std::vector<char> fKept(fields.size(), 0);
    size_t nViewMatches = 0;
    // Each field takes at most one pair, in order of rank. If an inherited and a local field both
    // show (A,0) and the model has it once, the inherited one takes it and the local one stays
    // unpaired. The matches are counted because they decide later whether new fields of the view
    // are hidden.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].key.pObj && viewIndex.fTake(fields[i].key)) {
            fKept[i] = 1;
            ++nViewMatches;
        }
    for (size_t i = 0; i < fields.size(); ++i)
        if (!fKept[i] && fields[i].key.pObj && otherIndex.fTake(fields[i].key)) fKept[i] = 1;

    // An unmatched field goes; its values go into a kept field of the same object and occurrence.
    std::unordered_map<OccurrenceKey, JnPnlElem*, OccurrenceHash> kept;
    // Of several kept fields with one key the first stays in the map, which is the one of lowest
    // rank.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fKept[i]) kept.emplace(fields[i].key, fields[i].pElem);
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fKept[i]) continue;
        JnPnlElem* pField = fields[i].pElem;
        auto it = fields[i].key.pObj ? kept.find(fields[i].key) : kept.end();
        if (it != kept.end()) {
            // The values must be copied before the field is deleted. After that the delete is made
            // with 1 even if the field had local properties; without a field to take the values
            // over, the argument is 1 just when there are no local properties.
            it->second->CopyPropertyValues(pField);
            fDelete(pField, 1);
        } else
            fDelete(pField, !pField->fHasLocalProperties());
    }

    // The loop runs over a copy of the child list, because a field's update can add its displayed
    // field to this region. The existing fields are numbered here, so columns made below get
    // higher numbers.
    for (JnPnlElem* pChild : std::vector<JnPnlElem*>(rkGetChildren().begin(), rkGetChildren().end()))
        if (pChild->fIsValid()) pChild->fReSync(fAddMissing);

    // The model's objects no field shows: those of the view hidden when the layout is stored
    // and showed some of the view already.
    const bool fHideView = nViewMatches > 0 && fHasStoredLayout(m_pPanel);
    // New fields of the view are hidden just when earlier fields matched the view and a layout is
    // stored, as in AddViewFields. Left gives its own list, so making fields does not disturb the
    // loop.
    for (const JnObjOccurrence& o : viewIndex.Left())
        if (JnPnlElem* pField = pkMakeField(o.pObj, o.lOccurrence, true, nullptr); pField && fHideView)
            pField->fSetPropertyValue(kPropVisible, LONG{0});
    // Objects from outside the view are not hidden: they were added to the region one by one.
    for (const JnObjOccurrence& o : otherIndex.Left()) pkMakeField(o.pObj, o.lOccurrence, true, nullptr);

    SetAppearance(1);
    JnPECtrl::fReSync(fAddMissing);
    return 1;
}

int JnPEBasicRegion::fMapPropertyValue(int iPropId, JnStoreValue* pValue)
{
    auto* pShown = iPropId == 35 ? dynamic_cast<JnSvJnObj*>(pValue) : nullptr;
    if (!pShown) return JnPELogicalControl::fMapPropertyValue(iPropId, pValue);
    JnObj* pView = pShown->pobjGetObj();
    // Translates a view into the one that stands for it under this region's variable. When the
    // variable, the panel object, the verb or the query store is lacking, or nothing is found, the
    // value stays as it was; the result is 1 in these cases too.
    JnObj* pVariable = pobjRead(this, kPropVariable);
    auto* pPnlObj = m_pPanel ? dynamic_cast<JnPnlObj*>(m_pPanel->pobjGetPnlObj()) : nullptr;
    if (!pView || !pVariable || !pPnlObj || !pPnlObj->pkGetVwVerb()) return 1;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pTarget =
        pStore ? pkJnQueryTripleTarget(pStore, pPnlObj, pPnlObj->pkGetVwVerb(), pView, pVariable) : nullptr;
    if (JnObj* pMapped = pTarget ? pTarget->pobjGetBaseReal() : nullptr) pShown->SetObj(pMapped);
    return 1;
}

int JnPEBasicRegion::fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv)
{
    if (eMsg != 8) return JnPELogicalControl::fMessage(eMsg, pElem, us, pv);
    JnRegion* pModel = pkModelRegion(this);
    // Message 8 brings in the objects that the model region holds locally. With none of them there
    // is nothing to do, and the message counts as handled.
    if (!pModel || !pModel->fHasLocalObjs()) return 1;
    JnContainer<JnPnlElem> created;
    if (JnObj* pView = pobjGetView()) AddViewFields(pView, &created);
    // The set is built after the view's fields have been made, so that an object that is both in
    // the view and local does not get a second field.
    std::unordered_set<JnObj*> shown;
    for (JnPnlElem* pChild : rkGetChildren())
        if (pChild->fIsClass(6) && pChild->fIsValid())
            if (JnObj* p = pobjRead(pChild, kPropObject)) shown.insert(p);
    JnContainer<JnObj> local, missing;
    pModel->GetCtObjLocal(local);
    JnContainer<JnPnlElem> more;
    for (JnObj* p : local) {
        if (!p || p->pkGetObjType() == pk_TYPE_View || shown.count(p)) continue;
        // A recorded field of a component is the field to show: no new one is named for it.
        if (JnObj* pComponent = p->pkGetObjType() == pk_TYPE_Field ? pobjReferredComponent(p) : nullptr)
            pkMakeField(p, 0, false, &more, pComponent);
        else
            missing.AddToTail(p);
    }
    // A container of its own is needed here, as fAddCtObj empties the one it is given.
    JnContainer<JnPnlElem> added;
    if (missing.iGetLength()) fAddCtObj(nullptr, missing, added);
    more.CopyContainer(added);
    created.CopyContainer(more);
    JnObj* pPnlObj = m_pPanel ? m_pPanel->pobjGetPnlObj() : nullptr;
    // When the panel object cannot be edited, the fields created here are closed to editing as
    // well.
    if (pPnlObj && !pPnlObj->fCanEdit(0, 1))
        for (JnPnlElem* p : created) p->SetEdit(0);
    return 1;
}

void JnPEBasicRegion::Rebuild(bool fGrid, bool fKeepBands, bool fAnyFilter)
{
    if (!m_pPanel) return;
    // With fAnyFilter the current filter is lifted while the children are collected, so that those
    // it hides are deleted too, and then put back. Without it, children outside the filter survive
    // the rebuild.
    JnPnlFilter* pPrevious = m_pPanel->pkGetCurrentFilter();
    if (fAnyFilter) m_pPanel->SetCurrentFilter(nullptr);
    JnContainer<JnPnlElem> children;
    iGetCtElement(children);
    if (fAnyFilter) m_pPanel->SetCurrentFilter(pPrevious);
    // The children were gathered into a container first, since deleting changes the region's own
    // list. With fKeepBands the elements of type 20 stay.
    for (JnPnlElem* p : children)
        if (!(fKeepBands && p->eGetType() == 20)) fDelete(p, !p->fHasLocalProperties());
    // The fields are made anew from the model for the new kind. This must follow the deletion, or
    // the old fields would be paired and kept. The size is reset and the layout run afterwards,
    // when the new children are known.
    fReSync(0);
    if (!fGrid) fResetPropertyValue(kPropSize);
    SetAppearance(1);
    Layout(0, 0);
}

// ---- Regions of panels and pages

int JnPERegion::fCanSetProperty(int iPropId, JnStoreValue* pValue)
{
    if (!m_pPanel || !pValue) return JnPEBasicRegion::fCanSetProperty(iPropId, pValue);
    const LONG lKind = lRead(this, kPropRegionKind);
    switch (iPropId) {
    case 1:
        // In mode 2 a region of kind 1 or 2 may be sized directly, without asking the base class;
        // kind 0 goes through the usual check.
        if (iPanelMode() == 2 && lKind != 0) return 1;
        break;
    case 45:
        // An inherited region keeps the kind its base panel gave it.
        if (!fIsBase()) {
            m_pPanel->SetLastError(kMsgPnlPropInherited);
            return 0;
        }
        // Setting the same kind again changes nothing, so the question about lost values is
        // skipped.
        if (pValue->lGetValue() == lKind) break;
        if (pValue->lGetValue() == 2 && lRead(m_pPanel, kPropPanelStyle) == 1) {
            // A frame of child windows holds no child panel sites.
            if (!fBatchImport())
                if (RyModalService* pModal = RyGetModalService())
                    pModal->MessageBox(pszPanelString(kPnlMsgNoChildPanelSites), RyResText(kTxtRollbackCaption),
                                       MB_OK | MB_ICONEXCLAMATION, nullptr);
            m_pPanel->SetLastError(0);
            return 0;
        }
        // A refusal after the question leaves no error: the user has been told.
        if (!fKindChangeAccepted(this)) {
            m_pPanel->SetLastError(0);
            return 0;
        }
        break;
    case 59:
        // A region of kind 2 keeps data kind 2, the value PropertyValueChanged gives it when it
        // becomes that kind.
        if (lKind == 2 && pValue->lGetValue() != 2) {
            m_pPanel->SetLastError(0);
            return 0;
        }
        break;
    case 71:
    case 229:
        // Both ends are allowed: 0 and 9999 pass, -1 and 10000 are refused.
        if (pValue->lGetValue() < 0 || pValue->lGetValue() > 9999) {
            m_pPanel->SetLastError(kMsgPnlPropInvalidValue, strPnlForm(kTxtPnlFormRange, 0, 9999));
            return 0;
        }
        break;
    default: break;
    }
    return JnPEBasicRegion::fCanSetProperty(iPropId, pValue);
}

// The smallest heading height: 1 for a grid outside reports, 0 otherwise.
LONG JnPERegion::lHeadingStart() { return m_pPanel && m_pPanel->eGetDeviceType() != DT_REPORT && fIsGrid() ? 1 : 0; }

LONG JnPERegion::lGetHeadingHeight()
{
    // The height is cached, and a negative value means that it must be worked out. Refresh sets it
    // back when children come or go, and other elements do so through property 228.
    if (m_lHeading >= 0) return m_lHeading;
    // The lowest bottom of the shown column headings, each below its field's top.
    LONG lHeight = lHeadingStart();
    // Headings can sit at any depth, because a structure field holds further fields, so the tree
    // is walked with a list of pending elements. Children are queued before their parent is
    // tested, and so are reached whatever the parent's type.
    std::vector<JnPnlElem*> pending(rkGetChildren().begin(), rkGetChildren().end());
    while (!pending.empty()) {
        JnPnlElem* p = pending.back();
        pending.pop_back();
        for (JnPnlElem* pChild : p->rkGetChildren()) pending.push_back(pChild);
        if (p->eGetType() != 48 || !fShown(p)) continue;
        LONG x = 0, y = 0, w = 0, h = 0;
        fReadPair(p, kPropSize, w, h);
        if (JnPnlElem* pField = p->pkGetParentOfClass(6)) fReadPair(pField, kPropPosition, x, y);
        // A heading is measured from its field's top. Headings 16 high at a field top of 0 and 20
        // high at a field top of 10 give 16 and 30, so the height is 30.
        lHeight = std::max(lHeight, y + h);
    }
    m_lHeading = lHeight;
    return m_lHeading;
}

int JnPERegion::fSetTemporaryPropertyValue(int iPropId, LONG lValue)
{
    if (iPropId != 228) return JnPEBasicRegion::fSetTemporaryPropertyValue(iPropId, lValue);
    // Negative values are stored as -1, which asks for a new measurement. Other values are raised
    // to the smallest height, so 0 on a screen grid becomes 1.
    m_lHeading = lValue < 0 ? -1 : std::max(lValue, lHeadingStart());
    SetDirtyProperty(kPropHeadingHeight);
    IncrementChangeNumberDeep();
    return 1;
}

int JnPERegion::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    if (iPropId == 228) return dest.iCopyNumber(lGetHeadingHeight(), PF_COMPUTED);
    if (iPropId == 1 && m_pPanel && m_pPanel->eGetDeviceType() != DT_REPORT) {
        const LONG lKind = lRead(this, kPropRegionKind);
        // A region of kind 2 in mode 2 has no derived size, so 0 is returned and the size set on
        // it holds.
        if (iPanelMode() == 2 && lKind == 2) return 0;
        if (iPanelMode() == 2 && lKind == 1) {
            // A size set on the grid itself goes before the measured one.
            if (fOwnValue(this, kPropSize)) return 0;
            LONG w = 0, h = 0;
            if (!fReadPair(this, kPropDefaultSize, w, h)) {
                // A grid read from a stored layout is not measured until a layout runs; the
                // device's measure of it stands for the size, so its headings show.
                JnPnlDevice* pDevice = m_pPanel->pkGetDevice();
                if (!pDevice) return 0;
                const JnDevPair size = pDevice->dimGetDefaultSize(this);
                w = size.x, h = size.y;
            }
            JnSvSize value;
            value.SetPair(w, h);
            return iCopyValueTo(value, dest, PF_COMPUTED);
        }
        if (iPanelMode() == 4 && lKind != 0) {
            // A subfile repeats its rows below the headings.
            std::string strSize;
            // The base size is fetched as text and parsed back, because it has to be changed
            // before it goes to the caller's destination. When the base derives none, the stored
            // size is used.
            const int f = JnPEBasicRegion::fCopyDerivedPropertyValue(kPropSize, JnPropDest{&strSize, nullptr});
            JnSvSize value;
            if (f)
                SetStoreValueUsingString(&value, strSize.c_str());
            else if (!fCopyPropertyValueWithState(kPropSize, &value))
                return 0;
            LONG w = value.GetPair().a, h = value.GetPair().b;
            const LONG lRows = lRead(this, kPropRows, 1);
            // The size covers the headings and one row, and the headings are not repeated. With a
            // height of 5, headings of 2 and 4 rows this gives 5 + 3 * (5 - 2) = 14, and the
            // heading line below makes it 15.
            if (lRows >= 2) h += (lRows - 1) * (h - lGetHeadingHeight());
            if (lRead(this, kPropNoHeadingLine) == 0) h += 1;
            value.SetPair(w, h);
            return iCopyValueTo(value, dest, f ? f : PF_COMPUTED);
        }
    }
    return JnPEBasicRegion::fCopyDerivedPropertyValue(iPropId, dest);
}

namespace {
// A field added to a grid of a Windows panel or page gets the column width of its content,
// in the device's units.
void SetGridColumnWidth(JnPnlElem* pParent, JnPnlElem* pAdded)
{
    JnPanel* pPanel = pParent->pkGetPanel();
    if (!pAdded || !pAdded->fIsClass(6) || !pPanel || pPanel->eGetDeviceType() == DT_REPORT || pPanel->iGetMode() != 2)
        return;
    // The parent may be the region itself or a field in it, so a column added inside a structure
    // is handled as well. Both Refresh methods below call this when a child is added.
    JnPnlElem* pRegion = pParent->eGetType() == 3 ? pParent : pParent->pkGetParentOfType(3);
    JnPnlDevice* pDevice = pPanel->pkGetDevice();
    if (!pRegion || !pRegion->fIs(kPropRegionKind, 1) || !pDevice) return;
    pAdded->fSetTemporaryPropertyValue(kPropColumnWidth, pDevice->iGetContentWidth(pAdded) + 16);
}
} // namespace

void JnPERegion::Refresh(int fFromAncestor)
{
    if (fIsDirty(PD_PROPERTY) && iGetDirtyPropertyId() == 45 && m_pPanel && !m_pPanel->fInBulkUpdate()) {
        const LONG lKind = lRead(this, kPropRegionKind);
        // The rebuild waits for Refresh, when the new kind is already stored and can be read. A
        // region of kind 2 is left alone: fCanAddObj admits no objects to it.
        if (lKind != 2) Rebuild(lKind == 1, false, true);
    }
    // A new or deleted child can change the lowest heading, so the cached height is given up
    // before the base class refreshes.
    if (fIsDirty(PD_CHILD_ADDED | PD_CHILD_DELETED)) m_lHeading = -1;
    if (fIsDirty(PD_CHILD_ADDED)) SetGridColumnWidth(this, pkGetDirtyElement());
    JnPEBasicRegion::Refresh(fFromAncestor);
}

void JnPERegion::PropertyValueChanged(int iPropId, JnStoreValue* pOld)
{
    if (iPropId == 45 && m_pPanel && !m_pPanel->fInBulkUpdate()) {
        const LONG lKind = lRead(this, kPropRegionKind);
        // A missing old value counts as kind 0.
        const LONG lOld = pOld ? pOld->lGetValue() : 0;
        JnSvSize size;
        if (lKind == 2 && lOld != 2) {
            fSetPropertyValue(kPropDataKind, LONG{2});
            LONG w = 0, h = 0;
            fReadPair(this, kPropSize, w, h);
            // A region that becomes kind 2 keeps a size it already has; just when neither side is
            // positive does it get 200 by 100.
            if (w <= 0 && h <= 0) {
                size.SetPair(200, 100);
                fSetPropertyValue(kPropDefaultSize, &size, nullptr);
                fSetPropertyValue(kPropSize, &size, nullptr);
            }
        } else if (lKind != 2 && lOld == 2) {
            fResetPropertyValue(kPropDataKind);
            // On leaving kind 2 both sizes become -1 by -1. If the region turns into kind 2 again
            // with that size, the test above finds no positive side and gives it 200 by 100 once
            // more.
            size.SetPair(-1, -1);
            fSetPropertyValue(kPropDefaultSize, &size, nullptr);
            fSetPropertyValue(kPropSize, &size, nullptr);
        }
    }
    JnPEBasicRegion::PropertyValueChanged(iPropId, pOld);
}

// ---- Report bands

int JnRptRegion::fCanSetProperty(int iPropId, JnStoreValue* pValue)
{
    if (!m_pPanel || !pValue) return JnPEBasicRegion::fCanSetProperty(iPropId, pValue);
    // The position of a band cannot be set; refusing it here covers the attempt before other
    // checks run.
    if (iPropId == 0) {
        m_pPanel->SetLastError(kMsgPnlPropCannotModify);
        return 0;
    }
    if (iPropId == 45 && pValue->lGetValue() != lRead(this, kPropRegionKind) && !fKindChangeAccepted(this)) {
        m_pPanel->SetLastError(0);
        return 0;
    }
    // A new band height is checked against two limits: the room the bands share, and the lowest
    // child of this band. A batch import skips both.
    if (iPropId == 73 && !fBatchImport()) {
        const LONG v = pValue->lGetValue();
        JnPnlDevice* pDevice = m_pPanel->pkGetDevice();
        const bool fWindows = iPanelMode() != 4;
        const JnDevPair cell = m_pPanel->dimGetCellSize();
        const int iUnits = m_pPanel->iGetUnits();
        // The bands are added up in pixels except in mode 4, where heights are compared as they
        // are.
        auto pixels = [&](LONG l) {
            return fWindows ? JnPnlDevice::iConvert(static_cast<int>(l), false, m_eType, cell, PU_PIXELS, iUnits) : l;
        };
        // The bands together fit the page, each with its spacing.
        const LONG lLimit = fWindows ? 29000 : 1610;
        const LONG lSpacing = pDevice ? pDevice->dimGetRegionSpacing().y : 0;
        // The sum starts with the proposed height in place of the band's present one, and this
        // band is skipped in the loop. In mode 4, with a spacing of 5 and other bands of 500 and
        // 400, a height of 600 gives 1510 and passes, while 750 gives 1660 and exceeds 1610.
        LONG lTotal = pixels(v);
        for (JnPnlElem* pBand : m_pPanel->rkGetChildren()) {
            if (pBand == this || !dynamic_cast<JnRptRegion*>(pBand) || !fShown(pBand)) continue;
            lTotal += pixels(lRead(pBand, kPropBandHeight)) + lSpacing;
        }
        if (lTotal > lLimit) {
            m_pPanel->SetLastError(kMsgRptRegionsOffCanvas);
            return 0;
        }
        // The band holds its children.
        LONG lBottom = 1;
        // The lowest bottom edge of the children that are not deleted is the smallest height
        // allowed, and never less than 1. With a bottom edge at 40, a height of 40 passes and 39
        // is refused.
        for (JnPnlElem* pChild : rkGetChildren()) {
            auto* pCtrl = dynamic_cast<JnPECtrl*>(pChild);
            LONG l = 0, t = 0, r = 0, b = 0;
            if (pCtrl && !pChild->fIsDeleted() && pCtrl->fGetBounds(l, t, r, b)) lBottom = std::max(lBottom, b);
        }
        if (v < lBottom) {
            m_pPanel->SetLastError(kMsgRptPropBelowMinimum, strPnlForm(kTxtPnlFormAtLeast, lBottom));
            return 0;
        }
    }
    return JnPEBasicRegion::fCanSetProperty(iPropId, pValue);
}

void JnRptRegion::Refresh(int fFromAncestor)
{
    // Elements of type 20 are kept in the rebuild, and the current filter stays in force, so
    // fields outside it are not deleted.
    if (fIsDirty(PD_PROPERTY) && iGetDirtyPropertyId() == 45 && m_pPanel && !m_pPanel->fInBulkUpdate())
        Rebuild(fIsGrid(), true, false);
    // Property 153 is the label mode; a change is carried to the elements in the band before the
    // base class refreshes.
    if (fIsDirty(PD_PROPERTY) && iGetDirtyPropertyId() == 153) SetChildVisibility(nullptr);
    JnPEBasicRegion::Refresh(fFromAncestor);
}

int JnRptRegion::fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv)
{
    if (eMsg == 7) {
        // The change number is raised on the band and on each element above it, so that the
        // parents also count as changed.
        for (JnPnlElem* p = this; p; p = p->pkGetParent()) p->IncrementChangeNumber();
        return 1;
    }
    if (eMsg != 5) return JnPEBasicRegion::fMessage(eMsg, pElem, us, pv);
    const int fResult = JnPEBasicRegion::fMessage(eMsg, pElem, us, pv);
    JnProperty* pHeight = pkGetProperty(kPropBandHeight);
    if (!pHeight) {
        RyAssertFailed("Src\\Data\\Pnereg2", __LINE__, "band height");
        return fResult;
    }
    std::unique_ptr<JnStoreValue> pValue(pHeight->pkCreateStoreValueInstance());
    // Just a height stored on the band itself is converted; one that comes from elsewhere is left
    // alone.
    if (!pValue || !fCopyOwnPropertyValue(kPropBandHeight, pValue.get())) return fResult;
    const LONG lBefore = pValue->lGetValue();
    ConvertValue(pHeight, pValue.get());
    // Writing back an unchanged height would mark the band as changed for nothing.
    if (pValue->lGetValue() != lBefore) fSetValue(pHeight, pValue.get());
    return fResult;
}

int JnRptRegion::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    // A band is as wide as its panel and as high as its height property. With a panel width of 800
    // and a height of 120 the size is 800 by 120. If one of the two is lacking, the base class
    // answers.
    if (iPropId == 1 && m_pPanel) {
        std::unique_ptr<JnStoreValue> pHeight = ReadValue(kPropBandHeight);
        LONG w = 0, h = 0;
        if (pHeight && fReadPair(m_pPanel, kPropSize, w, h)) {
            JnSvSize value;
            value.SetPair(w, pHeight->lGetValue());
            return iCopyValueTo(value, dest, PF_COMPUTED);
        }
    }
    if (iPropId == 44 && m_pPanel && iPanelMode() == 2) {
        JnPropDef* pDef = pkGetPropertyDef(kPropChildTypes);
        std::unique_ptr<JnStoreValue> pList(
            pDef && pDef->pkGetStoreValue() ? pDef->pkGetStoreValue()->CreateSvInstance() : nullptr);
        const int f = pList ? fCopyPropertyValueWithState(pDef, pList.get()) : 0;
        if (pList && f) {
            std::string strList;
            SetStringUsingStoreValue(strList, pList.get());
            // The list is of numbers: 101 is among them or appended.
            bool fHas = false;
            size_t i = 0;
            while (i < strList.size() && !fHas) {
                while (i < strList.size() && !std::isdigit(static_cast<unsigned char>(strList[i]))) ++i;
                // Whole runs of digits are compared, so 1010 or 2101 is not mistaken for 101: the
                // list "23,1010" becomes "23,1010,101", while "23,101" stays as it is.
                size_t j = i;
                while (j < strList.size() && std::isdigit(static_cast<unsigned char>(strList[j]))) ++j;
                fHas = j > i && strList.compare(i, j - i, "101") == 0;
                i = j;
            }
            if (!fHas) {
                strList += strList.empty() ? "101" : ",101";
                SetStoreValueUsingString(pList.get(), strList.c_str());
            }
            return iCopyValueTo(*pList, dest, PF_COMPUTED);
        }
    }
    return JnPEBasicRegion::fCopyDerivedPropertyValue(iPropId, dest);
}

void JnRptRegion::ElementAdded(JnPnlElem* pElem)
{
    // In a bulk update the layout is not run for each added child.
    if (m_pPanel && !m_pPanel->fInBulkUpdate()) Layout(0, 0);
    JnPEBasicRegion::ElementAdded(pElem);
}

LONG JnRptRegion::lGetLabelMode()
{
    std::unique_ptr<JnStoreValue> pMode = ReadValue(kPropReportLabelMode);
    // Without a stored mode a grid shows just the label of bit 4, and other bands those of bits 1
    // and 2.
    if (!pMode) return fIsGrid() ? 4 : 3;
    // The bits are read by JnPEField::fMessage: 1, 2 and 4 show the labels of types 39, 41 and 40,
    // and 32 hides the child of type 19. Mode 2 gives 33, that is 32 + 1, so type 39 is shown and
    // type 19 hidden; mode 0 gives 7 and shows the three labels.
    static const LONG kModes[] = {7, 39, 33, 36, 0};
    const LONG l = pMode->lGetValue();
    return l >= 0 && l <= 4 ? kModes[l] : 3;
}

void JnRptRegion::SetChildVisibility(JnPnlElem* pStart)
{
    // Without a stored mode nothing is touched. Otherwise the elements below pStart are visited at
    // any depth, or those of the whole band when it is null.
    std::unique_ptr<JnStoreValue> pMode = ReadValue(kPropReportLabelMode);
    if (!pMode || !m_pPanel) return;
    const LONG lMode = pMode->lGetValue();
    JnPnlFilter* pFilter = m_pPanel->pkGetCurrentFilter();
    std::vector<JnPnlElem*> pending;
    for (JnPnlElem* pChild : (pStart ? pStart : this)->rkGetChildren()) pending.push_back(pChild);
    while (!pending.empty()) {
        JnPnlElem* p = pending.back();
        pending.pop_back();
        // Children are queued before the filter is asked, so elements below a filtered one are
        // still reached.
        for (JnPnlElem* pChild : p->rkGetChildren()) pending.push_back(pChild);
        if (pFilter && !pFilter->fIsValid(p)) continue;
        // The value -1 stands for an element that the mode does not concern, whose visibility is
        // left as it is.
        int iShown = -1;
        switch (lMode) {
        case 0:
            if (p->fIsClass(1) || p->fIsClass(3) || p->fIsClass(12)) iShown = 1;
            break;
        case 1:
            if (p->fIsClass(3))
                iShown = 0;
            else if (p->fIsClass(12))
                iShown = 1;
            break;
        case 2:
        case 3:
            // The narrower class is tested first: an element that is of class 14 or 15 and also of
            // class 1 is shown, and the other elements of class 1 are hidden.
            if (p->fIsClass(lMode == 2 ? 14 : 15))
                iShown = 1;
            else if (p->fIsClass(1))
                iShown = 0;
            break;
        case 4:
            if (p->fIsClass(3))
                iShown = 1;
            else if (p->fIsClass(12))
                iShown = 0;
            break;
        default: break;
        }
        // Just a real difference is written, so elements that already look right get no value of
        // their own.
        if (iShown >= 0 && lRead(p, kPropVisible, 1) != iShown)
            p->fSetPropertyValue(kPropVisible, static_cast<LONG>(iShown));
    }
}

// ---- Fields

int JnPEField::fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv)
{
    if (eMsg != 4) return JnPELogicalControl::fMessage(eMsg, pElem, us, pv);
    const LONG lMode = pv ? *static_cast<const LONG*>(pv) : 0;
    // The last child of each type is the one that is set; a type the field lacks stays null and is
    // skipped.
    JnPnlElem* pLast[4] = {};
    for (JnPnlElem* pChild : rkGetChildren()) {
        if (!pChild->fIsClass(1)) continue;
        switch (pChild->eGetType()) {
        case 39: pLast[0] = pChild; break;
        case 41: pLast[1] = pChild; break;
        case 40: pLast[2] = pChild; break;
        case 19: pLast[3] = pChild; break;
        default: break;
        }
    }
    // Bit i of the mode belongs to slot i. Mode 36 is 32 + 4: slots 0 and 1 are hidden, slot 2 is
    // shown, and the child of type 19 is hidden below.
    for (int i = 0; i < 3; ++i)
        if (pLast[i]) pLast[i]->fSetPropertyValue(kPropVisible, static_cast<LONG>((lMode >> i) & 1));
    if (pLast[3]) pLast[3]->fSetPropertyValue(kPropVisible, static_cast<LONG>((lMode & 32) ? 0 : 1));
    return 1;
}

JnPnlElem* JnPEField::pkCreateField(JnPnlElem* pParent, JnObj* pObj, JnObj* pComponent)
{
    JnPanel* pPanel = pParent ? pParent->pkGetPanel() : nullptr;
    if (!pPanel || !pObj) return nullptr;
    JnPnlElem* pRegion = pParent->eGetType() == 3 ? pParent : pParent->pkGetParentOfType(3);
    if (!pRegion) return nullptr;
    const bool fGrid = pRegion->fIs(kPropRegionKind, 1);
    // A field in a grid outside reports is a column, type 47; elsewhere, including a report's
    // grid, it is type 23.
    const PElemType eType = pPanel->eGetDeviceType() != DT_REPORT && fGrid ? 47 : 23;
    auto* pField = dynamic_cast<JnPEField*>(CreatePanelElement(pPanel, eType, nullptr));
    if (!pField) return nullptr;
    pField->LoadFromTable();
    // The field must be under its parent before its children are built, because BuildChildren
    // looks upwards for the region to learn whether it is in a grid.
    pParent->fAddPanelElement(pField);
    JnSvJnObj value;
    value.SetObj(pObj);
    // The model object is set before the children are built, as the choice of labels and data
    // control is read from it.
    pField->fSetPropertyValue(kPropObject, &value, nullptr);
    RyString strRef;
    GetObjEmbeddedRef(pObj, strRef);
    pField->fSetPropertyValue(kPropText, strRef.c_str());
    pField->BuildChildren(pComponent);
    // A structure takes no column number; its included fields, made by the next call, take their
    // own as each is created.
    pField->NumberColumn();
    pField->SyncIncludedFields();
    pField->TakeModelProperties();
    pField->SetAppearance(0);
    return pField;
}

void JnPEField::SyncIncludedFields()
{
    JnObj* pModel = pobjGetField();
    const JnContainer<JnObj>* pIncluded = pModel ? JnPnlElem::pGetIncludedFields(pModel) : nullptr;
    // A field without included fields ends here, and its children are not examined.
    if (!pIncluded || pIncluded->iGetLength() == 0) return;
    // A structure that includes itself, through any depth, is shown once.
    for (JnPnlElem* p = pkGetParent(); p && p->fIsClass(6); p = p->pkGetParent())
        if (auto* pOuter = dynamic_cast<JnPEField*>(p); pOuter && pOuter->pobjGetField() == pModel) return;
    // The steps follow JnPEBasicRegion::fReSync on a smaller scale: included fields are expanded
    // into pairs of object and occurrence, present children take their pairs, children left over
    // are merged or deleted, and pairs left over become new children.
    std::vector<JnObjOccurrence> pairs;
    iExpandObjOccurrences(*pIncluded, pairs);
    OccurrenceIndex index(pairs);
    ArrayElements arrays;
    std::unordered_map<OccurrenceKey, JnPnlElem*, OccurrenceHash> kept;
    std::vector<std::pair<JnPnlElem*, OccurrenceKey>> unmatched;
    for (JnPnlElem* pChild : rkGetChildren()) {
        if (!pChild->fIsClass(6) || !pChild->fIsValid()) continue;
        const OccurrenceKey key =
            arrays.Key(pobjRead(pChild, kPropObject), static_cast<int32_t>(lRead(pChild, kPropOccurrence)));
        if (key.pObj && index.fTake(key))
            kept.emplace(key, pChild);
        else
            unmatched.emplace_back(pChild, key);
    }
    // Merging waits until the pairing is finished, since the child that keeps the key may come
    // later in the list. The values are copied before the child that holds them is deleted.
    for (auto& [pChild, key] : unmatched) {
        auto it = key.pObj ? kept.find(key) : kept.end();
        if (it != kept.end()) {
            it->second->CopyPropertyValues(pChild);
            fDelete(pChild, 1);
        } else
            fDelete(pChild, !pChild->fHasLocalProperties());
    }
    JnPnlElem* pRegion = pkGetParentOfType(3);
    for (const JnObjOccurrence& o : index.Left()) {
        // Creating a child runs this method for it in turn, so structures inside structures are
        // filled. If A includes B and B includes A, the inner A meets the outer one among its
        // parents and gets no included fields.
        JnPnlElem* pChild = pkCreateField(this, o.pObj);
        if (!pChild) continue;
        if (pRegion) pRegion->pkCreateDisplayField(pChild, o.pObj);
        if (o.lOccurrence > 0) pChild->fSetPropertyValue(kPropOccurrence, static_cast<LONG>(o.lOccurrence));
    }
}

void JnPEField::TakeModelProperties()
{
    JnObj* pModel = pobjGetField();
    if (!pModel) return;
    fSetPropertyFromModel(this, kPropTopic, pModel, pk_VERB_FldTopicTpc);
    fSetPropertyFromModel(this, kPropTemporaryEditMask, pModel, pk_VERB_FldEditedLbl);
    // The second property is stored under the qualifier of the edit label's verb, so it is taken
    // just when the verb has one.
    if (pk_VERB_FldEditedLbl && pk_VERB_FldEditedLbl->Qualifier())
        fSetPropertyFromModel(this, kPropEditMaskValidFor, pModel, pk_VERB_FldEditedLbl->Qualifier());
}

bool JnPEField::fInGrid()
{
    JnPnlElem* pRegion = pkGetParentOfType(3);
    return pRegion && pRegion->fIs(kPropRegionKind, 1);
}

JnPnlElem* JnPEField::pkAddChild(PElemType eType)
{
    JnPnlDevice* pDevice = m_pPanel ? m_pPanel->pkGetDevice() : nullptr;
    // A device that does not know the element type gets no such child, and null comes back.
    // Callers that ask for labels can therefore ask regardless of the device.
    if (!pDevice || !pDevice->pkGetTypeInfo(2, eType)) return nullptr;
    JnPnlElem* pChild = CreatePanelElement(m_pPanel, eType, nullptr);
    if (!pChild) return nullptr;
    pChild->LoadFromTable();
    // The child is attached before it is brought up to date, so that it has its parent during the
    // update.
    fAddPanelElement(pChild);
    pChild->fReSync(0);
    return pChild;
}

void JnPEField::BuildChildren(JnObj* pComponent)
{
    const bool fGrid = fInGrid();
    const bool fReport = m_pPanel && m_pPanel->eGetDeviceType() == DT_REPORT;
    const bool fInField = pkGetParent() && pkGetParent()->fIsClass(6);
    // The bits choose the children: 1 the left label, 2 the right label, 4 the top label, 16 the
    // column heading, and 8 marks a structure. A field directly in a report gets 7, one directly
    // in a screen grid 16, and one directly in another screen region 3. Inside another field the
    // labels are left out, except that in a grid 4 or 16 remains.
    int iFlags = 0;
    if (fReport)
        iFlags = fInField ? (fGrid ? 4 : 0) : 7;
    else
        iFlags = fInField ? (fGrid ? 16 : 0) : (fGrid ? 16 : 3);
    JnObj* pModel = pobjGetField();
    // A structure shows its included fields, not a data control of its own.
    if (pModel && JnPnlElem::pGetIncludedFields(pModel)->iGetLength() > 0) iFlags = fGrid ? 8 : iFlags | 8;
    // A structure in a grid has 8 alone and gets no label of its own, since its columns have
    // theirs; outside a grid it keeps its label bits. The order of the calls fixes the order of
    // the label children.
    auto labels = [&] {
        if (iFlags & 1) pkAddChild(39);
        if ((iFlags & 2) && pModel && JnPanel::pobjGetRightLabel(pModel)) pkAddChild(41);
        // Outside a grid the top label is created hidden, so that a label mode can show it later.
        if (iFlags & 4)
            if (JnPnlElem* pTop = pkAddChild(40); pTop && !fGrid) pTop->fSetPropertyValue(kPropVisible, LONG{0});
        if (iFlags & 16) pkAddChild(48);
    };
    // A field of a component's type, or one made for a given component, holds an ActiveX
    // element for the component.
    if (pModel && (pComponent || JnPnlElem::eGetFieldType(pModel) == 106)) {
        // A component passed by the caller goes before the one the model refers to. The method
        // returns after building the component's control and adds no labels or data control here.
        for (JnTriple* p = pModel->pkGetTriples(); p && !pComponent; p = p->pkNext())
            if (p->fIsStored() && p->pkGetVerb() == pk_VERB_FldReferenceCom) pComponent = p->pobjGetTarget();
        pkCreateComponentControl(this, pComponent, pModel->pszGetName());
        return;
    }
    // The control kind decides which labels are made and whether they come before or after the
    // data control. Kind 0 has no labels, kind 1 has them just in a grid, and kind 4 puts them
    // after the control. A structure gets children here just in the default case, and those are
    // labels alone.
    switch (eGetFieldCtrlKind()) {
    case 0:
        if (iFlags & 8) break;
        fSetPropertyValue(kPropDataKind, LONG{0});
        SetMarginsFromFrame();
        pkAddChild(37);
        break;
    case 1:
        if (iFlags & 8) break;
        if (fGrid) labels();
        pkAddChild(37);
        break;
    case 2:
        if (iFlags & 8) break;
        labels();
        pkAddChild(37);
        break;
    case 4:
        if (iFlags & 8) break;
        pkAddChild(37);
        labels();
        break;
    default: {
        labels();
        if (iFlags & 8) break;
        JnPnlElem* pData = pkAddChild(fReport ? 19 : 37);
        if (pData && fReport && pModel && JnPnlObjStore::pkGetPnlObjStore()->fIsEnumeratedField(pModel)) {
            JnContainer<JnPnlElem> created;
            std::vector<JnObj*> values;
            for (JnObj* pValue : *JnPnlElem::pGetFieldValues(pModel)) values.push_back(pValue);
            // The values were copied to a list of their own, so the loop does not depend on the
            // model's list staying unchanged while elements are added.
            for (JnObj* pValue : values) pData->fAddObj(nullptr, pValue, created);
        }
        break;
    }
    }
}

void JnPEField::NumberColumn()
{
    JnPnlElem* pRegion = pkGetParentOfType(3);
    JnObj* pModel = pobjGetField();
    // Just a grid column that shows data is numbered. A structure would otherwise use up a number
    // that belongs to its first included field.
    if (m_eType != 47 || !pRegion || (pModel && JnPnlElem::pGetIncludedFields(pModel)->iGetLength() > 0)) return;
    // The region's counter gives the last number used. After a reset to 0 the first column gets 1
    // and the second 2, and the counter ends at 2.
    const LONG lColumn = lRead(pRegion, kPropColumnCounter) + 1;
    fSetTemporaryPropertyValue(kPropGridColumn, lColumn);
    pRegion->fSetTemporaryPropertyValue(kPropColumnCounter, lColumn);
}

JnObj* JnPEField::pobjGetField()
{
    std::unique_ptr<JnStoreValue> p = ReadValue(kPropObject);
    auto* pValue = dynamic_cast<JnSvJnObj*>(p.get());
    JnObj* pObj = pValue ? pValue->pobjGetObj() : nullptr;
    // An attribute stands for the field that scopes it. The object is returned even when it is no
    // longer stored, so callers that need a stored one must test for it.
    if (pObj && pObj->pkGetObjType() == pk_TYPE_Attribute) pObj = pObj->pobjGetScope();
    return pObj;
}

LONG JnPEField::eGetFieldCtrlKind()
{
    // A kind set on the field itself is returned as it is, without the adjustments below.
    if (fOwnValue(this, kPropControlKind)) return lRead(this, kPropControlKind, 3);
    LONG lKind = JN_CTRL_NONE;
    std::unique_ptr<JnStoreValue> pUsage = ReadValue(kPropUsage);
    // Without a stored usage 2 is passed on.
    const int iUsage = pUsage ? static_cast<int>(pUsage->lGetValue()) : 2;
    // If the field gives no kind, the objects that scope it are asked in turn, up to the first
    // that does. Objects no longer stored are passed over.
    for (JnObj* pObj = pobjGetField(); pObj && lKind == JN_CTRL_NONE; pObj = pObj->pobjGetScope())
        if (pObj->fIsStored()) lKind = JnPanel::iGetControlKind(pObj, iUsage);
    // No kind, or one outside 0 to 4, becomes text, so callers get a kind they can handle.
    if (lKind == JN_CTRL_NONE || lKind < 0 || lKind > 4) lKind = JN_CTRL_TEXT;
    // This test comes before the one for grids: in mode 4 a radio control becomes a list even
    // inside a grid.
    if (iPanelMode() == 4 && lKind != JN_CTRL_TEXT) return JN_CTRL_LIST;
    if (lKind == JN_CTRL_RADIO && fInGrid()) return JN_CTRL_COMBO;
    return lKind;
}

int JnPEField::fReSync(int fAddMissing)
{
    if (m_eType == 47) fSetImeModeFromField(this, kPropInputMethod);
    std::unique_ptr<JnStoreValue> pObject = ReadValue(kPropObject);
    auto* pShown = dynamic_cast<JnSvJnObj*>(pObject.get());
    // A field without an object has nothing to compare with the model, so just the general update
    // runs.
    if (!pShown || !pShown->pobjGetObj()) return JnPECtrl::fReSync(fAddMissing);
    // The region has reset its counter by the time its fields are updated, so the numbers follow
    // the order of the children. Included fields are brought in step after that and number
    // themselves.
    NumberColumn();
    SyncIncludedFields();
    TakeModelProperties();
    // Field values whose model value is gone.
    for (JnPnlElem* pData : std::vector<JnPnlElem*>(rkGetChildren().begin(), rkGetChildren().end())) {
        if (pData->eGetType() != 37 && pData->eGetType() != 36) continue;
        // The values are gathered first and deleted afterwards, as deleting changes the list being
        // read.
        std::vector<JnPnlElem*> gone;
        for (JnPnlElem* pValue : pData->rkGetChildren()) {
            JnObj* pObj = pValue->eGetType() == 38 ? pValue->pobjGetObj() : nullptr;
            if (pValue->eGetType() == 38 && (!pObj || !pObj->fIsStored())) gone.push_back(pValue);
        }
        for (JnPnlElem* pValue : gone) pData->fDelete(pValue, 1);
    }
    // The field shown instead of this one.
    if (JnPnlElem* pRegion = pkGetParentOfType(3))
        if (JnPnlElem* pDisplay = pRegion->pkCreateDisplayField(this, pShown->pobjGetObj()))
            pDisplay->fReSync(fAddMissing);
    // A copy of the child list is used, because an update may add or remove children.
    for (JnPnlElem* pChild : std::vector<JnPnlElem*>(rkGetChildren().begin(), rkGetChildren().end()))
        pChild->fReSync(fAddMissing);
    return JnPECtrl::fReSync(fAddMissing);
}

int JnPEField::fSetTemporaryPropertyValue(int iPropId, LONG lValue)
{
    if (iPropId != 91 && iPropId != 109) return JnPELogicalControl::fSetTemporaryPropertyValue(iPropId, lValue);
    (iPropId == 91 ? m_lColumnWidth : m_lColumn) = lValue;
    // The same id that was set is marked dirty, so a change of width and a change of column number
    // can be told apart.
    SetDirtyProperty(iPropId);
    IncrementChangeNumber();
    return 1;
}

int JnPEField::fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest)
{
    auto object = [&](JnObj* pObj) -> int {
        if (!pObj) return 0;
        JnSvJnObj value;
        value.SetObj(pObj);
        return iCopyValueTo(value, dest, PF_COMPUTED);
    };
    switch (iPropId) {
    case 5: {
        // A column of a grid on a Windows layout is named by its heading.
        JnPnlElem* pRegion = pkGetParentOfType(3);
        if (!pRegion || iPanelMode() != 2 || !pRegion->fIs(kPropRegionKind, 1))
            return JnPELogicalControl::fCopyDerivedPropertyValue(iPropId, dest);
        // The sources are tried in this order: the heading child, a text set on the field itself,
        // the model field's top label, and the model field. The text stays empty when they yield
        // nothing.
        std::string strText;
        JnPnlElem* pHeading = nullptr;
        for (JnPnlElem* pChild : rkGetChildren())
            if (pChild->eGetType() == 48) pHeading = pChild;
        if (pHeading) {
            JnPnlStateGuard state(pHeading, iGetState());
            strText = pHeading->ReadText(kPropText);
        } else {
            JnPropDef* pDef = pkGetPropertyDef(kPropText);
            std::unique_ptr<JnStoreValue> pOwn(
                pDef && pDef->pkGetStoreValue() ? pDef->pkGetStoreValue()->CreateSvInstance() : nullptr);
            const int f = pOwn ? fCopyPropertyValueWithState(pDef, pOwn.get()) : 0;
            // Defaults from the table or the default element are passed over, as the model's label
            // says more about the column.
            if ((f & (PF_OWN | PF_BASE)) && !(f & (PF_TABLE_DEFAULT | PF_DEFAULT_ELEM))) {
                SetStringUsingStoreValue(strText, pOwn.get());
            } else if (JnObj* pModel = pobjGetField()) {
                JnObj* pLabel = JnPanel::pobjGetTopLabel(pModel);
                JnObj* pNamed = pLabel ? pLabel : (pModel->fIsStored() ? pModel : nullptr);
                RyString strName;
                const char* psz = pNamed ? pszGetObjDisplayName(pNamed, strName) : nullptr;
                if (psz) strText = psz;
            }
        }
        return dest.iCopyText(strText, PF_COMPUTED);
    }
    case 8:
        // Input or output as the model field is edited: "Edit" 0, "Read" 1.
        if (!fOwnValue(this, kPropUsage))
            if (JnObj* pModel = pobjGetField())
                for (JnTriple* p = pModel->pkGetTriples(); p; p = p->pkNext()) {
                    JnObj* pEdit =
                        p->fIsStored() && p->pkGetVerb() == pk_VERB_FldEditSys ? p->pobjGetTarget() : nullptr;
                    const char* pszEdit = pEdit ? pEdit->pszGetName() : nullptr;
                    if (!pszEdit) continue;
                    if (strcasecmp(pszEdit, "Edit") == 0) return iCopyPropNumber(kPropUsage, 0, dest, PF_COMPUTED);
                    if (strcasecmp(pszEdit, "Read") == 0) return iCopyPropNumber(kPropUsage, 1, dest, PF_COMPUTED);
                    // The first stored setting that has a name decides. If the name is neither of
                    // the two, the search ends and the base class gives the usage.
                    break;
                }
        return JnPELogicalControl::fCopyDerivedPropertyValue(iPropId, dest);
    case 16:
    case 19: return object(pobjGetField());
    case 107:
        // Returning 0 means that there is no derived value, so the kind set on the field holds.
        // Cases 97 and 46 below give way in the same manner.
        return fOwnValue(this, kPropControlKind)
                   ? 0
                   : iCopyPropNumber(kPropControlKind, eGetFieldCtrlKind(), dest, PF_COMPUTED);
    case 91: return dest.iCopyNumber(m_lColumnWidth, PF_COMPUTED);
    case 109: return dest.iCopyNumber(m_lColumn, PF_COMPUTED);
    case 97: return fOwnValue(this, kPropColumn) ? 0 : dest.iCopyNumber(m_lColumn, PF_COMPUTED);
    case 46: return fOwnValue(this, kPropDisplayWidth) ? 0 : dest.iCopyNumber(m_lColumnWidth, PF_COMPUTED);
    case 66: {
        // The width is that of the left label child, or 0 without one. The region's own property
        // 66 is the largest of these.
        LONG lWidth = 0;
        for (JnPnlElem* pChild : rkGetChildren()) {
            LONG w = 0, h = 0;
            if (pChild->eGetType() == 39 && fReadPair(pChild, kPropSize, w, h)) lWidth = w;
        }
        return dest.iCopyNumber(lWidth, PF_COMPUTED);
    }
    case 99:
        // The first child of class 3 decides, and without one there is no value. Type 19 gives 0
        // and type 36 gives 2.
        for (JnPnlElem* pChild : rkGetChildren()) {
            if (!pChild->fIsClass(3)) continue;
            LONG lKind = 1;
            if (pChild->eGetType() == 19) lKind = 0;
            if (pChild->eGetType() == 36) lKind = 2;
            if (pChild->eGetType() == 37) {
                // For type 37 the list style decides: style 3 gives 2, style 4 or no stored style
                // gives 0, and other styles give 1.
                const LONG lStyle = lRead(pChild, kPropListStyle, 4);
                lKind = lStyle == 3 ? 2 : lStyle == 4 ? 0 : 1;
            }
            return iCopyPropNumber(kPropCheckKind, lKind, dest, PF_COMPUTED);
        }
        return 0;
    default: return JnPELogicalControl::fCopyDerivedPropertyValue(iPropId, dest);
    }
}

int JnPEField::fCanSetObj(JnObjType* pType, int iPropId)
{
    // Property 90 takes labels and 70 takes topics; property 5 takes an object of any type, and
    // the rest take none.
    if (iPropId == 90) return pType == pk_TYPE_Label;
    if (iPropId == 70) return pType == pk_TYPE_Topic;
    return iPropId == 5;
}

const char* JnPEField::pszGetName(char* pszBuf, unsigned long ulFlags)
{
    JnObj* pModel = pszBuf ? pobjGetField() : nullptr;
    if (!pModel || !pModel->pszGetName()) return JnPELogicalControl::pszGetName(pszBuf, ulFlags);
    std::string strName;
    if ((ulFlags & 2) && pkGetParent() && pkGetParent() != m_pPanel) {
        char szParent[256] = {};
        if (const char* psz = pkGetParent()->pszGetName(szParent, ulFlags)) strName = std::string(psz) + ".";
    }
    strName += pModel->pszGetName();
    // The occurrence is added after a comma when it is above 0. The second occurrence of Amount in
    // a region named Header is "Header.Amount,2" with flag 2 and "Amount,2" without. As the number
    // stands at the end, it is the first thing lost when a name is cut at 255 characters.
    if (const LONG lOccurrence = lRead(this, kPropOccurrence); lOccurrence > 0)
        strName += "," + std::to_string(lOccurrence);
    const size_t n = std::min(strName.size(), size_t{255});
    std::memcpy(pszBuf, strName.c_str(), n);
    pszBuf[n] = '\0';
    return pszBuf;
}

void JnPEField::Refresh(int fFromAncestor)
{
    // What changed is read into locals first, because the update below changes properties and
    // children itself.
    const bool fProperty = fIsDirty(PD_PROPERTY);
    const int iPropId = fProperty ? iGetDirtyPropertyId() : -1;
    const bool fChildren = fIsDirty(PD_CHILD_ADDED | PD_CHILD_DELETED);
    JnPnlElem* pChild = fChildren ? pkGetDirtyElement() : nullptr;
    const PElemType eChild = pChild ? pChild->eGetType() : PElemType{0};
    if (iPropId == 225 || iPropId == 90) fReSync(0);
    if (fIsDirty(PD_CHILD_ADDED)) SetGridColumnWidth(this, pChild);
    // A left label that came or went can alter the widest label width, so the panel's value is set
    // to -1.
    if (eChild == 39 && m_pPanel) m_pPanel->fSetTemporaryPropertyValue(kPropLeftLabelWidth, -1);
    JnPnlElem* pRegion = pkGetParentOfType(3);
    // In mode 4 the grid's cached heading height is given up when a heading child comes or goes,
    // or when one of these properties of the field changes. The next read then measures it again.
    if (pRegion && pRegion->fIs(kPropRegionKind, 1) && iPanelMode() == 4 &&
        (eChild == 48 || iPropId == 0 || iPropId == 1 || iPropId == 7 || iPropId == 32))
        pRegion->fSetTemporaryPropertyValue(kPropHeadingHeight, -1);
    JnPELogicalControl::Refresh(fFromAncestor);
}

void JnPEField::SetAppearance(int iAppearance)
{
    // The call goes down just to nested fields of the same type; left and right labels set their
    // own visibility, and other children are left alone.
    for (JnPnlElem* pChild : rkGetChildren()) {
        if (pChild->eGetType() == m_eType)
            pChild->SetAppearance(iAppearance);
        else if (pChild->eGetType() == 39 || pChild->eGetType() == 41)
            pChild->SetVisible();
    }
}

LONG JnPEField::lGetContext()
{
    JnPnlElem* pRegion = pkGetParentOfType(3);
    // A default element or a field outside a region has no surroundings to judge by, so the base
    // class answers alone.
    if (!pRegion || fIsDefault()) return JnPELogicalControl::lGetContext();
    const bool fWindowsGrid =
        m_pPanel && m_pPanel->eGetDeviceType() != DT_REPORT && iPanelMode() == 2 && pRegion->fIs(kPropRegionKind, 1);
    // Outside a grid in mode 2, bit 1 is added to the base context and the rest of it is kept.
    if (!fWindowsGrid) return JnPELogicalControl::lGetContext() | 1;
    // In such a grid the base context is not used: a column that holds further fields gives 33,
    // and a plain one 4097.
    for (JnPnlElem* pChild : rkGetChildren())
        if (pChild->fIsClass(6)) return 33;
    return 4097;
}
