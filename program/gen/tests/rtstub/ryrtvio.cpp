// The run time of generated functions: view descriptions, the view I/O wrapper with its row
// of typed columns, and the statements it executes.
#include "program/gen/tests/rtstub/rywafx.h"

#include "program/gen/tests/rtstub/ryenums.h"
#include "program/gen/tests/rtstub/ryrtlog.h"
#include "program/gen/tests/rtstub/ryrtodbc.h"
#include "program/gen/tests/rtstub/ryviewio.h"
#include "program/gen/tests/rtstub/ryviotyp.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

struct RyViewColumns {
    std::vector<RySQLCol*> columns;
};

namespace {
// A column buffer of a VIO type, a field of the type's kind with the column's size.
std::unique_ptr<RyFld> NewColumn(int iType, int iSize, int iDecimals)
{
    switch (iType) {
    case VIO_BIGINT_TYPE: return std::make_unique<vioBigInt>();
    case VIO_CHARACTER_TYPE: return std::make_unique<vioCharacter>(iSize > 1 ? iSize - 1 : 0);
    case VIO_VARCHAR_TYPE: return std::make_unique<vioVarChar>(iSize > 1 ? iSize - 1 : 0);
    case VIO_BLOB_TYPE: return std::make_unique<vioBlob>();
    case VIO_DATE_TYPE: return std::make_unique<vioDate>();
    case VIO_FLOAT_TYPE: return std::make_unique<vioFloat>();
    case VIO_INTEGER_TYPE: return std::make_unique<vioInteger>();
    case VIO_MONEY_TYPE: return std::make_unique<vioMoney>(31, 4);
    case VIO_NUMERIC_TYPE: return std::make_unique<vioNumeric>(iSize > 0 ? iSize : 31, iDecimals);
    case VIO_TIMESTAMP_TYPE: return std::make_unique<vioTimeStamp>();
    case VIO_SMALLINT_TYPE: return std::make_unique<vioSmallInt>();
    case VIO_TIME_TYPE: return std::make_unique<vioTime>();
    default: return nullptr;
    }
}
} // namespace

// The row of a wrapper: a column per field of its view, with its key values apart.
struct RyViewIOState {
    std::string strView;
    std::string strConnection;
    std::vector<std::unique_ptr<RyFld>> columns;
    std::vector<std::unique_ptr<RyFld>> keys;
    std::vector<int> types;
    std::vector<int> keyOrder; // the row indexes of the key columns, in key order
    int iStatus = VIO_NOTFOUND;
    std::unique_ptr<RyOdbcStatement> pOpen; // the statement whose rows Fetch reads
    // The row indexes of the columns in the order of the statements' columns: their
    // sequence numbers, from 0 or from 1, without gaps or with them (Exec SQL's results and
    // the generated view descriptions number from 1).
    std::vector<size_t> rowAt;
    // The rows the open statement may still give (Exec SQL's limit; 0 none) and has given.
    long lMaxRows = 0;
    long lRead = 0;
    // Exec SQL opens its rows without reading one: its first row waits here for the Fetch Next
    // whose status test reads the result into its fields.
    std::vector<RyOdbcValue> pending;
    bool fPending = false;

