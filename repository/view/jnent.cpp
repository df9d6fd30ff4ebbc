// Entity semantics: building an entity's relations with their attributes (mapping the keys of
// owning and referenced entities, key sharing, qualifiers, replacements, redirections, seek
// redirections and virtual attributes), and the lists read from it.
#include "repository/view/jnent.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnsort.h"
#include "repository/view/jnqryvalid.h"

#include "resources/ids/entity.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryresource.h"

#include <cstdio>

namespace {
// Builds, for an entity, relation objects from its pending query triples and fills them with
// attributes, then answers questions about the result. JnEnt::Expand drives it group by group:
// pkExpandRelation takes a triple off the pending list and constructs a JnEntRel, whose
// constructor at once expands the target's key groups and copies their keys. Each copy then passes
// through sharing, qualifier, replacement, redirection and seek steps that read what earlier
// relations of the same entity left behind, so the order of expansion affects the outcome.
// Entities refer to each other and expansion recurses between them; the pending lists and the
// expansion flags keep it from running in circles.
const char kSource[] = "Src\\View\\Entity";
} // namespace

JnVerb* pkJnRelGroupVerb(Rel_Group eGroup)
{
    switch (eGroup) {
    case Rel_OwnedBy: return pk_VERB_EntOwnedEnt;
    case Rel_KnownBy: return pk_VERB_EntKnownFld;
    case Rel_RefersTo: return pk_VERB_EntRefersEnt;
    case Rel_Has: return pk_VERB_EntHasFld;
    case Rel_Derived: return pk_VERB_EntHasDrvFld;
    case Rel_Aggregated: return pk_VERB_EntAggregatedFld;
    default: return nullptr;
    }
}

// Searches through pkJnRelGroupVerb instead of keeping a second table, so the two directions
// cannot drift apart. A null verb belongs to no group.
Rel_Group eJnRelGroupOfVerb(JnVerb* pVerb)
{
    for (int g = 0; g < kRelGroups; ++g)
        if (pVerb && pVerb == pkJnRelGroupVerb(static_cast<Rel_Group>(g))) return static_cast<Rel_Group>(g);
    return Rel_None;
}

// The qualifier of a triple hangs on it as a further triple, whose verb is the qualifier verb of
// pVerb. A verb without one, or a triple that carries none, gives null.
JnQryObj* pkJnQualifierTarget(JnQryTrp* pTriple, JnVerb* pVerb)
{
    JnVerb* pQualifier = pVerb ? pVerb->Qualifier() : nullptr;
    JnQryTrp* pFirst = pTriple && pQualifier ? pTriple->pkQueryFirstTriple(pQualifier) : nullptr;
    return pFirst ? pFirst->pkGetTarget() : nullptr;
}

int fJnTargetIsSysValue(JnQryObj* pObj, JnVerb* pVerb, int iResId)
{
    JnQryTrp* pFirst = pObj ? pObj->pkQueryFirstTriple(pVerb) : nullptr;
    JnQryObj* pTarget = pFirst ? pFirst->pkGetTarget() : nullptr;
    // System values are recognised by name against the resource text, and only the first triple of
    // the verb counts.
    return pTarget && iJnCompareQueryNames(pTarget->pszGetName(), RyResText(iResId)) == 0;
}

// An attribute made straight from a triple: real unless it is virtual, and a key only under the
// known-by verb. Without a triple the members keep their defaults.
JnEntAtr::JnEntAtr(JnEntRel* pRel, JnQryTrp* pTriple) : m_pRel(pRel)
{
    if (!pTriple) return;
    JnVerb* pVerb = pTriple->pkGetVerb();
    m_pBaseAttr = pTriple->pkGetTarget();
    if (pVerb == pk_VERB_TrpVirtualFld) m_pVirtualDfn = pTriple;
    m_fReal = m_pVirtualDfn ? 0 : 1;
    m_fKey = pVerb == pk_VERB_EntKnownFld ? 1 : 0;
    m_fSeekKey = m_fKey && pTriple->pkQueryFirstTriple(pk_VERB_TrpSeekSys) ? 1 : 0;
}

