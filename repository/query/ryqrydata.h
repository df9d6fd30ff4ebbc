// Cached query data: records of derived data kept on a query object in a chain, newest
// first, living as long as the query object. The query engine computes two kinds itself:
// an object's triples from low to high precedence, and the triples a query triple comes from.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <cstdint>

class JnQryObj;
class JnQryTrp;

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

    // The record of a kind on the object (an attribute's on its owner): the first one found
    // unless a fresh one is asked for, else a new one at the head of the chain; null for a
    // kind the query engine does not build.
    static void* GetQryData(eType eKind, JnQryObj* pQry, int fNew);
    static class RyQryDataRyNonInhTriplesLowToHighPrecedence*
    GetRyQryDataRyNonInhTriplesLowToHighPrecedence(JnQryObj* pQry, int fNew);
    static class RyQryDataRyFroms* GetRyQryDataRyFroms(JnQryObj* pQry, int fNew);

private:
    RyQryData* m_pNext;
    eType m_eKind;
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
