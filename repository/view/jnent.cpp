// Entity semantics: gathering an entity's relation triples, building its relations with their
// attributes (mapping the keys of owning and referenced entities), and the lists read from it.
#include "repository/view/jnent.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"

namespace {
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

Rel_Group eJnRelGroupOfVerb(JnVerb* pVerb)
{
    for (int g = 0; g < kRelGroups; ++g)
        if (pVerb && pVerb == pkJnRelGroupVerb(static_cast<Rel_Group>(g))) return static_cast<Rel_Group>(g);
    return Rel_None;
}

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
    m_fSeekKey = pRel && pRel->eGetRelationGroup() == Rel_RefersTo ? pSource->m_fSeekKey : 0;
}

JnEntAtr::JnEntAtr(JnQryObj* pQry) : m_pBaseAttr(pQry)
{
    if (pQry) pQry->pobjMakeReal(nullptr);
}

Rel_Group JnEntAtr::eGetGroup() const { return m_pRel ? m_pRel->eGetRelationGroup() : Rel_None; }

JnObj* JnEntAtr::pobjGetAtrObject()
{
    if (!m_fAtrObjectComputed) {
        m_fAtrObjectComputed = 1;
        JnQryObj* pFinal = pkGetFinalAttr();
        m_pAtrObject = pFinal ? pFinal->pobjMakeReal(nullptr) : nullptr;
    }
    return m_pAtrObject;
}

JnEntRel::JnEntRel(JnEnt* pEnt, Rel_Group eGroup, JnQryTrp* pTriple)
    : m_pEnt(pEnt), m_pTriple(pTriple), m_eGroup(eGroup)
{
    JnVerb* pVerb = pTriple ? pTriple->pkGetVerb() : nullptr;
    m_pQlfTriple = pVerb ? pTriple->pkQueryFirstTriple(pVerb->Qualifier()) : nullptr;
    Expand();
}

JnEntRel::~JnEntRel() { m_attributes.FlushData(); }

void JnEntRel::Expand()
{
    if (!m_pTriple) return;
    if (m_eGroup != Rel_OwnedBy && m_eGroup != Rel_RefersTo) {
        m_attributes.AddToTail(new JnEntAtr(this, m_pTriple));
        return;
    }
    JnEnt* pTarget = JnEntSto::pkHasEntity(m_pTriple->pkGetTarget());
    if (!pTarget) return;
    pTarget->ExpandRelations(Rel_OwnedBy);
    MapKeyAttributes(pTarget, Rel_OwnedBy);
    pTarget->ExpandRelations(Rel_KnownBy);
    MapKeyAttributes(pTarget, Rel_KnownBy);
}

void JnEntRel::MapKeyAttributes(JnEnt* pTarget, Rel_Group eGroup)
{
    JnContainer<JnEntAtr> theirs;
    pTarget->iGetRelGroupAttributes(eGroup, theirs);
    int fSuperordinate = eGroup == Rel_KnownBy && m_eGroup == Rel_OwnedBy;
    for (JnEntAtr* pAtr : theirs) {
        if (!pAtr->fIsKey() || !pAtr->fIsReal() || pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr()) continue;
        auto* pCopy = new JnEntAtr(this, pAtr);
        if (fSuperordinate) pCopy->SetSuperordinate(1);
        m_attributes.AddToTail(pCopy);
    }
}

JnEnt::JnEnt(JnQryObj* pEntity, int fPrivate, RyQryData* pNext)
    : RyQryData(kEnt, pNext), m_pQry(pEntity), m_fPrivate(fPrivate)
{
}

JnEnt::~JnEnt()
{
    for (auto& relations : m_relations) relations.FlushData();
}

void JnEnt::Validate()
{
    for (int g = 0; g < kRelGroups; ++g) {
        JnContainer<JnQryTrp>& pending = m_pending[g];
        pending.FlushElems();
        m_pQry->iQueryTriples(pending, pkJnRelGroupVerb(static_cast<Rel_Group>(g)), 0, 0);
        if (g == Rel_OwnedBy || g == Rel_RefersTo) SortContainer(pending, iJnSortQryTrpsByRank);
    }
    IncludeReferencedEntities();
}

void JnEnt::IncludeReferencedEntities()
{
    JnContainer<JnQryObj> targets(1);
    for (Rel_Group g : {Rel_OwnedBy, Rel_RefersTo})
        for (JnQryTrp* t : m_pending[g]) targets.AddToTail(t->pkGetTarget());
    for (JnQryObj* pTarget : targets) {
        JnEnt* pEnt = JnEntSto::pkAddEntity(pTarget, 0);
        if (pEnt && pEnt != this && !m_referenced.Has(pEnt)) m_referenced.AddToTail(pEnt);
    }
}

