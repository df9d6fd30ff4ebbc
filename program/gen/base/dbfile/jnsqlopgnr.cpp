/*
 * Builds the SELECT, INSERT, UPDATE and DELETE statements of a view as lines of text and puts them
 * out as a view definition, a source literal or a file of C strings. BuildStatement picks a
 * generator by operation; the generators append to m_strLine, finished lines move to m_lines, and
 * the caller takes them from there. m_iClause carries the state of the WHERE clause from step to
 * step, so FROM, joins, key conditions, selections and join restrictions must run in that order.
 * Tables, columns and keys come from the view generator.
 */
#include "program/gen/base/dbfile/jnsqlopgnr.h"

#include "program/gen/base/dbfile/jnsqlvw.h"
#include "program/gen/base/dbfile/jnsqlgnr.h"

#include "repository/genobj/jnbuildopt.h"
#include "repository/genobj/jngendbf.h"
#include "repository/genobj/jngenvw.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/object/jnobj.h"
#include "repository/property/jnlargeprop.h"
#include "repository/query/jnqryobj.h"
#include "repository/view/jnent.h"
#include "repository/view/jnentset.h"
#include "repository/view/jnentvw.h"
#include "repository/view/jnvwjoin.h"
#include "resources/ids/generate.h"
#include "resources/ids/genobj.h"
#include "resources/ids/sqlgen.h"
#include "resources/ids/view.h"
#include "winbase/error/errreport.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rycp1252.h"
#include "platform/ryutil/rygenfmt.h"
#include "platform/ryutil/ryresource.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {
constexpr char kSource[] = "Src\\Gen\\Sqlgen\\Sqldml";
// Length above which WriteStrings reports a string; the string is written all the same.
constexpr int kCompilerLimit = 2048;

// Indexed by operation, so the order must follow the kSqlOp values. The texts also become part of
// the C names that StringName builds, so each must be usable inside an identifier.
const char* const kapszOperations[kSqlOpCount] = {"Open",           "Close",
                                                  "Position",       "PositionForUpdate",
                                                  "FetchForUpdate", "Fetch",
                                                  "Insert",         "Update",
                                                  "Delete",         "DeleteKey",
                                                  "Connect",        "Disconnect",
                                                  "Commit",         "Rollback",
                                                  "Debug",          "NoOp",
                                                  "SelectString",   "SelectStringForUpdate",
                                                  "UpdateString",   "DeleteString"};
// Indexed by direction, in the order of the kSqlDir values, and used in the C names as well.
const char* const kapszDirections[kSqlDirCount] = {"NEXT", "PREV", "EQ", "GE", "GT", "LE", "LT", "NE"};

// Strips blanks at the end and blanks and tabs at the front; a string of blanks gives an empty
// one. This removes the indentation AddSqlText made, so callers that join lines must put a blank
// between them again.
std::string Trimmed(const std::string& str)
{
    const size_t iEnd = str.find_last_not_of(' ');
    if (iEnd == std::string::npos) return "";
    const size_t iStart = str.find_first_not_of(" \t");
    return str.substr(iStart, iEnd + 1 - iStart);
}

int fIsForUpdate(int iOperation)
{
    return iOperation == kSqlOpPositionForUpdate || iOperation == kSqlOpFetchForUpdate ||
           iOperation == kSqlOpSelectStringForUpdate;
}

int fIsVerb(JnVerb* pVerb, std::initializer_list<JnVerb*> verbs)
{
    return pVerb && std::find(verbs.begin(), verbs.end(), pVerb) != verbs.end();
}

int fIsStateValueVerb(JnVerb* p)
{
    return fIsVerb(p, {pk_VERB_SteIsEQVal, pk_VERB_SteIsNEVal, pk_VERB_SteIsLTVal, pk_VERB_SteIsLEVal,
                       pk_VERB_SteIsGTVal, pk_VERB_SteIsGEVal, pk_VERB_SteMayEQVal, pk_VERB_SteMayNEVal,
                       pk_VERB_SteMayLTVal, pk_VERB_SteMayLEVal, pk_VERB_SteMayGTVal, pk_VERB_SteMayGEVal});
}

// A subset of the state value verbs. In WriteSet a value with one of these verbs starts a new
// group of values, while the "is" verbs add to the current group.
int fIsMayValueVerb(JnVerb* p)
{
    return fIsVerb(p, {pk_VERB_SteMayEQVal, pk_VERB_SteMayNEVal, pk_VERB_SteMayLTVal, pk_VERB_SteMayLEVal,
                       pk_VERB_SteMayGTVal, pk_VERB_SteMayGEVal});
}

int fIsComparisonVerb(JnVerb* p)
{
    return fIsVerb(p, {pk_VERB_TrpEqFld, pk_VERB_TrpNeFld, pk_VERB_TrpLtFld, pk_VERB_TrpLeFld, pk_VERB_TrpGtFld,
                       pk_VERB_TrpGeFld});
}

// The target of such a triple is a state: the compared values hang below the state, and the field
// is the state's scope.
int fIsStateTriple(JnQryTrp* p) { return fIsVerb(p->pkGetVerb(), {pk_VERB_SetMaySte, pk_VERB_SetIsSte}); }

// A null object gives an empty list, so a triple without a target needs no test at the call.
std::vector<JnQryTrp*> SubTriples(JnQryObj* pQry)
{
    std::vector<JnQryTrp*> out;
    JnContainer<JnQryTrp> triples;
    if (pQry) pQry->iQueryTriples(triples, nullptr, 0, 0);
    for (JnQryTrp* p : triples) out.push_back(p);
    return out;
}

std::string Rule(int iStars) { return "/" + std::string(static_cast<size_t>(iStars), '*') + "/"; }
} // namespace

const char* pszJnSQLOperationText(int iOperation)
{
    return iOperation >= 0 && iOperation < kSqlOpCount ? kapszOperations[iOperation] : "";
}

const char* pszJnSQLDirectionText(int iDirection)
{
    return iDirection >= 0 && iDirection < kSqlDirCount ? kapszDirections[iDirection] : "";
}

// The mask includes its apostrophes, so it can stand as an SQL literal as it is. Any type other
// than the four asserts and returns a plain text.
const char* pszOracleFormatMask(int iType)
{
    switch (iType) {
    case 'd': return "'YYYY-MM-DD'";
    case 'm': return "'999999999999999.9999'";
    case 'p': return "'YYYY-MM-DD HH24:MI:SS'";
    case 't': return "'HH24:MI:SS'";
    default: RY_ASSERT_AT(0, 1539); return "unknown-format";
    }
}

// The field's triples whose target is a field follow the triple.
void CollectFieldTriples(std::vector<JnQryTrp*>& rOut, JnQryTrp* pTriple)
{
    // The triple itself must come first: WriteConditionList takes the field from it as the left
    // side of the comparisons that follow.
    rOut.push_back(pTriple);
    for (JnQryTrp* p : SubTriples(pTriple))
        if (p->pkGetTarget() && p->pkGetTarget()->pkGetType() == pk_TYPE_Field) rOut.push_back(p);
}

// ---- Construction and line building ----

JnSQLOperatorGnr::JnSQLOperatorGnr(JnGnr* pOwner, JnSQLVwGnr* pView)
    : JnGnr(pOwner ? pOwner->GenObj().pobjGetRealObject() : nullptr, nullptr, 255), m_pOwner(pOwner), m_pView(pView),
      m_fStatementMode(1)
{
    // Statements are collected in memory; GenerateFile sets this back to 0 for the one case that
    // writes its own file.
    SetNoFile(1);
    // A null view only leaves table access off here. The statement methods use m_pView without a
    // test, so they need a view.
    m_fTableAccess = pView && pView->ViewValue(pk_VERB_VwTypeSys) == RyResText(kTxtVwTypeTableAccess);
    // The qualified name says what happens anyway: during construction a derived class's Reset
    // would not be reached.
    JnSQLOperatorGnr::Reset();
}

