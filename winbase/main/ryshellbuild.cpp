// The build output window on QProcess: the process's signals on the user-interface thread
// take the place of a reader thread, so the pane and the status are only ever touched there.
#include "winbase/main/ryshellbuild.h"

#include "winbase/controls/rymultilinedisplay.h"
#include "winbase/main/jnwinmdibase.h"
#include "winbase/utils/winappstate.h"
#include "winbase/utils/winutils.h"

#include "platform/rygui/ryqt.h"
#include "platform/ryutil/rychild.h"
#include "platform/ryutil/ryctime.h"
#include "platform/ryutil/rydefault.h"
#include "platform/ryutil/ryprocess.h"
#include "platform/ryutil/ryresource.h"
#include "resources/ids/msglog.h"
#include "resources/ids/ui/msglog.h"
#include "resources/ids/winbase-dialogs.h"
#include "resources/ids/winbase.h"

#include <QCoreApplication>
#include <QPalette>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {
constexpr int kPaneId = 100;
constexpr int kPaneLimit = 2147483646;

// The caption's command: the program's file name (after its last separator, unless it ends
// in one) and the arguments, without double quotes.
RyString CommandText(const RyString& strProgram, const RyString& strArguments)
{
    std::string strName = strProgram.str();
    // For C:\tools\ant.bat with the arguments -f "build.xml" the result is: ant.bat -f build.xml.
    // A program quoted as a whole loses its opening quote with the folder and its closing quote in
    // the erase below.
    size_t iSlash = strName.find_last_of("\\/");
    if (iSlash != std::string::npos && iSlash + 1 < strName.size()) strName = strName.substr(iSlash + 1);
    std::string strCommand = strName + " " + strArguments.str();
    strCommand.erase(std::remove(strCommand.begin(), strCommand.end(), '"'), strCommand.end());
    return strCommand;
}

RyString Formatted(int iId, const char* pszArg)
{
    RyString s;
    s.Format(RyResText(iId), pszArg);
    return s;
}
} // namespace

RyString RyUniformLineEnds(const RyString& strText)
{
    RyString s = strText;
    // Existing pairs are first reduced to a single line feed; without this step "\r\n" would
    // become "\r\r\n". So "a\r\nb\nc" ends as "a\r\nb\r\nc".
    s.ReplaceAllOnce("\r\n", "\n");
    s.ReplaceAllOnce("\n", "\r\n");
    return s;
}

// Gives the number shown in the line about a log file that could not be opened. Several errno
// values share a number, such as EACCES and EROFS with 5; an unlisted one gives 1.
int RyFileExceptionCause(int iErrno)
{
    switch (iErrno) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS: return 5;
    case EISDIR: return 6;
    case EIO: return 10;
    case ETXTBSY: return 11;
    case ENOSPC: return 13;
    default: return 1;
    }
}

RyShellBuild::RyShellBuild(const char* pszProgram, const char* pszArguments, const char* pszDirectory,
                           const char* pszLogFile, bool fWait)
    : JnWinMDIChild(kMenuShellBuild, kMenuShellBuild, nullptr), m_strProgram(pszProgram), m_strArguments(pszArguments),
      m_strDirectory(pszDirectory), m_strLogFile(pszLogFile), m_fWait(fWait)
{
    // The pane must exist before the process is started, because CreateBuildProcess writes its
    // success or failure text there. A waiting build then stays in this constructor until
    // RefreshBuild has brought it to its end.
    CreatePane(CommandText(m_strProgram, m_strArguments));
    CreateBuildProcess();
    Show();
    Update();
    while (m_fWait && !IsFinished()) RefreshBuild();
}

// Starts no process: the caller supplies the output through AppendLine and closes it with
// EndOutput.
RyShellBuild::RyShellBuild(const char* pszCommand)
    : JnWinMDIChild(kMenuShellBuild, kMenuShellBuild, nullptr), m_strProgram(pszCommand), m_fWait(false)
{
    CreatePane(m_strProgram);
    m_eStatus = BuildRunning;
    Show();
    Update();
}

void RyShellBuild::AppendLine(const RyString& strLine)
{
    // Lines that arrive after the end are dropped.
    if (IsFinished()) return;
    AppendText(RyUniformLineEnds(strLine) + "\r\n");
}

