// Query objects and query triples: construction and destruction, the bookkeeping of their
// gathering steps, the library prefix, and the name equality of the query engine.
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryqrydata.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jnobjresolve.h"
#include "repository/object/jntriple.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rytext.h"
#include "platform/ryutil/rytimelog.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

// The return value tells only equal (0) from unequal; a -1 gives no sort order. Null matches only
// null, through the pointer test, and is unequal to an empty string. Names of different length are
// rejected before any text is compared, so RyStrCmpI sees only names of equal length that differ
// in some byte.
int iJnCompareQueryNames(const char* psz1, const char* psz2)
{
    if (psz1 == psz2) return 0;
    if (!psz1 || !psz2) return -1;
    size_t n1 = std::strlen(psz1);
    if (n1 != std::strlen(psz2)) return -1;
    if (std::memcmp(psz1, psz2, n1) == 0) return 0;
    return RyStrCmpI(psz1, psz2);
}

// A query triple is made without a scope, so it joins no scope's child list. Both pointers are
// dereferenced and must not be null.
JnQryObj::JnQryObj(JnQryObj* pSource, JnObj* pTriple) : m_triples(0), m_roots(0), m_vias(0)
{
    Init(pSource->m_pStore, nullptr);
    m_pBase = pTriple;
    m_pType = pTriple->pkGetObjType();
    JnObj* pTripleSource = pTriple->fIsTriple() ? static_cast<JnTriple*>(pTriple)->pobjGetSource() : nullptr;
    // The triple is virtual when the real object behind pSource is not the triple's own source, as
    // when a triple that starts at A is seen from B.
    SetFlagBit(kVirtual, pSource->pobjGetReal() != pTripleSource);
    SetFlagBit(kRealInheritanceTemplates, true);
}

// Wraps an existing object. It is virtual when its scope is virtual, or when the scope stands for
// another object than the one pObj really lies in. Without a scope it is never virtual.
JnQryObj::JnQryObj(JnQrySto* pStore, JnObj* pObj, JnQryObj* pScope) : m_triples(0), m_roots(0), m_vias(0)
{
    Init(pStore, pScope);
    m_pBase = pObj;
    m_pType = pObj->pkGetObjType();
    bool fVirtual = pScope && (pScope->fIsVirtual() || pScope->m_pBase != pObj->pobjGetScope());
    SetFlagBit(kVirtual, fVirtual);
    SetFlagBit(kRealInheritanceTemplates, fVirtual);
    // Virtual objects skip the type definition test, so kTypeDefFrom is looked for only on real
    // ones. The real triples must be queried before the loop, which reads m_triples.
    JnVerb* pTypeDef = fVirtual ? nullptr : m_pType->pkGetTypeDefVerb();
    if (!pTypeDef) return;
    QueryRealTriples(pTypeDef);
    for (JnQryTrp* t : m_triples)
        if (t->pkGetVerb() == pTypeDef && !t->fHidden() && !t->fIsDeleted()) SetFlagBit(kTypeDefFrom, true);
}

// Makes an object with no repository object behind it: m_pBase is not set here, and the name comes
// from the copy in m_pszOwnName, which the destructor frees.
JnQryObj::JnQryObj(JnQrySto* pStore, JnObjType* pType, const char* pszName, JnQryObj* pScope)
    : m_triples(0), m_roots(0), m_vias(0)
{
    Init(pStore, pScope);
    SetFlagBit(kVirtual | kRealInheritanceTemplates, true);
    m_pszOwnName = DupStr(pszName);
    m_pType = pType;
}

// Shared by the three constructors. The counts raised here are lowered again in the destructor.
void JnQryObj::Init(JnQrySto* pStore, JnQryObj* pScope)
{
    ++RyTimeLogger::s_lNumberQryObj;
    m_pStore = pStore;
    ++m_pStore->m_lObjects;
    m_pScope = pScope;
    if (!pScope) return;
    // Adding at the head keeps the list newest first. rkChildrenNamed relies on this, and on
    // m_nChildren growing with the list, to find the children its index lacks.
    pScope->m_children.AddToHead(this);
    ++pScope->m_nChildren;
}

