// The run time's connection to the database through the ODBC driver manager, loaded by its
// file name: connections by data source, prepared statements with bound parameters, rows
// read as texts.
#include "program/gen/tests/rtstub/ryrtodbc.h"

#include "program/gen/tests/rtstub/ryrtlog.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <map>

namespace {
using SQLHANDLE = void*;
using SQLRETURN = int16_t;
using SQLSMALLINT = int16_t;
using SQLUSMALLINT = uint16_t;
using SQLINTEGER = int32_t;
using SQLLEN = long;
using SQLULEN = unsigned long;
using SQLCHAR = unsigned char;

// The constants are spelled out here with the values of the ODBC call interface, since no ODBC
// header is included. They cross into a library loaded at run time, so a wrong value compiles and
// only shows as a refused or misread call.
constexpr SQLSMALLINT SQL_HANDLE_ENV = 1;
constexpr SQLSMALLINT SQL_HANDLE_DBC = 2;
constexpr SQLSMALLINT SQL_HANDLE_STMT = 3;
constexpr SQLINTEGER SQL_ATTR_ODBC_VERSION = 200;
constexpr SQLINTEGER SQL_ATTR_AUTOCOMMIT = 102;
// Passed as a length: the text ends at its zero byte.
constexpr SQLSMALLINT SQL_NTS = -3;
constexpr SQLSMALLINT SQL_PARAM_INPUT = 1;
constexpr SQLSMALLINT SQL_C_CHAR = 1;
constexpr SQLSMALLINT SQL_C_DOUBLE = 8;
constexpr SQLSMALLINT SQL_C_SBIGINT = -25;
constexpr SQLSMALLINT SQL_VARCHAR = 12;
constexpr SQLSMALLINT SQL_DOUBLE = 8;
constexpr SQLSMALLINT SQL_BIGINT = -5;
constexpr SQLRETURN SQL_NO_DATA = 100;
// Used both ways: a length of -1 sends a null parameter, and the same length coming back marks a
// null column.
constexpr SQLLEN SQL_NULL_DATA = -1;
constexpr SQLUSMALLINT SQL_DRIVER_NOPROMPT = 0;

// 0 is plain success and 1 is success with a message, such as a text cut to the buffer.
// SQL_NO_DATA (100) is not ok here, so callers that expect it test for it first.
bool fOk(SQLRETURN r) { return r == 0 || r == 1; }

// The driver manager's entries the run time calls.
struct Odbc {
    // The signatures are written by hand and filled in by name, so the compiler cannot check them
    // against the library. A changed parameter type must follow the ODBC interface exactly.
    SQLRETURN (*AllocHandle)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*) = nullptr;
    SQLRETURN (*FreeHandle)(SQLSMALLINT, SQLHANDLE) = nullptr;
    SQLRETURN (*SetEnvAttr)(SQLHANDLE, SQLINTEGER, void*, SQLINTEGER) = nullptr;
    SQLRETURN (*SetConnectAttr)(SQLHANDLE, SQLINTEGER, void*, SQLINTEGER) = nullptr;
    SQLRETURN(*DriverConnect)
    (SQLHANDLE, void*, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLUSMALLINT) = nullptr;
    SQLRETURN (*Prepare)(SQLHANDLE, SQLCHAR*, SQLINTEGER) = nullptr;
    SQLRETURN(*BindParameter)
    (SQLHANDLE, SQLUSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLSMALLINT, SQLULEN, SQLSMALLINT, void*, SQLLEN,
     SQLLEN*) = nullptr;
    SQLRETURN (*Execute)(SQLHANDLE) = nullptr;
    SQLRETURN (*Fetch)(SQLHANDLE) = nullptr;
    SQLRETURN (*GetData)(SQLHANDLE, SQLUSMALLINT, SQLSMALLINT, void*, SQLLEN, SQLLEN*) = nullptr;
    SQLRETURN (*NumResultCols)(SQLHANDLE, SQLSMALLINT*) = nullptr;
    SQLRETURN (*RowCount)(SQLHANDLE, SQLLEN*) = nullptr;
    SQLRETURN (*CloseCursor)(SQLHANDLE) = nullptr;
    SQLRETURN (*EndTran)(SQLSMALLINT, SQLHANDLE, SQLSMALLINT) = nullptr;
    SQLRETURN(*GetDiagRec)
    (SQLSMALLINT, SQLHANDLE, SQLSMALLINT, SQLCHAR*, SQLINTEGER*, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*) = nullptr;
    SQLHANDLE hEnv = nullptr;
    // One handle per data source text, kept for later statements. An entry may hold null after a
    // failed attempt, which is why the loops over the map test each handle.
    std::map<std::string, SQLHANDLE> connections;
};

