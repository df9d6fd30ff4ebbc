// The program's application object: start-up and shutdown of the workbench in their fixed
// order, idle processing, and the instance lock that decides which running instance
// serves the code library wizard and the macro add-ins.
#pragma once

#include "program/main/rycmdline.h"
#include "platform/ryactivex/ryoccmanager.h"
#include "repository/utils/jnapplication.h"
#include "winbase/error/errmodel.h"

#include "platform/ryutil/rystring.h"

#include <memory>
#include <string>
#include <vector>

class JnHelpViewer;
class JnWinLockWait;
class RyDllToAppCallbacks;
class RyTarnApiServer;

class JnProgramApp : public JnApplication {
public:
    // The exit codes of a run.
    static constexpr int kExitNormal = 0;
    static constexpr int kExitStartFailed = 1;
    static constexpr int kExitModelMissing = 2;   // the batch's model file does not exist
    static constexpr int kExitModelNotOpened = 3; // it could not be locked, opened or accepted
    static constexpr int kExitLogNotWritten = 4;  // the batch's message log could not be written
    static constexpr int kExitBatchFailed = 4;    // a request of the gen batch failed or the run stopped

    // The words of the command line, without the program's name.
    explicit JnProgramApp(std::vector<std::string> args = {});
    ~JnProgramApp() override;

    // Non-zero when the message loop is to run; otherwise the run ends with iExitCode.
    int InitInstance() override;
    // Runs once; later calls answer 0.
    int ExitInstance() override;
    int OnIdle(int iCount) override;

    // Takes the instance lock when it is free; the lock, or null when another instance
    // holds it. 60159 is logged at the first failure, 60158 when a later attempt succeeds.
    void* pkAcquireInstanceMutex();

    // The file whose lock stands for the instance mutex: "Tarn.exe" in $XDG_RUNTIME_DIR
    // (the temporary folder when that is unset); tests name their own.
    RyString strMutexFile;
    // The code the process ends with.
    int iExitCode = kExitNormal;
    // The parsed command line.
    RyCommandLineInfo cmdInfo;
    // The control container's manager, enabled at start-up.
    RyOccManager occManager;
    // The automation server on the session bus; null without one.
    RyTarnApiServer* pkAutomation() const { return m_pAutomation.get(); }
    // The command line asked for a batch (gen, build or import): no window is shown.
    int fIsBatchRun() const;

private:
    // The resource library in the locale's language: a Japanese locale takes its own
    // library when it is installed, else the English one.
    void LoadResourceFile();
    // Opens the model or runs the batch of the command line; 0 when the run is to end.
    int fCommandLineStart();
    // Ends a batch: its message log beside the model, the last message on standard error when
    // the code is not 0, and the code (4 when the log could not be written). Answers 0.
    int EndBatch(const char* pszModel, int iCode);
    // The error store's last message on standard error.
    void TellLastMessage();
    // The last model, when the profile asks for it at start-up.
    void OpenLastModel();

    std::vector<std::string> m_args;
    std::unique_ptr<RyTarnApiServer> m_pAutomation;
    // The box of a group model lock request that waits; none in a batch, which waits without.
    std::unique_ptr<JnWinLockWait> m_pLockWait;
    RyDllToAppCallbacks* m_pAppCallbacks = nullptr;
    // The error store's seams: the main frame's boxes and file dialogs, the open model's
    // objects.
    RyErrFrameHost m_errHost;
    RyErrModelObjects m_errObjects;
    RyString m_strProfile;
    RyString m_strHelp;
    // The help of objects (Object Help), shown as the frame's help display shows pages.
    std::unique_ptr<JnHelpViewer> m_pHelpViewer;
    int m_fReachedProfile = 0;
    int m_fExitDone = 0;
    int m_fFirstMutexAttempt = 1;
    int m_fdMutex = -1;
};
