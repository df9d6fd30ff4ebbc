// C++ Set statements and the conditions of If and While: the statement's expression tree
// becomes typed assignments, field-by-field copies and comparisons, and the recursive
// expression text with its operators, parentheses, subscripts and names; the values of
// fields as typed literals; the emptying of fields.
#include "program/gen/cppgen/jncppgenerator.h"

#include "program/gen/base/dbfile/jnsqlvw.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/cmpmgr/rycompmgr.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/sqlgen.h"
#include "winbase/error/errreport.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Ass_gen";

void Append(RyString& s, const std::string& str) { s = (std::string(s.c_str()) + str).c_str(); }

// The callers read the shape of a node from the size of this list: none for a leaf, two for a
// unary operator and its operand, three for a binary operation with its operator in the middle. A
// null node gives an empty list and so passes for a leaf.
std::vector<JnADExprNode*> Children(JnADExprNode* p)
{
    std::vector<JnADExprNode*> out;
    if (p)
        for (JnADExprNode* pChild : p->rkGetChildren()) out.push_back(pChild);
    return out;
}

JnADToken* Tok(JnADExprNode* p) { return p ? p->pkGetToken() : nullptr; }

// A missing node and a node without a token both answer 0, so callers can test the kind of a child
// without checking either first.
int iKind(JnADExprNode* p) { return Tok(p) ? Tok(p)->iGetKind() : 0; }

// The text of an operator between its operands; null for the kinds that have none.
const char* pszOperatorText(int iKind)
{
    // Two of these texts are searched for again after they were written: " !" by the last branch
    // of GenerateAssignment and " & " by its test for concatenation. A change of their blanks has
    // to be made there as well. Callers check that the kind lies between AD_PLUS and AD_CONCAT
    // before they ask.
    switch (iKind) {
    case AD_PLUS: return " + ";
    case AD_MINUS: return " - ";
    case AD_TIMES: return " * ";
    case AD_DIVIDE: return " / ";
    // The unary texts have a leading blank and no trailing one, so that the operand follows the
    // sign directly.
    case AD_NEGATE: return " -";
    case AD_AND_OP: return " && ";
    case AD_OR_OP: return " || ";
    case AD_NOT: return " !";
    case AD_LT: return " < ";
    case AD_LE: return " <= ";
    case AD_EQ: return " == ";
    case AD_NE: return " != ";
    case AD_GE: return " >= ";
    case AD_GT: return " > ";
    case AD_DOT: return ".";
    case AD_MODULO: return " % ";
    case AD_CONCAT: return " & ";
    default: return nullptr;
    }
}

// The size is compared first because the start position is unsigned: with a text shorter than the
// ending, the subtraction would wrap round and compare would throw.
int fEndsWith(const std::string& str, const char* pszEnd)
{
    const size_t n = std::strlen(pszEnd);
    return str.size() >= n && str.compare(str.size() - n, n, pszEnd) == 0;
}
} // namespace

// ---- Small services. ----

int JnCPPGenerator::fIsSubscript(JnADExprNode* pNode)
{
    RY_ASSERT_AT(pNode, 35, return 0);
    const std::vector<JnADExprNode*> ch = Children(pNode);
    // The subscript operator is the middle child, between the array and its index. The node's own
    // token is not looked at, since it carries the result and not the operator.
    return ch.size() == 3 && iKind(ch[1]) == AD_SUBSCRIPT;
}

// Answers what stands left of the dot, which may be a qualified or subscripted node itself. Null
// means that the node is no qualified name, and GenerateAssignment then builds the holder's name
// from the token instead.
JnADExprNode* JnCPPGenerator::pkGetQualifiedHead(JnADExprNode* pNode)
{
    RY_ASSERT_AT(pNode, 57, return nullptr);
    const std::vector<JnADExprNode*> ch = Children(pNode);
    return ch.size() == 3 && iKind(ch[1]) == AD_DOT ? ch[0] : nullptr;
}

void JnCPPGenerator::AppendLineBreak(RyString& s, int iCol, int iIndent, int fNewLine)
{
    std::string str = s.c_str();
    if (fNewLine) str += "\n";
    // A negative sum counts as no indentation; cast to size_t as it is, it would ask for a huge
    // number of blanks.
    str.append(static_cast<size_t>(iCol + iIndent > 0 ? iCol + iIndent : 0), ' ');
    s = str.c_str();
}

// ---- Values. ----

