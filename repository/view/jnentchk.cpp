// Attribute validation, the last step of expansion: virtual attributes resolved to their
// sources, redirections and seek redirections checked, the referenced entities' errors and
// keys, duplicate attributes, and derived and aggregate fields against what they are
// calculated from.
#include "repository/view/jnent.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/rycallbacks.h"
#include "repository/view/jncompname.h"
#include "repository/view/jndisplay.h"

#include "resources/ids/entity.h"

#include "platform/ryutil/jncontainer.h"

#include <deque>
#include <string>

namespace {
// Derived-attribute checks under way, in any entity: nested checks return at once.
int s_fCheckingDerived = 0;

// Sets the switch for the life of a check.
class DerivedCheck {
public:
    DerivedCheck() { s_fCheckingDerived = 1; }
    // A copy would clear the switch when it was destroyed, while the original check was still
    // running, so copying is ruled out.
    DerivedCheck(const DerivedCheck&) = delete;
    DerivedCheck& operator=(const DerivedCheck&) = delete;
    ~DerivedCheck() { s_fCheckingDerived = 0; }
};

// "<qualifier> | <field>" of an attribute's base qualifier and field, or the field alone.
std::string strBaseName(JnEntAtr* pAtr)
{
    return strJnQualifiedUniqueName(pAtr->pkGetBaseQlf(), pAtr->pkGetBaseAttr());
}

std::string strObjectName(JnObj* pObj)
{
    // A missing object and a missing name both become an empty string, so callers can pass c_str()
    // straight to ErrorLog.
    const char* psz = pObj ? pObj->pszName(nullptr, 0, nullptr) : nullptr;
    return psz ? psz : "";
}

std::string strAtrObjectName(JnEntAtr* pAtr) { return strObjectName(pAtr->pobjGetAtrObject()); }

// Yields the type object itself rather than its text, so two fields can be compared by pointer.
// The result is null when the attribute has no final field or the field has no type triple.
JnQryObj* pkFieldType(JnEntAtr* pAtr)
{
    JnQryObj* pField = pAtr->pkGetFinalAttr();
    JnQryTrp* pType = pField ? pField->pkQueryFirstTriple(pk_VERB_FldTypeSys) : nullptr;
    return pType ? pType->pkGetTarget() : nullptr;
}

// Callers need just the number: two or more atoms mean the field is decomposable, which neither a
// derived nor an aggregate attribute may be.
int iAtomCount(JnEntAtr* pAtr)
{
    JnContainer<JnObj> atoms;
    return pAtr->iGetRealAtomObjects(atoms);
}
} // namespace

// Clears the switch from outside a DerivedCheck. Called in the middle of a check, it would let
// nested checks run again.
void JnEnt::ResetDerivedCheck() { s_fCheckingDerived = 0; }

// The flags are set whether or not anything is logged; the log entry needs a private entity and
// installed callbacks. A null pAtr reports an error of the entity as a whole and marks no
// attribute.
void JnEnt::AttributeError(JnEntAtr* pAtr, int iMsgId, const char* psz1, const char* psz2, const char* psz3)
{
    if (pAtr) pAtr->SetError(iMsgId);
    m_afErrors[Err_Attributes] = 1;
    if (m_fPrivate && pkRepoCallbacks()) pkRepoCallbacks()->ErrorLog(iMsgId, psz1, psz2, psz3);
}

// The order matters. Virtual attributes come first because resolving them sets the errors and key
// flags that the redirection checks read. Duplicates are marked before the derived and aggregate
// checks, which skip attributes already in error.
void JnEnt::ValidateAttributes()
{
    ValidateVirtualAttributes();
    ValidateVirtualRedirections();
    ValidateSeekRedirections();
    ValidateEntityReferences();
    ValidateReferenceKeyAttributes();
    ValidateDuplicateAttributes();
    ValidateDerivedAttributes();
    ValidateAggregateAttributes();
}

void JnEnt::ValidateVirtualAttributes()
{
    // The relation sets the entity's error flag through the reference it is given.
    for (Rel_Group g : {Rel_OwnedBy, Rel_RefersTo})
        for (JnEntRel* pRel : m_relations[g]) pRel->ValidateVirtualAttributes(m_afErrors[Err_Attributes]);
}

