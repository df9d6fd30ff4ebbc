// Alias tables.
#include "repository/lclmdl/jnaliastbl.h"

JnAliasTbl::JnAliasTbl(int iId) : m_iId(iId), m_piAliases(new int[kEntries]) { Init(); }

JnAliasTbl::~JnAliasTbl() { delete[] m_piAliases; }

void JnAliasTbl::Init()
{
    for (int i = 0; i < kEntries; ++i) m_piAliases[i] = -1;
}

int JnAliasTbl::fKeep() const
{
    for (int i = 0; i < kEntries; ++i)
        if (m_piAliases[i] != -1 && m_piAliases[i] != i) return 1;
    return 0;
}

int JnAliasTbl::GetAlias(int iIndex) const
{
    return iIndex >= 0 && iIndex < kEntries ? m_piAliases[iIndex] : -1;
}

void JnAliasTbl::SetAlias(int iIndex, int iValue)
{
    if (iIndex >= 0 && iIndex < kEntries) m_piAliases[iIndex] = iValue;
}
