/*
 * Runs SQL scripts against a database through the ODBC driver manager, which is loaded at run time
 * and not linked. fExecODBCScript loads the library and gives the script to a Run, which connects,
 * asks the driver for its type names, then reads, prepares and executes one statement after the
 * other, or drops the objects the script names. Library, entry points, environment and connection
 * sit in one process-wide state that outlives a Run, so later scripts reuse them. The data source
 * list and the connection test share the library and environment but leave the build's connection
 * alone.
 */
#include "program/gen/dbgen/odbcsche/ryodbcsche.h"

#include "program/gen/base/build/buildevt.h"

#include "repository/genobj/jnbuildopt.h"
#include "resources/ids/dbfgen.h"
#include "winbase/error/errreport.h"

#include "platform/ryguicore/rymodal.h"
#include "platform/ryutil/rysecret.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/ryresource.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {
constexpr char kSource[] = "Odbcconv";

// The call-level interface as the driver manager exports it (64-bit unixODBC).
using SQLHANDLE = void*;
using SQLRETURN = int16_t;
using SQLSMALLINT = int16_t;
using SQLUSMALLINT = uint16_t;
using SQLINTEGER = int32_t;
using SQLLEN = long;
using SQLCHAR = unsigned char;

constexpr SQLRETURN SQL_SUCCESS = 0;
constexpr SQLRETURN SQL_SUCCESS_WITH_INFO = 1;
constexpr SQLRETURN SQL_ERROR = -1;
constexpr SQLSMALLINT SQL_NTS = -3;
constexpr SQLUSMALLINT SQL_DRIVER_NOPROMPT = 0;
constexpr SQLUSMALLINT SQL_DROP = 1;
constexpr SQLUSMALLINT SQL_DBMS_NAME = 17;
constexpr SQLUSMALLINT SQL_MAX_TABLE_NAME_LEN = 35;
constexpr SQLSMALLINT SQL_C_CHAR = 1;
constexpr int kSQL_CHAR = 1;
constexpr int kSQL_VARCHAR = 12;
constexpr int kSQL_LONGVARCHAR = -1;

// The entry points, in the order they are resolved.
enum Entry {
    eAllocConnect,
    eAllocEnv,
    eAllocStmt,
    eBindCol,
    eCancel,
    eColAttributes,
    eConnect,
    eDescribeCol,
    eDisconnect,
    eError,
    eExecDirect,
    eExecute,
    eFetch,
    eFreeConnect,
    eFreeEnv,
    eFreeStmt,
    eGetCursorName,
    eNumResultCols,
    ePrepare,
    eRowCount,
    eSetCursorName,
    eTransact,
    eSetParam,
    eColumns,
    eDriverConnect,
    eGetConnectOption,
    eGetData,
    eGetFunctions,
    eGetInfo,
    eGetStmtOption,
    eGetTypeInfo,
    eParamData,
    ePutData,
    eSetConnectOption,
    eSetStmtOption,
    eSpecialColumns,
    eStatistics,
    eTables,
    kEntries
};
// Indexed by Entry, as is the table of resolved addresses, so names and enumerators must keep the
// same order: eAllocEnv is 1 and so is "SQLAllocEnv". A name out of place would make Call use
// another function's signature.
const char* const kapszEntries[kEntries] = {
    "SQLAllocConnect",     "SQLAllocEnv",      "SQLAllocStmt",     "SQLBindCol",          "SQLCancel",
    "SQLColAttributes",    "SQLConnect",       "SQLDescribeCol",   "SQLDisconnect",       "SQLError",
    "SQLExecDirect",       "SQLExecute",       "SQLFetch",         "SQLFreeConnect",      "SQLFreeEnv",
    "SQLFreeStmt",         "SQLGetCursorName", "SQLNumResultCols", "SQLPrepare",          "SQLRowCount",
    "SQLSetCursorName",    "SQLTransact",      "SQLSetParam",      "SQLColumns",          "SQLDriverConnect",
    "SQLGetConnectOption", "SQLGetData",       "SQLGetFunctions",  "SQLGetInfo",          "SQLGetStmtOption",
    "SQLGetTypeInfo",      "SQLParamData",     "SQLPutData",       "SQLSetConnectOption", "SQLSetStmtOption",
    "SQLSpecialColumns",   "SQLStatistics",    "SQLTables"};

// One type a script may write as %name%. The candidates are SQL type codes in order of preference,
// and the first is the type's real code; BuildTypeMap fills the rest from the driver.
struct TypeEntry {
    TypeEntry(const char* psz, std::initializer_list<int> codes) : pszGeneric(psz), candidates(codes) {}
    const char* pszGeneric;
    std::vector<int> candidates;
    // The code the driver answered to, 0 while none did. When it differs from the first candidate,
    // the type is a substitute.
    int iFound = 0;
    std::string strName;
    long lColumnSize = 0;
};

// An "#OPTION" code of the scripts and the build option that switches it. The value is read on
// first use and then kept for the run.
struct OptionEntry {
    OptionEntry(const char* pszC, const char* pszK) : pszCode(pszC), pszKey(pszK) {}
    const char* pszCode;
    const char* pszKey;
    int fLoaded = 0;
    int iValue = 0;
};

