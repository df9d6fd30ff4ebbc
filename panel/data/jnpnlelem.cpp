// The element core: identity, tree, kind, flags, change numbers, lookups and the search
// order of property values.
#include "panel/data/jnpnlelem.h"

#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlobjstore.h"
#include "panel/data/jnundo.h"
#include "panel/main/jnpnlfiltr.h"
#include "panel/win/jnpnldevice.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/jnsurrogate.h"
#include "repository/utils/jnapplication.h"

#include "platform/ryutil/jnfiledesc.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "resources/ids/panelelems.h"
#include "resources/ids/panellayout.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <strings.h>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Data\\Pneprp";

// Element types with fixed roles.
constexpr PElemType kTypePanel = 2;
// An element anywhere below an element of this type counts as a default element; fIsDefault looks
// for it among the ancestors.
constexpr PElemType kTypeDefaults = 21;
constexpr PElemType kTypeField = 23;
constexpr PElemType kTypeMenuBar = 24;
// A line of the text dump: a name of at most 255 characters and two numbers.
constexpr size_t kMaxDumpLine = 320;

// The text form of a value.
std::string TextOf(JnPnlElem& elem, JnStoreValue* pValue)
{
    // The conversion goes through the element because SetStringUsingStoreValue sizes its buffer by
    // the value's own text length. A value without a text form comes back as an empty string.
    std::string str;
    elem.SetStringUsingStoreValue(str, pValue);
    return str;
}

// Puts a panel into a mode and units for the length of a scope.
class PanelModeGuard {
public:
    // The mode and units to go back to are read in the initializer list, before either setter
    // runs. fUnits false leaves the units alone, for values that are read without regard to them.
    PanelModeGuard(JnPanel* pPanel, int iMode, int iUnits, bool fUnits)
        : m_pPanel(pPanel), m_iMode(pPanel->iGetMode()), m_iUnits(pPanel->iGetUnits())
    {
        if (m_iMode != iMode) {
            pPanel->SetMode(iMode);
            m_fRestore = true;
        }
        // The units are asked of the panel again rather than taken from m_iUnits, so a change of
        // units that came with SetMode is seen here.
        if (fUnits && pPanel->iGetUnits() != iUnits) {
            pPanel->SetUnits(iUnits);
            m_fRestore = true;
        }
    }
    // A copy would put the panel back a second time, at the end of another scope, so copying is
    // ruled out.
    PanelModeGuard(const PanelModeGuard&) = delete;
    PanelModeGuard& operator=(const PanelModeGuard&) = delete;
    ~PanelModeGuard()
    {
        // Mode first, then units, the order in which they were set. Each setter is called just
        // when the present value differs from the saved one, so a panel that is already back in
        // its state is left alone.
        if (!m_fRestore) return;
        if (m_pPanel->iGetMode() != m_iMode) m_pPanel->SetMode(m_iMode);
        if (m_pPanel->iGetUnits() != m_iUnits) m_pPanel->SetUnits(m_iUnits);
    }

private:
    JnPanel* m_pPanel;
    int m_iMode;
    int m_iUnits;
    bool m_fRestore = false;
};

// Part of every element's change number, so that a change in the model also makes what was derived
// from an element look outdated. Without a local model it adds nothing.
int iModelChangeCount()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    return pMdl ? pMdl->ChangeCount() : 0;
}
} // namespace

// ---- Qualified-id elements

int JnQualIdElem::fSaveAsText(JnFileDesc& file) const
{
    if (file.fPuts("Id ") < 0 || !m_id.fSaveAsText(file)) return 0;
    return file.fPuts("\n") >= 0;
}

// ---- Construction

JnPnlElem::JnPnlElem(JnPanel* pPanel, PElemType eType, const char* pszName) : m_props(nullptr, 1)
{
    // The id is drawn before InitBase, because InitCommon registers the element with the panel and
    // it already has its id by then.
    if (pPanel) pPanel->GetNewId(m_id);
    InitBase(pPanel, eType, pszName);
}

// A derived element takes over the id of its base, and that shared id is what later pairs the two:
// fIsBase sees from its surrogate that the element comes from another panel, and LoadElementBases
// finds the bases by it. An element of type 5 starts without derived children.
JnPnlElem::JnPnlElem(JnPanel* pPanel, JnPnlElem* pBase) : JnQualIdElem(pBase->m_id), m_props(nullptr, 1)
{
    m_id = pBase->m_id;
    InitDerivedMe(pPanel, pBase);
    if (pBase->eGetType() != 5) InitDerivedChildren(pPanel, pBase);
}

// InitCommon is not run here: the element is not registered with a panel, and no type information
// is looked up for it.
JnPnlElem::JnPnlElem(JnObj* pObj, const JnQualId& id) : JnQualIdElem(id), m_props(pObj, 1) { m_id = id; }

// The children are unlinked, not deleted. The panel's type entries hold the elements and delete
// them, see ~JnPnlElemType; deleting them here as well would free them twice.
JnPnlElem::~JnPnlElem() { m_children.FlushElems(); }

// Shared by new and derived elements. Type and panel are set before RegisterElement and
// fSetElementInfo, since the type lookup needs both. A panel is not registered in itself, as the
// type entries delete what they hold. Without type information the element still exists, but
// m_iStatus is 1 and it has no property definitions or static properties.
void JnPnlElem::InitCommon(JnPanel* pPanel, PElemType eType, const char* pszName)
{
    m_wFromTable = 0;
    m_fLayout = 0;
    m_pStatics = nullptr;
    m_fValid = 1;
    m_fVisible = 1;
    m_pPanel = pPanel;
    m_pParent = nullptr;
    m_eType = eType;
    m_iState = 1;
    if (pPanel) {
        if (eType != kTypePanel) pPanel->RegisterElement(this);
        m_props.SetOwner(pPanel->pobjGetPnlObj());
    }
    m_iStatus = 0;
    m_wChange = 0;
    m_wChangeChildren = 0;
    m_wSeqNo = pPanel ? pPanel->wNextSeqNo() : 0;
    if (fSetElementInfo(pszName)) {
        m_props.SetPropertyDef(&m_pInfo->rkGetPropertyDefs());
        m_pStatics = &m_pInfo->rkGetStaticProperties();
        m_strName = m_pInfo->pszGetName();
    } else
        m_iStatus = 1;
}

// Makes an element that belongs to this panel, in contrast to InitDerivedMe. The creation is
// logged for undo after InitCommon has set the panel, because LogNewElement asks the panel whether
// it is recording.
void JnPnlElem::InitBase(JnPanel* pPanel, PElemType eType, const char* pszName)
{
    InitCommon(pPanel, eType, pszName);
    m_fEdit = 1;
    m_fCreatedHere = 1;
    LogNewElement();
    if (!pPanel || !pPanel->pkGetDevice()) m_iStatus = 1;
    // The creation stamp: the scope the element was made in.
    if (JnProperty* pStamp = pkGetCreateProperty(kPropCreationScope)) {
        // Stored with fSetValue and not fSetPropertyValue, so the stamp leaves no undo record of
        // its own, raises no change number and reports no property change.
        std::unique_ptr<JnStoreValue> pValue(pStamp->pkCreateStoreValueInstance());
        if (pValue) fSetValue(pStamp, pValue.get());
    }
}

// InitCommon is called without a name and writes the type's name, so the base's name has to be
// copied after it. Nothing is logged for undo, and m_fCreatedHere stays 0 to mark the element as
// inherited.
void JnPnlElem::InitDerivedMe(JnPanel* pPanel, JnPnlElem* pBase)
{
    InitCommon(pPanel, pBase->eGetType(), nullptr);
    if (pBase->fIsFromTable()) m_wFromTable = 1;
    m_strName = pBase->m_strName;
    m_fEdit = pBase->m_fEdit;
    m_fCreatedHere = 0;
    m_bases.AddToTail(pBase);
}

// The children are appended directly and not through fAddPanelElement, which would call SetOrder.
// An order stored here would be a value of the heir's own: it would hide the base's order and make
// fRealMe count the child as real, so that it gets saved.
void JnPnlElem::InitDerivedChildren(JnPanel* pPanel, JnPnlElem* pBase)
{
    for (JnPnlElem* pChild : pBase->m_children) {
        JnPnlElem* pNew = pPanel->pkCreateDerivedElement(pChild);
        if (!pNew) continue;
        m_children.AddToTail(pNew);
        pNew->SetParent(this);
        ElementAdded(pNew);
    }
}

// With a name the device is asked for the entry of that name, otherwise for the standard entry of
// the type. An entry that is not a control's fails the cast and leaves m_pInfo null, which the
// reading methods take as an element without properties.
int JnPnlElem::fSetElementInfo(const char* pszName)
{
    JnPnlDevice* pDevice = m_pPanel ? m_pPanel->pkGetDevice() : nullptr;
    if (!pDevice) {
        m_iStatus = 1;
        return 0;
    }
    JnTypeInfo* pInfo = pszName && *pszName ? pDevice->pkGetTypeInfoByName(TS_CONTROL, m_eType, pszName)
                                            : pDevice->pkGetTypeInfo(TS_CONTROL, m_eType);
    m_pInfo = dynamic_cast<JnCtrlTypeInfo*>(pInfo);
    return m_pInfo != nullptr;
}

// The new type is set first because fSetElementInfo looks up by m_eType. Stored values stay in
// m_props; the definitions, the static properties and the name are exchanged for those of the new
// type.
int JnPnlElem::fChangeType(PElemType eType)
{
    m_eType = eType;
    if (!fSetElementInfo(nullptr)) return 0;
    m_props.SetPropertyDef(&m_pInfo->rkGetPropertyDefs());
    m_pStatics = &m_pInfo->rkGetStaticProperties();
    m_strName = m_pInfo->pszGetName();
    return 1;
}

// ---- Identity and kind

int JnPnlElem::fIdEqual(const JnQualId& id) const
{
    // A global element is recognized by its offset alone. Offset 7 under surrogate 100 then equals
    // offset 7 under surrogate 200, while for other elements these are two different ids.
    if (fIsGlobal()) return m_id.lGetOffset() == id.lGetOffset();
    return m_id.fEqual(id);
}

const JnStaticProp* JnPnlElem::pkGetStaticProperty(int iId) const
{
    if (!m_pStatics) return nullptr;
    for (const JnStaticProp& s : *m_pStatics)
        if (s.iId == iId) return &s;
    return nullptr;
}

// An entry with an empty text counts as missing, and iValue is then left untouched. A text that
// does not start with a number reads as 0 with result 1, as atoi defines it.
int JnPnlElem::fGetStaticPropertyValueInt(int iId, int& iValue) const
{
    const JnStaticProp* p = pkGetStaticProperty(iId);
    if (!p || p->strText.IsEmpty()) return 0;
    iValue = std::atoi(p->strText.c_str());
    return 1;
}

// Class membership is the mere presence of a static property whose id is the class number; its
// text does not matter.
int JnPnlElem::fIsClass(int iClass) { return pkGetStaticProperty(iClass) != nullptr; }

LONG JnPnlElem::lGetContext()
{
    int i;
    return fGetStaticPropertyValueInt(kPropUsage, i) ? i : -9;
}

// True for an element that belongs to this panel and false for one inherited from a base panel.
// With a panel of surrogate 500, an id with surrogate 500 is its own and one with 400 is
// inherited. Elements from the type table answer as their panel does, whatever surrogate their id
// has.
int JnPnlElem::fIsBase()
{
    if (!m_pPanel) return 1;
    if (fIsFromTable()) return m_pPanel->fIsBase();
    return surGetSurrogate() == m_pPanel->surGetSurrogate();
}

// One invalid ancestor makes the whole subtree invalid, so deleting a region needs no mark on its
// children. The walk stops at the panel, whose own flag is not asked.
int JnPnlElem::fIsValid() const
{
    for (const JnPnlElem* p = this; p && p != m_pPanel; p = p->m_pParent)
        if (!p->m_fValid) return 0;
    return 1;
}

// The search starts at the parent, so the element of type 21 itself does not count as a default
// element, just what lies below it.
int JnPnlElem::fIsDefault() const
{
    for (const JnPnlElem* p = m_pParent; p; p = p->m_pParent)
        if (p->m_eType == kTypeDefaults) return 1;
    return 0;
}

// Hiding is a property value and not a removal: the element stays in the tree with a present value
// of 0. An element for which no present value can be found counts as deleted too.
int JnPnlElem::fIsDeleted()
{
    std::unique_ptr<JnStoreValue> p = ReadValue(kPropPresent);
    return !p || p->lGetValue() == 0;
}

// Asks for values and not for properties: pkGetCreateProperty leaves an empty property behind when
// the value is not stored afterwards, and such a property must not make an inherited element count
// as changed.
int JnPnlElem::fRealMe()
{
    for (const auto& p : m_props.rkGetProperties())
        if (p->fHasValues()) return 1;
    return 0;
}

int JnPnlElem::fRealChildren()
{
    for (JnPnlElem* p : m_children)
        if (p->fIsReal()) return 1;
    return 0;
}

// Decides what is written on saving and in the text dump. An inherited element without values of
// its own is still real when something below it has some, because the child can be stored only
// below its parent.
int JnPnlElem::fIsReal() { return fRealMe() || fRealChildren(); }

void JnPnlElem::ClearDirtyDeep()
{
    ClearDirty();
    for (JnPnlElem* p : m_children) p->ClearDirtyDeep();
}

// The first default element of the same type in this panel. Default elements have no default
// themselves, which ends the recursion in wGetChangeNumber and iGetCtPropertySearchChain.
JnPnlElem* JnPnlElem::pkGetDefaultElement()
{
    if (!m_pPanel || fIsDefault()) return nullptr;
    JnPnlElemType* pEntry = m_pPanel->pkGetElementType(m_eType);
    JnPnlElem* pDefault = pEntry ? pEntry->rkGetDefaultElements().PeekHead() : nullptr;
    return pDefault == this ? nullptr : pDefault;
}

