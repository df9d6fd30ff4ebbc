// The database object generator: a function of type "Database" in a data-access language
// whose hand-written SQL, kept in its source code object, is copied into the source
// directory of its implementation under a header of SQL comments.
#pragma once

#include "program/gen/base/jngendriver.h"
#include "program/gen/base/jngnr.h"

class JnImplObj;

class JnDbObjGnr : public JnGnr {
public:
    explicit JnDbObjGnr(JnObj* pFunction);

    // "JDBC", "Oracle", "OracleWinNT" or "ODBCWinNT" by the function's language (any case);
    // "ODBC" for any other.
    const char* pszGetImplKey() override;
    int GenerateBody() override;
    void WriteCommentPrefix() override;
    void WriteTitleLine() override;
    void WriteRuleLine() override;
    int Generate() override;
    // Ends a begun line when asked, then writes "-- " at the column.
    virtual void WriteSQLCommentPrefix(int fNewLine);

private:
    JnImplObj* m_pImplObj = nullptr;
};

// The data-access languages whose functions the database object generator writes.
inline constexpr const char* kDbObjLanguages[] = {"Oracle", "OracleWinNT", "ODBC", "ODBCWinNT", "JDBC", "JDBCOracle"};

// The driver's factory of the database object generator.
JnFunctionGenFactory DbObjGenFactory();
