// The display records of the semantics editors.
#include "repository/view/jndisplay.h"
#include "repository/view/jnent.h"

#include "repository/metadata/jnmetatypes.h"
#include "repository/query/jnqryobj.h"

JnEntAtrDsp::JnEntAtrDsp(JnEntAtr* pAtr) : m_pRel(pAtr ? pAtr->pkGetRelation() : nullptr), m_pAtr(pAtr) {}

char* JnEntTmpDsp::pszGetTmpTxt(char* pszBuffer) const
{
    if (!pszBuffer) return nullptr;
    *pszBuffer = '\0';
    if (m_pTemplate) m_pTemplate->pszGetCompUniqueName(pszBuffer, 0, 0);
    return pszBuffer;
}

const char* JnEntTmpDsp::pszGetTypTxt() const
{
    JnObjType* pType = m_pTemplate ? m_pTemplate->pkGetType() : nullptr;
    return pType ? pType->pszGetSimpleName() : "";
}
