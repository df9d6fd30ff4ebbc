// The panel designer's naming, key code, event mapping, Add Field and custom control event
// dialogs.
#include "panel/win/jnwinpnldlg.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelem.h"
#include "panel/data/jntypestore.h"
#include "panel/prop/jnproperty.h"
#include "panel/prop/jnsvalues.h"
#include "panel/win/jnpnldevice.h"
#include "panel/win/jnwinutils.h"
#include "panel/win/ryvbxparser.h"

#include "platform/ryutil/jnintoptions.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnpnlobj.h"
#include "repository/utils/jnrputils.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/paneldesignerdlgs.h"
#include "resources/ids/ui/paneldialogs.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstring>

namespace {
// Element types and properties the dialogs use.
constexpr int kTypeRegion = 3;
constexpr int kTypeEvent = 13;
constexpr int kTypeEvents = 14;
constexpr int kTypeControlEvent = 16;
constexpr int kTypeListControl = 37;

// A null text compares as an empty one.
int CompareNoCase(const char* a, const char* b) { return RyString(a ? a : "").CompareNoCase(b ? b : ""); }

std::string SimpleName(JnPnlElem* pElem) { return pElem ? pElem->Name(PN_SIMPLE) : std::string(); }

// The default stands for a property without a value, which the caller can so tell apart from a
// stored 0.
LONG Number(JnPnlElem* pElem, int iPropId, LONG lDefault)
{
    std::unique_ptr<JnStoreValue> p = pElem->ReadValue(iPropId);
    return p ? p->lGetValue() : lDefault;
}

JnCtrlTypeInfo* TypeEntry(JnPanel* pPanel, int eType)
{
    JnPnlDevice* pDevice = pPanel ? pPanel->pkGetDevice() : nullptr;
    // Null also when the device's entry is not a JnCtrlTypeInfo, so callers must test the result
    // before they use it.
    return pDevice ? dynamic_cast<JnCtrlTypeInfo*>(pDevice->pkGetTypeInfo(TS_CONTROL, eType)) : nullptr;
}

// A model object's line: its name, or its scope's for an attribute.
const char* ObjectText(JnObj* pObj, int)
{
    if (!pObj) return "";
    // An attribute whose scope is named Customer is listed as Customer. One without a scope falls
    // through to its own name.
    if (pObj->pkGetObjType() == pk_TYPE_Attribute && pObj->pobjGetScope()) return pObj->pobjGetScope()->pszGetName();
    return pObj->pszGetName();
}

// Fills an item box with the items in the order of their texts, without regard to case.
template <class C, class T> void FillSorted(ItemBox<C, T>& box, std::vector<T*> items, const char* (*pfnText)(T*, int))
{
    // A text function may answer the same buffer every time: each text is copied first.
    std::stable_sort(items.begin(), items.end(), [pfnText](T* a, T* b) {
        const std::string strA = pfnText(a, 0);
        return CompareNoCase(strA.c_str(), pfnText(b, 0)) < 0;
    });
    // The items came by value, so only this copy is sorted and the caller's vector keeps its
    // order. Two callers rely on that: the key dialog for its default entry and the event dialogs
    // for the order of their pairs. Entries with equal texts keep the order they were given in.
    box.ClearItems(0);
    for (T* p : items) box.rkGetItems().AddToTail(p);
    box.Refill();
}
} // namespace

// ---- JnWinPnlDlg ----

JnWinPnlDlg::JnWinPnlDlg(Window* pParent, unsigned uResId) : JnWinDialog(pParent, uResId), m_buffer(201, '\0') {}

JnWinPnlDlg::~JnWinPnlDlg() = default;

// The pointer is good only until the next call, which overwrites the buffer and may move it. The
// first size, 201, holds 200 characters and the terminator; a text of 250 characters makes it grow
// to 251.
const char* JnWinPnlDlg::pszGetControlText(Control& control)
{
    const RyString strText = control.GetText();
    const size_t n = std::strlen(strText.c_str());
    if (n + 1 > m_buffer.size()) m_buffer.resize(n + 1);
    std::memcpy(m_buffer.data(), strText.c_str(), n + 1);
    return m_buffer.data();
}

