// The variable classes: which part of a function's interface, panel, report or page a
// variable belongs to, their display names and the groups lists show them under.
#pragma once

#include "repository/query/jnvarfld.h"

#include <cstdint>

enum RyVarClass : int32_t {
    VC_Undefined = 0,
    VC_Input = 1,
    VC_Output = 2,
    VC_Local = 3,
    VC_Panel = 4,
    VC_Report = 5,
    VC_View = 6,
    VC_Environment = 7,
    VC_CallOutput = 8,
    VC_System = 9,
    VC_Returns = 10,
    VC_CallReturns = 11,
    VC_QualifiedCallOutput = 12,
    VC_QualifiedCallReturns = 13,
    VC_Calls = 14,
    VC_EventInput = 15,
    VC_Events = 16,
    VC_Page = 17,
};

// "VC_Undefined" for 0, the class's name, "error" outside the table.
const char* pszRyVarClassName(RyVarClass eClass);
RyVarClass eRyVarGroupClass(RyVarClass eClass);
// The parameter variables of calls: 8, 11, 12, 13 and 15.
int fRyIsParameterClass(RyVarClass eClass);
// The keys that carry a token: 12, 13 and 15.
int fRyIsTokenClass(RyVarClass eClass);
// The class the repository is asked the fields of: a call's parameters as the called
// function's Output, Returns or Input; 0 for a class the repository does not know.
RyVarClass eRyRepositoryClass(RyVarClass eClass);
