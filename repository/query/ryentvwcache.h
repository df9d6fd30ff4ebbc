// The entry points to the view semantics of a view, cached on the view's query object in the
// current shared store. No process-wide view cache is ever made, so the cache's own operations
// have nothing to act on.
#pragma once

class JnEntVw;
class JnObj;
class JnQryObj;

class RyEntVwCache {
public:
    RyEntVwCache() = delete;

    // The view semantics of a view query object (looked up in the current store when it
    // belongs to another): the first shared one, or a new private one when asked; null for
    // anything but a view and without a store. The two middle arguments are not used.
    static JnEntVw* GetJnEntVw(JnQryObj* pView, int iUnused1, int iUnused2, int fPrivate);
    // The same for a stored view, through its real query object in the current store.
    static JnEntVw* GetJnEntVw(JnObj* pView, int iArg, int fPrivate);

    // What a process-wide cache would do: nothing, as there is none.
    static void Flush() {}
    static void TryFlush() {}
    static void Disable() {}
    static void Report() {}
};
