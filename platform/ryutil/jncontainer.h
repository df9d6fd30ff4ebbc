// The pointer container of every deliverable and its iterator: a doubly linked list of
// element pointers, each with a 32-bit element flag, plus the typed templates over them
// and the container sort.
#pragma once

#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rytypes.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_map>

// Answers negative when the first element comes first, 0 when equal, positive otherwise.
using JnCompareFn = int (*)(void*, void*);

class JnIteratorImpl;

// The nodes of every container come from one pool.
struct JnContainerNode {
    void* pData;
    DWORD dwFlag;
    JnContainerNode* pNext;
    JnContainerNode* pPrev;

    RY_POOLED_CLASS;
};

// A list of pointers to elements it does not own. With the uniqueness test on, an element
// already present is refused. Every removal keeps the iterators walking the container valid.
class JnContainerImpl {
public:
    explicit JnContainerImpl(int fTestUnique = 0);
    // A copy holds the same element pointers (and flags) in its own list.
    JnContainerImpl(const JnContainerImpl& other);
    JnContainerImpl& operator=(const JnContainerImpl& other);
    ~JnContainerImpl();

    // Each adding operation answers 1, or 0 when the uniqueness test refuses the element.
    // At the head, so the element added last comes first.
    int Add(void* pData, DWORD dwFlag = 0);
    int AddToTail(void* pData, DWORD dwFlag = 0);
    // Right after the first occurrence of pAfter; at the tail when pAfter is absent.
    int Append(void* pAfter, void* pData, DWORD dwFlag = 0);
    // Right before the first occurrence of pBefore; at the head when pBefore is absent.
    int InsertBefore(void* pBefore, void* pData, DWORD dwFlag = 0);
    // Before the first element that compares greater, so after its equals; at the tail
    // without a comparison.
    int AddSorted(void* pData, JnCompareFn pfnCompare, DWORD dwFlag = 0);
    // Appends the other container's elements in order, as the uniqueness test admits them.
    void CopyContainer(const JnContainerImpl& other);

    // Removes the first occurrence; 1 when there was one.
    int Remove(void* pData);
    // 1-based position of the first occurrence, 0 when absent.
    int Has(void* pData) const;
    int iGetLength() const { return m_iLength; }
    void* PeekHead() const { return m_pHead ? m_pHead->pData : nullptr; }
    void* PeekTail() const { return m_pTail ? m_pTail->pData : nullptr; }

    // Empty the container; the elements are not touched.
    void FlushElems();
    void InitContainer() { FlushElems(); }

    void SetTestUnique(int fTestUnique);
    int fGetTestUnique() const { return m_fTestUnique; }

    // The first node of the list, for walks that need no iterator.
    const JnContainerNode* pHeadNode() const { return m_pHead; }

private:
    friend class JnIteratorImpl;
    friend void SortContainer(JnContainerImpl& container, JnCompareFn pfnCompare);

    int fAdmits(void* pData) const;
    JnContainerNode* pFindNode(void* pData) const;
    int LinkBefore(JnContainerNode* pAt, void* pData, DWORD dwFlag);
    void Unlink(JnContainerNode* pNode);
    void CopyElems(const JnContainerImpl& other);

    JnContainerNode* m_pHead = nullptr;
    JnContainerNode* m_pTail = nullptr;
    int m_iLength = 0;
    int m_fTestUnique = 0;
    // Occurrence counts of the elements, kept while the uniqueness test is on so that the
    // test costs no walk.
    std::unique_ptr<std::unordered_map<void*, int>> m_pCounts;
    // The iterators attached to this container, told of every removal.
    JnIteratorImpl* m_pIters = nullptr;
};

// A walk over a container, forwards or backwards. A fresh iterator stands before the first
// element for Walk and after the last for WalkBack. Removing the current element (through
// the iterator or otherwise) leaves the iterator between its neighbours, so the next Walk
// answers the element that followed it and the next WalkBack the one that preceded it.
class JnIteratorImpl {
public:
    explicit JnIteratorImpl(JnContainerImpl& container);
    explicit JnIteratorImpl(JnContainerImpl* pContainer);
    // A walk over a container that the iterator must not change: Remove is refused.
    explicit JnIteratorImpl(const JnContainerImpl& container);
    JnIteratorImpl(const JnIteratorImpl& other);
    JnIteratorImpl& operator=(const JnIteratorImpl&) = delete;
    ~JnIteratorImpl();

