// The test application object and the recording callback object at the end of the
// callback chain: it records every reported message and answers questions from a script.
#pragma once

#include "repository/utils/jnapplication.h"
#include "repository/utils/rycallbacks.h"
#include "testsupport/testcallbacks.h"
#include "testsupport/testclock.h"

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
    std::string strCaption = {}; // only RaiseErrorCaption gives one
};

class RecordingCallbacks : public TestCallbacksOn<RyRepositoryDllCallbacks> {
public:
    // Messages reported, in order.
    std::vector<RecordedMessage> messages;
    // Whether a message is recorded now, as an error store whose recording can be suspended
    // answers; null records every message.
    std::function<bool()> fnRecording;
    int iLastErrorId = 0;

    // Ids of the recorded messages, for compact assertions.
    std::vector<int> MessageIds() const;
    bool HasMessage(int iId) const;

    int RaiseError(int iMsgId, int iDisplayMode, ...) override;
    int RaiseErrorEx(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, int iDisplayMode, ...) override;
    int ErrorLog(int iMsgId, ...) override;
    int fJnErrorLog(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, ...) override;
    int GetLastErrorId() override;
    int RaiseErrorCaption(const char* pszCaption, int iMsgId, int iDisplayMode, ...) override;

protected:
    // Records a message and answers by its severity letter.
    int Record(JnObj* pObj, int iMsgId, int iDisplayMode, va_list args);
};

extern template class TestCallbacksOn<RyRepositoryDllCallbacks>;

// The severity answer of a message text: 1 for W and I, 0 for E, S and anything else.
int TarnSeverityAnswer(const char* pszText);

// The application of a test: work buffers, a recording callback object, a clock that the
// test moves and the resource library of the build folder. One per test, on the stack.
class TestApplication : public JnApplication {
public:
    TestApplication();
    ~TestApplication() override;
    RecordingCallbacks& callbacks() { return *m_pCallbacks; }
    TestClock clock;

private:
    RecordingCallbacks* m_pCallbacks;
};

// Records internal consistency failures while it lives.
class AssertRecorder {
public:
    struct Failure {
        std::string strSource;
        int iLine;
        std::string strCondition;
    };
    AssertRecorder();
    ~AssertRecorder();
    const std::vector<Failure>& failures() const;
};
