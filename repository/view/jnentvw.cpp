// View semantics: building a view's attributes and keys from its entity and its own triples,
// the omission rules, the key finders, and the field objects variables read.
#include "repository/view/jnentvw.h"
#include "repository/view/jnent.h"
#include "repository/view/jnvwjoin.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryentvwcache.h"
#include "repository/query/ryquerystoremgr.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"

namespace {
const char kSource[] = "Src\\View\\View";

// The variable class whose variables read every column triple.
constexpr int32_t kColumnClass = 6;

template <size_t N> int iGroupOfName(JnQryObj* pValue, const char* const (&apszNames)[N], int iNone)
{
    const char* pszName = pValue ? pValue->pszGetName() : nullptr;
    for (size_t i = 0; pszName && i < N; ++i)
        if (iJnCompareQueryNames(pszName, apszNames[i]) == 0) return static_cast<int>(i);
    return iNone;
}

// The end of a triple's chain of origins, followed while the triple is virtual.
JnQryTrp* pkOrigin(JnQryTrp* t)
{
    for (int i = 0; t && t->fIsVirtual() && t->pkFrom() && i < 4096; ++i) t = t->pkFrom();
    return t;
}

JnQryTrp* pkAsTriple(JnQryObj* p) { return p && p->fIsTriple() ? static_cast<JnQryTrp*>(p) : nullptr; }

// The target of a triple's first continuation triple of its verb's qualifier verb; null when none.
JnQryObj* pkQualifierOf(JnQryTrp* t)
{
    JnQryTrp* pQualifier = t->pkGetVerb() ? t->pkQueryFirstTriple(t->pkGetVerb()->Qualifier()) : nullptr;
    return pQualifier ? pQualifier->pkGetTarget() : nullptr;
}

void AddObject(JnContainer<JnObj>* pOut, JnEntAtr* pAtr)
{
    if (JnObj* pObj = pAtr ? pAtr->pobjGetAtrObject() : nullptr) pOut->AddToTail(pObj);
}
} // namespace

VwCnt_Group eJnGetViewContainsGroup(JnQryObj* pValue)
{
    static const char* const apszNames[] = {"All",    "Real",    "Selected", "Keys",    "Superord",  "Local",
                                            "Nonkey", "Virtual", "Mapped",   "Derived", "Nondropped"};
    return static_cast<VwCnt_Group>(iGroupOfName(pValue, apszNames, Cnt_None));
}

VwIdx_Group eJnGetViewIndexGroup(JnQryObj* pValue)
{
    static const char* const apszNames[] = {"Primary", "Unkeyed", "Selected", "All", "Selected_real"};
    return static_cast<VwIdx_Group>(iGroupOfName(pValue, apszNames, Idx_None));
}

JnEntVw::JnEntVw(JnObj* pView, int fFull, int fReportsErrors)
    : RyQryData(kEntVw, nullptr), m_fFull(fFull), m_fOwnStore(1), m_pViewObj(pView), m_fReportsErrors(fReportsErrors)
{
    InitStore(pView, nullptr);
    Validate();
}

JnEntVw::JnEntVw(JnQryObj* pView, int fOwnStore, int fFull, int fReportsErrors)
    : RyQryData(kEntVw, pView ? pView->GetQryData() : nullptr), m_fFull(fFull), m_fOwnStore(fOwnStore),
      m_fReportsErrors(fReportsErrors)
{
    InitStore(nullptr, pView);
    Validate();
}

JnEntVw::~JnEntVw()
{
    m_navigations.FlushData();
    m_joins.FlushData();
    m_joinRelations.FlushData();
    delete m_pClient;
}

void JnEntVw::InitStore(JnObj* pStoredView, JnQryObj* pView)
{
    if (m_fOwnStore) {
        m_pClient = new RyQueryStoreClient(0);
        m_pStore = m_pClient->GetQueryStore();
        if (m_pStore) m_pView = pStoredView ? m_pStore->pkQueryReal(pStoredView) : m_pStore->pkQueryQueryObject(pView);
    } else {
        m_pView = pView;
        m_pStore = pView ? pView->pkGetStore() : nullptr;
    }
}

int JnEntVw::fHasErrors() const
{
    for (int f : m_afErrors)
        if (f) return 1;
    return 0;
}

void JnEntVw::Gather(JnVerb* pVerb, JnContainer<JnQryTrp>& out)
{
    out.FlushElems();
    if (m_pView->iQueryTriples(out, pVerb, 0, 0) > 1) SortContainer(out, iJnSortQryTrpsByRank);
}

