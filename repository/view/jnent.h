// Entity semantics: an entity's attributes as its triples give them, one list of attributes per
// relation (its owning and referenced entities' keys, its key, data, derived and aggregate
// fields), cached on the entity's query object.
#pragma once

#include "repository/query/ryqrydata.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rypool.h"

#include <cstdint>

class JnObj;
class JnQryObj;
class JnQryTrp;
class JnVerb;
class JnEnt;
class JnEntRel;

// The relation groups, by the verb of the relation triple; 6 names no group.
enum Rel_Group : int32_t {
    Rel_OwnedBy = 0,
    Rel_KnownBy = 1,
    Rel_RefersTo = 2,
    Rel_Has = 3,
    Rel_Derived = 4,
    Rel_Aggregated = 5,
    Rel_None = 6,
};
inline constexpr int kRelGroups = 6;

// The error groups of an entity.
enum Err_Group : int32_t {
    Err_Inheritance = 0,
    Err_Templating = 1,
    Err_Replacement = 2,
    Err_Relationships = 3,
    Err_Attributes = 4,
};
inline constexpr int kErrGroups = 5;

// The verb of a relation group's triples, and the group of a verb (Rel_None for others).
JnVerb* pkJnRelGroupVerb(Rel_Group eGroup);
Rel_Group eJnRelGroupOfVerb(JnVerb* pVerb);

// One attribute of an expanded entity, or a free-standing one for a field or attribute.
class JnEntAtr {
public:
    // For a field relation or a virtual field of a relation.
    JnEntAtr(JnEntRel* pRel, JnQryTrp* pTriple);
    // A key attribute of a related entity, mapped into this relation.
    JnEntAtr(JnEntRel* pRel, JnEntAtr* pSource);
    // Held by no relation: the attribute of a field or attribute query object, made real.
    explicit JnEntAtr(JnQryObj* pQry);
    JnEntAtr(const JnEntAtr&) = delete;
    JnEntAtr& operator=(const JnEntAtr&) = delete;

    JnEntRel* pkGetRelation() const { return m_pRel; }
    JnEntAtr* pkGetCopied() const { return m_pCopied; }
    JnEntAtr* pkGetSharedAttr() const { return m_pShared; }
    JnEntAtr* pkGetRedirectionAttr() const { return m_pRedirection; }
    JnEntAtr* pkGetVirtualBase() const { return m_pVirtualBase; }
    JnQryTrp* pkGetVirtualDfn() const { return m_pVirtualDfn; }
    JnQryObj* pkGetBaseQlf() const { return m_pBaseQlf; }
    JnQryObj* pkGetBaseAttr() const { return m_pBaseAttr; }
    JnQryObj* pkGetReplacementQlf() const { return m_pReplacementQlf; }
    JnQryObj* pkGetReplacementAttr() const { return m_pReplacementAttr; }
    JnQryTrp* pkGetReplacementDfn() const { return m_pReplacementDfn; }
    JnQryObj* pkGetFinalAttr() const { return m_pReplacementAttr ? m_pReplacementAttr : m_pBaseAttr; }
    JnQryObj* pkGetFinalQlf() const { return m_pReplacementAttr ? m_pReplacementQlf : m_pBaseQlf; }
    int iGetError() const { return m_iError; }
    int fIsReal() const { return m_fReal; }
    int fIsKey() const { return m_fKey; }
    int fIsSuperordinate() const { return m_fSuperordinate; }
    int fIsSeekKey() const { return m_fSeekKey; }
    JnEntAtr* pkGetRedirectionSeek() const { return m_pRedirectionSeek; }
    JnQryTrp* pkGetSeekDfn() const { return m_pSeekDfn; }
    JnContainer<JnEntAtr>& rkGetBasedOn() { return m_basedOn; }
    // The group of its relation; Rel_None without one.
    Rel_Group eGetGroup() const;
    int fIsDerived() const { return eGetGroup() == Rel_Derived; }
    int fIsAggregate() const { return eGetGroup() == Rel_Aggregated; }

