// Virtual triples: gathering what a query object inherits through its inheritance triples
// and its roots, hiding and deleting, the lineage and trace name of a virtual triple, the
// comparisons of inheritance paths, the low-to-high precedence order, and the questions
// whether an object has triples.
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryqrydata.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

#include <string>
#include <vector>

namespace {
bool fIsInheritanceVerb(JnObjType* pType, JnVerb* pVerb)
{
    return pType && pVerb && pType->rkGetInheritanceVerbs().Has(pVerb);
}
} // namespace

// Negative means t has the lower precedence and sorts before u. Each round either decides or
// replaces both triples by the ones they were inherited through or from, so the answer comes from
// the first level that differs. 0 means equal, or undecided after 256 rounds.
int iJnTriplePrecedence(JnQryTrp* t, JnQryTrp* u)
{
    for (int iGuard = 0; iGuard < 256 && t && u; ++iGuard) {
        if (t == u) return 0;
        bool fVirtT = t->fIsVirtual(), fVirtU = u->fIsVirtual();
        // An inherited triple ranks below a real one: virtual t against real u gives -1.
        if (fVirtT != fVirtU) return fVirtT ? -1 : 1;
        if (!fVirtT) {
            if (t->fHidden() != u->fHidden()) return t->fHidden() ? -1 : 1;
            return iJnSortQueryTriplesByRank(t, u);
        }
        bool fExpT = t->fIsExplicitlyInherited(), fExpU = u->fIsExplicitlyInherited();
        if (fExpT != fExpU) return fExpT ? 1 : -1;
        if ((t->fHidden() != 0) != (u->fHidden() != 0)) return t->fHidden() ? -1 : 1;
        // Two explicitly inherited triples are compared by their vias first; the triples they come
        // from decide only when the via is the same.
        if (fExpT) {
            if (t->pkVia() != u->pkVia()) {
                t = t->pkVia();
                u = u->pkVia();
            } else {
                t = t->pkFrom();
                u = u->pkFrom();
            }
            continue;
        }
        JnQryObj* pSt = t->pkGetSource();
        JnQryObj* pSu = u->pkGetSource();
        // Position of the triple's origin among its source's roots; 0 means it is not there, so
        // every test below treats 0 as absent.
        int d = t->pkFrom() ? pSt->HasRoot(t->pkFrom()->pkGetSource(), t->pkVia()) : 0;
        int e = u->pkFrom() ? pSu->HasRoot(u->pkFrom()->pkGetSource(), u->pkVia()) : 0;
        // Both came through the same root position, so the order is the one their originals have.
        if (d && d == e) {
            t = t->pkFrom();
            u = u->pkFrom();
            continue;
        }
        // The smaller root position ranks lower: positions 2 for t and 5 for u give -1, and t
        // sorts first.
        if (d && e) return d < e ? -1 : 1;
        if (t->pkVia() == u->pkVia()) {
            t = t->pkFrom();
            u = u->pkFrom();
            continue;
        }
        if (t->pkVia() && u->pkVia() && t->pkVia()->pkGetSource() == u->pkVia()->pkGetSource()) {
            t = t->pkVia();
            u = u->pkVia();
            continue;
        }
        // Climbs a via chain to the first via whose pair is among the other source's roots.
        auto Climb = [](JnQryTrp* x, JnQryObj* pRootsOf, int& iPos) -> JnQryTrp* {
            // The position is assigned inside the condition, so a successful climb also leaves it
            // in the caller's d or e for the comparisons that follow.
            for (JnQryTrp* w = x->pkVia(); w; w = w->pkVia())
                if (w->pkFrom() && (iPos = pRootsOf->HasRoot(w->pkFrom()->pkGetSource(), w))) return w;
            return nullptr;
        };
        if (e == 0) {
            if (JnQryTrp* w = Climb(u, pSt, e); w && e == d) {
                t = t->pkFrom();
                u = w->pkFrom();
                continue;
            }
        } else if (d == 0) {
            if (JnQryTrp* w = Climb(t, pSu, d); w && d == e) {
                t = w->pkFrom();
                u = u->pkFrom();
                continue;
            }
        }
        // By now a climb may have filled in a position that was 0. With d at 3 and e still 0 the
        // result is 1, so the triple without a root position ranks lower.
        if (d == e) return 0;
        return d < e ? -1 : 1;
    }
    return 0;
}

