// C++ comparisons that need more than one "==": structures, whole arrays and context
// variables field by field, the refusals of comparisons, and the tests whether a field is in
// a state, expanded over the state's values or its comparisons.
#include "program/gen/cppgen/jncppgenerator.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cppgen.h"
#include "winbase/error/errreport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
const char* const kSource = "Src\\Gen\\Cppgen\\Ass_gen";

// Rebuilds the whole string from its C text plus the new part. A `const char*` argument is
// converted to `std::string` on the way in, so it must not be null.
void Append(RyString& s, const std::string& str) { s = (std::string(s.c_str()) + str).c_str(); }

// A null node gives an empty list, so callers test for empty before they take `front()` or
// `back()`.
std::vector<JnADExprNode*> Children(JnADExprNode* p)
{
    std::vector<JnADExprNode*> out;
    if (p)
        for (JnADExprNode* pChild : p->rkGetChildren()) out.push_back(pChild);
    return out;
}

JnADToken* Tok(JnADExprNode* p) { return p ? p->pkGetToken() : nullptr; }

// The Is verbs hold conditions that must apply together; `WriteStateComparisons` joins them to the
// comparison before with "&&". `pk_VERB_SteMaySys` belongs neither here nor to the May verbs,
// because it selects the value set instead of an operator.
int fIsMustVerb(JnVerb* p)
{
    return p && (p == pk_VERB_SteIsEQVal || p == pk_VERB_SteIsGEVal || p == pk_VERB_SteIsGTVal ||
                 p == pk_VERB_SteIsLEVal || p == pk_VERB_SteIsLTVal || p == pk_VERB_SteIsNEVal);
}

// A May verb begins a new alternative: `WriteStateComparisons` closes the open group and continues
// with "||".
int fIsMayVerb(JnVerb* p)
{
    return p && (p == pk_VERB_SteMayEQVal || p == pk_VERB_SteMayGEVal || p == pk_VERB_SteMayGTVal ||
                 p == pk_VERB_SteMayLEVal || p == pk_VERB_SteMayLTVal || p == pk_VERB_SteMayNEVal);
}

// A target that is a value or a system value.
int fIsValueTarget(JnQryTrp* pTrp)
{
    JnQryObj* pTarget = pTrp ? pTrp->pkGetTarget() : nullptr;
    return pTarget && (pTarget->pkGetType() == pk_TYPE_Value || pTarget->pkGetType() == pk_TYPE_System);
}

// Prefers the real object the target is already based on and has one made only when there is none.
// The result can be null or of another type than a value, since system targets also pass
// `fIsValueTarget`, so the caller checks both before using it.
JnObj* pobjRealTarget(JnQryTrp* pTrp)
{
    JnQryObj* pTarget = pTrp ? pTrp->pkGetTarget() : nullptr;
    if (!pTarget) return nullptr;
    return pTarget->pobjGetBaseReal() ? pTarget->pobjGetBaseReal() : pTarget->pobjMakeReal(nullptr);
}
} // namespace

// The Is and May forms of a relation share one operator; their difference lies only in how
// comparisons are joined. The blanks are part of the result because it is appended directly
// between the two sides. Null and other verbs give an empty string, which `WriteStateComparisons`
// avoids by filtering the verbs first.
const char* JnCPPGenerator::pszStateVerbOperator(JnVerb* pVerb)
{
    if (!pVerb) return "";
    if (pVerb == pk_VERB_SteIsEQVal || pVerb == pk_VERB_SteMayEQVal) return " == ";
    if (pVerb == pk_VERB_SteIsGEVal || pVerb == pk_VERB_SteMayGEVal) return " >= ";
    if (pVerb == pk_VERB_SteIsGTVal || pVerb == pk_VERB_SteMayGTVal) return " > ";
    if (pVerb == pk_VERB_SteIsLEVal || pVerb == pk_VERB_SteMayLEVal) return " <= ";
    if (pVerb == pk_VERB_SteIsLTVal || pVerb == pk_VERB_SteMayLTVal) return " < ";
    if (pVerb == pk_VERB_SteIsNEVal || pVerb == pk_VERB_SteMayNEVal) return " != ";
    return "";
}

