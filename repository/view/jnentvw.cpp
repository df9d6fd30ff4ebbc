// View semantics: building a view from its entity and its own triples in build order (the
// attributes by what it contains, keeps and drops, its selection, index and keys, its joins
// and tables), the omission rules, the explicit-triple finders, and the field objects
// variables read.
#include "repository/view/jnentvw.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentset.h"
#include "repository/view/jnenttbl.h"
#include "repository/view/jnqryvalid.h"
#include "repository/view/jnvwjoin.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryentvwcache.h"
#include "repository/query/ryquerystoremgr.h"

#include "resources/ids/view.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryresource.h"

namespace {
const char kSource[] = "Src\\View\\View";

// The variable class whose variables read every column triple.
constexpr int32_t kColumnClass = 6;

// The end of a triple's chain of origins, followed while the triple is virtual.
JnQryTrp* pkOrigin(JnQryTrp* t)
{
    // The limit of 4096 steps ends the walk on a circular chain. A triple that is not virtual is
    // its own origin, and null gives null.
    for (int i = 0; t && t->fIsVirtual() && t->pkFrom() && i < 4096; ++i) t = t->pkFrom();
    return t;
}

JnQryTrp* pkAsTriple(JnQryObj* p) { return p && p->fIsTriple() ? static_cast<JnQryTrp*>(p) : nullptr; }

// The target of a triple's first unmarked continuation triple of its verb's qualifier verb; null
// when none.
JnQryObj* pkQualifierOf(JnQryTrp* t)
{
    // The early return matters: a null verb would make the query below match continuations of any
    // verb.
    if (!t->pkGetVerb() || !t->pkGetVerb()->Qualifier()) return nullptr;
    JnContainer<JnQryTrp> qualifiers;
    t->iQueryTriples(qualifiers, t->pkGetVerb()->Qualifier(), 0, 0);
    JnRemoveQueryTriplesWithErrors(qualifiers);
    return qualifiers.PeekHead() ? qualifiers.PeekHead()->pkGetTarget() : nullptr;
}

void AddObject(JnContainer<JnObj>* pOut, JnEntAtr* pAtr)
{
    if (JnObj* pObj = pAtr ? pAtr->pobjGetAtrObject() : nullptr) pOut->AddToTail(pObj);
}

template <class T> int iCopyList(JnContainer<T>& from, JnContainer<T>& out)
{
    // Replaces whatever the caller's container held. Its uniqueness test is switched off so that
    // the copy keeps repeated entries and matches the view's own list.
    out.FlushElems();
    out.SetTestUnique(0);
    out.CopyContainer(from);
    return out.iGetLength();
}

// The system values a view's build looks up by name, loaded into the store beforehand.
constexpr int kSysValues[] = {kTxtVwSelDynamic,  kTxtVwSelStatic,     kTxtVwIdxTypYes,      kTxtVwIdxTypNo,
                              kTxtVwIdxTypLIFO,  kTxtVwIdxTypFIFO,    kTxtVwIdxTypFCFO,     kTxtVwCntAll,
                              kTxtVwCntReal,     kTxtVwCntKeys,       kTxtVwCntSelected,    kTxtVwCntSuperord,
                              kTxtVwCntLocal,    kTxtVwCntNonkey,     kTxtVwCntVirtual,     kTxtVwCntMapped,
                              kTxtVwCntDerived,  kTxtVwCntNondropped, kTxtVwIdxAll,         kTxtVwIdxPrimary,
                              kTxtVwIdxSelected, kTxtVwIdxUnkeyed,    kTxtGuiSortAscending, kTxtGuiSortDescending,
                              kTxtVwJoinLeft,    kTxtVwJoinRight,     kTxtVwJoinInner,      kTxtVwJoinFull};
} // namespace

// Starts with no next record, while the query-object constructor links in front of the data
// already attached to the view.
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

