// The run-time query of a view a logical file cannot show (key or join virtuals, derived
// fields, aggregates): the OPNQRYF, OVRDBF, CLOF and DLTOVR commands an RPG program runs
// around its use of the view, built on the DDS names of the view's files and fields.
#pragma once

#include "program/gen/base/dbfile/jnddsvw.h"

#include "platform/ryutil/rystring.h"

#include <string>
#include <vector>

class JnEntSet;
class JnQrySto;
struct JnDbfColumn;

class JnRPGVwGnr : public JnDDSVwGnr {
public:
    // Builds the statement model and, when the view needs a query, the four commands.
    JnRPGVwGnr(JnObj* pView, JnQrySto* pStore, int fMostDerived = 1);
    ~JnRPGVwGnr() override;

    const char* pszGetTitleFormat() override;
    // The statement model and the record name, once; no logical-file checks.
    int Prepare() override;
    // The four commands, each on its own lines (continued with "+" past the margin); 0 when
    // the view needs no query.
    int GenerateBody() override;

    // Key or join virtuals, derived fields or aggregates.
    int fNeedsQuery();
    const RyString& rkGetOpnQryF() const { return m_opnQryF; }
    const RyString& rkGetOvrDbF() const { return m_ovrDbF; }
    const RyString& rkGetClof() const { return m_clof; }
    const RyString& rkGetDltOvr() const { return m_dltOvr; }

protected:
    void BuildCommands();
    std::string ViewName();
    std::string TableName(JnDbfTableRef* pTable);
    // "n/NAME" for a column of the FILE list, "*MAPFLD/NAME" for a mapped one.
    std::string Reference(JnDbfColumn* pColumn);
    int fIsViewColumn(JnDbfColumn* pColumn);
    int iFileNumber(JnDbfTableRef* pTable);
    std::string FieldName(JnDbfColumn* pColumn);
    std::string MapFields();
    std::string MapExpression(JnDbfColumn* pColumn);
    std::string ExtraColumnType(JnDbfColumn* pColumn);
    std::string KeyFields();
    std::string JoinFields();
    std::string Collation();
    std::string Selection();
    std::string SetCondition(JnEntSet* pSet);
    std::string StateCondition(JnQryTrp* pTriple);
    std::string FieldCondition(JnQryTrp* pTriple);
    std::string FieldReference(JnGenObj* pField);
    std::string ValueComparison(JnGenObj* pField, const char* pszOp, JnQryObj* pValue);
    JnGenObj* pkRegisteredField(JnQryObj* pQry);

    RyString m_opnQryF;
    RyString m_ovrDbF;
    RyString m_clof;
    RyString m_dltOvr;
    int m_fStatementBuilt = 0;
    int m_fStatementOk = 0;
};
