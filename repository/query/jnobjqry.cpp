// Object queries of query objects: roots, ancestors, heirs, implying objects, circularity,
// scope, the scoped objects (real, inherited explicitly, inherited through the roots,
// array elements), the unscoped objects of a store, and names.
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjchain.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnappstate.h"
#include "repository/utils/rycallbacks.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rytext.h"
#include "resources/ids/query.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// Finds what query objects inherit, contain and are called. An object's roots are its counterparts
// in whatever its scope inherits from, and they are kept together with the triples they came
// through. The scoped objects are gathered in steps, stored ones first and then those inherited
// explicitly and through the roots, with flags recording what is done. These queries call each
// other across scopes and ancestors, so marks for running queries and lists of visited objects end
// the circles. Composite names go through one shared string.
const char kSource[] = "Src\\Query\\Qry";

// The shared string of composite names.
std::string& SharedName()
{
    // There is one string for the whole program, so a pointer to it holds its text just until the
    // next composite name is built. Callers that need two names copy the first.
    static std::string s_str;
    return s_str;
}

// The number a name reads as, negative read as 0.
int iNumberOf(const char* pszName)
{
    // Text that is no number reads as 0 as well: "12" gives 12, "-3" and "abc" give 0. Callers
    // take 0 as no valid count or index.
    int i = pszName ? std::atoi(pszName) : 0;
    return i < 0 ? 0 : i;
}

// The first of the field's occurrence triples, in rank order, whose target is the number.
JnQryTrp* pkOccurrenceTriple(JnQryObj* pField, JnQryObj* pNumber)
{
    if (!pk_VERB_FldOccursNbr) return nullptr;
    JnContainer<JnQryTrp> occurs;
    // Sorted because a field may have several occurrence triples, and the choice among those with
    // the same number must not depend on the order of gathering.
    if (pField->iQueryTriples(occurs, pk_VERB_FldOccursNbr, 0, 0) > 1) SortContainer(occurs, iJnSortQryTrpsByRank);
    for (JnQryTrp* t : occurs)
        if (t->pkGetTarget() == pNumber) return t;
    return nullptr;
}
} // namespace

const char* JnQryObj::pszShared(const std::string& str, char* pszBuf, int iBufLen)
{
    // The shared string is replaced even when the caller passes a buffer of its own.
    SharedName() = str;
    if (!pszBuf) return SharedName().c_str();
    // A buffer with a length of zero or less is handed back untouched.
    if (iBufLen > 0) {
        pszBuf[0] = '\0';
        fJnSafeCopy(pszBuf, str.c_str(), iBufLen);
    }
    return pszBuf;
}

// Roots and vias are two lists paired by position. Both must change together, or later walks would
// join a root with the wrong triple.
void JnQryObj::AddRoot(JnQryObj* pRoot, JnQryTrp* pVia)
{
    m_roots.AddToTail(pRoot);
    m_vias.AddToTail(pVia);
}

void JnQryObj::RemoveRoot(int iPos)
{
    JnIterator<JnQryObj> itRoot(m_roots);
    JnIterator<JnQryTrp> itVia(m_vias);
    // Positions count from 1, as HasRoot returns them; a position outside the list removes
    // nothing.
    for (int i = 1; itRoot.Walk() && itVia.Walk(); ++i) {
        if (i != iPos) continue;
        itRoot.Remove();
        itVia.Remove();
        return;
    }
}

void JnQryObj::ClearRoots()
{
    m_roots.FlushElems();
    m_vias.FlushElems();
}

// A root is the same just when its triple is the same too, so one object reached through two
// triples has two entries. Returns 0 when there is no such pair.
int JnQryObj::HasRoot(JnQryObj* pRoot, JnQryTrp* pVia) const
{
    auto itVia = m_vias.begin();
    int i = 1;
    for (JnQryObj* r : m_roots) {
        if (itVia == m_vias.end()) break;
        if (r == pRoot && *itVia == pVia) return i;
        ++itVia;
        ++i;
    }
    return 0;
}

