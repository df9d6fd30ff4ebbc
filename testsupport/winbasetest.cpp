// The window base's test application and callback object.
#include "testsupport/winbasetest.h"

#include "testsupport/testreset.h"

#include "winbase/error/errhost.h"
#include "winbase/error/errobjects.h"

#include <cstdio>

namespace {
// The window base's process-wide state goes back to its start after every test.
const bool g_fResetRegistered = [] {
    TarnRegisterReset([] {
        RySetErrObjectAccess(nullptr);
        RySetErrStoreHost(nullptr);
    });
    return true;
}();
} // namespace

void WinBaseRecordingCallbacks::SetGenStatusErrorCounts(int iErrors, int iWarnings)
{
    genStatusCounts.emplace_back(iErrors, iWarnings);
}

int WinBaseRecordingCallbacks::fIsBatchBuild() { return fBatchBuild; }

const char* WinBaseRecordingCallbacks::pszGetBuildFilePath(char* pszBuffer)
{
    if (pszBuffer) pszBuffer[0] = '\0';
    return pszBuffer;
}

void WinBaseRecordingCallbacks::ShowProgressf(char*) {}
void WinBaseRecordingCallbacks::SetMDIChildStatusText(char*) {}

#define TARN_RECORD_CALL(name) calls.emplace_back(name)

