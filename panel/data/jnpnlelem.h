// Panel elements: the qualified-id elements, the element core shared by every element kind
// (identity, place in the tree, kind, flags, change numbers, lookups, the search order of
// property values) and the element-type entries of a panel.
#pragma once

#include "panel/data/jntypestore.h"
#include "panel/prop/jnpropset.h"
#include "panel/prop/jnqualid.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rystring.h"

#include <array>
#include <cstdint>
#include <string>

class JnObj;
class JnObjType;
class JnQryObj;
class JnPanel;
class JnPnlElem;
class JnPnlFilter;
class JnPEChgeCommand;
class RyPnlStringMap;
class Color;

using PElemType = int;

// Room a text buffer keeps beyond a value's own text length.
inline constexpr int kPnlTextExtra = 8;

// Where a copied property value goes: its text form into pText, which takes a text of any
// length, or its raw form into pRaw, a buffer of the value type's size; with neither only
// the flags are answered.
struct JnPropDest {
    std::string* pText = nullptr;
    void* pRaw = nullptr;

    // Each copies its value in the destination's form and answers iFlags.
    int iCopyNumber(LONG l, int iFlags) const;
    // The raw form of a text is its bytes and a NUL, as a text value's.
    int iCopyText(const std::string& strText, int iFlags) const;
    // The text form is "left,top,right,bottom"; the raw form four LONGs.
    int iCopyRect(LONG l, LONG t, LONG r, LONG b, int iFlags) const;
};
using PEMessage = int;
using PnlLayoutAlgorithm = int;

// Where a read found its value.
enum : int {
    PF_OWN = 1,
    PF_BASE = 2,
    PF_DEFAULT_ELEM = 4,
    PF_COMPUTED = 8,
    PF_ENCLOSING = 16,
    PF_NORMAL_STATE = 32,
    PF_TABLE_DEFAULT = 64,
};

// Dirty flags.
enum : int {
    PD_PROPERTY = 1,
    PD_CHILD_ADDED = 2,
    PD_CHILD_DELETED = 4,
};

// Name flags of pszGetName.
enum : unsigned long {
    PN_SIMPLE = 1,
    PN_PATH = 2,
    PN_TEXT = 4,
};

// Something with an id.
class JnIdElement {
public:
    JnIdElement() = default;
    JnIdElement(const JnIdElement&) = default;
    JnIdElement& operator=(const JnIdElement&) = default;
    virtual void SetId(const JnLongId& id) = 0;
    virtual const JnLongId& rkGetId() const = 0;
    virtual ~JnIdElement() = default;

    bool operator==(const JnIdElement& other) const { return rkGetId().fEqual(other.rkGetId()); }
    bool operator!=(const JnIdElement& other) const { return !(*this == other); }
};

class JnQualIdElem : public JnIdElement {
public:
    // An empty id (kind 0).
    JnQualIdElem() = default;
    JnQualIdElem(const JnQualIdElem&) = default;
    JnQualIdElem& operator=(const JnQualIdElem&) = default;
    explicit JnQualIdElem(const JnLongId& id) : m_id(1, id.lGetOffset(), id.lGetSurrogate()) {}
    JnQualIdElem(LONG lSur, LONG lOffset) : m_id(1, lOffset, lSur) {}

    void SetId(const JnLongId& id) override { m_id.SetId(id); }
    const JnQualId& rkGetId() const override { return m_id; }

    int fLoad(JnFileDesc& file) { return m_id.fLoad(file); }
    int fSave(JnFileDesc& file) const { return m_id.fSave(file); }
    // "Id kind offset surrogate \n".
    int fSaveAsText(JnFileDesc& file) const;

protected:
    JnQualId m_id;
};

// Whether the code reads the property as a flag, 0 or 1.
int fIsFlagPropertyId(int iPropId);
// The text of a form a refused value should have taken (a kTxtPnlForm... text), its numbers
// put in.
std::string strPnlForm(int iFormId, long a = 0, long b = 0);