JnQryObj::~JnQryObj()
{
    --RyTimeLogger::s_lNumberQryObj;
    std::free(m_pszOwnName);
    --m_pStore->m_lObjects;
    m_triples.FlushData();
    // The head moves on before the node is deleted, since the next pointer lies in the node. Each
    // node also takes one off the store's object count, besides the one for this object.
    while (RyQryData* pData = m_pQryData) {
        m_pQryData = pData->pNext();
        --m_pStore->m_lObjects;
        delete pData;
    }
    // ResetQueryingObjects unlinks the pair as well as deleting it, which is what brings this loop
    // to an end.
    while (JnObjTypepcharPair* pPair = m_queryingObjects.pHead() ? m_queryingObjects.pHead()->pItem : nullptr)
        ResetQueryingObjects(pPair);
}

void JnQryObj::SetRealObj(JnObj* pObj)
{
    // The old name is copied before m_pBase changes, because pszGetName reads the name from the
    // base when there is one.
    std::string strOld = pszGetName();
    SetFlagBit(kVirtual, false);
    m_pBase = pObj;
    if (fIsTriple() && pObj)
        if (JnQryObj* pSource = static_cast<JnQryTrp*>(this)->pkGetSource())
            pSource->m_realTriples.emplace(pObj, static_cast<JnQryTrp*>(this));
    // The scope's index files children by name, so a changed name makes it stale and it is dropped
    // whole. Names that compare as equal leave it in place.
    if (m_pScope && iJnCompareQueryNames(strOld.c_str(), pszGetName()) != 0) m_pScope->m_pChildIndex.reset();
}

int JnQryObj::fIsTriple() const { return m_pType && m_pType->fIsTriple(); }
int JnQryObj::fIsField() const { return m_pType && m_pType == pk_TYPE_Field; }

int JnQryObj::fIsAnArray() const { return m_pType && m_pType == pk_TYPE_Number && m_pScope && m_pScope->fIsField(); }

// An element is a field within a number within a field: fIsAnArray holds for the middle object of
// that chain, this one for the innermost.
int JnQryObj::fIsAnArrayElement() const
{
    return fIsField() && m_pScope && m_pScope->m_pType == pk_TYPE_Number && m_pScope->m_pScope &&
           m_pScope->m_pScope->fIsField();
}

int JnQryObj::fIsSysValue(int iResId) const { return m_pBase ? m_pBase->fIsSysValue(iResId) : 0; }

// The answer is worked out on the first call and then read from the flag.
int JnQryObj::fRequiresLibPrefix()
{
    if (!fFlag(kLibPrefixChecked)) Init2();
    return fFlag(kRequiresLibPrefix);
}

void JnQryObj::Init2()
{
    // Only typed objects without a scope that are not triples are looked up; for the others the
    // flag stays unset.
    if (!m_pScope && !fIsTriple() && m_pType) {
        std::string strName = pszGetName();
        JnContainer<JnObjType> types;
        types.AddToTail(m_pType);
        JnContainer<JnObj> found;
        pobjJNResolveObjName(found, strName.data(), types, nullptr, 0, 0, 1);
        // One match means the name is unambiguous. With two or more, the prefix is needed only if
        // this object has a real object and comes from a library.
        if (found.iGetLength() > 1 && pobjGetReal() && m_pBase->fIsFromLibrary()) SetFlagBit(kRequiresLibPrefix, true);
    }
    // Set whatever the outcome, so that the name lookup is not repeated for objects that need no
    // prefix.
    SetFlagBit(kLibPrefixChecked, true);
}

// A null verb asks whether all verbs are done. Once they are, the answer is yes for each single
// verb too, even one never recorded by itself.
int JnQryObj::fQueryProcessed(JnVerb* pVerb) const
{
    if (fFlag(kAllVerbsProcessed)) return 1;
    return pVerb ? m_processedVerbs.Has(pVerb) : 0;
}

void JnQryObj::SetProcessed(JnVerb* pVerb)
{
    if (pVerb)
        m_processedVerbs.AddToHead(pVerb);
    else
        SetFlagBit(kAllVerbsProcessed, true);
}

void JnQryObj::SetScoped(JnObjType* pType)
{
    if (pType)
        m_gatheredTypes.AddToHead(pType);
    else
        SetFlagBit(kAllScopedGathered, true);
}

// Unlike fQueryProcessed, a single type is looked up only in its own list; the flag for all types
// answers only a null pType.
int JnQryObj::fQueryScoped(JnObjType* pType) const
{
    return pType ? m_gatheredTypes.Has(pType) : fFlag(kAllScopedGathered);
}

