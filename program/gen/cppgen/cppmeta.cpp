// The C++ writes of the meta statements ("+" and "++") of a diagram, which the base's
// dispatch calls while the code is written (loops, cases, conditions and meta variables are
// its, through the meta context): the code of each field their loops visit: field tests,
// assignments, names, texts, casts, occurrences and calls.
#include "program/gen/cppgen/jncppgenerator.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"
#include "program/gen/base/jnadmetactx.h"
#include "program/gen/base/dbfile/jnsqlvw.h"
#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "repository/property/jnlargeprop.h"
#include "resources/ids/adinfo.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/generate.h"
#include "resources/ids/sqlgen.h"
#include "resources/ids/winbase.h"
#include "tables/ryopids.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Cpp_meta";

std::vector<JnADParameter*> MetaParameters(JnADBlock* pStatement)
{
    std::vector<JnADParameter*> out;
    JnADOperation* pOperation = pStatement ? pStatement->pkGetOperation(0, 1) : nullptr;
    if (!pOperation) return out;
    for (JnADParameter* p : pOperation->rkGetParameters()) out.push_back(p);
    return out;
}

// The token number counts from 1, so 1 gives params[0]. Zero or a number past the end gives null,
// which lets callers ask for optional tokens without counting first.
JnADParameter* pkMetaToken(JnADBlock* pStatement, size_t n)
{
    const std::vector<JnADParameter*> params = MetaParameters(pStatement);
    return n >= 1 && n <= params.size() ? params[n - 1] : nullptr;
}

// Gives an empty text in place of null, so the result can go straight into a std::string or a %s.
const char* pszNameOf(JnObj* p) { return p && p->pszGetName() ? p->pszGetName() : ""; }

// The name the echo gives the item: the field's, or the item's with the field's part set off.
std::string DisplayName(JnObj* pField, JnObj* pItem)
{
    const std::string strField = pszNameOf(pField);
    if (!pItem || pItem == pField) return strField;
    const std::string strItem = pszNameOf(pItem);
    // An item name that has nothing beyond the field's length and one separator is returned whole;
    // this also keeps the substr start below within the text. For field "Address" and item
    // "Address.City" the lengths are 7 and 12: the first 7 characters stay, the separator at index
    // 7 is dropped, and the result is "Address<City>". The cut goes by length, so it relies on the
    // item's name starting with the field's.
    if (strItem.size() <= strField.size() + 1) return strItem;
    return strItem.substr(0, strField.size()) + "<" + strItem.substr(strField.size() + 1) + ">";
}

// Ties a test operation to its echo text and its C++ condition. The format takes one expression
// for the two empty tests and two for the others. GenMetaFieldTest decides by operation id how
// many it passes, so a new row with one %s also needs a change to fComparing there.
struct FieldTest {
    int iOperation;
    int iEcho;
    const char* pszFormat;
};
const FieldTest kFieldTests[] = {
    {kOpMeta2IfEmpty, kTxtCppMetaIfEmpty, "%s.IfEmpty()"},
    {kOpMeta2IfNotEmpty, kTxtCppMetaIfNotEmpty, "!%s.IfEmpty()"},
    {kOpMeta2IfEQ, kTxtCppMetaIfEQ, "%s == %s"},
    {kOpMeta2IfGT, kTxtCppMetaIfGT, "%s > %s"},
    {kOpMeta2IfGE, kTxtCppMetaIfGE, "%s >= %s"},
    {kOpMeta2IfLT, kTxtCppMetaIfLT, "%s < %s"},
    {kOpMeta2IfLE, kTxtCppMetaIfLE, "%s <= %s"},
    {kOpMeta2IfNE, kTxtCppMetaIfNE, "%s != %s"},
    {kOpMeta2IfST, kTxtCppMetaIfStartsWith, "fRyStringST( %s, %s )"},
    {kOpMeta2IfCT, kTxtCppMetaIfContains, "fRyStringCT( %s, %s )"},
};
} // namespace

// These defaults shape the meta statements below. Zero from GenIfFocus or GenIfEditable means that
// no condition was written, so the caller writes no block; zero from fIsShownInState sends the
// state test to a following Else.
int JnCPPGenerator::GenSetFocus(int, RyVariable*, JnObj*) { return 0; }
int JnCPPGenerator::GenIfFocus(int, RyVariable*, JnObj*) { return 0; }
int JnCPPGenerator::GenIfEditable(int, RyVariable*, JnObj*) { return 0; }
void JnCPPGenerator::GenVariableState(int, int, RyVariable*, JnObj*) {}
int JnCPPGenerator::fIsShownInState(int, RyVariable*, JnObj*) { return 0; }