// ---- Comparisons. ----

int JnCPPGenerator::fWriteOperandComparison(int iCol, RyString& rOut, JnADExprNode* pLeftNode, JnADExprNode* pRightNode,
                                            int fNegate)
{
    // The result tells the caller who writes the condition: 0 means nothing was appended to `rOut`
    // and the comparison is not handled here, 1 means the text is complete, even when it is only
    // the placeholder for a refused comparison.
    JnADToken* pLeft = Tok(pLeftNode);
    JnADToken* pRight = Tok(pRightNode);
    if (!pLeft || !pRight) return 0;
    // One context operand is enough for this route. It must come before the tests on objects
    // below, as contexts are compared through the fields of their variables and not through an
    // object of the token.
    if (pLeft->fIsContext() || pRight->fIsContext()) {
        if (fNegate) Append(rOut, "!(");
        WriteCommonFields(iCol, pLeft->pkGetVar(), pRight->pkGetVar(), "RyCompare", &rOut, nullptr, nullptr);
        if (fNegate) Append(rOut, ")");
        return 1;
    }
    // An operand that has a variable but no object cannot be compared by field, so it is left to
    // the caller before any text is written.
    if ((pLeft->fHasVariable() && !pLeft->pobjGetObject()) || (pRight->fHasVariable() && !pRight->pobjGetObject()))
        return 0;
    const int fLeftField = pLeft->fIsVariable() || pLeft->fIsField();
    const int fRightField = pRight->fIsVariable() || pRight->fIsField();
    JnObj* pLeftObj = fLeftField ? pLeft->pobjGetObject() : nullptr;
    JnObj* pRightObj = fRightField ? pRight->pobjGetObject() : nullptr;
    JnGenCppFld* pLeftFld = pLeftObj ? pkGetGenCppFld(pLeftObj) : nullptr;
    JnGenCppFld* pRightFld = pRightObj ? pkGetGenCppFld(pRightObj) : nullptr;
    const int fLeftStructure = pLeftFld && pLeftFld->fIncludesFields();
    const int fRightStructure = pRightFld && pRightFld->fIncludesFields();
    // An array counts as whole only without a subscript. With a subscript it is a single element
    // and takes part like a plain field.
    const int fLeftWhole = pLeftFld && pLeftFld->fIsArray() && !fIsSubscript(pLeftNode);
    const int fRightWhole = pRightFld && pRightFld->fIsArray() && !fIsSubscript(pRightNode);
    int iRefusal = 0;
    // The order of the tests decides the message: a value without an object would also satisfy the
    // second test, but gets the more specific refusal for values. A whole array on the right is
    // refused only if the left is not one too; a whole array on the left against a single right
    // side is allowed.
    if ((pLeft->fIsValue() && fRightStructure) || (pRight->fIsValue() && fLeftStructure))
        iRefusal = kMsgCppCompareValueStructure;
    else if ((!pLeft->pobjGetObject() && fRightStructure) || (!pRight->pobjGetObject() && fLeftStructure))
        iRefusal = kMsgCppCompareExprStructure;
    else if (fRightWhole && !fLeftWhole)
        iRefusal = kMsgCppCompareArrayRight;
    if (iRefusal) {
        // The condition stays compilable; the run fails through the error count.
        if (!fJnErrorLog(pobjGetRealObject(), pLeft->pkGetStatement(), iRefusal)) CountError();
        Append(rOut, std::string("True /* ") + RyResText(kTxtCppConditionError) + " */");
        return 1;
    }
    // The left side must be a field or variable. The right side may be something else, such as a
    // value, only when the left is a whole array; other plain comparisons go back to the caller.
    if (!fLeftField || !(fRightField || fLeftWhole)) return 0;
    // The side texts: an element as its expression, else the holder of the field.
    auto side = [&](JnADExprNode* pNode, JnADToken* pTok, RyString& s, int& rfElement) {
        rfElement = 0;
        if (fIsSubscript(pNode)) {
            WriteExpression(s, pNode, nullptr, iCol, 0, nullptr);
            rfElement = 1;
        } else if (JnADExprNode* pHead = pkGetQualifiedHead(pNode)) {
            WriteExpression(s, pHead, nullptr, iCol, 0, nullptr);
        } else if (!pTok->fIsValue()) {
            char sz[kNameExprLen];
            s = pszGetParentExpr(sz, pTok->pkGetVar(), pTok->pobjGetObject(), nullptr, 0);
        }
    };
    RyString strLeft, strRight;
    int fLeftElement = 0, fRightElement = 0;
    side(pLeftNode, pLeft, strLeft, fLeftElement);
    side(pRightNode, pRight, strRight, fRightElement);
    if (fNegate) Append(rOut, "!(");
    GenFieldAssign(iCol, strLeft, pLeft->pobjGetObject(), strRight, pRight->pobjGetObject(), "RyCompare", &rOut,
                   fLeftElement, fRightElement, 0);
    if (fNegate) Append(rOut, ")");
    return 1;
}

