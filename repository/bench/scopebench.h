// The scope's part of the benchmark: many objects in one scope.
#pragma once

#include <cstdint>
#include <vector>

// Fills one scope with that many objects and takes them out again, at each size; prints a line
// each; 0 when all went well.
int RunScopes(const std::vector<int32_t>& sizes);
