// The pointer container, its iterator and the container sort.
#include "platform/ryutil/jncontainer.h"

#include <algorithm>
#include <vector>

namespace {
int g_fBorlandQsort = 0;
}

RY_DEFINE_POOLED_CLASS(JnContainerNode)

JnContainerImpl::JnContainerImpl(int fTestUnique) { SetTestUnique(fTestUnique); }

JnContainerImpl::JnContainerImpl(const JnContainerImpl& other)
{
    // Set before copying, so that the occurrence counts are kept from the first element on.
    SetTestUnique(other.m_fTestUnique);
    CopyElems(other);
}

JnContainerImpl& JnContainerImpl::operator=(const JnContainerImpl& other)
{
    if (this == &other) return *this;
    // Iterators on this container stay attached: emptying it leaves one that stood on an element
    // in the gap before the head, from where Walk reaches the copied elements.
    FlushElems();
    SetTestUnique(other.m_fTestUnique);
    CopyElems(other);
    return *this;
}

JnContainerImpl::~JnContainerImpl()
{
    // Detach takes each iterator off the front of the list, which ends the loop below. An iterator
    // may outlive its container; its Walk then answers 0.
    FlushElems();
    while (m_pIters) m_pIters->Detach();
}

void JnContainerImpl::CopyElems(const JnContainerImpl& other)
{
    for (JnContainerNode* p = other.m_pHead; p; p = p->pNext) LinkBefore(nullptr, p->pData, p->dwFlag);
}

// m_pCounts exists exactly while the test is on, so it is not touched when the test is off.
int JnContainerImpl::fAdmits(void* pData) const { return !m_fTestUnique || m_pCounts->find(pData) == m_pCounts->end(); }

JnContainerNode* JnContainerImpl::pFindNode(void* pData) const
{
    if (m_pCounts && m_pCounts->find(pData) == m_pCounts->end()) return nullptr;
    for (JnContainerNode* p = m_pHead; p; p = p->pNext)
        if (p->pData == pData) return p;
    return nullptr;
}

// Links a new node before pAt, or at the tail for a null pAt.
int JnContainerImpl::LinkBefore(JnContainerNode* pAt, void* pData, DWORD dwFlag)
{
    if (!fAdmits(pData)) return 0;
    // With a null pAt the new node follows the old tail. In an empty list both neighbours are
    // null, so head and tail both become the new node.
    JnContainerNode* pPrev = pAt ? pAt->pPrev : m_pTail;
    auto* pNode = new JnContainerNode{pData, dwFlag, pAt, pPrev};
    (pPrev ? pPrev->pNext : m_pHead) = pNode;
    (pAt ? pAt->pPrev : m_pTail) = pNode;
    ++m_iLength;
    if (m_pCounts) ++(*m_pCounts)[pData];
    return 1;
}

void JnContainerImpl::Unlink(JnContainerNode* pNode)
{
    // Must come before the links change and the node is deleted, because NodeRemoved reads the
    // node's pPrev.
    for (JnIteratorImpl* pIt = m_pIters; pIt; pIt = pIt->m_pNextIter) pIt->NodeRemoved(pNode);
    (pNode->pPrev ? pNode->pPrev->pNext : m_pHead) = pNode->pNext;
    (pNode->pNext ? pNode->pNext->pPrev : m_pTail) = pNode->pPrev;
    --m_iLength;
    if (m_pCounts) {
        auto it = m_pCounts->find(pNode->pData);
        // Erased at zero, since fAdmits and pFindNode ask only whether an entry exists, not how
        // high its count is.
        if (--it->second == 0) m_pCounts->erase(it);
    }
    delete pNode;
}

int JnContainerImpl::Add(void* pData, DWORD dwFlag) { return LinkBefore(m_pHead, pData, dwFlag); }

int JnContainerImpl::AddToTail(void* pData, DWORD dwFlag) { return LinkBefore(nullptr, pData, dwFlag); }

int JnContainerImpl::Append(void* pAfter, void* pData, DWORD dwFlag)
{
    JnContainerNode* pAt = pFindNode(pAfter);
    // When pAfter is the last element its pNext is null, which LinkBefore also takes as the tail.
    return LinkBefore(pAt ? pAt->pNext : nullptr, pData, dwFlag);
}

int JnContainerImpl::InsertBefore(void* pBefore, void* pData, DWORD dwFlag)
{
    JnContainerNode* pAt = pFindNode(pBefore);
    return LinkBefore(pAt ? pAt : m_pHead, pData, dwFlag);
}

