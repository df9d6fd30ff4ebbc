// The joins of a view: a navigation (a chain of relations that leads to virtual attributes),
// the joins that cover it (each a run of relations that one table join reads, with its from-
// and to-attributes), a join relation (the view's join type and selection set for a relation)
// and a join's specification by the reference numbers of the tables it joins.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <cstdint>

class JnEnt;
class JnEntAtr;
class JnEntRel;
class JnEntSet;
class JnEntTbl;
class JnEntVw;
class JnQryObj;
class JnQryTrp;
class JnVwJoin;
class JnVwJoinSpec;

// The join types of a join relation; VwJoin_None where a join has no join relation.
enum VwJoinTyp_Group : int32_t {
    VwJoin_Left = 0,
    VwJoin_Right = 1,
    VwJoin_Inner = 2,
    VwJoin_Full = 3,
    VwJoin_None = 4,
};

VwJoinTyp_Group eJnGetViewJoinTypeGroup(JnQryObj* pValue);

class JnVwJoinRel {
public:
    // The view's join relation of an owned-by or refers-to relation: its join triple, type and
    // selection set; prepended to the view's join relations.
    JnVwJoinRel(JnEntVw* pView, JnEntRel* pRel);
    // A join relation of a given type outside any view.
    JnVwJoinRel(JnEntRel* pRel, VwJoinTyp_Group eType) : m_pRel(pRel), m_eType(eType) {}
    JnVwJoinRel(const JnVwJoinRel&) = delete;
    JnVwJoinRel& operator=(const JnVwJoinRel&) = delete;
    // Deletes its set.
    ~JnVwJoinRel();

    JnEntVw* pkGetView() const { return m_pView; }
    void AddJoin(JnVwJoin* pJoin) { m_joins.AddToTail(pJoin); }
    JnContainer<JnVwJoin>& rkGetJoins() { return m_joins; }
    int iGetJoinCount() const { return m_joins.iGetLength(); }
    JnEntRel* pkGetRelation() const { return m_pRel; }
    JnQryTrp* pkGetJoinTriple() const { return m_pJoinTriple; }
    JnQryTrp* pkGetTypeTriple() const { return m_pTypeTriple; }
    JnQryObj* pkGetType() const { return m_pType; }
    VwJoinTyp_Group eGetJoinType() const { return m_eType; }
    JnQryTrp* pkGetSelectionTriple() const { return m_pSelectionTriple; }
    JnQryObj* pkGetSelection() const { return m_pSelection; }
    JnEntSet* pkGetSet() const { return m_pSet; }

private:
    JnEntVw* m_pView = nullptr;
    JnContainer<JnVwJoin> m_joins;
    JnEntRel* m_pRel;
    JnQryTrp* m_pJoinTriple = nullptr;
    JnQryTrp* m_pTypeTriple = nullptr;
    JnQryObj* m_pType = nullptr;
    VwJoinTyp_Group m_eType = VwJoin_Left;
    JnQryTrp* m_pSelectionTriple = nullptr;
    JnQryObj* m_pSelection = nullptr;
    JnEntSet* m_pSet = nullptr;
};

class JnVwNav;

class JnVwJoin {
public:
    // A join of the view over a run of relations (copied with the attributes); joins its join
    // relation, is prepended to the view's joins and finds the navigations of its virtual
    // from-attributes.
    JnVwJoin(JnEntVw* pView, JnContainer<JnEntRel>& relations, JnContainer<JnEntAtr>& from, JnContainer<JnEntAtr>& to);
    // A join of a join relation outside any view.
    explicit JnVwJoin(JnVwJoinRel* pJoinRel) : m_pJoinRel(pJoinRel) {}
    JnVwJoin(const JnVwJoin&) = delete;
    JnVwJoin& operator=(const JnVwJoin&) = delete;

