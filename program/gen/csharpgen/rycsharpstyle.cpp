// The XAML styles of a C# panel: one style per element and control state, keyed
// "<member>_<state>" (a grid column's display style "<member>_DSP_<state>" before it), with
// the position and anchoring on the panel's extent, font, texts, colours, pictures, enabled
// and read-only state, tab order, edit masks and grid options; the setters of menus, tool tips
// and tool bar buttons; the edit mask of an edit control.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpelemprop.h"
#include "program/gen/csharpgen/rycsharpinstate.h"

#include "program/gen/csharpgen/rygencsharpobj.h"
#include "program/gen/csharpgen/rygencsharppnlelem.h"

#include "program/gen/base/jngenpnl.h"

#include "panel/data/jnpanel.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "platform/rysysutil/rygdiutils.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/ryassert.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjfullname.h"
#include "resources/ids/csharpxaml.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpstyl";

constexpr PElemType kTypeRoot = 2;
constexpr PElemType kTypeField = 23;
constexpr PElemType kTypeMenu = 24;
constexpr PElemType kTypeMenuItem = 25;
constexpr PElemType kTypeStatusBar = 32;
constexpr PElemType kTypeToolbar = 33;
constexpr PElemType kTypeToolbarButton = 34;
constexpr PElemType kTypeFieldValue = 38;
constexpr PElemType kTypeMenuSpace = 43;
constexpr PElemType kTypeGridField = 47;
constexpr PElemType kTypeColumnHeading = 48;
constexpr PElemType kTypeHosted = 110;
constexpr int32_t kKeyResources = 0x7000000;

const char* pszWeight(LONG lWeight)
{
    switch (lWeight) {
    case 100: return "Thin";
    case 200: return "ExtraLight";
    case 300: return "Light";
    case 400: return "Normal";
    case 500: return "Medium";
    case 600: return "SemiBold";
    case 700: return "Bold";
    case 800: return "ExtraBold";
    case 900: return "Heavy";
    default: return "";
    }
}

const char* pszImeMode(LONG l)
{
    static const char* const kModes[] = {
        "ON", "OFF", "DISABLED", "FULL_ROMAN", "FULL_KATAKANA", "FULL_HIRAGANA", "HALF_ROMAN", "HALF_KATAKANA"};
    return l >= 1 && l <= 8 ? kModes[l - 1] : "NONE";
}

std::string Blanked(std::string str)
{
    std::replace(str.begin(), str.end(), ' ', '_');
    return str;
}

// The name key of a colour's system index: its leading digits ("5 (Window)" gives "5").
LONG ColourKey(const std::string& str)
{
    size_t n = 0;
    while (n < 2 && n < str.size() && std::isdigit(static_cast<unsigned char>(str[n]))) ++n;
    return surJnGetNameHashKey(str.substr(0, n).c_str());
}

} // namespace

// ---- The setter list.

void RyCSharpGenerator::AddSetter(std::vector<RyString>& setters, const char* pszProperty, const std::string& strValue)
{
    RyString str;
    str.Format("<Setter Property=\"%s\" Value=\"%s\" />\n", pszProperty, strValue.c_str());
    setters.push_back(str);
}

void RyCSharpGenerator::AddSetter(std::vector<RyString>& setters, const char* pszProperty, long lValue)
{
    AddSetter(setters, pszProperty, std::to_string(lValue));
}

// The image entry of the picture the property names, registered under the id (the file's
// title for 0); the setter "RyImageSource" when it registered.
void RyCSharpGenerator::AddImageSetter(std::vector<RyString>& setters, JnGenPnlElem* pView, int iPropId, int iId)
{
    RyString strFile;
    pView->pszGetFileName(strFile, iPropId);
    if (!pkAddResFile(strFile.c_str(), iId)) return;
    AddSetter(setters, "RyImageSource", strXamlEscape(RyString(FileTitle(ViewPropText(pView, iPropId))), 0).str());
}

// ---- The control state records of a view.

const std::vector<const JnGenPnl::ControlState*>& RyCSharpGenerator::rkStatesOf(JnGenPnlElem* pView)
{
    static const std::vector<const JnGenPnl::ControlState*> kNone;
    if (!m_pGenPnl || !pView) return kNone;
    if (!m_fStatesIndexed) {
        m_statesByView.clear();
        JnHashWalk<JnGenPnl::ControlState> walk(m_pGenPnl->rkGetControlStates());
        for (JnGenPnl::ControlState* p = walk.GetFirst(); p; p = walk.GetNext()) m_statesByView[p->pView].push_back(p);
        // Ids are given in the order the records were made: the view's list order.
        for (auto& entry : m_statesByView)
            std::sort(entry.second.begin(), entry.second.end(),
                      [](const JnGenPnl::ControlState* a, const JnGenPnl::ControlState* b) { return a->iId < b->iId; });
        m_fStatesIndexed = 1;
    }
    auto it = m_statesByView.find(pView);
    if (it == m_statesByView.end()) {
        // Every shown control begins in its first state, whose record its init line makes.
        const int iId = m_pGenPnl->iGetControlStateId(pView, 1);
        JnHashWalk<JnGenPnl::ControlState> walk(m_pGenPnl->rkGetControlStates());
        std::vector<const JnGenPnl::ControlState*>& list = m_statesByView[pView];
        for (JnGenPnl::ControlState* p = walk.GetFirst(); p && list.empty(); p = walk.GetNext())
            if (p->iId == iId) list.push_back(p);
        return list;
    }
    return it->second;
}

