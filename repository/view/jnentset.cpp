// Set semantics: the set's definition read into set fields and states, and the checks of its
// definition, fields, states with their values, comparisons and attributes.
#include "repository/view/jnentset.h"

#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"
#include "repository/utils/rycallbacks.h"
#include "repository/view/jncompname.h"
#include "repository/view/jnent.h"
#include "repository/view/jnfldval.h"
#include "repository/view/jnqryvalid.h"

#include "resources/ids/entity.h"
#include "resources/ids/tableset.h"

#include <cstring>
#include <string>

namespace {
bool fIsDecomposable(JnQryObj* pField)
{
    JnContainer<JnQryObj> atoms;
    int n = JnFldCmp(pField).iGetAtomicFields(atoms);
    // A single atom that is a different field also counts as decomposable. A field that is its own
    // only atom, or has none, does not.
    return n > 1 || (n == 1 && atoms.PeekHead() != pField);
}

// The longest literal a field of a non-numeric type takes.
int iMaximumLength(JnGenFld& field)
{
    // For dates, times and timestamps the limit comes from the type alone, and the field's own
    // length is not consulted.
    switch (field.eGetFieldType()) {
    case FLD_DATE: return 10;
    case FLD_TIME: return 8;
    case FLD_TIMESTAMP: return 26;
    default: return field.iGetLength();
    }
}

bool fIsFieldIn(JnQryObj* p, const JnContainer<JnQryObj>& fields)
{
    return p && p->pkGetType() == pk_TYPE_Field && fields.Has(p);
}
} // namespace

JnEntSetFld::JnEntSetFld(JnEnt* pEnt, JnQryObj* pField, JnQryObj* pQualifier)
    : m_pField(pField), m_pQualifier(pQualifier)
{
    // Without an entity or a field there is nothing to search, so no attribute is looked up.
    // ValidateAttributes later reports set fields that have none.
    if (!pEnt || !pField) return;
    JnEntAtr sought(pField);
    sought.SetBaseQlf(pQualifier);
    m_pAttribute = pEnt->pkFindMatch(&sought);
}

// Uses the caller's set and entity as they are, without a store client. As in the other
// constructors, validation runs at once, so the error flags can be read as soon as the object
// exists.
JnEntSet::JnEntSet(JnEnt* pEnt, JnQryObj* pSet, int fReportsErrors)
    : m_pGiven(pSet), m_pGivenEnt(pEnt), m_fReportsErrors(fReportsErrors), m_pSet(pSet), m_pEnt(pEnt)
{
    Validate();
}

JnEntSet::JnEntSet(JnObj* pSet, int fReportsErrors)
    : m_pSetObj(pSet), m_fOwnStore(1), m_fReportsErrors(fReportsErrors), m_pClient(new RyQueryStoreClient(0))
{
    JnQrySto* pStore = m_pClient->GetQueryStore();
    // The set is looked up again in this object's own store, and the entity then comes from the
    // scope of that copy. If the set is not found, Validate returns without checking anything.
    m_pSet = pStore && pSet ? pStore->pkQueryReal(pSet) : nullptr;
    m_pEnt = m_pSet ? JnEntSto::pkAddEntity(m_pSet->pkGetScope(), 0) : nullptr;
    Validate();
}

JnEntSet::JnEntSet(JnQryObj* pSet, int fOwnStore, int fReportsErrors)
    : m_pGiven(pSet), m_fOwnStore(fOwnStore), m_fReportsErrors(fReportsErrors)
{
    // fOwnStore decides whether the set is looked up in a store of this object's own or used
    // directly as given.
    if (fOwnStore) {
        m_pClient = new RyQueryStoreClient(0);
        JnQrySto* pStore = m_pClient->GetQueryStore();
        m_pSet = pStore && pSet ? pStore->pkQueryQueryObject(pSet) : nullptr;
    } else {
        m_pSet = pSet;
    }
    m_pEnt = m_pSet ? JnEntSto::pkAddEntity(m_pSet->pkGetScope(), 0) : nullptr;
    Validate();
}

JnEntSet::~JnEntSet()
{
    // The set fields created in AddSetField go before the client, since the fields and qualifiers
    // they point to may belong to its store.
    m_setFields.FlushData();
    delete m_pClient;
}

// Covers the set's own categories; trouble in the entity is asked for separately through
// fEntityHasErrors.
int JnEntSet::fHasErrors() const
{
    for (int f : m_afErrors)
        if (f) return 1;
    return 0;
}