// Form for a view definition: the base is copied from the view generator, which is also the owner,
// and m_fViewDefinition turns on the table numbers in WorkOutNumbering. The view must not be null.
JnSQLOperatorGnr::JnSQLOperatorGnr(JnSQLVwGnr* pView)
    : JnGnr(*pView), m_pOwner(pView), m_pView(pView), m_fViewDefinition(1)
{
    m_fTableAccess = pView->ViewValue(pk_VERB_VwTypeSys) == RyResText(kTxtVwTypeTableAccess);
    JnSQLOperatorGnr::Reset();
}

JnSQLOperatorGnr::~JnSQLOperatorGnr() = default;

// Restores the state of the current line and clause. Lines already finished stay in m_lines, so a
// caller that starts a new text clears or takes them itself.
void JnSQLOperatorGnr::Reset()
{
    m_strLine.clear();
    // Only raises the owner's margin to 118; a wider one is kept.
    if (m_pOwner && m_pOwner->iGetRightMargin() < 118) m_pOwner->SetRightMargin(118);
    m_iCol = 0;
    m_iContinueCol = 4;
    m_iRightLimit = 79;
    m_iClause = 0;
    m_fLineLong = 0;
    m_fNoConversion = fJnSQLNoConversion();
}

// Places text at a column of the current line. A column left of the current position ends the line
// first, the same column appends, and one further right pads with blanks. After "WHERE " the
// position is 6, so text for column 4 starts a new line with four blanks in front.
void JnSQLOperatorGnr::AddSqlText(int iCol, const char* pszText)
{
    if (iCol < m_iCol) EndSqlLine();
    if (iCol > m_iCol) m_strLine.append(static_cast<size_t>(iCol - m_iCol), ' ');
    m_strLine += pszText;
    m_iCol = static_cast<int>(m_strLine.size());
}

void JnSQLOperatorGnr::AddSqlFmt(int iCol, const char* pszFmt, ...)
{
    // The formatted text is limited to 4095 characters; vsnprintf cuts off what is longer.
    char szBuf[4096];
    va_list args;
    va_start(args, pszFmt);
    std::vsnprintf(szBuf, sizeof szBuf, pszFmt, args);
    va_end(args);
    AddSqlText(iCol, szBuf);
}

void JnSQLOperatorGnr::EndSqlLine()
{
    // Empty lines are not stored, so ending a line twice, as several callers do, leaves no gap in
    // the statement.
    if (!m_strLine.empty()) m_lines.push_back(m_strLine);
    m_strLine.clear();
    m_iCol = 0;
}

// Takes the length the line would have with the next item, so it has to be called before that item
// is added. With the limit of 79 a length of 78 still fits and 79 ends the line. m_fLineLong keeps
// the answer until the next check, and WriteCondition reads it to choose its column.
void JnSQLOperatorGnr::CheckLineWidth(int iLen)
{
    m_fLineLong = iLen > m_iRightLimit - 1;
    if (m_fLineLong) EndSqlLine();
}

std::vector<std::string> JnSQLOperatorGnr::TakeLines()
{
    std::vector<std::string> out;
    // The swap leaves m_lines empty, ready for the next statement.
    out.swap(m_lines);
    return out;
}

// ---- Names ----

int JnSQLOperatorGnr::fEscapeDialect() const
{
    // These flavours write outer joins in the FROM clause, inside the {oj ...} escape.
    const int i = m_pView->iGetFlavor();
    return i == kSqlODBC || i == kSqlODBCWinNT || i == kSqlJDBC || i == kSqlCSharp;
}

int JnSQLOperatorGnr::fOracleJoinDialect() const
{
    // These flavours write outer joins as WHERE conditions marked with (+). The JDBC flavour for
    // Oracle belongs here although fIsOracleFamily does not include it.
    const int i = m_pView->iGetFlavor();
    return i == kSqlOracle || i == kSqlJDBCOracle || i == kSqlOracleWinNT;
}

// Decides whether columns are written as T1.NAME or just NAME. It is on for view definitions and
// for table access in statement mode; GenInsert, GenUpdate and GenDelete set m_fNumbered to 0
// instead, because the table they name carries no T number.
void JnSQLOperatorGnr::WorkOutNumbering() { m_fNumbered = (m_fStatementMode && m_fTableAccess) || m_fViewDefinition; }

// Gives the text of a column wherever a statement names it: an aggregate function, a numbered name
// or a plain name. It depends on m_fNumbered, so the numbering has to be settled before the first
// call for a statement.
std::string JnSQLOperatorGnr::GetColumnRef(JnDbfColumn* pColumn)
{
    JnEntAtr* pAttr = pColumn->pAttribute;
    if ((m_fViewDefinition || m_fTableAccess) && pAttr && pAttr->fIsAggregate() && pAttr->pkGetRelation()) {
        const int iGroup = pAttr->eGetAggregateGroup();
        if (iGroup == 0) return "COUNT(*)";
        static const char* const apszFunctions[] = {"SUM", "AVG", "MIN", "MAX"};
        // Groups 1 to 4 map to the table's entries 0 to 3, so 2 gives AVG; group 0 has already
        // returned COUNT(*).
        const char* pszFunction = iGroup >= 1 && iGroup <= 4 ? apszFunctions[iGroup - 1] : "ERROR";
        JnQryObj* pUsing = pkJnContinuationTarget(pAttr->pkGetRelation()->pkGetRelationTriple(), pk_VERB_TrpUsingFld);
        JnDbfColumn* pUsed = nullptr;
        // Looks for the column the function works on, first among the view's columns and then
        // among the extra ones; the first match wins. Aggregate columns are passed over, so the
        // recursive call below gets a plain column and goes no deeper.
        if (pUsing)
            for (auto* pList : {&m_pView->rkGetColumns(), &m_pView->rkGetExtraColumns()})
                for (JnDbfColumn* p : *pList)
                    if (!pUsed && p->pField && p->pField->pobjGetRealObject() == pUsing->pobjGetBaseReal() &&
                        !(p->pAttribute && p->pAttribute->fIsAggregate()))
                        pUsed = p;
        RY_ASSERT_AT(pUsed, 1301, return RyResText(kTxtGenRuleLine));
        char szBuf[512];
        std::snprintf(szBuf, sizeof szBuf, "%s( %s )", pszFunction, GetColumnRef(pUsed).c_str());
        return szBuf;
    }
    JnGenSym* pSym = pColumn->pTable && (m_fViewDefinition || m_fTableAccess)
                         ? m_pView->pkGetColumnSymbol(6, pColumn, nullptr, 0)
                         : m_pView->pkGetColumnSymbol(2, pColumn, nullptr, 0);
    std::string strName = pSym ? pSym->pszGetName() : "";
    // A column without a name is written as the rule-line text, unless m_fNoConversion leaves it
    // empty.
    if (!m_fNoConversion && strName.empty()) strName = RyResText(kTxtGenRuleLine);
    if (m_fNumbered && pColumn->pTable)
        return "T" + std::to_string(m_pView->iGetTableNumber(pColumn->pTable)) + "." + strName;
    return strName;
}

// Names a field that need not be a column of the view, by wrapping it in a temporary column for
// the symbol lookup. Join conditions and join restrictions use it, with the table the field is to
// be read from.
std::string JnSQLOperatorGnr::FieldRef(JnGenObj* pField, JnDbfTableRef* pTable)
{
    JnDbfColumn column(pField, pTable, pField, nullptr);
    JnGenSym* pSym = m_pView->pkGetColumnSymbol(6, &column, nullptr, 0);
    std::string strName = pSym ? pSym->pszGetName() : "";
    if (!m_fNoConversion && strName.empty()) strName = RyResText(kTxtGenRuleLine);
    if (m_fNumbered && pTable) return "T" + std::to_string(m_pView->iGetTableNumber(pTable)) + "." + strName;
    return strName;
}

// The same marker stands for every parameter, without a number, so values are bound by position.
// The JDBC flavour for Oracle takes "?" even though it writes its joins the Oracle way.
const char* JnSQLOperatorGnr::GetParamMarker() const
{
    switch (m_pView->iGetFlavor()) {
    case kSqlODBC:
    case kSqlODBCWinNT:
    case kSqlJDBC:
    case kSqlJDBCOracle:
    case kSqlCSharp: return "?";
    case kSqlOracle:
    case kSqlOracleWinNT: return ":X";
    default: return "";
    }
}