void JnSortTrpsLowToHighPrecedence(JnContainer<JnQryTrp>& triples)
{
    if (triples.iGetLength() < 2) return;
    JnContainer<RySortQryTrp> records;
    // Each triple is wrapped in a temporary record for the sort. The container is emptied and
    // refilled from the sorted records before those are flushed.
    for (JnQryTrp* t : triples) records.AddToTail(new RySortQryTrp{t, nullptr, nullptr});
    JnLinkAndSortRecords(records);
    triples.FlushElems();
    for (RySortQryTrp* r : records) triples.AddToTail(r->pTriple);
    records.FlushData();
}

// Appends the triples this one derives from: direct ones first, then what each of those derives
// from in turn. Without roots it follows the from link instead.
void JnQryTrp::Froms(JnContainer<JnQryTrp>& out)
{
    JnContainer<JnQryObj> roots;
    if (iQueryRoots(roots)) {
        JnIterator<JnQryObj> it(roots);
        while (it.WalkBack())
            if (it.Data()->fIsTriple()) out.AddToTail(static_cast<JnQryTrp*>(it.Data()));
        it.ReStart();
        // The second walk puts the deeper origins behind all direct ones. Skipping this triple
        // keeps it from asking for its own list while that list is being built.
        while (it.WalkBack())
            if (it.Data()->fIsTriple() && it.Data() != this)
                out.CopyContainer(RyQryData::GetRyQryDataRyFroms(it.Data(), 0)->GetTriples());
    } else if (m_pFrom) {
        out.AddToTail(m_pFrom);
        out.CopyContainer(RyQryData::GetRyQryDataRyFroms(m_pFrom, 0)->GetTriples());
    }
}

// The base object is taken from pFrom, which therefore must not be null. An end that is not itself
// a triple has nothing to check, so its checked flag is set at once.
JnQryTrp::JnQryTrp(JnQryObj* pSource, JnQryObj* pTarget, JnQryTrp* pVia, JnQryTrp* pFrom, JnQryTrp* pReplacement,
                   int fHidden, int fDuplicated)
    : JnQryObj(pSource, pFrom->m_pBase), m_pSource(pSource), m_pTarget(pTarget), m_pVia(pVia), m_pFrom(pFrom),
      m_pReplacement(pReplacement)
{
    SetTrpFlag(kHidden, fHidden != 0);
    SetTrpFlag(kSourceChecked, !pSource->fIsTriple());
    SetTrpFlag(kTargetChecked, !pTarget || !pTarget->fIsTriple());
    SetTrpFlag(kDuplicated, fDuplicated != 0);
    if (fHidden) Hide(fDuplicated);
}

// Hides the triple and deletes it as well when it is a duplicate with an origin and no
// replacement. Deleting can spread one level up, to a hidden source triple.
void JnQryTrp::Hide(int fDuplicated)
{
    SetTrpFlag(kHidden, true);
    // The duplicate mark is sticky: a later Hide(0) does not clear it.
    if (!fIsDuplicated()) SetTrpFlag(kDuplicated, fDuplicated != 0);
    --m_iDuplicates;
    if (!m_pFrom || m_pReplacement || !fIsDuplicated()) return;
    // When the source is an ordinary object, the triple is deleted only if its origin is a
    // duplicate too; otherwise it stays, hidden.
    if (!m_pSource->fIsTriple() && !m_pFrom->fIsDuplicated()) return;
    Delete();
    if (!m_pSource->fIsTriple()) return;
    auto* pSource = static_cast<JnQryTrp*>(m_pSource);
    if (pSource->fIsDeleted() || !pSource->fHidden() || !pSource->m_pFrom || pSource->m_pReplacement) return;
    JnContainer<JnQryTrp> any;
    // The hidden source triple goes too once the query on its origin finds no triples.
    if (pSource->m_pFrom->iQueryTriples(any, nullptr, 1, 1) == 0) pSource->Delete();
}

