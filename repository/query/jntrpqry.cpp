// Triple queries: the effective triples of a query object, its real triples with their
// duplicates, inherited triples mapped into the heir through re-scoping and templates, the
// precedence among triples that compete for one place, and the rank order.
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {
// Gathers the triples of a query object per verb and keeps them in m_triples, where each gets a
// place and may be hidden by a stronger one. GatherTriples makes the real inheritance and template
// triples first, since inherited triples arrive through the former and are redirected by the
// latter. pkMapInherited then carries an ancestor's triple into the heir: it maps the target and
// leaves the choice among competitors to pkMapWithPrecedence. Gathering calls itself through
// targets, scopes and qualifiers, so flags are set before the work they guard. The scan methods
// read what is there and gather nothing.
const char kSource[] = "Src\\Query\\Qtrpqry";

// Whether the object may have a triple of the verb. Every triple of the model is in its verb's
// list, so the object's triples and the verb's are walked side by side: a verb of few triples
// tells at once that a long list holds none of it.
bool fMayHaveTripleOf(JnObj* pReal, JnVerb* pVerb)
{
    const JnMdPtrList<JnTriple>& all = pVerb->GetTriples();
    auto it = all.begin();
    for (JnTriple* t = pReal->pkGetTriples(); t; t = t->pkNext(), ++it) {
        if (t->pkGetVerb() == pVerb) return true;
        // The verb's list has ended without naming this object as a source, so no later triple of
        // the object can have the verb. With 2 triples of the verb and 500 of the object, the
        // third step decides.
        if (it == all.end()) return false;
        if ((*it)->pobjGetSource() == pReal) return true;
    }
    return false;
}

bool fIsInheritanceVerb(JnObjType* pType, JnVerb* pVerb)
{
    return pType && pVerb && pType->rkGetInheritanceVerbs().Has(pVerb);
}

// The 1-based position of a stored triple in its source's list, every triple counted.
int iRankOf(JnTriple* pTriple)
{
    JnObj* pSource = pTriple->pobjGetSource();
    int i = 1;
    for (JnTriple* t = pSource ? pSource->pkGetTriples() : nullptr; t; t = t->pkNext(), ++i)
        if (t == pTriple) return i;
    return 0;
}

// A fixed order of two stored objects by type and surrogate, greater first; null last.
int iCompareIdentity(JnObj* pA, JnObj* pB)
{
    if (pA == pB) return 0;
    if (!pA || !pB) return pA ? -1 : 1;
    LONG idA = pA->pkGetObjType() ? pA->pkGetObjType()->iGetId() : 0;
    LONG idB = pB->pkGetObjType() ? pB->pkGetObjType()->iGetId() : 0;
    if (idA != idB) return idA > idB ? -1 : 1;
    LONG surA = pA->surGetSurrogate(), surB = pB->surGetSurrogate();
    if (surA != surB) return surA > surB ? -1 : 1;
    return 0;
}

bool fInScopeChain(JnQryObj* pScope, JnQryObj* pObj)
{
    for (JnQryObj* p = pObj->pkGetScope(); p; p = p->pkGetScope())
        if (p == pScope) return true;
    return false;
}

// A virtual triple's position among its source's roots, walking its via chain when the
// pair of its own from and via is not a root.
int iRootPosition(JnQryTrp* t, bool& fWalked)
{
    JnQryObj* pSource = t->pkGetSource();
    int i = t->pkFrom() ? pSource->HasRoot(t->pkFrom()->pkGetSource(), t->pkVia()) : 0;
    fWalked = false;
    if (i == 0 && t->pkVia()) {
        fWalked = true;
        for (JnQryTrp* w = t->pkVia(); w && w->pkFrom(); w = w->pkVia()) {
            i = pSource->HasRoot(w->pkFrom()->pkGetSource(), w->pkVia());
            if (i || !pSource->fHasTriple(w)) break;
        }
    }
    return i;
}
} // namespace

int JnQrySto::fReplaceWithinIsA()
{
    if (m_iReplaceWithinIsA < 0) {
        // The value read is written back, so the setting has an entry even when it was missing and
        // 0 was taken.
        m_iReplaceWithinIsA = GetDefault("Inheritance", "Invoke replaces within scope of is a", 0);
        SetDefault("Inheritance", "Invoke replaces within scope of is a", m_iReplaceWithinIsA);
    }
    return m_iReplaceWithinIsA;
}

int JnQrySto::iQueryTriples(JnContainer<JnQryTrp>& out, JnQryObj* pQry, JnVerb* pVerb, int fHidden, int fDeleted)
{
    RY_ASSERT_AT(pQry, 31, return 0);
    return pQry->iQueryTriples(out, pVerb, fHidden, fDeleted);
}

int JnQryObj::iQueryTriples(JnContainer<JnQryTrp>& out, JnVerb* pVerb, int fHidden, int fDeleted)
{
    GatherTriples(pVerb);
    return iScanTriples(out, pVerb, fHidden, fDeleted);
}

