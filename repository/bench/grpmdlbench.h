// The group model's part of the benchmark: the update and the extraction of whole models.
#pragma once

#include <cstdint>
#include <vector>

// Updates a first group model from local models of the sizes (in objects) and extracts each
// back into a new local model; prints a line each; 0 when all went well.
int RunGroupModel(const std::vector<int32_t>& sizes);
