// Cached query data: records of derived data kept on a query object in a chain, newest
// first, living as long as the query object. The query engine computes four kinds itself:
// the objects an object is transformed into, the stored objects that point at it through a
// verb, its triples from low to high precedence, and the triples a query triple comes from.
#pragma once

#include "repository/query/rysimplecontainer.h"

#include "platform/ryutil/jncontainer.h"

#include <cstdint>

class JnObj;
class JnQryObj;
class JnQryTrp;
class JnVerb;
class RyCancelDialogCtrl;
class JnEntVw;
class JnEnt;
class JnEntTbl;
class RyQryDataRyGenFld;
class RyQryDataRyGenCom;
class RyQryDataRyGenInt;
class RyQryDataRyObjTransforms;
class RyQryDataRyTripleSources;

class RyQryData {
public:
    enum eType : int32_t {
        kEntVw = 1,
        kEnt = 2,
        kEntTbl = 3,
        kGenFld = 4,
        kGenCom = 5,
        kGenInt = 6,
        kObjTransforms = 7,
        kTripleSources = 8,
        kLowToHighPrecedence = 10,
        kFroms = 11,
    };

    RyQryData(eType eKind, RyQryData* pNext) : m_pNext(pNext), m_eKind(eKind) {}
    RyQryData(const RyQryData&) = delete;
    RyQryData& operator=(const RyQryData&) = delete;
    virtual ~RyQryData() = default;

    RyQryData* pNext() const { return m_pNext; }
    RyQryData*& rpNext() { return m_pNext; }
    eType eGetKind() const { return m_eKind; }

    int IsJnEntVw() const { return m_eKind == kEntVw; }
    int IsJnEnt() const { return m_eKind == kEnt; }
    int IsJnEntTbl() const { return m_eKind == kEntTbl; }
    int IsRyGenFld() const { return m_eKind == kGenFld; }
    int IsRyGenCom() const { return m_eKind == kGenCom; }
    int IsRyGenInt() const { return m_eKind == kGenInt; }
    int IsRyObjTransforms() const { return m_eKind == kObjTransforms; }

    // The record of a kind on the object (an attribute's on its owner): unless a fresh one is
    // asked for, the first one found that is not private; else a new one at the head of the
    // chain, private when fresh. Null for a kind that is never built here.
    static void* GetQryData(eType eKind, JnQryObj* pQry, int fNew);
    static JnEntVw* GetJnEntVw(JnQryObj* pQry, int fNew);
    static JnEnt* GetJnEnt(JnQryObj* pQry, int fNew);
    static JnEntTbl* GetJnEntTbl(JnQryObj* pQry, int fNew);
    static RyQryDataRyGenFld* GetRyQryDataRyGenFld(JnQryObj* pQry, int fNew);
    static RyQryDataRyGenCom* GetRyQryDataRyGenCom(JnQryObj* pQry, int fNew);
    static RyQryDataRyGenInt* GetRyQryDataRyGenInt(JnQryObj* pQry, int fNew);
    static RyQryDataRyObjTransforms* GetRyQryDataRyObjTransforms(JnQryObj* pQry, int fNew);
    static class RyQryDataRyNonInhTriplesLowToHighPrecedence*
    GetRyQryDataRyNonInhTriplesLowToHighPrecedence(JnQryObj* pQry, int fNew);
    static class RyQryDataRyFroms* GetRyQryDataRyFroms(JnQryObj* pQry, int fNew);
    // The first triple-sources record of the object's own chain for the verb and qualifier (none
    // for an unqualified search); never built here.
    static RyQryDataRyTripleSources* GetRyQryDataRyTripleSources(JnQryObj* pQry, JnVerb* pVerb,
                                                                 JnObj* pQualifier = nullptr);

private:
    RyQryData* m_pNext;
    eType m_eKind;
};

// The objects a stored object is transformed into: itself first, then those that inherit
// from it, replace it through templates or, for a scoped object, bear its name under the
// transforms of its scope, each once. Computed on first read; a cancelled computation stays
// pending with an empty list.
class RyQryDataRyObjTransforms : public RyQryData {
public:
    RyQryDataRyObjTransforms(JnQryObj* pQry, RyQryData* pNext);

