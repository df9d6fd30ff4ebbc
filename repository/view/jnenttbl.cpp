// Table semantics: the table's query object in the store asked for, its entity and its columns.
#include "repository/view/jnenttbl.h"
#include "repository/view/jnent.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryquerystoremgr.h"

JnEntTbl::JnEntTbl(JnEnt* pEnt, JnQryObj* pTable, int fReportsErrors, RyQryData* pNext)
    : RyQryData(kEntTbl, pNext), m_pGiven(pTable), m_fReportsErrors(fReportsErrors), m_pTable(pTable), m_pEnt(pEnt)
{
    Validate();
}

JnEntTbl::JnEntTbl(JnObj* pTable, int fReportsErrors, RyQryData* pNext)
    : RyQryData(kEntTbl, pNext), m_pTableObj(pTable), m_fOwnStore(1), m_fReportsErrors(fReportsErrors),
      m_pClient(new RyQueryStoreClient(0))
{
    JnQrySto* pStore = m_pClient->GetQueryStore();
    m_pTable = pStore && pTable ? pStore->pkQueryReal(pTable) : nullptr;
    m_pEnt = m_pTable ? JnEntSto::pkAddEntity(m_pTable->pkGetScope(), 0) : nullptr;
    Validate();
}

JnEntTbl::JnEntTbl(JnQryObj* pTable, int fOwnStore, int fReportsErrors, RyQryData* pNext)
    : RyQryData(kEntTbl, pNext), m_pGiven(pTable), m_fOwnStore(fOwnStore), m_fReportsErrors(fReportsErrors)
{
    if (fOwnStore) {
        m_pClient = new RyQueryStoreClient(0);
        JnQrySto* pStore = m_pClient->GetQueryStore();
        m_pTable = pStore && pTable ? pStore->pkQueryQueryObject(pTable) : nullptr;
    } else {
        m_pTable = pTable;
    }
    m_pEnt = m_pTable ? JnEntSto::pkAddEntity(m_pTable->pkGetScope(), 0) : nullptr;
    Validate();
}

JnEntTbl::~JnEntTbl() { delete m_pClient; }

JnEntTbl* JnEntTbl::GetJnEntTbl(JnEnt*, JnQryObj* pQry, int fReport)
{
    if (!pQry || pQry->pkGetType() != pk_TYPE_Table) return nullptr;
    return RyQryData::GetJnEntTbl(pQry, fReport);
}

void JnEntTbl::Validate()
{
    if (!m_pTable) return;
    JnContainer<JnQryTrp> all;
    m_pTable->iQueryTriples(all, nullptr, 0, 0);
    m_definition.FlushElems();
    m_pTable->iQueryTriples(m_definition, pk_VERB_TblColumnFld, 0, 0);
}

int JnEntTbl::fHasErrors() const
{
    for (int f : m_afErrors)
        if (f) return 1;
    return 0;
}

int JnEntTbl::fDefinesField(JnQryObj* pField) const
{
    for (JnQryTrp* t : m_definition)
        if (t->pkGetTarget() == pField) return 1;
    return 0;
}
