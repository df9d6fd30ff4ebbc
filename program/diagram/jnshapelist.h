// An ordered list of diagram shapes that finds, appends and takes out a shape in constant
// time: the window's node and link lists and a node's sub-nodes and links. The list names
// its shapes; it does not own them.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <unordered_map>
#include <vector>

template <class T> class JnShapeList {
public:
    using const_iterator = typename std::list<T*>::const_iterator;

    // Appends the shape unless it is in the list already.
    void Append(T* p)
    {
        if (!p || m_index.count(p)) return;
        m_index.emplace(p, m_items.insert(m_items.end(), p));
    }
    // Inserts the shape before another of the list (at the end when that is null or not in
    // the list), unless it is in the list already.
    void InsertBefore(T* pBefore, T* p)
    {
        if (!p || m_index.count(p)) return;
        auto at = m_index.find(pBefore);
        m_index.emplace(p, m_items.insert(at == m_index.end() ? m_items.end() : at->second, p));
    }
    // The shape before p in the list; null for the first or one not in the list.
    T* pkPrevious(const T* p) const
    {
        auto it = m_index.find(const_cast<T*>(p));
        if (it == m_index.end() || it->second == m_items.begin()) return nullptr;
        return *std::prev(it->second);
    }
    // Takes the shape out; 0 when it was not in the list.
    int Remove(T* p)
    {
        auto it = m_index.find(p);
        if (it == m_index.end()) return 0;
        m_items.erase(it->second);
        m_index.erase(it);
        return 1;
    }
    int Contains(const T* p) const { return m_index.count(const_cast<T*>(p)) != 0; }
    void Clear()
    {
        m_items.clear();
        m_index.clear();
    }
    int iCount() const { return static_cast<int>(m_items.size()); }
    int fIsEmpty() const { return m_items.empty(); }
    T* pkFirst() const { return m_items.empty() ? nullptr : m_items.front(); }
    T* pkAt(int i) const
    {
        if (i < 0 || i >= iCount()) return nullptr;
        return *std::next(m_items.begin(), i);
    }
    // A copy of the shapes in order, for walks that change the list.
    std::vector<T*> Snapshot() const { return std::vector<T*>(m_items.begin(), m_items.end()); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }

private:
    std::list<T*> m_items;
    std::unordered_map<T*, typename std::list<T*>::iterator> m_index;
};
