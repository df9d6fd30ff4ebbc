// The generation objects of tables and views: a table's or view's generation object with the
// table or view semantics cached on its query object.
#pragma once

#include "repository/genobj/jngenobj.h"

class JnEntTbl;
class JnEntVw;

class JnGenTbl : public JnGenObj {
public:
    JnGenTbl(JnObj* pTable, JnQrySto* pStore);
    explicit JnGenTbl(JnQryObj* pTable);
    ~JnGenTbl() override;

    // The table semantics; null when the object is no table.
    JnEntTbl* pkGetTable() const { return m_pTable; }

private:
    JnEntTbl* m_pTable = nullptr;
};

class JnGenVw : public JnGenObj {
public:
    JnGenVw(JnObj* pView, JnQrySto* pStore);
    explicit JnGenVw(JnQryObj* pView);
    ~JnGenVw() override;

    // The view semantics; null when the object is no view.
    JnEntVw* pkGetView() const { return m_pView; }

private:
    JnEntVw* m_pView = nullptr;
};
