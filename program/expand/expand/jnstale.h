// The staleness of an expansion window: its rows are a snapshot of its own query store, which
// was built at one change count of the local model; after a change elsewhere the window only
// refreshes and refuses its other commands.
#pragma once

class JnWinMDIChild;
class RyQueryStoreClient;

// Whether the client's store was built at another change count than the local model's now
// (also without a store or a model).
int fJnIsStale(RyQueryStoreClient* pClient);
// For a stale window: beeps, says "Refresh required" in its status and answers 1; 0 for a
// current one.
int fJnRefuseWhenStale(JnWinMDIChild* pWindow, RyQueryStoreClient* pClient);