// ---- Change numbers

WORD JnPnlElem::wGetChangeNumber()
{
    // The default's number contains the model count as well. With 3 own changes, 2 of the default
    // and a model count of 10 the result is 3 + 12 + 10 = 25. The sum is cut to a WORD and can
    // wrap, so compare a remembered number for being different, not for being smaller.
    JnPnlElem* pDefault = pkGetDefaultElement();
    return static_cast<WORD>(m_wChange + (pDefault ? pDefault->wGetChangeNumber() : 0) + iModelChangeCount());
}

// The element's own number tells of its own changes. Each ancestor counts the change in its
// separate number for children, so its own number stays as it is.
void JnPnlElem::IncrementChangeNumber()
{
    ++m_wChange;
    for (JnPnlElem* p = m_pParent; p; p = p->m_pParent) ++p->m_wChangeChildren;
}

// In contrast to IncrementChangeNumber, the element itself takes part with its children's number,
// and its own number does not move.
void JnPnlElem::IncrementChangeNumberChildren()
{
    for (JnPnlElem* p = this; p; p = p->m_pParent) ++p->m_wChangeChildren;
}

// Each descendant reports to all its ancestors, so an element with two children that have none
// themselves gets 1 on its own number and 2 on its children's number.
void JnPnlElem::IncrementChangeNumberDeep()
{
    IncrementChangeNumber();
    for (JnPnlElem* p : m_children) p->IncrementChangeNumberDeep();
}

// ---- Names

std::string JnPnlElem::Name(unsigned long ulFlags)
{
    // The menu bar has a fixed name, put back at each request; whatever was set or loaded before
    // does not show.
    if (m_eType == kTypeMenuBar) m_strName = "Menu Bar";
    auto Simple = [&]() -> std::string {
        if (ulFlags & PN_TEXT) {
            // Which property holds the visible text depends on the type: 303 for type 101, 125 for
            // types 100 and 110, and 5 for the rest. An empty text falls back to the stored name.
            const int iTextProp = m_eType == 101 ? 303 : (m_eType == 100 || m_eType == 110) ? 125 : 5;
            std::string strText = ReadText(iTextProp);
            if (!strText.empty()) return strText;
        }
        return m_strName.c_str();
    };
    if (ulFlags & PN_SIMPLE) return Simple();
    // Qualifies the name by the ancestors up to, but not including, the panel. An element "Total"
    // in a region "Footer" directly below the panel gives "Footer.Total".
    if (m_pParent && m_pParent->m_eType != kTypePanel && m_pParent != m_pPanel)
        return m_pParent->Name(ulFlags) + "." + Simple();
    return Simple();
}

const char* JnPnlElem::pszGetName(char* pszBuf, unsigned long ulFlags)
{
    // Without a buffer the result points into m_strName, so it holds just until the name changes.
    // That is possible for the simple name alone; a qualified name has to be put together and
    // needs the buffer. PN_TEXT has no effect on this path.
    if (!pszBuf) {
        if (!(ulFlags & PN_SIMPLE)) return nullptr;
        if (m_eType == kTypeMenuBar) m_strName = "Menu Bar";
        return m_strName.c_str();
    }
    // The buffer holds a name of the model's length.
    const std::string str = Name(ulFlags);
    // A longer name is cut, one place being kept for the terminator.
    const size_t n = std::min(str.size(), static_cast<size_t>(JnObj::kNameBufLen - 1));
    std::memcpy(pszBuf, str.data(), n);
    pszBuf[n] = '\0';
    return pszBuf;
}

// ---- Tree

JnObj* JnPnlElem::pobjGetPnl() const { return m_pPanel ? m_pPanel->pobjGetPnlObj() : nullptr; }

JnObj* JnPnlElem::pobjGetObj()
{
    // The panel stands for the panel object. Other elements are asked for the property that holds
    // their object, and -1 means that the type has none.
    if (m_pPanel == this) return pobjGetPnl();
    const int iProp = eGetObjPropertyId();
    if (iProp == -1) return nullptr;
    std::unique_ptr<JnStoreValue> p = ReadValue(iProp);
    auto* pObjValue = dynamic_cast<JnSvJnObj*>(p.get());
    return pObjValue ? pObjValue->pobjGetObj() : nullptr;
}

int JnPnlElem::fIsParent(const JnPnlElem* pElem) const
{
    for (const JnPnlElem* p = m_pParent; p; p = p->m_pParent)
        if (p == pElem) return 1;
    return 0;
}

int JnPnlElem::iGetNumberOfElements(JnPnlFilter* pFilter)
{
    int n = 0;
    JnPEIterator it(m_children, pFilter);
    while (it.Walk()) ++n;
    return n;
}

JnPnlElem* JnPnlElem::pkGetNthElement(JnPnlFilter* pFilter, int n)
{
    JnPEIterator it(m_children, pFilter);
    it.Seek(n);
    // Positions of 0 or below give null, whatever the iterator stands on.
    return n > 0 ? it.Data() : nullptr;
}

JnPnlElem* JnPnlElem::pkGetParentOfType(PElemType eType) const
{
    for (JnPnlElem* p = m_pParent; p; p = p->m_pParent)
        if (p->m_eType == eType) return p;
    return nullptr;
}

JnPnlElem* JnPnlElem::pkGetParentOfClass(int iClass) const
{
    for (JnPnlElem* p = m_pParent; p; p = p->m_pParent)
        if (p->fIsClass(iClass)) return p;
    return nullptr;
}

LONG JnPnlElem::lGetOrder()
{
    std::unique_ptr<JnStoreValue> p = ReadValue(kPropOrder);
    return p ? p->lGetValue() : -1;
}

// Stores the order with fSetValue, past the permission check, the undo log and the change number.
// Renumbering siblings would otherwise fill the undo step; a move that is to be undone has to be
// logged by the caller, as UICutAndPaste does.
void JnPnlElem::SetOrder(LONG lOrder)
{
    if (JnProperty* pProp = pkGetCreateProperty(kPropOrder)) {
        std::unique_ptr<JnStoreValue> pValue(pProp->pkCreateStoreValueInstance());
        if (!pValue) return;
        pValue->SetValue(lOrder);
        fSetValue(pProp, pValue.get());
    }
}

// The child's order chooses the place. With siblings of order 1, 2, 3 and a child of order 2, the
// child goes before the second; from there on the siblings get 3 and 4, and the child keeps 2. An
// order of -1, or one larger than the number of children, sends it to the tail.
int JnPnlElem::fAddPanelElement(JnPnlElem* pChild, JnPnlElem* pBefore)
{
    if (!pChild) return 0;
    IncrementChangeNumber();
    const LONG lOrder = pChild->lGetOrder();
    const int nChildren = m_children.iGetLength();
    bool fInserted = false;
    if (lOrder != -1 && lOrder <= nChildren) {
        JnPnlElem* pAt = nullptr;
        // Elements of type 33 are not placed by a sibling with the same order, so for them
        // pBefore, when it is a child, decides first.
        if (pChild->eGetType() != 33)
            for (JnPnlElem* p : m_children)
                if (p->lGetOrder() == lOrder) {
                    pAt = p;
                    break;
                }
        if (!pAt && pBefore && m_children.Has(pBefore)) pAt = pBefore;
        if (!pAt) {
            // No sibling has that order, as happens when the numbers have gaps. The order is then
            // read as a position counted from 1. An order of 0 finds none, and the child is
            // appended.
            int i = 0;
            for (JnPnlElem* p : m_children)
                if (++i == lOrder) {
                    pAt = p;
                    break;
                }
        }
        if (pAt) {
            m_children.InsertBefore(pAt, pChild);
            // Counting starts at the child's order and is raised before each use, so the element
            // pushed back gets the next number and no two of them share one.
            LONG lNext = lOrder;
            bool fAfter = false;
            for (JnPnlElem* p : m_children) {
                if (p == pAt) fAfter = true;
                if (fAfter) p->SetOrder(++lNext);
            }
            fInserted = true;
        }
    }
    if (!fInserted) {
        m_children.AddToTail(pChild);
        const PElemType t = pChild->eGetType();
        // For these types all siblings are numbered afresh from 1 after an append. For the others
        // just a child without an order gets one, the new length: a fourth child gets 4.
        if (t == 25 || t == 34 || t == 42 || t == 43) {
            LONG l = 0;
            for (JnPnlElem* p : m_children) p->SetOrder(++l);
        } else if (lOrder == -1)
            pChild->SetOrder(m_children.iGetLength());
    }
    pChild->SetParent(this);
    ElementAdded(pChild);
    return 1;
}

// The new element takes the order of the one it goes before, and fAddPanelElement finds the place
// by it; a null pAt gives -1 and so appends. For a target of type 33 the element is passed along
// too, because children of that type are not matched by order.
void JnPnlElem::Insert(JnPnlElem* pAt, JnPnlElem* pNew)
{
    if (!pNew) return;
    pNew->SetOrder(pAt ? pAt->lGetOrder() : -1);
    fAddPanelElement(pNew, pAt && pAt->eGetType() == 33 ? pAt : nullptr);
}

// Takes the child out of the list without deleting it and closes the gap in the numbers. With
// orders 1, 2, 3, 4 and the second child removed, the elements now at positions 2 and 3 get 2 and
// 3. A child without an order is taken out with no renumbering.
int JnPnlElem::fRemove(JnPnlElem* pChild)
{
    IncrementChangeNumber();
    const LONG lOrder = pChild ? pChild->lGetOrder() : -1;
    if (lOrder == -1) {
        m_children.Remove(pChild);
        return 1;
    }
    // Has gives the position counted from 1 and 0 when the child is not there. It has to be read
    // before Remove, because the renumbering starts at this place.
    const int iPos = m_children.Has(pChild);
    if (!iPos) return 0;
    m_children.Remove(pChild);
    LONG lNext = lOrder;
    int i = 0;
    for (JnPnlElem* p : m_children)
        if (++i >= iPos) p->SetOrder(lNext++);
    return 1;
}

// The surrogate in the element's id names the panel that owns it, this one or one of its bases.
// The scope is that of the group model of the owner's object, or -1 when no such panel is found.
JnEnv JnPnlElem::OwnerScope()
{
    JnObj* pOwner = nullptr;
    if (m_pPanel && m_pPanel->surGetSurrogate() == surGetSurrogate())
        pOwner = m_pPanel->pobjGetPnlObj();
    else if (m_pPanel)
        for (JnPanel* pBase : m_pPanel->rkGetBasePanels())
            if (pBase->surGetSurrogate() == surGetSurrogate()) pOwner = pBase->pobjGetPnlObj();
    return JnEnv::Target(JNENV_ALL, pOwner ? pOwner->iGetGrpMdlId() : -1);
}

// The scope stored when the element was made. Callers that must tell a missing stamp from one of
// scope -1 have to use pfHasStamp, because the returned scope is the same kind of value in both
// cases.
JnEnv JnPnlElem::StampScope(int* pfHasStamp)
{
    std::unique_ptr<JnStoreValue> p = ReadValue(kPropCreationScope);
    auto* pStamp = dynamic_cast<JnSvJnEnv*>(p.get());
    if (pfHasStamp) *pfHasStamp = pStamp != nullptr;
    return pStamp ? pStamp->GetEnv() : JnEnv::Target(JNENV_ALL, -1);
}

// Takes a direct child out of the tree, or hides it. The result is 1 just when the child was
// really deleted, so 0 also stands for a child that was hidden. The element object is not freed
// here, as the undo record and the type entry still refer to it.
int JnPnlElem::fDelete(JnPnlElem* pChild, int fForce)
{
    if (!pChild || pChild == this) return 0;
    bool fChild = false;
    for (JnPnlElem* p : m_children)
        if (p->rkGetId().fEqual(pChild->rkGetId())) fChild = true;
    if (!fChild) return 0;
    const JnEnv owner = pChild->OwnerScope();
    int fHasStamp = 0;
    const JnEnv stamp = pChild->StampScope(&fHasStamp);
    // Without force, an own element stamped at another level than its owner's is hidden by a
    // present value of 0 instead of being taken out. Type 3 is excepted when its stamp's level
    // ranks no higher than the owner's; it goes on to the real deletion.
    if (!fForce && (fHasStamp || pChild->fHasLocalProperties()) && pChild->fIsBase() &&
        stamp.surLevel != owner.surLevel &&
        !(pChild->eGetType() == 3 && JnLevelRank(stamp.surLevel) <= JnLevelRank(owner.surLevel))) {
        pChild->fSetPropertyValue(kPropPresent, static_cast<LONG>(0));
        return 0;
    }
    if (!fCanDelete(pChild)) return 0;
    // Logged before fRemove and SetInvalid, while the child still has its place and order in the
    // tree.
    pChild->LogDeleteElement();
    bool fTakeOut = true;
    const PElemType t = pChild->eGetType();
    if (t == 3 && m_pPanel) {
        JnPnlFilter* pPrevious = m_pPanel->pkGetCurrentFilter();
        // iGetCtElementDeep applies the panel's current filter when it is given none, which could
        // hide elements of the same name. Filter 0 is therefore put in for the search and the
        // earlier filter back after it.
        m_pPanel->fSetCurrentFilter(0);
        JnContainer<JnPnlElem> all;
        m_pPanel->iGetCtElementDeep(all);
        for (JnPnlElem* p : all)
            if (p != pChild && p->eGetType() == 3 && p->rkGetName() == pChild->rkGetName()) fTakeOut = false;
        m_pPanel->SetCurrentFilter(pPrevious);
    } else if ((t == 23 || t == 47) && pChild->fIs(kPropPresent, 0)) {
        // A field or an element of type 47 that was already hidden stays in the list when this
        // element's region view is set. It is still marked invalid below.
        std::unique_ptr<JnStoreValue> p35 = ReadValue(kPropRegionView);
        if (p35 && p35->lGetValue()) fTakeOut = false;
    }
    if (fTakeOut) fRemove(pChild);
    pChild->SetInvalid();
    ElementDeleted(pChild);
    return 1;
}