const char* JnCPPGenerator::pszGetValueExpr(JnObj* pValue, RyString& sOut, int fBare)
{
    // Builds the literal in steps: the field that owns the value supplies the C text, the special
    // value adds a constructor argument, and the field's type picks the form. For a numeric field
    // of class RyLLongFld and the value 5 the result is "RyLLongFld(5)", or just "5" with fBare.
    // The returned pointer is the text of sOut and lasts no longer than that text does.
    RY_ASSERT_AT(pValue, 61, return "");
    sOut = "";
    // The value's scope is the field it belongs to; the field, not the value, decides the class
    // and form of the literal.
    JnObj* pField = pValue->pobjGetScope();
    if (!pField) {
        ReportBlockMessage(pobjGetRealObject(), m_pCurrentStatement, kMsgFieldHasNoValue, "?", "?");
        return sOut.c_str();
    }
    JnGenCppFld* pFld = pkGetGenCppFld(pField);
    // A field made up of other fields has no literal of its own, so the text stays empty without a
    // message.
    if (!pFld || pFld->fIncludesFields()) return sOut.c_str();
    RyString strLiteral;
    // A failed conversion is counted as an error, but the method goes on and still writes an
    // expression from whatever literal it has.
    if (!pFld->GetCValue(pValue, strLiteral)) CountError();
    JnGenObj value(pValue, nullptr, 0);
    const char* pszSpecial = "";
    // The marker starts with a comma because it is placed behind the literal as a second
    // constructor argument, as in "(5,RYVAL_HIGH)". An ordinary value adds nothing.
    switch (value.eSpecialValue()) {
    case SFV_NULL: pszSpecial = ",RYVAL_NULL"; break;
    case SFV_LOW: pszSpecial = ",RYVAL_LOW"; break;
    case SFV_HIGH: pszSpecial = ",RYVAL_HIGH"; break;
    default: break;
    }
    // A fixed decimal is numeric by type but must not take the unquoted numeric form below: it is
    // formatted here and then passed to its class as quoted text.
    const int fFixed = pFld->eGetFieldPCType() == PC_FIXEDDECIMAL;
    if (fFixed) FormatFixedDecimal(pFld, strLiteral);
    const std::string strClass = pFld->pszFieldClass();
    const std::string L = strLiteral.c_str();
    // Tested on the text after the fixed decimal formatting, so an empty literal or exactly "0"
    // counts as zero, while "0.00" does not.
    const int fZero = L.empty() || L == "0";
    const FldType eType = pFld->eGetFieldType();
    JnObj* pReferenced = pFld->pobjGetReferencedField();
    std::string str;
    // The order of the cases matters. A variant without a referenced field is settled before the
    // test for a zero literal, whereas one with a referenced field can still end as an empty
    // constructor there. The last case is a zero for a field that refers to a numeric one: it is
    // passed as the number 0, not as quoted text.
    if (eType == FLD_NUMERIC && !fFixed)
        str = fBare ? L : strClass + "(" + L + pszSpecial + ")";
    else if (eType == FLD_VTYPE && !pReferenced)
        str = "RyVariantFld(RyCharFld(\"" + L + "\"" + pszSpecial + "))";
    else if ((pFld->fIscoField() || pFld->fIsiField()) && fZero)
        str = strClass + "()";
    else if (eType == FLD_VTYPE)
        str = "RyVariantFld(RyCharFld(\"" + L + "\"" + pszSpecial + "))";
    else if (!pReferenced || !fZero || !pkGetGenCppFld(pReferenced)->fIsNumeric())
        str = strClass + "(\"" + L + "\"" + pszSpecial + ")";
    else
        str = strClass + "(0)";
    sOut = str.c_str();
    return sOut.c_str();
}

// ---- Emptying fields. ----

void JnCPPGenerator::GenSetEmpty(int iCol, RyVariable* pVar, JnObj* pField, JnObj* pTop, int iIndex, RyString* pPrefix)
{
    // Works down through structures by calling itself. The first call names the field through its
    // variable; the nested calls get the text of the enclosing holder in pPrefix and add the
    // field's own name behind a dot. Plain fields end in one SetEmpty line, arrays in a loop
    // around it.
    RY_ASSERT_AT(pVar && pField, 120, return);
    JnGenCppFld* pFld = pkGetGenCppFld(pField);
    if (!pFld) return;
    RyString strOwn;
    std::string strExpr;
    if (pPrefix) {
        // No variable is passed here: the prefix already contains it, and naming it again would
        // repeat it in the middle of the expression.
        pszGetFieldExpr(strOwn, nullptr, pField, pField, 0, iIndex, 0);
        strExpr = std::string(pPrefix->c_str()) + "." + strOwn.c_str();
    } else {
        pszGetFieldExpr(strOwn, pVar, pField, pTop, 0, iIndex, 0);
        strExpr = strOwn.c_str();
    }
    RyString strNames;
    std::string strComment = pszFormatVarField(strNames, pVar, pField);
    for (size_t i = 0; (i = strComment.find("*/", i)) != std::string::npos; i += 3) strComment.replace(i, 2, "* /");
    if (pFld->fIncludesFields()) {
        JnContainer<JnObj> included;
        pFld->iGetIncludedFields(included);
        int iAt = iCol;
        if (pFld->fIsArray()) {
            // The counter is a member and rises with each loop, so the loops of nested arrays get
            // different variables, such as ix0 outside and ix1 inside, and the inner one does not
            // hide the outer index.
            const std::string strIx = "ix" + std::to_string(m_lArrayLoop++);
            PrintfAt(iCol, "for(int %s = 0; %s < %d; %s++)\n", strIx.c_str(), strIx.c_str(), pFld->iGetOccurs(),
                     strIx.c_str());
            WriteAt(iCol, "{\n");
            // The element's index becomes part of the holder's name, so the nested calls write
            // "Rows[ix0].Member" for a holder named "Rows". It must be added before strHolder is
            // made.
            strExpr += "[" + strIx + "]";
            iAt = iCol + 4;
        }
        RyString strHolder(strExpr.c_str());
        // SkipAttribute can answer null for an included field; such an entry gets no line.
        for (JnObj* p : included)
            if (JnObj* pIncluded = JnGenFld::SkipAttribute(p))
                GenSetEmpty(iAt, pVar, pIncluded, pIncluded, 0, &strHolder);
        if (pFld->fIsArray()) WriteAt(iCol, "}\n");
        return;
    }
    if (pFld->fIsArray()) {
        const std::string strIx = "ix" + std::to_string(m_lArrayLoop++);
        // The generated loop runs from 0 to one below the number of occurrences. It is a plain C++
        // index, unlike the subscripts of the model, from which WriteExpression subtracts 1.
        PrintfAt(iCol, "for(int %s = 0; %s < %d; %s++)\n", strIx.c_str(), strIx.c_str(), pFld->iGetOccurs(),
                 strIx.c_str());
        WriteAt(iCol, "{\n");
        PrintfAt(iCol + 4, "%s[%s].SetEmpty(); /* Set %s to Empty */\n", strExpr.c_str(), strIx.c_str(),
                 strComment.c_str());
        WriteAt(iCol, "}\n");
        return;
    }
    if (pPrefix)
        PrintfAt(iCol, "%s.SetEmpty(); /* Set %s to Empty */ \n", strExpr.c_str(), strComment.c_str());
    else
        PrintfAt(iCol, "%s.SetEmpty(); /* Set %s to Empty */\n", strExpr.c_str(), strComment.c_str());
}

