// What tokens ask of a field's generation view: whether it is a reference field, what it
// references, and which fields it includes. The one place where tokens reach the
// generation field.
#pragma once

#include <vector>

class JnObj;
template <class T> class JnContainer;

struct JnADFieldReference {
    int fIsReference = 0;
    // The referenced field, interface or component; at most one is set.
    JnObj* pField = nullptr;
    JnObj* pInterface = nullptr;
    JnObj* pComponent = nullptr;
};

// The reference of a stored field (an attribute is read as its field): a field that
// references a field, an interface or a component is a reference field.
JnADFieldReference ADFieldReference(JnObj* pField);
// Whether the part is one of the field's included fields (FldIncludesFld), or an attribute
// that the field scopes.
int ADFieldIncludes(JnObj* pField, JnObj* pPart);
// The field's included fields (FldIncludesFld targets) and then the attributes it scopes.
void ADIncludedFields(JnObj* pField, JnContainer<JnObj>& out);
// Whether the object is among the interfaces that a component reference field reaches: the
// component itself and the interfaces it implements (ComImplementsInt).
int ADComponentReaches(JnObj* pComponent, JnObj* pObj);
// Appends the interfaces the component implements (ComImplementsInt).
void ADComponentInterfaces(JnObj* pComponent, std::vector<JnObj*>& out);
// The type system of a stored field (its FldTypeSys target) or an attribute's field; a
// System object is its own; null for anything else.
JnObj* ADFieldTypeSystem(JnObj* pObj);
// Whether the stored field is an array (it has an occurs number).
int ADFieldIsArray(JnObj* pField);
