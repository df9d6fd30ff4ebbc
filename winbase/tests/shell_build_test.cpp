// The build output window, with script files run directly as the program: output of both
// streams in order with uniform line ends, arguments that reach the child whole, the
// caption, a program that does not start, the log file, the directory, a killed waiting
// build, and a window closed while its build runs on.
#include "winbase/tests/winbase_fixture.h"

#include "winbase/main/ryshellbuild.h"
#include "winbase/main/rywinbasecallbacks.h"

#include "platform/ryutil/ryctime.h"
#include "testsupport/tempdir.h"
#include "testsupport/winbasetest.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

#include <cerrno>
#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Runs small shell scripts as the program of a RyShellBuild and compares the window's output text,
// status and caption with what the script must give. Script writes an executable file into the
// fixture's temporary directory, and the tests pass its path to the constructor, whose last
// argument chooses whether to wait. With true the results are checked as soon as the constructor
// returns. With false the test has to run events through Until, and a file made by the test tells
// the script when to go on. Output of a started program begins with kCreated.
class ShellBuildTest : public FrameTest {
protected:
    // A script file that runs as the program.
    std::string Script(const std::string& strName, const std::string& strBody)
    {
        std::string strPath = m_dir.File(strName);
        // The interpreter line and the execute permission let the system start the file itself,
        // since the tests pass its path with no shell in front.
        WriteFileBytes(strPath, "#!/bin/sh\n" + strBody);
        chmod(strPath.c_str(), 0755);
        return strPath;
    }
    // Runs the events until the condition holds or the seconds are over.
    template <class Fn> bool Until(Fn fn, int iSeconds = 10)
    {
        // The steady clock keeps the limit right even if the system time is set while waiting.
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(iSeconds);
        // The condition is tested before the deadline, so one that already holds succeeds without
        // a pass of events, and one met in the last pass still counts.
        while (!fn()) {
            if (std::chrono::steady_clock::now() > end) return false;
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return true;
    }
    std::string Output(RyShellBuild& build) { return build.GetOutputText().str(); }
};

constexpr const char* kCreated = "Build process created\r\n";
} // namespace

TEST_F(ShellBuildTest, BothStreamsArriveInOrderWithCrLfLineEnds)
{
    // The three kinds of line end: a bare LF gains a CR, the CR LF after "three" is not doubled,
    // and "four" has no line end and gets none.
    std::string strProgram =
        Script("streams.sh", "printf 'one\\n'\nprintf 'two\\n' >&2\nprintf 'three\\r\\n'\nprintf 'four'\n");
    RyShellBuild build(strProgram.c_str(), "", "", "", true);
    EXPECT_EQ(build.GetBuildProcessStatus(), BuildFinished);
    EXPECT_TRUE(build.IsFinished());
    EXPECT_EQ(Output(build), std::string(kCreated) + "one\r\ntwo\r\nthree\r\nfour");
}