void JnEntRel::ValidateVirtualAttributes(int& rfError)
{
    for (JnEntAtr* x : m_attributes) {
        if (x->fIsReal()) continue;
        JnEntAtr* pSource = x->pkFindVirtualSource();
        // A base may already be present because the chain walk of another attribute passed through
        // this one; its stored error is then the verdict. This has to be read before
        // SetVirtualBase below, or the attribute would look resolved and never be validated.
        int iMsgId = x->pkGetVirtualBase() ? x->iGetError() : x->iValidateVirtualSource(pSource);
        x->SetVirtualBase(pSource);
        // A virtual attribute is a key exactly when its source is one. ValidateVirtualRedirections
        // relies on this.
        if (pSource) x->SetKey(pSource->fIsKey());
        if (!iMsgId) continue;
        x->SetError(iMsgId);
        rfError = 1;
        // Circularity alone is logged here; the other virtual errors are just marked on the
        // attribute and flagged on the entity.
        if (iMsgId != kMsgVirtualCircularity || !m_pEnt->fReportsErrors() || !pkRepoCallbacks()) continue;
        std::string str = x->pszGetDiagName();
        JnContainer<JnEntAtr> seen(1);
        seen.AddToTail(x);
        // The bases form a ring at this point, so the walk ends when AddToTail refuses an
        // attribute already seen. With A based on B, B on C and C on A, the text starting from A
        // is "A, B, C".
        for (JnEntAtr* p = x->pkGetVirtualBase(); p && seen.AddToTail(p); p = p->pkGetVirtualBase())
            str += std::string(", ") + p->pszGetDiagName();
        pkRepoCallbacks()->ErrorLog(kMsgVirtualCircularity, str.c_str());
    }
}

// A lookup that stores nothing: the caller records the result as the base. Null means the
// attribute is real, already in error, or has no matching source in the related entity.
JnEntAtr* JnEntAtr::pkFindVirtualSource()
{
    if (m_fReal) return nullptr;
    if (m_pVirtualBase) return m_pVirtualBase;
    if (m_iError || !m_pRel) return nullptr;
    JnQryObj* pQ = pkJnQualifierTarget(m_pVirtualDfn, pk_VERB_TrpVirtualFld);
    JnEnt* pRelated = JnEntSto::pkHasEntity(m_pRel->pkGetRelationTriple()->pkGetTarget());
    if (!pRelated) return nullptr;
    JnContainer<JnEntAtr> all;
    pRelated->iGetAttributes(all);
    // Field and qualifier must both match in their final form, and the first match wins. Derived
    // and aggregate attributes are passed over even when they use the same field.
    for (JnEntAtr* a : all)
        if (a->pkGetFinalAttr() == m_pBaseAttr && a->pkGetFinalQlf() == pQ && !a->fIsDerived() && !a->fIsAggregate())
            return a;
    return nullptr;
}

// Returns a message id, or 0 when the source will do. If the source is itself an unresolved
// virtual attribute, its chain is followed and the attributes along it are resolved too. This
// attribute's own base is left for the caller to set.
int JnEntAtr::iValidateVirtualSource(JnEntAtr* pSource)
{
    if (!pSource) return kMsgVirtualSourceNotFound;
    if (pSource->m_iError) return kMsgVirtualSourceInvalid;
    if (pSource->m_pShared) return kMsgVirtualSourceShared;
    if (pSource->m_pRedirection) return kMsgVirtualSourceRedirected;
    if (pSource == this) return kMsgVirtualCircularity;
    if (pSource->m_fReal || pSource->m_pVirtualBase) return 0;
    JnContainer<JnEntAtr> chain;
    chain.AddToTail(this);
    JnEntAtr* s = pSource;
    // Follows sources until one is real, resolved or in error, or the chain meets itself. For A to
    // B to C to a real D, the chain holds A, B, C and s ends at D.
    while (!s->m_fReal && !s->m_pVirtualBase && !s->m_iError) {
        if (chain.Has(s)) break;
        chain.AddToTail(s);
        s = s->pkFindVirtualSource();
        // A link without a source spoils this attribute at once. The links between are left
        // unmarked, to be judged in their own turn.
        if (!s) return kMsgVirtualSourceInvalid;
    }
    // The ring lies further along and this attribute merely leads into it. With A to B to C to B,
    // s stops at B, so A has an invalid source but is not circular itself.
    if (chain.Has(s) && s != this) return kMsgVirtualSourceInvalid;
    chain.Remove(this);
    JnEntAtr* pBase = s;
    JnIterator<JnEntAtr> it(chain);
    // Works back from the far end so that each link is judged against a base already settled: C
    // gets base D, then B gets base C. Because pBase is then real, resolved or in error, the
    // nested call returns before it starts a chain walk of its own.
    while (it.WalkBack()) {
        JnEntAtr* e = it.Data();
        e->m_pVirtualBase = pBase;
        e->m_iError = s == this ? kMsgVirtualCircularity : e->iValidateVirtualSource(pBase);
        pBase = e;
    }
    // With this attribute removed, the head of the chain is pSource, now resolved or marked, so
    // this call also returns early with the final verdict.
    return s == this ? kMsgVirtualCircularity : iValidateVirtualSource(chain.PeekHead());
}

