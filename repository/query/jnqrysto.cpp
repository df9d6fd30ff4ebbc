// The query store: its type slots and tables, finding or creating the query object of a
// stored object or of a type and a name, the counterpart of another store's query object,
// the scan of its tables, and its flush.
#include "repository/query/jnqrysto.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/ryquerystoremgr.h"

#include "repository/metadata/jnmetadata.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rytimelog.h"

#include <type_traits>
#include <utility>

namespace {
// Finds query objects by type, scope and name, and makes them when there is none yet. A lookup
// goes from type to slot to hash chain; a miss in pkQueryWithScope ends in pkEnter, which files
// the new object under its name key and, when it is real, its stored object under the surrogate.
// pkQueryReal and pkQueryQueryObject work from the outermost scope inward, because an object is
// found or made under its scope's query object. The four tables of a slot come and go together:
// InitTables puts them in place, Flush empties them and sets them aside as spares.
const char kSource[] = "Src\\Query\\Qry";
}

// Numbers the types in metadata order, so the third type gets slot 2 whatever its id is. An id
// left at -1 has no slot, and iSlot hands that on to the lookups.
JnQrySto::JnQrySto(RyQueryStoreInstance* pInstance) : m_pInstance(pInstance)
{
    ++RyTimeLogger::s_lQryStoreCount;
    for (int32_t& i : m_aiSlots) i = -1;
    JnMetaData* pMeta = Meta();
    int n = 0;
    for (JnObjType* pType = pMeta ? pMeta->Types() : nullptr; pType; pType = pType->Next(), ++n) {
        RY_ASSERT_AT(pType->iGetId() >= 0 && pType->iGetId() < kTypeIds, 145, break);
        RY_ASSERT_AT(n < kSlots, 147, break);
        m_aiSlots[pType->iGetId()] = n;
    }
}

JnQrySto::~JnQrySto()
{
    --RyTimeLogger::s_lQryStoreCount;
    // Flush moves the tables in use into the spare arrays, so the deletes below free these as well
    // as the spares never taken again.
    Flush();
    for (int i = 0; i < kSlots; ++i) {
        delete m_apSpareScoped[i];
        delete m_apSpareUnscoped[i];
        delete m_apSpareScopedObjs[i];
        delete m_apSpareUnscopedObjs[i];
    }
}

int JnQrySto::fStoreHasClients() const { return m_pInstance ? m_pInstance->iGetClientCount() : 0; }

int JnQrySto::iSlot(const JnObjType* pType) const
{
    if (!pType || pType->iGetId() < 0 || pType->iGetId() >= kTypeIds) return -1;
    return m_aiSlots[pType->iGetId()];
}

void JnQrySto::InitTables(JnObjType* pType)
{
    RY_ASSERT_AT(pType, 187, return);
    int i = iSlot(pType);
    // The unscoped table stands for the slot's four, which are set and cleared together.
    if (i < 0 || m_apUnscoped[i]) return;
    // Prefers the table a flush left behind and clears the spare, so that one table never has two
    // holders.
    auto take = [](auto*& pSpare, auto*& pTable) {
        using Table = std::remove_reference_t<decltype(*pTable)>;
        pTable = pSpare ? pSpare : new Table;
        pSpare = nullptr;
    };
    take(m_apSpareUnscoped[i], m_apUnscoped[i]);
    take(m_apSpareScoped[i], m_apScoped[i]);
    take(m_apSpareUnscopedObjs[i], m_apUnscopedObjs[i]);
    take(m_apSpareScopedObjs[i], m_apScopedObjs[i]);
}

void JnQrySto::Flush()
{
    ++RyTimeLogger::s_lFlushCount;
    // The query objects are deleted as before, the emptied tables kept for the next use.
    for (int i = 0; i < kSlots; ++i) {
        if (!m_apUnscoped[i]) continue;
        // With 1 the tables delete the query objects they own; with 0, below, the stored objects
        // are merely forgotten.
        m_apScoped[i]->Flush(1);
        m_apUnscoped[i]->Flush(1);
        m_apScopedObjs[i]->Flush(0);
        m_apUnscopedObjs[i]->Flush(0);
        m_apSpareScoped[i] = std::exchange(m_apScoped[i], nullptr);
        m_apSpareUnscoped[i] = std::exchange(m_apUnscoped[i], nullptr);
        m_apSpareScopedObjs[i] = std::exchange(m_apScopedObjs[i], nullptr);
        m_apSpareUnscopedObjs[i] = std::exchange(m_apUnscopedObjs[i], nullptr);
    }
}