class JnPnlElem : public JnQualIdElem {
public:
    // A new element of the panel, with the panel's next new id.
    JnPnlElem(JnPanel* pPanel, PElemType eType, const char* pszName);
    // A derived copy of a base panel's element, with its id and (unless type 5) its subtree.
    JnPnlElem(JnPanel* pPanel, JnPnlElem* pBase);
    JnPnlElem(const JnPnlElem&) = delete;
    JnPnlElem& operator=(const JnPnlElem&) = delete;

    // The panel object store's answers about a model field.
    static int eGetFieldType(JnObj* pObj);
    static int iGetFieldDecimals(JnObj* pObj);
    static int iGetFieldOccurs(JnObj* pObj);
    static JnContainer<JnObj>* pGetFieldValues(JnObj* pObj);
    static JnContainer<JnObj>* pGetIncludedFields(JnObj* pObj);

    // ---- The virtual operations, in their order.
    void SetId(const JnLongId& id) override { JnQualIdElem::SetId(id); }
    const JnQualId& rkGetId() const override { return m_id; }
    ~JnPnlElem() override;
    virtual JnPnlElem* pkGetDefaultElement();
    virtual void SetStoreValueUsingString(JnStoreValue* pValue, const char* pszText);
    // The value's text form in the panel's units.
    virtual void SetStringUsingStoreValue(std::string& strText, JnStoreValue* pValue);
    virtual void StateChanged() {}
    // Clears the dirty marks.
    virtual void Refresh(int) { ClearDirty(); }
    virtual WORD wGetChangeNumber();
    virtual int fMessage(PEMessage, JnPnlElem*, unsigned short, void*) { return 0; }
    // With PN_SIMPLE the simple name (the text with PN_TEXT); otherwise the dotted path
    // below the panel. Without a buffer the simple name itself, or null for a path.
    virtual const char* pszGetName(char* pszBuf, unsigned long ulFlags);
    virtual int fValidateValue(int, JnStoreValue*) { return 1; }
    virtual int fCheck() { return 1; }
    virtual int fReSync(int) { return 1; }
    virtual int fCanSetProperty(int iPropId, JnStoreValue* pValue);
    virtual void PropertyValueChanged(int, JnStoreValue*) {}
    virtual int fSetTemporaryPropertyValue(int, LONG) { return 0; }
    virtual void ConvertValue(JnProperty*, JnStoreValue*) {}
    virtual void MapPropertyId(int&, PropValueVersion&) {}
    // A value the element works out itself, copied to the destination; 0 for none.
    virtual int fCopyDerivedPropertyValue(int, const JnPropDest&) { return 0; }
    virtual int fMapPropertyValue(int, JnStoreValue*) { return 1; }
    virtual int fCopyChildPropertyValue(int, JnStoreValue*, JnPnlElem*) { return 0; }
    virtual int fCopyEditPropertyStringValue(int iPropId, std::string& strText);
    virtual int fCopyDisplayPropertyStringValue(int iPropId, std::string& strText);
    virtual int eGetObjPropertyId() { return -1; }
    virtual JnPnlElem* pkCreateElementCopyProps() { return nullptr; }
    virtual JnPnlElem* pkCreateElementCopyValues() { return nullptr; }
    virtual void SetState(int iState, int fDeep);
    virtual LONG lGetContext();
    virtual int fCanSetElement(PElemType, int) { return 0; }
    virtual int fSetElement(JnPEChgeCommand*, JnPnlElem*, int) { return 0; }
    virtual int fCanSetObj(JnObjType*, int) { return 0; }
    virtual int fSetObj(JnPEChgeCommand*, JnObj*, int, const char*) { return 0; }
    virtual void FreezeProperty(int iPropId, int fDeep);
    virtual int fIsClass(int iClass);
    // The element record in the panel's format version: id, element block, property set,
    // then the real and editable children. A failed read leaves the element's id, block and
    // values as they were.
    virtual int fLoad(JnFileDesc& file);
    // Nothing, answering 1, for an element that is not editable.
    virtual int fSaveToFd(JnFileDesc& file);
    // For inspection: the type and name, the surrogate, the offset, the own property values,
    // then each real child's dump; ";" ends it.
    virtual int fSaveAsText(JnFileDesc& file);
    virtual void ElementLoaded() {}
    virtual int fUpgrade(JnPnlElem*) { return 1; }
    // Upgrades each child (with -1) until one fails: 0 then, else 1.
    virtual int fUpgrade(int iVersion);
    virtual void SetAppearance(int) {}
    virtual int fIsBase();
    virtual int fCanAddObj(JnObj*) { return 0; }
    virtual int fCanAddCtObj(JnContainer<JnObj>& objs);
    virtual int fCanAddCtQryObj(JnContainer<JnQryObj>& objs);
    virtual int fAddObj(JnPEChgeCommand*, JnObj*, JnContainer<JnPnlElem>&) { return 0; }
    virtual int fAddCtObj(JnPEChgeCommand* pCmd, JnContainer<JnObj>& objs, JnContainer<JnPnlElem>& out);
    virtual int fAddCtQryObj(JnPEChgeCommand* pCmd, JnContainer<JnQryObj>& objs, JnContainer<JnPnlElem>& out);
    virtual void ElementAdded(JnPnlElem* pElem);
    virtual int fIsReal();
    virtual int fCanDelete(JnPnlElem*) { return 1; }
    virtual void ElementDeleted(JnPnlElem* pElem);
    virtual void Layout(int, PnlLayoutAlgorithm) {}
    virtual void SetChildVisibility(JnPnlElem*) {}
    virtual int fUIReSyncFields(int) { return 0; }
    // Resets each own value whose text equals the control defaults table's for the element's
    // key (jnpnlupgrade.cpp), then checks every child. 1.
    virtual int CheckAgainstTable(RyPnlStringMap* pTable);
    // The control defaults table's key of the element's property.
    std::string ControlDefaultsKey(int iPropId) const;
    virtual JnPnlElem* pkCreateDisplayField(JnPnlElem*, JnObj*) { return nullptr; }
    virtual int Is32BitOnly() { return 0; }
    virtual int Is16BitOnly() { return 0; }
    virtual int LayoutSettings() { return 0; }
    virtual JnObj* pszGetDerivedTextJnObj() { return nullptr; }

