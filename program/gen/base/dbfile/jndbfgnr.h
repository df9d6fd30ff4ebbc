// The database file generator base: the statement model of a table (its own table, its
// columns from the table's definition or its entity's relations), the preparation order, the
// title line and the writer of user-supplied DBMS text.
#pragma once

#include "program/gen/base/jngnr.h"

#include <vector>

class JnEntAtr;
class JnGenTbl;
class JnObj;
class JnQryObj;
class JnQrySto;
class JnVerb;

// A table the statement reads, with its reference number.
struct JnDbfTableRef {
    JnGenObj* pGenObj;
    int iRef;
};

// A column of the statement.
struct JnDbfColumn {
    JnDbfColumn(JnGenObj* pFieldIn, JnDbfTableRef* pTableIn, JnGenObj* pBaseFieldIn, JnEntAtr* pAttributeIn);
    // The atomic field (a JnGenDbfFld, or a JnGenQlfDbfFld for a qualified field).
    JnGenObj* pField;
    // The table read from; null for a column of a foreign key.
    JnDbfTableRef* pTable;
    // The field of the table that holds the value.
    JnGenObj* pBaseField;
    // The explicit column name the table gives the field, or null.
    JnObj* pExternalName;
    // The entity attribute the column comes from; null for a definition column without one.
    JnEntAtr* pAttribute;
    // The reference number of the table the column is reached from.
    int iNumber = 0;
};

class JnDbfGnr : public JnGnr {
public:
    JnDbfGnr(JnObj* pObj, JnQrySto* pStore, int iMargin);
    ~JnDbfGnr() override;

    int Prepare() override;
    // Generates, then reports names that will change after a group model update.
    int Generate() override;
    void WriteTitleLine() override;

    virtual const char* pszGetTitleFormat();
    virtual int BuildStatement();
    virtual JnGenObj* pkNewGenObj(JnQryObj* pQry);
    virtual void CollectTables() {}
    virtual void CollectColumns() {}
    virtual void CollectKeys() {}
    virtual void CollectExtraColumns() {}
    // The text of the object's DBMS source under the verb, "%N" replaced by the name.
    virtual void WriteDbmsSource(JnGenObj* pObj, JnVerb* pVerb, const char* pszName);

    // The atomic fields of an attribute (registered generation objects).
    void GetAttrAtomicFields(JnEntAtr* pAttr, std::vector<JnGenObj*>& rOut);
    void AddQualifiedField(JnGenObj* pQualifier, JnGenObj* pField, std::vector<JnGenObj*>& rOut);
    // The first column of the field, compared as generation object pointers; null when none.
    JnDbfColumn* pkFindTableEntry(JnGenObj* pField);
    // The first column whose field has the same real object.
    JnDbfColumn* pkFindColumnByReal(JnObj* pReal);
    JnDbfTableRef* pkFindTableByReference(int iRef);
    // The surrogate name in radix 36; notes a negative surrogate.
    void GetSurrogateName(JnGenObj* pObj, char* pszBuf);

    JnGenObj* pkGetGenObj() const { return m_pGenObj; }
    std::vector<JnDbfTableRef*>& rkGetTables() { return m_tables; }
    std::vector<JnDbfColumn*>& rkGetColumns() { return m_columns; }
    // The composite name of a generation object, with its type prefix when asked.
    static std::string CompName(JnGenObj* pObj, int fType = 0);
    // The name of the target of the generated object's language verb.
    std::string Language();

protected:
    // The registered generation object of a query object, made by the maker when missing.
    template <class Make> JnGenObj* pkRegistered(JnQryObj* pQry, Make make);

    JnGenObj* m_pGenObj = nullptr;
    int m_fNamesWillChange = 0;
    std::vector<JnDbfTableRef*> m_tables;
    std::vector<JnDbfColumn*> m_columns;
};

// The table side: the table itself is the only table; columns from its definition or its
// entity's relations.
class JnDbfTblGnr : public virtual JnDbfGnr {
public:
    JnDbfTblGnr() : JnDbfGnr(nullptr, nullptr, 0) {}
    const char* pszGetTitleFormat() override;
    JnGenObj* pkNewGenObj(JnQryObj* pQry) override;
    void CollectTables() override;
    void CollectColumns() override;
    // W-ATR-1308 for each definition column the entity's relations do not reflect.
    void CheckColumns();
    JnGenTbl* pkGetGenTbl() const;
};