    std::string strDataSource() const
    {
        if (!strConnection.empty()) {
            const std::string str = RyRuntimeSetting("Data Sources", strConnection.c_str(), "");
            if (!str.empty()) return str;
        }
        return RyRuntimeSetting("Runtime", "Data Source", "");
    }
    RyOdbcValue Value(const RyFld* pField) const
    {
        RyOdbcValue v;
        if (!pField) return v;
        if (const auto* pNum = dynamic_cast<const RyNumFldBase*>(pField)) {
            // A whole number is bound as one, so that it meets an integer column exactly.
            if (pNum->iGetDecimals() == 0) {
                v.eKind = RyOdbcValue::Long;
                v.ll = static_cast<long long>(pNum->ldGet());
            } else {
                v.eKind = RyOdbcValue::Double;
                v.d = static_cast<double>(pNum->ldGet());
            }
        }
        v.str = pField->strValue();
        if (dynamic_cast<const RyCharFld*>(pField)) v.str = static_cast<const RyCharFld*>(pField)->strGet();
        return v;
    }
    // The row read into the columns; a null column, or one that does not take its value, is a
    // run-time error (the fields hold no null).
    void Take(const std::vector<RyOdbcValue>& row)
    {
        for (size_t i = 0; i < row.size() && i < rowAt.size(); ++i) {
            const size_t iAt = rowAt[i];
            RyFld* pColumn = columns[iAt].get();
            if (row[i].fNull) {
                RyRtError("the column %zu of %s is null", i + 1, strView.c_str());
            } else if (!pColumn->fSetValue(row[i].str)) {
                RyRtError("the column %zu of %s holds '%s', no value of its type", i + 1, strView.c_str(),
                          row[i].str.c_str());
            }
        }
    }
    int Run(const std::string& strText, const std::vector<RyOdbcValue>& params, bool fRows, bool fOpenOnly = false)
    {
        pOpen.reset();
        fPending = false;
        auto pStmt = std::make_unique<RyOdbcStatement>(strDataSource(), strText);
        const RyOdbcResult e = pStmt->Execute(params);
        if (e == RyOdbcResult::Duplicate) return iStatus = VIO_DUPKEY;
        if (!fRows || pStmt->iColumns() == 0) {
            if (e == RyOdbcResult::NoRow) return iStatus = VIO_NOTFOUND;
            return iStatus = pStmt->lRowCount() == 0 ? VIO_NOTFOUND : VIO_OK;
        }
        pOpen = std::move(pStmt);
        lRead = 0;
        if (!fOpenOnly) return Next();
        // A result without a row answers that at once; the row read ahead is read by the next
        // Fetch Next.
        pending.clear();
        if (!pOpen->fFetch(pending)) {
            pOpen.reset();
            return iStatus = VIO_NOTFOUND;
        }
        fPending = true;
        return iStatus = VIO_OK;
    }
    int Next()
    {
        std::vector<RyOdbcValue> row;
        if (fPending && (lMaxRows <= 0 || lRead < lMaxRows)) {
            fPending = false;
            row.swap(pending);
        } else if (!pOpen || (lMaxRows > 0 && lRead >= lMaxRows) || !pOpen->fFetch(row)) {
            pOpen.reset();
            fPending = false;
            return iStatus = VIO_NOTFOUND;
        }
        Take(row);
        ++lRead;
        return iStatus = VIO_OK;
    }
    std::vector<RyOdbcValue> Keys(int iKeys) const
    {
        std::vector<RyOdbcValue> params;
        for (int i = 0; i < iKeys && i < static_cast<int>(keyOrder.size()); ++i)
            params.push_back(Value(keys[static_cast<size_t>(keyOrder[static_cast<size_t>(i)])].get()));
        return params;
    }
    static std::vector<RyOdbcValue> Literals(const RySQLStatement* pStmt)
    {
        std::vector<RyOdbcValue> params;
        for (const std::string& str : pStmt->rkGetLiterals()) {
            RyOdbcValue v;
            v.str = str;
            params.push_back(v);
        }
        return params;
    }
    void NumberColumns()
    {
        rowAt.clear();
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]) rowAt.push_back(i);
    }
    bool fIsKey(size_t iAt) const
    {
        for (int i : keyOrder)
            if (static_cast<size_t>(i) == iAt) return true;
        return false;
    }
};

// ---- Views ----

void RySQLCol::Init(void* pOwner, const char* pszTable, const char* pszName, int iType, int iSize, int iDecimals,
                    int iKey, int, int iSequence)
{
    m_strTable = pszTable ? pszTable : "";
    m_strName = pszName ? pszName : "";
    m_iType = iType;
    m_iSize = iSize;
    m_iDecimals = iDecimals;
    m_iKey = iKey;
    m_iIndex = iSequence;
    if (pOwner) static_cast<RyViewDescription*>(pOwner)->AddColumn(this);
}
RyCharFld RySQLCol::GetColumnName() const { return RyCharFld(m_strName.c_str()); }
RyCharFld RySQLCol::GetCorrelatedName() const { return RyCharFld((m_strTable + "." + m_strName).c_str()); }

RyViewDescription::RyViewDescription() : m_pColumns(new RyViewColumns) {}
RyViewDescription::RyViewDescription(const char* pszView, int iKind, int, int iKeys, const char* pszConnection)
    : m_strView(pszView ? pszView : ""), m_strConnection(pszConnection ? pszConnection : ""), m_iAccess(iKind),
      m_iKeys(iKeys), m_pColumns(new RyViewColumns)
{
}
RyViewDescription::~RyViewDescription()
{
    delete m_pWrapper;
    delete m_pColumns;
}
void RyViewDescription::AddColumn(RySQLCol* pColumn) { m_pColumns->columns.push_back(pColumn); }
RyViewIO* RyViewDescription::GetWrapper(pRyFunctionData, LPCSTR)
{
    if (!m_pWrapper) m_pWrapper = new RyViewIO(this);
    return m_pWrapper;
}
const char* RyViewDescription::GetDatabaseConnectionName() { return m_strConnection.c_str(); }
int RyViewDescription::GetAccessType() { return m_iAccess; }