// Fills the root lists, for triples from their duplicates and origin, and for other objects from
// the scope. The querying mark turns away a call that comes back to this object while it runs, so
// each way out below has to reset it.
void JnQryObj::QueryRoots()
{
    if (fGetQueryingRoots()) return;
    SetQueryingRoots();
    auto* pThis = fIsTriple() ? static_cast<JnQryTrp*>(this) : nullptr;
    JnVerb* pVerb = pThis ? pThis->pkGetVerb() : nullptr;
    JnContainer<JnQryTrp> dups;
    if (pThis && pVerb && !pVerb->Qualifying() && !pThis->fHidden() && !(fFlag(kRootsKnown) && fFlag(kRootsComplete))) {
        // The source's triples of this verb to this target, through the source's index.
        std::vector<JnQryTrp*> same = pThis->m_pSource->TriplesTo(pThis->m_pTarget, pVerb);
        // Triples of one source, verb and target that differ in their qualifier are separate
        // statements and no duplicates.
        JnQryObj* pQual = pThis->pkGetQualifier();
        for (JnQryTrp* t : same)
            if (t->pkGetQualifier() == pQual) dups.AddToTail(t);
        int n = dups.iGetLength();
        // The number of duplicates shows whether known roots are out of date. If 2 were recorded
        // and 3 are found now, the roots are forgotten and gathered again below.
        if (!fFlag(kRootsKnown)) {
            m_iDuplicates = n;
        } else if (n == m_iDuplicates) {
            // While the source is still processing the verb, more duplicates may turn up, so the
            // roots stay marked as incomplete and are checked again next time.
            SetFlagBit(kRootsComplete, pThis->m_pSource->fQueryProcessed(pVerb));
        } else {
            SetFlagBit(kRootsKnown, false);
            m_iDuplicates = n;
        }
    }
    if (fFlag(kRootsKnown)) {
        ResetQueryingRoots();
        return;
    }
    SetFlagBit(kRootsComplete, true);
    // These objects take no roots here; marking them known saves later calls the work.
    if (fIsTypeDefFrom() || (!pThis && !m_pScope)) {
        SetFlagBit(kRootsKnown, true);
        ResetQueryingRoots();
        return;
    }
    if (!pThis) {
        // The scope goes first, because the implicit roots are derived from the scope's own roots.
        m_pScope->QueryRoots();
        // The scope is still at work further up the call chain. The roots stay unknown, so that a
        // later call gathers them instead of keeping an incomplete list.
        if (m_pScope->fGetQueryingRoots() || !m_pScope->fFlag(kRootsKnown)) {
            ResetQueryingRoots();
            return;
        }
        // Explicit roots come second, which puts them nearer the tail, the end that
        // iQueryInheritenceObjects reads first.
        QueryImplicitRoots();
        QueryExplicitRoots();
        SetFlagBit(kRootsKnown, true);
        ResetQueryingRoots();
        return;
    }
    SetFlagBit(kRootsComplete, pThis->m_pSource->fQueryProcessed(pVerb) != 0);
    // A repeated gathering after a change in the duplicates would otherwise list the old roots
    // twice.
    ClearRoots();
    // Such triples do not look at duplicates; their one possible root is the triple they were
    // inherited from.
    if (pThis->fHidden() || !pVerb || pVerb->Qualifying()) {
        if (fIsVirtual() && pThis->m_pFrom) AddRoot(pThis->m_pFrom, pThis->m_pVia);
        SetFlagBit(kRootsKnown | kRootsComplete, true);
        ResetQueryingRoots();
        return;
    }
    JnSortTrpsLowToHighPrecedence(dups);
    for (JnQryTrp* d : dups) {
        // Hidden duplicates supply the roots: a real one is a root itself, a virtual one passes on
        // the triple it came from.
        if (d == pThis || !d->fHidden()) continue;
        if (!d->fIsVirtual())
            AddRoot(d, pThis);
        else if (d->m_pFrom)
            AddRoot(d->m_pFrom, d->m_pVia);
    }
    // The triple's own origin goes to the tail, after the roots taken from the duplicates.
    if (fIsVirtual() && pThis->m_pFrom) AddRoot(pThis->m_pFrom, pThis->m_pVia);
    SetFlagBit(kRootsKnown, true);
    ResetQueryingRoots();
}

void JnQryObj::QueryImplicitRoots()
{
    JnQryObj* pScope = m_pScope;
    if (!pScope) return;
    const char* pszName = pszGetName();
    // An array element is scoped by a number and the number by the field. For element 3 under
    // number 10, the root is the field, reached through the occurrence triple for 10.
    if (fIsAnArrayElement()) {
        JnQryObj* pField = pScope->m_pScope;
        if (JnQryTrp* t = pkOccurrenceTriple(pField, pScope)) AddRoot(pField, t);
        return;
    }
    // An object below an array element has its root directly below the field: the one of the same
    // type and name.
    if (pScope->fIsAnArrayElement()) {
        JnQryObj* pNumber = pScope->m_pScope;
        JnQryObj* pField = pNumber->m_pScope;
        if (JnQryTrp* t = pkOccurrenceTriple(pField, pNumber)) {
            JnContainer<JnQryObj> found;
            if (pField->iQueryObjects(found, m_pType, pszName, 0)) AddRoot(found.PeekHead(), t);
        }
        return;
    }
    pScope->QueryRoots();
    // Roots and vias are copied in pairs first, because the queries in the loop can start further
    // gathering of roots.
    std::vector<std::pair<JnQryObj*, JnQryTrp*>> pairs;
    auto itVia = pScope->m_vias.begin();
    for (JnQryObj* r : pScope->m_roots) pairs.emplace_back(r, *itVia++);
    for (auto& [r, v] : pairs) {
        JnContainer<JnQryObj> found;
        // If the scope has the root R, an object X below the scope has the X of the same type
        // below R as its root, through the same triple as the scope.
        r->iQueryObjects(found, m_pType, pszName, 0);
        for (JnQryObj* q : found) AddRoot(q, v);
    }
}

void JnQryObj::QueryExplicitRoots()
{
    JnQryObj* pScope = m_pScope;
    if (!pScope || pScope->m_pType->rkGetInheritanceVerbs().iGetLength() == 0) return;
    if (!pScope->fGetRealInheritenceTemplates()) pScope->SetRealInheritenceTemplates();
    JnContainer<JnQryTrp> inh;
    // A circular scope gives no inheritance triples here, though its type definition triples below
    // still count.
    if (!pScope->fHasCircularity(0)) {
        pScope->iQueryInheritanceTriples(inh, 0);
        if (inh.iGetLength() > 1) JnSortTrpsLowToHighPrecedence(inh);
    }
    if (JnVerb* pTypeDef = pScope->fIsTypeDefFrom() ? pScope->m_pType->pkGetTypeDefVerb() : nullptr) {
        JnContainer<JnQryTrp> typedefs;
        pScope->iQueryTriples(typedefs, pTypeDef, 0, 0);
        // Appended after the sort, so the type definition stands at the tail, where the highest
        // precedence lies.
        for (JnQryTrp* t : typedefs) inh.AddToTail(t);
    }
    const char* pszName = pszGetName();
    for (JnQryTrp* t : inh) {
        if (t->fHidden()) continue;
        // An inherited triple that kept the target of its origin names no new ancestor; one whose
        // target was replaced does.
        if (t->fIsVirtual() && t->m_pFrom && t->m_pFrom->m_pTarget == t->m_pTarget) continue;
        if (!t->m_pTarget) continue;
        JnContainer<JnQryObj> found;
        t->m_pTarget->iQueryObjects(found, m_pType, pszName, 0);
        for (JnQryObj* e : found) {
            // A pair already listed moves to the tail instead of standing twice, so its place
            // follows the order of the explicit triples.
            if (int iPos = HasRoot(e, t)) RemoveRoot(iPos);
            AddRoot(e, t);
        }
    }
}

