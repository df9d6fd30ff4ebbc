// The DDS logical file of a view: the create command line, file keywords, the physical files
// it refers to and their joins, the field list, key fields and select/omit rules; a view a
// logical file cannot show (key or join virtuals, derived fields, aggregates) is written as a
// physical file without members.
#pragma once

#include "program/gen/base/dbfile/jndbfvw.h"
#include "program/gen/base/dbfile/jnddsgnr.h"

#include <string>
#include <vector>

class JnQryObj;
class JnQryTrp;

// A triple of a select/omit rule; for a state's "may be any value" the value it stands for.
struct JnDdsRuleItem {
    JnQryTrp* pTriple;
    JnQryObj* pValue;
};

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
    void WriteRule(const std::vector<JnDdsRuleItem>& rule, int fOmit);
    JnGenSym* pkSelectionSymbol(JnGenObj* pField);
    // The join field symbol's name of a field of the table (kind 5 under its file symbol).
    std::string JoinFieldName(JnGenObj* pField, JnDbfTableRef* pTable);
    std::string ViewValue(JnVerb* pVerb);

    // A key without collation of a "Primary"-indexed view whose relation seeks "Previous".
    int fSeeksPrevious(JnDbfKeyColumn* pKey);
    // The symbol of the kind named by the view's target of the verb; null without a target.
    JnGenSym* pkCollationSymbol(int iKind, JnVerb* pVerb);
    // The sort sequence words of a keyed view's collation (each followed by a blank).
    std::string SortSequence();

    int m_fPrepared = 0;
    int m_fPrepareResult = 0;
};