std::string JnSQLOperatorGnr::pszGetTableName()
{
    const std::string strType = m_pView->ViewValue(pk_VERB_VwTypeSys);
    JnGenObj* pObj = m_pView->pkGetGenObj();
    // A view with a type other than the real one is not named itself: the statement goes to its
    // first table. Without a table the rule-line text is returned.
    if (!strType.empty() && strType != RyResText(kTxtVwTypeReal)) {
        auto& tables = m_pView->rkGetTables();
        pObj = tables.empty() ? nullptr : tables.front()->pGenObj;
    }
    if (!pObj) return RyResText(kTxtGenRuleLine);
    JnGenSym* pSym = m_pView->pkGetObjectSymbol(pObj);
    std::string strName = pSym ? pSym->pszGetName() : "";
    if (strName.empty() && !m_fNoConversion) strName = RyResText(kTxtGenRuleLine);
    // Blanks in the name become underscores, so that it stays one word in the statement.
    std::replace(strName.begin(), strName.end(), ' ', '_');
    return strName;
}

// Directions refer to the order of the key, not to its values. In a descending key the later rows
// have smaller values, so GE, "from here on", becomes "<=".
const char* JnSQLOperatorGnr::pszGetOperator(int iKind, int fDescending)
{
    switch (iKind) {
    case kSqlDirEQ: return "=";
    case kSqlDirGE: return fDescending ? "<=" : ">=";
    case kSqlDirGT: return fDescending ? "<" : ">";
    case kSqlDirLE: return fDescending ? ">=" : "<=";
    case kSqlDirLT: return fDescending ? ">" : "<";
    case kSqlDirNE: return "<>";
    // The operators of NEXT and PREV have no text: such requests carry no key conditions.
    default: return "";
    }
}

// Gives the table with its alias, such as "ORDERS T2". The number comes from iGetTableNumber, as
// in GetColumnRef and FieldRef, so the prefix of a column matches the alias in FROM.
std::string JnSQLOperatorGnr::TableWithNumber(JnDbfTableRef* pTable)
{
    if (!pTable) return RyResText(kTxtGenRuleLine);
    char szBuf[512];
    std::snprintf(szBuf, sizeof szBuf, "%s T%d", m_pView->BlankedSQLName(pTable->pGenObj).c_str(),
                  m_pView->iGetTableNumber(pTable));
    return szBuf;
}

int JnSQLOperatorGnr::fHasAggregates()
{
    JnGenVw* pGenVw = m_pView->pkGetGenVw();
    return pGenVw && pGenVw->fHasAggregates();
}

// ---- Statements ----

void JnSQLOperatorGnr::BuildStatement(const JnSQLRequest& request)
{
    m_strLine.clear();
    m_iCol = 0;
    // Value 1 means an ON has been written, 2 that FROM is finished without a WHERE, and 3 that
    // WHERE is there, so the next condition needs AND.
    m_iClause = 0;
    m_fLineLong = 0;
    const int iKeys = static_cast<int>(m_pView->rkGetKeys().size());
    switch (request.iOperation) {
    case kSqlOpPosition:
    case kSqlOpPositionForUpdate:
    case kSqlOpFetchForUpdate:
    case kSqlOpFetch:
    case kSqlOpSelectString:
    case kSqlOpSelectStringForUpdate: GenSelect(request); break;
    case kSqlOpInsert: GenInsert(); break;
    case kSqlOpUpdate: GenUpdate(iKeys, request.iOperation); break;
    // The string form passes no keys, so it gets no key conditions.
    case kSqlOpUpdateString: GenUpdate(0, request.iOperation); break;
    case kSqlOpDelete: GenDelete(iKeys); break;
    // Uses only the first iKeyCount keys, where the plain delete uses all of them.
    case kSqlOpDeleteKey: GenDelete(request.iKeyCount); break;
    case kSqlOpDeleteString: GenDelete(0); break;
    default: break;
    }
    EndSqlLine();
}

// The order of the steps is also the order of the clauses in SQL. Key conditions come before the
// selections, and each step reads from m_iClause whether it has to open the WHERE or continue it.
void JnSQLOperatorGnr::GenSelect(const JnSQLRequest& request)
{
    WorkOutNumbering();
    AddSqlText(0, "SELECT ");
    auto& columns = m_pView->rkGetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        // The last item gets a blank in place of the comma, here and in the other lists.
        const std::string strItem = GetColumnRef(columns[i]) + (i + 1 < columns.size() ? ", " : " ");
        CheckLineWidth(m_iCol + static_cast<int>(strItem.size()));
        AddSqlText(iItemColumn(), strItem.c_str());
    }
    EndSqlLine();
    GenFrom();
    EndSqlLine();
    // Without numbering there is one table and no join, and m_iClause stays 0, which
    // GenKeyConditions and GenSelectOmit also treat as "no WHERE yet".
    if (m_fNumbered) GenJoinsAfterFrom();
    GenKeyConditions(request.iKeyCount, request.iDirection);
    const std::string strSelection = m_pView->ViewValue(pk_VERB_VwSelectionSys);
    // Outside table access, a view whose selection is set to something other than dynamic gets no
    // selection conditions here.
    if (m_fTableAccess || strSelection.empty() || strSelection == RyResText(kTxtVwSelDynamic)) {
        GenSelectOmit(0, 1);
        GenJoinRestrictions(0);
    }
    EndSqlLine();
    if (fHasAggregates() && m_fTableAccess) {
        AddSqlText(0, "GROUP BY ");
        std::vector<JnDbfColumn*> plain;
        // SQL requires the plain columns of a grouped SELECT to be grouped by, so those that are
        // not aggregates are listed; conditions on aggregates follow in HAVING.
        for (JnDbfColumn* p : columns)
            if (!(p->pAttribute && p->pAttribute->fIsAggregate())) plain.push_back(p);
        for (size_t i = 0; i < plain.size(); ++i) {
            const std::string strItem = GetColumnRef(plain[i]) + (i + 1 < plain.size() ? ", " : "");
            CheckLineWidth(m_iCol + static_cast<int>(strItem.size()));
            AddSqlText(iItemColumn(), strItem.c_str());
        }
        EndSqlLine();
        GenHaving(0);
    }
    if (fIsForUpdate(request.iOperation)) {
        AddSqlText(0, "FOR UPDATE OF ");
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::string strItem = GetColumnRef(columns[i]) + (i + 1 < columns.size() ? ", " : " ");
            CheckLineWidth(m_iCol + static_cast<int>(strItem.size()));
            AddSqlText(iItemColumn(), strItem.c_str());
        }
        EndSqlLine();
        const int iFlavor = m_pView->iGetFlavor();
        // Only the two native Oracle flavours go on to ORDER BY after FOR UPDATE OF; for the
        // others the statement ends here.
        if (iFlavor != kSqlOracle && iFlavor != kSqlOracleWinNT) return;
    }
    GenOrderBy(request.iDirection);
}

// Orders by all keys of the view, whatever the request's key count. For LE and LT every key is
// turned round, so that the rows nearest to the given key come first: an ascending key gets DESC,
// a descending one loses it.
void JnSQLOperatorGnr::GenOrderBy(int iDirection)
{
    auto& keys = m_pView->rkGetKeys();
    // Without keys, or with the view's SQL ordering set to no, the clause is left out.
    if (keys.empty() || m_pView->ViewValue(pk_VERB_VwSqlSys) == RyResText(kTxtNo)) return;
    AddSqlText(0, "ORDER BY ");
    const int fReverse = iDirection == kSqlDirLE || iDirection == kSqlDirLT;
    for (size_t i = 0; i < keys.size(); ++i) {
        int fDescending = JnSQLVwGnr::fIsDescending(keys[i]);
        if (fReverse) fDescending = !fDescending;
        const std::string strItem =
            GetColumnRef(keys[i]) + (fDescending ? "  DESC" : "") + (i + 1 < keys.size() ? ", " : " ");
        CheckLineWidth(m_iCol + static_cast<int>(strItem.size()));
        AddSqlText(iItemColumn(), strItem.c_str());
    }
    EndSqlLine();
}

