// A value of a field as the value semantics read it: its text, the integer and decimal
// parts and the sign of a number, and the field query object it belongs to.
#pragma once

#include "platform/ryutil/rystring.h"

class JnQryObj;

class JnFldVal {
public:
    JnFldVal(JnQryObj* pField, const char* pszValue, const char* pszInteger, const char* pszDecimals, char cSign,
             int fNumeric)
        : m_pField(pField), m_strValue(pszValue), m_fHasValue(pszValue != nullptr), m_strInteger(pszInteger),
          m_strDecimals(pszDecimals), m_cSign(cSign), m_fNumeric(fNumeric)
    {
    }
    JnFldVal(const JnFldVal&) = delete;
    JnFldVal& operator=(const JnFldVal&) = default;

    const char* pszGetValue() const { return m_fHasValue ? static_cast<const char*>(m_strValue) : nullptr; }
    const char* pszGetInteger() const { return m_strInteger; }
    const char* pszGetDecimals() const { return m_strDecimals; }
    int fIsNumeric() const { return m_fNumeric; }
    int fIsDefined() const { return m_pField && m_fHasValue; }
    int fIsNegative() const { return m_cSign == '-'; }
    JnQryObj* pkGetField() const { return m_pField; }

private:
    JnQryObj* m_pField;
    RyString m_strValue;
    int m_fHasValue;
    RyString m_strInteger;
    RyString m_strDecimals;
    char m_cSign;
    int m_fNumeric;
};
