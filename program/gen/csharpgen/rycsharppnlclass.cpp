// The C# panel class: the WPF code-behind class "<impl>_RyPnl" of a panel or page function
// with its constructors, a routed command per logical event, init registering the logical and
// keyboard events, the panel action handler eventsHandler and the access methods; the command
// handlers that run it; the event test of the events statement; and the binding of a control's
// physical events to WPF events and their handler methods.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"
#include "program/gen/csharpgen/rygencsharppnlelem.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/base/jngenvarname.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenobj.h"
#include "repository/panel/rypanelelement.h"
#include "resources/ids/csharppanel.h"
#include "resources/ids/pnlclass.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <initializer_list>
#include <string>
#include <strings.h>
#include <unordered_set>
#include <vector>

namespace {
const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpevt";
const std::string kRule(80, '/');

constexpr PElemType kTypeRegion = 3;
constexpr PElemType kTypePhysicalEvent = 16;
constexpr PElemType kTypeWindowEvents = 17;
constexpr PElemType kTypeMenuItem = 25;
constexpr PElemType kTypeToolbarButton = 34;
constexpr PElemType kTypeFieldValue = 38;
constexpr PElemType kTypeKey = 45;
constexpr PElemType kTypeKeyGroup = 46;
constexpr PElemType kTypeGridField = 47;
constexpr PElemType kTypeActiveX = 110;

bool IsVariableOfPanel(RyVariable* pVar)
{
    return pVar && (pVar->eClass() == VC_Panel || pVar->eClass() == VC_Report || pVar->eClass() == VC_Page);
}

// The name of a logical event in a string literal: its text, "Event" when empty.
std::string EventName(JnGenPnlElem* pView)
{
    const std::string str = CSharpEscapeLiteral(pView->pszGetCommentText());
    return str.empty() ? "Event" : str;
}

std::string OwnName(JnPnlElem* pElem)
{
    const char* psz = pElem ? pElem->pszGetName(nullptr, 1) : nullptr;
    return psz ? psz : "";
}

// The type 16 children of the element, then those of its default element whose event is not
// listed yet.
std::vector<JnPnlElem*> PhysicalEvents(JnPnlElem* pElem)
{
    std::vector<JnPnlElem*> out;
    if (!pElem) return out;
    std::unordered_set<std::string> names;
    for (JnPnlElem* p : pElem->rkGetChildren())
        if (p->eGetType() == kTypePhysicalEvent) {
            out.push_back(p);
            names.insert(OwnName(p));
        }
    if (JnPnlElem* pDefault = pElem->pkGetDefaultElement(); pDefault && pDefault != pElem)
        for (JnPnlElem* p : pDefault->rkGetChildren())
            if (p->eGetType() == kTypePhysicalEvent && !names.count(OwnName(p))) out.push_back(p);
    return out;
}

// "Shift+A": a shifted single character, which the WPF key gestures do not take.
bool IsUnsupportedKey(const std::string& strKey)
{
    if (strKey.rfind("Shift+", 0) != 0 || strKey.find("Ctrl+") != std::string::npos) return false;
    return strKey.size() - strKey.rfind('+') - 1 == 1;
}

// The hosted control's event mappings: name=value pairs, values quoted or up to a blank.
std::vector<std::pair<std::string, std::string>> EventMappings(std::string str)
{
    std::vector<std::pair<std::string, std::string>> out;
    while (!str.empty()) {
        const size_t iEq = str.find('=');
        if (iEq == std::string::npos) {
            out.emplace_back(str, "");
            break;
        }
        std::string strName = str.substr(0, iEq);
        str.erase(0, iEq + 1);
        std::string strValue;
        if (!str.empty() && str[0] == '"') {
            const size_t iEnd = str.find('"', 1);
            strValue = str.substr(1, iEnd == std::string::npos ? std::string::npos : iEnd - 1);
            str.erase(0, iEnd == std::string::npos ? str.size() : std::min(str.size(), iEnd + 2));
        } else {
            const size_t iBlank = str.find(' ');
            strValue = str.substr(0, iBlank);
            str.erase(0, iBlank == std::string::npos ? str.size() : iBlank + 1);
        }
        out.emplace_back(strName, strValue);
    }
    return out;
}
} // namespace

