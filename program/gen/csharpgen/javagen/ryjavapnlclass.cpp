// The Java panel class: "<impl>_RyPnl" nested in the function class, with its constructor,
// clearReferences, init binding every control with its values, events and button groups,
// startPanel, the panel action handler eventsHandler and the access methods; the element
// walk that declares, binds and clears the controls; and the registration of a control's
// physical events with the run time.
#include "program/gen/csharpgen/javagen/ryjavagenerator.h"

#include "program/gen/csharpgen/rycsharpelemprop.h"

#include "program/gen/csharpgen/javagen/rygenjavapnlelem.h"

#include "program/gen/base/jngenpnl.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/main/jnpnlutils.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/utils/jnapplication.h"
#include "resources/ids/csharpxaml.h"
#include "resources/ids/javagen.h"
#include "resources/ids/pnlclass.h"
#include "tables/rypnpids.h"
#include "winbase/error/errreport.h"

#include <algorithm>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {
const char* const kSource = "SRC\\GEN\\JAVAGEN\\Javaevt";
const std::string kRule(80, '/');

constexpr PElemType kTypeRegion = 3;
constexpr PElemType kTypeWindowEvents = 17;
constexpr PElemType kTypeMenuItem = 25;
constexpr PElemType kTypeFieldValue = 38;
constexpr PElemType kTypeKey = 45;
constexpr PElemType kTypeKeyGroup = 46;
constexpr PElemType kTypeGridField = 47;
constexpr PElemType kTypeColumnHeading = 48;

std::string Literal(const char* psz) { return CSharpEscapeLiteral(psz ? psz : "", 1); }

const char* pszKindOf(JnGenPnlElem* pView)
{
    auto* p = dynamic_cast<RyGenCSharpPnlElem*>(pView);
    return p ? p->pszGetKindName() : "";
}

// The Java event constants of the panel's physical events, by name without regard to case.
struct EventRow {
    const char* pszName;
    const char* pszConstant;
    int fWindow;
};
constexpr EventRow kEvents[] = {
    {"Pressed", "RyCtrlData.PRESSED", 0},
    {"Modified", "RyCtrlData.MODIFIED", 0},
    {"Updated", "RyCtrlData.UPDATED", 0},
    {"Double Click", "RyCtrlData.DOUBLECLICK", 0},
    {"Select", nullptr, 0},
    {"Gained Focus", "RyCtrlData.FOCUSGAINED", 0},
    {"Lost Focus", "RyCtrlData.FOCUSLOST", 0},
    {"Changed", "RyCtrlData.MODIFIED", 0},
    {"Query Close", "RyCtrlData.QUERYCLOSE", 1},
    {"Clock Tick", "RyCtrlData.CLOCKTICK", 1},
    {"Notified", "RyCtrlData.NOTIFIED", 1},
    {"Mouse Down", "RyCtrlData.MOUSEDOWN", 0},
    {"Mouse Up", "RyCtrlData.MOUSEUP", 0},
    {"Mouse Move", "RyCtrlData.MOUSEMOVE", 0},
    {"Drag", "EvtDragStart", 0},
    {"Drag Enter", "EvtDragEnter", 0},
    {"Drag Over", "EvtDragOver", 0},
    {"Drag Leave", "EvtDragLeave", 0},
    {"Drop", "EvtDragEnd", 0},
    {"Drag End", "EvtDragAfter", 0},
    {"Minimum", "RyCtrlData.MINIMUM", 0},
    {"Maximum", "RyCtrlData.MAXIMUM", 0},
    {"Increment", "RyCtrlData.INCREMENT", 0},
    {"Decrement", "RyCtrlData.DECREMENT", 0},
};
constexpr std::pair<const char*, const char*> kBeanEvents[] = {
    {"mouseEntered", "RyCtrlData.MOUSE_ENTERED"},
    {"mouseExited", "RyCtrlData.MOUSE_EXITED"},
    {"componentResized", "RyCtrlData.COMPONENT_RESIZED"},
    {"componentMoved", "RyCtrlData.COMPONENT_MOVED"},
    {"componentShown", "RyCtrlData.COMPONENT_SHOWN"},
    {"componentHidden", "RyCtrlData.COMPONENT_HIDDEN"},
    {"keyTyped", "RyCtrlData.KEY_TYPED"},
    {"keyPressed", "RyCtrlData.KEY_PRESSED"},
    {"keyReleased", "RyCtrlData.KEY_RELEASED"},
    {"itemStateChanged", "RyCtrlData.ITEM_STATE_CHANGED"},
    {"itemSelected", "RyCtrlData.SELECTED"},
    {"itemDeselected", "RyCtrlData.DESELECTED"},
    {"focusGained", "RyCtrlData.FOCUSGAINED"},
    {"focusLost", "RyCtrlData.FOCUSLOST"},
    {"mousePressed", "RyCtrlData.MOUSEDOWN"},
    {"mouseReleased", "RyCtrlData.MOUSEUP"},
    {"mouseMoved", "RyCtrlData.MOUSEMOVE"},
    {"mouseClicked", "RyCtrlData.PRESSED"},
    {"propertyChange", "RyCtrlData.PROPERTYCHANGE"},
    {"vetoableChange", "RyCtrlData.VETOABLECHANGE"},
    {"actionPerformed", "RyCtrlData.BEANACTION"},
    {"stateChanged", "RyCtrlData.SWINGCHANGE"},
};
} // namespace

