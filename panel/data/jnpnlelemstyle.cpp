// Window classes and styles of panel elements: the style text and number of a generation
// view, the panel and region style text, and the designer's window classes and styles.
#include "panel/data/jnpnlelemgen.h"
#include "panel/data/rystyleflags.h"

#include "platform/ryutil/ryassert.h"
#include "tables/rypnpids.h"

#include <cstring>
#include <string>

namespace {
const char* const kSource = "Src\\DATA\\Pnelemgen";

// The style of a generation view as a table: the rows of the element's kind, in order, then
// those of every element. A row that applies appends its text (" | " and the flag's name, or
// a fixed text) and ORs its value.
enum StyleKind : int {
    kStyleGrid,
    kStylePanel,
    kStyleButton,
    kStyleRadio,
    kStyleCheckBox,
    kStyleStatic,
    kStyleMultiLineEdit,
    kStyleEdit,
    kStyleList,
    kStyleCombo,
    // Rows of this kind are tested whatever kind the view has, so they also apply when BuildStyle
    // finds no kind and leaves eKind at -1.
    kStyleEvery,
};
// What a row reads: the view's value (data element first), or the element's own.
enum class StyleRead : int {
    Always,
    Flag,          // fGetFlag(prop)
    NotFlag,       // !fGetFlag(prop)
    Enum,          // lGetEnumProp(prop) is one of the two values
    EnumOutside,   // lGetEnumProp(prop) is outside the two values
    // A missing value reads as -1. The rows that use this read list values from 1 up, so a missing
    // property sets no flag through them.
    Own,           // the element's own value is one of the two values
    OwnOutside,    // the element's own value is outside the two values
    OwnPresentNot, // the element has its own value, and it is not the first value
    ParentOwn,     // the parent's own value is the first value
    FieldOwn,      // the enclosing field's (23) own value is the first value
    NoBackground,  // the element has no background colour (p14)
    WholeRows,     // own p291 = 1, or own p8 = 1 when the element has no p291
    ThreeState,    // the check box's state flag: the text and the number read apart
};
// One row ties a condition to a style flag. Always, Flag and NotFlag rows do not use lFirst and
// lSecond. pszText must carry its own leading " | " because BuildStyle appends it as it stands.
struct StyleRow {
    StyleKind eKind;
    StyleRead eRead;
    int iProp;
    LONG lFirst, lSecond;
    const char* pszText;
    uint32_t dwValue;
};
// Spells the name once and yields both pszText and dwValue, so the two cannot drift apart. The #
// operator takes the argument unexpanded, so FLAG(WS_BORDER) gives the text " | WS_BORDER" and not
// its number.
#define FLAG(flag) " | " #flag, flag
// The order of the rows is the order of the names in the text; the number does not depend on it,
// since values are ORed. Several rows may read one property: for a multi-line edit p134 = 1 gives
// ES_AUTOHSCROLL, 2 gives ES_AUTOVSCROLL, and 3 matches both rows and gives both.
constexpr StyleRow kStyleRows[] = {
    {kStyleGrid, StyleRead::WholeRows, 291, 1, 1, FLAG(HGS_WHOLEROWS)},
    {kStyleGrid, StyleRead::Own, 282, 1, 1, FLAG(HGS_ROWBUTTONS)},
    {kStyleGrid, StyleRead::Own, 281, 1, 1, FLAG(HGS_LEAVEONTAB)},
    {kStyleGrid, StyleRead::Own, 322, 1, 1, FLAG(HGS_SINGLESELECT)},
    {kStyleGrid, StyleRead::Own, 283, 1, 1, FLAG(HGS_COLBUTTONS)},
    {kStyleGrid, StyleRead::Own, 285, 1, 1, FLAG(HGS_NOLINES)},
    {kStyleGrid, StyleRead::Own, 286, 1, 1, FLAG(HGS_RESIZEROWS)},
    {kStyleGrid, StyleRead::Own, 287, 1, 1, FLAG(HGS_RESIZECOLS)},
    {kStyleGrid, StyleRead::Own, 288, 1, 1, FLAG(HGS_DRAGCOLS)},
    {kStyleGrid, StyleRead::Always, 0, 0, 0,
     " | HGS_INPLACE | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL |\tWS_HSCROLL | HGS_NOHIDESEL",
     HGS_INPLACE | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | HGS_NOHIDESEL},
    {kStyleGrid, StyleRead::Own, 8, 1, 1, FLAG(HGS_BROWSE)},

    {kStylePanel, StyleRead::Always, 0, 0, 0, " | WS_CAPTION|WS_BORDER", WS_CAPTION | WS_BORDER},
    {kStylePanel, StyleRead::Flag, 50, 0, 0, FLAG(WS_MAXIMIZEBOX)},
    {kStylePanel, StyleRead::Flag, 49, 0, 0, FLAG(WS_MINIMIZEBOX)},
    {kStylePanel, StyleRead::Flag, 48, 0, 0, FLAG(WS_SYSMENU)},
    {kStylePanel, StyleRead::Flag, 51, 0, 0, FLAG(WS_THICKFRAME)},
    {kStylePanel, StyleRead::Flag, 52, 0, 0, FLAG(WS_EX_DLGMODALFRAME)},

    {kStyleButton, StyleRead::Flag, 53, 0, 0, FLAG(HBS_DEFPUSHBUTTON)},
    {kStyleButton, StyleRead::NotFlag, 53, 0, 0, FLAG(HBS_PUSHBUTTON)},
    {kStyleButton, StyleRead::Flag, 54, 0, 0, FLAG(HBS_NOFOCUS)},
    {kStyleButton, StyleRead::Flag, 118, 0, 0, FLAG(HBS_NOBUTTON)},
    {kStyleButton, StyleRead::Flag, 57, 0, 0, FLAG(HBS_TRANSPARENT)},
    {kStyleButton, StyleRead::Enum, 26, 1, 1, FLAG(WS_BORDER)},
    {kStyleButton, StyleRead::Flag, 181, 0, 0, FLAG(BS_FLAT)},

    {kStyleRadio, StyleRead::Always, 0, 0, 0, FLAG(HBS_RADIOBUTTON)},
    {kStyleRadio, StyleRead::Always, 0, 0, 0, FLAG(HBS_DOWNPICS)},
    {kStyleRadio, StyleRead::Always, 0, 0, 0, FLAG(HBS_AUTOADVANCE)},
    {kStyleRadio, StyleRead::Flag, 182, 0, 0, FLAG(BS_PUSHLIKE)},
    {kStyleRadio, StyleRead::Flag, 183, 0, 0, FLAG(BS_LEFTTEXT)},
    {kStyleRadio, StyleRead::NoBackground, 14, 0, 0, FLAG(HBS_TRANSPARENT)},
    {kStyleRadio, StyleRead::ParentOwn, 296, 1, 1, FLAG(WS_TABSTOP)},
    {kStyleRadio, StyleRead::ParentOwn, 26, 1, 1, FLAG(WS_BORDER)},
    {kStyleRadio, StyleRead::Flag, 181, 0, 0, FLAG(BS_FLAT)},

    {kStyleCheckBox, StyleRead::ThreeState, 280, 1, 1, nullptr, 0},
    {kStyleCheckBox, StyleRead::Always, 0, 0, 0, " | HBS_DOWNPICS | HBS_AUTOADVANCE", HBS_DOWNPICS | HBS_AUTOADVANCE},
    {kStyleCheckBox, StyleRead::Flag, 182, 0, 0, FLAG(BS_PUSHLIKE)},
    {kStyleCheckBox, StyleRead::Flag, 183, 0, 0, FLAG(BS_LEFTTEXT)},
    {kStyleCheckBox, StyleRead::NoBackground, 14, 0, 0, FLAG(HBS_TRANSPARENT)},
    {kStyleCheckBox, StyleRead::Enum, 26, 1, 1, FLAG(WS_BORDER)},
    {kStyleCheckBox, StyleRead::Flag, 181, 0, 0, FLAG(BS_FLAT)},

    {kStyleStatic, StyleRead::Enum, 59, 1, 1, FLAG(HSS_GROUP)},
    {kStyleStatic, StyleRead::Enum, 59, 2, 2, FLAG(HSS_FRAME)},
    {kStyleStatic, StyleRead::Enum, 59, 3, 3, FLAG(HSS_PIC)},
    {kStyleStatic, StyleRead::Enum, 59, 4, 4, FLAG(HSS_HLINE)},
    {kStyleStatic, StyleRead::Enum, 59, 5, 5, FLAG(HSS_VLINE)},
    {kStyleStatic, StyleRead::EnumOutside, 59, 1, 5, FLAG(HSS_TEXT)},
    {kStyleStatic, StyleRead::Enum, 58, 2, 2, FLAG(HSS_RIGHT)},
    {kStyleStatic, StyleRead::EnumOutside, 58, 1, 2, FLAG(HSS_LEFT)},
    {kStyleStatic, StyleRead::Enum, 26, 1, 1, FLAG(WS_BORDER)},
    {kStyleStatic, StyleRead::Enum, 26, 2, 2, FLAG(HSS_INDENT)},
    {kStyleStatic, StyleRead::Enum, 26, 3, 3, FLAG(HSS_EXTRUDE)},
    {kStyleStatic, StyleRead::Enum, 26, 4, 4, FLAG(HSS_BUMP)},
    {kStyleStatic, StyleRead::Flag, 57, 0, 0, FLAG(HSS_TRANSPARENT)},
    {kStyleStatic, StyleRead::Flag, 114, 0, 0, FLAG(WS_DISABLED)},

    {kStyleMultiLineEdit, StyleRead::Always, 0, 0, 0, FLAG(ES_MULTILINE)},
    {kStyleMultiLineEdit, StyleRead::Own, 64, 1, 1, FLAG(ES_PASSWORD)},
    {kStyleMultiLineEdit, StyleRead::Flag, 63, 0, 0, FLAG(HES_HILITE)},
    {kStyleMultiLineEdit, StyleRead::Own, 132, 1, 1, FLAG(ES_WANTRETURN)},
    {kStyleMultiLineEdit, StyleRead::FieldOwn, 8, 1, 1, FLAG(ES_READONLY)},
    {kStyleMultiLineEdit, StyleRead::Enum, 26, 1, 1, FLAG(WS_BORDER)},
    {kStyleMultiLineEdit, StyleRead::Own, 58, 1, 1, FLAG(ES_CENTER)},
    {kStyleMultiLineEdit, StyleRead::Own, 58, 2, 2, FLAG(ES_RIGHT)},
    {kStyleMultiLineEdit, StyleRead::OwnOutside, 58, 1, 2, FLAG(ES_LEFT)},
    {kStyleMultiLineEdit, StyleRead::Own, 62, 1, 1, FLAG(ES_LOWERCASE)},
    {kStyleMultiLineEdit, StyleRead::Own, 62, 2, 2, FLAG(ES_UPPERCASE)},
    {kStyleMultiLineEdit, StyleRead::Own, 134, 1, 3, FLAG(ES_AUTOHSCROLL)},
    {kStyleMultiLineEdit, StyleRead::Own, 134, 2, 3, FLAG(ES_AUTOVSCROLL)},
    {kStyleMultiLineEdit, StyleRead::Own, 133, 1, 3, FLAG(WS_HSCROLL)},
    {kStyleMultiLineEdit, StyleRead::Own, 133, 2, 3, FLAG(WS_VSCROLL)},

    {kStyleEdit, StyleRead::Always, 0, 0, 0, FLAG(HES_AUTOHSCROLL)},
    {kStyleEdit, StyleRead::Enum, 58, 1, 1, FLAG(HES_DISPLAYCENTER)},
    {kStyleEdit, StyleRead::Enum, 58, 2, 2, FLAG(HES_DISPLAYRIGHT)},
    {kStyleEdit, StyleRead::EnumOutside, 58, 1, 2, FLAG(HES_DISPLAYLEFT)},
    {kStyleEdit, StyleRead::Enum, 26, 1, 1, FLAG(WS_BORDER)},
    {kStyleEdit, StyleRead::Enum, 26, 2, 2, FLAG(HES_INDENT)},
    {kStyleEdit, StyleRead::Enum, 26, 3, 4, FLAG(HES_EXTRUDE)},
    {kStyleEdit, StyleRead::Enum, 62, 1, 1, FLAG(HES_LOWERCASE)},
    {kStyleEdit, StyleRead::Enum, 62, 2, 2, FLAG(HES_UPPERCASE)},
    {kStyleEdit, StyleRead::Flag, 64, 0, 0, FLAG(HES_PASSWORD)},
    {kStyleEdit, StyleRead::Flag, 63, 0, 0, FLAG(HES_HILITE)},
    {kStyleEdit, StyleRead::Enum, 124, 1, 1, FLAG(HES_PICTURE)},
    {kStyleEdit, StyleRead::Enum, 124, 2, 2, FLAG(HES_AUTOSIZEPIC)},

    {kStyleList, StyleRead::Enum, 26, 1, 1, FLAG(WS_BORDER)},
    {kStyleList, StyleRead::Enum, 26, 2, 2, FLAG(HLS_INDENT)},
    {kStyleList, StyleRead::Enum, 26, 3, 4, FLAG(HLS_EXTRUDE)},
    {kStyleList, StyleRead::Flag, 63, 0, 0, FLAG(HLS_HILITE)},
    {kStyleList, StyleRead::Flag, 295, 0, 0, FLAG(HLS_SORTBYDATA)},
    {kStyleList, StyleRead::Own, 166, 1, 1, FLAG(HLS_NONINTHEIGHT)},
    {kStyleList, StyleRead::Own, 167, 1, 1, FLAG(HLS_MULTICOL)},
    {kStyleList, StyleRead::Own, 169, 1, 1, FLAG(HLS_USETABS)},
    {kStyleList, StyleRead::Own, 168, 1, 1, FLAG(HLS_MULTISEL)},
    {kStyleList, StyleRead::Own, 168, 2, 2, FLAG(HLS_EXTENDEDSEL)},

    {kStyleCombo, StyleRead::Own, 164, 1, 1, FLAG(HCS_DROPDOWN)},
    {kStyleCombo, StyleRead::OwnPresentNot, 164, 1, 1, FLAG(HCS_HASEDIT)},
    {kStyleCombo, StyleRead::Own, 166, 1, 1, FLAG(HCS_NONINTHEIGHT)},
    {kStyleCombo, StyleRead::Own, 62, 1, 1, FLAG(CBS_LOWERCASE)},
    {kStyleCombo, StyleRead::Own, 62, 2, 2, FLAG(CBS_UPPERCASE)},
    {kStyleCombo, StyleRead::Enum, 26, 1, 1, FLAG(WS_BORDER)},
    {kStyleCombo, StyleRead::Enum, 26, 2, 2, FLAG(HCS_INDENT)},
    {kStyleCombo, StyleRead::Enum, 26, 3, 4, FLAG(HCS_EXTRUDE)},
    {kStyleCombo, StyleRead::Flag, 63, 0, 0, FLAG(HCS_HILITE)},
    {kStyleCombo, StyleRead::Flag, 295, 0, 0, FLAG(HCS_SORTBYDATA)},

    {kStyleEvery, StyleRead::Own, 129, 1, 1, FLAG(WS_CLIPSIBLINGS)},
    {kStyleEvery, StyleRead::Own, 296, 1, 1, FLAG(WS_TABSTOP)},
};
#undef FLAG

// The two values are alternatives, not the ends of a range: with the pair 1, 3 the value 2 does
// not match. A row for a single value names it twice.
bool fOneOf(LONG l, const StyleRow& row) { return l == row.lFirst || l == row.lSecond; }
bool fOutside(LONG l, const StyleRow& row) { return l < row.lFirst || l > row.lSecond; }

// The one string the style texts of every view share.
RyString& SharedStyleText()
{
    // Each call to pszGetWindowStyle writes here, whichever view makes it, so a pointer returned
    // earlier must be used or copied before the next call.
    static RyString s_str;
    return s_str;
}
} // namespace