// ---- Setting up.

std::string RyCSharpGenerator::KeyText(JnPnlElem* pKey)
{
    if (!pKey) return "";
    std::string str = pKey->ReadText(kPropKey);
    if (!str.empty()) return str;
    // Without names of keys in the element table, the key's number names it.
    std::unique_ptr<JnStoreValue> pValue = pKey->ReadValue(kPropKey);
    const LONG lCode = pValue ? pValue->lGetValue() : 0;
    const LONG lKey = lCode & ~(JN_KEY_SHIFT | JN_KEY_CTRL);
    if (!lKey) return "";
    if (lCode & JN_KEY_SHIFT) str += "Shift+";
    if (lCode & JN_KEY_CTRL) str += "Ctrl+";
    char sz[32];
    if ((lKey >= '0' && lKey <= '9') || (lKey >= 'A' && lKey <= 'Z'))
        std::snprintf(sz, sizeof sz, "%c", static_cast<char>(lKey));
    else if (lKey >= 0x70 && lKey <= 0x87)
        std::snprintf(sz, sizeof sz, "F%ld", static_cast<long>(lKey - 0x6F));
    else
        std::snprintf(sz, sizeof sz, "0x%lX", static_cast<unsigned long>(lKey));
    return str + sz;
}

int RyCSharpGenerator::fInitPanelClass()
{
    if (!m_pLayout || !(fHasPanel() || fHasPage())) return 0;
    if (!m_pGenPnl) {
        RegisterViewMaker();
        m_pGenPnl = std::make_unique<JnGenPnl>(m_pLayout, GenObj().pkGetQueryStore(), pobjGetRealObject(), 0,
                                               Dialect().eGenPnlLanguage, fHasPage());
    }
    JnPanel* pLayout = m_pGenPnl->pkGetLayout();
    m_pPanelRoot = pLayout;
    m_strPanelClassText.Format("%s_RyPnl", m_strImplName.c_str());
    if (pLayout) pLayout->fSetCurrentFilter(1);
    m_pGenPanelRoot = pLayout ? pkGetGenPnlElem(pLayout) : nullptr;
    // The logical events by text (the first of a text) and by own name (the last).
    m_eventsByText.clear();
    m_eventsByName.clear();
    for (JnPnlElem* pEvent : m_pGenPnl->rkGetEvents()) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pEvent);
        if (!pView) continue;
        RyString strText;
        m_eventsByText.emplace(pView->pszGetString(strText, kPropText), pView);
        m_eventsByName[OwnName(pEvent)] = pEvent;
    }
    return 1;
}

void RyCSharpGenerator::RegisterViewMaker() { RyGenCSharpPnlElem::Register(); }

JnGenPnlElem* RyCSharpGenerator::pkFindEventView(const char* pszName)
{
    RY_ASSERT_AT(pszName && m_pGenPnl, 1610, return nullptr);
    auto it = m_eventsByText.find(pszName);
    return it == m_eventsByText.end() ? nullptr : it->second;
}

int RyCSharpGenerator::fHasMenu()
{
    return m_pGenPnl && m_pGenPnl->pkGetMenuElem() && !m_pGenPnl->rkGetMenuItems().empty();
}

int RyCSharpGenerator::fHasToolBar()
{
    if (!m_pGenPnl || !m_pGenPnl->pkGetToolbarElem()) return 0;
    for (JnPnlElem* p : m_pGenPnl->rkGetToolbarItems())
        if (p->eGetType() == kTypeToolbarButton) return 1;
    return 0;
}

// ---- The class.

int RyCSharpGenerator::GenPanelClass()
{
    Write("\n");
    WriteAt(4, kRule.c_str());
    WriteAt(4, "// RyPnl class\n\n");
    PrintfAt(4, "public partial class %s_RyPnl : Ry%s\n", m_strImplName.c_str(), fHasPanel() ? "Panel" : "Page");
    WriteAt(4, "{\n");
    GenContextDecl(8, 0, nullptr);
    Write("\n");
    WriteAt(8, "// Control Declarations\n");
    GenPanelConstructors();
    GenRoutedCommands();
    GenPanelClassGap();
    GenPanelInit();
    GenPanelStartHandler();
    GenAccessMethods();
    return 1;
}

