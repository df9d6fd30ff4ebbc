// The checks that the semantics of entities, views, tables, sets and generation objects ask of
// an object's triples: duplicates where a verb allows one target, the same target (under the
// same qualifier) twice, and triples of a verb that run back to their object. A problem is
// marked on the offending query triple by its message id, sets the caller's error flag and,
// when the caller reports, is logged.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <memory>
#include <string>
#include <vector>

class JnQryObj;
class JnQryTrp;
class JnVerb;

// Triples that share a target, one list per target.
using JnQryTrpGroups = std::vector<std::unique_ptr<JnContainer<JnQryTrp>>>;

// Drops every triple that carries a mark.
void JnRemoveQueryTriplesWithErrors(JnContainer<JnQryTrp>& triples);
// Marks the triple with the id (nothing for 0), logging it with its name when reporting.
void JnMarkQueryTripleError(JnQryTrp* pTriple, int iMsgId, int fReport);
// With two triples or more: sets the flag and marks every triple after the first.
void JnMarkDuplicateQueryTriples(int* pfError, JnContainer<JnQryTrp>& triples, int iMsgId, int fReport);
// Groups the triples by target. The groups follow the targets' stored surrogates (virtual
// targets after stored ones, by name), so that they come in the same order on every run; a
// group keeps the order of its triples in the input.
void JnGroupQueryTriplesByTarget(JnContainer<JnQryTrp>& triples, JnQryTrpGroups& groups);
// Marks all but the first triple of each target.
void JnMarkDuplicateTargetTriples(int* pfError, JnContainer<JnQryTrp>& triples, int iMsgId, int fReport);
// Marks all but the first triple of each target under the same qualifier.
void JnMarkDuplicateQualifiedTriples(int* pfError, JnContainer<JnQryTrp>& triples, int iMsgId, int fReport);
// Fills the list with the object's effective triples of the verb, marked ones included, and
// marks the duplicates (7599 of a singular verb, 7600 of a plural one). The count.
int JnQueryValidTriples(int* pfError, JnContainer<JnQryTrp>& triples, JnQryObj* pObj, JnVerb* pVerb, int fReport);
// Marks 7607 the triples of a verb from the object whose targets lead back to it.
void JnValidateTripleCircularity(int* pfError, JnQryObj* pObj, JnVerb* pVerb, int fReport);
// The search of a cycle through the origin of the chain, from the target of its last triple;
// marks the origin's group when one is found.
void JnFindTripleCycle(int* pfError, JnContainer<JnQryTrp>& group, JnContainer<JnQryTrp>& chain, int fReport);
// The names of the triples joined by ", ", as cycles are reported.
std::string JnJoinTripleNames(JnContainer<JnQryTrp>& triples);
