// The literal of a field value (a Value object of a field): its text and, for a number, its
// sign, integer digits and decimal digits.
#pragma once

#include "platform/ryutil/rystring.h"

class JnQryObj;
class JnLargeProperty;

class JnFldVal {
public:
    // Finds the value's literal, copies its text and reads it.
    explicit JnFldVal(JnQryObj* pValue);
    JnFldVal(const JnFldVal&) = delete;
    JnFldVal& operator=(const JnFldVal&) = default;

    // The literal's text; null without a literal.
    const char* pszGetValue() const { return m_fHasText ? static_cast<const char*>(m_strText) : nullptr; }
    const char* pszGetInteger() const { return m_strInteger; }
    const char* pszGetDecimals() const { return m_strDecimals; }
    int fIsNumeric() const { return m_fNumeric; }
    int fIsDefined() const { return m_pProperty && m_fHasText; }
    int fIsNegative() const { return m_cSign == '-'; }
    // The value's field (its scope).
    JnQryObj* pkGetField() const;

private:
    // The value's own literal, else the first of the stored objects it inherits from.
    JnLargeProperty* pkFindRealValue() const;
    // Sign, digits, an optional point, digits: anything else makes the literal not numeric.
    void Init();

    JnQryObj* m_pValue;
    JnLargeProperty* m_pProperty = nullptr;
    RyString m_strText;
    int m_fHasText = 0;
    int m_fNumeric = 0;
    RyString m_strInteger;
    RyString m_strDecimals;
    char m_cSign = '+';
};
