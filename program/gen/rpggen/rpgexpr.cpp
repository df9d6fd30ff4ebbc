// The RPG generators' translation of a token tree: each interior node after its sub-trees,
// arithmetic into the node's work field, comparisons as IFxx lines left open for the
// statement, and the '1'/'0' stores of the Boolean work fields below the root.
#include "program/gen/rpggen/jnrpggenbase.h"

#include "program/gen/rpggen/jngenrpgfld.h"
#include "program/gen/rpggen/jngenrpgfnc.h"
#include "program/gen/rpggen/jnrpgfldimpl.h"

#include "actiondiagram/assign/jnadlex.h"
#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/variable/ryvarstore.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "repository/genobj/jngenobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "resources/ids/cppgen.h"
#include "resources/ids/rpggen.h"

#include <strings.h>
#include <utility>
#include <vector>

namespace {
constexpr char kSource[] = "Src\\Gen\\Rpggen\\Rpg_exp";

// The returned vector holds the tree's own node pointers in child order and is empty for a null
// node. Callers take it as a snapshot and check its size before they index it: three entries are
// left, operator and right, two are operator and operand, one is the operator alone.
std::vector<JnADExprNode*> Children(JnADExprNode* pNode)
{
    std::vector<JnADExprNode*> out;
    if (pNode)
        for (JnADExprNode* p : pNode->rkGetChildren()) out.push_back(p);
    return out;
}

// Tolerates a null node, so a one-operand node's absent left side can be passed straight through
// the helpers below.
JnADToken* Tok(JnADExprNode* pNode) { return pNode ? pNode->pkGetToken() : nullptr; }

// The implementation of an operand's field writes its loads for the position.
void PrepareAccess(JnGenRPGFld* pFld, int iOperand)
{
    // A null field or one without an implementation writes nothing, so callers pass the result of
    // a lookup unchecked. The position is 0 for the left operand and 1 for the right.
    if (JnRPGFldImpl* pImpl = pFld ? pFld->pkGetImpl() : nullptr) pImpl->GenOperandAccess(iOperand, 0, nullptr);
}

int iKindOf(JnADExprNode* pNode)
{
    JnADToken* pToken = Tok(pNode);
    return pToken ? pToken->iGetKind() : 0;
}

// A node whose token is a work field of type Boolean.
int fIsBooleanTemporary(JnADExprNode* pNode)
{
    JnADToken* pToken = Tok(pNode);
    if (!pToken || pToken->iGetKind() != AD_TYPE) return 0;
    // The type is recognised by its name, compared without regard to case with the resource text.
    // A change to that text changes which nodes are treated as conditions.
    JnObj* pType = pToken->rpobjType();
    return pType && pType->pszGetName() && strcasecmp(pType->pszGetName(), RyResText(kTxtRpgBooleanType)) == 0;
}

// The comparison codes by operator kind.
int iCompareOp(int iKind)
{
    // The result 0 means the kind is no comparison; GenConditionNode relies on it to tell a
    // comparison from an operator it must refuse.
    switch (iKind) {
    case AD_LT: return kTxtRpgOpIFLT;
    case AD_LE: return kTxtRpgOpIFLE;
    case AD_EQ: return kTxtRpgOpIFEQ;
    case AD_NE: return kTxtRpgOpIFNE;
    case AD_GE: return kTxtRpgOpIFGE;
    case AD_GT: return kTxtRpgOpIFGT;
    default: return 0;
    }
}

// A state's comparison: the first and later operation for IS and for IS NOT.
struct StateOps {
    // Holds the address of the global verb pointer, not its value, so the verb is read at lookup
    // time and the table can be built before the verbs are set.
    JnVerb** ppVerb;
    // The first operation opens the group with IFxx; the later ones continue it with ANDxx or
    // ORxx.
    int iIsFirst, iIsLater, iNotFirst, iNotLater;
};
// The SteIs rows join their values with AND and the SteMay rows with OR. The NOT columns negate
// the whole group, so both the relation and the connective turn over: SteMayEQ on 'A' and 'B'
// gives IFEQ 'A', OREQ 'B' for IS, and IFNE 'A', ANDNE 'B' for IS NOT. A new row must keep both
// halves in step.
const StateOps kStateOps[] = {
    {&pk_VERB_SteIsEQVal, kTxtRpgOpIFEQ, kTxtRpgOpANDEQ, kTxtRpgOpIFNE, kTxtRpgOpORNE},
    {&pk_VERB_SteIsNEVal, kTxtRpgOpIFNE, kTxtRpgOpANDNE, kTxtRpgOpIFEQ, kTxtRpgOpOREQ},
    {&pk_VERB_SteIsLTVal, kTxtRpgOpIFLT, kTxtRpgOpANDLT, kTxtRpgOpIFGE, kTxtRpgOpORGE},
    {&pk_VERB_SteIsLEVal, kTxtRpgOpIFLE, kTxtRpgOpANDLE, kTxtRpgOpIFGT, kTxtRpgOpORGT},
    {&pk_VERB_SteIsGTVal, kTxtRpgOpIFGT, kTxtRpgOpANDGT, kTxtRpgOpIFLE, kTxtRpgOpORLE},
    {&pk_VERB_SteIsGEVal, kTxtRpgOpIFGE, kTxtRpgOpANDGE, kTxtRpgOpIFLT, kTxtRpgOpORLT},
    {&pk_VERB_SteMayEQVal, kTxtRpgOpIFEQ, kTxtRpgOpOREQ, kTxtRpgOpIFNE, kTxtRpgOpANDNE},
    {&pk_VERB_SteMayNEVal, kTxtRpgOpIFNE, kTxtRpgOpORNE, kTxtRpgOpIFEQ, kTxtRpgOpANDEQ},
    {&pk_VERB_SteMayLTVal, kTxtRpgOpIFLT, kTxtRpgOpORLT, kTxtRpgOpIFGE, kTxtRpgOpANDGE},
    {&pk_VERB_SteMayLEVal, kTxtRpgOpIFLE, kTxtRpgOpORLE, kTxtRpgOpIFGT, kTxtRpgOpANDGT},
    {&pk_VERB_SteMayGTVal, kTxtRpgOpIFGT, kTxtRpgOpORGT, kTxtRpgOpIFLE, kTxtRpgOpANDLE},
    {&pk_VERB_SteMayGEVal, kTxtRpgOpIFGE, kTxtRpgOpORGE, kTxtRpgOpIFLT, kTxtRpgOpANDLT},
};

const StateOps* pkStateOps(JnVerb* pVerb)
{
    // A verb global that is still null is passed over, otherwise a triple with a null verb would
    // match its row.
    for (const StateOps& row : kStateOps)
        if (*row.ppVerb && *row.ppVerb == pVerb) return &row;
    return nullptr;
}

// The model object of a triple's target: its real object, or the base real one of a
// virtual object.
JnObj* pobjTargetOf(JnQryTrp* pTrp)
{
    JnQryObj* pTarget = pTrp ? pTrp->pkGetTarget() : nullptr;
    if (!pTarget) return nullptr;
    return pTarget->pobjGetBaseReal() ? pTarget->pobjGetBaseReal() : pTarget->pobjMakeReal(nullptr);
}

// GenStateCondition writes a comparison line only for triples that pass this test; the state's
// other triples add nothing to the group.
int fIsValueTriple(JnQryTrp* pTrp)
{
    JnQryObj* pTarget = pTrp ? pTrp->pkGetTarget() : nullptr;
    return pTarget && pTarget->pkGetType() == pk_TYPE_Value;
}
} // namespace

