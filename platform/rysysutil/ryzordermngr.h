// The stacking of hosted control windows: each window sits in a layer (0 the ordinary
// controls, 64 a control being refreshed, 128 the topmost) and, within its layer, by its
// z-order value, then by the order it was added. The manager knows no window system: it
// raises windows through the function it was given, bottom first, so the last raised is on
// top.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

class RyZOrderMngr {
public:
    enum : int { LAYER_NORMAL = 0, LAYER_REFRESH = 64, LAYER_TOP = 128 };
    using WindowFn = std::function<void(void* hWnd)>;
    // Puts the first window just under the second.
    using StackUnderFn = std::function<void(void* hWnd, void* hAbove)>;

    explicit RyZOrderMngr(WindowFn raise = {}, StackUnderFn stackUnder = {});

    // Puts the window at its place (a window added again moves there) and raises it and
    // every window above it, so that the windows keep their order. With a stack-under
    // function a window that has others above it goes just under the next one instead (one
    // move, whatever the number of windows), and only the topmost is raised.
    void Add(void* hWnd, int iLayer, int iZOrder);
    // False when the window was not kept.
    bool fRemove(void* hWnd);
    bool fContains(void* hWnd) const { return m_index.count(hWnd) != 0; }
    // The layer of a window; -1 when it is not kept.
    int iGetLayer(void* hWnd) const;
    // Every window, bottom first.
    std::vector<void*> GetOrder() const;
    // Raises every window, bottom first.
    void RaiseAll() const;
    // Calls the function on each window of the layer, bottom first.
    void DrawAll(int iLayer, const WindowFn& draw) const;
    size_t iGetCount() const { return m_order.size(); }

private:
    using Key = std::tuple<int, int, uint64_t>;
    std::map<Key, void*> m_order;
    std::unordered_map<void*, Key> m_index;
    WindowFn m_raise;
    StackUnderFn m_stackUnder;
    uint64_t m_seq = 0;
};
