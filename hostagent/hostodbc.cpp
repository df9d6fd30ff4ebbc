// The agent's database scripts through unixODBC.
#include "hostagent/hostodbc.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {
using SQLHANDLE = void*;
using SQLRETURN = int16_t;
// The constants, like the signatures below, are spelled out here because no ODBC header is
// included. They and the argument widths must match the driver manager's ABI, as the compiler
// cannot check them against the library.
constexpr int16_t kHandleEnv = 1, kHandleDbc = 2, kHandleStmt = 3;
// Passed as a length, it tells ODBC that the text ends at its zero byte.
constexpr int16_t kNts = -3;
constexpr int32_t kAttrOdbcVersion = 200;
// Pointer-sized, since SQLSetEnvAttr takes this integer value in its pointer argument, not the
// address of one.
constexpr intptr_t kOdbc3 = 3;

using FnAlloc = SQLRETURN (*)(int16_t, SQLHANDLE, SQLHANDLE*);
using FnFree = SQLRETURN (*)(int16_t, SQLHANDLE);
using FnSetEnv = SQLRETURN (*)(SQLHANDLE, int32_t, void*, int32_t);
using FnDriverConnect = SQLRETURN (*)(SQLHANDLE, void*, const unsigned char*, int16_t, unsigned char*, int16_t,
                                      int16_t*, uint16_t);
using FnExec = SQLRETURN (*)(SQLHANDLE, const unsigned char*, int32_t);
using FnDiag = SQLRETURN (*)(int16_t, SQLHANDLE, int16_t, unsigned char*, int32_t*, unsigned char*, int16_t, int16_t*);
using FnDisconnect = SQLRETURN (*)(SQLHANDLE);
using FnTables = SQLRETURN (*)(SQLHANDLE, const unsigned char*, int16_t, const unsigned char*, int16_t,
                               const unsigned char*, int16_t, const unsigned char*, int16_t);
using FnFetch = SQLRETURN (*)(SQLHANDLE);

// The driver manager's entry points, filled once by pkOdbc. h doubles as the ready mark: it is set
// only when every pointer below it was found, so callers need no null check of their own.
struct Odbc {
    void* h = nullptr;
    FnAlloc Alloc = nullptr;
    FnFree Free = nullptr;
    FnSetEnv SetEnv = nullptr;
    FnDriverConnect DriverConnect = nullptr;
    FnExec Exec = nullptr;
    FnDiag Diag = nullptr;
    FnDisconnect Disconnect = nullptr;
    FnTables Tables = nullptr;
    FnFetch Fetch = nullptr;
};