// Real redirection targets need no check here. For a virtual one, an error of its own takes
// precedence over its not being a key, so one message is given per attribute.
void JnEnt::ValidateVirtualRedirections()
{
    for (JnEntRel* pRel : m_relations[Rel_RefersTo])
        for (JnEntAtr* x : pRel->rkAttributes()) {
            JnEntAtr* r = x->pkGetRedirectionAttr();
            if (!r || r->fIsReal()) continue;
            int iMsgId = r->iGetError() ? kMsgRedirectedFromInvalidVirtual
                         : !r->fIsKey() ? kMsgRedirectedFromNonKey
                                        : 0;
            if (iMsgId) AttributeError(x, iMsgId, strBaseName(x).c_str(), std::string(r->pszGetName()).c_str());
        }
}

// Finds the attribute that each seek definition names within this entity and stores it on the
// attribute that has the definition.
void JnEnt::ValidateSeekRedirections()
{
    JnContainer<JnEntAtr> all;
    iGetAttributes(all);
    for (JnEntAtr* x : all) {
        JnQryTrp* pSeek = x->pkGetSeekDfn();
        if (!pSeek) continue;
        JnQryObj* pField = pSeek->pkGetTarget();
        JnQryObj* pQ = pkJnQualifierTarget(pSeek, pk_VERB_TrpOverriddenSeekFld);
        JnEntAtr* pFound = nullptr;
        for (JnEntAtr* a : all)
            if (a->pkGetFinalAttr() == pField && a->pkGetFinalQlf() == pQ && !a->fIsDerived() && !a->fIsAggregate()) {
                pFound = a;
                break;
            }
        // The shared attribute is taken first and its redirection second, so an attribute that is
        // shared with a redirected one ends at the redirection's target.
        if (pFound && pFound->pkGetSharedAttr()) pFound = pFound->pkGetSharedAttr();
        if (pFound && pFound->pkGetRedirectionAttr()) pFound = pFound->pkGetRedirectionAttr();
        // Stored even when null or in error, so the outcome of this search replaces whatever was
        // there before.
        x->SetRedirectionSeek(pFound);
        int iMsgId = !pFound ? kMsgSeekFromNonAttribute : pFound->iGetError() ? kMsgSeekFromInvalidAttribute : 0;
        if (!iMsgId) continue;
        x->SetError(iMsgId);
        // Seek errors have their own category, which is why AttributeError, with its fixed
        // Err_Attributes, is not used here.
        m_afErrors[Err_Replacement] = 1;
        if (!m_fPrivate || !pkRepoCallbacks()) continue;
        std::string strName = x->pszGetName();
        // With nothing found there is no attribute to name, so the text is built from the
        // definition: "qualifier | field", or the field alone.
        std::string strFrom =
            pFound ? pFound->pszGetName() : (pQ ? strJnUniqueName(pQ) + " | " : "") + strJnUniqueName(pField);
        pkRepoCallbacks()->ErrorLog(iMsgId, strName.c_str(), strFrom.c_str());
    }
}

void JnEnt::ValidateEntityReferences()
{
    for (JnEnt* r : m_referenced) {
        if (!r->fHasErrors()) {
            ValidateRefEntityReferences(r);
            continue;
        }
        // Reference trouble has its own flag, apart from m_afErrors. The loop goes on, so several
        // bad references are all reported.
        m_fReferenceError = 1;
        if (m_fPrivate && pkRepoCallbacks())
            pkRepoCallbacks()->ErrorLog(kMsgReferencesErroredEntity, strJnUniqueName(m_pQry).c_str(),
                                        strJnUniqueName(r->m_pQry).c_str());
    }
}