// ---- The walks.

int RyCSharpGenerator::GenElementStyles(const std::vector<JnPnlElem*>& elems)
{
    JnPnlElem* pMenuBar = m_pGenPnl ? m_pGenPnl->pkGetMenuElem() : nullptr;
    JnPnlElem* pToolBar = m_pGenPnl ? m_pGenPnl->pkGetToolbarElem() : nullptr;
    for (JnPnlElem* pElem : elems) {
        if (!pElem) continue;
        const PElemType eType = pElem->eGetType();
        const bool fBar = pElem == pMenuBar || pElem == pToolBar || eType == kTypeToolbar;
        if (fBar) {
            GenChildStyles(pElem);
            continue;
        }
        if (eType == kTypeStatusBar) continue;
        auto* pView = dynamic_cast<RyGenCSharpPnlElem*>(pkGetGenPnlElem(pElem));
        if (!pView) continue;
        if ((eType == kTypeMenu || eType == kTypeMenuItem) && rkStatesOf(pView).empty()) continue;
        const std::string strKind = pView->pszGetKindName();
        if (strKind == "Menu" || strKind == "Menuitem" || strKind == "Grid" || eType == kTypeMenu)
            GenChildStyles(pElem);
        GenElementStateStyles(pElem);
        Write("\n");
    }
    return 0;
}

void RyCSharpGenerator::GenChildStyles(JnPnlElem* pElem)
{
    if (!pElem) return;
    JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
    auto* pCs = dynamic_cast<RyGenCSharpPnlElem*>(pView);
    const PElemType eType = pElem->eGetType();
    const bool fBar = m_pGenPnl && (pElem == m_pGenPnl->pkGetMenuElem() || pElem == m_pGenPnl->pkGetToolbarElem());
    JnContainer<JnPnlElem> children;
    pElem->iGetCtElement(children);
    std::vector<JnPnlElem*> list(children.begin(), children.end());
    children.FlushElems();
    // A menu: a drop-down of the menu bar, whose items are its children.
    const bool fMenu = (pCs && std::strcmp(pCs->pszGetKindName(), "Menu") == 0) ||
                       (eType == kTypeMenuItem && m_pGenPnl && pElem->pkGetParent() == m_pGenPnl->pkGetMenuElem());
    if (list.empty()) {
        if (fMenu && !fBar) GnrMessagef(this, kMsgCSharpMenuWithoutItems, pElem->ReadText(kPropText).c_str());
        return;
    }
    if ((eType == kTypeMenu || eType == kTypeMenuItem) && eType != kTypeMenuSpace && !fBar && pView &&
        rkStatesOf(pView).empty())
        return;
    const bool fSubfile = pView && pView->fIsSubfile();
    if (fSubfile) {
        JnContainer<JnPnlElem> all;
        pElem->iGetCtElementDeep(all);
        list.assign(all.begin(), all.end());
        all.FlushElems();
        std::stable_sort(list.begin(), list.end(),
                         [](JnPnlElem* a, JnPnlElem* b) { return SortCSharpColumns(a, b) < 0; });
    }
    std::vector<JnPnlElem*> taken;
    for (JnPnlElem* p : list) {
        JnGenPnlElem* pChild = pkGetGenPnlElem(p);
        if (!pChild || lOwnProp(p, kPropPresent) != 1 || pChild->eGetCtrlType() == JnGenPnlElem::CT_NONE) continue;
        const PElemType eChild = p->eGetType();
        if ((eChild == kTypeMenu || eChild == kTypeMenuItem) && rkStatesOf(pChild).empty()) continue;
        if (eChild == kTypeColumnHeading && p->pkGetParent() && lOwnProp(p->pkGetParent(), kPropPresent) != 1) continue;
        // A column without heading is shown all the same, unless it holds a column itself.
        if (fSubfile && (eChild == kTypeGridField || eChild == kTypeColumnHeading)) {
            JnPnlElem* pColumn = eChild == kTypeGridField ? p : p->pkGetParent();
            auto* pColumnView = dynamic_cast<RyGenCSharpPnlElem*>(pkGetGenPnlElem(pColumn));
            if (!pColumnView || (!pColumnView->pkGetFirstColumnHeading() && fHasGridField(pColumnView))) continue;
        }
        taken.push_back(p);
    }
    Write("\n\n");
    GenElementStyles(taken);
}

int RyCSharpGenerator::GenElementStateStyles(JnPnlElem* pElem)
{
    auto* pView = dynamic_cast<RyGenCSharpPnlElem*>(pkGetGenPnlElem(pElem));
    if (!pView || std::strcmp(pView->pszGetKindName(), "Separator") == 0) return 0;
    // A copy: writing a style makes no records, but the list is not to be held across calls.
    const std::vector<const JnGenPnl::ControlState*> states = rkStatesOf(pView);
    for (const JnGenPnl::ControlState* pState : states) {
        if (pView->eGetType() == kTypeGridField) GenStyle(pState, pElem, 1);
        GenStyle(pState, pElem, 0);
    }
    return pView->eGetCtrlType() == JnGenPnlElem::CT_EDIT;
}

// ---- One style.

