// The element classes below the element core, in least form: each answers its element
// class's questions the panel model asks of it; their own behaviour comes with the element
// classes of the panel designer.
#pragma once

#include "panel/data/jnpnlelem.h"
#include "panel/win/jnpnldevice.h"
#include "tables/rypnpids.h"

// What a drop or an element reference brings: bit 0 a position is given (x, y in panel
// units); bit 5 the dropped fields are not recorded in the panel object's region.
class JnPEChgeCommand {
public:
    enum : int {
        kHasPosition = 1,
        // The command carries its object (the variable).
        kHasObject = 16,
        kNoRegionRecord = 32,
    };
    int iFlags = 0;
    int x = 0;
    int y = 0;
    // The kind of change (16: a region of the panel object added for its variable) and the
    // variable it names.
    int iKind = 0;
    JnObj* pVariable = nullptr;
};

class JnPEBase : public JnPnlElem {
public:
    // The class data of custom and hosted controls is theirs; the element takes its type's name.
    JnPEBase(JnPanel* pPanel, PElemType eType, const char* = nullptr) : JnPnlElem(pPanel, eType, nullptr) {}
    JnPEBase(JnPanel* pPanel, JnPnlElem* pBase) : JnPnlElem(pPanel, pBase) {}
    // Coordinates by the panel's units: thousandths of an inch as inches with three
    // decimals, tenths of a millimetre as millimetres with one; other units as they stand.
    void SetStoreValueUsingString(JnStoreValue* pValue, const char* pszText) override;
    void SetStringUsingStoreValue(std::string& strText, JnStoreValue* pValue) override;
    // A child's position, when not its own, is its layout position (69).
    int fCopyChildPropertyValue(int iPropId, JnStoreValue* pValue, JnPnlElem* pChild) override;
    void StateChanged() override { ResetCache(); }
    // Drops the caches and sorts the children after one was added, measuring an added
    // control; then clears the marks.
    void Refresh(int fFromAncestor) override;
    int fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv) override;
    const char* pszGetName(char* pszBuf, unsigned long ulFlags) override;
    // Empty texts of properties 21, 56, 174 and 303 (8230), the texts of buttons and of list
    // controls not shown as check boxes (8005), an event text another event has (8008);
    // then the element core's rule.
    int fCanSetProperty(int iPropId, JnStoreValue* pValue) override;
    // Marks the property changed, in every descendant too for a global property; a key or
    // control event mapped elsewhere makes its old and new events map again.
    void PropertyValueChanged(int iPropId, JnStoreValue* pOld) override;
    // The edit mask (105) and help topic (106) objects are kept in the element. A 32-bit
    // value holds no object: through this slot they are cleared, set by fSetTemporaryObject.
    int fSetTemporaryPropertyValue(int iPropId, LONG lValue) override;
    int fSetTemporaryObject(int iPropId, JnObj* pObj);
    // From the panel's units to the device's, and back.
    void ConvertValue(JnProperty* pProp, JnStoreValue* pValue) override;
    int fMapPropertyValue(int iPropId, JnStoreValue* pValue) override;
    void MapPropertyId(int& iPropId, PropValueVersion& eVersion) override;
    int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
    int fCopyEditPropertyStringValue(int iPropId, std::string& strText) override;
    int fCopyDisplayPropertyStringValue(int iPropId, std::string& strText) override;
    int fCanSetElement(PElemType eType, int i) override;
    int fSetElement(JnPEChgeCommand* pCmd, JnPnlElem* pElem, int i) override;
    int fCanSetObj(JnObjType* pType, int iPropId) override;
    int fSetObj(JnPEChgeCommand* pCmd, JnObj* pObj, int iPropId, const char* pszReplace) override;
    // A control event of a derived element drops its text.
    void ElementLoaded() override;
    int fCanAddObj(JnObj* pObj) override;
    // A client element makes a control for each object dropped on it.
    int fAddObj(JnPEChgeCommand* pCmd, JnObj* pObj, JnContainer<JnPnlElem>& out) override;
    int fCanDelete(JnPnlElem* pChild) override { return !pChild || !pChild->fIsFromTable(); }
    void ElementDeleted(JnPnlElem* pElem) override;
    // On a layout stored below 6 (not a report): each control event with its own or an
    // inherited event reference is kept when it is the panel's own or has base elements,
    // else replaced by a new one with its name and values; one without is deleted. Then the
    // children.
    int fUpgrade(int iVersion) override;

    JnObj* pobjGetTempEditMask() const { return m_pTempEditMask; }
    JnObj* pobjGetTempHelpTopic() const { return m_pTempHelpTopic; }