// Leaves fAccepted as it stands. The derived dialogs that override this set it themselves once
// their input is taken.
void JnWinPnlDlg::OKed() { EndDlg(1); }

void JnWinPnlDlg::Cancelled()
{
    fAccepted = 0;
    EndDlg(2);
}

void JnWinPnlDlg::Help()
{
    fAccepted = 0;
    JnWinDialog::Help();
}

void JnWinPnlDlg::EditChange(ControlEvt& evt)
{
    fAccepted = 1;
    JnWinDialog::EditChange(evt);
}

// ---- JnWinDlgPnlCreateElementWithName ----

JnWinDlgPnlCreateElementWithName::JnWinDlgPnlCreateElementWithName(Window* pParent, JnPanel* pPanel, int eType,
                                                                   int fAllowExisting)
    : JnWinPnlDlg(pParent, kDlgPnlCreateElementWithName), m_pPanel(pPanel), m_eType(eType),
      m_fAllowExisting(fAllowExisting), m_name(this, kCtlPnlElementName), m_regions(this, kCtlPnlExistingRegion)
{
    JnContainer<JnPnlElem> regions;
    if (pPanel) pPanel->GetCtElementByType(regions, kTypeRegion, 1);
    // The list of regions replaces the edit field only when a region is wanted, existing ones are
    // allowed and there is at least one. m_fCombo records the choice for OKed, which must read the
    // control that is shown.
    if (eType == kTypeRegion && fAllowExisting && regions.iGetLength() > 0) {
        m_fCombo = 1;
        m_name.Hide();
        m_regions.Show();
        for (JnPnlElem* pRegion : regions) m_regions.AddString(SimpleName(pRegion).c_str());
        m_regions.SetFocus();
    } else {
        m_regions.Hide();
        m_name.Show();
        m_name.SetTextLimit(200);
        m_name.SetFocus();
    }
    JnCtrlTypeInfo* pEntry = TypeEntry(pPanel, eType);
    if (!pEntry) {
        // Without a type entry m_strTypeName stays empty, and Refuse reports with that empty name.
        SetCaption(RyResText(kTxtPnlCreate));
    } else {
        m_strTypeName = pEntry->pszGetName();
        RyString strCaption;
        strCaption.Format(RyResText(m_fCombo ? kTxtPnlSelectType : kTxtPnlCreateType), m_strTypeName.c_str());
        SetCaption(strCaption.c_str());
    }
}

JnWinDlgPnlCreateElementWithName::~JnWinDlgPnlCreateElementWithName() = default;

JnPnlElem* JnWinDlgPnlCreateElementWithName::pkRun()
{
    if (!m_pPanel) return nullptr;
    // The element is made before the dialog opens, because OKed writes the name or the variable
    // straight into it. Every way out must therefore either keep it or set it invalid.
    m_pElem = m_pPanel->pkCreateElement(m_eType);
    if (!m_pElem) return nullptr;
    m_pElem->LoadFromTable();
    Show();
    if (m_pElem && !fCreated) {
        // Closed without OK, by any road: the new element goes.
        m_pElem->SetInvalid();
        m_pElem = nullptr;
    }
    return m_pElem;
}

// Only reports. The dialog stays open because the callers return before EndDlg.
void JnWinDlgPnlCreateElementWithName::Refuse(const RyString& strText)
{
    if (pkRepoCallbacks())
        pkRepoCallbacks()->ErrorLog(kMsgPnlNameInvalidOrExists, m_strTypeName.c_str(), strText.c_str());
}

