// The test application at the window base level: a callback object whose reporting
// operations go through the error store, with the operations the application completes
// answered neutrally, and the window base's process-wide state reset after every test.
#pragma once

#include "testsupport/testapp.h"

#include "winbase/main/rywinbasecallbacks.h"

#include <string>
#include <utility>
#include <vector>

class WinBaseRecordingCallbacks : public RyWinBaseDllCallbacks {
public:
    // The error and warning counts told to the application, in order.
    std::vector<std::pair<int, int>> genStatusCounts;
    // Names of the operations called that have no behaviour here.
    std::vector<std::string> calls;
    int fBatchBuild = 0;

    void SetGenStatusErrorCounts(int iErrors, int iWarnings) override;
    int PositionAD(JnADFunction*, JnObj*, LONG) override;

    Font* GetAppFont() override;
    void DeactivateDialog(Window*) override;
    void JNEnablePalettes() override;
    void JNDisablePalettes() override;
    void ShowProgressf(char*) override;
    void pkCreateAD(JnADFunction*) override;
    Window* pkCreateDataDiagram(JnObj*) override;
    Window* pkCreateWinTopic(JnObj*) override;
    void pkCreateWinPnlRpt(JnPnlObj*) override;
    Window* pkCreateNarrative(JnObj*) override;
    void pkCreateWinEntAtr(JnObj*) override;
    void pkCreateWinVwPrp(JnObj*) override;
    void pkCreateWinEntTmp(JnObj*) override;
    void SetMDIChildStatusText(char*) override;
    int fIsGrpMdlEditorActive() override;
    int fCloseLocalMDL(int) override;
    int AskYesNo(int, char*, char*, char*, Window*) override;
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp&, int32_t, JnObj*) override;
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType, JnObj*) override;
    JnLargePropertyDataAccessor* pkCreateLargePropertyDataAccessor(JnObj*) override;
    int GetInputVariablesFields(JnQryObj*, JnContainer<JnObj>&) override;
    RyPanelElement* pkFindPanelElementInVarStore(RyPanelElementKey&, JnObj*) override;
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
    int IsCancelRequested(RyCancelDialogCtrl*) override;
    void ShowDeleteListsDialog(Window*) override;
    void UpdateCaches() override;
    void OpenLocalMDL(const char*) override;
    int SaveLocalMDL(int, int) override;
    RyString XMLExportAD(JnObj* const, JnContainer<JnObj>*, bool) override;
    int RyShellBuild(const char*, const char*, const char*, const char*, bool) override;
    void BuildObjects(int, int, JnContainer<JnObj>*) override;
    int fGetLPText(JnQryObj*, RyString&, int) override;
    int fSetPropertyText(JnQryObj*, RyString&) override;
    char* pszGetFunctionPackage(JnObj*) override;
};

// The test application with the window base's callback object in place of the
// repository's recording one.
class WinBaseTestApplication : public TestApplication {
public:
    WinBaseTestApplication();
    ~WinBaseTestApplication() override;
    WinBaseRecordingCallbacks& winBaseCallbacks() { return m_winBaseCallbacks; }

private:
    WinBaseRecordingCallbacks m_winBaseCallbacks;
};