int JnQryObj::iQueryRoots(JnContainer<JnQryObj>& out)
{
    out.FlushElems();
    // Duplicates are let in, since a root reached through two triples is listed once for each.
    out.SetTestUnique(0);
    QueryRoots();
    out.CopyContainer(m_roots);
    return out.iGetLength();
}

JnQryObj* JnQryObj::pkGetExtendedInterfaceObject()
{
    if (!fFlag(kRootsKnown)) QueryRoots();
    // The answer needs exactly one root, reached through the extending of an interface; several
    // roots leave it undecided and give null.
    if (m_vias.iGetLength() != 1 || !pk_VERB_IntExtendsInt) return nullptr;
    if (m_vias.PeekHead()->pkGetVerb() != pk_VERB_IntExtendsInt) return nullptr;
    JnQryObj* pRoot = m_roots.PeekHead();
    // Follows the chain to its end: if A extends B and B extends C, an object below A gives its
    // counterpart below C, not the one below B.
    JnQryObj* pFurther = pRoot->pkGetExtendedInterfaceObject();
    return pFurther ? pFurther : pRoot;
}

// Builds the list in groups: the object itself, the direct ancestors, what those inherit from,
// then the ancestors that come through the roots, and last what these inherit from. Precedence
// falls within a group, because the sorted lists are walked from the back.
int JnQryObj::iQueryInheritenceObjects(JnContainer<JnQryObj>& out)
{
    out.FlushElems();
    out.SetTestUnique(1);
    // A circular object gives an empty list, without even itself, whereas an object without
    // ancestors gives a list of one.
    if (fHasCircularity(0)) return 0;
    JnContainer<JnQryTrp> inh;
    iQueryInheritanceTriples(inh, 0);
    JnSortTrpsLowToHighPrecedence(inh);
    JnIterator<JnQryTrp> itT(inh);
    while (itT.WalkBack()) {
        JnQryTrp* t = itT.Data();
        if (!t->m_pTarget) continue;
        // A real triple names a direct ancestor. A virtual one does so if it came through a real
        // triple of this object and its target differs from that of its origin.
        if (!t->fIsVirtual())
            out.AddToTail(t->m_pTarget);
        else if (t->m_pVia && !t->m_pVia->fIsVirtual() && fHasTriple(t->m_pVia) && t->m_pFrom &&
                 t->m_pFrom->m_pTarget != t->m_pTarget)
            out.AddToTail(t->m_pTarget);
    }
    // Holds the ancestors of the direct ancestors, leaving out those that are direct themselves.
    JnContainer<JnQryObj> further(1);
    std::vector<JnQryObj*> direct(out.begin(), out.end());
    for (auto it = direct.rbegin(); it != direct.rend(); ++it) {
        JnContainer<JnQryObj> theirs;
        (*it)->iQueryInheritenceObjects(theirs);
        JnIterator<JnQryObj> itA(theirs);
        while (itA.WalkBack())
            if (!out.Has(itA.Data())) further.AddToTail(itA.Data());
    }
    QueryRoots();
    JnContainer<JnQryObj> r3(1), r2(1);
    std::vector<std::pair<JnQryObj*, JnQryTrp*>> pairs;
    auto itVia = m_vias.begin();
    for (JnQryObj* r : m_roots) pairs.emplace_back(r, *itVia++);
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
        auto [r, v] = *it;
        if (!out.Has(r) && !further.Has(r)) r3.AddToTail(r);
        JnIterator<JnQryTrp> itBack(inh);
        while (itBack.WalkBack()) {
            JnQryTrp* t = itBack.Data();
            bool fFound = false;
            // Follows the triples through which t was inherited, as long as they belong to this
            // object. Meeting the root's own triple shows that t arrived by way of this root, so a
            // replaced target of t belongs with the root's group.
            for (JnQryTrp* w = t->m_pVia; w && fHasTriple(w); w = w->m_pVia)
                if (w == v) {
                    fFound = true;
                    break;
                }
            if (fFound && t->m_pFrom && t->m_pFrom->m_pTarget != t->m_pTarget && t->m_pTarget &&
                !out.Has(t->m_pTarget) && !further.Has(t->m_pTarget))
                r3.AddToTail(t->m_pTarget);
        }
    }
    std::vector<JnQryObj*> r3s(r3.begin(), r3.end());
    for (auto it = r3s.rbegin(); it != r3s.rend(); ++it) {
        JnContainer<JnQryObj> theirs;
        (*it)->iQueryInheritenceObjects(theirs);
        JnIterator<JnQryObj> itA(theirs);
        while (itA.WalkBack()) {
            JnQryObj* a = itA.Data();
            if (out.Has(a) || r3.Has(a)) continue;
            // An ancestor reached both ways moves to the last group, so it stands once and after
            // the roots that lead to it.
            further.Remove(a);
            r2.AddToTail(a);
        }
    }
    out.CopyContainer(further);
    out.CopyContainer(r3);
    out.CopyContainer(r2);
    // Removed first because the list keeps its members unique, and an entry already present would
    // keep its old place instead of standing first.
    out.Remove(this);
    out.Add(this);
    return out.iGetLength();
}

