// The C# writes of the meta statements, which the base's dispatch calls while generating
// (loops, cases, conditions and meta variables are its): the code that a meta statement
// writes for the loop's current field
// (set to a value, a name or a text, set empty, test it, cast it, index the loop variable,
// take an item's external or symbolic name, and on panels set its focus or state, test its
// focus or input capability), the braces and ++Else branch of the run-time tests; and the
// text conversions of the XAML writers.
#include "program/gen/csharpgen/rycsharpgenerator.h"

#include "program/gen/csharpgen/rycsharpdialect.h"
#include "program/gen/csharpgen/rygencsharpobj.h"

#include "program/gen/base/jnadmetactx.h"

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/oper/jnadoper.h"
#include "actiondiagram/oper/jnadparam.h"
#include "actiondiagram/variable/ryvarclass.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntypedobj.h"
#include "resources/ids/adinfo.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/csharpvio.h"
#include "resources/ids/sqlgen.h"
#include "resources/ids/winbase.h"
#include "tables/ryopids.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
// Writes the run-time code of meta statements for the field that a meta loop stands on. The
// methods ask the meta context for the loop's variable, field and item, and write nothing when it
// cannot give them. When item and field are the same object the statement concerns the whole
// field, which is then resolved into its atoms; otherwise it concerns that one item. Run-time
// tests write their condition first, then GenMetaBraces and GenMetaElse, in that order. The XAML
// helpers at the end are separate and work on plain texts.
constexpr const char* kSource = "SRC\\GEN\\CSharpGen\\CSharpmeta";
// These operation ids are compared with the statement's own id at the head of the method that
// writes it, so a statement dispatched to the wrong method writes nothing.
constexpr int kOpMetaSetValue = 1115;
constexpr int kOpMetaNameDefined = 2556;
constexpr int kOpMetaTextDefined = 2559;
constexpr int kOpMetaLoopIndex = 2583;
constexpr int kOpMetaIfValue = 2584;
constexpr int kOpMetaExternalName = 2590;
constexpr int kOpMetaSymbolicName = 2591;
// Ids from the operation tables, not statements: the text kind is looked up on a parameter with
// pkGetTabOperation, and the name mode is a table whose chosen value is compared with
// kTabNameReplace.
constexpr int kTabTextKind = 2415;
constexpr int kTabNameMode = 2595;
constexpr int kTabNameReplace = 2597;

// Turns a missing object or a missing name into an empty text, since the results go straight into
// std::string and percent-s formats, which take no null.
const char* pszNameOf(JnObj* p) { return p && p->pszGetName() ? p->pszGetName() : ""; }

// The item's name for comments: the field's name, or the item's name with its part after
// the field's name in angle brackets ("Amount<Cents>"); fAlways takes the second form also
// for the field itself ("Amount<>").
std::string DisplayName(JnObj* pField, JnObj* pItem, int fAlways)
{
    const std::string strField = pszNameOf(pField);
    const std::string strItem = pszNameOf(pItem);
    // The plain field name is given just when the item is the field itself and the caller has not
    // asked for the bracket form.
    if (pItem == pField && !fAlways) return strField;
    const size_t n = strField.size();
    // Cuts by length and takes it that the item's name begins with the field's name and one
    // separator. With the field "Amount", n is 6; for the item "Amount.Cents" the part from
    // position 7 is "Cents", which gives "Amount<Cents>". An item name no longer than 7 characters
    // gives empty brackets.
    return strItem.substr(0, std::min(n, strItem.size())) + "<" +
           (strItem.size() > n + 1 ? strItem.substr(n + 1) : "") + ">";
}

// A text inside a C# literal (fOctalEscapes: Java's form), its escaped carriage returns dropped.
std::string LiteralText(const char* psz, int fOctalEscapes)
{
    // The text is escaped first, because the second step looks for the escaped form of the
    // returns.
    return CSharpWithoutReturnEscapes(CSharpEscapeLiteral(psz, fOctalEscapes));
}

JnObj* pobjTokenObject(JnADParameter* p) { return p ? p->pobjGetObject() : nullptr; }
// Null for a missing token and for one that holds no variable, so callers need one test for both.
RyVariable* pkTokenVar(JnADParameter* p) { return p && p->fHasVariable() ? p->pkGetVar() : nullptr; }