int JnWinDlgPnlCreateElementWithName::fAcceptRegion(const RyString& strText)
{
    // The helper is handed a writable character buffer, so the text is copied with its terminator
    // instead of passing the string's own memory.
    std::vector<char> name(strText.c_str(), strText.c_str() + std::strlen(strText.c_str()) + 1);
    JnObj* pVariable = pobjHasOrCreateVariable(this, name.data());
    // Without a variable there is nothing to bind, so the dialog stays open with the element
    // untouched.
    if (!pVariable) return 0;
    JnContainer<JnPnlElem> regions;
    m_pPanel->GetCtElementByType(regions, kTypeRegion, 1);
    for (JnPnlElem* pRegion : regions) {
        std::unique_ptr<JnStoreValue> p = pRegion->ReadValue(kPropVariable);
        auto* pValue = dynamic_cast<JnSvJnObj*>(p.get());
        // Regions are matched by the variable object they are bound to, not by their names. A
        // region without a value, or with a value of another class, is passed over.
        if (!pValue || pValue->pobjGetObj() != pVariable) continue;
        if (!m_fAllowExisting) {
            Refuse(strText);
            return 0;
        }
        // The order matters: the provisional element is set invalid first, and only then does
        // m_pElem move to the existing region. The other way round, the region the user chose
        // would be invalidated.
        m_pElem->SetInvalid();
        m_pElem = pRegion;
        return 1;
    }
    // No region uses the variable yet, so the provisional element is bound to it and becomes the
    // new region.
    JnSvJnObj value;
    value.SetObj(pVariable);
    m_pElem->fSetPropertyValue(kPropVariable, &value, nullptr);
    if (auto* pPnlObj = dynamic_cast<JnPnlObj*>(m_pPanel->pobjGetPnlObj()))
        pPnlObj->CreateLoadRegion(pPnlObj, pVariable);
    return 1;
}

void JnWinDlgPnlCreateElementWithName::OKed()
{
    // The casts give both branches of the conditional the common type Control&, which it needs
    // because the two controls are of different classes.
    RyString strText(pszGetControlText(m_fCombo ? static_cast<Control&>(m_regions) : static_cast<Control&>(m_name)));
    strText.TrimSpaces();
    if (!m_pElem) return;
    if (m_eType == kTypeRegion) {
        if (!fAcceptRegion(strText)) return;
    } else if (!m_pElem->fSetPropertyValue(kPropText, strText.c_str())) {
        // The element refused the text as its name. Nothing is marked as created, so the user can
        // correct the name and press OK again.
        Refuse(strText);
        return;
    }
    // pkRun tests this flag after Show returns and discards the element when it is still 0, so it
    // must be set before the dialog ends.
    fCreated = 1;
    fAccepted = 1;
    EndDlg(1);
}

void JnWinDlgPnlCreateElementWithName::Cancelled()
{
    if (m_pElem) m_pElem->SetInvalid();
    // Null makes pkRun answer null and skip its own clean-up, since the element is already
    // invalid.
    m_pElem = nullptr;
    JnWinPnlDlg::Cancelled();
}

// ---- JnWinDlgPnlDefineKey ----

namespace {
const char* KeyText(JnEnumEntry* pEntry, int) { return pEntry && pEntry->pszText ? pEntry->pszText : ""; }
} // namespace

JnWinDlgPnlDefineKey::JnWinDlgPnlDefineKey(Window* pParent, const JnContainer<JnPnlElem>& elems, int iPropId,
                                           int fHasValue)
    : JnWinPnlDlg(pParent, kDlgPnlDefineKey), m_iPropId(iPropId), m_shift(this, kCtlPnlKeyShift),
      m_ctrl(this, kCtlPnlKeyCtrl), m_keys(this, kCtlPnlKeyList)
{
    for (JnPnlElem* p : elems) m_elems.AddToTail(p);
    m_keys.InitBox(KeyText, 1, 0);
    JnPnlElem* pFirst = nullptr;
    for (JnPnlElem* p : m_elems) {
        pFirst = p;
        break;
    }
    // With no elements the key list stays empty, so OKed finds no key and leaves the dialog open.
    if (!pFirst) return;
    // The first element stands for all of them: its property definition supplies the keys and its
    // value the starting state, while OKed writes to every element.
    JnPropDef* pDef = pFirst->pkGetPropertyDef(iPropId);
    JnPropTypeInfo* pType = pDef ? pDef->pkGetPropertyTypeDef() : nullptr;
    std::vector<JnEnumEntry*> keys;
    if (pType)
        for (const JnEnumEntry& e : pType->rkGetEnumValues()) keys.push_back(const_cast<JnEnumEntry*>(&e));
    // This is the first key in the type's own order, taken before the box is sorted, so it need
    // not be the top line of the list.
    JnEnumEntry* pDefault = keys.empty() ? nullptr : keys.front();
    FillSorted(m_keys, keys, KeyText);
    if (!fHasValue) return;
    const LONG lValue = Number(pFirst, iPropId, 0);
    m_shift.SetChecked((lValue & 0x4000) ? 1 : 0);
    m_ctrl.SetChecked((lValue & 0x8000) ? 1 : 0);
    // Both modifier bits are masked off to leave the key number. A value of 0x4070 checks Shift,
    // leaves Ctrl unchecked and looks for key 0x70. A number that no entry has falls back to the
    // default entry.
    const LONG lKey = lValue & ~0xC000L;
    JnEnumEntry* pChosen = pDefault;
    for (JnEnumEntry* p : keys)
        if (p->lNumber == lKey) {
            pChosen = p;
            break;
        }
    m_keys.SetCurrentItem(pChosen);
}