int JnQryObj::iQueryHeirs(JnContainer<JnQryObj>& out, bool fRecursive, RyCancelDialogCtrl* pCancel)
{
    // One visited list serves the whole recursion, across heirs and scopes, so that circular
    // inheritance comes to an end.
    JnContainer<JnQryObj> visited(1);
    return iQueryHeirs(out, visited, fRecursive, pCancel);
}

int JnQryObj::iQueryHeirs(JnContainer<JnQryObj>& out, JnContainer<JnQryObj>& visited, bool fRecursive,
                          RyCancelDialogCtrl* pCancel)
{
    if (visited.Has(this)) return 0;
    visited.AddToTail(this);
    // Without a dialog nothing can cancel. After a cancel, the heirs found so far stay in the
    // list.
    auto fCancelled = [pCancel] { return pCancel && pkRepoCallbacks()->IsCancelRequested(pCancel); };
    if (fCancelled()) return 0;
    JnObj* pReal = pobjGetReal();
    JnMdContainer<JnVerb>& inhVerbs = m_pType->rkGetInheritanceVerbs();
    if (pReal && inhVerbs.iGetLength() > 0) {
        // The triples are collected before the recursion starts, so the chain is not being walked
        // while further queries run. The test on the target picks those in which this object is
        // the ancestor.
        std::vector<JnTriple*> sources;
        for (JnTripleChain* p = pReal->pkGetTripleChain(); p; p = p->pkGetNext())
            if (JnTriple* t = p->pkGetTriple())
                if (inhVerbs.Has(t->pkGetVerb()) && t->pobjGetTarget() == pReal && t->fIsVisible(0, nullptr))
                    sources.push_back(t);
        for (JnTriple* t : sources) {
            JnQryObj* pHeir = m_pStore->pkQueryReal(t->pobjGetSource());
            if (pHeir && !out.Has(pHeir)) {
                out.AddToTail(pHeir);
                if (fRecursive) pHeir->iQueryHeirs(out, visited, true, pCancel);
            }
            if (fCancelled()) return out.iGetLength();
        }
    }
    // Heirs through the scope: if T inherits from S, then the F below T is an heir of the F below
    // S, although no triple joins the two.
    if (m_pScope) {
        JnContainer<JnQryObj> scopeHeirs;
        m_pScope->iQueryHeirs(scopeHeirs, visited, fRecursive, pCancel);
        const char* pszMine = pszGetName();
        for (JnQryObj* h : scopeHeirs) {
            JnContainer<JnQryObj> under;
            h->iQueryObjects(under, m_pType, nullptr, 0);
            for (JnQryObj* q : under) {
                if (iJnCompareQueryNames(q->pszGetName(), pszMine) != 0) continue;
                if (!out.Has(q)) {
                    out.AddToTail(q);
                    if (fRecursive) q->iQueryHeirs(out, visited, true, pCancel);
                }
                // One object of this type and name is taken per heir of the scope.
                break;
            }
            if (fCancelled()) break;
        }
    }
    return out.iGetLength();
}

int JnQryObj::iQueryImplyingObjects(JnContainer<JnObj>& out)
{
    out.FlushElems();
    out.SetTestUnique(1);
    if (fIsTriple() || !m_pScope) return 0;
    QueryRoots();
    std::vector<JnQryObj*> roots(m_roots.begin(), m_roots.end());
    for (JnQryObj* r : roots) {
        // A root under another name does not imply this object. Element 3 of an array has the
        // field as its root, and the names differ, so the field is left out.
        if (RyStrCmpI(r->pszGetName(), pszGetName()) != 0) continue;
        if (JnObj* pReal = r->pobjGetReal()) out.AddToTail(pReal);
        // The roots are followed upward even when a root is virtual and has no stored object to
        // add.
        JnContainer<JnObj> theirs;
        r->iQueryImplyingObjects(theirs);
        out.CopyContainer(theirs);
    }
    return out.iGetLength();
}

int JnQryObj::fIsImpliedObject()
{
    if (fIsTriple() || !m_pScope) return 0;
    // Differs from iQueryImplyingObjects in that a virtual root of the same name is enough.
    QueryRoots();
    for (JnQryObj* r : m_roots)
        if (RyStrCmpI(r->pszGetName(), pszGetName()) == 0) return 1;
    return 0;
}

int JnQryObj::fHasCircularity(int fReport)
{
    // A known answer is returned at once, except when a circle has to be reported: the messages
    // arise during the search, so it runs again.
    if (fFlag(kCircularityComputed) && (!fReport || !fFlag(kCircular))) return fFlag(kCircular);
    // Computed: a query that meets this object again while it runs sees it as not circular.
    SetFlagBit(kCircularityComputed, true);
    bool fCircular = false;
    JnContainer<JnQryTrp> inh;
    iQueryInheritanceTriples(inh, 1);
    for (JnQryTrp* t : inh) {
        // An object that is the target of one of its own inheritance triples inherits from itself,
        // directly or over others.
        if (t->m_pTarget != this) continue;
        fCircular = true;
        if (fReport) {
            // Copied because the name may lie in the shared string, which the building of the
            // trace name can replace.
            std::string strName = pszGetCompName(nullptr, 0, 1, 1);
            pkRepoCallbacks()->ErrorLog(kMsgInheritsFromEachOther, strName.c_str(), t->pszGetTraceName());
        }
        break;
    }
    // What lies below a circular scope counts as circular too, since its inherited objects would
    // come through that scope.
    if (!fCircular && m_pScope && m_pScope->fHasCircularity(0)) {
        fCircular = true;
        if (fReport) pkRepoCallbacks()->ErrorLog(kMsgScopeCircular, pszGetCompName(nullptr, 0, 1, 1));
    }
    if (!fCircular) {
        QueryRoots();
        std::vector<JnQryObj*> roots(m_roots.begin(), m_roots.end());
        for (JnQryObj* r : roots) {
            // An object that is its own root, or has a circular root, is circular itself.
            if (r != this && !r->fHasCircularity(0)) continue;
            fCircular = true;
            if (fReport) {
                std::string strName = pszGetCompName(nullptr, 0, 1, 1);
                pkRepoCallbacks()->ErrorLog(kMsgRootCircular, strName.c_str(), r->pszGetCompName(nullptr, 0, 1, 1));
            }
            break;
        }
    }
    SetFlagBit(kCircular, fCircular);
    return fCircular;
}

