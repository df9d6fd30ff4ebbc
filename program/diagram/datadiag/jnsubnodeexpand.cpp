// A data node's related objects shown as sub-nodes: the entity's resolved keys and virtual
// attributes, the sub-nodes it inherits and the objects scoped to it, each kind switched on
// and off and refreshed after the model changed; and the missing sub-nodes of its verbs.
#include "program/diagram/datadiag/jndatanode.h"
#include "program/diagram/jndiagframe.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnbasicobj.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnapplication.h"
#include "repository/view/jndisplay.h"
#include "repository/view/jnent.h"

#include <cstring>
#include <functional>
#include <unordered_set>
#include <vector>

namespace {
// The kinds of expansion, by their provenance flag and state.
enum Kind { kResolvedKeys, kVirtualAttributes, kInherited, kScoped };

// Returns a reference so that one helper serves both to test the flag and to set it. A kind
// without a case of its own, here kScoped, falls to the default, so a new kind needs its case
// added or it would share the scoped flag.
int& Provenance(JnDiagramNode* p, Kind e)
{
    switch (e) {
    case kResolvedKeys: return p->fAddedAsResolvedKey;
    case kVirtualAttributes: return p->fAddedAsVirtualAttr;
    case kInherited: return p->fAddedAsInheritedSubNode;
    default: return p->fAddedByShowScoped;
    }
}

// Keeps the order of the diagram type's elements. The searches below take the first match, so that
// order decides which element wins when several fit. Without a window or a diagram type the list
// is empty and the callers' loops do nothing.
std::vector<JnDiagramElem*> NodeElems(JnWinDiagram* pWindow)
{
    std::vector<JnDiagramElem*> elems;
    JnDiagramType* pType = pWindow ? pWindow->pkGetDiagramType() : nullptr;
    if (!pType) return elems;
    for (JnBasicObject* p : pType->Elems())
        if (auto* pElem = dynamic_cast<JnDiagramElem*>(p); pElem && pElem->IsNode()) elems.push_back(pElem);
    return elems;
}

// The element's verb starts at the node's element type.
int fStartsAtNode(JnDiagramElem* pElem, JnDiagramNode* pNode)
{
    JnVerb* pVerb = pElem ? pElem->GetVerb() : nullptr;
    return pVerb && pNode->pkGetElem() && pVerb->pkGetSourceType() == pNode->pkGetElem()->pkGetType();
}

JnQrySto* QueryStore(JnWinDiagram* pWindow)
{
    if (!pWindow) return nullptr;
    // The store is made on first demand and then reused by later calls on the same window.
    if (!pWindow->pkGetQueryStore()) pWindow->NewQueryClient();
    return pWindow->pkGetQueryStore();
}

// The entity's attributes in the order of its relations' ranks, each with its relation.
void ForEachAttribute(JnWinDiagram* pWindow, JnObj* pObj, int fCheck,
                      const std::function<void(JnEntRel*, JnEntAtr*)>& fn)
{
    JnQrySto* pStore = QueryStore(pWindow);
    JnQryObj* pQuery = pStore && pObj ? pStore->pkQueryReal(pObj) : nullptr;
    JnEnt* pEnt = pQuery ? JnEntSto::pkAddEntity(pQuery, fCheck) : nullptr;
    if (!pEnt) return;
    // The entity is expanded before its relations are read.
    pEnt->Expand();
    JnContainer<JnEntRel> relations;
    for (int g = 0; g < kRelGroups; ++g)
        for (JnEntRel* pRel : pEnt->rkGetRelations(static_cast<Rel_Group>(g))) relations.AddToTail(pRel);
    // The relations of the groups are put in one list first, so the ranks order them across groups
    // and not just within one.
    SortContainer(relations, iJnSortEntRelsByRank);
    for (JnEntRel* pRel : relations)
        for (JnEntAtr* pAtr : pRel->rkAttributes()) fn(pRel, pAtr);
    relations.FlushElems();
}

JnVerb* RelationVerb(JnEntRel* pRel)
{
    JnQryTrp* pTriple = pRel ? pRel->pkGetRelationTriple() : nullptr;
    return pTriple ? pTriple->pkGetVerb() : nullptr;
}

// Whether the attribute is a resolved key (fKeys) or a virtual attribute.
int fTakesAttribute(JnEntRel* pRel, JnEntAtr* pAtr, int fKeys)
{
    // With fKeys 0 the class alone decides. With fKeys 1 a foreign key is taken through whatever
    // relation it comes, while an attribute of another class is taken only through the
    // owned-entity verb, and a virtual one not at all. An attribute therefore never counts as both
    // kinds.
    const JnEntAtrDsp dsp(pAtr);
    const Atr_Group eClass = dsp.eGetAtrTyp();
    if (!fKeys) return eClass == Atr_Virtual;
    JnVerb* pVerb = RelationVerb(pRel);
    const int fOwned = pVerb && pVerb->Alias() && pVerb == pk_VERB_EntOwnedEnt;
    return eClass == Atr_ForeignKey || (fOwned && eClass != Atr_Virtual);
}

const char* AliasName(JnVerb* pVerb) { return pVerb && pVerb->Alias() ? pVerb->Alias()->pszGetName() : nullptr; }

// The stored triple behind a collected query triple.
JnTriple* BaseTriple(JnQryTrp* pQuery) { return dynamic_cast<JnTriple*>(pQuery->pobjGetBaseReal()); }
} // namespace

