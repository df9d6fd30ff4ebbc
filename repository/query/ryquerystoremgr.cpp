// The query store manager: attaching clients to shared instances, detaching them, the stamps
// and flushing of instances, and the long-lived client of the library.
#include "repository/query/ryquerystoremgr.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/query/ryentvwcache.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetatypes.h"
#include "repository/object/jnobj.h"
#include "repository/view/jnentvw.h"
#include "repository/utils/jnappstate.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/rylog.h"
#include "platform/ryutil/ryresource.h"
#include "platform/ryutil/rycp1252.h"
#include "resources/ids/query.h"

#include <cstdint>
#include <limits>

namespace {
const char kSource[] = "Src\\Query\\Appqry";

// The local model's change count, -1 when none is open.
int32_t CurrentChangeCount() { return Mdl() ? Mdl()->ChangeCount() : -1; }
int32_t CurrentContext() { return pk_APP ? pk_APP->iModelChangeCount : 0; }

// Multiplies in 64 bits so that the product can't overflow before it is clamped: 128 gives 128000,
// and 3000000 gives 3000000000, which a 32-bit LONG can't hold, so the largest LONG is returned.
LONG LimitOf(int iThousands)
{
    int64_t l = static_cast<int64_t>(iThousands) * 1000;
    if (l > std::numeric_limits<LONG>::max()) return std::numeric_limits<LONG>::max();
    if (l < std::numeric_limits<LONG>::min()) return std::numeric_limits<LONG>::min();
    return static_cast<LONG>(l);
}
} // namespace

RyQueryStoreMgr* RyQueryStoreMgr::sm_TheAppQryStoMgr = nullptr;
// Needs neither a manager nor a model when it is constructed, because its client is made on first
// use.
RyGlobalQueryStoreClient Global;

RyQueryStoreInstance::RyQueryStoreInstance()
    : m_pStore(new JnQrySto(this)), m_iChangeCount(CurrentChangeCount()), m_iContext(CurrentContext())
{
}

RyQueryStoreInstance::~RyQueryStoreInstance()
{
    // A client that outlives the manager has no store any more.
    for (auto& [pClient, iGroup] : m_clients) pClient->m_pInstance = nullptr;
    delete m_pStore;
}

// Takes a client only while both stamps still equal the current counts. Groups are compared as
// zero or not zero: with a front client of group 1, a client of group 2 is let in and one of group
// 0 is refused. An instance without clients accepts either kind.
int RyQueryStoreInstance::fAttach(RyQueryStoreClient* pClient)
{
    if (fIsAttached(pClient) || !Mdl()) return 0;
    if (Mdl()->ChangeCount() != m_iChangeCount || CurrentContext() != m_iContext) return 0;
    // The latest client's sharing group decides.
    if (!m_clients.empty() && (m_clients.front().second != 0) != (pClient->iGetSharingGroup() != 0)) return 0;
    return fLink(pClient);
}

// Attaches without looking at stamps or groups, which are the caller's concern. The list and the
// index must change together, since the index holds the list position that fDetach erases. The new
// client goes to the front, so its group decides the next fAttach.
int RyQueryStoreInstance::fLink(RyQueryStoreClient* pClient)
{
    if (!pClient || m_clientIndex.count(pClient)) return 0;
    m_clients.emplace_front(pClient, pClient->iGetSharingGroup());
    m_clientIndex.emplace(pClient, m_clients.begin());
    return 1;
}

int RyQueryStoreInstance::fDetach(RyQueryStoreClient* pClient)
{
    const auto it = m_clientIndex.find(pClient);
    if (it == m_clientIndex.end()) return 0;
    // The list node goes first: its position is read from the index entry, which the next line
    // destroys.
    m_clients.erase(it->second);
    m_clientIndex.erase(it);
    return 1;
}

// Checks the view cache even when clients keep this store from being flushed. An idle store is
// emptied when either stamp differs or its object count exceeds the limit; a count equal to the
// limit stays.
void RyQueryStoreInstance::TryFlush(LONG lObjectLimit)
{
    RyEntVwCache::TryFlush();
    if (!m_clients.empty()) return;
    int32_t iChangeCount = CurrentChangeCount();
    int32_t iContext = CurrentContext();
    LONG lObjects = m_pStore->lGetObjectCount();
    if (iChangeCount == m_iChangeCount && iContext == m_iContext && lObjects <= lObjectLimit) return;
    Tracef("Query Store flushed: %ld/%ld", static_cast<long>(lObjects), static_cast<long>(lObjectLimit));
    m_pStore->Flush();
    // The new stamps make the emptied instance current again, so fAttach can take a client here
    // and no second instance is needed.
    SetChangeCount(iChangeCount);
    SetContext(iContext);
    // Cached views are marked stale even when only the object limit caused the flush, a case the
    // cache's own stamps would not show.
    RyEntVwCache::Flush();
}