void JnCPPGenerator::WriteMetaEcho(int iCol, JnADBlock* pStatement, const char* pszFmt, ...)
{
    // Leaves before any formatting when neither debugging nor comment output is on, so callers can
    // echo without testing first.
    if (!m_iDebug && !fGetCommentOutput()) return;
    va_list args;
    va_start(args, pszFmt);
    char szEcho[2048] = "";
    // The format often comes from a resource text, so the arguments of each call must fit that
    // text in number and order. A result longer than the buffer is cut.
    std::vsnprintf(szEcho, sizeof szEcho, pszFmt, args);
    va_end(args);
    char szText[1025] = "";
    if (pStatement) pStatement->pszGetStatementText(szText, sizeof szText);
    // Debugging takes precedence over the plain comment. Echo and statement text go out as
    // arguments of a fixed format, so a percent sign in a name or a literal does no harm.
    if (m_iDebug)
        WriteDebugStatement(iCol, pStatement, 1, "%s  { %s }", szEcho, szText);
    else
        PrintfComment("%s  { %s }", szEcho, szText);
}

// Fills the list with the parts a statement has to treat one by one. An item that differs from the
// field is itself the one part; otherwise the parts come from the context's current loop field,
// not from pField. The list is emptied first, and a count of zero is possible.
int JnCPPGenerator::iGetMetaAtoms(JnObj* pField, JnObj* pItem, std::vector<JnObj*>& atoms)
{
    atoms.clear();
    if (pItem && pItem != pField) {
        atoms.push_back(pItem);
    } else {
        JnContainer<JnObj> list;
        m_metaContext.iGetMetaFieldAtoms(list);
        for (JnObj* p : list) atoms.push_back(p);
    }
    return static_cast<int>(atoms.size());
}

// Builds the C++ expression for an item of the loop. pszOut must have room for kNameExprLen
// characters. A field the variable holds directly is named directly; a part deeper down is reached
// through the members of the field's structure.
const char* JnCPPGenerator::pszGetMetaItemExpr(char* pszOut, RyVariable* pVar, JnObj* pField, JnObj* pItem)
{
    if (!pItem || pItem == pField || fVarHasField(pItem, pVar))
        return pszGetNameExpr(pszOut, pVar, pItem ? pItem : pField, nullptr, 0, 0, 0);
    // An atom below the field: the field's expression and the members down to the atom.
    std::vector<JnObj*> path;
    // Searches the structure depth first, passing the lambda to itself so that it can recurse. The
    // path holds the members from just below the field down to the current one; a branch without
    // the item removes its entry again. The limit of 16 levels ends the search in a structure that
    // contains itself.
    auto fnFind = [&](auto& self, JnObj* pUnder, int iDepth) -> bool {
        JnGenCppFld* pFld = iDepth < 16 ? pkGetGenCppFld(pUnder) : nullptr;
        if (!pFld || !pFld->fIncludesFields()) return false;
        JnContainer<JnObj> included;
        pFld->iGetIncludedFields(included);
        for (JnObj* p : included) {
            // Comparison and path both use what SkipAttribute returns, not the included entry
            // itself.
            JnObj* pPart = JnGenFld::SkipAttribute(p);
            if (!pPart) continue;
            path.push_back(pPart);
            if (pPart == pItem || self(self, pPart, iDepth + 1)) return true;
            path.pop_back();
        }
        return false;
    };
    // An item not found below the field is named directly from the variable, as if the variable
    // held it.
    if (!fnFind(fnFind, pField, 0)) return pszGetNameExpr(pszOut, pVar, pItem, nullptr, 0, 0, 0);
    // The text is gathered in a separate string and copied back at the end, since pszOut holds its
    // beginning. A path of two members M1 and M2 turns the field's expression into that expression
    // followed by .M1.M2.
    std::string str = pszGetNameExpr(pszOut, pVar, pField, nullptr, 0, 0, 0);
    for (JnObj* p : path)
        if (JnGenCppFld* pFld = pkGetGenCppFld(p)) str += std::string(".") + pFld->pszMemberName();
    std::snprintf(pszOut, kNameExprLen, "%s", str.c_str());
    return pszOut;
}

// Writes the children without braces, so a statement decided during generation can put them
// straight into the surrounding code; GenMetaBlock adds the braces where a run-time test needs
// them.
void JnCPPGenerator::GenMetaBody(int iCol, JnADBlock* pStatement)
{
    if (!pStatement) return;
    const JnContainer<JnADBlock>& children = pStatement->rkGetChildren();
    // The loop runs over a copy of the child pointers, so a change to the container while GenBlock
    // works does not disturb it.
    const std::vector<JnADBlock*> list(children.begin(), children.end());
    for (JnADBlock* pChild : list) GenBlock(iCol, pChild, -1);
}

// The braces are written even when there are no children, so the if line before them always has a
// complete body.
void JnCPPGenerator::GenMetaBlock(int iCol, JnADBlock* pStatement)
{
    WriteAt(iCol, "{\n");
    GenMetaBody(iCol + 8, pStatement);
    WriteAt(iCol, "}\n\n");
}

// Must be called directly after GenMetaBlock has closed the if, because a C++ else has to follow
// that block. It looks at the next sibling alone; without a kOpMeta2Else there, nothing is
// written.
void JnCPPGenerator::GenMetaElse(int iCol, JnADBlock* pStatement)
{
    JnADBlock* pElse = pStatement ? pStatement->pkGetNextSibling() : nullptr;
    if (!pElse || !pElse->fIsOk() || pElse->iGetOpCode() != kOpMeta2Else) return;
    if (!pElse->fIsGeneratable()) {
        // An Else that cannot be generated counts as an error, except when fIsRem holds for it;
        // either way the if stays without an else.
        if (!pElse->fIsRem()) CountError();
        return;
    }
    WriteAt(iCol, "else\n");
    WriteAt(iCol, "{\n");
    // The echo names the test the Else belongs to.
    WriteMetaEcho(iCol, pStatement, "%s", RyResText(kTxtCppMetaElse));
    GenMetaBody(iCol + 8, pElse);
    WriteAt(iCol, "}\n\n");
}

