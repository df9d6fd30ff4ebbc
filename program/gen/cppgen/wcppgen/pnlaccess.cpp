// The access functions of a generated panel class: one per region and one per field, each
// moving data between the variables and the controls in an access mode, with their data
// exchange lines; and the statements of the panel access, record loop and focus
// instructions.
#include "program/gen/cppgen/wcppgen/jnwincppgenerator.h"

#include "program/gen/cppgen/jngencpp.h"
#include "program/gen/base/jngenpnl.h"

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
#include "repository/genobj/jngenfld.h"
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
const char* const kSource = "Src\\Gen\\Wcppgen\\Reg_gen";

constexpr PElemType kTypeField = 23;
constexpr int kClassField = 6;
constexpr int kClassRegion = 3;
constexpr int kDefaultPageCount = 32;

std::vector<JnADParameter*> Parameters(JnADBlock* pStatement)
{
    // A null statement or one without an operation gives an empty list, so callers simply loop
    // over nothing.
    std::vector<JnADParameter*> out;
    JnADOperation* pOperation = pStatement ? pStatement->pkGetOperation(0, 1) : nullptr;
    if (pOperation)
        for (JnADParameter* p : pOperation->rkGetParameters()) out.push_back(p);
    return out;
}

// The token's field of its variable; null when it names the variable alone.
JnObj* pobjTokenField(JnADToken* pToken) { return pToken && pToken->fIsVariable() ? pToken->pobjGetField(0) : nullptr; }

std::string Name(JnObj* pObj) { return pObj && pObj->pszGetName() ? pObj->pszGetName() : ""; }

// The elements under the element, depth first, that the filter passes.
std::vector<JnPnlElem*> Under(JnPnlElem* pElem, JnPnlFilter& filter)
{
    JnContainer<JnPnlElem> all;
    if (pElem) pElem->iGetCtElementDeep(all, &filter);
    return std::vector<JnPnlElem*>(all.begin(), all.end());
}
} // namespace

// Declarations, calls and definitions all take the region's name from here. That keeps the three
// in step; a change to the form must stay in this one place.
const char* JnWinCPPGenerator::pszRegionName(RyString& str, RyVariable* pVar)
{
    pszGetFieldExpr(str, pVar, nullptr, nullptr, 0, 0, 0);
    return pszFormatCPPImplName(str);
}

// The name is built from the full member expression, not the field alone, so a field included in
// two structures gets two different access functions. The result depends on m_outerFields: the
// stack must be the same when the declaration, the call and the definition are written.
const char* JnWinCPPGenerator::pszFieldName(RyString& str, RyVariable* pVar, JnObj* pField)
{
    pszFieldRef(str, pVar, pField);
    return pszFormatCPPImplName(str);
}

// With an empty stack this is the plain field expression. With the stack Addr, Zip and the field
// Code, the expression of Addr is written first, then ".Zip" and ".Code" are appended.
const char* JnWinCPPGenerator::pszFieldRef(RyString& str, RyVariable* pVar, JnObj* pField)
{
    if (m_outerFields.empty()) return pszGetFieldExpr(str, pVar, pField, nullptr, 0, 0, 0);
    pszGetFieldExpr(str, pVar, m_outerFields.front(), nullptr, 0, 0, 0);
    std::string strRef = str.c_str();
    auto member = [&](JnObj* p) {
        JnGenCppFld* pFld = pkGetGenCppFld(p);
        // A field without a generation field falls back to its object name. The temporary string
        // lives until the end of the full expression, so its pointer is still valid while it is
        // appended.
        strRef += std::string(".") + (pFld ? pFld->pszMemberName() : Name(p).c_str());
    };
    // The loop starts at 1 because the outermost field is already in the expression, together with
    // its variable.
    for (size_t i = 1; i < m_outerFields.size(); ++i) member(m_outerFields[i]);
    member(pField);
    str = strRef.c_str();
    return str.c_str();
}

void JnWinCPPGenerator::GenAllRegionAccess(int iMode)
{
    for (RyVariable* pVar : rkGetValidVariables())
        if (pVar->fIsValid() && (pVar->eClass() == VC_Panel || pVar->eClass() == VC_Report))
            GenRegionAccess(pVar, iMode);
    Write("\n");
}