// May be entered again for the same object while it runs, because mapping a triple queries other
// objects that lead back here. A verb already being gathered is then left alone, and the inner
// caller scans what has been found so far.
void JnQryObj::GatherTriples(JnVerb* pVerb)
{
    JnMdContainer<JnVerb>& inhVerbs = m_pType->rkGetInheritanceVerbs();
    JnMdContainer<JnVerb>& tplVerbs = m_pType->rkGetTemplateVerbs();
    // Done once per object. SetRealInheritenceTemplates sets its flag before anything else, so the
    // nested queries below do not come into this block again.
    if (!fGetRealInheritenceTemplates()) {
        SetRealInheritenceTemplates();
        JnContainer<JnQryTrp> ignored;
        if (inhVerbs.iGetLength() > 0) {
            for (JnVerb* v : inhVerbs) iQueryTriples(ignored, v, 1, 1);
            // With inheritance verbs present, the template verbs are not queried one by one; once
            // the inheritance verbs are gathered they count as processed.
            for (JnVerb* v : tplVerbs)
                if (!fQueryProcessed(v)) SetProcessed(v);
        } else {
            for (JnVerb* v : tplVerbs) iQueryTriples(ignored, v, 1, 1);
        }
    }
    if (!fQueryProcessed(pVerb) && !fGetQueryingTriples(pVerb)) {
        bool fSkip = false;
        // A template verb asked for while an inheritance verb is still being gathered is put off.
        // It is not marked processed here, so what the caller scans now does not pass for the
        // final answer.
        if (pVerb && pVerb->IsTemplate() && inhVerbs.iGetLength() > 0)
            for (JnVerb* v : inhVerbs) fSkip = fSkip || fGetQueryingTriples(v);
        if (!fSkip) {
            SetQueryingTriples(pVerb);
            // The real triples of inheritance and template verbs were already made above; a null
            // verb stands for all and takes them anyway, which is harmless because
            // pkQueryRealTriple returns the existing ones.
            if (!pVerb || (!fIsInheritanceVerb(m_pType, pVerb) && !pVerb->IsTemplate())) QueryRealTriples(pVerb);
            QueryExplicitVirtualTriples(pVerb);
            QueryImplicitVirtualTriples(pVerb);
            SetProcessed(pVerb);
            ResetQueryingTriples(pVerb);
        }
    }
}

// The order is that of m_triples on both paths. pkTriplesOf gives no list for an object of few
// triples, and these are walked directly.
int JnQryObj::iScanTriples(JnContainer<JnQryTrp>& out, JnVerb* pVerb, int fHidden, int fDeleted)
{
    out.FlushElems();
    out.SetTestUnique(0);
    if (const std::vector<JnQryTrp*>* pOfVerb = pkTriplesOf(pVerb)) {
        for (JnQryTrp* t : *pOfVerb) {
            if (!fHidden && t->fHidden()) continue;
            if (!fDeleted && t->fIsDeleted()) continue;
            out.AddToTail(t);
        }
        return out.iGetLength();
    }
    for (JnQryTrp* t : m_triples) {
        if (pVerb && t->pkGetVerb() != pVerb) continue;
        if (!fHidden && t->fHidden()) continue;
        if (!fDeleted && t->fIsDeleted()) continue;
        out.AddToTail(t);
    }
    return out.iGetLength();
}

int JnQryObj::iQueryInheritanceTriples(JnContainer<JnQryTrp>& out, int fHidden)
{
    JnMdContainer<JnVerb>& inhVerbs = m_pType->rkGetInheritanceVerbs();
    if (inhVerbs.iGetLength() == 0) {
        out.FlushElems();
        return 0;
    }
    if (inhVerbs.iGetLength() == 1) return iQueryTriples(out, inhVerbs.PeekHead(), fHidden, 0);
    // Each verb is gathered for its effect on m_triples; what lands in the container is thrown
    // away. The scan then takes the verbs together in list order, where asking verb by verb would
    // group them.
    for (JnVerb* v : inhVerbs) iQueryTriples(out, v, 1, 1);
    return iScanInheritanceTriples(out, fHidden);
}

int JnQryObj::iScanInheritanceTriples(JnContainer<JnQryTrp>& out, int fHidden)
{
    JnMdContainer<JnVerb>& inhVerbs = m_pType->rkGetInheritanceVerbs();
    if (inhVerbs.iGetLength() == 1) return iScanTriples(out, inhVerbs.PeekHead(), fHidden, 0);
    out.FlushElems();
    out.SetTestUnique(0);
    for (JnQryTrp* t : m_triples)
        if (inhVerbs.Has(t->pkGetVerb()) && (fHidden || !t->fHidden())) out.AddToTail(t);
    return out.iGetLength();
}

