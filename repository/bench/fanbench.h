// The fan part of the benchmark: many triples of one verb from one source.
#pragma once

#include <cstdint>
#include <vector>

// Gives one source that many triples through the checked create at each size and prints a
// line each, then each size's cost per triple against the first's; 0 when every size made
// its triples in order and no ratio is above its bound.
int RunFans(const std::vector<int32_t>& sizes);
