// The data diagram's node and link shapes against the model, and the comment dialog.
#include "program/diagram/datadiag/jndatanode.h"

#include "program/diagram/datadiag/jnwinrelqualdialog.h"
#include "program/diagram/jndiagframe.h"
#include "program/main/dialogs/jnwinnodenamedialog.h"

#include "panel/prop/jnpropset.h"
#include "panel/prop/jnsvalues.h"
#include "platform/ryutil/ryassert.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/lclmdl/jnmdltrans.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/object/jntrprmvbucket.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/diagramdlgs.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "winbase/error/errreport.h"

#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

namespace {
constexpr const char* kSource = "Src\\Diagram\\Datadiag\\Datanode";

// Property 5 of a set as text; empty when it has none.
std::string CommentText(JnPropSet& props)
{
    // The reported length leaves out the terminator, so the buffer gets one byte more; a length of
    // zero or less counts as no text.
    const int iLength = props.iGetPropertyTextLength(JnDiagramNode::kPropComment);
    if (iLength <= 0) return {};
    std::vector<char> buf(static_cast<size_t>(iLength) + 1, '\0');
    return props.fGetPropertyValue(JnDiagramNode::kPropComment, buf.data()) ? std::string(buf.data()) : std::string();
}

// Property 5 as the text, cut to the longest comment.
void SetCommentText(JnPropSet& props, const std::string& str)
{
    // The property has to exist before a value can be set, so a set without it gets an empty text
    // property first.
    if (!props.pkGetProperty(JnDiagramNode::kPropComment))
        fAddShapeProperty(props, JnDiagramNode::kPropComment, PVT_TEXT);
    props.fSetPropertyValue(JnDiagramNode::kPropComment, str.substr(0, JnDataNode::kMaxComment).c_str());
}

// The node's object type is the verb's source (target) type.
int fStartsAt(JnVerb* pVerb, JnDiagramNode* pNode)
{
    // A null verb, node or element gives 0, so callers can pass an element's verb unchecked.
    return pVerb && pNode && pNode->pkGetElem() && pVerb->pkGetSourceType() == pNode->pkGetElem()->pkGetType();
}
} // namespace

// ---- the node ----

JnDataNode::JnDataNode(JnDiagramElem* pElem, int x, int y, JnWinDiagram* pWindow, JnDiagramNode* pParent,
                       const JnDiagNodeRecord* pRecord, JnObj* pObj, int fCheckComponent)
    : JnDiagramNode(pElem, x, y, pWindow, pObj, pParent, pRecord)
{
    Build(pRecord, fCheckComponent, nullptr, 0);
}

JnDataNode::JnDataNode(JnWinDiagram* pWindow, JnDiagramElem* pElem, int x, int y, JnDiagramNode* pParent,
                       const JnDiagNodeRecord* pRecord, JnObj* pObj, int fCheckComponent, const char* pszComment)
    : JnDiagramNode(pElem, x, y, pWindow, pObj, pParent, pRecord)
{
    // The text matters only for a comment element without a record. With a null text or another
    // kind of element, Build goes the same way as for the first constructor.
    Build(pRecord, fCheckComponent, pszComment, 1);
}

