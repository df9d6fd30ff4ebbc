// The panel class of a Windows C++ function that scopes a panel: its declaration, its
// constructor (window, tool bars, controls, context menus, keys, VBX controls), the panel
// access function with the regions' access functions, and the panel handler.
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "program/gen/base/jngenpnl.h"

#include "actiondiagram/block/jnadblock.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "panel/prop/jnsvalues.h"
#include "platform/rysysutil/rygdiutils.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/pnlclass.h"
#include "tables/rypnpids.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Wcppgen\\Rc_gen";

constexpr int kTableOffset = 5000;
constexpr PElemType kTypeMenuItem = 25;
constexpr PElemType kTypeButton = 34;
constexpr PElemType kTypeSeparator = 42;
constexpr PElemType kTypeKeyEvents = 46;
constexpr PElemType kTypeClient = 35;
constexpr PElemType kTypeCustomControl = 100;

// The dialog base units of the system font of a 96 dots-per-inch display (8 by 16 pixels):
// generation does not depend on the generating machine's screen.
constexpr unsigned long kDialogBaseUnits = 0x00100008UL;

const char* WindowTypeName(LONG l)
{
    switch (l) {
    case 1: return "WinShell";
    case 2: return "WinChild";
    case 3: return "WinPopUp";
    case 4: return "WinModelLess";
    case 5: return "WinModelessDialog";
    case 6: return "WinChildPanel";
    case 7: return "WinSplitterPane";
    default: return "WinTop";
    }
}

const char* PlacementName(LONG l)
{
    switch (l) {
    case 1: return "PlaceExplicit";
    case 2: return "PlaceCentered";
    default: return "PlaceDefault";
    }
}

// The layout's own value of the property; false when unset.
bool LayoutValue(JnPanel* pLayout, int iPropId, LONG* plValue)
{
    std::unique_ptr<JnStoreValue> v = pLayout ? pLayout->ReadValue(iPropId) : nullptr;
    if (!v) return false;
    *plValue = v->lGetValue();
    return true;
}
// The element an element-reference property of the layout names. The layout is its own
// panel, which the element lookup does not take for one.
JnPnlElem* LayoutReference(JnPanel* pLayout, int iPropId)
{
    if (JnPnlElem* p = pLayout->pkGetIdProperty(iPropId)) return p;
    std::unique_ptr<JnStoreValue> pValue = pLayout->ReadValue(iPropId);
    auto* pRef = dynamic_cast<JnSvPElemId*>(pValue.get());
    if (!pRef || pRef->GetRef().iType == 0) return nullptr;
    return pLayout->pkGetElement(pRef->GetRef().iType, pRef->GetRef().id);
}
} // namespace

int JnWinCPPGenerator::iAddPopup(JnGenPnlElem* pMenu)
{
    m_popups.push_back(pMenu);
    return static_cast<int>(std::find(m_popups.begin(), m_popups.end(), pMenu) - m_popups.begin()) + 1;
}

int JnWinCPPGenerator::GenPanelClass()
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    if (!pGenPnl && m_pPanel) {
        m_pGenPnl = std::make_unique<JnGenPnl>(m_pPanel, GenObj().pkGetQueryStore(), nullptr, 0, 0, 0);
        pGenPnl = m_pGenPnl.get();
    }
    m_strPanelClass.Format("RyPnl_%s", m_strImplName.c_str());
    if (pGenPnl && pGenPnl->pkGetLayout()) pGenPnl->pkGetLayout()->fSetCurrentFilter(1);
    if (fIsReport()) return 1;
    const char* pszClass = m_strPanelClass.c_str();
    PrintfCommentBox("%s", RyResText(kTxtPnlPanelObject));
    PrintfAt(0, "class %s: public RyPanel\n", pszClass);
    WriteAt(0, "{\npublic:\n");
    WriteContextDecls(4, 0, nullptr);
    Write("\n");
    GenControls(0);
    WriteAt(4, "BOOL fAccessPanel(AccMode e_access_request);\n");
    GenAllRegionAccess(0);
    Write("\n");
    WriteAt(4, "void InitContext(const pRyFunctionData p_function_data)\n");
    WriteAt(4, "{\n");
    WriteAt(8, "p_fnc_data = p_function_data;\n");
    WriteContextInit(8, 0, 0, 0);
    WriteAt(4, "};\n\n");
    PrintfComment("%s", RyResText(kTxtPnlConstruct));
    PrintfAt(4, "%s(const pRyFunctionData p_function_data);\n\n", pszClass);
    PrintfComment("%s", RyResText(kTxtPnlHandle));
    WriteAt(4, "void PanelHandler();\n");
    WriteAt(0, "};\n");
    return 1;
}

