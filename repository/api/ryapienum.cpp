// The enumerators of the flat model API and how each fills its list.
#include "repository/api/ryapienum.h"
#include "repository/genobj/jndepend.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryentvwcache.h"
#include "repository/utils/jnappstate.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

// The list and its walk.

RyApiListEnumerator::~RyApiListEnumerator() { RyApiHandles::Get().Forget(this); }

void* RyApiListEnumerator::First()
{
    if (!m_pIter) return nullptr;
    m_pIter->ReStart();
    // ReStart leaves the iterator ahead of the first item, so it takes one Walk before Data has
    // something to give.
    m_pIter->Walk();
    return m_pIter->Data();
}

// Goes on with the iterator that First restarts. An enumerator thus has a single walk, and two
// loops over the same one would disturb each other.
void* RyApiListEnumerator::Next()
{
    if (!m_pIter) return nullptr;
    m_pIter->Walk();
    return m_pIter->Data();
}

// Each constructor calls this last, even after a caught exception. Without it First and Next would
// answer null while iGetCount still counted the items.
void RyApiListEnumerator::Done()
{
    if (m_list.iGetLength() && !m_pIter) m_pIter = std::make_unique<JnIteratorImpl>(m_list);
}

ObjEnumerator::ObjEnumerator(const JnContainer<JnQryObj>& items, const RyQueryStoreClient& keep)
    : Enumerator<JnQryObj>(API_OBJECT_ENUM)
{
    // The items belong to the store that the other client keeps, so this client joins that store
    // before they are listed.
    m_client.JoinStoreOf(keep);
    for (JnQryObj* p : items) Append(p);
    Done();
}

JnQryObj* RyApiQueryEnumerator::pkMap(JnQryObj* pQry)
{
    JnQrySto* pStore = m_query.GetQueryStore();
    if (!pQry || !pStore) return nullptr;
    // An object already in this store is handed back as it is; one from another store is looked up
    // here, so that a list doesn't mix stores.
    return pQry->pkGetStore() == pStore ? pQry : pStore->pkQueryQueryObject(pQry);
}

void RyApiTypesOfIndex(int iIndex, JnContainer<JnObjType>& types)
{
    // An index without a type leaves the list empty, which differs from 0, where the rows are
    // gathered and those without a type skipped.
    if (iIndex != 0) {
        if (JnObjType* pType = RyApiTypeOfIndex(iIndex)) types.AddToTail(pType);
        return;
    }
    for (int i = 1; i < kApiTypeRows; ++i)
        if (JnObjType* pType = RyApiTypeOfIndex(i)) types.AddToTail(pType);
}

// Objects.

UnscopedObjEnumerator::UnscopedObjEnumerator(JnObjType* pType, int fLibrary)
{
    if (JnQrySto* pStore = m_query.GetQueryStore()) {
        JnContainer<JnQryObj> found;
        // The null scope asks for unscoped objects. There is no catch here, so an exception from
        // the query leaves the constructor and no enumerator is made.
        pStore->iQueryObjects(found, pType, nullptr, nullptr, 0, fLibrary);
        for (JnQryObj* p : found) Append(p);
    }
    Done();
}

ScopeeEnumerator::ScopeeEnumerator(JnQryObj* pScope, JnObjType* pType)
{
    try {
        // A scope that can't be mapped must end in an empty list: passing null on would turn this
        // into the query for unscoped objects that UnscopedObjEnumerator makes.
        if (JnQryObj* pMapped = pkMap(pScope)) {
            JnContainer<JnQryObj> found;
            m_query->iQueryObjects(found, pType, pMapped, nullptr, 0, 1);
            for (JnQryObj* p : found) Append(p);
        }
    } catch (...) {
        // The list keeps what it has.
    }
    Done();
}