// The field tests: comment text and the test of a numeric and of any other item (none: the
// test has no form for it).
struct FieldTest {
    int iOperation;
    int iComment;
    // A null format means that the test cannot be written for a numeric field; GenMetaFieldTest
    // then refuses the statement.
    const char* pszNumeric;
    const char* pszOther;
};
// The formats of the two empty tests take one operand, the others two. GenMetaFieldTest chooses
// how many it passes by operation id, so a new test with one operand must also be added to its
// fComparing condition.
const FieldTest kFieldTests[] = {
    {kOpMeta2IfEmpty, kTxtCSharpMetaIfEmpty, "%s.isEmpty()", "%s.isEmpty()"},
    {kOpMeta2IfNotEmpty, kTxtCSharpMetaIfNotEmpty, "!%s.isEmpty()", "!%s.isEmpty()"},
    {kOpMeta2IfEQ, kTxtCSharpMetaIfEQ, "%s.isEqual( %s)", "%s.isEqual( %s)"},
    {kOpMeta2IfGT, kTxtCSharpMetaIfGT, "%s.isGreaterThan(%s)", "%s.isGreaterThan(%s)"},
    {kOpMeta2IfGE, kTxtCSharpMetaIfGE, "%s.isGreaterThanOrEqual(%s)", "%s.isGreaterThanOrEqual(%s)"},
    {kOpMeta2IfLT, kTxtCSharpMetaIfLT, "%s.isLessThan(%s)", "%s.isLessThan(%s)"},
    {kOpMeta2IfLE, kTxtCSharpMetaIfLE, "%s.isLessThanOrEqual(%s)", "%s.isLessThanOrEqual(%s)"},
    {kOpMeta2IfNE, kTxtCSharpMetaIfNE, "%s.isNotEqual(%s)", "%s.isNotEqual(%s)"},
    {kOpMeta2IfST, kTxtCSharpMetaIfStartsWith, nullptr, "%s.startsWith(%s)"},
    {kOpMeta2IfCT, kTxtCSharpMetaIfContains, nullptr, "%s.contains(%s)"},
};

// The parameters of the statement's operation, in order.
std::vector<JnADParameter*> StatementParameters(JnADBlock* pStmt)
{
    // An empty list stands for a missing statement as well as for one without an operation. The
    // pointers remain the operation's; just the list is the caller's.
    std::vector<JnADParameter*> out;
    JnADOperation* pOperation = pStmt ? pStmt->pkGetOperation(0, 1) : nullptr;
    if (pOperation)
        for (JnADParameter* p : pOperation->rkGetParameters()) out.push_back(p);
    return out;
}
} // namespace

// The length is compared first, so the first character is read only when there is exactly one.
bool fEqualsChar(const RyString& str, char ch) { return str.GetLength() == 1 && str.c_str()[0] == ch; }

// ---- Blocks. ----

void RyCSharpGenerator::GenMetaBody(int iCol, JnADBlock* pStmt)
{
    if (!pStmt) return;
    for (JnADBlock* pChild : pStmt->rkGetChildren()) GenBlock(iCol, pChild, -1);
}

// The caller has already written the condition. Braces are written even round an empty body, so
// that the condition never takes hold of the statement that follows.
void RyCSharpGenerator::GenMetaBraces(int iCol, JnADBlock* pStmt)
{
    WriteAt(iCol, "{\n");
    GenMetaBody(iCol + 8, pStmt);
    WriteAt(iCol, "}\n\n");
}

// Call this directly after GenMetaBraces for the same statement: the "else" has to follow the
// closing brace. The branch is found as the next sibling in the diagram, not as a child, and with
// any other sibling nothing is written.
void RyCSharpGenerator::GenMetaElse(int iCol, JnADBlock* pStmt)
{
    JnADBlock* pNext = pStmt ? pStmt->pkGetNextSibling() : nullptr;
    if (!pNext || !pNext->fIsOk() || pNext->iGetOpCode() != kOpMeta2Else) return;
    if (pNext->fIsGeneratable()) {
        WriteAt(iCol, "else\n");
        WriteAt(iCol, "{\n");
        GenMetaBody(iCol + 8, pNext);
        WriteAt(iCol, "}\n\n");
    } else if (!pNext->fIsRem()) {
        // An Else that cannot be generated counts as an error, unless it has merely been commented
        // out.
        CountError();
    }
}

// ---- Tests, calls and casts. ----

