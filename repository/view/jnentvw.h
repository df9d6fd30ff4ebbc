// View semantics: the attributes a view takes from its entity (by what it contains, keeps and
// drops) and its keys (by its index and key triples), cached on the view's query object; and
// the field objects of a view that variables read.
#pragma once

#include "repository/query/ryqrydata.h"

#include "platform/ryutil/jncontainer.h"

#include <cstdint>

class JnObj;
class JnQryObj;
class JnQrySto;
class JnQryTrp;
class JnEnt;
class JnEntAtr;
class JnEntRel;
class RyQueryStoreClient;
class JnVwJoin;
class JnVwJoinRel;
class JnVwNav;

// The variable classes of the variables that read a view's fields.
enum RyVarClass : int32_t;

// What a view contains, by the name of its contains value; Cnt_None for any other name.
enum VwCnt_Group : int32_t {
    Cnt_All = 0,
    Cnt_Real = 1,
    Cnt_Selected = 2,
    Cnt_Keys = 3,
    Cnt_Superord = 4,
    Cnt_Local = 5,
    Cnt_Nonkey = 6,
    Cnt_Virtual = 7,
    Cnt_Mapped = 8,
    Cnt_Derived = 9,
    Cnt_Nondropped = 10,
    Cnt_None = 11,
};

// How a view is indexed, by the name of its index value; Idx_None for any other name.
enum VwIdx_Group : int32_t {
    Idx_Primary = 0,
    Idx_Unkeyed = 1,
    Idx_Selected = 2,
    Idx_All = 3,
    Idx_SelectedReal = 4,
    Idx_None = 5,
};

// The error groups of a view.
enum VwErr_Group : int32_t {
    VwErr_Attributes = 0,
    VwErr_Index = 1,
    VwErr_Selection = 2,
    VwErr_Keys = 3,
    VwErr_Tables = 4,
    VwErr_Definition = 5,
    VwErr_Joins = 6,
};
inline constexpr int kVwErrGroups = 7;

VwCnt_Group eJnGetViewContainsGroup(JnQryObj* pValue);
VwIdx_Group eJnGetViewIndexGroup(JnQryObj* pValue);

class JnEntVw : public RyQryData {
public:
    // A stored view, through a client of its own.
    JnEntVw(JnObj* pView, int fFull, int fReportsErrors);
    // A view query object; with the own-store flag its counterpart in a client's store. The
    // record's next is the query object's current first record; a non-zero reporting word
    // makes the record private.
    JnEntVw(JnQryObj* pView, int fOwnStore, int fFull, int fReportsErrors);
    ~JnEntVw() override;

    JnQryObj* pkGetView() const { return m_pView; }
    JnQrySto* pkGetStore() const { return m_pStore; }
    JnEnt* pkGetEntity() const { return m_pEnt; }
    JnQryTrp* pkGetContainsTriple() const { return m_pContainsTriple; }
    JnQryObj* pkGetContains() const { return m_pContains; }
    VwCnt_Group eGetContainsGroup() const { return m_eContains; }
    JnQryTrp* pkGetIndexedTriple() const { return m_pIndexedTriple; }
    JnQryObj* pkGetIndexed() const { return m_pIndexed; }
    VwIdx_Group eGetIndexGroup() const { return m_eIndex; }
    JnContainer<JnQryTrp>& rkGetDefinition() { return m_columns; }

    int fIsPrivate() const { return m_fReportsErrors != 0; }
    int fReportsErrors() const { return m_fReportsErrors; }
    void SetReportsErrors(int f) { m_fReportsErrors = f; }
    void SetErrorGroupFlag(VwErr_Group e, int f) { m_afErrors[e] = f; }
    int fGetErrorGroupFlag(VwErr_Group e) const { return m_afErrors[e]; }
    int& rfGetErrorGroupFlag(VwErr_Group e) { return m_afErrors[e]; }
    int fHasErrors() const;
    int fHasKeys() const { return m_keys.iGetLength(); }
    int fHasExternalColumns() const { return m_columns.iGetLength() != 0; }

