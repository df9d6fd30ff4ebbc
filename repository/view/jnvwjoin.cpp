// The joins of a view: its navigations to virtual attributes, the joins that cover them, the
// join relations with their type and selection, the numbered join specifications and the
// entities a statement over the view reads.
#include "repository/view/jnvwjoin.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentset.h"
#include "repository/view/jnentvw.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"

#include "resources/ids/entity.h"

#include <vector>

namespace {
// The relations must be the same objects in the same order: R1, R2 does not match R2, R1. Equal
// lengths are checked first so that j stays inside b.
bool fSameRelations(JnContainer<JnEntRel>& a, JnContainer<JnEntRel>& b)
{
    if (a.iGetLength() != b.iGetLength()) return false;
    auto j = b.begin();
    for (JnEntRel* r : a) {
        if (r != *j) return false;
        ++j;
    }
    return true;
}
} // namespace

JnVwJoinRel::JnVwJoinRel(JnEntVw* pView, JnEntRel* pRel) : m_pView(pView), m_pRel(pRel)
{
    m_pJoinTriple = pView->pkGetJoinRelTriple(pRel);
    if (m_pJoinTriple) {
        m_pTypeTriple = m_pJoinTriple->pkQueryFirstTriple(pk_VERB_TrpTypeSys);
        m_pSelectionTriple = m_pJoinTriple->pkQueryFirstTriple(pk_VERB_TrpDependingSet);
    }
    m_pType = m_pTypeTriple ? m_pTypeTriple->pkGetTarget() : nullptr;
    // Without a type triple, and so also without a join triple, the relation counts as a left
    // join.
    m_eType = m_pTypeTriple ? eJnGetViewJoinTypeGroup(m_pType) : VwJoin_Left;
    m_pSelection = m_pSelectionTriple ? m_pSelectionTriple->pkGetTarget() : nullptr;
    // The set stays null if no entity is found for the selection's scope, even though the
    // selection itself is kept.
    if (m_pSelection)
        if (JnEnt* pEnt = JnEntSto::pkAddEntity(m_pSelection->pkGetScope(), pView->fReportsErrors()))
            m_pSet = new JnEntSet(pEnt, m_pSelection, pView->fReportsErrors());
    // The view learns of the relation here, which lets pkFindJoinRelation return it the next time
    // instead of making a second one.
    pView->AddJoinRelation(this);
}

// The set is made by the constructor and owned here.
JnVwJoinRel::~JnVwJoinRel() { delete m_pSet; }

JnVwJoin::JnVwJoin(JnEntVw* pView, JnContainer<JnEntRel>& relations, JnContainer<JnEntAtr>& from,
                   JnContainer<JnEntAtr>& to)
    : m_pView(pView), m_pJoinRel(nullptr)
{
    // The lists are copied because pkBuildJoin passes locals that end with its call.
    m_relations.CopyContainer(relations);
    m_from.CopyContainer(from);
    m_to.CopyContainer(to);
    if (!pView) return;
    // The last relation of the join, the one that reaches the target, decides its type and
    // selection.
    m_pJoinRel = pView->pkFindJoinRelation(m_relations.PeekTail());
    if (m_pJoinRel) m_pJoinRel->AddJoin(this);
    // The join must be known to the view before its navigations are built: building them may need
    // this same join again, and pkFindRelationJoin then finds it instead of recursing without end.
    pView->AddJoin(this);
    BuildNavigations();
}

void JnVwJoin::BuildNavigations()
{
    // A from attribute that is itself virtual has to be fetched by another navigation before this
    // join can use it.
    for (JnEntAtr* a : m_from)
        if (!a->fIsReal())
            if (JnVwNav* pNav = m_pView->pkFindVirtualNavigation(a)) m_navigations.Add(pNav);
}

JnEnt* JnVwJoin::pkGetFromEntity()
{
    JnEntAtr* pFirst = m_from.PeekHead();
    // The attribute's own relation goes first, because a from attribute may be a shared or
    // redirected one that belongs to another entity than the first relation's.
    if (pFirst && pFirst->pkGetRelation()) return pFirst->pkGetRelation()->pkGetEntity();
    return m_relations.PeekHead() ? m_relations.PeekHead()->pkGetEntity() : nullptr;
}

JnEnt* JnVwJoin::pkGetToEntity()
{
    JnEntAtr* pFirst = m_to.PeekHead();
    if (pFirst && pFirst->pkGetRelation()) return pFirst->pkGetRelation()->pkGetEntity();
    JnEntRel* pLast = m_relations.PeekTail();
    JnQryTrp* pTriple = pLast ? pLast->pkGetRelationTriple() : nullptr;
    return pTriple ? JnEntSto::pkHasEntity(pTriple->pkGetTarget()) : nullptr;
}

JnEntTbl* JnVwJoin::pkGetFromTable()
{
    JnEnt* pEnt = pkGetFromEntity();
    return pEnt && m_pView ? m_pView->pkGetEntityTable(pEnt) : nullptr;
}

