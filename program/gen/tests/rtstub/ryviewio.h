// Stub: view I/O, the prepared statements and the view I/O wrapper that executes them; the
// view description and its columns are in rywafx.h, as the function's header uses them.
#ifndef RYVIEWIO_H
#define RYVIEWIO_H

// The C types of the bound columns (SQL_C_...) are the common header's (rywafx.h).

// The comparisons of a positioned statement and the status of the last one.
enum { VIO_EQ, VIO_GT, VIO_GE, VIO_LE, VIO_LT, VIO_NEXT };
enum { VIO_OK, VIO_NOTFOUND, VIO_ERROR };

// A statement text of the SQL strings file; the where forms add a condition text.
class RySQLStatement {
public:
    explicit RySQLStatement(const char* pszText);
    RySQLStatement(const char* pszText, const char* pszWhere);
    RySQLStatement(const char* pszText, const RyFld& where);
};

class RyViewIO {
public:
    // Positioned statements: comparison, number of given keys and an optional extra
    // argument (a value or a numeric field).
    int Position(RySQLStatement* pStmt, int iComparison, int iKeys);
    int Position(RySQLStatement* pStmt, int iComparison, int iKeys, double dExtra);
    int Position(RySQLStatement* pStmt, int iComparison, int iKeys, const RyFld& extra);
    int PositionForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys);
    int PositionForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys, double dExtra);
    int PositionForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys, const RyFld& extra);
    int SelectAndFetch(RySQLStatement* pStmt, int iComparison, int iKeys);
    int SelectAndFetch(RySQLStatement* pStmt, int iComparison, int iKeys, double dExtra);
    int SelectAndFetch(RySQLStatement* pStmt, int iComparison, int iKeys, const RyFld& extra);
    int SelectAndFetchForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys);
    int SelectAndFetchForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys, double dExtra);
    int SelectAndFetchForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys, const RyFld& extra);
    // The next row of the open cursor.
    int Fetch(RySQLStatement* pStmt, int iDirection, int iKeys);

    int Insert(RySQLStatement* pStmt);
    int Update(RySQLStatement* pStmt, int iKeys);
    int Delete(RySQLStatement* pStmt, int iKeys, int fGivenKeys);

    // The where forms.
    int SelectString(RySQLStatement* pStmt);
    int SelectString(RySQLStatement* pStmt, double dExtra);
    int SelectString(RySQLStatement* pStmt, const RyFld& extra);
    int SelectStringForUpdate(RySQLStatement* pStmt);
    int SelectStringForUpdate(RySQLStatement* pStmt, double dExtra);
    int SelectStringForUpdate(RySQLStatement* pStmt, const RyFld& extra);
    int UpdateString(RySQLStatement* pStmt);
    int DeleteString(RySQLStatement* pStmt);

    void Close();

    // The status of the last statement, also set into the view status field when given.
    int RySetVioStatus();
    int RySetVioStatus(RyFld& status);

    // The bound buffers of the row by column index: the key columns of a statement and
    // every column.
    void* GetKeyColumn(int iIndex);
    void* GetColumn(int iIndex);

    // Exec SQL: the statement text formatted with the parameters; the second form limits
    // the rows.
    template <class... T> int ExecSql(const char*, T...) { return VIO_NOTFOUND; }
    template <class M, class... T> int ExecSqlMaxRow(const char*, const M&, T...) { return VIO_NOTFOUND; }
};

// A column of an Exec SQL result: name, view I/O type, size, decimals, flags, C type.
struct vioFieldInfo {
    const char* pszName;
    int iType;
    int iSize;
    int iDecimals;
    int iFlags;
    int iCType;
};
enum { SQL_C_BLOB = SQL_C_BINARY };

#endif