void RyCSharpGenerator::GenStyle(const JnGenPnl::ControlState* pState, JnPnlElem* pElem, int fDisplay)
{
    RY_ASSERT_AT(pState && pState->pView, 190, return);
    auto* pView = dynamic_cast<RyGenCSharpPnlElem*>(pState->pView);
    if (!pView) return;
    if (!pElem) pElem = pView->pGetElement();
    const bool fRoot = pState->pView == m_pGenPanelRoot || pView->eGetType() == kTypeRoot;
    if (!fRoot && (pView->eGetCtrlType() == JnGenPnlElem::CT_NONE || !*pView->pszGetClass())) return;
    const PElemType eType = pView->eGetType();
    const bool fColumn = eType == kTypeGridField;
    const int iState = pState->iState;
    RyPanelInState state(pElem, iState, fColumn);
    const std::string strKind = pView->pszGetKindName();
    const std::string strImpl = pView->pszGetImplName();
    const std::string strClass = pView->pszGetClass();
    JnPnlElem* pDataElem = pView->pGetDataElement();
    JnGenPnlElem* pDataView = fColumn && pDataElem ? pkGetGenPnlElem(pDataElem) : nullptr;
    const std::string strBase = ViewPropText(fColumn && pDataView ? pDataView : pView, kPropBaseStyle);

    SetSequenceKey(kKeyResources);
    if (fColumn && fDisplay) {
        if (!strBase.empty())
            PrintfAt(0, "<Style x:Key=\"%s_DSP_%d\" TargetType=\"ry:%s_DSP\" BasedOn=\"{StaticResource %s_DSP}\">\n",
                     strImpl.c_str(), iState, strClass.c_str(), strBase.c_str());
        else
            PrintfAt(0,
                     "<Style x:Key=\"%s_DSP_%d\" TargetType=\"ry:%s_DSP\" BasedOn=\"{StaticResource {x:Type "
                     "ry:%s_DSP}}\">\n",
                     strImpl.c_str(), iState, strClass.c_str(), strClass.c_str());
    } else if (eType == kTypeHosted) {
        const std::string strType = ViewPropText(pView, kPropJavaClass);
        if (!strType.empty() && strType != "Non Applicable")
            PrintfAt(0, "<Style x:Key=\"%s_%d\" TargetType=\"%s\" BasedOn=\"{StaticResource {x:Type %s}}\">\n",
                     strImpl.c_str(), iState, strType.c_str(), strType.c_str());
        else
            PrintfAt(0, "<Style x:Key=\"%s_%d\" TargetType=\"ry:%s\" BasedOn=\"{StaticResource {x:Type ry:%s}}\">\n",
                     strImpl.c_str(), iState, "RyWindowsFormsHostData", "RyWindowsFormsHostData");
    } else if (!strBase.empty()) {
        PrintfAt(0, "<Style x:Key=\"%s_%d\" TargetType=\"ry:%s\" BasedOn=\"{StaticResource %s}\">\n", strImpl.c_str(),
                 iState, strClass.c_str(), strBase.c_str());
    } else {
        PrintfAt(0, "<Style x:Key=\"%s_%d\" TargetType=\"ry:%s\" BasedOn=\"{StaticResource {x:Type ry:%s}}\">\n",
                 strImpl.c_str(), iState, strClass.c_str(), strClass.c_str());
    }

    std::vector<RyString> setters;
    if (!fColumn && strKind != "ColumnHeading") GenPositionSetters(setters, pView, fRoot);
    if (fRoot)
        GenRootSetters(setters, pView);
    else if (strKind == "Menu" || strKind == "Menuitem") {
        GenMenuSetters(setters, pElem, pState->iId);
        GenToolTipSetter(setters, pElem, pState->iId);
    } else if (strKind == "Toolbarbutton") {
        GenToolbarButtonSetters(setters, pElem, pState->iId, iState);
        if (JnPnlElem* pRef = pElem->pkGetIdProperty(kPropMenuItem)) GenToolTipSetter(setters, pRef, pState->iId);
    } else if (strKind == "ColumnHeading") {
        AddSetter(setters, "Text", strXamlEscape(RyString(ViewPropText(pView, kPropText)), 0).str());
        if (JnPnlElem* pColumnElem = pView->pGetParentOfType(kTypeGridField)) {
            RyPanelInState columnState(pColumnElem, iState);
            if (JnGenPnlElem* pColumn = pkGetGenPnlElem(pColumnElem)) {
                AddSetter(setters, "Width", static_cast<long>(lOwnProp(pColumnElem, kPropDisplayWidth)));
                AddSetter(setters, "Visibility", pColumn->fIsVisible() ? "Visible" : "Collapsed");
            }
        }
    } else if (strKind == "Bean") {
        GenHostedSetters(setters, pView);
    } else {
        GenControlStyleSetters(setters, pView, pState, fDisplay);
    }
    if (!fRoot && pView->eGetCtrlType() != JnGenPnlElem::CT_STATIC) NoteHelpTopic(pElem->pkGetParent());
    if (fRoot) NoteHelpTopic(pElem);

    SetSequenceKey(kKeyResources);
    for (const RyString& str : setters)
        if (str.str().starts_with('<')) WriteAt(1, str.c_str());
    WriteAt(0, "</Style>");
}

void RyCSharpGenerator::NoteHelpTopic(JnPnlElem* pElem)
{
    if (!fGenUsageTriples() || !pElem) return;
    if (JnObj* pTopic = pobjOwnProp(pElem, kPropHelpTopic)) rkUsedTopics().Add(pTopic);
}

