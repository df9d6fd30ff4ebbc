// Expression analysis by operator precedence over three bounded stacks.
#include "actiondiagram/assign/jnadlex.h"

#include "actiondiagram/parse/adgenfield.h"
#include "actiondiagram/parse/jnadtoken.h"
#include "actiondiagram/project/adreport.h"
#include "actiondiagram/table/jnadtable.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnadqryhier.h"
#include "repository/query/ryquerystoremgr.h"
#include "resources/ids/adcheck.h"
#include "resources/ids/adparse.h"
#include "resources/ids/genobj.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rystring.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "Src\\Assign\\Adlex";

enum : int {
    kOr = 211,
    kAnd = 210,
    kDecompose = 221,
    kSubscript = 222,
    kRoundAssign = 228,
    kSymbolicName = 229,
    kExternalName = 230,
    kEqual = 215,
    kNotEqual = 216,
};

int fIsOperand(int iKind) { return iKind == AD_OPERAND || iKind == AD_QUALIFIED || iKind == AD_CALL; }
int fIsAssignment(int iKind) { return iKind == AD_ASSIGN || iKind == kRoundAssign; }
// The comparisons, IS and IS NOT.
int fIsComparison(int iKind)
{
    // These same kinds hold precedence 3 in iGetKindPrecedence, so a comparison added here needs
    // its place there too.
    return (iKind >= 213 && iKind <= 217) || iKind == 219 || iKind == AD_IS || iKind == AD_ISNOT;
}
int fIsUnary(int iKind) { return iKind == AD_NOT || iKind == kSymbolicName || iKind == kExternalName; }

// A field through a variable, or a field token whose reference is complete.
int fIsFieldOccurrence(JnADToken* p) { return p->fIsVariable() || (p->fIsField() && p->rfCompleteRef()); }

const char* pszName(JnADToken* p) { return p ? p->pszGetName(1) : ""; }

// The type's name without scope, or "Undefined".
RyString TypeName(JnObj* pType)
{
    const char* psz = pType ? pType->pszGetName() : nullptr;
    return RyString(psz ? psz : RyResText(kTxtUndefinedType));
}

int fIsTypeNamed(JnADToken* p, int iTypeName)
{
    // Only a type token can match. A field that happens to have the named type does not, which is
    // why NOT in fReduce accepts the result of a comparison but not a plain field.
    if (p->iGetKind() != AD_TYPE) return 0;
    JnObj* pType = p->pobjGetFieldType();
    return pType && RyString(pType->pszGetName()).CompareNoCase(RyResText(iTypeName)) == 0;
}

// The query hierarchy of the two objects, with the operands' subscript flags, allows a match
// (fShape: a shape match).
int fHierarchyTest(JnObj* pOne, JnObj* pTwo, int fOne, int fTwo, int fShape)
{
    // The client is declared before the hierarchy so that the store it holds outlives the
    // hierarchy built on it. Without a store, or with a null object, the answer is 0, which
    // callers report just like a mismatch.
    RyQueryStoreClient client(0);
    if (!client.GetQueryStore() || !pOne || !pTwo) return 0;
    JnADQueryHierarchy hierarchy(InhLimit_Assignments, client.GetQueryStore(), pOne, pTwo, fOne, fTwo);
    return fShape ? hierarchy.fShapeMatch() : hierarchy.fCanMatch();
}
} // namespace

// A higher number binds tighter, and -1 means the kind is no operator here. AD_LPAREN is highest
// so that an incoming one never reduces what stands before it. The number of AD_RPAREN only has to
// be non-negative: fReduce handles that token apart and never compares its precedence.
int iGetKindPrecedence(int iKind)
{
    switch (iKind) {
    case AD_ASSIGN:
    case kRoundAssign: return 0;
    case kOr: return 1;
    case kAnd:
    case AD_NOT: return 2;
    case 213:
    case 214:
    case kEqual:
    case kNotEqual:
    case 217:
    case 219:
    case AD_IS:
    case AD_ISNOT: return 3;
    case 203:
    case 204:
    case 225: return 5;
    case 205:
    case AD_RPAREN:
    case 208:
    case 224: return 6;
    case 209:
    case kSymbolicName:
    case kExternalName: return 7;
    case kDecompose:
    case kSubscript: return 8;
    case AD_LPAREN: return 9;
    default: return -1;
    }
}

