// The chains of an object: its triple list, the triples that point at it and the objects
// it scopes; marking library objects as used; moving everything onto a replacement.
#include "repository/object/jnobjchain.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjload.h"
#include "repository/object/jntriple.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/property/jnlargeprop.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rypool.h"

#include <algorithm>

namespace {
const char kSource[] = "Src\\Object\\Object";
} // namespace

RY_DEFINE_POOLED_CLASS(JnObjectChain)

JnTriple* JnTripleChain::pkGetTriple() { return static_cast<JnTriple*>(this); }

const JnTriple* JnTripleChain::pkGetTriple() const { return static_cast<const JnTriple*>(this); }

JnTripleChain* JnTripleChain::pkGetNext() const { return pkGetTriple()->m_ends.pChainNext; }

JnTripleChain*& JnTripleChain::rpkNext() { return pkGetTriple()->m_ends.pChainNext; }

void JnFreeChain(JnObjectChain*& pHead)
{
    while (JnObjectChain* p = pHead) {
        pHead = p->pkGetNext();
        delete p;
    }
}

// The triple list.

JnTriple* JnObj::pkGetTriples()
{
    LoadAndConnect();
    return m_triples.pkFirst();
}

JnTriple* JnObj::pkGetLastTriple()
{
    LoadAndConnect();
    return m_triples.pkLast();
}

JnTriple* JnObj::pkGetLoadedTriples() const { return m_triples.pkFirst(); }

int JnObj::iGetLocalPropCount()
{
    int n = 0;
    for (JnTriple* p = pkGetTriples(); p; p = p->pkNext())
        if (p->JnObj::fIsStored()) ++n;
    return n;
}

JnTriple* JnObj::pFindTriple(LONG sur)
{
    for (JnTriple* p = pkGetTriples(); p; p = p->pkNext())
        if (p->surGetSurrogate() == sur) return p;
    return nullptr;
}

int JnObj::iGetLocalRefCount()
{
    JNPostLoadTriples();
    if (!pk_TYPE_Triple) return 0;
    int n = 0;
    pk_TYPE_Triple->Objects().ForEach([this, &n](JnObj* pObj) {
        auto* pTriple = static_cast<JnTriple*>(pObj);
        if (pTriple->pobjGetTarget() == this && pTriple->JnObj::fIsStored()) ++n;
    });
    return n;
}

namespace {
// Whether the two neighbours keep the verbs' order; a triple without a verb keeps none.
bool fInVerbOrder(const JnTriple* pFirst, const JnTriple* pSecond)
{
    const JnVerb* pA = pFirst->pkGetVerb();
    const JnVerb* pB = pSecond->pkGetVerb();
    return pA && pB && pA->iGetSeqNo() <= pB->iGetSeqNo();
}
} // namespace

void JnObj::NoteTripleOrder(JnTriple* pTriple)
{
    if (!pTriple || m_fTriplesUnordered) return;
    JnTriple* pPrev = pTriple->pkPrev();
    JnTriple* pNext = pTriple->pkNext();
    if (!pTriple->pkGetVerb() || (pPrev && !fInVerbOrder(pPrev, pTriple)) || (pNext && !fInVerbOrder(pTriple, pNext)))
        m_fTriplesUnordered = 1;
}

JnTriple* JnObj::pkOrderedPlace(JnTriple* pTriple, LONG lOrder)
{
    // In a list in the verbs' order the place is found from the tail, past the triples of
    // later verbs only, so that adding many triples of one verb does not walk the list.
    if (!m_fTriplesUnordered && pTriple->pkGetVerb()) {
        JnTriple* pBefore = nullptr;
        for (JnTriple* p = pkGetLastTriple(); p && (p == pTriple || p->pkGetVerb()->iGetSeqNo() > lOrder);
             p = p->pkPrev())
            if (p != pTriple) pBefore = p;
        return pBefore;
    }
    // Otherwise before the first triple of a later verb, the whole list walked once so that
    // a list found in order again is stepped back from its tail from now on.
    JnTriple* pBefore = nullptr;
    bool fOrdered = pTriple->pkGetVerb() != nullptr;
    JnTriple* pLast = nullptr;
    for (JnTriple* p = pkGetTriples(); p; p = p->pkNext()) {
        if (p == pTriple) continue;
        if (!pBefore && p->pkGetVerb() && p->pkGetVerb()->iGetSeqNo() > lOrder) pBefore = p;
        if (pLast && !fInVerbOrder(pLast, p)) fOrdered = false;
        if (!p->pkGetVerb()) fOrdered = false;
        pLast = p;
    }
    if (fOrdered) m_fTriplesUnordered = 0;
    return pBefore;
}

