// The definitions of TestCallbacksOn, included by the one source file of each level that
// instantiates it.
#pragma once

#include "testsupport/testcallbacks.h"
#include "repository/property/jnplainlargeprop.h"

#include "repository/lclmdl/jnlocalmdl.h"
#include "platform/ryutil/jncontainer.h"

#include <gtest/gtest.h>

#include <cstdio>

// Operations with no behaviour in a test record their name and answer the neutral value.
#define TARN_RECORD_CALL(name) calls.emplace_back(name)

// Answers the callbacks that code under test makes to its application, without opening a window or
// a dialog. Most methods first add their own name to calls and then either run the matching
// std::function, if the test set one, or return a neutral value such as 0 or null. Yes/No
// questions instead use up a queue of scripted answers, and large properties are really created. A
// test therefore sets its functions and answers before it runs the code, and reads calls,
// questions and statusTexts afterwards.
template <class Base>
int TestCallbacksOn<Base>::AskYesNo(int fStop, char* pszCaption, char* pszText, char* pszText2, Window*)
{
    // The question is stored before the script is consulted, so an unexpected one can be inspected
    // too. Null texts become empty strings.
    questions.push_back({fStop, pszCaption ? pszCaption : "", pszText ? pszText : "", pszText2 ? pszText2 : ""});
    // A question without a scripted answer fails the test but does not stop it: the caller gets 0,
    // which is No.
    if (yesNoAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << (pszText ? pszText : "");
        return 0;
    }
    // Each answer serves one question. With yesNoAnswers {1, 0} the first question gets Yes, the
    // second No, and a third fails the test.
    int iAnswer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return iAnswer;
}

template <class Base> const char* TestCallbacksOn<Base>::pszGetBuildFilePath(char* pszBuffer)
{
    // The caller's buffer must hold at least 260 bytes; a longer path is cut to 259 characters and
    // the terminating zero.
    std::snprintf(pszBuffer, 260, "%s", strBuildFilePath.c_str());
    return pszBuffer;
}

// This query and the next read plain fields that the test may change at any time; they leave no
// entry in calls.
template <class Base> int TestCallbacksOn<Base>::fIsBatchBuild() { return fBatchBuild; }
template <class Base> int TestCallbacksOn<Base>::Get_f_IMPORTING() { return fImporting; }
template <class Base> int TestCallbacksOn<Base>::IsCancelRequested(RyCancelDialogCtrl* pCtrl)
{
    // The function is asked again on every poll, so a test can let some polls pass and then cancel
    // by counting inside it.
    return cancelRequested ? cancelRequested(pCtrl) : 0;
}
// Progress texts are dropped without a trace, not even a name in calls.
template <class Base> void TestCallbacksOn<Base>::ShowProgressf(char*) {}
template <class Base> void TestCallbacksOn<Base>::SetMDIChildStatusText(char* pszText)
{
    // A null text is kept as an empty one, so statusTexts has one entry per call.
    statusTexts.emplace_back(pszText ? pszText : "");
}

