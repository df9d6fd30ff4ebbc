// Damaged copies of a type library file, as the tests of its reader and of the import make
// them: one to four changes, each a random byte or, at a 4-byte boundary, a 32-bit value that
// makes an offset or a count huge, negative, or just past where it points.
#pragma once

#include <random>
#include <string>

std::string MutatedTypeLibCopy(const std::string& original, std::mt19937& random);
