// Entity validation: the checks of an entity's own triples and of the continuation triples of
// its relation triples, run as its semantics are built and before anything is expanded.
#include "repository/view/jnent.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/query/jnadqryhier.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/rycallbacks.h"
#include "repository/view/jnqryvalid.h"

#include "resources/ids/entity.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryresource.h"

namespace {
// Whether a triple carries a continuation of its verb's qualifier verb (any continuation for a
// verb without one).
bool fIsQualified(JnQryTrp* t)
{
    JnVerb* pVerb = t->pkGetVerb();
    JnVerb* pQualifier = pVerb ? pVerb->Qualifier() : nullptr;
    JnContainer<JnQryTrp> continuations;
    return t->iQueryTriples(continuations, pQualifier, 0, 0) > 0;
}

// Splits the unmarked triples into qualified and unqualified ones and marks their duplicates.
void MarkDuplicateRelations(int* pfError, JnContainer<JnQryTrp>& triples, int iMsgId, int fReport, bool fUnmarkedOnly)
{
    // The two lists are checked apart, so a qualified and an unqualified relation to the same
    // target are not duplicates of each other. With one of each, both lists hold a single triple
    // and nothing is marked.
    JnContainer<JnQryTrp> qualified, unqualified;
    for (JnQryTrp* t : triples)
        if (!fUnmarkedOnly || !t->iGetFlag()) (fIsQualified(t) ? qualified : unqualified).AddToTail(t);
    JnMarkDuplicateTargetTriples(pfError, unqualified, iMsgId, fReport);
    JnMarkDuplicateQualifiedTriples(pfError, qualified, iMsgId, fReport);
}
} // namespace

// The order matters. The two relationship checks fill m_pending, which ownership sharing and both
// replacement checks then read, and the referenced entities are included only after the entity's
// own triples have been checked.
void JnEnt::Validate()
{
    ValidateInheritence();
    ValidateTemplating(pk_VERB_EntReplacesEnt, pk_VERB_TrpByEnt, kMsgNoTemplateEntity);
    ValidateTemplating(pk_VERB_EntReplacesFld, pk_VERB_TrpByFld, kMsgNoTemplateField);
    ValidateTemplating(pk_VERB_EntReplacesQlf, pk_VERB_TrpByQlf, kMsgNoTemplateQualifier);
    ValidateFieldRelationships();
    ValidateEntityRelationships();
    ValidateEntityOwnership();
    ValidateSharing();
    ValidateReplacements();
    ValidateSeekReplacements();
    IncludeReferencedEntities();
}

void JnEnt::ValidateInheritence()
{
    // m_fPrivate is passed on as the reporting flag throughout these checks, while the error
    // groups are set whether or not anything is logged.
    int& rf = m_afErrors[Err_Inheritance];
    if (m_pQry->fHasCircularity(m_fPrivate)) rf = 1;
    JnContainer<JnQryTrp> work;
    JnQueryValidTriples(&rf, work, m_pQry, pk_VERB_EntIsEnt, m_fPrivate);
}

// Each template triple needs at least one unmarked continuation of pByVerb saying what takes the
// template's place.
void JnEnt::ValidateTemplating(JnVerb* pVerb, JnVerb* pByVerb, int iMsgId)
{
    int& rf = m_afErrors[Err_Templating];
    JnContainer<JnQryTrp> templates, work;
    JnQueryValidTriples(&rf, templates, m_pQry, pVerb, m_fPrivate);
    for (JnQryTrp* t : templates) {
        if (t->iGetFlag()) continue;
        JnQueryValidTriples(&rf, work, t, pByVerb, m_fPrivate);
        // Marked continuations are dropped before counting, so a template whose only continuation
        // is in error is treated like one that has none and gets iMsgId as well.
        JnRemoveQueryTriplesWithErrors(work);
        if (work.iGetLength()) continue;
        JnMarkQueryTripleError(t, iMsgId, m_fPrivate);
        rf = 1;
    }
}

void JnEnt::ValidateFieldRelationships()
{
    int& rf = m_afErrors[Err_Relationships];
    // The triples stay in m_pending by group for the later steps. Derived and aggregated ones are
    // validated here but take no part in the duplicate test below.
    for (Rel_Group g : {Rel_KnownBy, Rel_Has, Rel_Derived, Rel_Aggregated})
        JnQueryValidTriples(&rf, m_pending[g], m_pQry, pkJnRelGroupVerb(g), m_fPrivate);
    // Pooling both groups catches a field that is listed once as Rel_KnownBy and again as Rel_Has,
    // which a test of each group alone would miss.
    JnContainer<JnQryTrp> fields;
    fields.CopyContainer(m_pending[Rel_KnownBy]);
    fields.CopyContainer(m_pending[Rel_Has]);
    MarkDuplicateRelations(&rf, fields, kMsgIdenticalFieldReference, m_fPrivate, true);
}

