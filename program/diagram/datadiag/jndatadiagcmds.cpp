// The data diagram's commands: what the window menu, the popups, the diagram bar and the
// accelerators run, when each of them can act, and the status text of the selection.
#include "program/diagram/datadiag/jndatanode.h"
#include "program/diagram/datadiag/jnwindatadiagram.h"

#include "panel/prop/jnpropset.h"
#include "panel/prop/jnsvalues.h"
#include "platform/rygui/rymenu.h"
#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryresource.h"
#include "program/main/jnwindiagbar.h"
#include "program/main/jnwininfodlg.h"
#include "program/main/rydlltoappcallbacks.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "resources/ids/diagramdlgs.h"
#include "resources/ids/largeprop.h"
#include "resources/ids/modeleditor.h"
#include "resources/ids/ui/browser.h"
#include "resources/ids/ui/diagrambar.h"
#include "resources/ids/ui/diagramdlgs.h"
#include "resources/ids/ui/mainframe.h"
#include "resources/ids/ui/toolbars.h"
#include "winbase/main/jnwinmdibase.h"

#include <QComboBox>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

namespace {
// Each block of element items starts at its own base, 100 apart, and kElemRange limits a block to
// 50 items. The offset from the base is the position in the list that ElemsOf builds, so 7103 is
// the fourth node element (index 3) and 7300 the first link element. MenuCommand takes the whole
// span from 7000 to 7349 as create commands.
constexpr int kSubNodeItems = 7000, kNodeItems = 7100, kRecursiveLinkItems = 7200, kLinkItems = 7300;
constexpr int kElemRange = 50;
constexpr int kCreateLinkTopic = 3114;
// The position in this array and in kLayerItems is the zero-based layer number: MenuCommand passes
// the index to MoveSelectionToLayer or uses it on fLayerCheck. Reordering the entries would move
// shapes to the wrong layer.
constexpr int kMoveToLayer[] = {kCmdDiagMoveToLayer1, kCmdDiagMoveToLayer2, kCmdDiagMoveToLayer3, kCmdDiagMoveToLayer4};
constexpr int kLayerItems[] = {kCmdDiagLayer1, kCmdDiagLayer2, kCmdDiagLayer3, kCmdDiagLayer4};
// Runs in step with kScopedDepths: the item at index i stands for the depth at index i. The two
// must keep the same length and order.
constexpr int kScopedItems[] = {kCmdDiagShowScopedNone, kCmdDiagShowScoped1, kCmdDiagShowScoped2, kCmdDiagShowScoped3,
                                kCmdDiagShowScopedAll};
// The last entry, -1, is the depth of the "all" item; 0 shows no scoped sub-nodes. Code that asks
// whether something is shown must therefore test for != 0, not for > 0.
constexpr int kScopedDepths[] = {0, 1, 2, 3, -1};

// Every command whose state the menus and the bar follow.
constexpr int kCommands[] = {kCmdDiagSelectAll,
                             kCmdDiagStraightenLinks,
                             kCmdDiagSpaceLinks,
                             kCmdDiagSetDefaultSize,
                             kCmdDiagResizeToDefault,
                             kCmdDelete,
                             kCmdDiagRemoveNode,
                             kCmdDiagUnlinkSubNode,
                             kCmdDiagComment,
                             kCmdDetails,
                             kCmdObjectInformation,
                             kCmdInspect,
                             kCmdInheritancePath,
                             kCmdDependencies,
                             kCmdAddToList,
                             kCmdNarrative,
                             kCmdObjectPropertiesEditor,
                             kCmdEditor,
                             kCmdDiagMoveToLayer1,
                             kCmdDiagMoveToLayer2,
                             kCmdDiagMoveToLayer3,
                             kCmdDiagMoveToLayer4,
                             kCmdDiagUndo,
                             kCmdDiagShowResolvedKeys,
                             kCmdDiagHideResolvedKeys,
                             kCmdDiagShowVirtualAttributes,
                             kCmdDiagHideVirtualAttributes,
                             kCmdDiagShowInheritedSubNodes,
                             kCmdDiagHideInheritedSubNodes,
                             kCmdDiagShowScopedNone,
                             kCmdDiagShowScoped1,
                             kCmdDiagShowScoped2,
                             kCmdDiagShowScoped3,
                             kCmdDiagShowScopedAll,
                             kCmdDiagAutoLayout,
                             kCmdDiagShowAllSubNodes,
                             kCmdDiagLayers,
                             kCmdDiagPageLayout,
                             kCmdDiagLayer1,
                             kCmdDiagLayer2,
                             kCmdDiagLayer3,
                             kCmdDiagLayer4,
                             kCmdDiagColorLayers,
                             kCmdDiagAlwaysShowSubNodes,
                             kCmdDiagShowInheritedLinks,
                             kCmdDiagLinkLabelsNone,
                             kCmdDiagLinkLabelsNames,
                             kCmdDiagLinkLabelsMeanings,
                             kCmdDiagFind};

// Returns the position, not a truth value: 0 is a hit on the first entry and -1 means absent, so
// callers compare with >= 0.
int iIndexOf(const int* pIds, int n, int iId)
{
    for (int i = 0; i < n; ++i)
        if (pIds[i] == iId) return i;
    return -1;
}

// Accepts null, and callers count on it: MenuInit and MenuCommand pass the first selected node
// without checking that there is one. Comments, nodes without an object and objects that are not
// stored all give 0.
int fStoredObject(JnDiagramNode* pNode)
{
    return pNode && !pNode->fIsComment() && pNode->pkGetObject() && pNode->pkGetObject()->fIsStored();
}

// A sub-node of the type named "System" is only unlinked by Delete: the system stays.
int fIsSystemSubNode(JnDiagramNode* pNode)
{
    // The node itself must not be null, but its element and type may be. The type is recognised by
    // its name, and the node must have a parent: a system drawn on its own is deleted like other
    // objects.
    JnDiagramElem* pElem = pNode->pkGetElem();
    JnObjType* pType = pElem ? pElem->pkGetType() : nullptr;
    return pNode->pkGetParent() && pType && std::strcmp(pType->pszGetName(), "System") == 0;
}

// Gives 0 for null and for nodes that are not a JnDataNode, as the cast yields null for both.
int fCanUnlink(JnDiagramNode* pNode)
{
    auto* pData = dynamic_cast<JnDataNode*>(pNode);
    return pData && pData->fCanUnlinkSubNode();
}

// A link of exactly two points already runs straight, so there is nothing to do for it. Links
// whose element is rectangular are left out whatever their points; a link without an element
// counts as not rectangular.
int fStraightenable(JnDiagramLink* pLink)
{
    return !(pLink->pkGetElem() && pLink->pkGetElem()->IsRect()) && pLink->Points.size() != 2;
}

// Compares the type pointers themselves, so the verb must start at exactly the object's own type.
// A missing element, verb, node or object gives 0.
int fStartsAt(JnDiagramElem* pElem, JnDiagramNode* pNode)
{
    JnVerb* pVerb = pElem ? pElem->GetVerb() : nullptr;
    JnObj* pObj = pNode ? pNode->pkGetObject() : nullptr;
    return pVerb && pObj && pVerb->pkGetSourceType() == pObj->pkGetObjType();
}

// Nodes and links are numbered separately, each in the order of the type's element list. For a
// list of node A, link B, node C, the nodes are A at 0 and C at 1, and the link B is at 0; these
// positions become the offsets of the popup items. A null type gives an empty list.
std::vector<JnDiagramElem*> ElemsOf(JnDiagramType* pType, int fNodes)
{
    std::vector<JnDiagramElem*> elems;
    if (!pType) return elems;
    for (JnBasicObject* p : pType->Elems()) {
        auto* pElem = dynamic_cast<JnDiagramElem*>(p);
        if (pElem && (fNodes ? pElem->IsNode() : pElem->IsLink())) elems.push_back(pElem);
    }
    return elems;
}

// Null when the installed callbacks are of another class, so each use tests the result before
// calling through it.
RyDllToAppCallbacks* pkCallbacks() { return dynamic_cast<RyDllToAppCallbacks*>(pkRepoCallbacks()); }

// The property set may not hold the property yet, so it is added as an integer before its value is
// set. MenuCommand uses 1 for link names, 2 for meanings, 3 for always showing sub-nodes and 4 for
// coloured layers.
void SetDiagramProperty(JnPropSet& props, int iId, int iValue)
{
    if (!props.pkGetProperty(iId)) fAddShapeProperty(props, iId, PVT_INTEGER);
    props.fSetPropertyValue(iId, iValue, 1, 1);
}
} // namespace