// Makes the query triples of the stored ones, then hides those that repeat another. A virtual
// object has no stored triples and gets none here.
void JnQryObj::QueryRealTriples(JnVerb* pVerb)
{
    JnObj* pReal = pobjGetReal();
    if (!pReal || (pVerb && !fMayHaveTripleOf(pReal, pVerb))) return;
    bool fDone = pVerb && fQueryProcessed(pVerb);
    std::vector<JnVerb*> verbs;
    int iPos = 0;
    for (JnTriple* t = pReal->pkGetTriples(); t; t = t->pkNext()) {
        // Counted before any test, so the rank is the place in the whole list: with verbs a, b, a,
        // a query for a gives ranks 1 and 3.
        ++iPos;
        if (pVerb && t->pkGetVerb() != pVerb) continue;
        if (!t->fIsStored() || !t->fIsVisible(0, nullptr) || fDone) continue;
        if (pkQueryRealTriple(t, iPos) && std::find(verbs.begin(), verbs.end(), t->pkGetVerb()) == verbs.end())
            verbs.push_back(t->pkGetVerb());
    }
    for (JnVerb* w : verbs) {
        JnContainer<JnQryTrp> list;
        iScanTriples(list, w, 0, 0);
        // Of real triples that repeat one another (all of a tag-one verb, else those of one
        // target and qualifier) the one of the lowest rank stays visible. Only triples of one
        // target can repeat one another, so each target's are compared among themselves.
        std::vector<std::vector<JnQryTrp*>> groups;
        std::unordered_map<JnQryObj*, size_t> groupOf;
        for (JnQryTrp* t : list) {
            if (t->fIsVirtual()) continue;
            // A null key puts the triples of a tag-one verb into a single group, since there they
            // compete whatever their target.
            auto [it, fNew] = groupOf.emplace(w->TagOne() ? nullptr : t->pkGetTarget(), groups.size());
            if (fNew) groups.emplace_back();
            groups[it->second].push_back(t);
        }
        for (const std::vector<JnQryTrp*>& reals : groups)
            for (size_t i = 0; i < reals.size(); ++i) {
                JnQryTrp* x = reals[i];
                if (x->fHidden()) continue;
                for (size_t j = i + 1; j < reals.size(); ++j) {
                    JnQryTrp* y = reals[j];
                    if (y->fHidden()) continue;
                    if (!w->TagOne() && y->pkGetQualifier() != x->pkGetQualifier()) continue;
                    // The smaller rank of the pair is hidden: of ranks 2 and 5, the triple of rank
                    // 5 stays visible. Once x is hidden it must not hide others, so its inner loop
                    // ends.
                    if (y->iGetRank() < x->iGetRank()) {
                        y->Hide(1);
                    } else {
                        x->Hide(1);
                        break;
                    }
                }
            }
    }
}

JnQryTrp* JnQryObj::pkFindRealTriple(const JnTriple* pTriple) const
{
    auto it = m_realTriples.find(pTriple);
    if (it == m_realTriples.end()) return nullptr;
    JnQryTrp* q = it->second;
    // An entry counts only while its query triple is still real and still based on this stored
    // triple.
    return !q->fIsVirtual() && q->pobjGetBaseReal() == pTriple ? q : nullptr;
}

JnQryTrp* JnQryObj::pkQueryRealTriple(JnTriple* pTriple, int iRank)
{
    RY_ASSERT_AT(pTriple, 370, return nullptr);
    if (JnQryTrp* q = pkFindRealTriple(pTriple)) return q;
    JnObj* pStoredTarget = pTriple->pobjGetTarget();
    if (!pStoredTarget) return nullptr;
    JnQryObj* pTarget = nullptr;
    if (!pStoredTarget->fIsTriple()) {
        pTarget = m_pStore->pkQueryReal(pStoredTarget);
    } else {
        // The target is itself a triple, perhaps on further triples. The chain is collected down
        // to the first source that is no triple and rebuilt from there: for T2 on T1 on object O,
        // O is queried first, then T1 on O, then T2 on T1.
        std::vector<JnTriple*> chain;
        JnObj* p = pStoredTarget;
        while (p && p->fIsTriple() && chain.size() < 4096) {
            chain.push_back(static_cast<JnTriple*>(p));
            p = static_cast<JnTriple*>(p)->pobjGetSource();
        }
        pTarget = p ? m_pStore->pkQueryReal(p) : nullptr;
        for (auto it = chain.rbegin(); it != chain.rend() && pTarget; ++it)
            pTarget = pTarget->pkQueryRealTriple(*it, iRankOf(*it));
    }
    if (!pTarget) return nullptr;
    // Found meanwhile through the target's queries.
    if (JnQryTrp* q = pkFindRealTriple(pTriple)) return q;
    auto* pNew = new JnQryTrp(this, pTriple, pTarget, iRank);
    if (!pNew->fIsVirtual()) m_realTriples.emplace(pTriple, pNew);
    JnVerb* pVerb = pTriple->pkGetVerb();
    // Hidden with 0, that is, not as a duplicate of another triple.
    if (fIsTypeDefFrom() && pVerb && pVerb->bShapeVerb()) pNew->Hide(0);
    // A real inheritance triple goes right behind the last inheritance triple, or to the head when
    // there is none; others go to the tail. Callers depend on the list order, for instance when
    // they take the first or last triple.
    if (fIsInheritanceVerb(m_pType, pVerb)) {
        JnContainer<JnQryTrp> inh;
        iScanInheritanceTriples(inh, 1);
        if (inh.iGetLength())
            m_triples.Append(inh.PeekTail(), pNew);
        else
            m_triples.Add(pNew);
    } else {
        m_triples.AddToTail(pNew);
    }
    TriplesChanged();
    return pNew;
}