int iGetPrecedence(JnADToken* pToken)
{
    if (!pToken) return -1;
    const int iPrecedence = iGetKindPrecedence(pToken->iGetKind());
    // A type token is no operator either, but it yields -1 without a message.
    if (iPrecedence < 0 && pToken->iGetKind() != AD_TYPE)
        fADErrorLog(pToken->pobjGetFunction(), nullptr, kMsgPrecedenceError, pToken->pszGetName(1));
    return iPrecedence;
}

// The whole analysis runs in the constructor and leaves its outcome in m_fOk and m_pRoot. The
// block kind decides which operators are allowed and which one is required. The tokens must
// outlive this object, as the tree's nodes point to them and clear their links on destruction.
JnADLex::JnADLex(JnADBlock* pBlock, JnObj* pFunction, JnContainer<JnADToken>* pTokens, BlockType eKind)
    : m_pBlock(pBlock), m_pFunction(pFunction), m_eKind(eKind), m_pTokens(pTokens)
{
    m_operators.reserve(kStackSize);
    m_operands.reserve(kStackSize);
    RY_ASSERT_AT(pTokens, 34, return);
    RY_ASSERT_AT(pFunction && pBlock, 35, return);
    Analyse();
}

JnADLex::~JnADLex()
{
    // The tops are collected before any is deleted: deleting a top takes its children with it, and
    // some of those are in m_made as well, so testing and deleting in one loop would read freed
    // nodes. The temporaries go last because a node's destructor still touches its token.
    std::vector<JnADExprNode*> tops;
    for (JnADExprNode* p : m_made)
        if (!p->pkGetParent()) tops.push_back(p);
    for (JnADExprNode* p : tops) delete p;
    m_temporaries.FlushData();
}

template <class... Args> int JnADLex::fReport(int iMsgId, Args... args)
{
    // The answer of fADErrorLog is passed on, and Analyse stores it in m_fOk for several messages.
    // It therefore decides there whether the analysis goes on; where the analysis must stop in any
    // case, m_fOk is set to 0 explicitly.
    return fADErrorLog(m_pFunction, m_pBlock, iMsgId, args...);
}

// Makes a token that stands for a computed result of the given type. m_temporaries owns it, so it
// lives as long as this object and can be a node's token.
JnADToken* JnADLex::pkTypeToken(JnObj* pType)
{
    RY_ASSERT_AT(pType, 870, return nullptr);
    auto* p = new JnADToken;
    p->SetTo(AD_TYPE, nullptr, pType);
    p->SetOwner(m_pFunction, m_pBlock, nullptr);
    m_temporaries.AddToTail(p);
    return p;
}

JnADToken* JnADLex::pkTypeToken(int iTypeName)
{
    return pkTypeToken(JnADTable::pkFindTableSystem(RyResText(iTypeName)));
}