JnQryObj* JnEntVw::pkSystemValue(const char* pszName)
{
    return m_pStore->pkQueryWithScope(pk_TYPE_System, nullptr, pszName, nullptr);
}

void JnEntVw::Validate()
{
    if (!m_pView || !m_pStore) return;
    m_pEnt = JnEntSto::pkAddEntity(m_pView->pkGetScope(), 0);
    if (m_pEnt) m_pEnt->Expand();
    if (m_fFull) {
        JnContainer<JnQryTrp> all;
        m_pView->iQueryTriples(all, nullptr, 0, 0);
    }
    ValidateAttributes();
    BuildAttributes();
    if (!m_fFull) return;
    ValidateIndex();
    Gather(pk_VERB_VwKeyFld, m_keyTriples);
    Gather(pk_VERB_VwKeyTrp, m_keyRelTriples);
    BuildKeys();
    Gather(pk_VERB_VwColumnFld, m_columns);
}

void JnEntVw::ValidateAttributes()
{
    JnContainer<JnQryTrp> contains;
    Gather(pk_VERB_VwContainsSys, contains);
    m_pContainsTriple = contains.PeekHead();
    m_pContains = m_pContainsTriple ? m_pContainsTriple->pkGetTarget() : pkSystemValue("All");
    m_eContains = eJnGetViewContainsGroup(m_pContains);
    if (m_eContains == Cnt_Selected) {
        Gather(pk_VERB_VwKeepsTrp, m_includeRelations);
        Gather(pk_VERB_VwKeepsFld, m_keepVirtuals);
    } else if (m_eContains == Cnt_Real) {
        Gather(pk_VERB_VwDropsTrp, m_omitRelations);
    } else if (m_eContains == Cnt_Nondropped) {
        Gather(pk_VERB_VwDropsTrp, m_omitRelations);
        Gather(pk_VERB_VwDropsFld, m_dropVirtuals);
    }
}

void JnEntVw::SortedRelations(JnContainer<JnEntRel>& out)
{
    out.FlushElems();
    if (!m_pEnt) return;
    for (int g = 0; g < kRelGroups; ++g) out.CopyContainer(m_pEnt->rkGetRelations(static_cast<Rel_Group>(g)));
    SortContainer(out, iJnSortEntRelsByRank);
}

void JnEntVw::BuildAttributes()
{
    JnContainer<JnEntRel> relations;
    SortedRelations(relations);
    for (JnEntRel* pRel : relations) {
        if (fOmitsRelation(pRel)) continue;
        for (JnEntAtr* pAtr : pRel->rkAttributes()) {
            if (pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr() || fOmitsVirtual(pAtr)) continue;
            if (m_eContains == Cnt_Mapped &&
                !(pAtr->pkGetFinalAttr() && pAtr->pkGetFinalAttr()->HasProperty(pk_VERB_FldDisplayedFld)))
                continue;
            m_attributes.AddToTail(pAtr);
        }
    }
    if (!m_attributes.iGetLength()) SetErrorGroupFlag(VwErr_Attributes, 1);
}

bool JnEntVw::fListsRelation(JnContainer<JnQryTrp>& triples, JnEntRel* pRel)
{
    JnQryTrp* pOwn = pRel->pkGetRelationTriple();
    JnQryTrp* pOwnOrigin = pkOrigin(pOwn);
    for (JnQryTrp* t : triples) {
        JnQryTrp* pTarget = pkAsTriple(t->pkGetTarget());
        if (!pTarget) continue;
        JnQryTrp* pOrigin = pkOrigin(pTarget);
        if (pTarget == pOwn || pTarget == pOwnOrigin || pOrigin == pOwn || pOrigin == pOwnOrigin) return true;
    }
    return false;
}

JnQryTrp* JnEntVw::pkListsAttribute(JnContainer<JnQryTrp>& triples, JnEntAtr* pAtr)
{
    for (JnQryTrp* t : triples)
        if (t->pkGetTarget() == pAtr->pkGetFinalAttr() && pkQualifierOf(t) == pAtr->pkGetFinalQlf()) return t;
    return nullptr;
}