JnWinDlgPnlDefineKey::~JnWinDlgPnlDefineKey() { m_elems.FlushElems(); }

void JnWinDlgPnlDefineKey::OKed()
{
    // Without a key chosen the dialog stays open and nothing counts as confirmed.
    JnEnumEntry* pKey = m_keys.GetCurrentItem();
    if (!pKey) return;
    fAccepted = 1;
    LONG lValue = pKey->lNumber;
    // The reverse of the split in the constructor: key 0x70 with both boxes checked gives 0xC070.
    if (m_shift.isChecked()) lValue |= 0x4000;
    if (m_ctrl.isChecked()) lValue |= 0x8000;
    for (JnPnlElem* p : m_elems) p->fUISetPropertyValue(m_iPropId, lValue, 1);
    EndDlg(1);
}

// ---- The event dialogs ----

namespace {
const char* PairText(JnPnlEventPair* p, int) { return p ? p->strName.c_str() : ""; }
const char* EventText(JnPnlElem* p, int)
{
    // The name is a temporary string, so it is kept in a buffer that outlives the call. The next
    // call on the same thread overwrites it, so a caller that needs two names at once must copy
    // the first.
    static thread_local std::string s;
    s = SimpleName(p);
    return s.c_str();
}
} // namespace

JnWinDlgPnlEventBase::JnWinDlgPnlEventBase(Window* pParent, JnPnlElem* pElem)
    : JnWinPnlDlg(pParent, kDlgPnlEventMapping), m_pElem(pElem), m_physical(this, kCtlPnlPhysicalEvents),
      m_logical(this, kCtlPnlLogicalEvents), m_create(this, kCtlPnlCreateEvent)
{
    m_physical.InitBox(PairText, 1, 0);
    m_logical.InitBox(EventText, 1, 0);
    const RyString strCaption = GetCaption();
    SetCaption((std::string(strCaption.c_str()) + " - " + SimpleName(pElem)).c_str());
}

JnWinDlgPnlEventBase::~JnWinDlgPnlEventBase()
{
    // Both boxes hold plain pointers, one into m_pairs and the other to the panel's elements. They
    // are emptied here while those pairs still exist.
    m_physical.ClearItems(0);
    m_logical.ClearItems(0);
}