// Shared body of both constructors. The checks run in order: parent type, object, duplicate under
// the parent, comment text. A check that fails returns before Show(0), so the constructor still
// yields a node, but one that was never shown here.
void JnDataNode::Build(const JnDiagNodeRecord* pRecord, int fCheckComponent, const char* pszComment, int fTwin)
{
    JnMDLTransaction trans;
    JnDiagramElem* pElem = pkGetElem();
    JnDiagramNode* pParent = pkGetParent();
    // A sub-node is accepted only where its element's verb starts at the type of the parent's
    // element. If the verb leads from type A to type B, a B node can go under an A node but not
    // under another B node.
    if (pParent) {
        JnVerb* pVerb = pElem ? pElem->GetVerb() : nullptr;
        if (!pVerb || !pParent->pkGetElem() || pVerb->pkGetSourceType() != pParent->pkGetElem()->pkGetType()) return;
    }
    // An object handed to the constructor is taken as it is. Otherwise a record names it by
    // surObj, and without a record the user is asked.
    if (!fIsComment() && !pkGetObject()) {
        if (pRecord) {
            JnObjType* pType = pElem ? pElem->pkGetType() : nullptr;
            SetObject(pType ? pType->FindStoredObject(pRecord->surObj) : nullptr);
        } else {
            SetObject(pobjAskObject());
        }
    }
    if (pParent && pkGetObject()) {
        // The parent may already show this object. That sub-node is then brought into view, and
        // this node gives up its object, which for a node that is no comment ends Build at the
        // object check below.
        for (JnDiagramNode* pSub : pParent->SubNodes.Snapshot()) {
            if (pSub == this || pSub->pkGetObject() != pkGetObject()) continue;
            if (JnWinDiagram* pWindow = pkGetWindow()) pWindow->ShowShape(pSub, 1);
            SetObject(nullptr);
            break;
        }
    }
    if (fTwin && fIsComment() && !pRecord) {
        if (pszComment) {
            SetCommentText(Props(), pszComment);
            Show(0);
            return;
        }
    }
    // A cancelled dialog, a record whose object was not found and a duplicate all arrive here with
    // a null object.
    if (!pkGetObject() && !fIsComment()) return;
    if (fCheckComponent && !fCheckComponentTriple()) return;
    // A new comment is kept only if its dialog ends with 1, the value OKed passes to EndDlg. A
    // comment read from a record opens no dialog.
    if (!pRecord && fIsComment() && iEditComment() != 1) return;
    Show(0);
    trans.SetOk();
}

// Null stands both for a missing window or element and for a dialog left without OK; Build treats
// them alike.
JnObj* JnDataNode::pobjAskObject()
{
    JnWinDiagram* pWindow = pkGetWindow();
    if (!pWindow || !pkGetElem()) return nullptr;
    JnWinNodeNameDialog dialog(this, pWindow);
    return dialog.Result() == IDOK ? dialog.pkGetResult() : nullptr;
}

// Ties the node to its parent by the triple parent object, verb, own object. A node without a
// parent or a verb needs no such triple and passes; a missing model or object at either end fails.
int JnDataNode::fCheckComponentTriple()
{
    JnDiagramNode* pParent = pkGetParent();
    JnVerb* pVerb = pkGetElem() ? pkGetElem()->GetVerb() : nullptr;
    if (!pParent || !pVerb) return 1;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pParentObj = pParent->pkGetObject();
    if (!pMdl || !pParentObj || !pkGetObject()) return 0;
    // Once the diagram is loaded, a missing triple may be created. While it is still being read,
    // only a triple the model already has will do, so reading adds none here.
    JnTriple* pTriple = JnWinDiagram::fDiagramLoaded() ? pMdl->HasOrCreateTriple(pParentObj, pVerb, pkGetObject())
                                                       : pMdl->fHasTriple(pParentObj, pVerb, pkGetObject());
    // Set even when null, so a failed check leaves no earlier triple behind.
    SetComponentTriple(pTriple);
    return pTriple != nullptr;
}

int JnDataNode::iEditComment()
{
    JnWinDiagram* pWindow = pkGetWindow();
    JnWinDlgEditComment dialog(this, pWindow);
    // OK without a change still returns 1 but reports no update, so the diagram is not marked as
    // changed for it.
    if (dialog.NeedUpdate()) {
        if (pWindow) pWindow->SetChanged();
        UpdateText();
    }
    return dialog.Result();
}

void JnDataNode::Edit()
{
    if (fIsComment()) {
        iEditComment();
        return;
    }
    JnDiagramNode::Edit();
}