void RyCSharpGenerator::GenMetaFieldTest(int iCol, JnADBlock* pStmt)
{
    JnADMetaContext& ctx = rkGetMetaContext();
    if (!pStmt || !ctx.fTestMetaField(pStmt)) return;
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    const int iOp = pStmt->iGetOpCode();
    const FieldTest* pTest = nullptr;
    // The table has one row for each operation, so going on after a match changes nothing.
    for (const FieldTest& t : kFieldTests)
        if (t.iOperation == iOp) pTest = &t;
    RY_ASSERT(pTest, return);
    JnContainer<JnObj> items;
    // For a whole field the test covers its atoms, and a field without atoms is passed over. A
    // single item is tested alone.
    if (pItem == pField) {
        if (ctx.iGetMetaFieldAtoms(items) == 0) return;
    } else {
        items.Add(pItem);
    }
    const int fComparing = iOp != kOpMeta2IfEmpty && iOp != kOpMeta2IfNotEmpty;
    // The comparison variable: of the last parameter that is a variable token.
    RyVariable* pOther = nullptr;
    if (fComparing) {
        // The loop does not stop at the first hit: the last variable parameter wins. A comparison
        // without one writes nothing.
        for (JnADParameter* p : StatementParameters(pStmt))
            if (iMetaTokenClass(p) == AD_META_TOK_VARIABLE && pkTokenVar(p)) pOther = pkTokenVar(p);
        if (!pOther) return;
    }
    const std::string strItem = DisplayName(pField, pItem, 0);
    // Starts with and contains have no form for a numeric item: refused, as the C++ writer
    // does, rather than left as an empty test.
    if (!pTest->pszNumeric)
        for (JnObj* p : items)
            if (RyGenCSharpFld* pFld = pkGetGenFld(p); pFld && pFld->eGetFieldType() == FLD_NUMERIC) {
                GnrObjMessagef(this, pobjGetRealObject(), pStmt, kMsgCppMetaNumericTest, pVar->pszName(),
                               strItem.c_str());
                return;
            }
    // Several atoms are joined so that the opposites stay opposites: a field is empty when all its
    // atoms are, so it is not empty when one is not. For two atoms a and b the test reads (
    // !a.isEmpty() ) || ( !b.isEmpty() ). Equality joins with "&&" and inequality with "||" for
    // the same reason; the ordering tests must hold for every atom.
    const char* pszJoin = iOp == kOpMeta2IfNotEmpty || iOp == kOpMeta2IfNE ? "||" : "&&";
    Write("\n");
    if (fComparing)
        PrintfComment(RyResText(pTest->iComment), pVar->pszName(), strItem.c_str(), pOther->pszName(), strItem.c_str());
    else
        PrintfComment(RyResText(pTest->iComment), pVar->pszName(), strItem.c_str());
    WriteAt(iCol, "if( ");
    const int fSeveral = items.iGetLength() > 1;
    int i = 0;
    for (JnObj* p : items) {
        if (fSeveral) WriteAt(iCol + 4, "( ");
        RyGenCSharpFld* pFld = pkGetGenFld(p);
        // An atom without a generated field takes the format for other fields, as do all that are
        // not numeric.
        const char* pszFormat =
            pFld && pFld->eGetFieldType() == FLD_NUMERIC && pTest->pszNumeric ? pTest->pszNumeric : pTest->pszOther;
        RyString strLeft;
        pszGetVarFieldExpr(strLeft, pVar, p, pField, 0);
        if (fComparing) {
            RyString strRight;
            // The right side is the same atom read from the other variable, so both sides have the
            // same kind of field.
            pszGetVarFieldExpr(strRight, pOther, p, pField, 0);
            Printf(pszFormat, strLeft.c_str(), strRight.c_str());
        } else {
            Printf(pszFormat, strLeft.c_str());
        }
        if (fSeveral) Write(" )");
        // The join follows every atom but the last and ends the line, so each atom stands on a
        // line of its own.
        if (++i < items.iGetLength()) Printf(" %s\n", pszJoin);
    }
    Write(" )\n");
    GenMetaBraces(iCol, pStmt);
    GenMetaElse(iCol, pStmt);
}

// Builds a call from the loop's current meta function and hands it to the ordinary call writer.
// When the current object is not a function, or no call can be made for it, nothing is written.
void RyCSharpGenerator::GenMetaCall(int iCol, JnADBlock* pStmt)
{
    auto* pFunction = dynamic_cast<JnADFunction*>(pobjGetMetaFunction());
    JnADFunctionCall* pCall = pFunction ? rkGetMetaContext().pkMakeMetaCall(pFunction, pStmt) : nullptr;
    if (!pCall) return;
    // The name is built before the display name is read for the comment below.
    pCall->BuildName();
    Write("\n");
    PrintfComment(RyResText(kTxtCSharpMetaCall), pCall->pszGetDisplayName() ? pCall->pszGetDisplayName() : "");
    Write("\n");
    // The called object is noted before the call is written, so that the list of meta-called
    // functions also holds functions that no plain call names.
    if (JnObj* pCalled = pCall->pobjGetCalled()) rkMetaCalledFunctions().Add(pCalled);
    GenFunctionCall(iCol, pCall);
}

void RyCSharpGenerator::GenMetaCast(int iCol, JnADBlock* pStmt)
{
    JnADMetaContext& ctx = rkGetMetaContext();
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!pStmt || !ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    // The other side of the cast is the first parameter. Without a variable and a field there, the
    // statement is passed over silently.
    const std::vector<JnADParameter*> params = StatementParameters(pStmt);
    RyVariable* pTokenVar = params.empty() ? nullptr : pkTokenVar(params.front());
    JnObj* pTokenField = ctx.pobjGetMetaTokenField(pStmt);
    if (!pTokenVar || !pTokenField) return;
    // Cast To makes the loop's item the source and the token the target; the opposite statement
    // swaps them. GenCastFrom takes the target pair first and drops pairs that do not fit without
    // a message.
    if (pStmt->iGetOpCode() == kOpMeta2CastTo)
        GenCastFrom(iCol, pTokenVar, pTokenField, pVar, pItem);
    else
        GenCastFrom(iCol, pVar, pItem, pTokenVar, pTokenField);
}