// The process-wide state.
struct Odbc {
    std::string strLibrary = "libodbc.so.2";
    void* hLibrary = nullptr;
    void* apEntries[kEntries] = {};
    SQLHANDLE hEnv = nullptr;
    SQLHANDLE hDbc = nullptr;
    // The connection string as the driver completed it at the last successful connect; used again
    // only to restore a lost connection.
    std::string strCompleted;
    std::string strRequested; // the connection string of the options the connection was made for
    // Set when Execute finds the connection dead, so that the next fConnect may use the completed
    // string.
    int fReconnect = 0;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
Odbc& State()
{
    static Odbc odbc;
    return odbc;
}

// Fn must be the exact signature of the entry, since the cast is not checked; the arguments are
// converted to its parameter types at the call. An entry that was not found answers SQL_ERROR, so
// callers treat it like a failing driver.
template <class Fn, class... Args> SQLRETURN Call(Entry e, Args... args)
{
    void* p = State().apEntries[e];
    if (!p) return SQL_ERROR;
    return reinterpret_cast<Fn>(p)(args...);
}

using FnAllocEnv = SQLRETURN (*)(SQLHANDLE*);
using FnAlloc = SQLRETURN (*)(SQLHANDLE, SQLHANDLE*);
using FnHandle = SQLRETURN (*)(SQLHANDLE);
using FnFreeStmt = SQLRETURN (*)(SQLHANDLE, SQLUSMALLINT);
using FnError = SQLRETURN (*)(SQLHANDLE, SQLHANDLE, SQLHANDLE, SQLCHAR*, SQLINTEGER*, SQLCHAR*, SQLSMALLINT,
                              SQLSMALLINT*);
using FnDriverConnect = SQLRETURN (*)(SQLHANDLE, void*, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*,
                                      SQLUSMALLINT);
using FnTypeInfo = SQLRETURN (*)(SQLHANDLE, SQLSMALLINT);
using FnGetData = SQLRETURN (*)(SQLHANDLE, SQLUSMALLINT, SQLSMALLINT, void*, SQLLEN, SQLLEN*);
using FnGetInfo = SQLRETURN (*)(SQLHANDLE, SQLUSMALLINT, void*, SQLSMALLINT, SQLSMALLINT*);
using FnPrepare = SQLRETURN (*)(SQLHANDLE, SQLCHAR*, SQLINTEGER);
// The character length a type that fell back to SQL_CHAR gets, by its first candidate.
long lFallbackLength(int iCandidate)
{
    switch (iCandidate) {
    case 2: return 17;
    case 4: return 11;
    case 5: return 6;
    case 6: return 22;
    case 9: return 10;
    case 10:
    case -154: return 8;
    case 11: return 19;
    default: return 2147483647;
    }
}

using FnTables = SQLRETURN (*)(SQLHANDLE, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*,
                               SQLSMALLINT);

// Success with information counts as success here; the places that need a plain success compare
// with SQL_SUCCESS themselves.
int fSucceeded(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

int fCharacterCode(int iCode) { return iCode == kSQL_CHAR || iCode == kSQL_VARCHAR || iCode == kSQL_LONGVARCHAR; }

// The database's own name of a generic type whose type information the driver does not give
// (SQLite's driver lists no numeric or decimal type, yet the database keeps a NUMERIC column's
// values as numbers); null when the dialect has none.
const char* pszDialectType(const std::string& strDbms, const std::string& strGeneric)
{
    struct DialectType {
        const char* pszGeneric;
        const char* pszName;
    };
    static const DialectType akSqlite[] = {
        {"numeric", "NUMERIC"}, {"integer", "INTEGER"},   {"smallint", "INTEGER"}, {"bigint", "INTEGER"},
        {"float", "REAL"},      {"date", "DATE"},         {"time", "TIME"},        {"timestamp", "TIMESTAMP"},
        {"nchar", "NCHAR"},     {"nvarchar", "NVARCHAR"},
    };
    // Only the start of the database name is compared, so whatever follows "SQLite" does not
    // matter.
    if (strDbms.rfind("SQLite", 0) != 0) return nullptr;
    for (const DialectType& t : akSqlite)
        if (strGeneric == t.pszGeneric) return t.pszName;
    return nullptr;
}

// Loads the library once (again on the next use while it has not loaded).
int fLoadLibrary()
{
    Odbc& s = State();
    if (s.hLibrary) return 1;
    // RTLD_NOW makes an unresolved dependency fail here instead of at some later call, and
    // RTLD_LOCAL keeps the library's symbols from serving other modules.
    s.hLibrary = dlopen(s.strLibrary.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!s.hLibrary) {
        RyGetModalService()->MessageBox(RyResText(kTxtOdbcMissing), RyResText(kTxtOdbcErrorCaption),
                                        MB_OK | MB_ICONSTOP, nullptr);
        ErrorLog(kMsgOdbcNotLoaded);
        return 0;
    }
    int fAll = 1;
    // A missing entry point is reported once for the whole table but does not fail the load: what
    // does not need it still works, and Call answers SQL_ERROR for it.
    for (int i = 0; i < kEntries; ++i) {
        s.apEntries[i] = dlsym(s.hLibrary, kapszEntries[i]);
        if (!s.apEntries[i]) fAll = 0;
    }
    if (!fAll)
        RyGetModalService()->MessageBox(RyResText(kTxtOdbcNoFunctions), RyResText(kTxtOdbcErrorCaption),
                                        MB_OK | MB_ICONSTOP, nullptr);
    return 1;
}

// Takes the handle by reference and clears it, so freeing twice or freeing a null handle does
// nothing.
void FreeStmt(SQLHANDLE& hStmt)
{
    if (hStmt) Call<FnFreeStmt>(eFreeStmt, hStmt, SQL_DROP);
    hStmt = nullptr;
}

// The driver's message of the last failure, with its native error.
std::string DriverMessage(SQLHANDLE hStmt, SQLINTEGER* plNative = nullptr)
{
    Odbc& s = State();
    SQLCHAR szState[8] = {};
    SQLCHAR szText[1024] = {};
    SQLINTEGER lNative = 0;
    SQLSMALLINT nLen = 0;
    // With a null statement the driver reports on the connection. The message hangs on the
    // handles, so this has to be called before the failing one is freed. The buffers start zeroed
    // and their last byte is held back, which keeps the text terminated; if the call gives nothing
    // the result is "".
    Call<FnError>(eError, s.hEnv, s.hDbc, hStmt, szState, &lNative, szText, static_cast<SQLSMALLINT>(sizeof szText - 1),
                  &nLen);
    if (plNative) *plNative = lNative;
    return reinterpret_cast<char*>(szText);
}

// A connection attribute value in braces, "}" doubled, so that it cannot add attributes.
std::string Braced(const std::string& str)
{
    // For example "a;b}c" becomes "{a;b}}c}": the semicolon no longer ends the attribute and the
    // doubled brace is read as one.
    std::string out = "{";
    for (char c : str) {
        out += c;
        if (c == '}') out += '}';
    }
    return out + "}";
}

std::string Option(const char* pszKey, const char* pszDefault)
{
    return pszGetBuildOption("ODBC", pszKey, pszDefault).c_str();
}

// One pass over one script. The reading methods share the text and the cursor m_i, and each leaves
// the cursor behind what it consumed, so they work only in the order fReadStatement, fReadInside,
// then ReadOption or ReplaceType.
class Run {
public:
    Run(const std::string& strPath, char cMode) : m_strPath(strPath), m_fDrop(cMode == 'D') {}
    int Execute();

private:
    struct Statement {
        std::string strText;
        std::string strObject;
        std::string strIndexTable;
    };

    int fConnect();
    void BuildTypeMap();
    int iOption(const std::string& strCode);
    int fBalanced() const;
    // The next statement; 0 at the end of the file.
    int fReadStatement(Statement& st);
    int fReadInside(Statement& st);
    void ReadOption(std::string& strOut, int fTake);
    void ReplaceType(std::string& strOut);
    void ResolveConditions(std::string& str) const;
    int fExists(const std::string& strObject);
    int fPrepare(SQLHANDLE& hStmt, const std::string& strText);
    std::string IndexRewrite(const Statement& st) const;
    // The last name written before the type: the column it types.
    static std::string LastWord(const std::string& str);
    // Logs the message against the script and sets the flag that ends the statement loop and turns
    // the result into -1.
    void Fail(const std::string& strMessage)
    {
        ErrorLog(kMsgOdbcSourceError, m_strPath.c_str(), strMessage.c_str());
        m_fFailed = 1;
    }

    std::string m_strPath;
    int m_fDrop;
    // Set for a ".dbo" script, in which "%" is ordinary text and no type names are replaced.
    int m_fDbo = 0;
    std::string m_strText;
    size_t m_i = 0;
    std::string m_strDbms;
    // The object of the statement being read.
    std::string m_strObject;
    // The longest table name the database takes; 0 means no limit is known and the check is left
    // out.
    long lMaxName = 0;
    int m_fFailed = 0;
    int m_fBuilt = 0;
    // Set when a trigger statement is met while triggers are off; fReadStatement then returns
    // nothing more.
    int m_fEnd = 0;
    std::vector<TypeEntry> m_types;
    std::vector<OptionEntry> m_options;
};

// Makes sure the shared connection is open and belongs to the data source of the current options.
// The request string is rebuilt on each call and compared with the one the connection was made
// for; equal strings reuse it, different ones close it first. Returns 0 with no connection left
// behind when a step fails.
int Run::fConnect()
{
    Odbc& s = State();
    if (!s.hEnv && !fSucceeded(Call<FnAllocEnv>(eAllocEnv, &s.hEnv))) {
        s.hEnv = nullptr;
        return 0;
    }
    std::string strRequest;
    const std::string strSource = Option("DataSource", "");
    if (!strSource.empty()) {
        const std::string strUser = Option("UID", "");
        // Stored sealed; a clear value of an older file is taken as it stands.
        RyString strClear;
        fRyRevealSecret(Option("UPWD", "").c_str(), strClear);
        const std::string strPassword = strClear.str();
        // A source name ending in ".DSN", in any case, is a file data source: "sales.dsn" gives
        // "FILEDSN=sales.dsn", while "sales" gives "DSN=sales".
        const int fFile = strSource.size() >= 4 && RyStrCmpI(strSource.c_str() + strSource.size() - 4, ".DSN") == 0;
        strRequest = (fFile ? "FILEDSN=" : "DSN=") + strSource;
        if (!strUser.empty()) strRequest += ";UID=" + Braced(strUser);
        if (!fFile && !strPassword.empty()) strRequest += ";PWD=" + Braced(strPassword);
    }
    // The connection serves the data source it was made for: options naming another one
    // (or another user) connect anew.
    if (s.hDbc && strRequest == s.strRequested) return 1;
    if (s.hDbc) {
        Call<FnHandle>(eDisconnect, s.hDbc);
        Call<FnHandle>(eFreeConnect, s.hDbc);
        s.hDbc = nullptr;
        s.fReconnect = 0;
    }
    if (!fSucceeded(Call<FnAlloc>(eAllocConnect, s.hEnv, &s.hDbc))) {
        s.hDbc = nullptr;
        return 0;
    }
    // The completed string is taken only after a lost connection and only for an unchanged
    // request; otherwise it would lead back to the former data source.
    const std::string strIn =
        s.fReconnect && !s.strCompleted.empty() && strRequest == s.strRequested ? s.strCompleted : strRequest;
    s.strRequested = strRequest;
    s.fReconnect = 0;
    std::vector<SQLCHAR> in(strIn.begin(), strIn.end());
    in.push_back(0);
    SQLCHAR szOut[1024] = {};
    SQLSMALLINT nOut = 0;
    const SQLRETURN r = Call<FnDriverConnect>(eDriverConnect, s.hDbc, nullptr, in.data(), SQL_NTS, szOut,
                                              static_cast<SQLSMALLINT>(sizeof szOut - 1), &nOut, SQL_DRIVER_NOPROMPT);
    // Logged before the handle is freed below, since the message is read from it.
    if (r == SQL_ERROR) ErrorLog(kMsgOdbcSourceError, m_strPath.c_str(), DriverMessage(nullptr).c_str());
    if (!fSucceeded(r)) {
        Call<FnHandle>(eFreeConnect, s.hDbc);
        s.hDbc = nullptr;
        return 0;
    }
    s.strCompleted = reinterpret_cast<char*>(szOut);
    return 1;
}

// Asks the driver, for each generic type, which of its candidate codes it supports, and keeps the
// type name and size of the first one that returns a row. It needs the open connection and
// m_strDbms, so Execute calls it after both.
void Run::BuildTypeMap()
{
    Odbc& s = State();
    m_types = {
        {"char", {1}},          {"varchar", {12, 1}},      {"numeric", {2, 3, 1}},     {"integer", {4, 1}},
        {"smallint", {5, 1}},   {"float", {6, 8, 1}},      {"date", {9, 11, 1}},       {"time", {10, -154, 11}},
        {"timestamp", {11, 1}}, {"long binary", {-4, -1}}, {"money", {3, 2}},          {"longvarchar", {-1, 12, 1}},
        {"bigint", {-5, 3, 1}}, {"nchar", {-8, 1}},        {"nvarchar", {-9, -8, 12}},
    };
    for (TypeEntry& t : m_types) {
        std::vector<int> codes = t.candidates;
        // The two long character codes close each list, so that a type finds at least some text
        // column. The order counts: "numeric" is tried as 2, 3, 1, 12 and then -1.
        codes.push_back(kSQL_VARCHAR);
        codes.push_back(kSQL_LONGVARCHAR);
        for (int iCode : codes) {
            SQLHANDLE hStmt = nullptr;
            if (!fSucceeded(Call<FnAlloc>(eAllocStmt, s.hDbc, &hStmt))) break;
            int fRow = fSucceeded(Call<FnTypeInfo>(eGetTypeInfo, hStmt, static_cast<SQLSMALLINT>(iCode))) &&
                       fSucceeded(Call<FnHandle>(eFetch, hStmt));
            if (fRow) {
                char szName[64] = {};
                char szSize[32] = {};
                SQLLEN n = 0;
                // In the result of SQLGetTypeInfo, column 1 is the type's name and column 3 its
                // largest size. Only the first row is read, and the name is cut to 32 characters.
                Call<FnGetData>(eGetData, hStmt, 1, SQL_C_CHAR, szName, static_cast<SQLLEN>(sizeof szName), &n);
                Call<FnGetData>(eGetData, hStmt, 3, SQL_C_CHAR, szSize, static_cast<SQLLEN>(sizeof szSize), &n);
                szName[32] = 0;
                t.iFound = iCode;
                t.strName = szName;
                t.lColumnSize = std::atol(szSize);
                if (iCode == 2 && m_strDbms.rfind("SQL Anywhere", 0) == 0) t.strName = "numeric";
            }
            FreeStmt(hStmt);
            if (fRow) break;
        }
        // A type without an answer keeps an empty name, and ReplaceType then writes the generic
        // name itself.
        RY_ASSERT(t.iFound, continue);
    }
}

// A code that is not in the table counts as off, and so does an option whose value is not a
// number, as atoi gives 0 for it.
int Run::iOption(const std::string& strCode)
{
    for (OptionEntry& o : m_options)
        if (strCode == o.pszCode) {
            if (!o.fLoaded) {
                o.iValue = std::atoi(Option(o.pszKey, "0").c_str());
                o.fLoaded = 1;
            }
            return o.iValue;
        }
    return 0;
}

// Counts openings against closings outside line comments. "#END_OPTION" also starts with "#END",
// so a "#BEGIN" block holding one "#OPTION" gives +1 +1 -1 -1 = 0. Only the total is checked, not
// the order.
int Run::fBalanced() const
{
    int iCount = 0;
    const std::string& t = m_strText;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t.compare(i, 2, "--") == 0) {
            const size_t n = t.find('\n', i);
            if (n == std::string::npos) break;
            i = n;
        } else if (t[i] == '#') {
            if (t.compare(i + 1, 3, "BEG") == 0 || t.compare(i + 1, 3, "OPT") == 0)
                ++iCount;
            else if (t.compare(i + 1, 3, "END") == 0)
                --iCount;
        }
    }
    return iCount == 0;
}

