// The finders of the dependency analysis: the objects that have an effective triple of a verb
// pointing at an object (the full search with its cache, and the quick try over stored
// triples), and the target of an object's first effective triple of a verb.
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryqrydata.h"
#include "repository/query/ryquerystoremgr.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"

namespace {
// The object that owns a triple hung off other triples: the first source that is no triple.
JnObj* pobjRealSource(JnObj* pSource)
{
    while (pSource && pSource->fIsTriple()) pSource = static_cast<JnTriple*>(pSource)->pobjGetSource();
    return pSource;
}

int iLength(const RySimpleContainer<JnObj>& list)
{
    int n = 0;
    for (auto* p = list.pHead(); p; p = p->pNext) ++n;
    return n;
}

void AddAbsent(RySimpleContainer<JnObj>& list, JnObj* pObj)
{
    if (!list.Has(pObj)) list.AddToTail(pObj);
}

// One search of the sources of a verb for an object.
class SourceSearch {
public:
    SourceSearch(RyCancelDialogCtrl* pCancel, JnObj* pObj, JnVerb* pVerb, JnQrySto* pStore)
        : m_pCancel(pCancel), m_pVerb(pVerb), m_pStore(pStore), m_pSearch(pObj)
    {
        JnVerb* pQualVerb = pVerb->Qualifier();
        if (pQualVerb && pQualVerb->pkGetTargetType() == pk_TYPE_Qualifier &&
            pVerb->pkGetTargetType() == pk_TYPE_Field) {
            m_pQualVerb = pQualVerb;
            m_pQualifier = pObj->pobjGetQualifierAsName();
            if (m_pQualifier && pObj->pobjGetScope()) m_pSearch = pObj->pobjGetScope();
        }
    }

    JnObj* pobjGetSearchObject() const { return m_pSearch; }
    JnObj* pobjGetQualifier() const { return m_pQualifier; }
    RySimpleContainer<JnObj>& rkFound() { return m_found; }

    // Walks every triple of the verb; false on a cancel.
    bool fRun()
    {
        for (JnTriple* t : m_pVerb->GetTriples())
            if (!fExamine(t)) return false;
        return true;
    }

private:
    // The transforms of a stored object; null when it has no query object or on a cancel.
    RySimpleContainer<JnObj>* pTransforms(JnObj* pObj, bool& rfCancelled)
    {
        JnQryObj* pQry = m_pStore->pkQueryReal(pObj);
        return pTransforms(pQry, rfCancelled);
    }
    RySimpleContainer<JnObj>* pTransforms(JnQryObj* pQry, bool& rfCancelled)
    {
        if (!pQry) return nullptr;
        RySimpleContainer<JnObj>& list = RyQryData::GetRyQryDataRyObjTransforms(pQry, 0)->GetTransforms(m_pCancel);
        rfCancelled = fRyCancelRequested(m_pCancel);
        return rfCancelled ? nullptr : &list;
    }

    // Whether the qualifier triples of a (query) triple fit the object's qualifier: none
    // without one, else the first targets it.
    bool fQualifierMatches(JnQryObj* pTriple)
    {
        JnContainer<JnQryTrp> qualifiers;
        pTriple->iQueryTriples(qualifiers, m_pQualVerb, 0, 0);
        JnQryTrp* pFirst = qualifiers.PeekHead();
        if (!m_pQualifier) return !pFirst;
        return pFirst && pFirst->pkGetTarget() && pFirst->pkGetTarget()->pobjGetReal() == m_pQualifier;
    }

    bool fExamine(JnTriple* t)
    {
        if (!t || t->pkGetVerb() != m_pVerb || !t->fIsVisible(0, nullptr)) return true;
        JnObj* pSource = t->pobjGetSource();
        JnObj* pTarget = t->pobjGetTarget();
        if (!pSource || !pSource->fIsStored() || m_visited.Has(pSource)) return true;
        if (!pTarget || !pTarget->fIsStored()) return true;
        bool fCancelled = false;
        if (pTarget != m_pSearch) {
            if (m_pVerb->fIsNonInherit()) return true;
            RySimpleContainer<JnObj>* pList = pTransforms(pTarget, fCancelled);
            if (fCancelled) return false;
            if (!pList || !pList->Has(m_pSearch)) return true;
        }
        if (m_pVerb->fIsNonInherit()) {
            JnObj* pReal = pobjRealSource(pSource);
            AddAbsent(m_found, pReal);
            AddAbsent(m_visited, pReal);
            return true;
        }
        if (m_pQualVerb && !fStoredQualifierFits(t, fCancelled)) return !fCancelled;
        // The verbs from the real source outward.
        RySimpleContainer<JnVerb> chain;
        JnObj* pReal = pSource;
        while (pReal->fIsTriple()) {
            auto* pOwner = static_cast<JnTriple*>(pReal);
            chain.AddToHead(pOwner->pkGetVerb());
            pReal = pOwner->pobjGetSource();
            if (!pReal) return true;
        }
        chain.AddToTail(m_pVerb);
        RySimpleContainer<JnObj>* pList = pTransforms(pReal, fCancelled);
        if (fCancelled) return false;
        if (!pList) return true;
        for (auto* p = pList->pHead(); p; p = p->pNext) {
            JnObj* pX = p->pItem;
            if (m_visited.Has(pX)) continue;
            bool fMatch = false;
            if (!fMatches(pX, chain, fMatch)) return false;
            if (fMatch) AddAbsent(m_found, pX);
            m_visited.AddToTail(pX);
        }
        return true;
    }

