// Window classes and styles of panel elements: the style text and number of a generation
// view, the panel and region style text, and the designer's window classes and styles.
#include "panel/data/jnpnlelemgen.h"
#include "panel/data/rystyleflags.h"

#include "platform/ryutil/ryassert.h"

#include <cstring>
#include <string>

namespace {
const char* const kSource = "Src\\DATA\\Pnelemgen";

// A style as text and number: each flag appends " | " and its name and ORs its value.
struct StyleBuilder {
    std::string strText = "0L";
    uint32_t dwValue = 0;
    void Add(const char* pszName, uint32_t dw)
    {
        strText += " | ";
        strText += pszName;
        dwValue |= dw;
    }
    void AddText(const char* pszText, uint32_t dw)
    {
        strText += pszText;
        dwValue |= dw;
    }
};
#define ADD_FLAG(b, flag) (b).Add(#flag, flag)

// The one string the style texts of every view share.
RyString& SharedStyleText()
{
    static RyString s_str;
    return s_str;
}
} // namespace

// ---- The style of a generation view

void JnGenPnlElem::BuildStyle(RyString* pText, uint32_t* pValue)
{
    StyleBuilder b;
    if (!m_pElem) {
        if (pText) *pText = b.strText;
        if (pValue) *pValue = 0;
        return;
    }
    auto own = [this](int iPropId) { return lReadOf(m_pElem, iPropId, -1); };
    auto ownHas = [this](int iPropId) { return fHas(m_pElem, iPropId); };
    const bool fGrid = m_eType == 3 && fGetFlag(45);
    if (fGrid) {
        if (own(291) == 1 || (!ownHas(291) && own(8) == 1)) ADD_FLAG(b, HGS_WHOLEROWS);
        if (own(282) == 1) ADD_FLAG(b, HGS_ROWBUTTONS);
        if (own(281) == 1) ADD_FLAG(b, HGS_LEAVEONTAB);
        if (own(322) == 1) ADD_FLAG(b, HGS_SINGLESELECT);
        if (own(283) == 1) ADD_FLAG(b, HGS_COLBUTTONS);
        if (own(285) == 1) ADD_FLAG(b, HGS_NOLINES);
        if (own(286) == 1) ADD_FLAG(b, HGS_RESIZEROWS);
        if (own(287) == 1) ADD_FLAG(b, HGS_RESIZECOLS);
        if (own(288) == 1) ADD_FLAG(b, HGS_DRAGCOLS);
        b.AddText(" | HGS_INPLACE | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL |\tWS_HSCROLL | HGS_NOHIDESEL",
                  HGS_INPLACE | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | HGS_NOHIDESEL);
        if (own(8) == 1) ADD_FLAG(b, HGS_BROWSE);
    } else if (m_eType == 2) {
        b.AddText(" | WS_CAPTION|WS_BORDER", WS_CAPTION | WS_BORDER);
        if (fGetFlag(50)) ADD_FLAG(b, WS_MAXIMIZEBOX);
        if (fGetFlag(49)) ADD_FLAG(b, WS_MINIMIZEBOX);
        if (fGetFlag(48)) ADD_FLAG(b, WS_SYSMENU);
        if (fGetFlag(51)) ADD_FLAG(b, WS_THICKFRAME);
        if (fGetFlag(52)) ADD_FLAG(b, WS_EX_DLGMODALFRAME);
    } else {
        const bool fNoBackground = dwGetColor(14) == -1;
        switch (m_eCtrlType) {
        case CT_BUTTON:
            if (fGetFlag(128)) break;
            if (fGetFlag(53))
                ADD_FLAG(b, HBS_DEFPUSHBUTTON);
            else
                ADD_FLAG(b, HBS_PUSHBUTTON);
            if (fGetFlag(54)) ADD_FLAG(b, HBS_NOFOCUS);
            if (fGetFlag(118)) ADD_FLAG(b, HBS_NOBUTTON);
            if (fGetFlag(57)) ADD_FLAG(b, HBS_TRANSPARENT);
            if (lGetEnumProp(26) == 1) ADD_FLAG(b, WS_BORDER);
            if (fGetFlag(181)) ADD_FLAG(b, BS_FLAT);
            break;
        case CT_RADIO:
            ADD_FLAG(b, HBS_RADIOBUTTON);
            ADD_FLAG(b, HBS_DOWNPICS);
            ADD_FLAG(b, HBS_AUTOADVANCE);
            if (fGetFlag(182)) ADD_FLAG(b, BS_PUSHLIKE);
            if (fGetFlag(183)) ADD_FLAG(b, BS_LEFTTEXT);
            if (fNoBackground) ADD_FLAG(b, HBS_TRANSPARENT);
            if (lReadOf(pGetParent(), 296, -1) == 1) ADD_FLAG(b, WS_TABSTOP);
            if (lReadOf(pGetParent(), 26, -1) == 1) ADD_FLAG(b, WS_BORDER);
            if (fGetFlag(181)) ADD_FLAG(b, BS_FLAT);
            break;
        case CT_CHECKBOX: {
            // The text takes three states from the element's own value or, failing that,
            // from the value its children leave; the number from the element's own alone.
            LONG lThree = own(280);
            if (lThree != 1)
                for (JnPnlElem* pChild : m_pElem->rkGetChildren()) {
                    const LONG l = lReadOf(pChild, 280, -2);
                    if (l != -2) lThree = l;
                }
            b.strText += lThree == 1 ? " | HBS_3STATE" : " | HBS_CHECKBOX";
            b.dwValue |= own(280) == 1 ? HBS_3STATE : HBS_CHECKBOX;
            b.AddText(" | HBS_DOWNPICS | HBS_AUTOADVANCE", HBS_DOWNPICS | HBS_AUTOADVANCE);
            if (fGetFlag(182)) ADD_FLAG(b, BS_PUSHLIKE);
            if (fGetFlag(183)) ADD_FLAG(b, BS_LEFTTEXT);
            if (fNoBackground) ADD_FLAG(b, HBS_TRANSPARENT);
            if (lGetEnumProp(26) == 1) ADD_FLAG(b, WS_BORDER);
            if (fGetFlag(181)) ADD_FLAG(b, BS_FLAT);
            break;
        }
        case CT_STATIC:
            switch (lGetEnumProp(59)) {
            case 1: ADD_FLAG(b, HSS_GROUP); break;
            case 2: ADD_FLAG(b, HSS_FRAME); break;
            case 3: ADD_FLAG(b, HSS_PIC); break;
            case 4: ADD_FLAG(b, HSS_HLINE); break;
            case 5: ADD_FLAG(b, HSS_VLINE); break;
            default: ADD_FLAG(b, HSS_TEXT); break;
            }
            switch (lGetEnumProp(58)) {
            case 1: break;
            case 2: ADD_FLAG(b, HSS_RIGHT); break;
            default: ADD_FLAG(b, HSS_LEFT); break;
            }
            switch (lGetEnumProp(26)) {
            case 1: ADD_FLAG(b, WS_BORDER); break;
            case 2: ADD_FLAG(b, HSS_INDENT); break;
            case 3: ADD_FLAG(b, HSS_EXTRUDE); break;
            case 4: ADD_FLAG(b, HSS_BUMP); break;
            default: break;
            }
            if (fGetFlag(57)) ADD_FLAG(b, HSS_TRANSPARENT);
            if (fGetFlag(114)) ADD_FLAG(b, WS_DISABLED);
            break;
        case CT_EDIT:
            if (own(131) == 1) {
                ADD_FLAG(b, ES_MULTILINE);
                if (own(64) == 1) ADD_FLAG(b, ES_PASSWORD);
                if (fGetFlag(63)) ADD_FLAG(b, HES_HILITE);
                if (own(132) == 1) ADD_FLAG(b, ES_WANTRETURN);
                if (lReadOf(pGetParentOfType(23), 8, -1) == 1) ADD_FLAG(b, ES_READONLY);
                if (lGetEnumProp(26) == 1) ADD_FLAG(b, WS_BORDER);
                switch (own(58)) {
                case 1: ADD_FLAG(b, ES_CENTER); break;
                case 2: ADD_FLAG(b, ES_RIGHT); break;
                default: ADD_FLAG(b, ES_LEFT); break;
                }
                if (own(62) == 1) ADD_FLAG(b, ES_LOWERCASE);
                if (own(62) == 2) ADD_FLAG(b, ES_UPPERCASE);
                switch (own(134)) {
                case 1: ADD_FLAG(b, ES_AUTOHSCROLL); break;
                case 2: ADD_FLAG(b, ES_AUTOVSCROLL); break;
                case 3:
                    ADD_FLAG(b, ES_AUTOHSCROLL);
                    ADD_FLAG(b, ES_AUTOVSCROLL);
                    break;
                default: break;
                }
                switch (own(133)) {
                case 1: ADD_FLAG(b, WS_HSCROLL); break;
                case 2: ADD_FLAG(b, WS_VSCROLL); break;
                case 3:
                    ADD_FLAG(b, WS_HSCROLL);
                    ADD_FLAG(b, WS_VSCROLL);
                    break;
                default: break;
                }
            } else {
                ADD_FLAG(b, HES_AUTOHSCROLL);
                switch (lGetEnumProp(58)) {
                case 1: ADD_FLAG(b, HES_DISPLAYCENTER); break;
                case 2: ADD_FLAG(b, HES_DISPLAYRIGHT); break;
                default: ADD_FLAG(b, HES_DISPLAYLEFT); break;
                }
                switch (lGetEnumProp(26)) {
                case 1: ADD_FLAG(b, WS_BORDER); break;
                case 2: ADD_FLAG(b, HES_INDENT); break;
                case 3:
                case 4: ADD_FLAG(b, HES_EXTRUDE); break;
                default: break;
                }
                if (lGetEnumProp(62) == 1) ADD_FLAG(b, HES_LOWERCASE);
                if (lGetEnumProp(62) == 2) ADD_FLAG(b, HES_UPPERCASE);
                if (fGetFlag(64)) ADD_FLAG(b, HES_PASSWORD);
                if (fGetFlag(63)) ADD_FLAG(b, HES_HILITE);
                if (lGetEnumProp(124) == 1) ADD_FLAG(b, HES_PICTURE);
                if (lGetEnumProp(124) == 2) ADD_FLAG(b, HES_AUTOSIZEPIC);
            }
            break;
        case CT_LISTBOX:
            switch (lGetEnumProp(26)) {
            case 1: ADD_FLAG(b, WS_BORDER); break;
            case 2: ADD_FLAG(b, HLS_INDENT); break;
            case 3:
            case 4: ADD_FLAG(b, HLS_EXTRUDE); break;
            default: break;
            }
            if (fGetFlag(63)) ADD_FLAG(b, HLS_HILITE);
            if (fGetFlag(295)) ADD_FLAG(b, HLS_SORTBYDATA);
            if (own(166) == 1) ADD_FLAG(b, HLS_NONINTHEIGHT);
            if (own(167) == 1) ADD_FLAG(b, HLS_MULTICOL);
            if (own(169) == 1) ADD_FLAG(b, HLS_USETABS);
            if (own(168) == 1) ADD_FLAG(b, HLS_MULTISEL);
            if (own(168) == 2) ADD_FLAG(b, HLS_EXTENDEDSEL);
            break;
        case CT_COMBOBOX:
            if (own(164) == 1)
                ADD_FLAG(b, HCS_DROPDOWN);
            else if (ownHas(164))
                ADD_FLAG(b, HCS_HASEDIT);
            if (own(166) == 1) ADD_FLAG(b, HCS_NONINTHEIGHT);
            if (own(62) == 1) ADD_FLAG(b, CBS_LOWERCASE);
            if (own(62) == 2) ADD_FLAG(b, CBS_UPPERCASE);
            switch (lGetEnumProp(26)) {
            case 1: ADD_FLAG(b, WS_BORDER); break;
            case 2: ADD_FLAG(b, HCS_INDENT); break;
            case 3:
            case 4: ADD_FLAG(b, HCS_EXTRUDE); break;
            default: break;
            }
            if (fGetFlag(63)) ADD_FLAG(b, HCS_HILITE);
            if (fGetFlag(295)) ADD_FLAG(b, HCS_SORTBYDATA);
            break;
        default: break;
        }
    }
    if (own(129) == 1) ADD_FLAG(b, WS_CLIPSIBLINGS);
    if (own(296) == 1) ADD_FLAG(b, WS_TABSTOP);
    if (pText) *pText = b.strText;
    if (pValue) *pValue = b.dwValue;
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
    std::string s = "0L";
    auto add = [&s](const char* pszFlag) {
        s += " | ";
        s += pszFlag;
    };
    if (fMenu) add("RYPS_MENU");
    if (fToolbar) add("RYPS_TOOLBAR");
    if (fStatusBar) add("RYPS_STATUSBAR");
    if (fGetFlag(110)) add("RYCS_TOPJUST");
    if (fGetFlag(111)) add("RYCS_LEFTJUST");
    if (fGetFlag(113)) add("RYCS_BOTTOMJUST");
    if (fGetFlag(112)) add("RYCS_RIGHTJUST");
    if (lGetEnumProp(137) == 2) add("RYCS_3DCLASS");
    if (fGetFlag(126)) add("RYCS_DRAGSOURCE");
    if (fGetFlag(127)) add("RYCS_DROPTARGET");
    if (m_eType == 3 && lReadOf(m_pElem, 45, -1) == 2 && fHas(m_pElem, 160) && lReadOf(m_pElem, 160, -1) == 0)
        add("RYCS_SINGLE_CHILD");
    str = s;
    return str.c_str();
}

