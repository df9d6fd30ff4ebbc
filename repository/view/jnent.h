// Entity semantics: an entity's attributes as its triples give them, one list of attributes per
// relation (its owning and referenced entities' keys, its key, data, derived and aggregate
// fields), cached on the entity's query object, with the checks of its definition; and the
// decomposition of a field into its atomic fields.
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

// The aggregate groups of an aggregate attribute; Agg_None for others.
enum Agg_Group : int32_t {
    Agg_Count = 0,
    Agg_Sum = 1,
    Agg_Average = 2,
    Agg_Minimum = 3,
    Agg_Maximum = 4,
    Agg_None = 5,
};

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
    // Held by no relation: the attribute of a field or attribute query object, made real (an
    // attribute object stands for its field seen through its qualifier).
    explicit JnEntAtr(JnQryObj* pQry);
    // Owners are not shared: a copy would free the lists twice.
    JnEntAtr(const JnEntAtr&) = delete;
    JnEntAtr& operator=(const JnEntAtr&) = delete;

    JnEntRel* pkGetRelation() const { return m_pRel; }
    JnEntAtr* pkGetCopied() const { return m_pCopied; }
    JnEntAtr* pkGetSharedAttr() const { return m_pShared; }
    JnEntAtr* pkGetRedirectionAttr() const { return m_pRedirection; }
    JnEntAtr* pkGetVirtualBase() const { return m_pVirtualBase; }
    JnEntAtr* pkGetVrtBase() const { return m_pVirtualBase; }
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

    // "<qualifier> | <field>" by their unique names, or the field's alone; the diagnostic name
    // adds the virtual and replacement definitions in brackets. Copied into the buffer (256
    // bytes) when one is given, else in a string shared by every call.
    const char* pszGetName(char* pszBuffer = nullptr);
    const char* pszGetDiagName(char* pszBuffer = nullptr);
    // The attribute's model object: the final field, or the Attribute named by the qualifier's
    // surrogate under it, found or created once; null when either cannot be made real.
    JnObj* pobjGetAtrObject();
    // Appends the stored objects of its atomic fields (under its qualifier) to the list; how
    // many the attribute has. Computed once.
    int iGetRealAtomObjects(JnContainer<JnObj>& out);
    Agg_Group eGetAggregateGroup() const;
    // The first real attribute along the virtual bases; null for a real attribute, or when the
    // chain ends or loops before one.
    JnEntAtr* pkFindRealOfVirtual() const;
    // The relations from this entity down the virtual bases to the level whose base is real.
    void FindVirtualNavigation(JnContainer<JnEntRel>& out) const;
    // The attribute of the related entity that a virtual attribute stands for.
    JnEntAtr* pkFindVirtualSource();
    // 0, or the message id of a virtual attribute whose source is not valid; resolves the
    // virtual bases of a chain of virtual attributes on the way.
    int iValidateVirtualSource(JnEntAtr* pSource);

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
    int32_t m_fRealAtomsComputed = 0;
    JnContainer<JnObj> m_realAtoms;
    JnContainer<JnEntAtr> m_basedOn;
};

// One relation of an expanded entity: built, it holds its attributes.
class JnEntRel {
public:
    JnEntRel(JnEnt* pEnt, Rel_Group eGroup, JnQryTrp* pTriple);
    // Owners are not shared: a copy would free the attributes twice.
    JnEntRel(const JnEntRel&) = delete;
    JnEntRel& operator=(const JnEntRel&) = delete;
    // Deletes its attributes.
    ~JnEntRel();

    JnEnt* pkGetEntity() const { return m_pEnt; }
    JnQryTrp* pkGetRelationTriple() const { return m_pTriple; }
    Rel_Group eGetRelationGroup() const { return m_eGroup; }
    JnQryTrp* pkGetRelQlfTriple() const { return m_pQlfTriple; }
    JnContainer<JnEntAtr>& rkAttributes() { return m_attributes; }
    JnContainer<JnEntAtr>& rkSharedAttributes() { return m_shared; }
    int fIsEntityRelation() const { return m_eGroup == Rel_OwnedBy || m_eGroup == Rel_RefersTo; }

    // Resolves the virtual attributes' sources, setting the flag on an error.
    void ValidateVirtualAttributes(int& rfError);

private:
    void Expand();
    // Copies the target's real, unshared, unredirected key attributes of a group.
    void MapKeyAttributes(JnEnt* pTarget, Rel_Group eGroup);
    void ExpandSharing();
    int iGetSharedRelations(JnContainer<JnEntRel>& out);
    int iGetSharingAll(JnContainer<JnEntRel>& out);
    int iGetSelectedSharing(JnContainer<JnEntRel>& out);
    void GetIsASharing(JnQryTrp* pIsA, JnContainer<JnQryTrp>& out);
    void ApplySharing(JnEntAtr* pAtr);
    void ApplyQualifier(JnEntAtr* pAtr);
    void ApplyReplacement(JnEntAtr* pAtr);
    void ApplyRedirection(JnEntAtr* pAtr);
    void ApplySeekRedirection(JnEntAtr* pAtr);
    void ExpandVirtuals();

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