int RyCSharpGenerator::GenPanelConstructors()
{
    const char* pszImpl = m_strImplName.c_str();
    Write("\n");
    PrintfAt(8, "public %s_RyPnl()\n", pszImpl);
    WriteAt(8, "{\n");
    Write("\n");
    WriteAt(12, "InitializeComponent();\n");
    WriteAt(12, "RegCommand();\n");
    WriteAt(8, "}\n");
    Write("\n");
    PrintfAt(8, "public %s_RyPnl(%s_RyFnc function)\n", pszImpl, pszImpl);
    WriteAt(12, ": base(function)\n");
    WriteAt(8, "{\n");
    WriteAt(12, "fnc = function;\n");
    GenContextInit(12, 0, 0, 1);
    WriteAt(12, "InitializeComponent();\n");
    WriteAt(12, "RegCommand();\n");
    WriteAt(8, "}\n");
    return 1;
}

void RyCSharpGenerator::GenRoutedCommands()
{
    const std::vector<JnPnlElem*> none;
    const std::vector<JnPnlElem*>& events = m_pGenPnl ? m_pGenPnl->rkGetEvents() : none;
    for (JnPnlElem* pEvent : events)
        if (JnGenPnlElem* pView = pkGetGenPnlElem(pEvent))
            PrintfAt(4, "public static RoutedCommand Command%d = new RoutedCommand(\"%s\", typeof(Ry%s));\n",
                     pView->iGetId(), EventName(pView).c_str(), fHasPage() ? "Page" : "Panel");
    Write("\n");
    WriteAt(12, "private void RegCommand()\n");
    WriteAt(12, "{\n");
    for (JnPnlElem* pEvent : events)
        if (JnGenPnlElem* pView = pkGetGenPnlElem(pEvent)) {
            const int iId = pView->iGetId();
            PrintfAt(
                16,
                "this.CommandBindings.Add(new CommandBinding(Command%d, Command%d_Executed, Command%d_CanExecute));\n",
                iId, iId, iId);
            PrintfAt(16, "this.RyCommands.Add(%d, Command%d);\n", iId, iId);
        }
    WriteAt(12, "}\n");
}

void RyCSharpGenerator::GenPanelClassGap() { Write("\n"); }

int RyCSharpGenerator::GenPanelInit()
{
    Write("\n");
    WriteAt(8, "public void init()\n");
    WriteAt(8, "{\n");
    WriteAt(12, "RyScrollViewerX.RyUIMain = this;\n");
    WriteAt(12, "accessPanel(Accessmode.REGFIELD);\n");
    m_fInPanelClass = 1;
    WriteAt(12, "int gridindex = 0;\n");
    if (m_pGenPanelRoot) GenElementState(12, m_pGenPanelRoot, 1);
    GenPanelElements(3);
    Write("\n");
    // The event part of the panel element walk: every control's physical events, and the
    // menu items' commands, are recorded for their handler methods.
    if (m_pGenPnl) {
        for (JnPnlElem* p : m_pGenPnl->rkGetControls())
            if (JnGenPnlElem* pView = pkGetGenPnlElem(p)) GenElementEvents(pView, 0, 0);
        for (JnPnlElem* p : m_pGenPnl->rkGetToolbarItems())
            if (JnGenPnlElem* pView = pkGetGenPnlElem(p)) GenElementEvents(pView, 0, 0);
        for (JnPnlElem* p : m_pGenPnl->rkGetMenuItems())
            if (auto* pView = dynamic_cast<RyGenCSharpPnlElem*>(pkGetGenPnlElem(p)))
                GenControlEvent(pView, pView, RyString(), RyString(), 0, 0);
    }
    GenLogicalEvents();
    GenKeyboardEvents();
    if (m_pGenPanelRoot) GenElementEvents(m_pGenPanelRoot, 0, 0);
    for (const RyCSharpEventMethod& method : m_eventMethods)
        if (!method.strWindowEvent.empty())
            PrintfAt(12, "%s += %s;\n", method.strWindowEvent.c_str(), method.strName.c_str());
    if (fHasMenu()) WriteAt(12, "ReserveMenu(RyMenuX);\n");
    if (fHasToolBar()) WriteAt(12, "ReserveToolbar(RyToolX);\n");
    WriteAt(0, "\n");
    WriteAt(12, "RegisterDelegates();\n");
    WriteAt(0, "\n");
    WriteAt(8, "}\n");
    return 1;
}