    void SetSharedAttr(JnEntAtr* p) { m_pShared = p; }
    void SetRedirectionAttr(JnEntAtr* p) { m_pRedirection = p; }
    void SetVirtualBase(JnEntAtr* p) { m_pVirtualBase = p; }
    void SetVirtualDfn(JnQryTrp* p) { m_pVirtualDfn = p; }
    void SetBaseQlf(JnQryObj* p) { m_pBaseQlf = p; }
    void SetBaseAttr(JnQryObj* p) { m_pBaseAttr = p; }
    void SetReplacementQlf(JnQryObj* p) { m_pReplacementQlf = p; }
    void SetReplacementAttr(JnQryObj* p) { m_pReplacementAttr = p; }
    void SetReplacementDfn(JnQryTrp* p) { m_pReplacementDfn = p; }
    void SetError(int i) { m_iError = i; }
    void SetReal(int f) { m_fReal = f; }
    void SetKey(int f) { m_fKey = f; }
    void SetSuperordinate(int f) { m_fSuperordinate = f; }
    void SetSeekKey(int f) { m_fSeekKey = f; }
    void SetRedirectionSeek(JnEntAtr* p) { m_pRedirectionSeek = p; }
    void SetSeekDfn(JnQryTrp* p) { m_pSeekDfn = p; }

    // The attribute's model object: its final field made real; null when that cannot be made.
    JnObj* pobjGetAtrObject();

private:
    JnEntRel* m_pRel = nullptr;
    JnEntAtr* m_pCopied = nullptr;
    JnEntAtr* m_pShared = nullptr;
    JnEntAtr* m_pRedirection = nullptr;
    JnEntAtr* m_pVirtualBase = nullptr;
    JnQryTrp* m_pVirtualDfn = nullptr;
    JnQryObj* m_pBaseQlf = nullptr;
    JnQryObj* m_pBaseAttr = nullptr;
    JnQryObj* m_pReplacementQlf = nullptr;
    JnQryObj* m_pReplacementAttr = nullptr;
    JnQryTrp* m_pReplacementDfn = nullptr;
    int32_t m_iError = 0;
    int32_t m_fReal = 1;
    int32_t m_fKey = 0;
    int32_t m_fSuperordinate = 0;
    int32_t m_fSeekKey = 0;
    JnEntAtr* m_pRedirectionSeek = nullptr;
    JnQryTrp* m_pSeekDfn = nullptr;
    int32_t m_fAtrObjectComputed = 0;
    JnObj* m_pAtrObject = nullptr;
    JnContainer<JnEntAtr> m_basedOn;
};

// One relation of an expanded entity: built, it holds its attributes.
class JnEntRel {
public:
    JnEntRel(JnEnt* pEnt, Rel_Group eGroup, JnQryTrp* pTriple);
    JnEntRel(const JnEntRel&) = delete;
    JnEntRel& operator=(const JnEntRel&) = delete;
    // Deletes its attributes.
    ~JnEntRel();

    JnEnt* pkGetEntity() const { return m_pEnt; }
    JnQryTrp* pkGetRelationTriple() const { return m_pTriple; }
    Rel_Group eGetRelationGroup() const { return m_eGroup; }
    JnQryTrp* pkGetRelQlfTriple() const { return m_pQlfTriple; }
    JnContainer<JnEntAtr>& rkAttributes() { return m_attributes; }

private:
    void Expand();
    // Copies the target's real, unshared, unredirected key attributes of a group.
    void MapKeyAttributes(JnEnt* pTarget, Rel_Group eGroup);

    JnEnt* m_pEnt;
    JnQryTrp* m_pTriple;
    Rel_Group m_eGroup;
    JnQryTrp* m_pQlfTriple = nullptr;
    JnContainer<JnEntAtr> m_attributes;
    JnContainer<JnEntAtr> m_shared;
};

class JnEnt : public RyQryData {
public:
    // A non-zero private word makes the record private and its checks report.
    JnEnt(JnQryObj* pEntity, int fPrivate, RyQryData* pNext);
    ~JnEnt() override;

