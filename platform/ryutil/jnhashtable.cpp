// The keyed hash table, its index and its walk positions.
#include "platform/ryutil/jnhashtable.h"

#include <algorithm>
#include <bit>

namespace {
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

// The first element in the buckets from iBucket on, made current; the end when none.
void* JnHashWalkImpl::pFirstFrom(int iBucket)
{
    const int n = m_pTable->iGetBuckets();
    for (int b = iBucket; b < n; ++b) {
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

// The element that follows the current element or the gap, within its bucket.
uint32_t JnHashWalkImpl::iAfterPosition() const
{
    if (m_eState == kOn) return m_pTable->E(m_iElem).iNext;
    if (m_eState == kGap)
        return m_iElem != JnHashTableImpl::kNil ? m_pTable->E(m_iElem).iNext
                                                : m_pTable->m_heads[static_cast<size_t>(m_iBucket)];
    return JnHashTableImpl::kNil;
}

// Stands after the last element of the current bucket (before its head when it is empty,
// so that an element added to it is met); answers null.
void* JnHashWalkImpl::pEndOfBucket()
{
    bool fEmpty = m_pTable->m_heads[static_cast<size_t>(m_iBucket)] == JnHashTableImpl::kNil;
    m_eState = fEmpty ? kGap : kBucketEnd;
    m_iElem = JnHashTableImpl::kNil;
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
    if (!m_pTable || m_eState == kEnd) return nullptr;
    if (m_eState == kNone) return GetFirst();
    uint32_t i = iAfterPosition();
    if (i != JnHashTableImpl::kNil) {
        m_eState = kOn;
        m_iElem = i;
        return m_pTable->E(i).pData;
    }
    return pFirstFrom(m_iBucket + 1);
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
    // The links between elements of one key come with the index.
    if (!m_pTable->m_fIndexed) m_pTable->MakeIndex();
    int iBucket = m_pTable->iGetBucket(lKey);
    if (m_eState == kOn && m_pTable->E(m_iElem).lKey == lKey) {
        uint32_t i = m_pTable->E(m_iElem).iNextEq;
        if (i == JnHashTableImpl::kNil) return pEndOfBucket();
        m_iElem = i;
        return m_pTable->E(i).pData;
    }
    if (m_eState == kBucketEnd && m_iBucket == iBucket) return nullptr;
    if (m_eState != kGap || m_iBucket != iBucket) return Find(lKey);
    // After a removal: the rest of the bucket.
    for (uint32_t i = iAfterPosition(); i != JnHashTableImpl::kNil; i = m_pTable->E(i).iNext) {
        if (m_pTable->E(i).lKey == lKey) {
            m_eState = kOn;
            m_iElem = i;
            return m_pTable->E(i).pData;
        }
    }
    return pEndOfBucket();
}

void JnHashWalkImpl::ReSetCurrent() { m_eState = kNone; }

void JnHashWalkImpl::ElemRemoved(int iBucket, uint32_t iElem, uint32_t iPrev, bool fBucketEmptied)
{
    if (m_iBucket != iBucket) return;
    if ((m_eState == kOn || m_eState == kGap) && m_iElem == iElem) {
        m_eState = kGap;
        m_iElem = iPrev;
    } else if (m_eState == kBucketEnd && fBucketEmptied) {
        m_eState = kGap;
        m_iElem = JnHashTableImpl::kNil;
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
        m_iFree = E(i).iNext;
        return i;
    }
    if (m_nMade == BlockStart(m_blocks.size()))
        m_blocks.emplace_back(new Elem[static_cast<size_t>(kFirstBlock) << m_blocks.size()]);
    return m_nMade++;
}

void JnHashTableImpl::FreeElem(uint32_t i)
{
    E(i).iNext = m_iFree;
    m_iFree = i;
}

size_t JnHashTableImpl::nSlotOf(LONG lKey) const
{
    // Every bit of the key stirs the low bits that choose the place: surrogates of one
    // model differ in their low bits, ids of configuration records in their high byte.
    auto u = static_cast<uint32_t>(lKey);
    u ^= u >> 16;
    u *= 0x85EBCA6Bu;
    u ^= u >> 13;
    u *= 0xC2B2AE35u;
    u ^= u >> 16;
    return static_cast<size_t>(u) & (m_nSlots - 1);
}

size_t JnHashTableImpl::nProbe(LONG lKey) const
{
    size_t s = nSlotOf(lKey);
    while (m_slots[s] != kNil && E(m_slots[s]).lKey != lKey) s = (s + 1) & (m_nSlots - 1);
    return s;
}

uint32_t JnHashTableImpl::iIndexFind(LONG lKey) const
{
    if (!m_fIndexed) MakeIndex();
    return m_nSlots ? m_slots[nProbe(lKey)] : kNil;
}

void JnHashTableImpl::IndexGrow() const
{
    std::unique_ptr<Slot[]> old = std::move(m_slots);
    size_t nOld = m_nSlots;
    m_nSlots = nOld ? nOld * 2 : kFirstSlots;
    m_slots.reset(new Slot[m_nSlots]);
    std::fill_n(m_slots.get(), m_nSlots, kNil);
    for (size_t s = 0; s < nOld; ++s)
        if (old[s] != kNil) m_slots[nProbe(E(old[s]).lKey)] = old[s];
}

void JnHashTableImpl::IndexPush(uint32_t iElem)
{
    if ((m_nKeys + 1) * 4 > m_nSlots * 3) IndexGrow();
    Elem& e = E(iElem);
    Slot& slot = m_slots[nProbe(e.lKey)];
    if (slot == kNil) ++m_nKeys;
    e.iNextEq = slot;
    slot = iElem;
}

void JnHashTableImpl::MakeIndex() const
{
    m_fIndexed = true;
    auto* pThis = const_cast<JnHashTableImpl*>(this);
    // From each bucket's tail to its head, so that every key ends with its newest element
    // and each element leads to the next older one of its key.
    for (uint32_t iHead : m_heads) {
        uint32_t iTail = iHead;
        if (iTail == kNil) continue;
        while (E(iTail).iNext != kNil) iTail = E(iTail).iNext;
        for (uint32_t i = iTail; i != kNil; i = E(i).iPrev) pThis->IndexPush(i);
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
    while (m_slots[s] == kNil || E(m_slots[s]).lKey != lKey) s = (s + 1) & (m_nSlots - 1);
    // Backward shift: every later place of the run that may move into the hole does.
    for (size_t t = (s + 1) & (m_nSlots - 1); m_slots[t] != kNil; t = (t + 1) & (m_nSlots - 1)) {
        size_t home = nSlotOf(E(m_slots[t]).lKey);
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
    uint32_t& iHead = m_heads[static_cast<size_t>(iGetBucket(lKey))];
    E(i) = Elem{pData, lKey, iHead, kNil, kNil};
    if (iHead != kNil) E(iHead).iPrev = i;
    iHead = i;
    if (m_fIndexed) IndexPush(i);
    ++m_iCount;
    return pData;
}

void JnHashTableImpl::Unlink(uint32_t i)
{
    Elem& e = E(i);
    int b = iGetBucket(e.lKey);
    bool fEmptied = e.iPrev == kNil && e.iNext == kNil;
    for (JnHashWalkImpl* pWalk = m_pWalks; pWalk; pWalk = pWalk->m_pNextWalk)
        pWalk->ElemRemoved(b, i, e.iPrev, fEmptied);
    (e.iPrev != kNil ? E(e.iPrev).iNext : m_heads[static_cast<size_t>(b)]) = e.iNext;
    if (e.iNext != kNil) E(e.iNext).iPrev = e.iPrev;
    uint32_t iNewest = iIndexFind(e.lKey);
    if (iNewest == i) {
        if (e.iNextEq != kNil)
            m_slots[nProbe(e.lKey)] = e.iNextEq;
        else
            IndexErase(e.lKey);
    } else {
        uint32_t j = iNewest;
        while (E(j).iNextEq != i) j = E(j).iNextEq;
        E(j).iNextEq = e.iNextEq;
    }
    FreeElem(i);
    --m_iCount;
}

void* JnHashTableImpl::Remove(LONG lKey)
{
    uint32_t i = iIndexFind(lKey);
    if (i == kNil) return nullptr;
    void* pData = E(i).pData;
    Unlink(i);
    return pData;
}

int JnHashTableImpl::Remove(void* pData, LONG lKey)
{
    for (uint32_t i = iIndexFind(lKey); i != kNil; i = E(i).iNextEq) {
        if (E(i).pData == pData) {
            Unlink(i);
            return 1;
        }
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
    std::fill(m_heads.begin(), m_heads.end(), kNil);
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
    for (uint32_t i = iIndexFind(lKey); i != kNil; i = E(i).iNextEq)
        if (E(i).pData == pData) return 1;
    return 0;
}

int64_t JnHashTableImpl::lWalkPosition(const void* pData, LONG lKey) const
{
    int b = iGetBucket(lKey);
    int64_t n = 0;
    for (uint32_t i = m_heads[static_cast<size_t>(b)]; i != kNil; i = E(i).iNext, ++n)
        if (E(i).pData == pData && E(i).lKey == lKey) return (static_cast<int64_t>(b) << 32) + n;
    return -1;
}

std::vector<void*> JnHashTableImpl::Elements() const
{
    std::vector<void*> data;
    data.reserve(static_cast<size_t>(m_iCount));
    for (uint32_t iHead : m_heads)
        for (uint32_t i = iHead; i != kNil; i = E(i).iNext) data.push_back(E(i).pData);
    return data;
}
