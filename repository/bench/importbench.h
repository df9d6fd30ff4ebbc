// The type-library import's part of the benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Imports, at each size, a generated library of that many interfaces of ten methods and
// prints the time per member; 0 when all went well.
int RunImports(const std::vector<int32_t>& sizes);
// Imports, at each size, a generated library of one interface of that many methods and prints
// the time per member; 0 when all went well.
int RunImportMembers(const std::vector<int32_t>& sizes);
// Compiles each named published IDL file (libwine-dev's) and imports it twice into a new model,
// printing the time of each import; 0 when all went well.
int RunImportPublished(const std::vector<std::string>& names);