TEST_F(ShellBuildTest, ArgumentsReachTheChildWholeWithoutAShell)
{
    std::string strProgram = Script("args.sh", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n");
    // Quotes group "a b" into one argument and \" gives a plain quote, while the backslash in c\d
    // stays. The semicolon, $HOME and the backquotes arrive as typed; a shell in between would
    // have split or replaced them.
    RyShellBuild build(strProgram.c_str(), R"("a b" "say \"hi\"" x;y $HOME `id` c\d)", "", "", true);
    EXPECT_EQ(Output(build),
              std::string(kCreated) + "[a b]\r\n[say \"hi\"]\r\n[x;y]\r\n[$HOME]\r\n[`id`]\r\n[c\\d]\r\n");
}

TEST_F(ShellBuildTest, TheCaptionNamesTheDateTimeProgramAndArgumentsWithoutQuotes)
{
    std::string strProgram = Script("caption.sh", "exit 0\n");
    // A program path is cut to what follows its last separator, with either slash. A path that
    // ends in a backslash has nothing after it and is shown whole, and empty arguments still leave
    // the space after the name.
    struct Case {
        std::string strProgram;
        const char* pszArgs;
        std::string strCommand;
    } cases[] = {
        {strProgram, "\"-a\" b", "caption.sh -a b"},
        {"C:\\Tools\\make.exe", "all", "make.exe all"},
        {"C:\\Tools\\", "all", "C:\\Tools\\ all"},
        {"\"" + strProgram + "\"", "", "caption.sh "},
    };
    for (const Case& c : cases) {
        // The clock may move on while the window is built, so the time is taken on both sides and
        // either one is accepted in the caption.
        RyCTime before;
        std::string strBefore = std::string(before.GetShortDate()) + " " + before.GetTime();
        RyShellBuild build(c.strProgram.c_str(), c.pszArgs, "", "", true);
        RyCTime after;
        std::string strAfter = std::string(after.GetShortDate()) + " " + after.GetTime();
        std::string strCaption = build.GetCaption().str();
        EXPECT_TRUE(strCaption == "Shell Build: " + strBefore + " " + c.strCommand ||
                    strCaption == "Shell Build: " + strAfter + " " + c.strCommand)
            << strCaption;
    }
}

TEST_F(ShellBuildTest, AMissingProgramShowsTheSystemTextAndFails)
{
    std::string strMissing = m_dir.File("missing-program");
    RyShellBuild build(strMissing.c_str(), "", "", "", true);
    EXPECT_EQ(build.GetBuildProcessStatus(), BuildFailed);
    std::string strOut = Output(build);
    EXPECT_NE(strOut.find("No such file or directory"), std::string::npos) << strOut;
    // Only the end is compared exactly, because the system's text comes before it. The size check
    // must stop the test first: with a shorter output the subtraction would wrap and substr would
    // throw.
    const std::string strTail = "\r\nBuild process creation failed\r\n";
    ASSERT_GT(strOut.size(), strTail.size());
    EXPECT_EQ(strOut.substr(strOut.size() - strTail.size()), strTail) << strOut;
    // The callback answers 0 for a program that did not start, 1 for one that did.
    WinBaseRecordingCallbacks cb;
    // The qualified name calls the base class's own implementation, even if the recording class
    // overrides it.
    EXPECT_EQ(cb.RyWinBaseDllCallbacks::RyShellBuild(strMissing.c_str(), "", "", "", true), 0);
    std::string strProgram = Script("ok.sh", "exit 0\n");
    EXPECT_EQ(cb.RyWinBaseDllCallbacks::RyShellBuild(strProgram.c_str(), "", "", "", true), 1);
    // The windows live on as editor windows of the frame, which deletes them.
}

TEST_F(ShellBuildTest, TheLogFileFollowsTheOutput)
{
    std::string strLog = m_dir.File("build.log");
    // The log mixes both line ends and closes with a 3000-character line without one, so a cut
    // long line or an added line end would show.
    WriteFileBytes(strLog, "compiled\nlinked\r\n" + std::string(3000, 'z'));
    std::string strProgram = Script("log.sh", "echo building\n");
    // A log that exists is added under a heading, a missing one gives a line with cause 2, which
    // is ENOENT, and an empty name adds nothing.
    struct Case {
        std::string strLog;
        std::string strTail;
    } cases[] = {
        {strLog,
         "building\r\n\r\nContents of the log file " + strLog + ":\r\ncompiled\r\nlinked\r\n" + std::string(3000, 'z')},
        {m_dir.File("none.log"),
         "building\r\nLog file " + m_dir.File("none.log") + " could not be opened (cause 2)\r\n"},
        {"", "building\r\n"},
    };
    for (const Case& c : cases) {
        RyShellBuild build(strProgram.c_str(), "", "", c.strLog.c_str(), true);
        EXPECT_EQ(build.GetBuildProcessStatus(), BuildFinished);
        EXPECT_EQ(Output(build), kCreated + c.strTail);
    }
}

TEST_F(ShellBuildTest, ABlankDirectoryIsTheCurrentOne)
{
    std::string strProgram = Script("pwd.sh", "pwd\n");
    char szCwd[4096];
    ASSERT_NE(getcwd(szCwd, sizeof szCwd), nullptr);
    TempDir other;
    // Blanks alone count as no directory and leave the child in the test's own one; blanks before
    // a real path are dropped.
    struct Case {
        std::string strDir;
        std::string strShown;
    } cases[] = {
        {"   ", szCwd},
        {"", szCwd},
        {"  " + other.path(), other.path()},
    };
    for (const Case& c : cases) {
        RyShellBuild build(strProgram.c_str(), "", c.strDir.c_str(), "", true);
        EXPECT_EQ(Output(build), kCreated + c.strShown + "\r\n") << c.strDir;
    }
}

TEST_F(ShellBuildTest, AWaitingBuildWhoseProcessIsKilledEnds)
{
    // $$ is the script's own process id, so it kills itself after its first line. The waiting
    // constructor must still return, with BuildFinished; BuildFailed is what a program that did
    // not start gives.
    std::string strProgram = Script("killed.sh", "echo before\nkill -9 $$\n");
    RyShellBuild build(strProgram.c_str(), "", "", "", true);
    EXPECT_EQ(build.GetBuildProcessStatus(), BuildFinished);
    EXPECT_EQ(Output(build), std::string(kCreated) + "before\r\n");
}

TEST_F(ShellBuildTest, OutputArrivesAsTheBuildRunsWithoutWaiting)
{
    // The script polls for this file, so it cannot pass "first" until the test creates it. That
    // makes both checks for BuildRunning free of a race.
    std::string strGo = m_dir.File("go");
    std::string strProgram =
        Script("steps.sh", "echo first\nwhile [ ! -e '" + strGo + "' ]; do sleep 0.05; done\necho second\n");
    RyShellBuild build(strProgram.c_str(), "", "", "", false);
    EXPECT_EQ(build.GetBuildProcessStatus(), BuildRunning);
    EXPECT_TRUE(Until([&] { return Output(build).find("first") != std::string::npos; }));
    EXPECT_EQ(build.GetBuildProcessStatus(), BuildRunning);
    WriteFileBytes(strGo, "");
    EXPECT_TRUE(Until([&] { return build.IsFinished(); }));
    EXPECT_EQ(Output(build), std::string(kCreated) + "first\r\nsecond\r\n");
    // The picture is taken after the build has ended, so it shows both lines.
    QPixmap picture = build.Handle()->grab();
    EXPECT_TRUE(picture.save(QString::fromStdString(TarnPictureDir() + "/build-output.png")));
}

TEST_F(ShellBuildTest, ClosingTheWindowStopsShowingOutputAndTheBuildRunsToItsEnd)
{
    std::string strGo = m_dir.File("go");
    std::string strDone = m_dir.File("done");
    // The numbers from seq come to 108894 bytes, more than the usual 65536 of a Linux pipe. If the
    // pipe stayed open with nobody reading it, seq would block and the last file would not appear.
    std::string strProgram = Script("long.sh", "echo started\nwhile [ ! -e '" + strGo +
                                                   "' ]; do sleep 0.05; done\nseq 1 20000\ntouch '" + strDone + "'\n");
    // Made with new so that the window can be deleted in the middle of the build.
    auto* pBuild = new RyShellBuild(strProgram.c_str(), "", "", "", false);
    EXPECT_TRUE(Until([&] { return Output(*pBuild).find("started") != std::string::npos; }));
    delete pBuild;
    // The script is released only after the window is gone, so the whole run of numbers is written
    // without it.
    WriteFileBytes(strGo, "");
    struct stat st;
    EXPECT_TRUE(Until([&] { return stat(strDone.c_str(), &st) == 0; }));
}
