// The set semantics a view builds for the sets of its selection and of its join selections.
#pragma once

class JnEnt;
class JnEntSet;
class JnQryObj;

// A new set semantics of a set of the entity; the caller owns it.
JnEntSet* pkJnNewViewSet(JnEnt* pEnt, JnQryObj* pSet, int fReportsErrors);
// Whether any error group of the set is set.
int fJnViewSetHasErrors(JnEntSet* pSet);