protected:
    JnPEBase(JnObj* pObj, const JnQualId& id) : JnPnlElem(pObj, id) {}

private:
    // The event the element of class 10 refers to (property 34, else 93) maps again.
    static void ResetMappedState(JnPnlElem* pEvent);

    JnObj* m_pTempEditMask = nullptr;
    JnObj* m_pTempHelpTopic = nullptr;
};

// Declares a least-form element class over its base class.
#define JN_PE_CLASS(Name, Base)                                                                                        \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        Name(JnPanel* pPanel, PElemType eType, const char* pszData = nullptr) : Base(pPanel, eType, pszData) {}        \
        Name(JnPanel* pPanel, JnPnlElem* pBase) : Base(pPanel, pBase) {}
#define JN_PE_CLASS_END }

JN_PE_CLASS(JnPECtrl, JnPEBase)
// On reports a size keeps its height unless the control is a picture (8006); a position
// is never negative (8062).
int fValidateValue(int iPropId, JnStoreValue* pValue) override;
// 68 the bounds, 95 the width in characters (the raw text's length), 101 the position inside
// the region (its heading height added), 29 the position on the panel.
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
// 101: the position with the enclosing region's heading height (228) added to y. 29: the
// position; for a relative element its 101 plus its parent's 29 below the panel. False without
// a position.
bool fGetPlace(int iPropId, LONG& x, LONG& y);
// 101 is read as the position (0) but on terminal layouts for a control inside a grid field,
// whose row lies below the region's headings.
void MapPropertyId(int& iPropId, PropValueVersion& eVersion) override;
// A terminal control inside a grid field: its place lies below the region's headings.
bool fHeadingAbove();
int Is32BitOnly() override { return m_eType == 101; }
// Inside a region: 5 for class 3, 3 for class 1, else 1, with bits 4, 10 and 13 unless the
// element is a field or lies in a grid or child panel site of a Windows panel or page;
// elsewhere the type's static value.
LONG lGetContext() override;
// Position and size in panel units; false without a position.
int fGetBounds(LONG& lLeft, LONG& lTop, LONG& lRight, LONG& lBottom);
// Stores the position minus the offset, logged for undo but neither validated nor notified.
void MoveBy(LONG dx, LONG dy);
// Report line snapping, then the device conversion.
void ConvertValue(JnProperty* pProp, JnStoreValue* pValue) override;
// The nearest multiple of the pitch, halves rounded up, the sign kept; a pitch of 0 or
// less leaves the value.
static LONG lSnapToLine(LONG lValue, LONG lPitch);
// A vertical length from the start, raised to a whole line when it lies above the value
// (fRaiseStart), then line by line until the start plus half a line reaches the value. A
// line height of 0 or less leaves the value.
static LONG lSnapLength(LONG lValue, LONG lStart, LONG lLine, bool fRaiseStart);
// Message 1 moves the element by the offset (two LONGs); message 2 sets the relative mark.
int fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv) override;
// A moved, sized, shown or hidden element marks its parent laid out (152); a relative element
// whose position changed tells its parent (message 0), which re-fits; a changed text or font
// is measured again (102); a changed visibility or heading alignment lays the parent out.
void Refresh(int fFromAncestor) override;
// The device's measure of the element as its measured size (102), no step of undo.
static void StoreMeasuredSize(JnPnlElem* pElem);
// The position is relative to a container that sizes itself to its children; a field's is
// always relative to its container, a grid's as any other.
int fIsRelative() const;
void SetRelative() { m_fRelative = 1; }
// The size the device measured (panel units), kept in device units for an element whose type
// stores no measured size (102), such as a label: its size (1) is then this measure until the
// developer sizes it.
void SetMeasuredSize(LONG cx, LONG cy);