namespace {
// One dependant of the walk: the object, the kind it was found under, and the object
// whose search found it, which knows what that kind leads to.
struct Dependant {
    JnObj* pObj;
    DWORD dwKind;
    JnObj* pFinder;
};

// Appends what a search found, each pair of object and kind once.
void AddFound(std::vector<Dependant>& level, std::set<std::pair<JnObj*, DWORD>>& seen, const JnContainer<JnObj>& found,
              JnObj* pFinder)
{
    // The nodes are walked directly because the kind under which an object was found is in the
    // node's dwFlag, not in the object.
    for (const JnContainerNode* p = found.pHeadNode(); p; p = p->pNext) {
        auto* pObj = static_cast<JnObj*>(p->pData);
        // An object found under two kinds is entered twice, as each kind may lead elsewhere. A
        // pair met again is dropped and keeps its first finder, which also ends the walk when
        // dependencies form a circle.
        if (seen.insert({pObj, p->dwFlag}).second) level.push_back({pObj, p->dwFlag, pFinder});
    }
}
} // namespace

// Walks breadth first: one complete search over all kinds fills the level, then each entry is
// searched in turn and its finds go to the end. An object that is not stored gives an empty list.
DependantEnumerator::DependantEnumerator(JnQryObj* pQry)
{
    try {
        JnObj* pObj = pQry->pobjMakeReal(nullptr);
        JnQrySto* pStore = m_query.GetQueryStore();
        if (pObj && pObj->fIsStored() && pStore) {
            std::vector<Dependant> level;
            std::set<std::pair<JnObj*, DWORD>> seen;
            JnContainer<JnObj> found;
            pObj->GetDependencies(&found, kJnDepAllKinds, kJnDepComplete, nullptr);
            AddFound(level, seen, found, pObj);
            // Indexes, not iterators: the level grows while it is walked.
            for (size_t i = 0; i < level.size(); ++i) {
                // A copy, not a reference, since AddFound may make the vector move its entries.
                Dependant d = level[i];
                // The finder is asked, not the found object. If A found B under kind k, A says
                // which kinds to follow from B; B is then the finder of what that search yields.
                DWORD dwNext = d.pFinder->GetNextLevelDependencyFlag(d.dwKind);
                JnContainer<JnObj> next;
                d.pObj->GetDependencies(&next, dwNext, kJnDepFirstOnly, nullptr);
                AddFound(level, seen, next, d.pObj);
            }
            // Objects entered under several kinds become one item here, as the list holds each
            // item once.
            for (const Dependant& d : level) Append(pStore->pkQueryReal(d.pObj));
            // A circle can lead back to the start, so it is taken out both as the given query
            // object mapped here and as the one made from the real object.
            Remove(pkMap(pQry));
            Remove(pStore->pkQueryReal(pObj));
        }
    } catch (...) {
        // The list keeps what it has.
    }
    Done();
}

AttributeEnumerator::AttributeEnumerator(JnQryObj* pQry)
{
    try {
        JnObjType* pType = pQry->pkGetType();
        bool fEntity = pType && pType == pk_TYPE_Entity;
        bool fView = pType && pType == pk_TYPE_View;
        // For a type other than entity or view this stays null, and so do all the steps after it,
        // which leaves the list empty.
        JnObj* pObj = fEntity || fView ? pQry->pobjMakeReal(nullptr) : nullptr;
        JnQryObj* pMapped = pObj && pObj->fIsStored() ? pkMap(pQry) : nullptr;
        JnEnt* pEnt = nullptr;
        JnEntVw* pVw = nullptr;
        if (pMapped && fEntity) {
            pEnt = JnEntSto::pkAddEntity(pMapped, 0);
            if (pEnt) pEnt->Expand();
        } else if (pMapped) {
            // A view has no relations read from itself: they come from its entity, and the view
            // then serves as the filter on the attributes below.
            pVw = RyEntVwCache::GetJnEntVw(pObj, 1, 1);
            pEnt = pVw ? pVw->pkGetEntity() : nullptr;
        }
        if (pEnt) {
            JnContainer<JnEntRel> relations;
            for (int i = 0; i < kRelGroups; ++i)
                relations.CopyContainer(pEnt->rkGetRelations(static_cast<Rel_Group>(i)));
            // Sorted once after all groups are gathered, so that rank orders the relations across
            // groups and not just within one.
            SortContainer(relations, iJnSortEntRelsByRank);
            for (JnEntRel* pRel : relations)
                for (JnEntAtr* pAtr : pRel->rkAttributes()) {
                    // For an entity pVw is null and every attribute passes. For a view an
                    // attribute passes when it is one of the view's attributes or keys.
                    if (pVw && !pVw->fIsAtr(pAtr) && !pVw->fIsKey(pAtr)) continue;
                    JnObj* pAtrObj = pAtr->pobjGetAtrObject();
                    if (pAtrObj) Append(m_query->pkQueryReal(pAtrObj));
                }
        }
    } catch (...) {
        // The list keeps what it has.
    }
    Done();
}