// An object reached through two relations appears twice in the result, and attributes without an
// object are left out.
std::vector<JnObj*> EntityAttributeObjects(JnWinDiagram* pWindow, JnObj* pEntity, int fKeys)
{
    std::vector<JnObj*> objects;
    ForEachAttribute(pWindow, pEntity, 1, [&](JnEntRel* pRel, JnEntAtr* pAtr) {
        if (!fTakesAttribute(pRel, pAtr, fKeys)) return;
        if (JnObj* pObj = pAtr->pobjGetAtrObject()) objects.push_back(pObj);
    });
    return objects;
}

// ---- the common steps ----

namespace {
// A new sub-node of the object under the node, placed 16 units on from the last one made.
JnDiagramNode* NewSubNode(JnDiagramNode* pNode, JnDiagramElem* pElem, JnObj* pObj, int& iMade, int fCheck)
{
    const Rectangle r = pNode->BoundingBox();
    // The first sub-node made (iMade 0) lands 16 right of and below the parent's corner, the third
    // (iMade 2) 48.
    const int x = r.Left() + 16 + 16 * iMade, y = r.Top() + 16 + 16 * iMade;
    auto* pSub = new JnDataNode(pElem, x, y, pNode->pkGetWindow(), pNode, nullptr, pObj, fCheck);
    // A data node that could not get its object or triple stays unshown and belongs to the caller,
    // so it is deleted here. The count is not raised, so a failed one leaves no gap in the
    // staircase of positions.
    if (!pSub->pkGetObject() || !pSub->fIsShown()) {
        delete pSub;
        return nullptr;
    }
    ++iMade;
    return pSub;
}

// Shown with its provenance; the window lays out at its next refresh.
void Adopt(JnDiagramNode* pSub, Kind e, int fRefresh)
{
    // Callers that show many nested nodes pass 0 and refresh them together at the end, as
    // ShowScoped does.
    if (fRefresh) pSub->Refresh();
    pSub->Show(0);
    // This mark is what HideKind and the refresh methods later go by. A sub-node without it is not
    // touched when the kind is switched off.
    Provenance(pSub, e) = 1;
    if (JnWinDiagram* pWindow = pSub->pkGetWindow()) pWindow->fAutoLayout = 1;
}

// One sub-node hidden with its own sub-nodes, whatever "Always Show Sub-Nodes" says.
void HideOne(JnDiagramNode* pSub)
{
    JnWinDiagram* pWindow = pSub->pkGetWindow();
    // The setting belongs to the whole window, so it is saved, cleared just for the nested hiding
    // and put back.
    const int fAlways = pWindow ? pWindow->fAlwaysShowSubNodes : 0;
    if (pWindow) pWindow->fAlwaysShowSubNodes = 0;
    pSub->HideSubNodes();
    if (pWindow) pWindow->fAlwaysShowSubNodes = fAlways;
    pSub->Hide(0);
}

// The sub-nodes of the kind, last to first, that the test keeps (all without one) hidden.
void HideKind(JnDiagramNode* pNode, Kind e, const std::function<int(JnDiagramNode*)>& fKeep = nullptr)
{
    // Works on a copy of the list, since hiding may change SubNodes during the walk.
    std::vector<JnDiagramNode*> subs = pNode->SubNodes.Snapshot();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if (Provenance(*it, e) && (!fKeep || !fKeep(*it))) HideOne(*it);
}

// The state must be the node's own field, passed by reference. It reads 0 while the node
// refreshes, so code reached from Refresh sees the kind as switched off and does not start another
// expansion on its account. The real value is set just before the repaint.
void End(JnDiagramNode* pNode, int& rState, int iValue)
{
    rState = 0;
    pNode->Refresh();
    rState = iValue;
    pNode->RePaint();
}

// Does for the scoped depth what End does for the on/off states. The depth is kept in an int8_t,
// so it must lie between -128 and 127; -1 stands for no limit.
void EndScoped(JnDiagramNode* pNode, int iDepth)
{
    pNode->cScopedDepth = 0;
    pNode->Refresh();
    pNode->cScopedDepth = static_cast<int8_t>(iDepth);
    pNode->RePaint();
}

// A node without a window counts as read-only, so the callers may use the window after this test.
int fReadOnly(JnDiagramNode* pNode)
{
    JnWinDiagram* pWindow = pNode->pkGetWindow();
    return !pWindow || pWindow->fIsReadOnly();
}
} // namespace