void JnQryObj::SetRealInheritenceTemplates()
{
    // Set first, because making the triples below can query this object again.
    SetFlagBit(kRealInheritanceTemplates, true);
    JnMdContainer<JnVerb>& inhVerbs = m_pType->rkGetInheritanceVerbs();
    for (JnVerb* v : inhVerbs) QueryRealTriples(v);
    // The loop above adds the triples verb by verb. With one verb at ranks 1 and 3 and another at
    // rank 2 the list reads 1, 3, 2, and the sort restores 1, 2, 3. It runs before the template
    // triples are added.
    if (inhVerbs.iGetLength() > 1) {
        SortContainer(m_triples, iJnSortQryTrpsByRank);
        TriplesChanged();
    }
    for (JnVerb* v : m_pType->rkGetTemplateVerbs()) QueryRealTriples(v);
}

JnQryTrp* JnQryObj::pkMapInherited(JnQryTrp* pVia, JnQryTrp* pFrom)
{
    JnVerb* pVerb = pFrom->pkGetVerb();
    if (!pVerb || pVerb->fIsNonInherit()) return nullptr;
    if (fIsTriple()) {
        auto* pSelf = static_cast<JnQryTrp*>(this);
        JnVerb* pOwn = pSelf->pkGetVerb();
        // A query triple takes its qualifier only from the triple it was copied from, not from
        // another ancestor.
        if (pOwn && pVerb == pOwn->Qualifier() && pFrom->pkGetSource() != pSelf->pkFrom()) return nullptr;
    }
    JnQryObj* pFromTarget = pFrom->pkGetTarget();
    if (!pFromTarget) return nullptr;
    JnQryTrp* pReplacement = nullptr;
    JnQryObj* pTarget = pFromTarget->fIsTriple() ? pkMapTriple(pVia, static_cast<JnQryTrp*>(pFromTarget))
                                                 : pkMapObject(pVia, pFromTarget, pFrom->pkGetSource(), pReplacement);
    // The target of an owning verb has to lie in the heir's own scope, so a child of the same type
    // and name is found or made there in place of the ancestor's.
    if (pVerb->Owning() && pTarget && pTarget->m_pScope != this)
        pTarget = m_pStore->pkQueryWithScope(pFromTarget->m_pType, pFromTarget->pobjGetReal(),
                                             pFromTarget->pszGetName(), this);
    if (!pTarget) return nullptr;
    return pkMapWithPrecedence(pVia, pFrom, pTarget, pReplacement);
}

// Translates an object seen from the ancestor into the one the heir should see, in two steps:
// re-scope it from the via's target to the via's source, then let templates replace the outcome.
// An object outside the ancestor's scope passes the first step unchanged, and without a template
// the re-scoped object is the result.
JnQryObj* JnQryObj::pkMapObject(JnQryTrp* pVia, JnQryObj* pObj, JnQryObj* pObjSource, JnQryTrp*& rpReplacement)
{
    rpReplacement = nullptr;
    JnQryObj* pA = pVia->pkGetTarget();
    JnQryObj* pH = pVia->pkGetSource();
    // Array elements sit two scopes below the owner of the array. For an element, what lies under
    // the owner is mapped to the element itself; for a child of an element, the starting point is
    // the object of the same name directly under the owner.
    if (pVia->pkGetVerb() && pVia->pkGetVerb()->Owning()) {
        if (fIsAnArrayElement() && m_pScope->m_pScope == pVia->pkGetSource()) {
            pA = pVia->pkGetSource();
            pH = this;
        } else if (m_pScope && m_pScope->fIsAnArrayElement() && m_pScope->m_pScope->m_pScope == pVia->pkGetSource()) {
            pA = pVia->pkGetSource()->pkMapRescopedObject(this, m_pScope);
            pH = this;
        }
    }
    JnQryObj* pMapped = pA && pH ? pH->pkMapRescopedObject(pObj, pA) : nullptr;
    if (!pMapped) pMapped = pObj;
    std::vector<JnQryObj*> candidates;
    if (fIsTriple()) {
        candidates.push_back(pH);
    } else {
        JnContainer<JnQryObj> scopes;
        iQueryScope(scopes);
        // Unless the setting is on, templates of the whole scope chain may replace the object.
        // With it on, scopes outside the via's source are left out.
        bool fKeep = !m_pStore->fReplaceWithinIsA();
        for (JnQryObj* s : scopes) {
            if (s == pH) fKeep = true;
            if (fKeep) candidates.push_back(s);
        }
        candidates.push_back(this);
    }
    // Walked backwards, so the innermost scope with a fitting template wins.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        if (!*it) continue;
        if (JnQryObj* pTemplated = (*it)->pkMapTemplate(pMapped, pObjSource, rpReplacement)) return pTemplated;
    }
    rpReplacement = nullptr;
    return pMapped;
}

