// The literal of a field value, found on the value or what it inherits from, and read as a
// number.
#include "repository/view/jnfldval.h"

#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"

#include "platform/ryutil/jncontainer.h"

#include <cctype>
#include <cstring>

// Finds the property that holds the literal, copies its text and splits that into sign, integer
// digits and decimals, all during construction. When neither the value nor an ancestor has such a
// property, the text flag stays unset and nothing is parsed.
JnFldVal::JnFldVal(JnQryObj* pValue) : m_pValue(pValue)
{
    m_pProperty = pkFindRealValue();
    if (!m_pProperty) return;
    char* pszText = m_pProperty->pszGetText();
    m_strText = pszText ? pszText : "";
    // The text is an array this caller must free, so it is released only after being copied.
    delete[] pszText;
    m_fHasText = 1;
    Init();
}

JnQryObj* JnFldVal::pkGetField() const { return m_pValue ? m_pValue->pkGetScope() : nullptr; }

JnLargeProperty* JnFldVal::pkFindRealValue() const
{
    if (!m_pValue) return nullptr;
    if (JnObj* pReal = m_pValue->pobjGetReal())
        if (JnLargeProperty* p = pReal->pkFindLargeProperty(LP_VALUE, 1)) return p;
    JnContainer<JnQryObj> ancestors;
    m_pValue->iQueryInheritenceObjects(ancestors);
    for (JnQryObj* pAncestor : ancestors) {
        // The value itself was tried first, so it is skipped if the ancestor list contains it.
        JnObj* pReal = pAncestor != m_pValue ? pAncestor->pobjGetReal() : nullptr;
        if (JnLargeProperty* p = pReal ? pReal->pkFindLargeProperty(LP_VALUE, 1) : nullptr) return p;
    }
    return nullptr;
}

void JnFldVal::Init()
{
    const char* p = m_strText;
    if (!*p) return;
    if (*p == '+' || *p == '-') m_cSign = *p++;
    const char* pInteger = p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    m_strInteger = std::string(pInteger, p);
    if (*p == '.') ++p;
    const char* pDecimals = p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    m_strDecimals = std::string(pDecimals, p);
    // Trailing characters or a lack of digits end the parse as non-numeric, though sign and digits
    // already stored remain; "5." and ".5" both pass.
    if (*p || (m_strInteger.IsEmpty() && m_strDecimals.IsEmpty())) return;
    m_fNumeric = 1;
    // Leading zeros go: "-007.50" gives '-', "7" and "50", while "0.5" leaves the integer part
    // empty.
    const char* pFirst = std::strpbrk(static_cast<const char*>(m_strInteger), "123456789");
    m_strInteger = pFirst ? pFirst : "";
}