// Marks a gathering as under way. The mark must be taken back by ResetQueryingTriples with the
// same argument, since a verb and null are kept in different places.
void JnQryObj::SetQueryingTriples(JnVerb* pVerb)
{
    if (pVerb)
        m_queryingVerbs.AddToHead(pVerb);
    else
        SetFlagBit(kQueryingAllTriples, true);
}

void JnQryObj::ResetQueryingTriples(JnVerb* pVerb)
{
    if (pVerb)
        m_queryingVerbs.Remove(pVerb);
    else
        SetFlagBit(kQueryingAllTriples, false);
}

int JnQryObj::fGetQueryingTriples(JnVerb* pVerb) const
{
    return pVerb ? m_queryingVerbs.Has(pVerb) : fFlag(kQueryingAllTriples);
}

// The pair belongs to this object. The returned pointer is the handle for ResetQueryingObjects,
// which deletes it; pairs still listed at destruction are deleted there.
JnObjTypepcharPair* JnQryObj::SetQueryingObjects(JnObjType* pType, const char* pszName)
{
    auto* pPair = new JnObjTypepcharPair{pType, pszName};
    m_queryingObjects.AddToHead(pPair);
    return pPair;
}

void JnQryObj::ResetQueryingObjects(JnObjTypepcharPair* pPair)
{
    m_queryingObjects.Remove(pPair);
    delete pPair;
}

int JnQryObj::fGetQueryingObjects(JnObjType* pType, const char* pszName) const
{
    for (auto* p = m_queryingObjects.pHead(); p; p = p->pNext) {
        const JnObjTypepcharPair* pPair = p->pItem;
        if (pPair->pType != pType) continue;
        // Also catches the case where both names are null. A null name on one side only is no
        // match.
        if (pPair->pszName == pszName) return 1;
        if (pPair->pszName && pszName && RyStrCmpI(pPair->pszName, pszName) == 0) return 1;
    }
    return 0;
}

// The base's name goes before the object's own, and with neither the result is an empty string.
// Given a buffer, the function returns that buffer instead; with a length of zero or less it is
// left untouched.
const char* JnQryObj::pszGetName(char* pszBuf, int iBufLen)
{
    const char* psz = m_pBase ? m_pBase->pszGetName() : m_pszOwnName ? m_pszOwnName : "";
    if (!pszBuf) return psz;
    if (iBufLen > 0) {
        pszBuf[0] = '\0';
        fJnSafeCopy(pszBuf, psz, iBufLen);
    }
    return pszBuf;
}

namespace {
// Below this many children a scope's children are scanned, not indexed.
constexpr int32_t kIndexChildrenFrom = 16;

} // namespace

// Each name's children oldest first; built under one count of renames, then extended by the
// children made since (they stand at the head of the list).
struct JnQryObj::ChildIndex {
    uint32_t uRenames = 0;
    // How many children are filed, counted from the oldest, that is from the tail of the list.
    int32_t nIndexed = 0;
    std::unordered_map<std::string, std::vector<JnQryObj*>> byName;
};

const std::vector<JnQryObj*>& JnQryObj::rkChildrenNamed(const char* pszName)
{
    // The rename count is not kept per object, so a rename elsewhere in the repository also
    // discards this index.
    if (m_pChildIndex && m_pChildIndex->uRenames != JnObj::uGetRenameCount()) m_pChildIndex.reset();
    if (!m_pChildIndex) {
        m_pChildIndex = std::make_unique<ChildIndex>();
        m_pChildIndex->uRenames = JnObj::uGetRenameCount();
    }
    if (m_pChildIndex->nIndexed < m_nChildren) {
        std::vector<JnQryObj*> fresh;
        auto* p = m_children.pHead();
        // With 16 children filed and 19 present, the first three in the list are the new ones.
        // They are read newest first and filed in reverse, so each name's list stays oldest first.
        for (int32_t i = m_pChildIndex->nIndexed; i < m_nChildren && p; ++i, p = p->pNext) fresh.push_back(p->pItem);
        for (auto it = fresh.rbegin(); it != fresh.rend(); ++it)
            m_pChildIndex->byName[RyStrUpper((*it)->pszGetName())].push_back(*it);
        m_pChildIndex->nIndexed = m_nChildren;
    }
    static const std::vector<JnQryObj*> none;
    auto it = m_pChildIndex->byName.find(RyStrUpper(pszName));
    return it == m_pChildIndex->byName.end() ? none : it->second;
}

// Each target's triples in their order in m_triples, built under one count of changes.
struct JnQryObj::TargetIndex {
    uint32_t uChanges = 0;
    std::unordered_map<const JnQryObj*, std::vector<JnQryTrp*>> byTarget;
};