    // Gathers each group's relation triples and the referenced entities.
    void Validate();
    // Builds every group's relations, then expands the referenced entities.
    void Expand();
    // All attributes, groups 0 to 5 in order; the count.
    int iGetAttributes(JnContainer<JnEntAtr>& out);
    // The primary key: the real, unshared, unredirected owned-by attributes, then the known-by ones.
    int iGetKeyAttributes(JnContainer<JnEntAtr>& out);
    // The attributes of one group's relations, without expanding.
    int iGetRelGroupAttributes(Rel_Group eGroup, JnContainer<JnEntAtr>& out);
    // The entity's attribute that stands for the same attribute object as the one given.
    JnEntAtr* pkFindMatch(JnEntAtr* pAtr);
    JnEntRel* pkFindRelation(Rel_Group eGroup, JnQryTrp* pTriple);
    // Builds the group's relations once.
    void ExpandRelations(Rel_Group eGroup);

    JnContainer<JnEntRel>& rkGetRelations(Rel_Group eGroup) { return m_relations[eGroup]; }
    JnContainer<JnEntRel>& rkGetRelationsDependencyOrder(Rel_Group eGroup) { return m_dependencyOrder[eGroup]; }
    JnContainer<JnQryTrp>& rkGetRelGroupQryTrpContainer(Rel_Group eGroup) { return m_pending[eGroup]; }
    JnContainer<JnQryTrp>& rkGetReplacementQryTrpContainer() { return m_replacements; }
    JnContainer<JnQryTrp>& rkGetSeekReplacementQryTrpContainer() { return m_seekReplacements; }
    JnContainer<JnEnt>& rkGetReferencedEntityContainer() { return m_referenced; }
    JnQryObj* pkGetQueryObject() const { return m_pQry; }
    int fIsPrivate() const { return m_fPrivate != 0; }
    int fReportsErrors() const { return m_fPrivate; }
    void SetReportsErrors(int f) { m_fPrivate = f; }
    void SetErrorGroupFlag(Err_Group e, int f) { m_afErrors[e] = f; }
    int fGetErrorGroupFlag(Err_Group e) const { return m_afErrors[e]; }
    int& rfGetErrorGroupFlag(Err_Group e) { return m_afErrors[e]; }
    int fHasErrors() const;
    void SetExpandedGroupFlag(Rel_Group e, int f) { m_afExpanded[e] = f; }
    int fGetExpandedGroupFlag(Rel_Group e) const { return m_afExpanded[e]; }
    int fIsExpanded() const;
    void SetReferenceErrorFlag(int f) { m_fReferenceError = f; }
    int& rfGetReferenceErrorFlag() { return m_fReferenceError; }

private:
    JnEntRel* pkExpandRelation(Rel_Group eGroup, JnQryTrp* pTriple);
    void IncludeReferencedEntities();

    JnQryObj* m_pQry;
    int32_t m_fPrivate;
    int m_afErrors[kErrGroups] = {};
    int m_afExpanded[kRelGroups] = {};
    JnContainer<JnQryTrp> m_pending[kRelGroups];
    JnContainer<JnQryTrp> m_replacements;
    JnContainer<JnQryTrp> m_seekReplacements{1};
    JnContainer<JnEnt> m_referenced;
    int m_fReferenceError = 0;
    JnContainer<JnEntRel> m_relations[kRelGroups];
    JnContainer<JnEntRel> m_dependencyOrder[kRelGroups];
};

// Made and destroyed as a counted query-time record; it has no data of its own.
class JnEntSto : private JnQryClassCount {
public:
    // The entity semantics cached on an entity's query object, built on first use; null for
    // an object that is not an entity.
    static JnEnt* pkAddEntity(JnQryObj* pQry, int fReport);
    // The first entity semantics cached on it; never builds.
    static JnEnt* pkHasEntity(JnQryObj* pQry);
};

// The order of entity relations by the rank of their triples.
int iJnSortEntRelsByRank(void* pA, void* pB);
