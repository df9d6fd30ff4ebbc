// How the agent writes: a write that fails at a step (as on a full disk) keeps the old file and
// answers a failure, a job list that cannot be written refuses its change, concurrent stores of
// one member all succeed whole, agent processes on one root share their job list, and a start
// removes the temporaries of writers that are gone and nothing else.
#include "hostagent/host400.h"
#include "hostagent/hostfile.h"
#include "hostagent/hostnt.h"
#include "hostagent/hostusers.h"
#include "hostagent/hostux.h"
#include "hostagent/tests/as400client.h"
#include "hostagent/tests/stdioagent.h"

#include "platform/ryhost/ryhostproto.h"
#include "testsupport/hostagent.h"
#include "testsupport/smallfilesystem.h"
#include "testsupport/tempdir.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare this variable; StartSleeper hands it to posix_spawnp
// so that the child gets this process's environment.
extern char** environ;

namespace {
namespace fs = std::filesystem;

// The arguments are static because the application object refers to them for its whole life,
// beyond this call.
void EnsureApplication()
{
    static int argc = 1;
    static char szName[] = "tarnhost_tests";
    static char* argv[] = {szName, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// The names in the folder and below it.
std::set<std::string> NamesBelow(const std::string& strFolder)
{
    std::set<std::string> names;
    // Folders count as names too, and links to folders are not descended into, which is the
    // iterator's default.
    for (const auto& entry : fs::recursive_directory_iterator(strFolder))
        names.insert(fs::relative(entry.path(), strFolder).string());
    return names;
}

// The search covers the whole relative path, so a folder with the mark in its name counts as well.
bool fAnyTemporary(const std::string& strFolder)
{
    for (const std::string& str : NamesBelow(strFolder))
        if (str.find(".tarnhost-") != std::string::npos) return true;
    return false;
}

// Stores the member through the conversation: the codes of OPEN, each TRNFR and CLOSE, or the
// status line of a call the agent refused.
std::string StoreThrough(TestAS400Client& client, const RyHostText& text, const std::string& strMember,
                         const std::vector<std::string>& lines)
{
    // The blocks are built before the first call, which leaves the loop below to send them in
    // order.
    std::vector<std::vector<unsigned char>> blocks = {TestTransferBlock(text, "OPEN", strMember)};
    // Records carry up to 20 lines. 45 lines give the ranges 0-19, 20-39 and 40-44, so three TRNFR
    // calls and five codes in all; no lines give OPEN and CLOSE alone.
    for (size_t i = 0; i < lines.size(); i += 20)
        blocks.push_back(TestTransferBlock(
            text, "TRNFR", strMember,
            std::vector<std::string>(lines.begin() + static_cast<long>(i),
                                     lines.begin() + static_cast<long>(std::min(lines.size(), i + 20)))));
    blocks.push_back(TestTransferBlock(text, "CLOSE", strMember));
    std::string strCodes;
    for (std::vector<unsigned char>& block : blocks) {
        // The call writes its answer over the block it was given, and the code is read from there.
        // A status line means that the agent refused the call, and the remaining blocks, CLOSE
        // included, are then not sent.
        const std::string strStatus = client.Call("YJNTRFSRCX", block);
        if (!strStatus.empty()) return strStatus;
        strCodes += TestHostText(text, block, 0, 2);
    }
    return strCodes;
}

// The mark a process of the number has while it runs: its start after boot in clock ticks.
std::string MarkOf(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string strStat;
    std::getline(in, strStat);
    // The second field is the program's name in parentheses and may itself hold blanks or a ')'.
    // Splitting starts after the last ')', where field 3 begins.
    std::istringstream fields(strStat.substr(strStat.rfind(')') + 1));
    std::string strField;
    // Each round overwrites strField, so after fields 3 to 22 it holds field 22, the start time. A
    // number that is later given to another process thus yields another mark.
    for (int i = 3; i <= 22; ++i) fields >> strField;
    return std::to_string(pid) + "-" + strField;
}

// A process that runs until it is killed, and its mark.
pid_t StartSleeper(std::string& strMark)
{
    pid_t pid = -1;
    // The argument vector takes pointers to writable characters, hence arrays and not literals.
    // The 30 seconds bound the life of a sleeper that a failed test leaves behind.
    char szSleep[] = "sleep", szTime[] = "30";
    char* argv[] = {szSleep, szTime, nullptr};
    if (posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ) != 0) return -1;
    // The mark comes from /proc and can be read only while the process exists, so it is taken here
    // and not after the kill.
    strMark = MarkOf(pid);
    return pid;
}

void Kill(pid_t pid)
{
    // The wait is part of the kill: until it is reaped, a dead child keeps its entry in /proc with
    // the same start time, and its mark would still match.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

TEST(HostWriteFileTest, AStepThatFailsKeepsTheOldFileAndLeavesNoTemporary)
{
    TempDir dir;
    const std::string strFile = dir.File("member");
    std::string strReason;
    ASSERT_TRUE(fHostWriteFile(strFile, "old\n", strReason)) << strReason;
    // The reason names the step that failed, so each case shows that its own fault was hit and not
    // an earlier one.
    struct Case {
        HostWriteFault fault;
        const char* pszReason;
    };
    for (const Case c : {Case{HostWriteFault::kWrite, "write: No space left on device"},
                         Case{HostWriteFault::kFsync, "fsync: No space left on device"},
                         Case{HostWriteFault::kClose, "close: No space left on device"}}) {
        SCOPED_TRACE(c.pszReason);
        HostSetWriteFault(c.fault);
        // Emptied so that a reason left from the previous round cannot satisfy the comparison
        // below.
        strReason.clear();
        EXPECT_FALSE(fHostWriteFile(strFile, "new, longer content\n", strReason));
        // The fault is switched off before anything is checked, so the ordinary writes that follow
        // are not hit by it.
        HostSetWriteFault(HostWriteFault::kNone);
        EXPECT_EQ(strReason, c.pszReason);
        EXPECT_EQ(ReadFileBytes(strFile), "old\n");
        // The exact set of names is compared, which catches a leftover under whatever name it has.
        EXPECT_EQ(NamesBelow(dir.path()), std::set<std::string>{"member"});
    }
    ASSERT_TRUE(fHostWriteFile(strFile, "new\n", strReason));
    EXPECT_EQ(ReadFileBytes(strFile), "new\n");
    // A folder that is not there is a failure with its reason, not a file elsewhere.
    EXPECT_FALSE(fHostWriteFile(dir.File("none/member"), "x", strReason));
    EXPECT_EQ(strReason, "open: No such file or directory");
}

TEST(HostWriteFileTest, ALinkWhereTheFileWasIsReplacedNotFollowed)
{
    TempDir dir;
    std::ofstream(dir.File("outside")) << "outside";
    fs::create_symlink(dir.File("outside"), dir.File("member"));
    std::string strReason;
    // A write through the name would follow the link and change the file outside. The checks below
    // ask for the opposite: the link itself gives way to a regular file, and its target keeps its
    // content.
    ASSERT_TRUE(fHostWriteFile(dir.File("member"), "inside", strReason)) << strReason;
    EXPECT_EQ(ReadFileBytes(dir.File("outside")), "outside");
    EXPECT_FALSE(fs::is_symlink(dir.File("member")));
    EXPECT_EQ(ReadFileBytes(dir.File("member")), "inside");
}

TEST(HostWriteFileTest, AnHpuxSourceAndTheUsersFileKeepTheirOldContentWhenTheirWriteFails)
{
    TempDir dir;
    HostUx ux(dir.path(), dir.path(), "SQLite3");
    // FILEOPEN, FILETRANSFER of one line, FILECLOSE of "/app/src/a.cpp": the codes.
    auto Store = [&](const std::string& strLine) {
        std::string strCodes;
        for (const char* pszCommand : {"FILEOPEN", "FILETRANSFER", "FILECLOSE"}) {
            // Every field sits at a fixed offset in a zeroed block, so the zeros after a value end
            // it. The three commands get the same fields and differ in the name at offset 2.
            std::vector<unsigned char> block(HostUx::kTransferLen, 0);
            auto Put = [&](size_t iAt, const std::string& str) {
                std::copy(str.begin(), str.end(), block.begin() + static_cast<long>(iAt));
            };
            Put(2, pszCommand);
            Put(22, "a.cpp");
            Put(54, "src");
            Put(64, "/app");
            Put(164, strLine);
            // One zero stays between the line and this byte: "int a;" fills 164 to 169, 170 is the
            // zero, and 171 gets 0x04.
            block[164 + strLine.size() + 1] = 0x04;
            Put(3164, "01");
            if (!ux.fCall("libryxfrsrc721", block)) return std::string("<not served>");
            // The answer is read from the start of the block up to its first zero, one digit a
            // command here, so three commands that succeed add up to "000".
            strCodes += std::string(reinterpret_cast<const char*>(block.data()));
        }
        return strCodes;
    };
    ASSERT_EQ(Store("int a;"), "000");
    for (const HostWriteFault fault : {HostWriteFault::kFsync, HostWriteFault::kClose}) {
        HostSetWriteFault(fault);
        // The third digit is the one that changes: FILEOPEN and FILETRANSFER still succeed, and
        // the failed write shows at FILECLOSE. A client has to look at that last code to know
        // whether the source was stored.
        EXPECT_EQ(Store("int b;"), "001");
        HostSetWriteFault(HostWriteFault::kNone);
        EXPECT_EQ(ReadFileBytes(dir.File("app/src/a.cpp")), "int a;\n");
    }
    const std::string strUsers = dir.File("users");
    std::string strReason;
    ASSERT_TRUE(HostUsers::fAddUser(strUsers, "builder", "Pass word1", strReason)) << strReason;
    // The file is compared with its own earlier bytes, so the test needs to know nothing about how
    // a user is recorded.
    const std::string strBefore = ReadFileBytes(strUsers);
    HostSetWriteFault(HostWriteFault::kFsync);
    EXPECT_FALSE(HostUsers::fAddUser(strUsers, "other", "Pass word2", strReason));
    HostSetWriteFault(HostWriteFault::kNone);
    // The caller puts the file's path before the reason of the step, and both parts are checked.
    EXPECT_EQ(strReason, "cannot write " + strUsers + ": fsync: No space left on device");
    EXPECT_EQ(ReadFileBytes(strUsers), strBefore);
    EXPECT_FALSE(fAnyTemporary(dir.path()));
}

// Drives Host400 directly, without a link or a login: each call gets a session that already names
// the user. The temporary folder is the agent's root, and a test can build several Host400 objects
// on it, one after another or side by side, to play restarts and parallel agents.
class Host400StoreTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(m_text.fLoad(101));
        fs::create_directories(m_dir.File("BUILDER"));
    }
    // The fault is set by a free function and outlives the fixture. Were a test to stop at a
    // failed assertion with a fault set, the next tests would fail for no reason of their own.
    void TearDown() override { HostSetWriteFault(HostWriteFault::kNone); }
    Host400Session Session() const
    {
        Host400Session session;
        session.strUser = "BUILDER";
        return session;
    }
    // The call's return code ("0", "1").
    std::string Call(Host400& host, Host400Session& session, const char* pszProgram, std::vector<unsigned char> block)
    {
        // The block is the function's own copy, so the answer overwrites that copy and the
        // caller's block stays as it was.
        if (!host.fCall(session, m_text, pszProgram, block)) return "<not served>";
        return TestHostText(m_text, block, 0, 2);
    }
    // OPEN, TRNFR records of up to 20 lines, CLOSE: the codes, blank-separated.
    std::string Store(Host400& host, Host400Session& session, const std::string& strMember,
                      const std::vector<std::string>& lines)
    {
        // Unlike StoreThrough, this goes on after a failure and sends CLOSE in any case, so the
        // string shows which of the calls failed: "0 0 1" is a failed CLOSE after a good OPEN and
        // one good record.
        std::string strCodes = Call(host, session, "YJNTRFSRCX", TestTransferBlock(m_text, "OPEN", strMember));
        for (size_t i = 0; i < lines.size(); i += 20) {
            const std::vector<std::string> part(lines.begin() + static_cast<long>(i),
                                                lines.begin() + static_cast<long>(std::min(lines.size(), i + 20)));
            strCodes += " " + Call(host, session, "YJNTRFSRCX", TestTransferBlock(m_text, "TRNFR", strMember, part));
        }
        return strCodes + " " + Call(host, session, "YJNTRFSRCX", TestTransferBlock(m_text, "CLOSE", strMember));
    }
    // The numbers of the user's jobs, as YJNRTVJOBX answers them one a call.
    static std::vector<int> JobNumbers(Host400& host, const RyHostText& text)
    {
        Host400Session session;
        session.strUser = "BUILDER";
        std::vector<int> numbers;
        // The listing ends at the first answer other than "0"; the 100 rounds keep a list that
        // never ends from hanging the test.
        for (int i = 0; i < 100; ++i) {
            std::vector<unsigned char> block = TestRetrieveBlock(text, "BUILDER");
            if (!host.fCall(session, text, "YJNRTVJOBX", block) || TestHostText(text, block, 0, 1) != "0") break;
            // The number is six digits at offset 41; atoi drops the leading zeros, so "000012"
            // becomes 12.
            numbers.push_back(std::atoi(TestHostText(text, block, 41, 6).c_str()));
        }
        return numbers;
    }
    std::string Member(const std::string& strName) const { return m_dir.File("BUILDER/LIB/QSRC/" + strName); }

    TempDir m_dir;
    RyHostText m_text;
};

TEST_F(Host400StoreTest, AMemberRewrittenOnAFullDiskKeepsItsOldContentAndCloseAnswersOne)
{
    Host400 host(m_dir.path());
    Host400Session session = Session();
    ASSERT_EQ(Store(host, session, "PRODUCT", {"LINE ONE", "LINE TWO", "LINE THREE"}), "0 0 0");
    for (const HostWriteFault fault : {HostWriteFault::kFsync, HostWriteFault::kClose}) {
        HostSetWriteFault(fault);
        // The new content is taken over at CLOSE: OPEN and TRNFR answer 0 even with the fault set,
        // and the old member is still whole afterwards.
        EXPECT_EQ(Store(host, session, "PRODUCT", {"OTHER"}), "0 0 1");
        HostSetWriteFault(HostWriteFault::kNone);
        EXPECT_EQ(ReadFileBytes(Member("PRODUCT")), "LINE ONE\nLINE TWO\nLINE THREE\n");
        ASSERT_FALSE(session.messages.empty());
        // A result of 0 from rfind with start 0 means that the message begins with this text.
        EXPECT_EQ(session.messages.back().rfind("CPF5813 The member cannot be stored: ", 0), 0u);
        EXPECT_NE(session.messages.back().find("No space left on device"), std::string::npos);
        EXPECT_FALSE(fAnyTemporary(m_dir.path()));
    }
    // The same session stores again, which shows that the failed CLOSE left nothing behind that
    // blocks the member.
    EXPECT_EQ(Store(host, session, "PRODUCT", {"NEW"}), "0 0 0");
    EXPECT_EQ(ReadFileBytes(Member("PRODUCT")), "NEW\n");
}

TEST_F(Host400StoreTest, AJobSubmittedOnAFullDiskIsRefusedAndTheOlderJobsSurviveARestart)
{
    {
        Host400 host(m_dir.path());
        Host400Session session = Session();
        ASSERT_EQ(Store(host, session, "PRODUCT", {"A LINE"}), "0 0 0");
        EXPECT_EQ(Call(host, session, "YJNSBMJOBC", TestSubmitBlock(m_text, "PRODUCT", 1)), "0");
        EXPECT_EQ(Call(host, session, "YJNSBMJOBC", TestSubmitBlock(m_text, "PRODUCT", 1)), "0");
        for (const HostWriteFault fault : {HostWriteFault::kFsync, HostWriteFault::kClose}) {
            HostSetWriteFault(fault);
            // The refusal has to come with the call itself: a job answered with 0 but missing from
            // the list on disk would be lost at the next start.
            EXPECT_EQ(Call(host, session, "YJNSBMJOBC", TestSubmitBlock(m_text, "PRODUCT", 1)), "1");
            HostSetWriteFault(HostWriteFault::kNone);
            EXPECT_EQ(session.messages.back().rfind("CPF1338 Job OBJ not submitted: the job list cannot be written", 0),
                      0u)
                << session.messages.back();
        }
        EXPECT_EQ(JobNumbers(host, m_text), (std::vector<int>{1, 2}));
        // Deleting a job while full keeps it.
        std::vector<unsigned char> block(27, kRyHostBlank);
        // Offset 0 is left for the return code; the user follows at 1 with ten places and the
        // job's number at 11 with six, and the rest stays host blanks.
        TestHostPut(m_text, block, 1, "BUILDER", 10);
        TestHostPut(m_text, block, 11, "000001", 6);
        HostSetWriteFault(HostWriteFault::kFsync);
        // Job 1 must survive this refused delete. The proof comes after the restart, where the
        // list on disk is read anew.
        EXPECT_EQ(Call(host, session, "YJNDLTJOBX", block), "1");
        HostSetWriteFault(HostWriteFault::kNone);
    }
    // The first host ended with the block above, so this one knows nothing but what the files
    // under the root say.
    Host400 restarted(m_dir.path());
    EXPECT_EQ(JobNumbers(restarted, m_text), (std::vector<int>{1, 2}));
    // The next number follows the recorded ones: the refused submits gave none away.
    Host400Session session = Session();
    EXPECT_EQ(Call(restarted, session, "YJNSBMJOBC", TestSubmitBlock(m_text, "PRODUCT", 1)), "0");
    // The two refused submits would have been jobs 3 and 4. That the next good one is 3 shows that
    // they used up no number.
    EXPECT_EQ(JobNumbers(restarted, m_text), (std::vector<int>{1, 2, 3}));
}

TEST_F(Host400StoreTest, EightConcurrentStoresOfOneMemberAllSucceedAndTheLastWinsWhole)
{
    Host400 host(m_dir.path());
    constexpr int kWriters = 8, kRounds = 12;
    // Each writer's member: its own lines, of its own count (up to two records).
    std::vector<std::vector<std::string>> contents(kWriters);
    // The set holds the complete text of every writer. The stored member must equal one of them,
    // so a mixture of two writers or a cut text is found 0 times.
    std::set<std::string> wholes;
    for (int w = 0; w < kWriters; ++w) {
        std::string strWhole;
        // The counts differ so that the writers also differ in length: writer 0 has 3 lines,
        // writer 4 has 19 and writer 5 has 23. From writer 5 on, a store needs a second record and
        // answers four codes.
        for (int i = 0; i < 3 + 4 * w; ++i) {
            contents[w].push_back("WRITER " + std::to_string(w) + " LINE " + std::to_string(i));
            strWhole += contents[w].back() + "\n";
        }
        wholes.insert(strWhole);
    }
    for (int iRound = 0; iRound < kRounds; ++iRound) {
        // Sized before the threads start: each one writes its own element, so no lock is needed,
        // and the strings are read after the join.
        std::vector<std::string> codes(kWriters);
        std::vector<std::thread> threads;
        for (int w = 0; w < kWriters; ++w)
            threads.emplace_back([&, w] {
                // Each thread has a session of its own, since a store in progress belongs to a
                // conversation, while the Host400 object is shared.
                Host400Session session = Session();
                codes[w] = Store(host, session, "SHARED", contents[w]);
            });
        for (std::thread& t : threads) t.join();
        for (int w = 0; w < kWriters; ++w)
            EXPECT_EQ(codes[w], w >= 5 ? "0 0 0 0" : "0 0 0") << "round " << iRound << " writer " << w;
        EXPECT_EQ(wholes.count(ReadFileBytes(Member("SHARED"))), 1u) << "round " << iRound;
    }
    EXPECT_FALSE(fAnyTemporary(m_dir.path()));
}

TEST_F(Host400StoreTest, TwoAgentsOnOneRootKeepEachOthersJobsAndNumbers)
{
    {
        // Two objects on one root share no members, as two processes would not. A number that both
        // give out, or a job that one overwrites, can be avoided only through what they share on
        // disk.
        Host400 first(m_dir.path()), second(m_dir.path());
        Host400Session session = Session();
        ASSERT_EQ(Store(first, session, "PRODUCT", {"A LINE"}), "0 0 0");
        std::vector<std::string> codes(2);
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&, i] {
                // The session is made once and used for five submits, so one conversation submits
                // repeatedly while the other agent does the same.
                Host400Session own = Session();
                for (int n = 0; n < 5; ++n)
                    codes[i] += Call(i ? second : first, own, "YJNSBMJOBC", TestSubmitBlock(m_text, "PRODUCT", 0));
            });
        for (std::thread& t : threads) t.join();
        EXPECT_EQ(codes, (std::vector<std::string>{"00000", "00000"}));
    }
    Host400 third(m_dir.path());
    // Ten submits must give ten different numbers without a gap. A lost update would leave fewer
    // jobs, and a number given twice would show up twice.
    EXPECT_EQ(JobNumbers(third, m_text), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(Host400StoreTest, AJobLeftActiveRunsAgainOnlyWhenTheProcessThatRanItIsGone)
{
    std::string strLive, strGone;
    // Both marks are taken while the sleepers run. One process is then killed, which leaves a mark
    // that was real once and now matches no process.
    const pid_t live = StartSleeper(strLive), gone = StartSleeper(strGone);
    ASSERT_GT(live, 0);
    ASSERT_GT(gone, 0);
    Kill(gone);
    fs::create_directories(m_dir.File("BUILDER/LIB/QSRC"));
    std::ofstream(Member("PRODUCT")) << "A LINE\n";
    // The list is written by hand in the agent's own form: the last number given, then a line for
    // each job with its fields separated by tabs. The status 4 is the fourth field and the
    // runner's mark the last one, empty for job 3.
    std::string strJobs = "last\t3\n";
    for (const auto& [iNumber, strRunner] : {std::pair<int, std::string>{1, strLive}, {2, strGone}, {3, ""}})
        strJobs += std::to_string(iNumber) +
                   "\tBUILDER\tOBJ\t4\t01/01/2027\t120000\ttext\t1 1 1 1 1\tLIB\tQSRC\tPRODUCT\tTXT\tOBJ\tOBJLIB\t" +
                   strRunner + "\n";
    // Written before a Host400 exists on this root, because the list left by an earlier run has to
    // be there when it starts. The temporary stream closes the file at the end of the statement.
    std::ofstream(m_dir.File(".jobs")) << strJobs;
    // The statuses a retrieval answers, "number:status" each.
    auto Statuses = [&](Host400& host) {
        Host400Session session = Session();
        std::string strOut;
        for (int i = 0; i < 10; ++i) {
            std::vector<unsigned char> block = TestRetrieveBlock(m_text, "BUILDER");
            if (!host.fCall(session, m_text, "YJNRTVJOBX", block) || TestHostText(m_text, block, 0, 1) != "0") break;
            strOut += TestHostText(m_text, block, 41, 6) + ":" + TestHostText(m_text, block, 57, 1) + " ";
        }
        return strOut;
    };
    auto WaitFor = [&](Host400& host, const std::string& strWanted) {
        // The jobs run on while the test goes on, so the listing is polled, for at most 200 x 25
        // ms, or 5 seconds. The final listing is returned whether it matched or not, so a failed
        // check shows the real statuses.
        for (int i = 0; i < 200 && Statuses(host) != strWanted; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return Statuses(host);
    };
    {
        Host400 host(m_dir.path());
        // The jobs of a gone process, or of none recorded, run again; the live one's stays.
        EXPECT_EQ(WaitFor(host, "000001:4 000002:0 000003:0 "), "000001:4 000002:0 000003:0 ");
    }
    // With its runner gone, job 1 is now in the state job 2 was in, and the next start must run it
    // again. The live sleeper's 30 seconds leave room for the 5 seconds of waiting before this.
    Kill(live);
    Host400 restarted(m_dir.path());
    EXPECT_EQ(WaitFor(restarted, "000001:0 000002:0 000003:0 "), "000001:0 000002:0 000003:0 ");
}

TEST_F(Host400StoreTest, ANtJobListThatCannotBeWrittenRefusesTheCopyAndTheJob)
{
    fs::create_directories(m_dir.File("BUILDER/src"));
    HostNT nt(m_dir.path());
    const std::string strArea = m_dir.File("BUILDER");
    auto Copy = [&](const std::string& strBytes) {
        // The body is a row of blocks, each added with its length: a name, the target path, an
        // empty block and then the file's bytes.
        std::string strBody, strAnswer;
        for (const std::string& str : {std::string("\\\\HOST\\x"), strArea + "/src/a.sql", std::string("")})
            RyAddBlock(strBody, str.data(), static_cast<uint32_t>(str.size()));
        RyAddBlock(strBody, strBytes.data(), static_cast<uint32_t>(strBytes.size()));
        // The answer counts only if it is a single byte. Anything else gives -1, which matches
        // neither the 0 of a success nor the 1 of a refusal.
        return nt.fCall("BUILDER", 2, strBody, "", strAnswer) && strAnswer.size() == 1 ? strAnswer[0] : -1;
    };
    auto Submit = [&]() {
        std::string strBody, strAnswer;
        for (const std::string& str : {std::string("1NOSUCHSOURCE"), strArea + "/src/a.sql", strArea + "/src/a.bld",
                                       std::string("u"), std::string("p")})
            RyAddBlock(strBody, str.data(), static_cast<uint32_t>(str.size()));
        // The job's body ends with a plain 32-bit number after its five blocks, not with a block.
        RyAddBE32(strBody, 0);
        return nt.fCall("BUILDER", 4, strBody, "", strAnswer) && strAnswer.size() == 1 ? strAnswer[0] : -1;
    };
    ASSERT_EQ(Copy("#BEGIN TABLE T\nCREATE TABLE T (A INT);\n"), 0);
    ASSERT_EQ(Submit(), 0);
    // Taken after one good copy and one good job, so the list has a record that a failed write
    // could damage.
    const std::string strJobs = ReadFileBytes(m_dir.File(".ntjobs"));
    for (const HostWriteFault fault : {HostWriteFault::kFsync, HostWriteFault::kClose}) {
        HostSetWriteFault(fault);
        // The new bytes are shorter than the old file, so an overwrite in place would leave a
        // visible mix; the check after the loop asks for the old text whole.
        EXPECT_EQ(Copy("other"), 1);
        EXPECT_EQ(Submit(), 1);
        HostSetWriteFault(HostWriteFault::kNone);
    }
    EXPECT_EQ(ReadFileBytes(strArea + "/src/a.sql"), "#BEGIN TABLE T\nCREATE TABLE T (A INT);\n");
    EXPECT_EQ(ReadFileBytes(m_dir.File(".ntjobs")), strJobs);
    std::vector<HostNTJob> jobs;
    // Reading the list through HostJobFile shows that it still parses, with the first job alone in
    // it, beyond having the same bytes.
    ASSERT_TRUE(HostJobFile(m_dir.File(".ntjobs")).fRead(jobs));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].strId, "1");
}

