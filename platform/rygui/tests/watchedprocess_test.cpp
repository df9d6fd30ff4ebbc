// A watched process: started in its folder without waiting (the Qt service) or waited for (no
// user), and its end reported once with its exit code, -1 when it did not end by itself.
#include "platform/rygui/ryguiapp.h"
#include "platform/rygui/tests/guitest.h"
#include "platform/ryguicore/rymodal.h"
#include "testsupport/tempdir.h"

#include <QApplication>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {
struct Case {
    const char* pszName;
    std::vector<std::string> args;
    int iExit;
    // The folder it starts in, below the test's, named in the file system's bytes (UTF-8).
    const char* pszFolder = "";
};
const Case kCases[] = {
    {"an exit code of its own", {"-c", "echo ran > here; exit 7"}, 7},
    {"a clean end", {"-c", "echo ran > here"}, 0},
    {"a process killed", {"-c", "echo ran > here; kill -9 $$"}, -1},
    {"a folder with letters beyond ASCII",
     {"-c", "echo ran > here"},
     0,
     "\xC3\x9C"
     "berweisung caf\xC3\xA9"},
};
} // namespace

class WatchedProcessTest : public GuiTest {
protected:
    void TearDown() override { RySetModalService(m_pBefore); }
    RyModalService* m_pBefore = RyGetModalService();
};

TEST_F(WatchedProcessTest, TheQtServiceReportsTheEndOnceFromTheEventLoopWithTheExitCode)
{
    RyInstallQtModalService();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        TempDir dir;
        const std::string strFolder = dir.File(c.pszFolder);
        std::filesystem::create_directories(strFolder);
        std::vector<int> ends;
        ASSERT_EQ(RyGetModalService()->StartWatchedProcess("sh", c.args, strFolder.c_str(),
                                                           [&](int iExit) { ends.push_back(iExit); }),
                  1);
        // Nothing is waited for: the end comes through the event loop.
        EXPECT_TRUE(ends.empty());
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (ends.empty() && std::chrono::steady_clock::now() < tEnd) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        EXPECT_EQ(ends, std::vector<int>{c.iExit});
        EXPECT_TRUE(std::filesystem::exists(strFolder + "/here"));
    }
    // A program that cannot start is refused and never ends.
    int nEnds = 0;
    EXPECT_EQ(RyGetModalService()->StartWatchedProcess("/nonexistent/program", {}, nullptr, [&](int) { ++nEnds; }), 0);
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
    EXPECT_EQ(nEnds, 0);
}

TEST_F(WatchedProcessTest, WithoutAUserTheProgramIsWaitedForAndItsEndReportedAtOnce)
{
    RySetModalService(nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        TempDir dir;
        const std::string strFolder = dir.File(c.pszFolder);
        std::filesystem::create_directories(strFolder);
        std::vector<int> ends;
        ASSERT_EQ(RyGetModalService()->StartWatchedProcess("sh", c.args, strFolder.c_str(),
                                                           [&](int iExit) { ends.push_back(iExit); }),
                  1);
        EXPECT_EQ(ends, std::vector<int>{c.iExit});
        EXPECT_TRUE(std::filesystem::exists(strFolder + "/here"));
    }
    int nEnds = 0;
    EXPECT_EQ(RyGetModalService()->StartWatchedProcess("/nonexistent/program", {}, nullptr, [&](int) { ++nEnds; }), 0);
    EXPECT_EQ(nEnds, 0);
}
