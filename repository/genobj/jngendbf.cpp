// The database-file generation objects: construction, ownership and their lists.
#include "repository/genobj/jngendbf.h"

JnGenDbfFld::JnGenDbfFld(JnObj* pField, JnQrySto* pStore) : JnGenFld(pField, pStore, 0, 1) { Init(); }

JnGenDbfFld::JnGenDbfFld(JnQryObj* pField) : JnGenFld(pField, 0, 1, 0) { Init(); }

JnGenDbfFld::~JnGenDbfFld()
{
    for (JnGenDbfFld* p : m_components) delete p;
    delete m_pArray;
}

int JnGenDbfFld::iGetIncludedFields(JnContainer<JnGenDbfFld>& out)
{
    out.FlushElems();
    out.CopyContainer(m_components);
    return m_components.iGetLength();
}

JnGenDbfArr::JnGenDbfArr(JnObj* pNumber, JnQrySto* pStore) : JnGenObj(pNumber, pStore, 0) { Init(); }

JnGenDbfArr::JnGenDbfArr(JnQryObj* pNumber) : JnGenObj(pNumber, 0, 0) { Init(); }

JnGenDbfArr::~JnGenDbfArr()
{
    for (JnGenDbfFld* p : m_elements) delete p;
}

int JnGenDbfArr::iGetFieldElements(JnContainer<JnGenDbfFld>& out)
{
    out.FlushElems();
    out.CopyContainer(m_elements);
    return m_elements.iGetLength();
}

JnGenQlfDbfFld::JnGenQlfDbfFld(JnGenObj* pField, JnGenObj* pQualifier, JnObj* pAttribute, JnQrySto* pStore)
    : JnGenObj(pAttribute, pStore, 0), m_pField(pField), m_pQualifier(pQualifier)
{
}

JnGenQlfDbfFld::JnGenQlfDbfFld(JnGenObj* pField, JnGenObj* pQualifier, JnQryObj* pAttribute)
    : JnGenObj(pAttribute, 0, 0), m_pField(pField), m_pQualifier(pQualifier)
{
}

JnGenQlfDbfFld::~JnGenQlfDbfFld() = default;