// Operands go on one stack and operators on the other. Before an operator is pushed, fReduce
// applies the waiting operators that bind at least as tightly, and at the end it applies the rest.
// Success leaves exactly one operand and no operator, and the node of that operand is the root.
void JnADLex::Analyse()
{
    m_fOk = 1;
    const int fSet = m_eKind == BLK_ASSIGNMENT;
    const int fCondition = m_eKind == BLK_CONDITION || m_eKind == BLK_WHILE;
    int fAssigned = 0, fCompared = 0, fPreviousOperand = 0, iBalance = 0;
    for (auto it = m_pTokens->begin(); it != m_pTokens->end() && m_fOk; ++it) {
        JnADToken* pToken = *it;
        const int iKind = pToken->iGetKind();
        if (fIsOperand(iKind)) {
            if (fPreviousOperand) {
                m_fOk = fReport(kMsgDoubleOperand, pszName(pToken));
                continue;
            }
            fPreviousOperand = 1;
            if (static_cast<int>(m_operands.size()) >= kStackSize) {
                fReport(kMsgStackOverflow, pszName(pToken));
                m_fOk = 0;
                continue;
            }
            auto next = it;
            ++next;
            const int fSubscripted = next != m_pTokens->end() && (*next)->iGetKind() == kSubscript;
            m_operands.push_back({pToken, fSubscripted ? pToken : nullptr});
            continue;
        }
        fPreviousOperand = 0;
        // A Set refuses comparisons and logical operators; the other block kinds refuse
        // assignments.
        const int fRefused =
            fSet ? fIsComparison(iKind) || iKind == kAnd || iKind == kOr || iKind == AD_NOT : fIsAssignment(iKind);
        if (fRefused) m_fOk = fReport(kMsgOperatorNotAllowed, pszName(pToken));
        if (fSet && fIsAssignment(iKind)) fAssigned = 1;
        if (fCondition && fIsComparison(iKind)) fCompared = 1;
        if (iKind == AD_LPAREN) ++iBalance;
        if (iKind == AD_RPAREN) --iBalance;
        // An operator the language does not know ends the analysis at once.
        if (iGetPrecedence(pToken) < 0) {
            m_fOk = 0;
            continue;
        }
        if (!fReduce(pToken)) m_fOk = 0;
        // A right parenthesis is never pushed, since fReduce has already used it to take off its
        // opening partner.
        if (iKind == AD_RPAREN) continue;
        if (!PushOperator(m_operators, pToken)) {
            fReport(kMsgStackOverflow, pszName(pToken));
            m_fOk = 0;
        }
    }
    // Each of these checks runs only while m_fOk holds, so a failed analysis does not add
    // follow-on messages. They come before the final reduction, which could otherwise fail first
    // with a less specific message.
    if (m_fOk && fSet && !fAssigned) m_fOk = fReport(kMsgNoAssignment);
    if (m_fOk && fCondition && !fCompared) m_fOk = fReport(kMsgNoComparison);
    if (m_fOk && iBalance != 0) m_fOk = fReport(kMsgUnbalancedParentheses);
    if (m_fOk && !fReduce(nullptr)) m_fOk = 0;
    if (m_fOk && (m_operands.size() != 1 || !m_operators.empty())) {
        // One leftover token is named in the message, an operand by preference. It is taken off
        // its stack, so the stack may be empty afterwards and the root then stays unset.
        JnADToken* pLeft = nullptr;
        if (!m_operands.empty()) {
            pLeft = m_operands.back().pToken;
            m_operands.pop_back();
        } else if (!m_operators.empty()) {
            pLeft = m_operators.back();
            m_operators.pop_back();
        }
        m_fOk = 0;
        if (pLeft && *pLeft->pszGetName(1)) fReport(kMsgUnbalancedExpression, pLeft->pszGetName(1));
    }
    // This part runs after a failure too, so m_pRoot can be set while m_fOk is 0; callers have to
    // look at m_fOk.
    if (m_operands.empty()) {
        m_fOk = 0;
        return;
    }
    JnADToken* pTop = m_operands.back().pToken;
    m_operands.pop_back();
    m_pRoot = JnADExprNode::pkOf(pTop);
    // A lone token went through no reduction and has no node yet, so it gets one here. With
    // several tokens a missing node means that no operation was built, and the analysis fails.
    if (!m_pRoot && m_pTokens->iGetLength() == 1) {
        m_pRoot = new JnADExprNode(pTop);
        m_made.push_back(m_pRoot);
    } else if (!m_pRoot) {
        m_fOk = 0;
    }
}

