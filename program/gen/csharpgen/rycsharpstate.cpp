// C# control states: the line that gives a control the style of its element in a state, the
// walk over an element and all below it, the states of what a logical event ties together
// (its controls, menu items and keys), the Set State statement, and the field elements of a
// variable's region that show a field.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"
#include "program/gen/csharpgen/rygencsharppnlelem.h"

#include "program/gen/base/jngenpnl.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "panel/data/jnpanel.h"
#include "panel/main/jnpnlfiltr.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/panel/rypanelelement.h"
#include "tables/rypnpids.h"

#include <string>
#include <utility>
#include <vector>

namespace {
const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpstat";

constexpr PElemType kTypeRegion = 3;
constexpr PElemType kTypePhysicalEvent = 16;
constexpr PElemType kTypeField = 23;
constexpr PElemType kTypeMenuItem = 25;
constexpr PElemType kTypeToolbarSpace = 42;
constexpr PElemType kTypeMenuSpace = 43;
constexpr PElemType kTypeKey = 45;
constexpr PElemType kTypeGridField = 47;

// Puts the element into a state and, when it goes, back into state 1.
class InState {
public:
    InState(JnPnlElem* pElem, int iState) : m_pElem(pElem) { Switch(iState); }
    InState(const InState&) = delete;
    InState& operator=(const InState&) = delete;
    ~InState() { Switch(1); }

private:
    void Switch(int iState)
    {
        if (!m_pElem) return;
        m_pElem->SetState(iState, 0);
        m_pElem->ResetCache();
    }
    JnPnlElem* m_pElem;
};

// The panel's elements of the type (those the filter passes and those of field elements).
std::vector<JnPnlElem*> OfType(JnPanel* pLayout, PElemType eType)
{
    std::vector<JnPnlElem*> out;
    JnPnlElemType* pType = pLayout ? pLayout->pkGetElementType(eType) : nullptr;
    if (!pType) return out;
    JnContainer<JnPnlElem> all;
    pType->iGetCtElement(all, nullptr);
    out.assign(all.begin(), all.end());
    all.FlushElems();
    return out;
}

bool FlagIn(JnPnlElem* pElem, int iPropId, int iState)
{
    if (!pElem) return false;
    InState state(pElem, iState);
    LONG l = 0;
    return pElem->fCopyPropertyValue(iPropId, &l) && l == 1;
}
} // namespace

// ---- One element.

void RyCSharpGenerator::GenElementState(int iCol, JnGenPnlElem* pElem, int iState)
{
    RY_ASSERT_AT(pElem && m_pGenPnl, 40, return);
    m_pGenPnl->iGetControlStateId(pElem, iState);
    const bool fRoot = pElem == m_pGenPanelRoot;
    if (!fRoot && pElem->eGetCtrlType() == JnGenPnlElem::CT_NONE) return;
    // An element of no control class (a field holding its label and data control) is not in
    // the XAML: it has no style to switch to.
    if (!fRoot && !*pElem->pszGetClass()) return;
    if (pElem->lGetEnumProp(kPropPresent) != 1) return;
    const PElemType eType = pElem->eGetType();
    if (eType == kTypeMenuItem && m_pGenPnl->rkGetMenuItems().empty()) return;
    if (eType == kTypeToolbarSpace || eType == kTypeMenuSpace) return;
    const char* pszQ = m_fInPanelClass ? "" : "panel.";
    const std::string strMember = pElem->pszGetImplName();
    const std::string strComment = CSharpCommentText(pElem->pszGetCommentText());
    auto* pCSharp = dynamic_cast<RyGenCSharpPnlElem*>(pElem);
    const std::string strKind = pCSharp ? pCSharp->pszGetKindName() : "";
    // The grid of a grid column and the column's name constant.
    auto GridAndColumn = [&](JnGenPnlElem* pColumn, std::string& strGrid, std::string& strColumn) {
        strGrid = "NULL";
        if (pColumn->fSubFileElement())
            if (JnGenPnlElem* pGrid = pkGetGridOfElement(pColumn)) strGrid = pGrid->pszGetImplName();
        RyGenCSharpFld* pFld = pColumn->pobjGetField() ? pkGetGenFld(pColumn->pobjGetField()) : nullptr;
        strColumn = pFld ? NameConstant(pFld->pszImplName()) : "NULL";
    };
    std::string strGrid, strColumn;
    // A run time that addresses a state by the resource id of the element's state.
    if (Dialect().fStatesById) {
        const int iResourceId = m_pGenPnl->iGetControlStateId(pElem, iState);
        const std::string strPrefix = fRoot ? "" : strMember + ".";
        PrintfAt(iCol, "%s%ssetState(%d); /* %s */\n", pszQ, strPrefix.c_str(), iResourceId, strComment.c_str());
        return;
    }
    if (eType == kTypeGridField) {
        GridAndColumn(pElem, strGrid, strColumn);
        PrintfAt(iCol, "%s%s.getRyGridColumn(%s).setCellState(\"%s_DSP_%d\"); /* %s */\n", pszQ, strGrid.c_str(),
                 strColumn.c_str(), strMember.c_str(), iState, strComment.c_str());
    } else if (strKind != "ColumnHeading") {
        const std::string strPrefix = fRoot ? "" : strMember + ".";
        PrintfAt(iCol, "%s%ssetState(\"%s_%d\"); /* %s */\n", pszQ, strPrefix.c_str(), strMember.c_str(), iState,
                 strComment.c_str());
    } else {
        JnPnlElem* pColumnElem = pElem->pGetParentOfType(kTypeGridField);
        JnGenPnlElem* pColumn = pColumnElem ? pkGetGenPnlElem(pColumnElem) : nullptr;
        if (!pColumn || !*pColumn->pszGetClass()) return;
        GridAndColumn(pColumn, strGrid, strColumn);
        PrintfAt(iCol, "%s%s.getRyGridColumn(%s).setHeaderState(\"%s_%d\"); /* %s */\n", pszQ, strGrid.c_str(),
                 strColumn.c_str(), strMember.c_str(), iState, strComment.c_str());
    }
}

