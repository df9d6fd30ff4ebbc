// The DDS logical file of a view: the create command line, file keywords, the physical files
// it refers to and their joins, the field list, key fields and select/omit rules; a view a
// logical file cannot show (key or join virtuals, derived fields, aggregates) is written as a
// physical file without members.
#pragma once

#include "program/gen/dbgen/jndbfvw.h"
#include "program/gen/dbgen/jnddsgnr.h"

#include <vector>

class JnQryTrp;

class JnDDSVwGnr : public JnDbfDDSGnr, public JnDbfVwGnr {
public:
    explicit JnDDSVwGnr(JnObj* pView);

    const char* pszGetTitleFormat() override { return JnDbfVwGnr::pszGetTitleFormat(); }
    JnGenObj* pkNewGenObj(JnQryObj* pQry) override { return JnDbfVwGnr::pkNewGenObj(pQry); }
    JnDbfTableRef* pkNewTableRef(JnQryObj* pTable, int iRef) override;
    JnGenObj* pkGetRecordNameTarget() override;
    int Prepare() override;
    int GenerateBody() override;
    void WriteFields() override;

    // The record symbol, then the field symbol of every column in column order (or the key
    // field symbol of every key column in key order); the view is prepared on first use.
    void GetFieldSymbols(std::vector<JnGenSym*>& rOut);
    void GetKeySymbols(std::vector<JnGenSym*>& rOut);

protected:
    // Key or join virtuals, derived fields or aggregates: written as a physical file.
    int fPhysical();
    int fJoinView();
    void WriteCreateHeader();
    void WriteFileKeywords();
    void WriteFileReferences();
    void WriteKeyFields();
    void WriteSelectOmit();
    void WriteRule(const std::vector<JnQryTrp*>& rule, int fOmit);
    JnGenSym* pkSelectionSymbol(JnGenObj* pField);
    std::string ViewValue(JnVerb* pVerb);

    int m_fPrepared = 0;
    int m_fPrepareResult = 0;
};