// Hides from the deepest level up and leaves the node itself shown. The lists are copied because
// hiding may change them.
void JnDiagramNode::HideSubNodes()
{
    std::vector<JnDiagramNode*> subs = SubNodes.Snapshot();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        (*it)->HideSubNodes();
        (*it)->Hide(0);
    }
}

// Compares object pointers among the current sub-nodes; those in HiddenSubNodes are not searched.
// A null object would match a sub-node that has none, so callers check for null first.
JnDiagramNode* JnDiagramNode::pFindSubNode(JnObj* pObj)
{
    for (JnDiagramNode* p : SubNodes)
        if (p->pkGetObject() == pObj) return p;
    return nullptr;
}

// ---- elements ----

namespace {
// The verb must match by pointer, have an alias and start at the node's type. The test of pVerb
// keeps a null known verb from matching an element that has no verb.
JnDiagramElem* FieldElem(JnDiagramNode* pNode, JnVerb* pVerb)
{
    for (JnDiagramElem* pElem : NodeElems(pNode->pkGetWindow()))
        if (pElem->GetVerb() == pVerb && pVerb && pVerb->Alias() && fStartsAtNode(pElem, pNode)) return pElem;
    return nullptr;
}
} // namespace

JnDiagramElem* JnDiagramNode::pFindFieldElem() { return FieldElem(this, pk_VERB_EntHasFld); }

JnDiagramElem* JnDiagramNode::pFindKnownFieldElem() { return FieldElem(this, pk_VERB_EntKnownFld); }

JnDiagramElem* JnDiagramNode::pFindElemForType(JnQryObj* pQuery)
{
    if (!pQuery) return nullptr;
    // Matches on the type alone, not on the verb. If two verbs of the node lead to the same type,
    // the first element in the diagram type's order is used.
    for (JnDiagramElem* pElem : NodeElems(pkGetWindow()))
        if (pElem->pkGetType() == pQuery->pkGetType() && fStartsAtNode(pElem, this)) return pElem;
    return nullptr;
}

// ---- resolved keys and virtual attributes ----

