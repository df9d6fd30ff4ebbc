// The component manager's part of the benchmark: lookups by IID and CLSID.
#pragma once

#include <cstdint>
#include <vector>

// Looks interfaces and components up by UUID among models of the sizes (in interfaces) and
// prints a line each; 0 when all went well.
int RunUUIDLookups(const std::vector<int32_t>& sizes);