// ---- Free helpers of the tree. ----

int iGetOperandPlace(JnADExprNode* pNode)
{
    // Gives the place in which the enclosing operator uses the value: 0 for its left operand, 1
    // for its right, 2 for the target of an assignment. In Arr[I] = B the subscript node yields 2,
    // in C = Arr[I] it yields 1, and in Arr[I] + 1 it yields 0.
    RY_ASSERT(pNode, return 0);
    JnADExprNode* pParent = pNode->pkGetParent();
    while (pParent) {
        const std::vector<JnADExprNode*> ch = Children(pParent);
        // With three children the operator stands in the middle, with fewer it comes first.
        // Qualifications and subscripts are climbed through because they only name the value; the
        // operator above them decides how it is used.
        const int iOp = ch.size() > 2 ? iKindOf(ch[1]) : (ch.empty() ? 0 : iKindOf(ch[0]));
        if (iOp != AD_DOT && iOp != AD_SUBSCRIPT) break;
        pNode = pParent;
        pParent = pNode->pkGetParent();
    }
    // A name that reaches the root without meeting another operator counts as a left operand.
    if (!pParent) return 0;
    const std::vector<JnADExprNode*> ch = Children(pParent);
    // In a node with a single operand the operator is the first child, so the operand is not the
    // front one and takes place 1, the position in which GenArithmeticNode and GenConditionNode
    // prepare it.
    if (ch.empty() || ch.front() != pNode) return 1;
    const int iOp = ch.size() > 1 ? iKindOf(ch[1]) : 0;
    return iOp == AD_ASSIGN || iOp == AD_ROUND_ASSIGN ? 2 : 0;
}