int JnQryObj::fHasCircularityErrors() { return fFlag(kCircularityComputed) ? fFlag(kCircular) : fHasCircularity(0); }

int JnQryObj::iQueryScope(JnContainer<JnQryObj>& out)
{
    out.FlushElems();
    out.SetTestUnique(0);
    for (JnQryObj* p = m_pScope; p; p = p->m_pScope) out.Add(p);
    return out.iGetLength();
}

int JnQryObj::fIsActivelyScoped(int fRealOnly)
{
    if (!m_pScope) return 1;
    // Array elements are checked by number instead of by triple: under number 10, element 3 is
    // active, while 0 and 11 are not. The number itself must be active as well.
    if (fIsAnArrayElement()) {
        JnQryObj* pNumber = m_pScope;
        int iOwn = iNumberOf(pszGetName());
        int iMax = iNumberOf(pNumber->pszGetName());
        return pNumber->fIsActivelyScoped(fRealOnly) && iOwn != 0 && iMax != 0 && iOwn <= iMax;
    }
    // Elsewhere an object is active as long as its scope has an owning triple to it; with
    // fRealOnly an inherited triple is not enough.
    JnVerb* pOwning = m_pScope->m_pType->pkGetOwningVerb(m_pType);
    if (!pOwning) return 0;
    JnContainer<JnQryTrp> owned;
    m_pScope->iQueryTriples(owned, pOwning, 0, 0);
    for (JnQryTrp* t : owned)
        if (t->m_pTarget == this && (!fRealOnly || !t->fIsVirtual())) return 1;
    return 0;
}

int JnQryObj::fIsFromLibrary()
{
    // A virtual object has no model of its own, so its nearest real scope answers for it. A chain
    // that is virtual to the top counts as library.
    JnQryObj* p = this;
    while (p && p->fIsVirtual()) p = p->m_pScope;
    return p ? p->m_pBase->fIsFromLibrary() : 1;
}

// Gathers the scoped objects in steps, marks the type as done and scans the store, so later calls
// just scan. With fFirst it stops after the step that yields a match; the type then stays unmarked
// and a later full query takes up the remaining steps.
int JnQryObj::iQueryObjects(JnContainer<JnQryObj>& out, JnObjType* pType, const char* pszName, int fFirst)
{
    // A query without a name that meets itself again returns an empty list, which ends circles
    // between scopes and ancestors.
    if (!pszName && fGetQueryingObjects(pType, nullptr)) {
        out.FlushElems();
        return 0;
    }
    // The metadata do not allow this type below the object, so nothing has to be gathered.
    if (pType && !pType->ScopeTypes().Has(m_pType)) {
        out.FlushElems();
        return 0;
    }
    if (fQueryScoped(pType)) return iScanObjects(out, pType, pszName);
    JnObjTypepcharPair* pRunning = SetQueryingObjects(pType, nullptr);
    JnMdContainer<JnObjType> types;
    if (pType)
        types.AddToTail(pType);
    else
        m_pType->iGetScopedTypes(types);
    bool fStopped = false;
    for (JnObjType* u : types) {
        if (fQueryScoped(u)) {
            if (fFirst && iScanObjects(out, u, pszName)) {
                fStopped = true;
                break;
            }
            continue;
        }
        // The flag is set before the work, so that a nested call does not start the step again.
        // The step covers the scoped types together, so the flag holds for the object and later
        // rounds of the loop pass it by.
        if (!fFlag(kScopedRealGathered)) {
            SetFlagBit(kScopedRealGathered, true);
            QueryScopedRealObjects(nullptr, nullptr);
        }
        if (fFirst && iScanObjects(out, u, pszName)) {
            fStopped = true;
            break;
        }
        if (!fFlag(kExplicitVirtualGathered)) {
            SetFlagBit(kExplicitVirtualGathered, true);
            QueryExplicitVirtualObjects(nullptr, nullptr);
        }
        if (fFirst && iScanObjects(out, u, pszName)) {
            fStopped = true;
            break;
        }
        if (!fFlag(kImplicitVirtualGathered)) {
            SetFlagBit(kImplicitVirtualGathered, true);
            QueryImplicitVirtualObjects(nullptr, nullptr);
        }
        SetScoped(u);
    }
    // Has to run after an early stop too; a mark left behind would make later queries without a
    // name come back empty.
    ResetQueryingObjects(pRunning);
    if (fStopped) return out.iGetLength();
    // Marks the query for no particular type as done, now that the loop has been through the
    // scoped types.
    if (!pType) SetScoped(nullptr);
    return iScanObjects(out, pType, pszName);
}