    // Checks the entity's triples and gathers each group's relation triples, the replacements
    // and the referenced entities.
    void Validate();
    // Builds every group's relations, expands the referenced entities, then checks the
    // attributes (once).
    void Expand();
    // All attributes, groups 0 to 5 in order; the count.
    int iGetAttributes(JnContainer<JnEntAtr>& out);
    // The primary key: the real, unshared, unredirected owned-by attributes, then the known-by ones.
    int iGetKeyAttributes(JnContainer<JnEntAtr>& out);
    // The attributes of one group's relations, without expanding.
    int iGetRelGroupAttributes(Rel_Group eGroup, JnContainer<JnEntAtr>& out);
    // The real atom objects of the primary key, and of the keys a relation triple brings.
    int iGetRealPrimaryKeyObjects(JnContainer<JnObj>& out);
    int iGetRealForeignKeyObjects(JnQryTrp* pRelTriple, JnContainer<JnObj>& out);
    // The entity's attribute that stands for the same thing: the same attribute object, else
    // one that shares a real atom with it.
    JnEntAtr* pkFindMatch(JnEntAtr* pAtr);
    JnEntRel* pkFindRelation(Rel_Group eGroup, JnQryTrp* pTriple);
    // Builds the group's relations once.
    void ExpandRelations(Rel_Group eGroup);
    // Builds the relation of a pending triple now; null when the triple is not pending.
    JnEntRel* pkExpandRelation(Rel_Group eGroup, JnQryTrp* pTriple);
    // The replacement (seek replacement) triple of a relation triple for a field under a qualifier.
    JnQryTrp* pkFindFieldReplacement(JnQryTrp* pRelTriple, JnQryObj* pField, JnQryObj* pQualifier);
    JnQryTrp* pkFindSeekReplacement(JnQryTrp* pRelTriple, JnQryObj* pField, JnQryObj* pQualifier);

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
    // Whether an entity it references has an error group set.
    int fReferencesErroredEntities() const;

    // The checks after expansion, in their order.
    void ValidateAttributes();
    // Marks the derived attributes that are calculated from each other along the path.
    void ValidateDerivedCircularity(JnContainer<JnEntAtr>& path);
    // Clears the process-wide switch of the derived-attribute checks.
    static void ResetDerivedCheck();

private:
    void ValidateInheritence();
    void ValidateTemplating(JnVerb* pVerb, JnVerb* pByVerb, int iMsgId);
    void ValidateFieldRelationships();
    void ValidateEntityRelationships();
    void ValidateEntityOwnership();
    void ValidateSharing();
    int iValidateSharingByTriple(JnQryTrp* pSharing);
    void ValidateReplacements();
    void ValidateReplacement(JnQryTrp* pReplacement, bool fSeek);
    void ValidateSeekReplacements();
    // Marks 7607 the chains of replacements that lead back to their first triple.
    void ValidateReplacementCycles(bool fSeek);
    int fValidateField(JnQryObj* pField);
    int fValidateField(JnQryObj* pField, JnContainer<JnQryObj>& path);
    int iValidateFieldReplacement(JnQryObj* pField, JnQryObj* pReplacing);
    void IncludeReferencedEntities();
    void ExpandReferencedEntities();
    void ReOrderRelations(Rel_Group eGroup);

    void ValidateVirtualAttributes();
    void ValidateVirtualRedirections();
    void ValidateSeekRedirections();
    void ValidateEntityReferences();
    void ValidateRefEntityReferences(JnEnt* pRef);
    void ValidateReferenceKeyAttributes();
    void ValidateDuplicateAttributes();
    void ValidateDerivedAttributes();
    void ValidateAggregateAttributes();
    // Records an attribute's error, sets the attributes group and logs when reporting.
    void AttributeError(JnEntAtr* pAtr, int iMsgId, const char* psz1, const char* psz2 = nullptr,
                        const char* psz3 = nullptr);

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
    // Expansion under way, and the attribute checks done: each runs once.
    int m_fExpanding = 0;
    int m_fAttributesValidated = 0;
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

// A field's components: the elements of an array, else the fields it includes, each
// decomposed in turn; a field without components is atomic. A field met again inside its own
// decomposition is taken as atomic there.
class JnFldCmp : private JnQryClassCount {
public:
    explicit JnFldCmp(JnQryObj* pField);
    // Owners are not shared: a copy would free the components twice.
    JnFldCmp(const JnFldCmp&) = delete;
    JnFldCmp& operator=(const JnFldCmp&) = delete;
    ~JnFldCmp();

    JnQryObj* pkGetField() const { return m_pField; }
    JnContainer<JnFldCmp>& rkGetComponents() { return m_components; }
    // Empties the list and fills it with the atomic fields in component order; the count.
    int iGetAtomicFields(JnContainer<JnQryObj>& out);

private:
    JnFldCmp(JnQryObj* pField, JnContainer<JnQryObj>& path);
    void Decompose(JnContainer<JnQryObj>& path);
    void AppendAtomicFields(JnContainer<JnQryObj>& out);

    JnQryObj* m_pField;
    JnContainer<JnFldCmp> m_components;
};

// The qualifier that stands for R seen through Q, found or made under Q.
JnQryObj* pkGetCombinedQualifier(JnQryObj* pQ, JnQryObj* pR);
// The order of entity relations by the rank of their triples.
int iJnSortEntRelsByRank(void* pA, void* pB);
// The target of the triple's first continuation triple of the qualifier verb of a verb; null
// when there is none.
JnQryObj* pkJnQualifierTarget(JnQryTrp* pTriple, JnVerb* pVerb);
// The function of a derived attribute when it is calculated by a database function; else null.
JnQryObj* pkJnDatabaseFunction(JnEntAtr* pAtr);
// The target name of an object's first triple of a verb equals the resource string, ignoring case.
int fJnTargetIsSysValue(JnQryObj* pObj, JnVerb* pVerb, int iResId);
