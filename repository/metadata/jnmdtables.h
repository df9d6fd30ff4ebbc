// The containers, keyed hash tables and intrusive lists of the metamodel. Every use goes
// through the metamodel's accessors, so these can give way to the utility library's
// containers and hash tables without touching their callers.
#pragma once

#include "platform/ryutil/rytypes.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

// A list of pointers it does not own. Add puts an element first, AddToTail last; a list
// built unique refuses an element already present.
template <class T> class JnMdContainer {
public:
    explicit JnMdContainer(bool fUnique = false) : m_fUnique(fUnique) {}

    // 1 when the element was added; 0 for null or, in a unique list, a duplicate.
    int Add(T* p) {
        if (!p || (m_fUnique && Contains(p))) return 0;
        m_items.push_front(p);
        return 1;
    }
    int AddToTail(T* p) {
        if (!p || (m_fUnique && Contains(p))) return 0;
        m_items.push_back(p);
        return 1;
    }
    // Removes the first entry equal to p; 1 when there was one.
    int Remove(const T* p) {
        auto it = std::find(m_items.begin(), m_items.end(), p);
        if (it == m_items.end()) return 0;
        m_items.erase(it);
        return 1;
    }
    // Removes every entry equal to p; the count removed.
    int RemoveAll(const T* p) {
        auto n = m_items.size();
        m_items.erase(std::remove(m_items.begin(), m_items.end(), p), m_items.end());
        return static_cast<int>(n - m_items.size());
    }
    // Appends every element of the other list in its order.
    void CopyContainer(const JnMdContainer& other) {
        for (T* p : other.m_items)
            AddToTail(p);
    }
    void Empty() { m_items.clear(); }
    void SetUnique(bool fUnique) { m_fUnique = fUnique; }
    int Count() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    bool Contains(const T* p) const { return std::find(m_items.begin(), m_items.end(), p) != m_items.end(); }
    T* First() const { return m_items.empty() ? nullptr : m_items.front(); }
    T* At(int i) const { return i >= 0 && i < Count() ? m_items[static_cast<size_t>(i)] : nullptr; }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::deque<T*> m_items;
    bool m_fUnique;
};

// A hash table of pointers keyed by a 32-bit id, with a fixed number of buckets (at
// least 10). An element goes to the head of the chain of bucket |key| modulo the count;
// a lookup finds the newest element of a key. The table keeps one walk position for
// GetFirst/GetNext; ForEach walks independently of it, in the same order.
template <class T> class JnMdHashTable {
public:
    explicit JnMdHashTable(int iBuckets) : m_buckets(static_cast<size_t>(std::max(iBuckets, 10))) {}

    int Buckets() const { return static_cast<int>(m_buckets.size()); }
    int Count() const { return m_iCount; }

    void Add(T* p, LONG key) {
        // A chain is kept oldest first in its vector; its head is the back.
        Chain(key).push_back({key, p});
        ++m_iCount;
    }
    T* Find(LONG key) const {
        const auto& chain = Chain(key);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (it->first == key) return it->second;
        return nullptr;
    }
    // Removes the newest entry of the key (of the key and element); 1 when there was one.
    int Remove(LONG key) {
        return RemoveIf(key, [key](const Entry& e) { return e.first == key; });
    }
    int Remove(LONG key, const T* p) {
        return RemoveIf(key, [key, p](const Entry& e) { return e.first == key && e.second == p; });
    }
    // Removes the element wherever it is, under any key; 1 when it was there.
    int RemoveElem(const T* p) {
        for (size_t b = 0; b < m_buckets.size(); ++b) {
            auto& chain = m_buckets[b];
            for (size_t i = chain.size(); i-- > 0;)
                if (chain[i].second == p) {
                    EraseAt(b, i);
                    return 1;
                }
        }
        return 0;
    }
    void Empty() {
        for (auto& chain : m_buckets)
            chain.clear();
        m_iCount = 0;
        m_iWalkBucket = m_buckets.size();
    }

    // The built-in walk: bucket by bucket, newest first within a bucket; null at the end.
    T* GetFirst() {
        m_iWalkBucket = 0;
        m_iWalkDepth = 0;
        return GetNext();
    }
    T* GetNext() {
        while (m_iWalkBucket < m_buckets.size()) {
            const auto& chain = m_buckets[m_iWalkBucket];
            if (m_iWalkDepth < chain.size()) return chain[chain.size() - 1 - m_iWalkDepth++].second;
            ++m_iWalkBucket;
            m_iWalkDepth = 0;
        }
        return nullptr;
    }

    // Calls fn(T*) for every element in walk order, without the built-in position.
    template <class F> void ForEach(F fn) const {
        for (const auto& chain : m_buckets)
            for (auto it = chain.rbegin(); it != chain.rend(); ++it)
                fn(it->second);
    }
    // The elements in walk order.
    std::vector<T*> Elements() const {
        std::vector<T*> v;
        v.reserve(static_cast<size_t>(m_iCount));
        ForEach([&v](T* p) { v.push_back(p); });
        return v;
    }

private:
    using Entry = std::pair<LONG, T*>;

    size_t BucketOf(LONG key) const {
        uint32_t u = key < 0 ? 0u - static_cast<uint32_t>(key) : static_cast<uint32_t>(key);
        return u % m_buckets.size();
    }
    std::vector<Entry>& Chain(LONG key) { return m_buckets[BucketOf(key)]; }
    const std::vector<Entry>& Chain(LONG key) const { return m_buckets[BucketOf(key)]; }

    template <class P> int RemoveIf(LONG key, P pred) {
        size_t b = BucketOf(key);
        auto& chain = m_buckets[b];
        for (size_t i = chain.size(); i-- > 0;)
            if (pred(chain[i])) {
                EraseAt(b, i);
                return 1;
            }
        return 0;
    }
    void EraseAt(size_t b, size_t i) {
        auto& chain = m_buckets[b];
        // Keeps the walk on the element that would have come next.
        if (b == m_iWalkBucket && m_iWalkDepth > 0 && chain.size() - 1 - i < m_iWalkDepth) --m_iWalkDepth;
        chain.erase(chain.begin() + static_cast<std::ptrdiff_t>(i));
        --m_iCount;
    }

    std::vector<std::vector<Entry>> m_buckets;
    int m_iCount = 0;
    size_t m_iWalkBucket = SIZE_MAX;
    size_t m_iWalkDepth = 0;
};