void Run::ResolveConditions(std::string& str) const
{
    const std::string strIf = "IF (NOT_SQL_SERVER)";
    const std::string strElse = "ELSE (NOT_SQL_SERVER)";
    const std::string strEndIf = "ENDIF (NOT_SQL_SERVER)";
    const int fServer = m_strDbms.rfind("Microsoft SQL Server", 0) == 0;
    // Each turn replaces one group by one of its halves: "IF (NOT_SQL_SERVER) x ELSE
    // (NOT_SQL_SERVER) y ENDIF (NOT_SQL_SERVER)" leaves y on Microsoft SQL Server and x elsewhere.
    // A turn takes one marker of each kind away, so the loop ends; a missing marker or a wrong
    // order leaves the text as it is.
    for (;;) {
        const size_t iElse = str.find(strElse);
        const size_t iEndIf = str.find(strEndIf);
        // "IF (" is also inside the other two markers: the first one standing alone.
        size_t iIf = 0;
        for (iIf = str.find(strIf); iIf != std::string::npos; iIf = str.find(strIf, iIf + 1))
            if (iIf == 0 || (str[iIf - 1] != 'E' && str[iIf - 1] != 'D')) break;
        if (iIf == std::string::npos || iElse == std::string::npos || iEndIf == std::string::npos) return;
        if (!(iIf < iElse && iElse < iEndIf)) return;
        const std::string strPart = fServer ? str.substr(iElse + strElse.size(), iEndIf - iElse - strElse.size())
                                            : str.substr(iIf + strIf.size(), iElse - iIf - strIf.size());
        str = str.substr(0, iIf) + strPart + str.substr(iEndIf + strEndIf.size());
    }
}

