// Entity sets: the checked meaning of a Set of an entity, the fields it uses with the entity's
// attributes behind them, its definition triples and its error groups. The set semantics fill
// them.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <cstdint>

class JnEntAtr;
class JnQryTrp;

// The error groups of an entity set.
enum SetErr_Group : int32_t {
    SetErr_Definition = 0,
    SetErr_Attributes = 1,
    SetErr_Fields = 2,
    SetErr_States = 3,
    SetErr_Comparisons = 4,
};
inline constexpr int kSetErrGroups = 5;

// One field that a set uses, with the entity's attribute for it.
class JnEntSetFld {
public:
    JnEntAtr* pkGetAttribute() const { return m_pAttribute; }

private:
    JnEntAtr* m_pAttribute = nullptr;
};

class JnEntSet {
public:
    JnEntSet() = default;
    // Owners are not shared: a copy would free the set fields twice.
    JnEntSet(const JnEntSet&) = delete;
    JnEntSet& operator=(const JnEntSet&) = delete;

    void SetErrorGroupFlag(SetErr_Group e, int f) { m_afErrors[e] = f; }
    int fGetErrorGroupFlag(SetErr_Group e) const { return m_afErrors[e]; }
    int& rfGetErrorGroupFlag(SetErr_Group e) { return m_afErrors[e]; }
    JnContainer<JnEntAtr>& rkGetAttributes() { return m_attributes; }
    JnContainer<JnQryTrp>& rkGetDefinition() { return m_definition; }

private:
    int m_afErrors[kSetErrGroups] = {};
    JnContainer<JnQryTrp> m_definition;
    JnContainer<JnEntAtr> m_attributes{1};
};