RyQueryStoreMgr::RyQueryStoreMgr()
{
    RY_ASSERT_AT(!sm_TheAppQryStoMgr, 208);
    sm_TheAppQryStoMgr = this;
}

RyQueryStoreMgr::~RyQueryStoreMgr()
{
    // Runs while the clients may still exist: each instance's destructor clears the pointers of
    // its clients, so a client destroyed later does not try to detach.
    m_instances.FlushData();
    if (sm_TheAppQryStoMgr == this) sm_TheAppQryStoMgr = nullptr;
}

LONG RyQueryStoreMgr::lGetObjectLimit()
{
    if (!m_fLimitRead) {
        m_fLimitRead = 1;
        m_lObjectLimit = LimitOf(GetDefault("Performance", "Query Limit", 128));
    }
    return m_lObjectLimit;
}

// Looks the pair up in order, so (X, Y) and (Y, X) are separate entries. A pair with a null type
// is remembered with an empty list. Entries are added at the head of a linked list and not removed
// here, so references handed out earlier stay valid.
const JnContainer<JnVerb>& RyQueryStoreMgr::rkGetTypeLinks(JnObjType* pFrom, JnObjType* pTo)
{
    for (TypeLinks& links : m_typeLinks)
        if (links.pFrom == pFrom && links.pTo == pTo) return links.verbs;
    m_typeLinks.push_front(TypeLinks{pFrom, pTo, JnMdContainer<JnVerb>()});
    if (pFrom && pTo) pFrom->LinksToType(pTo, m_typeLinks.front().verbs);
    return m_typeLinks.front().verbs;
}

RyQueryStoreInstance* RyQueryStoreMgr::pkAttach(RyQueryStoreClient* pClient)
{
    RY_ASSERT_AT(pClient, 246, return nullptr);
    LONG lLimit = lGetObjectLimit();
    RyQueryStoreInstance* pTaken = nullptr;
    // The loop goes on after an instance has taken the client, so that each idle instance gets its
    // chance to be flushed. Flushing comes before attaching because it may bring an outdated
    // instance up to date for this client.
    for (RyQueryStoreInstance* pInstance : m_instances) {
        pInstance->TryFlush(lLimit);
        if (!pTaken && pInstance->fAttach(pClient)) pTaken = pInstance;
    }
    // Without a local model no instance could take the client: none is made for the attempt.
    if (pTaken || !Mdl()) return pTaken;
    auto* pNew = new RyQueryStoreInstance;
    m_instances.Add(pNew);
    return pNew->fAttach(pClient) ? pNew : nullptr;
}

void RyQueryStoreMgr::Detach(RyQueryStoreClient* pClient)
{
    RY_ASSERT_AT(pClient, 298, return);
    RY_ASSERT_AT(pClient->m_pInstance, 299, return);
    RY_ASSERT_AT(pClient->m_pInstance->fDetach(pClient), 300);
    pClient->m_pInstance = nullptr;
}

RyQueryStoreClient::RyQueryStoreClient(int iSharingGroup) : m_iSharingGroup(iSharingGroup) {}

// The manager may be gone already, for instance when a static client is destroyed at exit; then
// there is nothing to detach from.
RyQueryStoreClient::~RyQueryStoreClient()
{
    if (m_pInstance && RyQueryStoreMgr::sm_TheAppQryStoMgr) RyQueryStoreMgr::sm_TheAppQryStoMgr->Detach(this);
}

JnQrySto* RyQueryStoreClient::GetQueryStore()
{
    if (!m_pInstance) {
        RyQueryStoreMgr* pMgr = RyQueryStoreMgr::sm_TheAppQryStoMgr;
        RY_ASSERT_AT(pMgr, 343, return nullptr);
        m_pInstance = pMgr->pkAttach(this);
    }
    RY_ASSERT_AT(m_pInstance, 347, return nullptr);
    return m_pInstance->pkGetStore();
}

// Goes through fLink and not fAttach, because the other client's store may belong to an earlier
// state of the model and must be shared all the same. This client must not hold an instance yet.
void RyQueryStoreClient::JoinStoreOf(const RyQueryStoreClient& other)
{
    RY_ASSERT(!m_pInstance, return);
    if (!other.m_pInstance) return;
    m_pInstance = other.m_pInstance;
    m_pInstance->fLink(this);
}