void JnEnt::ValidateEntityRelationships()
{
    int& rf = m_afErrors[Err_Relationships];
    for (Rel_Group g : {Rel_OwnedBy, Rel_RefersTo}) {
        JnQueryValidTriples(&rf, m_pending[g], m_pQry, pkJnRelGroupVerb(g), m_fPrivate);
        // Ranking here fixes the order in which the later checks walk these relations.
        SortContainer(m_pending[g], iJnSortQryTrpsByRank);
    }
    JnContainer<JnQryTrp> entities, work;
    entities.CopyContainer(m_pending[Rel_OwnedBy]);
    entities.CopyContainer(m_pending[Rel_RefersTo]);
    // The virtual-field continuations are validated for their errors alone; the gathered list is
    // not kept.
    for (JnQryTrp* t : entities) JnQueryValidTriples(&rf, work, t, pk_VERB_TrpVirtualFld, m_fPrivate);
    // Unlike the field relations, triples that are already marked still take part in this
    // duplicate test.
    MarkDuplicateRelations(&rf, entities, kMsgIdenticalEntityReference, m_fPrivate, false);
}

void JnEnt::ValidateEntityOwnership()
{
    JnValidateTripleCircularity(&m_afErrors[Err_Relationships], m_pQry, pk_VERB_EntOwnedEnt, m_fPrivate);
}

// A relation may carry TrpSharingTrp continuations only when its sharing value is the "selected"
// one. Each continuation is then checked for its target, and finally the chain of sharing for
// circularity.
void JnEnt::ValidateSharing()
{
    int& rf = m_afErrors[Err_Relationships];
    JnContainer<JnQryTrp> entities, work, sharing;
    entities.CopyContainer(m_pending[Rel_OwnedBy]);
    entities.CopyContainer(m_pending[Rel_RefersTo]);
    for (JnQryTrp* t : entities) {
        JnQueryValidTriples(&rf, work, t, pk_VERB_TrpSharingSys, m_fPrivate);
        JnRemoveQueryTriplesWithErrors(work);
        JnQryObj* pValue = work.PeekHead() ? work.PeekHead()->pkGetTarget() : nullptr;
        // The value is recognised by comparing its name with the resource text. Without an
        // unmarked value fSelected is false, and each sharing triple of the relation is marked.
        bool fSelected = pValue && iJnCompareQueryNames(pValue->pszGetName(), RyResText(kTxtSharingSelected)) == 0;
        t->iQueryTriples(sharing, pk_VERB_TrpSharingTrp, 0, 0);
        for (JnQryTrp* s : sharing) {
            // The result is passed on even when it is 0, so marking with message id 0 has to leave
            // the triple as it is.
            JnMarkQueryTripleError(s, iValidateSharingByTriple(s), m_fPrivate);
            if (!fSelected) JnMarkQueryTripleError(s, kMsgSharingNotSelected, m_fPrivate);
            // Reading the flag back covers both marks above, and also an error the triple carried
            // before.
            if (s->iGetFlag()) rf = 1;
        }
        JnValidateTripleCircularity(&rf, t, pk_VERB_TrpSharingTrp, m_fPrivate);
    }
}

// Returns 0 when the sharing is valid, otherwise the message id of the first rule broken. For
// example, an owning relation that shares with a refers-to relation gives
// kMsgSharingTargetNotOwner, while a refers-to relation sharing with a known-by field of the same
// entity gives 0.
int JnEnt::iValidateSharingByTriple(JnQryTrp* pSharing)
{
    JnQryObj* pTarget = pSharing->pkGetTarget();
    // The fIsTriple test has to precede the static_cast, since the target can be any query object.
    if (!pTarget || !pTarget->fIsTriple()) return kMsgSharingTargetNotRelation;
    auto* pShared = static_cast<JnQryTrp*>(pTarget);
    JnVerb* pVerb = pShared->pkGetVerb();
    if (pVerb != pk_VERB_EntIsEnt && pVerb != pk_VERB_EntOwnedEnt && pVerb != pk_VERB_EntRefersEnt &&
        pVerb != pk_VERB_EntKnownFld)
        return kMsgSharingTargetNotRelation;
    JnQryObj* pSource = pSharing->pkGetSource();
    auto* pRelation = pSource && pSource->fIsTriple() ? static_cast<JnQryTrp*>(pSource) : nullptr;
    if (pRelation && pRelation->pkGetVerb() == pk_VERB_EntOwnedEnt &&
        (pVerb == pk_VERB_EntRefersEnt || pVerb == pk_VERB_EntKnownFld))
        return kMsgSharingTargetNotOwner;
    // Both relations must start from the same entity. A sharing triple whose source is not a
    // triple fails here too, because pRelation is then null.
    return pRelation && pShared->pkGetSource() == pRelation->pkGetSource() ? 0 : kMsgSharingTargetNotOwnProperty;
}