// The intrusive list node. A node that belongs to no list is marked so (and has no links);
// putting it into a second list does nothing.
template <class T> class JnMdListNode {
public:
    JnMdListNode() = default;
    JnMdListNode(const JnMdListNode&) = delete;
    JnMdListNode& operator=(const JnMdListNode&) = delete;

    // The two links; the last node of a list has a null next link.
    T*& Next() { return m_pNext; }
    T*& Prev() { return m_pPrev; }
    T* Next() const { return m_pNext; }
    bool fIsLinked() const { return m_fLinked; }

private:
    template <class U> friend class JnMdListHead;
    T* m_pNext = nullptr;
    T* m_pPrev = nullptr;
    bool m_fLinked = false;
};

// The head of an intrusive list of T, a class derived from JnMdListNode<T>.
template <class T> class JnMdListHead {
public:
    T* First() const { return m_pFirst; }
    T* Last() const { return m_pLast; }
    bool IsEmpty() const { return m_pFirst == nullptr; }

    // A node that already belongs to a list is left where it is.
    void AddHead(T* p) {
        JnMdListNode<T>* n = p;
        if (!p || n->fIsLinked()) return;
        n->m_fLinked = true;
        n->Next() = m_pFirst;
        n->Prev() = nullptr;
        if (m_pFirst)
            static_cast<JnMdListNode<T>*>(m_pFirst)->Prev() = p;
        else
            m_pLast = p;
        m_pFirst = p;
    }
    void AddTail(T* p) {
        JnMdListNode<T>* n = p;
        if (!p || n->fIsLinked()) return;
        n->m_fLinked = true;
        n->Prev() = m_pLast;
        n->Next() = nullptr;
        if (m_pLast)
            static_cast<JnMdListNode<T>*>(m_pLast)->Next() = p;
        else
            m_pFirst = p;
        m_pLast = p;
    }
    // Takes the node out of this list, fixing its neighbours or the head and tail.
    void UnLink(T* p) {
        JnMdListNode<T>* n = p;
        if (!p || !n->fIsLinked()) return;
        T* pNext = n->Next();
        T* pPrev = n->Prev();
        if (pPrev)
            static_cast<JnMdListNode<T>*>(pPrev)->Next() = pNext;
        else
            m_pFirst = pNext;
        if (pNext)
            static_cast<JnMdListNode<T>*>(pNext)->Prev() = pPrev;
        else
            m_pLast = pPrev;
        n->m_pNext = nullptr;
        n->m_pPrev = nullptr;
        n->m_fLinked = false;
    }

private:
    T* m_pFirst = nullptr;
    T* m_pLast = nullptr;
};