// The flag passed to the context is 1 unless the caller asks for the exception and the statement
// sits directly in a For Each Field that itself sits directly in a For Each Variable. A statement
// nested deeper, for instance inside a test within that field loop, keeps 1.
RyVariable* JnCPPGenerator::pkGetMetaLoopVariable(JnADBlock* pStatement, int fOwnRule)
{
    int fOwnOnly = 1;
    if (fOwnRule && pStatement) {
        JnADBlock* pParent = pStatement->rpkParent();
        JnADBlock* pGrand = pParent ? pParent->rpkParent() : nullptr;
        if (pParent && pParent->iGetOpCode() == kOpMetaForEachField && pGrand &&
            pGrand->iGetOpCode() == kOpMetaForEachVariable)
            fOwnOnly = 0;
    }
    return m_metaContext.pkGetLoopVariable(fOwnOnly);
}

// Writes one if whose condition joins a test for each part of the loop's field, then the
// statement's block and a following Else. Everything that can stop the statement is checked before
// the if is begun, so no half condition is left in the output.
void JnCPPGenerator::GenMetaFieldTest(int iCol, JnADBlock* pStatement)
{
    JnADMetaContext& ctx = m_metaContext;
    if (!ctx.fTestMetaField(pStatement)) return;
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    const int iOp = pStatement->iGetOpCode();
    const FieldTest* pTest = nullptr;
    for (const FieldTest& t : kFieldTests)
        if (t.iOperation == iOp) pTest = &t;
    RY_ASSERT(pTest, return);
    std::vector<JnObj*> atoms;
    // Without parts there would be an empty condition, so nothing is written.
    if (!iGetMetaAtoms(pField, pItem, atoms)) return;
    const int fComparing = iOp != kOpMeta2IfEmpty && iOp != kOpMeta2IfNotEmpty;
    RyVariable* pPartner = nullptr;
    if (fComparing) {
        // The first parameter that is a meta variable token with a variable is the partner; later
        // ones are ignored. A comparison without a partner is dropped without a message.
        for (JnADParameter* p : MetaParameters(pStatement))
            if (!pPartner && iMetaTokenClass(p) == AD_META_TOK_VARIABLE && p->fHasVariable()) pPartner = p->pkGetVar();
        if (!pPartner) return;
    }
    const std::string strItem = DisplayName(pField, pItem);
    const char* pszPartner = pPartner ? pPartner->pszName() : "";
    const std::string strVar = pVar->pszName();
    // The starts-with and contains tests have no form for a numeric field.
    if (iOp == kOpMeta2IfST || iOp == kOpMeta2IfCT) {
        // One numeric part is enough to refuse the whole test, even when the other parts are
        // character fields. The return comes before the if, so the statement's children are not
        // written either.
        for (JnObj* pAtom : atoms) {
            JnGenCppFld* pFld = pkGetGenCppFld(pAtom);
            if (pFld && pFld->eGetFieldType() == FLD_NUMERIC) {
                PrintfAt(iCol, "%s\n", RyResText(kTxtGenRuleLine));
                ReportBlockMessage(pobjGetRealObject(), pStatement, kMsgCppMetaNumericTest, strVar.c_str(),
                                   strItem.c_str());
                return;
            }
        }
    }
    const int iAtoms = static_cast<int>(atoms.size());
    // Two structures are equal when all parts are equal, but differ as soon as one part does. With
    // parts A and B, the equal test joins A == A && B == B and the unequal test A != A || B != B;
    // likewise a structure is not empty when one part is not empty.
    const char* pszJoin = iOp == kOpMeta2IfNE || iOp == kOpMeta2IfNotEmpty ? "||" : "&&";
    Write("\n");
    if (fComparing)
        WriteMetaEcho(iCol, pStatement, RyResText(pTest->iEcho), strVar.c_str(), strItem.c_str(), pszPartner,
                      strItem.c_str());
    else
        WriteMetaEcho(iCol, pStatement, RyResText(pTest->iEcho), strVar.c_str(), strItem.c_str());
    WriteAt(iCol, "if( ");
    for (int i = 0; i < iAtoms; ++i) {
        // The inner brackets appear only with several parts. Two parts give "( test ) &&", a new
        // line and "( test )" inside the outer brackets, while a single part stands alone.
        if (iAtoms > 1) WriteAt(iCol + 4, "( ");
        char szLeft[kNameExprLen] = "";
        char szRight[kNameExprLen] = "";
        pszGetMetaItemExpr(szLeft, pVar, pField, atoms[i]);
        // The right side names the same part of the same field, but in the partner variable.
        if (fComparing) pszGetMetaItemExpr(szRight, pPartner, pField, atoms[i]);
        if (fComparing)
            Printf(pTest->pszFormat, szLeft, szRight);
        else
            Printf(pTest->pszFormat, szLeft);
        if (iAtoms > 1) Write(" )");
        if (i + 1 < iAtoms) Printf(" %s\n", pszJoin);
    }
    Write(" )\n");
    GenMetaBlock(iCol, pStatement);
    GenMetaElse(iCol, pStatement);
}