// A "tarnhost --stdio" conversation on the agent's root, as OpenSSH would start it.
class StdioAgent : public TestStdioAgent {
public:
    // The process gets the users file and the root of the agent given, but needs no running
    // listener: the stdio test below adds a user and never starts that agent.
    StdioAgent(const TestHostAgent& agent, const std::string& strLog)
        : TestStdioAgent({"--users", agent.Dir().File("users"), "--root", agent.Root()}, "", strLog)
    {
    }
};

TEST(HostConcurrentStoresTest, EightConversationsStoringOneMemberAllAnswerZeroAndOneWriterWinsWhole)
{
    EnsureApplication();
    RyHostText text;
    ASSERT_TRUE(text.fLoad(101));
    TestHostAgent agent;
    ASSERT_TRUE(agent.AddUser("builder", "Pass word1") && agent.Start()) << agent.Log();
    constexpr int kWriters = 8, kRounds = 4;
    // The clients are built on the links, so the links are declared first: locals are destroyed in
    // reverse order, and the clients then go before the links they talk through.
    std::vector<std::unique_ptr<RyHostLink>> links;
    std::vector<std::unique_ptr<TestAS400Client>> clients;
    std::vector<std::vector<std::string>> contents(kWriters);
    std::set<std::string> wholes;
    for (int w = 0; w < kWriters; ++w) {
        links.push_back(std::make_unique<RyHostLink>());
        links[w]->SetWaitLimit(10000);
        ASSERT_TRUE(links[w]->fConnect("127.0.0.1", static_cast<uint16_t>(agent.Port())) &&
                    links[w]->fStartClientTls([](const std::string&) { return 1; }));
        clients.push_back(std::make_unique<TestAS400Client>(*links[w], text));
        ASSERT_TRUE(clients[w]->fLogin("builder", "Pass word1"));
        std::string strWhole;
        // Writer 3 has 17 lines and writer 4 has 22, so from writer 4 on a store takes two
        // records, and its codes are four digits instead of three.
        for (int i = 0; i < 2 + 5 * w; ++i) {
            contents[w].push_back("CONVERSATION " + std::to_string(w) + " LINE " + std::to_string(i));
            strWhole += contents[w].back() + "\n";
        }
        wholes.insert(strWhole);
    }
    for (int iRound = 0; iRound < kRounds; ++iRound) {
        std::vector<std::string> codes(kWriters);
        std::vector<std::thread> threads;
        for (int w = 0; w < kWriters; ++w)
            threads.emplace_back([&, w] { codes[w] = StoreThrough(*clients[w], text, "SHARED", contents[w]); });
        for (std::thread& t : threads) t.join();
        for (int w = 0; w < kWriters; ++w)
            EXPECT_EQ(codes[w], std::string(contents[w].size() > 20 ? 4 : 3, '0')) << "round " << iRound << " " << w;
        // The file is read straight from the agent's root, past the protocol, so this is what the
        // stores really left on disk.
        EXPECT_EQ(wholes.count(ReadFileBytes(agent.Root() + "/BUILDER/LIB/QSRC/SHARED")), 1u) << "round " << iRound;
    }
    EXPECT_FALSE(fAnyTemporary(agent.Root()));
}