JnQryObj* JnQrySto::pkScanObject(JnObjType* pType, JnQryObj* pScope, const char* pszName)
{
    constexpr const char* kSource = "Src\\Query\\Qobjqry";
    RY_ASSERT_AT(pType, 185, return nullptr);
    RY_ASSERT_AT(pszName, 186, return nullptr);
    // Even a mere lookup puts the tables in place, so that the one picked below is not null.
    InitTables(pType);
    int i = iSlot(pType);
    if (i < 0) return nullptr;
    JnQryObjTbl* pTable = pScope ? m_apScoped[i] : m_apUnscoped[i];
    LONG lKey = JnObj::JnHashKey(pszName);
    JnHashWalk<JnQryObj> walk(*pTable);
    // An equal key only narrows the search: different names can share it, and the scoped table
    // mixes the children of different scopes. Scope and name are therefore compared too.
    for (JnQryObj* p = walk.Find(lKey); p; p = walk.GetNextEQ(lKey))
        if (p->pkGetScope() == pScope && iJnCompareQueryNames(p->pszGetName(), pszName) == 0) return p;
    return nullptr;
}

int JnQrySto::iScanObjects(JnContainer<JnQryObj>& out, JnObjType* pType, JnQryObj* pScope, const char* pszName)
{
    out.FlushElems();
    out.SetTestUnique(0);
    LONG lKey = pszName ? JnObj::JnHashKey(pszName) : 0;
    for (int i = 0; i < kSlots; ++i) {
        // A type without a slot gives -1, which matches no index, so the result stays empty.
        if (pType && i != iSlot(pType)) continue;
        JnQryObjTbl* pTable = pScope ? m_apScoped[i] : m_apUnscoped[i];
        if (!pTable) continue;
        JnHashWalk<JnQryObj> walk(*pTable);
        if (pszName) {
            for (JnQryObj* p = walk.Find(lKey); p; p = walk.GetNextEQ(lKey))
                if (p->pkGetScope() == pScope && iJnCompareQueryNames(p->pszGetName(), pszName) == 0) out.Add(p);
        } else {
            for (JnQryObj* p = walk.GetFirst(); p; p = walk.GetNext())
                if (p->pkGetScope() == pScope) out.Add(p);
        }
    }
    return out.iGetLength();
}

// The type must have a slot, which pkQueryWithScope checks before it creates anything. The name
// must be the one later lookups hash, or the object is not found again. A virtual object has no
// stored one and goes into the name table alone.
JnQryObj* JnQrySto::pkEnter(JnQryObj* pQry, const char* pszName)
{
    JnObjType* pType = pQry->pkGetType();
    InitTables(pType);
    int i = iSlot(pType);
    bool fScoped = pQry->pkGetScope() != nullptr;
    if (JnObj* pReal = pQry->pobjGetReal())
        (fScoped ? m_apScopedObjs[i] : m_apUnscopedObjs[i])->Add(pReal, pReal->surGetSurrogate());
    (fScoped ? m_apScoped[i] : m_apUnscoped[i])->Add(pQry, JnObj::JnHashKey(pszName));
    return pQry;
}