int JnEntVw::fOmitsRelation(JnEntRel* pRel)
{
    int g = pRel->eGetRelationGroup();
    switch (m_eContains) {
    case Cnt_All: return g == Rel_Aggregated;
    case Cnt_Real: return g == Rel_Derived || g == Rel_Aggregated || fListsRelation(m_omitRelations, pRel);
    case Cnt_Selected: return !fListsRelation(m_includeRelations, pRel);
    case Cnt_Keys: return g != Rel_OwnedBy && g != Rel_KnownBy;
    case Cnt_Superord: return g != Rel_OwnedBy;
    case Cnt_Local: return g != Rel_KnownBy;
    case Cnt_Nonkey: return g == Rel_OwnedBy || g == Rel_KnownBy || g == Rel_Derived || g == Rel_Aggregated;
    case Cnt_Virtual: return g == Rel_KnownBy || g == Rel_Has || g == Rel_Derived || g == Rel_Aggregated;
    case Cnt_Mapped: return 0;
    case Cnt_Derived: return g != Rel_Derived;
    default: return fListsRelation(m_omitRelations, pRel);
    }
}

int JnEntVw::fOmitsVirtual(JnEntAtr* pAtr)
{
    if (pAtr->fIsReal()) return m_eContains == Cnt_Virtual;
    switch (m_eContains) {
    case Cnt_All:
    case Cnt_Virtual:
    case Cnt_Mapped: return 0;
    case Cnt_Real:
    case Cnt_Keys:
    case Cnt_Superord:
    case Cnt_Local:
    case Cnt_Nonkey:
    case Cnt_Derived: return 1;
    case Cnt_Selected: return !pkListsAttribute(m_keepVirtuals, pAtr);
    default: return pkListsAttribute(m_dropVirtuals, pAtr) != nullptr;
    }
}

void JnEntVw::ValidateIndex()
{
    JnContainer<JnQryTrp> ordered;
    Gather(pk_VERB_VwOrderedSys, ordered);
    m_pIndexedTriple = ordered.PeekHead();
    m_pIndexed = m_pIndexedTriple ? m_pIndexedTriple->pkGetTarget() : pkSystemValue("Primary");
    m_eIndex = eJnGetViewIndexGroup(m_pIndexed);
}

void JnEntVw::BuildKeys()
{
    if (m_eIndex == Idx_Unkeyed) return;
    if (m_eIndex == Idx_All) {
        m_keys.CopyContainer(m_attributes);
    } else {
        // A primary index keys what a view of the keys would hold.
        if (m_eIndex == Idx_Primary) m_eContains = Cnt_Keys;
        bool fSelected = m_eIndex == Idx_Selected || m_eIndex == Idx_SelectedReal;
        JnContainer<JnEntRel> relations;
        SortedRelations(relations);
        for (JnEntRel* pRel : relations) {
            if (!fSelected && fOmitsRelation(pRel)) continue;
            for (JnEntAtr* pAtr : pRel->rkAttributes()) {
                if (pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr()) continue;
                bool fKeep = fSelected ? (pkHasKeyTriple(pAtr) || pkHasKeyRelTriple(pAtr)) &&
                                             (m_eIndex == Idx_Selected || pAtr->fIsReal())
                                       : !fOmitsVirtual(pAtr);
                if (fKeep) m_keys.AddToTail(pAtr);
            }
        }
        if (m_eIndex == Idx_Primary) m_eContains = eJnGetViewContainsGroup(m_pContains);
    }
    if (!m_keys.iGetLength()) SetErrorGroupFlag(VwErr_Keys, 1);
}

JnQryTrp* JnEntVw::pkHasKeyTriple(JnEntAtr* pAtr)
{
    return m_fFull && pAtr ? pkListsAttribute(m_keyTriples, pAtr) : nullptr;
}

JnQryTrp* JnEntVw::pkHasKeyRelTriple(JnEntRel* pRel)
{
    if (!m_fFull || !pRel) return nullptr;
    JnQryTrp* pOwn = pRel->pkGetRelationTriple();
    JnContainer<JnQryTrp> lineage;
    if (pOwn && pOwn->fIsVirtual()) pOwn->QueryLineage(lineage);
    JnQryTrp* pFound = nullptr;
    for (JnQryTrp* t : m_keyRelTriples) {
        JnQryTrp* pTarget = pkAsTriple(t->pkGetTarget());
        if (pTarget && (pTarget == pOwn || lineage.Has(pTarget))) {
            pFound = t;
            break;
        }
    }
    if (pFound && m_eIndex != Idx_Selected && m_eIndex != Idx_SelectedReal && fOmitsRelation(pRel)) return nullptr;
    return pFound;
}

