// The containers, keyed hash tables and intrusive lists of the metamodel: the utility
// library's containers and hash tables with the questions the metamodel asks of them.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnhashtable.h"
#include "platform/ryutil/rytypes.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// A list of pointers it does not own: the utility library's container with the few
// questions the metamodel asks of it. Add puts an element first, AddToTail last; a list
// built unique refuses an element already present; null is never added.
template <class T> class JnMdContainer : public JnContainer<T> {
public:
    explicit JnMdContainer(bool fUnique = false) : JnContainer<T>(fUnique ? 1 : 0) {}

    // 1 when the element was added; 0 for null or, in a unique list, a duplicate.
    int Add(T* p) { return p ? JnContainer<T>::Add(p) : 0; }
    int AddToTail(T* p) { return p ? JnContainer<T>::AddToTail(p) : 0; }
    // Removes the first entry equal to p; 1 when there was one.
    int Remove(const T* p) { return JnContainer<T>::Remove(const_cast<T*>(p)); }
    // Removes every entry equal to p; the count removed.
    int RemoveAll(const T* p)
    {
        int n = 0;
        while (Remove(p)) ++n;
        return n;
    }
    void Empty() { this->FlushElems(); }
    void SetUnique(bool fUnique) { this->SetTestUnique(fUnique ? 1 : 0); }
    int Count() const { return this->iGetLength(); }
    bool IsEmpty() const { return this->iGetLength() == 0; }
    bool Contains(const T* p) const { return this->Has(const_cast<T*>(p)) != 0; }
    T* First() const { return this->PeekHead(); }
    T* At(int i) const
    {
        for (T* p : *this)
            if (i-- == 0) return p;
        return nullptr;
    }
};

// A list of pointers in one block of memory, one pointer an element, for lists that grow
// with the model: the questions of JnMdContainer. Add puts an element first, AddToTail last;
// null is never added.
template <class T> class JnMdPtrList {
public:
    int Add(T* p)
    {
        if (!p) return 0;
        m_elems.insert(m_elems.begin(), p);
        return 1;
    }
    int AddToTail(T* p)
    {
        if (!p) return 0;
        m_elems.push_back(p);
        return 1;
    }
    // Removes the first entry equal to p; 1 when there was one.
    int Remove(const T* p)
    {
        auto it = std::find(m_elems.begin(), m_elems.end(), p);
        if (it == m_elems.end()) return 0;
        m_elems.erase(it);
        return 1;
    }
    void Empty() { std::vector<T*>().swap(m_elems); }
    // Room for n more entries.
    void Reserve(int n) { m_elems.reserve(m_elems.size() + static_cast<size_t>(std::max(n, 0))); }
    int Count() const { return static_cast<int>(m_elems.size()); }
    bool IsEmpty() const { return m_elems.empty(); }
    bool Contains(const T* p) const { return std::find(m_elems.begin(), m_elems.end(), p) != m_elems.end(); }
    T* First() const { return m_elems.empty() ? nullptr : m_elems.front(); }
    T* At(int i) const { return i >= 0 && i < Count() ? m_elems[static_cast<size_t>(i)] : nullptr; }
    typename std::vector<T*>::const_iterator begin() const { return m_elems.begin(); }
    typename std::vector<T*>::const_iterator end() const { return m_elems.end(); }

private:
    std::vector<T*> m_elems;
};

// A hash table of pointers keyed by a 32-bit id: the utility library's table (at least 10
// buckets; an element goes to the head of the chain of bucket |key| modulo the count; a
// lookup finds the newest element of a key through the table's index). GetFirst/GetNext
// use the table's built-in walk; Find, ForEach and Elements leave it where it is.
template <class T> class JnMdHashTable {
public:
    explicit JnMdHashTable(int iBuckets) : m_table(iBuckets), m_find(m_table) {}
    JnMdHashTable(const JnMdHashTable&) = delete;
    JnMdHashTable& operator=(const JnMdHashTable&) = delete;

    int Buckets() const { return m_table.iGetBuckets(); }
    int Count() const { return m_table.iGetCount(); }

    void Add(T* p, LONG key) { m_table.Add(p, key); }
    T* Find(LONG key) const { return m_find.Find(key); }
    // Hints ahead of a run of Finds (JnHashTableImpl::PrefetchPlace, PrefetchEntry, pPeek).
    void PrefetchPlace(LONG key) const { m_table.PrefetchPlace(key); }
    void PrefetchEntry(LONG key) const { m_table.PrefetchEntry(key); }
    T* Peek(LONG key) const { return static_cast<T*>(m_table.pPeek(key)); }
    // Removes the newest entry of the key (of the key and element); 1 when there was one.
    int Remove(LONG key) { return m_table.Remove(key) ? 1 : 0; }
    int Remove(LONG key, const T* p) { return m_table.Remove(const_cast<T*>(p), key); }
    // Removes the element wherever it is, under any key; 1 when it was there.
    int RemoveElem(const T* p)
    {
        JnHashWalk<T> walk(m_table);
        for (T* q = walk.GetFirst(); q; q = walk.GetNext())
            if (q == p) return m_table.Remove(q, walk.lGetKey());
        return 0;
    }
    void Empty() { m_table.Init(); }
    // For a table mostly walked: its index is made at the first lookup of a key.
    void DeferIndex() { m_table.DeferIndex(); }
    // Sizes the index at once for that many more elements.
    void Reserve(int nMore) { m_table.Reserve(nMore); }
    // Whether the element is held under the key; where it comes in a walk (smaller first,
    // -1 when it is not held there).
    bool Has(LONG key, const T* p) const { return m_table.fHas(p, key) != 0; }
    int64_t WalkPosition(LONG key, const T* p) const { return m_table.lWalkPosition(p, key); }

    // The built-in walk: bucket by bucket, newest first within a bucket; null at the end.
    T* GetFirst() { return m_table.GetFirst(); }
    T* GetNext() { return m_table.GetNext(); }

    // Calls fn(T*) for every element in walk order, in place, without the built-in
    // position: an element removed meanwhile is passed over.
    template <class F> void ForEach(F fn) const
    {
        m_table.ForEach([&fn](void* p) { fn(static_cast<T*>(p)); });
    }
    // The elements in walk order, as they are now.
    std::vector<T*> Elements() const
    {
        std::vector<T*> v;
        v.reserve(static_cast<size_t>(m_table.iGetCount()));
        m_table.ForEach([&v](void* p) { v.push_back(static_cast<T*>(p)); });
        return v;
    }

private:
    mutable JnHashTable<T> m_table;
    mutable JnHashWalk<T> m_find;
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
    void AddHead(T* p)
    {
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
    void AddTail(T* p)
    {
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
    void UnLink(T* p)
    {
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