// Called with the cursor just behind the opening "%". It writes the database's name of the type to
// strOut and moves the cursor past the closing "%", and past the length in parentheses where it
// deals with that too. Without a closing "%" the sign is kept as plain text.
void Run::ReplaceType(std::string& strOut)
{
    const size_t iEnd = m_strText.find('%', m_i);
    if (iEnd == std::string::npos) {
        strOut += '%';
        return;
    }
    const std::string strGeneric = m_strText.substr(m_i, iEnd - m_i);
    m_i = iEnd + 1;
    const TypeEntry* pEntry = nullptr;
    const TypeEntry* pLong = nullptr;
    for (const TypeEntry& t : m_types) {
        // "money" is left out of the match on purpose of the condition, so %money% is written as
        // "money" whatever the driver offers.
        if (strGeneric == t.pszGeneric && strGeneric != "money") pEntry = &t;
        if (std::strcmp(t.pszGeneric, "longvarchar") == 0) pLong = &t;
    }
    const std::string strName = pEntry && !pEntry->strName.empty() ? pEntry->strName : strGeneric;
    if (strGeneric == "varchar" && m_i < m_strText.size() && m_strText[m_i] == '(') {
        const size_t iClose = m_strText.find(')', m_i);
        if (iClose != std::string::npos) {
            std::string strLen = m_strText.substr(m_i + 1, iClose - m_i - 1);
            while (!strLen.empty() && strLen.front() == ' ') strLen.erase(0, 1);
            while (!strLen.empty() && strLen.back() == ' ') strLen.pop_back();
            m_i = iClose + 1;
            // A length above the driver's limit turns the column into the long type and loses its
            // length: %varchar%(4000) with a column size of 255 becomes the longvarchar name,
            // while %varchar%(40) keeps "(40)".
            if (pEntry && pEntry->lColumnSize > 0 && std::atol(strLen.c_str()) > pEntry->lColumnSize) {
                strOut += pLong && !pLong->strName.empty() ? pLong->strName : "varchar";
            } else {
                strOut += strName + "(" + strLen + ")";
            }
            return;
        }
    }
    // True when a type that is not text by its first candidate was only found as text, such as
    // "numeric" (first candidate 2) answered under code 1.
    const int fFellBack = pEntry && fCharacterCode(pEntry->iFound) && !fCharacterCode(pEntry->candidates[0]);
    if (fFellBack)
        if (const char* pszOwn = pszDialectType(m_strDbms, strGeneric)) {
            // The script's precision and scale stay with the database's own type.
            strOut += pszOwn;
            return;
        }
    // Has to be taken before the type name is appended, or the type itself would be the last word.
    const std::string strColumn = LastWord(strOut);
    strOut += strName;
    if (fFellBack) {
        std::string strAs = strName;
        if (pEntry->iFound == kSQL_CHAR) strAs += "(" + std::to_string(lFallbackLength(pEntry->candidates[0])) + ")";
        ErrorLog(kMsgOdbcTypeFallback, strColumn.c_str(), m_strObject.c_str(), strGeneric.c_str(), strAs.c_str());
    }
    // A fixed character column needs a length of its own, so "numeric" found as SQL_CHAR gets
    // "(17)". The precision that follows in the script, such as "(10,2)", is skipped because it
    // would otherwise stand as a second pair of parentheses.
    if (pEntry && pEntry->iFound == kSQL_CHAR && pEntry->candidates[0] != kSQL_CHAR &&
        pEntry->candidates[0] != kSQL_VARCHAR && pEntry->candidates[0] != kSQL_LONGVARCHAR) {
        strOut += "(" + std::to_string(lFallbackLength(pEntry->candidates[0])) + ")";
        if (m_i < m_strText.size() && m_strText[m_i] == '(') {
            const size_t iClose = m_strText.find(')', m_i);
            if (iClose != std::string::npos) m_i = iClose + 1;
        }
    }
}

