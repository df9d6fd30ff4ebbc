// The local model lock: refused to a second opener, in this process or another.
#include "repository/lclmdl/jnlocalmodellock.h"

#include "testsupport/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

TEST(ModelLock, NeverSavedModelsNeedNoLock)
{
    // The name counts as never saved in upper or lower case and behind either kind of directory
    // separator. Success leaves the locked file name empty here, so a true result alone does not
    // mean that a file is held.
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
    // A failed attempt still records the path together with its error text. UnLockFile clears
    // both, and the second call checks that unlocking with nothing held does no harm.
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
    // POSIX record locks would fail here: they belong to the process, so they never refuse a
    // second opener within it, and closing any descriptor of the file drops them.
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
    // The child reports through its exit status, 0 for refused and 1 for locked. It leaves by
    // _exit so that no destructor of the objects copied by fork runs and the remaining tests are
    // not run twice.
    if (pid == 0) {
        JnLocalModelLock other;
        _exit(other.LockFile(strPath.c_str()) ? 1 : 0);
    }
    int iStatus = 0;
    waitpid(pid, &iStatus, 0);
    ASSERT_TRUE(WIFEXITED(iStatus));
    EXPECT_EQ(WEXITSTATUS(iStatus), 0) << "the other process got the lock";
}

TEST(ModelLock, ALockOnDescriptorZeroIsHeldAndReleased)
{
    TempDir dir;
    std::string strPath = dir.File("m.mdl");
    std::ofstream(strPath) << "model";
    // With the standard input closed, the lock gets descriptor 0.
    int fdInput = dup(0);
    close(0);
    {
        // The inner block destroys both locks before descriptor 0 is restored. Otherwise dup2
        // could replace a descriptor that the second lock still uses.
        JnLocalModelLock lock, other;
        ASSERT_TRUE(lock.LockFile(strPath.c_str()));
        // F_GETFD succeeds only on an open descriptor, so it shows that 0 is in use now and, after
        // UnLockFile, that it was closed.
        EXPECT_NE(fcntl(0, F_GETFD), -1);
        EXPECT_TRUE(lock.fHolds(strPath.c_str()));
        EXPECT_FALSE(other.LockFile(strPath.c_str()));
        lock.UnLockFile();
        EXPECT_EQ(fcntl(0, F_GETFD), -1) << "the descriptor was left open";
        EXPECT_TRUE(other.LockFile(strPath.c_str()));
    }
    if (fdInput >= 0) {
        dup2(fdInput, 0);
        close(fdInput);
    }
}

TEST(ModelLock, ALockTakenOverStaysOnItsFileUnderItsNewName)
{
    TempDir dir;
    std::string strOld = dir.File("m.mdl"), strNew = dir.File("m.mdl.shd");
    std::ofstream(strOld) << "old";
    std::ofstream(strNew) << "new";
    JnLocalModelLock held, shadow, other;
    ASSERT_TRUE(held.LockFile(strOld.c_str()));
    ASSERT_TRUE(shadow.LockFile(strNew.c_str()));
    ASSERT_EQ(std::rename(strNew.c_str(), strOld.c_str()), 0);
    // The rename put the file locked by shadow at the old path. The lock in held is still on the
    // replaced file, so it no longer covers what the path names.
    EXPECT_FALSE(held.fHolds(strOld.c_str()));
    held.TakeOver(shadow, strOld.c_str());
    EXPECT_STREQ(held.pszLockedFile(), strOld.c_str());
    EXPECT_STREQ(shadow.pszLockedFile(), "");
    EXPECT_TRUE(held.fHolds(strOld.c_str()));
    EXPECT_FALSE(other.LockFile(strOld.c_str()));
    held.UnLockFile();
    EXPECT_TRUE(other.LockFile(strOld.c_str()));
}