// A from equal to the via is a placeholder. It is replaced by the first triple of the via's verb
// that leads from the via's target back to this source; with no match the placeholder stays.
void JnQryTrp::ResolveFrom()
{
    if (!m_pVia || m_pFrom != m_pVia || !m_pVia->m_pTarget) return;
    JnContainer<JnQryTrp> candidates;
    m_pVia->m_pTarget->iQueryTriples(candidates, m_pVia->pkGetVerb(), 0, 0);
    for (JnQryTrp* t : candidates)
        if (t->m_pTarget == m_pSource) {
            m_pFrom = t;
            return;
        }
}

// Recurses down the from links to the real triple at the bottom. Every level empties the container
// on entry, so a level may add its own via only after the recursion returns. A real triple leaves
// the container empty.
void JnQryTrp::QueryLineage(JnContainer<JnQryTrp>& out)
{
    out.FlushElems();
    if (!fIsVirtual() || !m_pFrom) return;
    ResolveFrom();
    out.SetTestUnique(0);
    if (m_pFrom->fIsVirtual())
        m_pFrom->QueryLineage(out);
    else
        out.AddToTail(m_pFrom);
    if (m_pVia) out.Add(m_pVia);
}

// Puts the via's name before the origin's trace name, recursively. A triple inherited through V2
// from one inherited through V1 from real R reads "V2, V1, R".
const char* JnQryTrp::pszGetTraceName(char* pszBuf, int iBufLen)
{
    if (!fIsVirtual() || !m_pFrom || !m_pVia) return pszGetCompName(pszBuf, 0, 1, 1, iBufLen);
    ResolveFrom();
    std::string str = m_pVia->pszGetCompName(nullptr, 0, 1, 1);
    str += ", ";
    str += m_pFrom->pszGetTraceName();
    return pszShared(str, pszBuf, iBufLen);
}

// True when the via starts at this same source and is itself real or explicitly inherited. The
// answer is kept after the first call, which ResolveFrom does not upset because it changes only
// the from link.
int JnQryTrp::fIsExplicitlyInherited()
{
    if (fTrpFlag(kExplicitChecked)) return fTrpFlag(kExplicit);
    bool fExp = false;
    if (fIsVirtual() && m_pVia && m_pVia->m_pSource == m_pSource)
        fExp = !m_pVia->fIsVirtual() || m_pVia->fIsExplicitlyInherited();
    SetTrpFlag(kExplicitChecked, true);
    SetTrpFlag(kExplicit, fExp);
    return fExp;
}

// Both triples must be virtual with one source, and this one's via must itself have come through
// u's via.
int JnQryTrp::fIsSubversionOf(JnQryTrp* u)
{
    if (!u || u->m_pSource != m_pSource || !fIsVirtual() || !u->fIsVirtual()) return 0;
    if (!m_pVia || m_pVia->m_pVia != u->m_pVia) return 0;
    JnQryObj* pS = m_pSource;
    bool a = fIsExplicitlyInherited(), b = u->fIsExplicitlyInherited();
    int d = a || !m_pFrom ? 0 : pS->HasRoot(m_pFrom->m_pSource, m_pVia);
    int c = b || !u->m_pFrom ? 0 : pS->HasRoot(u->m_pFrom->m_pSource, u->m_pVia);
    bool fRootsKnown = pS->fFlag(kRootsKnown);
    // Three situations qualify: both are explicitly inherited, both origins are found among known
    // roots, or the roots are not yet known and the via starts at this source.
    if (!(a && b) && !(d && c && fRootsKnown) && !(!fRootsKnown && m_pVia->m_pSource == pS)) return 0;
    JnQryTrp* p = m_pVia->m_pFrom;
    if (!p) return 0;
    while (p->m_pFrom && p->m_pFrom->m_pTarget == p->m_pTarget) p = p->m_pFrom;
    // p is now the earliest origin of the via that keeps the same target; u qualifies if something
    // on its from chain was inherited through p.
    for (JnQryTrp* x = u->m_pFrom; x; x = x->m_pFrom)
        if (x->m_pVia == p) return 1;
    return 0;
}

