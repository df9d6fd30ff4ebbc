// Entity sets: the checked meaning of a Set of an entity, the fields it uses with the entity's
// attributes behind them, the field states it tests, its definition triples and its error
// groups.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <cstdint>

class JnObj;
class JnEnt;
class JnEntAtr;
class JnQryObj;
class JnQryTrp;
class JnVerb;
class RyQueryStoreClient;

// The error groups of an entity set.
enum SetErr_Group : int32_t {
    SetErr_Definition = 0,
    SetErr_Attributes = 1,
    SetErr_Fields = 2,
    SetErr_States = 3,
    SetErr_Comparisons = 4,
};
inline constexpr int kSetErrGroups = 5;

// One field that a set uses, under its qualifier, with the entity's attribute for it.
class JnEntSetFld {
public:
    // Finds the entity's expanded attribute of the field under the qualifier (none without
    // an entity).
    JnEntSetFld(JnEnt* pEnt, JnQryObj* pField, JnQryObj* pQualifier);

    JnQryObj* pkGetField() const { return m_pField; }
    JnQryObj* pkGetQualifier() const { return m_pQualifier; }
    JnEntAtr* pkGetAttribute() const { return m_pAttribute; }

private:
    JnQryObj* m_pField;
    JnQryObj* m_pQualifier;
    JnEntAtr* m_pAttribute = nullptr;
};

class JnEntSet {
public:
    // The given entity and set query object, no store of its own.
    JnEntSet(JnEnt* pEnt, JnQryObj* pSet, int fReportsErrors);
    // A stored set, through a client of its own.
    JnEntSet(JnObj* pSet, int fReportsErrors);
    // A set query object; with the own-store flag its counterpart in a client's store.
    JnEntSet(JnQryObj* pSet, int fOwnStore, int fReportsErrors);
    // Owners are not shared: a copy would free the set fields twice.
    JnEntSet(const JnEntSet&) = delete;
    JnEntSet& operator=(const JnEntSet&) = delete;
    ~JnEntSet();

    JnQryObj* pkGetSetQueryObject() const { return m_pSet; }
    JnEnt* pkGetEntity() const { return m_pEnt; }
    int fReportsErrors() const { return m_fReportsErrors; }
    void SetErrorGroupFlag(SetErr_Group e, int f) { m_afErrors[e] = f; }
    int fGetErrorGroupFlag(SetErr_Group e) const { return m_afErrors[e]; }
    int& rfGetErrorGroupFlag(SetErr_Group e) { return m_afErrors[e]; }
    int fHasErrors() const;
    // The entity has errors, or references entities that have.
    int fEntityHasErrors() const;
    JnContainer<JnEntAtr>& rkGetAttributes() { return m_attributes; }
    JnContainer<JnQryTrp>& rkGetDefinition() { return m_definition; }
    JnContainer<JnQryObj>& rkGetStates() { return m_states; }
    JnContainer<JnEntSetFld>& rkGetSetFields() { return m_setFields; }
    JnContainer<JnQryObj>& rkGetCheckedFields() { return m_checkedFields; }
    // The set field of exactly this field and qualifier; null when the set has none.
    JnEntSetFld* pkFindSetField(JnQryObj* pField, JnQryObj* pQualifier) const;

private:
    void Validate();
    void ValidateDefinition();
    void ValidateStateDefinition(JnQryTrp* pTriple);
    void ValidateComparisonDefinition(JnQryTrp* pTriple);
    // The target of the triple's first continuation of the qualifier verb, or null; the
    // others are marked as duplicates.
    JnQryObj* pkSingleQualifier(JnQryTrp* pTriple, JnVerb* pVerb);
    void AddSetField(JnQryObj* pField, JnQryObj* pQualifier);
    void ValidateFields();
    int fValidateField(JnQryObj* pField);
    void ValidateStates();
    void ValidateState(JnQryObj* pState);
    void ValidateStateValue(JnQryObj* pState, JnQryObj* pValue);
    void ValidateComparisons();
    void ValidateAttributes();
    // Sets the group and, when reporting, logs the message with the set's name first.
    void SetError(SetErr_Group e, int iMsgId, JnQryObj* p1 = nullptr, JnQryObj* p2 = nullptr);

    JnObj* m_pSetObj = nullptr;
    JnQryObj* m_pGiven = nullptr;
    JnEnt* m_pGivenEnt = nullptr;
    int32_t m_fOwnStore = 0;
    int32_t m_fReportsErrors;
    RyQueryStoreClient* m_pClient = nullptr;
    JnQryObj* m_pSet = nullptr;
    JnEnt* m_pEnt = nullptr;
    int m_afErrors[kSetErrGroups] = {};
    JnContainer<JnQryTrp> m_definition;
    JnContainer<JnQryObj> m_states{1};
    JnContainer<JnEntSetFld> m_setFields;
    JnContainer<JnQryObj> m_checkedFields{1};
    JnContainer<JnEntAtr> m_attributes{1};
};