// ---- The style of a generation view

void JnGenPnlElem::BuildStyle(RyString* pText, uint32_t* pValue)
{
    // Text and number come out of one pass over kStyleRows, so a new row changes both. Either
    // output pointer may be null. The text starts as "0L" so that it is a complete expression when
    // no row applies and " | NAME" can follow it directly.
    std::string strText = "0L";
    uint32_t dwValue = 0;
    if (!m_pElem) {
        if (pText) *pText = strText;
        if (pValue) *pValue = 0;
        return;
    }
    // Reads the element itself, with -1 as the fallback, unlike fGetFlag and lGetEnumProp, which
    // go through the view.
    auto own = [this](int iPropId) { return lReadOf(m_pElem, iPropId, -1); };
    // The kind whose rows apply; none for a tab control and the kinds without rows.
    int eKind = -1;
    // Tested before the control type, so such an element takes the grid rows whatever m_eCtrlType
    // holds. A type 3 element without the flag goes on to the switch.
    if (m_eType == 3 && fGetFlag(kPropRegionKind)) {
        eKind = kStyleGrid;
    } else if (m_eType == 2) {
        eKind = kStylePanel;
    } else {
        switch (m_eCtrlType) {
        case CT_BUTTON: eKind = fGetFlag(kPropTabButtonSet) ? -1 : kStyleButton; break;
        case CT_RADIO: eKind = kStyleRadio; break;
        case CT_CHECKBOX: eKind = kStyleCheckBox; break;
        case CT_STATIC: eKind = kStyleStatic; break;
        case CT_EDIT: eKind = own(131) == 1 ? kStyleMultiLineEdit : kStyleEdit; break;
        case CT_LISTBOX: eKind = kStyleList; break;
        case CT_COMBOBOX: eKind = kStyleCombo; break;
        default: break;
        }
    }
    auto applies = [&](const StyleRow& row) -> bool {
        switch (row.eRead) {
        case StyleRead::Always: return true;
        case StyleRead::Flag: return fGetFlag(row.iProp);
        case StyleRead::NotFlag: return !fGetFlag(row.iProp);
        case StyleRead::Enum: return fOneOf(lGetEnumProp(row.iProp), row);
        case StyleRead::EnumOutside: return fOutside(lGetEnumProp(row.iProp), row);
        case StyleRead::Own: return fOneOf(own(row.iProp), row);
        case StyleRead::OwnOutside: return fOutside(own(row.iProp), row);
        // A missing value reads as -1 and so differs from lFirst as well; fHas keeps such a combo
        // from getting HCS_HASEDIT. With p164 = 0 the row applies, with 1 or without p164 it does
        // not.
        case StyleRead::OwnPresentNot: return own(row.iProp) != row.lFirst && fHas(m_pElem, row.iProp);
        // A radio button's border row looks at its parent, so setting p26 on the button itself has
        // no effect on this style.
        case StyleRead::ParentOwn: return lReadOf(pGetParent(), row.iProp, -1) == row.lFirst;
        case StyleRead::FieldOwn: return lReadOf(pGetParentOfType(23), row.iProp, -1) == row.lFirst;
        case StyleRead::NoBackground: return dwGetColor(row.iProp) == -1;
        // p291 decides when it is present: p291 = 0 with p8 = 1 gives no HGS_WHOLEROWS, while p8 =
        // 1 without p291 does.
        case StyleRead::WholeRows: return own(row.iProp) == 1 || (!fHas(m_pElem, row.iProp) && own(8) == 1);
        case StyleRead::ThreeState: return true;
        }
        return false;
    };
    for (const StyleRow& row : kStyleRows) {
        if (row.eKind != eKind && row.eKind != kStyleEvery) continue;
        if (!applies(row)) continue;
        // This must come before the general append: the row's pszText is null, and adding a null
        // pointer to a std::string is undefined behaviour.
        if (row.eRead == StyleRead::ThreeState) {
            // The text takes three states from the element's own value or, failing that, from
            // the value its children leave; the number from the element's own alone.
            LONG lThree = own(row.iProp);
            // Children are read with -2 as the fallback so that one without the value leaves
            // lThree alone. The last child that has it wins: own value missing and children
            // holding 0 and then 1 give 1, so the text says HBS_3STATE while the number holds
            // HBS_CHECKBOX.
            if (lThree != 1)
                for (JnPnlElem* pChild : m_pElem->rkGetChildren()) {
                    const LONG l = lReadOf(pChild, row.iProp, -2);
                    if (l != -2) lThree = l;
                }
            strText += lThree == 1 ? " | HBS_3STATE" : " | HBS_CHECKBOX";
            dwValue |= own(row.iProp) == 1 ? HBS_3STATE : HBS_CHECKBOX;
            continue;
        }
        strText += row.pszText;
        dwValue |= row.dwValue;
    }
    if (pText) *pText = strText;
    if (pValue) *pValue = dwValue;
}