    // The standard content of a base element from its type table: creation stamp, order -1,
    // the id and name of its own entry and of pInfo when given, the default children.
    void LoadFromTable(JnTypeInfo* pInfo = nullptr);
    // The counterpart of an element of an old layout among the children: the child of its
    // model object; else the element becomes a list control of its kind's style and the
    // first list control is taken; for other kinds the first child of the element's type.
    JnPnlElem* pkFindChild(JnPnlElem* pElem);

    // The display positions a 5250 edit code adds to a numeric field of lLength digits, also
    // kept in property 230.
    int iEditCodeAdjust(LONG lLength, const char* pszCode);
    // The sample text a data control shows in place of data, from its model field: numeric
    // and character texts are appended to the text, date and time texts replace it; false
    // when the field gives none.
    int SetDataControlDisplayString(RyString& strText);
    // Warns of a list control under the region or field (or the list control itself) that is
    // shown as a list or combo box and holds more than 128 values.
    void TestListControlsValuesLimit();

    // Sorts the children with SortPnlElems, then each child's children. The sort is a
    // stable merge that asks only whether SortPnlElems(a, b) is negative, so an order that
    // is not consistent still gives the same result on every run.
    void SortElements();

    // ---- Identity and kind.
    LONG surGetSurrogate() const { return m_id.lGetSurrogate(); }
    void SetSurrogate(LONG lSur) { m_id.SetSurrogate(lSur); }
    void SetOffset(LONG lOffset) { m_id.SetOffset(lOffset); }
    int fIsGlobal() const { return m_id.lGetOffset() > 0; }
    // Offsets alone for a global element, the whole id otherwise.
    int fIdEqual(const JnQualId& id) const;
    PElemType eGetType() const { return m_eType; }
    JnCtrlTypeInfo* pkGetElementInfo() const { return m_pInfo; }
    int fSetElementInfo(const char* pszName);
    int fChangeType(PElemType eType);
    int iGetStatus() const { return m_iStatus; }
    void SetStatus(int i) { m_iStatus = i; }
    WORD wGetSeqNo() const { return m_wSeqNo; }
    int iGetState() const { return m_iState; }
    void SetName(const char* pszName) { m_strName = pszName ? pszName : ""; }
    const RyString& rkGetName() const { return m_strName; }
    // The dotted path, or the simple name, as a string.
    std::string Name(unsigned long ulFlags = PN_PATH);