JnADExprNode* pkFindIndexNode(JnADExprNode* pNode)
{
    // Walks down the left side through qualifications to the first subscript and returns its index
    // node. For Arr[I].F the top operator is the dot, its left child is the subscript node, and
    // the result is I. Null means that the operand has no index.
    RY_ASSERT(pNode, return nullptr);
    for (;;) {
        const std::vector<JnADExprNode*> ch = Children(pNode);
        if (ch.size() < 2) return nullptr;
        const int iMiddle = iKindOf(ch[1]);
        if (iMiddle == AD_SUBSCRIPT) return ch.back();
        if (iMiddle != AD_DOT) return nullptr;
        pNode = ch.front();
    }
}

RyVariable* pkFindExpressionVar(JnADExprNode* pNode)
{
    // The node's own variable wins, then a depth-first search takes the children from left to
    // right and stops at the first variable found.
    RY_ASSERT(pNode && pNode->pkGetToken(), return nullptr);
    if (RyVariable* pVar = pNode->pkGetToken()->pkGetVar()) return pVar;
    // Children without a token are skipped here because the recursive call asserts that its node
    // has one.
    for (JnADExprNode* pChild : pNode->rkGetChildren())
        if (pChild->pkGetToken())
            if (RyVariable* pVar = pkFindExpressionVar(pChild)) return pVar;
    return nullptr;
}

// ---- The walk. ----

std::string JnRPGGeneratorBase::OperandName(JnADExprNode* pNode, int iOperand)
{
    JnADToken* pToken = Tok(pNode);
    if (!pToken) return std::string();
    char sz[256] = "";
    // A context stands for a whole record and not for one field, so its name comes from the
    // variable's generated record and the operand position plays no part.
    if (pToken->fIsContext()) {
        JnRPGGenVar* pRecord = pkGetVarGenObj(&pToken);
        return pRecord ? pRecord->pszCopyName(sz, 0) : std::string();
    }
    JnGenRPGFld* pFld = pkGetExprGenFld(pNode);
    RY_ASSERT(pFld, return std::string());
    return pFld->pszGetOperandName(sz, iOperand, 0);
}

int JnRPGGeneratorBase::GenExpression(JnADExprNode* pNode)
{
    // Writes the tree bottom up: for A = B + C * D the product goes first into its node's work
    // field, then the sum that reads that field, then the assignment. Each operator can therefore
    // count on its operands' values being in place.
    RY_ASSERT(pNode, return 10265);
    const std::vector<JnADExprNode*> ch = Children(pNode);
    // A leaf needs no lines of its own; the operator above it names it.
    if (ch.empty()) return 1;
    JnADExprNode* pLeft = ch.size() > 2 ? ch[0] : nullptr;
    JnADExprNode* pOperator = ch.size() > 2 ? ch[1] : ch[0];
    JnADExprNode* pRight = ch.back();
    if (pLeft && pLeft->rkGetChildren().iGetLength() > 0) GenExpression(pLeft);
    // With a single child the right side is the operator itself, and the comparison keeps it from
    // being walked as an operand.
    if (pRight && pRight != pOperator && pRight->rkGetChildren().iGetLength() > 0) GenExpression(pRight);
    GenExpressionNode(pLeft, pOperator, pRight);
    return 1;
}

