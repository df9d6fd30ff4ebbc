// Expression analysis: the token list of one statement is parsed by operator precedence
// into a result tree of operands and operators, with the operators the statement kind
// allows and the operand types the operator table and the model's field hierarchy accept.
// The statement check takes the analyser's ok flag as the statement's valid flag; the
// generators walk its tree.
#pragma once

#include "actiondiagram/block/jnadblock.h"
#include "actiondiagram/parse/ryadstack.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rypool.h"

#include <vector>

class JnADToken;
class JnObj;

// A node of the result tree: the token it stands for (borrowed; the token's expression-node
// link points back here while the node lives) and its children, owned.
class JnADExprNode {
public:
    explicit JnADExprNode(JnADToken* pToken, JnADExprNode* pParent = nullptr);
    JnADExprNode(const JnADExprNode&) = delete;
    JnADExprNode& operator=(const JnADExprNode&) = delete;
    ~JnADExprNode();

    // The token's node, moved here when it has one, else a new node, appended.
    void AddChild(JnADToken* pToken);
    // Appended; taken out of the children of its former parent first.
    void AddChildNode(JnADExprNode* pNode);

    JnADToken* pkGetToken() const { return m_pToken; }
    JnADExprNode* pkGetParent() const { return m_pParent; }
    const JnContainer<JnADExprNode>& rkGetChildren() const { return m_children; }
    // The node a token is linked to, or null.
    static JnADExprNode* pkOf(JnADToken* pToken);

private:
    JnADToken* m_pToken;
    JnADExprNode* m_pParent;
    JnContainer<JnADExprNode> m_children;
    JnClassCount m_classCount;
};

// How tightly an operator binds (higher tighter); -1 for none, reported for a token kind that
// is no operator of the language.
int iGetPrecedence(JnADToken* pToken);
// The same by token kind, quietly: -1 for a kind that is no operator.
int iGetKindPrecedence(int iKind);

class JnADLex {
public:
    static constexpr int kStackSize = kADOperatorStackSize;

    // Analyses the tokens at once; the ok flag and the tree are read afterwards.
    JnADLex(JnADBlock* pBlock, JnObj* pFunction, JnContainer<JnADToken>* pTokens, BlockType eKind);
    JnADLex(const JnADLex&) = delete;
    JnADLex& operator=(const JnADLex&) = delete;
    // Deletes the tree's nodes and the type tokens; the statement's tokens stay.
    ~JnADLex();

    int fIsOk() const { return m_fOk; }
    // The node of the operand left at the end; null when there is none.
    JnADExprNode* pkGetRoot() const { return m_pRoot; }

private:
    // One operand stack entry: the operand and, when it is followed by a subscript, itself.
    struct Operand {
        JnADToken* pToken;
        JnADToken* pSubscript;
    };

    void Analyse();
    // Reduces the stacks before the incoming operator (null: the end); 0 on a failure.
    int fReduce(JnADToken* pIncoming);
    // The operands of L O R and what the analysis knows of them (a call's operand stands as
    // an object).
    struct Operation {
        JnADToken* pLeft;
        JnADToken* pOperator;
        JnADToken* pRight;
        int fLeftSubscripted;
        int fRightSubscripted;
        int iOp = 0;
        int fAssign = 0;
        int fEquality = 0;
        int fLeftOccurrence = 0;
        int fRightOccurrence = 0;
        JnObj* pLeftType = nullptr;
        JnObj* pRightType = nullptr;
    };

    // The result of L O R (L null for a unary operator), or null after reporting: the checks
    // of the operands, then the steps below in order, then the type the operator table gives.
    JnADToken* pkOperate(JnADToken* pLeft, JnADToken* pOperator, JnADToken* pRight, int fLeftSubscripted,
                         int fRightSubscripted);
    // The steps: each answers 1 when it decides the result (null after a report), 0 when it
    // leaves it to the next.
    int fOperateSubscript(const Operation& op, JnADToken*& pResult);
    int fOperateDecompose(const Operation& op, JnADToken*& pResult);
    int fOperateOccurrences(const Operation& op, JnADToken*& pResult);
    int fOperateWholeVariables(const Operation& op, JnADToken*& pResult);
    int fOperateStates(const Operation& op, JnADToken*& pResult);
    int fOperateFieldValue(const Operation& op, JnADToken*& pResult);
    // The operator table's result type of the operands' types; null when it has none.
    JnObj* pobjResultType(const Operation& op);
    // Report the operation or the decomposition invalid; null.
    JnADToken* pkBasicInvalid(const Operation& op);
    JnADToken* pkDecompositionInvalid(const Operation& op);
    JnADToken* pkTypeToken(JnObj* pType);
    JnADToken* pkTypeToken(int iTypeName);
    // A node for the result with the operands and the operator as children.
    void MakeNode(JnADToken* pResult, JnADToken* pLeft, JnADToken* pOperator, JnADToken* pRight);
    template <class... Args> int fReport(int iMsgId, Args... args);

    JnADBlock* m_pBlock;
    JnADExprNode* m_pRoot = nullptr;
    int m_fOk = 0;
    JnObj* m_pFunction;
    BlockType m_eKind;
    JnContainer<JnADToken>* m_pTokens;
    JnContainer<JnADToken> m_temporaries;
    std::vector<JnADToken*> m_operators;
    std::vector<Operand> m_operands;
    // Every node the analysis made without a parent: the tree, and results left on the stack.
    std::vector<JnADExprNode*> m_made;
    JnClassCount m_classCount;
};
