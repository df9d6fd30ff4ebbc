// View I/O, the prepared statements and the view I/O wrapper that executes them; the view
// description and its columns are in rywafx.h, as the function's header uses them.
#ifndef RYVIEWIO_H
#define RYVIEWIO_H

// Exec SQL's format and its arguments must agree: the compiler checks each call.
#pragma GCC diagnostic error "-Wformat"

#include <string>
#include <vector>

// The C types of the bound columns (SQL_C_...) are the common header's (rywafx.h).

// The comparisons of a positioned statement and the status of the last one.
enum { VIO_EQ, VIO_GT, VIO_GE, VIO_LE, VIO_LT, VIO_NEXT };
// The status of the last statement: done, no (more) row, refused by the database, a row of
// that key exists already.
enum { VIO_OK, VIO_NOTFOUND, VIO_ERROR, VIO_DUPKEY };

// A statement text of the SQL strings file; the where forms add a condition text (a field's
// value as text), whose quoted literals become parameters bound in their place. A condition
// that holds a second statement, a comment or an open quote is a run-time error.
class RySQLStatement {
public:
    explicit RySQLStatement(const char* pszText);
    RySQLStatement(const char* pszText, const char* pszWhere);
    RySQLStatement(const char* pszText, const RyFld& where);
    const char* pszGetText() const { return m_strText.c_str(); }
    // The condition's literals, in the order of their markers.
    const std::vector<std::string>& rkGetLiterals() const { return m_literals; }

private:
    void AddCondition(const std::string& strWhere);
    // The where text into the text, its literals made bound markers.
    void BindCondition(const std::string& strWhere);
    std::string m_strText;
    std::vector<std::string> m_literals;
};

// A bound column of the wrapper's row, read and written as its own view I/O type only: a
// cast to another type, or to a field class that is not a column's, does not compile, and a
// column of another type than the one the generated code names is a run-time error.
template <class T, class = void> struct RyIsViewColumn : std::false_type {
};
template <class T> struct RyIsViewColumn<T, std::void_t<decltype(T::kVioType)>> : std::is_base_of<RyFld, T> {
};
class RyViewColumn {
public:
    explicit RyViewColumn(RyFld* pField, int iType) : m_pField(pField), m_iType(iType) {}
    template <class T> explicit operator T*() const
    {
        static_assert(RyIsViewColumn<T>::value, "a column is read and written as its view I/O type (vio...)");
        if constexpr (RyIsViewColumn<T>::value)
            return static_cast<T*>(pkChecked(T::kVioType));
        else
            return nullptr;
    }

private:
    RyFld* pkChecked(int iType) const;
    RyFld* m_pField;
    int m_iType;
};

class RyViewIO {
public:
    // The wrapper of a view description's columns, or of an Exec SQL result's fields
    // (name, VIO type, size, decimals, flags, C type).
    explicit RyViewIO(RyViewDescription* pView);
    RyViewIO(const char* pszView, int iFields, const struct vioFieldInfo* pFields, const char* pszConnection);
    RyViewIO(const RyViewIO&) = delete;
    RyViewIO& operator=(const RyViewIO&) = delete;
    ~RyViewIO();

    // Positioned statements: comparison, number of given keys and an optional extra
    // argument (a value or a numeric field).
    int Position(RySQLStatement* pStmt, int iComparison, int iKeys);
    int Position(RySQLStatement* pStmt, int iComparison, int iKeys, double dExtra);
    int Position(RySQLStatement* pStmt, int iComparison, int iKeys, const RyNumFldBase& extra);
    int PositionForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys);
    int PositionForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys, double dExtra);
    int PositionForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys, const RyNumFldBase& extra);
    int SelectAndFetch(RySQLStatement* pStmt, int iComparison, int iKeys);
    int SelectAndFetch(RySQLStatement* pStmt, int iComparison, int iKeys, double dExtra);
    int SelectAndFetch(RySQLStatement* pStmt, int iComparison, int iKeys, const RyNumFldBase& extra);
    int SelectAndFetchForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys);
    int SelectAndFetchForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys, double dExtra);
    int SelectAndFetchForUpdate(RySQLStatement* pStmt, int iComparison, int iKeys, const RyNumFldBase& extra);
    // The next row of the open cursor.
    int Fetch(RySQLStatement* pStmt, int iDirection, int iKeys);

    int Insert(RySQLStatement* pStmt);
    int Update(RySQLStatement* pStmt, int iKeys);
    int Delete(RySQLStatement* pStmt, int iKeys, int fGivenKeys);

    // The where forms.
    int SelectString(RySQLStatement* pStmt);
    int SelectString(RySQLStatement* pStmt, double dExtra);
    int SelectString(RySQLStatement* pStmt, const RyNumFldBase& extra);
    int SelectStringForUpdate(RySQLStatement* pStmt);
    int SelectStringForUpdate(RySQLStatement* pStmt, double dExtra);
    int SelectStringForUpdate(RySQLStatement* pStmt, const RyNumFldBase& extra);
    int UpdateString(RySQLStatement* pStmt);
    int DeleteString(RySQLStatement* pStmt);

    void Close();

    // The status of the last statement, also set into the view status field when given.
    int RySetVioStatus();
    int RySetVioStatus(RyNumFldBase& status);

    // The bound buffers of the row by column index: the key columns of a statement and
    // every column.
    RyViewColumn GetKeyColumn(int iIndex);
    RyViewColumn GetColumn(int iIndex);

    // Exec SQL: the statement with a parameter bound in place of each format marker, the
    // arguments in the markers' C types ("%s" a text, "%f" a double, "%i" an int, "%ld" a
    // long, "%lld" a long long); the second form limits the rows. A query's rows are read
    // into the result's columns by the Fetch Next after it, the first one too; its status is
    // VIO_OK when it has a row.
    int ExecSql(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    int ExecSqlMaxRow(const char* pszFormat, RyNumVal maxRows, ...) __attribute__((format(printf, 2, 4)));

private:
    struct RyViewIOState* m_p;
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