int JnRPGGeneratorBase::GenExpressionNode(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight)
{
    // The interior node is found through its children, since the caller hands over only the
    // operands and the operator. Its token is where the result goes.
    JnADExprNode* pNode = pLeft ? pLeft->pkGetParent() : (pOperator ? pOperator->pkGetParent() : nullptr);
    if (!pNode || !Tok(pOperator)) return 1;
    // Operands of a call or interface qualifier, and instructions inside an expression.
    int fUnsupported = 0;
    for (JnADExprNode* pSide : {pRight, pLeft}) {
        JnADToken* pToken = Tok(pSide);
        if (!pToken || pToken->iGetKind() != AD_QUALIFIED) continue;
        JnADToken* pQualifier = pToken->pkGetQualifier();
        if (!pQualifier) continue;
        RyVariable* pVar = pToken->pkGetVar();
        if (pVar) {
            const RyVarClass eClass = pVar->eClass();
            // The called function's block is written here, ahead of the operator's lines, because
            // the operator is about to read what the call produces.
            if ((static_cast<int>(eClass) == 11 || static_cast<int>(eClass) == 8) && pQualifier->pkGetCall() &&
                pQualifier->pkGetCall()->eGetKind() == BLK_FUNCTIONCALL)
                GenBlock(pQualifier->pkGetCall());
            else if (static_cast<int>(eClass) == 13 || static_cast<int>(eClass) == 12)
                fUnsupported = 1;
        } else if (iKindOf(pNode) == AD_TYPE || pQualifier->iGetKind() == AD_OPERAND ||
                   (pQualifier->iGetKind() == AD_QUALIFIED && pQualifier->pkGetQualifier() &&
                    pQualifier->pkGetQualifier()->iGetKind() == AD_OPERAND)) {
            fUnsupported = 1;
        }
    }
    if (JnADToken* pToken = Tok(pRight); pToken && pToken->iGetKind() == AD_CALL && !pToken->pobjGetObject() &&
                                         pToken->pkGetCall() && pToken->pkGetCall()->eGetKind() == BLK_INSTRUCTION &&
                                         pToken->pkGetCall()->iGetOpCode() == 2614)
        fUnsupported = 1;
    // The node's operator writes nothing in this case. The message number is returned in place of
    // 1, the value that stands for a node dealt with.
    if (fUnsupported) {
        ReportWarning(kMsgCppUnsupportedInstruction);
        return kMsgCppUnsupportedInstruction;
    }
    const int iOp = iKindOf(pOperator);
    switch (iOp) {
    // A qualified name produces no lines by itself; iGetOperandPlace and pkFindIndexNode look
    // through it when the operator above needs the field.
    case AD_OPERAND:
    case AD_DOT: return 1;
    case AD_ASSIGN:
    case AD_ROUND_ASSIGN: {
        // The order matters: the assignment first puts the value into the target's field, and only
        // then can CompleteAssignment pass an indexed element on to its array.
        const int iResult = GenArithmeticNode(pLeft, pOperator, pRight, pNode);
        CompleteAssignment(pLeft);
        return iResult;
    }
    case AD_PLUS:
    case AD_MINUS:
    case AD_TIMES:
    case AD_DIVIDE:
    case AD_MODULO:
    case AD_CONCAT:
    case AD_SYMBOLIC_NAME:
    case AD_EXTERNAL_NAME: return GenArithmeticNode(pLeft, pOperator, pRight, pNode);
    case AD_AND_OP:
    case AD_OR_OP:
    case AD_NOT:
    case AD_LT:
    case AD_LE:
    case AD_EQ:
    case AD_NE:
    case AD_GE:
    case AD_GT: return GenConditionNode(pLeft, pOperator, pRight, pNode);
    case AD_IS:
    case AD_ISNOT: return GenStateCondition(pLeft, pOperator, pRight, pNode);
    case AD_SUBSCRIPT: return GenArrayIndexNode(pLeft, pOperator, pRight, pNode);
    case AD_TYPE:
        // The operator position can hold a work field instead of an operator. Its type then
        // chooses the path, Boolean to the condition code and other types to the arithmetic code.
        if (fIsBooleanTemporary(pOperator)) return GenConditionNode(pLeft, pOperator, pRight, pNode);
        return GenArithmeticNode(pLeft, pOperator, pRight, pNode);
    default: ReportError(kMsgRpgUnsupportedExpression); return kMsgRpgUnsupportedExpression;
    }
}

