// The keyed hash table of every deliverable: a fixed array of buckets of chained entries
// (data, 32-bit key), one built-in walk position, and walkers of its own for walks that
// must not disturb it. The buckets give the order of every walk; an index by key that
// grows with the table finds a key without walking its bucket.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

class JnHashTableImpl;

// A walk position over a table. Removing the element it stands on (by any means) leaves it
// in the gap, so that the walk goes on with the element that followed.
class JnHashWalkImpl {
public:
    explicit JnHashWalkImpl(JnHashTableImpl& table);
    JnHashWalkImpl(const JnHashWalkImpl&) = delete;
    JnHashWalkImpl& operator=(const JnHashWalkImpl&) = delete;
    ~JnHashWalkImpl();

    // Every element, bucket by bucket and each bucket from its head; null at the end.
    // GetNext without a position starts with GetFirst.
    void* GetFirst();
    void* GetNext();
    // The first element of the key, made current; null when none.
    void* Find(LONG lKey);
    // The next element of the key after the current one; starts with Find when the current
    // element is not of that key.
    void* GetNextEQ(LONG lKey);
    // Forgets the current element.
    void ReSetCurrent();
    // The current element's key, 0 when not on an element.
    LONG lGetKey() const;

private:
    friend class JnHashTableImpl;
    // kBefore: in a gap of m_iBucket whose next element is the one at m_iElem (entries move
    // up their bucket as the ones before them go, so the handle keeps naming that place).
    // kBeforeHead: before the head of m_iBucket, whatever it is when the walk goes on.
    // kBucketEnd: after the last element of m_iBucket, wherever elements come or go.
    enum State { kNone, kOn, kBefore, kBeforeHead, kBucketEnd, kEnd };

    void* pOnFirstFrom(uint32_t iElem);
    void* pFirstFrom(int iBucket);
    void* pEndOfBucket();
    void ElemRemoved(int iBucket, uint32_t iElem, uint32_t iNext, bool fHead, bool fBucketEmptied);

    JnHashTableImpl* m_pTable;
    State m_eState = kNone;
    int m_iBucket = 0;
    uint32_t m_iElem = 0;
    JnHashWalkImpl* m_pNextWalk = nullptr;
    JnHashWalkImpl* m_pPrevWalk = nullptr;
};

// Bucket of a key: the key's magnitude modulo the bucket count. A new element goes to the
// head of its bucket, so equal keys are found newest first. The table owns its entries,
// never the data.
class JnHashTableImpl {
public:
    // At least 10 buckets.
    explicit JnHashTableImpl(int iBuckets);
    JnHashTableImpl(const JnHashTableImpl&) = delete;
    JnHashTableImpl& operator=(const JnHashTableImpl&) = delete;
    ~JnHashTableImpl();

    // Adds the element (equal keys allowed) and answers the data; null, as a consistency
    // failure, once the table holds 2^30 - 1 entries.
    void* Add(void* pData, LONG lKey);
    // Removes the first element of the key and answers its data; null when none.
    void* Remove(LONG lKey);
    // Removes the element of that data under that key; 1 when there was one.
    int Remove(void* pData, LONG lKey);
    // Moves the element of that data from the old key to the new one; 1 when it was there.
    int ChangeKey(void* pData, LONG lOldKey, LONG lNewKey);
    // Empties the buckets and forgets every walk position; the data are not touched.
    void Init();
    void Reset() { Init(); }
    // For a table that is mostly walked: its index is made when a key is first looked up
    // (and kept from then on), not while the table fills.
    void DeferIndex();
    // Sizes the index at once for that many more keys, as the adds would have grown it, so
    // that filling the table does not grow it step by step.
    void Reserve(int nMore);

    // The built-in walk position.
    void* GetFirst() { return m_walk.GetFirst(); }
    void* GetNext() { return m_walk.GetNext(); }
    void* Find(LONG lKey) { return m_walk.Find(lKey); }
    void* GetNextEQ(LONG lKey) { return m_walk.GetNextEQ(lKey); }
    void ReSetCurrent() { m_walk.ReSetCurrent(); }
    LONG lGetKey() const { return m_walk.lGetKey(); }