// ---- The designer's classes and styles

namespace {
LONG Own(JnPnlElem* p, int iPropId, LONG lDefault = -1)
{
    if (!p) return lDefault;
    std::unique_ptr<JnStoreValue> v = p->ReadValue(iPropId);
    return v ? v->lGetValue() : lDefault;
}
bool OwnHas(JnPnlElem* p, int iPropId) { return p && p->ReadValue(iPropId) != nullptr; }

struct WindowClass {
    const char* pszFull;
    const char* pszShort;
    int iKind;
};

WindowClass EditClass(JnPnlElem* p)
{
    if (Own(p, 131) == 1) return {"Edit", "Edit", 1};
    if (Own(p, 130) == 1) return {"V60032Spin", "HSpin", 1};
    return {"V60032Edit", "HEdit", 1};
}

WindowClass ClassOf(JnPnlElem* p)
{
    const WindowClass kStatic{"V60032Stat", "HStat", 3};
    const WindowClass kNone{"", "", 0};
    switch (p->eGetType()) {
    case 3:
        if (Own(p, 45) == 1) return {"V60032Grid", "HGrid", 6};
        if (Own(p, 45) == 2) return {"V60032Stat", "HStat", 10};
        return OwnHas(p, 59) ? kStatic : kNone;
    case 5:
        if (Own(p, 128) == 1) return {"V60032Tabs", "HTabs", 2};
        return {"V60032Butt", "HButt", 2};
    case 36: return {"V60032Butt", "HButt", 2};
    case 20:
    case 39:
    case 40:
    case 41:
    case 101: return kStatic;
    case 19: return EditClass(p);
    case 37:
        switch (Own(p, 61)) {
        case 0: return {"V60032List", "HList", 4};
        case 1: return {"V60032Comb", "HComb", 5};
        case 3: return {"V60032Butt", "HButt", 8};
        case 4: return EditClass(p);
        default: return kNone;
        }
    case 38: return (p->lGetContext() & 0x14) == 0x14 ? WindowClass{"V60032Butt", "HButt", 7} : kNone;
    case 47:
        if (!OwnHas(p, 99)) return OwnHas(p, 59) ? kStatic : kNone;
        switch (Own(p, 99)) {
        case 0: return {"V60032Edit", "HEdit", 1};
        case 1: return {"V60032Comb", "HComb", 5};
        case 2: return {"V60032Butt", "HButt", 8};
        default: return kNone;
        }
    case 110: return {"RyAXControl", "RyAXControl", 9};
    case 23: return OwnHas(p, 59) ? kStatic : kNone;
    default: return kNone;
    }
}

uint32_t BorderValue(LONG l, bool fBump)
{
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
    if (eType != 2 && !*pszClass) return 0;
    uint32_t dw = 0;
    auto own = [pElem](int iPropId) { return Own(pElem, iPropId); };
    if (eType == 2 || iKind == 6) {
        RyGenCppPnlElem view(0, pElem);
        dw = view.dwGetWindowStyle();
    } else {
        switch (iKind) {
        case 1:
            if (own(131) == 1) {
                dw |= own(64) == 1 ? 0x24 : 0x4;
                if (Own(pElem->pkGetParentOfType(23), 8) == 1) dw |= 0x800;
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
            dw |= Own(pElem, 14) != -1 ? 0x1C23 : 0x1C33;
            if (Own(pElem->pkGetParent(), 296) == 1) dw |= 0x10000;
            break;
        case 8:
            dw |= own(280) == 1 ? 0x1C24 : 0x1C22;
            if (Own(pElem, 14) == -1) dw |= 0x10;
            break;
        default: break;
        }
    }
    if (own(129) == 1) dw |= WS_CLIPSIBLINGS;
    if (own(296) == 1) dw |= WS_TABSTOP;
    return dw;
}

char* pszGetWindowText(char* pszBuffer, JnPnlElem* pElem)
{
    if (!pszBuffer) return pszBuffer;
    pszBuffer[0] = '\0';
    if (!pElem) return pszBuffer;
    RyGenCppPnlElem view(0, pElem);
    RyString str;
    const char* psz = view.pszGetWindowText(str, 0);
    const std::string s = psz ? psz : "";
    const size_t n = std::min<size_t>(s.size(), 255);
    std::memcpy(pszBuffer, s.data(), n);
    pszBuffer[n] = '\0';
    return pszBuffer;
}
