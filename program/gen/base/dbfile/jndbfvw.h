// The view side of the database file generators: the tables a view reads (numbered by its
// joins), its columns from its attributes, the extra columns its selections and keys need,
// and its key columns in key order.
#pragma once

#include "program/gen/base/dbfile/jndbfgnr.h"

#include <vector>

class JnEntAtr;
class JnGenVw;
class JnQryObj;
class JnVwJoinSpec;

// A key column of a view.
struct JnDbfKeyColumn : JnDbfColumn {
    using JnDbfColumn::JnDbfColumn;
    int fHasPrecedence = 0;
    // The explicit precedence, else the 1-based position the key column was added at.
    int iPrecedence = 0;
    int fHasCollation = 0;
    // The collation value ("Descending").
    JnQryObj* pCollation = nullptr;
    int fUseAltSeq = 1;
    // The 1-based number of the atom within its attribute.
    int iAtomSeq = 1;
};

class JnDbfVwGnr : public virtual JnDbfGnr {
public:
    JnDbfVwGnr() : JnDbfGnr(nullptr, nullptr, 0) {}
    ~JnDbfVwGnr() override;

    const char* pszGetTitleFormat() override;
    JnGenObj* pkNewGenObj(JnQryObj* pQry) override;
    void CollectTables() override;
    void CollectColumns() override;
    void CollectKeys() override;
    // The table entry of a table of the view.
    virtual JnDbfTableRef* pkNewTableRef(JnQryObj* pTable, int iRef) = 0;

    // From the table with the reference, the table the view's navigation to the virtual
    // attribute reaches.
    JnDbfTableRef* pkGetJoinedTable(JnEntAtr* pVirtual, int iRef);
    // The columns of one attribute read from the start table, numbered by it.
    void AddAttributeColumns(JnEntAtr* pAttr, JnDbfTableRef* pStart, std::vector<JnDbfColumn*>& rOut);
    // The column of a field: with a join specification the extra column numbered by its
    // from-reference first (null when none and that reference is not 1); then the first
    // column, then the first extra column numbered 1.
    JnDbfColumn* pkFindViewColumn(JnGenObj* pField, JnVwJoinSpec* pSpec);

    JnGenVw* pkGetGenVw() const;
    std::vector<JnDbfKeyColumn*>& rkGetKeys() { return m_keys; }
    std::vector<JnDbfColumn*>& rkGetExtraColumns() { return m_extraColumns; }

protected:
    std::vector<JnDbfColumn*> m_extraColumns;
    std::vector<JnDbfKeyColumn*> m_keys;
};