int RyCSharpGenerator::GenLogicalEvents()
{
    if (!m_pGenPnl) return 0;
    for (JnPnlElem* pEvent : m_pGenPnl->rkGetEvents())
        if (JnGenPnlElem* pView = pkGetGenPnlElem(pEvent))
            PrintfAt(12, "RegisterLogicalEvent(%d, \"%s\");\n", pView->iGetId(), EventName(pView).c_str());
    for (JnPnlElem* pItem : m_pGenPnl->rkGetMenuItems()) pkGetGenPnlElem(pItem);
    return 0;
}

void RyCSharpGenerator::GenKeyboardEvents()
{
    RY_ASSERT_AT(m_pPanelRoot, 1780, return);
    JnPnlElem* pGroup = m_pPanelRoot->pkGetElementByType(kTypeKeyGroup);
    if (!pGroup) return;
    JnContainer<JnPnlElem> keys;
    pGroup->pkGetAllElements(keys);
    for (JnPnlElem* pKey : keys) {
        if (pKey->eGetType() != kTypeKey) continue;
        JnPnlElem* pTarget = pKey->pkGetIdProperty(kPropKeyTarget);
        if (pTarget && pTarget->eGetType() == kTypeMenuItem) pTarget = pTarget->pkGetIdProperty(kPropEvent);
        JnGenPnlElem* pTargetView = pTarget ? pkGetGenPnlElem(pTarget) : nullptr;
        JnGenPnlElem* pKeyView = pkGetGenPnlElem(pKey);
        if (!pTargetView || !pKeyView) continue;
        PrintfComment("%s: %s \n", RyResText(kTxtPnlKeyEvent), pTargetView->pszGetCommentText());
        const RyString strKey = KeyText(pKey).c_str();
        if (IsUnsupportedKey(strKey.str())) {
            fJnErrorLog(pobjGetRealObject(), nullptr, kMsgCSharpKeycodeUnsupported, strKey.c_str());
            PrintfComment("The Keycode '%s' is not supported by C#, and will be ignored.\n", strKey.c_str());
            continue;
        }
        PrintfAt(12, "RegisterKeyboardEvent(\"%s\", %d);\n", CSharpEscapeLiteral(strKey.c_str()).c_str(),
                 pTargetView->iGetId());
    }
    keys.FlushElems();
}

int RyCSharpGenerator::GenEventsHandler(JnADBlock* pBlock)
{
    PrintfCommentBox("%s", RyResText(kTxtPnlHandler));
    Write("\n");
    WriteAt(8, "public override void eventsHandler()\n");
    WriteAt(8, "{\n");
    PrintfAt(12, "%s_RyPnl panel = this;\n", m_strImplName.c_str());
    if (pBlock) GenBlock(12, pBlock, -1);
    WriteAt(8, "}\n");
    return 1;
}

int RyCSharpGenerator::GenPanelStartHandler()
{
    GenEventsHandler(m_pPanelStartBlock);
    m_fInPanelClass = 0;
    return 1;
}

int RyCSharpGenerator::GenAccessMethods()
{
    Write("\n");
    WriteAt(8, kRule.c_str());
    WriteAt(8, "// Access Methods\n\n");
    WriteAt(8, "protected bool accessPanel(Accessmode accessmode)\n");
    WriteAt(8, "{\n");
    WriteAt(12, "bool result = false;\n");
    for (RyVariable* pVar : rkGetValidVariables())
        if (IsVariableOfPanel(pVar)) GenVariableAccess(pVar, 1);
    Write("\n");
    WriteAt(12, "return result;\n");
    WriteAt(8, "}\n");
    for (RyVariable* pVar : rkGetValidVariables())
        if (IsVariableOfPanel(pVar)) GenVariableAccess(pVar, 2);
    Write("\n");
    return 1;
}

