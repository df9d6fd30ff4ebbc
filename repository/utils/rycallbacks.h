// The repository level of the library callback chain: the operations by which the
// repository reports messages, asks the user, opens editors and obtains objects whose
// format only the application knows. The levels above append their operations behind
// these, in this order; the application completes the pure ones.
#pragma once

#include "platform/ryutil/rycallbacks.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>

class Font;
class Window;
class JnObj;
class JnADBaseBlock;
class JnADFunction;
class JnPnlObj;
class JnLargeProperty;
class JnLargePropertyDataAccessor;
class JnQryObj;
class JnBuildOptions;
class RyCancelDialogCtrl;
class RyPanelElementKey;
class RyPanelElement;
struct LoadProp;
enum PropType : int16_t;
template <class T> class JnContainer;

class RyRepositoryDllCallbacks : public RyUtilsDllCallbacks {
public:
    RyRepositoryDllCallbacks();
    RyRepositoryDllCallbacks(const RyRepositoryDllCallbacks& other);
    RyRepositoryDllCallbacks& operator=(const RyRepositoryDllCallbacks& other);
    ~RyRepositoryDllCallbacks() override;

    virtual Font* GetAppFont() = 0;
    virtual void DeactivateDialog(Window* pWin) = 0;
    // The open local model's name for its own alias, or "" when none is open.
    virtual const char* GetCurrentLocalModelName();
    virtual void JNEnablePalettes() = 0;
    virtual void JNDisablePalettes() = 0;
    virtual void ShowProgressf(char* pszText) = 0;
    // Report operations: 0 for an error or system message, 1 for a warning or information.
    virtual int RaiseError(int iMsgId, int iDisplayMode, ...) = 0;
    virtual int RaiseErrorEx(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, int iDisplayMode, ...) = 0;
    virtual int ErrorLog(int iMsgId, ...) = 0;
    virtual int fJnErrorLog(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, ...) = 0;
    virtual int GetLastErrorId() = 0;
    virtual void pkCreateAD(JnADFunction* pFunction) = 0;
    virtual Window* pkCreateDataDiagram(JnObj* pObj) = 0;
    virtual Window* pkCreateWinTopic(JnObj* pObj) = 0;
    virtual void pkCreateWinPnlRpt(JnPnlObj* pPanel) = 0;
    virtual Window* pkCreateNarrative(JnObj* pObj) = 0;
    virtual void pkCreateWinEntAtr(JnObj* pEntity) = 0;
    virtual void pkCreateWinVwPrp(JnObj* pView) = 0;
    virtual void pkCreateWinEntTmp(JnObj* pTriple) = 0;
    virtual void SetMDIChildStatusText(char* pszText) = 0;
    virtual int fIsGrpMdlEditorActive() = 0;
    virtual int fCloseLocalMDL(int iArg) = 0;
    virtual int AskYesNo(int fStop, char* pszCaption, char* pszText, char* pszText2, Window* pParent) = 0;
    virtual JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos, JnObj* pOwner) = 0;
    virtual JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) = 0;
    virtual JnLargePropertyDataAccessor* pkCreateLargePropertyDataAccessor(JnObj* pObj) = 0;
    virtual int GetInputVariablesFields(JnQryObj* pFunction, JnContainer<JnObj>& fields) = 0;
    virtual RyPanelElement* pkFindPanelElementInVarStore(RyPanelElementKey& key, JnObj* pFunction) = 0;
    // Writes the open model's build file path into a buffer of at least 260 characters.
    virtual const char* pszGetBuildFilePath(char* pszBuffer) = 0;
    virtual JnBuildOptions* pkReloadBuildOptions() = 0;
    virtual JnBuildOptions* pkGetBuildOptions() = 0;
    virtual int fIsBatchBuild() = 0;
    virtual JnObj* iResolveObjName(JnContainer<JnObj>* pCandidates) = 0;
    virtual int fJNInvokeValuesPanel(JnObj* pField) = 0;
    virtual int fShowObjectDetails(JnObj* pObj, Window* pParent) = 0;
    virtual Window* pkCreateSourceEditor(JnObj* pObj) = 0;
    virtual int fFindLibraryModel(Window* pParent, void* pGrpMdl) = 0;
    virtual int bCanDeleteObjects(JnContainer<JnObj>* pObjects, Window* pParent) = 0;
    virtual int Get_f_IMPORTING() = 0;
    virtual int IsCancelRequested(RyCancelDialogCtrl* pCtrl) = 0;
    virtual void ShowDeleteListsDialog(Window* pParent) = 0;
    virtual void UpdateCaches() = 0;
    virtual void OpenLocalMDL(const char* pszPath) = 0;
    virtual int SaveLocalMDL(int iArg1, int iArg2) = 0;
    virtual RyString XMLExportAD(JnObj* const pObj, JnContainer<JnObj>* pObjects, bool fFlag) = 0;
    virtual int RyShellBuild(const char* pszProgram, const char* pszArguments, const char* pszDirectory,
                             const char* pszLabel, bool fWait) = 0;
    // Opens the generate-and-build list for the query objects and runs the operation (0
    // generate, 1 build, 2 generate and build) with the run-at-once flag.
    virtual void BuildObjects(int iFlag, int iOperation, JnContainer<JnQryObj>* pObjects) = 0;
    virtual int fGetLPText(JnQryObj* pObj, RyString& strText, int fFull) = 0;
    virtual int fSetPropertyText(JnQryObj* pObj, RyString& strText) = 0;
    virtual char* pszGetFunctionPackage(JnObj* pFunction) = 0;
    // A message whose text carries no code, in a message box under the caller's caption
    // (display mode 1); the other modes only note it as the last error. Answers 0.
    virtual int RaiseErrorCaption(const char* pszCaption, int iMsgId, int iDisplayMode, ...) = 0;
};

// The callback object of the running application, read afresh on every call; null while no
// application runs.
RyRepositoryDllCallbacks* pkRepoCallbacks();