// Writes the tables of the statement. Unnumbered statements name the view's own object, and a view
// without joins names its first table. Otherwise the join specifications are walked in order: the
// escape dialects nest outer joins in {oj ...}, and all other tables gather in pending and follow
// as a list separated by commas.
void JnSQLOperatorGnr::GenFrom()
{
    JnGenVw* pGenVw = m_pView->pkGetGenVw();
    auto& tables = m_pView->rkGetTables();
    if (!m_fNumbered) {
        AddSqlText(0, ("FROM " + m_pView->BlankedSQLName(m_pView->pkGetGenObj())).c_str());
        return;
    }
    if (!pGenVw || !pGenVw->fHasVirtuals() || pGenVw->rkGetJoinSpecs().iGetLength() == 0) {
        AddSqlText(0, ("FROM " + TableWithNumber(tables.empty() ? nullptr : tables.front())).c_str());
        return;
    }
    AddSqlText(0, "FROM ");
    std::vector<std::string> pending;
    int fEscape = 0;
    int fFirst = 1;
    JnDbfTableRef* pPreviousTo = nullptr;
    for (JnVwJoinSpec* pSpec : pGenVw->rkGetJoinSpecs()) {
        int iType = pSpec->eGetJoinType();
        // A full join is reported in every flavour, and the statement is still written: the Oracle
        // join dialects keep the type, the others continue with a left join.
        if (iType == VwJoin_Full) {
            const std::string strView = JnDbfGnr::CompName(m_pView->pkGetGenObj());
            ErrorLog(fOracleJoinDialect() && m_pView->iGetFlavor() != kSqlJDBCOracle ? kMsgSqlFullJoinOracle
                                                                                     : kMsgSqlFullJoinOdbc,
                     strView.c_str());
        }
        if (iType == VwJoin_None) iType = VwJoin_Left;
        if (iType == VwJoin_Full && !fOracleJoinDialect()) iType = VwJoin_Left;
        // GenJoinConditions reads the type from this member, so it must be set before the call.
        m_iJoinType = iType;
        JnDbfTableRef* pFrom = m_pView->pkFindTableByReference(pSpec->iGetFromReference());
        JnDbfTableRef* pTo = m_pView->pkFindTableByReference(pSpec->iGetToReference());
        const int fOuter = iType == VwJoin_Left || iType == VwJoin_Right;
        if (fFirst) {
            pending.push_back(TableWithNumber(pFrom));
            // An outer join in first place opens the escape at once. One left join gives "{oj",
            // CUST T1, LEFT OUTER JOIN, ORDERS T2, the ON condition and "}".
            if (fEscapeDialect() && fOuter) {
                fEscape = 1;
                AddSqlText(4, "{oj");
                AddSqlText(9, pending.back().c_str());
                pending.pop_back();
            }
        } else if (fEscapeDialect() && fOuter && !fEscape) {
            // The escape opens late when inner joins came first: the first pending table moves
            // inside it, and the other tables stay in the list that follows the closing brace.
            fEscape = 1;
            AddSqlText(4, "{oj");
            AddSqlText(9, pending.front().c_str());
            pending.erase(pending.begin());
        }
        fFirst = 0;
        // Consecutive specifications may lead to the same table; it is named in FROM only once.
        if (pTo != pPreviousTo) {
            if (fEscapeDialect() && fOuter) {
                EndSqlLine();
                AddSqlText(9, iType == VwJoin_Left ? "LEFT OUTER JOIN" : "RIGHT OUTER JOIN");
                EndSqlLine();
                AddSqlText(9, TableWithNumber(pTo).c_str());
                // With 0, GenJoinConditions begins with ON for this join rather than continuing
                // the previous one with AND.
                m_iClause = 0;
                GenJoinConditions(pSpec);
            } else {
                pending.push_back(TableWithNumber(pTo));
            }
        }
        pPreviousTo = pTo;
    }
    if (fEscape) {
        // The comma is needed only when tables remain to be listed after the escape.
        AddSqlText(4, pending.empty() ? "}" : "},");
        EndSqlLine();
    }
    for (size_t i = 0; i < pending.size(); ++i) {
        AddSqlText(4, (pending[i] + (i + 1 < pending.size() ? ", " : "")).c_str());
        EndSqlLine();
    }
}

// Writes the equalities of one join. Attributes are paired by position, and within a pair their
// atomic fields as well, so a key of two fields gives two conditions; whatever has no partner is
// left out. The text goes into an ON or the WHERE, depending on the dialect, m_iJoinType and
// m_iClause.
void JnSQLOperatorGnr::GenJoinConditions(JnVwJoinSpec* pSpec)
{
    JnVwJoin* pJoin = pSpec->pkGetJoin();
    if (!pJoin) return;
    const int fOuter = m_iJoinType == VwJoin_Left || m_iJoinType == VwJoin_Right;
    const int fEscaped = fEscapeDialect() && fOuter;
    JnDbfTableRef* pFromTable = m_pView->pkFindTableByReference(pSpec->iGetFromReference());
    JnDbfTableRef* pToTable = m_pView->pkFindTableByReference(pSpec->iGetToReference());
    std::vector<JnEntAtr*> from(pJoin->rkGetFromAttributes().begin(), pJoin->rkGetFromAttributes().end());
    std::vector<JnEntAtr*> to(pJoin->rkGetToAttributes().begin(), pJoin->rkGetToAttributes().end());
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        std::vector<JnGenObj*> fromFields, toFields;
        m_pView->GetAttrAtomicFields(from[i], fromFields);
        m_pView->GetAttrAtomicFields(to[i], toFields);
        // A real attribute lies in the from-table itself; a virtual one comes from another joined
        // table, which has to be looked up for the right T number.
        JnDbfTableRef* pFromOwn =
            from[i]->fIsReal() ? pFromTable : m_pView->pkGetJoinedTable(from[i], pSpec->iGetFromReference());
        for (size_t j = 0; j < fromFields.size() && j < toFields.size(); ++j) {
            if (m_iClause == 1 || m_iClause == 3) {
                AddSqlText(m_iCol, " AND ");
                EndSqlLine();
            } else if (fEscaped) {
                AddSqlText(5, "ON ");
                // Moves m_iClause from 0 to 1, so that the next pair is joined with AND.
                ++m_iClause;
            } else {
                AddSqlText(m_iCol, "WHERE ");
                EndSqlLine();
                m_iClause = 3;
            }
            // In Oracle (+) marks the side that may have no matching row. A right join marks the
            // from side, "T1.A (+) = T2.B"; a left or full join marks the other, "T1.A = T2.B
            // (+)".
            const char* pszMiddle = m_iJoinType == VwJoin_Right && fOracleJoinDialect() ? " (+) " : " ";
            AddSqlFmt(fEscaped ? 9 : 4, "%s%s= %s", FieldRef(fromFields[j], pFromOwn).c_str(), pszMiddle,
                      FieldRef(toFields[j], pToTable).c_str());
            if (fOracleJoinDialect() && (m_iJoinType == VwJoin_Left || m_iJoinType == VwJoin_Full))
                AddSqlText(m_iCol, " (+)");
        }
    }
}

// Writes the joins that GenFrom could not express in FROM. It sets m_iClause to 2 even when there
// are none, since the later steps build on that value.
void JnSQLOperatorGnr::GenJoinsAfterFrom()
{
    EndSqlLine();
    m_iClause = 2;
    JnGenVw* pGenVw = m_pView->pkGetGenVw();
    if (!pGenVw || !pGenVw->fHasVirtuals()) return;
    JnDbfTableRef* pPreviousTo = nullptr;
    for (JnVwJoinSpec* pSpec : pGenVw->rkGetJoinSpecs()) {
        // The type is adjusted just as in GenFrom, but without a second report. The two places
        // must stay alike, or a join would be written twice or not at all.
        int iType = pSpec->eGetJoinType();
        if (iType == VwJoin_None) iType = VwJoin_Left;
        if (iType == VwJoin_Full && !fOracleJoinDialect()) iType = VwJoin_Left;
        m_iJoinType = iType;
        JnDbfTableRef* pTo = m_pView->pkFindTableByReference(pSpec->iGetToReference());
        // True for a join whose ON condition GenFrom has already written.
        const int fWritten = fEscapeDialect() && (iType == VwJoin_Left || iType == VwJoin_Right) && pTo != pPreviousTo;
        pPreviousTo = pTo;
        if (!fWritten) GenJoinConditions(pSpec);
    }
}