// Modes 0 and 2 also walk the variable's fields, since each field needs its own declaration and
// definition. Mode 1 writes the region call alone: the region function calls the field functions
// itself. A variable without a region writes nothing.
void JnWinCPPGenerator::GenRegionAccess(RyVariable* pVar, int iMode)
{
    RY_ASSERT(pVar, return);
    JnGenPnlElem* pRegion = pkRegionOfVariable(pVar);
    if (!pRegion) return;
    switch (iMode) {
    case 0:
        GenRegionAccessDecl(pVar, pRegion);
        for (JnObj* pField : pVar->rFields()) GenFieldAccess(pVar, pField, pRegion, 0);
        break;
    case 1: GenRegionAccessCall(pVar, pRegion); break;
    case 2:
        GenRegionAccessFunction(pVar, pRegion);
        for (JnObj* pField : pVar->rFields()) GenFieldAccess(pVar, pField, pRegion, 2);
        break;
    default: RY_ASSERT(iMode >= 0 && iMode <= 2, return);
    }
}

void JnWinCPPGenerator::GenRegionAccessDecl(RyVariable* pVar, JnGenPnlElem*)
{
    RyString str;
    PrintfAt(4, "BOOL fAccReg%s(AccMode e_access_request);\n", pszRegionName(str, pVar));
}

void JnWinCPPGenerator::GenRegionAccessCall(RyVariable* pVar, JnGenPnlElem*)
{
    RyString str;
    PrintfAt(4, "f_result |= fAccReg%s(e_access_request);\n", pszRegionName(str, pVar));
}

// The generated function runs the region's own operation or opens the subfile access, then calls
// the access function of each field, closes the subfile access and returns the gathered result.
void JnWinCPPGenerator::GenRegionAccessFunction(RyVariable* pVar, JnGenPnlElem* pRegion)
{
    RY_ASSERT(pVar && pRegion, return);
    RyString strText;
    RyString strName;
    PrintfCommentBox("%s: %s", RyResText(kTxtPnlRegionAccess), pszFormatVarField(strText, pVar, nullptr));
    PrintfAt(0, "BOOL RyPnl_%s::fAccReg%s(AccMode e_access_request)\n", m_strImplName.c_str(),
             pszRegionName(strName, pVar));
    WriteAt(0, "{\n");
    WriteAt(4, "BOOL f_result = FALSE;\n");
    // The field calls pass this variable rather than the request, because a subfile may choose
    // another mode for its fields. For other regions it keeps the request's value.
    WriteAt(4, "AccMode e_field_access_mode = e_access_request;\n");
    const char* pszControl = pRegion->pszGetImplName();
    if (pRegion->lGetEnumProp(kPropRegionKind) == 2) {
        // The result is assigned, not or-ed, which loses nothing as long as this line comes before
        // the field calls.
        PrintfAt(4, "f_result = %s -> fOperation(e_field_access_mode);\n", pszControl);
    } else if (pRegion->fIsSubfile()) {
        PrintfAt(4, "%s -> StartAccess(e_access_request);\n", pszControl);
        PrintfAt(4, "e_field_access_mode = %s -> GetFieldAccMode(e_access_request);\n", pszControl);
    }
    for (JnObj* pField : pVar->rFields()) GenFieldAccess(pVar, pField, pRegion, 1);
    if (pRegion->fIsSubfile()) PrintfAt(4, "%s -> EndAccess(e_access_request);\n", pszControl);
    WriteAt(4, "return f_result;\n");
    WriteAt(0, "}\n");
}