NamedObjectEnumerator::NamedObjectEnumerator(const char* pszName, JnContainer<JnObjType>& types)
    : Enumerator<JnQryObj>(API_OBJECT_ENUM)
{
    try {
        JnQrySto* pStore = m_client.GetQueryStore();
        if (pszName && *pszName && pStore) {
            // The resolver is given a writable buffer, so it gets a copy and the caller's name
            // stays untouched.
            std::string strName = pszName;
            JnContainer<JnObj> candidates;
            pobjJNResolveObjName(candidates, strName.data(), types, nullptr, 0, 0, 1);
            for (JnObj* pObj : candidates) Append(pStore->pkQueryReal(pObj));
        }
    } catch (...) {
        // The list keeps what it has.
    }
    Done();
}

// Triples.

TripleEnumerator::TripleEnumerator(JnQryObj* pSource, LONG lVerbId) : Enumerator<JnQryObj>(API_TRIPLE_ENUM)
{
    try {
        JnQrySto* pStore = m_client.GetQueryStore();
        // A source from another store is mapped into this one first. Without a store of its own
        // the enumerator asks the source as given.
        JnQryObj* pMapped = !pStore || pSource->pkGetStore() == pStore ? pSource : pStore->pkQueryQueryObject(pSource);
        JnVerb* pVerb = lVerbId && Meta() ? Meta()->Verbs().Find(lVerbId) : nullptr;
        // A null verb stands for all verbs, so an id that was not found must stop here. Id 0 goes
        // on with null, while an unknown id gives an empty list and not every triple.
        if (pMapped && (!lVerbId || pVerb)) {
            JnContainer<JnQryTrp> triples;
            pMapped->iQueryTriples(triples, pVerb, 0, 0);
            for (JnQryTrp* p : triples) Append(p);
        }
    } catch (...) {
        // The list keeps what it has.
    }
    Done();
}

TargetTripleEnumerator::TargetTripleEnumerator(JnQryObj* pTarget, LONG lVerbId) : Enumerator<JnQryObj>(API_TRIPLE_ENUM)
{
    try {
        JnVerb* pVerb = lVerbId && Meta() ? Meta()->Verbs().Find(lVerbId) : nullptr;
        // A virtual object has no real one whose chain could be walked, so its list is empty.
        JnObj* pObj = pTarget->fIsVirtual() ? nullptr : pTarget->pobjGetReal();
        if (pObj && pObj->fIsStored() && (!lVerbId || pVerb)) {
            for (JnTripleChain* pLink = pObj->pkGetTripleChain(); pLink; pLink = pLink->pkGetNext()) {
                JnTriple* t = pLink->pkGetTriple();
                // The chain can also hold triples in which this object is not the target, so the
                // target is compared for each one.
                if (!t || !t->fIsVisible(0, nullptr) || t->pobjGetTarget() != pObj) continue;
                if (pVerb && t->pkGetVerb() != pVerb) continue;
                Append(pTarget->pkGetStore()->pkQueryReal(t));
            }
        }
    } catch (...) {
        // The list keeps what it has.
    }
    Done();
}

// Verbs.

VerbEnumerator::VerbEnumerator(JnObjType* pSource, JnObjType* pTarget) : Enumerator<JnVerb>(API_VERB_ENUM)
{
    if (JnMetaData* pMeta = Meta())
        for (JnVerb* pVerb : pMeta->Verbs().Elements()) {
            // The try is inside the loop, so a verb that throws doesn't end the search for the
            // verbs after it.
            try {
                // With a source and no target only the source type is compared. With neither,
                // every verb is kept without being asked for its types.
                bool fKeep =
                    pSource ? pVerb->pkGetSourceType() == pSource && (!pTarget || pVerb->pkGetTargetType() == pTarget)
                            : !pTarget || pVerb->pkGetTargetType() == pTarget;
                if (fKeep) Append(pVerb);
            } catch (...) {
                // A verb whose test fails is left out.
            }
        }
    Done();
}