    const JnStaticProp* pkGetStaticProperty(int iId) const;
    int fGetStaticPropertyValueInt(int iId, int& iValue) const;

    // ---- Flags.
    int fIsFromTable() const { return m_wFromTable != 0; }
    void SetIsFromTable(int f) { m_wFromTable = f ? 1 : 0; }
    void SetInvalid() { m_fValid = 0; }
    void SetValid() { m_fValid = 1; }
    // The element and every ancestor below the panel are valid.
    int fIsValid() const;
    int fCanEdit() const { return m_fEdit; }
    void SetEdit(int f) { m_fEdit = f; }
    int fIsVisible() const { return m_fVisible; }
    int fIsHidden() const { return !m_fVisible; }
    void SetHidden() { m_fVisible = 0; }
    void SetVisible() { m_fVisible = 1; }
    int fCreatedHere() const { return m_fCreatedHere; }
    void SetLayout(int f) { m_fLayout = f; }
    int fLayoutInProgress() const { return m_fLayout; }
    void SetDirty(int iFlags) { m_iDirty |= iFlags; }
    void ClearDirty() { m_iDirty = 0; }
    int fIsDirty(int iFlags) const { return (m_iDirty & iFlags) != 0; }
    int iGetDirtyPropertyId() const { return m_iDirtyPropId; }
    JnPnlElem* pkGetDirtyElement() const { return m_pDirtyElem; }
    void ClearDirtyDeep();
    // Marks the property as changed.
    void SetDirtyProperty(int iPropId)
    {
        m_iDirty |= PD_PROPERTY;
        m_iDirtyPropId = iPropId;
    }
    // Gives every descendant the element's marks.
    void SetChildrenDirty();
    // Under an element of type 21.
    int fIsDefault() const;
    // Property 7 cannot be read or reads 0.
    int fIsDeleted();
    int fRealMe();
    int fRealChildren();

    // ---- Change numbers.
    void IncrementChangeNumber();
    void IncrementChangeNumberChildren();
    void IncrementChangeNumberDeep();
    void InitChangeNumber() { m_wChange = 0; }
    void InitChangeNumberChildren() { m_wChangeChildren = 0; }
    WORD wGetChangeNumberChildren() const { return m_wChangeChildren; }
    WORD wGetOwnChangeNumber() const { return m_wChange; }

    // ---- Tree.
    JnPnlElem* pkGetParent() const { return m_pParent; }
    void SetParent(JnPnlElem* p) { m_pParent = p; }
    JnPanel* pkGetPanel() const { return m_pPanel; }
    JnObj* pobjGetPnl() const;
    JnObj* pobjGetObj();
    int fIsParent(const JnPnlElem* pElem) const;
    int fHasChildren() const { return m_children.iGetLength() > 0; }
    const JnContainer<JnPnlElem>& rkGetChildren() const { return m_children; }
    int iGetNumberOfElements() const { return m_children.iGetLength(); }
    int iGetNumberOfElements(JnPnlFilter* pFilter);
    JnPnlElem* pkGetNthElement(JnPnlFilter* pFilter, int n);
    JnPnlElem* pkGetParentOfType(PElemType eType) const;
    JnPnlElem* pkGetParentOfClass(int iClass) const;
    // Keeps the children in the order of property 40, counted from 1; sets the parent and
    // calls ElementAdded. Always 1.
    int fAddPanelElement(JnPnlElem* pChild, JnPnlElem* pBefore = nullptr);
    // The new element takes pAt's order.
    void Insert(JnPnlElem* pAt, JnPnlElem* pNew);
    // Renumbers the children after it; false when a numbered child is not in the list.
    int fRemove(JnPnlElem* pChild);
    // Property 7 := 0 and 1.
    int fDelete();
    int fUnDelete();
    // Hides a base element made in another level unless forced, else removes it when the
    // element allows; true when pChild is no longer valid.
    int fDelete(JnPnlElem* pChild, int fForce);
    void DeleteChildren();
    // The order among the siblings, property 40; -1 when unset.
    LONG lGetOrder();
    void SetOrder(LONG lOrder);
    JnContainer<JnPnlElem>& rkGetAllBases() { return m_bases; }
    // The base elements afresh, over the subtree.
    void LoadElementBases();
    int iGetCtBaseElement(JnContainer<JnPnlElem>& out);
    // Deletes the derived elements whose base is gone; their count.
    int iRemoveInvalidDerivedChildren();
    int fAddToDerivedElement(JnPnlElem* pTarget);
    int fAddChildrenToDerivedElement(JnPnlElem* pTarget);