// A key mapped from another entity keeps its base, its replacement and a pointer to its source.
// That pointer later tells a replacement made here from one that was carried along.
JnEntAtr::JnEntAtr(JnEntRel* pRel, JnEntAtr* pSource) : m_pRel(pRel), m_pCopied(pSource)
{
    if (!pSource) return;
    m_pBaseQlf = pSource->m_pBaseQlf;
    m_pBaseAttr = pSource->m_pBaseAttr;
    m_pReplacementQlf = pSource->m_pReplacementQlf;
    m_pReplacementAttr = pSource->m_pReplacementAttr;
    m_pReplacementDfn = pSource->m_pReplacementDfn;
    m_fReal = pSource->m_fReal;
    m_fKey = pSource->m_fKey;
    m_fSuperordinate = pSource->m_fSuperordinate;
    m_pShared = pSource->m_pShared;
    m_pRedirection = pSource->m_pRedirection;
    // The seek mark survives only in a refers-to relation; a key passed down through ownership
    // loses it.
    m_fSeekKey = pRel && pRel->eGetRelationGroup() == Rel_RefersTo ? pSource->m_fSeekKey : 0;
}

Rel_Group JnEntAtr::eGetGroup() const { return m_pRel ? m_pRel->eGetRelationGroup() : Rel_None; }

JnEntRel::JnEntRel(JnEnt* pEnt, Rel_Group eGroup, JnQryTrp* pTriple)
    : m_pEnt(pEnt), m_pTriple(pTriple), m_eGroup(eGroup)
{
    JnVerb* pVerb = pTriple ? pTriple->pkGetVerb() : nullptr;
    JnVerb* pQualifier = pVerb ? pVerb->Qualifier() : nullptr;
    m_pQlfTriple = pQualifier ? pTriple->pkQueryFirstTriple(pQualifier) : nullptr;
    // Has to come last, as it reads the members set above. The entity lists this relation only
    // after the constructor returns, so lookups made during expansion do not find it.
    Expand();
}

// The attributes are created here and released here; m_shared merely points to attributes of other
// relations and is left alone.
JnEntRel::~JnEntRel() { m_attributes.FlushData(); }

void JnEntRel::Expand()
{
    if (!m_pTriple) return;
    // A triple marked as circular gets no mapped keys, since following its target would lead back
    // here; its virtual attributes do not depend on the target and are still added.
    if (m_pTriple->iGetFlag() == kMsgPropertyCircularity) {
        if (fIsEntityRelation()) ExpandVirtuals();
        return;
    }
    if (!fIsEntityRelation()) {
        auto* pAtr = new JnEntAtr(this, m_pTriple);
        m_attributes.AddToTail(pAtr);
        ApplyQualifier(pAtr);
        return;
    }
    // Looks the target up without creating it, so the target must already have its entity data, as
    // IncludeReferencedEntities arranges. Otherwise the relation stays without attributes, virtual
    // ones included.
    JnEnt* pTarget = JnEntSto::pkHasEntity(m_pTriple->pkGetTarget());
    if (!pTarget) return;
    // Sharing must be collected before the keys are mapped, because ApplySharing searches
    // m_shared. Inherited keys are mapped ahead of the target's own fields, and virtual attributes
    // come last because they are compared with the mapped ones.
    ExpandSharing();
    pTarget->ExpandRelations(Rel_OwnedBy);
    MapKeyAttributes(pTarget, Rel_OwnedBy);
    pTarget->ExpandRelations(Rel_KnownBy);
    MapKeyAttributes(pTarget, Rel_KnownBy);
    ExpandVirtuals();
}