// The library is loaded at run time, so the agent starts on a machine without unixODBC and only
// the scripts fail there. The first call decides for the life of the process: call_once lets
// concurrent callers wait for that one load, and a failed load is not tried again.
const Odbc* pkOdbc()
{
    static std::once_flag once;
    static Odbc odbc;
    std::call_once(once, [] {
        void* h = dlopen("libodbc.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!h) return;
        odbc.Alloc = reinterpret_cast<FnAlloc>(dlsym(h, "SQLAllocHandle"));
        odbc.Free = reinterpret_cast<FnFree>(dlsym(h, "SQLFreeHandle"));
        odbc.SetEnv = reinterpret_cast<FnSetEnv>(dlsym(h, "SQLSetEnvAttr"));
        odbc.DriverConnect = reinterpret_cast<FnDriverConnect>(dlsym(h, "SQLDriverConnect"));
        odbc.Exec = reinterpret_cast<FnExec>(dlsym(h, "SQLExecDirect"));
        odbc.Diag = reinterpret_cast<FnDiag>(dlsym(h, "SQLGetDiagRec"));
        odbc.Disconnect = reinterpret_cast<FnDisconnect>(dlsym(h, "SQLDisconnect"));
        odbc.Tables = reinterpret_cast<FnTables>(dlsym(h, "SQLTables"));
        odbc.Fetch = reinterpret_cast<FnFetch>(dlsym(h, "SQLFetch"));
        if (odbc.Alloc && odbc.Free && odbc.SetEnv && odbc.DriverConnect && odbc.Exec && odbc.Diag && odbc.Disconnect &&
            odbc.Tables && odbc.Fetch)
            odbc.h = h;
    });
    return odbc.h ? &odbc : nullptr;
}

// 0 is success and 1 success with a message. Everything else counts as failure, including 100 (no
// more rows), which is how HostRunScript learns from Fetch that a catalogue search found nothing.
bool fOk(SQLRETURN r) { return r == 0 || r == 1; }

// Reads the first diagnostic record of a handle as "STATE text". The record belongs to the handle,
// so this must run before the handle is freed or used for another call.
std::string Diagnostic(const Odbc& o, int16_t iType, SQLHANDLE h)
{
    unsigned char szState[8] = {}, szText[512] = {};
    int32_t lNative = 0;
    int16_t nText = 0;
    if (!h || !fOk(o.Diag(iType, h, 1, szState, &lNative, szText, sizeof szText - 1, &nText))) return "no message";
    return std::string(reinterpret_cast<char*>(szState)) + " " + reinterpret_cast<char*>(szText);
}

// Quotes a connection string value so that a ';' or '=' in it does not start a new attribute. A
// closing brace is doubled, as it would otherwise end the value: "a}b" becomes "{a}}b}".
std::string Braced(const std::string& str)
{
    std::string out = "{";
    for (const char c : str) {
        out += c;
        if (c == '}') out += '}';
    }
    return out + "}";
}

std::string Trim(std::string str)
{
    while (!str.empty() && std::isspace(static_cast<unsigned char>(str.back()))) str.pop_back();
    size_t i = 0;
    while (i < str.size() && std::isspace(static_cast<unsigned char>(str[i]))) ++i;
    return str.substr(i);
}

// A string shorter than the prefix compares unequal, so short and empty lines need no check before
// the call.
bool fStartsWith(const std::string& str, const char* psz) { return str.compare(0, std::strlen(psz), psz) == 0; }

// The "IF (NOT_SQL_SERVER) ... ELSE ... ENDIF" branches: the other database's part.
std::string NotSqlServer(std::string str)
{
    const std::string strIf = "IF (NOT_SQL_SERVER)", strElse = "ELSE (NOT_SQL_SERVER)",
                      strEnd = "ENDIF (NOT_SQL_SERVER)";
    // Each pass resolves the first complete IF/ELSE/ENDIF group, keeping the IF part and dropping
    // the ELSE part. The text shrinks every time, so the loop ends; markers that are missing or
    // out of order end it too, with the rest left as it stands.
    for (;;) {
        const size_t iElse = str.find(strElse), iEnd = str.find(strEnd);
        size_t iIf = str.find(strIf);
        // "ENDIF (NOT_SQL_SERVER)" contains the IF marker from its fourth character, so a match
        // right after a 'D' or 'E' is passed over.
        while (iIf != std::string::npos && iIf > 0 && (str[iIf - 1] == 'E' || str[iIf - 1] == 'D'))
            iIf = str.find(strIf, iIf + 1);
        if (iIf == std::string::npos || iElse == std::string::npos || iEnd == std::string::npos || iIf > iElse ||
            iElse > iEnd)
            return str;
        // "a IF (NOT_SQL_SERVER) x ELSE (NOT_SQL_SERVER) y ENDIF (NOT_SQL_SERVER) b" leaves "a ",
        // " x " and " b" joined.
        str = str.substr(0, iIf) + str.substr(iIf + strIf.size(), iElse - iIf - strIf.size()) +
              str.substr(iEnd + strEnd.size());
    }
}
} // namespace

// HostRunScript puts the name unbraced after "DSN=", so this character set is what keeps ';', '='
// and braces out of the connection string.
int fHostDataSourceName(const std::string& strName)
{
    if (strName.empty() || strName.size() > 32) return 0;
    for (const char c : strName)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return 0;
    return 1;
}

