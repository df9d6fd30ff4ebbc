// The generation objects of COM components and interfaces.
#include "repository/genobj/rygencom.h"
#include "repository/genobj/ryqrydatagen.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryqrydata.h"
#include "resources/ids/genobj.h"

#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"

#include <string>

namespace {
// Kinds in the order they are gathered and answered: properties, methods, event methods.
constexpr unsigned long kKindBits[3] = {RyGenInt::kProperties, RyGenInt::kMethods, RyGenInt::kEventMethods};

// By name: the display name of a scoped member leads with its type, which would keep the kinds
// apart in a merge.
int iCompareDisplayNames(void* a, void* b)
{
    // The first name is copied before the second is fetched, so the comparison does not need both
    // pointers to be valid at once.
    std::string strA = static_cast<JnQryObj*>(a)->pszGetName();
    return RyStrCmpI(strA.c_str(), static_cast<JnQryObj*>(b)->pszGetName());
}

// Whether the first target of the triple's own triples of the verb is named Yes.
bool fFirstIsYes(JnQryTrp* pTriple, JnVerb* pVerb)
{
    JnContainer<JnQryTrp> triples;
    pTriple->iQueryTriples(triples, pVerb, 0, 0);
    // Only the first triple counts; a Yes on a later one is ignored. No triple or no target means
    // no.
    JnQryTrp* pFirst = triples.PeekHead();
    JnQryObj* pTarget = pFirst ? pFirst->pkGetTarget() : nullptr;
    return pTarget && RyStrCmpI(pTarget->pszGetName(), RyResText(kTxtYes)) == 0;
}

// The stored triple a virtual one comes from.
JnQryTrp* pkOrigin(JnQryTrp* t)
{
    // The count ends the walk after 1000 steps should the chain of origins lead back to itself.
    int n = 0;
    while (t && t->pkFrom() && n++ < 1000) t = t->pkFrom();
    return t;
}

void Append(JnContainer<JnObj>& out, const JnContainer<JnObj>& list)
{
    // The flags travel with the elements, since callers read them as marks. Whether duplicates are
    // dropped depends on how out was set up.
    for (JnIterator<JnObj> it(list); it.Walk();) out.AddToTail(it.Data(), it.Flag());
}
} // namespace

RyGenCom::RyGenCom(JnObj* pObj, JnQrySto* pStore) : JnGenObj(pObj, pStore, 0) {}

RyGenCom::RyGenCom(JnQryObj* pQry, int fSameStore) : JnGenObj(pQry, 0, fSameStore) {}

RyGenCom::~RyGenCom() = default;

// All interfaces are gathered once, each with flag 1 if its triple marks it as default.
// fDefaultOnly filters only the copy, so both kinds of request are served from the same list.
int RyGenCom::iGetImplementedInterfaces(JnContainer<JnObj>& out, int fDefaultOnly)
{
    out.FlushElems();
    out.SetTestUnique(0);
    if (!m_fImplGathered && pkGetQueryObject()) {
        m_fImplGathered = 1;
        JnContainer<JnQryTrp> triples;
        pkGetQueryObject()->iQueryTriples(triples, pk_VERB_ComImplementsInt, 0, 0);
        for (JnQryTrp* t : triples) {
            JnQryObj* pTarget = t->pkGetTarget();
            JnObj* pReal = pTarget ? pTarget->pobjMakeReal(nullptr) : nullptr;
            if (pReal) m_implemented.AddToTail(pReal, fFirstIsYes(t, pk_VERB_TrpIntDefaultSys) ? 1 : 0);
        }
    }
    for (JnIterator<JnObj> it(m_implemented); it.Walk();)
        if (!fDefaultOnly || it.Flag()) out.AddToTail(it.Data(), it.Flag());
    return out.iGetLength();
}

// The list and its flag are members of the caller, so each verb is queried once per object.
// Without a query object the flag stays 0 and the list empty, and a later call tries again.
// Targets that yield no real object are left out.
void RyGenCom::GatherTargets(JnVerb* pVerb, JnContainer<JnObj>& list, int32_t& fGathered)
{
    if (fGathered || !pkGetQueryObject()) return;
    fGathered = 1;
    JnContainer<JnQryTrp> triples;
    pkGetQueryObject()->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* t : triples) {
        JnQryObj* pTarget = t->pkGetTarget();
        if (JnObj* pReal = pTarget ? pTarget->pobjMakeReal(nullptr) : nullptr) list.AddToTail(pReal);
    }
}

int RyGenCom::iGetMethodObjects(JnContainer<JnObj>& out)
{
    out.FlushElems();
    out.SetTestUnique(0);
    // Only the first call queries; later ones copy the list, so the caller may change out freely.
    GatherTargets(pk_VERB_ComMethodFnc, m_methods, m_fMethodsGathered);
    Append(out, m_methods);
    return out.iGetLength();
}