void JnDataNode::UpdateText()
{
    JnObj* pObj = pkGetObject();
    // A node that has lost its object keeps the text it last had.
    if (!pObj && !fIsComment()) return;
    std::string strText;
    if (fIsComment()) {
        if (!Props().pkGetProperty(kPropComment)) fAddShapeProperty(Props(), kPropComment, PVT_TEXT);
        // A stored text longer than the dialog allows shows its first characters.
        strText = CommentText(Props()).substr(0, kMaxComment);
    } else {
        char szName[JnObj::kNameBufLen] = "";
        JnObj* pScope = pObj->pobjGetScope();
        // The object's scope is passed for the name only when the element does not ask for full
        // names and the object has a scope; otherwise the name is built with no scope.
        if (pkGetElem() && !pkGetElem()->fShowFullName() && pScope) {
            JnTripleScope scope;
            scope.SetScope(pScope);
            pObj->pszName(szName, 0, &scope, sizeof szName);
        } else {
            pObj->pszName(szName, 0, nullptr, sizeof szName);
        }
        strText = szName;
    }
    // Equal text ends here, so repeated refreshes cause no repaint.
    if (strText == rkGetText().str()) return;
    RePaint();
    SetText(strText.c_str());
}

// Tells whether the node still agrees with the model. Comments and nodes without an object have
// nothing to compare and count as valid; an object that is no longer stored makes its node
// invalid.
int JnDataNode::fIsValid()
{
    JnObj* pObj = pkGetObject();
    if (fIsComment() || !pObj) return 1;
    if (!pObj->fIsStored()) return 0;
    JnVerb* pVerb = pkGetElem() ? pkGetElem()->GetVerb() : nullptr;
    // A component node depends on its triple: it must be visible and still join the parent's
    // object to this one by the element's verb, and the parent must be shown.
    if (JnTriple* pTriple = pkGetComponentTriple()) {
        JnDiagramNode* pParent = pkGetParent();
        return pParent && pTriple->fIsVisible(0, nullptr) &&
               pTriple->fHasComponent(pParent->pkGetObject(), pVerb, pObj) && pParent->fIsShown();
    }
    if (!pVerb) return 1;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnWinDiagram* pWindow = pkGetWindow();
    if (!pMdl || !pWindow) return 1;
    // This node has a verb but no component triple, so it stands without its owner. It stays valid
    // until the source of the first triple found has a node of its own in the diagram.
    JnContainer<JnTriple> found;
    pMdl->QueryTriple(nullptr, pVerb, pObj, nullptr, &found);
    JnTriple* pFirst = nullptr;
    for (JnTriple* p : found) {
        pFirst = p;
        break;
    }
    // pFirst is still read after this, so the flush may only empty the container and must not
    // destroy the triples.
    found.FlushElems();
    return !(pFirst && pWindow->fHasNodeOfObject(pFirst->pobjGetSource()));
}

void JnDataNode::DeleteTriple(int fForce)
{
    JnWinDiagram* pWindow = pkGetWindow();
    // A sub-node that must stay keeps its triple too.
    if (pkGetParent() && !fForce && pWindow && pWindow->fAlwaysShowSubNodes) {
        RyGetModalService()->Beep();
        return;
    }
    // The result of the removal is kept because UnDeleteTriple needs it to bring the triple back.
    if (JnTriple* pTriple = pkGetComponentTriple()) m_pRemovedTriple = pTriple->pkRemoveTriple();
    // The node is kept for UnDeleteTriple: the caller holds it as its undo.
    const int fWasRemoved = pWindow && pWindow->RemovedNodes.Contains(this);
    // Membership in RemovedNodes is read before RemoveNode and put back to what it was: a node not
    // listed before is not listed afterwards, while an earlier entry stays.
    RemoveNode(0, 1, fForce);
    if (pWindow && !fWasRemoved) pWindow->RemovedNodes.Remove(this);
}

// Reverses DeleteTriple, model first. If the node has a verb and its triple cannot be brought
// back, the node stays removed and m_pRemovedTriple is left as it was. A node without a verb is
// restored directly.
void JnDataNode::UnDeleteTriple()
{
    JnVerb* pVerb = pkGetElem() ? pkGetElem()->GetVerb() : nullptr;
    if (pVerb && (!m_pRemovedTriple || !m_pRemovedTriple->fUnRemoveTriple())) return;
    // Cleared after use, so a second call on a node with a verb stops at the check above.
    m_pRemovedTriple = nullptr;
    Restore(0);
}