void JnEntRel::MapKeyAttributes(JnEnt* pTarget, Rel_Group eGroup)
{
    JnContainer<JnEntAtr> theirs;
    pTarget->iGetRelGroupAttributes(eGroup, theirs);
    // The owner's own key fields become superordinate on their first step down. Keys already
    // marked keep the mark through the copy.
    int fSuperordinate = eGroup == Rel_KnownBy && m_eGroup == Rel_OwnedBy;
    for (JnEntAtr* pAtr : theirs) {
        // An attribute that shares or is redirected stands for another one, so mapping it as well
        // would bring the same key over twice.
        if (!pAtr->fIsKey() || !pAtr->fIsReal() || pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr()) continue;
        auto* pCopy = new JnEntAtr(this, pAtr);
        m_attributes.AddToTail(pCopy);
        if (fSuperordinate) pCopy->SetSuperordinate(1);
        // Tests the source, not the copy. If B is owned by A and C by B, A's field is
        // superordinate in B and can be shared when mapped to C, while B's own field becomes
        // superordinate only in C and is not shared there.
        if (pAtr->fIsSuperordinate() || m_eGroup == Rel_RefersTo) ApplySharing(pCopy);
        // The order matters from here on: replacements are looked up by the qualified field,
        // redirection needs the replacement definition, and the seek step leaves out attributes
        // that were redirected.
        ApplyQualifier(pCopy);
        ApplyReplacement(pCopy);
        ApplyRedirection(pCopy);
        ApplySeekRedirection(pCopy);
    }
}

void JnEntRel::ExpandSharing()
{
    JnContainer<JnEntRel> relations;
    iGetSharedRelations(relations);
    for (JnEntRel* pRel : relations) m_shared.CopyContainer(pRel->rkAttributes());
}

int JnEntRel::iGetSharedRelations(JnContainer<JnEntRel>& out)
{
    out.FlushElems();
    if (!fIsEntityRelation()) return 0;
    JnContainer<JnQryTrp> values;
    m_pTriple->iQueryTriples(values, pk_VERB_TrpSharingSys, 0, 0);
    JnRemoveQueryTriplesWithErrors(values);
    JnQryObj* pValue = values.PeekHead() ? values.PeekHead()->pkGetTarget() : nullptr;
    const char* pszValue = pValue ? pValue->pszGetName() : "";
    // No sharing value means the same as the value for all. A text that matches neither system
    // value shares nothing.
    if (!*pszValue || iJnCompareQueryNames(pszValue, RyResText(kTxtSharingAll)) == 0) return iGetSharingAll(out);
    if (iJnCompareQueryNames(pszValue, RyResText(kTxtSharingSelected)) == 0) return iGetSelectedSharing(out);
    return 0;
}

int JnEntRel::iGetSharingAll(JnContainer<JnEntRel>& out)
{
    // The lists hold only relations that are already finished, so a relation shares with those
    // expanded before it. An owned-by relation looks at its own group; a refers-to relation also
    // at the known-by and refers-to groups.
    out.CopyContainer(m_pEnt->rkGetRelations(Rel_OwnedBy));
    if (m_eGroup == Rel_RefersTo) {
        out.CopyContainer(m_pEnt->rkGetRelations(Rel_KnownBy));
        out.CopyContainer(m_pEnt->rkGetRelations(Rel_RefersTo));
    }
    return out.iGetLength();
}

int JnEntRel::iGetSelectedSharing(JnContainer<JnEntRel>& out)
{
    JnContainer<JnQryTrp> sharing;
    m_pTriple->iQueryTriples(sharing, pk_VERB_TrpSharingTrp, 0, 0);
    JnRemoveQueryTriplesWithErrors(sharing);
    JnContainer<JnQryTrp> targets;
    for (JnQryTrp* s : sharing) {
        JnQryObj* pTarget = s->pkGetTarget();
        if (!pTarget || !pTarget->fIsTriple()) continue;
        auto* pShared = static_cast<JnQryTrp*>(pTarget);
        if (pShared->pkGetVerb() == pk_VERB_EntIsEnt)
            GetIsASharing(pShared, targets);
        else
            targets.AddToTail(pShared);
    }
    for (JnQryTrp* t : targets) {
        Rel_Group eGroup = eJnRelGroupOfVerb(t->pkGetVerb());
        if (eGroup == Rel_None) continue;
        JnEntRel* pRel = m_pEnt->pkFindRelation(eGroup, t);
        // A selected relation may still be pending and is then expanded now, ahead of its turn.
        // One that is in the middle of its own expansion is neither listed nor pending, so it is
        // skipped, which ends mutual selections.
        if (!pRel) pRel = m_pEnt->pkExpandRelation(eGroup, t);
        if (pRel) out.AddToTail(pRel);
    }
    return out.iGetLength();
}