JnTriple* JnObj::AddTripleToHead(JnTriple* pTriple)
{
    m_triples.AddToHead(pTriple);
    NoteTripleOrder(pTriple);
    return pTriple;
}

JnTriple* JnObj::AddTripleToTail(JnTriple* pTriple)
{
    m_triples.AddToTail(pTriple);
    NoteTripleOrder(pTriple);
    return pTriple;
}

JnTriple* JnObj::InsertTripleBefore(JnTriple* pAt, JnTriple* pTriple)
{
    m_triples.InsertBefore(pAt, pTriple);
    NoteTripleOrder(pTriple);
    return pTriple;
}

JnTriple* JnObj::InsertTripleAfter(JnTriple* pAt, JnTriple* pTriple)
{
    m_triples.InsertAfter(pAt, pTriple);
    NoteTripleOrder(pTriple);
    return pTriple;
}

JnTriple* JnObj::InsertTripleOrdered(JnTriple* pTriple, int (*pfnCompare)(JnTriple*, JnTriple*))
{
    if (!pTriple || pTriple->fIsLinked()) return pTriple;
    JnTriple* pAt = nullptr;
    for (JnTriple* p = m_triples.pkFirst(); p && !pAt; p = p->pkNext())
        if (pfnCompare(pTriple, p) > 0) pAt = p;
    return InsertTripleBefore(pAt, pTriple);
}

void JnObj::AppendTriples(JnObj& other)
{
    JnTriple* pLast = m_triples.pkLast();
    JnTriple* pFirst = other.m_triples.pkFirst();
    if (!pFirst) return;
    if (other.m_fTriplesUnordered || (pLast && !fInVerbOrder(pLast, pFirst))) m_fTriplesUnordered = 1;
    m_triples.AppendList(other.m_triples);
    other.m_fTriplesUnordered = 0;
}

void JnObj::RemoveTriple(JnTriple* pTriple)
{
    LoadAndConnect();
    m_triples.Remove(pTriple);
}

void JnObj::UnlinkTriple(JnTriple* pTriple) { m_triples.Remove(pTriple); }

void JnObj::FlushTriples()
{
    for (JnTriple* p = pkGetTriples(); p; p = p->pkNext()) p->FlushTriples();
    // The type's table, the verb's list and the target's chain would otherwise keep
    // pointers to the deleted triples. A triple joins its type's table and its verb's list
    // together: one the table does not hold is in no verb list either, and the list, as
    // long as the model's triples of the verb, is not walked for it.
    while (JnTriple* p = m_triples.pkFirst()) {
        m_triples.Remove(p);
        JnObjType* pType = p->pkGetObjType();
        if (pType && pType->RemoveObj(p, p->surGetSurrogate()))
            if (JnVerb* pVerb = p->pkGetVerb()) pVerb->GetTriples().Remove(p);
        if (JnObj* pTarget = p->pobjGetTarget()) pTarget->RmvFromTargetChain(p);
        delete p;
    }
    m_fTriplesUnordered = 0;
}

void JnObj::ClearTrplsVis()
{
    for (JnTriple* p = m_triples.pkFirst(); p; p = p->pkNext())
        if (p->JnObjRecord::fIsStored()) p->ClearVis();
    for (JnTripleChain* pNode = m_pTargetChain; pNode; pNode = pNode->pkGetNext()) pNode->pkGetTriple()->ClearVis();
}

// The target and scoped chains.

void JnObj::AddToTargetChain(JnTriple* pTriple)
{
    pTriple->rpkNext() = m_pTargetChain;
    m_pTargetChain = pTriple;
}

void JnObj::RmvFromTargetChain(JnTriple* pTriple)
{
    RY_ASSERT_AT(pTriple, 1690, return);
    PostLoadTripleChain();
    for (JnTripleChain** pp = &m_pTargetChain; *pp; pp = &(*pp)->rpkNext()) {
        if ((*pp)->pkGetTriple() == pTriple) {
            *pp = pTriple->pkGetNext();
            pTriple->rpkNext() = nullptr;
            return;
        }
    }
}

