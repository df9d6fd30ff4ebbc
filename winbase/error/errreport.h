// The reporting operations of every deliverable: a message by the id of its text in the
// resource library, with printf-style arguments, optionally tied to the model object and
// the action-diagram block it is about. Each answers 1 for a warning or information and
// 0 otherwise (an error, a system error, or no message could be built); callers go on
// with their work on 1 and stop on 0.
#pragma once

#include <cstdarg>
#include <ctime>

class JnObj;
class JnADBaseBlock;

// Log only.
int ErrorLog(int iMsgId, ...);
int fError(int iMsgId, ...);
// In a display mode (RyErrDisplayWindowMode).
int RaiseError(int iMsgId, int eMode, ...);
// Log only, about an object and a block (either may be null).
int fJnErrorLog(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, ...);
// In a display mode, about an object and a block.
int RaiseErrorEx(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, int eMode, ...);
// The forms above with their arguments as a list.
int fJnReportV(JnObj* pObj, JnADBaseBlock* pBlock, int iMsgId, int eMode, va_list args);
// A text without a code, in a message box under the caller's caption (mode 1); other
// modes only note its id as the last error. Such a text cannot be logged; answers 0.
int RaiseErrorCaption(const char* pszCaption, int iMsgId, int eMode, ...);
int fJnReportCaptionV(const char* pszCaption, int iMsgId, int eMode, va_list args);
// The common end, for a text already formatted.
int fErrorBuf(int iMsgId, int eMode, const char* pszText, JnObj* pObj, JnADBaseBlock* pBlock);
// A text that arrives formatted from the build manager, with its own time; log only.
// During an update from a generate-and-build run, a text that names a list entry as
// "(S<type> S<object> S<list>)" gives that entry its build status.
int ErrorLog(const char* pszText, int iMsgId, time_t tWhen);

// Writes the whole log beside the local model, named after it with the extension "log".
int ErrorLogFile();
// Shows the log window when it exists and is not minimised.
void ShowLog();

// Suspends and resumes recording of messages; the two do not nest.
void JnDisableMessages();
void JnEnableMessages();
int JnGetMessagesStatus();

// Suspends recording for its lifetime when it was on; every way out of the scope puts the
// recording back as it was.
class JnMessagesSuspended {
public:
    JnMessagesSuspended() : m_fWasOn(JnGetMessagesStatus())
    {
        if (m_fWasOn) JnDisableMessages();
    }
    JnMessagesSuspended(const JnMessagesSuspended&) = delete;
    JnMessagesSuspended& operator=(const JnMessagesSuspended&) = delete;
    ~JnMessagesSuspended()
    {
        if (m_fWasOn)
            JnEnableMessages();
        else
            JnDisableMessages();
    }
    int fWasOn() const { return m_fWasOn; }
    // Records again, until Suspend or the end of the scope; nothing when it was off.
    void Resume()
    {
        if (m_fWasOn) JnEnableMessages();
    }
    void Suspend()
    {
        if (m_fWasOn) JnDisableMessages();
    }

private:
    const int m_fWasOn;
};
