// The generation value.
#include "repository/genobj/jngenval.h"

#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"

#include <cstring>

namespace {
char* pszCopy(const char* psz)
{
    size_t n = std::strlen(psz ? psz : "");
    char* pszNew = new char[n + 1];
    std::memcpy(pszNew, psz ? psz : "", n + 1);
    return pszNew;
}
} // namespace

JnGenVal::JnGenVal(JnObj* pValue, JnQrySto* pStore) : JnGenObj(pValue, pStore, 0)
{
    m_pszValue = LoadLP();
    SetId();
    SetFieldId();
}

JnGenVal::JnGenVal(JnQryObj* pValue) : JnGenObj(pValue, 0, 0)
{
    m_pszValue = LoadLP();
    SetId();
    SetFieldId();
}

// Each copy owns a copy of the literal, so that each frees its own.
JnGenVal::JnGenVal(const JnGenVal& other)
    : JnGenObj(other), m_pszValue(pszCopy(other.m_pszValue)), m_strId(other.m_strId), m_strFieldId(other.m_strFieldId)
{
}

JnGenVal& JnGenVal::operator=(const JnGenVal& other)
{
    if (this == &other) return *this;
    JnGenObj::operator=(other);
    delete[] m_pszValue;
    m_pszValue = pszCopy(other.m_pszValue);
    m_strId = other.m_strId;
    m_strFieldId = other.m_strFieldId;
    return *this;
}

JnGenVal::~JnGenVal() { delete[] m_pszValue; }

char* JnGenVal::LoadLP()
{
    JnLargeProperty* pLiteral = pkGetLargeProperty(LP_VALUE);
    char* pszText = pLiteral ? pLiteral->pszGetText() : nullptr;
    return pszText ? pszText : pszCopy("");
}

void JnGenVal::SetId()
{
    m_strId.Empty();
    if (JnObj* pObj = pobjGetRealObject()) m_strId.Format("%010d", static_cast<int>(pObj->surGetSurrogate()));
}

void JnGenVal::SetFieldId()
{
    m_strFieldId.Empty();
    JnObj* pObj = pobjGetRealObject();
    if (JnObj* pField = pObj ? pObj->pobjGetScope() : nullptr)
        m_strFieldId.Format("%010d", static_cast<int>(pField->surGetSurrogate()));
}