void JnWinDlgPnlEventBase::GetEvents(JnPnlElem* pElem, std::vector<JnPnlElem*>& out)
{
    // Cleared before the panel is looked at, so a missing panel or events element gives an empty
    // list and not the caller's old content.
    out.clear();
    JnPanel* pPanel = pElem ? pElem->pkGetPanel() : nullptr;
    JnPnlElem* pEvents = pPanel ? pPanel->pkGetElementByType(kTypeEvents) : nullptr;
    if (!pEvents) return;
    for (JnPnlElem* p : pEvents->rkGetChildren())
        if (p->eGetType() == kTypeEvent && p->fIsValid() && std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
}

void JnWinDlgPnlEventBase::FillLogical()
{
    std::vector<JnPnlElem*> events;
    GetEvents(m_pElem, events);
    FillSorted(m_logical, events, EventText);
}

void JnWinDlgPnlEventBase::FillLists(std::vector<std::unique_ptr<JnPnlEventPair>> pairs)
{
    // The pairs are moved into the member before their addresses are taken. The box then points at
    // objects m_pairs owns, so a pair must not be removed while the box lists it.
    m_pairs = std::move(pairs);
    std::vector<JnPnlEventPair*> items;
    for (auto& p : m_pairs) items.push_back(p.get());
    FillSorted(m_physical, items, PairText);
    FillLogical();
    // Index 0 is the first line of the sorted box, which need not be the first pair in m_pairs.
    if (!items.empty()) m_physical.ChangeCurrentIndex(0);
    // Comes last because it needs the logical list filled and a physical event selected.
    SelectMapped();
}

// Shows the current pair's mapping in the logical list. It passes null when no pair is selected or
// the pair is unmapped.
void JnWinDlgPnlEventBase::SelectMapped()
{
    JnPnlEventPair* pPair = m_physical.GetCurrentItem();
    m_logical.SetCurrentItem(pPair ? pPair->pMapped : nullptr);
}

void JnWinDlgPnlEventBase::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlPnlPhysicalEvents) {
        SelectMapped();
    } else if (evt.GetControlID() == kCtlPnlLogicalEvents) {
        // The choice goes into the pair only. The element changes when a derived class's OKed
        // writes the pairs out, so a cancelled dialog drops it.
        if (JnPnlEventPair* pPair = m_physical.GetCurrentItem()) pPair->pMapped = m_logical.GetCurrentItem();
    }
}

void JnWinDlgPnlEventBase::Pressed(int iControlId)
{
    if (iControlId != kCtlPnlCreateEvent) {
        JnWinPnlDlg::Pressed(iControlId);
        return;
    }
    JnPanel* pPanel = m_pElem ? m_pElem->pkGetPanel() : nullptr;
    JnPnlElem* pEvents = pPanel ? pPanel->pkGetElementByType(kTypeEvents) : nullptr;
    if (!pEvents) return;
    if (pkCreateElementOfType(this, kTypeEvent, 1, pEvents, nullptr)) {
        // The new event must be read into the list, and since that rebuilds the list, the mapped
        // event is selected again afterwards.
        FillLogical();
        SelectMapped();
    }
}

JnWinDlgPnlEvent::JnWinDlgPnlEvent(Window* pParent, JnPnlElem* pElem) : JnWinDlgPnlEventBase(pParent, pElem)
{
    JnCtrlTypeInfo* pEntry = pElem ? TypeEntry(pElem->pkGetPanel(), pElem->eGetType()) : nullptr;
    std::vector<std::unique_ptr<JnPnlEventPair>> pairs;
    if (pEntry) {
        // The spin events belong to an edit list control that spins.
        const int fSpin = pElem->eGetType() == kTypeListControl && Number(pElem, kPropListStyle, 0) == 4 &&
                          Number(pElem, kPropMultiLine, 0) != 1 && Number(pElem, kPropSpin, 0) == 1;
        for (const auto& pDef : pEntry->rkGetControlEvents()) {
            const char* pszName = pDef->pszGetName();
            if (!fSpin) {
                int fSpinEvent = 0;
                for (const char* psz : {"Minimum", "Maximum", "Increment", "Decrement"})
                    if (std::strcmp(pszName, psz) == 0) fSpinEvent = 1;
                // For any other element these four events are left out of the list. The names are
                // compared with regard to case.
                if (fSpinEvent) continue;
            }
            auto pPair = std::make_unique<JnPnlEventPair>();
            pPair->strName = pszName;
            // Kept for OKed, which loads a new control event element from this definition.
            pPair->pDef = pDef.get();
            for (JnPnlElem* pChild : pElem->rkGetChildren())
                if (pChild->eGetType() == kTypeControlEvent && pChild->fIsValid() && SimpleName(pChild) == pszName) {
                    // The first valid control event child of that name decides the starting
                    // mapping. Without one the pair starts unmapped.
                    pPair->pMapped = pChild->pkGetIdProperty(kPropEvent);
                    break;
                }
            pairs.push_back(std::move(pPair));
        }
    }
    FillLists(std::move(pairs));
}

