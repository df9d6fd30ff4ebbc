// The SQL side of the database file generators: the SQL flavour, SQL names with their owner,
// column types and literals of the flavour, constraint names and the script's comments; the
// SQL table script with its options, keys, foreign keys and triggers; and the prepared model
// of a referenced table.
#pragma once

#include "program/gen/base/dbfile/jndbfgnr.h"
#include "program/gen/base/dbfile/jngensym.h"

#include "platform/ryutil/rystring.h"

#include <string>

class JnEntRel;
class JnGenFld;
class JnQryTrp;

// The SQL flavours.
enum : int {
    kSqlODBC = 0,
    kSqlOracle = 1,
    kSqlODBCWinNT = 2,
    kSqlJDBC = 3,
    kSqlJDBCOracle = 4,
    kSqlOracleWinNT = 5,
    kSqlCSharp = 6,
};

class JnDbfSQLGnr : public virtual JnDbfGnr, public JnSQLSymTbl {
public:
    explicit JnDbfSQLGnr(int iFlavor);

    char* pszGetFileName() override;
    const char* pszGetDefaultExt() override;
    const char* pszGetImplKey() override;
    int Prepare() override;
    void Reset() override;
    void WriteCommentPrefix() override;
    void WriteRuleLine() override;
    virtual void WriteCommentMark(int fNewLine);

    int iGetFlavor() const { return m_iFlavor; }
    int fIsOracleFamily() const { return m_iFlavor == kSqlOracle || m_iFlavor == kSqlOracleWinNT; }
    int fIsODBCFamily() const { return m_iFlavor >= 0 && m_iFlavor <= 4 && !fIsOracleFamily(); }
    int fGetOk() const { return m_fOk; }

    std::string SQLName(JnGenObj* pObj, int fFullName);
    char* pszGetSQLName(JnGenObj* pObj, char* pszBuf, int fFullName);
    int fGetObjectsOwner(RyString& rOwner);
    std::string ColumnType(JnGenSym* pColumn);
    // The value as an SQL literal of the field's type, read as the type takes it (jnliteral.h;
    // apostrophes of a quoted one doubled; a text without a field). A literal that does not
    // fit is reported (59981) and fails the object, and "NULL" stands in its place.
    std::string FormatSQLLiteral(JnGenObj* pField, const char* pszValue);
    static const char* pszGetCompareOperator(JnVerb* pVerb);
    std::string ConstraintName(JnGenSym* pBase, JnQryTrp* pTriple, int iType);
    // Makes the symbols of the names the body writes, so that a refused one stops the
    // object before its file is opened.
    virtual void MakeWrittenSymbols() {}

    JnGenSym* pkAddCheckedSymbol(int iKind, JnGenObj* pObj, JnGenSym* pQualifier, const char* pszName,
                                 int fCheckDuplicate);
    JnGenSym* pkGetObjectSymbol(JnGenObj* pObj);
    JnGenSym* pkGetColumnSymbol(int iKind, JnDbfColumn* pColumn, JnGenSym* pQualifier, int fCheckDuplicate);

    // Every run of characters that are neither alphanumeric nor "_" becomes one "_", a run at
    // the end is dropped; letters upper-cased when asked.
    static std::string ConvertIdentifier(const std::string& str, int fUpper);

protected:
    // The field of a column symbol (a qualified field's own field); null for another kind.
    JnGenFld* pkColumnField(JnGenSym* pColumn);
    // Reports an error that fails the script.
    void Fail() { m_fOk = 0; }

    int m_iFlavor;
    int m_fOk = 1;
    int m_iConstraintCount = 0;
    int m_fNoConversion = 0;
};

// The prepared model of a referenced table; it writes no file.
class JnRefTblInfo : public JnDbfTblGnr {
public:
    JnRefTblInfo(JnObj* pTable, JnQrySto* pStore);
    int GenerateBody() override { return 0; }
    int fIsPrepared() const { return m_fPrepared; }

private:
    int m_fPrepared = 0;
};

class JnSQLTblGnr : public JnDbfSQLGnr, public JnDbfTblGnr {
public:
    JnSQLTblGnr(JnObj* pTable, int iFlavor);
    int GenerateBody() override;
    void MakeWrittenSymbols() override;

private:
    struct ForeignKey {
        JnEntRel* pRelation;
        JnQryObj* pTable;
        int fDeleteDependents;
    };
    void CollectPrimaryKey();
    void CollectForeignKeys();
    // The options and the separator of one column; whether it is the last.
    void WriteColumn(JnDbfColumn* pColumn, JnGenSym* pTableSym, int fLast);
    int fWriteChecks(JnDbfColumn* pColumn, JnGenSym* pSym, int& rfNotNull);
    void WriteComparison(JnGenSym* pSym, JnGenFld* pField, const char* pszOperator, JnObj* pValue);
    void WritePrimaryKey(JnGenSym* pTableSym);
    void WriteForeignKey(ForeignKey& key, JnGenSym* pTableSym);
    void WriteTriggers();
    void WriteTrigger(JnQryTrp* pTrigger, const char* pszTiming, const std::string& strEvent);
    // The columns of a trigger's ...of continuations; 0 when they fail.
    int fTriggerColumns(JnQryTrp* pTrigger, const std::string& strTrigger, std::vector<JnDbfColumn*>& rOut);

    std::string m_strName;
    int m_fEnforce = 0;
    int m_fBlobSeen = 0;
    std::vector<JnDbfColumn*> m_primaryKey;
    std::vector<ForeignKey> m_foreignKeys;
};

// The target of a triple's first continuation triple of the verb; null without one.
JnQryObj* pkJnContinuationTarget(JnQryTrp* pTriple, JnVerb* pVerb);
// Its name, "" without one.
std::string JnContinuationValue(JnQryTrp* pTriple, JnVerb* pVerb);