JnTripleChain* JnObj::pkGetTripleChain()
{
    PostLoadTripleChain();
    return m_pTargetChain;
}

void JnObjectChain::Unlink(JnObjectChain*& pHead)
{
    (m_pPrev ? m_pPrev->m_pNext : pHead) = m_pNext;
    if (m_pNext) m_pNext->m_pPrev = m_pPrev;
    m_pNext = m_pPrev = nullptr;
}

void JnObjectChain::Append(JnObjectChain*& pHead, JnObjectChain*& pOther)
{
    if (!pOther) return;
    JnObjectChain** pp = &pHead;
    JnObjectChain* pLast = nullptr;
    while (*pp) {
        pLast = *pp;
        pp = &pLast->m_pNext;
    }
    *pp = pOther;
    pOther->m_pPrev = pLast;
    pOther = nullptr;
}

namespace {
// A scope with more scoped objects than this finds them by name through an index.
constexpr int kScopeIndexFrom = 32;

// Takes out of the index the node of the object nearest the head of the chain.
JnObjectChain* pkUnindex(JnScopeIndex* pIndex, JnObj* pObj, LONG lKey)
{
    auto it = pIndex->byKey.find(lKey);
    if (it == pIndex->byKey.end()) return nullptr;
    std::vector<JnObjectChain*>& nodes = it->second;
    auto r = std::find_if(nodes.rbegin(), nodes.rend(), [pObj](JnObjectChain* p) { return p->pkGetObj() == pObj; });
    if (r == nodes.rend()) return nullptr;
    JnObjectChain* pNode = *r;
    nodes.erase(std::next(r).base());
    if (nodes.empty()) pIndex->byKey.erase(it);
    return pNode;
}
} // namespace

void JnFreeScopeIndex(JnScopeIndex* pIndex) { delete pIndex; }

void JnObj::IndexScopedChain()
{
    if (fIsTriple()) return;
    if (m_pExtra) {
        JnFreeScopeIndex(m_pExtra->pScopeIndex);
        m_pExtra->pScopeIndex = nullptr;
    }
    std::vector<JnObjectChain*> chain;
    for (JnObjectChain* p = m_own.pScopedChain; p; p = p->pkGetNext()) chain.push_back(p);
    if (static_cast<int>(chain.size()) <= kScopeIndexFrom) return;
    auto* pIndex = new JnScopeIndex;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (JnObj* pObj = (*it)->pkGetObj()) pIndex->byKey[pObj->m_lHashKey].push_back(*it);
    Extra().pScopeIndex = pIndex;
}

void JnObj::AddToScopedChain(JnObj* pObj)
{
    if (fIsTriple()) return;
    m_own.pScopedChain = new JnObjectChain(pObj, m_own.pScopedChain);
    if (JnScopeIndex* pIndex = m_pExtra ? m_pExtra->pScopeIndex : nullptr) {
        if (pObj) pIndex->byKey[pObj->m_lHashKey].push_back(m_own.pScopedChain);
        return;
    }
    int n = 0;
    for (JnObjectChain* p = m_own.pScopedChain; p && n <= kScopeIndexFrom; p = p->pkGetNext()) ++n;
    if (n > kScopeIndexFrom) IndexScopedChain();
}

void JnObj::RmvFromScopedChain(JnObj* pObj)
{
    if (fIsTriple()) return;
    JnScopeIndex* pIndex = pObj && m_pExtra ? m_pExtra->pScopeIndex : nullptr;
    JnObjectChain* pNode = pIndex ? pkUnindex(pIndex, pObj, pObj->m_lHashKey) : nullptr;
    const bool fIndexed = pNode != nullptr;
    if (!pNode) {
        pNode = m_own.pScopedChain;
        while (pNode && pNode->pkGetObj() != pObj) pNode = pNode->pkGetNext();
    }
    if (!pNode) return;
    pNode->Unlink(m_own.pScopedChain);
    delete pNode;
    // An object the index held under another key (scoped here before it was renamed
    // elsewhere): the index is made again.
    if (pIndex && !fIndexed) IndexScopedChain();
}

void JnObj::RekeyScopee(JnObj* pObj, LONG lOldKey)
{
    JnScopeIndex* pIndex = m_pExtra ? m_pExtra->pScopeIndex : nullptr;
    if (!pIndex || !pObj || lOldKey == pObj->m_lHashKey) return;
    if (JnObjectChain* pNode = pkUnindex(pIndex, pObj, lOldKey)) pIndex->byKey[pObj->m_lHashKey].push_back(pNode);
}