// Applies waiting operators until the incoming one may be pushed; null stands for the end of the
// expression. In "A = B AND C = D", AND (2) meets "=" (3) and reduces A = B to a Boolean token.
// The second "=" (3) finds AND (2) on top and waits. At the end C = D is reduced first, then AND.
// Answers 0 on failure.
int JnADLex::fReduce(JnADToken* pIncoming)
{
    const int fRightParen = pIncoming && pIncoming->iGetKind() == AD_RPAREN;
    const int iIncoming = pIncoming ? iGetPrecedence(pIncoming) : -1;
    for (;;) {
        JnADToken* pTop = m_operators.empty() ? nullptr : m_operators.back();
        const size_t n = m_operands.size();
        // Equal precedence does not stop the loop, so operators of one level group from the left.
        // A single operand normally ends it, except under NOT, which needs just one. In "NOT A =
        // B" the incoming "=" (3) binds tighter than NOT (2), so the comparison is built before
        // NOT is applied.
        if (!fRightParen &&
            (n == 0 || (n == 1 && !(pTop && pTop->iGetKind() == AD_NOT)) || iGetPrecedence(pTop) < iIncoming))
            return 1;
        if (!pTop || n == 0) return fReport(kMsgDoubleOperator), 0;
        const Operand right = m_operands.back();
        m_operands.pop_back();
        m_operators.pop_back();
        const int iTop = pTop->iGetKind();
        // An opening parenthesis is a barrier: it goes back on the stack unless its closing
        // partner has come, and the operand inside is kept either way.
        if (iTop == AD_LPAREN) {
            if (!fRightParen) m_operators.push_back(pTop);
            m_operands.push_back(right);
            return 1;
        }
        Operand left{nullptr, nullptr};
        if (!fIsUnary(iTop)) {
            if (m_operands.empty()) return fReport(kMsgDoubleOperator), 0;
            left = m_operands.back();
            m_operands.pop_back();
        }
        JnADToken* pResult = nullptr;
        int fLeftSubscripted = left.pSubscript != nullptr;
        // NOT hands back its operand's own token as the result, and MakeNode copes with a token
        // that is both result and child.
        if (iTop == AD_NOT) {
            if (fIsTypeNamed(right.pToken, kTxtFldBoolean)) pResult = right.pToken;
        } else if (iTop == kSymbolicName || iTop == kExternalName) {
            JnADToken* p = right.pToken;
            if (p->fIsVariable() || p->fIsContext() || (p->fIsField() && p->rfCompleteRef()))
                pResult = pkTypeToken(kTxtTypeCharacter);
        } else {
            pResult = pkOperate(left.pToken, pTop, right.pToken, fLeftSubscripted, right.pSubscript != nullptr);
            // pkOperate has reported what it had to say, so the general message below is left to
            // the unary operators.
            if (!pResult) return 0;
        }
        if (!pResult) {
            RyString strText = RyString(pszName(pTop)) + pszName(right.pToken);
            fReport(kMsgUnbalancedExpression, static_cast<const char*>(strText));
            return 0;
        }
        MakeNode(pResult, left.pToken, pTop, right.pToken);
        JnADToken* pEntry = nullptr;
        // The subscript mark follows the token that becomes the result. In A.B[I] the
        // decomposition yields B with B's own mark, so the subscript that follows sees a
        // subscripted left operand and keeps the mark. A new type token matches neither side and
        // gets none.
        if (pResult == left.pToken)
            pEntry = iTop == kSubscript && fLeftSubscripted ? left.pToken : left.pSubscript;
        else if (pResult == right.pToken)
            pEntry = right.pSubscript;
        m_operands.push_back({pResult, pEntry});
        // Once a single operand is left, the opening parenthesis is removed here if it is on top.
        // With more operands the loop goes on to the branch for AD_LPAREN: in X = (A = B) two
        // operands remain after the inner reduction.
        if (fRightParen && m_operands.size() == 1) {
            if (!m_operators.empty() && m_operators.back()->iGetKind() == AD_LPAREN) m_operators.pop_back();
            return 1;
        }
    }
}

// Builds the node of one reduction, with the left operand (absent for a unary operator), the
// operator and the right operand as children in that order.
void JnADLex::MakeNode(JnADToken* pResult, JnADToken* pLeft, JnADToken* pOperator, JnADToken* pRight)
{
    // The result's own node, if any, becomes a child under its new node.
    void* pOld = pResult->rpExprNode();
    // The link is emptied for the constructor, which expects a token without a node, and then put
    // back so that AddChild finds the old subtree. For X = Y with X as result, the new node of X
    // gets the children X, = and Y, and X finally points to the new node. Pointing it there
    // earlier would make AddChild meet the new node itself and drop the operand.
    pResult->rpExprNode() = nullptr;
    auto* pNode = new JnADExprNode(pResult);
    m_made.push_back(pNode);
    pResult->rpExprNode() = pOld;
    if (pLeft) pNode->AddChild(pLeft);
    pNode->AddChild(pOperator);
    pNode->AddChild(pRight);
    pResult->rpExprNode() = pNode;
}