int JnWinCPPGenerator::GenPanelConstructor()
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    JnGenPnlElem* pRoot = pGenPnl ? pGenPnl->pkGetRootView() : nullptr;
    m_fPanelMember = 1;
    const char* pszClass = m_strPanelClass.c_str();
    PrintfCommentBox(RyResText(kTxtPnlBuild), pszClass);
    PrintfAt(0, "%s::%s(const pRyFunctionData p_function_data): ", pszClass, pszClass);
    Write("RyPanel(p_function_data)\n");
    WriteAt(0, "{\n");
    WriteAt(4, "if( !p_fnc_data -> hGetResourceHandle() ) // The resources did not load\n");
    WriteAt(8, "return;\n");
    WriteContextInit(4, 0, 0, 0);
    WriteAt(4, "pnl = this;\n");
    const LONG lWindowType = pRoot ? pRoot->lGetEnumProp(kPropPanelStyle) : 0;
    if (lWindowType == 6) GenChildPanelOptions();
    if (lWindowType == 7) GenSplitterPaneConfig();
    RyString strPanelStyle;
    if (pRoot)
        pRoot->pszGetPanelStyle(strPanelStyle, pGenPnl->pkGetMenuElem() != nullptr,
                                pGenPnl->pkGetToolbarElem() != nullptr, pGenPnl->pkGetType32Elem() != nullptr);
    else
        strPanelStyle = "0L";
    PrintfAt(4, "if( !Init(%s, /*%s*/ *((DWORD*)(RyRCDATA( pnl, %d ).pGetData())), %s, ", WindowTypeName(lWindowType),
             RyResText(kTxtPnlWindowStyle), (pRoot ? pRoot->iGetId() : 0) + kTableOffset, strPanelStyle.c_str());
    Printf("/*%s*/0x%8.8lX, %s, %s) )\n", RyResText(kTxtPnlScale), kDialogBaseUnits,
           PlacementName(pRoot ? pRoot->lGetEnumProp(kPropManualPosition) : 0),
           pRoot && pRoot->lGetEnumProp(kPropSaveSettings) > 0 ? "TRUE" : "FALSE");
    WriteAt(8, "return;\n");
    if (pRoot) GenSetState(4, pRoot, 1);
    GenToolbars();
    WriteAt(4, "LoadControls();\n");
    GenControls(3);
    GenLogicalEvents();
    GenContextMenusAndKeys();
    if (pRoot) GenControlEvents(pRoot);
    GenMenuAndKeyStates();
    GenVBXControls();
    WriteAt(0, "}\n");
    PrintfCommentBox("%s", RyResText(kTxtPnlAccess));
    PrintfAt(0, "BOOL %s::fAccessPanel(AccMode e_access_request)\n", pszClass);
    WriteAt(0, "{\n");
    WriteAt(4, "BOOL f_result = FALSE;\n");
    GenAllRegionAccess(1);
    WriteAt(4, "return f_result;\n");
    WriteAt(0, "}\n");
    GenAllRegionAccess(2);
    GenPanelHandler(0);
    m_fPanelMember = 0;
    return 1;
}

int JnWinCPPGenerator::GenPanelHandler(int)
{
    PrintfCommentBox("%s", RyResText(kTxtPnlHandler));
    PrintfAt(0, "void RyPnl_%s::PanelHandler()\n{\n", m_strImplName.c_str());
    if (m_pViewInfo) {
        WriteViewName();
        WriteContextDecls(4, 0, nullptr);
        WriteContextInit(4, 1, 0, 0);
    }
    if (m_pPanelStart) GenBlock(4, m_pPanelStart, -1);
    WriteAt(0, "}\n");
    return 1;
}

void JnWinCPPGenerator::GenChildPanelOptions()
{
    JnPanel* pLayout = pkGetGenPnl() ? pkGetGenPnl()->pkGetLayout() : nullptr;
    LONG l = 0;
    const int iFirst = LayoutValue(pLayout, kPropSizeToSite, &l) && l == 1 ? 0 : 1;
    const int iSecond = LayoutValue(pLayout, kPropTabFromParent, &l) ? (l != 1 ? 1 : 0) : 1;
    const int iThird = LayoutValue(pLayout, kPropChildBorder, &l) && l == 0 ? 1 : 0;
    Write("\n");
    WriteAt(4, "// Child panel options\n");
    PrintfAt(4, "ChildPanelOptions(%d, %d, %d);\n", iFirst, iSecond, iThird);
    Write("\n");
}

