// The action diagram library's level of the library callback chain.
#include "actiondiagram/main/ryactdgmdllcallbacks.h"

RyActDgmDllCallbacks::RyActDgmDllCallbacks() = default;
RyActDgmDllCallbacks::RyActDgmDllCallbacks(const RyActDgmDllCallbacks& other) = default;
RyActDgmDllCallbacks& RyActDgmDllCallbacks::operator=(const RyActDgmDllCallbacks& other) = default;
RyActDgmDllCallbacks::~RyActDgmDllCallbacks() = default;

void RyActDgmDllCallbacks::pkCreateAD(JnADFunction*) {}
int RyActDgmDllCallbacks::GetInputVariablesFields(JnQryObj*, JnContainer<JnObj>&) { return 0; }
RyPanelElement* RyActDgmDllCallbacks::pkFindPanelElementInVarStore(RyPanelElementKey&, JnObj*) { return nullptr; }
int RyActDgmDllCallbacks::fJNInvokeValuesPanel(JnObj*) { return 0; }
int RyActDgmDllCallbacks::Get_f_IMPORTING() { return 0; }
void RyActDgmDllCallbacks::UpdateCaches() {}
RyString RyActDgmDllCallbacks::XMLExportAD(JnObj* const, JnContainer<JnObj>*, bool) { return RyString(); }
int RyActDgmDllCallbacks::PositionAD(JnADFunction*, JnObj*, LONG) { return 0; }
