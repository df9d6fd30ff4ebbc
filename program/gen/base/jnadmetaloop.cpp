// The meta loops.
#include "program/gen/base/jnadmetaloop.h"

#include "actiondiagram/variable/ryvarstore.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryentvwcache.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"

#include <algorithm>
#include <unordered_set>

// Fills the item lists of the meta loops and steps the view loop. The loops nest by context: the
// view loop supplies the current entity view, from which the dependency and relation loops take
// their entity, and the attribute loop takes its relation from the relation loop. An inner loop
// reads its context once, in its constructor, so the outer loop must have been stepped first and a
// new inner loop is needed after each outer step. A missing variable, context or entity view
// leaves the list empty, and the first step then answers 0.
int fIsMetaObjectLoop(int iKind)
{
    switch (iKind) {
    case AD_META_OBJECTS:
    case AD_META_DEFINED_VALUE:
    case AD_META_INHERITANCE:
    case AD_META_PROPERTIES:
    case AD_META_PROPERTY_TARGETS: return 1;
    default: return 0;
    }
}

JnADMetaWhileVarGrp::JnADMetaWhileVarGrp(const std::vector<int>& classes)
    : JnADMetaWhile<JnADVariableGroup>(AD_META_WHILE_VAR_GROUP)
{
    m_groups.reserve(classes.size());
    for (int e : classes) m_groups.push_back({e});
    // The items point into m_groups, so they are taken only after the vector is full; growing it
    // later could move the groups and leave the items dangling.
    for (JnADVariableGroup& g : m_groups) AddItem(&g);
}

JnADMetaWhileGrpVar::JnADMetaWhileGrpVar(RyVariableStore* pStore, const std::vector<int>& classes)
    : JnADMetaWhileVar(AD_META_VARIABLES, static_cast<RyVariable*>(nullptr))
{
    if (!pStore) return;
    JnContainer<RyVariable> valid;
    pStore->GetValidVariables(valid);
    // The classes in turn, each with its variables in store order.
    JnADMetaWhileVarGrp groups(classes);
    // With classes {3, 1} and a store holding a (class 1), b (class 3) and c (class 1), the list
    // becomes b, a, c. A class listed twice gives its variables twice.
    while (groups.fNext()) {
        const int eClass = groups.pkGetItem()->eClass;
        for (RyVariable* p : valid)
            if (static_cast<int>(p->eClass()) == eClass) AddItem(p);
    }
}

JnADMetaWhileVarAllFld::JnADMetaWhileVarAllFld(RyVariable* pVariable)
    : JnADMetaWhile<JnObj>(AD_META_FIELDS), JnADMetaVarLoop(pVariable)
{
    if (!pVariable) return;
    pVariable->Populate();
    for (JnObj* p : pVariable->rFields()) AddItem(p);
}

JnADMetaWhileVarNonVwFld::JnADMetaWhileVarNonVwFld(RyVariable* pVariable, RyQueryStoreClient&)
    : JnADMetaWhile<JnObj>(AD_META_NON_VIEW_FIELDS), JnADMetaVarLoop(pVariable)
{
    if (!pVariable) return;
    pVariable->Populate();
    // The fields of all views are gathered before any field is added, since one view holding a
    // field is enough to leave it out. The rest keep the variable's field order.
    std::unordered_set<JnObj*> viewFields;
    for (JnObj* pView : pVariable->rViews()) {
        JnContainer<JnObj> fields;
        VwHasFld(pView, &fields);
        for (JnObj* p : fields) viewFields.insert(p);
    }
    for (JnObj* p : pVariable->rFields())
        if (!viewFields.count(p)) AddItem(p);
}

JnADMetaWhileVarVw::JnADMetaWhileVarVw(RyVariable* pVariable, JnObj* pView, RyQueryStoreClient& client)
    : JnADMetaWhile<JnObj>(AD_META_VIEWS), JnADMetaVarLoop(pVariable), m_client(client)
{
    if (!pVariable) return;
    pVariable->Populate();
    // A named view is taken here without asking whether the variable has it; fNext makes that
    // test.
    if (pView) {
        AddItem(pView);
        return;
    }
    for (JnObj* p : pVariable->rViews()) AddItem(p);
}

JnADMetaWhileVarVw::~JnADMetaWhileVarVw() { delete m_pStepClient; }

int JnADMetaWhileVarVw::fNext()
{
    // Cleared first, so that after the last step no entity view is left, although pkGetItem still
    // gives the last view.
    m_pEntVw = nullptr;
    while (JnADMetaWhile<JnObj>::fNext()) {
        JnObj* pView = pkGetItem();
        // Tested at each step rather than once, so a view the variable does not have, named or
        // listed, is passed over. The position still counts it.
        if (!m_pVariable || !m_pVariable->rViews().Has(pView)) continue;
        // Each step reads through a client of its own, the previous one let go.
        delete m_pStepClient;
        m_pStepClient = new RyQueryStoreClient(0);
        m_pStepClient->JoinStoreOf(m_client);
        m_pEntVw = RyEntVwCache::GetJnEntVw(pView, 1, 0);
        return 1;
    }
    return 0;
}

