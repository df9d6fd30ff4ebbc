// The SQL script of a view (its CREATE VIEW, whose query the SQL statement generator writes,
// and its index) and the prepared view description without a file that the view I/O code of
// the generators reads.
#pragma once

#include "program/gen/base/dbfile/jndbfvw.h"
#include "program/gen/base/dbfile/jnsqlgnr.h"

#include <string>
#include <unordered_map>

class JnSQLVwGnr : public JnDbfSQLGnr, public JnDbfVwGnr {
public:
    JnSQLVwGnr(JnObj* pView, int iFlavor, JnQrySto* pStore);

    const char* pszGetTitleFormat() override { return JnDbfVwGnr::pszGetTitleFormat(); }
    JnGenObj* pkNewGenObj(JnQryObj* pQry) override { return JnDbfVwGnr::pkNewGenObj(pQry); }
    JnDbfTableRef* pkNewTableRef(JnQryObj* pTable, int iRef) override;
    void CollectExtraColumns() override;
    void MakeWrittenSymbols() override;
    int GenerateBody() override;
    void WriteViewColumns();
    void WriteIndex(const char* pszViewName);

    // The correlation number of a table in the statement: 1, 2, 3 in order of first request.
    int iGetTableNumber(JnDbfTableRef* pTable);
    // Virtual fields, aggregates, explicit columns or an Oracle flavour.
    int fHasDerivedColumns();
    // A system value of the view; "" when unset.
    std::string ViewValue(JnVerb* pVerb);
    // Whether the key column collates descending.
    static int fIsDescending(JnDbfKeyColumn* pKey);
    // The SQL name of a generation object, blanks as "_".
    std::string BlankedSQLName(JnGenObj* pObj);

private:
    std::unordered_map<const JnDbfTableRef*, int> m_tableNumbers;
};

// The view prepared for the view I/O code; it writes nothing.
class JnSQLVwInfo : public JnSQLVwGnr {
public:
    JnSQLVwInfo(JnObj* pView, int iFlavor, JnQrySto* pStore);
    int Generate() override { return 0; }
    int GenerateBody() override { return 0; }
    // Whether the view passed its check and its statement model was built: an unprepared
    // description has no tables, columns or keys to write statements from.
    int fIsPrepared() const { return m_fPrepared; }

private:
    int m_fPrepared = 0;
};