void JnWinCPPGenerator::GenSplitterPaneConfig()
{
    JnPanel* pLayout = pkGetGenPnl() ? pkGetGenPnl()->pkGetLayout() : nullptr;
    LONG l = 0;
    const int iFirst = LayoutValue(pLayout, kPropSplitOrientation, &l) && l == 1 ? 0 : 1;
    const int iSecond = LayoutValue(pLayout, kPropTabBetweenPanes, &l) && l == 1 ? 0 : 1;
    const int iThird = LayoutValue(pLayout, kPropInitialPaneSize, &l) ? static_cast<int>(l) : 0;
    Write("\n");
    WriteAt(4, "// Splitter pane configuration\n");
    PrintfAt(4, "SplitterPaneConfig(%d, %d, %d);\n", iFirst, iSecond, iThird);
    Write("\n");
}

void JnWinCPPGenerator::GenToolbars()
{
    JnPanel* pLayout = pkGetGenPnl() ? pkGetGenPnl()->pkGetLayout() : nullptr;
    if (!pLayout) return;
    std::vector<JnToolbarGroup> groups;
    pLayout->GetToolbarList(groups);
    if (groups.empty()) return;
    for (JnToolbarGroup& group : groups) {
        if (std::string(group.strName.c_str()) == "Toolbar")
            WriteAt(4, "CreateToolbar(\" \");\n");
        else {
            RyString strName = group.strName;
            PrintfAt(4, "CreateToolbar(\"%s\");\n", pszCFmt(strName));
        }
        for (JnPnlElem* pToolbar : group.elems) {
            JnContainer<JnPnlElem> items;
            pToolbar->pkGetAllElements(items);
            for (JnPnlElem* pItem : items) {
                if (pItem->eGetType() == kTypeSeparator) {
                    WriteAt(4, "AddSpeedButton(-1, -1);\n");
                    continue;
                }
                if (pItem->eGetType() != kTypeButton) continue;
                JnGenPnlElem* pButton = pkGetGenPnlElem(pItem);
                if (!pButton) continue;
                JnPnlElem* pTarget = pItem->pkGetIdProperty(kPropMenuItem);
                JnGenPnlElem* pTargetView = pTarget ? pkGetGenPnlElem(pTarget) : nullptr;
                const int iCommand = pTargetView ? pTargetView->iGetId() : -1;
                RyString strFile;
                if (pButton->pszGetFileName(strFile, kPropElementName) && !strFile.IsEmpty())
                    pkAddImageFile(strFile.c_str(), pButton->iGetId());
                PrintfAt(4, "AddSpeedButton(%d, %d);\n", pButton->iGetId(), iCommand);
            }
        }
    }
    WriteAt(4, "AddSpeedButton(-1, -1);\n");
}

void JnWinCPPGenerator::GenContextMenusAndKeys()
{
    JnPanel* pLayout = pkGetGenPnl() ? pkGetGenPnl()->pkGetLayout() : nullptr;
    RY_ASSERT(pLayout, return);
    int aiMenus[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
        JnPnlElem* pMenu = LayoutReference(pLayout, i == 0 ? 289 : 290);
        JnGenPnlElem* pView = pMenu ? pkGetGenPnlElem(pMenu) : nullptr;
        if (pView) aiMenus[i] = iAddPopup(pView);
    }
    PrintfAt(4, "SetContextMenu(%d /*LeftMenuId*/, %d /*RightMenuId*/);\n", aiMenus[0], aiMenus[1]);
    JnPnlElem* pKeys = pLayout->pkGetElementByType(kTypeKeyEvents);
    if (!pKeys) return;
    JnContainer<JnPnlElem> keys;
    pKeys->pkGetAllElements(keys);
    for (JnPnlElem* pKey : keys) {
        LONG lKey = 0;
        if (!pKey->fCopyPropertyValue(kPropKey, &lKey)) lKey = 0;
        JnPnlElem* pTarget = pKey->pkGetIdProperty(kPropKeyTarget);
        if (pTarget && pTarget->eGetType() == kTypeMenuItem) pTarget = pTarget->pkGetIdProperty(kPropEvent);
        JnGenPnlElem* pView = pTarget ? pkGetGenPnlElem(pTarget) : nullptr;
        if (!pView) continue;
        PrintfComment("%s: %s ", RyResText(kTxtPnlKeyEvent), pView->pszGetCommentText());
        PrintfAt(4, "AddKeyBoardEvent(0x%8.8lX, %d);\n\n", static_cast<unsigned long>(lKey), pView->iGetId());
    }
}