// The comma operator records the name first and then yields the null result, which lets one return
// statement do both. The other methods written this way work alike.
template <class Base> Font* TestCallbacksOn<Base>::GetAppFont() { return TARN_RECORD_CALL("GetAppFont"), nullptr; }
template <class Base> void TestCallbacksOn<Base>::DeactivateDialog(Window*) { TARN_RECORD_CALL("DeactivateDialog"); }
template <class Base> void TestCallbacksOn<Base>::JNEnablePalettes() { TARN_RECORD_CALL("JNEnablePalettes"); }
template <class Base> void TestCallbacksOn<Base>::JNDisablePalettes() { TARN_RECORD_CALL("JNDisablePalettes"); }
template <class Base> void TestCallbacksOn<Base>::pkCreateAD(JnADFunction*) { TARN_RECORD_CALL("pkCreateAD"); }
template <class Base> Window* TestCallbacksOn<Base>::pkCreateDataDiagram(JnObj*)
{
    return TARN_RECORD_CALL("pkCreateDataDiagram"), nullptr;
}
template <class Base> Window* TestCallbacksOn<Base>::pkCreateWinTopic(JnObj*)
{
    return TARN_RECORD_CALL("pkCreateWinTopic"), nullptr;
}
template <class Base> void TestCallbacksOn<Base>::pkCreateWinPnlRpt(JnPnlObj*)
{
    TARN_RECORD_CALL("pkCreateWinPnlRpt");
}
template <class Base> Window* TestCallbacksOn<Base>::pkCreateNarrative(JnObj*)
{
    return TARN_RECORD_CALL("pkCreateNarrative"), nullptr;
}
template <class Base> void TestCallbacksOn<Base>::pkCreateWinEntAtr(JnObj*) { TARN_RECORD_CALL("pkCreateWinEntAtr"); }
template <class Base> void TestCallbacksOn<Base>::pkCreateWinVwPrp(JnObj*) { TARN_RECORD_CALL("pkCreateWinVwPrp"); }
template <class Base> void TestCallbacksOn<Base>::pkCreateWinEntTmp(JnObj*) { TARN_RECORD_CALL("pkCreateWinEntTmp"); }
template <class Base> int TestCallbacksOn<Base>::fIsGrpMdlEditorActive()
{
    return TARN_RECORD_CALL("fIsGrpMdlEditorActive"), 0;
}
template <class Base> int TestCallbacksOn<Base>::fCloseLocalMDL(int iArg)
{
    // The name is recorded before the test's function runs, so calls keeps the order in which
    // operations began, even if that function triggers further callbacks.
    TARN_RECORD_CALL("fCloseLocalMDL");
    return closeLocalModel ? closeLocalModel(iArg) : 0;
}
template <class Base>
JnLargeProperty* TestCallbacksOn<Base>::pkCreateStructuredLargeProperty(LoadProp& header, int32_t lDataPos,
                                                                        JnObj* pOwner)
{
    // Both overloads return a new object through a plain pointer and keep no reference to it, so
    // releasing it is up to the receiving side. They are not recorded in calls.
    return new JnPlainLargeProperty(header, lDataPos, pOwner);
}
template <class Base>
JnLargeProperty* TestCallbacksOn<Base>::pkCreateStructuredLargeProperty(PropType eType, JnObj* pOwner)
{
    return new JnPlainLargeProperty(eType, pOwner);
}
template <class Base> JnLargePropertyDataAccessor* TestCallbacksOn<Base>::pkCreateLargePropertyDataAccessor(JnObj* pObj)
{
    TARN_RECORD_CALL("pkCreateLargePropertyDataAccessor");
    // A null result tells the caller that the object has no accessor. The test's function should
    // make a new one per call, because the caller deletes it.
    return createDataAccessor ? createDataAccessor(pObj) : nullptr;
}
template <class Base>
int TestCallbacksOn<Base>::GetInputVariablesFields(JnQryObj* pFunction, JnContainer<JnObj>& fields)
{
    TARN_RECORD_CALL("GetInputVariablesFields");
    // When no function is set, fields is left exactly as the caller passed it.
    return inputVariablesFields ? inputVariablesFields(pFunction, fields) : 0;
}
template <class Base>
RyPanelElement* TestCallbacksOn<Base>::pkFindPanelElementInVarStore(RyPanelElementKey& key, JnObj* pOwner)
{
    TARN_RECORD_CALL("pkFindPanelElementInVarStore");
    return findPanelElement ? findPanelElement(key, pOwner) : nullptr;
}
template <class Base> JnBuildOptions* TestCallbacksOn<Base>::pkReloadBuildOptions()
{
    return TARN_RECORD_CALL("pkReloadBuildOptions"), nullptr;
}
template <class Base> JnBuildOptions* TestCallbacksOn<Base>::pkGetBuildOptions()
{
    return TARN_RECORD_CALL("pkGetBuildOptions"), nullptr;
}
template <class Base> JnObj* TestCallbacksOn<Base>::iResolveObjName(JnContainer<JnObj>* pCandidates)
{
    TARN_RECORD_CALL("iResolveObjName");
    // Null stands for a user who picked none of the candidates.
    return resolveObjName ? resolveObjName(pCandidates) : nullptr;
}
template <class Base> int TestCallbacksOn<Base>::fJNInvokeValuesPanel(JnObj*)
{
    return TARN_RECORD_CALL("fJNInvokeValuesPanel"), 0;
}
template <class Base> int TestCallbacksOn<Base>::fShowObjectDetails(JnObj*, Window*)
{
    return TARN_RECORD_CALL("fShowObjectDetails"), 0;
}
template <class Base> Window* TestCallbacksOn<Base>::pkCreateSourceEditor(JnObj*)
{
    return TARN_RECORD_CALL("pkCreateSourceEditor"), nullptr;
}
template <class Base> int TestCallbacksOn<Base>::fFindLibraryModel(Window*, void*)
{
    return TARN_RECORD_CALL("fFindLibraryModel"), 0;
}
template <class Base> int TestCallbacksOn<Base>::bCanDeleteObjects(JnContainer<JnObj>* pObjects, Window* pParent)
{
    TARN_RECORD_CALL("bCanDeleteObjects");
    // A function set by the test replaces the whole default, including the step that puts objects
    // on the junk list; it has to do that itself if the test depends on it.
    if (canDeleteObjects) return canDeleteObjects(pObjects, pParent);
    // Without an application or an open local model there is no junk list to fill, and the answer
    // is still yes.
    JnLocalMdl* pMdl = pk_APP ? pk_APP->pkLocalMdl : nullptr;
    if (pMdl && pObjects) {
        JnIterator<JnObj> it(pObjects);
        while (it.Walk()) pMdl->AddToGlobalJunk(it.Data());
    }
    return 1;
}
template <class Base> void TestCallbacksOn<Base>::ShowDeleteListsDialog(Window*)
{
    TARN_RECORD_CALL("ShowDeleteListsDialog");
}
template <class Base> void TestCallbacksOn<Base>::UpdateCaches() { TARN_RECORD_CALL("UpdateCaches"); }
template <class Base> void TestCallbacksOn<Base>::OpenLocalMDL(const char* pszPath)
{
    TARN_RECORD_CALL("OpenLocalMDL");
    // Without a function the call is only recorded, and no model appears in the application.
    if (openLocalModel) openLocalModel(pszPath);
}
template <class Base> int TestCallbacksOn<Base>::SaveLocalMDL(int iArg1, int iArg2)
{
    TARN_RECORD_CALL("SaveLocalMDL");
    return saveLocalModel ? saveLocalModel(iArg1, iArg2) : 0;
}
template <class Base> RyString TestCallbacksOn<Base>::XMLExportAD(JnObj* const, JnContainer<JnObj>*, bool)
{
    return TARN_RECORD_CALL("XMLExportAD"), RyString();
}
template <class Base> int TestCallbacksOn<Base>::RyShellBuild(const char*, const char*, const char*, const char*, bool)
{
    return TARN_RECORD_CALL("RyShellBuild"), 0;
}
template <class Base>
void TestCallbacksOn<Base>::BuildObjects(int iFlag, int iOperation, JnContainer<JnQryObj>* pObjects)
{
    TARN_RECORD_CALL("BuildObjects");
    if (buildObjects) buildObjects(iFlag, iOperation, pObjects);
}
template <class Base> int TestCallbacksOn<Base>::fGetLPText(JnQryObj* pObj, RyString& strText, int fFull)
{
    TARN_RECORD_CALL("fGetLPText");
    // strText is passed by reference for the function to fill; when none is set it keeps its old
    // content and the result is 0.
    return getLPText ? getLPText(pObj, strText, fFull) : 0;
}
template <class Base> int TestCallbacksOn<Base>::fSetPropertyText(JnQryObj* pObj, RyString& strText)
{
    TARN_RECORD_CALL("fSetPropertyText");
    return setPropertyText ? setPropertyText(pObj, strText) : 0;
}
template <class Base> char* TestCallbacksOn<Base>::pszGetFunctionPackage(JnObj* pFunction)
{
    TARN_RECORD_CALL("pszGetFunctionPackage");
    // The pointer is handed on as it is, so the function must return memory that outlives the
    // call, not the buffer of a local string.
    return functionPackage ? functionPackage(pFunction) : nullptr;
}

#undef TARN_RECORD_CALL