int JnRPGGeneratorBase::GenArithmeticNode(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight,
                                          JnADExprNode* pNode)
{
    // The left side may be null, because the name operators take only a right operand; the other
    // three nodes are required.
    RY_ASSERT(pOperator && pRight && pNode, return 10265);
    auto field = [&](JnADExprNode* p) -> JnGenRPGFld* {
        // Yields null for an absent side, for a context, which has no single field, and for a NOT
        // token. PrepareAccess and the date test both accept null.
        return p && Tok(p) && !Tok(p)->fIsContext() && Tok(p)->iGetKind() != AD_NOT ? pkGetExprGenFld(p) : nullptr;
    };
    const int iOp = iKindOf(pOperator);
    // The host holds a date, a time and a timestamp as the digits of their text: ADD and SUB
    // on those would make dates such as 20241232, so a sum or difference of one is refused.
    if (iOp == AD_PLUS || iOp == AD_MINUS)
        for (JnADExprNode* pSide : {pLeft, pRight})
            if (JnGenRPGFld* pFld = field(pSide); pFld && pkGetValueScopeFld(pFld)->fIsDateTimeType()) {
                // The refusal comes before any operand is prepared, so no load lines are left
                // behind without an operation to use them.
                ReportError(kMsgRpgUnsupportedExpression);
                return kMsgRpgUnsupportedExpression;
            }
    if (iOp == AD_ASSIGN || iOp == AD_ROUND_ASSIGN) {
        // The target's element stands loaded by its index node and is stored back when the
        // assignment completes; a whole target is written by the assignment itself.
        PrepareAccess(field(pRight), 1);
    } else {
        // Both operands are loaded before the operation is written, the left for position 0 and
        // the right for position 1, so that their loads stand ahead of the line that reads them.
        PrepareAccess(field(pLeft), 0);
        PrepareAccess(field(pRight), 1);
    }
    switch (iOp) {
    case AD_ASSIGN: GenAssignTokens(pLeft, pRight, 0); return 1;
    case AD_ROUND_ASSIGN: GenAssignTokens(pLeft, pRight, 1); return 1;
    case AD_PLUS: GenAddTokens(pLeft, pRight, pNode); return 1;
    case AD_MINUS: GenSubtract(pLeft, pRight, pNode); return 1;
    case AD_TIMES: GenMultiply(pLeft, pRight, pNode); return 1;
    case AD_DIVIDE: GenDivide(pLeft, pRight, pNode, 0); return 1;
    case AD_MODULO: GenRemainder(pLeft, pRight, pNode); return 1;
    case AD_CONCAT: GenConcatenate(pLeft, pRight, pNode); return 1;
    case AD_SYMBOLIC_NAME: GenNameOperator(pRight, pNode, 0); return 1;
    case AD_EXTERNAL_NAME: GenNameOperator(pRight, pNode, 1); return 1;
    default: ReportError(kMsgRpgUnsupportedExpression); return kMsgRpgUnsupportedExpression;
    }
}

void JnRPGGeneratorBase::CompleteAssignment(JnADExprNode* pTarget)
{
    JnADToken* pToken = Tok(pTarget);
    // A target that is neither a variable nor a field has nothing to store back.
    if (!pToken || !(pToken->fIsVariable() || pToken->fIsField())) return;
    JnGenRPGFld* pFld = pkGetExprGenFld(pTarget);
    if (!pFld) return;
    JnADExprNode* pIndex = pkFindIndexNode(pTarget);
    JnGenRPGFld* pIndexFld = pIndex ? pkGetExprGenFld(pIndex) : nullptr;
    // A null index is how a target without a subscript is passed on. An index node that gives no
    // field has to stop here, or the element would be handled as a whole field.
    RY_ASSERT(!pIndex || pIndexFld, return);
    if (JnRPGFldImpl* pImpl = pFld->pkGetImpl()) pImpl->PrepareOperand(0, pIndexFld);
}