    // ---- Lookups.
    int GetCtElementByType(JnContainer<JnPnlElem>& out, PElemType eType, int, JnPnlElem* pStart = nullptr);
    JnPnlElem* pkGetElementByType(PElemType eType, JnPnlElem* pStart = nullptr);
    JnPnlElem* pkGetElement(PElemType eType, const JnQualId& id, JnPnlElem* pParent = nullptr);
    JnPnlElem* pkGetElementByName(PElemType eType, const char* pszName, JnPnlElem* pStart = nullptr);
    JnPnlElem* pkGetElementByText(PElemType eType, const char* pszText, JnPnlElem* pStart = nullptr);
    // As pkGetElementByText without its fall-back: null when no text or name matches.
    JnPnlElem* pkGetElementWithText(PElemType eType, const char* pszText, JnPnlElem* pStart = nullptr);
    int fCanAddElement(PElemType eType);
    // Children passing the filter (the panel's current one when null).
    int iGetCtElement(JnContainer<JnPnlElem>& out, JnPnlFilter* pFilter = nullptr);
    int iGetCtElementDeep(JnContainer<JnPnlElem>& out, JnPnlFilter* pFilter = nullptr);
    // Children passing the panel's current filter, all children when none is current.
    int pkGetAllElements(JnContainer<JnPnlElem>& out);
    void GetElementInClass(int iClass, JnContainer<JnPnlElem>& out, JnPnlElem* pStart = nullptr);

    // ---- Reading property values.
    JnPropDef* pkGetPropertyDef(int iPropId) const;
    PropValueType eGetPropertyType(int iPropId) const;
    JnProperty* pkGetProperty(int iPropId) { return m_props.pkGetProperty(iPropId); }
    JnPropSet* pkGetPropertySet() { return &m_props; }
    JnProperty* pkGetCreateProperty(int iPropId);
    // The value copied to the destination. The where-from flags; 0 when nothing was found.
    int fCopyGenPropertyValue(int iPropId, const JnPropDest& dest);
    int fCopyPropertyValue(int iPropId, void* pBuf)
    {
        return fCopyGenPropertyValue(iPropId, JnPropDest{nullptr, pBuf});
    }
    int fCopyPropertyStringValue(int iPropId, std::string& strText)
    {
        return fCopyGenPropertyValue(iPropId, JnPropDest{&strText, nullptr});
    }
    // The value copied to the destination in its form; answers iFlags.
    int iCopyValueTo(JnStoreValue& value, const JnPropDest& dest, int iFlags);
    // A number of the property copied in its text form (an enumeration's name) or as itself.
    int iCopyPropNumber(int iPropId, LONG l, const JnPropDest& dest, int iFlags);
    // The value read through the search order into a value object; the flags.
    int fCopyPropertyValueWithState(int iPropId, JnStoreValue* pValue);
    int fCopyPropertyValueWithState(JnPropDef* pDef, JnStoreValue* pValue);
    int fCopyPropertyValue(int iPropId, JnStoreValue* pValue);
    int fCopyOwnPropertyValue(int iPropId, JnStoreValue* pValue);
    int fCopyInheritedPropertyValue(int iPropId, JnStoreValue* pValue);
    int fCopyLocalPropertyValue(int iPropId, JnStoreValue* pValue, JnProperty*& pProp);
    // The value read as a new value object of its type, null when none was found.
    std::unique_ptr<JnStoreValue> ReadValue(int iPropId, int* piFlags = nullptr);
    // The text form of the value read; the flags through piFlags.
    std::string ReadText(int iPropId, int* piFlags = nullptr);
    int fIs(int iPropId, LONG lValue);
    // The colour of the property, system colours translated; false without a value.
    int fGetColorProperty(int iPropId, Color* pColor);
    // The element an element-reference property names among the panel's elements; null
    // when unset or not found.
    JnPnlElem* pkGetIdProperty(int iPropId);
    // Stores a reference to the element (none for null).
    int SetIdProperty(int iPropId, JnPnlElem* pElem);
    int iGetCtPropertySearchChain(int iPropId, JnContainer<JnPnlElem>& out);
    int fHasLocalProperties();