// Sets the flag that the model has more sub-objects for this node than it shows. The set counts a
// target once even when several verbs or triples lead to it.
void JnDataNode::CheckHiddenSubNodes()
{
    JnWinDiagram* pWindow = pkGetWindow();
    JnDiagramType* pType = pWindow ? pWindow->pkGetDiagramType() : nullptr;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pObj = pkGetObject();
    if (!pType || !pMdl || !pObj) return;
    std::unordered_set<JnObj*> targets;
    for (JnBasicObject* p : pType->Elems()) {
        auto* pElem = dynamic_cast<JnDiagramElem*>(p);
        if (!pElem || !pElem->IsNode() || !fStartsAt(pElem->GetVerb(), this)) continue;
        JnContainer<JnTriple> found;
        pMdl->QueryTriple(pObj, pElem->GetVerb(), nullptr, nullptr, &found);
        for (JnTriple* pTriple : found)
            if (pTriple->pobjGetTarget()) targets.insert(pTriple->pobjGetTarget());
        found.FlushElems();
    }
    // Sub-nodes that do not come from the object's own triples are taken off before comparing.
    // With 7 sub-nodes, of which 1 is inherited, 1 a resolved key and 1 scoped, iOwn is 4; 5
    // targets then set the flag, 4 do not.
    const int iOwn = iGetSubNodeCount() - iCountInheritedSubNodes() - iCountResolvedKeys() - iCountScoped() -
                     iCountVirtualAttributes();
    const int fHidden = static_cast<int>(targets.size()) > iOwn ? 1 : 0;
    if (fHidden == m_fHasHiddenSubNodes) return;
    m_fHasHiddenSubNodes = fHidden;
    RePaint();
}

void JnDataNode::Reload()
{
    // Paths are loaded for the links already there before AddModelLinks runs, so links added by
    // this call are not touched by the loop.
    for (JnDiagramLink* pLink : OutLinks) pLink->LoadPath();
    AddModelLinks();
    CheckHiddenSubNodes();
}

JnDataLink* JnDataNode::pFindLink(JnTriple* pTriple)
{
    // Links are matched by the identity of their triple, not by verb and ends, so two triples
    // between the same nodes count as two links.
    for (JnDiagramLink* pLink : OutLinks)
        if (pLink->pkGetTriple() == pTriple) return dynamic_cast<JnDataLink*>(pLink);
    return nullptr;
}

int JnDataNode::fHasInLink(JnTriple* pTriple)
{
    for (JnDiagramLink* pLink : InLinks)
        if (pLink->pkGetTriple() == pTriple) return 1;
    return 0;
}

int JnDataNode::fCanUnlinkSubNode()
{
    JnDiagramNode* pParent = pkGetParent();
    return pParent && pParent->pkGetObject() && pParent->pkGetObject()->fIsStored() && pkGetComponentTriple() &&
           pkGetObject() && pkGetObject()->fIsStored();
}