// ---- states ----

int JnWinDiagram::fCanDelete()
{
    // Delete works either on nodes alone or on exactly one link; a mix of both, or several links,
    // gives 0. For nodes it is enough that one of them has a stored object, so comments may be in
    // the selection. DeleteSelection repeats this test and relies on it.
    if (fIsReadOnly()) return 0;
    if (!SelectedNodes.fIsEmpty() && SelectedLinks.fIsEmpty())
        return std::any_of(SelectedNodes.begin(), SelectedNodes.end(), fStoredObject);
    if (SelectedNodes.fIsEmpty() && SelectedLinks.iCount() == 1) {
        // A link can go only when it has a triple and that triple is visible.
        JnTriple* pTriple = SelectedLinks.pkFirst()->pkGetTriple();
        return pTriple && pTriple->fIsVisible(0, nullptr);
    }
    return 0;
}

// Picks the single step that Undo would take, by a fixed priority and not by time. MenuInit takes
// the item's text from it, fCanRunCommand its state and UndoLast the action, so the three agree as
// long as they all ask here. 0 means there is nothing to undo.
int JnWinDiagram::iUndoCase()
{
    if (!RemovedNodes.fIsEmpty()) return kUndoRemoveNode;
    if (pUndoSubNode) return kUndoUnlinkSubNode;
    JnLocalMdl* pMdl = JnAppLocalMdl();
    // Buckets of an earlier object delete can still be held after a later link delete, which does
    // not drop them. So having buckets is not enough: the model is asked whether it can still
    // bring the objects back, and if not the search goes on to the link.
    if (pMdl && DeleteBuckets.iGetLength() && pMdl->fCanUnDeleteObjects(&DeleteBuckets) > 0) return kUndoDeleteObject;
    if (pUndoLink) return kUndoDeleteRelationship;
    return 0;
}

