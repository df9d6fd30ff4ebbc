// The build manager's client: the one connection of the process, the submission of a
// make's workspaces, and the build events, which copy the manager's messages into the log.
#pragma once

#include "program/genui/rybldmgr.h"

class Ry32WinCMake;

class Ry32WinMSDevAutomation {
public:
    // The request manager, connecting on first use when fAllocate is nonzero; null on failure.
    static IRyBuildRequestMgr* GetIRyBuildRequestMgr(int fAllocate);
};

// The class factory's failure as one of the E-BLD-9990023 texts.
void ReportClassObjectError(HRESULT hr);
// The last system error (errno) as "E-BLD-<code>:<text>".
void ReportSystemError();

// The event sink: "BuildFinished" (dispatch id 1) copies the finished builds' messages into
// the message log, whose tags set the list memberships' statuses.
class RyBuildRequestCP : public IRyBuildEvents {
public:
    RyBuildRequestCP() = default;
    virtual ~RyBuildRequestCP() = default;
    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT BuildFinished() override;

private:
    ULONG m_cRef = 1;
};

// Unadvises the sink and releases the connection; a running build of our own manager is
// cancelled first. Called at exit.
void ReleaseBuildManager();

// The make's workspaces to the build manager; the first clears the summary as the make says.
// Answers the failed submissions and the failed targets whose messages came back meanwhile.
int iSubmitWorkspacesToBuildManager(Ry32WinCMake* pMake);

// Failed targets (message 12225) the build events logged so far in this process.
int iCountFailedTargetMessages();