// Writes the comparison of the first iKeyCount keys with parameter markers. EQ gives one equality
// for each key, GE to LT give a comparison in key order, and other directions, such as NEXT, PREV
// and NE, give none.
void JnSQLOperatorGnr::GenKeyConditions(int iKeyCount, int iDirection)
{
    auto& keys = m_pView->rkGetKeys();
    if (iKeyCount <= 0 || keys.empty()) return;
    const char* pszMarker = GetParamMarker();
    if (iDirection == kSqlDirEQ) {
        // More keys than the view has would read past the list, so the count is cut to the number
        // of keys.
        RY_ASSERT_AT(iKeyCount <= static_cast<int>(keys.size()), 818, iKeyCount = static_cast<int>(keys.size()));
        for (int i = 0; i < iKeyCount; ++i) {
            int iCol;
            if (m_iClause < 3) {
                AddSqlText(0, "WHERE ");
                EndSqlLine();
                m_iClause = 3;
                iCol = 4;
            } else {
                AddSqlText(m_iCol, " AND ");
                iCol = m_iCol;
            }
            const std::string strItem = "( " + GetColumnRef(keys[static_cast<size_t>(i)]) + " = " + pszMarker + " )";
            // The first condition after WHERE stands at column 4 of a fresh line and needs no
            // width check. The others continue the line, so two keys give "( A = ? ) AND ( B = ?
            // )".
            if (iCol != 4) {
                CheckLineWidth(m_iCol + static_cast<int>(strItem.size()));
                iCol = iItemColumn();
            }
            AddSqlText(iCol, strItem.c_str());
        }
        return;
    }
    // Relies on GE, GT, LE and LT being consecutive values in this order, as does the comparison
    // with kSqlDirGT further down.
    if (iDirection < kSqlDirGE || iDirection > kSqlDirLT) return;
    if (iKeyCount > static_cast<int>(keys.size())) iKeyCount = static_cast<int>(keys.size());
    if (m_iClause < 3) {
        AddSqlText(0, "WHERE ");
        EndSqlLine();
        m_iClause = 3;
        AddSqlText(4, "( ");
    } else {
        AddSqlText(m_iCol, " AND ( ");
    }
    // Compares a key of several columns as a whole. Two ascending keys with GE give "( ( A > ? )
    // OR ( A = ? AND B >= ? ) )": each group fixes the leading keys and compares the next one.
    // Keys repeat, so the caller has to bind three values here, A, A and B, and in general
    // n(n+1)/2 for n keys.
    for (int i = 1; i <= iKeyCount; ++i) {
        std::string strGroup = "( ";
        for (int j = 1; j <= i; ++j) {
            JnDbfKeyColumn* pKey = keys[static_cast<size_t>(j - 1)];
            const int fDescending = JnSQLVwGnr::fIsDescending(pKey);
            const char* pszOperator = "=";
            // Groups before the last compare strictly, even for GE and LE. Rows equal in the
            // leading keys are left to the longer groups, which also look at the following keys.
            if (j == i && i < iKeyCount)
                pszOperator = pszGetOperator(iDirection <= kSqlDirGT ? kSqlDirGT : kSqlDirLT, fDescending);
            else if (j == i)
                pszOperator = pszGetOperator(iDirection, fDescending);
            if (j > 1) strGroup += " AND ";
            strGroup += GetColumnRef(pKey) + " " + pszOperator + " " + pszMarker;
        }
        strGroup += i < iKeyCount ? " ) OR " : " )";
        // The extra 2 leaves room for the closing parenthesis added after the last group.
        CheckLineWidth(m_iCol + static_cast<int>(strGroup.size()) + 2);
        AddSqlText(iItemColumn(), strGroup.c_str());
    }
    AddSqlText(m_iCol, " )");
}

// The column list and the VALUES list are written from the same columns in the same order, so the
// n-th marker belongs to the n-th column.
void JnSQLOperatorGnr::GenInsert()
{
    m_fNumbered = 0;
    AddSqlText(0, ("INSERT INTO " + pszGetTableName() + " ( ").c_str());
    auto& columns = m_pView->rkGetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string strItem = GetColumnRef(columns[i]) + (i + 1 < columns.size() ? ", " : " ");
        CheckLineWidth(m_iCol + static_cast<int>(strItem.size()));
        AddSqlText(iItemColumn(), strItem.c_str());
    }
    AddSqlText(m_iCol, ")");
    EndSqlLine();
    AddSqlText(0, "VALUES ( ");
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string strItem = std::string(GetParamMarker()) + (i + 1 < columns.size() ? ", " : " ");
        CheckLineWidth(m_iCol + static_cast<int>(strItem.size()));
        AddSqlText(iItemColumn(), strItem.c_str());
    }
    AddSqlText(m_iCol, ")");
    EndSqlLine();
}

// Sets every column of the view, keys included; JnJDBCSQLGnr overrides this to leave the keys out.
// The markers of SET come before those of the keys, which fixes the order in which values are
// bound.
void JnSQLOperatorGnr::GenUpdate(int iKeyCount, int /*iOperation*/)
{
    m_fNumbered = 0;
    AddSqlText(0, ("UPDATE " + pszGetTableName()).c_str());
    EndSqlLine();
    AddSqlText(0, "SET ");
    auto& columns = m_pView->rkGetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string strItem =
            GetColumnRef(columns[i]) + "=" + GetParamMarker() + (i + 1 < columns.size() ? ", " : " ");
        CheckLineWidth(m_iCol + static_cast<int>(strItem.size()));
        AddSqlText(iItemColumn(), strItem.c_str());
    }
    EndSqlLine();
    // There are no joins here, so the clause state that GenJoinsAfterFrom would set is set by
    // hand.
    m_iClause = 2;
    GenKeyConditions(iKeyCount, kSqlDirEQ);
    const std::string strSelection = m_pView->ViewValue(pk_VERB_VwSelectionSys);
    if (m_fTableAccess || strSelection.empty() || strSelection == RyResText(kTxtVwSelDynamic)) {
        // The second argument keeps m_fNumbered at 0. Worked out anew, it could put T1. in front
        // of the columns, and the UPDATE names no such alias.
        GenSelectOmit(0, 1);
        GenJoinRestrictions(0);
    }
    EndSqlLine();
}

// Only key conditions restrict the delete; selections of the view are not added. With a count of
// 0, as for kSqlOpDeleteString, the statement has no WHERE clause and as it stands covers every
// row.
void JnSQLOperatorGnr::GenDelete(int iKeyCount)
{
    m_fNumbered = 0;
    AddSqlText(0, ("DELETE FROM " + pszGetTableName()).c_str());
    EndSqlLine();
    m_iClause = 2;
    GenKeyConditions(iKeyCount, kSqlDirEQ);
    EndSqlLine();
}