namespace {
void ShowAttributes(JnDiagramNode* pNode, int fShow, int fKeys)
{
    if (fReadOnly(pNode)) return;
    const Kind e = fKeys ? kResolvedKeys : kVirtualAttributes;
    // A reference, because End must write the node's own field.
    int& rState = fKeys ? pNode->fResolvedKeysShown : pNode->fVirtualAttrsShown;
    if (!fShow) {
        HideKind(pNode, e);
        End(pNode, rState, 0);
        return;
    }
    int iMade = 0;
    ForEachAttribute(pNode->pkGetWindow(), pNode->pkGetObject(), 0, [&](JnEntRel* pRel, JnEntAtr* pAtr) {
        if (!fTakesAttribute(pRel, pAtr, fKeys)) return;
        JnDiagramElem* pElem = nullptr;
        if (fKeys) {
            // The relation's verb picks the element: an owned entity's attributes show as known
            // fields, a referred entity's as fields. A foreign key that comes through another verb
            // passes fTakesAttribute but gets no element, and is skipped below.
            JnVerb* pVerb = RelationVerb(pRel);
            if (pVerb == pk_VERB_EntOwnedEnt)
                pElem = pNode->pFindKnownFieldElem();
            else if (pVerb == pk_VERB_EntRefersEnt)
                pElem = pNode->pFindFieldElem();
        } else {
            pElem = pNode->pFindFieldElem();
        }
        if (!pElem) return;
        JnObj* pObj = pAtr->pobjGetAtrObject();
        // An object that already has a sub-node keeps it with its present marks. This lets the
        // refresh methods call the show step again without making doubles.
        if (!pObj || pNode->pFindSubNode(pObj)) return;
        if (JnDiagramNode* pSub = NewSubNode(pNode, pElem, pObj, iMade, 0)) Adopt(pSub, e, 1);
    });
    End(pNode, rState, 1);
}
} // namespace

void JnDiagramNode::ShowResolvedKeys(int fShow) { ShowAttributes(this, fShow, 1); }

void JnDiagramNode::ShowVirtualAttributes(int fShow) { ShowAttributes(this, fShow, 0); }

int JnDiagramNode::fIsAttributeOf(JnObj* pParentObject)
{
    // A node that neither expansion added has nothing to go stale, so it passes without a query.
    if (!fAddedAsResolvedKey && !fAddedAsVirtualAttr) return 1;
    int fFound = 0;
    ForEachAttribute(pkGetWindow(), pParentObject, 1, [&](JnEntRel*, JnEntAtr* pAtr) {
        // The walk cannot be stopped early, so once the object is found the remaining attributes
        // are just passed over.
        if (!fFound && pAtr->pobjGetAtrObject() == pkGetObject()) fFound = 1;
    });
    return fFound;
}

int JnDiagramNode::RefreshResolvedKeys()
{
    // First hides the keys whose attribute is gone, then runs the show step, which adds the
    // missing ones and passes over those kept.
    HideKind(this, kResolvedKeys, [&](JnDiagramNode* p) { return p->fIsAttributeOf(pkGetObject()); });
    ShowResolvedKeys(1);
    return 1;
}

int JnDiagramNode::RefreshVirtualAttributes()
{
    HideKind(this, kVirtualAttributes, [&](JnDiagramNode* p) { return p->fIsAttributeOf(pkGetObject()); });
    ShowVirtualAttributes(1);
    return 1;
}

// ---- inherited sub-nodes ----

void JnDiagramNode::CollectTriplesByDepth(JnContainer<JnQryTrp>& out, JnQryObj* pQuery, int iDepth)
{
    // A query triple is itself a query object, so the recursion collects the triples that start at
    // triples. Depth 0 takes the object's own triples, depth 1 also the triples of those, and a
    // negative depth goes on without limit.
    if (!pQuery) return;
    JnContainer<JnQryTrp> triples;
    pQuery->iQueryTriples(triples, nullptr, 1, 0);
    SortContainer(triples, iJnSortRelTrpsByRank);
    for (JnQryTrp* pTriple : triples) {
        // Also ends the recursion: with no depth limit, triples that lead back to one another
        // would otherwise be followed for ever.
        if (out.Has(pTriple)) continue;
        out.AddToTail(pTriple);
        // The nested triples are added right after their triple, before its next sibling.
        // ShowInheritedSubNodes depends on this order when it handles replacements.
        if (iDepth != 0) CollectTriplesByDepth(out, pTriple, iDepth < 0 ? -1 : iDepth - 1);
    }
    triples.FlushElems();
}

void JnDiagramNode::CollectRelatedTriples(JnContainer<JnQryTrp>& out, JnQryObj* pQuery)
{
    CollectTriplesByDepth(out, pQuery, -1);
}