std::vector<std::string> HostScriptOptions(const std::string& strBuildFile)
{
    static const char* const kOptions[][2] = {{"PK", "PrimaryKey"},
                                              {"FK", "ForeignKey"},
                                              {"DF", "DefaultValues"},
                                              {"CK", "CheckConstraints"},
                                              {"CN", "NamedConstraints"}};
    std::vector<std::string> on;
    std::ifstream in(strBuildFile, std::ios::binary);
    std::string strLine;
    int fSection = 0;
    while (std::getline(in, strLine)) {
        strLine = Trim(strLine);
        if (!strLine.empty() && strLine.front() == '[') {
            // Any other section header switches the reading off again; the comparison is exact,
            // including case.
            fSection = strLine == "[ODBC]";
            continue;
        }
        const size_t iEq = strLine.find('=');
        if (!fSection || iEq == std::string::npos) continue;
        const std::string strKey = Trim(strLine.substr(0, iEq));
        // "PrimaryKey=1" yields "PK". The value must start with a nonzero number: "0", an empty
        // value or a word such as "yes" leaves the option off.
        for (const auto& o : kOptions)
            if (strKey == o[1] && std::atoi(Trim(strLine.substr(iEq + 1)).c_str()) != 0) on.emplace_back(o[0]);
    }
    return on;
}

// Works line by line: text counts only between "#BEGIN kind object" and "#END", and option blocks
// inside may nest. The bodies are gathered even for a drop, then replaced at the end.
std::vector<HostStatement> HostScriptStatements(const std::string& strText, const std::vector<std::string>& options,
                                                int fDrop)
{
    std::vector<HostStatement> statements;
    std::istringstream in(strText);
    std::string strLine;
    // Points into the vector, which a push_back may move. That holds because a statement is added
    // only while this is null, so no pointer is live across the growth.
    HostStatement* pCurrent = nullptr;
    // The options open inside the statement: whether each takes its text.
    std::vector<int> open;
    // With no option open this is true; with nested ones, a single switched-off level silences
    // everything inside it.
    auto fTaking = [&]() { return std::all_of(open.begin(), open.end(), [](int f) { return f != 0; }); };
    while (std::getline(in, strLine)) {
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        // The trimmed copy serves to recognise directives; the statement's text is taken from the
        // untrimmed line, so indentation survives.
        const std::string strWord = Trim(strLine);
        if (fStartsWith(strWord, "--")) continue;
        if (!pCurrent) {
            if (fStartsWith(strWord, "#BEGIN")) {
                std::istringstream words(strWord.substr(6));
                HostStatement st;
                words >> st.strKind >> st.strObject;
                statements.push_back(st);
                pCurrent = &statements.back();
                open.clear();
            }
            continue;
        }
        // Must be tested before "#END", which is a prefix of it and would close the whole
        // statement.
        if (fStartsWith(strWord, "#END_OPTION")) {
            if (!open.empty()) open.pop_back();
        } else if (fStartsWith(strWord, "#OPTION")) {
            // "#OPTION PK" gives "PK"; whatever follows the two letters is ignored.
            const std::string strCode = Trim(strWord.substr(7)).substr(0, 2);
            open.push_back(std::find(options.begin(), options.end(), strCode) != options.end());
        } else if (fStartsWith(strWord, "#END")) {
            pCurrent = nullptr;
        } else if (fTaking()) {
            std::string strOut;
            for (size_t i = 0; i < strLine.size(); ++i) {
                // A generic type in "%...%" is the type's own name here.
                if (strLine[i] == '%') {
                    // "%VARCHAR%(10)" becomes "VARCHAR(10)". A '%' without a partner on the same
                    // line is kept as it is.
                    const size_t iEnd = strLine.find('%', i + 1);
                    if (iEnd != std::string::npos) {
                        strOut += strLine.substr(i + 1, iEnd - i - 1);
                        i = iEnd;
                        continue;
                    }
                }
                strOut += strLine[i];
            }
            pCurrent->strText += strOut + "\n";
        }
    }
    for (HostStatement& st : statements) {
        st.strText = fDrop ? "DROP " + st.strKind + " " + st.strObject : Trim(NotSqlServer(st.strText));
    }
    // Removes statements whose "#BEGIN" named no object, and create statements whose options left
    // no text to run.
    statements.erase(std::remove_if(statements.begin(), statements.end(),
                                    [](const HostStatement& st) { return st.strObject.empty() || st.strText.empty(); }),
                     statements.end());
    return statements;
}

