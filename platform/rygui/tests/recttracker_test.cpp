// The rectangle tracker: where its handles lie, what a point hits, the designer's handle
// codes, and its painting.
#include "platform/rygui/ryrecttracker.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

// Checks the tracker's geometry, hit testing and painting on one rectangle, 20, 30, 70, 50, under
// different styles. Handles placed outside enlarge the true rectangle, and points are tested
// against that larger area. The last test draws into an image and reads single pixels back.
TEST(RectTracker, HandlesOutsideTheRectangle)
{
    const RyRectTracker tracker(Rectangle(20, 30, 70, 50), RyRectTracker::dottedLine | RyRectTracker::resizeOutside);
    // Each side moves out by the handle size of 5: 20 becomes 15 and 70 becomes 75.
    EXPECT_EQ(tracker.GetTrueRect(), Rectangle(15, 25, 75, 55));
    EXPECT_EQ(tracker.GetHandleRect(RyRectTracker::hitTopLeft), Rectangle(15, 25, 20, 30));
    EXPECT_EQ(tracker.GetHandleRect(RyRectTracker::hitBottomRight), Rectangle(70, 50, 75, 55));
    EXPECT_EQ(tracker.GetHandleRect(RyRectTracker::hitMiddle), Rectangle());
    struct Case {
        // Right and bottom edges are exclusive, so 74, 54 is the last point of the corner that
        // ends at 75, 55. The point 30, 27 lies in the outer band but between two handles and hits
        // nothing. The code is 0 for both the middle and a miss, so only the hit value tells them
        // apart.
        int x, y, iHit, iCode;
    } cases[] = {
        {15, 25, RyRectTracker::hitTopLeft, 5},     {74, 25, RyRectTracker::hitTopRight, 6},
        {74, 54, RyRectTracker::hitBottomRight, 8}, {15, 54, RyRectTracker::hitBottomLeft, 7},
        {44, 27, RyRectTracker::hitTop, 1},         {72, 39, RyRectTracker::hitRight, 4},
        {44, 52, RyRectTracker::hitBottom, 2},      {17, 39, RyRectTracker::hitLeft, 3},
        {40, 40, RyRectTracker::hitMiddle, 0},      {30, 27, RyRectTracker::hitNothing, 0},
        {80, 80, RyRectTracker::hitNothing, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tracker.HitTest(Point(c.x, c.y)), c.iHit) << c.x << "," << c.y;
        EXPECT_EQ(RyRectTracker::iHandleCode(tracker.HitTest(Point(c.x, c.y))), c.iCode) << c.x << "," << c.y;
    }
}

TEST(RectTracker, WithoutResizeHandlesOnlyTheInsideHits)
{
    const RyRectTracker tracker(Rectangle(20, 30, 70, 50), RyRectTracker::dottedLine);
    EXPECT_EQ(tracker.GetTrueRect(), Rectangle(20, 30, 70, 50));
    EXPECT_EQ(tracker.HitTest(Point(17, 27)), RyRectTracker::hitNothing);
    EXPECT_EQ(tracker.HitTest(Point(20, 30)), RyRectTracker::hitMiddle);
    // A hatched border hits as the middle.
    const RyRectTracker hatched(Rectangle(20, 30, 70, 50), RyRectTracker::hatchedBorder);
    // This point lies three pixels above the rectangle, where the hatching is; with outside
    // handles the same point hits nothing.
    EXPECT_EQ(hatched.HitTest(Point(30, 27)), RyRectTracker::hitMiddle);
}

TEST(RectTracker, PaintsItsBorderAndHandles)
{
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter painter(&image);
        RyRectTracker(Rectangle(20, 30, 70, 50), RyRectTracker::solidLine | RyRectTracker::resizeOutside).Draw(painter);
    }
    EXPECT_EQ(image.pixel(16, 26), qRgb(0, 0, 0)); // top-left handle
    EXPECT_EQ(image.pixel(72, 52), qRgb(0, 0, 0)); // bottom-right handle
    // Row 30 is the top edge of the rectangle.
    EXPECT_EQ(image.pixel(30, 30), qRgb(0, 0, 0)); // the border
    EXPECT_EQ(image.pixel(40, 40), qRgb(255, 255, 255));
}
