// Delete buckets.
#include "repository/object/jndeletebucket.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"

// Appends what is deleted to the bucket's lists in the order of the calls, leaving the memory
// alone; a null pointer is ignored.
void JnDeleteBucket::AddObject(JnObj* pObj)
{
    if (!pObj) return;
    m_objects.AddToTail(pObj);
    pObj->UnStore();
}

JnTriple* JnDeleteBucket::pkAddTriple(JnTriple* pTriple)
{
    if (!pTriple) return nullptr;
    m_triples.AddToTail(pTriple);
    pTriple->UnStore();
    pTriple->ClearVis();
    return pTriple;
}