std::string Run::LastWord(const std::string& str)
{
    size_t iEnd = str.size();
    while (iEnd > 0 && (str[iEnd - 1] == ' ' || str[iEnd - 1] == '\n' || str[iEnd - 1] == '\r')) --iEnd;
    // Walks back over the trailing blanks and then to the nearest blank, "(" or comma: "CREATE
    // TABLE T (PRICE " gives "PRICE".
    size_t iStart = iEnd;
    while (iStart > 0 && str[iStart - 1] != ' ' && str[iStart - 1] != '\n' && str[iStart - 1] != '(' &&
           str[iStart - 1] != ',')
        --iStart;
    return str.substr(iStart, iEnd - iStart);
}

// Reads an option's text after its "#OPTION XX" to its "#END_OPTION" (one nested option).
void Run::ReadOption(std::string& strOut, int fTake)
{
    const std::string& t = m_strText;
    while (m_i < t.size()) {
        if (t.compare(m_i, 11, "#END_OPTION") == 0) {
            m_i += 11;
            return;
        }
        if (t.compare(m_i, 8, "#OPTION ") == 0) {
            const std::string strCode = t.substr(m_i + 8, 2);
            m_i += 10;
            // A nested option is written only when the outer one is taken as well. With PK on and
            // CN off, "#OPTION PK a #OPTION CN b #END_OPTION c #END_OPTION" yields the parts a and
            // c.
            const int fNested = fTake && iOption(strCode);
            while (m_i < t.size() && t.compare(m_i, 11, "#END_OPTION") != 0) {
                if (fNested) strOut += t[m_i];
                ++m_i;
            }
            m_i += 11;
            continue;
        }
        if (fTake) strOut += t[m_i];
        ++m_i;
    }
}

// Copies a statement's body up to its "#END" into st.strText, with comments removed, options
// resolved, types replaced and runs of blanks outside literals reduced to one. The end of the file
// closes the body too.
int Run::fReadInside(Statement& st)
{
    const std::string& t = m_strText;
    std::string& out = st.strText;
    int fLiteral = 0;
    while (m_i < t.size()) {
        const char c = t[m_i];
        if (c == '-' && m_i + 1 < t.size()) {
            if (t[m_i + 1] == '-') {
                const size_t n = t.find('\n', m_i);
                // The line feed stays for the next turn, so the words before and after the comment
                // do not run together.
                m_i = n == std::string::npos ? t.size() : n;
                continue;
            }
            out += t.substr(m_i, 2);
            m_i += 2;
            continue;
        }
        if (c == '#') {
            // "#END_OPTION" must not be taken for the end of the statement, which starts with the
            // same four characters.
            if (RyStrNCmpI(t.c_str() + m_i + 1, "END", 3) == 0 && t.compare(m_i, 11, "#END_OPTION") != 0) {
                m_i += 4;
                return 1;
            }
            if (t.compare(m_i + 1, 3, "OPT") == 0) {
                const std::string strCode = t.substr(m_i + 8, 2);
                m_i += 10;
                ReadOption(out, iOption(strCode));
                continue;
            }
            out += t.substr(m_i, 4);
            m_i += 4;
            continue;
        }
        // Inside a literal "%" is data, for instance a LIKE pattern, and is copied unchanged.
        if (c == '%' && !m_fDbo && !fLiteral) {
            ++m_i;
            ReplaceType(out);
            continue;
        }
        if (c == '\'') fLiteral = !fLiteral;
        if (c == ' ' && !fLiteral && !out.empty() && out.back() == ' ') {
            ++m_i;
            continue;
        }
        out += c;
        ++m_i;
    }
    return 1;
}

