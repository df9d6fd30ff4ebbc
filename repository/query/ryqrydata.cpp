// Cached query data: finding and building records, the chain of a query object, the
// transforms of an object, the sources of its triples through a verb, the precedence order
// of an object's triples with its sort records, and the froms of a triple.
#include "repository/query/ryqrydata.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"

#include "repository/genobj/ryqrydatagen.h"
#include "repository/view/jnent.h"
#include "repository/view/jnenttbl.h"
#include "repository/view/jnentvw.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/rycallbacks.h"

#include <unordered_map>
#include <vector>

namespace {
// Whether a lookup may hand out a record: not one built fresh for its caller.
bool fShareable(RyQryData* p)
{
    // Four kinds carry a private flag. A record of another kind can be handed out even if it was
    // made with fNew set: after GetQryData(kFroms, q, 1), a plain lookup on q finds that newest
    // record first.
    switch (p->eGetKind()) {
    case RyQryData::kEntVw: return !static_cast<JnEntVw*>(p)->fIsPrivate();
    case RyQryData::kEnt: return !static_cast<JnEnt*>(p)->fIsPrivate();
    case RyQryData::kEntTbl: return !static_cast<JnEntTbl*>(p)->fIsPrivate();
    case RyQryData::kGenFld: return !static_cast<RyQryDataRyGenFld*>(p)->fIsPrivate();
    default: return true;
    }
}
} // namespace

// Without a control or without registered callbacks the answer is false, so callers can pass null
// to run without a way to cancel.
bool fRyCancelRequested(RyCancelDialogCtrl* pCancel)
{
    return pCancel && pkRepoCallbacks() && pkRepoCallbacks()->IsCancelRequested(pCancel);
}

// An attribute is replaced by its scope until an object that is no attribute, or has no scope, is
// reached. The record is therefore kept and searched on the owner's chain.
void* RyQryData::GetQryData(eType eKind, JnQryObj* pQry, int fNew)
{
    while (pQry && pQry->pkGetType() == pk_TYPE_Attribute && pQry->pkGetScope()) pQry = pQry->pkGetScope();
    // Triple sources are refused because their key also needs a verb and a qualifier, which this
    // call does not take.
    if (!pQry || eKind == kTripleSources) return nullptr;
    if (!fNew)
        for (RyQryData* p = pQry->GetQryData(); p; p = p->pNext())
            if (p->eGetKind() == eKind && fShareable(p)) return p;
    RyQryData* pHead = pQry->GetQryData();
    RyQryData* pNew = nullptr;
    switch (eKind) {
    case kEntVw: pNew = new JnEntVw(pQry, 0, 1, fNew); break;
    case kEnt: pNew = new JnEnt(pQry, fNew, pHead); break;
    case kEntTbl: pNew = new JnEntTbl(pQry, 0, fNew, pHead); break;
    case kGenFld: pNew = new RyQryDataRyGenFld(pQry, fNew, pHead); break;
    case kGenCom: pNew = new RyQryDataRyGenCom(pQry, pHead); break;
    case kGenInt: pNew = new RyQryDataRyGenInt(pQry, pHead); break;
    case kObjTransforms: pNew = new RyQryDataRyObjTransforms(pQry, pHead); break;
    case kLowToHighPrecedence: pNew = new RyQryDataRyNonInhTriplesLowToHighPrecedence(pQry, pHead); break;
    case kFroms: pNew = new RyQryDataRyFroms(pQry, pHead); break;
    default: break;
    }
    // A kind without a case above leaves the chain as it was.
    if (!pNew) return nullptr;
    pQry->SetQryData(pNew);
    // Linked first, so that entities that refer to each other find each other's record.
    if (eKind == kEnt) static_cast<JnEnt*>(pNew)->Validate();
    return pNew;
}

// The typed getters cast back from void*, which applies no base offset. This holds only while the
// RyQryData part lies at the start of each record class, so keep it the first base.
JnEntVw* RyQryData::GetJnEntVw(JnQryObj* pQry, int fNew)
{
    return static_cast<JnEntVw*>(GetQryData(kEntVw, pQry, fNew));
}

JnEnt* RyQryData::GetJnEnt(JnQryObj* pQry, int fNew) { return static_cast<JnEnt*>(GetQryData(kEnt, pQry, fNew)); }

JnEntTbl* RyQryData::GetJnEntTbl(JnQryObj* pQry, int fNew)
{
    return static_cast<JnEntTbl*>(GetQryData(kEntTbl, pQry, fNew));
}

