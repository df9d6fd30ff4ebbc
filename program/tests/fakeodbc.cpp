#include "program/tests/fakeodbc.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {
using H = void*;
using R = int16_t;

struct Stmt {
    std::string strText;
    int fRow = 0;
    std::pair<std::string, std::string> row;
};

FakeOdbc& S()
{
    static FakeOdbc state;
    return state;
}

void Copy(const std::string& str, unsigned char* p, int n)
{
    if (!p || n <= 0) return;
    std::strncpy(reinterpret_cast<char*>(p), str.c_str(), static_cast<size_t>(n - 1));
    p[n - 1] = 0;
}

R Answer(const std::map<std::string, FakeOdbcAnswer>& answers, const std::string& strText)
{
    for (const auto& [strPart, answer] : answers)
        if (strText.find(strPart) != std::string::npos) {
            S().last = answer;
            return static_cast<R>(answer.iResult);
        }
    return 0;
}
} // namespace

extern "C" {
FakeOdbc* FakeOdbcState() { return &S(); }

R SQLAllocEnv(H* p)
{
    *p = new int(1);
    return 0;
}
R SQLAllocConnect(H, H* p)
{
    *p = new int(2);
    return 0;
}
R SQLAllocStmt(H, H* p)
{
    *p = new Stmt;
    return 0;
}
R SQLFreeStmt(H h, uint16_t)
{
    delete static_cast<Stmt*>(h);
    return 0;
}
R SQLFreeConnect(H h)
{
    delete static_cast<int*>(h);
    return 0;
}
R SQLFreeEnv(H h)
{
    delete static_cast<int*>(h);
    return 0;
}
R SQLDisconnect(H) { return 0; }
R SQLDriverConnect(H, void*, unsigned char* pIn, int16_t, unsigned char* pOut, int16_t nOut, int16_t*, uint16_t)
{
    const std::string str = reinterpret_cast<char*>(pIn);
    S().connects.push_back(str);
    S().last = S().connect;
    Copy(str, pOut, nOut);
    return static_cast<R>(S().connect.iResult);
}
R SQLError(H, H, H, unsigned char* pState, int32_t* plNative, unsigned char* pText, int16_t nText, int16_t* pn)
{
    Copy("HY000", pState, 6);
    if (plNative) *plNative = S().last.lNative;
    Copy(S().last.strMessage, pText, nText);
    if (pn) *pn = static_cast<int16_t>(S().last.strMessage.size());
    return 0;
}
R SQLGetInfo(H, uint16_t iInfo, void* p, int16_t n, int16_t*)
{
    if (iInfo == 17) Copy(S().strDbms, static_cast<unsigned char*>(p), n);
    if (iInfo == 35) *static_cast<uint16_t*>(p) = static_cast<uint16_t>(S().iMaxTableName);
    return iInfo == 17 || iInfo == 35 ? 0 : -1;
}
R SQLGetTypeInfo(H h, int16_t iType)
{
    auto* pStmt = static_cast<Stmt*>(h);
    auto it = S().types.find(iType);
    pStmt->fRow = it != S().types.end();
    if (pStmt->fRow) pStmt->row = it->second;
    return 0;
}
R SQLFetch(H h)
{
    auto* pStmt = static_cast<Stmt*>(h);
    if (!pStmt->fRow) return 100;
    pStmt->fRow = 0;
    return 0;
}
R SQLGetData(H h, uint16_t iCol, int16_t, void* p, long n, long*)
{
    auto* pStmt = static_cast<Stmt*>(h);
    Copy(iCol == 1 ? pStmt->row.first : pStmt->row.second, static_cast<unsigned char*>(p), static_cast<int>(n));
    return 0;
}
R SQLTables(H h, unsigned char*, int16_t, unsigned char* pOwner, int16_t, unsigned char* pTable, int16_t,
            unsigned char*, int16_t)
{
    auto* pStmt = static_cast<Stmt*>(h);
    std::string str = pTable ? reinterpret_cast<char*>(pTable) : "";
    if (pOwner) str = std::string(reinterpret_cast<char*>(pOwner)) + "." + str;
    pStmt->fRow = S().tables.count(str) != 0;
    return 0;
}
R SQLPrepare(H h, unsigned char* p, int32_t)
{
    auto* pStmt = static_cast<Stmt*>(h);
    pStmt->strText = reinterpret_cast<char*>(p);
    S().prepared.push_back(pStmt->strText);
    return Answer(S().prepareAnswers, pStmt->strText);
}
R SQLExecute(H h)
{
    auto* pStmt = static_cast<Stmt*>(h);
    const R r = Answer(S().executeAnswers, pStmt->strText);
    if (r == 0 || r == 1) S().executed.push_back(pStmt->strText);
    return r;
}

// The entry points the builder resolves but does not call.
#define TARN_FAKE_UNUSED(name)                                                                                         \
    R name() { return -1; }
TARN_FAKE_UNUSED(SQLBindCol)
TARN_FAKE_UNUSED(SQLCancel)
TARN_FAKE_UNUSED(SQLColAttributes)
TARN_FAKE_UNUSED(SQLConnect)
TARN_FAKE_UNUSED(SQLDescribeCol)
TARN_FAKE_UNUSED(SQLExecDirect)
TARN_FAKE_UNUSED(SQLGetCursorName)
TARN_FAKE_UNUSED(SQLNumResultCols)
TARN_FAKE_UNUSED(SQLRowCount)
TARN_FAKE_UNUSED(SQLSetCursorName)
TARN_FAKE_UNUSED(SQLTransact)
TARN_FAKE_UNUSED(SQLSetParam)
TARN_FAKE_UNUSED(SQLColumns)
TARN_FAKE_UNUSED(SQLGetConnectOption)
TARN_FAKE_UNUSED(SQLGetFunctions)
TARN_FAKE_UNUSED(SQLGetStmtOption)
TARN_FAKE_UNUSED(SQLParamData)
TARN_FAKE_UNUSED(SQLPutData)
TARN_FAKE_UNUSED(SQLSetConnectOption)
TARN_FAKE_UNUSED(SQLSetStmtOption)
TARN_FAKE_UNUSED(SQLSpecialColumns)
TARN_FAKE_UNUSED(SQLStatistics)
}
