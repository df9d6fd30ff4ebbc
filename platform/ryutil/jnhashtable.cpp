// The keyed hash table and its walk positions.
#include "platform/ryutil/jnhashtable.h"

#include <algorithm>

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
HashElem* JnHashWalkImpl::pFirstFrom(int iBucket)
{
    const int n = m_pTable->iGetBuckets();
    for (int b = iBucket; b < n; ++b) {
        if (HashElem* p = m_pTable->m_buckets[static_cast<size_t>(b)]) {
            m_eState = kOn;
            m_iBucket = b;
            m_pElem = p;
            return p;
        }
    }
    m_eState = kEnd;
    m_pElem = nullptr;
    return nullptr;
}

// The element that follows the current element or the gap, within its bucket.
HashElem* JnHashWalkImpl::pAfterPosition() const
{
    if (m_eState == kOn) return m_pElem->pNext;
    if (m_eState == kGap) return m_pElem ? m_pElem->pNext : m_pTable->m_buckets[static_cast<size_t>(m_iBucket)];
    return nullptr;
}

void* JnHashWalkImpl::GetFirst()
{
    if (!m_pTable) return nullptr;
    HashElem* p = pFirstFrom(0);
    return p ? p->pData : nullptr;
}

void* JnHashWalkImpl::GetNext()
{
    if (!m_pTable || m_eState == kEnd) return nullptr;
    if (m_eState == kNone) return GetFirst();
    if (HashElem* p = pAfterPosition()) {
        m_eState = kOn;
        m_pElem = p;
        return p->pData;
    }
    HashElem* p = pFirstFrom(m_iBucket + 1);
    return p ? p->pData : nullptr;
}

void* JnHashWalkImpl::Find(LONG lKey)
{
    if (!m_pTable) return nullptr;
    m_iBucket = m_pTable->iGetBucket(lKey);
    m_eState = kGap;
    m_pElem = nullptr;
    return GetNextEQ(lKey);
}

void* JnHashWalkImpl::GetNextEQ(LONG lKey)
{
    if (!m_pTable) return nullptr;
    int iBucket = m_pTable->iGetBucket(lKey);
    int fContinue = (m_eState == kOn && m_pElem->lKey == lKey) || (m_eState == kGap && m_iBucket == iBucket);
    if (!fContinue) return Find(lKey);
    HashElem* pPrev = m_pElem;
    for (HashElem* p = pAfterPosition(); p; pPrev = p, p = p->pNext) {
        if (p->lKey == lKey) {
            m_eState = kOn;
            m_pElem = p;
            return p->pData;
        }
    }
    // Exhausted: the gap at the end of the bucket, so that further calls answer null too.
    m_eState = kGap;
    m_pElem = pPrev;
    return nullptr;
}

void JnHashWalkImpl::ReSetCurrent()
{
    m_eState = kNone;
    m_pElem = nullptr;
}

void JnHashWalkImpl::ElemRemoved(int iBucket, HashElem* pElem, HashElem* pPrev)
{
    if ((m_eState == kOn || m_eState == kGap) && m_iBucket == iBucket && m_pElem == pElem) {
        m_eState = kGap;
        m_pElem = pPrev;
    }
}

JnHashTableImpl::JnHashTableImpl(int iBuckets)
    : m_buckets(static_cast<size_t>(std::max(iBuckets, 10)), nullptr), m_walk(*this)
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
    return static_cast<int>(uMag % static_cast<uint32_t>(m_buckets.size()));
}

void* JnHashTableImpl::Add(void* pData, LONG lKey)
{
    HashElem*& pHead = m_buckets[static_cast<size_t>(iGetBucket(lKey))];
    pHead = new HashElem{pData, lKey, pHead};
    ++m_iCount;
    return pData;
}

void JnHashTableImpl::Unlink(int iBucket, HashElem* pElem, HashElem* pPrev)
{
    for (JnHashWalkImpl* pWalk = m_pWalks; pWalk; pWalk = pWalk->m_pNextWalk) pWalk->ElemRemoved(iBucket, pElem, pPrev);
    (pPrev ? pPrev->pNext : m_buckets[static_cast<size_t>(iBucket)]) = pElem->pNext;
    --m_iCount;
    delete pElem;
}

void* JnHashTableImpl::Remove(LONG lKey)
{
    int b = iGetBucket(lKey);
    HashElem* pPrev = nullptr;
    for (HashElem* p = m_buckets[static_cast<size_t>(b)]; p; pPrev = p, p = p->pNext) {
        if (p->lKey == lKey) {
            void* pData = p->pData;
            Unlink(b, p, pPrev);
            return pData;
        }
    }
    return nullptr;
}

int JnHashTableImpl::Remove(void* pData, LONG lKey)
{
    int b = iGetBucket(lKey);
    HashElem* pPrev = nullptr;
    for (HashElem* p = m_buckets[static_cast<size_t>(b)]; p; pPrev = p, p = p->pNext) {
        if (p->lKey == lKey && p->pData == pData) {
            Unlink(b, p, pPrev);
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
    for (HashElem*& pHead : m_buckets) {
        while (HashElem* p = pHead) {
            pHead = p->pNext;
            delete p;
        }
    }
    m_iCount = 0;
    for (JnHashWalkImpl* pWalk = m_pWalks; pWalk; pWalk = pWalk->m_pNextWalk) pWalk->ReSetCurrent();
}

std::vector<void*> JnHashTableImpl::Elements() const
{
    std::vector<void*> data;
    data.reserve(static_cast<size_t>(m_iCount));
    for (HashElem* pHead : m_buckets)
        for (HashElem* p = pHead; p; p = p->pNext) data.push_back(p->pData);
    return data;
}