// Finds the object at the same path below this one. For b.c under pScopeFrom the path is collected
// as c, b and walked back as b, then c, by type and name. Null when the object does not lie under
// pScopeFrom or a step has no match.
JnQryObj* JnQryObj::pkMapRescopedObject(JnQryObj* pObj, JnQryObj* pScopeFrom)
{
    if (!pObj) return nullptr;
    if (pObj == pScopeFrom) return this;
    std::vector<JnQryObj*> path;
    JnQryObj* p = pObj;
    for (; p && p != pScopeFrom; p = p->m_pScope) path.push_back(p);
    if (!p) return nullptr;
    JnQryObj* pAt = this;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        JnContainer<JnQryObj> found;
        if (!pAt->iQueryObjects(found, (*it)->m_pType, (*it)->pszGetName(), 0)) return nullptr;
        pAt = found.PeekHead();
    }
    return pAt;
}

JnQryObj* JnQryObj::pkMapTemplate(JnQryObj* pObj, JnQryObj* pObjSource, JnQryTrp*& rpReplacement)
{
    if (JnQryObj* p = pkTemplates(pObj, pObjSource, rpReplacement)) return p;
    // Without a template for the object itself, the nearest scope that has one decides: if A is
    // replaced by B, then A.x becomes B.x. When B has no x the result is null, and scopes further
    // out are not tried.
    for (JnQryObj* s = pObj->m_pScope; s; s = s->m_pScope) {
        JnQryTrp* pReplacement = nullptr;
        JnQryObj* pTemplate = pkTemplates(s, pObjSource, pReplacement);
        if (!pTemplate) continue;
        JnQryObj* pResult = pTemplate->pkMapRescopedObject(pObj, s);
        rpReplacement = pResult ? pReplacement : nullptr;
        return pResult;
    }
    rpReplacement = nullptr;
    return nullptr;
}

// A template triple names the object to be replaced as its target, and the single visible triple
// on that template triple names the replacement. With none or several of these it is passed over.
// A query triple has no templates of its own and asks its source.
JnQryObj* JnQryObj::pkTemplates(JnQryObj* pObj, JnQryObj* pObjSource, JnQryTrp*& rpReplacement)
{
    rpReplacement = nullptr;
    if (fIsTriple()) return static_cast<JnQryTrp*>(this)->pkGetSource()->pkTemplates(pObj, pObjSource, rpReplacement);
    JnVerb* pVerb = pObj ? m_pType->pkGetTemplateVerb(pObj->m_pType) : nullptr;
    if (!pVerb) return nullptr;
    JnContainer<JnQryTrp> templates;
    iQueryTriples(templates, pVerb, 0, 0);
    for (JnQryTrp* r : templates) {
        if (r->pkGetTarget() != pObj) continue;
        // A template inherited from the source of the triple being mapped does not apply to that
        // triple.
        if (r->fIsVirtual() && r->pkFrom() && r->pkFrom()->pkGetSource() == pObjSource) continue;
        JnContainer<JnQryTrp> continuations;
        if (r->iQueryTriples(continuations, nullptr, 0, 0) != 1) continue;
        rpReplacement = continuations.PeekHead();
        return rpReplacement->pkGetTarget();
    }
    return nullptr;
}

// Looks for the heir's own copy of a target that is a triple. First the counterpart of the
// target's source is found, then the triple there with the same via and origin. When either is
// missing, the ancestor's triple stays the target.
JnQryObj* JnQryObj::pkMapTriple(JnQryTrp* pVia, JnQryTrp* pTarget)
{
    JnQryObj* pS = pTarget->pkGetSource();
    JnQryObj* pQ = nullptr;
    if (pS == pVia->pkGetTarget()) {
        pQ = pVia->pkGetSource();
    } else {
        pQ = pVia->pkGetSource()->pkMapRescopedObject(pS, pVia->pkGetTarget());
        if (!pQ && fIsTriple()) {
            auto* pSelf = static_cast<JnQryTrp*>(this);
            if (pSelf->pkFrom() && pSelf->pkFrom()->pkGetSource() == pS) pQ = pSelf->pkGetSource();
        }
    }
    if (!pQ) return pTarget;
    JnContainer<JnQryTrp> all;
    pQ->iQueryTriples(all, pTarget->pkGetVerb(), 1, 1);
    JnQryTrp* pX = nullptr;
    for (JnQryTrp* x : all)
        if (x->pkVia() == pVia && x->pkFrom() == pTarget) {
            pX = x;
            break;
        }
    if (!pX) return pTarget;
    if (!pX->fHidden()) return pX;
    // The copy lost to another triple. A visible triple that has the loser's origin among its
    // ancestors takes its place; failing that the hidden copy is returned, and pkMapWithPrecedence
    // then hides the new triple too.
    JnQryTrp* pN = pX->fIsVirtual() ? pX->pkFrom() : pX;
    JnContainer<JnQryTrp> visible;
    pQ->iQueryTriples(visible, pTarget->pkGetVerb(), 0, 0);
    for (JnQryTrp* y : visible) {
        JnContainer<JnQryObj> ancestors;
        y->iQueryInheritenceObjects(ancestors);
        if (ancestors.Has(pN)) return y;
    }
    return pX;
}

