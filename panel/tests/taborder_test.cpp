// The spreading of the tab buttons and the terminal scroll steps.
#include "panel/winedit/jnpnltabbutton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {
// The rule as stated: each rectangle in turn moves to the right edge of the first other one
// holding its upper-left corner, and the others are scanned again after each move.
void SpreadByRescanning(std::vector<Rectangle>& rects)
{
    // Rectangles are handled in index order and keep their index. A later one is tested against
    // the places the earlier ones have already moved to.
    for (size_t a = 0; a < rects.size(); ++a) {
        for (size_t b = 0; b < rects.size(); ++b) {
            // A rectangle holds its own corner, so without this skip it would keep moving for
            // ever.
            if (a == b) continue;
            const Rectangle& r = rects[b];
            const int x = rects[a].Left(), y = rects[a].Top();
            // Left and top edges count as inside, right and bottom edges as outside, so a
            // rectangle put exactly on another's right edge is free of it.
            if (x >= r.Left() && x < r.Right() && y >= r.Top() && y < r.Bottom()) {
                const int dx = r.Right() - x;
                // Both sides shift by dx, which keeps the width: a left of 10 on a right edge of
                // 24 gives dx 14 and a new span of 24 to 48. As dx is at least 1, the moves go
                // only rightwards and come to an end.
                rects[a] = Rectangle(x + dx, y, rects[a].Right() + dx, rects[a].Bottom());
                // The loop's ++b wraps this to 0, so the scan starts over from the first
                // rectangle.
                b = static_cast<size_t>(-1);
            }
        }
    }
}

Rectangle Button(int x, int y) { return Rectangle(x, y, x + 24, y + 16); }
} // namespace

TEST(TabButtonSpreadTest, ButtonsLyingOnOthersMoveToTheirRightEdge)
{
    const struct {
        const char* pszCase;
        std::vector<Rectangle> in, out;
    } cases[] = {
        {"apart: nothing moves", {Button(0, 0), Button(40, 0)}, {Button(0, 0), Button(40, 0)}},
        {"two on one place: the first goes right of the second",
         {Button(0, 0), Button(0, 0)},
         {Button(24, 0), Button(0, 0)}},
        {"three on one place",
         {Button(0, 0), Button(0, 0), Button(0, 0)},
         {Button(24, 0), Button(48, 0), Button(0, 0)}},
        {"a corner inside another keeps its top", {Button(10, 5), Button(0, 0)}, {Button(24, 5), Button(0, 0)}},
        {"a corner on the right or bottom edge is outside",
         {Button(24, 0), Button(0, 16), Button(0, 0)},
         {Button(24, 0), Button(0, 16), Button(0, 0)}},
        {"a move onto a third one moves on",
         {Button(4, 0), Button(0, 0), Button(24, 0)},
         {Button(48, 0), Button(0, 0), Button(24, 0)}},
        {"negative places", {Button(-30, -10), Button(-30, -10)}, {Button(-6, -10), Button(-30, -10)}},
    };
    // In "three on one place" the first goes to 24; the second goes to 24 too, meets the first
    // there and goes on to 48; the third then finds its corner free.
    for (const auto& c : cases) {
        std::vector<Rectangle> rects = c.in;
        SpreadRectangles(rects);
        EXPECT_EQ(rects, c.out) << c.pszCase;
    }
}

TEST(TabButtonSpreadTest, TheIndexGivesTheRescanningResult)
{
    std::mt19937 random(81);
    for (int iRound = 0; iRound < 50; ++iRound) {
        std::uniform_int_distribution<int> count(2, 60), place(0, 120);
        std::vector<Rectangle> rects;
        const int n = count(random);
        // Places are rounded down to multiples of 4 and 8, which divide the 24 by 16 size, so that
        // shared corners and touching edges turn up often.
        for (int i = 0; i < n; ++i) rects.push_back(Button(place(random) / 4 * 4, place(random) / 8 * 8));
        std::vector<Rectangle> expected = rects;
        SpreadByRescanning(expected);
        SpreadRectangles(rects);
        ASSERT_EQ(rects, expected) << "round " << iRound;
    }
}

TEST(TabButtonSpreadTest, AThousandButtonsOnOnePlaceSpreadInOneRow)
{
    std::vector<Rectangle> rects(1000, Button(8, 8));
    SpreadRectangles(rects);
    std::vector<int> lefts;
    for (const Rectangle& r : rects) {
        EXPECT_EQ(r.Top(), 8);
        lefts.push_back(r.Left());
    }
    // Sorted because only the row is checked, 8, 32, 56 and so on up to 23984, not which button
    // takes which place.
    std::sort(lefts.begin(), lefts.end());
    for (size_t i = 0; i < lefts.size(); ++i) ASSERT_EQ(lefts[i], 8 + 24 * static_cast<int>(i));
}

TEST(TerminalScrollStepsTest, ALineIsTheCellTimesTheIncrementAndAPageTwice)
{
    const struct {
        int iCell, iIncrement, iLine, iPage;
    } cases[] = {{8, 4, 32, 64}, {12, 4, 48, 96}, {8, 1, 8, 16}, {12, 0, 0, 0}};
    // For a cell of 8 and an increment of 4 a line is 32 and a page 64; an increment of 0 gives no
    // step at all.
    for (const auto& c : cases) {
        const JnScrollSteps s = TerminalScrollSteps(c.iCell, c.iIncrement);
        EXPECT_EQ(s.iLine, c.iLine) << c.iCell << " x " << c.iIncrement;
        EXPECT_EQ(s.iPage, c.iPage) << c.iCell << " x " << c.iIncrement;
    }
}