// The address is copied byte by byte because dlsym gives an object pointer, which standard C++
// does not promise to convert to a function pointer. The assertion stops the build where the two
// differ in size.
template <class Fn> void Load(void* pLibrary, Fn& fn, const char* pszName)
{
    void* p = dlsym(pLibrary, pszName);
    if (!p) RyRtError("the ODBC driver manager has no %s", pszName);
    static_assert(sizeof fn == sizeof p);
    std::memcpy(&fn, &p, sizeof fn);
}

// The driver manager once loaded; commit control asked before any connection.
Odbc* s_pLoaded = nullptr;
// Set by RyOdbcBeginWork and not cleared in this source, so a connection opened later also starts
// with automatic commits off.
bool s_fCommitControl = false;

// Loads the library on first use and returns the same table afterwards. s_pLoaded is set only
// after the last step, so a failure on the way throws and the next call tries the whole load
// again.
Odbc& Driver()
{
    // Never destroyed: the statements of the program's static wrappers are freed after it.
    static Odbc& s_odbc = *new Odbc;
    if (s_pLoaded) return s_odbc;
    // The versioned name comes first; the plain name is tried only when that one is not found.
    void* pLibrary = dlopen("libodbc.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!pLibrary) pLibrary = dlopen("libodbc.so", RTLD_NOW | RTLD_GLOBAL);
    if (!pLibrary) RyRtError("the ODBC driver manager (libodbc.so.2) cannot be loaded");
    Load(pLibrary, s_odbc.AllocHandle, "SQLAllocHandle");
    Load(pLibrary, s_odbc.FreeHandle, "SQLFreeHandle");
    Load(pLibrary, s_odbc.SetEnvAttr, "SQLSetEnvAttr");
    Load(pLibrary, s_odbc.SetConnectAttr, "SQLSetConnectAttr");
    Load(pLibrary, s_odbc.DriverConnect, "SQLDriverConnect");
    Load(pLibrary, s_odbc.Prepare, "SQLPrepare");
    Load(pLibrary, s_odbc.BindParameter, "SQLBindParameter");
    Load(pLibrary, s_odbc.Execute, "SQLExecute");
    Load(pLibrary, s_odbc.Fetch, "SQLFetch");
    Load(pLibrary, s_odbc.GetData, "SQLGetData");
    Load(pLibrary, s_odbc.NumResultCols, "SQLNumResultCols");
    Load(pLibrary, s_odbc.RowCount, "SQLRowCount");
    Load(pLibrary, s_odbc.CloseCursor, "SQLCloseCursor");
    Load(pLibrary, s_odbc.EndTran, "SQLEndTran");
    Load(pLibrary, s_odbc.GetDiagRec, "SQLGetDiagRec");
    if (!fOk(s_odbc.AllocHandle(SQL_HANDLE_ENV, nullptr, &s_odbc.hEnv)))
        RyRtError("the ODBC environment cannot be made");
    // ODBC wants the version set on the environment before a connection handle is made from it.
    // The number travels in the pointer argument itself, not as an address.
    s_odbc.SetEnvAttr(s_odbc.hEnv, SQL_ATTR_ODBC_VERSION, reinterpret_cast<void*>(3L), 0);
    s_pLoaded = &s_odbc;
    return s_odbc;
}

// The driver's first message of a handle: "SQLSTATE: text".
std::string Diagnostic(SQLSMALLINT eType, SQLHANDLE h, std::string* pstrState = nullptr)
{
    // Five characters of state and the closing zero. A message longer than its buffer comes back
    // cut with result 1, which still counts as ok.
    SQLCHAR szState[6] = {0};
    SQLCHAR szText[1024] = {0};
    SQLINTEGER lNative = 0;
    SQLSMALLINT iLength = 0;
    if (!fOk(Driver().GetDiagRec(eType, h, 1, szState, &lNative, szText, sizeof szText, &iLength))) return "";
    if (pstrState) *pstrState = reinterpret_cast<char*>(szState);
    return std::string(reinterpret_cast<char*>(szState)) + ": " + reinterpret_cast<char*>(szText);
}

// Returns the open connection of a data source or opens it. Errors do not return: RyRtError
// throws.
SQLHANDLE Connection(const std::string& strDataSource)
{
    Odbc& odbc = Driver();
    // A reference into the map, so the handle written by AllocHandle is stored at once. A new name
    // starts with a null handle.
    SQLHANDLE& hDbc = odbc.connections[strDataSource];
    if (hDbc) return hDbc;
    if (strDataSource.empty()) RyRtError("no data source: the runtime settings name none");
    if (!fOk(odbc.AllocHandle(SQL_HANDLE_DBC, odbc.hEnv, &hDbc))) RyRtError("no ODBC connection can be made");
    // A text with "=" is taken as a whole connection string; anything else is a data source name.
    // "Sales" becomes "DSN=Sales;", while "DSN=Sales;UID=x" is passed as it is.
    std::string strConnect =
        strDataSource.find('=') == std::string::npos ? "DSN=" + strDataSource + ";" : strDataSource;
    SQLSMALLINT iOut = 0;
    const SQLRETURN r = odbc.DriverConnect(hDbc, nullptr, reinterpret_cast<SQLCHAR*>(strConnect.data()), SQL_NTS,
                                           nullptr, 0, &iOut, SQL_DRIVER_NOPROMPT);
    if (!fOk(r)) {
        // The message must be read before the handle is freed, since it belongs to the handle.
        // Resetting the map's entry to null keeps a later call from taking the freed handle for an
        // open connection.
        const std::string strWhy = Diagnostic(SQL_HANDLE_DBC, hDbc);
        odbc.FreeHandle(SQL_HANDLE_DBC, hDbc);
        hDbc = nullptr;
        RyRtError("the data source '%s' refuses the connection (%s)", strDataSource.c_str(), strWhy.c_str());
    }
    // Catches up with a RyOdbcBeginWork that came before this connection existed.
    if (s_fCommitControl) odbc.SetConnectAttr(hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<void*>(0L), 0);
    return hDbc;
}
} // namespace

