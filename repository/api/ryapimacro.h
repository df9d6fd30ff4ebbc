// Product macro expansion: the tokens of an add-in's parameters replaced by the selected
// objects' count, flat model API handles, names and composite names.
#pragma once

#include "platform/ryutil/rystring.h"

class JnQryObj;
template <class T> class JnContainer;

// A copy of the text with the tokens replaced: for the whole list with an index below 1,
// else for the object at that position (from 1). The handles stay valid until the next
// model opens.
RyString ExpandTarnMacros(JnContainer<JnQryObj>& objects, RyString& strText, int iIndex);
