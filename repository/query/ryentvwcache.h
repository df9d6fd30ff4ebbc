// The entry points to the view semantics of a view, cached on the view's query object in the
// current shared store; and the process-wide view cache, which holds view semantics of stored
// views by object while the model and its configuration stay as they were. Nothing in the
// workbench makes that cache; its static operations do nothing while none exists.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

class JnEntVw;
class JnObj;
class JnQryObj;

class RyEntVwCache {
public:
    // Deletes any cache that exists and becomes the one; "View" of section "Caching" set to
    // "No" switches it off.
    RyEntVwCache();
    RyEntVwCache(const RyEntVwCache&) = delete;
    RyEntVwCache& operator=(const RyEntVwCache&) = delete;
    ~RyEntVwCache();

    // The view semantics of a view query object (looked up in the current store when it
    // belongs to another): the first shared one, or a new private one when asked; null for
    // anything but a view and without a store. The two middle arguments are not used.
    static JnEntVw* GetJnEntVw(JnQryObj* pView, int iUnused1, int iUnused2, int fPrivate);
    // The same for a stored view, through its real query object in the current store.
    static JnEntVw* GetJnEntVw(JnObj* pView, int iArg, int fPrivate);

    // Restamps the cache and marks every entry stale.
    static void Flush();
    // The same, only when the model's change count or the context moved.
    static void TryFlush();
    // Switches the cache off: it keeps and makes no entries from now on.
    static void Disable();
    // Logs the entries and the hits and misses so far.
    static void Report();

    // The view semantics of the object (full, reporting as the argument says), made when
    // the object has no fresh entry; null for anything but a view or while switched off.
    JnEntVw* FindOrAdd(JnObj* pView, int iArg);

    static RyEntVwCache* sm_pTheCache;

private:
    struct Entry {
        std::unique_ptr<JnEntVw> pVw;
        bool fStale = false;
    };
    void Stamp();

    std::unordered_map<const JnObj*, Entry> m_entries;
    int m_fEnabled = 1;
    int32_t m_iChangeCount = -1;
    int32_t m_iContext = 0;
    int32_t m_lHits = 0;
    int32_t m_lMisses = 0;
};
