// The keyed hash table, its index and its walk positions.
#include "platform/ryutil/jnhashtable.h"

#include "platform/ryutil/ryassert.h"

#include <algorithm>
#include <bit>

namespace {
const char kSource[] = "RyUtil\\HashTable";

constexpr uint32_t kFirstBlock = 16;
constexpr size_t kFirstSlots = 16;

// Block k holds kFirstBlock << k entries and begins at handle kFirstBlock * (2^k - 1).
size_t BlockOf(uint32_t i) { return static_cast<size_t>(std::bit_width(i / kFirstBlock + 1) - 1); }
uint32_t BlockStart(size_t k) { return kFirstBlock * ((1u << k) - 1u); }
} // namespace

JnHashWalkImpl::JnHashWalkImpl(JnHashTableImpl& table) : m_pTable(&table)
{
    m_pNextWalk = table.m_pWalks;
    if (m_pNextWalk) m_pNextWalk->m_pPrevWalk = this;
    table.m_pWalks = this;
}

JnHashWalkImpl::~JnHashWalkImpl()
{
    if (!m_pTable) return;
    (m_pPrevWalk ? m_pPrevWalk->m_pNextWalk : m_pTable->m_pWalks) = m_pNextWalk;
    if (m_pNextWalk) m_pNextWalk->m_pPrevWalk = m_pPrevWalk;
}

// Stands on the entry when it is live; at the end of the bucket (after which the next
// bucket follows) when it is none or the dead last one.
void* JnHashWalkImpl::pOnFirstFrom(uint32_t iElem)
{
    if (iElem != JnHashTableImpl::kNil && !m_pTable->E(iElem).fDead()) {
        m_eState = kOn;
        m_iElem = iElem;
        return m_pTable->E(iElem).pData;
    }
    return pFirstFrom(m_iBucket + 1);
}

// The first element in the buckets from iBucket on, made current; the end when none.
void* JnHashWalkImpl::pFirstFrom(int iBucket)
{
    const int n = m_pTable->iGetBuckets();
    for (int b = iBucket; b < n; ++b) {
        // A dead entry is never a head: a bucket left with only that one is emptied.
        uint32_t i = m_pTable->m_heads[static_cast<size_t>(b)];
        if (i != JnHashTableImpl::kNil) {
            m_eState = kOn;
            m_iBucket = b;
            m_iElem = i;
            return m_pTable->E(i).pData;
        }
    }
    m_eState = kEnd;
    return nullptr;
}

// Stands after the last element of the current bucket (before its head when it is empty,
// so that an element added to it is met); answers null.
void* JnHashWalkImpl::pEndOfBucket()
{
    bool fEmpty = m_pTable->m_heads[static_cast<size_t>(m_iBucket)] == JnHashTableImpl::kNil;
    m_eState = fEmpty ? kBeforeHead : kBucketEnd;
    return nullptr;
}

LONG JnHashWalkImpl::lGetKey() const { return m_eState == kOn ? m_pTable->E(m_iElem).lKey : 0; }

void* JnHashWalkImpl::GetFirst()
{
    if (!m_pTable) return nullptr;
    return pFirstFrom(0);
}

void* JnHashWalkImpl::GetNext()
{
    if (!m_pTable) return nullptr;
    switch (m_eState) {
    case kNone: return GetFirst();
    case kOn: return pOnFirstFrom(m_pTable->E(m_iElem).iNext());
    case kBefore: return pOnFirstFrom(m_iElem);
    case kBeforeHead: return pOnFirstFrom(m_pTable->m_heads[static_cast<size_t>(m_iBucket)]);
    case kBucketEnd: return pFirstFrom(m_iBucket + 1);
    case kEnd: break;
    }
    return nullptr;
}

void* JnHashWalkImpl::Find(LONG lKey)
{
    if (!m_pTable) return nullptr;
    m_iBucket = m_pTable->iGetBucket(lKey);
    uint32_t i = m_pTable->iIndexFind(lKey);
    if (i == JnHashTableImpl::kNil) return pEndOfBucket();
    m_eState = kOn;
    m_iElem = i;
    return m_pTable->E(i).pData;
}