// Calls itself for the parts of an array or structure, one mode at a time. For a structure Addr
// with the field Zip, mode 2 writes the function of Addr, which calls that of Zip, and then the
// function of Zip.
void JnWinCPPGenerator::GenFieldAccess(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pRegion, int iMode)
{
    RY_ASSERT(pVar && pField, return);
    RyString strName;
    // The name is taken before the field goes on the stack; otherwise the field would appear as a
    // member of itself.
    pszFieldName(strName, pVar, pField);
    // A call needs only the name. The parts are not called here, because the field's own function
    // calls them.
    if (iMode == 1) {
        PrintfAt(4, "f_result |= fAccFld%s(e_field_access_mode);\n", strName.c_str());
        return;
    }
    JnGenCppFld* pFld = pkGetGenCppFld(pField);
    JnContainer<JnObj> subFields;
    int fArray = 0;
    if (pFld) {
        // Array elements take precedence: included fields are asked for only when there are none.
        // A field with neither leaves the list empty and is treated as a simple field.
        fArray = pFld->iGetArrayElements(subFields) > 0;
        if (!fArray) pFld->iGetIncludedFields(subFields);
    }
    const std::vector<JnObj*> subs(subFields.begin(), subFields.end());
    // A structure's included fields are members of its member while their access is written.
    struct Outer {
        // Keeps m_outerFields balanced: what the constructor pushes, the destructor pops, also on
        // an early return. The flag makes it a no-op for arrays and simple fields.
        std::vector<JnObj*>& rStack;
        bool fPushed;
        Outer(std::vector<JnObj*>& r, JnObj* p, bool f) : rStack(r), fPushed(f)
        {
            if (fPushed) rStack.push_back(p);
        }
        ~Outer()
        {
            if (fPushed) rStack.pop_back();
        }
    };
    if (iMode == 0) {
        PrintfAt(4, "BOOL fAccFld%s(AccMode e_access_request);\n", strName.c_str());
        // Only a structure is pushed. An array's elements are addressed by subscript, not as
        // members, so the array must not enter the member expression.
        Outer outer(m_outerFields, pField, !fArray && !subs.empty());
        for (JnObj* pSub : subs) GenFieldAccess(pVar, pSub, pRegion, 0);
        return;
    }
    RY_ASSERT(iMode == 2, return);
    RyString strText;
    PrintfCommentBox("%s: %s", RyResText(kTxtPnlFieldAccess), pszFormatVarField(strText, pVar, pField));
    PrintfAt(0, "BOOL RyPnl_%s::fAccFld%s(AccMode e_access_request)\n", m_strImplName.c_str(), strName.c_str());
    WriteAt(0, "{\n");
    WriteAt(4, "BOOL f_result = FALSE;\n");
    // Declared only when there are parts, since the calls to their functions are its only users in
    // the generated body.
    if (!subs.empty()) WriteAt(4, "AccMode e_field_access_mode = e_access_request;\n");
    {
        // The inner scope pops the structure again before the control lines are written.
        // GenFieldControlsDDX compares the stack with the fields enclosing this field's controls,
        // and with the field itself still on it no such control would match.
        Outer outer(m_outerFields, pField, !fArray && !subs.empty());
        for (JnObj* pSub : subs) GenFieldAccess(pVar, pSub, pRegion, 1);
    }
    // An array has no exchange lines of its own; its elements write theirs in their own functions.
    if (!fArray && pRegion) GenFieldControlsDDX(pVar, pField, pRegion);
    WriteAt(4, "return f_result;\n");
    WriteAt(0, "}\n");
    // The parts' definitions wait until the closing brace is written, because C++ does not allow
    // one function inside another. The structure is pushed again so that their names match the
    // calls above.
    Outer outer(m_outerFields, pField, !fArray && !subs.empty());
    for (JnObj* pSub : subs) GenFieldAccess(pVar, pSub, pRegion, 2);
}

void JnWinCPPGenerator::GenFieldControlsDDX(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pRegion)
{
    RY_ASSERT(pVar && pField && pRegion, return);
    JnPnlFilterClass filter(kClassField);
    // The fields of the structures enclosing a field element, outermost first.
    auto outerFields = [&](JnPnlElem* pElem) {
        std::vector<JnObj*> outer;
        // The climb stops at the region or at the first parent that is not a field element. For a
        // region holding Addr, which holds Zip, the list for the Zip element is just Addr.
        for (JnPnlElem* p = pElem->pkGetParent(); p && p != pRegion->pGetElement() && p->fIsClass(kClassField);
             p = p->pkGetParent()) {
            JnGenPnlElem* pOuter = pkGetGenPnlElem(p);
            // Inserting at the front turns the upward walk into outermost-first order, the order
            // of m_outerFields. A parent without a generation element still takes a place, as
            // null, so the depth stays right.
            outer.insert(outer.begin(), pOuter ? pOuter->pobjGetField() : nullptr);
        }
        return outer;
    };
    for (JnPnlElem* pElem : Under(pRegion->pGetElement(), filter)) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView || pView->fTestProp(kPropPresent, 0) || pView->pobjGetField() != pField) continue;
        // The same field can be shown alone and inside a structure of the same region. Comparing
        // the whole chain gives each element to the one access function whose member expression
        // fits it.
        if (outerFields(pElem) != m_outerFields) continue;
        if (pView->fSubFileElement())
            GenGridFieldDDX(pVar, pField, pView);
        else
            GenFieldDDX(pVar, pField, pView);
    }
}