void JnCPPGenerator::GenVarFieldAssign(int iCol, RyVariable* pTargetVar, JnObj* pTargetField, JnObj* pTargetTop,
                                       RyVariable* pSourceVar, JnObj* pSourceField, JnObj* pSourceTop, RyString* pText,
                                       int iTargetIndex, int iSourceIndex)
{
    char szTarget[kNameExprLen], szSource[kNameExprLen];
    (void)iTargetIndex;
    (void)iSourceIndex;
    // The names are those of the holders, not of the fields themselves; GenFieldAssign receives
    // the fields beside them. Each side has a buffer of its own, so the second name cannot
    // overwrite the first.
    RyString strTarget(pszGetParentExpr(szTarget, pTargetVar, pTargetField, pTargetTop, 0));
    RyString strSource(pszGetParentExpr(szSource, pSourceVar, pSourceField, pSourceTop, 0));
    GenFieldAssign(iCol, strTarget, pTargetField, strSource, pSourceField, "RyAssign", pText, 0, 0, 1);
}

// For 3 the name is "imx_3". The prefix differs from the "ix" of the loops in GenSetEmpty, so the
// two series of numbers cannot give the same name.
void JnCPPGenerator::FormatIndexName(int n, RyString& sOut) { sOut = ("imx_" + std::to_string(n)).c_str(); }

// ---- Set, If and While. ----

int JnCPPGenerator::GenerateCondition(int iCol, JnADBlock* pStatement, const char* pszKeyword,
                                      JnComWriteBack* pWriteBack, JnCallList* pCalls)
{
    // The keyword is what makes GenerateAssignment write a condition instead of a Set, so it must
    // not be null here. The result is a constant and says nothing about whether a line was
    // written.
    GenerateAssignment(iCol, pStatement, pszKeyword, pWriteBack, pCalls);
    return 1;
}