// Creates query objects for the stored objects directly below this one. A virtual object has no
// stored one to start from and adds nothing here.
void JnQryObj::QueryScopedRealObjects(JnObjType* pType, const char* pszName)
{
    JnObj* pReal = pobjGetReal();
    if (!pReal) return;
    LONG lKey = pszName ? JnObj::JnHashKey(pszName) : 0;
    JnMdContainer<JnObjType> types;
    if (pType)
        types.AddToTail(pType);
    else
        m_pType->iGetScopedTypes(types);
    JnContainer<JnObjType> done(1);
    for (JnObjType* u : types) {
        if (!done.AddToTail(u)) continue;
        m_pStore->InitTables(u);
        int i = m_pStore->iSlot(u);
        if (i < 0) continue;
        std::vector<JnObj*> taken;
        for (JnObjectChain* p = pReal->pkGetScopedChain(); p; p = p->pkGetNext()) {
            JnObj* pObj = p->pkGetObj();
            if (!pObj || pObj->pkGetObjType() != u || pObj->pobjGetScope() != pReal || !pObj->fIsStored()) continue;
            // The table of surrogates tells which stored objects already have a query object;
            // without this test a second call would make another one for the same object.
            if (m_pStore->m_apScopedObjs[i]->Find(pObj->surGetSurrogate())) continue;
            // The hash keys are compared first, which spares most text comparisons; the names are
            // then compared without regard to case.
            if (pszName && (pObj->lGetHashKey() != lKey || RyStrCmpI(pObj->pszGetName(), pszName) != 0)) continue;
            auto* pQry = new JnQryObj(m_pStore, pObj, this);
            m_pStore->m_apScoped[i]->Add(pQry, pszName ? lKey : pObj->lGetHashKey());
            taken.push_back(pObj);
            if (pszName) break;
        }
        for (JnObj* pObj : taken) m_pStore->m_apScopedObjs[i]->Add(pObj, pObj->surGetSurrogate());
    }
}

void JnQryObj::QueryExplicitVirtualObjects(JnObjType* pType, const char* pszName)
{
    JnContainer<JnQryTrp> inh;
    iQueryInheritanceTriples(inh, 0);
    for (JnQryTrp* t : inh) {
        // Skips inherited triples that bring no ancestor of their own, namely hidden ones, those
        // without a triple they came through, and those with an unchanged target.
        if (t->fIsVirtual() && (t->fHidden() || !t->m_pVia || (t->m_pFrom && t->m_pFrom->m_pTarget == t->m_pTarget)))
            continue;
        if (!t->m_pTarget || t->m_pTarget == this) continue;
        JnContainer<JnQryObj> found;
        t->m_pTarget->iQueryObjects(found, pType, pszName, 0);
        // Each object found below the ancestor gets a counterpart below this one. The return value
        // is not needed: the call is made for what it leaves in the store.
        for (JnQryObj* q : found)
            m_pStore->pkQueryWithScope(pType ? pType : q->m_pType, q->m_pBase, q->pszGetName(), this);
    }
}

void JnQryObj::QueryImplicitVirtualObjects(JnObjType* pType, const char* pszName)
{
    QueryRoots();
    std::vector<std::pair<JnQryObj*, JnQryTrp*>> pairs;
    auto itVia = m_vias.begin();
    // Copied first, because querying the objects below a root can gather more roots.
    for (JnQryObj* r : m_roots) pairs.emplace_back(r, *itVia++);
    for (auto& [r, v] : pairs) {
        if (fIsAnArrayElement() && pType == pk_TYPE_Number && v && v->pkGetVerb() == pk_VERB_FldOccursNbr) continue;
        JnContainer<JnQryObj> found;
        r->iQueryObjects(found, pType, pszName, 0);
        for (JnQryObj* q : found)
            m_pStore->pkQueryWithScope(pType ? pType : q->m_pType, q->m_pBase, q->pszGetName(), this);
    }
    // From here on, a number below a field stands for an array, and its elements are made as
    // virtual fields.
    if (m_pType != pk_TYPE_Number || !m_pScope || !m_pScope->fIsField() || !pk_TYPE_Field) return;
    int iEnd = iNumberOf(pszGetName());
    // Number 10 gives the elements "1" to "10". With the name "3" just that one is made; "12" lies
    // past the end and "0" is no index, so neither makes anything.
    int iStart = pszName ? iNumberOf(pszName) : 1;
    if (iStart == 0) return;
    for (int i = iStart; i <= iEnd; ++i) {
        std::string strElement = std::to_string(i);
        m_pStore->pkQueryWithScope(pk_TYPE_Field, nullptr, strElement.c_str(), this);
        if (pszName) break;
    }
}

int JnQryObj::fHasObjects(JnObjType* pType)
{
    JnMdContainer<JnObjType> types;
    m_pType->iGetScopedTypes(types);
    if (pType) {
        // Tells a type that cannot stand below this object from one that merely has no objects.
        if (!types.Has(pType)) return 0;
        types.FlushElems();
        types.AddToTail(pType);
    }
    for (JnObjType* u : types) {
        // A stored scopee answers at once; else the scoped query objects, inherited ones too.
        if (JnObj* pReal = pobjGetReal()) {
            for (JnObjectChain* p = pReal->pkGetScopedChain(); p; p = p->pkGetNext()) {
                JnObj* pObj = p->pkGetObj();
                if (pObj && pObj->pkGetObjType() == u && pObj->pobjGetScope() == pReal && pObj->fIsStored()) return 1;
            }
        }
        JnContainer<JnQryObj> found;
        if (iQueryObjects(found, u, nullptr, 0)) return 1;
    }
    return 0;
}