    int iGetCount() const { return m_iCount; }
    int iGetBuckets() const { return static_cast<int>(m_heads.size()); }
    int iGetBucket(LONG lKey) const;

    // Whether the data is held under the key.
    int fHas(const void* pData, LONG lKey) const;
    // Where the element of that data under that key comes in a walk: walks meet smaller
    // positions first. -1 when the table does not hold it.
    int64_t lWalkPosition(const void* pData, LONG lKey) const;

    // Calls fn(data) for every element in walk order, in place: an element removed meanwhile
    // is passed over, one added to a bucket still ahead is met.
    template <class F> void ForEach(F fn)
    {
        JnHashWalkImpl walk(*this);
        for (void* p = walk.GetFirst(); p; p = walk.GetNext()) fn(p);
    }
    // Every element's data, in walk order.
    std::vector<void*> Elements() const;

    // Hints for a run of lookups whose keys are known ahead, so that their misses of the
    // cache overlap instead of following one another: the key's place in the index is brought
    // towards the cache; then, once it is there, the entry it names; pPeek then answers that
    // entry's data when it is the key's (null otherwise, without probing further). None of
    // them changes the table or a walk; a table whose index is not made yet is left alone.
    void PrefetchPlace(LONG lKey) const;
    void PrefetchEntry(LONG lKey) const;
    void* pPeek(LONG lKey) const;

private:
    friend class JnHashWalkImpl;
    // Handles take the low 30 bits of a link; kNil is none.
    static constexpr uint32_t kNil = 0x3FFFFFFFu;
    static constexpr uint32_t kOlderOfKey = 0x40000000u;
    static constexpr uint32_t kDead = 0x80000000u;

    // An entry of 16 bytes: the data, the key and one link, the handle of the next entry of
    // the bucket (newest first), with two flags: an older entry of the same key follows in
    // the bucket, and the entry is dead. An entry taken out of a bucket takes in the one
    // after it, so that no link leads back; the last one of a bucket of several stays in
    // place dead instead, and is passed over until the entry before it goes too.
    struct Elem {
        void* pData;
        LONG lKey;
        uint32_t uLink;

        uint32_t iNext() const { return uLink & kNil; }
        bool fOlderOfKey() const { return (uLink & kOlderOfKey) != 0; }
        bool fDead() const { return (uLink & kDead) != 0; }
        void SetOlderOfKey(bool f) { uLink = f ? uLink | kOlderOfKey : uLink & ~kOlderOfKey; }
    };
    static_assert(sizeof(void*) != 8 || sizeof(Elem) == 16);
    // A place of the index: the handle of the newest entry of a key, which holds the key, and
    // in the two bits above the handle two bits of the key's mix (a tag), so that a probe
    // passes over most places of other keys without reading their entries.
    using Slot = uint32_t;
    static constexpr uint32_t kTagBits = ~kNil;

    Elem& E(uint32_t i);
    const Elem& E(uint32_t i) const;
    uint32_t iNewElem();
    void FreeElem(uint32_t i);
    // The first live entry of the key from iFrom on in its bucket; kNil when none.
    uint32_t iOfKeyFrom(uint32_t iFrom, LONG lKey) const;
    // Takes the entry out; iNewer is the next newer entry of its key, kNil when it is the
    // newest.
    void Unlink(uint32_t i, uint32_t iNewer);

    // The index: open addressing over a power of two of places, at most three quarters full.
    // Lookups make a deferred index first.
    static uint32_t uMix(LONG lKey);
    size_t nSlotOf(LONG lKey) const;
    uint32_t iIndexFind(LONG lKey) const;
    // The place of the key, or the free place where it would go.
    size_t nProbe(LONG lKey) const;
    // Makes the element the newest of its key.
    void IndexPush(uint32_t iElem);
    void IndexErase(LONG lKey);
    void IndexGrow() const;
    void IndexGrowTo(size_t nSlots) const;
    void MakeIndex() const;

