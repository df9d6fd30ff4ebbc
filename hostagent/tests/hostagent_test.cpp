// tarnhost against clients that break its rules: random bytes for a hello, a wrong password,
// a user name that would leave the root, a request longer than the host takes; its users file.
#include "platform/ryhost/ryhostlink.h"
#include "platform/ryhost/ryhostproto.h"
#include "platform/ryhost/ryhosttext.h"

#include "hostagent/tests/as400client.h"
#include "testsupport/hostagent.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {
void EnsureApplication()
{
    static int argc = 1;
    static char szName[] = "tarnhost_tests";
    static char* argv[] = {szName, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

class HostAgentTest : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureApplication();
        ASSERT_TRUE(m_text.fLoad(101));
        ASSERT_TRUE(m_agent.AddUser("builder", "Pass word1"));
        ASSERT_TRUE(m_agent.Start());
    }
    // A TLS link to the agent that trusts its certificate.
    bool Open(RyHostLink& link)
    {
        link.SetWaitLimit(5000);
        return link.fConnect("127.0.0.1", static_cast<uint16_t>(m_agent.Port())) &&
               link.fStartClientTls([](const std::string&) { return 1; });
    }
    bool Hello(RyHostLink& link, char cKind)
    {
        unsigned char hello[kRyHelloSize] = {'T', 'R', 'N', 'H', static_cast<unsigned char>(cKind), kRyHelloVersion,
                                             0,   0};
        return link.fSend(hello, kRyHelloSize);
    }
    std::vector<unsigned char> Field(const std::string& str, int iLen)
    {
        std::vector<unsigned char> field(static_cast<size_t>(iLen));
        m_text.ToHost(str.c_str(), field.data(), iLen);
        return field;
    }
    // The AS/400 login of the user with the password, as the program sends it.
    bool Login(RyHostLink& link, const std::string& strUser, const std::string& strPassword)
    {
        return Open(link) && SendLogin(link, strUser, strPassword);
    }
    bool SendLogin(RyHostLink& link, const std::string& strUser, const std::string& strPassword)
    {
        return TestAS400Client(link, m_text).fSendLogin(strUser, strPassword);
    }
    // A status reply: "" for the zero byte, else the line in this computer's code page.
    std::string Status(RyHostLink& link) { return TestAS400Client(link, m_text).Status(); }
    RyHostText m_text;
    TestHostAgent m_agent;
};

TEST_F(HostAgentTest, TheUsersFileHoldsAHashOnlyAndIsTheOwnersAlone)
{
    const std::string strUsers = ReadFileBytes(m_agent.Dir().File("users"));
    EXPECT_EQ(strUsers.rfind("BUILDER:$y$", 0), 0u) << strUsers;
    EXPECT_EQ(strUsers.find("Pass word1"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(stat(m_agent.Dir().File("users").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    for (const char* pszName : {"../x", "a/b", "TOOLONGNAME1", "1ABC", ""})
        EXPECT_FALSE(m_agent.AddUser(pszName, "pw")) << pszName;
    EXPECT_FALSE(m_agent.AddUser("empty", ""));
}

TEST_F(HostAgentTest, TheRightPasswordLogsInAndMakesTheUsersArea)
{
    RyHostLink link;
    ASSERT_TRUE(Login(link, "builder", "Pass word1"));
    EXPECT_EQ(Status(link), "");
    EXPECT_EQ(Status(link), "");
    EXPECT_TRUE(std::filesystem::is_directory(m_agent.Root() + "/BUILDER"));
    EXPECT_EQ(m_agent.Log().find("Pass word1"), std::string::npos);
}

TEST_F(HostAgentTest, AWrongPasswordOrAUserLeavingTheRootIsRefusedAfterASecond)
{
    for (const char* pszUser : {"builder", "../x", "BUILDER/.."}) {
        RyHostLink link;
        const auto tStart = std::chrono::steady_clock::now();
        ASSERT_TRUE(Login(link, pszUser, std::string(pszUser) == "builder" ? "Pass word2" : "Pass word1"));
        const std::string strLine = Status(link);
        EXPECT_GE(std::chrono::steady_clock::now() - tStart, std::chrono::milliseconds(950)) << pszUser;
        EXPECT_NE(strLine.find("Password not correct"), std::string::npos) << strLine;
        unsigned char b;
        EXPECT_LE(link.iRecv(&b, 1), 0) << pszUser;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_agent.Dir().path()))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"agent.key", "agent.pem", "log", "out", "root", "users"}));
    EXPECT_TRUE(std::filesystem::is_empty(m_agent.Root()));
    EXPECT_EQ(m_agent.Log().find("Pass word"), std::string::npos);
}

