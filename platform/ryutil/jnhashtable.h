// The keyed hash table of every deliverable: a fixed array of buckets of chained entries
// (data, 32-bit key, next), one built-in walk position, and walkers of its own for walks
// that must not disturb it.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <unordered_set>
#include <utility>
#include <vector>

struct HashElem {
    void* pData;
    LONG lKey;
    HashElem* pNext;
};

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
    LONG lGetKey() const { return m_eState == kOn ? m_pElem->lKey : 0; }

private:
    friend class JnHashTableImpl;
    enum State { kNone, kOn, kGap, kEnd };

    HashElem* pFirstFrom(int iBucket);
    HashElem* pAfterPosition() const;
    void ElemRemoved(int iBucket, HashElem* pElem, HashElem* pPrev);

    JnHashTableImpl* m_pTable;
    State m_eState = kNone;
    int m_iBucket = 0;
    // kOn: the current element. kGap: the element before the gap in m_iBucket, null for
    // the gap before the bucket's head.
    HashElem* m_pElem = nullptr;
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

    // Adds the element (equal keys allowed) and answers the data.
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

    // The built-in walk position.
    void* GetFirst() { return m_walk.GetFirst(); }
    void* GetNext() { return m_walk.GetNext(); }
    void* Find(LONG lKey) { return m_walk.Find(lKey); }
    void* GetNextEQ(LONG lKey) { return m_walk.GetNextEQ(lKey); }
    void ReSetCurrent() { m_walk.ReSetCurrent(); }
    LONG lGetKey() const { return m_walk.lGetKey(); }

    int iGetCount() const { return m_iCount; }
    int iGetBuckets() const { return static_cast<int>(m_buckets.size()); }
    int iGetBucket(LONG lKey) const;

    // Every element's data, in walk order.
    std::vector<void*> Elements() const;

private:
    friend class JnHashWalkImpl;

    void Unlink(int iBucket, HashElem* pElem, HashElem* pPrev);

    std::vector<HashElem*> m_buckets;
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