    // Move to the next (previous) element; 1 while on an element.
    int Walk();
    int WalkBack();
    // Back to the fresh state.
    void ReStart();
    // The current element and its flag; null and 0 when not on an element.
    void* Data() const { return m_eState == kOn ? m_pNode->pData : nullptr; }
    DWORD Flag() const { return m_eState == kOn ? m_pNode->dwFlag : 0; }
    // 1-based position of the current element, 0 when not on an element.
    int Position() const;
    // Removes the current element from the container; 1 when there was one.
    int Remove();

private:
    friend class JnContainerImpl;
    enum State { kFresh, kOn, kGap };

    void Attach(JnContainerImpl* pContainer);
    void Detach();
    void NodeRemoved(JnContainerNode* pNode);

    JnContainerImpl* m_pContainer = nullptr;
    int m_fReadOnly = 0;
    State m_eState = kFresh;
    // kOn: the current node. kGap: the node before the gap, null for the gap before the head.
    JnContainerNode* m_pNode = nullptr;
    JnIteratorImpl* m_pNextIter = nullptr;
    JnIteratorImpl* m_pPrevIter = nullptr;
};

// Sorts the container in place, ascending by the comparison, keeping equal elements in
// their order. A comparison that is not a consistent order still gives one fixed result.
void SortContainer(JnContainerImpl& container, JnCompareFn pfnCompare);
// Chooses the other quicksort of the original library (1) or the usual one (0); answers
// the previous choice. Both give the one stable order of SortContainer.
int UseBorlandQsort(int fOn);

template <class T> class JnContainer : public JnContainerImpl {
public:
    explicit JnContainer(int fTestUnique = 0) : JnContainerImpl(fTestUnique) {}

    int Add(T* p, DWORD dwFlag = 0) { return JnContainerImpl::Add(p, dwFlag); }
    int AddToTail(T* p, DWORD dwFlag = 0) { return JnContainerImpl::AddToTail(p, dwFlag); }
    int Append(T* pAfter, T* p, DWORD dwFlag = 0) { return JnContainerImpl::Append(pAfter, p, dwFlag); }
    int InsertBefore(T* pBefore, T* p, DWORD dwFlag = 0) { return JnContainerImpl::InsertBefore(pBefore, p, dwFlag); }
    int AddSorted(T* p, JnCompareFn pfnCompare, DWORD dwFlag = 0)
    {
        return JnContainerImpl::AddSorted(p, pfnCompare, dwFlag);
    }
    int Remove(T* p) { return JnContainerImpl::Remove(p); }
    int Has(T* p) const { return JnContainerImpl::Has(p); }
    T* PeekHead() const { return static_cast<T*>(JnContainerImpl::PeekHead()); }
    T* PeekTail() const { return static_cast<T*>(JnContainerImpl::PeekTail()); }

    // Empties the container and deletes its elements. Element types disposed of otherwise
    // specialise this member.
    void FlushData();

    // A forward walk for range-for, head to tail; the container must not change during it.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        explicit const_iterator(const JnContainerNode* pNode) : m_pNode(pNode) {}
        T* operator*() const { return static_cast<T*>(m_pNode->pData); }
        const_iterator& operator++()
        {
            m_pNode = m_pNode->pNext;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        bool operator==(const const_iterator& other) const { return m_pNode == other.m_pNode; }
        bool operator!=(const const_iterator& other) const { return m_pNode != other.m_pNode; }

    private:
        const JnContainerNode* m_pNode;
    };
    const_iterator begin() const { return const_iterator(pHeadNode()); }
    const_iterator end() const { return const_iterator(nullptr); }
};

template <class T> class JnIterator : public JnIteratorImpl {
public:
    explicit JnIterator(JnContainer<T>& container) : JnIteratorImpl(container) {}
    explicit JnIterator(JnContainer<T>* pContainer) : JnIteratorImpl(pContainer) {}
    explicit JnIterator(const JnContainer<T>& container) : JnIteratorImpl(container) {}
    T* Data() const { return static_cast<T*>(JnIteratorImpl::Data()); }
    // Removes the current element from the container and deletes it; 1 when there was one.
    int DeleteCurrent()
    {
        T* p = Data();
        if (!Remove()) return 0;
        delete p;
        return 1;
    }
};

template <class T> void JnContainer<T>::FlushData()
{
    // Emptied first, so that a destructor that looks at the container sees no dead element;
    // an element held twice is deleted once.
    JnContainer<T> elems(1);
    elems.CopyContainer(*this);
    FlushElems();
    JnIterator<T> it(elems);
    while (it.Walk()) delete it.Data();
}