void JnCPPGenerator::WriteCommonFields(int iCol, RyVariable* pLeft, RyVariable* pRight, const char* pszOp,
                                       RyString* pOut, JnObj* pLeftField, JnObj* pRightField)
{
    if (!pLeft || !pRight || !pszOp) return;
    std::string strOp = pszOp;
    const int fCompare = strOp == "RyCompare" || strOp == "==" || strOp == "!=" || strOp == " == " || strOp == " != ";
    // Inequality over several fields cannot be written as "!=" joined by "&&", which would demand
    // that every field differ. It is turned into equality inside "!( )". With fields 1, 2 against
    // 1, 3 the text means !(true && false), which is true, while the direct form would give false
    // && true, which is false.
    const int fNegated = fCompare && strOp.find('!') != std::string::npos;
    if (fNegated)
        for (char& c : strOp)
            if (c == '!') c = '=';
    // Without `pOut` the text goes straight to the generator's output; with it the text is
    // collected for a condition. `GenFieldAssign` gets the same `pOut`, so the joining text and
    // the field text end up in the same place.
    auto out = [&](const std::string& str) {
        if (pOut)
            Append(*pOut, str);
        else
            Write(str.c_str());
    };
    if (fNegated) out("!( ");
    // A given field limits its side to that one field; a null field takes all fields of the
    // variable.
    std::vector<JnObj*> lefts, rights;
    if (pLeftField)
        lefts.push_back(pLeftField);
    else
        for (JnObj* p : pLeft->rFields()) lefts.push_back(p);
    if (pRightField)
        rights.push_back(pRightField);
    else
        for (JnObj* p : pRight->rFields()) rights.push_back(p);
    int fFirst = 1;
    for (JnObj* pL : lefts) {
        JnObj* pMatch = nullptr;
        // Fields are common when both sides hold the same object; names and types are not looked
        // at. The left list sets the order of the output, and left fields without a partner are
        // passed over.
        for (JnObj* pR : rights)
            if (pR == pL) {
                pMatch = pR;
                break;
            }
        if (!pMatch) continue;
        // The joiner is written only before a second or later match, so skipped fields leave no
        // stray "&&". Operators that do not compare get no joiner at all.
        if (fCompare && !fFirst) out(" && ");
        fFirst = 0;
        char szLeft[kNameExprLen], szRight[kNameExprLen];
        RyString strLeft(pszGetParentExpr(szLeft, pLeft, pL, nullptr, 0));
        RyString strRight(pszGetParentExpr(szRight, pRight, pMatch, nullptr, 0));
        GenFieldAssign(iCol, strLeft, pL, strRight, pMatch, strOp.c_str(), pOut, 0, 0, 0);
    }
    // A comparison needs some operand to stay valid C++, so no common fields yields True. For an
    // inequality this stands inside "!( )" and makes the whole condition false. An assignment with
    // no common fields writes nothing.
    if (fCompare && fFirst) out(std::string("True /* ") + RyResText(kTxtCppNoCommonFields) + " */");
    if (fNegated) out(" )");
}