private:
int m_fRelative = 0;
int m_fMeasured = 0;
LONG m_lMeasuredX = 0;
LONG m_lMeasuredY = 0;
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEEvent, JnPEBase)
// 108 the mapped state: -1 asks for it to be found again.
int fSetTemporaryPropertyValue(int iPropId, LONG lValue) override;
// 108: 1 when a shown control event, any menu item, or a shown field value or key maps
// here; else 0.
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
// With fDeep the controls whose control events map here and the menu items that do follow.
void SetState(int iState, int fDeep) override;
// Control events, menu items, keys and, on terminal layouts, field values map here; the
// dropped element makes the mapping.
int fCanSetElement(PElemType eType, int i) override;
int fSetElement(JnPEChgeCommand* pCmd, JnPnlElem* pElem, int i) override;

private:
int m_iMapped = -1;
JN_PE_CLASS_END;
JN_PE_CLASS(JnPECtrlEvent, JnPEBase)
// An event, kept in property 34.
int fCanSetElement(PElemType eType, int i) override;
int fSetElement(JnPEChgeCommand* pCmd, JnPnlElem* pElem, int i) override;
JN_PE_CLASS_END;
// A custom control of the 16-bit kind: class data "file;class" is split into the class file
// (174) and the class name (173).
class JnPE_VBX : public JnPEBase {
public:
    JnPE_VBX(JnPanel* pPanel, PElemType eType, const char* pszData = nullptr);
    JnPE_VBX(JnPanel* pPanel, JnPnlElem* pBase) : JnPEBase(pPanel, pBase) {}
    int Is16BitOnly() override { return 1; }
};
// An ActiveX control: class id (310), class name (311), control name (125), Java class (324),
// saved state (297, a blob), property string (318) and event mapping string (319). The
// control and its control object belong to the window element that shows it.
class RyActiveXPnlElem : public JnPEBase {
public:
    // A new control; with a class id it becomes property 310.
    RyActiveXPnlElem(JnPanel* pPanel, PElemType eType, const char* pszClsid = nullptr);
    RyActiveXPnlElem(JnPanel* pPanel, JnPnlElem* pBase) : JnPEBase(pPanel, pBase) {}
    ~RyActiveXPnlElem() override;
    // 68: (0, 0, x + width, y + height) from the position and the size.
    int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
    int Is32BitOnly() override { return 1; }
    void ElementLoaded() override { JnPEBase::ElementLoaded(); }
};
// An ActiveX element for the COM component under the parent: its class id the component's
// UUID in the braced form, 311 the scoped name after its first "." (all of it without one),
// 125 the name given (else "...NEW...", named when shown). Null, making nothing, for a
// component without a UUID.
JnPnlElem* pkCreateComponentControl(JnPnlElem* pParent, JnObj* pComponent, const char* pszName);
JN_PE_CLASS(JnPELogicalControl, JnPECtrl)
// Bit 7 of the context word: the size is the box around the sized children and the margins.
int fSizesItself() { return (lGetContext() & 128) != 0; }
// The box around the class-2 children plus the margins; (-1, -1) without such a child.
// pLeaveOut, when given, is a child left out of the box.
void GetFittedSize(LONG& lWidth, LONG& lHeight, JnPnlElem* pLeaveOut = nullptr);
LONG lGetContext() override;
int fCanSetProperty(int iPropId, JnStoreValue* pValue) override;
// A raised left or top margin moves the children by the increase.
void PropertyValueChanged(int iPropId, JnStoreValue* pOld) override;
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
// A changed frame style (59) sets the margins and lays the children out again.
void Refresh(int fFromAncestor) override;
// Message 0, a child moved: the element fits itself to its children again.
int fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv) override;
// A child of a self-sizing element is placed relative to it.
void ElementAdded(JnPnlElem* pElem) override;
// The margins the frame style (59) asks for: the device's grid step, and room for a caption
// above the children for styles 0 and 1 with a font.
void SetMarginsFromFrame();
// With the fit flag (static key 5) the element's corner follows its children, which keep
// their place on the panel.
void ReFit();
int fHasFitFlag();
// 152 is kept, not stored, and climbs to the enclosing logical controls.
int fSetTemporaryPropertyValue(int iPropId, LONG lValue) override;