void* JnHashWalkImpl::GetNextEQ(LONG lKey)
{
    if (!m_pTable) return nullptr;
    // The flags between entries of one key come with the index.
    if (!m_pTable->m_fIndexed) m_pTable->MakeIndex();
    int iBucket = m_pTable->iGetBucket(lKey);
    uint32_t iFrom = JnHashTableImpl::kNil;
    if (m_eState == kOn && m_pTable->E(m_iElem).lKey == lKey) {
        const JnHashTableImpl::Elem& e = m_pTable->E(m_iElem);
        if (!e.fOlderOfKey()) return pEndOfBucket();
        iFrom = e.iNext();
    } else if (m_eState == kBucketEnd && m_iBucket == iBucket) {
        return nullptr;
    } else if ((m_eState == kBefore || m_eState == kBeforeHead) && m_iBucket == iBucket) {
        // After a removal: the rest of the bucket.
        iFrom = m_eState == kBefore ? m_iElem : m_pTable->m_heads[static_cast<size_t>(iBucket)];
    } else {
        return Find(lKey);
    }
    uint32_t i = m_pTable->iOfKeyFrom(iFrom, lKey);
    if (i == JnHashTableImpl::kNil) return pEndOfBucket();
    m_eState = kOn;
    m_iElem = i;
    return m_pTable->E(i).pData;
}

void JnHashWalkImpl::ReSetCurrent() { m_eState = kNone; }

// The entry at iElem of the bucket goes; the one at iNext (if any) takes its place.
void JnHashWalkImpl::ElemRemoved(int iBucket, uint32_t iElem, uint32_t iNext, bool fHead, bool fBucketEmptied)
{
    if (m_iBucket != iBucket) return;
    if ((m_eState == kOn || m_eState == kBefore) && m_iElem == iElem) {
        m_eState = fHead ? kBeforeHead : kBefore;
    } else if (m_eState == kOn && m_iElem == iNext) {
        m_iElem = iElem;
    } else if (m_eState == kBefore && m_iElem == iNext) {
        // The gap after the entry that goes is the gap before it now.
        m_eState = fHead ? kBeforeHead : kBefore;
        m_iElem = iElem;
    } else if (m_eState == kBucketEnd && fBucketEmptied) {
        m_eState = kBeforeHead;
    }
}

JnHashTableImpl::JnHashTableImpl(int iBuckets)
    : m_heads(static_cast<size_t>(std::max(iBuckets, 10)), kNil), m_walk(*this)
{
}

JnHashTableImpl::~JnHashTableImpl()
{
    Init();
    // Walkers that outlive the table answer nothing; the built-in one unlinks itself.
    for (JnHashWalkImpl* pWalk = m_pWalks; pWalk;) {
        JnHashWalkImpl* pNext = pWalk->m_pNextWalk;
        if (pWalk != &m_walk) {
            pWalk->m_pTable = nullptr;
            pWalk->m_pNextWalk = pWalk->m_pPrevWalk = nullptr;
        }
        pWalk = pNext;
    }
    m_pWalks = &m_walk;
    m_walk.m_pNextWalk = m_walk.m_pPrevWalk = nullptr;
}

int JnHashTableImpl::iGetBucket(LONG lKey) const
{
    // The magnitude in unsigned arithmetic, so that the smallest key has one too.
    uint32_t uMag = lKey < 0 ? 0u - static_cast<uint32_t>(lKey) : static_cast<uint32_t>(lKey);
    return static_cast<int>(uMag % static_cast<uint32_t>(m_heads.size()));
}

JnHashTableImpl::Elem& JnHashTableImpl::E(uint32_t i)
{
    size_t k = BlockOf(i);
    return m_blocks[k][i - BlockStart(k)];
}

const JnHashTableImpl::Elem& JnHashTableImpl::E(uint32_t i) const
{
    size_t k = BlockOf(i);
    return m_blocks[k][i - BlockStart(k)];
}