// Makes an ordinary call statement from the meta statement for the current function and passes it
// to GenCall, so meta calls and plain calls share one writer. When the context makes no call,
// nothing is written.
void JnCPPGenerator::GenMetaCall(int iCol, JnADBlock* pStatement)
{
    auto* pFunction = static_cast<JnADFunction*>(pobjGetMetaFunction());
    JnADFunctionCall* pCall = m_metaContext.pkMakeMetaCall(pFunction, pStatement);
    if (!pCall) return;
    JnADBlock* pBlock = pCall;
    char szName[1025] = "";
    // The echo shows the text of the call just made, with WriteMetaEcho adding that of the meta
    // statement behind it.
    pBlock->pszGetStatementText(szName, sizeof szName);
    Write("\n");
    WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaCall), szName);
    if (JnObj* pCalled = pCall->pobjGetCalled()) {
        rkMetaCalledFunctions().Add(pCalled);
        // The header declares its parameter classes with the diagram's called functions.
        if (std::find(m_metaCallees.begin(), m_metaCallees.end(), pCalled) == m_metaCallees.end())
            m_metaCallees.push_back(pCalled);
    }
    GenCall(iCol, pBlock);
}

// Assigns to the loop's current item from one of three sources: a value object, another field of
// the same loop variable, or a number. All three end in WriteAssignCall and differ in how the
// source text and the source field are found.
void JnCPPGenerator::GenMetaSetValue(int iCol, JnADBlock* pStatement)
{
    JnADMetaContext& ctx = m_metaContext;
    JnObj* pValue = ctx.pobjGetMetaValueObject(pStatement);
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!pValue || !ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    std::vector<JnObj*> atoms;
    iGetMetaAtoms(pField, pItem, atoms);
    JnObjType* pType = pValue->pkGetObjType();
    // A single value or number has no meaning for a field of several parts, so such an assignment
    // is passed over without a message. A field as source is let through, since it can have parts
    // of its own.
    if ((!pItem || pItem == pField) && atoms.size() > 1 && (pType == pk_TYPE_Value || pType == pk_TYPE_Number)) return;
    JnObj* pTarget = pItem ? pItem : pField;
    JnGenCppFld* pTargetFld = pkGetGenCppFld(pTarget);
    char szTarget[kNameExprLen] = "";
    pszGetMetaItemExpr(szTarget, pVar, pField, pTarget);
    const std::string strVar = pVar->pszName();
    const std::string strItem = DisplayName(pField, pItem);
    Write("\n");
    if (pType == pk_TYPE_Value) {
        JnObj* pScope = pValue->pobjGetScope();
        // A value needs the field it belongs to; without one the statement is reported, and the
        // blank line above has already been written.
        if (!pScope) {
            ReportBlockMessage(pobjGetRealObject(), pStatement, kMsgCppMetaValueScope, strVar.c_str(), strItem.c_str());
            return;
        }
        JnGenCppFld* pScopeFld = pkGetGenCppFld(pScope);
        // A value that belongs to a structure is passed over.
        if (pScopeFld && pScopeFld->fIncludesFields()) return;
        RyString strValue;
        pszGetValueExpr(pValue, strValue, 0);
        WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaSetValue), strVar.c_str(), strItem.c_str(),
                      strValue.c_str());
        // A literal has no field of its own, so the target's field is given for both sides.
        WriteAssignCall(iCol, "RyAssign", szTarget, strValue.c_str(), pTargetFld, pTargetFld, nullptr);
    } else if (pType == pk_TYPE_Field || pType == pk_TYPE_Attribute) {
        char szSource[kNameExprLen] = "";
        // The source field is read from the loop variable itself, so this copies between two
        // fields of one variable.
        pszGetNameExpr(szSource, pVar, pValue, nullptr, 0, 0, 0);
        WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaSetField), strVar.c_str(), strItem.c_str(), strVar.c_str(),
                      pszNameOf(pValue));
        WriteAssignCall(iCol, "RyAssign", szTarget, szSource, pTargetFld, pkGetGenCppFld(pValue), nullptr);
    } else {
        WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaSetNumber), strVar.c_str(), strItem.c_str(),
                      pszNameOf(pValue));
        std::string strSource = pszNameOf(pValue);
        // The object's name is the number as text. An object named 5 is assigned as 5 to a numeric
        // target and as "5" with quotes to a character target.
        if (pTargetFld && pTargetFld->eGetFieldType() == FLD_CHARACTER) strSource = "\"" + strSource + "\"";
        WriteAssignCall(iCol, "RyAssign", szTarget, strSource.c_str(), pTargetFld, pTargetFld, nullptr);
    }
}

