// Query stores for tests: a store's constructor is private to its query-store instance,
// and this one friend makes stores without one.
#pragma once

#include "repository/query/jnqrysto.h"

#include <memory>

class TestQueryStores {
public:
    static std::unique_ptr<JnQrySto> Make() { return std::unique_ptr<JnQrySto>(new JnQrySto(nullptr)); }
    static void Flush(JnQrySto& store) { store.Flush(); }
};