// ---- States. ----

void JnCPPGenerator::WriteStateCondition(RyString& rOut, JnADExprNode* pNode, int fParen, JnADToken*, int iCol)
{
    // The node's first child is the field to be tested and its last child is the state.
    const std::vector<JnADExprNode*> ch = Children(pNode);
    JnADToken* pState = ch.empty() ? nullptr : Tok(ch.back());
    RY_ASSERT_AT(pState && pState->fIsState() && pState->pobjGetObject(), 1508, return);
    JnGenObj state(pState->pobjGetObject(), nullptr, 0);
    JnQryObj* pQry = state.pkGetQryPropObject();
    RY_ASSERT_AT(pQry, 1521, return);
    if (pQry->fHasCircularity(0)) return;
    JnContainer<JnQryTrp> all;
    pQry->iQueryTriples(all, nullptr, 0, 0);
    std::vector<JnQryTrp*> triples(all.begin(), all.end());
    int fValueSet = 0;
    // One system triple with a value target switches the whole state to the value set; the
    // comparisons of its other triples are then not written.
    for (JnQryTrp* p : triples)
        if (p->pkGetVerb() == pk_VERB_SteMaySys && fIsValueTarget(p)) fValueSet = 1;
    const int fWritten = fValueSet ? WriteStateValueSet(rOut, pNode, fParen, iCol)
                                   : WriteStateComparisons(rOut, pNode, fParen, iCol, triples);
    // Both writers leave their last parenthesis open, and it is closed here. A change to the
    // brackets in either of them has to keep this one pending.
    if (fWritten) {
        Append(rOut, ")");
        return;
    }
    Append(rOut, std::string(" True /* ") + RyResText(kTxtCppUndefinedState) + " */ ");
    fJnErrorLog(pobjGetRealObject(), m_pCurrentStatement, kMsgCppUndefinedState, RyResText(kTxtCppWarningLetter));
}

int JnCPPGenerator::WriteStateValueSet(RyString& rOut, JnADExprNode* pNode, int fParen, int iCol)
{
    const std::vector<JnADExprNode*> ch = Children(pNode);
    JnADToken* pFieldTok = ch.empty() ? nullptr : Tok(ch.front());
    JnObj* pField = pFieldTok ? pFieldTok->pobjGetField(0) : nullptr;
    RY_ASSERT_AT(pField, 1726, return 0);
    JnGenCppFld* pFld = pkGetGenCppFld(pField);
    RY_ASSERT_AT(pFld && pFld->pkGetQryPropObject(), 1746, return 0);
    if (pFld->pkGetQryPropObject()->fHasCircularity(0)) return 0;
    JnContainer<JnObj> values;
    pFld->iGetValues(values);
    RyString strSide;
    WriteExpression(strSide, ch.front(), nullptr, iCol, 0, nullptr);
    const int fArray = pFld->fIsArray();
    // A whole array is in the state only if each element is, so the test is repeated per
    // occurrence and the passes are joined with "&&". A field that is no array takes one pass
    // without an index.
    const int iPasses = fArray ? pFld->iGetOccurs() : 1;
    int fWritten = 0;
    int fFirst = 1;
    for (int i = 0; i < iPasses; ++i) {
        if (fArray) {
            if (i == iPasses - 1) AppendLineBreak(rOut, iCol, 4, 1);
            Append(rOut, " ( ");
            fFirst = 1;
        }
        // For a plain field a with values 1 and 2 the loop writes "(a == 1) || (a == 2", and the
        // caller adds the last ")".
        for (JnObj* pValue : values) {
            if (!fFirst) {
                Append(rOut, ") || ");
                AppendLineBreak(rOut, iCol, 8, 1);
            }
            Append(rOut, "(");
            fFirst = 0;
            // The extra parentheses enclose the field together with its index, as in "(a[0]) ==
            // 1".
            if (fParen) Append(rOut, "(");
            Append(rOut, strSide.c_str());
            if (fArray) Append(rOut, "[" + std::to_string(i) + "]");
            if (fParen) Append(rOut, ")");
            Append(rOut, " == ");
            RyString strValue;
            Append(rOut, pszGetValueExpr(pValue, strValue, 0));
            fWritten = 1;
        }
        // The first ")" ends the last value's comparison. " ) && " then closes the element's
        // group, except after the last pass, whose group the caller closes. With two occurrences
        // and the value 1, leaving out line breaks: " ( (a[0] == 1) ) &&  ( (a[1] == 1)" plus the
        // caller's ")".
        if (fArray) {
            Append(rOut, ")");
            if (i + 1 < iPasses) Append(rOut, " ) && ");
        }
    }
    if (fArray) AppendLineBreak(rOut, iCol, 4, 1);
    return fWritten;
}