RyQryDataRyGenFld* RyQryData::GetRyQryDataRyGenFld(JnQryObj* pQry, int fNew)
{
    return static_cast<RyQryDataRyGenFld*>(GetQryData(kGenFld, pQry, fNew));
}

RyQryDataRyGenCom* RyQryData::GetRyQryDataRyGenCom(JnQryObj* pQry, int fNew)
{
    return static_cast<RyQryDataRyGenCom*>(GetQryData(kGenCom, pQry, fNew));
}

RyQryDataRyGenInt* RyQryData::GetRyQryDataRyGenInt(JnQryObj* pQry, int fNew)
{
    return static_cast<RyQryDataRyGenInt*>(GetQryData(kGenInt, pQry, fNew));
}

// GetQryData climbs from an attribute to its scope, so through that path the second JnGenFld
// argument is true only for an attribute without a scope.
RyQryDataRyGenFld::RyQryDataRyGenFld(JnQryObj* pQry, int fNew, RyQryData* pNext)
    : RyQryData(kGenFld, pNext), JnGenFld(pQry, pQry->pkGetType() == pk_TYPE_Attribute, fNew, 1)
{
}

RyQryDataRyObjTransforms* RyQryData::GetRyQryDataRyObjTransforms(JnQryObj* pQry, int fNew)
{
    return static_cast<RyQryDataRyObjTransforms*>(GetQryData(kObjTransforms, pQry, fNew));
}

RyQryDataRyNonInhTriplesLowToHighPrecedence* RyQryData::GetRyQryDataRyNonInhTriplesLowToHighPrecedence(JnQryObj* pQry,
                                                                                                       int fNew)
{
    return static_cast<RyQryDataRyNonInhTriplesLowToHighPrecedence*>(GetQryData(kLowToHighPrecedence, pQry, fNew));
}

RyQryDataRyFroms* RyQryData::GetRyQryDataRyFroms(JnQryObj* pQry, int fNew)
{
    return static_cast<RyQryDataRyFroms*>(GetQryData(kFroms, pQry, fNew));
}

// Unlike GetQryData, this does not climb from an attribute to its owner; it reads the chain of the
// given object, and a null object simply gives null.
RyQryDataRyTripleSources* RyQryData::GetRyQryDataRyTripleSources(JnQryObj* pQry, JnVerb* pVerb, JnObj* pQualifier)
{
    for (RyQryData* p = pQry ? pQry->GetQryData() : nullptr; p; p = p->pNext()) {
        if (p->eGetKind() != kTripleSources) continue;
        auto* pSources = static_cast<RyQryDataRyTripleSources*>(p);
        // Verb and qualifier are compared as pointers. A null qualifier matches only a record
        // stored with null, so qualified and unqualified results for one verb stay apart.
        if (pSources->pkGetVerb() == pVerb && pSources->pkGetQualifier() == pQualifier) return pSources;
    }
    return nullptr;
}

// This replaces the chain's head and links nothing itself: the new record must already point at
// the old head, or the older records drop off the chain. The store's count goes up here and down
// in DeleteQryData.
void JnQryObj::SetQryData(RyQryData* pData)
{
    m_pQryData = pData;
    if (pData) ++m_pStore->m_lObjects;
}

int JnQryObj::DeleteQryData(RyQryData* pData)
{
    // pp points at the link that leads to the current record, so the head and later records are
    // unlinked alike. In a chain A, B, C, deleting B writes C into A's next field. A record that
    // is not on the chain is left undeleted and gives 0.
    for (RyQryData** pp = &m_pQryData; *pp; pp = &(*pp)->rpNext()) {
        if (*pp != pData) continue;
        *pp = pData->pNext();
        --m_pStore->m_lObjects;
        delete pData;
        return 1;
    }
    return 0;
}

RyQryDataRyObjTransforms::RyQryDataRyObjTransforms(JnQryObj* pQry, RyQryData* pNext)
    : RyQryData(kObjTransforms, pNext), m_pQry(pQry)
{
}

// The reference is to the record's own list. After a cancel it can be empty, so callers must ask
// for the cancel again before they read the list as a result.
RySimpleContainer<JnObj>& RyQryDataRyObjTransforms::GetTransforms(RyCancelDialogCtrl* pCancel)
{
    if (m_fPending) Compute(pCancel);
    return m_transforms;
}