private:
LONG m_lLaidOut = 0;
int m_fLaidOut = 0;
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEEdit, JnPECtrl)
// 95 the length of the enclosing field's model field, 12 without one.
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
// The IME mode from the field unless the edit has one.
int fReSync(int fAddMissing) override;
JN_PE_CLASS_END;
// Labels, headings and derived texts (types 29, 39, 40, 41, 48): their text is the model's.
class JnPEDerivedText : public JnPECtrl {
public:
    JnPEDerivedText(JnPanel* pPanel, PElemType eType, const char* pszData = nullptr) : JnPECtrl(pPanel, eType, pszData)
    {
        SetRelative();
    }
    JnPEDerivedText(JnPanel* pPanel, JnPnlElem* pBase) : JnPECtrl(pPanel, pBase) { SetRelative(); }
    // 5 without a text of its own: the display name of the label found, else of the object.
    int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
    // The label the text shows; null when none (no fall back to the object).
    JnObj* pszGetDerivedTextJnObj() override;
    // Labels of layouts stored before version 2 drop their text.
    void ElementLoaded() override;
    LONG lGetContext() override;
    // The model field shown: the enclosing element's object, stored; null otherwise.
    JnObj* pobjGetLabelledObject();
};
JN_PE_CLASS(JnPEFieldValue, JnPECtrl)
// Its model object is the value (property 37).
int eGetObjPropertyId() override { return 37; }
// Classes 1, 2 and 3 while the list control shows radio buttons.
int fIsClass(int iClass) override;
// On terminal layouts a field value maps to an event (property 34).
int fCanSetElement(PElemType eType, int i) override;
int fSetElement(JnPEChgeCommand* pCmd, JnPnlElem* pElem, int i) override;
// Bits 0x04 and 0x10 together: shown as a button.
LONG lGetContextBits() { return lGetContext(); }
// A special value of the field is hidden unless shown on purpose.
int fReSync(int fAddMissing) override;
// 5 without a text of its own: the value's label (property 33's verb) or name.
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
JnObj* pszGetDerivedTextJnObj() override;
LONG lGetContext() override;
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEDataCtrl, JnPELogicalControl)
// Values of the model are taken: each becomes a field value appended to the control.
int fCanAddObj(JnObj* pObj) override;
int fAddObj(JnPEChgeCommand* pCmd, JnObj* pObj, JnContainer<JnPnlElem>& out) override;
// The IME mode from the field unless the control has one.
int fReSync(int fAddMissing) override;
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEBasicRegion, JnPELogicalControl)
// The panel's own region with a variable takes the variable's reference as its text; then
// as the element base.
int fUpgrade(int iVersion) override;
// The region's layout settings sheet, modal over the main frame (rylayoutsheets.cpp); 1.
int LayoutSettings() override;
// The stacking of its fields or grid columns, or the default layout of the region alone on
// Windows panels (jnpnllayout.cpp).
void Layout(int fReset, PnlLayoutAlgorithm eAlgorithm) override;
// A grid region: property 45 is 1.
int fIsGrid() { return fIs(kPropRegionKind, 1); }
// Grids on panels and pages and every region of a report keep the size they are given.
LONG lGetContext() override;
int fIsGridRegion() { return fIsGrid(); }
// On terminal panels the corner (0, 0) is no position for a region (8062).
int fValidateValue(int iPropId, JnStoreValue* pValue) override;
// 150 the column counter.
int fSetTemporaryPropertyValue(int iPropId, LONG lValue) override;
// 150 the column counter, 66 the widest leading label among the region's fields, 14 a child
// panel site's background by the panel's window kind (38).
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
// Its model object is the variable (property 67).
int eGetObjPropertyId() override { return 67; }
// The variable's name, after the parent's with flag bit 1.
const char* pszGetName(char* pszBuf, unsigned long ulFlags) override;
// Only into rich texts: never with -1.
int fCanSetObj(JnObjType* pType, int iPropId) override;
// 1 a field or attribute not shown yet, or a view while the region has none; 3 a component
// or a field that refers to one (refused outright until hosted controls come); else 0.
int fCanAddObj(JnObj* pObj) override;
// A view becomes the region's; a field or attribute a field element for each occurrence,
// recorded in the panel object's region for the variable unless the command says not to.
int fAddObj(JnPEChgeCommand* pCmd, JnObj* pObj, JnContainer<JnPnlElem>& out) override;
LONG lGetColumnCounter() const { return m_lColumns; }
// Each object added in turn with fAddObj, the command's position cleared; false at the first
// refusal. On reports the fields made take the band's label mode.
int fAddCtObj(JnPEChgeCommand* pCmd, JnContainer<JnObj>& objs, JnContainer<JnPnlElem>& out) override;
int fAddCtQryObj(JnPEChgeCommand* pCmd, JnContainer<JnQryObj>& objs, JnContainer<JnPnlElem>& out) override;
// In step with the panel object's region for the variable: fields matched to the region's
// objects and occurrences (an inherited field wins over a local duplicate), the unmatched
// deleted, the missing made. False without a variable or a model region.
int fReSync(int fAddMissing) override;
// 35: the view as the panel object shows it for the region's variable (the target of its view
// triple qualified by the variable), when it has one; other ids as the element base.
int fMapPropertyValue(int iPropId, JnStoreValue* pValue) override;
// Message 8: the view's fields and the region's local objects that no field shows yet.
int fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv) override;
// The field shown instead of the object (its displayed field, printed on reports), made when
// the variable's region does not hold it yet; the given field is then hidden. Null otherwise.
JnPnlElem* pkCreateDisplayField(JnPnlElem* pField, JnObj* pObj) override;
// Deleting a field marks the panel's fields deleted; then the base's rule.
int fCanDelete(JnPnlElem* pChild) override;