// Walks breadth first over everything reachable from pRef, pRef included, and stops at the first
// entity that references errored ones. The message names pRef, the direct reference, and not the
// entity where the trouble was met.
void JnEnt::ValidateRefEntityReferences(JnEnt* pRef)
{
    JnContainer<JnEnt> visited(1);
    std::deque<JnEnt*> queue{pRef};
    visited.AddToTail(pRef);
    while (!queue.empty()) {
        JnEnt* e = queue.front();
        queue.pop_front();
        if (e->fReferencesErroredEntities()) {
            m_fReferenceError = 1;
            if (m_fPrivate && pkRepoCallbacks())
                pkRepoCallbacks()->ErrorLog(kMsgReferencesEntityWithErroredReferences, strJnUniqueName(m_pQry).c_str(),
                                            strJnUniqueName(pRef->m_pQry).c_str());
            return;
        }
        // Just entities not met before are queued, so entities that reference each other do not
        // keep the walk going forever.
        for (JnEnt* n : e->m_referenced)
            if (visited.AddToTail(n)) queue.push_back(n);
    }
}

void JnEnt::ValidateReferenceKeyAttributes()
{
    for (JnEnt* r : m_referenced) {
        JnContainer<JnEntAtr> keys;
        // Any known-by attribute is enough. Without one, at least one owned-by attribute must be
        // real; an entity whose owned-by attributes are all virtual is reported as having no key.
        if (r->iGetRelGroupAttributes(Rel_KnownBy, keys)) continue;
        r->iGetRelGroupAttributes(Rel_OwnedBy, keys);
        bool fReal = false;
        for (JnEntAtr* a : keys) fReal = fReal || a->fIsReal();
        if (fReal) continue;
        m_afErrors[Err_Attributes] = 1;
        if (m_fPrivate && pkRepoCallbacks())
            pkRepoCallbacks()->ErrorLog(kMsgReferencesEntityWithoutKey, strJnUniqueName(m_pQry).c_str(),
                                        strJnUniqueName(r->m_pQry).c_str());
    }
}

// An entity with no attributes at all is reported here and not examined further.
void JnEnt::ValidateDuplicateAttributes()
{
    JnContainer<JnEntAtr> all;
    if (!iGetAttributes(all)) {
        AttributeError(nullptr, kMsgEntityWithoutAttributes, m_pQry->pszGetName());
        return;
    }
    JnIterator<JnEntAtr> it(all);
    // Starts at the tail, so later attributes are examined first. The one examined is marked and
    // its match m is left as it is.
    while (it.WalkBack()) {
        JnEntAtr* x = it.Data();
        // Sharing and redirection are accepted ways to have the same field twice, and an attribute
        // already in error keeps its first message.
        if (x->iGetError() || x->pkGetSharedAttr() || x->pkGetRedirectionAttr()) continue;
        JnEntAtr* m = pkFindMatch(x);
        if (!m || m == x) continue;
        bool fSame = x->pobjGetAtrObject() == m->pobjGetAtrObject();
        x->SetError(fSame ? kMsgDuplicateAttribute : kMsgDuplicateAttributes);
        m_afErrors[Err_Attributes] = 1;
        if (!m_fPrivate || !pkRepoCallbacks()) continue;
        JnEntAtrDsp rowX(x), rowM(m);
        std::string strEnt = m_pQry->pszGetName();
        // Each text is held in a string of its own, so it stays valid up to the ErrorLog call
        // whatever later calls do with their buffers.
        std::string strXAtr = rowX.pszGetAtrTxt(nullptr, -1), strXTyp = rowX.pszGetAtrTypTxt(nullptr);
        std::string strXRel = rowX.pszGetRelTxt(nullptr, -1);
        std::string strMAtr = rowM.pszGetAtrTxt(nullptr, -1), strMTyp = rowM.pszGetAtrTypTxt(nullptr);
        std::string strMRel = rowM.pszGetRelTxt(nullptr, -1);
        if (fSame)
            pkRepoCallbacks()->ErrorLog(kMsgDuplicateAttribute, strEnt.c_str(), strXAtr.c_str(), strXTyp.c_str(),
                                        strXRel.c_str(), strMTyp.c_str(), strMRel.c_str());
        else
            pkRepoCallbacks()->ErrorLog(kMsgDuplicateAttributes, strEnt.c_str(), strXAtr.c_str(), strXTyp.c_str(),
                                        strXRel.c_str(), strMAtr.c_str(), strMTyp.c_str(), strMRel.c_str());
    }
}