int JnEntSet::fEntityHasErrors() const
{
    return m_pEnt && (m_pEnt->fHasErrors() || m_pEnt->fReferencesErroredEntities());
}

// Field and qualifier together identify a set field, so one field under two qualifiers gives two
// of them.
JnEntSetFld* JnEntSet::pkFindSetField(JnQryObj* pField, JnQryObj* pQualifier) const
{
    for (JnEntSetFld* p : m_setFields)
        if (p->pkGetField() == pField && p->pkGetQualifier() == pQualifier) return p;
    return nullptr;
}

void JnEntSet::SetError(SetErr_Group e, int iMsgId, JnQryObj* p1, JnQryObj* p2)
{
    // The flag is set before the test for reporting, so a silent check still shows its result
    // through fHasErrors.
    m_afErrors[e] = 1;
    if (!m_fReportsErrors || !pkRepoCallbacks()) return;
    std::string strSet = strJnCompName(m_pSet), str1 = strJnCompName(p1), str2 = strJnCompName(p2);
    pkRepoCallbacks()->ErrorLog(iMsgId, strSet.c_str(), str1.c_str(), str2.c_str());
}

// The steps feed each other. The definition step collects the set fields, states and attributes;
// the field step then fills m_checkedFields, which the state and comparison steps use to skip
// fields that failed. Changing the order would leave those steps with empty lists.
void JnEntSet::Validate()
{
    if (!m_pSet) return;
    m_pSet->iQueryTriples(m_definition, nullptr, 0, 0);
    ValidateDefinition();
    ValidateFields();
    ValidateStates();
    ValidateComparisons();
    ValidateAttributes();
}

void JnEntSet::ValidateDefinition()
{
    if (!m_definition.iGetLength()) {
        SetError(SetErr_Definition, kMsgSetNoDefinition);
        return;
    }
    for (JnQryTrp* t : m_definition) {
        // Every triple is offered to both methods, and each ignores the verbs it does not handle.
        ValidateStateDefinition(t);
        ValidateComparisonDefinition(t);
    }
}

JnQryObj* JnEntSet::pkSingleQualifier(JnQryTrp* pTriple, JnVerb* pVerb)
{
    JnContainer<JnQryTrp> qualifiers;
    pTriple->iQueryTriples(qualifiers, pVerb, 0, 0);
    // Duplicates are recorded as a definition error of the set, but the first qualifier is still
    // used, so the later checks have something to work with.
    JnMarkDuplicateQueryTriples(&m_afErrors[SetErr_Definition], qualifiers, kMsgSingularDuplication, m_fReportsErrors);
    JnQryTrp* pFirst = qualifiers.PeekHead();
    return pFirst ? pFirst->pkGetTarget() : nullptr;
}

void JnEntSet::ValidateStateDefinition(JnQryTrp* pTriple)
{
    JnVerb* pVerb = pTriple->pkGetVerb();
    if (pVerb != pk_VERB_SetIsSte && pVerb != pk_VERB_SetMaySte) return;
    JnQryObj* pState = pTriple->pkGetTarget();
    // The state belongs to a field, its scope, and it is this field that becomes the set field.
    AddSetField(pState->pkGetScope(), pkSingleQualifier(pTriple, pk_VERB_TrpForSteQlf));
    m_states.AddToTail(pState);
}

void JnEntSet::ValidateComparisonDefinition(JnQryTrp* pTriple)
{
    JnVerb* pVerb = pTriple->pkGetVerb();
    if (pVerb != pk_VERB_SetIsFld && pVerb != pk_VERB_SetMayFld) return;
    AddSetField(pTriple->pkGetTarget(), pkSingleQualifier(pTriple, pk_VERB_TrpForSetQlf));
    JnContainer<JnQryTrp> continuations, targets;
    pTriple->iQueryTriples(continuations, nullptr, 0, 0);
    // The qualifier of the left-hand field is itself a continuation of the triple, so it is taken
    // out; what remains are the things compared with.
    for (JnQryTrp* c : continuations)
        if (c->pkGetVerb() != pk_VERB_TrpForSetQlf) targets.AddToTail(c);
    if (!targets.iGetLength()) {
        JnMarkQueryTripleError(pTriple, kMsgSetNoComparisonTarget, m_fReportsErrors);
        m_afErrors[SetErr_Definition] = 1;
        return;
    }
    // Each target can have a qualifier of its own, under a different verb from the left-hand
    // field's.
    for (JnQryTrp* c : targets) AddSetField(c->pkGetTarget(), pkSingleQualifier(c, pk_VERB_TrpForSet2Qlf));
}

