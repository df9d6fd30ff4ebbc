// The grid of the edit canvas's hit test: a point's candidates hold every slot whose box holds
// the point, in ascending order and each once, through moves, resizes and boxes over many cells.
#include "panel/win/jnhitgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The slots whose box holds the point and are missing from the candidates, or -1 for
// candidates out of order or twice; empty when the answer is sound.
std::vector<int32_t> Faults(const std::vector<Rectangle>& boxes, const Point& pt, const std::vector<int32_t>& got)
{
    std::vector<int32_t> faults;
    if (std::adjacent_find(got.begin(), got.end(), [](int32_t a, int32_t b) { return a >= b; }) != got.end())
        faults.push_back(-1);
    for (int32_t i = 0; i < static_cast<int32_t>(boxes.size()); ++i)
        if (boxes[static_cast<size_t>(i)].PtInRect(pt) && std::find(got.begin(), got.end(), i) == got.end())
            faults.push_back(i);
    return faults;
}

TEST(HitGrid, TheFaultsCheckRefusesAMissedSlotAndABadOrder)
{
    const std::vector<Rectangle> boxes = {Rectangle(0, 0, 10, 10), Rectangle(5, 5, 20, 20)};
    EXPECT_TRUE(Faults(boxes, Point(6, 6), {0, 1}).empty());
    EXPECT_EQ(Faults(boxes, Point(6, 6), {1}), std::vector<int32_t>{0});
    EXPECT_EQ(Faults(boxes, Point(6, 6), {1, 0}), std::vector<int32_t>{-1});
    EXPECT_EQ(Faults(boxes, Point(6, 6), {0, 0, 1}), std::vector<int32_t>{-1});
}

TEST(HitGrid, CandidatesHoldEveryBoxUnderThePoint)
{
    constexpr int k = JnHitGrid::kCell;
    // Boxes on and across cells' edges, below zero, empty, and one over more cells than are
    // filed (tested at every point).
    const std::vector<Rectangle> boxes = {
        Rectangle(0, 0, k, k),           Rectangle(k - 1, k - 1, k + 1, k + 1), Rectangle(-k - 5, -5, -k + 5, 5),
        Rectangle(10, 10, 10, 40),       Rectangle(0, 0, 100 * k, 20),          Rectangle(3 * k, 0, 3 * k + 10, 10),
        Rectangle(-2147483000, 0, 5, 5),
    };
    JnHitGrid grid;
    grid.Reset(static_cast<int32_t>(boxes.size()));
    for (int32_t i = 0; i < static_cast<int32_t>(boxes.size()); ++i) grid.Place(i, boxes[static_cast<size_t>(i)]);
    const Point points[] = {{0, 0},   {k - 1, k - 1}, {k, k},      {k + 1, k + 1}, {-k - 1, 0},     {-k - 6, 0},
                            {-1, -1}, {10, 20},       {99 * k, 5}, {3 * k, 0},     {3 * k + 10, 0}, {-2147483000, 0}};
    std::vector<int32_t> got;
    for (const Point& pt : points) {
        grid.Candidates(pt, got);
        EXPECT_TRUE(Faults(boxes, pt, got).empty()) << pt.x() << "," << pt.y();
    }
    // Only the boxes filed under a cell come with it, and those filed everywhere (4 and 6); the
    // empty box under none, the box of two pixels across a corner under all four cells.
    grid.Candidates(Point(3 * k + 5, 5), got);
    EXPECT_EQ(got, (std::vector<int32_t>{4, 5, 6}));
    grid.Candidates(Point(10, 20), got);
    EXPECT_EQ(got, (std::vector<int32_t>{0, 1, 4, 6}));
    grid.Candidates(Point(2 * k - 1, 2 * k - 1), got);
    EXPECT_EQ(got, (std::vector<int32_t>{1, 4, 6}));
}

TEST(HitGrid, ABoxFiledAgainLeavesItsOldCells)
{
    constexpr int k = JnHitGrid::kCell;
    struct Step {
        int32_t iSlot;
        Rectangle box;
        bool fEverywhere;
    };
    // Moved to another cell, grown over four, shrunk back, filed everywhere and back to a box.
    const Step steps[] = {
        {0, Rectangle(5, 5, 20, 20), false},
        {1, Rectangle(10, 10, 30, 30), false},
        {0, Rectangle(5 * k, 5, 5 * k + 8, 20), false},
        {1, Rectangle(k - 4, k - 4, k + 4, k + 4), false},
        {1, Rectangle(10, 10, 30, 30), false},
        {0, Rectangle(), true},
        {0, Rectangle(2 * k, 2 * k, 2 * k + 1, 2 * k + 1), false},
    };
    std::vector<Rectangle> boxes(2);
    std::vector<bool> everywhere(2, false);
    JnHitGrid grid;
    grid.Reset(2);
    std::vector<int32_t> got;
    for (const Step& s : steps) {
        if (s.fEverywhere)
            grid.PlaceEverywhere(s.iSlot);
        else
            grid.Place(s.iSlot, s.box);
        boxes[static_cast<size_t>(s.iSlot)] = s.box;
        everywhere[static_cast<size_t>(s.iSlot)] = s.fEverywhere;
        // Every cell the steps touch: a slot comes only where its box is, or everywhere.
        for (int x = -1; x <= 6 * k; x += k / 2)
            for (int y = -1; y <= 3 * k; y += k / 2) {
                grid.Candidates(Point(x, y), got);
                EXPECT_TRUE(Faults(boxes, Point(x, y), got).empty()) << x << "," << y;
                for (int32_t i : got) {
                    const bool fNear = boxes[static_cast<size_t>(i)].Left() - k <= x &&
                                       x <= boxes[static_cast<size_t>(i)].Right() + k &&
                                       boxes[static_cast<size_t>(i)].Top() - k <= y &&
                                       y <= boxes[static_cast<size_t>(i)].Bottom() + k;
                    EXPECT_TRUE(everywhere[static_cast<size_t>(i)] || fNear)
                        << "slot " << i << " still filed at " << x << "," << y;
                }
            }
    }
}

} // namespace
