// Where the edit canvas's top window elements may take a press: each slot (an element's place
// in the view's list) is filed under the cells of a uniform grid that its hit box covers, or
// under every point when its box spans too many cells or its hit area is not a box. A press
// then tests the few slots of its cell instead of every element.
#pragma once

#include "platform/ryguicore/rygeom.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class JnHitGrid {
public:
    // The cells' side in pixels, and the most cells a box is filed under.
    static constexpr int kCell = 64;
    static constexpr int kMaxCells = 64;

    // No slot filed, nSlots of them known.
    void Reset(int32_t nSlots);
    int32_t iGetSlots() const { return static_cast<int32_t>(m_slots.size()); }
    // The slot filed again: under the cells of its box, which holds a point as
    // Rectangle::PtInRect does (an empty box under none), or under every point.
    void Place(int32_t iSlot, const Rectangle& box);
    void PlaceEverywhere(int32_t iSlot);
    // The slots filed under the point, ascending and each once.
    void Candidates(const Point& pt, std::vector<int32_t>& out) const;

private:
    struct Filed {
        int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool fEverywhere = false;
    };
    void Unplace(int32_t iSlot);
    static int32_t iCellOf(int v);
    static int64_t iKey(int32_t cx, int32_t cy);

    std::vector<Filed> m_slots;
    std::unordered_map<int64_t, std::vector<int32_t>> m_cells;
    // Ascending.
    std::vector<int32_t> m_everywhere;
};