// Parses the statement's tokens into a tree, takes its first and last child as the two sides, and
// then tries the special forms in turn: contexts, states, component properties, structures and
// arrays, and single fields. What is left is written as a plain expression. A null pszKeyword
// means a Set, whose lines are written directly; otherwise the text is collected and wrapped in
// the keyword's line.
void JnCPPGenerator::GenerateAssignment(int iCol, JnADBlock* pStatement, const char* pszKeyword,
                                        JnComWriteBack* pWriteBack, JnCallList* pCalls)
{
    RY_ASSERT(pStatement, return);
    JnContainer<JnADToken>* pTokens = pStatement->pkGetTokens();
    JnObj* pFunction = pobjGetRealObject();
    if (!pTokens || !pFunction) return;
    JnADLex lex(pStatement, pFunction, pTokens, pStatement->eGetKind());
    JnADExprNode* pRoot = lex.pkGetRoot();
    const std::vector<JnADExprNode*> ch = Children(pRoot);
    // With two children the root is a unary operation: ch[1] and the right side are then the same
    // node and the left side is the operator. The last branch of this method relies on that.
    if (ch.size() < 2) return;
    JnADExprNode* pLeftNode = ch.front();
    JnADExprNode* pRightNode = ch.back();
    JnADToken* pLeft = Tok(pLeftNode);
    JnADToken* pRight = Tok(pRightNode);
    JnADToken* pOp = Tok(ch[1]);
    if (!pLeft || !pRight || !pOp) return;
    const int iOp = pOp->iGetKind();
    // An assignment gives the name of a run time function and a comparison gives the operator's
    // text. Other kinds, such as the state tests or the operand of a unary root, leave it empty.
    std::string strOp;
    if (iOp == AD_ASSIGN)
        strOp = "RyAssign";
    else if (iOp == AD_ROUND_ASSIGN)
        strOp = "RyRound";
    else if (const char* psz = iOp >= AD_PLUS && iOp <= AD_CONCAT ? pszOperatorText(iOp) : nullptr)
        strOp = psz;
    // A refusal is logged against the statement and fails the run; a Set writes nothing, a
    // condition the comparison's refusal and a constant, so that its block keeps its keyword.
    auto refuse = [&](int iMsgId) {
        if (pszKeyword) {
            // The message for a Set is exchanged for its counterpart about comparisons. Two are
            // matched by name, and the remaining one, an array given to something that is no
            // array, falls to the last choice. A new refusal needs an entry of its own here.
            iMsgId = iMsgId == kMsgCppValueToStructure  ? kMsgCppCompareValueStructure
                     : iMsgId == kMsgCppExprToStructure ? kMsgCppCompareExprStructure
                                                        : kMsgCppCompareArrayRight;
            PrintfAt(iCol, "%s ( True /* %s */ )\n", pszKeyword, RyResText(kTxtCppConditionError));
        }
        if (!fJnErrorLog(pFunction, pStatement, iMsgId)) CountError();
    };
    // The condition line around collected text.
    auto condition = [&](const RyString& s) { PrintfAt(iCol, "%s ( %s )\n", pszKeyword, s.c_str()); };

    // A context stands for a variable as a whole and has no single field to name, so this must
    // come before the code that looks at the objects of the two sides.
    if (pLeft->fIsContext() || pRight->fIsContext()) {
        if (pszKeyword) {
            RyString s;
            WriteCommonFields(iCol, pLeft->pkGetVar(), pRight->pkGetVar(), strOp.c_str(), &s, nullptr, nullptr);
            condition(s);
        } else {
            WriteCommonFields(iCol, pLeft->pkGetVar(), pRight->pkGetVar(), strOp.c_str(), nullptr, nullptr, nullptr);
        }
        return;
    }
    const int fLeftField = pLeft->fIsVariable() || pLeft->fIsField();
    JnObj* pLeftObj = fLeftField ? pLeft->pobjGetObject() : nullptr;
    JnGenCppFld* pLeftFld = pLeftObj ? pkGetGenCppFld(pLeftObj) : nullptr;
    const int fRightField = pRight->fIsVariable() || pRight->fIsField();
    // Taken for any kind of token, unlike the left object: a value or a component property on the
    // right has an object too, and later branches need it. Only a variable or field gets a
    // generator field below.
    JnObj* pRightObj = pRight->pobjGetObject();
    JnGenCppFld* pRightFld = fRightField && pRightObj ? pkGetGenCppFld(pRightObj) : nullptr;
    // "Whole" means an array named without a subscript; with one, the side is a single element and
    // is treated like any other field.
    const int fLeftWhole = pLeftFld && pLeftFld->fIsArray() && !fIsSubscript(pLeftNode);
    const int fRightWhole = pRightFld && pRightFld->fIsArray() && !fIsSubscript(pRightNode);
    if (fLeftField) {
        if (!pLeftObj) return;
        const int fLeftStructure = pLeftFld && pLeftFld->fIncludesFields();
        // The refusals come before the sides are written, because writing a side can already put
        // calls and temporaries into the output ahead of the statement.
        if (pRight->fIsValue() && fLeftStructure) return refuse(kMsgCppValueToStructure);
        // A state test needs the whole node and not two separate texts, so it leaves before the
        // sides are written. ISNOT is the same test negated as a whole: "!(" opens it and the
        // common ")" closes it.
        if (pRight->fIsState() && (iOp == AD_IS || iOp == AD_ISNOT)) {
            RyString s(iOp == AD_IS ? "(" : "!(");
            WriteStateCondition(s, pRoot, 1, pOp, iCol);
            Append(s, ")");
            if (pszKeyword)
                condition(s);
            else
                WriteAt(iCol, s.c_str());
            return;
        }
        // Two whole arrays pass this test and are handled field by field further down; only a
        // single target with a whole array as its source is refused.
        if (fRightWhole && !fLeftWhole) return refuse(kMsgCppArrayToNonArray);
        if (!pRightObj && fLeftStructure) return refuse(kMsgCppExprToStructure);
    }
    // A Set's right side reads into a list of its own, dropped at once: what it reads is not
    // written back. A condition's reads all go into the statement's list, so that a loop
    // reads them again before its closing brace. A member standing alone as a side of a Set
    // is the component assignment's; in a condition it is read through a temporary.
    RyString strLeft, strRight;
    auto side = [&](RyString& s, JnADExprNode* pNode, JnComWriteBack* pList) {
        if (pszKeyword && Children(pNode).empty() && iKind(pNode) == AD_QUALIFIED)
            WriteCallResult(s, Tok(pNode), 1, iCol, pList, pCalls);
        else
            WriteExpression(s, pNode, nullptr, iCol, 0, nullptr, pList, pCalls);
    };
    // The left side is written first: both calls may put statements into the output, and these
    // then run in the order in which the sides are read.
    side(strLeft, pLeftNode, pWriteBack);
    side(strRight, pRightNode, pszKeyword ? pWriteBack : nullptr);
    // In C++ "&" binds more loosely than "==", so "A == B & C" would be read as "(A == B) & C".
    // The parentheses make the concatenation the right operand: "A == ( B & C )".
    if ((iOp == AD_EQ || iOp == AD_NE) && std::strstr(strRight.c_str(), " & "))
        strRight = (std::string("( ") + strRight.c_str() + " )").c_str();
    // A component property on a side.
    JnObj* pLeftAny = pLeft->pobjGetObject();
    // Tested after the sides are written, since both forms need their texts. The left object is
    // fetched again without the field test, so that a property is recognized whatever kind of
    // token carries it.
    if ((pLeftAny && RyComponentManager::IsProperty(pLeftAny)) ||
        (pRightObj && RyComponentManager::IsProperty(pRightObj))) {
        if (pszKeyword)
            PrintfAt(iCol, "%s (%s %s %s)\n", pszKeyword, strLeft.c_str(), strOp.c_str(), strRight.c_str());
        else
            GenComAssign(pRightObj, pLeftAny, pRight, pLeft, strLeft, strRight, iCol, pWriteBack, nullptr);
        return;
    }

    if (fLeftField) {
        const int fStructure = pLeftFld && pLeftFld->eGetFieldType() == FLD_STRUCTURE;
        if (fLeftWhole || fStructure || (pLeftFld && pLeftFld->fIncludesFields())) {
            // Field by field: the texts name the holders of the two fields.
            auto holder = [&](JnADExprNode* pNode, JnADToken* pTok, RyString& sText, int& rfElement) {
                // Each side falls into one of four cases. A subscripted side keeps its text, which
                // already names the element, and sets the flag. A qualified side is written anew
                // up to the part before its last dot. A value keeps its literal. Any other side
                // gets the name of the field's parent.
                rfElement = 0;
                if (fIsSubscript(pNode)) {
                    rfElement = 1;
                    return;
                }
                if (JnADExprNode* pHead = pkGetQualifiedHead(pNode)) {
                    sText = "";
                    WriteExpression(sText, pHead, nullptr, iCol, 0, nullptr, pWriteBack, pCalls);
                    return;
                }
                if (pTok->fIsValue()) return;
                char sz[kNameExprLen];
                sText = pszGetParentExpr(sz, pTok->pkGetVar(), pTok->pobjGetObject(), nullptr, 0);
            };
            int fLeftElement = 0, fRightElement = 0;
            holder(pLeftNode, pLeft, strLeft, fLeftElement);
            holder(pRightNode, pRight, strRight, fRightElement);
            // Null tells GenFieldAssign that the right side is an expression without a field of
            // its own; its text is then all there is to go by.
            JnObj* pSource = fRightField || pRight->fIsValue() ? pRightObj : nullptr;
            if (pszKeyword) {
                RyString s;
                GenFieldAssign(iCol, strLeft, pLeftObj, strRight, pSource, strOp.c_str(), &s, fLeftElement,
                               fRightElement, 0);
                condition(s);
            } else {
                GenFieldAssign(iCol, strLeft, pLeftObj, strRight, pSource, strOp.c_str(), nullptr, fLeftElement,
                               fRightElement, 0);
            }
            return;
        }
        // A left side without a generator field is treated as a structure here, which leads to the
        // default case, so nothing is written for it.
        switch (pLeftFld ? pLeftFld->eGetFieldType() : FLD_STRUCTURE) {
        case FLD_BLOB:
        case FLD_CHARACTER:
        case FLD_DATE:
        case FLD_NUMERIC:
        case FLD_TIME:
        case FLD_TIMESTAMP:
            if (pszKeyword) {
                RyString s;
                WriteAssignCall(iCol, strOp.c_str(), strLeft.c_str(), strRight.c_str(), pLeftFld, pRightFld, &s);
                condition(s);
            } else {
                WriteAssignCall(iCol, strOp.c_str(), strLeft.c_str(), strRight.c_str(), pLeftFld, pRightFld, nullptr);
            }
            return;
        case FLD_OBJECT:
            if (pszKeyword)
                PrintfAt(iCol, "%s (%s %s %s)\n", pszKeyword, strLeft.c_str(), strOp.c_str(), strRight.c_str());
            else
                GenComAssign(pRightObj, pLeftObj, pRight, pLeft, strLeft, strRight, iCol, pWriteBack, nullptr);
            return;
        case FLD_VTYPE:
            PrintfAt(iCol, "%s.CastFrom( %s);\n", strLeft.c_str(), strRight.c_str());
            if (pszKeyword) PrintfAt(iCol, "%s ( %s.CastFrom( %s ) )\n", pszKeyword, strLeft.c_str(), strRight.c_str());
            return;
        default: return;
        }
    }
    if (pszKeyword) {
        // The form for a negated condition. The left text is the operator itself and strOp is
        // empty, so for If with the operand X the line becomes "if ( !( X ) )" when the keyword is
        // "if". The general form below would put the sign into parentheses of its own.
        if (std::strcmp(strLeft.c_str(), " !") == 0)
            PrintfAt(iCol, "%s (%s%s( %s ) )\n", pszKeyword, strLeft.c_str(), strOp.c_str(), strRight.c_str());
        else
            PrintfAt(iCol, "%s ( ( %s ) %s ( %s ) )\n", pszKeyword, strLeft.c_str(), strOp.c_str(), strRight.c_str());
    } else {
        PrintfAt(iCol, "( %s ) %s ( %s )\n", strLeft.c_str(), strOp.c_str(), strRight.c_str());
    }
}