int RyCSharpGenerator::GenCommandHandlers()
{
    if (!m_pGenPnl) return 0;
    for (JnPnlElem* pEvent : m_pGenPnl->rkGetEvents()) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pEvent);
        if (!pView) continue;
        const int iId = pView->iGetId();
        PrintfAt(12, "private void Command%d_Executed(object sender, ExecutedRoutedEventArgs e)\n", iId);
        WriteAt(12, "{\n");
        WriteAt(16, "TrrigerParentEvent(e);\n");
        PrintfAt(16, "CurrentAction = %d;\n", iId);
        WriteAt(16, "try\n");
        WriteAt(16, "{\n");
        WriteAt(20, "RyWPF.RyUiUtil.RyCursorAPI.SetBusyState();\n");
        WriteAt(20, "eventsHandler();\n");
        WriteAt(16, "}\n");
        WriteAt(16, "catch (System.Exception exception)\n");
        WriteAt(16, "{\n");
        WriteAt(20, "M_RyApp.logx(RyLog.ERROR, M_RyApp.getResourceString2(\"MSG_ErorInEventHandler\"), new "
                    "System.Object[] { sender.ToString(),exception.Message });");
        WriteAt(20, "if (M_RyApp.LogStackTrace)");
        WriteAt(24, "M_RyApp.logx(RyLog.ERROR, exception.StackTrace);");
        WriteAt(16, "}\n");
        WriteAt(16, "e.Handled = true;\n");
        WriteAt(12, "}\n");
        PrintfAt(12, "private void Command%d_CanExecute(object sender, CanExecuteRoutedEventArgs e)\n", iId);
        WriteAt(12, "{\n");
        PrintfAt(16, "e.CanExecute = !IsEventDisabled(%d);\n", iId);
        WriteAt(16, "e.Handled = true;\n");
        WriteAt(12, "}\n");
    }
    return 0;
}

// ---- Events.

int RyCSharpGenerator::GenEventCondition(int iCol, JnADBlock* pStatement)
{
    RY_ASSERT_AT(pStatement, 1530, return 0);
    JnADOperation* pOperation = pStatement->pkGetOperation(0, 1);
    if (!pOperation) return 0;
    std::vector<JnADParameter*> tokens;
    for (JnADParameter* p : pOperation->rkGetParameters()) tokens.push_back(p);
    WriteAt(iCol, "if( ");
    if (tokens.empty()) Printf("true /*%s*/", RyResText(kTxtPnlAnyEvent));
    int fAllElements = 1;
    for (size_t i = 0; i < tokens.size(); ++i) {
        RyPanelElement* pElement = tokens[i]->rPanelElement();
        if (!pElement) {
            // A token that names no panel element never holds; the condition stays whole.
            const char* pszText = tokens[i]->pszGetText();
            Printf("false /* %s is no panel element */", CSharpCommentText(pszText ? pszText : "").c_str());
            fAllElements = 0;
        } else {
            const char* pszName = pElement->pszGetBaseName();
            if (JnGenPnlElem* pView = m_pGenPnl ? pkFindEventView(pszName) : nullptr)
                Printf("%s%s == %d /* %s */", Dialect().fPanelAction ? pszPanelPrefix() : "",
                       Dialect().pszCurrentAction, pView->iGetId(),
                       CSharpCommentText(pView->pszGetCommentText()).c_str());
            else
                Printf("false /* event %s does not exist */", CSharpCommentText(pszName).c_str());
        }
        if (i + 1 < tokens.size()) Printf(" || ");
    }
    Printf(" )");
    return fAllElements;
}

