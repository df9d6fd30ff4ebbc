// The damaged copies of a type library file.
#include "testsupport/tlbmutate.h"

#include <cstdint>
#include <iterator>

// Draws each choice from the caller's generator, so the same input and generator state give the
// same damage. The length never changes.
std::string MutatedTypeLibCopy(const std::string& original, std::mt19937& random)
{
    const uint32_t kValues[] = {0xFFFFFFFF, 0x7FFFFFFF, 0x80000000, 0x0000FFFF, 0x00010000, 0xFFFFFFFE, 0, 1, 8};
    std::string bytes = original;
    if (bytes.empty()) return bytes;
    int cChanges = 1 + static_cast<int>(random() % 4);
    for (int k = 0; k < cChanges; ++k) {
        size_t at = random() % bytes.size();
        if (random() % 2) {
            bytes[at] = static_cast<char>(random());
        } else {
            // Offset 10 becomes 8; the low byte is written first, and a short tail takes what
            // fits.
            at &= ~size_t{3};
            uint32_t v = kValues[random() % std::size(kValues)];
            for (int b = 0; b < 4 && at + b < bytes.size(); ++b) bytes[at + b] = static_cast<char>(v >> (8 * b));
        }
    }
    return bytes;
}