void RyJavaGenerator::RegisterViewMaker() { RyGenJavaPnlElem::Register(); }

std::string RyJavaGenerator::LanguageName()
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    const char* psz = pMdl ? NameLanguage(pMdl->CurrentLanguageId()) : nullptr;
    return psz ? psz : "";
}

// ---- The class.

int RyJavaGenerator::GenPanelClass()
{
    Write("\n");
    WriteAt(4, kRule.c_str());
    WriteAt(4, "// RyPnl class\n\n");
    PrintfAt(4, "final class %s_RyPnl extends RyPanel\n", m_strImplName.c_str());
    WriteAt(4, "{\n");
    GenContextDecl(8, 0, nullptr);
    Write("\n");
    WriteAt(8, "// Control Declarations\n");
    GenPanelElements(0);
    GenPanelConstructor();
    GenClearReferences();
    GenPanelInit();
    GenStartPanel();
    GenPanelStartHandler();
    GenAccessMethods();
    WriteAt(4, "}\n");
    return 1;
}

int RyJavaGenerator::GenPanelConstructor()
{
    Write("\n");
    PrintfAt(8, "public %s_RyPnl(RyFunction fnc)\n", m_strImplName.c_str());
    WriteAt(8, "{\n");
    JnGenPnlElem* pRoot = m_pGenPanelRoot;
    PrintfAt(12, "super(fnc, \"%s\", %d, \"%s\");\n", Literal(m_strImplName.c_str()).c_str(),
             pRoot ? pRoot->iGetId() : 0, Literal(pRoot ? pRoot->pszGetCommentText() : "").c_str());
    Write("\n");
    GenContextInit(12, 0, 0, 1);
    WriteAt(8, "}\n");
    return 1;
}

void RyJavaGenerator::GenClearReferences()
{
    Write("\n");
    WriteAt(8, "public void clearReferences()\n");
    WriteAt(8, "{\n");
    GenPanelElements(4);
    for (const char* psz : {"v = null;\n", "in = null;\n", "out = null;\n", "super.clearReferences();\n"})
        WriteAt(12, psz);
    WriteAt(8, "}\n");
}

int RyJavaGenerator::GenPanelInit()
{
    Write("\n");
    WriteAt(8, "public void init()\n");
    WriteAt(8, "{\n");
    m_fInPanelClass = 1;
    if (m_pGenPanelRoot) GenElementState(12, m_pGenPanelRoot, 1);
    WriteAt(12, "load();\n");
    Write("\n");
    GenPanelElements(3);
    GenLogicalEvents();
    GenKeyboardEvents();
    if (m_pGenPanelRoot) GenElementEvents(m_pGenPanelRoot, 0, 0);
    WriteAt(8, "}\n");
    return 1;
}

int RyJavaGenerator::GenStartPanel()
{
    Write("\n");
    WriteAt(8, "public void startPanel()\n");
    WriteAt(8, "{\n");
    WriteAt(12, "show();\n");
    WriteAt(8, "}\n");
    return 1;
}

int RyJavaGenerator::GenEventsHandler(JnADBlock* pBlock)
{
    PrintfCommentBox("%s", RyResText(kTxtPnlHandler));
    Write("\n");
    WriteAt(8, "public void eventsHandler()\n");
    WriteAt(8, "{\n");
    WriteAt(12, "RyFunction fnc = getFunction();\n\n");
    if (pBlock) GenBlock(12, pBlock, -1);
    WriteAt(8, "}\n");
    return 1;
}

int RyJavaGenerator::GenPanelStartHandler()
{
    GenEventsHandler(m_pPanelStartBlock);
    m_fInPanelClass = 0;
    return 1;
}