namespace {
// Whether the new triple loses against the competitor; the competitor loses otherwise.
// fRemember is cleared when the new one loses without the competitor being its winner.
bool fNewLoses(JnQryObj* pHeir, JnQryTrp* pE, JnQryTrp* pN, JnQryTrp* pVia, JnQryTrp* pFrom, bool fExp, bool& fRemember)
{
    fRemember = true;
    if (!pE->fIsVirtual()) return true;
    if (pE == pVia) return true;
    bool fExpE = pE->fIsExplicitlyInherited();
    if (fExp && !fExpE) return false;
    if (fExpE && !fExp) return true;
    if (pN->fIsSubversionOf(pE)) return false;
    if (pE->fIsSubversionOf(pN)) return true;
    if (fExp && fExpE) {
        int i = pE->pkVia() != pVia ? iJnSortQueryTriplesByRank(pE->pkVia(), pVia)
                                    : iJnSortQueryTriplesByRank(pE->pkFrom(), pFrom);
        // Of two explicitly inherited triples the later in rank order wins, and on a tie the new
        // one loses.
        return !(i < 0);
    }
    JnQryTrp* pViaE = pE->pkVia();
    int h = pE->pkFrom() ? pHeir->HasRoot(pE->pkFrom()->pkGetSource(), pViaE) : 0;
    int l = pHeir->HasRoot(pFrom->pkGetSource(), pVia);
    // The competitor came through a via that is itself inherited, so the root of that via stands
    // in. If this is the new triple's own root, the new one reaches it more directly and wins; the
    // mirrored case follows.
    if (h == 0 && l != 0 && pViaE && pViaE->pkFrom()) {
        h = pHeir->HasRoot(pViaE->pkFrom()->pkGetSource(), pViaE->pkVia());
        if (h == l) return false;
    }
    if (l == 0 && h != 0 && pVia && pVia->pkFrom()) {
        l = pHeir->HasRoot(pVia->pkFrom()->pkGetSource(), pVia->pkVia());
        if (l == h) return true;
    }
    // The later root wins: with the competitor at position 1 and the new triple at 2, the
    // competitor is hidden.
    if (h && l) return l < h;
    // Both origins are followed in step. The triple that reaches a real one in fewer steps wins,
    // and at equal distance the one with an explicitly inherited origin.
    for (JnQryTrp *m = pE->pkFrom(), *o = pFrom; m && o; m = m->pkFrom(), o = o->pkFrom()) {
        bool fRealM = !m->fIsVirtual(), fRealO = !o->fIsVirtual();
        if (fRealM && !fRealO) return true;
        if (!fRealM && fRealO) return false;
        if (fRealM && fRealO) break;
        bool fExpM = m->fIsExplicitlyInherited(), fExpO = o->fIsExplicitlyInherited();
        if (fExpM && !fExpO) return true;
        if (fExpO && !fExpM) return false;
    }
    // Both copy the same triple through different vias. The first stays, but is not remembered as
    // a winner, so it does not decide the new one's place in the list.
    if (pE->pkFrom() == pFrom) {
        fRemember = false;
        return true;
    }
    return false;
}
} // namespace