int RyGenCom::iGetPropertyObjects(JnContainer<JnObj>& out)
{
    out.FlushElems();
    out.SetTestUnique(0);
    GatherTargets(pk_VERB_ComPropertyFld, m_properties, m_fPropsGathered);
    Append(out, m_properties);
    return out.iGetLength();
}

RyGenInt::RyGenInt(JnObj* pObj, JnQrySto* pStore) : JnGenObj(pObj, pStore, 0) { InitBaseInterface(); }

RyGenInt::RyGenInt(JnQryObj* pQry, int fSameStore) : JnGenObj(pQry, 0, fSameStore) { InitBaseInterface(); }

RyGenInt::~RyGenInt() = default;

void RyGenInt::InitBaseInterface()
{
    // Must be set before anything is gathered: a member reached by several triples is then listed
    // once.
    for (auto& list : m_aQryLists) list.SetTestUnique(1);
    JnQryObj* pQry = pkGetQueryObject();
    const char* pszName = pQry ? pQry->pszGetName() : "";
    // For these two interfaces Gather marks each member as a base member, and interfaces that
    // inherit from them take that mark over. kNoBaseMembers filters by it.
    m_fBaseInterface =
        iJnCompareQueryNames(pszName, "IDispatch") == 0 || iJnCompareQueryNames(pszName, "IUnknown") == 0;
}

// An interface is an event interface if a component in its own package implements it through a
// triple marked Yes as source. Gather uses this to class the interface's own methods as all event
// methods or all plain ones. The answer is kept, also when it is no.
int RyGenInt::fHasEventMethods()
{
    if (m_fEventsComputed) return m_fHasEvents;
    m_fEventsComputed = 1;
    JnQryObj* pQry = pkGetQueryObject();
    JnQryObj* pPackage = pQry ? pQry->pkGetScope() : nullptr;
    if (!pPackage) return m_fHasEvents = 0;
    JnContainer<JnQryObj> components;
    pPackage->iQueryObjects(components, pk_TYPE_Component, nullptr, 0);
    for (JnQryObj* pComponent : components) {
        JnContainer<JnQryTrp> triples;
        pComponent->iQueryTriples(triples, pk_VERB_ComImplementsInt, 0, 0);
        for (JnQryTrp* t : triples)
            if (t->pkGetTarget() == pQry && fFirstIsYes(t, pk_VERB_TrpIntSourceSys)) return m_fHasEvents = 1;
    }
    return m_fHasEvents = 0;
}

// Fills the query list and the object list of one kind. Inherited members are classed by the
// interface they come from, own ones by fHasEventMethods. Asking the other interface can lead back
// here; m_afGathering then makes the inner call return at once with the list as it stands, instead
// of recursing without end.
void RyGenInt::Gather(int iKind)
{
    if (m_afGathered[iKind] || m_afGathering[iKind]) return;
    JnQryObj* pQry = pkGetQueryObject();
    if (!pQry) {
        m_afGathered[iKind] = 1;
        return;
    }
    m_afGathering[iKind] = 1;
    // Methods and event methods hang on the same verb; the loop below tells them apart.
    JnVerb* pVerb = iKind == 0 ? pk_VERB_IntPropertyFld : pk_VERB_IntMethodFnc;
    JnContainer<JnQryObj>& list = m_aQryLists[iKind];
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, m_fBaseInterface ? 0 : 1, 0);
    for (JnQryTrp* t : triples) {
        JnQryObj* pTarget = t->pkGetTarget();
        if (!pTarget) continue;
        DWORD dwMark = m_fBaseInterface ? 1 : 0;
        if (t->pkFrom()) {
            JnQryTrp* pOrigin = pkOrigin(t);
            JnQryObj* pHolder = pOrigin ? pOrigin->pkGetSource() : nullptr;
            // No data is fetched when the origin lies in this interface itself, as it would only
            // ask for the list now being built.
            RyQryDataRyGenInt* pHeld =
                pHolder && pHolder != pQry ? RyQryData::GetRyQryDataRyGenInt(pHolder, 0) : nullptr;
            if (pHeld) {
                JnContainer<JnQryObj> members;
                // Asked without kNoBaseMembers, so that base members come too and their flag can
                // be copied to the mark here.
                pHeld->iGetInterfaceObjects(members, kKindBits[iKind], 0);
                JnQryObj* pHeldTarget = pOrigin->pkGetTarget();
                bool fFound = false;
                for (JnIterator<JnQryObj> it(members); it.Walk();)
                    if (it.Data() == pHeldTarget) {
                        fFound = true;
                        if (it.Flag()) dwMark = 1;
                    }
                // The other interface does not list the method under this kind, so it belongs to
                // the other one and is skipped. Properties have a verb of their own and are kept
                // even when not found.
                if (!fFound && iKind != 0) continue;
            }
        } else if (iKind != 0 && (iKind == 2) != (fHasEventMethods() != 0)) {
            // With event methods present, kind 1 gives false != true and is skipped, while kind 2
            // gives true != true and is kept; without them it is the other way round.
            continue;
        }
        list.AddToTail(pTarget, dwMark);
    }
    // Sorted before the object list is made, so both lists have the same order. The object list
    // can be shorter, as members without a real object are left out.
    SortContainer(list, iCompareDisplayNames);
    for (JnIterator<JnQryObj> it(list); it.Walk();)
        if (JnObj* pReal = it.Data()->pobjMakeReal(nullptr)) m_aObjLists[iKind].AddToTail(pReal, it.Flag());
    m_afGathering[iKind] = 0;
    m_afGathered[iKind] = 1;
}