HostScriptResult HostRunScript(const std::string& strDataSource, const std::string& strUser,
                               const std::string& strPassword, const std::vector<HostStatement>& statements, int fDrop)
{
    HostScriptResult result;
    const Odbc* p = pkOdbc();
    if (!p) {
        result.fFailed = 1;
        result.lines.emplace_back("The ODBC driver manager cannot be loaded");
        return result;
    }
    if (!fHostDataSourceName(strDataSource)) {
        result.fFailed = 1;
        result.lines.emplace_back("Data source '" + strDataSource + "' is not a data source name");
        return result;
    }
    const Odbc& o = *p;
    SQLHANDLE hEnv = nullptr, hDbc = nullptr;
    if (!fOk(o.Alloc(kHandleEnv, nullptr, &hEnv)) ||
        !fOk(o.SetEnv(hEnv, kAttrOdbcVersion, reinterpret_cast<void*>(kOdbc3), 0)) ||
        !fOk(o.Alloc(kHandleDbc, hEnv, &hDbc))) {
        if (hEnv) o.Free(kHandleEnv, hEnv);
        result.fFailed = 1;
        result.lines.emplace_back("No ODBC environment");
        return result;
    }
    std::string strIn = "DSN=" + strDataSource;
    if (!strUser.empty()) strIn += ";UID=" + Braced(strUser);
    if (!strPassword.empty()) strIn += ";PWD=" + Braced(strPassword);
    unsigned char szOut[1024] = {};
    int16_t nOut = 0;
    // With no window and a completion mode of 0 the driver may not prompt, so missing details fail
    // the call instead of waiting for a user.
    const SQLRETURN r = o.DriverConnect(hDbc, nullptr, reinterpret_cast<const unsigned char*>(strIn.c_str()), kNts,
                                        szOut, sizeof szOut - 1, &nOut, 0);
    // Both buffers can hold the password, as the driver may return the completed string in szOut.
    // They are wiped before the result is examined, so the failure path is covered too.
    explicit_bzero(strIn.data(), strIn.size());
    explicit_bzero(szOut, sizeof szOut);
    if (!fOk(r)) {
        result.fFailed = 1;
        result.lines.push_back("Cannot connect to data source " + strDataSource + ": " +
                               Diagnostic(o, kHandleDbc, hDbc));
        o.Free(kHandleDbc, hDbc);
        o.Free(kHandleEnv, hEnv);
        return result;
    }
    result.fConnected = 1;
    // Runs in order and stops at the first failure. No transaction is opened here, so under ODBC's
    // default autocommit the statements before it stay in effect.
    for (const HostStatement& st : statements) {
        SQLHANDLE hStmt = nullptr;
        if (!fOk(o.Alloc(kHandleStmt, hDbc, &hStmt))) {
            result.fFailed = 1;
            break;
        }
        if (fDrop) {
            // An object the database does not hold is already dropped.
            std::string strName = st.strObject;
            SQLHANDLE hTables = nullptr;
            // Starts as found: when the catalogue cannot be asked, the drop is tried anyway and
            // the database's own message is reported.
            int fFound = 1;
            if (fOk(o.Alloc(kHandleStmt, hDbc, &hTables))) {
                if (fOk(o.Tables(hTables, nullptr, 0, nullptr, 0,
                                 reinterpret_cast<const unsigned char*>(strName.c_str()), kNts, nullptr, 0)))
                    fFound = fOk(o.Fetch(hTables));
                o.Free(kHandleStmt, hTables);
            }
            if (!fFound) {
                result.lines.push_back(st.strText + ": not there");
                o.Free(kHandleStmt, hStmt);
                continue;
            }
        }
        result.lines.push_back(st.strText);
        if (!fOk(o.Exec(hStmt, reinterpret_cast<const unsigned char*>(st.strText.c_str()), kNts))) {
            result.fFailed = 1;
            result.lines.push_back("*ERROR " + Diagnostic(o, kHandleStmt, hStmt));
        }
        o.Free(kHandleStmt, hStmt);
        if (result.fFailed) break;
    }
    // ODBC wants this order: the connection is closed before its handle is freed, and the
    // environment goes last, after the connection that depends on it.
    o.Disconnect(hDbc);
    o.Free(kHandleDbc, hDbc);
    o.Free(kHandleEnv, hEnv);
    return result;
}