// Makes the heir's copy of pFrom, settles which of the competing triples stay visible and puts the
// copy in its place. A loser is hidden and kept, so it can still be found by via and origin.
JnQryTrp* JnQryObj::pkMapWithPrecedence(JnQryTrp* pVia, JnQryTrp* pFrom, JnQryObj* pTarget, JnQryTrp* pReplacement)
{
    bool fHide = pFrom->fHidden();
    bool fDup = pFrom->fIsDuplicated();
    if (fIsTriple()) {
        auto* pSelf = static_cast<JnQryTrp*>(this);
        if (pSelf->fHidden()) {
            fHide = true;
        } else if (pFrom->pkGetSource()->fIsTriple() && !pFrom->pkGetSource()->fIsVirtual() &&
                   !pFrom->fTrpFlag(JnQryTrp::kHidden)) {
            fHide = false;
            fDup = false;
        }
    }
    if (pTarget->fIsTriple() && static_cast<JnQryTrp*>(pTarget)->fHidden()) fHide = true;
    JnQryObj* pMappedQual = nullptr;
    if (JnQryObj* pQual = pFrom->pkGetQualifier()) {
        JnQryTrp* pIgnored = nullptr;
        pMappedQual = pkMapObject(pVia, pQual, pFrom, pIgnored);
    }
    // There is one copy per via and origin. The test comes after the qualifier has been mapped, as
    // that can run queries of its own.
    for (JnQryTrp* q : m_triples)
        if (q->pkVia() == pVia && q->pkFrom() == pFrom) return q;
    auto* pN = new JnQryTrp(this, pTarget, pVia, pFrom, pReplacement, fHide, fDup);
    bool fExp = pN->fIsExplicitlyInherited();
    JnQryTrp* pWinner = nullptr;
    if (!fHide) {
        JnVerb* pVerb = pFrom->pkGetVerb();
        // A copy of the list is walked, so triples added during the comparisons do not disturb the
        // loop.
        std::vector<JnQryTrp*> list(m_triples.begin(), m_triples.end());
        for (JnQryTrp* pE : list) {
            if (pE->pkGetVerb() != pVerb || pE->fHidden()) continue;
            // Triples of a tag-one verb compete whatever their target; others only with the same
            // target and the same qualifier as seen from the heir.
            if (!pVerb->TagOne() && (pE->pkGetTarget() != pTarget || pE->pkGetQualifier() != pMappedQual)) continue;
            bool fRemember = true;
            if (fNewLoses(this, pE, pN, pVia, pFrom, fExp, fRemember)) {
                pN->Hide(1);
                if (fRemember) pWinner = pE;
                break;
            }
            // The loop goes on after a win, so the new triple may hide several competitors and
            // still lose to a later one; those it hid stay hidden.
            pE->Hide(1);
        }
    }
    // An inherited triple stands right before the triple that brought it, which is also where the
    // rank order puts it. A hidden triple on a triple goes before its winner, so the winner comes
    // later in the list.
    if (pVia->pkGetSource() == this && m_triples.Has(pVia))
        m_triples.InsertBefore(pVia, pN);
    else if (fIsTriple() && pN->fTrpFlag(JnQryTrp::kHidden) && pWinner)
        m_triples.InsertBefore(pWinner, pN);
    else
        m_triples.AddToTail(pN);
    TriplesChanged();
    return pN;
}

int iJnSortQueryTriplesByRank(JnQryTrp* pA, JnQryTrp* pB)
{
    // Each round either decides or replaces the pair by the triples they came from. The bound ends
    // a chain that does not settle, and the two then count as equal.
    for (int iGuard = 0; iGuard < 256 && pA && pB; ++iGuard) {
        if (pA == pB) return 0;
        JnQryObj* pSa = pA->pkGetSource();
        JnQryObj* pSb = pB->pkGetSource();
        // Triples of different sources: the outer scope first, then real before virtual sources.
        if (pSa != pSb) {
            if (fInScopeChain(pSa, pSb)) return -1;
            if (fInScopeChain(pSb, pSa)) return 1;
            if (pSa->fIsVirtual() != pSb->fIsVirtual()) return pSb->fIsVirtual() ? -1 : 1;
            // Two real sources, or two virtual ones by the objects they are based on.
            return iCompareIdentity(pSa->pobjGetBaseReal(), pSb->pobjGetBaseReal());
        }
        bool fRealA = !pA->fIsVirtual(), fRealB = !pB->fIsVirtual();
        if (fRealA && fRealB) {
            if (pA->iGetRank() == pB->iGetRank()) return 0;
            return pA->iGetRank() < pB->iGetRank() ? -1 : 1;
        }
        if (pB == pA->pkVia()) return -1;
        if (pA == pB->pkVia()) return 1;
        bool fExpA = pA->fIsExplicitlyInherited(), fExpB = pB->fIsExplicitlyInherited();
        if (fRealA && !fExpB) return -1;
        if (fRealB && !fExpA) return 1;
        // One is real, the other explicitly inherited. The inherited one is ranked by the via at
        // the end of its chain and stands directly before it: inherited through the real triple of
        // rank 4, it comes after rank 2 and before rank 4.
        if (fRealA || fRealB) {
            JnQryTrp*& rpVirtual = fRealA ? pB : pA;
            JnQryTrp* pLast = rpVirtual;
            for (int i = 0; pLast->pkVia() && i < 4096; ++i) pLast = pLast->pkVia();
            if (pLast == (fRealA ? pA : pB)) return fRealA ? 1 : -1;
            if (pLast == rpVirtual) return 0;
            rpVirtual = pLast;
            continue;
        }
        if (fExpA != fExpB) return fExpA ? -1 : 1;
        if (fExpA) {
            // Different vias decide by their own order; under one via, the order of the triples in
            // the ancestor counts.
            if (pA->pkVia() != pB->pkVia()) {
                pA = pA->pkVia();
                pB = pB->pkVia();
            } else {
                pA = pA->pkFrom();
                pB = pB->pkFrom();
            }
            continue;
        }
        bool fWalkedA = false, fWalkedB = false;
        int iRa = iRootPosition(pA, fWalkedA);
        int iRb = iRootPosition(pB, fWalkedB);
        if (iRa != iRb) return iRa < iRb ? -1 : 1;
        // Only one of them needed its via to find the root, so that via is compared with the other
        // triple.
        if (fWalkedB && !fWalkedA) {
            if (pB->pkVia() == pA) return 1;
            pB = pB->pkVia();
            continue;
        }
        if (fWalkedA && !fWalkedB) {
            if (pA->pkVia() == pB) return -1;
            pA = pA->pkVia();
            continue;
        }
        if (fWalkedA && fWalkedB && pA->pkVia() != pB->pkVia()) {
            pA = pA->pkVia();
            pB = pB->pkVia();
            continue;
        }
        JnQryTrp* pFa = pA->pkFrom();
        JnQryTrp* pFb = pB->pkFrom();
        if (!pFa || !pFb) return 0;
        if (fWalkedA && fWalkedB && pFa->pkGetSource() != pFb->pkGetSource()) return 0;
        if (pFa->pkVia() && pFb->pkVia() && pFa->pkGetSource()->fHasTriple(pFa->pkVia()) &&
            pFb->pkGetSource()->fHasTriple(pFb->pkVia()) && pFa->pkVia() != pFb->pkVia()) {
            pA = pFa->pkVia();
            pB = pFb->pkVia();
        } else {
            pA = pFa;
            pB = pFb;
        }
    }
    return 0;
}

