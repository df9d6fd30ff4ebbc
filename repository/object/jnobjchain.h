// The singly linked chains that join objects: the triples that point at an object and
// the objects an object scopes. A triple is its own node of its target's chain, so that the
// chain costs a link a triple; the nodes of the scoped chain come from their class's own
// pool, and that chain owns its nodes, never the objects they point at.
#pragma once

#include "platform/ryutil/rypool.h"
#include "platform/ryutil/rytypes.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

class JnObj;
class JnTriple;

// The link of a triple in its target's chain; a triple is in one chain at most. The link
// itself lies in the triple, in the place an object keeps its scoping.
class JnTripleChain {
public:
    JnTriple* pkGetTriple();
    const JnTriple* pkGetTriple() const;
    JnTripleChain* pkGetNext() const;
    JnTripleChain*& rpkNext();
};

// A node of the scoped chain, linked both ways so that a node leaves its chain at once.
class JnObjectChain {
public:
    // The new node stands before pNext.
    JnObjectChain(JnObj* pObj, JnObjectChain* pNext) : m_pObj(pObj), m_pNext(pNext)
    {
        if (pNext) pNext->m_pPrev = this;
    }

    JnObj* pkGetObj() const { return m_pObj; }
    JnObjectChain* pkGetNext() const { return m_pNext; }
    // Takes the node out of the chain of that head; the node stays the caller's.
    void Unlink(JnObjectChain*& pHead);
    // Puts the chain of pOther's head at the end of the chain of pHead's and empties pOther.
    static void Append(JnObjectChain*& pHead, JnObjectChain*& pOther);

    RY_POOLED_CLASS;

private:
    JnObj* m_pObj;
    JnObjectChain* m_pNext;
    JnObjectChain* m_pPrev = nullptr;
};

// The nodes of a scope's chain by the hash key of their objects' names, each key's in the
// order of the chain from its end: the last one is the first of the chain.
struct JnScopeIndex {
    std::unordered_map<LONG, std::vector<JnObjectChain*>> byKey;
};
void JnFreeScopeIndex(JnScopeIndex* pIndex);

// Gives every node of a chain back to its pool.
void JnFreeChain(JnObjectChain*& pHead);
