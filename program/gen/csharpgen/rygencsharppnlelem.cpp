// The C# view of panel elements: the classification table of the WPF client's control data
// classes, the field an array element or scoped field stands for, and the style setters of
// the element's own properties.
#include "program/gen/csharpgen/rygencsharppnlelem.h"

#include "program/gen/csharpgen/rycsharpelemprop.h"

#include "program/gen/base/jngenpnl.h"

#include "panel/data/jnpanel.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/csharppanel.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpctrl";

constexpr PElemType kTypeRoot = 2;
constexpr PElemType kTypeRegion = 3;
constexpr PElemType kTypeField = 23;
constexpr PElemType kTypeGridField = 47;
constexpr PElemType kTypeColumnHeading = 48;

// A null element answers false, so the walk up the parents in CorrectArrayField ends by itself
// above the topmost element.
bool IsFieldElem(JnPnlElem* p) { return p && (p->eGetType() == kTypeField || p->eGetType() == kTypeGridField); }

// A null object gives "<?>", because the error texts of CorrectArrayField may have to name a
// parent field that was not found.
std::string FullName(JnObj* pObj)
{
    if (!pObj) return "<?>";
    char sz[JnObj::kNameBufLen * 4] = "";
    const char* psz = pObj->pszGetFullName(sz, static_cast<int>(sizeof sz));
    return psz ? psz : "";
}

// The fields the field includes (an attribute's through its scope).
std::vector<JnObj*> Included(JnObj* pField)
{
    JnGenFld fld(pField, nullptr, pField->pkGetObjType() == pk_TYPE_Attribute, 0);
    JnContainer<JnObj> included;
    fld.iGetIncludedFields(included);
    // The order of the included fields is kept, since CorrectArrayField matches the fields of two
    // structures by their position.
    return {included.begin(), included.end()};
}

// The resource text filled with the arguments.
template <class... Args> std::string Filled(int iTextId, Args... args)
{
    // The first snprintf only measures and the second writes, its final zero landing on the
    // string's own terminator. A negative result gives an empty string. The arguments pass through
    // C varargs, so a std::string has to be handed over as c_str().
    const char* pszFormat = RyResText(iTextId);
    const int n = std::snprintf(nullptr, 0, pszFormat, args...);
    std::string str(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::snprintf(str.data(), str.size() + 1, pszFormat, args...);
    return str;
}

const char* pszAlignment(LONG l) { return l == 1 ? "Center" : l == 2 ? "Right" : "Left"; }
const char* pszCasing(LONG l) { return l == 1 ? "Lower" : l == 2 ? "Upper" : "Normal"; }

// An unknown value gives null, and the caller then writes no border setter at all.
const char* pszBorder(LONG l)
{
    switch (l) {
    case 0: return "None";
    case 1: return "Standard";
    case 2: return "Indented";
    case 3: return "Extruded";
    case 4: return "Bump";
    default: return nullptr;
    }
}

} // namespace

// ---- Construction

RyGenCSharpPnlElem::RyGenCSharpPnlElem(int iId, JnPnlElem* pElem, int fPage, JnObj* pLogObj)
    : JnGenPnlElem(iId, pElem), m_fPage(fPage), m_pLogObj(pLogObj)
{
    // A null element leaves the constructor here, before anything is read from it or classified.
    RY_ASSERT_AT(pElem, 68, return);
    // The comment is the first non-empty one of text, toolbar name and element name. It has to be
    // filled before Classify, which adds a last fallback for site regions.
    pszGetString(m_strComment, kPropText);
    if (m_strComment.IsEmpty()) pszGetString(m_strComment, kPropToolbarName);
    if (m_strComment.IsEmpty()) pszGetString(m_strComment, kPropElementName);
    m_fInSubfile = fCheckInSubfile();
    Classify();
    // Classify sets the field itself for field and grid field elements. Other data elements, such
    // as a check box, find theirs through the field element that the control stands for.
    if (!m_pField && m_fDataElement) m_pField = pobjGetFieldFromCtrl();
    // The name takes the class that Classify chose, so class "RyEditData" with id 12 gives
    // "m_RyEditData12". The clearing of the class below does not change a name already built.
    m_strImplName.Format("m_%s%d", m_pszClass, m_iId);
    // Classify sets this flag from the element type alone; it holds only for an element that
    // really lies in a subfile.
    m_fSubfileElement = m_fSubfileElement && m_fInSubfile;
    // Inside a subfile only grid fields and column headings keep a class. With CT_NONE,
    // GenControlSetters writes nothing for the others, while their field and data flag remain.
    if ((m_fInSubfile && m_eType != kTypeGridField && m_eType != kTypeColumnHeading) || pElem->fIsDefault())
        Set("", "", CT_NONE);
    // This needs the final m_pField from the steps above and may replace it, so it cannot move up.
    CorrectArrayField();
    CorrectStructAttrib();
}

