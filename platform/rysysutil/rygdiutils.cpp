// Font point conversions.
#include "platform/rysysutil/rygdiutils.h"

#include <cstdlib>

int RyMulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    // Widened before multiplying, since the product of two ints can exceed 32 bits.
    int64_t lProduct = static_cast<int64_t>(a) * b;
    int64_t lAbs = std::llabs(lProduct);
    int64_t lDiv = std::llabs(static_cast<int64_t>(c));
    // Adding half the divisor rounds: 13 * 72 / 96 gives (936 + 48) / 96 = 10.
    int64_t lResult = (lAbs + lDiv / 2) / lDiv;
    bool fNegative = (lProduct < 0) != (c < 0);
    lResult = fNegative ? -lResult : lResult;
    // A result that does not fit also answers -1.
    if (lResult > INT32_MAX || lResult < INT32_MIN) return -1;
    return static_cast<int>(lResult);
}

int RyWindowGDIUtils::GetPointSizeFromLogUnits(LONG lHeight)
{
    // INT32_MIN has no positive counterpart.
    int iHeight = lHeight == INT32_MIN ? INT32_MAX : (lHeight < 0 ? -lHeight : lHeight);
    return RyMulDiv(iHeight, 72, kLogPixelsY);
}

LONG RyWindowGDIUtils::GetLogicalUnitsFromPoints(int iPoints) { return RyMulDiv(iPoints, kLogPixelsY, 72); }