void JnEntSet::AddSetField(JnQryObj* pField, JnQryObj* pQualifier)
{
    if (!pField || pkFindSetField(pField, pQualifier)) return;
    auto* pSetField = new JnEntSetFld(m_pEnt, pField, pQualifier);
    m_setFields.AddToTail(pSetField);
    JnEntAtr* pAtr = pSetField->pkGetAttribute();
    // If the attribute was collected earlier, so was everything it is based on, and there is
    // nothing to add.
    if (!pAtr || !m_attributes.AddToTail(pAtr)) return;
    // Level by level, what the new attributes are based on.
    JnContainer<JnEntAtr> level, next;
    level.AddToTail(pAtr);
    // Just newly added attributes go on to the next level, so the loop ends even if attributes are
    // based on each other. If A is based on B and C, and both on D, the levels are A, then B and
    // C, then D, then none.
    while (level.iGetLength()) {
        next.FlushElems();
        for (JnEntAtr* p : level)
            for (JnEntAtr* pBase : p->rkGetBasedOn())
                if (m_attributes.AddToTail(pBase)) next.AddToTail(pBase);
        level = next;
    }
}

void JnEntSet::ValidateFields()
{
    // Qualifiers are dropped here, so a field used under two of them is checked once.
    JnContainer<JnQryObj> fields(1);
    for (JnEntSetFld* p : m_setFields) fields.AddToTail(p->pkGetField());
    for (JnQryObj* pField : fields)
        if (fValidateField(pField)) m_checkedFields.AddToTail(pField);
}

// Both checks run regardless of the first result, so one field can be reported twice for different
// reasons.
int JnEntSet::fValidateField(JnQryObj* pField)
{
    int fPass = 1;
    if (!JnGenFld(pField, 0, m_fReportsErrors, 0).fCheckObject()) {
        SetError(SetErr_Fields, kMsgSetFieldErrors, pField);
        fPass = 0;
    }
    if (fIsDecomposable(pField)) {
        SetError(SetErr_Fields, kMsgSetFieldDecomposable, pField);
        fPass = 0;
    }
    return fPass;
}

void JnEntSet::ValidateStates()
{
    for (JnQryObj* pState : m_states) ValidateState(pState);
    // The states have logged their own errors by now; this adds one message that names the set.
    if (m_afErrors[SetErr_States]) SetError(SetErr_States, kMsgSetStateErrors);
}

void JnEntSet::ValidateState(JnQryObj* pState)
{
    auto report = [&](int iMsgId) {
        m_afErrors[SetErr_States] = 1;
        if (m_fReportsErrors && pkRepoCallbacks()) pkRepoCallbacks()->ErrorLog(iMsgId, strJnCompName(pState).c_str());
    };
    JnContainer<JnQryTrp> triples;
    int n = pState->iQueryTriples(triples, nullptr, 0, 0);
    // A state that has nothing but a name counts as undefined.
    if (!n || (n == 1 && triples.PeekHead()->pkGetVerb() == pk_VERB_SteNameNme)) {
        report(kMsgStateNoDefinition);
        return;
    }
    JnQryObj* pField = pState->pkGetScope();
    JnContainer<JnQryObj> values;
    for (JnQryTrp* t : triples) {
        JnQryObj* pTarget = t->pkGetTarget();
        if (!pTarget) continue;
        if (pTarget->pkGetType() == pk_TYPE_Value) {
            values.AddToTail(pTarget);
        } else if (pTarget->pkGetType() == pk_TYPE_System) {
            // A system target stands for all values of the field, and just the active ones are
            // taken. A field with no active value is an error, because the state would then match
            // nothing.
            JnContainer<JnQryObj> all;
            int iActive = 0;
            if (pField) pField->iQueryObjects(all, pk_TYPE_Value, nullptr, 0);
            for (JnQryObj* pValue : all)
                if (pValue->fIsActivelyScoped(0)) {
                    values.AddToTail(pValue);
                    ++iActive;
                }
            if (!iActive) report(kMsgStateNoValues);
        }
    }
    for (JnQryObj* pValue : values) ValidateStateValue(pState, pValue);
}