    int iGetAttributes(JnContainer<JnEntAtr>& out);
    int iGetKeys(JnContainer<JnEntAtr>& out);
    int fIsAtr(JnEntAtr* pAtr) const { return m_attributes.Has(pAtr); }
    int fIsKey(JnEntAtr* pAtr) const { return m_keys.Has(pAtr); }
    int fOmitsRelation(JnEntRel* pRel);
    int fOmitsVirtual(JnEntAtr* pAtr);
    JnQryTrp* pkHasKeyTriple(JnEntAtr* pAtr);
    JnQryTrp* pkHasKeyRelTriple(JnEntRel* pRel);
    JnQryTrp* pkHasKeyRelTriple(JnEntAtr* pAtr);
    // The view's joins, join relations and navigations, which it owns from being added.
    void AddJoin(JnVwJoin* pJoin) { m_joins.AddToTail(pJoin); }
    void AddJoinRelation(JnVwJoinRel* pJoinRel) { m_joinRelations.AddToTail(pJoinRel); }
    void AddNavigation(JnVwNav* pNav) { m_navigations.AddToTail(pNav); }
    JnContainer<JnVwJoinRel>& rkGetJoinRelations() { return m_joinRelations; }

    // Field objects (the attributes' objects, nulls left out) appended to the container; each
    // answers whether the view has errors.
    int fGetFields(JnContainer<JnObj>* pOut, RyVarClass eClass);
    int fGetKeys(JnContainer<JnObj>* pOut);
    int fGetNonKey(JnContainer<JnObj>* pOut);
    int fGetRefAtrs(JnContainer<JnObj>* pOut);

private:
    void InitStore(JnObj* pStoredView, JnQryObj* pView);
    void Validate();
    // The view's effective triples of a verb, in rank order.
    void Gather(JnVerb* pVerb, JnContainer<JnQryTrp>& out);
    // The named system value, the default of an unset property.
    JnQryObj* pkSystemValue(const char* pszName);
    void ValidateAttributes();
    void BuildAttributes();
    void ValidateIndex();
    void BuildKeys();
    // The entity's relations of every group, by rank.
    void SortedRelations(JnContainer<JnEntRel>& out);
    // Whether one of the listed triples targets the relation's triple or its origin.
    static bool fListsRelation(JnContainer<JnQryTrp>& triples, JnEntRel* pRel);
    // The first listed triple that names the attribute's final field and qualifier.
    static JnQryTrp* pkListsAttribute(JnContainer<JnQryTrp>& triples, JnEntAtr* pAtr);

    int32_t m_fFull;
    int32_t m_fOwnStore;
    JnObj* m_pViewObj = nullptr;
    JnQryObj* m_pView = nullptr;
    JnQrySto* m_pStore = nullptr;
    RyQueryStoreClient* m_pClient = nullptr;
    JnEnt* m_pEnt = nullptr;
    int m_afErrors[kVwErrGroups] = {};
    JnQryTrp* m_pContainsTriple = nullptr;
    JnQryObj* m_pContains = nullptr;
    VwCnt_Group m_eContains = Cnt_None;
    JnContainer<JnQryTrp> m_omitRelations;
    JnContainer<JnQryTrp> m_dropVirtuals;
    JnContainer<JnQryTrp> m_includeRelations;
    JnContainer<JnQryTrp> m_keepVirtuals;
    JnContainer<JnEntAtr> m_attributes;
    JnQryTrp* m_pIndexedTriple = nullptr;
    JnQryObj* m_pIndexed = nullptr;
    VwIdx_Group m_eIndex = Idx_None;
    JnContainer<JnQryTrp> m_keyTriples;
    JnContainer<JnQryTrp> m_keyRelTriples;
    JnContainer<JnEntAtr> m_keys;
    JnContainer<JnQryTrp> m_columns;
    JnContainer<JnVwNav> m_navigations;
    JnContainer<JnVwJoin> m_joins;
    JnContainer<JnVwJoinRel> m_joinRelations;
    int32_t m_fReportsErrors;
};

// The fields of a view for a variable class, its keys, its non-key attributes and the
// attributes its relations refer to, appended to the container; a null view is reported.
void JnQryVwHasFld(JnQryObj* pView, JnContainer<JnObj>* pFields, RyVarClass eClass);
void JnQryVwHasKeys(JnQryObj* pView, JnContainer<JnObj>* pFields);
void JnQryVwHasNonKey(JnQryObj* pView, JnContainer<JnObj>* pFields);
void JnQryVwHasRefAtrs(JnQryObj* pView, JnContainer<JnObj>* pFields);