// Only the pointers are stored, so callers must pass string literals or entries of static tables.
void RyGenCSharpPnlElem::Set(const char* pszClass, const char* pszKindName, CtrlType eKind)
{
    m_pszClass = pszClass;
    m_pszKindName = pszKindName;
    m_eCtrlType = eKind;
}

void RyGenCSharpPnlElem::SetStatic(LONG lStaticType, int fLabel)
{
    static const char* const kStatics[] = {"RyStaticTextData",  "RyStaticGroupData", "RyStaticFrameData",
                                           "RyStaticImageData", "RyStaticHLineData", "RyStaticVLineData"};
    static const char* const kLabels[] = {"RyLabelTextData",  "RyLabelGroupData", "RyLabelFrameData",
                                          "RyLabelImageData", "RyLabelHLineData", "RyLabelVLineData"};
    // One index serves both tables: type 3 gives "RyStaticImageData", or "RyLabelImageData" with
    // fLabel. A type outside 0 to 5 gives an empty class, but the kind is still CT_STATIC.
    const char* pszClass = lStaticType >= 0 && lStaticType <= 5 ? (fLabel ? kLabels : kStatics)[lStaticType] : "";
    Set(pszClass, fLabel ? "Label" : "Static", CT_STATIC);
}

// The password property is tested first, so it wins when a picture property is set as well.
void RyGenCSharpPnlElem::SetEdit()
{
    if (lGetEnumProp(kPropPassword) == 1)
        Set("RyPasswordData", "Password", CT_EDIT);
    else if (lGetEnumProp(kPropPictureField) == 1 || lGetEnumProp(kPropPictureField) == 2)
        Set("RyEditImageData", "Picture", CT_EDIT);
    else
        Set("RyEditData", "Edit", CT_EDIT);
}

int RyGenCSharpPnlElem::fIsDateField()
{
    // Classify calls this while m_pField may still be null, as for element type 37, so the field
    // is then looked up through the control. Without a field the answer is 0 and the caller goes
    // on to its other edit classes.
    JnObj* pField = m_pField ? m_pField : pobjGetFieldFromCtrl();
    if (!pField) return 0;
    JnGenFld fld(pField, nullptr, pField->pkGetObjType() == pk_TYPE_Attribute, 0);
    return fld.eGetFieldPCType() == PC_DATE;
}

