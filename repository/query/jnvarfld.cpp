// Variable fields and object references: gathering a variable's fields from its owner's
// triples, mapping referenced objects and a variable's fields from one query object to
// another, and the target of a stored triple as an heir sees it.
#include "repository/query/jnvarfld.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryqrydata.h"
#include "repository/query/ryquerystoremgr.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentvw.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {
enum class VarRule { DefaultName, AnyName, NoDefault, EveryTriple };

struct VarVerbs {
    std::vector<JnVerb*> verbs;
    JnVerb* pContains = nullptr;
    JnVerb* pOmits = nullptr;
    VarRule eRule = VarRule::NoDefault;
    const char* pszDefault = nullptr;
};

constexpr int32_t kInput = 1, kOutput = 2, kLocal = 3, kUses = 6, kReturns = 10;

// The verbs that bring fields into a variable of the owner's type and class; false for an
// owner type or function class that has none.
bool fVarVerbs(JnObjType* pType, int32_t iClass, VarVerbs& v)
{
    if (pType == pk_TYPE_Function) {
        v.pContains = pk_VERB_TrpContainsSys;
        v.pOmits = pk_VERB_TrpOmitsFld;
        v.eRule = VarRule::DefaultName;
        switch (iClass) {
        case kInput:
            v.verbs = {pk_VERB_FncDualVw,  pk_VERB_FncDualFld,  pk_VERB_FncDualAtr,
                       pk_VERB_FncInputVw, pk_VERB_FncInputFld, pk_VERB_FncInputAtr};
            v.pszDefault = "Input";
            return true;
        case kOutput:
            v.verbs = {pk_VERB_FncOutputVw, pk_VERB_FncOutputFld, pk_VERB_FncOutputAtr};
            v.pszDefault = "Output";
            return true;
        case kLocal:
            v.verbs = {pk_VERB_FncLocalVw, pk_VERB_FncLocalFld, pk_VERB_FncLocalAtr};
            v.pszDefault = "Local";
            return true;
        case kUses:
            v.verbs = {pk_VERB_FncUsesVw};
            v.pContains = nullptr;
            v.eRule = VarRule::AnyName;
            return true;
        case kReturns:
            v.verbs = {pk_VERB_FncReturnsVw, pk_VERB_FncReturnsFld, pk_VERB_FncReturnsAtr};
            v.pszDefault = "Returns";
            return true;
        default: return false;
        }
    }
    if (pType == pk_TYPE_Panel) {
        v.verbs = {pk_VERB_PnlDisplaysVw, pk_VERB_PnlDisplaysFld, pk_VERB_PnlDisplaysAtr};
        v.pContains = pk_VERB_TrpContainsPnlSys;
        v.pOmits = pk_VERB_TrpOmitsPnlFld;
    } else if (pType == pk_TYPE_Page) {
        v.verbs = {pk_VERB_PgeDisplaysVw, pk_VERB_PgeDisplaysFld, pk_VERB_PgeDisplaysAtr};
        v.pContains = pk_VERB_TrpContainsPgeSys;
        v.pOmits = pk_VERB_TrpOmitsPgeFld;
    } else if (pType == pk_TYPE_Report) {
        v.verbs = {pk_VERB_RptPrintsVw, pk_VERB_RptPrintsFld, pk_VERB_RptPrintsAtr};
        v.pContains = pk_VERB_TrpContainsRptSys;
        v.pOmits = pk_VERB_TrpOmitsRptFld;
    } else if (pType == pk_TYPE_Message) {
        v.verbs = {pk_VERB_MsgParameterFld};
        v.eRule = VarRule::EveryTriple;
    } else if (pType == pk_TYPE_SourceCode) {
        v.verbs = {pk_VERB_SrcParameterFld};
        v.eRule = VarRule::EveryTriple;
    } else {
        return false;
    }
    return true;
}

bool fIsDualVerb(JnVerb* pVerb)
{
    return pVerb && (pVerb == pk_VERB_FncDualVw || pVerb == pk_VERB_FncDualFld || pVerb == pk_VERB_FncDualAtr);
}

// The target of a triple's first triple of its verb's qualifier verb.
JnQryObj* pkVariableOf(JnQryTrp* t)
{
    JnVerb* pVerb = t->pkGetVerb();
    JnQryTrp* pQual = pVerb ? t->pkQueryFirstTriple(pVerb->Qualifier()) : nullptr;
    return pQual ? pQual->pkGetTarget() : nullptr;
}