void RyCSharpGenerator::GenStateTree(int iCol, int iState, JnGenPnlElem* pView)
{
    RY_ASSERT_AT(pView, 120, return);
    JnPnlElem* pElem = pView->pGetElement();
    InState state(pElem, iState);
    GenElementState(iCol, pView, iState);
    JnContainer<JnPnlElem> children;
    pElem->pkGetAllElements(children);
    const std::vector<JnPnlElem*> list(children.begin(), children.end());
    children.FlushElems();
    for (JnPnlElem* p : list)
        if (JnGenPnlElem* pChild = pkGetGenPnlElem(p)) GenStateTree(iCol, iState, pChild);
}

void RyCSharpGenerator::GenStateChange(int iCol, JnGenPnlElem* pView, int iState)
{
    RY_ASSERT_AT(pView, 150, return);
    JnGenPnlElem* pButton = pkFindElemReferring(pView);
    {
        InState state(pView->pGetElement(), iState);
        GenElementState(iCol, pView, iState);
    }
    if (pButton) {
        InState state(pButton->pGetElement(), iState);
        GenElementState(iCol, pButton, iState);
    }
}

// ---- A logical event and its controls, menu items and keys.

void RyCSharpGenerator::GenEventStates(int iCol, int iState, JnGenPnlElem* pEventView)
{
    RY_ASSERT_AT(m_pGenPnl && pEventView, 180, return);
    JnPnlElem* pEvent = pEventView->pGetElement();
    JnPanel* pLayout = m_pGenPnl->pkGetLayout();
    InState eventState(pEvent, iState);
    for (JnPnlElem* p : OfType(pLayout, kTypePhysicalEvent))
        if (p->pkGetIdProperty(kPropEvent) == pEvent && p->pkGetParent())
            if (JnGenPnlElem* pView = pkGetGenPnlElem(p->pkGetParent())) GenElementState(iCol, pView, iState);
    for (JnPnlElem* p : OfType(pLayout, kTypeMenuItem))
        if (p->pkGetIdProperty(kPropEvent) == pEvent)
            if (JnGenPnlElem* pView = pkGetGenPnlElem(p)) GenStateChange(iCol, pView, iState);
    const char* pszQ = m_fInPanelClass ? "" : "panel.";
    for (JnPnlElem* pKey : OfType(pLayout, kTypeKey)) {
        JnPnlElem* pTarget = pKey->pkGetIdProperty(kPropKeyTarget);
        JnPnlElem* pMenuItem = pTarget && pTarget->eGetType() == kTypeMenuItem ? pTarget : nullptr;
        if (pTarget != pEvent && !(pMenuItem && pMenuItem->pkGetIdProperty(kPropEvent) == pEvent)) continue;
        JnGenPnlElem* pKeyView = pkGetGenPnlElem(pKey);
        if (!pKeyView) continue;
        const bool fDisabled = FlagIn(pKey, kPropDisabled, iState) || FlagIn(pMenuItem, kPropDisabled, iState);
        const std::string strKey = KeyText(pKey);
        PrintfAt(iCol, Dialect().pszKeyState, pszQ, EscapeLiteral(strKey.c_str()).c_str(),
                 fDisabled ? Dialect().pszFalse : Dialect().pszTrue);
    }
}