int JnContainerImpl::AddSorted(void* pData, JnCompareFn pfnCompare, DWORD dwFlag)
{
    // Tested here as well as in LinkBefore, to spare a refused element the comparisons.
    if (!fAdmits(pData)) return 0;
    JnContainerNode* pAt = nullptr;
    // Relies on the list being in ascending order already. Only a strictly smaller result stops
    // the walk: adding 3 to 1, 3, 5 puts it before the 5.
    if (pfnCompare)
        for (pAt = m_pHead; pAt; pAt = pAt->pNext)
            if (pfnCompare(pData, pAt->pData) < 0) break;
    return LinkBefore(pAt, pData, dwFlag);
}

void JnContainerImpl::CopyContainer(const JnContainerImpl& other)
{
    // Counted first: copying a container into itself must not walk what it appends.
    int n = other.m_iLength;
    JnContainerNode* p = other.m_pHead;
    for (int i = 0; i < n && p; ++i, p = p->pNext) LinkBefore(nullptr, p->pData, p->dwFlag);
}

int JnContainerImpl::Remove(void* pData)
{
    JnContainerNode* pNode = pFindNode(pData);
    if (!pNode) return 0;
    Unlink(pNode);
    return 1;
}

int JnContainerImpl::Has(void* pData) const
{
    if (m_pCounts && m_pCounts->find(pData) == m_pCounts->end()) return 0;
    int i = 1;
    for (JnContainerNode* p = m_pHead; p; p = p->pNext, ++i)
        if (p->pData == pData) return i;
    return 0;
}

void JnContainerImpl::FlushElems()
{
    while (m_pTail) Unlink(m_pTail);
}

void JnContainerImpl::SetTestUnique(int fTestUnique)
{
    m_fTestUnique = fTestUnique ? 1 : 0;
    if (!m_fTestUnique) {
        m_pCounts.reset();
        return;
    }
    // Already on: counting again would double the counts.
    if (m_pCounts) return;
    m_pCounts = std::make_unique<std::unordered_map<void*, int>>();
    // Duplicates already in the list stay. An element held twice counts 2 and is refused until
    // both occurrences are removed.
    for (JnContainerNode* p = m_pHead; p; p = p->pNext) ++(*m_pCounts)[p->pData];
}

JnIteratorImpl::JnIteratorImpl(JnContainerImpl& container) { Attach(&container); }

JnIteratorImpl::JnIteratorImpl(JnContainerImpl* pContainer) { Attach(pContainer); }

JnIteratorImpl::JnIteratorImpl(const JnContainerImpl& container) : m_fReadOnly(1)
{
    // The container is changed only through Remove, which a read-only iterator refuses;
    // attaching links the iterator into the container's list of walks.
    Attach(const_cast<JnContainerImpl*>(&container));
}

JnIteratorImpl::JnIteratorImpl(const JnIteratorImpl& other)
    : m_fReadOnly(other.m_fReadOnly), m_eState(other.m_eState), m_pNode(other.m_pNode)
{
    // The copy stands at the same place as the other iterator but is registered on its own, so
    // removals reach it too.
    Attach(other.m_pContainer);
    if (!m_pContainer) m_eState = kFresh;
}

JnIteratorImpl::~JnIteratorImpl() { Detach(); }

void JnIteratorImpl::Attach(JnContainerImpl* pContainer)
{
    m_pContainer = pContainer;
    if (!pContainer) return;
    // Goes in at the front of the list; m_pPrevIter must already be null, as it is in a newly
    // constructed iterator.
    m_pNextIter = pContainer->m_pIters;
    if (m_pNextIter) m_pNextIter->m_pPrevIter = this;
    pContainer->m_pIters = this;
}

void JnIteratorImpl::Detach()
{
    // Also the case of a container destroyed first, whose destructor has already detached this
    // iterator.
    if (!m_pContainer) return;
    (m_pPrevIter ? m_pPrevIter->m_pNextIter : m_pContainer->m_pIters) = m_pNextIter;
    if (m_pNextIter) m_pNextIter->m_pPrevIter = m_pPrevIter;
    m_pContainer = nullptr;
    m_pNextIter = m_pPrevIter = nullptr;
    m_eState = kFresh;
    m_pNode = nullptr;
}

