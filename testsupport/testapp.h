// The test application object and the recording callback object at the end of the
// callback chain: it records every reported message and answers questions from a script.
#pragma once

#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"

#include <cstdarg>
#include <deque>
#include <functional>
#include <string>
#include <vector>

struct RecordedMessage {
    int iId;
    int iDisplayMode; // -1 for ErrorLog and fJnErrorLog
    std::string strText;
    JnObj* pObj;
};

struct RecordedQuestion {
    int fStop;
    std::string strCaption;
    std::string strText;
    std::string strText2;
};

class RecordingCallbacks : public RyRepositoryDllCallbacks {
public:
    // Messages reported, in order.
    std::vector<RecordedMessage> messages;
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
    int iLastErrorId = 0;
    int fBatchBuild = 0;
    int fImporting = 0;

    // Ids of the recorded messages, for compact assertions.
    std::vector<int> MessageIds() const;
    bool HasMessage(int iId) const;

    Font* GetAppFont() override;
    void DeactivateDialog(Window*) override;
    void JNEnablePalettes() override;
    void JNDisablePalettes() override;
    void ShowProgressf(char* pszText) override;
    int RaiseError(int iMsgId, int iDisplayMode, ...) override;
    int RaiseErrorEx(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, int iDisplayMode, ...) override;
    int ErrorLog(int iMsgId, ...) override;
    int fJnErrorLog(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, ...) override;
    int GetLastErrorId() override;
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
    // Large properties are TestLargeProperty objects.
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos,
                                                     JnObj* pOwner) override;
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) override;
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
    int IsCancelRequested(RyCancelDialogCtrl* pCtrl) override;
    void ShowDeleteListsDialog(Window*) override;
    void UpdateCaches() override;
    void OpenLocalMDL(const char* pszPath) override;
    int SaveLocalMDL(int, int) override;
    RyString XMLExportAD(JnObj* const, JnContainer<JnObj>*, bool) override;
    int RyShellBuild(const char*, const char*, const char*, const char*, bool) override;
    void BuildObjects(int, int, JnContainer<JnObj>*) override;
    int fGetLPText(JnQryObj*, RyString&, int) override;
    int fSetPropertyText(JnQryObj*, RyString&) override;
    char* pszGetFunctionPackage(JnObj*) override;

protected:
    // Records a message and answers by its severity letter.
    int Record(JnObj* pObj, int iMsgId, int iDisplayMode, va_list args);
};

// The severity answer of a message text: 1 for W and I, 0 for E, S and anything else.
int TarnSeverityAnswer(const char* pszText);

// The application of a test: work buffers, a recording callback object and the
// resource library of the build folder. One per test, on the stack.
class TestApplication : public JnApplication {
public:
    TestApplication();
    ~TestApplication() override;
    RecordingCallbacks& callbacks() { return *m_pCallbacks; }

private:
    RecordingCallbacks* m_pCallbacks;
};

// Records internal consistency failures while it lives.
class AssertRecorder {
public:
    struct Failure {
        std::string strSource;
        int iLine;
    };
    AssertRecorder();
    ~AssertRecorder();
    const std::vector<Failure>& failures() const;
};