// ---- Panel field loops. ----

void RyCSharpGenerator::GenMetaIfInputCapable(int iCol, JnADBlock* pStmt)
{
    JnADMetaContext& ctx = rkGetMetaContext();
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!pStmt || pStmt->iGetOpCode() != kOpMeta2IfInputCapable || !ctx.fIsPanelMetaLoop(pStmt) ||
        !ctx.fGetLoopVarField(&pVar, &pField, &pItem))
        return;
    // Writes just the condition; the braces and the Else come from the two calls after it. Outside
    // a panel loop nothing is written at all.
    GenIfInputCapable(iCol, pVar, pItem);
    GenMetaBraces(iCol, pStmt);
    GenMetaElse(iCol, pStmt);
}

// Decided while generating, unlike the focus and input tests: the generated code holds no
// condition, just the chosen branch, written without braces and at the same column.
void RyCSharpGenerator::GenMetaStateTest(int iCol, JnADBlock* pStmt)
{
    JnADMetaContext& ctx = rkGetMetaContext();
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!pStmt || !ctx.fIsPanelMetaLoop(pStmt) || !ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    if (pItem == pField) {
        // The atoms serve only as a check that the field has any; the test itself is made on the
        // item.
        JnContainer<JnObj> atoms;
        if (ctx.iGetMetaFieldAtoms(atoms) == 0) return;
    }
    const std::vector<JnADParameter*> params = StatementParameters(pStmt);
    if (params.empty()) return;
    JnControlState* pState = params.front()->pkGetSysCtrlState();
    RY_ASSERT_AT(pState, 1620, return);
    RyGenCSharpFld* pItemFld = pkGetGenFld(pItem);
    // An item without a generated field counts as not shown and takes the Else branch.
    if (pItemFld && pItemFld->fIsShownOnPanel(pState, pVar, this)) {
        GenMetaBody(iCol, pStmt);
    } else {
        JnADBlock* pNext = pStmt->pkGetNextSibling();
        // This looks for kOpMetaElse, the Else resolved while generating. GenMetaElse looks for
        // kOpMeta2Else, whose branch is written as run-time code, so the two cannot stand in for
        // each other.
        if (pNext && pNext->fIsOk() && pNext->fIsGeneratable() && pNext->iGetOpCode() == kOpMetaElse)
            GenMetaBody(iCol, pNext);
    }
    if (fGetCommentOutput()) {
        WriteCommentPrefix();
        Write("\n");
    }
}

