// The variable classes.
#include "actiondiagram/variable/ryvarclass.h"

#include "platform/ryutil/ryresource.h"
#include "resources/ids/variables.h"

namespace {
// Turns a variable class into its display name, its parent group and the class used to ask the
// repository. Name and group come from one table lookup with a bounds check; the parameter tests
// and the repository mapping list their classes explicitly.
struct ClassRow {
    int iNameId;
    RyVarClass eGroup;
};

// The class value is the row index, so the rows must keep the order of RyVarClass: 8 gives the
// Output text under VC_Calls, 15 the same text under VC_Events. A class added to the enum needs
// its row at the matching position.
constexpr ClassRow kClasses[] = {
    {0, VC_Undefined},
    {kTxtVarInput, VC_Input},
    {kTxtVarOutput, VC_Output},
    {kTxtVarLocal, VC_Local},
    {kTxtVarPanel, VC_Panel},
    {kTxtVarReport, VC_Report},
    {kTxtVarView, VC_View},
    {kTxtVarEnvironment, VC_Environment},
    {kTxtVarOutput, VC_Calls},
    {kTxtVarSystem, VC_System},
    {kTxtVarReturns, VC_Returns},
    {kTxtVarReturns, VC_Calls},
    {kTxtVarOutput, VC_Calls},
    {kTxtVarReturns, VC_Calls},
    {kTxtVarCalls, VC_Undefined},
    {kTxtVarOutput, VC_Events},
    {kTxtVarEvents, VC_Undefined},
    {kTxtVarPage, VC_Page},
};
constexpr int kClassCount = static_cast<int>(sizeof kClasses / sizeof kClasses[0]);

int fInTable(RyVarClass eClass) { return eClass >= 0 && eClass < kClassCount; }
} // namespace

const char* pszRyVarClassName(RyVarClass eClass)
{
    if (eClass == VC_Undefined) return "VC_Undefined";
    return RyResText(fInTable(eClass) ? kClasses[eClass].iNameId : kTxtVarError);
}

RyVarClass eRyVarGroupClass(RyVarClass eClass) { return fInTable(eClass) ? kClasses[eClass].eGroup : VC_Undefined; }

int fRyIsParameterClass(RyVarClass eClass)
{
    return eClass == VC_CallOutput || eClass == VC_CallReturns || fRyIsTokenClass(eClass);
}

int fRyIsTokenClass(RyVarClass eClass)
{
    return eClass == VC_QualifiedCallOutput || eClass == VC_QualifiedCallReturns || eClass == VC_EventInput;
}

RyVarClass eRyRepositoryClass(RyVarClass eClass)
{
    // Classes that fall to the default, such as VC_Panel or VC_Environment, yield 0.
    switch (eClass) {
    case VC_Input:
    case VC_Output:
    case VC_Local:
    case VC_View:
    case VC_Returns: return eClass;
    case VC_CallOutput:
    case VC_QualifiedCallOutput: return VC_Output;
    case VC_CallReturns:
    case VC_QualifiedCallReturns: return VC_Returns;
    case VC_EventInput: return VC_Input;
    default: return VC_Undefined;
    }
}
