// The nodes of an expression's result tree.
#include "actiondiagram/assign/jnadlex.h"

#include "actiondiagram/parse/jnadtoken.h"

#include "platform/ryutil/ryassert.h"

namespace {
constexpr const char* kSource = "Src\\Parse\\Adtoken";
}

JnADExprNode::JnADExprNode(JnADToken* pToken, JnADExprNode* pParent) : m_pToken(pToken), m_pParent(pParent)
{
    RY_ASSERT_AT(pToken, 40, return);
    // MakeNode empties this pointer first, since a token carries one node at a time.
    RY_ASSERT_AT(!pToken->rpExprNode(), 43);
    pToken->rpExprNode() = this;
}

JnADExprNode::~JnADExprNode()
{
    RY_ASSERT_AT(m_pToken, 56);
    // Two nodes can share a token, so the link is cleared only if it still names this one.
    if (m_pToken && m_pToken->rpExprNode() == this) m_pToken->rpExprNode() = nullptr;
    m_children.FlushData();
}

JnADExprNode* JnADExprNode::pkOf(JnADToken* pToken)
{
    return pToken ? static_cast<JnADExprNode*>(pToken->rpExprNode()) : nullptr;
}

void JnADExprNode::AddChild(JnADToken* pToken)
{
    RY_ASSERT_AT(pToken, 79, return);
    // A token already reduced brings its subtree along; a fresh one gets a leaf.
    if (JnADExprNode* pNode = pkOf(pToken)) {
        AddChildNode(pNode);
        return;
    }
    m_children.AddToTail(new JnADExprNode(pToken, this));
}

void JnADExprNode::AddChildNode(JnADExprNode* pNode)
{
    if (!pNode || pNode == this) return;
    // Leaving the old parent first keeps the node in one child list.
    if (pNode->m_pParent) pNode->m_pParent->m_children.Remove(pNode);
    pNode->m_pParent = this;
    m_children.AddToTail(pNode);
}