void JnWinDlgPnlEvent::OKed()
{
    for (auto& pPair : m_pairs) {
        // A pair without a mapping is passed over, so a control event the element already has is
        // neither changed nor removed by it.
        if (!pPair->pMapped || !m_pElem) continue;
        JnPnlElem* pChild = nullptr;
        for (JnPnlElem* p : m_pElem->rkGetChildren())
            if (p->eGetType() == kTypeControlEvent && p->fIsValid() && SimpleName(p) == pPair->strName.c_str()) {
                pChild = p;
                break;
            }
        // A control event element is made only for a mapped event that has none yet. It is loaded
        // from the definition, added to the element and then named; the name is what the search
        // above and the constructor find it by the next time.
        if (!pChild) {
            pChild = m_pElem->pkGetPanel()->pkCreateElement(kTypeControlEvent);
            if (!pChild) continue;
            pChild->LoadFromTable(pPair->pDef);
            m_pElem->fUIAddPanelElement(pChild);
            pChild->fUISetPropertyValue(kPropText, pPair->strName.c_str(), 1);
        }
        // Written only when it differs, so pressing OK without a change leaves the existing
        // mappings alone.
        if (pChild->pkGetIdProperty(kPropEvent) != pPair->pMapped) pChild->SetIdProperty(kPropEvent, pPair->pMapped);
    }
    fAccepted = 1;
    EndDlg(1);
}

// ---- JnWinDlgPnlGetField ----

JnWinDlgPnlGetField::JnWinDlgPnlGetField(Window* pParent, JnPnlElem* pRegion)
    : JnWinPnlDlg(pParent, kDlgPnlAddField), m_pRegion(pRegion), m_views(this, kCtlPnlFieldView),
      m_fields(this, kCtlPnlFieldField)
{
    m_views.InitBox(ObjectText, 1, 0);
    m_fields.InitBox(ObjectText, 1, 0);
    const int fAll = JnIntOptions::GetIntOption(7);
    std::vector<JnObj*> views;
    // GetNext takes no position, so the type object itself keeps the place of the walk. Nothing in
    // the loop may start another walk over the views.
    for (JnObj* p = pk_TYPE_View->GetFirst(); p; p = pk_TYPE_View->GetNext())
        if (p->fIsStored() && (fAll || !p->fIsFromLibrary())) views.push_back(p);
    FillSorted(m_views, views, ObjectText);
    if (!views.empty()) m_views.ChangeCurrentIndex(0);
    FillFields();
    // The dialog runs inside the constructor, so the caller can read pobjGetField as soon as the
    // object exists. During the run virtual calls reach this class at most, so overrides in a
    // class derived from it would not be called.
    Show();
}

JnWinDlgPnlGetField::~JnWinDlgPnlGetField()
{
    m_views.ClearItems(0);
    m_fields.ClearItems(0);
}

void JnWinDlgPnlGetField::FillFields()
{
    // Reset first, so a view without fields, or no view at all, does not leave a field of the
    // previous view as the answer.
    m_pField = nullptr;
    std::vector<JnObj*> fields;
    if (JnObj* pView = m_views.GetCurrentItem()) {
        JnContainer<JnObj> out;
        fGetFields(pView, out);
        for (JnObj* p : out) fields.push_back(p);
        out.FlushElems();
    }
    FillSorted(m_fields, fields, ObjectText);
    if (!fields.empty()) {
        m_fields.ChangeCurrentIndex(0);
        // The first field counts as chosen at once, so OK works without a click in the field list.
        m_pField = m_fields.GetCurrentItem();
    }
}

void JnWinDlgPnlGetField::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlPnlFieldView)
        FillFields();
    else if (evt.GetControlID() == kCtlPnlFieldField)
        m_pField = m_fields.GetCurrentItem();
}

void JnWinDlgPnlGetField::OKed()
{
    fAccepted = 1;
    EndDlg(1);
}

void JnWinDlgPnlGetField::Cancelled()
{
    // Needed because a field is already preselected when the dialog opens; without this the caller
    // would receive it after Cancel.
    m_pField = nullptr;
    JnWinPnlDlg::Cancelled();
}

// ---- The custom control event reader and dialog ----