// ---- The expression writer. ----

void JnCPPGenerator::WriteCallResult(RyString& rOut, JnADToken* pTok, int fInGroup, int iCol,
                                     JnComWriteBack* pTemporaries, JnCallList* pCalls)
{
    // Appends the text that stands for a qualified token. Depending on the variable, this is the
    // name of a call's result, with the call itself written first where it is a function call, or
    // a temporary filled ahead of the statement. Several cases append nothing, so callers must
    // expect an unchanged rOut.
    RY_ASSERT(pTok, return);
    RyVariable* pVar = pTok->pkGetVar();
    JnObj* pObj = pTok->pobjGetObject();
    JnADToken* pSub = pTok->pkGetQualifier();
    if (!pSub) return;
    char sz[kNameExprLen];
    if (pVar && pObj && (pVar->eClass() == VC_CallOutput || pVar->eClass() == VC_CallReturns)) {
        // A function's result: its call is a statement of its own ahead of this one.
        JnADBlock* pCall = pSub->iGetKind() == AD_CALL ? pSub->pkGetCall() : nullptr;
        if (pCall && pCall->eGetKind() == BLK_FUNCTIONCALL) {
            // Writing the call runs the block generator in the middle of this statement. The
            // current statement is saved and put back, because messages reported afterwards are
            // logged against it.
            JnADBlock* pStatement = m_pCurrentStatement;
            GenBlock(iCol, pCall, -1);
            m_pCurrentStatement = pStatement;
            // The caller's list records which calls were written for this statement; a caller
            // without a list passes null.
            if (pCalls) pCalls->push_back(pCall);
        }
        Append(rOut, pszGetNameExpr(sz, pVar, pObj, nullptr, 0, 0, 0));
        return;
    }
    if (pVar && pObj && (pVar->eClass() == VC_QualifiedCallOutput || pVar->eClass() == VC_QualifiedCallReturns)) {
        // A component call's output; objects and variants are the call writers'.
        const FldType e = pkGetGenCppFld(pObj)->eGetFieldType();
        if (e != FLD_OBJECT && e != FLD_VTYPE) Append(rOut, pszGetNameExpr(sz, pVar, pObj, nullptr, 0, 0, 0));
        return;
    }
    if (pVar) return;
    if (fInGroup || pSub->iGetKind() == AD_QUALIFIED) {
        // A member inside an expression: read into a temporary that stands in its place.
        GenGetThroughTemp(iCol, pTok, rOut, pTemporaries);
        return;
    }
    // A member standing alone as one side of a Set gets here. Its operand's name is written if the
    // operand's field refers to another field; otherwise the text stays as it was.
    JnObj* pSubObj = pSub->iGetKind() == AD_OPERAND ? pSub->pobjGetObject() : nullptr;
    JnGenCppFld* pSubFld = pSubObj ? pkGetGenCppFld(pSubObj) : nullptr;
    if (pSubFld && pSubFld->pobjGetReferencedField())
        Append(rOut, pszGetNameExpr(sz, pSub->pkGetVar(), pSubObj, nullptr, 0, 0, 0));
}