// The listed records are freed before the client, because they may still point into its store. The
// attributes and keys belong to the entity and are not freed here.
JnEntVw::~JnEntVw()
{
    m_joins.FlushData();
    m_joinRelations.FlushData();
    m_navigations.FlushData();
    m_sets.FlushData();
    delete m_pClient;
}

void JnEntVw::InitStore(JnObj* pStoredView, JnQryObj* pView)
{
    if (m_fOwnStore) {
        m_pClient = new RyQueryStoreClient(0);
        m_pStore = m_pClient->GetQueryStore();
        // A stored view is found by its real object and a query object by its counterpart in the
        // new store. If neither can be looked up, m_pView stays null and Validate builds an empty
        // view.
        if (m_pStore && (pStoredView || pView))
            m_pView = pStoredView ? m_pStore->pkQueryReal(pStoredView) : m_pStore->pkQueryQueryObject(pView);
    } else {
        m_pView = pView;
        m_pStore = pView ? pView->pkGetStore() : nullptr;
    }
    InitSysValues();
    for (int& f : m_afErrors) f = 0;
}

void JnEntVw::InitSysValues()
{
    if (!m_pStore) return;
    JnContainer<JnQryObj> all;
    // The list itself is thrown away. The query brings the system objects into the store before
    // the lookups by name that follow.
    m_pStore->iQueryObjects(all, pk_TYPE_System, nullptr, nullptr, 0, 0);
    for (int iResId : kSysValues) pkSystemValue(iResId);
}

int JnEntVw::fHasErrors() const
{
    for (int f : m_afErrors)
        if (f) return 1;
    return 0;
}

// Leaves the valid triples of one verb in rank order, so a caller that takes the head gets the
// first unmarked one. Column triples keep their marked entries, so callers must test the flags of
// those themselves.
void JnEntVw::Gather(JnVerb* pVerb, JnContainer<JnQryTrp>& out, VwErr_Group eGroup)
{
    out.FlushElems();
    JnQueryValidTriples(&rfGetErrorGroupFlag(eGroup), out, m_pView, pVerb, m_fReportsErrors);
    if (pVerb != pk_VERB_VwColumnFld) JnRemoveQueryTriplesWithErrors(out);
    if (out.iGetLength() > 1) SortContainer(out, iJnSortQryTrpsByRank);
}

JnQryObj* JnEntVw::pkSystemValue(int iResId)
{
    // Needs a store. InitSysValues and Validate both return before calling this when m_pStore is
    // null.
    return m_pStore->pkQueryWithScope(pk_TYPE_System, nullptr, RyResText(iResId), nullptr);
}

void JnEntVw::Validate()
{
    // A view of no entity, or of one without semantics, is built with empty lists; one that no
    // longer reaches the store (its entity deleted) contains nothing either.
    if (!m_pView || !m_pStore) {
        Error(VwErr_Attributes, kMsgViewWithoutAttributes);
        return;
    }
    m_pEnt = JnEntSto::pkAddEntity(m_pView->pkGetScope(), 0);
    // The entity must be expanded before its relations are read, since the attribute list is built
    // from them. A null entity is tolerated and simply gives no relations.
    if (m_pEnt) m_pEnt->Expand();
    if (m_fFull) {
        JnContainer<JnQryTrp> all;
        m_pView->iQueryTriples(all, nullptr, 0, 0);
    }
    ValidateAttributes();
    BuildAttributes();
    // A view that is not full stops at its attributes. Its key lists stay empty, and the key
    // triple finders return null for it.
    if (!m_fFull) return;
    ValidateSelection();
    ValidateIndex();
    ValidateKeys();
    // Needs the results of earlier steps: the contains group from ValidateAttributes, the index
    // group from ValidateIndex and the key triples from ValidateKeys.
    BuildKeys();
    ValidateSetAggregates();
    BuildJoinNavigation();
    ValidateJoinNavigation();
    ValidateTables();
    ValidateJoinRelations();
    ValidateDefinition();
    ValidateDerivedAttributes();
}