    JnEntVw* pkGetView() const { return m_pView; }
    VwJoinTyp_Group eGetJoinType() const { return m_pJoinRel ? m_pJoinRel->eGetJoinType() : VwJoin_None; }
    int iGetRelCount() const { return m_relations.iGetLength(); }
    JnContainer<JnEntRel>& rkGetRelations() { return m_relations; }
    JnContainer<JnEntAtr>& rkGetFromAttributes() { return m_from; }
    JnContainer<JnEntAtr>& rkGetToAttributes() { return m_to; }
    JnContainer<JnVwNav>& rkGetNavigations() { return m_navigations; }
    JnVwJoinRel* pkGetJoinRelation() const { return m_pJoinRel; }
    // The entities and the view's tables on either side; null when unknown.
    JnEnt* pkGetFromEntity();
    JnEnt* pkGetToEntity();
    JnEntTbl* pkGetFromTable();
    JnEntTbl* pkGetToTable();
    // Numbers the tables of its navigations, then itself from the from reference; the next
    // free reference.
    int iExpandJoin(int iFrom, int iNext, JnVwNav* pNav, JnContainer<JnVwJoinSpec>& specs);

private:
    void BuildNavigations();

    JnEntVw* m_pView = nullptr;
    JnContainer<JnEntRel> m_relations;
    JnVwJoinRel* m_pJoinRel;
    JnContainer<JnEntAtr> m_from;
    JnContainer<JnEntAtr> m_to;
    JnContainer<JnVwNav> m_navigations;
    int32_t m_fExpanding = 0;
};

class JnVwJoinSpec {
public:
    JnVwJoinSpec(JnVwNav* pNav, JnVwJoin* pJoin, int iFromReference, int iToReference)
        : m_pNav(pNav), m_pJoin(pJoin), m_iFrom(iFromReference), m_iTo(iToReference)
    {
    }
    JnVwJoinSpec(JnVwJoin* pJoin, int iFromReference, int iToReference)
        : JnVwJoinSpec(nullptr, pJoin, iFromReference, iToReference)
    {
    }

    JnVwNav* pkGetNavigation() const { return m_pNav; }
    JnVwJoin* pkGetJoin() const { return m_pJoin; }
    VwJoinTyp_Group eGetJoinType() const { return m_pJoin ? m_pJoin->eGetJoinType() : VwJoin_None; }
    int iGetFromReference() const { return m_iFrom; }
    int iGetToReference() const { return m_iTo; }

private:
    JnVwNav* m_pNav;
    JnVwJoin* m_pJoin;
    int32_t m_iFrom;
    int32_t m_iTo;
};

class JnVwNav {
public:
    // The navigation of a virtual attribute over a chain of relations (copied); prepended to
    // the view's navigations, then its joins are built.
    JnVwNav(JnEntVw* pView, JnContainer<JnEntRel>& relations, JnEntAtr* pVirtual);
    JnVwNav() = default;
    JnVwNav(const JnVwNav&) = delete;
    // Shares the lists' items, which the view owns.
    JnVwNav& operator=(const JnVwNav&) = default;

    JnEntVw* pkGetView() const { return m_pView; }
    JnContainer<JnEntAtr>& rkGetVirtuals() { return m_virtuals; }
    void AddVirtual(JnEntAtr* pAtr) { m_virtuals.Add(pAtr); }
    int iGetRelCount() const { return m_relations.iGetLength(); }
    JnContainer<JnEntRel>& rkGetRelations() { return m_relations; }
    JnContainer<JnVwJoin>& rkGetJoins() { return m_joins; }
    // Numbers the tables of its joins from the from reference; the next free reference.
    int iExpandNavigation(int iFrom, int iNext, JnContainer<JnVwJoinSpec>& specs);

private:
    void BuildJoins();
    // The join that ends at the relation at the position, taking earlier relations while the
    // key passes through their entities' keys; the position moves to the join's first relation.
    JnVwJoin* pkBuildJoin(int& iPos);

    JnEntVw* m_pView = nullptr;
    JnContainer<JnEntAtr> m_virtuals;
    JnContainer<JnEntRel> m_relations;
    JnContainer<JnVwJoin> m_joins;
};