// Both steps belong together: the flush drops a partial list, and the pending flag makes the next
// read compute it again.
void RyQryDataRyObjTransforms::Cancel()
{
    m_fPending = 1;
    m_transforms.Flush();
}

// Merging the other object's finished list makes the result transitive. If B inherits from A and C
// from B, then B's list holds B and C, and A's list gains both.
bool RyQryDataRyObjTransforms::fAddTransformsOf(JnQryObj* pOther, RyCancelDialogCtrl* pCancel)
{
    if (pOther && pOther != m_pQry) {
        RySimpleContainer<JnObj>& theirs = GetRyQryDataRyObjTransforms(pOther, 0)->GetTransforms(pCancel);
        // After a cancel the other list may be empty or incomplete, so nothing is merged from it.
        if (!fRyCancelRequested(pCancel))
            for (auto* p = theirs.pHead(); p; p = p->pNext)
                if (!m_transforms.Has(p->pItem)) m_transforms.AddToHead(p->pItem);
    }
    // This is checked even when pOther is null or the object itself, so a cancel is noticed on
    // every path.
    if (!fRyCancelRequested(pCancel)) return true;
    Cancel();
    return false;
}

void RyQryDataRyObjTransforms::Compute(RyCancelDialogCtrl* pCancel)
{
    // Leaving before the flag is cleared keeps the record pending.
    if (fRyCancelRequested(pCancel)) return;
    // The flag is cleared before the work starts because the search can come back to this object
    // through a cycle. It then gets the list as far as it has grown instead of recursing without
    // end.
    m_fPending = 0;
    JnObj* pObj = m_pQry->pobjGetReal();
    if (!pObj) return;
    m_transforms.AddToHead(pObj);
    JnQrySto* pStore = m_pQry->pkGetStore();
    for (JnTripleChain* pLink = pObj->pkGetTripleChain(); pLink; pLink = pLink->pkGetNext()) {
        JnTriple* t = pLink->pkGetTriple();
        // The chain can also hold triples that do not point at this object; those and invisible
        // ones say nothing about its transforms.
        if (!t || t->pobjGetTarget() != pObj || !t->fIsVisible(0, nullptr)) continue;
        JnVerb* pVerb = t->pkGetVerb();
        // With a class verb the source of the triple inherits from this object, so the source's
        // transforms count as this object's too.
        if (pVerb && pVerb->IsClass()) {
            if (!fAddTransformsOf(pStore->pkQueryReal(t->pobjGetSource()), pCancel)) return;
        } else if (pVerb && pVerb->IsTemplate()) {
            // With a template verb the replacements are the targets of the triples hung off this
            // triple, not its source.
            for (JnTriple* c = t->pkGetTriples(); c; c = c->pkNext())
                if (c->fIsVisible(0, nullptr) && !fAddTransformsOf(pStore->pkQueryReal(c->pobjGetTarget()), pCancel))
                    return;
        }
    }
    if (fRyCancelRequested(pCancel)) return Cancel();
    JnQryObj* pScope = m_pQry->pkGetScope();
    if (!pScope) return;
    RySimpleContainer<JnObj>& scopeTransforms = GetRyQryDataRyObjTransforms(pScope, 0)->GetTransforms(pCancel);
    if (fRyCancelRequested(pCancel)) return Cancel();
    // A list with fewer than two entries holds nothing beyond the scope itself, so there is no
    // other place to look for a namesake.
    if (!scopeTransforms.pHead() || !scopeTransforms.pHead()->pNext) return;
    RySimpleContainer<JnObj> others;
    // The scope is removed from a copy because the original list belongs to the scope's cached
    // record.
    others.CopyContainer(scopeTransforms, 1, 0);
    others.Remove(pScope->pobjGetReal());
    for (auto* p = others.pHead(); p; p = p->pNext) {
        if (fRyCancelRequested(pCancel)) return Cancel();
        // Say field F lies in E, and E's transforms are E and E2. With E removed, an object of the
        // same type named F is looked up in E2, and its transforms are added.
        JnObj* pNamesake = pObj->pkGetObjType()->FindObject(pObj->pszGetName(), p->pItem, nullptr, -1, 0, 0);
        if (pNamesake && !fAddTransformsOf(pStore->pkQueryReal(pNamesake), pCancel)) return;
    }
}