void JnEntVw::ValidateAttributes()
{
    JnContainer<JnQryTrp> contains;
    Gather(pk_VERB_VwContainsSys, contains, VwErr_Attributes);
    m_pContainsTriple = contains.PeekHead();
    // A view that does not say what it contains is treated as containing all.
    m_pContains = m_pContainsTriple ? m_pContainsTriple->pkGetTarget() : pkSystemValue(kTxtVwCntAll);
    m_eContains = eJnGetViewContainsGroup(m_pContains);
    // Only the lists that the contains group uses are gathered. Keep lists belong to Cnt_Selected
    // and drop lists to Cnt_Real and Cnt_Nondropped, so for other groups the explicit-triple
    // finders have nothing to find.
    if (m_eContains == Cnt_Selected) {
        Gather(pk_VERB_VwKeepsTrp, m_includeRelations, VwErr_Attributes);
        Gather(pk_VERB_VwKeepsFld, m_keepVirtuals, VwErr_Attributes);
    } else if (m_eContains == Cnt_Real) {
        Gather(pk_VERB_VwDropsTrp, m_omitRelations, VwErr_Attributes);
    } else if (m_eContains == Cnt_Nondropped) {
        Gather(pk_VERB_VwDropsTrp, m_omitRelations, VwErr_Attributes);
        Gather(pk_VERB_VwDropsFld, m_dropVirtuals, VwErr_Attributes);
    }
}

// Merges the relations of all groups and ranks them together, so attributes follow the rank of
// their relation and not the order of the groups.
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
            // Shared and redirected attributes are left out whatever the view contains. The
            // omission rules decide the rest, first for the relation and then for the attribute.
            if (pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr() || fOmitsVirtual(pAtr)) continue;
            // For mapped contents no relation or virtual attribute is omitted by the rules, so
            // this test does the filtering: the field must exist and have the displayed-field
            // property.
            if (m_eContains == Cnt_Mapped &&
                !(pAtr->pkGetFinalAttr() && pAtr->pkGetFinalAttr()->HasProperty(pk_VERB_FldDisplayedFld)))
                continue;
            m_attributes.AddToTail(pAtr);
        }
    }
    if (!m_attributes.iGetLength()) Error(VwErr_Attributes, kMsgViewWithoutAttributes);
}

// Either side may name a virtual triple or the one it came from, so origins are compared as well.
// If a relation's triple V comes from R, a view triple naming V, R or another virtual copy of R
// matches.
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

// Field and qualifier must both be the same. An unqualified attribute matches only a triple
// without a usable qualifier, where both sides are null.
JnQryTrp* JnEntVw::pkListsAttribute(JnContainer<JnQryTrp>& triples, JnEntAtr* pAtr)
{
    for (JnQryTrp* t : triples)
        if (t->pkGetTarget() == pAtr->pkGetFinalAttr() && pkQualifierOf(t) == pAtr->pkGetFinalQlf()) return t;
    return nullptr;
}

// Looks for a view triple on the relation's triple, then on each triple it came from. With a chain
// from V2 through V1 to R, triples naming V2 and V1 give the one for V1, and a triple naming R
// wins over both.
JnQryTrp* JnEntVw::pkLineageSearch(JnContainer<JnQryTrp>& triples, JnEntRel* pRel)
{
    JnQryTrp* pRemembered = nullptr;
    JnQryTrp* t = pRel ? pRel->pkGetRelationTriple() : nullptr;
    for (int i = 0; t && i < 4096; ++i, t = t->pkFrom()) {
        for (JnQryTrp* l : triples) {
            if (l->pkGetTarget() != t) continue;
            // A match on the real end of the chain is final. One on a virtual triple is only
            // remembered, and a later match nearer the origin replaces it.
            if (!t->fIsVirtual()) return l;
            pRemembered = l;
        }
        if (!t->fIsVirtual()) break;
    }
    return pRemembered;
}