void JnEnt::ValidateDerivedAttributes()
{
    if (s_fCheckingDerived) return;
    // Must live to the end of the method, so that the switch also covers the circularity pass.
    DerivedCheck check;
    JnContainer<JnEntAtr> calculated;
    std::string strEnt = strJnUniqueName(m_pQry);
    for (JnEntRel* pRel : m_relations[Rel_Derived])
        for (JnEntAtr* x : pRel->rkAttributes()) {
            JnQryObj* pFunction = x->iGetError() ? nullptr : pkJnDatabaseFunction(x);
            if (!pFunction || !pFunction->pobjMakeReal(nullptr)) continue;
            std::string strName = x->pszGetName();
            if (iAtomCount(x) >= 2) {
                AttributeError(x, kMsgDecomposableDerived, strName.c_str());
                continue;
            }
            JnContainer<JnObj> inputs;
            // Without callbacks the inputs are unknown, so the attribute is left out of the
            // circularity pass as well.
            if (!pkRepoCallbacks() || !pkRepoCallbacks()->GetInputVariablesFields(pFunction, inputs)) continue;
            for (JnObj* pInput : inputs) {
                JnQryObj* pQInput = pFunction->pkGetStore()->pkQueryReal(pInput);
                if (!pQInput) continue;
                // A temporary attribute that serves just as a search key for pkFindMatch.
                JnEntAtr probe(pQInput);
                JnEntAtr* m = pkFindMatch(&probe);
                std::string strInput = strObjectName(pInput);
                // An input must be an attribute of this entity, must not be derived without a
                // database function, and must not be an aggregate. Inputs that pass form the
                // based-on list which the circularity pass follows. A failing input does not end
                // the loop, so several can be reported.
                if (!m)
                    AttributeError(x, kMsgDerivedUsesNonAttribute, strName.c_str(), strInput.c_str(), strEnt.c_str());
                else if (m->fIsDerived() && !pkJnDatabaseFunction(m))
                    AttributeError(x, kMsgDerivedUsesUncalculated, strName.c_str(), strInput.c_str(), strEnt.c_str());
                else if (m->fIsAggregate())
                    AttributeError(x, kMsgDerivedUsesAggregate, strName.c_str(), strInput.c_str(), strEnt.c_str());
                else
                    x->rkGetBasedOn().AddToTail(m);
            }
            calculated.AddToTail(x);
        }
    // A second pass, so that the based-on lists are filled first. With A based on B and B on A,
    // checking A inside the first loop could find B's list still empty.
    for (JnEntAtr* x : calculated) {
        // Besides input errors, this skips members of a ring found from an earlier start, so the
        // ring is reported once.
        if (x->iGetError()) continue;
        JnContainer<JnEntAtr> path;
        path.AddToTail(x);
        ValidateDerivedCircularity(path);
    }
}

// Depth-first search for a way back to the head of the path. The path holds the attributes from
// the starting one down to the one now being examined.
void JnEnt::ValidateDerivedCircularity(JnContainer<JnEntAtr>& path)
{
    JnEntAtr* pLast = path.PeekTail();
    if (!pLast) return;
    JnContainer<JnEntAtr> basedOn;
    basedOn.CopyContainer(pLast->rkGetBasedOn());
    for (JnEntAtr* b : basedOn) {
        if (!b->fIsDerived() || b->iGetError() || !pkJnDatabaseFunction(b)) continue;
        if (path.Has(b)) {
            // A ring that does not include the head is left for a start from one of its members.
            // With A on B, B on C and C on B, the start from A reports nothing, while the start
            // from B marks B and C.
            if (b != path.PeekHead()) continue;
            std::string str;
            for (JnEntAtr* p : path) {
                p->SetError(kMsgDerivedCircularity);
                if (!str.empty()) str += ", ";
                str += strAtrObjectName(p);
            }
            m_afErrors[Err_Attributes] = 1;
            if (m_fPrivate && pkRepoCallbacks()) pkRepoCallbacks()->ErrorLog(kMsgDerivedCircularity, str.c_str());
            continue;
        }
        path.AddToTail(b);
        ValidateDerivedCircularity(path);
        // Restores the path for the next input. An attribute is never on the path twice, so this
        // removes just the one added above.
        path.Remove(b);
    }
}