// The children are collected first because fDelete changes m_children during the loop. Collecting
// goes through the panel's current filter, so children it leaves out are not deleted.
void JnPnlElem::DeleteChildren()
{
    JnContainer<JnPnlElem> children;
    iGetCtElement(children);
    for (JnPnlElem* p : children) fDelete(p, 1);
}

// Finds the bases anew for the whole subtree, which is needed after base panels were loaded or
// changed. Own elements end with an empty list. Afterwards the panel has no current filter, so a
// caller that needs one has to set it again.
void JnPnlElem::LoadElementBases()
{
    m_bases.FlushElems();
    if (!fIsBase() && m_pPanel && m_pPanel != this) m_pPanel->GetBaseElements(m_eType, m_id, m_bases);
    for (JnPnlElem* p : m_children) p->LoadElementBases();
    if (m_pPanel) m_pPanel->SetCurrentFilter(nullptr);
}

// Appends to what the container already holds and returns its whole length, not the number of
// bases added. The element's own m_bases is neither read nor changed.
int JnPnlElem::iGetCtBaseElement(JnContainer<JnPnlElem>& out)
{
    if (!fIsBase() && m_pPanel && m_pPanel != this) m_pPanel->GetBaseElements(m_eType, m_id, out);
    return out.iGetLength();
}

// An inherited child for which no base was found has lost its origin and is taken out or hidden;
// the others are searched further down. LoadElementBases has to run before, because an empty
// m_bases is the sign used here. The result counts the orphans found, including those of type 3
// that are kept.
int JnPnlElem::iRemoveInvalidDerivedChildren()
{
    int n = 0;
    JnContainer<JnPnlElem> children;
    // Works on a copy of the list, since fDelete takes children out of m_children.
    children.CopyContainer(m_children);
    for (JnPnlElem* p : children) {
        if (p->fIsBase() || p->m_bases.iGetLength() > 0) {
            n += p->iRemoveInvalidDerivedChildren();
            continue;
        }
        ++n;
        if (p->eGetType() == 3) {
            int fHasStamp = 0;
            const JnEnv stamp = p->StampScope(&fHasStamp);
            // An orphan of type 3 stays when it has no stamp or when its stamp's level ranks
            // higher than its owner's.
            if (!fHasStamp || JnLevelRank(stamp.surLevel) > JnLevelRank(p->OwnerScope().surLevel)) continue;
        }
        // Forced just for a child without values of its own; one that has some may be hidden by
        // fDelete instead.
        fDelete(p, !p->fHasLocalProperties());
    }
    return n;
}

// Brings this element of a base panel into an heir's tree below pTarget. A panel hands on its
// children. An element that has a counterpart there by id, or else by text or name, merges its
// children into it; otherwise a derived element is made, which brings its own children along
// through its constructor.
int JnPnlElem::fAddToDerivedElement(JnPnlElem* pTarget)
{
    if (!pTarget || !pTarget->pkGetPanel()) return 0;
    if (m_eType == kTypePanel) {
        for (JnPnlElem* p : m_children) p->fAddToDerivedElement(pTarget);
        return 1;
    }
    JnPnlElem* pMatch = pTarget->pkGetElement(m_eType, m_id, pTarget);
    // Only an element whose text or name is this one's takes its children: the search's
    // fall-back to the first element of the type would fold an inherited region into an
    // unrelated one of the heir's own.
    if (!pMatch) pMatch = pTarget->pkGetElementWithText(m_eType, m_strName.c_str(), pTarget);
    // The counterpart must be a direct child of the target; anything else would move the children
    // to another level of the tree.
    if (pMatch && pMatch->pkGetParent() == pTarget) return fAddChildrenToDerivedElement(pMatch);
    if (JnPnlElem* pNew = pTarget->pkGetPanel()->pkCreateDerivedElement(this)) pTarget->fAddPanelElement(pNew);
    return 1;
}

int JnPnlElem::fAddChildrenToDerivedElement(JnPnlElem* pTarget)
{
    if (!pTarget || !pTarget->pkGetPanel()) return 0;
    for (JnPnlElem* p : m_children) p->fAddToDerivedElement(pTarget);
    return 1;
}

// Hides the element by its present property, in contrast to fDelete with a child, which takes it
// out of the tree. As it goes through fSetPropertyValue it is logged for undo, and fUnDelete
// reverses it.
int JnPnlElem::fDelete() { return fSetPropertyValue(kPropPresent, static_cast<LONG>(0)); }

int JnPnlElem::fUnDelete() { return fSetPropertyValue(kPropPresent, static_cast<LONG>(1)); }

void JnPnlElem::ElementAdded(JnPnlElem* pElem)
{
    // Holds just the latest child added or deleted; after several changes the dirty flags tell
    // that there were some, but not which.
    SetDirty(PD_CHILD_ADDED);
    m_pDirtyElem = pElem;
}

void JnPnlElem::ElementDeleted(JnPnlElem* pElem)
{
    SetDirty(PD_CHILD_DELETED);
    m_pDirtyElem = pElem;
}

// An empty set is refused, and one object that cannot be added refuses the whole set.
int JnPnlElem::fCanAddCtObj(JnContainer<JnObj>& objs)
{
    if (objs.iGetLength() == 0) return 0;
    for (JnObj* p : objs)
        if (!fCanAddObj(p)) return 0;
    return 1;
}

int JnPnlElem::fCanAddCtQryObj(JnContainer<JnQryObj>& objs)
{
    if (objs.iGetLength() == 0) return 0;
    for (JnQryObj* p : objs) {
        JnObj* pObj = p ? p->pobjGetBaseReal() : nullptr;
        if (!pObj || !fCanAddObj(pObj)) return 0;
    }
    return 1;
}

// The whole set is checked before the first object is added, so a set with an unsuitable object
// changes nothing. If fAddObj itself fails later, the loop stops and the objects added before it
// stay.
int JnPnlElem::fAddCtObj(JnPEChgeCommand* pCmd, JnContainer<JnObj>& objs, JnContainer<JnPnlElem>& out)
{
    if (!fCanAddCtObj(objs)) return 0;
    for (JnObj* p : objs)
        if (!fAddObj(pCmd, p, out)) return 0;
    return 1;
}

int JnPnlElem::fAddCtQryObj(JnPEChgeCommand* pCmd, JnContainer<JnQryObj>& objs, JnContainer<JnPnlElem>& out)
{
    if (!fCanAddCtQryObj(objs)) return 0;
    for (JnQryObj* p : objs)
        if (!fAddObj(pCmd, p->pobjGetBaseReal(), out)) return 0;
    return 1;
}

// ---- Lookups

int JnPnlElem::GetCtElementByType(JnContainer<JnPnlElem>& out, PElemType eType, int, JnPnlElem* pStart)
{
    // Without a start the search is made below this element. It reaches direct children of the
    // start, because the type entry compares each element's parent with it. The unnamed parameter
    // has no effect.
    JnPnlElemType* pEntry = m_pPanel ? m_pPanel->pkGetElementType(eType) : nullptr;
    if (pEntry) pEntry->iGetCtElement(out, pStart ? pStart : this);
    return out.iGetLength();
}

JnPnlElem* JnPnlElem::pkGetElementByType(PElemType eType, JnPnlElem* pStart)
{
    JnPnlElemType* pEntry = m_pPanel ? m_pPanel->pkGetElementType(eType) : nullptr;
    return pEntry ? pEntry->pkGetFirstElement(pStart ? pStart : this) : nullptr;
}

JnPnlElem* JnPnlElem::pkGetElement(PElemType eType, const JnQualId& id, JnPnlElem* pParent)
{
    // Here pParent is passed on as it is: null searches the whole panel and is not replaced by
    // this element, unlike in the searches with a start.
    JnPnlElemType* pEntry = m_pPanel ? m_pPanel->pkGetElementType(eType) : nullptr;
    return pEntry ? pEntry->pkGetElement(id, pParent) : nullptr;
}

JnPnlElem* JnPnlElem::pkGetElementByName(PElemType eType, const char* pszName, JnPnlElem* pStart)
{
    JnContainer<JnPnlElem> elems;
    GetCtElementByType(elems, eType, 0, pStart);
    for (JnPnlElem* p : elems)
        if (strcasecmp(p->rkGetName().c_str(), pszName ? pszName : "") == 0) return p;
    return nullptr;
}

// Each candidate is tried by three texts before the next one is looked at: its text as the element
// displays it, the plain text of the value, and its name. An earlier element that matches by name
// therefore wins over a later one that matches by text.
JnPnlElem* JnPnlElem::pkGetElementWithText(PElemType eType, const char* pszText, JnPnlElem* pStart)
{
    const char* psz = pszText ? pszText : "";
    JnContainer<JnPnlElem> elems;
    GetCtElementByType(elems, eType, 0, pStart);
    for (JnPnlElem* p : elems) {
        std::unique_ptr<JnStoreValue> pValue = p->ReadValue(kPropText);
        if (pValue && strcasecmp(TextOf(*p, pValue.get()).c_str(), psz) == 0) return p;
        if (auto* pText = dynamic_cast<JnSvText*>(pValue.get());
            pText && strcasecmp(pText->GetText().c_str(), psz) == 0)
            return p;
        if (strcasecmp(p->rkGetName().c_str(), psz) == 0) return p;
    }
    return nullptr;
}

// Falls back to the first element of the type when no text matches, so a result does not prove
// that the text was found; use pkGetElementWithText where that matters. For a field the fall-back
// holds only if its name is exactly the text, case included.
JnPnlElem* JnPnlElem::pkGetElementByText(PElemType eType, const char* pszText, JnPnlElem* pStart)
{
    const char* psz = pszText ? pszText : "";
    if (JnPnlElem* p = pkGetElementWithText(eType, psz, pStart)) return p;
    JnPnlElem* pFirst = pkGetElementByType(eType, pStart);
    if (pFirst && eType == kTypeField && std::strcmp(pFirst->rkGetName().c_str(), psz) != 0) return nullptr;
    return pFirst;
}

// The permitted child types are themselves a property, so they may be inherited or come from the
// table. Without such a list nothing can be added.
int JnPnlElem::fCanAddElement(PElemType eType)
{
    std::unique_ptr<JnStoreValue> p = ReadValue(kPropChildTypes);
    auto* pList = dynamic_cast<JnSvCt*>(p.get());
    if (!pList) return 0;
    const auto& list = pList->GetList();
    return std::find(list.begin(), list.end(), eType) != list.end();
}

int JnPnlElem::iGetCtElement(JnContainer<JnPnlElem>& out, JnPnlFilter* pFilter)
{
    if (!pFilter && m_pPanel) pFilter = m_pPanel->pkGetCurrentFilter();
    JnPEIterator it(m_children, pFilter);
    while (it.Walk()) out.AddToTail(it.Data());
    return out.iGetLength();
}

// The filter decides about each element by itself. Children of one that is left out are still
// visited, so a matching element deep in the tree is found below parents that do not match.
int JnPnlElem::iGetCtElementDeep(JnContainer<JnPnlElem>& out, JnPnlFilter* pFilter)
{
    if (!pFilter && m_pPanel) pFilter = m_pPanel->pkGetCurrentFilter();
    for (JnPnlElem* p : m_children) {
        if (!pFilter || pFilter->fIsValid(p)) out.AddToTail(p);
        p->iGetCtElementDeep(out, pFilter);
    }
    return out.iGetLength();
}

int JnPnlElem::pkGetAllElements(JnContainer<JnPnlElem>& out)
{
    JnPEIterator it(m_children, m_pPanel ? m_pPanel->pkGetCurrentFilter() : nullptr);
    while (it.Walk()) out.AddToTail(it.Data());
    return out.iGetLength();
}

// Looks at the direct children of the start that pass the panel's current filter, not at the whole
// subtree.
void JnPnlElem::GetElementInClass(int iClass, JnContainer<JnPnlElem>& out, JnPnlElem* pStart)
{
    JnContainer<JnPnlElem> all;
    (pStart ? pStart : this)->pkGetAllElements(all);
    for (JnPnlElem* p : all)
        if (p->fIsClass(iClass)) out.AddToTail(p);
}

// ---- Reading

int JnPnlElem::iPanelMode() const { return m_pPanel ? m_pPanel->iGetMode() : 1; }

// A value that does not depend on the state is kept under state 1, whatever state the element is
// in. In state 3 a sensitive property is read and written under key 3 and any other under key 1.
// Reading, writing, logging and resetting have to use the same key, or a stored value is not found
// again.
int JnPnlElem::iStateKey(const JnPropDef* pDef) const
{
    return pDef && pDef->fIsStateSensitive(iPanelMode()) ? m_iState : 1;
}

// The same for the mode. In a panel of mode 2 a definition of mode 1 is kept under key 1, and one
// of another mode under key 2, the panel's present mode.
int JnPnlElem::iModeKey(const JnPropDef* pDef) const { return pDef && pDef->iGetMode() != 1 ? iPanelMode() : 1; }

JnPropDef* JnPnlElem::pkGetPropertyDef(int iPropId) const
{
    return m_pInfo ? m_pInfo->pkGetPropertyDef(iPropId) : nullptr;
}

PropValueType JnPnlElem::eGetPropertyType(int iPropId) const
{
    JnPropDef* pDef = pkGetPropertyDef(iPropId);
    return pDef ? pDef->eGetType() : -1;
}