// The result is a copy, so it outlives a rebuild of the index. A null verb takes all triples to
// the target, and a null target finds those that have none.
std::vector<JnQryTrp*> JnQryObj::TriplesTo(JnQryObj* pTarget, JnVerb* pVerb)
{
    if (!m_pTargetIndex || m_pTargetIndex->uChanges != m_uTriplesChanges) {
        if (!m_pTargetIndex) m_pTargetIndex = std::make_unique<TargetIndex>();
        m_pTargetIndex->byTarget.clear();
        for (JnQryTrp* t : m_triples) m_pTargetIndex->byTarget[t->m_pTarget].push_back(t);
        m_pTargetIndex->uChanges = m_uTriplesChanges;
    }
    std::vector<JnQryTrp*> out;
    auto it = m_pTargetIndex->byTarget.find(pTarget);
    if (it == m_pTargetIndex->byTarget.end()) return out;
    for (JnQryTrp* t : it->second)
        if (!pVerb || t->pkGetVerb() == pVerb) out.push_back(t);
    return out;
}

// Each verb's triples in their order in m_triples, and of a verb each qualifier's with their
// places in the verb's list, built under one count of changes.
struct JnQryObj::VerbIndex {
    uint32_t uChanges = 0;
    std::unordered_map<const JnVerb*, std::vector<JnQryTrp*>> byVerb;
    struct Qualified {
        uint32_t uChanges = 0;
        std::unordered_map<const JnQryObj*, std::vector<std::pair<size_t, JnQryTrp*>>> byQualifier;
    };
    std::unordered_map<const JnVerb*, Qualified> qualified;
};

namespace {
// Below this many triples a walk of them costs less than an index.
constexpr int kIndexTriplesFrom = 64;
} // namespace

// Null means there is no index to use and the caller must walk m_triples; a verb without triples
// gives an empty list instead. With 63 triples the result is null, with 64 the index is used. The
// list is valid only until the next rebuild.
const std::vector<JnQryTrp*>* JnQryObj::pkTriplesOf(JnVerb* pVerb)
{
    if (!pVerb || m_triples.iGetLength() < kIndexTriplesFrom) return nullptr;
    if (!m_pVerbIndex) m_pVerbIndex = std::make_unique<VerbIndex>();
    VerbIndex& index = *m_pVerbIndex;
    // The empty test covers the first use, when both change counts may still be equal.
    if (index.byVerb.empty() || index.uChanges != m_uTriplesChanges) {
        index.byVerb.clear();
        index.qualified.clear();
        for (JnQryTrp* t : m_triples) index.byVerb[t->pkGetVerb()].push_back(t);
        index.uChanges = m_uTriplesChanges;
    }
    static const std::vector<JnQryTrp*> none;
    auto it = index.byVerb.find(pVerb);
    return it == index.byVerb.end() ? &none : &it->second;
}