TEST_F(HostAgentTest, RandomBytesForAHelloEndTheConversationAndTheAgentServesOn)
{
    std::mt19937 random(146);
    for (int i = 0; i < 5; ++i) {
        RyHostLink link;
        ASSERT_TRUE(Open(link));
        std::vector<unsigned char> bytes(64);
        for (auto& b : bytes) b = static_cast<unsigned char>(random());
        bytes[0] = 'X';
        link.fSend(bytes.data(), static_cast<int>(bytes.size()));
        unsigned char b;
        EXPECT_LE(link.iRecv(&b, 1), 0);
    }
    EXPECT_NE(m_agent.Log().find("did not open with a hello record"), std::string::npos);
    RyHostLink link;
    ASSERT_TRUE(Login(link, "builder", "Pass word1"));
    EXPECT_EQ(Status(link), "");
}

TEST_F(HostAgentTest, ARequestOfFourGigabytesIsRefusedBeforeItIsRead)
{
    RyHostLink link;
    ASSERT_TRUE(Login(link, "builder", "Pass word1"));
    ASSERT_EQ(Status(link), "");
    ASSERT_EQ(Status(link), "");
    std::vector<unsigned char> header = Field("YJNRTVVERC", 76);
    RyPutBE32(header.data() + 20, 1);
    RyPutBE32(header.data() + 24, 15);
    RyPutBE32(header.data() + 72, 0xFFFFFFFFu);
    ASSERT_TRUE(link.fSend(header.data(), 76));
    EXPECT_NE(Status(link).find("longer than the host takes"), std::string::npos);
    unsigned char b;
    EXPECT_LE(link.iRecv(&b, 1), 0);
}

TEST_F(HostAgentTest, AnotherKindIsNotServedYet)
{
    RyHostLink link;
    ASSERT_TRUE(Open(link));
    ASSERT_TRUE(Hello(link, 'Q'));
    unsigned char b;
    EXPECT_LE(link.iRecv(&b, 1), 0);
    EXPECT_NE(m_agent.Log().find("no host of kind 'Q'"), std::string::npos);
}

