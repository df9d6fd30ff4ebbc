// The known object types and verbs: exported pointers through which every deliverable
// names them, bound to the metamodel's entries with their fixed ids when it loads.
#pragma once

class JnObjType;
class JnVerb;

#define RY_KNOWN_TYPE(name, id) extern JnObjType* name;
#define RY_KNOWN_VERB(name, id) extern JnVerb* name;
#define RY_KNOWN_CONTVERB(name, id) extern JnVerb* name;
#include "repository/metadata/jnknownlist.inc"
#undef RY_KNOWN_TYPE
#undef RY_KNOWN_VERB
#undef RY_KNOWN_CONTVERB

// Nulls every global. A process keeps them bound to its last metamodel; tests reset them.
void JnResetKnownTypes();
