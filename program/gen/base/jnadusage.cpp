// Usage lists and their triples.
#include "program/gen/base/jnadusage.h"

#include "platform/ryutil/jncontainer.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/object/jnobj.h"
#include "repository/object/jntriple.h"
#include "repository/query/jnqryobj.h"
#include "repository/query/jnqrysto.h"
#include "repository/utils/jnapplication.h"

// Keeps the recorded objects in a set for membership and a list for order, and brings a function's
// triples into line with them. UpdateUsageTriplesOf first crosses off the objects that already
// have a triple, then removes the own triples left unmatched, and last creates triples for what
// remains in the list.
int JnUsageList::Add(JnObj* pObj)
{
    if (!pObj || !m_set.insert(pObj).second) return 0;
    m_order.push_back(pObj);
    return 1;
}

int JnUsageList::Remove(JnObj* pObj) { return m_set.erase(pObj) ? 1 : 0; }

void JnUsageList::Clear()
{
    m_order.clear();
    m_set.clear();
}

std::vector<JnObj*> JnUsageList::Objects() const
{
    // Removed objects stay in the order list; only the set says what is in.
    std::vector<JnObj*> out;
    out.reserve(m_set.size());
    // Adding A, B, removing A and adding it again leaves A, B, A in the order list; this set lets
    // A out once, at its first place.
    std::unordered_set<JnObj*> taken;
    for (JnObj* p : m_order)
        if (m_set.count(p) && taken.insert(p).second) out.push_back(p);
    return out;
}

void UpdateUsageTriplesOf(JnObj* pFunction, JnVerb* pVerb, JnUsageList& used, JnQrySto* pStore)
{
    if (!pFunction || !pVerb || !pStore || !pFunction->fCanEdit(0, 1)) return;
    JnQryObj* pQry = pStore->pkQueryReal(pFunction);
    if (!pQry) return;
    JnContainer<JnQryTrp> triples;
    pQry->iQueryTriples(triples, pVerb, 0, 0);
    std::vector<JnTriple*> remove;
    for (JnQryTrp* pTrp : triples) {
        JnQryObj* pTarget = pTrp->pkGetTarget();
        // Remove is also the test: a second triple to the same target finds it gone and, if it is
        // an own one, is removed.
        if (pTarget && !pTarget->fIsVirtual() && used.Remove(pTarget->pobjGetReal())) continue;
        if (!pTrp->fIsVirtual() && pTrp->pobjGetReal()) remove.push_back(static_cast<JnTriple*>(pTrp->pobjGetReal()));
    }
    for (JnTriple* p : remove) p->pkRemoveTriple();
    JnLocalMdl* pMdl = JnAppLocalMdl();
    if (pMdl)
        for (JnObj* pObj : used.Objects()) pMdl->HasOrCreateTriple(pFunction, pVerb, pObj);
}