void JnEntRel::GetIsASharing(JnQryTrp* pIsA, JnContainer<JnQryTrp>& out)
{
    // The selected is-a triple stands for the relations inherited through it. Its path is its
    // lineage when it is virtual, else the triple alone.
    JnContainer<JnQryTrp> lineage;
    if (pIsA->fIsVirtual())
        pIsA->QueryLineage(lineage);
    else
        lineage.AddToTail(pIsA);
    JnContainer<JnQryTrp> candidates, own;
    m_pEnt->pkGetQueryObject()->iQueryTriples(own, pk_VERB_EntOwnedEnt, 0, 0);
    candidates.CopyContainer(own);
    if (m_eGroup == Rel_RefersTo) {
        for (JnVerb* pVerb : {pk_VERB_EntKnownFld, pk_VERB_EntRefersEnt}) {
            m_pEnt->pkGetQueryObject()->iQueryTriples(own, pVerb, 0, 0);
            candidates.CopyContainer(own);
        }
    }
    for (JnQryTrp* c : candidates) {
        JnContainer<JnQryTrp> theirs;
        c->QueryLineage(theirs);
        if (!theirs.iGetLength()) continue;
        // Without its last triple, a candidate's lineage is the path it was inherited by. For an
        // is-a path of two triples, a candidate with a lineage of three matches if its first two
        // are the same.
        theirs.Remove(theirs.PeekTail());
        // Equal lengths also keep the iterator over the is-a path from running past its end in the
        // loop below.
        if (theirs.iGetLength() != lineage.iGetLength()) continue;
        bool fSame = true;
        auto a = lineage.begin();
        for (auto b = theirs.begin(); b != theirs.end(); ++a, ++b)
            if (*a != *b) fSame = false;
        if (fSame) out.AddToTail(c);
    }
}

void JnEntRel::ApplySharing(JnEntAtr* pAtr)
{
    if (!pAtr->fIsSuperordinate() || !pAtr->fIsKey()) return;
    for (JnEntAtr* s : m_shared) {
        // Keys match by their base field, whatever qualifiers or replacements they have; the first
        // match wins. The link goes on to what the match itself shares or is redirected to, so it
        // does not stop at an intermediate attribute.
        if (s->pkGetBaseAttr() != pAtr->pkGetBaseAttr() || !s->fIsKey()) continue;
        pAtr->SetSharedAttr(s->pkGetSharedAttr()        ? s->pkGetSharedAttr()
                            : s->pkGetRedirectionAttr() ? s->pkGetRedirectionAttr()
                                                        : s);
        return;
    }
}

void JnEntRel::ApplyQualifier(JnEntAtr* pAtr)
{
    JnQryObj* pQ = m_pQlfTriple ? m_pQlfTriple->pkGetTarget() : nullptr;
    pAtr->SetBaseQlf(pkGetCombinedQualifier(pQ, pAtr->pkGetBaseQlf()));
    // A replacement carried over from the source needs this relation's qualifier as well, or its
    // final name would lack it.
    if (pAtr->pkGetReplacementAttr()) pAtr->SetReplacementQlf(pkGetCombinedQualifier(pQ, pAtr->pkGetReplacementQlf()));
}