// The panel's extent and the element's margins, alignments and size.
void RyCSharpGenerator::GenPositionSetters(std::vector<RyString>& setters, JnGenPnlElem* pView, bool fRoot)
{
    JnGenPnlElem* pRootView = m_pGenPanelRoot ? m_pGenPanelRoot : pView;
    const JnPnlPoint pos = pView->ptGetPosition();
    const JnPnlPoint size = pView->dimGetSize();
    const JnPnlPoint panel = pRootView->dimGetSize();
    const LONG lWindowType = pRootView->lGetEnumProp(kPropPanelStyle);
    const LONG lPanelWidth = panel.x - 4;
    LONG lPanelHeight = panel.y;
    if (lWindowType != 6 && lWindowType != 7) lPanelHeight -= 20;
    if (fHasToolBar()) lPanelHeight -= 24;
    if (fHasMenu()) lPanelHeight -= 24;
    if (m_pGenPnl && m_pGenPnl->pkGetType32Elem()) lPanelHeight -= 24;
    const char* pszVertical = "Top";
    const char* pszHorizontal = "Left";
    const char* pszHeight = "Height";
    const char* pszWidth = "Width";
    LONG lLeft = pos.x;
    LONG lTop = pos.y;
    LONG lRight = 0;
    LONG lBottom = 0;
    // A control takes the anchoring of its field element when it has none of its own.
    const bool fTop = pView->fTestFirstProp(kPropTopJustify, 1);
    const bool fLeft = pView->fTestFirstProp(kPropLeftJustify, 1);
    const bool fRight = pView->fTestFirstProp(kPropRightJustify, 1);
    const bool fBottom = pView->fTestFirstProp(kPropBottomJustify, 1);
    if (fBottom) {
        AddSetter(setters, "RyFix_Top_Bottom", fTop ? "Top_Y_Bot_Y" : "Top_N_Bot_Y");
        pszVertical = fTop ? "Stretch" : "Bottom";
        if (fTop) pszHeight = "MinHeight";
        lBottom = std::max<LONG>(lPanelHeight - size.y - pos.y, 0);
        if (!fTop) lTop = 0;
    }
    if (fRight) {
        AddSetter(setters, "RyFix_Left_Right", fLeft ? "Left_Y_Right_Y" : "Left_N_Right_Y");
        pszHorizontal = fLeft ? "Stretch" : "Right";
        if (fLeft) pszWidth = "MinWidth";
        lRight = std::max<LONG>(lPanelWidth - size.x - pos.x, 0);
        if (!fLeft) lLeft = 0;
    }
    RyString str;
    if (fRoot) {
        if (pView->lGetEnumProp(kPropManualPosition) == 1) {
            AddSetter(setters, "Left", static_cast<long>(lLeft));
            AddSetter(setters, "Top", static_cast<long>(lTop));
        }
    } else {
        str.Format("<Setter Property=\"%s\" Value=\"%d, %d, %d, %d\" />\n", "Margin", static_cast<int>(lLeft),
                   static_cast<int>(lTop), static_cast<int>(lRight), static_cast<int>(lBottom));
        setters.push_back(str);
    }
    auto* pCs = dynamic_cast<RyGenCSharpPnlElem*>(pView);
    const bool fFixedGrid =
        pCs && std::strcmp(pCs->pszGetKindName(), "Grid") == 0 && !pRootView->fGetFlag(kPropThickFrame);
    if (size.x > 0) {
        AddSetter(setters, pszWidth, static_cast<long>(size.x));
        if (fFixedGrid) AddSetter(setters, "MaxWidth", static_cast<long>(size.x));
    }
    if (size.y > 0) {
        AddSetter(setters, pszHeight, static_cast<long>(size.y));
        if (fFixedGrid) AddSetter(setters, "MaxHeight", static_cast<long>(size.y));
    }
    AddSetter(setters, "HorizontalAlignment", pszHorizontal);
    AddSetter(setters, "VerticalAlignment", pszVertical);
}

// The window's own setters: its icon, title, context menus and colours.
void RyCSharpGenerator::GenRootSetters(std::vector<RyString>& setters, JnGenPnlElem* pView)
{
    const LONG lType = pView->lGetEnumProp(kPropPanelStyle);
    if (lType != 3 && lType != 4 && lType != 5 && lType != 7) AddImageSetter(setters, pView, kPropIconFile, 0);
    AddSetter(setters, "Title", strXamlEscape(RyString(ViewPropText(pView, kPropText)), 0).str());
    JnPnlElem* pElem = pView->pGetElement();
    AddContextMenu(pElem->pkGetIdProperty(kPropLeftMenu));
    AddContextMenu(pElem->pkGetIdProperty(kPropRightMenu));
    for (const auto& [iPropId, pszProperty] : {std::pair{94, "Background"}, std::pair{13, "Foreground"}}) {
        const std::string strColour = ViewPropText(pView, iPropId);
        const RyString strValue = strXamlColour(strColour.c_str(), ColourKey(strColour));
        if (!strValue.IsEmpty()) AddSetter(setters, pszProperty, strValue.str());
    }
}