int JnRPGGeneratorBase::GenConditionNode(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight,
                                         JnADExprNode* pNode)
{
    // Opens the IF group for the node; FinishCondition then extends or closes it. For A < B AND C
    // = D each comparison first leaves '1' or '0' in its own work field, and the root then writes
    // IFEQ '1' on the first field and ANDEQ '1' on the second.
    RY_ASSERT(pOperator && pNode, return 10265);
    const int iOp = iKindOf(pOperator);
    // Loads for both sides are written now, even for AND and OR whose right side is compared
    // later: once the IFxx line stands, a load before the ANDxx or ORxx line would break the
    // group.
    for (auto [pSide, iPlace] : {std::pair{pLeft, 0}, std::pair{pRight, 1}})
        if (Tok(pSide) && !Tok(pSide)->fIsContext() && Tok(pSide)->iGetKind() != AD_NOT)
            PrepareAccess(pkGetExprGenFld(pSide), iPlace);
    switch (iOp) {
    case AD_AND_OP:
    // Only the left side is tested here. FinishCondition adds the right side as the next line of
    // the same group.
    case AD_OR_OP: GenCompareNode(pLeft, kTxtRpgOpIFEQ, "'1'"); break;
    // The operand is a '1'/'0' field, so a test for not equal to '1' holds just when the operand
    // is false.
    case AD_NOT: GenCompareNode(pRight, kTxtRpgOpIFNE, "'1'"); break;
    case AD_TYPE:
        if (fIsBooleanTemporary(pOperator) && iKindOf(pLeft) == AD_NOT) GenCompareNode(pRight, kTxtRpgOpIFNE, "'1'");
        break;
    default:
        // A code of 0 falls through to the error below.
        if (const int iCompare = iCompareOp(iOp)) {
            GenCompareTokens(pLeft, iCompare, pRight);
            break;
        }
        ReportError(kMsgRpgUnsupportedExpression);
        return kMsgRpgUnsupportedExpression;
    }
    return FinishCondition(iOp, pRight, pNode);
}

int JnRPGGeneratorBase::FinishCondition(int iOp, JnADExprNode* pRight, JnADExprNode* pNode)
{
    // Without a Boolean work field there is nowhere to keep an outcome, so the group stays as it
    // was written.
    if (!fIsBooleanTemporary(pNode)) return 1;
    if (iOp == AD_OR_OP) GenCompareNode(pRight, kTxtRpgOpOREQ, "'1'");
    if (iOp == AD_AND_OP) GenCompareNode(pRight, kTxtRpgOpANDEQ, "'1'");
    // At the root the IF group is left open on purpose: the statement puts its body inside and
    // writes the closing line. Closing it here would leave that body unconditional.
    if (!pNode->pkGetParent()) return 1;
    // Below the root the outcome is kept in the node's work field.
    const std::vector<JnADExprNode*> rightCh = Children(pRight);
    const int fSwap = !rightCh.empty() && iKindOf(rightCh.front()) == AD_NOT;
    GenMoveToNode(pNode, fSwap ? "'0'" : "'1'", 0);
    // Both branches store a value, so the work field never keeps the outcome of an earlier pass.
    // The group must also be closed before the parent node opens its own.
    GenElseLine();
    GenMoveToNode(pNode, fSwap ? "'1'" : "'0'", 0);
    GenEndIfLine();
    WriteEmptyCommentLine();
    return 1;
}

void JnRPGGeneratorBase::GenComparisonLine(JnGenRPGFld* pLeftFld, int iOp, JnGenRPGFld* pValueFld, int fFirst,
                                           char* pszLeft)
{
    // The caller owns the buffer for the left name and passes the same one for the whole group:
    // the first call fills it and later calls only read it. The caller's buffers and the value
    // name here are 256 characters long.
    RY_ASSERT(pLeftFld && pValueFld && pszLeft, return);
    // The field is reached before the group's first line (an array's element by its index
    // node, its work field then factor 1) and named once: a line between IFxx and ANDxx or
    // ORxx would end the group, and a name asked again after the first line is the scratch
    // field's, which holds no element.
    if (fFirst) {
        if (JnRPGFldImpl* pImpl = pLeftFld->fIsArray() ? nullptr : pLeftFld->pkGetImpl())
            pImpl->GenOperandAccess(0, 0, nullptr);
        pLeftFld->pszGetOperandName(pszLeft, 0, 0);
    }
    char szValue[256] = "";
    // Unlike the left name, the value's name is asked for on every line, since each line compares
    // with a different value.
    pValueFld->pszGetOperandName(szValue, 1, 0);
    GenCalcSpec(pszLeft, RyResText(iOp), szValue, "", 0, -1, 0, 0, 0, 0, "", 1);
}

