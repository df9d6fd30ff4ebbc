// The list window base: its drawing objects and style, the header band's text position,
// and the grid's row event taken as a double click.
#include "program/tests/programfixture.h"

#include "program/main/listwin/jnwinlistwin.h"

#include "winbase/utils/stock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class ListWindow : public JnWinListWin {
public:
    ListWindow() : JnWinListWin(1030, nullptr) { Show(); }
    void DrawHeader(int x, int y) override { m_headers.push_back(Point(x, y)); }
    void DoubleClick() override { ++m_iDoubleClicks; }

    std::vector<Point> m_headers;
    int m_iDoubleClicks = 0;
};

using ListWindowTest = StartedProgramTest;

TEST_F(ListWindowTest, TakesTheBoldFontTheBackBrushAndClipsItsChildren)
{
    ListWindow w;
    EXPECT_EQ(w.GetFont(), AppBoldFont);
    EXPECT_EQ(w.GetBackground(), AppBackBrush);
    EXPECT_TRUE(w.GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(ListWindowTest, PaintingPlacesTheHeaderTextAboveTheBandsLowerLeftCorner)
{
    ListWindow w;
    w.m_headers.clear();
    ExposeEvt evt(w.CanvasRect());
    w.Expose(evt);
    ASSERT_EQ(w.m_headers.size(), 1u);
    EXPECT_EQ(w.m_headers[0].x(), 2);
    EXPECT_EQ(w.m_headers[0].y(), w.CanvasRect().Height() - JnWinListWin::kHeaderHeight + 4);
    // In device rows: 4 above the band's lowest row.
    EXPECT_EQ(w.LPtoDP(w.m_headers[0]).y(), JnWinListWin::kHeaderHeight - 1 - 4);
}

TEST_F(ListWindowTest, TheGridsRowEventRunsTheDoubleClick)
{
    ListWindow w;
    ControlEvt evt(1, 0, nullptr, nullptr);
    w.ListBoxClk(evt);
    EXPECT_EQ(w.m_iDoubleClicks, 1);
}
} // namespace
