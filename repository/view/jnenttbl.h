// Table semantics: the entity a table implements and the table's column triples, cached on the
// table's query object, with the checks of its columns, of the entity's attributes against them
// and of the fields behind them.
#pragma once

#include "repository/query/ryqrydata.h"

#include "platform/ryutil/jncontainer.h"

#include <cstdint>

class JnObj;
class JnQryObj;
class JnQryTrp;
class JnEnt;
class JnEntAtr;
class RyQueryStoreClient;

// The error groups of a table.
enum TblErr_Group : int32_t {
    TblErr_Definition = 0,
    TblErr_Attributes = 1,
    TblErr_Fields = 2,
};
inline constexpr int kTblErrGroups = 3;

class JnEntTbl : public RyQryData {
public:
    // The given entity and table query object, no store of its own.
    JnEntTbl(JnEnt* pEnt, JnQryObj* pTable, int fReportsErrors, RyQryData* pNext);
    // A stored table, through a client of its own.
    JnEntTbl(JnObj* pTable, int fReportsErrors, RyQryData* pNext);
    // A table query object; with the own-store flag its counterpart in a client's store. A
    // non-zero reporting word makes the record private.
    JnEntTbl(JnQryObj* pTable, int fOwnStore, int fReportsErrors, RyQryData* pNext);
    ~JnEntTbl() override;

    // The table semantics of a table query object; null for another type.
    static JnEntTbl* GetJnEntTbl(JnEnt* pUnused, JnQryObj* pQry, int fReport);

    JnQryObj* pkGetQueryObject() const { return m_pTable; }
    JnEnt* pkGetEntity() const { return m_pEnt; }
    JnContainer<JnQryTrp>& rkGetDefinition() { return m_definition; }
    int fIsPrivate() const { return m_fReportsErrors != 0; }
    int fReportsErrors() const { return m_fReportsErrors; }
    void SetErrorGroupFlag(TblErr_Group e, int f) { m_afErrors[e] = f; }
    int fGetErrorGroupFlag(TblErr_Group e) const { return m_afErrors[e]; }
    int& rfGetErrorGroupFlag(TblErr_Group e) { return m_afErrors[e]; }
    int fHasErrors() const;
    // The entity has errors, or references entities that have.
    int fEntityHasErrors() const;
    // Whether a column triple of the table targets the field.
    int fDefinesField(JnQryObj* pField) const;

private:
    void Validate();
    void ValidateDefinition();
    void ValidateAttributes();
    void ValidateAttribute(JnEntAtr* pAtr);
    void ValidateFields();
    int fValidateField(JnQryObj* pField);
    // Sets the attributes group and logs the message with the table and the object (seen
    // through the qualifier when there is one).
    void SetAttributeError(int iMsgId, JnQryObj* pQualifier, JnQryObj* pObj);

    JnObj* m_pTableObj = nullptr;
    JnQryObj* m_pGiven = nullptr;
    int32_t m_fOwnStore = 0;
    int32_t m_fReportsErrors;
    RyQueryStoreClient* m_pClient = nullptr;
    JnQryObj* m_pTable = nullptr;
    JnEnt* m_pEnt = nullptr;
    int m_afErrors[kTblErrGroups] = {};
    JnContainer<JnQryTrp> m_definition;
};
