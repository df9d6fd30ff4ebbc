// Which functions' stored diagrams make up a function's action diagram.
#pragma once

class JnObj;
template <class T> class JnContainer;

// The kind of the function's stored diagram (1 full, 2 prepared for upgrade, 3 inheriting)
// when its header checks; 0 without a diagram or with one that does not check.
int iADGetStoredKind(JnObj* pFunction);

// The nearest ancestor function whose stored diagram is full (null when none), and in the
// container the functions whose diagrams make up this one: the top first, then the
// inheriting ancestors nearest the top first, the function last. Two full diagrams at the
// top are reported (E-ACT-1345) and give null.
JnObj* pkADResolveInheritance(JnObj* pFunction, JnContainer<JnObj>* pFunctions);
