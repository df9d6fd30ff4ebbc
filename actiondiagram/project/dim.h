// A fixed-capacity array of pointers, 1-based, which deletes its items only when told to.
// Every array has slots of its own. A place outside the array reports an internal fault
// and gives null, so that a wrong index never stands for another item.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rypool.h"

#include <vector>

// Reports E-SYS-1035 with an empty text.
void DimReportFault();

template <class T> class Dim : public JnClassCount {
public:
    explicit Dim(int iCapacity) : m_items(iCapacity > 0 ? iCapacity : 0, nullptr) {}
    Dim(const Dim&) = delete;
    Dim& operator=(const Dim&) = delete;
    ~Dim() { Clear(0); }

    int iGetCount() const { return m_iCount; }
    int iGetCapacity() const { return static_cast<int>(m_items.size()); }

    void Reset()
    {
        m_iCount = 0;
        for (T*& p : m_items) p = nullptr;
    }
    // Appends; a full array reports and drops the item. 1 when added.
    int Add(T* p)
    {
        if (m_iCount >= iGetCapacity()) {
            DimReportFault();
            return 0;
        }
        m_items[m_iCount++] = p;
        return 1;
    }
    // Appends the items in container order, as far as they fit.
    void AddContainer(JnContainerImpl* pContainer)
    {
        if (!pContainer) return;
        for (const JnContainerNode* pNode = pContainer->pHeadNode(); pNode; pNode = pNode->pNext)
            Add(static_cast<T*>(pNode->pData));
    }
    // Deletes the item at the place and empties it.
    void DeleteItem(int iIndex)
    {
        if (iIndex < 1 || iIndex > iGetCapacity() || !m_items[iIndex - 1]) {
            DimReportFault();
            return;
        }
        delete m_items[iIndex - 1];
        m_items[iIndex - 1] = nullptr;
    }
    // With fDelete the items 1 to count are deleted first.
    void Clear(int fDelete)
    {
        if (fDelete)
            for (int i = 1; i <= m_iCount; ++i)
                if (m_items[i - 1]) DeleteItem(i);
        Reset();
    }
    // The item at the place 1 to count; null and a report outside.
    T* operator[](int iIndex) const
    {
        if (iIndex < 1 || iIndex > m_iCount) {
            DimReportFault();
            return nullptr;
        }
        return m_items[iIndex - 1];
    }

private:
    std::vector<T*> m_items;
    int m_iCount = 0;
};