void RyShellBuild::EndOutput(const RyString& strLastLine)
{
    // The last line goes in first, since AppendLine takes nothing once Finished has run.
    AppendLine(strLastLine);
    Finished();
}

void RyShellBuild::CreatePane(const RyString& strCommand)
{
    m_pPane = std::make_unique<RyMultiLineDisplay>(this, kPaneId, Point(0, 0), CanvasRect().Size());
    RyCTime now;
    RyString strWhen = RyString(now.GetShortDate()) + " " + now.GetTime();
    SetCaptionf(RyResText(kTxtShellBuildCaption), (strWhen + " " + strCommand).c_str());

    const char* pszFont = RyResText(kTxtFontSection);
    char szFace[LF_FACESIZE];
    GetDefault(pszFont, "Source code Face", "Courier New", szFace);
    int iSize = GetDefault(pszFont, "Source code Size", 10);
    LOGFONT lf;
    // Points to pixels, negative because LOGFONT then reads it as character height and not cell
    // height. Size 10 at 96 pixels an inch gives 10 * 96 / 72, cut to 13, so -13; multiplying
    // first keeps the fraction from being lost early.
    lf.lfHeight = -(iSize * RyGetLogPixelsX() / 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfPitchAndFamily = 0xFF;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", szFace);
    m_pFont = std::make_unique<Font>(lf);
    m_pPane->ChangeFont(m_pFont.get());
    m_pPane->Show();
    SetColours();
    if (SaveEachEditor()) RestoreWindowPositionTrue(this, RyResText(kTxtSaveEachEditorKey), "Shell Build Position");
    m_pPane->SetReadOnly(1);
}

namespace {
// The group of a running build is ended with the program until the build has ended.
void ForgetWhenFinished(QProcess* pProcess)
{
    // Read now and kept by value, because processId() gives 0 once the process has ended.
    const pid_t pid = static_cast<pid_t>(pProcess->processId());
    QObject::connect(pProcess, &QProcess::finished, pProcess, [pid] { RyForgetChild(pid); });
}
} // namespace

RyShellBuild::~RyShellBuild()
{
    m_eStatus = BuildFinished;
    if (m_pProcess) {
        // The build runs on without the window; the application holds it until it ends and
        // drops what it writes.
        QProcess* pProcess = m_pProcess;
        m_pProcess = nullptr;
        // Cuts the connections whose functions use this window, which is about to go. It also cuts
        // the one made by ForgetWhenFinished, hence the new call below for a process still
        // running.
        QObject::disconnect(pProcess, nullptr, nullptr, nullptr);
        if (pProcess->state() == QProcess::NotRunning) {
            // A process that has already stopped sends no further finished signal, so deleteLater
            // would not be triggered and it is deleted here.
            delete pProcess;
        } else {
            ForgetWhenFinished(pProcess);
            pProcess->setParent(QCoreApplication::instance());
            QObject::connect(pProcess, &QProcess::readyReadStandardOutput, pProcess,
                             [pProcess] { pProcess->readAll(); });
            QObject::connect(pProcess, &QProcess::finished, pProcess, &QObject::deleteLater);
        }
    }
    // The pane has this window as its parent, so it goes while the window still exists.
    m_pPane.reset();
}

RyString RyShellBuild::GetOutputText() const { return m_pPane->GetText(); }

void RyShellBuild::SetColours()
{
    // Takes the pane's present colours, keeps them in m_background and m_text, and sets them on
    // the pane explicitly.
    if (QWidget* pPane = m_pPane->Handle()) {
        QPalette palette = pPane->palette();
        m_background = Color::FromQt(palette.color(QPalette::Base));
        m_text = Color::FromQt(palette.color(QPalette::Text));
        palette.setColor(QPalette::Base, m_background.ToQt());
        palette.setColor(QPalette::Text, m_text.ToQt());
        pPane->setPalette(palette);
    }
}

void RyShellBuild::CreateBuildProcess()
{
    m_pProcess = new QProcess();
    // Error output joins standard output in the order written, so ProcessStdout needs to read only
    // one channel.
    m_pProcess->setProcessChannelMode(QProcess::MergedChannels);
    // A build that reads its input meets the end of file at once instead of waiting for input that
    // nobody can give.
    m_pProcess->setStandardInputFile(QProcess::nullDevice());
    QStringList args;
    // Paths come in the file system's bytes (a model's folder as the command line named it):
    // taken as Windows-1252 text they would name another folder.
    for (const std::string& s : RySplitCommandLine(m_strArguments)) args << RyQPath(s);
    // A quoted program, as a command line writes it, names the program inside the quotes.
    std::string strProgram = m_strProgram.str();
    // The length test keeps a lone quote from being taken for a pair. The quotes must go because
    // QProcess takes the program name literally.
    if (strProgram.size() >= 2 && strProgram.front() == '"' && strProgram.back() == '"')
        strProgram = strProgram.substr(1, strProgram.size() - 2);
    m_pProcess->setProgram(RyQPath(strProgram));
    m_pProcess->setArguments(args);
    RyString strDir = m_strDirectory;
    strDir.TrimLeft();
    // With a blank directory the build runs in this program's own working directory.
    if (!strDir.IsEmpty()) m_pProcess->setWorkingDirectory(RyQPath(strDir.str()));
    // The build and what it starts (ant, javac, mcs) are one group, ended with the program.
    m_pProcess->setChildProcessModifier([] { RyPrepareChild(); });
    m_pProcess->start();
    // Waits without a time limit, so a failed start is known here, before any signal is connected.
    if (!m_pProcess->waitForStarted(-1)) {
        // Saved at once, since the calls that follow may change errno; it is used only when Qt has
        // no message of its own.
        int iErrno = errno;
        QString strError = m_pProcess->errorString();
        RyString strText = RyUniformLineEnds(
            RyFromQString(strError.isEmpty() ? QString::fromLocal8Bit(std::strerror(iErrno)) : strError));
        // Makes sure that the failure text below starts on a line of its own.
        if (strText.GetLength() < 2 || std::strcmp(strText.c_str() + strText.GetLength() - 2, "\r\n") != 0)
            strText += "\r\n";
        m_pPane->SetText(strText + RyResText(kTxtBuildCreationFailed));
        delete m_pProcess;
        // ProcessStdout tests this pointer and does nothing after a failed start.
        m_pProcess = nullptr;
        m_eStatus = BuildFailed;
        return;
    }
    RyNoteChild(static_cast<pid_t>(m_pProcess->processId()));
    // Connected for waiting builds too, and before Ended, so the process is forgotten by the time
    // the end is handled.
    ForgetWhenFinished(m_pProcess);
    m_pPane->SetText(RyResText(kTxtBuildProcessCreated));
    m_eStatus = BuildRunning;
    m_lTotal = 0;
    // A waiting build is read and ended by RefreshBuild, so it needs no signals to this window.
    if (m_fWait) return;
    // The functions capture this window but are tied to the process, which can outlive it; the
    // destructor must therefore disconnect them.
    QObject::connect(m_pProcess, &QProcess::readyReadStandardOutput, m_pProcess, [this] {
        if (m_eStatus == BuildRunning) ProcessStdout();
    });
    QObject::connect(m_pProcess, &QProcess::finished, m_pProcess, [this] { Ended(); });
}

void RyShellBuild::Ended()
{
    // Lets the end be handled once, whether it comes by the signal or from RefreshBuild.
    if (m_eStatus != BuildRunning) return;
    m_eStatus = BuildEnded;
    // A build that crashed or was killed has no exit code of its own, so m_iExitCode keeps its
    // earlier value.
    if (m_pProcess && m_pProcess->state() == QProcess::NotRunning && m_pProcess->exitStatus() == QProcess::NormalExit &&
        m_pProcess->error() != QProcess::FailedToStart)
        m_iExitCode = m_pProcess->exitCode();
    // Output still in the process's buffer comes first, then the log file, and the callback runs
    // last, when the pane's text is complete.
    ProcessStdout();
    ProcessFeedbackFile();
    Finished();
}

void RyShellBuild::Finished()
{
    m_eStatus = BuildFinished;
    if (!m_onFinished) return;
    // Taken first: it is called once.
    std::function<void(int)> onFinished = std::move(m_onFinished);
    // A moved-from std::function has no defined content, so it is emptied explicitly. This comes
    // before the call, so that a callback set during the call is not wiped out.
    m_onFinished = nullptr;
    onFinished(m_iExitCode);
}

void RyShellBuild::SetOnFinished(std::function<void(int)> onFinished)
{
    m_onFinished = std::move(onFinished);
    // A build may be over before the caller can set the callback, as a waiting one is when its
    // constructor returns; the callback then runs at once.
    if (IsFinished()) Finished();
}

unsigned RyShellBuild::RefreshBuild()
{
    if (IsFinished()) return 0;
    while (m_eStatus == BuildRunning) {
        // Each wait lasts at most a second, so that output appears while the build runs. A build
        // of 2.5 seconds passes through ProcessStdout twice and ends in the third wait. The state
        // test tells a process that is gone from a mere timeout.
        if (m_pProcess->waitForFinished(1000) || m_pProcess->state() == QProcess::NotRunning) {
            // Ended, failed or killed alike: the build ends, so that a waiting caller returns.
            Ended();
        } else {
            ProcessStdout();
        }
    }
    if (m_eStatus == BuildEnded) {
        ProcessFeedbackFile();
        Finished();
    }
    return 0;
}

void RyShellBuild::ProcessStdout()
{
    if (!m_pProcess) return;
    QByteArray bytes = m_pProcess->readAllStandardOutput();
    if (bytes.isEmpty()) return;
    // Counts the bytes as the build wrote them, before the line ends are made uniform.
    m_lTotal += static_cast<int32_t>(bytes.size());
    AppendText(RyUniformLineEnds(RyString(bytes.constData(), static_cast<int>(bytes.size()))));
}

void RyShellBuild::ProcessFeedbackFile()
{
    if (m_strLogFile.IsEmpty()) return;
    FILE* pFile = std::fopen(m_strLogFile, "rb");
    if (!pFile) {
        RyString strLine;
        strLine.Format(RyResText(kTxtBuildLogNotOpened), m_strLogFile.c_str(), RyFileExceptionCause(errno));
        AppendText(strLine);
        return;
    }
    // The heading goes in before the contents, which follow in blocks of up to 1023 bytes: a log
    // of 2500 bytes is added as 1023, 1023 and 454.
    AppendText(Formatted(kTxtBuildLogContents, m_strLogFile));
    char buf[1024];
    size_t n;
    while ((n = std::fread(buf, 1, 1023, pFile)) > 0) AppendText(RyUniformLineEnds(RyString(buf, static_cast<int>(n))));
    std::fclose(pFile);
}

void RyShellBuild::AppendText(RyString strText)
{
    RyString strAll = m_pPane->GetText() + strText;
    // At the limit the oldest text is given up and the end is kept.
    if (strAll.GetLength() >= kPaneLimit) strAll = strAll.Right(kPaneLimit);
    m_pPane->SetText(strAll);
    // Painted at once, because a waiting build does not return to the event loop between two
    // pieces of output.
    if (QWidget* pPane = m_pPane->Handle()) pPane->repaint();
}

void RyShellBuild::Activate(Event& evt)
{
    m_pPane->SetFocus();
    JnWinMDIChild::Activate(evt);
}

void RyShellBuild::FocusChange(FocusChangeEvt& evt)
{
    JnWinMDIChild::FocusChange(evt);
    // The pane takes the focus after the base class has handled the change, so the keyboard works
    // in the text and not in the window around it.
    if (evt.gotFocus()) m_pPane->SetFocus();
}

void RyShellBuild::ReSize(ReSizeEvt& evt)
{
    JnWinMDIChild::ReSize(evt);
    if (QWidget* pPane = m_pPane->Handle()) {
        // Read after the base class has handled the new size; the pane then fills the whole
        // canvas.
        Rectangle client = CanvasRect();
        pPane->setGeometry(0, 0, client.Width(), client.Height());
    }
}

void RyShellBuild::MenuInit(MenuInitEvt& evt)
{
    // Menu events go on to the main frame, which handles them for this window; without a frame
    // they are dropped.
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->MenuInit(evt);
}

void RyShellBuild::MenuCommand(MenuCommandEvt& evt)
{
    if (JnWinMDIBase* pFrame = MainFrame()) pFrame->MenuCommand(evt);
}