// Returns the element's own property and makes an empty one from its definition when there is
// none; null when the type does not define the property. An empty property does not count as a
// value, so calling this does not change what is saved.
JnProperty* JnPnlElem::pkGetCreateProperty(int iPropId)
{
    if (JnProperty* p = m_props.pkGetProperty(iPropId)) return p;
    JnPropDef* pDef = pkGetPropertyDef(iPropId);
    JnStoreValue* pType = pDef ? pDef->pkGetStoreValue() : nullptr;
    if (!pType) return nullptr;
    auto* pProp = new JnProperty(iPropId, pType->CreateSvInstance(), pobjGetPnl(), pDef->iGetConfig());
    pProp->SetGlobal(pDef->fIsGlobal());
    // A value kept by state or mode stores its keys, so that it loads under the same ones.
    pProp->SetValueId(pDef->iGetMode() != 1 || pDef->fIsStateSensitive(iPanelMode()));
    m_props.fAddProperty(pProp);
    return pProp;
}

void JnPnlElem::SetStoreValueUsingString(JnStoreValue* pValue, const char* pszText)
{
    if (pValue) pValue->fSetValue(pszText ? pszText : "");
}

// The buffer is larger than the reported length by kPnlTextExtra, which leaves room for the
// terminator. A missing value or a negative length gives an empty string.
void JnPnlElem::SetStringUsingStoreValue(std::string& strText, JnStoreValue* pValue)
{
    strText.clear();
    const int iLen = pValue ? pValue->iGetTextLength() : -1;
    if (iLen < 0) return;
    std::vector<char> buf(static_cast<size_t>(iLen) + kPnlTextExtra, '\0');
    if (pValue->fCopyStringValue(buf.data())) strText = buf.data();
}

int JnPnlElem::fCopyEditPropertyStringValue(int iPropId, std::string& strText)
{
    return fCopyPropertyStringValue(iPropId, strText);
}

int JnPnlElem::fCopyDisplayPropertyStringValue(int iPropId, std::string& strText)
{
    return fCopyPropertyStringValue(iPropId, strText);
}

// Delivers a value straight to a destination, as text or raw, and returns its origin flags, 0 when
// there is none. MapPropertyId may exchange both the id and the version asked for, so all that
// follows uses the mapped ones. Computed values come before stored ones.
int JnPnlElem::fCopyGenPropertyValue(int iPropId, const JnPropDest& dest)
{
    PropValueVersion eVersion = dest.pText ? PVV_TEXT : PVV_RAW;
    MapPropertyId(iPropId, eVersion);
    // A property read in its text form in place of another has no raw form of the asked one.
    if (eVersion == PVV_TEXT && !dest.pText && dest.pRaw) return 0;
    if (int f = fCopyDerivedPropertyValue(iPropId, dest)) return f;
    JnPropDef* pDef = pkGetPropertyDef(iPropId);
    if (!pDef) return 0;
    // The definition's own store value serves as the buffer here, where ReadValue makes a fresh
    // instance. Its content is therefore copied out at once; another read of the same property may
    // overwrite it.
    JnStoreValue* pValue = pDef->pkGetStoreValue();
    if (!pValue) return 0;
    const int f = fCopyPropertyValueWithState(pDef, pValue);
    if (!f) return 0;
    return iCopyValueTo(*pValue, dest, f);
}

int JnPnlElem::iCopyValueTo(JnStoreValue& value, const JnPropDest& dest, int iFlags)
{
    if (dest.pText)
        SetStringUsingStoreValue(*dest.pText, &value);
    else if (dest.pRaw)
        value.fCopyValue(dest.pRaw);
    return iFlags;
}

// For a text destination the number is written through the property's value type, so it looks as a
// stored value of that property would. A raw destination, or a property without a definition, gets
// the plain number.
int JnPnlElem::iCopyPropNumber(int iPropId, LONG l, const JnPropDest& dest, int iFlags)
{
    JnPropDef* pDef = dest.pText ? pkGetPropertyDef(iPropId) : nullptr;
    if (!pDef || !pDef->pkGetStoreValue()) return dest.iCopyNumber(l, iFlags);
    std::unique_ptr<JnStoreValue> pValue(pDef->pkGetStoreValue()->CreateSvInstance());
    pValue->SetValue(l);
    return iCopyValueTo(*pValue, dest, iFlags);
}

// A raw destination must have room for a whole LONG. If neither destination is set, just the flags
// come back, which serves to ask whether there is a value.
int JnPropDest::iCopyNumber(LONG l, int iFlags) const
{
    if (pText)
        *pText = std::to_string(l);
    else if (pRaw)
        std::memcpy(pRaw, &l, sizeof l);
    return iFlags;
}

int JnPropDest::iCopyText(const std::string& strText, int iFlags) const
{
    // A raw destination gets the terminator too and must have room for the length plus one.
    if (pText)
        *pText = strText;
    else if (pRaw)
        std::memcpy(pRaw, strText.c_str(), strText.size() + 1);
    return iFlags;
}

int JnPropDest::iCopyRect(LONG l, LONG t, LONG r, LONG b, int iFlags) const
{
    // As text the four numbers are joined by commas, such as "10,20,110,45"; raw they are four
    // LONGs in the order left, top, right, bottom.
    if (pText) {
        *pText = std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," + std::to_string(b);
    } else if (pRaw) {
        const LONG rc[4] = {l, t, r, b};
        std::memcpy(pRaw, rc, sizeof rc);
    }
    return iFlags;
}

// The usual way to read a property. The caller owns the result, which is null when no value is
// found anywhere, with flags of 0. The flags tell where the value came from.
std::unique_ptr<JnStoreValue> JnPnlElem::ReadValue(int iPropId, int* piFlags)
{
    if (piFlags) *piFlags = 0;
    PropValueVersion eVersion = PVV_TEXT;
    MapPropertyId(iPropId, eVersion);
    JnPropDef* pDef = pkGetPropertyDef(iPropId);
    JnStoreValue* pType = pDef ? pDef->pkGetStoreValue() : nullptr;
    if (!pType) return nullptr;
    std::unique_ptr<JnStoreValue> pValue(pType->CreateSvInstance());
    // A computed value comes as its text form.
    std::string strDerived;
    // Computed values come first, so a stored value does not show through when the element
    // computes the property. Their text is parsed back into the property's type, so callers can
    // read both kinds alike.
    int f = fCopyDerivedPropertyValue(iPropId, JnPropDest{&strDerived, nullptr});
    if (f)
        SetStoreValueUsingString(pValue.get(), strDerived.c_str());
    else
        f = fCopyPropertyValueWithState(pDef, pValue.get());
    if (!f) return nullptr;
    if (piFlags) *piFlags = f;
    return pValue;
}

std::string JnPnlElem::ReadText(int iPropId, int* piFlags)
{
    std::unique_ptr<JnStoreValue> p = ReadValue(iPropId, piFlags);
    return p ? TextOf(*this, p.get()) : std::string();
}

int JnPnlElem::fCopyPropertyValueWithState(int iPropId, JnStoreValue* pValue)
{
    JnPropDef* pDef = pkGetPropertyDef(iPropId);
    return pDef ? fCopyPropertyValueWithState(pDef, pValue) : 0;
}

// Adds the fall-back between states. In state 3, when nothing or just a table default or computed
// value is found, the value of state 1 is taken. The flags then become PF_NORMAL_STATE alone, so
// the value does not count as the element's own in state 3.
int JnPnlElem::fCopyPropertyValueWithState(JnPropDef* pDef, JnStoreValue* pValue)
{
    if (!pDef || !pValue) return 0;
    int f = fCopyPropertyValue(pDef->iGetId(), pValue);
    if ((!f || (f & (PF_TABLE_DEFAULT | PF_COMPUTED))) && pDef->fIsStateSensitive(iPanelMode()) && m_iState != 1) {
        int fNormal;
        {
            // The guard holds state 1 for this one call. It also ends the recursion, since the
            // condition above asks for a state other than 1.
            JnPnlStateGuard guard(this, 1);
            fNormal = fCopyPropertyValueWithState(pDef, pValue);
        }
        if (fNormal) f = PF_NORMAL_STATE;
    }
    // A table default of an inherited element is marked as coming from the base too, so callers
    // that treat inherited values differently include it.
    if ((f & PF_TABLE_DEFAULT) && !fIsBase()) f |= PF_BASE;
    return f;
}

// The search beyond the element: first its own sources, then the default element of its type, then
// the enclosing elements for a global property or the parent's answer for its child otherwise.
// Properties 7 and 41 end with the element's own sources and are not mapped.
int JnPnlElem::fCopyPropertyValue(int iPropId, JnStoreValue* pValue)
{
    int f = fCopyOwnPropertyValue(iPropId, pValue);
    if (iPropId == 7 || iPropId == 41) return f;
    if (!f) {
        if (JnPnlElem* pDefault = pkGetDefaultElement()) {
            // The default element is asked in this element's state; the guard puts its own state
            // back afterwards.
            JnPnlStateGuard guard(pDefault, m_iState);
            f = pDefault->fCopyOwnPropertyValue(iPropId, pValue);
            if (f) f |= PF_DEFAULT_ELEM;
        }
    }
    if (!f && m_pParent) {
        JnPropDef* pDef = pkGetPropertyDef(iPropId);
        if (pDef && pDef->fIsGlobal()) {
            // The nearest ancestor that has a value wins. Each one is asked with its full search,
            // its default element included, and so can answer before the next is reached.
            for (JnPnlElem* p = m_pParent; p; p = p->m_pParent) {
                JnPnlStateGuard guard(p, m_iState);
                if (p->fCopyPropertyValue(iPropId, pValue)) {
                    f = PF_ENCLOSING;
                    break;
                }
            }
        } else
            f = m_pParent->fCopyChildPropertyValue(iPropId, pValue, this);
    }
    if (!f) return 0;
    // The mapping may change the value found or reject it. A rejected value counts as not found,
    // although pValue has been written.
    return fMapPropertyValue(iPropId, pValue) ? f : 0;
}

// Looks at the element's own store alone. pProp is set even when the value is missing, so the
// caller can tell a missing property (null) from one without a value for this state and mode.
int JnPnlElem::fCopyLocalPropertyValue(int iPropId, JnStoreValue* pValue, JnProperty*& pProp)
{
    pProp = m_props.pkGetProperty(iPropId);
    if (!pProp || !pValue) return 0;
    JnPropDef* pDef = pkGetPropertyDef(iPropId);
    return pProp->fCopyValue(*pValue, iStateKey(pDef), iModeKey(pDef)) ? 1 : 0;
}

// The first base with a stored value wins. A base is asked just for its local value and not for
// its own bases, so m_bases has to hold the whole chain, nearest first.
int JnPnlElem::fCopyInheritedPropertyValue(int iPropId, JnStoreValue* pValue)
{
    const int iMode = iPanelMode();
    const int iUnits = m_pPanel ? m_pPanel->iGetUnits() : 0;
    for (JnPnlElem* pBase : m_bases) {
        JnPnlStateGuard state(pBase, m_iState);
        JnPanel* pBasePanel = pBase->pkGetPanel();
        if (!pBasePanel) continue;
        // The base panel is put into this panel's mode and units while it is read; otherwise the
        // value would be looked up under another mode key or come back in other units. Property 89
        // is read with the units left alone.
        PanelModeGuard mode(pBasePanel, iMode, iUnits, iPropId != 89);
        JnProperty* pProp;
        if (pBase->fCopyLocalPropertyValue(iPropId, pValue, pProp)) return PF_BASE;
    }
    return 0;
}

// Sources in order: the local value, the bases, the type table, and for a default element the
// entry its parent's type lists for it. The flags returned tell which one answered.
int JnPnlElem::fCopyOwnPropertyValue(int iPropId, JnStoreValue* pValue)
{
    JnProperty* pProp;
    if (fCopyLocalPropertyValue(iPropId, pValue, pProp)) return PF_OWN;
    // Just an inherited text, property 5 in state 1, is cached, as finding it means switching each
    // base panel's mode. The local value is asked before the cache, so storing one needs no reset.
    // A changed base does: the old text is returned until the cache is cleared.
    const bool fTextCache = m_iState == 1 && iPropId == 5;
    if (fTextCache && m_fTextCacheValid) {
        SetStoreValueUsingString(pValue, m_strTextCache.c_str());
        return m_iTextCacheFlags;
    }
    if (fCopyInheritedPropertyValue(iPropId, pValue)) {
        if (fTextCache) {
            m_strTextCache = TextOf(*this, pValue).c_str();
            m_iTextCacheFlags = PF_BASE;
            m_fTextCacheValid = 1;
        }
        return PF_BASE;
    }
    JnPropDef* pDef = pkGetPropertyDef(iPropId);
    if (!pDef) return 0;
    const int iMode = iPanelMode();
    // Outside state 1 the table default is not given, so that fCopyPropertyValueWithState looks
    // for a value of state 1 first. Otherwise the table would hide what was set for the normal
    // state.
    if (pDef->fIsStateSensitive(iMode) && m_iState != 1) return 0;
    if (const char* psz = pDef->pszGetDefaultValue(iMode)) {
        SetStoreValueUsingString(pValue, psz);
        return PF_TABLE_DEFAULT;
    }
    if (fIsDefault() && m_pParent && m_pParent->m_pInfo) {
        // The first child entry of this element's type decides. If it has no default for the
        // property, the search ends without looking at further entries.
        for (const auto& pChild : m_pParent->m_pInfo->rkGetChildTypes()) {
            if (pChild->iGetId() != m_eType) continue;
            JnPropDef* pChildDef = pChild->pkGetPropertyDef(iPropId);
            const char* psz = pChildDef ? pChildDef->pszGetDefaultValue(iMode) : nullptr;
            if (!psz) return 0;
            SetStoreValueUsingString(pValue, psz);
            return PF_TABLE_DEFAULT;
        }
    }
    return 0;
}

