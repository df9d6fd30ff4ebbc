// The plane geometry of the diagram and panel editors, and unit conversions.
#include "winbase/utils/winutils.h"

#include "winbase/tests/winbase_fixture.h"

#include <cmath>

namespace {
using GeometryTest = WinBaseTest;
} // namespace

TEST_F(GeometryTest, SnappingToAGrid)
{
    struct Case {
        LONG lValue;
        int iGrid;
        LONG lSnapped;
    };
    const Case cases[] = {{14, 10, 10}, {15, 10, 10},   {16, 10, 20}, {-14, 10, -10}, {-16, 10, -10}, {0, 10, 0},
                          {20, 10, 20}, {-20, 10, -20}, {4, 8, 0},    {5, 8, 8},      {7, 7, 7},      {3, 7, 0},
                          {4, 7, 7},    {13, 1, 13},    {13, 0, 13},  {13, -5, 13}};
    for (const Case& c : cases) EXPECT_EQ(SnapGrid(c.lValue, c.iGrid), c.lSnapped) << c.lValue << " on " << c.iGrid;
    EXPECT_EQ(SnapGrid(Point(14, -16), 10), Point(10, -10));
}

TEST_F(GeometryTest, AnglesAndDistances)
{
    const double pi = std::acos(-1.0);
    struct Case {
        Point a, b;
        double angX, angY, dist;
    };
    const Case cases[] = {
        {Point(3, 4), Point(3, 4), 0.0, 0.0, 0.0},
        {Point(0, 0), Point(10, 0), 0.0, 0.0, 10.0},
        {Point(0, 10), Point(0, 0), pi / 2, pi / 2, 10.0},
        {Point(0, 0), Point(-10, 0), 0.0, pi, 10.0},
        {Point(0, 0), Point(3, 4), std::atan2(-4.0, 3.0), std::atan2(4.0, 3.0), 5.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AngX(c.a, c.b), c.angX, 1e-12);
        EXPECT_NEAR(AngY(c.a, c.b), c.angY, 1e-12);
        EXPECT_NEAR(mod(c.a, c.b), c.dist, 1e-12);
    }
}

TEST_F(GeometryTest, InsideAndOverlap)
{
    const Rectangle outer(0, 0, 100, 100);
    struct Case {
        const char* pszName;
        Rectangle a, b;
        int fInside, fOverlap;
    };
    const Case cases[] = {
        {"well inside", Rectangle(10, 10, 20, 20), outer, 1, 1},
        {"touching the left edge", Rectangle(0, 10, 20, 20), outer, 0, 1},
        {"touching the right edge", Rectangle(10, 10, 100, 20), outer, 0, 1},
        {"one unit from the right and bottom", Rectangle(10, 10, 99, 99), outer, 1, 1},
        {"apart", Rectangle(200, 200, 210, 210), outer, 0, 0},
        {"sharing a corner", Rectangle(100, 100, 120, 120), outer, 0, 1},
        {"enclosing", Rectangle(-10, -10, 200, 200), Rectangle(10, 10, 20, 20), 0, 1},
        {"crossing like a plus sign", Rectangle(40, -10, 60, 110), Rectangle(-10, 40, 110, 60), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Inside(c.a, c.b), c.fInside) << c.pszName;
        EXPECT_EQ(Overlap(c.a, c.b), c.fOverlap) << c.pszName;
        EXPECT_EQ(Overlap(c.b, c.a), c.fOverlap) << c.pszName;
    }
}

TEST_F(GeometryTest, UnitConversions)
{
    int iDpi = RyGetLogPixelsY();
    EXPECT_EQ(iGetLogicalUnitsFromPoints(72, nullptr), iDpi);
    EXPECT_EQ(iGetPointSizeFromLogUnits(iDpi, nullptr), 72);
    EXPECT_EQ(iGetLogicalUnitsFromPoints(10, nullptr), MulDiv(10, iDpi, 72));
    QImage image(1, 1, QImage::Format_ARGB32);
    RyDC dc(&image);
    EXPECT_EQ(iGetLogicalUnitsFromPoints(10, &dc), MulDiv(10, dc.GetDeviceCaps(LOGPIXELSY), 72));
    int iBase = RyGetDialogBaseUnits().Width();
    EXPECT_EQ(TabUnitToPix(16), MulDiv(16 * iBase / 4, 6, 7));
    EXPECT_EQ(TabUnitToPix(0), 0);
    struct Case {
        int a, b, c, r;
    };
    const Case muldiv[] = {{10, 96, 72, 13}, {-10, 96, 72, -13}, {3, 1, 2, 2}, {-3, 1, 2, -2}, {5, 5, 0, -1}};
    for (const Case& c : muldiv) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.r) << c.a << "*" << c.b << "/" << c.c;
}