// Writes one SetEmpty line for each part, because a structure is emptied through its parts; an
// item below the field gives a single line.
void JnCPPGenerator::GenMetaSetEmpty(int iCol, JnADBlock* pStatement)
{
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!m_metaContext.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    std::vector<JnObj*> atoms;
    iGetMetaAtoms(pField, pItem, atoms);
    Write("\n");
    WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaSetEmpty), pVar->pszName(),
                  DisplayName(pField, pItem).c_str());
    for (JnObj* pAtom : atoms) {
        char szExpr[kNameExprLen] = "";
        PrintfAt(iCol, "%s.SetEmpty();\n", pszGetMetaItemExpr(szExpr, pVar, pField, pAtom));
    }
}

// The control states of panel elements are the Windows generator's: without its panel
// class the state test writes nothing.
// Decided while the code is written: the statement's children when the item shows in the
// state, else those of a "+Else" that follows.
void JnCPPGenerator::GenMetaStateTest(int iCol, JnADBlock* pStatement)
{
    // No run-time test appears in the output: the answer is known now, so one set of children is
    // written at the statement's own column, without if or braces.
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!m_metaContext.fIsPanelMetaLoop(pStatement) || !m_metaContext.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    std::vector<JnObj*> atoms;
    if (!iGetMetaAtoms(pField, pItem, atoms)) return;
    JnADParameter* pToken = pkMetaToken(pStatement, 1);
    JnControlState* pState = pToken ? pToken->pkGetSysCtrlState() : nullptr;
    // A missing state stops here through the assertion, whereas GenMetaSetState returns quietly.
    RY_ASSERT_AT(pState, 1617, return);
    if (fIsShownInState(pState->iGetID(), pVar, pItem ? pItem : pField)) {
        GenMetaBody(iCol, pStatement);
    } else {
        JnADBlock* pElse = pStatement->pkGetNextSibling();
        // The Else looked for is kOpMetaElse, which is decided during generation, and not the
        // kOpMeta2Else that GenMetaElse turns into C++. One that cannot be generated is skipped
        // without counting an error.
        if (pElse && pElse->fIsOk() && pElse->iGetOpCode() == kOpMetaElse && pElse->fIsGeneratable() &&
            !pElse->fIsRem())
            GenMetaBody(iCol, pElse);
    }
    // This line closes the statement's output whether or not either set of children was written.
    Write("//\n");
}
// The echo comes first and GenVariableState writes the code. Without a loop item the state applies
// to the loop's field.
void JnCPPGenerator::GenMetaSetState(int iCol, JnADBlock* pStatement)
{
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!m_metaContext.fIsPanelMetaLoop(pStatement) || !m_metaContext.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    JnADParameter* pToken = pkMetaToken(pStatement, 1);
    JnControlState* pState = pToken ? pToken->pkGetSysCtrlState() : nullptr;
    if (!pState) return;
    Write("\n");
    WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaSetState), pVar->pszName(), DisplayName(pField, pItem).c_str(),
                  pState->pszGetName());
    GenVariableState(iCol, pState->iGetID(), pVar, pItem ? pItem : pField);
}

void JnCPPGenerator::GenMetaSetFocus(int iCol, JnADBlock* pStatement)
{
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!m_metaContext.fIsPanelMetaLoop(pStatement) || !m_metaContext.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    Write("\n");
    WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaSetFocus), pVar->pszName(),
                  DisplayName(pField, pItem).c_str());
    // The result is not used: no block depends on whether a focus line was written.
    GenSetFocus(iCol, pVar, pItem ? pItem : pField);
}

void JnCPPGenerator::GenMetaIfFocus(int iCol, JnADBlock* pStatement)
{
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!m_metaContext.fIsPanelMetaLoop(pStatement) || !m_metaContext.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    Write("\n");
    WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaIfFocus), pVar->pszName(), DisplayName(pField, pItem).c_str());
    // GenIfFocus writes the if line and returns nonzero for it. On zero the block and the Else
    // must be left out, because braces without the if would run every time; the echo stays in the
    // output.
    if (!GenIfFocus(iCol, pVar, pItem ? pItem : pField)) return;
    GenMetaBlock(iCol, pStatement);
    GenMetaElse(iCol, pStatement);
}

void JnCPPGenerator::GenMetaIfInputCapable(int iCol, JnADBlock* pStatement)
{
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!m_metaContext.fIsPanelMetaLoop(pStatement) || !m_metaContext.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    Write("\n");
    WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaIfEditable), pVar->pszName(),
                  DisplayName(pField, pItem).c_str());
    // Follows the same agreement as the focus test: the block may only follow when GenIfEditable
    // has written its condition.
    if (!GenIfEditable(iCol, pVar, pItem ? pItem : pField)) return;
    GenMetaBlock(iCol, pStatement);
    GenMetaElse(iCol, pStatement);
}