JnQryObj* JnADMetaWhileVarVw::pkGetCurrentQuery() const
{
    JnObj* pView = pkGetItem();
    // The query comes from the store of the client given to the constructor, not from the step's
    // own, so that client must outlive the loop.
    JnQrySto* pStore = pView ? m_client.GetQueryStore() : nullptr;
    return pStore ? pStore->pkQueryReal(pView) : nullptr;
}

namespace {
JnQryObj* pkCurrentEntity(JnADMetaWhileVarVw* pContext)
{
    JnEntVw* pVw = pContext ? pContext->pkGetEntityView() : nullptr;
    JnEnt* pEnt = pVw ? pVw->pkGetEntity() : nullptr;
    return pEnt ? pEnt->pkGetQueryObject() : nullptr;
}

// The triples of the verb of every entity (and the entities each holds) that target the entity.
void DependenciesOn(JnQryObj* pEntity, JnVerb* pVerb, JnContainer<JnQryObj>& entities, JnADMetaWhile<JnQryTrp>& loop)
{
    // Collected over all entities before sorting, so the rank order runs across the whole verb and
    // not entity by entity.
    JnContainer<JnQryTrp> found;
    for (JnQryObj* pQ : entities) {
        JnContainer<JnQryTrp> triples;
        pQ->iQueryTriples(triples, pVerb, 0, 0);
        for (JnQryTrp* pT : triples)
            if (pT->pkGetTarget() == pEntity) found.AddToTail(pT);
    }
    SortContainer(found, iJnSortQryTrpsByRank);
    for (JnQryTrp* pT : found) loop.AddItem(pT);
}
} // namespace

JnADMetaWhileVwDepRel::JnADMetaWhileVwDepRel(JnADMetaWhileVarVw* pContext)
    : JnADMetaWhile<JnQryTrp>(AD_META_DEPENDENCIES), m_pContext(pContext)
{
    JnQryObj* pEntity = pkCurrentEntity(pContext);
    JnQrySto* pStore = pEntity ? pEntity->pkGetStore() : nullptr;
    if (!pStore) return;
    // Every entity of the store and, through their scopes, the entities they hold.
    JnContainer<JnQryObj> entities, pending;
    std::unordered_set<JnQryObj*> seen;
    pStore->iQueryObjects(pending, pk_TYPE_Entity, nullptr, nullptr, 0, 1);
    // A work list: each entity taken from the head appends those it holds to the tail. An entity
    // reached by two ways, or by a cycle, is expanded once, which ends the walk and keeps its
    // triples from being collected twice.
    while (JnQryObj* pQ = pending.PeekHead()) {
        pending.Remove(pQ);
        if (!seen.insert(pQ).second) continue;
        entities.AddToTail(pQ);
        JnContainer<JnQryObj> held;
        pQ->iQueryObjects(held, pk_TYPE_Entity, nullptr, 0);
        for (JnQryObj* p : held) pending.AddToTail(p);
    }
    // Two separate calls keep the verbs apart: every owning triple comes before the first
    // referring one, whatever their ranks.
    DependenciesOn(pEntity, pk_VERB_EntOwnedEnt, entities, *this);
    DependenciesOn(pEntity, pk_VERB_EntRefersEnt, entities, *this);
}

JnADMetaWhileVwRel::JnADMetaWhileVwRel(int iOperation, JnADMetaWhileVarVw* pContext)
    : JnADMetaWhile<JnEntRel>(AD_META_RELATIONS), m_pContext(pContext)
{
    JnEntVw* pVw = pContext ? pContext->pkGetEntityView() : nullptr;
    JnEnt* pEnt = pVw ? pVw->pkGetEntity() : nullptr;
    if (!pEnt) return;
    static const Rel_Group s_entity[] = {Rel_KnownBy, Rel_Has, Rel_Derived};
    static const Rel_Group s_field[] = {Rel_OwnedBy, Rel_RefersTo};
    const bool fEntity = iOperation == AD_META_ENTITY_RELATIONS;
    // Any operation other than AD_META_ENTITY_RELATIONS takes the field groups. The array order is
    // the visiting order of the groups, and dependency order applies only within one group.
    const Rel_Group* pFirst = fEntity ? s_entity : s_field;
    const Rel_Group* pEnd = fEntity ? std::end(s_entity) : std::end(s_field);
    for (const Rel_Group* p = pFirst; p != pEnd; ++p)
        for (JnEntRel* pRel : pEnt->rkGetRelationsDependencyOrder(*p))
            if (!pVw->fOmitsRelation(pRel)) AddItem(pRel);
}