int RyJavaGenerator::GenAccessMethods()
{
    Write("\n");
    WriteAt(8, kRule.c_str());
    WriteAt(8, "// Access Methods\n\n");
    WriteAt(8, "protected boolean accessPanel(byte accessMode)\n");
    WriteAt(8, "{\n");
    WriteAt(12, "boolean result = false;\n");
    GenAccessVariables(1);
    WriteAt(12, "return result;\n");
    WriteAt(8, "}\n");
    GenAccessVariables(2);
    return 1;
}

// ---- Events.

int RyJavaGenerator::GenLogicalEvents()
{
    if (!m_pGenPnl) return 0;
    for (JnPnlElem* pEvent : m_pGenPnl->rkGetEvents())
        if (JnGenPnlElem* pView = pkGetGenPnlElem(pEvent))
            PrintfAt(12, "getPanelData().registerLogicalEvent(%d, \"%s\");\n", pView->iGetId(),
                     Literal(pView->pszGetCommentText()).c_str());
    for (JnPnlElem* pItem : m_pGenPnl->rkGetMenuItems())
        if (auto* pView = dynamic_cast<RyGenJavaPnlElem*>(pkGetGenPnlElem(pItem)))
            GenControlEvent(pView, pView, RyString(), RyString());
    return 0;
}

void RyJavaGenerator::GenKeyboardEvents()
{
    RY_ASSERT_AT(m_pPanelRoot, 1780, return);
    JnPnlElem* pGroup = m_pPanelRoot->pkGetElementByType(kTypeKeyGroup);
    if (!pGroup) return;
    JnContainer<JnPnlElem> keys;
    pGroup->pkGetAllElements(keys);
    const std::vector<JnPnlElem*> list(keys.begin(), keys.end());
    keys.FlushElems();
    for (JnPnlElem* pKey : list) {
        if (pKey->eGetType() != kTypeKey) continue;
        JnPnlElem* pTarget = pKey->pkGetIdProperty(kPropKeyTarget);
        if (pTarget && pTarget->eGetType() == kTypeMenuItem) pTarget = pTarget->pkGetIdProperty(kPropEvent);
        JnGenPnlElem* pTargetView = pTarget ? pkGetGenPnlElem(pTarget) : nullptr;
        if (!pTargetView || !pkGetGenPnlElem(pKey)) continue;
        PrintfComment("%s: %s \n", RyResText(kTxtPnlKeyEvent), pTargetView->pszGetCommentText());
        PrintfAt(12, "getPanelData().registerKeyboardEvent(\"%s\", %d);\n", Literal(KeyText(pKey).c_str()).c_str(),
                 pTargetView->iGetId());
    }
}

void RyJavaGenerator::GenElementEvent(RyGenCSharpPnlElem* pCtrl, JnGenPnlElem* pEventElem, const RyString& strEvent,
                                      const RyString& strLogicalEvent, int, int)
{
    GenControlEvent(dynamic_cast<RyGenJavaPnlElem*>(pCtrl), pEventElem, strEvent, strLogicalEvent);
}

void RyJavaGenerator::GenControlEvent(RyGenJavaPnlElem* pCtrl, JnGenPnlElem* pEventElem, const RyString& strEvent,
                                      const RyString& strLogicalEvent)
{
    RY_ASSERT_AT(pCtrl, 1960, return);
    JnGenPnlElem* pLogicalView = pkGetLogicalEventView(pEventElem, strLogicalEvent);
    if (!pLogicalView) return;
    PrintfComment("%s: %s -> %s \n", RyResText(kTxtPnlEvent), pCtrl->pszGetCommentText(),
                  pLogicalView->pszGetCommentText());
    const PElemType eType = pCtrl->eGetType();
    int fWindow = eType == kTypeWindowEvents;
    const bool fRegion = eType == kTypeRegion;
    const std::string strPhysical = PhysicalEventName(pEventElem, strEvent);
    auto Is = [&](const char* psz) { return strcasecmp(strPhysical.c_str(), psz) == 0; };
    std::string strConstant = "EvtNone";
    if (eType == kTypeMenuItem) strConstant = "RyCtrlData.MENUSELECTION";
    if (fRegion) strConstant = "RyCtrlData.GRIDLOAD";
    for (const EventRow& row : kEvents) {
        if (!Is(row.pszName)) continue;
        if (!row.pszConstant)
            strConstant = fRegion ? "RyCtrlData.GRIDSELECTION" : "EvtNone";
        else
            strConstant = row.pszConstant;
        if (row.fWindow) fWindow = 1;
        break;
    }
    if (strConstant.find("Drag") != std::string::npos) {
        GnrMessagef(this, kMsgJavaDragEventUnsupported, strConstant.c_str());
        return;
    }
    for (const auto& [pszName, pszConstant] : kBeanEvents)
        if (Is(pszName)) strConstant = pszConstant;
    if (strConstant == "EvtNone") return;
    if (pEventElem) {
        std::unique_ptr<JnStoreValue> pExist = pEventElem->pGetElement()->ReadValue(kPropPresent);
        if (pExist && pExist->lGetValue() != 1) {
            PrintfAt(4, "// No operation - Event '%s -> %s' set to Exist=No. \n",
                     CSharpCommentText(ElemOwnName(pCtrl->pGetElement()).c_str()).c_str(),
                     CSharpCommentText(strPhysical.c_str()).c_str());
            return;
        }
    }
    const std::string strName = Literal(pLogicalView->pszGetCommentText());
    if (fWindow)
        PrintfAt(12, "getPanelData().registerEvent(%s, %d, \"%s\");\n\n", strConstant.c_str(), pLogicalView->iGetId(),
                 strName.c_str());
    else
        PrintfAt(12, "%s.registerEvent(%s, %d, \"%s\");\n\n", pCtrl->pszGetImplName(), strConstant.c_str(),
                 pLogicalView->iGetId(), strName.c_str());
}

