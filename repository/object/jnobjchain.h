// The singly linked chains that join objects: the triples that point at an object and
// the objects an object scopes. Each node comes from its class's own pool; the chains
// own their nodes, never the triples and objects they point at.
#pragma once

#include "platform/ryutil/rypool.h"

#include <cstddef>

class JnObj;
class JnTriple;

class JnTripleChain {
public:
    JnTripleChain(JnTriple* pTriple, JnTripleChain* pNext) : m_pTriple(pTriple), m_pNext(pNext) {}

    JnTriple* pkGetTriple() const { return m_pTriple; }
    JnTripleChain* pkGetNext() const { return m_pNext; }
    JnTripleChain*& rpkNext() { return m_pNext; }

    RY_POOLED_CLASS;

private:
    JnTriple* m_pTriple;
    JnTripleChain* m_pNext;
};

class JnObjectChain {
public:
    JnObjectChain(JnObj* pObj, JnObjectChain* pNext) : m_pObj(pObj), m_pNext(pNext) {}

    JnObj* pkGetObj() const { return m_pObj; }
    JnObjectChain* pkGetNext() const { return m_pNext; }
    JnObjectChain*& rpkNext() { return m_pNext; }

    RY_POOLED_CLASS;

private:
    JnObj* m_pObj;
    JnObjectChain* m_pNext;
};

// Gives every node of a chain back to its pool.
void JnFreeChain(JnTripleChain*& pHead);
void JnFreeChain(JnObjectChain*& pHead);
