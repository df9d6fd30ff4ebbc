// Test application, recording callbacks and assertion recorder.
#include "testsupport/testapp.h"
#include "testsupport/testcallbacks_impl.h"

#include "repository/cmpmgr/rycompmgr.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "platform/ryutil/jncontainer.h"

#include "platform/ryutil/ryassert.h"
#include "platform/ryutil/ryprogdir.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/repository.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

// Sets up the application object of a test and keeps what the code under test reports to it. The
// reporting methods of RecordingCallbacks pass their variable arguments to Record, which formats
// the text from the message resources, stores it and answers by its first letter. TestApplication
// installs the callbacks and the clock in its base and takes them down again, while AssertRecorder
// collects failed assertions in a list shared by the whole process.
int TarnSeverityAnswer(const char* pszText) { return pszText && (pszText[0] == 'W' || pszText[0] == 'I') ? 1 : 0; }

std::vector<int> RecordingCallbacks::MessageIds() const
{
    std::vector<int> ids;
    for (const auto& m : messages) ids.push_back(m.iId);
    return ids;
}

bool RecordingCallbacks::HasMessage(int iId) const
{
    return std::any_of(messages.begin(), messages.end(), [iId](const RecordedMessage& m) { return m.iId == iId; });
}

int RecordingCallbacks::Record(JnObj* pObj, int iMsgId, int iDisplayMode, va_list args)
{
    char szText[4096];
    // The resource text is the format string, so the arguments must match its placeholders. A text
    // longer than 4095 characters is cut.
    std::vsnprintf(szText, sizeof szText, pszJnGetResStr(iMsgId), args);
    // While recording is suspended the caller still gets its answer, but neither messages nor
    // iLastErrorId changes.
    if (fnRecording && !fnRecording()) return TarnSeverityAnswer(szText);
    messages.push_back({iMsgId, iDisplayMode, szText, pObj});
    iLastErrorId = iMsgId;
    return TarnSeverityAnswer(szText);
}

int RecordingCallbacks::RaiseError(int iMsgId, int iDisplayMode, ...)
{
    va_list args;
    va_start(args, iDisplayMode);
    int iResult = Record(nullptr, iMsgId, iDisplayMode, args);
    va_end(args);
    return iResult;
}

int RecordingCallbacks::RaiseErrorCaption(const char* pszCaption, int iMsgId, int iDisplayMode, ...)
{
    va_list args;
    va_start(args, iDisplayMode);
    Record(nullptr, iMsgId, iDisplayMode, args);
    va_end(args);
    messages.back().strCaption = pszCaption ? pszCaption : "";
    return 0;
}

int RecordingCallbacks::RaiseErrorEx(JnObj* pObj, JnADBaseBlock*, int iMsgId, int iDisplayMode, ...)
{
    va_list args;
    va_start(args, iDisplayMode);
    int iResult = Record(pObj, iMsgId, iDisplayMode, args);
    va_end(args);
    return iResult;
}

int RecordingCallbacks::ErrorLog(int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    int iResult = Record(nullptr, iMsgId, -1, args);
    va_end(args);
    return iResult;
}

int RecordingCallbacks::fJnErrorLog(JnObj* pObj, JnADBaseBlock*, int iMsgId, ...)
{
    va_list args;
    va_start(args, iMsgId);
    int iResult = Record(pObj, iMsgId, -1, args);
    va_end(args);
    return iResult;
}

int RecordingCallbacks::GetLastErrorId() { return iLastErrorId; }

// The one instantiation that the extern template declaration in the header relies on.
template class TestCallbacksOn<RyRepositoryDllCallbacks>;

TestApplication::TestApplication() : m_pCallbacks(new RecordingCallbacks)
{
    AllocWorkBuffers();
    pkCallbacks = m_pCallbacks;
    pkClock = &clock;
    // The library is loaded only when a known message cannot be found, so a later application in
    // the same process can use the one already loaded.
    if (!RyFindResString(kMsgLineError)) {
        std::string strLib = std::string(RyGetProgramDir()) + "/libryres.so";
        if (!RyLoadResourceLibrary(strLib.c_str())) ADD_FAILURE() << "cannot load " << strLib;
    }
}

TestApplication::~TestApplication()
{
    // The program's shutdown deletes the component manager.
    delete pkCompMgr;
    pkCompMgr = nullptr;
    // The callbacks stay installed until the component manager is gone, so its destructor can
    // still report through them.
    pkCallbacks = nullptr;
    delete m_pCallbacks;
}

namespace {
// The assert handler is a plain function without an object, so the failures have to live outside
// the recorder.
std::vector<AssertRecorder::Failure> g_failures;
void RecordFailure(const char* pszSource, int iLine, const char* pszCondition)
{
    g_failures.push_back({pszSource ? pszSource : "", iLine, pszCondition ? pszCondition : ""});
}
} // namespace

AssertRecorder::AssertRecorder()
{
    // A new recorder drops the failures of the one before; two alive at once would share this
    // list.
    g_failures.clear();
    RySetAssertHandler(RecordFailure);
}

AssertRecorder::~AssertRecorder() { RySetAssertHandler(nullptr); }

// This refers to the shared list, so copy it if it must outlast the next recorder.
const std::vector<AssertRecorder::Failure>& AssertRecorder::failures() const { return g_failures; }