// Answers for one command from the current selection, without changing anything. The read-only
// test comes first and overrules the rest. Some commands are then refused again for a read-only
// diagram below, whatever fIsMIReadOnly says of them. Callers should use the result only as zero
// or nonzero.
int JnWinDiagram::fCanRunCommand(int iId)
{
    const int fReadOnly = fIsReadOnly();
    if (fReadOnly && fIsMIReadOnly(iId)) return 0;
    const int nNodes = SelectedNodes.iCount(), nLinks = SelectedLinks.iCount();
    JnDiagramNode* pFirst = SelectedNodes.pkFirst();
    // fOneNode and fOneLink mean that this is the whole selection; a node selected together with a
    // link satisfies neither.
    const int fOneNode = nNodes == 1 && nLinks == 0;
    const int fOneLink = nNodes == 0 && nLinks == 1;
    JnDiagramLink* pLink = fOneLink ? SelectedLinks.pkFirst() : nullptr;
    auto fAnyStored = [&] { return std::any_of(SelectedNodes.begin(), SelectedNodes.end(), fStoredObject); };
    // A comment selected alone turns these items off. In a larger selection comments do no harm,
    // because the commands skip them.
    auto fSubNodeItems = [&] { return nNodes > 0 && !(nNodes == 1 && pFirst->fIsComment()); };
    // The type is checked only when one node is selected: a single attribute turns the items off,
    // while an attribute and an entity together leave them on.
    auto fEntityItems = [&] {
        if (!fSubNodeItems()) return 0;
        if (nNodes != 1) return 1;
        JnObj* pObj = pFirst->pkGetObject();
        return pObj && pObj->pkGetObjType() && std::strcmp(pObj->pkGetObjType()->IDName(), "ENT") == 0 ? 1 : 0;
    };
    // The layer and scope items are matched through their arrays, ahead of the switch, so that one
    // rule serves each group.
    if (iIndexOf(kMoveToLayer, 4, iId) >= 0) return (nNodes || nLinks) && !fReadOnly;
    if (iIndexOf(kScopedItems, 5, iId) >= 0) return fSubNodeItems();
    switch (iId) {
    case kCmdDiagSelectAll: return !Nodes.fIsEmpty() || !Links.fIsEmpty();
    case kCmdDiagStraightenLinks:
        return !fReadOnly && std::any_of(SelectedLinks.begin(), SelectedLinks.end(), fStraightenable);
    case kCmdDiagSpaceLinks:
        return fOneNode && !fReadOnly && (!pFirst->OutLinks.fIsEmpty() || !pFirst->InLinks.fIsEmpty());
    case kCmdDiagSetDefaultSize: return nNodes == 1 && !fReadOnly;
    case kCmdDiagResizeToDefault:
    case kCmdDiagRemoveNode: return nNodes > 0 && !fReadOnly;
    case kCmdDelete: return fCanDelete();
    case kCmdDiagUnlinkSubNode: return fOneNode && !fReadOnly && fCanUnlink(pFirst);
    case kCmdDiagComment: return fOneNode && pFirst->fIsComment();
    case kCmdNarrative:
    case kCmdObjectPropertiesEditor: return fOneNode && fStoredObject(pFirst);
    case kCmdEditor: return fOneNode && fStoredObject(pFirst) && pFirst->pkGetObject()->iCanEditDiagram() != 0;
    case kCmdDetails:
    case kCmdObjectInformation:
        if (fOneNode) return fStoredObject(pFirst);
        if (!pLink || !pLink->fIsQualified()) return 0;
        // Information only needs a qualified link, while Details goes on to the stricter test
        // below.
        if (iId == kCmdObjectInformation) return 1;
        {
            // Details edits the triple, so the link must join the very objects that the triple
            // joins. A link drawn between nodes of other objects is refused, as is one whose
            // triple cannot be edited.
            JnTriple* pTriple = pLink->pkGetTriple();
            return pTriple && pLink->pkGetSource() && pLink->pkGetTarget() &&
                   pLink->pkGetSource()->pkGetObject() == pTriple->pobjGetSource() &&
                   pLink->pkGetTarget()->pkGetObject() == pTriple->pobjGetTarget() && pTriple->fCanEdit(0, 1);
        }
    case kCmdInspect:
    case kCmdInheritancePath:
    case kCmdDependencies:
    case kCmdAddToList: return fAnyStored();
    case kCmdDiagUndo: return !fReadOnly && iUndoCase() != 0;
    case kCmdDiagShowResolvedKeys:
    case kCmdDiagHideResolvedKeys:
    case kCmdDiagShowVirtualAttributes:
    case kCmdDiagHideVirtualAttributes: return fEntityItems();
    case kCmdDiagShowInheritedSubNodes:
    case kCmdDiagHideInheritedSubNodes: return fSubNodeItems() && !fReadOnly;
    case kCmdDiagAutoLayout: return nNodes > 0 && !fReadOnly;
    // Looks only at the first selected node, and MenuCommand likewise opens the sub-nodes of that
    // node alone.
    case kCmdDiagShowAllSubNodes: return nNodes > 0 && !fReadOnly && pFirst->fHasHiddenSubNodes();
    case kCmdDiagAlwaysShowSubNodes:
    case kCmdDiagPageLayout: return !fReadOnly;
    case kCmdDiagLayers:
    case kCmdDiagLayer1:
    case kCmdDiagLayer2:
    case kCmdDiagLayer3:
    case kCmdDiagLayer4:
    case kCmdDiagColorLayers:
    case kCmdDiagShowInheritedLinks:
    case kCmdDiagLinkLabelsNone:
    case kCmdDiagLinkLabelsNames:
    case kCmdDiagLinkLabelsMeanings:
    case kCmdDiagFind: return 1;
    // Commands unknown here are off. Refresh, zoom, centre, print setup and the link help are run
    // by MenuCommand but are not in kCommands, so MenuInit leaves them in the state the frame gave
    // them.
    default: return 0;
    }
}