    // ---- Writing property values.
    int fSetPropertyValue(int iPropId, LONG lValue, int fNotify = 0);
    int fSetPropertyValue(int iPropId, const char* pszText, int fNotify = 0);
    int fSetPropertyValue(int iPropId, JnStoreValue* pValue, JnProperty* pProp);
    int fSetValue(JnProperty* pProp, JnStoreValue* pValue);
    int fResetPropertyValue(int iPropId);
    int fResetChildrenPropertyValue(int iPropId);
    void CopyPropertyValue(JnPnlElem* pFrom, int iPropId);
    void CopyPropertyValues(JnPnlElem* pFrom);
    // Clears the text cache of property 5.
    void ResetCache();
    // Refreshes every descendant, each after its own children.
    void RefreshChildren();

    // ---- User edits: the element operation, then the panel's refresh pass; 1 when done.
    int fUIAddPanelElement(JnPnlElem* pChild);
    // Forced only when asked and the child holds no local values.
    int fUIDelete(JnPnlElem* pChild, int fForce);
    int fUISetPropertyValue(int iPropId, LONG lValue, int fNotify);
    // Refuses property 327.
    int fUISetPropertyValue(int iPropId, const char* pszText, int fNotify);
    int fUISetPropertyValue(int iPropId, JnStoreValue* pValue, JnProperty* pProp = nullptr);
    int fUIResetPropertyValue(int iPropId);
    int fUISetElement(JnPEChgeCommand* pCmd, JnPnlElem* pElem, int i);
    int fUISetObj(JnPEChgeCommand* pCmd, JnObj* pObj, int i, const char* psz);
    int fUIAddCtObj(JnPEChgeCommand* pCmd, JnContainer<JnObj>& objs, JnContainer<JnPnlElem>& out);
    int fUIAddCtQryObj(JnPEChgeCommand* pCmd, JnContainer<JnQryObj>& objs, JnContainer<JnPnlElem>& out);
    void UISetState(int iState);
    void UISetIdProperty(int iPropId, JnPnlElem* pElem);
    // Moves the element under pNewParent at pAt's place: a plain move for an element of this
    // panel made at the current level, or within its parent; otherwise a copy made at the
    // current level takes its place and the element is hidden.
    void UICutAndPaste(JnPnlElem* pNewParent, JnPnlElem* pAt);

    // ---- Undo records, while the panel records.
    void LogNewElement();
    void LogDeleteElement();
    void LogPropertyValueChange(JnProperty* pProp);

protected:
    int fLoadId(JnFileDesc& file);
    int fLoadMe(JnFileDesc& file);
    int fLoadChildren(JnFileDesc& file);
    int fSaveMe(JnFileDesc& file);
    int fSaveChildren(JnFileDesc& file);
    void SetIdFromTable(JnCtrlTypeInfo* pInfo);
    void CreateChildren(JnCtrlTypeInfo* pInfo);
    // The panel's format version, 6 without a panel.
    int iFormatVersion() const;

    // The panel element: its property set belongs to the object; initialised by the panel.
    JnPnlElem(JnObj* pObj, const JnQualId& id);
    void InitCommon(JnPanel* pPanel, PElemType eType, const char* pszName);
    void InitBase(JnPanel* pPanel, PElemType eType, const char* pszName);
    void InitDerivedMe(JnPanel* pPanel, JnPnlElem* pBase);
    void InitDerivedChildren(JnPanel* pPanel, JnPnlElem* pBase);

