// The record of one deletion: the object the user chose (its root), and the objects and
// triples deleted with it, so that the deletion can be undone. Deleting only clears their
// stored bits; the bucket lists them and owns none of them.
#pragma once

#include "platform/ryutil/jncontainer.h"

class JnObj;
class JnTriple;

class JnDeleteBucket {
public:
    JnDeleteBucket() = default;
    JnDeleteBucket(const JnDeleteBucket&) = delete;
    JnDeleteBucket& operator=(const JnDeleteBucket&) = delete;
    ~JnDeleteBucket() = default;

    void SetRoot(JnObj* pRoot) { m_pRoot = pRoot; }
    JnObj* pkGetRoot() const { return m_pRoot; }
    // Appends the object and clears its stored bit.
    void AddObject(JnObj* pObj);
    // Appends the triple, clears its stored bit and its cached visibility.
    JnTriple* pkAddTriple(JnTriple* pTriple);
    JnContainer<JnObj>* pkGetObjects() { return &m_objects; }
    JnContainer<JnTriple>* pkGetTriples() { return &m_triples; }

private:
    JnObj* m_pRoot = nullptr;
    JnContainer<JnObj> m_objects;
    JnContainer<JnTriple> m_triples;
};