// Checks one binary operation and answers the token that stands for its result: an operand, or a
// new type token. Null means the operation is refused.
JnADToken* JnADLex::pkOperate(JnADToken* pLeft, JnADToken* pOperator, JnADToken* pRight, int fLeftSubscripted,
                              int fRightSubscripted)
{
    RY_ASSERT_AT(pLeft, 456, return nullptr);
    RY_ASSERT_AT(pRight, 457, return nullptr);
    RY_ASSERT_AT(pOperator, 458, return nullptr);
    // Working on a copy lets a call be replaced by an object type while pLeft still names the
    // given token, which is the answer for a call further down.
    Operation op{pLeft, pOperator, pRight, fLeftSubscripted, fRightSubscripted};
    op.iOp = pOperator->iGetKind();
    op.fAssign = fIsAssignment(op.iOp);
    op.fEquality = op.iOp == kEqual || op.iOp == kNotEqual;
    // A type token on the left is a computed result, which has no place to assign to.
    if (op.fAssign && pLeft->iGetKind() == AD_TYPE) {
        fReport(kMsgValueRequiredLeft, pszName(pLeft), pszName(pOperator), pszName(pRight));
        return nullptr;
    }
    // A call stands for an object; the result of an operation on a call is the given left.
    const int fCall = pLeft->iGetKind() == AD_CALL || pRight->iGetKind() == AD_CALL;
    if (pLeft->iGetKind() == AD_CALL) op.pLeft = pkTypeToken(kTxtTypeObject);
    if (pRight->iGetKind() == AD_CALL) op.pRight = pkTypeToken(kTxtTypeObject);
    if (!op.pLeft || !op.pRight) return nullptr;
    op.pLeftType = op.pLeft->pobjGetFieldType();
    op.pRightType = op.pRight->pobjGetFieldType();
    // As soon as one side has a type, the operator table must know the combination. With no type
    // on either side, as can happen with whole variables, the special cases below get their chance
    // first.
    if ((op.pLeftType || op.pRightType) && !pobjResultType(op)) return pkBasicInvalid(op);
    op.fLeftOccurrence = fIsFieldOccurrence(op.pLeft);
    op.fRightOccurrence = fIsFieldOccurrence(op.pRight);
    // An incomplete field is accepted only to the right of a decomposition, because
    // fOperateDecompose is the step that completes it.
    if ((op.pLeft->fIsField() && !op.pLeft->rfCompleteRef()) ||
        (op.iOp != kDecompose && op.pRight->fIsField() && !op.pRight->rfCompleteRef()))
        return pkDecompositionInvalid(op);

    JnADToken* pResult = nullptr;
    // Each step answers 1 when the operation was its own, and a null pResult then means refused,
    // so the chain stops in both cases. The order matters: fOperateStates refuses an assignment to
    // a value and a state on the left, and fOperateFieldValue comes after it and relies on that.
    if (fOperateSubscript(op, pResult) || fOperateDecompose(op, pResult) || fOperateOccurrences(op, pResult) ||
        fOperateWholeVariables(op, pResult) || fOperateStates(op, pResult) || fOperateFieldValue(op, pResult))
        return pResult;
    JnObj* pResultType = pobjResultType(op);
    if (!pResultType) return pkBasicInvalid(op);
    if (fCall) return pLeft;
    pResult = pkTypeToken(pResultType);
    if (pResult) pResult->fCheck(m_pFunction, m_pBlock);
    return pResult;
}

JnObj* JnADLex::pobjResultType(const Operation& op)
{
    // Without a table there is no result type, so a typed operation is refused as invalid.
    return myTABLE ? myTABLE->pobjGetOperatorResultType(op.pLeftType, op.pRightType, op.iOp) : nullptr;
}

JnADToken* JnADLex::pkBasicInvalid(const Operation& op)
{
    // The strings from TypeName are temporaries that last until the call is over, long enough for
    // the message.
    fReport(kMsgBasicOperationInvalid, pszName(op.pLeft), static_cast<const char*>(TypeName(op.pLeftType)),
            pszName(op.pOperator), pszName(op.pRight), static_cast<const char*>(TypeName(op.pRightType)));
    return nullptr;
}

JnADToken* JnADLex::pkDecompositionInvalid(const Operation& op)
{
    fReport(kMsgDecompositionInvalid, pszName(op.pLeft), pszName(op.pOperator), pszName(op.pRight));
    return nullptr;
}