JnQryObj* JnQrySto::pkQueryWithScope(JnObjType* pType, JnObj* pObj, const char* pszName, JnQryObj* pScope)
{
    // A stored object overrules the type and name passed in.
    if (pObj) pType = pObj->pkGetObjType();
    const char* pszTheName = pObj ? pObj->pszGetName() : pszName;
    if (!pType || !pszTheName || iSlot(pType) < 0) return nullptr;
    JnContainer<JnQryObj> found;
    if (pScope) {
        if (pScope->iScanObjects(found, pType, pszTheName)) return found.PeekHead();
        // Here the object is placed where it is not stored. If it already is the base of a scope
        // in the chain, going on would nest it in itself without end: when A holds B and B
        // inherits from A, B would get a child B, and that one another.
        if (pObj && (pObj->pobjGetScope() != pScope->pobjGetBaseReal() || pScope->fIsVirtual())) {
            for (JnQryObj* p = pScope; p; p = p->pkGetScope())
                if (p->pobjGetBaseReal() == pObj) return nullptr;
        }
    } else {
        iScanObjects(found, pType, nullptr, pszTheName);
        for (JnQryObj* p : found) {
            // A constant is matched by name, so a virtual or local one serves whichever stored
            // object was asked for. Other types need the same stored object, since several may
            // share a name.
            bool fFits = pType->fIsConstant()
                             ? (p->fIsVirtual() || (p->pobjGetReal() && !p->pobjGetReal()->fIsFromLibrary()))
                             : (!pObj || p->pobjGetBaseReal() == pObj);
            if (fFits) return p;
        }
    }
    // A library constant gets no query object of its own: its local equivalent answers for it, and
    // without one the result is null.
    if (!pScope && pObj && pType->fIsConstant() && pObj->fIsFromLibrary()) {
        JnObj* pLocal = pType->FindLocalEquiv(pObj);
        return pLocal && pLocal != pObj ? pkQueryReal(pLocal) : nullptr;
    }
    // A real scope may store an object of this name itself; the new query object is then based on
    // that one.
    if (pScope && pObj && !pScope->fIsVirtual() && pObj->pobjGetScope() != pScope->pobjGetBaseReal()) {
        if (JnObj* pHere = pType->FindObjectByObName(pszTheName, pScope->pobjGetBaseReal(), nullptr, -1, 0))
            pObj = pHere;
    }
    JnQryObj* pQry = pObj ? new JnQryObj(this, pObj, pScope) : new JnQryObj(this, pType, pszTheName, pScope);
    return pkEnter(pQry, pszTheName);
}

JnQryObj* JnQrySto::pkQueryReal(JnObj* pObj)
{
    if (!pObj || !pObj->fIsStored()) return nullptr;
    if (pObj->fIsTriple()) {
        auto* pTriple = static_cast<JnTriple*>(pObj);
        if (!pTriple->fIsVisible(0, nullptr)) return nullptr;
        JnQryObj* pSource = pkQueryReal(pTriple->pobjGetSource());
        if (!pSource || !pkQueryReal(pTriple->pobjGetTarget())) return nullptr;
        JnContainer<JnQryTrp> triples;
        // Gathering the source's triples is what makes the query object of a triple. Hidden ones
        // are asked for as well, since a triple that lost to another still has its query object.
        pSource->iQueryTriples(triples, pTriple->pkGetVerb(), 1, 0);
        for (JnQryTrp* t : triples)
            if (!t->fIsVirtual() && t->pobjGetBaseReal() == pTriple) return t;
        return nullptr;
    }
    JnQryObj* pScope = nullptr;
    if (JnObj* pStoredScope = pObj->pobjGetScope()) {
        pScope = pkQueryReal(pStoredScope);
        if (!pScope) return nullptr;
    }
    return pkQueryWithScope(pObj->pkGetObjType(), pObj, nullptr, pScope);
}

JnQryObj* JnQrySto::pkQueryQueryObject(JnQryObj* pQry)
{
    if (!pQry) return nullptr;
    if (pQry->pkGetStore() == this) return pQry;
    if (pQry->fIsTriple()) return nullptr;
    if (pQry->pobjGetReal() && pQry->pobjGetReal()->fIsStored()) return pkQueryReal(pQry->pobjGetReal());
    JnContainer<JnQryObj> chain;
    // Add puts each scope in front, so the loop below starts at the outermost one and passes each
    // result on as the scope of the next.
    for (JnQryObj* p = pQry; p; p = p->pkGetScope()) chain.Add(p);
    JnQryObj* pResult = nullptr;
    for (JnQryObj* p : chain) {
        if (p->pobjGetReal() && p->pobjGetReal()->fIsStored())
            pResult = pkQueryReal(p->pobjGetReal());
        else
            pResult = pkQueryWithScope(p->pkGetType(), nullptr, p->pszGetName(), pResult);
    }
    return pResult;
}
