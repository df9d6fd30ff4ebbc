// The joins of a view: a join relation (an entity relation joined, with its join type), the
// joins made along it with their from- and to-attributes, a join's specification by
// reference numbers, and a navigation along joins. The view semantics fill them.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <cstdint>

class JnEntAtr;
class JnEntRel;
class JnVwJoin;

// The join types of a join relation; VwJoin_None where a join has no join relation.
enum VwJoinTyp_Group : int32_t {
    VwJoin_None = 4,
};

class JnVwJoinRel {
public:
    JnVwJoinRel(JnEntRel* pRel, VwJoinTyp_Group eType) : m_pRel(pRel), m_eType(eType) {}
    JnVwJoinRel(const JnVwJoinRel&) = delete;
    JnVwJoinRel& operator=(const JnVwJoinRel&) = default;

    void AddJoin(JnVwJoin* pJoin) { m_joins.AddToTail(pJoin); }
    int iGetJoinCount() const { return m_joins.iGetLength(); }
    JnEntRel* pkGetRelation() const { return m_pRel; }
    VwJoinTyp_Group eGetJoinType() const { return m_eType; }

private:
    JnEntRel* m_pRel;
    VwJoinTyp_Group m_eType;
    JnContainer<JnVwJoin> m_joins;
};

class JnVwJoin {
public:
    explicit JnVwJoin(JnVwJoinRel* pJoinRel) : m_pJoinRel(pJoinRel) {}
    JnVwJoin(const JnVwJoin&) = delete;
    JnVwJoin& operator=(const JnVwJoin&) = delete;

    VwJoinTyp_Group eGetJoinType() const { return m_pJoinRel ? m_pJoinRel->eGetJoinType() : VwJoin_None; }
    int iGetRelCount() const { return m_relations.iGetLength(); }
    JnContainer<JnEntRel>& rkGetRelations() { return m_relations; }
    JnContainer<JnEntAtr>& rkGetFromAttributes() { return m_from; }
    JnContainer<JnEntAtr>& rkGetToAttributes() { return m_to; }
    JnVwJoinRel* pkGetJoinRelation() const { return m_pJoinRel; }

private:
    JnVwJoinRel* m_pJoinRel;
    JnContainer<JnEntRel> m_relations;
    JnContainer<JnEntAtr> m_from;
    JnContainer<JnEntAtr> m_to;
};

class JnVwJoinSpec {
public:
    JnVwJoinSpec(JnVwJoin* pJoin, int iFromReference, int iToReference)
        : m_pJoin(pJoin), m_iFrom(iFromReference), m_iTo(iToReference)
    {
    }

    VwJoinTyp_Group eGetJoinType() const { return m_pJoin ? m_pJoin->eGetJoinType() : VwJoin_None; }
    int iGetFromReference() const { return m_iFrom; }
    int iGetToReference() const { return m_iTo; }

private:
    JnVwJoin* m_pJoin;
    int32_t m_iFrom;
    int32_t m_iTo;
};

class JnVwNav {
public:
    JnVwNav() = default;
    JnVwNav(const JnVwNav&) = delete;
    JnVwNav& operator=(const JnVwNav&) = default;

    int iGetRelCount() const { return m_relations.iGetLength(); }
    JnContainer<JnEntRel>& rkGetRelations() { return m_relations; }
    JnContainer<JnVwJoin>& rkGetJoins() { return m_joins; }

private:
    JnContainer<JnEntRel> m_relations;
    JnContainer<JnVwJoin> m_joins;
};
