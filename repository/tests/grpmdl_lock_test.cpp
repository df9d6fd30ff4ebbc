// Group model lock files with their owners: the owner record and its reader, which owners have
// ended, the take-over of a dead process's lock, another host's lock shown and broken by the
// administrator, the wait for the locks of others with its box, processes killed in the middle
// of updates and extractions, and processes updating one model together.
#include "repository/grpmdl/jngrpmdl.h"
#include "repository/grpmdl/ryextract.h"
#include "repository/lclmdl/jnlocalmdl.h"
#include "repository/metadata/jnknowntypes.h"
#include "repository/metadata/jnmetadata.h"
#include "repository/object/jnobj.h"
#include "repository/tests/grpmdl_fixture.h"
#include "resources/ids/groupmodel.h"

#include "platform/ryutil/jncontainer.h"
#include "platform/ryutil/jnosfile.h"
#include "platform/ryutil/rybytes.h"
#include "platform/ryutil/rydefault.h"
#include "testsupport/tempdir.h"
#include "testsupport/testfilesystem.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

int64_t MillisecondsSince(Clock::time_point t0)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count();
}

// A child that has ended but that nobody has waited for yet.
pid_t Zombie()
{
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
        std::string str((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t n = str.rfind(')');
        if (n != std::string::npos && str.compare(n + 1, 3, " Z ") == 0) break;
        usleep(1000);
    }
    return pid;
}

class LockTest : public GroupModelTest {
protected:
    // The lock files of the folder, without the files being written.
    std::vector<std::string> Locks() const
    {
        std::vector<std::string> names;
        for (const std::string& str : LockFiles())
            if (str.size() > 4 && (str.substr(str.size() - 4) == ".wlk" || str.substr(str.size() - 4) == ".rlk"))
                names.push_back(str);
        return names;
    }
    // The lock file of a process that ends with its lock held.
    std::string LeftByEndedProcess(IoMode eMode)
    {
        EXPECT_EQ(InChild([this, eMode] {
                      auto p = Login();
                      if (!(eMode == IO_WRITE ? p->WriteLock() : p->ReadLock())) return 1;
                      _exit(7);
                  }),
                  7);
        std::vector<std::string> locks = Locks();
        EXPECT_EQ(locks.size(), 1u);
        return locks.empty() ? std::string() : locks[0];
    }
    static JnLockOwner OtherHost()
    {
        JnLockOwner owner = JnLockOwner::Current();
        owner.strHost = "build-07.elsewhere";
        owner.lPid = 4242;
        owner.strUser = "m\xfcller";
        owner.llTaken = Now() - 3725;
        return owner;
    }
    // Seconds since 1970 on the application's clock.
    static int32_t Now()
    {
        return pk_APP->pkClock ? pk_APP->pkClock->lGetSeconds() : static_cast<int32_t>(std::time(nullptr));
    }
};

TEST_F(LockTest, TheOwnerRecordKeepsEveryFieldAtItsOffset)
{
    JnLockOwner owner;
    owner.fKnown = true;
    owner.strHost = std::string(70, 'h');
    owner.strBootId = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";
    owner.strUser = "o'brien\t\xe9";
    owner.lPid = 0x01020304;
    owner.ullStart = 0x1122334455667788ull;
    owner.llTaken = -2;
    owner.llReleased = 0x7ffffffe;
    const std::string str = owner.Bytes();
    ASSERT_EQ(str.size(), 168u);
    const auto* p = reinterpret_cast<const uint8_t*>(str.data());
    EXPECT_EQ(str.substr(0, 4), "GLKO");
    EXPECT_EQ(RyGetLE16(p + 4), 168);
    EXPECT_EQ(RyGetLE16(p + 6), 2);
    EXPECT_EQ(RyGetLE32s(p + 164), 0x7ffffffe);
    EXPECT_EQ(RyGetLE32(p + 8), 0x01020304u);
    EXPECT_EQ(RyGetLE32(p + 12), 0x55667788u);
    EXPECT_EQ(RyGetLE32(p + 16), 0x11223344u);
    EXPECT_EQ(RyGetLE32s(p + 20), -2);
    EXPECT_EQ(RyGetLE32s(p + 24), -1);
    EXPECT_EQ(str.substr(28, 37), owner.strBootId + '\0');
    // A host name longer than its field keeps 63 characters and its terminator.
    EXPECT_EQ(str.substr(68, 64), std::string(63, 'h') + '\0');
    EXPECT_EQ(str.substr(132, 10), std::string("o'brien\t\xe9") + '\0');

    JnLockOwner back = JnLockOwner::FromBytes(str);
    EXPECT_TRUE(back.fKnown);
    EXPECT_EQ(back.strHost, std::string(63, 'h'));
    EXPECT_EQ(back.strBootId, owner.strBootId);
    EXPECT_EQ(back.strUser, owner.strUser);
    EXPECT_EQ(back.lPid, owner.lPid);
    EXPECT_EQ(back.ullStart, owner.ullStart);
    EXPECT_EQ(back.llTaken, -2);
    EXPECT_EQ(back.llReleased, 0x7ffffffe);
}

TEST_F(LockTest, FilesThatHoldNoWholeRecordNameNoOwner)
{
    const std::string strWhole = OtherHost().Bytes();
    std::string strShortLength = strWhole;
    strShortLength[4] = 100;
    std::string strBadSignature = strWhole;
    strBadSignature[3] = 'X';
    std::string strFormZero = strWhole;
    strFormZero[6] = 0;
    // The first form: 164 bytes, no release time.
    std::string strFirstForm = strWhole.substr(0, 164);
    strFirstForm[4] = static_cast<char>(164);
    strFirstForm[6] = 1;
    std::string strLonger = strWhole + std::string(40, '\x7f');
    strLonger[4] = static_cast<char>(208);
    struct Case {
        const char* pszWhat;
        std::string strBytes;
        bool fKnown;
        // Whether it is a lock whose making was stopped, taken over after the grace period.
        bool fPartial;
    } cases[] = {
        {"the older form's empty file", "", false, true},
        {"a signature cut short", "GL", false, true},
        {"a record cut short", strWhole.substr(0, 167), false, true},
        {"a first-form record cut short", strFirstForm.substr(0, 163), false, true},
        {"another signature", strBadSignature, false, false},
        {"text of another program", "locked by joe\n", false, false},
        {"a length shorter than the record", strShortLength, false, false},
        {"form 0", strFormZero, false, false},
        {"the first form", strFirstForm, true, false},
        {"the whole record", strWhole, true, false},
        {"a later, longer form", strLonger, true, false},
        {"a later form cut short", strLonger.substr(0, 190), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(JnLockOwner::FromBytes(c.strBytes).fKnown, c.fKnown);
        EXPECT_EQ(JnLockOwner::fPartial(c.strBytes), c.fPartial);
    }
    EXPECT_EQ(JnLockOwner::FromBytes(strFirstForm).llReleased, 0);
}

TEST_F(LockTest, AnOwnerHasEndedOnlyWhenItsProcessOnThisHostIsGone)
{
    JnLockOwner self = JnLockOwner::Current();
    JnLockOwner reaped = self;
    reaped.lPid = static_cast<int32_t>(fork());
    if (reaped.lPid == 0) _exit(0);
    waitpid(reaped.lPid, nullptr, 0);
    JnLockOwner zombie = self;
    zombie.lPid = static_cast<int32_t>(Zombie());
    JnLockOwner reused = self;
    reused.ullStart += 1;
    JnLockOwner rebooted = self;
    rebooted.strBootId = "00000000-0000-0000-0000-000000000000";
    JnLockOwner parent = JnLockOwner::Current();
    parent.lPid = static_cast<int32_t>(getppid());
    // The start of the parent, as its record holds it.
    {
        std::ifstream in("/proc/" + std::to_string(getppid()) + "/stat");
        std::string str((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::istringstream fields(str.substr(str.rfind(')') + 2));
        std::string strField;
        for (int i = 3; i <= 21; ++i) fields >> strField;
        fields >> parent.ullStart;
    }
    JnLockOwner unknown;
    struct Case {
        const char* pszWhat;
        JnLockOwner owner;
        int fEnded;
    } cases[] = {
        {"this process", self, 0},
        {"another live process", parent, 0},
        {"a process waited for", reaped, 1},
        {"a process nobody waited for yet", zombie, 1},
        {"an id used again by a later process", reused, 1},
        {"a process of an earlier boot", rebooted, 1},
        {"a process of another host", OtherHost(), 0},
        {"an owner of the older form", unknown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(c.owner.fEnded(), c.fEnded);
    }
    waitpid(zombie.lPid, nullptr, 0);
}

TEST_F(LockTest, ALockFileRecordsItsOwnerAndAppearsWhole)
{
    auto p = Host();
    {
        JnGrpMdlLock lock(p.get(), IO_WRITE);
        ASSERT_TRUE(lock.fGranted());
        // Only the lock file: the file it was written in first is gone.
        ASSERT_EQ(LockFiles().size(), 1u);
        JnLockOwner owner = JnLockOwner::FromBytes(Read("locks/" + LockFiles()[0]));
        ASSERT_TRUE(owner.fKnown);
        EXPECT_EQ(owner.lPid, getpid());
        EXPECT_EQ(owner.ullStart, JnLockOwner::Current().ullStart);
        EXPECT_EQ(owner.strHost, JnLockOwner::Current().strHost);
        EXPECT_FALSE(owner.fEnded());
        // The instance's own lock is no other program's.
        EXPECT_TRUE(p->OtherLocks().empty());
    }
    EXPECT_TRUE(LockFiles().empty());
}

TEST_F(LockTest, ALockWhoseProcessEndedIsTakenOverWithAWarningNamingIt)
{
    auto p = Host();
    struct Case {
        const char* pszWhat;
        IoMode eLeft;
        IoMode eAsked;
        int fWarned;
    } cases[] = {
        {"a write lock in the way of a read", IO_WRITE, IO_READ, 1},
        {"a write lock in the way of a write", IO_WRITE, IO_WRITE, 1},
        {"a read lock in the way of a write", IO_READ, IO_WRITE, 1},
        // Readers share: a dead reader's lock is no reader's business.
        {"a read lock beside a read", IO_READ, IO_READ, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const std::string strLeft = LeftByEndedProcess(c.eLeft);
        const JnLockOwner dead = JnLockOwner::FromBytes(Read("locks/" + strLeft));
        cb().messages.clear();
        {
            JnGrpMdlLock lock(p.get(), c.eAsked);
            EXPECT_TRUE(lock.fGranted());
        }
        ASSERT_EQ(cb().HasMessage(kMsgGrpLockTakenOver), c.fWarned != 0);
        if (c.fWarned) {
            const std::string strText = cb().messages[0].strText;
            EXPECT_NE(strText.find("process " + std::to_string(dead.lPid) + " of user '" + dead.strUser + "'"),
                      std::string::npos)
                << strText;
            EXPECT_NE(strText.find(c.eLeft == IO_WRITE ? "Write lock" : "Read lock"), std::string::npos) << strText;
            EXPECT_TRUE(Locks().empty());
        } else {
            EXPECT_EQ(Locks(), std::vector<std::string>{strLeft});
            std::filesystem::remove(File("locks/" + strLeft));
        }
    }
}

TEST_F(LockTest, LocksOfOtherHostsAndOfTheOlderFormStayAndAreShownWithTheirOwners)
{
    auto p = Host();
    p->SetLockWait(0);
    Write("locks/00001000.wlk", OtherHost().Bytes());
    // An empty lock within the grace period, as the older form writes them.
    Plant("00002000.rlk");
    std::filesystem::last_write_time(File("locks/00002000.rlk"),
                                     std::filesystem::last_write_time(File("locks/00002000.rlk")) -
                                         std::chrono::seconds(5));
    EXPECT_FALSE(p->ReadLock());
    EXPECT_FALSE(p->WriteLock());
    EXPECT_EQ(cb().MessageIds(), (std::vector<int>{kMsgGrpLockedWrite, kMsgGrpLockedWrite}));
    EXPECT_EQ(Locks().size(), 2u);

    std::vector<JnLockInfo> locks = p->OtherLocks();
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_EQ(locks[0].eMode, IO_WRITE);
    EXPECT_EQ(locks[0].Describe(), "process 4242 of user 'm\xfcller' on host 'build-07.elsewhere'");
    EXPECT_GE(locks[0].llAge, 3725);
    EXPECT_LT(locks[0].llAge, 3800);
    EXPECT_EQ(locks[0].AgeText().substr(0, 5), "1:02:");
    EXPECT_EQ(locks[1].eMode, IO_READ);
    EXPECT_FALSE(locks[1].owner.fKnown);
    EXPECT_NE(locks[1].Describe().find("'00002000.rlk'"), std::string::npos) << locks[1].Describe();
}

TEST_F(LockTest, OnlyTheAdministratorBreaksAnotherHostsLockAndTheBreakIsLogged)
{
    auto p = Host();
    Write("locks/00001000.wlk", OtherHost().Bytes());
    std::vector<JnLockInfo> locks = p->OtherLocks();
    ASSERT_EQ(locks.size(), 1u);
    ASSERT_TRUE(p->Admin());
    pk_APP->lCurrentUser = Sur(kId, 1);
    EXPECT_FALSE(p->Admin());
    EXPECT_FALSE(p->fBreakLock(locks[0]));
    EXPECT_EQ(Locks().size(), 1u);
    EXPECT_TRUE(cb().messages.empty());

    pk_APP->lCurrentUser = Sur(kId, 0);
    ASSERT_TRUE(p->fBreakLock(locks[0]));
    EXPECT_TRUE(Locks().empty());
    ASSERT_EQ(cb().MessageIds(), std::vector<int>{kMsgGrpLockBroken});
    const std::string strText = cb().messages[0].strText;
    EXPECT_NE(strText.find("host 'build-07.elsewhere'"), std::string::npos) << strText;
    EXPECT_NE(strText.find("administrator 'ADMIN'"), std::string::npos) << strText;
    // The model is free again.
    EXPECT_TRUE(JnGrpMdlLock(p.get(), IO_WRITE).fGranted());
}

// What the box of a wait was told.
class RecordingWait : public JnLockWaitUI {
public:
    int fWaiting(const char* pszText, int iPercent) override
    {
        texts.emplace_back(pszText);
        percents.push_back(iPercent);
        return static_cast<int>(percents.size()) != iCancelAt;
    }
    void Done() override { ++nDone; }
    std::vector<std::string> texts;
    std::vector<int> percents;
    int nDone = 0;
    int iCancelAt = -1;
};

TEST_F(LockTest, AWaitShowsItsBoxUntilTheLimitOrTheUsersCancel)
{
    auto p = Host();
    p->SetLockWait(20000);
    Write("locks/00001000.wlk", OtherHost().Bytes());
    const DWORD dwStart = app.clock.dwTicks;
    {
        RecordingWait wait;
        EXPECT_FALSE(p->ReadLock());
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgGrpLockedWrite});
        // The test's clock lets the pauses pass at once: the whole limit has gone by.
        EXPECT_GE(app.clock.dwTicks - dwStart, 20000u);
        ASSERT_GE(wait.percents.size(), 5u);
        EXPECT_TRUE(std::is_sorted(wait.percents.begin(), wait.percents.end()));
        EXPECT_LT(wait.percents.back(), 100);
        EXPECT_EQ(wait.texts[0], "Waiting for the Write lock of group model '" + strPath +
                                     "', held by process 4242 of user 'm\xfcller' on host 'build-07.elsewhere'...");
        EXPECT_EQ(wait.nDone, 1);
    }
    {
        cb().messages.clear();
        RecordingWait wait;
        wait.iCancelAt = 3;
        EXPECT_FALSE(p->WriteLock());
        EXPECT_EQ(wait.percents.size(), 3u);
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgGrpLockCancelled});
        EXPECT_EQ(wait.nDone, 1);
        EXPECT_EQ(Locks(), std::vector<std::string>{"00001000.wlk"});
    }
    // With no limit the request is refused at once and no box is shown.
    p->SetLockWait(0);
    cb().messages.clear();
    RecordingWait wait;
    EXPECT_FALSE(p->ReadLock());
    EXPECT_TRUE(wait.percents.empty());
    EXPECT_EQ(wait.nDone, 0);
    EXPECT_EQ(cb().MessageIds(), std::vector<int>{kMsgGrpLockedWrite});
}

TEST_F(LockTest, TheLimitIsTheProfilesLockWaitInSeconds)
{
    RySetProfileFile(dir.File("Tarn.ini").c_str());
    struct Case {
        const char* pszValue;
        DWORD dwWait;
    } cases[] = {{nullptr, 30000}, {"0", 0}, {"5", 5000}, {"-3", 0}, {"999999", 86400000}, {"soon", 30000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszValue ? c.pszValue : "none");
        SetDefault("Group Model", "Lock Wait", c.pszValue);
        EXPECT_EQ(Host()->dwGetLockWait(), c.dwWait);
    }
}

// A process waits on the system's clock for another that holds the write lock a while, and
// ends with its code as a batch does: 0 granted, 3 refused.
TEST_F(LockTest, AProcessWaitsForAnothersLockAndEndsWithItsCode)
{
    app.pkClock = nullptr;
    struct Case {
        const char* pszWhat;
        DWORD dwLimit;
        int iHeldMs;
        int iCode;
        int64_t llLeastMs;
        int64_t llMostMs;
    } cases[] = {
        {"no wait", 0, 1500, 3, 0, 900},
        {"the lock goes within the limit", 5000, 400, 0, 300, 4500},
        {"the limit passes first", 700, 2500, 3, 650, 2300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Peer waiter([this] { return Login(); },
                    [&c](JnGrpMdl& mdl) {
                        mdl.SetLockWait(c.dwLimit);
                        JnGrpMdlLock lock(&mdl, IO_WRITE);
                        return lock.fGranted() ? 0 : 3;
                    });
        int aHeld[2];
        ASSERT_EQ(pipe(aHeld), 0);
        pid_t pidHolder = fork();
        if (pidHolder == 0) {
            auto p = Login();
            char cHeld = p->WriteLock() ? 'h' : 'n';
            if (write(aHeld[1], &cHeld, 1) != 1) _exit(1);
            usleep(static_cast<useconds_t>(c.iHeldMs) * 1000);
            p->UnWriteLock();
            _exit(0);
        }
        char cHeld = 0;
        ASSERT_EQ(read(aHeld[0], &cHeld, 1), 1);
        ASSERT_EQ(cHeld, 'h');
        const auto t0 = Clock::now();
        const int iCode = waiter.Run();
        const int64_t llMs = MillisecondsSince(t0);
        EXPECT_EQ(iCode, c.iCode);
        EXPECT_GE(llMs, c.llLeastMs);
        EXPECT_LE(llMs, c.llMostMs);
        waitpid(pidHolder, nullptr, 0);
        close(aHeld[0]);
        close(aHeld[1]);
        EXPECT_TRUE(Locks().empty());
    }
}
} // namespace

namespace {
// Processes killed at random points of their update or extraction, and processes updating
// together, on the system's clock.
class LockRoadTest : public LockTest {
protected:
    void SetUp() override
    {
        LockTest::SetUp();
        app.pkClock = nullptr;
        RySetProfileFile(dir.File("Tarn.ini").c_str());
        SetDefault("Group Model", "Lock Wait", 30);
    }
    void TearDown() override
    {
        pMdl.reset();
        pHost.reset();
        LockTest::TearDown();
    }
    // A login, and a new local model that extracted the whole model, with a new entity of the
    // name saved in a file of its own; 1 when all of it went well.
    int Prepare(const std::string& strEntity)
    {
        pMdl.reset();
        pHost.reset();
        pHost = Login();
        if (!pHost->IsConnected()) return 0;
        pMdl = std::make_unique<JnLocalMdl>();
        if (!pMdl->bDoNewLocalMdl()) return 0;
        JnContainer<JnGrpMdl> none;
        RyExtract extract(none);
        if (!extract.ExtractAll(pHost.get())) return 0;
        if (!pMdl->NewObject(strEntity.c_str(), pk_TYPE_Entity, nullptr)) return 0;
        JnOSFile target(dir.File(strEntity + ".mdl").c_str());
        return pMdl->fSave(target, 1, 0);
    }
    int Update() { return pHost->fUpdateOK(); }
    int ExtractAgain()
    {
        pMdl.reset();
        pMdl = std::make_unique<JnLocalMdl>();
        if (!pMdl->bDoNewLocalMdl()) return 0;
        JnContainer<JnGrpMdl> none;
        RyExtract extract(none);
        return extract.ExtractAll(pHost.get());
    }
    // The entities of the open local model by name, with their surrogates.
    static std::map<std::string, LONG> Entities()
    {
        std::map<std::string, LONG> entities;
        pk_TYPE_Entity->Objects().ForEach([&entities](JnObj* pObj) {
            if (pObj->JnObjRecord::fIsStored()) entities[pObj->pszGetName()] = pObj->surGetSurrogate();
        });
        return entities;
    }

    // Kills 50 updates (or extractions) at random points, each followed by the next login and
    // update.
    void KillAtRandomPoints(bool fExtract);

    std::unique_ptr<JnGrpMdl> pHost;
    std::unique_ptr<JnLocalMdl> pMdl;
};

// Killed with SIGKILL at a random point of the work, the process leaves what it leaves: the
// next login and update go through, with the warning when a lock of the dead process was in
// their way, and nothing that an update finished is lost.
void LockRoadTest::KillAtRandomPoints(bool fExtract)
{
    constexpr int kKills = 50;
    std::mt19937 random(fExtract ? 20261231 : 20261230);
    ASSERT_TRUE(Prepare("FIRST"));
    ASSERT_TRUE(Update());
    std::set<std::string> updated = {"FIRST"};
    int nWarned = 0;
    // The first round is not stopped: it times the work, from the fork to the end.
    int64_t llSpanUs = 0;
    for (int iRound = -1; iRound < kKills; ++iRound) {
        SCOPED_TRACE(testing::Message() << (fExtract ? "extraction " : "update ") << iRound);
        char szVictim[16], szNext[16];
        std::snprintf(szVictim, sizeof szVictim, "K%03d", iRound + 1);
        std::snprintf(szNext, sizeof szNext, "N%03d", iRound + 1);
        // The victim updates a new entity from the local model of the last update, or
        // extracts the whole model again.
        if (!fExtract) {
            ASSERT_NE(pMdl->NewObject(szVictim, pk_TYPE_Entity, nullptr), nullptr);
            JnOSFile target(dir.File(std::string(szVictim) + ".mdl").c_str());
            ASSERT_TRUE(pMdl->fSave(target, 1, 0));
        }
        const auto t0 = Clock::now();
        pid_t pid = fork();
        if (pid == 0) _exit(fExtract ? !ExtractAgain() : !Update());
        if (iRound < 0) {
            int iStatus = 0;
            waitpid(pid, &iStatus, 0);
            ASSERT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
            llSpanUs = std::max<int64_t>(1000, MillisecondsSince(t0) * 1000 * 6 / 5);
        } else {
            usleep(static_cast<useconds_t>(std::uniform_int_distribution<int64_t>(0, llSpanUs)(random)));
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }

        // The next developer logs in, answering Yes to the rollback of an update cut short.
        cb().messages.clear();
        cb().yesNoAnswers = {1, 1};
        ASSERT_TRUE(Prepare(szNext));
        ASSERT_TRUE(Update()) << testing::PrintToString(cb().MessageIds());
        updated.insert(szNext);
        nWarned += cb().HasMessage(kMsgGrpLockTakenOver);
        EXPECT_FALSE(cb().HasMessage(kMsgGrpLockedWrite));
        EXPECT_FALSE(cb().HasMessage(kMsgGrpLockedRead));
        EXPECT_TRUE(Locks().empty()) << testing::PrintToString(Locks());
    }
    // Some kills met a lock held.
    EXPECT_GT(nWarned, 0);

    ASSERT_TRUE(ExtractAgain());
    std::map<std::string, LONG> entities = Entities();
    std::set<LONG> surrogates;
    for (const auto& [strName, sur] : entities) EXPECT_TRUE(surrogates.insert(sur).second) << strName;
    for (const std::string& str : updated) EXPECT_EQ(entities.count(str), 1u) << str;
}

TEST_F(LockRoadTest, KilledUpdatesLeaveNoLockInTheWayOfTheNextLoginAndUpdate) { KillAtRandomPoints(false); }

TEST_F(LockRoadTest, KilledExtractionsLeaveNoLockInTheWayOfTheNextLoginAndUpdate) { KillAtRandomPoints(true); }

// Three processes update one model for a while (TARN_GRPMDL_UPDATE_SECONDS, 60 for the long
// run by hand): nearly every round goes through after its wait, nothing is lost and no two
// objects share a surrogate.
TEST_F(LockRoadTest, ThreeProcessesUpdatingTogetherWaitForEachOtherAndLoseNothing)
{
    const char* pszSeconds = std::getenv("TARN_GRPMDL_UPDATE_SECONDS");
    const int iSeconds = pszSeconds && std::atoi(pszSeconds) > 0 ? std::atoi(pszSeconds) : 4;
    constexpr int kWorkers = 3;
    std::vector<pid_t> workers;
    for (int iWorker = 0; iWorker < kWorkers; ++iWorker) {
        pid_t pid = fork();
        if (pid == 0) {
            std::ofstream out(dir.File("worker" + std::to_string(iWorker)));
            const auto tEnd = Clock::now() + std::chrono::seconds(iSeconds);
            if (!Prepare("W" + std::to_string(iWorker) + "_000")) _exit(1);
            for (int iRound = 0; Clock::now() < tEnd; ++iRound) {
                char szName[32];
                std::snprintf(szName, sizeof szName, "W%d_%03d", iWorker, iRound);
                JnObj* pObj = iRound == 0 ? pk_TYPE_Entity->FindObjectByObName(szName, nullptr, nullptr, -1, 0)
                                          : pMdl->NewObject(szName, pk_TYPE_Entity, nullptr);
                if (!pObj) _exit(2);
                const int fOk = Update();
                out << (fOk ? "ok " : "failed ") << szName << " " << pObj->surGetSurrogate() << "\n";
                out.flush();
            }
            _exit(0);
        }
        workers.push_back(pid);
    }
    for (pid_t pid : workers) {
        int iStatus = 0;
        waitpid(pid, &iStatus, 0);
        EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
    }
    int nRounds = 0, nOk = 0;
    std::map<std::string, LONG> updated;
    for (int iWorker = 0; iWorker < kWorkers; ++iWorker)
        for (const std::string& strLine : Lines(ReadFileBytes(dir.File("worker" + std::to_string(iWorker))))) {
            std::istringstream in(strLine);
            std::string strResult, strName;
            LONG sur = 0;
            in >> strResult >> strName >> sur;
            ++nRounds;
            if (strResult != "ok") continue;
            ++nOk;
            updated[strName] = sur;
        }
    ASSERT_GT(nRounds, kWorkers);
    EXPECT_GE(nOk * 10, nRounds * 9) << nOk << " of " << nRounds;
    // The long run by hand reports what it did.
    if (pszSeconds) std::printf("%d of %d rounds went through in %d s\n", nOk, nRounds, iSeconds);

    ASSERT_TRUE(Prepare("LAST"));
    ASSERT_TRUE(ExtractAgain());
    std::map<std::string, LONG> entities = Entities();
    std::set<LONG> surrogates;
    for (const auto& [strName, sur] : entities) EXPECT_TRUE(surrogates.insert(sur).second) << strName;
    for (const auto& [strName, sur] : updated) {
        ASSERT_EQ(entities.count(strName), 1u) << strName;
        EXPECT_EQ(entities[strName], sur) << strName;
        EXPECT_GT(sur, 0) << strName;
    }
    EXPECT_TRUE(Locks().empty());
}
} // namespace

namespace {
// A disk on which lock files cannot be removed, nor, when told, written in place either.
class StuckLocks : public TestFileSystem {
public:
    bool fNoWrites = false;
    int nTries = 0;
    int Remove(const char* pszPath) override
    {
        if (!std::strstr(pszPath, ".wlk")) return TestFileSystem::Remove(pszPath);
        ++nTries;
        errno = EIO;
        return 0;
    }
    std::FILE* Open(const char* pszPath, const char* pszMode) override
    {
        if (!fNoWrites || !std::strstr(pszPath, ".wlk") || !std::strchr(pszMode, '+'))
            return TestFileSystem::Open(pszPath, pszMode);
        errno = EIO;
        return nullptr;
    }
};

TEST_F(LockTest, AWriteLockWhoseFileCannotBeRemovedIsMarkedReleasedAndStandsInNobodysWay)
{
    struct Case {
        const char* pszWhat;
        bool fNoWrites;
        // What the owner logs, and whether another process then gets the lock at once.
        int iLogged;
        bool fOthersGoOn;
    } cases[] = {
        {"marked released", false, kMsgGrpLockMarkedReleased, true},
        {"not even marked", true, kMsgGrpLockLeft, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        StuckLocks fs;
        fs.fNoWrites = c.fNoWrites;
        auto p = Host();
        p->SetFileSystem(fs);
        ASSERT_TRUE(p->WriteLock());
        p->UnWriteLock();
        EXPECT_EQ(cb().MessageIds(), std::vector<int>{c.iLogged});
        // Tried again before it was given up.
        EXPECT_EQ(fs.nTries, 3);
        ASSERT_EQ(Locks().size(), 1u);
        const std::string strLeft = File("locks/" + Locks()[0]);

        // Another developer's program asks without waiting.
        int iOther = InChild([this] {
            auto pOther = Login();
            pOther->SetLockWait(0);
            return pOther->WriteLock() ? 0 : 1;
        });
        EXPECT_EQ(iOther, c.fOthersGoOn ? 0 : 1);
        EXPECT_EQ(std::filesystem::exists(strLeft), !c.fOthersGoOn);

        // The owner's next login never waits for its own lock.
        cb().messages.clear();
        auto pAgain = Login();
        ASSERT_TRUE(pAgain->IsConnected());
        pAgain->SetLockWait(0);
        EXPECT_TRUE(pAgain->WriteLock());
        pAgain->UnWriteLock();
        EXPECT_FALSE(cb().HasMessage(kMsgGrpLockedWrite));
        EXPECT_TRUE(Locks().empty());
        std::filesystem::remove(strLeft);
    }
}

// A disk without hard links, and where told without a rename that refuses to replace.
class NoLinks : public TestFileSystem {
public:
    bool fNoMoveNew = false;
    int Link(const char*, const char*) override
    {
        errno = EPERM;
        return 0;
    }
    int MoveNew(const char* pszFrom, const char* pszTo) override
    {
        if (!fNoMoveNew) return TestFileSystem::MoveNew(pszFrom, pszTo);
        errno = EINVAL;
        return 0;
    }
};

TEST_F(LockTest, ALockWhoseMakingWasKilledAtAnyStepIsTakenOverWithinTheGracePeriod)
{
    for (bool fNoMoveNew : {false, true}) {
        // The steps of making the lock, counted once.
        size_t nSteps = 0;
        {
            NoLinks fs;
            fs.fNoMoveNew = fNoMoveNew;
            auto p = Host();
            p->SetFileSystem(fs);
            ASSERT_TRUE(p->WriteLock());
            nSteps = fs.Steps().size();
            p->UnWriteLock();
        }
        ASSERT_GT(nSteps, 3u);
        for (size_t n = 0; n <= nSteps; ++n) {
            SCOPED_TRACE(testing::Message() << (fNoMoveNew ? "made and written" : "moved") << ", killed at step " << n);
            auto p = Host();
            p->SetLockWait(0);
            // Nothing reaches the disk from the step on, as when the process is killed there.
            EXPECT_EQ(InChild([this, n, fNoMoveNew]() -> int {
                          NoLinks fs;
                          fs.fNoMoveNew = fNoMoveNew;
                          fs.FailFrom(static_cast<int>(n));
                          auto p = Login();
                          p->SetFileSystem(fs);
                          p->SetLockWait(0);
                          p->WriteLock();
                          _exit(9);
                      }),
                      9);
            std::vector<std::string> left = Locks();
            ASSERT_LE(left.size(), 1u);
            const bool fWhole = !left.empty() && ReadFileBytes(File("locks/" + left[0])).size() == 168;
            cb().messages.clear();
            if (!left.empty() && !fWhole) {
                // Within the grace period the file may still be being written.
                EXPECT_FALSE(p->WriteLock());
                auto t = std::filesystem::last_write_time(File("locks/" + left[0]));
                std::filesystem::last_write_time(File("locks/" + left[0]), t - std::chrono::seconds(11));
                cb().messages.clear();
            }
            EXPECT_TRUE(p->WriteLock());
            EXPECT_EQ(cb().HasMessage(kMsgGrpLockTakenOver), !left.empty());
            p->UnWriteLock();
            EXPECT_TRUE(Locks().empty());
            for (const auto& e : std::filesystem::directory_iterator(File("locks"))) std::filesystem::remove(e.path());
        }
    }
}
} // namespace
