// C# panel data access: the access methods of the regions bound to panel, report and page
// variables and of their fields, each moving data between the controls and the variables in
// an access mode; the access statements of the panel statements, the focus and input-capable
// tests, the set-focus sequence and the heads of the grid row loops.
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
#include "panel/data/jnpnlelemgen.h"
#include "panel/main/jnpnlfiltr.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/pnlclass.h"
#include "tables/ryopids.h"
#include "tables/rypnpids.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
const char* const kSource = "SRC\\GEN\\CSharpGen\\CSharpreg";

constexpr PElemType kTypeRegion = 3;
constexpr int kClassRegionElem = 3;
constexpr int kClassField = 6;
constexpr int kDefaultPageSize = 32;

std::vector<JnPnlElem*> Under(JnPnlElem* pElem, JnPnlFilter& filter)
{
    JnContainer<JnPnlElem> all;
    if (pElem) pElem->iGetCtElementDeep(all, &filter);
    std::vector<JnPnlElem*> out(all.begin(), all.end());
    all.FlushElems();
    return out;
}

std::string Name(JnObj* pObj) { return pObj && pObj->pszGetName() ? pObj->pszGetName() : ""; }

// The token's field of its variable; null when it names the variable alone.
JnObj* pobjTokenField(JnADToken* pToken) { return pToken && pToken->fIsVariable() ? pToken->pobjGetField(0) : nullptr; }

bool IsDeleted(JnGenPnlElem* pView) { return pView->fTestProp(kPropPresent, 0) != 0; }

// A grid field without a Column Heading child takes no part in the exchange.
bool IsHeadlessGridField(JnGenPnlElem* pView)
{
    if (!pView->fSubFileElement()) return false;
    auto* pCSharp = dynamic_cast<RyGenCSharpPnlElem*>(pView);
    return !pCSharp || !pCSharp->pkGetFirstColumnHeading();
}

// The zero-based index of an array element's controls: its number (the name of the element
// field, of its scope for an attribute) less one.
int iElementIndex(JnObj* pElement)
{
    JnObj* pNamed = pElement;
    if (pElement->pkGetObjType() == pk_TYPE_Attribute && pElement->pobjGetScope()) pNamed = pElement->pobjGetScope();
    return std::atoi(Name(pNamed).c_str()) - 1;
}
} // namespace

// ---- Names.

const char* RyCSharpGenerator::pszRegionIdent(RyString& str, RyVariable* pVar)
{
    pszGetVarFieldExpr(str, pVar, nullptr, nullptr, 0);
    return m_fFieldImplNames ? pszMakeIdentifier(str) : pszConvertBadChars(str);
}

const char* RyCSharpGenerator::pszFieldIdent(RyString& str, RyVariable* pVar, JnObj* pField)
{
    pszGetVarFieldExpr(str, pVar, pField, pField, 0);
    return m_fFieldImplNames ? pszMakeIdentifier(str) : pszConvertBadChars(str);
}

std::string RyCSharpGenerator::AccessMethodName(RyVariable* pVar, JnObj* pField)
{
    RyString strIdent;
    if (!pField) return std::string("Region") + pszRegionIdent(strIdent, pVar);
    RyGenCSharpFld* pFld = pkGetGenFld(pField);
    return std::string("Field") + pszFieldIdent(strIdent, pVar, pField) +
           (pFld ? std::to_string(pFld->iGetFieldNumber()) : std::string());
}

JnGenPnlElem* RyCSharpGenerator::pkGetRegionOfVariable(RyVariable* pVar)
{
    RY_ASSERT_AT(pVar, 60, return nullptr);
    return m_pGenPnl ? m_pGenPnl->pkFindRegionOfVariable(pVar) : nullptr;
}

JnGenPnlElem* RyCSharpGenerator::pkGetGridOfElement(JnGenPnlElem* pElem)
{
    RY_ASSERT_AT(pElem, 75, return nullptr);
    JnPnlElem* pRegion = pElem->pGetParentOfType(kTypeRegion);
    return pRegion ? pkGetGenPnlElem(pRegion) : nullptr;
}

// ---- The access methods.