void JnCPPGenerator::GenMetaSetName(int iCol, JnADBlock* pStatement)
{
    const char* pszName = m_metaContext.pszGetMetaName(pStatement);
    // An empty name writes nothing, so the receiver keeps its earlier content.
    if (!pszName || !*pszName) return;
    // The name is copied into its own string, so later calls into the context cannot change the
    // text under it.
    const std::string strName = pszName;
    JnADParameter* pReceiver = pkMetaToken(pStatement, 2);
    if (!pReceiver || !pReceiver->fHasVariable() || !pReceiver->pobjGetObject()) return;
    RyVariable* pVar = pReceiver->pkGetVar();
    JnObj* pField = pReceiver->pobjGetObject();
    Write("\n");
    WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaSetName), pVar->pszName(), pszNameOf(pField), strName.c_str());
    char szExpr[kNameExprLen] = "";
    RyString strC(strName.c_str());
    // The name is fixed at generation: each pass of the loop writes its own assignment with a
    // different literal.
    PrintfAt(iCol, "%s = \"%s\";\n", pszGetNameExpr(szExpr, pVar, pField, nullptr, 0, 0, 0), pszCFmt(strC));
}

// Assigns a text of the repository object to the receiver. The text is read while generating, so
// the program contains it as a literal or a panel resource.
void JnCPPGenerator::GenMetaSetText(int iCol, JnADBlock* pStatement)
{
    JnObj* pObj = m_metaContext.pobjGetMetaValueObject(pStatement);
    JnADParameter* pReceiver = pkMetaToken(pStatement, 2);
    if (!pObj || !pReceiver || !pReceiver->fHasVariable() || !pReceiver->pobjGetObject()) return;
    int fNarrative = 0;
    // The kind of text may stand in the third or the fourth token, and one that names the
    // narrative is enough. The keyword of a text preference is used when the token has one,
    // otherwise the token's own name.
    for (size_t n : {size_t(3), size_t(4)}) {
        JnADParameter* pKind = pkMetaToken(pStatement, n);
        if (!pKind || fNarrative) continue;
        JnADTabOperation* pOp = pKind->pkGetTabOperation(kOpTextPreference);
        const char* pszKind = pOp ? pOp->strKeyword.c_str() : pKind->pszGetName(0);
        if (RyStrUpper(pszKind ? pszKind : "").find(RyStrUpper(RyResText(kTxtNarrativeCaption))) != std::string::npos)
            fNarrative = 1;
    }
    JnObjType* pType = pObj->pkGetObjType();
    int iProperty = -1;
    // A narrative request overrides the object's type. Otherwise the type selects the property,
    // and an object of any other type has no text to give: the property stays -1 and the statement
    // writes nothing.
    if (fNarrative)
        iProperty = LP_NARRATIVE;
    else if (pType == pk_TYPE_Label)
        iProperty = LP_LABEL;
    else if (pType == pk_TYPE_Value)
        iProperty = LP_VALUE;
    else if (pType == pk_TYPE_Message || pType == pk_TYPE_SourceCode)
        iProperty = LP_MESSAGE;
    if (iProperty < 0) return;
    JnLargeProperty* pProp = pObj->pkFindLargeProperty(static_cast<PropType>(iProperty), 1);
    if (!pProp) return;
    std::string strText;
    // The unique_ptr takes over the array pszGetText returns and frees it when the statement ends.
    // A null result leaves the text empty, which is still assigned.
    if (std::unique_ptr<char[]> pszText(pProp->pszGetText()); pszText) strText = pszText.get();
    RyVariable* pVar = pReceiver->pkGetVar();
    JnObj* pField = pReceiver->pobjGetObject();
    Write("\n");
    WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaSetText), pVar->pszName(), pszNameOf(pField),
                  RyResText(fNarrative ? kTxtNarrativeCaption : kTxtTextCaption), pszNameOf(pObj));
    char szExpr[kNameExprLen] = "";
    pszGetNameExpr(szExpr, pVar, pField, nullptr, 0, 0, 0);
    // The panel test comes first, so in a panel an empty text also becomes a resource string.
    if (fIsPanel()) {
        RyString strRc(strText.c_str());
        PrintfAt(iCol, "%s = pszGetResourceString( %d, pnl );\n", szExpr, iAddResourceString(pszRCFmt(strRc)));
    } else if (strText.empty()) {
        PrintfAt(iCol, "%s = \"\";\n", szExpr);
    } else {
        RyString strC(strText.c_str());
        PrintfAt(iCol, "%s = \"%s\";\n", szExpr, pszCFmt(strC));
    }
}