RyViewIO* RyFunctionData::AllocateWrapper(LPCSTR, const char* pszView, int iFields, int, const vioFieldInfo* pFields,
                                          const short*, const char* pszConnection, int)
{
    // One wrapper per Exec SQL statement of the program (its field table is its own), made on
    // its first run and kept to the end: a statement run in a loop reuses it.
    static std::map<const vioFieldInfo*, std::unique_ptr<RyViewIO>> s_wrappers;
    std::unique_ptr<RyViewIO>& pWrapper = s_wrappers[pFields];
    if (!pWrapper) pWrapper = std::make_unique<RyViewIO>(pszView, iFields, pFields, pszConnection);
    return pWrapper.get();
}

RyFld* RyViewColumn::pkChecked(int iType) const
{
    if (!m_pField) RyRtError("the view has no column %d", m_iType);
    if (m_iType != iType) RyRtError("a column of type %d is read as type %d", m_iType, iType);
    return m_pField;
}

RyViewIO::RyViewIO(RyViewDescription* pView) : m_p(new RyViewIOState)
{
    m_p->strView = pView->m_strView;
    m_p->strConnection = pView->m_strConnection;
    for (RySQLCol* pCol : pView->m_pColumns->columns) {
        const size_t i = static_cast<size_t>(pCol->GetIndex() < 0 ? 0 : pCol->GetIndex());
        if (m_p->columns.size() <= i) {
            m_p->columns.resize(i + 1);
            m_p->keys.resize(i + 1);
            m_p->types.resize(i + 1, -1);
        }
        m_p->columns[i] = NewColumn(pCol->m_iType, pCol->m_iSize, pCol->m_iDecimals);
        m_p->keys[i] = NewColumn(pCol->m_iType, pCol->m_iSize, pCol->m_iDecimals);
        m_p->types[i] = pCol->m_iType;
    }
    std::vector<std::pair<int, int>> keyed;
    for (RySQLCol* pCol : pView->m_pColumns->columns)
        if (pCol->m_iKey > 0) keyed.push_back({pCol->m_iKey, pCol->GetIndex()});
    std::sort(keyed.begin(), keyed.end());
    for (const auto& [iKey, iIndex] : keyed) m_p->keyOrder.push_back(iIndex);
    m_p->NumberColumns();
}
RyViewIO::RyViewIO(const char* pszView, int iFields, const vioFieldInfo* pFields, const char* pszConnection)
    : m_p(new RyViewIOState)
{
    m_p->strView = pszView ? pszView : "";
    m_p->strConnection = pszConnection ? pszConnection : "";
    // The result's columns are numbered from 1.
    m_p->columns.resize(1);
    m_p->keys.resize(1);
    m_p->types.resize(1, -1);
    for (int i = 0; pFields && i < iFields; ++i) {
        m_p->columns.push_back(NewColumn(pFields[i].iType, pFields[i].iSize, pFields[i].iDecimals));
        m_p->keys.push_back(NewColumn(pFields[i].iType, pFields[i].iSize, pFields[i].iDecimals));
        m_p->types.push_back(pFields[i].iType);
    }
    m_p->NumberColumns();
}
RyViewIO::~RyViewIO() { delete m_p; }

RyViewColumn RyViewIO::GetKeyColumn(int iIndex)
{
    if (iIndex < 0 || iIndex >= static_cast<int>(m_p->keys.size())) return RyViewColumn(nullptr, iIndex);
    return RyViewColumn(m_p->keys[static_cast<size_t>(iIndex)].get(), m_p->types[static_cast<size_t>(iIndex)]);
}
RyViewColumn RyViewIO::GetColumn(int iIndex)
{
    if (iIndex < 0 || iIndex >= static_cast<int>(m_p->columns.size())) return RyViewColumn(nullptr, iIndex);
    return RyViewColumn(m_p->columns[static_cast<size_t>(iIndex)].get(), m_p->types[static_cast<size_t>(iIndex)]);
}

