// The generation field: its construction and the flags read from the field's properties.
#include "repository/genobj/jngenfld.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"

JnGenFld::JnGenFld(JnObj* pField, JnQrySto* pStore, int fUseField, int fReportErrors)
    : JnGenObj(pField, pStore, fUseField)
{
    InitFlags(fReportErrors);
}

JnGenFld::JnGenFld(JnQryObj* pQry, int fUseField, int fReportErrors, int fSameStore)
    : JnGenObj(pQry, fUseField, fSameStore)
{
    InitFlags(fReportErrors);
}

JnGenFld::~JnGenFld() = default;

void JnGenFld::InitFlags(int fReportErrors)
{
    m_dwFlags = fReportErrors ? DWORD{kReportErrors} : DWORD{0};
    if (HasProperty(pk_VERB_FldOccursNbr)) m_dwFlags |= kArray;
    if (HasProperty(pk_VERB_FldIncludesFld)) m_dwFlags |= kStructure;
    if (HasProperty(pk_VERB_FldValueVal)) m_dwFlags |= kValues;
    if (HasProperty(pk_VERB_FldStateSte)) m_dwFlags |= kStates;
}

JnObj* JnGenFld::SkipAttribute(JnObj* pObj)
{
    return pObj && pObj->pkGetObjType() == pk_TYPE_Attribute ? pObj->pobjGetScope() : pObj;
}
