// The yardstick of the benchmark's open: a minimal reader of a local model file that does
// only what any in-memory model needs. It reads the file, decodes every field of every
// record of the object zone, keeps the objects in hash tables by surrogate and by name,
// and joins each triple to its source and its target, both ways; or, as the barest yardstick,
// only decodes the records into arrays.
#pragma once

#include <cstddef>
#include <string>

struct MinimalDecodeResult {
    bool fOk = false;
    size_t nObjects = 0;
    size_t nTriples = 0;
    // Triples whose target was found among the objects.
    size_t nJoined = 0;
};

// With fIndexAndJoin false no table is built and no triple joined (nJoined stays 0).
MinimalDecodeResult MinimalDecode(const std::string& strPath, bool fIndexAndJoin = true);