// A subscript of a field or an occurrence: an occurrence, a value or a type into an array.
int JnADLex::fOperateSubscript(const Operation& op, JnADToken*& pResult)
{
    if (op.iOp != kSubscript || !(op.pLeft->fIsField() || op.fLeftOccurrence)) return 0;
    pResult = nullptr;
    if (!op.fRightOccurrence && !op.pRight->fIsValue() && op.pRight->iGetKind() != AD_TYPE) {
        fReport(kMsgSubscriptKind, pszName(op.pLeft), pszName(op.pOperator), pszName(op.pRight));
        return 1;
    }
    JnObj* pField = op.pLeft->pobjGetField(0);
    // Without a stored field the array test cannot be made; the operation is refused without a
    // message here.
    if (!pField || !pField->fIsStored()) return 1;
    JnGenFld field(pField, nullptr, 1, 0);
    if (!field.fIsArray()) {
        fReport(kMsgSubscriptNotArray, pszName(op.pRight), pszName(op.pLeft));
        return 1;
    }
    // The occurrence itself is the result, and fReduce keeps its subscript mark, so a later
    // decomposition treats it as one element.
    pResult = op.pLeft;
    return 1;
}

// A decomposition of an occurrence into a field or variable it includes; the right operand
// takes the included field among its alternatives.
int JnADLex::fOperateDecompose(const Operation& op, JnADToken*& pResult)
{
    if (op.iOp != kDecompose || !(op.pRight->fIsField() || op.pRight->fIsVariable())) return 0;
    pResult = nullptr;
    if (!op.fLeftOccurrence) {
        pkDecompositionInvalid(op);
        return 1;
    }
    JnObj* pField = op.pLeft->pobjGetField(0);
    if (!pField || !pField->fIsStored()) return 1;
    JnGenFld field(pField, nullptr, 1, 0);
    // An array has to be subscripted before a part of it can be named; any other field counts as
    // whole already.
    const int fWhole = !field.fIsArray() || op.fLeftSubscripted;
    // A reference that is already complete is taken as it stands, without looking into the
    // included fields.
    if (op.pRight->rfCompleteRef() && fWhole) {
        pResult = op.pRight;
        return 1;
    }
    if (!fWhole) {
        pkDecompositionInvalid(op);
        return 1;
    }
    JnContainer<JnObj> included;
    ADIncludedFields(pField, included);
    // The first included field that agrees with an alternative wins, so the order of the included
    // fields decides between several matches.
    for (JnObj* pPart : included) {
        for (JnObj* pAlternative : op.pRight->rkGetAlternatives()) {
            // An included attribute agrees with its scope too.
            if (pAlternative != pPart &&
                !(pPart->pkGetObjType() == pk_TYPE_Attribute && pAlternative == pPart->pobjGetScope()))
                continue;
            // The choice is written into the operand's token and outlasts this analysis; a later
            // analysis finds the reference complete and does not search again.
            op.pRight->SetObject(pAlternative);
            op.pRight->rfCompleteRef() = 1;
            pResult = op.pRight;
            return 1;
        }
    }
    // When no alternative fits, the token's present object is accepted if it is itself among the
    // included fields.
    if (included.Has(op.pRight->pobjGetObject())) {
        op.pRight->rfCompleteRef() = 1;
        pResult = op.pRight;
        return 1;
    }
    pkDecompositionInvalid(op);
    return 1;
}

// Two occurrences assigned or compared: of one domain.
int JnADLex::fOperateOccurrences(const Operation& op, JnADToken*& pResult)
{
    if (!(op.fLeftOccurrence && op.fRightOccurrence && (op.fAssign || op.fEquality))) return 0;
    pResult = nullptr;
    if (!fHierarchyTest(op.pLeft->pobjGetObject(), op.pRight->pobjGetObject(), op.fLeftSubscripted,
                        op.fRightSubscripted, 0)) {
        fReport(kMsgNotSameDomain, pszName(op.pLeft), pszName(op.pRight));
        return 1;
    }
    // An assignment yields its left operand, a comparison a Boolean type token that AND, OR and
    // NOT can work on.
    pResult = op.fAssign ? op.pLeft : pkTypeToken(kTxtFldBoolean);
    return 1;
}