int Run::fReadStatement(Statement& st)
{
    st = Statement();
    if (m_fEnd) return 0;
    const std::string& t = m_strText;
    while (m_i < t.size()) {
        if (t.compare(m_i, 2, "--") == 0) {
            const size_t n = t.find('\n', m_i);
            m_i = n == std::string::npos ? t.size() : n + 1;
            continue;
        }
        if (t[m_i] == '#' && m_i + 1 < t.size() && (t[m_i + 1] == 'B' || t[m_i + 1] == 'b')) {
            size_t n = t.find('\n', m_i);
            if (n == std::string::npos) n = t.size();
            // "#BEGIN" then its words: the kind, the object, an index's table.
            const std::string strLine = t.substr(m_i + 6, n - m_i - 6);
            std::istringstream words(strLine);
            std::string strKind;
            words >> strKind >> st.strObject >> st.strIndexTable;
            m_strObject = st.strObject;
            m_i = n < t.size() ? n + 1 : n;
            // The body is not read when dropping. The cursor stands behind the "#BEGIN" line, and
            // the next call skips ahead to the following "#B". "#BEGIN TABLE ORDERS" gives "DROP
            // TABLE ORDERS".
            if (m_fDrop) {
                st.strText = "DROP  " + strKind + " " + st.strObject;
                return 1;
            }
            fReadInside(st);
            // A trigger statement runs only when triggers are enabled; without, the run ends.
            const std::string& s = st.strText;
            const size_t iLower = s.find("trigger");
            const size_t iUpper = s.find("TRIGGER");
            // npos is the largest value, so the minimum is the spelling that was found, or npos
            // when neither was.
            const size_t iAt = std::min(iLower, iUpper);
            if (iAt != std::string::npos && iAt > 0) {
                int iWord = 0;
                int fInWord = 0;
                size_t iWordStart = 0;
                for (size_t i = 0; i <= iAt; ++i) {
                    const int fBlank = s[i] == ' ';
                    if (!fBlank && !fInWord) {
                        ++iWord;
                        iWordStart = i;
                    }
                    fInWord = !fBlank;
                }
                // The word must be the fourth and start exactly at the match: in "CREATE OR
                // REPLACE TRIGGER T" it is, so with "Triggers" off the reading stops here for
                // good. A name that merely contains the word does not qualify.
                if (iWord == 4 && iWordStart == iAt && !std::atoi(Option("Triggers", "0").c_str())) {
                    st.strText.clear();
                    m_fEnd = 1;
                    return 0;
                }
            }
            return 1;
        }
        ++m_i;
    }
    return 0;
}

// Asks the driver's table catalogue for the object, first as written, then in upper case, then in
// lower case, because databases store unquoted names differently. "shop.Orders" is split at the
// first dot into owner and table.
int Run::fExists(const std::string& strObject)
{
    Odbc& s = State();
    const size_t iDot = strObject.find('.');
    std::string strOwner = iDot == std::string::npos ? "" : strObject.substr(0, iDot);
    std::string strTable = iDot == std::string::npos ? strObject : strObject.substr(iDot + 1);
    // A name in double quotes (a reserved word) is kept by the database as it is written.
    const int fQuoted = strObject.find('"') != std::string::npos;
    auto unquote = [](std::string str) {
        str.erase(std::remove(str.begin(), str.end(), '"'), str.end());
        return str;
    };
    strOwner = unquote(strOwner);
    strTable = unquote(strTable);
    auto fFound = [&](std::string strO, std::string strT) {
        SQLHANDLE hStmt = nullptr;
        if (!fSucceeded(Call<FnAlloc>(eAllocStmt, s.hDbc, &hStmt))) return 0;
        std::vector<SQLCHAR> owner(strO.begin(), strO.end());
        owner.push_back(0);
        std::vector<SQLCHAR> table(strT.begin(), strT.end());
        table.push_back(0);
        // A null owner leaves the search open to all owners, whereas an empty string would ask for
        // tables without one.
        const int fRow = fSucceeded(Call<FnTables>(eTables, hStmt, nullptr, 0, strO.empty() ? nullptr : owner.data(),
                                                   static_cast<SQLSMALLINT>(strO.empty() ? 0 : SQL_NTS), table.data(),
                                                   SQL_NTS, nullptr, 0)) &&
                         Call<FnHandle>(eFetch, hStmt) == SQL_SUCCESS;
        FreeStmt(hStmt);
        return fRow;
    };
    if (fFound(strOwner, strTable)) return 1;
    // Trying other cases could find a different table, because a quoted name keeps its case.
    if (fQuoted) return 0;
    auto upper = [](std::string str) {
        for (char& c : str) c = static_cast<char>(RyCharUpper(static_cast<unsigned char>(c)));
        return str;
    };
    if (fFound(upper(strOwner), upper(strTable))) return 1;
    // A database that folds unquoted names to lower case keeps them so.
    auto lower = [](std::string str) {
        for (char& c : str) c = static_cast<char>(RyCharLower(static_cast<unsigned char>(c)));
        return str;
    };
    return fFound(lower(strOwner), lower(strTable));
}

// Frees what hStmt held, so a caller can prepare a second wording with the same variable. The
// handle is null afterwards only when none could be allocated; after a failed prepare it stays,
// for the driver's message, and the caller frees it.
int Run::fPrepare(SQLHANDLE& hStmt, const std::string& strText)
{
    FreeStmt(hStmt);
    if (!fSucceeded(Call<FnAlloc>(eAllocStmt, State().hDbc, &hStmt))) {
        hStmt = nullptr;
        return SQL_ERROR;
    }
    std::vector<SQLCHAR> text(strText.begin(), strText.end());
    text.push_back(0);
    return Call<FnPrepare>(ePrepare, hStmt, text.data(), static_cast<SQLINTEGER>(SQL_NTS));
}

std::string Run::IndexRewrite(const Statement& st) const
{
    const size_t iIndex = st.strText.find("INDEX");
    const std::string strRest = iIndex == std::string::npos ? "" : st.strText.substr(iIndex + 5);
    // Builds the form that names the table: "DROP  INDEX IX1" on table ORDERS becomes "DROP INDEX
    // ORDERS.IX1".
    return "DROP INDEX " + st.strIndexTable + "." + (strRest.size() && strRest[0] == ' ' ? strRest.substr(1) : strRest);
}