void RyDatabaseConnection::BeginCommitControl() { RyOdbcBeginWork(); }
void RyDatabaseConnection::BeginCommitControl(RyViewDescription&) { RyOdbcBeginWork(); }
void RyDatabaseConnection::Commit() { RyOdbcEndWork(true); }
void RyDatabaseConnection::Commit(RyViewDescription&) { RyOdbcEndWork(true); }
void RyDatabaseConnection::Rollback() { RyOdbcEndWork(false); }
void RyDatabaseConnection::Rollback(RyViewDescription&) { RyOdbcEndWork(false); }

RySQLStatement::RySQLStatement(const char* pszText) : m_strText(pszText ? pszText : "") {}
RySQLStatement::RySQLStatement(const char* pszText, const char* pszWhere) : m_strText(pszText ? pszText : "")
{
    AddCondition(pszWhere ? pszWhere : "");
}
RySQLStatement::RySQLStatement(const char* pszText, const RyFld& where) : m_strText(pszText ? pszText : "")
{
    const auto* pText = dynamic_cast<const RyCharFld*>(&where);
    AddCondition(pText ? pText->strGet() : where.strValue());
}

namespace {
// Where a keyword of the statement's own stands, outside its literals and quoted names, at a
// word's start; npos for none.
size_t iKeyword(const std::string& strText, const char* pszWord)
{
    const size_t nWord = std::strlen(pszWord);
    auto fWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    char cQuote = 0;
    for (size_t i = 0; i < strText.size(); ++i) {
        const char c = strText[i];
        if (cQuote) {
            if (c == cQuote) cQuote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            cQuote = c;
            continue;
        }
        if ((i > 0 && fWordChar(strText[i - 1])) || strncasecmp(strText.c_str() + i, pszWord, nWord) != 0) continue;
        if (i + nWord == strText.size() || !fWordChar(strText[i + nWord])) return i;
    }
    return std::string::npos;
}

std::string Trimmed(const std::string& str)
{
    const size_t iFirst = str.find_first_not_of(" \t\r\n");
    if (iFirst == std::string::npos) return "";
    return str.substr(iFirst, str.find_last_not_of(" \t\r\n") - iFirst + 1);
}
} // namespace

void RySQLStatement::AddCondition(const std::string& strWhere)
{
    // The condition goes before the statement's grouping, locking and order, joined by AND to
    // a condition of the statement's own (the view's selection); an order of its own stands
    // for the statement's.
    const std::string strStatement = Trimmed(m_strText);
    size_t iAt = strStatement.size();
    for (const char* pszClause : {"GROUP BY", "HAVING", "FOR UPDATE", "ORDER BY"})
        iAt = std::min(iAt, iKeyword(strStatement, pszClause));
    const std::string strHead = Trimmed(strStatement.substr(0, iAt));
    std::string strTail = strStatement.substr(iAt);
    m_strText.clear();
    BindCondition(Trimmed(strWhere));
    const size_t iOwnOrder = iKeyword(m_strText, "ORDER BY");
    const std::string strOwnOrder = iOwnOrder == std::string::npos ? "" : " " + m_strText.substr(iOwnOrder);
    std::string strCondition = Trimmed(m_strText.substr(0, iOwnOrder));
    if (iOwnOrder != std::string::npos && iKeyword(strTail, "ORDER BY") != std::string::npos)
        strTail = Trimmed(strTail.substr(0, iKeyword(strTail, "ORDER BY")));
    if (iKeyword(strCondition, "WHERE") == 0 && iKeyword(strHead, "WHERE") != std::string::npos)
        strCondition = "AND (" + Trimmed(strCondition.substr(5)) + ")";
    m_strText = Trimmed(strHead + " " + strCondition + (strTail.empty() ? "" : " " + strTail) + strOwnOrder) + " ";
}

