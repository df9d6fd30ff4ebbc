// Window placements in the profile: their text, storing and restoring, and keeping
// windows on the screen.
#include "winbase/utils/winutils.h"

#include "platform/rygui/ryframe.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprofile.h"
#include "winbase/tests/winbase_fixture.h"

#include <QApplication>

namespace {
using PlacementTest = WinBaseTest;

// A top-level window placed where a test wants it.
class Placed : public RyTopAppWindow {
public:
    // The window is shown before it is placed, and 100,80,400,300 is the rectangle later tests
    // read back when a restore leaves the window alone.
    Placed()
    {
        Show();
        Place(RECT{100, 80, 400, 300});
    }
    // Only the normal rectangle is set. The show command and the other fields keep the values a
    // new WINDOWPLACEMENT starts with.
    void Place(const RECT& rc)
    {
        WINDOWPLACEMENT wp;
        wp.rcNormalPosition = rc;
        SetPlacement(wp);
    }
    RECT Normal() const
    {
        WINDOWPLACEMENT wp;
        GetPlacement(wp);
        return wp.rcNormalPosition;
    }
};

// Writes left, top, right, bottom. The stored text has top first, so a record ending "20, 30, 120,
// 230" reads here as "30,20,230,120".
std::string Rect(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}
} // namespace

TEST_F(PlacementTest, TheTextHoldsElevenNumbersWithTheNormalRectangleTopFirst)
{
    // The fields not set below show the defaults in the text: length 44, flags 0 and four -1 for
    // the minimised and maximised positions.
    WINDOWPLACEMENT wp;
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = RECT{40, 41, 600, 383};
    EXPECT_EQ(RyPlacementText(wp), "44, 0, 1, -1, -1, -1, -1, 41, 40, 383, 600");
    WINDOWPLACEMENT back;
    // Spaces after the commas are optional, and a length of 22 is read as it stands. The length is
    // judged on restoring, not while reading the text.
    ASSERT_TRUE(RyPlacementFromText("22,0,3,-1,-1,-1,-1,41,32,383,600", back));
    EXPECT_EQ(back.length, 22u);
    EXPECT_EQ(back.showCmd, 3u);
    EXPECT_EQ(Rect(back.rcNormalPosition), "32,41,600,383");
    // Ten numbers are one too few, so the reader answers false, as it does for an empty text.
    EXPECT_FALSE(RyPlacementFromText("44, 0, 1, -1, -1, -1, -1, 41, 40, 383", back));
    EXPECT_FALSE(RyPlacementFromText("", back));
}

TEST_F(PlacementTest, AStoredNormalWindowRestoresToTheSamePlace)
{
    Placed window;
    StoreWindowPosition(&window, "Editors", "Model Editor");
    char sz[256];
    GetDefault("Editors", "Model Editor", "", sz, sizeof sz);
    EXPECT_EQ(std::string(sz).substr(0, 4), "44, ");
    // Moves the window away first, so that the old rectangle can only come back from the profile.
    window.Place(RECT{10, 10, 50, 50});
    // Section and key are written in another case than they were stored in: the lookup ignores
    // case.
    RestoreWindowPosition(&window, "editors", "MODEL EDITOR");
    EXPECT_EQ(Rect(window.Normal()), "100,80,400,300");
}

TEST_F(PlacementTest, WhatRestoringDoesWithAStoredRecord)
{
    struct Case {
        const char* pszName;
        const char* pszStored; // absent key when null
        const char* pszAfter;  // the normal rectangle after restoring
    };
    // A record 5 pixels below the screen and 100 high. On a screen 1080 high the top is 1085 and
    // the bottom 1185, and moving the top to 40 gives a bottom of 140. The string must outlive the
    // table, which keeps only its c_str().
    const std::string strBelow = "44, 0, 1, -1, -1, -1, -1, " + std::to_string(GetSystemMetrics(SM_CYSCREEN) + 5) +
                                 ", 60, " + std::to_string(GetSystemMetrics(SM_CYSCREEN) + 105) + ", 260";
    const Case cases[] = {
        {"a missing key leaves the window (the default's length is 22)", nullptr, "100,80,400,300"},
        {"a maximised record is not applied", "44, 0, 3, -1, -1, -1, -1, 20, 30, 120, 230", "100,80,400,300"},
        {"a minimised record is applied as normal", "44, 0, 2, -1, -1, -1, -1, 20, 30, 120, 230", "30,20,230,120"},
        {"a top of -5 becomes 40, the height kept", "44, 0, 1, -1, -1, -1, -1, -5, 30, 95, 230", "30,40,230,140"},
        {"a top below the screen becomes 40", strBelow.c_str(), "60,40,260,140"},
        {"a left at 0 becomes 40, the width kept", "44, 0, 1, -1, -1, -1, -1, 20, 0, 120, 200", "40,20,240,120"},
        {"a length other than 44 is refused", "40, 0, 1, -1, -1, -1, -1, 20, 30, 120, 230", "100,80,400,300"},
        {"fewer than eleven numbers do nothing", "44, 0, 1, -1, -1", "100,80,400,300"},
    };
    for (const Case& c : cases) {
        // Each case replaces the whole profile, so no record is left over from the case before. A
        // null record leaves the profile empty.
        WriteProfile(c.pszStored ? std::string("[Editors]\r\nPos=") + c.pszStored + "\r\n" : "");
        Placed window;
        RestoreWindowPosition(&window, "Editors", "Pos");
        EXPECT_EQ(Rect(window.Normal()), c.pszAfter) << c.pszName;
        // Holds for the record with show command 3 too: it must not maximise the window.
        EXPECT_FALSE(window.isMaximized()) << c.pszName;
    }
}

