// Variable fields and object references: the fields of a variable as its owner's triples give
// them, an object referenced in one query object mapped to its counterpart in another (an heir,
// or a function implementing a template), a variable's fields mapped so, and the target of a
// stored triple as an heir sees it.
#pragma once

#include "platform/ryutil/jncontainer.h"

#include <cstdint>

class JnObj;
class JnQryObj;
class JnQrySto;
class JnVerb;

// The variable classes: 1 input, 2 output, 3 local, 6 the view a function uses, 10 returns.
enum RyVarClass : int32_t;

// The fields of a variable (each once; a field of a dual triple with element flag 1), appended
// to pFields; the views referenced to pViews and, parallel to the fields, the object each came
// through to pSources when they are given. Everything returned is made real. The count.
int iJnGetVariableFields(JnObj* pOwner, JnObj* pVariable, RyVarClass eClass, JnContainer<JnObj>* pFields,
                         JnQrySto* pStore, JnContainer<JnObj>* pViews, JnContainer<JnObj>* pSources);
// The same without sources; a null store is that of a temporary client.
int iJnGetVariableFields(JnObj* pOwner, JnObj* pVariable, RyVarClass eClass, JnContainer<JnObj>* pFields,
                         JnQrySto* pStore, JnContainer<JnObj>* pViews);

// The object within pTo that corresponds to pObj referenced within pFrom; pObj itself when it
// has no counterpart, null for a missing argument.
JnObj* pobjJnMapObjectReference(JnQryObj* pFrom, JnQryObj* pTo, JnObj* pObj);

// The variable's fields in pFrom's object, and parallel to them their counterparts in pTo's.
void JnMapVariableObjectReferences(JnQryObj* pFrom, JnQryObj* pTo, JnObj* pVariable, RyVarClass eClass,
                                   JnContainer<JnObj>* pFields, JnContainer<JnObj>* pMapped);

// The target, as the source sees it, of a triple of the verb to pTarget qualified by
// pQualifier (none when null); null when the source has none.
JnQryObj* pkJnQueryTripleTarget(JnQrySto* pStore, JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, JnObj* pQualifier);
// The same without qualifier: with fReal its real triple's target, else the target of the
// virtual triple that comes from one to pTarget.
JnQryObj* pkJnQueryTripleTarget(JnQrySto* pStore, JnObj* pSource, JnVerb* pVerb, JnObj* pTarget, int fReal);
