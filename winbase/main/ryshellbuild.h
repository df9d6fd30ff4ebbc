// The build output window: an editor window with one read-only pane that runs a build
// command as a child process (no shell, standard input closed, standard output and error
// joined) and shows what it writes as it runs, then the contents of its log file.
#pragma once

#include "winbase/main/jnwinmdichild.h"

#include "platform/rygui/rydraw.h"
#include "platform/ryutil/rystring.h"

#include <cstdint>
#include <functional>
#include <memory>

class QProcess;
class RyMultiLineDisplay;

enum BuildProcessStatus : int {
    BuildNotStarted = 0,
    BuildFailed = 1,
    BuildRunning = 2,
    BuildEnded = 3,
    BuildFinished = 4,
};

class RyShellBuild : public JnWinMDIChild {
public:
    // Opens the window and starts the program with the arguments (split as a Windows
    // command line) in the directory (blank: the current one); with fWait returns only when
    // the build has ended.
    RyShellBuild(const char* pszProgram, const char* pszArguments, const char* pszDirectory, const char* pszLogFile,
                 bool fWait);
    // The output form: runs nothing; its owner hands it each line and then ends it.
    explicit RyShellBuild(const char* pszCommand);
    ~RyShellBuild() override;

    // The output form's lines (with no line end), and its last line, which ends it.
    void AppendLine(const RyString& strLine);
    void EndOutput(const RyString& strLastLine);

    BuildProcessStatus GetBuildProcessStatus() const { return m_eStatus; }
    bool IsFinished() const { return m_eStatus == BuildFailed || m_eStatus == BuildFinished; }
    // The program's exit code once it has ended normally; -1 while it runs, when it could not
    // start or when it crashed.
    int iGetExitCode() const { return m_iExitCode; }
    // The pane's text, with CR LF line ends.
    RyString GetOutputText() const;
    // Called once with the exit code (-1 as iGetExitCode has it) when the build has finished,
    // at once when it already has. A window closed first calls nothing.
    void SetOnFinished(std::function<void(int)> onFinished);

    void Activate(Event& evt) override;
    void FocusChange(FocusChangeEvt& evt) override;
    void ReSize(ReSizeEvt& evt) override;
    void MenuInit(MenuInitEvt& evt) override;
    void MenuCommand(MenuCommandEvt& evt) override;

protected:
    // One pass of the waiting loop; answers 0.
    virtual unsigned RefreshBuild();
    void CreateBuildProcess();
    void ProcessStdout();
    void ProcessFeedbackFile();
    void AppendText(RyString strText);
    void SetColours();

private:
    void Ended();
    void Finished();
    void CreatePane(const RyString& strCommand);

    std::unique_ptr<RyMultiLineDisplay> m_pPane;
    std::unique_ptr<Font> m_pFont;
    Color m_background;
    Color m_text;
    RyString m_strProgram;
    RyString m_strArguments;
    RyString m_strDirectory;
    RyString m_strLogFile;
    RyString m_strOutput;
    QProcess* m_pProcess = nullptr;
    int32_t m_lTotal = 0;
    bool m_fWait;
    int m_iExitCode = -1;
    BuildProcessStatus m_eStatus = BuildNotStarted;
    std::function<void(int)> m_onFinished;
};

// Line ends made uniform: every CR LF first becomes LF, then every LF becomes CR LF.
RyString RyUniformLineEnds(const RyString& strText);
// The cause code of a file that could not be opened, from the system's error number.
int RyFileExceptionCause(int iErrno);
