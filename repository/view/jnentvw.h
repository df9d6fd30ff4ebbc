// View semantics: the attributes a view takes from its entity (by what it contains, keeps and
// drops) and its keys (by its index and key triples), cached on the view's query object; and
// the field objects of a view that variables read.
#pragma once

#include "repository/query/ryqrydata.h"
#include "repository/view/jnvwjoin.h"

#include "platform/ryutil/jncontainer.h"

#include <cstdint>

class JnObj;
class JnQryObj;
class JnQrySto;
class JnQryTrp;
class JnEnt;
class JnEntAtr;
class JnEntRel;
class JnEntSet;
class JnEntTbl;
class JnVerb;
class RyQueryStoreClient;
class RyString;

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

// The uniqueness or order of a view's index, by the name of its value; IdxTyp_None for any other.
enum VwIdxTyp_Group : int32_t {
    IdxTyp_Yes = 0,
    IdxTyp_No = 1,
    IdxTyp_LIFO = 2,
    IdxTyp_FIFO = 3,
    IdxTyp_FCFO = 4,
    IdxTyp_None = 5,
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
VwIdxTyp_Group eJnGetViewIndexTypeGroup(JnQryObj* pValue);

class JnEntVw : public RyQryData {
public:
    // A stored view, through a client of its own.
    JnEntVw(JnObj* pView, int fFull, int fReportsErrors);
    // A view query object; with the own-store flag its counterpart in a client's store. The
    // record's next is the query object's current first record; a non-zero reporting word
    // makes the record private.
    JnEntVw(JnQryObj* pView, int fOwnStore, int fFull, int fReportsErrors);
    // Owners are not shared: a copy would free the joins and sets twice.
    JnEntVw(const JnEntVw&) = delete;
    JnEntVw& operator=(const JnEntVw&) = delete;
    ~JnEntVw() override;

    // The texts the view dialogs show for system values and back; other texts unchanged.
    static void MapGUIStringToSystemString(const RyString& strIn, RyString& strOut);
    static void MapSystemStringToGUIString(const RyString& strIn, RyString& strOut);

    JnObj* pobjGetViewObject() const { return m_pViewObj; }
    JnQryObj* pkGetView() const { return m_pView; }
    JnQrySto* pkGetStore() const { return m_pStore; }
    JnEnt* pkGetEntity() const { return m_pEnt; }
    JnQryTrp* pkGetContainsTriple() const { return m_pContainsTriple; }
    JnQryObj* pkGetContains() const { return m_pContains; }
    VwCnt_Group eGetContainsGroup() const { return m_eContains; }
    JnQryTrp* pkGetIndexedTriple() const { return m_pIndexedTriple; }
    JnQryObj* pkGetIndexed() const { return m_pIndexed; }
    VwIdx_Group eGetIndexGroup() const { return m_eIndex; }
    JnQryTrp* pkGetIndexTypeTriple() const { return m_pIndexTypeTriple; }
    JnQryObj* pkGetIndexType() const { return m_pIndexType; }
    VwIdxTyp_Group eGetIndexTypeGroup() const { return m_eIndexType; }
    JnQryTrp* pkGetSelectTypeTriple() const { return m_pSelectTypeTriple; }
    JnQryObj* pkGetSelectType() const { return m_pSelectType; }
    JnContainer<JnQryTrp>& rkGetDefinition() { return m_columns; }
    JnContainer<JnQryTrp>& rkGetSelectionDefinition() { return m_selection; }
    int fSelects() const { return m_selection.iGetLength(); }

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
    int iGetSelectionAttributes(JnContainer<JnEntAtr>& out);
    int iGetTables(JnContainer<JnEntTbl>& out);
    // The derived attributes the database computes: those aggregates and keys are based on,
    // the derived keys and the derived selection attributes.
    int iGetCalculatedDerivedAttributes(JnContainer<JnEntAtr>& out);
    int fIsAtr(JnEntAtr* pAtr) const { return m_attributes.Has(pAtr); }
    int fIsKey(JnEntAtr* pAtr) const { return m_keys.Has(pAtr); }
    int fIsSel(JnEntAtr* pAtr) const { return m_selAttributes.Has(pAtr); }
    int fOmitsRelation(JnEntRel* pRel);
    int fOmitsVirtual(JnEntAtr* pAtr);
    int fHasAggregates();
    int fHasDerived();
    int fHasReals();
    int fHasVirtuals();
    int fHasKeyVirtuals();
    int fHasJoinSelection();
    int fHasJoinType(VwJoinTyp_Group eType);
    int fHasJoinVirtuals();

    JnEntSet* pkGetSet(JnQryObj* pSet);
    JnEntTbl* pkGetEntityTable(JnEnt* pEnt);
    JnQryTrp* pkDefinesField(JnQryObj* pField);
    JnQryTrp* pkGetRelIncTriple(JnEntRel* pRel);
    JnQryTrp* pkGetRelOmtTriple(JnEntRel* pRel);
    JnQryTrp* pkGetJoinRelTriple(JnEntRel* pRel);
    JnQryTrp* pkGetVrtIncTriple(JnEntAtr* pAtr);
    JnQryTrp* pkGetVrtOmtTriple(JnEntAtr* pAtr);
    JnQryTrp* pkHasKeyTriple(JnEntAtr* pAtr);
    JnQryTrp* pkHasKeyRelTriple(JnEntRel* pRel);
    JnQryTrp* pkHasKeyRelTriple(JnEntAtr* pAtr);

