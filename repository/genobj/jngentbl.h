// The generation object of a table, with the table semantics cached on its query object.
#pragma once

#include "repository/genobj/jngenobj.h"

class JnEntTbl;

class JnGenTbl : public JnGenObj {
public:
    JnGenTbl(JnObj* pTable, JnQrySto* pStore);
    explicit JnGenTbl(JnQryObj* pTable);
    ~JnGenTbl() override;

    // The table semantics and the flags of the table's language value.
    void Init() override;
    // Fails without table semantics or with its errors; an entity with errors is reported.
    int fCheckObject() override;

    // The table semantics; null when the object is no table.
    JnEntTbl* pkGetTable() const { return m_pTable; }
    int fIsODBC() const { return m_fODBC; }
    int fIsODBCNT() const { return m_fODBCNT; }
    int fIsOracleHPUX() const { return m_fOracle; }
    int fIsOracleNT() const { return m_fOracleNT; }
    int fIsJDBC() const { return m_fJDBC; }
    int fIsJDBCOracle() const { return m_fJDBCOracle; }
    // The Name object of the field's column, from the implementation name of the first column
    // triple of the field; null without one.
    JnObj* pobjGetExternalFieldName(JnGenObj* pField);

private:
    JnEntTbl* m_pTable = nullptr;
    int m_fODBC = 0;
    int m_fODBCNT = 0;
    int m_fOracle = 0;
    int m_fOracleNT = 0;
    int m_fJDBC = 0;
    int m_fJDBCOracle = 0;
};
