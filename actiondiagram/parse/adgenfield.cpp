// A field's reference and its included fields, read through its generation view.
#include "actiondiagram/parse/adgenfield.h"

#include "repository/genobj/jngenfld.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/query/jnqryobj.h"

#include "platform/ryutil/jncontainer.h"

namespace {
// A null verb, a property without a target and a target without a real object all give null.
// Callers get the real object, not the query object, so nothing they keep hangs on the local view.
JnObj* pobjTarget(JnGenFld& field, JnVerb* pVerb)
{
    JnQryObj* pTarget = pVerb ? field.pkGetPropertyTarget(pVerb) : nullptr;
    return pTarget ? pTarget->pobjGetReal() : nullptr;
}

// Whether one of the query object's effective triples of the verb leads to the object.
int fHasTarget(JnQryObj* pQry, JnVerb* pVerb, JnObj* pTarget)
{
    // A null query object or verb counts as no target, so callers pass their lookups in unchecked.
    if (!pQry || !pVerb) return 0;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    for (JnQryTrp* pTriple : triples)
        if (pTriple->pkGetTarget() && pTriple->pkGetTarget()->pobjGetReal() == pTarget) return 1;
    return 0;
}
} // namespace

JnADFieldReference ADFieldReference(JnObj* pField)
{
    JnADFieldReference ref;
    if (!pField) return ref;
    JnGenFld field(pField, nullptr, 1, 0);
    ref.pField = pobjTarget(field, pk_VERB_FldReferenceFld);
    ref.pInterface = pobjTarget(field, pk_VERB_FldReferenceInt);
    ref.pComponent = pobjTarget(field, pk_VERB_FldReferenceCom);
    // The view's own answer also sets the flag, so a field can count as a reference while all
    // three pointers are null.
    ref.fIsReference = field.fIsReferenceField() || ref.pField || ref.pInterface || ref.pComponent;
    return ref;
}

int ADFieldIncludes(JnObj* pField, JnObj* pPart)
{
    if (!pField || !pPart) return 0;
    // An attribute is settled by its scope alone, before a view is built; one scoped elsewhere
    // still goes on to the triples.
    if (pPart->pkGetObjType() == pk_TYPE_Attribute && pPart->pobjGetScope() == pField) return 1;
    JnGenFld field(pField, nullptr, 1, 0);
    return fHasTarget(field.pkGetQryPropObject(), pk_VERB_FldIncludesFld, pPart);
}

// Appends to the list without emptying it; an object that is not a Field adds nothing.
void ADIncludedFields(JnObj* pField, JnContainer<JnObj>& out)
{
    if (!pField || pField->pkGetObjType() != pk_TYPE_Field) return;
    JnGenFld field(pField, nullptr, 1, 0);
    // Without a query object only the included fields are skipped; the attributes below are still
    // added.
    if (JnQryObj* pQry = field.pkGetQryPropObject()) {
        JnContainer<JnQryTrp> triples;
        pQry->iQueryTriples(triples, pk_VERB_FldIncludesFld, 0, 0);
        for (JnQryTrp* pTriple : triples)
            if (JnObj* pPart = pTriple->pkGetTarget() ? pTriple->pkGetTarget()->pobjGetReal() : nullptr)
                out.AddToTail(pPart);
    }
    JnContainer<JnObj> attributes;
    pk_TYPE_Attribute->FindObject(pField, attributes);
    for (JnObj* pAttribute : attributes) out.AddToTail(pAttribute);
}

int ADComponentReaches(JnObj* pComponent, JnObj* pObj)
{
    if (!pComponent || !pObj) return 0;
    // The component itself counts without a query; the interfaces are compared by object identity.
    if (pComponent == pObj) return 1;
    JnGenObj component(pComponent, nullptr, 0);
    return fHasTarget(component.pkGetQueryObject(), pk_VERB_ComImplementsInt, pObj);
}

// Like ADIncludedFields it only appends; a null component or verb leaves the vector as it was.
void ADComponentInterfaces(JnObj* pComponent, std::vector<JnObj*>& out)
{
    if (!pComponent || !pk_VERB_ComImplementsInt) return;
    JnGenObj component(pComponent, nullptr, 0);
    JnQryObj* pQry = component.pkGetQueryObject();
    if (!pQry) return;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pk_VERB_ComImplementsInt, 0, 0);
    for (JnQryTrp* pTriple : triples)
        if (JnObj* p = pTriple->pkGetTarget() ? pTriple->pkGetTarget()->pobjGetReal() : nullptr) out.push_back(p);
}

JnObj* ADFieldTypeSystem(JnObj* pObj)
{
    if (!pObj || !pObj->fIsStored()) return nullptr;
    if (pObj->pkGetObjType() == pk_TYPE_System) return pObj;
    // The attribute gives way to its scope, and the next test then applies to that scope: an
    // attribute scoped by something other than a Field ends with null.
    if (pObj->pkGetObjType() == pk_TYPE_Attribute && pObj->pobjGetScope()) pObj = pObj->pobjGetScope();
    if (pObj->pkGetObjType() != pk_TYPE_Field) return nullptr;
    JnGenObj field(pObj, nullptr, 1);
    JnQryObj* pTarget = pk_VERB_FldTypeSys ? field.pkGetPropertyTarget(pk_VERB_FldTypeSys) : nullptr;
    return pTarget ? pTarget->pobjGetReal() : nullptr;
}

// Unlike ADFieldTypeSystem, an attribute is not read as its field here: it gives 0.
int ADFieldIsArray(JnObj* pField)
{
    if (!pField || !pField->fIsStored() || pField->pkGetObjType() != pk_TYPE_Field) return 0;
    return JnGenFld(pField, nullptr, 1, 0).fIsArray();
}
