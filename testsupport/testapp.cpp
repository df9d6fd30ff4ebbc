// Test application, recording callbacks and assertion recorder.
#include "testsupport/testapp.h"
#include "testsupport/testlargeprop.h"

#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "platform/ryutil/jncontainer.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

int TarnSeverityAnswer(const char* pszText) {
    return pszText && (pszText[0] == 'W' || pszText[0] == 'I') ? 1 : 0;
}

std::vector<int> RecordingCallbacks::MessageIds() const {
    std::vector<int> ids;
    for (const auto& m : messages)
        ids.push_back(m.iId);
    return ids;
}

bool RecordingCallbacks::HasMessage(int iId) const {
    return std::any_of(messages.begin(), messages.end(),
                       [iId](const RecordedMessage& m) { return m.iId == iId; });
}

int RecordingCallbacks::Record(JnObj* pObj, int iMsgId, int iDisplayMode, va_list args) {
    char szText[4096];
    std::vsnprintf(szText, sizeof szText, pszJnGetResStr(iMsgId), args);
    messages.push_back({iMsgId, iDisplayMode, szText, pObj});
    iLastErrorId = iMsgId;
    return TarnSeverityAnswer(szText);
}

int RecordingCallbacks::RaiseError(int iMsgId, int iDisplayMode, ...) {
    va_list args;
    va_start(args, iDisplayMode);
    int iResult = Record(nullptr, iMsgId, iDisplayMode, args);
    va_end(args);
    return iResult;
}

int RecordingCallbacks::RaiseErrorEx(JnObj* pObj, JnADBaseBlock*, int iMsgId, int iDisplayMode, ...) {
    va_list args;
    va_start(args, iDisplayMode);
    int iResult = Record(pObj, iMsgId, iDisplayMode, args);
    va_end(args);
    return iResult;
}

int RecordingCallbacks::ErrorLog(int iMsgId, ...) {
    va_list args;
    va_start(args, iMsgId);
    int iResult = Record(nullptr, iMsgId, -1, args);
    va_end(args);
    return iResult;
}

int RecordingCallbacks::fJnErrorLog(JnObj* pObj, JnADBaseBlock*, int iMsgId, ...) {
    va_list args;
    va_start(args, iMsgId);
    int iResult = Record(pObj, iMsgId, -1, args);
    va_end(args);
    return iResult;
}

int RecordingCallbacks::GetLastErrorId() {
    return iLastErrorId;
}

int RecordingCallbacks::AskYesNo(int fStop, char* pszCaption, char* pszText, char* pszText2, Window*) {
    questions.push_back(
        {fStop, pszCaption ? pszCaption : "", pszText ? pszText : "", pszText2 ? pszText2 : ""});
    if (yesNoAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << (pszText ? pszText : "");
        return 0;
    }
    int iAnswer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return iAnswer;
}

const char* RecordingCallbacks::pszGetBuildFilePath(char* pszBuffer) {
    std::snprintf(pszBuffer, 260, "%s", strBuildFilePath.c_str());
    return pszBuffer;
}

int RecordingCallbacks::fIsBatchBuild() {
    return fBatchBuild;
}
int RecordingCallbacks::Get_f_IMPORTING() {
    return fImporting;
}
int RecordingCallbacks::IsCancelRequested(RyCancelDialogCtrl*) {
    return 0;
}
void RecordingCallbacks::ShowProgressf(char*) {}
void RecordingCallbacks::SetMDIChildStatusText(char* pszText) {
    statusTexts.emplace_back(pszText ? pszText : "");
}

// Operations with no behaviour in a test record their name and answer the neutral value.
#define TARN_RECORD_CALL(name) calls.emplace_back(name)