void RySQLStatement::BindCondition(const std::string& strWhere)
{
    // The condition is SQL by its nature; its literals are bound, and it stays one condition.
    for (size_t i = 0; i < strWhere.size(); ++i) {
        const char c = strWhere[i];
        if (c == '\'') {
            std::string strLiteral;
            size_t j = i + 1;
            for (;; ++j) {
                if (j >= strWhere.size()) RyRtError("the where text '%s' leaves a quote open", strWhere.c_str());
                if (strWhere[j] != '\'') {
                    strLiteral += strWhere[j];
                } else if (j + 1 < strWhere.size() && strWhere[j + 1] == '\'') {
                    strLiteral += '\'';
                    ++j;
                } else {
                    break;
                }
            }
            m_literals.push_back(strLiteral);
            m_strText += '?';
            i = j;
            continue;
        }
        if (c == '"') {
            // A quoted name, as it stands.
            const size_t iEnd = strWhere.find('"', i + 1);
            if (iEnd == std::string::npos) RyRtError("the where text '%s' leaves a quote open", strWhere.c_str());
            m_strText.append(strWhere, i, iEnd + 1 - i);
            i = iEnd;
            continue;
        }
        const char cNext = i + 1 < strWhere.size() ? strWhere[i + 1] : '\0';
        if (c == ';' || c == '?' || (c == '-' && cNext == '-') || (c == '/' && cNext == '*'))
            RyRtError("the where text '%s' holds '%c' outside a literal", strWhere.c_str(), c);
        m_strText += c;
    }
}

namespace {
// Exec SQL's statement with "?" in place of each format marker and the marker's argument as
// its parameter: a marker that is a whole quoted literal ('%s') becomes the parameter itself,
// one inside a literal ('A%s%%') the literal's parts joined to it with "||".
std::string BindFormat(const char* pszFormat, va_list args, std::vector<RyOdbcValue>& params)
{
    std::string strOut;
    bool fQuoted = false;
    for (const char* p = pszFormat ? pszFormat : ""; *p; ++p) {
        if (*p == '\'') {
            fQuoted = !fQuoted;
            strOut += *p;
            continue;
        }
        if (*p != '%') {
            strOut += *p;
            continue;
        }
        if (p[1] == '%') {
            strOut += '%';
            ++p;
            continue;
        }
        // The conversion: flags, width and precision are read over, the length and the kind
        // give the argument's C type.
        const char* q = p + 1;
        while (*q && std::strchr("-+ #0123456789.", *q)) ++q;
        int iLong = 0;
        while (*q == 'l' || *q == 'h') iLong += *q++ == 'l';
        RyOdbcValue v;
        switch (*q) {
        case 's': {
            const char* psz = va_arg(args, const char*);
            v.str = psz ? psz : "";
            break;
        }
        case 'f':
        case 'e':
        case 'g':
            v.eKind = RyOdbcValue::Double;
            v.d = va_arg(args, double);
            break;
        case 'd':
        case 'i':
        case 'u':
            v.eKind = RyOdbcValue::Long;
            v.ll = iLong >= 2 ? va_arg(args, long long) : iLong == 1 ? va_arg(args, long) : va_arg(args, int);
            break;
        default: RyRtError("Exec SQL's format marker '%%%c' takes no parameter", *q ? *q : ' ');
        }
        params.push_back(v);
        p = q;
        if (!fQuoted) {
            strOut += '?';
        } else if (strOut.size() && strOut.back() == '\'' && p[1] == '\'') {
            // '%s': the literal is the parameter.
            strOut.pop_back();
            strOut += '?';
            ++p;
            fQuoted = false;
        } else {
            strOut += "' || ? || '";
        }
    }
    return strOut;
}
} // namespace

int RyViewIO::ExecSql(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    std::vector<RyOdbcValue> params;
    const std::string strText = BindFormat(pszFormat, args, params);
    va_end(args);
    m_p->lMaxRows = 0;
    return m_p->Run(strText, params, true, true);
}
int RyViewIO::ExecSqlMaxRow(const char* pszFormat, RyNumVal maxRows, ...)
{
    va_list args;
    va_start(args, maxRows);
    std::vector<RyOdbcValue> params;
    const std::string strText = BindFormat(pszFormat, args, params);
    va_end(args);
    const long double ldMax = maxRows.ldGet();
    m_p->lMaxRows = ldMax >= 1 ? static_cast<long>(ldMax) : 0;
    return m_p->Run(strText, params, true, true);
}

