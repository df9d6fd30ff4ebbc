// The program's level of the library callback chain: it completes every operation that
// the libraries leave to the application. Operations whose subsystem is not built yet take
// their least form: openers answer null and questions 0.
#pragma once

#include "actiondiagram/main/ryactdgmdllcallbacks.h"

class RyDllToAppCallbacks : public RyActDgmDllCallbacks {
public:
    RyDllToAppCallbacks();
    RyDllToAppCallbacks(const RyDllToAppCallbacks&) = delete;
    RyDllToAppCallbacks& operator=(const RyDllToAppCallbacks&) = delete;
    ~RyDllToAppCallbacks() override;

    // The batch flags, set once by start-up from the command line.
    void SetBatchFlags(int fBatchBuild, int fBatchImport);

    Window* pkCreateDataDiagram(JnObj* pObj) override;
    Window* pkCreateWinTopic(JnObj* pObj) override;
    Window* pkCreateNarrative(JnObj* pObj) override;
    void pkCreateWinEntAtr(JnObj* pEntity) override;
    void pkCreateWinVwPrp(JnObj* pView) override;
    void pkCreateWinEntTmp(JnObj* pTriple) override;
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override;
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override;
    JnLargePropertyDataAccessor* pkCreateLargePropertyDataAccessor(JnObj* pObj) override;
    // The open model's build file path (the buffer holds RY_MAX_PATH bytes).
    const char* pszGetBuildFilePath(char* pszBuffer) override;
    JnBuildOptions* pkReloadBuildOptions() override;
    JnBuildOptions* pkGetBuildOptions() override;
    // The batch flag of the command line.
    int fIsBatchBuild() override;
    JnObj* iResolveObjName(JnContainer<JnObj>* pCandidates) override;
    int fShowObjectDetails(JnObj* pObj, Window* pParent) override;
    Window* pkCreateSourceEditor(JnObj* pObj) override;
    int fFindLibraryModel(Window* pParent, void* pGrpMdl) override;
    int bCanDeleteObjects(JnContainer<JnObj>* pObjects, Window* pParent) override;
    void ShowDeleteListsDialog(Window* pParent) override;
    void BuildObjects(int iFlag, int iOperation, JnContainer<JnQryObj>* pObjects) override;
    int fGetLPText(JnQryObj* pObj, RyString& strText, int fFull) override;
    int fSetPropertyText(JnQryObj* pObj, RyString& strText) override;
    char* pszGetFunctionPackage(JnObj* pFunction) override;
    void SetGenStatusErrorCounts(int iErrors, int iWarnings) override;
    void ShowTripleEditorObjects(JnTripleEditor* pEditor, JnContainer<JnObj>& objects, int iUnused) override;
    // The batch flag of the command line.
    int fIsBatchImport() override;
    void GenerateObject(JnObj* pObj) override;
    int ShowObjectInfo(JnObj* pObj, int iArg) override;
    void ShowTripleInfo(JnTriple* pTriple) override;
    Window* pkCreateWinObjPrp(JnQryObj* pObj) override;
    Window* pkCreateWinObjPrp(JnObj* pObj) override;
    Window* pkCreateWinInheritancePath(JnQryObj* pObj) override;
    Window* pkCreateWinInheritancePath(JnObj* pObj) override;
    RyDependencyBrowser* pkCreateDependencyBrowser(JnContainer<JnObj>* pObjects) override;
    void AddObjectsToList(Window* pParent, JnContainer<JnObj>* pObjects) override;
    Window* pkCreateMsgSrcEditor(JnADComment* pComment, JnWinActionDiagram* pEditor, JnObj* pObj) override;

private:
    int m_fBatchBuild = 0;
    int m_fBatchImport = 0;
};
