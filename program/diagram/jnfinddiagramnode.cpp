// The "Find Node" dialog.
#include "program/diagram/jnfinddiagramnode.h"

#include "program/diagram/jndiagframe.h"
#include "program/diagram/jndiagramnode.h"

#include "platform/ryutil/ryassert.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "resources/ids/ui/diagramdlgs.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace {
// Lists the diagram's nodes under their texts and passes the object of the chosen one to the
// window for focus. The constructor filters, sorts and fills the list before it shows the dialog;
// after that the list events only raise the update flag, which OKed reads together with the
// current item. NodeText supplies both the sort key and the visible line, so the two agree.
constexpr const char* kSource = "Src\\Diagram\\Finddiag";

std::string Folded(const std::string& str)
{
    std::string strFolded = str;
    // The unsigned cast matters: tolower is undefined for negative values other than EOF.
    for (char& ch : strFolded) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return strFolded;
}

// The list line of a node; the box copies it before the next call.
const char* LineText(JnDiagramNode* pNode, int)
{
    static std::string strLine;
    strLine = pNode ? JnFindDiagramNode::NodeText(*pNode) : std::string();
    return strLine.c_str();
}

// Shown, not a comment, and with a stored object.
bool fListed(JnDiagramNode& node)
{
    if (!node.fIsVisible() || node.fIsComment() || !node.pkGetObject() || !node.pkGetObject()->fIsStored())
        return false;
    JnObjType* pType = node.pkGetObject()->pkGetObjType();
    // An object without a type is still listed; only a comment type excludes it here.
    return !(pType && pType->IsComment());
}
} // namespace

JnFindDiagramNode::JnFindDiagramNode(JnWinDiagram* pDiagram)
    : JnWinDialog(pDiagram, kDlgFindNode), m_pDiagram(pDiagram), m_list(this, kCtlFindNodeList),
      m_select(this, kCtlFindNodeSelect)
{
    RY_ASSERT(m_pDiagram, return);
    m_list.InitBox(LineText, 1, 0);
    // Each key is folded once here rather than in every comparison, and the stable sort leaves
    // nodes with equal texts in the window's order.
    std::vector<std::pair<std::string, JnDiagramNode*>> entries;
    for (JnDiagramNode* pNode : m_pDiagram->Nodes)
        if (fListed(*pNode)) entries.emplace_back(Folded(NodeText(*pNode)), pNode);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : entries) m_list.rkGetItems().AddToTail(entry.second);
    m_list.Refill();
    Show();
}

std::string JnFindDiagramNode::NodeText(const JnDiagramNode& node)
{
    // The element's type wins over the object's. Missing parts become empty strings, so an untyped
    // object named Order gives " - Order".
    JnObj* pObj = node.pkGetObject();
    JnObjType* pType = node.pkGetElem() ? node.pkGetElem()->pkGetType() : nullptr;
    if (!pType && pObj) pType = pObj->pkGetObjType();
    const char* pszType = pType ? pType->pszGetSimpleName() : "";
    const char* pszName = pObj ? pObj->pszGetName() : "";
    return std::string(pszType ? pszType : "") + " - " + (pszName ? pszName : "");
}

void JnFindDiagramNode::ListBoxSel(ControlEvt& evt)
{
    if (evt.GetControlID() == kCtlFindNodeList) SetNeedUpdate(1);
}

void JnFindDiagramNode::ListBoxClk(ControlEvt& evt)
{
    if (evt.GetControlID() != kCtlFindNodeList) return;
    SetNeedUpdate(1);
    OKed();
}

void JnFindDiagramNode::OKed()
{
    JnDiagramNode* pNode = m_list.GetCurrentItem();
    // Without a raised flag or a current item the dialog just closes and the diagram is not asked
    // to focus anything.
    if (NeedUpdate() && pNode) m_pDiagram->FocusObjectNode(pNode->pkGetObject(), m_select.isChecked());
    EndDlg(1);
}