// Brings the node's links in line with the model in three passes: inherited links, the object's
// own triples outwards, then triples of other objects pointing at it. Each pass skips a triple
// that already has a link here, and one whose other end has no node in the diagram.
void JnDataNode::AddModelLinks()
{
    JnObj* pObj = pkGetObject();
    JnWinDiagram* pWindow = pkGetWindow();
    // While a diagram is read its own links are still to come: the display adds what is
    // missing once they are.
    if (fIsComment() || !pObj || !pWindow || !JnWinDiagram::fDiagramLoaded()) return;
    JnDiagramType* pType = pWindow->pkGetDiagramType();
    if (!pType) return;
    // The first link element of each verb, looked up once.
    auto linkElem = [&](JnVerb* pVerb) -> JnDiagramElem* {
        for (JnBasicObject* p : pType->Elems()) {
            auto* pElem = dynamic_cast<JnDiagramElem*>(p);
            if (pElem && pElem->IsLink() && pElem->GetVerb() == pVerb) return pElem;
        }
        return nullptr;
    };
    // The link's first end is found from the centre of the node at its other end, so both
    // ends lie on the sides that face each other and the path crosses neither node.
    auto link = [&](JnDiagramNode* pFrom, JnDiagramNode* pTo, JnTriple* pTriple) {
        JnDiagramElem* pElem = linkElem(pTriple->pkGetVerb());
        // A verb without a link element in this diagram type is not drawn.
        if (!pElem) return;
        // For a parent-to-child element the point is the centre of pFrom: a box from 100 to 180
        // across and 40 to 100 down gives (140, 70).
        const Rectangle r = (pElem->ChildToParent() ? pTo : pFrom)->BoundingBox();
        const Point facing((r.Left() + r.Right()) / 2, (r.Top() + r.Bottom()) / 2);
        if (JnDiagramLink* pLink = pWindow->pkCreateLink(pElem, facing.x(), facing.y(), pFrom, pTo, pTriple))
            pWindow->AddLink(pLink);
    };
    if (pWindow->fShowInheritedLinks) {
        // The query store is made on first need and fetched again afterwards; if there is still
        // none, no inherited links are added.
        if (!pWindow->pkGetQueryStore()) pWindow->NewQueryClient();
        JnQrySto* pStore = pWindow->pkGetQueryStore();
        JnQryObj* pQuery = pStore ? pStore->pkQueryReal(pObj) : nullptr;
        JnContainer<JnQryTrp> triples;
        if (pQuery) CollectRelatedTriples(triples, pQuery);
        for (JnQryTrp* pQueryTriple : triples) {
            // A virtual target is not made real here: a refresh changes no model.
            JnQryObj* pTarget = pQueryTriple->pkGetTarget();
            JnDiagramNode* pTo = pTarget ? pWindow->pFindNodeOfObject(pTarget->pobjGetBaseReal()) : nullptr;
            auto* pTriple = dynamic_cast<JnTriple*>(pQueryTriple->pobjGetBaseReal());
            // Triples that start at the object itself are left to the loop over its own triples
            // below.
            if (!pTo || !pTriple || pTriple->pobjGetSource() == pObj || pFindLink(pTriple)) continue;
            link(this, pTo, pTriple);
        }
        triples.FlushElems();
    } else {
        // RemoveLink changes OutLinks, so the loop walks a snapshot. The link is taken out of the
        // node before it is deleted, so that the list keeps no dangling pointer.
        for (JnDiagramLink* pLink : OutLinks.Snapshot()) {
            if (!pLink->fIsInherited()) continue;
            RemoveLink(pLink);
            pLink->Hide(0);
            delete pLink;
        }
    }
    for (JnTriple* pTriple = pObj->pkGetTriples(); pTriple; pTriple = pTriple->pkNext()) {
        if (!pTriple->fIsStored() || !pTriple->fIsVisible(0, nullptr) || pFindLink(pTriple)) continue;
        JnDiagramNode* pTo = pWindow->pFindNodeOfObject(pTriple->pobjGetTarget());
        if (!pTo) continue;
        link(this, pTo, pTriple);
    }
    for (JnTripleChain* pChain = pObj->pkGetTripleChain(); pChain; pChain = pChain->pkGetNext()) {
        JnTriple* pTriple = pChain->pkGetTriple();
        // The chain can also hold triples in which the object is not the target; those are skipped
        // here.
        if (!pTriple || pTriple->pobjGetTarget() != pObj || !pTriple->fIsStored() || !pTriple->fIsVisible(0, nullptr) ||
            fHasInLink(pTriple))
            continue;
        JnObj* pSource = pTriple->pobjGetSource();
        if (!pSource || !pSource->fIsStored()) continue;
        JnDiagramNode* pFrom = pWindow->pFindNodeOfObject(pSource);
        // An incoming link is added only when the node at its source is visible.
        if (!pFrom || !pFrom->fIsVisible()) continue;
        link(pFrom, this, pTriple);
    }
}

// ---- the link ----