void RyGenCSharpPnlElem::Classify()
{
    JnPnlElem* pElem = m_pElem;
    switch (m_eType) {
    case kTypeRoot: Set(m_fPage ? "RyPage" : "RyPanel", "", CT_NONE); break;
    case kTypeRegion:
        if (lGetEnumProp(kPropRegionKind) == 1) {
            Set("RyGridData", "Grid", CT_GRID);
            // The data flag makes the constructor look for a field after Classify returns.
            m_fDataElement = 1;
            m_fSubfile = 1;
        } else if (lGetEnumProp(kPropRegionKind) == 2) {
            Set("RySiteData", "Site", CT_SITE);
            if (m_strComment.IsEmpty()) m_strComment = pElem->pszGetName(nullptr, 1);
        } else if (fHas(pElem, kPropDataKind)) {
            SetStatic(lGetEnumProp(kPropDataKind), 0);
        }
        break;
    case 5:
        Set(lGetEnumProp(kPropTabButtonSet) == 1 ? "RyTabsData" : "RyPushbuttonData", "Pushbutton", CT_BUTTON);
        break;
    case 19:
        SetEdit();
        m_fDataElement = 1;
        m_fSubfileElement = 1;
        break;
    case 20: SetStatic(lGetEnumProp(kPropDataKind), 0); break;
    case kTypeField:
        m_pField = pobjReadOf(pElem, kPropObject);
        if (fHas(pElem, kPropDataKind)) SetStatic(lGetEnumProp(kPropDataKind), 0);
        break;
    case 25: Set("RyMenuitemData", "Menuitem", CT_STATIC); break;
    case 34: Set("RyToolbarbuttonData", "Toolbarbutton", CT_BUTTON); break;
    case 36:
        if (lGetEnumProp(kPropButtonText) == 1)
            Set("RyCheckboxData", "Checkbox", CT_CHECKBOX);
        else
            Set("RyRadiobuttonData", "Radiobutton", CT_RADIO);
        m_fDataElement = 1;
        break;
    case 37:
        m_fDataElement = 1;
        // List style 2 and unknown styles take the data flag back and set no class, so the
        // constructor looks up no field for them.
        switch (lGetEnumProp(kPropListStyle)) {
        case 0: Set("RyListData", "List", CT_LISTBOX); break;
        case 1: Set("RyComboData", "Combo", CT_COMBOBOX); break;
        case 2: m_fDataElement = 0; break;
        case 3: Set("RyCheckboxData", "Checkbox", CT_CHECKBOX); break;
        case 4:
            // The order decides between overlapping properties: multi-line comes first, even for a
            // date field, and a date field gets "RyDatePicker" with or without the spin property.
            if (lGetEnumProp(kPropMultiLine) == 1)
                Set("RyMultilineEditData", "MultilineEdit", CT_EDIT);
            else if (lGetEnumProp(kPropSpin) == 1)
                fIsDateField() ? Set("RyDatePicker", "Edit", CT_EDIT) : Set("RyEditSpinData", "Spin", CT_EDIT);
            else if (fIsDateField())
                Set("RyDatePicker", "Edit", CT_EDIT);
            else
                SetEdit();
            break;
        default: m_fDataElement = 0; break;
        }
        break;
    case 38:
        // Both bits, 0x10 and 0x04, must be set: a context of 0x04 alone leaves 0x04 after the
        // mask and fails. The inner parentheses are needed because == binds tighter than &.
        if ((pElem->lGetContext() & 0x14) == 0x14) {
            Set("RyRadiobuttonData", "Radiobutton", CT_RADIO);
            m_fDataElement = 1;
        }
        break;
    case 39:
    case 40:
    case 41: SetStatic(lGetEnumProp(kPropDataKind), 1); break;
    case 42:
    case 43: Set("RySeparatorData", "Separator", CT_STATIC); break;
    case kTypeGridField: {
        m_fDataElement = 1;
        m_fSubfileElement = 1;
        if (lGetEnumProp(kPropPresent) == 1) {
            JnContainer<JnPnlElem> children;
            pElem->pkGetAllElements(children);
            // The loop does not stop at a match, so with several matching children the last one
            // becomes m_pDataElement.
            for (JnPnlElem* p : children)
                if (p->eGetType() == 19 || p->eGetType() == 36 || p->eGetType() == 37) m_pDataElement = p;
            // m_pDataElement keeps one of these pointers after the container is gone, so the
            // elements must outlive it; the container is flushed before its destructor runs.
            children.FlushElems();
        }
        // Without an object the grid field gets no class or field here, but stays marked as a data
        // element.
        if (!fHas(pElem, kPropObject)) break;
        // The field has to be set before the switch, as fIsDateField looks at m_pField first.
        m_pField = pobjReadOf(pElem, kPropObject);
        switch (lGetEnumProp(kPropCheckKind)) {
        case 0:
            if (fIsDateField())
                Set("RyDatePicker", "Edit", CT_EDIT);
            else
                SetEdit();
            break;
        case 1: Set("RyComboData", "Combo", CT_COMBOBOX); break;
        case 2: Set("RyCheckboxData", "Checkbox", CT_CHECKBOX); break;
        default: break;
        }
        break;
    }
    case kTypeColumnHeading: Set("RyColumnHeadingData", "ColumnHeading", CT_STATIC); break;
    case 101: Set("RyStaticImageData", "Static", CT_STATIC); break;
    case 110:
        Set("RyWindowsFormsHostData", "Bean", CT_ACTIVEX);
        m_strActiveXClass = strTextOf(pElem, kPropActiveXClass);
        break;
    default: break;
    }
}