TEST_F(HostAgentTest, TheStdioFormServesOneConversationOnItsStandardInputAndOutput)
{
    int toAgent[2], fromAgent[2];
    ASSERT_EQ(pipe(toAgent), 0);
    ASSERT_EQ(pipe(fromAgent), 0);
    std::vector<std::string> args = {TestHostAgent::Program(),    "--stdio", "--users",
                                     m_agent.Dir().File("users"), "--root",  m_agent.Root()};
    std::vector<char*> argv;
    for (auto& str : args) argv.push_back(str.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toAgent[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromAgent[1], 1);
    for (const int iFd : {toAgent[0], toAgent[1], fromAgent[0], fromAgent[1]})
        posix_spawn_file_actions_addclose(&actions, iFd);
    posix_spawn_file_actions_addopen(&actions, 2, m_agent.Dir().File("stdio.log").c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(toAgent[0]);
    close(fromAgent[1]);
    {
        RyHostLink link;
        link.SetWaitLimit(5000);
        ASSERT_TRUE(link.fOpenDescriptors(fromAgent[0], toAgent[1]));
        ASSERT_TRUE(SendLogin(link, "builder", "Pass word1"));
        EXPECT_EQ(Status(link), "");
        EXPECT_EQ(Status(link), "");
    }
    int iStatus = -1;
    ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0);
    const std::string strLog = ReadFileBytes(m_agent.Dir().File("stdio.log"));
    EXPECT_NE(strLog.find("stdio: user BUILDER logged in"), std::string::npos) << strLog;
    EXPECT_EQ(strLog.find("Pass word1"), std::string::npos);
}

// The login of ours that follows the hello of a Java or NT conversation.
bool OursLogin(RyHostLink& link, const std::string& strUser, const std::string& strPassword)
{
    std::string strRecord;
    for (const std::string& str : {strUser, strPassword}) {
        strRecord += static_cast<char>(str.size());
        strRecord += str;
    }
    return link.fSend(strRecord.data(), static_cast<int>(strRecord.size()));
}

// A plain status: "" for the zero byte, else the line; "<closed>" when nothing came.
std::string PlainStatus(RyHostLink& link)
{
    std::string strLine;
    unsigned char b;
    int iRead;
    while ((iRead = link.iRecv(&b, 1)) == 1 && b != 0) strLine += static_cast<char>(b);
    return iRead == 1 ? strLine : "<closed>";
}

TEST_F(HostAgentTest, TheJavaAndNtLoginsRefuseAWrongPasswordOrAUserLeavingTheRoot)
{
    struct Case {
        char cKind;
        const char* pszUser;
        const char* pszPassword;
        const char* pszLine;
    };
    for (const Case c : {Case{'J', "builder", "wrong", "Login refused for user BUILDER"},
                         Case{'N', "../x", "Pass word1", "Login refused for user ?"}}) {
        SCOPED_TRACE(c.pszUser);
        RyHostLink link;
        ASSERT_TRUE(Open(link));
        ASSERT_TRUE(Hello(link, c.cKind) && OursLogin(link, c.pszUser, c.pszPassword));
        EXPECT_EQ(PlainStatus(link), c.pszLine);
    }
    EXPECT_FALSE(std::filesystem::exists(m_agent.Root() + "/../x"));
    EXPECT_EQ(m_agent.Log().find("wrong"), std::string::npos);
    EXPECT_EQ(m_agent.Log().find("Pass word1"), std::string::npos);
}

TEST_F(HostAgentTest, TheNtKindWantsItsSessionAndRefusesAFourGigabyteRecord)
{
    RyHostLink link;
    ASSERT_TRUE(Open(link));
    ASSERT_TRUE(Hello(link, 'N') && OursLogin(link, "builder", "Pass word1"));
    ASSERT_EQ(PlainStatus(link), "");
    // The server value before any session: access denied (5).
    std::string strRequest;
    RyAddBE32(strRequest, 9);
    RyAddBE32(strRequest, 12);
    RyAddBE32(strRequest, 1234);
    RyAddBE32(strRequest, 257);
    RyAddBE32(strRequest, 0);
    ASSERT_TRUE(link.fSend(strRequest.data(), static_cast<int>(strRequest.size())));
    unsigned char head[8];
    ASSERT_EQ(link.iRecvAll(head, 8), 8);
    EXPECT_EQ(RyGetBE32(head), 5u);
    EXPECT_EQ(RyGetBE32(head + 4), 0u);
    // A body of 4 GB is refused before it is read.
    strRequest.clear();
    RyAddBE32(strRequest, 2);
    RyAddBE32(strRequest, 0xFFFFFFF0u);
    ASSERT_TRUE(link.fSend(strRequest.data(), static_cast<int>(strRequest.size())));
    EXPECT_LE(link.iRecv(head, 1), 0);
    EXPECT_NE(m_agent.Log().find("refused a request of 4294967280 bytes"), std::string::npos) << m_agent.Log();
}

TEST_F(HostAgentTest, OverSshTheHpuxKindTakesOnlyItsOwnUserAndTheOthersWantUsers)
{
    struct Case {
        char cKind;
        std::string strLogin;
        const char* pszAnswer;
    };
    const Case cases[] = {
        {'U', std::string("someone-else\0\0/opt/tarnhost\0", 28), "This dispatcher serves user "},
        {'J', std::string("\7BUILDER\12Pass word1", 19), "<closed>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cKind);
        int data[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, data), 0);
        std::vector<std::string> args = {TestHostAgent::Program(), "--stdio"};
        std::vector<char*> argv;
        for (auto& str : args) argv.push_back(str.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, data[1], 0);
        posix_spawn_file_actions_adddup2(&actions, data[1], 1);
        posix_spawn_file_actions_addclose(&actions, data[0]);
        posix_spawn_file_actions_addopen(&actions, 2, m_agent.Dir().File("ssh.log").c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(data[1]);
        {
            RyHostLink link;
            link.SetWaitLimit(5000);
            ASSERT_TRUE(link.fOpenDescriptors(data[0], dup(data[0])));
            ASSERT_TRUE(Hello(link, c.cKind));
            link.fSend(c.strLogin.data(), static_cast<int>(c.strLogin.size()));
            EXPECT_EQ(PlainStatus(link).rfind(c.pszAnswer, 0), 0u);
        }
        int iStatus = -1;
        ASSERT_EQ(waitpid(pid, &iStatus, 0), pid);
    }
    const std::string strLog = ReadFileBytes(m_agent.Dir().File("ssh.log"));
    EXPECT_NE(strLog.find("refused the user id of another user"), std::string::npos) << strLog;
    EXPECT_NE(strLog.find("refused: no users are served here"), std::string::npos) << strLog;
}
} // namespace
