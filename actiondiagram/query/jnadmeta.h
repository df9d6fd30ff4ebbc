// The expansion of meta functions in a diagram being opened: a call of a meta function gets
// a copy of the called diagram as its inherited children, and a call-like instruction that
// names an object the object's text as its last child.
#pragma once

#include "platform/ryutil/jncontainer.h"

class JnObj;
class JnADBlock;
class JnWinMDIChild;

// Expands the calls and instructions under the root for the function (and its window); the
// meta functions being expanded are listed, so that none expands into itself.
void ADExpandMetaCalls(JnADBlock* pRoot, JnObj* pFunction, JnWinMDIChild* pWindow, JnContainer<JnObj>* pExpanding);