TEST(HostStdioJobsTest, TwoStdioConversationsOnOneRootSubmittingFiveJobsEachGiveTenJobsTenNumbers)
{
    EnsureApplication();
    RyHostText text;
    ASSERT_TRUE(text.fLoad(101));
    TestHostAgent agent;
    ASSERT_TRUE(agent.AddUser("builder", "Pass word1"));
    const std::string strLog = agent.Dir().File("stdio.log");
    {
        StdioAgent first(agent, strLog), second(agent, strLog);
        TestAS400Client one(first.Link(), text), two(second.Link(), text);
        ASSERT_TRUE(one.fLogin("builder", "Pass word1")) << ReadFileBytes(strLog);
        ASSERT_TRUE(two.fLogin("builder", "Pass word1")) << ReadFileBytes(strLog);
        // The member is stored first, through one conversation, since the jobs of both are
        // submitted for it.
        std::vector<unsigned char> block = TestTransferBlock(text, "OPEN", "PRODUCT");
        ASSERT_EQ(one.Call("YJNTRFSRCX", block), "");
        // A fresh block for every call, since the previous one now holds an answer.
        block = TestTransferBlock(text, "TRNFR", "PRODUCT", {"A LINE"});
        ASSERT_EQ(one.Call("YJNTRFSRCX", block), "");
        block = TestTransferBlock(text, "CLOSE", "PRODUCT");
        ASSERT_EQ(one.Call("YJNTRFSRCX", block), "");
        ASSERT_EQ(TestHostText(text, block, 0, 2), "0");
        std::vector<std::string> codes(2);
        std::vector<std::thread> threads;
        for (int i = 0; i < 2; ++i)
            threads.emplace_back([&, i] {
                TestAS400Client& client = i ? two : one;
                for (int n = 0; n < 5; ++n) {
                    std::vector<unsigned char> submit = TestSubmitBlock(text, "PRODUCT", 1);
                    const std::string strStatus = client.Call("YJNSBMJOBC", submit);
                    // The status line, empty on success, goes before the code. A refused call thus
                    // puts its text into the comparison and explains the failure.
                    codes[i] += strStatus + TestHostText(text, submit, 0, 2);
                }
            });
        for (std::thread& t : threads) t.join();
        EXPECT_EQ(codes, (std::vector<std::string>{"00000", "00000"})) << ReadFileBytes(strLog);
    }
    // Started once the first two conversations have ended, so its listing comes from the root and
    // not from the memory of either.
    StdioAgent third(agent, strLog);
    TestAS400Client client(third.Link(), text);
    ASSERT_TRUE(client.fLogin("builder", "Pass word1"));
    std::vector<int> numbers;
    for (int i = 0; i < 20; ++i) {
        std::vector<unsigned char> block = TestRetrieveBlock(text, "BUILDER");
        if (client.Call("YJNRTVJOBX", block) != "" || TestHostText(text, block, 0, 1) != "0") break;
        numbers.push_back(std::atoi(TestHostText(text, block, 41, 6).c_str()));
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(HostLeftoverTest, AStartRemovesTheTemporariesOfAKilledWriterAndNothingElse)
{
    TestHostAgent agent;
    ASSERT_TRUE(agent.AddUser("builder", "Pass word1"));
    // A writer killed in the middle of its stores.
    std::string strKilled;
    // A real process is started and killed to get a mark that was valid once; an invented number
    // might belong to a running process.
    const pid_t pid = StartSleeper(strKilled);
    ASSERT_GT(pid, 0);
    Kill(pid);
    const std::string strRoot = agent.Root();
    fs::create_directories(strRoot + "/BUILDER/LIB/QSRC");
    // The mark of this test program, which is still running when the agent starts. A temporary
    // with it belongs to a live writer, and removing it would break that writer's store.
    const std::string strLive = HostProcessMark();
    std::ofstream(strRoot + "/outside") << "outside";
    struct Case {
        std::string strName;
        bool fRemoved;
    };
    const Case cases[] = {
        {".jobs.tarnhost-" + strKilled + "-1.tmp", true},
        {"BUILDER/LIB/QSRC/PRODUCT.tarnhost-" + strKilled + "-12.tmp", true},
        // A writer of that number that started at another time is gone too.
        {"BUILDER/LIB/QSRC/PRICE.tarnhost-" + std::to_string(pid) + "-1-3.tmp", true},
        // This test program writes on: its temporary stays.
        {"BUILDER/LIB/QSRC/LIVE.tarnhost-" + strLive + "-1.tmp", false},
        {"BUILDER/LIB/QSRC/NOTES.tmp", false},
        {"BUILDER/LIB/QSRC/PRODUCT.tmp", false},
        {"BUILDER/LIB/QSRC/PRODUCT.part", false},
        {"BUILDER/LIB/QSRC/A.tarnhost-x-1-1.tmp", false},
        {"BUILDER/LIB/QSRC/B.tarnhost-" + strKilled + "-1.tmp.keep", false},
    };
    // The files are made before the start, because the cleaning happens on the way up. Every name
    // gets content, so an empty file is not what decides.
    for (const Case& c : cases) std::ofstream(strRoot + "/" + c.strName) << "x";
    // A link of the pattern's name is not a temporary of ours; what it leads to stays.
    fs::create_symlink(strRoot + "/outside", strRoot + "/BUILDER/L.tarnhost-" + strKilled + "-2.tmp");
    // A successful start is also the signal that the cleaning is over, so the checks need no
    // waiting.
    ASSERT_TRUE(agent.Start());
    // The leftovers go before the agent listens.
    for (const Case& c : cases) EXPECT_EQ(fs::exists(strRoot + "/" + c.strName), !c.fRemoved) << c.strName;
    // The link itself is asked for, since a check with exists would follow it and answer for the
    // file outside.
    EXPECT_TRUE(fs::is_symlink(strRoot + "/BUILDER/L.tarnhost-" + strKilled + "-2.tmp"));
    EXPECT_EQ(ReadFileBytes(strRoot + "/outside"), "outside");
    EXPECT_NE(agent.Log().find("removed the leftover temporary " + strRoot + "/.jobs.tarnhost-" + strKilled),
              std::string::npos)
        << agent.Log();
}
} // namespace

namespace {
TEST(HostLeftoverTest, TheFirstUseOfAnHpuxApplicationFolderRemovesTheTemporariesOfAKilledWriter)
{
    TempDir dir;
    std::string strKilled;
    const pid_t pid = StartSleeper(strKilled);
    ASSERT_GT(pid, 0);
    Kill(pid);
    const std::string strLive = HostProcessMark();
    // Two application folders, of which the call below names one, so that the reach of the
    // cleaning can be seen.
    for (const char* pszFolder : {"app/src", "other/src"}) fs::create_directories(dir.File(pszFolder));
    const std::string strGone = "app/src/FNC.cpp.tarnhost-" + strKilled + "-1.tmp";
    const std::string strStays = "app/src/LIVE.cpp.tarnhost-" + strLive + "-1.tmp";
    // A folder the conversation does not use is not searched.
    const std::string strUnused = "other/src/FNC.cpp.tarnhost-" + strKilled + "-2.tmp";
    for (const std::string& str : {strGone, strStays, strUnused}) std::ofstream(dir.File(str)) << "x";
    HostUx ux(dir.path(), dir.path(), "SQLite3");
    std::vector<unsigned char> block(3167, 0);
    auto Put = [&](size_t iAt, const std::string& str) { std::copy(str.begin(), str.end(), block.begin() + iAt); };
    Put(2, "FILEOPEN");
    Put(22, "FNC.cpp");
    Put(54, "src");
    Put(64, "/app");
    // This field is "00" here and "01" in the store test above; the call is a FILEOPEN alone, with
    // no line to transfer.
    Put(3164, "00");
    ASSERT_TRUE(ux.fCall("libryxfrsrc721", block));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()),
                          strnlen(reinterpret_cast<const char*>(block.data()), 2)),
              "0");
    // One FILEOPEN in /app is enough to clear the dead writer's file there. The live writer's file
    // in the same folder stays, and so does the dead writer's file in the folder not named.
    EXPECT_FALSE(fs::exists(dir.File(strGone)));
    EXPECT_TRUE(fs::exists(dir.File(strStays)));
    EXPECT_TRUE(fs::exists(dir.File(strUnused)));
}
} // namespace