RyOdbcStatement::RyOdbcStatement(const std::string& strDataSource, const std::string& strText) : m_strText(strText)
{
    Odbc& odbc = Driver();
    SQLHANDLE hDbc = Connection(strDataSource);
    if (!fOk(odbc.AllocHandle(SQL_HANDLE_STMT, hDbc, &m_hStmt))) RyRtError("no ODBC statement can be made");
    // A copy, because the ODBC entry takes a pointer to writable characters.
    std::string str = strText;
    if (!fOk(odbc.Prepare(m_hStmt, reinterpret_cast<SQLCHAR*>(str.data()), SQL_NTS))) {
        const std::string strWhy = Diagnostic(SQL_HANDLE_STMT, m_hStmt);
        // The constructor is about to throw, and C++ runs no destructor for an object whose
        // constructor threw, so the statement handle is freed here.
        odbc.FreeHandle(SQL_HANDLE_STMT, m_hStmt);
        m_hStmt = nullptr;
        RyRtError("the statement '%s' is refused (%s)", strText.c_str(), strWhy.c_str());
    }
}
RyOdbcStatement::~RyOdbcStatement()
{
    // May run during the program's static destruction; the table behind Driver() still exists then
    // because it is not destroyed.
    if (m_hStmt) Driver().FreeHandle(SQL_HANDLE_STMT, m_hStmt);
}

// Can be called again on the same prepared statement with new values. It closes the previous rows,
// binds each value by its kind and tells the expected outcomes apart from errors, which throw.
RyOdbcResult RyOdbcStatement::Execute(const std::vector<RyOdbcValue>& params)
{
    Odbc& odbc = Driver();
    // Ends the rows of an earlier execution. The result is ignored because the call reports an
    // error when no cursor is open, as on the first execution.
    odbc.CloseCursor(m_hStmt);
    // The bound buffers must outlive the execution: the statement keeps its own copies.
    m_bound = params;
    // Sized before the loop because the driver keeps the addresses of its elements until Execute;
    // growing the vector while binding could move them.
    m_lengths.assign(params.size(), 0);
    for (size_t i = 0; i < m_bound.size(); ++i) {
        RyOdbcValue& v = m_bound[i];
        SQLRETURN r = 0;
        // ODBC counts parameters from 1, the vector from 0.
        const SQLUSMALLINT iParam = static_cast<SQLUSMALLINT>(i + 1);
        if (v.fNull) {
            m_lengths[i] = SQL_NULL_DATA;
            r = odbc.BindParameter(m_hStmt, iParam, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                   &m_lengths[i]);
        } else if (v.eKind == RyOdbcValue::Double) {
            // A fixed-size C type needs no length, hence the null length pointer.
            r = odbc.BindParameter(m_hStmt, iParam, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &v.d, 0, nullptr);
        } else if (v.eKind == RyOdbcValue::Long) {
            // 19 is the number of digits of the largest 64-bit signed value, 9223372036854775807.
            r = odbc.BindParameter(m_hStmt, iParam, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &v.ll, 0,
                                   nullptr);
        } else {
            // The length is given explicitly, not found from a closing zero. An empty text keeps
            // length 0 but is declared with column size 1, since a size of 0 can be refused for
            // VARCHAR.
            m_lengths[i] = static_cast<SQLLEN>(v.str.size());
            r = odbc.BindParameter(m_hStmt, iParam, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                   v.str.empty() ? 1 : v.str.size(), 0, v.str.data(), static_cast<SQLLEN>(v.str.size()),
                                   &m_lengths[i]);
        }
        if (!fOk(r))
            RyRtError("a parameter of '%s' is refused (%s)", m_strText.c_str(),
                      Diagnostic(SQL_HANDLE_STMT, m_hStmt).c_str());
    }
    const SQLRETURN r = odbc.Execute(m_hStmt);
    // ODBC answers this when an update or delete matched no row, so it is an outcome and not an
    // error.
    if (r == SQL_NO_DATA) return RyOdbcResult::NoRow;
    if (!fOk(r)) {
        std::string strState;
        const std::string strWhy = Diagnostic(SQL_HANDLE_STMT, m_hStmt, &strState);
        // A key that exists: SQLSTATE 23... (the SQLite driver says HY000 and names the
        // constraint).
        if (strState.compare(0, 2, "23") == 0 || strWhy.find("UNIQUE constraint failed") != std::string::npos)
            return RyOdbcResult::Duplicate;
        RyRtError("the statement '%s' failed (%s)", m_strText.c_str(), strWhy.c_str());
    }
    return RyOdbcResult::Ok;
}