    std::vector<uint32_t> m_heads;
    // The buckets given a first entry since the table was emptied, while they are few, so
    // that emptying or listing a table that holds little costs what it holds, not its size.
    mutable std::vector<uint32_t> m_used;
    bool m_fUsedAll = false;
    // The entries live in blocks that double in size (block k holds 16 << k entries), so
    // that a handle stays valid for the entry's life and no entry is allocated alone.
    std::vector<std::unique_ptr<Elem[]>> m_blocks;
    uint32_t m_nMade = 0;
    uint32_t m_iFree = kNil;
    mutable std::unique_ptr<Slot[]> m_slots;
    mutable size_t m_nSlots = 0;
    mutable size_t m_nKeys = 0;
    bool m_fDeferIndex = false;
    mutable bool m_fIndexed = true;
    int m_iCount = 0;
    JnHashWalkImpl* m_pWalks = nullptr;
    JnHashWalkImpl m_walk;
};

template <class T> class JnHashTable : public JnHashTableImpl {
public:
    explicit JnHashTable(int iBuckets) : JnHashTableImpl(iBuckets) {}

    T* Add(T* p, LONG lKey) { return static_cast<T*>(JnHashTableImpl::Add(p, lKey)); }
    T* Remove(LONG lKey) { return static_cast<T*>(JnHashTableImpl::Remove(lKey)); }
    int Remove(T* p, LONG lKey) { return JnHashTableImpl::Remove(p, lKey); }
    int ChangeKey(T* p, LONG lOldKey, LONG lNewKey) { return JnHashTableImpl::ChangeKey(p, lOldKey, lNewKey); }
    T* GetFirst() { return static_cast<T*>(JnHashTableImpl::GetFirst()); }
    T* GetNext() { return static_cast<T*>(JnHashTableImpl::GetNext()); }
    T* Find(LONG lKey) { return static_cast<T*>(JnHashTableImpl::Find(lKey)); }
    T* GetNextEQ(LONG lKey) { return static_cast<T*>(JnHashTableImpl::GetNextEQ(lKey)); }

    // Empties the table; with fDelete the data are deleted too (each once), after the
    // entries are gone.
    void Flush(int fDelete)
    {
        std::vector<void*> data;
        if (fDelete) data = Elements();
        Init();
        DeleteOnce(data);
    }
    // Removes and deletes the elements whose key has the alias in its high byte (the key
    // shifted right by 24 with its sign), for tables keyed by surrogate.
    void DeleteByMdl(int iAlias)
    {
        std::vector<std::pair<void*, LONG>> doomed;
        JnHashWalkImpl walk(*this);
        for (void* p = walk.GetFirst(); p; p = walk.GetNext())
            if ((walk.lGetKey() >> 24) == iAlias) doomed.emplace_back(p, walk.lGetKey());
        std::vector<void*> data;
        for (auto& [p, lKey] : doomed) {
            JnHashTableImpl::Remove(p, lKey);
            data.push_back(p);
        }
        DeleteOnce(data);
    }

private:
    static void DeleteOnce(std::vector<void*>& data)
    {
        std::unordered_set<void*> seen;
        for (void* p : data)
            if (seen.insert(p).second) delete static_cast<T*>(p);
    }
};

template <class T> class JnHashWalk : public JnHashWalkImpl {
public:
    explicit JnHashWalk(JnHashTable<T>& table) : JnHashWalkImpl(table) {}
    T* GetFirst() { return static_cast<T*>(JnHashWalkImpl::GetFirst()); }
    T* GetNext() { return static_cast<T*>(JnHashWalkImpl::GetNext()); }
    T* Find(LONG lKey) { return static_cast<T*>(JnHashWalkImpl::Find(lKey)); }
    T* GetNextEQ(LONG lKey) { return static_cast<T*>(JnHashWalkImpl::GetNextEQ(lKey)); }
};