// The field objects a view reference brings, by the field set its contains triple names.
void ViewFields(JnQryObj* pView, const char* pszSet, RyVarClass eClass, JnContainer<JnObj>& out)
{
    if (!*pszSet || iJnCompareQueryNames(pszSet, "All") == 0)
        JnQryVwHasFld(pView, &out, eClass);
    else if (iJnCompareQueryNames(pszSet, "Keys") == 0)
        JnQryVwHasKeys(pView, &out);
    else if (iJnCompareQueryNames(pszSet, "Nonkey") == 0)
        JnQryVwHasNonKey(pView, &out);
    else if (iJnCompareQueryNames(pszSet, "Target_attributes") == 0)
        JnQryVwHasRefAtrs(pView, &out);
}

bool fInScopeChain(JnQryObj* pInner, JnQryObj* pSought)
{
    for (JnQryObj* p = pInner; p; p = p->pkGetScope())
        if (p == pSought) return true;
    return false;
}
} // namespace

int iJnGetVariableFields(JnObj* pOwner, JnObj* pVariable, RyVarClass eClass, JnContainer<JnObj>* pFields,
                         JnQrySto* pStore, JnContainer<JnObj>* pViews, JnContainer<JnObj>* pSources)
{
    VarVerbs v;
    if (!pStore || !pOwner || !pFields || !fVarVerbs(pOwner->pkGetObjType(), eClass, v)) return 0;
    JnQryObj* pQOwner = pStore->pkQueryReal(pOwner);
    if (!pQOwner) return 0;
    JnQryObj* pQVariable = pVariable ? pStore->pkQueryReal(pVariable) : nullptr;
    pFields->SetTestUnique(1);
    if (pSources) pSources->SetTestUnique(0);

    // A variable of one name takes the triples it qualifies, and those of none when its rule
    // lets it: found through the owner's index, so that an owner of many variables is not
    // walked whole for each one.
    const bool fByVariable = v.eRule == VarRule::DefaultName || v.eRule == VarRule::NoDefault;
    const int fUnqualified = v.eRule == VarRule::DefaultName && pVariable &&
                             iJnCompareQueryNames(pVariable->pszGetName(), v.pszDefault) == 0;
    JnContainer<JnQryTrp> triples;
    for (JnVerb* pVerb : v.verbs) {
        JnContainer<JnQryTrp> ofVerb;
        if (fByVariable)
            pQOwner->iQueryQualifiedTriples(ofVerb, pVerb, pQVariable, fUnqualified, 0, 0);
        else
            pQOwner->iQueryTriples(ofVerb, pVerb, 0, 0);
        triples.CopyContainer(ofVerb);
    }
    SortContainer(triples, iJnSortQryTrpsByRank);

    auto Add = [&](JnObj* pField, JnObj* pSource, DWORD dwFlag) {
        if (pField && pFields->AddToTail(pField, dwFlag) && pSources) pSources->AddToTail(pSource);
    };
    for (JnQryTrp* t : triples) {
        JnQryObj* pOwnVariable = pkVariableOf(t);
        bool fTake = v.eRule == VarRule::EveryTriple || (pQVariable && pOwnVariable == pQVariable);
        if (!fTake && !pOwnVariable)
            fTake = v.eRule == VarRule::AnyName || (v.eRule == VarRule::DefaultName && pVariable &&
                                                    iJnCompareQueryNames(pVariable->pszGetName(), v.pszDefault) == 0);
        JnQryObj* pTarget = t->pkGetTarget();
        if (!fTake || !pTarget) continue;
        DWORD dwFlag = fIsDualVerb(t->pkGetVerb()) ? 1 : 0;
        JnObjType* pType = pTarget->pkGetType();
        if (pType == pk_TYPE_Field) {
            JnEntAtr atr(pTarget);
            if (v.eRule == VarRule::EveryTriple) atr.SetBaseQlf(pOwnVariable);
            JnObj* pField = atr.pobjGetAtrObject();
            Add(pField, pField, dwFlag);
        } else if (pType == pk_TYPE_Attribute) {
            JnObj* pAtr = pTarget->pobjMakeReal(nullptr);
            Add(pAtr, pAtr, dwFlag);
        } else if (pType == pk_TYPE_View) {
            JnObj* pView = pTarget->pobjMakeReal(nullptr);
            if (pViews && pView) pViews->AddToTail(pView);
            JnQryTrp* pContains = t->pkQueryFirstTriple(v.pContains);
            const char* pszSet = pContains && pContains->pkGetTarget() ? pContains->pkGetTarget()->pszGetName() : "";
            JnContainer<JnObj> set;
            ViewFields(pTarget, pszSet, eClass, set);
            JnContainer<JnQryTrp> omits;
            if (v.pOmits) t->iQueryTriples(omits, v.pOmits, 0, 0);
            for (JnQryTrp* o : omits) {
                if (!o->pkGetTarget()) continue;
                JnEntAtr omitted(o->pkGetTarget());
                omitted.SetBaseQlf(pkVariableOf(o));
                set.Remove(omitted.pobjGetAtrObject());
            }
            for (JnObj* pField : set) Add(pField, pViews ? pView : nullptr, dwFlag);
        }
    }
    if (!triples.iGetLength() && pOwner->pkGetObjType() == pk_TYPE_Function && eClass == kUses) {
        JnQryObj* pScope = pQOwner->pkGetScope();
        if (pScope && pScope->pkGetType() == pk_TYPE_View) {
            JnObj* pView = pScope->pobjMakeReal(nullptr);
            if (pViews && pView) pViews->AddToTail(pView);
            JnContainer<JnObj> set;
            JnQryVwHasFld(pScope, &set, eClass);
            for (JnObj* pField : set) Add(pField, pView, 0);
        }
    }
    return pFields->iGetLength();
}