void JnWinDiagram::MenuInit(MenuInitEvt& evt)
{
    // The frame's states first (it disables what it does not know, and the read-only items);
    // the rules below decide the diagram's own items, read-only included.
    JnWinDiagFrame::MenuInit(evt);
    // Collects the menu being opened, the window's menu and each popup, so all of them get the
    // same states. The same menu can be reached in more than one way; add drops repeats and nulls.
    std::vector<Menu*> menus;
    auto add = [&](Menu* p) {
        if (p && std::find(menus.begin(), menus.end(), p) == menus.end()) menus.push_back(p);
    };
    add(evt.GetMenu());
    add(GetMenu());
    Menu* pPopups = pkGetPopup(0) ? pkGetPopup(0)->Root() : nullptr;
    if (pPopups)
        for (int i = 0; i < pPopups->GetItemCount(); ++i) add(pPopups->GetSubMenu(i));
    const int fReadOnly = fIsReadOnly();
    const int iUndo = iUndoCase();
    const int iUndoText = iUndo == kUndoRemoveNode           ? kTxtUndoRemoveNode
                          : iUndo == kUndoUnlinkSubNode      ? kTxtUndoUnlinkSubNode
                          : iUndo == kUndoDeleteObject       ? kTxtDiagUndoDeleteObject
                          : iUndo == kUndoDeleteRelationship ? kTxtUndoDeleteRelationship
                                                             : kTxtUndoItem;
    // Null unless one node is the whole selection; fStoredObject below accepts that.
    JnDiagramNode* pFirst = SelectedNodes.iCount() == 1 && SelectedLinks.fIsEmpty() ? SelectedNodes.pkFirst() : nullptr;
    // The result is more than a flag: when nonzero it is the resource id of the editor's name,
    // which becomes the item's text below. 0 leaves that text alone.
    const int iEditorText = fStoredObject(pFirst) ? pFirst->pkGetObject()->iCanEditDiagram() : 0;
    const int fOneSelected = SelectedNodes.iCount() == 1;
    for (Menu* pMenu : menus) {
        for (int iId : kCommands) pMenu->EnableItem(iId, fCanRunCommand(iId));
        pMenu->CheckItem(kCmdDiagColorLayers, fColorLayers);
        // kLayerItems has four entries, so kLayers must not be larger than that.
        for (int i = 0; i < kLayers; ++i) pMenu->CheckItem(kLayerItems[i], fLayerCheck[i]);
        pMenu->CheckItem(kCmdDiagLinkLabelsNames, fShowLinkNames);
        pMenu->CheckItem(kCmdDiagLinkLabelsMeanings, fShowMeanings);
        // "None" has no flag of its own; it is checked when neither names nor meanings are shown.
        pMenu->CheckItem(kCmdDiagLinkLabelsNone, !fShowLinkNames && !fShowMeanings);
        pMenu->CheckItem(kCmdDiagAlwaysShowSubNodes, fAlwaysShowSubNodes);
        pMenu->CheckItem(kCmdDiagShowInheritedLinks, fShowInheritedLinks);
        if (pMenu->HasItem(kCmdDiagUndo)) pMenu->SetItemText(kCmdDiagUndo, RyResText(iUndoText));
        if (iEditorText && pMenu->HasItem(kCmdEditor)) {
            const std::string strText = std::string(RyResText(iEditorText)) + RyResText(kTxtEditorSuffix);
            pMenu->SetItemText(kCmdEditor, strText.c_str());
        }
        // With one node the item of its depth is checked: a cScopedDepth of 2 checks the item at
        // index 3. With several nodes the five items are all unchecked, since their depths may
        // differ. With no node, or a lone comment, the checks are not touched.
        if (!SelectedNodes.fIsEmpty() && !(fOneSelected && SelectedNodes.pkFirst()->fIsComment()))
            for (int i = 0; i < 5; ++i)
                pMenu->CheckItem(kScopedItems[i],
                                 fOneSelected && SelectedNodes.pkFirst()->cScopedDepth == kScopedDepths[i]);
    }
    // The element items of the popups.
    JnDiagramType* pType = pkGetDiagramType();
    // These items depend on what the popup was opened over, not only on the selection, so they are
    // handled outside kCommands. A node without an object falls into neither branch below, and its
    // element items keep the state they had.
    if (pPopups && pType) {
        const std::vector<JnDiagramElem*> nodeElems = ElemsOf(pType, 1), linkElems = ElemsOf(pType, 0);
        auto* pShape = dynamic_cast<JnDiagramNode*>(pPopupShape);
        if (pShape && pShape->pkGetObject()) {
            const int fStored = pShape->pkGetObject()->fIsStored();
            const int fOnly = SelectedNodes.iCount() == 1 && SelectedNodes.pkFirst() == pShape;
            for (int i = 0; i < static_cast<int>(nodeElems.size()) && i < kElemRange; ++i) {
                // A new element can be attached only to a stored object on an active layer whose
                // node is the only one selected, and only when the element's verb starts at the
                // type of that object. The same answer serves both blocks of node items.
                const int f = !fReadOnly && fStored && pShape->fIsLayerActive() && fOnly &&
                              fStartsAt(nodeElems[static_cast<size_t>(i)], pShape);
                pPopups->EnableItem(kSubNodeItems + i, f);
                pPopups->EnableItem(kNodeItems + i, f);
            }
            // Link items run from pPopupSingleNode to the node under the popup: the verb's source
            // type must be the first one's type and its target type the second one's. Both nodes
            // must be on active layers. Without a single node the loop does not run.
            JnDiagramNode* pSingle = pPopupSingleNode;
            for (int i = 0; pSingle && i < static_cast<int>(linkElems.size()) && i < kElemRange; ++i) {
                JnVerb* pVerb = linkElems[static_cast<size_t>(i)]->GetVerb();
                JnObj* pSource = pSingle->pkGetObject();
                const int f = !fReadOnly && fStored && pShape->fIsLayerActive() && pSingle->fIsLayerActive() && pVerb &&
                              pSource && pVerb->pkGetSourceType() == pSource->pkGetObjType() &&
                              pVerb->pkGetTargetType() == pShape->pkGetObject()->pkGetObjType();
                pPopups->EnableItem(kLinkItems + i, f);
                // strcmp gives 0 on a match, so the recursive item reading "owned by" stays off
                // even where the verb fits, while its counterpart in the kLinkItems block is on.
                pPopups->EnableItem(kRecursiveLinkItems + i,
                                    f &&
                                        std::strcmp(pPopups->GetItemText(kRecursiveLinkItems + i).c_str(), "owned by"));
            }
        } else if (!pShape) {
            // Over no node, the items would create an object without a parent. That needs an empty
            // selection and a type without a mandatory scope, since there is nothing here to serve
            // as the scope.
            const int fNothing = SelectedNodes.fIsEmpty() && SelectedLinks.fIsEmpty();
            for (int i = 0; i < static_cast<int>(nodeElems.size()) && i < kElemRange; ++i) {
                JnObjType* pObjType = nodeElems[static_cast<size_t>(i)]->pkGetType();
                const int fTypeFits = pObjType && pObjType != pk_TYPE_HTML && pObjType != pk_TYPE_WML &&
                                      pObjType != pk_TYPE_XML && pObjType != pk_TYPE_ZEncrypted &&
                                      !pObjType->MandatoryScope();
                const int f = fNothing && fTypeFits && !fReadOnly;
                pPopups->EnableItem(kSubNodeItems + i, f);
                pPopups->EnableItem(kNodeItems + i, f);
            }
        }
    }
}

