// The generation object of a table.
#include "repository/genobj/jngentbl.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/utils/rycallbacks.h"
#include "repository/view/jncompname.h"
#include "repository/view/jnenttbl.h"

#include "resources/ids/dblanguages.h"
#include "resources/ids/tableset.h"

#include "platform/ryutil/jncontainer.h"

JnGenTbl::JnGenTbl(JnObj* pTable, JnQrySto* pStore) : JnGenObj(pTable, pStore, 0) { Init(); }

JnGenTbl::JnGenTbl(JnQryObj* pTable) : JnGenObj(pTable, 0, 0) { Init(); }

JnGenTbl::~JnGenTbl() = default;

void JnGenTbl::Init()
{
    m_pTable = JnEntTbl::GetJnEntTbl(nullptr, pkGetQueryObject(), 0);
    m_fODBC = fHasSysValue(pk_VERB_TblLanguageSys, kTxtLanguageODBC);
    m_fODBCNT = fHasSysValue(pk_VERB_TblLanguageSys, kTxtLanguageODBCWinNT);
    m_fOracle = fHasSysValue(pk_VERB_TblLanguageSys, kTxtLanguageOracle);
    m_fOracleNT = fHasSysValue(pk_VERB_TblLanguageSys, kTxtLanguageOracleWinNT);
    m_fJDBC = fHasSysValue(pk_VERB_TblLanguageSys, kTxtLanguageJDBC);
    m_fJDBCOracle = fHasSysValue(pk_VERB_TblLanguageSys, kTxtLanguageJDBCOracle);
}

int JnGenTbl::fCheckObject()
{
    if (!JnGenObj::fCheckObject()) return 0;
    if (!m_pTable || m_pTable->fHasErrors()) return 0;
    if (!m_pTable->fEntityHasErrors()) return 1;
    if (pkRepoCallbacks())
        pkRepoCallbacks()->ErrorLog(kMsgTblEntityErrors, strJnCompName(m_pTable->pkGetQueryObject()).c_str());
    return 0;
}

JnObj* JnGenTbl::pobjGetExternalFieldName(JnGenObj* pField)
{
    JnQryObj* pTable = pkGetQueryObject();
    JnQryObj* pSought = pField ? pField->pkGetQueryObject() : nullptr;
    if (!pTable || !pSought) return nullptr;
    JnContainer<JnQryTrp> columns;
    pTable->iQueryTriples(columns, pk_VERB_TblColumnFld, 0, 0);
    for (JnQryTrp* t : columns) {
        if (t->pkGetTarget() != pSought) continue;
        JnQryTrp* pImpl = t->pkQueryFirstTriple(pk_VERB_TrpImplNme);
        return pImpl && pImpl->pkGetTarget() ? pImpl->pkGetTarget()->pobjMakeReal(nullptr) : nullptr;
    }
    return nullptr;
}