namespace {
// The subscript of an array element's controls: the element's number less one, the number
// being the name of the element field (of its scoping field for an attribute).
int iElementSubscript(JnObj* pElement)
{
    // Relies on the name being a number from 1 up: the element "3" gives subscript 2, and so does
    // an attribute scoped by that element.
    JnObj* pNamed = pElement;
    if (pElement->pkGetObjType() == pk_TYPE_Attribute && pElement->pobjGetScope()) pNamed = pElement->pobjGetScope();
    return std::atoi(Name(pNamed).c_str()) - 1;
}
} // namespace

void JnWinCPPGenerator::GenFieldDDX(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pControl)
{
    RY_ASSERT(pVar && pField && pControl, return);
    JnPnlFilter filter;
    // The element itself is tried first and then the elements under it, because the control that
    // shows the field may be a child of the field's element.
    std::vector<JnPnlElem*> elems{pControl->pGetElement()};
    for (JnPnlElem* p : Under(pControl->pGetElement(), filter)) elems.push_back(p);
    for (JnPnlElem* pElem : elems) {
        JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
        if (!pView || pView->fTestProp(kPropPresent, 0)) continue;
        const char* pszControl = pView->pszGetImplName();
        // An element without a control type is passed over, as these lines call a control object
        // through its name.
        if (pView->pobjGetField() == pField && pView->eGetCtrlType() != JnGenPnlElem::CT_NONE) {
            JnGenCppFld* pFld = pkGetGenCppFld(pField);
            RyString strRef;
            // An array element has no member name of its own, so the array's expression is written
            // with a subscript: the element "3" of Qty ends in "[2]".
            if (JnObj* pArray = pFld ? pFld->pobjGetArrayFieldFromElement() : nullptr) {
                pszGetFieldExpr(strRef, pVar, pArray, nullptr, 0, 0, 0);
                PrintfAt(4, "%s -> DDX(e_access_request, %s[%d]);\n", pszControl, strRef.c_str(),
                         iElementSubscript(pField));
            } else {
                pszFieldRef(strRef, pVar, pField);
                PrintfAt(4, "%s -> DDX(e_access_request, %s);\n", pszControl, strRef.c_str());
            }
            // Runs after the exchange line, so the control already knows the variable when it
            // carries out the request. The result is or-ed, and one control answering true is
            // enough.
            PrintfAt(4, "f_result |= %s -> fOperation(e_access_request);\n", pszControl);
        }
        JnPnlElem* pParent = pElem->pkGetParent();
        JnGenPnlElem* pParentView = pParent ? pkGetGenPnlElem(pParent) : nullptr;
        // An ActiveX control is matched through its direct parent, which must be a field element
        // showing this field. This test is separate from the one above, so a control that meets
        // both gets both sets of lines.
        if (pView->eGetCtrlType() == JnGenPnlElem::CT_ACTIVEX && pParentView && pParent->eGetType() == kTypeField &&
            pParentView->pobjGetField() == pField) {
            RyString strRef;
            pszFieldRef(strRef, pVar, pField);
            // The generated code attaches the control to the field's object on read access only.
            // S_OK alone counts as success; any other HRESULT leaves f_result as it was.
            WriteAt(4, "if ( e_access_request == AccRead )\n");
            WriteAt(4, "{\n");
            PrintfAt(5, " HRESULT hResult = %s.RyAttachControl( %s, p_fnc_data );\n", strRef.c_str(), pszControl);
            WriteAt(5, "f_result |= hResult == S_OK;\n");
            WriteAt(4, "}\n");
        }
    }
}