int iJnGetVariableFields(JnObj* pOwner, JnObj* pVariable, RyVarClass eClass, JnContainer<JnObj>* pFields,
                         JnQrySto* pStore, JnContainer<JnObj>* pViews)
{
    if (pStore) return iJnGetVariableFields(pOwner, pVariable, eClass, pFields, pStore, pViews, nullptr);
    RyQueryStoreClient client(0);
    return iJnGetVariableFields(pOwner, pVariable, eClass, pFields, client.GetQueryStore(), pViews, nullptr);
}

JnObj* pobjJnMapObjectReference(JnQryObj* pFrom, JnQryObj* pTo, JnObj* pObj)
{
    if (!pFrom || !pTo || !pObj) return nullptr;
    if (!pObj->fIsStored() || pFrom == pTo) return pObj;
    JnObjType* pType = pObj->pkGetObjType();
    if (!pObj->pobjGetScope() && pType != pk_TYPE_Entity && pType != pk_TYPE_Field && pType != pk_TYPE_Qualifier &&
        pType != pk_TYPE_Function && pType != pk_TYPE_Component && pType != pk_TYPE_Interface && pType != pk_TYPE_View)
        return pObj;
    JnQrySto* pStore = pTo->pkGetStore();
    JnQryObj* pQ = pStore->pkQueryReal(pObj);
    if (!pQ) return pObj;
    RyQueryStoreMgr* pMgr = RyQueryStoreMgr::sm_TheAppQryStoMgr;
    if (pMgr) {
        const JnContainer<JnVerb>& links = pMgr->rkGetTypeLinks(pTo->pkGetType(), pType);
        if (links.iGetLength()) {
            std::vector<JnQryTrp*> work;
            std::unordered_set<JnQryTrp*> seen;
            auto Push = [&](JnQryObj* pHolder) {
                for (JnQryTrp* t : RyQryData::GetRyQryDataRyNonInhTriplesLowToHighPrecedence(pHolder, 0)->GetTriples())
                    if (links.Has(t->pkGetVerb()) && seen.insert(t).second) work.push_back(t);
            };
            Push(pTo);
            while (!work.empty()) {
                JnQryTrp* t = work.back();
                work.pop_back();
                if (t->pkGetTarget() && t->pkGetTarget()->pkGetType() == pType) {
                    std::vector<JnQryTrp*> lineage{t};
                    std::unordered_set<JnQryTrp*> traced{t};
                    while (!lineage.empty()) {
                        JnQryTrp* c = lineage.back();
                        lineage.pop_back();
                        JnContainer<JnQryObj> roots;
                        c->iQueryRoots(roots);
                        for (JnQryObj* r : roots)
                            if (r->fIsTriple() && traced.insert(static_cast<JnQryTrp*>(r)).second)
                                lineage.push_back(static_cast<JnQryTrp*>(r));
                        if (c->pkGetSource() == pFrom && c->pkGetTarget() == pQ) {
                            JnObj* pReal = t->pkGetTarget()->pobjMakeReal(nullptr);
                            if (pReal && !(t->pkGetVerb() && t->pkGetVerb()->Owning())) return pReal;
                        }
                        if (c->pkGetSource() != pFrom && c->pkFrom() && traced.insert(c->pkFrom()).second)
                            lineage.push_back(c->pkFrom());
                    }
                }
                Push(t);
            }
        }
    }
    if (pQ == pFrom) return pTo->pobjMakeReal(nullptr);
    if (JnObj* pScope = pObj->pobjGetScope()) {
        JnObj* pMappedScope = pobjJnMapObjectReference(pFrom, pTo, pScope);
        JnQryObj* pQScope = pMappedScope && pMappedScope != pScope ? pStore->pkQueryReal(pMappedScope) : nullptr;
        if (JnQryObj* pMapped = pQScope ? pQScope->pkMapRescopedObject(pQ, pQ->pkGetScope()) : nullptr)
            return pMapped->pobjMakeReal(nullptr);
    }
    if (fInScopeChain(pQ, pFrom)) {
        JnQryObj* pMapped = pTo->pkMapRescopedObject(pQ, pFrom);
        return pMapped ? pMapped->pobjMakeReal(nullptr) : pObj;
    }
    if (fInScopeChain(pFrom, pQ)) {
        std::vector<JnQryObj*> to;
        for (JnQryObj* p = pTo; p; p = p->pkGetScope()) to.push_back(p);
        size_t iTo = 0;
        for (JnQryObj* f = pFrom; f && iTo < to.size(); f = f->pkGetScope()) {
            size_t iPartner = iTo;
            while (iPartner < to.size() && to[iPartner]->pkGetType() != f->pkGetType()) ++iPartner;
            if (iPartner == to.size()) continue;
            if (f == pQ) {
                JnObj* pReal = to[iPartner]->pobjMakeReal(nullptr);
                return pReal ? pReal : pObj;
            }
            iTo = iPartner + 1;
        }
        return pObj;
    }
    JnQryTrp* pReplacement = nullptr;
    if (JnQryObj* pTemplated = pTo->pkMapTemplate(pQ, nullptr, pReplacement))
        if (JnObj* pReal = pTemplated->pobjMakeReal(nullptr)) return pReal;
    if (pFrom->pkGetScope() && pTo->pkGetScope())
        return pobjJnMapObjectReference(pFrom->pkGetScope(), pTo->pkGetScope(), pObj);
    return pObj;
}