// Library objects used by the local model.

void JnObj::Reference()
{
    for (JnObj* pObj = this; pObj && pObj->fIsFromLibrary() && !pObj->fIsReferenced();
         pObj = pObj->pobjGetQualifierAsName()) {
        pObj->SetReference();
        for (JnObjectChain* pNode = pObj->pkGetScopedChain(); pNode; pNode = pNode->pkGetNext())
            if (JnObj* pScoped = pNode->pkGetObj(); pScoped && pScoped->pobjGetScope() == pObj) pScoped->Reference();
        if (pObj->pobjGetScope()) pObj->pobjGetScope()->Reference();
    }
}

void JnObj::ChkScopedRefs()
{
    SetReference();
    for (JnObjectChain* pNode = pkGetScopedChain(); pNode; pNode = pNode->pkGetNext())
        if (JnObj* pScoped = pNode->pkGetObj(); pScoped && pScoped->pobjGetScope() == this && !pScoped->fIsReferenced())
            pScoped->ChkScopedRefs();
}

// Replacement.

int JnObj::fReplaceBy(JnObj* pReplacement)
{
    RY_ASSERT_AT(pReplacement, 2595, return 0);
    PostLoadTripleChain();
    for (JnTripleChain* pNode = m_pTargetChain; pNode; pNode = pNode->pkGetNext()) {
        JnTriple* pTriple = pNode->pkGetTriple();
        pTriple->SetTargetNoChain(pReplacement);
        pTriple->SetSysModified();
    }
    // The chain moves whole to the end of the replacement's chain.
    if (m_pTargetChain) {
        JnTripleChain** pp = &pReplacement->m_pTargetChain;
        while (*pp) pp = &(*pp)->rpkNext();
        *pp = m_pTargetChain;
        m_pTargetChain = nullptr;
    }
    if (!pReplacement->fIsConstant()) {
        for (JnTriple* p = pkGetTriples(); p; p = p->pkNext()) {
            p->SetSource(pReplacement);
            p->SetSysModified();
        }
        pReplacement->LoadAndConnect();
        pReplacement->AppendTriples(*this);
        // What was changed here moves to the replacement, in place of its property of the
        // same type; the unchanged properties go.
        JnLargeProperty* pProp = m_pLargeProps;
        m_pLargeProps = nullptr;
        while (pProp) {
            JnLargeProperty* pNext = pProp->Next();
            pProp->SetNext(nullptr);
            if (!pProp->fIsModified()) {
                delete pProp;
                pProp = pNext;
                continue;
            }
            pProp->ReSetObject(pReplacement);
            pProp->surGetSurrogate() = pReplacement->surGetSurrogate();
            JnLargeProperty*& pHead = pReplacement->m_pLargeProps;
            JnLargeProperty* pPrev = nullptr;
            JnLargeProperty* pSame = pHead;
            while (pSame && !pSame->fMatch(pProp->pkGetObjType())) {
                pPrev = pSame;
                pSame = pSame->Next();
            }
            if (pSame) {
                pProp->SetNext(pSame->Next());
                if (pPrev)
                    pPrev->SetNext(pProp);
                else
                    pHead = pProp;
                delete pSame;
            } else {
                pProp->SetNext(pHead);
                pHead = pProp;
            }
            pProp = pNext;
        }
        for (JnObjectChain* pNode = pkGetScopedChain(); pNode; pNode = pNode->pkGetNext())
            if (JnObj* pScoped = pNode->pkGetObj(); pScoped && pScoped->pobjGetScope() == this) {
                pScoped->SetScopingObj(pReplacement);
                if (JnLocalMdl* pMdl = Mdl()) pMdl->fCheckDupName(pScoped);
            }
        if (pkGetScopedChain() && !pReplacement->fIsTriple()) {
            JnObjectChain::Append(pReplacement->m_own.pScopedChain, m_own.pScopedChain);
            IndexScopedChain();
            pReplacement->IndexScopedChain();
        }
        pReplacement->SetSysModified();
        pReplacement->SetChangedSince(1);
        pReplacement->fSetObjExtracted(1);
        pReplacement->fSetLargePropExtracted(1);
    }
    UnStore();
    SetReplacedBy(pReplacement->surGetSurrogate());
    return 1;
}