// ---- The field of the control

const char* RyGenCSharpPnlElem::pszGetFlyOverHint(RyString& str)
{
    // The hint comes from the field element that the control stands for, and from the control
    // itself when there is none.
    JnPnlElem* pField = pGetFieldElemFromCtrl();
    return MakeView(pField ? pField : m_pElem, 0)->pszGetString(str, kPropFlyOverHint);
}

JnObj* RyGenCSharpPnlElem::pobjGetFieldFromCtrl()
{
    JnPnlElem* pField = pGetFieldElemFromCtrl();
    if (!pField) return nullptr;
    // This test also stops an endless recursion: a new view of the same element could ask for its
    // field in its constructor and arrive here again.
    if (pField == m_pElem) return m_pField;
    return MakeView(pField, 0)->pobjGetField();
}

std::unique_ptr<RyGenCSharpPnlElem> RyGenCSharpPnlElem::MakeView(JnPnlElem* pElem, int fPage) const
{
    // The view has id 0, so its implementation name always ends in 0; it serves for looking things
    // up, not for naming a control.
    return std::make_unique<RyGenCSharpPnlElem>(0, pElem, fPage, m_pLogObj);
}

// C# indexes a scoped field only under a scoping field.
int RyGenCSharpPnlElem::fScopeIndexes(JnObj* pScope) const { return pScope->pkGetObjType() == pk_TYPE_Field; }

// Replaces m_pField in two steps. A field scoped under a structure becomes the field at the same
// position in the parent element's field; then an array becomes the element that the occurrence
// number picks. Nothing changes unless this element or an unbroken chain of field elements above
// it has an occurrence.
void RyGenCSharpPnlElem::CorrectArrayField()
{
    JnPnlElem* pFieldElem = pGetFieldElemFromCtrl();
    if (!m_pField || pFieldElem != m_pElem) return;
    JnPnlElem* pIndexed = nullptr;
    for (JnPnlElem* p = pFieldElem; IsFieldElem(p) && !pIndexed; p = p->pkGetParent())
        if (lReadOf(p, kPropOccurrence, 0) > 0) pIndexed = p;
    if (!pIndexed) return;
    JnObj* pScope = m_pField->pkGetObjType() == pk_TYPE_Field ? m_pField->pobjGetScope() : nullptr;
    if (pScope && fScopeIndexes(pScope) && pFieldElem->pkGetParent()) {
        // The parent's view runs this same correction in its constructor, so an occurrence set
        // higher up is already worked into the field it returns. Each level moves one parent up,
        // which ends the recursion.
        JnObj* pParentField = MakeView(pFieldElem->pkGetParent(), m_fPage)->pobjGetField();
        if (pParentField != pScope) {
            const std::vector<JnObj*> scoped = Included(pScope);
            const int n = static_cast<int>(scoped.size());
            // Positions count from 1, and n + 1 means not found. If the scope includes A, B and C
            // and the field is B, iPos becomes 2 and the parent's second included field is taken.
            int iPos = n + 1;
            for (int i = 0; i < n && iPos > n; ++i)
                if (scoped[static_cast<size_t>(i)] == m_pField) iPos = i + 1;
            // A broken model is logged against the function, never shown in a box: a batch
            // generation does not stop for it.
            if (iPos > n) {
                fJnErrorLog(
                    m_pLogObj, nullptr, kMsgCSharpPanelFieldReport,
                    Filled(kTxtCSharpScopedFieldIncludes, FullName(m_pField).c_str(), FullName(pParentField).c_str())
                        .c_str());
                RY_ASSERT_AT(iPos <= n, 3331, return);
            }
            if (!pParentField) {
                fJnErrorLog(m_pLogObj, nullptr, kMsgCSharpPanelFieldReport,
                            Filled(kTxtCSharpScopingFieldCorrupt, FullName(m_pField).c_str()).c_str());
                RY_ASSERT_AT(pParentField, 3338, return);
            }
            const std::vector<JnObj*> parentFields = Included(pParentField);
            // The parent's field may include fewer fields than the scope; without this check the
            // index below would run past the end.
            RY_ASSERT_AT(static_cast<int>(parentFields.size()) >= iPos, 3345, return);
            m_pField = parentFields[static_cast<size_t>(iPos - 1)];
        }
    }
    // Only this element's own occurrence counts here, as those above it came in through the
    // parent's view. Occurrence 3 picks elements[2].
    const LONG lIndex = lReadOf(pFieldElem, kPropOccurrence, 0);
    if (lIndex <= 0) return;
    JnGenFld fld(m_pField, nullptr, m_pField->pkGetObjType() == pk_TYPE_Attribute, 0);
    if (!fld.fIsArray()) return;
    JnContainer<JnObj> container;
    fld.iGetArrayElements(container);
    const std::vector<JnObj*> elements(container.begin(), container.end());
    RY_ASSERT_AT(static_cast<LONG>(elements.size()) >= lIndex, 3362, return);
    m_pField = elements[static_cast<size_t>(lIndex - 1)];
}