// Puts pR under pQ by rebuilding the scope chain of pR from its outermost end. For pQ = A and pR =
// C with scope B, it first combines A with B and then finds or makes C within that result.
JnQryObj* pkGetCombinedQualifier(JnQryObj* pQ, JnQryObj* pR)
{
    if (!pQ) return pR;
    if (!pR) return pQ;
    JnQryObj* pC = pkGetCombinedQualifier(pQ, pR->pkGetScope());
    if (!pC) return pR;
    JnContainer<JnQryObj> found;
    if (!pC->fIsVirtual()) pC->iQueryObjects(found, pk_TYPE_Qualifier, nullptr, 0);
    char szName[JnQryObj::kNameBufLen];
    // A scoped qualifier goes by its name, an unscoped one by the decimal surrogate of its real
    // object, such as "1234". Without a real object there is no such name, and pR is returned
    // uncombined.
    if (pR->pkGetScope()) {
        std::snprintf(szName, sizeof szName, "%s", pR->pszGetName());
    } else {
        JnObj* pReal = pR->pobjMakeReal(nullptr);
        if (!pReal) return pR;
        std::snprintf(szName, sizeof szName, "%d", static_cast<int>(pReal->surGetSurrogate()));
    }
    if (pC->iQueryObjects(found, pk_TYPE_Qualifier, szName, 1) && found.PeekHead()) return found.PeekHead();
    return pC->pkGetStore()->pkQueryWithScope(pk_TYPE_Qualifier, nullptr, szName, pC);
}

void JnEntRel::ApplyReplacement(JnEntAtr* pAtr)
{
    if (pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr()) return;
    int& rfReplacement = m_pEnt->rfGetErrorGroupFlag(Err_Replacement);
    // A chain whose cycle mark was overwritten ends where it meets itself.
    JnContainer<JnQryTrp> followed(1);
    for (;;) {
        // Looks up the field again on each pass, so that a replacement can itself be replaced:
        // with A replaced by B and B by C, the attribute ends at C. The usual end is that no
        // replacement is found.
        JnQryTrp* pR = m_pEnt->pkFindFieldReplacement(m_pTriple, pAtr->pkGetFinalAttr(), pAtr->pkGetFinalQlf());
        if (!pR) return;
        if (pR->iGetFlag() == kMsgPropertyCircularity) {
            rfReplacement = 1;
            return;
        }
        JnQryTrp* pO = pR->pkQueryFirstTriple(pk_VERB_TrpOverriddenAtrFld);
        if (!pO) {
            rfReplacement = 1;
            return;
        }
        // Another mark than circularity is reported through the error group, yet the replacement
        // is still applied.
        if (pR->iGetFlag()) rfReplacement = 1;
        if (pO == pAtr->pkGetReplacementDfn() || !followed.AddToTail(pO)) return;
        pAtr->SetReplacementDfn(pO);
        pAtr->SetReplacementAttr(pO->pkGetTarget());
        pAtr->SetReplacementQlf(pkJnQualifierTarget(pO, pk_VERB_TrpOverriddenAtrFld));
    }
}

void JnEntRel::ApplyRedirection(JnEntAtr* pAtr)
{
    if (!pAtr->fIsKey() || !fIsEntityRelation() || !pAtr->pkGetReplacementDfn()) return;
    JnEntAtr* pCopied = pAtr->pkGetCopied();
    // A replacement that came along from the source was handled in that entity; only one made in
    // this relation can redirect the key.
    if (pCopied && pCopied->pkGetReplacementDfn() == pAtr->pkGetReplacementDfn()) return;
    JnContainer<JnEntRel> candidates;
    candidates.CopyContainer(m_pEnt->rkGetRelations(Rel_OwnedBy));
    if (m_eGroup == Rel_RefersTo) {
        candidates.CopyContainer(m_pEnt->rkGetRelations(Rel_KnownBy));
        candidates.CopyContainer(m_pEnt->rkGetRelations(Rel_RefersTo));
    }
    for (JnEntRel* pRel : candidates) {
        if (pRel == this) continue;
        for (JnEntAtr* c : pRel->rkAttributes()) {
            if (c->pkGetFinalAttr() != pAtr->pkGetReplacementAttr() ||
                c->pkGetFinalQlf() != pAtr->pkGetReplacementQlf())
                continue;
            // A real key is accepted from any candidate relation, a virtual attribute only when
            // this is a refers-to relation. A real attribute that is no key is passed over.
            if (!(c->fIsReal() && c->fIsKey()) && !(!c->fIsReal() && m_eGroup == Rel_RefersTo)) continue;
            pAtr->SetRedirectionAttr(c->pkGetSharedAttr()        ? c->pkGetSharedAttr()
                                     : c->pkGetRedirectionAttr() ? c->pkGetRedirectionAttr()
                                                                 : c);
            return;
        }
    }
}