void JnEnt::ValidateReplacements()
{
    // The flag is local, so errors in replacements show as marks on the triples and not in
    // m_afErrors.
    int fOwn = 0;
    JnContainer<JnQryTrp> entities, work, all;
    entities.CopyContainer(m_pending[Rel_OwnedBy]);
    entities.CopyContainer(m_pending[Rel_RefersTo]);
    for (JnQryTrp* t : entities) {
        JnQueryValidTriples(&fOwn, work, t, pk_VERB_TrpAttributeFld, m_fPrivate);
        all.CopyContainer(work);
    }
    for (JnQryTrp* a : all) ValidateReplacement(a, false);
    // The cycle search runs over the list that ValidateReplacement fills, so all replacements must
    // have been through it first.
    ValidateReplacementCycles(false);
}

void JnEnt::ValidateSeekReplacements()
{
    int fOwn = 0;
    JnContainer<JnQryTrp> work, all;
    // Seek replacements are read from the Rel_RefersTo relations alone, whereas attribute
    // replacements also come from Rel_OwnedBy.
    for (JnQryTrp* t : m_pending[Rel_RefersTo]) {
        JnQueryValidTriples(&fOwn, work, t, pk_VERB_TrpSeekFld, m_fPrivate);
        all.CopyContainer(work);
    }
    for (JnQryTrp* a : all) ValidateReplacement(a, true);
    ValidateReplacementCycles(true);
}

// A replacement (attribute or seek) names its replacing field through the overriding verb;
// both fields are checked, then their fit.
void JnEnt::ValidateReplacement(JnQryTrp* pReplacement, bool fSeek)
{
    int fOwn = 0;
    JnContainer<JnQryTrp> overriding;
    JnQueryValidTriples(&fOwn, overriding, pReplacement,
                        fSeek ? pk_VERB_TrpOverriddenSeekFld : pk_VERB_TrpOverriddenAtrFld, m_fPrivate);
    // A missing overriding triple is an error of the replacement itself. If there are some but all
    // are marked, the error is already on them, so the replacement is left unmarked and out of the
    // list.
    if (!overriding.iGetLength()) {
        JnMarkQueryTripleError(pReplacement, fSeek ? kMsgNoSeekField : kMsgNoReplacementField, m_fPrivate);
        return;
    }
    JnRemoveQueryTriplesWithErrors(overriding);
    if (!overriding.iGetLength()) return;
    JnQryObj* pField = pReplacement->pkGetTarget();
    JnQryObj* pReplacing = overriding.PeekHead()->pkGetTarget();
    // A field that is replaced by itself needs no check of fit, but it still joins the list below
    // and takes part in the cycle search.
    if (pField != pReplacing) {
        int fFieldError = fValidateField(pField);
        int fReplacingError = fValidateField(pReplacing);
        if (fFieldError)
            JnMarkQueryTripleError(pReplacement, fSeek ? kMsgSeekSourceFieldInError : kMsgReplacedFieldInError,
                                   m_fPrivate);
        if (fReplacingError)
            JnMarkQueryTripleError(pReplacement, fSeek ? kMsgSeekFieldInError : kMsgReplacementFieldInError,
                                   m_fPrivate);
        // The fit is compared only when both fields are sound, so a broken field does not also
        // raise a mismatch.
        if (!fFieldError && !fReplacingError) {
            int iMsgId = iValidateFieldReplacement(pField, pReplacing);
            if (fSeek && iMsgId == kMsgReplacementMismatch) iMsgId = kMsgSeekMismatch;
            if (fSeek && iMsgId == kMsgReplacementDomainMismatch) iMsgId = kMsgSeekDomainMismatch;
            JnMarkQueryTripleError(pReplacement, iMsgId, m_fPrivate);
        }
    }
    (fSeek ? m_seekReplacements : m_replacements).AddToTail(pReplacement);
}