    // The navigation of a virtual attribute, made on first use; null for one without a chain
    // or whose chain holds a marked relation.
    JnVwNav* pkFindVirtualNavigation(JnEntAtr* pAtr);
    // The navigation or join over exactly these relations; null when none.
    JnVwNav* pkFindRelationNavigation(JnContainer<JnEntRel>& relations);
    JnVwJoin* pkFindRelationJoin(JnContainer<JnEntRel>& relations);
    // The join relation of an owned-by or refers-to relation, made on first use; else null.
    JnVwJoinRel* pkFindJoinRelation(JnEntRel* pRel);
    // The numbered joins of a statement over the view, into the caller's container; the count.
    int iGetJoinSpecifications(JnContainer<JnVwJoinSpec>& out);
    // The entities whose tables a statement over the view reads; the count.
    int iGetReferencedEntities(JnContainer<JnEnt>& out);
    // The view's joins, join relations and navigations, which it owns from being added; each
    // is prepended.
    void AddJoin(JnVwJoin* pJoin) { m_joins.Add(pJoin); }
    void AddJoinRelation(JnVwJoinRel* pJoinRel) { m_joinRelations.Add(pJoinRel); }
    void AddNavigation(JnVwNav* pNav) { m_navigations.Add(pNav); }
    JnContainer<JnVwJoinRel>& rkGetJoinRelations() { return m_joinRelations; }
    JnContainer<JnVwJoin>& rkGetJoins() { return m_joins; }
    JnContainer<JnVwNav>& rkGetNavigations() { return m_navigations; }
    JnContainer<JnEntAtr>& rkGetVirtuals() { return m_virtuals; }

    // Field objects (the attributes' objects, nulls left out) appended to the container; each
    // answers whether the view has errors.
    int fGetFields(JnContainer<JnObj>* pOut, RyVarClass eClass);
    int fGetKeys(JnContainer<JnObj>* pOut);
    int fGetNonKey(JnContainer<JnObj>* pOut);
    int fGetRefAtrs(JnContainer<JnObj>* pOut);

private:
    void InitStore(JnObj* pStoredView, JnQryObj* pView);
    void InitSysValues();
    void Validate();
    // The view's effective triples of a verb, in rank order, duplicates marked against the
    // error group and then dropped.
    void Gather(JnVerb* pVerb, JnContainer<JnQryTrp>& out, VwErr_Group eGroup);
    // The named system value, the default of an unset property.
    JnQryObj* pkSystemValue(int iResId);
    void ValidateAttributes();
    void BuildAttributes();
    void ValidateSelection();
    void ValidateSet(JnQryObj* pSet);
    void ValidateSetAggregates();
    void ValidateIndex();
    void ValidateKeys();
    void BuildKeys();
    void BuildJoinNavigation();
    void ValidateJoinNavigation();
    void ValidateTables();
    void ValidateTable(JnEnt* pEnt);
    void ValidateJoinRelations();
    void ValidateJoinRelation(JnVwJoinRel* pJoinRel);
    void ValidateDefinition();
    void ValidateDerivedAttributes();
    // Sets the group and, when reporting, logs the message with the view's name first.
    void Error(VwErr_Group eGroup, int iMsgId, const char* psz1 = nullptr, const char* psz2 = nullptr,
               const char* psz3 = nullptr, const char* psz4 = nullptr, const char* psz5 = nullptr,
               const char* psz6 = nullptr);
    // The entity's relations of every group, by rank.
    void SortedRelations(JnContainer<JnEntRel>& out);
    // Whether one of the listed triples targets the relation's triple or its origin.
    static bool fListsRelation(JnContainer<JnQryTrp>& triples, JnEntRel* pRel);
    // The first listed triple that names the attribute's final field and qualifier.
    static JnQryTrp* pkListsAttribute(JnContainer<JnQryTrp>& triples, JnEntAtr* pAtr);
    // The listed triple that targets the relation's triple along its chain of origins.
    static JnQryTrp* pkLineageSearch(JnContainer<JnQryTrp>& triples, JnEntRel* pRel);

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
    JnQryTrp* m_pIndexTypeTriple = nullptr;
    JnQryObj* m_pIndexType = nullptr;
    VwIdxTyp_Group m_eIndexType = IdxTyp_None;
    JnContainer<JnQryTrp> m_keyTriples;
    JnContainer<JnQryTrp> m_keyRelTriples;
    JnContainer<JnEntAtr> m_keys;
    JnContainer<JnVwNav> m_navigations;
    JnContainer<JnVwJoin> m_joins;
    JnContainer<JnQryTrp> m_joinRelTriples;
    JnContainer<JnVwJoinRel> m_joinRelations;
    JnContainer<JnQryTrp> m_columns;
    JnContainer<JnQryTrp> m_selection;
    JnQryTrp* m_pSelectTypeTriple = nullptr;
    JnQryObj* m_pSelectType = nullptr;
    JnContainer<JnEntSet> m_sets;
    // The set each entry of the sets was built for, in the same order.
    JnContainer<JnQryObj> m_setObjects;
    JnContainer<JnEntAtr> m_selAttributes{1};
    JnContainer<JnEntTbl> m_tables;
    int32_t m_fReportsErrors;
    JnContainer<JnEntAtr> m_virtuals{1};
};

// The fields of a view for a variable class, its keys, its non-key attributes and the
// attributes its relations refer to, appended to the container; a null view is reported.
void VwHasFld(JnObj* pView, JnContainer<JnObj>* pFields);
void JnQryVwHasFld(JnQryObj* pView, JnContainer<JnObj>* pFields, RyVarClass eClass);
void JnQryVwHasKeys(JnQryObj* pView, JnContainer<JnObj>* pFields);
void JnQryVwHasNonKey(JnQryObj* pView, JnContainer<JnObj>* pFields);
void JnQryVwHasRefAtrs(JnQryObj* pView, JnContainer<JnObj>* pFields);