const char* JnGenPnlElem::pszGetWindowStyle()
{
    BuildStyle(&SharedStyleText(), nullptr);
    return SharedStyleText().c_str();
}

uint32_t JnGenPnlElem::dwGetWindowStyle()
{
    uint32_t dw = 0;
    BuildStyle(nullptr, &dw);
    return dw;
}

const char* JnGenPnlElem::pszGetPanelStyle(RyString& str, int fMenu, int fToolbar, int fStatusBar)
{
    // Menu, toolbar and status bar are told by the caller; the other flags are read from the view
    // and its element. With fMenu set and nothing else the result is "0L | RYPS_MENU".
    std::string s = "0L";
    auto add = [&s](const char* pszFlag) {
        s += " | ";
        s += pszFlag;
    };
    if (fMenu) add("RYPS_MENU");
    if (fToolbar) add("RYPS_TOOLBAR");
    if (fStatusBar) add("RYPS_STATUSBAR");
    if (fGetFlag(kPropTopJustify)) add("RYCS_TOPJUST");
    if (fGetFlag(kPropLeftJustify)) add("RYCS_LEFTJUST");
    if (fGetFlag(kPropBottomJustify)) add("RYCS_BOTTOMJUST");
    if (fGetFlag(kPropRightJustify)) add("RYCS_RIGHTJUST");
    if (lGetEnumProp(kPropMultiEditBorder) == 2) add("RYCS_3DCLASS");
    if (fGetFlag(kPropDragSource)) add("RYCS_DRAGSOURCE");
    if (fGetFlag(kPropDropTarget)) add("RYCS_DROPTARGET");
    // The flag needs an explicit 0 in kPropSingleChild; a missing one does not count. It applies
    // to type 3 elements whose own region kind is 2, the ones ClassOf gives kind 10.
    if (m_eType == 3 && lReadOf(m_pElem, kPropRegionKind, -1) == 2 && fHas(m_pElem, kPropSingleChild) &&
        lReadOf(m_pElem, kPropSingleChild, -1) == 0)
        add("RYCS_SINGLE_CHILD");
    str = s;
    return str.c_str();
}