// Unlike GenFieldDDX this handles the one element it is given: nothing under it is searched and no
// array subscript is formed.
void JnWinCPPGenerator::GenGridFieldDDX(RyVariable* pVar, JnObj* pField, JnGenPnlElem* pControl)
{
    RY_ASSERT(pVar && pField && pControl, return);
    if (pControl->eGetCtrlType() == JnGenPnlElem::CT_NONE) return;
    RyString strRef;
    pszFieldRef(strRef, pVar, pField);
    PrintfAt(4, "%s -> DDX(e_access_request, %s);\n", pControl->pszGetImplName(), strRef.c_str());
    PrintfAt(4, "f_result |= %s -> fOperation(e_access_request);\n", pControl->pszGetImplName());
}

// Writes only loop headers, one or more for each parameter of the statement, so several parameters
// nest: each header becomes the body of the one before it.
void JnWinCPPGenerator::GenRecordLoop(int iCol, JnADBlock* pStatement, int iInstruction)
{
    const char* pszKind = nullptr;
    switch (iInstruction) {
    case kOpForEachRow: pszKind = "Record"; break;
    case kOpForEachModified: pszKind = "Modified"; break;
    case kOpForEachSelected: pszKind = "Selected"; break;
    // The kind is never printed for a page loop, which has its own header below; here it only lets
    // the instruction pass the assertion.
    case kOpForPage: pszKind = "Page"; break;
    default: break;
    }
    RY_ASSERT(pszKind, return);
    const char* pszPrefix = pszPanelPrefix();
    for (JnADParameter* pToken : Parameters(pStatement)) {
        RyVariable* pVar = pToken->pkGetVar();
        JnGenPnlElem* pRegion = pVar ? pkRegionOfVariable(pVar) : nullptr;
        RY_ASSERT(pRegion, return);
        char szLoop[32];
        // The output's line count makes the variable name: at count 120 the loop runs on r120.
        // Loops written at different counts therefore do not hide each other's variable.
        std::snprintf(szLoop, sizeof szLoop, "r%ld", static_cast<long>(lGetLineCount()));
        const char* pszRegion = pRegion->pszGetImplName();
        // A field shown in a list box loops over the list's selected entries; any other field
        // names its region, whose rows the loop walks.
        int fListBox = 0;
        if (JnObj* pField = pobjTokenField(pToken)) {
            JnPnlFilterClass filter(kClassRegion);
            for (JnPnlElem* pElem : Under(pRegion->pGetElement(), filter)) {
                JnGenPnlElem* pView = pkGetGenPnlElem(pElem);
                if (!pView || pView->fTestProp(kPropPresent, 0) || pView->pobjGetField() != pField ||
                    pView->eGetCtrlType() != JnGenPnlElem::CT_LISTBOX)
                    continue;
                const char* pszList = pView->pszGetImplName();
                PrintfAt(iCol, "for ( BOOL %s = %s%s -> fGetFirstSelected(); %s; %s = %s%s -> fGetNextSelected() )",
                         szLoop, pszPrefix, pszList, szLoop, szLoop, pszPrefix, pszList);
                fListBox = 1;
            }
        }
        // The list box header replaces the region's loop; writing both would nest the body in a
        // second loop.
        if (fListBox) continue;
        if (iInstruction == kOpForPage) {
            LONG lPages = pRegion->lGetEnumProp(kPropRecords);
            // A region without a positive record count still needs a bound. With 0 records the
            // header becomes "for(long r120 = 0;r120 < 32;r120++)".
            if (lPages < 1) lPages = kDefaultPageCount;
            PrintfAt(iCol, "for(long %s = 0;%s < %ld;%s++)\n", szLoop, szLoop, static_cast<long>(lPages), szLoop);
        } else {
            // For the instruction on modified rows this writes calls to fGetFirstModified and
            // fGetNextModified. The returned value is also the loop's condition, so 0 ends the
            // loop and cannot stand for a row.
            PrintfAt(iCol, "for(long %s = %s%s -> fGetFirst%s();%s;%s = %s%s -> fGetNext%s())\n", szLoop, pszPrefix,
                     pszRegion, pszKind, szLoop, szLoop, pszPrefix, pszRegion, pszKind);
        }
    }
}

