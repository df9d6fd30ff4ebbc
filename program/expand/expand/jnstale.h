// The staleness of an expansion window: its rows are a snapshot of its own query store, which
// was built at one change count of the local model; after a change elsewhere the window only
// refreshes and refuses its other commands.
#pragma once

#include <cstdint>

class JnWinMDIChild;
class RyQueryStoreClient;

// The change count at which the client's store was built; -1 without a store.
int32_t iJnStoreStamp(RyQueryStoreClient* pClient);
// Whether the local model's change count is no longer the stamp (also without a model).
int fJnIsStale(int32_t iStamp);
// For a stale window: beeps, says "Refresh required" in its status and answers 1; 0 for a
// current one.
int fJnRefuseWhenStale(JnWinMDIChild* pWindow, int32_t iStamp);
// The snapshot rule of the expansion windows: a window reads the model through its own query
// store client, and once the model has changed since, the window is stale and refuses every
// command but its refresh and view toggles.
#pragma once

class JnWinMDIChild;
class RyQueryStoreClient;

// Whether the model changed since the client's store was taken (no client, or no model: 1).
int fJnIsStale(RyQueryStoreClient* pClient);
// A command of a stale window: a beep and "Refresh required" in the window's status; 1 when
// refused, 0 when the window is current.
int fJnRefuseWhenStale(JnWinMDIChild* pWindow, RyQueryStoreClient* pClient);