void JnEntRel::ApplySeekRedirection(JnEntAtr* pAtr)
{
    // Since copies keep the seek mark only under refers-to, mapped keys of other relations stop
    // here.
    if (pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr() || !pAtr->fIsKey() || !pAtr->fIsSeekKey()) return;
    JnQryTrp* pS = m_pEnt->pkFindSeekReplacement(m_pTriple, pAtr->pkGetFinalAttr(), pAtr->pkGetFinalQlf());
    if (!pS) return;
    int& rfReplacement = m_pEnt->rfGetErrorGroupFlag(Err_Replacement);
    if (pS->iGetFlag() == kMsgPropertyCircularity) {
        rfReplacement = 1;
        return;
    }
    JnQryTrp* pO = pS->pkQueryFirstTriple(pk_VERB_TrpOverriddenSeekFld);
    if (!pO) {
        rfReplacement = 1;
        return;
    }
    if (pS->iGetFlag()) rfReplacement = 1;
    // Records the definition of the seek value only; the attribute's own field and its replacement
    // stay as they are.
    pAtr->SetSeekDfn(pO);
}

void JnEntRel::ExpandVirtuals()
{
    JnContainer<JnQryTrp> virtuals;
    m_pTriple->iQueryTriples(virtuals, pk_VERB_TrpVirtualFld, 0, 0);
    JnRemoveQueryTriplesWithErrors(virtuals);
    for (JnQryTrp* v : virtuals) {
        auto* pAtr = new JnEntAtr(this, v);
        pAtr->SetBaseQlf(pkJnQualifierTarget(v, pk_VERB_TrpVirtualFld));
        // A virtual attribute that a mapped key already stands for is not qualified again.
        bool fMapped = false;
        for (JnEntAtr* a : m_attributes) {
            JnEntAtr* pFrom = a->fIsReal() ? a->pkGetCopied() : nullptr;
            // Compares with the source of the mapped key, not the mapped key itself, because the
            // latter already carries this relation's qualifier and replacements.
            fMapped = pFrom && pFrom->pkGetFinalAttr() == pAtr->pkGetBaseAttr() &&
                      pFrom->pkGetFinalQlf() == pAtr->pkGetBaseQlf();
            if (fMapped) break;
        }
        m_attributes.AddToTail(pAtr);
        if (!fMapped) ApplyQualifier(pAtr);
        ApplyReplacement(pAtr);
    }
}

JnEnt::JnEnt(JnQryObj* pEntity, int fPrivate, RyQryData* pNext)
    : RyQryData(kEnt, pNext), m_pQry(pEntity), m_fPrivate(fPrivate)
{
}

// Frees the relations, and through them their attributes. Referenced entities belong to their own
// query objects and are not touched.
JnEnt::~JnEnt()
{
    for (auto& relations : m_relations) relations.FlushData();
}

void JnEnt::IncludeReferencedEntities()
{
    // Reads the pending lists, so it has to run before expansion empties them. Grouping by target
    // handles an entity once, however many relations lead to it.
    JnContainer<JnQryTrp> triples;
    triples.CopyContainer(m_pending[Rel_OwnedBy]);
    triples.CopyContainer(m_pending[Rel_RefersTo]);
    JnQryTrpGroups groups;
    JnGroupQueryTriplesByTarget(triples, groups);
    for (auto& pGroup : groups) {
        JnEnt* pEnt = JnEntSto::pkAddEntity(pGroup->PeekHead()->pkGetTarget(), 0);
        if (pEnt && pEnt != this) m_referenced.AddToTail(pEnt);
    }
}