// Just the value types 0, 1, 2 and 12 can be compared as numbers; the others give 0. A property
// without a value is not equal to anything, not even to 0.
int JnPnlElem::fIs(int iPropId, LONG lValue)
{
    const PropValueType eType = eGetPropertyType(iPropId);
    if (eType != 0 && eType != 1 && eType != 2 && eType != 12) return 0;
    std::unique_ptr<JnStoreValue> p = ReadValue(iPropId);
    return p && p->lGetValue() == lValue;
}

// Lists the elements that may supply the value, in the order in which reading asks them: the
// element, its bases, the default element with its chain and, for a global property, the parent
// with its chain. The container is added to and not cleared.
int JnPnlElem::iGetCtPropertySearchChain(int iPropId, JnContainer<JnPnlElem>& out)
{
    JnPropDef* pDef = pkGetPropertyDef(iPropId);
    if (pDef) {
        out.AddToTail(this);
        for (JnPnlElem* p : m_bases) out.AddToTail(p);
    }
    if (iPropId != 7)
        if (JnPnlElem* pDefault = pkGetDefaultElement()) pDefault->iGetCtPropertySearchChain(iPropId, out);
    if (pDef && pDef->fIsGlobal() && m_pParent) m_pParent->iGetCtPropertySearchChain(iPropId, out);
    return out.iGetLength();
}

// True when a value was set in this panel on the element or anywhere below it; fDelete and
// fUIDelete use it to decide between taking out and hiding. Of several definitions that share a
// property type just the first is read.
int JnPnlElem::fHasLocalProperties()
{
    if (m_pInfo) {
        std::vector<JnPropTypeInfo*> seen;
        for (const auto& pDef : m_pInfo->rkGetPropertyDefs()) {
            JnPropTypeInfo* pType = pDef->pkGetPropertyTypeDef();
            if (std::find(seen.begin(), seen.end(), pType) != seen.end()) continue;
            seen.push_back(pType);
            int f = 0;
            ReadValue(pDef->iGetId(), &f);
            if (f & PF_OWN) return 1;
        }
    }
    for (JnPnlElem* p : m_children)
        if (p->fHasLocalProperties()) return 1;
    return 0;
}

void JnPnlElem::ResetCache()
{
    m_fTextCacheValid = 0;
    m_iTextCacheFlags = 0;
    m_strTextCache = "";
}

// ---- Writing

int JnPnlElem::fCanSetProperty(int iPropId, JnStoreValue*)
{
    // Property 7 is the one guarded here. Panels and elements from the table refuse it, own
    // elements and those of class 13 take it, and other inherited elements refuse it. The reason
    // is left with the panel as its last error.
    if (iPropId != 7) return 1;
    if (m_eType == kTypePanel || fIsFromTable()) {
        if (m_pPanel) m_pPanel->SetLastError(kMsgPnlPropCannotModify);
        return 0;
    }
    if (fIsBase() || fIsClass(13)) return 1;
    if (m_pPanel) m_pPanel->SetLastError(kMsgPnlPropInherited);
    return 0;
}

namespace {
// The operation the panel's open step recorded last, when it replaced a value of the
// element's property.
JnOperation* pkNewestValueOperation(JnPanel* pPanel, JnPnlElem* pElem, int iPropId)
{
    // The newest operation stands at the front of the step. It is given back just when it is a
    // replaced value of this very element and property, so an operation of another edit cannot be
    // dropped by mistake.
    JnUndoStep* pStep = pPanel && pPanel->fIsRecording() ? pPanel->pkGetCurrentUndoStep() : nullptr;
    if (!pStep || pStep->rkGetOperations().empty()) return nullptr;
    JnOperation* pOp = pStep->rkGetOperations().front().get();
    if (!dynamic_cast<JnOpPnlValue*>(pOp) || pOp->iGetKind() != JnOpPnlValue::OP_REPLACED ||
        pOp->pkGetElement() != pElem || pOp->iGetPropertyId() != iPropId)
        return nullptr;
    return pOp;
}

// Two values of one type with the same text form.
bool fSameValue(const JnStoreValue& a, const JnStoreValue& b)
{
    if (a.eGetType() != b.eGetType()) return false;
    // A negative length means that the value has no text form; such values count as different, so
    // their undo record is kept. Equal lengths are checked first, which lets both buffers have the
    // same size.
    const int iLength = a.iGetTextLength();
    if (iLength < 0 || iLength != b.iGetTextLength()) return false;
    std::vector<char> textA(static_cast<size_t>(iLength) + 1, '\0'), textB(static_cast<size_t>(iLength) + 1, '\0');
    return a.fCopyStringValue(textA.data()) && b.fCopyStringValue(textB.data()) &&
           std::strcmp(textA.data(), textB.data()) == 0;
}
// Properties read as flags: 0 off, 1 on.
bool fIsFlagProperty(int iPropId)
{
    static constexpr int kFlags[] = {7,   32,  48,  49,  50,  51,  52,  53,  54,  57,  63,  64,  81,  82,  83,
                                     86,  103, 110, 111, 112, 113, 114, 115, 118, 121, 126, 127, 128, 130, 131,
                                     132, 154, 157, 158, 159, 162, 165, 166, 167, 169, 181, 182, 183, 200, 203,
                                     206, 207, 208, 212, 214, 218, 222, 224, 280, 281, 282, 283, 285, 286};
    return std::find(std::begin(kFlags), std::end(kFlags), iPropId) != std::end(kFlags);
}

// The whole numbers of a text, separated by commas and blanks; false when anything else
// stands in it.
bool fWholeNumbers(const char* pszText, std::vector<long>& numbers)
{
    // "10, 20" gives 10 and 20. An empty text, "10," with nothing after the comma and "1 2"
    // without one are all refused. After a refusal the numbers read so far stay in the vector, so
    // it may be used just when the result is true.
    const char* p = pszText ? pszText : "";
    for (;;) {
        while (*p == ' ') ++p;
        char* pEnd = nullptr;
        const long l = std::strtol(p, &pEnd, 10);
        if (pEnd == p) return false;
        numbers.push_back(l);
        p = pEnd;
        while (*p == ' ') ++p;
        if (!*p) return true;
        if (*p++ != ',') return false;
    }
}

// The message that refuses a text typed for a property of the value type, when the text is
// not in the form the value takes (a whole number, 0 or 1 for a flag, two numbers for a point,
// a size of at least 1 by 1), and the text of that form; 0 when it is.
int iRefusedText(int iPropId, int eType, const char* pszText, int& iForm)
{
    // An empty text is accepted for a whole number and for coordinates, but not for a flag, a
    // point or a size. For a size, "5" is refused as malformed and "0,5" as below the minimum,
    // with different messages. iForm is set in both cases and has a meaning just with a message.
    std::vector<long> numbers;
    const bool fEmpty = !pszText || !*pszText;
    switch (eType) {
    case PVT_INTEGER:
        if (fIsFlagProperty(iPropId)) {
            iForm = kTxtPnlFormFlag;
            return (fWholeNumbers(pszText, numbers) && numbers.size() == 1 && (numbers[0] == 0 || numbers[0] == 1))
                       ? 0
                       : kMsgPnlPropInvalidValue;
        }
        [[fallthrough]];
    case PVT_XCOORD:
    case PVT_YCOORD:
        iForm = kTxtPnlFormWholeNumber;
        return fEmpty || (fWholeNumbers(pszText, numbers) && numbers.size() == 1) ? 0 : kMsgPnlPropInvalidValue;
    case PVT_POINT:
    case PVT_SIZE:
        iForm = eType == PVT_SIZE ? kTxtPnlFormLeastSize : kTxtPnlFormTwoNumbers;
        if (!fWholeNumbers(pszText, numbers) || numbers.size() != 2) return kMsgPnlPropInvalidValue;
        if (eType == PVT_SIZE && (numbers[0] < 1 || numbers[1] < 1)) return kMsgRptPropBelowMinimum;
        return 0;
    default: return 0;
    }
}
} // namespace

int fIsFlagPropertyId(int iPropId) { return fIsFlagProperty(iPropId) ? 1 : 0; }

std::string strPnlForm(int iFormId, long a, long b)
{
    // The form's text comes from the resources and may use up to two numbers. The result is cut at
    // 255 characters, and a missing text gives an empty string.
    const char* pszFormat = RyResText(iFormId);
    if (!pszFormat) return {};
    char szText[256] = {};
    std::snprintf(szText, sizeof szText, pszFormat, a, b);
    return szText;
}

// A value the element keeps temporarily is taken first and ends the call, without a stored value
// or an undo record. With fNotify the value is also validated, as for an edit by the user; without
// it the caller vouches for the value.
int JnPnlElem::fSetPropertyValue(int iPropId, LONG lValue, int fNotify)
{
    if (fSetTemporaryPropertyValue(iPropId, lValue)) return 1;
    JnProperty* pProp = pkGetCreateProperty(iPropId);
    if (!pProp) return 0;
    std::unique_ptr<JnStoreValue> pValue(pProp->pkCreateStoreValueInstance());
    if (!pValue) return 0;
    pValue->SetValue(lValue);
    if (fNotify && !fValidateValue(iPropId, pValue.get())) return 0;
    return fSetPropertyValue(iPropId, pValue.get(), pProp);
}

// With fNotify there are two checks: the form of the text before it is parsed, since parsing could
// turn a malformed text into some number, and the parsed value after it. The first leaves its
// message with the panel.
int JnPnlElem::fSetPropertyValue(int iPropId, const char* pszText, int fNotify)
{
    JnProperty* pProp = pkGetCreateProperty(iPropId);
    if (!pProp) return 0;
    std::unique_ptr<JnStoreValue> pValue(pProp->pkCreateStoreValueInstance());
    if (!pValue) return 0;
    // A text typed for the property is taken only in the form its value takes.
    if (fNotify)
        if (int iForm = 0; const int iMsg = iRefusedText(iPropId, pValue->eGetType(), pszText, iForm)) {
            if (m_pPanel) m_pPanel->SetLastError(iMsg, strPnlForm(iForm));
            return 0;
        }
    SetStoreValueUsingString(pValue.get(), pszText);
    if (fNotify && !fValidateValue(iPropId, pValue.get())) return 0;
    return fSetPropertyValue(iPropId, pValue.get(), pProp);
}

// The other overloads end here, and the order matters. The undo record is made before storing
// because it saves the old local value. pPrevious is the value in effect before, which may be
// inherited, and is passed to PropertyValueChanged once the new one is stored.
int JnPnlElem::fSetPropertyValue(int iPropId, JnStoreValue* pValue, JnProperty* pProp)
{
    if (!pProp) pProp = pkGetCreateProperty(iPropId);
    if (!pProp || !pValue) return 0;
    if (!fCanSetProperty(iPropId, pValue)) return 0;
    LogPropertyValueChange(pProp);
    // Fetched right after logging, while the new record is still the newest. It is null when the
    // panel does not record or the property had no local value before, and then the record is
    // kept.
    JnOperation* pLogged = pkNewestValueOperation(m_pPanel, this, iPropId);
    std::unique_ptr<JnStoreValue> pPrevious(pProp->pkCreateStoreValueInstance());
    if (pPrevious) fCopyPropertyValueWithState(iPropId, pPrevious.get());
    IncrementChangeNumber();
    // fSetValue hands the caller's own value object to ConvertValue, so the comparison with the
    // saved value has to come after it, when both are in stored units.
    if (!fSetValue(pProp, pValue)) return 0;
    // A value stored over the same value (both in the stored units) is no edit to undo.
    if (pLogged && pLogged->pkGetSavedValue() && fSameValue(*pValue, *pLogged->pkGetSavedValue()))
        m_pPanel->pkGetCurrentUndoStep()->fDropNewest(pLogged);
    PropertyValueChanged(iPropId, pPrevious.get());
    return 1;
}

int JnPnlElem::fSetValue(JnProperty* pProp, JnStoreValue* pValue)
{
    // Stores without a permission check, log, change number or notice. Values set as part of
    // building an element or renumbering siblings go through here directly.
    RY_ASSERT_AT(pProp, 230, return 0);
    ConvertValue(pProp, pValue);
    JnPropDef* pDef = pkGetPropertyDef(pProp->iGetId());
    return pProp->fSetValue(pValue, iStateKey(pDef), iModeKey(pDef));
}

// ---- User edits

namespace {
// The edit is passed as an argument and so is already done when this runs. The panel is told just
// of an edit that succeeded, and any non-zero result becomes 1.
int fNotified(JnPnlElem* pElem, int fDone)
{
    if (!fDone) return 0;
    if (JnPanel* pPanel = pElem->pkGetPanel()) pPanel->NotifyElementChanged(pElem);
    return 1;
}

} // namespace

int JnPnlElem::fUIAddPanelElement(JnPnlElem* pChild) { return fNotified(this, fAddPanelElement(pChild)); }

int JnPnlElem::fUIDelete(JnPnlElem* pChild, int fForce)
{
    if (!pChild) return 0;
    // The caller's force is honoured just for a child without values set in this panel; otherwise
    // fDelete decides whether the child is hidden.
    return fNotified(this, fDelete(pChild, fForce && !pChild->fHasLocalProperties()));
}

int JnPnlElem::fUISetPropertyValue(int iPropId, LONG lValue, int fNotify)
{
    return fNotified(this, fSetPropertyValue(iPropId, lValue, fNotify));
}

int JnPnlElem::fUISetPropertyValue(int iPropId, const char* pszText, int fNotify)
{
    // The usage text is shown but cannot be edited as text.
    if (iPropId == kPropUsageText) return 0;
    return fNotified(this, fSetPropertyValue(iPropId, pszText, fNotify));
}