// Reads the current m_eContains, which BuildKeys changes for a while, so the answer depends on
// when it is asked. For example, Cnt_Keys keeps Rel_OwnedBy and Rel_KnownBy, and Cnt_Nonkey drops
// both together with derived and aggregated relations.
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
    // A real attribute is omitted only from a view of virtuals. Its relation has already been
    // accepted by fOmitsRelation.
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
    // Selected contents leave a virtual attribute out unless it is listed, while the default keeps
    // it unless it is listed.
    case Cnt_Selected: return !pkListsAttribute(m_keepVirtuals, pAtr);
    default: return pkListsAttribute(m_dropVirtuals, pAtr) != nullptr;
    }
}

void JnEntVw::ValidateSelection()
{
    JnContainer<JnQryTrp> all;
    // One query over all verbs keeps the selecting and omitting triples together in the order the
    // store returns them, which two separate queries would lose.
    m_pView->iQueryTriples(all, nullptr, 0, 0);
    JnContainer<JnQryObj> sets(1);
    for (JnQryTrp* t : all) {
        if (t->pkGetVerb() != pk_VERB_VwSelectsSet && t->pkGetVerb() != pk_VERB_VwOmitsSet) continue;
        m_selection.AddToTail(t);
        if (t->pkGetTarget()) sets.AddToTail(t->pkGetTarget());
    }
    for (JnQryObj* pSet : sets) ValidateSet(pSet);
    // Without selecting or omitting triples the view has no selection type at all; the dynamic
    // default applies only when there is something to select by.
    if (!m_selection.iGetLength()) return;
    JnContainer<JnQryTrp> types;
    Gather(pk_VERB_VwSelectionSys, types, VwErr_Selection);
    m_pSelectTypeTriple = types.PeekHead();
    m_pSelectType = m_pSelectTypeTriple ? m_pSelectTypeTriple->pkGetTarget() : pkSystemValue(kTxtVwSelDynamic);
}

void JnEntVw::ValidateIndex()
{
    JnContainer<JnQryTrp> ordered;
    Gather(pk_VERB_VwOrderedSys, ordered, VwErr_Index);
    m_pIndexedTriple = ordered.PeekHead();
    // Without an ordering triple the index is primary, and below, without a uniqueness triple, the
    // type is kTxtVwIdxTypYes. BuildKeys depends on the group worked out here.
    m_pIndexed = m_pIndexedTriple ? m_pIndexedTriple->pkGetTarget() : pkSystemValue(kTxtVwIdxPrimary);
    m_eIndex = eJnGetViewIndexGroup(m_pIndexed);
    JnContainer<JnQryTrp> unique;
    Gather(pk_VERB_VwUniqueSys, unique, VwErr_Index);
    m_pIndexTypeTriple = unique.PeekHead();
    m_pIndexType = m_pIndexTypeTriple ? m_pIndexTypeTriple->pkGetTarget() : pkSystemValue(kTxtVwIdxTypYes);
    m_eIndexType = eJnGetViewIndexTypeGroup(m_pIndexType);
}

void JnEntVw::ValidateKeys()
{
    Gather(pk_VERB_VwKeyFld, m_keyTriples, VwErr_Keys);
    Gather(pk_VERB_VwKeyTrp, m_keyRelTriples, VwErr_Keys);
    // The continuations are checked and not kept.
    JnContainer<JnQryTrp> continuations;
    for (JnQryTrp* t : m_keyTriples)
        for (JnVerb* pVerb : {pk_VERB_TrpPrecedenceNbr, pk_VERB_TrpCollatesSys})
            JnQueryValidTriples(&rfGetErrorGroupFlag(VwErr_Keys), continuations, t, pVerb, m_fReportsErrors);
    // Relation keys have their own precedence and collation verbs, and may also drop single
    // fields. Those drops are only validated here; pkHasKeyRelTriple queries them again for each
    // attribute.
    for (JnQryTrp* t : m_keyRelTriples)
        for (JnVerb* pVerb : {pk_VERB_TrpPrecedenceRelNbr, pk_VERB_TrpCollatesRelSys, pk_VERB_TrpDropsRelFld})
            JnQueryValidTriples(&rfGetErrorGroupFlag(VwErr_Keys), continuations, t, pVerb, m_fReportsErrors);
}