void JnQryObj::QueryExplicitVirtualTriples(JnVerb* pVerb)
{
    JnContainer<JnQryTrp> inheritance;
    if (iScanInheritanceTriples(inheritance, !fIsTypeDefFrom())) QueryInheritence(inheritance, pVerb);
}

void JnQryObj::QueryInheritence(JnContainer<JnQryTrp>& inheritance, JnVerb* pVerb)
{
    // The first pass runs over a copy, so it handles just the triples present at the start.
    std::vector<JnQryTrp*> list(inheritance.begin(), inheritance.end());
    for (JnQryTrp* t : list) {
        // A triple cannot stay visible when the one it was inherited through is hidden.
        if (!t->fHidden() && t->m_pVia && t->m_pVia->fHidden()) {
            t->Hide(0);
            continue;
        }
        if (t->fIsVirtual() && (t->fHidden() || !t->m_pVia || (t->m_pFrom && t->m_pFrom->m_pTarget == t->m_pTarget)))
            continue;
        // An object must not inherit from itself, so a triple leading back here is hidden instead
        // of mapped.
        if (t->m_pTarget == this)
            t->Hide(0);
        else
            MapInheritence(t, pVerb);
    }
    // Mapping an ordinary verb creates no new inheritance triples, so one pass is enough. For an
    // inheritance verb each mapping may add further ancestors, and the scan repeats until a round
    // maps nothing.
    if (!fIsInheritanceVerb(m_pType, pVerb)) return;
    for (bool fNew = true; fNew;) {
        fNew = false;
        JnContainer<JnQryTrp> all;
        iScanInheritanceTriples(all, 1);
        for (JnQryTrp* t : all) {
            if (!t->fHidden() && t->m_pVia && t->m_pVia->fHidden()) t->Hide(0);
            // The caller's container doubles as the list of handled triples, which is what makes
            // the loop end.
            if (inheritance.Has(t)) continue;
            if (!t->fHidden() && t->m_pVia && t->m_pFrom && t->m_pFrom->m_pTarget != t->m_pTarget) {
                if (t->m_pTarget == this) {
                    t->Hide(0);
                } else {
                    MapInheritence(t, pVerb);
                    fNew = true;
                }
            }
            inheritance.AddToTail(t);
        }
    }
}

void JnQryObj::MapInheritence(JnQryTrp* pVia, JnVerb* pVerb)
{
    JnQryObj* pA = pVia->m_pTarget;
    if (!pA) return;
    bool fInheritance = fIsInheritanceVerb(m_pType, pVerb);
    JnContainer<JnQryTrp> theirs;
    if (fInheritance)
        pA->iQueryInheritanceTriples(theirs, 1);
    else
        pA->iQueryTriples(theirs, pVerb, 1, 0);
    // Everything is gathered in a separate list before mapping starts, since the container is
    // reused for each template verb.
    std::vector<JnQryTrp*> list(theirs.begin(), theirs.end());
    if (fInheritance) {
        for (JnVerb* v : m_pType->rkGetTemplateVerbs()) {
            pA->iQueryTriples(theirs, v, 1, 0);
            list.insert(list.end(), theirs.begin(), theirs.end());
        }
    }
    for (JnQryTrp* t : list) pkMapInherited(pVia, t);
}

void JnQryObj::QueryImplicitVirtualTriples(JnVerb* pVerb)
{
    // The roots must be gathered first: this fills m_roots and m_vias, which run parallel and are
    // paired below before any mapping.
    QueryRoots();
    std::vector<std::pair<JnQryObj*, JnQryTrp*>> pairs;
    auto itVia = m_vias.begin();
    for (JnQryObj* r : m_roots) pairs.emplace_back(r, *itVia++);
    bool fInheritance = fIsInheritanceVerb(m_pType, pVerb);
    for (auto& [r, v] : pairs) {
        if (!v) continue;
        JnContainer<JnQryTrp> theirs;
        r->iQueryTriples(theirs, pVerb, r->fIsTriple(), 0);
        std::vector<JnQryTrp*> list(theirs.begin(), theirs.end());
        // An array element reached through an occurs triple must not take over the occurs triples
        // of that root.
        bool fSkipOccurs = fIsAnArrayElement() && v->pkGetVerb() == pk_VERB_FldOccursNbr;
        if (fInheritance) {
            for (JnVerb* w : m_pType->rkGetTemplateVerbs()) {
                r->iQueryTriples(theirs, w, r->fIsTriple() && !r->fIsVirtual(), 0);
                list.insert(list.end(), theirs.begin(), theirs.end());
            }
        }
        for (JnQryTrp* t : list) {
            if (fSkipOccurs && t->pkGetVerb() == pk_VERB_FldOccursNbr) continue;
            pkMapInherited(v, t);
        }
    }
    // Explicit inheritance is processed last, after everything the roots contribute.
    QueryExplicitVirtualTriples(pVerb);
}