namespace {
// A stored object scoped by the object, of the type (any when null) and, when given, the name.
JnObj* pobjStoredScopee(JnObj* pObj, JnObjType* pType, const char* pszName)
{
    RY_ASSERT_AT(pObj, 1184, return nullptr);
    for (JnObjectChain* p = pObj->pkGetScopedChain(); p; p = p->pkGetNext()) {
        JnObj* q = p->pkGetObj();
        if (!q || q->pobjGetScope() != pObj || !q->fIsStored()) continue;
        if (pType && q->pkGetObjType() != pType) continue;
        if (pszName && RyStrCmpI(q->pszGetName(), pszName) != 0) continue;
        return q;
    }
    return nullptr;
}

// The targets of the object's visible inheritance-verb triples.
std::vector<JnObj*> DirectAncestors(JnObj* pObj)
{
    // An ancestor named by two triples is listed twice; the callers drop repeats themselves.
    std::vector<JnObj*> out;
    RY_ASSERT_AT(pObj, 1223, return out);
    JnObjType* pType = pObj->pkGetObjType();
    if (!pType) return out;
    for (JnTriple* t = pObj->pkGetTriples(); t; t = t->pkNext())
        if (t->fIsStored() && t->pkGetVerb() && t->pkGetVerb()->IsClass() && t->pobjGetTarget() &&
            t->fIsVisible(0, nullptr))
            out.push_back(t->pobjGetTarget());
    return out;
}

// Works on stored objects alone, without building query objects. It looks below the object, then
// below its ancestors, and last below its counterparts in the ancestors of its scopes, and stops
// at the first find.
bool fHasObjectsOf(JnObj* pObj, JnObjType* pType, std::vector<JnObj*>& visited)
{
    RY_ASSERT_AT(pObj, 1305, return false);
    if (!pObj->fIsStored()) return false;
    // The elements of an array are not stored objects, so the scan of the scoped chain would miss
    // them.
    if (pObj->pkGetObjType() == pk_TYPE_Number && pObj->pobjGetScope() &&
        pObj->pobjGetScope()->pkGetObjType() == pk_TYPE_Field && (!pType || pType == pk_TYPE_Field))
        return true;
    if (pobjStoredScopee(pObj, pType, nullptr)) return true;
    // Listed before its ancestors are visited, so a circle that leads back here ends.
    visited.insert(visited.begin(), pObj);
    std::vector<JnObj*> queue = DirectAncestors(pObj);
    // The queue grows inside the loop, so it is walked by index; an iterator would not survive the
    // push_back.
    for (size_t i = 0; i < queue.size(); ++i) {
        JnObj* a = queue[i];
        RY_ASSERT_AT(a, 1250, continue);
        if (std::find(visited.begin(), visited.end(), a) != visited.end()) continue;
        visited.push_back(a);
        if (fHasObjectsOf(a, pType, visited)) return true;
        for (JnObj* b : DirectAncestors(a)) queue.push_back(b);
    }
    if (!pObj->pobjGetScope()) return false;
    std::vector<JnObj*> scopes;
    // The bound ends the walk should the scopes form a circle.
    for (JnObj* s = pObj->pobjGetScope(); s && scopes.size() < 4096; s = s->pobjGetScope()) scopes.push_back(s);
    for (size_t a = 0; a < scopes.size(); ++a) {
        std::vector<JnObj*> seen;
        for (JnObj* x : DirectAncestors(scopes[a])) {
            if (std::find(seen.begin(), seen.end(), x) != seen.end()) continue;
            seen.push_back(x);
            JnObj* pAt = x;
            // Walks down from an ancestor of a scope along the same types and names. For X below B
            // below A, an ancestor of B is searched for X at once, while an ancestor of A is first
            // searched for a B and that one for X. A missing step ends the path.
            for (size_t b = a; b-- > 0 && pAt;)
                pAt = pobjStoredScopee(pAt, scopes[b]->pkGetObjType(), scopes[b]->pszGetName());
            if (!pAt) continue;
            JnObj* pSame = pobjStoredScopee(pAt, pObj->pkGetObjType(), pObj->pszGetName());
            if (pSame && pSame != pObj && fJnHasObjects(pSame, pType)) return true;
        }
    }
    return false;
}
} // namespace

int fJnHasObjects(JnObj* pObj, JnObjType* pType)
{
    std::vector<JnObj*> visited;
    return fHasObjectsOf(pObj, pType, visited) ? 1 : 0;
}

void JnQrySto::QueryUnscopedReal(JnObjType* pType, const char* pszName, int fLibrary)
{
    InitTables(pType);
    int i = iSlot(pType);
    if (i < 0) return;
    std::vector<JnObj*> candidates;
    if (pszName) {
        // Candidates by name come from the name map, never from a walk of the type.
        JnContainer<JnObj> named;
        JnObj::MapLookupByName(pszName, named);
        for (JnObj* p : named)
            if (p->pkGetObjType() == pType) candidates.push_back(p);
    } else {
        candidates = pType->Objects().Elements();
    }
    std::vector<JnObj*> taken;
    for (JnObj* pObj : candidates) {
        // Takes stored objects without a scope that have no query object yet.
        if (pObj->pobjGetScope() || !pObj->fIsStored() || m_apUnscopedObjs[i]->Find(pObj->surGetSurrogate())) continue;
        // A library object left out here is not entered in the table, so a later call that asks
        // for the library still finds it.
        if (!fLibrary && pObj->fIsFromLibrary()) continue;
        auto* pQry = new JnQryObj(this, pObj, nullptr);
        m_apUnscoped[i]->Add(pQry, pszName ? JnObj::JnHashKey(pszName) : pObj->lGetHashKey());
        taken.push_back(pObj);
    }
    for (JnObj* pObj : taken) m_apUnscopedObjs[i]->Add(pObj, pObj->surGetSurrogate());
}