void JnEnt::Expand()
{
    // Entities can refer to each other in a circle; when expansion comes back to this one, it
    // returns at once.
    if (m_fExpanding) return;
    m_fExpanding = 1;
    for (int g = 0; g < kRelGroups; ++g) ExpandRelations(static_cast<Rel_Group>(g));
    ExpandReferencedEntities();
    // Validation waits until the referenced entities are expanded and runs once, even if Expand is
    // called again.
    if (!m_fAttributesValidated) {
        m_fAttributesValidated = 1;
        ValidateAttributes();
    }
    m_fExpanding = 0;
}

void JnEnt::ExpandReferencedEntities()
{
    for (JnEnt* pEnt : m_referenced)
        if (!pEnt->fIsExpanded()) pEnt->Expand();
}

void JnEnt::ExpandRelations(Rel_Group eGroup)
{
    if (m_afExpanded[eGroup]) return;
    JnContainer<JnQryTrp>& pending = m_pending[eGroup];
    // Rank order decides which relations are there for later ones to share with. The loop takes
    // the head afresh each time, because expanding one relation can remove others from the pending
    // list.
    SortContainer(pending, iJnSortQryTrpsByRank);
    while (JnQryTrp* t = pending.PeekHead()) pkExpandRelation(eGroup, t);
    // Keeps the order in which the relations were created before they are sorted by rank again; a
    // selected relation may have been expanded ahead of its rank.
    m_dependencyOrder[eGroup].FlushElems();
    m_dependencyOrder[eGroup].CopyContainer(m_relations[eGroup]);
    ReOrderRelations(eGroup);
    m_afExpanded[eGroup] = 1;
}

void JnEnt::ReOrderRelations(Rel_Group eGroup)
{
    if (eGroup != Rel_OwnedBy && eGroup != Rel_RefersTo) return;
    SortContainer(m_relations[eGroup], iJnSortEntRelsByRank);
    for (JnEntRel* pRel : m_relations[eGroup]) SortContainer(pRel->rkAttributes(), iJnSortEntAtrsByRelRank);
}

JnEntRel* JnEnt::pkExpandRelation(Rel_Group eGroup, JnQryTrp* pTriple)
{
    // Removal comes before construction, because the constructor may come back to this entity and
    // must not find the same triple pending. A triple that is not pending gives null, which rules
    // out a second relation for it.
    if (!m_pending[eGroup].Remove(pTriple)) return nullptr;
    auto* pRel = new JnEntRel(this, eGroup, pTriple);
    m_relations[eGroup].AddToTail(pRel);
    return pRel;
}

JnEntRel* JnEnt::pkFindRelation(Rel_Group eGroup, JnQryTrp* pTriple)
{
    if (eGroup < 0 || eGroup >= kRelGroups) return nullptr;
    for (JnEntRel* pRel : m_relations[eGroup])
        if (pRel->pkGetRelationTriple() == pTriple) return pRel;
    return nullptr;
}

namespace {
JnQryTrp* pkFindReplacementIn(JnContainer<JnQryTrp>& list, JnVerb* pVerb, JnQryTrp* pRelTriple, JnQryObj* pField,
                              JnQryObj* pQualifier)
{
    JnVerb* pQualifierVerb = pVerb->Qualifier();
    for (JnQryTrp* r : list) {
        if (r->pkGetSource() != pRelTriple || r->pkGetTarget() != pField) continue;
        JnQryTrp* pQ = pQualifierVerb ? r->pkQueryFirstTriple(pQualifierVerb) : nullptr;
        // A replacement without a qualifier fits only an unqualified field; one with a qualifier
        // needs exactly that qualifier.
        if (pQ ? pQ->pkGetTarget() == pQualifier : !pQualifier) return r;
    }
    return nullptr;
}
} // namespace

JnQryTrp* JnEnt::pkFindFieldReplacement(JnQryTrp* pRelTriple, JnQryObj* pField, JnQryObj* pQualifier)
{
    return pkFindReplacementIn(m_replacements, pk_VERB_TrpAttributeFld, pRelTriple, pField, pQualifier);
}