// Runs the whole script and returns 0 or -1. The order matters: a dead connection is cleared
// before connecting, the file is read and checked before the database is touched, and the database
// name is known before types and conditions are resolved.
int Run::Execute()
{
    Odbc& s = State();
    // A connection that no longer answers is dropped; the next connect reuses its string.
    if (s.hDbc) {
        SQLHANDLE hStmt = nullptr;
        // Asking for a type's information makes the driver use the connection without changing
        // anything in the database.
        int fAlive = fSucceeded(Call<FnAlloc>(eAllocStmt, s.hDbc, &hStmt)) &&
                     fSucceeded(Call<FnTypeInfo>(eGetTypeInfo, hStmt, static_cast<SQLSMALLINT>(kSQL_VARCHAR)));
        FreeStmt(hStmt);
        if (!fAlive) {
            Call<FnHandle>(eDisconnect, s.hDbc);
            Call<FnHandle>(eFreeConnect, s.hDbc);
            // Freed last, since an environment cannot be released while it still has a connection.
            // Both handles are cleared so that fConnect makes new ones.
            Call<FnHandle>(eFreeEnv, s.hEnv);
            s.hDbc = nullptr;
            s.hEnv = nullptr;
            s.fReconnect = 1;
        }
    }
    std::ifstream in(m_strPath, std::ios::binary);
    if (!in) {
        ErrorLog(kMsgOdbcSourceError, m_strPath.c_str(), RyResText(kTxtOdbcNoFile));
        return -1;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    m_strText = buf.str();
    m_fDbo = m_strPath.size() >= 4 && RyStrCmpI(m_strPath.c_str() + m_strPath.size() - 4, ".dbo") == 0;
    // Dropping works from the "#BEGIN" lines alone, so a script with unmatched markers is refused
    // before anything is dropped.
    if (m_fDrop && !fBalanced()) {
        ErrorLog(kMsgOdbcUnbalanced, m_strPath.c_str());
        return -1;
    }
    if (!fConnect()) return -1;
    {
        char szDbms[258] = {};
        SQLSMALLINT n = 0;
        Call<FnGetInfo>(eGetInfo, s.hDbc, SQL_DBMS_NAME, szDbms, static_cast<SQLSMALLINT>(257), &n);
        m_strDbms = szDbms;
        // The driver writes only a 16-bit number here; the variable starts at zero so that the
        // bytes it does not write are defined.
        int32_t lMax = 0;
        if (fSucceeded(Call<FnGetInfo>(eGetInfo, s.hDbc, SQL_MAX_TABLE_NAME_LEN, &lMax,
                                       static_cast<SQLSMALLINT>(sizeof(uint16_t)), &n)))
            lMaxName = static_cast<uint16_t>(lMax);
    }
    BuildTypeMap();
    m_options = {{"PK", "PrimaryKey"},
                 {"FK", "ForeignKey"},
                 {"DF", "DefaultValues"},
                 {"CK", "CheckConstraints"},
                 {"CN", "NamedConstraints"}};
    Statement st;
    int fHave = fReadStatement(st);
    if (!m_fDrop && (!fHave || st.strText.empty())) ErrorLog(kMsgOdbcNoSource, m_strPath.c_str());
    for (; fHave && !m_fFailed; fHave = fReadStatement(st)) {
        if (st.strText.find("IF (NOT_SQL_SERVER)") != std::string::npos) ResolveConditions(st.strText);
        // Quotes are not part of the stored name, so "ORDER" in quotes counts as five characters.
        const size_t nQuotes = static_cast<size_t>(std::count(st.strObject.begin(), st.strObject.end(), '"'));
        if (lMaxName > 0 && static_cast<long>(st.strObject.size() - nQuotes) > lMaxName) {
            char szDetail[512];
            std::snprintf(szDetail, sizeof szDetail, RyResText(kTxtOdbcNameTooLong), st.strObject.c_str(), lMaxName);
            Fail(szDetail);
            break;
        }
        // Indexes skip the existence check, which looks in the table catalogue, and are simply
        // tried.
        const int fIndexDrop = m_fDrop && st.strText.find("INDEX ") != std::string::npos;
        if (m_fDrop && !fIndexDrop && !fExists(st.strObject)) continue;
        SQLHANDLE hStmt = nullptr;
        SQLRETURN r = fPrepare(hStmt, st.strText);
        if (!hStmt) break;
        // Some databases want the index named with its table, so a refused first wording gets a
        // second try.
        if (fIndexDrop && r != SQL_SUCCESS) r = fPrepare(hStmt, IndexRewrite(st));
        if (r == SQL_ERROR || r == SQL_SUCCESS_WITH_INFO) {
            // A statement the database does not take fails the run, later ones with it.
            Fail(DriverMessage(hStmt));
            FreeStmt(hStmt);
            break;
        }
        r = Call<FnHandle>(eExecute, hStmt);
        if (m_fDrop) {
            // A driver may accept the wording when preparing and refuse it only when executing, so
            // the second form is tried here as well. A drop that fails at this point does not end
            // the run.
            if (fIndexDrop && r != SQL_SUCCESS && fPrepare(hStmt, IndexRewrite(st)) == SQL_SUCCESS)
                Call<FnHandle>(eExecute, hStmt);
        } else if (r == SQL_SUCCESS_WITH_INFO) {
            ErrorLog(kMsgOdbcWarning, DriverMessage(hStmt).c_str());
            m_fBuilt = 1;
        } else if (r == SQL_ERROR) {
            Fail(DriverMessage(hStmt));
        } else {
            m_fBuilt = 1;
        }
        FreeStmt(hStmt);
    }
    // Reached after a break as well as at the end of the script; the message about a built script
    // needs at least one statement that went through.
    if (s.hDbc && !m_fFailed) {
        if (!m_fDrop && m_fBuilt) ErrorLog(kMsgOdbcBuilt, m_strPath.c_str());
        return 0;
    }
    return -1;
}
} // namespace

// A null path becomes an empty one, which cannot be opened and ends in -1. The library comes first
// because the first step of a run already calls the driver.
int fExecODBCScript(HWND, const char* pszSourceFile, char cMode)
{
    if (!fLoadLibrary()) return -1;
    Run run(pszSourceFile ? pszSourceFile : "", cMode);
    return run.Execute();
}

namespace {
// The database builds of the base run their scripts here once the family is loaded.
int RunScript(const char* pszPath, char cMode, void* hOwner)
{
    // Turns the 0 or -1 of the script run into the 1 or 0 its caller expects.
    return fExecODBCScript(static_cast<HWND>(hOwner), pszPath, cMode) == 0;
}
// The initialiser does the work: it registers RunScript when this module is loaded, without a call
// from elsewhere.
const DatabaseScriptRunner g_pfnWithoutODBC = InstallODBCScriptRunner(&RunScript);
} // namespace

void CloseODBCConnection()
{
    // The environment and the completed string stay, so only the connection has to be made again.
    Odbc& s = State();
    if (!s.hDbc) return;
    if (!fLoadLibrary()) return;
    Call<FnHandle>(eDisconnect, s.hDbc);
    Call<FnHandle>(eFreeConnect, s.hDbc);
    s.hDbc = nullptr;
}