// Two or more shapes of either kind show "...", and an empty selection clears the text. A node
// that is no comment and has no object leaves the previous text standing.
void JnWinDiagram::ShowSelectionStatus()
{
    const int nNodes = SelectedNodes.iCount(), nLinks = SelectedLinks.iCount();
    // Room for two names and the words of the format; snprintf cuts off anything longer.
    char szText[2 * JnObj::kNameBufLen + 128];
    if (nNodes + nLinks >= 2) {
        SetMDIStatusText("...");
    } else if (nNodes == 1) {
        JnDiagramNode* pNode = SelectedNodes.pkFirst();
        JnObj* pObj = pNode->pkGetObject();
        if (pNode->fIsComment()) {
            SetMDIStatusText(RyResText(kTxtCommentKind));
        } else if (pObj) {
            char szName[JnObj::kNameBufLen];
            // Layers are counted from 0 in the shapes and from 1 on the screen, so a node on layer
            // 0 is reported as being on layer 1.
            std::snprintf(szText, sizeof szText, RyResText(kTxtDiagramSelectionStatus),
                          pObj->pkGetObjType() ? pObj->pkGetObjType()->pszGetName() : "",
                          pObj->pszName(szName, 0, nullptr), pNode->iGetLayer() + 1);
            SetMDIStatusText(szText);
        }
    } else if (nLinks == 1) {
        JnDiagramLink* pLink = SelectedLinks.pkFirst();
        JnTriple* pTriple = pLink->pkGetTriple();
        std::snprintf(szText, sizeof szText, RyResText(kTxtDiagramSelectionStatus),
                      pLink->pkGetElem() ? pLink->pkGetElem()->pszGetSimpleName() : "",
                      pTriple ? pTriple->pszQualName() : "", pLink->iGetLayer() + 1);
        SetMDIStatusText(szText);
    } else {
        SetMDIStatusText("");
    }
}

// ---- delete and undo ----

void JnWinDiagram::ForgetDeletedObjects()
{
    // Gives up the undo of the last object delete, the model's buckets and the nodes kept for
    // them. DeleteSelection calls it before a new delete of nodes, so only one such delete is held
    // at a time.
    DeleteBuckets.FlushData();
    const std::vector<JnDiagramNode*> nodes = DeletedObjectNodes.Snapshot();
    DeletedObjectNodes.Clear();
    for (JnDiagramNode* p : nodes)
        if (std::find(nodes.begin(), nodes.end(), p->pkGetParent()) == nodes.end()) delete p;
}

// Nodes go in two ways: a system sub-node only loses its triple, while the objects of the others
// are deleted from the model and their nodes taken off the diagram. Both kinds are kept for
// UndoLast, in different lists. A single link takes the short path at the end.
void JnWinDiagram::DeleteSelection()
{
    if (!fCanDelete()) return;
    if (!SelectedNodes.fIsEmpty()) {
        if (std::all_of(SelectedNodes.begin(), SelectedNodes.end(), [](JnDiagramNode* p) { return p->fIsComment(); }))
            return;
        FreeUndoShapes();
        ForgetDeletedObjects();
        JnContainer<JnObj> objects;
        std::unordered_set<JnDiagramNode*> unlinked;
        // The loop takes nodes out of SelectedNodes, so it walks a copy, from the last selected to
        // the first.
        const std::vector<JnDiagramNode*> selected = SelectedNodes.Snapshot();
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            JnDiagramNode* p = *it;
            if (p->fIsComment()) continue;
            if (fIsSystemSubNode(p)) {
                p->DeleteTriple(0);
                // A node still shown kept its place despite DeleteTriple, so it is not recorded as
                // removed.
                if (p->fIsShown()) continue;
                SelectedNodes.Remove(p);
                Nodes.Remove(p);
                // Moved by hand from the diagram's lists to RemovedNodes, where iUndoCase finds
                // it. The unlinked set remembers it, so that the steps below can tell it from
                // nodes whose objects were deleted.
                RemovedNodes.Append(p);
                unlinked.insert(p);
            } else if (fStoredObject(p)) {
                objects.AddToTail(p->pkGetObject());
            }
        }
        JnLocalMdl* pMdl = JnAppLocalMdl();
        if (!unlinked.empty()) SetChanged();
        // When only system sub-nodes were selected the work ends here, and the model is not asked
        // to delete anything.
        if (!objects.iGetLength() || !pMdl) {
            Update();
            return;
        }
        // The window is marked changed before the model deletes: a change of the model after
        // the delete would leave it no longer undoable.
        const int fWasChanged = fHasBeenChanged(), fModelWasChanged = pMdl->fHasBeenChanged();
        SetChanged();
        JnContainer<JnDeleteBucket> buckets;
        // When the model refuses, the buckets are dropped and the changed marks set above are
        // taken back, but only where they were clear before and no sub-node was unlinked: an
        // unlink is a real change that must still be saved.
        if (!pMdl->fDeleteObjects(&objects, &buckets, this)) {
            buckets.FlushData();
            if (!fWasChanged && unlinked.empty()) ClearChanged();
            if (!fModelWasChanged && unlinked.empty()) pMdl->ClearChanged();
            Update();
            return;
        }
        // The buckets pass to DeleteBuckets. The local container is then emptied with FlushElems
        // and not FlushData, which would destroy the buckets that the undo now needs.
        for (JnDeleteBucket* p : buckets) DeleteBuckets.AddToTail(p);
        buckets.FlushElems();
        SetLoading(1);
        // Removing one node can take others, such as its sub-nodes, out of the selection. So the
        // loop walks a copy and checks that each node is still selected before touching it.
        for (JnDiagramNode* p : SelectedNodes.Snapshot())
            if (SelectedNodes.Contains(p)) p->RemoveNode(0, 1, 1);
        // What the removal kept, sub-nodes with their parents, waits for the undelete.
        for (JnDiagramNode* p : RemovedNodes.Snapshot()) {
            // Unlinked systems stay in RemovedNodes, which iUndoCase looks at first. The others
            // move to DeletedObjectNodes; left here, they would be restored as merely removed
            // nodes, without their objects coming back.
            if (unlinked.count(p)) continue;
            RemovedNodes.Remove(p);
            DeletedObjectNodes.Append(p);
        }
        SelectedNodes.Clear();
        LoadDisplay(0);
        SetLoading(0);
        return;
    }
    // fCanDelete has made sure that exactly one link is selected when there are no nodes.
    JnDiagramLink* pLink = SelectedLinks.pkFirst();
    pLink->Delete(0, 0);
    FreeUndoShapes();
    // A link still shown was not deleted, so there is nothing to keep for the undo. pUndoLink is
    // set only after FreeUndoShapes, so that the call does not meet the link just deleted.
    if (!pLink->fIsShown()) {
        pUndoLink = pLink;
        LoadDisplay(0);
    }
    SetChanged();
}