void JnWinCPPGenerator::GenVBXControls()
{
    JnPanel* pLayout = pkGetGenPnl() ? pkGetGenPnl()->pkGetLayout() : nullptr;
    RY_ASSERT(pLayout, return);
    JnPnlElem* pClient = nullptr;
    {
        JnContainer<JnPnlElem> all;
        pLayout->iGetCtElementDeep(all);
        for (JnPnlElem* p : all)
            if (p->eGetType() == kTypeClient) {
                pClient = p;
                break;
            }
    }
    if (!pClient) return;
    std::vector<JnPnlElem*> controls;
    for (JnPnlElem* p : pClient->rkGetChildren())
        if (p->eGetType() == kTypeCustomControl) controls.push_back(p);
    WriteAt(0, "#ifndef RY_WIN32\n");
    if (!controls.empty()) WriteAt(4, "pRyBIVBXControl pVBControl = NULL;\n");
    for (JnPnlElem* pElem : controls) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView) continue;
        auto text = [&](int iPropId) {
            RyString str;
            pView->pszGetString(str, iPropId);
            return std::string(pszCFmt(str));
        };
        // The control's name; the element's own name when the property is not set.
        std::string strName = text(kPropControlName);
        if (strName.empty()) {
            RyString strOwn(pElem->rkGetName().c_str());
            strName = pszCFmt(strOwn);
        }
        const char* pszName = strName.c_str();
        const JnPnlPoint pt = pView->ptGetPosition();
        const JnPnlPoint size = pView->dimGetSize();
        PrintfAt(4, "m_pVBXControlManager -> CreateVBXCtrl(\"%s\", \"%s\", \"%s\", %d, %d, %d, %d, \"%s\");\n",
                 text(kPropClassFile).c_str(), text(kPropClassName).c_str(), text(kPropCustomProperties).c_str(),
                 static_cast<int>(pt.x), static_cast<int>(pt.y), static_cast<int>(size.x), static_cast<int>(size.y),
                 pszName);
        PrintfAt(4, "m_pVBXControlManager -> SetProperty(\"%s\", \"%s\");\n", pszName,
                 text(kPropCustomPropertyText).c_str());
        PrintfAt(4, "m_pVBXControlManager -> RegisterEvents(\"%s\", \"%s\");\n", pszName,
                 text(kPropEventMapping).c_str());
        PrintfAt(4, "pVBControl = m_pVBXControlManager -> GetControl(\"%s\");\n", pszName);
        WriteAt(4, "if( pVBControl )\n");
        WriteAt(4, "{\n");
        const LONG lBack = pView->dwGetColor(kPropBackgroundColour);
        const LONG lFore = pView->dwGetColor(kPropForeColour);
        if (lBack != -1) PrintfAt(8, "pVBControl -> SetNumProperty(\"BackColor\", %ld);\n", static_cast<long>(lBack));
        if (lFore != -1) PrintfAt(8, "pVBControl -> SetNumProperty(\"ForeColor\", %ld);\n", static_cast<long>(lFore));
        LOGFONT lf;
        std::unique_ptr<JnStoreValue> pFontValue = pElem->ReadValue(kPropFont);
        if (auto* pFont = dynamic_cast<JnSvFont*>(pFontValue.get())) lf = pFont->GetFont();
        RyString strFace(std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)).c_str());
        PrintfAt(8, "pVBControl -> SetStrProperty(\"FontName\", \"%s\");\n", pszCFmt(strFace));
        PrintfAt(8, "pVBControl -> SetFloatProperty(\"FontSize\", %.2f);\n",
                 -20.0 * RyWindowGDIUtils::GetPointSizeFromLogUnits(lf.lfHeight));
        PrintfAt(8, "pVBControl -> SetNumProperty(\"FontBold\", %d);\n", lf.lfWeight == 700 ? 1 : 0);
        if (lf.lfItalic) PrintfAt(8, "pVBControl -> SetNumProperty(\"FontItalic\", %d);\n", 1);
        if (lf.lfStrikeOut) PrintfAt(8, "pVBControl -> SetNumProperty(\"FontStrikethru\", %d);\n", 1);
        if (lf.lfUnderline) PrintfAt(8, "pVBControl -> SetNumProperty(\"FontUnderline\", %d);\n", 1);
        const LONG lPointer = pView->lGetEnumProp(kPropMousePointer);
        if (lPointer >= 0)
            PrintfAt(8, "pVBControl -> SetNumProperty(\"MousePointer\", %ld);\n", static_cast<long>(lPointer));
        if (pView->lGetEnumProp(kPropCustomDisabled) == 1) WriteAt(8, "pVBControl -> SetNumProperty(\"Enable\", 0);\n");
        if (!pView->fIsVisible()) WriteAt(8, "pVBControl -> SetNumProperty(\"Visible\", 0);\n");
        const LONG lTab = pView->lGetEnumProp(kPropTabSequence);
        PrintfAt(8, "SetTabSequence(pVBControl->m_hWnd, %d);\n", static_cast<int>(lTab < 0 ? 0 : lTab));
        WriteAt(4, "}\n");
    }
    WriteAt(0, "#endif // RY_WIN32\n");
}