namespace {
// The stored triples of the node's object that it inherits, as the inherited sub-nodes take
// them: not its own, not to an object it scopes, not of an owning verb.
std::vector<JnTriple*> InheritedTriples(JnDiagramNode* pNode)
{
    std::vector<JnTriple*> triples;
    JnObj* pObj = pNode->pkGetObject();
    JnQrySto* pStore = QueryStore(pNode->pkGetWindow());
    JnQryObj* pQuery = pStore && pObj ? pStore->pkQueryReal(pObj) : nullptr;
    if (!pQuery) return triples;
    JnContainer<JnQryTrp> collected;
    pNode->CollectRelatedTriples(collected, pQuery);
    for (JnQryTrp* pQueryTriple : collected) {
        JnTriple* t = BaseTriple(pQueryTriple);
        // A triple whose source is the object itself is its own, not inherited. The source of
        // those that remain may be another object or a triple.
        if (!t || !t->pobjGetTarget() || t->pobjGetSource() == pObj) continue;
        if (t->pobjGetTarget()->pobjGetScope() == pObj) continue;
        if (t->pkGetVerb() && t->pkGetVerb()->Owning()) continue;
        triples.push_back(t);
    }
    collected.FlushElems();
    return triples;
}
} // namespace

void JnDiagramNode::ShowInheritedSubNodes(int fShow)
{
    if (fReadOnly(this)) return;
    if (!fShow) {
        HideKind(this, kInherited);
        End(this, fInheritedSubNodesShown, 0);
        return;
    }
    int iMade = 0;
    for (JnTriple* t : InheritedTriples(this)) {
        JnDiagramElem* pElem = nullptr;
        // A triple that starts at another triple counts only if that one is a "replaces" triple.
        // Say s replaces X and t leads from s to Y: the inherited sub-node named X is hidden, and
        // Y is shown with X's element. If no inherited sub-node of that name is present at this
        // point, pElem stays null and t is skipped.
        if (auto* s = dynamic_cast<JnTriple*>(t->pobjGetSource())) {
            const char* pszAlias = s->pkGetVerbAlias() ? s->pkGetVerbAlias()->pszGetName() : nullptr;
            if (!pszAlias || std::strcmp(pszAlias, "replaces") != 0 || !s->pobjGetTarget()) continue;
            const std::string strReplaced = s->pobjGetTarget()->pszGetName();
            std::vector<JnDiagramNode*> subs = SubNodes.Snapshot();
            for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
                JnDiagramNode* p = *it;
                if (!p->fAddedAsInheritedSubNode || !p->pkGetObject() || strReplaced != p->pkGetObject()->pszGetName())
                    continue;
                // The walk runs from last to first, so if several sub-nodes bear the name, the
                // element of the one standing first is used.
                pElem = p->pkGetElem();
                HideOne(p);
            }
        } else {
            // The alias names are compared instead of the verbs, since an inherited triple's verb
            // may start at another type than the node's and so be a different object with the same
            // alias.
            const char* pszAlias = AliasName(t->pkGetVerb());
            for (JnDiagramElem* p : NodeElems(pkGetWindow())) {
                const char* pszElemAlias = AliasName(p->GetVerb());
                // Verbs of different types may share an alias name: the element also shows the
                // target's type.
                if (pszAlias && pszElemAlias && fStartsAtNode(p, this) && std::strcmp(pszAlias, pszElemAlias) == 0 &&
                    p->pkGetType() == t->pobjGetTarget()->pkGetObjType()) {
                    pElem = p;
                    break;
                }
            }
        }
        // Tested after the replacement above, so on a refresh the replaced sub-node is hidden
        // again even when its replacement is already there.
        if (!pElem || pFindSubNode(t->pobjGetTarget())) continue;
        if (JnDiagramNode* pSub = NewSubNode(this, pElem, t->pobjGetTarget(), iMade, 0)) Adopt(pSub, kInherited, 1);
    }
    End(this, fInheritedSubNodesShown, 1);
}

int JnDiagramNode::fIsInheritedSubNode(JnDiagramNode* pSub)
{
    // Collects the inherited triples anew on each call, so RefreshInheritedSubNodes pays for one
    // collection per inherited sub-node.
    for (JnTriple* t : InheritedTriples(this))
        if (t->pobjGetTarget() == pSub->pkGetObject()) return 1;
    return 0;
}

