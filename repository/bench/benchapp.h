// The application of the benchmark and of the sample generator: work buffers, the
// resource library, the shipped metamodel and a callback object that reports every message
// on the error stream and answers every question with no.
#pragma once

#include "repository/metadata/jnmetadata.h"
#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"

#include <chrono>
#include <cstdarg>
#include <memory>
#include <string>

class JnLocalMdl;

// The configuration a user needs to enter anything: the user with every verb, a version of
// one level, a language and a variant, all current for the own model of that name.
void BenchConfigure(JnLocalMdl& mdl, JnMetaData& md, const char* pszModel, const char* pszUser);

// The microseconds since the time point.
inline double dMicrosSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

class BenchCallbacks : public RyRepositoryDllCallbacks {
public:
    // Messages reported so far; quiet, they are counted but not shown.
    int iMessages = 0;
    bool fQuiet = false;
    std::string strBuildFilePath;

    int RaiseError(int iMsgId, int iDisplayMode, ...) override;
    int RaiseErrorEx(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, int iDisplayMode, ...) override;
    int ErrorLog(int iMsgId, ...) override;
    int fJnErrorLog(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, ...) override;
    int GetLastErrorId() override { return m_iLastError; }
    int RaiseErrorCaption(const char* pszCaption, int iMsgId, int iDisplayMode, ...) override;

    Font* GetAppFont() override { return nullptr; }
    void DeactivateDialog(Window*) override {}
    void JNEnablePalettes() override {}
    void JNDisablePalettes() override {}
    void ShowProgressf(char*) override {}
    void pkCreateAD(JnADFunction*) override {}
    Window* pkCreateDataDiagram(JnObj*) override { return nullptr; }
    Window* pkCreateWinTopic(JnObj*) override { return nullptr; }
    void pkCreateWinPnlRpt(JnPnlObj*) override {}
    Window* pkCreateNarrative(JnObj*) override { return nullptr; }
    void pkCreateWinEntAtr(JnObj*) override {}
    void pkCreateWinVwPrp(JnObj*) override {}
    void pkCreateWinEntTmp(JnObj*) override {}
    void SetMDIChildStatusText(char*) override {}
    int fIsGrpMdlEditorActive() override { return 0; }
    int fCloseLocalMDL(int) override { return 0; }
    int AskYesNo(int, char*, char*, char*, Window*) override { return 0; }
    JnLargeProperty* pkCreateStructuredLargeProperty(LoadProp&, int32_t, JnObj*) override { return nullptr; }
    JnLargeProperty* pkCreateStructuredLargeProperty(PropType, JnObj*) override { return nullptr; }
    JnLargePropertyDataAccessor* pkCreateLargePropertyDataAccessor(JnObj*) override { return nullptr; }
    int GetInputVariablesFields(JnQryObj*, JnContainer<JnObj>&) override { return 0; }
    RyPanelElement* pkFindPanelElementInVarStore(RyPanelElementKey&, JnObj*) override { return nullptr; }
    const char* pszGetBuildFilePath(char* pszBuffer) override;
    JnBuildOptions* pkReloadBuildOptions() override { return nullptr; }
    JnBuildOptions* pkGetBuildOptions() override { return nullptr; }
    int fIsBatchBuild() override { return 0; }
    JnObj* iResolveObjName(JnContainer<JnObj>*) override { return nullptr; }
    int fJNInvokeValuesPanel(JnObj*) override { return 0; }
    int fShowObjectDetails(JnObj*, Window*) override { return 0; }
    Window* pkCreateSourceEditor(JnObj*) override { return nullptr; }
    int fFindLibraryModel(Window*, void*) override { return 0; }
    int bCanDeleteObjects(JnContainer<JnObj>*, Window*) override { return 0; }
    int Get_f_IMPORTING() override { return 0; }
    int IsCancelRequested(RyCancelDialogCtrl*) override { return 0; }
    void ShowDeleteListsDialog(Window*) override {}
    void UpdateCaches() override {}
    void OpenLocalMDL(const char*) override {}
    int SaveLocalMDL(int, int) override { return 0; }
    RyString XMLExportAD(JnObj* const, JnContainer<JnObj>*, bool) override { return RyString(); }
    int RyShellBuild(const char*, const char*, const char*, const char*, bool) override { return 0; }
    void BuildObjects(int, int, JnContainer<JnQryObj>*) override {}
    int fGetLPText(JnQryObj*, RyString&, int) override { return 0; }
    int fSetPropertyText(JnQryObj*, RyString&) override { return 0; }
    char* pszGetFunctionPackage(JnObj*) override { return nullptr; }

private:
    int Report(int iMsgId, const char* pszFormat, va_list args);
    int m_iLastError = 0;
};

// A scratch folder of the run removed, with everything in it, when the run is interrupted by
// SIGINT, SIGTERM or SIGHUP (one the run was started ignoring is left alone), before the
// signal ends the run as it would have; the answer is what BenchForgetOnInterrupt takes once
// the folder is removed as usual, -1 when there is no room for it.
int BenchRemoveOnInterrupt(const std::string& strPath);
void BenchForgetOnInterrupt(int iSlot);

// The application with the metamodel read from the type file beside the program. The
// settings go to a scratch folder of their own in the temporary folder, removed with the
// application or when the run is interrupted.
class BenchApplication : public JnApplication {
public:
    BenchApplication();
    ~BenchApplication() override;

    BenchCallbacks& callbacks() { return *m_pCallbacks; }
    bool fMetaLoaded() const { return m_pMeta && m_pMeta->Loaded(); }

private:
    std::unique_ptr<BenchCallbacks> m_pCallbacks;
    std::string m_strConfigHome;
    int m_iConfigSlot = -1;
    std::unique_ptr<JnMetaData> m_pMeta;
};