int JnPnlElem::fUISetPropertyValue(int iPropId, JnStoreValue* pValue, JnProperty* pProp)
{
    return fNotified(this, fSetPropertyValue(iPropId, pValue, pProp));
}

int JnPnlElem::fUIResetPropertyValue(int iPropId) { return fNotified(this, fResetPropertyValue(iPropId)); }

int JnPnlElem::fUISetElement(JnPEChgeCommand* pCmd, JnPnlElem* pElem, int i)
{
    return fNotified(this, fSetElement(pCmd, pElem, i));
}

int JnPnlElem::fUISetObj(JnPEChgeCommand* pCmd, JnObj* pObj, int i, const char* psz)
{
    return fNotified(this, fSetObj(pCmd, pObj, i, psz));
}

int JnPnlElem::fUIAddCtObj(JnPEChgeCommand* pCmd, JnContainer<JnObj>& objs, JnContainer<JnPnlElem>& out)
{
    return fNotified(this, fAddCtObj(pCmd, objs, out));
}

int JnPnlElem::fUIAddCtQryObj(JnPEChgeCommand* pCmd, JnContainer<JnQryObj>& objs, JnContainer<JnPnlElem>& out)
{
    return fNotified(this, fAddCtQryObj(pCmd, objs, out));
}

void JnPnlElem::UISetIdProperty(int iPropId, JnPnlElem* pElem)
{
    SetIdProperty(iPropId, pElem);
    if (m_pPanel) m_pPanel->NotifyElementChanged(this);
}

void JnPnlElem::UISetState(int iState)
{
    // The state is set on the whole subtree before the layout is computed, because values that
    // depend on the state enter into the layout.
    SetState(iState, 1);
    Layout(0, 0);
}

void JnPnlElem::RefreshChildren()
{
    // Works from the bottom up, each element after its children; the element called is not
    // refreshed itself.
    for (JnPnlElem* p : m_children) {
        p->RefreshChildren();
        p->Refresh(1);
    }
}

namespace {
// The element a copied reference names again, by its text without regard to case: menu items
// under the menu bar for properties 39, 289 and 290, events under the events element for 34,
// both (menu items first) for 93.
JnPnlElem* pkFindReferenceByText(JnPanel* pPanel, int iPropId, const std::string& strText)
{
    auto search = [&](PElemType eHolder, PElemType eType) -> JnPnlElem* {
        // The holder must be a direct child of the panel. The type filter given below takes the
        // place of the panel's current filter.
        JnPnlElem* pHolder = pPanel->pkGetElementByType(eHolder, pPanel);
        if (!pHolder) return nullptr;
        JnPnlFilterType filter(eType);
        JnContainer<JnPnlElem> candidates;
        pHolder->iGetCtElementDeep(candidates, &filter);
        for (JnPnlElem* p : candidates)
            if (strcasecmp(p->ReadText(kPropText).c_str(), strText.c_str()) == 0) return p;
        return nullptr;
    };
    switch (iPropId) {
    case 39:
    case 289:
    case 290: return search(kTypeMenuBar, 25);
    case 34: return search(14, 13);
    case 93: {
        JnPnlElem* p = search(kTypeMenuBar, 25);
        return p ? p : search(14, 13);
    }
    default: return nullptr;
    }
}
} // namespace

// Moves the element before pAt below the new parent, or, when it does not belong to the current
// level, puts a copy there and hides the original. A real move would change the element for the
// level it came from.
void JnPnlElem::UICutAndPaste(JnPnlElem* pNewParent, JnPnlElem* pAt)
{
    if (!pNewParent || !m_pPanel) return;
    JnPnlElem* pOldParent = m_pParent;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    int fHasStamp = 0;
    const JnEnv stamp = StampScope(&fHasStamp);
    // An own element without a stamp, or one stamped with the current level, can be moved. So can
    // an element that stays below the same parent, which changes just its order.
    const bool fOwnHere = fIsBase() && (!fHasStamp || (pMdl && stamp.surLevel == pMdl->CurrentLevelId()));
    if (fOwnHere || pNewParent == pOldParent) {
        // The old order is read before fRemove and Insert, since Insert overwrites it and the undo
        // record needs it.
        const LONG lOldOrder = lGetOrder();
        if (pOldParent) pOldParent->fRemove(this);
        pNewParent->Insert(pAt, this);
        // The move goes back to the old parent and place on undo, also a move among siblings.
        if (pOldParent && (pOldParent != pNewParent || lOldOrder != lGetOrder())) {
            auto* pOp = new JnOpPnlElem(this, pOldParent, lOldOrder);
            // fLogOperation owns the record once it returns non-zero. Otherwise it was not taken
            // and has to be deleted here; the other logging methods keep the same rule.
            if (!m_pPanel->fLogOperation(pOp)) delete pOp;
        }
        m_pPanel->NotifyElementChanged(this);
        return;
    }
    // Copied at the current level; the element itself is hidden.
    JnPnlElem* pCopy = m_pPanel->pkCreateElement(m_eType);
    if (!pCopy) return;
    // The name after the table's content, which would give the type's name.
    pCopy->LoadFromTable();
    const std::string strName = Name(PN_SIMPLE);
    if (pCopy->Name(PN_SIMPLE) != strName) pCopy->SetName(strName.c_str());
    if (m_pInfo)
        for (const auto& pDef : m_pInfo->rkGetPropertyDefs()) {
            JnPropTypeInfo* pType = pDef->pkGetPropertyTypeDef();
            if (m_eType != 110 && (!pType || !pType->fIsVisible())) continue;
            const int iPropId = pDef->iGetId();
            int iFlags = 0;
            std::unique_ptr<JnStoreValue> pValue = ReadValue(iPropId, &iFlags);
            // Just values set on the element or inherited from its bases are copied. Those from
            // the default element, the table or an enclosing element are left for the copy to find
            // by its own search.
            if (!pValue || !(iFlags & (PF_OWN | PF_BASE))) continue;
            if (pDef->eGetType() == PVT_ELEMID) {
                // A reference holds an element's id, which would still name the old element. It is
                // set to an element of the same text instead, and left alone when the copy already
                // refers to one with that text.
                JnPnlElem* pRef = pkGetIdProperty(iPropId);
                JnPnlElem* pHeld = pCopy->pkGetIdProperty(iPropId);
                if (!pRef || (pHeld && pHeld->ReadText(kPropText) == pRef->ReadText(kPropText))) continue;
                if (JnPnlElem* pMatch = pkFindReferenceByText(m_pPanel, iPropId, pRef->ReadText(kPropText)))
                    pCopy->SetIdProperty(iPropId, pMatch);
                continue;
            }
            const std::string strText = TextOf(*this, pValue.get());
            // An equal text means that the copy has the value already, from the table for example.
            // Storing it again would cut it off from later changes of that source.
            if (pCopy->ReadText(iPropId) == strText) continue;
            if (m_eType == 110 && iPropId == 125)
                pCopy->fSetPropertyValue(iPropId, ("Copy of " + strText).c_str());
            else if (iPropId == eGetObjPropertyId())
                pCopy->fSetPropertyValue(iPropId, pValue.get(), nullptr);
            else
                pCopy->fSetPropertyValue(iPropId, strText.c_str());
        }
    // The children the type table gave the copy go first, because the original's children take
    // their place.
    pCopy->DeleteChildren();
    JnContainer<JnPnlElem> children;
    pkGetAllElements(children);
    // The children are listed beforehand, as each call below may take one out of this element.
    // They are walked backwards because each goes before the copy's first child: A, B, C are put
    // in as C, B, A and stand as A, B, C again.
    std::vector<JnPnlElem*> moved(children.begin(), children.end());
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        JnPnlElem* pFirst = pCopy->m_children.PeekHead();
        (*it)->UICutAndPaste(pCopy, pFirst ? pFirst : pCopy);
    }
    pNewParent->Insert(pAt, pCopy);
    m_pPanel->NotifyElementChanged(pCopy);
    // Hides the original through its present property, after the copy stands in the tree with its
    // content. The panel is told of both elements.
    fDelete();
    m_pPanel->NotifyElementChanged(this);
}

// ---- Undo records

void JnPnlElem::LogNewElement()
{
    if (!m_pPanel || !m_pPanel->fIsRecording()) return;
    auto* pOp = new JnOpPnlElem(JnOpPnlElem::OP_CREATED, this);
    if (!m_pPanel->fLogOperation(pOp)) delete pOp;
}

void JnPnlElem::LogDeleteElement()
{
    if (!m_pPanel || !m_pPanel->fIsRecording()) return;
    auto* pOp = new JnOpPnlElem(JnOpPnlElem::OP_DELETED, this);
    if (!m_pPanel->fLogOperation(pOp)) delete pOp;
}

void JnPnlElem::LogPropertyValueChange(JnProperty* pProp)
{
    if (!pProp || !m_pPanel || !m_pPanel->fIsRecording()) return;
    JnPropDef* pDef = pkGetPropertyDef(pProp->iGetId());
    const int iState = iStateKey(pDef);
    const int iMode = iModeKey(pDef);
    JnOperation* pOp = nullptr;
    // A value stored under exactly this state and mode is saved with the record, and undo can put
    // it back. Otherwise the record just says that a value was set, so that undo has one to take
    // away. The record takes over pSaved; a value that could not be read is deleted here.
    if (pProp->fHasExactValue(iState, iMode)) {
        JnStoreValue* pSaved = pProp->pkCreateStoreValueInstance();
        if (pSaved && pProp->fCopyValue(*pSaved, iState, iMode))
            pOp = new JnOpPnlValue(JnOpPnlValue::OP_REPLACED, this, pProp->iGetId(), pSaved);
        else
            delete pSaved;
    }
    if (!pOp) pOp = new JnOpPnlValue(JnOpPnlValue::OP_SET, this, pProp->iGetId());
    if (!m_pPanel->fLogOperation(pOp)) delete pOp;
}

// Deletes the local value for the present state and mode, after which reading falls back to the
// bases, the default element or the table. It is an error when there is no local value, even if
// the property has one in effect from elsewhere.
int JnPnlElem::fResetPropertyValue(int iPropId)
{
    JnProperty* pProp = m_props.pkGetProperty(iPropId);
    if (!pProp) {
        if (m_pPanel) m_pPanel->SetLastError(kMsgPnlPropNoLocalValue);
        return 0;
    }
    JnPropDef* pDef = pkGetPropertyDef(iPropId);
    const int iState = iStateKey(pDef);
    const int iMode = iModeKey(pDef);
    // Copied before the deletion, as both the undo record and PropertyValueChanged need the old
    // value and it is gone afterwards.
    std::unique_ptr<JnStoreValue> pCopy(pProp->pkCreateStoreValueInstance());
    if (pCopy && !pProp->fCopyValue(*pCopy, iState, iMode)) pCopy.reset();
    IncrementChangeNumber();
    if (!pProp->fDeleteValue(iState, iMode)) {
        if (m_pPanel) m_pPanel->SetLastError(kMsgPnlPropNoLocalValue);
        return 0;
    }
    if (pCopy && m_pPanel && m_pPanel->fIsRecording()) {
        // The record gets a copy of its own because it takes ownership, while pCopy is still
        // needed for the notice below.
        std::unique_ptr<JnStoreValue> pSaved(pProp->pkCreateStoreValueInstance());
        if (pSaved && pSaved->fSetFromValue(*pCopy)) {
            auto* pOp = new JnOpPnlValue(JnOpPnlValue::OP_RESET, this, iPropId, pSaved.release());
            if (!m_pPanel->fLogOperation(pOp)) delete pOp;
        }
    }
    if (pCopy) PropertyValueChanged(iPropId, pCopy.get());
    return 1;
}

int JnPnlElem::fResetChildrenPropertyValue(int iPropId)
{
    JnPnlFilter plain;
    // Uses a plain filter rather than the panel's current one. Children without a local value are
    // no failure, and the result is 1 regardless.
    JnPEIterator it(m_children, &plain);
    while (it.Walk()) it.Data()->fResetPropertyValue(iPropId);
    return 1;
}

// Stores the value now in effect as the element's own, so that later changes in a base, the
// default element or the table no longer reach it. With fDeep the same is done for the whole
// subtree, each element with its own value in effect.
void JnPnlElem::FreezeProperty(int iPropId, int fDeep)
{
    JnPropDef* pDef = pkGetPropertyDef(iPropId);
    if (!pDef || !pDef->pkGetStoreValue()) return;
    std::unique_ptr<JnStoreValue> pValue(pDef->pkGetStoreValue()->CreateSvInstance());
    // Nothing found: nothing is stored.
    if (fCopyPropertyValueWithState(pDef, pValue.get()) && fUISetPropertyValue(iPropId, pValue.get())) {
        SetDirty(PD_PROPERTY);
        m_iDirtyPropId = iPropId;
    }
    if (fDeep)
        for (JnPnlElem* p : m_children) p->FreezeProperty(iPropId, 1);
}

// Copies the stored values with their state and mode keys, without a permission check, an undo
// record or a notice. Values the source merely inherits are not copied.
void JnPnlElem::CopyPropertyValue(JnPnlElem* pFrom, int iPropId)
{
    JnProperty* pFromProp = pFrom ? pFrom->pkGetProperty(iPropId) : nullptr;
    if (!pFromProp || !pFromProp->fHasValues()) return;
    JnProperty* pProp = pkGetCreateProperty(iPropId);
    if (pProp) pProp->fCopyValues(*pFromProp);
}

void JnPnlElem::CopyPropertyValues(JnPnlElem* pFrom)
{
    if (!m_pInfo) return;
    for (const auto& pDef : m_pInfo->rkGetPropertyDefs()) CopyPropertyValue(pFrom, pDef->iGetId());
}

