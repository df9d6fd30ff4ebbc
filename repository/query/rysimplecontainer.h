// The repository's singly linked list of (next, item) nodes, held by its head pointer: the
// list owns its nodes, never its items.
#pragma once

template <class T> class RySimpleContainer {
public:
    RySimpleContainer() = default;
    RySimpleContainer(const RySimpleContainer&) = delete;
    RySimpleContainer& operator=(const RySimpleContainer&) = delete;
    ~RySimpleContainer() { Flush(); }

    struct Node {
        Node* pNext;
        T* pItem;
    };

    Node* pHead() const { return m_pHead; }
    bool IsEmpty() const { return !m_pHead; }

    void AddToHead(T* pItem) { m_pHead = new Node{m_pHead, pItem}; }
    void AddToTail(T* pItem)
    {
        Node** ppAt = &m_pHead;
        while (*ppAt) ppAt = &(*ppAt)->pNext;
        *ppAt = new Node{nullptr, pItem};
    }
    // The 1-based position of the first node holding the item; 0 when absent.
    int Has(const T* pItem) const
    {
        int i = 1;
        for (Node* p = m_pHead; p; p = p->pNext, ++i)
            if (p->pItem == pItem) return i;
        return 0;
    }
    // Unlinks and frees the first node holding the item; nothing when absent.
    void Remove(const T* pItem)
    {
        for (Node** ppAt = &m_pHead; *ppAt; ppAt = &(*ppAt)->pNext) {
            if ((*ppAt)->pItem != pItem) continue;
            Node* pDoomed = *ppAt;
            *ppAt = pDoomed->pNext;
            delete pDoomed;
            return;
        }
    }
    // Adds every item of the other list in its order: appended at the tail, or each pushed
    // at the head; those already present are left out when asked.
    void CopyContainer(const RySimpleContainer& other, int fAtTail, int fSkipPresent)
    {
        for (Node* p = other.m_pHead; p; p = p->pNext) {
            if (fSkipPresent && Has(p->pItem)) continue;
            if (fAtTail)
                AddToTail(p->pItem);
            else
                AddToHead(p->pItem);
        }
    }
    // Frees every node; the items are not touched.
    void Flush()
    {
        while (m_pHead) {
            Node* pNext = m_pHead->pNext;
            delete m_pHead;
            m_pHead = pNext;
        }
    }

private:
    Node* m_pHead = nullptr;
};
