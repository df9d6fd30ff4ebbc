// The action diagram library's level of the library callback chain.
#include "actiondiagram/main/ryactdgmdllcallbacks.h"

#include "actiondiagram/actdiag/jnwinactdiag.h"
#include "actiondiagram/actdiag/jnwinvaluespanel.h"
#include "actiondiagram/adfunc/jnadtextio.h"
#include "actiondiagram/project/adproj.h"
#include "actiondiagram/variable/ryvarstore.h"

#include "repository/utils/jnapplication.h"
#include "winbase/main/jnwinmdibase.h"

// Each override passes its arguments unchanged to a free function of the action diagram library or
// to the editor window class, and returns what that answers. The class adds no state of its own,
// so copying and destruction are defaulted. Callers that hold only the callback object reach the
// diagrams this way.
RyActDgmDllCallbacks::RyActDgmDllCallbacks() = default;
RyActDgmDllCallbacks::RyActDgmDllCallbacks(const RyActDgmDllCallbacks& other) = default;
RyActDgmDllCallbacks& RyActDgmDllCallbacks::operator=(const RyActDgmDllCallbacks& other) = default;
RyActDgmDllCallbacks::~RyActDgmDllCallbacks() = default;

void RyActDgmDllCallbacks::pkCreateAD(JnADFunction* pFunction) { JnWinActionDiagram::pkCreateAD(pFunction); }
int RyActDgmDllCallbacks::GetInputVariablesFields(JnQryObj* pFunction, JnContainer<JnObj>& fields)
{
    return RyGetInputVariablesFields(pFunction, fields);
}
RyPanelElement* RyActDgmDllCallbacks::pkFindPanelElementInVarStore(RyPanelElementKey& key, JnObj* pFunction)
{
    return pkRyFindPanelElementInVarStore(key, pFunction);
}
// The caller supplies only the field; the application's main frame is added here as the first
// argument.
int RyActDgmDllCallbacks::fJNInvokeValuesPanel(JnObj* pField) { return fADInvokeValuesPanel(JnAppMainFrame(), pField); }
int RyActDgmDllCallbacks::Get_f_IMPORTING() { return fADImporting(); }
void RyActDgmDllCallbacks::UpdateCaches() { RyFreeUnusedVarStores(); }
RyString RyActDgmDllCallbacks::XMLExportAD(JnObj* const pObj, JnContainer<JnObj>* pObjects, bool fFlag)
{
    // The leading :: is needed: the member of the same name hides the free function, and without
    // it the call would recurse endlessly.
    return ::XMLExportAD(pObj, pObjects, fFlag);
}
int RyActDgmDllCallbacks::PositionAD(JnADFunction* pFunction, JnObj* pObj, LONG surBlock)
{
    // Qualified for the same reason as XMLExportAD.
    return ::PositionAD(pFunction, pObj, surBlock);
}

Window* RyActDgmDllCallbacks::pkCreateMsgSrcEditor(JnADComment*, JnWinActionDiagram*, JnObj*) { return nullptr; }