// Replaces the contents of row with the next row. Values come back as Text kind whatever the
// column's type; a null column has fNull set and an empty text.
bool RyOdbcStatement::fFetch(std::vector<RyOdbcValue>& row)
{
    Odbc& odbc = Driver();
    SQLSMALLINT iColumns = 0;
    // A statement without result columns, such as an insert, ends here, since fetching from it
    // would be an error.
    if (!fOk(odbc.NumResultCols(m_hStmt, &iColumns)) || iColumns <= 0) return false;
    const SQLRETURN r = odbc.Fetch(m_hStmt);
    if (r == SQL_NO_DATA) return false;
    if (!fOk(r))
        RyRtError("a row of '%s' cannot be read (%s)", m_strText.c_str(), Diagnostic(SQL_HANDLE_STMT, m_hStmt).c_str());
    row.assign(static_cast<size_t>(iColumns), RyOdbcValue());
    for (SQLSMALLINT i = 0; i < iColumns; ++i) {
        std::string str;
        char sz[4096];
        SQLLEN lLength = 0;
        SQLRETURN rData = 0;
        // Reads a column in pieces of up to 4095 characters. For a text of 5000, the first call
        // gives result 1 and length 5000, so 4095 are added; the second gives result 0 and length
        // 905, which completes it.
        while (
            fOk(rData = odbc.GetData(m_hStmt, static_cast<SQLUSMALLINT>(i + 1), SQL_C_CHAR, sz, sizeof sz, &lLength))) {
            if (lLength == SQL_NULL_DATA) {
                row[static_cast<size_t>(i)].fNull = true;
                break;
            }
            // The length is what was left before this call, not what was copied, and is negative
            // when the driver does not know it. In both cases of a full buffer the last byte is
            // the closing zero and is not text.
            const size_t iGot =
                lLength >= static_cast<SQLLEN>(sizeof sz) || lLength < 0 ? sizeof sz - 1 : static_cast<size_t>(lLength);
            str.append(sz, iGot);
            if (rData == 0) break;
        }
        row[static_cast<size_t>(i)].str = str;
    }
    return true;
}

// Answers 0 when the driver gives no count through an error; otherwise the driver's number is
// passed on unchanged.
long RyOdbcStatement::lRowCount()
{
    SQLLEN l = 0;
    return fOk(Driver().RowCount(m_hStmt, &l)) ? static_cast<long>(l) : 0;
}

void RyOdbcBeginWork()
{
    s_fCommitControl = true;
    // Does not load the driver manager just for this: the flag is enough, and Connection applies
    // it when a connection opens.
    if (!s_pLoaded) return;
    for (auto& [strName, hDbc] : s_pLoaded->connections)
        if (hDbc) s_pLoaded->SetConnectAttr(hDbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<void*>(0L), 0);
}

void RyOdbcEndWork(bool fCommit)
{
    // Without a loaded driver manager there is no work to end, so a program that never reached the
    // database does not need the library here.
    if (!s_pLoaded) return;
    // In ODBC 0 commits and 1 rolls back. Each connection is ended by its own call, so this is not
    // one transaction across several data sources.
    for (auto& [strName, hDbc] : s_pLoaded->connections)
        if (hDbc) s_pLoaded->EndTran(SQL_HANDLE_DBC, hDbc, fCommit ? 0 : 1);
}

int RyOdbcStatement::iColumns()
{
    SQLSMALLINT i = 0;
    return fOk(Driver().NumResultCols(m_hStmt, &i)) ? i : 0;
}
