// The generation value: the generation object of a value object, with its literal and the
// ten-digit identifiers of the value and its field.
#pragma once

#include "repository/genobj/jngenobj.h"

#include "platform/ryutil/rystring.h"

class JnGenVal : public JnGenObj {
public:
    JnGenVal(JnObj* pValue, JnQrySto* pStore);
    explicit JnGenVal(JnQryObj* pValue);
    JnGenVal(const JnGenVal& other);
    JnGenVal& operator=(const JnGenVal& other);
    // Frees the literal.
    ~JnGenVal() override;

    // A new copy of the literal, its own or inherited; "" without one, never null.
    char* LoadLP();
    // The value's and its field's surrogates as "%010ld" writes them; no field, "".
    void SetId();
    void SetFieldId();
    const char* GetValue() const { return m_pszValue; }
    RyString GetId() const { return m_strId; }
    RyString GetFieldId() const { return m_strFieldId; }

private:
    char* m_pszValue = nullptr;
    RyString m_strId;
    RyString m_strFieldId;
};