TEST_F(PlacementTest, RestoringKeepsAWindowInsideTheMainFrame)
{
    TestFrame frame;
    frame.Show();
    WINDOWPLACEMENT wp;
    // The frame ends at 300,200 while the stored window starts at 350,250. Both its left and its
    // top are outside, so both become 40 and the size of 50 by 50 is kept.
    wp.rcNormalPosition = RECT{0, 0, 300, 200};
    frame.SetPlacement(wp);
    // Lets Qt handle the pending events of the frame's move before its area is used as the limit.
    QApplication::processEvents();
    WriteProfile("[Editors]\r\nPos=44, 0, 1, -1, -1, -1, -1, 250, 350, 300, 400\r\n");
    Placed window;
    RestoreWindowPosition(&window, "Editors", "Pos");
    EXPECT_EQ(Rect(window.Normal()), "40,40,90,90");
}

TEST_F(PlacementTest, PalettesMayStartAtTheLeftEdge)
{
    struct Case {
        const char* pszStored;
        Point offset;
        const char* pszAfter;
    };
    // Left 0 is accepted here, where an ordinary window would go to 40. The offset is added to
    // both corners: left 10 + 5 = 15, top 20 + 7 = 27. A left of -200 still becomes 40, and the
    // width of 205 puts the right edge at 245.
    const Case cases[] = {
        {"44, 0, 1, -1, -1, -1, -1, 20, 0, 120, 100", Point(0, 0), "0,20,100,120"},
        {"44, 0, 1, -1, -1, -1, -1, 20, 10, 120, 100", Point(5, 7), "15,27,105,127"},
        {"44, 0, 1, -1, -1, -1, -1, 20, -200, 120, 5", Point(0, 0), "40,20,245,120"},
    };
    for (const Case& c : cases) {
        WriteProfile(std::string("[Palettes]\r\nPos=") + c.pszStored + "\r\n");
        Placed window;
        RestorePalettePosition(&window, "Palettes", "Pos", c.offset);
        EXPECT_EQ(Rect(window.Normal()), c.pszAfter) << c.pszStored;
    }
}

TEST_F(PlacementTest, RestoringTrueAppliesWithoutChecks)
{
    // Top -5 and left 0 would both be corrected by RestoreWindowPosition, and show command 3 would
    // make it skip the record. Here the rectangle is taken unchanged, yet the window is not
    // maximised.
    WriteProfile("[Editors]\r\nPos=44, 0, 3, -1, -1, -1, -1, -5, 0, 95, 200\r\n");
    Placed window;
    RestoreWindowPositionTrue(&window, "Editors", "Pos");
    EXPECT_EQ(Rect(window.Normal()), "0,-5,200,95");
    EXPECT_FALSE(window.isMaximized());
}

TEST_F(PlacementTest, CheckingAPaletteMovesItBackOnTheScreen)
{
    Placed window;
    int iWidth = GetSystemMetrics(SM_CXSCREEN);
    // Starts 10 pixels right of the screen. Only the left edge is corrected, to 40; the top of 20
    // and the width of 100 stay.
    window.Place(RECT{iWidth + 10, 20, iWidth + 110, 120});
    CheckPalettePosition(&window);
    EXPECT_EQ(Rect(window.Normal()), "40,20,140,120");
    // A left of 5 is on the screen, so the check must not move the window.
    window.Place(RECT{5, 20, 105, 120});
    CheckPalettePosition(&window);
    EXPECT_EQ(Rect(window.Normal()), "5,20,105,120");
}

TEST_F(PlacementTest, WindowsWithoutAHandleAreLeftAlone)
{
    StoreWindowPosition(nullptr, "Editors", "Pos");
    RestoreWindowPosition(nullptr, "Editors", "Pos");
    // The profile is still empty, so storing a null window wrote no record.
    EXPECT_EQ(ReadProfile(), "");
}