JnDataLink::JnDataLink(JnDiagramElem* pElem, JnDiagramNode* pFrom, JnDiagramNode* pTo, int x, int y,
                       JnWinDiagram* pWindow, JnTriple* pTriple, const JnDiagLinkRecord* pRecord)
    : JnDiagramLink(pElem, x, y, pFrom, pTo, pWindow, pTriple, pRecord)
{
    // With a triple given, the link is just shown. Without one, the constructor creates the triple
    // in the model, and the transaction is marked good only once the link is accepted and shown.
    JnMDLTransaction trans;
    if (pkGetTriple()) {
        Show(0);
        UpdateText();
        return;
    }
    JnVerb* pVerb = pElem ? pElem->GetVerb() : nullptr;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pVerb || !pMdl || !pFrom || !pTo || !pFrom->pkGetObject() || !pTo->pkGetObject()) return;
    // The ends must have the types the verb prescribes, in its own direction, so a link drawn from
    // target to source is turned down.
    if (!pFrom->pkGetElem() || pFrom->pkGetElem()->pkGetType() != pVerb->pkGetSourceType() || !pTo->pkGetElem() ||
        pTo->pkGetElem()->pkGetType() != pVerb->pkGetTargetType())
        return;
    // A verb without qualifiers allows one link between the same two nodes. A qualified verb may
    // join them again, since the qualifier tells the links apart.
    if (!pVerb->Qualifier() && pFrom->fHasLinkTo(pTo, pVerb, this, 1)) {
        const char* pszVerb = pVerb->Alias() ? pVerb->Alias()->SandWichName() : pVerb->pszGetName();
        fError(kMsgDiagramLinkExists, pszVerb, pFrom->pkGetObject()->pszGetName(), pTo->pkGetObject()->pszGetName(),
               pszVerb);
        return;
    }
    JnTriple* pNew = pMdl->CreateTriple(pFrom->pkGetObject(), pVerb, pTo->pkGetObject(), 1);
    if (!pNew) return;
    SetTriple(pNew);
    // When the query finds nothing for the same source, verb and target, the link is accepted
    // without asking. Otherwise the user must supply a qualifier; if the dialog is given up,
    // fEditQualifier has already deleted the link's triple.
    if (pMdl->QueryTriple(pFrom->pkGetObject(), pVerb, pTo->pkGetObject(), pNew, nullptr) == 0 || fEditQualifier(1)) {
        Show(0);
        UpdateText();
        trans.SetOk();
    }
}

// Asks whether the verb takes a qualifier, not whether this triple has one.
int JnDataLink::fIsQualified()
{
    JnTriple* pTriple = pkGetTriple();
    JnVerb* pVerb = pTriple ? pTriple->pkGetVerb() : nullptr;
    return pVerb && pVerb->Qualifier();
}

// Returns 1 when the verb takes no qualifier or the triple has one after the dialog. With fNew
// set, a dialog that reports no update undoes the new link; an existing link is never deleted
// here.
int JnDataLink::fEditQualifier(int fNew)
{
    JnTriple* pTriple = pkGetTriple();
    if (!pTriple || !pTriple->pkGetVerb() || !pTriple->pkGetVerb()->Qualifier()) return 1;
    // Both are read before the dialog opens, as it may change them on the triple; the comparison
    // below then shows whether the text is out of date.
    JnObj* pQualifier = pTriple->pobjFindQualifier();
    JnObj* pMeaning = pTriple->pobjFindMeaning();
    JnWinRelQualDialog dialog(pTriple, pkGetWindow());
    if (!fNew || dialog.NeedUpdate()) {
        if (pTriple->pobjFindQualifier() != pQualifier || pTriple->pobjFindMeaning() != pMeaning) UpdateText();
        return pTriple->pobjFindQualifier() != nullptr;
    }
    Delete(0, 0);
    // Delete has just set a bucket for the removed triple; a link given up while being made keeps
    // none.
    SetRemovalBucket(nullptr);
    return 0;
}