void RyCSharpGenerator::GenAccessVariables(int eMode)
{
    for (RyVariable* pVar : rkGetValidVariables())
        if (pVar->eClass() == VC_Panel || pVar->eClass() == VC_Report ||
            (Dialect().fPageAccess && pVar->eClass() == VC_Page))
            GenVariableAccess(pVar, eMode);
    Write("\n");
}

void RyCSharpGenerator::GenVariableAccess(RyVariable* pVar, int eMode)
{
    RY_ASSERT_AT(pVar, 120, return);
    JnGenPnlElem* pRegion = pkGetRegionOfVariable(pVar);
    if (!pRegion) return;
    switch (eMode) {
    case 0:
        GenRegionAccessDecl(pVar, pRegion);
        for (JnObj* pField : pVar->rFields()) GenFieldAccess(pVar, pField, pRegion, 0);
        break;
    case 1: GenRegionAccessCall(pVar, pRegion); break;
    case 2:
        GenRegionAccessMethod(pVar, pRegion);
        for (JnObj* pField : pVar->rFields()) GenFieldAccess(pVar, pField, pRegion, 2);
        break;
    default: RY_ASSERT_AT(eMode >= 0 && eMode <= 2, 140, return);
    }
}

void RyCSharpGenerator::GenRegionAccessCall(RyVariable* pVar, JnGenPnlElem*)
{
    RyString str;
    PrintfAt(12, Dialect().pszRegionAccessCall, pszRegionIdent(str, pVar));
}

void RyCSharpGenerator::GenRegionAccessDecl(RyVariable* pVar, JnGenPnlElem*)
{
    RyString str;
    Write("\n");
    PrintfAt(12, Dialect().pszRegionAccessDecl, pszRegionIdent(str, pVar));
}

void RyCSharpGenerator::GenRegionAccessMethod(RyVariable* pVar, JnGenPnlElem* pRegion)
{
    RY_ASSERT_AT(pVar && pRegion, 180, return);
    RyString strText;
    PrintfCommentBox("%s: %s", RyResText(kTxtPnlRegionAccess), pszFormatVarField(strText, pVar, nullptr));
    Write("\n");
    GenRegionAccessBody(pVar, pRegion);
}

void RyCSharpGenerator::GenRegionAccessBody(RyVariable* pVar, JnGenPnlElem* pRegion)
{
    RyString strIdent;
    const char* pszGrid = pRegion->pszGetImplName();
    const int fSubfile = pRegion->fIsSubfile();
    PrintfAt(8, "public bool accessRegion%s(Accessmode accessmode)\n", pszRegionIdent(strIdent, pVar));
    WriteAt(8, "{\n");
    WriteAt(12, "bool result = false;\n");
    WriteAt(12, "Accessmode fieldaccessmode = accessmode;\n");
    Write("\n");
    if (fSubfile) {
        PrintfAt(12, "%s.startAccess(accessmode);\n", pszGrid);
        PrintfAt(12, "if(%s.IsVariableAccess(accessmode) )\n", pszGrid);
        WriteAt(12, "{\n");
        PrintfAt(16, "result |= %s.exchangeData(accessmode, v.getVariable(m_strVar%s));\n", pszGrid,
                 pszGetVarMemberName(pVar, RyString(), 0));
        WriteAt(12, "}\n");
        WriteAt(12, "else\n");
        WriteAt(12, "{\n");
        PrintfAt(12, "fieldaccessmode = %s.getFieldAccessMode(accessmode);\n", pszGrid);
    }
    for (JnObj* pField : pVar->rFields()) GenFieldAccess(pVar, pField, pRegion, 1);
    if (fSubfile) {
        WriteAt(12, "}\n");
        PrintfAt(12, "%s.endAccess(accessmode);\n", pszGrid);
    }
    Write("\n");
    WriteAt(12, "return result;\n");
    WriteAt(8, "}\n");
}

