// The panel object store: the process-wide cache of what panels ask about model fields,
// valid while the local model does not change. Its records come with the panels; until
// then the store holds none and a flush only stamps it.
#pragma once

class JnPnlObjStore {
public:
    // The one store, made on first use.
    static JnPnlObjStore* pkGetPnlObjStore();
    // The store when it has been made, else null.
    static JnPnlObjStore* pkFindPnlObjStore();
    // Deletes the store; the next use makes a new one.
    static void ResetPnlObjStore();

    JnPnlObjStore(const JnPnlObjStore&) = delete;
    JnPnlObjStore& operator=(const JnPnlObjStore&) = delete;

    // Empties the caches and stamps the store with the local model's change count.
    void FlushProp();
    // The local model's change count at the last flush; -1 before the first.
    int iGetStamp() const { return m_iStamp; }

private:
    JnPnlObjStore() = default;
    int m_iStamp = -1;
};