int JnQrySto::iQueryObjects(JnContainer<JnQryObj>& out, JnObjType* pType, JnQryObj* pScope, const char* pszName,
                            int fFirst, int fLibrary)
{
    // Below a scope fLibrary plays no part; the scope gathers its own objects.
    if (pScope) return pScope->iQueryObjects(out, pType, pszName, fFirst);
    if (pType) {
        // Triple types are passed over, here and in the walk of the types below.
        if (!pType->fIsTriple()) QueryUnscopedReal(pType, pszName, fLibrary);
    } else if (JnMetaData* pMeta = Meta()) {
        for (JnObjType* u = pMeta->Types(); u; u = u->Next())
            if (!u->fIsTriple()) QueryUnscopedReal(u, pszName, fLibrary);
    }
    return iScanObjects(out, pType, nullptr, pszName);
}

const char* JnQryObj::pszGetQryName(char* pszBuf, int iBufLen)
{
    // The name of such an object is the number of a qualifier, so the qualifier's composite name
    // is shown instead. A number that finds no qualifier gives an empty name.
    bool fSurName = m_pType == pk_TYPE_Attribute || (m_pType == pk_TYPE_Qualifier && m_pScope);
    if (fSurName) {
        JnObjType* pQualType = pk_TYPE_Qualifier;
        JnObj* pQual = pQualType ? pQualType->FindObject(std::atoi(pszGetName())) : nullptr;
        JnQryObj* pQry = pQual ? m_pStore->pkQueryReal(pQual) : nullptr;
        std::string str = pQry ? pQry->pszGetCompName(nullptr, 0, 1, 1) : "";
        return pszShared(str, pszBuf, iBufLen);
    }
    return pszGetName(pszBuf, iBufLen);
}

const char* JnQryObj::pszName()
{
    if (!m_pScope) return pszGetName();
    // The parts are joined in a new string before the shared one is replaced.
    return pszShared(std::string(m_pType->pszGetSimpleName()) + ": " + pszGetName(), nullptr);
}

// Appends to str and calls itself for scopes and for the ends of a triple. Triples read
// 'source/verb/target', unscoped objects by their name, attributes as qualifier, bar and scope,
// and other objects as scope, dot and name.
void JnQryObj::DoCompName(std::string& str, int fType, int fQualifier, int fTrace, bool fUnique)
{
    if (fType) str += std::string(m_pType->pszGetSimpleName()) + ": ";
    auto EndName = [&](JnQryObj* p) {
        // Built in a string of its own, since the shared one may be replaced by the next name.
        std::string s;
        p->DoCompName(s, 0, 1, 1, fUnique);
        return s;
    };
    if (fIsTriple()) {
        auto* t = static_cast<JnQryTrp*>(this);
        JnVerb* pVerb = t->pkGetVerb();
        const char* pszVerb = pVerb && pVerb->Alias() ? pVerb->Alias()->SandWichName() : "";
        str += "'";
        if (t->m_pSource) str += EndName(t->m_pSource);
        str += std::string("/") + pszVerb + "/";
        // With an owning verb the source already stands in front, so the target gives its own name
        // without repeating the scope.
        if (t->m_pTarget)
            str += pVerb && pVerb->Owning() ? std::string(t->m_pTarget->pszGetQryName()) : EndName(t->m_pTarget);
        if (JnVerb* pQualVerb = fQualifier && pVerb ? pVerb->Qualifier() : nullptr) {
            JnContainer<JnQryTrp> quals;
            if (iQueryTriples(quals, pQualVerb, 1, 0)) {
                JnQryTrp* q = quals.PeekHead();
                str += std::string(" ... ") + (pQualVerb->Alias() ? pQualVerb->Alias()->SandWichName() : "") + "/";
                if (q->m_pTarget) str += EndName(q->m_pTarget);
            }
        }
        // An inherited triple also shows where it came from.
        if (fTrace && fIsVirtual()) {
            std::string strTrace = t->pszGetTraceName();
            str += " (" + strTrace + ")";
        }
        str += "'";
        return;
    }
    if (!m_pScope) {
        // The model's name goes before the outermost object, which sets apart objects of one name
        // in different models. As the scopes are named through the same call, a scoped object gets
        // the prefix as well.
        if (fUnique) {
            JnObj* pReal = pobjGetReal();
            if (pReal && !m_pType->fIsConstant() && fRequiresLibPrefix() && Mdl())
                str += std::string(Mdl()->GetModelName(pReal->iGetGrpMdlId())) + "/";
        }
        str += pszGetName();
        return;
    }
    if (m_pType == pk_TYPE_Attribute) {
        str += std::string(pszGetQryName()) + " | " + EndName(m_pScope);
        return;
    }
    str += EndName(m_pScope) + "." + (m_pType == pk_TYPE_Qualifier ? pszGetQryName() : pszGetName());
}

const char* JnQryObj::pszGetCompName(char* pszBuf, int fType, int fQualifier, int fTrace, int iBufLen)
{
    std::string str;
    // The name is put together in a local string, because names built on the way go through the
    // shared one.
    DoCompName(str, fType, fQualifier, fTrace, false);
    return pszShared(str, pszBuf, iBufLen);
}

const char* JnQryObj::pszGetCompUniqueName(char* pszBuf, int fQualifier, int fTrace, int iBufLen)
{
    std::string str;
    // The unique form leaves out the type of the object and adds the model prefix where it is
    // required.
    DoCompName(str, 0, fQualifier, fTrace, true);
    return pszShared(str, pszBuf, iBufLen);
}