// From each unmarked replacement, follows the replacing field to the replacement of that field on
// the same relation, until the chain ends or repeats. With A to B, B to C and C to A, the walk
// from A returns to its start and marks all three.
void JnEnt::ValidateReplacementCycles(bool fSeek)
{
    JnVerb* pOverriding = fSeek ? pk_VERB_TrpOverriddenSeekFld : pk_VERB_TrpOverriddenAtrFld;
    JnContainer<JnQryTrp>& list = fSeek ? m_seekReplacements : m_replacements;
    for (JnQryTrp* pFirst : list) {
        // A found cycle marks its members, so this skip keeps the same cycle from being logged
        // again from its next member.
        if (pFirst->iGetFlag()) continue;
        JnQryTrp* pOver = pFirst->pkQueryFirstTriple(pOverriding);
        if (!pOver) continue;
        JnContainer<JnQryTrp> chain;
        chain.AddToTail(pFirst);
        // The cast holds because the replacements in both lists were queried as continuations of
        // relation triples.
        auto* pRelTriple = static_cast<JnQryTrp*>(pFirst->pkGetSource());
        JnQryObj* pField = pOver->pkGetTarget();
        JnQryObj* pQualifier = pkJnQualifierTarget(pOver, pOverriding);
        for (;;) {
            JnQryTrp* pNext = fSeek ? pkFindSeekReplacement(pRelTriple, pField, pQualifier)
                                    : pkFindFieldReplacement(pRelTriple, pField, pQualifier);
            // For attributes, a replacement that leads straight back to itself simply ends the
            // chain. For seeks it goes on to the test below and counts as a circularity.
            if (!pNext || (!fSeek && pNext == chain.PeekTail())) break;
            if (chain.Has(pNext)) {
                // Coming back to a later member means the chain ran into a cycle that does not
                // include pFirst. Nothing is marked then; the cycle is reported when the outer
                // loop starts from one of its own members.
                if (pNext == pFirst) {
                    if (m_fPrivate && pkRepoCallbacks())
                        pkRepoCallbacks()->ErrorLog(kMsgPropertyCircularity, JnJoinTripleNames(chain).c_str());
                    for (JnQryTrp* t : chain) t->SetFlag(kMsgPropertyCircularity);
                }
                break;
            }
            chain.AddToTail(pNext);
            pOver = pNext->pkQueryFirstTriple(pOverriding);
            if (!pOver) break;
            pField = pOver->pkGetTarget();
            pQualifier = pkJnQualifierTarget(pOver, pOverriding);
        }
    }
}

int JnEnt::fValidateField(JnQryObj* pField)
{
    JnContainer<JnQryObj> path;
    return fValidateField(pField, path);
}

// Returns 1 for an error in the field's own properties or in a field it includes, at whatever
// depth.
int JnEnt::fValidateField(JnQryObj* pField, JnContainer<JnQryObj>& path)
{
    // A field that includes itself is checked once on the path.
    if (!pField || path.Has(pField)) return 0;
    int fError = 0;
    JnContainer<JnQryTrp> properties, included;
    for (JnVerb* pVerb : {pk_VERB_FldTypeSys, pk_VERB_FldLengthNbr, pk_VERB_FldDecimalNbr, pk_VERB_FldOccursNbr})
        JnQueryValidTriples(&fError, properties, pField, pVerb, m_fPrivate);
    JnQueryValidTriples(&fError, included, pField, pk_VERB_FldIncludesFld, m_fPrivate);
    // With errors of its own the field has already failed, so the included fields are not visited.
    if (fError) return 1;
    if (included.iGetLength() > 1) SortContainer(included, iJnSortQryTrpsByRank);
    // The path holds only the fields between the starting field and this one. Removing the field
    // on the way out, also after an error, lets two branches include the same field while
    // self-inclusion is still cut off.
    path.AddToTail(pField);
    int fResult = 0;
    for (JnQryTrp* t : included)
        if (fValidateField(t->pkGetTarget(), path)) {
            fResult = 1;
            break;
        }
    path.Remove(pField);
    return fResult;
}

int JnEnt::iValidateFieldReplacement(JnQryObj* pField, JnQryObj* pReplacing)
{
    JnObj* pFieldObj = pField->pobjGetReal();
    JnObj* pReplacingObj = pReplacing->pobjGetReal();
    // Without a stored object on either side there is nothing to compare, and this counts as no
    // mismatch.
    if (!pFieldObj || !pReplacingObj) return 0;
    JnADQueryHierarchy hierarchy(InhLimit_Replacement, pField->pkGetStore(), pFieldObj, 0);
    hierarchy.InitElem2(pReplacingObj, 0);
    // Shape is tested before domain, so a pair that fails both is reported as
    // kMsgReplacementMismatch.
    if (!hierarchy.fShapeMatch()) return kMsgReplacementMismatch;
    if (!hierarchy.fHierMatch()) return kMsgReplacementDomainMismatch;
    return 0;
}
