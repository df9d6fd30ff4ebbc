/*
 * Files slots under the 64-pixel cells their boxes touch, so that a point needs one cell lookup
 * plus the slots filed everywhere. Both placing methods first call Unplace, which finds a slot's
 * cells again from the range kept in m_slots, so the three containers must change together.
 */
#include "panel/win/jnhitgrid.h"

#include <algorithm>

void JnHitGrid::Reset(int32_t nSlots)
{
    m_slots.assign(static_cast<size_t>(std::max<int32_t>(nSlots, 0)), Filed());
    m_cells.clear();
    m_everywhere.clear();
}

int32_t JnHitGrid::iCellOf(int v)
{
    // Rounds down, so that -1 and 1 fall in different cells: -1 and -64 give -1, -65 gives -2. The
    // 64-bit step keeps negating INT_MIN from overflowing.
    return static_cast<int32_t>(v >= 0 ? v / kCell : -((-static_cast<int64_t>(v) + kCell - 1) / kCell));
}

int64_t JnHitGrid::iKey(int32_t cx, int32_t cy)
{
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32 | static_cast<uint32_t>(cy));
}

void JnHitGrid::Unplace(int32_t iSlot)
{
    Filed& f = m_slots[static_cast<size_t>(iSlot)];
    if (f.fEverywhere) {
        auto it = std::lower_bound(m_everywhere.begin(), m_everywhere.end(), iSlot);
        if (it != m_everywhere.end() && *it == iSlot) m_everywhere.erase(it);
    }
    // An unfiled slot has x1 and y1 at -1, so neither loop runs.
    for (int32_t cx = f.x0; cx <= f.x1; ++cx)
        for (int32_t cy = f.y0; cy <= f.y1; ++cy) {
            auto cell = m_cells.find(iKey(cx, cy));
            if (cell == m_cells.end()) continue;
            std::vector<int32_t>& v = cell->second;
            v.erase(std::remove(v.begin(), v.end(), iSlot), v.end());
            if (v.empty()) m_cells.erase(cell);
        }
    f = Filed();
}

void JnHitGrid::PlaceEverywhere(int32_t iSlot)
{
    if (iSlot < 0 || iSlot >= iGetSlots()) return;
    Unplace(iSlot);
    m_slots[static_cast<size_t>(iSlot)].fEverywhere = true;
    m_everywhere.insert(std::lower_bound(m_everywhere.begin(), m_everywhere.end(), iSlot), iSlot);
}

void JnHitGrid::Place(int32_t iSlot, const Rectangle& box)
{
    if (iSlot < 0 || iSlot >= iGetSlots()) return;
    Unplace(iSlot);
    // An empty box holds no point.
    if (box.Right() <= box.Left() || box.Bottom() <= box.Top()) return;
    // Right and bottom are exclusive: a box from 0 to 64 covers cell 0 only.
    const int32_t x0 = iCellOf(box.Left()), x1 = iCellOf(box.Right() - 1);
    const int32_t y0 = iCellOf(box.Top()), y1 = iCellOf(box.Bottom() - 1);
    // 8 by 8 cells are still filed singly; 9 by 8 makes 72 and goes everywhere.
    if ((static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(y1) - y0 + 1) > kMaxCells) {
        PlaceEverywhere(iSlot);
        return;
    }
    Filed& f = m_slots[static_cast<size_t>(iSlot)];
    f.x0 = x0, f.x1 = x1, f.y0 = y0, f.y1 = y1;
    for (int32_t cx = x0; cx <= x1; ++cx)
        for (int32_t cy = y0; cy <= y1; ++cy) m_cells[iKey(cx, cy)].push_back(iSlot);
}

void JnHitGrid::Candidates(const Point& pt, std::vector<int32_t>& out) const
{
    out.clear();
    auto cell = m_cells.find(iKey(iCellOf(pt.x()), iCellOf(pt.y())));
    if (cell != m_cells.end()) out = cell->second;
    std::sort(out.begin(), out.end());
    // Both runs are ascending and share no slot, so merging them is enough.
    const size_t nFiled = out.size();
    out.insert(out.end(), m_everywhere.begin(), m_everywhere.end());
    std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(nFiled), out.end());
}