void JnIteratorImpl::NodeRemoved(JnContainerNode* pNode)
{
    // Covers the gap state too, where m_pNode is the node before the gap. In A, B, C with the
    // iterator on B, removing B leaves the gap after A; removing A then makes m_pNode null, and
    // Walk answers C.
    if (m_eState != kFresh && m_pNode == pNode) {
        m_eState = kGap;
        m_pNode = pNode->pPrev;
    }
}

int JnIteratorImpl::Walk()
{
    if (!m_pContainer) return 0;
    JnContainerNode* pNext = nullptr;
    switch (m_eState) {
    case kFresh: pNext = m_pContainer->m_pHead; break;
    case kOn: pNext = m_pNode->pNext; break;
    case kGap: pNext = m_pNode ? m_pNode->pNext : m_pContainer->m_pHead; break;
    }
    if (pNext) {
        m_eState = kOn;
        m_pNode = pNext;
        return 1;
    }
    // Past the end: the gap after the last element, so that a WalkBack comes back to it
    // and a Walk reaches what is appended later.
    if (m_eState != kGap) m_pNode = m_pContainer->m_pTail;
    m_eState = kGap;
    return 0;
}

int JnIteratorImpl::WalkBack()
{
    if (!m_pContainer) return 0;
    JnContainerNode* pPrev = nullptr;
    switch (m_eState) {
    case kFresh: pPrev = m_pContainer->m_pTail; break;
    case kOn: pPrev = m_pNode->pPrev; break;
    case kGap: pPrev = m_pNode; break;
    }
    if (pPrev) {
        m_eState = kOn;
        m_pNode = pPrev;
        return 1;
    }
    m_eState = kGap;
    // A null node in the gap state means before the head, so the next Walk answers the first
    // element.
    m_pNode = nullptr;
    return 0;
}

void JnIteratorImpl::ReStart()
{
    m_eState = kFresh;
    m_pNode = nullptr;
}

int JnIteratorImpl::Position() const
{
    if (m_eState != kOn) return 0;
    int i = 1;
    // Counts back to the head on every call, so the cost grows with the position.
    for (JnContainerNode* p = m_pNode->pPrev; p; p = p->pPrev) ++i;
    return i;
}

int JnIteratorImpl::Remove()
{
    if (m_eState != kOn || m_fReadOnly) return 0;
    // Unlink reports the removal to this iterator as well, which moves it to the gap, so the state
    // needs no change here.
    m_pContainer->Unlink(m_pNode);
    return 1;
}

void SortContainer(JnContainerImpl& container, JnCompareFn pfnCompare)
{
    // At least two nodes from here on, so nodes.front() and the final pPrev are valid.
    if (!pfnCompare || container.m_iLength < 2) return;
    std::vector<JnContainerNode*> nodes;
    nodes.reserve(static_cast<size_t>(container.m_iLength));
    for (JnContainerNode* p = container.m_pHead; p; p = p->pNext) nodes.push_back(p);

    // Bottom-up merge sort: a fixed number of comparisons whatever they answer, and the
    // left element is kept first unless the comparison puts it after the right one.
    const size_t n = nodes.size();
    std::vector<JnContainerNode*> buf(n);
    // Runs of 1, 2, 4 and so on are merged in pairs; five nodes take three passes, with widths 1,
    // 2 and 4.
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            // Clipped to n: with five nodes and width 2, the run at lo = 4 has mid = hi = 5 and is
            // simply copied.
            size_t mid = std::min(lo + width, n);
            size_t hi = std::min(lo + 2 * width, n);
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                if (pfnCompare(nodes[i]->pData, nodes[j]->pData) > 0)
                    buf[k++] = nodes[j++];
                else
                    buf[k++] = nodes[i++];
            }
            while (i < mid) buf[k++] = nodes[i++];
            while (j < hi) buf[k++] = nodes[j++];
        }
        // The merged pass becomes the input of the next one, and after the last pass nodes holds
        // the result.
        nodes.swap(buf);
    }

    JnContainerNode* pPrev = nullptr;
    for (JnContainerNode* p : nodes) {
        // The nodes are relinked rather than their contents exchanged, so each flag stays with its
        // element and an iterator standing on a node keeps its current element.
        p->pPrev = pPrev;
        if (pPrev) pPrev->pNext = p;
        pPrev = p;
    }
    pPrev->pNext = nullptr;
    container.m_pHead = nodes.front();
    container.m_pTail = pPrev;
}

int UseBorlandQsort(int fOn)
{
    int fOld = g_fBorlandQsort;
    g_fBorlandQsort = fOn ? 1 : 0;
    return fOld;
}
