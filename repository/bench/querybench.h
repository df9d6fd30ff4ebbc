// The query engine's part of the benchmark.
#pragma once

#include <cstdint>
#include <vector>

// Queries models of the sizes (in objects) and prints a line each; 0 when all went well.
int RunQueries(const std::vector<int32_t>& sizes);