Font* RecordingCallbacks::GetAppFont() {
    return TARN_RECORD_CALL("GetAppFont"), nullptr;
}
void RecordingCallbacks::DeactivateDialog(Window*) {
    TARN_RECORD_CALL("DeactivateDialog");
}
void RecordingCallbacks::JNEnablePalettes() {
    TARN_RECORD_CALL("JNEnablePalettes");
}
void RecordingCallbacks::JNDisablePalettes() {
    TARN_RECORD_CALL("JNDisablePalettes");
}
void RecordingCallbacks::pkCreateAD(JnADFunction*) {
    TARN_RECORD_CALL("pkCreateAD");
}
Window* RecordingCallbacks::pkCreateDataDiagram(JnObj*) {
    return TARN_RECORD_CALL("pkCreateDataDiagram"), nullptr;
}
Window* RecordingCallbacks::pkCreateWinTopic(JnObj*) {
    return TARN_RECORD_CALL("pkCreateWinTopic"), nullptr;
}
void RecordingCallbacks::pkCreateWinPnlRpt(JnPnlObj*) {
    TARN_RECORD_CALL("pkCreateWinPnlRpt");
}
Window* RecordingCallbacks::pkCreateNarrative(JnObj*) {
    return TARN_RECORD_CALL("pkCreateNarrative"), nullptr;
}
void RecordingCallbacks::pkCreateWinEntAtr(JnObj*) {
    TARN_RECORD_CALL("pkCreateWinEntAtr");
}
void RecordingCallbacks::pkCreateWinVwPrp(JnObj*) {
    TARN_RECORD_CALL("pkCreateWinVwPrp");
}
void RecordingCallbacks::pkCreateWinEntTmp(JnObj*) {
    TARN_RECORD_CALL("pkCreateWinEntTmp");
}
int RecordingCallbacks::fIsGrpMdlEditorActive() {
    return TARN_RECORD_CALL("fIsGrpMdlEditorActive"), 0;
}
int RecordingCallbacks::fCloseLocalMDL(int) {
    return TARN_RECORD_CALL("fCloseLocalMDL"), 0;
}
JnLargeProperty* RecordingCallbacks::pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos,
                                                                     JnObj* pOwner) {
    return new TestLargeProperty(header, lDataPos, pOwner);
}
JnLargeProperty* RecordingCallbacks::pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner) {
    return new TestLargeProperty(eType, pOwner);
}
JnLargePropertyDataAccessor* RecordingCallbacks::pkCreateLargePropertyDataAccessor(JnObj* pObj) {
    TARN_RECORD_CALL("pkCreateLargePropertyDataAccessor");
    return createDataAccessor ? createDataAccessor(pObj) : nullptr;
}
int RecordingCallbacks::GetInputVariablesFields(JnQryObj*, JnContainer<JnObj>&) {
    return TARN_RECORD_CALL("GetInputVariablesFields"), 0;
}
RyPanelElement* RecordingCallbacks::pkFindPanelElementInVarStore(RyPanelElementKey&, JnObj*) {
    return TARN_RECORD_CALL("pkFindPanelElementInVarStore"), nullptr;
}
JnBuildOptions* RecordingCallbacks::pkReloadBuildOptions() {
    return TARN_RECORD_CALL("pkReloadBuildOptions"), nullptr;
}
JnBuildOptions* RecordingCallbacks::pkGetBuildOptions() {
    return TARN_RECORD_CALL("pkGetBuildOptions"), nullptr;
}
JnObj* RecordingCallbacks::iResolveObjName(JnContainer<JnObj>*) {
    return TARN_RECORD_CALL("iResolveObjName"), nullptr;
}
int RecordingCallbacks::fJNInvokeValuesPanel(JnObj*) {
    return TARN_RECORD_CALL("fJNInvokeValuesPanel"), 0;
}
int RecordingCallbacks::fShowObjectDetails(JnObj*, Window*) {
    return TARN_RECORD_CALL("fShowObjectDetails"), 0;
}
Window* RecordingCallbacks::pkCreateSourceEditor(JnObj*) {
    return TARN_RECORD_CALL("pkCreateSourceEditor"), nullptr;
}
int RecordingCallbacks::fFindLibraryModel(Window*, void*) {
    return TARN_RECORD_CALL("fFindLibraryModel"), 0;
}
int RecordingCallbacks::bCanDeleteObjects(JnContainer<JnObj>* pObjects, Window* pParent) {
    TARN_RECORD_CALL("bCanDeleteObjects");
    if (canDeleteObjects) return canDeleteObjects(pObjects, pParent);
    JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    if (pMdl && pObjects) {
        JnIterator<JnObj> it(pObjects);
        while (it.Walk()) pMdl->AddToGlobalJunk(it.Data());
    }
    return 1;
}
void RecordingCallbacks::ShowDeleteListsDialog(Window*) {
    TARN_RECORD_CALL("ShowDeleteListsDialog");
}
void RecordingCallbacks::UpdateCaches() {
    TARN_RECORD_CALL("UpdateCaches");
}
void RecordingCallbacks::OpenLocalMDL(const char*) {
    TARN_RECORD_CALL("OpenLocalMDL");
}
int RecordingCallbacks::SaveLocalMDL(int, int) {
    return TARN_RECORD_CALL("SaveLocalMDL"), 0;
}
RyString RecordingCallbacks::XMLExportAD(JnObj* const, JnContainer<JnObj>*, bool) {
    return TARN_RECORD_CALL("XMLExportAD"), RyString();
}
int RecordingCallbacks::RyShellBuild(const char*, const char*, const char*, const char*, bool) {
    return TARN_RECORD_CALL("RyShellBuild"), 0;
}
void RecordingCallbacks::BuildObjects(int, int, JnContainer<JnObj>*) {
    TARN_RECORD_CALL("BuildObjects");
}
int RecordingCallbacks::fGetLPText(JnQryObj*, RyString&, int) {
    return TARN_RECORD_CALL("fGetLPText"), 0;
}
int RecordingCallbacks::fSetPropertyText(JnQryObj*, RyString&) {
    return TARN_RECORD_CALL("fSetPropertyText"), 0;
}
char* RecordingCallbacks::pszGetFunctionPackage(JnObj*) {
    return TARN_RECORD_CALL("pszGetFunctionPackage"), nullptr;
}

#undef TARN_RECORD_CALL

TestApplication::TestApplication() : m_pCallbacks(new RecordingCallbacks) {
    AllocWorkBuffers();
    pkCallbacks = m_pCallbacks;
    if (!RyFindResString(7507)) {
        std::string strLib = std::string(RyGetProgramDir()) + "/libryres.so";
        if (!RyLoadResourceLibrary(strLib.c_str())) ADD_FAILURE() << "cannot load " << strLib;
    }
}

TestApplication::~TestApplication() {
    // The program's shutdown deletes the component manager.
    delete pkCompMgr;
    pkCompMgr = nullptr;
    pkCallbacks = nullptr;
    delete m_pCallbacks;
}

namespace {
std::vector<AssertRecorder::Failure> g_failures;
void RecordFailure(const char* pszSource, int iLine) {
    g_failures.push_back({pszSource ? pszSource : "", iLine});
}
} // namespace

AssertRecorder::AssertRecorder() {
    g_failures.clear();
    RySetAssertHandler(RecordFailure);
}

AssertRecorder::~AssertRecorder() {
    RySetAssertHandler(nullptr);
}

const std::vector<AssertRecorder::Failure>& AssertRecorder::failures() const {
    return g_failures;
}