uint32_t JnHashTableImpl::iNewElem()
{
    if (m_iFree != kNil) {
        uint32_t i = m_iFree;
        m_iFree = E(i).iNext();
        return i;
    }
    if (m_nMade == kNil) return kNil;
    if (m_nMade == BlockStart(m_blocks.size()))
        m_blocks.emplace_back(new Elem[static_cast<size_t>(kFirstBlock) << m_blocks.size()]);
    return m_nMade++;
}

void JnHashTableImpl::FreeElem(uint32_t i)
{
    E(i) = Elem{nullptr, 0, m_iFree};
    m_iFree = i;
}

uint32_t JnHashTableImpl::iOfKeyFrom(uint32_t iFrom, LONG lKey) const
{
    for (uint32_t i = iFrom; i != kNil && !E(i).fDead(); i = E(i).iNext())
        if (E(i).lKey == lKey) return i;
    return kNil;
}

uint32_t JnHashTableImpl::uMix(LONG lKey)
{
    // Every bit of the key stirs the low bits that choose the place: surrogates of one
    // model differ in their low bits, ids of configuration records in their high byte.
    auto u = static_cast<uint32_t>(lKey);
    u ^= u >> 16;
    u *= 0x85EBCA6Bu;
    u ^= u >> 13;
    u *= 0xC2B2AE35u;
    u ^= u >> 16;
    return u;
}

size_t JnHashTableImpl::nSlotOf(LONG lKey) const { return static_cast<size_t>(uMix(lKey)) & (m_nSlots - 1); }

size_t JnHashTableImpl::nProbe(LONG lKey) const
{
    const uint32_t u = uMix(lKey);
    const uint32_t uTag = u & kTagBits;
    size_t s = static_cast<size_t>(u) & (m_nSlots - 1);
    // A place whose tag differs holds another key: its entry is not looked at.
    for (Slot slot; (slot = m_slots[s]) != kNil; s = (s + 1) & (m_nSlots - 1))
        if ((slot & kTagBits) == uTag && E(slot & kNil).lKey == lKey) break;
    return s;
}

uint32_t JnHashTableImpl::iIndexFind(LONG lKey) const
{
    if (!m_fIndexed) MakeIndex();
    return m_nSlots ? m_slots[nProbe(lKey)] & kNil : kNil;
}

void JnHashTableImpl::PrefetchPlace(LONG lKey) const
{
    if (m_fIndexed && m_nSlots) __builtin_prefetch(&m_slots[nSlotOf(lKey)]);
}

void JnHashTableImpl::PrefetchEntry(LONG lKey) const
{
    if (!m_fIndexed || !m_nSlots) return;
    const Slot slot = m_slots[nSlotOf(lKey)];
    if (slot != kNil) __builtin_prefetch(&E(slot & kNil));
}

void* JnHashTableImpl::pPeek(LONG lKey) const
{
    if (!m_fIndexed || !m_nSlots) return nullptr;
    const Slot slot = m_slots[nSlotOf(lKey)];
    if (slot == kNil) return nullptr;
    const Elem& e = E(slot & kNil);
    return e.lKey == lKey ? e.pData : nullptr;
}

void JnHashTableImpl::IndexGrow() const { IndexGrowTo(m_nSlots ? m_nSlots * 2 : kFirstSlots); }

void JnHashTableImpl::IndexGrowTo(size_t nSlots) const
{
    std::unique_ptr<Slot[]> old = std::move(m_slots);
    size_t nOld = m_nSlots;
    m_nSlots = nSlots;
    m_slots.reset(new Slot[m_nSlots]);
    std::fill_n(m_slots.get(), m_nSlots, kNil);
    for (size_t s = 0; s < nOld; ++s)
        if (old[s] != kNil) m_slots[nProbe(E(old[s] & kNil).lKey)] = old[s];
}