int WinBaseRecordingCallbacks::PositionAD(JnADFunction*, JnObj*, LONG) { return TARN_RECORD_CALL("PositionAD"), 0; }
Font* WinBaseRecordingCallbacks::GetAppFont() { return TARN_RECORD_CALL("GetAppFont"), nullptr; }
void WinBaseRecordingCallbacks::DeactivateDialog(Window*) { TARN_RECORD_CALL("DeactivateDialog"); }
void WinBaseRecordingCallbacks::JNEnablePalettes() { TARN_RECORD_CALL("JNEnablePalettes"); }
void WinBaseRecordingCallbacks::JNDisablePalettes() { TARN_RECORD_CALL("JNDisablePalettes"); }
void WinBaseRecordingCallbacks::pkCreateAD(JnADFunction*) { TARN_RECORD_CALL("pkCreateAD"); }
Window* WinBaseRecordingCallbacks::pkCreateDataDiagram(JnObj*)
{
    return TARN_RECORD_CALL("pkCreateDataDiagram"), nullptr;
}
Window* WinBaseRecordingCallbacks::pkCreateWinTopic(JnObj*) { return TARN_RECORD_CALL("pkCreateWinTopic"), nullptr; }
void WinBaseRecordingCallbacks::pkCreateWinPnlRpt(JnPnlObj*) { TARN_RECORD_CALL("pkCreateWinPnlRpt"); }
Window* WinBaseRecordingCallbacks::pkCreateNarrative(JnObj*) { return TARN_RECORD_CALL("pkCreateNarrative"), nullptr; }
void WinBaseRecordingCallbacks::pkCreateWinEntAtr(JnObj*) { TARN_RECORD_CALL("pkCreateWinEntAtr"); }
void WinBaseRecordingCallbacks::pkCreateWinVwPrp(JnObj*) { TARN_RECORD_CALL("pkCreateWinVwPrp"); }
void WinBaseRecordingCallbacks::pkCreateWinEntTmp(JnObj*) { TARN_RECORD_CALL("pkCreateWinEntTmp"); }
int WinBaseRecordingCallbacks::fIsGrpMdlEditorActive() { return TARN_RECORD_CALL("fIsGrpMdlEditorActive"), 0; }
int WinBaseRecordingCallbacks::fCloseLocalMDL(int) { return TARN_RECORD_CALL("fCloseLocalMDL"), 0; }
int WinBaseRecordingCallbacks::AskYesNo(int, char*, char*, char*, Window*) { return TARN_RECORD_CALL("AskYesNo"), 0; }
JnLargeProperty* WinBaseRecordingCallbacks::pkCreateStructuredLargeProperty(LoadProp&, int32_t, JnObj*)
{
    return TARN_RECORD_CALL("pkCreateStructuredLargeProperty"), nullptr;
}
JnLargeProperty* WinBaseRecordingCallbacks::pkCreateStructuredLargeProperty(PropType, JnObj*)
{
    return TARN_RECORD_CALL("pkCreateStructuredLargeProperty"), nullptr;
}
JnLargePropertyDataAccessor* WinBaseRecordingCallbacks::pkCreateLargePropertyDataAccessor(JnObj*)
{
    return TARN_RECORD_CALL("pkCreateLargePropertyDataAccessor"), nullptr;
}
int WinBaseRecordingCallbacks::GetInputVariablesFields(JnQryObj*, JnContainer<JnObj>&)
{
    return TARN_RECORD_CALL("GetInputVariablesFields"), 0;
}
RyPanelElement* WinBaseRecordingCallbacks::pkFindPanelElementInVarStore(RyPanelElementKey&, JnObj*)
{
    return TARN_RECORD_CALL("pkFindPanelElementInVarStore"), nullptr;
}
JnBuildOptions* WinBaseRecordingCallbacks::pkReloadBuildOptions()
{
    return TARN_RECORD_CALL("pkReloadBuildOptions"), nullptr;
}
JnBuildOptions* WinBaseRecordingCallbacks::pkGetBuildOptions()
{
    return TARN_RECORD_CALL("pkGetBuildOptions"), nullptr;
}
JnObj* WinBaseRecordingCallbacks::iResolveObjName(JnContainer<JnObj>*)
{
    return TARN_RECORD_CALL("iResolveObjName"), nullptr;
}
int WinBaseRecordingCallbacks::fJNInvokeValuesPanel(JnObj*) { return TARN_RECORD_CALL("fJNInvokeValuesPanel"), 0; }
int WinBaseRecordingCallbacks::fShowObjectDetails(JnObj*, Window*) { return TARN_RECORD_CALL("fShowObjectDetails"), 0; }
Window* WinBaseRecordingCallbacks::pkCreateSourceEditor(JnObj*)
{
    return TARN_RECORD_CALL("pkCreateSourceEditor"), nullptr;
}
int WinBaseRecordingCallbacks::fFindLibraryModel(Window*, void*) { return TARN_RECORD_CALL("fFindLibraryModel"), 0; }
int WinBaseRecordingCallbacks::bCanDeleteObjects(JnContainer<JnObj>*, Window*)
{
    return TARN_RECORD_CALL("bCanDeleteObjects"), 1;
}
int WinBaseRecordingCallbacks::Get_f_IMPORTING() { return TARN_RECORD_CALL("Get_f_IMPORTING"), 0; }
int WinBaseRecordingCallbacks::IsCancelRequested(RyCancelDialogCtrl*) { return 0; }
void WinBaseRecordingCallbacks::ShowDeleteListsDialog(Window*) { TARN_RECORD_CALL("ShowDeleteListsDialog"); }
void WinBaseRecordingCallbacks::UpdateCaches() { TARN_RECORD_CALL("UpdateCaches"); }
void WinBaseRecordingCallbacks::OpenLocalMDL(const char*) { TARN_RECORD_CALL("OpenLocalMDL"); }
int WinBaseRecordingCallbacks::SaveLocalMDL(int, int) { return TARN_RECORD_CALL("SaveLocalMDL"), 0; }
RyString WinBaseRecordingCallbacks::XMLExportAD(JnObj* const, JnContainer<JnObj>*, bool)
{
    return TARN_RECORD_CALL("XMLExportAD"), RyString();
}
int WinBaseRecordingCallbacks::RyShellBuild(const char*, const char*, const char*, const char*, bool)
{
    return TARN_RECORD_CALL("RyShellBuild"), 0;
}
void WinBaseRecordingCallbacks::BuildObjects(int, int, JnContainer<JnObj>*) { TARN_RECORD_CALL("BuildObjects"); }
int WinBaseRecordingCallbacks::fGetLPText(JnQryObj*, RyString&, int) { return TARN_RECORD_CALL("fGetLPText"), 0; }
int WinBaseRecordingCallbacks::fSetPropertyText(JnQryObj*, RyString&)
{
    return TARN_RECORD_CALL("fSetPropertyText"), 0;
}
char* WinBaseRecordingCallbacks::pszGetFunctionPackage(JnObj*)
{
    return TARN_RECORD_CALL("pszGetFunctionPackage"), nullptr;
}

#undef TARN_RECORD_CALL

WinBaseTestApplication::WinBaseTestApplication()
{
    (void)g_fResetRegistered;
    pkCallbacks = &m_winBaseCallbacks;
}

WinBaseTestApplication::~WinBaseTestApplication() { pkCallbacks = &callbacks(); }