namespace {
// Custom control files are not read here: no events.
class RyNoVbxPrp : public IRyVbxPrp {
public:
    void SetControlName(const char*) override {}
    void ProcessFile(const char*) override {}
    // An empty name is the end mark of the event walk, so the mapping dialog's loop does not run
    // even once with this reader.
    RyString GetFirstEventName() override { return RyString(); }
    RyString GetNextEventName() override { return RyString(); }
};
IRyVbxPrp* g_pVbxReader = nullptr;
} // namespace

// Does not answer null, so callers use the result untested.
IRyVbxPrp* pkGetVbxPropertyReader()
{
    static RyNoVbxPrp shipped;
    return g_pVbxReader ? g_pVbxReader : &shipped;
}

// The pointer is only stored, so the reader must live as long as it is set. Null brings the
// shipped reader back.
void SetVbxPropertyReader(IRyVbxPrp* pReader) { g_pVbxReader = pReader; }

JnWinDlgPnlVBXEvtMap::JnWinDlgPnlVBXEvtMap(Window* pParent, JnPnlElem* pElem, const char* pszMapping)
    : JnWinDlgPnlEventBase(pParent, pElem)
{
    const std::string strName = pElem ? pElem->ReadText(kPropClassFile) : std::string();
    const std::string strFile = pElem ? pElem->ReadText(kPropClassName) : std::string();
    if (!pElem || strName.empty() || strFile.empty()) {
        m_create.Hide();
        return;
    }
    // The reader works in steps and keeps its state between them: both calls below must come
    // before the first event name is asked for.
    IRyVbxPrp* pReader = pkGetVbxPropertyReader();
    pReader->SetControlName(strName.c_str());
    pReader->ProcessFile(strFile.c_str());
    RyVBXPropertyParser parser;
    parser.SetInput(pszMapping ? pszMapping : "");
    parser.Parse();
    std::vector<JnPnlElem*> events;
    GetEvents(pElem, events);
    std::vector<std::unique_ptr<JnPnlEventPair>> pairs;
    // The reader's order is kept in the pairs, and an empty name ends the walk.
    for (RyString strEvent = pReader->GetFirstEventName(); !strEvent.IsEmpty();
         strEvent = pReader->GetNextEventName()) {
        auto pPair = std::make_unique<JnPnlEventPair>();
        pPair->strName = strEvent;
        for (const RyVBXPropertyPair& item : parser.GetPairs()) {
            if (item.strName.CompareNoCase(strEvent.c_str()) != 0) continue;
            // Names are compared without regard to case, so a stored Click="save" maps the event
            // CLICK to the panel's event Save. The loop runs on after a match, so the last
            // matching event wins. A stored name the panel no longer has leaves the pair unmapped.
            for (JnPnlElem* pEvent : events)
                if (CompareNoCase(SimpleName(pEvent).c_str(), item.strValue.c_str()) == 0) pPair->pMapped = pEvent;
        }
        pairs.push_back(std::move(pPair));
    }
    FillLists(std::move(pairs));
}

std::string JnWinDlgPnlVBXEvtMap::MappingText() const
{
    std::string s;
    // Pairs come in the reader's order, not the sorted order of the list, and unmapped ones are
    // left out. Click mapped to Save, KeyDown unmapped and DblClick mapped to Open give
    // Click="Save" DblClick="Open".
    for (const auto& pPair : m_pairs)
        if (pPair->pMapped) s += std::string(pPair->strName.c_str()) + "=\"" + SimpleName(pPair->pMapped) + "\" ";
    // Each pair was written with a blank after it, so the last one is cut off. The test matters
    // because pop_back on an empty string is undefined.
    if (!s.empty()) s.pop_back();
    return s;
}

void JnWinDlgPnlVBXEvtMap::OKed()
{
    // The whole property is replaced, so a stored pair whose event the reader did not name is gone
    // after OK.
    if (m_pElem) m_pElem->fSetPropertyValue(kPropEventMapping, MappingText().c_str());
    fAccepted = 1;
    EndDlg(1);
}

// ---- RyVBXPicMngr ----

RyVBXPicMngr::RyVBXPicMngr() : m_pProps(new JnContainer<JnProperty>) {}

RyVBXPicMngr::~RyVBXPicMngr()
{
    // The contents are flushed while the container still exists. The header deletes copying, so no
    // second manager can delete the same container.
    m_pProps->FlushData();
    delete m_pProps;
}