// Link names take precedence over meanings, and with neither switched on the text is a single
// space. An alias "has" with a qualifier verb "by" and target "Code" gives "has by Code".
void JnDataLink::UpdateText()
{
    m_fShowsQualifier = 0;
    JnTriple* pTriple = pkGetTriple();
    JnWinDiagram* pWindow = pkGetWindow();
    std::string strText = " ";
    if (pTriple && pWindow && pWindow->fShowLinkNames) {
        JnVerbAlias* pAlias = pTriple->pkGetVerbAlias();
        strText = pAlias ? pAlias->pszGetName() : "";
        if (JnTriple* pQual = pTriple->pkFindQualTriple()) {
            strText += " ";
            strText += pQual->pszGetVerbName() ? pQual->pszGetVerbName() : "";
            strText += " ";
            strText += pQual->pobjGetTarget() ? pQual->pobjGetTarget()->pszGetName() : "";
            m_fShowsQualifier = 1;
        }
    } else if (pTriple && pWindow && pWindow->fShowMeanings) {
        JnTriple* pMeaning = pTriple->pkFindMeaningTriple();
        strText = pMeaning && pMeaning->pobjGetTarget() ? pMeaning->pobjGetTarget()->pszGetName() : "";
    }
    if (strText == rkGetText().str()) return;
    // Asked for twice, once with the old text still set and once with the new, as the two may
    // differ in length.
    RePaint();
    SetText(strText.c_str());
    RePaint();
}

// A link is valid while its triple is visible and still joins the objects of its two nodes by the
// element's verb. If either node now stands for another object, it is not.
int JnDataLink::fIsValid()
{
    JnTriple* pTriple = pkGetTriple();
    JnDiagramNode* pFrom = pkGetSource();
    JnDiagramNode* pTo = pkGetTarget();
    if (!pTriple || !pFrom || !pTo || !pkGetElem()) return 0;
    return pTriple->fIsVisible(0, nullptr) &&
           pTriple->fHasComponent(pFrom->pkGetObject(), pkGetElem()->GetVerb(), pTo->pkGetObject());
}

// Removes the triple from the model as well as the link from the diagram. The bucket that did the
// removal is handed to the link and not freed here.
void JnDataLink::Delete(int i1, int i2)
{
    if (JnTriple* pTriple = pkGetTriple()) {
        auto* pBucket = new JnTrpRmvBucket;
        pBucket->fRemoveTriple(pTriple);
        SetRemovalBucket(pBucket);
    }
    JnDiagramLink::Delete(i1, i2);
}

// ---- the comment dialog ----

JnWinDlgEditComment::JnWinDlgEditComment(JnDiagramNode* pNode, Window* pParent)
    : JnWinDialog(pParent, kDlgEditComment), m_pNode(pNode), m_text(this, kCtlEditCommentText),
      m_border(this, kCtlEditCommentBorder), m_centre(this, kCtlEditCommentCentre)
{
    // Without a node the dialog is never shown.
    RY_ASSERT(m_pNode, return);
    if (m_pNode->pkGetElem() && m_pNode->pkGetElem()->pszGetName()) SetCaption(m_pNode->pkGetElem()->pszGetName());
    m_text.SetTextLimit(JnDataNode::kMaxComment);
    // Cut to the same limit as the edit field, so a longer stored text appears with its first
    // characters.
    m_strOld = CommentText(m_pNode->Props()).substr(0, JnDataNode::kMaxComment).c_str();
    m_text.SetText(m_strOld);
    m_border.SetChecked(m_pNode->fGetBorder());
    m_centre.SetChecked(m_pNode->fCentreText);
    // Comes last because callers read Result and NeedUpdate right after construction: the dialog
    // runs inside this call, and its controls must be filled by then.
    Show();
}

void JnWinDlgEditComment::OKed()
{
    const int fChanged = m_text.isModified() || m_border.isChecked() != m_pNode->fGetBorder() ||
                         m_centre.isChecked() != m_pNode->fCentreText;
    if (fChanged) {
        // Text is written back only if it was edited. Changing just the border or the centring
        // therefore leaves a stored text longer than the limit uncut.
        if (m_text.isModified()) SetCommentText(m_pNode->Props(), m_text.GetText().str());
        m_pNode->fCentreText = m_centre.isChecked();
        m_pNode->SetBorder(m_border.isChecked());
        m_pNode->RePaint();
        SetNeedUpdate(1);
    }
    // Ends with 1 even when nothing changed, so a new comment accepted as it stands is kept by
    // Build.
    EndDlg(1);
}