// Whole variables: both or neither operand, assigned or compared, valid when both have fields.
int JnADLex::fOperateWholeVariables(const Operation& op, JnADToken*& pResult)
{
    const int fLeftWhole = op.pLeft->fIsContext(), fRightWhole = op.pRight->fIsContext();
    if (!fLeftWhole && !fRightWhole) return 0;
    pResult = nullptr;
    if (fLeftWhole != fRightWhole) {
        fReport(kMsgWholeVariableAssignment, pszName(op.pLeft), pszName(op.pRight));
        return 1;
    }
    RyVariable* pLeftVar = op.pLeft->pkGetVar();
    RyVariable* pRightVar = op.pRight->pkGetVar();
    if (!pLeftVar || !pRightVar) return 1;
    // The operator and the validity of the variables are tested only when both have fields; if
    // either has none, the pair is accepted.
    if (pLeftVar->rFields().iGetLength() && pRightVar->rFields().iGetLength() &&
        (!(op.fAssign || op.fEquality) || !pLeftVar->fIsValid() || !pRightVar->fIsValid())) {
        fReport(kMsgWholeVariableAssignment, pszName(op.pLeft), pszName(op.pRight));
        return 1;
    }
    pResult = op.fAssign ? op.pLeft : pkTypeToken(kTxtFldBoolean);
    return 1;
}

// Values and states: no value assigned to, no state on the left; a state on the right is
// tested with IS or IS NOT (an equality becomes one, but in a Set) and is of the field's scope.
int JnADLex::fOperateStates(const Operation& op, JnADToken*& pResult)
{
    pResult = nullptr;
    if (op.fAssign && op.pLeft->fIsValue()) {
        fReport(kMsgValueAssigned, pszName(op.pLeft), pszName(op.pRight));
        return 1;
    }
    if (op.pLeft->fIsState()) {
        fReport(kMsgExpectingField, pszName(op.pLeft));
        return 1;
    }
    const int fIs = op.iOp == AD_IS || op.iOp == AD_ISNOT;
    if (op.pRight->fIsState()) {
        if (!op.fLeftOccurrence) {
            fReport(kMsgFieldIsStateError, pszName(op.pLeft), pszName(op.pRight));
            return 1;
        }
        // In a condition, F = S with a state S is rewritten to F IS S, and "not equal" to IS NOT.
        // The change is made in the caller's token, so it stays in the token list after the
        // analysis.
        if (!fIs) {
            if (m_eKind == BLK_ASSIGNMENT || !op.fEquality) {
                fReport(kMsgParseIsForState, pszName(op.pLeft), pszName(op.pRight));
                return 1;
            }
            op.pOperator->SetKind(op.iOp == kEqual ? AD_IS : AD_ISNOT);
            op.pOperator->pszGetName(1);
        }
        // The state is compared through its owner scope. The left operand's subscript flag serves
        // for both sides, and a shape match is asked for.
        if (!fHierarchyTest(op.pLeft->pobjGetObject(), op.pRight->pobjGetOwnerScope(0), op.fLeftSubscripted,
                            op.fLeftSubscripted, 1)) {
            fReport(kMsgStateNotScoped, pszName(op.pRight), pszName(op.pLeft));
            return 1;
        }
        pResult = pkTypeToken(kTxtFldBoolean);
        return 1;
    }
    if (op.fLeftOccurrence && fIs) {
        fReport(kMsgParseIsForState, pszName(op.pLeft), pszName(op.pRight));
        return 1;
    }
    // Nothing here applied, so the null pResult is no refusal and the next step goes on.
    return 0;
}

// An occurrence assigned or compared with a value: a value of the field.
int JnADLex::fOperateFieldValue(const Operation& op, JnADToken*& pResult)
{
    if (!(op.fLeftOccurrence && op.pRight->fIsValue() && (op.fAssign || op.fEquality))) return 0;
    pResult = nullptr;
    // A comparison asks for a shape match, an assignment for the ordinary match. As with states,
    // the left operand's subscript flag stands for both sides.
    if (!fHierarchyTest(op.pLeft->pobjGetObject(), op.pRight->pobjGetField(0), op.fLeftSubscripted, op.fLeftSubscripted,
                        !op.fAssign)) {
        fReport(kMsgFieldHasNoValue, pszName(op.pLeft), pszName(op.pRight));
        return 1;
    }
    pResult = op.fAssign ? op.pLeft : pkTypeToken(kTxtFldBoolean);
    return 1;
}
