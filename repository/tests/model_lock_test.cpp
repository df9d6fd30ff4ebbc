// The local model lock: refused to a second opener, in this process or another.
#include "repository/lclmdl/jnlocalmodellock.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

TEST(ModelLock, NeverSavedModelsNeedNoLock)
{
    JnLocalModelLock lock;
    for (const char* pszPath : {"", "NEW.000", "/home/dev/New.000", "C:\\Models\\new.000"}) {
        EXPECT_TRUE(lock.LockFile(pszPath)) << pszPath;
        EXPECT_STREQ(lock.pszLockedFile(), "");
        EXPECT_STREQ(lock.pszLockError(), "");
    }
}

TEST(ModelLock, MissingFileFailsWithTheSystemText)
{
    TempDir dir;
    JnLocalModelLock lock;
    EXPECT_FALSE(lock.LockFile(dir.File("none.mdl").c_str()));
    EXPECT_STREQ(lock.pszLockedFile(), dir.File("none.mdl").c_str());
    EXPECT_STREQ(lock.pszLockError(), "No such file or directory");
    lock.UnLockFile();
    lock.UnLockFile();
    EXPECT_STREQ(lock.pszLockedFile(), "");
    EXPECT_STREQ(lock.pszLockError(), "");
}

TEST(ModelLock, SecondLockIsRefusedAndTheFirstStays)
{
    TempDir dir;
    std::string strPath = dir.File("m.mdl");
    std::ofstream(strPath) << "model";
    JnLocalModelLock first, second;
    ASSERT_TRUE(first.LockFile(strPath.c_str()));
    EXPECT_FALSE(second.LockFile(strPath.c_str()));
    EXPECT_STREQ(second.pszLockError(), "The file is in use by another program.");
    {
        // Reading the locked file stays possible, and closing that reader keeps the lock.
        std::ifstream reader(strPath);
        std::string s;
        reader >> s;
        EXPECT_EQ(s, "model");
    }
    EXPECT_FALSE(second.LockFile(strPath.c_str()));
    first.UnLockFile();
    EXPECT_TRUE(second.LockFile(strPath.c_str()));
}

TEST(ModelLock, AnotherProcessIsRefused)
{
    TempDir dir;
    std::string strPath = dir.File("m.mdl");
    std::ofstream(strPath) << "model";
    JnLocalModelLock lock;
    ASSERT_TRUE(lock.LockFile(strPath.c_str()));
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        JnLocalModelLock other;
        _exit(other.LockFile(strPath.c_str()) ? 1 : 0);
    }
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "the other process got the lock";
}
