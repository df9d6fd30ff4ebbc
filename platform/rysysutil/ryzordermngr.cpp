/*
 * Keeps the windows in a map sorted by layer, z-order value and a running number, with a second
 * map from window to key to find a window's place. Adding and removing change both maps together,
 * so they hold the same windows. Raising and drawing walk the sorted map from its low end, the
 * bottom.
 */
#include "platform/rysysutil/ryzordermngr.h"

#include <iterator>

#include <utility>

RyZOrderMngr::RyZOrderMngr(WindowFn raise, StackUnderFn stackUnder)
    : m_raise(std::move(raise)), m_stackUnder(std::move(stackUnder))
{
}

void RyZOrderMngr::Add(void* hWnd, int iLayer, int iZOrder)
{
    if (!hWnd) return;
    fRemove(hWnd);
    // The running number makes every key unique, so windows with equal layer and z-order never
    // collide.
    const Key key{iLayer, iZOrder, m_seq++};
    auto it = m_order.emplace(key, hWnd).first;
    m_index.emplace(hWnd, key);
    if (!m_raise) return;
    if (m_stackUnder) {
        auto next = std::next(it);
        if (next == m_order.end())
            m_raise(hWnd);
        else
            m_stackUnder(hWnd, next->second);
        return;
    }
    for (; it != m_order.end(); ++it) m_raise(it->second);
}

bool RyZOrderMngr::fRemove(void* hWnd)
{
    auto it = m_index.find(hWnd);
    if (it == m_index.end()) return false;
    m_order.erase(it->second);
    m_index.erase(it);
    return true;
}

int RyZOrderMngr::iGetLayer(void* hWnd) const
{
    auto it = m_index.find(hWnd);
    return it == m_index.end() ? -1 : std::get<0>(it->second);
}

std::vector<void*> RyZOrderMngr::GetOrder() const
{
    std::vector<void*> out;
    out.reserve(m_order.size());
    for (const auto& [key, hWnd] : m_order) out.push_back(hWnd);
    return out;
}

void RyZOrderMngr::RaiseAll() const
{
    if (!m_raise) return;
    for (const auto& [key, hWnd] : m_order) m_raise(hWnd);
}

void RyZOrderMngr::DrawAll(int iLayer, const WindowFn& draw) const
{
    if (!draw) return;
    // The lowest possible key of the layer, so the walk begins at its bottom window.
    for (auto it = m_order.lower_bound(Key{iLayer, INT32_MIN, 0}); it != m_order.end(); ++it) {
        if (std::get<0>(it->first) != iLayer) break;
        draw(it->second);
    }
}
