// What tokens ask of a field's generation view: whether it is a reference field and what
// it references. The one place where tokens reach the generation field.
#pragma once

class JnObj;

struct JnADFieldReference {
    int fIsReference = 0;
    // The referenced field, interface or component; at most one is set.
    JnObj* pField = nullptr;
    JnObj* pInterface = nullptr;
    JnObj* pComponent = nullptr;
};

// The reference of a stored field (an attribute is read as its field).
JnADFieldReference ADFieldReference(JnObj* pField);