void JnEntVw::BuildKeys()
{
    // An unkeyed view leaves before the empty-list check, so having no keys is not an error for
    // it.
    if (m_eIndex == Idx_Unkeyed) return;
    if (m_eIndex == Idx_All) {
        m_keys.CopyContainer(m_attributes);
    } else {
        // A primary index keys what a view of the keys would hold.
        if (m_eIndex == Idx_Primary) m_eContains = Cnt_Keys;
        // For the selected kinds the key triples alone decide, so a relation that the view itself
        // omits can still supply keys. Other kinds go through the omission rules.
        bool fSelected = m_eIndex == Idx_Selected || m_eIndex == Idx_SelectedReal;
        JnContainer<JnEntRel> relations;
        SortedRelations(relations);
        for (JnEntRel* pRel : relations) {
            if (!fSelected && fOmitsRelation(pRel)) continue;
            for (JnEntAtr* pAtr : pRel->rkAttributes()) {
                if (pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr()) continue;
                // Idx_SelectedReal takes the same triples as Idx_Selected but refuses virtual
                // attributes.
                bool fKeep = fSelected ? (pkHasKeyTriple(pAtr) || pkHasKeyRelTriple(pAtr)) &&
                                             (m_eIndex == Idx_Selected || pAtr->fIsReal())
                                       : !fOmitsVirtual(pAtr);
                if (fKeep) m_keys.AddToTail(pAtr);
            }
        }
        // Puts the view's own group back. In a Cnt_Local view, for example, the loop above let
        // owned-by relations through as keys, and without this line later calls would go on
        // treating them as contained.
        if (m_eIndex == Idx_Primary) m_eContains = eJnGetViewContainsGroup(m_pContains);
    }
    if (!m_keys.iGetLength()) Error(VwErr_Keys, kMsgViewWithoutKeys);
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
    // A key triple may name the relation as it stood on an earlier triple, so a virtual relation
    // triple is also matched through its lineage.
    if (pOwn && pOwn->fIsVirtual()) pOwn->QueryLineage(lineage);
    JnQryTrp* pFound = nullptr;
    for (JnQryTrp* t : m_keyRelTriples) {
        JnQryTrp* pTarget = pkAsTriple(t->pkGetTarget());
        if (pTarget && (pTarget == pOwn || lineage.Has(pTarget))) {
            pFound = t;
            break;
        }
    }
    // Outside the selected index kinds, a key triple on a relation that the view omits has no
    // effect.
    if (pFound && m_eIndex != Idx_Selected && m_eIndex != Idx_SelectedReal && fOmitsRelation(pRel)) return nullptr;
    return pFound;
}

// A key triple on the relation covers its attributes, except that under a selected index an
// unmarked drop continuation takes single ones out again by field and qualifier.
JnQryTrp* JnEntVw::pkHasKeyRelTriple(JnEntAtr* pAtr)
{
    if (!m_fFull || !pAtr || !pAtr->pkGetRelation()) return nullptr;
    JnQryTrp* pFound = pkHasKeyRelTriple(pAtr->pkGetRelation());
    if (pFound && (m_eIndex == Idx_Selected || m_eIndex == Idx_SelectedReal)) {
        JnContainer<JnQryTrp> drops;
        pFound->iQueryTriples(drops, pk_VERB_TrpDropsRelFld, 0, 0);
        JnRemoveQueryTriplesWithErrors(drops);
        if (pkListsAttribute(drops, pAtr)) return nullptr;
    }
    return pFound;
}

// Answers only for an attribute the view keeps, while pkGetVrtOmtTriple answers only for one it
// omits, so at most one of the two returns a triple.
JnQryTrp* JnEntVw::pkGetVrtIncTriple(JnEntAtr* pAtr)
{
    return pAtr && !fOmitsVirtual(pAtr) ? pkListsAttribute(m_keepVirtuals, pAtr) : nullptr;
}