int JnRPGGeneratorBase::GenStateCondition(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight,
                                          JnADExprNode* pNode)
{
    JnADToken* pState = Tok(pRight);
    RY_ASSERT(pLeft && pOperator && pState && pState->fIsState() && pState->pobjGetObject(), return 10265);
    JnGenObj state(pState->pobjGetObject(), nullptr, 0);
    JnQryObj* pQry = state.pkGetQryPropObject();
    RY_ASSERT(pQry, return 10265);
    JnContainer<JnQryTrp> all;
    pQry->iQueryTriples(all, nullptr, 0, 0);
    // The triples are gone through twice, first to look for a SteMaySys verb and then to write the
    // comparisons.
    std::vector<JnQryTrp*> triples(all.begin(), all.end());
    for (JnQryTrp* p : triples)
        if (p->pkGetVerb() == pk_VERB_SteMaySys) {
            // One SteMaySys triple is enough to set the state's own values aside; the test is then
            // made against the values defined on the left operand's field.
            const int iResult = GenFieldValuesCondition(pLeft, pOperator, pRight);
            if (iResult != 1) return iResult;
            return FinishCondition(AD_IS, pRight, pNode);
        }
    const int fNot = iKindOf(pOperator) == AD_ISNOT;
    JnGenRPGFld* pLeftFld = pkGetExprGenFld(pLeft);
    RY_ASSERT(pLeftFld, return 10265);
    int iCount = 0;
    int iPrevious = kTxtRpgOpIFEQ;
    char szLeft[256] = "";
    for (JnQryTrp* pTrp : triples) {
        if (!fIsValueTriple(pTrp)) continue;
        JnObj* pValue = pobjTargetOf(pTrp);
        JnGenRPGFld* pValueFld = pValue ? pkGetGenFld(nullptr, pValue, nullptr) : nullptr;
        RY_ASSERT(pValueFld, return 10265);
        int iOp = iPrevious;
        // Takes one of four operations by position in the group and by negation. With SteIsGE 1
        // followed by SteIsLE 5, IS gives IFGE 1, ANDLE 5, while IS NOT gives IFLT 1, ORGT 5; a
        // field holding 7 fails the first test and passes the second.
        if (const StateOps* pOps = pkStateOps(pTrp->pkGetVerb()))
            iOp = iCount == 0 ? (fNot ? pOps->iNotFirst : pOps->iIsFirst) : (fNot ? pOps->iNotLater : pOps->iIsLater);
        else if (iCount > 0)
            iOp = iPrevious;
        iPrevious = iOp;
        // The count rises only for lines really written, so a skipped triple ahead of the first
        // value cannot cost the group its IFxx line.
        GenComparisonLine(pLeftFld, iOp, pValueFld, iCount == 0, szLeft);
        ++iCount;
    }
    if (iCount == 0) {
        // A test that holds keeps the statement's IF group whole.
        ReportWarning(kMsgCppUndefinedState);
        GenCalcText(RyResText(kTxtRpgON), kTxtRpgOpIFEQ, RyResText(kTxtRpgON), nullptr);
        return 1;
    }
    // AD_IS is passed for IS NOT as well: the negation is already in the comparison lines, and the
    // kind only has to keep FinishCondition from adding an AND or OR line.
    return FinishCondition(AD_IS, pRight, pNode);
}