// ---- The designer's classes and styles

namespace {
// Reads from the element alone, with no view in between. A null element and a missing value both
// give lDefault, so callers can pass the result of pkGetParent or pkGetParentOfType unchecked.
LONG Own(JnPnlElem* p, int iPropId, LONG lDefault = -1)
{
    if (!p) return lDefault;
    std::unique_ptr<JnStoreValue> v = p->ReadValue(iPropId);
    return v ? v->lGetValue() : lDefault;
}
// Tells a missing value from a stored -1, which Own cannot do with its usual default.
bool OwnHas(JnPnlElem* p, int iPropId) { return p && p->ReadValue(iPropId) != nullptr; }

struct WindowClass {
    const char* pszFull;
    const char* pszShort;
    // Selects the branch in dwGetWindowStyle. Kinds 9 and 10 have no branch there and get just the
    // two common flags, kind 6 is handed to a generation view, and 0 goes with the empty class
    // name.
    int iKind;
};

WindowClass EditClass(JnPnlElem* p)
{
    // Multi-line wins over spin when both are set. All three results share kind 1, so
    // dwGetWindowStyle has to tell multi-line edits apart again.
    if (Own(p, kPropMultiLine) == 1) return {"Edit", "Edit", 1};
    if (Own(p, kPropSpin) == 1) return {"V60032Spin", "HSpin", 1};
    return {"V60032Edit", "HEdit", 1};
}

WindowClass ClassOf(JnPnlElem* p)
{
    const WindowClass kStatic{"V60032Stat", "HStat", 3};
    const WindowClass kNone{"", "", 0};
    switch (p->eGetType()) {
    case 3:
        if (Own(p, kPropRegionKind) == 1) return {"V60032Grid", "HGrid", 6};
        if (Own(p, kPropRegionKind) == 2) return {"V60032Stat", "HStat", 10};
        return OwnHas(p, kPropDataKind) ? kStatic : kNone;
    case 5:
        if (Own(p, kPropTabButtonSet) == 1) return {"V60032Tabs", "HTabs", 2};
        return {"V60032Butt", "HButt", 2};
    case 36: return {"V60032Butt", "HButt", 2};
    case 20:
    case 39:
    case 40:
    case 41:
    case 101: return kStatic;
    case 19: return EditClass(p);
    case 37:
        // One element type stands for several controls. A missing list style reads as -1 and, like
        // 2, gives no class; style 4 is an edit and goes through the same multi-line and spin
        // choice as type 19.
        switch (Own(p, kPropListStyle)) {
        case 0: return {"V60032List", "HList", 4};
        case 1: return {"V60032Comb", "HComb", 5};
        case 3: return {"V60032Butt", "HButt", 8};
        case 4: return EditClass(p);
        default: return kNone;
        }
    // Both bits must be set: a context with just 0x10 or just 0x4 of them masks to a value other
    // than 0x14 and gives no class.
    case 38: return (p->lGetContext() & 0x14) == 0x14 ? WindowClass{"V60032Butt", "HButt", 7} : kNone;
    case 47:
        // Absent and unknown are kept apart: without a check kind the element may still be a
        // static, but a check kind outside 0 to 2 gives no class.
        if (!OwnHas(p, kPropCheckKind)) return OwnHas(p, kPropDataKind) ? kStatic : kNone;
        switch (Own(p, kPropCheckKind)) {
        case 0: return {"V60032Edit", "HEdit", 1};
        case 1: return {"V60032Comb", "HComb", 5};
        case 2: return {"V60032Butt", "HButt", 8};
        default: return kNone;
        }
    case 110: return {"RyAXControl", "RyAXControl", 9};
    case 23: return OwnHas(p, kPropDataKind) ? kStatic : kNone;
    default: return kNone;
    }
}

uint32_t BorderValue(LONG l, bool fBump)
{
    // 0x800010 is WS_BORDER (0x800000) together with 0x10. Value 4 differs by control: a static
    // passes fBump and gets 0x20, a list or combo gets the same bits as for 3.
    switch (l) {
    case 1: return WS_BORDER;
    case 2: return 0x10;
    case 3: return 0x800010;
    case 4: return fBump ? 0x20 : 0x800010;
    default: return 0;
    }
}
} // namespace

