// Changing a function's variables in the model: the membership verbs of the classes, adding
// a field, attribute or view to a variable, and the choice of a reference field for a
// dropped component or interface.
#pragma once

#include "actiondiagram/variable/ryvarclass.h"

class JnObj;
class JnVerb;
class RyString;
class RyVariableStore;
class Window;

// The class's membership verb for a member of the object's type and its "for variable"
// qualifier verb; 0 for a class or type without them.
int fRyMembershipVerbs(RyVarClass eClass, JnObj* pMember, JnVerb*& rpVerb, JnVerb*& rpForVerb);

// Runs the Create Variable dialog; on OK the name, class and occurrences (at least 1), 1.
int fRyCreateVariableDialog(Window* pParent, RyString& name, int& eClass, int& iOccurs, RyVariableStore* pStore);