// Runs the one step named by iUndoCase and marks the diagram changed. The lists and pointers of
// the undo are cleared before the shapes are restored, so that a shape is not both on the diagram
// and waiting for an undo.
void JnWinDiagram::UndoLast()
{
    switch (iUndoCase()) {
    case kUndoRemoveNode: {
        const std::vector<JnDiagramNode*> removed = RemovedNodes.Snapshot();
        std::vector<JnDiagramNode*> relinked;
        RemovedNodes.Clear();
        // Restores in the reverse order of removal.
        for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
            JnDiagramNode* p = *it;
            // Systems unlinked by Delete get their triple back; nodes that were only taken off the
            // diagram are just restored.
            if (fIsSystemSubNode(p) && !p->fIsComment()) {
                p->UnDeleteTriple();
                relinked.push_back(p);
            } else {
                p->Restore(0);
            }
        }
        LoadDisplay(1);
        RefreshNodes(1);
        GrowPagesToFit();
        // Selecting waits until the display has been reloaded, and only for nodes that are in the
        // diagram again.
        for (JnDiagramNode* p : relinked) {
            if (!Nodes.Contains(p)) continue;
            // Taken out of the selection while still marked selected.
            p->fSelected = 0;
            SelectNode(p, 1);
        }
        break;
    }
    case kUndoUnlinkSubNode: {
        auto* pNode = dynamic_cast<JnDiagramNode*>(pUndoSubNode);
        pUndoSubNode = nullptr;
        if (pNode) pNode->UnDeleteTriple();
        break;
    }
    case kUndoDeleteObject: {
        JnLocalMdl* pMdl = JnAppLocalMdl();
        // When the model cannot undelete, the buckets and nodes stay as they are. After a success
        // the buckets are spent and are dropped.
        if (!pMdl || !pMdl->fUnDeleteObjects(&DeleteBuckets)) break;
        DeleteBuckets.FlushData();
        const std::vector<JnDiagramNode*> nodes = DeletedObjectNodes.Snapshot();
        DeletedObjectNodes.Clear();
        // Only the topmost nodes are restored directly. If an entity and its attribute were both
        // kept, the attribute is skipped here because its parent is in the list, and is left to
        // the parent's Restore.
        for (JnDiagramNode* p : nodes)
            if (std::find(nodes.begin(), nodes.end(), p->pkGetParent()) == nodes.end()) p->Restore(0);
        LoadDisplay(0);
        break;
    }
    case kUndoDeleteRelationship: {
        JnWinGraphBox* pLink = pUndoLink;
        pUndoLink = nullptr;
        pLink->Restore(0);
        // pUndoLink no longer holds the link, so one that did not come back on the diagram is
        // deleted here.
        if (!pLink->fIsShown()) delete pLink;
        break;
    }
    // With nothing to undo the diagram must not be marked changed, hence the return instead of a
    // break.
    default: return;
    }
    SetChanged();
    Update();
}

// ---- commands ----

void JnWinDiagram::RunCreateCommand(int iId)
{
    // SelectCreateElement turns the item's id into a link element or a node element, and the two
    // flags follow from which one is set: link pending, node being placed, or neither when the id
    // matches no element. The action then happens at the point where the popup was opened.
    SelectCreateElement(static_cast<unsigned>(iId));
    fLinkPending = 0;
    fPlacingNode = 1;
    if (pkGetCreateLinkElem()) {
        fLinkPending = 1;
        fPlacingNode = 0;
    }
    if (!pkGetCreateLinkElem() && !pkGetCreateNodeElem()) fPlacingNode = 0;
    JnDiagramNode* pNode = pFindNodeAt(ptPopup.x(), ptPopup.y());
    // A link needs a node to end at. Over empty ground the pending link is dropped, so that a
    // later click does not complete it.
    if (fLinkPending) {
        if (pNode)
            LinkSelectedNodesTo(pNode, ptPopup.x(), ptPopup.y());
        else
            fLinkPending = 0;
    }
    // Here the node under the point may be null, and the new node is then placed without one.
    if (fPlacingNode) PlaceNewNode(ptPopup.x(), ptPopup.y(), pNode);
}