void JnEntSet::ValidateStateValue(JnQryObj* pState, JnQryObj* pValue)
{
    JnQryObj* pField = pState->pkGetScope();
    int fReport = m_fReportsErrors && pkRepoCallbacks();
    std::string strValue = strJnCompName(pValue);
    // Stops here, since the checks below measure the value against this field's type and length.
    if (pValue->pkGetScope() != pField) {
        m_afErrors[SetErr_States] = 1;
        if (fReport)
            pkRepoCallbacks()->ErrorLog(kMsgStateOtherFieldValue, strJnCompName(pState).c_str(), strValue.c_str());
        return;
    }
    // A field that failed its own check gives no dependable type or length to measure by; its
    // error has already been reported.
    if (!m_checkedFields.Has(pField)) return;
    JnFldVal literal(pValue);
    JnGenFld field(pField, 0, m_fReportsErrors, 0);
    // A value without a literal is accepted if it is the field's empty, high, low or null value.
    // The comparison is between real objects, so a value with no real object cannot qualify.
    if (!literal.fIsDefined()) {
        JnObj* pReal = pValue->pobjMakeReal(nullptr);
        if (pReal)
            for (int e : {SFV_EMPTY, SFV_HIGH, SFV_LOW, SFV_NULL})
                if (field.pGetSpecialValue(e) == pReal) return;
        m_afErrors[SetErr_States] = 1;
        if (fReport) pkRepoCallbacks()->ErrorLog(kMsgValueUndefined, strValue.c_str());
        return;
    }
    const char* pszText = literal.pszGetValue();
    int iLength = static_cast<int>(std::strlen(pszText));
    if (field.eGetFieldType() != FLD_NUMERIC) {
        int iMaximum = iMaximumLength(field);
        if (iLength <= iMaximum) return;
        m_afErrors[SetErr_States] = 1;
        if (fReport) pkRepoCallbacks()->ErrorLog(kMsgValueTooLong, strValue.c_str(), pszText, iLength, iMaximum);
        return;
    }
    if (!literal.fIsNumeric()) {
        m_afErrors[SetErr_States] = 1;
        if (fReport) pkRepoCallbacks()->ErrorLog(kMsgValueNotNumeric, strValue.c_str(), pszText);
        return;
    }
    // The length includes the decimals. With length 7 and 2 decimals, 5 integer digits remain:
    // 123456.7 has too many integer digits and 1.234 too many decimals.
    int iDecimals = field.iGetDecimalsLength(), iIntegers = field.iGetLength() - iDecimals;
    int nDecimals = static_cast<int>(std::strlen(literal.pszGetDecimals()));
    int nIntegers = static_cast<int>(std::strlen(literal.pszGetInteger()));
    if (nDecimals > iDecimals) {
        m_afErrors[SetErr_States] = 1;
        if (fReport)
            pkRepoCallbacks()->ErrorLog(kMsgValueDecimalsTooLong, strValue.c_str(), pszText, nDecimals, iDecimals);
    }
    // Tested independently of the decimals, so 123456.789 in that same field gives both messages.
    if (nIntegers > iIntegers) {
        m_afErrors[SetErr_States] = 1;
        if (fReport)
            pkRepoCallbacks()->ErrorLog(kMsgValueIntegerTooLong, strValue.c_str(), pszText, nIntegers, iIntegers);
    }
}

void JnEntSet::ValidateComparisons()
{
    for (JnQryTrp* t : m_definition) {
        JnQryObj* pField = t->pkGetTarget();
        // States and other targets that are not fields drop out here, as do fields that failed
        // their check.
        if (!fIsFieldIn(pField, m_checkedFields)) continue;
        JnContainer<JnQryTrp> continuations;
        t->iQueryTriples(continuations, nullptr, 0, 0);
        for (JnQryTrp* c : continuations) {
            JnQryObj* pOther = c->pkGetTarget();
            if (!fIsFieldIn(pOther, m_checkedFields)) continue;
            // Compares the field types alone, so fields of different lengths may be compared. The
            // fields are built with reporting off, because ValidateFields has already reported
            // their errors.
            if (JnGenFld(pField, 0, 0, 0).eGetFieldType() != JnGenFld(pOther, 0, 0, 0).eGetFieldType())
                SetError(SetErr_Comparisons, kMsgSetComparesTypes, pField, pOther);
        }
    }
}

void JnEntSet::ValidateAttributes()
{
    for (JnEntSetFld* p : m_setFields) {
        // The entity was searched when the set field was made; having no attribute means the set
        // uses a field, under that qualifier, that the entity does not have.
        if (p->pkGetAttribute()) continue;
        m_afErrors[SetErr_Attributes] = 1;
        if (!m_fReportsErrors || !pkRepoCallbacks()) continue;
        std::string strSet = strJnCompName(m_pSet);
        std::string strField = strJnQualifiedCompName(p->pkGetQualifier(), p->pkGetField());
        pkRepoCallbacks()->ErrorLog(kMsgSetNotAttribute, strSet.c_str(), strField.c_str());
    }
}