void JnHashTableImpl::Reserve(int nMore)
{
    if (!m_fIndexed || nMore <= 0) return;
    const size_t nKeys = m_nKeys + static_cast<size_t>(nMore);
    size_t nSlots = m_nSlots ? m_nSlots : kFirstSlots;
    while (nKeys * 4 > nSlots * 3) nSlots *= 2;
    // The size the adds would have doubled it to, in one step.
    if (m_nSlots < nSlots) IndexGrowTo(nSlots);
}

void JnHashTableImpl::IndexPush(uint32_t iElem)
{
    if ((m_nKeys + 1) * 4 > m_nSlots * 3) IndexGrow();
    Elem& e = E(iElem);
    Slot& slot = m_slots[nProbe(e.lKey)];
    if (slot == kNil) ++m_nKeys;
    e.SetOlderOfKey(slot != kNil);
    slot = iElem | (uMix(e.lKey) & kTagBits);
}

void JnHashTableImpl::MakeIndex() const
{
    m_fIndexed = true;
    auto* pThis = const_cast<JnHashTableImpl*>(this);
    // From each bucket's tail to its head, so that every key ends with its newest element
    // and each element knows whether an older one of its key follows.
    std::vector<uint32_t> bucket;
    for (uint32_t iHead : m_heads) {
        bucket.clear();
        for (uint32_t i = iHead; i != kNil && !E(i).fDead(); i = E(i).iNext()) bucket.push_back(i);
        for (auto it = bucket.rbegin(); it != bucket.rend(); ++it) pThis->IndexPush(*it);
    }
}

void JnHashTableImpl::DeferIndex()
{
    m_fDeferIndex = true;
    if (m_iCount == 0) {
        m_slots.reset();
        m_nSlots = m_nKeys = 0;
        m_fIndexed = false;
    }
}

void JnHashTableImpl::IndexErase(LONG lKey)
{
    size_t s = nSlotOf(lKey);
    while (m_slots[s] == kNil || E(m_slots[s] & kNil).lKey != lKey) s = (s + 1) & (m_nSlots - 1);
    // Backward shift: every later place of the run that may move into the hole does.
    for (size_t t = (s + 1) & (m_nSlots - 1); m_slots[t] != kNil; t = (t + 1) & (m_nSlots - 1)) {
        size_t home = nSlotOf(E(m_slots[t] & kNil).lKey);
        // The entry at t may fill the hole at s when its home is not within (s, t].
        if (((t - home) & (m_nSlots - 1)) >= ((t - s) & (m_nSlots - 1))) {
            m_slots[s] = m_slots[t];
            s = t;
        }
    }
    m_slots[s] = kNil;
    --m_nKeys;
}

void* JnHashTableImpl::Add(void* pData, LONG lKey)
{
    uint32_t i = iNewElem();
    RY_ASSERT(i != kNil, return nullptr);
    const auto b = static_cast<size_t>(iGetBucket(lKey));
    uint32_t& iHead = m_heads[b];
    if (iHead == kNil && !m_fUsedAll) {
        if (m_used.size() < m_heads.size() / 8)
            m_used.push_back(static_cast<uint32_t>(b));
        else
            m_fUsedAll = true;
    }
    E(i) = Elem{pData, lKey, iHead};
    iHead = i;
    if (m_fIndexed) IndexPush(i);
    ++m_iCount;
    return pData;
}

void JnHashTableImpl::Unlink(uint32_t i, uint32_t iNewer)
{
    const Elem e = E(i);
    int b = iGetBucket(e.lKey);
    uint32_t& iHead = m_heads[static_cast<size_t>(b)];
    bool fHead = iHead == i;
    // The key's newest entry and the flag of the one before it.
    Slot& slot = m_slots[nProbe(e.lKey)];
    if ((slot & kNil) == i) {
        if (e.fOlderOfKey())
            slot = iOfKeyFrom(e.iNext(), e.lKey) | (slot & kTagBits);
        else
            IndexErase(e.lKey);
    } else if (iNewer != kNil) {
        E(iNewer).SetOlderOfKey(e.fOlderOfKey());
    }
    uint32_t iNext = e.iNext();
    bool fEmptied = fHead && (iNext == kNil || E(iNext).fDead());
    for (JnHashWalkImpl* pWalk = m_pWalks; pWalk; pWalk = pWalk->m_pNextWalk)
        pWalk->ElemRemoved(b, i, iNext, fHead, fEmptied);
    if (fEmptied) {
        iHead = kNil;
        if (iNext != kNil) FreeElem(iNext);
        FreeElem(i);
    } else if (iNext == kNil) {
        E(i) = Elem{nullptr, 0, kDead | kNil};
    } else {
        // The next entry moves up into this one's place, and the index follows it.
        E(i) = E(iNext);
        if (!E(i).fDead()) {
            Slot& next = m_slots[nProbe(E(i).lKey)];
            if ((next & kNil) == iNext) next = i | (next & kTagBits);
        }
        FreeElem(iNext);
    }
    --m_iCount;
}