void JnPnlElem::SetState(int iState, int fDeep)
{
    // Set directly on each element; StateChanged is called after the children have the new state
    // too, so it may read them.
    m_iState = iState;
    if (fDeep)
        for (JnPnlElem* p : m_children) p->SetState(iState, 1);
    StateChanged();
}

int JnPnlElem::fSaveAsText(JnFileDesc& file)
{
    // A line is cut at the buffer's size, so a long name cannot run over it. Of the children just
    // the real ones are written, each dump ending with a line holding a semicolon.
    char sz[kMaxDumpLine];
    std::snprintf(sz, sizeof sz, pszJnGetResStr(kTxtPnlDumpControl), m_eType, m_strName.c_str());
    if (!file.fPuts(sz)) return 0;
    std::snprintf(sz, sizeof sz, pszJnGetResStr(kTxtPnlDumpSurrogate), static_cast<long>(m_id.lGetSurrogate()));
    if (!file.fPuts(sz)) return 0;
    std::snprintf(sz, sizeof sz, pszJnGetResStr(kTxtPnlDumpOffset), static_cast<long>(m_id.lGetOffset()));
    if (!file.fPuts(sz) || !m_props.fSaveAsText(file)) return 0;
    for (JnPnlElem* p : m_children)
        if (p->fIsReal() && !p->fSaveAsText(file)) return 0;
    return file.fPuts(";\n") ? 1 : 0;
}

// ---- The stored element

namespace {
// Two bytes for the table mark, then the contents of m_abBlock, which must not be longer than the
// remaining 30.
constexpr int kBlockLen = 32;
// A child's name is written with at most this many characters.
constexpr size_t kStoredNameLen = 255;
// Stands for a positive surrogate that the alias table could not translate, so that the element
// does not take the id of something else in this model.
constexpr LONG kUnmappedSurrogate = -999999;

// A surrogate as stored, mapped to the current model: negative ones by the layout's shift,
// positive ones through its alias table.
LONG MapStoredSurrogate(LONG sur, JnLargeProperty* pLayout)
{
    // Without a layout the number stays as stored. A shift of -1 means no shift; with a shift of
    // -100 a stored -5 becomes -105. Zero takes the path of the positive ones.
    if (!pLayout) return sur;
    if (sur < 0) {
        if (pLayout->SurrogateShift() != -1) sur += pLayout->SurrogateShift();
        return sur;
    }
    JnAliasTbl* pTable = pLayout->pGetAliasTbl();
    if (pTable && !fReMaskSur(&sur, pTable)) return kUnmappedSurrogate;
    return sur;
}
} // namespace

// An element without a panel is read and written as format 6.
int JnPnlElem::iFormatVersion() const { return m_pPanel ? m_pPanel->iGetFormatVersion() : 6; }

// Reads id, values and children, in the order in which they were written. If the values cannot be
// read the earlier id is put back; if a child fails, the element keeps its new values and the
// children read before it.
int JnPnlElem::fLoad(JnFileDesc& file)
{
    const JnQualId previous = m_id;
    if (!fLoadId(file)) return 0;
    if (!fLoadMe(file)) {
        m_id = previous;
        return 0;
    }
    return fLoadChildren(file);
}

int JnPnlElem::fLoadId(JnFileDesc& file)
{
    JnQualId stored;
    if (!stored.fLoad(file)) return 0;
    JnLargeProperty* pLayout = m_pPanel ? m_pPanel->pkGetLayoutProperty() : nullptr;
    // The stored kind is not used.
    SetId(JnQualId(1, stored.lGetOffset(), MapStoredSurrogate(stored.lGetSurrogate(), pLayout)));
    m_id.SetKind(1);
    return 1;
}

int JnPnlElem::fLoadMe(JnFileDesc& file)
{
    const int iVersion = iFormatVersion();
    uint8_t abBlock[kBlockLen] = {};
    // Format 0 has no block, so there the table mark and the block bytes keep what they had.
    if (iVersion >= 1 && !file.fRead(abBlock, kBlockLen)) return 0;
    // Read aside, so that a set cut short leaves the element's values.
    JnPropSet props(m_props.pobjGetOwner(), 1);
    if (const JnPropDefList* pDefs = m_props.pkGetPropertyDefs()) props.SetPropertyDef(pDefs);
    if (!props.fLoad(file, iVersion, m_pPanel ? m_pPanel->pkGetLayoutProperty() : nullptr)) return 0;
    // Values of a format below 6 are brought to the present form before they are swapped in, so
    // the rest of the code sees just upgraded ones.
    if (iVersion < 6) props.fUpgradeProps();
    m_props.Swap(props);
    if (iVersion >= 1) {
        m_wFromTable = RyGetLE16(abBlock);
        std::memcpy(m_abBlock.data(), abBlock + 2, m_abBlock.size());
    }
    // A text cached before loading may no longer be what the new values and bases give.
    m_fTextCacheValid = 0;
    ElementLoaded();
    return 1;
}

int JnPnlElem::fLoadChildren(JnFileDesc& file)
{
    const int iVersion = iFormatVersion();
    uint8_t ab[2];
    // A list is stored as a count of two bytes, then for each child its type in two bytes, from
    // format 4 on its name with a length before it, and the child's own record. All numbers are
    // little-endian.
    if (!file.fRead(ab, 2)) return 0;
    const int iCount = RyGetLE16(ab);
    if (iCount && !m_pPanel) return 0;
    for (int i = 0; i < iCount; ++i) {
        if (!file.fRead(ab, 2)) return 0;
        const PElemType eType = RyGetLE16(ab);
        // Only the root is a panel: a panel element below it belongs to no type's entry, so
        // nothing would free it. The layout is damaged.
        if (eType == kTypePanel) return 0;
        std::string strName;
        if (iVersion >= 4) {
            if (!file.JnReadBuf(strName)) return 0;
            // The stored length includes the terminator, so the string is cut back to its first
            // null.
            strName.resize(std::strlen(strName.c_str()));
        }
        // Elements read are no user edits.
        const int fRecording = m_pPanel->fIsRecording();
        m_pPanel->ClearFlag(JnPanel::kFlagRecording);
        JnPnlElem* pChild = CreatePanelElement(m_pPanel, eType, iVersion >= 4 ? strName.c_str() : nullptr);
        if (fRecording) m_pPanel->SetFlag(JnPanel::kFlagRecording);
        if (!pChild) return 0;
        if (iVersion >= 4) pChild->SetName(strName.c_str());
        // The load level counts the nesting. LeaveLoadLevel follows even when entering was
        // refused, so each enter has its leave.
        const int fLoaded = m_pPanel->fEnterLoadLevel() && pChild->fLoad(file);
        m_pPanel->LeaveLoadLevel();
        if (!fLoaded) {
            // Never in the tree: it goes with what it read.
            m_pPanel->DiscardElement(pChild);
            return 0;
        }
        // Appended directly: the stored sequence and the stored orders stay as they are, while
        // fAddPanelElement could renumber the siblings.
        m_children.AddToTail(pChild);
        pChild->SetParent(this);
        ElementAdded(pChild);
    }
    return 1;
}

int JnPnlElem::fSaveToFd(JnFileDesc& file)
{
    // An element that may not be edited writes nothing and reports success. fSaveChildren leaves
    // such children out beforehand, or its count would not match the records that follow.
    if (!m_fEdit) return 1;
    return fSaveMe(file) && fSaveChildren(file);
}

int JnPnlElem::fSaveMe(JnFileDesc& file)
{
    const int iVersion = iFormatVersion();
    if (!m_id.fSave(file)) return 0;
    if (iVersion >= 1) {
        uint8_t abBlock[kBlockLen];
        RyPutLE16(abBlock, m_wFromTable);
        std::memcpy(abBlock + 2, m_abBlock.data(), m_abBlock.size());
        if (!file.fWrite(abBlock, kBlockLen)) return 0;
    }
    return m_props.fSave(file, iVersion);
}

int JnPnlElem::fSaveChildren(JnFileDesc& file)
{
    const int iVersion = iFormatVersion();
    // The children to be written are chosen first because their count stands before them in the
    // file.
    std::vector<JnPnlElem*> saved;
    for (JnPnlElem* p : m_children) {
        // The panel may settle whether a child counts as real; an answer below 0 leaves it to
        // fIsReal.
        const int iReal = m_pPanel ? m_pPanel->iIsRealOnSave(p) : -1;
        if (p->fCanEdit() && (iReal >= 0 ? iReal : p->fIsReal())) saved.push_back(p);
    }
    uint8_t ab[2];
    RyPutLE16(ab, static_cast<uint16_t>(saved.size()));
    if (!file.fWrite(ab, 2)) return 0;
    for (JnPnlElem* p : saved) {
        RyPutLE16(ab, static_cast<uint16_t>(p->eGetType()));
        if (!file.fWrite(ab, 2)) return 0;
        if (iVersion >= 4) {
            std::string strName = p->Name(PN_SIMPLE);
            // The length written includes the terminator: "Grid" is stored as 5 and five bytes,
            // and the longest name as 256.
            if (strName.size() > kStoredNameLen) strName.resize(kStoredNameLen);
            RyPutLE16(ab, static_cast<uint16_t>(strName.size() + 1));
            if (!file.fWrite(ab, 2) || !file.fWrite(strName.c_str(), static_cast<int>(strName.size() + 1))) return 0;
        }
        if (!p->fSaveToFd(file)) return 0;
    }
    return 1;
}

// ---- Standard content from the type table

void JnPnlElem::LoadFromTable(JnTypeInfo* pInfo)
{
    // An inherited element gets its content from its bases, so nothing from the table is stored in
    // it.
    if (!fIsBase()) return;
    if (m_pPanel) {
        // Everything below, the children included, is stored with the panel in mode 1, while the
        // units are left alone. The guard puts the mode back at the end of the block, so the
        // children made after it see the panel's own mode.
        PanelModeGuard mode(m_pPanel, 1, 0, false);
        if (JnProperty* pStamp = pkGetCreateProperty(kPropCreationScope)) {
            std::unique_ptr<JnStoreValue> pValue(pStamp->pkCreateStoreValueInstance());
            if (auto* pEnvValue = dynamic_cast<JnSvJnEnv*>(pValue.get())) {
                auto* pEnv = static_cast<JnEnv*>(pEnvValue->pvGetValue());
                *pEnv = JnEnv::Target(JNENV_ALL, -1);
                // The base language of the language's group.
                pEnv->surLanguage &= ~static_cast<LONG>(0xFFFFFF);
                fSetValue(pStamp, pValue.get());
            }
        }
        // With an order of -1 a later fAddPanelElement appends the element and gives it the next
        // number.
        SetOrder(-1);
    }
    if (m_pInfo) {
        SetIdFromTable(m_pInfo);
        m_strName = m_pInfo->pszGetName();
    }
    // The given entry comes after the element's own type information, so its id and name win where
    // a parent's table describes the child more closely. The children still come from the
    // element's own information.
    if (auto* pGiven = dynamic_cast<JnCtrlTypeInfo*>(pInfo)) {
        SetIdFromTable(pGiven);
        m_strName = pGiven->pszGetName();
    }
    CreateChildren(m_pInfo);
}

void JnPnlElem::SetIdFromTable(JnCtrlTypeInfo* pInfo)
{
    // Surrogate and offset are replaced separately; the half the table does not give keeps its
    // present value.
    if (pInfo->fHasSurrogate()) {
        const LONG sur =
            MapStoredSurrogate(pInfo->lGetSurrogate(), m_pPanel ? m_pPanel->pkGetLayoutProperty() : nullptr);
        m_id = JnQualId(1, m_id.lGetOffset(), sur);
    }
    if (pInfo->fHasOffset()) m_id = JnQualId(1, pInfo->lGetOffset(), m_id.lGetSurrogate());
}

void JnPnlElem::CreateChildren(JnCtrlTypeInfo* pInfo)
{
    if (!pInfo || !m_pPanel || !fIsBase()) return;
    for (const auto& pEntry : pInfo->rkGetChildTypes()) {
        // A table listing a type below itself would never end.
        bool fCycle = false;
        // The element and its ancestors are compared with the type to be added. With 40 listing 41
        // and 41 listing 40, the second 40 is not made.
        for (const JnPnlElem* p = this; p && !fCycle; p = p->m_pParent) fCycle = p->m_eType == pEntry->iGetId();
        if (fCycle) continue;
        JnPnlElem* pChild = CreatePanelElement(m_pPanel, pEntry->iGetId(), nullptr);
        if (!pChild) continue;
        // The table mark is set first because fIsBase then asks the panel instead of the id. The
        // child is added before its content is loaded, so that its parents are linked when the
        // check for a cycle runs one level down.
        pChild->SetIsFromTable(1);
        fAddPanelElement(pChild);
        pChild->LoadFromTable(pEntry.get());
    }
}

// ---- The element base

void JnPnlElem::SetChildrenDirty()
{
    for (JnPnlElem* p : m_children) {
        // The flags are added to those a child already has, while the property and the element
        // concerned are overwritten by the parent's.
        p->m_iDirty |= m_iDirty;
        p->m_iDirtyPropId = m_iDirtyPropId;
        p->m_pDirtyElem = m_pDirtyElem;
        p->SetChildrenDirty();
    }
}

// ---- Sorting siblings