void JnEnt::ValidateAggregateAttributes()
{
    std::string strEnt = strJnUniqueName(m_pQry);
    for (JnEntRel* pRel : m_relations[Rel_Aggregated])
        for (JnEntAtr* x : pRel->rkAttributes()) {
            if (x->iGetError()) continue;
            Agg_Group eGroup = x->eGetAggregateGroup();
            std::string strName = x->pszGetName();
            if (iAtomCount(x) >= 2) {
                AttributeError(x, kMsgDecomposableAggregate, strName.c_str());
                continue;
            }
            JnQryTrp* pUsing = pRel->pkGetRelationTriple()->pkQueryFirstTriple(pk_VERB_TrpUsingFld);
            bool fNumericCheck = true;
            // A count can do without a field; the other aggregate groups need one to work on.
            if (!pUsing && eGroup != Agg_Count) {
                AttributeError(x, kMsgAggregateWithoutField, strName.c_str());
                continue;
            }
            if (pUsing && eGroup != Agg_Count) {
                JnEntAtr probe(pUsing->pkGetTarget());
                // The qualifier is part of the match, so it must be set before the search.
                probe.SetBaseQlf(pkJnQualifierTarget(pUsing, pk_VERB_TrpUsingFld));
                JnEntAtr* m = pkFindMatch(&probe);
                if (!m) {
                    AttributeError(x, kMsgAggregateUsesNonAttribute, strName.c_str(),
                                   strObjectName(probe.pobjGetAtrObject()).c_str(), strEnt.c_str());
                    continue;
                }
                if (m->fIsDerived() && !pkJnDatabaseFunction(m)) {
                    AttributeError(x, kMsgAggregateUsesUncalculated, strName.c_str(), strAtrObjectName(m).c_str());
                    continue;
                }
                // Recorded before the two checks below, so the list has its entry even if one of
                // them then fails.
                x->rkGetBasedOn().Add(m);
                if (iAtomCount(&probe) >= 2) {
                    AttributeError(x, kMsgAggregateUsesDecomposable, strName.c_str(), probe.pszGetName(),
                                   strEnt.c_str());
                    continue;
                }
                if (m->fIsAggregate()) {
                    AttributeError(x, kMsgAggregateUsesAggregate, strName.c_str(), std::string(m->pszGetName()).c_str(),
                                   strEnt.c_str());
                    continue;
                }
                // A minimum or maximum takes the type of its source and may be non-numeric, such
                // as the earliest date. The other groups keep the numeric check, counts included.
                fNumericCheck = eGroup != Agg_Minimum && eGroup != Agg_Maximum;
            }
            // Tests the aggregate's own field, not the one it is calculated from.
            if (fNumericCheck && !fJnTargetIsSysValue(x->pkGetFinalAttr(), pk_VERB_FldTypeSys, kTxtFieldTypeNumeric)) {
                AttributeError(x, kMsgAggregateNotNumeric, strName.c_str());
                continue;
            }
            JnEntAtr* pBase = x->rkGetBasedOn().PeekHead();
            if (eGroup == Agg_Count || !pBase) continue;
            JnQryObj* pMine = pkFieldType(x);
            JnQryObj* pTheirs = pkFieldType(pBase);
            // A type missing on either side passes; an error needs two known types that differ.
            if (pMine && pTheirs && pMine != pTheirs)
                AttributeError(x, kMsgAggregateTypeMismatch, strName.c_str(), std::string(pBase->pszGetName()).c_str());
        }
}

// Answers both whether a derived attribute can be calculated and by which function. Null covers a
// null attribute, a relation that is not derived, and a function of another type.
JnQryObj* pkJnDatabaseFunction(JnEntAtr* pAtr)
{
    JnEntRel* pRel = pAtr ? pAtr->pkGetRelation() : nullptr;
    if (!pRel || pRel->eGetRelationGroup() != Rel_Derived || !pRel->pkGetRelationTriple()) return nullptr;
    JnQryTrp* pDerived = pRel->pkGetRelationTriple()->pkQueryFirstTriple(pk_VERB_TrpDerivedFnc);
    JnQryObj* pFunction = pDerived ? pDerived->pkGetTarget() : nullptr;
    return fJnTargetIsSysValue(pFunction, pk_VERB_FncTypeSys, kTxtFunctionDatabase) ? pFunction : nullptr;
}