int iJnSortQryTrpsByRank(void* pA, void* pB)
{
    return iJnSortQueryTriplesByRank(static_cast<JnQryTrp*>(pA), static_cast<JnQryTrp*>(pB));
}

int iJnSortRelTrpsByRank(void* pA, void* pB) { return iJnSortQryTrpsByRank(pA, pB); }

JnQryObj* JnQryObj::QueryProperty(JnVerb* pVerb)
{
    RY_ASSERT_AT(pVerb && pVerb->TagOne(), 42, return nullptr);
    // The verb is gathered, so the list is read directly without filling a container.
    if (fQueryProcessed(pVerb)) {
        for (JnQryTrp* t : m_triples)
            if (t->pkGetVerb() == pVerb && !t->fHidden()) return t->pkGetTarget();
        return nullptr;
    }
    JnContainer<JnQryTrp> found;
    iQueryTriples(found, pVerb, 0, 0);
    return found.PeekHead() ? found.PeekHead()->pkGetTarget() : nullptr;
}

int JnQryTrp::fHidden()
{
    if (fTrpFlag(kHidden)) return 1;
    if (!fTrpFlag(kSourceChecked)) {
        // Marked as checked before the source is asked, so triples that refer to each other in a
        // circle cannot recurse without end. The answer is kept in the flags and the source is not
        // asked again, so its hidden state should be settled before the first call; the target is
        // treated alike.
        SetTrpFlag(kSourceChecked, true);
        SetTrpFlag(kSourceHidden, m_pSource && m_pSource->fIsTriple() && static_cast<JnQryTrp*>(m_pSource)->fHidden());
    }
    if (fTrpFlag(kSourceHidden)) return 1;
    if (!fTrpFlag(kTargetChecked)) {
        SetTrpFlag(kTargetChecked, true);
        SetTrpFlag(kTargetHidden, m_pTarget && m_pTarget->fIsTriple() && static_cast<JnQryTrp*>(m_pTarget)->fHidden());
    }
    return fTrpFlag(kTargetHidden);
}

JnQryTrp* JnQryTrp::pIsHiddenByAVisible()
{
    if (!fHidden()) return nullptr;
    JnContainer<JnQryTrp> visible;
    m_pSource->iScanTriples(visible, pkGetVerb(), 0, 0);
    for (JnQryTrp* v : visible) {
        if (!v->fFlag(kRootsKnown) && !v->fGetQueryingRoots()) v->QueryRoots();
        // A virtual triple is recognised by its origin and via among the roots of the visible one;
        // a real triple is itself the root, with the visible triple as the via.
        if (fIsVirtual() ? v->HasRoot(m_pFrom, m_pVia) : v->HasRoot(this, v)) return v;
    }
    return nullptr;
}

// Works while the triple is still being placed, so it avoids a full gathering of the triple's own
// triples. A virtual triple takes the last qualifier of its origin and maps it into this heir,
// marking nothing as processed; a real one reads its stored qualifier triples and marks the verb.
JnQryObj* JnQryTrp::pkGetQualifier()
{
    JnVerb* pVerb = pkGetVerb();
    JnVerb* pQualVerb = pVerb ? pVerb->Qualifier() : nullptr;
    if (!pQualVerb) return nullptr;
    if (!fQueryProcessed(pQualVerb)) {
        if (fIsVirtual()) {
            if (!m_pFrom) return nullptr;
            JnContainer<JnQryTrp> quals;
            if (!m_pFrom->iQueryTriples(quals, pQualVerb, 1, 1) || !m_pVia) return nullptr;
            JnQryTrp* pLast = quals.PeekTail();
            JnQryTrp* pIgnored = nullptr;
            return pLast->pkGetTarget() ? pkMapObject(m_pVia, pLast->pkGetTarget(), pLast->pkGetSource(), pIgnored)
                                        : nullptr;
        }
        QueryRealTriples(pQualVerb);
        SetProcessed(pQualVerb);
    }
    JnContainer<JnQryTrp> quals;
    // The last qualifier triple counts, hidden and deleted ones included.
    iScanTriples(quals, pQualVerb, 1, 1);
    return quals.PeekTail() ? quals.PeekTail()->pkGetTarget() : nullptr;
}