int fRyODBCDataSources(std::vector<RyODBCSource>& sources)
{
    sources.clear();
    if (!fLoadLibrary()) return 0;
    using FnDataSources = SQLRETURN (*)(SQLHANDLE, SQLUSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLCHAR*,
                                        SQLSMALLINT, SQLSMALLINT*);
    // Not in the entry table, so it is looked up here; without it the list holds only file data
    // sources.
    auto fnDataSources = reinterpret_cast<FnDataSources>(dlsym(State().hLibrary, "SQLDataSources"));
    Odbc& s = State();
    if (!s.hEnv && !fSucceeded(Call<FnAllocEnv>(eAllocEnv, &s.hEnv))) s.hEnv = nullptr;
    SQLHANDLE hEnv = s.hEnv;
    if (fnDataSources && hEnv) {
        constexpr SQLUSMALLINT kFetchNext = 1;
        constexpr SQLUSMALLINT kFetchFirst = 2;
        // The first call has to ask for the first entry and later ones for the next; a listing
        // that always asked for the first would not end.
        SQLUSMALLINT nDirection = kFetchFirst;
        for (;;) {
            SQLCHAR szName[256] = {};
            SQLCHAR szDescription[256] = {};
            SQLSMALLINT nName = 0;
            SQLSMALLINT nDescription = 0;
            if (!fSucceeded(fnDataSources(hEnv, nDirection, szName, static_cast<SQLSMALLINT>(sizeof szName - 1), &nName,
                                          szDescription, static_cast<SQLSMALLINT>(sizeof szDescription - 1),
                                          &nDescription)))
                break;
            nDirection = kFetchNext;
            sources.push_back({reinterpret_cast<char*>(szName), reinterpret_cast<char*>(szDescription), 0});
        }
    }
    const std::string strFolder = RyODBCFileSourceFolder();
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty loop instead of an
    // exception.
    if (!strFolder.empty())
        for (const auto& entry : std::filesystem::directory_iterator(strFolder, ec)) {
            const std::string strFile = entry.path().filename().string();
            if (entry.is_regular_file(ec) && strFile.size() > 4 &&
                RyStrCmpI(strFile.c_str() + strFile.size() - 4, ".DSN") == 0)
                files.push_back(strFile);
        }
    // A directory is read in no fixed order, so the names are sorted to keep the list stable.
    std::sort(files.begin(), files.end());
    for (const std::string& strFile : files) sources.push_back({strFile, strFolder, 1});
    return 1;
}

std::string RyODBCFileSourceFolder()
{
    // A fixed command: nothing of the user's reaches the shell.
    FILE* pPipe = popen("odbcinst -j 2>/dev/null", "r");
    if (!pPipe) return "";
    std::string strFolder;
    char szLine[1024];
    constexpr char kLabel[] = "FILE DATA SOURCES";
    while (std::fgets(szLine, sizeof szLine, pPipe)) {
        std::string strLine = szLine;
        if (strLine.rfind(kLabel, 0) != 0) continue;
        // The label may be followed by dots before the colon; a line such as "FILE DATA SOURCES..:
        // /etc/ODBCDataSources" gives "/etc/ODBCDataSources" with the blanks and the line end cut
        // off.
        const size_t iColon = strLine.find(':');
        if (iColon == std::string::npos) continue;
        strFolder = strLine.substr(iColon + 1);
        const size_t iStart = strFolder.find_first_not_of(" \t");
        const size_t iEnd = strFolder.find_last_not_of(" \t\r\n");
        strFolder = iStart == std::string::npos ? "" : strFolder.substr(iStart, iEnd - iStart + 1);
    }
    pclose(pPipe);
    return strFolder;
}

// Tries a connection string on a connection of its own, so the one a build holds is not disturbed.
// Returns the driver's code, or kRyODBCUnavailable when it does not get as far as connecting;
// rstrMessage is filled only for SQL_ERROR.
int iRyODBCTryConnect(const std::string& strIn, std::string& rstrMessage)
{
    rstrMessage.clear();
    if (!fLoadLibrary()) return kRyODBCUnavailable;
    // The process's environment, kept as the build keeps it: the drivers hold what they
    // make for it until the process ends.
    Odbc& s = State();
    if (!s.hEnv && !fSucceeded(Call<FnAllocEnv>(eAllocEnv, &s.hEnv))) {
        s.hEnv = nullptr;
        return kRyODBCUnavailable;
    }
    SQLHANDLE hEnv = s.hEnv;
    SQLHANDLE hDbc = nullptr;
    if (!fSucceeded(Call<FnAlloc>(eAllocConnect, hEnv, &hDbc))) return kRyODBCUnavailable;
    std::vector<SQLCHAR> in(strIn.begin(), strIn.end());
    in.push_back(0);
    SQLCHAR szOut[513] = {};
    SQLSMALLINT nOut = 0;
    const SQLRETURN r = Call<FnDriverConnect>(eDriverConnect, hDbc, nullptr, in.data(), SQL_NTS, szOut,
                                              static_cast<SQLSMALLINT>(sizeof szOut - 1), &nOut, SQL_DRIVER_NOPROMPT);
    if (r == SQL_ERROR) {
        SQLCHAR szState[8] = {};
        SQLCHAR szText[1024] = {};
        SQLINTEGER lNative = 0;
        SQLSMALLINT nLen = 0;
        // DriverMessage cannot serve here, as it reads from the shared connection and not from
        // this one.
        Call<FnError>(eError, hEnv, hDbc, nullptr, szState, &lNative, szText,
                      static_cast<SQLSMALLINT>(sizeof szText - 1), &nLen);
        rstrMessage = reinterpret_cast<char*>(szText);
    }
    // Only an open connection is disconnected, but the handle is freed either way.
    if (fSucceeded(r)) Call<FnHandle>(eDisconnect, hDbc);
    Call<FnHandle>(eFreeConnect, hDbc);
    return r;
}

// Replaces the driver manager library and returns the former name, so that a caller can put it
// back. The new file is not loaded until the next use.
std::string RySetODBCLibraryFile(const std::string& strFile)
{
    Odbc& s = State();
    // Connection, environment and library are released in this order because each needs the next
    // one still in place. Resetting the state afterwards clears the addresses that pointed into
    // the closed library.
    CloseODBCConnection();
    if (s.hEnv) Call<FnHandle>(eFreeEnv, s.hEnv);
    if (s.hLibrary) dlclose(s.hLibrary);
    std::string strOld = s.strLibrary;
    s = Odbc();
    s.strLibrary = strFile;
    return strOld;
}
