// The snapshot rule of the expansion windows: a window reads the model through its own query
// store client, whose store was built at one change count of the local model; after a change
// elsewhere the window is stale, refreshes and refuses its other commands.
#pragma once

#include <cstdint>

class JnWinMDIChild;
class RyQueryStoreClient;

// The change count at which the client's store was built; -1 without a store.
int32_t iJnStoreStamp(RyQueryStoreClient* pClient);
// Whether the local model's change count is no longer the stamp (also without a model).
int fJnIsStale(int32_t iStamp);
// The same for the client's store as it stands (no client or no store: stale); the client
// is not given a store.
int fJnIsStale(RyQueryStoreClient* pClient);
// For a stale window: beeps, says "Refresh required" in its status and answers 1; 0 for a
// current one.
int fJnRefuseWhenStale(JnWinMDIChild* pWindow, int32_t iStamp);
int fJnRefuseWhenStale(JnWinMDIChild* pWindow, RyQueryStoreClient* pClient);
