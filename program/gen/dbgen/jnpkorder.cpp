/*
 * Compares two relations of an entity for the order of the primary key. Ownership decides first,
 * then the relation group, then the target of each relation's first seek triple, with the rank
 * comparison settling what is left equal on those points. It only reads the relations, so it can
 * be called for a pair in either order.
 */
#include "program/gen/dbgen/jnpkorder.h"

#include "repository/metadata/jnknowntypes.h"
#include "repository/query/jnqryobj.h"
#include "repository/view/jnent.h"
#include "resources/ids/dependency.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/ryresource.h"

#include <strings.h>

namespace {
// The target of the relation triple's first seek triple; null without one.
JnQryObj* pkSeek(JnEntRel* pRel)
{
    JnQryTrp* pTriple = pRel->pkGetRelationTriple();
    if (!pTriple) return nullptr;
    JnContainer<JnQryTrp> seeks;
    pTriple->iQueryTriples(seeks, pk_VERB_TrpSeekSys, 0, 0);
    JnQryTrp* pFirst = seeks.PeekHead();
    return pFirst ? pFirst->pkGetTarget() : nullptr;
}

int fSeeksNext(JnQryObj* pSeek)
{
    char szName[JnQryObj::kNameBufLen];
    // The target is recognised by its name, in any case, not by its identity.
    return !strcasecmp(pSeek->pszGetName(szName), RyResText(kTxtSeekNext));
}
} // namespace

int iJnSortPrimaryKeyRelations(void* pA, void* pB)
{
    auto* a = static_cast<JnEntRel*>(pA);
    auto* b = static_cast<JnEntRel*>(pB);
    const int fOwnedA = a->eGetRelationGroup() == Rel_OwnedBy;
    const int fOwnedB = b->eGetRelationGroup() == Rel_OwnedBy;
    if (fOwnedA != fOwnedB) return fOwnedA ? -1 : 1;
    if (fOwnedA) return iJnSortEntRelsByRank(a, b);
    if (a->eGetRelationGroup() != b->eGetRelationGroup()) return 0;
    JnQryObj* pSeekA = pkSeek(a);
    JnQryObj* pSeekB = pkSeek(b);
    // With one seek missing, the relation without it goes first: A with a seek and B without gives
    // 1.
    if (!pSeekA || !pSeekB) return pSeekA == pSeekB ? iJnSortEntRelsByRank(a, b) : pSeekA ? 1 : -1;
    if (pSeekA == pSeekB) return iJnSortEntRelsByRank(a, b);
    const int fNextA = fSeeksNext(pSeekA);
    const int fNextB = fSeeksNext(pSeekB);
    // Two different seeks that are both "Next", or both something else, count as equal and stay
    // where they are.
    return fNextA == fNextB ? 0 : fNextA ? -1 : 1;
}