void RyCSharpGenerator::GenHostedSetters(std::vector<RyString>& setters, JnGenPnlElem* pView)
{
    JnPnlElem* pElem = pView->pGetElement();
    AddSetter(setters, "Visibility", pView->fIsVisible() ? "Visible" : "Collapsed");
    if (lOwnProp(pElem, kPropTabSequence) > 0)
        AddSetter(setters, "TabIndex", static_cast<long>(lOwnProp(pElem, kPropTabSequence)));
    if (fHasOwnProp(pElem, kPropTabStop) && lOwnProp(pElem, kPropTabStop) == 0)
        AddSetter(setters, "IsTabStop", "False");
    // "name=value" pairs, a value quoted or up to the next blank, joined by ";".
    const std::string strProps = ViewPropText(pView, kPropActiveXProperties);
    std::string strOut;
    size_t i = 0;
    while (i < strProps.size()) {
        while (i < strProps.size() && strProps[i] == ' ') ++i;
        const size_t iEq = strProps.find('=', i);
        if (iEq == std::string::npos) break;
        const std::string strName = strProps.substr(i, iEq - i);
        std::string strValue;
        i = iEq + 1;
        if (i < strProps.size() && strProps[i] == '"') {
            const size_t iClose = strProps.find('"', i + 1);
            strValue = strProps.substr(i + 1, iClose == std::string::npos ? std::string::npos : iClose - i - 1);
            i = iClose == std::string::npos ? strProps.size() : iClose + 2;
        } else {
            const size_t iBlank = strProps.find(' ', i);
            strValue = strProps.substr(i, iBlank == std::string::npos ? std::string::npos : iBlank - i);
            i = iBlank == std::string::npos ? strProps.size() : iBlank + 1;
        }
        if (!strOut.empty()) strOut += ';';
        strOut += strName + "=" + strValue;
    }
    // Kept as the designer wrote it, but made safe inside an attribute.
    if (!strOut.empty()) AddSetter(setters, "RyControlPropertyString", strXamlEscape(RyString(strOut), 0).str());
}

