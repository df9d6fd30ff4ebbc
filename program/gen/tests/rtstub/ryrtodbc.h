// The run time's connection to the database: the ODBC driver manager (unixODBC, loaded by its
// file name on first use), one connection per data source for the program's length, and the
// statements of the view I/O wrapper prepared with their parameters bound.
#ifndef RYRTODBC_H
#define RYRTODBC_H

#include <memory>
#include <string>
#include <vector>

// A parameter or a column value: its text (the database converts), or null.
struct RyOdbcValue {
    enum Kind { Text, Double, Long };
    Kind eKind = Text;
    std::string str;
    double d = 0;
    long long ll = 0;
    bool fNull = false;
};

// What a statement answered: done, no row, or a key that exists already.
enum class RyOdbcResult { Ok, NoRow, Duplicate };

class RyOdbcStatement {
public:
    // The statement on the data source's connection: prepared with "?" in place of each
    // parameter; a database error is a run-time error with the driver's message.
    RyOdbcStatement(const std::string& strDataSource, const std::string& strText);
    ~RyOdbcStatement();
    RyOdbcStatement(const RyOdbcStatement&) = delete;
    RyOdbcStatement& operator=(const RyOdbcStatement&) = delete;
    // Binds the values and executes; the rows it changed, or the rows it reads by Fetch.
    RyOdbcResult Execute(const std::vector<RyOdbcValue>& params);
    // The next row's columns as texts (null for a null column); false after the last row.
    bool fFetch(std::vector<RyOdbcValue>& row);
    long lRowCount();
    // The number of columns of its rows; 0 for a statement that reads none.
    int iColumns();

private:
    void* m_hStmt = nullptr;
    std::string m_strText;
    std::vector<RyOdbcValue> m_bound;
    std::vector<long> m_lengths;
};

// Commits or rolls back the work of every connection (ODBC connections run with automatic
// commits off only inside commit control).
void RyOdbcEndWork(bool fCommit);
void RyOdbcBeginWork();

#endif