int JnRPGGeneratorBase::GenFieldValuesCondition(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight)
{
    JnADToken* pToken = Tok(pLeft);
    RY_ASSERT(pToken && pOperator && pRight, return 10265);
    JnObj* pField = pToken->pobjGetObject();
    RY_ASSERT(pField, return 10265);
    const std::vector<JnADExprNode*> rightCh = Children(pRight);
    const int fNot = iKindOf(pOperator) == AD_ISNOT || (!rightCh.empty() && iKindOf(rightCh.front()) == AD_NOT);
    JnGenRPGFld* pLeftFld = pkGetExprGenFld(pLeft);
    RY_ASSERT(pLeftFld, return 10265);
    int iCount = 0;
    char szLeft[256] = "";
    // The values are read in the order of the field's triples. For 'A' and 'B' the plain test is
    // IFEQ 'A', OREQ 'B', and the negated one is IFNE 'A', ANDNE 'B', as a field is outside the
    // list only when it differs from each value.
    for (JnTriple* p = pField->pkGetTriples(); p; p = p->pkNext()) {
        // Triples with another verb or without a target are passed over and do not count towards
        // the first line.
        if (p->pkGetVerb() != pk_VERB_FldValueVal || !p->pobjGetTarget()) continue;
        JnGenRPGFld* pValueFld = pkGetGenFld(nullptr, p->pobjGetTarget(), nullptr);
        RY_ASSERT(pValueFld, return 10265);
        const int iOp = iCount == 0 ? (fNot ? kTxtRpgOpIFNE : kTxtRpgOpIFEQ) : (fNot ? kTxtRpgOpANDNE : kTxtRpgOpOREQ);
        GenComparisonLine(pLeftFld, iOp, pValueFld, iCount == 0, szLeft);
        ++iCount;
    }
    return 1;
}

int JnRPGGeneratorBase::GenArrayIndexNode(JnADExprNode* pArray, JnADExprNode* pOperator, JnADExprNode* pIndex,
                                          JnADExprNode* pNode)
{
    // GenExpression has already walked the index's sub-tree, so a computed index such as I + 1
    // stands in its work field by now.
    RY_ASSERT(pArray && pOperator && pIndex && pNode, return 10265);
    JnGenRPGFld* pArrayFld = Tok(pArray) && !Tok(pArray)->fIsContext() ? pkGetExprGenFld(pArray) : nullptr;
    JnRPGFldImpl* pImpl = pArrayFld ? pArrayFld->pkGetImpl() : nullptr;
    // A context or a field without an implementation has no element to load, which is not an
    // error.
    if (!pImpl) return 1;
    // The place tells the implementation whether the element is read as the left or right operand
    // or is the target of an assignment; CompleteAssignment later finishes the last case.
    pImpl->GenOperandAccess(iGetOperandPlace(pNode), 0, pkGetExprGenFld(pIndex));
    return 1;
}

void JnRPGGeneratorBase::DumpExpressionTree(JnADExprNode* pNode)
{
    // Writes comment lines only. A node is printed before its sub-trees, the reverse of the order
    // in which GenExpression writes code: for A = B + C the assignment comes first and the sum
    // follows under the right tree's heading.
    RY_ASSERT(pNode, return);
    const std::vector<JnADExprNode*> ch = Children(pNode);
    if (ch.empty()) return;
    JnADExprNode* pLeft = ch.size() > 2 ? ch[0] : nullptr;
    JnADExprNode* pOperator = ch.size() > 2 ? ch[1] : ch[0];
    JnADExprNode* pRight = ch.back();
    DumpExpressionNode(pLeft, pOperator, pRight);
    if (pLeft && pLeft->rkGetChildren().iGetLength() > 0) {
        PrintfComment("%s", "Left Tree  :");
        DumpExpressionTree(pLeft);
    }
    if (pRight != pOperator && pRight->rkGetChildren().iGetLength() > 0) {
        PrintfComment("%s", "Right Tree :");
        DumpExpressionTree(pRight);
    }
}

void JnRPGGeneratorBase::DumpExpressionNode(JnADExprNode* pLeft, JnADExprNode* pOperator, JnADExprNode* pRight)
{
    // A missing token or name becomes an empty text, since a null pointer must not reach the %s
    // format.
    auto name = [](JnADExprNode* p) -> const char* {
        JnADToken* pToken = Tok(p);
        const char* psz = pToken ? pToken->pszGetName(0) : nullptr;
        return psz ? psz : "";
    };
    // When the operator is the only child it is also the right side, and the test keeps it from
    // being printed twice.
    PrintfComment("%s %s %s", name(pLeft), name(pOperator), pRight != pOperator ? name(pRight) : "");
}