// One kind is answered from its gathered list, which is already sorted, so fSort makes no
// difference there. Several kinds are fetched one by one and joined; only with fSort are they
// merged by name, otherwise each kind stays together.
int RyGenInt::iGetInterfaceObjects(JnContainer<JnQryObj>& out, unsigned long ulSelection, int fSort)
{
    out.FlushElems();
    out.SetTestUnique(1);
    int nKinds = 0, iOnly = 0;
    for (int i = 0; i < 3; ++i)
        if (ulSelection & kKindBits[i]) {
            ++nKinds;
            iOnly = i;
        }
    // A selection without a kind, such as kNoBaseMembers alone, gives an empty result.
    if (!nKinds) return 0;
    if (nKinds > 1) {
        for (int i = 0; i < 3; ++i) {
            if (!(ulSelection & kKindBits[i])) continue;
            JnContainer<JnQryObj> part;
            // Passes a single kind, so the recursion goes one level deep; the filter bit has to be
            // carried along or base members would come back in.
            iGetInterfaceObjects(part, kKindBits[i] | (ulSelection & kNoBaseMembers), 0);
            for (JnIterator<JnQryObj> it(part); it.Walk();) out.AddToTail(it.Data(), it.Flag());
        }
        if (fSort) SortContainer(out, iCompareDisplayNames);
        return out.iGetLength();
    }
    Gather(iOnly);
    for (JnIterator<JnQryObj> it(m_aQryLists[iOnly]); it.Walk();)
        if (!(ulSelection & kNoBaseMembers) || !it.Flag()) out.AddToTail(it.Data(), it.Flag());
    return out.iGetLength();
}

// If every selected kind is gathered and neither sorting nor filtering is asked for, the finished
// object lists are copied. Otherwise the query object variant does the work, gathering what is
// missing, and its members are turned into real objects.
int RyGenInt::iGetInterfaceObjects(JnContainer<JnObj>& out, unsigned long ulSelection, int fSort)
{
    out.FlushElems();
    out.SetTestUnique(1);
    bool fAllGathered = true;
    for (int i = 0; i < 3; ++i)
        if ((ulSelection & kKindBits[i]) && !m_afGathered[i]) fAllGathered = false;
    if (fAllGathered && !fSort && !(ulSelection & kNoBaseMembers)) {
        // Properties, event methods, methods.
        for (int i : {0, 2, 1})
            if (ulSelection & kKindBits[i]) Append(out, m_aObjLists[i]);
        return out.iGetLength();
    }
    JnContainer<JnQryObj> members;
    iGetInterfaceObjects(members, ulSelection, fSort);
    for (JnIterator<JnQryObj> it(members); it.Walk();)
        if (JnObj* pReal = it.Data()->pobjMakeReal(nullptr)) out.AddToTail(pReal, it.Flag());
    return out.iGetLength();
}

// Answers direct and indirect extensions: if IShape extends IBase and IBase extends IRoot, IShape
// gets IBase, then IRoot. The result is gathered once; a call that comes back here during
// gathering gets what has been found so far, which ends a circular chain.
int RyGenInt::iGetExtendedInterfaces(JnContainer<JnObj>& out)
{
    out.FlushElems();
    out.SetTestUnique(1);
    if (!m_fExtendedGathered && !m_fExtendedGathering && pkGetQueryObject()) {
        m_fExtendedGathering = 1;
        JnContainer<JnQryTrp> triples;
        pkGetQueryObject()->iQueryTriples(triples, pk_VERB_IntExtendsInt, 0, 0);
        for (JnQryTrp* t : triples) {
            // Extending is inheriting: an inherited extension is one of the extended interface's.
            if (t->pkFrom()) continue;
            JnQryObj* pTarget = t->pkGetTarget();
            JnObj* pReal = pTarget ? pTarget->pobjMakeReal(nullptr) : nullptr;
            if (!pReal || m_extended.Has(pReal)) continue;
            m_extended.AddToTail(pReal);
            if (RyQryDataRyGenInt* pHeld = RyQryData::GetRyQryDataRyGenInt(pTarget, 0)) {
                JnContainer<JnObj> further;
                // This list already reaches to the end of that interface's chain, so adding it
                // once is enough and no deeper walk is needed here.
                pHeld->iGetExtendedInterfaces(further);
                for (JnObj* p : further) m_extended.AddToTail(p);
            }
        }
        m_fExtendedGathering = 0;
        m_fExtendedGathered = 1;
    }
    Append(out, m_extended);
    return out.iGetLength();
}
