// The query store manager: the application's one list of shared query-store instances, each
// one store with the clients attached to it. A client joins an instance only while the local
// model and the configuration are as they were when its store was built, and only with
// clients of its own sharing group; an instance that no client uses is flushed once the model
// changed or its store grew past the object limit.
#pragma once

#include "repository/metadata/jnmdtables.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <forward_list>
#include <list>
#include <unordered_map>
#include <utility>

class JnObjType;
class JnQrySto;
class JnVerb;
class RyQueryStoreClient;

class RyQueryStoreInstance {
public:
    RyQueryStoreInstance(const RyQueryStoreInstance&) = delete;
    RyQueryStoreInstance& operator=(const RyQueryStoreInstance&) = delete;
    virtual ~RyQueryStoreInstance();

    JnQrySto* pkGetStore() const { return m_pStore; }
    int32_t iGetChangeCount() const { return m_iChangeCount; }
    int32_t iGetContext() const { return m_iContext; }
    void SetChangeCount(int32_t i) { m_iChangeCount = i; }
    void SetContext(int32_t i) { m_iContext = i; }
    int fIsAttached(RyQueryStoreClient* pClient) const { return m_clientIndex.count(pClient) != 0; }
    int iGetClientCount() const { return static_cast<int>(m_clients.size()); }

private:
    friend class RyQueryStoreMgr;
    friend class RyQueryStoreClient;

    // A new store, stamped with the model's change count and the context now.
    RyQueryStoreInstance();
    int fAttach(RyQueryStoreClient* pClient);
    int fDetach(RyQueryStoreClient* pClient);
    // Flushes the store when no client uses it and the model, the context or the object
    // limit says so.
    void TryFlush(LONG lObjectLimit);

    JnQrySto* m_pStore;
    // Adds the client before the others; 0 when it is attached already.
    int fLink(RyQueryStoreClient* pClient);
    // The clients, the latest first, each with its sharing group, and where each stands: a
    // generation holds one client for each of its many generation objects.
    std::list<std::pair<RyQueryStoreClient*, int>> m_clients;
    std::unordered_map<RyQueryStoreClient*, std::list<std::pair<RyQueryStoreClient*, int>>::iterator> m_clientIndex;
    int32_t m_iChangeCount;
    int32_t m_iContext;
};

class RyQueryStoreMgr {
public:
    // Becomes the one manager (an existing one is reported).
    RyQueryStoreMgr();
    RyQueryStoreMgr(const RyQueryStoreMgr&) = delete;
    RyQueryStoreMgr& operator=(const RyQueryStoreMgr&) = delete;
    // Deletes every instance with its store.
    virtual ~RyQueryStoreMgr();

    static RyQueryStoreMgr* sm_TheAppQryStoMgr;

    const JnContainer<RyQueryStoreInstance>& rkGetInstances() const { return m_instances; }
    // "Query Limit" of section "Performance" × 1000, read on first use; a value too large for
    // 32 bits gives the largest limit.
    LONG lGetObjectLimit();
    // The verbs of a type that link it to another, computed once a pair of types.
    const JnContainer<JnVerb>& rkGetTypeLinks(JnObjType* pFrom, JnObjType* pTo);

private:
    friend class RyQueryStoreClient;

    RyQueryStoreInstance* pkAttach(RyQueryStoreClient* pClient);
    void Detach(RyQueryStoreClient* pClient);

    struct TypeLinks {
        JnObjType* pFrom;
        JnObjType* pTo;
        JnMdContainer<JnVerb> verbs;
    };

    JnContainer<RyQueryStoreInstance> m_instances;
    std::forward_list<TypeLinks> m_typeLinks;
    LONG m_lObjectLimit = -1;
    int m_fLimitRead = 0;
};

// A reader of the effective model: it is given a store on first use and keeps it until it is
// destroyed, even after the model changes.
class RyQueryStoreClient {
public:
    // The sharing group: clients share stores only within group zero or within the others.
    explicit RyQueryStoreClient(int iSharingGroup = 0);
    RyQueryStoreClient(const RyQueryStoreClient&) = delete;
    RyQueryStoreClient& operator=(const RyQueryStoreClient&) = delete;
    virtual ~RyQueryStoreClient();

    // The client's store, attaching on first use; null without a manager or a local model.
    JnQrySto* GetQueryStore();
    operator JnQrySto*() { return GetQueryStore(); }
    JnQrySto* operator->() { return GetQueryStore(); }
    // The change count of the client's instance; -1 without a store.
    int32_t GetChangeCount();
    int iGetSharingGroup() const { return m_iSharingGroup; }
    // Joins the store that the other client holds (none when it holds none), so that what was
    // read in that store stays valid for this client too.
    void JoinStoreOf(const RyQueryStoreClient& other);

private:
    friend class RyQueryStoreMgr;
    friend class RyQueryStoreInstance;

    int m_iSharingGroup;
    RyQueryStoreInstance* m_pInstance = nullptr;
};

// One long-lived client of the library, made on first use.
class RyGlobalQueryStoreClient {
public:
    RyGlobalQueryStoreClient() = default;
    RyGlobalQueryStoreClient(const RyGlobalQueryStoreClient&) = delete;
    RyGlobalQueryStoreClient& operator=(const RyGlobalQueryStoreClient&) = delete;
    ~RyGlobalQueryStoreClient() { Reset(); }

    // Creates a client of group zero on first use and gives its store.
    JnQrySto* operator->();
    // Deletes the client held, so that the next use gets a store of the model as it is then.
    void Reset();

private:
    RyQueryStoreClient* m_pClient = nullptr;
};

// The library's long-lived client; opening a model resets it.
extern RyGlobalQueryStoreClient Global;