    RySimpleContainer<JnObj>& GetTransforms(RyCancelDialogCtrl* pCancel);
    int fIsPending() const { return m_fPending; }

private:
    void Compute(RyCancelDialogCtrl* pCancel);
    // Adds the transforms of another object that are not in the list yet; false on a cancel.
    bool fAddTransformsOf(JnQryObj* pOther, RyCancelDialogCtrl* pCancel);
    void Cancel();

    JnQryObj* m_pQry;
    RySimpleContainer<JnObj> m_transforms;
    int32_t m_fPending = 1;
};

// The stored objects that point at an object through a verb, under a qualifier when the search
// was qualified, as they were given.
class RyQryDataRyTripleSources : public RyQryData {
public:
    RyQryDataRyTripleSources(JnQryObj* pQry, JnVerb* pVerb, RySimpleContainer<JnObj>* pSources, RyQryData* pNext,
                             JnObj* pQualifier = nullptr);

    JnQryObj* pkGetQueryObject() const { return m_pQry; }
    JnVerb* pkGetVerb() const { return m_pVerb; }
    JnObj* pkGetQualifier() const { return m_pQualifier; }
    RySimpleContainer<JnObj>& GetSources() { return m_sources; }

private:
    JnQryObj* m_pQry;
    JnVerb* m_pVerb;
    JnObj* m_pQualifier;
    RySimpleContainer<JnObj> m_sources;
};

// The sort record of one query triple: the records it takes precedence over and that take
// precedence over it.
struct RySortQryTrp {
    JnQryTrp* pTriple;
    RySortQryTrp* pLower;
    RySortQryTrp* pHigher;
};

// An object's effective triples, hidden ones included, from low to high precedence.
class RyQryDataRyNonInhTriplesLowToHighPrecedence : public RyQryData {
public:
    RyQryDataRyNonInhTriplesLowToHighPrecedence(JnQryObj* pQry, RyQryData* pNext);
    ~RyQryDataRyNonInhTriplesLowToHighPrecedence() override;

    JnContainer<JnQryTrp>& GetTriples();
    JnContainer<RySortQryTrp>& GetSortTriples();

private:
    void Compute();

    JnQryObj* m_pQry;
    JnContainer<JnQryTrp> m_triples;
    JnContainer<RySortQryTrp> m_records;
    int32_t m_fPending = 1;
};

// The query triples a query triple comes from.
class RyQryDataRyFroms : public RyQryData {
public:
    RyQryDataRyFroms(JnQryObj* pQry, RyQryData* pNext);

    JnContainer<JnQryTrp>& GetTriples();

private:
    JnQryObj* m_pQry;
    JnContainer<JnQryTrp> m_triples;
    int32_t m_fPending = 1;
};

// The triple precedence order: negative when the first has the lower precedence.
int iJnTriplePrecedence(JnQryTrp* t, JnQryTrp* u);
// Links the sort records of the triples by precedence, then sorts them in record order.
void JnLinkAndSortRecords(JnContainer<RySortQryTrp>& records);

// Whether the cancel control is given and the application says that it asks to stop; asking
// also keeps the progress dialog alive.
bool fRyCancelRequested(RyCancelDialogCtrl* pCancel);

// The finders of the dependency analysis.
// The objects that have an effective triple of the verb pointing at a stored object, after
// inheritance and overriding, continuation triples resolved to their real source; a field's
// attribute is searched on the field under its qualifier. Found once per object, verb and
// qualifier and cached on the query object in the shared store. Appended at the tail of the
// list (when one is given) unless already there; the length of the list afterwards. 0 for a
// null or unstored object or a null verb, and after a cancel, which caches nothing and keeps
// what was appended.
int RyFindTripleSources(RyCancelDialogCtrl* pCancel, JnObj* pObj, JnVerb* pVerb, RySimpleContainer<JnObj>* pOut);
// The quick search for one source: the real source of the first visible stored triple of one
// of the verbs that points at the object, put at the head of the list unless already there.
// 1 when found, else 0 with the list unchanged.
int RyFindRealTripleSource(JnObj* pObj, RySimpleContainer<JnVerb>* pVerbs, RySimpleContainer<JnObj>* pOut);
// The target of the object's first effective triple of the verb, made real when it is only
// inherited; null for a null or unstored object, a null verb or no such triple.
JnObj* RyFindTripleTarget(JnObj* pObj, JnVerb* pVerb);