void JnEnt::Expand()
{
    for (int g = 0; g < kRelGroups; ++g) ExpandRelations(static_cast<Rel_Group>(g));
    for (JnEnt* pEnt : m_referenced)
        if (!pEnt->fIsExpanded()) pEnt->Expand();
}

void JnEnt::ExpandRelations(Rel_Group eGroup)
{
    if (m_afExpanded[eGroup]) return;
    JnContainer<JnQryTrp>& pending = m_pending[eGroup];
    SortContainer(pending, iJnSortQryTrpsByRank);
    while (JnQryTrp* t = pending.PeekHead()) pkExpandRelation(eGroup, t);
    m_dependencyOrder[eGroup].FlushElems();
    m_dependencyOrder[eGroup].CopyContainer(m_relations[eGroup]);
    if (eGroup == Rel_OwnedBy || eGroup == Rel_RefersTo) SortContainer(m_relations[eGroup], iJnSortEntRelsByRank);
    m_afExpanded[eGroup] = 1;
}

JnEntRel* JnEnt::pkExpandRelation(Rel_Group eGroup, JnQryTrp* pTriple)
{
    if (!m_pending[eGroup].Remove(pTriple)) return nullptr;
    auto* pRel = new JnEntRel(this, eGroup, pTriple);
    m_relations[eGroup].AddToTail(pRel);
    return pRel;
}

JnEntRel* JnEnt::pkFindRelation(Rel_Group eGroup, JnQryTrp* pTriple)
{
    for (JnEntRel* pRel : m_relations[eGroup])
        if (pRel->pkGetRelationTriple() == pTriple) return pRel;
    return nullptr;
}

int JnEnt::iGetRelGroupAttributes(Rel_Group eGroup, JnContainer<JnEntAtr>& out)
{
    out.FlushElems();
    out.SetTestUnique(0);
    for (JnEntRel* pRel : m_relations[eGroup]) out.CopyContainer(pRel->rkAttributes());
    return out.iGetLength();
}

int JnEnt::iGetAttributes(JnContainer<JnEntAtr>& out)
{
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
    for (JnEntRel* pRel : m_relations[Rel_OwnedBy])
        for (JnEntAtr* pAtr : pRel->rkAttributes())
            if (pAtr->fIsReal() && !pAtr->pkGetSharedAttr() && !pAtr->pkGetRedirectionAttr()) out.AddToTail(pAtr);
    for (JnEntRel* pRel : m_relations[Rel_KnownBy]) out.CopyContainer(pRel->rkAttributes());
    return out.iGetLength();
}

JnEntAtr* JnEnt::pkFindMatch(JnEntAtr* pAtr)
{
    JnObj* pSought = pAtr ? pAtr->pobjGetAtrObject() : nullptr;
    if (!pSought) return nullptr;
    JnContainer<JnEntAtr> all;
    iGetAttributes(all);
    for (JnEntAtr* p : all)
        if (p->pobjGetAtrObject() == pSought) return p;
    return nullptr;
}

int JnEnt::fHasErrors() const
{
    for (int f : m_afErrors)
        if (f) return 1;
    return 0;
}

int JnEnt::fIsExpanded() const
{
    for (int f : m_afExpanded)
        if (!f) return 0;
    return 1;
}

JnEnt* JnEntSto::pkAddEntity(JnQryObj* pQry, int fReport)
{
    if (!pQry || pQry->pkGetType() != pk_TYPE_Entity) return nullptr;
    return RyQryData::GetJnEnt(pQry, fReport);
}

JnEnt* JnEntSto::pkHasEntity(JnQryObj* pQry)
{
    if (!pQry || pQry->pkGetType() != pk_TYPE_Entity) return nullptr;
    for (RyQryData* p = pQry->GetQryData(); p; p = p->pNext())
        if (p->IsJnEnt()) return static_cast<JnEnt*>(p);
    return nullptr;
}

int iJnSortEntRelsByRank(void* pA, void* pB)
{
    auto* a = static_cast<JnEntRel*>(pA);
    auto* b = static_cast<JnEntRel*>(pB);
    RY_ASSERT(a && b, return 0);
    return iJnSortQryTrpsByRank(a->pkGetRelationTriple(), b->pkGetRelationTriple());
}
