// The intrusive doubly linked list: the node that a class of linked records derives from,
// and the list head (first, last) that an owner keeps.
#pragma once

#include "platform/ryutil/ryassert.h"

// A node that belongs to no list points to itself with both links. In a list, the last
// node's next link is null and the first node's previous link leads to the last node, so
// that the head keeps only the first.
template <class T> class JnLinkedList {
public:
    JnLinkedList() { UnLink(); }
    // A copy belongs to no list; assignment leaves the links alone.
    JnLinkedList(const JnLinkedList&) { UnLink(); }
    JnLinkedList& operator=(const JnLinkedList&) { return *this; }

    // The two links themselves, for the list head's relinking.
    JnLinkedList*& Next() { return m_pNext; }
    JnLinkedList*& Prev() { return m_pPrev; }
    // The neighbouring records, null at the ends of a list and for a node in no list; the
    // first node is the one whose previous link leads to the last.
    T* pkNext() const { return fIsLinked() && m_pNext ? static_cast<T*>(m_pNext) : nullptr; }
    T* pkPrev() const { return fIsLinked() && m_pPrev->m_pNext ? static_cast<T*>(m_pPrev) : nullptr; }
    int fIsLinked() const { return m_pNext != this; }
    // Marks the node as in no list; the neighbours are not touched.
    void UnLink() { m_pNext = m_pPrev = this; }

private:
    JnLinkedList* m_pNext;
    JnLinkedList* m_pPrev;
};

// The head of a list of T nodes. Every operation that puts a node in takes a node that is
// in no list; given a node already linked it does nothing and returns it.
template <class T> class JnLinkedListHead {
public:
    using Node = JnLinkedList<T>;

    JnLinkedListHead() = default;
    JnLinkedListHead(const JnLinkedListHead&) = delete;
    JnLinkedListHead& operator=(const JnLinkedListHead&) = delete;

    T* pkFirst() const { return m_pFirst ? static_cast<T*>(m_pFirst) : nullptr; }
    T* pkLast() const { return m_pFirst ? static_cast<T*>(m_pFirst->Prev()) : nullptr; }
    int fIsEmpty() const { return m_pFirst == nullptr; }
    int iCount() const
    {
        int n = 0;
        for (Node* p = m_pFirst; p; p = p->Next()) ++n;
        return n;
    }

    T* AddToHead(T* p) { return Link(p, nullptr, m_pFirst); }
    T* AddToTail(T* p) { return Link(p, pLastNode(), nullptr); }
    // Before (after) a node of this list; a null anchor puts the node at the tail (head).
    T* InsertBefore(T* pAt, T* p)
    {
        if (!pAt) return AddToTail(p);
        Node* pNodeAt = pAt;
        RY_ASSERT(pNodeAt->fIsLinked(), return p);
        return Link(p, pNodeAt == m_pFirst ? nullptr : pNodeAt->Prev(), pNodeAt);
    }
    T* InsertAfter(T* pAt, T* p)
    {
        if (!pAt) return AddToHead(p);
        Node* pNodeAt = pAt;
        RY_ASSERT(pNodeAt->fIsLinked(), return p);
        return Link(p, pNodeAt, pNodeAt->Next());
    }

    // Takes a node of this list out and marks it as in no list; a node in no list is left
    // alone. A node that plainly belongs to another list is refused as a consistency failure.
    T* Remove(T* p)
    {
        Node* pNode = p;
        if (!p || !pNode->fIsLinked()) return p;
        Node* pLast = pLastNode();
        RY_ASSERT((pNode->Prev()->Next() || m_pFirst == pNode) && (pNode->Next() || pLast == pNode), return p);
        Node* pPrev = pNode == m_pFirst ? nullptr : pNode->Prev();
        Node* pNext = pNode->Next();
        (pPrev ? pPrev->Next() : m_pFirst) = pNext;
        if (pNext)
            pNext->Prev() = pPrev ? pPrev : pLast;
        else if (m_pFirst)
            m_pFirst->Prev() = pPrev;
        pNode->UnLink();
        return p;
    }

    // Moves the other list's nodes, in order, to the tail of this one.
    void AppendList(JnLinkedListHead& other)
    {
        if (&other == this || !other.m_pFirst) return;
        if (m_pFirst) {
            Node* pLast = m_pFirst->Prev();
            Node* pOtherLast = other.m_pFirst->Prev();
            pLast->Next() = other.m_pFirst;
            other.m_pFirst->Prev() = pLast;
            m_pFirst->Prev() = pOtherLast;
        } else {
            m_pFirst = other.m_pFirst;
        }
        other.m_pFirst = nullptr;
    }

    // Forgets the nodes without touching them.
    void Forget() { m_pFirst = nullptr; }

    // Takes every node out and deletes it.
    void DeleteAll()
    {
        while (m_pFirst) delete Remove(pkFirst());
    }

private:
    static constexpr const char* kSource = "RyUtil\\LinkList";

    Node* pLastNode() const { return m_pFirst ? m_pFirst->Prev() : nullptr; }
    // Puts the node between the two; no previous node puts it first, no next one last.
    T* Link(T* p, Node* pPrev, Node* pNext)
    {
        Node* pNode = p;
        if (!p || pNode->fIsLinked()) return p;
        Node* pLast = pLastNode();
        pNode->Next() = pNext;
        if (pPrev) {
            pNode->Prev() = pPrev;
            pPrev->Next() = pNode;
        } else {
            pNode->Prev() = pLast ? pLast : pNode;
            m_pFirst = pNode;
        }
        (pNext ? pNext->Prev() : m_pFirst->Prev()) = pNode;
        return p;
    }
    Node* m_pFirst = nullptr;
};
