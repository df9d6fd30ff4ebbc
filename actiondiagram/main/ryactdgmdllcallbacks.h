// The action diagram library's level of the library callback chain: what the action
// diagrams answer for every library (their editor, their variables, their export, the
// import state), and the nine operations that only the application can carry out, which
// close the chain.
#pragma once

#include "panel/main/rypaneldllcallbacks.h"

class JnADComment;
class JnTriple;
class JnWinActionDiagram;
class RyDependencyBrowser;

class RyActDgmDllCallbacks : public RyPanelDllCallbacks {
public:
    RyActDgmDllCallbacks();
    RyActDgmDllCallbacks(const RyActDgmDllCallbacks& other);
    RyActDgmDllCallbacks& operator=(const RyActDgmDllCallbacks& other);
    ~RyActDgmDllCallbacks() override;

    // The Input fields of the function's valid variables, in store order; 0 without store.
    int GetInputVariablesFields(JnQryObj* pFunction, JnContainer<JnObj>& fields) override;
    // The element of the function's store, made when missing.
    RyPanelElement* pkFindPanelElementInVarStore(RyPanelElementKey& key, JnObj* pFunction) override;
    // Frees every variable store that nothing uses.
    void UpdateCaches() override;
    // Opens the function's diagram editor, or raises the open one.
    void pkCreateAD(JnADFunction* pFunction) override;
    // Until the action diagrams are built: no values panel runs, no import runs, the export
    // is empty and no block is shown.
    int fJNInvokeValuesPanel(JnObj* pField) override;
    int Get_f_IMPORTING() override;
    RyString XMLExportAD(JnObj* const pObj, JnContainer<JnObj>* pObjects, bool fFlag) override;
    int PositionAD(JnADFunction* pFunction, JnObj* pObj, LONG surBlock) override;

    virtual void GenerateObject(JnObj* pObj) = 0;
    virtual int ShowObjectInfo(JnObj* pObj, int iArg) = 0;
    virtual void ShowTripleInfo(JnTriple* pTriple) = 0;
    virtual Window* pkCreateWinObjPrp(JnQryObj* pObj) = 0;
    virtual Window* pkCreateWinObjPrp(JnObj* pObj) = 0;
    virtual Window* pkCreateWinInheritancePath(JnQryObj* pObj) = 0;
    virtual Window* pkCreateWinInheritancePath(JnObj* pObj) = 0;
    virtual RyDependencyBrowser* pkCreateDependencyBrowser(JnContainer<JnObj>* pObjects) = 0;
    virtual void AddObjectsToList(Window* pParent, JnContainer<JnObj>* pObjects) = 0;
    // The source code object window on the object whose text the comment shows, which hands
    // its text to the comment as it closes; the application's. Null here: without the
    // application no such window opens.
    virtual Window* pkCreateMsgSrcEditor(JnADComment* pComment, JnWinActionDiagram* pEditor, JnObj* pObj);
};
