// The query store: the table of query objects that a client works in. Per object type
// (at most 35 types, ids 0 to 255) it keys its query objects by name hash key, unscoped and
// scoped apart, and keeps by surrogate the stored objects that already have a real query
// object in it. It owns its query objects; a flush deletes them all.
#pragma once

#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <memory>

class JnObj;
class JnObjType;
class JnQryObj;
class JnQryTrp;
class JnVerb;
class RyQueryStoreInstance;
class TestQueryStores;
template <class T> class JnContainer;

// The query objects of a slot, keyed by name hash key; the table owns them.
class JnQryObjTbl : public JnHashTable<JnQryObj> {
public:
    static constexpr int kBuckets = 1229;
    JnQryObjTbl() : JnHashTable<JnQryObj>(kBuckets) {}
    ~JnQryObjTbl() { Flush(1); }
};

// Stored objects of a slot keyed by surrogate; the table never owns them.
class JnObjTbl : public JnHashTable<JnObj> {
public:
    static constexpr int kBuckets = 1023;
    JnObjTbl() : JnHashTable<JnObj>(kBuckets) {}
};

class JnQrySto {
public:
    static constexpr int kSlots = 35;
    static constexpr int kTypeIds = 256;

    JnQrySto(const JnQrySto&) = delete;
    JnQrySto& operator=(const JnQrySto&) = delete;
    ~JnQrySto();

    // A store of no manager's instance, owned by the caller: the effective model as it is
    // now, for a one-off reader such as a benchmark.
    static std::unique_ptr<JnQrySto> MakeUnshared() { return std::unique_ptr<JnQrySto>(new JnQrySto(nullptr)); }

    // Creates the four tables of the type's slot on first use.
    void InitTables(JnObjType* pType);
    // The query object of a type and a name, or of a stored object, within the scope
    // (unscoped when null): found, else created; null when the object lies in the scope's
    // own chain.
    JnQryObj* pkQueryWithScope(JnObjType* pType, JnObj* pObj, const char* pszName, JnQryObj* pScope);
    // The real query object of a stored object; null when it is not stored or its scope
    // has none.
    JnQryObj* pkQueryReal(JnObj* pObj);
    // This store's counterpart of a query object of another store.
    JnQryObj* pkQueryQueryObject(JnQryObj* pQry);
    // The query objects already in the tables, of a type (all when null) under the scope
    // (unscoped when null), by name when one is given; newest first. The count.
    int iScanObjects(JnContainer<JnQryObj>& out, JnObjType* pType, JnQryObj* pScope, const char* pszName);
    // The unscoped objects of a type (all types when null) by name when one is given,
    // library objects when asked; with a scope, the scope's scoped objects.
    int iQueryObjects(JnContainer<JnQryObj>& out, JnObjType* pType, JnQryObj* pScope, const char* pszName, int fFirst,
                      int fLibrary);
    int iQueryTriples(JnContainer<JnQryTrp>& out, JnQryObj* pQry, JnVerb* pVerb, int fHidden, int fDeleted);
    LONG lGetObjectCount() const { return m_lObjects; }
    // The number of clients attached to the store's instance; nonzero while any is.
    int fStoreHasClients() const;

private:
    friend class JnQryObj;
    friend class RyQueryStoreInstance;
    friend class TestQueryStores;

    explicit JnQrySto(RyQueryStoreInstance* pInstance);
    void Flush();
    // Table lookup only, never creates.
    JnQryObj* pkScanObject(JnObjType* pType, JnQryObj* pScope, const char* pszName);
    // The slot of a type, -1 when it has none.
    int iSlot(const JnObjType* pType) const;
    // Enters a new query object in its slot's tables.
    JnQryObj* pkEnter(JnQryObj* pQry, const char* pszName);
    // Real query objects of the type's unscoped stored objects of that name (all when
    // null) that have none yet.
    void QueryUnscopedReal(JnObjType* pType, const char* pszName, int fLibrary);
    int fReplaceWithinIsA();

    int32_t m_aiSlots[kTypeIds] = {};
    JnQryObjTbl* m_apUnscoped[kSlots] = {};
    JnQryObjTbl* m_apScoped[kSlots] = {};
    JnObjTbl* m_apUnscopedObjs[kSlots] = {};
    JnObjTbl* m_apScopedObjs[kSlots] = {};
    // The emptied tables of a flush, taken again by the slot's next first use.
    JnQryObjTbl* m_apSpareUnscoped[kSlots] = {};
    JnQryObjTbl* m_apSpareScoped[kSlots] = {};
    JnObjTbl* m_apSpareUnscopedObjs[kSlots] = {};
    JnObjTbl* m_apSpareScopedObjs[kSlots] = {};
    LONG m_lObjects = 0;
    // "Invoke replaces within scope of is a" of section "Inheritance", read once per store.
    int m_iReplaceWithinIsA = -1;
    RyQueryStoreInstance* m_pInstance = nullptr;
};