void RyCSharpGenerator::GenFieldAccess(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pRegion, int eMode)
{
    RY_ASSERT_AT(pVar && pField, 250, return);
    RyString strIdent;
    pszFieldIdent(strIdent, pVar, pField);
    RyGenCSharpFld* pFld = pkGetGenFld(pField);
    const int iNumber = pFld ? pFld->iGetFieldNumber() : 0;
    const int fArray = pFld && pFld->fIsArray();
    JnContainer<JnObj> subFields;
    if (pFld) fArray ? pFld->iGetArrayElements(subFields) : pFld->iGetIncludedFields(subFields);
    const std::vector<JnObj*> subs(subFields.begin(), subFields.end());
    subFields.FlushElems();
    switch (eMode) {
    case 1: PrintfAt(12, Dialect().pszFieldAccessCall, strIdent.c_str(), iNumber); break;
    case 2: {
        RyString strText;
        PrintfCommentBox("%s: %s", RyResText(kTxtPnlFieldAccess), pszFormatVarField(strText, pVar, pField));
        Write("\n");
        PrintfAt(8, Dialect().pszFieldAccessHead, strIdent.c_str(), iNumber);
        WriteAt(8, "{\n");
        WriteAt(12, Dialect().pszAccessResult);
        if (!subs.empty()) WriteAt(12, Dialect().pszFieldModeDecl);
        for (JnObj* pSub : subs) GenFieldAccess(pVar, pSub, pRegion, 1);
        if (!fArray) GenRegionFieldExchange(pVar, pField, pRegion);
        Write("\n");
        WriteAt(12, "return result;\n");
        WriteAt(8, "}\n");
        for (JnObj* pSub : subs) GenFieldAccess(pVar, pSub, pRegion, 2);
        break;
    }
    case 0:
        Write("\n");
        PrintfAt(12, Dialect().pszFieldAccessDecl, strIdent.c_str());
        for (JnObj* pSub : subs) GenFieldAccess(pVar, pSub, pRegion, 0);
        break;
    default: break;
    }
}

void RyCSharpGenerator::GenRegionFieldExchange(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pRegion)
{
    RY_ASSERT_AT(pVar && pField && pRegion, 330, return);
    JnPnlFilterClass filter(kClassField);
    for (JnPnlElem* pElem : Under(pRegion->pGetElement(), filter)) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView || IsDeleted(pView) || IsHeadlessGridField(pView) || pView->pobjGetField() != pField) continue;
        if (pView->fSubFileElement())
            GenGridColumnExchange(pVar, pField, pView);
        else
            GenExchangeData(pVar, pField, pView);
    }
}

void RyCSharpGenerator::GenExchangeData(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pFieldElem)
{
    RY_ASSERT_AT(pVar && pField && pFieldElem, 360, return);
    RyString strExpr;
    pszGetVarFieldExpr(strExpr, pVar, pField, nullptr, 0);
    RyGenCSharpFld* pFld = pkGetGenFld(pField);
    JnPnlFilter filter;
    for (JnPnlElem* pElem : Under(pFieldElem->pGetElement(), filter)) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView || IsDeleted(pView) || IsHeadlessGridField(pView) || pView->pobjGetField() != pField ||
            pView->eGetCtrlType() == JnGenPnlElem::CT_NONE ||
            (!Dialect().fGroupFieldExchange && pFld && pFld->fIncludesFields()))
            continue;
        GenControlExchange(pVar, pField, pView, strExpr);
    }
}

void RyCSharpGenerator::GenControlExchange(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pView,
                                           const RyString& strExpr)
{
    RyGenCSharpFld* pFld = pkGetGenFld(pField);
    const char* pszMode = Dialect().pszAccessMode;
    if (JnObj* pArray = pFld ? pFld->pobjGetArrayFieldFromElement() : nullptr) {
        RyString strArray;
        pszGetVarFieldExpr(strArray, pVar, pArray, nullptr, 0);
        PrintfAt(12, "result |= %s.exchangeData(%s, %s[%d]);\n", pView->pszGetImplName(), pszMode, strArray.c_str(),
                 iElementIndex(pField));
    } else {
        PrintfAt(12, "result |= %s.exchangeData(%s, %s);\n", pView->pszGetImplName(), pszMode, strExpr.c_str());
    }
}

void RyCSharpGenerator::GenGridColumnExchange(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pFieldElem)
{
    RY_ASSERT_AT(pVar && pField, 420, return);
    if (!pFieldElem || pFieldElem->eGetCtrlType() == JnGenPnlElem::CT_NONE) return;
    RyString strExpr;
    pszGetVarFieldExpr(strExpr, pVar, pField, nullptr, 0);
    GenColumnExchange(pVar, pField, pFieldElem, strExpr);
}