// The instruction's first token decides the target: with a field the call goes to its fAccFld
// function, with the variable alone to the region's fAccReg function. The mode text is written
// unchanged as the argument.
void JnWinCPPGenerator::GenAccessCall(int iCol, JnADBlock* pStatement, const char* pszMode)
{
    JnADParameter* pToken = pkGetInstructionToken(1, pStatement);
    RyVariable* pVar = pToken ? pToken->pkGetVar() : nullptr;
    RY_ASSERT(pVar && pszMode, return);
    RyString strName;
    JnObj* pField = pobjTokenField(pToken);
    if (pField)
        pszFieldName(strName, pVar, pField);
    else
        pszRegionName(strName, pVar);
    PrintfAt(iCol, "%sfAcc%s%s(%s);\n", pszPanelPrefix(), pField ? "Fld" : "Reg", strName.c_str(), pszMode);
}

void JnWinCPPGenerator::GenFocusInstruction(int iCol, JnADBlock* pStatement)
{
    JnADParameter* pToken = pkGetInstructionToken(1, pStatement);
    RyVariable* pVar = pToken ? pToken->pkGetVar() : nullptr;
    JnObj* pField = pobjTokenField(pToken);
    // Every other operation code, and a null statement, takes the set-focus path. A null variable
    // is valid only there, where it means the whole panel; GenIfFocus asserts on it.
    if (pStatement && pStatement->iGetOpCode() == kOpIfFocus)
        GenIfFocus(iCol, pVar, pField);
    else
        GenSetFocus(iCol, pVar, pField);
}

// The test is spread over several generated calls. StartIfFocus opens it, the access functions run
// with AccIfFocus and their results are dropped, and fEndIfFocus gives the answer. The three parts
// must stay in this order.
int JnWinCPPGenerator::GenIfFocus(int iCol, RyVariable* pVar, JnObj* pField)
{
    RY_ASSERT(pVar, return 0);
    const char* pszPrefix = pszPanelPrefix();
    Write("\n");
    PrintfComment(RyResText(kTxtPnlIfFocus), pVar->pszName(), Name(pField).c_str());
    PrintfAt(iCol, "%sStartIfFocus();\n", pszPrefix);
    std::vector<JnObj*> fields;
    if (pField)
        fields.push_back(pField);
    else
        for (JnObj* p : pVar->rFields()) fields.push_back(p);
    for (JnObj* p : fields) {
        RyString strName;
        PrintfAt(iCol, "%sfAccFld%s(AccIfFocus);\n", pszPrefix, pszFieldName(strName, pVar, p));
    }
    PrintfAt(iCol, "if( %sfEndIfFocus() )", pszPrefix);
    return 1;
}

// One field is asked, so the access function's own result serves as the condition and no start and
// end calls are needed. A variable alone is not accepted.
int JnWinCPPGenerator::GenIfEditable(int iCol, RyVariable* pVar, JnObj* pField)
{
    RY_ASSERT(pVar && pField, return 0);
    Write("\n");
    PrintfComment(RyResText(kTxtPnlIfEditable), pVar->pszName(), Name(pField).c_str());
    RyString strName;
    PrintfAt(iCol, "if( %sfAccFld%s(AccIfEditable) )\n", pszPanelPrefix(), pszFieldName(strName, pVar, pField));
    return 1;
}

// The target narrows with what is given: variable and field call the field's function, a variable
// alone the region's, and neither the whole panel. The access call must stand between
// StartSetFocus and EndSetFocus.
int JnWinCPPGenerator::GenSetFocus(int iCol, RyVariable* pVar, JnObj* pField)
{
    const char* pszPrefix = pszPanelPrefix();
    Write("\n");
    // The comment follows the same three cases as the call below, so the two choices have to be
    // changed together.
    if (pVar)
        PrintfComment(RyResText(kTxtPnlSetFocusTo), pVar->pszName(),
                      pField ? Name(pField).c_str() : RyResText(kTxtPnlAllFields));
    else
        PrintfComment("%s", RyResText(kTxtPnlSetFocusPanel));
    PrintfAt(iCol, "%sStartSetFocus();\n", pszPrefix);
    RyString strName;
    if (pVar && pField)
        PrintfAt(iCol, "%sfAccFld%s(AccSetFocus);\n", pszPrefix, pszFieldName(strName, pVar, pField));
    else if (pVar)
        PrintfAt(iCol, "%sfAccReg%s(AccSetFocus);\n", pszPrefix, pszRegionName(strName, pVar));
    else
        PrintfAt(iCol, "%sfAccessPanel(AccSetFocus);\n", pszPrefix);
    PrintfAt(iCol, "%sEndSetFocus();\n", pszPrefix);
    return 1;
}