// Writes the SELECT of a view definition straight to the view's output. Compared with GenSelect it
// has no key conditions, no parameters and no ORDER BY, and it always includes the selections.
void JnSQLOperatorGnr::GenSelectStatement(int iCol)
{
    Reset();
    m_lines.clear();
    WorkOutNumbering();
    AddSqlText(iCol, "SELECT ");
    auto& columns = m_pView->rkGetColumns();
    // Column 4 lies left of the end of "SELECT " and of each item, so AddSqlText starts a new line
    // for every column.
    for (size_t i = 0; i < columns.size(); ++i)
        AddSqlText(4, (GetColumnRef(columns[i]) + (i + 1 < columns.size() ? ", " : "")).c_str());
    EndSqlLine();
    GenFrom();
    GenJoinsAfterFrom();
    GenSelectOmit(0, 1);
    GenJoinRestrictions(0);
    EndSqlLine();
    if (fHasAggregates()) {
        AddSqlText(0, "GROUP BY ");
        std::vector<JnDbfColumn*> plain;
        for (JnDbfColumn* p : columns)
            if (!(p->pAttribute && p->pAttribute->fIsAggregate())) plain.push_back(p);
        for (size_t i = 0; i < plain.size(); ++i)
            AddSqlText(m_iCol, (GetColumnRef(plain[i]) + (i + 1 < plain.size() ? ", " : "")).c_str());
        EndSqlLine();
        GenHaving(0);
    }
    // The statement has to begin on a line of its own, even when the output stands in the middle
    // of one.
    if (m_pView->iGetColumn()) m_pView->Write("\n");
    // The text is passed as an argument, not as the format, so a percent sign in a literal is
    // written as it is.
    for (const std::string& str : m_lines) m_pView->PrintfAt(0, "%s\n", Trimmed(str).c_str());
    m_lines.clear();
}

// ---- Select/omit ----

int JnSQLOperatorGnr::fSetHasAggregates(JnEntSet* pSet)
{
    // One aggregate attribute is enough to move the whole set from WHERE to HAVING, because SQL
    // allows no aggregate functions in WHERE.
    for (JnEntAtr* p : pSet->rkGetAttributes())
        if (p->fIsAggregate()) return 1;
    return 0;
}

// Adds the selected and omitted sets of the view to the WHERE clause, all in one pair of
// parentheses. Sets with aggregates are passed over here and written by GenHaving.
void JnSQLOperatorGnr::GenSelectOmit(int iCol, int fKeepNumbering)
{
    JnGenVw* pGenVw = m_pView->pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw) return;
    if (!fKeepNumbering) WorkOutNumbering();
    m_fFirstCondition = 1;
    if (m_iClause < 2) m_iClause = 2;
    if (!pVw->fSelects()) return;
    // The build option chooses between two forms: with "Yes" or "true", in any case, each set and
    // each condition gets its own parentheses.
    const std::string strGrouped =
        std::string(pszGetBuildOption("Options", "SelectOmit_For_SQL", "").c_str()).substr(0, 9);
    const int fGrouped = RyStrCmpI(strGrouped.c_str(), "Yes") == 0 || RyStrCmpI(strGrouped.c_str(), "true") == 0;
    int fOpened = 0;
    int fFirstSet = 1;
    m_fPreviousOmits = 0;
    for (JnQryTrp* pTriple : pVw->rkGetSelectionDefinition()) {
        JnEntSet* pSet = pVw->pkGetSet(pTriple->pkGetTarget());
        if (!pSet || fSetHasAggregates(pSet)) continue;
        const int fOmit = pTriple->pkGetVerb() != pk_VERB_VwSelectsSet;
        // The clause opens only at the first set that counts, so a view with nothing but aggregate
        // sets gets no empty parentheses.
        if (!fOpened) {
            if (m_iClause == 2) {
                AddSqlText(iCol, "WHERE ");
                m_iClause = 3;
            } else {
                AddSqlText(m_iCol, " AND ");
            }
            EndSqlLine();
            AddSqlText(0, "  (");
            fOpened = 1;
        }
        if (fGrouped) {
            // Closes the previous set before the next begins. The opening parenthesis is only
            // noted in m_fOpenPending, because WriteConditionList must write the connective in
            // front of it.
            if (!fFirstSet) AddSqlText(m_iCol, " )");
            m_fOpenPending = 1;
            m_fGrouped = 1;
        }
        WriteSet(pSet, fOmit, nullptr);
        m_fGrouped = 0;
        // The connective before the next set depends on this one: AND after an omitted set, OR
        // after a selected one.
        m_fPreviousOmits = fOmit;
        fFirstSet = 0;
    }
    if (fOpened) {
        // In the grouped form the last set is still open and is closed before the outer
        // parenthesis.
        if (fGrouped) AddSqlText(m_iCol, " )");
        AddSqlText(m_iCol, " )");
    }
    m_fOpenPending = 0;
    EndSqlLine();
}

// The counterpart of GenSelectOmit for sets with aggregates: the same definition is walked, and
// the sets passed over there are written here, joined with AND.
void JnSQLOperatorGnr::GenHaving(int iCol)
{
    JnGenVw* pGenVw = m_pView->pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw || !pVw->fSelects()) return;
    WorkOutNumbering();
    m_fFirstCondition = 1;
    int fFirst = 1;
    for (JnQryTrp* pTriple : pVw->rkGetSelectionDefinition()) {
        JnEntSet* pSet = pVw->pkGetSet(pTriple->pkGetTarget());
        if (!pSet || !fSetHasAggregates(pSet)) continue;
        AddSqlText(fFirst ? iCol : m_iCol, fFirst ? "HAVING " : " AND ");
        fFirst = 0;
        WriteSet(pSet, pTriple->pkGetVerb() != pk_VERB_VwSelectsSet, nullptr);
    }
    EndSqlLine();
}

// Adds the sets attached to join relations. Every join specification made from such a relation
// repeats the conditions for its own to-table, so the same set may appear several times with
// different T numbers.
void JnSQLOperatorGnr::GenJoinRestrictions(int /*iCol*/)
{
    JnGenVw* pGenVw = m_pView->pkGetGenVw();
    JnEntVw* pVw = pGenVw ? pGenVw->pkGetView() : nullptr;
    if (!pVw) return;
    int fAny = 0;
    for (JnVwJoinRel* pJoinRel : pVw->rkGetJoinRelations()) {
        JnEntSet* pSet = pJoinRel->pkGetSet();
        if (!pSet) continue;
        for (JnVwJoinSpec* pSpec : pGenVw->rkGetJoinSpecs()) {
            if (!pSpec->pkGetJoin() || pSpec->pkGetJoin()->pkGetJoinRelation() != pJoinRel) continue;
            // WHERE or AND and the opening parenthesis are written once, before the first set;
            // fAny also tells the end whether there is one to close.
            if (!fAny) {
                if (m_iClause > 2) {
                    AddSqlText(m_iCol, " AND ");
                } else {
                    AddSqlText(0, "WHERE ");
                    m_iClause = 3;
                }
                EndSqlLine();
                AddSqlText(m_iCol, " ( ");
                m_fFirstCondition = 1;
                fAny = 1;
            }
            m_iJoinType = pJoinRel->eGetJoinType();
            WriteSet(pSet, 0, m_pView->pkFindTableByReference(pSpec->iGetToReference()));
            EndSqlLine();
        }
    }
    if (fAny) {
        AddSqlText(m_iCol, " )");
        EndSqlLine();
    }
}