// Handles both directions of a cast between the loop's item and the field named in the statement.
// kOpMeta2CastTo writes the token's field from the loop's item; the other operation writes the
// loop's item from the token's field.
void JnCPPGenerator::GenMetaCast(int iCol, JnADBlock* pStatement)
{
    const int iOp = pStatement->iGetOpCode();
    RyVariable* pLoopVar = pkGetMetaLoopVariable(pStatement, iOp == kOpMeta2CastTo);
    JnObj* pField = m_metaContext.pobjGetMetaField();
    JnObj* pItem = m_metaContext.pobjGetLoopItem();
    if (!pLoopVar || !pField) return;
    // Populate must come before the membership test, which asks the variable's own field list. A
    // field the variable does not hold ends the statement without output.
    pLoopVar->Populate();
    if (!pLoopVar->rFields().Has(pField)) return;
    if (!pItem) pItem = pField;
    JnADParameter* pFirst = pkMetaToken(pStatement, 1);
    RyVariable* pTokenVar = pFirst && pFirst->fHasVariable() ? pFirst->pkGetVar() : nullptr;
    JnObj* pTokenField = m_metaContext.pobjGetMetaTokenField(pStatement);
    if (!pTokenVar || !pTokenField) return;
    const std::string strLoop = pLoopVar->pszName();
    const std::string strItem = DisplayName(pField, pItem);
    const std::string strToken = pTokenVar->pszName();
    Write("\n");
    if (iOp == kOpMeta2CastTo)
        WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaCast), strToken.c_str(), pszNameOf(pTokenField),
                      strLoop.c_str(), strItem.c_str());
    else
        WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaCast), strLoop.c_str(), strItem.c_str(), strToken.c_str(),
                      pszNameOf(pTokenField));
    // A single component below the loop's field is named through that field's members.
    JnGenCppFld* pItemFld = pkGetGenCppFld(pItem);
    JnGenCppFld* pTokenFld = pkGetGenCppFld(pTokenField);
    // A missing field description counts as not single, so the test below can be made without
    // checking for null.
    const auto fSingle = [](JnGenCppFld* p) { return p && !p->fIncludesFields() && !p->fIsArray(); };
    // GenCastFields names an item as if the variable held it directly. A single part deeper in the
    // structure needs its member path, so its expression is built here. Items that are arrays or
    // structures still go on to GenCastFields.
    if (pItem != pField && !fVarHasField(pItem, pLoopVar) && fSingle(pItemFld) && fSingle(pTokenFld)) {
        char szItem[kNameExprLen] = "";
        pszGetMetaItemExpr(szItem, pLoopVar, pField, pItem);
        RyString strTokenExpr;
        pszGetFieldExpr(strTokenExpr, pTokenVar, pTokenField, nullptr, 0, 0, 0);
        if (iOp == kOpMeta2CastTo)
            PrintfAt(iCol, "%s.CastFrom(%s);\n", strTokenExpr.c_str(), szItem);
        else
            PrintfAt(iCol, "%s.CastFrom(%s);\n", szItem, strTokenExpr.c_str());
        return;
    }
    // Target and source pairs change places with the direction, because GenCastFields takes the
    // target first.
    if (iOp == kOpMeta2CastTo)
        GenCastFields(iCol, pTokenVar, pTokenField, pLoopVar, pItem);
    else
        GenCastFields(iCol, pLoopVar, pItem, pTokenVar, pTokenField);
}

void JnCPPGenerator::GenMetaSetOccurrence(int iCol, JnADBlock* pStatement)
{
    RY_ASSERT_AT(pStatement->iGetOpCode() == kOpMeta2Use, 1986, return);
    RyVariable* pLoopVar = pkGetMetaLoopVariable(pStatement, 1);
    // A loop variable without occurrences is left alone before anything is written, so the echo
    // appears only for a variable SetOccurrence can move.
    if (!pLoopVar || !pLoopVar->fIsMulti()) return;
    JnADParameter* pSource = pkMetaToken(pStatement, 1);
    if (!pSource || !pSource->fHasVariable() || !pSource->pobjGetObject()) return;
    Write("\n");
    WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaSetOccurrence), pLoopVar->pszName(),
                  pSource->pkGetVar()->pszName(), pszNameOf(pSource->pobjGetObject()));
    // SetOccurrence checks the source field's type, so an unsuitable field is reported there after
    // the echo has been written.
    SetOccurrence(iCol, pLoopVar, pSource->pkGetVar(), pSource->pobjGetObject());
}

// Writes a run-time test of the loop's current item against one value, then its block and Else. It
// works on a single part, unlike GenMetaFieldTest, which joins several.
void JnCPPGenerator::GenMetaIfValue(int iCol, JnADBlock* pStatement)
{
    JnADMetaContext& ctx = m_metaContext;
    JnObj* pValue = ctx.pobjGetMetaFieldValue(pStatement);
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!pValue || !ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    if (!pItem || pItem == pField) {
        std::vector<JnObj*> atoms;
        // A field of several parts cannot equal one value, so nothing is written. With exactly one
        // part, that part stands for the field; with none, the field itself is compared.
        if (iGetMetaAtoms(pField, pItem, atoms) > 1) return;
        pItem = atoms.empty() ? pField : atoms.front();
    }
    JnGenCppFld* pItemFld = pkGetGenCppFld(pItem);
    if (!pItemFld || pItemFld->fIncludesFields()) return;
    const std::string strVar = pVar->pszName();
    const std::string strItem = DisplayName(pField, pItem);
    char szItem[kNameExprLen] = "";
    pszGetMetaItemExpr(szItem, pVar, pField, pItem);
    // A value compares with its expression, a number with its literal (quoted for a character
    // field), a field or attribute with its expression in the loop variable: as Set Value
    // writes them.
    std::string strRight;
    JnObjType* pType = pValue->pkGetObjType();
    if (pType == pk_TYPE_Value) {
        RyString s;
        strRight = pszGetValueExpr(pValue, s, 0);
    } else if (pType == pk_TYPE_Field || pType == pk_TYPE_Attribute) {
        char szSource[kNameExprLen] = "";
        strRight = pszGetNameExpr(szSource, pVar, pValue, nullptr, 0, 0, 0);
    } else {
        strRight = pszNameOf(pValue);
        // For an object named 5 the right side is 5 on a numeric item and "5" with quotes on a
        // character item.
        if (pItemFld->eGetFieldType() == FLD_CHARACTER) strRight = "\"" + strRight + "\"";
    }
    Write("\n");
    WriteMetaEcho(iCol, pStatement, RyResText(kTxtCppMetaIfEQ), strVar.c_str(), strItem.c_str(), strVar.c_str(),
                  strItem.c_str());
    PrintfAt(iCol, "if( %s == %s )\n", szItem, strRight.c_str());
    GenMetaBlock(iCol, pStatement);
    GenMetaElse(iCol, pStatement);
}