void RyCSharpGenerator::GenElementEvents(JnGenPnlElem* pElem, int fInline, int fDisplay)
{
    RY_ASSERT_AT(pElem, 1890, return);
    if (pElem == m_pGenPanelRoot) {
        JnPnlElem* pWindow = m_pPanelRoot ? m_pPanelRoot->pkGetElementByType(kTypeWindowEvents) : nullptr;
        if (JnGenPnlElem* pView = pWindow ? pkGetGenPnlElem(pWindow) : nullptr) GenElementEvents(pView, fInline, 0);
        return;
    }
    auto* pCtrl = dynamic_cast<RyGenCSharpPnlElem*>(pElem);
    if (!pCtrl) return;
    JnPnlElem* pOwner = pElem->pGetElement();
    if (pElem->eGetType() == kTypeFieldValue)
        pOwner = pOwner ? pOwner->pkGetParent() : nullptr;
    else if (pElem->eGetType() == kTypeGridField)
        pOwner = pElem->pGetDataElement();
    auto Hand = [&](JnGenPnlElem* pEventView, const RyString& strEvent, const RyString& strLogical) {
        GenElementEvent(pCtrl, pEventView, strEvent, strLogical, fInline, fDisplay);
    };
    for (JnPnlElem* pEvent : PhysicalEvents(pOwner))
        if (JnGenPnlElem* pEventView = pkGetGenPnlElem(pEvent)) Hand(pEventView, RyString(), RyString());
    if (pElem->eGetCtrlType() == JnGenPnlElem::CT_ACTIVEX) {
        RyString strMappings;
        pElem->pszGetString(strMappings, kPropEventMappings);
        for (const auto& [strName, strValue] : EventMappings(strMappings.str()))
            Hand(nullptr, RyString(strName.c_str()), RyString(strValue.c_str()));
    }
}

JnGenPnlElem* RyCSharpGenerator::pkGetLogicalEventView(JnGenPnlElem* pEventElem, const RyString& strLogicalEvent)
{
    JnPnlElem* pLogical = nullptr;
    if (pEventElem) {
        pLogical = pEventElem->pGetElement()->pkGetIdProperty(kPropEvent);
    } else {
        auto it = m_eventsByName.find(strLogicalEvent.str());
        if (it != m_eventsByName.end()) pLogical = it->second;
    }
    return pLogical ? pkGetGenPnlElem(pLogical) : nullptr;
}

std::string RyCSharpGenerator::PhysicalEventName(JnGenPnlElem* pEventElem, const RyString& strEvent)
{
    return pEventElem ? OwnName(pEventElem->pGetElement()) : strEvent.str();
}