// Breaks a set into lists of conditions that all have to hold and passes each list to
// WriteConditionList, which joins the lists as alternatives.
void JnSQLOperatorGnr::WriteSet(JnEntSet* pSet, int fOmit, JnDbfTableRef* pJoinTable)
{
    // Alternatives: a may-triple closes a non-empty alternative.
    std::vector<std::vector<JnQryTrp*>> alternatives(1);
    for (JnQryTrp* pTriple : pSet->rkGetDefinition()) {
        // The triples is A, is B, may C, is D give two alternatives: A with B, and C with D. A
        // may-triple in first place opens nothing new.
        if (fIsVerb(pTriple->pkGetVerb(), {pk_VERB_SetMayFld, pk_VERB_SetMaySte}) && !alternatives.back().empty())
            alternatives.emplace_back();
        alternatives.back().push_back(pTriple);
    }
    // A state's may-values split the alternative: each group of values with the rest.
    std::function<void(std::vector<JnQryTrp*>, size_t, const std::vector<JnQryTrp*>&)> expand;
    // The list is passed by value, so each branch extends its own copy and leaves that of its
    // caller unchanged.
    expand = [&](std::vector<JnQryTrp*> accumulated, size_t iNext, const std::vector<JnQryTrp*>& group) {
        for (; iNext < group.size(); ++iNext) {
            JnQryTrp* pTriple = group[iNext];
            if (!fIsStateTriple(pTriple)) {
                CollectFieldTriples(accumulated, pTriple);
                continue;
            }
            std::vector<std::vector<JnQryTrp*>> works(1);
            for (JnQryTrp* p : SubTriples(pTriple->pkGetTarget())) {
                if (!fIsStateValueVerb(p->pkGetVerb())) continue;
                if (fIsMayValueVerb(p->pkGetVerb()) && !works.back().empty()) works.emplace_back();
                works.back().push_back(p);
            }
            // Every group of values but the last branches off with the rest of the alternative;
            // the last goes on in this loop. A state that may be 1 or 2, followed by field F,
            // gives the lists {state, 1, F} and {state, 2, F}. Two such states give four lists, so
            // the text grows by multiplication.
            for (size_t w = 0; w + 1 < works.size(); ++w) {
                std::vector<JnQryTrp*> alternative = accumulated;
                // The state goes in front of its values because WriteConditionList takes the field
                // from it.
                alternative.push_back(pTriple);
                alternative.insert(alternative.end(), works[w].begin(), works[w].end());
                expand(alternative, iNext + 1, group);
            }
            accumulated.push_back(pTriple);
            accumulated.insert(accumulated.end(), works.back().begin(), works.back().end());
        }
        WriteConditionList(accumulated, fOmit, pJoinTable);
    };
    // Counts the lists of this set, so the grouped form can tell the first one, which follows
    // another set, from those after it.
    m_iAlternative = 0;
    for (auto& alternative : alternatives)
        if (!alternative.empty()) expand({}, 0, alternative);
}

// Finds the column that stands for a field, the view's own columns before the extra ones. With a
// join table only a column of that table counts, since the same field can occur under several T
// numbers.
JnDbfColumn* JnSQLOperatorGnr::pkFindSelectColumn(JnQryObj* pField, JnQryObj* /*pQualifier*/, JnDbfTableRef* pJoinTable)
{
    if (!pField) return nullptr;
    JnObj* pReal = pField->pobjGetBaseReal();
    for (auto* pList : {&m_pView->rkGetColumns(), &m_pView->rkGetExtraColumns()})
        for (JnDbfColumn* p : *pList)
            if (p->pBaseField && p->pBaseField->pobjGetRealObject() == pReal &&
                (!pJoinTable || p->pTable == pJoinTable))
                return p;
    return nullptr;
}

void JnSQLOperatorGnr::WriteCondition(const std::string& strColumn, const char* pszOperator,
                                      const std::string& strValue)
{
    CheckLineWidth(m_iCol +
                   static_cast<int>(m_strConnective.size() + m_strPrefix.size() + strColumn.size() +
                                    std::string(pszOperator).size() + strValue.size()) +
                   3);
    // The first condition, and one that no longer fits on the line, start at column 4; others
    // continue at the current position.
    const int iCol = m_fLineLong || m_fFirstCondition ? 4 : m_iCol;
    if (m_fFirstCondition)
        AddSqlFmt(iCol, RyResText(kTxtSqlFirstConditionFmt), m_strPrefix.c_str(), strColumn.c_str(), pszOperator,
                  strValue.c_str());
    else
        AddSqlFmt(iCol, RyResText(kTxtSqlConditionFmt), m_strConnective.c_str(), m_strPrefix.c_str(), strColumn.c_str(),
                  pszOperator, strValue.c_str());
    m_fFirstCondition = 0;
    // The connective set by the caller serves only for the first condition of a list. Within a
    // list selected conditions are joined with AND and omitted ones with OR, since NOT (a AND b)
    // is the same as NOT a OR NOT b.
    m_strConnective = m_strPrefix == " " ? " AND " : " OR  ";
}

// Writes one list from WriteSet. Field and state triples write nothing themselves: they set the
// field that the comparisons and values after them refer to, so the order of the list matters.
void JnSQLOperatorGnr::WriteConditionList(std::vector<JnQryTrp*>& list, int fOmit, JnDbfTableRef* pJoinTable)
{
    // WriteCondition compares the prefix with a single blank to tell select from omit, so these
    // texts cannot be changed on their own.
    m_strPrefix = fOmit ? " NOT " : " ";
    m_strConnective = fOmit ? " AND " : " OR  ";
    int iValue = 0;
    if (m_fGrouped) {
        // The list's connective and its opening parenthesis come before its first condition.
        if (!m_fFirstCondition) {
            // The first list of a set follows the previous set and takes its connective from
            // there; later lists follow their own set's kind.
            const int fAnd = m_iAlternative ? fOmit : m_fPreviousOmits;
            AddSqlText(m_iCol, fAnd ? " AND " : " OR  ");
        }
        if (m_fOpenPending) {
            AddSqlText(m_iCol, "(");
            m_fOpenPending = 0;
        }
        ++m_iAlternative;
    }
    auto writeValue = [&](const std::string& strColumn, const char* pszOperator, const std::string& strValue) {
        if (!m_fGrouped) {
            WriteCondition(strColumn, pszOperator, strValue);
            return;
        }
        // The counter is local to the list, so its first condition gets no connective.
        if (iValue++) AddSqlText(m_iCol, fOmit ? " OR " : " AND ");
        const std::string strCondition = "(" + m_strPrefix + strColumn + " " + pszOperator + " " + strValue + " )";
        CheckLineWidth(m_iCol + static_cast<int>(strCondition.size()));
        AddSqlText(m_fLineLong || m_fFirstCondition ? 4 : m_iCol, strCondition.c_str());
        m_fFirstCondition = 0;
    };
    JnQryObj* pField = nullptr;
    JnQryObj* pQualifier = nullptr;
    auto columnText = [&](JnQryObj* pFld, JnQryObj* pQlf, int iLine) -> std::string {
        JnDbfColumn* pColumn = pkFindSelectColumn(pFld, pQlf, pJoinTable);
        // A join restriction may test a field that is no column of the view. It is then named
        // through a generator object, created and handed to the view if there is none yet.
        if (!pColumn && pJoinTable && pFld) {
            JnGenObj* pGen = m_pView->pkFindGenObj(pFld);
            if (!pGen) {
                pGen = new JnGenDbfFld(pFld);
                m_pView->AddGenObj(pGen);
            }
            return FieldRef(pGen, pJoinTable);
        }
        // Outside a join restriction a missing column asserts, and the empty result makes the
        // callers leave the condition out.
        RY_ASSERT_AT(pColumn, iLine, return std::string());
        return GetColumnRef(pColumn);
    };
    for (JnQryTrp* pTriple : list) {
        JnVerb* pVerb = pTriple->pkGetVerb();
        if (fIsStateTriple(pTriple)) {
            pField = pTriple->pkGetTarget() ? pTriple->pkGetTarget()->pkGetScope() : nullptr;
            pQualifier = pkJnContinuationTarget(pTriple, pk_VERB_TrpForSteQlf);
        } else if (fIsVerb(pVerb, {pk_VERB_SetMayFld, pk_VERB_SetIsFld})) {
            pField = pTriple->pkGetTarget();
            pQualifier = pkJnContinuationTarget(pTriple, pk_VERB_TrpForSetQlf);
        } else if (fIsComparisonVerb(pVerb)) {
            const std::string strLeft = columnText(pField, pQualifier, 1264);
            const std::string strRight =
                columnText(pTriple->pkGetTarget(), pkJnContinuationTarget(pTriple, pk_VERB_TrpForSet2Qlf), 1277);
            if (strLeft.empty() || strRight.empty()) continue;
            WriteCondition(strLeft, JnDbfSQLGnr::pszGetCompareOperator(pVerb), strRight);
        } else if (fIsStateValueVerb(pVerb)) {
            const std::string strColumn = columnText(pField, pQualifier, 1081);
            if (strColumn.empty()) continue;
            JnQryObj* pValue = pTriple->pkGetTarget();
            // A comparison with the field's null value becomes IS NULL or IS NOT NULL, because in
            // SQL "= NULL" is never true.
            JnQryObj* pNull = pField ? JnGenObj(pField, 0, 0).pkGetPropertyTarget(pk_VERB_FldNullVal) : nullptr;
            if (pNull && pValue && pNull->pobjGetBaseReal() == pValue->pobjGetBaseReal() &&
                (pVerb == pk_VERB_SteIsEQVal || pVerb == pk_VERB_SteIsNEVal)) {
                writeValue(strColumn, RyResText(pVerb == pk_VERB_SteIsEQVal ? kTxtSqlIsNull : kTxtSqlIsNotNull), "");
                continue;
            }
            std::string strText;
            if (JnObj* pReal = pValue ? pValue->pobjGetBaseReal() : nullptr) {
                // The buffer belongs to this block and is released with delete[] by the
                // unique_ptr.
                std::unique_ptr<char[]> p(pReal->LoadToBuf(LP_VALUE, 0));
                if (p) strText = p.get();
            }
            // A value without text is written with an empty value after the report.
            RY_ASSERT_AT(!strText.empty(), 1081);
            // The column supplies the field whose type shapes the literal; without one the value
            // is formatted as text.
            JnDbfColumn* pColumn = pkFindSelectColumn(pField, pQualifier, pJoinTable);
            const std::string strLiteral =
                m_pView->FormatSQLLiteral(pColumn ? pColumn->pBaseField : nullptr, strText.c_str());
            writeValue(strColumn, JnDbfSQLGnr::pszGetCompareOperator(pVerb), strLiteral);
        }
    }
}

