// Arithmetic of the drawing types.
#include "platform/ryguicore/rygdi.h"

#include <cstdint>

// Multiplies in 64 bits, then rounds on the magnitude: -7, 1, 2 gives -((7 + 1) / 2) = -4.
int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    int64_t n = static_cast<int64_t>(a) * b;
    int64_t d = c;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    int64_t q = n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
    return static_cast<int>(q);
}
