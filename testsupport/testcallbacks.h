// The operations of the callback chain that the application completes, as a test wants
// them: questions answered from a script, large properties made as JnPlainLargeProperty,
// and every other operation recorded by name with a neutral answer. It stands on any
// level of the chain; each level adds its own reporting.
#pragma once

#include "repository/utils/rycallbacks.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct RecordedQuestion {
    int fStop;
    std::string strCaption;
    std::string strText;
    std::string strText2;
};

template <class Base> class TestCallbacksOn : public Base {
public:
    // Yes/No questions asked, and the scripted answers (non-zero for Yes), taken in order.
    std::vector<RecordedQuestion> questions;
    std::deque<int> yesNoAnswers;
    // Names of the operations called that have no behaviour here.
    std::vector<std::string> calls;
    std::string strBuildFilePath;
    // Status texts set on the active window, in order.
    std::vector<std::string> statusTexts;
    // The application's answer whether objects may be deleted. Unset: yes, and the objects
    // asked about are what is deleted (they go into the local model's junk list).
    std::function<int(JnContainer<JnObj>* pObjects, Window* pParent)> canDeleteObjects;
    // The data accessor made for an object (the caller deletes it); unset: none.
    std::function<JnLargePropertyDataAccessor*(JnObj* pObj)> createDataAccessor;
    int fBatchBuild = 0;
    int fImporting = 0;
    // What opening, closing and saving the local model do, as the main frame does them;
    // unset: nothing (a close then leaves the model open, a save answers 0).
    std::function<void(const char* pszPath)> openLocalModel;
    std::function<int(int iArg)> closeLocalModel;
    std::function<int(int iArg1, int iArg2)> saveLocalModel;
    // Whether a cancel dialog's user asked to stop; unset: never.
    std::function<int(RyCancelDialogCtrl* pCtrl)> cancelRequested;
    // The action diagram library's entry for a panel element key; unset: none.
    std::function<RyPanelElement*(RyPanelElementKey& key, JnObj* pOwner)> findPanelElement;
    // The stored fields of a function's input variables, appended to the list, and whether the
    // function has a variable store; unset: none.
    std::function<int(JnQryObj* pFunction, JnContainer<JnObj>& fields)> inputVariablesFields;
    // The user's choice among candidates of a name; unset: none.
    std::function<JnObj*(JnContainer<JnObj>* pCandidates)> resolveObjName;
    // What the generate-and-build list is asked to do; unset: nothing.
    std::function<void(int iFlag, int iOperation, JnContainer<JnQryObj>* pObjects)> buildObjects;
    // The model exporter's text of an object's large property and the importer's replacing
    // of it, and a function's package; unset: 0, 0 and none.
    std::function<int(JnQryObj* pObj, RyString& strText, int fFull)> getLPText;
    std::function<int(JnQryObj* pObj, RyString& strText)> setPropertyText;
    std::function<char*(JnObj* pFunction)> functionPackage;

    Font* GetAppFont() override;
    void DeactivateDialog(Window*) override;
    void JNEnablePalettes() override;
    void JNDisablePalettes() override;
    void ShowProgressf(char* pszText) override;
    void pkCreateAD(JnADFunction*) override;
    Window* pkCreateDataDiagram(JnObj*) override;
    Window* pkCreateWinTopic(JnObj*) override;
    void pkCreateWinPnlRpt(JnPnlObj*) override;
    Window* pkCreateNarrative(JnObj*) override;
    void pkCreateWinEntAtr(JnObj*) override;
    void pkCreateWinVwPrp(JnObj*) override;
    void pkCreateWinEntTmp(JnObj*) override;
    void SetMDIChildStatusText(char* pszText) override;
    int fIsGrpMdlEditorActive() override;
    int fCloseLocalMDL(int iArg) override;
    int AskYesNo(int fStop, char* pszCaption, char* pszText, char* pszText2, Window* pParent) override;
    // Large properties are JnPlainLargeProperty objects.
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) override;
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override;
    JnLargePropertyDataAccessor* pkCreateLargePropertyDataAccessor(JnObj*) override;
    int GetInputVariablesFields(JnQryObj*, JnContainer<JnObj>&) override;
    RyPanelElement* pkFindPanelElementInVarStore(RyPanelElementKey& key, JnObj* pOwner) override;
    const char* pszGetBuildFilePath(char* pszBuffer) override;
    JnBuildOptions* pkReloadBuildOptions() override;
    JnBuildOptions* pkGetBuildOptions() override;
    int fIsBatchBuild() override;
    JnObj* iResolveObjName(JnContainer<JnObj>*) override;
    int fJNInvokeValuesPanel(JnObj*) override;
    int fShowObjectDetails(JnObj*, Window*) override;
    Window* pkCreateSourceEditor(JnObj*) override;
    int fFindLibraryModel(Window*, void*) override;
    int bCanDeleteObjects(JnContainer<JnObj>*, Window*) override;
    int Get_f_IMPORTING() override;
    int IsCancelRequested(RyCancelDialogCtrl* pCtrl) override;
    void ShowDeleteListsDialog(Window*) override;
    void UpdateCaches() override;
    void OpenLocalMDL(const char* pszPath) override;
    int SaveLocalMDL(int, int) override;
    RyString XMLExportAD(JnObj* const, JnContainer<JnObj>*, bool) override;
    int RyShellBuild(const char*, const char*, const char*, const char*, bool) override;
    void BuildObjects(int iFlag, int iOperation, JnContainer<JnQryObj>* pObjects) override;
    int fGetLPText(JnQryObj* pObj, RyString& strText, int fFull) override;
    int fSetPropertyText(JnQryObj* pObj, RyString& strText) override;
    char* pszGetFunctionPackage(JnObj* pFunction) override;
};