int JnCPPGenerator::WriteStateComparisons(RyString& rOut, JnADExprNode* pNode, int fParen, int iCol,
                                          const std::vector<JnQryTrp*>& triples)
{
    const std::vector<JnADExprNode*> ch = Children(pNode);
    JnADToken* pFieldTok = ch.empty() ? nullptr : Tok(ch.front());
    JnObj* pField = pFieldTok ? pFieldTok->pobjGetField(0) : nullptr;
    RY_ASSERT_AT(pField, 1726, return 0);
    JnGenCppFld* pFld = pkGetGenCppFld(pField);
    RY_ASSERT_AT(pFld, 1746, return 0);
    RyString strSide;
    WriteExpression(strSide, ch.front(), nullptr, iCol, 0, nullptr);
    const int fArray = pFld->fIsArray();
    const int iPasses = fArray ? pFld->iGetOccurs() : 1;
    int fWritten = 0;
    int fFirst = 1;
    for (int i = 0; i < iPasses; ++i) {
        if (fArray) {
            Append(rOut, " ( ");
            fFirst = 1;
        }
        // The order of the triples shapes the condition, since an Is comparison attaches to
        // whatever group is open. May >= 1, Is <= 5, May == 9 gives "(a >= 1 && a <= 5) || (a ==
        // 9", closed by the caller.
        for (JnQryTrp* pTrp : triples) {
            JnVerb* pVerb = pTrp->pkGetVerb();
            if (!fIsValueTarget(pTrp) || pVerb == pk_VERB_SteMaySys) continue;
            if (!fIsMustVerb(pVerb) && !fIsMayVerb(pVerb)) continue;
            JnObj* pValue = pobjRealTarget(pTrp);
            if (!pValue || pValue->pkGetObjType() != pk_TYPE_Value) continue;
            // The first comparison opens the group whatever its verb, as there is nothing yet to
            // join it to. `fFirst` is cleared only after all the filters above, so skipped triples
            // do not count as first.
            if (fFirst) {
                Append(rOut, "(");
            } else if (fIsMustVerb(pVerb)) {
                Append(rOut, " && ");
                AppendLineBreak(rOut, iCol, 8, 1);
            } else {
                Append(rOut, ") || ");
                AppendLineBreak(rOut, iCol, 8, 1);
                Append(rOut, "(");
            }
            fFirst = 0;
            if (fParen) Append(rOut, "(");
            Append(rOut, strSide.c_str());
            if (fArray) Append(rOut, "[" + std::to_string(i) + "]");
            if (fParen) Append(rOut, ")");
            Append(rOut, pszStateVerbOperator(pVerb));
            RyString strValue;
            Append(rOut, pszGetValueExpr(pValue, strValue, 0));
            fWritten = 1;
        }
        // As in the value set, the last element's group stays open for the caller to close.
        if (fArray) {
            Append(rOut, ")");
            if (i + 1 < iPasses) Append(rOut, " ) && ");
            // The passes stay in the condition's text: written ahead, they would stand
            // before the keyword.
            AppendLineBreak(rOut, iCol, 4, 1);
        }
    }
    return fWritten;
}