JnQryTrp* JnEnt::pkFindSeekReplacement(JnQryTrp* pRelTriple, JnQryObj* pField, JnQryObj* pQualifier)
{
    return pkFindReplacementIn(m_seekReplacements, pk_VERB_TrpSeekFld, pRelTriple, pField, pQualifier);
}

int JnEnt::iGetRelGroupAttributes(Rel_Group eGroup, JnContainer<JnEntAtr>& out)
{
    out.FlushElems();
    // An attribute belongs to a single relation, so no duplicates can arise and the test for them
    // is switched off. The group is not expanded here; that is up to the caller.
    out.SetTestUnique(0);
    for (JnEntRel* pRel : m_relations[eGroup]) out.CopyContainer(pRel->rkAttributes());
    return out.iGetLength();
}

int JnEnt::iGetAttributes(JnContainer<JnEntAtr>& out)
{
    // During this entity's own expansion the call returns at once, and the list holds what has
    // been built so far.
    if (!fIsExpanded()) Expand();
    out.FlushElems();
    out.SetTestUnique(0);
    for (auto& relations : m_relations)
        for (JnEntRel* pRel : relations) out.CopyContainer(pRel->rkAttributes());
    return out.iGetLength();
}

int JnEnt::iGetKeyAttributes(JnContainer<JnEntAtr>& out)
{
    if (!fIsExpanded()) Expand();
    out.FlushElems();
    out.SetTestUnique(0);
    // Keys that share or are redirected stand for one listed elsewhere, and virtual attributes are
    // no keys, so both are left out. Refers-to relations add nothing to the key.
    for (JnEntRel* pRel : m_relations[Rel_OwnedBy])
        for (JnEntAtr* pAtr : pRel->rkAttributes())
            if (pAtr->fIsReal() && !pAtr->pkGetSharedAttr() && !pAtr->pkGetRedirectionAttr()) out.AddToTail(pAtr);
    for (JnEntRel* pRel : m_relations[Rel_KnownBy]) out.CopyContainer(pRel->rkAttributes());
    return out.iGetLength();
}

int JnEnt::fHasErrors() const
{
    for (int f : m_afErrors)
        if (f) return 1;
    return 0;
}

int JnEnt::fIsExpanded() const
{
    // Looks at the relation groups alone: an entity can count as expanded before its references
    // are expanded and its attributes validated.
    for (int f : m_afExpanded)
        if (!f) return 0;
    return 1;
}

int JnEnt::fReferencesErroredEntities() const
{
    // Looks at direct references only, not at what those refer to in turn.
    for (JnEnt* pEnt : m_referenced)
        if (pEnt->fHasErrors()) return 1;
    return 0;
}

JnEnt* JnEntSto::pkAddEntity(JnQryObj* pQry, int fReport)
{
    if (!pQry || pQry->pkGetType() != pk_TYPE_Entity) return nullptr;
    return RyQryData::GetJnEnt(pQry, fReport);
}

JnEnt* JnEntSto::pkHasEntity(JnQryObj* pQry)
{
    if (!pQry || pQry->pkGetType() != pk_TYPE_Entity) return nullptr;
    // One query object can carry several kinds of data in a chain, so the entity record is
    // searched for; unlike pkAddEntity this does not ask for a new one.
    for (RyQryData* p = pQry->GetQryData(); p; p = p->pNext())
        if (p->IsJnEnt()) return static_cast<JnEnt*>(p);
    return nullptr;
}

int iJnSortEntRelsByRank(void* pA, void* pB)
{
    auto* a = static_cast<JnEntRel*>(pA);
    auto* b = static_cast<JnEntRel*>(pB);
    RY_ASSERT(a && b, return 0);
    // Relations rank as their triples do, so this sorting agrees with the one applied to the
    // pending triples.
    return iJnSortQryTrpsByRank(a->pkGetRelationTriple(), b->pkGetRelationTriple());
}
