// Qualified ids.
#include "panel/prop/jnqualid.h"

#include "panel/prop/jnpropio.h"

// Orders qualified ids and moves them to and from their binary and text forms, comparing the
// surrogate first although the stored record begins with the kind.
int JnQualId::iCompare(const JnQualId& other) const
{
    // Comparing instead of subtracting avoids overflow between values far apart.
    if (m_lSur != other.m_lSur) return m_lSur < other.m_lSur ? -1 : 1;
    if (m_lOffset != other.m_lOffset) return m_lOffset < other.m_lOffset ? -1 : 1;
    if (m_iKind != other.m_iKind) return m_iKind < other.m_iKind ? -1 : 1;
    return 0;
}

int JnQualId::fLoad(JnFileDesc& file)
{
    int iKind;
    int32_t lOffset, lSur;
    if (!fReadInt16(file, iKind) || !file.fReadInt(lOffset) || !file.fReadInt(lSur)) return 0;
    // Members change only after all three reads succeed, so a short file leaves the id as it was.
    m_iKind = static_cast<int16_t>(iKind);
    m_lOffset = lOffset;
    m_lSur = lSur;
    return 1;
}

int JnQualId::fSave(JnFileDesc& file) const
{
    return fWriteInt16(file, m_iKind) && file.fWriteInt(m_lOffset) && file.fWriteInt(m_lSur);
}

RyString JnQualId::Text() const
{
    RyString str;
    str.Format("%d,%d,%d", m_iKind, m_lOffset, m_lSur);
    return str;
}

int JnQualId::fSaveAsText(JnFileDesc& file) const
{
    if (file.fPrintf("%d %d ", m_iKind, m_lOffset) < 0) return 0;
    return file.fPrintf("%d ", m_lSur) >= 0;
}
