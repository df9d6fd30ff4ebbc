// Font sizes between points and logical units of the screen, at 96 dots per inch.
#pragma once

#include "platform/ryutil/rytypes.h"

class RyWindowGDIUtils {
public:
    static constexpr int kLogPixelsY = 96;

    // Points of a character height in logical units (a negative height counts as positive).
    static int GetPointSizeFromLogUnits(LONG lHeight);
    // Logical units of a point size.
    static LONG GetLogicalUnitsFromPoints(int iPoints);
};

// a * b / c rounded half away from zero in 64 bits; -1 when c is 0.
int RyMulDiv(int a, int b, int c);