JnEntTbl* JnVwJoin::pkGetToTable()
{
    JnEnt* pEnt = pkGetToEntity();
    return pEnt && m_pView ? m_pView->pkGetEntityTable(pEnt) : nullptr;
}

int JnVwJoin::iExpandJoin(int iFrom, int iNext, JnVwNav* pNav, JnContainer<JnVwJoinSpec>& specs)
{
    // A join met again inside the navigations it needs has its tables numbered already.
    if (m_fExpanding) return iNext;
    m_fExpanding = 1;
    // Tables needed for the from attributes are numbered first, and the join takes the next free
    // number. From 1 with 2 free, a join needing one simple join yields 1 to 2 for that one and 1
    // to 3 for itself, and returns 4.
    for (JnVwNav* p : m_navigations) iNext = p->iExpandNavigation(iFrom, iNext, specs);
    m_fExpanding = 0;
    specs.AddToTail(new JnVwJoinSpec(pNav, this, iFrom, iNext));
    return iNext + 1;
}

JnVwNav::JnVwNav(JnEntVw* pView, JnContainer<JnEntRel>& relations, JnEntAtr* pVirtual) : m_pView(pView)
{
    m_relations.CopyContainer(relations);
    AddVirtual(pVirtual);
    // As with the joins, registering precedes building, so that a navigation met again while its
    // joins are built is found and reused.
    pView->AddNavigation(this);
    BuildJoins();
}

void JnVwNav::BuildJoins()
{
    // The chain is worked from its end, and pkBuildJoin lowers iPos past the relations it takes
    // in. If in a chain of three the last join covers positions 2 and 1, the loop goes on with 0.
    for (int iPos = m_relations.iGetLength() - 1; iPos >= 0; --iPos) m_joins.Add(pkBuildJoin(iPos));
}

JnVwJoin* JnVwNav::pkBuildJoin(int& iPos)
{
    std::vector<JnEntRel*> chain(m_relations.begin(), m_relations.end());
    JnEntRel* r = chain[iPos];
    JnContainer<JnEntRel> relations;
    relations.AddToTail(r);
    JnContainer<JnEntAtr> to(1);
    JnQryTrp* pTriple = r->pkGetRelationTriple();
    // The shared semantics, whose keys the relation's attributes were copied from: a reporting
    // build of the target made since (for a join selection's set) holds other records.
    if (JnEnt* pTarget = pTriple ? JnEntSto::pkAddEntity(pTriple->pkGetTarget(), 0) : nullptr)
        pTarget->iGetKeyAttributes(to);
    JnContainer<JnEntAtr> keys;
    keys.CopyContainer(to);
    JnContainer<JnEntAtr> from;
    for (;;) {
        from.FlushElems();
        // The from attributes follow the order of the keys, since they are paired with the to list
        // by position. A shared attribute is preferred to a redirected one, and that to the
        // relation's own.
        for (JnEntAtr* k : keys) {
            for (JnEntAtr* a : r->rkAttributes()) {
                if (a->pkGetCopied() != k) continue;
                from.AddToTail(a->pkGetSharedAttr()        ? a->pkGetSharedAttr()
                               : a->pkGetRedirectionAttr() ? a->pkGetRedirectionAttr()
                                                           : a);
                break;
            }
        }
        // The key passes through an entity whose own keys carry it: its table need not be read.
        JnContainer<JnEntAtr> ownKeys;
        if (r->pkGetEntity()) r->pkGetEntity()->iGetKeyAttributes(ownKeys);
        bool fAllKeys = true;
        for (JnEntAtr* a : from) fAllKeys = fAllKeys && ownKeys.Has(a);
        // Say A relates to B and B to C, and B's attributes for C are among B's keys. A then
        // carries these values itself, so one join leads from A straight to C. The walk ends at
        // the first attribute that is no key, or at the start of the chain.
        if (!fAllKeys || iPos == 0) break;
        r = chain[--iPos];
        relations.Add(r);
        keys.FlushElems();
        keys.CopyContainer(from);
    }
    // Navigations that share a stretch of relations share its join object too.
    if (JnVwJoin* pJoin = m_pView->pkFindRelationJoin(relations)) return pJoin;
    return new JnVwJoin(m_pView, relations, from, to);
}

int JnVwNav::iExpandNavigation(int iFrom, int iNext, JnContainer<JnVwJoinSpec>& specs)
{
    int iRef = iFrom;
    for (JnVwJoin* pJoin : m_joins) {
        JnVwJoinSpec* pDone = nullptr;
        // A join already numbered from the same reference is reused, so two navigations with a
        // common start read its table once. The same join from another reference gets a new
        // number.
        for (JnVwJoinSpec* s : specs)
            if (s->pkGetJoin() == pJoin && s->iGetFromReference() == iRef) pDone = s;
        if (pDone) {
            iRef = pDone->iGetToReference();
            continue;
        }
        iNext = pJoin->iExpandJoin(iRef, iNext, this, specs);
        // iExpandJoin returns one more than the number it gave its target, and the next join
        // starts from that target. Two simple joins from 1 give 1 to 2 and 2 to 3.
        iRef = iNext - 1;
    }
    return iNext;
}

