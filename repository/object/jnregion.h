// The regions of a panel, report or page: each a variable of the panel with the model
// objects shown in it and the views they come from; and the store of keyed object lists
// a panel keeps for its callers.
#pragma once

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/rytypes.h"

class JnObj;
class JnFileDesc;

class JnRegion {
public:
    JnRegion(JnObj* pPanel, JnObj* pVariable);
    JnRegion(const JnRegion&) = delete;
    JnRegion& operator=(const JnRegion&) = delete;
    ~JnRegion();

    JnObj* pobjGetVariable() const { return m_pVariable; }
    JnObj* pobjGetPanel() const { return m_pPanel; }

    // Adds an object by hand: an object other than a view is shown standing for itself; a
    // view is recorded among the views and its fields are shown from it.
    void AddLocalIncludeObject(JnObj* pObj);
    void GetCtObjLocal(JnContainer<JnObj>& out) const
    {
        out.InitContainer();
        out.CopyContainer(m_localIncludes);
    }
    int fHasLocalObjs() const { return m_localIncludes.iGetLength(); }
    // Copies of the views and of the objects shown (the containers are emptied first); their counts.
    int iGetCtObjView(JnContainer<JnObj>& out) const;
    int iGetCtObj(JnContainer<JnObj>& out) const;

    // Questions: among the objects; among the local includes, the views or the objects; an
    // object shown from the view. The objects shown from a view (-1 when the view is not
    // among the views) and those standing for themselves, into an emptied container.
    int fHasObject(JnObj* pObj) const { return m_objects.Has(pObj); }
    int fHasObjectReference(JnObj* pObj) const;
    int fViewHasObject(JnObj* pView, JnObj* pObj) const;
    int iGetObjectsInView(JnObj* pView, JnContainer<JnObj>* pOut) const;
    int iGetObjectsNotInView(JnContainer<JnObj>* pOut) const;

    // Fills the objects, views and containers with the fields of the variable within the
    // panel, once.
    void LoadObjects();
    int fObjLoaded() const { return m_fObjectsLoaded; }
    // The variable's fields as the inherited panel refers to them, each paired with its
    // counterpart in this region's panel; pairs that map to themselves are dropped. Once.
    void LoadObjectMappings(JnObj* pFromPanel);
    int fObjMappingLoaded() const { return m_fMappingsLoaded; }
    // The counterpart of an object the inherited panel refers to; the object itself when it
    // has none.
    JnObj* pobjGetMappedObject(JnObj* pObj) const;

    // Writes the region's variable and its local includes, a line each.
    void Print(JnFileDesc& file) const;

private:
    JnObj* m_pVariable;
    JnObj* m_pPanel;
    JnContainer<JnObj> m_localIncludes;
    JnContainer<JnObj> m_views{1};
    JnContainer<JnObj> m_objects;
    // Parallel to the objects: the view each comes from, or the object itself.
    JnContainer<JnObj> m_containers;
    // Parallel: an object the inherited panel refers to, and the one meant in this panel.
    JnContainer<JnObj> m_mapSources;
    JnContainer<JnObj> m_mapTargets;
    int m_fObjectsLoaded = 0;
    int m_fMappingsLoaded = 0;
};

// A list of objects under a 32-bit key.
class JnKeyedCtObj : public JnContainer<JnObj> {
public:
    explicit JnKeyedCtObj(LONG lKey) : m_lKey(lKey) {}
    LONG lGetKey() const { return m_lKey; }

private:
    LONG m_lKey;
};

// Keyed lists, found by key in the order they were added; the store owns them, and a copy
// of the store has lists of its own.
class JnKeyedCtStore {
public:
    JnKeyedCtStore() = default;
    JnKeyedCtStore(const JnKeyedCtStore& other);
    JnKeyedCtStore& operator=(const JnKeyedCtStore& other);
    ~JnKeyedCtStore();

    // Appends the object to the list of the key, made when missing.
    void AddElement(LONG lKey, JnObj* pObj);
    // Copies the list of the key; 0 when there is none.
    int fGetCt(LONG lKey, JnContainer<JnObj>& out) const;
    // Takes the list of the key out of the store and deletes it; 0 when there is none.
    int fRemove(LONG lKey);
    // A new empty list, also when the key has one.
    JnKeyedCtObj* pkAddCt(LONG lKey);
    // The key's list, made when missing.
    JnKeyedCtObj* pkAddUniqueCt(LONG lKey);
    // The first list of the key; null when none.
    JnKeyedCtObj* pkFindCt(LONG lKey) const;

private:
    void CopyFrom(const JnKeyedCtStore& other);

    JnContainer<JnKeyedCtObj> m_lists;
};
