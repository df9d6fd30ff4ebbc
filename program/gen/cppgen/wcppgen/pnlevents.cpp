// The events of a generated panel class: the logical events it registers, the mapping of
// each physical event and menu item onto one, and the conditions of the action diagram's
// event tests.
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "program/gen/base/jngenpnl.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/table/jnadtable.h"
#include "panel/data/jnpanel.h"
#include "panel/data/jnpnlelemgen.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/panel/rypanelelement.h"
#include "resources/ids/pnlclass.h"
#include "tables/rypnpids.h"

#include <string>
#include <strings.h>
#include <vector>

namespace {
constexpr PElemType kTypeRegion = 3;
constexpr PElemType kTypePhysicalEvent = 16;
constexpr PElemType kTypeWindow = 17;
constexpr PElemType kTypeMenuItem = 25;
constexpr PElemType kTypeFieldValue = 38;
constexpr PElemType kTypeGridField = 47;
constexpr int kParmPanelEvent = 28;
constexpr int kParmComEvent = 2;
constexpr int kTokenCall = 233;

// The event kinds by physical event name, in the order they are tried.
struct EventKind {
    const char* pszName;
    const char* pszKind;
    bool fPanelEvent;
};
const EventKind kEventKinds[] = {
    {"Pressed", "EvtPressed", false},       {"Modified", "EvtModified", false},
    {"Updated", "EvtChanged", false},       {"Double Click", "EvtDouble", false},
    {"Select", "EvtSelect", false},         {"Gained Focus", "EvtSetFocus", false},
    {"Lost Focus", "EvtKillFocus", false},  {"Changed", "EvtRecordChanged", false},
    {"Query Close", "EvtQueryClose", true}, {"Clock Tick", "EvtClockTick", true},
    {"Notified", "EvtNotified", true},      {"Mouse Down", "EvtMouseDown", false},
    {"Mouse Up", "EvtMouseUp", false},      {"Mouse Move", "EvtMouseOver", false},
    {"Drag", "EvtDragStart", false},        {"Drag Enter", "EvtDragEnter", false},
    {"Drag Over", "EvtDragOver", false},    {"Drag Leave", "EvtDragLeave", false},
    {"Drop", "EvtDragEnd", false},          {"Drag End", "EvtDragAfter", false},
    {"Minimum", "EvtMinimum", false},       {"Maximum", "EvtMaximum", false},
    {"Increment", "EvtIncrement", false},   {"Decrement", "EvtDecrement", false},
    {"Activated", "EvtActivated", false},   {"Deactivated", "EvtDeactivated", false},
};

// The type 16 children of the element, then those of its default element.
std::vector<JnPnlElem*> PhysicalEvents(JnPnlElem* pElem)
{
    std::vector<JnPnlElem*> out;
    if (!pElem) return out;
    for (JnPnlElem* p : pElem->rkGetChildren())
        if (p->eGetType() == kTypePhysicalEvent) out.push_back(p);
    if (JnPnlElem* pDefault = pElem->pkGetDefaultElement(); pDefault && pDefault != pElem)
        for (JnPnlElem* p : pDefault->rkGetChildren())
            if (p->eGetType() == kTypePhysicalEvent) out.push_back(p);
    return out;
}

std::string CFmt(const char* psz)
{
    RyString str = psz ? psz : "";
    return pszCFmt(str);
}
} // namespace

void JnWinCPPGenerator::GenLogicalEvents()
{
    JnGenPnl* pGenPnl = pkGetGenPnl();
    if (!pGenPnl) return;
    for (JnPnlElem* pElem : pGenPnl->rkGetEvents()) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView) continue;
        RyString strName = pView->pszGetCommentText();
        pszRCFmt(strName);
        RyString strText = strName;
        const int iString = iAddResourceString(pszRCFmt(strText));
        PrintfAt(4, "RegisterLogicalEvent(%d /*%s*/, %d);\n", iString, strName.c_str(), pView->iGetId());
    }
    for (JnPnlElem* pElem : pGenPnl->rkGetMenuItems())
        if (JnGenPnlElem* pView = pkGetGenPnlElem(pElem)) GenPhysicalEvent(pView, pView);
}

void JnWinCPPGenerator::GenControlEvents(JnGenPnlElem* pView)
{
    const char* const kSource = "Src\\Gen\\Wcppgen\\Ctrl_gen";
    RY_ASSERT(pView, return);
    JnGenPnl* pGenPnl = pkGetGenPnl();
    if (pGenPnl && pView == pGenPnl->pkGetRootView()) {
        JnPanel* pLayout = pGenPnl->pkGetLayout();
        if (!pLayout) return;
        for (JnPnlElem* p : pLayout->rkGetChildren())
            if (p->eGetType() == kTypeWindow) {
                if (JnGenPnlElem* pWindow = pkGetGenPnlElem(p); pWindow && pWindow != pView) GenControlEvents(pWindow);
                return;
            }
        return;
    }
    JnPnlElem* pElem = pView->pGetElement();
    if (pView->eGetType() == kTypeFieldValue)
        pElem = pElem->pkGetParent();
    else if (pView->eGetType() == kTypeGridField)
        pElem = pView->pGetDataElement();
    for (JnPnlElem* pEvent : PhysicalEvents(pElem))
        if (JnGenPnlElem* pEventView = pkGetGenPnlElem(pEvent)) GenPhysicalEvent(pView, pEventView);
}