void RyCSharpGenerator::GenColumnExchange(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pFieldElem,
                                          const RyString& strExpr)
{
    std::string strGrid = "NULL";
    if (pFieldElem->fSubFileElement())
        if (JnGenPnlElem* pGrid = pkGetGridOfElement(pFieldElem)) strGrid = pGrid->pszGetImplName();
    RyGenCSharpFld* pFld = pkGetGenFld(pField);
    const std::string strColumn = pFld ? NameConstant(pFld->pszImplName()) : std::string("NULL");
    if (JnObj* pArray = pFld ? pFld->pobjGetArrayFieldFromElement() : nullptr) {
        // The column of an array element is named like every other column: by its field's name
        // constant.
        RyString strArray;
        pszGetVarFieldExpr(strArray, pVar, pArray, nullptr, 0);
        PrintfAt(12, "result |= %s.getRyGridColumn(%s).exchangeData(accessmode, %s[%d]);\n", strGrid.c_str(),
                 strColumn.c_str(), strArray.c_str(), iElementIndex(pField));
    } else {
        PrintfAt(16, "result |= %s.getRyGridColumn(%s).exchangeData(accessmode, %s);\n", strGrid.c_str(),
                 strColumn.c_str(), strExpr.c_str());
    }
}

// ---- Statements.

void RyCSharpGenerator::GenAccessStatement(int iCol, JnADBlock* pStmt, const char* pszMode)
{
    JnADParameter* pToken = pkGetInstructionToken(1, pStmt);
    RyVariable* pVar = pToken ? pToken->pkGetVar() : nullptr;
    RY_ASSERT_AT(pVar && pszMode, 480, return);
    PrintfAt(iCol, "%saccess%s(%s);\n", pszPanelPrefix(), AccessMethodName(pVar, pobjTokenField(pToken)).c_str(),
             pszMode);
}

void RyCSharpGenerator::GenRowLoop(int iCol, JnADBlock* pStmt, int iOperation)
{
    RY_ASSERT_AT(pStmt, 520, return);
    const char* pszKind = nullptr;
    switch (iOperation) {
    case kOpForEachRow: pszKind = "Record"; break;
    case kOpForEachModified: pszKind = "Modified"; break;
    case kOpForEachSelected: pszKind = "Selected"; break;
    case kOpForPage: pszKind = "Page"; break;
    default: break;
    }
    RY_ASSERT_AT(pszKind, 535, return);
    JnADOperation* pOperation = pStmt->pkGetOperation(0, 1);
    RY_ASSERT_AT(pOperation, 540, return);
    const char* pszPrefix = pszPanelPrefix();
    for (JnADParameter* pToken : pOperation->rkGetParameters()) {
        RyVariable* pVar = pToken->pkGetVar();
        JnGenPnlElem* pRegion = pVar ? pkGetRegionOfVariable(pVar) : nullptr;
        RY_ASSERT_AT(pRegion, 550, return);
        char szLoop[32];
        std::snprintf(szLoop, sizeof szLoop, "r%ld", static_cast<long>(lGetLineCount()));
        JnObj* pField = pobjTokenField(pToken);
        int fList = 0;
        if (pField) {
            // A field shown in a list box loops over the list's selected entries.
            JnPnlFilterClass filter(kClassRegionElem);
            for (JnPnlElem* pElem : Under(pRegion->pGetElement(), filter)) {
                JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
                if (!pView || IsDeleted(pView) || pView->pobjGetFieldFromCtrl() != pField ||
                    pView->eGetCtrlType() != JnGenPnlElem::CT_LISTBOX)
                    continue;
                const char* pszList = pView->pszGetImplName();
                PrintfAt(iCol, Dialect().pszListLoop, szLoop, pszPrefix, pszList, szLoop, szLoop, pszPrefix, pszList);
                fList = 1;
            }
        }
        // A field of a grid in no list box names the grid's rows: its loop is the grid's.
        if (fList || (pField && pRegion->eGetCtrlType() != JnGenPnlElem::CT_GRID)) continue;
        if (iOperation == kOpForPage) {
            LONG lSize = pRegion->lGetEnumProp(kPropRecords);
            if (lSize < 1) lSize = kDefaultPageSize;
            PrintfAt(iCol, "for(long %s = 0;%s < %ld;%s++)\n", szLoop, szLoop, static_cast<long>(lSize), szLoop);
        } else {
            const char* pszGrid = pRegion->pszGetImplName();
            PrintfAt(iCol, Dialect().pszRowLoop, szLoop, pszPrefix, pszGrid, pszKind, szLoop, szLoop, pszPrefix,
                     pszGrid, pszKind);
        }
    }
}

