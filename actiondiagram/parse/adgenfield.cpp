// A field's reference, read through its generation view.
#include "actiondiagram/parse/adgenfield.h"

#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"

namespace {
JnObj* pobjTarget(JnGenFld& field, JnVerb* pVerb)
{
    JnQryObj* pTarget = pVerb ? field.pkGetPropertyTarget(pVerb) : nullptr;
    return pTarget ? pTarget->pobjGetReal() : nullptr;
}
} // namespace

JnADFieldReference ADFieldReference(JnObj* pField)
{
    JnADFieldReference ref;
    if (!pField) return ref;
    JnGenFld field(pField, nullptr, 1, 0);
    ref.fIsReference = field.fIsReferenceField();
    if (!ref.fIsReference) return ref;
    ref.pField = pobjTarget(field, pk_VERB_FldReferenceFld);
    ref.pInterface = pobjTarget(field, pk_VERB_FldReferenceInt);
    ref.pComponent = pobjTarget(field, pk_VERB_FldReferenceCom);
    return ref;
}