// Answers 1 when the name was appended and 0 when rOut is untouched, in which case WriteExpression
// goes on to its other name forms. It applies to columns of a View variable, and for an array only
// when it is subscripted, since a whole array is not one column.
int JnCPPGenerator::fWriteViewColumnName(RyString& rOut, JnADExprNode* pNode, JnADToken* pOp, JnADToken* pFinal,
                                         int fSubscripted, int iCol)
{
    RyVariable* pVar = pFinal ? pFinal->pkGetVar() : nullptr;
    JnObj* pField = pFinal ? pFinal->pobjGetObject() : nullptr;
    if (!pVar || !pField || pVar->eClass() != VC_View || !m_pViewInfo || !fIsViewColumn(pField)) return 0;
    JnGenCppFld* pFld = pkGetGenCppFld(pField);
    if (pFld->fIsArray() && !fSubscripted) return 0;
    RyString s;
    // Written with the name context on and into a string of its own; the call to the run time's
    // name method is then added to that expression.
    WriteExpression(s, pNode, pOp, iCol, 1, nullptr);
    Append(rOut, s.c_str());
    Append(rOut, m_pViewInfo->ViewValue(pk_VERB_VwTypeSys) == RyResText(kTxtVwTypeTableAccess) ? ".GetCorrelatedName()"
                                                                                               : ".GetColumnName()");
    return 1;
}