RyQryDataRyTripleSources::RyQryDataRyTripleSources(JnQryObj* pQry, JnVerb* pVerb, RySimpleContainer<JnObj>* pSources,
                                                   RyQryData* pNext, JnObj* pQualifier)
    : RyQryData(kTripleSources, pNext), m_pQry(pQry), m_pVerb(pVerb), m_pQualifier(pQualifier)
{
    // The list is copied because the finder passes the one inside its local search object, which
    // ends with the call. A null list leaves the sources empty.
    if (pSources) m_sources.CopyContainer(*pSources, 1, 0);
}

RyQryDataRyNonInhTriplesLowToHighPrecedence::RyQryDataRyNonInhTriplesLowToHighPrecedence(JnQryObj* pQry,
                                                                                         RyQryData* pNext)
    : RyQryData(kLowToHighPrecedence, pNext), m_pQry(pQry)
{
}

// The sort records are created with new in Compute and belong to this object, while the triples
// are merely referred to.
RyQryDataRyNonInhTriplesLowToHighPrecedence::~RyQryDataRyNonInhTriplesLowToHighPrecedence() { m_records.FlushData(); }

void RyQryDataRyNonInhTriplesLowToHighPrecedence::Compute()
{
    if (!m_fPending) return;
    // Cleared first because linking can ask for the sorted triples of other objects, and such a
    // request may lead back here.
    m_fPending = 0;
    m_pQry->iQueryTriples(m_triples, nullptr, 1, 0);
    for (JnQryTrp* t : m_triples) m_records.AddToTail(new RySortQryTrp{t, nullptr, nullptr});
    JnLinkAndSortRecords(m_records);
    // The triples are put back in the order of the sorted records, so both lists run in step from
    // low to high.
    m_triples.FlushElems();
    for (RySortQryTrp* r : m_records) m_triples.AddToTail(r->pTriple);
}

JnContainer<JnQryTrp>& RyQryDataRyNonInhTriplesLowToHighPrecedence::GetTriples()
{
    Compute();
    return m_triples;
}

// The list and its records last only as long as this object, which fLinkBySharedFroms may delete
// right after use, so do not keep pointers into them.
JnContainer<RySortQryTrp>& RyQryDataRyNonInhTriplesLowToHighPrecedence::GetSortTriples()
{
    Compute();
    return m_records;
}

RyQryDataRyFroms::RyQryDataRyFroms(JnQryObj* pQry, RyQryData* pNext) : RyQryData(kFroms, pNext), m_pQry(pQry) {}

JnContainer<JnQryTrp>& RyQryDataRyFroms::GetTriples()
{
    if (m_fPending) {
        m_fPending = 0;
        // An object that is no triple has no froms; its empty list is cached like any other.
        if (m_pQry->fIsTriple()) static_cast<JnQryTrp*>(m_pQry)->Froms(m_triples);
    }
    return m_triples;
}