int JnDiagramNode::RefreshInheritedSubNodes()
{
    HideKind(this, kInherited, [&](JnDiagramNode* p) { return fIsInheritedSubNode(p); });
    ShowInheritedSubNodes(1);
    return 1;
}

// ---- scoped objects ----

int JnDiagramNode::fIsScopedVia(JnObj* pNodeObject, JnObj* pObj)
{
    JnQrySto* pStore = QueryStore(pkGetWindow());
    JnQryObj* pQuery = pStore && pNodeObject ? pStore->pkQueryReal(pNodeObject) : nullptr;
    if (!pQuery || !pObj) return 0;
    // Looks through the verbs of the diagram's node elements that run from the node object's type
    // to the other object's type. Being scoped is not tested here: ShowScoped gets its candidates
    // from the scope query.
    for (JnDiagramElem* pElem : NodeElems(pkGetWindow())) {
        JnVerb* pVerb = pElem->GetVerb();
        if (!pVerb || pVerb->pkGetSourceType() != pNodeObject->pkGetObjType() ||
            pVerb->pkGetTargetType() != pObj->pkGetObjType())
            continue;
        JnContainer<JnQryTrp> triples;
        pQuery->iQueryTriples(triples, pVerb, 0, 0);
        // The answer is held in a flag instead of returned from the loop, so that the container is
        // flushed in either case.
        int fFound = 0;
        for (JnQryTrp* p : triples)
            if (!p->fIsVirtual() && p->pkGetTarget() && p->pkGetTarget()->pobjGetBaseReal() == pObj) fFound = 1;
        triples.FlushElems();
        if (fFound) return 1;
    }
    return 0;
}

int JnDiagramNode::fIsDirectSubNode(JnObj* pObj)
{
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (!pMdl || !pObj || !pkGetObject()) return 0;
    // Asks the local model, not the query store. ShowScoped leaves such objects out when they have
    // no sub-node, since ShowSubNodes is what brings them back.
    for (JnDiagramElem* pElem : NodeElems(pkGetWindow()))
        if (fStartsAtNode(pElem, this) && pMdl->fHasTriple(pkGetObject(), pElem->GetVerb(), pObj)) return 1;
    return 0;
}

void JnDiagramNode::ShowScoped(int iDepth, int fExplicit)
{
    if (fReadOnly(this)) return;
    // An explicit call marks the node for good. Calls that come down from a parent pass 0 and stop
    // at a marked node, so a depth chosen for it outlasts changes made higher up.
    if (fExplicit)
        fScopedSetExplicitly = 1;
    else if (fScopedSetExplicitly)
        return;
    if (iDepth == 0) {
        std::vector<JnDiagramNode*> subs = SubNodes.Snapshot();
        // The nested scoped sub-nodes are taken down first, then the sub-node itself. One whose
        // depth was set explicitly returns from the nested call at once but is still hidden here.
        for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
            if (!(*it)->fAddedByShowScoped) continue;
            (*it)->ShowScoped(0, 0);
            HideOne(*it);
        }
        EndScoped(this, 0);
        return;
    }
    JnQrySto* pStore = QueryStore(pkGetWindow());
    JnObj* pObj = pkGetObject();
    JnQryObj* pQuery = pStore && pObj ? pStore->pkQueryReal(pObj) : nullptr;
    if (!pQuery) return;
    JnContainer<JnQryObj> scoped;
    pQuery->iQueryObjects(scoped, nullptr, nullptr, 0);
    // Pairs each query object with its stored object, as the query object finds the element and
    // the stored one becomes the sub-node's. Objects with nothing stored behind them drop out.
    std::vector<std::pair<JnQryObj*, JnObj*>> objects;
    for (JnQryObj* p : scoped)
        if (JnObj* pStored = p->pobjGetBaseReal()) objects.emplace_back(p, pStored);
    scoped.FlushElems();
    int iMade = 0;
    // Depth 2 gives 1 for the sub-nodes and 0 for theirs; a negative depth stays -1 all the way
    // down.
    const int iNext = iDepth < 0 ? -1 : iDepth - 1;
    for (const auto& [pScopedQuery, pScopedObj] : objects) {
        if (!fIsScopedVia(pObj, pScopedObj)) continue;
        if (JnDiagramNode* pSub = pFindSubNode(pScopedObj)) {
            // Called even when iNext is 0, which closes the deeper level. Going from depth 2 to 1
            // thus keeps the first level and hides the scoped sub-nodes under it.
            pSub->ShowScoped(iNext, 0);
            continue;
        }
        if (fIsDirectSubNode(pScopedObj)) continue;
        JnDiagramElem* pElem = pFindElemForType(pScopedQuery);
        if (!pElem) continue;
        JnDiagramNode* pSub = NewSubNode(this, pElem, pScopedObj, iMade, 0);
        if (!pSub) continue;
        Adopt(pSub, kScoped, 0);
        // A sub-node just made has no scoped sub-nodes to close, so depth 0 needs no call.
        if (iNext != 0) pSub->ShowScoped(iNext, 0);
    }
    // Makes up for the refresh that Adopt was told to leave out, now that the nested sub-nodes are
    // in place.
    for (JnDiagramNode* p : SubNodes.Snapshot())
        if (p->fAddedByShowScoped) p->Refresh();
    EndScoped(this, iDepth);
}

