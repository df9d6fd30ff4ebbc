// Child processes that end with the program: started in groups of their own, ended by the
// kernel when the thread that started them dies, and ended with their own children by
// RyEndChildren; and what stopped writers left in a folder tree, removed by its naming.
#include "platform/ryutil/rychild.h"
#include "platform/ryutil/ryfileutil.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {
// Whether any process of the group still runs (a zombie of our own counts until reaped).
bool GroupAlive(pid_t pgid) { return kill(-pgid, 0) == 0 || errno != ESRCH; }

bool WaitGroupGone(pid_t pgid)
{
    for (int i = 0; i < 200 && GroupAlive(pgid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !GroupAlive(pgid);
}

void Write(const std::string& strPath, mode_t mode = 0600)
{
    std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
    std::ofstream(strPath) << "partial";
    chmod(strPath.c_str(), mode);
}
} // namespace

TEST(ChildTest, AChildRunsInAGroupOfItsOwnAndEndsWithTheThreadThatStartedIt)
{
    // Started by the test's own thread, which lives on: it runs until it is ended.
    RyChildStart start;
    start.args = {"sleep", "30"};
    const pid_t pidKept = RySpawnChild(start);
    ASSERT_GT(pidKept, 0);
    EXPECT_EQ(getpgid(pidKept), pidKept);
    EXPECT_NE(getpgid(pidKept), getpgrp());
    // Started by a thread that ends without waiting: the kernel sends it SIGTERM.
    pid_t pidOrphan = -1;
    std::thread([&] { pidOrphan = RySpawnChild(start); }).join();
    ASSERT_GT(pidOrphan, 0);
    const int iStatus = RyWaitChild(pidOrphan);
    ASSERT_TRUE(WIFSIGNALED(iStatus));
    EXPECT_EQ(WTERMSIG(iStatus), SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(waitpid(pidKept, nullptr, WNOHANG), 0) << "the kept child still runs";
    EXPECT_EQ(RyChildCount(), 1);
    RyEndChildren(SIGTERM);
    const int iKept = RyWaitChild(pidKept);
    EXPECT_TRUE(WIFSIGNALED(iKept) && WTERMSIG(iKept) == SIGTERM);
    EXPECT_EQ(RyChildCount(), 0);
}

TEST(ChildTest, EndingTheChildrenEndsWhatTheyStartedInTheirGroup)
{
    TempDir dir;
    RyChildStart start;
    // A child with a grandchild of its own, as ninja's compilers.
    start.args = {"sh", "-c", "sleep 30 & echo started; wait"};
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    start.fdOut = fds[1];
    start.fdClose = fds[0];
    start.strFolder = dir.path();
    const pid_t pid = RySpawnChild(start);
    close(fds[1]);
    ASSERT_GT(pid, 0);
    char buf[16] = {};
    ASSERT_GT(read(fds[0], buf, sizeof buf - 1), 0);
    close(fds[0]);
    EXPECT_STREQ(buf, "started\n");
    RyEndChildren(SIGTERM);
    RyWaitChild(pid);
    EXPECT_TRUE(WaitGroupGone(pid)) << "the grandchild runs on";
}

TEST(ChildTest, AProgramThatIsNotThereOrAFolderThatCannotBeEnteredIsNoStart)
{
    const struct {
        std::vector<std::string> args;
        const char* pszFolder;
        int iErr;
    } cases[] = {
        {{"tarn-no-such-program"}, "", ENOENT},
        {{"/nonexistent/tarn"}, "", ENOENT},
        {{"true"}, "/nonexistent/folder", ENOENT},
        // The judge refuses: a program that is there starts.
        {{"true"}, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        RyChildStart start;
        start.args = c.args;
        start.strFolder = c.pszFolder;
        errno = 0;
        const pid_t pid = RySpawnChild(start);
        if (c.iErr) {
            EXPECT_EQ(pid, -1);
            EXPECT_EQ(errno, c.iErr);
        } else {
            ASSERT_GT(pid, 0);
            const int iStatus = RyWaitChild(pid);
            EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
        }
        EXPECT_EQ(RyChildCount(), 0);
    }
}

TEST(LeftoversTest, WhatStoppedWritersLeftInAFolderTreeGoesAndNothingElse)
{
    TempDir dir;
    const std::string strRoot = dir.File("src");
    struct {
        const char* pszFile;
        bool fRemoved;
    } const cases[] = {
        {"ORDERS.bld.tarn~aB3dE6", true},        // beside the build file
        {"winc/ListCust.cpp.tarn~Zz0099", true}, // beside a source
        {"winc/Release/e01.rsp.tarn~q1w2e3", true},
        {"winc/a/b/c/deep.cpp.tarn~aB3dE6", false}, // below the depth asked for
        {"ORDERS.bld.backup", false},               // the user's
        {"ORDERS.bld.aB3dE6", false},               // the user's: six letters, not the program's naming
        {"ORDERS.bld.tarn~aB3dE", false},           // five
        {"ORDERS.bld.tarn~aB3dE6x", false},         // seven
        {"ORDERS.bld.tarn-aB3dE6", false},
    };
    for (const auto& c : cases) Write(strRoot + "/" + c.pszFile);
    // A folder that a link names is not walked.
    Write(dir.File("elsewhere/x.cpp.tarn~aB3dE6"));
    std::filesystem::create_directory_symlink(dir.File("elsewhere"), strRoot + "/winc/link");
    // A living writer's temporary stays.
    RyReplacingWriter living((strRoot + "/winc/Living.cpp").c_str());
    ASSERT_TRUE(living.fOpened());
    EXPECT_EQ(RyRemoveLeftoversIn(strRoot.c_str(), 3), 3);
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(strRoot + "/" + c.pszFile), !c.fRemoved) << c.pszFile;
    EXPECT_TRUE(std::filesystem::exists(dir.File("elsewhere/x.cpp.tarn~aB3dE6")));
    ASSERT_TRUE(living.fWrite("new", 3));
    EXPECT_TRUE(living.fCommit());
    EXPECT_EQ(RyRemoveLeftoversIn(strRoot.c_str(), 3), 0);
}