// The field for one occurrence of the object (0: no array), recorded in the panel object's
// region unless fRecord is false or the view holds it; its displayed field after it. With a
// component, the field holds an ActiveX element for it.
JnPnlElem* pkMakeField(JnObj* pObj, int32_t lOccurrence, bool fRecord, JnContainer<JnPnlElem>* pOut,
                       JnObj* pComponent = nullptr);

protected:
// The view's fields no field shows yet, made hidden when some were shown and the panel has a
// stored layout.
void AddViewFields(JnObj* pView, JnContainer<JnPnlElem>* pOut);
// Every direct child deleted (outright when it holds no values of its own; fKeepBands keeps
// children of type 20), then the fields made again from the model.
void Rebuild(bool fGrid, bool fKeepBands, bool fAnyFilter);
JnObj* pobjGetView();

private:
LONG m_lColumns = 0;
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEField, JnPELogicalControl)
// On a layout stored below 6 (not a report): in a grid region the field becomes a grid field
// (47) without its left label and with its top label as a column heading (48); elsewhere a
// top label not shown (32) is deleted. Then as the element base.
int fUpgrade(int iVersion) override;
// Labels around the data, data and child fields stacked; on Windows panels the default
// layout of the field alone; in a grid the column width (jnpnllayout.cpp).
void Layout(int fReset, PnlLayoutAlgorithm eAlgorithm) override;
// The top label's place at x (a report field aligns it by its property 87).
virtual void PlaceTopLabel(JnDevPair& out, JnPnlElem* pLabel, int x, int fReset);
// Makes the field element for the object under the parent (a region, or a field in one): type
// 23 on reports and in ordinary regions, 47 in grids, with its labels and data control by the
// control kind, numbered as a grid column. Null without an enclosing region. With a component,
// or for a model field of a component's type, the field holds an ActiveX element instead.
static JnPnlElem* pkCreateField(JnPnlElem* pParent, JnObj* pObj, JnObj* pComponent = nullptr);
// Message 4, the label mode: bit 0 the leading label, 1 the trailing label, 2 the top label
// shown, 5 the edit hidden.
int fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv) override;
// The control kind: one set on the field, else the model's for the field's usage (8), else 3;
// a list box on terminal layouts, a combo box for radio buttons in a grid.
virtual LONG eGetFieldCtrlKind();
// The model field (an attribute's owning field); null when none.
JnObj* pobjGetField();
// Numbers the grid column, drops field values whose model value is gone, re-synchronises
// the children.
int fReSync(int fAddMissing) override;
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
// 91 the column width, 109 the column number.
int fSetTemporaryPropertyValue(int iPropId, LONG lValue) override;
int eGetObjPropertyId() override { return 4; }
// A label into 90, a topic into 70, any object into 5.
int fCanSetObj(JnObjType* pType, int iPropId) override;
// The model field's name, ",n" for the n-th occurrence.
const char* pszGetName(char* pszBuf, unsigned long ulFlags) override;
LONG lGetContext() override;
// Child fields of the field's own type take the appearance too; its leading and trailing
// labels are made visible to the user.
void SetAppearance(int iAppearance) override;
// A changed 225 or edit mask (90) re-synchronises the field; a leading label added or
// deleted makes the panel measure its labels again (66); on terminal layouts a grid's
// heading height (228) is found again after a column heading came or went or a change of
// 0, 1, 7 or 32.
void Refresh(int fFromAncestor) override;
LONG lGetColumn() const { return m_lColumn; }