void JnEntVw::BuildJoinNavigation()
{
    Gather(pk_VERB_VwJoinTrp, m_joinRelTriples, VwErr_Joins);
    // The attributes closed over what they are based on, breadth first.
    JnContainer<JnEntAtr> closure(1);
    JnContainer<JnEntAtr> frontier(1);
    for (auto* pList : {&m_attributes, &m_keys, &m_selAttributes}) frontier.CopyContainer(*pList);
    while (frontier.iGetLength()) {
        closure.CopyContainer(frontier);
        JnContainer<JnEntAtr> next(1);
        // Only attributes not yet in the closure move on to the next round, so the loop ends even
        // if attributes are based on each other in a circle.
        for (JnEntAtr* a : frontier)
            for (JnEntAtr* b : a->rkGetBasedOn())
                if (!closure.Has(b)) next.AddToTail(b);
        frontier.FlushElems();
        frontier.CopyContainer(next);
    }
    for (JnEntAtr* a : closure) {
        if (a->fIsReal()) continue;
        m_virtuals.Add(a);
        // The result is not needed: a new navigation registers itself with the view.
        pkFindVirtualNavigation(a);
    }
}

JnVwNav* JnEntVw::pkFindVirtualNavigation(JnEntAtr* pAtr)
{
    if (!pAtr || pAtr->iGetError() == kMsgVirtualCircularity) return nullptr;
    JnContainer<JnEntRel> chain;
    pAtr->FindVirtualNavigation(chain);
    if (!chain.iGetLength()) return nullptr;
    // A single relation without a triple, or with a marked one, makes the whole chain unusable,
    // and no navigation is made.
    for (JnEntRel* r : chain)
        if (!r->pkGetRelationTriple() || r->pkGetRelationTriple()->iGetFlag()) return nullptr;
    if (JnVwNav* pNav = pkFindRelationNavigation(chain)) {
        pNav->AddVirtual(pAtr);
        return pNav;
    }
    return new JnVwNav(this, chain, pAtr);
}

JnVwNav* JnEntVw::pkFindRelationNavigation(JnContainer<JnEntRel>& relations)
{
    for (JnVwNav* p : m_navigations)
        if (fSameRelations(p->rkGetRelations(), relations)) return p;
    return nullptr;
}

JnVwJoin* JnEntVw::pkFindRelationJoin(JnContainer<JnEntRel>& relations)
{
    for (JnVwJoin* p : m_joins)
        if (fSameRelations(p->rkGetRelations(), relations)) return p;
    return nullptr;
}

JnVwJoinRel* JnEntVw::pkFindJoinRelation(JnEntRel* pRel)
{
    // Join types and selections apply to entity relations only; for others the join has no join
    // relation.
    if (!pRel || !pRel->fIsEntityRelation()) return nullptr;
    for (JnVwJoinRel* p : m_joinRelations)
        if (p->pkGetRelation() == pRel) return p;
    return new JnVwJoinRel(this, pRel);
}

int JnEntVw::iGetJoinSpecifications(JnContainer<JnVwJoinSpec>& out)
{
    out.SetTestUnique(0);
    // Reference 1 is where each navigation starts, so the joined tables are numbered from 2. The
    // list is not emptied here and should come in empty, as entries left in it would be matched as
    // joins already numbered.
    int iNext = 2;
    for (JnVwNav* pNav : m_navigations) {
        bool fUsed = false;
        // A navigation made only to feed a join is not expanded at this level; iExpandJoin reaches
        // it where it is needed.
        for (JnEntAtr* a : pNav->rkGetVirtuals()) fUsed = fUsed || m_virtuals.Has(a) || fIsAtr(a) || fIsKey(a);
        if (fUsed) iNext = pNav->iExpandNavigation(1, iNext, out);
    }
    return out.iGetLength();
}

int JnEntVw::iGetReferencedEntities(JnContainer<JnEnt>& out)
{
    out.FlushElems();
    out.SetTestUnique(1);
    // The view's own entity counts only if real attributes are read from it; a join that starts
    // there still brings it in below.
    if (m_pEnt && fHasReals()) out.Add(m_pEnt);
    for (JnVwJoin* pJoin : m_joins) {
        if (!pJoin->iGetRelCount()) continue;
        if (JnEnt* pTo = pJoin->pkGetToEntity()) out.Add(pTo);
        if (JnEnt* pFrom = pJoin->pkGetFromEntity()) out.Add(pFrom);
    }
    return out.iGetLength();
}

int JnEntVw::fHasJoinSelection()
{
    for (JnVwJoinRel* p : m_joinRelations)
        if (p->pkGetSet()) return 1;
    return 0;
}

int JnEntVw::fHasJoinType(VwJoinTyp_Group eType)
{
    for (JnVwJoinRel* p : m_joinRelations)
        if (p->eGetJoinType() == eType) return 1;
    return 0;
}

int JnEntVw::fHasJoinVirtuals()
{
    // A join has navigations only when some of its from attributes are virtual.
    for (JnVwJoin* p : m_joins)
        if (p->rkGetNavigations().iGetLength()) return 1;
    return 0;
}