// Recursive: pParentOp is the operator above the node, null at the top, and it decides about
// parentheses and about how a member is named. Leaves write a value, a name, a call result or an
// operator; other nodes write their children with the operator between them. Text is added to the
// end of rOut, and the value case also reads what is already there.
void JnCPPGenerator::WriteExpression(RyString& rOut, JnADExprNode* pNode, JnADToken* pParentOp, int iCol,
                                     int fNameContext, JnObj* pQualifier, JnComWriteBack* pTemporaries,
                                     JnCallList* pCalls)
{
    JnADToken* pTok = Tok(pNode);
    if (!pTok) return;
    const std::vector<JnADExprNode*> ch = Children(pNode);
    const int iTok = pTok->iGetKind();
    if (ch.empty()) {
        if (iTok == AD_OPERAND) {
            RyVariable* pVar = pTok->pkGetVar();
            // In a name, a View variable's column is its description member; any other
            // operand opens a name text that the caller closes.
            if (fNameContext && pVar && pVar->eClass() != VC_View) {
                Append(rOut, "RyCharFld(\"");
                fNameContext = 0;
            }
            JnObj* pObj = pTok->pobjGetObject();
            if (pTok->fIsValue() && pObj) {
                const std::string str = rOut.c_str();
                int fIndex = 0;
                // A literal that starts a subscript is written bare, as a plain number. Text
                // ending in "[" shows this, as does a comma after "RyIx(" with a blank in between:
                // after "[ RyIx( 10," the value 3 gives "3". After "[ RyIx( 10,I + " neither test
                // holds and the literal keeps its class. The spacing written by the subscript
                // branch below must therefore stay in step with this test.
                if (!str.empty()) {
                    const size_t iIx = str.rfind("RyIx(");
                    fIndex = fEndsWith(str, "[") || (fEndsWith(str, ",") && iIx != std::string::npos &&
                                                     str.find(' ', iIx) != std::string::npos);
                }
                RyString strValue;
                Append(rOut, pszGetValueExpr(pObj, strValue, fIndex));
            } else if ((pTok->fIsVariable() || pTok->fIsField()) && pObj) {
                // A top object is passed only for a member next to a dot: the qualifier found
                // higher up, or else the object itself. A name standing alone gets null.
                JnObj* pTop = pParentOp && pParentOp->iGetKind() == AD_DOT ? (pQualifier ? pQualifier : pObj) : nullptr;
                char sz[kNameExprLen];
                Append(rOut, pszGetNameExpr(sz, pVar, pObj, pTop, 0, 0, fNameContext && pVar));
            }
            return;
        }
        if (iTok == AD_QUALIFIED) {
            // Having an operator above is what counts as being inside a group, so such a member is
            // read through a temporary, while one at the top is left to the component assignment.
            WriteCallResult(rOut, pTok, pParentOp != nullptr, iCol, pTemporaries, pCalls);
            return;
        }
        if (const char* psz = iTok >= AD_PLUS && iTok <= AD_CONCAT ? pszOperatorText(iTok) : nullptr) Append(rOut, psz);
        return;
    }
    // With three children the operator is in the middle, otherwise it is the first child.
    JnADExprNode* pOpNode = ch.size() == 3 ? ch[1] : ch[0];
    JnADToken* pOp = Tok(pOpNode);
    const int iOp = pOp ? pOp->iGetKind() : 0;
    JnADExprNode* pFirst = ch.front();
    JnADExprNode* pLast = ch.back();
    if (iOp == AD_DOT && Tok(pLast) && Tok(pFirst)) {
        // The qualifier: the scope of the last child's object just under the first child's.
        JnObj* pHead = Tok(pFirst)->pobjGetObject();
        // Climbs from the member towards the head. If C lies in B and B lies in the head A, the
        // qualifier is B. If no scope matches, the qualifier handed down by the caller stays in
        // force; it is passed on to both children.
        for (JnObj* p = Tok(pLast)->pobjGetObject(); p; p = p->pobjGetScope())
            if (p->pobjGetScope() == pHead) {
                pQualifier = p;
                break;
            }
    }
    int fParen = 0;
    // Directly under a subscript no parentheses are needed, as the brackets already enclose the
    // operand. At the top there is nothing to bind against.
    if (pParentOp && pParentOp->iGetKind() != AD_SUBSCRIPT && pOp) {
        int iMine = iGetKindPrecedence(iOp);
        if (iMine < 0 && iOp != AD_TYPE) {
            if (!fJnErrorLog(pobjGetRealObject(), m_pCurrentStatement, kMsgPrecedenceError, pOp->pszGetName(1)))
                CountError();
        }
        // A smaller number binds more loosely. In "(a + b) * c" the sum ranks below the product
        // above it and is put in parentheses; in "a * b + c" the product is not. A negation under
        // another operator gets them whatever its rank.
        fParen = iOp == AD_NOT || (ch.size() == 3 && iMine < iGetKindPrecedence(pParentOp->iGetKind()));
    }
    // Opened before the special forms are tried, so each way out of the method from here on has to
    // write the closing one.
    if (fParen) Append(rOut, "(");
    if ((iOp == AD_EQ || iOp == AD_NE) && ch.size() == 3 &&
        (iKind(pFirst) == AD_OPERAND || iKind(pLast) == AD_OPERAND || iKind(pFirst) == AD_QUALIFIED ||
         iKind(pLast) == AD_QUALIFIED)) {
        RyString s;
        // The comparison is written into a string of its own, so that whatever it holds is dropped
        // when the answer is 0 and the general form below takes over.
        if (fWriteOperandComparison(iCol, s, pFirst, pLast, iOp == AD_NE)) {
            Append(rOut, s.c_str());
            if (fParen) Append(rOut, ")");
            return;
        }
    }
    if (iOp == AD_SYMBOLIC_NAME || iOp == AD_EXTERNAL_NAME) {
        auto nameText = [&](const std::string& strName) { Append(rOut, "RyCharFld(\"" + strName + "\")"); };
        JnADToken* pLastTok = Tok(pLast);
        JnObj* pLastObj = pLastTok ? pLastTok->pobjGetObject() : nullptr;
        const int fNamed = pLastTok && (pLastTok->fIsVariable() || (pLastTok->fIsField() && pLastObj &&
                                                                    pLastObj->pszGetName() && *pLastObj->pszGetName()));
        // Down through subscripts (to the array) and qualifiers (to the member), keeping the
        // first qualified object.
        JnADExprNode* pEnd = pLast;
        JnObj* pQualified = nullptr;
        int fSubscripted = 0;
        // Example: for Head.Rows[2] the subscript leads to Head.Rows, the dot there records that
        // node's object as the qualified one, and the walk ends at Rows with the subscript flag
        // set. Any other operator stops it.
        for (std::vector<JnADExprNode*> sub = Children(pEnd); sub.size() == 3; sub = Children(pEnd)) {
            if (iKind(sub[1]) == AD_SUBSCRIPT) {
                fSubscripted = 1;
                pEnd = sub.front();
            } else if (iKind(sub[1]) == AD_DOT) {
                if (!pQualified && Tok(pEnd)) pQualified = Tok(pEnd)->pobjGetObject();
                pEnd = sub.back();
            } else {
                break;
            }
        }
        if (!fNamed) {
            RyString s;
            pszGetFieldExpr(s, pLastTok ? pLastTok->pkGetVar() : nullptr, nullptr, nullptr, 0, 0, 0);
            nameText(s.c_str());
        } else if (fWriteViewColumnName(rOut, pLast, pOp, Tok(pEnd), fSubscripted, iCol)) {
            // The column's name as the database knows it.
        } else if (iOp == AD_SYMBOLIC_NAME) {
            // The symbolic name is the expression text itself, put in quotes as character data and
            // not evaluated. This is why it is collected apart from rOut.
            RyString s;
            WriteExpression(s, pLast, pOp, iCol, 0, pQualifier, pTemporaries, pCalls);
            nameText(s.c_str());
        } else {
            // The model name of the first qualified object, else of the last one.
            JnObj* pObj = pQualified ? pQualified : Tok(pEnd) ? Tok(pEnd)->pobjGetObject() : pLastObj;
            nameText(pObj && pObj->pszGetName() ? pObj->pszGetName() : "");
        }
        if (fParen) Append(rOut, ")");
        return;
    }
    if (iOp == AD_IS || iOp == AD_ISNOT) {
        Append(rOut, iOp == AD_IS ? "(" : "!(");
        WriteStateCondition(rOut, pNode, 0, pOp, iCol);
        Append(rOut, ")");
        if (fParen) Append(rOut, ")");
        return;
    }
    // Every operation's result carries a type token, so that precedence alone decides the
    // parentheses; a right operand of the same precedence keeps its own ("a - (b - c)").
    // The name context reaches only what names the column: an array under its index, the
    // head of a qualified member.
    auto grouped = [&](JnADExprNode* pChild, int fContext) {
        // Handles just the equal rank that the test with "<" above leaves out, so a group never
        // gets two pairs. In "a - (b - c)" the parentheses come from here; in "a * (b + c)" the
        // sum writes its own. Subscripts and dots are exempt, being parts of a name.
        const std::vector<JnADExprNode*> sub = Children(pChild);
        const int fGroup =
            !Tok(pChild) || (pChild == pLast && ch.size() == 3 && sub.size() == 3 && iKind(sub[1]) != AD_SUBSCRIPT &&
                             iKind(sub[1]) != AD_DOT && iGetKindPrecedence(iKind(sub[1])) == iGetKindPrecedence(iOp));
        if (fGroup) Append(rOut, "(");
        WriteExpression(rOut, pChild, pOp, iCol, fContext, pQualifier, pTemporaries, pCalls);
        if (fGroup) Append(rOut, ")");
    };
    if (ch.size() == 2) {
        // A unary operator and its operand.
        WriteExpression(rOut, pFirst, pOp, iCol, 0, pQualifier, pTemporaries, pCalls);
        // The operand of a negation is put in parentheses even when it is a single name, so that
        // the sign covers all of the text that follows.
        if (iKind(pFirst) == AD_NOT) {
            Append(rOut, "(");
            WriteExpression(rOut, pLast, pOp, iCol, 0, pQualifier, pTemporaries, pCalls);
            Append(rOut, ")");
        } else {
            grouped(pLast, 0);
        }
    } else {
        grouped(pFirst, iOp == AD_SUBSCRIPT || iOp == AD_DOT ? fNameContext : 0);
        if (iOp == AD_SUBSCRIPT) {
            const int fNamed = Tok(pFirst) && (Tok(pFirst)->fIsVariable() || Tok(pFirst)->fIsField());
            JnObj* pArray = pTok->pobjGetObject();
            int fIx = 0;
            if (fNamed && pArray) {
                Append(rOut, "[ RyIx( " + std::to_string(pkGetGenCppFld(pArray)->iGetOccurs()) + ",");
                fIx = 1;
            } else {
                Append(rOut, "[");
            }
            grouped(pLast, 0);
            Append(rOut, fIx ? "-1 ) ]" : "-1 ]");
        } else {
            // The operator is a leaf and is written through the same method, which takes its text
            // from pszOperatorText; for a qualified name that is the dot without blanks.
            WriteExpression(rOut, pOpNode, pOp, iCol, 0, pQualifier, pTemporaries, pCalls);
            grouped(pLast, 0);
        }
    }
    if (fParen) Append(rOut, ")");
}