// ---- Requests and the strings file ----

JnSQLGnr::JnSQLGnr(std::vector<JnSQLRequest>* pRequests, JnGnr* pOwner, JnSQLVwGnr* pView)
    : JnSQLOperatorGnr(pOwner, pView), m_pRequests(pRequests)
{
}

void JnSQLGnr::WriteCommentPrefix() { WriteAt(0, "// "); }

void JnSQLGnr::WriteRuleLine()
{
    WriteCommentPrefix();
    std::string strRule = RyResText(kTxtGenRuleLine);
    // The rule is cut to what the margin leaves after the comment prefix.
    const int iRoom = iGetRightMargin() - iGetColumn();
    if (iRoom >= 0 && static_cast<int>(strRule.size()) > iRoom) strRule.resize(static_cast<size_t>(iRoom));
    Write((strRule + "\n").c_str());
}

// Gives the statement as a source expression of string literals joined with "+", one for each
// line. The statement needs no Reset before it, since BuildStatement restores the line state and
// m_lines is cleared here.
std::string JnSQLGnr::sGetStatementLiteral(const JnSQLRequest& request)
{
    m_lines.clear();
    BuildStatement(request);
    std::string strOut;
    for (const std::string& strLine : TakeLines()) {
        RyString str(Trimmed(strLine).c_str());
        if (!strOut.empty()) strOut += " + \n" + std::string(9, '\t');
        // The blank before the closing quote keeps the last word of a line apart from the first of
        // the next, as Trimmed has removed the blanks there.
        strOut += std::string("\"") + pszCFmt(str) + " \"";
    }
    return strOut;
}

// Leaves the key columns out of SET, so the markers are those of the other columns followed by
// those of the keys. The view's selections are not added.
void JnJDBCSQLGnr::GenUpdate(int iKeyCount, int /*iOperation*/)
{
    m_fNumbered = 0;
    AddSqlText(0, ("UPDATE " + pszGetTableName()).c_str());
    EndSqlLine();
    AddSqlText(0, "SET ");
    std::unordered_set<std::string> keys;
    // Keys are recognised by their written name, so m_fNumbered must already be 0 for both lists
    // to compare alike.
    for (JnDbfKeyColumn* pKey : m_pView->rkGetKeys()) keys.insert(GetColumnRef(pKey));
    std::vector<std::string> set;
    for (JnDbfColumn* pColumn : m_pView->rkGetColumns())
        if (std::string strName = GetColumnRef(pColumn); !keys.count(strName)) set.push_back(strName);
    for (size_t i = 0; i < set.size(); ++i) {
        const std::string strItem = set[i] + "=" + GetParamMarker() + (i + 1 < set.size() ? ", " : "");
        CheckLineWidth(m_iCol + static_cast<int>(strItem.size()));
        AddSqlText(iItemColumn(), strItem.c_str());
    }
    EndSqlLine();
    m_iClause = 2;
    GenKeyConditions(iKeyCount, kSqlDirEQ);
    EndSqlLine();
}

// A fetch with EQ on one key for the name CUST gives SQLStringsCUSTFetchEQ1. Two requests alike in
// all four parts would get the same C name, so the list must not contain duplicates.
std::string JnODBCSQLGnr::StringName(const JnSQLRequest& request)
{
    return "SQLStrings" + request.strName + pszJnSQLOperationText(request.iOperation) +
           pszJnSQLDirectionText(request.iDirection) + std::to_string(request.iKeyCount);
}

int JnODBCSQLGnr::GenerateFile(int fAppend)
{
    char szLanguage[256] = "";
    GenObj().pszGetSysValue(pk_VERB_FncLanguageSys, szLanguage);
    const char* pszSystem =
        std::string(szLanguage) == RyResText(kTxtWinNTC) ? RyResText(kTxtWinNTC) : RyResText(kTxtWinC);
    // Turns on the file that the constructor had turned off.
    SetNoFile(0);
    // Lower case, as the source file includes it.
    if (!fOpenOutput("str", pszSystem, fAppend)) return 0;
    // When appending, the header is already in the file.
    if (!fAppend) WriteHeader();
    WriteStrings();
    CloseOutput();
    return 1;
}

// Writes one C string for each request, then prototypes, declarations and functions that return
// the strings. Each part walks the same request list and builds its names with StringName, so they
// agree.
void JnODBCSQLGnr::WriteStrings()
{
    Write("\n");
    const std::string strView = JnDbfGnr::CompName(m_pView->pkGetGenObj());
    for (const JnSQLRequest& request : *m_pRequests) {
        // Each request starts from a clean state, so that nothing of the previous statement runs
        // into it.
        Reset();
        m_lines.clear();
        const std::string strName = StringName(request);
        BuildStatement(request);
        Write("\n");
        PrintfAt(0, "static char* %s = ", strName.c_str());
        int iLength = 0;
        for (const std::string& strLine : TakeLines()) {
            const std::string strText = Trimmed(strLine);
            // Counts the text before it is escaped for C, with one for the blank that each line
            // gets.
            iLength += static_cast<int>(strText.size()) + 1;
            RyString str(strText.c_str());
            // Every line is a C literal: a value may hold a double quote or a backslash.
            Write("\n");
            PrintfAt(0, "\"%s \"", pszCFmt(str));
        }
        Write("\n;\n");
        if (iLength > kCompilerLimit) ErrorLog(kMsgSqlStringTooLong, strView.c_str(), iLength, kCompilerLimit);
    }
    auto banner = [&](int iStars, int iText) {
        Write("\n");
        WriteAt(0, (Rule(iStars) + "\n").c_str());
        WriteAt(0, (std::string(RyResText(iText)) + "\n").c_str());
        WriteAt(0, (Rule(iStars) + "\n").c_str());
    };
    banner(78, kTxtSqlPrototypes);
    // Dropping the first ten characters removes "SQLStrings", so SQLStringsCUSTFetchEQ1 is
    // returned by FUNCODBCCUSTFetchEQ1. A change of that prefix must change the 10 here and in the
    // definitions below.
    for (const JnSQLRequest& request : *m_pRequests)
        PrintfAt(0, "static char* FUNCODBC%s();\n", StringName(request).substr(10).c_str());
    banner(78, kTxtSqlExterns);
    for (const JnSQLRequest& request : *m_pRequests) PrintfAt(0, "extern char* %s;\n", StringName(request).c_str());
    banner(76, kTxtSqlDefinitions);
    for (const JnSQLRequest& request : *m_pRequests) {
        PrintfAt(0, "static char* FUNCODBC%s()\n", StringName(request).substr(10).c_str());
        WriteAt(0, "{\n");
        PrintfAt(4, "return %s;\n", StringName(request).c_str());
        WriteAt(0, "}\n");
        Write("\n");
    }
    WriteAt(0, (Rule(78) + "\n").c_str());
}