JnQryTrp* JnEntVw::pkGetVrtOmtTriple(JnEntAtr* pAtr)
{
    return pAtr && fOmitsVirtual(pAtr) ? pkListsAttribute(m_dropVirtuals, pAtr) : nullptr;
}

// Reports the triple that explains why the relation is in the view. If it is there by the contains
// group alone, the list is empty and the answer is null.
JnQryTrp* JnEntVw::pkGetRelIncTriple(JnEntRel* pRel)
{
    return pRel && !fOmitsRelation(pRel) ? pkLineageSearch(m_includeRelations, pRel) : nullptr;
}

JnQryTrp* JnEntVw::pkGetRelOmtTriple(JnEntRel* pRel)
{
    return pRel && fOmitsRelation(pRel) ? pkLineageSearch(m_omitRelations, pRel) : nullptr;
}

JnQryTrp* JnEntVw::pkGetJoinRelTriple(JnEntRel* pRel) { return pkLineageSearch(m_joinRelTriples, pRel); }

JnEntSet* JnEntVw::pkGetSet(JnQryObj* pSet)
{
    // m_setObjects and m_sets are parallel lists walked in step: the entry at one position is the
    // query object that the set at the same position was built for. Additions must keep both in
    // the same order.
    JnIterator<JnQryObj> objects(m_setObjects);
    for (JnEntSet* p : m_sets) {
        objects.Walk();
        if (objects.Data() == pSet) return p;
    }
    return nullptr;
}

JnEntTbl* JnEntVw::pkGetEntityTable(JnEnt* pEnt)
{
    // Testing pEnt keeps a null entity from matching a table that has none.
    for (JnEntTbl* p : m_tables)
        if (pEnt && p->pkGetEntity() == pEnt) return p;
    return nullptr;
}

JnQryTrp* JnEntVw::pkDefinesField(JnQryObj* pField)
{
    for (JnQryTrp* t : m_columns)
        if (pField && t->pkGetTarget() == pField) return t;
    return nullptr;
}

int JnEntVw::iGetAttributes(JnContainer<JnEntAtr>& out) { return iCopyList(m_attributes, out); }
int JnEntVw::iGetKeys(JnContainer<JnEntAtr>& out) { return iCopyList(m_keys, out); }
int JnEntVw::iGetSelectionAttributes(JnContainer<JnEntAtr>& out) { return iCopyList(m_selAttributes, out); }
int JnEntVw::iGetTables(JnContainer<JnEntTbl>& out) { return iCopyList(m_tables, out); }

// Collects derived attributes that are used to work out something else. A derived attribute that
// is merely shown is left out: with an aggregate S based on derived D, and derived E beside it,
// the result holds D but not E.
int JnEntVw::iGetCalculatedDerivedAttributes(JnContainer<JnEntAtr>& out)
{
    out.FlushElems();
    auto addDerivedBases = [&out](JnEntAtr* pAtr) {
        for (JnEntAtr* b : pAtr->rkGetBasedOn())
            if (b->fIsDerived()) out.AddToTail(b);
    };
    for (JnEntAtr* a : m_attributes)
        if (a->fIsAggregate()) addDerivedBases(a);
    for (JnEntAtr* k : m_keys) {
        if (k->fIsDerived())
            out.AddToTail(k);
        else if (k->fIsAggregate())
            addDerivedBases(k);
    }
    // Selection attributes count when they are derived themselves; aggregates among them are not
    // followed to their bases.
    for (JnEntAtr* s : m_selAttributes)
        if (s->fIsDerived()) out.AddToTail(s);
    return out.iGetLength();
}

int JnEntVw::fHasAggregates()
{
    for (auto* pList : {&m_attributes, &m_keys, &m_selAttributes})
        for (JnEntAtr* a : *pList)
            if (a->fIsAggregate()) return 1;
    return 0;
}