void JnWinCPPGenerator::GenPhysicalEvent(JnGenPnlElem* pOwner, JnGenPnlElem* pEvent)
{
    const char* const kSource = "Src\\Gen\\Wcppgen\\Evt_gen";
    RY_ASSERT(pOwner && pEvent, return);
    JnPnlElem* pLogicalElem = pEvent->pGetElement()->pkGetIdProperty(kPropEvent);
    JnGenPnlElem* pLogical = pLogicalElem ? pkGetGenPnlElem(pLogicalElem) : nullptr;
    if (!pLogical) return;
    PrintfComment("%s: %s -> %s \n", RyResText(kTxtPnlEvent), pOwner->pszGetCommentText(),
                  pLogical->pszGetCommentText());
    const char* pszKind = "EvtNone";
    if (pOwner->eGetType() == kTypeMenuItem) pszKind = "EvtMenuCommand";
    if (pOwner->eGetType() == kTypeRegion) pszKind = "EvtGridLoad";
    bool fPanelEvent = pOwner->eGetType() == kTypeWindow;
    const std::string strName = pEvent->pGetElement()->rkGetName().c_str();
    for (const EventKind& k : kEventKinds) {
        if (strcasecmp(strName.c_str(), k.pszName) != 0) continue;
        pszKind = k.pszKind;
        if (std::string(k.pszName) == "Select" && pOwner->eGetType() == kTypeRegion) pszKind = "EvtRecSwitch";
        if (k.fPanelEvent) fPanelEvent = true;
        break;
    }
    LONG lExists = 1;
    if (!pEvent->pGetElement()->fCopyPropertyValue(kPropPresent, &lExists)) lExists = 1;
    if (lExists == 1) {
        if (fPanelEvent)
            WriteAt(4, "AddEvent(new RyLogEvent(RY_PANEL_EVENT, ");
        else
            PrintfAt(4, "AddEvent(new RyLogEvent(%d, ", pOwner->iGetId());
        Printf("%s, %d, \"%s\", \"%s\", %lu));\n\n", pszKind, pLogical->iGetId(),
               CFmt(pOwner->pszGetCommentText()).c_str(), CFmt(pLogical->pszGetCommentText()).c_str(),
               static_cast<unsigned long>(pLogical->lGetHelpKey()));
        NoteUsedTopic(pLogical);
    } else {
        PrintfAt(4, "// No operation - Event '%s -> %s' set to Exist=No. \n",
                 pOwner->pGetElement()->rkGetName().c_str(), strName.c_str());
    }
}

int JnWinCPPGenerator::GenEventCondition(int iCol, JnADBlock* pStatement)
{
    const char* const kSource = "Src\\Gen\\Wcppgen\\Evt_gen";
    RY_ASSERT(pStatement, return 0);
    JnADOperation* pOperation = pStatement->pkGetOperation(0, 1);
    if (!pOperation) return 0;
    std::vector<JnADParameter*> params;
    for (JnADParameter* p : pOperation->rkGetParameters()) params.push_back(p);
    auto kind = [](JnADParameter* p) { return p->pkGetDescription() ? p->pkGetDescription()->iNumber : 0; };
    if (!params.empty()) {
        const int iKind = kind(params.front());
        if ((iKind == kParmPanelEvent && !m_fPanelMember) || (iKind == kParmComEvent && !m_fEventHandler)) {
            m_fEventSwitch = 1;
        } else {
            m_fEventSwitch = 0;
            return 1;
        }
    }
    WriteAt(iCol, "if( ");
    if (params.empty()) Printf("True /*%s*/", RyResText(kTxtPnlAnyEvent));
    const char* pszPrefix = pszPanelPrefix();
    for (size_t i = 0; i < params.size(); ++i) {
        JnADParameter* p = params[i];
        if (i) Write(" || ");
        if ((kind(p) == kParmPanelEvent || kind(p) == kParmComEvent) && p->iGetKind() == kTokenCall) {
            if (!m_fPanelMember) {
                RyString str;
                WriteEventActionTest(str, p);
                Write(str.c_str());
            }
            continue;
        }
        RyPanelElement* pElement = p->rPanelElement();
        if (!pElement) return 0;
        const char* pszName = pElement->pszGetBaseName();
        if (JnGenPnlElem* pEvent = pkGetGenPnl() ? pkEventByName(pszName) : nullptr)
            Printf("%siGetAction() == %d /* %s */", pszPrefix, pEvent->iGetId(), pEvent->pszGetCommentText());
        else
            Printf("False /* event %s does not exist */", pszName);
    }
    Write(" )");
    return 1;
}