void RyCSharpGenerator::GenIfFocus(int iCol, RyVariable* pVar, JnObj* pField)
{
    RY_ASSERT_AT(pVar, 600, return);
    std::vector<JnObj*> fields;
    if (pField)
        fields.push_back(pField);
    else
        for (JnObj* p : pVar->rFields()) fields.push_back(p);
    Write("\n");
    PrintfComment(RyResText(kTxtPnlIfFocus), pVar->pszName(), Name(pField).c_str());
    GenIfFocusTest(iCol, pVar, fields);
}

void RyCSharpGenerator::GenIfFocusTest(int iCol, RyVariable* pVar, const std::vector<JnObj*>& fields)
{
    const char* pszPrefix = pszPanelPrefix();
    std::string str = "if( ";
    for (size_t i = 0; i < fields.size(); ++i) {
        RyString strIdent;
        pszFieldIdent(strIdent, pVar, fields[i]);
        RyGenCSharpFld* pFld = pkGetGenFld(fields[i]);
        if (i) str += "\n" + std::string(static_cast<size_t>(iCol), ' ') + " || ";
        str += std::string(pszPrefix) + "accessField" + strIdent.c_str() +
               std::to_string(pFld ? pFld->iGetFieldNumber() : 0) + "(Accessmode.IFFOCUS)";
    }
    // Without fields no field can have the focus.
    if (fields.empty()) str += "false";
    str += " )\n";
    WriteAt(iCol, str.c_str());
}

void RyCSharpGenerator::GenSetFocus(int iCol, RyVariable* pVar, JnObj* pField)
{
    const char* pszPrefix = pszPanelPrefix();
    Write("\n");
    if (pVar)
        PrintfComment(RyResText(kTxtPnlSetFocusTo), pVar->pszName(),
                      pField ? Name(pField).c_str() : RyResText(kTxtPnlAllFields));
    else
        PrintfComment("%s", RyResText(kTxtPnlSetFocusPanel));
    PrintfAt(iCol, Dialect().pszStartFocus, pszPrefix);
    const char* pszClass = Dialect().pszAccessModeClass;
    if (pVar) {
        PrintfAt(iCol, "%saccess%s(%sSETFOCUS);\n", pszPrefix, AccessMethodName(pVar, pField).c_str(), pszClass);
    } else {
        PrintfAt(iCol, "%saccessPanel(%sSETFOCUS);\n", pszPrefix, pszClass);
    }
    if (Dialect().pszEndFocus) PrintfAt(iCol, Dialect().pszEndFocus, pszPrefix);
}

void RyCSharpGenerator::GenFocusStatement(int iCol, JnADBlock* pStmt)
{
    JnADParameter* pToken = pkGetInstructionToken(1, pStmt);
    RyVariable* pVar = pToken ? pToken->pkGetVar() : nullptr;
    JnObj* pField = pobjTokenField(pToken);
    if (pStmt && pStmt->iGetOpCode() == kOpIfFocus)
        GenIfFocus(iCol, pVar, pField);
    else
        GenSetFocus(iCol, pVar, pField);
}

void RyCSharpGenerator::GenIfInputCapable(int iCol, RyVariable* pVar, JnObj* pField)
{
    RY_ASSERT_AT(pVar && pField, 690, return);
    Write("\n");
    PrintfComment(RyResText(kTxtPnlIfEditable), pVar->pszName(), Name(pField).c_str());
    RyString strIdent;
    RyGenCSharpFld* pFld = pkGetGenFld(pField);
    PrintfAt(iCol, "if( %saccessField%s%d(%sIFEDITABLE) )\n", pszPanelPrefix(), pszFieldIdent(strIdent, pVar, pField),
             pFld ? pFld->iGetFieldNumber() : 0, Dialect().pszAccessModeClass);
}