// Also counts a derived attribute that is only shown, provided a database function is found for
// it.
int JnEntVw::fHasDerived()
{
    JnContainer<JnEntAtr> calculated;
    if (iGetCalculatedDerivedAttributes(calculated)) return 1;
    for (JnEntAtr* a : m_attributes)
        if (a->fIsDerived() && pkJnDatabaseFunction(a)) return 1;
    return 0;
}

// Looks at the attributes and keys but not at the selection attributes, unlike fHasAggregates.
int JnEntVw::fHasReals()
{
    for (auto* pList : {&m_attributes, &m_keys})
        for (JnEntAtr* a : *pList)
            if (a->fIsReal()) return 1;
    return 0;
}

int JnEntVw::fHasKeyVirtuals()
{
    for (JnEntAtr* k : m_keys)
        if (!k->fIsReal()) return 1;
    return 0;
}

int JnEntVw::fHasVirtuals() { return m_virtuals.iGetLength() ? 1 : fHasKeyVirtuals(); }

int JnEntVw::fGetFields(JnContainer<JnObj>* pOut, RyVarClass eClass)
{
    // Only the value 1 turns the option on. Column triples are then passed over for all variable
    // classes but kColumnClass.
    int fIgnoreColumns = GetDefault("Options", "Ignore Column Triples", 0) == 1;
    if (!m_columns.iGetLength() || (fIgnoreColumns && static_cast<int32_t>(eClass) != kColumnClass)) {
        for (JnEntAtr* pAtr : m_attributes) AddObject(pOut, pAtr);
        return fHasErrors();
    }
    // Columns come first, in their own order, followed by the attributes that no column has
    // supplied. The Has test also skips objects the caller's list already contained.
    for (JnQryTrp* t : m_columns)
        if (JnObj* pObj = t->pkGetTarget() ? t->pkGetTarget()->pobjMakeReal(nullptr) : nullptr) pOut->AddToTail(pObj);
    for (JnEntAtr* pAtr : m_attributes)
        if (JnObj* pObj = pAtr->pobjGetAtrObject(); pObj && !pOut->Has(pObj)) pOut->AddToTail(pObj);
    return fHasErrors();
}

// Adds to the caller's list without clearing it, and returns whether the view has errors, not
// whether keys were found.
int JnEntVw::fGetKeys(JnContainer<JnObj>* pOut)
{
    for (JnEntAtr* pAtr : m_keys) AddObject(pOut, pAtr);
    return fHasErrors();
}

int JnEntVw::fGetNonKey(JnContainer<JnObj>* pOut)
{
    // The test is on the attribute record itself, so it relies on keys and attributes being taken
    // from the same entity relations.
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
            // Gives the attribute behind the reference and not the entity's own: what a real
            // attribute was copied from, or the base of a virtual one the view keeps. A missing
            // one is skipped by AddObject.
            if (pAtr->fIsReal())
                AddObject(pOut, pAtr->pkGetCopied());
            else if (!fOmitsVirtual(pAtr))
                AddObject(pOut, pAtr->pkGetVirtualBase());
        }
    }
    return fHasErrors();
}

void VwHasFld(JnObj* pView, JnContainer<JnObj>* pFields)
{
    RY_ASSERT(pView && pFields, return);
    // Passes class 0, so the option to ignore column triples applies here. If no view comes back,
    // the caller's list is left as it was.
    if (JnEntVw* pVw = RyEntVwCache::GetJnEntVw(pView, 1, 0)) pVw->fGetFields(pFields, static_cast<RyVarClass>(0));
}

namespace {
// The four readers below all ask the cache through here with the same arguments, so they work on
// the view under the same conditions.
JnEntVw* pkViewOf(JnQryObj* pView) { return RyEntVwCache::GetJnEntVw(pView, 0, 1, 0); }
} // namespace

void JnQryVwHasFld(JnQryObj* pView, JnContainer<JnObj>* pFields, RyVarClass eClass)
{
    RY_ASSERT(pView && pFields, return);
    // The variable class matters only for the fields, where it can override the option to ignore
    // columns. As in the readers below, the error result of the view is not passed on.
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