namespace {
// The attribute a loop visits for an attribute: its shared one, else its redirection, else
// itself; the flag tells a shared or redirected one, and for a key whether it is real
// outside a known-by relation.
JnEntAtr* pkVisited(JnEntAtr* pAtr, int& rFlag)
{
    rFlag = 0;
    JnEntAtr* p = pAtr->pkGetSharedAttr() ? pAtr->pkGetSharedAttr() : pAtr->pkGetRedirectionAttr();
    if (p) {
        rFlag = 1;
        return p;
    }
    // A real key without a relation gets flag 1, and a real key from a Rel_KnownBy relation gets
    // 0. An attribute that is neither key, shared nor redirected keeps 0.
    if (pAtr->fIsKey()) {
        JnEntRel* pRel = pAtr->pkGetRelation();
        rFlag = pAtr->fIsReal() && (!pRel || pRel->eGetRelationGroup() != Rel_KnownBy);
    }
    return pAtr;
}

JnObj* pobjFieldOf(JnEntAtr* pAtr)
{
    JnQryObj* pField = pAtr ? pAtr->pkGetFinalAttr() : nullptr;
    return pField ? pField->pobjGetBaseReal() : nullptr;
}
} // namespace

JnADMetaWhileRelAtr::JnADMetaWhileRelAtr(JnADMetaWhileVwRel* pContext, RyVariable* pVariable)
    : JnADMetaWhile<JnEntAtr>(AD_META_ATTRIBUTES), m_pContext(pContext)
{
    JnEntRel* pRel = pContext ? pContext->pkGetItem() : nullptr;
    JnEntVw* pVw = pContext && pContext->pkGetContext() ? pContext->pkGetContext()->pkGetEntityView() : nullptr;
    if (!pRel || !pVw || !pVariable) return;
    pVariable->Populate();
    // The fields are put in a set because every attribute of the relation is looked up in it.
    std::unordered_set<JnObj*> fields(pVariable->rFields().begin(), pVariable->rFields().end());
    for (JnEntAtr* pAtr : pRel->rkAttributes()) {
        int iFlag = 0;
        JnEntAtr* pItem = pkVisited(pAtr, iFlag);
        // Both tests are made on the attribute that replaces the original, so a shared attribute
        // counts by its own field and its own place in the view.
        if (pVw->fIsAtr(pItem) && fields.count(pobjFieldOf(pItem))) AddItem(pItem, iFlag);
    }
}

namespace {
// The number is held as the object's name: "12" gives 12, while a null object or a name that does
// not start with a number gives 0.
int iNumberOf(JnQryObj* pNumber)
{
    const char* psz = pNumber ? pNumber->pszGetName() : nullptr;
    return psz ? std::atoi(psz) : 0;
}
} // namespace

JnADMetaWhileVwKeyAtr::JnADMetaWhileVwKeyAtr(JnEntVw* pEntVw, JnADMetaWhileVarVw* pContext)
    : JnADMetaWhile<JnEntAtr>(AD_META_KEY_ATTRIBUTES), m_pEntVw(pEntVw), m_pContext(pContext)
{
    if (!pEntVw) return;
    JnContainer<JnEntAtr> keys;
    pEntVw->iGetKeys(keys);
    struct Key {
        JnEntAtr* pAtr;
        int iRank;
        int iPrecedence;
        int iPlace;
    };
    std::vector<Key> sorted;
    for (JnEntAtr* pAtr : keys) {
        JnEntRel* pRel = pAtr->pkGetRelation();
        JnQryTrp* pRelTrp = pRel ? pRel->pkGetRelationTriple() : nullptr;
        // A key that comes from no relation, or whose relation has no triple, ranks 0 and so
        // stands ahead of keys with positive ranks.
        sorted.push_back({pAtr, pRelTrp ? pRelTrp->iGetRank() : 0, 0, 0});
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Key& a, const Key& b) { return a.iRank < b.iRank; });
    // Must follow the rank sort, because the place that stands in for a missing precedence is the
    // index in that order plus one.
    for (size_t i = 0; i < sorted.size(); ++i) {
        Key& k = sorted[i];
        JnQryTrp* pKey = pEntVw->pkHasKeyTriple(k.pAtr);
        JnQryTrp* pKeyRel = pEntVw->pkHasKeyRelTriple(k.pAtr);
        JnQryObj* pNumber = pKey ? pKey->QueryProperty(pk_VERB_TrpPrecedenceNbr) : nullptr;
        // The precedence on the key triple wins; the one on the key relation triple is asked for
        // only when the first is missing.
        if (!pNumber && pKeyRel) pNumber = pKeyRel->QueryProperty(pk_VERB_TrpPrecedenceRelNbr);
        k.iPlace = static_cast<int>(i) + 1;
        // If A, B and C stand in rank order and only C has a precedence, 1, the values are 1, 2
        // and 1, and the loop visits A, C, B.
        k.iPrecedence = pNumber ? iNumberOf(pNumber) : k.iPlace;
    }
    // Index order: by precedence, the rank order where precedences are equal.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Key& a, const Key& b) { return a.iPrecedence < b.iPrecedence; });
    for (const Key& k : sorted) {
        int iFlag = 0;
        JnEntAtr* pItem = pkVisited(k.pAtr, iFlag);
        AddItem(pItem, iFlag);
    }
}