// ---- The statement.

void RyCSharpGenerator::GenSetStateStatement(int iCol, JnADBlock* pStatement)
{
    RY_ASSERT_AT(pStatement, 240, return);
    JnADOperation* pOperation = pStatement->pkGetOperation(0, 1);
    if (!pOperation) return;
    std::vector<JnADParameter*> tokens;
    for (JnADParameter* p : pOperation->rkGetParameters()) tokens.push_back(p);
    if (tokens.empty()) return;
    // As the statement is typed and stored, its target comes first ("Set State Amount,
    // Protect"): the token that names a state gives the state.
    if (tokens.size() > 1 && !tokens[0]->pkGetSysCtrlState() && tokens[1]->pkGetSysCtrlState())
        std::swap(tokens[0], tokens[1]);
    JnControlState* pState = tokens[0]->pkGetSysCtrlState();
    const int iState = pState ? pState->iGetID() : -1;
    if (tokens.size() == 1) {
        if (m_pGenPanelRoot) GenStateTree(iCol, iState, m_pGenPanelRoot);
        return;
    }
    JnADParameter* pTarget = tokens[1];
    if (RyPanelElement* pElement = pTarget->rPanelElement()) {
        const char* pszName = pElement->pszGetBaseName();
        if (JnGenPnlElem* pEvent = m_pGenPnl ? pkFindEventView(pszName) : nullptr)
            GenEventStates(iCol, iState, pEvent);
        else
            PrintfAt(iCol, "// No operation - event %s does not exist\n", pszName);
        return;
    }
    GenVariableStates(iCol, iState, pTarget->pkGetVar(), pTarget->fIsVariable() ? pTarget->pobjGetField(0) : nullptr);
}

void RyCSharpGenerator::GenVariableStates(int iCol, int iState, RyVariable* pVar, JnObj* pField)
{
    if (!pVar) return;
    JnGenPnlElem* pRegion = pkGetRegionOfVariable(pVar);
    if (!pRegion) return;
    std::vector<JnGenPnlElem*> views;
    iCollectFieldElems(views, pVar, pField);
    for (JnGenPnlElem* pView : views) GenStateTree(iCol, iState, pView);
}

int RyCSharpGenerator::iCollectFieldElems(std::vector<JnGenPnlElem*>& out, RyVariable* pVar, JnObj* pField)
{
    JnGenPnlElem* pRegion = pVar ? pkGetRegionOfVariable(pVar) : nullptr;
    if (!pRegion) return 0;
    if (!pField) {
        out.push_back(pRegion);
        return 1;
    }
    RyGenCSharpFld* pFld = pkGetGenFld(pField);
    const bool fArray = pFld && pFld->fIsArray();
    JnPnlFilter filter;
    JnContainer<JnPnlElem> all;
    pRegion->pGetElement()->iGetCtElementDeep(all, &filter);
    for (JnPnlElem* p : all) {
        if (p->eGetType() != kTypeField && p->eGetType() != kTypeGridField) continue;
        JnGenPnlElem* pView = pkGetGenPnlElem(p);
        if (!pView || pView->lGetEnumProp(kPropPresent) != 1 || !pView->pobjGetField()) continue;
        bool fShows = pView->pobjGetField() == pField;
        if (fArray) {
            JnGenFld fld(pView->pobjGetField(), nullptr, pView->pobjGetField()->pkGetObjType() == pk_TYPE_Attribute, 0);
            fShows = fld.pobjGetArrayFieldFromElement() == pField;
        }
        if (fShows) out.push_back(pView);
    }
    all.FlushElems();
    return static_cast<int>(out.size());
}

// ---- A field shown in a state.

int RyGenCSharpFld::fIsShownOnPanel(JnControlState* pState, RyVariable* pVar, RyCSharpGenerator* pGen)
{
    if (!pState || !pVar || !pGen) return 0;
    if (fIncludesFields()) {
        JnContainer<JnObj> included;
        iGetIncludedFields(included);
        const std::vector<JnObj*> list(included.begin(), included.end());
        included.FlushElems();
        for (JnObj* p : list) {
            RyGenCSharpFld* pFld = pGen->pkGetGenFld(JnGenFld::SkipAttribute(p));
            if (pFld && pFld->fIsShownOnPanel(pState, pVar, pGen)) return 1;
        }
        return 0;
    }
    std::vector<JnGenPnlElem*> views;
    pGen->iCollectFieldElems(views, pVar, m_pField);
    for (JnGenPnlElem* pView : views) {
        InState state(pView->pGetElement(), pState->iGetID());
        if (fIsShownElement(pView)) return 1;
    }
    return 0;
}