const char* pszGetWindowClass(JnPnlElem* pElem, int fFullName, int* piKind)
{
    // Cleared before the assertion so that the caller reads kind 0 even when pElem is null.
    if (piKind) *piKind = 0;
    RY_ASSERT_AT(pElem, 1089, return "");
    const WindowClass c = ClassOf(pElem);
    if (piKind) *piKind = c.iKind;
    return fFullName ? c.pszFull : c.pszShort;
}

uint32_t dwGetWindowStyle(JnPnlElem* pElem)
{
    RY_ASSERT_AT(pElem, 1259, return 0);
    const PElemType eType = pElem->eGetType();
    int iKind = 0;
    const char* pszClass = pszGetWindowClass(pElem, 0, &iKind);
    // A panel (type 2) has no class in ClassOf but does have a style, so it must get past this
    // test.
    if (eType != 2 && !*pszClass) return 0;
    uint32_t dw = 0;
    auto own = [pElem](int iPropId) { return Own(pElem, iPropId); };
    // Panels and grids take their number from the style table through a generation view, so a
    // changed row for them shows up here by itself. The other kinds are worked out below from own
    // values, and changes to their rows do not reach these branches.
    if (eType == 2 || iKind == 6) {
        RyGenCppPnlElem view(0, pElem);
        dw = view.dwGetWindowStyle();
    } else {
        switch (iKind) {
        case 1:
            if (own(131) == 1) {
                dw |= own(64) == 1 ? 0x24 : 0x4;
                if (Own(pElem->pkGetParentOfType(23), kPropUsage) == 1) dw |= 0x800;
                if (own(132) == 1) dw |= 0x1000;
                if (own(137) == 1) dw |= 0x800000;
                if (own(58) == 1) dw |= 0x1;
                if (own(58) == 2) dw |= 0x2;
                if (own(62) == 1) dw |= 0x10;
                if (own(62) == 2) dw |= 0x8;
                dw |= own(134) == 1 ? 0x80 : own(134) == 2 ? 0x40 : own(134) == 3 ? 0xC0 : 0;
                dw |= own(133) == 1 ? 0x100000 : own(133) == 2 ? 0x200000 : own(133) == 3 ? 0x300000 : 0;
            } else {
                dw |= HES_AUTOHSCROLL;
                if (own(58) == 1) dw |= HES_DISPLAYCENTER;
                if (own(58) == 2) dw |= HES_DISPLAYRIGHT;
                dw |= own(26) == 1                     ? WS_BORDER
                      : own(26) == 2                   ? HES_INDENT
                      : (own(26) == 3 || own(26) == 4) ? HES_EXTRUDE
                                                       : 0;
                if (own(62) == 1) dw |= HES_LOWERCASE;
                if (own(62) == 2) dw |= HES_UPPERCASE;
                if (own(64) == 1) dw |= HES_PASSWORD;
                if (own(63) == 1) dw |= HES_HILITE;
                if (own(124) == 1) dw |= HES_PICTURE;
                if (own(124) == 2) dw |= HES_AUTOSIZEPIC;
            }
            break;
        case 2:
            if (own(128) == 1) break;
            if (own(53) == 1) dw |= 0x1;
            if (own(54) == 1) dw |= 0x80;
            if (own(118) == 1) dw |= 0x1000;
            dw |= own(57) == 1 ? 0x8010 : 0x8000;
            break;
        case 3: {
            const LONG lKind = eType == 101 ? 0 : own(59);
            // Kinds 1 to 5 serve directly as the low bits of the style. Type 101 counts as 0, and
            // 0 or a missing value (-1) adds nothing; without the range check -1 would set all 32
            // bits.
            if (lKind >= 1 && lKind <= 5) dw |= static_cast<uint32_t>(lKind);
            if (own(58) != 1) dw |= own(58) == 2 ? 0x80 : 0x40;
            dw |= BorderValue(eType == 101 ? 1 : own(26), true);
            if (own(57) == 1) dw |= 0x200;
            break;
        }
        case 4:
            dw |= BorderValue(own(26), false);
            if (own(63) == 1) dw |= 0x20;
            if (own(295) == 1) dw |= 0x2;
            if (own(166) == 1) dw |= 0x100;
            if (own(167) == 1) dw |= 0x200;
            if (own(169) == 1) dw |= 0x80;
            break;
        case 5:
            dw |= 0x1;
            dw |= BorderValue(own(26), false);
            if (own(63) == 1) dw |= 0x20;
            if (own(295) == 1) dw |= 0x2;
            break;
        case 7:
            // 0x1C33 is 0x1C23 with 0x10 added, so a missing background colour sets just that one
            // bit more. The next line takes the tab stop from the parent, as the radio rows of the
            // table do.
            dw |= Own(pElem, kPropBackgroundColour) != -1 ? 0x1C23 : 0x1C33;
            if (Own(pElem->pkGetParent(), kPropTabStop) == 1) dw |= 0x10000;
            break;
        case 8:
            dw |= own(280) == 1 ? 0x1C24 : 0x1C22;
            if (Own(pElem, kPropBackgroundColour) == -1) dw |= 0x10;
            break;
        default: break;
        }
    }
    // These repeat the kStyleEvery rows for the kinds computed here. For panels and grids the view
    // has applied those rows already, and ORing the same bits again changes nothing.
    if (own(129) == 1) dw |= WS_CLIPSIBLINGS;
    if (own(296) == 1) dw |= WS_TABSTOP;
    return dw;
}

char* pszGetWindowText(char* pszBuffer, JnPnlElem* pElem)
{
    // pszBuffer must hold 256 bytes: up to 255 characters are copied and a terminator follows. A
    // null buffer is handed back as it is, and a null element leaves an empty string.
    if (!pszBuffer) return pszBuffer;
    pszBuffer[0] = '\0';
    if (!pElem) return pszBuffer;
    RyGenCppPnlElem view(0, pElem);
    RyString str;
    const char* psz = view.pszGetWindowText(str, 0);
    // The view returns null for a button whose picture is missing. Constructing a std::string from
    // null is undefined behaviour, so the result becomes an empty text here.
    const std::string s = psz ? psz : "";
    const size_t n = std::min<size_t>(s.size(), 255);
    std::memcpy(pszBuffer, s.data(), n);
    pszBuffer[n] = '\0';
    return pszBuffer;
}