    // The stored triple's own qualifier triples against the object's qualifier.
    bool fStoredQualifierFits(JnTriple* t, bool& rfCancelled)
    {
        JnQryObj* pQt = m_pStore->pkQueryReal(t);
        if (!pQt) return false;
        JnContainer<JnQryTrp> qualifiers;
        pQt->iQueryTriples(qualifiers, m_pQualVerb, 0, 0);
        JnQryTrp* pFirst = qualifiers.PeekHead();
        if (!pFirst) return !m_pQualifier;
        if (!m_pQualifier) return false;
        RySimpleContainer<JnObj>* pList = pTransforms(pFirst->pkGetTarget(), rfCancelled);
        return pList && pList->Has(m_pQualifier);
    }

    // Whether X still has an effective triple of the chain pointing at the search object; false
    // on a cancel. Only the triples of the searched verb, the chain's last level, are matched.
    bool fMatches(JnObj* pX, RySimpleContainer<JnVerb>& chain, bool& rfMatch)
    {
        JnQryObj* pXq = m_pStore->pkQueryReal(pX);
        if (!pXq) return true;
        JnContainer<JnQryObj> current;
        current.AddToTail(pXq);
        JnContainer<JnQryTrp> candidates;
        for (auto* v = chain.pHead(); v; v = v->pNext) {
            candidates.FlushElems();
            for (JnQryObj* pMember : current) {
                if (fRyCancelRequested(m_pCancel)) return false;
                JnContainer<JnQryTrp> found;
                pMember->iQueryTriples(found, v->pItem, 0, 0);
                for (JnQryTrp* q : found) candidates.AddToTail(q);
            }
            current.FlushElems();
            for (JnQryTrp* q : candidates) current.AddToTail(q);
        }
        for (JnQryTrp* q : candidates) {
            JnQryObj* pTarget = q->pkGetTarget();
            if (!pTarget || pTarget->fIsVirtual() || pTarget->pobjGetReal() != m_pSearch) continue;
            if (m_pQualVerb && !fQualifierMatches(q)) continue;
            rfMatch = true;
            return true;
        }
        return true;
    }

    RyCancelDialogCtrl* m_pCancel;
    JnVerb* m_pVerb;
    JnQrySto* m_pStore;
    JnObj* m_pSearch;
    JnVerb* m_pQualVerb = nullptr;
    JnObj* m_pQualifier = nullptr;
    RySimpleContainer<JnObj> m_found;
    RySimpleContainer<JnObj> m_visited;
};
} // namespace

int RyFindTripleSources(RyCancelDialogCtrl* pCancel, JnObj* pObj, JnVerb* pVerb, RySimpleContainer<JnObj>* pOut)
{
    if (!pObj || !pObj->fIsStored() || !pVerb) return 0;
    RySimpleContainer<JnObj> local;
    RySimpleContainer<JnObj>& out = pOut ? *pOut : local;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    if (!pStore) return 0;
    SourceSearch search(pCancel, pObj, pVerb, pStore);
    JnQryObj* pQry = pStore->pkQueryReal(search.pobjGetSearchObject());
    if (RyQryDataRyTripleSources* pCached =
            RyQryData::GetRyQryDataRyTripleSources(pQry, pVerb, search.pobjGetQualifier())) {
        out.CopyContainer(pCached->GetSources(), 1, 1);
        return iLength(out);
    }
    bool fDone = search.fRun();
    out.CopyContainer(search.rkFound(), 1, 1);
    if (!fDone) return 0;
    if (pQry)
        pQry->SetQryData(new RyQryDataRyTripleSources(pQry, pVerb, &search.rkFound(), pQry->GetQryData(),
                                                      search.pobjGetQualifier()));
    return iLength(out);
}

int RyFindRealTripleSource(JnObj* pObj, RySimpleContainer<JnVerb>* pVerbs, RySimpleContainer<JnObj>* pOut)
{
    if (!pObj || !pVerbs) return 0;
    for (JnTripleChain* pLink = pObj->pkGetTripleChain(); pLink; pLink = pLink->pkGetNext()) {
        JnTriple* t = pLink->pkGetTriple();
        if (!t || t->pobjGetTarget() != pObj || !pVerbs->Has(t->pkGetVerb()) || !t->fIsVisible(0, nullptr)) continue;
        JnObj* pReal = pobjRealSource(t->pobjGetSource());
        if (!pReal) continue;
        if (pOut && !pOut->Has(pReal)) pOut->AddToHead(pReal);
        return 1;
    }
    return 0;
}

JnObj* RyFindTripleTarget(JnObj* pObj, JnVerb* pVerb)
{
    if (!pObj || !pObj->fIsStored() || !pVerb) return nullptr;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore ? pStore->pkQueryReal(pObj) : nullptr;
    if (!pQry) return nullptr;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    JnQryTrp* pFirst = triples.PeekHead();
    JnQryObj* pTarget = pFirst ? pFirst->pkGetTarget() : nullptr;
    return pTarget ? pTarget->pobjMakeReal(nullptr) : nullptr;
}