// Admits triples whose first qualifier is pQualifier and, if fUnqualified is set, those with none.
// A null pQualifier alone selects nothing. Both paths give the order of m_triples.
int JnQryObj::iQueryQualifiedTriples(JnContainer<JnQryTrp>& out, JnVerb* pVerb, JnQryObj* pQualifier, int fUnqualified,
                                     int fHidden, int fDeleted)
{
    out.FlushElems();
    out.SetTestUnique(0);
    if (!pVerb) return 0;
    // Gathering comes before the index is fetched, as it may add triples.
    GatherTriples(pVerb);
    JnVerb* pQualifierVerb = pVerb->Qualifier();
    auto Admits = [&](JnQryTrp* t) { return (fHidden || !t->fHidden()) && (fDeleted || !t->fIsDeleted()); };
    auto QualifierOf = [&](JnQryTrp* t) -> JnQryObj* {
        JnQryTrp* pQual = pQualifierVerb ? t->pkQueryFirstTriple(pQualifierVerb) : nullptr;
        return pQual ? pQual->pkGetTarget() : nullptr;
    };
    const std::vector<JnQryTrp*>* pOfVerb = pkTriplesOf(pVerb);
    if (!pOfVerb) {
        for (JnQryTrp* t : m_triples) {
            if (t->pkGetVerb() != pVerb || !Admits(t)) continue;
            JnQryObj* pHas = QualifierOf(t);
            if ((pQualifier && pHas == pQualifier) || (fUnqualified && !pHas)) out.AddToTail(t);
        }
        return out.iGetLength();
    }
    // The qualifiers are read before the stamp: reading one may gather triples of its own.
    VerbIndex::Qualified& q = m_pVerbIndex->qualified[pVerb];
    if (q.byQualifier.empty() || q.uChanges != m_uTriplesChanges) {
        const uint32_t uChanges = m_uTriplesChanges;
        // A copy is walked, because QualifierOf may gather triples and so cause the list behind
        // pOfVerb to be rebuilt. The new map is local for the same reason.
        const std::vector<JnQryTrp*> ofVerb = *pOfVerb;
        std::unordered_map<const JnQryObj*, std::vector<std::pair<size_t, JnQryTrp*>>> byQualifier;
        for (size_t i = 0; i < ofVerb.size(); ++i) byQualifier[QualifierOf(ofVerb[i])].emplace_back(i, ofVerb[i]);
        // Gathering may have changed the triples (and the index with them): asked again next time.
        VerbIndex::Qualified& now = m_pVerbIndex->qualified[pVerb];
        now.byQualifier = std::move(byQualifier);
        // The stamp is the count from before the reading. If that was 7 and gathering raised it to
        // 9, the next call sees the mismatch and builds again.
        now.uChanges = uChanges;
    }
    const VerbIndex::Qualified& found = m_pVerbIndex->qualified[pVerb];
    static const std::vector<std::pair<size_t, JnQryTrp*>> none;
    auto Of = [&](const JnQryObj* p) -> const std::vector<std::pair<size_t, JnQryTrp*>>& {
        auto it = found.byQualifier.find(p);
        return it == found.byQualifier.end() ? none : it->second;
    };
    const auto& own = pQualifier ? Of(pQualifier) : none;
    const auto& bare = fUnqualified ? Of(nullptr) : none;
    // Both lists keep the verb's order: merged by their places in it.
    size_t a = 0, b = 0;
    // Own places 0 and 4 with bare places 1 and 3 come out as 0, 1, 3, 4: when one list runs out,
    // the rest of the other follows.
    while (a < own.size() || b < bare.size()) {
        const bool fOwn = b == bare.size() || (a < own.size() && own[a].first < bare[b].first);
        JnQryTrp* t = fOwn ? own[a++].second : bare[b++].second;
        // Hidden and deleted triples are in the index and are sifted here, so one index serves
        // every setting of the two switches.
        if (Admits(t)) out.AddToTail(t);
    }
    return out.iGetLength();
}

int JnQryObj::iScanObjects(JnContainer<JnQryObj>& out, JnObjType* pType, const char* pszName)
{
    out.FlushElems();
    out.SetTestUnique(0);
    if (pszName && m_nChildren >= kIndexChildrenFrom) {
        const std::vector<JnQryObj*>& named = rkChildrenNamed(pszName);
        // Walked backwards to give newest first, the same order as the plain walk of the children
        // below.
        for (auto it = named.rbegin(); it != named.rend(); ++it) {
            JnQryObj* pChild = *it;
            if (pType && pChild->m_pType != pType) continue;
            if (iJnCompareQueryNames(pChild->pszGetName(), pszName) != 0) continue;
            out.AddToTail(pChild);
        }
        return out.iGetLength();
    }
    for (auto* p = m_children.pHead(); p; p = p->pNext) {
        JnQryObj* pChild = p->pItem;
        if (pType && pChild->m_pType != pType) continue;
        if (pszName && iJnCompareQueryNames(pChild->pszGetName(), pszName) != 0) continue;
        out.AddToTail(pChild);
    }
    return out.iGetLength();
}

JnQryTrp::JnQryTrp(JnQryObj* pSource, JnTriple* pTriple, JnQryObj* pTarget, int iRank)
    : JnQryObj(pSource, pTriple), m_pSource(pSource), m_pTarget(pTarget), m_iRank(iRank)
{
    // An end that is not a triple has nothing to check and is marked as done at once, as is a
    // missing target. An end that is itself a triple starts unchecked.
    SetTrpFlag(kSourceChecked, !pSource->fIsTriple());
    SetTrpFlag(kTargetChecked, !pTarget || !pTarget->fIsTriple());
}

// Null when there is no base or the base is not a triple, so such a triple matches no verb asked
// for by pointer.
JnVerb* JnQryTrp::pkGetVerb() const
{
    return m_pBase && m_pBase->fIsTriple() ? static_cast<JnTriple*>(m_pBase)->pkGetVerb() : nullptr;
}