void RyCSharpGenerator::GenControlEvent(RyGenCSharpPnlElem* pCtrl, JnGenPnlElem* pEventElem, const RyString& strEvent,
                                        const RyString& strLogicalEvent, int fInline, int fDisplay)
{
    RY_ASSERT_AT(pCtrl, 1960, return);
    JnGenPnlElem* pLogicalView = pkGetLogicalEventView(pEventElem, strLogicalEvent);
    if (!pLogicalView) return;
    const std::string strPhysical = PhysicalEventName(pEventElem, strEvent);
    const PElemType eType = pCtrl->eGetType();
    const int fWindow = eType == kTypeWindowEvents;
    const std::string strKind = pCtrl->pszGetKindName();
    const std::string strClass = pCtrl->pszGetClass();
    const bool fGrid = eType == kTypeRegion && strKind == "Grid";
    const bool fDatePicker = strClass == "RyDatePicker";
    const char* pszWpf = nullptr;
    int iKind = 0;
    auto Is = [&](const char* psz) { return strcasecmp(strPhysical.c_str(), psz) == 0; };
    auto KindIs = [&](std::initializer_list<const char*> names) {
        for (const char* psz : names)
            if (strKind == psz) return true;
        return false;
    };
    auto Set = [&](const char* psz, int k) {
        pszWpf = psz;
        iKind = k;
    };
    RyString strJavaBean;
    if (eType == kTypeActiveX && (std::strcmp(pCtrl->pszGetString(strJavaBean, kPropJavaClass), "") == 0 ||
                                  std::strcmp(strJavaBean.c_str(), "Non Applicable") == 0)) {
        Set(strPhysical.c_str(), 4);
    } else {
        if (eType == kTypeMenuItem) pszWpf = "Click";
        if (Is("Load Grid")) {
            if (fGrid) Set("RyLoadGrid", 0);
        } else if (Is("Pressed")) {
            Set(KindIs({"Checkbox", "Radiobutton"}) ? "RyPressed" : "Click", 0);
        } else if (Is("Modified")) {
            if (KindIs({"Checkbox", "Radiobutton"}))
                Set("Click", 0);
            else if (fDatePicker && !fDisplay)
                Set("SelectedDateChanged", 2);
            else if (strKind == "List" && !fDisplay)
                Set("SelectionChanged", 0);
            else if (strKind == "Combo" && !fDisplay)
                Set("RyModified", 0);
            else if (KindIs({"Edit", "MultilineEdit", "Password"}) && !fDisplay)
                Set("TextChanged", 0);
        } else if (Is("Updated")) {
            if (KindIs({"Edit", "MultilineEdit", "Spin", "Password"}) && !fDisplay) Set("RyUpdated", 0);
        } else if (Is("Double Click")) {
            if ((strKind != "Combo" && strKind != "Edit") || (strKind == "Edit" && !fDisplay))
                Set("MouseDoubleClick", 1);
        } else if (Is("Select")) {
            if (fGrid)
                pCtrl->lGetEnumProp(kPropWholeRowSelection) != 0 ? Set("SelectionChanged", 2)
                                                                 : Set("SelectedCellsChanged", 8);
        } else if (Is("Gained Focus")) {
            Set(fDatePicker ? "RyGotFocus" : "GotFocus", 0);
        } else if (Is("Lost Focus")) {
            Set(KindIs({"Combo", "List"}) || fDatePicker ? "RyPreviewLostKeyboardFocus" : "PreviewLostKeyboardFocus",
                0);
        } else if (Is("Changed")) {
            if (fGrid) Set("RyGridChanged", 0);
        } else if (Is("Query Close")) {
            Set("Closing", 4);
        } else if (Is("Clock Tick")) {
            Set("RyCLOCKTICK", 0);
        } else if (Is("Activated")) {
            Set("Activated", 4);
        } else if (Is("Deactivated")) {
            Set("Deactivated", 4);
        } else if (Is("Notified")) {
            Set("RyNOTIFIED", 0);
        } else if (Is("Mouse Down")) {
            Set("PreviewMouseDown", 1);
        } else if (Is("Mouse Up")) {
            Set("PreviewMouseUp", 1);
        } else if (Is("Mouse Move")) {
            Set("MouseMove", 6);
        } else if (Is("Drag")) {
            Set("RyDrag", 5);
        } else if (Is("Drag Enter")) {
            Set("PreviewDragEnter", 3);
        } else if (Is("Drag Over")) {
            Set("PreviewDragOver", 3);
        } else if (Is("Drag Leave")) {
            Set("PreviewDragLeave", 3);
        } else if (Is("Drop")) {
            Set("PreviewDrop", 3);
        } else if (Is("Drag End")) {
            Set("RyDragEnd", 7);
        } else if (!fDatePicker && Is("Minimum")) {
            Set("RyMINIMUM", 0);
        } else if (!fDatePicker && Is("Maximum")) {
            Set("RyMAXIMUM", 0);
        } else if (!fDatePicker && Is("Increment")) {
            Set("RyINCREMENT", 0);
        } else if (!fDatePicker && Is("Decrement")) {
            Set("RyDECREMENT", 0);
        } else if (Is("RyActionPerformed")) {
            Set("RyActionPerformed", 0);
        }
    }
    if (!pszWpf) return;
    // The window's events, which rise on the window itself, take the window flag's handler
    // name.
    const int fWindowEvent =
        fWindow || Is("Query Close") || Is("Clock Tick") || Is("Activated") || Is("Deactivated") || Is("Notified");
    RyString strEventIdent = pszWpf;
    const std::string strEventName = pszMakeIdentifier(strEventIdent);
    RyString strHandler;
    if (fWindowEvent)
        strHandler.Format("_%d_%s", pCtrl->iGetId(), strEventName.c_str());
    else
        strHandler.Format("%s_%s", pCtrl->pszGetImplName(), strEventName.c_str());
    const int fOnWindow = !fWindow && (Is("Query Close") || Is("Activated") || Is("Deactivated"));
    if (fInline) {
        if (!fOnWindow) Printf(" %s=\"%s\"", strEventName.c_str(), strHandler.c_str());
        return;
    }
    if (!m_eventMethodNames.insert(strHandler.str()).second) return;
    m_eventMethods.push_back(
        RyCSharpEventMethod{pLogicalView->iGetId(), strHandler, iKind, fOnWindow ? strEventName : std::string()});
}