int32_t RyQueryStoreClient::GetChangeCount()
{
    // Asking for the store first attaches the client, so m_pInstance is set when the next line
    // reads it.
    RY_ASSERT_AT(GetQueryStore(), 367, return -1);
    return m_pInstance->iGetChangeCount();
}

JnQrySto* RyGlobalQueryStoreClient::operator->()
{
    if (!m_pClient) m_pClient = new RyQueryStoreClient(0);
    return m_pClient->GetQueryStore();
}

void RyGlobalQueryStoreClient::Reset()
{
    delete m_pClient;
    m_pClient = nullptr;
}

RyEntVwCache* RyEntVwCache::sm_pTheCache = nullptr;

RyEntVwCache::RyEntVwCache()
{
    // The destructor of the old cache clears the static pointer, so the new one is stored only
    // after the delete.
    delete sm_pTheCache;
    sm_pTheCache = this;
    char sz[16];
    GetDefault("Caching", "View", "Yes", sz);
    if (RyStrCmpI(sz, "No") == 0) {
        m_fEnabled = 0;
        Logf("%s", RyResText(kTxtViewCachingDisabled));
    }
    Stamp();
}

RyEntVwCache::~RyEntVwCache()
{
    if (sm_pTheCache == this) sm_pTheCache = nullptr;
}

void RyEntVwCache::Stamp()
{
    m_iChangeCount = CurrentChangeCount();
    m_iContext = CurrentContext();
}

// Marks entries and does not erase them: a view handed out earlier lives until FindOrAdd rebuilds
// that entry. Stamping here keeps the next TryFlush from flushing again for the same change.
void RyEntVwCache::Flush()
{
    if (!sm_pTheCache) return;
    sm_pTheCache->Stamp();
    for (auto& [pObj, entry] : sm_pTheCache->m_entries) entry.fStale = true;
}

void RyEntVwCache::TryFlush()
{
    if (sm_pTheCache &&
        (sm_pTheCache->m_iChangeCount != CurrentChangeCount() || sm_pTheCache->m_iContext != CurrentContext()))
        Flush();
}

void RyEntVwCache::Disable()
{
    if (sm_pTheCache) sm_pTheCache->m_fEnabled = 0;
}

void RyEntVwCache::Report()
{
    if (!sm_pTheCache) return;
    Logf("View Cache: %ld entries, %ld hits, %ld misses", static_cast<long>(sm_pTheCache->m_entries.size()),
         static_cast<long>(sm_pTheCache->m_lHits), static_cast<long>(sm_pTheCache->m_lMisses));
}

// Returns a view owned by the cache, or null when caching is off or the object is not a view. A
// stale entry counts as a miss, and its old view is destroyed once the new one has been built.
JnEntVw* RyEntVwCache::FindOrAdd(JnObj* pView, int iArg)
{
    if (!m_fEnabled || !pView || pView->pkGetObjType() != pk_TYPE_View) return nullptr;
    Entry& entry = m_entries[pView];
    if (entry.pVw && !entry.fStale) {
        ++m_lHits;
        return entry.pVw.get();
    }
    ++m_lMisses;
    entry.pVw = std::make_unique<JnEntVw>(pView, 1, iArg);
    entry.fStale = false;
    return entry.pVw.get();
}

JnEntVw* RyEntVwCache::GetJnEntVw(JnQryObj* pView, int, int, int fPrivate)
{
    if (!pView || pView->pkGetType() != pk_TYPE_View) return nullptr;
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    if (!pStore) return nullptr;
    // An object from another store is exchanged for its counterpart in this client's store before
    // the view is requested; if there is none, the result is null.
    if (pView->pkGetStore() != pStore) pView = pStore->pkQueryQueryObject(pView);
    return pView ? RyQryData::GetJnEntVw(pView, fPrivate) : nullptr;
}

JnEntVw* RyEntVwCache::GetJnEntVw(JnObj* pView, int iArg, int fPrivate)
{
    // The client stays attached during the call below, so the store holding pQry can't be flushed
    // as idle while the other overload attaches a client of its own.
    RyQueryStoreClient client(0);
    JnQrySto* pStore = client.GetQueryStore();
    JnQryObj* pQry = pStore && pView ? pStore->pkQueryReal(pView) : nullptr;
    return GetJnEntVw(pQry, 0, iArg, fPrivate);
}