int JnDiagramNode::RefreshScoped()
{
    JnObj* pObj = pkGetObject();
    std::vector<JnDiagramNode*> subs = SubNodes.Snapshot();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        if ((*it)->fAddedByShowScoped && !fIsScopedVia(pObj, (*it)->pkGetObject())) HideOne(*it);
    JnWinDiagram* pWindow = pkGetWindow();
    // ShowScoped would return at once in a read-only window, so the node is refreshed here
    // instead, with its depth at 0 meanwhile and restored afterwards.
    if (!pWindow || pWindow->fIsReadOnly()) {
        const int8_t cDepth = cScopedDepth;
        cScopedDepth = 0;
        Refresh();
        cScopedDepth = cDepth;
        return 1;
    }
    ShowScoped(cScopedDepth, 0);
    return 1;
}

// ---- the sub-nodes of the node's verbs ----

void JnDiagramNode::ShowSubNodes()
{
    JnWinDiagram* pWindow = pkGetWindow();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    JnObj* pObj = pkGetObject();
    if (!fHasHiddenSubNodes() || !pWindow || !pWindow->pkGetDiagramType() || !pMdl || !pObj) return;
    const Rectangle r = BoundingBox();
    int i = 0;
    for (JnDiagramElem* pElem : NodeElems(pWindow)) {
        if (!fStartsAtNode(pElem, this)) continue;
        JnContainer<JnTriple> found;
        pMdl->QueryTriple(pObj, pElem->GetVerb(), nullptr, nullptr, &found);
        // The targets are copied out before sub-nodes are made, because building a data node may
        // create triples.
        std::vector<JnObj*> targets;
        for (JnTriple* t : found)
            if (t->pobjGetTarget()) targets.push_back(t->pobjGetTarget());
        found.FlushElems();
        for (JnObj* pTarget : targets) {
            if (pFindSubNode(pTarget)) continue;
            // A hidden sub-node of the same object is restored in preference to making a second
            // one. Comments are passed over, and the restoring waits until the walk through
            // HiddenSubNodes is done, as it may change that list.
            JnDiagramNode* pKept = nullptr;
            for (JnDiagramNode* p : HiddenSubNodes)
                if (!p->fIsComment() && p->pkGetObject() == pTarget) pKept = p;
            if (pKept) {
                pKept->Restore(0);
                continue;
            }
            // New sub-nodes go in one column, 16 units apart: the third stands at Top + 48. The
            // count runs on across the elements, and restored or failed nodes do not raise it. The
            // last argument has the component triple checked, so a node that cannot get one stays
            // unshown and is deleted.
            auto* pSub =
                new JnDataNode(pElem, r.Left() + 16, r.Top() + 16 + 16 * i, pWindow, this, nullptr, pTarget, 1);
            if (!pSub->fIsShown()) {
                delete pSub;
                continue;
            }
            ++i;
            pSub->Refresh();
        }
    }
    Refresh();
    AutoLayout();
}