JnPnlElem* RyGenCSharpPnlElem::pkGetFirstColumnHeading() const
{
    if (!m_pElem) return nullptr;
    JnContainer<JnPnlElem> children;
    m_pElem->pkGetAllElements(children);
    JnPnlElem* pHeading = nullptr;
    // The loop visits all children but keeps the first heading; the result is null when there is
    // none.
    for (JnPnlElem* p : children)
        if (!pHeading && p->eGetType() == kTypeColumnHeading) pHeading = p;
    children.FlushElems();
    return pHeading;
}

// ---- Style setters

void RyGenCSharpPnlElem::GenControlSetters(std::vector<RyString>& setters, int, int, int fDisplay)
{
    // Setters are appended, so entries already in the caller's list stay in front.
    auto Add = [&](const char* pszProperty, const char* pszValue) {
        RyString str;
        str.Format("<Setter Property=\"%s\" Value=\"%s\" />\n", pszProperty, pszValue);
        setters.push_back(str);
    };
    auto Flag = [&](int iPropId) { return lGetEnumProp(iPropId) == 1; };
    auto Border = [&] {
        if (const char* psz = pszBorder(lGetEnumProp(kPropBorder))) Add("RyBorder", psz);
    };
    // A grid column gets no border, three-state or drop-down height setter.
    const bool fGridColumn = m_eType == kTypeGridField;
    switch (m_eCtrlType) {
    case CT_BUTTON:
        // With property 128 set, the button gets no setters at all.
        if (Flag(128)) break;
        if (Flag(53)) Add("IsDefault", "True");
        Add("Focusable", Flag(54) ? "False" : "True");
        if (Flag(57)) Add("Background", "Transparent");
        break;
    case CT_STATIC: {
        Border();
        const LONG lStatic = lGetEnumProp(kPropDataKind);
        // Types 0 and 1 take a text alignment and type 3 an image alignment; the frame and line
        // types, 2, 4 and 5, take none.
        if (lStatic == 0 || lStatic == 1 || lStatic == 3)
            Add(lStatic == 3 ? "RyImageAlignment" : "TextAlignment", pszAlignment(lGetEnumProp(kPropTextAlignment)));
        Add("RyTransparent", Flag(57) ? "YES" : "NO");
        break;
    }
    case CT_EDIT:
        Add("RyHiliteOnFocus", Flag(63) ? "True" : "False");
        if (!fGridColumn) Border();
        if (lOwnProp(m_pElem, kPropMultiLine) == 1) {
            Add("AcceptsReturn", lOwnProp(m_pElem, kPropWordWrap) == 1 ? "True" : "False");
            Add("TextAlignment", pszAlignment(lOwnProp(m_pElem, kPropTextAlignment)));
            if (!fDisplay && std::string(m_pszClass) != "RyDatePicker")
                Add("CharacterCasing", pszCasing(lOwnProp(m_pElem, kPropCharacterCase)));
            const LONG lScrolling = lOwnProp(m_pElem, kPropScrolling);
            if (lScrolling != 1 && lScrolling != 3) Add("TextWrapping", "Wrap");
            const LONG lBars = lOwnProp(m_pElem, kPropScrollBars);
            // Value 1 shows the horizontal bar, 2 the vertical and 3 both; any other value
            // disables both.
            Add("HorizontalScrollBarVisibility", lBars == 1 || lBars == 3 ? "Visible" : "Disabled");
            Add("VerticalScrollBarVisibility", lBars == 2 || lBars == 3 ? "Visible" : "Disabled");
        } else if (lGetEnumProp(kPropPictureField) != 1 && lGetEnumProp(kPropPictureField) != 2) {
            // The copy into a std::string makes == compare the text instead of the pointers.
            const std::string strClass = m_pszClass;
            Add(fDisplay && strClass == "RyPasswordData" ? "HorizontalContentAlignment" : "TextAlignment",
                pszAlignment(lGetEnumProp(kPropTextAlignment)));
            if (!fDisplay && strClass != "RyDatePicker")
                Add("CharacterCasing", pszCasing(lGetEnumProp(kPropCharacterCase)));
        }
        break;
    case CT_LISTBOX:
    case CT_COMBOBOX:
    case CT_CHECKBOX: {
        if (m_eCtrlType == CT_CHECKBOX && !fGridColumn)
            Add("IsThreeState", lOwnProp(m_pElem, kPropThreeState) == 1 ? "True" : "False");
        const LONG lSelection = lGetEnumProp(kPropSelection);
        if (m_eCtrlType == CT_LISTBOX && lSelection >= 0 && lSelection <= 2)
            Add("SelectionMode", lSelection == 0 ? "Single" : lSelection == 1 ? "Multiple" : "Extended");
        Add("RyHiliteOnFocus", Flag(63) ? "True" : "False");
        if (!fGridColumn) Border();
        if (m_eCtrlType == CT_COMBOBOX && !fGridColumn) {
            // A factor below 1 counts as 4, so an element 20 high without a factor gets a
            // drop-down height of 80.
            LONG lFactor = lOwnProp(m_pElem, kPropListBoxHeightFactor);
            if (lFactor < 1) lFactor = 4;
            RyString str;
            str.Format("<Setter Property=\"%s\" Value=\"%d\" />\n", "MaxDropDownHeight",
                       static_cast<int>(dimGetSize().y * lFactor));
            setters.push_back(str);
        }
        break;
    }
    default: break;
    }
}

// ---- The generation panel's maker

std::unique_ptr<JnGenPnlElem> RyGenCSharpPnlElem::Make(int iId, JnPnlElem* pElem, JnGenPnl& genPnl)
{
    // The cast is not checked at run time, so the panel's owner has to be a JnObj. It becomes the
    // object that CorrectArrayField logs its errors against.
    return std::make_unique<RyGenCSharpPnlElem>(iId, pElem, genPnl.fIsPage(), static_cast<JnObj*>(genPnl.pGetOwner()));
}

// Make is handed over as a function pointer, so its parameters and result must stay as JnGenPnl
// expects them.
void RyGenCSharpPnlElem::Register() { JnGenPnl::SetViewMaker(JnGenPnl::kCSharp, &RyGenCSharpPnlElem::Make); }