// Puts the name of the loop's variable or item into the receiver field. Some names are known now
// and become literals; others are asked of the generated program's own objects at run time.
void JnCPPGenerator::GenMetaNameOf(int iCol, JnADBlock* pStatement)
{
    const int iOp = pStatement->iGetOpCode();
    JnADParameter* pReceiver = pkMetaToken(pStatement, 1);
    if (!pReceiver || !pReceiver->fHasVariable() || !pReceiver->pobjGetObject()) return;
    RyVariable* pLoopVar = pkGetMetaLoopVariable(pStatement, iOp == kOpMeta2ExternalName);
    if (!pLoopVar) return;
    JnObj* pItem = m_metaContext.pobjGetLoopItem();
    // Appending is the default. Only an update preference of kOpUpdatePreferenceSet in the second
    // token makes the statement replace the receiver's content.
    int fAppend = 1;
    if (JnADParameter* pMode = pkMetaToken(pStatement, 2))
        if (JnADTabOperation* pOp = pMode->pkGetTabOperation(kOpUpdatePreference);
            pOp && pOp->iId == kOpUpdatePreferenceSet)
            fAppend = 0;
    std::string strValue;
    // Wraps a name known at generation as a literal, so an object named City gives
    // RyCharFld("City").
    auto fnModelName = [](const char* psz) {
        RyString s(psz ? psz : "");
        return std::string("RyCharFld(\"") + pszCFmt(s) + "\")";
    };
    JnGenCppFld* pItemFld = pItem ? pkGetGenCppFld(pItem) : nullptr;
    // The external name is written as RyCharFld around the item's expression, so it is worked out
    // when the program runs.
    if (iOp == kOpMeta2ExternalName) {
        char szExpr[kNameExprLen] = "";
        strValue = std::string("RyCharFld(") +
                   pszGetMetaItemExpr(szExpr, pLoopVar, m_metaContext.pobjGetMetaField(), pItem) + ")";
    } else if (pLoopVar->eClass() != VC_View || !pItem) {
        // Outside a view, or with no current item, the repository name is used: the item's if
        // there is one, otherwise that of the variable's object.
        strValue = fnModelName(pItem ? pItem->pszGetName() : pszNameOf(pLoopVar->pobjVariable()));
    } else if (pItemFld && !pItemFld->fIsArray() && !pItemFld->fIncludesFields()) {
        char szExpr[kNameExprLen] = "";
        std::string strExpr = pszGetNameExpr(szExpr, pLoopVar, pItem, nullptr, 0, 0, 1);
        // A view of the table access type asks for the correlated name and any other for the
        // column name; without view information the column name is used.
        const int fTable = m_pViewInfo && m_pViewInfo->ViewValue(pk_VERB_VwTypeSys) == RyResText(kTxtVwTypeTableAccess);
        strExpr += fTable ? ".GetCorrelatedName()" : ".GetColumnName()";
        strValue = "RyCharFld(" + strExpr + ")";
    } else {
        // An array or structure in a view is no single column, so its repository name is written.
        strValue = fnModelName(pItem->pszGetName());
    }
    RyVariable* pVar = pReceiver->pkGetVar();
    JnObj* pField = pReceiver->pobjGetObject();
    Write("\n");
    // The texts for the plus sign and the brackets are passed even when empty, so the number of
    // arguments stays the same with or without an item.
    WriteMetaEcho(iCol, pStatement,
                  RyResText(iOp == kOpMeta2SymbolicName ? kTxtCppMetaSymbolicName : kTxtCppMetaExternalName),
                  pVar->pszName(), pszNameOf(pField), fAppend ? "+" : "", pLoopVar->pszName(), pItem ? "<" : "",
                  pItem ? pszNameOf(pItem) : "", pItem ? ">" : "");
    char szTarget[kNameExprLen] = "";
    pszGetNameExpr(szTarget, pVar, pField, nullptr, 0, 0, 0);
    // Appending names the target on both sides, as in "X = X + RyCharFld("City");", so names
    // gather over the passes of a loop; replacing leaves the last one.
    if (fAppend)
        PrintfAt(iCol, "%s = %s + %s;\n", szTarget, szTarget, strValue.c_str());
    else
        PrintfAt(iCol, "%s = %s;\n", szTarget, strValue.c_str());
}