namespace {
// One element of a derivation path: a query triple with its level (high 16 bits) and step.
struct PathStep {
    JnQryTrp* pTriple;
    uint32_t dwTag;
};
int iLevel(uint32_t dwTag) { return static_cast<int>(dwTag >> 16); }
int iStep(uint32_t dwTag) { return static_cast<int>(dwTag & 0xFFFF); }

std::vector<PathStep> DerivationPath(JnEntAtr* pAtr)
{
    std::vector<PathStep> path;
    uint32_t iLvl = 1;
    for (JnEntAtr* a = pAtr; a && iLvl < 0xFFFF;) {
        if (!a->fIsReal() && a->pkGetVirtualDfn()) path.push_back({a->pkGetVirtualDfn(), iLvl++ << 16});
        if (a->pkGetRelation() && a->pkGetRelation()->pkGetRelationTriple())
            path.push_back({a->pkGetRelation()->pkGetRelationTriple(), iLvl << 16});
        JnEntAtr* pNext = a->pkGetCopied() ? a->pkGetCopied() : a->pkGetVirtualBase();
        if (!pNext) break;
        a = pNext;
        ++iLvl;
    }
    std::unordered_set<JnQryTrp*> seen;
    for (const PathStep& s : path) seen.insert(s.pTriple);
    for (size_t i = 0; i < path.size(); ++i) {
        PathStep s = path[i];
        if (JnQryTrp* pFrom = s.pTriple->pkFrom(); pFrom && seen.insert(pFrom).second)
            path.push_back({pFrom, s.dwTag + 1});
        JnContainer<JnQryObj> roots;
        s.pTriple->iQueryRoots(roots);
        for (JnQryObj* r : roots)
            if (r->fIsTriple() && seen.insert(static_cast<JnQryTrp*>(r)).second)
                path.push_back({static_cast<JnQryTrp*>(r), s.dwTag});
    }
    return path;
}

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

Pairs CommonPairs(const std::vector<PathStep>& a, const std::vector<PathStep>& b)
{
    Pairs pairs;
    for (const PathStep& x : a)
        for (const PathStep& y : b)
            if (x.pTriple == y.pTriple) pairs.emplace_back(x.dwTag, y.dwTag);
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

// The last pair of a level (by its tag in f's path); zeros when there is none.
std::pair<uint32_t, uint32_t> LastOfLevel(const Pairs& pairs, int iLvl)
{
    std::pair<uint32_t, uint32_t> last{0, 0};
    for (const auto& p : pairs)
        if (iLevel(p.first) == iLvl) last = p;
    return last;
}

// Whether a candidate's common pairs beat the best's: a nearer first level, then a farther
// last level, then level by level the lower steps and levels.
bool fBetter(const Pairs& cand, const Pairs& best)
{
    int iFirstC = iLevel(cand.front().first), iFirstB = iLevel(best.front().first);
    if (iFirstC != iFirstB) return iFirstC < iFirstB;
    int iLastC = iLevel(cand.back().first), iLastB = iLevel(best.back().first);
    if (iLastC != iLastB) return iLastC > iLastB;
    for (int iLvl = iFirstB; iLvl <= iLastB; ++iLvl) {
        auto c = LastOfLevel(cand, iLvl);
        auto b = LastOfLevel(best, iLvl);
        if (iStep(c.first) != iStep(b.first)) return iStep(c.first) < iStep(b.first);
        if (iLevel(c.second) != iLevel(b.second)) return iLevel(c.second) < iLevel(b.second);
        if (iStep(c.second) != iStep(b.second)) return iStep(c.second) < iStep(b.second);
    }
    return true;
}

JnEnt* pkEntityOfView(JnObj* pView, JnQrySto* pStore)
{
    JnQryObj* pQ = pView ? pStore->pkQueryReal(pView) : nullptr;
    return pQ ? JnEntSto::pkAddEntity(pQ->pkGetScope(), 0) : nullptr;
}

// The counterpart of a field that came through a view of another entity than its mapping.
JnObj* pobjMapViewField(JnObj* pField, JnObj* pView, JnObj* pMappedView, JnQrySto* pStore)
{
    JnEnt* pFromEnt = pkEntityOfView(pView, pStore);
    JnEnt* pToEnt = pkEntityOfView(pMappedView, pStore);
    JnQryObj* pQField = pStore->pkQueryReal(pField);
    if (!pFromEnt || !pToEnt || !pQField) return pField;
    JnEntAtr probe(pQField);
    JnEntAtr* pAtr = pFromEnt->pkFindMatch(&probe);
    if (!pAtr || pAtr->pkGetSharedAttr() || pAtr->pkGetRedirectionAttr()) return pField;
    if (pToEnt->pkFindMatch(&probe)) return pField;
    std::vector<PathStep> ownPath = DerivationPath(pAtr);
    JnContainer<JnEntAtr> candidates;
    pToEnt->iGetAttributes(candidates);
    Pairs best;
    JnObj* pBest = nullptr;
    for (JnEntAtr* x : candidates) {
        if (pBest == pField) break;
        Pairs pairs = CommonPairs(ownPath, DerivationPath(x));
        if (pairs.empty()) continue;
        if (!best.empty() && !fBetter(pairs, best)) continue;
        best = std::move(pairs);
        JnEntAtr* pSource = x->pkGetSharedAttr()        ? x->pkGetSharedAttr()
                            : x->pkGetRedirectionAttr() ? x->pkGetRedirectionAttr()
                                                        : x;
        pBest = pSource->pobjGetAtrObject();
    }
    return pBest ? pBest : pField;
}
} // namespace

void JnMapVariableObjectReferences(JnQryObj* pFrom, JnQryObj* pTo, JnObj* pVariable, RyVarClass eClass,
                                   JnContainer<JnObj>* pFields, JnContainer<JnObj>* pMapped)
{
    if (!pFrom || !pTo || !pFields || !pMapped) return;
    JnQrySto* pStore = pTo->pkGetStore();
    JnContainer<JnObj> fromViews, sources, toFields, toViews;
    iJnGetVariableFields(pFrom->pobjMakeReal(nullptr), pVariable, eClass, pFields, pStore, &fromViews, &sources);
    iJnGetVariableFields(pTo->pobjMakeReal(nullptr), pVariable, eClass, &toFields, pStore, &toViews, nullptr);
    std::vector<std::pair<JnObj*, JnObj*>> viewMap;
    for (JnObj* pView : fromViews) {
        JnObj* pMappedView = pobjJnMapObjectReference(pFrom, pTo, pView);
        viewMap.emplace_back(pView, pMappedView && toViews.Has(pMappedView) ? pMappedView : pView);
    }
    JnContainer<JnObj>::const_iterator itSource = sources.begin();
    for (JnObj* pField : *pFields) {
        JnObj* pSource = itSource != sources.end() ? *itSource++ : nullptr;
        JnObj* pResult = pField;
        if (pSource == pField) {
            JnObj* pMappedField = pobjJnMapObjectReference(pFrom, pTo, pField);
            if (pMappedField && toFields.Has(pMappedField)) pResult = pMappedField;
        } else if (pSource) {
            JnObj* pMappedView = pSource;
            for (const auto& [pView, pTarget] : viewMap)
                if (pView == pSource) pMappedView = pTarget;
            if (pMappedView->pobjGetScope() != pSource->pobjGetScope())
                pResult = pobjMapViewField(pField, pSource, pMappedView, pStore);
        }
        pMapped->AddToTail(pResult);
    }
}

namespace {
bool fTripleEndsFit(JnObj* pSource, JnVerb* pVerb, JnObj* pTarget)
{
    return pSource && pVerb && pTarget && pSource->fIsStored() && pTarget->fIsStored() && !pSource->fIsTriple() &&
           pSource->pkGetObjType() == pVerb->pkGetSourceType() && pTarget->pkGetObjType() == pVerb->pkGetTargetType();
}

// Whether a triple's origin chain reaches a triple to the target.
bool fComesFrom(JnQryTrp* t, JnQryObj* pTarget, JnQryTrp** ppOrigin)
{
    for (JnQryTrp* f = t->pkFrom(); f; f = f->pkFrom()) {
        if (f->pkGetTarget() == pTarget) {
            if (ppOrigin) *ppOrigin = f;
            return true;
        }
        if (f == f->pkFrom()) break;
    }
    return false;
}

// The qualifier test of a triple: no qualifier verb, or its first qualifier is the one asked for.
bool fQualifierFits(JnQryTrp* t, JnVerb* pQualVerb, JnQryObj* pQualifier)
{
    if (!pQualVerb) return true;
    JnContainer<JnQryTrp> quals;
    t->iQueryTriples(quals, pQualVerb, 1, 1);
    JnQryTrp* pFirst = quals.PeekHead();
    return pFirst ? pFirst->pkGetTarget() == pQualifier : !pQualifier;
}
} // namespace

JnQryObj* pkJnQueryTripleTarget(JnQrySto* pStore, JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, JnObj* pQualifier)
{
    if (!pStore || !fTripleEndsFit(pSource, pVerb, pTarget)) return nullptr;
    if (pQualifier && !pQualifier->fIsStored()) return nullptr;
    JnQryObj* pS = pStore->pkQueryReal(pSource);
    JnQryObj* pT = pStore->pkQueryReal(pTarget);
    JnQryObj* pQ = pQualifier ? pStore->pkQueryReal(pQualifier) : nullptr;
    if (!pS || !pT) return nullptr;
    JnVerb* pQualVerb = pVerb->Qualifier();
    JnContainer<JnQryTrp> triples;
    pS->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* t : triples)
        if (!t->fIsVirtual() && t->pkGetTarget() == pT && fQualifierFits(t, pQualVerb, pQ)) return pT;
    for (JnQryTrp* t : triples) {
        if (!t->fIsVirtual()) continue;
        JnQryTrp* pOrigin = nullptr;
        if (fComesFrom(t, pT, &pOrigin) && fQualifierFits(pOrigin, pQualVerb, pQ)) return t->pkGetTarget();
    }
    return nullptr;
}

JnQryObj* pkJnQueryTripleTarget(JnQrySto* pStore, JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, int fReal)
{
    if (!pStore || !fTripleEndsFit(pSource, pVerb, pTarget)) return nullptr;
    JnQryObj* pS = pStore->pkQueryReal(pSource);
    JnQryObj* pT = pStore->pkQueryReal(pTarget);
    if (!pS || !pT) return nullptr;
    JnContainer<JnQryTrp> triples;
    pS->iQueryTriples(triples, pVerb, 1, 0);
    for (JnQryTrp* t : triples) {
        if (fReal && !t->fIsVirtual() && t->pkGetTarget() == pT) return pT;
        if (!fReal && t->fIsVirtual() && fComesFrom(t, pT, nullptr)) return t->pkGetTarget();
    }
    return nullptr;
}