// The positioned statements bind the given keys; the where forms their condition's literals.
// A range's statement compares the keys group by group (the first key, then the first two,
// ...), so its markers repeat the leading keys: they are bound as many times as it asks.
int RyViewIO::Position(RySQLStatement* p, int, int iKeys)
{
    const std::string strText = p->pszGetText();
    const long nMarkers = std::count(strText.begin(), strText.end(), '?');
    std::vector<RyOdbcValue> params;
    if (iKeys > 1 && nMarkers == static_cast<long>(iKeys) * (iKeys + 1) / 2) {
        for (int i = 1; i <= iKeys; ++i)
            for (const RyOdbcValue& v : m_p->Keys(i)) params.push_back(v);
    } else {
        params = m_p->Keys(iKeys);
    }
    return m_p->Run(strText, params, true);
}
int RyViewIO::Position(RySQLStatement* p, int e, int iKeys, double) { return Position(p, e, iKeys); }
int RyViewIO::Position(RySQLStatement* p, int e, int iKeys, const RyNumFldBase&) { return Position(p, e, iKeys); }
int RyViewIO::PositionForUpdate(RySQLStatement* p, int e, int iKeys) { return Position(p, e, iKeys); }
int RyViewIO::PositionForUpdate(RySQLStatement* p, int e, int iKeys, double) { return Position(p, e, iKeys); }
int RyViewIO::PositionForUpdate(RySQLStatement* p, int e, int iKeys, const RyNumFldBase&)
{
    return Position(p, e, iKeys);
}
int RyViewIO::SelectAndFetch(RySQLStatement* p, int e, int iKeys) { return Position(p, e, iKeys); }
int RyViewIO::SelectAndFetch(RySQLStatement* p, int e, int iKeys, double) { return Position(p, e, iKeys); }
int RyViewIO::SelectAndFetch(RySQLStatement* p, int e, int iKeys, const RyNumFldBase&) { return Position(p, e, iKeys); }
int RyViewIO::SelectAndFetchForUpdate(RySQLStatement* p, int e, int iKeys) { return Position(p, e, iKeys); }
int RyViewIO::SelectAndFetchForUpdate(RySQLStatement* p, int e, int iKeys, double) { return Position(p, e, iKeys); }
int RyViewIO::SelectAndFetchForUpdate(RySQLStatement* p, int e, int iKeys, const RyNumFldBase&)
{
    return Position(p, e, iKeys);
}
int RyViewIO::Fetch(RySQLStatement*, int, int) { return m_p->Next(); }
int RyViewIO::Insert(RySQLStatement* p)
{
    std::vector<RyOdbcValue> params;
    for (size_t i : m_p->rowAt) params.push_back(m_p->Value(m_p->columns[i].get()));
    return m_p->Run(p->pszGetText(), params, false);
}
int RyViewIO::Update(RySQLStatement* p, int iKeys)
{
    std::vector<RyOdbcValue> params;
    for (size_t i : m_p->rowAt)
        if (!m_p->fIsKey(i)) params.push_back(m_p->Value(m_p->columns[i].get()));
    for (const RyOdbcValue& v : m_p->Keys(iKeys)) params.push_back(v);
    return m_p->Run(p->pszGetText(), params, false);
}
int RyViewIO::Delete(RySQLStatement* p, int iKeys, int) { return m_p->Run(p->pszGetText(), m_p->Keys(iKeys), false); }
int RyViewIO::SelectString(RySQLStatement* p) { return m_p->Run(p->pszGetText(), m_p->Literals(p), true); }
int RyViewIO::SelectString(RySQLStatement* p, double) { return SelectString(p); }
int RyViewIO::SelectString(RySQLStatement* p, const RyNumFldBase&) { return SelectString(p); }
int RyViewIO::SelectStringForUpdate(RySQLStatement* p) { return SelectString(p); }
int RyViewIO::SelectStringForUpdate(RySQLStatement* p, double) { return SelectString(p); }
int RyViewIO::SelectStringForUpdate(RySQLStatement* p, const RyNumFldBase&) { return SelectString(p); }
// The columns set, as Update binds them, then the condition's literals.
int RyViewIO::UpdateString(RySQLStatement* p)
{
    std::vector<RyOdbcValue> params;
    for (size_t i : m_p->rowAt)
        if (!m_p->fIsKey(i)) params.push_back(m_p->Value(m_p->columns[i].get()));
    for (const RyOdbcValue& v : m_p->Literals(p)) params.push_back(v);
    return m_p->Run(p->pszGetText(), params, false);
}
int RyViewIO::DeleteString(RySQLStatement* p) { return m_p->Run(p->pszGetText(), m_p->Literals(p), false); }
void RyViewIO::Close() { m_p->pOpen.reset(); }
int RyViewIO::RySetVioStatus() { return m_p->iStatus; }
int RyViewIO::RySetVioStatus(RyNumFldBase& status)
{
    status = m_p->iStatus;
    return m_p->iStatus;
}