int JnQryObj::HasProperty(JnVerb* pVerb)
{
    // Once the verb has been processed the triples in hand are complete for it, and no query is
    // needed.
    if (fQueryProcessed(pVerb)) {
        for (JnQryTrp* t : m_triples)
            if (t->pkGetVerb() == pVerb && !t->fHidden()) return 1;
        return 0;
    }
    JnContainer<JnQryTrp> found;
    return iQueryTriples(found, pVerb, 0, 0) != 0;
}

JnQryTrp* JnQryObj::pkQueryFirstTriple(JnVerb* pVerb)
{
    if (!pVerb) return nullptr;
    JnContainer<JnQryTrp> found;
    if (iQueryTriples(found, pVerb, 0, 0) > 1) SortContainer(found, iJnSortQryTrpsByRank);
    return found.PeekHead();
}

int JnQryObj::fHasRealTriples(JnVerb* pVerb)
{
    // pVerb is the verb to ignore, not the one sought. An object without a real counterpart has no
    // real triples.
    JnObj* pReal = pobjGetReal();
    if (!pReal) return 0;
    for (JnTriple* t = pReal->pkGetTriples(); t; t = t->pkNext())
        if (t->fIsStored() && t->pkGetVerb() != pVerb && t->fIsVisible(0, nullptr)) return 1;
    return 0;
}

// Asks whether there is any visible triple of a verb other than pVerb, trying the cheap sources
// first: triples in hand, then real ones, then ancestors, then the field of an array element.
int JnQryObj::fHasTriples(JnVerb* pVerb)
{
    auto fCounts = [pVerb](JnQryTrp* t) { return !t->fHidden() && !t->fIsDeleted() && t->pkGetVerb() != pVerb; };
    if (fFlag(kAllVerbsProcessed)) {
        for (JnQryTrp* t : m_triples)
            if (fCounts(t)) return 1;
        return 0;
    }
    // While not all verbs are processed, a triple in hand counts only if its own verb is.
    for (JnQryTrp* t : m_triples)
        if (fCounts(t) && fQueryProcessed(t->pkGetVerb())) return 1;
    if (fHasRealTriples(pVerb)) return 1;
    if (!(m_pType == pk_TYPE_Number && m_pScope && m_pScope->fIsField())) {
        // A virtual triple asks its origin; anything else asks its ancestors, leaving itself out
        // so the recursion does not come straight back.
        if (fIsTriple() && fIsVirtual()) {
            JnQryTrp* pFrom = static_cast<JnQryTrp*>(this)->pkFrom();
            if (pFrom && pFrom->fHasTriples(pVerb)) return 1;
        } else {
            JnContainer<JnQryObj> ancestors;
            iQueryInheritenceObjects(ancestors);
            for (JnQryObj* a : ancestors)
                if (a != this && a->fHasTriples(pVerb)) return 1;
        }
    }
    if (fIsAnArrayElement()) {
        // The field lies two scopes above the element. Its occurs triples describe the array and
        // do not count for the element.
        JnQryObj* pField = m_pScope->m_pScope;
        JnContainer<JnQryTrp> all;
        pField->iQueryTriples(all, nullptr, 0, 0);
        for (JnQryTrp* t : all)
            if (t->pkGetVerb() != pk_VERB_FldOccursNbr) return 1;
    }
    return 0;
}