void RyCSharpGenerator::GenMetaSetFocus(int iCol, JnADBlock* pStmt)
{
    JnADMetaContext& ctx = rkGetMetaContext();
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    // No atoms are taken here: the item goes to GenSetFocus as it stands, even when it is the
    // whole field.
    if (!pStmt || !ctx.fIsPanelMetaLoop(pStmt) || !ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    GenSetFocus(iCol, pVar, pItem);
}

void RyCSharpGenerator::GenMetaSetState(int iCol, JnADBlock* pStmt)
{
    JnADMetaContext& ctx = rkGetMetaContext();
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!pStmt || !ctx.fIsPanelMetaLoop(pStmt) || !ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    const std::vector<JnADParameter*> params = StatementParameters(pStmt);
    if (params.empty()) return;
    JnControlState* pState = params.front()->pkGetSysCtrlState();
    // A parameter without a control state gives -1. The comment is then still written and shows
    // the -1, but no state code follows.
    const int iState = pState ? pState->iGetID() : -1;
    Write("\n");
    PrintfComment(RyResText(kTxtCSharpMetaSetState), pVar->pszName(),
                  pField ? DisplayName(pField, pItem, 0).c_str() : "", iState);
    if (iState != -1) GenVariableStates(iCol, iState, pVar, pItem);
}

void RyCSharpGenerator::GenMetaIfFocus(int iCol, JnADBlock* pStmt)
{
    JnADMetaContext& ctx = rkGetMetaContext();
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!pStmt || !ctx.fIsPanelMetaLoop(pStmt) || !ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    // GenIfFocus writes the condition that the braces below belong to, so nothing may be written
    // between the two calls.
    GenIfFocus(iCol, pVar, pItem);
    GenMetaBraces(iCol, pStmt);
    GenMetaElse(iCol, pStmt);
}

// ---- Values, names and texts of the loop's field. ----

void RyCSharpGenerator::GenMetaSetValue(int iCol, JnADBlock* pStmt)
{
    if (!pStmt || pStmt->iGetOpCode() != kOpMetaSetValue) return;
    JnADMetaContext& ctx = rkGetMetaContext();
    JnObj* pValue = ctx.pobjGetMetaValueObject(pStmt);
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!pValue || !ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    JnObjType* pValueType = pValue->pkGetObjType();
    if (pItem == pField) {
        JnContainer<JnObj> atoms;
        const int nAtoms = ctx.iGetMetaFieldAtoms(atoms);
        if (nAtoms == 0) return;
        // A whole field is assigned through its first atom. If that atom is the field itself and
        // there are others beside it, one value or number cannot fill them all, so nothing is
        // written; assigning another field is still allowed.
        pItem = *atoms.begin();
        if (pItem == pField && nAtoms > 1 && (pValueType == pk_TYPE_Value || pValueType == pk_TYPE_Number)) return;
    }
    RyGenCSharpFld* pItemFld = pkGetGenFld(pItem);
    const std::string strItem = DisplayName(pField, pItem, 0);
    Write("\n");
    RyString strTarget;
    pszGetVarFieldExpr(strTarget, pVar, pItem, pField, 0);
    RyString strSource;
    if (pValueType == pk_TYPE_Value) {
        JnObj* pScope = pValue->pobjGetScope();
        // A value is only known within the field that it belongs to. Without that scope a message
        // is given; with a structure as the scope the statement is dropped silently.
        if (!pScope) {
            GnrMessagef(this, kMsgCppMetaValueScope, pVar->pszName(), strItem.c_str());
            return;
        }
        RyGenCSharpFld* pScopeFld = pkGetGenFld(pScope);
        if (pScopeFld && pScopeFld->fIncludesFields()) return;
        pszGetValueLiteral(pValue, strSource, 0);
        PrintfComment(RyResText(kTxtCSharpMetaSetValue), pVar->pszName(), strItem.c_str(), strSource.c_str());
        GenFieldMethodCall(iCol, "RyAssign", strTarget, strSource, pItemFld, nullptr, nullptr);
    } else if (pValueType == pk_TYPE_Field || pValueType == pk_TYPE_Attribute) {
        PrintfComment(RyResText(kTxtCSharpMetaSetField), pVar->pszName(), strItem.c_str(), pVar->pszName(),
                      pszNameOf(pValue));
        // The source field is read from the same loop variable as the target, so this copies
        // between two fields of one variable.
        pszGetVarFieldExpr(strSource, pVar, pValue, nullptr, 0);
        GenFieldMethodCall(iCol, "RyAssign", strTarget, strSource, pItemFld, pkGetGenFld(pValue), nullptr);
    } else {
        PrintfComment(RyResText(kTxtCSharpMetaSetNumber), pVar->pszName(), strItem.c_str(), pszNameOf(pValue));
        // The number, quoted for a character field, as a value of the field's class: assign
        // takes a field.
        const int fCharacter = pItemFld && pItemFld->eGetFieldType() == FLD_CHARACTER;
        // For a value named 12 a character field gets the text "12" in quotes and any other field
        // the bare 12. Either is then wrapped in a new object of the target's field class; without
        // a generated field the bare text is used.
        const std::string strText =
            fCharacter ? "\"" + CSharpEscapeLiteral(pszNameOf(pValue)) + "\"" : std::string(pszNameOf(pValue));
        strSource = pItemFld ? strGetFieldValueMember(
                                   RyString(std::string("new ") + pItemFld->pszFieldClass() + "(" + strText + ")"))
                             : RyString(strText);
        GenFieldMethodCall(iCol, "RyAssign", strTarget, strSource, pItemFld, nullptr, nullptr);
    }
    Write("\n");
}

void RyCSharpGenerator::GenMetaSetEmpty(int iCol, JnADBlock* pStmt)
{
    if (!pStmt || pStmt->iGetOpCode() != kOpMeta2SetEmpty) return;
    JnADMetaContext& ctx = rkGetMetaContext();
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    JnContainer<JnObj> fields;
    // Emptying a whole field means emptying each atom, so a field with two atoms gives one comment
    // and two setEmpty lines.
    if (pItem == pField) {
        if (ctx.iGetMetaFieldAtoms(fields) == 0) return;
    } else {
        fields.Add(pItem);
    }
    Write("\n");
    PrintfComment(RyResText(kTxtCSharpMetaSetEmpty), pVar->pszName(), DisplayName(pField, pItem, 0).c_str());
    for (JnObj* p : fields) {
        RyString str;
        PrintfAt(iCol, "%s.setEmpty();\n", pszGetVarFieldExpr(str, pVar, p, pField, 0));
    }
}

void RyCSharpGenerator::GenMetaSetName(int iCol, JnADBlock* pStmt)
{
    if (!pStmt || pStmt->iGetOpCode() != kOpMetaNameDefined) return;
    // A value that does not resolve has no name: nothing is written.
    const char* pszName = rkGetMetaContext().pszGetMetaName(pStmt);
    const std::string strName = pszName ? pszName : "";
    // The target is the second operand; the first is what the context resolved into a name. An
    // unfinished target writes nothing, not even the comment.
    JnADParameter* pTarget = pkGetInstructionToken(2, pStmt);
    RyVariable* pVar = pkTokenVar(pTarget);
    JnObj* pObj = pobjTokenObject(pTarget);
    if (strName.empty() || !pVar || !pObj) return;
    PrintfComment(RyResText(kTxtCSharpMetaSetName), pVar->pszName(), pszNameOf(pObj), strName.c_str());
    RyString str;
    // The name is fixed while generating and stands in the code as a literal, so the target gets
    // the same text on every run.
    PrintfAt(iCol, "%s.fromString(\"%s\");\n", pszGetVarFieldExpr(str, pVar, pObj, nullptr, 0),
             LiteralText(strName.c_str(), Dialect().fOctalEscapes).c_str());
}

void RyCSharpGenerator::GenMetaSetText(int iCol, JnADBlock* pStmt)
{
    if (!pStmt || pStmt->iGetOpCode() != kOpMetaTextDefined) return;
    JnObj* pSource = rkGetMetaContext().pobjGetMetaValueObject(pStmt);
    JnADParameter* pTarget = pkGetInstructionToken(2, pStmt);
    RyVariable* pVar = pkTokenVar(pTarget);
    JnObj* pObj = pobjTokenObject(pTarget);
    if (!pSource || !pVar || !pObj) return;
    JnADParameter* pKind = pkGetInstructionToken(3, pStmt);
    // The text kind may stand as third or fourth operand: the fourth is tried when the third does
    // not carry it. With neither, the ordinary text is taken.
    if (!pKind || !pKind->pkGetTabOperation(kTabTextKind)) pKind = pkGetInstructionToken(4, pStmt);
    int fNarrative = 0;
    if (pKind && pKind->pkGetTabOperation(kTabTextKind)) {
        std::string strShown = pKind->pszGetName(1) ? pKind->pszGetName(1) : "";
        std::string strNarrative = RyResText(kTxtNarrativeCaption);
        for (std::string* p : {&strShown, &strNarrative})
            for (char& c : *p) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        fNarrative = strShown.find(strNarrative) != std::string::npos;
    }
    const std::string strText = sGetTextOfObject(pSource, fNarrative);
    // An empty text leaves the target as it was. GenTextOf differs here: it writes the assignment
    // even when the text is empty.
    if (strText.empty()) return;
    PrintfComment(RyResText(kTxtCSharpMetaSetText), pVar->pszName(), pszNameOf(pObj),
                  RyResText(fNarrative ? kTxtNarrativeCaption : kTxtTextCaption), pszNameOf(pSource));
    RyString str;
    PrintfAt(iCol, "%s.fromString(\"%s\");\n", pszGetVarFieldExpr(str, pVar, pObj, nullptr, 0),
             LiteralText(strText.c_str(), Dialect().fOctalEscapes).c_str());
}

void RyCSharpGenerator::GenMetaSetOccurrence(int iCol, JnADBlock* pStmt)
{
    RY_ASSERT(pStmt && pStmt->iGetOpCode() == kOpMetaLoopIndex, return);
    RyVariable* pLoopVar = rkGetMetaContext().pkGetLoopVariable(1);
    JnADParameter* pFrom = pkGetInstructionToken(1, pStmt);
    // Only a loop variable with several occurrences has a counter to set; for any other the
    // statement is passed over. Whether the source is a fit number is left to GenSetOccurrence,
    // which reports it.
    if (!pLoopVar || !pLoopVar->fIsMulti() || !pobjTokenObject(pFrom)) return;
    GenSetOccurrence(iCol, pLoopVar, pkTokenVar(pFrom), pFrom->pobjGetObject());
}

void RyCSharpGenerator::GenMetaIfValue(int iCol, JnADBlock* pStmt)
{
    if (!pStmt || pStmt->iGetOpCode() != kOpMetaIfValue) return;
    JnADMetaContext& ctx = rkGetMetaContext();
    JnObj* pValue = ctx.pobjGetMetaFieldValue(pStmt);
    RyVariable* pVar = nullptr;
    JnObj* pField = nullptr;
    JnObj* pItem = nullptr;
    if (!pValue || !ctx.fGetLoopVarField(&pVar, &pField, &pItem)) return;
    // The atoms are counted even when the loop stands on a single item, because the test below
    // drops any field with more than one atom.
    JnContainer<JnObj> atoms;
    const int nAtoms = ctx.iGetMetaFieldAtoms(atoms);
    if (pItem == pField) {
        if (nAtoms == 0) return;
        pItem = *atoms.begin();
    }
    RyGenCSharpFld* pItemFld = pkGetGenFld(pItem);
    // One value can be compared with one single field only, so structures and fields of several
    // atoms write neither the condition nor the body.
    if (!pItemFld || nAtoms > 1 || pItemFld->fIncludesFields()) return;
    const std::string strItem = DisplayName(pField, pItem, 1);
    Write("\n");
    PrintfComment(RyResText(kTxtCSharpMetaIfEQ), pVar->pszName(), strItem.c_str(), pVar->pszName(), strItem.c_str());
    RyString strLeft;
    pszGetVarFieldExpr(strLeft, pVar, pItem, pField, 0);
    // The value's literal; a number as a value of the field's class; a field or attribute
    // as its expression in the loop variable.
    RyString strRight;
    JnObjType* pType = pValue->pkGetObjType();
    if (pType == pk_TYPE_Value) {
        pszGetValueLiteral(pValue, strRight, 0);
    } else if (pType == pk_TYPE_Field || pType == pk_TYPE_Attribute) {
        pszGetVarFieldExpr(strRight, pVar, pValue, nullptr, 0);
    } else {
        const std::string strText = pItemFld->eGetFieldType() == FLD_CHARACTER
                                        ? "\"" + EscapeLiteral(pszNameOf(pValue)) + "\""
                                        : std::string(pszNameOf(pValue));
        // isEqual is given a field object, so a number is wrapped in the item's field class; for a
        // character field it was quoted and escaped first.
        strRight =
            strGetFieldValueMember(RyString(std::string("new ") + pItemFld->pszFieldClass() + "(" + strText + ")"));
    }
    PrintfAt(iCol, "if( ");
    Printf("%s.isEqual( %s)", strLeft.c_str(), strRight.c_str());
    Printf(" )\n");
    GenMetaBraces(iCol, pStmt);
    GenMetaElse(iCol, pStmt);
}

// Stores a name of the loop's current item in a character target, by replacing or by appending.
// The name is either known now and becomes a literal, or exists only at run time and is written as
// an expression; fQuoted keeps the two apart down to the written line.
void RyCSharpGenerator::GenMetaNameOf(int iCol, JnADBlock* pStmt)
{
    const int iOp = pStmt ? pStmt->iGetOpCode() : 0;
    if (iOp != kOpMetaExternalName && iOp != kOpMetaSymbolicName) return;
    JnADMetaContext& ctx = rkGetMetaContext();
    JnADParameter* pTarget = pkGetInstructionToken(1, pStmt);
    JnObj* pTargetObj = pobjTokenObject(pTarget);
    RyVariable* pLoopVar = ctx.pkGetLoopVariable(1);
    JnObj* pItem = ctx.pobjGetLoopItem();
    if (!pTargetObj || !pLoopVar) return;
    JnADParameter* pMode = pkGetInstructionToken(2, pStmt);
    // Appending is the default: only a mode operand that says replace switches it off.
    const int fAppend = !(pMode && iMetaTabValue(pMode, kTabNameMode) == kTabNameReplace);

    std::string strName;
    int fQuoted = 1;
    RyString strExpr;
    if (iOp == kOpMetaSymbolicName) {
        // The symbolic name is the expression by which generated code reaches the item, stored as
        // text and not evaluated.
        strName = pszGetVarFieldExpr(strExpr, pLoopVar, pItem, nullptr, 0);
    } else if (pLoopVar->eClass() != VC_View || !pItem) {
        // Outside a view, and for a loop without an item, the plain object name serves: the
        // item's, or the variable's own when there is no item.
        strName = pItem ? pszNameOf(pItem) : pszNameOf(pLoopVar->pobjVariable());
    } else {
        RyGenCSharpFld* pItemFld = pkGetGenFld(pItem);
        // An array or structure in a view has no single column behind it, so its plain name is
        // taken as a literal.
        if (pItemFld && (pItemFld->fIsArray() || pItemFld->fIncludesFields())) {
            strName = pszNameOf(pItem);
        } else {
            char szType[256] = "";
            if (m_pScopingView && pk_VERB_VwTypeSys) m_pScopingView->pszGetSysValue(pk_VERB_VwTypeSys, szType);
            const int fTableAccess = RyStrCmpI(szType, RyResText(kTxtVwTypeTableAccess)) == 0;
            // The name is asked of the field object at run time, through a member that the dialect
            // names. Views whose type is table access use the correlated name, the others the
            // column name. This is code, so fQuoted is cleared below to keep it out of quotes.
            strName = std::string(pszGetVarFieldExpr(strExpr, pLoopVar, pItem, nullptr, 0)) +
                      (fTableAccess ? Dialect().pszCorrelatedName : Dialect().pszColumnName);
            fQuoted = 0;
        }
    }

    char szComment[4096] = "";
    // snprintf cuts a longer comment at the buffer's end and still closes it with a null.
    std::snprintf(szComment, sizeof szComment,
                  RyResText(iOp == kOpMetaSymbolicName ? kTxtCppMetaSymbolicName : kTxtCppMetaExternalName),
                  pTarget->fHasVariable() && pTarget->pkGetVar() ? pTarget->pkGetVar()->pszName() : "",
                  pszNameOf(pTargetObj), fAppend ? "+" : "", pLoopVar->pszName(), pItem ? "<" : "", pszNameOf(pItem),
                  pItem ? ">" : "");
    // The finished comment is passed as an argument and not as the format, so a percent sign in a
    // name is printed as it stands.
    PrintfComment("%s", szComment);

    RyGenCSharpFld* pTargetFld = pkGetGenFld(pTargetObj);
    const int iLength = pTargetFld ? pTargetFld->iGetLength() : 0;
    RyString strValue;
    // Run-time code stays as it is; a name becomes a literal.
    if (fQuoted)
        strValue.Format("new RyCharFld(\"%s\", %d)", EscapeLiteral(strName.c_str()).c_str(), iLength);
    else
        strValue.Format("new RyCharFld(%s, %d)", strName.c_str(), iLength);
    RyString strTarget;
    pszGetVarFieldExpr(strTarget, pkTokenVar(pTarget), pTargetObj, nullptr, 0);
    // Appending for a target t and the name X of length 10 writes t.assign(t.add(new
    // RyCharFld("X", 10))). The length is the target's own, or 0 without a generated field.
    if (fAppend)
        PrintfAt(iCol, "%s.assign(%s.add(%s));\n", strTarget.c_str(), strTarget.c_str(), strValue.c_str());
    else
        PrintfAt(iCol, "%s.assign(%s);\n", strTarget.c_str(), strValue.c_str());
}

// ---- Texts of the XAML writers. ----

RyString RyCSharpGenerator::strXamlEscape(RyString strText, int eMnemonic)
{
    std::string str = strText.str();
    // Mode 1 turns the mnemonic mark "&" into the underscore that WPF uses for access keys:
    // "&File" becomes "_File". A doubled "&&" means the character itself. It becomes "&amp;", the
    // next step makes that "_amp;", and the last restores a single "&", which the table below then
    // escapes.
    if (eMnemonic == 1) {
        CSharpReplaceAll(str, "&&", "&amp;");
        CSharpReplaceAll(str, "&", "_");
        CSharpReplaceAll(str, "_amp;", "&");
    } else if (eMnemonic == 2) {
        // Mode 2 drops the mnemonic mark. The doubled form is parked as "_amp;" first, since
        // removing every "&" would take it away too. In any other mode each "&" is kept as text.
        CSharpReplaceAll(str, "&&", "_amp;");
        CSharpReplaceAll(str, "&", "");
        CSharpReplaceAll(str, "_amp;", "&");
    }
    // The order matters. "&" comes first, or the entities added later would be escaped again. A
    // caret is a line break and a backslash with a caret is a real caret, which is parked as "<"
    // while the breaks are written. By then every "<" of the text has become "&lt;", so the parked
    // ones cannot be mistaken. The text a^b\^c comes out as a&#xd;&#xa;b^c.
    static const char* const kSteps[][2] = {
        {"&", "&amp;"},  {"\\t", "&#9;"}, {"\"", "&quot;"},    {">", "&gt;"}, {"<", "&lt;"},
        {"'", "&apos;"}, {"\\^", "<"},    {"^", "&#xd;&#xa;"}, {"<", "^"},
    };
    for (const auto& step : kSteps) CSharpReplaceAll(str, step[0], step[1]);
    return RyString(str);
}

RyString RyCSharpGenerator::strXamlBlanks(RyString strText)
{
    std::string str = strText.str();
    // Apply this after strXamlEscape, not before: the escape would turn the "&" of these
    // references into "&amp;". An empty text comes out as one blank.
    CSharpReplaceAll(str, " ", "&#32;");
    return RyString(str.empty() ? std::string("&#32;") : str);
}

// Takes either three components or a single number. The first gives a fixed colour, the second a
// reference to a system colour; a null text, one that does not start with a number, or an unknown
// key gives an empty result.
RyString RyCSharpGenerator::strXamlColour(const char* pszColour, long lKey)
{
    int r = 0;
    int g = 0;
    int b = 0;
    if (!pszColour) return RyString();
    // All three components must be read. A text such as "1,2" fails here and goes on as a single
    // number.
    if (std::sscanf(pszColour, "%d,%d,%d", &r, &g, &b) == 3) {
        RyString str;
        // A component outside 0 to 255 is held to it, so that the colour keeps six digits.
        auto Part = [](int i) { return static_cast<unsigned long>(std::clamp(i, 0, 255)); };
        // The text 255,300,-5 gives #FFFF00. The format expects unsigned long, which is why the
        // lambda casts.
        str.Format("#%02lX%02lX%02lX", Part(r), Part(g), Part(b));
        return str;
    }
    if (std::sscanf(pszColour, "%d", &r) != 1) return RyString();
    // The brushes by the name key of their index's text.
    if (m_sysBrushKeys.empty())
        for (size_t i = 0; i < m_sysBrushes.size(); ++i)
            m_sysBrushKeys.emplace(surJnGetNameHashKey(std::to_string(i).c_str()), i);
    // The number read above only proves the form of the text. The search goes by lKey, which must
    // be the name key of that same index text, made by the same hash function.
    const auto it = m_sysBrushKeys.find(lKey);
    if (it == m_sysBrushKeys.end()) return RyString();
    RyString str;
    // A dynamic resource is resolved while the program runs, so the control follows the system
    // colours when they change.
    str.Format("{DynamicResource {x:Static SystemColors.%sKey}}", m_sysBrushes[it->second].c_str());
    return str;
}
