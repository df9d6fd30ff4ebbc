// Query stores for tests: stores of no instance, and the flush that the store's instance
// alone may ask.
#pragma once

#include "repository/query/jnqrysto.h"

#include <memory>

class TestQueryStores {
public:
    static std::unique_ptr<JnQrySto> Make() { return JnQrySto::MakeUnshared(); }
    static void Flush(JnQrySto& store) { store.Flush(); }
};