namespace {
TEST(HostSmallDiskTest, AFullFileSystemKeepsTheMemberRefusesTheJobAndLosesNoJobAcrossARestart)
{
    EnsureApplication();
    RyHostText text;
    ASSERT_TRUE(text.fLoad(101));
    TestHostAgent agent;
    ASSERT_TRUE(agent.AddUser("builder", "Pass word1"));
    fs::create_directories(agent.Root());
    const std::string strSmall = agent.Dir().File("small");
    fs::create_directories(strSmall);
    SmallFileSystem small(strSmall, agent.Root());
    // Making a file system needs rights that not every machine grants, so the test is skipped
    // there and does not fail.
    if (!small.fReady()) GTEST_SKIP() << "this machine makes no file system of a test's own (unshare -rm)";
    const std::string strLog = agent.Dir().File("small.log");
    // The users file stays outside the small file system, so filling that one up cannot disturb
    // the logins.
    const std::vector<std::string> options = {"--users", agent.Dir().File("users"), "--root", strSmall};
    auto Submit = [&](TestAS400Client& client) {
        std::vector<unsigned char> block = TestSubmitBlock(text, "PRODUCT", 1);
        const std::string strStatus = client.Call("YJNSBMJOBC", block);
        // The agent's code if the call was served, otherwise its status line, so a refusal cannot
        // pass for "0" or "1".
        return strStatus.empty() ? TestHostText(text, block, 0, 1) : strStatus;
    };
    auto Jobs = [&](TestAS400Client& client) {
        std::vector<int> numbers;
        for (int i = 0; i < 20; ++i) {
            std::vector<unsigned char> block = TestRetrieveBlock(text, "BUILDER");
            if (client.Call("YJNRTVJOBX", block) != "" || TestHostText(text, block, 0, 1) != "0") break;
            numbers.push_back(std::atoi(TestHostText(text, block, 41, 6).c_str()));
        }
        return numbers;
    };
    // The path under which this process sees a file that the agent knows by its own mount.
    const std::string strMember = small.Path("BUILDER/LIB/QSRC/PRODUCT");
    {
        TestStdioAgent conversation(options, "", strLog, small.Enter());
        TestAS400Client client(conversation.Link(), text);
        ASSERT_TRUE(client.fLogin("builder", "Pass word1")) << ReadFileBytes(strLog);
        ASSERT_EQ(StoreThrough(client, text, "PRODUCT", {"LINE ONE", "LINE TWO", "LINE THREE"}), "000")
            << ReadFileBytes(strLog);
        ASSERT_EQ(ReadFileBytes(strMember), "LINE ONE\nLINE TWO\nLINE THREE\n");
        // Two jobs are recorded while there is still room; they are the ones that must survive the
        // full disk and the restart.
        EXPECT_EQ(Submit(client), "0");
        EXPECT_EQ(Submit(client), "0");
        ASSERT_TRUE(small.fFill());
        // 200 lines of 70 characters are some 14 KB, in ten records of 20. OPEN and the ten TRNFR
        // calls answer 0, eleven in all, and the CLOSE that has to write answers 1.
        std::vector<std::string> lines(200, std::string(70, 'Z'));
        EXPECT_EQ(StoreThrough(client, text, "PRODUCT", lines), std::string(11, '0') + "1") << ReadFileBytes(strLog);
        EXPECT_EQ(ReadFileBytes(strMember), "LINE ONE\nLINE TWO\nLINE THREE\n");
        EXPECT_EQ(Submit(client), "1");
        EXPECT_NE(ReadFileBytes(strLog).find("No space left on device"), std::string::npos) << ReadFileBytes(strLog);
    }
    // Walked by name: /proc/PID/root does not resolve to a path of this process.
    for (const auto& entry : fs::recursive_directory_iterator(small.Path("")))
        EXPECT_EQ(entry.path().filename().string().find(".tarnhost-"), std::string::npos) << entry.path();
    // Restarted, still full: both jobs are there.
    TestStdioAgent restarted(options, "", strLog, small.Enter());
    TestAS400Client client(restarted.Link(), text);
    ASSERT_TRUE(client.fLogin("builder", "Pass word1")) << ReadFileBytes(strLog);
    EXPECT_EQ(Jobs(client), (std::vector<int>{1, 2}));
    // Removing the filler makes room again, and the same running agent must then accept a job
    // without another restart.
    ASSERT_EQ(unlink(small.Path("filler").c_str()), 0);
    EXPECT_EQ(Submit(client), "0");
    // The new job is number 3, so the submit refused on the full disk took none.
    EXPECT_EQ(Jobs(client), (std::vector<int>{1, 2, 3}));
}
} // namespace