// The setters of an ordinary control, in their order.
void RyCSharpGenerator::GenControlStyleSetters(std::vector<RyString>& setters, RyGenCSharpPnlElem* pView,
                                               const JnGenPnl::ControlState* pState, int fDisplay)
{
    JnPnlElem* pElem = pView->pGetElement();
    const PElemType eType = pView->eGetType();
    const bool fColumn = eType == kTypeGridField;
    const std::string strKind = pView->pszGetKindName();
    const std::string strClass = pView->pszGetClass();
    const JnGenPnlElem::CtrlType eCtrl = pView->eGetCtrlType();
    const LONG lStatic = pView->lGetEnumProp(kPropDataKind);
    JnPnlElem* pDataElem = pView->pGetDataElement();
    JnGenPnlElem* pDataView = pDataElem ? pkGetGenPnlElem(pDataElem) : nullptr;
    // 1. The control's own.
    pView->GenControlSetters(setters, pState->iState, pState->iId, fDisplay);
    // 2. Font.
    if (pView->lGetEnumProp(kPropRegionKind) != 2) {
        std::unique_ptr<JnStoreValue> pValue = pElem->ReadValue(kPropFont);
        if (auto* pFont = dynamic_cast<JnSvFont*>(pValue.get())) {
            const LOGFONT& lf = pFont->GetFont();
            const std::string strFace(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
            AddSetter(setters, "FontFamily", strXamlEscape(RyString(strFace), 0).str());
            const int iPoints = RyWindowGDIUtils::GetPointSizeFromLogUnits(lf.lfHeight);
            if (iPoints > 0) AddSetter(setters, "FontSize", std::to_string(iPoints) + "pt");
            if (lf.lfItalic) AddSetter(setters, "FontStyle", "Italic");
            if (lf.lfWeight != 0) AddSetter(setters, "FontWeight", pszWeight(lf.lfWeight));
        }
    }
    // 3. Text.
    const std::string strText = ViewPropText(pView, kPropText);
    const bool fStaticText = (strKind == "Static" || strKind == "Label") && (lStatic == 0 || lStatic == 1);
    const bool fOther = !fColumn && strKind != "Grid" && strKind != "Static" && strKind != "Label";
    if (!strText.empty() && strKind != "Site" && (fOther || fStaticText)) {
        if (strKind == "Pushbutton")
            AddSetter(setters, "RyText", strXamlEscape(RyString(strText), 1).str());
        else if (strKind == "Radiobutton" || strKind == "Checkbox")
            AddSetter(setters, "Content", strXamlEscape(RyString(strText), 1).str());
        else
            AddSetter(setters, "Text", strXamlEscape(RyString(strText), 0).str());
    }
    // 4., 5. Visibility and enabled state.
    if (!fColumn) AddSetter(setters, "Visibility", pView->fIsVisible() ? "Visible" : "Collapsed");
    if (fDisplay && strKind == "Checkbox")
        AddSetter(setters, "IsEnabled", "False");
    else
        AddSetter(setters, "IsEnabled", pView->fGetFlag(kPropDisabled) ? "False" : "True");
    // 6. Three states of a grid column; its data element gives the colours.
    JnGenPnlElem* pColourView = pView;
    if (fColumn && strKind != "Site") {
        JnPnlElem* pThree = pDataElem ? pDataElem : pElem;
        if (fHasOwnProp(pThree, kPropThreeState))
            AddSetter(setters, "IsThreeState", lOwnProp(pThree, kPropThreeState) == 1 ? "True" : "False");
        if (pDataView) pColourView = pDataView;
    }
    // 7. Background.
    if (lStatic != 4 && lStatic != 5) {
        const std::string strColour = ViewPropText(pColourView, kPropBackgroundColour);
        if (!strColour.empty()) {
            const RyString strValue = strXamlColour(strColour.c_str(), ColourKey(strColour));
            if (strValue.IsEmpty()) {
                fJnErrorLog(pobjGetRealObject(), nullptr, kMsgCSharpInvalidBackground, strColour.c_str(),
                            FullName(pView->pobjGetField()).c_str(), m_strFunctionName.c_str());
            } else if (!pView->fInSubfile() || strValue.str().find("WindowBrush") == std::string::npos) {
                AddSetter(setters, "Background", strValue.str());
            }
        }
    }
    // 8. Foreground.
    const LONG lPicture = pView->lGetEnumProp(kPropPictureField);
    if (lPicture != 1 && lPicture != 2 && strKind != "Site" && !(lStatic >= 2 && lStatic <= 5)) {
        JnGenPnlElem* pFore = pView;
        if (fColumn && pDataView && (lOwnProp(pElem, kPropCheckKind) == 0 || lOwnProp(pElem, kPropCheckKind) == 1))
            pFore = pDataView;
        const std::string strColour = ViewPropText(pFore, kPropTextColour);
        const RyString strValue = strXamlColour(strColour.c_str(), ColourKey(strColour));
        if (!strValue.IsEmpty()) AddSetter(setters, "Foreground", strValue.str());
    }
    // 9. Edit masks and input method.
    if (eCtrl == JnGenPnlElem::CT_EDIT &&
        (strClass == "RyEditData" || strClass == "RyEditSpinData" || strClass == "RyDatePicker")) {
        RyString strMask;
        GetEditMask(pView, strMask);
        AddSetter(setters, "RyEditMask", strXamlEscape(strMask, 0).str());
        const std::string strValid = ViewPropText(pView, kPropEditMaskValidFor);
        AddSetter(setters, "RyEditMaskValidFor",
                  strValid.empty() ? "Both" : strXamlEscape(RyString(strValid), 0).str());
    }
    if (eCtrl == JnGenPnlElem::CT_EDIT && !fDisplay && (strClass == "RyEditData" || strClass == "RyMultilineEditData"))
        AddSetter(setters, "RyIMEMode", pszImeMode(pView->lGetEnumProp(kPropInputMethod)));
    // 10., 11. Pictures, alignments and sounds of buttons and images.
    if (eCtrl == JnGenPnlElem::CT_BUTTON || (eCtrl == JnGenPnlElem::CT_STATIC && lStatic == 3))
        AddImageSetter(setters, pView, kPropElementName, 0);
    if (eCtrl == JnGenPnlElem::CT_BUTTON) {
        const std::string strTextAlign = ViewPropText(pView, kPropButtonTextAlignment);
        const std::string strImageAlign = ViewPropText(pView, kPropButtonImageAlignment);
        if (!strTextAlign.empty()) AddSetter(setters, "RyTextAlignment", Blanked(strTextAlign));
        if (!strImageAlign.empty()) AddSetter(setters, "RyImageAlignment", Blanked(strImageAlign));
        const std::string strRelative = ViewPropText(pView, kPropRelativeAlignment);
        if (!strTextAlign.empty() && strTextAlign == strImageAlign && !strRelative.empty())
            AddSetter(setters, "RyRelativeAlignment", Blanked(strRelative));
        RyString strWave;
        pView->pszGetFileName(strWave, kPropSecondImage);
        AddSetter(setters, "RyWaveFile", strXamlEscape(strWave, 0).str());
    }
    // 12. Tool tip.
    {
        RyString strHint;
        pView->pszGetFlyOverHint(strHint);
        if (strHint.IsEmpty()) pView->pszGetString(strHint, kPropFlyOverHint);
        if (!strHint.IsEmpty()) AddSetter(setters, "ToolTip", strXamlEscape(strHint, 2).str());
    }
    // 13. Protection, editing and alignment of data controls.
    if (eCtrl != JnGenPnlElem::CT_BUTTON && eCtrl != JnGenPnlElem::CT_STATIC && eCtrl != JnGenPnlElem::CT_GRID) {
        JnPnlElem* pFieldElem = eType == kTypeField ? nullptr : pView->pGetParentOfType(kTypeField);
        RyPanelInState fieldState(pFieldElem, pState->iState);
        const bool fHit = strKind == "Checkbox" || strKind == "Radiobutton" || strKind == "List" ||
                          strKind == "Combo" || strClass == "RyDatePicker";
        if (!fDisplay && strKind != "Site") {
            const bool fProtected = (pFieldElem && lOwnProp(pFieldElem, kPropUsage) == 1) ||
                                    lOwnProp(pElem, kPropUsage) == 1 || pView->lGetEnumProp(kPropUsage) == 1 ||
                                    pView->fGetFlag(kPropDisabled);
            if (!fProtected) {
                AddSetter(setters, fHit ? "IsHitTestVisible" : "IsReadOnly", fHit ? "True" : "False");
            } else {
                if (strKind == "Combo" && !pView->fGetFlag(kPropComboStyle)) AddSetter(setters, "IsReadOnly", "True");
                AddSetter(setters, fHit ? "IsHitTestVisible" : "IsReadOnly", fHit ? "False" : "True");
            }
        }
        if (!fDisplay && strKind == "Combo") {
            AddSetter(setters, "IsEditable", pView->fGetFlag(kPropComboStyle) ? "False" : "True");
            const LONG lCase = pView->lGetEnumProp(kPropCharacterCase);
            AddSetter(setters, "CharacterCasing", lCase == 1 ? "Lower" : lCase == 2 ? "Upper" : "Normal");
        }
        if (strKind == "Combo" || strKind == "List") {
            const LONG lAlign = pView->lGetEnumProp(kPropTextAlignment);
            AddSetter(setters, fDisplay ? "TextAlignment" : "HorizontalContentAlignment",
                      lAlign == 1   ? "Center"
                      : lAlign == 2 ? "Right"
                                    : "Left");
        }
    }
    // 14. - 16. Tab order and the site's child.
    if (!fColumn && lOwnProp(pElem, kPropTabSequence) > 0)
        AddSetter(setters, "TabIndex", static_cast<long>(lOwnProp(pElem, kPropTabSequence)));
    if (strKind != "Label" && fHasOwnProp(pElem, kPropTabStop))
        AddSetter(setters, "IsTabStop", lOwnProp(pElem, kPropTabStop) ? "True" : "False");
    if (strKind == "Site" && fHasOwnProp(pElem, kPropSingleChild))
        AddSetter(setters, "RySingleChild", lOwnProp(pElem, kPropSingleChild) == 1 ? "False" : "True");
    // 17. Context menus.
    JnPnlElem* pMenuOwner = eType == kTypeFieldValue && pElem->pkGetParent() ? pElem->pkGetParent() : pElem;
    AddContextMenu(pMenuOwner->pkGetIdProperty(kPropLeftMenu));
    AddContextMenu(pMenuOwner->pkGetIdProperty(kPropRightMenu));
    // 18. Spin ranges.
    if (strClass == "RyEditSpinData")
        for (const auto& [iPropId, pszProperty] :
             {std::pair{136, "Minimum"}, std::pair{135, "Maximum"}, std::pair{138, "SmallChange"}}) {
            const std::string str = ViewPropText(pView, iPropId);
            if (!str.empty()) AddSetter(setters, pszProperty, strXamlEscape(RyString(str), 0).str());
        }
    // 19. Grid options.
    if (strKind == "Grid") {
        auto Yes = [&](int iPropId) { return lOwnProp(pElem, iPropId, -1) == 1 ? "True" : "False"; };
        AddSetter(setters, "CanUserSortColumns", Yes(139));
        if (lOwnProp(pElem, kPropExtraBorder, -1) >= 0)
            AddSetter(setters, "FrozenColumnCount", static_cast<long>(lOwnProp(pElem, kPropExtraBorder)));
        if (lOwnProp(pElem, kPropGridBorder, -1) >= 0)
            AddSetter(setters, "MinRowHeight", static_cast<long>(lOwnProp(pElem, kPropGridBorder)));
        const LONG lColumnHeads = lOwnProp(pElem, kPropColumnButtons, -1);
        const LONG lRowHeads = lOwnProp(pElem, kPropRowButtons, -1);
        if (lColumnHeads == 0)
            AddSetter(setters, "ColumnHeaderHeight", 0L);
        else if (lOwnProp(pElem, kPropRowHeight, -1) >= 0)
            AddSetter(setters, "ColumnHeaderHeight", static_cast<long>(lOwnProp(pElem, kPropRowHeight)));
        AddSetter(setters, "SelectionUnit",
                  lOwnProp(pElem, kPropWholeRowSelection, 0) != 0 ? "FullRow" : "CellOrRowHeader");
        AddSetter(setters, "SelectionMode", lOwnProp(pElem, kPropSingleSelection, -1) == 1 ? "Single" : "Extended");
        AddSetter(setters, "RyLeaveOnTAB", lOwnProp(pElem, kPropLeaveOnTab, 0) != 0 ? "True" : "False");
        AddSetter(setters, "IsReadOnly", Yes(8));
        AddSetter(setters, "GridLinesVisibility", lOwnProp(pElem, kPropNoGridLines, -1) == 1 ? "None" : "All");
        AddSetter(setters, "CanUserResizeColumns", Yes(287));
        AddSetter(setters, "CanUserResizeRows", Yes(286));
        AddSetter(setters, "HeadersVisibility",
                  lColumnHeads == 1 && lRowHeads == 1 ? "All"
                  : lColumnHeads == 1                 ? "Column"
                  : lRowHeads == 1                    ? "Row"
                                                      : "None");
        AddSetter(setters, "CanUserReorderColumns", Yes(288));
        if (lOwnProp(pElem, kPropRecords) > 0)
            AddSetter(setters, "RyGridPageSize", static_cast<long>(lOwnProp(pElem, kPropRecords)));
    }
}

// ---- Menus, tool tips and tool bar buttons.

void RyCSharpGenerator::GenMenuSetters(std::vector<RyString>& setters, JnPnlElem* pElem, int)
{
    JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
    if (!pView) return;
    if (lOwnProp(pElem, kPropVisible, 1) == 1) {
        AddSetter(setters, "Visibility", "Visible");
        if (pElem->eGetType() == kTypeMenuItem) {
            AddSetter(setters, "IsEnabled", lOwnProp(pElem, kPropDisabled) == 1 ? "False" : "True");
            AddSetter(setters, "IsChecked", lOwnProp(pElem, kPropChecked) == 1 ? "True" : "False");
            AddImageSetter(setters, pView, kPropElementName, pView->iGetId());
        }
    } else {
        AddSetter(setters, "Visibility", "Collapsed");
    }
    AddSetter(setters, "RyText", strXamlEscape(RyString(ViewPropText(pView, kPropText)), 1).str());
}

void RyCSharpGenerator::GenToolTipSetter(std::vector<RyString>& setters, JnPnlElem* pElem, int)
{
    JnGenPnlElem* pView = pElem ? pkGetGenPnlElem(pElem) : nullptr;
    if (!pView) return;
    RyString strText(ViewPropText(pView, kPropPrompt));
    if (strText.IsEmpty()) pView->pszGetFlyOverHint(strText);
    if (!strText.IsEmpty()) AddSetter(setters, "ToolTip", strXamlEscape(strText, 2).str());
}

void RyCSharpGenerator::GenToolbarButtonSetters(std::vector<RyString>& setters, JnPnlElem* pElem, int, int iState)
{
    JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
    if (!pView) return;
    AddImageSetter(setters, pView, kPropElementName, pView->iGetId());
    if (!pView->fIsVisible()) {
        AddSetter(setters, "Visibility", "Collapsed");
        return;
    }
    AddSetter(setters, "Visibility", "Visible");
    JnPnlElem* pItem = pElem->eGetType() == kTypeToolbarButton ? pElem->pkGetIdProperty(kPropMenuItem) : nullptr;
    if (!pItem) return;
    RyPanelInState itemState(pItem, iState);
    AddSetter(setters, "IsEnabled", lOwnProp(pItem, kPropDisabled) == 1 ? "False" : "True");
}

// ---- Edit masks.

void RyCSharpGenerator::GetEditMask(JnGenPnlElem* pView, RyString& strResult)
{
    JnObj* pField = pView ? pView->pobjGetField() : nullptr;
    RyGenCSharpFld* pFld = pField ? pkGetGenFld(pField) : nullptr;
    strResult.Empty();
    if (!pFld) return;
    RyString strFormat;
    pView->pszGetWidgetsTypeFormat(strFormat, pFld);
    RyString strMask;
    pView->pszGetWidgetsEditMask(strMask, strFormat, "", pFld, 0);
    std::string str = strFormat.str() + strMask.str();
    const std::string strLength = std::to_string(pFld->iGetLength());
    if (str.empty()) {
        strResult = RyString("%ss" + strLength);
        return;
    }
    auto Has = [&](const char* psz) { return str.find(psz) != std::string::npos; };
    auto Drop = [&](size_t n) { str = str.size() > n ? str.substr(n) : std::string(); };
    if (Has("[]")) str.resize(str.size() - 2);
    if (Has("%nM") || Has("%ms")) {
        Drop(3);
    } else if (Has("%ss") && !Has("#") && !Has("*")) {
        if (pFld->fIsVarying())
            str = "%ss" + strLength;
        else if (pFld->eGetFieldPCType() == 'f')
            Drop(3);
    } else if (Has("%nd") || (Has("%ss") && (Has("#") || Has("*")))) {
        Drop(3);
        if (Has("*")) {
            const size_t iSemi = str.find(';');
            RyString strFirst(str.substr(0, iSemi));
            ExpandNumericMask(pView, strFirst);
            std::string strOut = strFirst.str();
            if (iSemi != std::string::npos) {
                RyString strSecond(str.substr(iSemi + 1));
                ExpandNumericMask(pView, strSecond);
                strOut += ";" + strSecond.str();
            }
            str = strOut;
        }
    } else if (Has("%tt") || Has("%dd") || Has("%as")) {
        Drop(3);
    } else if (Has("%")) {
        Drop(1);
    }
    strResult = RyString(str);
}

void RyCSharpGenerator::ExpandNumericMask(JnGenPnlElem* pView, RyString& strMask)
{
    const std::string str = strMask.str();
    const size_t iFirst = str.find('*');
    if (iFirst == std::string::npos) return;
    const size_t iLast = str.rfind('*');
    const std::string strP = str.substr(0, iFirst);
    const std::string strM = iLast > iFirst ? str.substr(iFirst + 1, iLast - iFirst - 1) : std::string();
    const std::string strQ = str.substr(iLast + 1);
    const std::string strAll = strP + strM + strQ;
    JnObj* pField = pView ? pView->pobjGetField() : nullptr;
    RyGenCSharpFld* pFld = pField ? pkGetGenFld(pField) : nullptr;
    const int iDec = pFld ? std::max(pFld->iGetDecimalsLength(), 0) : 0;
    const int iInt = pFld ? pFld->iGetLength() - iDec : 0;
    auto Digits = [](const std::string& s) {
        return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return c == '#' || c == '0'; }));
    };
    auto Fill = [](int n) { return std::string(static_cast<size_t>(std::max(n, 0)), '#'); };
    const size_t iDot = strAll.find('.');
    if (iDot == std::string::npos) {
        strMask = RyString(strP + Fill(iInt - Digits(strAll)) + strM + strQ);
        return;
    }
    const int nInt = Digits(strAll.substr(0, iDot));
    const int nDec = Digits(strAll.substr(iDot + 1));
    strMask = RyString(strP + Fill(iInt - nInt) + strM + Fill(iDec - nDec) + strQ);
}

// ---- Context menus.

void RyCSharpGenerator::AddContextMenu(JnPnlElem* pMenu)
{
    if (pMenu && m_contextMenuSet.insert(pMenu).second) m_contextMenus.push_back(pMenu);
}
