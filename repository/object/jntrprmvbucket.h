// The removal of a triple in the current configuration with what depends on it: the triple
// removed (or the stop triple that hides it) and, only recorded, its continuations and the
// triples that point at it, so that their visibility is worked out again and the removal
// can be undone while the model has not changed since.
#pragma once

#include "platform/ryutil/jncontainer.h"

class JnTriple;

class JnTrpRmvBucket {
public:
    JnTrpRmvBucket();
    // The containers hold no elements of their own: a copy lists the same triples.
    JnTrpRmvBucket(const JnTrpRmvBucket& other);
    JnTrpRmvBucket& operator=(const JnTrpRmvBucket&) = delete;
    ~JnTrpRmvBucket() = default;

    // Removes the triple with its dependants; when that fails, what was removed is restored.
    int fRemoveTriple(JnTriple* pTriple);
    // Restores the removed triples in order; 0 at the first that cannot be restored.
    int fUnRemoveTriple();
    // Nothing changed in the model since the removal.
    int fCanUndo() const;
    int fIsEmpty() const { return m_removed.iGetLength() == 0; }
    int fHasTriple(JnTriple* pTriple) const { return m_removed.Has(pTriple); }
    // The triples of the removal, each flagged 1 when it was removed, 0 when only recorded.
    JnContainer<JnTriple>& rkRemoved() { return m_removed; }

private:
    int fAddItem(JnTriple* pTriple, int fRemove);
    // Every stored triple, other than a stop triple, whose target is a triple.
    void InitTargets();

    int m_iChangeMark = 0;
    JnContainer<JnTriple> m_removed;
    JnContainer<JnTriple> m_visited;
    int m_fTargetsReady = 0;
    JnContainer<JnTriple> m_targets;
};