// ---- The elements.

void RyJavaGenerator::GenPanelElements(int eKind)
{
    if (!m_pGenPnl) return;
    if (eKind == 0) m_declared.clear();
    JnPnlElem* pGroupParent = nullptr;
    for (JnPnlElem* pElem : m_pGenPnl->rkGetControls()) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView) continue;
        const bool fGrid = pView->eGetType() == kTypeRegion && pView->fIsSubfile();
        if (eKind == 3) {
            if (fGrid) {
                GenPanelElement(pView, 3);
                GenGridColumns(pView, 3);
                continue;
            }
            if (pView->eGetType() == kTypeGridField) continue;
            // Only controls end a group: a field element around the buttons writes nothing.
            if (pView->eGetCtrlType() == JnGenPnlElem::CT_NONE) {
                GenPanelElement(pView, 3);
            } else if (pView->eGetCtrlType() == JnGenPnlElem::CT_RADIO) {
                if (pElem->pkGetParent() != pGroupParent) {
                    WriteAt(12, "getPanelData().finishButtonGroup();\n");
                    pGroupParent = pElem->pkGetParent();
                }
            } else if (pGroupParent) {
                WriteAt(12, "getPanelData().finishButtonGroup();\n");
                pGroupParent = nullptr;
            }
            GenPanelElement(pView, 3);
            continue;
        }
        if (eKind == 0 && fGenUsageTriples()) NoteShownLabels(pView);
        GenPanelElement(pView, eKind);
        if (fGrid) GenGridColumns(pView, eKind);
    }
    for (JnPnlElem* pItem : m_pGenPnl->rkGetMenuItems())
        if (JnGenPnlElem* pView = pkGetGenPnlElem(pItem)) GenPanelElement(pView, eKind);
    for (JnPnlElem* pItem : m_pGenPnl->rkGetToolbarItems())
        if (JnGenPnlElem* pView = pkGetGenPnlElem(pItem)) GenPanelElement(pView, eKind);
    Write("\n");
    if (eKind == 3) {
        WriteAt(12, "accessPanel(RyCtrlData.WRITE);\n");
        WriteAt(12, "layoutWindow();\n\n");
    }
}

void RyJavaGenerator::GenPanelElement(JnGenPnlElem* pElem, int eKind)
{
    if (!fHasPanel()) return;
    RY_ASSERT_AT(pElem, 40, return);
    auto* pView = dynamic_cast<RyGenJavaPnlElem*>(pElem);
    if (!pView || pView->eGetCtrlType() == JnGenPnlElem::CT_NONE || !*pView->pszGetClass()) return;
    const std::string strKind = pView->pszGetKindName();
    if (pView->eGetType() == kTypeGridField && !pView->pkGetFirstColumnHeading()) {
        if (eKind == 0) fJnErrorLog(m_pLayout, nullptr, kMsgJavaGridFieldWithoutHeading, pView->pszGetCommentText());
        return;
    }
    if (pView->fInSubfile() && !pView->fIsSubfile() && pView->eGetType() != kTypeGridField &&
        strKind != "ColumnHeading")
        return;
    const char* pszImpl = pView->pszGetImplName();
    const std::string strComment = CSharpCommentText(pView->pszGetCommentText());
    switch (eKind) {
    case 0:
        // A member is declared once, whichever walk reaches it first.
        if (!m_declared.insert(pszImpl).second) return;
        PrintfAt(8, "%s %s = null; /* %s */\n", pView->pszGetClass(), pszImpl, strComment.c_str());
        break;
    case 4:
        PrintfAt(12, "if(%s != null) %s.clearReferences();\n", pszImpl, pszImpl);
        PrintfAt(12, "%s = null; /* %s */\n", pszImpl, strComment.c_str());
        break;
    case 3: {
        const int iState = m_pGenPnl->iGetControlStateId(pView, 1);
        PrintfAt(12, "%s = (%s)bindControl(%d,%d); /* %s */\n", pszImpl, pView->pszGetClass(), pView->iGetId(), iState,
                 strComment.c_str());
        PrintfAt(12, "%s.setUniqueName(\"%s\");", pszImpl, pszImpl);
        GenValuePairs(pView, 1, 0, 0);
        GenElementEvents(pView, 0, 0);
        break;
    }
    default: CheckElementArg(pElem != nullptr); break;
    }
}