private:
void BuildChildren(JnObj* pComponent);
void NumberColumn();
// The help topic (106), edit mask (105) and its usage (325) from the model field.
void TakeModelProperties();
// The child fields of a structure field in step with its included fields and their
// occurrences, as a region keeps its fields.
void SyncIncludedFields();
JnPnlElem* pkAddChild(PElemType eType);
bool fInGrid();
LONG m_lColumn = -1;
LONG m_lColumnWidth = 0;
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEEnumerated, JnPEDataCtrl)
// Outside a field the text reads as the list style's name.
void MapPropertyId(int& iPropId, PropValueVersion& eVersion) override;
// 95: an edit's field length on panels and pages; on reports the field's length, widened
// to the longest value name of an enumerated field.
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
LONG lGetContext() override;
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEListCtrl, JnPEEnumerated)
// A group of field values (list style 2) stacks its values.
void Layout(int fReset, PnlLayoutAlgorithm eAlgorithm) override;
// In a field: the list kind from the field's control kind (107), then the field values
// kept in step with the model field's values.
int fReSync(int fAddMissing) override;
// 61 the list kind when the control has no style of its own, 104 the list kind.
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
int fSetTemporaryPropertyValue(int iPropId, LONG lValue) override;
// On terminal layouts a list control of a field with an edit mask keeps its size (8100).
int fCanSetProperty(int iPropId, JnStoreValue* pValue) override;
// Class 1 unless it shows radio buttons.
int fIsClass(int iClass) override;
LONG lGetContext() override;
LONG lGetListKind() const { return m_lListKind; }
// The list style: its own, else the list kind.
LONG lGetListStyle();
// The default element of the kind the list style shows: the default edit for style 4, list
// control for styles 0 and 1, button for 2 and 3; null under a default element.
JnPnlElem* pkGetDefaultElement() override;
// Field values whose value the model field lost are deleted; missing ones are added only
// with fAddMissing.
void SyncFieldValues(int fAddMissing);