namespace {
// Where an element's order was found: the number, the panel it is stored in and the element that
// holds it, which may be a base. A null panel means that none was found.
struct OrderFound {
    LONG lOrder = -1;
    JnPanel* pPanel = nullptr;
    JnPnlElem* pHolder = nullptr;
};

// Tool bars among the parent's children up to and including the element.
int iToolbarsUpTo(JnPnlElem* pParent, JnPnlElem* pElem)
{
    // With children of types 33, 25, 33 the last one gives 2, and so does a following child of
    // another type. An element that is not among the children gives the full count.
    int n = 0;
    for (JnPnlElem* p : pParent->rkGetChildren()) {
        if (p->eGetType() == 33) ++n;
        if (p == pElem) break;
    }
    return n;
}

void MergeSort(std::vector<JnPnlElem*>& elems, std::vector<JnPnlElem*>& work, size_t lo, size_t hi)
{
    // Works on the half-open range from lo to hi, with work as large as elems. The comparison
    // answers -1 for equal orders in either direction, which is no strict ordering and not allowed
    // for std::sort; a merge stays within its ranges and ends whatever the answers are.
    if (hi - lo < 2) return;
    const size_t mid = lo + (hi - lo) / 2;
    MergeSort(elems, work, lo, mid);
    MergeSort(elems, work, mid, hi);
    size_t i = lo, j = mid, k = lo;
    // Ties keep their order, so that sorting again changes nothing.
    while (i < mid && j < hi) work[k++] = SortPnlElems(elems[i], elems[j]) <= 0 ? elems[i++] : elems[j++];
    while (i < mid) work[k++] = elems[i++];
    while (j < hi) work[k++] = elems[j++];
    std::copy(work.begin() + static_cast<std::ptrdiff_t>(lo), work.begin() + static_cast<std::ptrdiff_t>(hi),
              elems.begin() + static_cast<std::ptrdiff_t>(lo));
}
} // namespace

// Compares by where the orders come from, because numbers given in different panels say nothing
// about each other. Orders of 2 and 5 from the same panel give -1; orders from two panels are
// settled by the owner, in a direction that iSetting turns round.
int iInheritedOrderCompare(JnPnlElem* a, JnPnlElem* b, int iSetting)
{
    auto find = [](JnPnlElem* p) {
        OrderFound found;
        std::unique_ptr<JnStoreValue> pValue;
        JnProperty* pProp = p->m_props.pkGetProperty(kPropOrder);
        if (pProp) pValue.reset(pProp->pkCreateStoreValueInstance());
        if (pValue && p->fCopyLocalPropertyValue(kPropOrder, pValue.get(), pProp))
            return OrderFound{pValue->lGetValue(), p->m_pPanel, p};
        const int iMode = p->iPanelMode();
        const int iUnits = p->m_pPanel ? p->m_pPanel->iGetUnits() : 0;
        for (JnPnlElem* pBase : p->m_bases) {
            JnPanel* pBasePanel = pBase->pkGetPanel();
            JnProperty* pBaseProp = pBase->m_props.pkGetProperty(kPropOrder);
            if (!pBasePanel || !pBaseProp) continue;
            std::unique_ptr<JnStoreValue> pBaseValue(pBaseProp->pkCreateStoreValueInstance());
            if (!pBaseValue) continue;
            JnPnlStateGuard state(pBase, p->m_iState);
            // The base panel is put into the mode and units of the element's panel, so its order
            // is looked up under the same key as in normal reading.
            PanelModeGuard mode(pBasePanel, iMode, iUnits, true);
            if (pBase->fCopyLocalPropertyValue(kPropOrder, pBaseValue.get(), pBaseProp))
                return OrderFound{pBaseValue->lGetValue(), pBasePanel, pBase};
        }
        return found;
    };
    const OrderFound fa = find(a);
    const OrderFound fb = b ? find(b) : OrderFound{};
    if (fa.pPanel && fa.pPanel == fb.pPanel && fa.lOrder != fb.lOrder) return fa.lOrder < fb.lOrder ? -1 : 1;
    if (fa.pPanel && fb.pPanel && fa.pPanel != fb.pPanel && a->m_pPanel) {
        switch (a->m_pPanel->iCompareOwner(fa.pHolder, fb.pHolder)) {
        case 2: return iSetting == 1 ? 1 : -1;
        case 1: return iSetting == 1 ? -1 : 1;
        default: return 0;
        }
    }
    // Reached with equal orders from one panel, or when at least one order was not found. The
    // number of elements of type 33 standing before each then decides; without a common panel or a
    // parent the first goes first.
    JnPnlElem* pHolder = fa.pHolder ? fa.pHolder : fb.pHolder;
    JnPnlElem* pParent = pHolder ? pHolder->pkGetParent() : nullptr;
    if (!pParent || fa.pPanel != fb.pPanel) return -1;
    const int na = iToolbarsUpTo(pParent, fa.pHolder ? fa.pHolder : a);
    const int nb = iToolbarsUpTo(pParent, fb.pHolder ? fb.pHolder : b);
    return na < nb ? -1 : na > nb ? 1 : 0;
}

int SortPnlElems(JnPnlElem* a, JnPnlElem* b)
{
    if (!a) return 0;
    if (b && a->eGetType() != b->eGetType()) {
        // Elements of different types are ranked by the static value of kPropPresent in the type
        // table: with 10 and 20 the 20 comes later, and a type that has the value comes after one
        // that does not. Equal or missing ranks go on to the comparison below.
        int ia = 0, ib = 0;
        const int fa = a->fGetStaticPropertyValueInt(kPropPresent, ia);
        const int fb = b->fGetStaticPropertyValueInt(kPropPresent, ib);
        if (fa && !fb) return 1;
        if (fa && fb && ia != ib) return ia > ib ? 1 : -1;
        if (fb && !fa) return -1;
    }
    // Types 13 and 45 are sorted by owner and then by text, case included. Type 33, and type 25
    // below another of type 25, go by the inherited order; the setting decides for the latter,
    // with 2 as its default. The rest go by their order.
    switch (a->eGetType()) {
    case 13:
    case 45: {
        if (!b) break;
        if (JnPanel* pPanel = a->pkGetPanel()) {
            const int iOwner = pPanel->iCompareOwner(a, b);
            if (iOwner == 2) return -1;
            if (iOwner == 1) return 1;
        }
        const int i = std::strcmp(a->ReadText(kPropText).c_str(), b->ReadText(kPropText).c_str());
        return i < 0 ? -1 : i > 0 ? 1 : 0;
    }
    case 33: return iInheritedOrderCompare(a, b, 1);
    case 25:
        if (a->pkGetParent() && a->pkGetParent()->eGetType() == 25) {
            const int iSetting = GetDefault("Panel", "Inherited Element Order", 2);
            if (iSetting == 1 || iSetting == 2) return iInheritedOrderCompare(a, b, iSetting);
        }
        break;
    default: break;
    }
    const LONG la = a->lGetOrder();
    const LONG lb = b ? b->lGetOrder() : -1;
    // Equal orders give -1 and not 0. MergeSort takes the left element for both answers, so they
    // keep their sequence.
    return la > lb ? 1 : -1;
}

// Rebuilds the list of children in sorted sequence and then sorts each child's own children. The
// stored orders are not changed. Flushing the list unlinks the elements without deleting them, and
// elems keeps them meanwhile.
void JnPnlElem::SortElements()
{
    if (m_children.iGetLength() == 0) return;
    std::vector<JnPnlElem*> elems(m_children.begin(), m_children.end());
    std::vector<JnPnlElem*> work(elems.size());
    MergeSort(elems, work, 0, elems.size());
    m_children.FlushElems();
    for (JnPnlElem* p : elems) m_children.AddToTail(p);
    for (JnPnlElem* p : elems) p->SortElements();
}

// ---- Edit codes

int JnPnlElem::iEditCodeAdjust(LONG lLength, const char* pszCode)
{
    // The field is the element itself or its nearest ancestor of class 6, and its object supplies
    // the decimals.
    JnPnlElem* pFieldElem = fIsClass(6) ? this : pkGetParentOfClass(6);
    JnObj* pField = nullptr;
    int iText = 0;
    if (pFieldElem) {
        std::unique_ptr<JnStoreValue> p = pFieldElem->ReadValue(kPropObject);
        if (auto* pObj = dynamic_cast<JnSvJnObj*>(p.get())) pField = pObj->pobjGetObj();
        iText = pFieldElem->ReadText(kPropEditCode).empty() ? 0 : 1;
    }
    // Cleared before the early return, so that a count from an earlier edit code does not remain
    // when the new code is empty or no field is found.
    fSetPropertyValue(kPropExtraPositions, static_cast<LONG>(0));
    const std::string strCode = pszCode ? pszCode : "";
    if (!pField || strCode.empty()) return 0;
    // With a length of 9 and 2 decimals there are 7 digits before the point, hence (7 - 1) / 3 = 2
    // separators, and 1 place for the point. Code 1 then needs 3 extra places, code 3 needs 1,
    // code A needs 5 and code J needs 4, each with one more when the field has an edit code text.
    // Code Y takes 2 in any case.
    const LONG d = JnPnlObjStore::pkGetPnlObjStore()->iGetFieldDecimals(pField);
    const LONG i = std::max<LONG>(lLength - d, 0);
    const int iSeparators = i ? static_cast<int>((i - 1) / 3) : 0;
    const int iPoint = d ? 1 : 0;
    int iExtra = 0;
    if (strCode == "1" || strCode == "2")
        iExtra = iSeparators + iPoint + iText;
    else if (strCode == "3" || strCode == "4")
        iExtra = iPoint + iText;
    else if (strCode == "A" || strCode == "B")
        iExtra = iSeparators + iPoint + 2 + iText;
    else if (strCode == "C" || strCode == "D")
        iExtra = iPoint + 2 + iText;
    else if (strCode == "J" || strCode == "K" || strCode == "N" || strCode == "O")
        iExtra = iSeparators + iPoint + 1 + iText;
    else if (strCode == "L" || strCode == "M" || strCode == "P" || strCode == "Q")
        iExtra = iPoint + 1 + iText;
    else if (strCode == "Y")
        iExtra = 2;
    fSetPropertyValue(kPropExtraPositions, static_cast<LONG>(iExtra));
    return iExtra;
}

// ---- The counterpart of an old layout's element

JnPnlElem* JnPnlElem::pkFindChild(JnPnlElem* pElem)
{
    if (!pElem) return nullptr;
    if (JnObj* pObj = pElem->pobjGetObj())
        for (JnPnlElem* p : m_children)
            if (p->pobjGetObj() == pObj) return p;
    LONG lStyle = -1;
    switch (pElem->eGetType()) {
    case 9: lStyle = 3; break;
    case 10: lStyle = 2; break;
    case 11: lStyle = 0; break;
    case 19: lStyle = 4; break;
    case 36: {
        // A button with a button text.
        lStyle = pElem->ReadText(kPropButtonText).empty() ? 2 : 3;
        break;
    }
    case 37: break;
    default: return pkGetElementByType(pElem->eGetType(), this);
    }
    if (pElem->eGetType() != 37) {
        // The type changes first because the list style is looked up in the definitions of the new
        // type.
        pElem->fChangeType(37);
        pElem->fSetPropertyValue(kPropListStyle, lStyle);
    }
    return pkGetElementByType(37, this);
}

// ---- Element-type entries

JnPnlElemType::~JnPnlElemType()
{
    // The default elements are just unlinked here, and so are panels, which these entries do not
    // own. For the other types FlushData deletes the elements, which makes the entry the owner of
    // what RegisterElement put in it.
    m_defaults.FlushElems();
    if (m_eType == kTypePanel) {
        m_elems.FlushElems();
        return;
    }
    m_elems.FlushData();
}

int JnPnlElemType::fHasElement(JnPnlFilter* pFilter)
{
    JnPEIterator it(m_elems, pFilter);
    // One step of the iterator is enough to tell whether any element passes the filter.
    return it.Walk();
}

namespace {
// A field or a direct child of one, such as its label or control.
bool fFieldLike(const JnPnlElem* p)
{
    return p->eGetType() == kTypeField || (p->pkGetParent() && p->pkGetParent()->eGetType() == kTypeField);
}
} // namespace

// Collects the elements in the sequence they were registered; a null parent takes them from the
// whole panel. A current filter takes the place of the validity check. A field or a child of one
// is also taken when the filter leaves it out, provided it is valid.
int JnPnlElemType::iGetCtElement(JnContainer<JnPnlElem>& out, JnPnlElem* pParent)
{
    JnPnlFilter* pFilter = m_pPanel->pkGetCurrentFilter();
    for (JnPnlElem* p : m_elems) {
        if (pParent && p->pkGetParent() != pParent) continue;
        const bool fPass = pFilter ? pFilter->fIsValid(p) != 0 : p->fIsValid() != 0;
        if (fPass || (fFieldLike(p) && p->fIsValid())) out.AddToTail(p);
    }
    return out.iGetLength();
}

JnPnlElem* JnPnlElemType::pkGetFirstElement(JnPnlElem* pParent)
{
    JnPnlFilter* pFilter = m_pPanel->pkGetCurrentFilter();
    for (JnPnlElem* p : m_elems) {
        if (pParent && p->pkGetParent() != pParent) continue;
        // A field or a child of one is taken here without asking the filter or its validity, which
        // differs from iGetCtElement; the first element found may therefore be missing from that
        // list.
        if (fFieldLike(p) || (pFilter ? pFilter->fIsValid(p) != 0 : p->fIsValid() != 0)) return p;
    }
    return nullptr;
}

JnPnlElem* JnPnlElemType::pkGetElement(const JnQualId& id, JnPnlElem* pParent)
{
    JnPnlFilter* pFilter = m_pPanel->pkGetCurrentFilter();
    for (JnPnlElem* p : m_elems) {
        if (pParent && p->pkGetParent() != pParent) continue;
        // Here the filter, or the validity without one, holds for fields as well. Comparison by
        // fIdEqual lets global elements match by their offset alone.
        if (!(pFilter ? pFilter->fIsValid(p) : p->fIsValid())) continue;
        if (p->fIdEqual(id)) return p;
    }
    return nullptr;
}