void RyJavaGenerator::GenGridColumns(JnGenPnlElem* pGrid, int eKind)
{
    RY_ASSERT_AT(pGrid, 300, return);
    if (!fHasPanel()) return;
    JnContainer<JnPnlElem> all;
    pGrid->pGetElement()->iGetCtElementDeep(all);
    std::vector<JnPnlElem*> elems(all.begin(), all.end());
    all.FlushElems();
    std::stable_sort(elems.begin(), elems.end(), [](JnPnlElem* a, JnPnlElem* b) { return SortJavaColumns(a, b) < 0; });
    for (JnPnlElem* p : elems) {
        if (p->fIsDeleted()) continue;
        JnGenPnlElem* pView = pkGetGenPnlElem(p);
        if (!pView) continue;
        if (eKind == 0 && std::string(pszKindOf(pView)) != "ColumnHeading") continue;
        GenPanelElement(pView, eKind);
    }
    if (eKind != 0) return;
    std::unordered_map<long, std::string> numbers;
    for (JnPnlElem* p : elems) {
        LONG lNumber = -1;
        if (p->eGetType() != kTypeGridField || !p->fCopyPropertyValue(kPropColumn, &lNumber) || lNumber < 0) continue;
        auto [it, fNew] = numbers.emplace(lNumber, ElemOwnName(p));
        if (!fNew)
            fJnErrorLog(m_pLayout, nullptr, kMsgCSharpDuplicateColumnNumbers, it->second.c_str(),
                        ElemOwnName(p).c_str());
    }
}

void RyJavaGenerator::GenValuePairs(JnGenPnlElem* pElem, int, int, int)
{
    RY_ASSERT_AT(pElem, 610, return);
    if (!pElem->fIsDataElement() || pElem->eGetCtrlType() == JnGenPnlElem::CT_EDIT || !pElem->pobjGetField()) return;
    std::vector<JnPnlElem*> values;
    JnContainer<JnPnlElem> below;
    pElem->pGetElement()->iGetCtElementDeep(below);
    for (JnPnlElem* p : below)
        if (p->eGetType() == kTypeFieldValue) values.push_back(p);
    below.FlushElems();
    values.push_back(pElem->pGetElement());
    const std::string strLanguage = LanguageName();
    const char* pszImpl = pElem->pszGetImplName();
    for (JnPnlElem* pValueElem : values) {
        JnGenPnlElem* pValueView = pkGetGenPnlElem(pValueElem);
        if (!pValueView || pValueView->lGetEnumProp(kPropPresent) != 1) continue;
        JnObj* pValue = pobjOwnProp(pValueElem, kPropValue);
        if (!pValue) continue;
        JnObj* pScope = pValue->pobjGetScope();
        RY_ASSERT_AT(pScope, 620, return);
        pkGetGenFld(pScope);
        RyString strLiteral;
        pszGetValueLiteral(pValue, strLiteral, 0);
        PrintfAt(12, "%s.addValuePair(getProperty(\"%s\"), %s);\n", pszImpl, ValueKey(pElem, pValue).c_str(),
                 strLiteral.c_str());
    }
    PrintfAt(12, "%s.finishValues();\n", pszImpl);
}

std::string RyJavaGenerator::ValueKey(JnGenPnlElem* pElem, JnObj* pValue)
{
    RyString strIdent(pValue->pszGetName());
    pszMakeIdentifier(strIdent);
    RyString strKey;
    strKey.Format("%s.%d.%s.%s", LanguageName().c_str(), pElem->iGetId(), strIdent.c_str(), "Value");
    return pszCFmt(strKey);
}