namespace {
bool fIsInheritanceOrTemplate(JnQryTrp* t)
{
    JnVerb* pVerb = t->pkGetVerb();
    JnObjType* pType = t->pkGetSource()->pkGetType();
    // A triple without a verb counts as one too, which keeps it from starting a link in either
    // pass of LinkRecords.
    return !pVerb || pVerb->IsTemplate() || (pType && pType->rkGetInheritanceVerbs().Has(pVerb));
}

bool fBelow(RySortQryTrp* pFrom, RySortQryTrp* pSought)
{
    // The walk includes pFrom itself, and a null start gives false.
    for (RySortQryTrp* p = pFrom; p; p = p->pLower)
        if (p == pSought) return true;
    return false;
}

bool fAbove(RySortQryTrp* pFrom, RySortQryTrp* pSought)
{
    for (RySortQryTrp* p = pFrom; p; p = p->pHigher)
        if (p == pSought) return true;
    return false;
}

// The sort records of a list, with the record of the visible triple that hides a hidden one.
class Linker {
public:
    explicit Linker(JnContainer<RySortQryTrp>& records)
    {
        for (RySortQryTrp* r : records) m_byTriple[r->pTriple] = r;
    }
    RySortQryTrp* pRecordOf(JnQryTrp* t) const
    {
        auto it = m_byTriple.find(t);
        return it == m_byTriple.end() ? nullptr : it->second;
    }
    // Links p above q when neither has that link yet and no cycle closes.
    bool fLink(RySortQryTrp* p, RySortQryTrp* q)
    {
        // A hidden triple is represented by the visible one that hides it, if that has a record
        // here. The link then lands on that record and not on the one passed in.
        if (p->pTriple->fHidden())
            if (JnQryTrp* v = p->pTriple->pIsHiddenByAVisible())
                if (RySortQryTrp* pv = pRecordOf(v)) p = pv;
        // p needs a free lower link and q a free higher one. In a chain q, m, p from high to low
        // both are free, yet linking p above q would close a ring; fBelow catches that case.
        if (p == q || p->pLower || q->pHigher || fBelow(q, p)) return false;
        p->pLower = q;
        q->pHigher = p;
        return true;
    }

private:
    std::unordered_map<JnQryTrp*, RySortQryTrp*> m_byTriple;
};

bool fFromsMeet(JnQryTrp* t, JnQryTrp* u)
{
    JnContainer<JnQryTrp>& ft = RyQryData::GetRyQryDataRyFroms(t, 0)->GetTriples();
    JnContainer<JnQryTrp>& fu = RyQryData::GetRyQryDataRyFroms(u, 0)->GetTriples();
    for (JnQryTrp* x : ft)
        if (fu.Has(x)) return true;
    return false;
}

// Has is used here for the position it returns, with 0 for a null triple or one not in the list.
int iPositionIn(JnContainer<JnQryTrp>& triples, JnQryTrp* t) { return t ? triples.Has(t) : 0; }

// Links the pair of triples of one verb that share their via and the source of their froms
// by the order the froms have there.
bool fLinkBySharedFroms(Linker& linker, RySortQryTrp* r, RySortQryTrp* s)
{
    JnQryTrp* t = r->pTriple;
    JnQryTrp* u = s->pTriple;
    // The caller must have checked that both triples have a from and that the two froms share a
    // source, since only the source of t's from is read.
    JnQryObj* pS = t->pkFrom()->pkGetSource();
    bool fLinked = false;
    auto* pData = RyQryData::GetRyQryDataRyNonInhTriplesLowToHighPrecedence(pS, 0);
    JnContainer<RySortQryTrp>& theirs = pData->GetSortTriples();
    RySortQryTrp* rt = nullptr;
    RySortQryTrp* ru = nullptr;
    for (RySortQryTrp* x : theirs) {
        if (x->pTriple == t->pkFrom()) rt = x;
        if (x->pTriple == u->pkFrom()) ru = x;
    }
    // Only direct neighbours count. If t's from stands right above u's from in the source's order,
    // r goes above s; with another record between them no link is made.
    if (rt && ru && rt->pLower == ru)
        fLinked = linker.fLink(r, s);
    else if (rt && ru && ru->pLower == rt)
        fLinked = linker.fLink(s, r);
    // The order of a source not yet processed is dropped so that a later request computes it anew.
    // This must come last, because theirs, rt and ru belong to the deleted data.
    if (!pS->fQueryProcessed(nullptr)) pS->DeleteQryData(pData);
    return fLinked;
}

// Two passes: the first orders pairs of virtual triples of one verb by where they come from, the
// second places records that are still without a link next to one of their roots.
void LinkRecords(JnContainer<RySortQryTrp>& records)
{
    Linker linker(records);
    std::vector<RySortQryTrp*> list(records.begin(), records.end());
    for (size_t i = 0; i < list.size(); ++i) {
        RySortQryTrp* r = list[i];
        JnQryTrp* t = r->pTriple;
        if (fIsInheritanceOrTemplate(t) || (r->pLower && r->pHigher) || !t->fIsVirtual()) continue;
        int fExp = t->fIsExplicitlyInherited();
        for (size_t j = i + 1; j < list.size() && !(r->pLower && r->pHigher); ++j) {
            RySortQryTrp* s = list[j];
            JnQryTrp* u = s->pTriple;
            if (u->pkGetVerb() != t->pkGetVerb() || (s->pLower && s->pHigher)) continue;
            // Triples with the same target and qualifier are not ordered against each other here.
            if (u->pkGetTarget() == t->pkGetTarget() && u->pkGetQualifier() == t->pkGetQualifier()) continue;
            if (u->fIsExplicitlyInherited() != fExp || !fFromsMeet(t, u)) continue;
            bool fLinked = false;
            if (t->fIsSubversionOf(u) && !u->fIsSubversionOf(t)) {
                fLinked = linker.fLink(r, s);
            } else if (u->fIsSubversionOf(t)) {
                // This branch also takes two triples that are subversions of each other, and then
                // s goes above r.
                fLinked = linker.fLink(s, r);
            } else if (t->pkFrom() && u->pkFrom()) {
                if (t->pkVia() == u->pkVia() && t->pkFrom()->pkGetSource() == u->pkFrom()->pkGetSource()) {
                    fLinked = fLinkBySharedFroms(linker, r, s);
                } else if (t->pkVia() != u->pkVia() && t->pkGetSource() == u->pkGetSource()) {
                    JnQryObj* pSource = t->pkGetSource();
                    int pt = 0, pu = 0;
                    // The via triples decide, by their position among the source's scanned triples
                    // when explicitly inherited, else by the position of the root. The later one
                    // ranks higher: pt = 3 and pu = 1 puts r above s, and equal positions link
                    // nothing.
                    if (fExp) {
                        JnContainer<JnQryTrp> own;
                        pSource->iScanTriples(own, nullptr, 1, 1);
                        pt = iPositionIn(own, t->pkVia());
                        pu = iPositionIn(own, u->pkVia());
                    } else {
                        pt = pSource->HasRoot(t->pkFrom()->pkGetSource(), t->pkVia());
                        pu = pSource->HasRoot(u->pkFrom()->pkGetSource(), u->pkVia());
                    }
                    if (pt > pu)
                        fLinked = linker.fLink(r, s);
                    else if (pu > pt)
                        fLinked = linker.fLink(s, r);
                }
            }
            // One new link ends the turn of r; a refused link lets the search go on with the next
            // partner.
            if (fLinked) break;
        }
    }
    for (RySortQryTrp* r : list) {
        JnQryTrp* t = r->pTriple;
        if (r->pLower || r->pHigher || fIsInheritanceOrTemplate(t)) continue;
        JnContainer<JnQryObj> roots;
        t->iQueryRoots(roots);
        roots.Remove(t);
        if (roots.iGetLength() == 0) continue;
        // A single root without a record in this list offers no place to insert, so the walk is
        // skipped.
        if (roots.iGetLength() == 1 && !linker.pRecordOf(static_cast<JnQryTrp*>(roots.PeekHead()))) continue;
        JnIterator<JnQryObj> it(roots);
        // The roots are tried from the last to the first, and the first usable one wins.
        while (it.WalkBack()) {
            if (!it.Data()->fIsTriple()) continue;
            RySortQryTrp* rx = linker.pRecordOf(static_cast<JnQryTrp*>(it.Data()));
            if (!rx) continue;
            if (rx->pLower == r || fBelow(rx->pLower, r)) continue;
            if (r->pHigher == rx || fAbove(r->pHigher, rx)) continue;
            // r is spliced in directly above rx. With h above rx before, the order becomes h, r,
            // rx. The old higher link of rx must be read before it is overwritten.
            r->pLower = rx;
            r->pHigher = rx->pHigher;
            if (rx->pHigher) rx->pHigher->pLower = r;
            rx->pHigher = r;
            break;
        }
    }
}

int iRecordOrder(void* pvP, void* pvQ)
{
    auto* p = static_cast<RySortQryTrp*>(pvP);
    auto* q = static_cast<RySortQryTrp*>(pvQ);
    if (p == q) return 0;
    RySortQryTrp* a = p;
    RySortQryTrp* b = q;
    // Both walks go down the lower links in step, and one that reaches its bottom waits there.
    // With p directly above q, a becomes q after one round and the result is 1. The guard ends the
    // loop after 1,048,576 rounds even if the links form a ring.
    for (size_t iGuard = 0; iGuard < 1u << 20; ++iGuard) {
        if (a == q) return 1;
        if (b == p) return -1;
        RySortQryTrp* na = a->pLower ? a->pLower : a;
        RySortQryTrp* nb = b->pLower ? b->pLower : b;
        if (na == a && nb == b) break;
        a = na;
        b = nb;
    }
    if (q == p->pHigher) return -1;
    if (p == q->pHigher) return 1;
    // Records of separate chains are compared by their lowest members, so a chain is placed as a
    // whole. For h above x and a lone y, both h and x are judged by x against y.
    return iJnTriplePrecedence(a->pTriple, b->pTriple);
}
} // namespace

void JnLinkAndSortRecords(JnContainer<RySortQryTrp>& records)
{
    // Fewer than two records need no order, and their links stay null.
    if (records.iGetLength() < 2) return;
    // Linking must come before sorting because iRecordOrder reads the links.
    LinkRecords(records);
    SortContainer(records, iRecordOrder);
}
