// The SQL text of view access: the SELECT, INSERT, UPDATE and DELETE statements of one view
// as lines (joins in the dialect's form, key conditions by direction, select/omit
// conditions), as one string expression for the C# and Java generators, and the C source
// file of SQL strings for the C++ generators.
#pragma once

#include "program/gen/base/jngnr.h"

#include <string>
#include <vector>

class JnDbfColumn;
class JnDbfTableRef;
class JnEntAtr;
class JnEntSet;
class JnGenVw;
class JnQryTrp;
class JnSQLVwInfo;
class JnSQLVwGnr;
class JnVwJoinSpec;

// The operations of the statement requests.
enum JnSQLOperation : int {
    kSqlOpOpen,
    kSqlOpClose,
    kSqlOpPosition,
    kSqlOpPositionForUpdate,
    kSqlOpFetchForUpdate,
    kSqlOpFetch,
    kSqlOpInsert,
    kSqlOpUpdate,
    kSqlOpDelete,
    kSqlOpDeleteKey,
    kSqlOpConnect,
    kSqlOpDisconnect,
    kSqlOpCommit,
    kSqlOpRollback,
    kSqlOpDebug,
    kSqlOpNoOp,
    kSqlOpSelectString,
    kSqlOpSelectStringForUpdate,
    kSqlOpUpdateString,
    kSqlOpDeleteString,
    kSqlOpCount
};

// The directions of the statement requests.
enum JnSQLDirection : int {
    kSqlDirNext,
    kSqlDirPrev,
    kSqlDirEQ,
    kSqlDirGE,
    kSqlDirGT,
    kSqlDirLE,
    kSqlDirLT,
    kSqlDirNE,
    kSqlDirCount
};

const char* pszJnSQLOperationText(int iOperation);
const char* pszJnSQLDirectionText(int iDirection);
// The Oracle format mask of a field type code, apostrophes included.
const char* pszOracleFormatMask(int iType);

// One statement a generated program asks for.
struct JnSQLRequest {
    std::string strName;
    int iOperation = kSqlOpFetch;
    int iDirection = kSqlDirEQ;
    int iKeyCount = 0;
};

class JnSQLOperatorGnr : public JnGnr {
public:
    // Statement mode: the lines are kept for the owner generator.
    JnSQLOperatorGnr(JnGnr* pOwner, JnSQLVwGnr* pView);
    // View-definition mode: the lines are written into the view generator's open file.
    explicit JnSQLOperatorGnr(JnSQLVwGnr* pView);
    ~JnSQLOperatorGnr() override;

    int GenerateBody() override { return 1; }
    void Reset() override;
    virtual void GenUpdate(int iKeyCount, int iOperation);

    // The statement of the request into the line list.
    void BuildStatement(const JnSQLRequest& request);
    // The view's query written into the view generator's file.
    void GenSelectStatement(int iCol);

    // ---- Line building. ----
    void AddSqlText(int iCol, const char* pszText);
    void AddSqlFmt(int iCol, const char* pszFmt, ...) __attribute__((format(printf, 3, 4)));
    void EndSqlLine();
    void CheckLineWidth(int iLen);
    // The next list item's column: the continuation column after a break.
    int iItemColumn() const { return m_fLineLong ? m_iContinueCol : m_iCol; }

    std::string GetColumnRef(JnDbfColumn* pColumn);
    const char* GetParamMarker() const;
    std::string pszGetTableName();
    static const char* pszGetOperator(int iKind, int fDescending);

    // ---- Select/omit. ----
    void GenSelectOmit(int iCol, int fKeepNumbering);
    void GenHaving(int iCol);
    void GenJoinRestrictions(int iCol);

    std::vector<std::string>& rkGetLines() { return m_lines; }
    // Takes the lines, leaving the list empty.
    std::vector<std::string> TakeLines();
    int iGetClauseState() const { return m_iClause; }

protected:
    void WorkOutNumbering();
    void GenSelect(const JnSQLRequest& request);
    void GenFrom();
    void GenJoinConditions(JnVwJoinSpec* pSpec);
    void GenJoinsAfterFrom();
    void GenKeyConditions(int iKeyCount, int iDirection);
    void GenInsert();
    void GenDelete(int iKeyCount);
    void GenOrderBy(int iDirection);
    // The table text "%s T%d" of a table entry.
    std::string TableWithNumber(JnDbfTableRef* pTable);
    int fEscapeDialect() const;
    int fOracleJoinDialect() const;
    int fHasAggregates();
    // The column of a stored field of the table, as a reference with its table's number.
    std::string FieldRef(JnGenObj* pField, JnDbfTableRef* pTable);

    // Select/omit helpers.
    void WriteSet(JnEntSet* pSet, int fOmit, JnDbfTableRef* pJoinTable);
    void WriteConditionList(std::vector<JnQryTrp*>& list, int fOmit, JnDbfTableRef* pJoinTable);
    void WriteCondition(const std::string& strColumn, const char* pszOperator, const std::string& strValue);
    JnDbfColumn* pkFindSelectColumn(JnQryObj* pField, JnQryObj* pQualifier, JnDbfTableRef* pJoinTable);
    int fSetHasAggregates(JnEntSet* pSet);

    JnGnr* m_pOwner;
    JnSQLVwGnr* m_pView;
    int m_fNumbered = 0;
    int m_fTableAccess = 0;
    int m_fStatementMode = 0;
    int m_fViewDefinition = 0;
    int m_fNoConversion = 0;
    int m_iClause = 0;
    int m_iJoinType = 0;
    int m_fLineLong = 0;
    int m_iCol = 0;
    int m_iContinueCol = 4;
    int m_iRightLimit = 79;
    std::string m_strLine;
    std::vector<std::string> m_lines;
    // Select/omit state.
    int m_fFirstCondition = 0;
    // The grouped form ("SelectOmit_For_SQL"): a set's group opens at its first condition.
    int m_fGrouped = 0;
    int m_fOpenPending = 0;
    int m_fPreviousOmits = 0;
    int m_iAlternative = 0;
    std::string m_strConnective;
    std::string m_strPrefix;
};

// A list of requests and one request as a string expression.
class JnSQLGnr : public JnSQLOperatorGnr {
public:
    JnSQLGnr(std::vector<JnSQLRequest>* pRequests, JnGnr* pOwner, JnSQLVwGnr* pView);
    void WriteCommentPrefix() override;
    void WriteRuleLine() override;
    // Each line a double-quoted literal ending in a blank, joined by " + " on new lines.
    std::string sGetStatementLiteral(const JnSQLRequest& request);

protected:
    std::vector<JnSQLRequest>* m_pRequests;
};

// The C source file of SQL strings.
class JnODBCSQLGnr : public JnSQLGnr {
public:
    using JnSQLGnr::JnSQLGnr;
    int Generate() override { return 1; }
    // Writes the file of all requests; 0 when it cannot be opened.
    virtual int GenerateFile(int fAppend);
    // The strings, prototypes, externs and functions of the requests into the open output.
    void WriteStrings();
    // "SQLStrings<name><operation><direction><keys>".
    static std::string StringName(const JnSQLRequest& request);
};

// The statements of the C# and Java view writers: an UPDATE sets only the columns that are not
// keys, so that its markers are the non-key columns' values followed by the keys'.
class JnJDBCSQLGnr : public JnODBCSQLGnr {
public:
    using JnODBCSQLGnr::JnODBCSQLGnr;
    void GenUpdate(int iKeyCount, int iOperation) override;
};