    // The keys a definition's values are kept under: the control state when it is
    // state-sensitive in the panel's mode, else 1; the panel's mode unless the definition's
    // mode is 1.
    int iStateKey(const JnPropDef* pDef) const;
    int iModeKey(const JnPropDef* pDef) const;
    int iPanelMode() const;
    // The scope of the panel object that made the element, and the element's creation stamp.
    JnEnv OwnerScope();
    JnEnv StampScope(int* pfHasStamp);

    JnPanel* m_pPanel = nullptr;
    JnPnlElem* m_pParent = nullptr;
    PElemType m_eType = 0;
    RyString m_strName;
    JnCtrlTypeInfo* m_pInfo = nullptr;
    int m_iState = 1;
    int m_iStatus = 0;

private:
    friend class JnPnlStateGuard;
    friend int iInheritedOrderCompare(JnPnlElem* a, JnPnlElem* b, int iSetting);

    // The element block: the from-table flag, then 30 bytes carried through load and save.
    WORD m_wFromTable = 0;
    std::array<uint8_t, 30> m_abBlock{};
    int m_fValid = 1;
    int m_fCreatedHere = 0;
    WORD m_wChangeChildren = 0;
    WORD m_wSeqNo = 0;
    JnContainer<JnPnlElem> m_bases;
    int m_fEdit = 0;
    int m_fVisible = 1;
    int m_fLayout = 0;
    WORD m_wChange = 0;
    int m_iDirty = 0;
    int m_iDirtyPropId = -1;
    JnPnlElem* m_pDirtyElem = nullptr;
    JnContainer<JnPnlElem> m_children;
    JnPropSet m_props;
    const std::vector<JnStaticProp>* m_pStatics = nullptr;
    // Property 5 read in state 1 from a base element.
    int m_iTextCacheFlags = 0;
    int m_fTextCacheValid = 0;
    RyString m_strTextCache;
};

// The order of two siblings: negative a first, positive b first, 0 no order. Equal orders
// answer -1 both ways.
int SortPnlElems(JnPnlElem* a, JnPnlElem* b);

// Puts an element into a control state for the length of a scope, without notifying it.
class JnPnlStateGuard {
public:
    JnPnlStateGuard(JnPnlElem* pElem, int iState) : m_pElem(pElem), m_iOld(pElem->m_iState)
    {
        pElem->m_iState = iState;
    }
    JnPnlStateGuard(const JnPnlStateGuard&) = delete;
    JnPnlStateGuard& operator=(const JnPnlStateGuard&) = delete;
    ~JnPnlStateGuard() { m_pElem->m_iState = m_iOld; }

private:
    JnPnlElem* m_pElem;
    int m_iOld;
};

// One entry of a panel's element-type table: the elements of one type, which it owns (but
// the panel in the entry of type 2), and the default elements of the type.
class JnPnlElemType {
public:
    JnPnlElemType(JnPanel* pPanel, PElemType eType) : m_pPanel(pPanel), m_eType(eType) {}
    JnPnlElemType(const JnPnlElemType&) = delete;
    JnPnlElemType& operator=(const JnPnlElemType&) = delete;
    ~JnPnlElemType();

    PElemType eGetType() const { return m_eType; }
    JnContainer<JnPnlElem>& rkGetElements() { return m_elems; }
    JnContainer<JnPnlElem>& rkGetDefaultElements() { return m_defaults; }
    void AddElement(JnPnlElem* pElem) { m_elems.AddToTail(pElem); }
    // Takes the element out of the entry without deleting it.
    void RemoveElement(JnPnlElem* pElem) { m_elems.Remove(pElem); }
    int fHasElement(JnPnlFilter* pFilter);

    // Elements of the type under the parent (any parent when null) passing the panel's
    // current filter; a valid field or field child is taken whatever the filter says.
    int iGetCtElement(JnContainer<JnPnlElem>& out, JnPnlElem* pParent);
    JnPnlElem* pkGetFirstElement(JnPnlElem* pParent);
    JnPnlElem* pkGetElement(const JnQualId& id, JnPnlElem* pParent);

private:
    JnPanel* m_pPanel;
    PElemType m_eType;
    JnContainer<JnPnlElem> m_elems;
    JnContainer<JnPnlElem> m_defaults;
};