// Runs a command by its id: first the ranges and arrays, then the switch, and what is left goes to
// the frame. Commands can arrive without a menu having been opened, by an accelerator for
// instance, so the branches test what they need again and do not rely on the disabled items.
void JnWinDiagram::MenuCommand(MenuCommandEvt& evt)
{
    const int iId = evt.GetItemID();
    const int fReadOnly = fIsReadOnly();
    // Null when no node is selected; with several nodes it is the first of them.
    JnDiagramNode* pFirst = SelectedNodes.pkFirst();
    const int fOneNode = SelectedNodes.iCount() == 1 && SelectedLinks.fIsEmpty();
    auto storedObjects = [&](JnContainer<JnObj>& objects) {
        for (JnDiagramNode* p : SelectedNodes)
            if (fStoredObject(p)) objects.AddToTail(p->pkGetObject());
    };
    // The function called may remove nodes or change the selection, so this walks a copy and skips
    // nodes no longer selected.
    auto forSelected = [&](auto fn) {
        for (JnDiagramNode* p : SelectedNodes.Snapshot())
            if (SelectedNodes.Contains(p)) fn(p);
    };
    if (iId >= kSubNodeItems && iId < kLinkItems + kElemRange) {
        if (!fReadOnly) RunCreateCommand(iId);
    } else if (iId >= kGoToFirst && iId < kGoToFirst + static_cast<int>(kGoToItems)) {
        const auto n = static_cast<size_t>(iId - kGoToFirst);
        // The list was built earlier, so both the index and whether the object is still stored are
        // checked before opening its diagram.
        if (n < GoToObjects.size() && GoToObjects[n]->fIsStored()) GoToObjects[n]->EditDiagram();
    } else if (const int iLayer = iIndexOf(kLayerItems, 4, iId); iLayer >= 0) {
        // Switching a layer on or off is allowed in a read-only diagram too. The check mark is set
        // at once, without waiting for the next MenuInit.
        fLayerCheck[iLayer] = !fLayerCheck[iLayer];
        if (Menu* pMenu = GetMenu()) pMenu->CheckItem(iId, fLayerCheck[iLayer]);
        ApplyLayerChecksAndRefresh();
    } else if (const int iMove = iIndexOf(kMoveToLayer, 4, iId); iMove >= 0) {
        if (!fReadOnly) MoveSelectionToLayer(iMove);
    } else if (const int iScoped = iIndexOf(kScopedItems, 5, iId); iScoped >= 0) {
        forSelected([&](JnDiagramNode* p) {
            if (p->fIsComment()) return;
            p->ShowScoped(kScopedDepths[iScoped], 1);
            // Depth 0 hides the scoped sub-nodes and needs no new layout. The other depths, -1
            // included, show some and do.
            if (kScopedDepths[iScoped] != 0 && fAutoLayout) p->AutoLayout();
        });
        SetChanged();
    } else {
        switch (iId) {
        case kCmdRefresh:
            LoadDisplay(1);
            RefreshNodes(1);
            GrowPagesToFit();
            break;
        case kCmdInspect: ShowSelectionInModelEditor(); break;
        case kCmdDetails:
        case kCmdDiagComment:
            if (pFirst) {
                if (pFirst->fIsComment() || fStoredObject(pFirst)) {
                    pFirst->Edit();
                    // Editing can take the node out of the diagram, so its text is updated only if
                    // it is still selected.
                    if (SelectedNodes.Contains(pFirst)) pFirst->UpdateText();
                }
            } else if (JnDiagramLink* pLink = SelectedLinks.pkFirst()) {
                if (!fReadOnly) pLink->Edit();
            }
            break;
        case kCmdNarrative:
            if (fStoredObject(pFirst)) pFirst->EditNarrative();
            break;
        case kCmdEditor:
            if (fStoredObject(pFirst) && pFirst->pkGetObject()->iCanEditDiagram()) pFirst->pkGetObject()->EditDiagram();
            break;
        case kCmdObjectInformation:
            // A comment has no object to report on, so this looks for a selected link instead and
            // does nothing if there is none.
            if (!pFirst || pFirst->fIsComment()) {
                if (JnDiagramLink* pLink = SelectedLinks.pkFirst()) ShowTripleInfo(pLink->pkGetTriple());
            } else if (pFirst->pkGetObject()) {
                ShowObjectInfo(pFirst->pkGetObject(), this);
            }
            break;
        case kCmdObjectPropertiesEditor:
            if (fStoredObject(pFirst) && pkCallbacks()) pkCallbacks()->pkCreateWinObjPrp(pFirst->pkGetObject());
            break;
        case kCmdInheritancePath:
            if (RyDllToAppCallbacks* pCallbacks = pkCallbacks())
                for (JnDiagramNode* p : SelectedNodes.Snapshot())
                    if (fStoredObject(p)) pCallbacks->pkCreateWinInheritancePath(p->pkGetObject());
            break;
        case kCmdDiagUnlinkSubNode:
            if (!fReadOnly && fOneNode && fCanUnlink(pFirst)) {
                // The earlier undo shapes go first and the pointer is set afterwards, only when
                // the sub-node really left the diagram. Otherwise Undo would offer a step that did
                // not happen.
                FreeUndoShapes();
                pFirst->DeleteTriple(1);
                if (!pFirst->fIsShown()) pUndoSubNode = pFirst;
                SetChanged();
            }
            break;
        case kCmdDiagRemoveNode:
            if (fReadOnly || SelectedNodes.fIsEmpty()) break;
            FreeUndoShapes();
            // Takes the shapes off the diagram without the fDeleteObjects call that Delete makes.
            // Undo brings them back from RemovedNodes.
            forSelected([](JnDiagramNode* p) { p->RemoveNode(0, 1, 0); });
            SetChanged();
            LoadDisplay(0);
            break;
        case kCmdDelete: DeleteSelection(); break;
        case kCmdDiagUndo:
            if (!fReadOnly) UndoLast();
            break;
        case kCmdDiagFind: FindNode(); break;
        case kCmdDiagLayers:
            if (fReadOnly) break;
            LayersDialog();
            // The texts of the comments are refreshed after the dialog, whatever it changed.
            for (JnDiagramNode* p : Nodes)
                if (p->pkGetElem() && p->pkGetElem()->pkGetType() && p->pkGetElem()->pkGetType()->IsComment())
                    p->UpdateText();
            break;
        case kCmdDiagColorLayers:
            if (fReadOnly) break;
            fColorLayers = !fColorLayers;
            SetDiagramProperty(*pDiagramProps, 4, fColorLayers);
            SetChanged();
            RefreshLayers();
            break;
        case kCmdDiagLinkLabelsNone:
        case kCmdDiagLinkLabelsNames:
        case kCmdDiagLinkLabelsMeanings:
            if (fReadOnly) break;
            // The three items exclude each other: "meanings" gives names 0 and meanings 1, and
            // "none" clears both. Both flags are written to the properties, so the one switched
            // off is stored as well.
            fShowLinkNames = iId == kCmdDiagLinkLabelsNames;
            fShowMeanings = iId == kCmdDiagLinkLabelsMeanings;
            SetDiagramProperty(*pDiagramProps, 1, fShowLinkNames);
            SetDiagramProperty(*pDiagramProps, 2, fShowMeanings);
            for (JnDiagramLink* p : Links) p->UpdateText();
            Update();
            SetChanged();
            break;
        case kCmdDiagPageLayout: PageLayoutDialog(); break;
        case kCmdDiagSelectAll: SelectAll(); break;
        case kCmdDiagSpaceLinks:
            if (fReadOnly || !pFirst) break;
            pFirst->RespaceLinks();
            SetChanged();
            break;
        case kCmdDiagStraightenLinks:
            if (fReadOnly) break;
            for (JnDiagramLink* p : SelectedLinks.Snapshot()) p->Straighten();
            SetChanged();
            break;
        case kCmdDiagCenter:
            // Centring and zooming change only the view, so neither marks the diagram changed.
            CentreOn(ptLastClick.x(), ptLastClick.y());
            Update();
            break;
        case kCmdDiagZoom100:
        case kCmdDiagZoom50:
        case kCmdDiagZoom25: {
            const int iPercent = iId == kCmdDiagZoom100 ? 100 : iId == kCmdDiagZoom50 ? 50 : 25;
            ZoomAtSelection(iPercent);
            JnWinMDIBase* pFrame = JnAppMainFrame();
            auto* pBar = pFrame ? dynamic_cast<JnWinDiagBar*>(pFrame->GetToolBar(kCmdBarDazuzidavo)) : nullptr;
            // The bar or its zoom box may not exist. Only the text shown in the box is set here;
            // the zoom itself is already done.
            if (pBar && pBar->pkGetZoomBox())
                pBar->pkGetZoomBox()->setEditText(QString::fromLatin1(RyResText(iPercent == 100  ? kTxtZoom100
                                                                                : iPercent == 50 ? kTxtZoom50
                                                                                                 : kTxtZoom25)));
            break;
        }
        case kCmdPrintSetup: {
            // The selection may not survive the frame's print setup, so it is saved first and
            // selected again afterwards. Contains is asked before fSelected is read, so a shape
            // that has gone meanwhile is not touched.
            const std::vector<JnDiagramNode*> nodes = SelectedNodes.Snapshot();
            const std::vector<JnDiagramLink*> links = SelectedLinks.Snapshot();
            JnWinDiagFrame::MenuCommand(evt);
            SetFocus();
            for (JnDiagramNode* p : nodes)
                if (Nodes.Contains(p) && !p->fSelected) SelectNode(p, 1);
            for (JnDiagramLink* p : links)
                if (Links.Contains(p) && !p->fSelected) SelectLink(p, 1);
            if (fIsActiveMDIChild()) UpdateBar();
            return;
        }
        case kCmdDiagShowAllSubNodes:
            if (fReadOnly || !pFirst) break;
            pFirst->ShowSubNodes();
            pFirst->AutoLayout();
            break;
        case kCmdDiagAlwaysShowSubNodes:
            if (fReadOnly) break;
            fAlwaysShowSubNodes = !fAlwaysShowSubNodes;
            SetDiagramProperty(*pDiagramProps, 3, fAlwaysShowSubNodes);
            SetChanged();
            break;
        case kCmdDiagSetDefaultSize:
            if (fReadOnly || SelectedNodes.iCount() != 1) break;
            // Keeps the size of the one selected node for the resize command below; no node
            // changes yet, so the diagram is not marked changed.
            lDefaultNodeWidth = pFirst->GetSize().Width();
            lDefaultNodeHeight = pFirst->GetSize().Height();
            break;
        case kCmdDiagResizeToDefault:
            if (fReadOnly || SelectedNodes.fIsEmpty()) break;
            forSelected([&](JnDiagramNode* p) {
                p->fResizeTo(static_cast<int>(lDefaultNodeWidth), static_cast<int>(lDefaultNodeHeight));
            });
            LoadDisplay(1);
            SetChanged();
            break;
        case kCmdDiagShowResolvedKeys:
        case kCmdDiagHideResolvedKeys:
        case kCmdDiagShowVirtualAttributes:
        case kCmdDiagHideVirtualAttributes:
        case kCmdDiagShowInheritedSubNodes:
        case kCmdDiagHideInheritedSubNodes: {
            // Of these six items only the two for inherited sub-nodes are refused in a read-only
            // diagram.
            if (fReadOnly && (iId == kCmdDiagShowInheritedSubNodes || iId == kCmdDiagHideInheritedSubNodes)) break;
            const int fShow = iId == kCmdDiagShowResolvedKeys || iId == kCmdDiagShowVirtualAttributes ||
                              iId == kCmdDiagShowInheritedSubNodes;
            forSelected([&](JnDiagramNode* p) {
                if (p->fIsComment()) return;
                if (iId == kCmdDiagShowResolvedKeys || iId == kCmdDiagHideResolvedKeys)
                    p->ShowResolvedKeys(fShow);
                else if (iId == kCmdDiagShowVirtualAttributes || iId == kCmdDiagHideVirtualAttributes)
                    p->ShowVirtualAttributes(fShow);
                else
                    p->ShowInheritedSubNodes(fShow);
                // Showing anything leads to a new layout when automatic layout is on. Hiding does
                // so only for inherited sub-nodes: hiding resolved keys has fShow 0 and leaves the
                // layout alone.
                if (fAutoLayout && (fShow || iId == kCmdDiagHideInheritedSubNodes)) p->AutoLayout();
            });
            SetChanged();
            break;
        }
        case kCmdDiagAutoLayout:
            if (fReadOnly) break;
            forSelected([](JnDiagramNode* p) {
                if (!p->fIsComment()) p->AutoLayout();
            });
            SetChanged();
            break;
        case kCmdDiagShowInheritedLinks:
            // A setting of the view: it works in a read-only diagram and does not mark it changed.
            fShowInheritedLinks = !fShowInheritedLinks;
            LoadDisplay(1);
            RefreshNodes(0);
            break;
        case kCmdDiagCreateLinkHelp:
            if (JnWinMDIBase* pFrame = JnAppMainFrame()) pFrame->WinHelp(kCreateLinkTopic, kJnHelpContext);
            break;
        case kCmdDependencies:
        case kCmdAddToList: {
            JnContainer<JnObj> objects;
            storedObjects(objects);
            RyDllToAppCallbacks* pCallbacks = pkCallbacks();
            // Comments and nodes without a stored object are not collected, so the list can be
            // empty although nodes are selected; no browser is opened then.
            if (!objects.iGetLength() || !pCallbacks) break;
            if (iId == kCmdDependencies)
                pCallbacks->pkCreateDependencyBrowser(&objects);
            else
                pCallbacks->AddObjectsToList(this, &objects);
            break;
        }
        // The frame handles the rest, and the return skips the status text and the bar below.
        default: JnWinDiagFrame::MenuCommand(evt); return;
        }
    }
    // A command may have changed the selection or what it shows, so the status text is written
    // again after each one handled here. The bar is shared with other windows, so only the active
    // one may update it.
    ShowSelectionStatus();
    if (fIsActiveMDIChild()) UpdateBar();
}

// Adds no condition for the data diagram; the general rule decides.
int JnWinDataDiagram::fCanDelete() { return JnWinDiagram::fCanDelete(); }