JnQryTrp* JnEntVw::pkHasKeyRelTriple(JnEntAtr* pAtr)
{
    if (!m_fFull || !pAtr || !pAtr->pkGetRelation()) return nullptr;
    JnQryTrp* pFound = pkHasKeyRelTriple(pAtr->pkGetRelation());
    if (pFound && (m_eIndex == Idx_Selected || m_eIndex == Idx_SelectedReal)) {
        JnContainer<JnQryTrp> drops;
        pFound->iQueryTriples(drops, pk_VERB_TrpDropsRelFld, 0, 0);
        if (pkListsAttribute(drops, pAtr)) return nullptr;
    }
    return pFound;
}

int JnEntVw::iGetAttributes(JnContainer<JnEntAtr>& out)
{
    out.FlushElems();
    out.SetTestUnique(0);
    out.CopyContainer(m_attributes);
    return out.iGetLength();
}

int JnEntVw::iGetKeys(JnContainer<JnEntAtr>& out)
{
    out.FlushElems();
    out.SetTestUnique(0);
    out.CopyContainer(m_keys);
    return out.iGetLength();
}

int JnEntVw::fGetFields(JnContainer<JnObj>* pOut, RyVarClass eClass)
{
    int fIgnoreColumns = GetDefault("Options", "Ignore Column Triples", 0) == 1;
    if (!m_columns.iGetLength() || (fIgnoreColumns && static_cast<int32_t>(eClass) != kColumnClass)) {
        for (JnEntAtr* pAtr : m_attributes) AddObject(pOut, pAtr);
        return fHasErrors();
    }
    for (JnQryTrp* t : m_columns)
        if (JnObj* pObj = t->pkGetTarget() ? t->pkGetTarget()->pobjMakeReal(nullptr) : nullptr) pOut->AddToTail(pObj);
    for (JnEntAtr* pAtr : m_attributes)
        if (JnObj* pObj = pAtr->pobjGetAtrObject(); pObj && !pOut->Has(pObj)) pOut->AddToTail(pObj);
    return fHasErrors();
}

int JnEntVw::fGetKeys(JnContainer<JnObj>* pOut)
{
    for (JnEntAtr* pAtr : m_keys) AddObject(pOut, pAtr);
    return fHasErrors();
}

int JnEntVw::fGetNonKey(JnContainer<JnObj>* pOut)
{
    for (JnEntAtr* pAtr : m_attributes)
        if (!m_keys.Has(pAtr)) AddObject(pOut, pAtr);
    return fHasErrors();
}

int JnEntVw::fGetRefAtrs(JnContainer<JnObj>* pOut)
{
    if (!m_pEnt) return fHasErrors();
    JnContainer<JnEntRel> relations;
    relations.CopyContainer(m_pEnt->rkGetRelations(Rel_OwnedBy));
    relations.CopyContainer(m_pEnt->rkGetRelations(Rel_RefersTo));
    SortContainer(relations, iJnSortEntRelsByRank);
    for (JnEntRel* pRel : relations) {
        if (fOmitsRelation(pRel)) continue;
        for (JnEntAtr* pAtr : pRel->rkAttributes()) {
            if (pAtr->fIsReal())
                AddObject(pOut, pAtr->pkGetCopied());
            else if (!fOmitsVirtual(pAtr))
                AddObject(pOut, pAtr->pkGetVirtualBase());
        }
    }
    return fHasErrors();
}

namespace {
JnEntVw* pkViewOf(JnQryObj* pView) { return RyEntVwCache::GetJnEntVw(pView, 0, 1, 0); }
} // namespace

void JnQryVwHasFld(JnQryObj* pView, JnContainer<JnObj>* pFields, RyVarClass eClass)
{
    RY_ASSERT(pView && pFields, return);
    if (JnEntVw* pVw = pkViewOf(pView)) pVw->fGetFields(pFields, eClass);
}

void JnQryVwHasKeys(JnQryObj* pView, JnContainer<JnObj>* pFields)
{
    RY_ASSERT(pView && pFields, return);
    if (JnEntVw* pVw = pkViewOf(pView)) pVw->fGetKeys(pFields);
}

void JnQryVwHasNonKey(JnQryObj* pView, JnContainer<JnObj>* pFields)
{
    RY_ASSERT(pView && pFields, return);
    if (JnEntVw* pVw = pkViewOf(pView)) pVw->fGetNonKey(pFields);
}

void JnQryVwHasRefAtrs(JnQryObj* pView, JnContainer<JnObj>* pFields)
{
    RY_ASSERT(pView && pFields, return);
    if (JnEntVw* pVw = pkViewOf(pView)) pVw->fGetRefAtrs(pFields);
}