void* JnHashTableImpl::Remove(LONG lKey)
{
    uint32_t i = iIndexFind(lKey);
    if (i == kNil) return nullptr;
    void* pData = E(i).pData;
    Unlink(i, kNil);
    return pData;
}

int JnHashTableImpl::Remove(void* pData, LONG lKey)
{
    uint32_t iNewer = kNil;
    for (uint32_t i = iIndexFind(lKey); i != kNil; i = iOfKeyFrom(E(i).iNext(), lKey)) {
        if (E(i).pData == pData) {
            Unlink(i, iNewer);
            return 1;
        }
        if (!E(i).fOlderOfKey()) break;
        iNewer = i;
    }
    return 0;
}

int JnHashTableImpl::ChangeKey(void* pData, LONG lOldKey, LONG lNewKey)
{
    if (!Remove(pData, lOldKey)) return 0;
    Add(pData, lNewKey);
    return 1;
}

void JnHashTableImpl::Init()
{
    if (m_fUsedAll)
        std::fill(m_heads.begin(), m_heads.end(), kNil);
    else
        for (uint32_t b : m_used) m_heads[b] = kNil;
    m_used.clear();
    m_fUsedAll = false;
    m_blocks.clear();
    m_nMade = 0;
    m_iFree = kNil;
    m_slots.reset();
    m_nSlots = 0;
    m_nKeys = 0;
    m_fIndexed = !m_fDeferIndex;
    m_iCount = 0;
    for (JnHashWalkImpl* pWalk = m_pWalks; pWalk; pWalk = pWalk->m_pNextWalk) pWalk->ReSetCurrent();
}

int JnHashTableImpl::fHas(const void* pData, LONG lKey) const
{
    for (uint32_t i = iIndexFind(lKey); i != kNil; i = iOfKeyFrom(E(i).iNext(), lKey)) {
        if (E(i).pData == pData) return 1;
        if (!E(i).fOlderOfKey()) break;
    }
    return 0;
}

int64_t JnHashTableImpl::lWalkPosition(const void* pData, LONG lKey) const
{
    int b = iGetBucket(lKey);
    int64_t n = 0;
    for (uint32_t i = m_heads[static_cast<size_t>(b)]; i != kNil && !E(i).fDead(); i = E(i).iNext(), ++n)
        if (E(i).pData == pData && E(i).lKey == lKey) return (static_cast<int64_t>(b) << 32) + n;
    return -1;
}

std::vector<void*> JnHashTableImpl::Elements() const
{
    std::vector<void*> data;
    if (m_iCount == 0) return data;
    data.reserve(static_cast<size_t>(m_iCount));
    auto walk = [&](uint32_t iHead) {
        for (uint32_t i = iHead; i != kNil && !E(i).fDead(); i = E(i).iNext()) data.push_back(E(i).pData);
    };
    if (m_fUsedAll) {
        for (uint32_t iHead : m_heads) walk(iHead);
        return data;
    }
    // In bucket order, each bucket once (one emptied and filled again is listed twice).
    std::sort(m_used.begin(), m_used.end());
    m_used.erase(std::unique(m_used.begin(), m_used.end()), m_used.end());
    for (uint32_t b : m_used) walk(m_heads[b]);
    return data;
}