private:
LONG m_lListKind = 0;
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEButton, JnPEEnumerated)
// Outside a field the text reads as the button text source (65).
void MapPropertyId(int& iPropId, PropValueVersion& eVersion) override;
// 5 by property 65: 0 the first shown field value's text, else 65's own; 1 the field's text.
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
LONG lGetContext() override { return JnPECtrl::lGetContext(); }
JN_PE_CLASS_END;
JN_PE_CLASS(JnPERegion, JnPEBasicRegion)
// Grids and child panel sites take a size on Windows layouts; a kind change asks first
// (9795), an inherited region keeps its kind (8012); a child panel site keeps frame style 2;
// counts 71 and 229 lie in 0 to 9999 (8186).
int fCanSetProperty(int iPropId, JnStoreValue* pValue) override;
// 1 the size of a grid (Windows) or a subfile (terminal), 228 the heading height.
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
// 228: -1 computes the heading height again; another value is kept, not below the start.
int fSetTemporaryPropertyValue(int iPropId, LONG lValue) override;
// The height of the column headings above the rows.
LONG lGetHeadingHeight();
// A changed kind (45) rebuilds the region's fields: as grid columns for a grid, as an ordinary
// region's fields for kind 0; a child panel site keeps them.
void Refresh(int fFromAncestor) override;
// A new child panel site takes frame style 2 and a size; leaving kind 2 frees both.
void PropertyValueChanged(int iPropId, JnStoreValue* pOld) override;

private:
LONG lHeadingStart();
LONG m_lHeading = -1;
JN_PE_CLASS_END;
JN_PE_CLASS(JnRptRegion, JnPEBasicRegion)
// A band keeps its place (8005); its height holds its children (8007) and fits the page with
// the other bands (59645), both unchecked in a batch import; a kind change asks first.
int fCanSetProperty(int iPropId, JnStoreValue* pValue) override;
// A changed print mode (153) shows and hides the parts of the band's fields.
void Refresh(int fFromAncestor) override;
// By the print mode: which labels and data controls below the start (null: the band) show.
void SetChildVisibility(JnPnlElem* pStart) override;
// The label mode message (4) the print mode gives a new field.
LONG lGetLabelMode();
// Message 5 goes to the children, then the band's height is snapped to the report's lines
// and stored again when that changed it; message 7 raises the change numbers up to the panel.
int fMessage(PEMessage eMsg, JnPnlElem* pElem, unsigned short us, void* pv) override;
// 1 the panel's width by the band's height (73) when that is set; 44 on Windows reports the
// stored list of element types, with 101 always among them.
int fCopyDerivedPropertyValue(int iPropId, const JnPropDest& dest) override;
// A new child lays the band out again.
void ElementAdded(JnPnlElem* pElem) override;
JN_PE_CLASS_END;
JN_PE_CLASS(JnRptField, JnPEField)
LONG eGetFieldCtrlKind() override { return 3; }
// A report field keeps its labels as they are.
void SetAppearance(int) override {}
JN_PE_CLASS_END;
JN_PE_CLASS(JnPEMenuItem, JnPECtrlEvent)
// The menu id (117) is a text of digits only (8186).
int fCanSetProperty(int iPropId, JnStoreValue* pValue) override;
// With fDeep the tool bar buttons that refer to the menu item follow.
void SetState(int iState, int fDeep) override;
JN_PE_CLASS_END;

#undef JN_PE_CLASS
#undef JN_PE_CLASS_END

// Creates an element through the panel's factory.
JnPnlElem* CreatePanelElement(JnPanel* pPanel, PElemType eType, const char* pszData);
